#pragma once
// Starts and stops a profiler around a benchmark's timed part, so the setup,
// the teardown and the checks after the timed frames stay out of its profile.
// perf listens on a control fifo named in BF_PERF_CTL:
//   mkfifo /tmp/ctl /tmp/ack
//   BF_PERF_CTL=/tmp/ctl BF_PERF_ACK=/tmp/ack perf record -D -1 --control=fifo:/tmp/ctl,/tmp/ack -g ./Bench
// perf reads the fifo on its own time: without BF_PERF_ACK, work done right
// after "disable" (a benchmark's closing hash, say) is still sampled. With it,
// each command waits for perf's "ack" before the benchmark goes on.
#include <poll.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace BenchSupport {

inline void TellProfiler(const char* command) {
    const char* path = std::getenv("BF_PERF_CTL");
    if (!path || !*path) return;
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fputs(command, f);
        if (command[0] && command[std::strlen(command) - 1] != '\n') std::fputc('\n', f);
        std::fclose(f);
    }
    const char* ack = std::getenv("BF_PERF_ACK");
    if (!ack || !*ack) return;
    // perf keeps its end of the ack fifo open, so opening it does not block;
    // a profiler that never answers costs a few seconds, not the run.
    const int fd = ::open(ack, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "[bench] profiler ack fifo %s: cannot open it\n", ack);
        return;
    }
    char reply[16] = {};
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0 || ::read(fd, reply, sizeof reply - 1) <= 0)
        std::fprintf(stderr, "[bench] profiler ack fifo %s: no answer to \"%s\" in 10 s\n", ack, command);
    ::close(fd);
}

}  // namespace BenchSupport

/*
 * Takes each line through Write, which either parks it in the calling thread's innermost Held or
 * sends it to stderr, the log file and the sinks. One mutex guards the outputs and the sink list,
 * while the sinks themselves run after it is released. Capture is a sink with its own lock, and
 * Held works through a thread-local pointer, so it affects only its own thread.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "Engine/Core/LocalClock.h"

namespace Engine::Log {
namespace {
struct State {
    std::mutex mutex;
    std::map<int, Sink> sinks;
    int nextId = 1;
    bool echo = true;
    std::ofstream file;
};
// The lines this thread keeps, while a Held lives on it.
thread_local std::vector<Line>* t_held = nullptr;
State& S() {
    static State s;
    return s;
}
const char* Prefix(Level level) {
    switch (level) {
        case Level::Warning: return "W ";
        case Level::Error: return "E ";
        default: return "I ";
    }
}
// A line of the log file: the local time to the millisecond on every entry,
// so a run reads in order whichever layer wrote the line, and the further
// lines of a multi-line message indented under the first.
std::string FileLine(Level level, std::string_view text) {
    const auto t = LocalClock::LocalNow();
    std::string head = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} {}", t.year, t.month, t.day, t.hour, t.minute,
                                   t.second, t.millisecond, Prefix(level));
    std::string out = head;
    const std::string indent(head.size(), ' ');
    // With a 26-character head, "a\nb" gives the head and "a", then 26 spaces and "b". A final
    // newline adds no blank line, and empty text still gives one line with its head.
    for (size_t at = 0;;) {
        const size_t nl = text.find('\n', at);
        out.append(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        out += '\n';
        if (nl == std::string_view::npos) break;
        at = nl + 1;
        if (at == text.size()) break;
        out += indent;
    }
    return out;
}
}  // namespace

void Write(Level level, std::string_view text) {
    // Held lines get their file time when they are finally written, not when they were logged.
    if (t_held) {
        t_held->push_back({level, std::string(text)});
        return;
    }
    auto& s = S();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.echo) {
            // The view need not end in a null, so the length is passed, as the int that printf
            // expects.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        }
        if (s.file.is_open()) {
            // This asks LocalClock for the time under the log's mutex, so a replaced clock source
            // must not log.
            s.file << FileLine(level, text);
            s.file.flush();
        }
        // Copied so that a sink can log, or add and remove sinks, without locking this mutex
        // twice.
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    Line line{level, std::string(text)};
    for (auto& sink : sinks) sink(line);
}

void SetFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // An ofstream that is already open refuses a second open, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void SetEcho(bool echo) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int AddSink(Sink sink) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, and the map's order by id calls older sinks first.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

Capture::Capture() {
    m_id = AddSink([this](const Line& line) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}
Capture::~Capture() { RemoveSink(m_id); }

std::vector<Line> Capture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}
// Count takes the lock, so it must not be held here. An empty fragment matches any line.
bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
bool Capture::Contains(Level level, std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    for (auto& l : m_lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}
size_t Capture::Count(std::string_view fragment) const {
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    for (auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}
void Capture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

// Held objects must end in reverse order on the thread that made them, since each restores the
// pointer it found.
Held::Held() : m_outer(t_held) { t_held = &m_lines; }
Held::~Held() {
    // Restored before writing, otherwise Write would push the lines back into this object. In a
    // nested hold they pass to the outer one.
    t_held = m_outer;
    // Lines nobody took are not lost: they go where they would have gone.
    WriteAll(m_lines);
}
// Leaves the list empty, so the destructor does not write the taken lines again, and later lines
// still collect here.
std::vector<Line> Held::Take() { return std::exchange(m_lines, {}); }

void WriteAll(const std::vector<Line>& lines) {
    for (const auto& line : lines) Write(line.level, line.text);
}

}  // namespace Engine::Log

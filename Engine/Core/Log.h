#pragma once
// The engine's log: every line of the game ends here, at one of three levels.
// Lines go to stderr (and to a log file when one is set) and to any capture
// that tests install to read what was logged.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

struct Line {
    Level level;
    std::string text;
};

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Mirrors every line into a file (appending); empty path stops it.
void SetFile(const std::string& path);
// Silences stderr (tests keep captures but avoid noise when asked).
void SetEcho(bool echo);

using Sink = std::function<void(const Line&)>;
int AddSink(Sink sink);
void RemoveSink(int id);

// Collects the lines written while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    // True when some line contains the fragment (at the level, when given).
    bool Contains(std::string_view fragment) const;
    bool Contains(Level level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    int m_id;
};

// Keeps the lines its own thread writes while it lives, instead of writing
// them: a worker's lines would otherwise reach the sinks (the play gate, a
// test's capture) beside the main thread's. Take() hands them over, to be
// written with WriteAll on the thread that owns the sinks. Holds nest.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    std::vector<Line> Take();

private:
    std::vector<Line> m_lines;
    std::vector<Line>* m_outer;
};

void WriteAll(const std::vector<Line>& lines);

}  // namespace Engine::Log

// The compiler we build with (gcc 12) runs the destructor of a lambda closure
// or of a braced temporary made inside a co_await's operand a second time when
// the routine resumes: a closure that holds a shared handle then releases it
// once too often, and the handle's state is freed while others still use it.
// Routines build such a predicate before the co_await (a named local, or a
// helper function that returns the wait) and pass it by name; this check
// keeps the tree that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/World.h"

namespace {

// Comments and the insides of literals blanked, line breaks kept.
std::string CodeOnly(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out.compare(i, 2, "//") == 0) {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out.compare(i, 2, "/*") == 0) {
            size_t end = out.find("*/", i + 2);
            end = end == std::string::npos ? out.size() : end + 2;
            for (; i < end; ++i)
                if (out[i] != '\n') out[i] = ' ';
            --i;
        } else if (out.compare(i, 2, "R\"") == 0) {
            const size_t open = out.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + out.substr(i + 2, open - i - 2) + "\"";
            size_t end = out.find(close, open);
            end = end == std::string::npos ? out.size() : end + close.size();
            for (size_t k = i + 1; k < end; ++k)
                if (out[k] != '\n') out[k] = ' ';
            i = end - 1;
        } else if (out[i] == '"' || (out[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1]))))) {
            // A character literal, not a digit separator (1'000).
            const char quote = out[i];
            for (++i; i < out.size() && out[i] != quote && out[i] != '\n'; ++i) {
                if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
                out[i] = ' ';
            }
        }
    }
    return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t Matching(const std::string& code, size_t open) {
    const char o = code[open];
    const char c = o == '(' ? ')' : o == '[' ? ']' : '}';
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == o) ++depth;
        else if (code[i] == c && --depth == 0) return i;
    }
    return std::string::npos;
}

// A capture list that owns nothing: empty, `this`, or by reference only.
bool CapturesOwnNothing(std::string_view captures) {
    size_t i = 0;
    while (i < captures.size()) {
        while (i < captures.size() && (std::isspace(static_cast<unsigned char>(captures[i])) || captures[i] == ',')) ++i;
        if (i >= captures.size()) break;
        size_t end = captures.find(',', i);
        if (end == std::string_view::npos) end = captures.size();
        std::string_view one = captures.substr(i, end - i);
        while (!one.empty() && std::isspace(static_cast<unsigned char>(one.back()))) one.remove_suffix(1);
        if (one != "this" && one.front() != '&') return false;
        i = end;
    }
    return true;
}

// The lines of `source` whose co_await operand makes a closure that owns
// something or a braced temporary.
std::vector<int> OperandHazards(std::string_view source) {
    const std::string code = CodeOnly(source);
    std::vector<int> lines;
    auto lineOf = [&](size_t at) { return 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n')); };
    for (size_t at = code.find("co_await"); at != std::string::npos; at = code.find("co_await", at + 8)) {
        if ((at > 0 && IsWordChar(code[at - 1])) || (at + 8 < code.size() && IsWordChar(code[at + 8]))) continue;
        // The operand ends at the statement's end or where an enclosing bracket closes.
        int depth = 0;
        bool hazard = false;
        for (size_t i = at + 8; i < code.size(); ++i) {
            const char c = code[i];
            if (c == ';' && depth == 0) break;
            if (c == '(') ++depth;
            else if (c == ')' && --depth < 0) break;
            else if (c == '[') {
                size_t p = i;
                while (p > at + 8 && std::isspace(static_cast<unsigned char>(code[p - 1]))) --p;
                const char before = code[p - 1];
                const size_t close = Matching(code, i);
                if (close == std::string::npos) break;
                if (IsWordChar(before) || before == ')' || before == ']') {  // a subscript
                    i = close;
                    continue;
                }
                if (!CapturesOwnNothing(std::string_view(code).substr(i + 1, close - i - 1))) hazard = true;
                // Past the parameters and specifiers to the body, which is skipped whole.
                size_t body = code.find('{', close);
                if (body == std::string::npos) break;
                const size_t params = code.find('(', close);
                if (params != std::string::npos && params < body) {
                    const size_t paramsEnd = Matching(code, params);
                    if (paramsEnd == std::string::npos) break;
                    body = code.find('{', paramsEnd);
                    if (body == std::string::npos) break;
                }
                i = Matching(code, body);
                if (i == std::string::npos) break;
            } else if (c == '{') {
                hazard = true;  // a braced temporary
                i = Matching(code, i);
                if (i == std::string::npos) break;
            }
        }
        if (hazard) lines.push_back(lineOf(at));
    }
    return lines;
}

TEST(CoroutineOperands, TheCheckFindsOwningClosuresAndBracedTemporaries) {
    struct Case {
        const char* source;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"co_await Wait::NextFrame();", {}},
        {"co_await Wait::Until([] { return ready; });", {}},
        {"co_await Wait::While([this] { return m_busy; });", {}},
        {"co_await Wait::Until([&done, this]() { return done[0]; });", {}},
        {"co_await Done(task);\nco_await Wait::Until(predicate);", {}},
        {"int v = co_await tasks[i];", {}},
        {"co_await Wait::Seconds(1'000);", {}},
        {"// co_await Wait::Until([h] { return h.IsDone(); });\n\"co_await F({1})\";", {}},
        {"auto ready = [handle] { return handle.IsDone(); };\nco_await Wait::Until(ready);", {}},
        {"co_await Wait::Until([handle] { return handle.IsDone(); });", {1}},
        {"x();\nco_await Wait::Until([=]() mutable { return n > 0; });", {2}},
        {"co_await Wait::Until([this, name] { return Has(name); });", {1}},
        {"co_await Wait::Until([self = shared_from_this()] { return self->done; });", {1}},
        {"co_await Load(Request{.url = url});", {1}},
        {"if (busy) co_await Fade(Tip{text}, 0.5f);\nco_await Wait::NextFrame();", {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(OperandHazards(c.source), c.lines) << c.source;
}

TEST(CoroutineOperands, NoRoutineOfTheTreeMakesOneInsideACoAwait) {
    const std::filesystem::path root(BUSTLEFIELD_SOURCE_DIR);
    size_t awaits = 0;
    for (const char* folder : {"Engine", "VEventManager", "VModules", "Game", "App", "tests", "bench"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (entry.path().filename() == "CoroutineOperandTests.cpp") continue;  // its cases are hazards on purpose
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (text.find("co_await") == std::string::npos) continue;
            ++awaits;
            for (int line : OperandHazards(text))
                ADD_FAILURE() << std::filesystem::relative(entry.path(), root).string() << ":" << line
                              << ": build the predicate or temporary before the co_await and pass it by name";
        }
    }
    EXPECT_GT(awaits, 10u) << "the tree's routines were not found under " << root;
}

}  // namespace

namespace {
// A wait holds what its predicate owns until the wait is over, and lets it go
// once: here a shared count stands for an asset handle's state.
Engine::Routine WaitOn(std::shared_ptr<int> handle, bool* resumed) {
    auto ready = [handle] { return *handle > 0; };
    co_await Engine::Wait::Until(ready);
    *resumed = true;
}
}  // namespace

TEST(CoroutineOperands, AWaitReleasesWhatItsPredicateHoldsExactlyOnce) {
    for (const bool stoppedMidWait : {false, true}) {
        SCOPED_TRACE(stoppedMidWait ? "stopped while waiting" : "run to its end");
        Engine::World::Instance().Reset();
        auto handle = std::make_shared<int>(0);
        bool resumed = false;
        auto running = Engine::Routines::Start(WaitOn(handle, &resumed));
        Engine::World::Instance().RunFrames(2);
        EXPECT_FALSE(resumed);
        EXPECT_GT(handle.use_count(), 1);  // the waiting routine still holds it
        if (stoppedMidWait) {
            Engine::Routines::Stop(running);
        } else {
            *handle = 1;
            Engine::World::Instance().RunFrames(2);
            EXPECT_TRUE(resumed);
        }
        Engine::World::Instance().RunFrame();
        EXPECT_EQ(handle.use_count(), 1);
    }
    Engine::World::Instance().Reset();
}

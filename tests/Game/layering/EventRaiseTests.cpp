// Events are raised with designated initializers: a positional raise of a
// record with fields ("Raise(GameEvents::X{id, 3})") compiles on, silently
// wrong, when a field is added or two fields of one type swap places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text and so contributes neither structs nor raises.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps braces and semicolons in a trailing comment from being counted as code.
std::string WithoutLineComment(const std::string& line) {
    const auto at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

// Whether a line of a struct's body declares a data member of its own.
bool DeclaresField(std::string line) {
    // Works by exclusion: whatever is not blank, a keyword line, a closing brace or a function,
    // and has a semicolon, counts as a field. "int id = 0;" passes, "void Answer() const;" does
    // not.
    line = WithoutLineComment(line);
    static const std::regex blank(R"(^\s*$)");
    static const std::regex notField(R"(^\s*(using|static|friend|struct|enum|class|template|typedef|public|private|protected)\b)");
    // Matches a declaration that ends in a parameter list, with optional const, noexcept, override
    // and = default, = delete or = 0 before the semicolon.
    static const std::regex function(R"(\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(=\s*(default|delete|0))?\s*;\s*$)");
    static const std::regex closing(R"(^\s*\})");
    if (std::regex_search(line, blank) || std::regex_search(line, notField) || std::regex_search(line, closing)) return false;
    if (line.find('(') != std::string::npos && line.find('{') != std::string::npos) return false;  // inline function
    if (std::regex_search(line, function)) return false;
    return line.find(';') != std::string::npos;
}

// The structs of the headers below root that have a data member of their own
// (a base's fields are initialised by the base's own braces).
std::set<std::string> StructsWithFields(const fs::path& root) {
    // Names are stored without their namespace, which is also how PositionalRaises looks them up.
    std::set<std::string> withFields;
    // The opening brace must be on the struct's own line. Group 1 is the name, group 2 the base
    // list, group 3 what follows the brace.
    static const std::regex head(R"(^\s*struct\s+(\w+)\s*(:[^{]*)?\{(.*)$)");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") continue;
        std::string text = ReadFile(entry.path());
        std::vector<std::string> lines;
        for (size_t at = 0, next; at < text.size(); at = next + 1) {
            next = text.find('\n', at);
            // A last line without a newline ends at the end of the text; the next start then lies
            // past it and the loop stops.
            if (next == std::string::npos) next = text.size();
            lines.push_back(text.substr(at, next - at));
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            const std::string line = WithoutLineComment(lines[i]);
            if (!std::regex_match(line, m, head)) continue;
            const std::string name = m[1];
            std::string rest = m[3];
            if (rest.find('}') != std::string::npos) continue;  // "struct X {};"
            // The head line has already opened one brace.
            int depth = 1;
            for (size_t j = i + 1; j < lines.size() && depth > 0; ++j) {
                const std::string body = WithoutLineComment(lines[j]);
                // Depth is tested before this line's own braces are counted, so statements inside
                // a method body, at depth 2, are not taken for fields. The outer loop does not
                // skip ahead, so a nested struct gets its own turn as a head.
                if (depth == 1 && DeclaresField(body)) withFields.insert(name);
                for (char c : body) depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            }
        }
    }
    return withFields;
}

// "file:line: Raise(...)" for each raise of a record with fields whose
// initializer does not start with a designator.
std::vector<std::string> PositionalRaises(const fs::path& sources, const std::set<std::string>& withFields) {
    std::vector<std::string> found;
    // Allows a std::move around the record and any namespaces before it; group 2 is the bare type
    // name and the match ends just after the opening bracket.
    static const std::regex raise(R"(\bRaise\s*\(\s*(?:std::move\s*\(\s*)?((?:\w+::)*)(\w+)\s*([{(]))");
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string text = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), raise); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // Functions and records without fields drop out here, since only names in the set go
            // on.
            if (!withFields.count(m[2])) continue;
            // Whitespace after the bracket is skipped, line breaks included, so an argument on the
            // next line is still the one judged.
            size_t at = static_cast<size_t>(m.position(0) + m.length(0));
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
            // A dot starts a designator and a closing bracket means all defaults; anything else is
            // positional.
            if (at < text.size() && (text[at] == '.' || text[at] == '}' || text[at] == ')')) continue;
            // The line on which Raise begins: one more than the newlines before it.
            const auto line = 1 + std::count(text.begin(), text.begin() + m.position(0), '\n');
            // Taken relative to the parent folder, so the path starts with the scanned folder's
            // name, as in "Game/a/A.cpp".
            found.push_back(fs::relative(entry.path(), sources.parent_path()).string() + ":" + std::to_string(line) +
                            ": " + m.str(0));
        }
    }
    return found;
}

class RaiseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running side by side out of each other's folder.
        root = fs::temp_directory_path() / ("raises-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "Game");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a scan reads it.
        std::ofstream(root / rel) << text;
    }
    fs::path root;
};

}  // namespace

TEST_F(RaiseFixture, OnlyAPositionalRaiseOfARecordWithFieldsIsRejected) {
    Write("Game/events/E.h",
          "#pragma once\n"
          "struct MaskValues {\n    float x = 0;\n};\n"
          "struct Opened {\n    int id = 0;  // the id\n    bool shown = false;\n};\n"
          "struct Closed {};\n"
          "struct Masked : MaskValues {\n    float Width() const { return x; }\n};\n"
          "struct Asked {\n    void Answer() const;\n};\n");
    Write("Game/a/A.cpp",
          "void F() {\n"
          "    Bus().Raise(GameEvents::Opened{.id = 3});\n"       // designated
          "    Bus().Raise(Opened{});\n"                            // defaults
          "    Bus().Raise(Closed{});\n"
          "    Bus().Raise(GameEvents::Masked{{.x = 1}});\n"        // a base's braces
          "    Bus().Raise(Asked{});\n"
          "    Bus().Raise(GameEvents::Opened{3, true});\n"         // positional
          "    Bus().Raise(std::move(Opened(\n        4)));\n"      // positional, over two lines
          "}\n");
    const auto withFields = StructsWithFields(root / "Game");
    // Masked is absent because its only field is inherited, Asked because it only declares a
    // function, Closed because it is empty.
    EXPECT_EQ(withFields, (std::set<std::string>{"MaskValues", "Opened"}));
    EXPECT_EQ(PositionalRaises(root / "Game", withFields),
              (std::vector<std::string>{"Game/a/A.cpp:7: Raise(GameEvents::Opened{",
                                        "Game/a/A.cpp:8: Raise(std::move(Opened("}));
}

TEST(GameEventRaises, EveryRaiseOfARecordWithFieldsNamesItsFields) {
    const fs::path root = BUSTLEFIELD_SOURCE_DIR;
    // Records are collected from Game alone, while raises are searched for in App and tests as
    // well.
    const auto withFields = StructsWithFields(root / "Game");
    std::vector<std::string> found = PositionalRaises(root / "Game", withFields);
    for (const auto& more : {"App", "tests"}) {
        auto extra = PositionalRaises(root / more, withFields);
        found.insert(found.end(), extra.begin(), extra.end());
    }
    // All finds go into one message, so a single run lists every place to change.
    std::string joined;
    for (const auto& f : found) joined += f + "\n";
    EXPECT_TRUE(found.empty()) << "raise these with designated initializers (.field = value):\n" << joined;
}

#pragma once
// The tables' own comma-separated dialect: every value is in double quotes,
// two double quotes inside stand for one, and anything between values
// (commas, blanks, line breaks) is skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VModules::Localization {

class CsvReader {
public:
    // A missing text is refused: pass a pointer to make "missing" expressible.
    explicit CsvReader(const std::string* text);
    explicit CsvReader(std::string text) : m_text(std::move(text)) {}

    // The next value, or nothing when no further value exists.
    std::optional<std::string> Read();
    std::vector<std::string> ReadAll();
    bool hasReachedEnd() const { return m_position >= m_text.size(); }

private:
    std::string m_text;
    size_t m_position = 0;
};

class CsvWriter {
public:
    explicit CsvWriter(std::string separator = ",") : m_separator(std::move(separator)) {}

    void Write(const std::string* value);
    void Write(std::string_view value);
    void WriteMultiple(const std::vector<std::string>* values);
    void WriteMultiple(const std::vector<std::string>& values) { WriteMultiple(&values); }
    void Clear() { m_builder.clear(); }
    std::string ToString() const { return m_builder; }

private:
    std::string m_builder;
    std::string m_separator;
};

}  // namespace VModules::Localization

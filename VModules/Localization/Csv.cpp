#include "VModules/Localization/Csv.h"

#include <stdexcept>

namespace VModules::Localization {

CsvReader::CsvReader(const std::string* text) {
    if (!text) throw std::invalid_argument("text");
    m_text = *text;
}

std::optional<std::string> CsvReader::Read() {
    // Skip everything up to and including the opening quote.
    size_t open = m_text.find('"', m_position);
    if (open == std::string::npos) {
        m_position = m_text.size();
        return std::nullopt;
    }
    m_position = open + 1;
    std::string value;
    while (m_position < m_text.size()) {
        char c = m_text[m_position++];
        if (c != '"') {
            value.push_back(c);
            continue;
        }
        if (m_position < m_text.size() && m_text[m_position] == '"') {
            value.push_back('"');
            ++m_position;
            continue;
        }
        // A closing quote: the character after it is consumed with it.
        if (m_position < m_text.size()) ++m_position;
        return value;
    }
    // Unclosed at the end of the text: what was read is the value.
    return value;
}

std::vector<std::string> CsvReader::ReadAll() {
    std::vector<std::string> values;
    while (auto v = Read()) values.push_back(std::move(*v));
    return values;
}

void CsvWriter::Write(const std::string* value) {
    if (!value) throw std::invalid_argument("value");
    Write(std::string_view(*value));
}

void CsvWriter::Write(std::string_view value) {
    if (!m_builder.empty()) m_builder += m_separator;
    m_builder.push_back('"');
    for (char c : value) {
        if (c == '"') m_builder.push_back('"');
        m_builder.push_back(c);
    }
    m_builder.push_back('"');
}

void CsvWriter::WriteMultiple(const std::vector<std::string>* values) {
    if (!values) throw std::invalid_argument("values");
    for (const auto& v : *values) Write(std::string_view(v));
}

}  // namespace VModules::Localization

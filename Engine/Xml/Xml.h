#pragma once
// Reading small XML files ("CustomConfig.xml" and the like): parse a text,
// then take the text of an element reached by a path of element names.
// Nothing is fetched while parsing: no external entities, no DTD.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Xml {

class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // The parsed document, or nothing with the reason (and where) in `error`.
    static std::optional<Document> Parse(std::string_view text, std::string* error = nullptr);

    // The path is element names joined by "/" from the document ("root/common");
    // each step takes the first child element of exactly that name. The result
    // is the element's inner text: all text below it, in document order,
    // exactly as written (not trimmed). Nothing when a step is missing.
    std::optional<std::string> Text(std::string_view path) const;
    std::string TextOr(std::string_view path, std::string fallback) const;
    // Names of the child elements of the element at the path ("" = the document).
    std::vector<std::string> ChildNames(std::string_view path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Parses and looks up in one go. Empty text reads as nothing; text that is not
// well-formed XML reads as nothing too, with a logged warning naming `source`.
std::optional<std::string> FindText(std::string_view xml, std::string_view path, std::string_view source = "XML");

}  // namespace Engine::Xml

/*
 * Keeps pugixml behind Document, so users of the header see none of its types. Parse fills the
 * tree held in Impl; Text and ChildNames walk it from the document node on each call and return
 * copied strings, which may outlive the Document. FindText joins parsing and lookup for a single
 * read and parses the whole text again every time.
 */
#include "Engine/Xml/Xml.h"

#include <pugixml.hpp>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace Engine::Xml {
namespace {

// The node at the path, or an empty node.
pugi::xml_node Walk(const pugi::xml_document& doc, std::string_view path) {
    // The document is itself a node, so the path "" or "/" skips the loop and returns it.
    pugi::xml_node node = doc;
    size_t start = 0;
    if (!path.empty() && path.front() == '/') start = 1;
    // "root/common" takes "root" and moves start to 5, then takes "common" and moves it to 12,
    // past the size of 11, which ends the loop. A trailing slash therefore adds no step.
    while (start < path.size() && node) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(start, end - start);
        pugi::xml_node next;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element && name == child.name()) {
                next = child;
                break;
            }
        }
        // Without a match next is still the empty node, which stops the loop and becomes the
        // result.
        node = next;
        start = end + 1;
    }
    return node;
}

void AppendInnerText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        switch (child.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata: out += child.value(); break;
            case pugi::node_element: AppendInnerText(child, out); break;
            default: break;  // comments and processing instructions hold no text
        }
    }
}

}  // namespace

struct Document::Impl {
    pugi::xml_document doc;
};

Document::Document() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it. A
// moved-from Document has no Impl and must not be queried.
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

std::optional<Document> Document::Parse(std::string_view text, std::string* error) {
    Document d;
    // load_buffer parses its own copy, so the caller's text may go away afterwards.
    pugi::xml_parse_result r =
        d.m_impl->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        if (error) *error = fmt::format("{} at offset {}", r.description(), r.offset);
        return std::nullopt;
    }
    if (!d.m_impl->doc.document_element()) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    return d;
}

std::optional<std::string> Document::Text(std::string_view path) const {
    pugi::xml_node node = Walk(m_impl->doc, path);
    // The document node is no element, so the path "" yields nothing here, although ChildNames
    // accepts it. An element without text yields an empty string instead.
    if (!node || node.type() != pugi::node_element) return std::nullopt;
    std::string out;
    AppendInnerText(node, out);
    return out;
}

std::string Document::TextOr(std::string_view path, std::string fallback) const {
    auto t = Text(path);
    return t ? std::move(*t) : std::move(fallback);
}

std::vector<std::string> Document::ChildNames(std::string_view path) const {
    std::vector<std::string> names;
    pugi::xml_node node = Walk(m_impl->doc, path);
    // An empty node has no children, so a missing path gives an empty list.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) names.emplace_back(child.name());
    return names;
}

std::optional<std::string> FindText(std::string_view xml, std::string_view path, std::string_view source) {
    // Returning before the parse keeps empty text from logging a warning.
    if (xml.empty()) return std::nullopt;
    std::string error;
    auto doc = Document::Parse(xml, &error);
    if (!doc) {
        Log::Warning(fmt::format("{} is not well-formed XML ({}); read as empty", source, error));
        return std::nullopt;
    }
    return doc->Text(path);
}

}  // namespace Engine::Xml

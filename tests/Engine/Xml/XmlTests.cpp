/*
 * Reads values out of XML text by a slash-separated path, through a parsed Document and through
 * FindText, which takes the raw text in one call; both must give the same answer. A failed parse
 * gives an empty optional and a reason from Document, and a logged warning from FindText. The
 * tables and assertions set the reading rules: text is kept as written, the first match wins, and
 * names match by case.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Xml/Xml.h"

using Engine::Xml::Document;
using Engine::Xml::FindText;

namespace {

TEST(Xml, CustomConfigKeysReadExactlyAsWritten) {
    struct Case {
        const char* name;
        const char* xml;
        const char* path;
        // nullopt means that the path leads to no element, while an empty string means that the
        // element exists but holds no text.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"plain", "<root><common>1</common></root>", "root/common", "1"},
        {"leading space is kept", "<root><common> 1</common></root>", "root/common", " 1"},
        {"first of two wins", "<root><common>1</common><common>0</common></root>", "root/common", "1"},
        {"missing key", "<root><common>1</common></root>", "root/debug", std::nullopt},
        {"empty element", "<root><debug/></root>", "root/debug", ""},
        {"other root", "<config><common>1</common></config>", "root/common", std::nullopt},
        {"names are case-sensitive", "<root><Common>1</Common></root>", "root/common", std::nullopt},
        {"inner text of nested markup", "<root><common>1<!-- note --><b>2</b><![CDATA[<3>]]></common></root>",
         "root/common", "12<3>"},
        {"entities and Chinese", "<root><name>&lt;乐园&gt; &amp; 公园</name></root>", "root/name", "<乐园> & 公园"},
        {"declaration, BOM and comments",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- edition -->\n<root>\n  <common>1</common>\n</root>",
         "root/common", "1"},
        {"leading slash", "<root><a><b>deep</b></a></root>", "/root/a/b", "deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto doc = Document::Parse(c.xml, &error);
        ASSERT_TRUE(doc.has_value()) << error;
        EXPECT_EQ(doc->Text(c.path), c.expected);
        EXPECT_EQ(FindText(c.xml, c.path), c.expected);
    }
}

TEST(Xml, BrokenOrEmptyTextReadsAsNothingWithAReason) {
    for (const char* text : {"<root><common>1</root>", "not xml at all", "<root>", "<!-- only a comment -->"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Document::Parse(text, &error).has_value());
        EXPECT_FALSE(error.empty());

        // The capture lives for one pass of the loop, so each broken text must cause its own
        // warning, naming the source given as the third argument.
        Engine::Log::Capture log;
        EXPECT_EQ(FindText(text, "root/common", "CustomConfig.xml"), std::nullopt);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "CustomConfig.xml"));
    }
    Engine::Log::Capture log;
    EXPECT_EQ(FindText("", "root/common"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());  // no file is a normal case
}

TEST(Xml, ExternalEntitiesAreNeverResolved) {
    const char* xml =
        "<!DOCTYPE root [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
        "<root><common>&secret;</common></root>";
    auto doc = Document::Parse(xml);
    ASSERT_TRUE(doc.has_value());
    auto text = doc->Text("root/common");
    ASSERT_TRUE(text.has_value());
    // The document still parses and the element is still found; what must be absent is the file's
    // content, which on Unix systems holds a line starting with "root:".
    EXPECT_EQ(text->find("root:"), std::string::npos);
}

TEST(Xml, ListsChildElements) {
    auto doc = Document::Parse("<root><common>1</common>text<debug>0</debug><!--c--></root>");
    ASSERT_TRUE(doc.has_value());
    // Text and comments between the elements are left out, and the names keep document order. An
    // empty path, below, lists the root element itself.
    EXPECT_EQ(doc->ChildNames("root"), (std::vector<std::string>{"common", "debug"}));
    EXPECT_EQ(doc->ChildNames(""), (std::vector<std::string>{"root"}));
    EXPECT_TRUE(doc->ChildNames("root/none").empty());
    EXPECT_EQ(doc->TextOr("root/none", "fallback"), "fallback");
}

}  // namespace

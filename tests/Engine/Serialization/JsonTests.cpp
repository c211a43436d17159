/*
 * Passes documents through Parse and Dump and compares the values: Parse returns an empty optional
 * and fills the caller's error string on failure, while Dump must give parseable text even for
 * strings that are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Serialization/Json.h"

namespace Json = Engine::Serialization::Json;

TEST(Json, ParsesAndWritesBackLosslessly) {
    const std::string text = R"({"jorv_version":9007199254740993,"name":"主乐园","parks":["main","spooky"],"gold":-12,"ratio":0.5})";
    auto value = Json::Parse(text);
    ASSERT_TRUE(value.has_value());
    // 2^53 + 1 has no exact double, so a parser that went through floating point would give
    // 9007199254740992 here.
    EXPECT_EQ((*value)["jorv_version"].get<int64_t>(), 9007199254740993LL);
    EXPECT_EQ((*value)["name"].get<std::string>(), "主乐园");
    auto again = Json::Parse(Json::Dump(*value));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *value);
    // CJK is written as UTF-8, not as escapes.
    EXPECT_NE(Json::Dump(*value).find("主乐园"), std::string::npos);
}

TEST(Json, MalformedTextGivesNoValueAndTheParserMessage) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(Json::Parse(bad, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(Json, InvalidUtf8InAValueDoesNotFailTheDocument) {
    nlohmann::json value = {{"name", std::string("bad\xFF")}, {"ok", 1}};
    std::string text = Json::Dump(value);
    auto back = Json::Parse(text);
    ASSERT_TRUE(back.has_value());
    // The lone 0xFF comes back as EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ((*back)["name"].get<std::string>(), "bad\xEF\xBF\xBD");
    EXPECT_EQ((*back)["ok"].get<int>(), 1);
}

/*
 * Checks that text packed by ZipHelper comes back unchanged and that unusable text yields an empty
 * optional. GetStringByDataset compresses and encodes, Decompress undoes both, and
 * GetDatasetByString goes on to parse the JSON and convert it into a record. Empty text and a JSON
 * null count as no data and log nothing, while real failures are logged as errors.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Serialization/Base64.h"
#include "Engine/Serialization/GZip.h"
#include "Game/core/utilities/ZipHelper.h"

using Bustlefield::Utilities::ZipHelper;
namespace Base64 = Engine::Serialization::Base64;
namespace GZip = Engine::Serialization::GZip;

namespace {
struct SaveBox {
    int64_t jorv_version = 0;
    std::string parkName;
    std::vector<std::string> parks;
};
// The JSON library finds this function by argument-dependent lookup, so it must share SaveBox's
// namespace. Both at and get_to throw, on an absent key and on a wrong type.
void from_json(const nlohmann::json& j, SaveBox& s) {
    j.at("jorv_version").get_to(s.jorv_version);
    j.at("parkName").get_to(s.parkName);
    j.at("parks").get_to(s.parks);
}
}  // namespace

TEST(ZipHelper, JsonTextRoundTripsLosslessly) {
    const std::string json = R"({"jorv_version":2001,"parkName":"欢乐谷 Fun \"Park\"","parks":["main","spooky"]})";
    std::string packed = ZipHelper::GetStringByDataset(json);
    EXPECT_NE(packed, json);
    EXPECT_TRUE(Base64::Decode(packed).has_value());  // a Base64 text of gzip bytes
    auto text = ZipHelper::Decompress(packed);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, json);

    auto box = ZipHelper::GetDatasetByString<SaveBox>(packed);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->jorv_version, 2001);
    EXPECT_EQ(box->parkName, "欢乐谷 Fun \"Park\"");
    EXPECT_EQ(box->parks, (std::vector<std::string>{"main", "spooky"}));
}

TEST(ZipHelper, EmptyTextStaysEmptyAndReadsAsNothingWithoutAnError) {
    EXPECT_EQ(ZipHelper::GetStringByDataset(""), "");
    // This is an optional that holds an empty string, which differs from the empty optional given
    // for a failure.
    EXPECT_EQ(ZipHelper::Decompress(""), std::string());
    Engine::Log::Capture log;
    EXPECT_FALSE(ZipHelper::GetDatasetByString<SaveBox>("").has_value());
    EXPECT_FALSE(ZipHelper::GetDatasetByString<SaveBox>(ZipHelper::GetStringByDataset("null")).has_value());
    EXPECT_EQ(log.Count("ZipHelper"), 0u);
}

TEST(ZipHelper, EveryKindOfBadTextIsLoggedUnderLocalSaveAndGivesNothing) {
    // The cases fail one stage further each time: decoding, unpacking, parsing a cut-off object,
    // and converting the text many into a number.
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "this is *not* base64"},
        {"not gzip", Base64::Encode(std::string_view("plain bytes"))},
        {"not JSON", ZipHelper::GetStringByDataset("{\"jorv_version\": 1,")},
        {"not the record", ZipHelper::GetStringByDataset(R"({"jorv_version":"many"})")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A new capture for each case keeps the count of 1 from including messages of the cases
        // before.
        Engine::Log::Capture log;
        EXPECT_FALSE(ZipHelper::GetDatasetByString<SaveBox>(text).has_value());
        ASSERT_EQ(log.Count("ZipHelper Load data exception: "), 1u);
        EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "[LocalSave]: ZipHelper Load data exception: "));
        // The message is followed by a line saying where it failed.
        EXPECT_TRUE(log.Contains("\n  at ZipHelper."));
    }
}

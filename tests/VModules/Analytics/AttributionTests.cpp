// The attribution record's report names and the progression events' hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VModules/Analytics/Attribution.h"
#include "VModules/Analytics/Trackers.h"

using namespace VModules::Analytics;

namespace {
// Keeps the map's own iteration order, so comparing the result checks the order of the entries as
// well as their text. A value without text is written as null.
std::vector<std::string> Lines(const EventData& map) {
    std::vector<std::string> out;
    for (const auto& [key, value] : map) out.push_back(key + "=" + ValueText(value).value_or("null"));
    return out;
}

// The cost fields are filled in either way, so only the haveCost flag can decide whether they are
// reported. The first argument becomes the suffix of the report names, as in adjust_adid_install.
InstallParameters::FromAdjust Answer(bool haveCost) {
    InstallParameters::FromAdjust a("install", haveCost);
    a.adid = "A1";
    a.network = "Instagram Installs";
    a.adgroup = "g";
    a.campaign = "c";
    a.creative = "cr";
    a.clickLabel = "cl";
    a.trackerName = "tn";
    a.trackerToken = "tt";
    a.costType = "cpi";
    a.costAmount = 0.5;
    a.costCurrency = "USD";
    return a;
}
}  // namespace

TEST(Attribution, TheAnswerIsReportedUnderSuffixedNamesAndItsCostOnlyWhenItHasOne) {
    EventData noCost;
    Answer(false).Populate(noCost);
    EXPECT_EQ(Lines(noCost), (std::vector<std::string>{
                                 "adjust_adid_install=A1", "adjust_network_install=Instagram Installs",
                                 "adjust_adgroup_install=g", "adjust_campaign_install=c", "adjust_creative_install=cr",
                                 "adjust_clickLabel_install=cl", "adjust_trackerName_install=tn",
                                 "adjust_trackerToken_install=tt"}));
    EventData withCost;
    Answer(true).Populate(withCost);
    // Eight plain entries plus three for the cost make 11. This has to be an ASSERT, because
    // indexes 8 and 10 are read below and a shorter list would be overrun.
    ASSERT_EQ(withCost.size(), 11u);
    EXPECT_EQ(Lines(withCost)[8], "adjust_costType_install=cpi");
    ASSERT_NE(withCost.Find("adjust_costAmount_install"), nullptr);
    // std::get throws if the amount was stored as anything but a double, so this also checks that
    // it was not turned into text.
    EXPECT_EQ(std::get<double>(*withCost.Find("adjust_costAmount_install")), 0.5);
    EXPECT_EQ(Lines(withCost)[10], "adjust_costCurrency_install=USD");
}

// Instagram Installs is reported as Facebook Ads here, the ad group fills both af_siteid and
// adset, and the names carry no install suffix.
TEST(Attribution, TheConversionDataShapeUsesTheSimplifiedNetwork) {
    EventData map;
    Answer(false).PopulateSimulatedAppsFlyerConversionData(map);
    EXPECT_EQ(Lines(map), (std::vector<std::string>{"media_source=Facebook Ads", "campaign=c", "af_siteid=g", "adset=g",
                                                    "af_ad=cr"}));
}

TEST(Attribution, NetworkNamesMapToTheirSimpleNameAndOthersStayAsTheyAre) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Google Ads ACI", "googleadwords_int"},        {"Google Ads Video", "googleadwords_int"},
        {"Google Ads Pre-registration", "googleadwords_int"}, {"Off-Facebook Installs", "Facebook Ads"},
        {"Facebook Messenger Installs", "Facebook Ads"}, {"Snapchat Installs", "snapchat_int"},
        {"Snapchat Audience Network", "snapchat_int"},   {"Twitter Audience Platform", "Twitter"},
        {"Twitter Installs", "Twitter"},                 {"Organic", "Organic"},
        {"google ads aci", "google ads aci"},            {"", ""},
    };
    // Names must match in case too: google ads aci comes back unchanged while Google Ads ACI is
    // mapped. An empty name stays empty.
    for (const auto& [network, simple] : cases) EXPECT_EQ(NetworkNameSimplifier::Simplify(network), simple) << network;
}

TEST(ProgressionEvents, AProgressionEventGoesToTheAttributionServiceUnderItsName) {
    // The numeric values are pinned as well as the names; for these three the value is 3000 plus
    // the rank, so TOP_5 is 3005.
    EXPECT_EQ(static_cast<int>(EProgressionEvent::D3PROGRESSION_TOP_5), 3005);
    EXPECT_EQ(static_cast<int>(EProgressionEvent::D3PROGRESSION_TOP_20), 3020);
    EXPECT_EQ(static_cast<int>(EProgressionEvent::D3PROGRESSION_TOP_50), 3050);
    std::vector<std::string> seen;
    AScriptableTracker::SetHooks(
        [&](const std::string& name, const EventData* data, ETrackingEndpoint endpoint) {
            // The data pointer may be null, as in the second call below, and is then recorded as 0
            // entries.
            seen.push_back(name + " " + EndpointName(endpoint) + " " + std::to_string(data ? data->size() : 0));
        },
        nullptr);
    const EventData params{{"rank", int32_t{4}}};
    // The caller names no endpoint; TrackProgressionEvent itself picks ADJUST, and the hook sees
    // it.
    AScriptableTracker::TrackProgressionEvent(EProgressionEvent::D3PROGRESSION_TOP_5, &params);
    AScriptableTracker::TrackProgressionEvent(EProgressionEvent::D3PROGRESSION_TOP_50, nullptr);
    // The hooks outlast this test unless cleared, and the first one holds a reference to the local
    // seen.
    AScriptableTracker::SetHooks(nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"D3PROGRESSION_TOP_5 ADJUST 1", "D3PROGRESSION_TOP_50 ADJUST 0"}));
}

// Seeded mutations of the emulated platform's settings file, a few hundred per
// section: every member given a value of a type it does not take is named in
// exactly one problem (the file's reader refuses the file and lists it; the
// payment, advertisement and social services keep the member's default and
// log it), and no mutation crashes the reader.
// scripts/fuzz runs the same with more rounds and other seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Engine/Publisher/Commerce.h"
#include "Engine/Publisher/Settings.h"
#include "tests/support/DataMutator.h"

namespace P = Engine::Publisher;
using nlohmann::json;
using TestSupport::FuzzRandom;

namespace {

// The README's two examples in one file: every member of every section.
const char* kSettings = R"json({
  "device": {
    "channel": "bustlefield_csj", "appName": "Bustlefield", "packageName": "com.sorvant.game",
    "versionName": "0.2.0.3", "appKey": "emulated-app-key", "netState": 1,
    "auditSwitch": false, "harmonyOs": false, "deviceId": "emulated-device",
    "customSwitches": {"redpacket": "0"}, "configValues": {"Email": "service@bustlefield.example"},
    "missingModules": [], "manufacturer": "Bustlefield", "model": "Emulated Phone",
    "brand": "bustlefield", "release": "13", "launchOption": "{}"
  },
  "files": {"CustomConfig.xml": "<root><common>0</common><debug>0</debug></root>", "dir": ""},
  "userData": {
    "login": "normal", "query": [502, "normal"], "report": {"code": 201, "message": "newer"},
    "ban": {"leftTime": "86400", "reason": "x", "forbiddenTime": "", "loginIds": []},
    "mail": {"code": 200, "data": []},
    "storeFile": "publisher/userdata.json", "persist": false, "firstLoginId": 10000001
  },
  "cdKey": {
    "supported": true, "redeemEnabled": true, "unknownResult": 0, "usedResult": 2,
    "codes": {"PARK2024": {"payId": "301", "result": 1, "message": "ok", "uses": 1}},
    "reply": "silent"
  },
  "referral": {"friends": 2, "ownCode": "BF1", "codes": {"BF424242": "reward_gems_medium"}},
  "tools": {"exitEndsRun": true},
  "pay": {
    "result": "Paysuccess", "results": ["Payfail", "lost"], "byPayId": {"101": "Paycancel"},
    "lostOrders": [{"tradeId": "T20260101000009", "payId": 9, "userData": "nine"}],
    "feeItems": {"101": {"ID": 101, "price": 600}},
    "ready": true, "supportExit": true, "defaultPayType": 0, "tradeIdPrefix": "BF",
    "ordersFile": "publisher/orders.json"
  },
  "ads": {
    "ready": true, "result": 0, "ecpm": 100, "mode": "answer", "sendStart": true,
    "placements": {"box_mfzs": {"ready": false}, "fast_mfzs": {"result": 1}}
  },
  "social": {"login": true, "customerCode": 1000, "customerMessage": "ok", "userInfoOk": true}
})json";

// The kinds of value a member may be given; a member takes some of them.
enum Shape { Object, List, Text, Int, BigInt, Float, Bool, ShapeCount };
json Sample(Shape s) {
    switch (s) {
        case Object: return TestSupport::WrongShape();
        case List: return json::array({true});
        case Text: return "fuzz";
        case Int: return 7;
        case BigInt: return 4294967297ll;
        case Float: return 1.5;
        default: return true;
    }
}

struct Member {
    const char* section;
    const char* name;
    std::set<Shape> takes;  // shapes read without a problem
};

// From the README's settings format: texts of the platform's own sections
// also take whole numbers; reply scripts take a failure code, a reply object
// or a list of them; "fuzz" is no reply mode, outcome or ad mode, nor a pay
// id, and a code or placement must be an object.
const std::set<Shape> kText{Text, Int, BigInt}, kStrictText{Text}, kInt{Int}, kBool{Bool}, kObject{Object};
const std::vector<Member> kMembers = {
    {"device", "channel", kText}, {"device", "appName", kText}, {"device", "packageName", kText},
    {"device", "versionName", kText}, {"device", "appKey", kText}, {"device", "netState", kInt},
    {"device", "auditSwitch", kBool}, {"device", "harmonyOs", kBool}, {"device", "deviceId", kText},
    {"device", "customSwitches", kObject}, {"device", "configValues", kObject}, {"device", "missingModules", {}},
    {"device", "manufacturer", kText}, {"device", "model", kText}, {"device", "brand", kText},
    {"device", "release", kText}, {"device", "launchOption", {Text, Int, BigInt, Object}},
    {"files", "dir", kText},
    {"userData", "login", {Int, Object}}, {"userData", "query", {Int, Object}}, {"userData", "report", {Int, Object}},
    {"userData", "ban", {Bool, Object}}, {"userData", "mail", {Object, List, Text, Int, BigInt}},
    {"userData", "storeFile", kText}, {"userData", "persist", kBool}, {"userData", "firstLoginId", {Int, BigInt}},
    {"cdKey", "supported", kBool}, {"cdKey", "redeemEnabled", kBool}, {"cdKey", "unknownResult", kInt},
    {"cdKey", "usedResult", kInt}, {"cdKey", "codes", {}}, {"cdKey", "reply", {Object}},
    {"referral", "friends", kInt}, {"referral", "ownCode", kText}, {"referral", "codes", kObject},
    {"tools", "exitEndsRun", kBool},
    {"pay", "result", {}}, {"pay", "results", {}}, {"pay", "byPayId", {}}, {"pay", "lostOrders", {}},
    {"pay", "feeItems", {}}, {"pay", "ready", kBool}, {"pay", "supportExit", kBool},
    {"pay", "defaultPayType", kInt}, {"pay", "tradeIdPrefix", kStrictText}, {"pay", "ordersFile", kStrictText},
    {"ads", "ready", kBool}, {"ads", "result", kInt}, {"ads", "ecpm", kInt}, {"ads", "mode", {}},
    {"ads", "sendStart", kBool}, {"ads", "placements", {}},
    {"social", "login", kBool}, {"social", "customerCode", kInt}, {"social", "customerMessage", kStrictText},
    {"social", "userInfoOk", kBool},
};

// Every problem a file's reading reports: the reader's refusal lists them
// after the file's own, the services' sections report theirs apart.
std::vector<std::string> Problems(const json& file) {
    P::Settings settings;
    std::string error;
    std::vector<std::string> problems;
    if (!P::Settings::FromJsonText(file.dump(), settings, error)) {
        size_t from = 0;
        for (size_t at; (at = error.find("; ", from)) != std::string::npos; from = at + 2) problems.push_back(error.substr(from, at - from));
        problems.push_back(error.substr(from));
        return problems;
    }
    P::CommerceSettings::FromSections(settings.extraSections, &problems);
    return problems;
}

void FuzzSections(const std::vector<std::string>& sections) {
    const json base = json::parse(kSettings);
    ASSERT_EQ(Problems(base), std::vector<std::string>{}) << "the unmutated settings must read cleanly";
    std::vector<Member> members;
    for (const auto& m : kMembers)
        if (std::find(sections.begin(), sections.end(), m.section) != sections.end()) members.push_back(m);
    ASSERT_FALSE(members.empty());
    FuzzRandom random(TestSupport::FuzzSeed() ^ std::hash<std::string>{}(sections.front()));
    const int rounds = TestSupport::FuzzRounds(300);
    for (int round = 0; round < rounds; ++round) {
        const Member& m = members[random.Below(members.size())];
        const Shape shape = static_cast<Shape>(random.Below(ShapeCount));
        json file = base;
        file[m.section][m.name] = Sample(shape);
        const std::string member = std::string(m.section) + "." + m.name;
        const std::vector<std::string> problems = Problems(file);
        const std::string what = member + " = " + Sample(shape).dump() + " (seed " + std::to_string(TestSupport::FuzzSeed()) +
                                 ", round " + std::to_string(round) + ")";
        if (m.takes.count(shape)) {
            EXPECT_EQ(problems, std::vector<std::string>{}) << what;
        } else {
            ASSERT_EQ(problems.size(), 1u) << what;
            EXPECT_EQ(problems.front().rfind(member, 0), 0u) << what << ": " << problems.front();
        }
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace

// One entry per group of sections, so that the suite runs them side by side.
TEST(SettingsFuzz, DeviceAndFiles) { FuzzSections({"device", "files"}); }
TEST(SettingsFuzz, UserDataExchangeCodesReferralAndTools) { FuzzSections({"userData", "cdKey", "referral", "tools"}); }
TEST(SettingsFuzz, PaymentsAdvertisementsAndSocial) { FuzzSections({"pay", "ads", "social"}); }

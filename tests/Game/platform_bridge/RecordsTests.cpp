/*
 * Parses the bridge's JSON records and checks both the raw fields and the getters that interpret
 * them. Absent or wrongly typed members leave a record's defaults in place, while text that is not
 * JSON makes FromJson return false. Nothing here needs the emulated platform; the last test calls
 * the web interface directly and expects its fixed answers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Game/platform_bridge/Editions.h"
#include "Game/platform_bridge/Records.h"

namespace {

TEST(Records, AdvertisementParamsReadWhatIsThereAndKeepTheRest) {
    Qn::ADParam p;
    ASSERT_TRUE(Qn::ADParam::FromJson(R"({"adName":"box_mfzs","ecpm":12,"unknown":1})", p));
    EXPECT_EQ(p.GetPositionName(), "box_mfzs");
    EXPECT_EQ(p.GetEcpm(), 12);
    EXPECT_EQ(p.GetResult(), Qn::ADResult::Failed);  // adResult keeps 1
    EXPECT_FALSE(p.GetIsPlayAgain());

    struct Case {
        const char* json;
        Qn::ADResult result;
        Qn::ADRewardStatus reward;
    };
    // A text "0" is not taken as the number 0, which would mean Success, so the default Failed
    // stays. The codes 7 and 5 must come out as NotReady and NoReward.
    const Case cases[] = {
        {R"({"adResult":0,"rewardStatus":3})", Qn::ADResult::Success, Qn::ADRewardStatus::Stage2},
        {R"({"adResult":7,"rewardStatus":5})", Qn::ADResult::NotReady, Qn::ADRewardStatus::NoReward},
        {R"({"adResult":"0","rewardStatus":1})", Qn::ADResult::Failed, Qn::ADRewardStatus::Plaque},
    };
    for (const auto& c : cases) {
        // A new record for each case, since FromJson leaves absent members alone and a reused one
        // would carry values over from the case before.
        Qn::ADParam q;
        ASSERT_TRUE(Qn::ADParam::FromJson(c.json, q));
        EXPECT_EQ(q.GetResult(), c.result) << c.json;
        EXPECT_EQ(q.GetRewardStatus(), c.reward) << c.json;
    }
    EXPECT_FALSE(Qn::ADParam::FromJson("not json", p));
}

TEST(Records, ErrorPrefersTheUnderscoredCode) {
    Qn::ADParam p;
    ASSERT_TRUE(Qn::ADParam::FromJson(R"({"error":{"errMsg":"m","errCode":"1","err_code":"2"}})", p));
    ASSERT_TRUE(p.error.has_value());
    // With both spellings present, "2" from err_code wins over "1"; the record below shows errCode
    // being used when it is the only one.
    EXPECT_EQ(p.error->GetErrCode(), "2");
    Qn::Error only;
    only.errCode = "9";
    EXPECT_EQ(only.GetErrCode(), "9");
}

TEST(Records, UpdateInfoNeedsAFlagVersionAndAddress) {
    Qn::UpdateInfo force;
    ASSERT_TRUE(Qn::UpdateInfo::FromJson(R"({"flag":"1","version":"1.2","downurl":"http://x"})", force));
    EXPECT_TRUE(force.CanUpdate());
    EXPECT_EQ(force.UpdateFlag(), Qn::UpdateInfo::UpdateFlags::Force);

    Qn::UpdateInfo none;
    ASSERT_TRUE(Qn::UpdateInfo::FromJson(R"({"flag":"0","version":"1.2","downurl":"http://x"})", none));
    EXPECT_FALSE(none.CanUpdate());
    // With flag "0" the getters return empty texts although the JSON carried a version and an
    // address, so callers cannot act on them by mistake.
    EXPECT_EQ(none.GetVersion(), "");
    EXPECT_EQ(none.GetDownurl(), "");

    Qn::UpdateInfo blank;
    ASSERT_TRUE(Qn::UpdateInfo::FromJson(R"({"flag":"2","version":"  ","downurl":"http://x"})", blank));
    // The flag is judged on its own: "2" still reads as Optional, and it is the version made of
    // spaces that prevents the update.
    EXPECT_EQ(blank.UpdateFlag(), Qn::UpdateInfo::UpdateFlags::Optional);
    EXPECT_FALSE(blank.CanUpdate());
}

TEST(Records, GameClubImageWritesItsStyleDefaults) {
    auto j = nlohmann::json::parse(Qn::GameClubImage{}.ToString());
    EXPECT_EQ(j["type"], "image");
    EXPECT_EQ(j["style"]["textAlign"], "center");
    EXPECT_EQ(j["style"]["fontSize"], 16);
    EXPECT_EQ(j["style"]["lineHeight"], 40);
    EXPECT_TRUE(j["style"]["color"].is_null());
}

TEST(Records, OrdersAndPermissionsReadTheirLists) {
    Qn::Order order;
    ASSERT_TRUE(Qn::Order::FromJson(R"({"ordertList":[{"orderId":"a","quantity":2},{"orderId":"b"}]})", order));
    ASSERT_EQ(order.ordertList.size(), 2u);
    EXPECT_EQ(order.ordertList[0].quantity, 2);
    EXPECT_EQ(order.ordertList[1].orderId, "b");

    Qn::Permission perm;
    // The status starts at -1, so the 0 checked after parsing must have come from the JSON.
    EXPECT_EQ(perm.status, -1);
    ASSERT_TRUE(Qn::Permission::FromJson(R"({"status":0,"list":[{"permission":"CAMERA","grantResult":0}]})", perm));
    EXPECT_EQ(perm.status, 0);
    // The list is optional and is checked with ASSERT, because reading it while absent would be
    // undefined.
    ASSERT_TRUE(perm.list.has_value());
    EXPECT_EQ((*perm.list)[0].permission, "CAMERA");
}

TEST(Records, InterfacesWithoutAPhoneKeepThePlatformDefaults) {
    Qn::CoreWeb web;
    EXPECT_EQ(web.GetNetState(), -1);
    EXPECT_TRUE(web.GetAuditSwitch());
    EXPECT_TRUE(web.isRedeemEnable());
    // Without a phone, module and audit questions are answered with true, while CDKeyIsSupport
    // stays false; GetItem hands back the fallback it was given.
    EXPECT_TRUE(web.IsExistModule("any"));
    EXPECT_FALSE(web.CDKeyIsSupport());
    EXPECT_EQ(web.GetChannel(), "");
    EXPECT_EQ(web.GetItem("k", "v"), "v");
}

}  // namespace

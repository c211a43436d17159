/*
 * Checks the conversion of save records to named JSON values and back. Each test fills a record,
 * passes it through Named, which calls GetObjectData and sends the result through text, sometimes
 * erases names to imitate a save lacking them, and rebuilds a record with FromNamedValues. Reading
 * back is not a plain mirror: fields without a named value return as defaults, some missing
 * containers are created while others stay missing, and the star balance may be raised.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Game/persistence/SaveFormatters.h"
#include "SaveFixtures.h"

using namespace SaveTest;
using Bustlefield::Currencies::Currency;

namespace {
// Through text, as the JSON writer and reader would see it.
template <class R>
nlohmann::ordered_json Named(const R& record) {
    // The ordered variant keeps names in the order they were written; the check below that
    // "currencies" comes first depends on it.
    nlohmann::ordered_json j;
    record.GetObjectData(j);
    return nlohmann::ordered_json::parse(j.dump());
}
}  // namespace

TEST(NamedValuesTest, ParkRecordMissingNameIsAWarningAndAnEmptyField) {
    ParkData park;
    park.tokens = 40;
    park.tokensBoosterMultiplier = 3.0f;
    park.parkName = "Sunny";
    auto j = Named(park);
    EXPECT_FALSE(j.contains("investorCount"));  // the daily counters have no named value
    // One number and one list are removed, because the reader treats them differently: the number
    // falls back to 0 and the list comes back empty but present.
    j.erase("tokens");
    j.erase("unlockedAreas");

    Engine::Log::Capture log;
    const auto back = ParkData::FromNamedValues(j);
    EXPECT_EQ(back.tokens, 0);
    // The message is matched letter by letter, spelling included.
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Warning, "[ProgressData] Can't desiralize variable=tokens, exception="));
    // One missing name does not stop the reader; the other fields still arrive.
    EXPECT_EQ(back.parkName, "Sunny");
    EXPECT_EQ(back.tokensBoosterMultiplier, 1.0f);  // always 1.0 from named values
    ASSERT_TRUE(back.unlockedAreas.has_value());    // missing lists are created
    EXPECT_TRUE(back.unlockedAreas->empty());
}

TEST(NamedValuesTest, StarBalanceIsRaisedToTheStarTotal) {
    auto progressWithStars = [](int64_t stars) {
        ProgressData p;
        auto main = std::make_shared<ParkData>();
        main->unlockedAreas->push_back("a1");
        p.parksData.emplace();
        p.parksData->insert_or_assign("main", main);
        p.mascotProgression.emplace();
        p.mascotProgression->insert_or_assign(
            "m", std::make_shared<Bustlefield::Mascot::MascotProgressionData>(
                     Bustlefield::Mascot::MascotProgressionData{1, 3, Bustlefield::Gacha::Rarity::Epic}));  // 600 stars
        p.obscuredCurrencies.emplace();
        // The balance varies while the mascot's 600 stars stay the same, so the reader has to take
        // the larger of the two. Gold is a control that must come through unchanged.
        p.obscuredCurrencies->insert_or_assign(Currency::Gold, 10);
        p.obscuredCurrencies->insert_or_assign(Currency::Star, stars);
        return p;
    };
    // 100 is below the total of 600 and is raised to it; 900 in the next case is above it and is
    // kept, so the balance is never lowered.
    EXPECT_EQ(ProgressData::FromNamedValues(Named(progressWithStars(100))).obscuredCurrencies->at(Currency::Star), 600);
    const auto kept = ProgressData::FromNamedValues(Named(progressWithStars(900)));
    EXPECT_EQ(kept.obscuredCurrencies->at(Currency::Star), 900);
    EXPECT_EQ(kept.obscuredCurrencies->at(Currency::Gold), 10);
}

TEST(NamedValuesTest, ProgressRoundTripsItsNamedFields) {
    const auto full = FullPlayer();
    auto& p = *full->progress;
    const auto j = Named(p);
    EXPECT_TRUE(j.contains("currencies"));
    EXPECT_EQ(j.begin().key(), "currencies");
    EXPECT_FALSE(j.contains("loginId"));  // the later fields have no named value

    Engine::Log::Capture log;
    const auto back = ProgressData::FromNamedValues(j);
    // A complete record must supply every name the reader asks for, so no warning may appear.
    EXPECT_FALSE(log.Contains("Can't desiralize"));
    EXPECT_EQ(back.currentParkId, p.currentParkId);
    EXPECT_EQ(back.buildingSpeed, p.buildingSpeed);
    EXPECT_EQ(back.tosAccepted, p.tosAccepted);
    EXPECT_EQ(back.completedTutorials, p.completedTutorials);
    EXPECT_FALSE(back.loginId.has_value());

    // Nested records survive whole: the park records re-serialise to the
    // same bytes as the originals.
    ASSERT_TRUE(back.parksData.has_value());
    ASSERT_EQ(back.parksData->size(), p.parksData->size());
    // Copied by value, so the resets below leave the loaded player as it was.
    auto originalPark = *p.parksData->begin()->second;
    // The reader sets the multiplier to 1.0 whatever was saved, so the expected side needs the
    // same value before the bytes can match.
    originalPark.tokensBoosterMultiplier = 1.0f;
    for (auto* park : {&originalPark}) {
        // Named values stop at buildingIDCounter; the rest read as defaults.
        park->investorCount = 0;
        park->investorDateTime = {};
        park->rocketCount = 0;
        park->rocketDateTime = {};
        park->rocketStopTime = {};
        park->watchAdOpenGachaCount = 0;
        park->watchAdOpenGachaDateTime = {};
        park->fireworksPendingBoost = 0;
        park->fireworksPendingDoubled = false;
    }
    // Comparing the serialised bytes covers all the fields the format writes in one check, nested
    // records included.
    Engine::Serialization::MessagePackWriter a, b;
    Engine::Serialization::Serialize(a, originalPark);
    Engine::Serialization::Serialize(b, *back.parksData->begin()->second);
    EXPECT_EQ(a.Bytes(), b.Bytes());

    // The stored row copies list their id last.
    const auto& rowJson = j["parksData"].begin().value()["attractionBuildings"][0];
    EXPECT_EQ(rowJson.size(), 52u);
}

TEST(NamedValuesTest, OffersAndPurchases) {
    OffersData offers;
    offers.offerImpressions.emplace();
    offers.offerImpressions->insert_or_assign("offer_vip_club", 2);
    auto j = Named(offers);
    // Erased to show that this list is created again on reading, while the offersPurchased map,
    // never filled here, stays without a value.
    j.erase("liveOffersExpired");
    const auto back = OffersData::FromNamedValues(j);
    EXPECT_EQ(back.offerImpressions->at("offer_vip_club"), 2);
    EXPECT_TRUE(back.liveOffersExpired.has_value());
    EXPECT_FALSE(back.offersPurchased.has_value());  // missing maps stay missing

    PurchaseData purchases;
    // Fills the lookup table, which is written out with the purchases.
    purchases.OnInit(FixedServerClock());
    purchases.AddNonConsumablePurchase(Bustlefield::Shops::Purchase::PiggyBank);
    const auto pj = Named(purchases);
    // JSON object names are text, so the purchase's number becomes the name "68" and its readable
    // name the value.
    EXPECT_EQ(pj["lookupTable"]["68"], "PiggyBank");
    const auto pback = PurchaseData::FromNamedValues(pj);
    // Purchases are kept by name, not by number.
    EXPECT_EQ(*pback.purchases, std::vector<std::string>{"PiggyBank"});
    EXPECT_TRUE(pback.consumablePurchases.has_value());
}

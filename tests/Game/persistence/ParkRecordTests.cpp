/*
 * Checks the park record and its smaller companions directly, without a save or load in between.
 * Tests put entries straight into a ParkData's public maps, call one of its methods and then look
 * at the maps again, because several calls that read like queries also repair the data. Setup
 * joins a saved park with a config and a catalogue, here simple fakes filled by hand, so it runs
 * after the saved state is in place. The last tests cover buildings, ads, purchases, competitors
 * and offers.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "SaveFixtures.h"

using namespace SaveTest;
using Bustlefield::ParkBuildings::BuildingCategory;
using Bustlefield::ParkBuildings::ModuleStat;

TEST(ParkDataTest, NewRecordDefaults) {
    ParkData park;
    EXPECT_EQ(park.islandState, Bustlefield::ParksSystem::WorldMapIslandState::ForSale);
    EXPECT_EQ(park.moneyVaultsBuildingBought, 1);
    EXPECT_TRUE(park.isFirstShow);
    EXPECT_EQ(park.tokensBoosterMultiplier, 1.0f);
    // The containers are there from the start, so code can insert into a new park without creating
    // them first.
    EXPECT_TRUE(park.buildingsData && park.unlockedAreas && park.addStarBuilds && park.bigShowMultiplier);
    EXPECT_EQ(park.BuildsStar().size(), 29u);
    // An unknown id counts as 0 and does not throw.
    EXPECT_EQ(park.GetBuildingsCount("anything"), 0);
}

TEST(ParkDataTest, TwoBuildingsInOneSlotMoveTheSecondToStorage) {
    ParkData park;
    // Each building needs its own record, since moving one to storage also sets the stored flag
    // there.
    for (const char* id : {"wheel", "coaster", "teacups"}) park.buildingsData->insert_or_assign(id, std::make_shared<BuildingsData>());
    park.placedBuildings->insert_or_assign("wheel", "Slot 4");
    park.placedBuildings->insert_or_assign("teacups", "Slot 5");
    park.placedBuildings->insert_or_assign("coaster", "Slot 4");

    // This lookup does the repair, so it has to run before the checks below. The wheel was
    // inserted first and keeps the slot; in alphabetical order the coaster would have won.
    EXPECT_EQ(park.GetBuildingForSlot("Slot 4"), "wheel");
    EXPECT_FALSE(park.IsAttractionPlaced("coaster"));
    // Storage remembers the slot that the building was taken from.
    EXPECT_EQ(park.storedBuildings->at("coaster"), "Slot 4");
    EXPECT_TRUE(park.GetBuildingData("coaster")->stored);
    EXPECT_FALSE(park.GetBuildingData("wheel")->stored);
    EXPECT_EQ(park.GetBuildingForSlot("Slot 5"), "teacups");
}

TEST(ParkDataTest, SpecialSlotsTakeBackTheirStoredBuilding) {
    for (const char* slot : {"Slot 20", "Slot 25"}) {
        SCOPED_TRACE(slot);
        ParkData park;
        // Stored from another slot, so it must stay in storage when the special slot is looked up.
        park.storedBuildings->insert_or_assign("other", "Slot 3");
        park.storedBuildings->insert_or_assign("stage", slot);
        // The slot has no placed building, so the lookup moves the stored one back and returns it.
        EXPECT_EQ(park.GetBuildingForSlot(slot), "stage");
        EXPECT_EQ(park.placedBuildings->at("stage"), slot);
        EXPECT_FALSE(park.IsAttractionStored("stage"));
        EXPECT_TRUE(park.IsAttractionStored("other"));
    }
    // The contrast: for an ordinary slot the same lookup returns nothing and leaves the building
    // in storage.
    ParkData park;
    park.storedBuildings->insert_or_assign("other", "Slot 3");
    EXPECT_EQ(park.GetBuildingForSlot("Slot 3"), std::nullopt);
    EXPECT_TRUE(park.IsAttractionStored("other"));
}

TEST(ParkDataTest, PlacingAndStoringKeepOneListPerBuildingAndCount) {
    ParkData park;
    park.UpdateBuildingsCount();
    std::vector<std::string> unlocked;
    park.BuildingUnlocked = [&](const std::string& id) { unlocked.push_back(id); };

    park.SetAttractionStored("wheel", "Slot 1");  // count 0 stays 0
    EXPECT_EQ(park.GetBuildingsCount("wheel"), 0);
    // Placing does several things at once: the entry leaves storage, the count goes from 0 to 1
    // and the BuildingUnlocked callback hears the id.
    park.SetAttractionPlaced("wheel", true, "Slot 2");
    EXPECT_TRUE(park.IsAttractionPlaced("wheel"));
    EXPECT_FALSE(park.IsAttractionStored("wheel"));
    EXPECT_EQ(park.GetBuildingsCount("wheel"), 1);
    EXPECT_EQ(unlocked, std::vector<std::string>{"wheel"});
    EXPECT_TRUE(park.IsBuildingBought("wheel"));

    park.SetAttractionStored("wheel", "Slot 2");
    EXPECT_FALSE(park.IsAttractionPlaced("wheel"));
    EXPECT_EQ(park.GetBuildingsCount("wheel"), 0);
    // A building counts as bought while it is either placed or stored, so putting it away does not
    // lose it.
    EXPECT_TRUE(park.IsBuildingBought("wheel"));

    park.SetAttractionPlaced("wheel", true, "Slot 2");
    // Placing with false takes the building out of the placed list without storing it. It is then
    // in neither list and no longer counts as bought.
    park.SetAttractionPlaced("wheel", false, "Slot 2");
    EXPECT_FALSE(park.IsBuildingBought("wheel"));
    EXPECT_EQ(park.GetBuildingsCount("wheel"), 1);  // taking down without storing keeps the count
}

TEST(ParkDataTest, BuildingLevelSumsModuleLevelsPlusOne) {
    ParkData park;
    auto record = std::make_shared<BuildingsData>();
    record->modules.emplace();
    int i = 0;
    // Levels are stored from 0 and each module counts as its level plus one, so the building's
    // level is 1 + 3 + 5 = 9.
    for (int level : {0, 2, 4}) {
        auto m = std::make_shared<ModulesData>();
        m->level = level;
        m->maxLevelByStats = 10 + level;
        record->modules->insert_or_assign("m" + std::to_string(i++), m);
    }
    // A module entry without a record must add nothing and must not be dereferenced.
    record->modules->insert_or_assign("empty", nullptr);
    park.buildingsData->insert_or_assign("ride", record);

    EXPECT_EQ(park.GetBuildingLevel("ride"), 9);
    // A single module's level is returned as stored, without the added one.
    EXPECT_EQ(park.GetModuleLevel("ride", "m2"), 4);
    EXPECT_EQ(park.GetModuleMaxLevelByStats("ride", "m1"), 12);
    EXPECT_EQ(park.GetModuleLevel("ride", "nope"), 0);
    EXPECT_EQ(park.GetBuildingLevel("nope"), 0);
    // The park holds the same shared record, so clearing it here is seen through the park at once.
    record->Clear();
    EXPECT_EQ(park.GetBuildingLevel("ride"), 0);
}

TEST(ParkDataTest, CinemaRewardsFillGapsWithEmptyTexts) {
    ParkData park;
    // The second argument is the position in the list. Claiming position 3 in an empty list first
    // fills 0 to 2 with empty texts, which keeps each reward at its own index.
    park.ClaimCinemaReward("film", 3);
    EXPECT_EQ(*park.gainedCinemaRewards, (std::vector<std::string>{"", "", "", "film"}));
    EXPECT_TRUE(park.IsCinemaRewardClaimed("film", 3));
    // A position past the end reads as not claimed.
    EXPECT_FALSE(park.IsCinemaRewardClaimed("film", 5));
    // Fills the gap at 1 in place; the list neither grows nor shifts.
    park.ClaimCinemaReward("other", 1);
    EXPECT_EQ(*park.gainedCinemaRewards, (std::vector<std::string>{"", "other", "", "film"}));

    Engine::Log::Capture log;
    // A negative position is refused with an error and the list keeps its four entries.
    park.ClaimCinemaReward("bad", -1);
    EXPECT_EQ(park.gainedCinemaRewards->size(), 4u);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "invalid index -1"));
}

TEST(ParkDataTest, AreasAreUnlockedOnce) {
    ParkData park;
    park.UnlockArea("beach");
    // The repeat must not add a second entry, since the area list is a plain vector that would
    // hold duplicates.
    park.UnlockArea("beach");
    EXPECT_EQ(*park.unlockedAreas, std::vector<std::string>{"beach"});
    EXPECT_TRUE(park.IsAreaUnlocked("beach"));
    EXPECT_FALSE(park.IsAreaUnlocked("hill"));
}

TEST(ParkDataTest, StashingDecorations) {
    ParkData park;
    auto bench = std::make_shared<BuildingsData>();
    bench->storedAmount = 1;
    park.buildingsData->insert_or_assign("bench", bench);
    park.decorations->insert_or_assign("bench 3", "BenchTemplate");
    park.objectPositions->insert_or_assign("bench 3", std::make_shared<ObjectPosition>(1, 2, 0));

    // The first id names the kind, under which the amount is kept; the second names the one object
    // standing in the park, which loses both its decoration entry and its position.
    park.SetDecorationStored("bench", "bench 3", true);
    // The record already had 1 stored, and the amount after stashing is 1, not 2.
    EXPECT_EQ(park.GetDecorationStoredAmount("bench"), 1);
    EXPECT_TRUE(park.IsDecorationStored("bench"));
    EXPECT_FALSE(park.decorations->contains("bench 3"));
    EXPECT_FALSE(park.objectPositions->contains("bench 3"));
    EXPECT_EQ(*park.predefinedStashedBuildings, std::vector<std::string>{"bench 3"});

    park.DecreaseDecorationStored("bench");
    EXPECT_EQ(park.GetDecorationStoredAmount("bench"), 0);
    EXPECT_EQ(bench->storedAmount, 0);

    Engine::Log::Capture log;
    // Neither a kind whose amount is already 0 nor an unknown one may go below zero; each attempt
    // logs a message instead.
    park.DecreaseDecorationStored("bench");
    park.DecreaseDecorationStored("never");
    EXPECT_EQ(log.Count("Trying to unstash a decoration that is not stashed"), 2u);
    EXPECT_EQ(park.GetDecorationStoredAmount("bench"), 0);
}


TEST(ParkDataTest, DecorationStarsAndPlacedCounts) {
    FakeCatalogue catalogue;
    catalogue.parks["main"] = {};
    catalogue.decorationTemplates = {{"BushTemplate", "bush"}, {"PizzaTemplate", "pizza"}, {"MascotTemplate", "mascot_x"}};
    FakeConfig config;

    ParkData park;
    park.decorations->insert_or_assign("bush 1", "BushTemplate");
    park.decorations->insert_or_assign("bush 2", "BushTemplate");
    park.decorations->insert_or_assign("Mascot", "MascotTemplate");   // not in the star table
    park.decorations->insert_or_assign("ghost", "UnknownTemplate");   // no such template
    // A stashed bush is not a standing one: the count checked below stays at 2.
    park.stashedDecorations->insert_or_assign("bush", 1);
    park.placedBuildings->insert_or_assign("wheel", "Slot 1");
    // Runs after the maps are filled, because it takes the counts from what they hold.
    park.Setup(&config, &catalogue, "main");

    EXPECT_EQ(park.GetAllDecorationStar(), 6);
    EXPECT_EQ(park.GetBuildingsCount("bush"), 2);
    EXPECT_EQ(park.GetBuildingsCount("wheel"), 1);
    ASSERT_NE(park.GetPlacedDecorationIDs(), nullptr);
    // Names are resolved through their templates to building ids. Both bushes become one entry,
    // the unknown template gives none, and the wheel is an attraction, so it is absent.
    EXPECT_EQ(*park.GetPlacedDecorationIDs(), (std::set<std::string>{"bush", "mascot_x"}));
    VModules::GameConfiguration::ConfigLoader::Mascots mascot;
    // Matched against the name of the placed object, the key in decorations, not against its
    // template or building id.
    mascot.decoration = "Mascot";
    EXPECT_TRUE(park.IsMascotPlaced(mascot));
    mascot.decoration = "Other";
    EXPECT_FALSE(park.IsMascotPlaced(mascot));
    VModules::GameConfiguration::ConfigLoader::Trophies trophy;
    // The field speaks of a template, but the match is again on the placed name "bush 2".
    trophy.decorationTemplate = "bush 2";
    EXPECT_TRUE(park.IsTrophyPlaced(trophy));

    Engine::Log::Capture log;
    // No pizza stands in this park: the value belongs to the kind, not to a placed object.
    EXPECT_EQ(park.GetDecorationStar("pizza"), 1000);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "pizza star :1000"));
    EXPECT_EQ(park.GetDecorationStar("statue"), 0);
}

TEST(ParkDataTest, SetupMakesRecordsForTheParkAndDropsThoseThatMovedAway) {
    FakeConfig config;
    // The wheel lists a module that the catalogue below does not have, to show that Setup passes
    // over it.
    config.Add("wheel", BuildingCategory::Attraction, 500, {"speed", "seats", "missing"});
    config.Add("free_ride", BuildingCategory::Attraction, 0);
    config.Add("bush", BuildingCategory::Decoration);
    config.Add("moved", BuildingCategory::Decoration);
    config.Add("kiosk", BuildingCategory::Services);
    FakeCatalogue catalogue;
    // "moved" is known to the config but not listed for this park, which is what makes Setup drop
    // its saved row and record.
    catalogue.parks["main"] = {"wheel", "free_ride", "bush", "kiosk"};
    // Catalogue limits count from 1 and module levels from 0, so 3 and 6 become 2 and 5 in a new
    // record. The zeros of the seats module stay 0 and do not turn into -1.
    catalogue.modules["speed"] = CatalogueModule{"speed", 3, 6, ModuleStat::ServiceTime};
    catalogue.modules["seats"] = CatalogueModule{"seats", 0, 0, ModuleStat::SeatsAmount};

    ParkData park;
    // An earlier save: the "moved" decoration belonged here, and the wheel's
    // speed module has progress.
    auto moved = std::make_shared<BuildingsRow>();
    moved->id = "moved";
    park.decorationBuildings->push_back(moved);
    park.buildingsData->insert_or_assign("moved", std::make_shared<BuildingsData>());
    auto wheel = std::make_shared<BuildingsData>();
    // The saved wheel differs from a new one in being unlocked and having speed at level 5, so
    // overwriting it would show.
    wheel->locked = false;
    wheel->modules.emplace();
    auto speed = std::make_shared<ModulesData>();
    speed->id = "speed";
    speed->level = 5;
    wheel->modules->insert_or_assign("speed", speed);
    park.buildingsData->insert_or_assign("wheel", wheel);

    park.Setup(&config, &catalogue, "main");

    EXPECT_EQ(park.GetBuildingData("moved"), nullptr);
    ASSERT_EQ(park.decorationBuildings->size(), 1u);
    EXPECT_EQ((*park.decorationBuildings)[0]->id, "bush");
    ASSERT_EQ(park.attractionBuildings->size(), 2u);
    // Row copies follow the order of the catalogue's park list, where the wheel comes before
    // free_ride.
    EXPECT_EQ((*park.attractionBuildings)[1]->id, "free_ride");
    EXPECT_NE(park.GetBuildingData("kiosk"), nullptr);  // services get a record but no row copy

    EXPECT_FALSE(park.GetBuildingData("wheel")->locked);  // existing record kept
    EXPECT_EQ(park.GetModuleLevel("wheel", "speed"), 5);
    // The save had no seats module, so Setup added it to the existing record without touching the
    // speed progress.
    auto seats = park.GetBuildingData("wheel")->GetModuleById("seats");
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(seats->levelLimit, 0);
    EXPECT_EQ(seats->maxLevelByStats, 0);
    EXPECT_EQ(park.GetBuildingData("wheel")->GetModuleById("missing"), nullptr);
    EXPECT_FALSE(park.GetBuildingData("free_ride")->locked);  // unlock cost 0
    EXPECT_EQ(park.GetModuleByStat("wheel", ModuleStat::SeatsAmount)->id, "seats");
    // No module of the wheel has this stat, so the answer is null.
    EXPECT_EQ(park.GetModuleByStat("wheel", ModuleStat::GateSize), nullptr);

    // A fresh record: locked by its price, module limits from the catalogue.
    ParkData fresh;
    fresh.Setup(&config, &catalogue, "main");
    auto freshWheel = fresh.GetBuildingData("wheel");
    // The price of 500 locks it, while free_ride with price 0 began unlocked.
    EXPECT_TRUE(freshWheel->locked);
    EXPECT_EQ(freshWheel->category, BuildingCategory::Attraction);
    EXPECT_EQ(freshWheel->GetModuleById("speed")->levelLimit, 2);
    EXPECT_EQ(freshWheel->GetModuleById("speed")->maxLevelByStats, 5);

    // A park the catalogue does not know is the caller's mistake.
    EXPECT_THROW(fresh.Setup(&config, &catalogue, "nowhere"), std::out_of_range);
}

TEST(SmallRecordsTest, BuildingBoughtQueries) {
    BuildingsData b;
    // A new record is locked, so opened alone does not make it bought.
    b.opened = true;
    EXPECT_FALSE(b.IsBought());  // locked wins
    EXPECT_FALSE(b.IsBoughtOrBuilding());
    b.locked = false;
    EXPECT_TRUE(b.IsBought());
    BuildingsData building;
    building.locked = false;
    // Unlocked, but neither opened nor given a build date: nothing has been started yet.
    EXPECT_FALSE(building.IsBoughtOrBuilding());
    // A build date means construction has begun, which satisfies the wider query but not IsBought.
    building.buildDate = At(2026, 1, 1);
    EXPECT_TRUE(building.IsBoughtOrBuilding());
    EXPECT_FALSE(building.IsBought());
}

TEST(SmallRecordsTest, AdsPurchasesAndCompetitors) {
    AdsData ads;
    ads.AddAdsSeenToShowPopup();
    ads.AddAdsSeenToShowPopup();
    ads.RestartAdsSeenToShowPopup();
    // The restart clears the running count only; the total keeps both ads.
    EXPECT_EQ(ads.GetAdsSeenToShowPopup(), 0);
    EXPECT_EQ(ads.GetTotalAdsSeenToShowPopup(), 2);

    using Bustlefield::Shops::Purchase;
    PurchaseData purchases;
    purchases.OnInit(FixedServerClock());
    // OnInit gives the lookup table one entry for each known purchase.
    EXPECT_EQ(purchases.lookupTable.size(), AllPurchases().size());
    Engine::Log::Capture log;
    purchases.AddNonConsumablePurchase(Purchase::OfferNoAds);
    // A lasting purchase is listed once however often it is added, while the repeated consumable
    // below is listed twice.
    purchases.AddNonConsumablePurchase(Purchase::OfferNoAds);
    purchases.AddConsumablePurchase(Purchase::Gems1);
    purchases.AddConsumablePurchase(Purchase::Gems1);
    EXPECT_EQ(*purchases.purchases, std::vector<std::string>{"OfferNoAds"});
    EXPECT_EQ(log.Count("放入已购买列表中"), 1u);
    EXPECT_EQ(*purchases.consumablePurchases, (std::vector<std::string>{"Gems1", "Gems1"}));
    EXPECT_TRUE(purchases.IsPurchased(Purchase::OfferNoAds));
    // IsPurchased looks at the lasting purchases, so gems bought twice still answer false.
    EXPECT_FALSE(purchases.IsPurchased(Purchase::Gems1));
    EXPECT_EQ(PurchaseName(Purchase::DogOffer), "DogOffer");

    TournamentCompetitor third("c", false, "Cat");
    third.competitorRank = 3;
    TournamentCompetitor fourth;
    // Ranks count from 1, and 3 is the last one inside, so 3 and 4 sit on either side of the
    // limit.
    fourth.competitorRank = 4;
    EXPECT_TRUE(third.IsInsideThreeFirstPositions());
    EXPECT_FALSE(fourth.IsInsideThreeFirstPositions());

    OffersData offers;
    offers.OnInit(FixedServerClock());
    EXPECT_TRUE(offers.offersParkActionUnlocked && offers.offerActivationOrder && offers.liveOffersExpired);
}

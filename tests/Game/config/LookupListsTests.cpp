/*
 * Pins the lookup lists from two sides. Lists built by hand show what each search answers on a
 * hit, a miss or a duplicate, and the shipped lists, read through LoadLookupList, are held to the
 * sizes, keys and texts given here. A log capture must be opened before the calls it watches,
 * since the tests judge both the answer and what was logged. The sizes are exact, so adding or
 * removing a shipped element means changing its number here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "Engine/Core/Paths.h"

#include "Engine/Core/Log.h"
#include "Game/config/lookups/ApplicationSettings.h"
#include "Game/config/lookups/LookupLists.h"

using Engine::Log::Level;
using Bustlefield::Progression::ReportColorVariant;
using Bustlefield::Progression::TrophyTier;

// A miss is White, Unknown, 0 or nullptr depending on the lookup, so callers can't test for it in
// one way. White and 0 are also ordinary values: the shipped Bronze tier has order 0, so a 0 from
// GetOrderWithTier does not prove that the tier is absent.
TEST(LookupLists, MissesAnswerTheirOwnDefaults) {
    ReportTabsColorSettings report;
    // Tab and variant form the key together. The two misses below each share one half with this
    // element: (7, Dark) has its variant and (1, Light) has its tab, and neither may find it.
    report.elements.push_back({ReportColorVariant::Dark, Engine::Color(0, 0, 0, 1), 1});
    EXPECT_EQ(report.GetColor(1, ReportColorVariant::Dark), Engine::Color(0, 0, 0, 1));
    EXPECT_EQ(report.GetColor(7, ReportColorVariant::Dark), Engine::Color::White());
    EXPECT_EQ(report.GetColor(1, ReportColorVariant::Light), Engine::Color::White());

    TrophyTierSettings tiers;
    tiers.m_list.push_back({TrophyTier::Bronze, 1, {}, {}});
    // Silver and Gold share order 2 on purpose. Looking up order 2 stops at Silver, the earlier
    // one, while the reverse lookup of Gold still gives 2, so the two lookups don't undo each
    // other when orders repeat.
    tiers.m_list.push_back({TrophyTier::Silver, 2, {}, {}});
    tiers.m_list.push_back({TrophyTier::Gold, 2, {}, {}});
    EXPECT_EQ(tiers.GetTierWithOrderNumber(2), TrophyTier::Silver) << "the first match wins";
    EXPECT_EQ(tiers.GetTierWithOrderNumber(9), TrophyTier::Unknown);
    EXPECT_EQ(tiers.GetOrderWithTier(TrophyTier::Gold), 2);
    EXPECT_EQ(tiers.GetOrderWithTier(TrophyTier::God), 0);
    EXPECT_EQ(tiers.GetSettings(TrophyTier::God), nullptr);
}

TEST(LookupLists, MissingHatsAreLoggedButMissingStatIconsAreNot) {
    Engine::Log::Capture log;
    HatList hats;
    hats.elements.push_back({Bustlefield::Visitors::HatType::Cowboy, SpriteRef("Sprites/Hats/Cowboy")});
    ASSERT_NE(hats.GetElement(Bustlefield::Visitors::HatType::Cowboy), nullptr);
    EXPECT_EQ(hats.GetElement(Bustlefield::Visitors::HatType::Crown), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "can't find hat Crown"));
    HandObjectList hands;
    EXPECT_EQ(hands.GetElement(Bustlefield::Visitors::HandObjectType::Lantern), nullptr);
    EXPECT_TRUE(log.Contains(Level::Error, "can't find hand object Lantern"));
    // The capture still holds the two errors checked above; without this the final check for an
    // empty log would fail whatever the icon lookup did.
    log.Clear();
    ModuleStatIconsList icons;
    EXPECT_EQ(icons.GetElement(Bustlefield::ParkBuildings::ModuleStat::Fear), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LookupLists, KeyedListsLookOnlyWhereTheyAreAsked) {
    MultipleSpriteList sprites;
    sprites.m_spriteListElementList.push_back({"trophy", {SpriteRef("trophy_Silver")}});
    // The id is repeated so that the first element with it lacks the wanted tier. The search must
    // go on past that element instead of giving up at the first matching id.
    sprites.m_spriteListElementList.push_back({"trophy", {SpriteRef("trophy_Silver2"), SpriteRef("trophy_Gold")}});
    auto gold = sprites.GetElement("trophy", "Gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->name(), "trophy_Gold") << "found in the second element with the id";
    EXPECT_EQ(sprites.GetElement("trophy", "gold"), nullptr) << "tier names compare with their case";
    EXPECT_EQ(sprites.GetElement("other", "Gold"), nullptr);

    BuildingsList buildings;
    // Only the right side is filled. The flag picks the side, true for left and false for right,
    // and there is no falling back from one to the other.
    buildings.m_rightSide.push_back({Engine::Assets::AssetReference("right"), "ride", {}});
    EXPECT_EQ(buildings.GetBuildingInfo("ride", true), nullptr) << "the left side never looks right";
    ASSERT_NE(buildings.GetBuildingInfo("ride", false), nullptr);

    using Bustlefield::Shops::Purchase;
    PremiumSlotsSettings premium;
    PremiumSlotInfo slot;
    // The slot carries one plain and one bundle purchase, so the two lookups below differ only in
    // which of the two lists holds the purchase.
    slot.expansionId = "area_3";
    slot.purchases = {Purchase::RollercoasterOffer};
    slot.bundlePurchase = {Purchase::OfferEpicRide2};
    premium.elements.push_back(slot);
    EXPECT_EQ(premium.GetExpansionId(Purchase::RollercoasterOffer), "area_3");
    EXPECT_EQ(premium.GetExpansionId(Purchase::OfferEpicRide2), std::nullopt) << "bundles do not count";
    // The answer points at the list's own element, not at a copy, so it is good only while that
    // element stays where it is.
    EXPECT_EQ(premium.GetPremiumRideInfo("area_3"), &premium.elements[0]);
    EXPECT_EQ(premium.GetPremiumRideInfo("area_4"), nullptr);
}

TEST(LookupLists, ShippedListsLoadAndCoverTheirKeys) {
    // Opened before the first load and read at the very end, so a warning or error from any load
    // in between fails the test.
    Engine::Log::Capture log;
    auto types = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
    EXPECT_EQ(types->m_list.size(), 21u);
    EXPECT_NE(types->GetSettings(Bustlefield::ParkBuildings::BuildingType::BigShow), nullptr);
    auto hats = LoadLookupList<HatList>(HatList::DefaultPath);
    EXPECT_EQ(hats->elements.size(), 8u);
    auto hands = LoadLookupList<HandObjectList>(HandObjectList::DefaultPath);
    EXPECT_EQ(hands->elements.size(), 7u);
    auto stats = LoadLookupList<ModuleStatIconsList>(ModuleStatIconsList::DefaultPath);
    EXPECT_EQ(stats->elements.size(), 25u);
    auto tiers = LoadLookupList<TrophyTierSettings>(TrophyTierSettings::DefaultPath);
    // The tiers climb in consecutive orders from Bronze at 0 (the previous-tier rule counts on it).
    for (int32_t order = 0; order < 8; ++order)
        EXPECT_EQ(tiers->GetTierWithOrderNumber(order), static_cast<TrophyTier>(static_cast<int32_t>(TrophyTier::Bronze) + order));
    // Eight tiers fill orders 0 to 7, which makes 8 the first order without a tier.
    EXPECT_EQ(tiers->GetTierWithOrderNumber(8), TrophyTier::Unknown);
    auto keyArt = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    ASSERT_NE(keyArt->GetElement("rides_built", "Diamond"), nullptr);
    auto buildings = LoadLookupList<BuildingsList>(BuildingsList::DefaultPath);
    ASSERT_NE(buildings->GetBuildingInfo("ride_carousel", true), nullptr);
    // The same id names a different prefab on each side.
    EXPECT_EQ(buildings->GetBuildingInfo("ride_carousel", false)->asset.address(), "Prefabs/Buildings/ride_carousel_right");
    auto premium = LoadLookupList<PremiumSlotsSettings>(PremiumSlotsSettings::DefaultPath);
    EXPECT_EQ(premium->GetExpansionId(Bustlefield::Shops::Purchase::RollercoasterOffer), "main_area_3");
    auto report = LoadLookupList<ReportTabsColorSettings>(ReportTabsColorSettings::DefaultPath);
    // White is the answer for a miss, so any other colour proves that tab 0 has a Dark entry.
    EXPECT_NE(report->GetColor(0, ReportColorVariant::Dark), Engine::Color::White());
    EXPECT_EQ(LoadLookupList<ShardsRaritySettings>(ShardsRaritySettings::DefaultPath)->m_list.size(), 4u);
    EXPECT_EQ(LoadLookupList<ShopHeaderSettings>(ShopHeaderSettings::DefaultPath)->elements.size(), 13u);
    EXPECT_EQ(LoadLookupList<TrophyCollectionHeaderSettings>(TrophyCollectionHeaderSettings::DefaultPath)->elements.size(), 7u);
    EXPECT_EQ(LoadLookupList<CollectionHeaderSettings>(CollectionHeaderSettings::DefaultPath)->elements.size(), 4u);
    EXPECT_FALSE(LoadLookupList<ColorList>(ColorList::DefaultPath)->Colors().empty());
    auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
    EXPECT_TRUE(templates->emotionChangeEffect.RuntimeKeyIsValid());
    // Nothing to complain of (drawing the pictures' glyph pages is only news).
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, Engine::Log::Level::Info) << line.text;
}

// The screens read these lists for every tab and header they draw: each report tab has a
// colour for each variant, and each header names a text the language tables hold.
TEST(LookupLists, ShippedListsCoverEveryReportTabAndNameKnownTexts) {
    auto report = LoadLookupList<ReportTabsColorSettings>(ReportTabsColorSettings::DefaultPath);
    for (int32_t tab = 0; tab < 5; ++tab)
        for (int32_t variant = 1; variant <= 7; ++variant) {
            // The elements are searched directly because GetColor answers White for a missing
            // pair, which would look the same as an entry whose colour is White. Five tabs with
            // variants 1 to 7 make 35 pairs to find.
            const bool listed = std::any_of(report->elements.begin(), report->elements.end(), [&](const ReportColorElement& e) {
                return e.tabIndex == tab && e.variant == static_cast<ReportColorVariant>(variant);
            });
            EXPECT_TRUE(listed) << "tab " << tab << " variant " << variant;
        }
    std::ifstream table(Engine::Paths::Data("Localization/IDENTIFIERS.txt"));
    std::set<std::string> identifiers;
    for (std::string line; std::getline(table, line);) {
        const auto open = line.find('"'), close = line.rfind('"');
        // Keeps what lies between the first and last quote. In a line of two blanks and
        // "menu_title", the quotes are at 2 and 13, so 10 characters are taken from 3. A line with
        // a single quote has open equal to close and is passed over.
        if (open != std::string::npos && close > open) identifiers.insert(line.substr(open + 1, close - open - 1));
    }
    // A table that can't be opened yields no lines, so the test stops here instead of failing once
    // for every header below.
    ASSERT_FALSE(identifiers.empty());
    const auto collection = LoadLookupList<CollectionHeaderSettings>(CollectionHeaderSettings::DefaultPath);
    const auto trophies = LoadLookupList<TrophyCollectionHeaderSettings>(TrophyCollectionHeaderSettings::DefaultPath);
    const auto shop = LoadLookupList<ShopHeaderSettings>(ShopHeaderSettings::DefaultPath);
    for (const auto& e : collection->elements) EXPECT_TRUE(identifiers.count(e.localization)) << e.localization;
    for (const auto& e : trophies->elements) EXPECT_TRUE(identifiers.count(e.localization)) << e.localization;
    for (const auto& e : shop->elements) EXPECT_TRUE(identifiers.count(e.localization)) << e.localization;
}

// A failed load still returns a list: the result is used at once without a null check, and only
// the log tells a missing file from a list that is really empty.
TEST(LookupLists, BrokenFilesGiveEmptyListsWithAnError) {
    Engine::Log::Capture log;
    auto missing = LoadLookupList<HatList>("Configs/Lists/NoSuchList");
    EXPECT_TRUE(missing->elements.empty());
    EXPECT_TRUE(log.Contains(Level::Error, "NoSuchList"));
}

TEST(ApplicationSettings, IsADevelopmentBuild) {
    EXPECT_EQ(ApplicationSettings::configuration, Configuration::Development);
    EXPECT_EQ(ApplicationSettings::buildNumber, "local");
    // The first argument is the set of accepted configurations and the second the one to look for
    // in it.
    EXPECT_TRUE(HasConfiguration(Configuration::Development | Configuration::QA, ApplicationSettings::configuration));
    EXPECT_FALSE(HasConfiguration(Configuration::Production, ApplicationSettings::configuration));
    // Only the path is pinned, so the host can change without touching this test.
    EXPECT_NE(ApplicationSettings::privacyPolicyURL.find("/privacy"), std::string::npos);
    EXPECT_NE(ApplicationSettings::termsOfServiceURL.find("/terms"), std::string::npos);
}

#include "Game/config/lookups/AssetLists.h"

TEST(TemplateList, TheDecorationsListFindsATemplateByExactNameAndReportsAnEmptyElement) {
    auto list = LoadLookupList<TemplateList>("Configs/Lists/DecorationsList");
    ASSERT_NE(list, nullptr);
    // The list's name equals the last part of its path. Check puts that name in brackets before
    // its message, as the last lines of this test show with "Templates".
    EXPECT_EQ(list->name, "DecorationsList");
    auto popcorn = list->GetElement("prefab_food_popcorn");
    ASSERT_NE(popcorn, nullptr);
    EXPECT_EQ(popcorn->asset.address(), "Prefabs/Decorations/prefab_food_popcorn");
    EXPECT_EQ(list->GetElement("PREFAB_FOOD_POPCORN"), nullptr) << "names compare exactly";
    EXPECT_EQ(list->GetElement("no_such_template"), nullptr);

    TemplateList edited;
    edited.name = "Templates";
    edited.elements.push_back(std::make_shared<ObjectTemplate>(ObjectTemplate{"a", Engine::Assets::AssetReference("Prefabs/A")}));
    edited.elements.push_back(std::make_shared<ObjectTemplate>(ObjectTemplate{"a", Engine::Assets::AssetReference("Prefabs/A2")}));
    ASSERT_NE(edited.GetElement("a"), nullptr);
    EXPECT_EQ(edited.GetElement("a")->asset.address(), "Prefabs/A") << "the first of two with one name";
    Engine::Log::Capture log;
    // Check answers true when it has something to report. Two templates with one name are
    // accepted; the null element added next is not.
    EXPECT_FALSE(edited.Check());
    edited.elements.push_back(nullptr);
    EXPECT_TRUE(edited.Check());
    EXPECT_TRUE(log.Contains(Level::Error, "[Templates]"));
}

#include "Engine/Render/GlyphSprites.h"

TEST(SpriteList, EveryShippedBuildingIconHasItsGlyphNotAPlaceholder) {
    auto list = LoadLookupList<SpriteList>(BuildingIconsFactory::DefaultPath);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->elements.empty());
    for (const auto& icon : list->elements) {
        // The name is read through the pointer below, so a null element has to stop the test. A
        // missing glyph does not, and one run therefore lists every icon that lacks one.
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(Engine::GlyphSprites::Resolve(icon->name()).has_value()) << icon->name() << " has no glyph";
    }
    // The fan, once drawn as a placeholder, is the folding fan.
    auto fan = Engine::GlyphSprites::Resolve("icon_service_fan");
    ASSERT_TRUE(fan.has_value());
    EXPECT_EQ(fan->text, "\U0001FAAD");
}

// The park's chests and the free-box updater: what a tap hands out, what is
// recorded before the box opens, and the shop flags the chests hear.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardOpenSequenceController.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"
#include "tests/support/EventRecorder.h"

namespace Bustlefield::ParkChestTests {

using namespace EconomyTests;
using Gacha::BoxStates;
using Shops::ShopCategory;
using TestSupport::EventRecorder;
using Tutorial::TutorialStep;
using VEventManager::EventManager;

// Boxes by id with the states the test gives them; the current park shows `parkBoxes`.
struct FakeBoxes : Gacha::IGachaManager {
    const ById<const Gacha::GachaBoxesRow*>* GachaBoxesConfig() const override { return &rows; }
    ById<std::shared_ptr<Gacha::GachaBoxState>>* GachaBoxesState() override { return &states; }
    // No boxes are listed by park here; the list for the current park comes from
    // GetGachaBoxesCurrentPark instead.
    const ById<std::vector<const Gacha::GachaBoxesRow*>>* GachaBoxesByPark() const override { return nullptr; }
    // Opening does nothing, because these tests watch the boxes handed out through the rewards
    // manager.
    void OpenGacha(const std::string&, Gacha::GachaOpenReason) override {}
    void GetGachaContentInfo(const std::string&) override {}
    std::vector<const Gacha::GachaBoxesRow*> GetGachaBoxesCurrentPark() const override { return parkBoxes; }
    // Adds one box that is unlocked from the start. inShop goes into the state, while inPark
    // decides whether the current park lists the row. Adding an id twice replaces its map entries
    // but leaves both rows in the park's list.
    void Add(const std::string& id, ShopCategory tab, BoxStates state, bool inShop = true, bool inPark = true) {
        auto row = std::make_unique<Gacha::GachaBoxesRow>();
        row->id = id;
        row->shopCategory = tab;
        auto s = std::make_shared<Gacha::GachaBoxState>();
        s->availableInShop = inShop;
        s->unlocked = true;
        s->currentBoxState = state;
        // The tab is written to the row and to the state alike, so code that reads either one gets
        // the same answer.
        s->shopCategory = tab;
        states.insert_or_assign(id, s);
        rows.insert_or_assign(id, row.get());
        if (inPark) parkBoxes.push_back(row.get());
        // The row is moved last, since the map and the park list take its bare address from the
        // local pointer first. The row itself stays where it is, so those addresses remain good.
        owned.push_back(std::move(row));
    }
    ById<const Gacha::GachaBoxesRow*> rows;
    ById<std::shared_ptr<Gacha::GachaBoxState>> states;
    std::vector<const Gacha::GachaBoxesRow*> parkBoxes;
    // Owns the rows that the other containers only point to. Each row has its own allocation, so
    // growth of this vector does not move it.
    std::vector<std::unique_ptr<Gacha::GachaBoxesRow>> owned;
};

// A player whose every save keeps what the collected chests were at that moment.
struct SnapshotPlayer : FakePlayer {
    // The base class saves first, then the collected ids are copied, one entry for each save. A
    // player with no list yet adds an empty entry.
    void Save(const std::string& reason, bool remote) override {
        FakePlayer::Save(reason, remote);
        const auto& collected = progress.collectedBuildingBoxes;
        collectedAtSave.push_back(collected ? *collected : std::vector<std::string>{});
    }
    std::vector<std::vector<std::string>> collectedAtSave;
};

// Every box handed out, with what the save held as collected when it was asked for.
struct HandOuts : Rewards::IRewardsManager {
    // Keeps a bare pointer, so the player has to outlive this object.
    explicit HandOuts(SnapshotPlayer* p) : player(p) {}
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    // Notes the request and a copy of the collected list before it announces anything. That copy
    // shows whether the chest was recorded before or after it asked for the box.
    void ApplyReward(const std::string& id, Currencies::CurrencyReason, Popups::PopupReason, const std::string&, const std::string&,
                     const Rewards::RewardConversionRate*, Gacha::GachaOpenReason reason, Currencies::CurrencyMetadata) override {
        opened.push_back({id, reason});
        const auto& collected = player->progress.collectedBuildingBoxes;
        collectedWhenOpened.push_back(collected ? *collected : std::vector<std::string>{});
        // Raised after both records are made, so a listener that reacts at once cannot change what
        // was seen. The currency reason is fixed and does not repeat the one passed in.
        EventManager::Instance().Raise(
            Rewards::RewardAppliedEvent{.rewardId = id, .currencyReason = Currencies::CurrencyReason::RoadGachaBox});
    }
    bool RewardExists(const std::string&) const override { return false; }
    SnapshotPlayer* player;
    std::vector<std::pair<std::string, Gacha::GachaOpenReason>> opened;
    // Runs parallel to opened: the entry at an index shows the list as it stood when the box at
    // that index was asked for.
    std::vector<std::vector<std::string>> collectedWhenOpened;
};

// Wires the chests to fakes and to a real reward-open sequence. The tutorial's progress comes from
// two sets that the tests fill.
class Chests : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The sets are static and outlive each fixture, so a step left by one test would count in
        // the next if they were not emptied.
        s_completed.clear();
        s_active.clear();
        // The queries are installed for the whole program. They capture nothing and read the
        // static sets, so a step inserted in the middle of a test counts from the next question
        // on.
        Tutorial::TutorialStepState::SetCompletedQuery([](TutorialStep s) { return s_completed.count(s) > 0; });
        Tutorial::TutorialStepState::SetActiveQuery([](TutorialStep s) { return s_active.count(s) > 0; });
        // Gives the progress an empty park, so the pointer to the current park's data is not null
        // when a chest is tapped.
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
        // The tutorial box is free but not offered in the shop; the park box is both.
        boxes.Add("tutorial_box", ShopCategory::BuildingGacha, BoxStates::Free, false);
        boxes.Add("park_box", ShopCategory::BuildingGacha, BoxStates::Free);
        sequence.Initialize();
    }
    void TearDown() override {
        // The sequence is disposed before the world is reset, and the queries are cleared so that
        // they do not stay behind for other tests.
        sequence.Dispose();
        Tutorial::TutorialStepState::SetCompletedQuery(nullptr);
        Tutorial::TutorialStepState::SetActiveQuery(nullptr);
        Engine::World::Instance().Reset();
    }
    // Builds any chest whose Construct takes boxes, player, rewards and config in this order. The
    // mascot chest takes them in another order, so its test builds it by hand.
    template <class T>
    T* Chest(const std::string& box) {
        auto* go = Engine::GameObject::Create("Chest");
        auto* chest = go->AddComponent<T>();
        chest->Construct(&boxes, &player, &rewards, config.get(), nullptr);
        chest->m_gachaBoxId = box;
        return chest;
    }
    // An absent list and an empty one look the same to the tests.
    std::vector<std::string> Collected() const {
        const auto& c = player.progress.collectedBuildingBoxes;
        return c ? *c : std::vector<std::string>{};
    }

    static inline std::set<TutorialStep> s_completed, s_active;
    SnapshotPlayer player;
    // The text continues the parks sheet, hence its leading comma. It names the boxes the tutorial
    // uses: "tutorial_box" is the one the pedestal hands out.
    std::shared_ptr<Config> config = ConfigOf(std::string(kParksSheet) +
                                              R"(, "settings": [{"id": "s", "gachaAttractionTutorialBox": "tutorial_box",
                                                  "gachaMascotTutorialBox": "mascot_box", "gachaMascotBoxParkAfterTutorial": "park_box"}])");
    FakeBoxes boxes;
    HandOuts rewards{&player};
    // Declared last because it takes the addresses of the player and the rewards. Members are
    // built in order of declaration and destroyed in reverse, so both outlive it.
    Rewards::RewardOpenSequenceController sequence{&rewards, &player};
};

// Follows one tap through the whole chain: the chest records itself, asks for the box, and the
// sequence then saves. Two copies of the collected list, one from the request and one from the
// save, prove the order.
TEST_F(Chests, AChestIsCollectedBeforeItsBoxOpensAndTheSequenceSaveHoldsBoth) {
    auto* chest = Chest<Gacha::BuildingGachaBox>("park_box");
    chest->OnTap();
    ASSERT_EQ(rewards.opened.size(), 1u);
    EXPECT_EQ(rewards.opened[0], (std::pair<std::string, Gacha::GachaOpenReason>{"park_box", Gacha::GachaOpenReason::Free}));
    // Killed at any moment after the box opened, the game finds the chest used: it never hands the box out twice.
    EXPECT_EQ(rewards.collectedWhenOpened[0], std::vector<std::string>{"park_box"});
    ASSERT_FALSE(player.collectedAtSave.empty()) << "the reward-open sequence saves once it is done";
    EXPECT_EQ(player.collectedAtSave.back(), std::vector<std::string>{"park_box"});
    // The completed set is empty here, so the second tap neither hands out a box nor has the shop
    // to turn to.
    chest->OnTap();
    EXPECT_EQ(rewards.opened.size(), 1u) << "a collected chest before the chest tutorial does nothing";
}

TEST_F(Chests, ACollectedChestOpensTheShopOnceTheChestTutorialIsDone) {
    player.progress.collectedBuildingBoxes.emplace(std::vector<std::string>{"park_box"});
    s_completed.insert(TutorialStep::AttractionChest);
    // The recorder exists before the tap, since it can only catch requests raised while it
    // listens.
    EventRecorder<Popups::OpenPopupRequest> shop;
    Chest<Gacha::BuildingGachaBox>("park_box")->OnTap();
    EXPECT_TRUE(rewards.opened.empty());
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop.events[0].popup, Popups::Popup::Shop);
    // The shop reads its tab as the category itself, as every other opener sends it.
    EXPECT_EQ(std::any_cast<ShopCategory>(shop.events[0].metadata->at("shopCategory")), ShopCategory::BuildingGacha);
}

TEST_F(Chests, AChestWhoseBoxCannotOpenKeepsIt) {
    (*boxes.states.TryGet("park_box"))->unlocked = false;
    // The state is still Free, but the box is locked, and that alone stops the tap. Nothing is
    // recorded either, so the chest can be used later.
    Chest<Gacha::BuildingGachaBox>("park_box")->OnTap();
    EXPECT_TRUE(rewards.opened.empty());
    EXPECT_TRUE(Collected().empty());
}

TEST_F(Chests, ThePedestalHandsOutTheTutorialBoxOnlyWhileItsStepRuns) {
    // No box called "pedestal" was added, so this chest's own id has no state and no row. The box
    // it hands out comes from the settings.
    auto* pedestal = Chest<Gacha::PedestalBuildingGachaBox>("pedestal");
    pedestal->TapPedestalBuildingBox();
    EXPECT_TRUE(rewards.opened.empty()) << "not before the step";
    // Only the active set changes between the two taps, so the running step is what makes the
    // second one work.
    s_active.insert(TutorialStep::AttractionChest);
    pedestal->TapPedestalBuildingBox();
    ASSERT_EQ(rewards.opened.size(), 1u);
    EXPECT_EQ(rewards.opened[0].first, "tutorial_box");
    EXPECT_EQ(rewards.opened[0].second, Gacha::GachaOpenReason::Tutorial);
    // It checks its own box but records the tutorial box.
    EXPECT_EQ(Collected(), std::vector<std::string>{"tutorial_box"});
}

// Each case differs in tab, state, shop, park or tutorial, and one row decides both flags. A free
// attraction box raises the mascot flag too, while a free mascot box leaves the attraction flag
// off.
TEST_F(Chests, TheShopFlagsFollowTheFreeBoxesOfTheParksShop) {
    struct Case {
        const char* name;
        ShopCategory tab;
        BoxStates state;
        bool inShop, inPark, tutorialDone;
        bool mascotFlag, attractionFlag;
    };
    const std::vector<Case> cases{
        {"a free mascot box sets the mascot flag alone", ShopCategory::MascotGacha, BoxStates::Free, true, true, true, true, false},
        {"a free attraction box sets both", ShopCategory::BuildingGacha, BoxStates::FreeThroughAds, true, true, true, true, true},
        {"before the chest tutorial both stay off", ShopCategory::BuildingGacha, BoxStates::Free, true, true, false, false, false},
        {"a free box not offered in the shop sets none", ShopCategory::BuildingGacha, BoxStates::Free, false, true, true, false, false},
        {"a free box of another park sets none", ShopCategory::MascotGacha, BoxStates::Free, true, false, true, false, false},
        {"a box paid with gems sets none", ShopCategory::BuildingGacha, BoxStates::Currency, true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own boxes, because the fixture's free park box would otherwise turn
        // the flags on.
        FakeBoxes only;
        only.Add("box", c.tab, c.state, c.inShop, c.inPark);
        // Cleared for every case, so that a finished tutorial from the case before does not carry
        // over.
        s_completed.clear();
        if (c.tutorialDone) s_completed.insert(TutorialStep::AttractionChest);
        EventRecorder<Shops::UpdateFreeMascotGachaBoxInShopEvent> mascot;
        EventRecorder<Shops::UpdateFreeAttractionGachaBoxInShopEvent> attraction;
        Gacha::FreeGachaUpdater updater(&only);
        updater.UpdateHasFreeGachaBoxInShop();
        // Each event is raised once even when its flag is false, so a listener also learns that
        // nothing is free any more.
        ASSERT_EQ(mascot.size(), 1u);
        ASSERT_EQ(attraction.size(), 1u);
        EXPECT_EQ(mascot.events[0].hasFreeGachaBoxInShop, c.mascotFlag);
        EXPECT_EQ(attraction.events[0].hasFreeGachaBoxInShop, c.attractionFlag);
    }
}

TEST_F(Chests, TheUpdaterAnswersAFreeBoxAndTheEndOfAShow) {
    Gacha::FreeGachaUpdater updater(&boxes);
    updater.Initialize();
    // Starts listening after Initialize, so whatever that raises is not counted. The two events
    // below account for one update each.
    EventRecorder<Shops::UpdateFreeAttractionGachaBoxInShopEvent> attraction;
    EventManager::Instance().Raise(GameEvents::FreeGachaBoxAvailableEvent{.gachaBoxId = "park_box"});
    EventManager::Instance().Raise(GameEvents::GachaOpenSequenceFinishedEvent{.gachaBoxId = "park_box"});
    EXPECT_EQ(attraction.size(), 2u);
    // The updater is a local, so it stops listening before it goes out of scope.
    updater.Dispose();
}

TEST_F(Chests, TheMascotChestCountsAsOpenedOnceTheAttractionChestStepIsDone) {
    auto* go = Engine::GameObject::Create("MascotChest");
    auto* chest = go->AddComponent<Gacha::MascotGachaBox>();
    // The player comes after the config here, unlike in the Chest helper.
    chest->Construct(&boxes, &rewards, config.get(), &player, nullptr);
    EXPECT_FALSE(chest->WasOpenedGachaBox());
    // Nothing but the completed step changes between the two answers.
    s_completed.insert(TutorialStep::AttractionChest);
    EXPECT_TRUE(chest->WasOpenedGachaBox()) << "even though the mascot tutorial box was never opened";
}

}  // namespace Bustlefield::ParkChestTests

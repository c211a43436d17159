// The building-card chests in the running game: a card-locked ride's card in
// the build menu, clicked after the chest step, lists the main park's card
// chests; a chest's tile opens its content popup, whose price button opens
// the chest for gems: the ride's cards rise, the price is booked and both
// popups close. Mouse clicks go through SDL's queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include "Engine/Window/Window.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/gacha/GachaContentInfoPopup.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/economy/popups/LackBuildChipPopup.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "VEventManager/EventManager.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/UIGoodies/UIGradient.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

constexpr const char* kRide = "ride_bumpers";
constexpr const char* kChest = "gacha_attraction_medium";

int g_sequencesShown = 0;

// The show's view while its scene is loaded.
Gacha::GachaOpenSequenceView* FindShow() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* view = go->GetComponent<Gacha::GachaOpenSequenceView>()) return view;
    return nullptr;
}
void OnSequenceShown(const Rewards::RewardOpenSequenceShownEvent&) { ++g_sequencesShown; }

class GachaChain : public TestSupport::InProcessGame {
protected:
    GachaChain() : InProcessGame("gacha") {}
    static Menu::Tabs::MenuTabsBuildingController* Controller() {
        Engine::GameObject* go = Engine::GameObject::Find("MenuTabsBuildingController");
        return go ? go->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
    }
};

}  // namespace

TEST_F(GachaChain, ACardLockedRideListsTheCardChestsAndBuyingOneForGemsGrantsItsCards) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* player = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    auto* gacha = Project<Gacha::IGachaManager>();
    ASSERT_TRUE(player && ledger && buildings && gacha);
    ASSERT_NE(gacha->GachaBoxesState()->TryGet(kChest), nullptr);

    // A player past the chest step, with gems, whose bumper cars opened with an
    // expansion and now wait for their cards.
    auto& progress = player->Progress();
    if (!progress.completedTutorials) progress.completedTutorials.emplace();
    progress.completedTutorials->push_back(Tutorial::TutorialStep::AttractionChest);
    if (!progress.unlockedBuildings) progress.unlockedBuildings.emplace();
    progress.unlockedBuildings->push_back(kRide);
    for (const auto& b : *buildings->BuildingsByPark()->TryGet("main"))
        if (b->id() == kRide) b->SetState(ParkBuildings::BuildingState::ShardsLocked);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 1000, Currencies::CurrencyReason::Cheat);
    const int64_t gems = ledger->GetCurrency(Currencies::Currency::Gems);
    const int32_t cards = buildings->GetShards(kRide);
    EventManager::Instance().AddListener(EventDelegate<Rewards::RewardOpenSequenceShownEvent>(&OnSequenceShown));
    g_sequencesShown = 0;

    // The card in the build menu.
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    ParksSystem::SlotsManager::SelectSlot(RunSession(), nullptr);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 400));
    Menu::BuildingButton* card = nullptr;
    size_t index = 0;
    for (auto* b : controller->_buildingButtons) {
        if (!b->gameObject()->activeSelf()) continue;
        if (b->BuildingInfo()->id() == kRide) card = b;
        if (!card) ++index;
    }
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->m_shardsLockedPlate->activeSelf());
    ASSERT_TRUE(RunUntil([&] {
        const auto rect = card->gameObject()->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        if (rect.xMax() <= Engine::UI::ScreenSize().x && rect.xMin() >= 0) return true;
        controller->m_layouter->ScrollToItemIndex(static_cast<int>(index), 0.f, VModules::BetterScrollRect::Animation::Ease::Linear);
        return false;
    }, 400));
    ClickUI(card->gameObject());

    auto* lack = Shown<Currencies::LackBuildChipPopup>();
    ASSERT_NE(lack, nullptr);
    std::vector<std::string> listed;
    Gacha::GachaShopItemElement* tile = nullptr;
    for (auto* t : lack->Tiles()) {
        listed.push_back(t->GachaBoxId());
        if (t->GachaBoxId() == kChest) tile = t;
    }
    // The main park's shop-visible building-card chests, in sheet order; no mascot chest.
    EXPECT_EQ(listed, (std::vector<std::string>{"gacha_attraction_small", kChest}));
    ASSERT_NE(tile, nullptr);
    // The tile and the content popup draw the box's plate as its look's gradient:
    // light purple along the top edge over deep purple along the bottom.
    const Engine::UI::Color32 top{178, 115, 242, 255}, bottom{115, 64, 178, 255};
    auto plateCorners = [](Engine::GameObject* go) {
        auto* graphic = go->GetComponent<Engine::UI::MaskableGraphic>();
        const auto& vertices = graphic->UpdateGeometry().vertices();
        return std::pair{vertices.at(1).color, vertices.at(0).color};  // top-left, bottom-left
    };
    EXPECT_EQ(plateCorners(tile->gameObject()), std::pair(top, bottom));
    ASSERT_TRUE(tile->m_gemsButton->activeInHierarchy());
    ClickUI(tile->m_gemsButton);

    auto* content = Shown<Gacha::GachaContentInfoPopup>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GachaBoxId(), kChest);
    ASSERT_NE(content->m_gachaBackgroundGradient, nullptr);
    EXPECT_EQ(plateCorners(content->m_gachaBackgroundGradient->gameObject()), std::pair(top, bottom));
    ASSERT_EQ(content->MergedRewards().size(), 1u);
    EXPECT_EQ(content->MergedRewards()[0]->Id, "reward_shards_bumpers");
    ASSERT_TRUE(content->m_purchaseButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(content->m_freeButton->gameObject()->activeSelf());
    // Nothing is paid before the player buys.
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems);
    // Popups are destroyed once hidden: watch them through handles.
    Engine::Ref<Gacha::GachaContentInfoPopup> contentRef(content);
    Engine::Ref<Currencies::LackBuildChipPopup> lackRef(lack);
    ClickUI(content->m_purchaseButton->gameObject());

    // The guaranteed pull gives the bumper cars 3 to 5 cards; the other two may add more.
    EXPECT_GE(buildings->GetShards(kRide), cards + 3);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), gems - 300);
    EXPECT_TRUE(RunUntil([&] {
        return (!contentRef || !contentRef->gameObject()->activeSelf()) && (!lackRef || !lackRef->gameObject()->activeSelf());
    }, 400));
    ASSERT_TRUE(progress.openedGachaBoxes.has_value());
    EXPECT_EQ(std::count(progress.openedGachaBoxes->begin(), progress.openedGachaBoxes->end(), kChest), 1);
    // The box's show plays in its own scene; the player taps through it and leaves its summary,
    // and only then does the reward sequence go on.
    Gacha::GachaOpenSequenceView* show = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        show = FindShow();
        return show && show->m_root && show->m_root->activeInHierarchy();
    }, 400));
    EXPECT_EQ(g_sequencesShown, 0);
    // BF_GACHA_SHOW_SHOT=<png> keeps a picture of the show with its recording buttons.
    if (const char* shot = std::getenv("BF_GACHA_SHOW_SHOT")) {
        RunUntil([] { return false; }, 30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    ASSERT_NE(show->m_gachaPlateBackground, nullptr);
    EXPECT_EQ(plateCorners(show->m_gachaPlateBackground->gameObject()), std::pair(top, bottom)) << "the show's plate too";
    bool left = false;
    EXPECT_TRUE(RunUntil([&] {
        show = FindShow();
        if (!show) return g_sequencesShown == 1;
        if (auto* summary = dynamic_cast<Gacha::GachaOpenSequenceSumUpViewState*>(show->CurrentViewState());
            summary && summary->ExitEnabled() && !left) {
            EXPECT_FALSE(summary->Cards().empty());
            left = true;
            show->m_sumUpExitButton->OnTap().Invoke();
        } else {
            show->SkipCurrentState();
        }
        return false;
    }, 2000));
    EXPECT_TRUE(left);
    EXPECT_EQ(g_sequencesShown, 1);
    EventManager::Instance().RemoveListener(EventDelegate<Rewards::RewardOpenSequenceShownEvent>(&OnSequenceShown));
}

namespace Bustlefield {
namespace {
// An attraction chest standing in the park, tapped as the player taps it.
class TappedChest : public Gacha::BuildingGachaBox {};
}  // namespace

TEST_F(GachaChain, AGameKilledDuringAChestsShowFindsItsRewardsOnceAndTheChestUsed) {
    constexpr const char* kBox = "gacha_tutorial_attraction";  // shards of the teacups, free
    constexpr const char* kShardsRide = "ride_teacups";
    auto parkUp = [&] {
        return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
               ParksSystem::SlotsManager::Instance()->IsParkInitialized();
    };
    Launch();
    ASSERT_TRUE(RunUntil(parkUp, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_NE(buildings, nullptr);
    const int32_t shardsBefore = buildings->GetShards(kShardsRide);

    auto* go = Engine::GameObject::Create("Chest");
    auto* chest = go->AddComponent<TappedChest>();
    chest->m_gachaBoxId = kBox;
    Level()->Inject(static_cast<Gacha::BuildingGachaBox*>(chest));
    Engine::World::Instance().RunFrames(2);
    chest->OnTap();
    Gacha::GachaOpenSequenceView* show = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        show = FindShow();
        return show && show->CurrentViewState() != nullptr;
    }, 600));
    const int32_t shardsAfter = buildings->GetShards(kShardsRide);
    EXPECT_GT(shardsAfter, shardsBefore);

    // Killed while the box lands, once the save the game asked for has reached the disk
    // (how fast the writer gets there is the write queue's own concern).
    Engine::Storage::WriteQueue::Flush();
    Kill();
    Launch();
    ASSERT_TRUE(RunUntil(parkUp, 20000));
    Engine::World::Instance().RunFrames(30);
    buildings = Project<ParkBuildings::IBuildingsManager>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(buildings && player);
    EXPECT_EQ(buildings->GetShards(kShardsRide), shardsAfter) << "the box's rewards are there once";
    const auto& progress = player->Progress();
    ASSERT_TRUE(progress.collectedBuildingBoxes.has_value());
    EXPECT_EQ(std::count(progress.collectedBuildingBoxes->begin(), progress.collectedBuildingBoxes->end(), kBox), 1);
    ASSERT_TRUE(progress.openedGachaBoxes.has_value());
    EXPECT_EQ(std::count(progress.openedGachaBoxes->begin(), progress.openedGachaBoxes->end(), kBox), 1);
    EXPECT_EQ(FindShow(), nullptr) << "no show is played again";

    // The chest knows it was used: a tap hands out nothing more.
    auto* again = Engine::GameObject::Create("Chest")->AddComponent<TappedChest>();
    again->m_gachaBoxId = kBox;
    Level()->Inject(static_cast<Gacha::BuildingGachaBox*>(again));
    Engine::World::Instance().RunFrames(2);
    again->OnTap();
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(buildings->GetShards(kShardsRide), shardsAfter);
    EXPECT_EQ(FindShow(), nullptr);
}

}  // namespace Bustlefield

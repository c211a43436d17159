// The build menu in the running game: the start-up chain run in-process with
// a window, mouse clicks pushed through SDL's queue. A click on a free slot
// opens the attractions tab over the park with one card per listed ride; a
// click on a ride the player can buy starts its placement preview in that slot.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/actions/PlaceAttraction.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class BuildMenuChain : public TestSupport::InProcessGame {
protected:
    BuildMenuChain() : InProcessGame("buildmenu") {}

    void ClickWorld(Engine::GameObject* at) {
        Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(at->transform()->position());
        Click(static_cast<int>(screen.x), Engine::Window::Main()->height() - static_cast<int>(screen.y));
    }
    static Menu::Tabs::MenuTabsBuildingController* Controller() {
        Engine::GameObject* go = Engine::GameObject::Find("MenuTabsBuildingController");
        return go ? go->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
    }
    static std::vector<Menu::BuildingButton*> ShownCards(Menu::Tabs::MenuTabsBuildingController* c) {
        std::vector<Menu::BuildingButton*> shown;
        for (auto* b : c->_buildingButtons)
            if (b->gameObject()->activeSelf()) shown.push_back(b);
        return shown;
    }
};

}  // namespace

TEST_F(BuildMenuChain, AFreeSlotOpensTheAttractionsTabAndARideCardStartsItsPreview) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    // The main park's buildings name three of the four tabs: no shops there.
    EXPECT_EQ(controller->Tabs().size(), 3u);
    EXPECT_EQ(controller->Tabs().count(Menu::MenuElement::Shops), 0u);

    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    ASSERT_NE(free, nullptr);
    ClickWorld(free->gameObject());
    ASSERT_EQ(RunSession()->SelectedSlot(), free);
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
    EXPECT_TRUE(controller->m_root->activeSelf());

    // A new player's other rides wait for expansions; one opens as an expansion
    // would open it, and the tab is opened again.
    auto* catalogue = controller->BuildingsManager();
    ASSERT_NE(catalogue, nullptr);
    for (const auto& b : *catalogue->BuildingsByPark()->TryGet("main"))
        if (b->id() == "ride_bumpers") b->SetState(ParkBuildings::BuildingState::Unlocked);
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    ClickWorld(free->gameObject());
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));

    // Rides only: the one to buy first, the locked ones, the placed carousel and teacups after them.
    const auto cards = ShownCards(controller);
    ASSERT_GE(cards.size(), 3u);
    std::vector<std::string> ids;
    for (auto* c : cards) ids.push_back(c->BuildingInfo()->id());
    for (auto* c : cards) EXPECT_EQ(c->BuildingInfo()->category(), ParkBuildings::BuildingCategory::Attraction) << c->BuildingInfo()->id();
    EXPECT_EQ(ids.front(), "ride_bumpers") << ::testing::PrintToString(ids);
    const auto at = [&](const char* id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_LT(at("ride_rollercoaster"), at("ride_carousel")) << ::testing::PrintToString(ids);
    EXPECT_LT(at("ride_rollercoaster"), at("ride_teacups")) << ::testing::PrintToString(ids);
    for (auto* c : cards)
        if (c->BuildingInfo()->id() == "ride_carousel") {
            EXPECT_TRUE(c->Placed());
        }
    // While building for a chosen slot only the attractions tab shows its button.
    for (const auto& [element, page] : controller->Tabs())
        if (element != Menu::MenuElement::Buildings) {
            for (auto* look : page->TabButtons()) EXPECT_FALSE(look->activeSelf()) << Menu::ToString(element);
        }

    // The first card the player can buy now starts its preview.
    Menu::BuildingButton* buyable = nullptr;
    for (auto* c : cards)
        if (!c->Placed() && !c->Stored() && c->BuildingInfo()->State == ParkBuildings::BuildingState::Unlocked) {
            buyable = c;
            break;
        }
    ASSERT_NE(buyable, nullptr) << ::testing::PrintToString(ids);
    if (const char* shot = std::getenv("BF_BUILD_MENU_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
    struct Seen {
        std::vector<std::string> previews;
        void On(const GameEvents::PreviewBuilding& e) { previews.push_back(e.building ? e.building->id : "?"); }
    } seen;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::PreviewBuilding>(&seen, &Seen::On));
    ClickUI(buyable->gameObject());
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::PreviewBuilding>(&seen, &Seen::On));
    ASSERT_EQ(seen.previews.size(), 1u);
    EXPECT_EQ(seen.previews[0], buyable->BuildingInfo()->id());
    EXPECT_TRUE(RunUntil([] { return ParksSystem::SlotsManager::Instance()->PreviewObject() != nullptr; }, 2000));

    // Closing the tab hides the panel and hands the screen back.
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(controller->ActiveMenuElement().has_value());
    EXPECT_FALSE(controller->m_root->activeSelf());
}

// A ride locked behind the park's expansions: its card says so and a tap on it
// starts nothing, also after the card's object was hidden and shown again
// (which switches its button back on), so nothing is placed for free.
TEST_F(BuildMenuChain, ARideLockedBehindExpansionsTakesNoTapAndCannotBePlacedForFree) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    ASSERT_NE(free, nullptr);
    struct Seen {
        std::vector<std::string> previews;
        void On(const GameEvents::PreviewBuilding& e) { previews.push_back(e.building ? e.building->id : "?"); }
    } seen;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::PreviewBuilding>(&seen, &Seen::On));

    for (int opening = 0; opening < 2; ++opening) {
        // The second time the tab is left and the slot chosen again: the cards are shown anew.
        if (opening == 1)
            EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
        ClickWorld(free->gameObject());
        ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
        Menu::BuildingButton* tower = nullptr;
        for (auto* c : ShownCards(controller))
            if (c->BuildingInfo()->id() == "tower") tower = c;
        ASSERT_NE(tower, nullptr);
        ASSERT_EQ(tower->BuildingInfo()->State, ParkBuildings::BuildingState::Locked);
        EXPECT_TRUE(tower->m_lockedPlate->activeSelf());
        EXPECT_EQ(tower->m_lockedText->text(), "扩建3次后解锁");
        const auto cards = ShownCards(controller);
        const auto at = std::find(cards.begin(), cards.end(), tower) - cards.begin();
        controller->m_layouter->ScrollToItemIndex(static_cast<int>(at), 0.f, VModules::BetterScrollRect::Animation::Ease::Linear);
        Engine::World::Instance().RunFrames(10);
        ClickUI(tower->gameObject());
        Engine::World::Instance().RunFrames(10);
        EXPECT_EQ(seen.previews, std::vector<std::string>{}) << "opening " << opening;
        EXPECT_EQ(ParksSystem::SlotsManager::Instance()->PreviewObject(), nullptr);
    }
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::PreviewBuilding>(&seen, &Seen::On));
    Engine::World::Instance().RunFrames(30);
    EXPECT_FALSE(ParksSystem::SlotsManager::Instance()->HoldsBuilding(free));
    EXPECT_FALSE(Project<Progress::IPlayerService>()->Progress().currentParkData->IsAttractionPlaced("tower"));
}

TEST_F(BuildMenuChain, TheMainMenuOpensTheBuildMenuWhoseTabsSwitchAndReuseTheCards) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);

    // The HUD's menu button, then the main menu's build button: a fresh main menu opens the decorations.
    Engine::GameObject* menuButton = Engine::GameObject::Find("MenuButton");
    ASSERT_NE(menuButton, nullptr);
    ClickUI(menuButton);
    Engine::GameObject* build = Engine::GameObject::Find("BuildButton");
    ASSERT_NE(build, nullptr) << "the main menu is open";
    ClickUI(build);
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Decorations; }, 200));
    const auto decorations = ShownCards(controller);
    ASSERT_FALSE(decorations.empty());
    for (auto* c : decorations) EXPECT_EQ(c->BuildingInfo()->category(), ParkBuildings::BuildingCategory::Decoration);
    const size_t pool = controller->_buildingButtons.size();
    // Each card's picture is its row's icon, found in the building icon list.
    for (auto* c : decorations) {
        ASSERT_NE(c->m_attractionIcon, nullptr);
        EXPECT_EQ(c->m_attractionIcon->sprite, c->BuildingInfo()->icon()) << c->BuildingInfo()->id();
        auto icon = controller->IconsFactory().GetSprite(c->BuildingInfo()->icon());
        ASSERT_NE(icon, nullptr) << c->BuildingInfo()->id();
        EXPECT_EQ(icon, Engine::Sprite::Load(c->BuildingInfo()->icon()));
    }

    // Without a chosen slot the other tabs with content keep their buttons; one tap switches.
    auto* buildingsTab = controller->Tabs().at(Menu::MenuElement::Buildings);
    ASSERT_TRUE(buildingsTab->TabButtons()[1]->activeSelf());
    ClickUI(buildingsTab->TabButtons()[1]);
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
    const auto rides = ShownCards(controller);
    ASSERT_FALSE(rides.empty());
    // The pool is reused across tabs and never shrinks.
    EXPECT_GE(controller->_buildingButtons.size(), pool);
    EXPECT_EQ(controller->_buildingButtons.size(), std::max(pool, rides.size()));

    // The close button closes the open tab; the main menu now reopens the attractions.
    ClickUI(controller->m_closeButton->gameObject());
    EXPECT_FALSE(controller->ActiveMenuElement().has_value());
    EXPECT_FALSE(controller->m_root->activeSelf());
    ClickUI(menuButton);
    ClickUI(Engine::GameObject::Find("BuildButton"));
    EXPECT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
}

// The cards' own rules on the real catalogue and save: a first-free building
// shows its free plate and, once on screen, is recorded as notified and first
// free; a card-locked tap before the chest step only explains; the panda
// buildings' lock text follows the season pass.
TEST_F(BuildMenuChain, CardsShowFreeAndLockedStatesAndRecordWhatWasSeen) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    auto* player = controller->PlayerService();
    ASSERT_NE(player, nullptr);
    auto& progress = player->Progress();
    auto contains = [](const auto& list, const std::string& id) {
        return list && std::find(list->begin(), list->end(), id) != list->end();
    };
    // The big-show stage is first free: opened as an expansion would open it. The
    // bumper cars wait for attraction cards.
    for (const auto& b : *controller->BuildingsManager()->BuildingsByPark()->TryGet("main")) {
        if (b->id() == "bigshow_stage") b->SetState(ParkBuildings::BuildingState::Unlocked);
        if (b->id() == "ride_bumpers") b->SetState(ParkBuildings::BuildingState::ShardsLocked);
    }
    ASSERT_FALSE(contains(progress.firstFreeBuildings, "bigshow_stage"));
    struct Messages {
        std::vector<std::string> keys;
        void On(const GameEvents::ShowFloatingMessage& e) { keys.push_back(e.key); }
    } messages;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(&messages, &Messages::On));

    ParksSystem::SlotsManager::SelectSlot(RunSession(), nullptr);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
    auto card = [&](const char* id) -> Menu::BuildingButton* {
        for (auto* c : ShownCards(controller))
            if (c->BuildingInfo()->id() == id) return c;
        return nullptr;
    };
    auto* stage = card("bigshow_stage");
    auto* bumpers = card("ride_bumpers");
    auto* panda = card("panda_slide");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(bumpers, nullptr);
    ASSERT_NE(panda, nullptr);

    EXPECT_TRUE(stage->m_freePlate->activeSelf());
    // On screen (scrolled to when the list is wider than the screen): seen once, recorded.
    ASSERT_TRUE(RunUntil([&] {
        if (!contains(progress.notifiedBuildingsButtons, "bigshow_stage")) {
            auto* r = stage->gameObject()->GetComponent<Engine::UI::RectTransform>();
            const auto rect = r->ScreenRect();
            if (rect.xMax() > Engine::UI::ScreenSize().x) controller->m_layouter->ScrollToItemIndex(3, 0.f, VModules::BetterScrollRect::Animation::Ease::Linear);
        }
        return contains(progress.notifiedBuildingsButtons, "bigshow_stage");
    }, 300));
    EXPECT_TRUE(contains(progress.firstFreeBuildings, "bigshow_stage"));

    // A card-locked tap before the chest step explains what is missing.
    ASSERT_TRUE(bumpers->m_shardsLockedPlate->activeSelf());
    // Its shard bar: one card held of those that unlock it, the rarity's ride icon.
    auto* catalogue = controller->BuildingsManager();
    const int32_t need = catalogue->GetShardsForLevel("ride_bumpers", 0);
    ASSERT_GT(need, 1);
    if (!progress.buildingShards) progress.buildingShards.emplace();
    progress.buildingShards->insert_or_assign("ride_bumpers", 1);
    ASSERT_EQ(catalogue->GetShards("ride_bumpers"), 1);
    bumpers->UpdateState();
    ASSERT_NE(bumpers->m_shardsProgress, nullptr);
    EXPECT_EQ(bumpers->m_shardsLockedText->text(), "1/" + std::to_string(need));
    EXPECT_FLOAT_EQ(bumpers->m_shardsProgress->FillShare(), 1.f / static_cast<float>(need));
    EXPECT_EQ(bumpers->m_shardsIcon->sprite.rfind("Sprites/Shards/Attraction", 0), 0u) << bumpers->m_shardsIcon->sprite;
    if (const char* shot = std::getenv("BF_BUILD_CARD_SHOT")) {
        const auto cards = ShownCards(controller);
        const auto at = std::find(cards.begin(), cards.end(), bumpers) - cards.begin();
        controller->m_layouter->ScrollToItemIndex(static_cast<int>(at), 0.f, VModules::BetterScrollRect::Animation::Ease::Linear);
        Engine::World::Instance().RunFrames(10);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    bumpers->OnTap();
    ASSERT_EQ(messages.keys.size(), 1u);
    EXPECT_EQ(messages.keys[0], "FLOATING_GET_MORE_ATTRACTION_CARDS_TO_BUILD");
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(&messages, &Messages::On));

    // The panda slide's lock follows the season pass.
    EXPECT_EQ(panda->m_lockedText->text(), "熊猫主题季解锁");
    progress.passFinish = true;
    panda->UpdateState();
    EXPECT_EQ(panda->m_lockedText->text(), "礼包购买解锁");
}

// The placing action needs no build menu: run with the menu closed and no
// preview, it pays, and the ride loads into the slot it names under construction.
TEST_F(BuildMenuChain, ThePlacingActionBuildsARideInItsSlotWithTheMenuClosed) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->m_root->activeSelf()) << "the build menu is closed";
    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    ASSERT_NE(free, nullptr);
    ASSERT_FALSE(slots->HoldsBuilding(free));
    ASSERT_EQ(slots->PreviewObject(), nullptr);

    auto* container = Level();
    ASSERT_NE(container, nullptr);
    auto ctx = Actions::ActionContext::From(*container);
    ASSERT_NE(ctx.ledger, nullptr);
    ASSERT_NE(ctx.buildings, nullptr);
    for (const auto& b : *ctx.buildings->BuildingsByPark()->TryGet("main"))
        if (b->id() == "ride_bumpers") b->SetState(ParkBuildings::BuildingState::Unlocked);
    Actions::PlaceAttraction place(ctx, "ride_bumpers", free->Index());
    const Actions::ActionQuery q = place.Query();
    ASSERT_GT(q.price, 0);
    const int64_t missing = q.price - ctx.ledger->GetCurrency(q.currency);
    if (missing > 0) ctx.ledger->ChangeCurrencyValue(q.currency, missing, Currencies::CurrencyReason::Purchase);
    const int64_t before = ctx.ledger->GetCurrency(q.currency);

    ASSERT_TRUE(place.Execute().Done());
    EXPECT_EQ(ctx.ledger->GetCurrency(q.currency), before - q.price);
    ASSERT_TRUE(RunUntil([&] { return slots->HoldsBuilding(free); }, 2000)) << "the ride loads into slot 3";
    auto* ride = slots->BuildingIn(free)->GetComponentInChildren<ParkBuildings::Attraction>(true);
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(ride->GetBuildingId(), "ride_bumpers");
    EXPECT_FALSE(free->gameObject()->activeSelf()) << "a slot holding a building hides";
    EXPECT_EQ(place.Query().refusal, Actions::ActionRefusal::AlreadyDone);
    EXPECT_FALSE(controller->m_root->activeSelf());
}

// The tab's close ends a ride's preview in the chosen slot: the panda slide's
// preview carries no confirm and cancel panel of its own, so without it the
// tab could not be left.
TEST_F(BuildMenuChain, TheTabsCloseCancelsARidePreviewWithOrWithoutItsOwnPanel) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                      ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
    Engine::World::Instance().RunFrames(5);
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* controller = Controller();
    ASSERT_NE(controller, nullptr);
    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    ASSERT_NE(free, nullptr);
    for (const auto& b : *controller->BuildingsManager()->BuildingsByPark()->TryGet("main"))
        if (b->id() == "ride_bumpers" || b->id() == "panda_slide") b->SetState(ParkBuildings::BuildingState::Unlocked);

    for (const char* id : {"ride_bumpers", "panda_slide"}) {
        SCOPED_TRACE(id);
        ClickWorld(free->gameObject());
        ASSERT_TRUE(RunUntil([&] { return controller->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
        Menu::BuildingButton* card = nullptr;
        for (auto* c : ShownCards(controller))
            if (c->BuildingInfo()->id() == id) card = c;
        ASSERT_NE(card, nullptr);
        ClickUI(card->gameObject());
        ASSERT_TRUE(RunUntil([&] { return slots->PreviewObject() != nullptr; }, 2000));
        Engine::World::Instance().RunFrames(2);
        ASSERT_TRUE(controller->m_closeButton->gameObject()->activeInHierarchy()) << "the tab keeps its close while the ride previews";

        ClickUI(controller->m_closeButton->gameObject());
        Engine::World::Instance().RunFrames(2);
        EXPECT_EQ(slots->PreviewObject(), nullptr) << "the preview is taken out of the slot";
        EXPECT_FALSE(slots->HoldsBuilding(free));
        EXPECT_TRUE(free->gameObject()->activeSelf()) << "the slot shows free again";
        EXPECT_EQ(RunSession()->SelectedSlot(), nullptr);
        EXPECT_FALSE(controller->ActiveMenuElement().has_value());
        EXPECT_FALSE(controller->m_root->activeSelf());
    }
}

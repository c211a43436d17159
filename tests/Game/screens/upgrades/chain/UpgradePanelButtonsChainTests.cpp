// What the upgrade panel's remove and evolution buttons do in the running game:
// a placed trophy goes into storage through the remove popup; the fake
// evolution button tells a player whose cards pay already that the modules
// come first, and sends one short of cards to get more; an evolution started
// from the plate plays its sound and closes the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/core/SessionState.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBigShowStage.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/services/localization/Localization.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using ParkBuildings::BuildingType;
using VEventManager::EventManager;

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/core/events/PopupEvents.h"
#include "tests/support/EventRecorder.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

// The silent device that keeps the name of every clip asked to play.
class NamingBackend : public Engine::IAudioBackend {
public:
    // Static, so the tests can read the names without a pointer to the backend, which is handed
    // over to the audio engine. Each new backend empties the list in its constructor, so one
    // game's sounds do not count for the next.
    static inline std::vector<std::string> played;
    NamingBackend() : m_null(Engine::MakeNullAudioBackend()) { played.clear(); }
    std::string Name() const override { return "naming"; }
    // Decoding is left to the null backend, which fills in the clip's length and data; only
    // playing is handled here.
    bool Decode(const std::string& path, float& length, std::shared_ptr<void>& data) override {
        return m_null->Decode(path, length, data);
    }
    // Each call gets a fresh id, counted up before it is returned, so the first sound is 1 and 0
    // is never handed out.
    int Play(const Engine::AudioClip& clip, bool, float) override {
        played.push_back(clip.name());
        return ++m_next;
    }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    bool IsPlaying(int) const override { return false; }
    // Matches any part of a clip's name, over everything played since the list was last emptied. A
    // test that cares when a sound came must clear the list first.
    static bool Heard(const std::string& sound) {
        return std::any_of(played.begin(), played.end(), [&](const std::string& n) { return n.find(sound) != std::string::npos; });
    }

private:
    std::unique_ptr<Engine::IAudioBackend> m_null;
    int m_next = 0;
};

// Runs the real game with the naming audio backend in place. A test launches, calls
// StartInTheMainPark to fill the three pointers below, then opens panels through Open or by
// selecting a building.
class UpgradePanelButtons : public TestSupport::InProcessGame {
protected:
    UpgradePanelButtons() : InProcessGame("upgrade-panel-buttons") {}
    void BeforeStartGame() override { Engine::Audio::SetBackend(std::make_unique<NamingBackend>()); }
    // The game is torn down first, while the audio backend still exists, and only then is the
    // audio shut down.
    void TearDown() override {
        InProcessGame::TearDown();
        Engine::Audio::Shutdown();
    }

    // Must return true before a test uses layout, manager or buildings. False means the level did
    // not start within 6000 frames, one of the three was not found, or the carousel and the
    // restored decorations were not ready within 3000 more.
    bool StartInTheMainPark() {
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        auto* holder = Engine::GameObject::Find("Decorations");
        manager = holder ? holder->GetComponent<ParksSystem::DecorationsManager>() : nullptr;
        buildings = Project<ParkBuildings::IBuildingsManager>();
        // The pointer checks come first because the wait reads through them: Ride walks layout and
        // IsRestoring is asked of manager.
        return layout && manager && buildings && RunUntil([&] { return Ride("ride_carousel") && !manager->IsRestoring(); }, 3000);
    }
    // Gives the first initialized ride with this id, or null. A ride still being set up is passed
    // over, which lets the start wait on this call.
    ParkBuildings::Attraction* Ride(const std::string& id) const {
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }
    // The menu object may exist while hidden, so only one active in the hierarchy counts as open.
    // Null therefore also means closed, and the waits for closing rely on that.
    static Menu::UpgradeMenu* OpenPanel() {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        auto* menu = go ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu && go->activeInHierarchy() ? menu : nullptr;
    }
    // Selects the building before requesting the menu, so the panel has its subject when it opens.
    // A timeout is not reported here: the last lookup then gives null, which callers must check.
    Menu::UpgradeMenu* Open(ParkBuildings::Building* building) {
        RunSession()->SelectBuilding(building);
        EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
        RunUntil([&] { return OpenPanel() != nullptr; }, 600);
        Engine::World::Instance().RunFrames(3);
        return OpenPanel();
    }
    // Does nothing when no panel is open. A failed assertion here marks the test as failed but
    // returns only from this helper.
    void CloseThePanel() {
        if (auto* menu = OpenPanel()) menu->m_closeButton->OnTap().Invoke();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));
    }
    // Drags the decoration over the grid until a spot is accepted, then confirms. Returns false
    // for a null placement, one without a draggable, no free spot, or a confirmation that leaves
    // the placement active.
    static bool PlaceAt(ParksSystem::DecorationPlacement* placement) {
        auto* d = placement ? placement->Draggable() : nullptr;
        if (!d) return false;
        d->OnDragStarted();
        bool good = false;
        // Tries (1.2, 3.2), then (2.2, 3.2) and so on to (14.2, 20.2), 252 spots at most. The
        // comma expression moves the decoration first and then reads whether that spot is valid.
        // The break leaves only the inner loop; the outer one stops through its own test of good,
        // so the decoration stays on the accepted spot.
        for (float y = 3; y <= 20 && !good; y += 1)
            for (float x = 1; x <= 14; x += 1)
                if (d->OnDrag({x + 0.2f, y + 0.2f, 0}), (good = d->IsPlacedCorrectly())) break;
        // The drag is ended whether or not a spot was found, and before the confirmation.
        d->OnDragStopped();
        if (!good) return false;
        placement->OnConfirm();
        return !placement->IsActive;
    }
    template <class C>
    static bool Visible(const C* c) { return c && c->gameObject()->activeInHierarchy(); }

    // Borrowed from the running game and null until StartInTheMainPark has filled them.
    ParksSystem::ParkLayout* layout = nullptr;
    ParksSystem::DecorationsManager* manager = nullptr;
    ParkBuildings::IBuildingsManager* buildings = nullptr;
};

}  // namespace

TEST_F(UpgradePanelButtons, APlacedTrophyGoesIntoStorageFromItsPanelsRemoveButton) {
    // Capturing starts before the launch, so the check at the end covers the log of the whole run.
    Engine::Log::Capture log;
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* trophies = BaseParks()->TryResolve<ParkTrophies::TrophiesManager>();
    ASSERT_NE(trophies, nullptr);
    const auto* row = trophies->GetTrophyWithId("park_income");
    ASSERT_NE(row, nullptr);
    // The value comes from the row's own first tier, so the test does not depend on the number in
    // the catalogue.
    trophies->UpdateTrophyProgressionValue("park_income", 0, row->tierLevelUp[0], true);
    // Counted before the event is raised: the preview is recognised as a child added beyond this
    // count, and the newest child is the last one.
    const int before = manager->transform()->childCount();
    EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = row});
    ParksSystem::DecorationPlacement* placement = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->transform()->childCount() <= before) return false;
        placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
        return placement && placement->IsActive;
    }, 600));
    // A Ref turns false once its object is destroyed, which is how the wait after the confirmation
    // sees that the trophy has gone. A raw pointer could not show that.
    Engine::Ref<ParkBuildings::TrophyBuilding> trophy(placement->GetComponent<ParkBuildings::TrophyBuilding>());
    ASSERT_TRUE(PlaceAt(placement));
    trophy->OnSelected();
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
    Engine::World::Instance().RunFrames(3);
    auto* menu = OpenPanel();
    ASSERT_TRUE(Visible(menu->m_removeButton));

    ClickUI(menu->m_removeButton->gameObject());
    auto* popup = Shown<ParkBuildings::RemoveAttractionPopup>();
    ASSERT_NE(popup, nullptr) << "the remove button asks first";
    ClickUI(popup->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !trophy; }, 600)) << "the trophy stays where it was";
    EXPECT_FALSE(log.Contains("has no catalogue row"));
    // The sound may come some frames after the trophy has gone, so it is waited for.
    EXPECT_TRUE(RunUntil([] { return NamingBackend::Heard("UIitemsStash"); }, 120));
}

TEST_F(UpgradePanelButtons, TheFakeEvolutionButtonSaysWhatThePlayerLacks) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    const std::string id = "ride_carousel";
    auto* player = Project<Progress::IPlayerService>();
    auto record = player->Progress().currentParkData->GetBuildingData(id);
    ASSERT_NE(record, nullptr);
    const auto& needs = *buildings->BuildingLevelShardsProgression()->TryGet(id);
    // The list is indexed by the current evolution level, so at level 0 the first entry is the
    // number of cards the next evolution takes.
    const int32_t need = needs[static_cast<size_t>(record->evolutionLevel)];
    // Both halves of the test need modules below their limit; with all of them maximized, the
    // first half would no longer show cards without modules.
    ASSERT_FALSE(buildings->AreAllModulesMaximized(id));
    // Both recorders live through the two halves, so the counts add up: one message and no card
    // request after the first tap, still one message and one request after the second.
    TestSupport::EventRecorder<GameEvents::ShowFloatingMessage> messages;
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    // Counts only requests for the card popup, so other popups asked for meanwhile do not disturb
    // the result.
    auto lackChipRequests = [&] {
        return std::count_if(requests.events.begin(), requests.events.end(),
                             [](const auto& r) { return r.popup == Popups::Popup::LackBuildChip; });
    };

    // The cards pay for the next evolution, the modules are not at their limit yet.
    buildings->SetShards(id, need, true);
    auto* menu = Open(Ride(id));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Visible(menu->m_fakeEvolutionButton));
    ClickUI(menu->m_fakeEvolutionButton->gameObject());
    // Stops the test when nothing was recorded, since the next line reads the first event.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.events[0].key, "FLOATING_MAX_MODULES_TO_EVOLVE");
    EXPECT_EQ(lackChipRequests(), 0) << "cards offered to a player who holds them";
    // The panel is closed before the card count changes, so the second half opens it afresh with
    // the new count.
    CloseThePanel();

    // One card short: the button leads to more cards.
    buildings->SetShards(id, need - 1, true);
    menu = Open(Ride(id));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Visible(menu->m_fakeEvolutionButton));
    ClickUI(menu->m_fakeEvolutionButton->gameObject());
    EXPECT_EQ(lackChipRequests(), 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(UpgradePanelButtons, AnEvolutionStartedFromThePlatePlaysItsSoundAndClosesThePanel) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* player = Project<Progress::IPlayerService>();
    player->Progress().completedTutorials->push_back(Tutorial::TutorialStep::Task);  // the evolve button shows
    const std::string id = "ride_carousel";
    auto record = player->Progress().currentParkData->GetBuildingData(id);
    const auto& needs = *buildings->BuildingLevelShardsProgression()->TryGet(id);
    // Cards alone are not enough, as the test above shows, so every module of the ride is brought
    // to its limit as well.
    for (const auto& module : buildings->GetBuilding(id)->modules) buildings->MaximizeModule(id, module);
    // Gives exactly the number of cards needed, with none to spare.
    buildings->SetShards(id, needs[static_cast<size_t>(record->evolutionLevel)], true);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    // Large balances of both currencies keep the evolution's price from deciding the outcome.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000000, Currencies::CurrencyReason::Cheat);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 100000, Currencies::CurrencyReason::Cheat);
    auto* menu = Open(Ride(id));
    ASSERT_NE(menu, nullptr);
    auto* plate = menu->m_evolution->m_plate;
    ASSERT_TRUE(Visible(plate));
    ASSERT_TRUE(Visible(plate->m_evolveButton));
    // Emptied after the panel has opened and just before the tap, so sounds from the launch or the
    // opening cannot satisfy the check below.
    NamingBackend::played.clear();
    TestSupport::EventRecorder<GameEvents::EvolutionStarted> started;
    ClickUI(plate->m_evolveButton->gameObject());
    // No frames are run between the tap and this check here: the start must be announced by the
    // time the click helper returns, and only once.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600)) << "the panel stays open over the evolving ride";
    // On failure the names heard since the tap are printed, which shows whether another sound
    // played instead.
    EXPECT_TRUE(RunUntil([] { return NamingBackend::Heard("UIupgrade"); }, 120)) << ::testing::PrintToString(NamingBackend::played);
}

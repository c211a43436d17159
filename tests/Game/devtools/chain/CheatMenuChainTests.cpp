// The developers' cheat menu in the running game: the start-up chain run
// in-process with a window into the main park. In a developer build F2 opens
// the menu and its buttons are clicked through the window's input: money,
// typed commands, visitors spawned and their moods set, an offer asked for,
// the boxes that lock others opened, a running construction finished, the
// park report's figures shown, and the spooky park's tournament ended. In a
// player's build nothing of the menu exists and F2 does nothing.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/core/DebugEditorKeys.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/core/session/ParkSession.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/devtools/CheatMenu.h"
#include "Game/devtools/GachaTest.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/ui/widgets/Toggles.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

constexpr long long kDayMs = 86400 * 1000LL;
constexpr const char* kDeveloperBuild =
    R"({"files": {"CustomConfig.xml": "<root><common>0</common><debug>1</debug></root>"}})";

template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class CheatMenuChain : public TestSupport::InProcessGame {
protected:
    CheatMenuChain() : InProcessGame("cheat-menu") {}

    void Start(bool developer) {
        if (developer) m_publisherSettings = kDeveloperBuild;
        Heard<GameEvents::AllParkBuildingsPlaced> placedAll;
        Launch(/*window=*/true);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        ASSERT_TRUE(RunUntil([&] { return !placedAll.events.empty(); }, 3000));
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        players = Project<Progress::IPlayerService>();
        ASSERT_TRUE(ledger && players);
        if (!developer) return;
        auto* key = Engine::GameObject::Find("CheatMenuKey");
        ASSERT_NE(key, nullptr) << "a developer build has the menu's key";
        menu = key->GetComponent<Devtools::CheatMenuKey>()->m_menu;
        ASSERT_NE(menu, nullptr);
    }
    void PressF2() {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::F2);
        Engine::World::Instance().RunFrames(2);
    }
    // Opens the menu through its key (it must be closed) on the page left up last.
    void OpenMenu() {
        ASSERT_FALSE(menu->IsOpen());
        PressF2();
        ASSERT_TRUE(menu->IsOpen());
    }
    // The button of that name among the menu's shown ones, clicked in the window.
    void ClickButton(const std::string& name) {
        VModules::Buttons::VButtonUI* found = nullptr;
        for (auto* b : menu->gameObject()->GetComponentsInChildren<VModules::Buttons::VButtonUI>(false))
            if (b->gameObject()->name() == name) found = b;
        ASSERT_NE(found, nullptr) << name << " is not on show";
        ClickUI(found->gameObject());
    }
    std::vector<Visitors::VisitorGeneric*> Visitors() { return Devtools::ActiveVisitors(); }
    ParkBuildings::Attraction* RideInLevel(const std::string& id) {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }

    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Progress::IPlayerService* players = nullptr;
    Devtools::CheatMenu* menu = nullptr;
};

}  // namespace

TEST_F(CheatMenuChain, InADeveloperBuildF2OpensTheMenuAndACheatOfEachGroupActs) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start(true));
    EXPECT_FALSE(menu->IsOpen()) << "closed at start";
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    EXPECT_EQ(menu->m_version->text().rfind("Version:  (local) \nConfig: ", 0), 0u) << menu->m_version->text();
    // A picture of the open menu, when BF_CHEAT_MENU_SHOT names a file.
    if (const char* shot = std::getenv("BF_CHEAT_MENU_SHOT")) {
        Engine::World::Instance().RunFrames(2);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    PressF2();
    EXPECT_FALSE(menu->IsOpen()) << "the key closes it again";

    // Currency: the money cheat adds a billion of every currency but Star and closes the menu.
    const int64_t gold = ledger->GetCurrency(Currency::Gold), gems = ledger->GetCurrency(Currency::Gems),
                  star = ledger->GetCurrency(Currency::Star);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("MoneyButton"));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 1000000000);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems + 1000000000);
    EXPECT_EQ(ledger->GetCurrency(Currency::Star), star);
    // The hard bankrupt empties the main park's gems only.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("BankruptGemsButton"));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 0);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 1000000000);

    // Typed commands: what each does to the balances and whether the menu stays open.
    ledger->ChangeCurrencyValue(Currency::Gems, 40, Currencies::CurrencyReason::Cheat);
    struct Case {
        const char* text;
        Currency currency;
        int64_t balanceAfter;  // of that currency
        bool staysOpen;
    };
    const int64_t gold1 = ledger->GetCurrency(Currency::Gold);
    const Case cases[] = {
        {"gems -100", Currency::Gems, 0, false},   // a cut past the balance leaves 0
        {"GEMS 25", Currency::Gems, 25, false},    // the word in any case
        {"gems  5", Currency::Gems, 25, false},    // two blanks: the argument is the empty word
        {"gems x5", Currency::Gems, 25, false},    // no whole number
        {"gems", Currency::Gems, 25, true},        // a command word without its argument
        {"gold 0", Currency::Gold, gold1, false},  // the ledger refuses a zero change
        {"coins 7", Currency::Gold, gold1 + 7, false},
        {"star 3", Currency::Star, star + 3, false},
        {"fly 5", Currency::Gold, gold1 + 7, false},  // no command: only closes
        {"", Currency::Gold, gold1 + 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        menu->OnCustomCheat(c.text);
        EXPECT_EQ(ledger->GetCurrency(c.currency), c.balanceAfter);
        EXPECT_EQ(menu->IsOpen(), c.staysOpen);
        if (menu->IsOpen()) menu->Toggle();
    }
    // The preset command buttons run through the same line.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("Command gems 1000"));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 1025);
    // The spend button takes 100 gems as a purchase would, and is offered only while the balance covers it.
    {
        Heard<GameEvents::CurrencyChanged> changes;
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        auto* spend = Engine::GameObject::Find("SpendGemsButton")->GetComponent<VModules::Buttons::VButtonUI>();
        ASSERT_NE(spend, nullptr);
        EXPECT_TRUE(spend->isInteractable());
        ASSERT_NO_FATAL_FAILURE(ClickButton("SpendGemsButton"));
        EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 925);
        ASSERT_FALSE(changes.events.empty());
        ledger->ChangeCurrencyValue(Currency::Gems, 50 - 925, Currencies::CurrencyReason::Cheat);
        EXPECT_FALSE(spend->isInteractable()) << "50 gems do not cover it";
        ClickUI(spend->gameObject());
        EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 50);
        ledger->ChangeCurrencyValue(Currency::Gems, 975, Currencies::CurrencyReason::Cheat);
        EXPECT_TRUE(spend->isInteractable());
        menu->Toggle();
    }

    // Visitors: the debug spawner adds a visitor each physics step while it is on, far more than the
    // entrance's own groups over the same frames; a mood stage sets every visitor's moods.
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    Engine::World::Instance().RunFrames(60);
    size_t before = Visitors().size();
    Engine::World::Instance().RunFrames(60);
    const size_t alone = Visitors().size() - before;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("VisitorsButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpawnVisitors"));
    EXPECT_TRUE(DebugEditorKeys::DEBUG_VISITOR_SPAWN);
    before = Visitors().size();
    Engine::World::Instance().RunFrames(60);
    const size_t spawned = Visitors().size() - before;
    EXPECT_GE(spawned, alone + 20) << "with the switch " << spawned << ", without " << alone;
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpawnVisitors"));
    EXPECT_FALSE(DebugEditorKeys::DEBUG_VISITOR_SPAWN);
    ASSERT_NO_FATAL_FAILURE(ClickButton("Stage2"));  // the stage bounds 0, 20, 40, ...: 40
    int withMood = 0;
    for (auto* v : Visitors())
        if (auto* mood = v->GetMood()) {
            ++withMood;
            EXPECT_FLOAT_EQ(mood->GetValue(Visitors::MoodComponent::Fun), 40.f);
        }
    EXPECT_GT(withMood, 0);
    EXPECT_TRUE(menu->IsOpen()) << "the mood buttons leave the page up";
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));

    // Offers: an offer's button asks the offer presenter for it and closes the menu.
    {
        Heard<GameEvents::OpenOfferEvent> asked;
        ASSERT_NO_FATAL_FAILURE(ClickButton("OffersAndPopupsButton"));
        // The status page lists the service's active and pending offers.
        ASSERT_NO_FATAL_FAILURE(ClickButton("OffersStatus"));
        auto* offers = Project<Shops::IOffersService>();
        ASSERT_NE(offers, nullptr);
        std::string expected = "active: " + std::to_string(offers->GetActiveOffers().size()) + "\n";
        for (const auto* o : offers->GetActiveOffers()) expected += o->id + "\n";
        expected += "pending: " + std::to_string(offers->GetPendingOffers().size()) + "\n";
        for (const auto* o : offers->GetPendingOffers()) expected += o->id + "\n";
        EXPECT_EQ(menu->m_cheatOffersAndPopupsGroup->m_info->m_linesText->text(), expected);
        EXPECT_TRUE(log.Contains("active: "));
        ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("OffersControl"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("Offer offer_starter_pack"));
        ASSERT_EQ(asked.events.size(), 1u);
        ASSERT_NE(asked.events[0].offer, nullptr);
        EXPECT_EQ(asked.events[0].offer->id, "offer_starter_pack");
        EXPECT_FALSE(asked.events[0].autoTrigger);
        EXPECT_FALSE(menu->IsOpen());
    }
    // The popups page: more popups than one screenful, paged; a popup neither layer lists has no button.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());  // on the offers page, which the closing sub-page left up
    ASSERT_NO_FATAL_FAILURE(ClickButton("Popups"));
    auto* popups = menu->m_cheatOffersAndPopupsGroup->m_popups;
    EXPECT_GT(popups->PageCount(), 1);
    EXPECT_EQ(Engine::GameObject::Find("Popup Unknown"), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickButton("NextPage"));
    EXPECT_EQ(popups->Page(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    menu->Toggle();

    // Gacha: the box both small boxes wait for is opened, once.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());  // on the main page again
    ASSERT_NO_FATAL_FAILURE(ClickButton("GachaButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("UnlockGachaBoxes"));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(log.Contains("opening the boxes that lock others: [gacha_tutorial_attraction]"));
    auto opened = [&](const std::string& id) {
        const auto& list = players->Progress().openedGachaBoxes;
        return list ? std::count(list->begin(), list->end(), id) : 0;
    };
    EXPECT_TRUE(RunUntil([&] { return opened("gacha_tutorial_attraction") > 0; }, 600));
    EXPECT_EQ(opened("gacha_tutorial_attraction"), 1);
    EXPECT_EQ(opened("gacha_tutorial_mascot"), 0) << "no box waits for it";

    // Buildings: a ride under construction is finished at once.
    auto* actions = BaseParks()->TryResolve<Actions::IPlayerActions>();
    auto* slots = ParksSystem::SlotsManager::Instance();
    ASSERT_TRUE(actions && slots);
    ledger->ChangeCurrencyValue(Currency::Gold, 100000, Currencies::CurrencyReason::Cheat);
    auto* slot = slots->FindFirstEmptySlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(actions->PlaceAttraction("ride_bumpers", slot->Index())->Execute().Done());
    auto record = players->Progress().currentParkData->GetBuildingData("ride_bumpers");
    ASSERT_TRUE(RunUntil([&] { return record && record->building; }, 600));
    Engine::World::Instance().RunFrames(30);
    ASSERT_TRUE(record->building) << "still under construction";
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("BuildingsButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("FinishConstructions"));
    EXPECT_TRUE(RunUntil([&] { return !record->building; }, 600));
    EXPECT_FALSE(menu->IsOpen());

    // Tournaments: the spooky park's tournament starts when the park is announced; the page finishes it.
    players->Progress().currentParkData->UnlockArea("main_area_3");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
    MoveGameClockTo(kServerTimeMs + 2 * kDayMs + 120 * 1000);
    auto* tournaments = BaseParks()->TryResolve<Tournaments::ITournamentsManager>();
    ASSERT_NE(tournaments, nullptr);
    ASSERT_TRUE(RunUntil([&] { return tournaments->IsTournamentStarted(); }, 3000));
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("TournamentsButton"));
    EXPECT_EQ(menu->m_cheatTournamentsGroup->m_tournamentIdText->text(), tournaments->CurrentTournamentId());
    EXPECT_TRUE(menu->m_cheatTournamentsGroup->ControlsShown());
    ASSERT_NO_FATAL_FAILURE(ClickButton("FinishTournament"));
    EXPECT_FALSE(tournaments->IsTournamentStarted());
    EXPECT_FALSE(menu->m_cheatTournamentsGroup->ControlsShown()) << "the controls go with the tournament";
    EXPECT_EQ(menu->m_cheatTournamentsGroup->m_tournamentIdText->text(), "No tournament");
    EXPECT_TRUE(menu->IsOpen()) << "the tournament page never closes the menu";
}

TEST_F(CheatMenuChain, TheReportPanelShowsTheLiveReportsFiguresAndThePerformanceSwitchesFlip) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    // The developers' hot key: V alone is no hot key; with Shift held it adds one visitor at the entrance.
    {
        Engine::Log::Capture log;
        auto pressV = [&](bool withShift) {
            if (withShift) Engine::Input::SimulateKeyDown(Engine::KeyCode::LeftShift, true);
            Engine::Input::SimulateKeyDown(Engine::KeyCode::V);
            EXPECT_EQ(DebugEditorKeys::IsValidKeyForDebugTools(), withShift);
            EXPECT_EQ(DebugEditorKeys::DEBUG_VISITOR_SPAWN_KEY(), withShift);
            Engine::World::Instance().RunFrame();
            EXPECT_FALSE(DebugEditorKeys::DEBUG_VISITOR_SPAWN_KEY()) << "only in the frame the key went down";
            if (withShift) Engine::Input::SimulateKeyUp(Engine::KeyCode::LeftShift);
        };
        pressV(false);
        EXPECT_FALSE(log.Contains("[VisitorSpawner] developer key"));
        pressV(true);
        EXPECT_TRUE(log.Contains("[VisitorSpawner] developer key: one visitor more"));
    }

    auto* label = Engine::GameObject::Find("CheatMenuCanvas")->transform()->Find("ParkReportStats");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "hidden until asked for";

    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("DebugInfoButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("ParkReport"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("StatsSwitch"));
    ASSERT_TRUE(label->gameObject()->activeSelf());
    // The frequency switch recalculates at once, then every interval while it is on.
    ASSERT_NO_FATAL_FAILURE(ClickButton("FrequencySwitch"));
    auto* text = label->gameObject()->GetComponent<Engine::UI::Text>();
    EXPECT_TRUE(RunUntil([&] { return text->text().find("Visitors satisfaction: ") != std::string::npos; }, 900))
        << text->text();
    EXPECT_NE(text->text().find("Park income: "), std::string::npos) << text->text();
    EXPECT_TRUE(menu->m_cheatDebugInfoGroup->m_parkReportGroup->RoutineRunning());
    ASSERT_NO_FATAL_FAILURE(ClickButton("FrequencySwitch"));
    EXPECT_FALSE(menu->m_cheatDebugInfoGroup->m_parkReportGroup->RoutineRunning());
    ASSERT_NO_FATAL_FAILURE(ClickButton("StatsSwitch"));
    EXPECT_FALSE(label->gameObject()->activeSelf());
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));

    // Performance: the switches' labels follow them, two taps restore each; the speed goes to the session.
    ASSERT_NO_FATAL_FAILURE(ClickButton("PhysicsButton"));
    auto* page = menu->m_rnCheatPerformanceGroup;
    EXPECT_EQ(page->m_skipAdditionalFramesText->text(), "Skip Additional Frames: Enabled");
    EXPECT_EQ(page->m_optimizeInvisibleFlowableText->text(), "Optimize Invisible Flowables: Enabled");
    EXPECT_EQ(page->m_optimizeInvisibleVisitorsText->text(), "Optimize Invisible Visitors: Enabled");
    ASSERT_NO_FATAL_FAILURE(ClickButton("OptimizeInvisibleVisitors"));
    EXPECT_FALSE(Visitors::VisitorGeneric::skipExtraFrames);
    EXPECT_EQ(page->m_optimizeInvisibleVisitorsText->text(), "Optimize Invisible Visitors: Disabled");
    ASSERT_NO_FATAL_FAILURE(ClickButton("OptimizeInvisibleVisitors"));
    EXPECT_TRUE(Visitors::VisitorGeneric::skipExtraFrames);
    Heard<GameEvents::UpdateGameSpeed> speed;
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpeedUp"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpeedUp"));
    EXPECT_FLOAT_EQ(RunSession()->GameSpeed(), 1.5f);
    EXPECT_EQ(page->m_physicsTimeText->text(), "1.500");
    EXPECT_EQ(speed.events.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpeedDown"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("SpeedDown"));
    EXPECT_FLOAT_EQ(RunSession()->GameSpeed(), 1.f);
}

TEST_F(CheatMenuChain, APlayersBuildHasNoMenuAndItsKeyDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(Engine::GameObject::Find("CheatMenuCanvas"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("CheatMenuKey"), nullptr);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    Engine::Log::Capture log;
    PressF2();
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(Engine::GameObject::Find("CheatMenu"), nullptr);
    // Nor do the developers' hot keys.
    Engine::Input::SimulateKeyDown(Engine::KeyCode::LeftShift, true);
    Engine::Input::SimulateKeyDown(Engine::KeyCode::V);
    Engine::World::Instance().RunFrames(2);
    Engine::Input::SimulateKeyUp(Engine::KeyCode::LeftShift);
    EXPECT_FALSE(log.Contains("[VisitorSpawner] developer key"));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems);
}

TEST_F(CheatMenuChain, TheAttractionMascotDebugAndTournamentPagesActOnTheSelectionTheSaveAndTheirControls) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const Config* config = Config::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_TRUE(config && catalogue);

    // Attractions: without a ride selected the label says so and the ride's buttons are hidden.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("AttractionsButton"));
    auto* attractions = menu->m_cheatAttractionsGroup;
    EXPECT_EQ(attractions->m_attractionIdText->text(), "None");
    EXPECT_TRUE(log.Contains("[Debug] Select an attraction before executing this option"));
    EXPECT_EQ(Engine::GameObject::Find("MaximizeModules"), nullptr) << "hidden";
    ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    menu->Toggle();

    // The teacups selected in the park: their modules go to their limits and the ride is built again in its slot.
    auto* teacups = RideInLevel("ride_teacups");
    ASSERT_NE(teacups, nullptr);
    RunSession()->SelectBuilding(Engine::Ref<ParkBuildings::Building>(teacups));
    ASSERT_FALSE(catalogue->AreAllModulesMaximized("ride_teacups"));
    const int32_t slotIndex = players->Progress().currentParkData->GetBuildingData("ride_teacups")->slotIndex;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("AttractionsButton"));
    EXPECT_EQ(attractions->m_attractionIdText->text(), "ride_teacups");
    ASSERT_NO_FATAL_FAILURE(ClickButton("MaximizeModules"));
    EXPECT_TRUE(RunUntil([&] { return !menu->IsOpen(); }, 60)) << "closed after the placement";
    EXPECT_TRUE(catalogue->AreAllModulesMaximized("ride_teacups"));
    EXPECT_TRUE(RunUntil([&] { return RideInLevel("ride_teacups") != nullptr; }, 600)) << "built again";
    EXPECT_EQ(players->Progress().currentParkData->GetBuildingData("ride_teacups")->slotIndex, slotIndex);

    // Shards: every building raised to its maximum; a second tap still tells each, with nothing added.
    {
        Heard<ParkBuildings::UpdateBuildingShardsProgressionEvent> shards;
        ASSERT_NO_FATAL_FAILURE(OpenMenu());  // a page that closed the menu left the main page up
        ASSERT_NO_FATAL_FAILURE(ClickButton("AttractionsButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("MaximizeShards"));
        EXPECT_EQ(shards.events.size(), config->Buildings().size());
        shards.events.clear();
        ASSERT_NO_FATAL_FAILURE(ClickButton("MaximizeShards"));
        ASSERT_EQ(shards.events.size(), config->Buildings().size());
        for (const auto& e : shards.events) EXPECT_EQ(e.deltaShards, 0) << e.buildingId;
        EXPECT_TRUE(menu->IsOpen()) << "the shards button leaves the page up";
        ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    }

    // Mascots: one level up for every mascot of the sheet (records made from level 0); the reset takes every record away.
    {
        Heard<Mascot::UpdateMascotLevelEvent> levels;
        auto& records = players->Progress().mascotProgression;
        if (records) records->clear();
        ASSERT_NO_FATAL_FAILURE(ClickButton("MascotsButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("UpgradeMascots"));
        EXPECT_FALSE(menu->IsOpen());
        ASSERT_EQ(levels.events.size(), config->Mascots().size());
        for (const auto& e : levels.events) {
            EXPECT_EQ(e.previousLevel, 0) << e.mascotId;
            EXPECT_EQ(e.newLevel, 1) << e.mascotId;
        }
        ASSERT_TRUE(records && records->size() == config->Mascots().size());
        levels.events.clear();
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        ASSERT_NO_FATAL_FAILURE(ClickButton("MascotsButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("DowngradeMascots"));
        EXPECT_TRUE(records->empty());
        ASSERT_EQ(levels.events.size(), config->Mascots().size());
        for (const auto& e : levels.events) EXPECT_EQ(e.newLevel, 0) << e.mascotId;
    }

    // Debug info: the decoration overlay on at the first tap and off at the second; the camera's inertia stays in 0..1.
    {
        Heard<GameEvents::EnableDecorationDebugEvent> overlay;
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        ASSERT_NO_FATAL_FAILURE(ClickButton("DebugInfoButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("DecorationDebug"));
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        ASSERT_NO_FATAL_FAILURE(ClickButton("DebugInfoButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("DecorationDebug"));
        ASSERT_EQ(overlay.events.size(), 2u);
        EXPECT_TRUE(overlay.events[0].enableDecorationDebug);
        EXPECT_FALSE(overlay.events[1].enableDecorationDebug);
        ASSERT_NO_FATAL_FAILURE(OpenMenu());
        ASSERT_NO_FATAL_FAILURE(ClickButton("DebugInfoButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("CameraInertia"));
        auto* inertia = menu->m_cheatDebugInfoGroup->m_cameraInertiaGroup;
        for (int i = 0; i < 25; ++i) ASSERT_NO_FATAL_FAILURE(ClickButton("IncreaseInertia"));
        EXPECT_EQ(inertia->m_inertiaValueText->text(), "Inertia: 1.00");
        for (int i = 0; i < 25; ++i) ASSERT_NO_FATAL_FAILURE(ClickButton("DecreaseInertia"));
        EXPECT_EQ(inertia->m_inertiaValueText->text(), "Inertia: 0.00");
        // A tap is one step; held, the step repeats, faster the longer it is held.
        ASSERT_NO_FATAL_FAILURE(ClickButton("IncreaseInertia"));
        EXPECT_EQ(inertia->m_inertiaValueText->text(), "Inertia: 0.05");
        auto* hold = Engine::GameObject::Find("IncreaseInertia")->GetComponent<UIWidgets::HoldButtonLogic>();
        ASSERT_NE(hold, nullptr);
        Engine::UI::PointerEventData press;
        hold->OnPointerDown(press);
        EXPECT_EQ(inertia->m_inertiaValueText->text(), "Inertia: 0.10");
        const float pressedAt = Engine::Time::time();
        while (Engine::Time::time() - pressedAt < 1.2f) Engine::World::Instance().RunFrames(1);
        hold->OnPointerUp(press);
        const std::string held = inertia->m_inertiaValueText->text();
        EXPECT_GT(held, std::string("Inertia: 0.25")) << "a second held repeats the step several times";
        Engine::World::Instance().RunFrames(30);
        EXPECT_EQ(inertia->m_inertiaValueText->text(), held) << "released, it stops";
        ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
        ASSERT_NO_FATAL_FAILURE(ClickButton("BackButton"));
    }

    // Tournaments: without one running only the label, the switch and the back button show; the rank input clamps.
    ASSERT_NO_FATAL_FAILURE(ClickButton("TournamentsButton"));
    auto* tournaments = menu->m_cheatTournamentsGroup;
    EXPECT_EQ(tournaments->m_tournamentIdText->text(), "No tournament");
    EXPECT_FALSE(tournaments->ControlsShown());
    struct Rank {
        const char* typed;
        const char* kept;
    };
    for (const auto& r : {Rank{"25", "20"}, Rank{"0", "1"}, Rank{"-4", "1"}, Rank{"7", "7"}, Rank{"abc", "abc"}}) {
        tournaments->OnInputFieldValueChanged(r.typed);
        EXPECT_EQ(tournaments->RankInput(), r.kept) << r.typed;
    }
    {
        Heard<GameEvents::ForceLocalUserRank> ranks;
        tournaments->OnSetLocalUserRankButtonClicked();
        EXPECT_TRUE(ranks.events.empty()) << "no whole number, nothing raised";
        tournaments->OnInputFieldValueChanged("3");
        tournaments->OnSetLocalUserRankButtonClicked();
        ASSERT_EQ(ranks.events.size(), 1u);
        EXPECT_EQ(ranks.events[0].desiredRank, 3);
    }
}

TEST_F(CheatMenuChain, TheGachaTestSceneListsEachOpeningsPullsTheBoxContentsTheBalancesAndTheMascots) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    const Config* config = Config::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("GachaButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("GachaTestScene"));
    EXPECT_FALSE(menu->IsOpen());
    Devtools::GachaTestController* scene = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* panel = Engine::GameObject::Find("GachaTestPanel");
        scene = panel ? panel->GetComponent<Devtools::GachaTestController>() : nullptr;
        return scene && scene->Wired();
    }, 600)) << "the scene comes up wired: the configuration was read already";

    // The balances and one row per mascot of the sheet, with the saved level.
    EXPECT_EQ(scene->m_goldText->text(), "Gold: " + std::to_string(ledger->GetCurrency(Currency::Gold)));
    ledger->ChangeCurrencyValue(Currency::Gems, 12, Currencies::CurrencyReason::Cheat);
    EXPECT_EQ(scene->m_gemsText->text(), "Gems: " + std::to_string(ledger->GetCurrency(Currency::Gems)));
    for (const auto& row : config->Mascots()) {
        auto* line = scene->MascotRow(row.id);
        ASSERT_NE(line, nullptr) << row.id;
        EXPECT_EQ(line->m_levelText->text(), "level: " + std::to_string(players->Progress().GetMascotLevel(row.id)));
    }

    // Two openings in a row leave only the second's rows, one per pull.
    const std::string box = config->GachaBoxes().front().id;
    EXPECT_EQ(scene->m_inputBoxId, box) << "the first box of the sheet is chosen";
    scene->OnClickOpenGachaBox();
    ASSERT_TRUE(RunUntil([&] { return !scene->ResultRows().empty(); }, 300));
    Engine::World::Instance().RunFrames(5);
    scene->m_inputBoxId = "gacha_attraction_medium";
    scene->OnClickOpenGachaBox();
    Engine::World::Instance().RunFrames(5);
    ASSERT_FALSE(scene->ResultRows().empty());
    for (auto* row : scene->ResultRows()) {
        auto* pull = row->GetComponent<Devtools::GachaTestPullResolution>();
        ASSERT_NE(pull, nullptr) << "only pull rows";
        EXPECT_EQ(pull->m_poolIdText->text().rfind("<b>poolId</b>: ", 0), 0u);
    }

    // The contents of a box: one row with its id and the guaranteed and optional lists.
    scene->OnClickGetContentInfoButton();
    ASSERT_TRUE(RunUntil([&] {
        return scene->ResultRows().size() == 1 && scene->ResultRows()[0]->GetComponent<Devtools::GachaTestBoxContentInfo>();
    }, 300));
    auto* content = scene->ResultRows()[0]->GetComponent<Devtools::GachaTestBoxContentInfo>();
    EXPECT_EQ(content->m_gachaBoxIdText->text(), "<b>gachaBoxId</b>: gacha_attraction_medium");
    EXPECT_EQ(content->m_rewardsGuaranteedText->text().rfind("<b>guaranteed</b>: [", 0), 0u);
    EXPECT_EQ(content->m_rewardsWithOptionsText->text().rfind("<b>not guaranteed", 0), 0u);

    // A box the service rejects clears the results.
    scene->m_inputBoxId = "no_such_box";
    scene->OnClickOpenGachaBox();
    EXPECT_TRUE(RunUntil([&] { return scene->ResultRows().empty(); }, 300));

    // Closing the scene hands the service's answers back: the game's own openings go on.
    ClickUI(scene->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !SceneLoaded(Devtools::GachaTestController::kSceneName); }, 300));
    const auto& opened = players->Progress().openedGachaBoxes;
    const size_t before = opened ? opened->size() : 0;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ASSERT_NO_FATAL_FAILURE(ClickButton("GachaButton"));
    ASSERT_NO_FATAL_FAILURE(ClickButton("UnlockGachaBoxes"));
    EXPECT_TRUE(RunUntil([&] { return opened && opened->size() > before; }, 600));
}

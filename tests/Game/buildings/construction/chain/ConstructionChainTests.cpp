// The real start-up on the main park, with its window and interface: a ride
// is previewed in a free slot through the slots manager, and the player
// clicks the confirm button of the panel over it; the ride is paid and a crew
// flies from the hut standing in the level to the construction site, which
// counts down to the build's end; the build ends, the player clicks the open
// button over the wrapped ride, which opens with its stars and works; then it
// evolves and the player reopens it by its button.
//
// With BUSTLEFIELD_CHAIN_SHOTS set to a folder, the ride under construction
// and the wrapped ride are written there as pictures.
#include <gtest/gtest.h>

#include "Engine/Core/Ref.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/Log.h"
#include <cstdlib>
#include <filesystem>

#include "Engine/Window/Window.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/construction/SkipTimer.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/evolved/EvolvedPopup.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/AdsData.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/core/events/PopupEvents.h"
#include <any>
#include <functional>

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

constexpr const char* kRide = "ride_bumpers";

template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(VEventManager::EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class ConstructionChain : public TestSupport::InProcessGame {
protected:
    ConstructionChain() : InProcessGame("construction") {}

    // Launched and every saved building placed.
    void Start(long long serverTimeMs = kServerTimeMs, bool window = false) {
        Heard<GameEvents::AllParkBuildingsPlaced> placedAll;
        Launch(window, serverTimeMs);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
        ASSERT_TRUE(RunUntil([&] { return !placedAll.events.empty(); }, 3000));
    }
    ParkBuildings::Attraction* RideInLevel(const std::string& id) {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>(true))
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }
    static ParkBuildings::RideStepButtons* ButtonsOf(ParkBuildings::Attraction* ride) {
        auto* hub = ride ? ride->m_buildingModule : nullptr;
        return hub ? hub->gameObject()->GetComponentInChildren<ParkBuildings::RideStepButtons>(true) : nullptr;
    }
    // The camera over the ride, a few frames drawn, so its buttons stand on screen.
    void LookAt(ParkBuildings::Attraction* ride) {
        const Engine::Vector3 at = ride->transform()->position();
        EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = {at.x, at.y, 0}, .immediately = true, .tempUnlockBounds = true});
        Engine::World::Instance().RunFrames(3);
    }
    // A picture of the window into the folder of BUSTLEFIELD_CHAIN_SHOTS, when it is set.
    static void Shot(const char* name) {
        const char* dir = std::getenv("BUSTLEFIELD_CHAIN_SHOTS");
        if (!dir || !*dir || !Engine::Window::Main()) return;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(Engine::Window::Main()->SaveScreenshot((std::filesystem::path(dir) / name).string()));
    }
};


bool Logged(const Engine::Log::Capture& log, const std::string& text) {
    for (auto& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(ConstructionChain, ARideIsBuiltByAFlyingCrewOpenedWithStarsAndEvolved) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start(kServerTimeMs, true));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(layout && slots && catalogue && ledger && players);
    ASSERT_TRUE(OpenTheEntrance(layout));

    // The teacups standing in the level count their photo-booth visitors under their analytics id.
    auto* teacups = RideInLevel("ride_teacups");
    ASSERT_NE(teacups, nullptr);
    auto* booth = teacups->m_buildingModule->gameObject()->GetComponentInChildren<ParkBuildings::PhotoBooth>(true);
    ASSERT_NE(booth, nullptr);
    EXPECT_EQ(booth->AnalyticsBuildingId(), teacups->Config()->analyticsId);
    EXPECT_FALSE(booth->AnalyticsBuildingId().empty());

    // The level's huts: the free one is ready, the others show their buy sign.
    std::vector<Builders::BuildersHutDraggable*> huts;
    auto* hutsRoot = Engine::GameObject::Find("BuildersHuts");
    ASSERT_NE(hutsRoot, nullptr) << "the level's huts";
    for (auto* hut : hutsRoot->GetComponentsInChildren<Builders::BuildersHutDraggable>(true)) huts.push_back(hut);
    ASSERT_EQ(huts.size(), 3u);
    EXPECT_TRUE(huts[0]->HutBought());
    EXPECT_FALSE(huts[1]->HutBought());
    EXPECT_FALSE(huts[2]->HutBought());

    // The build menu's road: a free slot, the preview of the ride in it.
    ParksSystem::Slot* slot = slots->FindFirstEmptySlot();
    ASSERT_NE(slot, nullptr);
    const int slotIndex = slot->Index();
    ParksSystem::SlotsManager::SelectSlot(RunSession(), slot);
    const auto* row = catalogue->GetBuilding(kRide);
    ASSERT_NE(row, nullptr);
    EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* preview = slots->PreviewObject();
        ride = preview ? preview->GetComponentInChildren<ParkBuildings::Attraction>(true) : nullptr;
        return ride && ride->IsInitialized();
    }, 3000)) << [&] {
        std::string out;
        for (auto& line : log.Lines())
            if (line.text.find("Slot") != std::string::npos || line.text.find("rror") != std::string::npos) out += line.text + "\n";
        return out;
    }();
    EXPECT_TRUE(ride->Locked());
    EXPECT_FALSE(ride->IsWorking());
    auto* hub = ride->m_buildingModule;
    ASSERT_TRUE(hub && hub->placementPanel && hub->openButton && hub->reopenButton);
    auto* buttons = ButtonsOf(ride);
    ASSERT_TRUE(buttons && buttons->placement && buttons->openButton && buttons->reopenButton);
    EXPECT_EQ(hub->placementPanel.Get(), buttons->placement->panel) << "the hub shows the panel over the ride";
    EXPECT_TRUE(buttons->placement->IsShown());
    EXPECT_TRUE(buttons->placement->IsEmotionPlateShown()) << "the bumpers change moods";
    EXPECT_FALSE(hub->openButton->activeSelf());
    EXPECT_FALSE(hub->reopenButton->activeSelf());
    // The hub's queues carry the ride's ids and its mood data.
    ASSERT_TRUE(hub->queueController && hub->exitZone && hub->exitZone->GetQueueController());
    EXPECT_EQ(hub->queueController->QueueId(), ride->GetUniqueId());
    EXPECT_EQ(hub->exitZone->GetQueueController()->QueueId(), ride->GetUniqueId() + "_exit");

    // A tap on the locked ride itself is no confirmation.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    const int64_t stars = ledger->GetCurrency(Currencies::Currency::Star);
    ride->OnTap();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold);

    // The player clicks the panel's confirm: paid, the site stands, the crew takes off from the free hut and lands.
    Heard<Builders::BuildersHutTargetSetEvent> targets;
    Heard<Builders::BuilderArrivedToConstructionEvent> arrived;
    LookAt(ride);
    Shot("ride-placement-panel.png");
    ClickUI(buttons->placement->confirmButton->gameObject());
    auto record = players->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->building);
    EXPECT_EQ(record->slotIndex, slotIndex);
    EXPECT_LT(ledger->GetCurrency(Currencies::Currency::Gold), gold);
    EXPECT_TRUE(players->Progress().currentParkData->IsAttractionPlaced(kRide));
    ASSERT_NE(ride->ConstructionSite(), nullptr);
    EXPECT_FALSE(buttons->placement->IsShown());
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始建造设施"));
    // The site counts down to the build's end over itself, its skip button beside.
    auto* site = ride->ConstructionSite()->GetComponent<ParkBuildings::UnderConstruction>();
    ASSERT_TRUE(site && site->buildingTimer && site->skipTimer);
    EXPECT_EQ(site->buildingTimer->Timer(), record->buildDate);
    EXPECT_TRUE(site->skipTimer->activeInHierarchy());
    Engine::UI::Text* countdown = site->buildingTimer->m_text;
    ASSERT_NE(countdown, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !countdown->text().empty(); }, 600));
    const std::string firstText = countdown->text();
    bool shownLeft = false;  // the time left of the 600-s build, as the countdown writes it
    for (int left = 580; left <= 600 && !shownLeft; ++left) shownLeft = firstText == TimeFormatter::ShortFormat(left);
    EXPECT_TRUE(shownLeft) << firstText;
    Shot("ride-under-construction.png");
    // The site's skip panel offers to finish this construction now, for the gems of the time left.
    auto* panel = site->skipTimer->GetComponent<ParkBuildings::SkipTimer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BuildingId(), kRide);
    EXPECT_EQ(panel->FinishDate(), record->buildDate);
    EXPECT_GT(panel->GetPrice(), 0);
    EXPECT_TRUE(record->building);
    ASSERT_EQ(targets.events.size(), 1u);
    EXPECT_EQ(targets.events[0].buildersHutId, huts[0]->HutId());
    EXPECT_TRUE(targets.events[0].targetBuildingsData.justStarted);
    EXPECT_EQ(targets.events[0].targetBuildingsData.buildersPositions.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return arrived.events.size() == 3; }, 60 * 60)) << "the crew never landed";
    EXPECT_TRUE(record->building) << "600 s of building are not over";

    // The build time shortened (as an ad skip does): the build ends, the crew goes home.
    auto* clock = Project<Clock::IServerTimerManager>();
    ASSERT_NE(clock, nullptr);
    record->buildDate = clock->GetCurrentDateTimeUtc();
    Heard<GameEvents::BuildingBuilt> built;
    EventManager::Instance().Raise(GameEvents::BuildingSkipTime{.buildingId = kRide});
    ASSERT_EQ(built.events.size(), 1u);
    EXPECT_FALSE(record->building);
    EXPECT_EQ(huts[0]->TargetId(), "") << "the crew is home and the hut free";
    EXPECT_TRUE(ride->ShouldOpen());
    EXPECT_FALSE(ride->IsWorking());
    EXPECT_FALSE(hub->placementPanel->activeSelf());
    EXPECT_TRUE(hub->openButton->activeSelf()) << "the built ride waits for its open button";
    ride->OnTap();
    EXPECT_TRUE(ride->ShouldOpen()) << "a tap on the wrapped ride does not open it";

    // The player clicks the open button: stars of a Rare ride, the remote save, the site gone, the ride working.
    Heard<GameEvents::BuildingOpened> opened;
    LookAt(ride);
    Shot("ride-wrapped-with-open-button.png");
    ClickUI(buttons->openButton->gameObject());
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_TRUE(record->opened);
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Star) - stars, 250);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 建造设施完成 (remote)"));
    ASSERT_TRUE(RunUntil([&] { return ride->ConstructionSite() == nullptr; }, 60));
    EXPECT_TRUE(ride->IsWorking());
    Heard<GameEvents::OpenMenuRequest> menus;
    ride->OnTap();
    EXPECT_EQ(menus.events.size(), 1u) << "a working ride opens its upgrades";

    // An evolution closes it behind the evolution site; skipped, it waits to be reopened.
    auto evolution = catalogue->GetEvolutionByLevel(kRide, 2);
    ASSERT_NE(evolution, nullptr);
    EventManager::Instance().Raise(
        GameEvents::EvolutionStarted{.buildingId = kRide, .evolution = evolution.get(), .actionTarget = nullptr});
    EXPECT_TRUE(record->evolving);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始升级设施"));
    EXPECT_NE(ride->EvolutionSite(), nullptr);
    EXPECT_FALSE(ride->IsWorking());
    Heard<GameEvents::BuildingEvolvedEvent> evolved;
    EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped{.buildingId = kRide});
    ASSERT_EQ(evolved.events.size(), 1u);
    EXPECT_FALSE(hub->openButton->activeSelf());
    EXPECT_TRUE(hub->reopenButton->activeSelf());
    Heard<GameEvents::EvolutionFinished> finished;
    LookAt(ride);
    Shot("ride-evolved-with-reopen-button.png");
    ClickUI(buttons->reopenButton->gameObject());
    ASSERT_EQ(finished.events.size(), 1u);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 升级设施完成 (remote)"));
    EXPECT_TRUE(record->reopened);
    EXPECT_EQ(record->evolutionLevel, 2);
    EXPECT_FALSE(hub->reopenButton->activeSelf());
    EXPECT_TRUE(ride->IsWorking());

    // The evolved popup the reopening showed is closed by the player.
    ParkBuildings::EvolvedPopup* evolvedPopup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("EvolvedPopup");
        evolvedPopup = go ? go->GetComponent<ParkBuildings::EvolvedPopup>() : nullptr;
        return evolvedPopup && evolvedPopup->IsShown();
    }, 600)) << "the reopening showed no evolved popup";
    // It shows what the reopened ride's evolution gave, so it came with the ride and its evolutions.
    EXPECT_FALSE(log.Contains(Engine::Log::Level::Error, "[EvolvedPopup] opened without its building or evolutions"));
    // A closed popup may be gone at once: it is watched through a handle that reads empty then.
    Engine::Ref<ParkBuildings::EvolvedPopup> evolvedShown(evolvedPopup);
    ClickUI(evolvedPopup->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !evolvedShown || !evolvedShown->IsShown(); }, 600));

    // The carousel stands with its queue under a hub too: the hub's reopen button, over it, reopens it after an evolution.
    auto* carousel = RideInLevel("ride_carousel");
    ASSERT_NE(carousel, nullptr);
    auto* own = ButtonsOf(carousel);
    ASSERT_TRUE(own && !own->OwnedByRide() && own->reopenButton);
    EXPECT_FALSE(own->reopenButton->gameObject()->activeInHierarchy());
    auto carouselEvolution = catalogue->GetEvolutionByLevel("ride_carousel", 2);
    ASSERT_NE(carouselEvolution, nullptr);
    EventManager::Instance().Raise(GameEvents::EvolutionStarted{
        .buildingId = "ride_carousel", .evolution = carouselEvolution.get(), .actionTarget = nullptr});
    EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped{.buildingId = "ride_carousel"});
    EXPECT_TRUE(own->reopenButton->gameObject()->activeInHierarchy());
    LookAt(carousel);
    Shot("carousel-evolved-with-reopen-button.png");
    ClickUI(own->reopenButton->gameObject());
    auto carouselRecord = players->Progress().currentParkData->GetBuildingData("ride_carousel");
    ASSERT_TRUE(carouselRecord);
    EXPECT_TRUE(carouselRecord->reopened);
    EXPECT_EQ(carouselRecord->evolutionLevel, 2);
    EXPECT_TRUE(carousel->IsWorking());
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

TEST_F(ConstructionChain, ARideStartedBeforeQuittingFinishesAtItsSavedDateAfterARestart) {
    Engine::Log::Capture log;
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(slots && catalogue && ledger);
    ParksSystem::SlotsManager::SelectSlot(RunSession(), slots->FindFirstEmptySlot());
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = catalogue->GetBuilding(kRide), .previewFromCheat = false});
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    ASSERT_TRUE(ButtonsOf(ride) && ButtonsOf(ride)->placement);
    ButtonsOf(ride)->placement->confirmButton->OnTap().Invoke();
    auto record = Project<Progress::IPlayerService>()->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record && record->building);
    const auto buildDate = record->buildDate;
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 开始建造设施"));
    Stop();

    // Ten minutes and more later (the build takes 600 s), the saved ride stands in its slot and is done.
    ASSERT_NO_FATAL_FAILURE(Start(kServerTimeMs + 700 * 1000));
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    record = Project<Progress::IPlayerService>()->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record);
    ASSERT_TRUE(RunUntil([&] { return !ride->IsBuilding(); }, 600));
    EXPECT_FALSE(record->building);
    EXPECT_EQ(record->buildDate, buildDate) << "the saved date held";
    EXPECT_TRUE(ride->ShouldOpen());
    ASSERT_TRUE(ButtonsOf(ride) && ButtonsOf(ride)->openButton);
    EXPECT_TRUE(ButtonsOf(ride)->openButton->gameObject()->activeInHierarchy());
    ButtonsOf(ride)->openButton->OnTap().Invoke();
    EXPECT_TRUE(record->opened);
    EXPECT_TRUE(Logged(log, "ride_bumpers: save 建造设施完成 (remote)"));
}

// The skip panel over a ride under construction in the running game: its gem
// price from the finish date, the advertisement's cut up to the ride's limit
// and then its refusal text, a free cut once advertisements are removed that
// ends a timer shorter than the cut at once, and the gems that finish it; each
// skip saves once.
TEST_F(ConstructionChain, TheSkipPanelPricesTheTimeLeftCutsItUpToTheLimitAndFinishesTheBuild) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(slots && catalogue && ledger && players);
    ParksSystem::SlotsManager::SelectSlot(RunSession(), slots->FindFirstEmptySlot());
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = catalogue->GetBuilding(kRide), .previewFromCheat = false});
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    ButtonsOf(ride)->placement->confirmButton->OnTap().Invoke();
    auto record = players->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record && record->building);
    auto* site = ride->ConstructionSite() ? ride->ConstructionSite()->GetComponent<ParkBuildings::UnderConstruction>() : nullptr;
    ASSERT_TRUE(site && site->skipTimer);
    auto* panel = site->skipTimer->GetComponent<ParkBuildings::SkipTimer>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(site->skipTimer->activeInHierarchy());
    auto* clock = Project<Clock::IServerTimerManager>();
    ASSERT_NE(clock, nullptr);
    // The bumper cars: 300 s cut by an advertisement, 3 cuts; a skip costs half a gem a minute.
    panel->isAdReady = [](const std::string& placement) { return placement == "fast_mfzs"; };
    std::vector<std::function<void()>> watching;
    panel->showRewardedAd = [&](const std::string&, std::function<void()> done) { watching.push_back(std::move(done)); };
    Heard<GameEvents::ShowFloatingMessage> texts;
    // Each local save steps the save counter by one.
    const auto saves = [&] { return Project<Progress::IPlayerDataProvider>()->PlayerData()->jorv_version; };

    // 90.5 minutes left: 45 gems, and the caption of the cut (over 30 minutes) with the ad button.
    record->buildDate = clock->GetCurrentDateTimeUtc().AddSeconds(5430);
    ride->UpdateBuildingState();
    EXPECT_EQ(panel->GetPrice(), 45);
    ASSERT_NE(panel->m_currencyItem, nullptr);
    EXPECT_EQ(panel->m_currencyItem->m_currencyText->PlainText(), "45");
    EXPECT_TRUE(panel->m_adsTitle->gameObject()->activeSelf());
    EXPECT_TRUE(panel->m_adsButton->gameObject()->activeSelf());
    EXPECT_FALSE(panel->m_freeButton->gameObject()->activeSelf());

    // Three advertisements, each 300 s off once watched, one save each; the fourth is refused with its text.
    for (int cut = 1; cut <= 3; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut));
        const auto before = record->buildDate;
        panel->m_adsButton->OnTap().Invoke();
        ASSERT_EQ(watching.size(), size_t(cut));
        EXPECT_EQ(record->buildDate, before) << "nothing is cut before the advertisement ends";
        const auto saved = saves();
        watching.back()();
        EXPECT_EQ(saves(), saved + 1);
        EXPECT_EQ(record->skipped_by_ads, cut);
        EXPECT_EQ((before - record->buildDate).TotalSeconds(), 300);
        EXPECT_EQ(panel->FinishDate(), record->buildDate);
    }
    EXPECT_FALSE(panel->m_adsButton->gameObject()->activeSelf()) << "the limit hides the cut";
    EXPECT_FALSE(panel->m_adsTitle->gameObject()->activeSelf());
    panel->AdsButton();
    EXPECT_EQ(watching.size(), 3u);
    ASSERT_FALSE(texts.events.empty());
    EXPECT_EQ(texts.events.back().key, "SKIP_TIME_CUTS_USED_UP");

    // Advertisements removed and a fresh timer of 2 minutes (below the cut): the free cut ends the build at once.
    players->Ads().remove_ads_purchased = true;
    record->skipped_by_ads = 0;
    record->buildDate = clock->GetCurrentDateTimeUtc().AddSeconds(120);
    ride->UpdateBuildingState();
    EXPECT_FALSE(panel->m_adsButton->gameObject()->activeSelf());
    ASSERT_TRUE(panel->m_freeButton->gameObject()->activeSelf());
    Heard<GameEvents::BuildingBuilt> built;
    Heard<GameEvents::AdFreeWatchEvent> free;
    const auto saved = saves();
    panel->m_freeButton->OnTap().Invoke();
    EXPECT_EQ(saves(), saved + 1);
    EXPECT_EQ(free.events.size(), 1u);
    ASSERT_EQ(built.events.size(), 1u);
    EXPECT_FALSE(record->building);
}

TEST_F(ConstructionChain, TheSkipPanelsGemsFinishTheBuildOrOpenTheGemShortage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(slots && catalogue && ledger && players);
    ParksSystem::SlotsManager::SelectSlot(RunSession(), slots->FindFirstEmptySlot());
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = catalogue->GetBuilding(kRide), .previewFromCheat = false});
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (ride = RideInLevel(kRide)) != nullptr; }, 3000));
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Purchase);
    ButtonsOf(ride)->placement->confirmButton->OnTap().Invoke();
    auto record = players->Progress().currentParkData->GetBuildingData(kRide);
    ASSERT_TRUE(record && record->building);
    auto* panel = ride->ConstructionSite()->GetComponent<ParkBuildings::UnderConstruction>()->skipTimer->GetComponent<ParkBuildings::SkipTimer>();
    ASSERT_NE(panel, nullptr);
    auto* clock = Project<Clock::IServerTimerManager>();
    record->buildDate = clock->GetCurrentDateTimeUtc().AddSeconds(5430);
    ride->UpdateBuildingState();
    ASSERT_EQ(panel->GetPrice(), 45);
    using Currencies::Currency;

    // 44 gems: nothing paid; the shortage popup (this edition sells gems) names the skip and its price.
    ledger->ChangeCurrencyValue(Currency::Gems, 44 - ledger->GetCurrency(Currency::Gems), Currencies::CurrencyReason::Purchase);
    Heard<Popups::OpenPopupRequest> requests;
    panel->m_gemsButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 44);
    EXPECT_TRUE(record->building);
    ASSERT_FALSE(requests.events.empty());
    const auto& lack = requests.events.back();
    EXPECT_EQ(lack.popup, Popups::Popup::LackHardCurrency);
    ASSERT_TRUE(lack.metadata);
    EXPECT_EQ(std::any_cast<std::string>(lack.metadata->at("name")), "skip_timer_new_ride");
    EXPECT_EQ(std::any_cast<int64_t>(lack.metadata->at("elementPrice")), 45);

    // 45 gems: paid with the skip reason, the build finished, one save.
    ledger->ChangeCurrencyValue(Currency::Gems, 1, Currencies::CurrencyReason::Purchase);
    Heard<GameEvents::CurrencyChanged> paid;
    Heard<GameEvents::BuildingBuilt> built;
    const auto saved = Project<Progress::IPlayerDataProvider>()->PlayerData()->jorv_version;
    panel->m_gemsButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 0);
    ASSERT_EQ(paid.events.size(), 1u);
    EXPECT_EQ(paid.events[0].reason, Currencies::CurrencyReason::SkipTimer);
    ASSERT_EQ(built.events.size(), 1u);
    EXPECT_FALSE(record->building);
    EXPECT_EQ(Project<Progress::IPlayerDataProvider>()->PlayerData()->jorv_version, saved + 1);
}

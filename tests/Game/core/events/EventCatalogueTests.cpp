// Every event of the shared catalogue carries the field values its
// constructor was given, in the order of declaration (values differ per
// field, so a swap shows); the bus hands an event to the listeners of its own
// class only, checked once below.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Game/config/Buildings.h"  // the row the building events point at
#include "Game/core/events/GameEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace {

using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VEventManager::GameEvent;

// Distinct addresses standing for the scene objects and records an event
// points at; they are compared, never dereferenced.
alignas(64) unsigned char g_objects[64 * 16];
template <class T>
T* Fake(int index) {
    return reinterpret_cast<T*>(g_objects + 64 * (index % 16));
}

class Sentinel : public GameEvent {};

struct Probe {
    int base = 0;
    int application = 0;
    int sentinel = 0;
    void OnBase(const GameEvent&) { ++base; }
    void OnApplication(const ApplicationEvents::ApplicationEvent&) { ++application; }
    void OnSentinel(const Sentinel&) { ++sentinel; }
};

// Raises the event with one listener of its own class: that listener is
// called once, with the event as raised.
template <class E>
std::optional<E> Deliver(E event) {
    auto& bus = EventManager::Instance();
    Probe probe;
    std::optional<E> received;
    int calls = 0;
    auto own = EventDelegate<E>::Bind(&probe, "own", [&](E& e) {
        ++calls;
        received.emplace(e);
    });
    bus.AddListener(own);
    bus.Raise(std::move(event));
    bus.RemoveListener(own);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bus.ListenerCountOf<E>(), 0u);
    return received;
}

// Raises the event with listeners of its own class, of GameEvent, of the
// application events' base and of an unrelated event: only its own hear it.
template <class E>
void ExpectOnlyOwnClassHears(E event) {
    auto& bus = EventManager::Instance();
    Probe probe;
    int calls = 0;
    auto own = EventDelegate<E>::Bind(&probe, "own", [&](E&) { ++calls; });
    EventDelegate<GameEvent> base(&probe, &Probe::OnBase);
    EventDelegate<ApplicationEvents::ApplicationEvent> application(&probe, &Probe::OnApplication);
    EventDelegate<Sentinel> sentinel(&probe, &Probe::OnSentinel);
    bus.AddListener(own);
    bus.AddListener(base);
    bus.AddListener(application);
    bus.AddListener(sentinel);
    bus.Raise(std::move(event));
    bus.RemoveListener(own);
    bus.RemoveListener(base);
    bus.RemoveListener(application);
    bus.RemoveListener(sentinel);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(probe.base, 0);
    EXPECT_EQ(probe.application, 0);
    EXPECT_EQ(probe.sentinel, 0);
}

}  // namespace

TEST(EventCatalogue, ApplicationParkAndWorldMapEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        SCOPED_TRACE("StartAppLoadingTime");
        auto got = Deliver(ApplicationEvents::StartAppLoadingTime{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("StageAppLoadingTime");
        auto got = Deliver(ApplicationEvents::StageAppLoadingTime(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->stageId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("FinishAppLoadingTime");
        auto got = Deliver(ApplicationEvents::FinishAppLoadingTime{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("SessionStateChanged");
        auto got = Deliver(ApplicationEvents::SessionStateChanged(true, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->paused, (true));
        EXPECT_EQ(got->shouldIgnore, (false));
    }
    {
        SCOPED_TRACE("ApplicationPaused");
        auto got = Deliver(ApplicationEvents::ApplicationPaused(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->paused, (true));
    }
    {
        SCOPED_TRACE("ApplicationFocusChanged");
        auto got = Deliver(ApplicationEvents::ApplicationFocusChanged(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->focusActive, (true));
    }
    {
        SCOPED_TRACE("DeeplinkReceivedEvent");
        auto got = Deliver(ApplicationEvents::DeeplinkReceivedEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->deeplinkUrl, (std::string("v0")));
    }
    {
        SCOPED_TRACE("LoadingAnimationRequest");
        auto got = Deliver(GameEvents::LoadingAnimationRequest(true, std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->show, (true));
        EXPECT_EQ(got->message, (std::string("v1")));
    }
    {
        SCOPED_TRACE("RestarLoadAssetsEvents");
        auto got = Deliver(Bustlefield::AssetsEvents::RestarLoadAssetsEvents{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RestarLoadAssetsSceneEvents");
        auto got = Deliver(Bustlefield::AssetsEvents::RestarLoadAssetsSceneEvents(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AssetsPreloadEvent");
        auto got = Deliver(GameEvents::AssetsPreloadEvent(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->loading, (true));
    }
    {
        SCOPED_TRACE("CDNLoadingTime");
        auto got = Deliver(GameEvents::CDNLoadingTime(std::string("v0"), 101));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->group, (std::string("v0")));
        EXPECT_EQ(got->time, (101));
    }
    {
        SCOPED_TRACE("BeforeParkInitialised");
        auto got = Deliver(GameEvents::BeforeParkInitialised(100));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (100));
    }
    {
        SCOPED_TRACE("GridInitialised");
        auto got = Deliver(GameEvents::GridInitialised(Fake<Bustlefield::GridLayout>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->gridLayout, (Fake<Bustlefield::GridLayout>(0)));
    }
    {
        SCOPED_TRACE("ParkInitialised");
        auto got = Deliver(GameEvents::ParkInitialised(std::string("v0"), std::vector<std::string>{"a1", "b1"}, Fake<Bustlefield::ParksSystem::ParkLayout>(2)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->listUnlockedExpansions, (std::vector<std::string>{"a1", "b1"}));
        EXPECT_EQ(got->parkLayout, (Fake<Bustlefield::ParksSystem::ParkLayout>(2)));
    }
    {
        SCOPED_TRACE("ParkUninitialised");
        auto got = Deliver(GameEvents::ParkUninitialised(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->goingToWorldMap, (false));
    }
    {
        SCOPED_TRACE("ParkStoppedEvent");
        auto got = Deliver(GameEvents::ParkStoppedEvent(std::string("v0"), static_cast<GameEvents::Popup>(2), true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->popupToWaitClosing, (static_cast<GameEvents::Popup>(2)));
        EXPECT_EQ(got->exitPlayerSession, (true));
    }
    {
        SCOPED_TRACE("ParkUnlockableBuildingsSetupCompleted");
        auto got = Deliver(GameEvents::ParkUnlockableBuildingsSetupCompleted{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("AllParkBuildingsPlaced");
        auto got = Deliver(GameEvents::AllParkBuildingsPlaced(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ParkPrepopulationFinishedEvent");
        auto got = Deliver(GameEvents::ParkPrepopulationFinishedEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ForceUpdateSlotsEvent");
        auto got = Deliver(GameEvents::ForceUpdateSlotsEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("PlaceBuildingsRequest");
        auto got = Deliver(GameEvents::PlaceBuildingsRequest{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ParkUpdatedBounds");
        auto got = Deliver(GameEvents::ParkUpdatedBounds(GameEvents::Bounds{Engine::Vector3(1.f, 2.f, 0.f), Engine::Vector3(3.f, 4.f, 0.f)}));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->bounds, (GameEvents::Bounds{Engine::Vector3(1.f, 2.f, 0.f), Engine::Vector3(3.f, 4.f, 0.f)}));
    }
    {
        SCOPED_TRACE("ObstacleAdded");
        auto got = Deliver(GameEvents::ObstacleAdded(Fake<Engine::Collider2D>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collider, (Fake<Engine::Collider2D>(0)));
    }
    {
        SCOPED_TRACE("ObstacleRemoved");
        auto got = Deliver(GameEvents::ObstacleRemoved(Fake<Engine::Collider2D>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collider, (Fake<Engine::Collider2D>(0)));
    }
    {
        SCOPED_TRACE("Bus");
        auto got = Deliver(GameEvents::Bus(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visible, (true));
    }
    {
        SCOPED_TRACE("BusLeaveEvent");
        auto got = Deliver(GameEvents::BusLeaveEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("BusArriveEvent");
        auto got = Deliver(GameEvents::BusArriveEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ParkPreviewExpansionEvent");
        auto got = Deliver(GameEvents::ParkPreviewExpansionEvent(Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0), Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1), Fake<Engine::Transform>(2)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->fromParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0)));
        EXPECT_EQ(got->toParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)));
        EXPECT_EQ(got->exitButton, (Fake<Engine::Transform>(2)));
    }
    {
        SCOPED_TRACE("ParkCancelPreviewExpansionEvent");
        auto got = Deliver(GameEvents::ParkCancelPreviewExpansionEvent(Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0), Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->fromParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0)));
        EXPECT_EQ(got->toParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)));
    }
    {
        SCOPED_TRACE("ParkBeforeExpanded");
        auto got = Deliver(GameEvents::ParkBeforeExpanded(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ParkExpanded");
        auto got = Deliver(GameEvents::ParkExpanded(100, std::string("v1"), true, Fake<IParkActionTarget>(3)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->level, (100));
        EXPECT_EQ(got->id, (std::string("v1")));
        EXPECT_EQ(got->isDefaultExpansion, (true));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(3)));
    }
    {
        SCOPED_TRACE("OnPreviewExpansion");
        auto got = Deliver(GameEvents::OnPreviewExpansion(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->newChunkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("OnPreviewExpansionClosed");
        auto got = Deliver(GameEvents::OnPreviewExpansionClosed{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CompleteAllExpansions");
        auto got = Deliver(GameEvents::CompleteAllExpansions(std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*>{Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(0), Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(1)}));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->expansions, (std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*>{Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(0), Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(1)}));
    }
    {
        SCOPED_TRACE("CompleTreeMoveEvent");
        auto got = Deliver(GameEvents::CompleTreeMoveEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ParkNameChanged");
        auto got = Deliver(GameEvents::ParkNameChanged(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkName, (std::string("v0")));
        EXPECT_EQ(got->randomGeneration, (false));
    }
    {
        SCOPED_TRACE("ParkNameEdited");
        auto got = Deliver(GameEvents::ParkNameEdited(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkName, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ParkTriggeredEvent");
        auto got = Deliver(GameEvents::ParkTriggeredEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ClearParkEvent");
        auto got = Deliver(GameEvents::ClearParkEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UpdateParkEvent");
        auto got = Deliver(GameEvents::UpdateParkEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("NewParkBoughtEvent");
        auto got = Deliver(GameEvents::NewParkBoughtEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("WorldMapPressedEvent");
        auto got = Deliver(GameEvents::WorldMapPressedEvent(std::string("v0"), std::string("v1"), std::string("v2")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->source, (std::string("v0")));
        EXPECT_EQ(got->parkId, (std::string("v1")));
        EXPECT_EQ(got->result, (std::string("v2")));
    }
    {
        SCOPED_TRACE("WorldMapUnlockedEvent");
        auto got = Deliver(GameEvents::WorldMapUnlockedEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ParkAvailableToBeBoughtEvent");
        auto got = Deliver(GameEvents::ParkAvailableToBeBoughtEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("WorldMapHudButtonActiveEvent");
        auto got = Deliver(GameEvents::WorldMapHudButtonActiveEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("WorldMapPopUpEvent");
        auto got = Deliver(GameEvents::WorldMapPopUpEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("WorldMapCloseEvent");
        auto got = Deliver(GameEvents::WorldMapCloseEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("MusicStateChanged");
        auto got = Deliver(GameEvents::MusicStateChanged{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("MusicRequest");
        auto got = Deliver(GameEvents::MusicRequest(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->playlist, (std::string("v0")));
    }
    {
        SCOPED_TRACE("SoundFadeRequest");
        auto got = Deliver(GameEvents::SoundFadeRequest(std::string("v0"), 1.5f, 2.5f, 3.5f));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->bus, (std::string("v0")));
        EXPECT_EQ(got->duration, (1.5f));
        EXPECT_EQ(got->from, (2.5f));
        EXPECT_EQ(got->to, (3.5f));
    }
    {
        SCOPED_TRACE("OnDailyRefreshEvent");
        auto got = Deliver(GameEvents::OnDailyRefreshEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RefreshDailyCountEvent");
        auto got = Deliver(GameEvents::RefreshDailyCountEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UpdateGameSpeed");
        auto got = Deliver(GameEvents::UpdateGameSpeed{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("DebugParkFullEvent");
        auto got = Deliver(GameEvents::DebugParkFullEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("EnableGridDebugEvent");
        auto got = Deliver(GameEvents::EnableGridDebugEvent(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->enableGridDebug, (true));
    }
    {
        SCOPED_TRACE("EnableDecorationDebugEvent");
        auto got = Deliver(GameEvents::EnableDecorationDebugEvent(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->enableDecorationDebug, (true));
    }
    {
        SCOPED_TRACE("InitProcessorInit");
        auto got = Deliver(GameEvents::InitProcessorInit{});
        EXPECT_TRUE(got.has_value());
    }
}

TEST(EventCatalogue, BuildingsPlacementCameraAndMenusEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        SCOPED_TRACE("BuildingButtonNotified");
        auto got = Deliver(GameEvents::BuildingButtonNotified(Fake<Bustlefield::Menu::BuildingButton>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingButton, (Fake<Bustlefield::Menu::BuildingButton>(0)));
    }
    {
        SCOPED_TRACE("BuildingButtonUnlocked");
        auto got = Deliver(GameEvents::BuildingButtonUnlocked(Fake<Bustlefield::Menu::BuildingButton>(0), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingButton, (Fake<Bustlefield::Menu::BuildingButton>(0)));
        EXPECT_EQ(got->isFirstFree, (false));
    }
    {
        SCOPED_TRACE("BuildingUpgraded");
        auto got = Deliver(GameEvents::BuildingUpgraded(std::string("v0"), Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1), std::string("v2"), Fake<const Bustlefield::ParkBuildings::BuildingModuleInfo>(3)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        EXPECT_EQ(got->moduleId, (std::string("v2")));
        EXPECT_EQ(got->moduleInfo, (Fake<const Bustlefield::ParkBuildings::BuildingModuleInfo>(3)));
    }
    {
        SCOPED_TRACE("BuildingTimerSkipped");
        auto got = Deliver(GameEvents::BuildingTimerSkipped(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingSkipTime");
        auto got = Deliver(GameEvents::BuildingSkipTime(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BoostsUpdatedEvent");
        auto got = Deliver(GameEvents::BoostsUpdatedEvent(static_cast<GameEvents::BoostType>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->boostType, (static_cast<GameEvents::BoostType>(1)));
    }
    {
        SCOPED_TRACE("SkipTimerEvent");
        auto got = Deliver(GameEvents::SkipTimerEvent(std::string("v0"), std::string("v1"), 102, 103, 104, std::string("v5")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->timerType, (std::string("v0")));
        EXPECT_EQ(got->result, (std::string("v1")));
        EXPECT_EQ(got->gemsSpentToSkip, (102));
        EXPECT_EQ(got->adSecondsSkipped, (103));
        EXPECT_EQ(got->timerSecondsBeforeSkipping, (104));
        EXPECT_EQ(got->id, (std::string("v5")));
    }
    {
        SCOPED_TRACE("HideSkipTimerPopupEvent");
        auto got = Deliver(GameEvents::HideSkipTimerPopupEvent(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchased, (true));
    }
    {
        SCOPED_TRACE("BuildingPlaced");
        auto got = Deliver(GameEvents::BuildingPlaced(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0), 101, true, Fake<IParkActionTarget>(3)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->slotIndex, (101));
        EXPECT_EQ(got->placedFromCheat, (true));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(3)));
    }
    {
        SCOPED_TRACE("BuildingRemoved");
        auto got = Deliver(GameEvents::BuildingRemoved(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0), Fake<Bustlefield::ParkBuildings::Building>(1), 102, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildings, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(1)));
        EXPECT_EQ(got->slotIndex, (102));
        EXPECT_EQ(got->onConflict, (false));
    }
    {
        SCOPED_TRACE("BuildingUnlocked");
        auto got = Deliver(GameEvents::BuildingUnlocked(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->name, (std::string("v1")));
    }
    {
        SCOPED_TRACE("DestroyPredefinedBuildingEvent");
        auto got = Deliver(GameEvents::DestroyPredefinedBuildingEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingName, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingOpened");
        auto got = Deliver(GameEvents::BuildingOpened(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0), Fake<IParkActionTarget>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(1)));
    }
    {
        SCOPED_TRACE("BuildingBuilt");
        auto got = Deliver(GameEvents::BuildingBuilt(std::string("v0"), Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1), 102, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        EXPECT_EQ(got->slotIndex, (102));
        EXPECT_EQ(got->skipped, (false));
    }
    {
        SCOPED_TRACE("AttractionDragStarted");
        auto got = Deliver(GameEvents::AttractionDragStarted(100));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->attractionId, (100));
    }
    {
        SCOPED_TRACE("AttractionDragFinished");
        auto got = Deliver(GameEvents::AttractionDragFinished(100));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->attractionId, (100));
    }
    {
        SCOPED_TRACE("PhotoBoothStateChanged");
        auto got = Deliver(GameEvents::PhotoBoothStateChanged(Fake<Bustlefield::ParkBuildings::PhotoBooth>(0), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->photoBooth, (Fake<Bustlefield::ParkBuildings::PhotoBooth>(0)));
        EXPECT_EQ(got->active, (false));
    }
    {
        SCOPED_TRACE("BuildingVisibilityChange");
        auto got = Deliver(GameEvents::BuildingVisibilityChange(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->visible, (false));
    }
    {
        SCOPED_TRACE("EvolutionStarted");
        auto got = Deliver(GameEvents::EvolutionStarted(std::string("v0"), Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(1), Fake<IParkActionTarget>(2)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->evolution, (Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(1)));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(2)));
    }
    {
        SCOPED_TRACE("BuildingEvolvedEvent");
        auto got = Deliver(GameEvents::BuildingEvolvedEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("EvolutionFinished");
        auto got = Deliver(GameEvents::EvolutionFinished(std::string("v0"), Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1), std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*>{Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(2), Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(3)}, std::string("v3")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        EXPECT_EQ(got->evolutions, (std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*>{Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(2), Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(3)}));
        EXPECT_EQ(got->moduleUnlockAnalyticReason, (std::string("v3")));
    }
    {
        SCOPED_TRACE("EvolutionPopupHidden");
        GameEvents::EvolutionPopupHidden raised;
        raised.buildingId = std::string("v0");
        raised.newLevel = 101;
        raised.actionTarget = Fake<IParkActionTarget>(2);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->newLevel, (101));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(2)));
    }
    {
        SCOPED_TRACE("PremiumBuildingInstalled");
        GameEvents::PremiumBuildingInstalled raised;
        raised.buildingId = std::string("v0");
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingInitialized");
        auto got = Deliver(GameEvents::BuildingInitialized(Fake<Bustlefield::ParkBuildings::Building>(0), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(0)));
        EXPECT_EQ(got->buildingId, (std::string("v1")));
    }
    {
        SCOPED_TRACE("AttractionAnimationStart");
        auto got = Deliver(GameEvents::AttractionAnimationStart(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AttractionAnimationEnd");
        auto got = Deliver(GameEvents::AttractionAnimationEnd(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UpgradeMenuClosed");
        auto got = Deliver(GameEvents::UpgradeMenuClosed(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ModuleSelected");
        auto got = Deliver(GameEvents::ModuleSelected(std::string("v0"), std::string("v1"), true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->attractionId, (std::string("v0")));
        EXPECT_EQ(got->moduleId, (std::string("v1")));
        EXPECT_EQ(got->isLocked, (true));
    }
    {
        SCOPED_TRACE("OpenUpgradeMenu");
        auto got = Deliver(GameEvents::OpenUpgradeMenu(Fake<Bustlefield::ParkBuildings::Building>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(0)));
    }
    {
        SCOPED_TRACE("FoodStandGaveFoodEvent");
        auto got = Deliver(GameEvents::FoodStandGaveFoodEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->foodStandId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("KickMadVisitorsOnQueueEvent");
        auto got = Deliver(GameEvents::KickMadVisitorsOnQueueEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RideShardsSpentEvent");
        auto got = Deliver(GameEvents::RideShardsSpentEvent(std::string("v0"), 101, std::string("v2")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->value, (101));
        EXPECT_EQ(got->reason, (std::string("v2")));
    }
    {
        SCOPED_TRACE("BuildingRewardCompletedEvent");
        auto got = Deliver(GameEvents::BuildingRewardCompletedEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UpdateMainMenuNotificationEvent");
        auto got = Deliver(GameEvents::UpdateMainMenuNotificationEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UpdateCanBuildNotificationEvent");
        auto got = Deliver(GameEvents::UpdateCanBuildNotificationEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UnlockNewAttractionEvent");
        auto got = Deliver(GameEvents::UnlockNewAttractionEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("MagicalGirlWorkerEvent");
        auto got = Deliver(GameEvents::MagicalGirlWorkerEvent(std::string("v0"), 101, 102));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildId, (std::string("v0")));
        EXPECT_EQ(got->tickValue, (101));
        EXPECT_EQ(got->serverTimeValue, (102));
    }
    {
        SCOPED_TRACE("BuildRemoveToMagicalEvent");
        auto got = Deliver(GameEvents::BuildRemoveToMagicalEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildPlaceToMagicalEvent");
        auto got = Deliver(GameEvents::BuildPlaceToMagicalEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("FanSwitchDirectionEvent");
        auto got = Deliver(GameEvents::FanSwitchDirectionEvent(Fake<Bustlefield::ParkBuildings::Building>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(0)));
    }
    {
        SCOPED_TRACE("PreviewBuilding");
        auto got = Deliver(GameEvents::PreviewBuilding(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->previewFromCheat, (false));
    }
    {
        SCOPED_TRACE("PlacingStoredBuilding");
        auto got = Deliver(GameEvents::PlacingStoredBuilding(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
    }
    {
        SCOPED_TRACE("CancelPreviewBuilding");
        auto got = Deliver(GameEvents::CancelPreviewBuilding(Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
    }
    {
        SCOPED_TRACE("ShowPlacementConfirmation");
        auto got = Deliver(GameEvents::ShowPlacementConfirmation(Fake<Bustlefield::ParksSystem::DecorationPlacement>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->placement, (Fake<Bustlefield::ParksSystem::DecorationPlacement>(0)));
    }
    {
        SCOPED_TRACE("ToggleGrid");
        auto got = Deliver(GameEvents::ToggleGrid(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->show, (true));
    }
    {
        SCOPED_TRACE("DraggableHold");
        auto got = Deliver(GameEvents::DraggableHold(Fake<Bustlefield::ParksSystem::Draggable>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableTapped");
        auto got = Deliver(GameEvents::DraggableTapped(Fake<Bustlefield::ParksSystem::Draggable>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableDragStarted");
        auto got = Deliver(GameEvents::DraggableDragStarted(Fake<Bustlefield::ParksSystem::Draggable>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableDrag");
        auto got = Deliver(GameEvents::DraggableDrag(Fake<Bustlefield::ParksSystem::Draggable>(0), Engine::Vector3(1.f, 2.f, 3.f)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->position, (Engine::Vector3(1.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("DraggableDragFinished");
        auto got = Deliver(GameEvents::DraggableDragFinished(Fake<Bustlefield::ParksSystem::Draggable>(0), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->analyticsType, (std::string("v1")));
    }
    {
        SCOPED_TRACE("DraggableSelected");
        auto got = Deliver(GameEvents::DraggableSelected(Fake<Bustlefield::ParksSystem::Draggable>(0), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->selected, (false));
    }
    {
        SCOPED_TRACE("PreviewMascot");
        auto got = Deliver(GameEvents::PreviewMascot(Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)));
    }
    {
        SCOPED_TRACE("MascotPlaced");
        auto got = Deliver(GameEvents::MascotPlaced(Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0), Fake<Engine::GameObject>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)));
        EXPECT_EQ(got->placedObject, (Fake<Engine::GameObject>(1)));
    }
    {
        SCOPED_TRACE("MascotRemoved");
        auto got = Deliver(GameEvents::MascotRemoved(Fake<Bustlefield::Mascot::Mascot>(0), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<Bustlefield::Mascot::Mascot>(0)));
        EXPECT_EQ(got->onConflict, (false));
    }
    {
        SCOPED_TRACE("MascotBoostUpdated");
        auto got = Deliver(GameEvents::MascotBoostUpdated(std::string("v0"), 1.5f));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->boostApplierId, (std::string("v0")));
        EXPECT_EQ(got->value, (1.5f));
    }
    {
        SCOPED_TRACE("MascotGaveHat");
        auto got = Deliver(GameEvents::MascotGaveHat(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UnlockNewMascotEvent");
        auto got = Deliver(GameEvents::UnlockNewMascotEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("CollectionItemPopupStatusEvent");
        auto got = Deliver(GameEvents::CollectionItemPopupStatusEvent(std::string("v0"), false, std::string("v2")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
        EXPECT_EQ(got->placed, (false));
        EXPECT_EQ(got->result, (std::string("v2")));
    }
    {
        SCOPED_TRACE("CameraMove");
        auto got = Deliver(GameEvents::CameraMove(Engine::Vector3(0.f, 2.f, 3.f), false, true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
        EXPECT_EQ(got->immediately, (false));
        EXPECT_EQ(got->tempUnlockBounds, (true));
    }
    {
        SCOPED_TRACE("CameraFollow");
        auto got = Deliver(GameEvents::CameraFollow(Fake<Engine::Transform>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->transform, (Fake<Engine::Transform>(0)));
    }
    {
        SCOPED_TRACE("CameraZoom");
        auto got = Deliver(GameEvents::CameraZoom(0.5f));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->cameraSize, (0.5f));
    }
    {
        SCOPED_TRACE("UnlockStaffCameraMoveEvent");
        auto got = Deliver(GameEvents::UnlockStaffCameraMoveEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->m_staffId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("TouchStarted");
        auto got = Deliver(GameEvents::TouchStarted(Engine::Vector3(0.f, 2.f, 3.f)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("TouchMoved");
        auto got = Deliver(GameEvents::TouchMoved(Engine::Vector3(0.f, 2.f, 3.f)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("TouchEnded");
        auto got = Deliver(GameEvents::TouchEnded(Engine::Vector3(0.f, 2.f, 3.f)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("BlockUITouches");
        auto got = Deliver(GameEvents::BlockUITouches(true, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->block, (true));
        EXPECT_EQ(got->closeUI, (false));
    }
    {
        SCOPED_TRACE("CloseUI");
        auto got = Deliver(GameEvents::CloseUI{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("MenuStatusChanged");
        auto got = Deliver(GameEvents::MenuStatusChanged(static_cast<GameEvents::MenuElement>(1), false, Fake<Engine::Transform>(2)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->type, (static_cast<GameEvents::MenuElement>(1)));
        EXPECT_EQ(got->active, (false));
        EXPECT_EQ(got->m_rect, (Fake<Engine::Transform>(2)));
    }
    {
        SCOPED_TRACE("OpenMenuRequest");
        auto got = Deliver(GameEvents::OpenMenuRequest(static_cast<GameEvents::MenuElement>(1), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (static_cast<GameEvents::MenuElement>(1)));
        EXPECT_EQ(got->switchingMenu, (false));
    }
    {
        SCOPED_TRACE("CloseMenuRequest");
        auto got = Deliver(GameEvents::CloseMenuRequest(static_cast<GameEvents::MenuElement>(1), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (static_cast<GameEvents::MenuElement>(1)));
        EXPECT_EQ(got->switchingMenu, (false));
    }
    {
        SCOPED_TRACE("CloseAllMenuRequest");
        auto got = Deliver(GameEvents::CloseAllMenuRequest{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("PopUpForceOpen");
        auto got = Deliver(GameEvents::PopUpForceOpen(static_cast<GameEvents::Popup>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->type, (static_cast<GameEvents::Popup>(1)));
    }
    {
        SCOPED_TRACE("ShowFloatingMessage");
        auto got = Deliver(GameEvents::ShowFloatingMessage(std::string("v0"), std::string("v1"), 2.5f, std::string("v3")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->key, (std::string("v0")));
        EXPECT_EQ(got->identifier, (std::string("v1")));
        EXPECT_EQ(got->secondsToShow, (2.5f));
        EXPECT_EQ(got->customString, (std::string("v3")));
    }
    {
        SCOPED_TRACE("HideFloatingMessage");
        auto got = Deliver(GameEvents::HideFloatingMessage(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->identifier, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UpdateHUDTopRightVerticalEvent");
        auto got = Deliver(GameEvents::UpdateHUDTopRightVerticalEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("SettingsPopupPressedEvent");
        auto got = Deliver(GameEvents::SettingsPopupPressedEvent(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->discordPressed, (true));
    }
}

TEST(EventCatalogue, EconomyTutorialVisitorsAndFeaturesEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        SCOPED_TRACE("CurrencyChanged");
        auto got = Deliver(GameEvents::CurrencyChanged(std::string("v0"), static_cast<GameEvents::Currency>(2), INT64_C(5000000002), static_cast<GameEvents::CurrencyReason>(1), std::make_shared<std::map<std::string, std::any>>(std::map<std::string, std::any>{{"reward_id", std::any(std::string("r1"))}})));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->currency, (static_cast<GameEvents::Currency>(2)));
        EXPECT_EQ(got->delta, (INT64_C(5000000002)));
        EXPECT_EQ(got->reason, (static_cast<GameEvents::CurrencyReason>(1)));
        ASSERT_NE(got->metadata, nullptr);
        EXPECT_EQ(std::any_cast<std::string>(got->metadata->at("reward_id")), "r1");
    }
    {
        SCOPED_TRACE("ShowTokenFeedback");
        GameEvents::ShowTokenFeedback raised;
        raised.expansion = true;
        raised.attractionId = std::string("v1");
        raised.value = 102;
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->expansion, (true));
        EXPECT_EQ(got->attractionId, (std::string("v1")));
        EXPECT_EQ(got->value, (102));
    }
    {
        SCOPED_TRACE("ShowLackGemsPopupEvent");
        const std::vector<GameEvents::GemOptionShown> packs{{Bustlefield::Shops::Purchase::None, "v2", 3}, {Bustlefield::Shops::Purchase::None, "v4", 5}};
        auto got = Deliver(GameEvents::ShowLackGemsPopupEvent(true, std::string("v1"), packs));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->show, (true));
        EXPECT_EQ(got->reason, (std::string("v1")));
        EXPECT_EQ(got->listGemOptionsShown, std::optional(packs));
    }
    {
        SCOPED_TRACE("CloseLackBuildChipPopEvent");
        auto got = Deliver(GameEvents::CloseLackBuildChipPopEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RefreshBuildChipPopEvent");
        auto got = Deliver(GameEvents::RefreshBuildChipPopEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RefreshStarAmountEvent");
        auto got = Deliver(GameEvents::RefreshStarAmountEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("OfflineIncomeShown");
        auto got = Deliver(GameEvents::OfflineIncomeShown(Fake<const Bustlefield::OfflineIncome::OfflineInfo>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->offlineInfo, (Fake<const Bustlefield::OfflineIncome::OfflineInfo>(0)));
    }
    {
        SCOPED_TRACE("OfflineIncomeCalculated");
        auto got = Deliver(GameEvents::OfflineIncomeCalculated{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("OfflineIncomeCollected");
        auto got = Deliver(GameEvents::OfflineIncomeCollected(true, std::string("v1"), INT64_C(5000000002), 103, INT64_C(5000000004)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->validPark, (true));
        EXPECT_EQ(got->result, (std::string("v1")));
        EXPECT_EQ(got->totalGoldCollected, (INT64_C(5000000002)));
        EXPECT_EQ(got->secondsPassed, (103));
        EXPECT_EQ(got->totalIncome, (INT64_C(5000000004)));
    }
    {
        SCOPED_TRACE("PurchaseManagerInitialized");
        auto got = Deliver(GameEvents::PurchaseManagerInitialized(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->success, (true));
    }
    {
        SCOPED_TRACE("PurchaseFeatureAppeared");
        auto got = Deliver(GameEvents::PurchaseFeatureAppeared(static_cast<GameEvents::Purchase>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(1)));
    }
    {
        SCOPED_TRACE("FeatureAppeared");
        auto got = Deliver(GameEvents::FeatureAppeared(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->name, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ItemPurchaseStarted");
        auto got = Deliver(GameEvents::ItemPurchaseStarted(static_cast<GameEvents::Purchase>(1), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->isOffer, (false));
    }
    {
        SCOPED_TRACE("ItemPurchased");
        auto got = Deliver(GameEvents::ItemPurchased(static_cast<GameEvents::Purchase>(1), std::string("v1"), true, false, true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->orderId, (std::string("v1")));
        EXPECT_EQ(got->isLostOrder, (true));
        EXPECT_EQ(got->restoredPurchase, (false));
        EXPECT_EQ(got->isFinish, (true));
        // Three flags cannot all differ: a second pattern tells the first and last apart.
        auto again = Deliver(GameEvents::ItemPurchased(static_cast<GameEvents::Purchase>(1), std::string("v1"), false, false, true));
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->isLostOrder, (false));
        EXPECT_EQ(again->isFinish, (true));
    }
    {
        SCOPED_TRACE("LostTradeItemPurchaser");
        auto got = Deliver(GameEvents::LostTradeItemPurchaser(static_cast<GameEvents::Purchase>(1), false, true, std::string("v3")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->restoredPurchase, (false));
        EXPECT_EQ(got->isFinish, (true));
        EXPECT_EQ(got->tradeId, (std::string("v3")));
    }
    {
        SCOPED_TRACE("PremiumRideAvailableEvent");
        auto got = Deliver(GameEvents::PremiumRideAvailableEvent(static_cast<GameEvents::Purchase>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(1)));
    }
    {
        SCOPED_TRACE("NoAdsPurchasedEvent");
        auto got = Deliver(GameEvents::NoAdsPurchasedEvent(true, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->noAdsPurchased, (true));
        EXPECT_EQ(got->restored, (false));
    }
    {
        SCOPED_TRACE("OfferShownEvent");
        auto got = Deliver(GameEvents::OfferShownEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("OfferPopupShownEvent");
        auto got = Deliver(GameEvents::OfferPopupShownEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pack, (std::string("v0")));
    }
    {
        SCOPED_TRACE("OfferPlatePressedEvent");
        auto got = Deliver(GameEvents::OfferPlatePressedEvent(std::string("v0"), static_cast<GameEvents::Purchase>(2), 2.25, std::string("v3")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->offerId, (std::string("v0")));
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(2)));
        EXPECT_EQ(got->durationInMinutes, (2.25));
        EXPECT_EQ(got->result, (std::string("v3")));
    }
    {
        SCOPED_TRACE("HardcodedOfferPressed");
        auto got = Deliver(GameEvents::HardcodedOfferPressed(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("DoubleOfferPurchaseButtonPressedEvent");
        auto got = Deliver(GameEvents::DoubleOfferPurchaseButtonPressedEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->offerId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ShopItemNeedsRemoval");
        auto got = Deliver(GameEvents::ShopItemNeedsRemoval(Fake<VModules::BetterScrollRect::ScrollLayoutItem>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->item, (Fake<VModules::BetterScrollRect::ScrollLayoutItem>(0)));
    }
    {
        SCOPED_TRACE("AdSeenEvent");
        auto got = Deliver(GameEvents::AdSeenEvent(100));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->level, (100));
    }
    {
        SCOPED_TRACE("AdFreeWatchEvent");
        auto got = Deliver(GameEvents::AdFreeWatchEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("PrepareTutorialPopup");
        auto got = Deliver(GameEvents::PrepareTutorialPopup(static_cast<GameEvents::TutorialStep>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("TutorialStarted");
        auto got = Deliver(GameEvents::TutorialStarted(static_cast<GameEvents::TutorialStep>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("TutorialFinished");
        auto got = Deliver(GameEvents::TutorialFinished(static_cast<GameEvents::TutorialStep>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("RequestTutorialPopup");
        auto got = Deliver(GameEvents::RequestTutorialPopup(static_cast<GameEvents::TutorialStep>(1), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
        EXPECT_EQ(got->emotionsTutorial, (false));
    }
    {
        SCOPED_TRACE("OnTutorialShown");
        auto got = Deliver(GameEvents::OnTutorialShown(static_cast<GameEvents::TutorialStep>(1), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
        EXPECT_EQ(got->analyticsId, (std::string("v1")));
    }
    {
        SCOPED_TRACE("OnTutorialHidden");
        auto got = Deliver(GameEvents::OnTutorialHidden(static_cast<GameEvents::TutorialStep>(1)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("OnEmotionTutorialIndex");
        auto got = Deliver(GameEvents::OnEmotionTutorialIndex(static_cast<GameEvents::TutorialStep>(1), 101));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
        EXPECT_EQ(got->index, (101));
    }
    {
        SCOPED_TRACE("CompleteAllTutorials");
        auto got = Deliver(GameEvents::CompleteAllTutorials{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CompleToolTipEvent");
        auto got = Deliver(GameEvents::CompleToolTipEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("LookTaskEvent");
        auto got = Deliver(GameEvents::LookTaskEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CompleLookTaskEvent");
        auto got = Deliver(GameEvents::CompleLookTaskEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ParkFirstFullToRocketEvent");
        auto got = Deliver(GameEvents::ParkFirstFullToRocketEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("PersonalizedAdsPopupEnabled");
        auto got = Deliver(GameEvents::PersonalizedAdsPopupEnabled{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("PersonalizedAdsPopupDisabled");
        auto got = Deliver(GameEvents::PersonalizedAdsPopupDisabled{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("FlowableInstantiated");
        auto got = Deliver(GameEvents::FlowableInstantiated(Fake<Bustlefield::Visitors::IFlowable>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->flowable, (Fake<Bustlefield::Visitors::IFlowable>(0)));
    }
    {
        SCOPED_TRACE("FlowableDeleted");
        auto got = Deliver(GameEvents::FlowableDeleted(Fake<Bustlefield::Visitors::IFlowable>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->flowable, (Fake<Bustlefield::Visitors::IFlowable>(0)));
    }
    {
        SCOPED_TRACE("BeforeBodyRecycle");
        auto got = Deliver(GameEvents::BeforeBodyRecycle(Fake<Engine::Rigidbody2D>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->body, (Fake<Engine::Rigidbody2D>(0)));
    }
    {
        SCOPED_TRACE("MoodChanged");
        GameEvents::MoodChanged raised;
        raised.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("VisitorEnteredAttraction");
        GameEvents::VisitorEnteredAttraction raised;
        raised.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0);
        raised.attraction = Fake<Bustlefield::ParkBuildings::Attraction>(1);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
        EXPECT_EQ(got->attraction, (Fake<Bustlefield::ParkBuildings::Attraction>(1)));
    }
    {
        SCOPED_TRACE("VisitorExitedAttraction");
        GameEvents::VisitorExitedAttraction raised;
        raised.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("VisitorExitedPark");
        GameEvents::VisitorExitedPark raised;
        raised.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("VisitorEnteredPark");
        auto got = Deliver(GameEvents::VisitorEnteredPark(Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("CloneVisitor");
        auto got = Deliver(GameEvents::CloneVisitor(Fake<Bustlefield::Visitors::VisitorGeneric>(0), Engine::Vector3(1.f, 2.f, 3.f), false, 2.5f));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
        EXPECT_EQ(got->position, (Engine::Vector3(1.f, 2.f, 3.f)));
        EXPECT_EQ(got->originalMoveDelay, (2.5f));
        EXPECT_EQ(got->playVFX, (false));
    }
    {
        SCOPED_TRACE("CriticalEmotionTriggeredEvent");
        auto got = Deliver(GameEvents::CriticalEmotionTriggeredEvent(Fake<Bustlefield::Visitors::VisitorMood>(0), static_cast<GameEvents::EmotionCriticalState>(2)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitorMood, (Fake<Bustlefield::Visitors::VisitorMood>(0)));
        EXPECT_EQ(got->emotionCriticalState, (static_cast<GameEvents::EmotionCriticalState>(2)));
    }
    {
        SCOPED_TRACE("VisitorLeavesSaveMoodLevelEvent");
        auto got = Deliver(GameEvents::VisitorLeavesSaveMoodLevelEvent(std::vector<GameEvents::MoodComponent>{static_cast<GameEvents::MoodComponent>(1), static_cast<GameEvents::MoodComponent>(2)}, std::vector<float>{0.5f, 7.25f}));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->moodComponents, (std::vector<float>{0.5f, 7.25f}));
        EXPECT_EQ(got->emotionsList, (std::vector<GameEvents::MoodComponent>{static_cast<GameEvents::MoodComponent>(1), static_cast<GameEvents::MoodComponent>(2)}));
    }
    {
        SCOPED_TRACE("LikeShowedEvent");
        auto got = Deliver(GameEvents::LikeShowedEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("GhostVanished");
        GameEvents::GhostVanished raised;
        raised.target = Fake<IParkActionTarget>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->target, (Fake<IParkActionTarget>(0)));
    }
    {
        SCOPED_TRACE("AliensDuplicated");
        GameEvents::AliensDuplicated raised;
        raised.target = Fake<IParkActionTarget>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->target, (Fake<IParkActionTarget>(0)));
    }
    {
        SCOPED_TRACE("PriceBuyhandbookEvent");
        auto got = Deliver(GameEvents::PriceBuyhandbookEvent(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->m_id, (std::string("v0")));
        EXPECT_EQ(got->m_isStaff, (false));
    }
    {
        SCOPED_TRACE("UpdatehandbookUIEvent");
        auto got = Deliver(GameEvents::UpdatehandbookUIEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UnlockNewHandBookEvent");
        auto got = Deliver(GameEvents::UnlockNewHandBookEvent(Fake<const Bustlefield::Visitors::HandBookVisitorInfo>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->info, (Fake<const Bustlefield::Visitors::HandBookVisitorInfo>(0)));
    }
    {
        SCOPED_TRACE("RecruitmentNewStaffEvent");
        auto got = Deliver(GameEvents::RecruitmentNewStaffEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->staffId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("RecruitmentNewVisitorEvent");
        auto got = Deliver(GameEvents::RecruitmentNewVisitorEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitorId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("CinemaCycleUpdated");
        auto got = Deliver(GameEvents::CinemaCycleUpdated{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CinemaRewardClaimed");
        auto got = Deliver(GameEvents::CinemaRewardClaimed(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->rewardId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("CinemaAllRewardsClaimed");
        auto got = Deliver(GameEvents::CinemaAllRewardsClaimed{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CinemaNewCycleStarted");
        auto got = Deliver(GameEvents::CinemaNewCycleStarted{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CinemaRewardsShown");
        auto got = Deliver(GameEvents::CinemaRewardsShown(std::vector<Bustlefield::Rewards::VisualRewardElement*>{Fake<Bustlefield::Rewards::VisualRewardElement>(0), Fake<Bustlefield::Rewards::VisualRewardElement>(1)}));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->listVisualRewardElements, (std::vector<Bustlefield::Rewards::VisualRewardElement*>{Fake<Bustlefield::Rewards::VisualRewardElement>(0), Fake<Bustlefield::Rewards::VisualRewardElement>(1)}));
    }
    {
        SCOPED_TRACE("CinemaRewardPressed");
        auto got = Deliver(GameEvents::CinemaRewardPressed(true, 101, Fake<Bustlefield::Rewards::VisualRewardElement>(2), INT64_C(5000000003)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->isFree, (true));
        EXPECT_EQ(got->index, (101));
        EXPECT_EQ(got->visualRewardElement, (Fake<Bustlefield::Rewards::VisualRewardElement>(2)));
        EXPECT_EQ(got->softCoinsFromAd, (INT64_C(5000000003)));
    }
    {
        SCOPED_TRACE("FireworksReady");
        auto got = Deliver(GameEvents::FireworksReady{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("FireworksOpenSpinner");
        auto got = Deliver(GameEvents::FireworksOpenSpinner(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->reason, (std::string("v0")));
    }
    {
        SCOPED_TRACE("FireworksSpinner");
        auto got = Deliver(GameEvents::FireworksSpinner(Fake<Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem>(0)));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->spinnerItem, (Fake<Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem>(0)));
    }
    {
        SCOPED_TRACE("FireworksLaunch");
        auto got = Deliver(GameEvents::FireworksLaunch(100, Fake<const VModules::GameConfiguration::SpecialTypes::Duration>(1), 2.5f, false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->booster, (100));
        EXPECT_EQ(got->cooldown, (Fake<const VModules::GameConfiguration::SpecialTypes::Duration>(1)));
        EXPECT_EQ(got->serviceTime, (2.5f));
        EXPECT_EQ(got->multiplied, (false));
    }
    {
        SCOPED_TRACE("FireworksFinished");
        auto got = Deliver(GameEvents::FireworksFinished{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("SpecialParkTokenGainedEvent");
        auto got = Deliver(GameEvents::SpecialParkTokenGainedEvent(100, std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->value, (100));
        EXPECT_EQ(got->action, (std::string("v1")));
    }
    {
        SCOPED_TRACE("SpecialParkFinished");
        auto got = Deliver(GameEvents::SpecialParkFinished(100, 101, std::string("v2")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->numberRewardsGained, (100));
        EXPECT_EQ(got->numberBoostersActivated, (101));
        EXPECT_EQ(got->parkId, (std::string("v2")));
    }
    {
        SCOPED_TRACE("ChooseStarConcertEvents");
        auto got = Deliver(GameEvents::ChooseStarConcertEvents(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->m_star, (std::string("v0")));
        EXPECT_EQ(got->m_addTime, (false));
    }
    {
        SCOPED_TRACE("GachaChestTaskAvailableEvent");
        auto got = Deliver(GameEvents::GachaChestTaskAvailableEvent(std::string("v0"), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->taskId, (std::string("v0")));
        EXPECT_EQ(got->chestType, (std::string("v1")));
    }
    {
        SCOPED_TRACE("GachaChestTaskFinishedEvent");
        auto got = Deliver(GameEvents::GachaChestTaskFinishedEvent(std::string("v0"), std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->taskId, (std::string("v0")));
        EXPECT_EQ(got->chestType, (std::string("v1")));
    }
    {
        SCOPED_TRACE("OpenGiftStartEvent");
        auto got = Deliver(GameEvents::OpenGiftStartEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("OpenGiftFinishEvent");
        auto got = Deliver(GameEvents::OpenGiftFinishEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ExtendGiftStartEvent");
        auto got = Deliver(GameEvents::ExtendGiftStartEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ExtendGiftFinishEvent");
        auto got = Deliver(GameEvents::ExtendGiftFinishEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UnlockBuildGiftStartEvent");
        auto got = Deliver(GameEvents::UnlockBuildGiftStartEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("UnlockBuildGiftFinishEvent");
        auto got = Deliver(GameEvents::UnlockBuildGiftFinishEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ReceiveInvestorAwardEvent");
        auto got = Deliver(GameEvents::ReceiveInvestorAwardEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("ReceiveRocketAwardEvent");
        auto got = Deliver(GameEvents::ReceiveRocketAwardEvent{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("CollectionScreenClosed");
        auto got = Deliver(GameEvents::CollectionScreenClosed(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (true));
    }
    {
        SCOPED_TRACE("CollectionScreenChanged");
        auto got = Deliver(GameEvents::CollectionScreenChanged(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collectionMascot, (true));
    }
    {
        SCOPED_TRACE("ProgressScreenChanged");
        auto got = Deliver(GameEvents::ProgressScreenChanged(true));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->progressReport, (true));
    }
    {
        SCOPED_TRACE("ProgressScreenPressed");
        auto got = Deliver(GameEvents::ProgressScreenPressed(true, std::string("v1")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->progressReport, (true));
        EXPECT_EQ(got->result, (std::string("v1")));
    }
    {
        SCOPED_TRACE("GetMoreMascotsTapped");
        auto got = Deliver(GameEvents::GetMoreMascotsTapped{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("GetMoreBuildingsTapped");
        auto got = Deliver(GameEvents::GetMoreBuildingsTapped{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("RateMeActionEvent");
        auto got = Deliver(GameEvents::RateMeActionEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->action, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AccountDeletionScreenPressedEvent");
        auto got = Deliver(GameEvents::AccountDeletionScreenPressedEvent(std::string("v0"), false));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->screenId, (std::string("v0")));
        EXPECT_EQ(got->closed, (false));
    }
    {
        SCOPED_TRACE("MissionEvent");
        auto got = Deliver(GameEvents::MissionEvent(std::string("v0"), std::string("v1"), std::string("v2"), std::string("v3"), INT64_C(5000000004), 105));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->eventName, (std::string("v0")));
        EXPECT_EQ(got->type, (std::string("v1")));
        EXPECT_EQ(got->id, (std::string("v2")));
        EXPECT_EQ(got->rewardCurrencyType, (std::string("v3")));
        EXPECT_EQ(got->rewardCurrencyValue, (INT64_C(5000000004)));
        EXPECT_EQ(got->parkId, (105));
    }
    {
        SCOPED_TRACE("FastCompletTaskEvent");
        auto got = Deliver(GameEvents::FastCompletTaskEvent(std::string("v0")));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->taskId, (std::string("v0")));
    }
}
// Report data passes from a popup request to a currency change unchanged.
static_assert(std::is_same_v<GameEvents::Metadata, Bustlefield::Popups::PopupMetadataPtr>);

// The lifecycle base exists only to group its four events; it is never raised.
static_assert(std::is_abstract_v<ApplicationEvents::ApplicationEvent>);
static_assert(std::is_base_of_v<ApplicationEvents::ApplicationEvent, ApplicationEvents::StartAppLoadingTime>);
static_assert(std::is_base_of_v<ApplicationEvents::ApplicationEvent, ApplicationEvents::StageAppLoadingTime>);
static_assert(std::is_base_of_v<ApplicationEvents::ApplicationEvent, ApplicationEvents::FinishAppLoadingTime>);
static_assert(std::is_base_of_v<ApplicationEvents::ApplicationEvent, ApplicationEvents::SessionStateChanged>);
static_assert(!std::is_base_of_v<ApplicationEvents::ApplicationEvent, ApplicationEvents::ApplicationPaused>);

// The bus hands an event to the listeners of its exact class only: once here
// for events of every kind (plain, with a base class, with fields), rather
// than for each event of the catalogue.
TEST(EventCatalogue, AnEventReachesOnlyTheListenersOfItsOwnClass) {
    ExpectOnlyOwnClassHears(ApplicationEvents::StartAppLoadingTime{});
    ExpectOnlyOwnClassHears(ApplicationEvents::SessionStateChanged(true, false));
    ExpectOnlyOwnClassHears(ApplicationEvents::ApplicationPaused(true));
    ExpectOnlyOwnClassHears(GameEvents::ItemPurchased(static_cast<GameEvents::Purchase>(1), std::string("v1"), true, false, true));
}

// A lifecycle event raised reaches its own listeners only, not those of its base.
TEST(EventCatalogue, LifecycleEventIsNotDeliveredToItsBaseClassListeners) {
    auto& bus = EventManager::Instance();
    Probe probe;
    EventDelegate<ApplicationEvents::ApplicationEvent> base(&probe, &Probe::OnApplication);
    std::vector<std::string> stages;
    auto own = EventDelegate<ApplicationEvents::StageAppLoadingTime>::Bind(
        &probe, "stages", [&](ApplicationEvents::StageAppLoadingTime& e) { stages.push_back(e.stageId); });
    bus.AddListener(base);
    bus.AddListener(own);
    for (const char* stage : {"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"})
        bus.Raise(ApplicationEvents::StageAppLoadingTime(stage));
    bus.RemoveListener(base);
    bus.RemoveListener(own);
    EXPECT_EQ(probe.application, 0);
    EXPECT_EQ(stages, (std::vector<std::string>{"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"}));
}

// Every event of the shared catalogue carries the field values it was raised
// with, each named by its field (values differ per field, so a swap shows);
// the bus hands an event to the listeners of its own class only, checked once
// below.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Game/config/Buildings.h"  // the row the building events point at
#include "Game/config/ConfigEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/park_features/ConcertEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Distinct addresses standing for the scene objects and records an event
// points at; they are compared, never dereferenced.
alignas(64) unsigned char g_objects[64 * 16];
// Turns a small index into a typed address without building a T. T may be a type that is only
// declared, or a const type, because nothing here needs its size or members. The same index gives
// the same address on each call, so a test can name the expected pointer again instead of keeping
// it in a variable. Calling a member or reading a field through the result would be undefined
// behaviour, since no T lives there.
template <class T>
T* Fake(int index) {
    // Each index owns a 64-byte step in the buffer: 0 maps to offset 0, 1 to 64, 3 to 192. The
    // remainder keeps non-negative indices inside the sixteen slots, so 16 lands on slot 0 again
    // and would compare equal to index 0. Pointers that must differ therefore need indices that
    // differ modulo 16. A negative index keeps its sign under % and would point before the buffer.
    return reinterpret_cast<T*>(g_objects + 64 * (index % 16));
}

// An event type known to this test file alone, and with no relation to the catalogue. A listener
// for it should stay silent whatever catalogue event is raised. It has no fields or base, which
// shows how little the bus asks of a type before a delegate can be made for it.
struct Sentinel {};

// Serves two purposes: it is the object the delegates are bound to, and it counts deliveries that
// should not happen. Its address is handed to the delegates, so a probe has to stay alive until
// they have been removed from the bus.
struct Probe {
    // Stays at zero in a passing run; it grows when a FinishAppLoadingTime listener is called for
    // some other event.
    int sibling = 0;
    // Same rule as the counter above, for the unrelated type. Keeping the two apart tells a mix-up
    // between similar catalogue events from a delivery to a wholly foreign listener.
    int sentinel = 0;
    // Bound by member pointer, unlike the lambdas given to Bind, so both ways of making a delegate
    // are in use here. The argument is ignored because the call itself is the evidence.
    void OnSibling(const ApplicationEvents::FinishAppLoadingTime&) { ++sibling; }
    void OnSentinel(const Sentinel&) { ++sentinel; }
};

// Raises the event with one listener of its own class: that listener is
// called once, with the event as raised.
template <class E>
std::optional<E> Deliver(E event) {
    // The helpers and the lifecycle test all work on the bus returned by Instance(), not on one
    // made per test. Whatever a test adds must be taken off again before it returns, or it could
    // be called during a later raise.
    auto& bus = EventManager::Instance();
    // The delegate needs an object to be bound to, and this probe is it; the counting here is done
    // by the lambda below, not by the probe's counters.
    Probe probe;
    // Starts empty, which separates "never delivered" from "delivered with default values". It
    // also spares E from needing a default constructor.
    std::optional<E> received;
    int calls = 0;
    // The lambda captures calls and received by reference, so it is valid only while this function
    // runs. That is why the listener has to come off the bus before the return.
    auto own = EventDelegate<E>::Bind(&probe, "own", [&](E& e) {
        ++calls;
        // The handler gets a reference to the event on the bus, so the event is copied to outlive
        // the raise; E must be copyable. A second delivery would overwrite this copy without a
        // trace, which is why the calls are counted as well.
        received.emplace(e);
    });
    // Registration must come before the raise. The count is read straight after Raise returns, so
    // the helper also relies on the bus calling its listeners during Raise and not at some later
    // time.
    bus.AddListener(own);
    // The event is given away here and must not be read afterwards. For that reason the helper
    // compares no fields itself: callers state the expected values again and check them against
    // the returned copy.
    bus.Raise(std::move(event));
    // Removed before the expectations, so a failed check cannot leave a listener behind that
    // refers to dead locals.
    bus.RemoveListener(own);
    // Exactly one: zero means the event was not routed to its class or was not delivered during
    // Raise, two or more means a listener was registered or called repeatedly. EXPECT is used and
    // not ASSERT because Google Test's fatal assertions work only in functions returning void, and
    // this one returns a value.
    EXPECT_EQ(calls, 1);
    // Confirms that RemoveListener really took effect. It counts all listeners of E on the shared
    // bus, so one left over by other code in the same process would make it fail too, not just the
    // one added here.
    EXPECT_EQ(bus.ListenerCountOf<E>(), 0u);
    // Empty when the listener was not called. Callers with fields to check must test for a value
    // before using the arrow operator; the event itself may be an empty struct, in which case
    // having a value is all there is to check.
    return received;
}

// Raises the event with listeners of its own class, of another lifecycle
// event of the same (empty) shape and of an unrelated event: only its own
// hear it.
template <class E>
void ExpectOnlyOwnClassHears(E event) {
    // E must not be FinishAppLoadingTime or Sentinel. With either of them one of the foreign
    // listeners would rightly be called, its counter would become 1 and the zero checks at the end
    // would fail.
    auto& bus = EventManager::Instance();
    Probe probe;
    int calls = 0;
    auto own = EventDelegate<E>::Bind(&probe, "own", [&](E&) { ++calls; });
    // FinishAppLoadingTime has no fields, so it looks the same as any other empty event in size
    // and content. Only the type can tell them apart, which makes it the strictest neighbour for
    // an empty E.
    EventDelegate<ApplicationEvents::FinishAppLoadingTime> sibling(&probe, &Probe::OnSibling);
    // Bound to the same probe as the sibling delegate but to another method, so the two counters
    // can be judged independently.
    EventDelegate<Sentinel> sentinel(&probe, &Probe::OnSentinel);
    // All three listeners are in place before the raise. If a foreign one were added afterwards,
    // its zero count would prove nothing.
    bus.AddListener(own);
    bus.AddListener(sibling);
    bus.AddListener(sentinel);
    bus.Raise(std::move(event));
    // All three delegates refer to locals of this function, so each must be gone before it
    // returns, and before any result is judged.
    bus.RemoveListener(own);
    bus.RemoveListener(sibling);
    bus.RemoveListener(sentinel);
    // The positive half of the check. Without it a bus that delivered nothing at all would pass,
    // since both foreign counters would be zero as well.
    EXPECT_EQ(calls, 1);
    // Any value above zero means that the bus chose listeners by something wider than the exact
    // class, for instance by the shape of the event.
    EXPECT_EQ(probe.sibling, 0);
    EXPECT_EQ(probe.sentinel, 0);
}

}  // namespace

// Each block has its own scope, so the name got can be reused and the trace ends with the block.
// The blocks share no data and could be reordered. An ASSERT that fails leaves the whole test, so
// blocks after it do not run, whereas a failed EXPECT lets the rest go on. Deliver registers a
// listener for the raised class alone; the test that foreign listeners stay silent is
// AnEventReachesOnlyTheListenersOfItsOwnClass.
TEST(EventCatalogue, ApplicationParkAndWorldMapEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        // Adds the event's name to any failure raised inside this scope, including those from
        // Deliver. Its expectations sit on the same source lines for each event, so without the
        // trace a failure there would be hard to place. A new block needs its own name here.
        SCOPED_TRACE("StartAppLoadingTime");
        // An event without fields has nothing to compare, so arrival is the whole check. EXPECT
        // suffices because the optional is not dereferenced afterwards.
        auto got = Deliver(ApplicationEvents::StartAppLoadingTime{});
        EXPECT_TRUE(got.has_value());
    }
    {
        SCOPED_TRACE("StageAppLoadingTime");
        // Designated initialisers need an aggregate type and name the fields in declaration order.
        // Renaming a field, reordering fields that are set together, or adding a constructor to
        // the event therefore stops this test from compiling.
        auto got = Deliver(ApplicationEvents::StageAppLoadingTime{.stageId = std::string("v0")});
        // Fatal on purpose: the next line reads through the optional, which would be undefined
        // behaviour if the event had not arrived. Blocks that read fields follow this same order.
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
        // Many values in these blocks follow the position of the field, counted from zero: strings
        // are v0, v1, v2, integers 100, 101, 102, and flags alternate true, false, true. Here
        // position 0 gets true and position 1 gets false, so exchanged flags fail both
        // comparisons.
        auto got = Deliver(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->paused, (true));
        EXPECT_EQ(got->shouldIgnore, (false));
    }
    {
        SCOPED_TRACE("ApplicationPaused");
        // A lone flag is raised as true, the value that a zero-initialised bool would not show.
        // Raising false could pass even if the field were never carried over.
        auto got = Deliver(ApplicationEvents::ApplicationPaused{.paused = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->paused, (true));
    }
    {
        SCOPED_TRACE("ApplicationFocusChanged");
        auto got = Deliver(ApplicationEvents::ApplicationFocusChanged{.focusActive = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->focusActive, (true));
    }
    {
        SCOPED_TRACE("LoadingAnimationRequest");
        auto got = Deliver(GameEvents::LoadingAnimationRequest{.show = true, .message = std::string("v1")});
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
        auto got = Deliver(Bustlefield::AssetsEvents::RestarLoadAssetsSceneEvents{.parkId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AssetsPreloadEvent");
        auto got = Deliver(GameEvents::AssetsPreloadEvent{.loading = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->loading, (true));
    }
    {
        SCOPED_TRACE("CDNLoadingTime");
        // Position 1 holds a number, hence 101. Text and number differ in type, so an exchange of
        // these two would not even compile; the values guard against a field that is lost or
        // altered.
        auto got = Deliver(GameEvents::CDNLoadingTime{.group = std::string("v0"), .time = 101});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->group, (std::string("v0")));
        EXPECT_EQ(got->time, (101));
    }
    {
        SCOPED_TRACE("BeforeParkInitialised");
        // parkId is a number in this event, while ParkInitialised and other park events take it as
        // a string. Code that handles several of them cannot pass the field from one to the other
        // without a conversion.
        auto got = Deliver(GameEvents::BeforeParkInitialised{.parkId = 100});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (100));
    }
    {
        SCOPED_TRACE("GridInitialised");
        // The expected pointer is made again in the comparison below. That works because Fake
        // derives the address from the index alone: index 0 is the start of the buffer both times.
        auto got = Deliver(GameEvents::GridInitialised{.gridLayout = Fake<Bustlefield::GridLayout>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->gridLayout, (Fake<Bustlefield::GridLayout>(0)));
    }
    {
        SCOPED_TRACE("ParkInitialised");
        // Three ways of carrying data meet here: a string and a vector, copied with the event, and
        // a bare pointer, where just the address travels. Index 2 puts the layout at offset 128.
        auto got = Deliver(GameEvents::ParkInitialised{.parkId = std::string("v0"),
                                                       .listUnlockedExpansions = std::vector<std::string>{"a1", "b1"},
                                                       .parkLayout = Fake<Bustlefield::ParksSystem::ParkLayout>(2)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        // The outer parentheses are needed. The preprocessor does not treat braces as grouping, so
        // the comma between "a1" and "b1" would otherwise split the macro argument in two. Vector
        // equality also covers length and order.
        EXPECT_EQ(got->listUnlockedExpansions, (std::vector<std::string>{"a1", "b1"}));
        EXPECT_EQ(got->parkLayout, (Fake<Bustlefield::ParksSystem::ParkLayout>(2)));
    }
    {
        SCOPED_TRACE("ParkUninitialised");
        auto got = Deliver(GameEvents::ParkUninitialised{.parkId = std::string("v0"), .goingToWorldMap = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->goingToWorldMap, (false));
    }
    {
        SCOPED_TRACE("ParkStoppedEvent");
        // The enum value is given as a plain number because the test needs a recognisable value,
        // not a particular popup. Two is non-zero, so it cannot be confused with a
        // zero-initialised field, and nothing here depends on which enumerator it is.
        auto got = Deliver(GameEvents::ParkStoppedEvent{.parkId = std::string("v0"),
                                                        .popupToWaitClosing = static_cast<GameEvents::Popup>(2),
                                                        .exitPlayerSession = true});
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
        auto got = Deliver(GameEvents::AllParkBuildingsPlaced{.parkId = std::string("v0")});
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
        // The four components that vary are 1, 2, 3 and 4, so exchanging the two vectors or the
        // first two components within one changes the result. The comparison needs an equality
        // operator for Bounds.
        auto got = Deliver(GameEvents::ParkUpdatedBounds{
            .bounds = GameEvents::Bounds{Engine::Vector3(1.f, 2.f, 0.f), Engine::Vector3(3.f, 4.f, 0.f)}});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->bounds, (GameEvents::Bounds{Engine::Vector3(1.f, 2.f, 0.f), Engine::Vector3(3.f, 4.f, 0.f)}));
    }
    {
        SCOPED_TRACE("ObstacleAdded");
        // The added and the removed event use the same index and hence the same address. That
        // links nothing: no obstacle is registered between the blocks, and each raise stands
        // alone.
        auto got = Deliver(GameEvents::ObstacleAdded{.collider = Fake<Engine::Collider2D>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collider, (Fake<Engine::Collider2D>(0)));
    }
    {
        SCOPED_TRACE("ObstacleRemoved");
        auto got = Deliver(GameEvents::ObstacleRemoved{.collider = Fake<Engine::Collider2D>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collider, (Fake<Engine::Collider2D>(0)));
    }
    {
        SCOPED_TRACE("Bus");
        // Bus in this namespace is an event with a visible flag. It is not the event bus, which
        // the helpers reach through EventManager and hold in a variable named bus.
        auto got = Deliver(GameEvents::Bus{.visible = true});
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
        // The first two fields share one pointer type, so the compiler would accept them the wrong
        // way round. Indices 0 and 1 give offsets 0 and 64, which makes such an exchange fail; the
        // button takes 2, offset 128.
        auto got = Deliver(GameEvents::ParkPreviewExpansionEvent{
            .fromParkExpansionInfo = Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0),
            .toParkExpansionInfo = Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1),
            .exitButton = Fake<Engine::Transform>(2)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->fromParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0)));
        EXPECT_EQ(got->toParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)));
        EXPECT_EQ(got->exitButton, (Fake<Engine::Transform>(2)));
    }
    {
        SCOPED_TRACE("ParkCancelPreviewExpansionEvent");
        auto got = Deliver(GameEvents::ParkCancelPreviewExpansionEvent{
            .fromParkExpansionInfo = Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0),
            .toParkExpansionInfo = Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->fromParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(0)));
        EXPECT_EQ(got->toParkExpansionInfo, (Fake<Bustlefield::ParksSystem::ParkExpansionInfo>(1)));
    }
    {
        SCOPED_TRACE("ParkBeforeExpanded");
        auto got = Deliver(GameEvents::ParkBeforeExpanded{.id = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ParkExpanded");
        // Four types in one event, each value following its position: 100, v1, true for position
        // 2, and index 3, which is offset 192. A field inserted before these would not break the
        // test, but the numbering would no longer match.
        auto got = Deliver(GameEvents::ParkExpanded{.level = 100,
                                                    .id = std::string("v1"),
                                                    .isDefaultExpansion = true,
                                                    .actionTarget = Fake<IParkActionTarget>(3)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->level, (100));
        EXPECT_EQ(got->id, (std::string("v1")));
        EXPECT_EQ(got->isDefaultExpansion, (true));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(3)));
    }
    {
        SCOPED_TRACE("OnPreviewExpansion");
        auto got = Deliver(GameEvents::OnPreviewExpansion{.newChunkId = std::string("v0")});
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
        // The elements are pointers to const records, and the same const type must be spelled out
        // in the expected vector, or the two vectors would have different types. Equality compares
        // the addresses in order, offsets 0 and 64, and does not look at the records.
        auto got = Deliver(GameEvents::CompleteAllExpansions{
            .expansions = std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*>{
                Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(0),
                Fake<const VModules::GameConfiguration::ConfigLoader::Expansions>(1)}});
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
        // Name and flag travel together here, while ParkNameEdited further down carries just the
        // name. The two are separate classes, so a listener for one is not a listener for the
        // other.
        auto got = Deliver(GameEvents::ParkNameChanged{.parkName = std::string("v0"), .randomGeneration = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkName, (std::string("v0")));
        EXPECT_EQ(got->randomGeneration, (false));
    }
    {
        SCOPED_TRACE("ParkNameEdited");
        auto got = Deliver(GameEvents::ParkNameEdited{.parkName = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkName, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ParkTriggeredEvent");
        auto got = Deliver(GameEvents::ParkTriggeredEvent{.parkId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ClearParkEvent");
        auto got = Deliver(GameEvents::ClearParkEvent{.parkId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UpdateParkEvent");
        auto got = Deliver(GameEvents::UpdateParkEvent{.parkId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("NewParkBoughtEvent");
        auto got = Deliver(GameEvents::NewParkBoughtEvent{.parkId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("WorldMapPressedEvent");
        // Three strings in a row are the easiest fields to mix up, as each fits in the place of
        // another. Distinct texts make every exchange of two of them visible.
        auto got = Deliver(GameEvents::WorldMapPressedEvent{
            .source = std::string("v0"), .parkId = std::string("v1"), .result = std::string("v2")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->source, (std::string("v0")));
        EXPECT_EQ(got->parkId, (std::string("v1")));
        EXPECT_EQ(got->result, (std::string("v2")));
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
        auto got = Deliver(GameEvents::MusicRequest{.playlist = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->playlist, (std::string("v0")));
    }
    {
        SCOPED_TRACE("SoundFadeRequest");
        // The three floats have the same type and so need different values. 1.5, 2.5 and 3.5 are
        // exact in binary and are passed on without arithmetic, so plain equality is right here
        // and no tolerance is needed.
        auto got =
            Deliver(GameEvents::SoundFadeRequest{.bus = std::string("v0"), .duration = 1.5f, .from = 2.5f, .to = 3.5f});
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
        // The flag repeats the event's name, as in the decoration event after it. Both are raised
        // with true; the listener's class is what keeps the two blocks apart.
        auto got = Deliver(GameEvents::EnableGridDebugEvent{.enableGridDebug = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->enableGridDebug, (true));
    }
    {
        SCOPED_TRACE("EnableDecorationDebugEvent");
        auto got = Deliver(GameEvents::EnableDecorationDebugEvent{.enableDecorationDebug = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->enableDecorationDebug, (true));
    }
}

// Built like the test before it, with the same value scheme and the same rules for EXPECT and
// ASSERT. Many fields here are pointers to scene objects or configuration rows. None of those
// objects exists in the test, so a comparison may look at the address and never at the content.
TEST(EventCatalogue, BuildingsPlacementCameraAndMenusEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        SCOPED_TRACE("BuildingButtonNotified");
        auto got =
            Deliver(GameEvents::BuildingButtonNotified{.buildingButton = Fake<Bustlefield::Menu::BuildingButton>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingButton, (Fake<Bustlefield::Menu::BuildingButton>(0)));
    }
    {
        SCOPED_TRACE("BuildingButtonUnlocked");
        auto got = Deliver(GameEvents::BuildingButtonUnlocked{
            .buildingButton = Fake<Bustlefield::Menu::BuildingButton>(0), .isFirstFree = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingButton, (Fake<Bustlefield::Menu::BuildingButton>(0)));
        EXPECT_EQ(got->isFirstFree, (false));
    }
    {
        SCOPED_TRACE("BuildingUpgraded");
        // Strings and pointers alternate, so each pair that could be confused, buildingId with
        // moduleId, sits at positions 0 and 2 and reads v0 and v2. The two pointers point to
        // different const types and take offsets 64 and 192.
        auto got = Deliver(GameEvents::BuildingUpgraded{
            .buildingId = std::string("v0"),
            .buildingConfig = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1),
            .moduleId = std::string("v2"),
            .moduleInfo = Fake<const Bustlefield::ParkBuildings::BuildingModuleInfo>(3)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        EXPECT_EQ(got->moduleId, (std::string("v2")));
        EXPECT_EQ(got->moduleInfo, (Fake<const Bustlefield::ParkBuildings::BuildingModuleInfo>(3)));
    }
    {
        SCOPED_TRACE("BuildingTimerSkipped");
        auto got = Deliver(GameEvents::BuildingTimerSkipped{.buildingId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingSkipTime");
        auto got = Deliver(GameEvents::BuildingSkipTime{.buildingId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BoostsUpdatedEvent");
        // A single enum field gets 1 rather than 0, so a value that was dropped and left at zero
        // would be noticed.
        auto got = Deliver(GameEvents::BoostsUpdatedEvent{.boostType = static_cast<GameEvents::BoostType>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->boostType, (static_cast<GameEvents::BoostType>(1)));
    }
    {
        SCOPED_TRACE("SkipTimerEvent");
        // Three integers of like meaning stand side by side, so they get 102, 103 and 104. The
        // string after them goes on counting with v5, not v2, which keeps it apart from the first
        // two strings as well.
        auto got = Deliver(GameEvents::SkipTimerEvent{.timerType = std::string("v0"),
                                                      .result = std::string("v1"),
                                                      .gemsSpentToSkip = 102,
                                                      .adSecondsSkipped = 103,
                                                      .timerSecondsBeforeSkipping = 104,
                                                      .id = std::string("v5")});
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
        auto got = Deliver(GameEvents::HideSkipTimerPopupEvent{.purchased = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchased, (true));
    }
    {
        SCOPED_TRACE("BuildingPlaced");
        // building is a pointer to a const configuration row here, not to a building in the scene.
        // The action target is a pointer of another type, at index 3.
        auto got = Deliver(
            GameEvents::BuildingPlaced{.building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0),
                                       .slotIndex = 101,
                                       .placedFromCheat = true,
                                       .actionTarget = Fake<IParkActionTarget>(3)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->slotIndex, (101));
        EXPECT_EQ(got->placedFromCheat, (true));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(3)));
    }
    {
        SCOPED_TRACE("BuildingRemoved");
        // Two fields with nearly the same name and different types: buildings points to the const
        // configuration row, building to the object of type Building. Indices 0 and 1 give them
        // different addresses too, so a mix-up through a cast would still show.
        auto got = Deliver(GameEvents::BuildingRemoved{
            .buildings = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0),
            .building = Fake<Bustlefield::ParkBuildings::Building>(1),
            .slotIndex = 102,
            .onConflict = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildings, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(1)));
        EXPECT_EQ(got->slotIndex, (102));
        EXPECT_EQ(got->onConflict, (false));
    }
    {
        SCOPED_TRACE("BuildingUnlocked");
        auto got = Deliver(GameEvents::BuildingUnlocked{
            .building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0),
            .name = std::string("v1")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->name, (std::string("v1")));
    }
    {
        SCOPED_TRACE("DestroyPredefinedBuildingEvent");
        auto got = Deliver(GameEvents::DestroyPredefinedBuildingEvent{.buildingName = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingName, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingOpened");
        auto got = Deliver(
            GameEvents::BuildingOpened{.building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0),
                                       .actionTarget = Fake<IParkActionTarget>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(1)));
    }
    {
        SCOPED_TRACE("BuildingBuilt");
        // The configuration row and the slot index come along with the id. The flag sits at
        // position 3 and is false by the alternating scheme; the other fields carry non-default
        // values, so the event as a whole cannot pass as an empty one.
        auto got = Deliver(GameEvents::BuildingBuilt{
            .buildingId = std::string("v0"),
            .buildingConfig = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1),
            .slotIndex = 102,
            .skipped = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        EXPECT_EQ(got->slotIndex, (102));
        EXPECT_EQ(got->skipped, (false));
    }
    {
        SCOPED_TRACE("PhotoBoothStateChanged");
        auto got = Deliver(GameEvents::PhotoBoothStateChanged{
            .photoBooth = Fake<Bustlefield::ParkBuildings::PhotoBooth>(0), .active = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->photoBooth, (Fake<Bustlefield::ParkBuildings::PhotoBooth>(0)));
        EXPECT_EQ(got->active, (false));
    }
    {
        SCOPED_TRACE("BuildingVisibilityChange");
        auto got = Deliver(GameEvents::BuildingVisibilityChange{.buildingId = std::string("v0"), .visible = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->visible, (false));
    }
    {
        SCOPED_TRACE("EvolutionStarted");
        // Three fields of three types. The evolution record is const and sits at offset 64, the
        // action target is not const and sits at offset 128.
        auto got = Deliver(
            GameEvents::EvolutionStarted{.buildingId = std::string("v0"),
                                         .evolution = Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(1),
                                         .actionTarget = Fake<IParkActionTarget>(2)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->evolution, (Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(1)));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(2)));
    }
    {
        SCOPED_TRACE("BuildingEvolvedEvent");
        auto got = Deliver(GameEvents::BuildingEvolvedEvent{.buildingId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("EvolutionFinished");
        // The list starts at index 2, since index 1 is already taken by the configuration row. Its
        // elements at offsets 128 and 192 are thus distinct from that pointer at 64 and from one
        // another, and a reversed list would fail.
        auto got = Deliver(GameEvents::EvolutionFinished{
            .buildingId = std::string("v0"),
            .buildingConfig = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1),
            .evolutions =
                std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*>{
                    Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(2),
                    Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(3)},
            .moduleUnlockAnalyticReason = std::string("v3")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->buildingConfig, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(1)));
        // Both sides hold pointers to const, and vector equality checks length first and then each
        // address in order. The parentheses keep the comma in the braces from splitting the macro.
        EXPECT_EQ(got->evolutions, (std::vector<const Bustlefield::ParkBuildings::BuildingEvolutionInfo*>{Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(2), Fake<const Bustlefield::ParkBuildings::BuildingEvolutionInfo>(3)}));
        EXPECT_EQ(got->moduleUnlockAnalyticReason, (std::string("v3")));
    }
    {
        SCOPED_TRACE("EvolutionPopupHidden");
        // Filled by assignment instead of by a designated initialiser. Assignment also reaches a
        // field inherited from a base class, which a designated initialiser cannot name. The price
        // is that a newly added field is not mentioned here and has to be set and checked by hand.
        GameEvents::EvolutionPopupHidden raised;
        raised.buildingId = std::string("v0");
        raised.newLevel = 101;
        raised.actionTarget = Fake<IParkActionTarget>(2);
        // Moves the filled event into the helper's parameter. raised must not be read after this,
        // which is why the expected values below are written out again.
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
        EXPECT_EQ(got->newLevel, (101));
        EXPECT_EQ(got->actionTarget, (Fake<IParkActionTarget>(2)));
    }
    {
        SCOPED_TRACE("PremiumBuildingInstalled");
        GameEvents::PremiumBuildingInstalled raised;
        // One field is set, so one field is checked. The same assign-then-move form returns for
        // the visitor events in the next test.
        raised.buildingId = std::string("v0");
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("BuildingInitialized");
        auto got = Deliver(GameEvents::BuildingInitialized{.building = Fake<Bustlefield::ParkBuildings::Building>(0),
                                                           .buildingId = std::string("v1")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(0)));
        EXPECT_EQ(got->buildingId, (std::string("v1")));
    }
    {
        SCOPED_TRACE("AttractionAnimationStart");
        auto got = Deliver(GameEvents::AttractionAnimationStart{.id = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AttractionAnimationEnd");
        auto got = Deliver(GameEvents::AttractionAnimationEnd{.id = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UpgradeMenuClosed");
        auto got = Deliver(GameEvents::UpgradeMenuClosed{.buildingId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildingId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ModuleSelected");
        // Two ids of the same type precede the flag. v0 and v1 tell attraction and module apart;
        // the flag at position 2 is true.
        auto got = Deliver(GameEvents::ModuleSelected{
            .attractionId = std::string("v0"), .moduleId = std::string("v1"), .isLocked = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->attractionId, (std::string("v0")));
        EXPECT_EQ(got->moduleId, (std::string("v1")));
        EXPECT_EQ(got->isLocked, (true));
    }
    {
        SCOPED_TRACE("FoodStandGaveFoodEvent");
        auto got = Deliver(GameEvents::FoodStandGaveFoodEvent{.foodStandId = std::string("v0")});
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
        // The amount sits between two strings, and each of the three has its own value: v0, 101,
        // v2. The strings could be exchanged without a compile error, the number could not.
        auto got = Deliver(GameEvents::RideShardsSpentEvent{
            .buildingId = std::string("v0"), .value = 101, .reason = std::string("v2")});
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
        auto got = Deliver(GameEvents::UnlockNewAttractionEvent{.buildId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("MagicalGirlWorkerEvent");
        // tickValue and serverTimeValue are both numbers and could be exchanged unnoticed if
        // equal, hence 101 and 102. They are markers, not plausible times.
        auto got = Deliver(
            GameEvents::MagicalGirlWorkerEvent{.buildId = std::string("v0"), .tickValue = 101, .serverTimeValue = 102});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->buildId, (std::string("v0")));
        EXPECT_EQ(got->tickValue, (101));
        EXPECT_EQ(got->serverTimeValue, (102));
    }
    {
        SCOPED_TRACE("BuildRemoveToMagicalEvent");
        auto got = Deliver(GameEvents::BuildRemoveToMagicalEvent{.buildId = std::string("v0")});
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
        auto got =
            Deliver(GameEvents::FanSwitchDirectionEvent{.building = Fake<Bustlefield::ParkBuildings::Building>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<Bustlefield::ParkBuildings::Building>(0)));
    }
    {
        SCOPED_TRACE("PreviewBuilding");
        auto got = Deliver(
            GameEvents::PreviewBuilding{.building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0),
                                        .previewFromCheat = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
        EXPECT_EQ(got->previewFromCheat, (false));
    }
    {
        SCOPED_TRACE("PlacingStoredBuilding");
        // This event and CancelPreviewBuilding after it have the same single field with the same
        // value. They can share it because each is delivered to a listener of its own class.
        auto got = Deliver(GameEvents::PlacingStoredBuilding{
            .building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
    }
    {
        SCOPED_TRACE("CancelPreviewBuilding");
        auto got = Deliver(GameEvents::CancelPreviewBuilding{
            .building = Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->building, (Fake<const VModules::GameConfiguration::ConfigLoader::Buildings>(0)));
    }
    {
        SCOPED_TRACE("ShowPlacementConfirmation");
        auto got = Deliver(
            GameEvents::ShowPlacementConfirmation{.placement = Fake<Bustlefield::ParksSystem::DecorationPlacement>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->placement, (Fake<Bustlefield::ParksSystem::DecorationPlacement>(0)));
    }
    {
        SCOPED_TRACE("ToggleGrid");
        auto got = Deliver(GameEvents::ToggleGrid{.show = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->show, (true));
    }
    {
        SCOPED_TRACE("DraggableHold");
        // The draggable events all point at index 0. The pointer is the same object as far as the
        // comparison goes, and the class alone says what happened to it, so a listener must
        // subscribe to each stage it wants to hear.
        auto got = Deliver(GameEvents::DraggableHold{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableTapped");
        auto got = Deliver(GameEvents::DraggableTapped{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableDragStarted");
        auto got = Deliver(GameEvents::DraggableDragStarted{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
    }
    {
        SCOPED_TRACE("DraggableDrag");
        // The vector has three different non-zero components, so a lost axis or two exchanged axes
        // would fail the equality below.
        auto got = Deliver(GameEvents::DraggableDrag{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0),
                                                     .position = Engine::Vector3(1.f, 2.f, 3.f)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->position, (Engine::Vector3(1.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("DraggableDragFinished");
        auto got = Deliver(GameEvents::DraggableDragFinished{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0),
                                                             .analyticsType = std::string("v1")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->analyticsType, (std::string("v1")));
    }
    {
        SCOPED_TRACE("DraggableSelected");
        // selected is raised as false, so one event class can report both selection and
        // deselection; a listener has to read the flag and not take the event's arrival as a
        // selection.
        auto got = Deliver(GameEvents::DraggableSelected{.draggable = Fake<Bustlefield::ParksSystem::Draggable>(0),
                                                         .selected = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->draggable, (Fake<Bustlefield::ParksSystem::Draggable>(0)));
        EXPECT_EQ(got->selected, (false));
    }
    {
        SCOPED_TRACE("PreviewMascot");
        auto got = Deliver(
            GameEvents::PreviewMascot{.mascot = Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)));
    }
    {
        SCOPED_TRACE("MascotPlaced");
        // The configuration row and the placed scene object travel in one event. They have
        // unrelated pointer types and take offsets 0 and 64.
        auto got = Deliver(
            GameEvents::MascotPlaced{.mascot = Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0),
                                     .placedObject = Fake<Engine::GameObject>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<const VModules::GameConfiguration::ConfigLoader::Mascots>(0)));
        EXPECT_EQ(got->placedObject, (Fake<Engine::GameObject>(1)));
    }
    {
        SCOPED_TRACE("MascotRemoved");
        // mascot is a Mascot object here, while PreviewMascot and MascotPlaced use the same field
        // name for a const configuration row. A handler written for one does not fit the other.
        auto got =
            Deliver(GameEvents::MascotRemoved{.mascot = Fake<Bustlefield::Mascot::Mascot>(0), .onConflict = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (Fake<Bustlefield::Mascot::Mascot>(0)));
        EXPECT_EQ(got->onConflict, (false));
    }
    {
        SCOPED_TRACE("MascotBoostUpdated");
        auto got = Deliver(GameEvents::MascotBoostUpdated{.boostApplierId = std::string("v0"), .value = 1.5f});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->boostApplierId, (std::string("v0")));
        EXPECT_EQ(got->value, (1.5f));
    }
    {
        SCOPED_TRACE("MascotGaveHat");
        auto got = Deliver(GameEvents::MascotGaveHat{.mascotId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("UnlockNewMascotEvent");
        auto got = Deliver(GameEvents::UnlockNewMascotEvent{.mascotId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("CollectionItemPopupStatusEvent");
        // The flag stands between two strings and is false, so the strings have to prove that the
        // event arrived filled: v0 at position 0 and v2 at position 2.
        auto got = Deliver(GameEvents::CollectionItemPopupStatusEvent{
            .mascotId = std::string("v0"), .placed = false, .result = std::string("v2")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascotId, (std::string("v0")));
        EXPECT_EQ(got->placed, (false));
        EXPECT_EQ(got->result, (std::string("v2")));
    }
    {
        SCOPED_TRACE("CameraMove");
        // The two flags are opposite, so exchanging them fails. The vector begins with 0 but has 2
        // and 3 after it, which sets it apart from a zero vector.
        auto got = Deliver(GameEvents::CameraMove{
            .pos = Engine::Vector3(0.f, 2.f, 3.f), .immediately = false, .tempUnlockBounds = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
        EXPECT_EQ(got->immediately, (false));
        EXPECT_EQ(got->tempUnlockBounds, (true));
    }
    {
        SCOPED_TRACE("CameraFollow");
        auto got = Deliver(GameEvents::CameraFollow{.transform = Fake<Engine::Transform>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->transform, (Fake<Engine::Transform>(0)));
    }
    {
        SCOPED_TRACE("CameraZoom");
        auto got = Deliver(GameEvents::CameraZoom{.cameraSize = 0.5f});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->cameraSize, (0.5f));
    }
    {
        SCOPED_TRACE("UnlockStaffCameraMoveEvent");
        auto got = Deliver(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->m_staffId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("TouchStarted");
        // The three touch events have one field of the same type and carry the same position. What
        // separates start, move and end is the class, not anything inside the event.
        auto got = Deliver(GameEvents::TouchStarted{.pos = Engine::Vector3(0.f, 2.f, 3.f)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("TouchMoved");
        auto got = Deliver(GameEvents::TouchMoved{.pos = Engine::Vector3(0.f, 2.f, 3.f)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("TouchEnded");
        auto got = Deliver(GameEvents::TouchEnded{.pos = Engine::Vector3(0.f, 2.f, 3.f)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pos, (Engine::Vector3(0.f, 2.f, 3.f)));
    }
    {
        SCOPED_TRACE("BlockUITouches");
        // With block true and closeUI false an exchange of the two flags is visible. It also shows
        // that blocking touches and closing the UI are separate requests in this event.
        auto got = Deliver(GameEvents::BlockUITouches{.block = true, .closeUI = false});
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
        // m_rect holds a pointer to a Transform, despite its name. The enum gets 1 and the pointer
        // index 2, both different from what an unset field would hold.
        auto got = Deliver(GameEvents::MenuStatusChanged{
            .type = static_cast<GameEvents::MenuElement>(1), .active = false, .m_rect = Fake<Engine::Transform>(2)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->type, (static_cast<GameEvents::MenuElement>(1)));
        EXPECT_EQ(got->active, (false));
        EXPECT_EQ(got->m_rect, (Fake<Engine::Transform>(2)));
    }
    {
        SCOPED_TRACE("OpenMenuRequest");
        // The request to open and the request to close, below, have the same two fields. The
        // direction is expressed by the class alone, so a listener for one does not learn of the
        // other.
        auto got =
            Deliver(GameEvents::OpenMenuRequest{.id = static_cast<GameEvents::MenuElement>(1), .switchingMenu = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (static_cast<GameEvents::MenuElement>(1)));
        EXPECT_EQ(got->switchingMenu, (false));
    }
    {
        SCOPED_TRACE("CloseMenuRequest");
        auto got = Deliver(
            GameEvents::CloseMenuRequest{.id = static_cast<GameEvents::MenuElement>(1), .switchingMenu = false});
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
        auto got = Deliver(GameEvents::PopUpForceOpen{.type = static_cast<GameEvents::Popup>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->type, (static_cast<GameEvents::Popup>(1)));
    }
    {
        SCOPED_TRACE("ShowFloatingMessage");
        // Three strings with a duration between them: v0, v1, 2.5 and v3. The number of each text
        // shows its place, so an identifier that ended up in customString is easy to recognise in
        // the failure message.
        auto got = Deliver(GameEvents::ShowFloatingMessage{.key = std::string("v0"),
                                                           .identifier = std::string("v1"),
                                                           .secondsToShow = 2.5f,
                                                           .customString = std::string("v3")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->key, (std::string("v0")));
        EXPECT_EQ(got->identifier, (std::string("v1")));
        EXPECT_EQ(got->secondsToShow, (2.5f));
        EXPECT_EQ(got->customString, (std::string("v3")));
    }
    {
        SCOPED_TRACE("HideFloatingMessage");
        // The identifier is v0 here and v1 in the show event above. The blocks are independent; no
        // message is shown by one and hidden by the other.
        auto got = Deliver(GameEvents::HideFloatingMessage{.identifier = std::string("v0")});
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
        auto got = Deliver(GameEvents::SettingsPopupPressedEvent{.discordPressed = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->discordPressed, (true));
    }
}

// Holds the events with the widest value types: 64-bit amounts, a shared metadata map, an optional
// list and vectors of enums. The block structure and the value scheme are those of the two tests
// above.
TEST(EventCatalogue, EconomyTutorialVisitorsAndFeaturesEventsReachOnlyTheirOwnClassWithTheirFields) {
    {
        SCOPED_TRACE("CurrencyChanged");
        // The amount is larger than 32 bits can hold. If it passed through a 32-bit integer,
        // 5000000002 would come out as 705032706, and the comparison would fail. The string in the
        // map is wrapped as std::string explicitly; a bare literal would be stored in the any as a
        // const char pointer.
        auto got = Deliver(GameEvents::CurrencyChanged{
            .parkId = std::string("v0"),
            .currency = static_cast<GameEvents::Currency>(2),
            .delta = INT64_C(5000000002),
            .reason = static_cast<GameEvents::CurrencyReason>(1),
            .metadata = std::make_shared<std::map<std::string, std::any>>(
                std::map<std::string, std::any>{{"reward_id", std::any(std::string("r1"))}})});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->parkId, (std::string("v0")));
        EXPECT_EQ(got->currency, (static_cast<GameEvents::Currency>(2)));
        EXPECT_EQ(got->delta, (INT64_C(5000000002)));
        EXPECT_EQ(got->reason, (static_cast<GameEvents::CurrencyReason>(1)));
        // Fatal, because the next line follows the pointer. Copying the event copies a shared
        // pointer, so the received event refers to the same map as the raised one, which the
        // shared ownership keeps alive.
        ASSERT_NE(got->metadata, nullptr);
        // Fails loudly on either mistake: at throws when the key is absent and any_cast throws
        // when the stored type is not exactly std::string. Code that reads this metadata has to
        // know both the key and the type.
        EXPECT_EQ(std::any_cast<std::string>(got->metadata->at("reward_id")), "r1");
    }
    {
        SCOPED_TRACE("ShowTokenFeedback");
        // Assigned field by field, with the usual values for positions 0, 1 and 2: true, v1 and
        // 102.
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
        // Two entries with the same purchase but different text and number, so an exchange of
        // entries or a duplicated one shows. The list is const and is copied into the event, which
        // leaves it intact for the comparison after the event has been moved away.
        const std::vector<GameEvents::GemOptionShown> packs{{Bustlefield::Shops::Purchase::None, "v2", 3}, {Bustlefield::Shops::Purchase::None, "v4", 5}};
        auto got = Deliver(GameEvents::ShowLackGemsPopupEvent{
            .show = true, .reason = std::string("v1"), .listGemOptionsShown = packs});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->show, (true));
        EXPECT_EQ(got->reason, (std::string("v1")));
        // The field is compared as an optional. An empty optional is never equal to one that holds
        // a value, so this checks both that the list is present and that its entries match,
        // without unwrapping it first.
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
        auto got = Deliver(
            GameEvents::OfflineIncomeShown{.offlineInfo = Fake<const Bustlefield::OfflineIncome::OfflineInfo>(0)});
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
        // Both totals exceed 32 bits and differ in the last digit, 2 against 4, so they can be
        // told apart and neither may be narrowed. secondsPassed is an ordinary small number, 103,
        // between them.
        auto got = Deliver(GameEvents::OfflineIncomeCollected{.validPark = true,
                                                              .result = std::string("v1"),
                                                              .totalGoldCollected = INT64_C(5000000002),
                                                              .secondsPassed = 103,
                                                              .totalIncome = INT64_C(5000000004)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->validPark, (true));
        EXPECT_EQ(got->result, (std::string("v1")));
        EXPECT_EQ(got->totalGoldCollected, (INT64_C(5000000002)));
        EXPECT_EQ(got->secondsPassed, (103));
        EXPECT_EQ(got->totalIncome, (INT64_C(5000000004)));
    }
    {
        SCOPED_TRACE("PurchaseManagerInitialized");
        auto got = Deliver(GameEvents::PurchaseManagerInitialized{.success = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->success, (true));
    }
    {
        SCOPED_TRACE("PurchaseFeatureAppeared");
        auto got = Deliver(GameEvents::PurchaseFeatureAppeared{.purchase = static_cast<GameEvents::Purchase>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(1)));
    }
    {
        SCOPED_TRACE("FeatureAppeared");
        auto got = Deliver(GameEvents::FeatureAppeared{.name = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->name, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ItemPurchaseStarted");
        // The purchase is an enum value given as 1, the flag is false. The finished purchase is a
        // class of its own, ItemPurchased, which adds the order id and further flags.
        auto got = Deliver(
            GameEvents::ItemPurchaseStarted{.purchaseId = static_cast<GameEvents::Purchase>(1), .isOffer = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->isOffer, (false));
    }
    {
        SCOPED_TRACE("ItemPurchased");
        // First flag pattern: true, false, true. It exposes an exchange of restoredPurchase with
        // either neighbour, but isLostOrder and isFinish are equal in it.
        auto got = Deliver(GameEvents::ItemPurchased{.purchaseId = static_cast<GameEvents::Purchase>(1),
                                                     .orderId = std::string("v1"),
                                                     .isLostOrder = true,
                                                     .restoredPurchase = false,
                                                     .isFinish = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->orderId, (std::string("v1")));
        EXPECT_EQ(got->isLostOrder, (true));
        EXPECT_EQ(got->restoredPurchase, (false));
        EXPECT_EQ(got->isFinish, (true));
        // Three flags cannot all differ: a second pattern tells the first and last apart.
        auto again = Deliver(GameEvents::ItemPurchased{.purchaseId = static_cast<GameEvents::Purchase>(1),
                                                       .orderId = std::string("v1"),
                                                       .isLostOrder = false,
                                                       .restoredPurchase = false,
                                                       .isFinish = true});
        // The second pattern is false, false, true. An exchange of isLostOrder and isFinish would
        // now read true and false, and both comparisons below would fail. The other fields were
        // already checked with the first pattern.
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->isLostOrder, (false));
        EXPECT_EQ(again->isFinish, (true));
    }
    {
        SCOPED_TRACE("LostTradeItemPurchaser");
        // There are just two flags here, so false and true distinguish them in a single raise and
        // no second pattern is needed. tradeId follows as v3.
        auto got = Deliver(GameEvents::LostTradeItemPurchaser{.purchaseId = static_cast<GameEvents::Purchase>(1),
                                                              .restoredPurchase = false,
                                                              .isFinish = true,
                                                              .tradeId = std::string("v3")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchaseId, (static_cast<GameEvents::Purchase>(1)));
        EXPECT_EQ(got->restoredPurchase, (false));
        EXPECT_EQ(got->isFinish, (true));
        EXPECT_EQ(got->tradeId, (std::string("v3")));
    }
    {
        SCOPED_TRACE("PremiumRideAvailableEvent");
        auto got = Deliver(GameEvents::PremiumRideAvailableEvent{.purchase = static_cast<GameEvents::Purchase>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(1)));
    }
    {
        SCOPED_TRACE("NoAdsPurchasedEvent");
        // Bought and restored are separate flags, raised as true and false so that an exchange is
        // seen. A listener that cares about new purchases has to read both.
        auto got = Deliver(GameEvents::NoAdsPurchasedEvent{.noAdsPurchased = true, .restored = false});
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
        auto got = Deliver(GameEvents::OfferPopupShownEvent{.pack = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->pack, (std::string("v0")));
    }
    {
        SCOPED_TRACE("OfferPlatePressedEvent");
        // The duration is written as a double literal, and 2.25 is exact in binary, so it survives
        // any route through float or double and can be compared with plain equality.
        auto got = Deliver(GameEvents::OfferPlatePressedEvent{.offerId = std::string("v0"),
                                                              .purchase = static_cast<GameEvents::Purchase>(2),
                                                              .durationInMinutes = 2.25,
                                                              .result = std::string("v3")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->offerId, (std::string("v0")));
        EXPECT_EQ(got->purchase, (static_cast<GameEvents::Purchase>(2)));
        EXPECT_EQ(got->durationInMinutes, (2.25));
        EXPECT_EQ(got->result, (std::string("v3")));
    }
    {
        SCOPED_TRACE("HardcodedOfferPressed");
        auto got = Deliver(GameEvents::HardcodedOfferPressed{.id = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->id, (std::string("v0")));
    }
    {
        SCOPED_TRACE("DoubleOfferPurchaseButtonPressedEvent");
        auto got = Deliver(GameEvents::DoubleOfferPurchaseButtonPressedEvent{.offerId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->offerId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("ShopItemNeedsRemoval");
        // The pointer is to a layout item of the scroll view module. It is forwarded as an
        // address, so the test needs no scroll view to exist.
        auto got =
            Deliver(GameEvents::ShopItemNeedsRemoval{.item = Fake<VModules::BetterScrollRect::ScrollLayoutItem>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->item, (Fake<VModules::BetterScrollRect::ScrollLayoutItem>(0)));
    }
    {
        SCOPED_TRACE("AdSeenEvent");
        auto got = Deliver(GameEvents::AdSeenEvent{.level = 100});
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
        // The tutorial events in this group share the step value 1. Preparing, starting,
        // finishing, showing and hiding are told apart by class, and a listener for one stage
        // hears nothing of the others.
        auto got = Deliver(GameEvents::PrepareTutorialPopup{.step = static_cast<GameEvents::TutorialStep>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("TutorialStarted");
        auto got = Deliver(GameEvents::TutorialStarted{.step = static_cast<GameEvents::TutorialStep>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("TutorialFinished");
        auto got = Deliver(GameEvents::TutorialFinished{.step = static_cast<GameEvents::TutorialStep>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("RequestTutorialPopup");
        // The flag is false, so the step has to show that the event arrived filled; it is 1 and
        // not zero.
        auto got = Deliver(GameEvents::RequestTutorialPopup{.step = static_cast<GameEvents::TutorialStep>(1),
                                                            .emotionsTutorial = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
        EXPECT_EQ(got->emotionsTutorial, (false));
    }
    {
        SCOPED_TRACE("OnTutorialShown");
        auto got = Deliver(GameEvents::OnTutorialShown{.step = static_cast<GameEvents::TutorialStep>(1),
                                                       .analyticsId = std::string("v1")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
        EXPECT_EQ(got->analyticsId, (std::string("v1")));
    }
    {
        SCOPED_TRACE("OnTutorialHidden");
        auto got = Deliver(GameEvents::OnTutorialHidden{.step = static_cast<GameEvents::TutorialStep>(1)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->step, (static_cast<GameEvents::TutorialStep>(1)));
    }
    {
        SCOPED_TRACE("OnEmotionTutorialIndex");
        // step is an enum and index a plain number. The values 1 and 101 differ as well, so a
        // conversion from one into the other would be noticed.
        auto got =
            Deliver(GameEvents::OnEmotionTutorialIndex{.step = static_cast<GameEvents::TutorialStep>(1), .index = 101});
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
        // The address stands for an object behind an interface. No such object exists, so a
        // virtual call through it would be undefined; a listener used in this test may store or
        // compare the pointer and nothing more.
        auto got = Deliver(GameEvents::FlowableInstantiated{.flowable = Fake<Bustlefield::Visitors::IFlowable>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->flowable, (Fake<Bustlefield::Visitors::IFlowable>(0)));
    }
    {
        SCOPED_TRACE("FlowableDeleted");
        auto got = Deliver(GameEvents::FlowableDeleted{.flowable = Fake<Bustlefield::Visitors::IFlowable>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->flowable, (Fake<Bustlefield::Visitors::IFlowable>(0)));
    }
    {
        SCOPED_TRACE("BeforeBodyRecycle");
        auto got = Deliver(GameEvents::BeforeBodyRecycle{.body = Fake<Engine::Rigidbody2D>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->body, (Fake<Engine::Rigidbody2D>(0)));
    }
    {
        SCOPED_TRACE("MoodChanged");
        // Filled by assignment, as with EvolutionPopupHidden. The visitor is the field that is set
        // and checked; a field added to this event needs its own lines here.
        GameEvents::MoodChanged raised;
        raised.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0);
        auto got = Deliver(std::move(raised));
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("VisitorEnteredAttraction");
        // Visitor and attraction have different pointer types and also different addresses,
        // offsets 0 and 64, so neither can stand in for the other.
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
        auto got = Deliver(GameEvents::VisitorEnteredPark{.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
    }
    {
        SCOPED_TRACE("CloneVisitor");
        // The clone request carries everything by value except the visitor. 1, 2, 3 for the
        // position and 2.5 for the delay are all exact floats, and the flag at position 3 is
        // false.
        auto got = Deliver(GameEvents::CloneVisitor{.visitor = Fake<Bustlefield::Visitors::VisitorGeneric>(0),
                                                    .position = Engine::Vector3(1.f, 2.f, 3.f),
                                                    .originalMoveDelay = 2.5f,
                                                    .playVFX = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitor, (Fake<Bustlefield::Visitors::VisitorGeneric>(0)));
        EXPECT_EQ(got->position, (Engine::Vector3(1.f, 2.f, 3.f)));
        EXPECT_EQ(got->originalMoveDelay, (2.5f));
        EXPECT_EQ(got->playVFX, (false));
    }
    {
        SCOPED_TRACE("CriticalEmotionTriggeredEvent");
        // The mood component is passed as a pointer, the critical state as an enum with value 2.
        // The state can be read from the event without touching the component.
        auto got = Deliver(GameEvents::CriticalEmotionTriggeredEvent{
            .visitorMood = Fake<Bustlefield::Visitors::VisitorMood>(0),
            .emotionCriticalState = static_cast<GameEvents::EmotionCriticalState>(2)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->visitorMood, (Fake<Bustlefield::Visitors::VisitorMood>(0)));
        EXPECT_EQ(got->emotionCriticalState, (static_cast<GameEvents::EmotionCriticalState>(2)));
    }
    {
        SCOPED_TRACE("VisitorLeavesSaveMoodLevelEvent");
        // Two lists of equal length, levels and the mood components. The event type itself does
        // not tie their lengths together, so whoever raises it must keep them in step. Each list
        // has two different entries, which makes a reversed order visible.
        auto got = Deliver(GameEvents::VisitorLeavesSaveMoodLevelEvent{
            .moodComponents = std::vector<float>{0.5f, 7.25f},
            .emotionsList = std::vector<GameEvents::MoodComponent>{static_cast<GameEvents::MoodComponent>(1),
                                                                   static_cast<GameEvents::MoodComponent>(2)}});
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
        // Same form as the other action events: default-constructed, then target assigned.
        // GhostVanished and AliensDuplicated have like-named fields and differ by class.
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
        auto got = Deliver(GameEvents::PriceBuyhandbookEvent{.m_id = std::string("v0"), .m_isStaff = false});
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
        auto got = Deliver(
            GameEvents::UnlockNewHandBookEvent{.info = Fake<const Bustlefield::Visitors::HandBookVisitorInfo>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->info, (Fake<const Bustlefield::Visitors::HandBookVisitorInfo>(0)));
    }
    {
        SCOPED_TRACE("RecruitmentNewStaffEvent");
        auto got = Deliver(GameEvents::RecruitmentNewStaffEvent{.staffId = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->staffId, (std::string("v0")));
    }
    {
        SCOPED_TRACE("RecruitmentNewVisitorEvent");
        auto got = Deliver(GameEvents::RecruitmentNewVisitorEvent{.visitorId = std::string("v0")});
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
        auto got = Deliver(GameEvents::CinemaRewardClaimed{.rewardId = std::string("v0")});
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
        // These pointers are not const, unlike those in the evolution and expansion lists, and the
        // expected vector has to use the same element type. Offsets 0 and 64 in that order are
        // what the comparison demands.
        auto got = Deliver(GameEvents::CinemaRewardsShown{.listVisualRewardElements =
                                                              std::vector<Bustlefield::Rewards::VisualRewardElement*>{
                                                                  Fake<Bustlefield::Rewards::VisualRewardElement>(0),
                                                                  Fake<Bustlefield::Rewards::VisualRewardElement>(1)}});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->listVisualRewardElements, (std::vector<Bustlefield::Rewards::VisualRewardElement*>{Fake<Bustlefield::Rewards::VisualRewardElement>(0), Fake<Bustlefield::Rewards::VisualRewardElement>(1)}));
    }
    {
        SCOPED_TRACE("CinemaRewardPressed");
        // The coin amount exceeds 32 bits: squeezed into 32 it would read 705032707. The index,
        // 101, and the element pointer at offset 128 follow the position scheme.
        auto got = Deliver(
            GameEvents::CinemaRewardPressed{.isFree = true,
                                            .index = 101,
                                            .visualRewardElement = Fake<Bustlefield::Rewards::VisualRewardElement>(2),
                                            .softCoinsFromAd = INT64_C(5000000003)});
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
        auto got = Deliver(GameEvents::FireworksOpenSpinner{.reason = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->reason, (std::string("v0")));
    }
    {
        SCOPED_TRACE("FireworksSpinner");
        auto got = Deliver(GameEvents::FireworksSpinner{
            .spinnerItem = Fake<Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem>(0)});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->spinnerItem, (Fake<Bustlefield::ParkFeatures::FireworksFestivalSpinnerItem>(0)));
    }
    {
        SCOPED_TRACE("FireworksLaunch");
        // cooldown is a pointer to a const duration, not a duration. Whoever raises the event has
        // to keep that record alive for as long as a listener may use it.
        auto got = Deliver(
            GameEvents::FireworksLaunch{.booster = 100,
                                        .cooldown = Fake<const VModules::GameConfiguration::SpecialTypes::Duration>(1),
                                        .serviceTime = 2.5f,
                                        .multiplied = false});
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
        auto got = Deliver(GameEvents::SpecialParkTokenGainedEvent{.value = 100, .action = std::string("v1")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->value, (100));
        EXPECT_EQ(got->action, (std::string("v1")));
    }
    {
        SCOPED_TRACE("SpecialParkFinished");
        // The two counters have the same type and neighbouring positions, so they are raised as
        // 100 and 101; an exchange would fail both lines.
        auto got = Deliver(GameEvents::SpecialParkFinished{
            .numberRewardsGained = 100, .numberBoostersActivated = 101, .parkId = std::string("v2")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->numberRewardsGained, (100));
        EXPECT_EQ(got->numberBoostersActivated, (101));
        EXPECT_EQ(got->parkId, (std::string("v2")));
    }
    {
        SCOPED_TRACE("ChooseStarConcertEvents");
        auto got = Deliver(GameEvents::ChooseStarConcertEvents{.m_star = std::string("v0"), .m_addTime = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->m_star, (std::string("v0")));
        EXPECT_EQ(got->m_addTime, (false));
    }
    {
        SCOPED_TRACE("OpenGiftStartEvent");
        // The gift events from here to the award events have no fields. Start and finish are
        // separate classes, so a listener that wants to measure or bracket the action must
        // subscribe to both.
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
        // A single flag decides which collection is meant. It is raised as true, which a zeroed
        // field would not show.
        auto got = Deliver(GameEvents::CollectionScreenClosed{.mascot = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->mascot, (true));
    }
    {
        SCOPED_TRACE("CollectionScreenChanged");
        auto got = Deliver(GameEvents::CollectionScreenChanged{.collectionMascot = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->collectionMascot, (true));
    }
    {
        SCOPED_TRACE("ProgressScreenChanged");
        auto got = Deliver(GameEvents::ProgressScreenChanged{.progressReport = true});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->progressReport, (true));
    }
    {
        SCOPED_TRACE("ProgressScreenPressed");
        // Like ProgressScreenChanged it carries progressReport, but it adds the result of the
        // press. The two are different classes, and a listener of one does not get the other.
        auto got = Deliver(GameEvents::ProgressScreenPressed{.progressReport = true, .result = std::string("v1")});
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
        auto got = Deliver(GameEvents::RateMeActionEvent{.action = std::string("v0")});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->action, (std::string("v0")));
    }
    {
        SCOPED_TRACE("AccountDeletionScreenPressedEvent");
        auto got =
            Deliver(GameEvents::AccountDeletionScreenPressedEvent{.screenId = std::string("v0"), .closed = false});
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->screenId, (std::string("v0")));
        EXPECT_EQ(got->closed, (false));
    }
}
// The catalogue's events that this game raises rarely or never (an
// attribution link, a confirmed upgrade, reports analytics would send) still
// carry every field they are raised with.
TEST(EventCatalogue, RarelyRaisedEventsCarryTheirFields) {
    // These three events have no fields set here, so the returned optional is tested on the spot
    // and not kept. Arrival once, and removal of the listener, are checked inside Deliver.
    EXPECT_TRUE(Deliver(ApplicationEvents::ApplicationEvent{}).has_value());
    EXPECT_TRUE(Deliver(GameEvents::InitProcessorInit{}).has_value());
    EXPECT_TRUE(Deliver(GameEvents::WorldMapUnlockedEvent{}).has_value());
    // The link is carried as plain text. Nothing in this test parses it, so any text would do, and
    // the comparison just needs the same characters back.
    auto link = Deliver(ApplicationEvents::DeeplinkReceivedEvent{.deeplinkUrl = "app://park/7"});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->deeplinkUrl, "app://park/7");
    // Start and finish get different ids, 11 and 12, because both results are alive at the same
    // time here and a mix-up of the two variables would otherwise pass.
    auto dragStart = Deliver(GameEvents::AttractionDragStarted{.attractionId = 11});
    auto dragEnd = Deliver(GameEvents::AttractionDragFinished{.attractionId = 12});
    // Both optionals are tested before either is read. The operator && converts each to bool, so
    // one missing event stops the test here.
    ASSERT_TRUE(dragStart && dragEnd);
    EXPECT_EQ(dragStart->attractionId, 11);
    EXPECT_EQ(dragEnd->attractionId, 12);
    // Index 3 gives offset 192. The event asks for a menu for this building, and just the address
    // is compared, so no building is needed.
    auto open = Deliver(GameEvents::OpenUpgradeMenu{.building = Fake<Bustlefield::ParkBuildings::Building>(3)});
    ASSERT_TRUE(open);
    EXPECT_EQ(open->building, Fake<Bustlefield::ParkBuildings::Building>(3));
    auto before = Deliver(GameEvents::BuildingBeforeUpgraded{.buildingId = "carousel"});
    ASSERT_TRUE(before);
    EXPECT_EQ(before->buildingId, "carousel");
    auto available = Deliver(GameEvents::GachaChestTaskAvailableEvent{.taskId = "t1", .chestType = "small"});
    auto finished = Deliver(GameEvents::GachaChestTaskFinishedEvent{.taskId = "t2", .chestType = "big"});
    ASSERT_TRUE(available && finished);
    // Joining the fields with a slash checks both in one comparison. Exchanged fields would give
    // "small/t1" and so fail, and the failure message shows both values at once.
    EXPECT_EQ(available->taskId + "/" + available->chestType, "t1/small");
    EXPECT_EQ(finished->taskId + "/" + finished->chestType, "t2/big");
    // Four texts of the same kind are each given a different value. The reward of five thousand
    // million does not fit in 32 bits; narrowed it would read 705032704. parkId is a number here,
    // as in BeforeParkInitialised.
    auto mission = Deliver(GameEvents::MissionEvent{.eventName = "MISSION_DONE",
                                                    .type = "daily",
                                                    .id = "m4",
                                                    .rewardCurrencyType = "currency_gold",
                                                    .rewardCurrencyValue = 5'000'000'000,
                                                    .parkId = 2});
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->eventName, "MISSION_DONE");
    EXPECT_EQ(mission->type, "daily");
    EXPECT_EQ(mission->id, "m4");
    EXPECT_EQ(mission->rewardCurrencyType, "currency_gold");
    EXPECT_EQ(mission->rewardCurrencyValue, 5'000'000'000);
    EXPECT_EQ(mission->parkId, 2);
    auto fast = Deliver(GameEvents::FastCompletTaskEvent{.taskId = "t9"});
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->taskId, "t9");
    // The one event in this test from the configuration namespace. It goes through the same bus
    // and the same helper as the game events.
    auto client = Deliver(Bustlefield::Configs::ConfigClientIdResolvedOnClientEvent{.resolvedOnClient = true});
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->resolvedOnClient);
}
// The run-time check above would also pass if the field were a double or an unsigned 64-bit
// integer, since both hold 5000000000 exactly. This fixes the type itself, at compile time.
static_assert(std::is_same_v<decltype(GameEvents::MissionEvent::rewardCurrencyValue), int64_t>);
// The value 2 used above fits any integer type, so that comparison says nothing about the width. A
// change of type stops the build here.
static_assert(std::is_same_v<decltype(GameEvents::MissionEvent::parkId), int32_t>);
// As with parkId, the small id 11 would fit many types; the exact type is fixed by this line.
static_assert(std::is_same_v<decltype(GameEvents::AttractionDragStarted::attractionId), int32_t>);

// Report data passes from a popup request to a currency change unchanged.
static_assert(std::is_same_v<GameEvents::Metadata, Bustlefield::Popups::PopupMetadataPtr>);

// Events are plain records: no base, constructor or run-time class.
static_assert(VEventManager::Event<ApplicationEvents::StartAppLoadingTime>);
// Extends the check from an empty event to one with plain flags. It runs at compile time, so a
// class that stops meeting the requirement fails the build and not a test.
static_assert(VEventManager::Event<ApplicationEvents::SessionStateChanged>);
// The same for an event that owns a string, so having members that are not trivially copyable does
// not rule a class out.
static_assert(VEventManager::Event<GameEvents::ItemPurchased>);
// No virtual functions, so an event held as this class carries no run-time type that could differ
// from its declared one.
static_assert(!std::is_polymorphic_v<ApplicationEvents::StageAppLoadingTime>);
// ExpectOnlyOwnClassHears relies on this event having no fields when it uses it as the neighbour
// of the same shape. Giving it a field would weaken that check without failing it, and this line
// prevents that.
static_assert(std::is_empty_v<ApplicationEvents::FinishAppLoadingTime>);

// The bus hands an event to the listeners of its exact class only: once here
// for events of every kind (plain, with a base class, with fields), rather
// than for each event of the catalogue.
TEST(EventCatalogue, AnEventReachesOnlyTheListenersOfItsOwnClass) {
    // The hardest case: raised event and sibling are both without fields, so nothing but the type
    // separates them.
    ExpectOnlyOwnClassHears(ApplicationEvents::StartAppLoadingTime{});
    // An event with data against an empty sibling. The flag values do not matter here, because the
    // helper counts calls and does not look at fields.
    ExpectOnlyOwnClassHears(ApplicationEvents::SessionStateChanged{.paused = true, .shouldIgnore = false});
    ExpectOnlyOwnClassHears(ApplicationEvents::ApplicationPaused{.paused = true});
    // The case with the most fields, including an owned string. It shows that the routing is the
    // same for a larger event that is moved into the bus.
    ExpectOnlyOwnClassHears(GameEvents::ItemPurchased{.purchaseId = static_cast<GameEvents::Purchase>(1),
                                                      .orderId = std::string("v1"),
                                                      .isLostOrder = true,
                                                      .restoredPurchase = false,
                                                      .isFinish = true});
}

// A lifecycle event raised reaches its own listeners only, not those of the
// other lifecycle events.
TEST(EventCatalogue, LifecycleStagesReachOnlyTheirOwnListenersInOrder) {
    // The helpers are not used here because several raises have to reach one listener that stays
    // registered throughout; Deliver removes its listener after a single raise.
    auto& bus = EventManager::Instance();
    Probe probe;
    EventDelegate<ApplicationEvents::FinishAppLoadingTime> sibling(&probe, &Probe::OnSibling);
    // Collects the stage ids in the order in which they arrive. It is captured by reference below
    // and so must outlive the listener's time on the bus.
    std::vector<std::string> stages;
    // The id is copied into the list, since the raised event is a temporary that is gone once its
    // raise is over.
    auto own = EventDelegate<ApplicationEvents::StageAppLoadingTime>::Bind(
        &probe, "stages", [&](ApplicationEvents::StageAppLoadingTime& e) { stages.push_back(e.stageId); });
    // The sibling is registered before the stage listener, so it would be the first to notice if
    // stage events were handed to it by mistake.
    bus.AddListener(sibling);
    bus.AddListener(own);
    // Five raises without any removal in between, so the same delegate is used again and again.
    // Each literal is turned into the event's string. The names are data to be recognised; no
    // scene or setting is loaded.
    for (const char* stage : {"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"})
        bus.Raise(ApplicationEvents::StageAppLoadingTime{.stageId = stage});
    // Both are taken off before the checks. They refer to probe and stages, which end with this
    // test, while the bus goes on to serve others.
    bus.RemoveListener(sibling);
    bus.RemoveListener(own);
    // One counter covers all five raises, so a single stray delivery at any stage would be enough
    // to fail.
    EXPECT_EQ(probe.sibling, 0);
    // Equality of the whole list checks three things together: no stage was lost, none was
    // delivered twice, and the order of arrival is the order of raising. The parentheses are there
    // for the commas in the braces.
    EXPECT_EQ(stages, (std::vector<std::string>{"LoginScene", "DownLoadSettings", "LoadGameConfig", "BaseParksScene", "ParkLevelScene"}));
}

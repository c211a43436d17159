// Attraction slots and placement: the slot array and its numbering, the
// one-by-one placement of the saved attractions ending in
// AllParkBuildingsPlaced, the "no free slot" messages, placing a stored
// attraction, removal, previews, premium installs and slot taps.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Core/Log.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/buildings/placed/Building.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/RewardEvents.h"

using namespace Bustlefield;
using namespace Bustlefield::ParksSystem;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

// Looks the row up in this world's own configuration, so a row changed by an edited document is
// seen too. The caller does not own the pointer and should not keep it beyond the world.
const VModules::GameConfiguration::ConfigLoader::Buildings* Row(PlacementTests::World& w, const std::string& id) {
    return w.config.Data().GetBuildings(id);
}

// Reads the slot's own active flag and ignores its parents. A slot is switched off while a
// building or a preview stands in it, so this doubles as a check that the slot is free.
bool Shown(Slot* slot) { return slot->gameObject()->activeSelf(); }

}  // namespace

// Slot numbers start at 1, and 0 stands for a name without a usable number. A second space does no
// harm: for "Slot  7" the text after the first space is " 7", which still reads as 7.
TEST(SlotNumbers, AreReadFromTheNameAfterItsFirstSpaceOnce) {
    PlacementTests::World w;
    w.MakeLevel();
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"Slot 20", 20}, {"Slot 1", 1}, {"Slot  7", 7}, {"Slot", 0}, {"Slot x", 0}};
    for (const auto& c : cases) {
        auto* slot = w.MakeSlot(c.name);
        EXPECT_EQ(slot->Index(), c.index) << c.name;
        // Cached: renaming later does not change the number.
        slot->gameObject()->SetName("Slot 99");
        EXPECT_EQ(slot->Index(), c.index) << c.name;
    }
}

// The array is as long as the highest slot number, and slot n sits at entry n - 1. With slots 1, 2
// and 4 it has four entries and entry 2 is empty. GetSlotByIndex takes the number from the name,
// not the array position, and gives null for a gap.
TEST(SlotsArray, LeavesGapsEmptyAndFullSlotCountsThem) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    w.MakeSlot("Slot 1");
    w.MakeSlot("Slot 2");
    w.MakeSlot("Slot 4");
    w.Inject();
    slots->Initialize();
    // The park has not started yet, so the array is filled by a direct call.
    slots->LoadSlots();
    ASSERT_EQ(slots->m_slots.size(), 4u);
    EXPECT_FALSE(slots->m_slots[2]);
    EXPECT_EQ(slots->m_slots[3]->Index(), 4);
    EXPECT_EQ(SlotsManager::GetSlotByIndex(4), slots->m_slots[3].Get());
    EXPECT_EQ(SlotsManager::GetSlotByIndex(3), nullptr);

    // Three buildings fill the three slots, but the array has four entries.
    w.SavePlaced("ride_carousel", "Slot 1");
    w.SavePlaced("ride_teacups", "Slot 2");
    w.SavePlaced("ride_rollercoaster", "Slot 4");
    // Raised directly instead of through StartPark, which would inject and initialise the manager
    // a second time.
    EventManager::Instance().Raise(GameEvents::ParkInitialised{
        .parkId = "main", .listUnlockedExpansions = {"main_area_1"}, .parkLayout = nullptr});
    w.Frames(30);
    EXPECT_EQ(SlotsManager::BuildingsSlots()->size(), 3u);
    // Three buildings are compared with four entries, so the level does not count as full although
    // no slot is left to build in.
    EXPECT_FALSE(SlotsManager::FullSlot());
}

// AllParkBuildingsPlaced is raised even when there is nothing to place, so listeners can wait for
// it in an empty park too. It never comes from inside the ParkInitialised call, only in the frame
// after.
TEST(SlotsPlacement, WithoutSavedAttractionsTheEventComesOneFrameAfterTheRefresh) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    for (int i = 1; i <= 3; ++i) w.MakeSlot("Slot " + std::to_string(i));
    Heard<GameEvents::AllParkBuildingsPlaced> placed;
    Heard<GameEvents::BuildPlaceToMagicalEvent> loads;
    // Taken before StartPark, which runs no frames itself; the refresh therefore belongs to this
    // frame and the event to start + 1.
    const int start = Engine::Time::frameCount();
    w.StartPark(slots);
    EXPECT_EQ(placed.size(), 0u) << "not in the frame of the refresh";
    w.Frames(3);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.events[0].parkId, "main");
    EXPECT_EQ(placed.frames[0], start + 1);
    EXPECT_EQ(loads.size(), 0u);
    EXPECT_TRUE(SlotsManager::BuildingsSlots()->empty());
}

// The placement pass handles one slot at a time: it waits for a building to load, puts it in the
// map, hides the slot, and only then turns to the next saved slot.
TEST(SlotsPlacement, SavedAttractionsLoadStrictlyInSlotOrderThenTheEventFollowsAtOnce) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    std::vector<Slot*> made;
    // Odd slots are left ones, so slots 1, 3 and 5 are left and slot 2 is not.
    for (int i = 1; i <= 6; ++i) made.push_back(w.MakeSlot("Slot " + std::to_string(i), nullptr, i % 2 == 1));
    // Saved out of slot order: the map order must not decide the load order.
    w.SavePlaced("ride_teacups", "Slot 5");
    w.SavePlaced("ride_carousel", "Slot 2");
    // Slow loads leave room for a second one to begin before the first has ended, which is what
    // this test has to rule out.
    Engine::Assets::Catalogue::SetFramesPerLoad(3);

    std::vector<std::string> order;
    bool slot5ShownWhenSlot2Loaded = false;
    struct Probe {
        std::function<void()> f;
        void On(const GameEvents::BuildPlaceToMagicalEvent&) { f(); }
    } probe{[&] {
        // The event is raised after the new pair has been added to the map, so the last entry is
        // the building that has just loaded.
        const auto& map = *SlotsManager::BuildingsSlots();
        order.push_back(map.back().first->gameObject()->name());
        // Sampled only at the first load, when slot 5 has to be still visible because its turn has
        // not come. After the pass both slots are hidden and the difference can no longer be seen.
        if (order.size() == 1) slot5ShownWhenSlot2Loaded = Shown(made[4]);
    }};
    EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::BuildPlaceToMagicalEvent>(&probe, &Probe::On));
    Heard<GameEvents::AllParkBuildingsPlaced> placed;
    Heard<GameEvents::BuildPlaceToMagicalEvent> loads;
    w.StartPark(slots);
    w.Frames(40);
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::BuildPlaceToMagicalEvent>(&probe, &Probe::On));
    // The load time is a setting of the whole catalogue, not of this world, so it is put back for
    // the tests that follow.
    Engine::Assets::Catalogue::SetFramesPerLoad(1);

    EXPECT_EQ(order, (std::vector<std::string>{"Slot 2", "Slot 5"}));
    EXPECT_TRUE(slot5ShownWhenSlot2Loaded) << "slot 5 started loading before slot 2 had its building";
    EXPECT_FALSE(Shown(made[1]));
    EXPECT_FALSE(Shown(made[4]));
    EXPECT_TRUE(Shown(made[0]));
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(placed.frames[0], loads.frames[1]) << "the event follows the last load at once";
    // The buildings stand at their slots, the left one mirrored from the left-side list.
    auto* carousel = SlotsManager::BuildingsSlots()->at(0).second.Get();
    ASSERT_NE(carousel, nullptr);
    EXPECT_EQ(carousel->transform()->position(), made[1]->transform()->position());
    auto* building = carousel->GetComponentInChildren<ParkBuildings::Building>(true);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Id(), "ride_carousel");
    ASSERT_NE(building->AssetReference, nullptr);
    // Slot 2 is not a left slot, so its building comes from the address ending in "_right".
    EXPECT_EQ(building->AssetReference->address(), "Prefabs/Buildings/ride_carousel_right");
}

// Leaving the park ends the placement pass: no further slot is started, and the closing event is
// not raised for a level that is gone.
TEST(SlotsPlacement, LeavingTheLevelWhileBuildingsLoadRaisesNothing) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    for (int i = 1; i <= 3; ++i) w.MakeSlot("Slot " + std::to_string(i));
    w.SavePlaced("ride_carousel", "Slot 1");
    w.SavePlaced("ride_teacups", "Slot 3");
    Engine::Assets::Catalogue::SetFramesPerLoad(4);
    Heard<GameEvents::AllParkBuildingsPlaced> placed;
    Heard<GameEvents::BuildPlaceToMagicalEvent> loads;
    w.StartPark(slots);
    // One frame of a four-frame load: the first building is still on its way when the park is
    // left.
    w.Frames(1);
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    // Far more frames than two loads of four need, so a pass that had gone on would show up here.
    w.Frames(40);
    Engine::Assets::Catalogue::SetFramesPerLoad(1);
    EXPECT_EQ(placed.size(), 0u);
    // The load already under way may still report its building, hence at most one and not exactly
    // zero.
    EXPECT_LE(loads.size(), 1u) << "the pass stops before its next slot";
}

// A template that can't be loaded costs the player a message but doesn't hold up the pass:
// AllParkBuildingsPlaced still arrives, and the saved record is kept.
TEST(SlotsPlacement, AFailedTemplateLeavesTheSlotForTheNextRefresh) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    auto* slot = w.MakeSlot("Slot 1");
    w.SavePlaced("ride_carousel", "Slot 1");
    // Set before the park starts, as the load is requested during the placement pass.
    Engine::Assets::Catalogue::SimulateFailure("Prefabs/Buildings/ride_carousel_right");
    Heard<GameEvents::ShowFloatingMessage> messages;
    Heard<GameEvents::AllParkBuildingsPlaced> placed;
    Engine::Log::Capture log;
    w.StartPark(slots);
    w.Frames(10);
    Engine::Assets::Catalogue::ClearSimulatedFailures();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.events[0].key, "ASSETS_LOAD_FAILED_TRY_LATER");
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_TRUE(SlotsManager::BuildingsSlots()->empty());
    EXPECT_FALSE(Shown(slot)) << "the pass hides it whatever the result";
    // A refresh decides from the buildings really standing. None was added for this slot, so it
    // becomes visible again.
    slots->UpdateSlots();
    EXPECT_TRUE(Shown(slot));
    EXPECT_TRUE(w.Main().IsAttractionPlaced("ride_carousel")) << "the record stays for the next start";
}

// EmptySlot looks for a free slot for the given ride and explains itself when it finds none. Which
// text it shows depends on whether all slots hold buildings, not just on the search having failed.
TEST(SlotsFreeSlot, NoFreeSlotShowsTheFullTextOnlyWhenEverySlotHoldsABuilding) {
    struct Case {
        bool allFilled;
        std::string expected;
    } cases[] = {{true, SlotsManager::kFullMessage}, {false, "NO_BUILD_SLOT_SELECTED"}};
    for (const auto& c : cases) {
        PlacementTests::World w;
        auto* slots = w.MakeLevel();
        slots->m_noBuildSlotMessageKey = "NO_BUILD_SLOT_SELECTED";
        w.MakeSlot("Slot 1");
        w.SavePlaced("ride_carousel", "Slot 1");
        // The second slot is taken, or premium (which is never free).
        if (c.allFilled) {
            w.MakeSlot("Slot 2");
            w.SavePlaced("ride_teacups", "Slot 2");
        } else {
            // Made active so that it counts as a visible slot of the level; it is premium and
            // stays empty, so one building stands in two slots and the other text is due.
            w.MakePremiumSlot("Slot 2", "main_area_3")->gameObject()->SetActive(true);
        }
        w.StartPark(slots);
        w.Frames(20);
        // Starts listening after the saved buildings have been placed, so only the message from
        // EmptySlot is counted.
        Heard<GameEvents::ShowFloatingMessage> messages;
        slots->EmptySlot(*Row(w, "ride_rollercoaster"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.events[0].key, c.expected);
        EXPECT_EQ(w.session.SelectedSlot(), nullptr);
    }
}

// Placing from storage has to fail as a whole: the ride remains in storage, is not marked as
// placed, and nothing is saved.
TEST(SlotsStored, WithNoFreeSlotAStoredAttractionStaysStored) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    w.MakeSlot("Slot 1");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.Main().SetAttractionStored("ride_teacups", "Slot 4");
    w.StartPark(slots);
    w.Frames(20);
    Heard<GameEvents::ShowFloatingMessage> messages;
    // Drops the saves made while the park was starting, so the last check sees only what the
    // request causes.
    w.players.saves.clear();
    EventManager::Instance().Raise(GameEvents::PlacingStoredBuilding{.building = Row(w, "ride_teacups")});
    w.Frames(10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.events[0].key, SlotsManager::kFullMessage);
    EXPECT_TRUE(w.Main().IsAttractionStored("ride_teacups"));
    EXPECT_FALSE(w.Main().IsAttractionPlaced("ride_teacups"));
    EXPECT_TRUE(w.players.saves.empty());
}

// The ride goes to the first free slot and not back to the one it was stored from: its record says
// "Slot 4", which this level doesn't have, and it ends up in Slot 2.
TEST(SlotsStored, PlacingAStoredAttractionSavesAndCountsTheUnstash) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    w.MakeSlot("Slot 1");
    auto* second = w.MakeSlot("Slot 2");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.Main().SetAttractionStored("ride_teacups", "Slot 4");
    w.StartPark(slots);
    w.Frames(20);
    Heard<GameEvents::UpdateMainMenuNotificationEvent> notices;
    w.players.saves.clear();
    EventManager::Instance().Raise(GameEvents::PlacingStoredBuilding{.building = Row(w, "ride_teacups")});
    w.Frames(10);
    EXPECT_EQ(w.Main().placedBuildings->at("ride_teacups"), "Slot 2");
    EXPECT_FALSE(w.Main().IsAttractionStored("ride_teacups"));
    // The record keeps the number from the slot's name, counted from 1. The slotIndex in the
    // placement events is the array position, counted from 0.
    EXPECT_EQ(w.Main().GetBuildingData("ride_teacups")->slotIndex, 2);
    EXPECT_EQ(w.players.saves, std::vector<std::string>{"摆放设施"});
    ASSERT_TRUE(w.players.analytics.session);
    EXPECT_EQ(w.players.analytics.session->items_unstashed, 1);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_NE(slots->BuildingIn(second), nullptr);
    // The slot is selected only while the placement is in progress; afterwards the selection is
    // cleared so the next action starts without one.
    EXPECT_EQ(w.session.SelectedSlot(), nullptr);
}

// Three removals of the same standing building, differing only in the row's id or the slot index.
// The first two must leave the record alone; the third moves it from the placed list to storage.
TEST(SlotsRemoval, ListedIdsOnlyEndThePreviewAndOthersGoToStorage) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    auto* first = w.MakeSlot("Slot 1");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.StartPark(slots);
    w.Frames(20);
    auto* object = slots->BuildingIn(first);
    ASSERT_NE(object, nullptr);
    auto* building = object->GetComponentInChildren<ParkBuildings::Building>(true);

    // A listed id ("helipad"): the record is not touched.
    auto helipadRow = *Row(w, "ride_carousel");
    helipadRow.id = "helipad";
    EventManager::Instance().Raise(GameEvents::BuildingRemoved{
        .buildings = &helipadRow, .building = building, .slotIndex = 0, .onConflict = false});
    EXPECT_TRUE(w.Main().IsAttractionPlaced("ride_carousel"));
    EXPECT_NE(slots->BuildingIn(first), nullptr);

    // A slot index the level does not have is logged and skipped.
    Engine::Log::Capture log;
    // The level has a single slot, so the only valid index is 0 and 7 lies past the end of the
    // array.
    EventManager::Instance().Raise(GameEvents::BuildingRemoved{
        .buildings = Row(w, "ride_carousel"), .building = building, .slotIndex = 7, .onConflict = false});
    EXPECT_TRUE(w.Main().IsAttractionPlaced("ride_carousel"));
    bool logged = false;
    for (const auto& l : log.Lines()) logged = logged || l.text.find("slot index 7") != std::string::npos;
    EXPECT_TRUE(logged);

    // Created after the two removals that change nothing, so the count below belongs to the real
    // one.
    Heard<GameEvents::BuildRemoveToMagicalEvent> removed;
    EventManager::Instance().Raise(GameEvents::BuildingRemoved{
        .buildings = Row(w, "ride_carousel"), .building = building, .slotIndex = 0, .onConflict = false});
    w.Frames(1);
    // Storage remembers the name of the slot the ride came from.
    EXPECT_EQ(w.Main().storedBuildings->at("ride_carousel"), "Slot 1");
    EXPECT_FALSE(w.Main().IsAttractionPlaced("ride_carousel"));
    // With its building gone the slot is visible again and can be chosen for another one.
    EXPECT_TRUE(Shown(first));
    EXPECT_EQ(slots->BuildingIn(first), nullptr);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed.events[0].buildId, "ride_carousel");
}

// A preview loads over several frames, and the menu can close in between. The late result then has
// to be thrown away, or a building nobody confirmed would stand in the slot.
TEST(SlotsPreview, AMenuClosedWhileThePreviewLoadsLeavesNoPreviewStanding) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    w.MakeSlot("Slot 1");
    auto* second = w.MakeSlot("Slot 2");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.StartPark(slots);
    w.Frames(20);

    // The build menu closes before the ride's building has loaded: the slot is let go at once.
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = Row(w, "ride_teacups"), .previewFromCheat = false});
    ASSERT_EQ(slots->PreviewObject(), nullptr) << "the preview loads over frames";
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    // Five frames are enough for a preview to appear when the menu stays open, as the next test
    // shows, so its absence here is not just a matter of waiting longer.
    w.Frames(5);
    EXPECT_EQ(slots->PreviewObject(), nullptr);
    EXPECT_EQ(slots->BuildingIn(second), nullptr);
    EXPECT_TRUE(Shown(second));
    EXPECT_EQ(w.session.SelectedSlot(), nullptr);
}

// Follows one slot through repeat, replacement and confirmation, then a second slot through
// cancellation. Slot 1 is taken from the start, so the first previews go to Slot 2.
TEST(SlotsPreview, TheSameAttractionKeepsItsPreviewAndAnotherReplacesItInTheSameSlot) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    w.MakeSlot("Slot 1");
    auto* second = w.MakeSlot("Slot 2");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.StartPark(slots);
    w.Frames(20);

    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = Row(w, "ride_teacups"), .previewFromCheat = false});
    w.Frames(5);
    auto* first = slots->PreviewObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(w.session.SelectedSlot(), second);
    EXPECT_FALSE(Shown(second));

    // Asking again for the ride already shown must not reload it; the check below compares object
    // addresses.
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = Row(w, "ride_teacups"), .previewFromCheat = false});
    w.Frames(5);
    EXPECT_EQ(slots->PreviewObject(), first);

    // A Ref turns false once its object is destroyed, so the end of the first preview can be
    // checked without touching the old pointer.
    Engine::Ref<Engine::GameObject> firstRef(first);
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = Row(w, "ride_rollercoaster"), .previewFromCheat = false});
    w.Frames(5);
    auto* replaced = slots->PreviewObject();
    ASSERT_NE(replaced, nullptr);
    EXPECT_FALSE(firstRef) << "the first preview is destroyed";
    EXPECT_EQ(slots->BuildingIn(second), replaced);
    EXPECT_EQ(replaced->GetComponentInChildren<ParkBuildings::Building>(true)->Id(), "ride_rollercoaster");

    // Confirming keeps it as the placed building; the record names the slot.
    EventManager::Instance().Raise(GameEvents::BuildingPlaced{
        .building = Row(w, "ride_rollercoaster"), .slotIndex = 1, .placedFromCheat = false, .actionTarget = nullptr});
    // Event index 1 is the second array entry, which is Slot 2.
    EXPECT_EQ(w.Main().placedBuildings->at("ride_rollercoaster"), "Slot 2");
    EXPECT_EQ(slots->PreviewObject(), nullptr);
    // Confirming turns the preview object itself into the placed building, so nothing is loaded a
    // second time.
    EXPECT_EQ(slots->BuildingIn(second), replaced);
    EXPECT_EQ(w.session.SelectedSlot(), nullptr);

    // Cancelling a fresh preview gives the slot back.
    auto* third = w.MakeSlot("Slot 3");
    // A slot added to a running level is unknown to the manager until it has been injected, the
    // array has been read again, and a refresh has run, in that order. Slots 1 and 2 are now
    // taken, which makes this the only free one.
    w.Inject();
    slots->LoadSlots();
    slots->UpdateSlots();
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = Row(w, "ride_teacups"), .previewFromCheat = false});
    w.Frames(5);
    EXPECT_EQ(slots->BuildingIn(third), slots->PreviewObject());
    EventManager::Instance().Raise(GameEvents::CancelPreviewBuilding{.building = Row(w, "ride_teacups")});
    w.Frames(1);
    EXPECT_EQ(slots->PreviewObject(), nullptr);
    EXPECT_EQ(slots->BuildingIn(third), nullptr);
    // The ride was never confirmed, so cancelling only clears the slot and shows it again.
    EXPECT_TRUE(Shown(third));
}

// A refused selection also drops the earlier one: after the attempt on Slot 1 the session has no
// selected slot, rather than still holding Slot 2.
TEST(SlotSelection, ASlotHoldingABuildingCannotBeSelected) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    auto* first = w.MakeSlot("Slot 1");
    auto* second = w.MakeSlot("Slot 2");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.StartPark(slots);
    w.Frames(20);
    Heard<GameEvents::CameraMove> moves;
    Engine::Log::Capture log;
    SlotsManager::SelectSlot(&w.session, second);
    EXPECT_EQ(w.session.SelectedSlot(), second);
    // A successful selection moves the camera to the slot, once.
    EXPECT_EQ(moves.size(), 1u);
    SlotsManager::SelectSlot(&w.session, first);
    EXPECT_EQ(w.session.SelectedSlot(), nullptr);
    bool logged = false;
    // Both the notice and the slot's name have to be in the same log line.
    for (const auto& l : log.Lines())
        logged = logged || (l.text.find("当前位置 已有设备") != std::string::npos && l.text.find("  Slot: Slot 1") != std::string::npos);
    EXPECT_TRUE(logged);
}

// Each case starts from a slot that can be tapped and adds one obstacle. A blocked tap opens
// nothing; an accepted one selects the slot as well as asking for the menu, so the menu knows
// where to build.
TEST(SlotTaps, AFreeSlotOpensTheBuildMenuUnlessTapsAreBlocked) {
    struct Case {
        const char* what;
        // Changes the finished scene just before the tap; an empty function means no obstacle.
        std::function<void(PlacementTests::World&, Slot*)> block;
        bool opens;
    } cases[] = {
        {"a free slot of an open area", nullptr, true},
        {"an interface panel is active", [](PlacementTests::World& w, Slot*) { w.session.SetInterfaceActive(true); }, false},
        {"an expansion is previewed",
         [](PlacementTests::World& w, Slot*) { w.level->GetComponent<ParkLayout>()->IsParkExpansionPreview = true; }, false},
        {"the slot's area is closed",
         [](PlacementTests::World& w, Slot* s) {
             // Only main_area_1 is unlocked in the test save, so a chunk with this id is closed.
             // The slot hangs directly under the level and not under the area, which is why the
             // chunk is handed to it explicitly.
             auto* area = Engine::GameObject::Create("Area 2", w.level->transform());
             auto* chunk = area->AddComponent<LevelChunk>();
             chunk->m_id = "main_area_2";
             s->SetLevelChunk(chunk);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlacementTests::World w;
        auto* slots = w.MakeLevel();
        // This slot belongs to no chunk, and that counts as open in the first case.
        auto* slot = w.MakeSlot("Slot 1");
        w.Inject();
        slots->Initialize();
        slots->LoadSlots();
        if (c.block) c.block(w, slot);
        Heard<GameEvents::OpenMenuRequest> menus;
        slot->OnTap();
        EXPECT_EQ(menus.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(menus.events[0].id, Menu::MenuElement::Buildings);
            EXPECT_EQ(w.session.SelectedSlot(), slot);
        }
    }
}

// A premium slot listens for purchases and accepts two kinds: its own product, or a bundle listed
// in m_bundlePurchase. Both must lead to the same result, so the whole test runs once for each.
TEST(PremiumSlots, APurchaseOrItsBundleInstallsTheAttractionInTheSlot) {
    for (bool bundle : {false, true}) {
        SCOPED_TRACE(bundle ? "bundle" : "own purchase");
        PlacementTests::World w;
        auto* slots = w.MakeLevel();
        auto* slot = w.MakePremiumSlot("Slot 12", "main_area_3");
        w.Inject();
        slots->Initialize();
        // Has to exist before the slot is activated, because the offer is raised during
        // activation.
        Heard<GameEvents::PremiumRideAvailableEvent> offered;
        slot->gameObject()->SetActive(true);
        ASSERT_EQ(offered.size(), 1u);
        // The slot's shop row names the product it is sold under.
        const Shops::Purchase own = slot->Purchase();
        EXPECT_EQ(offered.events[0].purchase, own);
        Heard<GameEvents::PlaceBuildingsRequest> requests;
        Heard<GameEvents::PremiumBuildingInstalled> installed;
        EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfflineIncome1,
                                                                 .orderId = "order-0",
                                                                 .isLostOrder = false,
                                                                 .restoredPurchase = false,
                                                                 .isFinish = true});
        EXPECT_EQ(requests.size(), 0u) << "an unrelated purchase is ignored";
        // Takes the first listed bundle, which must exist; at() throws if the list is empty.
        const Shops::Purchase bought = bundle ? slot->m_bundlePurchase.at(0) : own;
        EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = bought,
                                                                 .orderId = "order-1",
                                                                 .isLostOrder = false,
                                                                 .restoredPurchase = false,
                                                                 .isFinish = true});
        EXPECT_EQ(w.Main().placedBuildings->at("ride_rollercoaster"), "Slot 12");
        EXPECT_EQ(w.Main().GetBuildingData("ride_rollercoaster")->slotIndex, 12);
        // The purchase also brings shards, at least as many as level 2 requires, so the new ride
        // can be upgraded.
        EXPECT_GE(w.manager.GetShards("ride_rollercoaster"), w.manager.GetShardsForLevel("ride_rollercoaster", 2));
        EXPECT_EQ(requests.size(), 1u);
        ASSERT_EQ(installed.size(), 1u);
        EXPECT_EQ(installed.events[0].buildingId, "ride_rollercoaster");
        // Once the ride is installed the slot is no longer premium and stops offering it for sale.
        EXPECT_FALSE(slot->IsPremium());
    }
}

// Covers a purchase that is on record while its ride is not in the park. No purchase event arrives
// in this run; switching the slot on is enough to make it compare the two and ask for the ride.
TEST(PremiumSlots, APurchaseFromAnEarlierRunWithTheBuildingMissingGrantsItOnEnable) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    auto* slot = w.MakePremiumSlot("Slot 12", "main_area_3");
    w.Inject();
    slots->Initialize();
    // Switched on just long enough to read which product the slot is sold under, then off again so
    // that it takes no part in what follows.
    slot->gameObject()->SetActive(true);
    const Shops::Purchase own = slot->Purchase();
    slot->gameObject()->SetActive(false);
    // A second slot object of the same description, on a later run with the purchase on record.
    w.players.purchases.AddNonConsumablePurchase(own);
    auto* later = w.MakePremiumSlot("Slot 13", "main_area_3");
    w.Inject();
    Heard<Rewards::ApplyBuildingRewardEvent> granted;
    later->gameObject()->SetActive(true);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted.events[0].buildingId, "ride_rollercoaster");
    EXPECT_EQ(granted.events[0].currencyReason, Currencies::CurrencyReason::Purchase);
    EXPECT_FALSE(later->IsPremium());
    EXPECT_FALSE(w.Main().IsAttractionPlaced("ride_rollercoaster")) << "the catalogue grants it, not the slot";
}

// A ride can be picked only if it is placed, opened and not evolving. With one of the two rides
// evolving, just one candidate is left.
TEST(SlotsPlacement, TheStaffPicksOnlyAPlacedRideThatIsOpen) {
    PlacementTests::World w;
    auto* slots = w.MakeLevel();
    auto* first = w.MakeSlot("Slot 1");
    w.MakeSlot("Slot 2");
    w.SavePlaced("ride_carousel", "Slot 1");
    w.SavePlaced("ride_teacups", "Slot 2");
    w.Main().GetBuildingData("ride_teacups")->evolving = true;  // closed while it evolves
    w.StartPark(slots);
    w.Frames(20);
    // Asked repeatedly, so that a choice varying from call to call would be noticed.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(SlotsManager::FindPlaceBuildings(), slots->BuildingIn(first));
    // Now neither ride qualifies, and the answer is null rather than a closed ride.
    w.Main().GetBuildingData("ride_carousel")->opened = false;
    EXPECT_EQ(SlotsManager::FindPlaceBuildings(), nullptr);
}

// A free slot in a closed area is normally visible as a sneak peek. Listing "building_slot" in the
// setting hides it, except while its area is being previewed. Slots in open areas are not
// affected.
TEST(SlotsRefresh, WithSlotSneakPeeksOffFreeSlotsOfClosedAreasShowOnlyWhileTheAreaIsPreviewed) {
    for (bool peeksOff : {false, true}) {
        SCOPED_TRACE(peeksOff ? "building_slot in sneakPeekExtraDisable" : "sneak peeks on");
        PlacementTests::World w(PlacementTests::EditedWholeDocument([&](nlohmann::json& d) {
            auto& off = d["settings"][0]["sneakPeekExtraDisable"];
            // Starts from an empty list, so the built-in document's own entries can't influence
            // either run.
            off = nlohmann::json::array();
            if (peeksOff) off.push_back("building_slot");
        }));
        auto* slots = w.MakeLevel();
        auto* open = Engine::GameObject::Create("Area 1", w.level->transform())->AddComponent<LevelChunk>();
        open->m_id = "main_area_1";
        auto* closed = Engine::GameObject::Create("Area 2", w.level->transform())->AddComponent<LevelChunk>();
        closed->m_id = "main_area_2";
        // The slots are created under their areas, and each finds its chunk through its parents;
        // SetLevelChunk is not called here.
        auto* inOpen = w.MakeSlot("Slot 1", open->transform());
        auto* inClosed = w.MakeSlot("Slot 2", closed->transform());
        w.StartPark(slots);
        w.Frames(3);
        EXPECT_EQ(inClosed->levelChunk(), closed);
        EXPECT_TRUE(Shown(inOpen));
        EXPECT_EQ(Shown(inClosed), !peeksOff);
        // The flag is set before the event is raised, because the refresh runs inside the raise
        // and reads it there.
        closed->IsPreview = true;
        EventManager::Instance().Raise(GameEvents::OnPreviewExpansion{.newChunkId = "main_area_2"});
        EXPECT_TRUE(Shown(inClosed));
        closed->IsPreview = false;
        // Clearing the flag alone changes nothing on screen. This event makes the manager refresh,
        // and the slot returns to what the setting asks for: hidden with peeks off, visible with
        // peeks on.
        EventManager::Instance().Raise(GameEvents::ForceUpdateSlotsEvent());
        EXPECT_EQ(Shown(inClosed), !peeksOff);
    }
}

// The placed building: unique ids, binding to its row and record on the
// first frame (and staying inert without a row), the aura radius, taps and
// highlights, removal to storage and the destroyed-aura notices.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Ref.h"

#include "tests/Game/parks/slots/PlacementWorld.h"

#include "Engine/Core/Log.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/visitors/mood/BuildingMoodData.h"

using namespace Bustlefield;
using namespace Bustlefield::ParkBuildings;
using PlacementTests::Heard;
using VEventManager::EventManager;

namespace {

// Counts the selections a tap hands to the building.
class CountingBuilding : public Building {
public:
    int selected = 0;
    // OnTap reaches this hook only after its own checks, so the count tells an ignored tap (0)
    // from a handled one. The base version isn't called, which shows that the menu request comes
    // from OnTap itself and not from the hook.
    void OnSelected() override { ++selected; }
};

// Plain pointers that keep nothing alive. After Destroy and a frame they must not be followed, so
// the tests copy what they still need or hold an Engine::Ref beforehand.
struct Made {
    Engine::GameObject* object = nullptr;
    Building* building = nullptr;
    ParksSystem::EffectAura* aura = nullptr;
};

// A building object like the generated templates: the building, its
// collider, a placement step and an aura child with its area picture.
template <class B = Building>
Made MakeBuilding(PlacementTests::World& w, const std::string& id, bool withPlacement = true) {
    auto* go = Engine::GameObject::Create("prefab_" + id);
    // Kept inactive while it is put together: the id, the aura link and the injected services have
    // to be in place before SetActive(true) wakes the components.
    go->SetActive(false);
    auto* building = go->AddComponent<B>();
    building->m_id = id;
    go->AddComponent<Engine::CircleCollider2D>()->SetRadius(1.5f);
    if (withPlacement) go->AddComponent<ParksSystem::DecorationPlacement>();
    auto* auraObject = Engine::GameObject::Create("Aura", go->transform());
    auto* aura = auraObject->AddComponent<ParksSystem::EffectAura>();
    // The aura has a trigger circle of its own, apart from the building's 1.5 circle.
    // GetColliderRadius answers for the building's circle, while the row's aura radius ends up on
    // this one.
    auraObject->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
    aura->m_influenceArea = Engine::GameObject::Create("Area", auraObject->transform());
    building->m_effectAura = aura;
    // Injection happens here and not on the first frame, so a test that supplies its own service
    // has to bind it before calling MakeBuilding.
    w.container.InjectGameObject(go);
    go->SetActive(true);
    return {go, building, aura};
}

// Both kinds of call go into one list in call order, so a test sees which sounds were asked for
// and when, but not whether they were positioned in the world.
class RecordingSounds : public Sound::ISoundPlayer {
public:
    std::vector<std::string> played;
    void PlaySound(const std::string& id) override { played.push_back(id); }
    void Play3DSound(const std::string& id, Engine::Transform*) override { played.push_back(id); }
};

// Also a Behaviour, so it lives on a game object and can be destroyed before the building it
// listens to. The counter makes a second notice visible as 2.
class Listener : public Engine::Behaviour, public IBuildingAuraDestroyedListener {
public:
    int told = 0;
    void OnBuildingAuraDestroyed(IBuildingAura*) override { ++told; }
};

}  // namespace

// No frame runs here: the unique id is there as soon as the building is made, before its row is
// bound. The number after the id keeps two benches apart, 0 for the first and 1 for the second.
TEST(Building, TwoBuildingsOfOneIdGetTheIdAndTheCounterAsUniqueIds) {
    PlacementTests::World w;
    auto a = MakeBuilding(w, "deco_bench");
    auto b = MakeBuilding(w, "deco_bench");
    EXPECT_EQ(a.building->GetUniqueId(), "deco_bench_0");
    EXPECT_EQ(b.building->GetUniqueId(), "deco_bench_1");
}

TEST(Building, BindsItsRowRecordStatBlockAndMoodObjectsOnItsFirstFrame) {
    PlacementTests::World w;
    auto made = MakeBuilding(w, "food_popcorn");
    EXPECT_EQ(made.building->GetMoodData(), nullptr) << "nothing before the first frame";
    // The binding is done by the first frame, not by activation, so the getters below would still
    // answer null without it.
    w.Frames(1);
    ASSERT_NE(made.building->Config(), nullptr);
    EXPECT_EQ(made.building->GetBuildingType(), BuildingType::Food);
    EXPECT_NE(made.building->GetMoodData(), nullptr);
    EXPECT_NE(made.building->GetMoodController(), nullptr);
    EXPECT_FLOAT_EQ(made.building->GetWaitingTime(), made.building->Config()->queueWaitingTime.secondsValue);
    EXPECT_FLOAT_EQ(made.building->GetColliderRadius(), 1.5f);
    ASSERT_NE(made.building->GetModulesInfo(), nullptr);
    // The record lists stat blocks by unique id, so two buildings of one kind don't share an
    // entry. It holds them weakly, hence the lock(), and the address comparison proves that both
    // sides see the same block.
    auto& perInstance = made.building->Info()->ModulesInfoDictionary();
    ASSERT_TRUE(perInstance.count(made.building->GetUniqueId()));
    EXPECT_EQ(perInstance.at(made.building->GetUniqueId()).lock().get(), made.building->GetModulesInfo());

    // The record and the id are copied out first, because the building can't be asked once it is
    // destroyed. Destroy takes effect with the next frame, and only then is the entry looked for.
    auto info = made.building->Info();
    const std::string uniqueId = made.building->GetUniqueId();
    Engine::GameObject::Destroy(made.object);
    w.Frames(1);
    EXPECT_FALSE(info->ModulesInfoDictionary().count(uniqueId)) << "the record forgets the stat block";
}

TEST(Building, UpgradeAndEvolutionSoundsGoToTheSoundPlayerOfItsContext) {
    PlacementTests::World w;
    RecordingSounds sounds;
    // Bound before the building is made, so the injection in MakeBuilding already finds this
    // player.
    w.container.Bind<Sound::ISoundPlayer>().FromInstance(&sounds);
    auto made = MakeBuilding(w, "food_popcorn");
    w.Frames(1);
    made.building->OnUpgrade();
    made.building->OnEvolve();
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"UIupgrade", "JingleAttractionEvolution"}));
}

TEST(Building, WithoutARowItLogsAndStaysInert) {
    PlacementTests::World w;
    // The capture starts before the building is made, since the error is written while the first
    // frame looks for the row.
    Engine::Log::Capture log;
    auto made = MakeBuilding(w, "no_such_building");
    w.Frames(1);
    bool logged = false;
    for (const auto& l : log.Lines())
        logged = logged || (l.level == Engine::Log::Level::Error && l.text.find("can't find no_such_building in the buildings config") != std::string::npos);
    EXPECT_TRUE(logged);
    EXPECT_EQ(made.building->GetMoodData(), nullptr);
    EXPECT_EQ(made.building->GetMoodController(), nullptr);
    // Without a row the wait is -1, which no real waiting time can be mistaken for. The type falls
    // back to Unknown and the mood getters stay null.
    EXPECT_FLOAT_EQ(made.building->GetWaitingTime(), -1.f);
    EXPECT_FALSE(made.building->IsPassive());
    EXPECT_EQ(made.building->GetBuildingType(), BuildingType::Unknown);
    EXPECT_FALSE(made.aura->gameObject()->activeSelf());
    EXPECT_FALSE(made.building->VisitorCanEnter(nullptr, false));  // no aura: nobody waits for it
}

TEST(Building, TheAuraRadiusIsTruncatedToWholeCells) {
    // Truncation, not rounding: 2.9 gives 2 where rounding would give 3, and 0.5 gives 0, which
    // switches the aura off altogether. A whole 3 stays 3.
    struct Case {
        float rowRadius;
        float auraRadius;
        bool active;
    } cases[] = {{2.9f, 2.f, true}, {0.5f, 0.f, false}, {3.f, 3.f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowRadius);
        // Each case needs a world of its own, because the changed radius goes in through the
        // document the world is made from.
        PlacementTests::World w(PlacementTests::EditedDocument([&](nlohmann::json& row) {
            if (row["id"] == "deco_bench") row["auraRadius"] = c.rowRadius;
        }));
        auto made = MakeBuilding(w, "deco_bench");
        w.Frames(1);
        EXPECT_FLOAT_EQ(made.aura->Radius(), c.auraRadius);
        EXPECT_EQ(made.aura->gameObject()->activeSelf(), c.active);
        auto* trigger = made.aura->gameObject()->GetComponent<Engine::CircleCollider2D>();
        // An aura of radius 0 is switched off through its game object; the collider component
        // itself stays enabled. For that case the collider's radius is left unchecked.
        EXPECT_TRUE(trigger->enabled());
        if (c.active) {
            EXPECT_FLOAT_EQ(trigger->radius(), c.auraRadius);
        }
    }
}

TEST(Building, ATapOpensTheUpgradePanelOnlyForWhatHasSomethingToShow) {
    PlacementTests::World w;
    // A removable decoration opens the panel; a ride's own building ignores taps.
    auto bench = MakeBuilding<CountingBuilding>(w, "deco_bench");
    auto ride = MakeBuilding<CountingBuilding>(w, "ride_carousel");
    auto hut = MakeBuilding<CountingBuilding>(w, "builders_hut", false);
    w.Frames(1);
    auto* benchB = static_cast<CountingBuilding*>(bench.building);
    auto* rideB = static_cast<CountingBuilding*>(ride.building);
    Heard<GameEvents::OpenMenuRequest> menus;

    // A page shown tells the session, as a popup or a side menu does.
    EventManager::Instance().Raise(Popups::InterfacePageChanged{.active = true});
    // With a page open the tap stops before both the menu request and OnSelected. The flag has to
    // be lowered again below, or the later taps would be swallowed too.
    benchB->OnTap(bench.object);
    EXPECT_EQ(menus.size(), 0u);
    EXPECT_EQ(benchB->selected, 0) << "ignored while a panel is active";
    EventManager::Instance().Raise(Popups::InterfacePageChanged{.active = false});

    benchB->OnTap(bench.object);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.events[0].id, Menu::MenuElement::Upgrades);
    EXPECT_EQ(w.session.SelectedBuilding(), benchB);
    EXPECT_EQ(benchB->selected, 1);

    benchB->OnTap(ride.object);  // another object is not this building's tap
    // The carousel's tap on its own object runs neither the menu nor OnSelected. That differs from
    // the plain fence in the next test, which opens no menu but is still selected.
    rideB->OnTap(ride.object);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(rideB->selected, 0);

    // A placement waiting for its confirmation blocks the tap.
    bench.object->GetComponent<ParksSystem::DecorationPlacement>()->IsActive = true;
    // The count stays at 1 from the earlier tap. The flag on the placement step is enough to block
    // it; no confirmation has to be on screen.
    benchB->OnTap(bench.object);
    EXPECT_EQ(menus.size(), 1u);
    bench.object->GetComponent<ParksSystem::DecorationPlacement>()->IsActive = false;

    // The builders' hut needs no placement step and always opens its panel.
    static_cast<CountingBuilding*>(hut.building)->OnTap(hut.object);
    EXPECT_EQ(menus.size(), 2u);

    // Destroying the selected building clears the selection: the session holds it weakly.
    EXPECT_EQ(w.session.SelectedBuilding(), hut.building);
    // The tap on the hut replaced the bench as the selection, so it is the hut that must go to
    // show the session dropping its reference.
    Engine::GameObject::Destroy(hut.object);
    w.Frames(1);
    EXPECT_EQ(w.session.SelectedBuilding(), nullptr);
}

TEST(Building, ABuildingWithNothingToShowStillRunsItsSelection) {
    PlacementTests::World w(PlacementTests::EditedDocument([](nlohmann::json& row) {
        // The fence loses its removable flag, modules, displayed emotions and all six visit keys
        // at once, so the tap finds nothing to show. Editing only this row leaves the other
        // buildings of the document as they were.
        if (row["id"] != "deco_fence") return;
        row["removable"] = false;
        row["modules"] = nlohmann::json::array();
        row["displayEmotions"] = nlohmann::json::array();
        for (const char* key : {"whileQueueing", "onEnter", "onService", "whileService", "onStopService", "onRejected"}) row[key] = "";
    }));
    auto fence = MakeBuilding<CountingBuilding>(w, "deco_fence");
    w.Frames(1);
    Heard<GameEvents::OpenMenuRequest> menus;
    fence.building->OnTap(fence.object);
    EXPECT_EQ(menus.size(), 0u);
    EXPECT_EQ(static_cast<CountingBuilding*>(fence.building)->selected, 1);
}

TEST(Building, SelectionAndPlacementShowTheInfluenceArea) {
    PlacementTests::World w;
    auto bench = MakeBuilding(w, "deco_bench");
    w.Frames(1);
    // The bench needs an active aura for this test; otherwise its area could not be seen whatever
    // the flags say.
    ASSERT_TRUE(bench.aura->gameObject()->activeSelf());
    EXPECT_FALSE(bench.aura->InfluenceAreaShown());
    bench.building->OnDraggableSelected(bench.object, true);
    EXPECT_TRUE(bench.aura->InfluenceAreaShown());
    bench.building->OnDraggableSelected(bench.object, false);
    EXPECT_FALSE(bench.aura->InfluenceAreaShown());
    // The area was hidden again just above, so what shows now comes from the confirmation alone
    // and not from a selection left over.
    bench.object->GetComponent<ParksSystem::DecorationPlacement>()->ShowPlacementConfirmation();
    EXPECT_TRUE(bench.aura->InfluenceAreaShown());
}

TEST(Building, RemovalOnRequestOnlyForRemovableRowsAndStashesOnce) {
    PlacementTests::World w;
    auto ride = MakeBuilding(w, "ride_carousel");
    auto bench = MakeBuilding(w, "deco_bench");
    w.Frames(1);
    Heard<GameEvents::BuildingRemoved> removed;
    // The carousel's row is not removable: the request answers false and raises no event, so a
    // caller can tell a refusal from a removal.
    EXPECT_FALSE(ride.building->TryRemoveBuilding());
    EXPECT_EQ(removed.size(), 0u);

    int removedCallbacks = 0;
    bench.building->OnBuildingIsRemoved.push_back([&] { ++removedCallbacks; });
    EXPECT_TRUE(bench.building->TryRemoveBuilding());
    ASSERT_EQ(removed.size(), 1u);
    // A slot index of -1 marks an object that was placed freely and belongs to no slot.
    EXPECT_EQ(removed.events[0].slotIndex, -1);
    EXPECT_TRUE(removed.events[0].onConflict);
    EXPECT_EQ(w.Main().GetDecorationStoredAmount("deco_bench"), 1);
    EXPECT_EQ(removedCallbacks, 1);
    // A second stash while the first runs is ignored.
    bench.building->StashBuilding(bench.building->Config());
    EXPECT_EQ(w.Main().GetDecorationStoredAmount("deco_bench"), 1);
    // Taken while the bench still exists. The reference turns false once the object is gone, where
    // a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> benchObject(bench.object);
    w.Frames(1);
    EXPECT_FALSE(benchObject) << "the stashed bench is destroyed at the end of the frame";
}

TEST(Building, DestructionTellsEachLiveListenerOnceAndForgetsThem) {
    PlacementTests::World w;
    auto bench = MakeBuilding(w, "deco_bench");
    auto* holder = Engine::GameObject::Create("Visitors");
    auto* first = holder->AddComponent<Listener>();
    auto* second = holder->AddComponent<Listener>();
    // This listener sits on an object of its own, so it can be destroyed without taking the other
    // two along.
    auto* gone = Engine::GameObject::Create("Gone")->AddComponent<Listener>();
    bench.building->AddAuraDestroyedListener(first);
    bench.building->AddAuraDestroyedListener(first);  // once only
    bench.building->AddAuraDestroyedListener(second);
    bench.building->AddAuraDestroyedListener(gone);
    bench.building->RemoveAuraDestroyedListener(second);
    bench.building->RemoveAuraDestroyedListener(second);  // absent: nothing
    bench.building->AddAuraDestroyedListener(second);
    // A frame runs between the two destructions so that this listener is really gone when the
    // bench goes. The bench still has it registered and must pass over it.
    Engine::GameObject::Destroy(gone->gameObject());
    w.Frames(1);
    Engine::GameObject::Destroy(bench.object);
    w.Frames(1);
    // Registered twice but told once. The second listener left, was removed again in vain and came
    // back, which also adds up to a single notice.
    EXPECT_EQ(first->told, 1);
    EXPECT_EQ(second->told, 1);
}

// A crowd walks in and out of an aura: the ones still inside are told in the
// order they came, whatever left between them (past the point where the list
// closes the holes the leavers made), and one that came back counts from its return.
TEST(Building, ListenersAreToldInTheOrderTheyCameAfterManyLeft) {
    // Writes its id into one list shared by the whole crowd, so the test sees the order of the
    // notices as well as their number.
    struct Named : Engine::Behaviour, IBuildingAuraDestroyedListener {
        int id = 0;
        std::vector<int>* told = nullptr;
        void OnBuildingAuraDestroyed(IBuildingAura*) override { told->push_back(id); }
    };
    PlacementTests::World w;
    auto bench = MakeBuilding(w, "deco_bench");
    auto* holder = Engine::GameObject::Create("Visitors");
    std::vector<int> told;
    std::vector<Named*> crowd;
    for (int i = 0; i < 60; ++i) {
        auto* l = holder->AddComponent<Named>();
        l->id = i;
        l->told = &told;
        crowd.push_back(l);
        bench.building->AddAuraDestroyedListener(l);
    }
    // Only the multiples of 5 stay, from 0 to 55, which is 12 of the 60.
    for (int i = 0; i < 60; ++i)
        if (i % 5 != 0) bench.building->RemoveAuraDestroyedListener(crowd[i]);  // 48 leave
    bench.building->AddAuraDestroyedListener(crowd[7]);   // back: now last
    bench.building->AddAuraDestroyedListener(crowd[10]);  // never left: keeps its place
    // Number 0 leaves its first place, then 3 comes back, then 0. With 7 already at the end, the
    // tail becomes 7, 3, 0.
    bench.building->RemoveAuraDestroyedListener(crowd[0]);
    bench.building->AddAuraDestroyedListener(crowd[3]);
    bench.building->AddAuraDestroyedListener(crowd[0]);
    Engine::GameObject::Destroy(bench.object);
    w.Frames(1);
    // Eleven that never left, 5 to 55, in their old order, then the three that returned: 14 in
    // all.
    EXPECT_EQ(told, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 7, 3, 0}));
}

TEST(Building, ARemovedRideTellsItsListenersAtOnceThoughItsObjectStaysForTheSlot) {
    PlacementTests::World w;
    auto ride = MakeBuilding(w, "ride_carousel");
    w.Frames(1);
    auto* listener = Engine::GameObject::Create("Visitor")->AddComponent<Listener>();
    ride.building->AddAuraDestroyedListener(listener);
    // The same question is asked before and after the stash, so the later refusal can only come
    // from the removal.
    EXPECT_TRUE(ride.building->VisitorCanEnter(nullptr, false));
    ride.building->StashBuilding(ride.building->Config());
    // Told inside StashBuilding, with no frame run since. Unlike the bench, the ride's object
    // outlives the stash, so waiting for its destruction would leave visitors queueing for a ride
    // that is gone.
    EXPECT_EQ(listener->told, 1);
    EXPECT_FALSE(ride.building->VisitorCanEnter(nullptr, false));  // nobody new waits for a removed ride
    w.Frames(1);
    EXPECT_FALSE(ride.object->IsDestroyed());
    Engine::GameObject::Destroy(ride.object);
    w.Frames(1);
    EXPECT_EQ(listener->told, 1);  // forgotten once told
}

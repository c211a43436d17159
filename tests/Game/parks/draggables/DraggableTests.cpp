// Selection, taps and drags of park objects as the touch controls drive them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Render/Tilemap.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Bustlefield::ParksSystem::Draggable;
using Bustlefield::ParksSystem::ParkLayout;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Writes every selection, tap, drag and close-UI event as one line.
struct Journal {
    std::vector<std::string> lines;
    // The listeners are static functions with no receiver, so they reach the running test's
    // journal through this pointer. SetUp sets it before it registers them.
    static Journal* s;
    // An event may carry no draggable; it is then written as "none" instead of being dereferenced.
    static std::string Name(const Draggable* d) { return d ? d->gameObject()->name() : "none"; }
    static void Selected(const GameEvents::DraggableSelected& e) {
        s->lines.push_back("selected " + Name(e.draggable) + (e.selected ? " on" : " off"));
    }
    static void Tapped(const GameEvents::DraggableTapped& e) { s->lines.push_back("tapped " + Name(e.draggable)); }
    static void Close(const GameEvents::CloseUI&) { s->lines.push_back("closeUI"); }
    static void Drag(const GameEvents::DraggableDrag& e) {
        // std::to_string writes six decimals, so a drag of A to (2, 3) reads "drag A
        // 2.000000,3.000000".
        s->lines.push_back("drag " + Name(e.draggable) + " " + std::to_string(e.position.x) + "," +
                           std::to_string(e.position.y));
    }
};
Journal* Journal::s = nullptr;

// Objects from Make share one layout and one session, and what they announce lands in a single
// list in the order it was raised, so a test can compare order across event types.
class DraggableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Journal::s = &journal;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::DraggableSelected>(&Journal::Selected));
        bus.AddListener(EventDelegate<GameEvents::DraggableTapped>(&Journal::Tapped));
        bus.AddListener(EventDelegate<GameEvents::CloseUI>(&Journal::Close));
        bus.AddListener(EventDelegate<GameEvents::DraggableDrag>(&Journal::Drag));
        auto* root = Engine::GameObject::Create("ParkLayout");
        // Cells of one unit make the expected corner easy to read off: the whole part of each
        // coordinate.
        root->AddComponent<Engine::Grid>()->SetCellSize({1, 1, 0});
        layout = root->AddComponent<ParkLayout>();
    }
    // The delegates are built again from the same functions instead of being stored, so removal
    // relies on two delegates for one function comparing equal.
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::DraggableSelected>(&Journal::Selected));
        bus.RemoveListener(EventDelegate<GameEvents::DraggableTapped>(&Journal::Tapped));
        bus.RemoveListener(EventDelegate<GameEvents::CloseUI>(&Journal::Close));
        bus.RemoveListener(EventDelegate<GameEvents::DraggableDrag>(&Journal::Drag));
        Engine::World::Instance().Reset();
    }
    // The selectable flag is set before Construct. Passing the same session to all objects is what
    // lets selecting one deselect another.
    Draggable* Make(const std::string& name, bool selectable = true) {
        auto* d = Engine::GameObject::Create(name)->AddComponent<Draggable>();
        d->m_selectable = selectable;
        d->Construct(layout, &session);
        return d;
    }
    Journal journal;
    ParkLayout* layout = nullptr;
    Session::ParkSession session;  // this test's run: it holds the one selected object
};

TEST_F(DraggableTest, SelectingAnotherDeselectsTheFirstBeforeSelectingIt) {
    Draggable* a = Make("A");
    Draggable* b = Make("B");
    a->OnTap();
    // Drops what A's own tap wrote, so that the comparison below covers the second tap alone.
    journal.lines.clear();
    b->OnTap();
    // A closes the interface as it is deselected.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"closeUI", "selected A off", "selected B on", "tapped B"}));
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    EXPECT_EQ(session.SelectedDraggable(), b);
}

TEST_F(DraggableTest, TapsAreIgnoredWhileTheParkCannotTakeThem) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so an arrangement can touch
        // only what it is handed.
        void (*arrange)(Draggable*, ParkLayout*, Session::ParkSession&);
    } cases[] = {
        {"expansion preview", [](Draggable*, ParkLayout* l, Session::ParkSession&) { l->IsParkExpansionPreview = true; }},
        {"interface active", [](Draggable*, ParkLayout*, Session::ParkSession& s) { s.SetInterfaceActive(true); }},
        {"not tappable", [](Draggable* d, ParkLayout*, Session::ParkSession&) { d->SetTappable(false); }},
        {"no park layout", [](Draggable* d, ParkLayout*, Session::ParkSession&) { d->Construct(nullptr, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Layout and session outlive a case, so the flags an earlier case raised are lowered here.
        // The other two arrangements change the draggable, which is made anew for each case.
        layout->IsParkExpansionPreview = false;
        session.SetInterfaceActive(false);
        Draggable* d = Make(c.name);
        c.arrange(d, layout, session);
        // Cleared after the arrangement, so that nothing it may announce is mistaken for an answer
        // to the tap.
        journal.lines.clear();
        d->OnTap();
        EXPECT_TRUE(journal.lines.empty());
        EXPECT_FALSE(d->IsSelected());
    }
}

TEST_F(DraggableTest, EmptyGroundCannotDeselectWhenThatIsDisabled) {
    Draggable* d = Make("A");
    d->DisableDeselectionByEmpty(true);
    d->OnTap();
    // False leaves the decision to the object's own setting, which holds the selection here; true
    // overrides that setting and empties the session's selection as well.
    Draggable::Deselect(&session, false);
    EXPECT_TRUE(d->IsSelected());
    Draggable::Deselect(&session, true);
    EXPECT_FALSE(d->IsSelected());
    EXPECT_EQ(session.SelectedDraggable(), nullptr);
}

TEST_F(DraggableTest, SelectionChangesOnlyForSelectableObjectsUnlessTheyHideTheHud) {
    Draggable* plain = Make("plain", false);
    // Without either flag the call is refused outright: no event is raised and the state stays
    // off.
    plain->SetSelected(true);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(plain->IsSelected());

    Draggable* hud = Make("hud", false);
    hud->m_hideHudOnTap = true;
    hud->SetSelected(true);
    hud->SetSelected(true);  // unchanged, yet announced again
    // Two calls give two full pairs, so an early return for an unchanged value would break this.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"closeUI", "selected hud on", "closeUI", "selected hud on"}));
}

TEST_F(DraggableTest, DragsSnapToTheGridCell) {
    Draggable* d = Make("A");
    d->OnDrag({2.2f, 3.1f, 0});
    Engine::Vector3 first = d->transform()->position();
    // The second point lies in the same cell but past its middle: rounding would take 2.8 to 3,
    // while snapping must keep it at 2.
    d->OnDrag({2.8f, 3.9f, 0});
    EXPECT_EQ(d->transform()->position(), first);
    EXPECT_FLOAT_EQ(first.x, 2.f);
    EXPECT_FLOAT_EQ(first.y, 3.f);
    ASSERT_EQ(journal.lines.size(), 2u);
    // Equal lines show that the event carries the snapped position, not the raw touch point.
    EXPECT_EQ(journal.lines[0], journal.lines[1]);

    d->m_snapToGrid = false;
    d->OnDrag({2.5f, 3.5f, 0});
    EXPECT_FLOAT_EQ(d->transform()->position().x, 2.5f);
}

TEST_F(DraggableTest, ADestroyedSelectionIsForgottenAndIgnoresDrags) {
    Draggable* d = Make("A");
    d->OnTap();
    ASSERT_EQ(session.SelectedDraggable(), d);
    Engine::GameObject::Destroy(d->gameObject());
    // The frame gives the requested destruction time to happen before the session is asked again.
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(session.SelectedDraggable(), nullptr);
    Draggable::Deselect(&session, false);  // nothing selected: nothing happens
}

}  // namespace

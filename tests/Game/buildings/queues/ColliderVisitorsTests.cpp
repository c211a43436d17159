// The trigger's notes of the visitor on each collider: they answer exactly
// what a lookup on the collider's object would, or nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Game/visitors/body/ColliderVisitors.h"
#include "tests/Game/buildings/queues/QueueFixture.h"

namespace Bustlefield::ParkBuildings::Testing {

using Visitors::VisitorGeneric;

// Enough notes to grow the table several times, then forgotten out of order:
// every note left is still found (a removal shifts the entries after it back).
TEST_F(QueueWorld, NotesAnswerForTheCollidersOwnVisitorUntilForgotten) {
    Visitors::ColliderVisitors notes;
    std::vector<VisitorGeneric*> crowd;
    for (int i = 0; i < 150; ++i) crowd.push_back(Visitor({float(i % 15), float(i / 15), 0}));
    for (auto* v : crowd) notes.Note(ColliderOf(v), v);
    EXPECT_EQ(notes.size(), crowd.size());
    for (size_t i = 0; i < crowd.size(); i += 3) notes.Forget(ColliderOf(crowd[i]));
    for (size_t i = crowd.size(); i-- > 0;)
        if (i % 3 == 1) notes.Forget(ColliderOf(crowd[i]));
    for (size_t i = 0; i < crowd.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes.Find(ColliderOf(crowd[i])), i % 3 == 2 ? crowd[i] : nullptr);
    }
    // Noting one again moves nothing else.
    notes.Note(ColliderOf(crowd[2]), crowd[2]);
    EXPECT_EQ(notes.size(), crowd.size() / 3);
    EXPECT_EQ(notes.Find(nullptr), nullptr);
}

// A collider under the visitor's object (a ghost's lamp) is looked up the
// hierarchy each time, never noted; neither is a visitor of another object.
TEST_F(QueueWorld, OnlyAVisitorOnTheCollidersOwnObjectIsNoted) {
    Visitors::ColliderVisitors notes;
    auto* v = Visitor({0, 0, 0});
    auto* other = Visitor({3, 0, 0});
    auto* lamp = Engine::GameObject::Create("Lamp", v->transform());
    auto* lampCollider = lamp->AddComponent<Engine::CircleCollider2D>();
    notes.Note(lampCollider, v);
    notes.Note(ColliderOf(other), v);
    EXPECT_EQ(notes.Find(lampCollider), nullptr);
    EXPECT_EQ(notes.Find(ColliderOf(other)), nullptr);
    EXPECT_EQ(notes.size(), 0u);
}

// The note of a collider destroyed with its object is swept once the table
// would grow; once any component is taken off a standing object, no note is
// trusted (the visitor noted may be that component) until noted anew.
TEST_F(QueueWorld, NotesOfGoneCollidersAreSweptAndNoneIsTrustedAfterAPartIsTakenOff) {
    Visitors::ColliderVisitors notes;
    auto* gone = Visitor({0, 0, 0});
    auto* stays = Visitor({3, 0, 0});
    notes.Note(ColliderOf(gone), gone);
    notes.Note(ColliderOf(stays), stays);
    Engine::GameObject::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_EQ(notes.Find(ColliderOf(stays)), stays);
    std::vector<VisitorGeneric*> more;
    for (int i = 0; i < 40; ++i) {
        more.push_back(Visitor({float(i % 8), 2.f + float(i / 8), 0}));
        notes.Note(ColliderOf(more.back()), more.back());
    }
    EXPECT_EQ(notes.size(), 1u + more.size()) << "the gone one's note is swept";
    for (auto* v : more) EXPECT_EQ(notes.Find(ColliderOf(v)), v);

    auto* part = Engine::GameObject::Create("Prop")->AddComponent<Engine::BoxCollider2D>();
    Engine::GameObject::Destroy(part);
    Frames(1);
    EXPECT_EQ(notes.Find(ColliderOf(stays)), nullptr);
    notes.Note(ColliderOf(stays), stays);
    EXPECT_EQ(notes.Find(ColliderOf(stays)), stays);
}

}  // namespace Bustlefield::ParkBuildings::Testing

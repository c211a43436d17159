// The trigger's notes of the visitor on each collider: they answer exactly
// what a lookup on the collider's object would, or nothing.
#include <gtest/gtest.h>

#include <string>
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

// The asks of a step come in the last step's order, with notes forgotten, made
// and moved between steps (a removal shifts the slots after it, a new note may
// take a freed slot): every answer is still exactly the note the collider has.
TEST_F(QueueWorld, AsksInTheLastStepsOrderAnswerTheNotesAsTheyStandNow) {
    Visitors::ColliderVisitors notes;
    const auto nextStep = [] {
        const float was = Engine::Time::fixedTime();
        while (Engine::Time::fixedTime() == was) Frames(1);
    };
    std::vector<VisitorGeneric*> crowd;
    for (int i = 0; i < 60; ++i) crowd.push_back(Visitor({float(i % 10), float(i / 10), 0}));
    std::vector<VisitorGeneric*> noted(crowd.size(), nullptr);
    for (size_t i = 0; i < crowd.size(); ++i) {
        notes.Note(ColliderOf(crowd[i]), crowd[i]);
        noted[i] = crowd[i];
    }
    const auto askAll = [&](const std::vector<size_t>& order, const char* when) {
        for (size_t i : order) {
            SCOPED_TRACE(std::string(when) + " visitor " + std::to_string(i));
            EXPECT_EQ(notes.Find(ColliderOf(crowd[i])), noted[i]);
        }
    };
    std::vector<size_t> inOrder(crowd.size());
    for (size_t i = 0; i < inOrder.size(); ++i) inOrder[i] = i;
    askAll(inOrder, "first step");
    nextStep();
    askAll(inOrder, "second step, nothing changed");

    // Every fifth forgotten, and three new ones noted in their place.
    for (size_t i = 0; i < crowd.size(); i += 5) {
        notes.Forget(ColliderOf(crowd[i]));
        noted[i] = nullptr;
    }
    for (int k = 0; k < 3; ++k) {
        crowd.push_back(Visitor({float(k), 8.f, 0}));
        notes.Note(ColliderOf(crowd.back()), crowd.back());
        noted.push_back(crowd.back());
    }
    nextStep();
    std::vector<size_t> withNew = inOrder;
    withNew.insert(withNew.begin() + 7, crowd.size() - 3);
    withNew.insert(withNew.begin() + 30, crowd.size() - 2);
    withNew.push_back(crowd.size() - 1);
    askAll(withNew, "third step, some forgotten and new");

    // Forgotten in the middle of a step, then asked in the order of the one before.
    nextStep();
    for (size_t n = 0; n < 20; ++n) notes.Find(ColliderOf(crowd[withNew[n]]));
    notes.Forget(ColliderOf(crowd[41]));
    noted[41] = nullptr;
    notes.Forget(ColliderOf(crowd[3]));
    noted[3] = nullptr;
    nextStep();
    askAll(withNew, "fifth step, forgotten while the fourth was asked");
    std::vector<size_t> backwards(withNew.rbegin(), withNew.rend());
    nextStep();
    askAll(backwards, "sixth step, backwards");

    // Asked over and over within one step.
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(notes.Find(ColliderOf(crowd[1])), crowd[1]) << n;
    nextStep();
    askAll(inOrder, "after a step of one ask over and over");
}

// The visitors a caller read on into are fetched ahead on the next step from
// the addresses noted: one destroyed since is never read through, and the
// answers stay the table's.
TEST_F(QueueWorld, VisitorsReadOnIntoAndGoneSinceAreNeitherReadNorFound) {
    Visitors::ColliderVisitors notes;
    std::vector<VisitorGeneric*> crowd;
    for (int i = 0; i < 30; ++i) crowd.push_back(Visitor({float(i % 6), float(i / 6), 0}));
    std::vector<Engine::Collider2D*> colliders;
    for (auto* v : crowd) {
        colliders.push_back(ColliderOf(v));
        notes.Note(colliders.back(), v);
    }
    const auto nextStep = [] {
        const float was = Engine::Time::fixedTime();
        while (Engine::Time::fixedTime() == was) Frames(1);
    };
    for (size_t i = 0; i < crowd.size(); ++i) {
        ASSERT_EQ(notes.Find(colliders[i]), crowd[i]);
        notes.ReadsOn(colliders[i]);
        notes.ReadsOn(colliders[(i + 1) % colliders.size()]);  // not the last ask: no hint
    }
    for (size_t i = 0; i < crowd.size(); i += 4) Engine::GameObject::Destroy(crowd[i]->gameObject());
    nextStep();
    for (size_t i = 1; i < crowd.size(); ++i) {
        if (i % 4 == 0) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(notes.Find(colliders[i]), crowd[i]);
        notes.ReadsOn(colliders[i]);
    }
    nextStep();
    for (size_t i = 1; i < crowd.size(); ++i) {
        if (i % 4 == 0) continue;
        EXPECT_EQ(notes.Find(colliders[i]), crowd[i]) << i;
    }
}

}  // namespace Bustlefield::ParkBuildings::Testing

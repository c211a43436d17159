/*
 * Gives tutorial tests an in-memory player whose completed steps they can set and count, and a
 * real TutorialController wired to that player. A test fills Players first, then creates a
 * Director with its own processor factory, and the director reads and writes the same progress.
 */
#pragma once
// A player service and an event recorder for the tutorial's tests, and a
// director on a scene object of its own.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/FakePlayerService.h"

namespace TutorialTests {

namespace P = Bustlefield::Progress;
using Bustlefield::Tutorial::TutorialStep;

struct Players : TestSupport::FakePlayerService {
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }

    std::vector<TutorialStep> Completed() const {
        // A list that was never created reads as an empty one.
        return progress.completedTutorials ? *progress.completedTutorials : std::vector<TutorialStep>{};
    }
    void Complete(std::initializer_list<TutorialStep> steps) {
        auto& done = progress.completedTutorials;
        // Creates the list only when absent, so repeated calls add to it. Duplicates are kept.
        if (!done) done.emplace();
        for (auto s : steps) done->push_back(s);
    }
};

// More than one means that a step was recorded twice.
inline long Count(const Players& players, TutorialStep step) {
    const auto done = players.Completed();
    return std::count(done.begin(), done.end(), step);
}

template <class T>
using Recorder = TestSupport::EventRecorder<T>;

// A director on an object of its own, constructed with the test's player service.
struct Director {
    Engine::GameObject* object = nullptr;
    Bustlefield::Tutorial::TutorialController* controller = nullptr;

    // Only the address of players is passed on, so it must outlive the Director.
    Director(Players& players, Bustlefield::Tutorial::TutorialProcessorFactory factory) {
        object = Engine::GameObject::Create("TutorialController");
        controller = object->AddComponent<Bustlefield::Tutorial::TutorialController>();
        controller->Construct(nullptr, nullptr, nullptr, &players, nullptr, nullptr);
        // Set before Initialize, so the controller starts with the test's factory.
        controller->SetProcessorFactory(std::move(factory));
        controller->Initialize();
    }
    ~Director() {
        // Disposed while its object still exists, before the world is reset.
        controller->Dispose();
        Engine::World::Instance().Reset();
    }
    Bustlefield::Tutorial::TutorialController* operator->() const { return controller; }
};

}  // namespace TutorialTests

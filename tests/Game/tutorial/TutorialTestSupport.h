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

namespace TutorialTests {

namespace P = Bustlefield::Progress;
using Bustlefield::Tutorial::TutorialStep;

class Players : public P::IPlayerService {
public:
    P::ProgressData progress;
    P::AnalyticsUserData analytics;
    std::vector<std::string> saves;
    std::function<void()> loaded, settingsLoaded;
    std::function<void(const std::string&)> parkLoaded;
    std::function<void()>& SettingsLoaded() override { return settingsLoaded; }
    std::function<void()>& PlayerDataLoaded() override { return loaded; }
    std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() override { return parkLoaded; }
    bool IsPlayerDataLoaded() const override { return true; }
    bool IsFirstSession() const override { return false; }
    P::Data::SettingsData& Settings() override { throw std::logic_error("not here"); }
    P::ProgressData& Progress() override { return progress; }
    P::AnalyticsUserData& AnalyticsUserData() override { return analytics; }
    P::AdsData& Ads() override { throw std::logic_error("not here"); }
    P::PurchaseData& Purchases() override { throw std::logic_error("not here"); }
    P::OffersData& Offers() override { throw std::logic_error("not here"); }
    void StartScheduledSave() override {}
    void StopScheduledSave() override {}
    void Save(const std::string& reason, bool) override { saves.push_back(reason); }
    void SetCurrentPark(const std::string& parkId) override { progress.SetCurrentPark(parkId); }

    std::vector<TutorialStep> Completed() const {
        return progress.completedTutorials ? *progress.completedTutorials : std::vector<TutorialStep>{};
    }
    void Complete(std::initializer_list<TutorialStep> steps) {
        auto& done = progress.completedTutorials;
        if (!done) done.emplace();
        for (auto s : steps) done->push_back(s);
    }
};

inline long Count(const Players& players, TutorialStep step) {
    const auto done = players.Completed();
    return std::count(done.begin(), done.end(), step);
}

// Every event of class T raised while it lives, copied, in order; `log`, when given,
// gets the class's name too, so that tests can read the order across classes.
template <class T>
class Recorder {
public:
    explicit Recorder(std::vector<std::string>* log = nullptr, std::string name = {}) {
        VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<T>::Bind(
            this, "recorder", [this, log, name](T& e) {
                events.push_back(e);
                if (log) log->push_back(name);
            }));
    }
    ~Recorder() {
        VEventManager::EventManager::Instance().RemoveListener(
            VEventManager::EventDelegate<T>::Bind(this, "recorder", nullptr));
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    size_t size() const { return events.size(); }
    std::vector<T> events;
};

// A director on an object of its own, constructed with the test's player service.
struct Director {
    Engine::GameObject* object = nullptr;
    Bustlefield::Tutorial::TutorialController* controller = nullptr;

    Director(Players& players, Bustlefield::Tutorial::TutorialProcessorFactory factory) {
        object = Engine::GameObject::Create("TutorialController");
        controller = object->AddComponent<Bustlefield::Tutorial::TutorialController>();
        controller->Construct(nullptr, nullptr, nullptr, &players, nullptr);
        controller->SetProcessorFactory(std::move(factory));
        controller->Initialize();
    }
    ~Director() {
        controller->Dispose();
        Engine::World::Instance().Reset();
    }
    Bustlefield::Tutorial::TutorialController* operator->() const { return controller; }
};

}  // namespace TutorialTests

// Save patches: strictly one after the other, each after the previous one
// reported its end; the migration manager applies them when the player data
// is published and shows their popups once the popup layer is ready.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "Game/persistence/service/Migrations.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"

namespace {

using namespace Bustlefield::Progress;

// A patch whose end the test controls: it reports completion inside Apply, or later when the test
// calls Complete. The log is held by reference and must outlive the patch.
class ScriptedPatch : public IPatch {
public:
    ScriptedPatch(std::vector<std::string>& log, std::string name, bool completesAtOnce)
        : m_log(log), m_name(std::move(name)), m_atOnce(completesAtOnce) {}
    std::function<void()>& PatchCompleted() override { return m_completed; }
    void Apply() override {
        m_log.push_back("apply " + m_name);
        if (m_atOnce) Complete();
    }
    void Complete() {
        // The handler is copied before the call, since it may replace or clear m_completed while
        // it runs, which would destroy the function being executed. Without a handler nothing
        // happens.
        if (auto done = m_completed) done();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_atOnce;
    std::function<void()> m_completed;
};

TEST(PatchesServiceTest, PatchesRunOneAfterTheOtherAndTheEndIsAnnounced) {
    std::vector<std::string> log;
    PatchesService service;
    auto first = std::make_shared<ScriptedPatch>(log, "1", true);
    auto second = std::make_shared<ScriptedPatch>(log, "2", false);  // reports later
    auto third = std::make_shared<ScriptedPatch>(log, "3", true);
    service.RegisterPatch(first);
    service.RegisterPatch(second);
    service.RegisterPatch(third);
    service.PatchesApplied() = [&] { log.push_back("all applied"); };

    service.ApplyPatches();
    // The second patch has started but not reported, so the third must not have been applied yet.
    EXPECT_EQ(log, (std::vector<std::string>{"apply 1", "apply 2"}));
    first->Complete();  // a late second report of a finished patch changes nothing
    EXPECT_EQ(service.PendingPatches(), 2u);
    // This one call carries the chain to its end: the third patch starts, reports at once from
    // within Apply, and the closing announcement follows.
    second->Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"apply 1", "apply 2", "apply 3", "all applied"}));
    EXPECT_EQ(service.PendingPatches(), 0u);
}

using FakeService = TestSupport::FakePlayerService;

// Counts the calls and still runs the real service, so the manager sees normal behaviour.
class CountingPatches : public PatchesService {
public:
    int applied = 0;
    void ApplyPatches() override {
        ++applied;
        PatchesService::ApplyPatches();
    }
};

TEST(MigrationManagerTest, AppliesOnPublicationKeepsOtherHandlersAndStopsAfterDispose) {
    FakeService players;
    int earlier = 0;
    // Set before Initialize, so the manager finds the slot occupied. It has to add its own work
    // without dropping this handler.
    players.playerDataLoaded = [&] { ++earlier; };
    auto patches = std::make_shared<CountingPatches>();
    MigrationManager manager(patches, &players, nullptr, nullptr, nullptr);
    manager.Initialize();

    players.playerDataLoaded();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(patches->applied, 1);

    // No patch asked for a popup: the popup layer's arrival opens nothing.
    struct Requests {
        int n = 0;
        void On(const Bustlefield::Popups::OpenPopupRequest&) { ++n; }
    } requests;
    auto& events = VEventManager::EventManager::Instance();
    events.AddListener(VEventManager::EventDelegate<Bustlefield::Popups::OpenPopupRequest>(&requests, &Requests::On));
    events.Raise(Bustlefield::Popups::PopupHandlerAvailable{.available = true});
    // The event manager is shared by the whole process and the delegate points at a local object,
    // so it must be removed before the test ends.
    events.RemoveListener(VEventManager::EventDelegate<Bustlefield::Popups::OpenPopupRequest>(&requests, &Requests::On));
    EXPECT_EQ(requests.n, 0);

    manager.Dispose();
    // After Dispose the earlier handler still runs, bringing its count to 2, while the patches
    // stay at one application.
    players.playerDataLoaded();
    EXPECT_EQ(earlier, 2);
    EXPECT_EQ(patches->applied, 1);
}

}  // namespace

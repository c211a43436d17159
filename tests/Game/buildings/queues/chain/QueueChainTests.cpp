// Queues in the running game: the start-up chain run in-process into the
// main park's level file, whose starting teacups stand with
// their queue, exit zone and hub; once the entrance opens, real visitors
// walking the road are caught by a ride's queue, queued and charged.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {


class QueuesChain : public TestSupport::InProcessGame {
protected:
    QueuesChain() : InProcessGame("queues") {}
};

}  // namespace

TEST_F(QueuesChain, TheStartingTeacupsQueueTheParksRealVisitors) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);

    // The starting teacups stand with a hub whose queue and exit path are wired to the placed building.
    std::vector<ParkBuildings::BuildingModule*> hubs;
    ASSERT_TRUE(RunUntil([&] {
        hubs = layout->gameObject()->GetComponentsInChildren<ParkBuildings::BuildingModule>();
        if (hubs.empty()) return false;
        for (auto* hub : hubs)
            if (!hub->queueController || !hub->queueController->GetQueueProvider()) return false;
        return true;
    }, 600));
    for (auto* hub : hubs) {
        auto* building = hub->gameObject()->GetComponentInChildren<ParkBuildings::Building>();
        ASSERT_NE(building, nullptr);
        auto* queue = hub->queueController;
        EXPECT_EQ(queue->QueueId(), building->GetUniqueId());
        EXPECT_EQ(queue->GetQueueProvider()->GetUniqueId(), building->GetUniqueId());
        // A new player's ride serves once the first-ride tutorial step is done.
        EXPECT_FALSE(queue->GetQueueProvider()->IsWorking());
        EXPECT_GT(queue->GetQueueProvider()->TicketPrice(), 0);
        EXPECT_EQ(queue->LastSlot(), building->GetModulesInfo()->QueueLength()) << building->GetBuildingId();
        ASSERT_NE(hub->exitZone, nullptr);
        auto* exitPath = hub->exitZone->GetQueueController();
        ASSERT_NE(exitPath, nullptr);
        EXPECT_EQ(exitPath->QueueId(), building->GetUniqueId() + "_exit");
        EXPECT_EQ(exitPath->LastSlot(), exitPath->MaxQueueLength() - 1);
    }
    EXPECT_FALSE(log.Contains("Queue doesn't have enough slots"));

    // Visitors arrive; walking up the road they cross a queue's trigger and are taken in.
    ASSERT_TRUE(OpenTheEntrance(layout));
    for (auto* hub : hubs) EXPECT_TRUE(hub->queueController->GetQueueProvider()->IsWorking());
    Visitors::VisitorGeneric* queued = nullptr;
    ParkBuildings::QueueController* queue = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* hub : hubs)
            if (!hub->queueController->Elements().empty()) {
                queue = hub->queueController;
                queued = queue->Elements().front().visitor.Get();
                return queued != nullptr;
            }
        return false;
    }, 60 * 90)) << "no visitor was queued";
    EXPECT_EQ(queued->GetCurrentQueueId(), queue->QueueId());
    EXPECT_TRUE(queued->Body()->isKinematic());
    // It walks the queue to the slots ahead and pays its ride ticket at the first slot.
    EXPECT_TRUE(RunUntil([&] { return queued->PaidTicket(); }, 60 * 10));
    EXPECT_TRUE(RunUntil([&] {
        return !queue->Elements().empty() && queue->Elements().front().currentSlot >= 2;
    }, 60 * 10));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

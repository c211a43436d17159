// Every task of the shipped configuration, on the real start-up: the task is
// put on the board (its slot's saved task, with the areas its row asks for),
// the action it names is done the way the game does it (through the player's
// action objects where the player's intent has one, else through the service
// or the event the feature raises when it happens), its progress moves to
// complete and the claim action pays it. None of the shipped tasks waits on a
// park action that nothing in the game advances.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/support/SaveCapture.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Game/actions/ActionContext.h"
#include "Game/actions/ClaimReward.h"
#include "Game/actions/Evolve.h"
#include "Game/actions/ExpandArea.h"
#include "Game/actions/PlaceAttraction.h"
#include "Game/actions/UpgradeModule.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/economy/AdsManager.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/screens/taskboard/OpenTaskBoardAttractionButton.h"
#include "Engine/UI/UI.h"
#include "VModules/Localization/Localization.h"
#include "Game/ui/BasePopup.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;

class TaskBoardTasksChain : public TestSupport::InProcessGame {
protected:
    TaskBoardTasksChain() : InProcessGame("tasks") {}

public:  // the table's actions call these

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Tasks::ITaskBoardManager* Board() const {
        auto* c = BaseParks();
        return c ? c->TryResolve<Tasks::ITaskBoardManager>() : nullptr;
    }
    Actions::ActionContext Ctx() const { return Actions::ActionContext::From(*BaseParks()); }
    Progress::ProgressData& Save() const { return Project<Progress::IPlayerService>()->Progress(); }

    // A first run's save, every tutorial step done, with currency to spare.
    void FirstRun() {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto& progress = Save();
        auto& done = progress.completedTutorials;
        if (!done) done.emplace();
        for (TutorialStep step : TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
        ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 50'000'000, Currencies::CurrencyReason::Cheat);
        ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 100'000, Currencies::CurrencyReason::Cheat);
        MarkOffersShown();
        Project<Progress::IPlayerService>()->Save("test", false);
        Stop();
    }

    // The park's first n areas open, the task in the slot of its kind, the board's period still running.
    void PutOnBoard(const std::string& taskId, const std::string& slotId, int areas,
                    const std::function<void(Progress::ParkData&)>& prepare) {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto& p = Save();
        auto& main = *p.parksData->at("main");
        for (int i = 1; i <= areas; ++i) {
            const std::string area = "main_area_" + std::to_string(i);
            if (!Progress::ListContains(main.unlockedAreas, area)) main.unlockedAreas->push_back(area);
        }
        if (prepare) prepare(main);
        p.currentTasksInSlots.emplace();
        p.currentTasksInSlots->insert_or_assign(slotId, taskId);
        p.currentTasksClaimed.reset();
        p.currentTasksProgress.reset();
        p.journeyTasksAlreadyCompleted.reset();
        p.currentTasksFinishDate = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(24 * 3600);
        Project<Progress::IPlayerService>()->Save("test", false);
        Stop();
    }

    Tasks::TaskBoardSlotsInfo* SlotHolding(const std::string& taskId) {
        Tasks::ITaskBoardManager* board = nullptr;
        if (!RunUntil([&] { return (board = Board()) && board->CurrentTaskSlots(); }, 6000)) return nullptr;
        for (auto* slot : *board->CurrentTaskSlots())
            if (slot->unlocked && slot->taskAssigned && slot->taskAssigned->id == taskId) return slot;
        return nullptr;
    }

    // The park's attractions a player can still place, and the slots they could go to.
    bool PlaceAnyRide() {
        auto ctx = Ctx();
        const auto* list = ctx.buildings ? ctx.buildings->BuildingsCurrentPark() : nullptr;
        if (!list) return false;
        for (const auto& info : *list)
            for (int slot = 1; slot <= 16; ++slot) {
                Actions::PlaceAttraction place(ctx, info->id(), slot);
                if (place.Query().Allowed()) return place.Execute().Done();
            }
        return false;
    }
    // One module upgrade of any building of the type the filter takes.
    bool UpgradeAny(const std::function<bool(const Progress::BuildingsData&, const std::string& moduleId)>& takes) {
        auto ctx = Ctx();
        auto* park = ctx.CurrentPark();
        if (!park || !park->buildingsData) return false;
        for (auto& [id, record] : *park->buildingsData) {
            if (!record || !record->modules) continue;
            for (auto& [moduleId, module] : *record->modules) {
                if (!takes(*record, moduleId)) continue;
                Actions::UpgradeModule upgrade(ctx, record->id.value_or(id), moduleId);
                if (upgrade.Query().Allowed()) return upgrade.Execute().Done();
            }
        }
        return false;
    }
    bool TicketModule(const std::string& moduleId) const {
        auto module = Ctx().buildings->GetModule(moduleId);
        return module && module->statModified() == ParkBuildings::ModuleStat::EntryTicket;
    }
    // Upgrades a bought ride until it may evolve, then evolves it.
    bool EvolveAnyRide() {
        auto ctx = Ctx();
        auto* park = ctx.CurrentPark();
        if (!park || !park->buildingsData) return false;
        for (auto& [id, record] : *park->buildingsData) {
            if (!record || record->category != ParkBuildings::BuildingCategory::Attraction || !record->IsBought()) continue;
            const std::string rideId = record->id.value_or(id);
            for (int tries = 0; tries < 400; ++tries) {
                Actions::Evolve evolve(ctx, rideId);
                if (evolve.Query().Allowed()) return evolve.Execute().Done();
                bool upgraded = false;
                if (record->modules)
                    for (auto& [moduleId, module] : *record->modules) {
                        Actions::UpgradeModule upgrade(ctx, rideId, moduleId);
                        if (upgrade.Query().Allowed() && upgrade.Execute().Done()) upgraded = true;
                    }
                if (!upgraded) break;
            }
        }
        return false;
    }
    bool WatchAd() {
        // A free box's advertisement, through the ads service as the shop's tile shows it: the platform answers it watched.
        bool answered = false;
        BaseParks()->Resolve<Shops::IAdsService>()->OpenAD("box_mfzs", [&] { answered = true; }, [&] { answered = true; });
        return RunUntil([&] { return answered; }, 600);
    }
    bool OpenChest() {
        auto* gacha = Project<Gacha::IGachaManager>();
        if (!gacha) return false;
        bool opened = false;
        VEventManager::Subscriptions heard;
        heard.Listen<GameEvents::SetupGachaResultSequenceEvent>(
            this, "chest", [&](GameEvents::SetupGachaResultSequenceEvent&) { opened = true; });
        gacha->OpenGacha("gacha_attraction_small", Gacha::GachaOpenReason::Gems);
        return RunUntil([&] { return opened; }, 600);
    }
    bool LevelUpMascot() {
        auto* rewards = Project<Rewards::IRewardsManager>();
        if (!rewards) return false;
        rewards->ApplyReward("reward_shards_panda", Currencies::CurrencyReason::Cheat, Popups::PopupReason::Screen);
        return true;
    }
    void CloseShownPopups() {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* popup = go->activeInHierarchy() ? go->GetComponent<Popups::BasePopup>() : nullptr)
                if (popup->IsShown()) popup->HidePopup();
        Engine::World::Instance().RunFrames(30);
    }
    bool LaunchFireworks() {
        // The festival stands on its saved place once its area is open: the player's launch button.
        for (int i = 0; i < 600; ++i) {
            for (auto* go : Engine::World::Instance().AllObjects())
                if (auto* festival = go->activeInHierarchy() ? go->GetComponent<ParkFeatures::FireworksFestival>() : nullptr) {
                    // The player's unlock first, then the launch once it stands ready.
                    if (festival->State() == ParkFeatures::FireworksState::Locked) festival->Unlock();
                    Engine::Ref<ParkFeatures::FireworksFestival> alive(festival);
                    if (!RunUntil([&] { return alive && alive->State() == ParkFeatures::FireworksState::ReadyToLaunch; }, 1200))
                        return false;
                    // The launch button, then the wheel's result tapped (what its popup raises: this run has no interface).
                    CloseShownPopups();
                    festival->StartLaunch(false);
                    VEventManager::EventManager::Instance().Raise(GameEvents::FireworksRunEvent());
                    return true;
                }
            Engine::World::Instance().RunFrame();
        }
        return false;
    }
};

struct TaskCase {
    const char* task;
    const char* slot;
    int areas;
    std::function<bool(TaskBoardTasksChain&)> act;
    std::function<void(Progress::ParkData&)> prepare = nullptr;
};

// The first run's park has its carousel and teacups built: the teacups go back on sale, so one ride stands.
void OneRide(Progress::ParkData& main) {
    auto teacups = main.GetBuildingData("ride_teacups");
    teacups->locked = true;
    teacups->opened = teacups->stored = teacups->evolving = false;
    main.placedBuildings->erase("ride_teacups");
}

// The ride the first case built has finished: the builders are free for an evolution.
void ConstructionsDone(Progress::ParkData& main) {
    for (auto& [id, record] : *main.buildingsData)
        if (record && record->building) {
            record->building = false;
            record->opened = true;
            record->buildDate = Engine::DateTime::MinValue();
        }
}

TEST_F(TaskBoardTasksChain, EveryShippedTaskIsAssignedAdvancedByPlayAndClaimed) {
    FirstRun();
    // Every row of the tasks sheet; a task added there must be added here.
    const std::vector<std::string> shipped{"task_get_second_attraction", "task_get_second_expansion", "task_evolve_attractions",
                                           "task_upgrade_attractions",   "task_upgrade_entrance_ticket", "task_collect_likes",
                                           "task_watch_ads",             "task_open_chests",          "task_level_up_mascot",
                                           "task_launch_fireworks"};
    const std::vector<TaskCase> cases{
        {"task_get_second_attraction", "slot_journey_1", 1, [](auto& t) { return t.PlaceAnyRide(); }, OneRide},
        {"task_get_second_expansion", "slot_journey_1", 1,
         [](auto& t) { return Actions::ExpandArea(t.Ctx(), "main_area_2").Execute().Done(); }},
        {"task_evolve_attractions", "slot_journey_1", 2, [](auto& t) { return t.EvolveAnyRide(); }, ConstructionsDone},
        {"task_upgrade_attractions", "slot_routine_1", 1,
         [](auto& t) {
             return t.UpgradeAny([](const Progress::BuildingsData& r, const std::string&) {
                 return r.category == ParkBuildings::BuildingCategory::Attraction;
             });
         }},
        {"task_upgrade_entrance_ticket", "slot_routine_1", 1,
         [](auto& t) {
             return t.UpgradeAny([&t](const Progress::BuildingsData& r, const std::string& m) {
                 return r.type == ParkBuildings::BuildingType::Entrance && t.TicketModule(m);
             });
         }},
        {"task_collect_likes", "slot_routine_1", 1,
         [](auto&) {
             // What a tap on a visitor's like bubble announces (the visitor keeps the park's tally first).
             VEventManager::EventManager::Instance().Raise(
                 GameEvents::LikeCollectedEvent{.likeType = Visitors::LikeType::Cute});
             return true;
         }},
        {"task_watch_ads", "slot_routine_1", 1, [](auto& t) { return t.WatchAd(); }},
        {"task_open_chests", "slot_routine_2", 2, [](auto& t) { return t.OpenChest(); }},
        {"task_level_up_mascot", "slot_routine_2", 2, [](auto& t) { return t.LevelUpMascot(); }},
        {"task_launch_fireworks", "slot_routine_3", 4, [](auto& t) { return t.LaunchFireworks(); }},
    };
    std::vector<std::string> covered;
    for (const auto& c : cases) covered.push_back(c.task);
    {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* config = Project<Config>();
        std::vector<std::string> rows;
        for (const auto& row : config->Tasks()) {
            rows.push_back(row.id);
            const VModules::GameConfiguration::ConfigLoader::ParkActions* action = nullptr;
            for (const auto& a : config->ParkActions())
                if (a.id == row.parkActionId) action = &a;
            Tasks::TasksInfo info(row);
            EXPECT_TRUE(Tasks::TaskBoardManager::TaskCanProgress(info, action)) << row.id << " waits on nothing the game raises";
        }
        EXPECT_EQ(rows, shipped);
        Stop();
    }
    EXPECT_EQ(covered, shipped);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        PutOnBoard(c.task, c.slot, c.areas, c.prepare);
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* slot = SlotHolding(c.task);
        ASSERT_NE(slot, nullptr) << "not on the board";
        const auto& progress = slot->taskAssigned->progressData;
        const int start = progress.currentTaskValue;
        ASSERT_LT(start, progress.completeTaskValue) << "complete before any play";
        Actions::ClaimReward claim = Actions::ClaimReward::Task(Ctx(), slot->id);
        EXPECT_FALSE(claim.Query().Allowed()) << "claimable before it is done";
        for (int i = 0; i < 40 && progress.currentTaskValue < progress.completeTaskValue; ++i) {
            // Some actions take a few goes per step (a mascot's level needs several shard rewards).
            const int before = progress.currentTaskValue;
            for (int go = 0; go < 10 && progress.currentTaskValue == before; ++go) {
                ASSERT_TRUE(c.act(*this)) << "the action could not be done at step " << i;
                RunUntil([&] { return progress.currentTaskValue > before; }, 120);
            }
            ASSERT_GT(progress.currentTaskValue, before) << "the action did not move the task at step " << i;
        }
        ASSERT_GE(progress.currentTaskValue, progress.completeTaskValue);
        ASSERT_TRUE(claim.Query().Allowed());
        const int points = Save().taskBoardRewardRoadPoints;
        EXPECT_TRUE(claim.Execute().Done());
        EXPECT_TRUE(slot->claimed);
        EXPECT_EQ(Save().taskBoardRewardRoadPoints, points + slot->taskAssigned->roadPoints);
        Stop();
    }
}

}  // namespace

// The stand in the main park opens the board and wears the HUD button's badge;
// before the first ride is built it is not there.
TEST_F(TaskBoardTasksChain, TheParkStandOpensTheBoardAndShowsItsBadgeOnceTheFirstRideIsBuilt) {
    auto stand = [] {
        auto* go = Engine::GameObject::Find("TaskBoardStandCanvas");
        return go ? go->GetComponent<Tasks::OpenTaskBoardAttractionButton>() : nullptr;
    };
    // A new player: the level holds the stand, its button hidden.
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    ASSERT_NE(stand(), nullptr) << "the main park's level places the stand";
    EXPECT_FALSE(stand()->ButtonShown());
    Stop();

    FirstRun();
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* button = stand();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ButtonShown());
    ASSERT_NE(button->m_notification, nullptr);
    ASSERT_NE(button->m_label, nullptr);
    EXPECT_EQ(button->m_label->text(), VModules::Localization::Localization::GetTranslation("STR_TASKBOARD"));
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Tasks::TaskAvailableToClaimUpdatedEvent{.availableToClaim = true});
    EXPECT_TRUE(button->m_notification->activeSelf());
    bus.Raise(Tasks::TaskAvailableToClaimUpdatedEvent{.availableToClaim = false});
    EXPECT_FALSE(button->m_notification->activeSelf());

    // The returning player's welcome comes first; the board opens over the park.
    auto shownPopup = [](const char* name) -> Popups::BasePopup* {
        auto* go = Engine::GameObject::Find(name);
        auto* popup = go ? go->GetComponent<Popups::BasePopup>() : nullptr;
        return popup && popup->IsShown() ? popup : nullptr;
    };
    if (RunUntil([&] { return shownPopup("WelcomePopup") != nullptr; }, 300)) shownPopup("WelcomePopup")->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return !Popups::BasePopup::AnyVisible(); }, 300));
    button->m_openTaskBoardPopupButton->onClick.Invoke();
    EXPECT_TRUE(RunUntil([&] { return shownPopup("TaskBoardPopup") != nullptr; }, 600)) << "the stand's tap opened no task board";
    Stop();
}

// A journey reached just before the game stops stays reached after the
// restart, while the ride it counted is still being built or evolved (the
// start's recount does not hold it yet), and it is claimed once.
TEST_F(TaskBoardTasksChain, AJourneyReachedBeforeAKillStaysReachedAfterTheRestart) {
    FirstRun();
    const std::vector<TaskCase> cases{
        {"task_get_second_attraction", "slot_journey_1", 1, [](auto& t) { return t.PlaceAnyRide(); }, OneRide},
        {"task_evolve_attractions", "slot_journey_1", 2, [](auto& t) { return t.EvolveAnyRide(); }, ConstructionsDone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        PutOnBoard(c.task, c.slot, c.areas, c.prepare);
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* slot = SlotHolding(c.task);
        ASSERT_NE(slot, nullptr);
        const int target = slot->taskAssigned->progressData.completeTaskValue;
        for (int i = 0; i < 10 && slot->taskAssigned->progressData.currentTaskValue < target; ++i) ASSERT_TRUE(c.act(*this));
        ASSERT_GE(slot->taskAssigned->progressData.currentTaskValue, target);
        // Ten seconds of play: the scheduled save has the ride on the disk, still being built or evolved.
        RunUntil([] { return false; }, 600);
        Kill();

        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        slot = SlotHolding(c.task);
        ASSERT_NE(slot, nullptr);
        EXPECT_GE(slot->taskAssigned->progressData.currentTaskValue, target) << "the count went back across the restart";
        Actions::ClaimReward claim = Actions::ClaimReward::Task(Ctx(), slot->id);
        ASSERT_TRUE(claim.Query().Allowed());
        EXPECT_TRUE(claim.Execute().Done());
        EXPECT_FALSE(claim.Query().Allowed()) << "claimed once";
        Stop();
    }
}

// Every save written while a task is claimed holds the claim with its gems
// and road points, or none of them; each one, read by a fresh start, ends
// with the task paid exactly once.
TEST_F(TaskBoardTasksChain, AKillAtAnySaveOfATaskClaimPaysItExactlyOnce) {
    m_publisherSettings = R"({"userData": {"persist": false}})";  // each start reads the save on the disk
    FirstRun();
    PutOnBoard("task_evolve_attractions", "slot_journey_1", 2, ConstructionsDone);
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* slot = SlotHolding("task_evolve_attractions");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(EvolveAnyRide());
    RunUntil([] { return false; }, 30);
    auto gemsOf = [](const Progress::ProgressData& p) {
        const auto* v = p.obscuredCurrencies ? p.obscuredCurrencies->TryGet(Currencies::Currency::Gems) : nullptr;
        return v ? *v : 0;
    };
    auto claimedIn = [](const Progress::ProgressData& p) {
        const bool* claimed = p.currentTasksClaimed ? p.currentTasksClaimed->TryGet("slot_journey_1") : nullptr;
        return claimed && *claimed;
    };
    const int64_t gems = gemsOf(Save());
    const int32_t points = Save().taskBoardRewardRoadPoints;
    constexpr int64_t kGems = 10;     // reward_gems_small
    constexpr int32_t kPoints = 15;   // the task's road points

    TestSupport::SaveCapture saves;
    Actions::ClaimReward claim = Actions::ClaimReward::Task(Ctx(), slot->id);
    ASSERT_TRUE(claim.Execute().Done());
    RunUntil([] { return false; }, 120);
    saves.Stop();
    Kill();
    ASSERT_FALSE(saves.Saves().empty());
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const auto& p = *record->progress;
        const int64_t paid = gemsOf(p) - gems;
        const int32_t gained = p.taskBoardRewardRoadPoints - points;
        EXPECT_TRUE((claimedIn(p) && paid == kGems && gained == kPoints) || (!claimedIn(p) && paid == 0 && gained == 0))
            << "save " << i << ": claimed " << claimedIn(p) << ", " << paid << " gems and " << gained << " points paid";
    }
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        SCOPED_TRACE("restart from save " + std::to_string(i));
        saves.PutOnDisk(i);
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* again = SlotHolding("task_evolve_attractions");
        ASSERT_NE(again, nullptr);
        Actions::ClaimReward retry = Actions::ClaimReward::Task(Ctx(), again->id);
        if (retry.Query().Allowed()) {
            EXPECT_TRUE(retry.Execute().Done());
        }
        EXPECT_FALSE(retry.Query().Allowed());
        EXPECT_EQ(gemsOf(Save()), gems + kGems);
        EXPECT_EQ(Save().taskBoardRewardRoadPoints, points + kPoints);
        Kill();
    }
}

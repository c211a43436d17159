#pragma once
// The HUD's task-board button: shown only in the main park and only once the
// first ride is built; it opens the task board, and the task tutorial points
// at it with the guide's mask ("点击查看"). Its badge shows while a task or a
// road reward waits to be claimed. The ranking button beside it stays hidden.
// The built-first-ride flag is read from the tutorial record at every start.
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"

namespace GameEvents { struct BuildingPlaced; struct LookTaskEvent; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Tasks {

struct TaskAvailableToClaimUpdatedEvent;

// The badge of the HUD button: asks the board for its state when enabled.
class TaskHudButtonNotificationController : public Engine::Behaviour {
public:
    Engine::GameObject* m_notificationIcon = nullptr;
    void SetNotificationActive(bool active);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnAvailableToClaim(const TaskAvailableToClaimUpdatedEvent& e);
    VEventManager::Subscriptions m_subscriptions;
};

class TaskBoardHUDController : public Engine::Behaviour, public Engine::DI::Injectable<TaskBoardHUDController> {
public:

    Engine::GameObject* m_taskBoardButton = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::GameObject* m_RankButton = nullptr;
    VModules::Buttons::VButtonUI* m_btnRank = nullptr;
    TaskHudButtonNotificationController* m_notification = nullptr;

    static TaskBoardHUDController* Build(Engine::Transform* hud);
    void Construct(ParksSystem::IParksManager* parksManager, Progress::IPlayerService* playerService);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    bool ButtonIsActive() const;
    void OnTaskBoardButtonClick();
    void ShowRankingPopup();
    void Refresh();
    bool BuildAttractionTutorialFinished() const { return m_buildAttractionTutorialFinished; }

private:
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnLookTask(const GameEvents::LookTaskEvent&);

    ParksSystem::IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_buildAttractionTutorialFinished = false;
    bool m_listening = false;
    VEventManager::Subscriptions m_subscriptions;
    int m_buttonListener = 0, m_rankListener = 0;
};

}  // namespace Bustlefield::Tasks

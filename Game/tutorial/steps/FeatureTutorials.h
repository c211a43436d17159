#pragma once
// Steps that introduce a park feature the first time it is there: once the
// step may start and the interface is free, the feature stops answering taps,
// park touches are blocked for a short wait, then the feature's tutorial popup
// is asked for, the camera frames the feature, and taps come back. Closing
// that popup finishes the step.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace GameEvents { struct ParkExpanded; }

namespace Bustlefield::Tutorial {

// The wishing well's step: frames the level's tutorial well (the offline
// income popup waits for this step).
class WellTutorialProcessor : public TutorialProcessor {
public:
    WellTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, ParkBuildings::WishingWell* wishingWell,
                          Config* config, IAsyncProcessor* asyncProcessor, float delay);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }

private:
    Engine::Routine ExecuteWishingWellRoutine();

    Popups::ModalManager* m_modalManager = nullptr;
    Engine::Ref<ParkBuildings::WishingWell> m_wishingWell;  // empty once the level that held it is gone
    Config* m_config = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    float m_delay = 1.0f;
    std::optional<Engine::RoutineHandle> m_executeWishingWellRoutine;
    bool m_touchesBlocked = false;  // blocked by the routine and not yet released
    VEventManager::Subscriptions m_subscriptions;
};

// The tournament's step: once a tournament runs, the player is in its park
// and the park's second area is open (the expansions of these ids; any other
// expansion clears the wait until the steps are built again), with the
// interface free, park touches are blocked for the director's short pause,
// then its paged tutorial popup is asked for and touches come back; closing
// it finishes the step (the leaderboard and its HUD button follow).
class TournamentTutorialProcessor : public TutorialProcessor {
public:
    // The areas whose opening brings the step: each special park's second area.
    static inline const std::vector<std::string> kExpansionIdsToTriggerTutorial{"spooky_area_2", "space_area_2"};

    TournamentTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Progress::IPlayerService* playerService,
                                ParksSystem::IParksManager* parksManager, IAsyncProcessor* asyncProcessor, float delay);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }
    bool DesiredExpansionUnlocked() const { return m_isDesiredExpansionUnlocked; }

private:
    bool InTournamentPark() const;
    Engine::Routine ExecuteRoutine();

    bool m_isDesiredExpansionUnlocked = false;
    Popups::ModalManager* m_modalManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    float m_delay = 1.0f;
    std::optional<Engine::RoutineHandle> m_routine;
    bool m_touchesBlocked = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

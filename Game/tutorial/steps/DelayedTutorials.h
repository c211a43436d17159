#pragma once
// Feature steps of the one shape: once the step may start and the interface is
// free, the feature stops answering taps and park touches are blocked for a
// short wait; then the step's tutorial popup is asked for, the camera frames
// the feature where there is one to show, taps come back and touches are
// freed. Closing the popup finishes the step. The food stand, mascot box,
// piggy bank and big show steps; the attraction chest on its pedestal keeps
// touches blocked until its opening starts.
#include <optional>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace GameEvents { struct ParkInitialised; struct GachaOpenSequenceStartedEvent; }

namespace Bustlefield::Tutorial {

class ITutorialFeature;
class IPedestalGachaBox;

class DelayedFeatureTutorialProcessor : public TutorialProcessor {
public:
    DelayedFeatureTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config,
                                    IAsyncProcessor* asyncProcessor, float delay);

    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }

protected:
    bool Busy() const;
    // The feature's taps (nothing for a step without one).
    virtual void SetFeatureTappable(bool) {}
    // The camera on the feature after the wait (nothing for a step without one).
    virtual void FrameFeature() {}
    // After Complete() when the popup closes.
    virtual void OnClosed() {}
    virtual void SetupMore() {}

    Popups::ModalManager* m_modalManager = nullptr;
    Config* m_config = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    float m_delay = 1.0f;
    std::optional<Engine::RoutineHandle> m_routine;
    VEventManager::Subscriptions m_subscriptions;

private:
    Engine::Routine ExecuteRoutine();
    void Unblock();
    bool m_touchesBlocked = false;  // blocked by the routine and not yet released
};

// The first food stand among the park's decorations, once enough of the park is open.
class FoodStandTutorialProcessor : public DelayedFeatureTutorialProcessor {
public:
    FoodStandTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config,
                               Progress::IPlayerService* playerService, IAsyncProcessor* asyncProcessor, float delay);
    bool CanStart() override;
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    bool HaveFoodStands() const { return m_haveFoodStands; }

protected:
    void SetupMore() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_haveFoodStands = false;
};

// The mascot box, once the attraction chest's step is done; it runs beside the other steps.
class MascotBoxTutorialProcessor : public DelayedFeatureTutorialProcessor {
public:
    MascotBoxTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Progress::IPlayerService* playerService,
                               Config* config, IAsyncProcessor* asyncProcessor, float delay);
    bool CanStart() override;
    bool IsBlocking() override { return false; }
    void Process() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
};

// A feature standing in the park: the piggy bank (its popup opens after the step's) and the big show.
class PiggyBankTutorialProcessor : public DelayedFeatureTutorialProcessor {
public:
    PiggyBankTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, ITutorialFeature* piggyBank,
                               Config* config, IAsyncProcessor* asyncProcessor, float delay);
    bool CanStart() override;

protected:
    void SetFeatureTappable(bool tappable) override;
    void FrameFeature() override;
    void OnClosed() override;

private:
    ITutorialFeature* m_piggyBank = nullptr;
    std::weak_ptr<const void> m_piggyBankLife;
};

class BigShowsTutorialProcessor : public DelayedFeatureTutorialProcessor {
public:
    // The camera stands this far below the show, and this close.
    static constexpr float kCameraBelow = 10.0f;
    static constexpr float kZoom = 40.0f;

    BigShowsTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, ParkFeatures::BigShow* bigShow,
                              Config* config, IAsyncProcessor* asyncProcessor, float delay);
    bool CanStart() override;

protected:
    void SetFeatureTappable(bool tappable) override;
    void FrameFeature() override;
    // The camera goes back to the size it had before the show was framed.
    void OnClosed() override;

private:
    Engine::Ref<ParkFeatures::BigShow> m_bigShow;
};

// The attraction chest on its pedestal: closing its popup taps the box for the player, and the step ends
// when the opening of the tutorial's box starts.
class AttractionChestTutorialProcessor : public TutorialProcessor {
public:
    AttractionChestTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, IPedestalGachaBox* box,
                                     Progress::IPlayerService* playerService, Config* config,
                                     IAsyncProcessor* asyncProcessor, float delay);
    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnGachaOpenSequenceStarted(const GameEvents::GachaOpenSequenceStartedEvent& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }

private:
    Engine::Routine ExecutBuildingBoxRoutine();
    // Gives the park's touches back if the step holds them.
    void Unblock();
    IPedestalGachaBox* Box() const;
    std::string TutorialBoxId() const;
    bool Busy() const;

    Popups::ModalManager* m_modalManager = nullptr;
    IPedestalGachaBox* m_pedestalBuildingGachaBox = nullptr;
    std::weak_ptr<const void> m_boxLife;
    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    float m_delay = 1.0f;
    bool m_touchesBlocked = false;
    std::optional<Engine::RoutineHandle> m_executeBuildingBoxRoutine;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

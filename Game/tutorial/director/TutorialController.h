#pragma once
// The tutorial director of the base-parks scene: one processor per unfinished
// step of its ordered list, rebuilt whenever a park level is set up; it starts
// the processors whose start condition holds (a blocking one holds back every
// later one), runs the active ones each frame, and records each finished step
// in the player's progress and saves. Other features ask it, through the static
// queries, whether a step is completed or running.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Hooks.h"
#include "Game/types/TutorialStep.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct TutorialFinished;
struct TutorialPopupNotShown;
struct ParkInitialised;
struct ParkUninitialised;
struct ParkStoppedEvent;
struct CompleteAllTutorials;
}  // namespace GameEvents
namespace Bustlefield::ParksSystem { struct SetupLevelParkEvent; }

namespace Bustlefield::Tutorial {

class TutorialController : public Engine::Behaviour,
                           public Engine::DI::IInitializable,
                           public Engine::DI::ITickable,
                           public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::ITickable, Engine::DI::IDisposable>;
    static constexpr const char* kSaveReason = "完成游戏的新手引导";

    // The delay handed to the steps that wait before they show themselves.
    float m_delaySecondsExpansionTutorials = 1.0f;

    TutorialController();
    ~TutorialController() override;

    void Construct(Config* config, Popups::ModalManager* modalManager, IAsyncProcessor* asyncProcessor,
                   Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager,
                   Session::ParkSession* session, Shops::IAdsService* ads = nullptr);
    // The step-to-processor table; the installer hands it over.
    void SetProcessorFactory(TutorialProcessorFactory factory) { m_factory = std::move(factory); }

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // ---- static queries (the director of the loaded base-parks scene) ----
    static bool IsStepCompleted(TutorialStep step);
    static bool IsStepActive(TutorialStep step);
    // The start answer of the active processor of the step; false when none is active.
    static bool IsStartActive(TutorialStep step);
    // Records a step and saves, unless it is recorded already; processors are not touched.
    static void StepCompleted(TutorialStep step);
    // Lets the emotion steps run again (not saved, processors not rebuilt).
    static void ResetEmotionsTutorial();
    // One tutorial milestone to the publisher's statistics ("1": started, "2": done).
    static void TutorailTJCustomeEvent(const std::string& tid, const std::string& status);
    static TutorialController* Instance() { return s_instance; }

    // The ordered step list.
    static const std::vector<TutorialStep>& TutorialSteps();

    // ---- read by tests and the debug tools ----
    const std::vector<std::shared_ptr<TutorialProcessor>>& Processors() const { return m_processors; }
    const std::vector<std::shared_ptr<TutorialProcessor>>& ActiveTutorials() const { return m_activeTutorials; }
    bool ParkInitialized() const { return m_parkInitialized; }
    // The level's objects as its set-up handed them over.
    const TutorialLevelObjects& LevelObjects() const { return m_level; }

    // The event handlers (public so that a level without a bus can drive them).
    void OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e);
    void BuildProcessors(const TutorialLevelObjects& level);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnTutorialPopupNotShown(const GameEvents::TutorialPopupNotShown& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnCompleteAllTutorials(const GameEvents::CompleteAllTutorials& e);

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TutorialProcessor> GetProcessor(TutorialStep step);
    bool Completed(TutorialStep step) const;
    void Record(TutorialStep step);
    void Unrecord(TutorialStep step);
    void TerminateAll();
    void Retire(const std::shared_ptr<TutorialProcessor>& processor);

    static inline TutorialController* s_instance = nullptr;

    std::vector<std::shared_ptr<TutorialProcessor>> m_processors;
    std::vector<std::shared_ptr<TutorialProcessor>> m_activeTutorials;
    // Finished processors live on until the next frame: the handler that finished them is still running.
    std::vector<std::shared_ptr<TutorialProcessor>> m_retired;
    bool m_parkInitialized = false;
    VEventManager::Subscriptions m_subscriptions;

    Config* m_config = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    IAsyncProcessor* m_asyncProcessor = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Session::ParkSession* m_session = nullptr;
    Shops::IAdsService* m_ads = nullptr;
    TutorialLevelObjects m_level;
    TutorialProcessorFactory m_factory;
};

}  // namespace Bustlefield::Tutorial

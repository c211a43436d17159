#pragma once
// One tutorial step's processor: the director creates it for a step the player
// has not finished, asks it each frame whether it may start, runs it while it is
// active and records its step when it completes.
#include <functional>
#include <memory>

#include "Game/types/TutorialStep.h"

class Config;
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Popups { class ModalManager; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::ParkBuildings { class Entrance; class WishingWell; }
namespace Bustlefield::Shops { class PiggyBank; }
namespace Bustlefield::ParkFeatures { class BigShow; class FireworksFestival; }
namespace Bustlefield::Gacha { class PedestalBuildingGachaBox; }
namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Tutorial {

class ITutorialFeature;
class IPedestalGachaBox;
class EmotionTutorialSettings;

class TutorialProcessor {
public:
    explicit TutorialProcessor(TutorialStep step_) : step(step_) {}
    virtual ~TutorialProcessor() = default;
    TutorialProcessor(const TutorialProcessor&) = delete;
    TutorialProcessor& operator=(const TutorialProcessor&) = delete;

    // True when the step may begin now.
    virtual bool CanStart() = 0;
    // While an active processor answers true, no later processor starts.
    virtual bool IsBlocking() { return true; }
    // Once per frame while active.
    virtual void Process() {}
    // The player did what the step asks: no longer active, and the director hears TutorialFinished.
    virtual void Complete();
    // Once, right after creation (subscriptions go here).
    virtual void Setup() {}
    // When the step is recorded, the processors are rebuilt or the director goes (subscriptions end here).
    virtual void Terminate() {}

    // The popup this step asked for will not come (the popup layer refused it,
    // could not make it, or dropped it before it showed): the step asks again
    // on a later frame instead of waiting for ever. A step that did more with
    // its request (a camera following a visitor) undoes that too.
    virtual void OnPopupNotShown() { m_tutorialPopupRequested = false; }

    void Start() { m_isActive = true; }
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool active) { m_isActive = active; }

    const TutorialStep step;

protected:
    // The step's popup is asked for and not yet known to be refused.
    bool m_tutorialPopupRequested = false;

private:
    bool m_isActive = false;
};

// The level's objects some steps act on, as the level's set-up hands them over (any may be absent).
struct TutorialLevelObjects {
    ParkBuildings::Entrance* entrance = nullptr;
    ParkBuildings::WishingWell* wishingWell = nullptr;
    Shops::PiggyBank* piggyBank = nullptr;
    ParkFeatures::BigShow* bigShow = nullptr;
    ParkFeatures::FireworksFestival* fireworksFestival = nullptr;
    Gacha::PedestalBuildingGachaBox* pedestalBuildingGachaBox = nullptr;
    // The piggy bank and the pedestal's box as their steps ask them (faces: their rooms stand beside the tutorial's).
    ITutorialFeature* piggyBankFeature = nullptr;
    IPedestalGachaBox* pedestalBox = nullptr;
};

// What the director hands the processors it creates.
struct TutorialProcessorContext {
    Config* config = nullptr;
    Popups::ModalManager* modalManager = nullptr;
    IAsyncProcessor* asyncProcessor = nullptr;
    Progress::IPlayerService* playerService = nullptr;
    ParksSystem::IParksManager* parksManager = nullptr;
    Session::ParkSession* session = nullptr;  // the run's park session: the tracked and followed visitors
    Shops::IAdsService* ads = nullptr;  // the rewarded advertisements, for the steps that offer one
    // The emotion popup's pages per step, which also pick the emotion steps' visitors (the game's own when null).
    const EmotionTutorialSettings* emotionSettings = nullptr;
    float delaySeconds = 1.0f;  // the wait of the steps that show themselves after a pause
    TutorialLevelObjects level;
};

// Creates the processor of a step, or nothing for a step that has none.
using TutorialProcessorFactory =
    std::function<std::shared_ptr<TutorialProcessor>(TutorialStep, const TutorialProcessorContext&)>;

}  // namespace Bustlefield::Tutorial

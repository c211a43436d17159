#pragma once
// The eight steps that lead a new player through the first minutes in the
// main park: build the first attraction, open it, upgrade it, pick a module,
// press the upgrade button, expand the park, read the closing tooltip and look
// at the task board. Each keeps the blocking default, so while one is active no
// later step starts.
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "Game/tutorial/steps/TutorialArrow.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Engine { class Transform; }
namespace Bustlefield::Popups { struct PopupRequestRefused; }
namespace GameEvents {
struct BuildingPlaced;
struct MenuStatusChanged;
struct BuildAttractionTutoralMaskRequest;
struct BuildingOpened;
struct PlacingStoredBuilding;
struct OpenAttractionTutoralMaskRequest;
struct OpenMenuRequest;
struct AllParkBuildingsPlaced;
struct ModuleSelected;
struct BuildingUpgraded;
struct TreeMoveShowMaskRequest;
struct DraggableDragStarted;
struct CompleTreeMoveEvent;
struct CompleToolTipEvent;
struct CompleLookTaskEvent;
}  // namespace GameEvents

namespace Bustlefield::Tutorial {

// The text tutorial popup's request for a step, with its optional highlight after the last line.
struct TextTutorialRequest {
    TutorialStep step = TutorialStep::None;
    Engine::Transform* mask = nullptr;
    bool hasSize = false;
    Engine::Vector2 size{};
    bool hasHandTop = false;
    bool handTop = false;
    bool hasHandText = false;
    std::string handText;
};
void RequestTextTutorial(const TextTutorialRequest& request);

// A step's text tutorial that must reach the player: the request is asked
// again when the popup layer refused it, once the layer is free (no guide on
// screen, no world-map notice pending).
class TextTutorialAsker {
public:
    explicit TextTutorialAsker(ParksSystem::IParksManager* parksManager) : m_parksManager(parksManager) {}
    void Listen();
    void Stop();
    void Ask(const TextTutorialRequest& request);
    // Once per frame while the step runs.
    void RetryWhenFree();
    bool Refused() const { return m_refused; }

private:
    void OnRefused(const Popups::PopupRequestRefused& e);
    bool LayerFree() const;

    ParksSystem::IParksManager* m_parksManager = nullptr;
    std::optional<TextTutorialRequest> m_request;
    bool m_refused = false;
    bool m_asking = false;
    VEventManager::Subscriptions m_subscriptions;
};

// The first slot of the level (element 0 of the slots manager's slots), or none.
Engine::Transform* FirstSlot();

class BuildAttractionTutorialProcessor : public TutorialProcessor {
public:
    explicit BuildAttractionTutorialProcessor(TutorialStep step_) : TutorialProcessor(step_) {}
    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e);
    void OnBuildAttractionTutoralMaskRequest(const GameEvents::BuildAttractionTutoralMaskRequest& e);
    const TutorialArrow& Arrow() const { return m_arrow; }

private:
    void ShowArrow();
    TutorialArrow m_arrow;
    Engine::Vector3 m_offset{0, 4.25f, 0};
    VEventManager::Subscriptions m_subscriptions;
};

class OpenAttractionTutorialProcessor : public TutorialProcessor {
public:
    explicit OpenAttractionTutorialProcessor(TutorialStep step_) : TutorialProcessor(step_) {}
    bool CanStart() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;

    void OnBuildingOpened(const GameEvents::BuildingOpened& e);
    void OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e);
    void OnOpenAttractionTutoralMaskRequest(const GameEvents::OpenAttractionTutoralMaskRequest& e);
    VEventManager::Subscriptions m_subscriptions;
};

class UpgradeAttractionTutorialProcessor : public TutorialProcessor {
public:
    explicit UpgradeAttractionTutorialProcessor(TutorialStep step_) : TutorialProcessor(step_) {}
    bool CanStart() override;
    void Process() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;

    void OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e);
    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e);
    const TutorialArrow& Arrow() const { return m_arrow; }

private:
    TutorialArrow m_arrow;
    bool m_tutorialRequested = false;
    Engine::Vector3 m_offset{0, 5.75f, 0};
    bool m_allBuildingsPlaced = false;
    VEventManager::Subscriptions m_subscriptions;
};

class UpgradeModuleTutorialProcessor : public TutorialProcessor {
public:
    explicit UpgradeModuleTutorialProcessor(TutorialStep step_) : TutorialProcessor(step_) {}
    bool CanStart() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;
    void OnModuleSelected(const GameEvents::ModuleSelected& e);
    VEventManager::Subscriptions m_subscriptions;
};

class UpgradeButtonTutorialProcessor : public TutorialProcessor {
public:
    explicit UpgradeButtonTutorialProcessor(TutorialStep step_) : TutorialProcessor(step_) {}
    bool CanStart() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    VEventManager::Subscriptions m_subscriptions;
};

class TreeMovementProcessor : public TutorialProcessor {
public:
    explicit TreeMovementProcessor(TutorialStep step_, ParksSystem::IParksManager* parksManager = nullptr)
        : TutorialProcessor(step_), m_text(parksManager) {}
    bool CanStart() override;
    void Process() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;

    void OnTreeMoveShowMaskRequest(const GameEvents::TreeMoveShowMaskRequest& e);
    void OnDraggableDragStarted(const GameEvents::DraggableDragStarted& e);
    void OnCompleTreeMove(const GameEvents::CompleTreeMoveEvent& e);
    bool TextRefused() const { return m_text.Refused(); }
    // The step's text promises the area the guide frames next, which the plate
    // charges for: it speaks once the balance covers an area on offer, and
    // until then tells the player how much to save up.
    bool WaitingForTheBalance() const { return m_waiting; }
    static constexpr const char* kSaveUpNoticeId = "tutorial_expand_save_up";
    static constexpr float kBalanceCheckSeconds = 0.5f;
    static constexpr float kSaveUpNoticeSeconds = 15.0f;

private:
    bool WaitForTheBalance();
    void HideSaveUpNotice();

    bool m_waiting = false;
    float m_checkIn = 0;
    float m_noticeIn = 0;
    TextTutorialAsker m_text;
    VEventManager::Subscriptions m_subscriptions;
};

class TooltipTutorialProcessor : public TutorialProcessor {
public:
    explicit TooltipTutorialProcessor(TutorialStep step_, ParksSystem::IParksManager* parksManager = nullptr)
        : TutorialProcessor(step_), m_text(parksManager) {}
    bool CanStart() override;
    void Process() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;
    void OnCompleToolTip(const GameEvents::CompleToolTipEvent& e);
    bool TextRefused() const { return m_text.Refused(); }

private:
    TextTutorialAsker m_text;
    VEventManager::Subscriptions m_subscriptions;
};

class TaskTutorialProcessor : public TutorialProcessor {
public:
    static constexpr const char* kOpeningGiftAd = "level_win_mfzs";
    TaskTutorialProcessor(TutorialStep step_, Shops::IAdsService* ads) : TutorialProcessor(step_), m_ads(ads) {}
    bool CanStart() override;
    void Process() override;
    void Complete() override;
    void Setup() override;
    void Terminate() override;
    void OnCompleLookTask(const GameEvents::CompleLookTaskEvent& e);

    // Whether the opening gift's advertisement is ready; the ads service unless a test answers.
    static std::function<bool(const std::string&)> s_adReady;
    bool AdReady(const std::string& placement) const;

private:
    Shops::IAdsService* m_ads = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

/*
 * Declares what a popup layer can queue, the requests that carry such an element, and a manager
 * base with one derived class per layer. The base keeps waiting and active elements in separate
 * lists and takes queue, close and dequeue requests through its listeners. The request structs
 * carry raw pointers, while the lists hold Engine::Ref handles. The two derived managers answer
 * IsSystemModal differently and get their overlay differently: the game one by event, the system
 * one through a public field.
 */
#pragma once
// The modal queues of the two popup layers: which elements are on screen, in
// which order waiting ones follow, and when the dimming overlay fades.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UI.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/buildings/PlacementEvents.h"

namespace GameEvents { struct ToggleGrid; struct CurrencyChanged; }

namespace Bustlefield::Rewards {
// Forward declarations are enough here, because the handlers take these events by const reference.
struct RewardOpenSequenceStartProcessEvent;
struct RewardOpenSequenceShownEvent;
}  // namespace Bustlefield::Rewards

namespace Bustlefield::Popups {

// OnModalShow is pure, so each concrete element decides what being shown means for it.
// IsSystemModal is a plain data member here, whereas on the managers the same name is a virtual
// method.
class ModalElement : public Engine::Behaviour {
public:
    bool m_showOverlay = true;
    bool ShouldShowOverlay() const { return m_showOverlay; }
    bool IsSystemModal = false;
    virtual void OnModalShow() = 0;
    void CloseModal(ModalElement* element);
    void DequeueModal(ModalElement* element);
};

// The pointer defaults to null and force to false, so a request built without naming its fields
// carries no element and is not forced.
struct QueueModalRequest {
    ModalElement* modalElement{};
    bool force{};
};
struct CloseModalRequest {
    ModalElement* modalElement{};
};
struct DequeueModalRequest {
    ModalElement* modalElement{};
};
struct ModalManagerSetupOverlayEvent {
    Engine::UI::CanvasGroup* overlay{};
};
struct ModalManagerChangeMenuStatusEvent {
    bool menuActive{};
};

class AbstractModalManager : public Engine::Behaviour {
public:
    static constexpr float FRAME_TIME = 0.033333335f;

    bool QueueElement(ModalElement* element, bool force);
    void ShowNextElement(bool force);
    void HideCurrentElement(ModalElement* element);
    void ShowOverlayAnimation(bool show, bool isLongAnimation);
    void SetupAnimations();
    void Setup();
    // Only stores the flag; the call itself neither shows nor hides anything.
    void ChangeMenuStatus(bool active) { m_menuActive = active; }
    bool Busy() const;
    bool PlayLongHideAnimation() const { return m_playLongHideAnimation; }
    void SetPlayLongHideAnimation(bool v) { m_playLongHideAnimation = v; }
    bool gridShown = false;

    // The base stores no overlay of its own and asks the derived class through Overlay() instead.
    virtual bool IsSystemModal() const = 0;
    virtual Engine::UI::CanvasGroup* Overlay() const = 0;

    // Diagnostics.
    size_t QueuedCount() const { return m_elements.size(); }
    // Counts list entries, without checking that each Ref still leads to an object.
    size_t ActiveCount() const { return m_activeElements.size(); }
    bool IsActive(const ModalElement* e) const;
    bool ShowingOverlay() const { return m_showingOverlay; }
    bool ready() const { return m_ready; }

    void OnDestroy() override;

protected:
    virtual void AddListeners();
    virtual void RemoveListeners();
    void OnQueueModalRequest(const QueueModalRequest& e);
    void OnCloseModalRequest(const CloseModalRequest& e);
    void OnDequeueModalRequest(const DequeueModalRequest& e);
    void OnRewardSequenceStart(const Rewards::RewardOpenSequenceStartProcessEvent& e);
    void OnRewardSequenceShown(const Rewards::RewardOpenSequenceShownEvent& e);
    void KillAnimations();

    std::vector<Engine::Ref<ModalElement>> m_elements;
    std::vector<Engine::Ref<ModalElement>> m_activeElements;
    bool m_ready = false;
    Engine::Tweening::SequencePtr m_showAnimation, m_hideAnimation, m_longHideAnimation, m_lastSequenceExecuted;
    bool m_showingForced = false;
    bool m_showingOverlay = false;
    bool m_menuActive = false;
    // The listeners of this layer and of the one derived from it.
    VEventManager::Subscriptions m_subscriptions;
    bool m_rewardsSequence = false;
    bool m_playLongHideAnimation = false;
};

// The game layer's queue, in the base-parks scene; ready once the scene hands it its overlay.
class ModalManager : public AbstractModalManager {
public:
    bool IsSystemModal() const override { return false; }
    Engine::UI::CanvasGroup* Overlay() const override { return m_overlay.Get(); }
    // Listening follows the enabled state in this layer; the system manager has Initialize and
    // Dispose instead.
    void OnEnable() override { AddListeners(); }
    void OnDisable() override { RemoveListeners(); }
    void OnDestroy() override;

protected:
    // Only the adding is overridden: the subscriptions of both classes sit in m_subscriptions, so
    // the base's RemoveListeners can serve both.
    void AddListeners() override;

private:
    void OnSetupOverlay(const ModalManagerSetupOverlayEvent& e);
    void OnChangeMenuStatus(const ModalManagerChangeMenuStatusEvent& e);
    void OnToggleGrid(const GameEvents::ToggleGrid& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    Engine::Ref<Engine::UI::CanvasGroup> m_overlay;
};

// The system layer's queue, for the whole run.
class SystemModalManager : public AbstractModalManager {
public:
    Engine::Ref<Engine::UI::CanvasGroup> m_overlay;
    bool IsSystemModal() const override { return true; }
    Engine::UI::CanvasGroup* Overlay() const override { return m_overlay.Get(); }
    void Initialize();
    void Dispose();
};

// Hands the scene's overlay to the game layer on its first frame.
class SetupModalOverlay : public Engine::Behaviour {
public:
    // A whole object, whereas ModalManagerSetupOverlayEvent carries a CanvasGroup.
    Engine::GameObject* overlay = nullptr;
    void Start() override;
};

}  // namespace Bustlefield::Popups

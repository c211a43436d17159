/*
 * Decides which modal element is on screen, with one manager for the game layer and one for the
 * system layer. Elements ask by event, both managers hear it, and the one whose layer matches
 * acts. Requests gather in m_elements, and ShowNextElement moves the first living one into
 * m_activeElements and keeps the dim in step. Closing an element calls ShowNextElement again,
 * which is how the queue advances. Nothing is shown until SetupAnimations has marked the manager
 * ready.
 */
#include "Game/ui/Modal.h"

#include <algorithm>

#include "Game/events/buildings/PlacementEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"

namespace Bustlefield::Popups {

using VEventManager::EventManager;

// Sent as an event so that an element needs no pointer to the manager of its layer.
void ModalElement::CloseModal(ModalElement* element) {
    EventManager::Instance().Raise(CloseModalRequest{.modalElement = element});
}
void ModalElement::DequeueModal(ModalElement* element) {
    EventManager::Instance().Raise(DequeueModalRequest{.modalElement = element});
}

namespace {
bool Contains(const std::vector<Engine::Ref<ModalElement>>& list, const ModalElement* e) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == e; });
}
void Erase(std::vector<Engine::Ref<ModalElement>>& list, const ModalElement* e) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == e; }), list.end());
}
}  // namespace

bool AbstractModalManager::IsActive(const ModalElement* e) const { return Contains(m_activeElements, e); }

bool AbstractModalManager::Busy() const { return m_menuActive || !m_activeElements.empty() || gridShown; }

bool AbstractModalManager::QueueElement(ModalElement* element, bool force) {
    // An element stays in m_elements while it is on screen, so asking again for one that waits or
    // shows is refused, even with force.
    if (!element || Contains(m_elements, element)) return false;
    // A forced element goes to the front because ShowNextElement takes the first living entry.
    if (force) m_elements.insert(m_elements.begin(), Engine::Ref<ModalElement>(element));
    else m_elements.emplace_back(element);
    ShowNextElement(force);
    return true;
}

namespace {
// Moves the dim to just under the element's screen, so that it dims what lies behind and never the element.
void PlaceOverlayUnder(Engine::UI::CanvasGroup* overlay, ModalElement* element) {
    if (!overlay || !element) return;
    Engine::Transform* dim = overlay->transform();
    // The element's own object, or its ancestor that is the dim's sibling; none on another layer.
    Engine::Transform* screen = element->transform();
    while (screen && screen->parent() != dim->parent()) screen = screen->parent();
    // No common parent means the element is on another layer, and the dim stays where it is.
    if (!screen || screen == dim) return;
    const int at = screen->GetSiblingIndex(), mine = dim->GetSiblingIndex();
    // Taking the dim out shifts later siblings down by one. With the dim at 1 and the screen at 4,
    // the screen drops to 3, the dim goes in at 3 and the screen is back at 4. With the dim at 6
    // it simply goes in at 4 and pushes the screen to 5.
    dim->SetSiblingIndex(mine < at ? at - 1 : at);
}
}  // namespace

void AbstractModalManager::ShowNextElement(bool force) {
    // Requests made before the setup stay queued; the setup calls this method again.
    if (!m_ready) return;
    // While a forced element is up, unforced calls wait until a close or dequeue clears the flag.
    if (!force && m_showingForced) return;
    // An unforced element also waits for the reward sequence and for an empty screen; a forced one
    // is shown on top of whatever is active.
    if (!force && (m_rewardsSequence || !m_activeElements.empty())) return;
    // Elements destroyed while waiting no longer count.
    m_activeElements.erase(std::remove_if(m_activeElements.begin(), m_activeElements.end(), [](auto& r) { return !r; }),
                           m_activeElements.end());
    ModalElement* next = nullptr;
    for (auto& r : m_elements)
        if (r) { next = r.Get(); break; }
    if (next && !IsActive(next)) {
        // Listed before OnModalShow, so a request raised from inside it already finds the screen
        // taken.
        m_activeElements.emplace_back(next);
        next->OnModalShow();
        if (next->ShouldShowOverlay()) PlaceOverlayUnder(Overlay(), next);
        // The dim fades when its state has to change; between two elements that both want it, it
        // stays up.
        if (next->ShouldShowOverlay() && !m_showingOverlay) ShowOverlayAnimation(true, false);
        else if (!next->ShouldShowOverlay() && m_showingOverlay) ShowOverlayAnimation(false, m_playLongHideAnimation);
        m_showingForced = force;
    }
    // Reached with nothing active when the last element closed and none was waiting: the dim goes
    // too.
    if (m_activeElements.empty() && Overlay() && m_showingOverlay) ShowOverlayAnimation(false, m_playLongHideAnimation);
}

void AbstractModalManager::HideCurrentElement(ModalElement* element) {
    if (IsActive(element)) {
        Erase(m_activeElements, element);
        // Leaves both lists, because the queue kept the entry while it was shown; left there, it
        // would be picked and shown again.
        Erase(m_elements, element);
    } else {
        BFTLogger::LogError("Trying to hide non-existing element", "UI");
    }
    // Cleared before the next call, which would otherwise stop at the forced check.
    m_showingForced = false;
    ShowNextElement(false);
}


void AbstractModalManager::ShowOverlayAnimation(bool show, bool isLongAnimation) {
    // Jumps the previous fade to its end, so two sequences never drive the alpha together.
    if (m_lastSequenceExecuted) m_lastSequenceExecuted->Complete();
    auto next = show ? m_showAnimation : (isLongAnimation ? m_longHideAnimation : m_hideAnimation);
    m_lastSequenceExecuted = next;
    if (next) next->Restart();
    m_showingOverlay = show;
    // A long hide is used once; the request for it lasts until such a hide plays.
    if (!show && isLongAnimation) m_playLongHideAnimation = false;
}

void AbstractModalManager::SetupAnimations() {
    // Runs again when the game layer receives its overlay, so sequences bound to the earlier one
    // are dropped first.
    KillAnimations();
    Engine::Ref<Engine::UI::CanvasGroup> overlay(Overlay());
    auto get = [overlay] { return overlay ? overlay->alpha : 0.f; };
    auto set = [overlay](float a) { if (overlay) overlay->alpha = a; };
    if (overlay) overlay->alpha = 0;
    // Ready even without an overlay: the getter and setter test the Ref, so elements can be shown
    // with no dim.
    m_ready = true;
    using namespace Engine::Tweening;
    auto build = [](std::initializer_list<TweenPtr> steps) {
        auto s = NewSequence();
        for (auto& t : steps) s->Append(t);
        s->SetAutoKill(false);
        s->Pause();
        return s;
    };
    m_showAnimation = build({To(get, set, 1.f, 0.26666668f)});
    m_hideAnimation = build({To(get, set, 0.f, 0.13333334f)});
    // From a full dim, the first step holds it for 7 frames of 1/30 s and the second fades it out
    // in 3: 10 frames against 4 for the normal hide.
    m_longHideAnimation = build({To(get, set, 1.f, 0.23333335f), To(get, set, 0.f, 0.10000001f)});
}

void AbstractModalManager::Setup() {
    SetupAnimations();
    ShowNextElement(false);
}

void AbstractModalManager::KillAnimations() {
    for (auto* s : {&m_showAnimation, &m_hideAnimation, &m_longHideAnimation})
        if (*s) { (*s)->Kill(); s->reset(); }
    // Points to one of the three sequences above, so it must not keep a killed one for the next
    // Complete.
    m_lastSequenceExecuted.reset();
}

void AbstractModalManager::OnDestroy() {
    // Listening ends first, so no request can refill the lists while they are being emptied.
    RemoveListeners();
    m_ready = false;
    KillAnimations();
    m_elements.clear();
    m_activeElements.clear();
}

void AbstractModalManager::AddListeners() {
    m_subscriptions.Listen<QueueModalRequest>(this, &AbstractModalManager::OnQueueModalRequest);
    m_subscriptions.Listen<CloseModalRequest>(this, &AbstractModalManager::OnCloseModalRequest);
    m_subscriptions.Listen<DequeueModalRequest>(this, &AbstractModalManager::OnDequeueModalRequest);
    m_subscriptions.Listen<Rewards::RewardOpenSequenceStartProcessEvent>(this, &AbstractModalManager::OnRewardSequenceStart);
    m_subscriptions.Listen<Rewards::RewardOpenSequenceShownEvent>(this, &AbstractModalManager::OnRewardSequenceShown);
}

void AbstractModalManager::RemoveListeners() {
    m_subscriptions.Clear();
}

void AbstractModalManager::OnQueueModalRequest(const QueueModalRequest& e) {
    // Each layer takes the elements whose flag equals its own. The flag must keep its value until
    // the close, or the other layer would receive the close request.
    if (e.modalElement && e.modalElement->IsSystemModal == IsSystemModal()) QueueElement(e.modalElement, e.force);
}
void AbstractModalManager::OnCloseModalRequest(const CloseModalRequest& e) {
    if (e.modalElement && e.modalElement->IsSystemModal == IsSystemModal()) HideCurrentElement(e.modalElement);
}
void AbstractModalManager::OnDequeueModalRequest(const DequeueModalRequest& e) {
    // Covers waiting and shown elements alike, since both are in this list.
    if (!Contains(m_elements, e.modalElement)) return;
    Erase(m_elements, e.modalElement);
    // An element already on screen frees its place, so the next one gets its turn.
    if (IsActive(e.modalElement)) {
        Erase(m_activeElements, e.modalElement);
        m_showingForced = false;
        ShowNextElement(false);
    }
}
// Holds back unforced elements until the sequence reports that it has been shown; requests keep
// queueing meanwhile.
void AbstractModalManager::OnRewardSequenceStart(const Rewards::RewardOpenSequenceStartProcessEvent&) { m_rewardsSequence = true; }
void AbstractModalManager::OnRewardSequenceShown(const Rewards::RewardOpenSequenceShownEvent&) {
    m_rewardsSequence = false;
    ShowNextElement(false);
}

// ---- game layer ------------------------------------------------------------------
void ModalManager::AddListeners() {
    // The base listeners share the same subscriptions, so one RemoveListeners call ends them all.
    AbstractModalManager::AddListeners();
    m_subscriptions.Listen<ModalManagerSetupOverlayEvent>(this, &ModalManager::OnSetupOverlay);
    m_subscriptions.Listen<ModalManagerChangeMenuStatusEvent>(this, &ModalManager::OnChangeMenuStatus);
    m_subscriptions.Listen<GameEvents::ToggleGrid>(this, &ModalManager::OnToggleGrid);
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &ModalManager::OnCurrencyChanged);
}

void ModalManager::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    // The collected offline income flies to its counter: the overlay takes its time to hide.
    if (e.reason == Currencies::CurrencyReason::OfflineIncome) SetPlayLongHideAnimation(true);
}
void ModalManager::OnSetupOverlay(const ModalManagerSetupOverlayEvent& e) {
    // The Ref is set first because SetupAnimations builds its tweens around what Overlay returns.
    m_overlay = Engine::Ref<Engine::UI::CanvasGroup>(e.overlay);
    SetupAnimations();
    ShowNextElement(false);
}
// Feeds Busy, as the grid flag does; neither holds back the queue in ShowNextElement.
void ModalManager::OnChangeMenuStatus(const ModalManagerChangeMenuStatusEvent& e) { m_menuActive = e.menuActive; }
void ModalManager::OnToggleGrid(const GameEvents::ToggleGrid& e) { gridShown = e.show; }
void ModalManager::OnDestroy() {
    AbstractModalManager::OnDestroy();
    m_overlay.Reset();
}

// ---- system layer -------------------------------------------------------------------
void SystemModalManager::Initialize() {
    AddListeners();
    // Has to come before ShowNextElement, which returns at once until the manager is ready.
    SetupAnimations();
    ShowNextElement(false);
}
void SystemModalManager::Dispose() { RemoveListeners(); }

void SetupModalOverlay::Start() {
    Engine::UI::CanvasGroup* group = overlay ? overlay->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    // Raised even when no group was found; the game layer then becomes ready without a dim.
    EventManager::Instance().Raise(ModalManagerSetupOverlayEvent{.overlay = group});
}

}  // namespace Bustlefield::Popups

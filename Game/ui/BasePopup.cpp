/*
 * Runs a popup from request to close, with the modal manager deciding when it appears. ShowPopup
 * stores the request and queues the element; the manager later calls OnModalShow, which announces
 * the popup, activates it and plays the show animation up to Shown. HidePopup plays the reverse up
 * to Hidden, which hands the place back to the manager. Popups without animation take the same
 * path and reach Shown or Hidden at once. The animations are built in Awake and reused for each
 * show.
 */
#include "Game/ui/BasePopup.h"

#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupSounds.h"
#include "VModules/SafeArea/SafeArea.h"

namespace Bustlefield::Popups {

using namespace Engine::Tweening;

void BasePopup::Awake() {
    m_fadeGroup = Engine::Ref<Engine::UI::CanvasGroup>(GetComponent<Engine::UI::CanvasGroup>());
    if (!m_fadeGroup) m_fadeGroup = Engine::Ref<Engine::UI::CanvasGroup>(gameObject()->AddComponent<Engine::UI::CanvasGroup>());
    if (!m_animate) return;
    // The tweens hold Refs and test them, so a step that runs after the object is gone changes
    // nothing.
    Engine::Ref<Engine::UI::CanvasGroup> fade = m_fadeGroup;
    Engine::Ref<Engine::Transform> tr(transform());
    auto getA = [fade] { return fade ? fade->alpha : 0.f; };
    auto setA = [fade](float a) { if (fade) fade->alpha = a; };
    auto getS = [tr] { return tr ? tr->localScale().x : 1.f; };
    auto setS = [tr](float s) { if (tr) tr->SetLocalScale({s, s, 1}); };
    // Durations are whole frames of 1/30 s.
    auto fadeIn = NewSequence();
    // The zero-length step sets the starting alpha, so a replay begins transparent whatever the
    // last run left.
    fadeIn->Append(To(getA, setA, 0.f, 0.f)).Append(To(getA, setA, 1.f, 0.26666668f));
    auto popIn = NewSequence();
    // Overshoots and settles: from 1.3 to 0.95 in 5 frames, to 1.02 in 2 and to 1 in 1, together
    // the 8 frames of the fade.
    popIn->Append(To(getS, setS, 1.3f, 0.f))
        .Append(To(getS, setS, 0.95f, 0.16666667f))
        .Append(To(getS, setS, 1.02f, 0.06666667f))
        .Append(To(getS, setS, 1.f, 0.033333335f));
    m_showAnimation = NewSequence();
    m_showAnimation->Append(fadeIn).Join(popIn);
    m_showAnimation->AppendCallback([this] { Shown(); });
    // Kept after it finishes, since OnModalShow restarts the same sequence each time.
    m_showAnimation->SetAutoKill(false);
    m_showAnimation->Pause();

    auto fadeOut = NewSequence();
    fadeOut->Append(To(getA, setA, 1.f, 0.f)).Append(To(getA, setA, 0.f, 0.10000001f));
    auto shrink = NewSequence();
    // Shrinks to half size during the 3 frames of the fade, then returns to full scale so the
    // hidden object is left at its normal size.
    shrink->Append(To(getS, setS, 1.f, 0.f)).Append(To(getS, setS, 0.5f, 0.10000001f)).Append(To(getS, setS, 1.f, 0.f));
    m_hideAnimation = NewSequence();
    m_hideAnimation->Append(fadeOut).Join(shrink);
    m_hideAnimation->AppendCallback([this] { Hidden(); });
    m_hideAnimation->SetAutoKill(false);
    m_hideAnimation->Pause();
}

void BasePopup::ShowPopup(bool force, PopupReason reason, PopupMetadataPtr metadata, bool isSystemModal) {
    // Stored before the request goes out: the manager picks the layer by IsSystemModal and may
    // show the popup during the call, which reads the reason and metadata.
    Reason = reason;
    Metadata = std::move(metadata);
    IsSystemModal = isSystemModal;
    VEventManager::EventManager::Instance().Raise(QueueModalRequest{.modalElement = this, .force = force});
}

void BasePopup::OnModalShow() {
    OnSetup();
    VEventManager::EventManager::Instance().Raise(
        PopupStatusChanged{.type = type, .active = true, .reason = Reason, .metadata = Metadata});
    PlayPopupSound("UIopen");
    SetCountedVisible(true);
    VEventManager::EventManager::Instance().Raise(InterfacePageChanged{.active = true});
    gameObject()->SetActive(true);
    OnShow();
    if (auto* f = fadeGroup()) f->blocksRaycasts = true;
    if (m_animate && m_showAnimation) {
        m_showAnimation->Restart();
    } else {
        Shown();
    }
    BFTLogger::Log("Popup shown: " + gameObject()->name(), "UI");
}

void BasePopup::Shown() {
    m_shown = true;
    // Safe-area insets follow the element's scale, which the pop-in animation
    // changed while they were first laid out: lay them out again at rest.
    for (auto* area : gameObject()->GetComponentsInChildren<VModules::SafeArea::ASafeArea>(true)) area->SetDirty();
    OnShown();
}

void BasePopup::HidePopup() {
    OnHide();
    VEventManager::EventManager::Instance().Raise(
        PopupStatusChanged{.type = type, .active = false, .reason = Reason, .metadata = Metadata});
    PlayPopupSound("UIclose");
    if (m_animate && m_hideAnimation) {
        // Stops a show still running, which would otherwise pull alpha and scale the other way and
        // call Shown on a closing popup.
        if (m_showAnimation) m_showAnimation->Pause();
        m_hideAnimation->Restart();
    } else {
        Hidden();
    }
}

void BasePopup::Hidden() {
    BFTLogger::Log("Popup hidden: " + gameObject()->name(), "UI");
    m_shown = false;
    OnHidden();
    // The manager may show the next popup inside this call. This one is still counted then, so the
    // count goes 1, 2, 1 and does not touch zero between the two.
    CloseModal(this);
    gameObject()->SetActive(false);
    SetCountedVisible(false);
    VEventManager::EventManager::Instance().Raise(InterfacePageChanged{.active = false});
    VEventManager::EventManager::Instance().Raise(PopupStatusHidden{.type = type});
}

void BasePopup::DequeuePopup() {
    DequeueModal(this);
    gameObject()->SetActive(false);
    VEventManager::EventManager::Instance().Raise(PopupStatusHidden{.type = type});
}

void BasePopup::SetCountedVisible(bool visible) {
    // Hiding, OnDestroy and the destructor can each take the popup off the count; the flag lets
    // just the first of them do so.
    if (visible == m_countedVisible) return;
    m_countedVisible = visible;
    s_visibleCount += visible ? 1 : -1;
}

void BasePopup::OnDestroy() {
    SetCountedVisible(false);
    if (Metadata) Metadata.reset();
    // The end callbacks hold a plain `this`, so the sequences must not outlive the popup.
    if (m_showAnimation) { m_showAnimation->Kill(); m_showAnimation.reset(); }
    if (m_hideAnimation) { m_hideAnimation->Kill(); m_hideAnimation.reset(); }
}

}  // namespace Bustlefield::Popups

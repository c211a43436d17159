/*
 * Shows pooled toasts on request and hides chosen objects while chosen popups are up. The
 * controller takes a toast from the pool, fills it through SetValues and leaves it to fade in,
 * hold, fade out and recycle itself. Toasts with an identifier are also kept in a map, which
 * blocks a second one of the same name and lets HideFloatingMessage end one early; the Finished
 * callback clears the entry when the time runs out. HideWhenPopupIsOpened shares none of that
 * state: it records which objects were active when a popup opened and applies that popup's rule
 * when it closes.
 */
#include "Game/ui/toasts/FloatingMessage.h"

#include <algorithm>

#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "VModules/Localization/Localization.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Popups {

using namespace Engine::Tweening;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

// ---- one toast ---------------------------------------------------------------------------
void FloatingMessage::Awake() { GenerateAnimation(m_showDuration); }

// Builds the sequence paused: alpha to 0 at once, fade in, hold, fade out, then Done. With the
// default fields that is 0.3 + 2 + 0.3 = 2.6 seconds. The old sequence is killed first, since it
// would go on driving the same alpha.
void FloatingMessage::GenerateAnimation(float secondsToShow) {
    ClearAnimation();
    m_currentSecondsToShow = secondsToShow;
    // The tweens hold their own copy of the reference, so they read 0 and write nothing once the
    // group is gone. A group assigned after this line is not picked up until the next build.
    Engine::Ref<Engine::UI::CanvasGroup> fade = m_fadeGroup;
    auto get = [fade] { return fade ? fade->alpha : 0.f; };
    auto set = [fade](float a) { if (fade) fade->alpha = a; };
    m_animation = NewSequence();
    // The zero-length step makes each run start invisible, whatever alpha the last one left.
    m_animation->Append(To(get, set, 0.f, 0.f))
        .Append(To(get, set, 1.f, m_fadeDuration))
        .AppendInterval(secondsToShow)
        .Append(To(get, set, 0.f, m_fadeDuration))
        .AppendCallback([this] { Done(); });
    // Reused by the next use of this toast.
    m_animation->SetAutoKill(false);
    // Building does not show anything: OnInstantiated and SetValues restart the sequence when a
    // use begins.
    m_animation->Pause();
}

// Ends a toast whose time ran out. The callback comes before the recycling, while Identifier still
// names this use and the controller can find its map entry.
void FloatingMessage::Done() {
    if (Finished) {
        auto finished = Finished;  // the callback may take itself off
        finished(this);
    }
    ObjectPool::Recycle(this);
}

// Starts a new use of the toast. A fade left by Hide must be killed first, or its completion would
// recycle the toast in the middle of that use. Hide also drops the sequence, so it is rebuilt here
// with m_showDuration.
void FloatingMessage::OnInstantiated() {
    if (m_hideFade) {
        m_hideFade->Kill();
        m_hideFade.reset();
    }
    if (!m_animation) GenerateAnimation(m_showDuration);
    m_animation->Restart();
}

void FloatingMessage::SetValues(const std::string& key, float secondsToShow, const std::string& identifier,
                                const std::string& customString) {
    // A custom string wins over the key and leaves m_key empty, so a language switch does not
    // overwrite it.
    m_key = customString.empty() ? key : std::string();
    if (m_text)
        m_text->SetText(!customString.empty() ? customString : VModules::Localization::Localization::GetTranslation(key));
    Identifier = identifier;
    // Only a new, non-zero hold time rebuilds the sequence. With 2 seconds built, a request for
    // 3.5 rebuilds and restarts it; a following request for 0 or 3.5 keeps the 3.5-second one.
    if (secondsToShow != 0.f && secondsToShow != m_currentSecondsToShow) {
        GenerateAnimation(secondsToShow);
        m_animation->Restart();
    }
}

void FloatingMessage::OnEnable() {
    // The lambda captures this toast, so OnDisable and OnDestroy both take the listener off.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] {
        if (m_text && !m_key.empty()) m_text->SetText(VModules::Localization::Localization::GetTranslation(m_key));
    });
}

void FloatingMessage::OnDisable() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

// Fades from the alpha the toast has now, so hiding it during the fade-in causes no jump. The main
// sequence is killed first, as it would write the same alpha and could recycle the toast a second
// time through Done. Finished is not run on this path.
void FloatingMessage::Hide() {
    ClearAnimation();
    Engine::Ref<Engine::UI::CanvasGroup> fade = m_fadeGroup;
    auto fadeOut = To([fade] { return fade ? fade->alpha : 0.f; }, [fade](float a) { if (fade) fade->alpha = a; }, 0.f,
                      m_fadeDuration);
    fadeOut->OnComplete([this] {
        // The handle is dropped before recycling, so the next OnInstantiated finds no fade to
        // kill.
        m_hideFade.reset();
        ObjectPool::Recycle(this);
    });
    m_hideFade = fadeOut;
}

void FloatingMessage::ClearAnimation() {
    if (!m_animation) return;
    m_animation->Kill();
    m_animation.reset();
}

// Both animations capture this toast in their callbacks, so both are killed before it goes.
void FloatingMessage::OnDestroy() {
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    ClearAnimation();
    if (m_hideFade) {
        m_hideFade->Kill();
        m_hideFade.reset();
    }
}

std::shared_ptr<const Engine::Assets::Prefab> FloatingMessage::Template() {
    using namespace Engine::UI;
    namespace PP = VModules::ProceduralPolygons;
    // Created on the first call and returned again by later ones, so Build and OnShow work from
    // one template.
    static const auto prefab = std::make_shared<const Engine::Assets::Prefab>("UI/FloatingMessage", [](Engine::Transform* parent) {
        auto* root = CreateUIObject("FloatingMessage", parent);
        root->SetActive(false);  // every field is set before the toast wakes
        auto* rect = root->GetComponent<RectTransform>();
        rect->anchoredPosition = {0, 160};
        rect->sizeDelta = {760, 100};
        auto* plate = root->AddComponent<PP::ProceduralPolygon>();
        plate->SetCorners(PP::RoundedCorners(40));
        plate->SetBodySettings(PP::BodySettings::Colored({0.1f, 0.1f, 0.12f, 0.82f}));
        auto* group = root->AddComponent<CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;  // a toast never takes a tap
        auto* label = CreateUIObject("Text", root->transform());
        label->GetComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->fontSize = 38;
        auto* message = root->AddComponent<FloatingMessage>();
        message->m_fadeGroup = Engine::Ref<CanvasGroup>(group);
        message->m_text = Engine::Ref<Text>(text);
        // Waking earlier would let Awake build the sequence around an empty m_fadeGroup, and the
        // toast would stay at alpha 0.
        root->SetActive(true);
        return root;
    });
    return prefab;
}

// ---- the controller -------------------------------------------------------------------
void FloatingMessageController::OnEnable() {
    // The map exists only between OnEnable and OnDisable; the event handlers test for it and do
    // nothing without it.
    if (!m_identifiedMessages) m_identifiedMessages = std::make_unique<std::map<std::string, Engine::Ref<FloatingMessage>>>();
    m_subscriptions.Listen<GameEvents::ShowFloatingMessage>(this, &FloatingMessageController::OnShow);
    m_subscriptions.Listen<GameEvents::HideFloatingMessage>(this, &FloatingMessageController::OnHide);
}

void FloatingMessageController::OnDisable() {
    m_subscriptions.Clear();
    if (m_identifiedMessages) {
        // The callbacks capture this controller, so live toasts lose them before the map goes.
        // Done still recycles those toasts.
        for (auto& [id, ref] : *m_identifiedMessages)
            if (FloatingMessage* m = ref.Get()) m->Finished = nullptr;
        m_identifiedMessages.reset();
    }
}

void FloatingMessageController::OnShow(const GameEvents::ShowFloatingMessage& e) {
    if (!m_identifiedMessages) return;
    // A request whose identifier is already on show is dropped, with its text and time. Requests
    // without an identifier are not tracked, so several can be up together and no hide event
    // reaches them.
    if (!e.identifier.empty() && m_identifiedMessages->count(e.identifier)) return;
    if (!m_floatingPrefab) m_floatingPrefab = FloatingMessage::Template();
    auto* message = ObjectPool::Get<FloatingMessage>(m_floatingPrefab, transform());
    if (!message) return;
    message->Finished = nullptr;  // a reused toast forgets its last owner's callback
    if (!e.identifier.empty()) {
        (*m_identifiedMessages)[e.identifier] = Engine::Ref<FloatingMessage>(message);
        message->Finished = [this](FloatingMessage* m) { OnFloatingMessageFinished(m); };
    }
    message->SetValues(e.key, e.secondsToShow, e.identifier, e.customString);
}

void FloatingMessageController::OnHide(const GameEvents::HideFloatingMessage& e) {
    if (!m_identifiedMessages) return;
    auto it = m_identifiedMessages->find(e.identifier);
    if (it == m_identifiedMessages->end()) return;
    if (FloatingMessage* message = it->second.Get()) {
        message->Finished = nullptr;
        message->Hide();
    }
    // The entry goes at once, not when the fade ends, so the same identifier can be shown again
    // while the old toast is still fading.
    m_identifiedMessages->erase(it);
}

// Frees the identifier for the next request. Setting Finished to null here would destroy the
// running function if Done did not call a copy.
void FloatingMessageController::OnFloatingMessageFinished(FloatingMessage* message) {
    if (!message) return;
    message->Finished = nullptr;
    if (m_identifiedMessages) m_identifiedMessages->erase(message->Identifier);
}

FloatingMessageController* FloatingMessageController::Build(Engine::Transform* parent) {
    auto* canvas = Engine::UI::CreateCanvas("FloatingMessagesCanvas", 160);
    if (parent) canvas->transform()->SetParent(parent, false);
    auto* controller = canvas->gameObject()->AddComponent<FloatingMessageController>();
    controller->m_floatingPrefab = FloatingMessage::Template();
    return controller;
}

// ---- hiding HUD parts under popups ------------------------------------------------------
void HideWhenPopupIsOpened::Start() {
    // The raw pointers become references, so an object destroyed later reads as null and is
    // skipped. m_objects, the activity flags and m_upgradeMenuIndex all count in the order of
    // m_objectsToHide.
    m_objects.clear();
    for (auto* go : m_objectsToHide) m_objects.emplace_back(go);
    thisWasActiveWhenPopupOpened.assign(m_objects.size(), false);
    m_subscriptions.Listen<PopupStatusChanged>(this, &HideWhenPopupIsOpened::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::UpgradeMenuClosed>(this, &HideWhenPopupIsOpened::OnUpgradeMenuClosed);
    m_subscriptions.Listen<GameEvents::PopUpForceOpen>(this, &HideWhenPopupIsOpened::OnPopUpForceOpen);
}

void HideWhenPopupIsOpened::OnDestroy() {
    m_subscriptions.Clear();
}

void HideWhenPopupIsOpened::OnPopupStatusChanged(const PopupStatusChanged& e) { CheckIfShowObjects(e.type, e.active); }

// The first rule for a type wins; a later duplicate has no effect.
const PopupThatHideObject* HideWhenPopupIsOpened::FindPopupInPopupsToHideList(Popup type) const {
    for (auto& rule : m_popupsThatHideThisObject)
        if (rule.popupType == type) return &rule;
    return nullptr;
}

// Applies the popup's rule to each listed object that still exists; a popup without a rule changes
// nothing. On closing, the "always" flag is tested first, so with both flags set the recorded
// state does not matter. With only the second flag, an object that was inactive at opening stays
// hidden.
void HideWhenPopupIsOpened::CheckIfShowObjects(Popup type, bool active) {
    const PopupThatHideObject* rule = FindPopupInPopupsToHideList(type);
    if (!rule) return;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        Engine::GameObject* go = m_objects[i].Get();
        if (!go) continue;
        if (active) {
            // The state must be read before the object is hidden, or the record would be false for
            // each one.
            thisWasActiveWhenPopupOpened[i] = go->activeSelf();
            go->SetActive(false);
        } else if (rule->showAgainWhenPopupIsClosedAlways) {
            go->SetActive(true);
        } else if (rule->showAgainOnlyIfThisWasActiveWhenPopupOpened) {
            if (thisWasActiveWhenPopupOpened[i]) go->SetActive(true);
        } else if (m_isThisObjectInBottomMenuMainContainer) {
            // Reached only when the rule has neither flag: the object is left as it is and the
            // open menus are asked to close.
            EventManager::Instance().Raise(GameEvents::CloseAllMenuRequest());
        }
    }
}

// The default index of -1 fails the range test, so without a configured upgrade panel this event
// changes nothing.
void HideWhenPopupIsOpened::OnUpgradeMenuClosed(const GameEvents::UpgradeMenuClosed&) {
    // A closed upgrade panel is not brought back when the popup over it closes.
    if (m_upgradeMenuIndex >= 0 && static_cast<size_t>(m_upgradeMenuIndex) < thisWasActiveWhenPopupOpened.size())
        thisWasActiveWhenPopupOpened[static_cast<size_t>(m_upgradeMenuIndex)] = false;
}

void HideWhenPopupIsOpened::OnPopUpForceOpen(const GameEvents::PopUpForceOpen& e) {
    if (std::find(m_forceOpenWhenPopUpHide.begin(), m_forceOpenWhenPopUpHide.end(), e.type) == m_forceOpenWhenPopUpHide.end())
        return;
    // Shows the objects whatever their rule or recorded state says, and leaves the record
    // untouched.
    for (auto& ref : m_objects)
        if (Engine::GameObject* go = ref.Get()) go->SetActive(true);
}

}  // namespace Bustlefield::Popups

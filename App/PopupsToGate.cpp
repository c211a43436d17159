/*
 * Turns popup events into calls on the gate, keyed by the name of the popup's type, so popups of
 * one type share one entry. A popup that has to wait is held in m_queued through a Ref until an
 * event tells that it was shown, closed, dropped or hidden. The sweep after each frame catches the
 * ones destroyed without such an event.
 */
#include "App/PopupsToGate.h"

#include "App/PlayGate.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/Modal.h"
#include "Game/ui/PopupControllers.h"

namespace Bustlefield::App {

PopupsToGate::PopupsToGate(PlayGate* gate) : m_gate(gate) {
    m_subscriptions.Listen<Popups::QueueModalRequest>(this, &PopupsToGate::OnQueued);
    m_subscriptions.Listen<Popups::DequeueModalRequest>(this, &PopupsToGate::OnDequeued);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PopupsToGate::OnStatus);
    m_subscriptions.Listen<Popups::PopupStatusHidden>(this, &PopupsToGate::OnHidden);
}

void PopupsToGate::AfterFrame() {
    // A popup destroyed while queued (its scene unloaded) is gone, not waiting.
    for (auto it = m_queued.begin(); it != m_queued.end();) {
        if (it->second) {
            ++it;
            continue;
        }
        // Told before the erase: the name is the entry's own key and dies with it.
        m_gate->PopupGone(it->first);
        it = m_queued.erase(it);
    }
    // The show is looked for twice a game second: it lasts seconds.
    if (m_frames++ % 30 == 0) {
        // Cleared only when a look is due, the first call included; for the 29 frames between
        // looks the last answer stands, while popups are asked about every frame.
        m_showOn = false;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* show = go->activeInHierarchy() ? go->GetComponent<Gacha::GachaOpenSequenceView>() : nullptr)
                if (show->m_root && show->m_root->activeInHierarchy()) m_showOn = true;
    }
    m_gate->ScreenShown(m_showOn || Popups::BasePopup::AnyVisible());
}

void PopupsToGate::OnQueued(const Popups::QueueModalRequest& e) {
    auto* popup = dynamic_cast<Popups::BasePopup*>(e.modalElement);
    if (!popup) return;
    // Its layer may have shown it already, within this request.
    if (popup->gameObject()->activeSelf()) return;
    const std::string name = Popups::ToString(popup->Type());
    // A second request of the same type replaces the Ref, so the sweep then follows the newer
    // popup.
    m_queued[name] = Engine::Ref<Popups::BasePopup>(popup);
    m_gate->PopupQueued(name);
}

void PopupsToGate::OnDequeued(const Popups::DequeueModalRequest& e) {
    if (auto* popup = dynamic_cast<Popups::BasePopup*>(e.modalElement)) Gone(Popups::ToString(popup->Type()));
}

void PopupsToGate::OnStatus(const Popups::PopupStatusChanged& e) {
    const std::string name = Popups::ToString(e.type);
    // Whichever way the status went, the popup no longer waits; left in the map, its later
    // destruction would be told as that of a queued one.
    m_queued.erase(name);
    if (e.active) m_gate->PopupShown(name);
    else m_gate->PopupClosing(name);
}

void PopupsToGate::OnHidden(const Popups::PopupStatusHidden& e) { Gone(Popups::ToString(e.type)); }

void PopupsToGate::Gone(const std::string& name) {
    m_queued.erase(name);
    m_gate->PopupGone(name);
}

}  // namespace Bustlefield::App

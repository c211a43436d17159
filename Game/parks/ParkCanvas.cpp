/*
 * Switches two scene objects as popup and blocker events arrive, and writes the info text once in
 * Initialize. Each event carries its own state, so a handler only copies it to its object. A null
 * object or text is passed over.
 */
#include "Game/parks/ParkCanvas.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/UI/UI.h"
#include "Game/core/DebugSwitches.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

void ParkCanvasController::Initialize() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &ParkCanvasController::OnPopupStatusChanged);
    m_subscriptions.Listen<SetParkCanvasInputBlockerStateEvent>(this, &ParkCanvasController::OnBlocker);
    if (infoText)
        infoText->SetText("ID:" + (loginId ? loginId() : std::string()) + "\nversion:" + (version ? version() : std::string()));
}

void ParkCanvasController::Awake() { m_debugToggleEnabled = DebugOptionsManager::AreDebugOptionsEnabled(); }

// Index 3 is the fourth finger, and its Began phase lasts one frame, so a held touch flips the
// canvas once instead of on each frame.
void ParkCanvasController::Update() {
    if (!m_debugToggleEnabled || Engine::Input::touchCount() != 4) return;
    if (Engine::Input::GetTouch(3).phase != Engine::TouchPhase::Began) return;
    if (auto* canvas = GetComponent<Engine::UI::Canvas>()) canvas->SetEnabled(!canvas->enabled());
}

void ParkCanvasController::Dispose() {
    m_subscriptions.Clear();
}

void ParkCanvasController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Popups outside the configured list leave the safe area as it is.
    if (std::find(m_popupsModifyingSafeArea.begin(), m_popupsModifyingSafeArea.end(), e.type) == m_popupsModifyingSafeArea.end())
        return;
    if (m_safeArea) m_safeArea->SetActive(!e.active);
}

void ParkCanvasController::OnBlocker(const SetParkCanvasInputBlockerStateEvent& e) {
    if (m_inputBlocker) m_inputBlocker->SetActive(e.IsActive());
}

}  // namespace Bustlefield::ParksSystem

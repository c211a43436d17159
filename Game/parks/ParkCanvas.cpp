#include "Game/parks/ParkCanvas.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void ParkCanvasController::Initialize() {
    if (!m_listening) {
        m_listening = true;
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<Popups::PopupStatusChanged>(this, &ParkCanvasController::OnPopupStatusChanged));
        bus.AddListener(EventDelegate<SetParkCanvasInputBlockerStateEvent>(this, &ParkCanvasController::OnBlocker));
    }
    if (infoText)
        infoText->SetText("ID:" + (loginId ? loginId() : std::string()) + "\nversion:" + (version ? version() : std::string()));
}

void ParkCanvasController::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    auto& bus = EventManager::Instance();
    bus.RemoveListener(EventDelegate<Popups::PopupStatusChanged>(this, &ParkCanvasController::OnPopupStatusChanged));
    bus.RemoveListener(EventDelegate<SetParkCanvasInputBlockerStateEvent>(this, &ParkCanvasController::OnBlocker));
}

void ParkCanvasController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (std::find(m_popupsModifyingSafeArea.begin(), m_popupsModifyingSafeArea.end(), e.type) == m_popupsModifyingSafeArea.end())
        return;
    if (m_safeArea) m_safeArea->SetActive(!e.active);
}

void ParkCanvasController::OnBlocker(const SetParkCanvasInputBlockerStateEvent& e) {
    if (m_inputBlocker) m_inputBlocker->SetActive(e.IsActive());
}

}  // namespace Bustlefield::ParksSystem

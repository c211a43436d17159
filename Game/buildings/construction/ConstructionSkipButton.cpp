/*
 * Turns a tap on the button into a request to open the skip-timer popup. Awake finds the button
 * and writes the label, OnEnable and OnDisable attach and detach the tap handler, and OnSkip asks
 * the parent site which building to name.
 */
#include "Game/buildings/construction/ConstructionSkipButton.h"

#include "Engine/UI/UI.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/localization/Localization.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

void ConstructionSkipButton::Awake() {
    if (!m_button) m_button = GetComponent<Engine::UI::Button>();
    if (m_label) m_label->SetText(Localization::GetText(kLabel));
}

void ConstructionSkipButton::OnEnable() {
    // Zero in m_listener means no handler is attached; the check keeps a repeated enable from
    // adding a second one.
    if (m_button && !m_listener) m_listener = m_button->onClick.AddListener([this] { OnSkip(); });
}

void ConstructionSkipButton::OnDisable() {
    if (m_button && m_listener) m_button->onClick.RemoveListener(m_listener);
    m_listener = 0;
}

void ConstructionSkipButton::OnSkip() {
    // The popup offers this site's construction (the site knows its building once the ride binds it).
    Popups::PopupMetadataPtr metadata;
    // With no site above, or one not bound yet, metadata stays null and the popup is still
    // requested.
    if (auto* site = GetComponentInParent<UnderConstruction>(); site && !site->BuildingId().empty()) {
        metadata = std::make_shared<Popups::PopupMetadata>();
        (*metadata)[kBuildingIdKey] = site->BuildingId();
    }
    VEventManager::EventManager::Instance().Raise(
        Popups::OpenPopupRequest(Popups::Popup::SkipTimer, true, Popups::PopupReason::Screen, metadata, -1));
}

}  // namespace Bustlefield::ParkBuildings

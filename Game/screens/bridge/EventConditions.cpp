/*
 * Answers whether a bridge mapping may act, from the latest state each condition knows. The menu
 * and popup conditions subscribe in OnEnable, store what they hear in their fields and compare
 * those fields in CheckCondition, so events raised while they are disabled are missed. The
 * building condition, and the popup one in its any-popup mode, ask injected objects at the moment
 * of the check instead.
 */
#include "Game/screens/bridge/EventConditions.h"

#include <algorithm>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/session/ParkSession.h"
#include "Game/ui/PopupControllers.h"

namespace Bustlefield::Logic {

using VEventManager::EventManager;

namespace {
template <class T>
bool Holds(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// Before any event the fields hold Buildings and false, so a condition that lists Buildings with
// m_active false holds from the start.
bool MenuStatusCondition::CheckCondition() { return Holds(m_menuElements, m_currentOpenMenuElement) && m_isActive == m_active; }

void MenuStatusCondition::OnEnable() {
    m_subscriptions.Listen<::GameEvents::MenuStatusChanged>(this, &MenuStatusCondition::OnMenuStatusChanged);
}

// Only the subscription goes; the last status stays and is what a check sees until the next event.
void MenuStatusCondition::OnDisable() {
    m_subscriptions.Clear();
}

void MenuStatusCondition::OnMenuStatusChanged(const ::GameEvents::MenuStatusChanged& e) {
    m_currentOpenMenuElement = e.type;
    m_isActive = e.active;
}

void PopupStatusCondition::InjectFrom(Engine::DI::Container& c) { m_popupController = c.TryResolve<Popups::PopupController>(); }

bool PopupStatusCondition::CheckCondition() {
    // A missing controller counts as no popup being up, so the check then holds exactly when
    // m_active is false.
    if (m_anyPopup) return (m_popupController && m_popupController->IsAnyPopupActive()) == m_active;
    return m_currentOpenPopup == m_popup && m_isActive == m_active;
}

void PopupStatusCondition::OnEnable() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PopupStatusCondition::OnPopupStatusChanged);
}

void PopupStatusCondition::OnDisable() {
    m_subscriptions.Clear();
}

void PopupStatusCondition::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Without this filter another popup's status would replace the one being watched.
    if (e.type != m_popup) return;
    m_currentOpenPopup = e.type;
    m_isActive = e.active;
}

}  // namespace Bustlefield::Logic

namespace Bustlefield::Menu {

using VEventManager::EventManager;

void BuildingCondition::InjectFrom(Engine::DI::Container& c) {
    m_buildingsManager = c.TryResolve<ParkBuildings::IBuildingsManager>();
    m_session = c.TryResolve<Session::ParkSession>();
}

bool BuildingCondition::CheckCondition() {
    // A missing service, an empty selection or an unknown building fails the check whatever
    // m_contains says, so "not in these categories" still needs a real building.
    if (!m_session || !m_buildingsManager) return false;
    const std::string& selected = m_session->SelectedBuildingId();
    if (selected.empty()) return false;
    const auto* row = m_buildingsManager->GetBuilding(selected);
    if (!row) return false;
    const bool listed = std::find(m_categories.begin(), m_categories.end(), row->category) != m_categories.end();
    // With only Attraction listed and m_contains false, a Decoration gives false == false and
    // passes, while an Attraction gives true == false and fails.
    return listed == m_contains;
}

bool MenuCondition::CheckCondition() {
    return std::find(m_menuElements.begin(), m_menuElements.end(), m_currentOpenMenuElement) != m_menuElements.end();
}

void MenuCondition::OnEnable() {
    m_subscriptions.Listen<::GameEvents::OpenMenuRequest>(this, &MenuCondition::OnOpenMenuRequest);
}

void MenuCondition::OnDisable() {
    m_subscriptions.Clear();
}

// Only requests are heard, not closings, so the last menu asked for keeps counting until another
// request replaces it.
void MenuCondition::OnOpenMenuRequest(const ::GameEvents::OpenMenuRequest& e) { m_currentOpenMenuElement = e.id; }

}  // namespace Bustlefield::Menu

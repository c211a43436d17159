/*
 * Shows or hides a badge according to whether the player can afford a building's upgrade. Watch
 * registers this object with a currency changer, which is given the limit through GetCurrencyLimit
 * and the outcome through OnCurrencyUIChange. That outcome and the suppression flag are stored
 * apart, so lifting the suppression restores the right badge without a new currency check.
 */
#include "Game/buildings/decorations/DecorationNotification.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"

namespace Bustlefield::ParkBuildings {

void DecorationNotification::Construct(Currencies::IPlayerCurrencyManager* playerCurrencyManager, IBuildingsManager* buildingsManager) {
    m_playerCurrencyManager = playerCurrencyManager;
    m_buildingsManager = buildingsManager;
}

void DecorationNotification::Awake() {
    if (!m_building) m_building = GetComponentInParent<Building>();
    if (!m_currencyUIChanger) m_currencyUIChanger = GetComponent<UIWidgets::CurrencyUIChanger>();
    if (!m_currencyUIChanger) m_currencyUIChanger = gameObject()->AddComponent<UIWidgets::CurrencyUIChanger>();
    UpdateBadge();
}

void DecorationNotification::OnEnable() { Watch(); }

// Again at the first frame: a copy is enabled before its services are injected.
void DecorationNotification::Start() { Watch(); }

// Runs from both OnEnable and Start and returns quietly while a service, the park or the building
// is not there yet, so the later call can succeed where the earlier one could not.
void DecorationNotification::Watch() {
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable() || !m_building || !m_buildingsManager) return;
    const BuildingsRow* row = m_buildingsManager->GetBuilding(m_building->GetBuildingId());
    if (!row || row->modules.empty()) return;
    // The first module alone decides which currency is watched, whereas the limit comes from
    // MinUpgradeCost.
    auto module = m_buildingsManager->GetModule(row->modules.front());
    if (!module || !m_currencyUIChanger) return;
    // The changer gets its currency manager before SetElement uses it; one that already has a
    // manager keeps it.
    if (!m_currencyUIChanger->m_playerCurrencyManager) m_currencyUIChanger->Construct(m_playerCurrencyManager);
    m_currencyUIChanger->SetElement(this, m_playerCurrencyManager->CurrentPark().GetCurrency(module->currencyType()));
}

int64_t DecorationNotification::GetCurrencyLimit() const {
    ModulesInfo* modules = m_building ? m_building->GetModulesInfo() : nullptr;
    return modules ? modules->MinUpgradeCost() : 0;
}

bool DecorationNotification::OnCurrencyUIChange(bool sufficient) {
    m_sufficient = sufficient;
    UpdateBadge();
    return sufficient;
}

void DecorationNotification::SuppressNotification(bool on) {
    m_suppressed = on;
    UpdateBadge();
}

void DecorationNotification::UpdateBadge() {
    if (m_notification) m_notification->SetActive(IsShown());
}

void RegisterDecorationNotificationKinds() {
    using Engine::GameObject;
    Engine::SceneFiles::ComponentKinds::Register<DecorationNotification>("DecorationNotification")
        .Ref("notification", [](DecorationNotification& n, GameObject* go) { n.m_notification = go; });
}

}  // namespace Bustlefield::ParkBuildings

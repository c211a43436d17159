/*
 * Announces vaults on the event bus, shows the look that fits a vault's state, and turns taps on a
 * vault or its plate into popup requests. Being enabled raises an event that the vaults manager
 * handles by listing the vault and calling SetVaultState on it; being disabled takes it off that
 * list. The manager works the state out from the saved counts, so nothing here touches the save.
 */
#include "Game/buildings/vaults/MoneyVault.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::MoneyVaults {

using VEventManager::EventManager;

// The base class is enabled before the announcement, because the manager's handler for it already
// sets this vault's state and plate.
void MoneyVault::OnEnable() {
    Building::OnEnable();
    EventManager::Instance().Raise(GameEvents::MoneyVaultAppeared{.moneyVault = this});
}

void MoneyVault::OnDisable() {
    Building::OnDisable();
    EventManager::Instance().Raise(GameEvents::MoneyVaultDisappeared{.moneyVault = this});
}

// The state is stored before the event goes out, so a listener that reads vaultState gets the new
// value. Setting the same state again still raises the event.
void MoneyVault::SetVaultState(VaultStates state) {
    vaultState = state;
    EventManager::Instance().Raise(GameEvents::VaultStatusUpdated{.moneyVault = this});
    UpdateVisualTier();
}

void MoneyVault::UpdateVisualTier() {
    for (auto* look : m_visualTiers)
        if (look) look->SetActive(false);
    // The state's number is the index into the looks. With all looks switched off first, a list
    // that is too short or an empty slot leaves the vault without a look instead of reading past
    // the end.
    const auto index = static_cast<size_t>(vaultState);
    if (index < m_visualTiers.size() && m_visualTiers[index]) m_visualTiers[index]->SetActive(true);
}

void MoneyVault::ShowGoldenVaultPlate(bool show) {
    // The manager calls this for the listed vaults at each plate update, so an object already in
    // the wanted state is left alone.
    if (m_goldenVaultPlate && m_goldenVaultPlate->activeSelf() != show) m_goldenVaultPlate->SetActive(show);
}

bool MoneyVault::GoldenVaultPlateShown() const { return m_goldenVaultPlate && m_goldenVaultPlate->activeSelf(); }

void PlateOfferMoneyVault::OnTap() {
    // A plate that is switched on itself but sits under an inactive parent ignores the tap.
    if (!TapAllowed() || !gameObject()->activeInHierarchy()) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::OfferGoldenVault, .force = true, .reason = Popups::PopupReason::GoldenVault});
}

void MoneyVaultDraggable::OnTap() {
    if (!IsTappable()) return;
    // Returning here keeps the base tap from running for an unbought vault. Without a linked vault
    // the tap goes to the base as usual.
    if (m_moneyVault && m_moneyVault->vaultState == VaultStates::None) {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::MoneyVaultNew, .force = true, .reason = Popups::PopupReason::Screen});
        return;
    }
    Draggable::OnTap();
}

void RegisterMoneyVaultKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    // A vault is a building too: the same fields as "Building", then its own.
    Register<MoneyVault>("MoneyVault")
        .Text("id", "money_vault", [](MoneyVault& b, const std::string& v) { b.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](MoneyVault& b, Engine::Vector3 v) { b.m_cameraOffset = v; })
        .Ref("effectAura", [](MoneyVault& b, GameObject* go) { b.m_effectAura = go ? go->GetComponent<ParksSystem::EffectAura>() : nullptr; })
        .Ref("placement", [](MoneyVault& b, GameObject* go) { b.m_placement = go ? go->GetComponent<ParksSystem::DecorationPlacement>() : nullptr; })
        .Ref("collider", [](MoneyVault& b, GameObject* go) { b.m_collider = go ? go->GetComponent<Engine::CircleCollider2D>() : nullptr; })
        .Bool("notTappable", false, [](MoneyVault& b, bool v) { b.m_notTappable = v; })
        .Int("unlockOrder", 1, [](MoneyVault& b, int v) { b.m_moneyVaultUnlockOrder = v; })
        .RefList("visualTiers", [](MoneyVault& b, const std::vector<GameObject*>& looks) { b.m_visualTiers = looks; })
        .Ref("goldenVaultPlate", [](MoneyVault& b, GameObject* go) { b.m_goldenVaultPlate = go; });
    Register<PlateOfferMoneyVault>("PlateOfferMoneyVault");
    Register<MoneyVaultDraggable>("MoneyVaultDraggable")
        .Bool("draggable", false, [](MoneyVaultDraggable& d, bool v) { d.m_draggable = v; })
        .Bool("selectable", true, [](MoneyVaultDraggable& d, bool v) { d.m_selectable = v; })
        .Bool("snapToGrid", true, [](MoneyVaultDraggable& d, bool v) { d.m_snapToGrid = v; })
        .Ref("moneyVault", [](MoneyVaultDraggable& d, GameObject* go) { d.m_moneyVault = go ? go->GetComponent<MoneyVault>() : nullptr; });
}

}  // namespace Bustlefield::MoneyVaults

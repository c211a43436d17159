#pragma once
// A money vault standing in the park: bought once the main park's bought
// count reaches its unlock order; its look follows its state (none, normal,
// golden). The manager sets the state; the vault announces itself when
// enabled and disabled.
#include <vector>

#include "Game/buildings/placed/Building.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/IMoneyVaults.h"

namespace Bustlefield::MoneyVaults {

class MoneyVault : public ParkBuildings::Building {
public:
    VaultStates vaultState = VaultStates::None;
    int32_t m_moneyVaultUnlockOrder = 1;
    // Look objects by state index: none, normal, golden.
    std::vector<Engine::GameObject*> m_visualTiers;
    // The plate over the vault that offers to make it golden; the manager shows it on the next vault to turn golden.
    Engine::GameObject* m_goldenVaultPlate = nullptr;

    // Whether the main park's bought count reaches this vault's unlock order.
    bool BuildingBought(int32_t moneyVaultsBought) const { return moneyVaultsBought >= m_moneyVaultUnlockOrder; }
    void SetVaultState(VaultStates state);
    void UpdateVisualTier();
    void ShowGoldenVaultPlate(bool show);
    bool GoldenVaultPlateShown() const;

    void OnEnable() override;
    void OnDisable() override;
};

// The vault's touch handler: a vault not bought yet only offers itself for
// sale (it is never selected); a bought one is tapped as any building.
class MoneyVaultDraggable : public ParksSystem::Draggable {
public:
    MoneyVault* m_moneyVault = nullptr;
    void OnTap() override;
};

// The golden-vault plate in the park: a tap opens the golden-vault offer.
class PlateOfferMoneyVault : public ParksSystem::Draggable {
public:
    PlateOfferMoneyVault() {
        m_draggable = false;
        m_selectable = false;
    }
    void OnTap() override;
};

void RegisterMoneyVaultKinds();

}  // namespace Bustlefield::MoneyVaults

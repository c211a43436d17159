#pragma once
// A park trophy placed in the park like a decoration. It shows the key art of
// the trophy's current tier and gives that tier's boost: for an aura trophy
// (influence FoodStand or Attraction) a ticket-price or service-time boost to
// the food stands or rides standing in its aura; for a Park trophy the
// park-wide boost the trophies service keeps (added when it starts, replaced
// at each tier change, taken back when it is removed). Visitors never enter
// a trophy and its aura ignores them.
//
// Parks have no moving bodies between buildings, so the aura is a circle the
// trophy scans itself: at start, when its placement is confirmed, when a
// building is placed and every second; what is newly inside is boosted, what
// left is unboosted. No scan runs while the trophy's placement is edited.
//
// Removal (the remove popup, or a bad spot found by its draggable) takes
// every boost back, deletes the trophy's decoration entry and stored position
// from the save, saves ("回收奖杯") and destroys the object; the trophy's
// progress is untouched. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Game/buildings/Boosts.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/trophies/TrophyInfo.h"
#include "Game/types/TrophyTier.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/progression/TrophyEvents.h"

class TrophiesKeyArtSpriteLists;
namespace Engine { class SpriteRenderer; }
namespace GameEvents {
struct TrophyPlacedEvent;
struct TrophyRemovedEvent;
struct TrophyTierUpdateEvent;
struct BuildingPlaced;
}  // namespace GameEvents
namespace Bustlefield::ParkTrophies { class ITrophiesManager; }

namespace Bustlefield::ParkBuildings {

class TrophyBuilding : public Building {
public:
    // ---- set on the object (template file) ----
    std::string m_trophyId;
    Engine::SpriteRenderer* m_keyArt = nullptr;  // shows the tier's key art; the "Sprite" child when empty
    static constexpr float kScanInterval = 1.0f;  // seconds between aura scans

    const std::string& TrophyId() const { return m_trophyId; }
    const TrophyInfo* Info() const { return m_info.get(); }
    const std::vector<IBoostable*>& BoostedBuildings() const { return m_listTrophyEffectsBoostable; }
    float AuraRadius() const { return m_auraRadius; }

    void Construct(ParkTrophies::ITrophiesManager* trophiesManager);
    void InjectFrom(Engine::DI::Container& container) override;

    // ---- overrides of the building ----
    bool VisitorCanEnter(Visitors::VisitorGeneric*, bool) override { return false; }
    float GetColliderRadius() const override { return 0.f; }
    void OnOtherBuildingRemoved(Building* building, const Buildings* config) override;
    bool ShouldShowAreaOnPlacement() const override { return m_info && m_info->InfluenceArea() > 0; }
    void OnSelected() override;
    bool TryRemoveBuilding() override;

    // The boost a building gets from this trophy.
    BoostType GetBoostType() const;
    float GetBoostValue() const;
    // As for placed mascots: a service boost of e percent shortens the service to (100 − e)/100
    // (so the value is 100/(100 − e); e ≥ 100 is logged and changes nothing), a ticket boost
    // multiplies by (100 + e)/100, any other effect carries e itself.
    static BoostType BoostTypeOf(Gacha::MascotEffect effect);
    static float BoostValueOf(Gacha::MascotEffect effect, int32_t efficiency);
    bool IsAuraTrophy() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One aura pass now (also what the periodic scan runs).
    void ScanAura();
    // What the aura reports entering and leaving.
    void OnEnterAura(IBoostable* boostable);
    void OnExitAura(IBoostable* boostable);

    void OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e);
    void OnTrophyRemoved(const GameEvents::TrophyRemovedEvent& e);
    void OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);

private:
    void SetUp();
    void UpdateValues();
    void SetTrophiesVisuals(Progression::TrophyTier tier);
    void ApplyBoosts();
    void RemoveTrophy();
    // The food stands or rides inside the aura now.
    std::vector<IBoostable*> BoostablesInAura() const;
    // The building a boosted stat block belongs to (a food stand is its own; a ride carries its stat block).
    Engine::Ref<Building> OwnerOf(IBoostable* boostable) const;

    ParkTrophies::ITrophiesManager* m_trophiesManager = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_trophiesIcons;
    std::unique_ptr<TrophyInfo> m_info;
    std::vector<IBoostable*> m_listTrophyEffectsBoostable;
    // Beside each boosted entry, its building: a building gone reads empty and is skipped.
    std::vector<Engine::Ref<Building>> m_boostedOwners;
    std::vector<IBoostable*> m_pendingBoostableToApplyBoosts;
    // The aura's reach as set up at placement or load: a later tier keeps it.
    float m_auraRadius = 0.f;
    bool m_setUp = false;
    bool m_removed = false;
    bool m_parkBoostAdded = false;
    float m_nextScan = 0.f;
    VEventManager::Subscriptions m_subscriptions;
};

void RegisterTrophyBuildingKinds();

}  // namespace Bustlefield::ParkBuildings

/*
 * Runs a trophy placed in the park: it gives boosts to the buildings in its aura, or one boost to
 * the whole park, and takes them back on removal. SetUp reads the trophy's row and tier into
 * m_info, on which everything else depends. From then on a timer and placement events call
 * ScanAura, which compares the buildings now in range with those already boosted and enters or
 * exits the difference. The boosted targets and their owners are kept in two parallel lists that
 * must change together. RemoveTrophy undoes the boosts, clears the save entries and destroys the
 * object.
 */
#include "Game/buildings/trophies/TrophyBuilding.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/AuraBoosts.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Gacha::InfluenceType;
using Gacha::MascotEffect;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Trophies";
}

void TrophyInfo::UpdateValues(int32_t tierOrder) {
    // Influence type, effect and key art are the same at each tier; the shard cost, area and
    // efficiency are picked from per-tier lists by the tier's order. Without a row the old values
    // stay.
    if (!m_row) return;
    m_influenceType = m_row->influenceType;
    m_effect = m_row->effect;
    m_keyartName = m_row->keyart;
    m_shardsToLevelUp = GetItem(m_row->tierLevelUp, tierOrder);
    m_influenceArea = GetItem(m_row->influenceArea, tierOrder);
    m_influenceEfficiency = GetItem(m_row->influenceEffectEfficiency, tierOrder);
}

// ---- injection and lifecycle -----------------------------------------------------------------

void TrophyBuilding::Construct(ParkTrophies::ITrophiesManager* trophiesManager) { m_trophiesManager = trophiesManager; }

void TrophyBuilding::InjectFrom(Engine::DI::Container& container) {
    // The Building part is injected through its own type, then the trophies manager is added. That
    // manager may be null, in which case SetUp finds no row and stops.
    container.Inject(static_cast<Building*>(this));
    Construct(container.TryResolve<ParkTrophies::ITrophiesManager>());
}

void TrophyBuilding::Awake() {
    // The flag is set before the base wakes, so the base already sees a trophy.
    m_isTrophy = true;
    Building::Awake();
    // Key art assigned beforehand is kept; otherwise the renderer is looked for on a child named
    // Sprite. If neither exists, SetTrophiesVisuals does nothing.
    if (!m_keyArt)
        if (auto* sprite = transform()->Find("Sprite")) m_keyArt = sprite->gameObject()->GetComponent<Engine::SpriteRenderer>();
}

void TrophyBuilding::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::TrophyPlacedEvent>(this, &TrophyBuilding::OnTrophyPlaced);
    m_subscriptions.Listen<GameEvents::TrophyRemovedEvent>(this, &TrophyBuilding::OnTrophyRemoved);
    m_subscriptions.Listen<GameEvents::TrophyTierUpdateEvent>(this, &TrophyBuilding::OnTrophyTierUpdate);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &TrophyBuilding::OnBuildingPlaced);
}

void TrophyBuilding::OnDisable() {
    Building::OnDisable();
    m_subscriptions.Clear();
}

// The session's running number tells two copies of one trophy apart: id "lion" with number 7
// becomes "trophy_lion_7". Without a session no id is set, but the set-up still runs.
void TrophyBuilding::Start() {
    // No catalogue row: the trophy's own set-up stands in for the building's binding.
    if (auto* session = RunSession()) SetUniqueId("trophy_" + m_trophyId + "_" + std::to_string(session->NewBuildingId()));
    SetUp();
}

void TrophyBuilding::SetUp() {
    // Set-up happens once, as a second pass would add the park boost again. The flag is raised
    // only after the row is found, so a failed attempt leaves Update and ScanAura idle and a later
    // call may try again.
    if (m_setUp) return;
    const auto* row = m_trophiesManager ? m_trophiesManager->GetTrophyWithId(m_trophyId) : nullptr;
    if (!row) {
        BFTLogger::LogError("[Trophy] " + m_trophyId + " has no trophy row: the placed trophy gives no boost", kTag);
        if (m_effectAura) m_effectAura->gameObject()->SetActive(false);
        return;
    }
    m_setUp = true;
    m_trophiesIcons = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    // IsAuraTrophy, UpdateValues and the boost getters all read m_info, so it has to exist before
    // the steps below.
    m_info = std::make_unique<TrophyInfo>(row, m_trophiesManager->GetOrderWithTrophyId(m_trophyId));
    m_listTrophyEffectsBoostable.clear();
    if (m_effectAura && IsAuraTrophy()) m_effectAura->Setup(m_info->InfluenceType());
    UpdateValues();
    SetTrophiesVisuals(m_trophiesManager->GetTrophyProgressionData(m_trophyId).tier);
    // A park-wide trophy registers its boost with the manager instead of with single buildings.
    // m_parkBoostAdded remembers this so that RemoveTrophy takes back exactly what was added.
    if (m_info->InfluenceType() == InfluenceType::Park) {
        m_trophiesManager->ModifyBoost(m_trophyId, m_info->Effect(), InfluenceType::Park, true);
        m_parkBoostAdded = true;
    }
    // The first scan comes last because it needs the radius set by UpdateValues and the set-up
    // flag. It boosts buildings already in range without waiting for the timer.
    ScanAura();
}

void TrophyBuilding::UpdateValues() {
    if (!m_info) return;
    m_auraRadius = static_cast<float>(m_info->InfluenceArea());
    if (!m_effectAura) return;
    const auto type = m_info->InfluenceType();
    // The trigger is asked for only with the two influence types that BoostablesInAura matches to
    // buildings.
    const bool trigger = type == InfluenceType::FoodStand || type == InfluenceType::Attraction;
    m_effectAura->SetRadius(m_auraRadius, trigger, 0.f);
}

void TrophyBuilding::SetTrophiesVisuals(Progression::TrophyTier tier) {
    if (!m_keyArt || !m_trophiesIcons) return;
    // When the list has no sprite for this trophy and tier, the present one stays.
    if (auto sprite = m_trophiesIcons->GetElement(m_trophyId, Progression::TrophyTierName(tier))) m_keyArt->SetSprite(sprite);
}

void TrophyBuilding::Update() {
    if (!m_setUp || m_removed || !IsAuraTrophy()) return;
    // The time left counts down by frame time, and ScanAura sets it back to the full interval. A
    // scan started by an event therefore also puts off the next timed one.
    m_nextScan -= Engine::Time::deltaTime();
    if (m_nextScan > 0.f) return;
    ScanAura();
}

void TrophyBuilding::OnDestroy() {
    // Nothing is taken back from the boosted buildings here, only forgotten; RemoveTrophy does the
    // taking back and must run while m_info still exists.
    if (m_info) m_info->Dispose();
    m_listTrophyEffectsBoostable.clear();
    m_pendingBoostableToApplyBoosts.clear();
    m_boostedOwners.clear();
    m_info.reset();
    m_trophiesManager = nullptr;
    Building::OnDestroy();
}

// ---- boosts ---------------------------------------------------------------------------------

bool TrophyBuilding::IsAuraTrophy() const {
    // False until SetUp has made m_info. The manager's set decides which influence types work
    // through an aura, and Visitor is left out even if the set holds it.
    return m_info && m_trophiesManager && m_trophiesManager->InfluenceTypeComponent().count(m_info->InfluenceType()) > 0 &&
           m_info->InfluenceType() != InfluenceType::Visitor;
}

BoostType TrophyBuilding::BoostTypeOf(MascotEffect effect) {
    switch (effect) {
        case MascotEffect::BoostService: return BoostType::ServiceTime;
        case MascotEffect::BoostTicket: return BoostType::TicketPrice;
        // Effects other than these two have no building boost type.
        default: return BoostType::None;
    }
}

float TrophyBuilding::BoostValueOf(MascotEffect effect, int32_t efficiency) {
    const float e = static_cast<float>(efficiency);
    switch (effect) {
        case MascotEffect::BoostService:
            // At exactly 100 the division below would be by zero, and above it the result would be
            // negative. Both cases fall back to the neutral factor 1.
            if (e >= 100.f) {
                BFTLogger::LogError("[Trophy] service boost can't be >100", kTag);
                return 1.f;  // a service time of 0 or less would stop the stand
            }
            // The efficiency is a cut in time turned into a speed factor: 20 gives 100 / 80 =
            // 1.25, and 50 gives 100 / 50 = 2.
            return 100.f / (100.f - e);
        // Here the efficiency is a plain percentage on top: 20 gives 120 / 100 = 1.2.
        case MascotEffect::BoostTicket: return (e + 100.f) / 100.f;
        default: return e;
    }
}

BoostType TrophyBuilding::GetBoostType() const { return BoostTypeOf(m_info ? m_info->Effect() : MascotEffect::None); }

float TrophyBuilding::GetBoostValue() const {
    return m_info ? BoostValueOf(m_info->Effect(), m_info->InfluenceEfficiency()) : 1.f;
}

std::vector<IBoostable*> TrophyBuilding::BoostablesInAura() const {
    std::vector<IBoostable*> found;
    // No info or no radius means an empty result, which a scan treats as nothing in range.
    if (!m_info || m_auraRadius <= 0) return found;
    const Engine::Vector3 at = transform()->position();
    const auto type = m_info->InfluenceType();
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll({at.x, at.y}, m_auraRadius)) {
        auto* building = collider && collider->gameObject() ? collider->gameObject()->GetComponentInParent<Building>() : nullptr;
        // Trophies and mascots do not boost one another, and a building on its way out no longer
        // counts as in range. The config test also guards the category read below.
        if (!building || building == this || building->IsMascotOrTrophy() || building->IsBeingRemoved() || !building->Config())
            continue;
        IBoostable* boostable = nullptr;
        // A food stand is matched by building type and is itself the boostable; one that does not
        // implement the interface gives null and is skipped.
        if (type == InfluenceType::FoodStand && building->GetBuildingType() == BuildingType::Food)
            boostable = dynamic_cast<IBoostable*>(building);
        else if (type == InfluenceType::Attraction && building->Config()->category == BuildingCategory::Attraction)
            // A ride carries its boosts itself (it shows the marker); another attraction through its stat block.
            boostable = dynamic_cast<IBoostable*>(building) ? dynamic_cast<IBoostable*>(building) : building->GetModulesInfo();
        // A building with several colliders turns up once for each, so duplicates are dropped to
        // keep one boost per target.
        if (boostable && std::find(found.begin(), found.end(), boostable) == found.end()) found.push_back(boostable);
    }
    return found;
}

void TrophyBuilding::ScanAura() {
    // The timer restarts even when the scan stops early below, so a trophy being moved is tried
    // again after an interval and not on each frame.
    m_nextScan = kScanInterval;
    if (!m_setUp || m_removed || !IsAuraTrophy()) return;
    // While the player moves it, nothing changes: the boosts follow the confirmed spot.
    if (m_placement && m_placement->IsActive) return;
    const auto inside = BoostablesInAura();
    // The owners go in beside the targets because the targets are plain pointers; the owner at the
    // same index tells whether the building is still there. The last two callbacks handle leaving
    // and entering.
    RescanAura(
        m_boostedOwners, m_listTrophyEffectsBoostable, inside, [this](size_t i) { return m_listTrophyEffectsBoostable[i]; },
        [this](IBoostable* b) { OnExitAura(b); }, [this](IBoostable* b) { OnEnterAura(b); });
}

Engine::Ref<Building> TrophyBuilding::OwnerOf(IBoostable* boostable) const {
    // A boostable that is a building owns itself. Otherwise the circle is searched for the
    // building whose stat block is this very object, and an empty reference comes back if none is
    // found.
    if (auto* building = dynamic_cast<Building*>(boostable)) return Engine::Ref<Building>(building);
    const Engine::Vector3 at = transform()->position();
    // A ride's stat block: the ride that carries it.
    for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll({at.x, at.y}, m_auraRadius)) {
        auto* building = collider && collider->gameObject() ? collider->gameObject()->GetComponentInParent<Building>() : nullptr;
        if (building && building != this && building->Config() && building->GetModulesInfo() == boostable)
            return Engine::Ref<Building>(building);
    }
    return {};
}

void TrophyBuilding::OnEnterAura(IBoostable* boostable) {
    if (!boostable || !m_info) return;
    // A target already in the list is not boosted a second time.
    if (std::find(m_listTrophyEffectsBoostable.begin(), m_listTrophyEffectsBoostable.end(), boostable) !=
        m_listTrophyEffectsBoostable.end())
        return;
    // The target passes through the pending list, which ApplyBoosts uses up at once. Target and
    // owner are then appended one after the other so that their indexes match.
    m_pendingBoostableToApplyBoosts.push_back(boostable);
    ApplyBoosts();
    m_listTrophyEffectsBoostable.push_back(boostable);
    m_boostedOwners.push_back(OwnerOf(boostable));
}

void TrophyBuilding::OnExitAura(IBoostable* boostable) {
    auto it = std::find(m_listTrophyEffectsBoostable.begin(), m_listTrophyEffectsBoostable.end(), boostable);
    if (it == m_listTrophyEffectsBoostable.end()) return;
    m_pendingBoostableToApplyBoosts.clear();
    boostable->RemoveBoost(m_trophyId, GetBoostType());
    // The index is taken before the erase, which invalidates the iterator, and then removes the
    // matching owner.
    const auto index = it - m_listTrophyEffectsBoostable.begin();
    m_listTrophyEffectsBoostable.erase(it);
    m_boostedOwners.erase(m_boostedOwners.begin() + index);
}

void TrophyBuilding::ApplyBoosts() {
    if (!m_info) return;
    for (IBoostable* b : m_pendingBoostableToApplyBoosts)
        b->AddBoost(m_trophyId, GetBoostType(), m_info->InfluenceType(), GetBoostValue());
    // Emptied after use, so that the next call does not boost the same targets again.
    m_pendingBoostableToApplyBoosts.clear();
}

void TrophyBuilding::OnOtherBuildingRemoved(Building* building, const Buildings* config) {
    if (!config || config->type != BuildingType::Food) return;
    // The stand is gone: forget it without taking a boost back.
    auto* boostable = dynamic_cast<IBoostable*>(building);
    std::erase(m_pendingBoostableToApplyBoosts, boostable);
    auto it = std::find(m_listTrophyEffectsBoostable.begin(), m_listTrophyEffectsBoostable.end(), boostable);
    // A null cast result also ends here, since OnEnterAura never lets a null into the list.
    if (it == m_listTrophyEffectsBoostable.end()) return;
    // The owner goes first while the iterator is still valid to compute its index.
    m_boostedOwners.erase(m_boostedOwners.begin() + (it - m_listTrophyEffectsBoostable.begin()));
    m_listTrophyEffectsBoostable.erase(it);
}

// ---- events ---------------------------------------------------------------------------------

void TrophyBuilding::OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e) {
    if (!e.trophy || e.trophy->id != m_trophyId) return;
    // Targets still pending get their boost, then a scan picks up the buildings around the spot
    // without waiting for the timer.
    ApplyBoosts();
    ScanAura();
}

// A new building may stand inside the aura, so each placement triggers a scan.
void TrophyBuilding::OnBuildingPlaced(const GameEvents::BuildingPlaced&) { ScanAura(); }

void TrophyBuilding::OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e) {
    if (!e.trophy || e.trophy->id != m_trophyId || !m_info || !m_trophiesManager) return;
    // The info takes the new tier first, because the boost values sent below are computed from it.
    m_info->UpdateValues(m_trophiesManager->GetOrderWithTier(e.tierData.tier));
    SetTrophiesVisuals(e.tierData.tier);
    if (m_info->InfluenceType() == InfluenceType::Park && m_parkBoostAdded)
        m_trophiesManager->UpdateBoost(m_trophyId, m_info->Effect(), InfluenceType::Park);
    // While its spot is being edited the buildings keep what they have.
    if (m_placement && m_placement->IsActive) return;
    // AddBoost is called again under the same trophy id and boost type, with no RemoveBoost before
    // it. Targets whose owner is gone are skipped, since their pointer may no longer be valid.
    for (size_t i = 0; i < m_listTrophyEffectsBoostable.size(); ++i)
        if (m_boostedOwners[i]) m_listTrophyEffectsBoostable[i]->AddBoost(m_trophyId, GetBoostType(), m_info->InfluenceType(), GetBoostValue());
}

void TrophyBuilding::OnTrophyRemoved(const GameEvents::TrophyRemovedEvent& e) {
    // The event is matched by object, not by trophy id. Conflict removals are ignored because
    // TryRemoveBuilding raises that event itself and then calls RemoveTrophy directly.
    if (e.trophy != this || e.onConflict) return;
    RemoveTrophy();
}

bool TrophyBuilding::TryRemoveBuilding() {
    // Raised before the removal, while the trophy still has its boosts and its placed object.
    EventManager::Instance().Raise(GameEvents::TrophyRemovedEvent{.trophy = this, .onConflict = true});
    RemoveTrophy();
    return true;
}

void TrophyBuilding::OnSelected() {
    // The session learns the selected trophy before the upgrades menu is asked to open.
    if (auto* session = RunSession()) session->SelectTrophy(this);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    m_selected = true;
    if (m_effectAura) m_effectAura->ShowInfluenceArea(true);
}

void TrophyBuilding::RemoveTrophy() {
    if (m_removed) return;
    // Set before anything is undone: from here ScanAura returns early and cannot hand the boosts
    // out again, and a second call does nothing.
    m_removed = true;
    for (size_t i = 0; i < m_listTrophyEffectsBoostable.size(); ++i)
        if (m_boostedOwners[i]) m_listTrophyEffectsBoostable[i]->RemoveBoost(m_trophyId, GetBoostType());
    m_listTrophyEffectsBoostable.clear();
    m_boostedOwners.clear();
    if (m_info && m_trophiesManager && m_info->InfluenceType() == InfluenceType::Park && m_parkBoostAdded) {
        m_trophiesManager->ModifyBoost(m_trophyId, m_info->Effect(), InfluenceType::Park, false);
        m_parkBoostAdded = false;
    }
    m_pendingBoostableToApplyBoosts.clear();
    if (m_effectAura) m_effectAura->ShowInfluenceArea(false);
    // The placed object's entries go from the save; the trophy's progress stays.
    Engine::GameObject* placed = m_placement ? m_placement->gameObject() : gameObject();
    if (auto* park = CurrentParkData()) {
        // Both save entries are keyed by the placed object's name, so they are erased before that
        // object is destroyed.
        if (park->decorations) park->decorations->erase(placed->name());
        if (park->objectPositions) park->objectPositions->erase(placed->name());
    }
    if (m_placement) m_placement->HidePlacementConfirmation();
    Engine::GameObject::Destroy(placed);
    // The save comes after the entries are erased, so the stored park no longer holds this trophy.
    if (m_playerService) m_playerService->Save(Progress::SaveReason::STASH_TROPHY, false);
}

// ---- the template's component ---------------------------------------------------------------

void RegisterTrophyBuildingKinds() {
    auto trophy = Engine::SceneFiles::ComponentKinds::Register<TrophyBuilding>("TrophyBuilding");
    // The fields common to buildings are registered first, then the trophy's own id, which SetUp
    // uses to find its row.
    BuildingFields(trophy);
    trophy.Text("trophyId", "", [](TrophyBuilding& t, const std::string& v) { t.m_trophyId = v; });
}

}  // namespace Bustlefield::ParkBuildings

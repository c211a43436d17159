/*
 * Carries a placed building from its injected services to its removal. Construct must come first,
 * since Bind, run on the first frame, finds the catalogue record through those services and fills
 * the row, type, mood objects and aura that later methods read. While the building is enabled, bus
 * events lead to taps, the influence area and removal. TryRemoveBuilding and OnBuildingRemoved
 * both end in StashBuilding, which acts once, tells the aura's listeners and, except for
 * attractions, destroys the object. OnDestroy releases the asset, the listeners and the bound
 * state.
 */
#include "Game/buildings/placed/Building.h"

#include <algorithm>

#include "Engine/Core/KindCast.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/config/Buildings.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kDecorationsTab = "MENU_DECORATIONS";
constexpr const char* kUpgradeSound = "UIupgrade";
constexpr const char* kEvolutionSound = "JingleAttractionEvolution";

Visitors::MoodModuleStats MoodStatsOf(const ModulesInfo& modules) {
    Visitors::MoodModuleStats stats;
    stats.nauseaIncrease = modules.NauseaIncrease();
    stats.madTimeCoefficient = modules.MadTimeCoefficient();
    stats.fearIncrease = modules.FearIncrease();
    return stats;
}

}  // namespace

// Defined here rather than in the header because the unique_ptr members hold types the header only
// forward-declares, and destroying them needs the full types.
Building::Building() = default;
Building::~Building() = default;

void Building::Construct(IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                         Visitors::EmotionManager* emotionManager, Session::ParkSession* session,
                         Sound::ISoundPlayer* sounds, ::Config* gameConfig) {
    m_session.Set(session);
    // Named before the catalogue maps the editor id, and once: a building
    // injected again (moved between parents) keeps its name.
    if (m_uniqueId.empty() && session) m_uniqueId = GetBuildingId() + "_" + std::to_string(session->NewBuildingId());
    // Assigned after the name above: until now a building injected for the first time had no
    // catalogue to ask, so the editor id went into the name. Id Wheel with counter 7 gives
    // Wheel_7.
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
    m_emotionManager = emotionManager;
    m_sounds = sounds;
    m_gameConfig = gameConfig;
}

void Building::PlaySound(const char* id) const {
    if (m_sounds) m_sounds->PlaySound(id);
}

// Before injection this returns the editor id and leaves the flag unset, so the first call with a
// catalogue still maps it. The flag also keeps a mapped id from being mapped a second time.
const std::string& Building::GetBuildingId() const {
    if (!buildingIdChecked && m_buildingsManager) {
        buildingIdChecked = true;
        m_id = m_buildingsManager->GetBuildingId(m_id);
    }
    return m_id;
}

ModulesInfo* Building::GetModulesInfo() {
    if (!m_modulesInfo && m_buildingsManager && m_playerService)
        m_modulesInfo = std::make_shared<ModulesInfo>(GetBuildingId(), *m_buildingsManager, *m_playerService);
    return m_modulesInfo.get();
}

Engine::Vector2 Building::CameraFocusPosition() const {
    const Engine::Vector3 p = transform()->position();
    return {p.x + m_cameraOffset.x, p.y + m_cameraOffset.y};
}

Progress::ParkData* Building::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// ---- IBuildingAura ---------------------------------------------------------------------------
// Open to every visitor, except while inert (no row) or once removed from the
// park: either would hold a visitor for a building that serves no one.
bool Building::VisitorCanEnter(Visitors::VisitorGeneric*, bool) { return m_buildingConfig && !m_isBeingRemoved; }

float Building::GetWaitingTime() const { return m_buildingConfig ? m_buildingConfig->queueWaitingTime.secondsValue : -1.f; }

bool Building::IsPassive() const { return m_buildingConfig && m_buildingConfig->isPassiveAura; }

float Building::GetColliderRadius() const { return m_collider ? m_collider->radius() : 0.f; }

void Building::AddAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) {
    // Adding the same listener twice is ignored, so it is told once.
    if (!listener || m_listenerSlots.Find(listener) != Utilities::AddressTable::kNone) return;
    Listener entry{listener, {}, false};
    // Every walker entering an aura comes here: the kept cast spares the runtime's walk of the type names.
    if (auto* component = Engine::KindCast<Engine::Component>(listener)) {
        // Lets TellAuraGone skip a component that died without removing itself. Other listeners
        // have no lifetime to check and must be removed before they go.
        entry.lifetime = component->Lifetime();
        entry.hasLifetime = true;
    }
    m_listenerSlots.Set(listener, static_cast<uint32_t>(m_listeners.size()));
    m_listeners.push_back(std::move(entry));
}

void Building::RemoveAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) {
    const uint32_t slot = m_listenerSlots.Find(listener);
    if (slot == Utilities::AddressTable::kNone) return;
    m_listenerSlots.Erase(listener);
    m_listeners[slot] = Listener{};
    ++m_listenerHoles;
    // Closing waits for at least 16 holes that make up at least half the list: with 40 entries, 16
    // holes stay open and the 20th triggers it. This keeps the cost of a removal low on average.
    if (m_listenerHoles < 16 || m_listenerHoles * 2 < m_listeners.size()) return;
    // Close the holes, the rest keeping their order.
    std::erase_if(m_listeners, [](const Listener& l) { return l.listener == nullptr; });
    m_listenerHoles = 0;
    // Entries have moved up, so their slots in the table are written anew.
    for (size_t i = 0; i < m_listeners.size(); ++i) m_listenerSlots.Set(m_listeners[i].listener, static_cast<uint32_t>(i));
}

void Building::TellAuraGone() {
    // Listeners may remove themselves while told: walk a copy, then forget them all.
    const auto listeners = std::move(m_listeners);
    // Emptied before the first call, so a listener that removes itself while told finds no slot,
    // and a second TellAuraGone, such as OnDestroy after a stash, doesn't tell the same entries
    // again.
    m_listeners.clear();
    m_listenerSlots.Clear();
    m_listenerHoles = 0;
    for (const auto& l : listeners) {
        if (!l.listener || (l.hasLifetime && l.lifetime.expired())) continue;
        l.listener->OnBuildingAuraDestroyed(this);
    }
}

// ---- lifecycle -------------------------------------------------------------------------------
void Building::Awake() {
    if (!m_collider) m_collider = GetComponent<Engine::CircleCollider2D>();
    if (!m_placement) m_placement = GetComponent<ParksSystem::DecorationPlacement>();
}

void Building::OnEnable() {
    m_subscriptions.Listen<GameEvents::DraggableTapped>(this, &Building::OnDraggableTappedEvent);
    m_subscriptions.Listen<GameEvents::DraggableSelected>(this, &Building::OnDraggableSelectedEvent);
    m_subscriptions.Listen<GameEvents::ShowPlacementConfirmation>(this, &Building::OnShowPlacementConfirmation);
    m_subscriptions.Listen<GameEvents::BuildingRemoved>(this, &Building::OnBuildingRemoved);
    m_subscriptions.Listen<GameEvents::DestroyPredefinedBuildingEvent>(this, &Building::OnDestroyPredefinedBuildingEvent);
}

void Building::OnDisable() {
    m_subscriptions.Clear();
}

void Building::Start() { Bind(); }

void Building::Bind() {
    if (m_bound) return;
    // Set before the search, so a building whose row isn't found is not tried again.
    m_bound = true;
    const std::string& id = GetBuildingId();
    if (const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr) {
        auto it = std::find_if(list->begin(), list->end(), [&id](const auto& info) { return info && info->id() == id; });
        if (it != list->end()) m_buildingInfo = *it;
    }
    if (m_buildingInfo) {
        // OnDestroy takes the block out under the same key, so the unique id must not change after
        // this.
        if (GetModulesInfo()) m_buildingInfo->ModulesInfoDictionary()[m_uniqueId] = m_modulesInfo;
        m_buildingConfig = &m_buildingInfo->RawBuildingConfig();
    }
    if (!m_buildingConfig) {
        BFTLogger::LogError("can't find " + id + " in the buildings config");
        if (m_effectAura) m_effectAura->gameObject()->SetActive(false);
        return;
    }
    const Buildings& row = *m_buildingConfig;
    m_buildingType = row.type;
    m_buildingMoodData = std::make_unique<Visitors::BuildingMoodData>(m_emotionManager);
    if (auto* modules = GetModulesInfo()) {
        const auto stats = MoodStatsOf(*modules);
        m_buildingMoodData->Init(row, &stats);
    } else {
        // The record came through the buildings manager, so a null stat block here means no player
        // service was injected.
        m_buildingMoodData->Init(row, nullptr);
    }
    m_moodController = std::make_unique<Visitors::MoodController>();
    // The controller gets a plain pointer to the mood data, which therefore has to exist first.
    m_moodController->Init(m_buildingMoodData.get());
    m_moodController->SetIsPassive(row.isPassiveAura);
    m_moodController->SetIsDecorationBuilding(row.menuTabId == kDecorationsTab);
    if (m_effectAura) {
        // A whole number of cells: 2.9 gives 2, and below 1 the aura is off.
        const float radius = static_cast<float>(static_cast<int>(row.auraRadius));
        m_effectAura->SetRadius(radius, row.auraRadius > 0.f, 0.f);
    }
}

void Building::FixedUpdate() {
    if (m_moodController) m_moodController->UpdateQueuedVisitorsMood(Engine::Time::fixedDeltaTime());
}

void Building::OnDestroy() {
    // Unloading comes before the owner is dropped, since AssetReference points at an object that
    // the owner keeps alive.
    if (AssetReference && AssetReference->RuntimeKeyIsValid()) AssetsHelper::UnloadAssetReference(*AssetReference);
    AssetReference = nullptr;
    m_assetReferenceOwner.reset();
    // Listeners are told before the mood objects are disposed, so one that asks this building for
    // them still finds them usable.
    TellAuraGone();
    if (m_buildingMoodData) m_buildingMoodData->Dispose();
    if (m_moodController) m_moodController->Dispose();
    // Needs the record, so it runs before m_buildingInfo is reset; it also keeps a disposed stat
    // block out of the dictionary.
    if (m_buildingInfo) m_buildingInfo->ModulesInfoDictionary().erase(m_uniqueId);
    if (m_modulesInfo) m_modulesInfo->Dispose();
    m_buildingMoodData.reset();
    m_moodController.reset();
    m_buildingInfo.reset();
    m_buildingConfig = nullptr;
    m_modulesInfo.reset();
    // With the services cleared, a late GetModulesInfo returns null instead of creating a new
    // block.
    m_buildingsManager = nullptr;
    m_playerService = nullptr;
    m_emotionManager = nullptr;
}

// ---- taps and highlights ---------------------------------------------------------------------
bool Building::IsSelected(const Engine::GameObject* object) const {
    if (!object || object != GetDraggableSceneObject() || m_notTappable) return false;
    // A building without a row has no category to rule it out, so it can still be selected.
    return !m_buildingConfig || m_buildingConfig->category != BuildingCategory::Attraction;
}

bool Building::PlacementCondition() const {
    switch (m_buildingType) {
        case BuildingType::BuildersHut:
        case BuildingType::MoneyVault:
        case BuildingType::BigShow:
            return true;
        default:
            // Other types need a placement component that isn't active; a building without one
            // refuses taps.
            return m_placement && !m_placement->IsActive;
    }
}

bool Building::NeedToOpenMenu() const {
    // Comes first, as a removable row would otherwise open the menu for them.
    if (m_isMascot || m_isTrophy) return false;
    if (m_buildingConfig && (m_buildingConfig->removable || !m_buildingConfig->modules.empty())) return true;
    if (m_emotionManager && m_buildingMoodData && m_emotionManager->HaveEmotionsToShow(m_buildingMoodData.get())) return true;
    switch (m_buildingType) {
        case BuildingType::Wind:
        case BuildingType::BuildersHut:
        case BuildingType::MoneyVault:
        case BuildingType::BigShow:
            return true;
        default:
            return false;
    }
}

void Building::OnTap(Engine::GameObject* tappedObject) {
    if (!IsSelected(tappedObject) || !PlacementCondition() || InterfaceActive()) return;
    if (NeedToOpenMenu()) {
        // Selected before the request goes out, so whoever opens the menu can already read the
        // building from the session.
        if (auto* session = RunSession()) session->SelectBuilding(this);
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    }
    OnSelected();
}

void Building::OnDraggableTappedEvent(const GameEvents::DraggableTapped& e) {
    OnTap(e.draggable ? e.draggable->gameObject() : nullptr);
}

void Building::OnDraggableSelectedEvent(const GameEvents::DraggableSelected& e) {
    OnDraggableSelected(e.draggable ? e.draggable->gameObject() : nullptr, e.selected);
}

void Building::OnDraggableSelected(Engine::GameObject* draggableObject, bool selected) {
    if (draggableObject && IsSelected(draggableObject) && m_effectAura) m_effectAura->ShowInfluenceArea(selected);
}

void Building::OnShowPlacementConfirmation(const GameEvents::ShowPlacementConfirmation& e) {
    // The event reaches every listening building; comparing the scene objects leaves just the one
    // being placed.
    if (!m_placement || !e.placement || e.placement->gameObject() != m_placement->gameObject() || !m_effectAura) return;
    m_effectAura->m_showArea = ShouldShowAreaOnPlacement();
    m_effectAura->ShowInfluenceArea(true);
}

// ---- removal ---------------------------------------------------------------------------------
bool Building::TryRemoveBuilding() {
    // This local hold keeps the record alive through the event and the stash, whatever the
    // handlers release.
    std::shared_ptr<BuildingInfo> record;
    if (const auto* list = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr) {
        const std::string& id = GetBuildingId();
        auto it = std::find_if(list->begin(), list->end(), [&id](const auto& info) { return info && info->id() == id; });
        if (it != list->end()) record = *it;
    }
    if (!record || !record->RawBuildingConfig().removable) return false;
    const Buildings* row = &record->RawBuildingConfig();
    // onConflict makes this building's own OnBuildingRemoved return at once, leaving the stash to
    // the call below. Other buildings still pass the event to OnOtherBuildingRemoved.
    EventManager::Instance().Raise(
        GameEvents::BuildingRemoved{.buildings = row, .building = this, .slotIndex = -1, .onConflict = true});
    StashBuilding(row);
    return true;
}

void Building::OnBuildingRemoved(const GameEvents::BuildingRemoved& e) {
    // An empty name never matches, so an event without one can only mean this building by pointer.
    const bool named = !e.objectName.empty() && e.objectName == gameObject()->name();
    if ((e.building == this || named) && e.buildings && e.buildings->id == GetBuildingId()) {
        if (e.onConflict) return;  // the raiser stashes by itself
        if (m_placement) m_placement->HidePlacementConfirmation();
        // An event that names the object counts as already written to the save, so the stash then
        // touches neither storage nor the building count.
        StashBuilding(m_buildingConfig, named);
        return;
    }
    OnOtherBuildingRemoved(e.building, e.buildings);
}

void Building::OnOtherBuildingRemoved(Building*, const Buildings*) {}

void Building::StashBuilding(const Buildings* config, bool recordWritten) {
    if (m_isBeingRemoved) return;
    // Set before listeners, visitors and callbacks run, so one that leads back here returns at
    // once, and VisitorCanEnter refuses newcomers from this point.
    m_isBeingRemoved = true;
    // Out of the park from now on, even where the object stays for its slot:
    // the visitors standing in the aura drop it and stop waiting for it.
    TellAuraGone();
    if (m_buildingsManager && !recordWritten)
        m_buildingsManager->StashBuilding(GetBuildingId(), gameObject()->name(), config ? config->menuTabId : std::string(),
                                          m_isPredefinedBuilding);
    KickVisitors();
    // Walks a copy, so a callback may add to or clear the list while it runs.
    for (auto& callback : std::vector<std::function<void()>>(OnBuildingIsRemoved))
        if (callback) callback();
    // A ride's object is left to its slot.
    if (!config || config->category != BuildingCategory::Attraction) DestroyBuilding(recordWritten);
}

void Building::DestroyBuilding(bool recordWritten) {
    if (auto* park = CurrentParkData(); park && !recordWritten) park->DecreaseBuildingCount(GetBuildingId());
    Engine::GameObject::Destroy(gameObject());
}

void Building::DestroyPredefinedBuilding() {
    // Taken out by object name, with nothing put into storage and no OnBuildingIsRemoved
    // callbacks; the aura's listeners hear of it in OnDestroy.
    if (auto* park = CurrentParkData()) park->RemoveBuilding(gameObject()->name());
    Engine::GameObject::Destroy(gameObject());
}

void Building::OnDestroyPredefinedBuildingEvent(const GameEvents::DestroyPredefinedBuildingEvent& e) {
    if (e.buildingName == gameObject()->name()) DestroyPredefinedBuilding();
}

// ---- park areas, upgrades --------------------------------------------------------------------
void Building::SetChunk(ParksSystem::LevelChunk* levelChunk) {
    m_isPredefinedBuilding = true;
    m_levelChunk = levelChunk;
    auto* park = CurrentParkData();
    // Hidden when there is no area, no loaded player data or the area is still locked. The lock is
    // read at this call only.
    gameObject()->SetActive(levelChunk && park && park->IsAreaUnlocked(levelChunk->Id()));
}

void Building::ShowFromPreview(bool show) { gameObject()->SetActive(show); }

void Building::OnUpgrade() {
    PlaySound(kUpgradeSound);
    if (auto* modules = m_modulesInfo.get()) {
        // Has to come before MoodStatsOf, which copies the numbers: read earlier, the mood data
        // would keep the values from before the upgrade.
        modules->UpdateValues();
        if (m_buildingMoodData) m_buildingMoodData->UpdateModifiers(MoodStatsOf(*modules));
    }
}

// Repeats OnUpgrade's steps rather than calling it, so a subclass's OnUpgrade isn't run by an
// evolution.
void Building::OnEvolve() {
    PlaySound(kEvolutionSound);
    if (auto* modules = m_modulesInfo.get()) {
        modules->UpdateValues();
        if (m_buildingMoodData) m_buildingMoodData->UpdateModifiers(MoodStatsOf(*modules));
    }
}

}  // namespace Bustlefield::ParkBuildings

/*
 * Keeps the level's numbered slots in an array and pairs each occupied one with the object
 * standing in it, in a map kept as a list of entries. Construct registers the static instance,
 * Initialize creates the map and the listeners, and the ParkInitialised event then loads the
 * slots, sets their visibility and fills them from the save. Building events later drive placing,
 * previewing, storing and removal, with PlaceBuilding as the shared loading step. The selected
 * slot lives in the park session, so routines that wait for a load read it again afterwards.
 */
#include "Game/parks/slots/SlotsManager.h"

#include "Game/core/faces/IShopOffers.h"

#include <algorithm>
#include <functional>

#include "Engine/Core/Random.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/core/faces/IAttractionCatalogue.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/faces/IPlacedBuilding.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/slots/AttractionsFactory.h"
#include "Game/parks/slots/Slot.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/types/TutorialStep.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "[SlotsManager] ";
constexpr const char* kSlotSneakPeek = "building_slot";

// The function-local static is built on first use, so callers do not depend on the initialisation
// order of other statics.
Engine::Ref<SlotsManager>& InstanceRef() {
    static Engine::Ref<SlotsManager> instance;
    return instance;
}

// The event handlers use this as their guard before they dereference the row, so a null row has to
// give false.
bool IsAttraction(const SlotsManager::Buildings* row) {
    return row && row->category == ParkBuildings::BuildingCategory::Attraction;
}

// Null in gives null out, which lets callers pass the object of a reference without testing it
// first.
ParkBuildings::IPlacedBuilding* PlacedBuildingOn(GameObject* go) {
    return go ? go->GetComponentInChildren<ParkBuildings::IPlacedBuilding>(true) : nullptr;
}

Engine::Vector3 Focus(const Slot& slot) {
    const Engine::Vector2 f = slot.CameraFocusPosition();
    return {f.x, f.y, 0};
}

// Waits for a task without reading a value it may not have.
template <class T>
Engine::WaitCondition Done(const Engine::Task<T>& task) {
    // The lambda holds its own copy of the task. It tests for completion and not for success, so a
    // failed load ends the wait too; PlaceBuilding checks IsSucceeded before it reads the result.
    return Engine::Wait::Until([task] { return task.IsDone(); });
}
}  // namespace

// OnBuildingRemoved treats these ids apart: removing one cancels the current preview and leaves
// the slot, the map and the saved record alone.
const std::vector<std::string>& SlotsManager::CannotBePutList() {
    static const std::vector<std::string> ids{"shark_attack", "cinema", "frankenstein", "wishing_well", "wishing_well_2",
                                              "wishing_well_3", "fireworks", "builders_hut", "money_vault", "piggy_bank",
                                              "park_portal", "big_show_castle", "big_show_pyramid", "VIPBuilding",
                                              "building_box", "helipad"};
    return ids;
}

// ---- static ----------------------------------------------------------------------------------
SlotsManager* SlotsManager::Instance() { return InstanceRef().Get(); }

// Null before Construct and after Dispose. Entries can be empty where the level has no slot of
// that number, and LoadSlots refills the array, so keep no iterators into it.
const std::vector<Engine::Ref<Slot>>* SlotsManager::Slots() {
    auto* self = Instance();
    return self ? &self->m_slots : nullptr;
}

// Also null between Construct and Initialize, because the map is created by the latter.
const std::vector<SlotsManager::SlotEntry>* SlotsManager::BuildingsSlots() {
    auto* self = Instance();
    return self ? self->m_buildingsSlots.get() : nullptr;
}

const PremiumSlotsSettings& SlotsManager::PremiumSlotsSettingsList() {
    // Loaded once, on the first call. A failed load is kept as an empty list, so later calls do
    // not try again.
    static const std::shared_ptr<const PremiumSlotsSettings> settings = [] {
        auto loaded = LoadLookupList<PremiumSlotsSettings>(PremiumSlotsSettings::DefaultPath);
        return loaded ? loaded : std::make_shared<const PremiumSlotsSettings>();
    }();
    return *settings;
}

const PremiumSlotInfo* SlotsManager::GetPremiumSlotInfo(const std::string& expansionId) {
    return PremiumSlotsSettingsList().GetPremiumRideInfo(expansionId);
}

// Also accepts a null slot: the camera then stays put, the preview of the previously selected slot
// is cancelled and the null is handed to the session.
void SlotsManager::SelectSlot(Session::ParkSession* session, Slot* slot) {
    if (!session) return;
    auto* self = Instance();
    // An occupied slot is refused and the selection dropped. A slot with a preview in it counts as
    // occupied, because previews are entries of the same map.
    if (slot && self && self->HoldsBuilding(slot)) {
        auto* object = self->BuildingIn(slot);
        BFTLogger::LogError(std::string("当前位置 已有设备") + (object ? object->name() : std::string()) + "  Slot: " +
                            slot->gameObject()->name());
        session->ClearSlot();
        return;
    }
    // The camera moves before the comparison with the previous slot, so choosing the selected slot
    // again still centres it but leaves the preview and the selection as they are.
    if (slot)
        EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = Focus(*slot), .immediately = false, .tempUnlockBounds = false});
    Slot* previous = session->SelectedSlot();
    if (slot == previous) return;
    // The preview belongs to the slot being left, so it goes before the selection changes;
    // CancelPreview also makes that slot visible again.
    if (previous && self) self->CancelPreview();
    session->SelectSlot(slot);
}

Slot* SlotsManager::SelectedSlot() const {
    auto* session = m_session.Get("SlotsManager");
    return session ? session->SelectedSlot() : nullptr;
}

void SlotsManager::KeepSlot(Slot* slot) {
    if (auto* session = m_session.Get("SlotsManager")) session->SelectSlot(slot);
}

void SlotsManager::ClearSlot() {
    if (auto* session = m_session.Get("SlotsManager")) session->ClearSlot();
}

// The result follows the slot numbers. Passing false also returns hidden slots, such as those with
// an attraction standing in them.
std::vector<Slot*> SlotsManager::GetAllExpandedSlots(bool onlyActiveInHierarchy) {
    std::vector<Slot*> out;
    if (const auto* slots = Slots())
        for (const auto& ref : *slots)
            if (auto* slot = ref.Get(); slot && (!onlyActiveInHierarchy || slot->gameObject()->activeInHierarchy()))
                out.push_back(slot);
    return out;
}

// The index is the number in the slot's name, counted from 1, and not the array position: number 3
// is stored at m_slots[2].
Slot* SlotsManager::GetSlotByIndex(int index) {
    if (const auto* slots = Slots())
        for (const auto& ref : *slots)
            if (auto* slot = ref.Get(); slot && slot->Index() == index) return slot;
    return nullptr;
}

// Compares map entries with the length of the slot array. A preview has an entry as well, so it
// counts as a building here.
bool SlotsManager::FullSlot() {
    auto* self = Instance();
    if (!self || !self->m_buildingsSlots) return false;
    return self->m_buildingsSlots->size() >= self->m_slots.size();
}

// Picks one open ride at random, or gives null when none is open or the park data is not loaded.
GameObject* SlotsManager::FindPlaceBuildings() {
    auto* self = Instance();
    if (!self || !self->m_buildingsSlots) return nullptr;
    auto* park = self->CurrentParkData();
    std::vector<GameObject*> open;
    for (const auto& [slot, object] : *self->m_buildingsSlots) {
        auto* go = object.Get();
        auto* building = PlacedBuildingOn(go);
        // An object without a placed-building component, or without a record in the park, is
        // passed over.
        auto record = building && park ? park->GetBuildingData(building->PlacedBuildingId()) : nullptr;
        // An open ride: opened, not evolving, reopened after its last evolution.
        if (record && record->opened && !record->evolving && record->reopened) open.push_back(go);
    }
    if (open.empty()) return nullptr;
    // The draw is used directly as an index, so it relies on Range leaving out its upper bound:
    // with three open rides it has to give 0, 1 or 2.
    return open[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(open.size())))];
}

// ---- set-up ----------------------------------------------------------------------------------
void SlotsManager::Construct(Progress::IPlayerService* playerService, AttractionsFactory* attractionsFactory,
                             ParkBuildings::IAttractionCatalogue* buildingsManager, Config* config,
                             BuildingsList* buildingsList, Session::ParkSession* session, Shops::IShopOffers* shopOffers) {
    m_session.Set(session);
    m_shopOffers = shopOffers;
    m_playerService = playerService;
    m_attractionsFactory = attractionsFactory;
    m_buildingsManager = buildingsManager;
    m_config = config;
    m_buildingsList = buildingsList;
    // From here on the static functions reach this manager, although the map stays null until
    // Initialize.
    InstanceRef() = Engine::Ref<SlotsManager>(this);
}

void SlotsManager::Initialize() {
    EventManager::Instance().Raise(GameEvents::BeforeParkInitialised{.parkId = 1});
    // The map has to exist before events arrive, since PlaceBuilding records an object only when
    // there is a map to put it in.
    m_buildingsSlots = std::make_unique<std::vector<SlotEntry>>();
    AddListeners();
}

// Ends the park: the listeners go first, so that the teardown below triggers no handler of this
// manager, then the placed objects, the preview and the selection.
void SlotsManager::Dispose() {
    RemoveListeners();
    if (m_buildingsSlots) {
        for (auto& [slot, object] : *m_buildingsSlots)
            if (auto* go = object.Get()) GameObject::Destroy(go);
        m_buildingsSlots.reset();
    }
    if (auto* preview = m_object.Get()) GameObject::Destroy(preview);
    m_object.Reset();
    m_building.Reset();
    // Stops a PlaceBuildings pass that is waiting for a load; it tests this flag before it goes on
    // to the next slot.
    m_parkInitialized = false;
    // The comparison matters when another manager has registered itself in the meantime: its entry
    // must not be cleared by this one.
    if (Instance() == this) InstanceRef().Reset();
    ClearSlot();
}

// Gives up only the subscriptions and the static reference. Destroying the placed objects and
// clearing the selection is left to Dispose.
void SlotsManager::OnDestroy() {
    RemoveListeners();
    if (Instance() == this) InstanceRef().Reset();
}

// OnParkUninitialised drops these subscriptions again, so a manager that is to serve another park
// has to pass through Initialize first.
void SlotsManager::AddListeners() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &SlotsManager::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::TutorialStarted>(this, &SlotsManager::OnTutorialStarted);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &SlotsManager::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &SlotsManager::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::BuildingRemoved>(this, &SlotsManager::OnBuildingRemoved);
    m_subscriptions.Listen<GameEvents::PlacingStoredBuilding>(this, &SlotsManager::OnPlacingStoredBuilding);
    m_subscriptions.Listen<GameEvents::PlaceBuildingsRequest>(this, &SlotsManager::OnPlaceBuildingsRequest);
    m_subscriptions.Listen<GameEvents::PreviewBuilding>(this, &SlotsManager::OnPreviewBuilding);
    m_subscriptions.Listen<GameEvents::CancelPreviewBuilding>(this, &SlotsManager::OnCancelPreviewBuilding);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &SlotsManager::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::OnPreviewExpansion>(this, &SlotsManager::OnPreviewExpansion);
    m_subscriptions.Listen<GameEvents::ForceUpdateSlotsEvent>(this, &SlotsManager::OnForceUpdateSlots);
    m_subscriptions.Listen<GameEvents::CloseMenuRequest>(this, &SlotsManager::OnCloseMenuRequest);
}

void SlotsManager::RemoveListeners() {
    m_subscriptions.Clear();
}

// Null until the player data is loaded. Routines ask again after a wait instead of keeping the
// pointer, because the park can change or go while they are suspended.
Progress::ParkData* SlotsManager::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// ---- the slot array and the map --------------------------------------------------------------
void SlotsManager::LoadSlots() {
    std::vector<Slot*> found = gameObject()->GetComponentsInChildren<Slot>(true);
    int highest = 0;
    for (auto* slot : found) highest = std::max(highest, slot->Index());
    // Assigning drops the old references as well, so the method can run again for the same level,
    // as it does on the default expansion.
    m_slots.assign(static_cast<size_t>(highest), Engine::Ref<Slot>());
    for (auto* slot : found) {
        const int number = slot->Index();
        if (number < 1) continue;  // a name without a number (logged by the slot)
        // If two slots carry the same number, the one found later takes the entry.
        m_slots[static_cast<size_t>(number - 1)] = Engine::Ref<Slot>(slot);
        // The area a slot stands in is the nearest one above it (slots sit in the area's holder).
        auto* parent = slot->transform()->parent();
        // A slot with no area above it keeps its chunk unset, and UpdateSlots then treats its area
        // as shown.
        if (auto* chunk = parent ? parent->gameObject()->GetComponentInParent<LevelChunk>() : nullptr)
            slot->SetLevelChunk(chunk);
    }
    m_slotsCount = static_cast<int>(m_slots.size());
}

// Looks at the slot side of the entry only, so the answer stays true even if the object of that
// entry is already gone.
bool SlotsManager::HoldsBuilding(const Slot* slot) const {
    if (!slot || !m_buildingsSlots) return false;
    return std::any_of(m_buildingsSlots->begin(), m_buildingsSlots->end(),
                       [slot](const SlotEntry& e) { return e.first.Get() == slot; });
}

// Null can mean that the slot has no entry or that its object no longer exists. Use HoldsBuilding
// to tell the two apart.
GameObject* SlotsManager::BuildingIn(const Slot* slot) const {
    if (!slot || !m_buildingsSlots) return nullptr;
    for (const auto& [s, object] : *m_buildingsSlots)
        if (s.Get() == slot) return object.Get();
    return nullptr;
}

// Takes out the map entry and nothing else; destroying the object and showing the slot are up to
// the caller.
void SlotsManager::RemoveEntry(const Slot* slot) {
    if (!m_buildingsSlots) return;
    auto it = std::find_if(m_buildingsSlots->begin(), m_buildingsSlots->end(),
                           [slot](const SlotEntry& e) { return e.first.Get() == slot; });
    if (it != m_buildingsSlots->end()) m_buildingsSlots->erase(it);
}

// Slots of locked areas are shown unless the settings list this feature as disabled. Missing
// config data or settings count as enabled.
bool SlotsManager::SneakPeeksOfSlotsOn() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!settings) return true;
    const auto& off = settings->sneakPeekExtraDisable;
    return std::find(off.begin(), off.end(), kSlotSneakPeek) == off.end();
}

// Decides the visibility of each slot by the first rule that fits: occupied, special attraction,
// ordinary, then premium. The order matters, since an occupied slot has to stay hidden whatever
// the later rules say.
void SlotsManager::UpdateSlots() {
    auto* park = CurrentParkData();
    const bool sneakPeeks = SneakPeeksOfSlotsOn();
    auto& bus = EventManager::Instance();
    for (const auto& ref : m_slots) {
        Slot* slot = ref.Get();
        if (!slot) continue;
        GameObject* go = slot->gameObject();
        if (HoldsBuilding(slot)) {
            go->SetActive(false);
            continue;
        }
        // Special attractions skip the area and shop checks below and stay visible until something
        // stands in them.
        if (slot->IsSpecialAttraction()) {
            go->SetActive(true);
            continue;
        }
        LevelChunk* chunk = slot->levelChunk();
        // An area counts as shown when it is unlocked, when it is being previewed, or when the
        // slot has no area at all.
        const bool areaShown = !chunk || (park && park->IsAreaUnlocked(chunk->Id())) || chunk->IsPreview;
        // With sneak peeks on, a slot in a locked area may show too. With them off, the same slot
        // stays hidden until its area is unlocked or previewed.
        const bool mayShow = sneakPeeks || areaShown;
        if (!slot->IsPremium()) {
            go->SetActive(mayShow);
            continue;
        }
        // The shop's rules decide whether the slot's ride is on sale to this park.
        const bool offered = m_shopOffers && m_shopOffers->IsAvailable(slot->Purchase(), park);
        // A purchase keeps the slot visible after the offer has ended: with offered false and
        // bought true, show follows mayShow and no offer is announced.
        const bool bought = m_playerService && m_playerService->Purchases().IsPurchased(slot->Purchase());
        auto record = park ? park->GetBuildingData(slot->GetPremiumBuilding()) : nullptr;
        const bool show = mayShow && (offered || bought || (record && record->IsBoughtOrBuilding()));
        // Announced only on the change from hidden to shown, so activeSelf has to be read before
        // SetActive below. A later pass over a slot that is already visible raises nothing.
        if (offered && !bought && show && !go->activeSelf())
            bus.Raise(GameEvents::PurchaseFeatureAppeared{.purchase = slot->Purchase()});
        go->SetActive(show);
    }
}

// Returns the free ordinary slot with the lowest number. It goes by the current visibility, so
// UpdateSlots must have run for the result to reflect the unlocked areas.
Slot* SlotsManager::FindFirstEmptySlot() const {
    // The smaller of the two counts is taken so that the loop cannot index past the array.
    const int count = std::min(m_slotsCount, static_cast<int>(m_slots.size()));
    for (int i = 0; i < count; ++i) {
        Slot* slot = m_slots[static_cast<size_t>(i)].Get();
        if (slot && !HoldsBuilding(slot) && slot->gameObject()->activeInHierarchy() && !slot->IsPremium()) return slot;
    }
    return nullptr;
}

// Selects a free slot for the row and moves the camera to it. The choice is handed over through
// the session, and callers read it back with SelectedSlot; when nothing is free, that is a null
// slot and a message is shown.
void SlotsManager::EmptySlot(const Buildings& row) {
    Slot* slot = FindFirstEmptySlot();
    KeepSlot(slot);
    auto& bus = EventManager::Instance();
    if (slot) {
        // A catalogue zoom of 0 means that the row's own zoom is used: 0 with a row zoom of 6
        // gives 6, while 4.5 from the catalogue stays 4.5.
        const float zoom = m_buildingsManager ? m_buildingsManager->PlacementZoom(row.id) : 0.f;
        bus.Raise(GameEvents::CameraZoom{.cameraSize = zoom != 0.f ? zoom : row.zoom});
        bus.Raise(GameEvents::CameraMove{.pos = Focus(*slot), .immediately = false, .tempUnlockBounds = false});
        return;
    }
    // The full message is for a map with as many entries as the array. Otherwise slots remain, but
    // they are hidden or premium, and the message set in the level is shown.
    bus.Raise(GameEvents::ShowFloatingMessage{.key = FullSlot() ? kFullMessage : m_noBuildSlotMessageKey,
                                              .identifier = "",
                                              .secondsToShow = 0.f,
                                              .customString = ""});
}

// m_building is held as a plain component, so the interface is reached by a cast, which gives null
// when there is no preview.
ParkBuildings::IPlacedBuilding* SlotsManager::PreviewBuilding() const {
    return dynamic_cast<ParkBuildings::IPlacedBuilding*>(m_building.Get());
}

// False only when this same building is being previewed already, so that it is not loaded a second
// time.
bool SlotsManager::AvailableBuildingToPreview(const std::string& buildingId) const {
    auto* building = PreviewBuilding();
    return !building || building->PlacedBuildingId() != buildingId;
}

// The buildings list is keyed by id and side, so left has to be the side of the slot the building
// stood in.
void SlotsManager::UnloadBuildingAsset(const std::string& buildingId, bool left) {
    if (!m_buildingsList) return;
    if (const auto* info = m_buildingsList->GetBuildingInfo(buildingId, left)) AssetsHelper::UnloadAssetReference(info->asset);
}

// Removes the current preview and frees its slot. Without a preview it only resets the two
// references, so callers need not check first. A building that has been confirmed is out of reach
// here, because OnBuildingPlaced resets m_object.
void SlotsManager::CancelPreview() {
    if (auto* preview = m_object.Get()) {
        if (m_buildingsSlots) {
            auto it = std::find_if(m_buildingsSlots->begin(), m_buildingsSlots->end(),
                                   [preview](const SlotEntry& e) { return e.second.Get() == preview; });
            if (it != m_buildingsSlots->end()) {
                // The slot is copied out before the erase below, which invalidates the iterator.
                Slot* slot = it->first.Get();
                if (slot) slot->gameObject()->SetActive(true);
                m_buildingsSlots->erase(it);
                // The building id is read from the preview itself, so this has to come before
                // Destroy.
                auto* building = PlacedBuildingOn(preview);
                if (building && slot) UnloadBuildingAsset(building->PlacedBuildingId(), slot->IsLeft());
            }
        }
        GameObject::Destroy(preview);
    }
    m_object.Reset();
    m_building.Reset();
}

// ---- placing ---------------------------------------------------------------------------------
Engine::Routine SlotsManager::PlaceBuilding(std::string buildingId, Engine::Ref<Slot> slot,
                                            std::shared_ptr<Engine::Ref<GameObject>> result) {
    // The parameters are taken by value because the routine outlives the caller's variables while
    // it waits for the load. On this early exit result is not written and keeps what the caller
    // put in it.
    Slot* at = slot.Get();
    if (!at || !m_attractionsFactory) {
        if (!m_attractionsFactory) BFTLogger::LogError(std::string(kTag) + "no attractions factory: " + buildingId + " not placed");
        co_return;
    }
    // Hiding the slot also marks it as taken during the load, when it has no map entry yet:
    // FindFirstEmptySlot and OnBuildingPlaced both skip a hidden slot.
    at->gameObject()->SetActive(false);
    if (m_loadingSlot) {
        m_loadingSlot->transform()->SetPosition(at->transform()->position());
        m_loadingSlot->SetActive(true);
    }
    auto task = m_attractionsFactory->Create(buildingId, at);
    co_await Done(task);
    if (m_loadingSlot) m_loadingSlot->SetActive(false);
    Engine::Ref<GameObject> object = task.IsSucceeded() ? task.Result() : Engine::Ref<GameObject>();
    // The slot may have been destroyed during the wait, so the pointer taken before it must not be
    // used any more.
    at = slot.Get();
    if (object && at && m_buildingsSlots) {
        m_buildingsSlots->emplace_back(slot, object);
        BFTLogger::Log(std::string(kTag) + "placed " + buildingId + " in " + at->gameObject()->name());
        EventManager::Instance().Raise(GameEvents::BuildPlaceToMagicalEvent());
    } else if (at) {
        // When the load fails, the slot is shown again so that it can be used.
        at->gameObject()->SetActive(true);
    }
    // Written after a failed load too, as an empty reference, which is how PlaceBuildings learns
    // of the failure.
    if (result) *result = object;
}

// Fills the slots from the save, one load at a time and in slot order. The result tells how the
// last attempted placement ended and is false when none was attempted.
Engine::Routine SlotsManager::PlaceBuildings(std::shared_ptr<bool> result) {
    bool placed = false;
    // Goes by index and tests the size and the flag on each turn, because LoadSlots can refill the
    // array and the park can close while a load is pending.
    for (size_t i = 0; i < m_slots.size() && m_parkInitialized; ++i) {
        Engine::Ref<Slot> ref = m_slots[i];
        Slot* slot = ref.Get();
        // Occupied slots are hidden and therefore passed over, so a repeated request does not
        // place a building twice.
        if (!slot || !slot->isActiveAndEnabled()) continue;
        auto* park = CurrentParkData();
        if (!park) break;
        const std::string slotName = slot->gameObject()->name();
        const std::optional<std::string> buildingId = park->GetBuildingForSlot(slotName);
        const std::optional<std::string> templateName =
            buildingId && m_buildingsManager ? m_buildingsManager->GetBuildingTemplateId(*buildingId) : std::nullopt;
        // Covers a slot with no saved building, a building with no template and a manager without
        // a catalogue.
        if (!templateName || templateName->empty()) continue;
        placed = false;
        // The buildings list names templates by building id (one per side).
        auto object = std::make_shared<Engine::Ref<GameObject>>();
        co_await PlaceBuilding(*buildingId, ref, object);
        placed = static_cast<bool>(*object);
        // PlaceBuilding shows the slot again after a failed load, but the save still assigns a
        // building to it, so it is hidden here in both cases.
        if (Slot* still = ref.Get()) still->gameObject()->SetActive(false);
    }
    if (result) *result = placed;
}

Engine::Routine SlotsManager::ParkInitialisedRoutine(std::string parkId) {
    // The flag comes first because PlaceBuildings stops at once without it. UpdateSlots runs
    // before the placing, which fills only active slots.
    m_parkInitialized = true;
    LoadSlots();
    UpdateSlots();
    auto placed = std::make_shared<bool>(false);
    co_await PlaceBuildings(placed);
    if (!m_parkInitialized) co_return;
    // If the last placement failed or there was none, the event below still comes one frame later.
    // The park can close during that frame too, hence the second check of the flag.
    if (!*placed) co_await Engine::Wait::NextFrame();
    if (!m_parkInitialized) co_return;
    BFTLogger::Log(std::string(kTag) + "AllParkBuildingsPlaced " + parkId + " (" +
                   std::to_string(m_buildingsSlots ? m_buildingsSlots->size() : 0) + " building(s) in slots)");
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = parkId});
}

// Writes the starting attractions into the park's records only; the objects are created later,
// when PlaceBuildings reads those records.
void SlotsManager::GrantStartingAttractions() {
    auto* park = CurrentParkData();
    if (!park || m_startingAttractions.empty()) return;
    // Only a park that has never held an attraction: nothing placed, nothing stored, nothing opened.
    if (park->GetPlacedBuildingsCount() > 0 || (park->storedBuildings && !park->storedBuildings->empty())) return;
    // One record that is opened, stored or under construction is enough to show that the park is
    // not new.
    if (park->buildingsData)
        for (const auto& [id, record] : *park->buildingsData)
            if (record && (record->opened || record->stored || record->building)) return;
    for (const std::string& entry : m_startingAttractions) {
        // Split at the first colon: "Slot 1:carousel" gives the slot name "Slot 1" and the
        // building id "carousel". An entry without a colon leaves both parts empty.
        const auto colon = entry.find(':');
        const std::string slotName = colon == std::string::npos ? std::string() : entry.substr(0, colon);
        const std::string buildingId = colon == std::string::npos ? std::string() : entry.substr(colon + 1);
        Slot* slot = nullptr;
        for (const auto& ref : m_slots)
            if (ref && ref->gameObject()->name() == slotName) slot = ref.Get();
        auto record = park->GetBuildingData(buildingId);
        if (!slot || !record) {
            BFTLogger::LogError(std::string(kTag) + "starting attraction \"" + entry +
                                "\" names no slot of the level or no building of the park");
            continue;
        }
        record->locked = false;
        record->opened = true;
        // The record holds the slot's own number, counted from 1, while the building events carry
        // the array position, counted from 0.
        record->slotIndex = slot->Index();
        park->SetAttractionPlaced(buildingId, true, slotName);
        // Gives the attraction the number of shards that the catalogue asks for at level 0.
        if (m_buildingsManager)
            m_buildingsManager->SetShards(buildingId, m_buildingsManager->GetShardsForLevel(buildingId, 0), false);
        BFTLogger::Log(std::string(kTag) + "a new park starts with " + buildingId + " in " + slotName);
        // Number and id are kept instead of pointers, since the announcement comes later and looks
        // up the slot and the row afresh.
        m_grantedAttractions.emplace_back(slot->Index(), buildingId);
    }
    // No save of its own: the layout saves the opened first area right after this.
}

// The granted attractions count as the player's first build: the first-build
// step hears them the moment it starts, before it shows anything. A park whose
// first build is long done starts no such step and announces nothing.
void SlotsManager::OnTutorialStarted(const GameEvents::TutorialStarted& e) {
    if (e.step == Tutorial::TutorialStep::BuildAttraction) AnnounceGrantedAttractions();
}

void SlotsManager::AnnounceGrantedAttractions() {
    if (m_grantedAttractions.empty()) return;
    // The list is emptied before anything is raised, so a handler that starts the tutorial step
    // again cannot announce the same attractions twice. It is also dropped when the check below
    // ends the method.
    auto granted = std::move(m_grantedAttractions);
    m_grantedAttractions.clear();
    if (!m_parkInitialized || !m_config || !m_config->HasData()) return;
    for (const auto& [number, buildingId] : granted) {
        const Buildings* row = nullptr;
        for (const auto& r : m_config->Buildings())
            if (r.id == buildingId) row = &r;
        Slot* slot = GetSlotByIndex(number);
        if (!row || !slot) continue;
        // The opening tutorial plays on: the ride in the first slot, where its next step points, waits for
        // the player to open it. Only before the ride stands there, which reads its record when it starts.
        if (!m_slots.empty() && m_slots.front().Get() == slot && !HoldsBuilding(slot) &&
            !IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::OpenAttraction)))
            if (auto* park = CurrentParkData())
                if (auto record = park->GetBuildingData(buildingId)) record->opened = false;
        // The slot already holds it: selected directly, without the free-slot check and camera move of a tap.
        KeepSlot(slot);
        // The event takes the array position, so Slot 1 is sent as 0. This manager listens to it
        // as well and finds the slot at that position.
        EventManager::Instance().Raise(GameEvents::BuildingPlaced{
            .building = row, .slotIndex = number - 1, .placedFromCheat = false, .actionTarget = nullptr});
        ClearSlot();
    }
}

// ---- events ----------------------------------------------------------------------------------
void SlotsManager::OnParkInitialised(const GameEvents::ParkInitialised& e) { StartCoroutine(ParkInitialisedRoutine(e.parkId)); }

// The flag ends a running placement pass at its next check. The placed objects and the map stay
// until Dispose.
void SlotsManager::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    m_parkInitialized = false;
    m_grantedAttractions.clear();
    RemoveListeners();
}

// Handles a confirmed preview, which stays as the placed building, a construction started without
// a preview, which is loaded here, and a granted attraction, whose object comes from the park's
// own pass.
void SlotsManager::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!IsAttraction(e.building)) return;
    // The event names the slot: nothing here reads the tapped slot back.
    Slot* slot = e.slotIndex >= 0 && static_cast<size_t>(e.slotIndex) < m_slots.size()
                     ? m_slots[static_cast<size_t>(e.slotIndex)].Get()
                     : nullptr;
    if (!slot) {
        BFTLogger::LogError(std::string(kTag) + e.building->id + " was placed in slot index " + std::to_string(e.slotIndex) +
                            ", which the level does not have");
        return;
    }
    const std::string slotName = slot->gameObject()->name();
    // A construction the placing action started is already in the save; recording it again would count it twice.
    bool started = false;
    if (auto* park = CurrentParkData()) {
        auto record = park->GetBuildingData(e.building->id);
        // Both conditions are needed: a record under construction elsewhere, or a slot saved for
        // another building, does not count as started here.
        started = record && record->building && park->GetBuildingForSlot(slotName) == e.building->id;
        if (!started) park->SetAttractionPlaced(e.building->id, true, slotName);
    }
    auto* preview = PreviewBuilding();
    if (preview && preview->PlacedBuildingId() == e.building->id) {
        // The preview is already in the map under this slot, so nothing is loaded; UpdateSlots
        // keeps the slot hidden because of that entry.
        slot->gameObject()->SetActive(false);
        ClearSlot();
        UpdateSlots();
    } else {
        // A preview of some other building gives way, except when the placement came from a cheat.
        if (!e.placedFromCheat) CancelPreview();
        // A construction started with no preview of it (the build menu closed): the ride loads into its
        // slot. A hidden slot already holds its building or is loading it; a ride granted with a new park
        // is placed by the park's own pass.
        if (started && m_parkInitialized && !HoldsBuilding(slot) && slot->gameObject()->activeSelf()) {
            // The selection is dropped only if it is this slot, so a different slot the player has
            // chosen meanwhile stays selected.
            if (SelectedSlot() == slot) ClearSlot();
            StartCoroutine(PlaceBuilding(e.building->id, Engine::Ref<Slot>(slot), nullptr));
        }
    }
    // In a normal placement m_building is still set here only if the preview matched, because the
    // other branch has just cancelled it. Resetting the references without destroying keeps a
    // later CancelPreview away from the building.
    if (e.placedFromCheat || m_building) {
        // The preview stays in the map as the placed building.
        m_object.Reset();
        m_building.Reset();
    }
}

void SlotsManager::OnBuildingRemoved(const GameEvents::BuildingRemoved& e) {
    if (!e.building || !IsAttraction(e.buildings)) return;
    const std::string& id = e.buildings->id;
    const auto& list = CannotBePutList();
    if (std::find(list.begin(), list.end(), id) != list.end()) {
        CancelPreview();
        return;
    }
    // The event carries the array position, which may be out of range or point at a number the
    // level has no slot for; both end here without touching the save.
    if (e.slotIndex < 0 || static_cast<size_t>(e.slotIndex) >= m_slots.size() || !m_slots[static_cast<size_t>(e.slotIndex)]) {
        BFTLogger::LogError(std::string(kTag) + id + " removed from slot index " + std::to_string(e.slotIndex) +
                            ", which the level does not have; its record is left as it is");
        return;
    }
    Slot* slot = m_slots[static_cast<size_t>(e.slotIndex)].Get();
    if (HoldsBuilding(slot)) {
        // The object is looked up through the map entry, so this has to come before RemoveEntry.
        // The asset is unloaded after the object has been given up.
        if (auto* go = BuildingIn(slot)) GameObject::Destroy(go);
        slot->gameObject()->SetActive(true);
        RemoveEntry(slot);
        UnloadBuildingAsset(id, slot->IsLeft());
        EventManager::Instance().Raise(GameEvents::BuildRemoveToMagicalEvent{.buildId = id});
    }
    // Done even when no object stood in the slot, for example after a failed load, so the
    // attraction still moves into storage.
    if (auto* park = CurrentParkData()) park->SetAttractionStored(id, slot->gameObject()->name());
    EventManager::Instance().Raise(GameEvents::UpdateMainMenuNotificationEvent());
}

Engine::Routine SlotsManager::PlaceStoredRoutine(const Buildings* row) {
    // A slot the player has already selected is used as it is; otherwise EmptySlot looks for a
    // free one and selects it.
    if (!SelectedSlot()) EmptySlot(*row);
    Engine::Ref<Slot> slot(SelectedSlot());
    // No free slot: the message has been shown and the attraction stays stored.
    if (!slot) co_return;
    auto* park = CurrentParkData();
    if (!park) co_return;
    // Id and slot name are copied before the wait, so the save below does not depend on the slot
    // still existing.
    const std::string id = row->id;
    const std::string slotName = slot->gameObject()->name();
    if (auto record = park->GetBuildingData(id)) {
        // The record is marked as out of storage before the load starts, with the slot's number
        // counted from 1.
        record->slotIndex = slot->Index();
        record->stored = false;
    }
    // The preview may be standing in the very slot that is about to be filled.
    CancelPreview();
    auto object = std::make_shared<Engine::Ref<GameObject>>();
    co_await PlaceBuilding(id, slot, object);
    park = CurrentParkData();
    if (!park) co_return;
    // Recorded even when the template failed to load, so that the next park start tries again.
    park->SetAttractionPlaced(id, true, slotName);
    // Saved after the placement is recorded, so that the save contains it.
    m_playerService->Save(kPlaceStoredReason, false);
    ClearSlot();
    auto& analytics = m_playerService->AnalyticsUserData();
    // The session counters may not exist yet and are created here on first use.
    if (!analytics.session) analytics.session = std::make_shared<Analytics::AnalyticsSession>();
    ++analytics.session->items_unstashed;
    EventManager::Instance().Raise(GameEvents::UpdateMainMenuNotificationEvent());
}

void SlotsManager::OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e) {
    if (!IsAttraction(e.building)) return;
    StartCoroutine(PlaceStoredRoutine(e.building));
}

// Works only while the park is initialised, since PlaceBuildings ends at once otherwise. The
// selection is cleared in either case.
Engine::Routine SlotsManager::PlaceRequestRoutine() {
    co_await PlaceBuildings(std::make_shared<bool>(false));
    ClearSlot();
}

void SlotsManager::OnPlaceBuildingsRequest(const GameEvents::PlaceBuildingsRequest&) { StartCoroutine(PlaceRequestRoutine()); }

Engine::Routine SlotsManager::PreviewRoutine(const Buildings* row, bool previewFromCheat) {
    Slot* last = SelectedSlot();
    // A premium slot is kept for the attraction it sells, so an ordinary free slot is chosen in
    // its place.
    if (!last || last->IsPremium()) EmptySlot(*row);
    Engine::Ref<Slot> slot(SelectedSlot());
    // Ends when no slot was free, or when this building is already the preview, which is then left
    // standing.
    if (!slot || !AvailableBuildingToPreview(row->id)) co_return;
    CancelPreview();
    // OnPreviewBuilding ignores requests while this is set, so two loads cannot compete for the
    // preview.
    m_placingBuilding = true;
    auto object = std::make_shared<Engine::Ref<GameObject>>();
    co_await PlaceBuilding(row->id, slot, object);
    m_placingBuilding = false;
    if (previewFromCheat) co_return;  // it stays in the map without being the preview
    // Set before the selection is checked below, because CancelPreview finds the loaded object
    // through m_object.
    m_object = *object;
    m_previewSlot = slot;
    if (auto* building = PlacedBuildingOn(object->Get())) m_building = Engine::Ref<Engine::Component>(dynamic_cast<Engine::Component*>(building));
    // The menu closed (or the preview was cancelled) while the building loaded: its slot was let go,
    // so the preview does not stand there with a confirmation that has no slot to build in.
    if (SelectedSlot() != slot.Get()) {
        CancelPreview();
        co_return;
    }
    // The preview's panel stands once the ride has started (a frame or two): its confirm is
    // framed for the first build's tutorial step, with a hand and the step's hint.
    const Engine::Ref<GameObject> preview = *object;
    // Looks for the confirm control once per frame and gives up after kConfirmWaitFrames without
    // raising the tutorial request. It also ends when the preview is gone, confirmed or replaced.
    for (int frame = 0; frame < kConfirmWaitFrames; ++frame) {
        if (!preview || m_object.Get() != preview.Get()) co_return;
        auto* building = PlacedBuildingOn(preview.Get());
        if (Engine::Transform* confirm = building ? building->PlacementConfirmControl() : nullptr) {
            EventManager::Instance().Raise(GameEvents::BuildAttractionTutoralMaskRequest{{.m_rect = confirm,
                                                                                          .m_worldObj = false,
                                                                                          .m_showHand = true,
                                                                                          .m_handtop = false,
                                                                                          .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TAP_TO_BUILD)}});
            co_return;
        }
        co_await Engine::Wait::NextFrame();
    }
}

void SlotsManager::OnPreviewBuilding(const GameEvents::PreviewBuilding& e) {
    if (m_placingBuilding || !IsAttraction(e.building)) return;
    StartCoroutine(PreviewRoutine(e.building, e.previewFromCheat));
}

// The preview is taken out of the map before UpdateSlots, which would otherwise hide its slot as
// occupied. The selection and the visibility are refreshed for other building categories too.
void SlotsManager::OnCancelPreviewBuilding(const GameEvents::CancelPreviewBuilding& e) {
    if (IsAttraction(e.building)) CancelPreview();
    ClearSlot();
    UpdateSlots();
}

void SlotsManager::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    // A park's first visit opens its first area: a park that never held an attraction gets its starting ones.
    if (e.isDefaultExpansion) {
        // GrantStartingAttractions finds its slots by name in m_slots, so the array has to be
        // loaded first.
        LoadSlots();
        GrantStartingAttractions();
    }
    UpdateSlots();
}
// A previewed area counts as shown in UpdateSlots, so its slots have to be checked again.
void SlotsManager::OnPreviewExpansion(const GameEvents::OnPreviewExpansion&) { UpdateSlots(); }
void SlotsManager::OnForceUpdateSlots(const GameEvents::ForceUpdateSlotsEvent&) { UpdateSlots(); }

void SlotsManager::OnCloseMenuRequest(const GameEvents::CloseMenuRequest&) {
    // A standing preview keeps its slot selected, because its confirmation builds there. While a
    // preview is still loading m_object is empty, so the selection is cleared, and PreviewRoutine
    // notices that after the load and cancels.
    if (!m_object) ClearSlot();
}

}  // namespace Bustlefield::ParksSystem

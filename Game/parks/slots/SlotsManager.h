#pragma once
// The level's one slots service. It numbers the level's slots from their
// names, keeps which building object stands in which slot and, when the park
// is initialised, places every saved attraction into its slot one after the
// other in slot order, then raises AllParkBuildingsPlaced (after which
// visitors come). It also previews a new attraction in the selected slot,
// places a stored attraction, places what a premium or special slot has just
// granted, moves a removed attraction to storage, and writes the park
// session's selected slot (where the next attraction is built). A placement
// (BuildingPlaced) names its slot: the preview there stays as the ride, or a
// construction the placing action started with no preview loads into that slot.
//
// Order and lifetime: buildings load strictly one at a time; a slot is
// hidden before its building loads, so a second pass meanwhile skips it.
// Leaving the level (ParkUninitialised) stops a running pass before its next
// slot and nothing more is raised. A slot that holds a building is hidden.
// Main thread only.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

class Config;
class BuildingsList;
class PremiumSlotsSettings;
struct PremiumSlotInfo;
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; }
namespace GameEvents {
struct ParkInitialised; struct ParkUninitialised; struct BuildingPlaced; struct BuildingRemoved; struct PlacingStoredBuilding;
struct PlaceBuildingsRequest; struct PreviewBuilding; struct CancelPreviewBuilding; struct ParkExpanded; struct OnPreviewExpansion;
struct ForceUpdateSlotsEvent; struct CloseMenuRequest; struct TutorialStarted;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::ParkBuildings { class IAttractionCatalogue; class IPlacedBuilding; }
namespace Bustlefield::Shops { class IShopOffers; }

namespace Bustlefield::ParksSystem {

class Slot;
class AttractionsFactory;

class SlotsManager : public Engine::Behaviour, public Engine::DI::Injectable<SlotsManager> {
public:
    using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
    using SlotEntry = std::pair<Engine::Ref<Slot>, Engine::Ref<Engine::GameObject>>;

    // The floating text shown when no free slot is left but not every slot holds a building.
    std::string m_noBuildSlotMessageKey;
    // Shown at a slot while its building loads.
    Engine::GameObject* m_loadingSlot = nullptr;
    // Entry n - 1 is the slot numbered n; rebuilt when the park is initialised.
    std::vector<Engine::Ref<Slot>> m_slots;
    // At its first visit, a park that has never held an attraction starts with these ("Slot 1:ride_carousel").
    std::vector<std::string> m_startingAttractions;

    // Removing one of these only ends the preview.
    static const std::vector<std::string>& CannotBePutList();
    static constexpr const char* kFullMessage = "SLOTS_FULL";  // the text key of the toast
    static constexpr const char* kPlaceStoredReason = "摆放设施";
    // How many frames a preview is given to show the hand on its confirm.
    static constexpr int kConfirmWaitFrames = 30;

    // ---- static, for the level loaded now ----
    static const std::vector<Engine::Ref<Slot>>* Slots();
    static const std::vector<SlotEntry>* BuildingsSlots();
    static const PremiumSlotsSettings& PremiumSlotsSettingsList();
    static const PremiumSlotInfo* GetPremiumSlotInfo(const std::string& expansionId);
    // A tapped slot (or none) becomes the session's selected slot: refused
    // (logged, the selection cleared) when it already holds a building; the
    // camera moves to it and the previous slot's preview is cancelled.
    static void SelectSlot(Session::ParkSession* session, Slot* slot);
    static std::vector<Slot*> GetAllExpandedSlots(bool onlyActiveInHierarchy);
    static Slot* GetSlotByIndex(int index);
    static bool FullSlot();
    // A placed attraction whose ride is open, chosen uniformly; null when none.
    static Engine::GameObject* FindPlaceBuildings();
    static SlotsManager* Instance();

    void Construct(Progress::IPlayerService* playerService, AttractionsFactory* attractionsFactory,
                   ParkBuildings::IAttractionCatalogue* buildingsManager, Config* config, BuildingsList* buildingsList,
                   Session::ParkSession* session, Shops::IShopOffers* shopOffers = nullptr);
    void Initialize();
    void Dispose();

    void LoadSlots();
    void UpdateSlots();
    void CancelPreview();
    Slot* FindFirstEmptySlot() const;
    void EmptySlot(const Buildings& row);
    bool AvailableBuildingToPreview(const std::string& buildingId) const;
    void UnloadBuildingAsset(const std::string& buildingId, bool left);
    bool HoldsBuilding(const Slot* slot) const;
    Engine::GameObject* BuildingIn(const Slot* slot) const;
    Engine::GameObject* PreviewObject() const { return m_object.Get(); }
    // A preview's building is loading (it becomes the preview object once it stands).
    bool PlacingPreview() const { return m_placingBuilding; }
    // The slot the preview stands in (none without a preview), whatever the selection became since.
    Slot* PreviewSlot() const { return m_object ? m_previewSlot.Get() : nullptr; }
    bool IsParkInitialized() const { return m_parkInitialized; }
    int SlotsCount() const { return m_slotsCount; }

    // The asynchronous steps, as routines that hand back their result.
    Engine::Routine PlaceBuildings(std::shared_ptr<bool> result);
    Engine::Routine PlaceBuilding(std::string buildingId, Engine::Ref<Slot> slot,
                                  std::shared_ptr<Engine::Ref<Engine::GameObject>> result);

    // The event handlers (public for the bus and for tests).
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnBuildingRemoved(const GameEvents::BuildingRemoved& e);
    void OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e);
    void OnPlaceBuildingsRequest(const GameEvents::PlaceBuildingsRequest& e);
    void OnPreviewBuilding(const GameEvents::PreviewBuilding& e);
    void OnCancelPreviewBuilding(const GameEvents::CancelPreviewBuilding& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnPreviewExpansion(const GameEvents::OnPreviewExpansion& e);
    void OnForceUpdateSlots(const GameEvents::ForceUpdateSlotsEvent& e);
    void OnCloseMenuRequest(const GameEvents::CloseMenuRequest& e);
    // The first-build step starts: the granted attractions are that build.
    void OnTutorialStarted(const GameEvents::TutorialStarted& e);

    void OnDestroy() override;

private:
    Engine::Routine ParkInitialisedRoutine(std::string parkId);
    Engine::Routine PreviewRoutine(const Buildings* row, bool previewFromCheat);
    Engine::Routine PlaceStoredRoutine(const Buildings* row);
    Engine::Routine PlaceRequestRoutine();
    void GrantStartingAttractions();
    void AnnounceGrantedAttractions();
    void AddListeners();
    void RemoveListeners();
    void RemoveEntry(const Slot* slot);
    Progress::ParkData* CurrentParkData() const;
    bool SneakPeeksOfSlotsOn() const;

    Progress::IPlayerService* m_playerService = nullptr;
    AttractionsFactory* m_attractionsFactory = nullptr;
    ParkBuildings::IAttractionCatalogue* m_buildingsManager = nullptr;
    Config* m_config = nullptr;
    BuildingsList* m_buildingsList = nullptr;
    Shops::IShopOffers* m_shopOffers = nullptr;
    Session::SessionLink m_session;
    // The session's selected slot, read and written on the placement road.
    Slot* SelectedSlot() const;
    void KeepSlot(Slot* slot);
    void ClearSlot();
    std::unique_ptr<std::vector<SlotEntry>> m_buildingsSlots;
    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<Slot> m_previewSlot;
    // The preview's building (the component behind PreviewBuilding()).
    Engine::Ref<Engine::Component> m_building;
    ParkBuildings::IPlacedBuilding* PreviewBuilding() const;
    int m_slotsCount = 0;
    bool m_placingBuilding = false;
    // The starting attractions granted at this level's start (slot number, building id): they are
    // announced as placed, as the player's first build, when the first-build step starts.
    std::vector<std::pair<int, std::string>> m_grantedAttractions;
    bool m_parkInitialized = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

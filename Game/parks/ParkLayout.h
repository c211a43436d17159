#pragma once
// A park level is built from areas laid side by side. ParkLayout is the
// level's root object: it owns the ordered areas, opens the first one on a
// park's first visit, announces the level with ParkInitialised, shows the
// road pieces that join open areas, runs the visible side of buying an area
// and switches the visitor spawner, the grid overlay and the park's music.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Tilemap.h"
#include "Game/core/faces/IWishingWellInstance.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/core/faces/NavigationGrid.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/EventTypes.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"

namespace Qn { class IStatisticsReports; }

namespace GameEvents {
struct TutorialFinished;
struct ParkExpanded;
struct ParkInitialised;
struct ParkBeforeExpanded;
struct BuildingPlaced;
struct ToggleGrid;
struct CompleteAllExpansions;
struct OnPreviewExpansion;
struct OnPreviewExpansionClosed;
struct ShowFinished;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Shops { class IShopOffers; }


namespace Bustlefield::ParksSystem {

class IParksManager;

// A road piece joining an area to the area `expansionId`.
class ChunkJunction : public Engine::Behaviour {
public:
    std::string expansionId;
};

class ParkLayout;

// One area of a level; its id is the expansion that opens it.
class LevelChunk : public Engine::Behaviour,
                   public IParkActionTarget,
                   public Navigation::ILevelArea,
                   public Engine::DI::Injectable<LevelChunk> {
public:
    std::string m_id;
    Engine::GameObject* m_tilemap = nullptr;  // the area's ground; its renderer's state is the ground's visibility
    float m_delayExpansionVFX = 0.f;
    Engine::GameObject* m_exitGate = nullptr;
    LevelChunk* m_leftNextChunk = nullptr;
    LevelChunk* m_rightNextChunk = nullptr;
    std::vector<ChunkJunction*> m_listChunkJunctions;
    Engine::Color m_defaultColor = Engine::Color(1, 1, 1, 1);
    Engine::Color m_blinkingColor = Engine::Color(1, 1, 1, 0.3f);
    std::vector<Engine::GameObject*> m_hideInSneakPeek;
    bool IsPreview = false;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

    const std::string& Id() const { return m_id; }
    const std::string& AreaId() const override { return m_id; }
    Navigation::ILevelArea* LeftArea() const override { return m_leftNextChunk; }
    Navigation::ILevelArea* RightArea() const override { return m_rightNextChunk; }
    bool IsAreaPreview() const override { return IsPreview; }
    bool IsAreaActive() const override { return isActiveAndEnabled(); }
    LevelChunk* LeftNextChunk() const { return m_leftNextChunk; }
    LevelChunk* RightNextChunk() const { return m_rightNextChunk; }
    const std::vector<ChunkJunction*>& GetChunkJunctions() const { return m_listChunkJunctions; }
    Engine::Color GetDefaultColor() const { return m_defaultColor; }
    const Engine::Bounds& LocalBounds() const { return m_bounds; }
    // The area's slots ("Slot N"), active ones, in the order found.
    std::vector<Engine::GameObject*> Slots() const;
    bool IsOpen() const;
    // The catalogue ids of the buildings the level author placed in this area, inactive ones too.
    std::vector<std::string> GetPreinstalledBuildingIds() const;

    void ShowPreview(bool show, bool isExpanded);
    void ShowPreviewExtras(bool show);
    void ShowVisuals(bool show);
    bool VisualsShown() const;
    void ShowExitVisuals(bool show);
    void HideExpandButtons();
    void HideExitAndExpand();
    void CenterCamera();
    void UpdateState();
    void ShowFeedback(int value) override;
    void Dispose();
    bool ExistNextChunkUnlocked() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ParkLayout;
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void SetTileColor(Engine::Color c);
    Engine::Routine BlinkRoutine();
    Engine::Routine FeedbackRoutine(int value);
    Engine::Routine ExpansionEffectRoutine();
    void StopBlink();
    void BindPreviewParts();

    Progress::IPlayerService* m_playerService = nullptr;
    Engine::Bounds m_bounds;
    int m_countChunkJunctions = 0;
    std::vector<Engine::Ref<Engine::Component>> m_preinstalledBuildings;  // found at Awake, weakly
    std::vector<Engine::Ref<Engine::Component>> m_previewParts;           // the buildings and chests a preview shows
    std::optional<Engine::RoutineHandle> m_blinkRoutine;
    VEventManager::Subscriptions m_subscriptions;
};

// Decorations at an exit, shown by height and by the number of open areas.
class UnlockInfo : public Engine::Behaviour {
public:
    int unlockArea = 0;
};
class ExitUnlockables : public Engine::Behaviour, public Engine::DI::Injectable<ExitUnlockables> {
public:
    Engine::GameObject* m_exit = nullptr;
    std::vector<UnlockInfo*> m_unlockables;
    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    void Refresh();
    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParkExpanded(const GameEvents::ParkExpanded&) { Refresh(); }
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class ParkLayout : public Engine::Behaviour,
                   public IWishingWellsInstanceProvider,
                   public Engine::DI::Injectable<ParkLayout> {
public:
    Engine::GameObject* m_helipad = nullptr;
    Engine::GameObject* m_spawner = nullptr;
    Engine::GameObject* m_gridVisuals = nullptr;
    // The level's navigation grid that positions snap to; the first one under the layout when not set.
    Navigation::Grid* m_grid = nullptr;
    std::string m_musicPlaylist;
    std::vector<LevelChunk*> m_levelChunks;
    bool IsParkExpansionPreview = false;

    void Construct(IParksManager* parksManager, Progress::IPlayerService* playerService);
    // Construct, then the shop's offer rules the helipad offer asks (optional: a level without a shop offers no helipad).
    void InjectFrom(Engine::DI::Container& container) override;

    Engine::Vector3 GetCellPosFromWorld(Engine::Vector3 world) const;
    // The level's wishing wells below the layout, inactive ones too (looked up on each call, so
    // a well removed since is never handed out).
    std::vector<IWishingWellInstance*> WishingWells() const;
    ParkBuildings::WishingWell* TutorialWishingWell() override;
    LevelChunk* FindChunk(const std::string& id) const;
    void ToggleGrid(bool show);
    // The area previewed now; empty when none.
    const std::string& PreviewedChunkId() const { return m_previewedChunkId; }
    // Whether a junction piece toward `target` shows: its own area shows and the target is open or previewed.
    bool JunctionShown(const LevelChunk& owner, const std::string& target) const;
    bool IsAreaOpen(const std::string& id) const;
    // The preinstalled buildings of every open area, in area order (the emotion manager's start).
    std::vector<std::string> GetPreinstalledBuildings() const;

    void PreviewRoads(const std::string& newChunkId);
    void UpdateState();
    // Buying an area, once paid (ParkBeforeExpanded).
    void ExpandArea(const std::string& id);
    // Previewing area `toId` from the open area `fromId`, and its cancel (the expand button and the price plate).
    void PreviewExpansion(const std::string& fromId, const std::string& toId);
    void CancelPreviewExpansion(const std::string& fromId, const std::string& toId);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Qn::IStatisticsReports* m_reports = nullptr;  // the publisher's statistics
    Progress::ParkData* CurrentParkData() const;
    int OpenCount() const;
    void AmendmentAreaUnlock();
    void OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnToggleGrid(const GameEvents::ToggleGrid& e);
    // The first build's step recorded: the entrance opens to visitors.
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);
    void OnCompleteAllExpansions(const GameEvents::CompleteAllExpansions& e);
    void OnPreviewExpansion(const GameEvents::OnPreviewExpansion& e);
    void OnPreviewExpansionClosed(const GameEvents::OnPreviewExpansionClosed& e);
    // A big show played its own playlist: the park's comes back.
    void OnShowFinished(const GameEvents::ShowFinished& e);

    // The helipad offer comes into the park's view: announced once per level while it is on sale.
    void RefreshHelipadOffer();

    IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Shops::IShopOffers* m_shopOffers = nullptr;
    bool m_helipadOfferAnnounced = false;
    std::unordered_map<std::string, LevelChunk*> m_levelChunkDictionary;
    int m_levelChunksCount = 0;
    std::string m_previewedChunkId;
    VEventManager::Subscriptions m_subscriptions;
};

// The tutorial step is done (None always is).
bool IsTutorialStepCompleted(Progress::IPlayerService* playerService, int step);

// Registers the level kinds with the scene-file reader (Data/Scenes).
void RegisterParkLevelKinds();

}  // namespace Bustlefield::ParksSystem

/*
 * Declares the service that the world map's islands and popups share. Its methods communicate
 * through one remembered choice: ParkIslandTapped writes it, and the purchase, travel and name
 * methods called afterwards read it. Islands register as listeners to hear of a purchase, while
 * the travel runs as a routine that checks a shared flag before it touches the service again.
 */
#pragma once
// The islands of the world map: park records created on the first visit, the
// state of each island, the purchase of a persistent park (state, initial
// shards, save) and the timed travel from the world map into a park. Lives in
// the base-parks context.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/WorldMapEvents.h"

namespace Qn { class IStatisticsReports; }

namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; }
namespace Currencies { class IPlayerCurrencyManager; }
}  // namespace Bustlefield
namespace GameEvents { struct WorldMapHudButtonActiveEvent; }

namespace Bustlefield::ParksSystem {

class IParksLoader;
class IParksManager;

class WorldMapIslandsManager : public IWorldMapIslandsManager,
                               public Engine::DI::IInitializable,
                               public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IWorldMapIslandsManager, Engine::DI::IInitializable, Engine::DI::IDisposable>;
    using Translator = std::function<std::string(const std::string& key)>;

    // The loader is asked for when used: it is bound after this service.
    using LoaderGetter = std::function<IParksLoader*()>;
    // The pointers are kept but not owned, so their objects must outlive this service. Each may be
    // null: the step that needs it is then skipped or falls back.
    WorldMapIslandsManager(Progress::IPlayerService* playerService, LoaderGetter parksLoader, IParksManager* parksManager,
                           IAsyncProcessor* asyncProcessor, Currencies::IPlayerCurrencyManager* currencyManager);
    ~WorldMapIslandsManager() override;

    void Initialize() override;
    void Dispose() override;
    void SetTranslator(Translator translator) { m_translate = std::move(translator); }

    // ---- IWorldMapIslandsManager ----
    void AddParkBoughtListener(const void* owner, BoughtCallback callback) override;
    // An owner has to call this before it goes away, since its callback usually captures it;
    // WorldMapIsland does so in OnDisable.
    void RemoveParkBoughtListener(const void* owner) override;
    // Returns a reference to the member itself, so the next tapped island changes what the caller
    // sees. Copy it to keep the old values.
    const ParkIslandInfo& CurrentParkIslandCostInfo() const override { return m_currentParkIslandCostInfo; }
    void ParkIslandTapped(const std::string& parkId, WorldMapIslandState islandState, Engine::Vector3 islandPosition) override;
    void CreateParkDataIfNew(const std::string& parkId) override;
    WorldMapIslandState GetIslandState(const std::string& parkId) const override;
    void PersistentParkBought() override;
    void GoToCurrentPersistentPark() override;
    ParkIslandInfo GetParkIslandInfo(const std::string& parkId) const override;
    std::string GetCurrentParkName() const override;
    std::string GetLastPersistentParkName() const override;
    std::string GetParkEntranceName(const std::string& parkId) const override;
    bool IsThisLastPlayedPark(const std::string& parkId) const override;

    // True from the start of a travel until just before the park is loaded, or until Dispose.
    bool TravelRunning() const { return m_changeParkRoutine.has_value(); }

    // The publisher's statistics (none: nothing is reported).
    void SetStatistics(Qn::IStatisticsReports* reports) { m_reports = reports; }

private:
    Qn::IStatisticsReports* m_reports = nullptr;
    void OnHudButtonActive(const GameEvents::WorldMapHudButtonActiveEvent& e);
    void AddInitialShards(const std::string& parkId);
    std::string CurrentParkId() const;
    std::string Translate(const std::string& key) const;
    Engine::Routine ChangeParkRoutine(std::string parkId, Engine::Vector3 position, std::weak_ptr<bool> alive);

    Progress::IPlayerService* m_playerService;
    LoaderGetter m_parksLoader;
    IParksManager* m_parksManager;
    IAsyncProcessor* m_asyncProcessor;
    Currencies::IPlayerCurrencyManager* m_currencyManager;
    Translator m_translate;
    // Keyed by the owner's address, with one entry for each; listeners are told in the order they
    // were added.
    std::vector<std::pair<const void*, BoughtCallback>> m_parkBoughtListeners;
    ParkIslandInfo m_currentParkIslandCostInfo;
    // Holds a value only while a travel is pending, which is how a new travel or Dispose knows
    // there is one to stop.
    std::optional<Engine::RoutineHandle> m_changeParkRoutine;
    // Handed to the travel coroutine as a weak pointer, so that it can tell after its wait whether
    // this object still exists.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

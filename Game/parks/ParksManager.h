#pragma once
// The park registry of the whole run: one definition per configured park,
// the current park and its save record, the starting balances of a park's
// first visit, the end (clearing) of a finished special park, and the
// schedule of the time-limited special parks: at most one is available at a
// time; it is triggered by the main park reaching an area or by a repeating
// date, announced, opened at its start date and closed at its finish date,
// all on the game clock, polled once a second.
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Game/config/ParksRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

class Config;
namespace Bustlefield {
class IAsyncProcessor;
namespace Clock { class IServerTimerManager; }
namespace Configs { struct ConfigLoadedEvent; }
namespace Lifecycle { struct RetryConnectionEvent; }
namespace Progress { class IPlayerService; class ParkData; class ProgressData; }
namespace Progression { class IParkActionsService; }
}  // namespace Bustlefield
namespace GameEvents { struct ParkExpanded; struct OnPreviewExpansion; }

namespace Bustlefield::ParksSystem {

inline constexpr const char* kMainParkId = ParkConstants::MAIN_PARK_ID;
inline constexpr const char* kSpecialParksLogTag = "SpecialParks";

class ParksManager : public IParksManager {
public:
    ParksManager(Progress::IPlayerService* playerService, Config* config, Clock::IServerTimerManager* clock = nullptr,
                 IAsyncProcessor* asyncProcessor = nullptr)
        : m_playerService(playerService), m_config(config), m_serverTimerManager(clock), m_asyncProcessor(asyncProcessor) {}
    ~ParksManager() override;
    void Initialize();
    void Dispose();
    // The park-action counter, once the game has one.
    void SetParkActionsService(Progression::IParkActionsService* service) { m_parkActionsService = service; }

    // ---- IParksManager ----
    Notice& CurrentParkUpdated() override { return m_currentParkUpdated; }
    ParkNotice& ErrorUpdatingPark() override { return m_errorUpdatingPark; }
    ParkNotice& ParkAvailable() override { return m_parkAvailable; }
    Notice& ParkPortalPreview() override { return m_parkPortalPreview; }
    ParkNotice& ParkAnnouncementCountdownFinished() override { return m_parkAnnouncementCountdownFinished; }
    ParkNotice& ParkCountdownFinished() override { return m_parkCountdownFinished; }
    ParkNotice& ParkCleared() override { return m_parkCleared; }

    const ById<ParkInfo>* Parks() const override { return m_parks ? &*m_parks : nullptr; }
    const ById<VModules::GameConfiguration::ConfigLoader::ParksContent>* ParksContent() const override {
        return m_parksContent ? &*m_parksContent : nullptr;
    }
    const ParkInfo* CurrentPark() const override;
    std::optional<std::string> CurrentParkId() const override { return m_currentPark; }
    const std::string& SpecialParkAvailable() const override { return m_specialParkAvailable; }
    bool InWorldMap() const override { return m_inWorldMap; }
    void SetInWorldMap(bool value) override { m_inWorldMap = value; }

    bool IsParkCloseConditionAccomplished(const std::string& parkId) const override;
    bool IsParkOpened(const std::string& parkId) const override;
    using IParksManager::UpdateCurrentPark;
    void UpdateCurrentPark(const std::string& parkId, const std::string& entrySource) override;
    void ClearPark(const std::string& parkId) override;
    bool FirstSpecialParkExpansionReached() const override;
    std::string GetFirstSpecialParkExpansion() const override;
    std::string GetFirstSpecialParkId() const override;
    void DebugReschedulePark(double seconds) override;
    std::string GetParkByTournamentId(const std::string& tournamentId) const override;
    void AddNewPersistentPark(const std::string& parkId) override;
    bool IsWorldMapPendingToPopUp() const override;

    // The same test and getter for the season pass's area.
    bool FirstPassExpansionReached() const;
    std::string GetFirstPassExpansion() const;

    // ---- for the parks loader ----
    bool HasPark(const std::string& parkId) const;
    // The level scene of a park; "MainParkLevel" when it names none.
    std::string LevelSceneOf(const std::string& parkId) const;

    // ---- the schedule, open for the developer panel and the tests ----
    const ParkInfo* FindPark(const std::string& parkId) const;
    const std::list<ParkOpeningRequest>& PendingParks() const { return m_listPendingParks; }
    const std::optional<ParkOpeningRequest>& NextParkOpeningRequestByDate() const { return m_nextParkOpeningRequestByDate; }
    bool CountdownRunning() const;
    bool DatedOpeningRunning() const;
    // The announcement of the park's current opening while it runs unfinished, else of its next one.
    Engine::DateTime GetNextOpeningAnnouncementDate(const std::string& parkId) const;
    Engine::DateTime GetParkCloseDateFromAnnouncementDate(const std::string& parkId, Engine::DateTime announcementDate) const;

private:
    Engine::DateTime Now() const;
    Progress::ProgressData* ProgressRecord() const;
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnCurrentParkDataLoaded(const std::string& parkId);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnPreviewExpansion(const GameEvents::OnPreviewExpansion& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);
    void Process();
    void BuildRegistry();
    void SetupParkPersistency(const std::string& parkId, std::optional<Engine::DateTime> scheduledDate);
    bool CloseCondition(const ParkInfo& park, const Progress::ParkData& record) const;

    // The schedule.
    void ProcessPlayerParks();
    void CheckParkTriggeredByExpansion(const std::string& parkId, bool force);
    void CheckParkTriggeredByDate(const std::string& parkId);
    void CheckPendingParks();
    void TriggerPark(const std::string& parkId, std::optional<Engine::DateTime> scheduledDate);
    bool PlayerFinishedParkPreviously(const std::string& parkId) const;
    bool IsPending(const std::string& parkId) const;
    void RemovePending(const std::string& parkId, ParkOpeningReason reason);
    void StartCountdown(const std::string& parkId, std::shared_ptr<Progress::ParkData> record);
    void StopCountdown();
    void StopDatedOpening();
    void TriggerCountdownDateNextOpeningRequest(const ParkOpeningRequest& request);
    Engine::Routine TriggeredCountdownParkRoutine(std::string parkId, std::shared_ptr<Progress::ParkData> record,
                                                  std::shared_ptr<bool> alive, uint64_t generation);
    Engine::Routine NextParkToTriggerOnDateTimeRoutine(ParkOpeningRequest request, std::shared_ptr<bool> alive,
                                                       uint64_t generation);

    Notice m_currentParkUpdated;
    ParkNotice m_errorUpdatingPark;
    ParkNotice m_parkAvailable;
    Notice m_parkPortalPreview;
    ParkNotice m_parkAnnouncementCountdownFinished;
    ParkNotice m_parkCountdownFinished;
    ParkNotice m_parkCleared;
    std::optional<ById<ParkInfo>> m_parks;
    std::optional<ById<VModules::GameConfiguration::ConfigLoader::ParksContent>> m_parksContent;
    std::optional<std::string> m_currentPark;
    std::string m_specialParkAvailable;
    bool m_inWorldMap = false;

    Progress::IPlayerService* m_playerService;
    Config* m_config;
    Clock::IServerTimerManager* m_serverTimerManager;
    IAsyncProcessor* m_asyncProcessor;
    Progression::IParkActionsService* m_parkActionsService = nullptr;
    bool m_configLoaded = false;
    bool m_currentParkAvailable = false;
    bool m_playerParksProcessed = false;
    VEventManager::Subscriptions m_subscriptions;

    std::optional<Engine::RoutineHandle> m_parkTriggeredCountdownRoutine;
    std::list<ParkOpeningRequest> m_listPendingParks;
    std::optional<ParkOpeningRequest> m_nextParkOpeningRequestByDate;
    std::optional<Engine::RoutineHandle> m_nextPendingParkToTriggerByDateRoutine;
    // A routine started from inside another may replace the handle while the
    // outer start is still returning; the generation tells which start is the live one.
    uint64_t m_countdownGeneration = 0;
    uint64_t m_datedGeneration = 0;
    // Routines end by themselves once the manager is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Keeps this service's place in the save's park-loaded notice while it is set up.
    std::shared_ptr<int> m_parkDataHook;
};

}  // namespace Bustlefield::ParksSystem

#pragma once
// The park report service: keeps the report of the park "main" up to date.
//
// At initialisation it builds the definition and one processor per configured
// field. While the main park is on screen it recalculates in passes that run
// on the main thread cut into time slices: automatically every
// parkReportFrequencyUpdateSeconds of real time once the park's buildings are
// placed and its first crowd spawned, and at once (forced, the changed field
// first) when a building, an evolution or a boost changes what it shows. A
// forced pass stops a running one at its next field; an automatic request
// while a pass runs is dropped. After each complete pass the next frame tick
// stores the park's income per minute into the park record
// (parkIncomePerMinute, which offline income, the investor and the gift
// popups read) and invokes ParkReportUpdated. Nothing else is saved; the
// service never asks for a save itself.
//
// Lifetime: bound in the base-parks context; Initialize, Tick per frame, Dispose.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Hooks.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"

class Config;
namespace GameEvents {
struct ParkInitialised;
struct ParkUninitialised;
struct ParkStoppedEvent;
struct AllParkBuildingsPlaced;
struct ParkPrepopulationFinishedEvent;
struct BuildingUpgraded;
struct BuildingPlaced;
struct EvolutionFinished;
struct BoostsUpdatedEvent;
}  // namespace GameEvents
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; class ParkReport; }
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; class BuildingModuleInfo; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Visitors { class EmotionManager; }

namespace Bustlefield::ParkReport {

class ParkReportManager : public IParkReportManager {
public:
    using Interfaces = Engine::DI::Interfaces<IParkReportManager>;
    static constexpr const char* kMainParkId = "main";

    ParkReportManager(Config* config, Progress::IPlayerService* playerService,
                      Clock::IServerTimerManager* serverTimerManager, Visitors::EmotionManager* emotionManager,
                      ParkBuildings::IBuildingsManager* buildingsManager, ParksSystem::IParksManager* parksManager,
                      IAsyncProcessor* asyncProcessor, CrowdSource crowd = {});
    ~ParkReportManager() override;

    void Initialize();
    void Tick();
    void Dispose();

    const std::function<void()>& ParkReportUpdated() const override { return m_parkReportUpdated; }
    void SetParkReportUpdated(std::function<void()> callback) override { m_parkReportUpdated = std::move(callback); }
    const std::function<void(ParkReportFieldProcessor&)>& ParkReportFieldUpdated() const override {
        return m_parkReportFieldUpdated;
    }
    void SetParkReportFieldUpdated(std::function<void(ParkReportFieldProcessor&)> callback) override {
        m_parkReportFieldUpdated = std::move(callback);
    }
    const ProcessorMap* FieldProcessorDictionary() const override { return m_fieldProcessorDictionary.get(); }
    const ParkReportInfo* GetParkReportInfo() const override { return m_parkReportInfo.get(); }
    bool TutorialArrowsCompleted() const override;
    void SetTutorialArrowsCompleted(bool value) override;
    void Calculate(bool force, std::function<void()> callback) override;

    // ---- read by tests and the developers' tools ----
    const std::vector<std::string>& DefaultOrder() const { return m_defaultOrderCalculationFieldProcessor; }
    const std::vector<std::string>& PrioritizeParkReportFieldId(const std::string& id);
    bool ValidPark() const { return m_validPark; }
    bool AutomaticRoutineRunning() const;
    bool UpdatingParkReport() const { return m_updatingParkReport; }
    // Complete passes published so far.
    int PublishedPasses() const { return m_publishedPasses; }

    // The event handlers (public so that tests can drive them without a bus).
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnParkStopped(const GameEvents::ParkStoppedEvent& e);
    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e);
    void OnParkPrepopulationFinished(const GameEvents::ParkPrepopulationFinishedEvent& e);
    void OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnEvolutionFinished(const GameEvents::EvolutionFinished& e);
    void OnBoostsUpdated(const GameEvents::BoostsUpdatedEvent& e);

    static bool BuildingUpgradeNeedsParkReportRecalculation(const VModules::GameConfiguration::ConfigLoader::Buildings* row,
                                                            const ParkBuildings::BuildingModuleInfo* moduleInfo);

private:
    using Row = VModules::GameConfiguration::ConfigLoader::ParkReport;

    void ProcessConfig();
    void ManageListeners(bool add);
    void ManageValidParkListeners(bool add);
    void ManageAutomaticCalculationRoutine(bool add);
    void DisableParkReportCalculations(const std::string& parkId);
    const std::vector<std::string>& GetListFieldCalculationOrder(const VModules::GameConfiguration::ConfigLoader::Buildings* row);
    void StartForcedPass(std::vector<std::string> order);
    Engine::Routine AutomaticCalculationRoutine();
    Engine::Routine ProcessParkReport(std::vector<std::string> order, bool force);
    Engine::Routine CalculateRoutine(bool force, std::function<void()> callback);
    void ForgetFinishedPasses();
    std::vector<std::string> MainParkEmotionIds() const;

    std::function<void()> m_parkReportUpdated;
    std::function<void(ParkReportFieldProcessor&)> m_parkReportFieldUpdated;
    std::shared_ptr<ProcessorMap> m_fieldProcessorDictionary;
    std::shared_ptr<ParkReportInfo> m_parkReportInfo;
    std::map<std::string, const Row*> m_parkReportConfig;

    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_serverTimerManager;
    Visitors::EmotionManager* m_emotionManager;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    ParksSystem::IParksManager* m_parksManager;
    IAsyncProcessor* m_asyncProcessor;
    // Where the visitors fields read the crowd (empty: the park scene's container).
    CrowdSource m_crowd;

    std::unique_ptr<ParkReportFieldProcessorFactory> m_fieldProcessorFactory;
    std::vector<std::string> m_defaultOrderCalculationFieldProcessor;
    std::map<std::string, std::vector<std::string>> m_prioritizeFieldsDictionary;

    bool m_validPark = false;
    bool m_allBuildingsPlaced = false;
    bool m_parkPrepopulated = false;
    std::optional<Engine::RoutineHandle> m_automaticCalculationRoutine;
    bool m_updatingParkReport = false;
    bool m_stopCurrentParkReportCalculation = false;
    float m_timeAcumWithoutParkReportUpdate = 0.0f;
    bool m_sendParkReportUpdated = false;

    // Passes started on the runner (forced and requested ones), stopped on disposal.
    std::vector<Engine::RoutineHandle> m_passRoutines;
    int m_publishedPasses = 0;
    bool m_initialized = false;
    VEventManager::Subscriptions m_subscriptions;
    VEventManager::Subscriptions m_validParkSubscriptions;
};

}  // namespace Bustlefield::ParkReport

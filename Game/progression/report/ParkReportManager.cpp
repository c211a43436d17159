/*
 * Runs the main park's report from configuration to publication. ProcessConfig turns the sheet
 * rows into tabs, fields and one processor for each field it keeps, and fixes the calculation
 * order that passes follow. Park events switch the work on and off through m_validPark, and both
 * the automatic routine and the building, evolution and boost handlers end up in
 * ProcessParkReport. That coroutine lets one pass calculate at a time by means of
 * m_updatingParkReport and m_stopCurrentParkReportCalculation, and a complete pass only raises
 * m_sendParkReportUpdated. Tick turns that flag into the stored income and the callback, so
 * Initialize must come first and Tick must keep being called.
 */
#include "Game/progression/report/ParkReportManager.h"

#include <algorithm>
#include <exception>

#include "Engine/Time/Invariant.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/config/Config.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/utilities/MeasureTimeUtil.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/ParkReportConstants.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportInfo.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkReport {

using namespace ParkReportConstants;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;
using Utilities::MeasureTimeUtil;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "ParkReport";
constexpr const char* kStagePass = "ParkReport";
constexpr const char* kStageField = "ParkReportField";

template <size_t N>
bool Contains(const std::array<ParkBuildings::ModuleStat, N>& list, ParkBuildings::ModuleStat stat) {
    return std::find(list.begin(), list.end(), stat) != list.end();
}
}  // namespace

// Only stores its collaborators: no listener is registered and no configuration is read until
// Initialize. The raw pointers are not owned, so the objects behind them must outlive this service
// or at least its Dispose.
ParkReportManager::ParkReportManager(Config* config, Progress::IPlayerService* playerService,
                                     Clock::IServerTimerManager* serverTimerManager, Visitors::EmotionManager* emotionManager,
                                     ParkBuildings::IBuildingsManager* buildingsManager,
                                     ParksSystem::IParksManager* parksManager, IAsyncProcessor* asyncProcessor,
                                     CrowdSource crowd)
    : m_config(config), m_playerService(playerService), m_serverTimerManager(serverTimerManager),
      m_emotionManager(emotionManager), m_buildingsManager(buildingsManager), m_parksManager(parksManager),
      m_asyncProcessor(asyncProcessor), m_crowd(std::move(crowd)) {
    m_sendParkReportUpdated = false;
}

ParkReportManager::~ParkReportManager() { Dispose(); }

// ---- initialisation and the definition -----------------------------------------------------

void ParkReportManager::Initialize() {
    // A second call does nothing, so listeners are not registered twice. Dispose clears the flag,
    // after which the service can be initialised again.
    if (m_initialized) return;
    m_initialized = true;
    ManageListeners(true);
    try {
        ProcessConfig();
    } catch (const std::exception& e) {
        // A malformed row leaves the definition incomplete; the fields read so far still run.
        BFTLogger::LogError(std::string("the report definition could not be built: ") + e.what(), kTag);
    }
}

// Asks the parks manager first and falls back to the configuration's own park rows when the
// manager, its content or the main park's entry is missing. With neither source the list is empty.
std::vector<std::string> ParkReportManager::MainParkEmotionIds() const {
    if (m_parksManager && m_parksManager->ParksContent())
        if (const auto* content = m_parksManager->ParksContent()->TryGet(kMainParkId)) return content->emotionIds;
    if (m_config && m_config->HasData())
        for (const auto& content : m_config->ParksContent())
            if (content.id == kMainParkId) return content.emotionIds;
    return {};
}

// Rebuilds the whole definition from the sheet. The rows are walked in calculation order, which
// becomes the default pass order, while the display order is restored afterwards from each field's
// sheet rank. For example, fields A (order 3) and B (order 1), in that sheet order, are calculated
// B, A but shown A, B.
void ParkReportManager::ProcessConfig() {
    m_fieldProcessorFactory = std::make_unique<ParkReportFieldProcessorFactory>(
        m_config, m_playerService, m_serverTimerManager, m_emotionManager, m_buildingsManager, m_crowd);
    // A new map rather than a cleared one: a pass in progress holds its own shared pointer to the
    // old map and goes on using it.
    m_fieldProcessorDictionary = std::make_shared<ProcessorMap>();
    m_parkReportConfig.clear();
    m_defaultOrderCalculationFieldProcessor.clear();
    m_prioritizeFieldsDictionary.clear();
    m_parkReportInfo = std::make_shared<ParkReportInfo>();
    // The containers are already reset here, so without configuration a pass finds an empty
    // processor map instead of a null one. The check also protects the dereference of m_config
    // further down.
    if (!m_config || !m_config->HasData()) {
        BFTLogger::LogError("no configuration: the report has no fields", kTag);
        return;
    }

    struct Ranked {
        const Row* row;
        int rank;  // sheet rank among the field rows
    };
    std::vector<Ranked> rows;
    int fieldRank = 0;
    // Only field rows consume a rank. Other rows get -1, which is never read, because only fields
    // reach the kept list.
    for (const auto& row : m_config->ParkReport())
        rows.push_back({&row, row.component == FIELD_COMPONENT ? fieldRank++ : -1});
    // The sort is stable, so rows with the same fieldCalculationOrder keep their sheet order.
    std::stable_sort(rows.begin(), rows.end(), [](const Ranked& a, const Ranked& b) {
        return a.row->fieldCalculationOrder < b.row->fieldCalculationOrder;
    });

    const auto emotionIds = MainParkEmotionIds();
    std::vector<std::pair<int, std::shared_ptr<ParkReportField>>> kept;
    for (const auto& [row, rank] : rows) {
        // Raw pointers into the configuration's rows: they are valid only as long as those rows
        // stay in place. PrioritizeParkReportFieldId reads the calculation order through them. If
        // an id occurs twice, the row later in calculation order wins.
        m_parkReportConfig[row->id] = row;
        if (row->component == TAB_COMPONENT) {
            m_parkReportInfo->ListParkReportTabs.push_back(
                std::make_shared<ParkReportTab>(row->id, row->title, row->title, row->tabIndex, row->template_));
        } else if (row->component == FIELD_COMPONENT) {
            const auto format = ParseParkReportFieldFormatFromString(row->fieldFormat);
            auto entries = ParseChartBreakdownMetadata(format, row->id, row->formatMetadata, *m_config, emotionIds);
            auto field = std::make_shared<ParkReportField>(row->id, row->tabIndex, row->title, row->trophy, row->template_,
                                                           row->title, format, row->formatMetadata, std::move(entries),
                                                           row->showInReport);
            auto processor = m_fieldProcessorFactory->CreateParkReportFieldProcessor(field, kMainParkId);
            // A field for which the factory returns no processor is left out of the tabs and of
            // the default order alike, so each id in the default order has an entry in the map.
            if (!processor) continue;
            (*m_fieldProcessorDictionary)[row->id] = processor;
            kept.emplace_back(rank, field);
            m_defaultOrderCalculationFieldProcessor.push_back(row->id);
        }
    }

    auto& tabs = m_parkReportInfo->ListParkReportTabs;
    // Tabs must be sorted before the fields are handed out, because a field's TabIndex is used
    // below as a position in this list, not compared with the tab's own index. The two agree when
    // the sheet numbers its tabs 0, 1, 2 and so on; with tabs 0 and 2 alone, a field naming tab 2
    // is refused, since the list has two elements.
    std::stable_sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a->TabIndex < b->TabIndex; });
    // Back from calculation order to sheet order, so that each tab receives its fields in the
    // order they are displayed.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, field] : kept) {
        if (field->TabIndex < 0 || static_cast<size_t>(field->TabIndex) >= tabs.size()) {
            BFTLogger::LogError("field " + field->FieldId + " names tab " + std::to_string(field->TabIndex) +
                                    ", which the report does not have: it is calculated but shown in no tab",
                                kTag);
            // Only the display is skipped: the processor was registered in the loop above.
            continue;
        }
        tabs[static_cast<size_t>(field->TabIndex)]->ListParkReportFields.push_back(field);
    }
}

// ---- listeners -------------------------------------------------------------------------------

void ParkReportManager::ManageListeners(bool add) {
    if (add) {
        // These three stay registered from Initialize to Dispose, since they decide when the main
        // park is present. The handlers that trigger calculations are held in a separate set, so
        // they can be dropped without losing these.
        m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ParkReportManager::OnParkInitialised);
        m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &ParkReportManager::OnParkUninitialised);
        m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &ParkReportManager::OnParkStopped);
    } else {
        m_subscriptions.Clear();
    }
}

void ParkReportManager::ManageValidParkListeners(bool add) {
    if (add) {
        m_validParkSubscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &ParkReportManager::OnAllParkBuildingsPlaced);
        m_validParkSubscriptions.Listen<GameEvents::ParkPrepopulationFinishedEvent>(this, &ParkReportManager::OnParkPrepopulationFinished);
        m_validParkSubscriptions.Listen<GameEvents::BuildingUpgraded>(this, &ParkReportManager::OnBuildingUpgraded);
        m_validParkSubscriptions.Listen<GameEvents::BuildingPlaced>(this, &ParkReportManager::OnBuildingPlaced);
        m_validParkSubscriptions.Listen<GameEvents::EvolutionFinished>(this, &ParkReportManager::OnEvolutionFinished);
        m_validParkSubscriptions.Listen<GameEvents::BoostsUpdatedEvent>(this, &ParkReportManager::OnBoostsUpdated);
    } else {
        m_validParkSubscriptions.Clear();
    }
}

// ---- park lifecycle ------------------------------------------------------------------------

void ParkReportManager::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    // Another park's initialisation clears the flag, and a running pass then stops before its next
    // field.
    m_validPark = e.parkId == kMainParkId;
    if (!m_validPark) return;
    m_timeAcumWithoutParkReportUpdate = 0.0f;
    ManageValidParkListeners(true);
}

void ParkReportManager::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) {
    m_allBuildingsPlaced = true;
    // The two readiness events may arrive in either order: each handler records its own and starts
    // the routine only if the other has already been seen.
    if (m_parkPrepopulated) ManageAutomaticCalculationRoutine(true);
}

void ParkReportManager::OnParkPrepopulationFinished(const GameEvents::ParkPrepopulationFinishedEvent&) {
    m_parkPrepopulated = true;
    if (m_allBuildingsPlaced) ManageAutomaticCalculationRoutine(true);
}

void ParkReportManager::OnParkUninitialised(const GameEvents::ParkUninitialised& e) { DisableParkReportCalculations(e.parkId); }
void ParkReportManager::OnParkStopped(const GameEvents::ParkStoppedEvent& e) { DisableParkReportCalculations(e.parkId); }

void ParkReportManager::DisableParkReportCalculations(const std::string& parkId) {
    // Both the uninitialised and the stopped event lead here. Whichever comes second finds
    // m_validPark already false and returns.
    if (!m_validPark || parkId != kMainParkId) return;
    m_validPark = false;
    m_allBuildingsPlaced = false;
    m_parkPrepopulated = false;
    // Drops a finished pass that Tick has not yet published, so that it is not published when the
    // park is next entered.
    m_sendParkReportUpdated = false;
    ManageValidParkListeners(false);
    // Stops only the automatic routine. Passes in m_passRoutines end by themselves when they next
    // test m_validPark.
    ManageAutomaticCalculationRoutine(false);
}

bool ParkReportManager::AutomaticRoutineRunning() const {
    return m_automaticCalculationRoutine && m_automaticCalculationRoutine->IsRunning();
}

void ParkReportManager::ManageAutomaticCalculationRoutine(bool add) {
    if (add) {
        // At most one automatic routine exists: a start request while one is running is ignored.
        if (AutomaticRoutineRunning() || !m_asyncProcessor) return;
        m_automaticCalculationRoutine = m_asyncProcessor->StartRoutine(AutomaticCalculationRoutine());
        return;
    }
    if (m_automaticCalculationRoutine && m_asyncProcessor) m_asyncProcessor->StopRoutine(m_automaticCalculationRoutine);
    m_automaticCalculationRoutine.reset();
}

// Runs one pass at once, then repeats whenever the accumulated waiting time reaches the configured
// frequency. Each pass that starts, forced ones included, resets the accumulator. With a frequency
// of 60, a building upgrade after 45 seconds puts it back to 0, and the next automatic pass comes
// about 60 seconds after the upgrade.
Engine::Routine ParkReportManager::AutomaticCalculationRoutine() {
    if (!m_validPark) co_return;
    co_await ProcessParkReport(m_defaultOrderCalculationFieldProcessor, false);
    for (;;) {
        // Read each time: a configuration update applies to the next wait.
        for (;;) {
            const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
            const float frequency = settings ? static_cast<float>(settings->parkReportFrequencyUpdateSeconds) : 0.0f;
            if (!(m_timeAcumWithoutParkReportUpdate < frequency)) break;
            // Waiting in steps of one second, instead of once for the full period, lets the loop
            // notice a changed frequency or an accumulator reset by another pass.
            co_await Engine::Wait::SecondsRealtime(1.0f);
            m_timeAcumWithoutParkReportUpdate += 1.0f;
        }
        // Guarantees a suspension in every round. With a frequency of 0 the inner loop is left at
        // once and the pass may return immediately, so without this wait the routine could spin
        // without giving the frame back.
        co_await Engine::Wait::NextFrame();
        if (!m_validPark) co_return;
        co_await ProcessParkReport(m_defaultOrderCalculationFieldProcessor, false);
    }
}

// ---- event-triggered passes ----------------------------------------------------------------

bool ParkReportManager::BuildingUpgradeNeedsParkReportRecalculation(
    const VModules::GameConfiguration::ConfigLoader::Buildings* row, const ParkBuildings::BuildingModuleInfo* moduleInfo) {
    // Decides in two stages: first whether this kind of building affects the report at all, then,
    // if a module was upgraded, whether the statistic it modifies is in the list for that kind.
    // The attraction test looks at the category and comes before the tests on the type.
    if (!row) return false;
    const bool attraction = row->category == BuildingCategory::Attraction;
    const auto type = row->type;
    if (!attraction && type != BuildingType::Entrance && type != BuildingType::Food && type != BuildingType::Tree &&
        type != BuildingType::WishingWell)
        return false;
    // Without module information, as when a building is placed, any building of a relevant kind
    // counts.
    if (!moduleInfo) return true;
    const auto stat = moduleInfo->statModified();
    if (attraction) return Contains(UPDATE_PARK_REPORT_ATTRACTION_MODULES, stat);
    if (type == BuildingType::Entrance) return Contains(UPDATE_PARK_REPORT_ENTRANCE_MODULES, stat);
    if (type == BuildingType::WishingWell) return Contains(UPDATE_PARK_REPORT_WISHING_WELL_MODULES, stat);
    if (type == BuildingType::Food) return Contains(UPDATE_PARK_REPORT_FOOD_STANDS_MODULES, stat);
    return true;  // a tree
}

// Chooses which field goes first, so that the figure the player has just changed is refreshed
// before the others. Entrances, wishing wells and a null row use the default order.
const std::vector<std::string>& ParkReportManager::GetListFieldCalculationOrder(
    const VModules::GameConfiguration::ConfigLoader::Buildings* row) {
    if (row && row->category == BuildingCategory::Attraction) return PrioritizeParkReportFieldId(ATTRACTIONS_FIELD_BREAKDOWN);
    if (row && row->type == BuildingType::Food) return PrioritizeParkReportFieldId(SHOPS_FIELD_BREAKDOWN);
    if (row && row->type == BuildingType::Tree) return PrioritizeParkReportFieldId(DECORATIONS_FIELD_TREES);
    return m_defaultOrderCalculationFieldProcessor;
}

// Returns the default order with the given id moved to the front, built on first use and then
// cached. With a default of A, B, C, asking for C gives C, A, B. An id that is not in the default
// order leaves it unchanged. The reference stays valid while other ids are added, because map
// nodes do not move, but not after ProcessConfig or Dispose clears the cache.
const std::vector<std::string>& ParkReportManager::PrioritizeParkReportFieldId(const std::string& id) {
    if (auto it = m_prioritizeFieldsDictionary.find(id); it != m_prioritizeFieldsDictionary.end()) return it->second;
    auto order = m_defaultOrderCalculationFieldProcessor;
    auto rank = [this](const std::string& field) {
        auto it = m_parkReportConfig.find(field);
        return it != m_parkReportConfig.end() && it->second ? it->second->fieldCalculationOrder : 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
        // The chosen id sorts before everything except itself. Returning false when both sides are
        // that id keeps the comparison a strict weak ordering, as std::stable_sort requires.
        if (a == id) return b != id;
        if (b == id) return false;
        return rank(a) < rank(b);
    });
    return m_prioritizeFieldsDictionary.emplace(id, std::move(order)).first->second;
}

void ParkReportManager::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (!BuildingUpgradeNeedsParkReportRecalculation(e.buildingConfig, e.moduleInfo)) return;
    StartForcedPass(GetListFieldCalculationOrder(e.buildingConfig));
}

void ParkReportManager::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!BuildingUpgradeNeedsParkReportRecalculation(e.building, nullptr)) return;
    StartForcedPass(GetListFieldCalculationOrder(e.building));
}

void ParkReportManager::OnEvolutionFinished(const GameEvents::EvolutionFinished&) {
    StartForcedPass(PrioritizeParkReportFieldId(ATTRACTIONS_FIELD_EVOLUTIONS));
}

void ParkReportManager::OnBoostsUpdated(const GameEvents::BoostsUpdatedEvent&) {
    StartForcedPass(m_defaultOrderCalculationFieldProcessor);
}

// Called before a new handle is stored, so the list does not grow with each event over a long
// session.
void ParkReportManager::ForgetFinishedPasses() {
    std::erase_if(m_passRoutines, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
}

// Takes the order by value because the pass outlives this call: a coroutine keeps its parameters
// in its frame, whereas a reference into the cache could be cleared while the pass is suspended.
void ParkReportManager::StartForcedPass(std::vector<std::string> order) {
    if (!m_asyncProcessor) return;
    ForgetFinishedPasses();
    if (auto handle = m_asyncProcessor->StartRoutine(ProcessParkReport(std::move(order), true)))
        m_passRoutines.push_back(*handle);
}

void ParkReportManager::Calculate(bool force, std::function<void()> callback) {
    if (!m_asyncProcessor) {
        // Without a runner nothing is calculated, but the caller is still told that the request is
        // over.
        if (callback) callback();
        return;
    }
    ForgetFinishedPasses();
    if (auto handle = m_asyncProcessor->StartRoutine(CalculateRoutine(force, std::move(callback))))
        m_passRoutines.push_back(*handle);
}

// The callback follows the return of the pass, whatever its outcome. It therefore also runs when
// the pass was skipped because the park is not ready, or because another one was running and force
// was false, so it is no proof of fresh values.
Engine::Routine ParkReportManager::CalculateRoutine(bool force, std::function<void()> callback) {
    co_await ProcessParkReport(m_defaultOrderCalculationFieldProcessor, force);
    if (callback) callback();
}

// ---- the pass ------------------------------------------------------------------------------

Engine::Routine ParkReportManager::ProcessParkReport(std::vector<std::string> order, bool force) {
    // Placed buildings are required but the prepopulated crowd is not, so a forced pass may run
    // before the automatic routine has started.
    if (!m_validPark || !m_fieldProcessorDictionary || !m_allBuildingsPlaced) co_return;
    if (m_updatingParkReport) {
        if (!force) co_return;
        // Handover to a forced pass: the running one sees the flag before its next field, leaves
        // its loop and clears m_updatingParkReport, which ends the wait. The flag must then be
        // lowered, or this pass would stop itself at its own first field.
        m_stopCurrentParkReportCalculation = true;
        co_await Engine::Wait::While([this] { return m_updatingParkReport; });
        m_stopCurrentParkReportCalculation = false;
    }
    // Tested again because the park may have been left, or the service disposed, during the wait.
    if (!m_validPark || !m_fieldProcessorDictionary) co_return;

    m_timeAcumWithoutParkReportUpdate = 0.0f;
    double sliceMilliseconds = 0.0;
    m_updatingParkReport = true;
    bool allFields = true;
    MeasureTimeUtil::StartTimeStage(kStagePass);
    // Keeps the processors alive through the slices even if the map is replaced.
    const auto processors = m_fieldProcessorDictionary;
    // Done for the whole order before the first field, so no processor is reached with its old
    // date after a slice boundary.
    if (force)
        for (const auto& id : order)
            if (auto it = processors->find(id); it != processors->end()) it->second->CleanLastCalculationDate();
    if (m_fieldProcessorFactory) m_fieldProcessorFactory->Families().calculationsLog = "Calculations:\n";

    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    for (const auto& id : order) {
        auto it = processors->find(id);
        if (it == processors->end()) continue;
        const double budget = settings ? static_cast<double>(settings->parkReportLimitMillisecondsSyncCalculation) : 0.0;
        // The budget is tested between fields, so a single slow field can exceed it. With a budget
        // of 4 ms and fields taking 3, 2 and 1 ms, the first two run in one frame (3 is not above
        // 4), then 5 is, and the third waits for the next frame. Without settings the budget is 0,
        // and any measured time causes a wait.
        if (sliceMilliseconds > budget) {
            sliceMilliseconds = 0.0;
            co_await Engine::Wait::NextFrame();
        }
        // Must come after the possible wait for a frame, since that is when the park can go away
        // or a forced pass can ask for the turn.
        if (!m_validPark || m_stopCurrentParkReportCalculation) {
            allFields = false;
            break;
        }
        MeasureTimeUtil::StartTimeStage(kStageField);
        try {
            it->second->Calculate();
        } catch (const std::exception& e) {
            // One failing field does not end the pass: the others are still calculated, its update
            // callback still runs, and the pass still counts as complete.
            BFTLogger::LogWarning(std::string("Park Report issue: ") + e.what(), kTag);
        }
        // Converts the measured time to milliseconds at 10,000 units each: 25,000 gives 2.5.
        sliceMilliseconds += static_cast<double>(MeasureTimeUtil::StopTimeStage(kStageField)) / 10000.0;
        if (m_parkReportFieldUpdated) m_parkReportFieldUpdated(*it->second);
    }
    MeasureTimeUtil::StopTimeStage(kStagePass);
    m_updatingParkReport = false;
    // An interrupted pass is not published, although the fields it did reach have already been
    // reported one by one.
    if (allFields && !m_stopCurrentParkReportCalculation) m_sendParkReportUpdated = true;
}

// ---- publication ---------------------------------------------------------------------------

void ParkReportManager::Tick() {
    // Publishes on the frame tick rather than inside the pass. Because the request is a flag and
    // not a count, two passes completed between ticks give one publication.
    if (!m_validPark || !m_sendParkReportUpdated) return;
    if (m_fieldProcessorDictionary)
        if (auto it = m_fieldProcessorDictionary->find(PARK_FIELD_INCOME); it != m_fieldProcessorDictionary->end())
            if (auto* income = dynamic_cast<ParkReportFieldParkIncome*>(it->second.get())) {
                auto* park = m_playerService && m_playerService->IsPlayerDataLoaded()
                                 ? m_playerService->Progress().currentParkData.get()
                                 : nullptr;
                // Without a loaded park record only the storing is skipped; the pass is still
                // published below.
                if (park) {
                    park->parkIncomePerMinute = income->TotalParkIncomePerMinute;
                    BFTLogger::Log("park income per minute: " +
                                       Engine::Invariant::Format(income->TotalParkIncomePerMinute),
                                   kTag);
                }
            }
    // Lowered before the callback, so a request raised while the callback runs is kept for the
    // next tick.
    m_sendParkReportUpdated = false;
    ++m_publishedPasses;
    if (m_parkReportUpdated) m_parkReportUpdated();
}

// ---- the tutorial flag ---------------------------------------------------------------------

bool ParkReportManager::TutorialArrowsCompleted() const {
    // Reads as false until the player's data is loaded. The setter below ignores the value in that
    // state, so it has to be called after loading to have an effect.
    return m_playerService && m_playerService->IsPlayerDataLoaded() &&
           m_playerService->Progress().reportTutorialArrowsCompleted;
}

void ParkReportManager::SetTutorialArrowsCompleted(bool value) {
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        m_playerService->Progress().reportTutorialArrowsCompleted = value;
}

// ---- disposal ------------------------------------------------------------------------------

void ParkReportManager::Dispose() {
    // Makes a repeated call harmless, including the one from the destructor after an explicit
    // Dispose.
    if (!m_initialized) return;
    m_initialized = false;
    m_sendParkReportUpdated = false;
    m_validPark = false;
    ManageListeners(false);
    ManageValidParkListeners(false);
    ManageAutomaticCalculationRoutine(false);
    // Routines are stopped before the processors are disposed: a suspended pass shares the
    // processor map and would otherwise resume on disposed processors.
    for (const auto& handle : m_passRoutines)
        if (m_asyncProcessor) m_asyncProcessor->StopRoutine(handle);
    m_passRoutines.clear();
    // Reset by hand, because a stopped pass does not reach the lines that would clear these flags.
    // Left set, m_updatingParkReport would block later passes after a new Initialize.
    m_updatingParkReport = false;
    m_stopCurrentParkReportCalculation = false;
    m_defaultOrderCalculationFieldProcessor.clear();
    m_prioritizeFieldsDictionary.clear();
    if (m_parkReportInfo) m_parkReportInfo->Dispose();
    if (m_fieldProcessorDictionary) {
        for (auto& [id, processor] : *m_fieldProcessorDictionary)
            if (processor) processor->Dispose();
        // Emptied as well as released, so that any other holder of the shared map sees no disposed
        // processors.
        m_fieldProcessorDictionary->clear();
    }
    if (m_fieldProcessorFactory) m_fieldProcessorFactory->Dispose();
    m_fieldProcessorDictionary.reset();
    m_parkReportInfo.reset();
    m_fieldProcessorFactory.reset();
    m_parkReportConfig.clear();
}

}  // namespace Bustlefield::ParkReport

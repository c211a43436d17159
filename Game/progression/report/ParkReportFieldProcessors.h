#pragma once
// One processor per park-report field: it calculates the field's values for
// one park and keeps them in its output properties, where the report screen
// and the trophies read them by field id.
//
// Fields drawing on the same data form a family with one cache and one
// last-calculation time, kept in the report's ParkReportFamilies (one per
// factory, so two reports never share figures): the first member calculated
// after the family's minimum interval recomputes the cache, every member
// copies its outputs from it. The trees field has an interval of its own; days opened, visitors
// through the entrance and visitors now are read on every call.
//
// Processors change nothing outside themselves; a missing source (no park
// record, no catalogue entry, no visitor container yet) makes Calculate throw,
// and the report service logs it and goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Time/DateTime.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/OrderedMap.h"
#include "Game/progression/report/ParkReportInfo.h"
#include "VEventManager/Subscriptions.h"

class Config;
namespace Engine { class GameObject; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::ParksSystem { struct SetupLevelParkEvent; }
namespace Bustlefield::Visitors { class EmotionManager; class VisitorGeneric; }

namespace Bustlefield::ParkReport {

template <class V>
using ReportMap = Progress::OrderedMap<std::string, V>;

// One visitor as the visitors family reads it: its mood's critical state.
struct SeenVisitor {
    Visitors::EmotionCriticalState state = Visitors::EmotionCriticalState::None;
};
// Where the visitors family reads the crowd from. Empty: the visitor container
// the park scene announces (SetupLevelParkEvent).
using CrowdSource = std::function<std::vector<SeenVisitor>()>;

// The families' caches of one report, shared by the processors the factory made.
struct ParkReportFamilies {
    using StateCounts = Progress::OrderedMap<Visitors::EmotionCriticalState, int32_t>;

    struct Attractions {
        int32_t built = 0;
        int32_t evolutions = 0;
        float income = 0.0f;
        std::shared_ptr<ReportMap<float>> incomePerMinute;
        std::shared_ptr<ReportMap<int32_t>> evolutionLevels;
        Engine::DateTime lastCalculated = Engine::DateTime::MinValue();
    } attractions;

    struct Shops {
        int32_t amount = 0;
        float incomePerMinute = 0.0f;
        std::shared_ptr<ReportMap<float>> incomePerMinuteByShop;
        Engine::DateTime lastCalculated = Engine::DateTime::MinValue();
    } shops;

    struct Crowd {
        // A count, not the visitors: they may be gone by the next read.
        int32_t activeCount = 0;
        std::shared_ptr<StateCounts> byCriticalState;
        Engine::DateTime lastCalculated = Engine::DateTime::MinValue();
        CrowdSource source;
    } visitors;

    struct Park {
        float totalIncome = 0.0f;
        float attractionsPercent = 0.0f;
        float shopsPercent = 0.0f;
        float entrancePercent = 0.0f;
        float exitPercent = 0.0f;
        float wishingWellPercent = 0.0f;
        float othersPercent = 0.0f;
        std::shared_ptr<ReportMap<float>> percentBreakdown;
        std::shared_ptr<ReportMap<float>> percentChart;
        Engine::DateTime lastCalculated = Engine::DateTime::MinValue();
        // The "earns nothing yet" notice is logged once per report.
        bool zeroIncomeLogged = false;
    } park;

    // The diagnostic text of the current pass; the service restarts it per pass.
    std::string calculationsLog;
};
using FamiliesPtr = std::shared_ptr<ParkReportFamilies>;

class ParkReportFieldProcessor {
public:
    ParkReportFieldProcessor(std::shared_ptr<ParkReportField> field, std::string parkId,
                             Clock::IServerTimerManager* serverTimerManager, int32_t minSecondsUpdate,
                             FamiliesPtr families)
        : parkReportField(std::move(field)), parkId(std::move(parkId)), m_parkReportMinSecondsUpdate(minSecondsUpdate),
          m_serverTimerManager(serverTimerManager),
          m_families(families ? std::move(families) : std::make_shared<ParkReportFamilies>()) {}
    virtual ~ParkReportFieldProcessor() = default;
    ParkReportFieldProcessor(const ParkReportFieldProcessor&) = delete;
    ParkReportFieldProcessor& operator=(const ParkReportFieldProcessor&) = delete;

    const std::string& ParkReportFieldId() const { return parkReportField->FieldId; }
    const ParkReportField& Field() const { return *parkReportField; }

    virtual void Dispose() {}
    virtual void Calculate() = 0;
    virtual void CleanLastCalculationDate() {}

protected:
    // True (and `last` moved to now) when more than the minimum interval has passed since `last`.
    bool CheckValidCalculation(Engine::DateTime& last) const;
    void PrintField(const std::string& value) const;
    // The processor's park record; throws when there is none.
    Progress::ParkData& Park(Progress::IPlayerService* playerService) const;

    std::shared_ptr<ParkReportField> parkReportField;
    std::string parkId;
    int32_t m_parkReportMinSecondsUpdate = 0;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    FamiliesPtr m_families;
};

// ---- attractions: built, evolutions and income per minute of the park's rides ----
class ParkReportFieldAttractionsProcessor : public ParkReportFieldProcessor {
public:
    ParkReportFieldAttractionsProcessor(std::shared_ptr<ParkReportField> field, std::string parkId,
                                        Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                                        Progress::IPlayerService* playerService,
                                        ParkBuildings::IBuildingsManager* buildingsManager, float onRideWeight)
        : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
          m_playerService(playerService), m_buildingsManager(buildingsManager),
          m_parkReportAttractionsOnRideWeight(onRideWeight) {}
    void Dispose() override;
    void Calculate() override;
    void CleanLastCalculationDate() override { Family().lastCalculated = Engine::DateTime::MinValue(); }

protected:
    ParkReportFamilies::Attractions& Family() const { return m_families->attractions; }

private:
    void UpdateCurrentAttractions();
    Progress::IPlayerService* m_playerService;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    float m_parkReportAttractionsOnRideWeight;
};

class ParkReportFieldAttractionsIncome : public ParkReportFieldAttractionsProcessor {
public:
    using ParkReportFieldAttractionsProcessor::ParkReportFieldAttractionsProcessor;
    float TotalAttractionsIncome = 0.0f;
    void Calculate() override;
};
class ParkReportFieldAttractionsBuilt : public ParkReportFieldAttractionsProcessor {
public:
    using ParkReportFieldAttractionsProcessor::ParkReportFieldAttractionsProcessor;
    int32_t TotalAttractionsBuilt = 0;
    void Calculate() override;
};
class ParkReportFieldAttractionsEvolutions : public ParkReportFieldAttractionsProcessor {
public:
    using ParkReportFieldAttractionsProcessor::ParkReportFieldAttractionsProcessor;
    int32_t TotalAttractionsEvolutions = 0;
    void Calculate() override;
};
class ParkReportFieldAttractionsBreakdown : public ParkReportFieldAttractionsProcessor {
public:
    using ParkReportFieldAttractionsProcessor::ParkReportFieldAttractionsProcessor;
    std::shared_ptr<ReportMap<float>> AttractionsIncomePerMinute;
    std::shared_ptr<ReportMap<int32_t>> AttractionsEvolutions;
    void Calculate() override;
};

// ---- shops: the food stands placed and their income per minute ----
class ParkReportFieldShopsProcessor : public ParkReportFieldProcessor {
public:
    ParkReportFieldShopsProcessor(std::shared_ptr<ParkReportField> field, std::string parkId,
                                  Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                                  Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager)
        : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
          m_playerService(playerService), m_buildingsManager(buildingsManager) {}
    void Dispose() override;
    void Calculate() override;
    void CleanLastCalculationDate() override { Family().lastCalculated = Engine::DateTime::MinValue(); }

protected:
    ParkReportFamilies::Shops& Family() const { return m_families->shops; }

private:
    void UpdateCurrentShops();
    Progress::IPlayerService* m_playerService;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
};

class ParkReportFieldShopsIncome : public ParkReportFieldShopsProcessor {
public:
    using ParkReportFieldShopsProcessor::ParkReportFieldShopsProcessor;
    float TotalShopsIncomePerMinute = 0.0f;
    void Calculate() override;
};
class ParkReportFieldShopsBuilt : public ParkReportFieldShopsProcessor {
public:
    using ParkReportFieldShopsProcessor::ParkReportFieldShopsProcessor;
    int32_t ShopsBuilt = 0;
    void Calculate() override;
};
class ParkReportFieldShopsBreakdown : public ParkReportFieldShopsProcessor {
public:
    using ParkReportFieldShopsProcessor::ParkReportFieldShopsProcessor;
    std::shared_ptr<ReportMap<float>> ShopsIncome;
    void Calculate() override;
};

// ---- visitors: the active visitors of the park scene and their critical states ----
class ParkReportFieldVisitorsProcessor : public ParkReportFieldProcessor {
public:
    using StateCounts = ParkReportFamilies::StateCounts;

    ParkReportFieldVisitorsProcessor(std::shared_ptr<ParkReportField> field, std::string parkId,
                                     Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                                     Progress::IPlayerService* playerService, Visitors::EmotionManager* emotionManager);
    ~ParkReportFieldVisitorsProcessor() override;
    void Dispose() override;
    void Calculate() override;
    void CleanLastCalculationDate() override { Family().lastCalculated = Engine::DateTime::MinValue(); }

protected:
    ParkReportFamilies::Crowd& Family() const { return m_families->visitors; }
    int32_t ActiveCount() const { return Family().activeCount; }
    bool IsPositive(Visitors::EmotionCriticalState state) const;
    // Sums of the counted states that are positive and that are not.
    void GoodAndBad(int32_t& good, int32_t& bad) const;
    Visitors::EmotionManager* m_emotionManager;

private:
    void UpdateActiveVisitors();
    std::vector<SeenVisitor> ReadVisitors() const;
    void OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e);

    Progress::IPlayerService* m_playerService;
    Engine::Ref<Engine::GameObject> m_countVisitors;
    VEventManager::Subscriptions m_subscriptions;
};

// The active visitors under a visitor container, with their moods' critical states.
std::vector<SeenVisitor> ReadCrowd(Engine::GameObject* container);

class ParkReportFieldVisitorsSatisfaction : public ParkReportFieldVisitorsProcessor {
public:
    using ParkReportFieldVisitorsProcessor::ParkReportFieldVisitorsProcessor;
    float VisitorsSatisfaction = 0.0f;
    void Calculate() override;
};
class ParkReportFieldVisitorsChart : public ParkReportFieldVisitorsProcessor {
public:
    using ParkReportFieldVisitorsProcessor::ParkReportFieldVisitorsProcessor;
    std::shared_ptr<ReportMap<float>> VisitorsChart;
    void Calculate() override;
    void Dispose() override;
};
class ParkReportFieldVisitorsBreakdown : public ParkReportFieldVisitorsProcessor {
public:
    using ParkReportFieldVisitorsProcessor::ParkReportFieldVisitorsProcessor;
    std::shared_ptr<Progress::OrderedMap<Visitors::EmotionCriticalState, float>> VisitorEmotions;
    void Calculate() override;
};

// ---- park: the total income per minute and its category shares ----
class ParkReportFieldParkProcessor : public ParkReportFieldProcessor {
public:
    ParkReportFieldParkProcessor(std::shared_ptr<ParkReportField> field, std::string parkId,
                                 Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                                 Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager,
                                 std::shared_ptr<ParkReportFieldAttractionsIncome> attractionsIncome,
                                 std::shared_ptr<ParkReportFieldShopsIncome> shopsIncome,
                                 std::shared_ptr<ParkReportFieldVisitorsSatisfaction> visitorsSatisfaction)
        : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
          m_playerService(playerService), m_buildingsManager(buildingsManager),
          m_parkReportFieldAttractionsIncome(std::move(attractionsIncome)),
          m_parkReportFieldShopsIncome(std::move(shopsIncome)),
          m_parkReportFieldVisitorsSatisfaction(std::move(visitorsSatisfaction)) {}
    void Dispose() override;
    void Calculate() override;
    void CleanLastCalculationDate() override { Family().lastCalculated = Engine::DateTime::MinValue(); }

protected:
    ParkReportFamilies::Park& Family() const { return m_families->park; }

    float ExtractParkReportCategoryValue(const std::string& id) const;
    // Fills an emptied share map from the field's entries, then hands it out.
    void FillShares(ReportMap<float>& map) const;

private:
    void UpdateCurrentPark();
    Progress::IPlayerService* m_playerService;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    std::shared_ptr<ParkReportFieldAttractionsIncome> m_parkReportFieldAttractionsIncome;
    std::shared_ptr<ParkReportFieldShopsIncome> m_parkReportFieldShopsIncome;
    std::shared_ptr<ParkReportFieldVisitorsSatisfaction> m_parkReportFieldVisitorsSatisfaction;
};

class ParkReportFieldParkIncome : public ParkReportFieldParkProcessor {
public:
    using ParkReportFieldParkProcessor::ParkReportFieldParkProcessor;
    float TotalParkIncomePerMinute = 0.0f;
    void Calculate() override;
};
class ParkReportFieldParkChart : public ParkReportFieldParkProcessor {
public:
    using ParkReportFieldParkProcessor::ParkReportFieldParkProcessor;
    std::shared_ptr<ReportMap<float>> ParkIncomePercentChart;
    void Calculate() override;
};
class ParkReportFieldParkBreakdown : public ParkReportFieldParkProcessor {
public:
    using ParkReportFieldParkProcessor::ParkReportFieldParkProcessor;
    std::shared_ptr<ReportMap<float>> ParkIncomePercentBreakdown;
    void Calculate() override;
};

// ---- outside the families ----
class ParkReportFieldDecorationsTrees : public ParkReportFieldProcessor {
public:
    ParkReportFieldDecorationsTrees(std::shared_ptr<ParkReportField> field, std::string parkId,
                                    Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                                    Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager)
        : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
          m_playerService(playerService), m_buildingsManager(buildingsManager) {}
    int32_t Trees = 0;
    void Calculate() override;
    void CleanLastCalculationDate() override { m_lastTreesCalculated = Engine::DateTime::MinValue(); }

private:
    Progress::IPlayerService* m_playerService;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    Engine::DateTime m_lastTreesCalculated = Engine::DateTime::MinValue();
};

// The three fields read from the save on every call.
class ParkReportFieldPlayerRead : public ParkReportFieldProcessor {
public:
    ParkReportFieldPlayerRead(std::shared_ptr<ParkReportField> field, std::string parkId,
                              Clock::IServerTimerManager* clock, int32_t minSecondsUpdate, FamiliesPtr families,
                              Progress::IPlayerService* playerService)
        : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
          m_playerService(playerService) {}

protected:
    Progress::IPlayerService* m_playerService;
};
class ParkReportFieldParkDaysOpened : public ParkReportFieldPlayerRead {
public:
    using ParkReportFieldPlayerRead::ParkReportFieldPlayerRead;
    int32_t DaysOpened = 0;
    void Calculate() override;
};
class ParkReportFieldParkVisitors : public ParkReportFieldPlayerRead {
public:
    using ParkReportFieldPlayerRead::ParkReportFieldPlayerRead;
    int32_t TotalVisitors = 0;
    void Calculate() override;
};
class ParkReportFieldVisitorsAmount : public ParkReportFieldPlayerRead {
public:
    using ParkReportFieldPlayerRead::ParkReportFieldPlayerRead;
    int32_t VisitorsAtParkNow = 0;
    void Calculate() override;
};

// Creates the processor of a field id; remembers the three sources of the park
// family. Every processor it makes shares its one set of family caches.
class ParkReportFieldProcessorFactory {
public:
    ParkReportFieldProcessorFactory(Config* config, Progress::IPlayerService* playerService,
                                    Clock::IServerTimerManager* serverTimerManager, Visitors::EmotionManager* emotionManager,
                                    ParkBuildings::IBuildingsManager* buildingsManager, CrowdSource crowd = {})
        : m_config(config), m_playerService(playerService), m_serverTimerManager(serverTimerManager),
          m_emotionManager(emotionManager), m_buildingsManager(buildingsManager),
          m_families(std::make_shared<ParkReportFamilies>()) {
        m_families->visitors.source = std::move(crowd);
    }

    // Null when the id is not one of the report's seventeen fields.
    std::shared_ptr<ParkReportFieldProcessor> CreateParkReportFieldProcessor(std::shared_ptr<ParkReportField> field,
                                                                             const std::string& parkId);
    void Dispose();
    ParkReportFamilies& Families() { return *m_families; }

private:
    Config* m_config;
    Progress::IPlayerService* m_playerService;
    Clock::IServerTimerManager* m_serverTimerManager;
    Visitors::EmotionManager* m_emotionManager;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    FamiliesPtr m_families;
    std::shared_ptr<ParkReportFieldAttractionsIncome> m_parkReportFieldAttractionsIncome;
    std::shared_ptr<ParkReportFieldShopsIncome> m_parkReportFieldShopsIncome;
    std::shared_ptr<ParkReportFieldVisitorsSatisfaction> m_parkReportFieldVisitorsSatisfaction;
};

}  // namespace Bustlefield::ParkReport

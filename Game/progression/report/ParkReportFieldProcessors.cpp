/*
 * Computes the values behind the park report's fields, one processor per field. Processors of the
 * same family share one record: the first Calculate after the update interval refreshes it, and
 * the others copy their value from it until the interval has passed again. The park family sits on
 * top, since it runs the attractions income, shops income and satisfaction processors before
 * working out totals and shares. The factory links these by remembering the three it created last,
 * so they must be created before the park fields. Missing save, catalogue or scene data is mostly
 * reported by throwing, so the caller of Calculate has to expect exceptions.
 */
#include "Game/progression/report/ParkReportFieldProcessors.h"

#include <stdexcept>

#include "Engine/Core/GameObject.h"
#include "Engine/Time/Invariant.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/ParkReportConstants.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkReport {

using namespace ParkReportConstants;
using Formulas = ParkReportFormulaProviderUtil;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Visitors::EmotionCriticalState;

namespace {

std::string Text(float v) { return Engine::Invariant::Format(v); }
std::string Text(int32_t v) { return std::to_string(v); }

// Keys are either strings or visitor states, the latter written by name. Two entries come out as
// "{Attractions=0.5,Shops=0.3}"; a null map looks the same as an empty one.
template <class K, class V>
std::string MapText(const Progress::OrderedMap<K, V>* map) {
    if (!map) return "{}";
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : *map) {
        if (!first) out += ",";
        first = false;
        if constexpr (std::is_same_v<K, std::string>)
            out += k;
        else
            out += std::string(Visitors::ToString(k));
        out += "=" + Text(v);
    }
    return out + "}";
}

// An existing map is emptied in place, not replaced, because field processors hold pointers to the
// same map and so see the new values without being handed it again.
template <class M>
void Reset(std::shared_ptr<M>& map) {
    if (map)
        map->clear();
    else
        map = std::make_shared<M>();
}

// Clearing before letting go matters for those who still share the map: they find it empty instead
// of keeping figures of a disposed report.
template <class M>
void Drop(std::shared_ptr<M>& map) {
    if (map) map->clear();
    map.reset();
}

// The result refers into the catalogue and is not a copy, so it must not be kept beyond the
// calculation. Throwing on a missing park keeps that case apart from a park whose list is merely
// empty.
const ParkBuildings::IBuildingsManager::RecordList& ParkBuildingsList(ParkBuildings::IBuildingsManager* manager,
                                                                      const std::string& parkId) {
    if (!manager || !manager->BuildingsByPark()) throw std::runtime_error("the buildings catalogue is not built");
    const auto* list = manager->BuildingsByPark()->TryGet(parkId);
    if (!list) throw std::runtime_error("the buildings catalogue has no park " + parkId);
    return *list;
}

}  // namespace

// ---- base ----------------------------------------------------------------------------------

bool ParkReportFieldProcessor::CheckValidCalculation(Engine::DateTime& last) const {
    if (!m_serverTimerManager) throw std::runtime_error("no game clock");
    const Engine::DateTime now = m_serverTimerManager->GetCurrentDateTimeUtc();
    // Strictly more than the limit must have passed. With a limit of 5 seconds and a last run at
    // 10:00:00, a call at 10:00:05 is refused and one at 10:00:06 passes and moves the stamp. A
    // limit of 0 still refuses a second call at the same instant.
    if ((now - last).TotalSeconds() > static_cast<double>(m_parkReportMinSecondsUpdate)) {
        last = now;
        return true;
    }
    return false;
}

void ParkReportFieldProcessor::PrintField(const std::string& value) const {
    // The log belongs to the shared families record, so the lines of different fields follow each
    // other in order of calculation, for example "shops_built = 4". Fields log even when the gate
    // held back the recalculation.
    m_families->calculationsLog += ParkReportFieldId() + " = " + value + "\n";
}

// Finds the record by this processor's parkId, not by the save's current park. The reference
// points into the loaded save, so changes through it would change the save.
Progress::ParkData& ParkReportFieldProcessor::Park(Progress::IPlayerService* playerService) const {
    if (!playerService || !playerService->IsPlayerDataLoaded()) throw std::runtime_error("the player's save is not loaded");
    auto& parks = playerService->Progress().parksData;
    // Two checks are needed below: the id may be absent, or present with an empty pointer.
    const auto* park = parks ? parks->TryGet(parkId) : nullptr;
    if (!park || !*park) throw std::runtime_error("no park record of " + parkId);
    return **park;
}

// ---- attractions ---------------------------------------------------------------------------

void ParkReportFieldAttractionsProcessor::Calculate() {
    // The gate sits in the family method, so whichever attraction field is calculated first does
    // the work for its siblings.
    if (CheckValidCalculation(Family().lastCalculated)) UpdateCurrentAttractions();
}

void ParkReportFieldAttractionsProcessor::UpdateCurrentAttractions() {
    auto& family = Family();
    // Totals and maps start from nothing before the save is read, so a park without attraction
    // rows ends with zeros and empty maps, not with the previous figures.
    Reset(family.incomePerMinute);
    Reset(family.evolutionLevels);
    family.built = 0;
    family.evolutions = 0;
    family.income = 0.0f;
    auto& park = Park(m_playerService);
    if (!park.attractionBuildings) return;
    for (const auto& row : *park.attractionBuildings) {
        if (!row) continue;
        const std::string& id = row->id;
        const bool placed = park.placedBuildings && park.placedBuildings->contains(id);
        const bool stored = park.storedBuildings && park.storedBuildings->contains(id);
        // Rides that are neither placed nor stored are not owned and count nowhere. Stored ones
        // count as built and show their evolution level but earn nothing. A placed ride at level 3
        // and a stored one at level 2 give built 2, evolutions 3, two level entries and one income
        // entry.
        if (!placed && !stored) continue;
        family.built += 1;
        const auto record = park.GetBuildingData(id);
        if (!record) throw std::runtime_error("no building record of " + id);
        const int32_t level = record->evolutionLevel;
        // Level 1 is the unevolved state, so a ride at level 1 adds 0 and one at level 3 adds 2.
        family.evolutions += level - 1;
        family.evolutionLevels->insert_or_assign(id, level);
        if (!placed) continue;
        // The catalogue entry is looked up in the current park's list, while the rows come from
        // the record of parkId; a placed ride not found in that list ends the pass with an
        // exception.
        const auto* current = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
        std::shared_ptr<ParkBuildings::BuildingInfo> info;
        if (current)
            for (const auto& candidate : *current)
                if (candidate && candidate->id() == id) {
                    info = candidate;
                    break;
                }
        if (!info) throw std::runtime_error("no catalogue entry of the placed attraction " + id);
        const float income = Formulas::GetAttractionIncomePerMinute(*info, m_parkReportAttractionsOnRideWeight);
        family.income += income;
        family.incomePerMinute->insert_or_assign(id, income);
    }
}

void ParkReportFieldAttractionsProcessor::Dispose() {
    Drop(Family().incomePerMinute);
    Drop(Family().evolutionLevels);
}

void ParkReportFieldAttractionsIncome::Calculate() {
    ParkReportFieldAttractionsProcessor::Calculate();
    // Copied even when the gate refused, because the park processor reads this member and not the
    // family record.
    TotalAttractionsIncome = Family().income;
    PrintField(Text(TotalAttractionsIncome));
}

void ParkReportFieldAttractionsBuilt::Calculate() {
    ParkReportFieldAttractionsProcessor::Calculate();
    TotalAttractionsBuilt = Family().built;
    PrintField(Text(TotalAttractionsBuilt));
}

void ParkReportFieldAttractionsEvolutions::Calculate() {
    ParkReportFieldAttractionsProcessor::Calculate();
    TotalAttractionsEvolutions = Family().evolutions;
    PrintField(Text(TotalAttractionsEvolutions));
}

void ParkReportFieldAttractionsBreakdown::Calculate() {
    ParkReportFieldAttractionsProcessor::Calculate();
    // Both assignments share the family's maps and copy no entries, so a later refresh by a
    // sibling field shows here as well.
    AttractionsIncomePerMinute = Family().incomePerMinute;
    AttractionsEvolutions = Family().evolutionLevels;
    PrintField(MapText(AttractionsIncomePerMinute.get()) + " " + MapText(AttractionsEvolutions.get()));
}

// ---- shops ---------------------------------------------------------------------------------

void ParkReportFieldShopsProcessor::Calculate() {
    if (CheckValidCalculation(Family().lastCalculated)) UpdateCurrentShops();
}

void ParkReportFieldShopsProcessor::UpdateCurrentShops() {
    auto& family = Family();
    Reset(family.incomePerMinuteByShop);
    family.amount = 0;
    family.incomePerMinute = 0.0f;
    auto& park = Park(m_playerService);
    // Goes through the catalogue of this park and asks the save for the count of each stand type,
    // so stands never bought are met too and are left out of the map.
    for (const auto& info : ParkBuildingsList(m_buildingsManager, parkId)) {
        if (!info || !IsFoodStand(info->category(), info->type())) continue;
        const int32_t count = park.GetBuildingsCount(info->id());
        // The amount counts single stands, while the income is added once per type, since the
        // formula is given the catalogue record and no count here. Three stands of one type and
        // none of another give amount 3 and one income entry.
        family.amount += count;
        if (count <= 0) continue;
        const float income = Formulas::GetShopTypeIncomePerMinute(*info);
        family.incomePerMinuteByShop->insert_or_assign(info->id(), income);
        family.incomePerMinute += income;
    }
}

void ParkReportFieldShopsProcessor::Dispose() { Drop(Family().incomePerMinuteByShop); }

void ParkReportFieldShopsIncome::Calculate() {
    ParkReportFieldShopsProcessor::Calculate();
    TotalShopsIncomePerMinute = Family().incomePerMinute;
    PrintField(Text(TotalShopsIncomePerMinute));
}

void ParkReportFieldShopsBuilt::Calculate() {
    ParkReportFieldShopsProcessor::Calculate();
    ShopsBuilt = Family().amount;
    PrintField(Text(ShopsBuilt));
}

void ParkReportFieldShopsBreakdown::Calculate() {
    ParkReportFieldShopsProcessor::Calculate();
    ShopsIncome = Family().incomePerMinuteByShop;
    PrintField(MapText(ShopsIncome.get()));
}

// ---- visitors ------------------------------------------------------------------------------

ParkReportFieldVisitorsProcessor::ParkReportFieldVisitorsProcessor(std::shared_ptr<ParkReportField> field,
                                                                   std::string parkId, Clock::IServerTimerManager* clock,
                                                                   int32_t minSecondsUpdate, FamiliesPtr families,
                                                                   Progress::IPlayerService* playerService,
                                                                   Visitors::EmotionManager* emotionManager)
    : ParkReportFieldProcessor(std::move(field), std::move(parkId), clock, minSecondsUpdate, std::move(families)),
      m_emotionManager(emotionManager), m_playerService(playerService) {
    // Listening starts with construction because the container arrives only by this event. A
    // processor made after the level was set up has no container until the next setup.
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &ParkReportFieldVisitorsProcessor::OnSetupLevelPark);
}

ParkReportFieldVisitorsProcessor::~ParkReportFieldVisitorsProcessor() {
    // The subscription refers to this object, so it has to end before the members are gone, even
    // if Dispose was not called.
    m_subscriptions.Clear();
}

void ParkReportFieldVisitorsProcessor::OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e) {
    m_countVisitors = e.countVisitors ? Engine::Ref<Engine::GameObject>(e.countVisitors->gameObject()) : nullptr;
}

// After this the processor no longer hears of new levels, so it is not meant to be used again. The
// family's counts are shared, so they are emptied for the sibling fields as well.
void ParkReportFieldVisitorsProcessor::Dispose() {
    m_subscriptions.Clear();
    Family().activeCount = 0;
    Drop(Family().byCriticalState);
    m_countVisitors = nullptr;
}

void ParkReportFieldVisitorsProcessor::Calculate() {
    if (CheckValidCalculation(Family().lastCalculated)) UpdateActiveVisitors();
}

std::vector<SeenVisitor> ParkReportFieldVisitorsProcessor::ReadVisitors() const {
    // A source set in the family record replaces the scene entirely; then no container is needed.
    if (Family().source) return Family().source();
    auto* container = m_countVisitors.Get();
    // A missing container is an error here, unlike in ReadCrowd, which answers null with an empty
    // list. That keeps "scene not ready" apart from "park without visitors".
    if (!container) throw std::runtime_error("no visitor container in the park scene yet");
    return ReadCrowd(container);
}

std::vector<SeenVisitor> ReadCrowd(Engine::GameObject* container) {
    std::vector<SeenVisitor> seen;
    if (!container) return seen;
    auto* t = container->transform();
    seen.reserve(static_cast<size_t>(t->childCount()));
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = t->GetChild(i);
        auto* object = child ? child->gameObject() : nullptr;
        // Inactive objects are left out, so children that are present but switched off do not
        // swell the count; the child count is merely an upper bound for the reservation.
        if (!object || !object->activeInHierarchy()) continue;
        auto* visitor = object->GetComponent<Visitors::VisitorGeneric>();
        if (!visitor) continue;
        auto* mood = visitor->GetMood();
        // A visitor without a mood is still listed, with state None, because the list's size is
        // the divisor of the satisfaction and the shares.
        seen.push_back({mood ? mood->GetCriticalState() : EmotionCriticalState::None});
    }
    return seen;
}

void ParkReportFieldVisitorsProcessor::UpdateActiveVisitors() {
    auto& family = Family();
    family.activeCount = 0;
    Reset(family.byCriticalState);
    auto& byState = *family.byCriticalState;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) throw std::runtime_error("the player's save is not loaded");
    const auto visitors = ReadVisitors();
    if (!m_emotionManager) throw std::runtime_error("no emotion service");
    const auto& unlocked = m_playerService->Progress().unlockedEmotions;
    // Unlocked states are entered with 0 before counting. That shows states nobody is in, and it
    // also serves as the filter below, where a state without an entry is not counted.
    if (unlocked)
        for (auto component : *unlocked)
            if (!byState.contains(m_emotionManager->GetCriticalStateFromComponent(component)))
                byState.insert_or_assign(m_emotionManager->GetCriticalStateFromComponent(component), 0);
    for (const auto& v : visitors) {
        if (v.state != EmotionCriticalState::None)
            if (auto* count = byState.TryGet(v.state)) *count += 1;
    }
    // Takes in visitors with no state or a locked one, so it can exceed the sum of the map. It is
    // set last, so a pass that throws earlier leaves it at 0.
    family.activeCount = static_cast<int32_t>(visitors.size());
}

bool ParkReportFieldVisitorsProcessor::IsPositive(EmotionCriticalState state) const {
    return m_emotionManager && m_emotionManager->IsPositiveEmotion(m_emotionManager->GetComponentFromCriticalState(state));
}

// Splits the counted states in two: what is not positive is bad, which includes the case of a
// missing emotion service. Visitors outside the map fall in neither group.
void ParkReportFieldVisitorsProcessor::GoodAndBad(int32_t& good, int32_t& bad) const {
    good = 0;
    bad = 0;
    if (!Family().byCriticalState) return;
    for (const auto& [state, count] : *Family().byCriticalState) (IsPositive(state) ? good : bad) += count;
}

void ParkReportFieldVisitorsSatisfaction::Calculate() {
    ParkReportFieldVisitorsProcessor::Calculate();
    const int32_t n = ActiveCount();
    // An empty park gets 0, not full satisfaction, and the division by zero is avoided.
    if (n < 1) {
        VisitorsSatisfaction = 0.0f;
    } else {
        int32_t good = 0, bad = 0;
        GoodAndBad(good, bad);
        // Only bad visitors lower the value; good ones do not raise it above the rest. With 40
        // visitors, 10 good and 6 bad, it is 1 - 6/40 = 0.85.
        VisitorsSatisfaction = 1.0f - static_cast<float>(bad) / static_cast<float>(n);
    }
    PrintField(Text(VisitorsSatisfaction));
}

void ParkReportFieldVisitorsChart::Calculate() {
    ParkReportFieldVisitorsProcessor::Calculate();
    Reset(VisitorsChart);
    const int32_t n = ActiveCount();
    int32_t good = 0, bad = 0;
    GoodAndBad(good, bad);
    const float fn = static_cast<float>(n);
    // The definition's entries decide which values appear. With 40 visitors, 10 good and 6 bad,
    // the three known ids get 0.25, 0.6 for the remaining 24, and 0.15, which add up to 1. Without
    // visitors, or for an unknown id, the entry stays at 0.
    if (const auto& entries = Field().ChartBreakdownMetadata)
        for (const auto& entry : *entries) {
            float value = 0.0f;
            if (n >= 1) {
                if (entry.Id == VISITOR_CHART_EMOTION_SUPERSATISFIED)
                    value = static_cast<float>(good) / fn;
                else if (entry.Id == VISITOR_CHART_EMOTION_SATISFIED)
                    value = static_cast<float>(n - good - bad) / fn;
                else if (entry.Id == VISITOR_CHART_EMOTION_UNSATISFIED)
                    value = static_cast<float>(bad) / fn;
            }
            VisitorsChart->insert_or_assign(entry.Id, value);
        }
    PrintField(MapText(VisitorsChart.get()));
}

void ParkReportFieldVisitorsChart::Dispose() {
    // The chart map is this processor's own and not part of the family record, so the base method
    // would not release it.
    Drop(VisitorsChart);
    ParkReportFieldVisitorsProcessor::Dispose();
}

void ParkReportFieldVisitorsBreakdown::Calculate() {
    ParkReportFieldVisitorsProcessor::Calculate();
    Reset(VisitorEmotions);
    const int32_t n = ActiveCount();
    // Shares are taken of the whole crowd, so they need not add up to 1: visitors without a
    // counted state make up the difference.
    if (Family().byCriticalState)
        for (const auto& [state, count] : *Family().byCriticalState)
            VisitorEmotions->insert_or_assign(state, n < 1 ? 0.0f : static_cast<float>(count) / static_cast<float>(n));
    PrintField(MapText(VisitorEmotions.get()));
}

// ---- park ----------------------------------------------------------------------------------

void ParkReportFieldParkProcessor::Calculate() {
    if (CheckValidCalculation(Family().lastCalculated)) UpdateCurrentPark();
}

void ParkReportFieldParkProcessor::UpdateCurrentPark() {
    // These links are given at construction and are null when the factory had not yet created the
    // matching fields.
    if (!m_parkReportFieldAttractionsIncome || !m_parkReportFieldShopsIncome || !m_parkReportFieldVisitorsSatisfaction)
        throw std::runtime_error("the park's income needs the attractions income, shops income and satisfaction fields");
    // The three must run before their members are read below. Each still has its own family's
    // gate, so this may refresh the figures or just take over recent ones.
    m_parkReportFieldAttractionsIncome->Calculate();
    m_parkReportFieldShopsIncome->Calculate();
    m_parkReportFieldVisitorsSatisfaction->Calculate();
    auto& family = Family();
    // Emptying both maps is what makes FillShares fill them again; it leaves a map with entries
    // alone.
    Reset(family.percentBreakdown);
    Reset(family.percentChart);

    const float a = m_parkReportFieldAttractionsIncome->TotalAttractionsIncome;
    const float sh = m_parkReportFieldShopsIncome->TotalShopsIncomePerMinute;
    const float s = m_parkReportFieldVisitorsSatisfaction->VisitorsSatisfaction;
    const auto& buildings = ParkBuildingsList(m_buildingsManager, parkId);

    float e = 0.0f, x = 0.0f, w = 0.0f;
    int64_t ticket = 0;
    int32_t capacity = 0;
    for (const auto& info : buildings)
        if (info && info->type() == BuildingType::Entrance) {
            // Besides returning the income this fills ticket and capacity, which the exit gifts on
            // the next line use and the wishing well further down uses in part.
            e = Formulas::GetEntranceIncomePerMinute(*info, ticket, capacity);
            // Exit gifts are ticket times capacity, weighted with the satisfaction: 10 times 30 at
            // 0.8 gives 240. The product is formed in 64 bits before it becomes a float.
            x = static_cast<float>(ticket * static_cast<int64_t>(capacity)) * s;
            break;
        }
    // The same test as the tutorial director's: the step is in the save's completed list.
    const bool wellStepDone = m_playerService && m_playerService->IsPlayerDataLoaded() &&
                              Progress::ListContains(m_playerService->Progress().completedTutorials,
                                                     Tutorial::TutorialStep::WishingWell);
    if (wellStepDone)
        for (const auto& info : buildings)
            if (info && info->type() == BuildingType::WishingWell) {
                // Uses the capacity found at the entrance, so the entrance search has to come
                // first; without an entrance the capacity is 0.
                w = Formulas::GetWishingWellIncomePerMinute(*info, capacity, s);
                break;
            }

    const float total = x + (e + (a + sh));
    family.totalIncome = total;
    if (total == 0.0f) {
        // Nothing earned: every share is 0 rather than a division by zero.
        if (!family.zeroIncomeLogged) {
            family.zeroIncomeLogged = true;
            BFTLogger::Log("the park earns nothing per minute yet: every income share is 0", "ParkReport");
        }
        family.attractionsPercent = family.shopsPercent = family.entrancePercent = 0.0f;
        family.exitPercent = family.wishingWellPercent = family.othersPercent = 0.0f;
        // The maps stay empty on this way out, and FillShares then enters the zero shares for the
        // chart and breakdown.
        return;
    }
    family.attractionsPercent = a / total;
    family.shopsPercent = sh / total;
    family.entrancePercent = e / total;
    family.exitPercent = x / total;
    family.wishingWellPercent = w / total;
    // Everything beyond attractions and shops. With 50, 30, 15 for the entrance and 5 for exit
    // gifts the total is 100 and this is 1 - 0.5 - 0.3 = 0.2, which includes the entrance's 0.15
    // and the gifts' 0.05.
    family.othersPercent = (1.0f - a / total) - sh / total;
}

float ParkReportFieldParkProcessor::ExtractParkReportCategoryValue(const std::string& id) const {
    const auto& family = Family();
    if (id == PARK_CATEGORY_ATTRACTIONS) return family.attractionsPercent;
    if (id == PARK_CATEGORY_SHOPS) return family.shopsPercent;
    if (id == PARK_CATEGORY_ENTRANCE) return family.entrancePercent;
    if (id == PARK_CATEGORY_EXIT_GIFTS) return family.exitPercent;
    if (id == PARK_CATEGORY_WISHING_WELL) return family.wishingWellPercent;
    if (id == PARK_CATEGORY_OTHERS) return family.othersPercent;
    // An id without a matching category gets a share of 0 and still appears in the map.
    return 0.0f;
}

void ParkReportFieldParkProcessor::FillShares(ReportMap<float>& map) const {
    // A filled map belongs to the current calculation and is kept until UpdateCurrentPark empties
    // it. Chart and breakdown have separate maps because each is keyed by its own field's entries.
    if (!map.empty()) return;
    if (const auto& entries = Field().ChartBreakdownMetadata)
        for (const auto& entry : *entries) map.insert_or_assign(entry.Id, ExtractParkReportCategoryValue(entry.Id));
}

void ParkReportFieldParkProcessor::Dispose() {
    Drop(Family().percentBreakdown);
    Drop(Family().percentChart);
}

void ParkReportFieldParkIncome::Calculate() {
    ParkReportFieldParkProcessor::Calculate();
    TotalParkIncomePerMinute = Family().totalIncome;
    PrintField(Text(TotalParkIncomePerMinute));
}

void ParkReportFieldParkChart::Calculate() {
    ParkReportFieldParkProcessor::Calculate();
    auto& chart = Family().percentChart;
    // The map can be missing here when Dispose dropped it and the gate then refused the
    // recalculation that would have made a new one.
    if (!chart) chart = std::make_shared<ReportMap<float>>();
    FillShares(*chart);
    ParkIncomePercentChart = chart;
    PrintField(MapText(ParkIncomePercentChart.get()));
}

void ParkReportFieldParkBreakdown::Calculate() {
    ParkReportFieldParkProcessor::Calculate();
    auto& breakdown = Family().percentBreakdown;
    if (!breakdown) breakdown = std::make_shared<ReportMap<float>>();
    FillShares(*breakdown);
    ParkIncomePercentBreakdown = breakdown;
    PrintField(MapText(ParkIncomePercentBreakdown.get()));
}

// ---- outside the families ------------------------------------------------------------------

void ParkReportFieldDecorationsTrees::Calculate() {
    // Has a time stamp of its own, as it belongs to no family; when refused, the previous number
    // is logged again.
    if (CheckValidCalculation(m_lastTreesCalculated)) {
        Trees = 0;
        auto& park = Park(m_playerService);
        const auto* byTemplate = m_buildingsManager ? m_buildingsManager->BuildingsByPrefabName() : nullptr;
        if (park.decorations && byTemplate)
            for (const auto& [objectName, templateName] : *park.decorations) {
                const auto* row = byTemplate->TryGet(templateName);
                if (row && *row && (*row)->type == BuildingType::Tree) Trees += 1;
            }
    }
    PrintField(Text(Trees));
}

void ParkReportFieldParkDaysOpened::Calculate() {
    // A plain read from the save, so no gate is needed and the value is current at each call.
    DaysOpened = Park(m_playerService).daysOpened;
    PrintField(Text(DaysOpened));
}

void ParkReportFieldParkVisitors::Calculate() {
    TotalVisitors = Park(m_playerService).totalVisitorsThroughEntrance;
    PrintField(Text(TotalVisitors));
}

void ParkReportFieldVisitorsAmount::Calculate() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) throw std::runtime_error("the player's save is not loaded");
    // Comes from the saved counter, so unlike the other visitor fields it works without a visitor
    // container in the scene.
    VisitorsAtParkNow = m_playerService->AnalyticsUserData().visitors_counter;
    PrintField(Text(VisitorsAtParkNow));
}

// ---- factory -------------------------------------------------------------------------------

std::shared_ptr<ParkReportFieldProcessor> ParkReportFieldProcessorFactory::CreateParkReportFieldProcessor(
    std::shared_ptr<ParkReportField> field, const std::string& parkId) {
    if (!field) return nullptr;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    // Without loaded settings the limit is 0, so families recalculate as soon as the clock has
    // moved on, and the ride weight is 0.
    const int32_t minSeconds = settings ? settings->parkReportLimitSecondsUpdate : 0;
    const float onRideWeight = settings ? settings->parkReportAttractionsOnRideWeight : 0.0f;
    auto* clock = m_serverTimerManager;
    const auto& families = m_families;
    const std::string id = field->FieldId;

    // These templated lambdas gather the constructor arguments shared by a group of processors; a
    // new field only needs its type in the chain below.
    auto attractions = [&]<class T>() {
        return std::make_shared<T>(field, parkId, clock, minSeconds, families, m_playerService, m_buildingsManager,
                                   onRideWeight);
    };
    auto shops = [&]<class T>() {
        return std::make_shared<T>(field, parkId, clock, minSeconds, families, m_playerService, m_buildingsManager);
    };
    auto visitors = [&]<class T>() {
        return std::make_shared<T>(field, parkId, clock, minSeconds, families, m_playerService, m_emotionManager);
    };
    auto player = [&]<class T>() { return std::make_shared<T>(field, parkId, clock, minSeconds, families, m_playerService); };
    // Passes on the three remembered processors as they are at this moment. A park field made
    // before them gets null and throws when it is calculated, so the order of creation matters.
    auto park = [&]<class T>() {
        return std::make_shared<T>(field, parkId, clock, minSeconds, families, m_playerService, m_buildingsManager,
                                   m_parkReportFieldAttractionsIncome, m_parkReportFieldShopsIncome,
                                   m_parkReportFieldVisitorsSatisfaction);
    };

    if (id == ATTRACTIONS_FIELD_INCOME) {
        auto p = attractions.template operator()<ParkReportFieldAttractionsIncome>();
        // Remembered for the park fields created later. Creating the same field again replaces the
        // link for later park fields.
        m_parkReportFieldAttractionsIncome = p;
        return p;
    }
    if (id == ATTRACTIONS_FIELD_BUILT) return attractions.template operator()<ParkReportFieldAttractionsBuilt>();
    if (id == ATTRACTIONS_FIELD_EVOLUTIONS) return attractions.template operator()<ParkReportFieldAttractionsEvolutions>();
    if (id == ATTRACTIONS_FIELD_BREAKDOWN) return attractions.template operator()<ParkReportFieldAttractionsBreakdown>();
    if (id == SHOPS_FIELD_INCOME) {
        auto p = shops.template operator()<ParkReportFieldShopsIncome>();
        m_parkReportFieldShopsIncome = p;
        return p;
    }
    if (id == SHOPS_FIELD_BUILT) return shops.template operator()<ParkReportFieldShopsBuilt>();
    if (id == SHOPS_FIELD_BREAKDOWN) return shops.template operator()<ParkReportFieldShopsBreakdown>();
    if (id == PARK_FIELD_INCOME) return park.template operator()<ParkReportFieldParkIncome>();
    if (id == PARK_FIELD_CHART) return park.template operator()<ParkReportFieldParkChart>();
    if (id == PARK_FIELD_BREAKDOWN) return park.template operator()<ParkReportFieldParkBreakdown>();
    if (id == VISITORS_FIELD_SATISFACTION) {
        auto p = visitors.template operator()<ParkReportFieldVisitorsSatisfaction>();
        m_parkReportFieldVisitorsSatisfaction = p;
        return p;
    }
    if (id == VISITORS_FIELD_CHART) return visitors.template operator()<ParkReportFieldVisitorsChart>();
    if (id == VISITORS_FIELD_BREAKDOWN) return visitors.template operator()<ParkReportFieldVisitorsBreakdown>();
    // Borrows the shops helper merely because the constructor arguments are the same; the tree
    // count does not use the shops record.
    if (id == DECORATIONS_FIELD_TREES) return shops.template operator()<ParkReportFieldDecorationsTrees>();
    if (id == PARK_FIELD_DAYS_OPENED) return player.template operator()<ParkReportFieldParkDaysOpened>();
    if (id == PARK_FIELD_VISITORS) return player.template operator()<ParkReportFieldParkVisitors>();
    if (id == VISITORS_FIELD_AMOUNT) return player.template operator()<ParkReportFieldVisitorsAmount>();
    // An unknown field id gives no processor instead of an exception, so the caller has to check
    // for null.
    return nullptr;
}

// Lets go of the linked processors, so that park fields created afterwards cannot be tied to those
// of an earlier report.
void ParkReportFieldProcessorFactory::Dispose() {
    m_parkReportFieldAttractionsIncome.reset();
    m_parkReportFieldShopsIncome.reset();
    m_parkReportFieldVisitorsSatisfaction.reset();
}

}  // namespace Bustlefield::ParkReport

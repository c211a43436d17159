/*
 * Adds up what a building's unlocked modules give at their saved levels and lays temporary boosts
 * over the result. `UpdateValues` rebuilds the module totals from the config and the saved record,
 * and must be called again when either changes. Boosts live apart from those totals: the list
 * holds one value per applier entry, the map the combined multiplier per type, and the getters
 * apply that multiplier at the moment of reading. A change of boost therefore needs no
 * recomputation of the modules, and a recomputation keeps the boosts.
 */
#include "Game/buildings/modules/ModulesInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

namespace {

constexpr const char* kTag = "[ModulesInfo]";

// Single-precision value to a 32-bit integer through `round`, saturating
// instead of overflowing (a NaN is 0).
template <class Round>
int32_t ToInt32(float value, Round round) {
    // NaN compares false with both limits below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) return 0;
    const float r = round(value);
    constexpr float kUpper = 2147483648.0f;  // 2^31, first float beyond the range
    if (r >= kUpper) return std::numeric_limits<int32_t>::max();
    // Strict, unlike the upper test: -2^31 itself fits in 32 bits, while +2^31 does not.
    if (r < -kUpper) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Rounds half to even, as the prices have always been rounded (7.5 -> 8, 2.5 -> 2).
int32_t RoundHalfEven(float value) {
    return ToInt32(value, [](float v) {
        const float f = std::floor(v);
        const float diff = v - f;
        if (diff > 0.5f) return f + 1.0f;
        if (diff < 0.5f) return f;
        return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
    });
}

// The tolerance is relative, one millionth of the larger magnitude, so values near 1 may differ by
// about 0.000001. The tiny denormal floor keeps it above zero, so that 0 still equals 0 under the
// strict comparison.
bool Approximately(float a, float b) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

// Static, so the reference handed out by `Stats` stays valid when the object holds no totals of
// its own.
const ModulesInfo::ModuleStats& DefaultStats() {
    static const ModulesInfo::ModuleStats kDefaults{};
    return kDefaults;
}

}  // namespace

// Computes at once, so the buildings manager must already answer lookups. Player data may still be
// missing: the totals then stay at their defaults until the next `UpdateValues`.
ModulesInfo::ModulesInfo(std::string buildingId, IBuildingsManager& buildingsManager,
                         Progress::IPlayerService& playerService)
    : m_buildingId(std::move(buildingId)), m_buildingsManager(&buildingsManager), m_playerService(&playerService) {
    UpdateValues();
}

ModulesInfo::~ModulesInfo() = default;

// Null until the player data is loaded, and whenever there is no current park; callers must test
// it. The pointer is borrowed from the progress data.
Progress::ParkData* ModulesInfo::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

std::shared_ptr<Progress::BuildingsData> ModulesInfo::BuildingRecord() const {
    auto* park = CurrentPark();
    return park ? park->GetBuildingData(m_buildingId) : nullptr;
}

const ModulesInfo::ModuleStats& ModulesInfo::Stats() const { return m_stats ? *m_stats : DefaultStats(); }

void ModulesInfo::UpdateValues() {
    if (m_disposed) {
        BFTLogger::LogWarning(fmt::format("{} {}: recomputed after disposal, ignored", kTag, m_buildingId));
        return;
    }
    if (!m_boostsInfo) m_boostsInfo.emplace();
    if (!m_boostValues) m_boostValues.emplace();
    ModuleStats stats;
    // Defaults are stored before the lookups, so an early return for an unknown building or a
    // missing record leaves defaults and not the totals of an earlier run.
    m_stats = stats;

    const auto* row = m_buildingsManager->GetBuilding(m_buildingId, false);
    auto* park = CurrentPark();
    auto record = park ? park->GetBuildingData(m_buildingId) : nullptr;
    if (!row || !record) return;

    for (const auto& moduleId : row->modules) {
        int32_t level = park->GetModuleLevel(m_buildingId, moduleId);
        auto module = m_buildingsManager->GetModule(moduleId);
        if (!module) {
            BFTLogger::LogError("Missing module data: " + moduleId);
            continue;
        }
        // A module locked at the current evolution adds nothing at all, neither to the stats, nor
        // to the maximums, nor to the cheapest upgrade.
        if (record->evolutionLevel < module->unlockEvolution()) continue;

        const auto& values = module->statValues();
        const auto& values2 = module->statValues2();
        if (level < 0) {
            // A broken save; the first level is the nearest sound value.
            BFTLogger::LogError(fmt::format("{} module {} of {} has saved level {}, counted as 0", kTag, moduleId,
                                           m_buildingId, level));
            level = 0;
        }
        // With two value lists the shorter one sets the top level. Lists of 5 and 3 entries give a
        // top of 2, and a saved level of 7 is brought down to 2.
        int32_t maxLevel = static_cast<int32_t>(values.size()) - 1;
        if (!values2.empty()) maxLevel = std::min(maxLevel, static_cast<int32_t>(values2.size()) - 1);
        // A module without values ends at level -1: it costs nothing and ApplyStat skips it.
        if (level >= static_cast<int32_t>(values.size())) level = maxLevel;

        int64_t cost = m_buildingsManager->ModuleGetUpgradeCostByLevel(module.get(), level);
        const bool soft = module->currencyType() == Currencies::CurrencyType::Soft;
        // Only soft-currency costs of modules that reset are scaled by the evolution. A
        // coefficient of 1.5 on a cost of 5 gives 7.5, stored as 8; without evolution data the
        // cost stays as it is.
        if (soft && module->shouldReset()) {
            if (auto evolution = m_buildingsManager->GetEvolutionByLevel(m_buildingId, record->evolutionLevel))
                cost = RoundHalfEven(evolution->costCoef() * static_cast<float>(cost));
        }
        auto moduleRecord = record->GetModuleById(moduleId);
        const bool canUpgrade = m_buildingsManager->ModuleCanUpgrade(module.get(), moduleRecord.get());
        if (stats.minUpgradeCost == 0)
            stats.minUpgradeCost = cost;
        else if (cost > 0 && cost < stats.minUpgradeCost && soft && canUpgrade)
            stats.minUpgradeCost = cost;

        ApplyStat(stats, level, maxLevel, module->statModified(), values);
        ApplyStat(stats, level, maxLevel, module->statModified2(), values2);
    }
    m_stats = stats;
}

void ModulesInfo::ApplyStat(ModuleStats& s, int32_t level, int32_t maxLevel, ModuleStat stat,
                            const std::vector<int32_t>& values) const {
    // These stats leave before the check for empty values, so a module that carries one of them
    // without numbers logs no error.
    switch (stat) {
        case ModuleStat::Unknown:
        case ModuleStat::GateSize:
        case ModuleStat::GateSpeed:
        case ModuleStat::WaitingTime:
        case ModuleStat::AttractionImproved:
        case ModuleStat::IncomePerMinute:
        case ModuleStat::Renovation:
        case ModuleStat::Improvement:
            return;
        default:
            break;
    }
    if (values.empty()) {
        BFTLogger::LogError(fmt::format("{} {}: stat {} has no values, skipped", kTag, m_buildingId,
                                       static_cast<int32_t>(stat)));
        return;
    }
    const int32_t last = static_cast<int32_t>(values.size()) - 1;
    // The lower bound matters when the first list is empty and the second is not: the level
    // arrives as -1 and must read entry 0.
    const int32_t v = values[static_cast<size_t>(std::clamp(std::min(level, last), 0, last))];
    // The value at the top level feeds the `max` totals, which show what the unlocked modules can
    // reach whatever their present level.
    const int32_t top = values[static_cast<size_t>(std::clamp(maxLevel, 0, last))];
    switch (stat) {
        case ModuleStat::EntryTicket: s.baseTicketPrice += v; break;
        case ModuleStat::QueueLength: s.queueLength += v; break;
        case ModuleStat::SeatsAmount:
        case ModuleStat::BusCapacity:
            s.seats += v;
            s.maxSeats += top;
            break;
        case ModuleStat::ServiceTime:
        case ModuleStat::BusFrequency: s.serviceTime += static_cast<float>(v); break;
        // Percentages in the config become fractions here: 25 adds 0.25. The other coefficient
        // stats below follow the same rule.
        case ModuleStat::MadTime: s.madTimeCoefficient += static_cast<float>(v) / 100.0f; break;
        case ModuleStat::ComfortSeats: s.comfortSeats += v; break;
        case ModuleStat::StockCapacity:
            s.stockCapacity += v;
            s.maxStockCapacity += top;
            break;
        case ModuleStat::RestockSpeed: s.restockSpeed += static_cast<float>(v); break;
        case ModuleStat::BoostSpeed: s.boostSpeed += static_cast<float>(v) / 100.0f; break;
        case ModuleStat::IncomeBoost: s.incomeBoost += v; break;
        case ModuleStat::ReloadTime: s.reloadTime += static_cast<float>(v); break;
        case ModuleStat::Glasses3D: s.VRHelmetChance += v; break;
        case ModuleStat::PhotoBooth: s.photoBoothPrice += v; break;
        case ModuleStat::EntryTicketBoost: s.entryTicketBoost += static_cast<float>(v) / 100.0f; break;
        case ModuleStat::Nausea: s.nausea += static_cast<float>(v); break;
        case ModuleStat::Fear: s.fear += static_cast<float>(v); break;
        default: break;
    }
}

int64_t ModulesInfo::TicketPrice() const {
    const auto& s = Stats();
    // The price is rounded twice, and the order counts. A base of 5 with a coefficient of 1.5
    // gives 7.5, so 8; a boost of 1.2 then makes 9.6, raised to 10. Rounding only once at the end
    // would give 9.
    int32_t price = RoundHalfEven(s.entryTicketBoost * static_cast<float>(s.baseTicketPrice));
    if (HasBoost(BoostType::TicketPrice))
        price = ToInt32(GetBoostValue(BoostType::TicketPrice) * static_cast<float>(price),
                        [](float v) { return std::ceil(v); });
    return price;
}

int32_t ModulesInfo::Seats() const {
    const auto& s = Stats();
    if (!HasBoost(BoostType::BoostBusVisitors)) return s.seats;
    // Rounded down, so a part of a seat never counts: 5 seats boosted by 1.5 make 7.
    return ToInt32(GetBoostValue(BoostType::BoostBusVisitors) * static_cast<float>(s.seats),
                   [](float v) { return std::floor(v); });
}

float ModulesInfo::ServiceTime() const {
    const auto& s = Stats();
    if (!HasBoost(BoostType::ServiceTime)) return s.serviceTime;
    // This boost is a speed, so it divides: a value of 2 halves the time.
    return s.serviceTime / GetBoostValue(BoostType::ServiceTime);
}

float ModulesInfo::ServiceTimeOr(float configuredSeconds) const {
    const float fromModules = ServiceTime();
    // The modules' time already has the boost in it, so it is returned untouched. Only the
    // configured fallback still needs dividing: 10 seconds with a boost of 2 become 5.
    if (fromModules > 0) return fromModules;
    if (HasBoost(BoostType::ServiceTime)) return configuredSeconds / GetBoostValue(BoostType::ServiceTime);
    return configuredSeconds;
}

float ModulesInfo::NauseaIncrease() const {
    const auto& s = Stats();
    return s.nausea + static_cast<float>(s.comfortSeats);
}

bool ModulesInfo::HasBoost(BoostType boostType) const {
    return m_boostValues && m_boostValues->count(boostType) > 0;
}

// 1 is the neutral multiplier, returned when no boost of this type is in effect.
float ModulesInfo::GetBoostValue(BoostType boostType) const {
    if (!m_boostValues) return 1.0f;
    auto it = m_boostValues->find(boostType);
    return it == m_boostValues->end() ? 1.0f : it->second;
}

// The reference points into the live list: adding or removing a boost, or `Dispose`, can
// invalidate what a caller took from it.
const std::vector<BoostInfo>& ModulesInfo::GetBoostsInfo() const {
    static const std::vector<BoostInfo> kNone;
    return m_boostsInfo ? *m_boostsInfo : kNone;
}

void ModulesInfo::AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType,
                           float value) {
    if (m_disposed) return;
    if (!m_boostsInfo) m_boostsInfo.emplace();
    if (!m_boostValues) m_boostValues.emplace();
    auto it = std::find_if(m_boostsInfo->begin(), m_boostsInfo->end(),
                           [&](const BoostInfo& b) { return b.boostApplierId == boostApplierId; });
    // When the entry found for this applier already has the type, its value is replaced, so
    // applying the same boost again does not stack it.
    if (it != m_boostsInfo->end() && it->boostType == boostType)
        it->value = value;
    else
        m_boostsInfo->push_back(BoostInfo{boostApplierId, boostType, influenceType, value});
    UpdateBoostValues(boostType);
}

bool ModulesInfo::TryUpdateBoost(const std::string& boostApplierId, float value) {
    if (!m_boostsInfo) return false;
    auto it = std::find_if(m_boostsInfo->begin(), m_boostsInfo->end(),
                           [&](const BoostInfo& b) { return b.boostApplierId == boostApplierId; });
    // False tells the caller that this applier has no entry yet; nothing is added here.
    if (it == m_boostsInfo->end()) return false;
    it->value = value;
    UpdateBoostValues(it->boostType);
    return true;
}

void ModulesInfo::RemoveBoost(const std::string& boostApplierId, BoostType boostType) {
    if (!m_boostsInfo) return;
    auto it = std::find_if(m_boostsInfo->begin(), m_boostsInfo->end(),
                           [&](const BoostInfo& b) { return b.boostApplierId == boostApplierId; });
    if (it == m_boostsInfo->end() || it->boostType != boostType) return;
    m_boostsInfo->erase(it);
    // Uses the parameter because `it` is no longer valid after the erase. The multiplier is
    // rebuilt from the remaining entries, so no rounding error builds up over many additions and
    // removals.
    UpdateBoostValues(boostType);
}

void ModulesInfo::UpdateBoostValues(BoostType boostType) {
    if (!m_boostValues) m_boostValues.emplace();
    bool any = false;
    float combined = 0.0f;
    for (const auto& b : *m_boostsInfo) {
        if (b.boostType != boostType) continue;
        // Boosts add their gains above 1 and do not multiply: 1.5 and 1.2 combine to 1.7, not 1.8.
        combined = any ? combined + (b.value - 1.0f) : b.value;
        any = true;
    }
    // A combined value of 1 is dropped from the map, so `HasBoost` answers false even though the
    // entries remain in the list. 1.2 and 0.8 together cancel out this way.
    if (!any || Approximately(combined, 1.0f))
        m_boostValues->erase(boostType);
    else
        (*m_boostValues)[boostType] = combined;
    // Raised after the map is written, so a listener that reads the boost at once sees the new
    // value. It is sent on each recomputation, even when the result did not change.
    VEventManager::RaiseEvent(GameEvents::BoostsUpdatedEvent{.boostType = boostType});
}

// Getters fall back to default stats and neutral boosts from here on, and no boost event is
// raised. The flag is needed because `UpdateValues` and `AddBoost` would otherwise create the
// emptied containers anew.
void ModulesInfo::Dispose() {
    if (m_boostsInfo) m_boostsInfo->clear();
    if (m_boostValues) m_boostValues->clear();
    m_stats.reset();
    m_boostsInfo.reset();
    m_boostValues.reset();
    m_disposed = true;
}

}  // namespace Bustlefield::ParkBuildings

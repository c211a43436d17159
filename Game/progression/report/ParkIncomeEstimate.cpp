/*
 * Adds up a per-minute income for the current park from placed rides, owned food stands and the
 * entrance with its exit gifts. A level-setup event delivers the visitor container; the crowd
 * inside it gives the satisfaction, which goes into the exit gifts. Initialize has to run before
 * the level is set up, or the crowd reads as empty and the satisfaction as 0. Nothing is cached
 * between calls except the container reference.
 */
#include "Game/progression/report/ParkIncomeEstimate.h"

#include <set>

#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/ParkReportConstants.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/visitors/counting/CountVisitors.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkReport {

using Formulas = ParkReportFormulaProviderUtil;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Visitors::EmotionCriticalState;

void ParkIncomeEstimate::Initialize() {
    // A filled subscription list means it is already listening, so a second call does not register
    // the handler twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<ParksSystem::SetupLevelParkEvent>(this, &ParkIncomeEstimate::OnSetupLevelPark);
}

void ParkIncomeEstimate::Dispose() {
    // The destructor calls this too; after an explicit Dispose the empty list ends that second
    // call here.
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_countVisitors = nullptr;
}

void ParkIncomeEstimate::OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e) {
    // An event without a container clears the old reference, so the previous level's crowd is not
    // read for the new one.
    m_countVisitors = e.countVisitors ? Engine::Ref<Engine::GameObject>(e.countVisitors->gameObject()) : nullptr;
}

float ParkIncomeEstimate::VisitorsSatisfaction() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_emotionManager) return 0.0f;
    const auto crowd = ReadCrowd(m_countVisitors.Get());
    if (crowd.empty()) return 0.0f;
    std::set<EmotionCriticalState> counted;
    if (const auto& unlocked = m_playerService->Progress().unlockedEmotions)
        for (auto component : *unlocked) counted.insert(m_emotionManager->GetCriticalStateFromComponent(component));
    int bad = 0;
    // Visitors without a critical state, or in one not unlocked, are not bad but still count in
    // the divisor. With 20 visitors of whom 5 are bad the result is 1 - 5/20 = 0.75.
    for (const auto& v : crowd)
        if (v.state != EmotionCriticalState::None && counted.count(v.state) &&
            !m_emotionManager->IsPositiveEmotion(m_emotionManager->GetComponentFromCriticalState(v.state)))
            ++bad;
    return 1.0f - static_cast<float>(bad) / static_cast<float>(crowd.size());
}

float ParkIncomeEstimate::EstimateIncomePerMinute() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded() || !m_buildingsManager) return 0.0f;
    auto* park = m_playerService->Progress().currentParkData.get();
    const auto* buildings = m_buildingsManager->BuildingsCurrentPark();
    if (!park || !buildings) return 0.0f;
    auto find = [buildings](const std::string& id) -> ParkBuildings::BuildingInfo* {
        for (const auto& info : *buildings)
            if (info && info->id() == id) return info.get();
        return nullptr;
    };

    const float satisfaction = VisitorsSatisfaction();
    float entrance = 0.0f, exit = 0.0f;
    for (const auto& info : *buildings)
        if (info && info->type() == ParkBuildings::BuildingType::Entrance) {
            int64_t ticket = 0;
            int32_t capacity = 0;
            // This call fills ticket and capacity, which the exit formula needs, so it must come
            // first. With no entrance both incomes stay 0.
            entrance = Formulas::GetEntranceIncomePerMinute(*info, ticket, capacity);
            exit = Formulas::GetExitIncomePerMinute(ticket, capacity, satisfaction);
            break;
        }
    // A placed ride without an entry in the current catalogue is passed over here, where the
    // report's attraction pass throws.
    float rides = 0.0f;
    if (park->attractionBuildings)
        for (const auto& row : *park->attractionBuildings)
            if (row && park->placedBuildings && park->placedBuildings->contains(row->id))
                if (auto* info = find(row->id)) rides += Formulas::GetAttractionIncomePerMinute(*info, kRidePhotoWeight);
    float shops = 0.0f;
    for (const auto& info : *buildings)
        if (info && ParkReportConstants::IsFoodStand(info->category(), info->type()) &&
            park->GetBuildingsCount(info->id()) > 0)
            shops += Formulas::GetShopTypeIncomePerMinute(*info);
    return Formulas::GetTotalParkIncomePerMinute(rides, shops, entrance, exit);
}

}  // namespace Bustlefield::ParkReport

/*
 * Turns game events into reports for the publisher's statistics. Initialize() subscribes to
 * currency changes, upgrades and placements, and each handler drops what should not be reported
 * before passing the rest to m_reports.
 */
#include "Game/analytics/PublisherStatistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "Game/analytics/ReportedTJManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/config/Buildings.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/platform_bridge/IStatisticsReports.h"

namespace Bustlefield::Analytics {

namespace {
using Currencies::CurrencyReason;

// Income that comes in many small steps; reporting each would flood the statistics.
constexpr std::array kQuietReasons{
    CurrencyReason::EntranceIncome, CurrencyReason::AttractionIncome, CurrencyReason::ExitShop,
    CurrencyReason::FoodStandIncome, CurrencyReason::PhotoBooth,      CurrencyReason::Like,
    CurrencyReason::FireworksFestival,
};

// |value| as text; the most negative amount has no positive counterpart in 64 bits.
std::string AbsText(int64_t value) {
    // Negating in unsigned arithmetic is defined for every input: -30 gives 30, and the lowest
    // 64-bit value gives 9223372036854775808, where a signed negation would overflow.
    const uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(magnitude);
}
}  // namespace

void PublisherStatistics::Initialize() {
    // A second call must not subscribe again, or each event would be reported twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &PublisherStatistics::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &PublisherStatistics::OnBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &PublisherStatistics::OnBuildingPlaced);
}

void PublisherStatistics::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (e.currency == Currencies::Currency::Star) return;
    // The filter looks at the reason alone, not at the sign. A fireworks building's upgrade is
    // paid with FireworksFestival, so that payment is left out as well.
    if (std::find(kQuietReasons.begin(), kQuietReasons.end(), e.reason) != kQuietReasons.end()) return;
    auto* tj = m_reports;
    if (!tj) return;
    // The publisher's report reads the keys in this order.
    Qn::TextMap attributes{
        {"token_type", std::string(Currencies::ToString(e.currency))},
        {"before_token", std::to_string(e.before)},
        {"change_token", AbsText(e.delta)},
        {"after_token", std::to_string(e.after)},
        {"add_reduce", e.delta < 0 ? "2" : "1"},
        {"reason", std::string(Currencies::ToString(e.reason))},
    };
    // The amount is sent without its sign, and add_reduce gives the direction: going from 100 to
    // 70 sends 30 with "2", while a gain sends "1".
    tj->TJCustomEvent("pay_token_change", attributes);
}

void PublisherStatistics::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    // UpgradeModule raises the event after the level has gone up, and one more is added here: an
    // upgrade from 2 to 3 arrives as 3 and is reported as 4.
    ReportedTJManager::TJ_Self_Upgrade(m_reports, e.buildingId, std::to_string(e.evolutionLevel), e.moduleId, std::to_string(e.level + 1));
}

void PublisherStatistics::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    // Only purchases are reported, so placements not marked as bought and those made by a cheat
    // are dropped. The null check has to come before the id is read.
    if (!e.bought || e.placedFromCheat || !e.building) return;
    ReportedTJManager::TJ_Self_Buy(m_reports, e.building->id);
}

}  // namespace Bustlefield::Analytics

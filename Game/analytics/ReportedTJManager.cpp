/*
 * Sends the "self_" events to the given statistics sender as flat text fields, so numbers and
 * flags are turned into text before they go. The class keeps no state: a call reports at once
 * through the sender it is handed, or does nothing when that sender is null. The stay-time report
 * goes out twice, as an event and as JSON progress text.
 */
#include "Game/analytics/ReportedTJManager.h"

#include <nlohmann/json.hpp>

#include "Game/platform_bridge/IStatisticsReports.h"

namespace Bustlefield::Analytics {

void ReportedTJManager::TJ_Stay_Time(Qn::IStatisticsReports* reports, const Attributes& attributes) {
    auto* tj = reports;
    if (!tj) return;
    tj->TJCustomEvent("self_stay_time", attributes);
    // One member per line, in the report's order.
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    // A key that comes twice keeps its first place in the JSON but takes the later value, because
    // operator[] finds the existing member.
    for (auto& [k, v] : attributes) obj[k] = v;
    // dump throws on text that is not valid UTF-8, so the attributes have to be UTF-8; the event
    // above has already gone out by then.
    tj->SetTjActivityProgress(obj.dump(2));
}

void ReportedTJManager::TJ_Self_Role(Qn::IStatisticsReports* reports, const std::string& type, const std::string& name, const std::string& extension) {
    auto* tj = reports;
    if (!tj) return;
    tj->TJCustomEvent("self_role", Qn::TextMap{{"type", type}, {"name", name}, {"extension", extension}});
}

void ReportedTJManager::TJ_Self_Buy(Qn::IStatisticsReports* reports, const std::string& id) {
    auto* tj = reports;
    if (!tj) return;
    tj->TJCustomEvent("self_buy", Qn::TextMap{{"item_id", id}});
}

void ReportedTJManager::TJ_Self_Upgrade(Qn::IStatisticsReports* reports, const std::string& itemId, const std::string& levelId, const std::string& attributeId,
                                        const std::string& attributeLevel) {
    auto* tj = reports;
    if (!tj) return;
    tj->TJCustomEvent("self_upgrade", Qn::TextMap{{"item_id", itemId},
                                                  {"level_id", levelId},
                                                  {"attribute_id", attributeId},
                                                  {"attribute_level", attributeLevel}});
}

void ReportedTJManager::TJ_Self_GetPanda(Qn::IStatisticsReports* reports, int64_t extension, int64_t star) {
    auto* tj = reports;
    if (!tj) return;
    tj->TJCustomEvent("self_getpanda", Qn::TextMap{{"Extension", std::to_string(extension)}, {"star", std::to_string(star)}});
}

void ReportedTJManager::TJ_Self_PandaReward(Qn::IStatisticsReports* reports, bool paidTrack, int32_t rewardLevel, const std::string& rewardId) {
    auto* tj = reports;
    if (!tj) return;
    // The level goes as decimal text, so level 12 is sent as "12".
    tj->TJCustomEvent("self_pandareward",
                      Qn::TextMap{{"reardType", paidTrack ? "pay" : "free"}, {"num", std::to_string(rewardLevel)}, {"reardID", rewardId}});
}

}  // namespace Bustlefield::Analytics

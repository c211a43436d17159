#pragma once
// The publisher's custom statistics reports of the game ("self_"-prefixed events).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Qn { class IStatisticsReports; }

namespace Bustlefield::Analytics {

// Each report goes to the given sender; none: nothing is reported.
class ReportedTJManager {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;  // in report order
    // "self_stay_time" with the attributes, which also go as indented JSON as
    // the publisher's activity progress.
    static void TJ_Stay_Time(Qn::IStatisticsReports* reports, const Attributes& attributes);
    // "self_role": a visitor or staff member put to use ("visitor"/"staff", its id, an extra text).
    static void TJ_Self_Role(Qn::IStatisticsReports* reports, const std::string& type, const std::string& name, const std::string& extension);
    // "self_buy": the price of a building to be built in its slot was paid ("item_id" = the building id).
    static void TJ_Self_Buy(Qn::IStatisticsReports* reports, const std::string& id);
    // "self_upgrade": a module upgrade was applied (building, its evolution level, module, new level + 1).
    static void TJ_Self_Upgrade(Qn::IStatisticsReports* reports, const std::string& itemId, const std::string& levelId, const std::string& attributeId,
                                const std::string& attributeLevel);
    // "self_getpanda": the pass opened for the first time ("Extension" = open areas of the main park, "star" = the Star balance).
    static void TJ_Self_GetPanda(Qn::IStatisticsReports* reports, int64_t extension, int64_t star);
    // "self_pandareward": a pass reward recorded as claimed ("reardType" "pay" for the paid track, else "free";
    // "num" = its level; "reardID" = the reward id).
    static void TJ_Self_PandaReward(Qn::IStatisticsReports* reports, bool paidTrack, int32_t rewardLevel, const std::string& rewardId);
};

}  // namespace Bustlefield::Analytics

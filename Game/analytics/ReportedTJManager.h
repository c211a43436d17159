#pragma once
// The publisher's custom statistics reports of the game ("self_"-prefixed events).
#include <string>
#include <utility>
#include <vector>

namespace Bustlefield::Analytics {

class ReportedTJManager {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;  // in report order
    // "self_stay_time" with the attributes, which also go as indented JSON as
    // the publisher's activity progress.
    static void TJ_Stay_Time(const Attributes& attributes);
    // "self_role": a visitor or staff member put to use ("visitor"/"staff", its id, an extra text).
    static void TJ_Self_Role(const std::string& type, const std::string& name, const std::string& extension);
    // "self_buy": the price of a building to be built in its slot was paid ("item_id" = the building id).
    static void TJ_Self_Buy(const std::string& id);
    // "self_upgrade": a module upgrade was applied (building, its evolution level, module, new level + 1).
    static void TJ_Self_Upgrade(const std::string& itemId, const std::string& levelId, const std::string& attributeId,
                                const std::string& attributeLevel);
};

}  // namespace Bustlefield::Analytics

/*
 * Turns the text of a tuning record into a CheckNetData by starting from the defaults and
 * overwriting members one by one through a shared reader.
 */
#include "Game/config/server/CheckNetData.h"

#include <nlohmann/json.hpp>

#include "Game/core/utilities/JsonMembers.h"

namespace Qn {

std::optional<CheckNetData> CheckNetData::FromJson(const std::string& text) {
    // With the last argument false, malformed text yields a discarded value instead of an
    // exception, so the check below must come before the reader touches j.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Valid JSON of another kind is refused too: "[1]" gives nothing, while "{}" passes and gives
    // a record of defaults.
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // The company default is copied from defaultCompany here, so a changed defaultCompany affects
    // only records made afterwards.
    CheckNetData d;
    Json::Reader r(j, "CheckNetData");
    r.Read("debug_state", d.debug_state);
    r.Read("purchaseState", d.purchaseState);
    r.Read("abandonJsonStoragePlayerData", d.abandonJsonStoragePlayerData);
    r.Read("InvesorIncomeMinute", d.InvesorIncomeMinute);
    r.Read("RocketTime", d.RocketTime);
    r.Read("company", d.company);
    r.Read("passDurationDays", d.passDurationDays);
    r.Read("passDeferDays", d.passDeferDays);
    r.Read("watchAdOpenGachaCount", d.watchAdOpenGachaCount);
    r.Read("watchAdShootFirewirksCount", d.watchAdShootFirewirksCount);
    r.Read("watchAdBigShowCount", d.watchAdBigShowCount);
    r.Read("openingGiftAD", d.openingGiftAD);
    r.Read("unlockBuildGiftAD", d.unlockBuildGiftAD);
    r.Read("extendGiftAD", d.extendGiftAD);
    r.Read("achievementOpen", d.achievementOpen);
    r.Read("gachaFreeTime_1", d.gachaFreeTime_1);
    r.Read("gachaFreeTime_2", d.gachaFreeTime_2);
    r.Read("gachaFreeTime_3", d.gachaFreeTime_3);
    r.Read("gachaFreeTime_4", d.gachaFreeTime_4);
    r.Read("specialVisitor", d.specialVisitor);
    r.Read("magicWorkTime", d.magicWorkTime);
    r.Read("magicRestTime", d.magicRestTime);
    r.Read("magicIntervalTime", d.magicIntervalTime);
    r.Read("pimrofan", d.pimrofan);
    r.Read("starConcert", d.starConcert);
    r.Read("starConcertTime", d.starConcertTime);
    r.Read("useCDK", d.useCDK);
    return d;
}

}  // namespace Qn

/*
 * Turns drawn rewards, openings and free status into text, empties a box's content lists and steps
 * a box through its payment states. The text of a result is joined from the texts of its items,
 * and an absent rate or reward is written as null, so partly filled records can be printed too.
 */
#include "Game/economy/gacha/GachaRecords.h"

#include <fmt/format.h>

#include "Game/economy/RewardInfo.h"

namespace Bustlefield::Gacha {

std::string GachaRewardInfo::ToString() const {
    return "{poolId:" + poolId + ", shardRewardConversionRate:" + (rewardConversionRate ? rewardConversionRate->ToString() : "null") +
           ", rewardInfo:" + (rewardInfo ? rewardInfo->ToString() : "null") + ", mascotId:" + mascotId +
           ", buildingId:" + buildingId + "}";
}

std::string GachaResult::ToString() const {
    return PrintCollection(&listRewardItems, [](const GachaRewardInfo& r) { return r.ToString(); });
}

// A conversion rate wins over both ids and is reported as Gems, with 0 when the rate has no Gems
// entry; then comes the building id, then the mascot id. One item with building id b and a
// shardMaxAmount of 5 gives "[ b : 5, ]", comma included.
std::string GachaResult::GetRewardInfo() const {
    std::string s = "[ ";
    for (const auto& item : listRewardItems) {
        std::string id;
        int64_t amount = 0;
        if (item.rewardConversionRate) {
            id = "Gems";
            const auto& rate = item.rewardConversionRate->CurrencyConversionRate;
            if (const int64_t* gems = rate.TryGet(Currencies::Currency::Gems)) amount = *gems;
        } else if (!item.buildingId.empty()) {
            id = item.buildingId;
            amount = item.rewardInfo ? item.rewardInfo->shardMaxAmount : 0;
        } else {
            id = item.mascotId;
            amount = item.rewardInfo ? item.rewardInfo->shardMaxAmount : 0;
        }
        s += fmt::format("{} : {}", id, amount) + ",";
    }
    return s + " ]";
}

std::string GachaFreeInformation::ToString() const {
    return fmt::format("{{gachaBoxId:{}, freeAvailable:{}, nextFreeDate:{}-{:02}-{:02} {:02}:{:02}:{:02}}}", gachaBoxId,
                       freeAvailable ? "True" : "False", nextFreeDate.Year(), nextFreeDate.Month(), nextFreeDate.Day(),
                       nextFreeDate.Hour(), nextFreeDate.Minute(), nextFreeDate.Second());
}

GachaBoxContentInfo::GachaBoxContentInfo()
    : rewardsGuaranteed(std::make_shared<Rewards>()), rewardsNotGuaranteed(std::make_shared<Rewards>()),
      listHighlightedRewardIds(std::make_shared<std::vector<std::string>>()) {}

void GachaBoxContentInfo::Clear() {
    // The lists are shared, so clearing them empties them for other holders too; a reset alone
    // would only drop this object's hold. Afterwards all three pointers are null.
    if (rewardsGuaranteed) rewardsGuaranteed->clear();
    if (rewardsNotGuaranteed) rewardsNotGuaranteed->clear();
    rewardsGuaranteed.reset();
    rewardsNotGuaranteed.reset();
    listHighlightedRewardIds.reset();
}

void GachaBoxState::SetBoxNextState() {
    // A box that can be free through ads goes Free, FreeThroughAds, Currency, then Free again;
    // otherwise Free leads straight to Currency. None enters at Free.
    switch (currentBoxState) {
        case BoxStates::Free: currentBoxState = canBeFreeThroughAds ? BoxStates::FreeThroughAds : BoxStates::Currency; break;
        case BoxStates::FreeThroughAds: currentBoxState = BoxStates::Currency; break;
        case BoxStates::Currency:
        case BoxStates::None: currentBoxState = BoxStates::Free; break;
    }
}

}  // namespace Bustlefield::Gacha

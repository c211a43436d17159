#pragma once
// What the gacha services hand each other: a drawn reward, the outcome of one
// opening, the free status and locks of the boxes, what a box can yield, and
// the live state of a box with how its next opening is paid.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Game/types/BoxStates.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/shop/ShopCategory.h"

namespace Bustlefield::Rewards {
class RewardInfo;
class RewardConversionRate;
}  // namespace Bustlefield::Rewards

namespace Bustlefield::Gacha {

// One drawn reward. Empty ids stand for none.
class GachaRewardInfo {
public:
    static constexpr const char* kFirstPullSequencePool = "firstPullSequence";

    std::string poolId;
    // Set when the reward is paid as these currencies instead of its own effect.
    std::shared_ptr<const Rewards::RewardConversionRate> rewardConversionRate;
    std::shared_ptr<const Rewards::RewardInfo> rewardInfo;
    std::string mascotId;
    std::string buildingId;

    std::string ToString() const;
};

class GachaResult {
public:
    std::vector<GachaRewardInfo> listRewardItems;  // draw order; a pull that drew nothing adds none
    GachaOpenReason reason = GachaOpenReason::None;
    std::string gachaBoxId;

    std::string ToString() const;
    // The item text of the publisher's "self_chest_open" report: "[ id : n,... ]".
    std::string GetRewardInfo() const;
};

class GachaFreeInformation {
public:
    std::string gachaBoxId;
    bool freeAvailable = false;
    bool freeThroughAds = false;
    double secondsForFree = 0;
    Engine::DateTime nextFreeDate = Engine::DateTime::MinValue();  // minimum: none stored

    std::string ToString() const;
};

class GachaBoxesInformation {
public:
    std::vector<std::string> listLockedGachaBoxes;
    std::vector<std::shared_ptr<GachaFreeInformation>> listGachaFreeInformation;
};

class GachaBoxContentInfo {
public:
    using Rewards = std::vector<std::shared_ptr<Rewards::RewardInfo>>;
    GachaBoxContentInfo();
    std::shared_ptr<Rewards> rewardsGuaranteed;  // rewards of one-entry pools, highlighted first
    int32_t countRewardsNotGuaranteedToPick = 0;
    std::shared_ptr<Rewards> rewardsNotGuaranteed;  // every entry of the other pools, highlighted first
    std::shared_ptr<std::vector<std::string>> listHighlightedRewardIds;
    // Empties the reward lists and drops all three; the count stays.
    void Clear();
};

class GachaBoxState {
public:
    bool availableInShop = false;
    bool unlocked = false;
    bool hasFreeTimer = false;
    BoxStates currentBoxState = BoxStates::None;
    bool canBeFree = false;
    bool canBeFreeThroughAds = false;
    double secondsForFree = -1;  // -1: the box cannot be free
    std::optional<Engine::RoutineHandle> freeCountdownRoutine;
    Shops::ShopCategory shopCategory{};

    bool CompareBoxState(BoxStates state) const { return currentBoxState == state; }
    // As one opening would move it (the shop tile's own use).
    void SetBoxNextState();
};

namespace GachaConstants {
inline constexpr const char* PARK_FREE_CHEST = "park_free_chest";
inline constexpr const char* PARK_CHEST = "park_chest";
inline constexpr const char* GACHA_ID = "gacha_id";
inline constexpr const char* BOX_STATE = "box_state";
}  // namespace GachaConstants

// "[a, b]" of the items' texts; "null" for none.
template <class Items, class Text>
std::string PrintCollection(const Items* items, Text&& text) {
    if (!items) return "null";
    std::string s = "[";
    for (const auto& item : *items) s += text(item) + ", ";
    if (s.size() > 1) s.resize(s.size() - 2);
    return s + "]";
}

}  // namespace Bustlefield::Gacha

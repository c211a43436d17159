#pragma once
// Rows of the rewards, shop, multipliers and friend-referral sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/BoosterValue.h"
#include "Game/config/CurrencyValues.h"
#include "Game/types/RewardType.h"
#include "Game/types/Rarity.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/TutorialStep.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One reward that a feature grants by id.
class Rewards : public ConfigRow<Rewards> {
public:
    Bustlefield::Rewards::RewardType rewardType{};  // Kind of reward: Currency, MascotShards, BuildingShards, Building, Gacha, TokenBooster, Builders,...
    std::string template_;  // Key of the reward's visual
    std::string buildingId;  // Building given, or whose shards are given
    std::string gachaId;  // Gacha box given
    Bustlefield::Shops::Purchase purchase{};  // Product given
    ::CurrencyValues currencyValue;  // Currency amounts given; the first currency listed is the reward's main currency
    Bustlefield::Gacha::Rarity rarity{};  // Rarity from which random shards are drawn
    std::string mascotId;  // Mascot whose shards are given; empty: none
    std::vector<int32_t> shardMinMax;  // Least and most shards given
    ::BoosterValue boosterValue;  // Booster given
    float showMultiplierApplied = 0.0f;  // Multiplier shown with the reward
    ::CurrencyValues currencyConversion;  // Rate at which surplus shards turn into currency
    std::string multiplierId;  // Id of a multipliers row whose current multiplier scales the reward
    int32_t amount = 0;  // Count given (boosters, builders and the like)
    std::vector<std::string> parksIds;  // Parks from whose content random shards are drawn
    std::string crowdinId;  // Localization key of the reward's text

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("rewardType", r.rewardType);
        visit("template", r.template_);
        visit("buildingId", r.buildingId);
        visit("gachaId", r.gachaId);
        visit("purchase", r.purchase);
        visit("currencyValue", r.currencyValue);
        visit("rarity", r.rarity);
        visit("mascotId", r.mascotId);
        visit("shardMinMax", r.shardMinMax);
        visit("boosterValue", r.boosterValue);
        visit("showMultiplierApplied", r.showMultiplierApplied);
        visit("currencyConversion", r.currencyConversion);
        visit("multiplierId", r.multiplierId);
        visit("amount", r.amount);
        visit("parksIds", r.parksIds);
        visit("crowdinId", r.crowdinId);
    }
    static constexpr int FieldCount = 16;
};

// One shop item.
class Shop : public ConfigRow<Shop> {
public:
    Bustlefield::Shops::ShopCategory category{};  // Shop category of the item
    std::string template_;  // Key of the item's object template in the shop
    Bustlefield::Tutorial::TutorialStep tutorialUnlock{};  // Tutorial step after which the item is offered; None = 0: always
    std::string offerId;  // Id of the live offer the item shows
    std::string reward;  // Id of the reward the item gives
    std::string priceReward;  // Id of a reward that stands for the item's price
    Bustlefield::Shops::Purchase priceIngame{};  // Product sold by the item

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("category", r.category);
        visit("template", r.template_);
        visit("tutorialUnlock", r.tutorialUnlock);
        visit("offerId", r.offerId);
        visit("reward", r.reward);
        visit("priceReward", r.priceReward);
        visit("priceIngame", r.priceIngame);
    }
    static constexpr int FieldCount = 7;
};

// A ladder of multipliers driven by how often a park action happened.
class Multipliers : public ConfigRow<Multipliers> {
public:
    std::string parkActionId;  // Id of the parkActions row whose count selects the multiplier
    std::vector<float> multipliers;  // The ladder of multipliers, by how often that park action happened

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("parkActionId", r.parkActionId);
        visit("multipliers", r.multipliers);
    }
    static constexpr int FieldCount = 2;
};

// One stage of the friend-referral programme.
class FriendReferral : public ConfigRow<FriendReferral> {
public:
    std::string stageRewards;  // Rewards of the stage, in the text form parsed by friend referral
    bool isReferralShards = false;  // The stage's rewards are referral shards
    bool loopStage = false;  // The stage repeats once reached

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("stageRewards", r.stageRewards);
        visit("isReferralShards", r.isReferralShards);
        visit("loopStage", r.loopStage);
    }
    static constexpr int FieldCount = 3;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

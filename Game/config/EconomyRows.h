#pragma once
// Rows of the rewards, shop, multipliers and friend-referral sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/BoosterValue.h"
#include "Game/config/CurrencyValues.h"
#include "Game/economy/RewardType.h"
#include "Game/gacha/Rarity.h"
#include "Game/shop/Purchase.h"
#include "Game/shop/ShopCategory.h"
#include "Game/tutorial/TutorialStep.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One reward that a feature grants by id.
class Rewards : public ConfigRow<Rewards> {
public:
    Bustlefield::Rewards::RewardType rewardType{};
    std::string template_;
    std::string buildingId;
    std::string gachaId;
    Bustlefield::Shops::Purchase purchase{};
    ::CurrencyValues currencyValue;
    Bustlefield::Gacha::Rarity rarity{};
    std::string mascotId;
    std::vector<int32_t> shardMinMax;
    ::BoosterValue boosterValue;
    float showMultiplierApplied = 0.0f;
    ::CurrencyValues currencyConversion;
    std::string multiplierId;
    int32_t amount = 0;
    std::vector<std::string> parksIds;
    std::string crowdinId;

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
    Bustlefield::Shops::ShopCategory category{};
    std::string template_;
    Bustlefield::Tutorial::TutorialStep tutorialUnlock{};
    std::string offerId;
    std::string reward;
    std::string priceReward;
    Bustlefield::Shops::Purchase priceIngame{};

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
    std::string parkActionId;
    std::vector<float> multipliers;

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
    std::string stageRewards;
    bool isReferralShards = false;
    bool loopStage = false;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("stageRewards", r.stageRewards);
        visit("isReferralShards", r.isReferralShards);
        visit("loopStage", r.loopStage);
    }
    static constexpr int FieldCount = 3;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

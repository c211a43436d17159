#pragma once
// Rows of the gacha, mascot, big-show, cinema, fireworks, analytics-filter and version sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/economy/CurrencyType.h"
#include "Game/gacha/GachaVisualType.h"
#include "Game/gacha/InfluenceType.h"
#include "Game/gacha/MascotEffect.h"
#include "Game/gacha/MascotUpgradeParam.h"
#include "Game/gacha/Rarity.h"
#include "Game/shop/ShopCategory.h"
#include "Game/visitors/EmotionCriticalState.h"
#include "Game/visitors/HandObjectType.h"
#include "Game/visitors/HatType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One gacha box.
class GachaBoxes : public ConfigRow<GachaBoxes> {
public:
    std::string name;
    Bustlefield::Gacha::GachaVisualType template_{};
    Bustlefield::Shops::ShopCategory shopCategory{};
    bool canBeGivenForFree = false;
    bool canBeGivenForFreeThroughAds = false;
    SpecialTypes::Duration freeTimer;
    std::vector<std::string> lockedByOtherBoxes;
    bool visibleInShop = false;
    int32_t cost = 0;
    Bustlefield::Currencies::CurrencyType currencyType{};
    int32_t gachaPulls = 0;
    std::vector<std::string> gachaPools;
    std::vector<std::string> firstPullSequence;
    std::vector<std::string> rewardsHighlighted;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("name", r.name);
        visit("template", r.template_);
        visit("shopCategory", r.shopCategory);
        visit("canBeGivenForFree", r.canBeGivenForFree);
        visit("canBeGivenForFreeThroughAds", r.canBeGivenForFreeThroughAds);
        visit("freeTimer", r.freeTimer);
        visit("lockedByOtherBoxes", r.lockedByOtherBoxes);
        visit("visibleInShop", r.visibleInShop);
        visit("cost", r.cost);
        visit("currencyType", r.currencyType);
        visit("gachaPulls", r.gachaPulls);
        visit("gachaPools", r.gachaPools);
        visit("firstPullSequence", r.firstPullSequence);
        visit("rewardsHighlighted", r.rewardsHighlighted);
    }
    static constexpr int FieldCount = 14;
};

// A weighted pool of rewards.
class GachaPools : public ConfigRow<GachaPools> {
public:
    std::vector<std::string> rewards;
    std::vector<int32_t> weight;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("rewards", r.rewards);
        visit("weight", r.weight);
    }
    static constexpr int FieldCount = 2;
};

// One mascot with its per-level values.
class Mascots : public ConfigRow<Mascots> {
public:
    std::string name;
    std::string description;
    Bustlefield::Gacha::MascotUpgradeParam descriptionParam{};
    std::string previewIcon;
    std::string template_;
    std::string decoration;
    std::string keyart;
    Bustlefield::Gacha::Rarity rarity{};
    std::vector<int32_t> shardsLevelUp;
    SpecialTypes::Duration visitorsWait;
    Bustlefield::Gacha::InfluenceType influenceType{};
    std::vector<int32_t> itemsServedPerTurn;
    std::vector<Bustlefield::Visitors::EmotionCriticalState> criticalEmotionsFilter;
    std::vector<int32_t> influenceArea;
    std::vector<SpecialTypes::Duration> influenceRate;
    std::vector<int32_t> influenceEfficiency;
    std::vector<int32_t> income;
    Bustlefield::Visitors::HatType hat{};
    Bustlefield::Visitors::HandObjectType hand{};
    Bustlefield::Gacha::MascotEffect effect{};
    std::string emotionEffect;
    std::vector<std::string> displayEmotions;
    std::vector<std::string> blockEmotion;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("name", r.name);
        visit("description", r.description);
        visit("descriptionParam", r.descriptionParam);
        visit("previewIcon", r.previewIcon);
        visit("template", r.template_);
        visit("decoration", r.decoration);
        visit("keyart", r.keyart);
        visit("rarity", r.rarity);
        visit("shardsLevelUp", r.shardsLevelUp);
        visit("visitorsWait", r.visitorsWait);
        visit("influenceType", r.influenceType);
        visit("itemsServedPerTurn", r.itemsServedPerTurn);
        visit("criticalEmotionsFilter", r.criticalEmotionsFilter);
        visit("influenceArea", r.influenceArea);
        visit("influenceRate", r.influenceRate);
        visit("influenceEfficiency", r.influenceEfficiency);
        visit("income", r.income);
        visit("hat", r.hat);
        visit("hand", r.hand);
        visit("effect", r.effect);
        visit("emotionEffect", r.emotionEffect);
        visit("displayEmotions", r.displayEmotions);
        visit("blockEmotion", r.blockEmotion);
    }
    static constexpr int FieldCount = 23;
};

// A milestone road of the big shows.
class BigShowsRoad : public ConfigRow<BigShowsRoad> {
public:
    std::string roadId;
    std::string milestones;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("roadId", r.roadId);
        visit("milestones", r.milestones);
    }
    static constexpr int FieldCount = 2;
};

// A cinema reward set.
class CinemaRewards : public ConfigRow<CinemaRewards> {
public:
    std::vector<std::string> rewards;
    std::vector<int32_t> freeRewardsIndex;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("rewards", r.rewards);
        visit("freeRewardsIndex", r.freeRewardsIndex);
    }
    static constexpr int FieldCount = 2;
};

// One value of the fireworks spinner.
class FireworksBoosts : public ConfigRow<FireworksBoosts> {
public:
    int32_t multiplier = 0;
    int32_t weight = 0;
    int32_t color = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("multiplier", r.multiplier);
        visit("weight", r.weight);
        visit("color", r.color);
    }
    static constexpr int FieldCount = 3;
};

// An analytics event sent only from some countries; the id is the event name.
class AnalyticsFilter : public ConfigRow<AnalyticsFilter> {
public:
    std::vector<std::string> exceptCountries;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("exceptCountries", r.exceptCountries);
    }
    static constexpr int FieldCount = 1;
};

// The document's version: the holder keeps a document unless a newer one has a higher patch.
class Version : public ConfigRow<Version> {
public:
    int32_t patch = 0;
    std::string name;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("patch", r.patch);
        visit("name", r.name);
    }
    static constexpr int FieldCount = 2;
};

// A weighted variant of a document; no sheet holds it.
class Variants : public ConfigRow<Variants> {
public:
    std::string variant;
    float weight = 0.0f;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("variant", r.variant);
        visit("weight", r.weight);
    }
    static constexpr int FieldCount = 2;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

#pragma once
// Rows of the gacha, mascot, big-show, cinema, fireworks, analytics-filter and version sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/CurrencyType.h"
#include "Game/types/GachaVisualType.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"
#include "Game/types/MascotUpgradeParam.h"
#include "Game/types/Rarity.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One gacha box.
class GachaBoxes : public ConfigRow<GachaBoxes> {
public:
    std::string name;  // Localization key of the box's name
    Bustlefield::Gacha::GachaVisualType template_{};  // Visual kind of the box: None = 0, GachaMascotSmall = 1, GachaMascotMedium = 2, GachaMascotBig =...
    Bustlefield::Shops::ShopCategory shopCategory{};  // Shop category of the box (building boxes BuildingGacha = 9, mascot boxes MascotGacha = 10)
    bool canBeGivenForFree = false;  // The box can become free
    bool canBeGivenForFreeThroughAds = false;  // The box can be opened free after a rewarded advertisement
    SpecialTypes::Duration freeTimer;  // Time after which the box is free again; above 0: the box has a free timer
    std::vector<std::string> lockedByOtherBoxes;  // Ids of boxes that must have been opened before this box is available
    bool visibleInShop = false;  // The box is offered in the shop
    int32_t cost = 0;  // Price of opening the box; a box with a free timer or a price of 0 gets free-opening bookkeeping
    Bustlefield::Currencies::CurrencyType currencyType{};  // Currency of that price
    int32_t gachaPulls = 0;  // Rewards drawn per opening
    std::vector<std::string> gachaPools;  // Ids of the gachaPools rows drawn from
    std::vector<std::string> firstPullSequence;  // Fixed rewards of the box's first pulls, counted over all its openings
    std::vector<std::string> rewardsHighlighted;  // Reward ids highlighted in the box's content view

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
    std::vector<std::string> rewards;  // Reward ids of the pool
    std::vector<int32_t> weight;  // Weight of each reward, in the same order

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
    std::string name;  // Localization key of the name
    std::string description;  // Localization key of the description, formatted with the value that descriptionParam names
    Bustlefield::Gacha::MascotUpgradeParam descriptionParam{};  // Which value fills the description: None = 0, InfluenceArea = 1, InfluenceRate = 2,...
    std::string previewIcon;  // Key of the preview icon
    std::string template_;  // Key of the mascot's item in the collection screen
    std::string decoration;  // Key of the mascot's decoration placed in the park
    std::string keyart;  // Key of the mascot's picture
    Bustlefield::Gacha::Rarity rarity{};  // Rarity (the catalogue keeps lists of mascots by rarity)
    std::vector<int32_t> shardsLevelUp;  // Shards needed for each level
    SpecialTypes::Duration visitorsWait;  // Time visitors spend with the mascot; above 0 gives the mascot a visitor-attraction aura,...
    Bustlefield::Gacha::InfluenceType influenceType{};  // What the mascot influences: Unknown = 0, Visitor = 1, FoodStand = 2, Attraction = 3, Park = 4
    std::vector<int32_t> itemsServedPerTurn;  // Items served per turn, by level
    std::vector<Bustlefield::Visitors::EmotionCriticalState> criticalEmotionsFilter;  // Critical emotions of the mascot's mood filter
    std::vector<int32_t> influenceArea;  // Area of influence by level
    std::vector<SpecialTypes::Duration> influenceRate;  // Interval of influence by level
    std::vector<int32_t> influenceEfficiency;  // Strength of influence by level
    std::vector<int32_t> income;  // Income by level
    Bustlefield::Visitors::HatType hat{};  // Hat shown with the mascot on its collection card
    Bustlefield::Visitors::HandObjectType hand{};  // Hand item shown with the mascot on its collection card
    Bustlefield::Gacha::MascotEffect effect{};  // Effect on visitors (None = 0, BoostService, BoostTicket, Clone, ... ColdResistance = 14)
    std::string emotionEffect;  // Mood effect on visitors, in the mood-affector text form of the visitors; empty: none
    std::vector<std::string> displayEmotions;  // Emotions displayed for the mascot
    std::vector<std::string> blockEmotion;  // Emotions the mascot blocks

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
    std::string roadId;  // Road the row describes
    std::string milestones;  // Milestones of the road, in the text form parsed by the park features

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
    std::vector<std::string> rewards;  // Reward ids of the set
    std::vector<int32_t> freeRewardsIndex;  // Positions in rewards of the rewards given free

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
    int32_t multiplier = 0;  // Boost value; the spinner's values (the settings, fireworksBoostIncomeSpinnerList) are matched...
    int32_t weight = 0;  // Weight of that value on the spinner
    int32_t color = 0;  // Colour tier shown for that value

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
    std::vector<std::string> exceptCountries;  // Country codes from which the event is still sent

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("exceptCountries", r.exceptCountries);
    }
    static constexpr int FieldCount = 1;
};

// The document's version: the holder keeps a document unless a newer one has a higher patch.
class Version : public ConfigRow<Version> {
public:
    int32_t patch = 0;  // Patch number; the holder keeps its current document when a newly loaded one does not have a...
    std::string name;  // Version name, shown by the developer menu and reported with analytics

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

#pragma once
// Rows of the live offers, offer conditions and double offers sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/Date.h"
#include "Game/shop/ConditionOperator.h"
#include "Game/shop/ConditionType.h"
#include "Game/shop/LogicalOperator.h"
#include "Game/shop/Purchase.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One live offer.
class Offers : public ConfigRow<Offers> {
public:
    std::string offerTemplate;
    std::string shopPlateTemplate;
    bool doubleOffer = false;
    bool showWarningOnClose = false;
    bool instantlyShowOnTrigger = false;
    std::string buttonTemplate;
    bool buttonTopRightPosition = false;
    Bustlefield::Shops::Purchase priceIngame{};
    Bustlefield::Shops::Purchase historicPrice{};
    int32_t priority = 0;
    bool availableForPayers = false;
    std::string parkActionUnlock;
    std::string conditions;
    bool recheckCondition = false;
    float price = 0.0f;
    float priceOriginal = 0.0f;
    std::string rewardHighlighted;
    std::vector<std::string> rewards;
    std::string title;
    std::string description;
    std::string titleHighlightedReward;
    std::string descriptionHighlightedReward;
    std::string titleRaw;
    std::string descriptionRaw;
    std::string titleHighlightedRaw;
    std::string descriptionHighlightedRaw;
    ::Date startDate;
    ::Date endDate;
    SpecialTypes::Duration relativeTimer;
    SpecialTypes::Duration starterCooldown;
    int32_t adsQuantityCooldown = 0;
    int32_t starterAppearances = 0;
    bool resetStarterAppearences = false;
    int32_t repurchaseMax = 0;
    std::vector<std::string> doubleOfferIds;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("offerTemplate", r.offerTemplate);
        visit("shopPlateTemplate", r.shopPlateTemplate);
        visit("doubleOffer", r.doubleOffer);
        visit("showWarningOnClose", r.showWarningOnClose);
        visit("instantlyShowOnTrigger", r.instantlyShowOnTrigger);
        visit("buttonTemplate", r.buttonTemplate);
        visit("buttonTopRightPosition", r.buttonTopRightPosition);
        visit("priceIngame", r.priceIngame);
        visit("historicPrice", r.historicPrice);
        visit("priority", r.priority);
        visit("availableForPayers", r.availableForPayers);
        visit("parkActionUnlock", r.parkActionUnlock);
        visit("conditions", r.conditions);
        visit("recheckCondition", r.recheckCondition);
        visit("price", r.price);
        visit("priceOriginal", r.priceOriginal);
        visit("rewardHighlighted", r.rewardHighlighted);
        visit("rewards", r.rewards);
        visit("title", r.title);
        visit("description", r.description);
        visit("titleHighlightedReward", r.titleHighlightedReward);
        visit("descriptionHighlightedReward", r.descriptionHighlightedReward);
        visit("titleRaw", r.titleRaw);
        visit("descriptionRaw", r.descriptionRaw);
        visit("titleHighlightedRaw", r.titleHighlightedRaw);
        visit("descriptionHighlightedRaw", r.descriptionHighlightedRaw);
        visit("startDate", r.startDate);
        visit("endDate", r.endDate);
        visit("relativeTimer", r.relativeTimer);
        visit("starterCooldown", r.starterCooldown);
        visit("adsQuantityCooldown", r.adsQuantityCooldown);
        visit("starterAppearances", r.starterAppearances);
        visit("resetStarterAppearences", r.resetStarterAppearences);
        visit("repurchaseMax", r.repurchaseMax);
        visit("doubleOfferIds", r.doubleOfferIds);
    }
    static constexpr int FieldCount = 35;
};

// A simple condition named by an offer's condition text.
class OfferConditions : public ConfigRow<OfferConditions> {
public:
    Bustlefield::Shops::ConditionType type{};
    Bustlefield::Shops::ConditionOperator conditionalOperator{};
    std::string value;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("type", r.type);
        visit("conditionalOperator", r.conditionalOperator);
        visit("value", r.value);
    }
    static constexpr int FieldCount = 3;
};

// Two conditions joined by a logical operator.
class OfferCombinedConditions : public ConfigRow<OfferCombinedConditions> {
public:
    std::string left;
    Bustlefield::Shops::LogicalOperator logicalOperator{};
    std::string right;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("left", r.left);
        visit("logicalOperator", r.logicalOperator);
        visit("right", r.right);
    }
    static constexpr int FieldCount = 3;
};

// The paired offers of a double-offer slot.
class DoubleOffers : public ConfigRow<DoubleOffers> {
public:
    std::string slotId;
    std::vector<std::string> customRewards;
    std::vector<std::string> normalRewards;
    std::string icon;
    Bustlefield::Shops::Purchase priceIngame{};
    std::string stateDuration;
    std::string offerTitleId;
    std::string durationStringId;

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("slotId", r.slotId);
        visit("customRewards", r.customRewards);
        visit("normalRewards", r.normalRewards);
        visit("icon", r.icon);
        visit("priceIngame", r.priceIngame);
        visit("stateDuration", r.stateDuration);
        visit("offerTitleId", r.offerTitleId);
        visit("durationStringId", r.durationStringId);
    }
    static constexpr int FieldCount = 8;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

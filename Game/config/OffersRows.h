#pragma once
// Rows of the live offers, offer conditions and double offers sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/Date.h"
#include "Game/types/shop/ConditionOperator.h"
#include "Game/types/shop/ConditionType.h"
#include "Game/types/shop/LogicalOperator.h"
#include "Game/types/shop/Purchase.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One live offer.
class Offers : public ConfigRow<Offers> {
public:
    std::string offerTemplate;  // Key of the offer's popup
    std::string shopPlateTemplate;  // Key of the offer's plate in the shop; empty: the offer is not shown in the shop
    bool doubleOffer = false;  // The offer is a double offer
    bool showWarningOnClose = false;  // Closing the offer's popup asks for confirmation
    bool instantlyShowOnTrigger = false;  // The popup opens as soon as the offer becomes active
    std::string buttonTemplate;  // Key of the offer's HUD button; empty: no button
    bool buttonTopRightPosition = false;  // The HUD button sits top right and is not counted against maxOffersHud (the settings)
    Bustlefield::Shops::Purchase priceIngame{};  // Product sold by the offer
    Bustlefield::Shops::Purchase historicPrice{};  // When set (not None), the offer is also listed among the offers known by product; a save...
    int32_t priority = 0;  // Order of active offers, higher first
    bool availableForPayers = false;  // False: the offer is withheld from players who have paid before
    std::string parkActionUnlock;  // Id of the parkActions row whose occurrence makes the offer pending; empty: not tied to a park action
    std::string conditions;  // Condition text evaluated by the condition system; it names rows of offerConditions and...
    bool recheckCondition = false;  // The conditions are evaluated again after every purchase
    float price = 0.0f;  // Shown price figure; priceOriginal / price is the shown value ratio
    float priceOriginal = 0.0f;  // Shown price figure before the discount
    std::string rewardHighlighted;  // Reward shown highlighted
    std::vector<std::string> rewards;  // Reward ids granted on purchase
    std::string title;  // Localization key of the title
    std::string description;  // Localization key of the description
    std::string titleHighlightedReward;  // Localization key of the highlighted reward's title
    std::string descriptionHighlightedReward;  // Localization key of the highlighted reward's description
    std::string titleRaw;  // Text shown as the title instead of a translated one
    std::string descriptionRaw;  // Text shown as the description instead of a translated one
    std::string titleHighlightedRaw;  // Untranslated title of the highlighted reward
    std::string descriptionHighlightedRaw;  // Untranslated description of the highlighted reward
    ::Date startDate;  // Start of a fixed time window; the window applies only when both dates are set
    ::Date endDate;  // End of that window
    SpecialTypes::Duration relativeTimer;  // The offer expires this long after it starts; 0: no relative timer
    SpecialTypes::Duration starterCooldown;  // Least time between two automatic appearances; absent or 0: none
    int32_t adsQuantityCooldown = 0;  // Advertisements the player must have watched before the offer is shown as a popup; 0: no such rule
    int32_t starterAppearances = 0;  // Most automatic appearances; negative: no limit
    bool resetStarterAppearences = false;  // The count of automatic appearances is reset
    int32_t repurchaseMax = 0;  // Most purchases; 0 counts as 1; negative: no limit
    std::vector<std::string> doubleOfferIds;  // Ids of the doubleOffers rows of the offer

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
    Bustlefield::Shops::ConditionType type{};  // What is tested: OfferPurchased = 0, Platform = 1, Country = 2, DaysSinceInstall = 3, ParkAction...
    Bustlefield::Shops::ConditionOperator conditionalOperator{};  // Comparison: Greater = 0, GreaterOrEqual = 1, Less = 2, LessOrEqual = 3, Equal = 4, NotEqual = 5,...
    std::string value;  // The value compared with, in the form the condition type needs (the shop and offers)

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
    std::string left;  // Name of the first condition (simple or combined)
    Bustlefield::Shops::LogicalOperator logicalOperator{};  // AND = 0, OR = 1, NOT = 2, NONE = 3
    std::string right;  // Name of the second condition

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
    std::string slotId;  // Slot the double offer fills
    std::vector<std::string> customRewards;  // Custom rewards, in the text form parsed by the shop and offers
    std::vector<std::string> normalRewards;  // Normal rewards, in the text form parsed by the shop and offers
    std::string icon;  // No reader
    Bustlefield::Shops::Purchase priceIngame{};  // Product of the double offer
    std::string stateDuration;  // Durations of the double offer's states, in the text form parsed by the shop and offers
    std::string offerTitleId;  // Localization key of the title
    std::string durationStringId;  // Localization key of the duration text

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

#pragma once
// Rows of the parks, park content and expansions sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/CurrencyValues.h"
#include "Game/config/Date.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/ParkType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One park: kind, currencies, prices, special-park timing, scene and visuals; id "main" is the main park.
class Parks : public ConfigRow<Parks> {
public:
    Bustlefield::ParksSystem::ParkType parkType{};  // Main, Special or Persistent (Unknown = 0)
    std::string parkContent;  // Id of the parksContent row of this park; the parks manager pairs them (the first content row...
    Bustlefield::Currencies::Currency softCurrency{};  // The park's soft currency
    Bustlefield::Currencies::Currency hardCurrency{};  // The park's hard currency
    Bustlefield::Currencies::Currency specialCurrency{};  // The park's special currency
    ::CurrencyValues initialCurrencies;  // Balances given when the park's progress is first set up
    std::string initialBuildingShards;  // Building shards given when the park starts, in the text form read by...
    int64_t unlockCost = 0;  // Price of unlocking the park on the world map
    Bustlefield::Currencies::Currency unlockCurrency{};  // Currency of that price
    ::Date initialAnnouncementDate;  // First announcement of a recurring park; absent for parks that do not recur
    SpecialTypes::Duration triggeringFrequence;  // Interval between two runs of a recurring park
    SpecialTypes::Duration parkAnnouncementDuration;  // How long a park is announced before it opens
    SpecialTypes::Duration parkDuration;  // How long a special park runs (also the length of its tournament)
    float parkMultiplier = 0.0f;  // The park's price multiplier: the buildings catalogue multiplies module level-up and evolution...
    std::string parkName;  // Localization key of the park's name
    std::string goalRewards;  // The park's goals with their rewards, parsed by the parks
    std::string tokens;  // The park's tokens, parsed by the parks
    std::string hudButtonTemplate;  // Key of the park's HUD button visual
    std::string levelScene;  // Name of the park's level scene (for example "MainParkLevel")
    std::string parkPortalTemplate;  // Key of the park portal's visual
    std::string goalDescription;  // No reader
    std::string tokensDescription;  // No reader
    std::string emotionVisualSettings;  // Id of the park's emotion visual settings
    std::string visitorStartEmotions;  // Mood effect given to arriving visitors, in the mood-affector text form of the visitors
    std::string loadingSceneTemplate;  // Key of the park's loading-screen visual
    std::string tournamentId;  // Id of the tournament that runs with this park

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("parkType", r.parkType);
        visit("parkContent", r.parkContent);
        visit("softCurrency", r.softCurrency);
        visit("hardCurrency", r.hardCurrency);
        visit("specialCurrency", r.specialCurrency);
        visit("initialCurrencies", r.initialCurrencies);
        visit("initialBuildingShards", r.initialBuildingShards);
        visit("unlockCost", r.unlockCost);
        visit("unlockCurrency", r.unlockCurrency);
        visit("initialAnnouncementDate", r.initialAnnouncementDate);
        visit("triggeringFrequence", r.triggeringFrequence);
        visit("parkAnnouncementDuration", r.parkAnnouncementDuration);
        visit("parkDuration", r.parkDuration);
        visit("parkMultiplier", r.parkMultiplier);
        visit("parkName", r.parkName);
        visit("goalRewards", r.goalRewards);
        visit("tokens", r.tokens);
        visit("hudButtonTemplate", r.hudButtonTemplate);
        visit("levelScene", r.levelScene);
        visit("parkPortalTemplate", r.parkPortalTemplate);
        visit("goalDescription", r.goalDescription);
        visit("tokensDescription", r.tokensDescription);
        visit("emotionVisualSettings", r.emotionVisualSettings);
        visit("visitorStartEmotions", r.visitorStartEmotions);
        visit("loadingSceneTemplate", r.loadingSceneTemplate);
        visit("tournamentId", r.tournamentId);
    }
    static constexpr int FieldCount = 26;
};

// What belongs to a park: its buildings, mascots, boxes, shop items, offers, emotions and trophies.
class ParksContent : public ConfigRow<ParksContent> {
public:
    std::vector<std::string> buildingIds;  // Buildings of the park
    std::vector<std::string> mascotIds;  // Mascots of the park
    std::vector<std::string> managersIds;  // No reader
    std::vector<std::string> gachaIds;  // Gacha boxes of the park
    std::vector<std::string> shopItemIds;  // Shop items of the park
    std::vector<std::string> cinemaSetIds;  // Cinema reward sets of the park
    std::vector<std::string> emotionIds;  // Emotions used in the park (the park report uses those of "main")
    std::vector<std::string> offerIds;  // Live offers of the park
    std::vector<std::string> trophiesIds;  // Trophies of the park
    std::string unlockableBuildingIds;  // Buildings that can be unlocked in the park, parsed by the parks parser
    std::string buildingReusingTemplates;  // Buildings that reuse another building's visual, parsed by the same parser
    std::vector<std::string> unlockableMascotIds;  // Mascots that can be unlocked in the park
    std::string mascotsReusingTemplates;  // Mascots that reuse another mascot's visual, parsed by the same parser
    std::vector<std::string> unlockableManagersIds;  // No reader
    std::string friendReferralUnlockAreaId;  // Area after whose unlocking friend referral is offered
    std::string vipUnlockAreaId;  // Area after whose unlocking the VIP club is offered
    std::string managersUnlockAreaId;  // No reader
    std::string worldMapUnlockAreaId;  // Area after whose unlocking the world-map button is shown
    std::string likeRewardId;  // Reward id granted for a collected visitor like
    std::vector<std::string> visitorNames;  // First names given to visitors
    std::vector<std::string> visitorSurnames;  // Surnames given to visitors
    std::vector<std::string> doubleOfferIds;  // Double offers of the park

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("buildingIds", r.buildingIds);
        visit("mascotIds", r.mascotIds);
        visit("managersIds", r.managersIds);
        visit("gachaIds", r.gachaIds);
        visit("shopItemIds", r.shopItemIds);
        visit("cinemaSetIds", r.cinemaSetIds);
        visit("emotionIds", r.emotionIds);
        visit("offerIds", r.offerIds);
        visit("trophiesIds", r.trophiesIds);
        visit("unlockableBuildingIds", r.unlockableBuildingIds);
        visit("buildingReusingTemplates", r.buildingReusingTemplates);
        visit("unlockableMascotIds", r.unlockableMascotIds);
        visit("mascotsReusingTemplates", r.mascotsReusingTemplates);
        visit("unlockableManagersIds", r.unlockableManagersIds);
        visit("friendReferralUnlockAreaId", r.friendReferralUnlockAreaId);
        visit("vipUnlockAreaId", r.vipUnlockAreaId);
        visit("managersUnlockAreaId", r.managersUnlockAreaId);
        visit("worldMapUnlockAreaId", r.worldMapUnlockAreaId);
        visit("likeRewardId", r.likeRewardId);
        visit("visitorNames", r.visitorNames);
        visit("visitorSurnames", r.visitorSurnames);
        visit("doubleOfferIds", r.doubleOfferIds);
    }
    static constexpr int FieldCount = 22;
};

// One purchasable area of a park; the id is the area id of the layout and the save.
class Expansions : public ConfigRow<Expansions> {
public:
    std::string parkId;  // Park the area belongs to ("main" for the main park)
    int32_t level = 0;  // The area's level within its park
    int64_t unlockCost = 0;  // Price of the area, before multipliers
    Bustlefield::Currencies::CurrencyType currencyType{};  // Soft, Hard or Special: which of the park's three currencies pays
    std::string multiplierId;  // Id of a multipliers row whose park-action multiplier applies to the price
    std::vector<std::string> templatesUnlockFeature;  // No reader
    std::string buttonImage;  // No reader
    std::vector<std::string> templatesUnlockPreview;  // No reader

    template <class Self, class Visitor>
    static void VisitFields(Self& r, Visitor&& visit) {
        visit("parkId", r.parkId);
        visit("level", r.level);
        visit("unlockCost", r.unlockCost);
        visit("currencyType", r.currencyType);
        visit("multiplierId", r.multiplierId);
        visit("templatesUnlockFeature", r.templatesUnlockFeature);
        visit("buttonImage", r.buttonImage);
        visit("templatesUnlockPreview", r.templatesUnlockPreview);
    }
    static constexpr int FieldCount = 8;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

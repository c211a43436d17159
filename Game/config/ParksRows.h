#pragma once
// Rows of the parks, park content and expansions sheets.
// Fields in declaration order; the field dictionary holds one entry per field under its name.
// Enumerations are stored by number in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/config/CurrencyValues.h"
#include "Game/config/Date.h"
#include "Game/economy/Currency.h"
#include "Game/economy/CurrencyType.h"
#include "Game/parks/ParkType.h"
#include "VModules/GameConfiguration/ABaseConfigClass.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader {

// One park: kind, currencies, prices, special-park timing, scene and visuals; id "main" is the main park.
class Parks : public ConfigRow<Parks> {
public:
    Bustlefield::ParksSystem::ParkType parkType{};
    std::string parkContent;
    Bustlefield::Currencies::Currency softCurrency{};
    Bustlefield::Currencies::Currency hardCurrency{};
    Bustlefield::Currencies::Currency specialCurrency{};
    ::CurrencyValues initialCurrencies;
    std::string initialBuildingShards;
    int64_t unlockCost = 0;
    Bustlefield::Currencies::Currency unlockCurrency{};
    ::Date initialAnnouncementDate;
    SpecialTypes::Duration triggeringFrequence;
    SpecialTypes::Duration parkAnnouncementDuration;
    SpecialTypes::Duration parkDuration;
    float parkMultiplier = 0.0f;
    std::string parkName;
    std::string goalRewards;
    std::string tokens;
    std::string hudButtonTemplate;
    std::string levelScene;
    std::string parkPortalTemplate;
    std::string goalDescription;
    std::string tokensDescription;
    std::string emotionVisualSettings;
    std::string visitorStartEmotions;
    std::string loadingSceneTemplate;
    std::string tournamentId;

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
    std::vector<std::string> buildingIds;
    std::vector<std::string> mascotIds;
    std::vector<std::string> managersIds;
    std::vector<std::string> gachaIds;
    std::vector<std::string> shopItemIds;
    std::vector<std::string> cinemaSetIds;
    std::vector<std::string> emotionIds;
    std::vector<std::string> offerIds;
    std::vector<std::string> trophiesIds;
    std::string unlockableBuildingIds;
    std::string buildingReusingTemplates;
    std::vector<std::string> unlockableMascotIds;
    std::string mascotsReusingTemplates;
    std::vector<std::string> unlockableManagersIds;
    std::string friendReferralUnlockAreaId;
    std::string vipUnlockAreaId;
    std::string managersUnlockAreaId;
    std::string worldMapUnlockAreaId;
    std::string likeRewardId;
    std::vector<std::string> visitorNames;
    std::vector<std::string> visitorSurnames;
    std::vector<std::string> doubleOfferIds;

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
    std::string parkId;
    int32_t level = 0;
    int64_t unlockCost = 0;
    Bustlefield::Currencies::CurrencyType currencyType{};
    std::string multiplierId;
    std::vector<std::string> templatesUnlockFeature;
    std::string buttonImage;
    std::vector<std::string> templatesUnlockPreview;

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

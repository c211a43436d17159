#pragma once
// A player service over records the test owns: every record is a member the
// test fills or reads, the save counts as loaded (`loaded`), each Save() is
// kept by its reason in `saves` (each StopScheduledSave() counted in
// `stopScheduled`), and the three load notices are the members a
// service under test hooks into. SetCurrentPark only records the park in
// `currentParks`; a test that needs the save's own switch overrides it.
#include <functional>
#include <string>
#include <vector>

#include "Game/persistence/AdsData.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/SettingsData.h"

namespace TestSupport {

class FakePlayerService : public Bustlefield::Progress::IPlayerService {
public:
    Bustlefield::Progress::ProgressData progress;
    Bustlefield::Progress::Data::SettingsData settings;
    Bustlefield::Progress::AnalyticsUserData analytics;
    Bustlefield::Progress::AdsData ads;
    Bustlefield::Progress::PurchaseData purchases;
    Bustlefield::Progress::OffersData offers;
    bool loaded = true;
    bool firstSession = false;
    std::vector<std::string> saves;
    std::vector<std::string> currentParks;
    int stopScheduled = 0;
    std::function<void()> settingsLoaded, playerDataLoaded;
    std::function<void(const std::string&)> currentParkLoaded;

    std::function<void()>& SettingsLoaded() override { return settingsLoaded; }
    std::function<void()>& PlayerDataLoaded() override { return playerDataLoaded; }
    std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() override { return currentParkLoaded; }
    bool IsPlayerDataLoaded() const override { return loaded; }
    bool IsFirstSession() const override { return firstSession; }
    Bustlefield::Progress::Data::SettingsData& Settings() override { return settings; }
    Bustlefield::Progress::ProgressData& Progress() override { return progress; }
    Bustlefield::Progress::AnalyticsUserData& AnalyticsUserData() override { return analytics; }
    Bustlefield::Progress::AdsData& Ads() override { return ads; }
    Bustlefield::Progress::PurchaseData& Purchases() override { return purchases; }
    Bustlefield::Progress::OffersData& Offers() override { return offers; }
    void StartScheduledSave() override {}
    void StopScheduledSave() override { ++stopScheduled; }
    void Save(const std::string& reason, bool) override { saves.push_back(reason); }
    void SetCurrentPark(const std::string& parkId) override { currentParks.push_back(parkId); }
};

}  // namespace TestSupport

#pragma once
// What the ride tests share: a saved park whose buildings carry an evolution
// level, and a placed building that only answers its id.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace RideTests {

namespace P = Bustlefield::Progress;

class TestBuilding : public Engine::Behaviour, public Bustlefield::ParkBuildings::IBuildingIdentity {
public:
    std::string id;
    std::string CatalogueBuildingId() const override { return id; }
};

class SavedPark : public P::IPlayerService {
public:
    SavedPark() {
        progress.currentParkData = std::make_shared<P::ParkData>();
        progress.currentParkData->buildingsData.emplace();
    }
    void Add(const std::string& id, int32_t evolutionLevel) {
        auto record = std::make_shared<P::BuildingsData>();
        record->id = id;
        record->evolutionLevel = evolutionLevel;
        (*progress.currentParkData->buildingsData)[id] = record;
    }
    P::ProgressData progress;
    P::AnalyticsUserData analytics;
    std::function<void()> loaded, settingsLoaded;
    std::function<void(const std::string&)> parkLoaded;
    std::function<void()>& SettingsLoaded() override { return settingsLoaded; }
    std::function<void()>& PlayerDataLoaded() override { return loaded; }
    std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() override { return parkLoaded; }
    bool IsPlayerDataLoaded() const override { return true; }
    bool IsFirstSession() const override { return false; }
    P::Data::SettingsData& Settings() override { throw std::logic_error("not here"); }
    P::ProgressData& Progress() override { return progress; }
    P::AnalyticsUserData& AnalyticsUserData() override { return analytics; }
    P::AdsData& Ads() override { throw std::logic_error("not here"); }
    P::PurchaseData& Purchases() override { throw std::logic_error("not here"); }
    P::OffersData& Offers() override { throw std::logic_error("not here"); }
    void StartScheduledSave() override {}
    void StopScheduledSave() override {}
    void Save(const std::string&, bool) override {}
    void SetCurrentPark(const std::string&) override {}
};

}  // namespace RideTests

#pragma once
// Small stand-ins for the services a visitor body and its spawners ask: the
// parks registry (current park and its name lists) and the currency ledger
// (whether the current park's currencies are available).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakePlayerService.h"
#include "Game/config/ParksRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Visitors::Testing {

class FakeParks : public ParksSystem::IParksManager {
public:
    using Content = VModules::GameConfiguration::ConfigLoader::ParksContent;

    void SetPark(const std::string& id, std::vector<std::string> names, std::vector<std::string> surnames,
                 std::string startEmotions = "") {
        current = id;
        Content row;
        row.id = id;
        row.visitorNames = std::move(names);
        row.visitorSurnames = std::move(surnames);
        contents.insert_or_assign(id, row);
        ParksSystem::ParkInfo info;
        info.id = id;
        info.visitorStartEmotions = std::move(startEmotions);
        parks.insert_or_assign(id, info);
    }

    std::optional<std::string> CurrentParkId() const override { return current; }
    Notice& CurrentParkUpdated() override { return m_notice; }
    ParkNotice& ErrorUpdatingPark() override { return m_parkNotice; }
    ParkNotice& ParkAvailable() override { return m_parkNotice; }
    Notice& ParkPortalPreview() override { return m_notice; }
    ParkNotice& ParkAnnouncementCountdownFinished() override { return m_parkNotice; }
    ParkNotice& ParkCountdownFinished() override { return m_parkNotice; }
    ParkNotice& ParkCleared() override { return m_parkNotice; }
    const ById<ParksSystem::ParkInfo>* Parks() const override { return &parks; }
    const ById<Content>* ParksContent() const override { return &contents; }
    const ParksSystem::ParkInfo* CurrentPark() const override { return current ? parks.TryGet(*current) : nullptr; }
    const std::string& SpecialParkAvailable() const override { return m_none; }
    bool InWorldMap() const override { return false; }
    void SetInWorldMap(bool) override {}
    bool IsParkCloseConditionAccomplished(const std::string&) const override { return false; }
    bool IsParkOpened(const std::string&) const override { return true; }
    void UpdateCurrentPark(const std::string& id) override { current = id; }
    void ClearPark(const std::string&) override {}
    bool FirstSpecialParkExpansionReached() const override { return false; }
    std::string GetFirstSpecialParkExpansion() const override { return ""; }
    std::string GetFirstSpecialParkId() const override { return ""; }
    void DebugReschedulePark(double) override {}
    std::string GetParkByTournamentId(const std::string&) const override { return ""; }
    void AddNewPersistentPark(const std::string&) override {}
    bool IsWorldMapPendingToPopUp() const override { return false; }

    std::optional<std::string> current;
    ById<ParksSystem::ParkInfo> parks;
    ById<Content> contents;

private:
    Notice m_notice;
    ParkNotice m_parkNotice;
    std::string m_none;
};

class FakeCurrencies : public Currencies::IPlayerCurrencyManager {
public:
    bool IsCurrentParkAvailable() const override { return available; }
    const Currencies::PlayerParkCurrencies& CurrentPark() const override { return m_park; }
    int64_t GetCurrency(Currencies::Currency) const override { return 0; }
    Currencies::CurrencyType GetCurrentParkCurrencyType(Currencies::Currency) const override { return Currencies::CurrencyType::Unknown; }
    Currencies::Currency GetCurrencyWithType(Currencies::CurrencyType) const override { return Currencies::Currency::Gold; }
    Popups::Popup GetCurrencyPopupWithType(Currencies::CurrencyType) const override { return Popups::Popup{}; }
    void ChangeCurrencyValue(Currencies::Currency, int64_t, Currencies::CurrencyReason, Currencies::Callback, Currencies::Callback,
                             Currencies::CurrencyMetadata) override {}
    bool TrySpendCurrency(Currencies::Currency, int64_t, Currencies::CurrencyReason, Currencies::Callback, Currencies::Callback) override { return false; }
    bool TrySpendCurrencyWithBuilding(Currencies::Currency, int64_t, Currencies::CurrencyReason, Currencies::CurrencyMetadata,
                                      Currencies::Callback) override { return false; }
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<Currencies::CurrencyReason>>) override {}

    bool available = true;

private:
    Currencies::PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

// The loaded save as far as visitors read it: the progress and the analytics counters.
using FakePlayer = TestSupport::FakePlayerService;

}  // namespace Bustlefield::Visitors::Testing

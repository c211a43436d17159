#pragma once
// Small stand-ins for the services a visitor body and its spawners ask: the
// parks registry (current park and its name lists) and the currency ledger
// (whether the current park's currencies are available).
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FakeParksManager.h"
#include "tests/support/FakePlayerService.h"
#include "Game/config/ParksRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Visitors::Testing {

// The registry with the parks a visitor reads its names and starting emotions from.
class FakeParks : public TestSupport::FakeParksManager {
public:
    // Makes the park current (without telling anyone) with its name lists.
    void SetPark(const std::string& id, std::vector<std::string> names, std::vector<std::string> surnames,
                 std::string startEmotions = "") {
        current = id;
        Content row;
        row.id = id;
        row.visitorNames = std::move(names);
        row.visitorSurnames = std::move(surnames);
        contents.insert_or_assign(id, row);
        AddPark(id).visitorStartEmotions = std::move(startEmotions);
    }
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
    bool TakesParkIncome(Currencies::CurrencyReason) const override { return available; }

    bool available = true;

private:
    Currencies::PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

// The loaded save as far as visitors read it: the progress and the analytics counters.
using FakePlayer = TestSupport::FakePlayerService;

}  // namespace Bustlefield::Visitors::Testing

#pragma once
// A loaded save with a current park, the game clock, the vault counts and a
// configuration for the offline income and its popup.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/persistence/ParkData.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::OfflineTests {

using Engine::DateTime;

// The game clock, standing where the test puts it.
struct FakeClock : TestSupport::FixedServerClock {
    FakeClock() : FixedServerClock(*DateTime::FromCalendar(2027, 1, 1, 12, 0, 0)) {}
};

struct FakeVaults : MoneyVaults::IMoneyVaults {
    int32_t bought = 1, golden = 0;
    bool hasList = true;
    std::vector<MoneyVaults::VaultStates> states{MoneyVaults::VaultStates::Normal, MoneyVaults::VaultStates::None,
                                                 MoneyVaults::VaultStates::None};
    int32_t MoneyVaultsBought() const override { return bought; }
    int32_t GoldenVaultsBought() const override { return golden; }
    bool HasVaultList() const override { return hasList; }
    size_t VaultCount() const override { return states.size(); }
    MoneyVaults::VaultStates VaultStateAt(size_t i) const override {
        return i < states.size() ? states[i] : MoneyVaults::VaultStates::None;
    }
};

// Settings of the offline income; the sheet's own values are overridden per test.
inline std::string OfflineSettings(const std::string& extra = "") {
    return R"("settings": [{"id": "s", "offlineIncomeMinTime": "5 m", "offlineIncomeMaxTime": "1 h",
        "vipOfflineIncomeMaxTime": "1 h", "maxMoneyVaults": 3, "offlineModifier": 0.5, "goldenVaultIncomeMultiplier": 2,
        "offlineGemsMultiplierPrice": 20, "offlineGemsMultiplierFactor": 3, "adOfflineIncomeFactor": 2,
        "offlineIncomeCloseButtonDelay": 3, "offlineIncomeGrowthAnimLength": 2)" + extra + "}]";
}

// The player of the main park, earning `rate` per minute.
inline std::shared_ptr<Progress::ParkData> MainParkOf(EconomyTests::FakePlayer& player, float rate) {
    auto park = std::make_shared<Progress::ParkData>();
    park->parkIncomePerMinute = rate;
    player.progress.currentParkId = std::string("main");
    player.progress.parksData.emplace();
    (*player.progress.parksData)["main"] = park;
    player.progress.currentParkData = park;
    return park;
}

// Every popup request raised while it lives.
struct PopupRequests {
    std::vector<Popups::OpenPopupRequest> seen;
    PopupRequests() { VEventManager::EventManager::Instance().AddListener(Delegate()); }
    ~PopupRequests() { VEventManager::EventManager::Instance().RemoveListener(Delegate()); }
    void On(const Popups::OpenPopupRequest& e) { seen.push_back(e); }
    VEventManager::EventDelegate<Popups::OpenPopupRequest> Delegate() { return {this, &PopupRequests::On}; }
};

}  // namespace Bustlefield::OfflineTests

#pragma once
// The one access point to the loaded save for the whole run: loads the
// device settings when it starts and the player record when the
// configuration has loaded (choosing between the local and the remote copy),
// creates a new player when there is neither, fills the initial values and
// publishes the record. Saving is forwarded to the save object.
#include <functional>
#include <memory>
#include <string>

#include "Game/config/Config.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/persistence/ConfigProgressSource.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SettingsData.h"
#include "Game/persistence/service/IUserDataBridge.h"
#include "Game/persistence/service/Player.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Configs {
struct ConfigLoadedEvent;
}
namespace Bustlefield::Lifecycle {
struct RetryConnectionEvent;
}

namespace Bustlefield::Progress {

class PlayerService : public IPlayerService,
                      public IPlayerDataProvider,
                      public IPlayerProgressConflictResolver,
                      public ISavingSwitch {
public:
    // The bridge gives the login, the statistics events and the login reply;
    // null means the platform's bridge managers.
    PlayerService(std::shared_ptr<Clock::IServerTimerManager> serverTimerManager, Player* player,
                  std::shared_ptr<::Config> config, std::shared_ptr<IUserDataBridge> bridge = nullptr);
    ~PlayerService() override;

    void Initialize();
    void Dispose();

    // ---- IPlayerService ----------------------------------------------------
    std::function<void()>& SettingsLoaded() override { return m_settingsLoaded; }
    std::function<void()>& PlayerDataLoaded() override { return m_playerDataLoaded; }
    std::function<void(const std::string&)>& PlayerCurrentParkDataLoaded() override { return m_currentParkDataLoaded; }
    bool IsPlayerDataLoaded() const override { return m_isPlayerDataLoaded; }
    // True when no settings record could be read at start.
    bool IsFirstSession() const override { return m_isFirstSession; }
    Data::SettingsData& Settings() override { return *m_settingsData; }
    ProgressData& Progress() override { return *m_playerData->progress; }
    ::AnalyticsUserData& AnalyticsUserData() override { return *m_playerData->analyticsUserData; }
    AdsData& Ads() override { return *m_playerData->ads; }
    PurchaseData& Purchases() override { return *m_playerData->purchases; }
    OffersData& Offers() override { return *m_playerData->offers; }
    void StartScheduledSave() override;
    void StopScheduledSave() override;
    void Save(const std::string& reason, bool saveRemotely = false) override;
    void SaveThen(const std::string& reason, bool saveRemotely, std::function<void(bool onDisk)> onDisk) override;
    void SetCurrentPark(const std::string& parkId) override;

    // ---- IPlayerDataProvider -------------------------------------------------
    bool IsLocalPlayerDataEmpty() const override { return m_isLocalPlayerDataEmpty; }
    Data::PlayerData* PlayerData() override { return m_playerData.get(); }
    std::shared_ptr<Data::PlayerData> PlayerDataShared() const { return m_playerData; }

    // ---- IPlayerProgressConflictResolver ------------------------------------
    void SetConflictResolved() override;

    // ---- ISavingSwitch (the save object's own switch) -------------------------
    void AvoidSaving(bool avoid) override {
        if (m_player) m_player->AvoidSaving(avoid);
    }
    bool SavingAvoided() const override { return m_player && m_player->SaveAvoided(); }

    // Gives a new record its initial balances and shards (first init only)
    // and every currency without a balance the balance 0.
    static void SetupPlayerInitialValues(bool firstInit, Data::PlayerData& record, const ::Config* configuration);

    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent& e);

private:
    void LoadSettings();
    std::shared_ptr<Data::PlayerData> GetPlayerData(const ::Config* configuration);
    IUserDataBridge& Bridge();

    Player* m_player = nullptr;
    std::shared_ptr<::Config> m_config;
    std::shared_ptr<Clock::IServerTimerManager> m_serverTimerManager;
    std::shared_ptr<Data::PlayerData> m_playerData;
    std::function<void()> m_settingsLoaded;
    std::function<void()> m_playerDataLoaded;
    std::function<void(const std::string&)> m_currentParkDataLoaded;
    bool m_isPlayerDataLoaded = false;
    bool m_isLocalPlayerDataEmpty = false;
    bool m_isFirstSession = false;
    std::shared_ptr<Data::SettingsData> m_settingsData = std::make_shared<Data::SettingsData>();
    std::shared_ptr<IUserDataBridge> m_bridge;
    std::unique_ptr<ConfigProgressSource> m_progressConfig;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Progress

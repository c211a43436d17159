/*
 * Loads the device settings and the player record, completes the record and hands both to the save
 * object. Initialize reads the settings at once and subscribes to two events; the configuration
 * event then triggers the single load of the record, which is kept in m_playerData. That load does
 * not yet announce the data: SetConflictResolved gives the record to the save object, sets the
 * loaded flag and runs the callback. Save requests pass straight through to the save object and
 * are skipped when there is none.
 */
#include "Game/persistence/service/PlayerService.h"

#include <fmt/format.h>

#include "Engine/Storage/PlayerPrefs.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/ConfigParser.h"
#include "Game/config/Settings.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/SaveReason.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Progress {

namespace {
using VEventManager::EventManager;

// The balance loop in SetupPlayerInitialValues casts 0 to 6 to Currency, so this must grow
// together with the enum, whose values have to stay gapless from 0.
constexpr int kCurrencyCount = 7;  // Gold .. Star
}  // namespace

// The player pointer is not owned. It, the timer manager and the configuration may each be null;
// the methods below check before using them.
PlayerService::PlayerService(std::shared_ptr<Clock::IServerTimerManager> serverTimerManager, Player* player,
                             std::shared_ptr<::Config> config, std::shared_ptr<IUserDataBridge> bridge)
    : m_player(player), m_config(std::move(config)), m_serverTimerManager(std::move(serverTimerManager)),
      m_bridge(std::move(bridge)) {}

PlayerService::~PlayerService() { Dispose(); }

IUserDataBridge& PlayerService::Bridge() {
    if (!m_bridge) m_bridge = MakePlatformUserDataBridge();
    return *m_bridge;
}

void PlayerService::Initialize() {
    LoadSettings();
    m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &PlayerService::OnConfigLoaded);
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &PlayerService::OnRetryConnection);
}

// The destructor calls this again after an explicit call, so it must stay harmless when repeated.
// The loaded record and settings remain available.
void PlayerService::Dispose() {
    m_subscriptions.Clear();
}

void PlayerService::LoadSettings() {
    auto settings = LocalSaveHelper::LoadSettingsData();
    // Taken before the settings are moved out below; a failed read therefore counts as a first
    // session too.
    m_isFirstSession = !settings.has_value();
    m_settingsData = std::make_shared<Data::SettingsData>(settings ? std::move(*settings) : Data::SettingsData());
    if (m_serverTimerManager) m_settingsData->OnInit(*m_serverTimerManager);
    if (m_player) m_player->SetSettingsData(m_settingsData);
    // Runs last, so a listener already finds the new settings in the service and in the save
    // object.
    if (m_settingsLoaded) m_settingsLoaded();
}

void PlayerService::OnConfigLoaded(const Configs::ConfigLoadedEvent&) {
    // A second configuration load does not reload the save.
    if (m_playerData) return;
    m_playerData = GetPlayerData(m_config.get());
}

// Only the flag drops; the record stays in memory, and the next SetConflictResolved publishes that
// same record without reading the file again.
void PlayerService::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { m_isPlayerDataLoaded = false; }

std::shared_ptr<Data::PlayerData> PlayerService::GetPlayerData(const ::Config* configuration) {
    auto record = LocalSaveHelper::LoadPlayerData();
    // The record comes from the local save alone: the login reply is cleared here without being
    // consulted.
    Bridge().ClearLoginReply();
    m_isLocalPlayerDataEmpty = record == nullptr;
    const auto now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTime() : Engine::DateTime();

    bool firstInit = false;
    if (record) {
        if (!record->progress) {
            record->progress = std::make_shared<ProgressData>();
            firstInit = true;
        }
        // Whole calendar days are compared, not 24 hours: a first login at 23:50 and a return at
        // 00:10 give 1 and set the time. A first return two days later gives 2, and the field
        // stays unset.
        if (record->secondLoginTime == Engine::DateTime() &&
            (now.Date() - record->firestLoginTime.Date()).Days() == 1) {
            // The record keeps its second-day time; the event itself is counted
            // once per launch by the first scene.
            record->secondLoginTime = now;
            BFTLogger::Log("第二天进入游戏");
        }
    } else {
        record = std::make_shared<Data::PlayerData>();
        record->firestLoginTime = now;
        record->progress = std::make_shared<ProgressData>();
        record->jorv_version = 0;
        firstInit = true;
        BFTLogger::Log("第一次进入游戏");
    }
    // Creates the other missing records and sets the containers in order:
    // progress, analytics, ads, purchases, offers.
    record->FillMissingRecords();
    if (configuration) {
        // The service owns this adapter because the progress receives only a raw pointer to it.
        m_progressConfig = std::make_unique<ConfigProgressSource>(*configuration);
        record->progress->SetupConfig(m_progressConfig.get());
    }
    if (m_serverTimerManager) {
        // A failure here is logged and loading goes on with the record as far as it was prepared.
        try {
            record->OnInit(*m_serverTimerManager);
        } catch (const std::exception& e) {
            BFTLogger::LogError(fmt::format("Preparing the loaded save failed: {}", e.what()), "LocalSave");
        }
    }
    SetupPlayerInitialValues(firstInit, *record, configuration);

    // The login id comes first, so that the first save already carries it and
    // the next start accepts the file.
    if (!record->progress->loginId || record->progress->loginId->empty())
        record->progress->loginId = Bridge().LoginId();

    // m_playerData is assigned only after this method returns, so the save object must get the
    // record directly before it is asked to save.
    if (firstInit && m_player) {
        m_player->SetPlayerData(record);
        m_player->Save(SaveReason::SETUP_INITIAL_CURRENCIES);
    }
    return record;
}

void PlayerService::SetupPlayerInitialValues(bool firstInit, Data::PlayerData& record, const ::Config* configuration) {
    if (!record.progress) record.progress = std::make_shared<ProgressData>();
    auto& progress = *record.progress;
    if (!progress.obscuredCurrencies) progress.obscuredCurrencies.emplace();
    auto& balances = *progress.obscuredCurrencies;
    if (firstInit && configuration && configuration->HasData()) {
        for (const auto& park : configuration->Parks()) {
            if (park.parkType != ParksSystem::ParkType::Main) continue;
            for (const auto& [currency, amount] : park.initialCurrencies.values()) {
                auto it = balances.find(currency);
                // Amounts are added to a balance that already exists: 500 on top of 20 gives 520,
                // and without an entry the balance starts at 500.
                if (it == balances.end()) balances.insert_or_assign(currency, amount);
                else it->second += amount;
            }
            break;  // later parks of the main type are not looked at
        }
        if (const auto* settings = configuration->SettingsConfig()) {
            std::string error;
            auto shards = Configs::ConfigParser::TryParseInitialBuildingShards(settings->initialBuildingShards, &error);
            if (!shards) {
                // Unreadable shard text costs only the shards; the currencies granted above stay.
                BFTLogger::LogError("The initial building shards cannot be read: " + error);
            } else {
                if (!progress.buildingShards) progress.buildingShards.emplace();
                for (const auto& [buildingId, count] : *shards) {
                    auto it = progress.buildingShards->find(buildingId);
                    if (it == progress.buildingShards->end()) progress.buildingShards->insert_or_assign(buildingId, count);
                    else it->second += count;
                }
            }
        }
    }
    // Runs for old saves as well, so a currency missing from a save gets an entry of 0 while
    // existing balances keep their value.
    for (int i = 0; i < kCurrencyCount; ++i) {
        const auto currency = static_cast<Currencies::Currency>(i);
        if (balances.find(currency) == balances.end()) balances.insert_or_assign(currency, 0);
    }
}

void PlayerService::SetConflictResolved() {
    // If this comes before the configuration event, the record is loaded here and OnConfigLoaded
    // then finds it and does nothing.
    if (!m_playerData) m_playerData = GetPlayerData(m_config.get());
    if (m_player) m_player->SetPlayerData(m_playerData);
    // Set before the callback, so that listeners asking IsPlayerDataLoaded get true.
    m_isPlayerDataLoaded = true;
    if (m_playerDataLoaded) m_playerDataLoaded();
}

void PlayerService::StartScheduledSave() {
    if (m_player) m_player->StartScheduledSave();
}

void PlayerService::StopScheduledSave() {
    if (m_player) m_player->StopScheduledSave();
}

void PlayerService::Save(const std::string& reason, bool saveRemotely) {
    if (m_player) m_player->Save(reason, saveRemotely);
}

void PlayerService::SaveThen(const std::string& reason, bool saveRemotely, std::function<void(bool onDisk)> onDisk) {
    // Without a save object the callback is answered at once with false, so a caller waiting for
    // it still continues.
    if (m_player) m_player->SaveImmediately(reason, saveRemotely, std::move(onDisk));
    else if (onDisk) onDisk(false);
}

void PlayerService::SetCurrentPark(const std::string& parkId) {
    if (!m_playerData || !m_playerData->progress) {
        BFTLogger::LogError("SetCurrentPark(" + parkId + ") before the save is loaded");
        return;
    }
    try {
        m_playerData->progress->SetCurrentPark(parkId);
    } catch (const std::exception& e) {
        BFTLogger::LogError("SetCurrentPark(" + parkId + ") failed: " + e.what());
        return;
    }
    // Reached only when the progress accepted the park; both failure paths return without
    // notifying.
    if (m_currentParkDataLoaded) m_currentParkDataLoaded(parkId);
}

}  // namespace Bustlefield::Progress

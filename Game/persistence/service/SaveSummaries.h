#pragma once
// Summaries of one copy of the progress, as the account popups show them
// (progress conflict, account swap): the main park's name and expansions,
// gold, gems, the first other park's tokens and the time of the latest park
// session. Also the confirmed save hashes kept in "savesystem.dat".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PlayerData.h"

namespace VModules::Savegames {

struct PlayerSummary {
    std::string appVersion;  // not set by the game
    std::string parkName;
    int64_t gold = 0;
    int64_t gems = 0;
    int32_t expansions = 0;
    int64_t specialParkTokens = 0;
    // A date-time in 64 bits: its kind (1 UTC, 2 local) in the two top bits,
    // the ticks of 100 ns since the year 1 in the rest.
    int64_t timestamp = 0;

    const std::string& GetVersion() const { return appVersion; }
    // The time in the device's zone, "MM/dd/yyyy HH:mm".
    std::string GetDateFormatted() const;

    static int64_t PackDate(Engine::DateTime value, bool utc);
    static Engine::DateTime UnpackDate(int64_t packed, bool* utc = nullptr);
};

// The two choices of the progress-conflict popup and the account swap.
struct DualButtonPopupData {
    std::function<void()> keepLocal;
    std::function<void()> keepRemote;
    PlayerSummary localSummary;
    PlayerSummary remoteSummary;
};

struct SwapAccountPopupData {
    std::function<void()> keepAccount;
    std::function<void()> swapAccount;
    PlayerSummary remoteSummary;
};

// The hashes the save service last confirmed, kept as JSON {"lastHashes":[...]}.
struct SavegameSystemPersistentDTO {
    std::vector<std::string> lastHashes;

    // A missing file is an empty list; an unreadable one too, reported as a
    // failed local load.
    static SavegameSystemPersistentDTO Load(const std::string& path);
    // False (logged, reported as a failed local save) when the write fails.
    bool Save(const std::string& path) const;
};

// The summary of the loaded record.
class SummaryWrapper {
public:
    SummaryWrapper(Bustlefield::Progress::IPlayerDataProvider* provider,
                   std::shared_ptr<Bustlefield::Clock::IServerTimerManager> serverTimerManager)
        : m_provider(provider), m_serverTimerManager(std::move(serverTimerManager)) {}
    PlayerSummary GetSummary() const;
    static PlayerSummary SummaryOf(const Bustlefield::Progress::Data::PlayerData& record, Engine::DateTime utcNow);

private:
    Bustlefield::Progress::IPlayerDataProvider* m_provider;
    std::shared_ptr<Bustlefield::Clock::IServerTimerManager> m_serverTimerManager;
};

class SavegameHelper {
public:
    // Both present, the same gold and gems, and as many open areas in the main
    // park as the summary's expansions.
    static bool ValidateProfile(const Bustlefield::Progress::Data::PlayerData* record, const PlayerSummary* summary);
    // True means: do not apply the record.
    static bool ApplyToProfile(const Bustlefield::Progress::Data::PlayerData* record, const PlayerSummary* summary) {
        return !ValidateProfile(record, summary);
    }
};

}  // namespace VModules::Savegames

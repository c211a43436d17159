/*
 * Condenses a player record into a small summary, checks a record against such a summary, and
 * stores a list of hashes in a JSON file. SummaryOf draws the balances, main park and latest
 * session from the record, and ValidateProfile later compares part of those values. Dates travel
 * as one packed integer holding both the ticks and their kind. File failures are logged and raised
 * as events, while the caller gets an empty list or false.
 */
#include "Game/persistence/service/SaveSummaries.h"

#include <nlohmann/json.hpp>

#include "Engine/Serialization/Json.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Time/Invariant.h"
#include "Engine/Time/TimeZone.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/LocalSaveEvents.h"
#include "VEventManager/EventManager.h"

namespace VModules::Savegames {

namespace {
using Bustlefield::BFTLogger;
using Bustlefield::Currencies::Currency;
using Bustlefield::Progress::PersistenceError;
using Bustlefield::Progress::kMainParkId;

// The low 62 bits hold the ticks and the top two the kind, 1 for UTC and 2 for local.
constexpr int64_t kTicksMask = (int64_t(1) << 62) - 1;
constexpr int64_t kKindUtc = 1;
constexpr int64_t kKindLocal = 2;

int64_t BalanceOf(const Bustlefield::Progress::ProgressData& progress, Currency currency) {
    if (!progress.obscuredCurrencies) return 0;
    auto it = progress.obscuredCurrencies->find(currency);
    return it == progress.obscuredCurrencies->end() ? 0 : it->second;
}

void Report(bool load, const std::string& message) {
    auto error = std::make_shared<PersistenceError>(PersistenceError{"IOException", message, "  at SavegameSystem"});
    auto& events = VEventManager::EventManager::Instance();
    if (load)
        events.Raise(Bustlefield::Progress::LocalLoadExceptionEvent{.exception = error});
    else
        events.Raise(Bustlefield::Progress::LocalSaveExceptionEvent{.exception = error});
}
}  // namespace

int64_t PlayerSummary::PackDate(Engine::DateTime value, bool utc) {
    // Kind 2 sets the sign bit, so a local stamp is negative. Packed values of different kinds
    // must be unpacked before they are compared.
    return ((utc ? kKindUtc : kKindLocal) << 62) | (value.Ticks() & kTicksMask);
}

Engine::DateTime PlayerSummary::UnpackDate(int64_t packed, bool* utc) {
    // The unsigned cast makes the shift fill with zeros; a signed shift would turn kind 2 into -2.
    const auto kind = static_cast<int64_t>(static_cast<uint64_t>(packed) >> 62);
    if (utc) *utc = kind == kKindUtc;
    return Engine::DateTime(packed & kTicksMask);
}

std::string PlayerSummary::GetDateFormatted() const {
    bool utc = false;
    Engine::DateTime when = UnpackDate(timestamp, &utc);
    if (utc) {
        // Only UTC stamps are converted: in a zone two hours ahead, 22:30 reads 00:30 on the next
        // day. A local stamp, or any stamp when no device zone is available, is printed unchanged.
        if (auto zone = Engine::DeviceTimeZone::Get()) when = zone->ConvertFromUtc(when);
    }
    return Engine::Invariant::Format(when, "MM/dd/yyyy HH:mm");
}

SavegameSystemPersistentDTO SavegameSystemPersistentDTO::Load(const std::string& path) {
    SavegameSystemPersistentDTO dto;
    auto read = Engine::Storage::ReadFile(path);
    // A missing file is the normal empty state and raises no error, unlike an unreadable or
    // malformed one.
    if (read.Missing()) return dto;
    std::string why = read.error;
    std::optional<nlohmann::json> json;
    if (read.Ok()) json = Engine::Serialization::Json::Parse(read.contents, &why);
    if (!json || !json->is_object()) {
        BFTLogger::LogError("Load data exception: " + why, "ChilliConnectSave");
        Report(true, why);
        return dto;
    }
    if (auto it = json->find("lastHashes"); it != json->end() && it->is_array())
        for (const auto& h : *it)
            if (h.is_string()) dto.lastHashes.push_back(h.get<std::string>());
    return dto;
}

bool SavegameSystemPersistentDTO::Save(const std::string& path) const {
    nlohmann::json j;
    j["lastHashes"] = lastHashes;
    auto result = Engine::Storage::WriteFileAtomic(path, j.dump());
    if (result) return true;
    BFTLogger::LogError("Save file exception\nException:\n" + result.error, "ChilliConnectSave");
    Report(false, result.error);
    return false;
}

PlayerSummary SummaryWrapper::SummaryOf(const Bustlefield::Progress::Data::PlayerData& record, Engine::DateTime utcNow) {
    PlayerSummary summary;
    // Stands as the fallback for each early return below and for parks without a recorded session.
    summary.timestamp = PlayerSummary::PackDate(utcNow, true);
    if (!record.progress) return summary;
    const auto& progress = *record.progress;
    summary.gold = BalanceOf(progress, Currency::Gold);
    summary.gems = BalanceOf(progress, Currency::Gems);
    if (!progress.parksData) return summary;
    const auto& parks = *progress.parksData;
    auto main = parks.find(kMainParkId);
    // Without a main park the summary ends here with balances and the current time, even if other
    // parks hold sessions or tokens.
    if (main == parks.end() || !main->second) return summary;
    summary.parkName = main->second->parkName.value_or("");
    summary.expansions = main->second->unlockedAreas ? static_cast<int32_t>(main->second->unlockedAreas->size()) : 0;
    Engine::DateTime latest;
    bool other = false;
    for (const auto& [id, park] : parks) {
        if (!park) continue;
        if (park->parkLastSession.Ticks() > latest.Ticks()) latest = park->parkLastSession;
        // Only the first other park in map order supplies the tokens: with 30 in the first and 50
        // in the second, the summary says 30. The loop still runs on, because the latest session
        // is sought over all parks, the main one included.
        if (!other && id != kMainParkId) {
            summary.specialParkTokens = park->tokens;
            other = true;
        }
    }
    if (latest.Ticks() > 0) summary.timestamp = PlayerSummary::PackDate(latest, true);
    return summary;
}

PlayerSummary SummaryWrapper::GetSummary() const {
    const auto now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime();
    auto* record = m_provider ? m_provider->PlayerData() : nullptr;
    if (!record) {
        // With no record loaded, the summary carries nothing but the time.
        PlayerSummary summary;
        summary.timestamp = PlayerSummary::PackDate(now, true);
        return summary;
    }
    return SummaryOf(*record, now);
}

// Gold, gems and the number of unlocked main park areas must match exactly; time, park name and
// tokens are not compared. A record without progress fails, even against a summary made from it.
bool SavegameHelper::ValidateProfile(const Bustlefield::Progress::Data::PlayerData* record, const PlayerSummary* summary) {
    if (!record || !summary || !record->progress) return false;
    const auto& progress = *record->progress;
    if (BalanceOf(progress, Currency::Gold) != summary->gold || BalanceOf(progress, Currency::Gems) != summary->gems)
        return false;
    // A missing main park or area list counts as 0 areas, so it matches a summary with 0
    // expansions.
    int32_t areas = 0;
    if (progress.parksData) {
        auto main = progress.parksData->find(kMainParkId);
        if (main != progress.parksData->end() && main->second && main->second->unlockedAreas)
            areas = static_cast<int32_t>(main->second->unlockedAreas->size());
    }
    return areas == summary->expansions;
}

}  // namespace VModules::Savegames

#pragma once
// The definition of one park, built once from its row of the parks sheet,
// with the token rules and the queued opening of a special park.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Time/DateTime.h"
#include "Game/types/Currency.h"
#include "Game/types/ParkGoal.h"
#include "Game/types/ParkType.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Parks; }

namespace Bustlefield::ParksSystem {

enum class ParkOpeningReason : int32_t {
    ParkExpansion = 0,  // the main park reached an area
    Date = 1,           // a repeating date schedule
};

// A special-park token rule: `Tokens` each time the park action triggers, at most `TokensLimit` in all.
class ParkToken {
public:
    static constexpr int32_t kNoLimit = std::numeric_limits<int32_t>::max();

    std::string TokenKeyId;
    int32_t Tokens = 0;
    std::string ParkActionId;
    int32_t TokensLimit = kNoLimit;

    ParkToken(std::string tokenKeyId, int32_t tokens, std::string parkActionId, int32_t tokensLimit)
        : TokenKeyId(std::move(tokenKeyId)), Tokens(tokens), ParkActionId(std::move(parkActionId)), TokensLimit(tokensLimit) {}
    bool operator==(const ParkToken&) const = default;
};

// A special park waiting to open.
class ParkOpeningRequest {
public:
    ParkOpeningRequest(std::string parkId, ParkOpeningReason reason, std::optional<Engine::DateTime> nextOpeningAnnouncementDate)
        : m_parkId(std::move(parkId)), m_reason(reason), m_date(nextOpeningAnnouncementDate) {}

    const std::string& ParkId() const { return m_parkId; }
    ParkOpeningReason Reason() const { return m_reason; }
    // Absent for expansion requests.
    const std::optional<Engine::DateTime>& NextOpeningAnnouncementDate() const { return m_date; }

private:
    std::string m_parkId;
    ParkOpeningReason m_reason;
    std::optional<Engine::DateTime> m_date;
};

class ParkInfo {
public:
    using Duration = VModules::GameConfiguration::SpecialTypes::Duration;

    std::string id;
    std::string levelScene;
    ParkType parkType = ParkType::Unknown;
    Currencies::Currency softCurrency{};
    Currencies::Currency hardCurrency{};
    Currencies::Currency specialCurrency{};
    // The first special park's triggering area; empty for every other park.
    std::string triggerParkExpansionId;
    std::optional<Engine::DateTime> initialAnnouncementDate;
    // Durations the sheet leaves at 0 are absent.
    std::optional<Duration> triggeringFrequence;
    std::optional<Duration> parkAnnouncementDuration;
    std::optional<Duration> parkDuration;
    std::string hudButtonTemplate;
    std::string parkPortalTemplate;
    std::string ParkNameLocalizationKey;
    std::vector<std::pair<Currencies::Currency, int64_t>> initialCurrencies;
    std::string initialBuildingShards;  // kept raw; read when a persistent park is bought
    std::vector<ParkGoal> ParkGoals;
    std::vector<ParkToken> ParkTokens;
    std::string EmotionSettingsId;
    float ParkMultiplier = 0.f;
    std::string loadingSceneTemplate;
    std::string visitorStartEmotions;  // kept raw; read by the visitor spawner
    std::string tournamentId;
    int64_t unlockCost = 0;
    Currencies::Currency unlockCurrency{};
    // Written by the park layout when the level is set up (RRGGBB); empty before.
    std::string ParkColorHex;

    ParkInfo() = default;
    // A malformed goals or tokens text is logged and leaves that list empty.
    ParkInfo(const VModules::GameConfiguration::ConfigLoader::Parks& row, std::string triggerParkExpansionId);

    void Dispose();
};

}  // namespace Bustlefield::ParksSystem

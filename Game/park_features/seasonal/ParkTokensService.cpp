/*
 * Turns triggered park actions into tokens in the current park's save record. Initialize
 * subscribes to the services and indexes the rules of the parks. A change of the current park
 * copies that park's rules into a working map, which the awards and the reconciliation both read.
 * A triggered action finds its rule there, is scaled by the booster and passes through AddTokens,
 * which applies the limit, raises the total, reconciles it and then tells the listeners. While
 * player data is not loaded, reads give neutral values and nothing is written.
 */
#include "Game/park_features/seasonal/ParkTokensService.h"

#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/types/ParkAction.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using VEventManager::EventManager;

namespace {
// Expansions count from the second area: the first one is open from the start.
constexpr int kAreasBeforeExpansionTokens = 2;

// An absent map counts as zero, the same as an empty one.
int32_t Count(const Progress::Map<std::string>& map) { return map ? static_cast<int32_t>(map->size()) : 0; }

bool IsAny(const std::string& id, std::initializer_list<const char*> ids) {
    for (const char* candidate : ids)
        if (id == candidate) return true;
    return false;
}
}  // namespace

// Without a Dispose first, only what this object owns is let go: the services it
// listens to may already be gone.
ParkTokensService::~ParkTokensService() = default;

void ParkTokensService::Initialize() {
    // A second call must not add the handlers again, or one action would win its tokens twice.
    // Dispose resets the flag, so the service can be initialised anew.
    if (m_listening) return;
    m_listening = true;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
    if (m_parkActions)
        m_parkActions->OnParkActionTriggered().Add(
            this, [this](const VModules::GameConfiguration::ConfigLoader::ParkActions& action, IParkActionTarget* target) {
                OnParkActionTriggered(action, target);
            });
    m_subscriptions.Listen<Rewards::ApplyBoosterRewardEvent>(this, &ParkTokensService::OnApplyBoosterReward);
    if (!m_byPark) BuildRuleMaps();
}

// The handlers capture this object, so they have to be removed while the services they were added
// to still exist. Without an earlier Initialize there is nothing to undo and the call returns at
// once.
void ParkTokensService::Dispose() {
    if (!m_listening) return;
    m_listening = false;
    if (m_byPark)
        for (auto& [id, rules] : *m_byPark) rules.clear();
    m_byPark.reset();
    m_parkActionTokensCurrentPark.clear();
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    if (m_parkActions) m_parkActions->OnParkActionTriggered().Remove(this);
    m_subscriptions.Clear();
}

void ParkTokensService::BuildRuleMaps() {
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    // Before the registry is built there is nothing to index; the first park change tries again.
    if (!parks) return;
    // Created once the registry is there, so an empty optional means "not built yet", while a park
    // without rules has an entry with an empty map.
    m_byPark.emplace();
    for (const auto& [id, park] : *parks) {
        auto& rules = (*m_byPark)[id];
        for (const auto& rule : park.ParkTokens)
            if (!rules.emplace(rule.ParkActionId, rule).second)
                BFTLogger::LogError("[ParkTokensService] park " + id + " names the park action " + rule.ParkActionId +
                                    " in two token rules; the first is kept");
    }
}

// Looked up afresh on each call, because the current park can change between calls. The record
// stays owned by the player's progress; null means the data is not loaded or no park is current.
Progress::ParkData* ParkTokensService::CurrentRecord() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// Without a record the answer is 1, the multiplier that leaves an award unchanged.
float ParkTokensService::TokensBoosterCurrentPark() const {
    const auto* park = CurrentRecord();
    return park ? park->tokensBoosterMultiplier : 1.0f;
}

int32_t ParkTokensService::TokensCurrentPark() const {
    const auto* park = CurrentRecord();
    return park ? park->tokens : 0;
}

// The working map is filled here alone, so until the first change of park no action finds a rule.
// It is cleared before the lookup: a park that is unknown or has no rules leaves it empty, and the
// listeners are told false.
void ParkTokensService::OnCurrentParkUpdated() {
    if (!m_byPark) BuildRuleMaps();
    m_parkActionTokensCurrentPark.clear();
    auto current = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    if (current && m_byPark)
        if (auto it = m_byPark->find(*current); it != m_byPark->end()) m_parkActionTokensCurrentPark = it->second;
    m_setupParkTokens.Invoke(!m_parkActionTokensCurrentPark.empty());
}

void ParkTokensService::OnParkActionTriggered(const VModules::GameConfiguration::ConfigLoader::ParkActions& action,
                                              IParkActionTarget* target) {
    // The switch stops awards from triggered actions. A direct call to AddTokens still goes
    // through.
    if (!m_enableTokenUpdates) return;
    auto rule = m_parkActionTokensCurrentPark.find(action.id);
    if (rule == m_parkActionTokensCurrentPark.end()) return;
    auto* park = CurrentRecord();
    if (!park) return;
    // An expansion that leaves fewer than two areas wins nothing, in step with ExpectedTokens,
    // which counts the areas minus one.
    if (action.type == Progression::ParkAction::ParkExpansion &&
        (!park->unlockedAreas || static_cast<int>(park->unlockedAreas->size()) < kAreasBeforeExpansionTokens))
        return;
    // Single precision, truncated toward zero: 1.5 × 3 tokens gives 4.
    const int32_t amount = static_cast<int32_t>(park->tokensBoosterMultiplier * static_cast<float>(rule->second.Tokens));
    const ParksSystem::ParkToken ruleCopy = rule->second;  // a listener may change the park
    if (AddTokens(ruleCopy.TokenKeyId, amount, ruleCopy.ParkActionId) && target) target->ShowFeedback(amount);
}

// With an action id the gain is held to that action's limit in the current park; with an empty id
// it goes straight to the total. False means that the total was left alone: no record, no rule for
// the id, or a limit already reached.
bool ParkTokensService::AddTokens(const std::string& tokensKeyId, int32_t tokensToIncrease, const std::string& parkActionId) {
    auto* park = CurrentRecord();
    if (!park) {
        BFTLogger::LogError("[ParkTokensService] AddTokens with no current park record; " + std::to_string(tokensToIncrease) +
                            " tokens are not added");
        return false;
    }
    if (!parkActionId.empty()) {
        auto rule = m_parkActionTokensCurrentPark.find(parkActionId);
        if (rule == m_parkActionTokensCurrentPark.end()) {
            BFTLogger::LogError("[ParkTokensService] AddTokens names the park action " + parkActionId +
                                ", which has no token rule in the current park");
            return false;
        }
        if (!park->tokensWonByParkAction) park->tokensWonByParkAction.emplace();
        // The entry comes into being on the first attempt, even if the limit then refuses the
        // gain. AmendParkTokenValue passes over actions that have no entry.
        int32_t& won = (*park->tokensWonByParkAction)[rule->second.ParkActionId];
        const int32_t limit = rule->second.TokensLimit;
        if (won >= limit) return false;
        // The sum is taken in 64 bits so that it cannot overflow before the comparison. With 8
        // won, a limit of 10 and a gain of 5, the gain shrinks to 2 and the entry ends at 10.
        if (static_cast<int64_t>(won) + tokensToIncrease > limit) tokensToIncrease = limit - won;
        won += tokensToIncrease;
    }
    // The total has to grow before the reconciliation runs. The action's entry already holds this
    // gain, so the old total could look too low and be logged as an error.
    park->tokens += tokensToIncrease;
    AmendParkTokenValue();
    // Listeners get the gain after the limit and the total after the reconciliation, so the total
    // may have risen by more than the gain.
    m_tokensUpdated.Invoke(tokensKeyId, tokensToIncrease, park->tokens);
    EventManager::Instance().Raise(
        GameEvents::SpecialParkTokenGainedEvent{.value = tokensToIncrease, .action = parkActionId});
    return true;
}

// Works from the park's state, not from its history. Three areas at 5 tokens prove 10, since the
// first area is free. An id outside the lists proves 0, so its entry stands as it is.
int32_t ParkTokensService::ExpectedTokens(const ParksSystem::ParkToken& rule, const Progress::ParkData& park) {
    const std::string& id = rule.ParkActionId;
    if (IsAny(id, {"spooky_park_expansion", "space_park_expansion"})) {
        const int32_t areas = park.unlockedAreas ? static_cast<int32_t>(park.unlockedAreas->size()) : 0;
        return rule.Tokens * (areas - 1);
    }
    // Stored buildings count as well, so putting one away does not lower what the park proves.
    if (IsAny(id, {"spooky_park_construction_opened", "space_park_construction_opened"}))
        return rule.Tokens * (Count(park.placedBuildings) + Count(park.storedBuildings));
    if (IsAny(id, {"spooky_park_evolution_opened", "space_park_evolution_opened"})) {
        int32_t evolutions = 0;
        for (const auto* map : {&park.placedBuildings, &park.storedBuildings}) {
            if (!*map) continue;
            for (const auto& [buildingId, slot] : **map) {
                const auto* record = park.buildingsData ? park.buildingsData->TryGet(buildingId) : nullptr;
                // Level 1 is the unevolved state and adds nothing; a building at level 3 adds two
                // evolutions.
                if (record && *record) evolutions += (*record)->evolutionLevel - 1;
            }
        }
        return rule.Tokens * evolutions;
    }
    return 0;
}

// Entries and total can rise here but not fall. Entries of 10 and 6 with a total of 12 bring the
// total to 16.
void ParkTokensService::AmendParkTokenValue() {
    auto* park = CurrentRecord();
    if (!park) return;
    int32_t sum = 0;
    for (const auto& [actionId, rule] : m_parkActionTokensCurrentPark) {
        int32_t* entry = park->tokensWonByParkAction ? park->tokensWonByParkAction->TryGet(actionId) : nullptr;
        if (!entry) continue;  // never tried to win: counts nothing, whatever the park proves
        const int32_t expected = ExpectedTokens(rule, *park);
        if (*entry < expected) *entry = expected;
        sum += *entry;
    }
    // A total above the sum is left alone, since tokens added without an action id have no entry
    // behind them.
    if (park->tokens < sum) {
        BFTLogger::LogError("tokens修正前的值为：" + std::to_string(park->tokens));
        BFTLogger::LogError("tokens修正后的值为：" + std::to_string(sum));
        park->tokens = sum;
    }
}

void ParkTokensService::OnApplyBoosterReward(const Rewards::ApplyBoosterRewardEvent& e) {
    const auto* reward = e.boosterRewardInfo;
    if (!reward || reward->rewardType != Rewards::RewardType::TokenBooster || !reward->booster) return;
    auto* park = CurrentRecord();
    if (!park) return;
    // Exactly 1 stands for "no booster yet", so the first booster replaces it and later ones are
    // added: a 2 followed by a 1.5 gives 3.5.
    if (park->tokensBoosterMultiplier == 1.0f)
        park->tokensBoosterMultiplier = reward->booster->multiplier;
    else
        park->tokensBoosterMultiplier += reward->booster->multiplier;
    m_tokensBoosterUpdated.Invoke(park->tokensBoosterMultiplier);
}

}  // namespace Bustlefield::ParkFeatures

/*
 * Builds a reward's live amounts from a configured row and keeps its own copy of that row beside
 * them. ApplyMultiplier recomputes the amounts from the row, rounds them and then calls the
 * registered callbacks, so SetupRoundValues has to run before the first rescaling for the rounding
 * to use its settings. Copy also starts from the row, which means that neither the current scaling
 * nor the callbacks carry over. Dispose lets the row go; from then on ApplyMultiplier does nothing
 * and Copy returns null.
 */
#include "Game/economy/RewardInfo.h"

#include <cctype>

#include "Game/core/formatting/RoundNumberUtils.h"

namespace Bustlefield::Rewards {

// The views point at string literals and stay valid for the whole run. A value outside the enum
// gives an empty name.
std::string_view RarityName(Gacha::Rarity rarity) {
    switch (rarity) {
        case Gacha::Rarity::None: return "None";
        case Gacha::Rarity::Common: return "Common";
        case Gacha::Rarity::Rare: return "Rare";
        case Gacha::Rarity::Epic: return "Epic";
        case Gacha::Rarity::Events: return "Events";
    }
    return "";
}

std::string RewardConversionRate::ToString() const {
    std::string text = "{";
    bool first = true;
    for (const auto& [currency, amount] : CurrencyConversionRate) {
        if (!first) text += ", ";
        first = false;
        text += "{" + std::string(Currencies::ToString(currency)) + ", " + std::to_string(amount) + "}";
    }
    return text + "}";
}

// The row is copied into RawReward, so the caller's row may go away afterwards. Each reward gets
// its own conversion object, which the body fills.
RewardInfo::RewardInfo(const Row& row, bool copy)
    : Id(row.id),
      rewardType(row.rewardType),
      rarity(row.rarity),
      buildingId(row.buildingId),
      gachaId(row.gachaId),
      mascotId(row.mascotId),
      booster(row.boosterValue.booster()),
      multiplierId(row.multiplierId),
      template_(row.template_),
      showMultiplierApplied(row.showMultiplierApplied),
      amount(row.amount),
      parksIds(row.parksIds),
      crowdinId(row.crowdinId),
      purchase(row.purchase),
      rewardConversionRate(std::make_shared<RewardConversionRate>()),
      RawReward(std::make_shared<Row>(row)),
      isCopy(copy) {
    // No entries leave both ends at 0, a single entry serves as both (5 gives 5 to 5), and entries
    // after the second are ignored.
    if (!row.shardMinMax.empty()) {
        shardMinAmount = row.shardMinMax[0];
        shardMaxAmount = row.shardMinMax.size() > 1 ? row.shardMinMax[1] : row.shardMinMax[0];
    }
    for (const auto& [currency, value] : row.currencyConversion.values())
        rewardConversionRate->CurrencyConversionRate.insert_or_assign(currency, value);
    for (const auto& [currency, value] : row.currencyValue.values()) Currencies.insert_or_assign(currency, value);
    // Has to follow the loop that fills Currencies. AmountText, the sound and the coin flight use
    // only this first currency.
    if (!Currencies.empty()) Currency = Currencies.begin()->first;
}

// Tokens count up from 1 and are not reused, so removing an old one cannot hit a later callback.
int RewardInfo::AddMultiplierApplied(std::function<void()> callback) {
    int token = m_nextToken++;
    m_multiplierApplied[token] = std::move(callback);
    return token;
}

// An unknown or already removed token is ignored.
void RewardInfo::RemoveMultiplierApplied(int token) { m_multiplierApplied.erase(token); }

std::shared_ptr<RewardInfo> RewardInfo::Copy() const {
    return RawReward ? std::make_shared<RewardInfo>(*RawReward, true) : nullptr;
}

// A currency the reward does not name gives 0, the same as a configured amount of 0.
int64_t RewardInfo::GetCurrency(Currencies::Currency currency) const {
    const int64_t* value = Currencies.TryGet(currency);
    return value ? *value : 0;
}

// A float holds whole numbers exactly only up to 16,777,216, so larger amounts may already be off
// by a little before they are rounded.
int64_t RewardInfo::CleanRoundRewardsMultiplier(float value) const {
    return RoundNumberUtils::RoundValue(value, s_roundRewardMultiplierInitValue, s_roundRewardMultiplierPow10Digits);
}

// With 100 in the row, a factor of 2 and then one of 3 give 200 and then 300, not 600, before
// rounding. A factor of 1 also passes through the rounding, so it need not bring back the exact
// configured amount.
void RewardInfo::ApplyMultiplier(float factor) {
    if (!RawReward) return;  // disposed
    const Row& row = *RawReward;
    // Single precision on purpose: the configured amounts are scaled as floats.
    if (!row.currencyValue.IsEmpty())
        for (const auto& [currency, value] : row.currencyValue.values())
            Currencies.insert_or_assign(currency, CleanRoundRewardsMultiplier(static_cast<float>(value) * factor));
    // A single entry serves as both ends, as in the constructor. The ends are rounded separately;
    // if they meet, AmountText shows one number instead of a range.
    if (!row.shardMinMax.empty()) {
        const float first = static_cast<float>(row.shardMinMax[0]);
        const float second = row.shardMinMax.size() > 1 ? static_cast<float>(row.shardMinMax[1]) : first;
        shardMinAmount = static_cast<int32_t>(CleanRoundRewardsMultiplier(first * factor));
        shardMaxAmount = static_cast<int32_t>(CleanRoundRewardsMultiplier(second * factor));
    }
    if (!row.currencyConversion.IsEmpty() && rewardConversionRate)
        for (const auto& [currency, value] : row.currencyConversion.values())
            rewardConversionRate->CurrencyConversionRate.insert_or_assign(
                currency, CleanRoundRewardsMultiplier(static_cast<float>(value) * factor));
    // Walking a copy lets a callback add or remove registrations without breaking the loop. One
    // removed during this round is still called once more from the copy.
    auto callbacks = m_multiplierApplied;  // a tile may leave while refreshing
    for (auto& [token, callback] : callbacks)
        if (callback) callback();
}

// The conversion map is emptied before the pointer is released, so other holders of the same
// object see it empty too. Currency keeps its value, and GetCurrency then gives 0 for it. The
// shard amounts stay as they were.
void RewardInfo::Dispose() {
    Currencies = {};
    if (rewardConversionRate) rewardConversionRate->CurrencyConversionRate = {};
    rewardConversionRate.reset();
    RawReward.reset();
}

// Shared by all rewards. Amounts already computed stay as they are until their next
// ApplyMultiplier.
void RewardInfo::SetupRoundValues(int32_t initValue, int32_t pow10Digits) {
    s_roundRewardMultiplierInitValue = initValue;
    s_roundRewardMultiplierPow10Digits = pow10Digits;
}

// Goes through a row of its own, so the result can be rescaled and copied like a configured
// reward. Its Id stays empty, and the conversion carries the same amount as the value.
std::shared_ptr<RewardInfo> RewardInfo::GetDynamicCurrencyReward(Currencies::Currency currency, int64_t value) {
    Row row;
    row.rewardType = RewardType::Currency;
    row.currencyValue.SetDynamicCurrency(currency, value);
    row.currencyConversion.SetDynamicCurrency(currency, value);
    return std::make_shared<RewardInfo>(row);
}

std::string RewardInfo::ToString() const {
    std::string text = "{id:" + Id + ", rewardType:" + std::string(Rewards::ToString(rewardType));
    auto conversion = [this] { return rewardConversionRate ? rewardConversionRate->ToString() : std::string("null"); };
    // The upper end is written whenever it is above 0, even if it equals the lower: 5 and 5 give
    // "5-5".
    auto shards = [this] {
        std::string s = ", shards:" + std::to_string(shardMinAmount);
        if (shardMaxAmount > 0) s += "-" + std::to_string(shardMaxAmount);
        return s;
    };
    switch (rewardType) {
        case RewardType::Currency:
            for (const auto& [currency, value] : Currencies) {
                std::string name(Currencies::ToString(currency));
                // std::tolower is undefined for negative values, which a plain char can hold,
                // hence the cast to unsigned char.
                for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                text += ", " + name + ":" + std::to_string(value);
            }
            break;
        case RewardType::MascotShards:
            text += ", rarity:" + std::string(RarityName(rarity));
            if (!mascotId.empty()) text += ", mascotId:" + mascotId;
            text += shards() + ", shardConversionRate:" + conversion();
            break;
        case RewardType::BuildingShards:
            text += ", rarity:" + std::string(RarityName(rarity));
            if (!buildingId.empty()) text += ", buildingId:" + buildingId;
            text += shards() + ", shardConversionRate:" + conversion();
            break;
        case RewardType::Building: text += ", buildingId:" + buildingId + ", amount:" + std::to_string(amount); break;
        case RewardType::Gacha: text += ", gachaId:" + gachaId; break;
        default: break;
    }
    return text + "}";
}

}  // namespace Bustlefield::Rewards

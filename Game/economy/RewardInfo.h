#pragma once
// One reward of the rewards sheet as the game grants and shows it. The
// configured row is kept, so rescaling by a park-action multiplier always
// starts from the configured amounts and never compounds; amounts are
// rounded with the class-wide settings of the settings row.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/config/BoosterValue.h"
#include "Game/config/EconomyRows.h"
#include "Game/types/Currency.h"
#include "Game/types/RewardType.h"
#include "Game/types/Rarity.h"
#include "Game/types/OrderedMap.h"
#include "Game/core/faces/IParkActionsService.h"
#include "Game/types/shop/Purchase.h"

namespace Bustlefield::Rewards {

using CurrencyMap = Progress::OrderedMap<Currencies::Currency, int64_t>;

// What is paid instead of a reward's own effect when its owner cannot use it.
class RewardConversionRate {
public:
    CurrencyMap CurrencyConversionRate;
    // "{{Gold, 10}, {Gems, 1}}"; "{}" when empty.
    std::string ToString() const;
};

class RewardInfo : public Progression::IMultiplierable {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Rewards;

    RewardInfo(const Row& row, bool isCopy = false);

    // Called after every rescaling; tiles use it to refresh their amount.
    // Returns a token for RemoveMultiplierApplied.
    int AddMultiplierApplied(std::function<void()> callback);
    void RemoveMultiplierApplied(int token);

    std::string Id;
    RewardType rewardType = RewardType::Unknown;
    Gacha::Rarity rarity = Gacha::Rarity::None;
    std::string buildingId;
    std::string gachaId;
    std::string mascotId;  // empty: none
    int32_t shardMinAmount = 0;
    int32_t shardMaxAmount = 0;
    std::optional<Booster> booster;
    std::string multiplierId;
    std::string template_;
    float showMultiplierApplied = 0.f;
    int32_t amount = 0;
    std::vector<std::string> parksIds;
    std::string crowdinId;
    Shops::Purchase purchase{};
    // Always present for a reward built from a row (empty when the row names none).
    std::shared_ptr<RewardConversionRate> rewardConversionRate;
    std::shared_ptr<const Row> RawReward;
    bool isCopy = false;
    // The first configured currency; none without currency amounts.
    std::optional<Currencies::Currency> Currency;
    CurrencyMap Currencies;

    std::shared_ptr<RewardInfo> Copy() const;
    int64_t GetCurrency(Currencies::Currency currency) const;
    void ApplyMultiplier(float factor) override;
    int64_t CleanRoundRewardsMultiplier(float value) const;
    void Dispose();
    std::string ToString() const;

    static void SetupRoundValues(int32_t initValue, int32_t pow10Digits);
    // A currency amount that has no configured reward, for showing it.
    static std::shared_ptr<RewardInfo> GetDynamicCurrencyReward(Currencies::Currency currency, int64_t amount);

    static inline int32_t s_roundRewardMultiplierInitValue = 0;
    static inline int32_t s_roundRewardMultiplierPow10Digits = 0;

private:
    std::map<int, std::function<void()>> m_multiplierApplied;
    int m_nextToken = 1;
};

std::string_view RarityName(Gacha::Rarity rarity);

}  // namespace Bustlefield::Rewards

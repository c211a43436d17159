#pragma once
// Double offers: real-money products shown two to a popup, each delivering
// normal rewards (configured rewards through the reward catalogue) and custom
// rewards (values written into the progress record). The VIP passes fill the
// slots "slot_vip_1/2" (the VIP club delivers them); the special parks' event
// boosters fill "slot_hack_1/2" and are delivered here.
//
//   auto* offer = doubleOffers->GetOfferBySlotId("slot_hack_1");  // of the park current now
//   doubleOffers->ProcessCustomRewards(offer->Id());
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/config/OffersRows.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/RewardType.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/GameConfiguration/Duration.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

class Config;
namespace GameEvents { struct ParkInitialised; struct ItemPurchased; struct LostTradeItemPurchaser; }
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Shops {

enum class DoubleOffersSlots : int32_t { slot_vip_1 = 0, slot_vip_2 = 1, slot_hack_1 = 2, slot_hack_2 = 3 };
inline constexpr std::string_view kDoubleOffersSlotsNames[] = {"slot_vip_1", "slot_vip_2", "slot_hack_1", "slot_hack_2"};

enum class CustomRewards : int32_t { offline_income_time_increment = 0, daily_gems_delivery = 1, park_gates = 2, faster_build_time = 3 };
inline constexpr std::string_view kCustomRewardsNames[] = {"offline_income_time_increment", "daily_gems_delivery", "park_gates",
                                                           "faster_build_time"};

struct DoubleOfferCustomReward {
    CustomRewards customRewardId{};
    std::string value;
    std::string rewardIconId;
    std::string localisationKey;
    // The argument the reward's text is formatted with (a speed factor shows as a percentage).
    std::string TextArgument() const;
};

struct DoubleOfferNormalReward {
    Rewards::RewardType rewardType{};
    std::string rewardId;
    std::string localisationKey;
    std::string rewardIconId;
};

// Reads the reward entries "name:value:key:icon" of a double-offer row.
class DoubleOfferParser {
public:
    // Throws std::invalid_argument naming the entry when it has fewer than four
    // parts or its first part names no value.
    static std::vector<DoubleOfferCustomReward> ParseCustomRewards(const std::vector<std::string>& entries);
    static std::vector<DoubleOfferNormalReward> ParseNormalRewards(const std::vector<std::string>& entries);
};

class DoubleOfferInfo {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::DoubleOffers;
    // Parses both reward lists (may throw, as the parser does).
    explicit DoubleOfferInfo(const Row& row);

    const std::string& Id() const;
    const std::string& SlotId() const;
    Purchase PriceIngame() const;
    // Parsed from the row's text at each read; none when the text is no duration.
    std::optional<VModules::GameConfiguration::SpecialTypes::Duration> StateDuration() const;
    const std::string& StateDurationString() const;
    const std::string& OfferTitle() const;
    const std::string& OfferDurationId() const;

    std::vector<DoubleOfferCustomReward> CustomRewards;
    std::vector<DoubleOfferNormalReward> NormalRewards;

private:
    Row m_row;  // a copy: a configuration reload does not leave it dangling
};

class IDoubleOfferManager {
public:
    virtual ~IDoubleOfferManager() = default;
    virtual const std::map<std::string, std::shared_ptr<DoubleOfferInfo>>& Offer() const = 0;
    // Of the current park's double offers; null (with a logged error) when it has none there.
    virtual const DoubleOfferInfo* GetOfferBySlotId(const std::string& slotId) const = 0;
    virtual const DoubleOfferInfo* GetOfferById(const std::string& offerId) const = 0;
    // The current park sells a double offer in that slot (asked without logging).
    virtual bool CurrentParkHasSlot(const std::string& slotId) const = 0;
    // Of any park; null for an unknown id.
    virtual const std::vector<DoubleOfferCustomReward>* GetCustomRewardsByOfferId(const std::string& offerId) const = 0;
    virtual const std::vector<DoubleOfferNormalReward>* GetNormalRewardsByOfferId(const std::string& offerId) const = 0;
    virtual std::optional<VModules::GameConfiguration::SpecialTypes::Duration> GetOfferStatusDurationByPriceIngame(Purchase purchase) const = 0;
    virtual std::optional<std::string> GetOfferIdByPriceIngame(Purchase purchase) const = 0;
    virtual void ProcessCustomRewards(const std::string& offerId) = 0;
    virtual void ProcessCommonRewards(const std::string& offerId, Currencies::CurrencyReason reason, const std::string& orderId,
                                      bool isLostOrder) = 0;
};

class DoubleOfferManager : public IDoubleOfferManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<IDoubleOfferManager>;
    DoubleOfferManager(Config* config, ParksSystem::IParksManager* parksManager, Rewards::IRewardsManager* rewardsManager,
                       Progress::IPlayerService* playerService);
    ~DoubleOfferManager() override;
    void Initialize() override;
    void Dispose() override;

    // The twelve event-booster products delivered here.
    static const std::vector<Purchase>& EventBoosterPurchases();

    const std::map<std::string, std::shared_ptr<DoubleOfferInfo>>& Offer() const override { return m_offer; }
    const DoubleOfferInfo* GetOfferBySlotId(const std::string& slotId) const override;
    const DoubleOfferInfo* GetOfferById(const std::string& offerId) const override;
    bool CurrentParkHasSlot(const std::string& slotId) const override;
    const std::vector<DoubleOfferCustomReward>* GetCustomRewardsByOfferId(const std::string& offerId) const override;
    const std::vector<DoubleOfferNormalReward>* GetNormalRewardsByOfferId(const std::string& offerId) const override;
    std::optional<VModules::GameConfiguration::SpecialTypes::Duration> GetOfferStatusDurationByPriceIngame(Purchase purchase) const override;
    std::optional<std::string> GetOfferIdByPriceIngame(Purchase purchase) const override;
    void ProcessCustomRewards(const std::string& offerId) override;
    void ProcessCommonRewards(const std::string& offerId, Currencies::CurrencyReason reason, const std::string& orderId,
                              bool isLostOrder) override;

    // Builds the catalogue from the sheet (also run at each park start). A row
    // with a malformed reward entry or a repeated id is left out with a logged error.
    void BuildCatalogue();

private:
    void OnParkInitialised(const GameEvents::ParkInitialised&) { BuildCatalogue(); }
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&);
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnLostTrade(const GameEvents::LostTradeItemPurchaser& e);
    void DeliverEventBooster(Purchase purchase, const std::string& orderId, bool isLostOrder);
    std::string CurrentParkId() const;
    const std::vector<std::shared_ptr<DoubleOfferInfo>>* CurrentParkOffers() const;

    std::map<std::string, std::shared_ptr<DoubleOfferInfo>> m_offer;
    std::vector<std::shared_ptr<DoubleOfferInfo>> m_sheetOrder;
    std::map<std::string, std::vector<std::shared_ptr<DoubleOfferInfo>>> m_offersByPark;
    Config* m_config;
    ParksSystem::IParksManager* m_parksManager;
    Rewards::IRewardsManager* m_rewardsManager;
    Progress::IPlayerService* m_playerService;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shops

#pragma once
// The purchase manager: every buy button's entry for real money. A purchase
// checks with the user-data server that this game holds the newest save,
// orders the payment through the publisher, and on the publisher's success
// hands the product to the shop module, whose direct payout runs the payout
// handler. It also delivers orders the publisher holds as paid but
// undelivered (once each, also across a stop between delivery and save),
// grants exchange codes, and answers the product and price questions of
// every purchase screen. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/shop/PurchaseManager.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/ShopCore/ShopItemData.h"
#include "VModules/Localization/TextKeys.h"
#include "Game/events/economy/RewardEffectEvents.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Qn { class IPlayerLogin; }
namespace GameEvents { struct ParkInitialised; struct PurchaseWithoutPaymentEvent; }

namespace Bustlefield::Shop {

using ShopItemData = VModules::ShopCore::ShopItemData;
using ProductType = VModules::ShopCore::ProductType;
class PurchaseHandler;

class PurchaseManagerService : public PurchaseManager, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    static constexpr const char* kSaveReason = "购买完成";
    static constexpr VModules::Localization::TextKey kDeliveringText = TextKeys::PAY_DELIVERING;
    static constexpr VModules::Localization::TextKey kAlreadyBoughtText = TextKeys::PAY_ALREADY_BOUGHT;
    static constexpr VModules::Localization::TextKey kPaySuccessText = TextKeys::PAY_SUCCESS;
    static constexpr VModules::Localization::TextKey kPayCancelText = TextKeys::PAY_CANCELLED;
    static constexpr VModules::Localization::TextKey kPayFailText = TextKeys::PAY_FAILED;
    static constexpr VModules::Localization::TextKey kVersionConflictText = TextKeys::PAY_VERSION_CONFLICT;
    static constexpr VModules::Localization::TextKey kNoPrizeText = TextKeys::PAY_NO_PRIZE;
    // What a restore tells when the platform holds no paid order to deliver, or the shop is not ready.
    static constexpr const char* kNothingToRestoreKey = "RESTORE_PURCHASES_NOTHING";
    static constexpr const char* kRestoreUnavailableKey = "RESTORE_PURCHASES_UNAVAILABLE";
    static constexpr const char* kNoAdsPayId = "140004";
    // Kill points (see Engine/Core/KillPoints.h): a delivery marked and not
    // yet on the disk (its save stops before the rename), and a delivery on
    // the disk that the platform has not been told of.
    static constexpr const char* kKillDeliveryUnsaved = "delivery-unsaved";
    static constexpr const char* kKillDeliverySaved = "delivery-saved";

    // The exchange codes that stand for a sum of the Special currency, by pay id.
    static constexpr std::pair<const char*, int64_t> kSpecialCurrencyCodes[] = {
        {"67994858", 50}, {"81670327", 100}, {"57323799", 500}};

    // Without a handler the manager makes its own over the same services.
    PurchaseManagerService(Config* config, Rewards::IRewardsManager* rewards, Progress::IPlayerService* players,
                           Currencies::IPlayerCurrencyManager* currencies = nullptr, std::shared_ptr<PurchaseHandler> handler = nullptr,
                           Qn::IPlayerLogin* login = nullptr);
    ~PurchaseManagerService() override;

    // Listens, then initialises the shop module with the payout handler.
    void Initialize() override;
    void Dispose() override;
    bool Initialized() const { return m_initialized; }

    // ---- Purchases ------------------------------------------------------
    void MakePurchase(Shops::Purchase purchase, bool isOffer) override;
    // MakePurchase with a follow-up: `done` hears whether the product was
    // delivered (false at once when it cannot be sold now). Returns whether
    // the purchase started.
    bool BuyProduct(Shops::Purchase purchase, std::function<void(bool delivered)> done = {}, bool isOffer = false);
    // The pay result of an order (public for the platform's answer and tests).
    void OnPayResult(Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId, bool isOffer);
    // The user-data server's answer to the version check.
    void OnVersionCheck(bool ret, const std::string& info, Shops::Purchase purchase, bool isOffer);

    void GetLostTradeInfoList() override;
    // One answer of the lost-order replay.
    void OnLostOrder(Qn::PayStatus status, int32_t payId, const std::string& userData, const std::string& orderId);
    void KeyCode(const std::string& payId);
    // The settings' restore: the shop module's restore, then the platform is
    // asked again for the orders it holds as paid and not yet delivered.
    void RestorePurchases();

    // Marks the order delivered in the save (and logs "[PurchaseManager] order
    // … delivered"); it is reported by the next SaveAndReport.
    void ReportOrderDelivered(const std::string& orderId, std::function<void()> onReported = {}) override;
    bool IsOrderDelivered(const std::string& orderId) const override;
    // Saves with the reason "购买完成" and, once that save is on the disk,
    // reports every order marked delivered before it to the publisher and
    // clears it from the platform's list. A save that did not land keeps the
    // reports for the next one: the platform is never told of a delivery the
    // disk does not hold.
    void SaveAndReport();
    // Reports marked and not yet told to the platform.
    size_t PendingReports() const { return m_pendingReports.size(); }

    // ---- Lookups ----------------------------------------------------------
    std::optional<ShopItemData> GetProduct(const std::string& payId) const;
    std::optional<ShopItemData> GetProduct(Shops::Purchase purchase) const;
    // The reward of the first shop row that sells the purchase.
    std::optional<std::string> GetRewardForPurchase(Shops::Purchase purchase) const;
    bool IsItemPurchased(Shops::Purchase purchase) const override;
    bool IsItemPurchased(const std::string& gameItemId) const;
    // Owned: a one-time product already bought.
    bool IsOwned(Shops::Purchase purchase) const;
    // Sellable now: a product exists and is not owned.
    bool IsAvailable(Shops::Purchase purchase) const;

    static bool IsCurrencySupported(const std::string& currency);
    static std::string GetPrice(const ShopItemData& product);
    static std::string GetIosPayTitle(const ShopItemData& item);
    static std::string GetPayTitle(const std::string& payId);
    static std::string GetPayCode(const std::string& payId);
    // The save counter of a user-data reply (body.player.itemList.jorv_version), as text.
    static std::string GetItemList(const std::string& json);
    // The order the publisher is sent for a product (price in cents).
    static Qn::PayParam MakePayParam(const ShopItemData& product, const std::string& userId);

    // The catalogue as the shop module would sell it, from the inventory's
    // JSON text; bad entries are logged and left out.
    static std::vector<ShopItemData> ParseInventory(const std::string& text);
    // The products sold: the shop module's, or a list given directly (tests, tools).
    const std::vector<ShopItemData>& Items() const;
    void SetItems(std::vector<ShopItemData> items);

    PurchaseHandler& Handler() { return *m_handler; }
    Progress::IPlayerService* Players() const { return m_players; }
    Rewards::IRewardsManager* Rewards() const { return m_rewards; }
    GameEvents::PurchasePlacement Placement() const { return m_purchasePlacement; }
    // True while a restore or resume of bought products runs: what it delivers is marked restored.
    bool RestoringPurchases() const { return *m_restoring; }

protected:
    // Shared with the shop module's completion, which may answer after this service is gone.
    std::shared_ptr<bool> m_restoring = std::make_shared<bool>(false);

private:
    void CheckVersion(Shops::Purchase purchase, bool isOffer);
    void OrderPayment(Shops::Purchase purchase, bool isOffer);
    // Delivery through the shop module; `lostOrder`: paid in an earlier run.
    // `ordered`: the purchase the player started (its follow-up then hears the outcome).
    void Make_Purchase(Shops::Purchase purchase, bool isOffer, const std::string& orderId, bool isFinish, bool lostOrder, bool ordered);
    // A product bought without a new order: delivered, or handed to its owner.
    void DeliverOrHandOver(Shops::Purchase purchase, const ShopItemData& product, const std::string& orderId, bool lostOrder);
    void Finish(bool delivered);
    // A replayed order of the product the player is waiting for (its answer
    // was lost): the waiting purchase ends with it, and the player may buy again.
    void SettleWaitingPurchase(Shops::Purchase purchase, bool delivered);
    // The purchase under way had no answer for longer than the platform
    // waits: it is given up (a late payment comes by the lost-order road).
    bool GiveUpStalePurchase();
    void RefuseOwned(Shops::Purchase purchase);
    void OnSetPlacement(const GameEvents::SetPurchasePlacementEvent& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnPurchaseWithoutPayment(const GameEvents::PurchaseWithoutPaymentEvent& e);

    Config* m_config;
    Rewards::IRewardsManager* m_rewards;
    Progress::IPlayerService* m_players;
    Currencies::IPlayerCurrencyManager* m_currencies;
    std::shared_ptr<PurchaseHandler> m_handler;
    // Whose order it is: the login id goes with the version check and the order.
    Qn::IPlayerLogin* m_login;
    bool m_initialized = false;
    std::vector<ShopItemData> m_items;  // given directly, when the shop module is not running
    GameEvents::PurchasePlacement m_purchasePlacement = GameEvents::PurchasePlacement::screen_feature;
    struct PendingReport {
        std::string orderId;
        std::function<void()> onReported;
    };
    void Report(const std::vector<PendingReport>& reports);
    std::vector<PendingReport> m_pendingReports;
    std::optional<Shops::Purchase> m_ordered;  // the product of the order waiting for the platform's answer
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // continuations after a write outlive no manager
    std::function<void(bool)> m_done;  // the follow-up of the purchase under way
    double m_purchaseStartedAt = 0;    // real seconds since start-up
    int m_busyListener = 0;
    Qn::OrderPayCallbackHandler m_lostOrderHandler;  // made once, handed over on every call
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Shop

#pragma once
// The popups of a purchase the player cannot afford (the missing soft
// currency sold for gems, gem packs of the shop, where the special currency
// comes from) and the confirmations of buying a builders' hut or a money vault.
// Built in code on the game popup layer; each receives its services when its
// context injects it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/shop/Purchase.h"
#include "Game/economy/popups/PurchaseMath.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Shop; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::UIWidgets { class CurrencyUpdater; }
namespace GameEvents { struct ItemPurchased; struct ShopItemNeedsRemoval; }

namespace Bustlefield::Currencies {

class IPlayerCurrencyManager;

// A dialog with an action and a close button.
class CurrencyDialogPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_actionButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_message = nullptr;
    Engine::UI::Text* m_actionLabel = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IPlayerCurrencyManager* ledger, Config* config, Progress::IPlayerService* player,
                   Actions::IPlayerActions* intents = nullptr) {
        m_ledger = ledger;
        m_config = config;
        m_playerService = player;
        m_intents = intents;
    }
    virtual void OnAction() = 0;
    virtual void OnClose() { HidePopup(); }

protected:
    void OnShow() override;
    void OnHide() override;
    template <class P>
    static P* BuildDialog(const std::string& name, Engine::Transform* parent, const std::string& action, bool withAction = true);
    int64_t ExchangeRate() const;
    // The player's intents of the popup's context (null outside one).
    Actions::IPlayerActions* Intents() const { return m_intents; }

    IPlayerCurrencyManager* m_ledger = nullptr;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Engine::DI::Container* m_container = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;

private:
    Popups::TapSubscriptions m_taps;
};

// Popup::LackSoftCurrency: sells for gems exactly what the refused action
// (metadata `Actions::kBlockedActionKey`) lacks, then executes that action
// once; never one guessed from what another screen selected last.
class LackSoftCurrencyPopup : public CurrencyDialogPopup {
public:
    LackSoftCurrencyPopup() { type = Popups::Popup::LackSoftCurrency; }
    void OnAction() override;
    static LackSoftCurrencyPopup* Build(Engine::Transform* parent);
    // Gems the refused action lacks now; 0 when nothing is missing or nothing can be sold.
    int64_t GemPrice() const;
    // The refused action the popup was opened for (null without one).
    Actions::PlayerActionPtr BlockedAction() const;

    // A real-money product bought while this popup shows (its offer tile, or
    // an offer opened over it) answers the lack: the popup goes.
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    // An offer that ends while the popup shows leaves it: its tile goes.
    void OnShopItemNeedsRemoval(const GameEvents::ShopItemNeedsRemoval& e);

    // The progression offers the tile may show, earliest end first; without one the tile shows LACK_SOFT_OFFER_ID.
    static const std::vector<std::string>& ListOfferProgression();
    static constexpr const char* LACK_SOFT_OFFER_ID = "offer_lacksoft";
    // The tiles are laid out here (below the dialog).
    Engine::GameObject* m_offersLayout = nullptr;
    // The offer tile shown, or null (outside the main park, or no offer to show).
    Engine::GameObject* OfferTile() const { return m_offerTile; }
    const std::string& OfferTileOfferId() const;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void CreateOfferTile();
    void DestroyOfferTile();
    Engine::GameObject* m_offerTile = nullptr;
    std::unique_ptr<VModules::GameConfiguration::ConfigLoader::Shop> m_offerRow;  // the row the tile is bound to
    VEventManager::Subscriptions m_subscriptions;
};

// Popup::LackHardCurrency: at most two gem packs of the shop that cover the missing gems.
class LackHardCurrencyPopup : public CurrencyDialogPopup {
public:
    LackHardCurrencyPopup() { type = Popups::Popup::LackHardCurrency; }
    void OnAction() override { OnClose(); }
    void OnClose() override;
    static LackHardCurrencyPopup* Build(Engine::Transform* parent);
    // The gems of the packs shown, first slot first, and whether the badges show.
    const std::vector<int64_t>& ShownPacks() const { return m_shown; }
    bool BadgesShown() const { return m_badges; }
    // The live balance of the hard currency above the packs.
    UIWidgets::CurrencyUpdater* m_balance = nullptr;
    // The pack tiles, first slot first: tapping one orders its product.
    const std::vector<VModules::Buttons::VButtonUI*>& PackTiles() const { return m_tiles; }
    // Orders the product of the pack in that slot; a delivered pack closes
    // the popup directly (no placement reset, no closing report).
    void BuyPack(size_t slot);

protected:
    void OnSetup() override;
    void OnHide() override;

private:
    struct Pack {
        int64_t gems = 0;
        Shops::Purchase purchase = Shops::Purchase::None;
    };
    void DestroyTiles();
    int64_t m_price = 0;
    std::vector<Pack> m_packs;
    std::vector<int64_t> m_shown;
    std::vector<VModules::Buttons::VButtonUI*> m_tiles;
    bool m_badges = false;
    bool m_ordering = false;
};

// Popup::LackSpecialCurrency: where the special currency comes from.
class LackSpecialCurrencyPopup : public CurrencyDialogPopup {
public:
    LackSpecialCurrencyPopup() { type = Popups::Popup::LackSpecialCurrency; }
    void OnAction() override { OnClose(); }
    static LackSpecialCurrencyPopup* Build(Engine::Transform* parent);

protected:
    void OnSetup() override;
};

// Popup::BuildersHutNew and Popup::MoneyVaultNew: the price of one more
// hut or vault, computed once on show, paid on buy. The purchase is an action
// of its own (`Purchase()`), built from services only: short of the currency,
// the lack popup holds it and finishes it once the popup is gone.
class BuyBuildingCopyPopup : public CurrencyDialogPopup {
public:
    struct Family {
        std::string buildingId;
        const char* missingRowMessage;
        CurrencyReason reason;
        const char* saveReason;
        const char* lackName;
        const char* titleKey;
        const char* messageKey;
        const char* screenId;  // of the purchase screen's analytics report
        int32_t (*countBought)(Progress::IPlayerService* player);
        int32_t (*limit)(Config* config);
        int32_t repeatOffset;  // added to the count bought for the repeat price
        // What a paid copy does beside the payment: its bought event and what follows it.
        void (*purchased)(Progress::IPlayerService* player, Config* config);
        void (*screenPressed)(const std::string& screenId, const std::string& result);
    };
    explicit BuyBuildingCopyPopup(Family family) : m_family(std::move(family)) {}
    void OnAction() override;
    void OnClose() override;
    int64_t Price() const { return m_price; }
    Currency PayingCurrency() const { return m_currency; }
    // One more copy at the price shown; null before the popup was set up with a catalogue row.
    Actions::PlayerActionPtr Purchase() const;

protected:
    void OnSetup() override;
    int32_t CountBought() const { return m_family.countBought(m_playerService); }
    int32_t Limit() const { return m_family.limit(m_config); }

    Family m_family;
    int64_t m_price = 0;
    Currency m_currency = Currency::Gold;
    bool m_hasRow = false;
};

class BuildersHutNewPopup : public BuyBuildingCopyPopup {
public:
    static constexpr const char* HUT_OFFER_ID = "offer_builders_hut";
    BuildersHutNewPopup();
    static BuildersHutNewPopup* Build(Engine::Transform* parent);
};

class MoneyVaultNewPopup : public BuyBuildingCopyPopup {
public:
    MoneyVaultNewPopup();
    static MoneyVaultNewPopup* Build(Engine::Transform* parent);
};

}  // namespace Bustlefield::Currencies

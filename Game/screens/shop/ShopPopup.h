#pragma once
// Popup::Shop: the current park's shop in one list of tiles grouped by
// category, each group opened by a header, with the park's soft and hard
// balances on top. It lists the shop rows of the park (real-money products,
// currency packs, boosters), the gacha boxes the park shows in the shop and
// the live offers with a shop plate. The list is paged so that every tile on
// screen is reachable without scrolling; a category's "snap point" is the page
// its header starts. Opened from any shop opener, optionally on a category
// (metadata "shopCategory"); it closes itself when a one-time product is
// bought, and while it shows, purchases are placed in the store.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::GameConfiguration::ConfigLoader { class Shop; }
class ShopHeaderSettings;
namespace Bustlefield::Gacha { class IGachaManager; class IGachaViewFactory; }
namespace Bustlefield::Shops { class IShopService; class IShopItemsFactory; class IOffersService; class IShopOffers; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace GameEvents { struct ItemPurchased; struct CurrencyChanged; struct ShopItemNeedsRemoval; struct OpenOfferEvent; struct OfferClosedEvent; }

namespace Bustlefield::Screens {

// A category's header: its translated title over its background.
class ShopHeaderView : public Engine::Behaviour {
public:
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Image* m_background = nullptr;
    static ShopHeaderView* Build(Engine::Transform* parent, float width);
    // Without settings for the category the header keeps its title.
    void SetCategory(Shops::ShopCategory category, const ShopHeaderSettings* settings);
    Shops::ShopCategory Category() const { return m_category; }

private:
    Shops::ShopCategory m_category = Shops::ShopCategory::Unknown;
};

// The busy indicator: its children show while the shop module is busy.
class ShopLoadingVisuals : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Show(bool busy);

private:
    int m_listener = 0;
};

class ShopPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/ShopPopup";
    static constexpr const char* kCategoryKey = "shopCategory";
    ShopPopup() { type = Popups::Popup::Shop; }
    static ShopPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    // The category to open on: read from the metadata once per showing.
    Shops::ShopCategory FocusCategory();
    void SetFocusCategory(Shops::ShopCategory category) { m_focusCategory = category; }

    // What the list holds now, in list order (headers and tiles).
    const std::vector<Engine::GameObject*>& Elements() const { return m_elements; }
    // The categories that got a header, in order.
    std::vector<Shops::ShopCategory> ListedCategories() const;
    // The page each listed category's header is on.
    const std::map<Shops::ShopCategory, int>& SnapPoints() const { return m_snapPoints; }
    int Page() const { return m_flow.Page(); }
    int PageCount() const { return m_flow.PageCount(); }
    void ShowPage(int page) { m_flow.ShowPage(page); }
    Engine::GameObject* Overlay() const { return m_popupOverlay; }

    Currencies::CurrencyItem* m_softCurrencyItem = nullptr;
    Currencies::CurrencyItem* m_hardCurrencyItem = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_previousPage = nullptr;
    VModules::Buttons::VButtonUI* m_nextPage = nullptr;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void UpdateVisuals();
    // The tiles written again in the language on show, the page kept (a switch while the shop is up).
    void WriteWordsAgain();
    // Pages the tiles and headers now listed and finds each category's page.
    void LayoutElements();
    std::vector<Engine::GameObject*> GetElements(Shops::ShopCategory category);
    bool CheckShowNotGachaItemInShop(const VModules::GameConfiguration::ConfigLoader::Shop& row) const;
    void UpdateParkCurrencies();
    void OnItemPurchased(const GameEvents::ItemPurchased& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnShopItemNeedsRemoval(const GameEvents::ShopItemNeedsRemoval& e);
    void OnOpenOffer(const GameEvents::OpenOfferEvent& e);
    void OnOfferClosed(const GameEvents::OfferClosedEvent& e);

    Engine::GameObject* m_list = nullptr;
    Engine::GameObject* m_popupOverlay = nullptr;
    Popups::PagedFlow m_flow;
    std::vector<Engine::GameObject*> m_elements;
    std::vector<bool> m_isHeader;
    std::vector<Shops::ShopCategory> m_headerCategories;  // the headers' categories, in list order
    std::map<Shops::ShopCategory, int> m_snapPoints;
    bool m_checkFocusCategory = false;
    Shops::ShopCategory m_focusCategory = Shops::ShopCategory::Unknown;
    // Live-offer rows made for this showing (the tiles keep a pointer to their row).
    std::vector<std::unique_ptr<VModules::GameConfiguration::ConfigLoader::Shop>> m_offerRows;

    Gacha::IGachaManager* m_gachaManager = nullptr;
    Gacha::IGachaViewFactory* m_gachaViewFactory = nullptr;
    Shops::IShopItemsFactory* m_shopItemsFactory = nullptr;
    Shops::IShopService* m_shopService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Shops::IOffersService* m_offersService = nullptr;
    // The fixed offer rules: a row (and its real-money product) is listed only while it may be offered.
    Shops::IShopOffers* m_shopOffers = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    std::shared_ptr<const ShopHeaderSettings> m_headerSettings;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

/*
 * Builds the shop popup in code and fills its list from three sources: the park's shop rows, the
 * gacha boxes and the live offers. UpdateVisuals drops the old list, asks GetElements for each
 * category's tiles and passes the result to LayoutElements, which pages it and records the page of
 * each header. OnShow runs that path first, then turns to the category asked for and starts
 * listening for events and taps; OnHide undoes the listening. m_elements and m_isHeader are
 * parallel and must change together, with m_headerCategories matching the headers in the same
 * order.
 */
#include "Game/screens/shop/ShopPopup.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IShopOffers.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/BetterScrollRect/ScrollLayouter.h"
#include "VModules/ShopCore/ShopModule.h"

namespace Bustlefield::Screens {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Shops::ShopCategory;
using VEventManager::EventManager;
using VModules::Buttons::VButtonUI;

namespace {

constexpr const char* kTag = "Shop";
constexpr Engine::Vector2 kListArea{760, 920};
// The width also sets the width of each header built for the list, so headers and tiles share one
// column of 720 within the 760 of the list area.
constexpr Engine::Vector2 kCell{720, 250};
constexpr float kHeaderHeight = 70;

using VModules::Localization::Tr;
using VModules::Localization::TrData;

Engine::GameObject* CreateUIObject(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::World::Instance().CreateObject(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

// Categories that remain while the edition's purchase switch is off: nothing there asks for real money.
bool ListedWithoutPurchases(ShopCategory c) {
    // BuildingGacha is the one gacha category that stays; Gacha and MascotGacha go with the
    // real-money groups.
    return c == ShopCategory::Gold || c == ShopCategory::Cash || c == ShopCategory::BuildingGacha || c == ShopCategory::RevenueBoosters;
}

// Decides which source GetElements reads: the gacha manager's boxes for these three, the shop rows
// for the rest. A new gacha category has to be added here or its boxes are never looked up.
bool IsGachaCategory(ShopCategory c) {
    return c == ShopCategory::Gacha || c == ShopCategory::BuildingGacha || c == ShopCategory::MascotGacha;
}

}  // namespace

// ---- header -------------------------------------------------------------------------------------

ShopHeaderView* ShopHeaderView::Build(Engine::Transform* parent, float width) {
    // The bar is 10 lower than the height handed to the paged flow: 60 drawn out of 70, which
    // leaves a gap before the next row.
    auto* root = CreateUIObject("Header", parent);
    Popups::Place(root, {width, kHeaderHeight - 10}, {});
    auto* header = root->AddComponent<ShopHeaderView>();
    header->m_background = root->AddComponent<Image>();
    header->m_background->color = Engine::Color(0.55f, 0.32f, 0.12f, 1);
    header->m_title = Popups::AddText("Title", root->transform(), {width, kHeaderHeight - 10}, {}, 32);
    return header;
}

void ShopHeaderView::SetCategory(ShopCategory category, const ShopHeaderSettings* settings) {
    // Stored before the settings are looked up, so ListedCategories reports the category even when
    // it has no settings and the method returns early.
    m_category = category;
    gameObject()->SetName("Header " + std::to_string(static_cast<int>(category)));
    const ShopHeaderElement* element = settings ? settings->GetSettings(category) : nullptr;
    if (!element) return;
    if (m_title) {
        m_title->SetText(TrData(element->localization));
        Popups::Localize(m_title, element->localization);
    }
    // An empty background leaves the plain brown colour that Build gave the image.
    if (m_background && !element->background.empty()) m_background->sprite = element->background.address();
}

// ---- busy indicator --------------------------------------------------------------------------------

void ShopLoadingVisuals::OnEnable() {
    // Zero means no subscription is held, so a repeated enable does not add a second one.
    if (!m_listener) m_listener = VModules::ShopCore::ShopModule::SubscribeOnBusy([this](bool busy) { Show(busy); });
    // The subscription reports later changes; the state at this moment has to be asked for, or
    // work already under way would show no spinner.
    Show(VModules::ShopCore::ShopModule::isBusy());
}

void ShopLoadingVisuals::OnDisable() {
    if (m_listener) VModules::ShopCore::ShopModule::UnsubscribeOnBusy(m_listener);
    m_listener = 0;
}

void ShopLoadingVisuals::Show(bool busy) {
    // Switches the children and leaves its own object active, because the subscription lives
    // between this object's OnEnable and OnDisable.
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(busy);
}

// ---- popup ---------------------------------------------------------------------------------------

ShopPopup* ShopPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("ShopPopup", parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<ShopPopup>();
    auto* panelImage = Popups::AddImage("Panel", root->transform(), {900, 1300}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    panelImage->raycastTarget = true;
    auto* panel = panelImage->transform();
    auto* title = Popups::AddText("Title", panel, {500, 80}, {-150, 590}, 48);
    title->color = Engine::Color(0.25f, 0.15f, 0.05f, 1);
    title->SetText(Tr(TextKeys::SHOP_TITLE));
    Popups::Localize(title, "SHOP_TITLE");
    Text* closeLabel = nullptr;
    popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {330, 590}, &closeLabel, true);
    if (closeLabel) Popups::Localize(closeLabel, TextKeys::MENU_CLOSE);

    auto* balances = CreateUIObject("Balances", panel);
    Popups::Place(balances, {860, 70}, {0, 505});
    popup->m_softCurrencyItem =
        Currencies::CurrencyItem::Build(balances->transform(), Currencies::CurrencyType::Soft, true, Currencies::CurrencyIconPosition::Left);
    popup->m_softCurrencyItem->GetComponent<RectTransform>()->anchoredPosition = {-200, 0};
    popup->m_hardCurrencyItem =
        Currencies::CurrencyItem::Build(balances->transform(), Currencies::CurrencyType::Hard, true, Currencies::CurrencyIconPosition::Left);
    popup->m_hardCurrencyItem->GetComponent<RectTransform>()->anchoredPosition = {200, 0};

    popup->m_list = CreateUIObject("List", panel);
    Popups::Place(popup->m_list, kListArea, {0, -20});
    // Uses the same area, cell and header height as the objects placed in it, so a change to those
    // constants reaches both the drawing and the paging.
    popup->m_flow = Popups::PagedFlow(kListArea, 1, kCell, kHeaderHeight);
    popup->m_previousPage = Popups::AddButton("PreviousPage", panel, "<", {120, 80}, {-90, -560});
    popup->m_nextPage = Popups::AddButton("NextPage", panel, ">", {120, 80}, {90, -560});

    auto* busy = CreateUIObject("Busy", panel);
    Popups::Place(busy, {120, 120}, {330, -560});
    busy->AddComponent<ShopLoadingVisuals>();
    // Starts hidden and is the child that ShopLoadingVisuals::Show switches on and off.
    Popups::AddImage("Spinner", busy->transform(), {80, 80}, {}, Engine::Color(0.3f, 0.3f, 0.3f, 0.7f))->gameObject()->SetActive(false);

    // Covers the shop while an offer opened from one of its tiles shows.
    popup->m_popupOverlay = Popups::AddImage("Overlay", root->transform(), {900, 1300}, {}, Engine::Color(0, 0, 0, 0.5f))->gameObject();
    popup->m_popupOverlay->SetActive(false);
    // The tiles write their offers' titles, amounts and prices once: a switch while the shop is up writes them again.
    Popups::FollowLanguage(root, [popup] { popup->WriteWordsAgain(); });
    return popup;
}

// Rebuilding the tiles lays out the whole flow again, so the page is read before and put back
// after. A hidden shop is skipped because OnShow rebuilds the list anyway.
void ShopPopup::WriteWordsAgain() {
    if (!IsShown()) return;
    const int page = m_flow.Page();
    UpdateVisuals();
    m_flow.ShowPage(page);
}

// Each service is optional here and is checked for null where it is used. A missing one empties
// its part of the shop: without the gacha manager there are no boxes, without the shop service
// there is no list at all.
void ShopPopup::InjectFrom(Engine::DI::Container& c) {
    m_gachaManager = c.TryResolve<Gacha::IGachaManager>();
    m_gachaViewFactory = c.TryResolve<Gacha::IGachaViewFactory>();
    m_shopItemsFactory = c.TryResolve<Shops::IShopItemsFactory>();
    m_shopService = c.TryResolve<Shops::IShopService>();
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_offersService = c.TryResolve<Shops::IOffersService>();
    m_shopOffers = c.TryResolve<Shops::IShopOffers>();
    m_purchases = c.TryResolve<Shop::PurchaseManagerService>();
    m_headerSettings = LoadLookupList<ShopHeaderSettings>(ShopHeaderSettings::DefaultPath);
}

// The flag makes the metadata count once per showing. A category in the metadata replaces one
// given through SetFocusCategory; without metadata the given one stands. OnShow then sets the
// category back to Unknown, so later calls return Unknown until OnHide clears the flag.
ShopCategory ShopPopup::FocusCategory() {
    if (m_checkFocusCategory) return m_focusCategory;
    m_checkFocusCategory = true;
    if (const auto* category = MetadataValue<ShopCategory>(kCategoryKey)) m_focusCategory = *category;
    // A tab sent as its number (older callers) is focused all the same.
    else if (const auto* number = MetadataValue<int32_t>(kCategoryKey)) m_focusCategory = static_cast<ShopCategory>(*number);
    return m_focusCategory;
}

// Read from the header objects themselves, so the answer follows m_elements in its present state.
std::vector<ShopCategory> ShopPopup::ListedCategories() const {
    std::vector<ShopCategory> out;
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_isHeader[i])
            if (auto* header = m_elements[i] ? m_elements[i]->GetComponent<ShopHeaderView>() : nullptr) out.push_back(header->Category());
    return out;
}

void ShopPopup::OnShow() {
    // Has to come before the focus is applied, since it fills the snap points that the lookup
    // below reads.
    UpdateVisuals();
    const ShopCategory focus = FocusCategory();
    if (focus != ShopCategory::Unknown) {
        // A category that got no header, for instance because it had no tiles, has no snap point,
        // and the shop stays on the page the layout left.
        if (auto it = m_snapPoints.find(focus); it != m_snapPoints.end()) m_flow.ShowPage(it->second);
        m_focusCategory = ShopCategory::Unknown;
    }
    UpdateParkCurrencies();
    // Cleared first so that a second OnShow without an OnHide between does not handle each event
    // twice; the taps get the same protection from the Empty check.
    m_subscriptions.Clear();
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &ShopPopup::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &ShopPopup::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::ShopItemNeedsRemoval>(this, &ShopPopup::OnShopItemNeedsRemoval);
    m_subscriptions.Listen<GameEvents::OpenOfferEvent>(this, &ShopPopup::OnOpenOffer);
    m_subscriptions.Listen<GameEvents::OfferClosedEvent>(this, &ShopPopup::OnOfferClosed);
    if (m_taps.Empty()) {
        m_taps.Listen(m_closeButton, [this] { HidePopup(); });
        m_taps.Listen(m_previousPage, [this] { m_flow.ShowPage(m_flow.Page() - 1); });
        m_taps.Listen(m_nextPage, [this] { m_flow.ShowPage(m_flow.Page() + 1); });
    }
    EventManager::Instance().Raise(
        GameEvents::SetPurchasePlacementEvent{.placement = GameEvents::PurchasePlacement::store});
    // An offer still open when the shop was hidden could close unheard, as OnHide drops the
    // subscriptions, so the overlay is reset for each showing.
    if (m_popupOverlay) m_popupOverlay->SetActive(false);
}

void ShopPopup::OnHide() {
    // Lets the next showing read its own metadata. A category set through SetFocusCategory before
    // this call is lost, so it must be set after the previous showing has ended.
    m_checkFocusCategory = false;
    m_focusCategory = ShopCategory::Unknown;
    m_subscriptions.Clear();
    m_taps.Clear();
    EventManager::Instance().Raise(
        GameEvents::SetPurchasePlacementEvent{.placement = GameEvents::PurchasePlacement::screen_feature});
}

void ShopPopup::UpdateVisuals() {
    // The tiles are destroyed before m_offerRows is cleared below, because offer tiles point into
    // those rows.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
        if (*it) Engine::GameObject::Destroy(*it);
    m_elements.clear();
    m_isHeader.clear();
    m_snapPoints.clear();
    m_offerRows.clear();
    // GetElements uses both the service and the list without checking them and relies on this
    // line.
    if (!m_shopService || !m_list) return;
    // Read anew at each rebuild, so a change of the switch takes effect the next time the list is
    // made.
    const bool purchases = Qn::GlobalDate::IosPurchaseState();
    std::vector<ShopCategory> headers;
    for (ShopCategory category : m_shopService->GetShopCategories()) {
        if (!purchases && !ListedWithoutPurchases(category)) continue;
        auto entries = GetElements(category);
        // A category without tiles gets neither a header nor a snap point.
        if (entries.empty()) continue;
        auto* header = ShopHeaderView::Build(m_list->transform(), kCell.x);
        header->SetCategory(category, m_headerSettings.get());
        // The header object is created after its tiles, so the order of the children under the
        // list is not the display order. m_elements holds that order: the header first, then its
        // tiles.
        m_elements.push_back(header->gameObject());
        m_isHeader.push_back(true);
        headers.push_back(category);
        for (auto* entry : entries) {
            m_elements.push_back(entry);
            m_isHeader.push_back(false);
        }
    }
    // Must be set before the layout, which pairs these categories with the header items one by
    // one.
    m_headerCategories = headers;
    LayoutElements();
}

void ShopPopup::LayoutElements() {
    std::vector<Popups::PagedFlow::Item> items;
    // A card keeps its own height (an offer's plate is taller than a tile): its row grows to hold it.
    for (size_t i = 0; i < m_elements.size(); ++i) {
        auto* rect = m_elements[i] ? m_elements[i]->GetComponent<RectTransform>() : nullptr;
        // Headers, and objects without a rect, pass 0 instead of a height of their own.
        items.push_back({m_elements[i], m_isHeader[i], rect && !m_isHeader[i] ? rect->sizeDelta.y : 0.0f});
    }
    m_flow.Layout(items);
    // A category's snap point: the page its header starts.
    m_snapPoints.clear();
    const auto& pages = m_flow.Pages();
    size_t h = 0;
    // Takes the n-th header item as the n-th category. With header, tile, header, tile on pages 0,
    // 0, 1, 1 the first category snaps to page 0 and the second to page 1. The bounds keep the
    // walk inside both lists if their lengths differ.
    for (size_t i = 0; i < items.size() && i < pages.size(); ++i)
        if (items[i].header && h < m_headerCategories.size()) m_snapPoints[m_headerCategories[h++]] = pages[i];
}

// Creates the tiles under the list as it goes and returns them for the caller to own in
// m_elements. Factories that return null simply add no tile.
std::vector<Engine::GameObject*> ShopPopup::GetElements(ShopCategory category) {
    std::vector<Engine::GameObject*> out;
    if (IsGachaCategory(category)) {
        if (!m_gachaManager || !m_gachaViewFactory) return out;
        auto* states = m_gachaManager->GachaBoxesState();
        for (const auto* box : m_gachaManager->GetGachaBoxesCurrentPark()) {
            if (!box || !box->visibleInShop || !states) continue;
            auto it = states->find(box->id);
            // The category comes from the box's state, not from the box, so a box without a state
            // cannot be placed and is left out.
            if (it == states->end() || !it->second || it->second->shopCategory != category) continue;
            if (auto* tile = m_gachaViewFactory->CreateShopItem(box->template_, *box, it->second, m_list->transform())) {
                out.push_back(tile);
            }
        }
        return out;
    }
    if (!m_shopItemsFactory) return out;
    for (const auto* row : m_shopService->GetShopItemsByCategoryInCurrentPark(category)) {
        if (!row || !CheckShowNotGachaItemInShop(*row)) continue;
        if (auto* tile = m_shopItemsFactory->Create(*row, m_list->transform())) out.push_back(tile);
    }
    // Live offers have no row in the shop sheet, so one is made up for each offer with a plate,
    // and they follow the ordinary rows of the Offers category.
    if (category == ShopCategory::Offers && m_offersService) {
        for (const auto* offer : m_offersService->GetActiveOffers()) {
            if (!offer || offer->shopPlateTemplate.empty()) continue;
            auto row = std::make_unique<VModules::GameConfiguration::ConfigLoader::Shop>();
            row->template_ = offer->shopPlateTemplate;
            row->tutorialUnlock = Tutorial::TutorialStep::None;
            row->category = ShopCategory::Offers;
            row->offerId = offer->id;
            row->priceIngame = offer->priceIngame;
            // The plate at its own size: its texts, prices and button are laid out for it.
            if (auto* tile = m_shopItemsFactory->Create(*row, m_list->transform())) {
                out.push_back(tile);
                // Kept only when a tile was made. The vector holds pointers, so when it grows the
                // rows stay at their addresses and the tiles' pointers remain good.
                m_offerRows.push_back(std::move(row));
            }
        }
    }
    return out;
}

// A row must pass every test in turn: the fixed offer rules for the row and its product, then the
// product itself, then the tutorial step. A row with no real-money price skips the product tests.
// Without the offer rules service the first test is passed over.
bool ShopPopup::CheckShowNotGachaItemInShop(const VModules::GameConfiguration::ConfigLoader::Shop& row) const {
    if (m_shopOffers && (!m_shopOffers->IsAvailable(row.id) ||
                         (row.priceIngame != Shops::Purchase::None && !m_shopOffers->IsAvailable(row.priceIngame))))
        return false;
    if (row.priceIngame != Shops::Purchase::None) {
        // A real-money row needs a known product that the player does not own yet; with no
        // purchase manager all such rows are hidden, while rows without a real-money price can
        // still show.
        if (!m_purchases || !m_purchases->GetProduct(row.priceIngame) || m_purchases->IsOwned(row.priceIngame)) return false;
    }
    if (row.tutorialUnlock != Tutorial::TutorialStep::None && !Tutorial::TutorialController::IsStepCompleted(row.tutorialUnlock)) return false;
    return true;
}

void ShopPopup::UpdateParkCurrencies() {
    if (!m_playerCurrencyManager) return;
    const auto& park = m_playerCurrencyManager->CurrentPark();
    if (m_softCurrencyItem) {
        // The currency is set along with the amount because the items were built only as Soft and
        // Hard; which currency that is comes from the current park.
        m_softCurrencyItem->SetCurrency(park.SoftCurrency());
        m_softCurrencyItem->SetCurrencyValue(park.SoftCurrencyAmount());
    }
    if (m_hardCurrencyItem) {
        m_hardCurrencyItem->SetCurrency(park.HardCurrency());
        m_hardCurrencyItem->SetCurrencyValue(park.HardCurrencyAmount());
    }
}

// The event's content is not read: both balances are taken afresh from the currency manager.
void ShopPopup::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdateParkCurrencies(); }

// An event without an item, or for a tile that is not in this list, changes nothing. The
// category's header stays even if this was its last tile, so m_headerCategories still matches the
// headers.
void ShopPopup::OnShopItemNeedsRemoval(const GameEvents::ShopItemNeedsRemoval& e) {
    if (!e.item) return;
    Engine::GameObject* object = e.item->gameObject();
    auto it = std::find(m_elements.begin(), m_elements.end(), object);
    if (it == m_elements.end()) return;
    // The index is taken before the erase, which invalidates the iterator, and is needed to remove
    // the same place from m_isHeader.
    const size_t i = static_cast<size_t>(it - m_elements.begin());
    m_elements.erase(it);
    m_isHeader.erase(m_isHeader.begin() + static_cast<std::ptrdiff_t>(i));
    Engine::GameObject::Destroy(object);
    // The others close up; the player stays on the page they were reading.
    const int page = m_flow.Page();
    LayoutElements();
    m_flow.ShowPage(page);
    BFTLogger::Log("[ShopPopup] a tile whose offer ended was taken out", kTag);
}

void ShopPopup::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    // A one-time product answers what the shop was opened for; a pack may be bought again.
    const auto product = m_purchases ? m_purchases->GetProduct(e.purchaseId) : std::nullopt;
    // Packs and purchases without a known product leave the shop open. The list is not rebuilt
    // here; an owned product drops out at the next rebuild through the IsOwned test.
    if (product && product->productType == Shop::ProductType::NonConsumable) HidePopup();
}

void ShopPopup::OnOpenOffer(const GameEvents::OpenOfferEvent&) {
    if (m_popupOverlay) m_popupOverlay->SetActive(true);
}

void ShopPopup::OnOfferClosed(const GameEvents::OfferClosedEvent&) {
    if (m_popupOverlay) m_popupOverlay->SetActive(false);
}

}  // namespace Bustlefield::Screens

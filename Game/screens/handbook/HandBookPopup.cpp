/*
 * Builds the handbook's widgets in code and keeps them in step with the manager's visitor and
 * staff records. Showing the popup reads the records into sorted lists, turns the listed ones into
 * items on two pages, and hooks up taps and events. An item's tap either opens the detail page or
 * starts a purchase; the result comes back through events, which make the popup reload the lists
 * or only re-test prices. Items and popup share the same record objects, and the popup writes each
 * record's picture before an item reads it. Hiding drops the listeners, and the next show rebuilds
 * everything.
 */
#include "Game/ui/attempt/Attempt.h"

#include "Engine/UI/TextOutline.h"
#include "Game/screens/handbook/HandBookPopup.h"

#include <algorithm>

#include "Engine/Tween/Tween.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Visitors {

using Engine::GameObject;
using Engine::UI::CreateUIObject;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::Buttons::VButtonUI;

namespace {

constexpr const char* kTag = "Handbook";
// This one visitor id is listed only while its own switch is on; see Listed.
constexpr const char* kPimrofanId = "Pimrofan";
constexpr int kColumns = 3;
// The grid's cell size. An item is 20 smaller each way, 240 by 310, which leaves the gap between
// neighbours.
constexpr float kItemWidth = 260, kItemHeight = 330;

using VModules::Localization::Tr;
using VModules::Localization::TrData;

using Popups::AddButton;
using Popups::AddDot;
using Popups::AddImage;
using Popups::AddText;
using Popups::Place;

// A button whose label follows the player's language: a kept handbook shown after a switch reads as the game does.
VButtonUI* AddLabelledButton(const char* name, Engine::Transform* parent, VModules::Localization::TextKey key, Engine::Vector2 size,
                             Engine::Vector2 position, bool back = false) {
    Text* label = nullptr;
    auto* button = AddButton(name, parent, Tr(key), size, position, &label, back);
    Popups::Localize(label, key);
    return button;
}

bool TutorialStepDone(Progress::IPlayerService* player, Tutorial::TutorialStep step) {
    // Without loaded player data a step counts as not done, so callers take the path meant for a
    // player who has not reached it.
    if (!player || !player->IsPlayerDataLoaded()) return false;
    const auto& done = player->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), step) != done->end();
}

}  // namespace

// ---- HandBookItem -----------------------------------------------------------------------------

HandBookItem* HandBookItem::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("HandBookItem", parent);
    // The root stays inactive until its children and the item's pointers are in place, so the item
    // is not enabled half built.
    root->SetActive(false);
    Place(root, {kItemWidth - 20, kItemHeight - 20}, {});
    auto* item = root->AddComponent<HandBookItem>();
    item->m_button = AddButton("ItemButton", root->transform(), "", {kItemWidth - 20, kItemHeight - 20}, {});
    // The pictures and the name hang under the item's button rather than the root, while the dot
    // and the two buying buttons are its siblings, created later.
    auto* face = item->m_button->transform();
    item->m_shadowIcon = AddImage("ShadowIcon", face, {170, 170}, {0, 50}, Engine::Color(0.15f, 0.15f, 0.2f, 1));
    // The portrait in its own colours; the shadow above is its dark silhouette.
    item->m_icon = AddImage("Icon", face, {170, 170}, {0, 50}, Engine::Color::White());
    auto* lock = AddImage("LockIcon", face, {60, 60}, {0, 50}, Engine::Color::White());
    lock->sprite = "Glyphs/1F512";
    item->m_lockIcon = lock->gameObject();
    item->m_text = AddText("Name", face, {kItemWidth - 30, 50}, {0, -60}, 28);
    // Places the dot 18 inside the top right corner: 240 / 2 - 18 = 102 across and 310 / 2 - 18 =
    // 137 up from the centre.
    item->m_notification = AddDot(root->transform(), {(kItemWidth - 20) / 2 - 18, (kItemHeight - 20) / 2 - 18});
    item->m_payButton = AddButton("PayButton", root->transform(), "", {200, 64}, {0, -118}, &item->m_payText);
    item->m_payPurchase = item->m_payButton->gameObject()->AddComponent<UIWidgets::ButtonPurchase>();
    item->m_payPurchase->m_text = item->m_payText;
    // Takes the same place as the pay button. The two do not collide because SetItem shows each
    // for a different unlock type.
    auto* currency = AddButton("CurrencyButton", root->transform(), "", {200, 64}, {0, -118});
    item->m_currencyButton = currency;
    item->m_riceCurrencyItem = AddText("Currency", currency->transform(), {90, 60}, {50, 0}, 22);
    item->m_currencyItemText = AddText("Cost", currency->transform(), {100, 60}, {-45, 0}, 28);
    root->SetActive(true);
    return item;
}

void HandBookItem::InitItem(std::shared_ptr<HandBookVisitorInfo> record, HandBookPopup* popup,
                            Currencies::IPlayerCurrencyManager* playerCurrencyManager) {
    // The record is shared with the popup's lists, not copied. Record, popup and currency manager
    // must all be stored before SetItem runs, since it reads the price, the catalogue and the
    // balance through them.
    info = std::move(record);
    m_popup = popup;
    m_playerCurrencyManager = playerCurrencyManager;
    // An item set up again keeps the taps it holds.
    if (m_taps.Empty()) {
        m_taps.Listen(m_button, [this] { OpenMessagePageInfo(); });
        m_taps.Listen(m_currencyButton, [this] { PriceBuy(); });
    }
    // The pay button's tap orders the product itself.
    if (m_payPurchase && popup) m_payPurchase->Construct(popup->Purchases());
    SetItem();
}

void HandBookItem::SetItem() {
    if (!info) return;
    if (m_icon) m_icon->sprite = info->m_sprite;
    if (m_shadowIcon) m_shadowIcon->sprite = info->m_sprite;
    if (m_icon) m_icon->gameObject()->SetActive(info->m_isUse);
    if (m_shadowIcon) m_shadowIcon->gameObject()->SetActive(!info->m_isUse);
    if (m_lockIcon) m_lockIcon->SetActive(!info->m_isUnlock);
    if (m_text) m_text->SetText(info->m_isUnlock ? TrData(info->m_name) : "???");
    // Off by default. For an entry priced in currency, UpdateSufficient below may light it again.
    if (m_notification) m_notification->SetActive(false);
    if (info->m_unlockType == VisitorUnlockType::Pay && m_payPurchase) m_payPurchase->SetPurchase(info->m_priceIngame);
    if (info->m_unlockType == VisitorUnlockType::Curreny) {
        if (m_riceCurrencyItem && m_playerCurrencyManager)
            m_riceCurrencyItem->SetText(Rewards::CurrencySpriteCode(m_playerCurrencyManager->GetCurrencyWithType(info->m_currencyType)));
        if (m_currencyItemText) m_currencyItemText->SetText(NumbersFormatter::ToKMB(info->m_unlockCost));
        UpdateSufficient();
    }
    const bool open = info->m_isUnlock && !info->m_isUse;
    // A product the catalogue does not sell has no price and cannot be ordered: no button for it.
    // Only an entry unlocked by a purchase names one to ask for.
    const auto* purchases = m_popup ? m_popup->Purchases() : nullptr;
    const bool sellable = info->m_unlockType == VisitorUnlockType::Pay && info->m_priceIngame != Shops::Purchase::None && purchases &&
                          purchases->GetProduct(info->m_priceIngame).has_value();
    // A paid entry can be bought while it is still locked, so this button does not test
    // m_isUnlock. The currency button does, through open.
    if (m_payButton) m_payButton->gameObject()->SetActive(info->m_unlockType == VisitorUnlockType::Pay && !info->m_isUse && sellable);
    if (m_currencyButton) m_currencyButton->gameObject()->SetActive(info->m_unlockType == VisitorUnlockType::Curreny && open);
}

// Tests the price against the current park's balance, then sets the cost's colour and the dot from
// the result. The popup calls this on each balance change and uses the returned value to light the
// dot on the page's tab.
bool HandBookItem::UpdateSufficient() {
    bool affordable = false;
    // The park must be known to be available before CurrentPark is asked for. The price itself is
    // enough: with a cost of 500, a balance of 500 passes and 499 does not.
    if (info && info->m_isUnlock && !info->m_isUse && info->m_unlockType == VisitorUnlockType::Curreny && m_playerCurrencyManager &&
        m_playerCurrencyManager->IsCurrentParkAvailable())
        affordable = m_playerCurrencyManager->CurrentPark().GetCurrencyAmount(info->m_currencyType) >= info->m_unlockCost;
    if (info && info->m_unlockType == VisitorUnlockType::Curreny && m_currencyItemText) {
        m_currencyItemText->color = affordable ? m_sufficientColor : m_notSufficientColor;
        Engine::UI::SetOutline(m_currencyItemText);  // the band keeps either colour readable on the plate
    }
    // Outside the currency type the result stays false, so this also keeps the dot off for paid
    // entries.
    if (m_notification) m_notification->SetActive(affordable);
    return affordable;
}

// A tap on the item's face buys only when the entry is unlocked and not in use. Locked entries and
// those in use open the detail page, as do unlock types with neither a product nor a currency
// price.
void HandBookItem::OpenMessagePageInfo() {
    if (!info) return;
    if (!info->m_isUnlock || info->m_isUse) {
        if (m_popup) m_popup->OpenMessagePageInfo(*info);
        return;
    }
    if (info->m_unlockType == VisitorUnlockType::Pay) PayBuy();
    else if (info->m_unlockType == VisitorUnlockType::Curreny) PriceBuy();
    else if (m_popup) m_popup->OpenMessagePageInfo(*info);
}

// Starts a currency unlock without changing the record or the item's look here. The item is
// repainted when the popup hears an update or currency event.
void HandBookItem::PriceBuy() {
    if (!info || !m_playerCurrencyManager) return;
    auto* intents = m_popup ? m_popup->Intents() : nullptr;
    // The actions come from the popup, so an item without a popup, or whose popup found none
    // bound, logs the entry's id and stops before anything is spent.
    if (!intents) {
        BFTLogger::LogError("[HandBookItem] no player intents in this context: " + info->m_id + " is not unlocked");
        return;
    }
    auto unlock = intents->UnlockHandbookEntry(info->m_id, info->isStaff,
                                               m_playerCurrencyManager->GetCurrencyWithType(info->m_currencyType), info->m_unlockCost);
    // A shortage opens the lack popup, which keeps the unlock and finishes it once the missing currency is bought.
    Actions::Attempt(unlock, m_playerCurrencyManager, gameObject()->name(), {.reason = Popups::PopupReason::Shop});
}

void HandBookItem::PayBuy() {
    if (!info || !m_payPurchase) return;
    // Delivery comes back through ItemPurchased, which the manager hears.
    m_payPurchase->SetPurchase(info->m_priceIngame);
    m_payPurchase->Buy();
}

// The tap handlers capture this item, so they must go before it does.
void HandBookItem::OnDestroy() {
    m_taps.Clear();
}


// ---- HandBookPopup ----------------------------------------------------------------------------

HandBookPopup* HandBookPopup::Build(Engine::Transform* parent) {
    // Unlike an item, the popup is returned with its root still inactive.
    auto* root = CreateUIObject("HandBookPopup", parent);
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<HandBookPopup>();
    auto* panel = AddImage("Panel", root->transform(), {900, 1300}, {}, Engine::Color(0.18f, 0.22f, 0.34f, 0.97f))->transform();
    Popups::Localize(AddText("Title", panel, {600, 80}, {0, 590}, 48), TextKeys::HANDBOOK_TITLE);
    popup->m_closeButton = AddLabelledButton("CloseButton", panel, TextKeys::MENU_CLOSE, {200, 80}, {330, 590}, true);
    popup->m_visitorToggle = AddLabelledButton("VisitorToggle", panel, TextKeys::HANDBOOK_VISITORS, {300, 90}, {-170, 480});
    popup->m_staffToggle = AddLabelledButton("StaffToggle", panel, TextKeys::HANDBOOK_STAFF, {300, 90}, {170, 480});
    popup->m_visitorNotification = AddDot(popup->m_visitorToggle->transform(), {135, 30});
    popup->m_staffNotification = AddDot(popup->m_staffToggle->transform(), {135, 30});
    // Creates both pages through pointers to the members, so each address also decides the page's
    // name. A page is 3 * 260 = 780 wide and 1000 high, and SyncPage counts its rows from the top
    // edge of that height.
    for (auto** page : {&popup->m_visitorPage, &popup->m_staffPage}) {
        *page = CreateUIObject(page == &popup->m_visitorPage ? "VisitorPage" : "StaffPage", panel);
        Place(*page, {kColumns * kItemWidth, 1000}, {0, -80});
    }
    popup->m_staffPage->SetActive(false);

    // Detail page.
    popup->m_message = CreateUIObject("MessagePage", root->transform());
    popup->m_message->GetComponent<RectTransform>()->Stretch();
    popup->m_message->AddComponent<Image>()->color = Engine::Color(0, 0, 0, 0.5f);
    auto* plate = AddImage("MessagePlate", popup->m_message->transform(), {760, 900}, {}, Engine::Color(0.25f, 0.3f, 0.45f, 1));
    // The plate is kept apart from the page because Pop scales only the plate; the dimming image
    // behind it keeps its full size.
    popup->m_messagePlate = plate->gameObject();
    auto* p = plate->transform();
    popup->m_messageLockPicture = AddImage("LockPicture", p, {260, 260}, {0, 250}, Engine::Color(0.15f, 0.15f, 0.2f, 1));
    popup->m_messageUnlockPicture = AddImage("UnlockPicture", p, {260, 260}, {0, 250}, Engine::Color::White());
    popup->m_messageName = AddText("Name", p, {700, 70}, {0, 70}, 40);
    popup->m_messageSkill = AddText("Skill", p, {700, 60}, {0, -10}, 30);
    popup->m_messageText = AddText("Text", p, {700, 200}, {0, -150}, 28);
    // Shares its position with the description text. OpenMessagePageInfo shows one of the two: the
    // button for a locked entry, the text for an unlocked one.
    popup->m_unlockObjectButton = AddButton("UnlockObjectButton", p, "", {420, 110}, {0, -150}, &popup->m_unlockObjectName);
    popup->m_unlockObjectIcon = AddImage("UnlockObjectIcon", popup->m_unlockObjectButton->transform(), {90, 90}, {-150, 0},
                                         Engine::Color(0.7f, 0.7f, 0.8f, 1));
    popup->m_messageClose = AddLabelledButton("MessageClose", p, TextKeys::MENU_CLOSE, {240, 90}, {0, -380});
    popup->m_message->SetActive(false);

    // Unlock page.
    popup->m_unlock = CreateUIObject("UnlockPage", root->transform());
    popup->m_unlock->GetComponent<RectTransform>()->Stretch();
    popup->m_unlock->AddComponent<Image>()->color = Engine::Color(0, 0, 0, 0.6f);
    auto* unlockPlate = AddImage("UnlockPlate", popup->m_unlock->transform(), {700, 760}, {}, Engine::Color(0.3f, 0.35f, 0.2f, 1));
    popup->m_unlockPlate = unlockPlate->gameObject();
    auto* u = unlockPlate->transform();
    popup->m_unlockTitle = AddText("Title", u, {600, 80}, {0, 300}, 48);
    popup->m_unlockPicture = AddImage("Picture", u, {260, 260}, {0, 110}, Engine::Color::White());
    popup->m_unlockName = AddText("Name", u, {600, 70}, {0, -70}, 40);
    popup->m_unlockSkill = AddText("Skill", u, {600, 60}, {0, -150}, 30);
    popup->m_unlockClose = AddLabelledButton("UnlockClose", u, TextKeys::MENU_CLOSE, {240, 90}, {0, -290});
    // Both overlay pages are created after the panel, under the same root, and start hidden until
    // an item's tap or an unlock event opens them.
    popup->m_unlock->SetActive(false);

    // One picture per entry of the built-in sheets.
    for (const char* id : {"Normal", "Kid", "VipVisitor", "Ghost", "Alien", "Leopard", "Pimrofan", "Mascot", "Engineer", "DogTeam", "MagicGirl"})
        popup->m_handBookVisitorSprites.push_back({id, std::string("HandBook/") + id});
    return popup;
}

void HandBookPopup::InjectFrom(Engine::DI::Container& c) {
    // A context may bind only some of these services. Each pointer may therefore be null, and the
    // methods that use one test it first.
    m_manager = c.TryResolve<IVisitorAndStaffManager>();
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_intents = c.TryResolve<Actions::IPlayerActions>();
    m_purchaseManager = c.TryResolve<Shop::PurchaseManagerService>();
    m_buildingsManager = c.TryResolve<ParkBuildings::IBuildingsManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    m_config = c.TryResolve<Config>();
    m_session.Set(c.TryResolve<Session::ParkSession>());
    // The parks' own factory when the context binds it; else copies injected by this context.
    if (auto* bound = c.TryResolve<HandbookItemsFactory>())
        m_factory = *bound;
    else
        m_factory = HandbookItemsFactory([context = &c](const Engine::DI::ObjectBuilder& itemTemplate, Engine::Transform* parent) {
            // The lambda holds a plain pointer to the container, which must outlive this factory.
            // A failed instantiation gives null, which SyncPage logs and skips.
            auto* go = context->InstantiatePrefab(itemTemplate, parent);
            return go ? go->GetComponent<HandBookItem>() : nullptr;
        });
}

// Decides which records get an item, from the two flags LoadLists read. While purchases are not
// offered, a paid visitor stays listed only if it is already in use, whereas paid staff are left
// out in either case.
bool HandBookPopup::Listed(const HandBookVisitorInfo& info) const {
    if (info.isStaff) return m_offered || info.m_unlockType != VisitorUnlockType::Pay;
    if (!m_offered && !info.m_isUse && info.m_unlockType == VisitorUnlockType::Pay) return false;
    // Reached only once the purchase test has passed. The switch then decides alone, even for an
    // entry already in use.
    if (info.m_id == kPimrofanId) return m_pimrofan;
    return true;
}

void HandBookPopup::OnShow() {
    // Taps and events are hooked up together here and dropped together in OnHide, so an empty
    // subscription set stands for both. A second show without a hide in between adds no duplicate
    // handlers.
    if (m_subscriptions.Empty()) {
        auto listen = [this](VButtonUI* button, std::function<void()> fn) {
            m_taps.Listen(button, std::move(fn));
        };
        listen(m_visitorToggle, [this] { ShowVisitorPage(); });
        listen(m_staffToggle, [this] { ShowStaffPage(); });
        listen(m_closeButton, [this] { HidePopup(); });
        listen(m_messageClose, [this] { CloseMessagePage(); });
        listen(m_unlockClose, [this] { CloseUnlockPage(); });
        listen(m_unlockObjectButton, [this] { OnUnlockObjectButton(); });
        m_subscriptions.Listen<GameEvents::UpdatehandbookUIEvent>(this, &HandBookPopup::OnUpdateUI);
        m_subscriptions.Listen<GameEvents::UnlockNewHandBookEvent>(this, &HandBookPopup::OnUnlockNew);
        m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &HandBookPopup::OnCurrencyChanged);
    }
    // A kept popup opens on its pages, not on a detail or unlock page left open.
    if (m_message) m_message->SetActive(false);
    if (m_unlock) m_unlock->SetActive(false);
    // An entry left over from an unlock page that was never closed would otherwise set off the
    // camera move at a later close.
    m_currentUnlockStaff.reset();
    // The order matters: LoadLists sets the lists and the flags that MakeItems filters by.
    LoadLists();
    MakeItems();
    ShowVisitorPage();
}

void HandBookPopup::OnDestroy() {
    // The plates' pops reach their transforms: none may outlive them.
    for (auto* plate : {m_messagePlate, m_unlockPlate})
        if (plate) Engine::Tweening::Kill(plate);
    // The popup may already be hidden by now; OnHide then finds no subscriptions and returns at
    // once.
    OnHide();
    BasePopup::OnDestroy();
}

// Drops only the listeners; items and lists stay as they are. Changes missed while hidden are
// caught up by OnShow, which reloads the lists and rebuilds the items.
void HandBookPopup::OnHide() {
    if (m_subscriptions.Empty()) return;
    m_taps.Clear();
    m_subscriptions.Clear();
}

void HandBookPopup::LoadLists() {
    // A function set on the popup takes precedence over the global state, here and for the switch
    // below. Both answers are stored, so Listed gives consistent results until the next load.
    m_offered = m_purchasesOffered ? m_purchasesOffered() : Qn::GlobalDate::IosPurchaseState();
    m_pimrofan = m_pimrofanEnabled ? m_pimrofanEnabled() : Qn::GlobalDate::checkNetData.pimrofan;
    auto load = [](const IVisitorAndStaffManager::Records& records) {
        std::vector<std::shared_ptr<HandBookVisitorInfo>> list;
        // Three passes group the records as in use, then unlocked, then locked, and keep the
        // manager's order within each group. For example, A locked, B in use, C unlocked and D in
        // use come out as B, D, C, A.
        for (int run = 0; run < 3; ++run)
            for (const auto& [id, info] : records) {
                const int of = info->m_isUse ? 0 : info->m_isUnlock ? 1 : 2;
                if (of == run) list.push_back(info);
            }
        return list;
    };
    // Without a manager both lists become empty, and so do the pages.
    m_visitorInfos = m_manager ? load(m_manager->GetVisitorInfos()) : decltype(m_visitorInfos){};
    m_staffInfos = m_manager ? load(m_manager->GetStaffInfos()) : decltype(m_staffInfos){};
}

std::string HandBookPopup::SpriteOf(const std::string& id) const {
    for (const auto& s : m_handBookVisitorSprites)
        if (s.m_id == id) return s.m_sprite;
    // An id without a picture is logged and gives an empty name; the entry itself is still listed.
    BFTLogger::LogError("no handbook picture for " + id, kTag);
    return {};
}

void HandBookPopup::MakeItems() {
    // Emptying the item lists first leaves SyncPage nothing to reuse, so each show starts with new
    // items. RefreshItems skips this step and keeps the items whose records are still listed.
    ClearItems();
    SyncPage(m_visitorItem, m_visitorInfos, m_visitorPage);
    SyncPage(m_staffItem, m_staffInfos, m_staffPage);
    UpdateNotifications();
}

void HandBookPopup::RefreshItems() {
    SyncPage(m_visitorItem, m_visitorInfos, m_visitorPage);
    SyncPage(m_staffItem, m_staffInfos, m_staffPage);
    // Must follow both SyncPage calls, since it walks the new item lists to set the dots on the
    // tabs.
    UpdateNotifications();
}

// The page's entries follow the listed records: each keeps its item by record
// id, records newly listed get one, items whose record left go, and all are
// laid out in the new order.
void HandBookPopup::SyncPage(std::vector<HandBookItem*>& items, const std::vector<std::shared_ptr<HandBookVisitorInfo>>& records,
                             GameObject* page) {
    // Holds the items not yet claimed by a record. A match is taken out of the map, so whatever
    // remains after the loop belongs to records that are gone or no longer listed.
    std::map<std::string, HandBookItem*> byId;
    for (auto* item : items)
        if (item && item->info) byId[item->info->m_id] = item;
    std::vector<HandBookItem*> next;
    for (const auto& record : records) {
        if (!record || !Listed(*record)) continue;
        // Written into the shared record before InitItem below, because SetItem copies the
        // picture's name from there.
        record->m_sprite = SpriteOf(record->m_id);
        HandBookItem* item = nullptr;
        if (auto it = byId.find(record->m_id); it != byId.end()) {
            item = it->second;
            // Claiming the item here protects it from the clean-up at the end of the method.
            byId.erase(it);
        } else {
            item = m_factory.Create(m_itemTemplate, page->transform());
            if (!item) {
                BFTLogger::LogError("[HandBook] the item template made no entry for " + record->m_id);
                continue;
            }
        }
        // Counts the items placed so far, not the records read, so a filtered record or a failed
        // creation leaves no hole in the grid.
        const int index = static_cast<int>(next.size());
        // Columns are centred on the page and rows run down from its top edge at 500. Index 0
        // lands at x = -260, y = 335; index 4 is column 1 of row 1, so x = 0 and y = 500 - 165 -
        // 330 = 5.
        item->GetComponent<RectTransform>()->anchoredPosition = {(index % kColumns - (kColumns - 1) / 2.f) * kItemWidth,
                                                                 500 - kItemHeight / 2 - (index / kColumns) * kItemHeight};
        // Runs for reused items too, since the manager may now hold another record object under
        // the same id or have changed the flags in the old one.
        item->InitItem(record, this, m_playerCurrencyManager);
        next.push_back(item);
    }
    for (auto& [id, item] : byId) GameObject::Destroy(item->gameObject());
    items = std::move(next);
}

void HandBookPopup::ClearItems() {
    for (auto* list : {&m_visitorItem, &m_staffItem}) {
        for (auto* item : *list) GameObject::Destroy(item->gameObject());
        // The pointers are dropped along with the objects, so a later SyncPage or
        // UpdateNotifications cannot reach a destroyed item.
        list->clear();
    }
}

void HandBookPopup::UpdateNotifications() {
    auto any = [](const std::vector<HandBookItem*>& items) {
        bool affordable = false;
        // The call stands to the left of the || on purpose: the other way round, the first
        // affordable item would stop the rest from updating their own colour and dot.
        for (auto* item : items) affordable = item->UpdateSufficient() || affordable;
        return affordable;
    };
    const bool visitors = any(m_visitorItem);
    const bool staff = any(m_staffItem);
    if (m_visitorNotification) m_visitorNotification->SetActive(visitors);
    if (m_staffNotification) m_staffNotification->SetActive(staff);
}

void HandBookPopup::ShowVisitorPage() {
    if (m_visitorPage) m_visitorPage->SetActive(true);
    if (m_staffPage) m_staffPage->SetActive(false);
}

void HandBookPopup::ShowStaffPage() {
    if (m_visitorPage) m_visitorPage->SetActive(false);
    if (m_staffPage) m_staffPage->SetActive(true);
}

void HandBookPopup::OnUpdateUI(const GameEvents::UpdatehandbookUIEvent&) {
    // The flags may have moved an entry to another group, so the lists are sorted again before the
    // items follow them.
    LoadLists();
    RefreshItems();
}

// A balance change affects neither the order nor the listing, so the prices are tested again and
// no item is moved or rebuilt.
void HandBookPopup::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdateNotifications(); }

void HandBookPopup::OnUnlockNew(const GameEvents::UnlockNewHandBookEvent& e) {
    if (!e.info || !m_manager) return;
    const auto& records = e.info->isStaff ? m_manager->GetStaffInfos() : m_manager->GetVisitorInfos();
    // The event's info serves only as a key. The page gets the manager's own record, and an id the
    // manager does not know opens nothing.
    if (const auto* record = records.TryGet(e.info->m_id)) OpenUnlockPageInfo(*record);
}

void HandBookPopup::Pop(GameObject* plate) {
    if (!plate) return;
    auto* t = plate->transform();
    // The plate starts enlarged at 1.3, shrinks to 0.95, swings back to 1.02 and settles at 1. The
    // three steps take 1/6 + 1/15 + 1/30 of a second, about 0.27 in all.
    t->SetLocalScale({1.3f, 1.3f, 1});
    auto scaleTo = [t](float s, float d) {
        return Engine::Tweening::To([t] { return t->localScale(); }, [t](Engine::Vector3 v) { t->SetLocalScale(v); },
                                    Engine::Vector3{s, s, 1}, d);
    };
    auto seq = Engine::Tweening::NewSequence();
    seq->Append(scaleTo(0.95f, 1 / 6.f)).Append(scaleTo(1.02f, 1 / 15.f)).Append(scaleTo(1, 1 / 30.f));
    seq->AppendCallback([plate] { plate->SetActive(true); });
    // The tweens hold the plate's plain transform pointer. This tag is what lets OnDestroy find
    // the sequence and kill it by plate.
    seq->SetTarget(plate);
    seq->Play();
}

void HandBookPopup::OpenMessagePageInfo(const HandBookVisitorInfo& info) {
    if (!m_message) return;
    m_message->SetActive(true);
    Pop(m_messagePlate);
    if (m_messageUnlockPicture) {
        m_messageUnlockPicture->sprite = info.m_sprite;
        // Same choice as on the item: the portrait for an entry in use, otherwise the dark
        // picture, even when the entry is unlocked.
        m_messageUnlockPicture->gameObject()->SetActive(info.m_isUse);
    }
    if (m_messageLockPicture) {
        m_messageLockPicture->sprite = info.m_sprite;
        m_messageLockPicture->gameObject()->SetActive(!info.m_isUse);
    }
    m_messageInfo = info.m_unlockBuilds;
    // An unlocked entry shows its skill, name and description. A locked one hides its name and
    // shows what it needs instead: a mascot for staff, a ride for visitors.
    if (info.m_isUnlock) {
        m_messageSkill->SetText(Tr(TextKeys::HANDBOOK_SKILL_PREFIX) + TrData(info.m_skillName));
        m_messageName->SetText(TrData(info.m_name));
        m_messageText->SetText(TrData(info.m_about));
    } else {
        m_messageName->SetText(Tr(TextKeys::HANDBOOK_LOCKED_NAME));
        m_messageText->SetText("");
        // Stays empty when neither source knows the id, and the button below then has a blank
        // label.
        std::string objectName;
        if (info.isStaff) {
            m_messageSkill->SetText(Tr(TextKeys::HANDBOOK_NEEDS_MASCOT));
            if (m_config && m_config->HasData())
                for (const auto& mascot : m_config->Mascots())
                    if (mascot.id == info.m_unlockBuilds) {
                        // A mascot without key art still supplies its name.
                        if (!mascot.keyart.empty() && m_unlockObjectIcon) m_unlockObjectIcon->sprite = mascot.keyart;
                        objectName = TrData(mascot.name);
                    }
        } else {
            m_messageSkill->SetText(Tr(TextKeys::HANDBOOK_NEEDS_RIDE));
            // Any park's building: the rows of the catalogue, else those of the configuration.
            const auto* const* catalogued = m_buildingsManager && m_buildingsManager->BuildingsConfig()
                                                ? m_buildingsManager->BuildingsConfig()->TryGet(info.m_unlockBuilds) : nullptr;
            // The catalogue's lookup gives a pointer to a stored row pointer, hence the extra
            // dereference. The configuration is searched only if this leaves row null.
            const VModules::GameConfiguration::ConfigLoader::Buildings* row = catalogued ? *catalogued : nullptr;
            if (!row && m_config && m_config->HasData())
                for (const auto& b : m_config->Buildings())
                    if (b.id == info.m_unlockBuilds) row = &b;
            if (row) {
                if (m_unlockObjectIcon) m_unlockObjectIcon->sprite = row->icon;
                objectName = TrData(row->title);
            }
        }
        if (m_unlockObjectName) m_unlockObjectName->SetText(objectName);
    }
    if (m_unlockObjectButton) m_unlockObjectButton->gameObject()->SetActive(!info.m_isUnlock);
    if (m_messageText) m_messageText->gameObject()->SetActive(info.m_isUnlock);
}

void HandBookPopup::CloseMessagePage() {
    if (m_message) m_message->SetActive(false);
}

void HandBookPopup::OnUnlockObjectButton() {
    auto& bus = EventManager::Instance();
    // Players past this tutorial step get the popup for missing building chips; the others get a
    // floating hint.
    if (TutorialStepDone(m_playerService, Tutorial::TutorialStep::AttractionChest))
        bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::LackBuildChip,
                                           .force = true,
                                           .reason = Popups::PopupReason::Shop,
                                           .metadata = std::make_shared<Popups::PopupMetadata>()});
    else
        bus.Raise(GameEvents::ShowFloatingMessage{.key = "FLOATING_GET_MORE_ATTRACTION_CARDS_TO_BUILD",
                                                  .identifier = "",
                                                  .secondsToShow = 0.f,
                                                  .customString = ""});
}

void HandBookPopup::OpenUnlockPageInfo(std::shared_ptr<HandBookVisitorInfo> info) {
    if (!info || !m_unlock) return;
    Pop(m_unlockPlate);
    m_unlockTitle->SetText(Tr(info->isStaff ? TextKeys::HANDBOOK_NEW_STAFF : TextKeys::HANDBOOK_NEW_VISITOR));
    // A record has no picture until SyncPage has passed over it, which does not happen for an
    // entry that Listed leaves out, so the name is looked up here if needed.
    m_unlockPicture->sprite = info->m_sprite.empty() ? SpriteOf(info->m_id) : info->m_sprite;
    m_unlockName->SetText(TrData(info->m_name));
    m_unlockSkill->SetText(Tr(TextKeys::HANDBOOK_SKILL_PREFIX) + TrData(info->m_skillName));
    // Moved last because the lines above still read info. The popup shares ownership of the record
    // until CloseUnlockPage has used it.
    m_currentUnlockStaff = std::move(info);
    m_unlock->SetActive(true);
}

void HandBookPopup::CloseUnlockPage() {
    if (m_unlock) m_unlock->SetActive(false);
    // Closing the unlock page closes the whole handbook. OnHide does not touch
    // m_currentUnlockStaff, so the entry can still be read below.
    HidePopup();
    if (m_currentUnlockStaff && m_currentUnlockStaff->isStaff) {
        // The session flag is set before the event is raised, so listeners already see the move as
        // pending. Visitors cause neither.
        if (auto* session = m_session.Get("HandBookPopup")) session->staffCameraMovePending = true;
        EventManager::Instance().Raise(GameEvents::UnlockStaffCameraMoveEvent{.m_staffId = m_currentUnlockStaff->m_id});
    }
    m_currentUnlockStaff.reset();
}

}  // namespace Bustlefield::Visitors

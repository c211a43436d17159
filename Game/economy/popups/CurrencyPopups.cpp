/*
 * Runs the dialogs that open when the player is short of a currency or wants one more hut or
 * vault, all on a shared base that wires two buttons to OnAction and OnClose while shown. The
 * soft-currency popup takes the refused action from its request, converts gems for the shortage
 * and runs the action again. The gem popup filters the shop's packs, offers the chosen ones as
 * tiles and orders the tapped one. The special-currency popup only informs. The hut and vault
 * popups share one purchase flow and differ in their Family: ids, counters, limit and callbacks.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/economy/popups/CurrencyPopups.h"

#include "VModules/BetterScrollRect/ScrollLayouter.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/ShopEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IShopOffers.h"
#include "Game/config/EconomyRows.h"
#include "Game/config/OffersRows.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Engine/Core/Ref.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"
#include "Game/services/localization/Localization.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;
using namespace Engine::UI;

namespace {
constexpr const char* kTag = "Currencies";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Fills numbered marks by position: "{1} for {0}" with A and B gives "B for A". The search resumes
// behind the inserted text, so an argument that contains its own mark cannot loop forever. A mark
// without a matching argument stays in the text.
std::string FormatText(std::string text, std::initializer_list<std::string> args) {
    int index = 0;
    for (const auto& arg : args) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}

// Null when the config has no data or no row carries the id. The pointer leads to the row inside
// the config's table, so use it at once and don't keep it.
const VModules::GameConfiguration::ConfigLoader::Buildings* BuildingRow(Config* config, const std::string& id) {
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Buildings())
        if (row.id == id) return &row;
    return nullptr;
}
}  // namespace

// ---- the dialog ---------------------------------------------------------------------------
void CurrencyDialogPopup::InjectFrom(Engine::DI::Container& c) {
    // Kept because the derived popups look up shop, offer and park services when they need them,
    // so the container has to outlive the popup. TryResolve may find nothing, which is why the
    // methods below test each service before use.
    m_container = &c;
    Construct(c.TryResolve<IPlayerCurrencyManager>(), c.TryResolve<Config>(), c.TryResolve<Progress::IPlayerService>(),
              c.TryResolve<Actions::IPlayerActions>());
}

// Lays out the shared dialog and hands its widgets to a new P, which must have the base's widget
// members. With an action the two buttons stand at x 200 and -200; without one the close button
// stands alone in the middle.
template <class P>
P* CurrencyDialogPopup::BuildDialog(const std::string& name, Engine::Transform* parent, const std::string& action,
                                    bool withAction) {
    auto layout = Popups::BuildDialog(name, parent, "", action);
    layout.root->SetActive(false);
    // Keeps the back key off the action button, which in the derived popups spends currency.
    layout.button->m_respondToBackButton = false;
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {200, 100};
    // The unused action button is hidden and not left out, so m_actionButton still points to a
    // real object and the shared show code needs no special case.
    if (!withAction) layout.button->gameObject()->SetActive(false);
    auto close = Popups::BuildButton("CloseButton", layout.panel->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* closeRect = close.button->GetComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {withAction ? -200.f : 0.f, 100};
    auto* popup = layout.root->AddComponent<P>();
    popup->m_actionButton = layout.button;
    popup->m_closeButton = close.button;
    popup->m_title = layout.title;
    popup->m_message = layout.message;
    popup->m_actionLabel = layout.buttonLabel;
    return popup;
}

void CurrencyDialogPopup::OnShow() {
    // Clearing first keeps one handler per button even if the popup is shown twice without a hide.
    m_taps.Clear();
    m_taps.Listen(m_actionButton, [this] { OnAction(); });
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
}

void CurrencyDialogPopup::OnHide() {
    m_taps.Clear();
}

// Soft currency given for one gem. 0 means the settings are not there, and OnAction below refuses
// to take gems at that rate.
int64_t CurrencyDialogPopup::ExchangeRate() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->gemsToCoinsExchangeRate : 0;
}

// ---- missing soft currency ------------------------------------------------------------------
LackSoftCurrencyPopup* LackSoftCurrencyPopup::Build(Engine::Transform* parent) {
    auto* popup = BuildDialog<LackSoftCurrencyPopup>("LackSoftCurrencyPopup", parent, Tr(TextKeys::BUTTON_BUY));
    // The offer tile hangs below the dialog's panel.
    auto* panel = popup->m_title ? popup->m_title->transform()->parent() : nullptr;
    if (panel) {
        popup->m_offersLayout = CreateUIObject("OffersLayout", panel);
        auto* rect = popup->m_offersLayout->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->anchoredPosition = {0, -185};
        rect->sizeDelta = {700, 360};
    }
    return popup;
}

const std::vector<std::string>& LackSoftCurrencyPopup::ListOfferProgression() {
    static const std::vector<std::string> list = {"offer_progression_10", "offer_progression_13", "offer_progression_16",
                                                  "offer_progression_18"};
    return list;
}

// DestroyOfferTile leaves the row in place, so the row alone does not prove that an offer is on
// screen; both are checked. The static string gives the returned reference something lasting to
// point to when there is no tile.
const std::string& LackSoftCurrencyPopup::OfferTileOfferId() const {
    static const std::string none;
    return m_offerRow && m_offerTile ? m_offerRow->offerId : none;
}

// Puts one offer under the dialog: a running progression offer if there is one, else the fixed
// fallback offer. The tile factory takes shop rows, so the chosen offer is wrapped in a row made
// here.
void LackSoftCurrencyPopup::CreateOfferTile() {
    DestroyOfferTile();
    auto* parks = m_container ? m_container->TryResolve<ParksSystem::IParksManager>() : nullptr;
    // The tile belongs to the main park. Comparing with a filled optional makes an unset park id
    // fail the test as well.
    if (!parks || parks->CurrentParkId() != std::optional<std::string>("main") || !m_offersLayout) return;
    auto* offers = m_container->TryResolve<Shops::IOffersService>();
    auto* factory = m_container->TryResolve<Shops::IShopItemsFactory>();
    if (!offers || !factory) {
        BFTLogger::LogError("[LackSoftCurrencyPopup] no live offers or shop tiles: no offer tile", kTag);
        return;
    }
    // The timed progression offer on sale that ends first (the first found on a tie).
    const Shops::OffersRow* chosen = nullptr;
    Engine::DateTime earliest;
    const auto& progression = ListOfferProgression();
    for (const auto* offer : offers->GetActiveOffers()) {
        if (!offer || std::find(progression.begin(), progression.end(), offer->id) == progression.end() ||
            !offers->IsOfferTimed(*offer))
            continue;
        const Engine::DateTime end = offers->GetOfferEndTime(*offer);
        // The first candidate is taken without looking at the still unset end time. After that the
        // strict comparison keeps the earlier find: ends at 18:00, 15:00 and 15:00 choose the
        // second offer.
        if (!chosen || end < earliest) {
            chosen = offer;
            earliest = end;
        }
    }
    // The fallback is fetched from the configuration by id, not from the active list, so a tile
    // can appear while no progression offer runs.
    if (!chosen) chosen = offers->GetOfferConfigById(LACK_SOFT_OFFER_ID);
    if (!chosen) {
        BFTLogger::LogError(std::string("[LackSoftCurrencyPopup] the offer ") + LACK_SOFT_OFFER_ID + " is not configured", kTag);
        return;
    }
    // Held as a member because OfferTileOfferId reads it after this method has returned. It is
    // replaced only after the previous tile was given up at the top.
    m_offerRow = std::make_unique<VModules::GameConfiguration::ConfigLoader::Shop>();
    m_offerRow->id = chosen->id;
    m_offerRow->category = Shops::ShopCategory::Offers;
    // None stands for no tutorial condition, as in the gem pack filter further down.
    m_offerRow->tutorialUnlock = Tutorial::TutorialStep::None;
    m_offerRow->template_ = chosen->shopPlateTemplate;
    m_offerRow->offerId = chosen->id;
    m_offerRow->priceIngame = chosen->priceIngame;
    m_offerTile = factory->Create(*m_offerRow, m_offersLayout->transform());
    // Scales relative to what the factory set, so a template with its own scale keeps its
    // proportion: 1.5 becomes 1.2.
    if (m_offerTile) m_offerTile->transform()->SetLocalScale(m_offerTile->transform()->localScale() * 0.8f);
}

void LackSoftCurrencyPopup::DestroyOfferTile() {
    if (m_offerTile) Engine::GameObject::Destroy(m_offerTile);
    // Cleared so that a second call does nothing, as when the offer ended first and the popup
    // hides later.
    m_offerTile = nullptr;
}

// Null both when the request carries no action and when it carries an empty pointer, so callers
// need one test.
Actions::PlayerActionPtr LackSoftCurrencyPopup::BlockedAction() const {
    const auto* action = MetadataValue<Actions::PlayerActionPtr>(Actions::kBlockedActionKey);
    return action ? *action : nullptr;
}

// Price of the shortage at this moment: with a price of 500 and a balance of 200, the gems for 300
// missing coins. The action is asked again on each call, so the result follows the balance and can
// differ from the label written at set-up. 0 when there is no action or ledger, or when the
// refusal has another cause than missing currency.
int64_t LackSoftCurrencyPopup::GemPrice() const {
    auto action = BlockedAction();
    if (!action || !m_ledger) return 0;
    const Actions::ActionQuery q = action->Query();
    if (q.refusal != Actions::ActionRefusal::NotEnoughCurrency) return 0;
    return GemsForMissingCurrency(q.price - m_ledger->GetCurrency(q.currency), ExchangeRate());
}

void LackSoftCurrencyPopup::OnSetup() {
    if (!m_ledger) return;
    const Currency soft = m_ledger->CurrentPark().SoftCurrency();
    const Currency hard = m_ledger->CurrentPark().HardCurrency();
    if (m_title) m_title->SetText(FormatText(Tr(TextKeys::LACK_CURRENCY_HEADLINE), {::Localization::CurrencyName(soft)}));
    // The message takes the hard currency as {0} and the soft one as {1}; translations depend on
    // this order, while the headline above has the soft currency as {0}.
    if (m_message) m_message->SetText(FormatText(Tr(TextKeys::LACK_SOFT_CURRENCY_MESSAGE), {::Localization::CurrencyName(hard), ::Localization::CurrencyName(soft)}));
    if (m_actionLabel) m_actionLabel->SetText(NumbersFormatter::ToKMB(GemPrice()) + " " + ::Localization::CurrencyName(hard));
    // A request that holds no refused action (the fireworks unlock asks so)
    // has nothing to buy the missing coins for: the popup only tells, and closes.
    const bool convertible = BlockedAction() != nullptr;
    if (!convertible) BFTLogger::Log("[LackSoftCurrencyPopup] no refused action with the request: only the close is offered", kTag);
    // Set in both directions, so a later set-up with a refused action brings the button back.
    if (m_actionButton) m_actionButton->gameObject()->SetActive(convertible);
}

void LackSoftCurrencyPopup::OnShow() {
    CurrencyDialogPopup::OnShow();
    // The tile and the two subscriptions exist only between show and hide; OnHide takes them down
    // again.
    CreateOfferTile();
    m_subscriptions.Listen<GameEvents::ItemPurchased>(this, &LackSoftCurrencyPopup::OnItemPurchased);
    m_subscriptions.Listen<GameEvents::ShopItemNeedsRemoval>(this, &LackSoftCurrencyPopup::OnShopItemNeedsRemoval);
}

void LackSoftCurrencyPopup::OnShopItemNeedsRemoval(const GameEvents::ShopItemNeedsRemoval& e) {
    // The event can name another shop item, so it counts only when the item sits on this popup's
    // own tile.
    if (!m_offerTile || !e.item || e.item->gameObject() != m_offerTile) return;
    // Logged before the tile goes, because OfferTileOfferId gives the id only while the tile
    // exists.
    BFTLogger::Log("[LackSoftCurrencyPopup] the offer " + OfferTileOfferId() + " ended: its tile is taken away", kTag);
    DestroyOfferTile();
}

void LackSoftCurrencyPopup::OnHide() {
    // Unsubscribed before the tile is destroyed, so an event raised during the teardown no longer
    // reaches the handlers here.
    m_subscriptions.Clear();
    DestroyOfferTile();
    CurrencyDialogPopup::OnHide();
}

// Closes on an item that carries a purchase id, whether or not it was this popup's tile; items
// with None leave it open. The active test avoids hiding a popup that is already off.
void LackSoftCurrencyPopup::OnItemPurchased(const GameEvents::ItemPurchased& e) {
    if (e.purchaseId != Shops::Purchase::None && gameObject()->activeSelf()) HidePopup();
}

// Converts gems for the shortage and then runs the refused action; each way out closes the popup.
// The action is queried afresh because the balance may have moved since set-up. The credit is gems
// times rate, not the exact shortage: 3 gems at a rate of 100 ask for 300 coins, and if 250 were
// missing, 50 are left over.
void LackSoftCurrencyPopup::OnAction() {
    auto action = BlockedAction();
    const int64_t rate = ExchangeRate();
    if (!m_ledger || !action || rate <= 0) {
        BFTLogger::LogError("[LackSoftCurrencyPopup] no action to finish (or no exchange rate): no gems are taken", kTag);
        HidePopup();
        return;
    }
    const Actions::ActionQuery q = action->Query();
    if (q.Allowed()) {
        // The balance grew meanwhile (the park kept earning): nothing to convert.
        if (!action->Execute().Done()) BFTLogger::LogError("[LackSoftCurrencyPopup] " + action->Describe() + " was refused", kTag);
        HidePopup();
        return;
    }
    // More currency would not lift another kind of refusal, so this check has to come before the
    // conversion.
    if (q.refusal != Actions::ActionRefusal::NotEnoughCurrency) {
        BFTLogger::LogError("[LackSoftCurrencyPopup] " + action->Describe() + " cannot run any more (" + q.refusalTextId +
                                "): no gems are taken",
                            kTag);
        HidePopup();
        return;
    }
    // Meaningful only after the refusal check above, since GemPrice gives 0 for a refusal of
    // another kind.
    const int64_t gems = GemPrice();
    auto* intents = Intents();
    if (!intents) {
        BFTLogger::LogError("[LackSoftCurrencyPopup] no player intents in this context: no gems are taken", kTag);
        HidePopup();
        return;
    }
    // Short of gems: the gems' lack popup holds the conversion.
    if (!Actions::Attempt(intents->ConvertGems(q.currency, gems, gems * rate), m_ledger, "soft_conversion",
                          {.reason = Popups::PopupReason::Shop})
             .Done()) {
        // The refused action must not run here without its conversion, whether the attempt was
        // refused or passed on to the gem popup.
        HidePopup();
        return;
    }
    // Reached only when the conversion is done, so the gems are already spent. A refusal now is
    // logged and not tried again, which keeps one tap at one charge.
    const Actions::ActionResult done = action->Execute();
    if (!done.Done())
        BFTLogger::LogError("[LackSoftCurrencyPopup] the converted currency does not finish " + action->Describe() + " (" +
                                done.refusalTextId + "): nothing more is taken",
                            kTag);
    HidePopup();
}

// ---- missing gems ---------------------------------------------------------------------------
LackHardCurrencyPopup* LackHardCurrencyPopup::Build(Engine::Transform* parent) {
    // Built without an action button: buying goes through the pack tiles that OnSetup adds.
    auto* popup = BuildDialog<LackHardCurrencyPopup>("LackHardCurrencyPopup", parent, Tr(TextKeys::LACK_GEMS_BUTTON), false);
    // The gems the player holds, live: a pack bought from here shows at once.
    if (auto* panel = popup->m_title ? popup->m_title->transform()->parent() : nullptr) {
        auto* go = CreateUIObject("Balance", panel);
        auto* rect = go->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->anchoredPosition = {0, -150};
        rect->sizeDelta = {400, 50};
        auto* text = go->AddComponent<Text>();
        text->fontSize = 30;
        text->color = Engine::Color(0.35f, 0.25f, 0.15f, 1);  // the panels' ink: white would vanish on the cream
        popup->m_balance = go->AddComponent<UIWidgets::CurrencyUpdater>();
        // Only the text is bound here. The currency depends on the current park, so OnSetup sets
        // it and hands over the ledger.
        popup->m_balance->m_text = text;
    }
    return popup;
}

// Collects the packs that pay the park's hard currency, marks which may be offered, lets
// ChooseGemPacks pick against the price, then builds one tile per pick and reports the shown
// options.
void LackHardCurrencyPopup::OnSetup() {
    if (const int64_t* price = MetadataValue<int64_t>("elementPrice")) m_price = *price;
    // The previous request's state goes before the early return below, so without a ledger or
    // config the popup stands without tiles. The tiles go before the pack list because their tap
    // handlers index into it.
    DestroyTiles();
    m_shown.clear();
    m_packs.clear();
    m_badges = false;
    m_ordering = false;
    // Set before a pack can be tapped, so that the placement is already right when an order
    // starts; OnClose changes it again.
    EventManager::Instance().Raise(
        GameEvents::SetPurchasePlacementEvent{.placement = GameEvents::PurchasePlacement::gems_instant_purchase});
    if (!m_ledger || !m_config || !m_config->HasData()) return;
    const Currency hard = m_ledger->CurrentPark().HardCurrency();
    if (m_title) m_title->SetText(FormatText(Tr(TextKeys::LACK_CURRENCY_HEADLINE), {::Localization::CurrencyName(hard)}));
    if (m_balance) {
        m_balance->currency = hard;
        m_balance->Construct(m_ledger);
    }
    // The shop's rows whose reward pays the park's hard currency, in the shop's order: those the
    // current park sells (its content's shop list) when the shop catalogue is up, else every such row.
    const auto& progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto* purchases = m_container ? m_container->TryResolve<Shop::PurchaseManagerService>() : nullptr;
    auto* shopService = m_container ? m_container->TryResolve<Shops::IShopService>() : nullptr;
    auto* offerRules = m_container ? m_container->TryResolve<Shops::IShopOffers>() : nullptr;
    std::vector<const Shops::ShopRow*> candidates;
    if (shopService && shopService->ShopItems())
        candidates = shopService->GetShopItemsByCurrencyRewardInCurrentPark(hard);
    else
        for (const auto& shop : m_config->Shop()) candidates.push_back(&shop);
    if (candidates.empty()) BFTLogger::Log("[LackHardCurrencyPopup] this park sells no pack of its hard currency", kTag);
    std::vector<GemPackRow> rows;
    // Filled in step with rows: an index that the chooser returns for rows addresses the same pack
    // here. Push to both or to neither.
    std::vector<Pack> packs;
    for (const auto* candidate : candidates) {
        const auto& shop = *candidate;
        for (const auto& reward : m_config->Rewards()) {
            if (reward.id != shop.reward) continue;
            const auto amounts = reward.currencyValue.values();
            // Only the first currency of a reward counts, so a pack that lists another currency
            // first is passed over even if gems follow. The break ends the search because the
            // matching reward has been found.
            if (amounts.empty() || amounts.front().first != hard) break;
            GemPackRow row{amounts.front().second, true};
            // A pack behind a tutorial is eligible once that tutorial is in the completed list; a
            // missing list counts as not completed. Without a loaded save the condition is not
            // applied.
            if (shop.tutorialUnlock != Tutorial::TutorialStep::None && progress) {
                const auto& done = progress->completedTutorials;
                row.eligible = done && std::find(done->begin(), done->end(), shop.tutorialUnlock) != done->end();
            }
            // A one-time pack already owned is not offered again, nor one the shop's offer rules hold back.
            if (purchases && shop.priceIngame != Shops::Purchase::None && !purchases->IsAvailable(shop.priceIngame))
                row.eligible = false;
            if (offerRules && shop.priceIngame != Shops::Purchase::None && !offerRules->IsAvailable(shop.priceIngame))
                row.eligible = false;
            // Ineligible packs are passed on with their flag and not dropped here, so the decision
            // stays with ChooseGemPacks.
            rows.push_back(row);
            packs.push_back({row.gems, shop.priceIngame});
            break;
        }
    }
    // Returns positions in rows, not packs; their order decides which tile comes first.
    const auto choice = ChooseGemPacks(rows, m_price);
    for (size_t index : choice.rows) {
        m_shown.push_back(rows[index].gems);
        m_packs.push_back(packs[index]);
    }
    m_badges = choice.badges;
    if (m_message) m_message->SetText(Tr(TextKeys::LACK_GEMS_MESSAGE));
    // One tile per pack, side by side above the close button.
    auto* panel = m_title ? m_title->transform()->parent() : nullptr;
    for (size_t i = 0; i < m_packs.size() && panel; ++i) {
        std::string text = NumbersFormatter::ToKMB(m_packs[i].gems) + " " + ::Localization::CurrencyName(hard);
        // The badge goes by position: the first tile is marked as enough, the other as best value.
        if (m_badges) text += "\n" + (i == 0 ? Tr(TextKeys::DIRECT_PURCHASE_POPUP_ENOUGH) : Tr(TextKeys::OFFER_BEST_VALUE));
        auto tile = Popups::BuildButton(i == 0 ? "FirstPlate" : "SecondPlate", panel, text, false);
        auto* rect = tile.button->GetComponent<RectTransform>();
        // The layout has room for two tiles: a single one is centred, otherwise the first is at x
        // -200 and the next at 200. A third would land on top of the second.
        rect->anchoredPosition = {m_packs.size() == 1 ? 0.f : (i == 0 ? -200.f : 200.f), -40.f};
        // The handler keeps the slot and not the pack, so m_packs must stay unchanged for as long
        // as the tiles exist.
        tile.button->OnTap().AddListener([this, i] { BuyPack(i); });
        m_tiles.push_back(tile.button);
    }
    std::vector<GameEvents::GemOptionShown> shown;
    for (const auto& pack : m_packs) {
        // A pack without a known product is still reported, with an empty price text.
        const auto product = purchases ? purchases->GetProduct(pack.purchase) : std::nullopt;
        shown.push_back({pack.purchase, product ? Shop::PurchaseManagerService::GetPrice(*product) : std::string(), pack.gems});
    }
    const std::string* name = MetadataValue<std::string>("name");
    EventManager::Instance().Raise(GameEvents::ShowLackGemsPopupEvent{
        .show = true, .reason = name ? *name : "", .listGemOptionsShown = std::move(shown)});
}

void LackHardCurrencyPopup::BuyPack(size_t slot) {
    auto* purchases = m_container ? m_container->TryResolve<Shop::PurchaseManagerService>() : nullptr;
    // While an order is pending further taps are ignored, on the other tile too, so one popup
    // cannot start two orders at once.
    if (slot >= m_packs.size() || !purchases || m_ordering) return;
    m_ordering = true;
    // The answer may arrive after the popup was destroyed. The reference then tests false and the
    // callback stops, where a plain pointer would dangle.
    Engine::Ref<LackHardCurrencyPopup> self(this);
    purchases->BuyProduct(m_packs[slot].purchase, [self](bool delivered) {
        if (!self) return;
        // Released on failure as well, so the player can try again; the popup closes only on
        // delivery.
        self->m_ordering = false;
        if (delivered) self->HidePopup();
    });
}

void LackHardCurrencyPopup::OnClose() {
    auto* popups = m_container ? m_container->TryResolve<Popups::PopupController>() : nullptr;
    // If the shop is still open, purchases after this popup belong to the store again, otherwise
    // to the general screen placement.
    const bool inShop = popups && popups->IsPopupActive(Popups::Popup::Shop);
    EventManager::Instance().Raise(GameEvents::SetPurchasePlacementEvent{
        .placement = inShop ? GameEvents::PurchasePlacement::store : GameEvents::PurchasePlacement::screen_feature});
    const std::string* name = MetadataValue<std::string>("name");
    EventManager::Instance().Raise(GameEvents::ShowLackGemsPopupEvent{
        .show = false, .reason = name ? *name : "", .listGemOptionsShown = std::nullopt});
    HidePopup();
}

void LackHardCurrencyPopup::OnHide() {
    DestroyTiles();
    CurrencyDialogPopup::OnHide();
}

void LackHardCurrencyPopup::DestroyTiles() {
    for (auto* tile : m_tiles)
        if (tile) Engine::GameObject::Destroy(tile->gameObject());
    // Emptied after the loop, so a later call, such as the set-up after a hide, does not touch
    // destroyed buttons.
    m_tiles.clear();
}

// ---- missing special currency ---------------------------------------------------------------
LackSpecialCurrencyPopup* LackSpecialCurrencyPopup::Build(Engine::Transform* parent) {
    return BuildDialog<LackSpecialCurrencyPopup>("LackSpecialCurrencyPopup", parent, "", false);
}

void LackSpecialCurrencyPopup::OnSetup() {
    if (m_title) m_title->SetText(Tr(TextKeys::LACK_SPECIAL_HEADLINE));
    // Without a parks manager the text for a park not yet reached is used.
    auto* parks = m_container ? m_container->TryResolve<ParksSystem::IParksManager>() : nullptr;
    if (m_message)
        m_message->SetText(TrData(parks && parks->FirstSpecialParkExpansionReached() ? "LACK_SPECIAL_MESSAGE_UNLOCKED" : "LACK_SPECIAL_MESSAGE"));
}

// ---- one more hut or vault ------------------------------------------------------------------
void BuyBuildingCopyPopup::OnSetup() {
    if (m_title) m_title->SetText(TrData(m_family.titleKey));
    if (m_message) m_message->SetText(TrData(m_family.messageKey));
    const auto* row = BuildingRow(m_config, m_family.buildingId);
    // Purchase tests this flag, because without a row neither the price nor the currency below has
    // been worked out.
    m_hasRow = row != nullptr;
    if (!row) {
        BFTLogger::LogError(m_family.missingRowMessage, kTag);
        m_price = 0;
        if (m_actionButton) m_actionButton->gameObject()->SetActive(false);
        return;
    }
    // m_config needs no test here: BuildingRow finds a row only in a config that has data.
    const auto* settings = m_config->SettingsConfig();
    // The repeat count is the number bought plus the family's offset. With two bought, huts pass 2
    // (offset 0) and vaults pass 1 (offset -1). Missing settings pass 0 for both rounding values.
    m_price = RepeatPrice(row->unlockCost, row->priceMultiplier, CountBought() + m_family.repeatOffset,
                          settings ? settings->roundBuildingPriceInitValue : 0, settings ? settings->roundBuildingPricePow10Digits : 0);
    // Gold without a ledger serves the label alone, since Purchase sells nothing in that case.
    m_currency = m_ledger ? m_ledger->GetCurrencyWithType(row->currencyType) : Currency::Gold;
    if (m_actionLabel) m_actionLabel->SetText(NumbersFormatter::ToKMBBold(m_price) + " " + ::Localization::CurrencyName(m_currency));
}

Actions::PlayerActionPtr BuyBuildingCopyPopup::Purchase() const {
    // Without a catalogue row there is no paying currency: nothing is sold.
    auto* intents = Intents();
    if (!m_hasRow || !m_ledger || !intents) return nullptr;
    // Everything is copied in: the lack popup may finish the purchase after this popup is gone.
    const Family family = m_family;
    // Copied as plain pointers, so the player service and the config must outlive the action,
    // while the family is copied whole.
    Progress::IPlayerService* player = m_playerService;
    Config* config = m_config;
    // Price and currency are the ones worked out at set-up, so the action asks for what the label
    // showed even if it finishes later. The limit is not frozen: the gate counts again whenever it
    // is called.
    return intents->BuyBuildingCopy(Actions::BuildingCopyTerms{
        .buildingId = family.buildingId,
        .currency = m_currency,
        .price = m_price,
        .reason = family.reason,
        .gate = [family, player, config] {
            // With a limit of 5, a count of 4 passes and a count of 5 is refused as already done.
            return family.countBought(player) >= family.limit(config) ? Actions::ActionRefusal::AlreadyDone : Actions::ActionRefusal::None;
        },
        .purchased = [family, player, config] {
            // The family's own step runs before the save, so what it changes, such as the removed
            // hut offer, is written with the purchase.
            family.purchased(player, config);
            BFTLogger::Log(std::string("[") + family.lackName + "] bought, result spend_gems; save " + family.saveReason, kTag);
            if (player) player->Save(family.saveReason);
            family.screenPressed(family.screenId, "spend_gems");
        }});
}

void BuyBuildingCopyPopup::OnAction() {
    // A shortage opens the lack popup, which names the price and holds the purchase: bought there, it finishes here too.
    if (auto purchase = Purchase()) Actions::Attempt(purchase, m_ledger, m_family.lackName, {.reason = Popups::PopupReason::Shop});
    HidePopup();
}

void BuyBuildingCopyPopup::OnClose() {
    HidePopup();
    // Purchase reports "spend_gems" for the same screen id, so the result text tells closing from
    // buying.
    m_family.screenPressed(m_family.screenId, "close");
}

namespace {
int32_t HutsBought(Progress::IPlayerService* player) {
    return player && player->IsPlayerDataLoaded() ? player->Progress().buildersBuildingsBought : 0;
}

// 0 without settings, which the purchase gate reads as limit reached: nothing is sold until the
// settings are there.
int32_t HutLimit(Config* config) {
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    return settings ? settings->maxBuildersHuts : 0;
}

// The hut offer stops for good once the last hut but one is owned.
void HutPurchased(Progress::IPlayerService* player, Config* config) {
    EventManager::Instance().Raise(GameEvents::BuildersHutBoughtEvent());
    // With a limit of 5 the offer is removed once the count is 4 or more; below that, or without a
    // loaded save, nothing more happens.
    if (!player || !player->IsPlayerDataLoaded() || HutsBought(player) < HutLimit(config) - 1) return;
    auto& removed = player->Offers().liveOffersRemovedList;
    // The list is optional in the save and is created at the first removal.
    if (!removed) removed.emplace();
    // The purchases at the last hut but one and at the last hut both get this far, so the id is
    // looked up first to keep it in the list once.
    if (std::find(removed->begin(), removed->end(), BuildersHutNewPopup::HUT_OFFER_ID) == removed->end())
        removed->push_back(BuildersHutNewPopup::HUT_OFFER_ID);
}

void HutScreenPressed(const std::string& screenId, const std::string& result) {
    EventManager::Instance().Raise(GameEvents::BuilderScreenPressedEvent{.screenId = screenId, .result = result});
}

// Counts the main park's vaults, whichever park is open. The lookup gives a pointer to an entry
// that may itself be empty, hence the two tests before it is read.
int32_t VaultsBought(Progress::IPlayerService* player) {
    if (!player || !player->IsPlayerDataLoaded()) return 0;
    const auto& parks = player->Progress().parksData;
    const auto* main = parks ? parks->TryGet("main") : nullptr;
    return main && *main ? (*main)->moneyVaultsBuildingBought : 0;
}

int32_t VaultLimit(Config* config) {
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    return settings ? settings->maxMoneyVaults : 0;
}

// Takes both parameters unused because the family's callback has the same signature as
// HutPurchased.
void VaultPurchased(Progress::IPlayerService*, Config*) { EventManager::Instance().Raise(Rewards::MoneyVaultBought()); }

void VaultScreenPressed(const std::string& screenId, const std::string& result) {
    EventManager::Instance().Raise(GameEvents::MoneyVaultScreenPressedEvent{.screenId = screenId, .result = result});
}
}  // namespace

// The family is filled by position. Most entries are plain strings, so the compiler would not
// notice two of them swapped; keep them in the order of the struct's fields.
BuildersHutNewPopup::BuildersHutNewPopup()
    : BuyBuildingCopyPopup({"builders_hut", "Error: Can't get Builders Hut Cost from IBuildingsService.GetBuilding",
                            CurrencyReason::Builders, Progress::SaveReason::BUILDERS_HUT_BOUGHT, "buy_builders",
                            "BUILDERS_POPUP_HEADLINE", "BUILDERS_POPUP_DESCRIPTION", "buy_builders_hut", &HutsBought, &HutLimit, 0,
                            &HutPurchased, &HutScreenPressed}) {
    // The base serves two popups and cannot know the type, so each constructor sets its own.
    type = Popups::Popup::BuildersHutNew;
}

BuildersHutNewPopup* BuildersHutNewPopup::Build(Engine::Transform* parent) {
    return BuildDialog<BuildersHutNewPopup>("BuildersHutNewPopup", parent, Tr(TextKeys::BUTTON_BUY));
}

// The first vault comes with the park, so the repeat price counts the vaults bought but one.
MoneyVaultNewPopup::MoneyVaultNewPopup()
    : BuyBuildingCopyPopup({"money_vault", "Error: Can't get Money Vault Cost from IBuildingsService.GetBuilding",
                            CurrencyReason::MoneyVault, Progress::SaveReason::MONEY_VAULT_BOUGHT, "buy_money_vault",
                            "MONEY_VAULT_POPUP_HEADLINE", "MONEY_VAULT_POPUP_DESCRIPTION", "buy_money_vault", &VaultsBought, &VaultLimit,
                            -1, &VaultPurchased, &VaultScreenPressed}) {
    type = Popups::Popup::MoneyVaultNew;
}

MoneyVaultNewPopup* MoneyVaultNewPopup::Build(Engine::Transform* parent) {
    return BuildDialog<MoneyVaultNewPopup>("MoneyVaultNewPopup", parent, Tr(TextKeys::BUTTON_BUY));
}

}  // namespace Bustlefield::Currencies

// The other confirmation popups of this room share the dialog.
#include "Game/economy/popups/SoftCurrencyPackConfirmationPopup.h"
// The template's body is in this source file, so a popup built from another one links only if it
// is instantiated here. A further popup type of that kind needs its own line.
template Bustlefield::Currencies::SoftCurrencyPackConfirmationPopup*
Bustlefield::Currencies::CurrencyDialogPopup::BuildDialog<Bustlefield::Currencies::SoftCurrencyPackConfirmationPopup>(
    const std::string&, Engine::Transform*, const std::string&, bool);

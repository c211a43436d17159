/*
 * Shows sale offers in a popup that is built once per offer type and filled by an event. OnSetup
 * starts listening, and SetupOfferContentEvent then brings the texts, rewards, product and end
 * time. A purchase is first recorded and reported to the offers service, and the popup hides once
 * the purchase button tells it so. OnHide reports the outcome and stops listening, and OnHidden
 * acts on a bought no-ads offer before it resets the state. Closing may go through a separate
 * confirmation popup, which closes the offer as well or returns to it.
 */
#include "Game/economy/popups/OfferAutoTriggeredPopup.h"

#include <cctype>
#include <cstdio>

#include "Engine/Core/Strings.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/AdsManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/economy/offers/OffersHelper.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Offers";
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// A raw text when there is one, else the key's translation.
std::string TextOf(const std::string& key, const std::string& raw) { return !raw.empty() ? OffersHelper::GetRawString(raw) : TrData(key); }

// Replaces every {0}. The search restarts at the beginning each time, so the value must not
// contain {0} itself.
std::string Format(std::string text, const std::string& value) {
    for (size_t at; (at = text.find("{0}")) != std::string::npos;) text.replace(at, 3, value);
    return text;
}

// Lets callers fill optional text fields without checking each one for null.
void SetText(Engine::UI::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void DestroyChildren(Engine::Transform* container) {
    if (!container) return;
    for (auto* child : container->children()) Engine::GameObject::Destroy(child->gameObject());
}
}  // namespace

// Up to three rewards stay in one row; more are split in two, the second row taking the odd one.
// Four give 2 and 2, five give 2 and 3.
std::pair<size_t, size_t> OfferRewardRows(size_t count) {
    if (count <= 3) return {count, 0};
    return {count / 2, (count + 1) / 2};
}

// Builds the plain price and the price multiplied by priceDiscount. The currency sign and its side
// are read from the store's own price string, because the numeric price carries neither. For
// "$4.99" with 4.99, USD and a factor of 2, the texts are "$4.99" and "$ 9.98".
OfferPriceTexts OfferPrices(const std::string& priceString, double price, const std::string& currencyCode, float priceDiscount) {
    std::string symbol;
    // What is left after dropping digits and minus signs is the currency sign plus separators. The
    // cast to unsigned char is needed because signs such as € are made of bytes that can be
    // negative as char, which isdigit must not receive.
    for (char c : priceString)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-') symbol += c;
    symbol = std::string(Engine::Strings::Trim(symbol));
    std::erase(symbol, '.');
    std::erase(symbol, ',');
    symbol = std::string(Engine::Strings::Trim(symbol));  // "4,99 €" leaves a blank where the comma stood
    // The sign goes in front only if the store's string starts with it: "4,99 €" starts with a
    // digit, so its sign goes behind the amount.
    const bool prefix = !symbol.empty() && priceString.rfind(symbol, 0) == 0;
    char amountBuffer[64];
    std::snprintf(amountBuffer, sizeof amountBuffer, "%.2f", price * static_cast<double>(priceDiscount));
    const std::string amount = amountBuffer;
    char priceBuffer[64];
    std::snprintf(priceBuffer, sizeof priceBuffer, "%.2f", price);
    const std::string decimal = priceBuffer;
    // These three currencies keep the store's string as it is; the others show the currency code
    // instead of the sign, so "CA$4.99" with CAD becomes "CAD 4.99".
    if (currencyCode == "USD" || currencyCode == "EUR" || currencyCode == "JPY")
        return {priceString, prefix ? symbol + " " + amount : amount + " " + symbol};
    if (prefix) return {currencyCode + " " + decimal, currencyCode + " " + amount};
    return {decimal + " " + currencyCode, amount + " " + currencyCode};
}

// ---- the popup -----------------------------------------------------------------------------------------
void OfferAutoTriggeredPopup::Construct(Progress::IPlayerService* playerService, Rewards::IRewardsViewFactory* rewardsViewFactory,
                                        Clock::IServerTimerManager* serverTimerManager, IOffersService* offersService,
                                        Shop::PurchaseManagerService* purchases) {
    m_playerService = playerService;
    m_rewardsViewFactory = rewardsViewFactory;
    m_serverTimerManager = serverTimerManager;
    m_offersService = offersService;
    m_purchases = purchases;
    // Passes the purchase service on to the button, which must therefore be assigned before the
    // services are injected.
    if (m_buttonPurchase) m_buttonPurchase->Construct(purchases);
}

void OfferAutoTriggeredPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Rewards::IRewardsViewFactory>(),
              c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<IOffersService>(), c.TryResolve<Shop::PurchaseManagerService>());
}

// Registered once for the popup's lifetime, unlike the listeners of AddListeners. Only a button
// assigned by now gets the callback; Build assigns it before activating the root.
void OfferAutoTriggeredPopup::Awake() {
    BasePopup::Awake();
    // The popup hides once the purchase button's product was delivered.
    if (m_buttonPurchase)
        m_buttonPurchase->m_onPurchase.push_back([this](const GameEvents::ItemPurchased& e) { OnPurchaseBUtton(e); });
}

void OfferAutoTriggeredPopup::OnSetup() {
    m_listInstantiatedElements.clear();
    AddListeners();
}

// The flag makes this safe to call on each setup: without it a second call would add every
// listener again, and one tap would raise its event twice.
void OfferAutoTriggeredPopup::AddListeners() {
    if (m_listenersAdded) return;
    m_listenersAdded = true;
    m_taps.Listen(m_closeButton, [this] { OnCloseButtonClicked(); });
    if (m_purchaseVButtonUI)
        m_taps.Listen(m_purchaseVButtonUI, [this] {
            EventManager::Instance().Raise(
                GameEvents::OfferPressedEvent{.offerId = m_offerId, .result = "purchase", .doubleOffer = false});
        });
    // Separate from the callback added in Awake: this one records the purchase and informs the
    // offers service, the other one hides the popup.
    if (m_buttonPurchase) m_buttonPurchase->OnItemPurchased = [this](Purchase purchase) { OnOfferItemPurchased(purchase); };
    m_subscriptions.Listen<GameEvents::SetupOfferContentEvent>(this, &OfferAutoTriggeredPopup::OnSetupOfferContentEvent);
    // The engine never ends a sale with the flag set, so an open popup stays
    // open when its offer's timer ends; the purchase button then refuses.
    if (m_offersService)
        m_offersService->OnOfferBecomesUnavailable().Add(this, [this](const OffersRow&, bool fromTimer) {
            if (fromTimer) HidePopup();
        });
}

// Undoes AddListeners step by step and may be called more than once, as both OnHide and OnDestroy
// do.
void OfferAutoTriggeredPopup::RemoveListeners() {
    if (!m_listenersAdded) return;
    m_listenersAdded = false;
    m_taps.Clear();
    // The stored function captures this popup, so it must not outlive the listening period.
    if (m_buttonPurchase) m_buttonPurchase->OnItemPurchased = nullptr;
    m_subscriptions.Clear();
    // The popup's own address is the key under which AddListeners added the handler.
    if (m_offersService) m_offersService->OnOfferBecomesUnavailable().Remove(this);
}

// Fills the whole popup from one event. The id is stored first because SetPrice names it in its
// warning and the later press and close events carry it.
void OfferAutoTriggeredPopup::OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e) {
    if (m_offerPopupDestroyed) return;
    m_offerId = e.offerId;
    SetText(m_offerIdText, e.offerId);
    SetText(m_offerTitleText, TextOf(e.offerTitleKey, e.offerTitleRaw));
    SetText(m_offerDescriptionText, TextOf(e.offerDescriptionKey, e.offerDescriptionRaw));
    SetText(m_rewardHighlightedText, TextOf(e.rewardHighlightedTitleKey, e.rewardHighlightedTitleRaw));
    SetText(m_rewardHighlightedDescriptionText, TextOf(e.rewardHighlightedDescriptionKey, e.rewardHighlightedDescriptionRaw));
    SetRewards(e.rewards, e.visualRewardHighlighted, e);
    if (m_buttonPurchase) {
        m_buttonPurchase->SetPurchase(e.purchase);
        m_buttonPurchase->UpdateVisuals();
    }
    SetPrice(e.purchase, e.priceDiscount);
    // An offer without an end time shows no timer at all.
    if (m_timerContainer) m_timerContainer->SetActive(e.endDateTime.has_value());
    if (e.endDateTime && m_timerElement) m_timerElement->SetTimer(m_serverTimerManager, *e.endDateTime, true, 1.f);
    m_autoTriggered = e.autoTriggered;
    m_showConfirmationWhenClosing = e.showConfirmationWhenClosing;
    m_needRebuild = true;
}

// Adds one finished view to a container and lays out the whole row again, since each new view
// moves the centre. Two views stand at -75 and 75, three at -150, 0 and 150. The view is also
// remembered so that Clear can destroy it.
void OfferAutoTriggeredPopup::PlaceReward(Engine::GameObject* visual, Engine::Transform* container) {
    if (!visual || !container) return;
    visual->transform()->SetParent(container, false);
    visual->transform()->SetLocalScale({1, 1, 1});
    m_listInstantiatedElements.push_back(visual);
    // Side by side, centred in the container.
    const auto children = container->children();
    const float n = static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i)
        if (auto* rect = children[i]->GetComponent<Engine::UI::RectTransform>())
            rect->anchoredPosition = {(static_cast<float>(i) - (n - 1.f) / 2.f) * 150.f, 0.f};
}

// Creates the view for a reward id and hands it to the other overload. An id the factory can't
// draw is logged and left out, and the rest of the offer is still shown.
void OfferAutoTriggeredPopup::PlaceReward(const std::string& rewardId, Engine::Transform* container) {
    auto* visual = m_rewardsViewFactory ? m_rewardsViewFactory->CreateVisualReward(rewardId, true, container) : nullptr;
    if (!visual) {
        BFTLogger::LogWarning("WIP: reward[" + rewardId + "] not supported yet...", kTag);
        return;
    }
    PlaceReward(visual->gameObject(), container);
}

void OfferAutoTriggeredPopup::SetRewards(const std::vector<std::string>& rewards, const std::string& highlighted,
                                         const GameEvents::SetupOfferContentEvent& e) {
    // Content can arrive again while the popup is open, so the old views go first. The list is
    // emptied with them, otherwise Clear would later destroy views that are already gone.
    DestroyChildren(m_highlightedRewardContainerFirst);
    DestroyChildren(m_highlightedRewardContainerSecond);
    DestroyChildren(m_secondaryRewardsContainer);
    m_listInstantiatedElements.clear();
    const auto [first, second] = OfferRewardRows(rewards.size());
    // Highlighting needs at least one more reward to put beside it; a single reward uses the
    // ordinary rows.
    const bool useHighlighted = !highlighted.empty() && rewards.size() > 1;
    const auto& info = e.gachaBoxContentInfo;
    if (useHighlighted) {
        PlaceReward(highlighted, m_highlightedRewardContainerFirst);
        // Starts at 1 because the highlighted view stands in for the first reward: with four
        // rewards, one view is highlighted and three go to the secondary row.
        for (size_t i = 1; i < rewards.size(); ++i) PlaceReward(rewards[i], m_secondaryRewardsContainer);
        if (m_highlightedRewardContainerSecond) m_highlightedRewardContainerSecond->gameObject()->SetActive(false);
    } else {
        for (size_t i = 0; i < first; ++i) PlaceReward(rewards[i], m_highlightedRewardContainerFirst);
        if (m_highlightedRewardContainerSecond) {
            // The second row is hidden for three rewards or fewer, where OfferRewardRows returns 0
            // for it.
            m_highlightedRewardContainerSecond->gameObject()->SetActive(second > 0);
            for (size_t i = first; i < first + second; ++i) PlaceReward(rewards[i], m_highlightedRewardContainerSecond);
        }
        if (info) {
            const int guaranteed = info->rewardsGuaranteed ? static_cast<int>(info->rewardsGuaranteed->size()) : 0;
            // The number of items a box yields: one guaranteed and two picked from the rest give
            // 3. Below 2 the title gets an empty string in place of the number.
            const int count = guaranteed + info->countRewardsNotGuaranteedToPick;
            if (m_secondaryRewardsTitleText)
                m_secondaryRewardsTitleText->SetText(Format(Tr(TextKeys::OFFER_REWARDS_ANY_OF), count >= 2 ? std::to_string(count) : std::string()));
            // Either list may be null, so both go through this check. The guaranteed rewards are
            // placed first and so stand at the start of the row.
            auto place = [this](const std::shared_ptr<Gacha::GachaBoxContentInfo::Rewards>& list) {
                if (!list || !m_rewardsViewFactory) return;
                for (const auto& reward : *list)
                    if (auto* visual = m_rewardsViewFactory->CreateVisualReward(reward, true, m_secondaryRewardsContainer))
                        PlaceReward(visual->gameObject(), m_secondaryRewardsContainer);
            };
            place(info->rewardsGuaranteed);
            place(info->rewardsNotGuaranteed);
        } else if (type == Popups::Popup::OfferNoAds) {
            // Read in OnHidden, where it decides together with m_offerPurchased whether
            // advertisements are removed.
            m_isNoAdsOffer = true;
        }
    }
    // The secondary block has content in two cases only: the rewards beside a highlighted one, or
    // the contents of a gacha box.
    const bool secondary = useHighlighted || info != nullptr;
    if (m_secondaryRewardsObject) m_secondaryRewardsObject->SetActive(secondary);
    if (m_secondaryRewardsContainer) m_secondaryRewardsContainer->gameObject()->SetActive(secondary);
}

// Does nothing for a layout without price texts, not even the check of the product. Otherwise a
// product that is unknown or has no price string closes the popup, so no offer stays on screen
// without its price.
void OfferAutoTriggeredPopup::SetPrice(Purchase purchase, float priceDiscount) {
    if (!m_offerOriginalPriceText && !m_offerDiscountedPriceText) return;
    const auto product = m_purchases ? m_purchases->GetProduct(purchase) : std::nullopt;
    if (!product || product->priceString.empty()) {
        BFTLogger::LogWarning("offer " + m_offerId + " sells a product without a price; its popup closes", kTag);
        HidePopup();
        return;
    }
    const auto texts = OfferPrices(product->priceString, product->price.ToDouble(), product->priceCurrencyCode, priceDiscount);
    SetText(m_offerDiscountedPriceText, texts.discounted);
    SetText(m_offerOriginalPriceText, texts.original);
}

void OfferAutoTriggeredPopup::Update() {
    if (!m_needRebuild) return;
    // The containers are laid out by hand as their rewards are placed; nothing is left to rebuild.
    m_needRebuild = false;
}

void OfferAutoTriggeredPopup::OnShown() {
    // Only a no-ads offer that opened by itself restarts the count of advertisements seen; one
    // opened by the player leaves it alone. The player's data must be loaded before Ads() is used.
    if (m_autoTriggered && type == Popups::Popup::OfferNoAds && m_playerService && m_playerService->IsPlayerDataLoaded())
        m_playerService->Ads().RestartAdsSeenToShowPopup();
    EventManager::Instance().Raise(GameEvents::OfferShownEvent{});
}

void OfferAutoTriggeredPopup::OnCloseButtonClicked() {
    EventManager::Instance().Raise(
        GameEvents::OfferPressedEvent{.offerId = m_offerId, .result = "close", .doubleOffer = false});
    // With confirmation the popup stays open underneath, and the confirmation decides whether it
    // closes. Its type travels in the metadata so that the confirmation knows which popup to
    // close.
    if (!m_showConfirmationWhenClosing) {
        HidePopup();
        return;
    }
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::OfferOneTimeConfirm,
        .force = true,
        .reason = Popups::PopupReason::ForcedPopup,
        .metadata = Popups::MakeMetadata({{OfferOneTimeConfirmPopup::POPUP_OPENING_CONFIRMATION, type}}),
        .forcedSiblingIndex = -1});
}

// Sets the flag that OnHide reports and OnHidden tests, so it has to run before the popup hides.
// The service is told only when an offer id has been set.
void OfferAutoTriggeredPopup::OnOfferItemPurchased(Purchase) {
    if (m_offersService && !m_offerId.empty()) m_offersService->OnOfferPurchased(m_offerId);
    m_offerPurchased = true;
}

void OfferAutoTriggeredPopup::OnPurchaseBUtton(const GameEvents::ItemPurchased&) { HidePopup(); }

// The id and the flags are still valid here because Clear runs later, in OnHidden.
void OfferAutoTriggeredPopup::OnHide() {
    EventManager::Instance().Raise(GameEvents::OfferClosedEvent{
        .offerId = m_offerId, .autoTrigger = m_autoTriggered, .offerPurchased = m_offerPurchased});
    RemoveListeners();
}

void OfferAutoTriggeredPopup::OnHidden() {
    // Must come before Clear, which resets both flags.
    if (m_offerPurchased && m_isNoAdsOffer) AdsManager::RemoveAdsPurchased(false);
    Clear();
}

// Resets what belongs to one offer, so that the next one shown in the same popup does not inherit
// its purchase, its id or its confirmation setting.
void OfferAutoTriggeredPopup::Clear() {
    for (auto* visual : m_listInstantiatedElements) Engine::GameObject::Destroy(visual);
    m_listInstantiatedElements.clear();
    m_offerPurchased = false;
    m_offerId.clear();
    m_autoTriggered = false;
    m_showConfirmationWhenClosing = false;
    m_isNoAdsOffer = false;
}

void OfferAutoTriggeredPopup::OnDestroy() {
    BasePopup::OnDestroy();
    // Set before the listeners go, so that a content event still arriving during destruction
    // returns at once and touches no widget. The reward views are only forgotten here, not
    // destroyed.
    m_offerPopupDestroyed = true;
    RemoveListeners();
    m_listInstantiatedElements.clear();
}

// Builds one layout for all the offer types. The type selects the class, and two types have a
// subclass of their own; the others share the base class and differ only in the type field set
// below.
OfferAutoTriggeredPopup* OfferAutoTriggeredPopup::Build(Engine::Transform* parent, Popups::Popup popupType) {
    auto dialog = Popups::BuildDialog("OfferAutoTriggeredPopup", parent, "", "");
    dialog.root->SetActive(false);
    // This button becomes the purchase button, so the back button must not press it.
    dialog.button->m_respondToBackButton = false;
    auto* panel = dialog.panel->transform();
    Popups::Place(dialog.panel->gameObject(), {900, 1100}, {0, 0});
    auto* popup = popupType == Popups::Popup::OfferBuildersHut ? dialog.root->AddComponent<OfferBuildersHutPopup>()
                  : popupType == Popups::Popup::RidesBundleOffer ? dialog.root->AddComponent<OfferRidesBundlePopup>()
                                                                 : dialog.root->AddComponent<OfferAutoTriggeredPopup>();
    popup->type = popupType;
    popup->m_offerTitleText = dialog.title;
    if (auto* rect = dialog.title->GetComponent<Engine::UI::RectTransform>()) rect->anchoredPosition = {0, -60};
    popup->m_offerDescriptionText = dialog.message;
    if (dialog.message) Popups::Place(dialog.message->gameObject(), {820, 90}, {0, 400});
    popup->m_mainContainer = dialog.panel->gameObject();
    popup->m_rewardHighlightedText = Popups::AddText("HighlightedTitle", panel, {820, 50}, {0, 330}, 32);
    popup->m_rewardHighlightedDescriptionText = Popups::AddText("HighlightedDescription", panel, {820, 50}, {0, 285}, 26);
    popup->m_highlightedRewardContainerFirst = Engine::UI::CreateUIObject("RewardsFirst", panel)->transform();
    Popups::Place(popup->m_highlightedRewardContainerFirst->gameObject(), {820, 150}, {0, 180});
    popup->m_highlightedRewardContainerSecond = Engine::UI::CreateUIObject("RewardsSecond", panel)->transform();
    Popups::Place(popup->m_highlightedRewardContainerSecond->gameObject(), {820, 150}, {0, 20});
    popup->m_secondaryRewardsObject = Engine::UI::CreateUIObject("Secondary", panel);
    Popups::Place(popup->m_secondaryRewardsObject, {820, 220}, {0, -130});
    popup->m_secondaryRewardsTitleText = Popups::AddText("SecondaryTitle", popup->m_secondaryRewardsObject->transform(), {820, 40}, {0, 90}, 26);
    popup->m_secondaryRewardsContainer = Engine::UI::CreateUIObject("SecondaryRewards", popup->m_secondaryRewardsObject->transform())->transform();
    Popups::Place(popup->m_secondaryRewardsContainer->gameObject(), {820, 150}, {0, -20});
    popup->m_offerOriginalPriceText = Popups::AddText("OriginalPrice", panel, {400, 50}, {0, -290}, 30);
    popup->m_offerOriginalPriceText->color = Engine::Color(0.42f, 0.38f, 0.34f);  // greyed, still readable on the cream
    popup->m_offerDiscountedPriceText = Popups::AddText("Price", panel, {400, 50}, {0, -335}, 36);
    popup->m_timerContainer = Engine::UI::CreateUIObject("Timer", panel);
    Popups::Place(popup->m_timerContainer, {400, 44}, {0, -380});
    // The timer text and the element that drives it sit on the container itself, so hiding the
    // container hides both. It stays hidden until an offer with an end time arrives.
    auto* timerText = popup->m_timerContainer->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(timerText);
    timerText->fontSize = 28;
    timerText->color = Engine::Color(0.35f, 0.25f, 0.15f, 1);  // the panels' ink
    popup->m_timerElement = popup->m_timerContainer->AddComponent<UIWidgets::TimerElement>();
    popup->m_timerElement->m_text = timerText;
    popup->m_timerContainer->SetActive(false);
    if (auto* br = dialog.button->GetComponent<Engine::UI::RectTransform>()) br->anchoredPosition = {0, 70};
    popup->m_buttonPurchase = UIWidgets::AddOfferBuyButton(dialog.button, dialog.buttonLabel, true);
    popup->m_purchaseVButtonUI = dialog.button;
    auto close = Popups::BuildButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<Engine::UI::RectTransform>();
    // Anchored to the panel's top right corner, so the negative offsets lead inwards from there.
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    popup->m_closeButton = close.button;
    // The cast holds because the same type made Build add an OfferBuildersHutPopup component
    // above.
    if (popupType == Popups::Popup::OfferBuildersHut)
        static_cast<OfferBuildersHutPopup*>(popup)->m_plusOfferCurrencyItem = Popups::AddText("PlusGems", panel, {400, 50}, {0, -240}, 32);
    // Activated last, when all the widgets are in place, since Awake and OnSetup use the buttons.
    dialog.root->SetActive(true);
    return popup;
}

// ---- the variants --------------------------------------------------------------------------------------
OfferBuildersHutPopup* OfferBuildersHutPopup::Build(Engine::Transform* parent) {
    return static_cast<OfferBuildersHutPopup*>(OfferAutoTriggeredPopup::Build(parent, Popups::Popup::OfferBuildersHut));
}

// After the common setup, looks for an amount of gems in the reward ids. If several ids carry one,
// the last of them stays on screen; if none does, the text is left as it was.
void OfferBuildersHutPopup::OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e) {
    OfferAutoTriggeredPopup::OnSetupOfferContentEvent(e);
    if (!m_plusOfferCurrencyItem) return;
    for (const auto& id : e.rewards) {
        // The first run of digits in a reward id names its gems; small numbers are a tier, not an amount.
        size_t i = 0;
        while (i < id.size() && !std::isdigit(static_cast<unsigned char>(id[i]))) ++i;
        // Only the first run of digits counts: an id such as "tier2_gems500" yields 2 and is
        // skipped, while "gems500_tier2" yields 500 and shows "+500".
        size_t j = i;
        while (j < id.size() && std::isdigit(static_cast<unsigned char>(id[j]))) ++j;
        // Skips ids without digits, for which stoi would throw, and runs longer than nine digits,
        // since 999,999,999 still fits an int and ten digits may not.
        if (i == j || j - i > 9) continue;
        const int number = std::stoi(id.substr(i, j - i));
        if (number < 10) continue;
        m_plusOfferCurrencyItem->SetText("+" + std::to_string(number));
    }
}

// The base class records the purchase first; the event for the builder screen comes in addition to
// that.
void OfferBuildersHutPopup::OnOfferItemPurchased(Purchase purchase) {
    OfferAutoTriggeredPopup::OnOfferItemPurchased(purchase);
    EventManager::Instance().Raise(GameEvents::BuilderScreenPressedEvent{.screenId = "offer", .result = "spend_money"});
}

void OfferBuildersHutPopup::OnCloseButtonClicked() {
    OfferAutoTriggeredPopup::OnCloseButtonClicked();
    EventManager::Instance().Raise(GameEvents::BuilderScreenPressedEvent{.screenId = "offer", .result = "close"});
}

OfferRidesBundlePopup* OfferRidesBundlePopup::Build(Engine::Transform* parent) {
    return static_cast<OfferRidesBundlePopup*>(OfferAutoTriggeredPopup::Build(parent, Popups::Popup::RidesBundleOffer));
}

void OfferRidesBundlePopup::OnSetupOfferContentEvent(const GameEvents::SetupOfferContentEvent& e) {
    OfferAutoTriggeredPopup::OnSetupOfferContentEvent(e);
    // The shown event names the pack by its store item id, so it is raised only when the purchase
    // service knows the product.
    const auto product = m_purchases ? m_purchases->GetProduct(e.purchase) : std::nullopt;
    if (product) EventManager::Instance().Raise(GameEvents::OfferPopupShownEvent{.pack = product->storeItemId});
}

// ---- the one-time confirmation -------------------------------------------------------------------------
OfferOneTimeConfirmPopup* OfferOneTimeConfirmPopup::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("OfferOneTimeConfirmPopup", parent, Tr(TextKeys::OFFER_ONE_TIME_CONFIRM_TITLE), Tr(TextKeys::OFFER_ONE_TIME_CONFIRM_EXIT));
    dialog.root->SetActive(false);
    // This is the button that gives up the offer, so the back button must not press it.
    dialog.button->m_respondToBackButton = false;
    if (dialog.message) dialog.message->SetText(Tr(TextKeys::OFFER_ONE_TIME_CONFIRM_DESCRIPTION));
    if (auto* br = dialog.button->GetComponent<Engine::UI::RectTransform>()) br->anchoredPosition = {-200, 100};
    auto back = Popups::BuildButton("GoBack", dialog.panel->transform(), Tr(TextKeys::OFFER_ONE_TIME_CONFIRM_GO_BACK), true);
    if (auto* r = back.button->GetComponent<Engine::UI::RectTransform>()) {
        r->anchorMin = r->anchorMax = {0.5f, 0};
        r->anchoredPosition = {200, 100};
    }
    // The dialog's own button loses the offer and the added one goes back; they stand 200 to the
    // left and right of the panel's middle.
    auto* popup = dialog.root->AddComponent<OfferOneTimeConfirmPopup>();
    popup->type = Popups::Popup::OfferOneTimeConfirm;
    popup->m_loseOfferButton = dialog.button;
    popup->m_goBackButton = back.button;
    dialog.root->SetActive(true);
    return popup;
}

void OfferOneTimeConfirmPopup::OnSetup() {
    // The type of the popup that asked for the confirmation. Without that entry it becomes
    // Unknown, so a type left from an earlier opening is not kept.
    const auto* opener = MetadataValue<Popups::Popup>(POPUP_OPENING_CONFIRMATION);
    m_popupOpeningConfirmation = opener ? *opener : Popups::Popup::Unknown;
}

void OfferOneTimeConfirmPopup::OnShow() {
    // Cleared first so that showing again does not stack a second pair of listeners on the
    // buttons.
    m_taps.Clear();
    m_taps.Listen(m_loseOfferButton, [this] { LoseOffer(); });
    m_taps.Listen(m_goBackButton, [this] { GoBack(); });
}

void OfferOneTimeConfirmPopup::OnHide() {
    m_taps.Clear();
}

// Closes the confirmation and the offer popup with a single request, because the offer popup
// stayed open when it asked for confirmation.
void OfferOneTimeConfirmPopup::LoseOffer() {
    EventManager::Instance().Raise(GameEvents::OfferOneTimeConfirmPressedEvent{.result = "lose_offer"});
    EventManager::Instance().Raise(
        Popups::ClosePopupsRequest{.listPopups = {Popups::Popup::OfferOneTimeConfirm, m_popupOpeningConfirmation}});
}

// Hides only the confirmation; the offer popup was never closed and keeps its content and timer.
void OfferOneTimeConfirmPopup::GoBack() {
    EventManager::Instance().Raise(GameEvents::OfferOneTimeConfirmPressedEvent{.result = "go_back"});
    HidePopup();
}

// Gives each offer type its own template address, even where Build uses the same class for
// several. A type that is not an offer yields an empty string, never null.
const char* OfferPopupTemplateAddress(Popups::Popup type) {
    using Popups::Popup;
    switch (type) {
        case Popup::OfferStarterPack: return "Popups/OfferStarterPackPopup";
        case Popup::OfferOneTime: return "Popups/OfferOneTimePopup";
        case Popup::OfferTimeLimited: return "Popups/OfferTimeLimitedPopup";
        case Popup::OfferNoAds: return "Popups/OfferNoAdsPopup";
        case Popup::OfferBuildersHut: return "Popups/OfferBuildersHutPopup";
        case Popup::RidesBundleOffer: return "Popups/RidesBundleOfferPopup";
        case Popup::OfferOneTimeConfirm: return OfferOneTimeConfirmPopup::kTemplateAddress;
        default: return "";
    }
}

}  // namespace Bustlefield::Shops

/*
 * Fills and runs a popup that sells two offers side by side, each with its own buy button. Build
 * creates the dialog, its two slots and their reward rows, and Awake then hooks up the buttons. On
 * show, the popup looks up each slot's offer by the slot's name, lets the slot draw it and keeps
 * the offer's id at the same index. The later handlers work from those stored ids: a purchase or a
 * close raises one event per offer and then hides the popup.
 */
#include "Game/economy/popups/DoubleOfferPopup.h"

#include <algorithm>
#include <cctype>

#include "Engine/Time/Invariant.h"
#include "Engine/UI/UI.h"
#include "Game/services/localization/Localization.h"
#include "Game/config/BoosterValue.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/types/Currency.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Shops {

using VEventManager::EventManager;
using VModules::Localization::Tr;
using VModules::Localization::TrData;

namespace {
// The slots' texts, dark on the dialog's light panel.
const Engine::Color kInk(0.25f, 0.15f, 0.05f, 1);
constexpr const char* kTag = "DoubleOffers";
// Rows built in each slot. Normal and custom rewards share them, so rewards beyond the fourth are
// not shown.
constexpr int kRewardRows = 4;

// Fills numbered marks by argument position: "{0} x {1}" with the arguments "5" and "Gold" gives
// "5 x Gold". Each occurrence of a mark is replaced, and a mark without an argument stays in the
// text.
std::string Format(std::string text, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), args[i]);
    }
    return text;
}

// Keeps only the ASCII digits, in order, so "7 days" gives "7". This lets the number go into a
// translated duration text without the words around it.
std::string Digits(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}
}  // namespace

// ---- a slot ------------------------------------------------------------------------------------------------
void DoubleOffer::Construct(Rewards::IRewardsProvider* rewards, IDoubleOfferManager* doubleOffers) {
    m_rewards = rewards;
    m_doubleOffers = doubleOffers;
}

// Both services are optional. Without the rewards provider the reward texts keep their unfilled
// templates.
void DoubleOffer::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Rewards::IRewardsProvider>(), c.TryResolve<IDoubleOfferManager>());
}

// The enumerator's name is the key under which the popup looks up this slot's offer, so the name
// table has to stay in step with the enum.
std::string DoubleOffer::SlotName() const { return std::string(EnumName(m_offerSlotId, kDoubleOffersSlotsNames)); }

// The translated text is a template and the reward record supplies its arguments; which fields go
// in depends on the reward type. When the record, its currency or its booster is missing, or the
// type has no case here, the template comes back with its marks unfilled.
std::string DoubleOffer::NormalRewardText(const DoubleOfferNormalReward& reward, const Rewards::IRewardsProvider* rewards) {
    const std::string text = TrData(reward.localisationKey);
    const auto info = rewards ? rewards->GetReward(reward.rewardId) : nullptr;
    if (!info) return text;
    using Rewards::RewardType;
    switch (reward.rewardType) {
        case RewardType::Currency:
            if (!info->Currency) return text;
            // Argument order is part of the contract with the translations: {0} is the amount and
            // {1} the name. The shard and building cases follow the same order, while a booster
            // puts its multiplier first and its type second.
            return Format(text, {std::to_string(info->GetCurrency(*info->Currency)), ::Localization::CurrencyName(*info->Currency)});
        case RewardType::MascotShards:
            return Format(text, {std::to_string(info->shardMinAmount), info->mascotId});
        case RewardType::Building:
            return Format(text, {std::to_string(info->amount), info->buildingId});
        case RewardType::RevenueBooster:
            if (!info->booster) return text;
            return Format(text, {Engine::Invariant::Format(info->booster->multiplier), std::string(::BoosterValue::TypeName(info->booster->boosterType))});
        default:
            return text;
    }
}

namespace {
// A gate is shown by its name in the player's language ("PARK_GATES_" and the gate), where the
// tables have one; the sheet's value (an identifier of the gate) otherwise.
std::string ShownArgument(const DoubleOfferCustomReward& reward) {
    if (reward.customRewardId != CustomRewards::park_gates) return reward.TextArgument();
    std::string key = "PARK_GATES_" + reward.value;
    // Keys are upper case, so a value "north" looks up "PARK_GATES_NORTH". The unsigned char
    // parameter matters because toupper is undefined for negative char values.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string name = TrData(key);
    // An empty result and the key itself both count as having no translation.
    return name.empty() || name == key ? reward.TextArgument() : name;
}
}  // namespace

// Draws one offer into the slot. Each widget is checked first, so a slot that lacks some of them
// still shows the rest.
void DoubleOffer::SetSlotOffer(const DoubleOfferInfo& offer) {
    if (m_purchaseButton) {
        m_purchaseButton->SetPurchase(offer.PriceIngame());
        m_purchaseButton->UpdateVisuals();
    }
    if (m_offerTitle) m_offerTitle->SetText(TrData(offer.OfferTitle()));
    if (m_offerSubtitle) {
        const std::string duration = TrData(offer.OfferDurationId());
        // An offer without a duration text gets an empty subtitle, which also clears the text of
        // an offer shown before.
        m_offerSubtitle->SetText(duration.empty() ? std::string() : Format(duration, {Digits(offer.StateDurationString())}));
    }
    const size_t shown = offer.NormalRewards.size() + offer.CustomRewards.size();
    // Rows are switched both on and off, because a slot may be filled again with a different
    // number of rewards. With two normal rewards and one custom reward, rows 0 to 2 show and row 3
    // is hidden.
    for (size_t i = 0; i < m_rewardItems.size(); ++i)
        if (m_rewardItems[i]) m_rewardItems[i]->gameObject()->SetActive(i < shown);
    // Each row's icon is the picture its reward entry names; a row without one shows its text alone.
    auto icon = [](DoubleOfferRewardItem* item, const std::string& address) {
        if (!item->m_rewardImage) return;
        item->m_rewardImage->gameObject()->SetActive(!address.empty());
        item->m_rewardImage->sprite = address;
    };
    // One counter runs through both loops, so custom rewards continue in the row after the last
    // normal one.
    size_t row = 0;
    for (const auto& reward : offer.NormalRewards) {
        if (row >= m_rewardItems.size()) break;
        // The counter moves on even when the row is null, which keeps it in line with the
        // visibility loop above.
        auto* item = m_rewardItems[row++];
        if (!item) continue;
        if (item->m_rewardText) item->m_rewardText->SetText(NormalRewardText(reward, m_rewards));
        icon(item, reward.rewardIconId);
    }
    for (const auto& reward : offer.CustomRewards) {
        if (row >= m_rewardItems.size()) break;
        auto* item = m_rewardItems[row++];
        if (!item) continue;
        if (item->m_rewardText) item->m_rewardText->SetText(Format(TrData(reward.localisationKey), {ShownArgument(reward)}));
        icon(item, reward.rewardIconId);
    }
}

// ---- the popup -----------------------------------------------------------------------------------------
void DoubleOfferPopup::Construct(Config* config, Shop::PurchaseManagerService* purchases, IDoubleOfferManager* doubleOffers) {
    OfferPopup::Construct(config, purchases);
    m_doubleOffers = doubleOffers;
}

void DoubleOfferPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Config>(), c.TryResolve<Shop::PurchaseManagerService>(), c.TryResolve<IDoubleOfferManager>());
}

void DoubleOfferPopup::Awake() {
    // The base Awake runs first, so the flag set below is the value that remains.
    OfferPopup::Awake();
    // Not the offer popup's own flow: each slot has its purchase, and the
    // close control reports both offers as passed over.
    m_hardcodedOffer = false;
    // Cleared before listening so that a repeated call does not handle a tap twice.
    m_taps.Clear();
    m_taps.Listen(m_offer1Button, [this] { OnSlotButton(0); });
    m_taps.Listen(m_offer2Button, [this] { OnSlotButton(1); });
    for (size_t i = 0; i < m_passesOnPopup.size(); ++i)
        if (auto* slot = m_passesOnPopup[i]; slot && slot->m_purchaseButton)
            slot->m_purchaseButton->m_onPurchase.push_back([this, i](const GameEvents::ItemPurchased&) { OnIAPBought(i); });
}

void DoubleOfferPopup::OnDestroy() {
    // The tap handlers capture this popup by raw pointer, so they are dropped before it goes away.
    m_taps.Clear();
    m_doubleOffers = nullptr;
    OfferPopup::OnDestroy();
}

void DoubleOfferPopup::OnShow() {
    // Starts each show with one empty id per slot, so no id of an earlier show survives and the
    // index matches m_passesOnPopup.
    m_offersIds.assign(m_passesOnPopup.size(), std::string());
    for (size_t i = 0; i < m_passesOnPopup.size(); ++i) {
        auto* slot = m_passesOnPopup[i];
        if (!slot) continue;
        const DoubleOfferInfo* offer = m_doubleOffers ? m_doubleOffers->GetOfferBySlotId(slot->SlotName()) : nullptr;
        // Both offers are required: if one is missing, or there is no manager, the whole popup
        // hides rather than showing a single slot.
        if (!offer) {
            // The lookup logged which slot the park lacks.
            HidePopup();
            return;
        }
        slot->SetSlotOffer(*offer);
        m_offersIds[i] = offer->Id();
    }
}

// Only reports the press. The outcome is reported by OnIAPBought, once the slot's purchase button
// announces a purchase.
void DoubleOfferPopup::OnSlotButton(size_t position) {
    if (position >= m_offersIds.size()) return;
    EventManager::Instance().Raise(GameEvents::DoubleOfferPurchaseButtonPressedEvent{.offerId = m_offersIds[position]});
}

void DoubleOfferPopup::OnIAPBought(size_t position) {
    if (position >= m_offersIds.size()) return;
    auto& bus = EventManager::Instance();
    // Buying the first of two offers raises "purchase" for the first, then "close" for the second,
    // so each offer gets exactly one result.
    bus.Raise(
        GameEvents::OfferPressedEvent{.offerId = m_offersIds[position], .result = "purchase", .doubleOffer = true});
    for (size_t i = 0; i < m_offersIds.size(); ++i)
        if (i != position)
            bus.Raise(GameEvents::OfferPressedEvent{.offerId = m_offersIds[i], .result = "close", .doubleOffer = true});
    m_offerPurchased = true;
    HidePopup();
}

// Closing without buying reports "close" for each stored id before the popup hides.
void DoubleOfferPopup::ClosePopup() {
    for (const auto& id : m_offersIds)
        EventManager::Instance().Raise(
            GameEvents::OfferPressedEvent{.offerId = id, .result = "close", .doubleOffer = true});
    HidePopup();
}

DoubleOfferPopup* DoubleOfferPopup::Build(Engine::Transform* parent, Popups::Popup popupType) {
    // Any type other than VIPPassesPopUp builds the hack event variant, with its own texts and
    // slots.
    const bool vip = popupType == Popups::Popup::VIPPassesPopUp;
    auto dialog = Popups::BuildDialog(vip ? "VIPPassesPopUp" : "HackEventOfferPopup", parent,
                                      vip ? Tr(TextKeys::VIP_PASSES_POPUP_TITLE) : Tr(TextKeys::HACK_EVENT_POPUP_TITLE), "");
    // The root stays inactive while the parts are put together, because Awake reads the buttons
    // and slots set below. It is activated only at the end.
    dialog.root->SetActive(false);
    auto* panel = dialog.panel->transform();
    Popups::Place(dialog.panel->gameObject(), {940, 1000}, {0, 0});
    if (auto* rect = dialog.title->GetComponent<Engine::UI::RectTransform>()) rect->anchoredPosition = {0, -60};
    if (dialog.message) {
        dialog.message->SetText(vip ? Tr(TextKeys::VIP_PASSES_POPUP_SUBTITLE) : Tr(TextKeys::HACK_EVENT_POPUP_SUBTITLE));
        Popups::Place(dialog.message->gameObject(), {860, 70}, {0, 370});
    }
    // The dialog's own button is not used: each slot buys its own product.
    dialog.button->gameObject()->SetActive(false);
    auto* popup = dialog.root->AddComponent<DoubleOfferPopup>();
    popup->type = popupType;
    const DoubleOffersSlots slots[2] = {vip ? DoubleOffersSlots::slot_vip_1 : DoubleOffersSlots::slot_hack_1,
                                        vip ? DoubleOffersSlots::slot_vip_2 : DoubleOffersSlots::slot_hack_2};
    for (int s = 0; s < 2; ++s) {
        auto* view = Engine::UI::CreateUIObject(s == 0 ? "Slot1" : "Slot2", panel);
        // The slots are 430 wide and their positions 450 apart, which leaves a gap of 20 between
        // them.
        Popups::Place(view, {430, 760}, {s == 0 ? -225.f : 225.f, -60});
        auto* slot = view->AddComponent<DoubleOffer>();
        slot->m_offerSlotId = slots[s];
        slot->m_offerTitle = Popups::AddText("Title", view->transform(), {420, 60}, {0, 320}, 36);
        slot->m_offerTitle->color = kInk;
        slot->m_offerSubtitle = Popups::AddText("Subtitle", view->transform(), {420, 44}, {0, 265}, 26);
        slot->m_offerSubtitle->color = kInk;
        for (int r = 0; r < kRewardRows; ++r) {
            auto* rowObject = Engine::UI::CreateUIObject(("Reward" + std::to_string(r + 1)).c_str(), view->transform());
            // Rows are 80 high and step down by 95, at 170, 75, -20 and -115, which leaves 15
            // between them and keeps them above the buy button at -300.
            Popups::Place(rowObject, {420, 80}, {0, 170.f - 95.f * static_cast<float>(r)});
            auto* item = rowObject->AddComponent<DoubleOfferRewardItem>();
            item->m_rewardImage = Popups::AddImage("Icon", rowObject->transform(), {64, 64}, {-170, 0}, Engine::Color::White());
            item->m_rewardText = Popups::AddText("Text", rowObject->transform(), {320, 70}, {40, 0}, 26);
            item->m_rewardText->color = kInk;
            slot->m_rewardItems.push_back(item);
        }
        Engine::UI::Text* label = nullptr;
        auto* button = Popups::AddButton("BuyButton", view->transform(), Tr(TextKeys::OFFER_BUY_BUTTON), {360, 110}, {0, -300}, &label);
        slot->m_purchaseButton = UIWidgets::AddOfferBuyButton(button, label, true);
        (s == 0 ? popup->m_offer1Button : popup->m_offer2Button) = button;
        // Slots are added in the order of the buttons, so index 0 means the first button, slot and
        // offer id in all the handlers.
        popup->m_passesOnPopup.push_back(slot);
    }
    auto close = Popups::BuildButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* cr = close.button->GetComponent<Engine::UI::RectTransform>();
    // Both anchors sit on the panel's top right corner, so the offset below is measured from that
    // corner.
    cr->anchorMin = cr->anchorMax = {1, 1};
    cr->sizeDelta = {200, 84};
    cr->anchoredPosition = {-110, -50};
    close.label->fontSize = 32;
    // The listener holds a Ref instead of a raw pointer and does nothing once the popup is gone.
    close.button->OnTap().AddListener([ref = Engine::Ref<DoubleOfferPopup>(popup)] {
        if (auto* p = ref.Get()) p->ClosePopup();
    });
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Shops

/*
 * Fills a confirmation dialog from one shop row and, once confirmed, runs one purchase action.
 * OnSetup resolves the row's two reward ids into what is given and what is charged, writes the
 * texts and shows the button only when a price was found. OnAction prefers the action handed over
 * in the metadata and otherwise asks for one by the row's id. The label that OnSetup creates lives
 * until the next setup or until OnHide destroys it.
 */
#include "Game/economy/popups/SoftCurrencyPackConfirmationPopup.h"

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/localization/Localization.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// A missing configuration, an empty id and an unknown id all give nullptr, so OnSetup treats them
// alike. The row still belongs to the configuration.
const VModules::GameConfiguration::ConfigLoader::Rewards* RewardRow(Config* config, const std::string& id) {
    if (!config || !config->HasData() || id.empty()) return nullptr;
    for (const auto& row : config->Rewards())
        if (row.id == id) return &row;
    return nullptr;
}

// Replaces only the first placeholder, which is three characters long. "Buy {0}" with "Gold" gives
// "Buy Gold", and a text without the placeholder comes back unchanged.
std::string Replace0(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

SoftCurrencyPackConfirmationPopup* SoftCurrencyPackConfirmationPopup::Build(Engine::Transform* parent) {
    return BuildDialog<SoftCurrencyPackConfirmationPopup>("SoftCurrencyPackConfirmationPopup", parent, Tr(TextKeys::BUTTON_BUY));
}

void SoftCurrencyPackConfirmationPopup::OnSetup() {
    const ShopRow* const* item = MetadataValue<const ShopRow*>(SHOP_ITEM_ELEMENT);
    m_item = item ? *item : nullptr;
    // Cleared first so that the price of an earlier pack cannot survive a row without one. The
    // price currency is not cleared, so it has a meaning only while m_hasPrice is true.
    m_hasPrice = false;
    m_price = 0;
    const auto* reward = m_item ? RewardRow(m_config, m_item->reward) : nullptr;
    const auto* price = m_item ? RewardRow(m_config, m_item->priceReward) : nullptr;
    const auto rewardValues = reward ? reward->currencyValue.values() : decltype(reward->currencyValue.values()){};
    const auto priceValues = price ? price->currencyValue.values() : decltype(price->currencyValue.values()){};
    // Only the first currency entry counts as the price. An amount of zero or less is handled like
    // a missing price, so the popup never offers a pack for nothing.
    if (!priceValues.empty() && priceValues.front().second > 0) {
        m_hasPrice = true;
        m_priceCurrency = priceValues.front().first;
        m_price = priceValues.front().second;
    } else {
        BFTLogger::LogError("[SoftCurrencyPackConfirmationPopup] the pack has no price in a currency: nothing can be bought",
                            "Currencies");
    }
    // Gold is only a name for the title when the reward holds no currency; the label below stays
    // empty in that case.
    const Currency soft = rewardValues.empty() ? Currency::Gold : rewardValues.front().first;
    if (m_title) m_title->SetText(Replace0(Tr(TextKeys::PURCHASE_SOFT_CURRENCY_PACK_TITLE), ::Localization::CurrencyName(soft)));
    // The tile's copy: what the pack gives, without its own price or buttons.
    if (m_message) {
        // A second setup without a hide in between would otherwise leave the earlier label beside
        // the new one.
        if (m_copy) Engine::GameObject::Destroy(m_copy);
        // The label becomes a sibling of the message, whose own text is emptied below so that the
        // two are not shown together.
        auto* holder = Engine::UI::CreateUIObject("ShopItemCopy", m_message->transform()->parent());
        auto* text = holder->AddComponent<Engine::UI::Text>();
        Engine::UI::SetOutline(text);
        text->SetText(rewardValues.empty() ? "" : NumbersFormatter::ToKMB(rewardValues.front().second) + " " + ::Localization::CurrencyName(soft));
        m_copy = holder;
        m_message->SetText("");
    }
    if (m_actionLabel)
        m_actionLabel->SetText(m_hasPrice ? "<b>" + std::to_string(m_price) + "</b> " + ::Localization::CurrencyName(m_priceCurrency) : "");
    // The button follows m_hasPrice, so a pack without a price leaves nothing to confirm.
    if (m_actionButton) m_actionButton->gameObject()->SetActive(m_hasPrice);
}

void SoftCurrencyPackConfirmationPopup::OnAction() {
    // The shop tile hands over its purchase: the shop's one way to buy the pack. Without one, the pack's own row
    // is bought the same way; neither is bought without a price. The tile asked for the missing gems before
    // it confirmed, so a balance that fell meanwhile buys nothing and opens nothing.
    Actions::PlayerActionPtr purchase;
    // An entry that holds an empty action pointer counts as no entry, and the second branch then
    // builds the purchase.
    if (const auto* held = MetadataValue<Actions::PlayerActionPtr>(Actions::kBlockedActionKey); held && *held) purchase = *held;
    else if (auto* intents = Intents(); intents && m_item && m_hasPrice) purchase = intents->BuyWithCurrency(m_item->id);
    if (purchase) {
        // A refusal is only logged; the popup closes afterwards either way.
        const auto done = purchase->Execute();
        if (!done.Done())
            BFTLogger::LogError("[SoftCurrencyPackConfirmationPopup] " + purchase->Describe() + " was refused (" +
                                    done.refusalTextId + "): nothing bought",
                                "Currencies");
    }
    HidePopup();
}

void SoftCurrencyPackConfirmationPopup::OnHide() {
    if (m_copy) Engine::GameObject::Destroy(m_copy);
    // Nulled after the destroy so that the next OnSetup does not destroy the same object again.
    m_copy = nullptr;
    CurrencyDialogPopup::OnHide();
}

}  // namespace Bustlefield::Currencies

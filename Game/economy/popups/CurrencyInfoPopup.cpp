/*
 * Turns the currency named by the opening request into two translated texts on a one-button
 * dialog. Build lays out the inactive object and hands its widgets to the component, and
 * InjectFrom fetches the ledger, which set-up needs only as a fallback. OnSetup then picks the
 * currency and writes the texts, while OnShow and OnHide add and remove the close button's
 * listener around the time on screen.
 */
#include "Game/economy/popups/CurrencyInfoPopup.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Currencies {

namespace {
std::string Tr(const char* key) { return VModules::Localization::Localization::GetTranslation(key); }
}  // namespace

const char* CurrencyInfoPopup::NameKey(Currency currency) {
    switch (currency) {
        case Currency::Gold: return "SHOP_HEADER_GOLD";
        case Currency::Gems: return "SHOP_HEADER_GEMS";
        case Currency::Emeralds: return "CURRENCY_INFO_EMERALDS_NAME";
        case Currency::Cash: return "CASH";
        case Currency::Special: return "CURRENCY_INFO_SPECIAL_NAME";
        case Currency::WinterCash: return "CURRENCY_INFO_WINTERCASH_NAME";
        case Currency::Star: return "CURRENCY_INFO_STAR_NAME";
    }
    // Reached only by a value that none of the cases lists. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a currency is added.
    return "SHOP_HEADER_GOLD";
}

const char* CurrencyInfoPopup::DescriptionKey(Currency currency) {
    switch (currency) {
        case Currency::Gold: return "CURRENCY_INFO_GOLD_DESCRIPTION";
        case Currency::Gems: return "CURRENCY_INFO_GEMS_DESCRIPTION";
        case Currency::Emeralds: return "CURRENCY_INFO_EMERALDS_DESCRIPTION";
        case Currency::Cash: return "CURRENCY_INFO_CASH_DESCRIPTION";
        case Currency::Special: return "CURRENCY_INFO_SPECIAL_DESCRIPTION";
        case Currency::WinterCash: return "CURRENCY_INFO_WINTERCASH_DESCRIPTION";
        case Currency::Star: return "CURRENCY_INFO_STAR_DESCRIPTION";
    }
    return "CURRENCY_INFO_GOLD_DESCRIPTION";
}

CurrencyInfoPopup* CurrencyInfoPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("CurrencyInfoPopup", parent, "", Tr("MENU_CLOSE"));
    layout.root->SetActive(false);
    auto* popup = layout.root->AddComponent<CurrencyInfoPopup>();
    popup->m_title = layout.title;
    popup->m_message = layout.message;
    popup->m_closeButton = layout.button;
    // The one button closes, so the back key closes too.
    layout.button->m_respondToBackButton = true;
    return popup;
}

void CurrencyInfoPopup::InjectFrom(Engine::DI::Container& c) { m_ledger = c.TryResolve<IPlayerCurrencyManager>(); }

void CurrencyInfoPopup::OnSetup() {
    if (const auto* currency = MetadataValue<Currency>(kCurrencyKey)) {
        m_currency = *currency;
    } else {
        // Without a ledger the fallback is gold, so set-up still goes on to fill both texts.
        m_currency = m_ledger ? m_ledger->CurrentPark().SoftCurrency() : Currency::Gold;
        BFTLogger::LogError("[CurrencyInfoPopup] the request names no currency: showing " + std::string(ToString(m_currency)));
    }
    if (m_title) m_title->SetText(Tr(NameKey(m_currency)));
    if (m_message) m_message->SetText(Tr(DescriptionKey(m_currency)));
}

void CurrencyInfoPopup::OnShow() {
    // A listener id of 0 means none is registered, so a second show without a hide in between adds
    // no second close handler.
    if (m_closeButton && !m_closeListener) m_closeListener = m_closeButton->OnTap().AddListener([this] { HidePopup(); });
}

void CurrencyInfoPopup::OnHide() {
    if (m_closeButton && m_closeListener) m_closeButton->OnTap().RemoveListener(m_closeListener);
    // Back to 0, or the next show would take the removed listener for a live one and leave the
    // button dead.
    m_closeListener = 0;
}

}  // namespace Bustlefield::Currencies

/*
 * Looks up how a currency is drawn and runs the label that shows a balance. A CurrencyItem keeps
 * the real value and the held-back amount apart, and ShowValue derives the text from both, so the
 * setters only change state and redraw. Services may arrive after the label has been given a
 * currency; the request then waits in m_pendingCurrency until Construct. Park labels choose their
 * own currency in Start.
 */
#include "Game/economy/CurrencyViewFactory.h"

#include "Engine/UI/TextOutline.h"

#include <algorithm>

#include "Game/services/assets/AssetsHelper.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardVisuals.h"

namespace Bustlefield::Currencies {

using namespace Engine::UI;

CurrencyViewFactory::CurrencyViewFactory() : m_settings(Rewards::kCurrenciesVisualSettingsAddress) {
    Rewards::RegisterRewardVisuals();
}

// Gives the first record matching the currency, or null both when the settings cannot be loaded
// and when they hold no such record; SetCurrency logs either case and keeps the previous visuals.
const CurrencyVisualItem* CurrencyViewFactory::GetCurrencyItem(Currency currency) const {
    Rewards::RegisterRewardVisuals();
    auto settings = AssetsHelper::LoadAssetReferenceTaskSync<Rewards::CurrenciesVisualSettings>(m_settings);
    if (!settings) return nullptr;
    for (const auto& item : settings->listCurrencyVisualItems)
        if (item.currency == currency) return &item;
    return nullptr;
}

CurrencyItem* CurrencyItem::Build(Engine::Transform* parent, CurrencyType parkCurrencyType, bool showIcon,
                                  CurrencyIconPosition position) {
    auto* root = CreateUIObject("CurrencyItem", parent);
    root->GetComponent<RectTransform>()->sizeDelta = {260, 64};
    auto* item = root->AddComponent<CurrencyItem>();
    auto* icon = CreateUIObject("Icon", root->transform());
    icon->GetComponent<RectTransform>()->sizeDelta = {56, 56};
    item->m_currencyIcon = icon->AddComponent<Image>();
    auto* text = CreateUIObject("Text", root->transform());
    text->GetComponent<RectTransform>()->sizeDelta = {200, 64};
    item->m_currencyText = text->AddComponent<Text>();
    Engine::UI::SetOutline(item->m_currencyText);
    // Type, icon visibility and position are only stored here; Start applies them.
    item->m_parkCurrencyType = parkCurrencyType;
    item->m_showCurrencyIcon = showIcon;
    item->m_currencyIconPosition = position;
    return item;
}

void CurrencyItem::Construct(ICurrencyViewFactory* currencyViewFactory, IPlayerCurrencyManager* playerCurrencyManager) {
    m_currencyViewFactory = currencyViewFactory;
    m_playerCurrencyManager = playerCurrencyManager;
    if (m_pendingCurrency) {
        const Currency pending = *m_pendingCurrency;
        // Reset before the call, not after: if the factory is still null, SetCurrency stores the
        // request again, and a later reset would lose it.
        m_pendingCurrency.reset();
        SetCurrency(pending);
    }
}

void CurrencyItem::Start() {
    SetCurrencyIconPosition(m_currencyIconPosition);
    if (m_currencyIcon) m_currencyIcon->gameObject()->SetActive(m_showCurrencyIcon);
    // Unknown marks a label whose currency is set from outside; the other types take it from the
    // current park, replacing one set earlier.
    if (!m_playerCurrencyManager || m_parkCurrencyType == CurrencyType::Unknown) return;
    const auto& park = m_playerCurrencyManager->CurrentPark();
    SetCurrency(m_parkCurrencyType == CurrencyType::Soft ? park.SoftCurrency() : park.HardCurrency());
}

void CurrencyItem::SetCurrency(Currency currency) {
    // An amount held back belongs to the previous currency, so it is dropped and the full value
    // shown. Land calls still to come for it are ignored as long as nothing new is held.
    if (m_heldBack != 0) {
        m_heldBack = 0;
        if (m_valueSet) ShowValue();
    }
    if (!m_currencyViewFactory) {
        // A label built and filled in the frame its object is made, or while
        // its object is still inactive, gets its services later: the icon is
        // set when they come.
        m_pendingCurrency = currency;
        return;
    }
    const CurrencyVisualItem* item = m_currencyViewFactory->GetCurrencyItem(currency);
    if (!item) {
        BFTLogger::LogError("CurrencyItem: no visual record for " + std::string(ToString(currency)));
        return;
    }
    if (m_showCurrencyIcon) {
        if (m_currencyIcon) m_currencyIcon->sprite = item->currencySprite;
    } else {
        m_currencySpriteCode = item->currentyAtlasSpriteCode;
    }
}

void CurrencyItem::SetCurrencyIconPosition(CurrencyIconPosition position) {
    m_currencyIconPosition = position;
    if (!m_currencyIcon) return;
    // The side is expressed purely through sibling order; ShowValue reads the same setting to
    // place the sprite code when there is no icon.
    if (position == CurrencyIconPosition::Right)
        m_currencyIcon->transform()->SetAsLastSibling();
    else
        m_currencyIcon->transform()->SetAsFirstSibling();
}

void CurrencyItem::SetCurrencyTextColor(Engine::Color color) {
    if (m_currencyText) m_currencyText->color = color;
}

void CurrencyItem::SetCurrencyValue(int64_t value, bool formatKMB, bool bold) {
    m_value = value;
    m_formatKMB = formatKMB;
    m_bold = bold;
    // Until this is set, HoldBack and Land do not redraw, so a label that has no value yet does
    // not show a misleading 0.
    m_valueSet = true;
    ShowValue();
}

void CurrencyItem::HoldBack(int64_t amount) {
    if (amount <= 0) return;
    // Holds add up, so several claims can be on their way to one counter at once.
    m_heldBack += amount;
    if (m_valueSet) ShowValue();
}

void CurrencyItem::Land(int64_t amount) {
    if (amount <= 0 || m_heldBack == 0) return;
    // Clamped at zero: landing more than is held must not show more than the real balance. With a
    // balance of 1500 and 500 held the label reads 1000; landing 200 makes it 1200.
    m_heldBack = amount >= m_heldBack ? 0 : m_heldBack - amount;
    if (m_valueSet) ShowValue();
}

void CurrencyItem::ShowValue() {
    if (!m_currencyText) return;
    // A balance spent below what is held shows what is left, never less than nothing.
    const int64_t value = m_heldBack > 0 ? std::max<int64_t>(0, m_value - m_heldBack) : m_value;
    const bool formatKMB = m_formatKMB, bold = m_bold;
    std::string text = formatKMB ? (bold ? NumbersFormatter::ToKMBBold(value) : NumbersFormatter::ToKMB(value))
                                 : std::to_string(value);
    // The bold tags go on before the sprite code is joined, so for plain numbers the code stays
    // outside them.
    if (!formatKMB && bold) text = std::string(NumbersFormatter::boldTag) + text + NumbersFormatter::endBoldTag;
    if (!m_showCurrencyIcon && !m_currencySpriteCode.empty())
        text = m_currencyIconPosition == CurrencyIconPosition::Left ? m_currencySpriteCode + " " + text
                                                                    : text + " " + m_currencySpriteCode;
    m_currencyText->SetText(std::move(text));
}

}  // namespace Bustlefield::Currencies

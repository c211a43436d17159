/*
 * Builds three small dialogs in code and handles their taps. Each Build puts together an inactive
 * object tree, adds the popup component and hands it its widgets; OnShow then hooks the taps and
 * OnHide drops them. The welcome and rating popups write straight into the player's progress
 * through the injected player service, and skip that write while the service is missing or its
 * data is not loaded. The currency popup needs no service: it takes a currency from its metadata
 * and looks up text keys and an icon path in a table.
 */
#include "Game/screens/system/SystemPopups.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Engine/UI/UI.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using namespace Engine::UI;
using Currencies::Currency;

namespace {
constexpr const char* kTag = "SystemPopups";
using VModules::Localization::Tr;
using VModules::Localization::TrData;
}  // namespace

// ---- welcome ---------------------------------------------------------------------------------
WelcomePopup* WelcomePopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("WelcomePopup", parent, Tr(TextKeys::POPUP_WELCOME_TITLE), Tr(TextKeys::POPUP_WELCOME_BUTTON));
    // The root goes inactive before the component is added, so the popup does not run while its
    // widgets are still unset.
    layout.root->SetActive(false);
    layout.message->SetText(Tr(TextKeys::POPUP_WELCOME_DESCRIPTION));
    auto* popup = layout.root->AddComponent<WelcomePopup>();
    popup->m_button = layout.button;
    return popup;
}

void WelcomePopup::InjectFrom(Engine::DI::Container& c) { m_playerService = c.TryResolve<Progress::IPlayerService>(); }

void WelcomePopup::OnShow() {
    // Clearing first keeps a repeated show from leaving two handlers on the same button.
    m_taps.Clear();
    m_taps.Listen(m_button, [this] { HidePopup(); });
    // The tap is hooked before this check, so the player can still close the popup when the data
    // is missing; just the mark is skipped.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) {
        BFTLogger::LogError("[WelcomePopup] shown without player data: the park's welcome stays unmarked", kTag);
        return;
    }
    // With no current park the mark is skipped without a log line. The flag is set on the record
    // in memory; nothing here asks for a save.
    if (auto& park = m_playerService->Progress().currentParkData) park->welcomePopupShown = true;
}

void WelcomePopup::OnHide() { m_taps.Clear(); }

// ---- rate me ---------------------------------------------------------------------------------
RateMePopup* RateMePopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("RateMePopup", parent, Tr(TextKeys::POPUP_RATEME_TITLE), Tr(TextKeys::POPUP_RATEME_RATE));
    layout.root->SetActive(false);
    layout.message->SetText(Tr(TextKeys::POPUP_RATEME_DESCRIPTION));
    auto* popup = layout.root->AddComponent<RateMePopup>();
    popup->m_rateButton = layout.button;
    // The dialog's own button moves to x = -200 to leave room for the later button at x = 200,
    // both with y = 100.
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {-200, 100};
    auto* panel = layout.panel->transform();
    auto later = Popups::BuildButton("LaterButton", panel, Tr(TextKeys::POPUP_RATEME_LATER), false);
    auto* laterRect = later.button->GetComponent<RectTransform>();
    // Equal anchors pin the button to the panel's bottom centre, so the position below is an
    // offset from that point.
    laterRect->anchorMin = laterRect->anchorMax = {0.5f, 0};
    laterRect->anchoredPosition = {200, 100};
    popup->m_laterButton = later.button;
    popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {300, 250}, nullptr, true);
    return popup;
}

void RateMePopup::InjectFrom(Engine::DI::Container& c) { m_playerService = c.TryResolve<Progress::IPlayerService>(); }

void RateMePopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_rateButton, [this] { OnRateButton(); });
    m_taps.Listen(m_laterButton, [this] { OnLaterButton(); });
    m_taps.Listen(m_closeButton, [this] { OnCloseButton(); });
}

void RateMePopup::OnHide() {
    m_taps.Clear();
}

// The guard covers the record alone: without player data the answer is still reported and the
// popup still hides.
void RateMePopup::OnRateButton() {
    // This edition opens no store page: the answer is only remembered.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Progress().rateMeDisabled = true;
    SendClickedAnalytics("rate");
}

void RateMePopup::OnLaterButton() {
    // Later leaves rateMeDisabled alone and counts instead: answering later on two showings takes
    // the counter from 0 to 2.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) ++m_playerService->Progress().laterRateMeCounter;
    SendClickedAnalytics("later");
}

void RateMePopup::OnCloseButton() {
    // Closing counts as a refusal. It sets the same flag as rating does, so the progress record
    // cannot tell the two apart; the reported action, "no" or "rate", can.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Progress().rateMeDisabled = true;
    SendClickedAnalytics("no");
}

// The shared end of the three answers. Hiding happens here, so a new answer that skips this call
// would leave the popup open.
void RateMePopup::SendClickedAnalytics(const std::string& action) {
    VEventManager::EventManager::Instance().Raise(GameEvents::RateMeActionEvent{.action = action});
    HidePopup();
}

// ---- currency info ---------------------------------------------------------------------------
const std::map<Currency, CurrencyInfoDate>& CurrencyInfoPopup::Table() {
    // Built once, on the first call. The fields of a row are title key, earning key, spending key
    // and icon path, in that order. The rows hold keys, not translated texts, so they do not
    // depend on the language in use at that moment.
    static const std::map<Currency, CurrencyInfoDate> table{
        {Currency::Gold, {"CURRENCY_INFO_GOLD_NAME", "CURRENCY_INFO_GET_FROM_VISITORS", "CURRENCY_INFO_USE_BUILD_UPGRADE", "UI/Currencies/Gold"}},
        {Currency::Cash, {"CURRENCY_INFO_CASH_NAME", "CURRENCY_INFO_GET_FROM_VISITORS", "CURRENCY_INFO_USE_BUILD_UPGRADE", "UI/Currencies/Cash"}},
        {Currency::Special, {"CURRENCY_INFO_SPECIAL_NAME", "CURRENCY_INFO_GET_SPECIAL", "CURRENCY_INFO_USE_SPECIAL", "UI/Currencies/Special"}},
        {Currency::WinterCash,
         {"CURRENCY_INFO_SNOWFLAKES_NAME", "CURRENCY_INFO_GET_WINTERCASH", "CURRENCY_INFO_USE_BUILD_UPGRADE", "UI/Currencies/WinterCash"}},
        {Currency::Star, {"CURRENCY_INFO_STAR_NAME", "CURRENCY_INFO_GET_STAR", "", "UI/Currencies/Star"}},
    };
    return table;
}

// Copies the shared table into the popup's own map, so the row that ShowInfo refers to lives as
// long as the popup.
CurrencyInfoPopup::CurrencyInfoPopup() : _currencyInfoDate(Table()) { type = Popups::Popup::CurrencyInfo; }

CurrencyInfoPopup* CurrencyInfoPopup::Build(Engine::Transform* parent) {
    // The title starts empty because ShowInfo fills it for the currency at hand.
    auto layout = Popups::BuildDialog("CurrencyInfoPopup", parent, "", Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    // The dialog's own button is its close.
    layout.button->gameObject()->SetName("CloseButton");
    auto* panel = layout.panel->transform();
    // The dialog's single message gives way to the two rows built below.
    layout.message->gameObject()->SetActive(false);
    auto* popup = layout.root->AddComponent<CurrencyInfoPopup>();
    popup->txtTitle = layout.title;
    popup->btnClose = layout.button;
    popup->imageIcon = Popups::AddImage("Icon", panel, {110, 110}, {-330, 190}, Engine::Color::White());
    // Makes a holder with a text inside, stores the text through the pointer and returns the
    // holder, so that ShowInfo can hide the row as a whole. Rows are 150 high and sit at y = 90
    // and y = -70, 160 apart, which leaves a gap of 10.
    auto row = [panel](const char* name, float y, Text** text) {
        auto* obj = CreateUIObject(name, panel);
        Popups::Place(obj, {760, 150}, {0, y});
        *text = Popups::AddText("Text", obj->transform(), {700, 140}, {30, 0}, 32);
        (*text)->color = Engine::Color(0.3f, 0.2f, 0.1f, 1);
        return obj;
    };
    popup->getObj = row("GetRow", 90, &popup->txtGet);
    popup->useObj = row("UseRow", -70, &popup->txtUse);
    return popup;
}

void CurrencyInfoPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(btnClose, [this] { OnClickClose(); });
    // Null when the request carried no currency. The close tap is already hooked by then, so the
    // popup can be dismissed even with nothing filled in.
    const auto* currency = MetadataValue<Currency>(kCurrencyKey);
    if (!currency) {
        BFTLogger::LogError("[CurrencyInfoPopup] opened without the \"Currency\" metadata: nothing to explain", kTag);
        return;
    }
    ShowInfo(*currency);
}

void CurrencyInfoPopup::OnHide() { m_taps.Clear(); }

void CurrencyInfoPopup::ShowInfo(Currency currency) {
    auto it = _currencyInfoDate.find(currency);
    // Returning before _currency is assigned keeps Shown() at its former value, or empty if
    // nothing was shown yet.
    if (it == _currencyInfoDate.end()) {
        BFTLogger::LogError("[CurrencyInfoPopup] no explanation of the currency " + std::string(Currencies::ToString(currency)), kTag);
        return;
    }
    _currency = currency;
    const CurrencyInfoDate& info = it->second;
    if (txtTitle) txtTitle->SetText(VModules::Localization::TrData(info.title));
    if (txtGet) txtGet->SetText(VModules::Localization::TrData(info.getText));
    if (txtUse) txtUse->SetText(VModules::Localization::TrData(info.useTetx));
    // The key decides whether a row shows, not the translated text. SetActive gets both outcomes,
    // so a row hidden for one currency comes back when ShowInfo runs for another that has the key.
    if (getObj) getObj->SetActive(!info.getText.empty());
    if (useObj) useObj->SetActive(!info.useTetx.empty());
    if (imageIcon) imageIcon->sprite = info.icon;
}

}  // namespace Bustlefield::Screens

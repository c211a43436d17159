/*
 * Assembles the progress screen and decides which of its two pages is visible. OnShow picks the
 * starting page from the achievementOpen switch and the current park; later changes come from the
 * tab bar's callbacks. Both routes go through SelectPage, which stores the choice, switches the
 * page objects, lets the page refresh and announces the change. The stored choice is also what
 * OnHide reports when the popup closes.
 */
#include "Game/screens/report/ReportAndTrophiesPopup.h"

#include "Engine/UI/UI.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/report/AchievementViews.h"
#include "Game/screens/report/ReportViews.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/widgets/CollectionTabController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkReport {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

// A missing provider or an absent park id counts as being outside the main park.
bool ReportAndTrophiesPopup::InMainPark() const {
    return m_currentParkProvider && m_currentParkProvider->CurrentParkId().value_or("") == kMainParkId;
}

// With the switch on, m_parkReportSelected starts false and the achievements open in any park.
// With it off, the report opens in the main park and the achievements elsewhere.
void ReportAndTrophiesPopup::OnShow() {
    const bool tabs = Qn::GlobalDate::checkNetData.achievementOpen;
    m_parkReportSelected = !tabs;
    if (m_tabController) {
        // The controller is told about the park before its bar appears, so it can refuse the
        // report tab from the first tap.
        m_tabController->SetIfIsMainPark(InMainPark());
        SetActive(m_tabController->gameObject(), tabs);
    }
    // The title and the tab bar exclude each other: one shows exactly when the other is hidden.
    SetActive(m_reportObject, !tabs);
    // SelectPage overwrites m_parkReportSelected with the page really shown, so the tab bar
    // selection has to be set after this call.
    SelectPage(InMainPark() && m_parkReportSelected);
    // The bar's selection follows the page shown (the popup is kept between showings).
    if (m_tabController) m_tabController->SetLeftSelected(!m_parkReportSelected);
    // Clearing first keeps one close handler on the button however often the popup is shown.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
}

// m_parkReportSelected still holds the last page shown, so the event tells which page the player
// closed from.
void ReportAndTrophiesPopup::OnHide() {
    m_taps.Clear();
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ProgressScreenPressed{.progressReport = m_parkReportSelected, .result = "close"});
}

void ReportAndTrophiesPopup::OnShowNotAbleToOpenMessage() {
    VEventManager::EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
        .key = "STR_PARK_REPORT_NOT_AVAILABLE", .identifier = "", .secondsToShow = 0, .customString = ""});
}

// The page's object is switched on before its Show runs, so the page fills itself while active.
// Show(false) returns at once in both pages. The event goes out even when the page stays the same,
// as can happen on a new showing.
void ReportAndTrophiesPopup::SelectPage(bool report) {
    m_parkReportSelected = report;
    SetActive(m_parkReportTabObject, report);
    if (m_reportTab) m_reportTab->Show(report);
    SetActive(m_achievementTabObject, !report);
    if (m_achievementTab) m_achievementTab->Show(!report);
    VEventManager::EventManager::Instance().Raise(GameEvents::ProgressScreenChanged{.progressReport = report});
}

ReportAndTrophiesPopup* ReportAndTrophiesPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("ReportAndTrophiesPopup", parent, Tr(TextKeys::STR_PARK_REPORT), Tr(TextKeys::MENU_CLOSE));
    // The root is inactive while the parts are put together, so the popup is not visible half
    // built.
    layout.root->SetActive(false);
    Rect(layout.panel->gameObject())->sizeDelta = {980, 1560};
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<ReportAndTrophiesPopup>();
    // The dialog's own title serves as the report heading that OnShow toggles; the dialog's
    // message line has no use here and is hidden.
    popup->m_reportObject = layout.title->gameObject();
    layout.message->gameObject()->SetActive(false);

    auto* bar = CreateUIObject("TabBar", panel);
    Rect(bar)->anchorMin = Rect(bar)->anchorMax = {0.5f, 1};
    Rect(bar)->anchoredPosition = {0, -80};
    Rect(bar)->sizeDelta = {900, 120};
    // Hidden until OnShow reads the tuning switch.
    bar->SetActive(false);
    auto trophiesTab = Popups::BuildButton("TrophiesTabButton", bar->transform(), Tr(TextKeys::ACHIEVEMENT_TAB), false);
    Rect(trophiesTab.button->gameObject())->anchoredPosition = {-220, 0};
    popup->m_trophiesTabButton = trophiesTab.button;
    auto reportTab = Popups::BuildButton("ReportTabButton", bar->transform(), Tr(TextKeys::STR_PARK_REPORT), false);
    Rect(reportTab.button->gameObject())->anchoredPosition = {220, 0};
    popup->m_reportTabButton = reportTab.button;
    auto* tabs = bar->AddComponent<Collection::CollectionTabController>();
    tabs->m_isReportAndTrophiesCollectionTab = true;
    tabs->m_leftButton = trophiesTab.button;
    tabs->m_rightButton = reportTab.button;
    // The callbacks hold a raw pointer to the popup. The bar is a child of the popup's panel, so
    // the two share a lifetime.
    tabs->onLeftButtonClicked.push_back([popup] { popup->OnTrophiesSelected(); });
    tabs->onRightButtonClicked.push_back([popup] { popup->OnReportSelected(); });
    tabs->showNotAbleToOpenMessage.push_back([popup] { popup->OnShowNotAbleToOpenMessage(); });
    popup->m_tabController = tabs;

    auto* pages = CreateUIObject("Pages", panel);
    Rect(pages)->anchoredPosition = {0, -40};
    Rect(pages)->sizeDelta = {920, 1200};
    // Both pages share one container and overlap; SelectPage keeps one of them active at a time.
    popup->m_reportTab = ParkReportTabPopup::Build(pages->transform());
    popup->m_parkReportTabObject = popup->m_reportTab->gameObject();
    popup->m_achievementTab = Achievements::ParkAchievementTabPopup::Build(pages->transform());
    popup->m_achievementTabObject = popup->m_achievementTab->gameObject();

    auto* closeRect = Rect(layout.button->gameObject());
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {0, 90};
    popup->m_closeButton = layout.button;
    // An opened report tab grows down past the pages: the close stays on top of it.
    layout.button->gameObject()->transform()->SetAsLastSibling();
    return popup;
}

}  // namespace Bustlefield::ParkReport

/*
 * Decides which buttons of the HUD's left column show, and turns the saved rocket stop time into a
 * game speed. Build makes the column, and Construct must supply the services before OnEnable,
 * which attaches the park-change handler. Start does the first refresh; after that, events for
 * awards, expansions, park changes and daily counts lead back to methods that recompute visibility
 * from the player's data. Update polls the clock and raises ReceiveRocketAwardEvent when a rocket
 * starts or ends, which this same object answers in UpdateRocketButton. The tap handler and
 * ShowRocketGroup share startRocket as the cached answer.
 */
#include "Game/screens/hud/InvestorHUDController.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kInvestorPlacement = "item_mfzs";
constexpr const char* kRocketPlacement = "add_energy_mfzs";
// Both the fallback when the player data holds no current park id and the key of the main park in
// parksData.
constexpr const char* kMainPark = "main";
}  // namespace

InvestorHUDController* InvestorHUDController::Build(Engine::Transform* hud) {
    auto* column = Engine::UI::CreateUIObject("BoostButtons", hud);
    auto* rect = column->GetComponent<Engine::UI::RectTransform>();
    // Anchors and pivot share the top-left corner, so positions are offsets from it and a negative
    // y goes down.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {24, -200};
    rect->sizeDelta = {220, 440};
    // The column stays inactive until the end of Build, because OnEnable hands the button pointers
    // to m_taps and needs them set by then.
    column->SetActive(false);
    auto* c = column->AddComponent<InvestorHUDController>();
    c->m_ButtonsContainer = column;
    // The label argument is a translation key, not display text. Buttons are 90 high, so the one
    // at y = -110 covers -110 to -200 of the column.
    auto button = [column](const char* name, const char* label, float y) {
        auto b = Popups::BuildButton(name, column->transform(), VModules::Localization::Localization::GetTranslation(label), false);
        Popups::Localize(b.label, label);
        auto* r = b.button->GetComponent<Engine::UI::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {0, y};
        r->sizeDelta = {220, 90};
        return b.button;
    };
    c->m_btnInvestor = button("InvestorHUD", "POPUP_INVESTOR_TITLE", 0);
    c->m_InvestorHUD = c->m_btnInvestor->gameObject();
    c->m_btnRocket = button("RocketHUD", "POPUP_ROCKET_TITLE", -110);
    // Below the report button (-230 … -320): a button under another cannot be tapped.
    c->m_btnCustomer = button("CustomerHUD", "CUSTOMER_SERVICE", -340);
    c->m_customer = c->m_btnCustomer->gameObject();
    c->m_customer->SetActive(false);
    c->m_RocketHUD = c->m_btnRocket->gameObject();
    auto* timerObj = Engine::UI::CreateUIObject("RocketTime", c->m_RocketHUD->transform());
    auto* tr = timerObj->GetComponent<Engine::UI::RectTransform>();
    // Anchored by its own bottom edge to the button's bottom edge, then moved 40 down; being 40
    // high, it hangs directly below the button and does not cover the label.
    tr->anchorMin = tr->anchorMax = tr->pivot = {0.5f, 0};
    tr->anchoredPosition = {0, -40};
    tr->sizeDelta = {220, 40};
    auto* text = timerObj->AddComponent<Engine::UI::Text>();
    text->fontSize = 24;
    c->m_rocketTime = timerObj->AddComponent<UIWidgets::TimerElement>();
    c->m_rocketTime->m_text = text;
    timerObj->SetActive(false);
    // The progress screen's button, under the two boosts (shown in the main park only).
    c->m_reportButton = button("ReportButton", "STR_PARK_REPORT", -230);
    c->m_InvestorHUD->SetActive(false);
    c->m_RocketHUD->SetActive(false);
    column->SetActive(true);
    return c;
}

// A set isAdReady replaces the ads service entirely. With neither present the answer is false,
// which hides the buttons that depend on an advertisement.
bool InvestorHUDController::AdReady(const std::string& placement) const {
    if (isAdReady) return isAdReady(placement);
    return m_ads && m_ads->IsAdReady(placement);
}

// Null until the player data is loaded, and also when there is no current park, so callers check
// the result each time. The pointer is borrowed from the player data: fetch it again rather than
// keeping it.
Progress::ParkData* InvestorHUDController::Park() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// A missing park or a missing area list counts as 0 areas, which is below kMinimumAreas and so
// keeps the boosts hidden.
int InvestorHUDController::UnlockedAreas() const {
    auto* park = Park();
    return park && park->unlockedAreas ? static_cast<int>(park->unlockedAreas->size()) : 0;
}

// Unloaded data gives false, but loaded data without a current park id counts as the main park.
bool InvestorHUDController::InMainPark() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() &&
           m_playerService->Progress().currentParkId.value_or(kMainPark) == kMainPark;
}

// The comparison is strict: 30 seconds before the stop time the rocket runs, at the stop time
// itself it no longer does. A true result also proves that the park and the clock exist, which
// UpdateRocketButton relies on.
bool InvestorHUDController::RocketRunning() const {
    auto* park = Park();
    return park && m_serverTimerManager && (park->rocketStopTime - m_serverTimerManager->GetCurrentDateTimeUtc()).TotalSeconds() > 0;
}

void InvestorHUDController::UpdateInvestorButton() {
    auto* park = Park();
    // The count is compared with <=, so 0, 1 and 2 rewards still show the button and the third
    // hides it.
    const bool show = park && park->investorCount <= kDailyLimit && UnlockedAreas() >= kMinimumAreas && AdReady(kInvestorPlacement);
    if (m_InvestorHUD) m_InvestorHUD->SetActive(show);
    // Raised on each refresh, even when the visibility has not changed.
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

// Changes visibility only. It reads startRocket as it stands, so a caller that needs the current
// rocket state must refresh that field first, as UpdateRocketButton does.
void InvestorHUDController::ShowRocketGroup() {
    auto* park = Park();
    // The first full park's guide points at the rocket and grants it without an advertisement, so the
    // button it frames must be there even before the third area or while no advertisement is ready.
    const auto* session = m_session.Get("InvestorHUDController");
    const bool firstFullGuide = session && session->rocketTutorialPending && m_playerService &&
                                m_playerService->IsPlayerDataLoaded() && !m_playerService->Progress().parkFirstFull;
    // A running rocket waives only the daily count. With rocketCount at 3 and startRocket true the
    // button stays, provided three areas are open and an advertisement is ready; the guide waives
    // all three conditions but still needs a park.
    const bool show = park && (firstFullGuide || ((park->rocketCount <= kDailyLimit || startRocket) &&
                                                  UnlockedAreas() >= kMinimumAreas && AdReady(kRocketPlacement)));
    if (m_RocketHUD) m_RocketHUD->SetActive(show);
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

void InvestorHUDController::UpdateRocketButton() {
    // Must come first: ShowRocketGroup, the countdown and the speed below all depend on this
    // value.
    startRocket = RocketRunning();
    ShowRocketGroup();
    if (startRocket && m_rocketTime && Park()) m_rocketTime->SetTimer(m_serverTimerManager, Park()->rocketStopTime, true, 1.0f);
    if (m_rocketTime) m_rocketTime->gameObject()->SetActive(startRocket);
    // The session gets the new speed before UpdateGameSpeed is raised, so a listener that reads it
    // from there finds the current value.
    if (auto* session = m_session.Get("InvestorHUDController")) session->SetGameSpeed(startRocket ? 2.0f : 1.0f);
    EventManager::Instance().Raise(GameEvents::UpdateGameSpeed{});
}

// Elapsed time is reset to zero, not reduced by one second. With frames of 0.4 s the sum goes 0.4,
// 0.8, 1.2, the check runs at 1.2 and counting starts again from 0.
void InvestorHUDController::Update() {
    m_secondsLastUpdate += Engine::Time::deltaTime();
    if (m_secondsLastUpdate < SECONDS_UPDATE_FIREWORKS) return;
    m_secondsLastUpdate = 0;
    const bool running = RocketRunning();
    // Raises only on a change, except that the first check after enabling always raises, so
    // countdown and speed are set even when no rocket runs. An expiry is noticed here, at the next
    // poll after the stop time.
    if (!m_rocketTimerEnabledChecked || running != m_rocketTimerEnabled) {
        m_rocketTimerEnabledChecked = true;
        m_rocketTimerEnabled = running;
        EventManager::Instance().Raise(GameEvents::ReceiveRocketAwardEvent{});
    }
}

void InvestorHUDController::ShowInvestorPopUp() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Investor, .force = false, .reason = Popups::PopupReason::Investor});
}

void InvestorHUDController::ShowRoketPopUp() {
    auto& bus = EventManager::Instance();
    // While a rocket runs the tap only shows a message, so a second one cannot be requested from
    // this button.
    if (startRocket) {
        bus.Raise(GameEvents::ShowFloatingMessage{
            .key = "", .identifier = "rocket_running", .secondsToShow = 0, .customString = VModules::Localization::Tr(TextKeys::FLOATING_ROCKET_RUNNING)});
        return;
    }
    // Until the first full park is recorded, the mask raised by OnParkFirstFullToRocket may still
    // frame this button, so it is taken down before the popup opens.
    if (m_playerService && m_playerService->IsPlayerDataLoaded() && !m_playerService->Progress().parkFirstFull)
        bus.Raise(GameEvents::HideTutorialMaskRequest{});
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Rocket, .force = false, .reason = Popups::PopupReason::Rocket});
}

void InvestorHUDController::OnClickReportButton() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::ReportAndTrophiesPopup, .force = false, .reason = Popups::PopupReason::Screen});
}

// Also the handler for the daily count refresh, since both boosts depend on those counts. It
// leaves the countdown and the game speed alone; those belong to UpdateRocketButton.
void InvestorHUDController::OnCurrentParkUpdated() {
    if (m_reportButton) m_reportButton->gameObject()->SetActive(InMainPark());
    UpdateInvestorButton();
    ShowRocketGroup();
}

void InvestorHUDController::Start() {
    UpdateInvestorButton();
    UpdateRocketButton();
    if (m_reportButton) m_reportButton->gameObject()->SetActive(InMainPark());
    // ShowCustomerGroup returns early on other channels without touching the button, so the hidden
    // state is set here first.
    if (m_customer) m_customer->SetActive(false);
    ShowCustomerGroup();
}

void InvestorHUDController::OnParkExpanded(const GameEvents::ParkExpanded&) {
    UpdateInvestorButton();
    UpdateRocketButton();
    if (m_reportButton) m_reportButton->gameObject()->SetActive(InMainPark());
    ShowCustomerGroup();
}

void InvestorHUDController::ShowCustomerGroup() {
    if (!m_customer || Qn::GlobalDate::gameChannel != Qn::GlobalDate::Channel::CSJ) return;
    // Counts the main park's areas from parksData, not the current park's, so the button does not
    // depend on which park is open. Anything missing on the way leaves 0, which hides it.
    size_t areas = 0;
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (const auto& parks = m_playerService->Progress().parksData)
            if (const auto* main = parks->TryGet(kMainPark); main && *main && (*main)->unlockedAreas) areas = (*main)->unlockedAreas->size();
    // Strictly more than the limit: 5 open areas keep the button hidden, 6 show it.
    m_customer->SetActive(areas > static_cast<size_t>(kCustomerServiceAreas));
}

// Runs login, then the conversation, each reporting through a callback. The callbacks capture
// copies and the raw social pointer, never this, so a late answer does not touch the controller;
// the social service, however, must still exist when the login answers.
void InvestorHUDController::OpenCustomerServiceConversation() {
    if (Qn::GlobalDate::gameChannel != Qn::GlobalDate::Channel::CSJ) return;
    Qn::ISocialService* social = m_social;
    // Logged only when a default step would need the absent service. The flow still continues, and
    // the defaults below answer with a failure so that the player gets a text.
    if (!social && (!wechatLogin || !openCustomerConversation))
        BFTLogger::LogError("[InvestorHUD] no social service: the customer-service conversation cannot open");
    auto login = wechatLogin ? wechatLogin : [social](std::function<void(bool)> done) {
        if (!social) return done(false);
        social->Login(Qn::LoginType::TYPE_WX, std::move(done));
    };
    auto open = openCustomerConversation ? openCustomerConversation : [social](std::function<void(int32_t)> done) {
        // Code 0 is neither 1000 nor 1001, so it ends in the FLOATING_OLD_WECHAT text.
        if (!social) return done(0);
        social->OpenWxCustomer(kCustomerServiceCompanyId, kCustomerServiceUrl,
                               [done = std::move(done)](int32_t code, const std::string&) { done(code); });
    };
    auto tell = [](const std::string& text) {
        EventManager::Instance().Raise(
            GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0, .customString = text});
    };
    login([open, tell](bool loggedIn) {
        if (!loggedIn) return tell(VModules::Localization::Tr(TextKeys::FLOATING_WECHAT_LOGIN_FAILED));
        open([tell](int32_t code) {
            if (code == 1000) return;  // the conversation is open
            tell(VModules::Localization::Tr(code == 1001 ? TextKeys::FLOATING_NO_WECHAT : TextKeys::FLOATING_OLD_WECHAT));
        });
    });
}

// Prepares the rocket button for the guide. Clearing startRocket makes a tap open the popup
// instead of the "already running" message; the saved stop time is not changed here.
void InvestorHUDController::OnParkFirstFullToRocket(const GameEvents::ParkFirstFullToRocketEvent&) {
    if (startRocket) {
        startRocket = false;
        if (m_rocketTime) {
            m_rocketTime->StopTimer();
            m_rocketTime->gameObject()->SetActive(false);
        }
    }
    // With startRocket false the daily count decides again, and zero is within kDailyLimit.
    if (auto* park = Park()) park->rocketCount = 0;
    // Visibility is refreshed before the mask is requested, because the mask frames this button's
    // transform.
    ShowRocketGroup();
    if (m_RocketHUD)
        EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = m_RocketHUD->transform(),
                                                                            .m_worldObj = false,
                                                                            .m_showHand = true,
                                                                            .m_handtop = true,
                                                                            .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TRY_SPEED_UP)}});
}

void InvestorHUDController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    if (e.goingToWorldMap) {
        if (m_ButtonsContainer) {
            // The controller lives on the column: hide its children, not itself, so it still hears the way back.
            for (auto* child : m_ButtonsContainer->transform()->children()) child->gameObject()->SetActive(false);
        }
        // Remembers that the buttons were hidden for the map, so that only the next event not
        // going there restores them. Moving directly between parks finds the flag false and
        // changes nothing here.
        m_worldMapActive = true;
    } else if (m_worldMapActive) {
        m_worldMapActive = false;
        // Each button returns through its own rule instead of being switched on outright, since
        // counts, areas or the park may have changed meanwhile.
        if (m_reportButton) m_reportButton->gameObject()->SetActive(InMainPark());
        UpdateInvestorButton();
        ShowRocketGroup();
        ShowCustomerGroup();
    }
}

void InvestorHUDController::OnEnable() {
    // A non-empty m_subscriptions stands for all three registrations: events, taps and the parks
    // manager. OnDisable therefore has to undo them together, and a repeated OnEnable adds no
    // second handlers.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::ReceiveInvestorAwardEvent>(this, &InvestorHUDController::OnInvestorAward);
    m_subscriptions.Listen<GameEvents::ReceiveRocketAwardEvent>(this, &InvestorHUDController::OnRocketAward);
    m_subscriptions.Listen<GameEvents::ParkFirstFullToRocketEvent>(this, &InvestorHUDController::OnParkFirstFullToRocket);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &InvestorHUDController::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &InvestorHUDController::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::RefreshDailyCountEvent>(this, &InvestorHUDController::OnRefreshDailyCount);
    m_taps.Clear();
    m_taps.Listen(m_btnInvestor, [this] { ShowInvestorPopUp(); });
    m_taps.Listen(m_btnRocket, [this] { ShowRoketPopUp(); });
    m_taps.Listen(m_reportButton, [this] { OnClickReportButton(); });
    m_taps.Listen(m_btnCustomer, [this] { OpenCustomerServiceConversation(); });
    // Attached only if Construct has already supplied the parks manager. The handler is keyed by
    // this, which is how OnDisable removes it.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
}

void InvestorHUDController::OnDisable() {
    // Reset before the early return, so the first poll after enabling again announces the rocket
    // state even if it is the same as before.
    m_rocketTimerEnabledChecked = false;
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_taps.Clear();
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
}

}  // namespace Bustlefield::Screens

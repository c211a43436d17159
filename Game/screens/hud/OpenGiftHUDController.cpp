/*
 * Turns three saved end times and claim flags into HUD buttons with countdowns. Start events reach
 * StartGift, which writes a new end time into the player's progress, and finish events reach
 * EndGift; both go on to Refresh, which works out visibility from the switch, the saved fields,
 * the clock and the current park. A Watch coroutine refreshes a running gift again at its end, and
 * a park change refreshes all three. Build has to fill the groups before OnEnable listens on their
 * buttons. Construct and OnEnable may come in either order: the later one attaches the park
 * listener.
 */
#include "Game/screens/hud/OpenGiftHUDController.h"

#include "Engine/UI/UI.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "Game/ui/widgets/Toggles.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Screens {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Asked of the ads service only when no openGiftAdReady callback is set.
constexpr const char* kOpenGiftPlacement = "level_win_mfzs";
constexpr const char* kMainPark = "main";

// Pointers into the live ProgressData, so a write through them changes the saved state itself;
// they must not outlive that object.
struct GiftFields {
    Engine::DateTime* end;
    bool* claimed;
};
// Maps a gift to its end time and the one flag that stops it. The opening gift has a second flag,
// openGiftClaimFree, which is left out here, so setting that one alone does not end the gift.
GiftFields Fields(Progress::ProgressData& p, OpenGiftHUDController::Gift gift) {
    switch (gift) {
        case OpenGiftHUDController::Gift::Opening: return {&p.openGiftFinishTime, &p.openGiftClaimAD};
        case OpenGiftHUDController::Gift::Extend: return {&p.extendGiftFinishTime, &p.extendGiftClaim};
        default: return {&p.unlockBuildGiftFinishTime, &p.unlockBuildGiftClaim};
    }
}
Popups::Popup PopupOf(OpenGiftHUDController::Gift gift) {
    switch (gift) {
        case OpenGiftHUDController::Gift::Opening: return Popups::Popup::OpenGift;
        case OpenGiftHUDController::Gift::Extend: return Popups::Popup::ExtendGift;
        default: return Popups::Popup::UnlockBuildGift;
    }
}
}  // namespace

OpenGiftHUDController* OpenGiftHUDController::Build(Engine::Transform* hud) {
    auto* column = Engine::UI::CreateUIObject("GiftButtons", hud);
    auto* rect = column->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    rect->anchoredPosition = {-24, -140};
    rect->sizeDelta = {220, 420};
    // The column stays inactive while it is assembled, because OnEnable listens on the buttons of
    // the three groups and these are assigned only further down.
    column->SetActive(false);
    // The column's backing shows only while one of its gifts does; taps pass through it to the park.
    auto* backing = column->AddComponent<Engine::UI::Image>();
    backing->color = Engine::Color(0, 0, 0, 0.25f);
    backing->raycastTarget = false;
    column->AddComponent<UIWidgets::TopRightVerticalContainer>()->m_image = backing;
    auto* controller = column->AddComponent<OpenGiftHUDController>();
    // Builds one gift's group, 130 high: the button takes the top 90 and the countdown the bottom
    // 40. The groups start at 0, -140 and -280, which leaves gaps of 10 and ends the last at -410,
    // inside the column's 420.
    auto group = [column](const char* name, const char* label, float y) {
        Group g;
        g.hud = Engine::UI::CreateUIObject(name, column->transform());
        auto* r = g.hud->GetComponent<Engine::UI::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {1, 1};
        r->anchoredPosition = {0, y};
        r->sizeDelta = {220, 130};
        auto b = Popups::BuildButton("Button", g.hud->transform(), VModules::Localization::Localization::GetTranslation(label), false);
        Popups::Localize(b.label, label);
        auto* br = b.button->GetComponent<Engine::UI::RectTransform>();
        br->anchorMin = br->anchorMax = br->pivot = {0.5f, 1};
        br->anchoredPosition = {0, 0};
        br->sizeDelta = {220, 90};
        g.button = b.button;
        auto* timerObj = Engine::UI::CreateUIObject("Timer", g.hud->transform());
        auto* tr = timerObj->GetComponent<Engine::UI::RectTransform>();
        tr->anchorMin = tr->anchorMax = tr->pivot = {0.5f, 0};
        tr->sizeDelta = {220, 40};
        auto* text = timerObj->AddComponent<Engine::UI::Text>();
        text->fontSize = 24;
        g.timer = timerObj->AddComponent<UIWidgets::TimerElement>();
        g.timer->m_text = text;
        // The gift's closing-soon notification is rescheduled from this countdown.
        auto* reschedule = timerObj->AddComponent<UIWidgets::NotificationUIReschedule>();
        reschedule->m_titleKey = "PUSH_EVENT_CLOSE_SOON_TITLE";
        reschedule->m_messageKey = "PUSH_EVENT_CLOSE_SOON_DESCRIPTION";
        reschedule->m_data = name;
        // Hidden until Refresh finds the gift running in the main park.
        g.hud->SetActive(false);
        return g;
    };
    controller->m_openGift = group("OpenGiftHUD", "POPUP_OPEN_GIFT_TITLE", 0);
    controller->m_extendGift = group("ExtendGiftHUD", "POPUP_EXTEND_GIFT_TITLE", -140);
    controller->m_unlockBuildGift = group("UnlockBuildGiftHUD", "POPUP_UNLOCK_BUILD_GIFT_TITLE", -280);
    column->SetActive(true);
    return controller;
}

void OpenGiftHUDController::Construct(Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService,
                                      ParksSystem::IParksManager* parksManager, Shops::IAdsService* ads) {
    m_serverTimerManager = clock;
    m_ads = ads;
    m_playerService = playerService;
    // A non-empty m_subscriptions means OnEnable has already run, so the park listener has to move
    // from the old manager to the new one. The removal comes before m_parksManager is overwritten,
    // or the old manager would keep a callback to this object. When not yet enabled, OnEnable adds
    // the listener instead.
    if (!m_subscriptions.Empty() && m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_parksManager = parksManager;
    if (!m_subscriptions.Empty() && m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { RefreshAll(); });
}

OpenGiftHUDController::Group& OpenGiftHUDController::GroupOf(Gift gift) {
    return gift == Gift::Opening ? m_openGift : gift == Gift::Extend ? m_extendGift : m_unlockBuildGift;
}

bool OpenGiftHUDController::Switch(Gift gift) const {
    const auto& tuning = Qn::GlobalDate::checkNetData;
    return gift == Gift::Opening ? tuning.openingGiftAD : gift == Gift::Extend ? tuning.extendGiftAD : tuning.unlockBuildGiftAD;
}

// Without a clock this gives a default DateTime, which is no real time; IsRunning and StartGift
// therefore test the clock themselves before using it.
Engine::DateTime OpenGiftHUDController::Now() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime{};
}

// Null stands for both a missing service and data not loaded yet, so callers need a single test. A
// non-null result also proves m_playerService is set.
Progress::ProgressData* OpenGiftHUDController::Progress() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
}

// A save without a park id counts as the main park; without loaded progress the answer is false.
bool OpenGiftHUDController::InMainPark() const {
    auto* progress = Progress();
    return progress && progress->currentParkId.value_or(kMainPark) == kMainPark;
}

bool OpenGiftHUDController::IsRunning(Gift gift) const {
    auto* progress = Progress();
    if (!progress || !m_serverTimerManager) return false;
    const auto fields = Fields(*progress, gift);
    // The comparison is strict: a gift ending at 10:00:00 is still running at 09:59:59 and over at
    // 10:00:00.
    return Now() < *fields.end && !*fields.claimed;
}

// Picks up gifts saved by an earlier session, for which no start event comes in this one.
void OpenGiftHUDController::Start() { RefreshAll(); }

void OpenGiftHUDController::RefreshAll() {
    Refresh(Gift::Opening);
    Refresh(Gift::Extend);
    Refresh(Gift::UnlockBuild);
}

// Recomputes one gift's button from the current state and keeps no result of its own, so it can be
// called repeatedly.
void OpenGiftHUDController::Refresh(Gift gift) {
    Group& g = GroupOf(gift);
    auto hide = [&g] {
        if (g.hud) g.hud->SetActive(false);
    };
    if (!Switch(gift)) return hide();
    if (gift == Gift::Opening) {
        // A set callback replaces the ads service altogether. With neither of them the gift counts
        // as not ready and stays hidden.
        const bool ready = openGiftAdReady ? openGiftAdReady() : m_ads && m_ads->IsAdReady(kOpenGiftPlacement);
        if (!ready) return hide();
    }
    const bool running = IsRunning(gift);
    if (running) {
        // IsRunning returned true, so Progress() and the clock are both non-null here. Countdown
        // and watch are started in other parks too; only the visibility below depends on the main
        // park.
        if (g.timer) g.timer->SetTimer(m_serverTimerManager, *Fields(*Progress(), gift).end, true, 1.0f);
        // The previous watch is stopped first, otherwise its handle would be overwritten and two
        // watches would wait on the same gift.
        if (g.watch) StopCoroutine(*g.watch);
        g.watch = StartCoroutine(Watch(gift));
    }
    if (g.hud) g.hud->SetActive(running && InMainPark());
    if (gift != Gift::Opening) EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

// Waits for the end time it copied at its start. If the opening gift is started again, the new end
// is followed because Refresh replaces this coroutine. The clock is read again about once a
// second, so a gift with 90 seconds left takes about 90 waits.
Engine::Routine OpenGiftHUDController::Watch(Gift gift) {
    auto* progress = Progress();
    if (!progress) co_return;
    const Engine::DateTime end = *Fields(*progress, gift).end;
    if (Now() >= end) {
        GroupOf(gift).watch.reset();
        Refresh(gift);
        co_return;
    }
    while ((end - Now()).TotalSeconds() > 0) co_await Engine::Wait::Seconds(1.0f);
    // The handle is dropped before Refresh, which would otherwise try to stop the very coroutine
    // that is calling it.
    GroupOf(gift).watch.reset();
    Refresh(gift);
}

void OpenGiftHUDController::OnClick(Gift gift) {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = PopupOf(gift), .force = false, .reason = Popups::PopupReason::Screen});
}

void OpenGiftHUDController::StartGift(Gift gift) {
    auto* progress = Progress();
    if (!Switch(gift) || !progress || !m_serverTimerManager) return;
    // The opening gift is exempt: each of its start events sets a new end, one day from that
    // moment.
    if (gift != Gift::Opening && IsRunning(gift)) return;  // a running gift is not restarted
    auto fields = Fields(*progress, gift);
    *fields.end = Now().AddDays(1);
    *fields.claimed = false;
    if (gift == Gift::Opening) progress->openGiftClaimFree = false;
    Refresh(gift);
    // The expansion and build gifts open their popup at once, as if tapped; the opening gift waits
    // for a tap.
    if (gift != Gift::Opening) OnClick(gift);
    m_playerService->Save("", false);
}

// Writes neither the end time nor the claim flag. The button goes away only if the flag was set
// before the finish event or the time has run out; otherwise Refresh shows the gift again and
// starts a new watch.
void OpenGiftHUDController::EndGift(Gift gift) {
    if (!Switch(gift)) return;
    Group& g = GroupOf(gift);
    if (g.watch) StopCoroutine(*g.watch);
    g.watch.reset();
    Refresh(gift);
}

void OpenGiftHUDController::OnEnable() {
    // The subscriptions double as the enabled marker, which Construct and OnDisable test as well;
    // a second call must not register the handlers twice.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::OpenGiftStartEvent>(this, &OpenGiftHUDController::OnOpenGiftStart);
    m_subscriptions.Listen<GameEvents::ExtendGiftStartEvent>(this, &OpenGiftHUDController::OnExtendGiftStart);
    m_subscriptions.Listen<GameEvents::UnlockBuildGiftStartEvent>(this, &OpenGiftHUDController::OnUnlockBuildGiftStart);
    m_subscriptions.Listen<GameEvents::OpenGiftFinishEvent>(this, &OpenGiftHUDController::OnOpenGiftFinish);
    m_subscriptions.Listen<GameEvents::ExtendGiftFinishEvent>(this, &OpenGiftHUDController::OnExtendGiftFinish);
    m_subscriptions.Listen<GameEvents::UnlockBuildGiftFinishEvent>(this, &OpenGiftHUDController::OnUnlockBuildGiftFinish);
    // The gift is captured by value, since the loop variable is gone by the time a tap arrives.
    for (Gift gift : {Gift::Opening, Gift::Extend, Gift::UnlockBuild}) m_taps.Listen(GroupOf(gift).button, [this, gift] { OnClick(gift); });
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { RefreshAll(); });
}

void OpenGiftHUDController::OnDisable() {
    // OnDestroy calls this too, so after an earlier disable the second call finds nothing to undo.
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_taps.Clear();
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
}

}  // namespace Bustlefield::Screens

/*
 * Shows the park's boost from boosters other than fireworks on the HUD, with a countdown. Build
 * makes the hidden label, and Initialize hooks it to the booster service's updates and the park
 * events. From then on each update runs Refresh, which reads the service's list afresh and shows
 * or hides the label. Entering a park only sets the currency icon, and leaving one hides the
 * label. Dispose must run before the object goes, as the service holds a callback into it.
 */
#include "Game/economy/boosters/ParkRevenueBoosterTimer.h"

#include <cmath>

#include "Engine/UI/UI.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using VEventManager::EventManager;

namespace {
// A booster without an id counts as a reward booster, since its id reads as an empty string.
bool IsFireworks(const ParksSystem::ExpirationParkRevenueBooster& b) {
    return b.id.value_or("").find("fireworks") != std::string::npos;
}
}  // namespace

ParkRevenueBoosterTimer* ParkRevenueBoosterTimer::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("RevenueBoosterTimer", hud);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {260, -200};
    rect->sizeDelta = {200, 90};
    auto* c = holder->AddComponent<ParkRevenueBoosterTimer>();
    // Hiding switches off just this child, so the holder that carries the behaviour stays active.
    c->m_root = Engine::UI::CreateUIObject("Root", holder->transform());
    auto* rootRect = c->m_root->GetComponent<Engine::UI::RectTransform>();
    rootRect->anchorMin = {0, 0};
    rootRect->anchorMax = {1, 1};
    rootRect->sizeDelta = {0, 0};
    c->m_root->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.1f, 0.45f, 0.2f, 0.85f);
    c->m_currency = Currencies::CurrencyItem::Build(c->m_root->transform(), Currencies::CurrencyType::Soft, true,
                                                    Currencies::CurrencyIconPosition::Left);
    const auto lines = UIWidgets::BuildValueOverCountdown(c->m_root->transform());
    c->m_multiplierText = lines.value;
    c->m_timer = lines.countdown;
    c->m_root->SetActive(false);
    return c;
}

// Rounds to tenths first so that a carry reaches the whole part: 1.96 gives 20 tenths and "x2",
// 1.5 gives 15 and "x1.5".
std::string ParkRevenueBoosterTimer::MultiplierText(float value) {
    const double tenths = std::round(static_cast<double>(value) * 10.0);
    const long long whole = static_cast<long long>(tenths) / 10;
    const long long decimal = std::llabs(static_cast<long long>(tenths) % 10);
    return "x" + std::to_string(whole) + (decimal ? "." + std::to_string(decimal) : "");
}

void ParkRevenueBoosterTimer::Initialize() {
    // A filled subscription list marks the label as started, so a second call can't add the
    // callback again.
    if (!m_subscriptions.Empty()) return;
    if (m_boosters) m_boosters->RevenueBoostersUpdated().Add(this, [this] { Refresh(); });
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ParkRevenueBoosterTimer::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &ParkRevenueBoosterTimer::OnParkUninitialised);
}

void ParkRevenueBoosterTimer::Dispose() {
    // OnDestroy calls this too; a second run finds no subscriptions and stops here.
    if (m_subscriptions.Empty()) return;
    if (m_boosters) m_boosters->RevenueBoostersUpdated().Remove(this);
    m_subscriptions.Clear();
}

void ParkRevenueBoosterTimer::Hide() {
    if (m_timer) m_timer->StopTimer();
    if (m_root) m_root->SetActive(false);
}

void ParkRevenueBoosterTimer::Refresh() {
    const auto* active = m_boosters ? m_boosters->ActiveParkRevenueBooster() : nullptr;
    const ParksSystem::ExpirationParkRevenueBooster* firstReward = nullptr;
    const ParksSystem::ExpirationParkRevenueBooster* firstFireworks = nullptr;
    if (active)
        for (auto& b : *active) {
            if (!b) continue;
            if (IsFireworks(*b)) {
                if (!firstFireworks) firstFireworks = b.get();
            } else if (!firstReward) {
                firstReward = b.get();
            }
        }
    // A fireworks booster running alone doesn't show the label.
    if (!firstReward) {
        Hide();
        return;
    }
    // m_boosters can't be null here, since firstReward came from its list. The fireworks share
    // comes off the total: 3.5 less a fireworks booster of 1.5 shows "x2".
    float shown = m_boosters->CurrentRevenueBoosterMultiplier();
    if (firstFireworks && firstFireworks->parkRevenueBooster) shown -= firstFireworks->parkRevenueBooster->revenueMultiplier;
    if (m_multiplierText) m_multiplierText->SetText(MultiplierText(shown));
    if (m_timer) m_timer->SetTimer(m_clock, firstReward->expirationDate, /*isUtcTime=*/true, 1.0f);
    if (m_root) m_root->SetActive(true);
}

void ParkRevenueBoosterTimer::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (m_ledger && m_currency) m_currency->SetCurrency(m_ledger->CurrentPark().SoftCurrency());
}

void ParkRevenueBoosterTimer::OnParkUninitialised(const GameEvents::ParkUninitialised&) { Hide(); }

}  // namespace Bustlefield::ParkFeatures

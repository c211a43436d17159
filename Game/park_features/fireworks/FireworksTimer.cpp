/*
 * Runs a small HUD panel showing how long the fireworks last and how strong their income boost is.
 * Build lays it out hidden; Initialize then starts listening and hands over the spinner templates,
 * so Construct must have set the boost factory before that. From there, bus events switch m_root
 * on and off, while calls through IFireworksTimer change the target date and the label without
 * touching visibility.
 */
#include "Game/park_features/fireworks/FireworksTimer.h"

#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/park_features/fireworks/FireworksSpinner.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// The wheel's colour tiers, lowest boost first (the boosts sheet's colour column counts from 1).
const Engine::Color kTierColours[] = {
    Engine::Color(0.25f, 0.55f, 0.95f, 1), Engine::Color(0.3f, 0.8f, 0.35f, 1),
    Engine::Color(0.85f, 0.35f, 0.9f, 1), Engine::Color(1.0f, 0.7f, 0.1f, 1)};
}  // namespace

// The component sits on the holder and only the Root child is switched off, so hiding the panel
// does not deactivate the object that carries the timer.
FireworksTimer* FireworksTimer::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("FireworksTimer", hud);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {260, -300};
    rect->sizeDelta = {200, 90};
    auto* c = holder->AddComponent<FireworksTimer>();
    c->m_root = Engine::UI::CreateUIObject("Root", holder->transform());
    c->m_root->GetComponent<Engine::UI::RectTransform>()->Stretch();
    c->m_root->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.35f, 0.12f, 0.45f, 0.85f);
    c->m_currencyItem = Currencies::CurrencyItem::Build(c->m_root->transform(), Currencies::CurrencyType::Soft, true,
                                                        Currencies::CurrencyIconPosition::Left);
    const auto lines = UIWidgets::BuildValueOverCountdown(c->m_root->transform());
    c->m_incomeBoostLabel = lines.value;
    c->m_timerElement = lines.countdown;
    // Incremented before use, so kTierColours[0] becomes tier 1 and kTierColours[3] tier 4.
    int tier = 0;
    for (const auto& colour : kTierColours) c->m_spinnerItemPrefabs.push_back(FireworksFestivalSpinnerItem::Template(++tier, colour));
    c->m_root->SetActive(false);
    return c;
}

void FireworksTimer::Initialize() {
    // A non-empty subscription set doubles as the started flag: without this check a second call
    // would listen twice and set the factory up again. Dispose empties it, after which Initialize
    // works once more.
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::FireworksEnableTimerEvent>(this, &FireworksTimer::OnEnableTimer);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &FireworksTimer::OnParkUninitialised);
    if (m_fireworksBoostFactory) m_fireworksBoostFactory->Setup(m_spinnerItemPrefabs);
}

void FireworksTimer::Dispose() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

// Takes the look from a real spinner item: the factory builds one for this boost, its label moves
// into the panel and the rest is thrown away. If no item or no label comes back, the old label
// stays.
void FireworksTimer::ReplaceIncomeBoostTextComponent(int32_t boost) {
    if (!m_fireworksBoostFactory || !m_incomeBoostLabel) return;
    auto* temporary = m_fireworksBoostFactory->CreateFestivalSpinnerItem(boost, transform());
    auto* label = temporary ? temporary->BoostLabel() : nullptr;
    if (!label) {
        if (temporary) Engine::GameObject::Destroy(temporary->gameObject());
        return;
    }
    auto* old = m_incomeBoostLabel;
    auto* oldRect = old->GetComponent<Engine::UI::RectTransform>();
    auto* newRect = label->GetComponent<Engine::UI::RectTransform>();
    // The tier's label takes the old label's place, its look comes with it.
    label->transform()->SetParent(old->transform()->parent(), false);
    label->transform()->SetLocalPosition(old->transform()->localPosition());
    label->transform()->SetLocalRotation(old->transform()->localRotation());
    label->transform()->SetLocalScale(old->transform()->localScale());
    if (oldRect && newRect) {
        newRect->anchorMin = oldRect->anchorMin;
        newRect->anchorMax = oldRect->anchorMax;
        newRect->pivot = oldRect->pivot;
        newRect->anchoredPosition = oldRect->anchoredPosition;
        newRect->sizeDelta = oldRect->sizeDelta;
    }
    // Size, alignment and text come from the old label, so the boost still reads the same until
    // SetBoostText is called. The colour is not copied, which leaves the tier's own.
    label->fontSize = old->fontSize;
    label->alignment = old->alignment;
    label->SetText(old->PlainText());
    label->gameObject()->SetName(old->gameObject()->name());
    Engine::GameObject::Destroy(old->gameObject());
    m_incomeBoostLabel = label;
    // Has to follow the SetParent above: while the label still belonged to this item, destroying
    // the item would have taken the label along.
    Engine::GameObject::Destroy(temporary->gameObject());
}

void FireworksTimer::SetBoostText(const std::string& text) {
    if (m_incomeBoostLabel) m_incomeBoostLabel->SetText(text);
}

Engine::DateTime FireworksTimer::GetTimer() const { return m_timerElement ? m_timerElement->Timer() : Engine::DateTime(); }

bool FireworksTimer::IsTimerActive() const { return m_timerElement && m_timerElement->IsTimerActive(); }

void FireworksTimer::SetTimer(Engine::DateTime date) {
    if (m_timerElement) m_timerElement->SetTimer(m_serverTimerManager, date, /*isUtcTime=*/true, 1.0f);
}

void FireworksTimer::StopTimer() {
    if (!m_timerElement) return;
    const auto now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime();
    // The past target goes in before the stop, so GetTimer no longer gives the end of the last
    // show.
    m_timerElement->SetTimer(m_serverTimerManager, now.AddDays(-3650), true, 1.0f);
    m_timerElement->StopTimer();
}

// An event that repeats the present state ends at the first check. The currency is read at the
// moment of showing, from the park that is current then, and set before the root is switched on.
void FireworksTimer::OnEnableTimer(const GameEvents::FireworksEnableTimerEvent& e) {
    if (!m_root || m_root->activeInHierarchy() == e.enable) return;
    if (e.enable && m_currencyItem && m_playerCurrencyManager)
        m_currencyItem->SetCurrency(m_playerCurrencyManager->CurrentPark().SoftCurrency());
    m_root->SetActive(e.enable);
}

void FireworksTimer::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    if (m_root) m_root->SetActive(false);
}

}  // namespace Bustlefield::ParkFeatures

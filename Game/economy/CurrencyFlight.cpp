/*
 * Moves claimed amounts through two stages: Hold books an amount in m_held and makes the counter
 * hide it, then Launch takes it out of m_held and splits it among coins. Update ages the coins,
 * and Arrive hands each share to the counter through Land. An amount is therefore in m_held or in
 * coin shares, not in both, which is what lets LandAll settle everything without paying twice.
 * Counters and coin objects are kept as Refs and checked before use, since either may be destroyed
 * during a flight.
 */
#include "Game/economy/CurrencyFlight.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

using Currencies::Currency;
using Currencies::CurrencyItem;
using namespace Engine::UI;

namespace {
constexpr float kCoinSize = 72;       // layer units, at the start
constexpr float kBurstRadius = 90;    // how far the coins scatter before they fly
constexpr float kPulseSeconds = 0.18f, kPulseScale = 1.3f;
// The golden angle in radians: successive coins turn by about 137.5 degrees, so any number of them
// spreads around the start without lining up.
constexpr float kGoldenAngle = 2.39996323f;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
float EaseIn(float t) { return t * t; }
Engine::Vector2 Lerp(Engine::Vector2 a, Engine::Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Coins aim at the icon while it is visible; a counter that hides its icon is targeted, and
// pulsed, as a whole.
Engine::UI::RectTransform* TargetRect(CurrencyItem* counter) {
    if (auto* icon = counter->m_currencyIcon; icon && icon->gameObject()->activeInHierarchy()) return icon->rectTransform();
    return counter->GetComponent<RectTransform>();
}
}  // namespace

CurrencyFlight* CurrencyFlight::Build(Engine::Transform* parent) {
    auto* layer = CreateUIObject("CurrencyFlight", parent);
    layer->GetComponent<RectTransform>()->Stretch();
    layer->transform()->SetAsLastSibling();
    auto* flight = layer->AddComponent<CurrencyFlight>();
    flight->m_rect = layer->GetComponent<RectTransform>();
    return flight;
}

void CurrencyFlight::OnEnable() {
    m_subscriptions.Listen<ClaimedCurrencyQueuedEvent>(this, &CurrencyFlight::OnQueued);
    m_subscriptions.Listen<RewardOpenSequenceShownEvent>(this, &CurrencyFlight::OnSequenceShown);
}

// Gone or hidden, the flight gives back all it holds: no counter stays short.
void CurrencyFlight::OnDisable() {
    // Dropping the subscriptions here pairs with OnEnable, so enabling the layer again does not
    // make it hear each event twice.
    m_subscriptions.Clear();
    LandAll();
}

// Harmless after OnDisable has already landed everything: the coin list is empty and the held
// amounts are zero.
void CurrencyFlight::OnDestroy() { LandAll(); }

int64_t CurrencyFlight::Held(Currency currency) const {
    auto it = m_held.find(currency);
    return it == m_held.end() ? 0 : it->second;
}

// An amount of 3 gives 3 coins and 500 gives 8; the lower bound of 1 keeps the count usable as a
// divisor.
int CurrencyFlight::CoinsFor(int64_t amount) {
    return static_cast<int>(std::clamp<int64_t>(amount, 1, kMaxCoins));
}

int64_t CurrencyFlight::Share(int64_t amount, int count, int index) {
    if (count <= 0 || amount <= 0) return 0;
    // Cumulative shares: coin i lands amount*(i+1)/count in all, so the last lands the remainder.
    auto upTo = [&](int i) { return static_cast<int64_t>(static_cast<long double>(amount) * i / count); };
    // Rounding the running totals instead of the shares loses nothing: 10 over 8 coins gives
    // totals 1, 2, 3, 5, 6, 7, 8, 10 and so shares 1, 1, 1, 2, 1, 1, 1, 2.
    return upTo(index + 1) - upTo(index);
}

// The counter is found by an event that listeners answer in place: it is read back as soon as
// Raise returns, and stays null when nobody has filled it in.
CurrencyItem* CurrencyFlight::CounterOf(Currency currency) {
    CurrencyCounterQuery query{.currency = currency};
    VEventManager::EventManager::Instance().Raise(query);
    return query.counter;
}

void CurrencyFlight::OnQueued(const ClaimedCurrencyQueuedEvent& e) { Hold(e.currency, e.amount); }

// The sequence is over: an amount still held was credited and never shown.
void CurrencyFlight::OnSequenceShown(const RewardOpenSequenceShownEvent&) { LandAll(); }

void CurrencyFlight::Hold(Currency currency, int64_t amount) {
    if (amount <= 0) return;
    auto* counter = CounterOf(currency);
    if (!counter) return;  // no counter on screen: nothing to hold back
    auto& known = m_counters[currency];
    // A counter that changed since: what the old one held goes back to it first.
    if (known && known.Get() != counter) {
        known->Land(m_held[currency]);
        m_held[currency] = 0;
    }
    known = counter;
    counter->HoldBack(amount);
    // Must grow by the same amount as the counter's HoldBack, because Launch and LandAll give back
    // only what is recorded here.
    m_held[currency] += amount;
}

void CurrencyFlight::Launch(Currency currency, int64_t amount, Engine::Vector2 from) {
    // Only held units may fly: with 50 held, a launch of 80 sends 50, so coins cannot land more
    // than the counter is hiding.
    const int64_t held = std::min(amount, Held(currency));
    if (held <= 0) return;
    // Taken out before any exit below: from here the amount belongs to the coins, or is landed
    // directly when nothing can fly.
    m_held[currency] -= held;
    auto* counter = m_counters[currency].Get();
    if (!counter || !counter->gameObject()->activeInHierarchy() || !m_rect || !gameObject()->activeInHierarchy()) {
        if (counter) counter->Land(held);
        return;
    }
    const auto target = TargetRect(counter)->ScreenRect();
    const std::string icon = counter->m_currencyIcon ? counter->m_currencyIcon->sprite : std::string();
    const Engine::Vector2 start = ToLayer(from), end = ToLayer(target.center());
    const int count = CoinsFor(held);
    for (int i = 0; i < count; ++i) {
        Coin coin;
        auto* go = CreateUIObject("Coin", transform());
        coin.object = go;
        coin.rect = go->GetComponent<RectTransform>();
        // Anchored to the lower left corner, the origin ToLayer measures from, so its results can
        // be used as positions directly.
        coin.rect->anchorMin = coin.rect->anchorMax = {0, 0};
        coin.image = go->AddComponent<Image>();
        coin.image->sprite = icon;
        coin.image->preserveAspect = true;
        coin.image->raycastTarget = false;  // the coins never take a tap from what lies under them
        coin.currency = currency;
        coin.share = Share(held, count, i);
        // Negative ages stagger the launch: coin 0 starts at once and coin 7 waits 0.49 seconds.
        coin.age = -kStagger * static_cast<float>(i);
        coin.from = start;
        const float a = kGoldenAngle * static_cast<float>(i);
        // Varies the scatter distance from coin to coin. With 8 coins the remainder runs 0, 5, 2,
        // 7, 4, 1, 6, 3, giving radii from 49.5 up to about 85 units in mixed order.
        const float r = kBurstRadius * (0.55f + 0.45f * static_cast<float>((i * 5) % count) / static_cast<float>(count));
        coin.burst = {start.x + r * std::cos(a), start.y + r * std::sin(a)};
        coin.to = end;
        Place(coin, start, kCoinSize, coin.age < 0 ? 0.f : 1.f);
        m_coins.push_back(coin);
    }
}

void CurrencyFlight::Update() {
    const float dt = Engine::Time::deltaTime();
    for (size_t i = 0; i < m_coins.size();) {
        Coin& coin = m_coins[i];
        coin.age += dt;
        // Checked before anything touches rect or image: those are plain pointers and are valid
        // only while the object lives.
        if (!coin.object) {
            // Destroyed with its layer: its share lands all the same.
            Arrive(coin);
            // The index stays put after an erase because the next coin moves into this slot; the
            // coin reference is no longer valid, hence the continue.
            m_coins.erase(m_coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (coin.age >= kBurstSeconds + kFlySeconds) {
            Arrive(coin);
            Engine::GameObject::Destroy(coin.object.Get());
            m_coins.erase(m_coins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (coin.age < 0) {
            Place(coin, coin.from, kCoinSize * 0.5f, 0);
        } else if (coin.age < kBurstSeconds) {
            const float t = EaseOut(coin.age / kBurstSeconds);
            Place(coin, Lerp(coin.from, coin.burst, t), kCoinSize * (0.5f + 0.5f * t), 1);
        } else {
            const float t = EaseIn((coin.age - kBurstSeconds) / kFlySeconds);
            // A curve that bows away from the straight line, so the coins swing up to the counter.
            const Engine::Vector2 control{coin.burst.x + (coin.to.x - coin.burst.x) * 0.2f,
                                          coin.burst.y + (coin.to.y - coin.burst.y) * 0.8f};
            // A quadratic curve made of nested Lerps. The control point lies 20% of the way across
            // but 80% of the way up, so the coin covers most of the height first; eased in, it is
            // only a quarter along at half time.
            const Engine::Vector2 p = Lerp(Lerp(coin.burst, control, t), Lerp(control, coin.to, t), t);
            Place(coin, p, kCoinSize * (1 - 0.45f * t), 1);
        }
        ++i;
    }
    for (size_t i = 0; i < m_pulses.size();) {
        Pulse& pulse = m_pulses[i];
        pulse.left -= dt;
        auto* counter = pulse.counter.Get();
        auto* icon = counter ? TargetRect(counter) : nullptr;
        if (!icon || pulse.left <= 0) {
            if (icon) icon->transform()->SetLocalScale({1, 1, 1});
            m_pulses.erase(m_pulses.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Jumps to 1.3 when a coin lands and shrinks linearly back to 1; halfway through, the
        // scale is 1.15.
        const float s = 1 + (kPulseScale - 1) * (pulse.left / kPulseSeconds);
        icon->transform()->SetLocalScale({s, s, 1});
        ++i;
    }
}

void CurrencyFlight::LandCoins() {
    for (auto& coin : m_coins) {
        Arrive(coin);
        if (coin.object) Engine::GameObject::Destroy(coin.object.Get());
    }
    m_coins.clear();
}

// Coins go first so that their arrivals still find the counters. The pulses those arrivals start
// are then cancelled, with the scale reset by hand because Update may not run again.
void CurrencyFlight::LandAll() {
    LandCoins();
    for (auto& [currency, held] : m_held) {
        if (auto* counter = m_counters[currency].Get()) counter->Land(held);
        held = 0;
    }
    for (auto& pulse : m_pulses)
        if (auto* counter = pulse.counter.Get()) TargetRect(counter)->transform()->SetLocalScale({1, 1, 1});
    m_pulses.clear();
}

Engine::Vector2 CurrencyFlight::ToLayer(Engine::Vector2 screen) const {
    // Screen pixels (y down) into the layer's canvas units (y up from its lower left).
    auto* canvas = m_rect ? m_rect->canvas() : nullptr;
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    const Engine::Rect layer = m_rect ? m_rect->CanvasRect() : Engine::Rect{};
    // Flips y and divides by the canvas scale: on a screen 1920 high at scale 2, with the layer at
    // the origin, the point (200, 320) becomes (100, 800).
    return {screen.x / s - layer.x, (ScreenSize().y - screen.y) / s - layer.y};
}

void CurrencyFlight::Place(Coin& coin, Engine::Vector2 at, float size, float alpha) {
    if (!coin.rect) return;
    coin.rect->anchoredPosition = at;
    coin.rect->sizeDelta = {size, size};
    if (coin.image) coin.image->color.a = alpha;
}

void CurrencyFlight::Arrive(Coin& coin) {
    auto* counter = m_counters[coin.currency].Get();
    if (!counter || coin.share <= 0) return;
    counter->Land(coin.share);
    // Emptying the share makes a second arrival of the same coin do nothing.
    coin.share = 0;
    PulseCounter(counter);
}

void CurrencyFlight::PulseCounter(CurrencyItem* counter) {
    for (auto& pulse : m_pulses)
        if (pulse.counter.Get() == counter) {
            // One pulse per counter: a further landing restarts it, so two entries never write
            // different scales to the same icon.
            pulse.left = kPulseSeconds;
            return;
        }
    m_pulses.push_back({Engine::Ref<CurrencyItem>(counter), kPulseSeconds});
}

}  // namespace Bustlefield::Rewards

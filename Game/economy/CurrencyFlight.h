#pragma once
// The coins of a claim: a claimed currency amount flies, as a handful of its
// currency's icons, from where it was claimed to that currency's counter, and
// the counter counts up as they land.
//
// A claimed amount is in the balance before its coins fly. From the moment it
// is claimed until its coins land, the counter holds it back (the counter
// keeps showing the balance without it); each landing coin gives its share
// back. Whatever is still held when the claim effect ends, the reward
// sequence is over or the flight goes with its level lands at once: a
// counter is never left short.
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/types/Currency.h"
#include "VEventManager/Subscriptions.h"

namespace Engine::UI { class Image; class RectTransform; }

namespace Bustlefield::Currencies { class CurrencyItem; }

namespace Bustlefield::Rewards {

struct ClaimedCurrencyQueuedEvent;
struct RewardOpenSequenceShownEvent;

class CurrencyFlight : public Engine::Behaviour {
public:
    // Coins of one claim, at most; an amount below it flies one coin per unit.
    static constexpr int kMaxCoins = 8;
    // One coin: out of the claim in a burst, then along a curve to the counter.
    static constexpr float kBurstSeconds = 0.25f, kFlySeconds = 0.55f, kStagger = 0.07f;
    // The whole flight of the most coins, the last landing included.
    static constexpr float kFlightSeconds = kBurstSeconds + kFlySeconds + (kMaxCoins - 1) * kStagger;

    // Builds the flight's layer (stretched over parent, drawn over its siblings).
    static CurrencyFlight* Build(Engine::Transform* parent);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // A claimed amount is on its way: its counter holds it back from now.
    void Hold(Currencies::Currency currency, int64_t amount);
    // The held amount of a currency flies from a screen point (pixels, y down)
    // to its counter. Nothing flies without a counter on screen (the amount
    // then lands at once); nothing held flies nothing.
    void Launch(Currencies::Currency currency, int64_t amount, Engine::Vector2 from);
    // Every coin in the air lands now.
    void LandCoins();
    // Every coin in the air and every held amount lands now.
    void LandAll();

    // The coins in the air (for tests and screenshots).
    int CoinsInFlight() const { return static_cast<int>(m_coins.size()); }
    int64_t Held(Currencies::Currency currency) const;

    // The share of coin `index` (from 0) of `count` in an amount: the shares add up to the amount.
    static int64_t Share(int64_t amount, int count, int index);
    static int CoinsFor(int64_t amount);

private:
    struct Coin {
        Engine::Ref<Engine::GameObject> object;
        Engine::UI::RectTransform* rect = nullptr;
        Engine::UI::Image* image = nullptr;
        Currencies::Currency currency{};
        int64_t share = 0;
        float age = 0;  // seconds since launch, below 0 while it waits its turn
        Engine::Vector2 from, burst, to;  // in the layer's units, y up from its top left
    };
    struct Pulse {
        Engine::Ref<Currencies::CurrencyItem> counter;
        float left = 0;
    };

    void OnQueued(const ClaimedCurrencyQueuedEvent& e);
    void OnSequenceShown(const RewardOpenSequenceShownEvent& e);
    static Currencies::CurrencyItem* CounterOf(Currencies::Currency currency);
    Engine::Vector2 ToLayer(Engine::Vector2 screen) const;
    void Place(Coin& coin, Engine::Vector2 at, float size, float alpha);
    void Arrive(Coin& coin);
    void PulseCounter(Currencies::CurrencyItem* counter);

    Engine::UI::RectTransform* m_rect = nullptr;
    // What each currency's counter holds back for this flight.
    std::map<Currencies::Currency, int64_t> m_held;
    std::map<Currencies::Currency, Engine::Ref<Currencies::CurrencyItem>> m_counters;
    std::vector<Coin> m_coins;
    std::vector<Pulse> m_pulses;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards

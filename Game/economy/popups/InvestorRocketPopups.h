#pragma once
// The HUD's daily boosts, each three times a day per park (the HUD decides
// when to offer them; the popups do not count): the investor pays several
// minutes of the park's income at once (at least 1,000) into its soft
// currency, the rocket doubles the speed of all visitors and rides until
// rocketStopTime on the game clock. Both are paid by a rewarded advertisement
// unless advertisements were removed; the first rocket after the park was
// first full is free and shows the tutorial mask on its confirm button.
#include <cstdint>
#include <functional>

#include "Engine/Time/DateTime.h"
#include "Game/core/session/ParkSession.h"
#include "Game/economy/popups/GiftPopups.h"

namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Progress { class ParkData; }

namespace Bustlefield::Currencies {

// The uses a day of both popups (their remaining-uses text is REMAINING_USES_TODAY).
inline constexpr int kDailyUses = 3;

// A boost popup: the description, the remaining uses, the advertisement and
// no-advertisement views of its confirm button.
class BoostPopup : public AdRewardPopup {
public:
    Engine::UI::Text* m_remainingText = nullptr;
    Engine::UI::Text* m_amountText = nullptr;
    Engine::GameObject* m_adView = nullptr;
    Engine::GameObject* m_noAdView = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    void SetClock(Clock::IServerTimerManager* clock) { m_clock = clock; }
    // The confirm button: the boost through an advertisement, or at once when none is needed.
    void OnAdButton() override;

protected:
    template <class P>
    static P* BuildBoost(const char* name, Engine::Transform* parent, const std::string& title);
    virtual bool NeedsAdvertisement() const { return !AdsRemoved(); }
    void ShowButtons() override;
    void ShowViews(bool noAdvertisement);
    Engine::DateTime Now() const;
    Progress::ParkData* Park() const;

    Clock::IServerTimerManager* m_clock = nullptr;
};

// Popup::Investor.
class InvestorPopup : public BoostPopup {
public:
    static constexpr int64_t kMinimumReward = 1000;
    static constexpr const char* kPlacement = "item_mfzs";

    int64_t totalGoldCollected = 0;
    Engine::GameObject* m_coinIcon = nullptr;
    Engine::GameObject* m_cashIcon = nullptr;
    Engine::GameObject* m_winterIcon = nullptr;
    // The park's income per minute estimated from its buildings when its record has none.
    std::function<float()> estimateIncomePerMinute;

    InvestorPopup() { type = Popups::Popup::Investor; }
    static InvestorPopup* Build(Engine::Transform* parent);
    // Takes the park's income estimate and the sound player from the context, when it has them.
    void InjectFrom(Engine::DI::Container& c) override;
    // (int64)(income per minute × minutes), and what is paid: at least 1,000.
    static int64_t Reward(float incomePerMinute, int minutes);
    static int64_t PaidAmount(int64_t reward);

protected:
    const char* AdPlacement() const override { return kPlacement; }
    void OnShow() override;
    void PayAdReward() override;

private:
    Sound::ISoundPlayer* m_sounds = nullptr;
};

// Popup::Rocket.
class RocketPopup : public BoostPopup {
public:
    static constexpr const char* kPlacement = "add_energy_mfzs";

    RocketPopup() { type = Popups::Popup::Rocket; }
    static RocketPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    // The session whose first-full flag makes this rocket the free tutorial one.
    void SetSession(Session::ParkSession* session) { m_session.Set(session); }

protected:
    const char* AdPlacement() const override { return kPlacement; }
    bool NeedsAdvertisement() const override;
    void OnShow() override;
    void PayAdReward() override;
    bool FirstFullTutorial() const;
    bool TutorialPending() const;

    Session::SessionLink m_session;
};

}  // namespace Bustlefield::Currencies

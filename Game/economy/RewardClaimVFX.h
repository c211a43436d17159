#pragma once
// The claim effect of the park screen: shows one reward tile at a time on
// request (PlayRewardVFXEvent, PlayDynamicRewardVFXEvent) with its amount, a
// sound by reward type and an optional title ribbon, then reports
// RewardVFXFinishedEvent. A request during a running presentation is dropped.
// A presentation cut short (a stop request, or the effect disabled or destroyed
// with its level) reports its end all the same: the reward sequence and every
// popup behind it wait for it.
//
// A currency tile's amount flies to its counter as coins (CurrencyFlight):
// from the button that claimed it when the request follows a press, else from
// the tile.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Rewards {

class CurrencyFlight;
class IRewardsViewFactory;
class RewardInfo;
class VisualRewardElement;
struct PlayRewardVFXEvent;
struct PlayDynamicRewardVFXEvent;
struct StopRewardVFXEvent;
struct StopDynamicRewardVFXEvent;

class RewardClaimVFX : public Engine::Behaviour, public Engine::DI::Injectable<RewardClaimVFX> {
public:
    // Length of the fly-in animation's clip: how long a tile stays.
    static constexpr float kClipSeconds = 1.5f;
    // A request this soon after a press was set off by it: the coins leave from the press.
    static constexpr float kPressSeconds = 1.0f;

    // Builds the effect's objects (hidden ribbon, tile holder, amount text) under parent.
    static RewardClaimVFX* Build(Engine::Transform* parent);

    void Construct(IRewardsViewFactory* rewardsViewFactory, Sound::ISoundPlayer* sounds = nullptr);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Everything is torn down after this: a presentation it cuts short tells no end.
    void OnApplicationQuit() override { m_applicationQuit = true; }

    // The amount text and the sound the effect shows for a reward.
    static std::string AmountText(const RewardInfo& reward);
    static std::string SoundOf(const RewardInfo& reward);

    bool IsPresenting() const { return m_running; }
    VisualRewardElement* CurrentVisualReward() const { return m_currentVisualReward.Get(); }
    // Where sounds go; the injected sound player by default.
    std::function<void(const std::string&)> playSound;

    Engine::UI::Text* m_value = nullptr;
    Engine::GameObject* m_valuePlate = nullptr;  // the dark pill the amount reads on, over any background
    Engine::Transform* m_rewardsContainer = nullptr;
    Engine::GameObject* m_ribbon = nullptr;
    Engine::UI::Text* m_title = nullptr;
    CurrencyFlight* m_flight = nullptr;

private:
    void OnPlay(PlayRewardVFXEvent& e);
    void OnPlayDynamic(const PlayDynamicRewardVFXEvent& e);
    void OnStop(const StopRewardVFXEvent& e);
    void OnStopDynamic(const StopDynamicRewardVFXEvent& e);
    void StartPresentation(float delay, VisualRewardElement* tile);
    Engine::Routine Present(float delay);
    void Show(VisualRewardElement* tile);
    void CleanUp();
    void Stop();
    void StopAndReport();

    IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Engine::Ref<VisualRewardElement> m_currentVisualReward;
    Engine::Ref<VisualRewardElement> m_pendingTile;  // made for the request, not shown yet
    std::vector<std::string> m_listRewardId;
    std::string m_titleStr;
    std::optional<Engine::Vector2> m_from;  // the press that asked for the presentation
    Engine::RoutineHandle m_presentation;
    bool m_running = false;
    bool m_applicationQuit = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards

#pragma once
// The cinema hall: a ride of the park that seats an audience while the
// current cycle's reward board (ICinemaManager) still has rewards to claim.
// A tap opens the cinema popup (no tap while the park previews an
// expansion). While the board is all claimed the hall shows its closed look,
// sends its queue away behind its barrier and takes nobody until the next
// cycle; closing the popup then lets an audience already seated watch its
// show. A charging hall waits for its audience without a time limit; the
// full-load switch or that popup close starts the show, and the ride's own
// timers bring it back to idle. Boosts never reach the hall. Over the
// building stand the board's top prize (its last reward) and the cycle's
// countdown. Main thread: the ride's per-frame callback.
#include <string>

#include "Engine/Core/Ref.h"
#include "Game/buildings/attractions/Attraction.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/park_features/CinemaEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Engine { class GameObject; class SpriteRenderer; class TextRenderer; }
namespace GameEvents { struct CinemaAllRewardsClaimed; struct CinemaCycleUpdated; struct ParkExpanded; }
namespace Bustlefield::ParksSystem { class ParkLayout; }

namespace Bustlefield::ParkFeatures {

class ICinemaManager;

class Cinema : public ParkBuildings::Attraction {
public:
    // ---- set on the object ----
    Engine::GameObject* m_activeVisuals = nullptr;
    Engine::GameObject* m_inactiveVisuals = nullptr;
    // The top prize's picture and amount over the building (either may be missing).
    Engine::SpriteRenderer* m_rewardPicture = nullptr;
    Engine::TextRenderer* m_rewardAmount = nullptr;
    Engine::GameObject* m_barrier = nullptr;
    Engine::TextRenderer* m_timer = nullptr;

    void InjectFrom(Engine::DI::Container& container) override;
    // Tests hand the board in directly.
    void SetCinemaManager(ICinemaManager* manager) { m_cinemaManager = manager; }

    bool IsWorking() const override;
    // The hall keeps no building record: it is open whenever the tutorial's first ride is built.
    bool UsesBuildingRecord() const override { return false; }
    void UpdateState(float deltaTime) override;
    void OnVisitorAdded(Visitors::VisitorGeneric* visitor) override;
    using Attraction::OnTap;
    void OnTap() override;
    void CheckBoostAffected() override {}
    void Tick(float deltaTime) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The looks, the top prize and the countdown follow the board; then the barrier.
    void UpdateVisualState();
    // Full or all claimed: the queue is sent away and the barrier shows; else it hides.
    void CheckIfPutBarrier();
    bool BarrierShown() const;
    // The cycle's seconds left as the countdown shows them.
    std::string TimerText() const;

    void OnAllRewardsClaimed(const GameEvents::CinemaAllRewardsClaimed& e);
    void OnCycleUpdated(const GameEvents::CinemaCycleUpdated& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnCinemaPopupStatus(const Popups::PopupStatusChanged& e);

private:
    bool AllClaimed() const;

    ICinemaManager* m_cinemaManager = nullptr;
    ParksSystem::ParkLayout* m_parkLayout = nullptr;
    float m_timerRefresh = 0;
    VEventManager::Subscriptions m_cinemaSubscriptions;
};

}  // namespace Bustlefield::ParkFeatures

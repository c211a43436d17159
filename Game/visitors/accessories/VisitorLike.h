#pragma once
// Whether a visitor's like shows and what a collected like pays. The number
// of likes showing in the level is capped at a share of the park's visitors;
// the first likes of a player are shown without the random draw. A component
// beside the visitor's body on its template; the body reaches it through
// IVisitorLike. Main thread.
#include <cstdint>
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IVisitorLike.h"
#include "Game/types/Currency.h"

class Config;
namespace Bustlefield::ParksSystem { class IParksManager; class ParkLevelManager; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

class VisitorLike : public Engine::Behaviour, public IVisitorLike, public Engine::DI::Injectable<VisitorLike> {
public:
    void Construct(Config* config, ParksSystem::IParksManager* parksManager, Rewards::IRewardsManager* rewardsManager,
                   ParksSystem::ParkLevelManager* parkLevelManager, Progress::IPlayerService* playerService);

    // ---- IVisitorLike ----
    bool LikeEnabled() const override { return enabled() && m_levelManager; }
    bool ShowingLike() const override { return m_showingLike; }
    // Shows when forced, or when none shows, the share is not reached and the draw passes.
    void CheckIfShowLikePossible(LikeType type, bool forceShow) override;
    void HideLike(bool collectMoney, float likeBoost) override;

    // Reached when likeMaxPercentageVisitorsWithLikes < showing × 100 / visitors (whole numbers); never without visitors.
    bool MaxLikesReached() const;
    // Passes while fewer likes were forced than likeForceFirstVisitors, then a draw 0..99 below likeChanceVisitorShows.
    bool NewLikeRandomPassed() const;
    void ShowLike(LikeType type);
    // The current park's like reward: its amount, and its currency through `currency`.
    int64_t GetLikeReward(Currencies::Currency& currency) const;
    // The reward amount rounded (halves to even), × the boost, rounded again.
    static int64_t BoostedReward(int64_t amount, float likeBoost);
    void AddOneLikeToTotal();
    void SubstractOneLikeToTotal();

    // The draw of NewLikeRandomPassed (tests fix it).
    std::function<int()> m_draw;

    void Awake() override;

private:
    VisitorGeneric* Owner();

    Config* m_config = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    ParksSystem::ParkLevelManager* m_levelManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    VisitorGeneric* m_visitor = nullptr;
    bool m_showingLike = false;
};

void RegisterAccessoriesKinds();

}  // namespace Bustlefield::Visitors

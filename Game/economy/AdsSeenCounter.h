#pragma once
// Counts the rewarded ads the player watched to their end: each one adds to the
// player's ads record (towards the remove-ads offer, and the never-reset total)
// and is then announced as AdSeenEvent with the new count, which the park-action
// counter turns into its AdSeen action. Bound once in the project context; a
// watched ad before the player data is loaded is not counted (there is no record
// to add to). Main thread only.
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents { class RewardedAdWatched; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Rewards {

class AdsSeenCounter : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<>;
    explicit AdsSeenCounter(Progress::IPlayerService* playerService) : m_playerService(playerService) {}

    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

private:
    void OnAdWatched(const GameEvents::RewardedAdWatched& e);

    Progress::IPlayerService* m_playerService;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Rewards

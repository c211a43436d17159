/*
 * Decides whether a visitor shows a like, counts the likes showing in the level, and pays the
 * reward when one is collected. A request passes the level's cap and a random draw unless it is
 * forced; showing then sets the bubble and raises the shared count, and hiding pays if asked,
 * clears the bubble and lowers the count. The count lives in the level manager and is shared by
 * the visitors, so each raise needs exactly one matching decrease, which m_showingLike guards.
 * Construct has to run first: without its services no unforced like appears and no reward is
 * found.
 */
#include "Game/visitors/accessories/VisitorLike.h"

#include <cmath>

#include "Engine/Core/Random.h"
#include "Game/config/Config.h"
#include "Game/config/ParksRows.h"
#include "Game/config/Settings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/types/CurrencyReason.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

void VisitorLike::Construct(Config* config, ParksSystem::IParksManager* parksManager, Rewards::IRewardsManager* rewardsManager,
                            ParksSystem::ParkLevelManager* parkLevelManager, Progress::IPlayerService* playerService) {
    m_config = config;
    m_parksManager = parksManager;
    m_rewardsManager = rewardsManager;
    m_levelManager = parkLevelManager;
    m_playerService = playerService;
}

void VisitorLike::Awake() { m_visitor = gameObject()->GetComponent<VisitorGeneric>(); }

// Looks the visitor up again if Awake has not found it yet, so callers do not depend on Awake
// having run.
VisitorGeneric* VisitorLike::Owner() {
    if (!m_visitor) m_visitor = gameObject()->GetComponent<VisitorGeneric>();
    return m_visitor;
}

bool VisitorLike::MaxLikesReached() const {
    if (!m_levelManager) return true;
    const int32_t visitors = m_levelManager->CurrentNumOfVisitors;
    // An empty park has not reached the cap; returning here also avoids dividing by zero below.
    if (visitors < 1) return false;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    const int32_t maxPercent = settings ? settings->likeMaxPercentageVisitorsWithLikes : 0;
    // Whole percent, rounded down, and only a share above the maximum counts as reached. With a
    // maximum of 10 and 21 visitors, 2 likes give 9 and allow another, while 3 give 14 and block
    // it. Exactly 10 still lets one more through.
    return maxPercent < m_levelManager->TotalVisitorsWithActiveLikes * 100 / visitors;
}

bool VisitorLike::NewLikeRandomPassed() const {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!settings) return false;
    // Until the player's data is loaded the count reads as 0, so likes are forced whenever the
    // setting is above 0.
    const int32_t forced = (m_playerService && m_playerService->IsPlayerDataLoaded()) ? m_playerService->Progress().likesForcedToShow : 0;
    if (forced < settings->likeForceFirstVisitors) return true;
    // m_draw, when set, replaces the random source. With a chance of 30, a draw of 29 shows the
    // like and 30 does not.
    const int draw = m_draw ? m_draw() : Engine::Random::Range(0, 100);
    return draw < settings->likeChanceVisitorShows;
}

void VisitorLike::CheckIfShowLikePossible(LikeType type, bool forceShow) {
    // A forced like skips all three checks, and may therefore reach ShowLike while one is showing.
    // The draw comes last, so it is made only when the other two checks pass.
    if (forceShow || (!m_showingLike && !MaxLikesReached() && NewLikeRandomPassed())) ShowLike(type);
}

void VisitorLike::ShowLike(LikeType type) {
    auto* visitor = Owner();
    if (!visitor || type == LikeType::None) return;
    // A like already showing only changes its kind: counting it twice would keep the level's
    // count above the likes on screen for good.
    const bool wasShowing = m_showingLike;
    m_showingLike = true;
    visitor->SetLikeObject(type);
    if (wasShowing) return;
    AddOneLikeToTotal();
    VEventManager::EventManager::Instance().Raise(GameEvents::LikeShowedEvent());
}

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode: 5 at a boost of 1.5 is 7.5 and pays 8, while 5 at 0.5 is 2.5 and pays 2.
int64_t VisitorLike::BoostedReward(int64_t amount, float likeBoost) {
    const float rounded = std::nearbyint(static_cast<float>(amount));
    return static_cast<int64_t>(std::nearbyint(rounded * likeBoost));
}

// Follows current park, its content row and that row's reward id to the reward. A gap anywhere on
// the way returns 0 and leaves currency untouched, and HideLike then pays nothing.
int64_t VisitorLike::GetLikeReward(Currencies::Currency& currency) const {
    if (!m_parksManager || !m_rewardsManager) return 0;
    const auto park = m_parksManager->CurrentParkId();
    const auto* contents = m_parksManager->ParksContent();
    if (!park || !contents) return 0;
    auto it = contents->find(*park);
    if (it == contents->end()) return 0;
    auto reward = m_rewardsManager->GetReward(it->second.likeRewardId);
    if (!reward || !reward->Currency) return 0;
    currency = *reward->Currency;
    return reward->GetCurrency(currency);
}

void VisitorLike::HideLike(bool collectMoney, float likeBoost) {
    // A second call for the same like stops here, so it is neither paid nor subtracted twice.
    if (!m_showingLike) return;
    auto* visitor = Owner();
    if (collectMoney && visitor) {
        Currencies::Currency currency{};
        const int64_t amount = BoostedReward(GetLikeReward(currency), likeBoost);
        if (amount > 0) visitor->PayPrice(amount, Currencies::CurrencyReason::Like);
    }
    // Flag and count are brought down even if no visitor is found, so that the level's total does
    // not keep a like that has ended.
    m_showingLike = false;
    if (visitor) visitor->SetLikeObject(LikeType::None);
    SubstractOneLikeToTotal();
}

void VisitorLike::AddOneLikeToTotal() {
    if (m_levelManager) ++m_levelManager->TotalVisitorsWithActiveLikes;
}

void VisitorLike::SubstractOneLikeToTotal() {
    // Stops at zero, so a total that was reset while likes were showing cannot turn negative.
    if (m_levelManager && m_levelManager->TotalVisitorsWithActiveLikes > 0) --m_levelManager->TotalVisitorsWithActiveLikes;
}

}  // namespace Bustlefield::Visitors

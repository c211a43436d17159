#pragma once
// The achievements page of the progress screen: the achievement board's three
// roads (mascots, buildings, trophies), each a row of milestones under a bar
// that fills with the road's count. A reached milestone that is not claimed
// offers its claim button; a tap claims it through the claim action (the board
// pays the reward and reports it) and marks it claimed at once. The bar only
// grows, so a road shown again after a claim keeps its length. Main thread only.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/types/AchievementType.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; class RectTransform; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progression { class IAchievementBoardManager; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class VisualRewardElement; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }

namespace Bustlefield::Achievements {

// Where a road's bar ends and which count its text shows: the walk over the active
// milestones adds a whole milestone width per threshold reached, and the share of
// the way to the next one; the text shows the count, held at the threshold where
// the walk stopped (the last one when all are passed).
struct RoadProgress {
    float fill = 0;
    int shownPoints = 0;
    int lastThreshold = 0;
};
struct RoadMilestone {
    int threshold = 0;
    bool active = true;
};
RoadProgress ComputeRoadProgress(int count, const std::vector<RoadMilestone>& milestones, float milestoneWidth, float start = 20);

class AchievementRewardRoadItem : public Engine::Behaviour {
public:
    static constexpr float kWidth = 150;
    Engine::UI::Text* m_roadPointsText = nullptr;
    Engine::Transform* m_rewardParent = nullptr;  // where the reward tile goes
    VModules::Buttons::VButtonUI* m_claimRewardButton = nullptr;
    Engine::GameObject* m_availableToClaimObject = nullptr;
    Engine::GameObject* m_roadRewardClaimedSparkles = nullptr;
    Engine::UI::Image* m_image = nullptr;  // coloured with the road's colour

    // The milestone's threshold and its reward tile (made by the factory, its amount shown).
    void Setup(Progression::AchievementType type, const Progression::AchievementRewardData& milestone, Actions::IPlayerActions* intents,
               Rewards::IRewardsViewFactory* rewardViews, Engine::Vector2 rewardsSize, Engine::Vector2 claimedKeyArtInset);
    void SetRoadPoints(int points, Engine::Color textColor);
    Rewards::VisualRewardElement* GetReward() const { return m_visualRewardElement; }
    void SetRewardReached(bool reached, bool claimed);
    void OnClaimTapped();
    bool IsActive() const { return m_isActive; }
    int RoadPoints() const { return m_roadPoints; }
    const std::string& RewardId() const { return m_rewardId; }
    bool AvailableToClaim() const { return m_avilableToClaim; }
    void Start() override;
    void OnDestroy() override;

    static AchievementRewardRoadItem* Build(Engine::Transform* parent);

private:
    void OnPopupStatus(const Popups::PopupStatusChanged& e);

    Progression::AchievementType m_type = Progression::AchievementType::None;
    std::string m_rewardId;
    Actions::IPlayerActions* m_intents = nullptr;
    Rewards::VisualRewardElement* m_visualRewardElement = nullptr;
    int m_roadPoints = 0;
    bool m_isActive = true;
    bool m_avilableToClaim = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// One road: its milestones, built on the first show and reused after.
class AchieveMentReward : public Engine::Behaviour {
public:
    Engine::Transform* m_rewardRoadItemsContainer = nullptr;
    Engine::UI::RectTransform* m_fillProgressBar = nullptr;
    Engine::UI::Text* m_currentRoadPointsText = nullptr;
    Engine::UI::Text* m_progressText = nullptr;
    Progression::AchievementType m_type = Progression::AchievementType::None;
    Engine::Vector2 m_rewardsSize{84, 84};
    Engine::Vector2 m_claimedRewardKeyArtSize{12, 12};
    Engine::Color m_color{0.93f, 0.9f, 0.82f, 1};
    Engine::Color m_ItemTextcolor{0.2f, 0.2f, 0.2f, 1};

    void Show(const std::vector<Progression::AchievementRewardData>& rewards, Progress::IPlayerService* playerService,
              Progression::IAchievementBoardManager* board, Actions::IPlayerActions* intents,
              Rewards::IRewardsViewFactory* rewardViews);
    const std::vector<AchievementRewardRoadItem*>& Items() const { return m_rewardRoadItems; }
    // The bar and the texts from the board's count; then each milestone's state.
    void SetCurrentRoadProgress();
    void CheckClaimedRewards();

    static AchieveMentReward* Build(Engine::Transform* parent, Progression::AchievementType type, float y);

private:
    Engine::Routine ShowRoutine();
    int Count() const;

    std::vector<Progression::AchievementRewardData> m_rewards;
    std::vector<AchievementRewardRoadItem*> m_rewardRoadItems;
    Progress::IPlayerService* m_playerService = nullptr;
    Progression::IAchievementBoardManager* m_board = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;
    Rewards::IRewardsViewFactory* m_rewardViews = nullptr;
};

class ParkAchievementTabPopup : public Engine::Behaviour, public Engine::DI::Injectable<ParkAchievementTabPopup> {
public:
    AchieveMentReward* m_MacotsAchievement = nullptr;
    AchieveMentReward* m_BuildingsAchievement = nullptr;
    AchieveMentReward* m_TrophiesAchievement = nullptr;

    void Construct(Rewards::IRewardsViewFactory* rewardViews, Progression::IAchievementBoardManager* board,
                   Progress::IPlayerService* playerService, Actions::IPlayerActions* intents = nullptr);
    void Show(bool visible);

    static ParkAchievementTabPopup* Build(Engine::Transform* parent);

private:
    Progression::IAchievementBoardManager* m_board = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Rewards::IRewardsViewFactory* m_rewardViews = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;  // the board's claims, handed to the milestones
};

}  // namespace Bustlefield::Achievements

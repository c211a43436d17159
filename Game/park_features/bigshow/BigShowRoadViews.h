#pragma once
// The reward roads of a show building in its upgrade panel: one item per
// milestone with the tile of its first reward, a fill bar that grows along the
// items up to the module's level (never shrinking until the road is built
// again), and on the improvement road the income bonus of each multiplier.
// The renovation road is a fixed row; the improvement road scrolls sideways.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IBigShowStage.h"

namespace Engine::UI { class RectTransform; class Text; class ScrollRect; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class IRewardsManager; class VisualRewardElement; }

namespace Bustlefield::ParkFeatures {

class IBigShowsManager;

class BigShowRoadItem : public Engine::Behaviour {
public:
    Engine::Transform* m_rewardParent = nullptr;
    Rewards::VisualRewardElement* m_visualRewardElement = nullptr;
    int32_t m_roadLevel = 0;
    Engine::GameObject* m_multiplierContainer = nullptr;
    Engine::UI::Text* m_multiplierText = nullptr;

    int32_t GetRoadLevel() const { return m_roadLevel; }
    void SetRoadLevel(int32_t level) { m_roadLevel = level; }
    Engine::Transform* GetRewardParent() const { return m_rewardParent; }
    void SetVisualRewardElement(Rewards::VisualRewardElement* element) { m_visualRewardElement = element; }
    void SetRewardReached(bool reached, bool isRenovated, bool fromUpgrade);
    // "+{0}%" with (value − 1) × 100, halves to the even neighbour.
    void SetMultiplier(float multiplierValue);
    static std::string MultiplierText(float multiplierValue);
    bool Reached() const { return m_reached; }

private:
    bool m_reached = false;
};

class BigShowRoadBase : public Engine::Behaviour, public IBigShowRoadView, public Engine::DI::Injectable<BigShowRoadBase> {
public:
    Engine::UI::RectTransform* m_roadItemsContainer = nullptr;
    Engine::UI::RectTransform* m_fillProgressBar = nullptr;
    Engine::UI::Text* m_currentRoadLevelText = nullptr;
    Engine::Vector2 m_rewardsSize{90, 90};
    float m_itemWidth = 110;
    float m_leftInset = 20;
    std::vector<BigShowRoadItem*> m_roadItems;
    float m_progressBarInitialWidth = 0;

    void Construct(Rewards::IRewardsViewFactory* rewardsViewFactory, IBigShowsManager* bigShowsManager,
                   Rewards::IRewardsManager* rewardsManager);

    void ShowRoad(bool show) override { gameObject()->SetActive(show); }
    void CreateMilestones(const IBigShowStage& bigShow) override;
    void SetRoadProgress(int32_t currentModuleLevel, const std::string& percentage, bool isRenovated, bool fromUpgrade) override;
    // The walk of the fill bar and the reached marks, at once (the panel's refresh waits a frame for it).
    void ApplyRoadProgress(int32_t currentModuleLevel, const std::string& percentage, bool isRenovated, bool fromUpgrade);

protected:
    virtual void CreateRoadItems(const IBigShowStage& bigShow);
    virtual void RemoveRoadItems();
    virtual float StartOffset() const { return m_leftInset; }
    virtual bool ShowsMultipliers() const { return false; }
    BigShowRoadItem* NewItem(int32_t level);
    void CheckClaimedRewards(int32_t level, bool isRenovated, bool fromUpgrade);

    Rewards::IRewardsViewFactory* m_rewardsViewFactory = nullptr;
    IBigShowsManager* m_bigShowsManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;

private:
    Engine::Routine ProgressRoutine(int32_t level, std::string percentage, bool isRenovated, bool fromUpgrade);
};

class BigShowRoadRenovate : public BigShowRoadBase {
public:
    bool ForRenovation() const override { return true; }
};

class BigShowRoadImprove : public BigShowRoadBase {
public:
    Engine::UI::ScrollRect* m_scroll = nullptr;
    bool ForRenovation() const override { return false; }

protected:
    void CreateRoadItems(const IBigShowStage& bigShow) override;
    bool ShowsMultipliers() const override { return true; }
};

// The two roads under the upgrade panel's parent, hidden until a show building is selected.
void BuildBigShowRoads(Engine::Transform* parent);

}  // namespace Bustlefield::ParkFeatures

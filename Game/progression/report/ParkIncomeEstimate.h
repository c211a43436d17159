#pragma once
// The current park's income per minute estimated with the report's formulas:
// rides placed in the park (photo weight 0.5), food stands owned at least
// once, the entrance and the exit gifts at the crowd's satisfaction. The
// investor pays from it when the park record holds no income of its own.
// Never throws: a missing record or entry counts nothing.
//
// Lifetime: bound in the base-parks context; Initialize listens for the
// level's visitor container, Dispose stops.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IParkIncomeEstimate.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::ParksSystem { struct SetupLevelParkEvent; }
namespace Bustlefield::Visitors { class EmotionManager; }

namespace Bustlefield::ParkReport {

class ParkIncomeEstimate : public IParkIncomeEstimate {
public:
    using Interfaces = Engine::DI::Interfaces<IParkIncomeEstimate>;
    static constexpr float kRidePhotoWeight = 0.5f;

    ParkIncomeEstimate(Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager,
                       Visitors::EmotionManager* emotionManager)
        : m_playerService(playerService), m_buildingsManager(buildingsManager), m_emotionManager(emotionManager) {}
    ~ParkIncomeEstimate() override { Dispose(); }

    void Initialize();
    void Dispose();
    float EstimateIncomePerMinute() override;
    // 1 − (visitors in a negative unlocked critical state) / visitors; 0 with no visitor.
    float VisitorsSatisfaction() const;

private:
    void OnSetupLevelPark(const ParksSystem::SetupLevelParkEvent& e);

    Progress::IPlayerService* m_playerService;
    ParkBuildings::IBuildingsManager* m_buildingsManager;
    Visitors::EmotionManager* m_emotionManager;
    Engine::Ref<Engine::GameObject> m_countVisitors;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkReport

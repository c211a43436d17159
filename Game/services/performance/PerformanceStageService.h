#pragma once
// Classifies the device into a performance stage at a fixed interval of game
// time while a park runs with all its buildings placed. Nothing in the game
// acts on the stage yet: a change is logged and offered to StageUpdated.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Game/services/performance/PerformanceSettings.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct ParkInitialised;
struct ParkUninitialised;
struct AllParkBuildingsPlaced;
}  // namespace GameEvents

namespace Bustlefield::Progress {
class IPlayerService;
}

namespace Bustlefield::Performance {

class IPerformanceStageService {
public:
    virtual ~IPerformanceStageService() = default;
    virtual const std::function<void()>& StageUpdated() const = 0;
    virtual void SetStageUpdated(std::function<void()> callback) = 0;
    virtual PerformanceStageId CurrentStageId() const = 0;
    virtual void SetCurrentStageId(PerformanceStageId id) = 0;
    virtual int32_t CurrentFPS() const = 0;
    virtual void SetCurrentFPS(int32_t fps) = 0;
};

class PerformanceStageService : public IPerformanceStageService {
public:
    PerformanceStageService(std::shared_ptr<Progress::IPlayerService> playerService,
                            std::shared_ptr<PerformanceSettings> performanceSettings);
    ~PerformanceStageService() override;

    void Initialize();
    void Dispose();
    void Tick();

    const std::function<void()>& StageUpdated() const override { return m_stageUpdated; }
    void SetStageUpdated(std::function<void()> callback) override { m_stageUpdated = std::move(callback); }
    PerformanceStageId CurrentStageId() const override { return m_currentStageId; }
    void SetCurrentStageId(PerformanceStageId id) override { m_currentStageId = id; }
    int32_t CurrentFPS() const override { return m_currentFps; }
    void SetCurrentFPS(int32_t fps) override { m_currentFps = fps; }

    // One classification now, from the player's recorded frame rate.
    void CheckPerformanceStage();
    bool IsChecking() const { return m_parkInitialized && m_allBuildingsPlaced; }

private:
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e);

    std::function<void()> m_stageUpdated;
    PerformanceStageId m_currentStageId = PerformanceStageId::Good;
    int32_t m_currentFps = 0;
    bool m_parkInitialized = false;
    bool m_allBuildingsPlaced = false;
    std::vector<PerformanceStage> m_listPerformanceStages;  // highest limit first
    float m_accumSecondsCheckPerformanceStage = 0;
    std::shared_ptr<Progress::IPlayerService> m_playerService;
    std::shared_ptr<PerformanceSettings> m_performanceSettings;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Performance

#pragma once
// Measures the frame rate every frame and keeps an exponentially smoothed
// average of it. The average is also written into the player's analytics
// record (its "fps" value), which the performance stages and analytics read.
#include <memory>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"

namespace Bustlefield::Progress {
class IPlayerService;
}

namespace Bustlefield::Performance {

class FPSManager : public Engine::Behaviour, public Engine::DI::Injectable<FPSManager> {
public:
    // The weight of the newest frame in the average.
    static constexpr float SmoothingFactor = 0.03f;
    // The frame rate the engine aims at on the phone; the average starts there.
    static constexpr float DefaultTargetFrameRate = 30.f;

    void Construct(std::shared_ptr<Progress::IPlayerService> playerService) { m_playerService = std::move(playerService); }

    float targetFrameRate = DefaultTargetFrameRate;

    float GetAverageFPS() const { return m_avgFps; }
    float GetFPS() const { return m_fps; }

    void Awake() override { m_avgFps = targetFrameRate; }
    void Update() override;

    // One frame of the given real duration (Update feeds the engine's unscaled frame time).
    void AddFrame(float unscaledDeltaTime);

private:
    std::shared_ptr<Progress::IPlayerService> m_playerService;
    float m_avgFps = DefaultTargetFrameRate;
    float m_fps = 0;
};

}  // namespace Bustlefield::Performance

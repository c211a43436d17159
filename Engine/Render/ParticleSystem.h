#pragma once
// Particle effects: an emitter that runs for its duration (once or looping),
// emits at a rate and in bursts, and draws its particles as a renderer with
// a sorting layer and order. Deterministic: each system has its own seeded
// generator, so a test sees the same particles every run.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Engine/Render/Renderer.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemSimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;
    int count = 1;
};

class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 1;
        float startSpeed = 2;
        float startSize = 0.2f;
        Color startColor = Color::White();
        float gravityModifier = 0;
        int maxParticles = 1000;
        bool playOnAwake = true;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        float radius = 0;       // emission from a circle of this radius
        float arc = 360;        // directions within this arc (degrees)...
        float direction = 90;   // ...centred on this angle (degrees, 90 = up)
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        Color color;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    // Size and alpha at the end of a particle's life, as factors of the start.
    float endSizeFactor = 1;
    float endAlphaFactor = 1;
    // Drawn as this sprite when set, else as filled squares.
    std::shared_ptr<Sprite> particleSprite;
    // Called when the system stops with the Callback stop action.
    std::function<void()> onStopped;

    void SetRandomSeed(uint32_t seed) { m_seed = seed; m_rng.seed(seed); }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances by t seconds at once (restart first when asked).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused; }
    bool isEmitting() const { return m_emitting; }
    float time() const { return m_time; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // How long until the system has finished on its own (duration plus the last particles' life); -1 when looping.
    float TotalDuration() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    Rect bounds() const override;
    void Draw(SDL_Renderer* r, const Camera& camera) override;

private:
    void Advance(float dt);
    void EmitOne();
    void Finish();
    float Random01() { return std::uniform_real_distribution<float>(0.f, 1.f)(m_rng); }
    std::vector<ParticleSystem*> Family(bool withChildren);
    Vector2 ToWorld(Vector2 p) const;

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    bool m_started = false;
    float m_time = 0;        // time in the current cycle
    float m_delayLeft = 0;
    float m_emitCarry = 0;
    std::vector<bool> m_burstDone;
    uint32_t m_seed = 0x5eed;
    std::mt19937 m_rng{0x5eed};
};

}  // namespace Engine

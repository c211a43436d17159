/*
 * Runs an emitter and its particles on one stepping routine, Advance, which Update feeds with
 * frame time and Simulate with small fixed steps. Playing and emitting are separate states: once
 * emission ends, the system plays on until its last particle dies, and then Finish runs the stop
 * action. Each particle emitted takes two numbers from the system's own generator, so the order of
 * emission decides what later particles look like.
 */
#include "Engine/Render/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"

namespace Engine {

namespace {
Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); }
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Seeds from the stored seed, so a seed set before Awake still holds.
void ParticleSystem::Awake() { m_rng.seed(m_seed); }

void ParticleSystem::Start() {
    // Play and Stop both set m_started, so a call made before Start is respected: a system stopped
    // early does not start itself here.
    if (main.playOnAwake && !m_started) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* ps : Family(withChildren)) {
        ps->m_started = true;
        // A paused system goes on where it was, with its cycle time, delay and bursts untouched;
        // the resets below are for a fresh start.
        if (ps->m_paused) {
            ps->m_paused = false;
            ps->m_playing = true;
            continue;
        }
        // A system that has stopped emitting but still has live particles gets past this test: it
        // begins a new cycle and keeps the old particles.
        if (ps->m_playing && ps->m_emitting) continue;  // already running
        ps->m_playing = true;
        ps->m_emitting = true;
        ps->m_time = 0;
        ps->m_delayLeft = ps->main.startDelay;
        ps->m_emitCarry = 0;
        ps->m_burstDone.assign(ps->emission.bursts.size(), false);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (auto* ps : Family(withChildren)) {
        ps->m_started = true;
        ps->m_emitting = false;
        ps->m_paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->m_particles.clear();
        // With nothing left alive the stop action runs at once; otherwise Advance runs it when the
        // last particle dies. The m_playing test keeps a second Stop from running it again.
        if (ps->m_particles.empty() && ps->m_playing) ps->Finish();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (auto* ps : Family(withChildren))
        if (ps->m_playing) ps->m_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* ps : Family(withChildren)) ps->m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// The time t is taken as it is, without simulationSpeed, which only Update applies.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (auto* ps : Family(withChildren)) {
        if (restart) {
            ps->m_particles.clear();
            ps->m_rng.seed(ps->m_seed);
            // Both flags are cleared so that Play takes its fresh start path instead of resuming
            // or finding the system already running.
            ps->m_playing = false;
            ps->m_paused = false;
            ps->Play(false);
        }
        // Small steps keep emission and motion close to what frames would give.
        const float step = 1.f / 60.f;
        float left = t;
        // Simulating 0.04 s takes two steps of 1/60 and one of about 0.0067. The small limit ends
        // the loop when only a rounding remainder is left.
        while (left > 1e-6f) {
            float dt = std::min(step, left);
            ps->Advance(dt);
            left -= dt;
        }
        // Held at the simulated moment: Update skips a paused system until Play resumes it.
        ps->m_paused = true;
    }
}

float ParticleSystem::TotalDuration() const {
    if (main.loop) return -1;
    return main.startDelay + main.duration + main.startLifetime;
}

void ParticleSystem::Update() {
    if (!m_playing || m_paused) return;
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * main.simulationSpeed);
}

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return p;
    return transform()->TransformPoint(Vector3(p));
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= main.maxParticles) return;
    Particle p;
    // The arc is centred on the direction: direction 90 with arc 60 gives angles from 60 to 120
    // degrees.
    float dirDeg = shape.direction + (Random01() - 0.5f) * shape.arc;
    float dir = dirDeg * Mathf::Deg2Rad;
    Vector2 d{std::cos(dir), std::sin(dir)};
    // The square root spreads the starting points evenly over the circle's area; a plain random
    // factor would crowd them at the centre.
    Vector2 local = d * (shape.radius * std::sqrt(Random01()));
    p.velocity = d * main.startSpeed;
    // A world space particle is placed once, at birth, and does not follow the object afterwards.
    // A local one is kept untransformed, and ToWorld places it each time it is drawn or measured.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(Vector3(local));
    } else {
        p.position = local;
    }
    // The floor keeps the division by lifetime in Draw defined.
    p.lifetime = std::max(main.startLifetime, 1e-3f);
    p.size = main.startSize;
    p.color = main.startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0) return;
    // Particles alive before this step age and move.
    Vector2 g{0, -9.81f * main.gravityModifier};
    for (auto& p : m_particles) {
        p.age += dt;
        // Velocity changes before position: from rest, with gravityModifier 1 and dt 0.1, the
        // velocity becomes -0.981 and the particle falls 0.0981.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    // The dead leave before anything is emitted, which frees their places under maxParticles
    // within the same step.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());

    if (m_emitting) {
        float t = dt;
        // Only what the delay leaves over goes to emission: with 0.1 left and a step of 0.25, 0.15
        // is emitted for.
        if (m_delayLeft > 0) {
            float used = std::min(m_delayLeft, t);
            m_delayLeft -= used;
            t -= used;
        }
        while (t > 0 && m_emitting) {
            float duration = std::max(main.duration, 1e-3f);
            // A step is cut where the cycle ends: at 0.8 of a duration of 1, a step of 0.5 becomes
            // slices of 0.2 and 0.3, the second in the next cycle when looping.
            float slice = std::min(t, duration - m_time);
            float from = m_time;
            m_time += slice;
            t -= slice;
            if (emission.enabled) {
                // The fraction of a particle is carried over: a rate of 10 adds about 0.17 per
                // 1/60 s, so one comes out about every sixth step. Without the carry, none would.
                m_emitCarry += emission.rateOverTime * slice;
                int n = static_cast<int>(m_emitCarry);
                m_emitCarry -= n;
                Emit(n);
                for (size_t i = 0; i < emission.bursts.size(); ++i) {
                    const auto& b = emission.bursts[i];
                    // Both ends count, so bursts at time 0 and at the very end go off. The flag
                    // keeps one that lies where two slices meet from firing twice.
                    if (!m_burstDone[i] && b.time >= from && b.time <= m_time) {
                        m_burstDone[i] = true;
                        Emit(b.count);
                    }
                }
            }
            // The tolerance ends the cycle even when added slices round to just under the
            // duration.
            if (m_time >= duration - 1e-6f) {
                if (main.loop) {
                    m_time = 0;
                    m_burstDone.assign(emission.bursts.size(), false);
                } else {
                    m_time = duration;
                    m_emitting = false;
                }
            }
        }
    }
    if (!m_emitting && m_particles.empty() && m_playing) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the stop action, so a callback that calls Play is not undone here.
    m_playing = false;
    m_paused = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: GameObject::Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            if (onStopped) onStopped();
            break;
        case ParticleSystemStopAction::None: break;
    }
}

Rect ParticleSystem::bounds() const {
    if (m_particles.empty()) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Vector3 s = transform()->lossyScale();
    // Particles are drawn square, so a local one takes the larger axis of the object's scale: (2,
    // -3) gives 3.
    float k = main.simulationSpace == ParticleSystemSimulationSpace::Local ? std::max(std::fabs(s.x), std::fabs(s.y)) : 1.f;
    for (auto& p : m_particles) {
        Vector2 w = ToWorld(p.position);
        float h = p.size * k / 2;
        x0 = std::min(x0, w.x - h); x1 = std::max(x1, w.x + h);
        y0 = std::min(y0, w.y - h); y1 = std::max(y1, w.y + h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::Draw(SDL_Renderer* r, const Camera& cam) {
    if (m_particles.empty()) return;
    float ppu = cam.PixelsPerUnit();
    Vector3 s = transform()->lossyScale();
    float k = main.simulationSpace == ParticleSystemSimulationSpace::Local ? std::max(std::fabs(s.x), std::fabs(s.y)) : 1.f;
    SDL_Texture* tex = particleSprite ? particleSprite->TextureFor(r) : nullptr;
    Color mc = sharedMaterial()->color();
    SDL_BlendMode blend = sharedMaterial()->blendMode() == BlendMode::Additive ? SDL_BLENDMODE_ADD
                          : sharedMaterial()->blendMode() == BlendMode::Multiply ? SDL_BLENDMODE_MOD
                                                                                 : SDL_BLENDMODE_BLEND;
    for (auto& p : m_particles) {
        float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // The factor runs from 1 at birth to endSizeFactor at death: with 0.5, halfway through its
        // life, 1 - 0.5 * 0.5 = 0.75.
        float size = p.size * k * (1 + (endSizeFactor - 1) * life) * ppu;
        float alpha = p.color.a * mc.a * (1 + (endAlphaFactor - 1) * life);
        Vector3 sp = cam.WorldToScreenPoint(Vector3(ToWorld(p.position)));
        SDL_FRect dst{sp.x - size / 2, cam.pixelHeight() - sp.y - size / 2, size, size};
        Uint8 cr = Byte(p.color.r * mc.r), cg = Byte(p.color.g * mc.g), cb = Byte(p.color.b * mc.b), ca = Byte(alpha);
        if (tex) {
            SDL_SetTextureColorMod(tex, cr, cg, cb);
            SDL_SetTextureAlphaMod(tex, ca);
            SDL_SetTextureBlendMode(tex, blend);
            SDL_RenderCopyF(r, tex, particleSprite->sourceRect(), &dst);
        } else {
            SDL_SetRenderDrawBlendMode(r, blend);
            SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
            SDL_RenderFillRectF(r, &dst);
        }
    }
    // The draw blend mode stays with the renderer after this call, so additive squares would
    // otherwise change later fills.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace Engine

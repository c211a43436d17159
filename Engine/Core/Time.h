#pragma once
// Frame time as game code reads it. Set by the frame runner only.
namespace Engine {

class Time {
public:
    static float deltaTime() { return s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_realtime); }
    static double realtimeSinceStartupAsDouble() { return s_realtime; }
    static int frameCount() { return s_frameCount; }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { if (step > 0) s_fixedDeltaTime = step; }
    static float fixedTime() { return static_cast<float>(s_fixedTime); }
    static double fixedTimeAsDouble() { return s_fixedTime; }
    // Inside FixedUpdate, deltaTime reads the fixed step, as scripts expect.
    static bool inFixedTimeStep() { return s_inFixed; }

private:
    friend class World;
    static inline float s_deltaTime = 0;
    static inline float s_unscaledDeltaTime = 0;
    static inline double s_time = 0;
    static inline double s_unscaledTime = 0;
    static inline double s_realtime = 0;
    static inline int s_frameCount = 0;
    static inline float s_timeScale = 1;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline double s_fixedTime = 0;
    static inline bool s_inFixed = false;
};

// Where real time comes from: the system's steady clock in a window, a manual
// clock in headless runs and tests.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;  // seconds since an arbitrary origin
};

class SystemClock : public IClock {
public:
    double Now() override;
};

// Advances only when told; the frame runner advances it by a fixed frame step.
class ManualClock : public IClock {
public:
    double Now() override { return m_now; }
    void Advance(double seconds) { m_now += seconds; }
    void Set(double now) { m_now = now; }

private:
    double m_now = 0;
};

}  // namespace Engine

#pragma once
// The world: every scene object lives in one scene of it; the frame runner
// drives the script hooks, routines and deferred destruction frame by frame.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

namespace Engine {

struct SceneInfo {
    int id = 0;
    std::string name;
    int buildIndex = -1;
    bool isLoaded = false;
};

struct RoutineState {
    Routine routine;
    std::weak_ptr<Component> owner;
    bool hasOwner = false;
    bool stopped = false;
};

class World {
public:
    static World& Instance();

    // ---- scenes -------------------------------------------------------
    // Scene 0 is the persistent scene ("DontDestroyOnLoad"); scene 1 is the
    // initial, empty active scene.
    static constexpr int PersistentSceneId = 0;
    int CreateScene(const std::string& name, int buildIndex = -1);
    // Destroys the scene's objects at once (OnDisable/OnDestroy run) and forgets it.
    void DestroyScene(int sceneId);
    const SceneInfo* Scene(int sceneId) const;
    const SceneInfo* SceneByName(const std::string& name) const;
    std::vector<SceneInfo> Scenes() const;  // loaded scenes, persistent one excluded
    int activeSceneId() const { return m_activeScene; }
    void SetActiveScene(int sceneId);
    std::vector<GameObject*> RootObjects(int sceneId) const;
    void MoveToScene(GameObject* root, int sceneId);

    // ---- objects ------------------------------------------------------
    GameObject* CreateObject(const std::string& name, Transform* parent);
    std::vector<GameObject*> AllObjects() const;
    void DestroyLater(GameObject* obj, float delaySeconds);
    void DestroyLater(Component* c);
    void DestroyNow(GameObject* obj);

    // ---- frame loop ---------------------------------------------------
    // Real time source; the default is a manual clock.
    void SetClock(std::shared_ptr<IClock> clock);
    IClock& Clock() { return *m_clock; }
    // Frame step the manual clock advances by in RunFrame (1/60 s by default).
    void SetManualFrameStep(double seconds) { m_manualStep = seconds; }
    double ManualFrameStep() const { return m_manualStep; }
    // Runs one frame: main-thread queue, Start, FixedUpdate steps, Update,
    // routines, LateUpdate, render hooks, end-of-frame routines, destruction.
    void RunFrame();
    void RunFrames(int n) { for (int i = 0; i < n; ++i) RunFrame(); }
    // Runs frames until the given seconds of real time have passed on the clock.
    void RunSeconds(double seconds);

    // Hooks of other engine areas, called each frame by their place in the
    // phase, those of one place in the order added.
    using Hook = std::function<void()>;
    // A hook's place in its phase (places compare within a phase only). A
    // game's own hooks (its window's events and drawing, its renderer's
    // visibility, its physics step, a test's) are Game's. An engine service's
    // hook outlives Reset and is added at the service's first use: kept where
    // it was added, it would run ahead of every later game's own hooks, so it
    // has a place of its own, the one it takes in a process's first game, and
    // every game of a process runs the hooks in the same order.
    enum class HookPlace {
        Tweens,      // lateUpdate: a game's late hooks (the renderer's visibility) see where tweens moved things
        Game,
        SceneSteps,  // preUpdate: a scene asked for by a game's hook (the window's events) starts in that frame
        AssetSteps,  // preUpdate: after the scenes, so a load a scene's building asks for counts from that frame
        InputAging,  // endOfFrame: a frame's presses end once every other hook of the frame saw them
    };
    int AddHook(const char* phase, Hook hook);  // "preUpdate", "physics", "lateUpdate", "render", "endOfFrame"; place Game
    // A hook of an engine service that outlives Reset (tweens, scenes, loads, input), at its place.
    int AddPersistentHook(const char* phase, HookPlace place, Hook hook);
    void RemoveHook(int id);
    // Called at the start of every Reset, so engine services drop their state.
    void AddResetListener(std::function<void()> fn);
    // Called at the end of every Reset: what the teardown itself asked of a
    // service (a load from an OnDisable) belongs to the world that went.
    void AddTornDownListener(std::function<void()> fn);

    // Application notices broadcast to every behaviour.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Destroys everything and starts a fresh world (tests).
    void Reset();

    // Routines (used by Behaviour and Routines).
    RoutineHandle StartRoutine(Routine routine, Component* owner);
    void StopRoutinesOf(Component* owner);
    int RunningRoutines() const;

    // How many components have been taken off objects that stay (destroyed
    // alone): a holder of a plain pointer to a part of its own, standing
    // object knows the part alive while this has not moved.
    static unsigned long long PartsTakenOff() { return s_partsTakenOff; }

    // Internal: lifecycle of behaviours.
    void RegisterBehaviour(Behaviour* b);
    // Internal: a behaviour's type turned out to have no code of a phase.
    void PhasesChanged() {
        m_sweepPhaseLists = true;
        ++m_phaseDrops;
    }
    // Internal: a behaviour is about to hear Awake (its object is active for the first time).
    void Awoken(Behaviour* b);

private:
    World();
    struct HookEntry {
        int id;
        std::string phase;
        std::shared_ptr<Hook> hook;
        bool persistent = false;
        HookPlace place = HookPlace::Game;
    };
    int InsertHook(HookEntry entry);  // after every hook of its place or before it (m_hooks stays in place order)
    std::vector<std::function<void()>> m_resetListeners;
    std::vector<std::function<void()>> m_tornDownListeners;
    struct Delayed { std::weak_ptr<GameObject> obj; double at; };
    void RunHooks(const char* phase);
    void StartPending();
    void AdvanceRoutines(RoutinePhase phase);
    void FlushDestroyed();
    void DestroyRecursive(GameObject* obj);
    std::vector<std::shared_ptr<Behaviour>> LiveBehaviours() const;

    // The behaviours each frame phase visits, in registration order: those
    // whose type has code of that phase, and for Update also every one not
    // yet started (the Update pass starts late comers). Kept between frames:
    // appended to on registration, thinned out when behaviours turn out to
    // have no code of a phase, and rid of a destroyed behaviour as soon as
    // its destruction ends (the lists hold behaviours: one destroyed must not
    // stay alive in them). A pass holds its own reference: a list held by a
    // pass is not changed but made again for the next pass, as a snapshot.
    // kStart: the behaviours not yet started, for the start of each frame.
    // The FixedUpdate and LateUpdate lists hold started behaviours only (a
    // pool's never-activated objects would crowd them): a behaviour joins
    // them, at its place in registration order, once it has started.
    enum Phase { kFixed, kUpdate, kLate, kStart, kPhaseCount };
    using BehaviourList = std::vector<std::shared_ptr<Behaviour>>;
    std::shared_ptr<BehaviourList> PhaseList(Phase phase);
    static bool InPhase(const Behaviour& b, Phase phase);
    bool SweepPays() const;  // enough behaviours found without a phase's code to sweep the lists
    void DropPhaseLists();
    void ReleaseDestroyed();  // after a destruction: the lists let go of destroyed behaviours
    // The start and Update lists leave out behaviours not yet awake (on
    // objects never active: a pool's spare parts), which join them, at their
    // place, once awake.
    void Started(const std::shared_ptr<Behaviour>& b);  // b->Start() is about to run
    void JoinStarted();  // the behaviours started since the last call join the started-only lists
    void JoinAwoken();   // the behaviours awoken since the last call join the start and Update lists
    // Merges `joining` (in registration order) into `list`, those of `phase`
    // not in it yet; `index`, when given, keeps pointing at the same behaviour.
    static void MergeInto(BehaviourList& list, Phase phase, const BehaviourList& joining, size_t* index);
    // After a callback of the start or Update pass woke behaviours: those
    // after the one at `i` (registered as `at`) are still reached in the pass.
    void TakeInAwoken(Phase phase, std::shared_ptr<BehaviourList>& list, size_t& i, unsigned long long at,
                      unsigned long framesBefore);
    void RunStartedPass(Phase phase, unsigned hook, void (Behaviour::*call)());
    // Asks early for what a pass reads of the behaviours a few places ahead
    // of `i` (the list holds them): their flags and their objects' active flag.
    static void FetchAhead(const BehaviourList& list, size_t i);
    // Where a pass over `list` ends: past the last behaviour registered by
    // `newest` (those registered since wait for the next pass). Asked when
    // the list changes under a pass, so the pass does not read each one's place.
    static size_t RegisteredBy(const BehaviourList& list, unsigned long long newest);
    static inline unsigned long long s_partsTakenOff = 0;
    bool m_sweepPhaseLists = false;
    // Behaviours found without a phase's code since the lists were last swept.
    size_t m_phaseDrops = 0;
    bool m_destroyedListed = false;
    bool m_behaviourGone = false;  // a behaviour was destroyed: m_behaviours may hold expired entries
    unsigned long long m_registrations = 0;
    unsigned long long m_starts = 0;  // behaviours started so far (a frame run inside a pass shows in it)
    unsigned long long m_wakes = 0;
    unsigned long m_framesBegun = 0;  // a frame run inside a pass shows in it
    BehaviourList m_justAwoken;       // awoken since the last JoinAwoken, kept between frames
    BehaviourList m_justStarted;         // started since the last JoinStarted, kept between frames
    std::shared_ptr<BehaviourList> m_phaseLists[kPhaseCount];
    // Reused from frame to frame, one per nesting depth of RunHooks.
    std::deque<std::vector<std::shared_ptr<Hook>>> m_hookBuffers;
    size_t m_hookDepth = 0;
    std::vector<std::shared_ptr<RoutineState>> m_routineSnapshot, m_routinesDropped;
    bool m_advancingRoutines = false;

    std::vector<SceneInfo> m_scenes;
    int m_nextSceneId = 1;
    int m_activeScene = 1;
    std::vector<std::shared_ptr<GameObject>> m_objects;
    std::vector<std::weak_ptr<Behaviour>> m_behaviours;
    std::vector<std::weak_ptr<GameObject>> m_toDestroy;
    std::vector<std::weak_ptr<Component>> m_componentsToDestroy;
    std::vector<Delayed> m_delayed;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    std::vector<HookEntry> m_hooks;
    int m_nextHook = 1;
    std::shared_ptr<IClock> m_clock;
    double m_manualStep = 1.0 / 60.0;
    double m_lastClock = 0;
    double m_startClock = 0;
    bool m_firstFrame = true;
};

}  // namespace Engine

#pragma once
// Scene objects: a GameObject has a name, tag, layer, an active flag, a
// Transform in a parent/child hierarchy, and components. Behaviours receive
// the script hooks (Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate,
// OnDisable, OnDestroy, application pause/focus/quit). Destruction is deferred
// to the end of the frame.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/PieceSlots.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Behaviour;
class World;
class Routine;
struct RoutineHandle;

// Physics payloads, defined by the physics area.
class Collider2D;
struct Collision2D;

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    GameObject* gameObject() const { return m_gameObject; }
    // Inline (defined below GameObject): the crowd's passes ask it of every walker.
    Transform* transform() const;
    const std::string& name() const;
    // A token that expires when this component is destroyed (for the event bus).
    std::weak_ptr<const void> Lifetime() const { return weak_from_this(); }
    bool IsDestroyed() const { return m_destroyed; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // This component as a behaviour, or null: asked of every component in
    // activations and physics deliveries, without a cast across libraries.
    Behaviour* AsBehaviour();

protected:
    Component() = default;
    bool m_isBehaviour = false;  // set by Behaviour's constructor

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_destroyed = false;
    bool m_pendingDestroy = false;
};

// A component with an enabled flag and the script hooks.
class Behaviour : public Component {
public:
    Behaviour() { m_isBehaviour = true; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Frame-resumed routines owned by this behaviour; they stop when its
    // object is deactivated or destroyed (disabling the behaviour alone does not stop them).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These three do nothing here and tell the world that the behaviour's type
    // has none of its own: the frame loop then stops visiting it for that
    // phase (a crowd is mostly behaviours without one). An override therefore
    // never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks (2D), delivered after the physics step. Like Update,
    // they do nothing here and mark the type as having none (the physics then
    // skips the behaviour for them): an override never calls them.
    virtual void OnTriggerEnter2D(Collider2D* other);
    virtual void OnTriggerStay2D(Collider2D* other);
    virtual void OnTriggerExit2D(Collider2D* other);
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionStay2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(const Collision2D& collision);
    // Visibility callbacks of renderers on the same object.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // The frame phases and physics callbacks the behaviour's type may have its own code for.
    static constexpr unsigned kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4, kTriggerStay = 8, kCollisionStay = 16,
                              kTriggerEnter = 32, kTriggerExit = 64, kCollisionEnter = 128, kCollisionExit = 256;
    static constexpr unsigned kTriggerHooks = kTriggerEnter | kTriggerStay | kTriggerExit;
    bool MayHave(unsigned hooks) const { return (m_phases & hooks) != 0; }

private:
    friend class GameObject;
    friend class World;
    // What the frame passes and the physics deliveries read of every
    // behaviour they visit (its type, the component's destroyed flag and
    // these) lies within its first 48 bytes: one line where the passes read
    // two, for a behaviour whose shared pointer's counts start a line.
    uint16_t m_phases = kFixedPhase | kUpdatePhase | kLatePhase | kTriggerStay | kCollisionStay | kTriggerEnter |
                        kTriggerExit | kCollisionEnter | kCollisionExit;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    // Its object's activeInHierarchy (false while on none), kept by the
    // object: the frame passes ask it of every behaviour, and reading it
    // from the object was a second line fetched for each.
    bool m_objectActive = false;
    bool m_enabledCalled = false;  // OnEnable delivered and OnDisable not yet
    // The world's count of registrations when it registered: its place in
    // the passes (read where a pass's list changes, not per behaviour).
    unsigned long long m_registration = 0;
    static_assert(kCollisionExit <= 0xFFFF, "the phases fit their field");
    void HasNoPhase(unsigned phase);
};

// Position, rotation (degrees about z) and scale relative to the parent.
// The world position and rotation are kept once read and forgotten by any
// change to this transform or above it (the local setters, a new parent), so a
// read walks the parents only the first time after a change; what it keeps is
// the very value the walk gives, computed in the same order.
// A change forgets at once only the transforms below that have children of
// their own; one without (a walker's sprites and parts, most of a scene) keeps
// its pose until it is read, and the read finds it out of date by its parent's
// count of forgettings: moving a walker does not visit its parts. Nor its
// parts' holder, once the holder's children are watched: the walker's first
// branch, with no branches of its own, is then told by count as well.
class Transform : public Component {
public:
    ~Transform() override;
    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p) {
        m_localPosition = p;
        Moved();
    }
    float localRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) {
        m_localRotation = degrees;
        Moved();
    }
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s) {
        m_localScale = s;
        Moved();
    }

    Vector3 position() const {
        if (!m_parent) return m_localPosition;
        if (!WorldKnown()) LearnWorld();
        return m_worldPosition;
    }
    void SetPosition(Vector3 world);
    // SetPosition, answering the world position a read would then give, the
    // same sums; the rest of the pose is left to its next reader to learn (a
    // crowd's walkers are placed each step, their poses read with their parts').
    Vector3 PlaceAt(Vector3 world);
    float rotation() const {
        if (!WorldKnown()) LearnWorld();
        return m_worldRotation;
    }
    void SetRotation(float degrees);
    // Each parent's scale times this one's, from the top down: the very
    // products a kept world scale held, without room of its own on the pose's
    // line. Read as a pose is (it is learnt): a watcher of this transform
    // relies on a read pose being known.
    Vector3 lossyScale() const {
        if (!m_parent) return m_localScale;
        if (!WorldKnown()) LearnWorld();
        return WorldScale();
    }

    Vector3 TransformPoint(Vector3 local) const;
    // TransformPoint of each point in place, the same sums; the hierarchy is walked once.
    void TransformPoints(Vector3* points, size_t count) const;
    // TransformPoints of four points (a sprite's corners), x and y only: the
    // same sums, four at a time, with the z nobody asks of them left out.
    void TransformCorners(float (&x)[4], float (&y)[4]) const;
    // The first step of that: this transform's own sums alone, into its parent's space.
    void TransformCornersToParent(float (&x)[4], float (&y)[4]) const;
    // TransformCorners, with the world pose learnt on the same walk up, as
    // reading it would learn it (this transform's and that of the parents
    // not known): the visibility pass wants both of every walker that moved.
    void LearnWorldTransformingCorners(float (&x)[4], float (&y)[4]) const {
        // Known already (a walker the physics has just placed): nothing to learn on the way up.
        if (WorldKnown()) TransformCorners(x, y);
        else LearnWorldOnCorners(x, y);
    }
    // Asks early for the lines a read of the world pose touches (a pass over many transforms).
    void PrefetchPose() const { __builtin_prefetch(&m_parent); }
    // The lines PlaceAt touches on a transform whose pose is untouched since it
    // was read or placed: the pose's, and the next (its forgetting reads the
    // watchers' counters and branches there: a crowd's walkers miss it otherwise).
    void PrefetchPlace() const {
        __builtin_prefetch(&m_parent);
        __builtin_prefetch(&m_firstBranch);
    }
    // The same for the parent, when this pose is not known (a read walks up
    // to it); this transform's own lines are asked for before.
    void PrefetchAbove() const {
        if (m_parent && !WorldKnown()) m_parent->PrefetchPose();
    }
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return m_parent; }
    // Keeps the world position when worldPositionStays (as the engine does by default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a "a/b/c" path of names.
    Transform* Find(const std::string& path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;
    // The pose and what tells it known fill one cache line of their own
    // (past the component's): reading a world pose, learning one and taking
    // points through a transform touch that line alone, so a walker's parts
    // (which nothing forgets but by count) cost a line each. The next line
    // holds what a forgetting adds: the branches and the watchers' counters.
    alignas(64) Transform* m_parent = nullptr;
    // The world pose as last read. Known only while the parent's is known too,
    // so an unknown transform has nothing known below it and forgetting stops there.
    mutable Vector3 m_worldPosition{};
    mutable float m_worldRotation = 0;
    Vector3 m_localPosition{};
    float m_localRotation = 0;
    Vector3 m_localScale{1, 1, 1};
    // The flag is exact for a transform with children (a forgetting above
    // visits it) but a counted branch (m_counted); for the others, the pose
    // is kept only while the parent's count of forgettings still reads as
    // when the pose was learnt.
    mutable unsigned m_parentForgets = 0;
    mutable unsigned m_forgets = 0;  // counted up each time this world pose is forgotten (or a counted branch learnt)
    mutable bool m_worldKnown : 1 = false;
    // This transform is its parent's counted branch: its flag may read known
    // past a forgetting above (its count of its parent's forgettings tells),
    // so its children ask it too.
    mutable bool m_counted : 1 = false;
    // The children that have children of their own, in no particular order:
    // the only ones a forgetting visits. The first is kept here, beside the
    // watchers' counters: a forgetting finds it without a trip to the list's
    // own memory.
    Transform* m_firstBranch = nullptr;
    mutable unsigned m_poseWatch = 0;
    mutable unsigned m_childWatch = 0;
    // The first branch's children counter when that branch is forgotten by
    // count (0: visited, as the others are). A walker's parts' holder is
    // read once a frame at most (by its sprites' visibility): the walker's
    // forgetting counts up the counter those sprites watch and leaves the
    // holder's own line alone. A counter past what it holds stays visited.
    static constexpr unsigned kCountedWatchBits = 24;
    mutable unsigned m_countedBranchWatch : kCountedWatchBits = 0;
    bool m_moreBranches : 1 = false;  // m_branches not empty: a forgetting reads the list's line only then
    std::vector<Transform*> m_branches;  // the others
    Vector3 WorldScale() const {
        if (!m_parent) return m_localScale;
        const Vector3 p = m_parent->WorldScale();
        return {p.x * m_localScale.x, p.y * m_localScale.y, p.z * m_localScale.z};
    }
    // Known by its own flag and count (exact for a counted branch: its parent is never one).
    bool OwnKnown() const { return m_worldKnown && (!m_parent || m_parentForgets == m_parent->m_forgets); }
    bool WorldKnown() const { return OwnKnown() && (!m_parent || !m_parent->m_counted || m_parent->OwnKnown()); }
    void Moved() {
        if (m_worldKnown) ForgetWorld();
        else if (m_poseWatch | m_childWatch) CountChange();
    }
    // A change to a pose not known (its parts below not known either): only
    // the watchers' counters are counted up (one may have read it before a
    // forgetting and been told of that forgetting since).
    void CountChange();
    void ForgetWorld();      // this transform and the known ones with children below it
    void LearnWorld() const;  // the parent's first, then this one's, as the walk up computes them
    void KeepWorld(Vector3 position) const;  // this pose learnt, at that world position (the parent's is known)
    void LearnWorldOnCorners(float (&x)[4], float (&y)[4]) const;  // LearnWorldTransformingCorners, this pose not known
    void AddBranch(Transform* branch);
    void DropBranch(Transform* branch);
    // Counted by its parent from now on, when it is the parent's first
    // branch, has no branches of its own and no pose watcher, and its
    // children counter fits; a forgetting visits it again once that ends.
    void TryCounted() const;
    void StopCounted() const;  // its flag made exact first
    std::vector<Transform*> m_children;
    void LeaveParent();  // out of the parent's children (and branches); the parent is then none
    void JoinParent();   // into m_parent's children (and branches), last

public:
    // A watcher's counter (0: none, else its place + 1 in PoseCounts()),
    // counted up whenever this world pose is forgotten: by a change to it, or,
    // while it has children of its own, by one above it. A watcher that read
    // the pose (so it is known) learns of any change to it or above it from
    // this count and its parent's children counter (childPoseWatch) together,
    // without reading the transform.
    unsigned poseWatch() const { return m_poseWatch; }
    void SetPoseWatch(unsigned watch) const {
        // A pose watcher hears every forgetting of this pose: one above it visits it again.
        if (watch && m_counted) StopCounted();
        m_poseWatch = watch;
        if (!watch) TryCounted();
    }
    static std::vector<unsigned>& PoseCounts();
    // This transform's counter (its place + 1 in ChildPoseCounts(), made on
    // the first ask and kept while it lives), counted up whenever its world
    // pose is forgotten, whatever forgot it. A watcher that read the pose of
    // this transform, or of one of its children without children of their own,
    // learns of a change to it or above it from the count (with the child's own, for a child).
    unsigned childPoseWatch() const;
    static std::vector<unsigned>& ChildPoseCounts();
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    // Creates an object in the active scene (or under parent's scene).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);          // active objects only
    static GameObject* FindWithTag(const std::string& tag);
    static void Destroy(GameObject* obj, float delaySeconds = 0);
    static void Destroy(Component* c);
    static void DestroyImmediate(GameObject* obj);
    // Keeps the object (a root) across scene loads.
    static void DontDestroyOnLoad(GameObject* obj);

    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return m_tag == t; }
    // The same, without building a string from a literal tag on every call.
    bool CompareTag(const char* t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void SetLayer(int l) {
        if (l == m_layer) return;
        m_layer = l;
        ++s_layerChanges;
    }
    // Counts every change of any object's layer: the physics refilters only after one.
    static unsigned long LayerChanges() { return s_layerChanges; }
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    Transform* transform() const { return m_transform; }
    int sceneId() const { return m_sceneId; }
    bool IsDestroyed() const { return m_destroyed; }
    bool IsPendingDestroy() const { return m_pendingDestroy; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::allocate_shared<T>(PieceAllocator<T>{}, std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The answers for the last few types asked are kept (the contact
    // callbacks ask them of every walker in an aura each step, and the walk
    // casts every component before it), until a component comes or any is
    // destroyed. One type alone was overwritten by the next on a walker asked
    // about by several buildings.
    template <class T>
    T* GetComponent() const {
        const void* type = &typeid(T);
        for (const auto& kept : m_lookup.kept)
            if (kept.type == type) return static_cast<T*>(const_cast<void*>(kept.found));
        T* found = nullptr;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        m_lookup.Keep(type, found);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : m_transform->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->m_transform->parent() ? g->m_transform->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }
    // Every Behaviour::MayHave hook of the behaviours on the object together
    // (a superset: kept until a component comes or goes, or Forget is called).
    unsigned BehaviourHooks();
    void ForgetBehaviourHooks() { m_behaviourHooksKnown = false; }
    // Where the behaviours that may hear trigger callbacks stand among the
    // components, in their order, as the last BehaviourHooks() found them
    // (a walker's one script among its dozen parts): read right after it,
    // while no component came or went. False when too many to list.
    bool HearingList(const uint8_t*& at, size_t& count) const {
        if (m_hearingCount == kNoHearingList) return false;
        at = m_hearing;
        count = m_hearingCount;
        return true;
    }
    static constexpr size_t kHearingSlots = 5;
    // Hooks only ever grow by a behaviour joining the object. One who relies on
    // an object's hooks lacking some (the physics skips stays nobody hears)
    // watches it: a behaviour joining a watched object counts here, and what
    // was found of any watched object's hooks holds while the count stays.
    void WatchHooks() { m_hooksWatched = true; }
    static unsigned long WatchedHooksGrown() { return s_watchedHooksGrown; }

    // Broadcasts application notices to this object's behaviours.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class> friend struct PieceAllocator;  // made in its slot by the world
    GameObject() = default;
    void Attach(std::shared_ptr<Component> c);
    void Activate();    // hierarchy became active
    void Deactivate();  // hierarchy became inactive
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : m_transform->children()) child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    static inline unsigned long s_layerChanges = 0;
    bool m_activeSelf = true;
    bool m_destroyed = false;
    bool m_pendingDestroy = false;
    // activeInHierarchy, kept current by every change of an active flag, a
    // destruction or a parent: the frame loop asks it of every behaviour.
    bool m_activeInHierarchy = true;
    void RefreshActiveInHierarchy();  // this object and below, after one of those changed
    int m_sceneId = 0;
    unsigned m_behaviourHooks = 0;
    bool m_behaviourHooksKnown = false;
    bool m_hooksWatched = false;
    static constexpr uint8_t kNoHearingList = 0xFF;
    uint8_t m_hearingCount = kNoHearingList;  // kept with the hooks (see HearingList)
    uint8_t m_hearing[kHearingSlots] = {};
    static inline unsigned long s_watchedHooksGrown = 0;
    Transform* m_transform = nullptr;
    std::vector<std::shared_ptr<Component>> m_components;
    // GetComponent's last answers: each type asked and what it found (null:
    // none), the oldest replaced first. Emptied whole (`= {}`) by any change.
    struct Lookup {
        static constexpr size_t kKept = 4;
        struct Answer {
            const void* type = nullptr;
            const void* found = nullptr;
        };
        Answer kept[kKept] = {};
        unsigned char next = 0;
        void Keep(const void* type, const void* found) {
            kept[next] = {type, found};
            next = static_cast<unsigned char>((next + 1) % kKept);
        }
    };
    mutable Lookup m_lookup;
};

inline Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
inline Behaviour* Component::AsBehaviour() { return m_isBehaviour ? static_cast<Behaviour*>(this) : nullptr; }

inline bool Behaviour::isActiveAndEnabled() const { return m_enabled && !IsDestroyed() && m_objectActive; }

template <class T> T* Component::GetComponent() const { return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent() const {
    return m_gameObject ? m_gameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace Engine

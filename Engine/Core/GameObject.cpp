#include "Engine/Core/GameObject.h"

#include <cstring>

#include "Engine/Core/Structure.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace {
unsigned long g_structureChanges = 0;
}  // namespace
unsigned long StructureChanges() { return g_structureChanges; }
void StructureChanged() { ++g_structureChanges; }

// ---- Component ------------------------------------------------------------
const std::string& Component::name() const {
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

// ---- Behaviour ------------------------------------------------------------
void Behaviour::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    GameObject* go = gameObject();
    if (!go || IsDestroyed() || !go->activeInHierarchy()) return;
    if (value) {
        if (!m_awoken) { m_awoken = true; World::Instance().Awoken(this); Awake(); }
        if (m_enabled && !m_enabledCalled) { m_enabledCalled = true; OnEnable(); }
    } else if (m_enabledCalled) {
        m_enabledCalled = false;
        OnDisable();
    }
}

void Behaviour::Update() { HasNoPhase(kUpdatePhase); }
void Behaviour::LateUpdate() { HasNoPhase(kLatePhase); }
void Behaviour::FixedUpdate() { HasNoPhase(kFixedPhase); }
void Behaviour::HasNoPhase(unsigned phase) {
    if (!(m_phases & phase)) return;
    m_phases &= ~phase;
    World::Instance().PhasesChanged();
}

void Behaviour::OnTriggerEnter2D(Collider2D* /*other*/) { m_phases &= ~kTriggerEnter; }
void Behaviour::OnTriggerStay2D(Collider2D* /*other*/) { m_phases &= ~kTriggerStay; }
void Behaviour::OnTriggerExit2D(Collider2D* /*other*/) { m_phases &= ~kTriggerExit; }
void Behaviour::OnCollisionEnter2D(const Collision2D& /*collision*/) { m_phases &= ~kCollisionEnter; }
void Behaviour::OnCollisionStay2D(const Collision2D& /*collision*/) { m_phases &= ~kCollisionStay; }
void Behaviour::OnCollisionExit2D(const Collision2D& /*collision*/) { m_phases &= ~kCollisionExit; }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return World::Instance().StartRoutine(std::move(routine), this);
}
void Behaviour::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }
void Behaviour::StopAllCoroutines() { World::Instance().StopRoutinesOf(this); }

// ---- Transform ------------------------------------------------------------
namespace {
// The children counters of transforms gone, handed out again first.
std::vector<unsigned>& FreeChildWatches() {
    static auto* free = new std::vector<unsigned>();
    return *free;
}

// A local position in the world: through every parent's own sums, point by
// point, as TransformPoint does (a product of kept matrices would round
// differently). Learning a pose and placing one answer by this alone.
Vector3 ThroughParent(const Transform* parent, Vector3 local) { return parent ? parent->TransformPoint(local) : local; }

Vector3 Apply(Vector3 p, float rotDeg, Vector3 scale, Vector3 offset) {
    // Unrotated (most objects): the same sums without the sine and cosine of 0.
    if (rotDeg == 0) return {p.x * scale.x + offset.x, p.y * scale.y + offset.y, p.z * scale.z + offset.z};
    float r = rotDeg * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    float x = p.x * scale.x, y = p.y * scale.y;
    return {x * c - y * s + offset.x, x * s + y * c + offset.y, p.z * scale.z + offset.z};
}

// One transform's own sums undone: the inverse of Apply.
[[gnu::always_inline]] inline Vector3 Undo(Vector3 p, float rotDeg, Vector3 scale, Vector3 offset) {
    p = p - offset;
    float r = -rotDeg * Mathf::Deg2Rad;
    // Unrotated (most objects, a crowd's parents among them): the cosine and
    // sine of a zero are one and that zero itself, to the bit.
    float c = 1, s = r;
    if (r != 0) {
        c = std::cos(r);
        s = std::sin(r);
    }
    Vector3 q{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    // A unit scale (most objects) divides nothing: a / 1 is a, to the bit.
    auto div = [](float a, float b) { return b == 1 ? a : b != 0 ? a / b : 0.f; };
    return {div(q.x, scale.x), div(q.y, scale.y), div(q.z, scale.z)};
}

// Four corners' x (or y) side by side: each lane gets the very sums Apply
// gives one point, and a walk up takes all four in one go.
typedef float Four __attribute__((vector_size(16)));
struct Corners {
    Four x, y;
    Corners(const float (&xs)[4], const float (&ys)[4]) {
        std::memcpy(&x, xs, sizeof x);
        std::memcpy(&y, ys, sizeof y);
    }
    void CopyTo(float (&xs)[4], float (&ys)[4]) const {
        std::memcpy(xs, &x, sizeof x);
        std::memcpy(ys, &y, sizeof y);
    }
    // Apply on the four, x and y only (z is no one's business here).
    void Apply(float rotDeg, Vector3 scale, Vector3 offset) {
        if (rotDeg == 0) {
            x = x * scale.x + offset.x;
            y = y * scale.y + offset.y;
            return;
        }
        float r = rotDeg * Mathf::Deg2Rad;
        float c = std::cos(r), s = std::sin(r);
        const Four px = x * scale.x, py = y * scale.y;
        x = px * c - py * s + offset.x;
        y = px * s + py * c + offset.y;
    }
};
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Apply(local, m_localRotation, m_localScale, m_localPosition);
    return m_parent ? m_parent->TransformPoint(p) : p;
}

void Transform::TransformPoints(Vector3* points, size_t count) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t->m_localRotation == 0) {
            for (size_t i = 0; i < count; ++i) points[i] = Apply(points[i], 0, t->m_localScale, t->m_localPosition);
            continue;
        }
        float r = t->m_localRotation * Mathf::Deg2Rad;
        float c = std::cos(r), s = std::sin(r);
        for (size_t i = 0; i < count; ++i) {
            Vector3 p = points[i];
            float x = p.x * t->m_localScale.x, y = p.y * t->m_localScale.y;
            points[i] = {x * c - y * s + t->m_localPosition.x, x * s + y * c + t->m_localPosition.y,
                         p.z * t->m_localScale.z + t->m_localPosition.z};
        }
    }
}

void Transform::TransformCorners(float (&x)[4], float (&y)[4]) const {
    Corners corners(x, y);
    for (const Transform* t = this; t; t = t->m_parent) corners.Apply(t->m_localRotation, t->m_localScale, t->m_localPosition);
    corners.CopyTo(x, y);
}

void Transform::TransformCornersToParent(float (&x)[4], float (&y)[4]) const {
    Corners corners(x, y);
    corners.Apply(m_localRotation, m_localScale, m_localPosition);
    corners.CopyTo(x, y);
}

void Transform::LearnWorldOnCorners(float (&x)[4], float (&y)[4]) const {
    // The transforms LearnWorld would learn: this one and its parents up to
    // the first one known. Each one's position is its local position taken
    // through every parent above it, so it rides along with the corners from
    // the next transform up.
    constexpr size_t kMostLearnt = 4;
    const Transform* learnt[kMostLearnt];
    Vector3 at[kMostLearnt];
    size_t unknown = 0;
    for (const Transform* t = this; t && !t->WorldKnown(); t = t->m_parent) {
        if (unknown == kMostLearnt) {
            (void)rotation();
            TransformCorners(x, y);
            return;
        }
        learnt[unknown] = t;
        at[unknown] = t->m_localPosition;
        ++unknown;
    }
    Corners corners(x, y);
    size_t level = 0;
    for (const Transform* t = this; t; t = t->m_parent, ++level) {
        corners.Apply(t->m_localRotation, t->m_localScale, t->m_localPosition);
        for (size_t k = 0, below = std::min(level, unknown); k < below; ++k)
            at[k] = Apply(at[k], t->m_localRotation, t->m_localScale, t->m_localPosition);
    }
    corners.CopyTo(x, y);
    // Kept from the top down, as LearnWorld keeps the parent's first.
    for (size_t k = unknown; k-- > 0;) learnt[k]->KeepWorld(at[k]);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Taken from the root down, one transform's undoing after another's, in
    // a loop: each walker's move asks it of its parents, and the recursion
    // passed every point back and forth through the stack.
    constexpr size_t kMostWalked = 8;
    const Transform* walked[kMostWalked];
    size_t count = 0;
    const Transform* t = this;
    for (; t && count < kMostWalked; t = t->m_parent) walked[count++] = t;
    // Deeper than that: the rest above is taken first, the same way.
    Vector3 p = t ? t->InverseTransformPoint(world) : world;
    while (count > 0) {
        const Transform* own = walked[--count];
        p = Undo(p, own->m_localRotation, own->m_localScale, own->m_localPosition);
    }
    return p;
}

void Transform::LearnWorld() const {
    if (m_parent && !m_parent->WorldKnown()) m_parent->LearnWorld();
    KeepWorld(ThroughParent(m_parent, m_localPosition));
}

void Transform::KeepWorld(Vector3 position) const {
    if (m_parent) {
        m_parentForgets = m_parent->m_forgets;
        m_worldPosition = position;
        m_worldRotation = m_localRotation + m_parent->m_worldRotation;
    } else {
        m_worldPosition = position;
        m_worldRotation = m_localRotation + 0.f;
    }
    // A counted branch's children may hold poses learnt under the pose it had
    // before a forgetting that never reached it: they read as out of date now.
    if (m_counted) ++m_forgets;
    m_worldKnown = true;
}

void Transform::ForgetWorld() {
    m_worldKnown = false;
    ++m_forgets;  // what the children without children find out of date when read
    if (m_poseWatch) ++PoseCounts()[m_poseWatch - 1];
    if (m_childWatch) ++ChildPoseCounts()[m_childWatch - 1];
    if (!m_firstBranch) return;
    // Counted: its flag is left, and its count of this transform's forgettings tells.
    if (m_countedBranchWatch) ++ChildPoseCounts()[m_countedBranchWatch - 1];
    else if (m_firstBranch->m_worldKnown) m_firstBranch->ForgetWorld();
    if (!m_moreBranches) return;
    for (Transform* branch : m_branches)
        if (branch->m_worldKnown) branch->ForgetWorld();
}

void Transform::CountChange() {
    if (m_poseWatch) ++PoseCounts()[m_poseWatch - 1];
    if (m_childWatch) ++ChildPoseCounts()[m_childWatch - 1];
}

void Transform::AddBranch(Transform* branch) {
    // A branch of its own: a forgetting must reach it through this one.
    if (m_counted) StopCounted();
    if (!m_firstBranch) m_firstBranch = branch;
    else m_branches.push_back(branch);
    m_moreBranches = !m_branches.empty();
    if (m_firstBranch == branch) branch->TryCounted();
}

void Transform::DropBranch(Transform* branch) {
    if (m_firstBranch == branch) {
        branch->StopCounted();
        m_firstBranch = nullptr;
    }
    std::erase(m_branches, branch);
    if (!m_firstBranch && !m_branches.empty()) {
        m_firstBranch = m_branches.back();
        m_branches.pop_back();
        m_firstBranch->TryCounted();
    }
    m_moreBranches = !m_branches.empty();
    if (!m_firstBranch) TryCounted();
}

void Transform::TryCounted() const {
    if (m_counted || !m_parent || m_parent->m_firstBranch != this || m_firstBranch || m_poseWatch || !m_childWatch ||
        m_childWatch >= (1u << kCountedWatchBits))
        return;
    m_counted = true;
    m_parent->m_countedBranchWatch = m_childWatch;
}

void Transform::StopCounted() const {
    if (!m_counted) return;
    m_counted = false;
    m_parent->m_countedBranchWatch = 0;
    // Its flag is exact again: a forgetting above visits it from now on.
    if (m_worldKnown && !OwnKnown()) const_cast<Transform*>(this)->ForgetWorld();
}

void Transform::LeaveParent() {
    Transform* up = m_parent;
    if (!up) return;
    StructureChanged();
    // Searched from both ends at once: a child that moves is most often
    // one of the first or the last (pools, queues), whatever the count.
    auto& sib = up->m_children;
    for (size_t lo = 0, hi = sib.size(); lo < hi;) {
        if (sib[lo] == this) { sib.erase(sib.begin() + static_cast<long>(lo)); break; }
        if (sib[--hi] == this) { sib.erase(sib.begin() + static_cast<long>(hi)); break; }
        ++lo;
    }
    if (!m_children.empty()) up->DropBranch(this);
    // The parent is left without children: a forgetting above no longer visits it.
    if (sib.empty() && up->m_parent) up->m_parent->DropBranch(up);
    m_parent = nullptr;
}

void Transform::JoinParent() {
    Transform* up = m_parent;
    StructureChanged();
    if (up->m_children.empty()) {
        // Its first child: from now on a forgetting above visits it, so its
        // flag is made exact first (a pose kept past a change above is forgotten).
        if (up->m_worldKnown && !up->WorldKnown()) up->ForgetWorld();
        if (up->m_parent) up->m_parent->AddBranch(up);
    }
    up->m_children.push_back(this);
    if (!m_children.empty()) up->AddBranch(this);
}

Transform::~Transform() {
    if (m_childWatch) FreeChildWatches().push_back(m_childWatch);
}

unsigned Transform::childPoseWatch() const {
    if (!m_childWatch) {
        auto& free = FreeChildWatches();
        auto& counts = ChildPoseCounts();
        if (!free.empty()) {
            m_childWatch = free.back();
            free.pop_back();
        } else {
            counts.push_back(0);
            m_childWatch = static_cast<unsigned>(counts.size());
        }
        // Whatever a watcher kept under this number for a transform gone is made again.
        ++counts[m_childWatch - 1];
        TryCounted();
    }
    return m_childWatch;
}

void Transform::SetPosition(Vector3 world) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
    Moved();
}
Vector3 Transform::PlaceAt(Vector3 world) {
    SetPosition(world);
    return ThroughParent(m_parent, m_localPosition);  // what learning the pose would keep
}
void Transform::SetRotation(float degrees) {
    m_localRotation = degrees - (m_parent ? m_parent->rotation() : 0.f);
    Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    LeaveParent();
    m_parent = parent;
    Moved();
    gameObject()->RefreshActiveInHierarchy();
    if (parent) {
        JoinParent();
        gameObject()->m_sceneId = parent->gameObject()->m_sceneId;
        std::vector<Transform*> stack(m_children.begin(), m_children.end());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->m_sceneId = gameObject()->m_sceneId;
            stack.insert(stack.end(), t->m_children.begin(), t->m_children.end());
        }
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Moved();
    }
    bool nowActive = gameObject()->activeInHierarchy();
    if (!wasActive && nowActive) gameObject()->Activate();
    if (wasActive && !nowActive) gameObject()->Deactivate();
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) {
        auto roots = World::Instance().RootObjects(gameObject()->sceneId());
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = m_parent->m_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}
void Transform::SetAsLastSibling() { if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size())); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->m_children)
            if (c->gameObject()->name() == part) { next = c; break; }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

// ---- GameObject -----------------------------------------------------------
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Instance().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto* o : World::Instance().AllObjects())
        if (!o->m_pendingDestroy && o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (auto* o : World::Instance().AllObjects())
        if (!o->m_pendingDestroy && o->tag() == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    if (obj) World::Instance().DestroyLater(obj, delaySeconds);
}
void GameObject::Destroy(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
    World::Instance().DestroyLater(c);
}
void GameObject::DestroyImmediate(GameObject* obj) {
    if (obj) World::Instance().DestroyNow(obj);
}
void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    World::Instance().MoveToScene(root->gameObject(), World::PersistentSceneId);
}

unsigned GameObject::BehaviourHooks() {
    if (!m_behaviourHooksKnown) {
        m_behaviourHooks = 0;
        m_hearingCount = 0;
        for (size_t i = 0; i < m_components.size(); ++i) {
            Behaviour* b = m_components[i]->AsBehaviour();
            if (!b || b->IsDestroyed()) continue;
            m_behaviourHooks |= b->m_phases;
            if (!(b->m_phases & Behaviour::kTriggerHooks) || m_hearingCount == kNoHearingList) continue;
            if (m_hearingCount < kHearingSlots && i < kNoHearingList) m_hearing[m_hearingCount++] = static_cast<uint8_t>(i);
            else m_hearingCount = kNoHearingList;
        }
        m_behaviourHooksKnown = true;
    }
    return m_behaviourHooks;
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = m_transform ? m_transform->parent() : nullptr;
    const bool now = m_activeSelf && !m_destroyed && (!parent || parent->gameObject()->m_activeInHierarchy);
    // Below an unchanged object nothing changes either: each child's value
    // follows from its own flags and its parent's value alone.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    for (const auto& c : m_components)
        if (Behaviour* b = c->AsBehaviour()) b->m_objectActive = now;
    if (m_transform)
        for (auto* child : m_transform->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (!was && now) Activate();
    if (was && !now) Deactivate();
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->m_gameObject = this;
    Component* raw = c.get();
    if (Behaviour* b = raw->AsBehaviour()) b->m_objectActive = m_activeInHierarchy;
    m_components.push_back(std::move(c));
    m_behaviourHooksKnown = false;
    if (m_hooksWatched && raw->AsBehaviour()) {
        m_hooksWatched = false;
        ++s_watchedHooksGrown;
    }
    m_lookup = {};
    StructureChanged();
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        if (!m_transform) m_transform = t;
        return;
    }
    if (auto* b = raw->AsBehaviour()) {
        World::Instance().RegisterBehaviour(b);
        if (activeInHierarchy()) {
            b->m_awoken = true;
            World::Instance().Awoken(b);
            b->Awake();
            if (b->m_enabled && !b->m_enabledCalled && !b->IsDestroyed() && activeInHierarchy()) {
                b->m_enabledCalled = true;
                b->OnEnable();
            }
        }
    }
}

void GameObject::Activate() {
    // Copy: hooks may add components.
    auto comps = m_components;
    for (auto& c : comps) {
        auto* b = c->AsBehaviour();
        if (!b || b->IsDestroyed()) continue;
        if (!activeInHierarchy()) return;
        if (!b->m_awoken) { b->m_awoken = true; World::Instance().Awoken(b); b->Awake(); }
        if (b->m_enabled && !b->m_enabledCalled && activeInHierarchy()) { b->m_enabledCalled = true; b->OnEnable(); }
    }
    auto children = m_transform->children();
    for (auto* child : children)
        if (child->gameObject()->m_activeSelf && !child->gameObject()->m_destroyed) child->gameObject()->Activate();
}

void GameObject::Deactivate() {
    auto comps = m_components;
    for (auto& c : comps) {
        auto* b = c->AsBehaviour();
        if (!b || b->IsDestroyed()) continue;
        World::Instance().StopRoutinesOf(b);
        if (b->m_enabledCalled) { b->m_enabledCalled = false; b->OnDisable(); }
    }
    auto children = m_transform->children();
    for (auto* child : children)
        if (child->gameObject()->m_activeSelf) child->gameObject()->Deactivate();
}

void GameObject::SendApplicationPause(bool paused) {
    auto comps = m_components;
    for (auto& c : comps)
        if (auto* b = c->AsBehaviour(); b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}
void GameObject::SendApplicationFocus(bool focused) {
    auto comps = m_components;
    for (auto& c : comps)
        if (auto* b = c->AsBehaviour(); b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
}

// Never destroyed: transforms may be forgotten during static destruction.
std::vector<unsigned>& Transform::PoseCounts() {
    static auto* counts = new std::vector<unsigned>();
    return *counts;
}
std::vector<unsigned>& Transform::ChildPoseCounts() {
    static auto* counts = new std::vector<unsigned>();
    return *counts;
}

}  // namespace Engine

/*
 * Pushes visitors in two ways: a rope wall between two posts moves those touching it along its
 * length, and a fan blows those in its zone one of four ways. Physics callbacks only add to or
 * remove from m_visitors; Update reads that collection and applies the force. The barrier re-lays
 * its rope, and once SetUp has run its colliders too, from the post positions whenever one of its
 * own draggables moves. The fan takes its direction from the park's saved data when an entry
 * exists, so a switch must save before it refreshes. The registration at the end binds scene-file
 * fields to both types.
 */
#include "Game/buildings/decorations/Barrier.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/sceneutils/PhysicsActions.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kVisitorTag = "Player";

float Length2(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Length3(Engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Unsigned angle between two plane vectors in degrees; 0 when either is about zero.
float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) {
    const float la = Length2(a), lb = Length2(b);
    // A zero vector would divide by zero below; the 0 returned instead makes a visitor standing
    // still count as walking along the wall in ChooseDirection.
    if (la < 1e-15f || lb < 1e-15f) return 0.f;
    // Rounding can take the cosine of parallel vectors just past 1, and acos would then give NaN.
    const float c = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.f, 1.f);
    return std::acos(c) * Engine::Mathf::Rad2Deg;
}

// Gives zero for a vector shorter than 1e-5, so two posts on the same spot yield no push instead
// of a division by zero.
Engine::Vector3 Normalised(Engine::Vector3 v) {
    const float l = Length3(v);
    return l < 1e-5f ? Engine::Vector3{0, 0, 0} : v * (1.f / l);
}

// The visitor behind a collider (the collider may sit on one of its parts).
Visitors::VisitorGeneric* VisitorOf(Engine::Collider2D* other) {
    if (!other || !other->gameObject()) return nullptr;
    auto* visitor = other->gameObject()->GetComponentInParent<Visitors::VisitorGeneric>();
    return visitor && visitor->gameObject()->CompareTag(kVisitorTag) ? visitor : nullptr;
}

// A force can be applied only while the visitor exists, is active and has a body; both Update
// loops drop one that fails this test.
bool Usable(const Visitors::VisitorGeneric* visitor) {
    return visitor && !visitor->IsDestroyed() && visitor->gameObject()->activeInHierarchy() && visitor->Body();
}

template <class Relay>
Relay* RelayOn(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<Relay>()) return r;
    return go->AddComponent<Relay>();
}
}  // namespace

// ---- Barrier ------------------------------------------------------------------------------

float Barrier::WallAngle(Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector2 s{b.x - a.x, b.y - a.y};
    float angle = AngleBetween({1, 0}, s);
    // AngleBetween is unsigned and stops at 180, so a wall running downwards is moved to the other
    // half circle: from (0,0) to (3,3) the angle is 45, from (0,0) to (3,-3) it is 360 − 45 = 315.
    if (b.y < a.y) angle = 360.f - angle;
    return angle;
}

// Returns the way along the wall that lies closer to the velocity, at the wall's full length and
// not normalised. For a = (0,0), b = (10,0) and velocity (1,1) the angles are 45 and 135, so the
// result is (10,0,0).
Engine::Vector3 Barrier::ChooseDirection(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector2 position, Engine::Vector2 velocity,
                                         float angleTolerance) {
    const Engine::Vector2 s{b.x - a.x, b.y - a.y};
    const float a1 = AngleBetween(s, velocity);
    const float a2 = AngleBetween({-s.x, -s.y}, velocity);
    // True for a visitor walking along the wall either way or standing still (both angles 0); its
    // position then decides instead of its heading.
    const bool parallel = std::fabs(a1) < angleTolerance || std::fabs(a2) < angleTolerance;
    if (!parallel) return a1 <= a2 ? Engine::Vector3{s.x, s.y, 0} : Engine::Vector3{-s.x, -s.y, 0};
    const float toA = std::fabs(position.x - a.x) + std::fabs(position.y - a.y);
    const float toB = std::fabs(position.x - b.x) + std::fabs(position.y - b.y);
    // With posts at (0,0) and (10,0), a visitor at (2,0) is 2 from a and 8 from b, so it gets
    // (-10,0,0), towards a. Equal distances send it towards b.
    return toA < toB ? Engine::Vector3{-s.x, -s.y, 0} : Engine::Vector3{s.x, s.y, 0};
}

// Read by the posts' placement checks and by UpdateVisuals. The limit itself already counts as too
// far, and a missing post counts as not too far.
bool Barrier::IsMaxLength() const {
    if (!m_firstPart || !m_secondPart) return false;
    return Length3(m_secondPart->position() - m_firstPart->position()) >= m_maxLength;
}

void Barrier::Awake() {
    Building::Awake();
    m_draggableDecoration = GetComponent<ParksSystem::DraggableDecoration>();
    m_positionSaver = GetComponent<ParksSystem::PositionSaver>();
    m_attachedSubDecor = GetComponent<ParksSystem::SubDecorations>();
    // OnEnable and SetUp walk these lists, so they must be filled before either runs. A post
    // without one of the components is left out of that list.
    m_childDraggableDecorations.clear();
    m_childPositionSavers.clear();
    for (Engine::Transform* part : {m_firstPart, m_secondPart}) {
        if (!part) continue;
        if (auto* d = part->gameObject()->GetComponent<ParksSystem::DraggableDecoration>()) m_childDraggableDecorations.push_back(d);
        if (auto* s = part->gameObject()->GetComponent<ParksSystem::PositionSaver>()) m_childPositionSavers.push_back(s);
    }
    // Trigger and collision callbacks lead to the same two handlers, so the wall reacts whether
    // its collider is a trigger or solid. The lambdas hold this, so the barrier must still exist
    // when they are called.
    if (m_barrierCollider) {
        Engine::GameObject* wall = m_barrierCollider->gameObject();
        RelayOn<Utilities::Physics::PhysicsTriggerEnterCallback>(wall)->TriggerEnter = [this](Engine::Collider2D* c) { OnWallEnter(c); };
        RelayOn<Utilities::Physics::PhysicsTriggerExitCallback>(wall)->TriggerExit = [this](Engine::Collider2D* c) { OnWallExit(c); };
        RelayOn<Utilities::Physics::PhysicsCollisionEnterCallback>(wall)->CollisionEnter = [this](const Engine::Collision2D& c) { OnWallEnter(c.collider); };
        RelayOn<Utilities::Physics::PhysicsCollisionExitCallback>(wall)->CollisionExit = [this](const Engine::Collision2D& c) { OnWallExit(c.collider); };
    }
    StartCoroutine(FirstLayoutRoutine());
}

// Lays the barrier out after m_waitFrames frame ends; if SetUp has not run by then, only the rope
// is drawn.
Engine::Routine Barrier::FirstLayoutRoutine() {
    for (int i = 0; i < m_waitFrames; ++i) co_await Engine::Wait::EndOfFrame();
    UpdateState();
}

// Reached through the OnSetup hook added in OnEnable, or by a direct call. It registers the posts
// with the barrier's own draggable and position saver, then switches UpdateState to the full
// layout.
void Barrier::SetUp() {
    if (m_draggableDecoration) {
        if (m_barrierCollider) m_draggableDecoration->SetCollider(m_barrierCollider);
        for (auto* child : m_childDraggableDecorations) m_draggableDecoration->AddSubDraggableDecoration(child);
    }
    if (m_positionSaver)
        for (auto* saver : m_childPositionSavers) m_positionSaver->AddSubPositionSaver(saver);
    // Must be set before UpdateState, which would otherwise draw just the rope and leave the
    // colliders where they were.
    m_wasPlaced = true;
    UpdateState();
}

void Barrier::UpdateState() {
    if (m_wasPlaced) {
        UpdatePhysics();
        UpdateVisuals();
        return;
    }
    // The scene file may leave a point empty or list a different number of them; the rope then
    // keeps its last shape.
    if (m_lineRenderer && m_attachmentPoints.size() == 2 && m_attachmentPoints[0] && m_attachmentPoints[1])
        m_lineRenderer->SetPositions({m_attachmentPoints[0]->position() + m_connectionOffset,
                                      m_attachmentPoints[1]->position() + m_connectionOffset});
}

// Stretches both boxes between the attachment points, with their length along local x. Points at
// (0,0) and (6,8) give the middle (3,4), an angle of about 53.1 and a length of 10; with the
// default sizes the wall is 10 × 1 and the touch zone 5 × 2.
void Barrier::UpdatePhysics() {
    if (m_attachmentPoints.size() != 2 || !m_attachmentPoints[0] || !m_attachmentPoints[1]) return;
    const Engine::Vector3 a = m_attachmentPoints[0]->position(), b = m_attachmentPoints[1]->position();
    const float angle = WallAngle(a, b);
    const Engine::Vector3 middle = (a + b) * 0.5f;
    // Includes z, unlike the angle, so points at different depths make the boxes longer than their
    // distance in the plane.
    const float length = Length3(b - a);
    if (m_barrierCollider) {
        m_barrierCollider->transform()->SetPosition(middle);
        m_barrierCollider->transform()->SetRotation(angle);
        m_barrierCollider->SetSize({length * m_colliderSizeCoefficient, m_width});
    }
    if (m_touchZone) {
        m_touchZone->transform()->SetPosition(middle);
        m_touchZone->transform()->SetRotation(angle);
        m_touchZone->SetSize({length * m_touchZoneCoefficient, 2.f * m_width});
    }
}

void Barrier::UpdateVisuals() {
    if (m_lineRenderer && m_attachmentPoints.size() == 2 && m_attachmentPoints[0] && m_attachmentPoints[1])
        m_lineRenderer->SetPositions({m_attachmentPoints[0]->position() + m_connectionOffset,
                                      m_attachmentPoints[1]->position() + m_connectionOffset});
    if (!m_animation) return;
    if (IsMaxLength()) {
        // The isPlaying test keeps repeated drag events from restarting a running clip while the
        // posts stay at the limit.
        if (!m_animation->isPlaying()) m_animation->Play();
        return;
    }
    if (!m_animation->isPlaying()) return;
    // Back to the first frame: the posts show their rest pose again.
    m_animation->Stop();
    if (auto clip = m_animation->clip()) clip->SampleAnimation(m_animation->gameObject(), 0.f);
}

void Barrier::KickVisitors() {
    Building::KickVisitors();
    // Forgets the touching visitors at once, without waiting for exit callbacks, so the next
    // Update does not go on pushing them.
    m_visitors.clear();
}

bool Barrier::IsOwnDraggable(const ParksSystem::Draggable* draggable) const {
    // Tested first because m_draggableDecoration may be null as well, and a null draggable would
    // then match it.
    if (!draggable) return false;
    if (draggable == m_draggableDecoration) return true;
    return std::find(m_childDraggableDecorations.begin(), m_childDraggableDecorations.end(), draggable) !=
           m_childDraggableDecorations.end();
}

void Barrier::OnDraggableDrag(const GameEvents::DraggableDrag& e) {
    if (IsOwnDraggable(e.draggable)) UpdateState();
}

void Barrier::OnDraggableDragFinished(const GameEvents::DraggableDragFinished& e) {
    if (IsOwnDraggable(e.draggable)) UpdateState();
}

void Barrier::OnBarrierTapped(const GameEvents::DraggableTapped& e) {
    // The barrier's own draggable is the building's tap; a post's opens the same panel.
    if (!e.draggable || e.draggable == m_draggableDecoration || !IsOwnDraggable(e.draggable) || InterfaceActive()) return;
    // The menu request carries no building, so the selection is made before it is raised. Without
    // a session the menu is still requested.
    if (auto* session = RunSession()) session->SelectBuilding(this);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

void Barrier::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::DraggableDrag>(this, &Barrier::OnDraggableDrag);
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &Barrier::OnDraggableDragFinished);
    m_subscriptions.Listen<GameEvents::DraggableTapped>(this, &Barrier::OnBarrierTapped);
    // Subscriptions are cleared in OnDisable and renewed here, but these hooks are not removed
    // there; the flag keeps a second enable from adding them again.
    if (!m_checkersAdded) {
        for (auto* child : m_childDraggableDecorations) child->badlyPlacedChecker.push_back([this] { return IsMaxLength(); });
        if (m_attachedSubDecor)
            m_attachedSubDecor->OnSetup.push_back([this] {
                SetUp();
                return false;  // once
            });
        m_checkersAdded = true;
    }
}

void Barrier::OnDisable() {
    Building::OnDisable();
    m_subscriptions.Clear();
}

void Barrier::OnDestroy() {
    Building::OnDestroy();
    m_visitors.clear();
}

// Starts tracking with a zero direction, which means not chosen yet; Update fills it in. A
// repeated enter, say from a second collider of the same visitor, keeps the entry and the
// direction already chosen.
void Barrier::OnWallEnter(Engine::Collider2D* other) {
    Visitors::VisitorGeneric* visitor = VisitorOf(other);
    if (!visitor || m_visitors.count(visitor)) return;
    m_visitors[visitor] = VisitorDirection{Engine::Ref<Visitors::VisitorGeneric>(visitor), {0, 0, 0}};
}

void Barrier::OnWallExit(Engine::Collider2D* other) {
    if (Visitors::VisitorGeneric* visitor = VisitorOf(other)) m_visitors.erase(visitor);
}

// Pushes each usable tracked visitor once per frame. The first push picks a direction from
// position and velocity and stores it; later ones reuse it, even if the visitor has turned or the
// posts have moved since.
void Barrier::Update() {
    if (m_visitors.empty() || m_attachmentPoints.size() != 2 || !m_attachmentPoints[0] || !m_attachmentPoints[1]) return;
    const Engine::Vector3 a = m_attachmentPoints[0]->position(), b = m_attachmentPoints[1]->position();
    const Visitors::VisitorGeneric* failed = nullptr;
    bool anyFailed = false;
    for (auto& [key, entry] : m_visitors) {
        Visitors::VisitorGeneric* visitor = entry.visitor.Get();
        if (!Usable(visitor)) {
            // Erasing inside the loop would invalidate its iterator, so the key is kept and erased
            // afterwards. If several visitors are unusable, the last one found is dropped and the
            // others wait for later frames. The key may belong to a destroyed visitor, so it is
            // used for lookup and not dereferenced.
            failed = key;
            anyFailed = true;
            continue;
        }
        Engine::Rigidbody2D* body = visitor->Body();
        const Engine::Vector3& d = entry.direction;
        // Compares the squared length, so the limit is a length of 1e-5, the same one below which
        // Normalised returns zero.
        if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) {
            const Engine::Vector3 push = Normalised(d) * m_force;
            body->AddForce({push.x, push.y});
        } else {
            const Engine::Vector3 p = visitor->transform()->position();
            const Engine::Vector3 chosen = ChooseDirection(a, b, {p.x, p.y}, body->velocity(), m_angleTolerance);
            // The wall's length does not affect the strength: (10,0,0) and the default force of
            // 100 give (100,0,0).
            const Engine::Vector3 push = Normalised(chosen) * m_force;
            body->AddForce({push.x, push.y});
            entry.direction = {chosen.x, chosen.y, 0};
        }
        ++m_pushes;
    }
    if (anyFailed) m_visitors.erase(failed);
}

// ---- Fan ----------------------------------------------------------------------------------

Engine::Vector3 Fan::Direction(FanState state) {
    switch (state) {
        case FanState::Right: return {1, 0, 0};
        case FanState::Down: return {0, -1, 0};
        case FanState::Left: return {-1, 0, 0};
        case FanState::Up: return {0, 1, 0};
    }
    return {0, 0, 0};
}

void Fan::Awake() {
    Building::Awake();
    if (m_trigger) {
        Engine::GameObject* zone = m_trigger->gameObject();
        RelayOn<Utilities::Physics::PhysicsTriggerEnterCallback>(zone)->TriggerEnter = [this](Engine::Collider2D* c) { OnTriggerEntered(c); };
        RelayOn<Utilities::Physics::PhysicsTriggerExitCallback>(zone)->TriggerExit = [this](Engine::Collider2D* c) { OnTriggerExited(c); };
    }
}

void Fan::Start() {
    Building::Start();
    m_visitors.clear();
    UpdateState();
}

// Without loaded player data, a current park or an entry under this object's name, the present
// state stays, such as the one set by the scene file.
void Fan::ReadState() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto* park = m_playerService->Progress().currentParkData.get();
    if (!park || !park->fansRotations) return;
    // Brings any saved number into 0 to 3. The added 4 handles negatives, since % keeps the sign:
    // 6 gives 2 (Left), and -1 gives -1 + 4 = 3 (Up).
    if (const int32_t* saved = park->fansRotations->TryGet(gameObject()->name()))
        m_fanState = static_cast<FanState>(((*saved % 4) + 4) % 4);
}

void Fan::ApplyVisuals() {
    for (Engine::GameObject* go : m_visualsObjects) {
        if (!go) continue;
        Engine::Vector3 scale = go->transform()->localScale();
        // The sign is put on the absolute value, so applying the same state twice does not flip
        // the object back. Up and Down leave the mirroring as it was.
        if (m_fanState == FanState::Right) scale.x = std::fabs(scale.x);
        else if (m_fanState == FanState::Left) scale.x = -std::fabs(scale.x);
        go->transform()->SetLocalScale(scale);
    }
    // The other sides go off before the current one goes on, so an object shared between sides
    // stays active when the current side lists it.
    for (const FanSide& side : m_fanSides)
        if (side.fanState != m_fanState)
            for (auto* go : side.fanObjects)
                if (go) go->SetActive(false);
    for (const FanSide& side : m_fanSides)
        if (side.fanState == m_fanState)
            for (auto* go : side.fanObjects)
                if (go) go->SetActive(true);
    if (!m_animation || m_animClip.empty()) return;
    if (!m_animation->Play(m_animClip)) return;
    if (auto* state = m_animation->State(m_animClip)) state->SetSpeed(m_animSpeed);
}

void Fan::UpdateState() {
    ReadState();
    ApplyVisuals();
}

// Each press turns the fan a quarter clockwise, and from Up (3 + 1) % 4 = 0 leads back to Right.
// Without loaded data or a rotation table to store the result in, the press does nothing.
void Fan::OnFanSwitchDirection(const GameEvents::FanSwitchDirectionEvent& e) {
    if (e.building != this || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto* park = m_playerService->Progress().currentParkData.get();
    if (!park || !park->fansRotations) return;
    m_fanState = static_cast<FanState>((static_cast<int32_t>(m_fanState) + 1) % 4);
    (*park->fansRotations)[gameObject()->name()] = static_cast<int32_t>(m_fanState);
    // Comes after the save because it starts by reading the table, and would otherwise bring the
    // old direction back.
    UpdateState();
}

// Also sweeps out references whose visitor is gone, not just the one passed in.
void Fan::RemoveVisitor(Visitors::VisitorGeneric* visitor) {
    m_visitors.erase(std::remove_if(m_visitors.begin(), m_visitors.end(),
                                    [visitor](const Engine::Ref<Visitors::VisitorGeneric>& v) { return !v || v.Get() == visitor; }),
                     m_visitors.end());
}

void Fan::OnTriggerEntered(Engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    auto* visitor = other->gameObject()->GetComponentInParent<Visitors::VisitorGeneric>();
    if (!visitor) return;
    // One entry per visitor, so several colliders on one visitor neither multiply the force nor
    // repeat the UpdateFans call.
    for (auto& v : m_visitors)
        if (v.Get() == visitor) return;
    m_visitors.emplace_back(visitor);
    visitor->UpdateFans(this, true);
}

void Fan::OnTriggerExited(Engine::Collider2D* other) {
    if (!other || !other->gameObject()) return;
    auto* visitor = other->gameObject()->GetComponentInParent<Visitors::VisitorGeneric>();
    if (!visitor) return;
    RemoveVisitor(visitor);
    visitor->UpdateFans(this, false);
}

// Scales the force by distance. With the default values and a zone 10 wide, a visitor 4 away gets
// 2.5 × 500 × 6 = 7500, while one 9.5 away gets 1250 because the factor stops at 1. Without a
// trigger the width is 0 and the factor is 1 at any distance.
void Fan::Update() {
    if (m_visitors.empty()) return;
    const float width = m_trigger ? m_trigger->bounds().width : 0.f;
    const Engine::Vector3 here = transform()->position();
    const Engine::Vector3 direction = Direction(m_fanState);
    int failed = -1;
    for (size_t i = 0; i < m_visitors.size(); ++i) {
        Visitors::VisitorGeneric* visitor = m_visitors[i].Get();
        if (!Usable(visitor)) {
            // Erasing here would shift the entries after i, so the index is kept and the last
            // unusable visitor is removed after the loop.
            failed = static_cast<int>(i);
            continue;
        }
        const Engine::Vector3 p = visitor->transform()->position();
        // Measured in the plane from the fan's own position, not from the centre of the zone.
        const float d = std::sqrt((p.x - here.x) * (p.x - here.x) + (p.y - here.y) * (p.y - here.y));
        const float force = m_distanceCoefficient * m_force * PushFactor(width, d);
        visitor->Body()->AddForce({direction.x * force, direction.y * force});
        ++m_pushes;
    }
    if (failed >= 0) m_visitors.erase(m_visitors.begin() + failed);
}

void Fan::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::FanSwitchDirectionEvent>(this, &Fan::OnFanSwitchDirection);
}

void Fan::OnDisable() {
    Building::OnDisable();
    m_subscriptions.Clear();
}

void Fan::OnDestroy() {
    Building::OnDestroy();
    m_visitors.clear();
}

// ---- kinds --------------------------------------------------------------------------------

void RegisterDecorationBuildingKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    // Fetches a required component from a referenced object. The probe is a null pointer that only
    // carries the wanted type and is never read. An empty reference gives null, while an object
    // lacking the component throws an error that names both.
    auto need = [](GameObject* go, const char* what, auto* probe) -> std::remove_pointer_t<decltype(probe)>* {
        using C = std::remove_pointer_t<decltype(probe)>;
        if (!go) return nullptr;
        if (auto* c = go->GetComponent<C>()) return c;
        throw Engine::SceneFiles::FieldError(go->name() + " has no " + what);
    };
    auto barrier = Register<Barrier>("Barrier");
    BuildingFields(barrier);
    barrier.Ref("firstPart", [](Barrier& b, GameObject* go) { b.m_firstPart = go ? go->transform() : nullptr; })
        .Ref("secondPart", [](Barrier& b, GameObject* go) { b.m_secondPart = go ? go->transform() : nullptr; })
        .RefList("attachmentPoints",
                 [](Barrier& b, const std::vector<GameObject*>& list) {
                     // Empty entries are kept as null so that the second point does not slide into
                     // the first one's index; the layout code tests for null.
                     b.m_attachmentPoints.clear();
                     for (auto* go : list) b.m_attachmentPoints.push_back(go ? go->transform() : nullptr);
                 })
        .Ref("lineRenderer", [need](Barrier& b, GameObject* go) { b.m_lineRenderer = need(go, "LineRenderer", static_cast<Engine::LineRenderer*>(nullptr)); })
        .Ref("barrierCollider", [need](Barrier& b, GameObject* go) { b.m_barrierCollider = need(go, "BoxCollider2D", static_cast<Engine::BoxCollider2D*>(nullptr)); })
        .Ref("touchZone", [need](Barrier& b, GameObject* go) { b.m_touchZone = need(go, "BoxCollider2D", static_cast<Engine::BoxCollider2D*>(nullptr)); })
        .Float("maxLength", 25.f, [](Barrier& b, float v) { b.m_maxLength = v; })
        .Float("force", 100.f, [](Barrier& b, float v) { b.m_force = v; })
        .Float("width", 1.f, [](Barrier& b, float v) { b.m_width = v; })
        .Ref("animation", [need](Barrier& b, GameObject* go) { b.m_animation = go ? need(go, "Animation", static_cast<Engine::Animation*>(nullptr)) : nullptr; });
    auto fan = Register<Fan>("Fan");
    BuildingFields(fan);
    fan.Ref("trigger", [need](Fan& f, GameObject* go) { f.m_trigger = need(go, "BoxCollider2D", static_cast<Engine::BoxCollider2D*>(nullptr)); })
        .RefList("fanSides",
                 [](Fan& f, const std::vector<GameObject*>& list) {
                     // One object per state, in state order: Right, Down, Left, Up.
                     f.m_fanSides.clear();
                     // The list index becomes the state, so an empty entry has to keep its place;
                     // ApplyVisuals skips the null. Entries past the fourth are ignored.
                     for (size_t i = 0; i < list.size() && i < 4; ++i)
                         f.m_fanSides.push_back(FanSide{static_cast<FanState>(i), {list[i]}});
                 })
        .RefList("visualsObjects", [](Fan& f, const std::vector<GameObject*>& list) { f.m_visualsObjects = list; })
        .Enum("fanState", {"Right", "Down", "Left", "Up"}, 0, [](Fan& f, int v) { f.m_fanState = static_cast<FanState>(v); })
        .Float("force", 500.f, [](Fan& f, float v) { f.m_force = v; })
        .Float("distanceCoefficient", 2.5f, [](Fan& f, float v) { f.m_distanceCoefficient = v; })
        .Ref("animation", [need](Fan& f, GameObject* go) { f.m_animation = go ? need(go, "Animation", static_cast<Engine::Animation*>(nullptr)) : nullptr; })
        .Text("animClip", "", [](Fan& f, const std::string& v) { f.m_animClip = v; })
        .Float("animSpeed", 1.f, [](Fan& f, float v) { f.m_animSpeed = v; });
}

}  // namespace Bustlefield::ParkBuildings

#include "Game/buildings/queues/QueueController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/queues/QueuePath.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr float kOnTheSpot = 0.00001f;               // closer than this counts as there
constexpr float kTriggeredWaitingSeconds = 1.f;      // time a caught visitor has to be taken in
constexpr const char* kLightPostTag = "LightPost";   // ghosts' lamps never queue

float Distance2D(Engine::Vector2 a, Engine::Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

Engine::Vector2 StepToward(Engine::Vector2 from, Engine::Vector2 to, float step) {
    const float d = Distance2D(from, to);
    if (d < kOnTheSpot) return from;
    return {from.x + (to.x - from.x) / d * step, from.y + (to.y - from.y) / d * step};
}

// The object's place: the body's pose after each step, and where a fresh
// placement put it before the body's first step.
Engine::Vector2 BodyPosition(VisitorGeneric* v) {
    const auto p = v->transform()->position();
    return {p.x, p.y};
}

void MoveBody(VisitorGeneric* v, Engine::Vector2 p) {
    if (auto* body = v->Body()) body->MovePosition(p);
    else v->transform()->SetPosition({p.x, p.y, v->transform()->position().z});
}

VisitorGeneric* VisitorOn(Engine::Collider2D* collider) {
    if (!collider) return nullptr;
    return collider->GetComponentInParent<VisitorGeneric>();
}
}  // namespace

int QueueController::MaxQueueLength() const { return m_path ? m_path->Slots() : 0; }

Engine::Vector3 QueueController::GetSlotPosition(int index) const {
    return m_path ? m_path->GetSlotPosition(index) : Engine::Vector3{};
}

bool QueueController::IsTriggered(const VisitorGeneric* visitor) const {
    if (!visitor)
        return std::any_of(m_triggeredVisitors.begin(), m_triggeredVisitors.end(), [](const Caught& c) { return !c.ref; });
    // Every walker entering or leaving asks: the handles are told by their owner, none taken hold of.
    const auto self = visitor->weak_from_this();
    return std::any_of(m_triggeredVisitors.begin(), m_triggeredVisitors.end(),
                       [&](const Caught& c) { return c.ref.RefersTo(self); });
}

bool QueueController::Contains(const VisitorGeneric* visitor) const {
    return std::any_of(m_visitors.begin(), m_visitors.end(), [&](const auto& r) { return r.Get() == visitor; });
}

bool QueueController::ProviderWorks() const { return m_queueProvider && m_queueProvider->IsWorking(); }

// ---- lifecycle ----

void QueueController::Awake() {
    if (!m_path && gameObject()) m_path = gameObject()->GetComponent<QueuePath>();
}

void QueueController::OnEnable() {
    m_parkInitialized = true;
    m_elements.clear();
    m_elements.reserve(static_cast<size_t>(std::max(0, MaxQueueLength())));
    m_visitors.clear();
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &QueueController::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &QueueController::OnParkUninitialised);
}

void QueueController::OnDisable() {
    m_subscriptions.Clear();
}

void QueueController::OnDestroy() {
    OnDisable();
    m_elements.clear();
    m_visitors.clear();
    m_triggeredVisitors.clear();
    m_refusedAtEntry.clear();
    m_turnedAway.clear();
    m_standing.clear();
    m_lastSlotVisitor = nullptr;
}

// ---- processing ----

void QueueController::FixedUpdate() { Step(Engine::Time::fixedDeltaTime(), Engine::Time::frameCount()); }

void QueueController::Step(float fixedDeltaTime, int frameCount) {
    if (!m_parkInitialized) return;
    if (!ProviderWorks() && !m_processOnCloseState) return;
    m_cumulativeFixedDeltaTime += fixedDeltaTime;
    if (Visitors::TileFlowController::skipExtraFrames && m_lastFrame >= frameCount) return;
    m_lastFrame = frameCount;
    const float t = m_cumulativeFixedDeltaTime;
    ProcessQueue(t);
    if (m_isAttractionQueue) AttractTriggeredVisitors(t);
    ProcessVisitorsMood(t);
    m_cumulativeFixedDeltaTime = 0;
}

void QueueController::ProcessQueue(float t) {
    if (!m_path) return;
    const float gameSpeed = m_session.GameSpeed("QueueController");
    for (auto& e : m_elements) {
        VisitorGeneric* v = e.visitor.Get();
        if (!v) continue;  // a destroyed body: KickVanishedVisitors or the next kick takes the element
        const auto slot3 = m_path->GetSlotPosition(e.currentSlot);
        const Engine::Vector2 slot{slot3.x, slot3.y};
        if (!e.reached) {
            const float step = m_queueSpeed * gameSpeed * t;
            const Engine::Vector2 at = BodyPosition(v);
            const float d = Distance2D(at, slot);
            if (d <= step || step == 0 || d <= kOnTheSpot) {
                MoveBody(v, slot);
                e.reached = true;
                if (e.currentSlot == m_queueLength) m_lastSlotVisitor = v;
            } else {
                MoveBody(v, StepToward(at, slot, step));
                continue;
            }
        }
        const int chargingSlot = m_chargeAtFirstSlot ? 0 : m_queueLength;
        if (m_isAttractionQueue && e.currentSlot == chargingSlot) v->PayEntryTicket(m_queueProvider);
        if (auto* body = v->Body()) body->SetVelocity({0, 0});
        if (m_path->IsSlotBusy(e.currentSlot + 1) || e.currentSlot == m_queueLength) {
            e.stoppedInQueue = true;
        } else {
            e.reached = false;
            e.stoppedInQueue = false;
            m_path->SetSlotBusy(e.currentSlot, false);
            ++e.currentSlot;
            m_path->SetSlotBusy(e.currentSlot, true);
        }
    }
}

void QueueController::AttractTriggeredVisitors(float t) {
    if (!m_path) return;
    const auto p3 = m_path->GetSlotPosition(0);
    const Engine::Vector2 p{p3.x, p3.y};
    VisitorGeneric* nearest = nullptr;
    float best = FLT_MAX;
    const std::string providerId = m_queueProvider ? m_queueProvider->GetUniqueId() : std::string();
    // Pulling a visitor only moves its body: the list is walked as it stands.
    // A rejection's sign or mood may reach back into the queue, so before the
    // first one the rest of the list is copied and the walk goes on over the
    // copy, as over a copy of the whole list made at the start. The kept copy
    // serves every step; a pull reached from inside a pull takes its own.
    std::vector<Caught> nested;
    std::vector<Caught>& rest = m_inPull ? nested : m_pullCopy;
    const bool outer = !m_inPull;
    m_inPull = true;
    const std::vector<Caught>* walked = &m_triggeredVisitors;
    const float pull = m_attractionSpeed * m_session.GameSpeed("QueueController") * t;
    // The visitors lie all over memory: those a few places ahead are asked for
    // early (their handle's count sits just before the visitor, the position
    // on its transform's second line). Hints only: nothing is read through them.
    constexpr size_t kAhead = 4;
    bool sawGone = false;
    for (size_t i = 0; i < walked->size(); ++i) {
        if (i + kAhead < walked->size()) {
            const Caught& far = (*walked)[i + kAhead];
            __builtin_prefetch(reinterpret_cast<const char*>(far.visitor) - 16);
            __builtin_prefetch(reinterpret_cast<const char*>(far.transform) + 72);
            __builtin_prefetch(reinterpret_cast<const char*>(far.transform) + 127);
            // The body's count (just before it), and its handle into the world and the move it is given.
            __builtin_prefetch(reinterpret_cast<const char*>(far.bodyHint) - 16);
            __builtin_prefetch(reinterpret_cast<const char*>(far.bodyHint) + 64);
            __builtin_prefetch(reinterpret_cast<const char*>(far.bodyHint) + 127);
        }
        const Caught& caught = (*walked)[i];
        VisitorGeneric* v = caught.Live();
        if (!v) {
            sawGone = true;
            continue;
        }
        if (m_isAttractionQueue && v->GetLastAttractedQueueId() == m_queueId) continue;
        // Turned away once during this stay: not pulled again until it walks in anew, or two
        // queues whose triggers overlap would pull it to and fro for good.
        if (m_turnedAway.Holds(v)) continue;
        const auto at3 = caught.transform->position();
        const Engine::Vector2 at{at3.x, at3.y};
        const float dx = p.x - at.x, dy = p.y - at.y;
        const float squared = dx * dx + dy * dy;
        MoveBody(v, StepToward(at, p, pull));
        if (squared < best) {
            best = squared;
            nearest = v;
        }
        // Whether the queue turns visitors away at all comes first: most rides'
        // queues do not, and then the visitor's waits need not be read.
        if (m_isAttractionQueue && m_rejectVisitors && !v->IsWaitingForBuilding(providerId)) {
            if (walked != &rest) {
                rest.assign(walked->begin() + static_cast<std::ptrdiff_t>(i) + 1, walked->end());
                walked = &rest;
                i = static_cast<size_t>(-1);  // the copy's first is the next one
            }
            v->SetLastAttractedQueueId(m_queueId);
            if (!v->WasRejectedFromBuilding(providerId)) {
                if (m_buildingMoodData)
                    m_buildingMoodData->ApplyEventToVisitor(Visitors::EmotionEvent::OnRejected, v->GetMood(), false, 0, false);
                if (m_queueProvider) m_queueProvider->ShowNoEnterSign(NoEnterSignType::FullQueue);
            }
            v->OnRejectFromBuilding(providerId);
            m_turnedAway.Add(v);
        }
    }
    if (outer) {
        m_inPull = false;
        m_pullCopy.clear();
        // The walk has just read every handle: those of visitors gone go now.
        if (sawGone) DropGoneCaught();
    }
    if (nearest) AddVisitor(nearest);
}

void QueueController::ProcessVisitorsMood(float t) {
    if (!m_buildingMoodData) return;
    for (const auto& e : m_elements) {
        if (!e.stoppedInQueue) continue;
        if (VisitorGeneric* v = e.visitor.Get())
            m_buildingMoodData->ApplyEventToVisitor(Visitors::EmotionEvent::WhileQueueing, v->GetMood(), true, t, false);
    }
}

// ---- joining and leaving ----

bool QueueController::AddVisitor(VisitorGeneric* v) {
    if (!v) return false;
    const std::string providerId = m_queueProvider ? m_queueProvider->GetUniqueId() : std::string();
    if (v->HasFood()) {
        if (v->WasRejectedFromBuilding(providerId)) return false;
        if (m_queueProvider) m_queueProvider->ShowNoEnterSign(NoEnterSignType::NoFood);
        if (auto* session = m_session.Get("QueueController")) session->SetFoodVisitor(v);
        v->OnRejectFromBuilding(providerId);
        if (m_isAttractionQueue) v->SetLastAttractedQueueId(m_queueId);
        return false;
    }
    if (!m_queueProvider || !m_path || m_queueLoad >= m_queueLength || m_path->IsSlotBusy(0) || Contains(v))
        return false;
    if (m_buildingMoodData) m_buildingMoodData->ApplyEventToVisitor(Visitors::EmotionEvent::OnEnter, v->GetMood(), false, 0, false);
    m_elements.push_back({Engine::Ref<VisitorGeneric>(v), 0, false, false});
    m_visitors.emplace_back(v);
    m_path->SetSlotBusy(0, true);
    v->SetQueued(m_queueId);
    if (m_isAttractionQueue) v->SetLastAttractedQueueId(m_queueId);
    ++m_queueLoad;
    return true;
}

VisitorGeneric* QueueController::DequeueLastSlotVisitor() {
    if (!m_lastSlotVisitor) return nullptr;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].visitor.Get() != m_lastSlotVisitor) continue;
        VisitorGeneric* v = m_elements[i].visitor.Get();
        RemoveQueueElement(i);
        return v;
    }
    m_lastSlotVisitor = nullptr;
    return nullptr;
}

void QueueController::RemoveQueueElement(size_t index) {
    if (index >= m_elements.size()) return;
    QueueElement e = m_elements[index];
    if (m_path) m_path->SetSlotBusy(e.currentSlot, false);
    VisitorGeneric* v = e.visitor.Get();
    std::erase_if(m_visitors, [&](const auto& r) { return r.Get() == v || !r; });
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
    if (v) v->SetQueued("");
    if (m_lastSlotVisitor && m_lastSlotVisitor == v) m_lastSlotVisitor = nullptr;
    --m_queueLoad;
}

void QueueController::KickMadVisitors(std::vector<VisitorGeneric*>& kicked) {
    const std::string providerId = m_queueProvider ? m_queueProvider->GetUniqueId() : std::string();
    const Visitors::MoodFilter* filter = m_buildingMoodData ? &m_buildingMoodData->GetMoodFilter() : nullptr;
    for (size_t i = m_elements.size(); i-- > 0;) {
        VisitorGeneric* v = m_elements[i].visitor.Get();
        if (!v) {
            RemoveQueueElement(i);
            continue;
        }
        auto* mood = v->GetMood();
        if (!mood) {
            if (v->HasVanished()) RemoveQueueElement(i);
            continue;
        }
        if (mood->IsCritical() && mood->GetActiveMoodTime() > m_kickTimeout &&
            !v->CanEnterBuilding(AuraType::Attraction, providerId, filter, VisitorGeneric::QueueState::IsInQueue, false)) {
            kicked.push_back(v);
            RemoveQueueElement(i);
        }
    }
}

void QueueController::KickVanishedVisitors() {
    for (size_t i = m_elements.size(); i-- > 0;) {
        VisitorGeneric* v = m_elements[i].visitor.Get();
        if (!v || v->HasVanished()) RemoveQueueElement(i);
    }
}

void QueueController::KickAllVisitors() {
    // Popping recycles the body; the elements are dropped afterwards, last first.
    std::vector<VisitorGeneric*> popped;
    for (const auto& e : m_elements)
        if (VisitorGeneric* v = e.visitor.Get()) popped.push_back(v);
    for (VisitorGeneric* v : popped) v->Pop();
    for (size_t i = m_elements.size(); i-- > 0;) RemoveQueueElement(i);
    m_lastSlotVisitor = nullptr;
    m_triggeredVisitors.clear();
    m_refusedAtEntry.clear();
    m_turnedAway.clear();
}

// ---- the trigger ----

void QueueController::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other || !other->gameObject() || other->gameObject()->CompareTag(kLightPostTag)) return;
    VisitorGeneric* v = VisitorOn(other);
    if (!v) return;
    m_standing.Note(other, v);
    // One that may not queue now is asked again while it stays (OnTriggerStay2D).
    if (!TryCatch(v) && m_isAttractionQueue && !v->HasVanished()) m_refusedAtEntry.Add(v);
}

bool QueueController::TryCatch(VisitorGeneric* v) {
    if (!ProviderWorks()) return false;
    const std::string& providerId = m_queueProvider->GetUniqueId();
    const Visitors::MoodFilter* filter = m_buildingMoodData ? &m_buildingMoodData->GetMoodFilter() : nullptr;
    // One the ride's aura drew to it waits for the ride: it may join the ride's queue.
    if (!v->CanJoinQueueOf(AuraType::Attraction, providerId, filter)) return false;
    if (v->GetLastAttractedQueueId() == m_queueId || v->HasVanished()) return false;
    if (!v->IsWaitingForBuilding(providerId)) v->SetWaitingTimer(providerId, AuraType::Attraction, kTriggeredWaitingSeconds);
    if (!IsTriggered(v)) m_triggeredVisitors.push_back({Engine::Ref<VisitorGeneric>(v), v, v->transform(), v->Body()});
    return true;
}

void QueueController::OnTriggerStay2D(Engine::Collider2D* other) {
    // Only those refused as they walked in are asked again: one this queue took in or
    // turned away during this stay waits for its next entry, as the queue's rules say.
    if (!m_isAttractionQueue || m_refusedAtEntry.empty()) return;
    VisitorGeneric* v = m_standing.Find(other);
    if (!v) {
        v = VisitorOn(other);
        m_standing.Note(other, v);
    }
    if (!v || !m_refusedAtEntry.Holds(v)) return;
    m_standing.ReadsOn(other);
    if (TryCatch(v)) m_refusedAtEntry.Drop(v);
}

void QueueController::OnTriggerExit2D(Engine::Collider2D* other) {
    m_standing.Forget(other);
    VisitorGeneric* v = VisitorOn(other);
    // Its stay is over (the ride working or not): the next entry is a fresh one.
    m_refusedAtEntry.Drop(v);
    m_turnedAway.Drop(v);
    if (!ProviderWorks()) return;
    if (!v || (!IsTriggered(v) && !v->HasFood())) return;
    const std::string& providerId = m_queueProvider->GetUniqueId();
    if (!Contains(v) && m_rejectVisitors) {
        if (!v->HasFood() && !v->WasRejectedFromBuilding(providerId)) {
            if (m_buildingMoodData)
                m_buildingMoodData->ApplyEventToVisitor(Visitors::EmotionEvent::OnRejected, v->GetMood(), false, 0, false);
            m_queueProvider->ShowNoEnterSign(NoEnterSignType::FullQueue);
        }
        v->OnRejectFromBuilding(providerId);
    }
    if (v->HasFood()) {
        m_queueProvider->ShowNoEnterSign(NoEnterSignType::NoFood);
        if (auto* session = m_session.Get("QueueController")) session->SetFoodVisitor(v);
    }
    RemoveTriggered(v);
}

void QueueController::RemoveTriggered(const VisitorGeneric* visitor) {
    if (!visitor) {
        DropGoneCaught();
        return;
    }
    // Told by the handles' owners alone: a leaver does not read every caught
    // visitor's count (hundreds stand in a packed crowd's trigger, and many
    // leave each frame). Entries of visitors gone are dropped by the pull that
    // meets them, or here once the list has grown (a queue that never pulls).
    const auto self = visitor->weak_from_this();
    std::erase_if(m_triggeredVisitors, [&](const Caught& c) { return c.ref.RefersTo(self); });
    if (m_triggeredVisitors.size() >= m_caughtSweepAt) DropGoneCaught();
}

void QueueController::DropGoneCaught() {
    std::erase_if(m_triggeredVisitors, [](const Caught& c) { return !c.ref; });
    m_caughtSweepAt = std::max<size_t>(64, 2 * m_triggeredVisitors.size());
}

size_t QueueController::VisitorSet::Find(const VisitorGeneric* visitor) const {
    return static_cast<size_t>(std::lower_bound(m_keys.begin(), m_keys.end(), visitor, std::less<const VisitorGeneric*>()) -
                               m_keys.begin());
}

bool QueueController::VisitorSet::Holds(const VisitorGeneric* visitor) const {
    if (!visitor) return false;
    const size_t at = Find(visitor);
    // The address alone tells, and no count is read: a component's count
    // shares one allocation with it, freed only once no handle is left, so
    // while the handle kept here lasts nobody else can be made at its key. A
    // live visitor found there is the very one the entry was made for.
    return at < m_keys.size() && m_keys[at] == visitor;
}

void QueueController::VisitorSet::Add(VisitorGeneric* visitor) {
    if (!visitor) return;
    if (m_keys.size() >= m_pruneAt) {
        Drop(nullptr);
        m_pruneAt = std::max<size_t>(64, 2 * m_keys.size());
    }
    const size_t at = Find(visitor);
    if (at < m_keys.size() && m_keys[at] == visitor) {
        // An entry of a visitor gone from this address is replaced.
        if (!m_refs[at]) m_refs[at] = Engine::Ref<VisitorGeneric>(visitor);
        return;
    }
    m_keys.insert(m_keys.begin() + static_cast<std::ptrdiff_t>(at), visitor);
    m_refs.insert(m_refs.begin() + static_cast<std::ptrdiff_t>(at), Engine::Ref<VisitorGeneric>(visitor));
}

void QueueController::VisitorSet::Drop(const VisitorGeneric* visitor) {
    if (m_keys.empty()) return;
    if (visitor) {
        const size_t at = Find(visitor);
        if (at < m_keys.size() && m_keys[at] == visitor) {
            m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(at));
            m_refs.erase(m_refs.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (!m_refs[i]) continue;
        m_keys[kept] = m_keys[i];
        if (kept != i) m_refs[kept] = std::move(m_refs[i]);
        ++kept;
    }
    m_keys.resize(kept);
    m_refs.resize(kept);
}

// ---- length and tip ----

void QueueController::SetQueueLength(int length) {
    const int slots = MaxQueueLength();
    if (length < slots) {
        m_queueLength = length;
    } else {
        m_queueLength = slots - 1;
        BFTLogger::LogError("Queue doesn't have enough slots. Maximum is " + std::to_string(slots), "Gameplay");
    }
    if (slots <= 0) return;
    const auto a = GetSlotPosition(std::min(m_queueLength + 1, slots - 1));
    const auto b = GetSlotPosition(std::max(m_queueLength, 0));
    const float dx = a.x - b.x, dy = a.y - b.y;
    const float angle = (dx == 0 && dy == 0) ? 0.f : std::atan2(dy, dx) * 180.f / 3.14159265358979f;
    if (m_isAttractionQueue) {
        if (auto* tip = m_queueTip.Get()) {
            tip->SetActive(true);
            tip->transform()->SetPosition(a);
            tip->transform()->SetRotation(angle);
        }
    }
}

}  // namespace Bustlefield::ParkBuildings

/*
 * Takes riders from hidden storage to a visible walk out. They enter either the held list or the
 * release line, and ReleaseVisitors or ReleaseVisitorsFromCart moves held ones into the line. Step
 * then hands the head of the line to Spawn, which needs a place in the exit queue. Being hidden
 * marks a rider as still waiting, so visibility is part of the state.
 */
#include "Game/buildings/queues/ExitZone.h"

#include <algorithm>
#include <functional>

#include "Engine/Physics/Physics2D.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/core/faces/IPhotoBooth.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;

namespace {
// A line entry whose visitor is gone, back in the pool, or taken from it for
// another visit (lined-up visitors are hidden; a shown one is someone else's).
bool Lost(const Engine::Ref<VisitorGeneric>& ref) {
    VisitorGeneric* v = ref.Get();
    return !v || v->IsRecycled() || !v->gameObject() || v->gameObject()->activeSelf();
}
}  // namespace

void ExitZone::Start() {
    // The length is the index of the last slot, so a path of 5 slots gets 4; SetQueueLength
    // accepts only values below the slot count.
    if (m_queue) m_queue->SetQueueLength(m_queue->MaxQueueLength() - 1);
    // The photo-booth exit zone stands below its booth; the plain exit has none above it.
    auto* parent = transform()->parent();
    m_photoBooth = parent ? parent->gameObject()->GetComponentInParent<IPhotoBooth>() : nullptr;
}

void ExitZone::AddVisitor(VisitorGeneric* v) {
    if (!v) return;
    v->SetActive(false);
    const Visitors::MoodFilter* filter = m_moodData ? &m_moodData->GetMoodFilter() : nullptr;
    if (v->FitsQueueFilter(filter)) {
        if (std::none_of(m_visitors.begin(), m_visitors.end(), [&](const auto& r) { return r.Get() == v; }))
            m_visitors.emplace_back(v);
    } else {
        AddToReleaseQueue(v);
    }
}

void ExitZone::AddToReleaseQueue(VisitorGeneric* v) {
    if (!v) return;
    // Must be hidden, or Lost would take the visitor for someone else's and Step would drop it.
    // Lining up twice is harmless while the first entry's visitor is shown, since the second then
    // counts as lost.
    v->SetActive(false);
    m_releasedVisitors.emplace_back(v);
}

void ExitZone::AddToReleaseQueue(const std::vector<VisitorGeneric*>& visitors) {
    for (VisitorGeneric* v : visitors) AddToReleaseQueue(v);
}

void ExitZone::ReleaseVisitors() {
    for (const auto& r : m_visitors)
        if (r) m_releasedVisitors.push_back(r);
    m_visitors.clear();
}

// Does not hide the riders, so they must be hidden already. Removing them from the held list keeps
// the next ReleaseVisitors from lining them up again.
void ExitZone::ReleaseVisitorsFromCart(const std::vector<VisitorGeneric*>& visitors) {
    for (VisitorGeneric* v : visitors) {
        if (!v) continue;
        m_releasedVisitors.emplace_back(v);
        std::erase_if(m_visitors, [&](const auto& r) { return r.Get() == v; });
    }
}

void ExitZone::Step() {
    // Done first because it lowers the exit queue's load: at a length of 4, a full path of 4 drops
    // to 3 and can take a newcomer in this same step, if slot 0 is free.
    if (m_queue) m_queue->DequeueLastSlotVisitor();
    while (!m_releasedVisitors.empty() && Lost(m_releasedVisitors.front())) m_releasedVisitors.pop_front();
    if (m_releasedVisitors.empty()) return;
    VisitorGeneric* v = m_releasedVisitors.front().Get();
    // A refused visitor stays hidden at the head of the line and is tried again on the next step.
    if (!Spawn(v)) return;
    const auto* provider = m_queue ? m_queue->GetQueueProvider() : nullptr;
    std::function<void(VisitorGeneric*)> booth;
    // The booth pointer itself is captured, not the zone; without a booth the function stays
    // empty.
    if (IPhotoBooth* photoBooth = m_photoBooth) booth = [photoBooth](VisitorGeneric* rider) { photoBooth->PhotoBoothAddVisitor(rider); };
    v->LeftQueue(m_playSparkles, provider ? provider->PhotoBoothPrice() : 0, booth);
    m_releasedVisitors.pop_front();
}

bool ExitZone::Spawn(VisitorGeneric* v) {
    if (!v || !m_queue || !m_queue->AddVisitor(v)) return false;
    v->SetActive(true);
    const auto slot = m_queue->GetSlotPosition(0);
    if (auto* body = v->Body()) body->SetVelocity({0, 0});
    // The body follows its object's new place at the next physics step.
    v->transform()->SetPosition({slot.x, slot.y, v->transform()->position().z});
    // Raised after the visitor is shown and placed, so listeners find it on the path.
    GameEvents::VisitorExitedAttraction e;
    e.visitor = v;
    VEventManager::EventManager::Instance().Raise(e);
    return true;
}

void ExitZone::KickAllVisitors() {
    std::vector<VisitorGeneric*> gone;
    for (const auto& r : m_visitors)
        if (VisitorGeneric* v = r.Get()) gone.push_back(v);
    for (const auto& r : m_releasedVisitors)
        if (VisitorGeneric* v = r.Get(); v && !v->IsRecycled()) gone.push_back(v);
    // The lists are emptied before any Pop, so whatever Pop sets off finds no riders here and
    // disturbs no running loop.
    m_visitors.clear();
    m_releasedVisitors.clear();
    for (VisitorGeneric* v : gone) v->Pop();
    // Visitors already on the exit path are in neither list; the queue pops those itself.
    if (m_queue) m_queue->KickAllVisitors();
}

}  // namespace Bustlefield::ParkBuildings

#pragma once
// Where riders leave a ride: a hidden holding area and a short exit path (a
// queue of its own) on which released visitors reappear one at a time and
// walk back into the park. Riders that fit the ride's mood filter are held
// until the ride's next release; the others line up for release at once.
// Each physics step the visitor at the end of the exit path walks on and the
// first of the release line is put on the path's first slot when it is free.
// A line head that no longer exists (destroyed, recycled or taken again from
// the pool) is dropped, so one lost rider never blocks the zone.
// Main thread: adds from the ride's frame, releases in the physics step.
#include <deque>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::Visitors { class VisitorGeneric; class BuildingMoodData; }

namespace Bustlefield::ParkBuildings {

class QueueController;
class IPhotoBooth;

class ExitZone : public Engine::Behaviour {
public:
    // ---- set on the object ----
    QueueController* m_queue = nullptr;
    bool m_playSparkles = false;

    QueueController* GetQueueController() const { return m_queue; }
    const std::vector<Engine::Ref<Visitors::VisitorGeneric>>& Visitors() const { return m_visitors; }
    size_t ReleaseLineLength() const { return m_releasedVisitors.size(); }
    IPhotoBooth* PhotoBooth() const { return m_photoBooth; }

    void InitMoodData(const Visitors::BuildingMoodData* moodData) { m_moodData = moodData; }
    void AddVisitor(Visitors::VisitorGeneric* visitor);
    void AddToReleaseQueue(Visitors::VisitorGeneric* visitor);
    void AddToReleaseQueue(const std::vector<Visitors::VisitorGeneric*>& visitors);
    void ReleaseVisitors();
    void ReleaseVisitorsFromCart(const std::vector<Visitors::VisitorGeneric*>& visitors);
    bool Spawn(Visitors::VisitorGeneric* visitor);
    void KickAllVisitors();

    // One physics step (FixedUpdate calls it).
    void Step();

    void Start() override;
    void FixedUpdate() override { Step(); }

private:
    const Visitors::BuildingMoodData* m_moodData = nullptr;
    IPhotoBooth* m_photoBooth = nullptr;  // the booth above a photo-booth exit zone, found on the first frame
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitors;
    std::deque<Engine::Ref<Visitors::VisitorGeneric>> m_releasedVisitors;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// A part of a visitor that lives in a room of its own (its bodily conditions,
// its emotion visuals): a component on the visitor's object that the body
// tells of the moments of its life. The body keeps the add-ons of its own
// object in the order they attached and calls each in turn; an add-on is
// never told anything after it detached.
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/Food.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/MoodComponent.h"

namespace Bustlefield::ParkBuildings { class IBuildingAura; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

class VisitorAddOn {
public:
    virtual ~VisitorAddOn() = default;

    // Taken from the pool and reset (the end of Initialize).
    virtual void OnVisitorInitialized() {}
    // Back to the pool.
    virtual void OnVisitorRecycled() {}
    // A logic run, before the mood and the timers (sickness, cold).
    virtual void BeforeTimers(float /*t*/) {}
    // A logic run, after the waiting timers (eating).
    virtual void AfterWaitingTimers(float /*t*/) {}
    // Shown or hidden by a building, a ride or the visitor panel.
    virtual void OnVisitorShown(bool /*active*/) {}

    // Food taken from a stand (a stand is given) or gone (None).
    virtual void OnFoodChanged(Food /*food*/, ParkBuildings::IBuildingAura* /*stand*/) {}
    virtual void OnHandObjectChanged(HandObjectType /*handObject*/) {}
    virtual void OnUsedToilet() {}

    // The mood's moments (Parts of the mood model call the visitor, the visitor calls its add-ons).
    virtual void SetPukeTimers() {}
    virtual void ResetPukeLogic() {}
    virtual void OnNewCriticalState(MoodComponent /*component*/) {}
    virtual void OnRemovedCriticalState(MoodComponent /*component*/) {}
    virtual void StartEmotionAnim(MoodComponent /*component*/) {}
    virtual void StopEmotionAnim(bool /*force*/) {}
    virtual void ShowEmotionChangeEffect(MoodComponent /*component*/, bool /*increasing*/) {}
    // The face to show changed: the mood stage when calm, else the main critical state.
    virtual void OnMoodStageChanged(int /*stage*/, EmotionCriticalState /*critical*/) {}

    // Asked by the body: a visitor is slowed while any add-on says so.
    virtual bool SlowsVisitor() const { return false; }
    virtual bool ProtectsFromCold() const { return false; }

    // A copy of `source` (a clone): take over what the source's add-on of the same kind carries.
    virtual void CopyFrom(VisitorGeneric& /*source*/) {}

    // Where the fields lie that a logic run's calls read (past the add-on's
    // start, which the body knows), for the body to ask for them ahead of
    // the next run; null when those calls read none beyond it. Never read through.
    virtual const void* LogicFields() const { return nullptr; }
};

}  // namespace Bustlefield::Visitors

#pragma once
// A part of a visitor that lives in a room of its own (its bodily conditions,
// its emotion visuals): a component on the visitor's object that the body
// tells of the moments of its life. The body keeps the add-ons of its own
// object in the order they attached and calls each in turn; an add-on is
// never told anything after it detached.
#include <cstdint>
#include <type_traits>

#include "Engine/Core/HeldRef.h"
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

    // The frequent moments (every logic run's, every mood change's): the body
    // tells an add-on of those only when its kind overrides them, as the
    // crowd's logic runs would otherwise reach every add-on of every visitor
    // for calls that do nothing. The other moments go to every add-on.
    enum FrequentHook : uint8_t {
        kBeforeTimers = 1u << 0,
        kAfterWaitingTimers = 1u << 1,
        kShowEmotionChangeEffect = 1u << 2,
        kEveryFrequentHook = kBeforeTimers | kAfterWaitingTimers | kShowEmotionChangeEffect,
    };
    // Asked once, when the add-on attaches: all of them unless a kind answers
    // HooksOf<itself>() (such a kind is final, so no subclass overrides more).
    virtual uint8_t HooksHeard() const { return kEveryFrequentHook; }
    // The frequent hooks `Kind` overrides, found from the hooks' own types.
    template <class Kind>
    static constexpr uint8_t HooksOf() {
        uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&Kind::BeforeTimers), void (VisitorAddOn::*)(float)>) hooks |= kBeforeTimers;
        if constexpr (!std::is_same_v<decltype(&Kind::AfterWaitingTimers), void (VisitorAddOn::*)(float)>)
            hooks |= kAfterWaitingTimers;
        if constexpr (!std::is_same_v<decltype(&Kind::ShowEmotionChangeEffect), void (VisitorAddOn::*)(MoodComponent, bool)>)
            hooks |= kShowEmotionChangeEffect;
        return hooks;
    }

    // Where the fields lie that a logic run's calls read (past the add-on's
    // start, which the body knows), for the body to ask for them ahead of
    // the next run; null when those calls read none beyond it. Never read through.
    virtual const void* LogicFields() const { return nullptr; }
};

// An add-on's own visitor (the one on its object, which it attaches to),
// held with its plain pointer so the hooks of every logic run read their
// owner without taking the handle's lock.
using AddOnOwner = Engine::HeldRef<VisitorGeneric>;

}  // namespace Bustlefield::Visitors

#pragma once
// A walker the park's flow fields steer: the visitor, and any other agent that
// follows the roads. Registered through FlowableInstantiated / FlowableDeleted.
#include "Engine/Core/Math.h"

namespace Bustlefield::Visitors {

class IFlowable {
public:
    virtual ~IFlowable() = default;
    // A stable id; the field only uses its remainder modulo 5 to spread work over frames.
    virtual int FlowableId() const = 0;
    // Whether the agent is on screen now.
    virtual bool IsVisible() const = 0;
    virtual Engine::Vector3 Position() const = 0;
    // Whether the agent walks freely now (not queued, seated or held).
    virtual bool ShouldFlow() const = 0;
    // Once per physics step for every registered agent, before any direction is handed out.
    virtual void PreFlow() = 0;
    // The direction of the cell under the agent; the agent turns it into motion itself.
    virtual void FlowDirection(Engine::Vector3 direction) = 0;
    // Whether the agent is done with the park and heads for the exit; the field then hands it
    // the way out in place of the painted direction.
    virtual bool IsLeaving() const { return false; }
    // An agent whose PreFlow does nothing but count the steps may hand out its
    // counter, once, when it registers: the field then counts on it without a
    // call (and calls no PreFlow of it), on a step that steers at the latest
    // just before it steers this agent. Null: PreFlow is called.
    virtual int* StepCounter() { return nullptr; }
    // Where the agent keeps what the field's steering reads of it (its own
    // fields, its transform, its body and the physics body under it, and for
    // an agent that does not walk, its record of the on-screen test with its
    // answer), handed out when it registers and after a steering now and then:
    // the field asks for them a few agents ahead and never reads through
    // them. Null entries: nothing there.
    struct HotParts {
        const void* fields = nullptr;
        const void* transform = nullptr;
        const void* body = nullptr;
        const void* physics = nullptr;
        const void* onScreen = nullptr;
    };
    virtual HotParts SteeringParts() const { return {}; }
};

}  // namespace Bustlefield::Visitors

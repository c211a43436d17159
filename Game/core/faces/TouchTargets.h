#pragma once
// What the park's touch controls hand a press to, so that rides and visitors
// only need to implement a face, not know the controls.
#include <cstdint>

namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace Bustlefield {

// The kind of a visitor as the touch controls tell them apart.
enum class VisitorGenericType : int32_t { None = 0, Visitor = 1, Ghost = 2, Alien = 3 };

// A ride that opens on a tap: a component of the object tagged "Attraction"
// above the collider the press hit.
class IRideTapTarget {
public:
    virtual ~IRideTapTarget() = default;
    // The press ended on the ride (within the tap tolerance).
    virtual void OnTap() = 0;
};

// A visitor body the player can pick: a component on the object of the
// visitor's crowd-layer (or ghost-layer) collider.
class ITouchableVisitor {
public:
    virtual ~ITouchableVisitor() = default;
    virtual Visitors::VisitorGeneric* TouchedVisitor() = 0;
    virtual VisitorGenericType TouchVisitorType() const = 0;
};

}  // namespace Bustlefield

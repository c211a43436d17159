#pragma once
// What the park's touch controls hand a press to, so that rides and visitors
// only need to implement a face, not know the controls.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Engine/Core/Math.h"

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

// A like bubble over a visitor: a tap on it collects the like. Bubbles
// showing register here; the visitor control asks before it picks a visitor.
class ILikeTapTarget {
public:
    virtual ~ILikeTapTarget() = default;
    virtual Engine::Vector3 TapPosition() const = 0;
    virtual float TapRadius() const = 0;
    virtual void OnLikeTapped() = 0;
};

class LikeTapTargets {
public:
    static void Add(ILikeTapTarget* t) {
        if (std::find(All().begin(), All().end(), t) == All().end()) All().push_back(t);
    }
    static void Remove(ILikeTapTarget* t) { std::erase(All(), t); }
    // The nearest bubble whose circle holds the point; none when none does.
    static ILikeTapTarget* At(Engine::Vector2 world) {
        ILikeTapTarget* best = nullptr;
        float bestDistance = 0;
        for (auto* t : All()) {
            const Engine::Vector3 p = t->TapPosition();
            const float dx = p.x - world.x, dy = p.y - world.y, d = dx * dx + dy * dy;
            if (d <= t->TapRadius() * t->TapRadius() && (!best || d < bestDistance)) best = t, bestDistance = d;
        }
        return best;
    }
    static std::vector<ILikeTapTarget*>& All() {
        static std::vector<ILikeTapTarget*> targets;
        return targets;
    }
};

}  // namespace Bustlefield

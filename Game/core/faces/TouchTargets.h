#pragma once
// What the park's touch controls hand a press to, so that rides and visitors
// only need to implement a face, not know the controls.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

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
// A target is a component (the registry holds it weakly, so a bubble destroyed
// with its visitor without unregistering reads as gone).
class ILikeTapTarget {
public:
    virtual ~ILikeTapTarget() = default;
    virtual Engine::Vector3 TapPosition() const = 0;
    virtual float TapRadius() const = 0;
    virtual void OnLikeTapped() = 0;
};

class LikeTapTargets {
public:
    using Handle = Engine::Ref<Engine::Component>;

    template <class T>
    static void Add(T* target) {
        static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<ILikeTapTarget, T>);
        if (!Contains(target)) All().push_back(Handle(target));
    }
    static void Remove(const Engine::Component* target) {
        std::erase_if(All(), [target](const Handle& h) { return !h || h.Get() == target; });
    }
    static bool Contains(const Engine::Component* target) {
        return target && std::any_of(All().begin(), All().end(), [target](const Handle& h) { return h.Get() == target; });
    }
    // The target behind a handle while it is still registered; null once it went.
    static ILikeTapTarget* Showing(const Handle& handle) {
        auto* component = handle.Get();
        return Contains(component) ? dynamic_cast<ILikeTapTarget*>(component) : nullptr;
    }
    // Every bubble still showing, in registration order.
    static std::vector<ILikeTapTarget*> AllShowing() {
        std::vector<ILikeTapTarget*> out;
        for (const auto& h : All())
            if (auto* t = dynamic_cast<ILikeTapTarget*>(h.Get())) out.push_back(t);
        return out;
    }
    // The nearest bubble whose circle holds the point; empty when none does.
    static Handle At(Engine::Vector2 world) {
        Handle best;
        float bestDistance = 0;
        for (const auto& h : All()) {
            auto* t = dynamic_cast<ILikeTapTarget*>(h.Get());
            if (!t) continue;
            const Engine::Vector3 p = t->TapPosition();
            const float dx = p.x - world.x, dy = p.y - world.y, d = dx * dx + dy * dy;
            if (d <= t->TapRadius() * t->TapRadius() && (!best || d < bestDistance)) best = h, bestDistance = d;
        }
        return best;
    }

private:
    // The bubbles of the scene on screen: weak handles, never the objects.
    static std::vector<Handle>& All() {
        static std::vector<Handle> targets;
        return targets;
    }
};

}  // namespace Bustlefield

#pragma once
// A placed building as the visitors see it: an aura they may enter, with its
// kind, waiting time, mood effects and collider. Visitors that keep an aura
// across frames register as destroyed-listeners and drop it when told; the
// aura itself may be gone the next frame, so a visitor holds it through its
// scene object (GetSceneObject) as a weak handle, never as a bare pointer.
#include <string>

#include "Game/types/AuraType.h"

namespace Engine { class GameObject; }
namespace Bustlefield::Visitors {
class VisitorGeneric;
class BuildingMoodData;
class MoodController;
}  // namespace Bustlefield::Visitors

namespace Bustlefield::ParkBuildings {

class IBuildingAura;

// Told once when an aura it listens to is destroyed.
class IBuildingAuraDestroyedListener {
public:
    virtual ~IBuildingAuraDestroyedListener() = default;
    virtual void OnBuildingAuraDestroyed(IBuildingAura* aura) = 0;
};

class IBuildingAura {
public:
    virtual ~IBuildingAura() = default;
    virtual bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) = 0;
    virtual AuraType GetAuraType() const = 0;
    // Seconds a visitor may queue; -1 for a building without its row.
    virtual float GetWaitingTime() const = 0;
    virtual const std::string& GetUniqueId() const = 0;
    // Null for a building that has no row (it stays inert).
    virtual Visitors::BuildingMoodData* GetMoodData() const = 0;
    virtual Visitors::MoodController* GetMoodController() const = 0;
    virtual bool IsPassive() const = 0;
    virtual Engine::GameObject* GetSceneObject() const = 0;
    virtual float GetColliderRadius() const = 0;
    // Adding twice keeps one entry; removing an absent listener does nothing.
    virtual void AddAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) = 0;
    virtual void RemoveAuraDestroyedListener(IBuildingAuraDestroyedListener* listener) = 0;
};

}  // namespace Bustlefield::ParkBuildings

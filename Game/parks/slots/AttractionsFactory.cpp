/*
 * Turns a building id and a slot into a placed scene object by way of an asynchronous template
 * load. The task handed to the caller is also captured by the load's continuation, which completes
 * it with the object or with an empty handle. What the continuation needs is copied into locals
 * first, so it does not reach back into the factory, and the slot is looked up again after the
 * load because it may be gone by then.
 */
#include "Game/parks/slots/AttractionsFactory.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/DI/Container.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/faces/IPlacedBuilding.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/slots/Slot.h"

namespace Bustlefield::ParksSystem {

namespace {
void Float(const char* key) {
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = key, .identifier = "", .secondsToShow = 0.f, .customString = ""});
}
}  // namespace

Engine::Task<Engine::Ref<Engine::GameObject>> AttractionsFactory::Create(const std::string& buildingId, Slot* slot) {
    using Result = Engine::Ref<Engine::GameObject>;
    Engine::Task<Result> task;
    // A missing list or a null slot ends in the same branch as an unknown id. With a null slot the
    // log text says "right", because only a left slot selects the other word.
    const BuildingsList::BuildingInfo* info =
        m_buildingsList && slot ? m_buildingsList->GetBuildingInfo(buildingId, slot->IsLeft()) : nullptr;
    if (!info) {
        BFTLogger::LogError("[AttractionsFactory] no " + std::string(slot && slot->IsLeft() ? "left" : "right") +
                            "-side template for " + buildingId);
        // On this path the task is already complete when the caller receives it, so a continuation
        // may find the answer at once.
        Float(kMissingEntryText);
        task.Complete(Result());
        return task;
    }
    Engine::Ref<Slot> slotRef(slot);
    Engine::DI::Container* container = m_container;
    // The list outlives the load and the building: both point into it.
    std::shared_ptr<const BuildingsList> list = m_buildingsList;
    AssetsHelper::LoadAssetReferenceTask<Engine::Assets::Prefab>(info->asset)
        .Then([task, info, list, slotRef, container, buildingId](const Engine::Task<std::shared_ptr<Engine::Assets::Prefab>>& load) mutable {
            // The result is read only after a successful load. A load that succeeds with a null
            // template is handled as a failure too, but only a faulted one has an error text to
            // log.
            std::shared_ptr<Engine::Assets::Prefab> prefab = load.IsSucceeded() ? load.Result() : nullptr;
            if (!prefab) {
                if (load.IsFaulted()) BFTLogger::LogError("[AttractionsFactory] " + buildingId + ": " + load.Error());
                Float(kLoadFailedText);
                task.Complete(Result());
                return;
            }
            Slot* at = slotRef.Get();
            if (!at || !container) {
                // The level went away while the template loaded.
                task.Complete(Result());
                return;
            }
            // The new object becomes a sibling of the slot, not its child, so moving the slot
            // later does not move the building.
            Engine::Transform* parent = at->transform()->parent();
            Engine::GameObject* object = container->InstantiatePrefab(
                [prefab](Engine::Transform* p) { return prefab->Instantiate(p); }, parent);
            if (!object) {
                BFTLogger::LogError("[AttractionsFactory] " + buildingId + ": the template built nothing");
                task.Complete(Result());
                return;
            }
            // Both positions are in world space: a slot at (3, 2) with an offset of (0, 0.5) puts
            // the object at (3, 2.5).
            object->transform()->SetPosition(at->transform()->position() + info->offset);
            if (auto* building = object->GetComponentInChildren<ParkBuildings::IPlacedBuilding>(true))
                building->SetAssetReference(&info->asset, list);
            task.Complete(Result(object));
        });
    return task;
}

}  // namespace Bustlefield::ParksSystem

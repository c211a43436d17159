#pragma once
// Creates an attraction at a slot: looks up the building's entry in the
// buildings list on the slot's side, loads its template and instantiates it
// through the injection container under the slot's parent at the slot's
// position plus the entry's offset. The created building keeps the entry's
// asset reference and releases it when it goes.
//
// Failures answer an empty handle after a floating text: "资源错误，请稍后再试！"
// when the list has no entry, "资源加载失败，请稍后再试！" when the load fails;
// a template that throws while being built is logged and answers empty too.
#include <memory>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"

class BuildingsList;
namespace Engine::DI { class Container; }

namespace Bustlefield::ParksSystem {

class Slot;

class AttractionsFactory {
public:
    AttractionsFactory(Engine::DI::Container* container, std::shared_ptr<const BuildingsList> buildingsList)
        : m_container(container), m_buildingsList(std::move(buildingsList)) {}

    // Completes on a later frame with the new object, or empty.
    Engine::Task<Engine::Ref<Engine::GameObject>> Create(const std::string& buildingId, Slot* slot);

    // The floating messages' text keys.
    static constexpr const char* kMissingEntryText = "ASSETS_MISSING_TRY_LATER";
    static constexpr const char* kLoadFailedText = "ASSETS_LOAD_FAILED_TRY_LATER";

private:
    Engine::DI::Container* m_container;
    std::shared_ptr<const BuildingsList> m_buildingsList;
};

}  // namespace Bustlefield::ParksSystem

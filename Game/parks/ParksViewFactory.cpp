#include "Game/parks/ParksViewFactory.h"

#include "Engine/Assets/Catalogue.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/IParksManager.h"
#include "Game/parks/ParkInfo.h"

namespace Bustlefield::ParksSystem {

template <class T>
T* ParksViewFactory::Create(const ParkVisualSettings* list, const std::string& parkId, std::string templateName) {
    if (!list) return nullptr;
    const ParkVisualTemplate* entry = list->GetElement(templateName);
    if (!entry) return nullptr;
    auto handle = Engine::Assets::Catalogue::LoadAssetAsync(entry->address);
    handle.WaitForCompletion();
    std::shared_ptr<const Engine::Assets::Prefab> prefab;
    try {
        prefab = handle.Result<Engine::Assets::Prefab>();
    } catch (const Engine::Assets::InvalidKindError&) {
        prefab = nullptr;
    }
    Engine::Assets::Catalogue::Release(handle);
    if (!prefab) {
        BFTLogger::LogError("[ParksViewFactory] no template at \"" + entry->address + "\" for park " + parkId);
        return nullptr;
    }
    Engine::GameObject* clone = prefab->Instantiate(nullptr);
    T* element = clone ? clone->GetComponentInChildren<T>() : nullptr;
    if (!element) {
        if (clone) Engine::GameObject::Destroy(clone);
        return nullptr;
    }
    element->SetParkId(parkId);
    return element;
}

namespace {
const ParkInfo* Definition(IParksManager* manager, const std::string& parkId) {
    auto* parks = manager ? manager->Parks() : nullptr;
    if (!parks) return nullptr;
    auto it = parks->find(parkId);
    return it == parks->end() ? nullptr : &it->second;
}
}  // namespace

ParksHUDButtonElement* ParksViewFactory::CreateParkButtonElement(const std::string& parkId) {
    const ParkInfo* park = Definition(m_parksManager, parkId);
    return park ? Create<ParksHUDButtonElement>(m_hudButtons.get(), parkId, park->hudButtonTemplate) : nullptr;
}

ParksLoadingScreenElement* ParksViewFactory::CreateParkLoadingElement(const std::string& parkId) {
    const ParkInfo* park = Definition(m_parksManager, parkId);
    return park ? Create<ParksLoadingScreenElement>(m_loadingScreens.get(), parkId, park->loadingSceneTemplate) : nullptr;
}

ParkPortalVisualElement* ParksViewFactory::CreateParkPortalVisualsElement(const std::string& parkId) {
    const ParkInfo* park = Definition(m_parksManager, parkId);
    return park ? Create<ParkPortalVisualElement>(m_portals.get(), parkId, park->parkPortalTemplate) : nullptr;
}

const ParkPopupsData* ParksViewFactory::GetParkPopupsData(const std::string& parkId) const {
    if (!m_popups) return nullptr;
    for (const auto& data : m_popups->popupsData)
        if (data.parkId == parkId) return &data;
    return nullptr;
}

}  // namespace Bustlefield::ParksSystem

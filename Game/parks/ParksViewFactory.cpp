/*
 * Builds a park's visual elements from catalogue templates, and tints sprites while the current
 * park is not the main one. A creation call looks the park up in the parks manager, takes the
 * template name from its definition, resolves that name to an address in a settings list, then
 * loads and instantiates the prefab. An unknown park or a failed step gives null, so callers must
 * check the result. The colour changer works apart from this, reading the current park once when
 * it starts.
 */
#include "Game/parks/ParksViewFactory.h"

#include "Engine/Assets/Catalogue.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IParksManager.h"
#include "Engine/Render/Renderer.h"
#include "Game/parks/ParkInfo.h"

namespace Bustlefield::ParksSystem {

template <class T>
T* ParksViewFactory::Create(const ParkVisualSettings* list, const std::string& parkId, std::string templateName) {
    // A missing list or an unlisted name returns null silently; an address that is listed but does
    // not load is also logged.
    if (!list) return nullptr;
    const ParkVisualTemplate* entry = list->GetElement(templateName);
    if (!entry) return nullptr;
    auto prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(entry->address);
    if (!prefab) {
        BFTLogger::LogError("[ParksViewFactory] no template at \"" + entry->address + "\" for park " + parkId);
        return nullptr;
    }
    Engine::GameObject* clone = prefab->Instantiate(nullptr);
    T* element = clone ? clone->GetComponentInChildren<T>() : nullptr;
    // A clone without the wanted component is destroyed here, because the caller receives only
    // null and could not remove it.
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

bool VisualColorChanger::ParseHtmlColor(const std::string& text, Engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 1 and keeps that value for the seven-character form: "#FF8000" gives 1,
    // 128/255 (about 0.5), 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.f;
    }
    // Written only after every digit has parsed, so a false result leaves the caller's colour as
    // it was.
    out = Engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

void VisualColorChanger::Start() {
    const ParkInfo* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!park || park->parkType == ParkType::Main) return;
    // The sheet value carries no leading #, so it is added for the parser. An empty value becomes
    // "#", fails the length test and leaves the sprites untinted.
    if (!ParseHtmlColor("#" + park->ParkColorHex, m_specialParkColor)) {
        BFTLogger::LogError("[VisualColorChanger] park " + park->id + " has no colour (\"" + park->ParkColorHex + "\")");
        return;
    }
    for (auto* go : m_spritesToChange)
        if (auto* sprite = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr) sprite->SetColor(m_specialParkColor);
}

}  // namespace Bustlefield::ParksSystem

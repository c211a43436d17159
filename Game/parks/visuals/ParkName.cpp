/*
 * Shows the park's name on a text component and keeps it in step with the player record, the edit
 * event and the language. The stored name is either a catalogue key or the player's own text, and
 * m_saved keeps that raw form; Shown tells the two apart each time the text is drawn, so a
 * translation is never stored. Start may write the default into the record, while OnEnable only
 * reads it. RegisterParkVisualKinds stands apart from this: it binds scene-file fields to the
 * park's visual components, merging parallel lists by index.
 */
#include "Game/parks/visuals/ParkName.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Render/Renderer.h"
#include "Game/parks/visuals/ParkVisuals.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

void ParkName::Awake() {
    if (!m_parkNameTitle) m_parkNameTitle = GetComponent<Engine::UI::Text>();
}

// An absent config or one without data gives an empty key quietly; only a filled catalogue that
// lacks the building is logged as an error.
std::string ParkName::DefaultKey() const {
    const Config* config = m_config;
    if (!config || !config->HasData()) return {};
    for (const auto& row : config->Buildings())
        if (row.id == m_parkBuildingId) return row.title;
    BFTLogger::LogError("[ParkName] no building \"" + m_parkBuildingId + "\" in the catalogue to name the park after", "Parks");
    return {};
}

std::string ParkName::DefaultName() const {
    const std::string key = DefaultKey();
    return key.empty() ? std::string() : VModules::Localization::Localization::GetTranslation(key);
}

// The empty-key test keeps an empty saved name from matching an empty default and being looked up
// as a translation. The comparison is by text alone, so a player who types exactly the key sees
// the translated title too.
std::string ParkName::Shown(const std::string& saved) const {
    const std::string key = DefaultKey();
    return !key.empty() && saved == key ? VModules::Localization::Localization::GetTranslation(key) : saved;
}

void ParkName::Start() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& park = m_playerService->Progress().currentParkData;
    if (!park) return;
    // The default is kept by its key, so that it reads in the language on show; a name the player gave stays as typed.
    if (!park->parkName || park->parkName->empty()) park->parkName = DefaultKey();
    // parkName holds a value by now: either it had one or the line above assigned it, if only an
    // empty string when no key was found. An empty name counts as unnamed at the next Start, which
    // tries the default again.
    m_saved = *park->parkName;
    Show(Shown(m_saved));
}

void ParkName::Show(const std::string& name) {
    if (auto* text = m_parkNameTitle.Get()) text->SetText(name);
}

void ParkName::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkNameEdited>(this, &ParkName::OnParkNameEdited);
    // Hidden a while (the sign goes while its entrance's panel is open): the name as the record
    // holds it now, in the language on show now.
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (const auto& park = m_playerService->Progress().currentParkData; park && park->parkName && !park->parkName->empty())
            m_saved = *park->parkName;
    // With no name in the record or in m_saved the text is left alone here, and naming the park is
    // left to Start.
    if (!m_saved.empty()) Show(Shown(m_saved));
    // The listener is registered under this pointer and its lambda captures the same pointer, so
    // OnDisable must remove it before the component goes away.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] {
        if (!m_saved.empty()) Show(Shown(m_saved));
    });
}

void ParkName::OnDisable() {
    m_subscriptions.Clear();
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
}

// Updates only the sign and m_saved, not the record. The name goes through Shown because the event
// may carry the default key as well as typed text.
void ParkName::OnParkNameEdited(const GameEvents::ParkNameEdited& e) {
    m_saved = e.parkName;
    Show(Shown(e.parkName));
}

void RegisterParkVisualKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<ParkName>("ParkName")
        .Ref("parkNameTitle", [](ParkName& n, GameObject* go) { n.m_parkNameTitle = go ? go->GetComponent<Engine::UI::Text>() : nullptr; })
        .Text("parkBuildingId", "entrance", [](ParkName& n, const std::string& id) { n.m_parkBuildingId = id; });

    // Gates as two lists of one length: the gate objects and the gate each one is.
    Register<MainEntranceVisuals>("MainEntranceVisuals")
        .RefList("gates",
                 [](MainEntranceVisuals& v, const std::vector<GameObject*>& list) {
                     // The two lists arrive through separate setters, so each grows the vector to
                     // the longer length and never shrinks it, whichever runs first. With 3 gates
                     // and 2 ids, the third gate keeps the default id Normal.
                     v.m_gatesVisuals.resize(std::max(v.m_gatesVisuals.size(), list.size()));
                     for (size_t i = 0; i < list.size(); ++i) v.m_gatesVisuals[i].m_gateRef = list[i];
                 })
        .TextList("gateIds",
                  [](MainEntranceVisuals& v, const std::vector<std::string>& ids) {
                      v.m_gatesVisuals.resize(std::max(v.m_gatesVisuals.size(), ids.size()));
                      for (size_t i = 0; i < ids.size(); ++i) v.m_gatesVisuals[i].gateId = ParkGateFromName(ids[i]);
                  })
        .Ref("busRenderer",
             [](MainEntranceVisuals& v, GameObject* go) { v.m_busReder = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr; })
        .Asset("busSprite", "", [](MainEntranceVisuals& v, const std::string& a) { v.m_busSprite = a; })
        .Asset("busPandaSprite", "", [](MainEntranceVisuals& v, const std::string& a) { v.m_busPandaSprite = a; });

    // One park's change set per component: its sprites (renderers, new sprites, new colours) and images.
    auto entry = [](VisualSpritesChanger& c) -> ParkVisualChanges& {
        // The first setter to run creates the set and the others find it again, so the id and all
        // the lists land in one entry in whatever order they are read.
        if (c.m_parksToChange.empty()) c.m_parksToChange.emplace_back();
        return c.m_parksToChange.front();
    };
    // "#FF8000" becomes (1, 0.502, 0, 1), and "#FF800080" gives the same colour with alpha 128 /
    // 255 = 0.502.
    auto colour = [](const std::string& text) {
        Engine::Color out{1, 1, 1, 1};
        unsigned r = 255, g = 255, b = 255, a = 255;
        // All three pairs must parse, otherwise out stays white even if some of r, g and b were
        // already overwritten.
        if (text.size() >= 7 && text[0] == '#' && std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
            // Alpha is read only from nine characters up; if its digits don't parse, a stays 255
            // and the colour is opaque.
            if (text.size() >= 9) std::sscanf(text.c_str() + 7, "%2x", &a);
            out = Engine::Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        } else if (!text.empty()) {
            // Empty text also ends up white, but without an error.
            BFTLogger::LogError("[VisualSpritesChanger] \"" + text + "\" is not a colour \"#RRGGBB(AA)\": white is used", "Parks");
        }
        return out;
    };
    Register<VisualSpritesChanger>("VisualSpritesChanger")
        .Text("parkId", "", [entry](VisualSpritesChanger& c, const std::string& id) { entry(c).parkId = id; })
        .RefList("spriteRenderers",
                 [entry](VisualSpritesChanger& c, const std::vector<GameObject*>& list) {
                     auto& e = entry(c).spriteRendererToChange;
                     e.resize(std::max(e.size(), list.size()));
                     // A missing object leaves a null reference in its slot instead of being
                     // skipped, so later renderers stay paired with their sprites and colours.
                     // Apply passes over the null ones.
                     for (size_t i = 0; i < list.size(); ++i)
                         e[i].spriteRenderer = list[i] ? list[i]->GetComponent<Engine::SpriteRenderer>() : nullptr;
                 })
        .TextList("newSprites",
                  [entry](VisualSpritesChanger& c, const std::vector<std::string>& list) {
                      auto& e = entry(c).spriteRendererToChange;
                      e.resize(std::max(e.size(), list.size()));
                      for (size_t i = 0; i < list.size(); ++i) e[i].newSprite = list[i];
                  })
        .TextList("newColors",
                  [entry, colour](VisualSpritesChanger& c, const std::vector<std::string>& list) {
                      auto& e = entry(c).spriteRendererToChange;
                      e.resize(std::max(e.size(), list.size()));
                      // A renderer beyond the end of this list keeps the default white, and Apply
                      // still sets it: leaving out a colour means white, not the renderer's
                      // present tint.
                      for (size_t i = 0; i < list.size(); ++i) e[i].newColor = colour(list[i]);
                  })
        .RefList("images",
                 [entry](VisualSpritesChanger& c, const std::vector<GameObject*>& list) {
                     // Images follow the same pairing by index as the renderers: objects, sprites
                     // and colours with the same position form one change.
                     auto& e = entry(c).imageComponentToChange;
                     e.resize(std::max(e.size(), list.size()));
                     for (size_t i = 0; i < list.size(); ++i)
                         e[i].imageComponent = list[i] ? list[i]->GetComponent<Engine::UI::Image>() : nullptr;
                 })
        .TextList("imageSprites",
                  [entry](VisualSpritesChanger& c, const std::vector<std::string>& list) {
                      auto& e = entry(c).imageComponentToChange;
                      e.resize(std::max(e.size(), list.size()));
                      for (size_t i = 0; i < list.size(); ++i) e[i].newSprite = list[i];
                  })
        .TextList("imageColors", [entry, colour](VisualSpritesChanger& c, const std::vector<std::string>& list) {
            auto& e = entry(c).imageComponentToChange;
            e.resize(std::max(e.size(), list.size()));
            for (size_t i = 0; i < list.size(); ++i) e[i].newColor = colour(list[i]);
        });

    // An empty buildingId is resolved later, in the component's Start, from the building above it.
    Register<AttractionElementsPositioner>("AttractionElementsPositioner")
        .Vec3("offset", {}, [](AttractionElementsPositioner& p, Engine::Vector3 v) { p.m_offset = v; })
        .Text("buildingId", "", [](AttractionElementsPositioner& p, const std::string& id) { p.m_buildingId = id; });
}

}  // namespace Bustlefield::ParksSystem

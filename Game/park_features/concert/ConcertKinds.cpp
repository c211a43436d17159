// The concert stage's component as template files name it: the ride's fields, then its own.
#include "Game/park_features/concert/ConcertKinds.h"

#include "Engine/Render/TextRenderer.h"
#include "Game/buildings/attractions/AttractionKinds.h"
#include "Game/park_features/concert/StarConcert.h"

namespace Bustlefield::ParkFeatures {

void RegisterConcertKinds() {
    using Engine::GameObject;
    // The order of the "stars" list matters, because StarConcert::ShowStar pairs each position
    // with a fixed name order: Pimro, Tolvard, Brumo, Zorrel. Position 2 is thus the object shown
    // for Brumo. The "veils" go by seat index, so veil 0 belongs to seat 0.
    auto stage = Engine::SceneFiles::ComponentKinds::Register<StarConcert>("StarConcert");
    ParkBuildings::AttractionFields(stage)
        .Ref("activeVisuals", [](StarConcert& c, GameObject* go) { c.m_activeVisuals = go; })
        .Ref("inactiveVisuals", [](StarConcert& c, GameObject* go) { c.m_inactiveVisuals = go; })
        .Ref("barrier", [](StarConcert& c, GameObject* go) { c.m_barrier = go; })
        .Ref("timer", [](StarConcert& c, GameObject* go) {
            // A null object leaves m_timer at its null default, and StarConcert::Tick then skips
            // the countdown text.
            if (!go) return;
            c.m_timer = go->GetComponent<Engine::TextRenderer>();
            // A text renderer already on the object keeps its own height and sorting order; the
            // values below apply just to one added here.
            if (!c.m_timer) {
                c.m_timer = go->AddComponent<Engine::TextRenderer>();
                c.m_timer->SetHeight(0.45f);
                c.m_timer->SetSortingOrder(30);
            }
        })
        .RefList("stars", [](StarConcert& c, const std::vector<GameObject*>& list) { c.m_stars = list; })
        .RefList("veils", [](StarConcert& c, const std::vector<GameObject*>& list) { c.m_veils = list; })
        .Text("fanSprite", "Glyphs/1F929", [](StarConcert& c, const std::string& v) { c.m_pimrofanSprite = v; })
        .Text("groupSprite", "Glyphs/1F465", [](StarConcert& c, const std::string& v) { c.m_ZorrelSprite = v; });
}

}  // namespace Bustlefield::ParkFeatures

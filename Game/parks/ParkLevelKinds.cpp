// The park level's components as the level files name them (Data/Scenes/README.md).
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParksViewFactory.h"

namespace Bustlefield::ParksSystem {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

namespace {
// Turns the objects of a reference list into their components of type T, keeping the order of the
// file. An entry for which Need returns null is left out, so the result can be shorter than the
// list and its indexes need not match: three objects with one null give two components.
template <class T>
std::vector<T*> NeedAll(const std::vector<GameObject*>& objects, const char* kind) {
    std::vector<T*> out;
    for (auto* go : objects)
        if (auto* c = Need<T>(go, kind)) out.push_back(c);
    return out;
}
}  // namespace

// Ties each kind name and field name in a level file to a setter on the component. The names are
// the file format, so renaming one here means changing the level files as well.
void RegisterParkLevelKinds() {
    Register<ParkLayout>("ParkLayout")
        .RefList("levelChunks", [](ParkLayout& l, const std::vector<GameObject*>& v) { l.m_levelChunks = NeedAll<LevelChunk>(v, "LevelChunk"); })
        .Ref("spawner", [](ParkLayout& l, GameObject* go) { l.m_spawner = go; })
        .Ref("gridVisuals", [](ParkLayout& l, GameObject* go) { l.m_gridVisuals = go; })
        .Ref("helipad", [](ParkLayout& l, GameObject* go) { l.m_helipad = go; })
        .Ref("grid", [](ParkLayout& l, GameObject* go) {
            // An empty reference leaves m_grid null, which lets the layout look for a grid below
            // itself.
            if (!go) return;
            l.m_grid = go->GetComponent<Navigation::Grid>();
            // A reference to an object without a grid is an error in the level file, so it stops
            // here instead of passing for an unset field.
            if (!l.m_grid) throw FieldError(go->name() + " has no navigation grid");
        })
        .Text("musicPlaylist", "", [](ParkLayout& l, const std::string& v) { l.m_musicPlaylist = v; });
    // The defaults below repeat LevelChunk's member initialisers, such as an alpha of 0.3 for
    // blinkingColor, so change both together.
    Register<LevelChunk>("LevelChunk")
        .Text("id", "", [](LevelChunk& c, const std::string& v) { c.m_id = v; })
        .Ref("tilemap", [](LevelChunk& c, GameObject* go) {
            // Called for its check alone: the field keeps the object, not the Tilemap.
            Need<Engine::Tilemap>(go, "Tilemap");
            c.m_tilemap = go;
        })
        .Float("delayExpansionVFX", 0.f, [](LevelChunk& c, float v) { c.m_delayExpansionVFX = v; })
        .Ref("exitGate", [](LevelChunk& c, GameObject* go) { c.m_exitGate = go; })
        .Ref("leftNextChunk", [](LevelChunk& c, GameObject* go) { c.m_leftNextChunk = Need<LevelChunk>(go, "LevelChunk"); })
        .Ref("rightNextChunk", [](LevelChunk& c, GameObject* go) { c.m_rightNextChunk = Need<LevelChunk>(go, "LevelChunk"); })
        .RefList("junctions", [](LevelChunk& c, const std::vector<GameObject*>& v) {
            c.m_listChunkJunctions = NeedAll<ChunkJunction>(v, "ChunkJunction");
        })
        .Colour("defaultColor", Engine::Color(1, 1, 1, 1), [](LevelChunk& c, Engine::Color v) { c.m_defaultColor = v; })
        .Colour("blinkingColor", Engine::Color(1, 1, 1, 0.3f), [](LevelChunk& c, Engine::Color v) { c.m_blinkingColor = v; })
        .RefList("hideInSneakPeek", [](LevelChunk& c, const std::vector<GameObject*>& v) { c.m_hideInSneakPeek = v; });
    // The target area is given as plain text, so a misspelt id is not noticed here.
    Register<ChunkJunction>("ChunkJunction").Text("expansionId", "", [](ChunkJunction& j, const std::string& v) { j.expansionId = v; });
    Register<ExitUnlockables>("ExitUnlockables")
        .Ref("exit", [](ExitUnlockables& e, GameObject* go) { e.m_exit = go; })
        .RefList("unlockables", [](ExitUnlockables& e, const std::vector<GameObject*>& v) {
            e.m_unlockables = NeedAll<UnlockInfo>(v, "UnlockInfo");
        });
    Register<VisualColorChanger>("VisualColorChanger")
        .RefList("spritesToChange", [](VisualColorChanger& v, const std::vector<GameObject*>& list) {
            // The check runs over the whole list before it is stored; unlike NeedAll, it drops no
            // entries.
            for (auto* go : list) Need<Engine::SpriteRenderer>(go, "SpriteRenderer");
            v.m_spritesToChange = list;
        });
    Register<UnlockInfo>("UnlockInfo").Int("unlockArea", 0, [](UnlockInfo& u, int v) { u.unlockArea = v; });
}

}  // namespace Bustlefield::ParksSystem

// Scene and template files: the round trip of a scene with a template
// instance, cross-references and a tile layer, and a table of broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"

using namespace Engine;
using namespace Engine::SceneFiles;

namespace {

// A throwaway component with one field of every type the files know.
class Probe : public Behaviour {
public:
    // Several of these starting values differ from the defaults in RegisterProbe: count is 0 here
    // and 3 there, speed 0 and 1.5. A field the file leaves out therefore shows whether the
    // registered default was applied.
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    int mode = 0;
    Vector2 size;
    Vector3 offset;
    Color tint;
    std::string sprite, spawn;
    // Plain pointers into the world, which owns the objects; Probe does not delete them.
    GameObject* target = nullptr;
    std::vector<GameObject*> targets;
    std::vector<Vector3> path;
    std::vector<std::string> names;
    // What the component saw when it woke.
    bool awoke = false;
    // Starts at a value the files here do not use, so "has not woken" differs from "woke with a
    // count of 0".
    int countAtAwake = -1;
    GameObject* targetAtAwake = nullptr;
    // Not reset between tests, so a test has to compare it with a value taken earlier in the same
    // test.
    static inline int wakes = 0;  // every Probe that ever woke
    // Copies the fields as they stand at this moment. A test can then tell whether values and
    // references were in place before the component woke or were filled in afterwards.
    void Awake() override {
        ++wakes;
        awoke = true;
        countAtAwake = count;
        targetAtAwake = target;
    }
};

// Each line gives the JSON key, the default where there is one, and the setter that stores the
// parsed value. Enum passes the position in its list, so "Fly" arrives as 2. SetUp runs this
// before every test of the fixture and TearDown does not undo it, so registering a name that is
// already known has to work.
void RegisterProbe() {
    ComponentKinds::Register<Probe>("Probe")
        .Bool("flag", false, [](Probe& p, bool v) { p.flag = v; })
        .Int("count", 3, [](Probe& p, int v) { p.count = v; })
        .Float("speed", 1.5f, [](Probe& p, float v) { p.speed = v; })
        .Text("label", "none", [](Probe& p, const std::string& v) { p.label = v; })
        .Enum("mode", {"Walk", "Run", "Fly"}, 0, [](Probe& p, int v) { p.mode = v; })
        .Vec2("size", {1, 1}, [](Probe& p, Vector2 v) { p.size = v; })
        .Vec3("offset", {}, [](Probe& p, Vector3 v) { p.offset = v; })
        .Colour("tint", Color::White(), [](Probe& p, Color v) { p.tint = v; })
        .Asset("sprite", "", [](Probe& p, const std::string& v) { p.sprite = v; })
        .Template("spawn", [](Probe& p, const std::string& v) { p.spawn = v; })
        .Ref("target", [](Probe& p, GameObject* g) { p.target = g; })
        .RefList("targets", [](Probe& p, const std::vector<GameObject*>& g) { p.targets = g; })
        .Points("path", {}, [](Probe& p, const std::vector<Vector3>& v) { p.path = v; })
        .TextList("names", [](Probe& p, const std::vector<std::string>& v) { p.names = v; });
}

// Gives each test an empty world and a data folder of its own. A test writes its files with Write,
// loads them through SceneManager or the SceneFiles functions, and then looks objects up by path
// with Root and At.
class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        // Has to be read before SetDataDir replaces it, since TearDown puts this value back.
        m_previousData = Paths::DataDir();
        m_data = std::filesystem::temp_directory_path() /
                 ("bf-scenefiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder name can come up again in a later run, so whatever is left under it is
        // removed first.
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        Paths::SetDataDir(m_data.string());
        SceneKinds::RegisterEngineKinds();
        RegisterProbe();
    }
    // Clears scenes and world before the data folder is switched back, and deletes the temporary
    // files last.
    void TearDown() override {
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        World::Instance().Reset();
        Paths::SetDataDir(m_previousData);
        std::filesystem::remove_all(m_data);
    }
    // The path is relative to the data folder, and missing folders are made on the way. The stream
    // closes with its statement, so the file can be loaded as soon as this returns.
    void Write(const std::string& relative, const std::string& text) {
        auto p = m_data / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Looks at one scene's roots instead of the whole world, which matters when the same file is
    // loaded twice. Gives null when no root has the name.
    static GameObject* Root(const Scene& scene, const std::string& name) {
        for (auto* g : World::Instance().RootObjects(scene.handle))
            if (g->name() == name) return g;
        return nullptr;
    }
    // Follows a path written as in the scene files. "Crate A/Lid" is the root "Crate A", then
    // "Lid" below its transform; whatever follows the first slash goes to Transform::Find in one
    // piece. Null means that some step was not found.
    static GameObject* At(const Scene& scene, const std::string& path) {
        auto slash = path.find('/');
        // Without a slash, find gives npos and substr(0, npos) is the whole path, so a bare root
        // name works too.
        GameObject* root = Root(scene, path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    std::filesystem::path m_data;
    std::string m_previousData;
};

// References in a template are resolved inside the instance: "Lid" is a child of the template's
// root, and "." is that root itself, not the object that holds the reference. Lid's Probe
// therefore points back at the crate.
const char* kCrate = R"({
  "format": 1,
  "root": {
    "name": "Crate",
    "components": [{"kind": "Probe", "count": 1, "label": "crate", "target": "Lid"}],
    "children": [
      {"name": "Lid", "position": [0, 0.5], "components": [{"kind": "Probe", "target": "."}]}
    ]
  }
})";

// References run in both directions: Crate A names Marker, which comes later in the file, and
// Marker names a child of Crate A. An override finds its object by a path inside the instance,
// with "" for its root, while the references among its fields are paths in the scene. The legend
// maps "_" to an empty name, which leaves a cell unpainted just as a space does.
const char* kRoundTrip = R"({
  "format": 1,
  "objects": [
    {"name": "Grid", "components": [{"kind": "Grid", "cellSize": [1, 1, 0]}], "children": [
      {"name": "Floor", "position": [10, 20], "components": [
        {"kind": "Tilemap", "tiles": {"origin": [-1, 2], "legend": {"#": "Road", ".": "Grass", "_": ""},
                                      "rows": ["#._", ". #"]}},
        {"kind": "TilemapRenderer", "order": -5}]}]},
    {"name": "Crate A", "template": "Props/Crate", "position": [3, 4], "rotation": 90, "scale": 2,
     "overrides": [{"path": "", "kind": "Probe", "fields": {"count": 7, "targets": ["Marker"]}},
                   {"path": "Lid", "active": false}],
     "children": [{"name": "Sticker", "components": [{"kind": "Probe", "target": "Crate A/Lid"}]}]},
    {"name": "Marker", "tag": "Finish", "layer": 9, "position": [1, 2, 3], "scale": [2, 3],
     "components": [{"kind": "Probe", "flag": true, "count": 42, "speed": 2.25, "label": "here", "mode": "Fly",
                     "size": [4, 5], "offset": [6, 7], "tint": "#FF800080", "sprite": "Park/Sign",
                     "spawn": "Props/Crate", "target": "Crate A/Lid", "targets": ["Grid/Floor", "Marker"],
                     "path": [[0, 0], [1, 2, 3]], "names": ["a", "b"]},
                    {"kind": "Probe"}],
     "children": [{"name": "Hidden", "active": false}]}
  ]
})";

TEST_F(SceneFilesTest, SceneWithTemplateInstanceReferencesAndTilesRoundTrips) {
    Write("Templates/Props/Crate.json", kCrate);
    Write("Scenes/Yard.json", kRoundTrip);
    Log::Capture log;
    ASSERT_TRUE(SceneManager::LoadScene("Yard", LoadSceneMode::Single));
    // Failing references, fields and templates are logged as errors under this tag, so silence
    // here means the whole file was understood.
    EXPECT_FALSE(log.Contains(Log::Level::Error, "[SceneFiles]")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    Scene scene = SceneManager::GetSceneByName("Yard");

    // Object values.
    GameObject* marker = Root(scene, "Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->tag(), "Finish");
    EXPECT_EQ(marker->layer(), 9);
    EXPECT_EQ(marker->transform()->localPosition(), Vector3(1, 2, 3));
    // A scale of two numbers gets 1 for z, while a position or offset of two numbers gets 0.
    EXPECT_EQ(marker->transform()->localScale(), Vector3(2, 3, 1));
    // Being switched off is Hidden's own state and does not reach its parent, which stays active.
    EXPECT_FALSE(At(scene, "Marker/Hidden")->activeSelf());
    EXPECT_TRUE(marker->activeInHierarchy());

    // Fields of every type, and defaults where the file says nothing.
    auto probes = marker->GetComponents<Probe>();
    // Two components of one kind on one object are both built, in the order of the file: the full
    // one first, then the one that states nothing.
    ASSERT_EQ(probes.size(), 2u);
    Probe& p = *probes[0];
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 42);
    EXPECT_FLOAT_EQ(p.speed, 2.25f);
    EXPECT_EQ(p.label, "here");
    // Fly is the third name in the registered list, counted from zero.
    EXPECT_EQ(p.mode, 2);
    EXPECT_EQ(p.size, Vector2(4, 5));
    EXPECT_EQ(p.offset, Vector3(6, 7, 0));
    // The colour is written red, green, blue, alpha: in FF 80 00 80 the second and fourth pairs
    // are hexadecimal 80, which is 128 of 255. With alpha read first, green would come out as 0.
    EXPECT_NEAR(p.tint.g, 128 / 255.f, 1e-6);
    EXPECT_NEAR(p.tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(p.sprite, "Park/Sign");
    EXPECT_EQ(p.spawn, "Props/Crate");
    EXPECT_EQ(p.path, (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_EQ(p.names, (std::vector<std::string>{"a", "b"}));
    // Its entry in the file holds nothing but the kind, so what it carries are the registered
    // defaults and not the starting values of the class.
    Probe& plain = *probes[1];
    EXPECT_EQ(plain.count, 3);
    EXPECT_FLOAT_EQ(plain.speed, 1.5f);
    EXPECT_EQ(plain.label, "none");
    EXPECT_EQ(plain.size, Vector2(1, 1));

    // Cross-references, set before anything woke.
    GameObject* crate = Root(scene, "Crate A");
    ASSERT_NE(crate, nullptr);
    GameObject* lid = At(scene, "Crate A/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(p.target, lid);
    // The order of the list in the file is kept, and a reference may name the object that holds
    // it.
    EXPECT_EQ(p.targets, (std::vector<GameObject*>{At(scene, "Grid/Floor"), marker}));
    EXPECT_TRUE(p.awoke);
    // 42 instead of -1, 0 or 3 shows that Awake ran after the file's value had been set.
    EXPECT_EQ(p.countAtAwake, 42);
    // The same for references: the target is part of another root, so the objects had to exist
    // before this component woke.
    EXPECT_EQ(p.targetAtAwake, lid);
    // Sticker is added by the scene and not by the template, so its reference is a path from the
    // scene's root.
    EXPECT_EQ(At(scene, "Crate A/Sticker")->GetComponent<Probe>()->target, lid);

    // The instance: its own values, the template's fields, the overrides on top.
    EXPECT_EQ(crate->transform()->localPosition(), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(crate->transform()->localRotation(), 90);
    // A single number scales all three axes, unlike a pair, which leaves z at 1.
    EXPECT_EQ(crate->transform()->localScale(), Vector3(2, 2, 2));
    auto* crateProbe = crate->GetComponent<Probe>();
    // The template says 1 and the override 7. The override does not mention label, which therefore
    // keeps the template's value.
    EXPECT_EQ(crateProbe->count, 7);
    EXPECT_EQ(crateProbe->label, "crate");
    EXPECT_EQ(crateProbe->target, lid);  // the template's own path, within the instance
    EXPECT_EQ(crateProbe->targets, (std::vector<GameObject*>{marker}));
    // The template's "." points to the instance's root, although that root is now called Crate A
    // and no longer Crate.
    EXPECT_EQ(lid->GetComponent<Probe>()->target, crate);
    EXPECT_FALSE(lid->activeSelf());
    // The override changed Lid's active flag alone, so its position is still the template's.
    EXPECT_EQ(lid->transform()->localPosition(), Vector3(0, 0.5f, 0));

    // The tile layer: row 0 is the top line of cells.
    auto* floor = At(scene, "Grid/Floor")->GetComponent<Tilemap>();
    ASSERT_NE(floor, nullptr);
    // The origin [-1, 2] is the lower left cell, so with two rows the top one lies at y = 2 + 2 -
    // 1 = 3. "#._" paints (-1, 3) and (0, 3) and leaves (1, 3) empty; ". #" paints (-1, 2) and (1,
    // 2) and leaves (0, 2) empty. Four of the six characters are tiles.
    EXPECT_EQ(floor->PaintedCells().size(), 4u);
    EXPECT_EQ(floor->GetUsedTilesCount(), 2);  // two distinct tiles
    // Stops the test when the cell is empty, because the next line reads a name through the
    // result.
    ASSERT_TRUE(floor->GetTile({-1, 3}));
    EXPECT_EQ(floor->GetTile({-1, 3})->name(), "Road");
    EXPECT_EQ(floor->GetTile({0, 3})->name(), "Grass");
    EXPECT_FALSE(floor->HasTile({1, 3}));
    EXPECT_EQ(floor->GetTile({-1, 2})->name(), "Grass");
    EXPECT_FALSE(floor->HasTile({0, 2}));
    EXPECT_EQ(floor->GetTile({1, 2})->name(), "Road");
    EXPECT_EQ(At(scene, "Grid/Floor")->GetComponent<TilemapRenderer>()->sortingOrder(), -5);
}

// Two scenes of one name differ only by their handle, so every lookup in this test goes through
// the handle.
TEST_F(SceneFilesTest, SameFileLoadedTwiceAdditivelyGivesTwoIndependentTrees) {
    Write("Templates/Props/Crate.json", kCrate);
    Write("Scenes/Yard.json", kRoundTrip);
    ASSERT_TRUE(SceneManager::LoadScene("Yard", LoadSceneMode::Additive));
    ASSERT_TRUE(SceneManager::LoadScene("Yard", LoadSceneMode::Additive));
    auto scenes = SceneManager::LoadedScenes();
    std::vector<Scene> yards;
    for (const auto& s : scenes)
        if (s.name == "Yard") yards.push_back(s);
    ASSERT_EQ(yards.size(), 2u);
    ASSERT_NE(yards[0].handle, yards[1].handle);
    for (const auto& s : yards) {
        GameObject* marker = Root(s, "Marker");
        ASSERT_NE(marker, nullptr);
        auto* p = marker->GetComponent<Probe>();
        // Both trees hold the same paths, so a search across the whole world could have returned
        // the other scene's Lid.
        EXPECT_EQ(p->target, At(s, "Crate A/Lid"));
        EXPECT_EQ(p->target->sceneId(), s.handle);
        for (auto* t : p->targets) EXPECT_EQ(t->sceneId(), s.handle);
    }
    // Destroying one tree leaves the other whole.
    SceneManager::UnloadSceneAsync(yards[0]);
    // Unloading is spread over frames, so the world has to run before the scene is gone.
    World::Instance().RunFrames(5);
    ASSERT_EQ(SceneManager::LoadedScenes().size(), 2u);  // the first, empty scene and one yard
    GameObject* marker = Root(yards[1], "Marker");
    ASSERT_NE(marker, nullptr);
    // A reference into the unloaded tree would dangle here; the remaining Marker still points at
    // the Lid beside it.
    EXPECT_EQ(marker->GetComponent<Probe>()->target, At(yards[1], "Crate A/Lid"));
}

TEST_F(SceneFilesTest, AsynchronousLoadOfAFileSceneReportsProgressAndSuccess) {
    Write("Scenes/Small.json", R"({"format": 1, "objects": [{"name": "Only"}]})");
    // Stretches the load over three frames, so that there is a moment at which it has begun but is
    // not done.
    SceneManager::SetFramesPerOperation(3);
    auto op = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Single);
    ASSERT_NE(op, nullptr);
    bool answered = false, ok = false;
    // The callback writes to locals by reference, so the operation has to complete before this
    // test returns.
    op->OnCompleted([&](AsyncOperation& o) {
        answered = true;
        ok = o.succeeded();
    });
    World::Instance().RunFrame();
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.f);
    // One frame has passed already, and three more make four, past the three the load was given.
    World::Instance().RunFrames(3);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(ok);
    EXPECT_NE(Root(SceneManager::GetActiveScene(), "Only"), nullptr);
}

// ---- broken files ----------------------------------------------------------------

struct BadFile {
    const char* name;
    std::string scene;                                      // Data/Scenes/Bad.json
    std::vector<std::pair<std::string, std::string>> more;  // other files
    bool loads;                                             // the scene still opens
    std::vector<std::string> logged;                        // fragments of one error line each
    const char* survivor;                                   // an object that must exist when it loads
};

// A function instead of a constant array, since one row is put together at run time around a very
// long string.
std::vector<BadFile> BadFiles() {
    // 10 shifted left by 20 is 10485760, the number of cells the error for that row has to report.
    std::string hugeRow(10u << 20, '#');
    // The first three rows cannot be understood as a scene at all and are refused whole; in the
    // rest the scene opens and the broken piece is reported. The cycle row goes Loop/A, Loop/B,
    // Loop/A and is reported in B, where the circle closes. In the last row, an error inside the
    // template names the template file and the instance that used it, while a faulty override is
    // reported in the scene file that wrote it.
    return {
        {"truncated JSON", R"({"format": 1, "objects": [{"name": "A", "components": [)", {}, false,
         {"[SceneFiles] Scenes/Bad.json: not valid JSON", "line 1"}, nullptr},
        {"not a scene file", R"([1, 2, 3])", {}, false, {"[SceneFiles] Scenes/Bad.json: the file is one JSON object"}, nullptr},
        {"unknown format", R"({"format": 7, "objects": []})", {}, false, {"Scenes/Bad.json: format: expected format 1"}, nullptr},
        {"unknown kind", R"({"format": 1, "objects": [{"name": "A", "components": [{"kind": "Teleporter"}]}, {"name": "B"}]})",
         {}, true, {"Scenes/Bad.json: A: components[0]: unknown component kind \"Teleporter\""}, "B"},
        {"unknown field", R"({"format": 1, "objects": [{"name": "A", "components": [{"kind": "Probe", "colour": 1}]}]})",
         {}, true, {"Scenes/Bad.json: A: Probe.colour: no such field"}, "A"},
        {"wrong field type",
         R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B", "components": [{"kind": "Probe", "count": "seven", "label": "kept"}]}]}]})",
         {}, true, {"Scenes/Bad.json: A/B: Probe.count: expected a whole number, got \"seven\""}, "A"},
        {"wrong object value", R"({"format": 1, "objects": [{"name": "A", "position": "left", "postion": [1, 2]}]})", {}, true,
         {"Scenes/Bad.json: A: position: expected [x, y] or [x, y, z]", "Scenes/Bad.json: A: postion: no such object key"}, "A"},
        {"missing reference",
         R"({"format": 1, "objects": [{"name": "A", "components": [{"kind": "Probe", "target": "Areas/Area 9/Slot 5", "targets": ["A", "Nowhere"]}]}]})",
         {}, true,
         {"Scenes/Bad.json: A: Probe.target: no object at path \"Areas/Area 9/Slot 5\"",
          "Scenes/Bad.json: A: Probe.targets: no object at path \"Nowhere\""},
         "A"},
        {"a cycle of template instances", R"({"format": 1, "objects": [{"name": "Loop", "template": "Loop/A"}, {"name": "After"}]})",
         {{"Templates/Loop/A.json", R"({"format": 1, "root": {"name": "A", "children": [{"name": "ToB", "template": "Loop/B"}]}})"},
          {"Templates/Loop/B.json", R"({"format": 1, "root": {"name": "B", "children": [{"name": "ToA", "template": "Loop/A"}]}})"}},
         true, {"B/ToA: template: a cycle of template instances: Loop/A -> Loop/B -> Loop/A"}, "After"},
        {"a template that is missing", R"({"format": 1, "objects": [{"name": "Ghost", "template": "Props/None"}, {"name": "B"}]})",
         {}, true, {"Templates/Props/None.json: no such file", "Scenes/Bad.json: Ghost: template: no readable template"}, "B"},
        {"a 10 MB tilemap row",
         R"({"format": 1, "objects": [{"name": "Floor", "components": [{"kind": "Tilemap", "tiles": {"legend": {"#": "Road"}, "rows": [")" +
             hugeRow + R"("]}}]}]})",
         {}, true, {"Scenes/Bad.json: Floor: Tilemap.tiles: rows[0]: 10485760 cells, more than 4096"}, "Floor"},
        {"a tile outside the legend",
         R"({"format": 1, "objects": [{"name": "Floor", "components": [{"kind": "Tilemap", "tiles": {"legend": {"#": "Road"}, "rows": ["##", "#x"]}}]}]})",
         {}, true, {"Floor: Tilemap.tiles: rows[1] column 1: 'x' is not in the legend"}, "Floor"},
        {"paths that leave Data/",
         R"({"format": 1, "objects": [{"name": "Out", "template": "../../../etc/passwd"},
            {"name": "A", "components": [{"kind": "Probe", "sprite": "../Secrets/key", "spawn": "/etc/hosts"},
                                         {"kind": "Tilemap", "tiles": {"legend": {"#": "../../up"}, "rows": ["#"]}}]}]})",
         {}, true,
         {"Scenes/Bad.json: Out: template: the address \"../../../etc/passwd\" leaves Data/Templates",
          "Scenes/Bad.json: A: Probe.sprite: the address \"../Secrets/key\" leaves Data/",
          "Scenes/Bad.json: A: Probe.spawn: the address \"/etc/hosts\" leaves Data/",
          "Scenes/Bad.json: A: Tilemap.tiles: legend \"#\": expected a tile name inside Data/"},
         "A"},
        {"errors inside a template name the instance",
         R"({"format": 1, "objects": [{"name": "Box 1", "template": "Props/Broken", "overrides": [{"path": "Nope", "active": false}]}]})",
         {{"Templates/Props/Broken.json", R"({"format": 1, "root": {"name": "Box", "components": [{"kind": "Probe", "mode": "Swim"}]}})"}},
         true,
         {"Templates/Props/Broken.json (instance Box 1 of Scenes/Bad.json): Box: Probe.mode: expected one of Walk, Run, Fly, got \"Swim\"",
          "Scenes/Bad.json: Box 1: overrides[0]: the template has no object at path \"Nope\""},
         "Box 1"},
    };
}

TEST_F(SceneFilesTest, BrokenFilesAreLoggedAtTheirPlaceAndNeverCrash) {
    for (const auto& c : BadFiles()) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        // Files of the previous row must not remain: a template left over from it could supply one
        // that this row expects to be missing.
        std::filesystem::remove_all(m_data / "Scenes");
        std::filesystem::remove_all(m_data / "Templates");
        Write("Scenes/Bad.json", c.scene);
        for (const auto& [file, text] : c.more) Write(file, text);
        Write("Scenes/Before.json", R"({"format": 1, "objects": [{"name": "Kept"}]})");
        // A sound scene is open before the broken one is asked for, so that a refusal can be seen
        // to leave it alone.
        ASSERT_TRUE(SceneManager::LoadScene("Before", LoadSceneMode::Single));

        Log::Capture log;
        SceneManager::SetFramesPerOperation(1);
        auto op = SceneManager::LoadSceneAsync("Bad", LoadSceneMode::Single);
        // The scene's name is fine, so an operation is returned even when its file is broken; the
        // failure arrives through the completion callback.
        ASSERT_NE(op, nullptr);
        bool answered = false, ok = false;
        op->OnCompleted([&](AsyncOperation& o) {
            answered = true;
            ok = o.succeeded();
        });
        // The load was given one frame, so two are enough, and the assertion below stops the case
        // if no answer came.
        World::Instance().RunFrames(2);
        ASSERT_TRUE(answered);
        EXPECT_EQ(ok, c.loads);
        for (const auto& fragment : c.logged) EXPECT_TRUE(log.Contains(Log::Level::Error, fragment)) << fragment;
        // A faulty scene that opens has to keep an object named by the row, while a refused one
        // must leave no trace and say so in the log.
        if (c.loads) {
            Scene bad = SceneManager::GetSceneByName("Bad");
            ASSERT_TRUE(bad.IsValid());
            EXPECT_NE(Root(bad, c.survivor), nullptr);
        } else {
            // Nothing opened, nothing closed.
            EXPECT_FALSE(SceneManager::GetSceneByName("Bad").IsValid());
            EXPECT_NE(Root(SceneManager::GetSceneByName("Before"), "Kept"), nullptr);
            EXPECT_TRUE(log.Contains(Log::Level::Error, "the scene \"Bad\" cannot be loaded"));
        }
    }
}

// Puts the faulty field ahead of the good ones, so reading that stopped at the first error would
// lose both label and target.
TEST_F(SceneFilesTest, FieldsLeftAfterAnErrorStillLoad) {
    Write("Scenes/Partial.json",
          R"({"format": 1, "objects": [{"name": "A", "components": [{"kind": "Probe", "count": 2.5, "label": "kept", "target": "B"}]},
                                       {"name": "B"}]})");
    Log::Capture log;
    ASSERT_TRUE(SceneManager::LoadScene("Partial"));
    auto* p = Root(SceneManager::GetActiveScene(), "A")->GetComponent<Probe>();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Partial.json: A: Probe.count: expected a whole number, got 2.5"));
    // 2.5 is not rounded or cut to 2: the value is refused and the field keeps the 3 given at
    // registration.
    EXPECT_EQ(p->count, 3);  // the default
    EXPECT_EQ(p->label, "kept");
    EXPECT_EQ(p->target, Root(SceneManager::GetActiveScene(), "B"));
    // The scene counts as loaded, so the summary is a warning; the error itself was logged on a
    // line of its own.
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "loaded from Scenes/Partial.json with 1 error(s)"));
}

TEST_F(SceneFilesTest, SceneNamesThatLeaveTheScenesFolderAreNoScenes) {
    // Placed in the data folder, one level above Scenes, so that "../Secret" and
    // "Sub/../../Secret" would reach a file that is really there and is valid. A refusal here
    // cannot be mistaken for a missing file.
    Write("Secret.json", R"({"format": 1, "objects": [{"name": "Leaked"}]})");
    Log::Capture log;
    for (const char* name : {"../Secret", "/etc/passwd", "Sub/../../Secret", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SceneManager::HasScene(name));
        // No operation is created at all, unlike a well-formed name whose file is missing, which
        // gives an operation that fails later.
        EXPECT_EQ(SceneManager::LoadSceneAsync(name), nullptr);
        EXPECT_FALSE(SceneManager::LoadScene(name));
    }
    EXPECT_EQ(GameObject::Find("Leaked"), nullptr);
}

TEST_F(SceneFilesTest, RegisteredSceneWithoutBuilderFailsWhenItsFileIsMissing) {
    // Registered without a builder, the scene has to come from its file; the 4 is its build index.
    SceneManager::RegisterScene("Later", nullptr, 4);
    // The registration alone makes the scene known, before any file exists.
    EXPECT_TRUE(SceneManager::HasScene("Later"));
    Log::Capture log;
    auto op = SceneManager::LoadSceneAsync("Later");
    // So a caller does get an operation, and learns of the missing file only when it completes
    // without success.
    ASSERT_NE(op, nullptr);
    World::Instance().RunFrames(5);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->succeeded());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Later.json: no such file"));
    // Once the file is there the same registration loads from it, with its build index.
    Write("Scenes/Later.json", R"({"format": 1, "objects": [{"name": "Now"}]})");
    // The file is looked for again at each load, so the earlier failure is not remembered.
    ASSERT_TRUE(SceneManager::LoadScene("Later"));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 4);
}

// Reads the document once and instantiates it twice, so it must not be used up or changed by the
// first instance in a way that shows in the second.
TEST_F(SceneFilesTest, TemplatesInstantiateUnderAParentWithTheirOwnReferences) {
    Write("Templates/Props/Crate.json", kCrate);
    auto doc = ReadTemplateFile("Props/Crate");
    ASSERT_NE(doc, nullptr);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* a = Instantiate(*doc, holder->transform());
    // Both instances hang under one parent with the same name, which is allowed here, although two
    // siblings of one name inside a scene file are an error.
    GameObject* b = Instantiate(*doc, holder->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_TRUE(a->activeInHierarchy());
    // Each crate points to the Lid in its own tree, so references are resolved anew for every
    // instance.
    EXPECT_EQ(a->GetComponent<Probe>()->target, a->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->target, b->transform()->Find("Lid")->gameObject());
    // No frame has run since Instantiate, so the components wake within the call itself.
    EXPECT_TRUE(a->GetComponent<Probe>()->awoke);
}

// The smallest possible cycle: the template appears among its own children.
TEST_F(SceneFilesTest, ATemplateThatInstancesItselfIsACycle) {
    Write("Templates/Self.json", R"({"format": 1, "root": {"name": "Self", "children": [{"name": "Again", "template": "Self"}]}})");
    auto doc = ReadTemplateFile("Self");
    // The file alone reads without complaint, because the cycle comes to light only when the
    // nested instance is built.
    ASSERT_NE(doc, nullptr);
    Log::Capture log;
    int errors = 0;
    GameObject* go = Instantiate(*doc, nullptr, &errors);
    // The outer object is still built and returned; only the child that would start over is left
    // out, which gives one error and no children.
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "a cycle of template instances: Self -> Self"));
    EXPECT_EQ(go->transform()->childCount(), 0);
}

// Builds 1000 objects, each the only child of the one before. The first loop opens an object and
// its children list, and the second closes them again with "]}".
TEST_F(SceneFilesTest, DeeplyNestedObjectsStopAtTheLimit) {
    std::string deep = R"({"format": 1, "objects": [)";
    for (int i = 0; i < 1000; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 1000; ++i) deep += "]}";
    deep += "]}";
    Write("Scenes/Deep.json", deep);
    Log::Capture log;
    // The load is not refused for its depth: it reports success, and the limit shows as an error
    // in the log.
    EXPECT_TRUE(SceneManager::LoadScene("Deep"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "objects nest deeper than"));
}

// Needs no fixture, since the check is handed nothing but the address.
TEST(SceneFileAddresses, StayInsideTheirFolder) {
    // Spaces, dots, dashes and underscores within a name are fine.
    for (const char* ok : {"Park/Slot", "Tiles/Grass 2", "MainParkLevel", "a.b/c_d-e"}) EXPECT_TRUE(IsSafeAddress(ok)) << ok;
    // The rule goes by the form of the address and not by where it would lead: "a/../b" stays
    // inside the folder and is refused all the same. Empty parts, as in "a//b" or after a final
    // slash, are refused too, and so are backslashes, drive letters and line breaks.
    for (const char* bad : {"", "/abs", "../up", "a/../b", "a//b", "a/", "./a", "a\\b", "C:/x", "a\nb"})
        EXPECT_FALSE(IsSafeAddress(bad)) << bad;
}

// The start-up check of a developer build and of the test suite: every file
// read and built once, the broken ones named, nothing woken or left behind.
TEST_F(SceneFilesTest, CheckingEveryFileNamesTheBrokenOnesAndLeavesNothingAwake) {
    // Sound, but it depends on the Crate template and holds a reference into it, so the check has
    // to resolve both to find no fault.
    Write("Scenes/Level.json", R"({"format": 1, "objects": [{"name": "Crate A", "template": "Props/Crate"},
                                                          {"name": "Marker", "components": [{"kind": "Probe", "target": "Crate A/Lid"}]}]})");
    Write("Templates/Props/Crate.json", kCrate);
    Write("Templates/Prefabs/Effects/EmotionAnim.json",
          R"({"format": 1, "root": {"name": "EmotionAnim", "components": [{"kind": "Probe", "count": "many"}]}})");
    Write("Templates/Broken.json", "{\"format\": 1, \"root\": ");
    // Not a .json file, so it must not be counted.
    Write("Templates/README.md", "not a template");
    Log::Capture log;
    // The counter runs on across tests, so the check is judged by the difference and not by the
    // number.
    const int wakesBefore = Probe::wakes;
    const CheckReport report = CheckAllFiles();
    // One scene and three templates: Level, Crate, EmotionAnim and Broken.
    EXPECT_EQ(report.files, 4);
    // A template counts as broken for one bad field, even though such a file still loads in part.
    // The comparison is exact, so the order of the names matters too.
    EXPECT_EQ(report.broken, (std::vector<std::string>{"Templates/Broken.json", "Templates/Prefabs/Effects/EmotionAnim.json"}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[SceneFiles] Templates/Prefabs/Effects/EmotionAnim.json: EmotionAnim: Probe.count"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[SceneFiles] Templates/Broken.json: not valid JSON"));
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "[SceneFiles] checked 4 scene and template files: 2 do not load cleanly "
                             "(Templates/Broken.json, Templates/Prefabs/Effects/EmotionAnim.json)"));
    EXPECT_EQ(Probe::wakes, wakesBefore) << "a checked file wakes nothing";
    // The check builds the files' objects to test them, so this shows that they were taken away
    // again.
    EXPECT_TRUE(World::Instance().RootObjects(SceneManager::GetActiveScene().handle).empty());

    // Mended, the same check says so in one info line.
    Write("Templates/Prefabs/Effects/EmotionAnim.json", R"({"format": 1, "root": {"name": "EmotionAnim"}})");
    // With Broken.json gone, 4 - 1 = 3 files are left to count.
    std::filesystem::remove(m_data / "Templates/Broken.json");
    // Drops the lines of the first check, so the info line looked for below comes from the second.
    log.Clear();
    EXPECT_TRUE(CheckAllFiles().broken.empty());
    EXPECT_TRUE(log.Contains(Log::Level::Info, "[SceneFiles] checked 3 scene and template files: all load"));
}

}  // namespace

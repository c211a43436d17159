// Level files that used to load silently or exhaust the game, each from a
// fixture folder beside this file (faults/<case>/ is a data folder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"

using namespace Engine;

namespace {

// Reads its data folders straight from the source tree and writes nothing there, so TearDown has a
// path to restore but no files to delete.
class LevelFaults : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousData = Paths::DataDir();
        SceneKinds::RegisterEngineKinds();
        Reset();
    }
    void TearDown() override {
        Reset();
        Paths::SetDataDir(m_previousData);
    }
    // Shared by SetUp, TearDown and the loop over the fixtures. It also drops registered scenes,
    // so a scene registered in code has to be registered after it.
    static void Reset() {
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
    }
    // Searches the roots of one scene, so an object of the same name in another loaded scene does
    // not count. The first root that matches decides: if it lacks the child the answer is null,
    // and later roots of that name are not tried. An empty child asks for the root itself.
    static GameObject* Find(const Scene& scene, const std::string& root, const std::string& child = "") {
        for (auto* g : World::Instance().RootObjects(scene.handle))
            if (g->name() == root) {
                if (child.empty()) return g;
                Transform* t = g->transform()->Find(child);
                return t ? t->gameObject() : nullptr;
            }
        return nullptr;
    }
    std::string m_previousData;
};

// One row of the fixture table. When `loads` is false the two object lists are not looked at,
// because there is no scene to search.
struct Fault {
    const char* folder;
    bool loads;
    std::vector<std::string> errors;  // fragments of error lines
    // When it loads: objects that must be there and objects that must not ("Root" or "Root/child").
    std::vector<std::string> present, absent;
};

// Gathers the error lines into one text, for failure messages and for the check that a fixture
// logged none: no errors gives an empty string.
std::string Errors(const Log::Capture& log) {
    std::string out;
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error) out += line.text + "\n";
    return out;
}

// Cuts at the first slash only, to suit Find: "Park/Fan/Branch 9" gives "Park" and "Fan/Branch 9".
// A path without a slash gives an empty second part, which Find takes as the root itself.
std::pair<std::string, std::string> Split(const std::string& path) {
    auto slash = path.find('/');
    return slash == std::string::npos ? std::make_pair(path, std::string()) : std::make_pair(path.substr(0, slash), path.substr(slash + 1));
}

TEST_F(LevelFaults, EachFixtureIsRefusedAtItsPlace) {
    // The counts in the fan-out rows include the instance and what surrounds it. 111111 is 1 + 10
    // + 100 + 1000 + 10000 + 100000, the size of a tree that branches by ten five times. The first
    // scene's 111113 leaves two objects outside the instance. In the nested row 111114 - 111111 =
    // 3 objects belong to Area itself, and 111116 - 111114 = 2 to the scene.
    const Fault faults[] = {
        {"fan-out",
         false,
         {"Scenes/Level.json: Park/Fan: template: would build 111113 objects, more than the 100000 one load may build; "
          "the instance of template \"Fan/L5\" alone builds 111111",
          "the scene \"Level\" cannot be loaded: it would build more than 100000 objects"},
         {},
         {}},
        // The instance in the scene is only the carrier: the error names the template inside it that fans out.
        {"fan-out-nested",
         false,
         {"Scenes/Level.json: Park/Area: template: would build 111116 objects, more than the 100000 one load may build; "
          "the instance of template \"Area\" alone builds 111114; the template that fans out is \"Fan/L5\": its instance "
          "at Templates/Area.json: Area/Rides/Crowd builds 111111"},
         {},
         {}},
        {"fan-within", true, {}, {"Park/Fan/Branch 9/Branch 9/Leaf 9"}, {}},
        {"twin-siblings",
         true,
         {"Scenes/Level.json: Park/Twin: name: another object under the same parent is already named \"Twin\""},
         {"Park/Twin", "Park/Other"},
         {}},
        {"twin-roots", true, {"Scenes/Level.json: Park: name: another object under the same parent is already named \"Park\""}, {"Park", "Other"}, {}},
        {"twin-of-a-template-child",
         true,
         {"Scenes/Level.json: Park/Booth A/Door: name: another object under the same parent is already named \"Door\""},
         {"Park/Booth A/Door", "Park/Booth A/Sign"},
         {}},
        {"twin-instances", true, {"Scenes/Level.json: Park/Booth: name: another object under the same parent is already named \"Booth\""}, {"Park/Booth", "Park/Other"}, {}},
        {"slash-name", true, {"Scenes/Level.json: Park/\"Area/1\": name: an object name holds no \"/\""}, {"Park/Other"}, {"Park/Area"}},
        {"control-name", true, {"Scenes/Level.json: Park/\"Bell\\u0007\": name: an object name holds no control character"}, {"Park/Other"}, {}},
        {"blank-name", true, {"Scenes/Level.json: Park/\"  \": name: an object name is not blank"}, {"Park/Other"}, {}},
        {"empty-name", true, {"Scenes/Level.json: Park/\"\": name: an object name is not blank"}, {"Park/Other"}, {}},
        {"alpha-out-of-range",
         true,
         {"Scenes/Level.json: Park/Sign: SpriteRenderer.color: a colour channel goes from 0 to 1, got [1,1,1,2147483648]"},
         {"Park/Sign", "Park/Other"},
         {}},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.folder);
        Reset();
        // The macro comes from the build and must be a string literal holding the folder that
        // contains faults/.
        Paths::SetDataDir(std::string(BUSTLEFIELD_TEST_SOURCE_DIR) + "/faults/" + f.folder);
        // Built by code, so it needs no file in the fixture's folder. It is the scene that has to
        // survive when Level is refused.
        SceneManager::RegisterScene("Before", [](Scene) { GameObject::Create("Kept"); });
        ASSERT_TRUE(SceneManager::LoadScene("Before"));
        // Opened after "Before" has loaded, so the lines it holds come from loading Level.
        Log::Capture log;
        EXPECT_EQ(SceneManager::LoadScene("Level"), f.loads);
        for (const auto& e : f.errors) EXPECT_TRUE(log.Contains(Log::Level::Error, e)) << e << "\n" << Errors(log);
        // A fixture with no expected error has to load in silence. Where errors are expected,
        // further error lines do not fail the test.
        if (f.errors.empty()) {
            EXPECT_EQ(Errors(log), "");
        }
        if (!f.loads) {
            // Refused before anything was built: the scene before it stays.
            EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
            EXPECT_NE(Find(SceneManager::GetSceneByName("Before"), "Kept"), nullptr);
            continue;
        }
        const Scene level = SceneManager::GetSceneByName("Level");
        ASSERT_TRUE(level.IsValid());
        for (const auto& p : f.present) {
            auto [root, child] = Split(p);
            EXPECT_NE(Find(level, root, child), nullptr) << p;
        }
        // Guards against a name being taken for a path: "Area/1" must not leave an object called
        // Area under Park.
        for (const auto& p : f.absent) {
            auto [root, child] = Split(p);
            EXPECT_EQ(Find(level, root, child), nullptr) << p;
        }
    }
}

// A refused twin is not built: the first of the name is the one kept.
TEST_F(LevelFaults, TheFirstOfTwoSiblingsOfOneNameIsKept) {
    Paths::SetDataDir(std::string(BUSTLEFIELD_TEST_SOURCE_DIR) + "/faults/twin-siblings");
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    GameObject* park = Find(SceneManager::GetSceneByName("Level"), "Park");
    ASSERT_NE(park, nullptr);
    // Twin and Other make two; a third child would mean the refused twin had been built as well.
    ASSERT_EQ(park->transform()->childCount(), 2);
    // Both twins answer to the same name, so the tag is what tells which one was kept.
    EXPECT_EQ(park->transform()->Find("Twin")->gameObject()->tag(), "first");
}

// A template instantiated on its own at run time is held to the same limit.
TEST_F(LevelFaults, AFanningTemplateInstantiatesNothing) {
    Paths::SetDataDir(std::string(BUSTLEFIELD_TEST_SOURCE_DIR) + "/faults/fan-out");
    // Reading succeeds even for a template that fans out; the limit applies when it is
    // instantiated.
    auto doc = SceneFiles::ReadTemplateFile("Fan/L5");
    ASSERT_NE(doc, nullptr);
    Log::Capture log;
    int errors = 0;
    EXPECT_EQ(SceneFiles::Instantiate(*doc, nullptr, &errors), nullptr);
    // The fan is reported once, not once for each branch that would go over.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Templates/Fan/L5.json: L5/Branch 0: template: would build 111111 objects"));
    // Nothing may be left half built: even the root of the refused template is missing from the
    // world.
    EXPECT_EQ(GameObject::Find("L5"), nullptr);
    // One level down it builds, and the count is what was built.
    auto smaller = SceneFiles::ReadTemplateFile("Fan/L4");
    // WithinObjectLimit gives the verdict from the document, so no tree has to be built for this
    // check.
    ASSERT_NE(smaller, nullptr);
    EXPECT_TRUE(SceneFiles::WithinObjectLimit(*smaller));
}

}  // namespace

// Event lists in scene files: the calls a file writes run in order on the
// objects they name, each broken call is one error at its place (and the list
// stays unset), and a call whose object has gone since is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"

using namespace Engine;
using namespace Engine::SceneFiles;

namespace {

// Kept at file scope because the registered lambdas capture nothing and still have to report
// somewhere. SetUp empties it, so a test reads its own calls and not those of the test before.
std::vector<std::string> g_heard;  // what the called methods did, in order

// Stands at both ends of a call: its onRing list calls out, and its registered methods are what
// such a list can name.
class Bell : public Behaviour {
public:
    CallList onRing;
    int count = 0;
};

// Ties the names written in the JSON to this class. Calls hands over the finished list for
// "onRing". Method without a type declares a call that takes no argument; Method<T> also states
// which JSON type the argument must have. The table of broken calls leans on these shapes: Ping
// refuses an argument and Add demands a whole number.
void RegisterBell() {
    ComponentKinds::Register<Bell>("Bell")
        .Calls("onRing", [](Bell& b, const CallList& calls) { b.onRing = calls; })
        .Method("Ping", [](Bell& b) { g_heard.push_back(b.gameObject()->name() + " ping"); })
        .Method<int>("Add", FieldType::Int, [](Bell& b, int v) {
            b.count += v;
            g_heard.push_back(b.gameObject()->name() + " add " + std::to_string(v));
        })
        .Method<const std::string&>("Say", FieldType::Text, [](Bell& b, const std::string& v) {
            g_heard.push_back(b.gameObject()->name() + " says " + v);
        });
}

class SceneFileCalls : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        m_previousData = Paths::DataDir();
        m_data = std::filesystem::temp_directory_path() /
                 ("bf-scenecalls-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat from run to run, so a run that was cut short may have left a folder
        // of this very name. It is cleared before use, or old scene files could be read as new
        // ones.
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        // Load writes below m_data while LoadScene reads below the data folder, so the two must be
        // the same place before a test begins.
        Paths::SetDataDir(m_data.string());
        SceneKinds::RegisterEngineKinds();
        RegisterBell();
        g_heard.clear();
    }
    // Empties the scenes and the world while Bell is still a known kind, then takes the kind back
    // out of the shared registry. The data folder is pointed back to its old place before the
    // temporary one is deleted.
    void TearDown() override {
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
        World::Instance().Reset();
        ComponentKinds::Unregister("Bell");
        Paths::SetDataDir(m_previousData);
        std::filesystem::remove_all(m_data);
    }
    // Loads a scene whose "Rope" object rings with `calls`; "Tower" and "Tower/Lamp" are there to be called.
    Bell* Load(const std::string& calls) {
        // The text in `calls` is pasted in as raw JSON, so it can be a value of any type; one
        // broken case passes a bare string. Null comes back when the scene does not open, or when
        // Rope or its Bell is missing.
        const std::filesystem::path p = m_data / "Scenes" / "Yard.json";
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // written before LoadScene opens it.
        std::ofstream(p, std::ios::binary) << R"({"format": 1, "objects": [
            {"name": "Rope", "components": [{"kind": "Bell", "onRing": )" + calls + R"(}]},
            {"name": "Tower", "components": [{"kind": "Bell"}], "children": [{"name": "Lamp"}]},
            {"name": "Plain"}]})";
        if (!SceneManager::LoadScene("Yard", LoadSceneMode::Single)) return nullptr;
        auto* rope = GameObject::Find("Rope");
        return rope ? rope->GetComponent<Bell>() : nullptr;
    }
    std::filesystem::path m_data;
    std::string m_previousData;
};

TEST_F(SceneFileCalls, TheCallsRunInTheirOrderOnTheObjectsTheyName) {
    Log::Capture log;
    Bell* rope = Load(R"([
        {"target": "Tower", "call": "Bell.Add", "argument": 4},
        {"target": "Tower/Lamp", "call": "GameObject.SetActive", "argument": false},
        {"target": "Tower", "call": "Bell.Say", "argument": "dong"},
        {"target": "Rope", "call": "Bell.Ping"}])");
    ASSERT_NE(rope, nullptr);
    EXPECT_FALSE(log.Contains(Log::Level::Error, "Yard.json"));
    auto* lamp = GameObject::Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_TRUE(lamp->activeSelf()) << "nothing runs before the list is called";
    ASSERT_EQ(rope->onRing.size(), 4u);
    rope->onRing.Invoke();
    // Four calls leave three entries: SetActive belongs to GameObject and writes nothing here, so
    // the lamp's state is checked for it instead.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Tower add 4", "Tower says dong", "Rope ping"}));
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(GameObject::Find("Tower")->GetComponent<Bell>()->count, 4);
    rope->onRing.Invoke();
    // Add sums into count, so a second run shows as 4 + 4 = 8; a list used up by its first run
    // would leave 4.
    EXPECT_EQ(GameObject::Find("Tower")->GetComponent<Bell>()->count, 8) << "a list runs each time it is called";
}

TEST_F(SceneFileCalls, EachBrokenCallIsOneErrorAtItsPlaceAndLeavesTheListUnset) {
    struct Case {
        const char* calls;
        const char* logged;
    };
    // The number in brackets is the call's position counted from zero, so the last row, with a
    // good call first, fails at onRing[1]. A path that finds no object, or a value that is not a
    // list of calls, is reported against the whole field without a number.
    const Case cases[] = {
        {R"([{"target": "Tower", "call": "Bell"}])", "Rope: Bell.onRing[0]: expected \"Kind.Method\", got \"Bell\""},
        {R"([{"target": "Tower", "call": "Gong.Ping"}])", "Rope: Bell.onRing[0]: unknown component kind \"Gong\""},
        {R"([{"target": "Tower", "call": "Bell.Swing"}])", "Rope: Bell.onRing[0]: Bell has no method \"Swing\""},
        {R"([{"target": "Plain", "call": "Bell.Ping"}])", "Rope: Bell.onRing[0]: the object at \"Plain\" has no Bell"},
        {R"([{"target": "Nowhere", "call": "Bell.Ping"}])", "Rope: Bell.onRing: no object at path \"Nowhere\""},
        {R"([{"target": "Tower", "call": "Bell.Add"}])", "Rope: Bell.onRing[0]: Bell.Add takes an argument"},
        {R"([{"target": "Tower", "call": "Bell.Add", "argument": "four"}])", "Rope: Bell.onRing[0]: argument: expected a whole number, got \"four\""},
        {R"([{"target": "Tower", "call": "Bell.Ping", "argument": 1}])", "Rope: Bell.onRing[0]: Bell.Ping takes no argument"},
        {R"([{"target": "Tower", "call": "GameObject.Destroy", "argument": true}])", "GameObject has no method \"Destroy\" (SetActive only)"},
        {R"([{"target": "Tower/Lamp", "call": "GameObject.SetActive", "argument": 0}])", "GameObject.SetActive takes a boolean argument"},
        {R"([{"target": "Tower", "call": "Bell.Ping", "when": "now"}])", "Rope: Bell.onRing[0]: no such key \"when\" in a call"},
        {R"([{"target": "Tower"}])", "Rope: Bell.onRing: expected a list of calls"},
        {R"("Tower")", "Rope: Bell.onRing: expected a list of calls"},
        // One broken call among good ones: the whole list is refused, so no half list runs.
        {R"([{"target": "Tower", "call": "Bell.Ping"}, {"target": "Tower", "call": "Bell.Swing"}])", "Rope: Bell.onRing[1]: Bell has no method \"Swing\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls);
        // The world is emptied between cases, so the Rope that Load finds by name was built from
        // this case's file.
        World::Instance().Reset();
        SceneManager::Reset();
        // Made anew for each case, so an error logged for an earlier row cannot satisfy this one.
        Log::Capture log;
        Bell* rope = Load(c.calls);
        ASSERT_NE(rope, nullptr) << "the rest of the file still loads";
        // Fragments that begin with "Rope:" are found right after the file name. The two
        // GameObject rows leave out the place and match through the second check.
        EXPECT_TRUE(log.Contains(Log::Level::Error, std::string("Scenes/Yard.json: ") + c.logged) ||
                    log.Contains(Log::Level::Error, c.logged))
            << c.logged;
        EXPECT_TRUE(rope->onRing.empty());
    }
}

TEST_F(SceneFileCalls, ACallWhoseObjectHasGoneIsSkippedWithAWarning) {
    Bell* rope = Load(R"([
        {"target": "Tower/Lamp", "call": "GameObject.SetActive", "argument": false},
        {"target": "Tower", "call": "Bell.Ping"},
        {"target": "Rope", "call": "Bell.Ping"}])");
    ASSERT_NE(rope, nullptr);
    // Takes Lamp down with its parent, so one call breaks the first two entries. The immediate
    // form is needed because no frame runs before Invoke.
    GameObject::DestroyImmediate(GameObject::Find("Tower"));
    Log::Capture log;
    rope->onRing.Invoke();
    // The third call still runs, so a missing object ends its own call and not the list.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Rope ping"}));
    // A lost SetActive target is reported as an object, a lost component method by its name; both
    // keep the index they had in the file.
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Rope: Bell.onRing[0]: the called object has gone"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Rope: Bell.onRing[1]: the called Bell.Ping has gone"));
}

}  // namespace

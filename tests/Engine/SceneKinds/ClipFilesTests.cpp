// Clip files: what a clip file turns into, the errors of a broken one, and a
// template's Animation reaching a clip file by its catalogue address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Animation.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/SceneFile.h"

using namespace Engine;

namespace {

// The world is emptied before the catalogue, so no component is left holding a clip when the
// catalogue's entries go. The kinds are registered again for each test, so registering must bear
// repetition within one process.
class AnimationClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        SceneKinds::RegisterEngineKinds();
    }
    void TearDown() override {
        World::Instance().Reset();
        Assets::Catalogue::Reset();
        Assets::Catalogue::Clear();
    }
};

// A file that cannot be opened gives an empty text, not an error; the callers notice when the
// parse or the search in it fails.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(AnimationClipFiles, AClipFileGivesItsCurvesSpritesEventsAndWrap) {
    auto clip = SceneKinds::ParseClip(R"({"format": 1, "name": "Wave", "wrapMode": "PingPong", "length": 2,
        "curves": [{"path": "Arm", "property": "localRotation", "keys": [[0, 0], [1, 90]]},
                   {"property": "localScale.x", "keys": [[0, 1], [1, 3]], "stepped": true}],
        "sprites": [{"path": "Arm", "keys": [[0, "Park/A"], [1, "Park/B"]]}],
        "events": [{"time": 1, "function": "Waved", "int": 3}]})", "Clips/Wave.json");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Wave");
    EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
    // The last key is at 1, so the written length wins over the end of the curves.
    EXPECT_FLOAT_EQ(clip->length(), 2);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].functionName, "Waved");
    EXPECT_EQ(clip->events()[0].intParameter, 3);

    // Curve paths are names below the sampled object: Arm finds the child, and a curve without a
    // path acts on the root itself.
    auto* root = GameObject::Create("Root");
    auto* arm = GameObject::Create("Arm", root->transform());
    // Halfway between the keys the rotation is (0 + 90) / 2 = 45. The scale would be 2 if it were
    // blended, but a stepped curve stays at 1 until the key at time 1.
    clip->SampleAnimation(root, 0.5f);
    EXPECT_FLOAT_EQ(arm->transform()->localRotation(), 45);
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 1) << "a stepped curve holds its key";
}

TEST_F(AnimationClipFiles, ABrokenClipFileIsOneErrorNamingTheFile) {
    // Pairs of a text with one fault and a piece of the message it must give. A key with too few
    // parts and an empty key list share one message.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"format": 2})", "\"format\" must be 1"},
        {R"({"format": 1, "wrapMode": "Sometimes"})", "\"wrapMode\" is none of"},
        {R"({"format": 1, "length": 0})", "\"length\" is not a positive number"},
        {R"({"format": 1, "curves": [{"property": "spin", "keys": [[0, 1]]}]})", "unknown property \"spin\""},
        {R"({"format": 1, "curves": [{"property": "localRotation", "keys": [[0]]}]})", "[time, value] pairs"},
        {R"({"format": 1, "curves": [{"property": "localRotation", "keys": []}]})", "[time, value] pairs"},
        {R"({"format": 1, "sprites": [{"keys": [[0, 5]]}]})", "[time, sprite address] pairs"},
        {R"({"format": 1, "events": [{"time": "soon", "function": "X"}]})", "number \"time\""},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        Log::Capture log;
        EXPECT_EQ(SceneKinds::ParseClip(text, "Clips/Bad.json"), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Error, "[Clips] Clips/Bad.json: "));
        EXPECT_TRUE(log.Contains(Log::Level::Error, why));
        // Exactly one line per broken file: the checks above would also pass if further errors
        // followed.
        EXPECT_EQ(log.Count("[Clips]"), 1u);
    }
}

TEST_F(AnimationClipFiles, EveryClipFileOfTheGameAndTheReadmeExampleLoads) {
    const std::filesystem::path folder = Paths::Data("Clips");
    // Counted so that an empty folder fails the test instead of passing with nothing checked.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        ++files;
        Log::Capture log;
        auto clip = SceneKinds::ParseClip(ReadAll(entry.path()), "Clips/" + entry.path().filename().string());
        // Leaves the test at the first clip that does not parse, as the checks below need one.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), entry.path().stem().string()) << "a clip is played by the name of its file";
        EXPECT_GT(clip->length(), 0);
    }
    EXPECT_GT(files, 0);
    const std::string readme = ReadAll(folder / "README.md");
    // The opening fence is 8 characters with its line break, so the example starts at start + 8
    // and is end - start - 8 long.
    const auto start = readme.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const auto end = readme.find("```", start + 8);
    EXPECT_NE(SceneKinds::ParseClip(readme.substr(start + 8, end - start - 8), "Clips/README.md"), nullptr);
}

// Uses the game's own FanBlades clip from the data folder, so a change to that file's curve can
// change the angle expected here.
TEST_F(AnimationClipFiles, AnAnimationInAFileReachesAClipFileByItsAddress) {
    auto doc = SceneFiles::ParseDocument(R"({"format": 1, "objects": [{"name": "Fan",
        "components": [{"kind": "Animation", "clips": ["Clips/FanBlades"], "playAutomatically": false}],
        "children": [{"name": "Blades"}]}]})", SceneFiles::DocumentKind::Scene, "Scenes/Test.json");
    ASSERT_NE(doc, nullptr);
    Log::Capture log;
    auto report = SceneFiles::BuildScene(*doc);
    EXPECT_EQ(report.errors, 0);
    auto* animation = report.roots[0]->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->State("FanBlades"), nullptr);
    ASSERT_TRUE(animation->Play("FanBlades"));
    // Sets the time and samples by hand, so the pose is applied at once without a frame passing.
    animation->State("FanBlades")->SetTime(0.125f);
    animation->Sample();
    // The clip sits on Fan but turns its child Blades, which shows that its path is resolved below
    // the object with the Animation.
    EXPECT_FLOAT_EQ(report.roots[0]->transform()->Find("Blades")->localRotation(), -90);
    // An address under Clips/ without a file is still an error of its field.
    auto missing = SceneFiles::ParseDocument(R"({"format": 1, "objects": [{"name": "X",
        "components": [{"kind": "Animation", "clip": "Clips/NoSuchClip"}]}]})", SceneFiles::DocumentKind::Scene, "Scenes/Test.json");
    // A missing clip costs one error and does not stop the build. The same capture is still
    // running, so the message is found in it.
    EXPECT_EQ(SceneFiles::BuildScene(*missing).errors, 1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no animation clip at address \"Clips/NoSuchClip\""));
}

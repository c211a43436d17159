// Template files under Data/Templates are object templates of the catalogue,
// at their address.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/ComponentKinds.h"

using namespace Engine;
using namespace Engine::Assets;

namespace {

// The component kind the template names; its text shows whether a field of the JSON reached the
// component.
class Label : public Behaviour {
public:
    std::string text;
};

class TemplateFiles : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Catalogue::Reset();
        Catalogue::Clear();
        // The data folder is a setting shared by the whole process, so the old one is kept here
        // and put back in TearDown.
        m_previous = Paths::DataDir();
        // The test's own name is part of the folder, so two tests of this fixture running at once
        // in separate processes do not delete each other's files.
        m_data = std::filesystem::temp_directory_path() /
                 ("bf-templatefiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_data);
        Paths::SetDataDir(m_data.string());
        // The setter carries the value over: "text": "hello" in the file ends up in l.text.
        SceneFiles::ComponentKinds::Register<Label>("Label").Text("text", "", [](Label& l, const std::string& t) {
            l.text = t;
        });
        // The address is the path below Templates without its extension, so this file answers to
        // "Signs/Welcome". Its position gives two numbers, and z then comes out as 0.
        Write("Templates/Signs/Welcome.json", R"({"format": 1, "root": {"name": "Welcome", "position": [1, 2],
            "components": [{"kind": "Label", "text": "hello"}], "children": [{"name": "Post"}]}})");
    }
    void TearDown() override {
        Catalogue::Reset();
        Catalogue::Clear();
        World::Instance().Reset();
        Paths::SetDataDir(m_previous);
        std::filesystem::remove_all(m_data);
    }
    // The folders are made first because ofstream does not create them. The stream is a temporary
    // that closes at the end of its statement, so the text is written out before a test loads it.
    void Write(const std::string& relative, const std::string& text) {
        auto p = m_data / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path m_data;
    std::string m_previous;
};

}  // namespace

TEST_F(TemplateFiles, AreLoadedByAddressAndInstantiateFreshTrees) {
    EXPECT_TRUE(Catalogue::Contains("Signs/Welcome"));
    EXPECT_FALSE(Catalogue::Contains("Signs/Goodbye"));
    auto handle = Catalogue::LoadAssetAsync("Signs/Welcome");
    handle.WaitForCompletion();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    auto prefab = handle.Result<Prefab>();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->address(), "Signs/Welcome");
    EXPECT_EQ(Catalogue::ReferenceCount("Signs/Welcome"), 1);

    GameObject* parent = GameObject::Create("Parent");
    GameObject* a = prefab->Instantiate(parent->transform());
    GameObject* b = prefab->Instantiate();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(a->GetComponent<Label>()->text, "hello");
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_NE(a->transform()->Find("Post"), nullptr);
    EXPECT_TRUE(b->activeInHierarchy());

    // The file is read again only once every handle has gone.
    auto again = Catalogue::LoadAssetAsync("Signs/Welcome");
    again.WaitForCompletion();
    // A load made while the first handle is held yields the same prefab object; the count is back
    // at 0 once both are released.
    EXPECT_EQ(again.Result<Prefab>(), prefab);
    Catalogue::Release(handle);
    Catalogue::Release(again);
    EXPECT_EQ(Catalogue::ReferenceCount("Signs/Welcome"), 0);
}

TEST_F(TemplateFiles, AnUnreadableTemplateFailsItsLoadAndAMissingOneIsNoAsset) {
    // The text stops inside the name's string. The file exists, so the load gets as far as parsing
    // and the error names the file, unlike the missing address below.
    Write("Templates/Signs/Broken.json", R"({"format": 1, "root": {"name": "Br)");
    Log::Capture log;
    auto broken = Catalogue::LoadAssetAsync("Signs/Broken");
    broken.WaitForCompletion();
    EXPECT_EQ(broken.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "[SceneFiles] Templates/Signs/Broken.json: not valid JSON"));

    auto missing = Catalogue::LoadAssetAsync("Signs/Goodbye");
    missing.WaitForCompletion();
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "no asset at address \"Signs/Goodbye\""));

    // Joined to the Templates folder this path would lead back to Welcome.json, which exists, so a
    // missing file cannot be the reason it fails.
    auto outside = Catalogue::LoadAssetAsync("../Templates/Signs/Welcome");
    outside.WaitForCompletion();
    EXPECT_EQ(outside.Status(), AsyncOperationStatus::Failed);
}

TEST_F(TemplateFiles, ATemplateRegisteredInCodeComesBeforeTheFile) {
    // SetUp's file is still at this address; the object's name tells the two apart, FromCode for
    // the function and Welcome for the file.
    Catalogue::RegisterPrefab("Signs/Welcome", [](Transform* parent) { return GameObject::Create("FromCode", parent); });
    auto handle = Catalogue::LoadAssetAsync("Signs/Welcome");
    handle.WaitForCompletion();
    ASSERT_NE(handle.Result<Prefab>(), nullptr);
    EXPECT_EQ(handle.Result<Prefab>()->Instantiate()->name(), "FromCode");
}

TEST_F(TemplateFiles, LocationsOfATemplateAddressAreFound) {
    auto handle = Catalogue::LoadResourceLocationsAsync("Signs/Welcome");
    handle.WaitForCompletion();
    ASSERT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(Catalogue::Locations(handle).size(), 1u);
    EXPECT_EQ(Catalogue::Locations(handle)[0].primaryKey, "Signs/Welcome");
}

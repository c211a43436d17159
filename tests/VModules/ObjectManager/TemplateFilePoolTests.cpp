// The pools take templates read from files like any other template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace VModules::ObjectManager;
using Engine::Assets::Catalogue;
using Engine::Assets::Prefab;

namespace {

// The two counters separate the pool's callbacks: OnCreated is expected once per object and
// OnInstantiated once per hand-out, so together they tell a reused balloon from a second one.
struct Balloon : PoolableBehaviour {
    float lift = 0;
    int created = 0, handedOut = 0;
    void OnCreated() override { ++created; }
    void OnInstantiated() override { ++handedOut; }
};

}  // namespace

TEST(TemplateFilePool, ATemplateFileIsPooledByItsCatalogueTemplate) {
    const std::string previous = Engine::Paths::DataDir();
    auto data = std::filesystem::temp_directory_path() / "bf-templatefile-pool";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "Templates/Props");
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the catalogue reads it. The folders have to exist already, since ofstream creates
    // none.
    std::ofstream(data / "Templates/Props/Balloon.json")
        << R"({"format": 1, "root": {"name": "Balloon", "components": [{"kind": "Balloon", "lift": 2.5}]}})";
    Engine::Paths::SetDataDir(data.string());
    Engine::World::Instance().Reset();
    ObjectPool::Clear();
    // Ties the kind name used in the JSON to this type. The file's lift of 2.5 differs from the 0
    // given here, so reading 2.5 later shows that the value came from the file.
    Engine::SceneFiles::ComponentKinds::Register<Balloon>("Balloon").Float("lift", 0, [](Balloon& b, float l) {
        b.lift = l;
    });

    auto handle = Catalogue::LoadAssetAsync("Props/Balloon");
    handle.WaitForCompletion();
    ObjectPool::Template balloon = handle.Result<Prefab>();
    ASSERT_NE(balloon, nullptr);
    Balloon* first = ObjectPool::Get<Balloon>(balloon);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->lift, 2.5f);
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    ObjectPool::Recycle(first);
    Balloon* again = ObjectPool::Get<Balloon>(balloon);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->created, 1);
    EXPECT_EQ(again->handedOut, 2);

    // The pool is emptied while handle still holds the template that the balloons were asked for
    // by.
    ObjectPool::Clear();
    Catalogue::Release(handle);
    Catalogue::Clear();
    Engine::World::Instance().Reset();
    Engine::Paths::SetDataDir(previous);
    std::filesystem::remove_all(data);
}

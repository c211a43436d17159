#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"

using namespace Engine;
using namespace Engine::Assets;

namespace {
struct Clip {
    int length = 0;
};

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        Catalogue::Reset();
        Catalogue::Clear();
        Catalogue::Register<Clip>("clips/a", [this] {
            ++made;
            return std::make_shared<Clip>(Clip{3});
        }, {"clips"});
        Catalogue::Register<Clip>("clips/b", [] { return std::make_shared<Clip>(Clip{5}); }, {"clips"});
        Catalogue::RegisterPrefab("prefabs/bench", [](Transform* parent) { return GameObject::Create("Bench", parent); });
    }
    void TearDown() override {
        Catalogue::Reset();
        Catalogue::Clear();
        World::Instance().Reset();
    }
    void Run(const AsyncOperationHandle& h) {
        for (int i = 0; i < 20 && !h.IsDone(); ++i) World::Instance().RunFrame();
    }
    int made = 0;
};
}  // namespace

TEST_F(CatalogueTest, HandlesShareOneObjectUntilTheLastIsReleased) {
    auto h1 = Catalogue::LoadAssetAsync("clips/a");
    EXPECT_TRUE(h1.IsValid());
    EXPECT_FALSE(h1.IsDone());
    EXPECT_EQ(h1.Result<Clip>(), nullptr);
    Run(h1);
    ASSERT_EQ(h1.Status(), AsyncOperationStatus::Succeeded);
    auto h2 = Catalogue::LoadAssetAsync(AssetReference("clips/a"));
    h2.WaitForCompletion();
    EXPECT_EQ(h1.Result<Clip>(), h2.Result<Clip>());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Catalogue::ReferenceCount("clips/a"), 2);
    Catalogue::Release(h1);
    EXPECT_FALSE(h1.IsValid());
    Catalogue::Release(h1);  // twice is once
    EXPECT_EQ(Catalogue::ReferenceCount("clips/a"), 1);
    Catalogue::Release(h2);
    EXPECT_EQ(Catalogue::ReferenceCount("clips/a"), 0);
    auto h3 = Catalogue::LoadAssetAsync("clips/a");
    h3.WaitForCompletion();
    EXPECT_EQ(made, 2);  // freed with the last reference, made anew
}

TEST_F(CatalogueTest, FailuresKindsLabelsAndTemplates) {
    auto missing = Catalogue::LoadAssetAsync("clips/none");
    Run(missing);
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(missing.Result<Clip>(), nullptr);

    auto a = Catalogue::LoadAssetAsync("clips/a");
    a.WaitForCompletion();
    EXPECT_THROW(a.Result<int>(), InvalidKindError);

    auto label = Catalogue::LoadAssetsAsync("clips");
    Run(label);
    EXPECT_EQ(label.RawResults().size(), 2u);

    auto prefab = Catalogue::LoadAssetAsync("prefabs/bench");
    bool awaited = false;
    prefab.Task().Then([&](const Task<void>&) { awaited = true; });
    Run(prefab);
    EXPECT_TRUE(awaited);
    auto* bench = prefab.Result<Prefab>()->Instantiate();
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(bench->name(), "Bench");

    Catalogue::SimulateFailure("clips");
    auto failedLabel = Catalogue::LoadAssetsAsync("clips");
    Run(failedLabel);
    EXPECT_EQ(failedLabel.Status(), AsyncOperationStatus::Failed);
}

// A finished load's object of the asked kind; the wrong kind alone is reported.
TEST_F(CatalogueTest, ResultOfGivesTheObjectOfItsKindAndReportsOnlyTheWrongKind) {
    std::vector<std::string> faults;
    const auto report = [&](const std::string& fault) { faults.push_back(fault); };

    auto pending = Catalogue::LoadAssetAsync("clips/a");
    EXPECT_EQ(ResultOf<Clip>(pending, report), nullptr);  // not done yet
    Run(pending);
    auto clip = ResultOf<Clip>(pending, report);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->length, 3);

    auto missing = Catalogue::LoadAssetAsync("clips/none");
    Run(missing);
    EXPECT_EQ(ResultOf<Clip>(missing, report), nullptr);
    EXPECT_EQ(ResultOf<Clip>(AsyncOperationHandle(), report), nullptr);
    EXPECT_TRUE(faults.empty());

    auto bench = Catalogue::LoadAssetAsync("prefabs/bench");
    Run(bench);
    EXPECT_EQ(ResultOf<Clip>(bench, report), nullptr);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("prefabs/bench"), std::string::npos);
    EXPECT_EQ(ResultOf<Clip>(bench), nullptr);  // without a listener it is quiet
}

// Each case: what LoadNow answers and how many references it leaves held.
TEST_F(CatalogueTest, LoadNowAnswersAtOnceAndHoldsOnlyWhatItWasAskedToHold) {
    struct Case {
        const char* name;
        const char* address;
        bool keep;
        bool fail;
        bool found;
        int references;
    };
    const Case cases[] = {
        {"found, released", "clips/a", false, false, true, 0},
        {"found, held", "clips/a", true, false, true, 1},
        {"unknown address", "clips/none", true, false, false, 0},
        {"load fails", "clips/b", true, true, false, 0},
        {"another kind", "prefabs/bench", true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue::Reset();
        if (c.fail) Catalogue::SimulateFailure(c.address);
        AsyncOperationHandle held;
        auto clip = LoadNow<Clip>(c.address, c.keep ? &held : nullptr);
        EXPECT_EQ(clip != nullptr, c.found);
        EXPECT_EQ(Catalogue::ReferenceCount(c.address), c.references);
        EXPECT_EQ(held.IsValid(), c.references > 0);
        if (clip) {
            EXPECT_EQ(clip->length, 3);
        }
        Catalogue::Release(held);
        EXPECT_EQ(Catalogue::ReferenceCount(c.address), 0);
    }
}

// The catalogue's hook is added at its first use and outlives Reset. A load
// asked for from a game's own preUpdate hook (a click the window's events
// bring) counts from that frame in every game of a process, as in the first.
TEST_F(CatalogueTest, ALoadAskedForFromAGamesOwnHookEndsInTheSameFrameInEveryGame) {
    std::vector<int> doneAt;
    for (int game = 0; game < 3; ++game) {
        World::Instance().Reset();
        std::vector<AsyncOperationHandle> held;
        World::Instance().AddHook("preUpdate", [&] {
            // A load at the game's start (the process's first adds the hook), then the one watched.
            if (Time::frameCount() == 1) held.push_back(Catalogue::LoadAssetAsync("clips/b"));
            if (Time::frameCount() != 3) return;
            held.push_back(Catalogue::LoadAssetAsync("clips/a"));
            held.back().OnCompleted([&](const AsyncOperationHandle&) { doneAt.push_back(Time::frameCount()); });
        });
        World::Instance().RunFrames(6);
        for (auto& h : held) Catalogue::Release(h);
    }
    EXPECT_EQ(doneAt, (std::vector<int>{4, 4, 4}));  // asked in frame 3, a load takes two frames
}

namespace {
// Asks for a load as it goes, as a button woken or closed by its popup's end would.
struct LoadsAsItGoes : Behaviour {
    std::vector<std::string>* answered = nullptr;
    void Ask(const std::string& address) {
        auto* out = answered;
        Catalogue::LoadAssetAsync(address).OnCompleted([out, address](const AsyncOperationHandle&) {
            out->push_back(address);
        });
    }
    void OnDisable() override { Ask("clips/a"); }
    void OnDestroy() override { Ask("clips/b"); }
};
}  // namespace

// Nothing asked of a world crosses into the next one: neither a load still in
// flight at the reset nor one its teardown asks for is answered there, and
// none holds a reference; the next world's own loads are answered as ever.
TEST_F(CatalogueTest, LoadsOfAWorldThatWasResetAreNeverAnsweredInTheNext) {
    std::vector<std::string> answered;
    GameObject::Create("Button")->AddComponent<LoadsAsItGoes>()->answered = &answered;
    World::Instance().RunFrame();
    Catalogue::LoadAssetAsync("clips/b").OnCompleted(
        [&](const AsyncOperationHandle&) { answered.push_back("in flight"); });
    World::Instance().Reset();
    auto next = Catalogue::LoadAssetAsync("clips/a");
    Run(next);
    World::Instance().RunFrames(4);
    EXPECT_EQ(answered, std::vector<std::string>{});
    EXPECT_EQ(next.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(Catalogue::ReferenceCount("clips/a"), 1) << "the next world's own load only";
    EXPECT_EQ(Catalogue::ReferenceCount("clips/b"), 0);
    Catalogue::Release(next);
}

TEST(Resources, LoadsBuiltInTextByPathWithoutExtension) {
    auto text = Resources::LoadText("Localization/Languages");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("zh-CN"), std::string::npos);
    EXPECT_FALSE(Resources::LoadText("Localization/NoSuchTable").has_value());
    EXPECT_FALSE(Resources::Exists(""));
}

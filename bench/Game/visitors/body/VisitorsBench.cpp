// 2,000 visitors' own work in one rendered frame: every body's cadence tick
// (a fifth of them run their logic: mood, timers), one physics step's PreFlow
// for all and the flow field's direction for the fifth it steers this frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"

using namespace Bustlefield::Visitors;

namespace {
constexpr int kVisitors = 2000;

// The main park's emotion catalogue from the built-in configuration, so every mood has its components.
struct MainPark : Bustlefield::ParksSystem::ICurrentParkProvider {
    std::optional<std::string> CurrentParkId() const override { return "main"; }
};
struct NoUnlocks : IUnlockedEmotionsStore {
    std::vector<MoodComponent> list;
    std::vector<MoodComponent>& UnlockedEmotions() override { return list; }
};
struct Catalogue {
    Catalogue() {
        config.UpdateConfig(Config::LoadBuiltInDocument(Config::ResourcePath));
        manager = std::make_unique<EmotionManager>(&config, &park, &unlocks, &rows);
        manager->Process();
        manager->OnParkInitialised({});
    }
    Config config;
    MainPark park;
    NoUnlocks unlocks;
    ConfigBuildingMoodRows rows{&config};
    std::unique_ptr<EmotionManager> manager;
    Bustlefield::Session::ParkSession session;  // the park's speed every body reads
};

std::vector<Visitor*> Crowd(Catalogue& catalogue) {
    auto& world = Engine::World::Instance();
    world.Reset();
    world.SetClock(std::make_shared<Engine::ManualClock>());
    Engine::Physics2D::IgnoreLayerCollision(VisitorPhysics::kLayer, VisitorPhysics::kLayer);
    auto* cam = Engine::GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(30);
    camera->SetPixelSize(720, 1280);
    std::vector<Visitor*> crowd;
    for (int i = 0; i < kVisitors; ++i) {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetLayer(VisitorPhysics::kLayer);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* face = Engine::GameObject::Create("Face", go->transform());
        face->AddComponent<Engine::SpriteRenderer>()->SetSprite("Visitors/Bodies/Normal");
        auto* v = go->AddComponent<Visitor>();
        v->Construct(&catalogue.config, nullptr, nullptr, catalogue.manager.get(), nullptr, nullptr, &catalogue.session);
        v->Initialize({static_cast<float>(i % 40) * 0.8f - 16, static_cast<float>(i / 40) - 25, 0}, 0, {0, 1, 0});
        v->SetWaitingTimer("ride_1", AuraType::Attraction, 1e9f);
        crowd.push_back(v);
    }
    world.RunFrames(2);  // the visibility pass has seen every visitor
    return crowd;
}
}  // namespace

static void BM_TwoThousandVisitorsOneFrame(benchmark::State& state) {
    Catalogue catalogue;
    auto crowd = Crowd(catalogue);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (auto* v : crowd) v->PreFlow();
        for (auto* v : crowd)
            if (v->FlowableId() % 5 == frame % 5) v->FlowDirection({0, 1, 0});
        for (auto* v : crowd) v->Tick(frame, 1.0f / 60.0f);
    }
    int visible = 0;
    for (auto* v : crowd) visible += v->IsVisible();
    state.counters["visible"] = visible;
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_TwoThousandVisitorsOneFrame)->Unit(benchmark::kMicrosecond);

// The same crowd in whole engine frames: their ticks plus the physics step of
// 2,000 trigger bodies and the renderers' visibility pass (no drawing).
static void BM_TwoThousandVisitorsEngineFrame(benchmark::State& state) {
    Catalogue catalogue;
    auto crowd = Crowd(catalogue);
    auto& world = Engine::World::Instance();
    for (auto _ : state) world.RunFrame();
    Engine::World::Instance().Reset();
}
BENCHMARK(BM_TwoThousandVisitorsEngineFrame)->Unit(benchmark::kMillisecond);

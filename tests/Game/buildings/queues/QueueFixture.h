/*
 * Gives each test a fresh world with a clock that moves only by fixed frame steps, then clears it
 * again. SetUp builds the services in the order they depend on each other and subscribes to the
 * event bus last; Visitor() and Queue() then hand those services to the objects they build. Tests
 * drive time with Frames() and read the results from the fakes' lists of signs and payments and
 * from the two lists the bus fills. The objects belong to the world and the services to the
 * fixture, so the world is reset before the services go.
 */
#pragma once
// A small park for queues, exit zones and ride hubs: the emotion catalogue
// and settings of a configuration, a camera over the origin, a stand-in ride
// (the queue provider) that counts its refusal signs, a ledger that records
// what visitors pay, and visitors as their template builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/queues/QueuePath.h"
#include "Game/config/Config.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/core/session/ParkSession.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/MoodFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

namespace Bustlefield::ParkBuildings::Testing {

// Tests count on these numbers, such as the cooldowns of 20 for a full queue and 30 for no food.
// Being inline, the pointer has a single definition however many test files include this header.
inline const char* kQueueCatalogue = R"({
  "settings": [{"id": "main", "visitorMoodVisualStages": [30, 70], "randomEmotionStep": 5,
                "fullQueueSignActive": true, "fullQueueSignCooldown": 20, "noFoodSignCooldown": 30}],
  "emotions": [
    {"id": "Fun", "priority": 11, "displayOrder": 0, "isPositive": true, "visualName": "EMOTION_FUN", "criticalState": 1, "showInVisitor": true, "startsUnlocked": true},
    {"id": "Anger", "priority": 9, "displayOrder": 2, "isPositive": false, "visualName": "EMOTION_ANGER", "criticalState": 5, "showInVisitor": true, "startsUnlocked": true}
  ],
  "parks": [{"id": "main", "emotionVisualSettings": "MainEmotions"}],
  "parksContent": [{"id": "main", "emotionIds": ["Fun", "Anger"]}]
})";

// The ride as its queue sees it.
class FakeRide : public QueueProvider {
public:
    bool working = true;
    int64_t ticket = 7;
    int64_t helmetChance = 0;
    std::string id = "ride_1";
    std::vector<NoEnterSignType> signs;
    // Told of each sign as it is shown (a sign's listeners may reach back into the queue).
    std::function<void(NoEnterSignType)> onSign;

    bool IsWorking() const override { return working; }
    int64_t TicketPrice() const override { return ticket; }
    // The sign is recorded before the listener hears of it, so a listener that counts signs sees
    // this one included, and signs it sets off itself are listed after it.
    void ShowNoEnterSign(NoEnterSignType type) override {
        signs.push_back(type);
        if (onSign) onSign(type);
    }
    int64_t PhotoBoothPrice() const override { return 0; }
    int64_t VRHelmetChance() const override { return helmetChance; }
    const std::string& GetUniqueId() const override { return id; }
    size_t Count(NoEnterSignType type) const { return size_t(std::count(signs.begin(), signs.end(), type)); }
};

// Records every payment.
class Ledger : public Visitors::Testing::FakeCurrencies {
public:
    struct Payment {
        int64_t amount;
        Currencies::CurrencyReason reason;
    };
    // Neither callback is called, and the currency and metadata are dropped: the payment is only
    // noted, with no balance behind it.
    void ChangeCurrencyValue(Currencies::Currency, int64_t amount, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        payments.push_back({amount, reason});
    }
    std::vector<Payment> payments;
};

class QueueWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        auto& world = Engine::World::Instance();
        world.Reset();
        world.SetClock(std::make_shared<Engine::ManualClock>());
        world.SetManualFrameStep(kFrame);
        // The pool is static and would otherwise hand this test objects made in the world of the
        // one before.
        VModules::ObjectManager::ObjectPool::Clear();
        // These two switches are static, so they are set for each test whatever an earlier one
        // left in them.
        Visitors::TileFlowController::skipExtraFrames = true;
        Visitors::VisitorGeneric::skipExtraFrames = true;
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        config = std::make_unique<Config>();
        config->UpdateConfig(Config::ConfigDataNew::FromJson(kQueueCatalogue));
        // The manager gets plain pointers to the config and to members of this fixture, so the
        // config must be loaded first and all of them must outlive it.
        emotions = std::make_unique<Visitors::EmotionManager>(config.get(), &currentPark, &unlocked, &rows);
        emotions->Process();
        emotions->OnParkInitialised({});
        parks.SetPark("main", {"A"}, {"B"});
        auto* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(10);
        camera->SetPixelSize(400, 400);
        ride = Engine::GameObject::Create("Ride")->AddComponent<FakeRide>();
        // Subscribing last keeps anything raised during the setup out of the two lists.
        auto& bus = VEventManager::EventManager::Instance();
        bus.AddListener(VEventManager::EventDelegate<GameEvents::BeforeBodyRecycle>(this, &QueueWorld::OnPopped));
        bus.AddListener(VEventManager::EventDelegate<GameEvents::VisitorExitedAttraction>(this, &QueueWorld::OnExited));
    }
    void TearDown() override {
        auto& bus = VEventManager::EventManager::Instance();
        // The bus outlives the fixture, so both listeners must go before it does. An equal
        // delegate, built anew from the same object and method, is enough to find the one that was
        // added. Doing this first also keeps events raised while the pool and world are cleared
        // out of the lists.
        bus.RemoveListener(VEventManager::EventDelegate<GameEvents::BeforeBodyRecycle>(this, &QueueWorld::OnPopped));
        bus.RemoveListener(VEventManager::EventDelegate<GameEvents::VisitorExitedAttraction>(this, &QueueWorld::OnExited));
        VModules::ObjectManager::ObjectPool::Clear();
        Engine::World::Instance().Reset();
    }

    // A visitor already inside the park (it paid its entrance), standing at `at`.
    Visitors::VisitorGeneric* Visitor(Engine::Vector3 at) {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetTag(Visitors::VisitorPhysics::kTag);
        go->SetLayer(Visitors::VisitorPhysics::kLayer);
        // Without gravity the body stays where the test puts it, and as a trigger its collider
        // pushes nobody aside.
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* face = Engine::GameObject::Create("Face", go->transform());
        face->AddComponent<Engine::SpriteRenderer>()->SetSprite("Visitors/Bodies/Normal");
        auto* v = go->AddComponent<Visitors::Visitor>();
        // The services are handed over before Initialize places the visitor, and the paid entrance
        // of 10 is set after it.
        v->Construct(config.get(), &player, &ledger, emotions.get(), nullptr, &parks, &session);
        v->Initialize(at, 0, {0, 0, 0});
        v->SetEntryTicketPaid(10);
        return v;
    }
    static Engine::Collider2D* ColliderOf(Visitors::VisitorGeneric* v) {
        return v->gameObject()->GetComponent<Engine::CircleCollider2D>();
    }

    // A queue along the line (local points) of an object at `at`, for the fake ride, `length` long.
    QueueController* Queue(std::vector<Engine::Vector3> points, float step, int length, Engine::Vector3 at = {0, 0, 0}) {
        // The order matters: the line and step must be in place before SampleSlots() reads them,
        // and the slots must exist before the controller gets its path and length. With world
        // space off, the points move with the object, so a point at x 1 on a queue placed at x 5
        // lies at x 6.
        auto* go = Engine::GameObject::Create("Queue");
        go->transform()->SetPosition(at);
        auto* line = go->AddComponent<Engine::LineRenderer>();
        line->SetUseWorldSpace(false);
        line->SetPositions(std::move(points));
        auto* path = go->AddComponent<QueuePath>();
        path->m_line = line;
        path->m_step = step;
        path->SampleSlots();
        auto* queue = go->AddComponent<QueueController>();
        queue->Construct(&session);
        queue->m_path = path;
        queue->SetQueueProvider(ride);
        queue->SetQueueId(ride->id);
        queue->SetQueueLength(length);
        return queue;
    }
    // A straight queue along +x from the origin with a slot every unit.
    QueueController* StraightQueue(int slots, int length) {
        return Queue({{0, 0, 0}, {float(slots) + 0.5f, 0, 0}}, 1.0f, length);
    }

    // Mood data of a building row (its mood events and entry filter).
    std::unique_ptr<Visitors::BuildingMoodData> MoodData(VModules::GameConfiguration::ConfigLoader::Buildings row) {
        // The caller owns the result, which points to this fixture's emotion manager and so must
        // not be used after the test.
        auto data = std::make_unique<Visitors::BuildingMoodData>(emotions.get());
        data->Init(row, nullptr);
        return data;
    }

    static void Frames(int n) { Engine::World::Instance().RunFrames(n); }
    static float Anger(Visitors::VisitorGeneric* v) { return v->GetMood()->GetValue(Visitors::MoodComponent::Anger); }

    void OnPopped(const GameEvents::BeforeBodyRecycle& e) { popped.push_back(e.body); }
    void OnExited(const GameEvents::VisitorExitedAttraction& e) { exited.push_back(e.visitor); }
    bool WasPopped(Visitors::VisitorGeneric* v) const {
        // The event carries the body, not the visitor, so bodies are compared. The visitor must
        // still exist when this is asked, and one popped earlier in the test still counts, since
        // the list is not cleared.
        return std::find(popped.begin(), popped.end(), v->Body()) != popped.end();
    }

    std::vector<Engine::Rigidbody2D*> popped;
    std::vector<Visitors::VisitorGeneric*> exited;
    std::unique_ptr<Config> config;
    Visitors::Testing::CurrentPark currentPark;
    Visitors::Testing::UnlockStore unlocked;
    Visitors::Testing::BuildingRows rows;
    // Members are destroyed in reverse order, so declared here the manager goes before the config,
    // park, unlock store and rows it points to.
    std::unique_ptr<Visitors::EmotionManager> emotions;
    Visitors::Testing::FakeParks parks;
    Visitors::Testing::FakePlayer player;
    Ledger ledger;
    // This test's run: the park's speed and the visitor turned away for its food.
    Session::ParkSession session;
    // Owned by its object in the world, so it is gone once TearDown resets the world.
    FakeRide* ride = nullptr;
};

}  // namespace Bustlefield::ParkBuildings::Testing

#pragma once
// Visitors with their conditions (and optionally emotion visuals) on a
// manual clock, over a small emotion catalogue with the settings the
// conditions read: eating 10 s, vomiting after 10 s (no spread) and infecting
// 2 s later within 1.5 units, cold rising 10 per second in the park "space".
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/core/session/ParkSession.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "tests/Game/visitors/MoodFixture.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

namespace Bustlefield::Visitors::Testing {

// A ledger with a balance, recording every change.
class Ledger : public FakeCurrencies {
public:
    int64_t GetCurrency(Currencies::Currency) const override { return balance; }
    void ChangeCurrencyValue(Currencies::Currency, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        balance += value;
        changes.push_back(value);
        reasons.push_back(reason);
    }
    int64_t balance = 0;
    std::vector<int64_t> changes;
    std::vector<Currencies::CurrencyReason> reasons;
};

inline std::string ConditionsCatalogue(nlohmann::json settingsPatch = {}) {
    auto doc = nlohmann::json::parse(kCatalogue);
    auto& s = doc["settings"][0];
    s["foodConsumptionTime"] = 10;
    s["pukeDelay"] = 10;
    s["pukeDelaySpread"] = 0;
    s["pukeInfectDelay"] = 2;
    s["pukeOnce"] = false;
    s["pukeInfectionRadius"] = 1.5;
    s["nauseaTransferToOthers"] = 30;
    s["coldEmotionIncreaseRate"] = 10;
    s["slowMovementCoefficient"] = 0.5;
    s["glowPotionAuraSize"] = 2;
    s["lanternAuraSize"] = 2.5;
    s["onAlienCloneModifier"] = "Fun:5";
    s["ghostsScareRadius"] = 3;
    s["ghostsScareMinTime"] = 5;
    s["ghostsScareMaxTime"] = 5;
    s["ghostsScareEffect"] = "Fear:10";
    s["ghostsScareDuration"] = 3;
    for (auto& [k, v] : settingsPatch.items()) s[k] = v;
    doc["emotions"].push_back({{"id", "Fullness"}, {"priority", 2}, {"displayOrder", 9}, {"isPositive", false},
                               {"visualName", "EMOTION_FULLNESS"}, {"criticalState", 10}, {"startsUnlocked", true}});
    for (auto& row : doc["parksContent"]) row["emotionIds"].push_back("Fullness");
    return doc.dump();
}

class ConditionsTest : public MoodTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Build(ConditionsCatalogue());
        auto& world = Engine::World::Instance();
        world.Reset();
        world.SetClock(std::make_shared<Engine::ManualClock>());
        world.SetManualFrameStep(kFrame);
        VModules::ObjectManager::ObjectPool::Clear();
        VisitorGeneric::skipExtraFrames = false;
        Tutorial::GuideManager::inst().SetMaskShowing(false);
        parks.SetPark("main", {"A"}, {"B"});
        player.analytics.session = std::make_shared<Analytics::AnalyticsSession>();
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
    }
    void TearDown() override {
        VModules::ObjectManager::ObjectPool::Clear();
        Engine::World::Instance().Reset();
        VisitorGeneric::skipExtraFrames = true;
    }

    // A body of kind V on the visitor layer with its conditions; `configure` runs before Initialize.
    template <class V = Visitor>
    V* Make(Engine::Vector3 at = {0, 0, 0}, bool withConditions = true) {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetTag(VisitorPhysics::kTag);
        go->SetLayer(VisitorPhysics::kLayer);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        auto* circle = go->AddComponent<Engine::CircleCollider2D>();
        circle->SetIsTrigger(true);
        circle->SetRadius(0.3f);
        auto* v = go->AddComponent<V>();
        v->Construct(config.get(), &player, &ledger, manager.get(), nullptr, &parks, &session);
        if (withConditions) go->AddComponent<VisitorConditions>()->Construct(config.get(), manager.get(), &player);
        v->Initialize(at, 0, {0, 0, 0});
        return v;
    }
    static VisitorConditions* Conditions(VisitorGeneric* v) { return v->FindAddOn<VisitorConditions>(); }
    // One logic run of `seconds` (the visitor's cadence frame).
    static void Run(VisitorGeneric* v, float seconds) { v->Tick(v->CadenceSlot(), seconds); }
    // Logic runs of `step` seconds until `seconds` have passed.
    static void RunFor(VisitorGeneric* v, float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) Run(v, step);
    }
    // A mood value set as the game would (the first-addition cap spent first).
    static void SetMood(VisitorGeneric* v, MoodComponent c, float value) {
        v->GetMood()->AddValue(MoodComponent::Fun, 0);
        v->GetMood()->SetValue(c, value);
    }

    FakeParks parks;
    Session::ParkSession session;
    Ledger ledger;
    FakePlayer player;
};

}  // namespace Bustlefield::Visitors::Testing

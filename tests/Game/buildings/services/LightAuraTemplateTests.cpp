// The light circle a visitor carrying a light stands in, as the shipped
// template builds it: one radius sizes its trigger, its glow and its ring of
// sparkles, so what a ghost vanishes in is what the player sees lit.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/buildings/services/EventParkBuildings.h"
#include "Game/buildings/services/ServiceBuildings.h"

using namespace Bustlefield;

TEST(LightAuraTemplate, OneRadiusSizesTheTriggerTheGlowAndTheSparkles) {
    Engine::SceneKinds::RegisterEngineKinds();
    ParkBuildings::RegisterServiceKinds();
    auto doc = Engine::SceneFiles::ReadTemplateFile("Visitors/LightAura");
    ASSERT_NE(doc, nullptr);
    int errors = 0;
    auto* aura = Engine::SceneFiles::Instantiate(*doc, nullptr, &errors);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(errors, 0);
    ILightAura* light = aura->GetComponent<ParkBuildings::LightpostAura>();
    ASSERT_NE(light, nullptr);
    light->Init(2.5f);
    auto* circle = aura->GetComponent<Engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_FLOAT_EQ(circle->radius(), 2.5f);
    const auto glow = aura->transform()->Find("Glow")->localScale();
    EXPECT_FLOAT_EQ(glow.x, 2.5f);
    EXPECT_FLOAT_EQ(glow.y, 2.5f);
    auto* sparkles = aura->transform()->Find("Sparkles")->gameObject()->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FLOAT_EQ(sparkles->shape.radius, 2.5f);
    Engine::GameObject::DestroyImmediate(aura);
}

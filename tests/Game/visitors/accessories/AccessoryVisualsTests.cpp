// The picture slots of a visitor's food, hat, hand object and glasses, and the
// add-on that keeps them in step with the visitor.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/visitors/accessories/AccessoryVisuals.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using namespace Bustlefield::Visitors;

namespace {

// The slot starts switched off, so a test that finds it active knows that the component under test
// switched it on.
Engine::SpriteRenderer* SlotUnder(Engine::GameObject* parent, const char* name) {
    auto* go = Engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->SetActive(false);
    return go->AddComponent<Engine::SpriteRenderer>();
}

// Returns a reference, so the empty name must outlive the call; hence the static. A renderer
// without a sprite reads as an empty name.
const std::string& Sprite(Engine::SpriteRenderer* r) {
    static const std::string none;
    return r->sprite() ? r->sprite()->name() : none;
}

}  // namespace

// An element holds the item, its offset in the slot and its picture. Popcorn moves the slot to x
// 0.3 and shows it. Sushi has no element, so the call leaves picture and visibility as they were;
// only None hides the slot.
TEST(AccessoryVisuals, AFoodSlotShowsByItemAndAnItemWithoutElementKeepsThePicture) {
    auto* root = Engine::GameObject::Create("Visitor");
    auto* food = root->AddComponent<FoodVisuals>();
    food->m_visual = SlotUnder(root, "Food");
    food->m_elements = {{Food::Popcorn, {0.3f, 0.1f, 0}, "Glyphs/1F37F"}, {Food::Burger, {0.2f, 0, 0}, "Glyphs/1F354"}};
    food->SetFood(Food::Popcorn);
    EXPECT_TRUE(food->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(Sprite(food->m_visual), "Glyphs/1F37F");
    EXPECT_FLOAT_EQ(food->m_visual->transform()->localPosition().x, 0.3f);
    food->SetFood(Food::Sushi);  // no element: the previous picture stays, shown
    EXPECT_TRUE(food->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(Sprite(food->m_visual), "Glyphs/1F37F");
    food->SetFood(Food::None);
    EXPECT_FALSE(food->m_visual->gameObject()->activeSelf());
}

// There are two kinds of element: Balloon brings its own object and no picture, Lantern has no
// object and draws in the shared slot with its own offset and scale.
TEST(AccessoryVisuals, AHandElementWithItsOwnObjectIsSwitchedByTypeWhileTheSharedSlotStaysHidden) {
    auto* root = Engine::GameObject::Create("Visitor");
    auto* hand = root->AddComponent<HandVisuals>();
    hand->m_visual = SlotUnder(root, "Hand");
    auto* balloon = Engine::GameObject::Create("Balloon");
    balloon->transform()->SetParent(root->transform());
    hand->m_elements = {{HandObjectType::Balloon, balloon, {}, {1, 1, 1}, ""},
                        {HandObjectType::Lantern, {}, {0.4f, 0, 0}, {0.5f, 0.5f, 1}, "Glyphs/1F3EE"}};
    hand->SetHandObject(HandObjectType::Balloon);
    EXPECT_TRUE(balloon->activeSelf());
    EXPECT_FALSE(hand->m_visual->gameObject()->activeSelf());
    // Going from one kind to the other has to switch off the balloon as well as fill the slot, or
    // the visitor would hold both objects at once.
    hand->SetHandObject(HandObjectType::Lantern);
    EXPECT_FALSE(balloon->activeSelf());
    EXPECT_TRUE(hand->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(Sprite(hand->m_visual), "Glyphs/1F3EE");
    EXPECT_FLOAT_EQ(hand->m_visual->transform()->localScale().x, 0.5f);
    // None must clear both kinds, whichever was shown last.
    hand->SetHandObject(HandObjectType::None);
    EXPECT_FALSE(hand->m_visual->gameObject()->activeSelf());
    EXPECT_FALSE(balloon->activeSelf());
}

TEST(AccessoryVisuals, TheUiTwinsShowTheElementOfTheType) {
    auto* card = Engine::GameObject::Create("Card");
    auto* hats = card->AddComponent<HatVisualsUI>();
    auto* crown = Engine::GameObject::Create("Crown");
    auto* wizard = Engine::GameObject::Create("Wizard");
    // Pirate has a row but no object. Choosing another hat still passes over that row, so an empty
    // element has to be tolerated.
    hats->m_elements = {{HatType::Crown, crown}, {HatType::Wizard, wizard}, {HatType::Pirate, {}}};
    hats->SetHat(HatType::Wizard);
    EXPECT_FALSE(crown->activeSelf());
    EXPECT_TRUE(wizard->activeSelf());
}

namespace {

// Gives each test a new world and an empty object pool. Visitors are constructed with pointers
// into the world, so TearDown empties the pool while the world still exists.
class VisitorAccessories : public ::testing::Test {
protected:
    void SetUp() override {
        VModules::ObjectManager::ObjectPool::Clear();
        w = std::make_unique<PlacementTests::World>();
    }
    void TearDown() override {
        VModules::ObjectManager::ObjectPool::Clear();
        w.reset();
    }
    std::unique_ptr<PlacementTests::World> w;
    Testing::FakeCurrencies ledger;
};

}  // namespace

TEST_F(VisitorAccessories, TheAddOnDrawsTheHatAndTheGlassesOrHelmetTheVisitorWears) {
    auto* go = Engine::GameObject::Create("Visitor");
    // The object stays inactive until its components are added and their fields set, so that
    // activation finds hat, glasses and add-on complete. Construct then hands over the services
    // before Initialize starts the visit.
    go->SetActive(false);
    go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
    go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
    auto* v = go->AddComponent<Visitors::Visitor>();
    auto* hat = go->AddComponent<HatVisuals>();
    hat->m_visual = SlotUnder(go, "Hat");
    hat->m_elements = {{HatType::Cowboy, {0, 0.4f, 0}, "Visitors/Hats/Cowboy"}};
    auto* glasses = go->AddComponent<GlassesVisuals>();
    // No pictures are given for the glasses; the two glyph names expected below come from the
    // component itself.
    glasses->m_visual = SlotUnder(go, "Glasses");
    auto* link = go->AddComponent<VisitorAccessoryVisuals>();
    go->SetActive(true);
    v->Construct(&w->config, &w->players, &ledger, w->emotions.get(), nullptr, &w->parks, &w->session);
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    // A visitor that has just started wears nothing on its face, so the slot is hidden before any
    // setter is called.
    EXPECT_FALSE(glasses->m_visual->gameObject()->activeSelf());
    v->SetHat(HatType::Cowboy);
    v->Set3DGlassed(true);
    // No frame runs in this test, so Refresh is called by hand after each change for the add-on to
    // bring the pictures in line with the visitor.
    link->Refresh(false);
    EXPECT_TRUE(hat->m_visual->gameObject()->activeSelf());
    EXPECT_TRUE(glasses->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(Sprite(glasses->m_visual), "Glyphs/1F453");
    EXPECT_EQ(glasses->m_visual->sortingOrder(), link->m_faceOrder + 1) << "just above the face";
    // The glasses are not taken off first: with both set, the helmet is the one drawn. The single
    // removal call further down then leaves the slot empty, so neither of the two remains.
    v->SetVRHelmet(true);
    link->Refresh(false);
    EXPECT_EQ(Sprite(glasses->m_visual), "Glyphs/1F97D");
    v->Remove3dGlassesOrVRHelmet();
    link->Refresh(false);
    EXPECT_FALSE(glasses->m_visual->gameObject()->activeSelf());
    // Taken again from the pool: everything of the last visit is put away.
    v->Initialize({0, 0, 0}, 0, {0, 0, 0});
    // The hat was never taken off and no Refresh follows, so the new visit itself must have hidden
    // it.
    EXPECT_FALSE(hat->m_visual->gameObject()->activeSelf());
}

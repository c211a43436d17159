/*
 * Checks the scene helper components by building small object trees, driving the World by hand and
 * reading back what is drawn, played or forwarded. SceneTest resets the shared World around each
 * test, and its Physics subclass also switches the global gravity off and on again. Helpers that
 * act at once, such as the order and material replacers, are called directly and checked with no
 * frame in between. Those that depend on time, visibility or contact need frames to run, with 60
 * of them making one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/WorldRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/services/sceneutils/AnimationHelper.h"
#include "Game/services/sceneutils/LegacySpriteAnimation.h"
#include "Game/services/sceneutils/MaterialReplacer.h"
#include "Game/services/sceneutils/PhysicsActions.h"
#include "Game/services/sceneutils/SceneObjectBehaviours.h"
#include "Game/services/sceneutils/SpriteLayerReplacer.h"

using namespace Engine;
using namespace Bustlefield::Utilities;
using Bustlefield::IAsyncProcessor;

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }
    // The child is created under its parent straight away, so a replacer on the parent finds it
    // when it gathers the group.
    SpriteRenderer* SpriteChild(GameObject* parent, const std::string& name, int order) {
        auto* go = GameObject::Create(name, parent->transform());
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSortingOrder(order);
        return r;
    }
};

using WorldRunner = TestSupport::WorldRunner;

}  // namespace

// ---- drawing order -----------------------------------------------------------

TEST_F(SceneTest, RaisingTwiceRaisesOnceAndLoweringUndoesWhateverValueIsGiven) {
    auto* root = GameObject::Create("wagon");
    auto* a = SpriteChild(root, "a", 1);
    auto* hidden = SpriteChild(root, "hidden", 4);
    hidden->gameObject()->SetActive(false);  // inactive children belong to the group too
    auto* sparks = GameObject::Create("sparks", root->transform())->AddComponent<ParticleSystem>();
    sparks->SetSortingOrder(2);
    auto* layers = root->AddComponent<SpriteLayerReplacer>();

    // The offset goes on top of each order: 1 becomes 6, 4 becomes 9 and 2 becomes 7. The repeated
    // call must not raise them again to 11, 14 and 12.
    layers->ChangeOrderUp(true, 5);
    layers->ChangeOrderUp(true, 5);
    EXPECT_EQ(a->sortingOrder(), 6);
    EXPECT_EQ(hidden->sortingOrder(), 9);
    EXPECT_EQ(sparks->sortingOrder(), 7);
    // The 100 is ignored; the 5 remembered from the raise is taken off, so 6 goes back to 1.
    // Subtracting the argument would give -94.
    layers->ChangeOrderUp(false, 100);
    EXPECT_EQ(a->sortingOrder(), 1);
    layers->ChangeOrderUp(false, 100);
    EXPECT_EQ(a->sortingOrder(), 1);
    EXPECT_EQ(sparks->sortingOrder(), 2);

    // Lowering mirrors it: the first "not add" lowers, the "add" after it restores.
    layers->PopLayersDown(3);
    layers->PopLayersDown(3);
    // 1 - 3 = -2; a second lowering that counted would show -5.
    EXPECT_EQ(a->sortingOrder(), -2);
    // Again the argument has no effect: the 3 that was taken off is given back, and 42 is not
    // added.
    layers->ChangeOrderDown(true, 42);
    EXPECT_EQ(a->sortingOrder(), 1);
    // Nothing is lowered at this point, so restoring once more must leave the order at 1.
    layers->PushLayersAfterDown();
    EXPECT_EQ(a->sortingOrder(), 1);

    // A renderer destroyed meanwhile is skipped.
    GameObject::DestroyImmediate(a->gameObject());
    // The hidden child is back at its own 4 and moves by one to 5, which also shows that the
    // missing renderer does not stop the walk through the group.
    layers->ChangeSortingOrder(1);
    EXPECT_EQ(hidden->sortingOrder(), 5);
}

TEST_F(SceneTest, RelativeOrderMovesTheMainSpriteAndKeepsTheOthersOffsets) {
    auto* root = GameObject::Create("building");
    auto* main = SpriteChild(root, "main", 3);
    auto* front = SpriteChild(root, "front", 5);
    auto* back = SpriteChild(root, "back", 1);
    auto* relative = root->AddComponent<RelativeSortingOrder>();
    relative->m_mainSprite = main;
    // The argument is the main sprite's new order, not an offset. Main goes from 3 to 10, a shift
    // of 7, and the same shift takes front from 5 to 12 and back from 1 to 8.
    relative->ChangeSortingOrder(10);
    EXPECT_EQ(main->sortingOrder(), 10);
    EXPECT_EQ(front->sortingOrder(), 12);
    EXPECT_EQ(back->sortingOrder(), 8);
}

// ---- materials --------------------------------------------------------------

TEST_F(SceneTest, PushedMaterialsStackAndTheLastPopRestoresTheOriginals) {
    auto* root = GameObject::Create("decoration");
    auto* body = SpriteChild(root, "body", 0);
    auto* sign = SpriteChild(root, "sign", 0);
    auto* keep = SpriteChild(root, "keep", 0);
    // The tag has to be in place before the first push, when the replacer decides which renderers
    // it touches.
    keep->gameObject()->SetTag(MaterialReplacer::DontReplaceTag);
    auto own = std::make_shared<Material>("body-own");
    auto keepOwn = std::make_shared<Material>("keep-own");
    body->SetSharedMaterial(own);
    keep->SetSharedMaterial(keepOwn);
    auto signOwn = sign->sharedMaterial();
    auto a = std::make_shared<Material>("A");
    auto b = std::make_shared<Material>("B");
    auto* replacer = root->AddComponent<MaterialReplacer>();

    replacer->PushMaterial(a);
    EXPECT_EQ(body->sharedMaterial(), a);
    EXPECT_TRUE(replacer->HasDeafultMaterials());
    // At this push the renderers show A. If the originals were recorded again here, A would take
    // their place and the last pop could not bring the body's own material back.
    replacer->PushMaterial(b);
    EXPECT_EQ(body->sharedMaterial(), b);
    EXPECT_EQ(sign->sharedMaterial(), b);
    // With B gone, the material pushed before it is on top again, so the body shows A and not yet
    // its own.
    replacer->PopMaterial(b);
    EXPECT_EQ(body->sharedMaterial(), a);
    replacer->PopMaterial(a);
    EXPECT_EQ(body->sharedMaterial(), own);  // the ones in use before A, not A
    EXPECT_EQ(sign->sharedMaterial(), signOwn);
    EXPECT_FALSE(replacer->HasDeafultMaterials());
    EXPECT_EQ(keep->sharedMaterial(), keepOwn);  // tagged: untouched throughout
}

TEST_F(SceneTest, PoppingAnUnpushedMaterialAndLosingARendererAreHarmless) {
    auto* root = GameObject::Create("decoration");
    auto* body = SpriteChild(root, "body", 0);
    auto* gone = SpriteChild(root, "gone", 0);
    auto own = body->sharedMaterial();
    auto a = std::make_shared<Material>("A");
    auto* replacer = root->AddComponent<MaterialReplacer>();
    replacer->PushMaterial(a);
    // The renderer was there at the push and is gone at the pop, so restoring has to pass over it
    // and still reach the body.
    GameObject::DestroyImmediate(gone->gameObject());
    // This material is not on the stack; popping it must neither remove A nor bring the originals
    // back.
    replacer->PopMaterial(std::make_shared<Material>("never pushed"));
    EXPECT_EQ(body->sharedMaterial(), a);
    replacer->PopMaterial(a);
    EXPECT_EQ(body->sharedMaterial(), own);
}

// ---- sprite frames and clips ------------------------------------------------

TEST_F(SceneTest, OnlyAValidFrameIndexChangesTheSprite) {
    auto* go = GameObject::Create("flag");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* frames = go->AddComponent<LegacySpriteAnimation>();
    for (const char* n : {"flag-0", "flag-1", "flag-2"}) frames->m_sprites.push_back(Sprite::Procedural(n, 8));
    auto start = Sprite::Procedural("flag-start", 8);
    // A shown value of -1 means the sprite stays as it was. Fractions are cut off, so 2.99 shows
    // sprite 2, and 3 is already past the three sprites. -0.01 has to be refused before the cut,
    // since truncating it would give a valid 0. NaN needs care because every ordered comparison
    // with it is false.
    struct Case { float frame; int shown; } cases[] = {
        {0.f, 0}, {2.99f, 2}, {1.5f, 1}, {3.f, -1}, {7.f, -1}, {-0.01f, -1},
        {std::numeric_limits<float>::quiet_NaN(), -1}};
    for (const auto& c : cases) {
        // Put back before each case, so a sprite left by the previous one cannot pass for the
        // expected result.
        renderer->SetSprite(start);
        frames->m_frame = c.frame;
        frames->ApplyFrame();
        auto expected = c.shown < 0 ? start : frames->m_sprites[static_cast<size_t>(c.shown)];
        EXPECT_EQ(renderer->sprite(), expected) << c.frame;
    }
}

TEST_F(SceneTest, SpriteFramesFollowTheClipOnlyWhilePlaying) {
    auto* go = GameObject::Create("flag");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* animation = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("wave");
    clip->SetLength(1);
    animation->SetClip(clip);
    // Turned off so that the clip starts through Play and not by itself in the first frame.
    animation->playAutomatically = false;
    auto* frames = go->AddComponent<LegacySpriteAnimation>();
    for (const char* n : {"f0", "f1", "f2", "f3"}) frames->m_sprites.push_back(Sprite::Procedural(n, 8));
    // The curve gives the frame number over time. After 40 frames, 0.67 s, a straight line from 0
    // to 4 stands at about 2.67, which shows sprite 2. At the very end it reaches 4, an index the
    // four sprites do not have, so the last valid sprite stays.
    frames->SetFrameCurve({{0, 0}, {1, 4}});
    World::Instance().RunFrame();
    EXPECT_FALSE(frames->IsPlaying());  // it disables itself when it starts

    frames->Play();
    EXPECT_TRUE(frames->IsPlaying());
    World::Instance().RunFrames(40);  // two thirds of the clip at 60 frames a second
    EXPECT_EQ(renderer->sprite(), frames->m_sprites[2]);

    // Switching off goes further than stopping: the renderer and the Animation are disabled too,
    // so the flag disappears from the screen.
    frames->EnableAnimation(false);
    EXPECT_FALSE(frames->IsPlaying());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(animation->enabled());
    auto shown = renderer->sprite();
    World::Instance().RunFrames(10);
    // The sprite is kept while disabled, not cleared or set back to the first.
    EXPECT_EQ(renderer->sprite(), shown);

    // Enabling also starts the clip again; no separate Play is needed.
    frames->EnableAnimation(true);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(animation->isPlaying());
}

namespace {
// An object whose x runs from 0 to 10 over a one-second clip.
Animation* SlidingObject() {
    auto* go = GameObject::Create("slider");
    auto* animation = go->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("slide");
    // The empty path addresses the object that carries the Animation, so its own local x is what
    // moves.
    clip->SetCurve("", "localPosition.x", {{0, 0}, {1, 10}});
    animation->playAutomatically = false;
    animation->SetClip(clip);
    return animation;
}
}  // namespace

TEST_F(SceneTest, TheFirstFrameOfEachDirectionIsShownAndLeftStopped) {
    using D = AnimationHelper::Direction;
    // Sign and time belong together: an inversed clip starts at time 1 and runs with speed -1, so
    // it plays from its end back to its start.
    EXPECT_EQ(AnimationHelper::DirectionToSign(D::Inversed), -1);
    EXPECT_EQ(AnimationHelper::DirectionToTime(D::Inversed), 1.f);
    EXPECT_EQ(AnimationHelper::ChangeDirection(D::Straight), D::Inversed);

    auto* animation = SlidingObject();
    auto* t = animation->transform();
    // No frame runs before the check, so the pose must be applied inside the call itself, and the
    // clip left stopped afterwards.
    AnimationHelper::MoveToFirstFrame(animation, D::Inversed);
    EXPECT_FLOAT_EQ(t->localPosition().x, 10);
    EXPECT_FALSE(animation->isPlaying());
    AnimationHelper::MoveToFirstFrame(animation, D::Straight);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);

    AnimationHelper::PlayFromFirstFrame(animation, D::Inversed);
    World::Instance().RunFrames(30);
    // 30 frames are half a second, which takes x from 10 down to 5. One frame moves x by about
    // 0.17, so the tolerance of 0.2 allows for being one frame out.
    EXPECT_NEAR(t->localPosition().x, 5, 0.2);  // half-way back from the end
}

TEST_F(SceneTest, StoppingInTheLastFrameLeavesTheEndPoseAndResetsTheClip) {
    auto* animation = SlidingObject();
    WorldRunner runner;
    int called = 0;
    // The call hands the animation back at once and leaves the rest to a routine on the runner, so
    // the callback comes with the next frame and not before the call returns.
    EXPECT_EQ(AnimationHelper::StopInLastFrameAsync(animation, &runner, [&] { ++called; }), animation);
    EXPECT_EQ(called, 0);
    World::Instance().RunFrame();
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(animation->transform()->localPosition().x, 10);
    EXPECT_FALSE(animation->isPlaying());
    // The object keeps its end pose at x = 10 while the clip's state goes back to speed 1 and time
    // 0, so that a later normal play starts from the beginning.
    auto* state = animation->State("slide");
    EXPECT_EQ(state->speed(), 1);
    EXPECT_EQ(state->time(), 0);
    World::Instance().RunFrames(5);
    EXPECT_EQ(called, 1);

    // No clip, or no animation: nothing happens, the animation comes back.
    auto* bare = GameObject::Create("bare")->AddComponent<Animation>();
    // With no clip there is no last frame to wait for, so this callback is not run either and the
    // count stays at 1.
    EXPECT_EQ(AnimationHelper::StopInLastFrameAsync(bare, &runner, [&] { ++called; }), bare);
    EXPECT_EQ(AnimationHelper::MoveToFirstFrame(nullptr, AnimationHelper::Direction::Straight), nullptr);
    World::Instance().RunFrame();
    EXPECT_EQ(called, 1);
}

// ---- small behaviours --------------------------------------------------------

TEST_F(SceneTest, BuildConfigurationsOutsideTheAllowedSetHideTheObjectOrItsButton) {
    // In a build outside the set the object is hidden, unless it is to be treated as a button:
    // then it stays active and its button stops responding. When the button is missing, nothing
    // changes and an error is logged. Inside the set neither the object nor the button is touched.
    struct Case { Configuration build; bool asButton; bool hasButton; bool active; bool interactable; bool error; } cases[] = {
        {Configuration::Development, false, false, true, true, false},
        {Configuration::Production, false, false, true, true, false},
        {Configuration::QA, true, true, true, true, false},
        {Configuration::Enterprise, false, false, false, true, false},
        {Configuration::Enterprise, true, true, true, false, false},
        {Configuration::Enterprise, true, false, true, true, true},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create("cheats");
        auto* button = c.hasButton ? go->AddComponent<UI::Button>() : nullptr;
        auto* deactivator = go->AddComponent<ObjectDeactivator>();
        // The expected results in the table rest on this default set, so a change to the default
        // shows up here first.
        EXPECT_EQ(static_cast<int>(deactivator->m_configurations), 13);
        deactivator->m_threatAsButton = c.asButton;
        // A new capture for each case keeps an error logged for one from being counted in another.
        Log::Capture log;
        deactivator->Apply(c.build);
        EXPECT_EQ(go->activeSelf(), c.active) << static_cast<int>(c.build);
        if (button) {
            EXPECT_EQ(button->interactable, c.interactable) << static_cast<int>(c.build);
        }
        EXPECT_EQ(log.Contains(Log::Level::Error, "[Gameplay]: Button not found"), c.error);
        GameObject::DestroyImmediate(go);
    }
}

TEST_F(SceneTest, AnObjectDestroysItselfAfterItsTimer) {
    auto* go = GameObject::Create("burst");
    go->AddComponent<DestroyByTime>(1.0f);
    // The handle turns false when the object is destroyed, which the raw pointer cannot show.
    Ref<GameObject> handle(go);
    World::Instance().RunSeconds(0.9);
    EXPECT_TRUE(handle);
    // 0.9 s was still before the timer's end; 0.2 s more makes 1.1 s, just past it.
    World::Instance().RunSeconds(0.2);
    EXPECT_FALSE(handle);
}

TEST_F(SceneTest, ListedObjectsFollowTheRendererOnScreen) {
    auto* cameraObject = GameObject::Create("camera");
    // An orthographic size of 5 shows 5 units above and below the camera, so the positions at 100
    // used below are far outside the view.
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(5);
    cameraObject->SetTag("MainCamera");
    auto* ride = GameObject::Create("ride");
    ride->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Procedural("ride", 32));
    auto* lights = GameObject::Create("lights");
    auto* changer = ride->AddComponent<VisibilityChanger>();
    changer->m_list = {Ref<GameObject>(lights), Ref<GameObject>()};  // a missing entry is skipped

    ride->transform()->SetPosition({100, 0, 0});  // off screen when it starts
    World::Instance().RunFrame();
    EXPECT_FALSE(lights->activeSelf());
    ride->transform()->SetPosition({0, 0, 0});
    // More than one frame is run so that the new visibility can be worked out and then passed on
    // to the list.
    World::Instance().RunFrames(2);
    EXPECT_TRUE(lights->activeSelf());
    ride->transform()->SetPosition({0, 100, 0});
    World::Instance().RunFrames(2);
    EXPECT_FALSE(lights->activeSelf());
}

// ---- physics forwarding -------------------------------------------------------

namespace {
// Gravity is global, not part of the World, so it has to be restored by hand or later tests would
// run without it. The balls cross in a straight line at constant speed, which makes contact times
// easy to work out.
class Physics : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Physics2D::SetGravity({0, 0});
    }
    void TearDown() override {
        SceneTest::TearDown();
        Physics2D::SetGravity({0, -9.81f});
    }
    // A trigger box 2 units wide around the origin, so its sides are at x = -1 and x = 1.
    GameObject* Zone() {
        auto* go = GameObject::Create("zone");
        auto* c = go->AddComponent<BoxCollider2D>();
        c->SetSize({2, 2});
        c->SetIsTrigger(true);
        return go;
    }
    GameObject* Ball(Vector2 at, Vector2 velocity) {
        auto* go = GameObject::Create("ball");
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetVelocity(velocity);
        go->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        return go;
    }
};
}  // namespace

TEST_F(Physics, AMovingCircleThroughABoxTriggerIsForwardedOnceEachWay) {
    using M = PhysicsTarget::PhysicsMethod;
    auto* listening = GameObject::Create("photo booth");
    std::vector<std::string> seen;
    // The fixture has the name Physics as well, so the namespace of the callback components is
    // written out in full.
    listening->AddComponent<Bustlefield::Utilities::Physics::PhysicsTriggerEnterCallback>()->TriggerEnter =
        [&](Collider2D* other) { seen.push_back("enter:" + other->name()); };
    listening->AddComponent<Bustlefield::Utilities::Physics::PhysicsTriggerExitCallback>()->TriggerExit =
        [&](Collider2D* other) { seen.push_back("exit:" + other->name()); };
    int stays = 0;
    listening->AddComponent<Bustlefield::Utilities::Physics::PhysicsTriggerStayCallback>()->TriggerStay =
        [&](Collider2D*) { ++stays; };

    int events = 0;
    PhysicsTarget target;
    target.target = listening;
    target.sceneEvent = [&] { ++events; };
    target.physicsMethods = {M::TriggerEnter, M::TriggerExit};
    auto* zone = Zone();
    // The list takes a copy of the target, so the target has to be filled in before this line.
    zone->AddComponent<PhysicsActions>(std::vector<PhysicsTarget>{target});
    // With its radius of 0.25 the ball touches the box at x = -1.25 after about 0.44 s and leaves
    // it at x = 1.25 after about 1.06 s, well within the 3 s run.
    Ball({-3, 0}, {4, 0});

    World::Instance().RunSeconds(3.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:ball", "exit:ball"}));
    // The scene event runs along with each forwarded method: once for the enter and once for the
    // exit.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(stays, 0);  // stay was not listed for the target
}

TEST_F(Physics, CollisionsAreForwardedWithTheirRecordAndAMethodListedTwiceRunsTwice) {
    using M = PhysicsTarget::PhysicsMethod;
    auto* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 4});
    wall->transform()->SetPosition({2, 0, 0});
    auto* listening = GameObject::Create("fan");
    std::vector<std::string> hits;
    listening->AddComponent<Bustlefield::Utilities::Physics::PhysicsCollisionEnterCallback>()->CollisionEnter =
        [&](const Collision2D& c) { hits.push_back(c.gameObject ? c.gameObject->name() : "?"); };
    PhysicsTarget target;
    target.target = listening;
    // Listing a method twice is kept as two entries, so one contact must reach the listener twice.
    target.physicsMethods = {M::CollisionEnter, M::CollisionEnter};
    PhysicsTarget self;  // a forwarder that names itself must not loop
    self.target = wall;
    self.physicsMethods = {M::CollisionEnter};
    wall->AddComponent<PhysicsActions>(std::vector<PhysicsTarget>{target, self});
    // The wall's near side is at x = 1.5 and the ball's front starts at x = -0.75, so they meet
    // after 2.25 / 6, about 0.38 s.
    Ball({-1, 0}, {6, 0});

    World::Instance().RunSeconds(1.0);
    EXPECT_EQ(hits, (std::vector<std::string>{"ball", "ball"}));
    auto* actions = wall->GetComponent<PhysicsActions>();
    // Two entries from the doubled target and one from the wall itself; the self reference is kept
    // in the list although it must not loop when run.
    EXPECT_EQ(actions->TargetsOf(M::CollisionEnter).size(), 3u);
    EXPECT_TRUE(actions->TargetsOf(M::None).empty());
    // The names are looked up by the enum's value, so both have to stay in the same order.
    EXPECT_EQ(PhysicsActions::m_physicsMethodsNames[static_cast<int>(M::CollisionExit)], "OnCollisionExit2D");
}

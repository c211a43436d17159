// The engine's component kinds: fields written in a file reach the
// components, and a kind with no fields written is a fresh component.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"

using namespace Engine;
using namespace Engine::SceneFiles;

namespace {

// The world, the kinds and the catalogue are shared by the whole process, so they are set up and
// cleared around each test. The world goes before the catalogue, so no component still holds a
// clip or controller when its entry is cleared.
class EngineKinds : public ::testing::Test {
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
    // Builds the objects of a scene text in the active scene.
    BuildReport Build(const std::string& text) {
        // The path is only a name for the error messages; no such file is read.
        auto doc = ParseDocument(text, DocumentKind::Scene, "Scenes/Test.json");
        EXPECT_NE(doc, nullptr);
        // A text that does not parse fails the test but returns an empty report, so the caller
        // goes on without touching a null document.
        return doc ? BuildScene(*doc) : BuildReport{};
    }
    // One object per kind, with nothing written but the kind.
    GameObject* Bare(const std::string& kinds) {
        // The argument is spliced into the components array as it stands, so several kinds
        // separated by commas all land on the same object.
        auto report = Build(R"({"format": 1, "objects": [{"name": "Bare", "components": [)" + kinds + "]}]}");
        EXPECT_EQ(report.errors, 0);
        // Null when nothing was built, which is why callers assert on the result before they use
        // it.
        return report.roots.empty() ? nullptr : report.roots[0];
    }
};

}  // namespace

// Checks presence only, so registering further kinds does not break it. A missing kind is named in
// the failure and the loop goes on, so one run shows them all.
TEST_F(EngineKinds, EveryEngineAreaRegistersItsKinds) {
    std::set<std::string> names;
    for (const auto& n : ComponentKinds::Names()) names.insert(n);
    for (const char* kind : {"SpriteRenderer", "Camera", "Grid", "Tilemap", "TilemapRenderer", "LineRenderer",
                             "ParticleSystem", "Animation", "Animator", "Rigidbody2D", "BoxCollider2D",
                             "CircleCollider2D", "PolygonCollider2D", "RectTransform", "Canvas", "CanvasGroup", "Image",
                             "Text", "Button", "Toggle", "ToggleGroup", "SceneContext"})
        EXPECT_TRUE(names.count(kind)) << kind;
}

// The yardstick is a component added in code, not a list of numbers. Changing a default in a
// component class therefore passes, while a registered kind that writes a default of its own
// fails.
TEST_F(EngineKinds, AKindWithNoFieldsWrittenIsAFreshComponent) {
    // Collects the components made in code, most of them one block at a time, as the counterparts
    // of those built from text.
    GameObject* fresh = GameObject::Create("Fresh");
    GameObject* bare = Bare(R"({"kind": "SpriteRenderer"}, {"kind": "Camera"}, {"kind": "LineRenderer"},
                               {"kind": "Rigidbody2D"}, {"kind": "BoxCollider2D"}, {"kind": "CircleCollider2D"})");
    ASSERT_NE(bare, nullptr);
    {
        auto* a = bare->GetComponent<SpriteRenderer>();
        auto* b = fresh->AddComponent<SpriteRenderer>();
        // Compares the pointers, not the pictures behind them.
        EXPECT_EQ(a->sprite(), b->sprite());
        EXPECT_EQ(a->color(), b->color());
        EXPECT_EQ(a->sortingLayerName(), b->sortingLayerName());
        EXPECT_EQ(a->sortingOrder(), b->sortingOrder());
        EXPECT_EQ(a->flipX(), b->flipX());
        // Checked against a plain true: a component from a file has to start enabled.
        EXPECT_TRUE(a->enabled());
    }
    {
        auto* a = bare->GetComponent<Camera>();
        auto* b = fresh->AddComponent<Camera>();
        // Exact comparison is right for these floats, since a default nobody touched is the same
        // value on both sides.
        EXPECT_EQ(a->orthographicSize(), b->orthographicSize());
        EXPECT_EQ(a->depth(), b->depth());
        EXPECT_EQ(a->cullingMask(), b->cullingMask());
        EXPECT_EQ(a->clearFlags(), b->clearFlags());
        EXPECT_EQ(a->backgroundColor(), b->backgroundColor());
    }
    {
        auto* a = bare->GetComponent<LineRenderer>();
        auto* b = fresh->AddComponent<LineRenderer>();
        EXPECT_EQ(a->positionCount(), b->positionCount());
        EXPECT_EQ(a->useWorldSpace(), b->useWorldSpace());
        EXPECT_EQ(a->loop(), b->loop());
        EXPECT_EQ(a->startWidth(), b->startWidth());
        EXPECT_EQ(a->endWidth(), b->endWidth());
        EXPECT_EQ(a->startColor(), b->startColor());
        EXPECT_EQ(a->endColor(), b->endColor());
    }
    {
        auto* a = bare->GetComponent<Rigidbody2D>();
        auto* b = fresh->AddComponent<Rigidbody2D>();
        EXPECT_EQ(a->bodyType(), b->bodyType());
        EXPECT_EQ(a->simulated(), b->simulated());
        EXPECT_EQ(a->gravityScale(), b->gravityScale());
        EXPECT_EQ(a->mass(), b->mass());
        EXPECT_EQ(a->drag(), b->drag());
        EXPECT_EQ(a->angularDrag(), b->angularDrag());
        EXPECT_EQ(a->freezeRotation(), b->freezeRotation());
    }
    // The colliders are fetched and added inside the comparison itself; each of these types is
    // added to the fresh object only once.
    EXPECT_EQ(bare->GetComponent<BoxCollider2D>()->size(), fresh->AddComponent<BoxCollider2D>()->size());
    EXPECT_EQ(bare->GetComponent<BoxCollider2D>()->isTrigger(), false);
    EXPECT_EQ(bare->GetComponent<CircleCollider2D>()->radius(), fresh->AddComponent<CircleCollider2D>()->radius());

    // A second object from text, compared with further components on the same fresh object.
    GameObject* more = Bare(R"({"kind": "PolygonCollider2D"}, {"kind": "ParticleSystem"}, {"kind": "Grid"})");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetComponent<PolygonCollider2D>()->points(), fresh->AddComponent<PolygonCollider2D>()->points());
    {
        auto* a = more->GetComponent<ParticleSystem>();
        auto* b = fresh->AddComponent<ParticleSystem>();
        // The particle settings are plain public fields in groups, so a kind that filled in a
        // whole group instead of the written fields would show up here.
        EXPECT_EQ(a->main.duration, b->main.duration);
        EXPECT_EQ(a->main.loop, b->main.loop);
        EXPECT_EQ(a->main.startLifetime, b->main.startLifetime);
        EXPECT_EQ(a->main.startSpeed, b->main.startSpeed);
        EXPECT_EQ(a->main.startSize, b->main.startSize);
        EXPECT_EQ(a->main.startColor, b->main.startColor);
        EXPECT_EQ(a->main.maxParticles, b->main.maxParticles);
        EXPECT_EQ(a->main.playOnAwake, b->main.playOnAwake);
        EXPECT_EQ(a->main.simulationSpace, b->main.simulationSpace);
        EXPECT_EQ(a->main.stopAction, b->main.stopAction);
        EXPECT_EQ(a->emission.enabled, b->emission.enabled);
        EXPECT_EQ(a->emission.rateOverTime, b->emission.rateOverTime);
        EXPECT_EQ(a->shape.arc, b->shape.arc);
        EXPECT_EQ(a->shape.direction, b->shape.direction);
        EXPECT_EQ(a->endSizeFactor, b->endSizeFactor);
        EXPECT_EQ(a->particleSprite, b->particleSprite);
    }
    EXPECT_EQ(more->GetComponent<Grid>()->cellSize(), fresh->AddComponent<Grid>()->cellSize());

    GameObject* ui = Bare(R"({"kind": "RectTransform"}, {"kind": "Canvas"}, {"kind": "CanvasGroup"}, {"kind": "Text"},
                             {"kind": "Button"}, {"kind": "Toggle"})");
    ASSERT_NE(ui, nullptr);
    {
        // The short names go in pairs: the first of each pair comes from the text, the second from
        // code.
        auto* a = ui->GetComponent<UI::RectTransform>();
        auto* b = fresh->AddComponent<UI::RectTransform>();
        EXPECT_EQ(a->anchorMin, b->anchorMin);
        EXPECT_EQ(a->anchorMax, b->anchorMax);
        EXPECT_EQ(a->pivot, b->pivot);
        EXPECT_EQ(a->sizeDelta, b->sizeDelta);
        auto* c = ui->GetComponent<UI::Canvas>();
        auto* d = fresh->AddComponent<UI::Canvas>();
        EXPECT_EQ(c->sortingOrder, d->sortingOrder);
        EXPECT_EQ(c->scaleMode, d->scaleMode);
        EXPECT_EQ(c->referenceResolution, d->referenceResolution);
        EXPECT_EQ(c->matchWidthOrHeight, d->matchWidthOrHeight);
        // Compared with a plain 1, so no second CanvasGroup is needed.
        EXPECT_EQ(ui->GetComponent<UI::CanvasGroup>()->alpha, 1.f);
        auto* t = ui->GetComponent<UI::Text>();
        auto* u = fresh->AddComponent<UI::Text>();
        EXPECT_EQ(t->fontSize, u->fontSize);
        EXPECT_EQ(t->alignment, u->alignment);
        EXPECT_EQ(t->raycastTarget, u->raycastTarget);
        EXPECT_EQ(t->richText, u->richText);
        auto* bt = ui->GetComponent<UI::Button>();
        auto* bu = fresh->AddComponent<UI::Button>();
        EXPECT_EQ(bt->pressedColor, bu->pressedColor);
        EXPECT_EQ(bt->disabledColor, bu->disabledColor);
        EXPECT_FALSE(ui->GetComponent<UI::Toggle>()->isOn());
    }
    // The image is compared on two objects of its own, apart from the Text above. The one made in
    // code has no RectTransform added by hand.
    GameObject* image = Bare(R"({"kind": "RectTransform"}, {"kind": "Image"})");
    ASSERT_NE(image, nullptr);
    auto* i = image->GetComponent<UI::Image>();
    auto* j = GameObject::Create("FreshImage")->AddComponent<UI::Image>();
    EXPECT_EQ(i->sprite, j->sprite);
    EXPECT_EQ(i->type, j->type);
    EXPECT_EQ(i->fillAmount, j->fillAmount);
    EXPECT_EQ(i->raycastTarget, j->raycastTarget);
}

// One scene covers plain values, names of enum values, colours in two notations, lists of points
// and references between objects. Each object is then read back through the component's own
// interface.
TEST_F(EngineKinds, WrittenFieldsReachTheComponents) {
    auto report = Build(R"({"format": 1, "objects": [
      {"name": "Sign", "layer": 3, "components": [
        {"kind": "SpriteRenderer", "sprite": "Park/Sign", "color": [1, 0, 0], "sortingLayer": "Default", "order": 7, "flipX": true},
        {"kind": "BoxCollider2D", "isTrigger": true, "size": [2, 3], "offset": [0, 1]},
        {"kind": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]},
      {"name": "Path", "components": [
        {"kind": "LineRenderer", "points": [[0, 0], [1, 1], [2, 0]], "loop": true, "startWidth": 0.3, "endColor": "#00FF00"}]},
      {"name": "Sparks", "components": [
        {"kind": "ParticleSystem", "duration": 2, "loop": false, "bursts": [[0, 5], [0.5, 3]], "simulationSpace": "World",
         "stopAction": "Destroy", "startColor": [1, 1, 0, 0.5]}]},
      {"name": "Canvas", "components": [{"kind": "RectTransform"}, {"kind": "Canvas", "sortingOrder": 30}], "children": [
        {"name": "Tabs", "components": [{"kind": "RectTransform"}, {"kind": "ToggleGroup", "allowSwitchOff": true}]},
        {"name": "Tab", "components": [
          {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"kind": "Toggle", "group": "Canvas/Tabs", "graphic": "Canvas/Tab/Check", "isOn": true}],
         "children": [{"name": "Check", "components": [{"kind": "RectTransform"}, {"kind": "Image", "type": "Filled", "fillAmount": 0.25}]}]},
        {"name": "Title", "components": [{"kind": "RectTransform"}, {"kind": "Text", "text": "乐园", "fontSize": 48, "alignment": "UpperLeft"}]}]},
      {"name": "Context", "components": [{"kind": "SceneContext", "parentScene": "BaseParks"}]}
    ]})");
    EXPECT_EQ(report.errors, 0);
    // The roots come back in the order of the text, and the checks below pick them by index: Sign
    // 0, Path 1, Sparks 2, Canvas 3, Context 4.
    ASSERT_EQ(report.roots.size(), 5u);
    GameObject* sign = report.roots[0];
    EXPECT_EQ(sign->layer(), 3);
    auto* sr = sign->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr->sprite(), nullptr);
    // The address has no picture file to rely on here; the sprite still exists and carries the
    // address as its name.
    EXPECT_EQ(sr->sprite()->name(), "Park/Sign");
    // Three numbers make an opaque colour: the missing alpha becomes 1.
    EXPECT_EQ(sr->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(sr->sortingOrder(), 7);
    EXPECT_TRUE(sr->flipX());
    auto* box = sign->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vector2(2, 3));
    EXPECT_EQ(box->offset(), Vector2(0, 1));
    EXPECT_EQ(sign->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);

    auto* line = report.roots[1]->GetComponent<LineRenderer>();
    // The count is never written; it follows from the three points.
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_TRUE(line->loop());
    EXPECT_FLOAT_EQ(line->startWidth(), 0.3f);
    // Only the start width is written, so the end width has to stay at its default rather than
    // follow it to 0.3.
    EXPECT_FLOAT_EQ(line->endWidth(), 0.1f);
    // The second notation for a colour: six hex digits, again with alpha 1.
    EXPECT_EQ(line->endColor(), Color(0, 1, 0, 1));

    auto* ps = report.roots[2]->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps->main.duration, 2);
    EXPECT_FALSE(ps->main.loop);
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    // A burst is written as a time and a count, so [0.5, 3] is 3 particles at half a second. The
    // second entry is checked because its two numbers differ from zero and from each other.
    EXPECT_EQ(ps->emission.bursts[1].count, 3);
    EXPECT_FLOAT_EQ(ps->emission.bursts[1].time, 0.5f);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Destroy);

    GameObject* canvas = report.roots[3];
    EXPECT_EQ(canvas->GetComponent<UI::Canvas>()->sortingOrder, 30);
    auto* group = canvas->transform()->Find("Tabs")->gameObject()->GetComponent<UI::ToggleGroup>();
    auto* tab = canvas->transform()->Find("Tab")->gameObject()->GetComponent<UI::Toggle>();
    // The text gives a path from the root, Canvas/Tabs, and the field receives the ToggleGroup on
    // that object, not the object.
    EXPECT_EQ(tab->group, group);
    // Setting the group also enters the toggle in the group's own list, and exactly once.
    EXPECT_EQ(group->toggles(), (std::vector<UI::Toggle*>{tab}));
    EXPECT_TRUE(tab->isOn());
    // Here the path gives the object itself. Check is written after the toggle and below it, so a
    // reference may point at something further down in the text.
    EXPECT_EQ(tab->graphic, canvas->transform()->Find("Tab/Check")->gameObject());
    // The toggle is on, so its graphic has to be left active once the build is done.
    EXPECT_TRUE(tab->graphic->activeSelf());
    auto* check = canvas->transform()->Find("Tab/Check")->gameObject()->GetComponent<UI::Image>();
    EXPECT_EQ(check->type, UI::ImageType::Filled);
    EXPECT_FLOAT_EQ(check->fillAmount, 0.25f);
    auto* title = canvas->transform()->Find("Title")->gameObject()->GetComponent<UI::Text>();
    // Text outside ASCII has to arrive unchanged, byte for byte.
    EXPECT_EQ(title->text(), "乐园");
    EXPECT_EQ(title->fontSize, 48);
    EXPECT_EQ(title->alignment, UI::TextAnchor::UpperLeft);

    // Only the stored name is checked; the scene it names does not have to be loaded for the build
    // to succeed.
    EXPECT_EQ(report.roots[4]->GetComponent<DI::SceneContext>()->parentScene(), "BaseParks");
}

// Five fields get a value of the right form that their component cannot take. The build has to
// report each at its place and carry on with the rest.
TEST_F(EngineKinds, SettersThatCannotTakeTheirValueAreLoggedAtTheirPlace) {
    Log::Capture log;
    // Plain exists but has no ToggleGroup, so the fault reported is the missing component and not
    // a missing object.
    auto report = Build(R"({"format": 1, "objects": [
      {"name": "Tab", "components": [{"kind": "Toggle", "group": "Plain", "isOn": true}]},
      {"name": "Plain"},
      {"name": "Shape", "components": [{"kind": "PolygonCollider2D", "points": [[0, 0], [1, 0]]}, {"kind": "Camera", "orthographicSize": -1}]},
      {"name": "Player", "components": [{"kind": "Animation", "clip": "Clips/Wave"}, {"kind": "Animator", "controller": "Clips/Wave"}]}
    ]})");
    // One each for the group, the points, the camera size, the clip and the controller. Shape and
    // Player bring two each, so the first error on an object does not end its build.
    EXPECT_EQ(report.errors, 5);
    // A message runs from the file through the object to the kind and field, then the reason, so a
    // reader can find the place in the text.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Test.json: Tab: Toggle.group: the object \"Plain\" has no ToggleGroup"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Test.json: Shape: PolygonCollider2D.points: a polygon needs at least 3 points"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Test.json: Shape: Camera.orthographicSize: the view's half height is positive"));
    // Another test here registers a clip at this very address, so this check relies on TearDown
    // clearing the catalogue.
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Test.json: Player: Animation.clip: no animation clip at address \"Clips/Wave\""));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Scenes/Test.json: Player: Animator.controller: no animator controller at address"));
    // The rest of the object is as the file says, or as a fresh component.
    EXPECT_TRUE(report.roots[0]->GetComponent<UI::Toggle>()->isOn());
    // The refused group stays null, yet isOn, written after it in the same component, was still
    // applied.
    EXPECT_EQ(report.roots[0]->GetComponent<UI::Toggle>()->group, nullptr);
    // The refused -1 leaves the default of 5 in place.
    EXPECT_EQ(report.roots[2]->GetComponent<Camera>()->orthographicSize(), 5);
}

// Registers a clip and a controller under addresses, then lets a scene text name them. It is the
// counterpart of the test above, where the same fields find nothing.
TEST_F(EngineKinds, ClipsAndControllersComeFromTheCatalogue) {
    // What is registered is a function that makes the clip, together with its type. It has to be
    // in place before Build, which looks the address up.
    Assets::Catalogue::Register<AnimationClip>("Clips/Wave", [] {
        auto clip = std::make_shared<AnimationClip>("Wave");
        clip->SetCurve("", "localScale.x", {{0, 1}, {1, 2}});
        return clip;
    });
    // Registered under another type than the clip; the Animator's field asks for this one.
    Assets::Catalogue::Register<AnimatorController>("Controllers/Door", [] {
        auto c = std::make_shared<AnimatorController>("Door");
        c->AddState("Closed");
        c->AddState("Open");
        return c;
    });
    auto report = Build(R"({"format": 1, "objects": [{"name": "Flag", "components": [
        {"kind": "Animation", "clip": "Clips/Wave", "playAutomatically": false},
        {"kind": "Animator", "controller": "Controllers/Door", "speed": 2}]}]})");
    EXPECT_EQ(report.errors, 0);
    auto* anim = report.roots[0]->GetComponent<Animation>();
    ASSERT_NE(anim->clip(), nullptr);
    EXPECT_EQ(anim->clip()->name(), "Wave");
    // A written false has to reach the field. It also keeps the clip from being started by the
    // component itself.
    EXPECT_FALSE(anim->playAutomatically);
    auto* animator = report.roots[0]->GetComponent<Animator>();
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController()->name(), "Door");
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    // The component holds the clip, yet the catalogue counts no reference, so filling a field from
    // a file leaves nothing to be released later.
    EXPECT_EQ(Assets::Catalogue::ReferenceCount("Clips/Wave"), 0);
}

TEST_F(EngineKinds, TheExampleOfTheFormatsReadmeLoadsCleanly) {
    // The README beside the scene files shows one small example: it must stay true.
    std::ifstream in(Paths::Data("Scenes/README.md"));
    // Stops with the path when the file cannot be opened; otherwise the failure would only show as
    // a missing example further down.
    ASSERT_TRUE(in) << Paths::Data("Scenes/README.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    auto start = readme.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence, 8 characters with its line break, so start is the first character
    // of the JSON and the search for the closing fence cannot find the opening one.
    start += 8;
    auto end = readme.find("```", start);
    ASSERT_NE(end, std::string::npos);
    Log::Capture log;
    auto report = Build(readme.substr(start, end - start));
    EXPECT_EQ(report.errors, 0);
    // Looks at the log as well as the count, so an error logged without being counted would fail
    // too.
    EXPECT_FALSE(log.Contains(Log::Level::Error, "[SceneFiles]"));
    ASSERT_EQ(report.roots.size(), 2u);
    // The numbers from here on are those of the example in the README, so editing the example
    // means editing these checks.
    auto* slot = report.roots[1]->transform()->Find("Slot 1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->gameObject()->layer(), 9);
    // A channel of 208 out of 255, compared exactly: the reader has to arrive at the very same
    // float as this division.
    EXPECT_EQ(slot->gameObject()->GetComponent<SpriteRenderer>()->color(), Color(1, 208 / 255.f, 0, 1));
    // Counts the cells that were really painted, so an example whose tiles are skipped without an
    // error would still fail.
    EXPECT_EQ(report.roots[1]->transform()->Find("Road")->gameObject()->GetComponent<Tilemap>()->PaintedCells().size(), 9u);
}

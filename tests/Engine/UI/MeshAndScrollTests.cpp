#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Tilemap.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/TextOutline.h"
#include "Engine/UI/UI.h"
#include "tests/support/WindowPixels.h"

using namespace Engine;
using namespace Engine::UI;

namespace {
class MeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 200;
        o.height = 200;
        Window::Open(o).SetClearColor(0, 0, 0);
        Install();
        SetScreenSize({0, 0});
        EventSystem::Current().Reset();
        canvas = CreateCanvas("UI", 0);
        canvas->scaleMode = ScaleMode::ConstantPixelSize;
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
    Canvas* canvas = nullptr;
};

struct Tint : Behaviour, IMeshModifier {
    int runs = 0;
    void ModifyMesh(VertexHelper& vh) override {
        ++runs;
        for (auto& v : vh.vertices()) v.color = {255, 0, 0, 255};
    }
};

struct Listener : Behaviour, ICanvasGroupChangedHandler {
    int notices = 0;
    void OnCanvasGroupChanged() override { ++notices; }
};
}  // namespace

TEST_F(MeshTest, AGraphicFillsItsMeshOnceUntilDirtyAndEffectsRewriteIt) {
    GameObject* go = CreateUIObject("quad", canvas->transform());
    go->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    auto* g = go->AddComponent<MaskableGraphic>();
    auto* tint = go->AddComponent<Tint>();
    const VertexHelper& vh = g->UpdateGeometry();
    EXPECT_EQ(vh.currentVertCount(), 4);
    EXPECT_EQ(vh.currentIndexCount(), 6);
    EXPECT_EQ(vh.vertices()[0].position, (Vector3{-50, -50, 0}));
    g->UpdateGeometry();
    EXPECT_EQ(tint->runs, 1);
    g->SetVerticesDirty();
    g->UpdateGeometry();
    EXPECT_EQ(tint->runs, 2);
    go->GetComponent<RectTransform>()->sizeDelta = {120, 100};  // a new size rebuilds too
    g->UpdateGeometry();
    EXPECT_EQ(tint->runs, 3);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    EXPECT_EQ(stream.size(), 6u);

    Window::Main()->Render();
    unsigned char r, gr, b;
    ASSERT_TRUE(Window::Main()->ReadPixel(100, 100, r, gr, b));
    EXPECT_EQ(r, 255);  // drawn as triangles in the effect's colour
    EXPECT_EQ(gr, 0);
    ASSERT_TRUE(Window::Main()->ReadPixel(10, 10, r, gr, b));
    EXPECT_EQ(r, 0);
}

TEST_F(MeshTest, CanvasGroupsFadeMeshesAndNotifyTheSubtree) {
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* child = CreateUIObject("child", panel->transform());
    auto* listener = child->AddComponent<Listener>();
    group->SetAlpha(0.5f);
    group->SetAlpha(0.5f);
    group->SetInteractable(false);
    EXPECT_EQ(listener->notices, 2);
    child->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    child->AddComponent<MaskableGraphic>()->color = Color::White();
    Window::Main()->Render();
    unsigned char r, g, b;
    ASSERT_TRUE(Window::Main()->ReadPixel(100, 100, r, g, b));
    EXPECT_NEAR(r, 128, 2);
}

TEST_F(MeshTest, HitOnlyGraphicsCatchPointersWithoutDrawing) {
    GameObject* go = CreateUIObject("hit", canvas->transform());
    go->GetComponent<RectTransform>()->Stretch();
    go->AddComponent<HitOnlyGraphic>();
    Window::Main()->Render();
    unsigned char r, g, b;
    ASSERT_TRUE(Window::Main()->ReadPixel(100, 100, r, g, b));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(EventSystem::Current().Raycast({100, 100}), go);
}

TEST_F(MeshTest, ScrollViewsDragGlideAndStopInside) {
    GameObject* view = CreateUIObject("view", canvas->transform());
    auto* vr = view->GetComponent<RectTransform>();
    vr->sizeDelta = {100, 100};
    view->AddComponent<HitOnlyGraphic>();
    auto* sr = view->AddComponent<ScrollRect>();
    sr->vertical = false;
    GameObject* content = CreateUIObject("content", view->transform());
    auto* cr = content->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = cr->pivot = {0, 1};
    cr->sizeDelta = {400, 100};
    sr->content = cr;
    std::vector<Vector2> notices;
    sr->onValueChanged.push_back([&](Vector2 p) { notices.push_back(p); });
    World::Instance().RunFrame();
    notices.clear();

    // Drag left by 60 pixels over three frames.
    EventSystem::Current().PointerDown({100, 100});
    for (int i = 1; i <= 3; ++i) {
        EventSystem::Current().PointerMove({100.f - 20 * i, 100});
        World::Instance().RunFrame();
    }
    EventSystem::Current().PointerUp({40, 100});
    EXPECT_FLOAT_EQ(cr->anchoredPosition.x, -60);
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_NEAR(sr->normalizedPosition().x, 60.f / 300, 1e-5);
    EXPECT_LT(sr->velocity().x, 0);
    // The glide carries on, slows and stops, never past the content's end.
    World::Instance().RunFrames(5);
    float after = cr->anchoredPosition.x;
    EXPECT_LT(after, -60);
    World::Instance().RunSeconds(10);
    EXPECT_EQ(sr->velocity().x, 0);
    EXPECT_GE(cr->anchoredPosition.x, -300);
    sr->SetNormalizedPosition({1.f, 0});
    EXPECT_FLOAT_EQ(cr->anchoredPosition.x, -300);
}

// A scroll view's viewport with a mask: its content is drawn and hit only inside it, nested masks
// cut to both rectangles, and the frame's observer hears the part each graphic shows.
TEST_F(MeshTest, AMaskCutsWhatItsChildrenDrawAndTakeToItsRectangle) {
    // The view spans pixels 50..149 both ways; its content is a white column far taller than it.
    GameObject* view = CreateUIObject("view", canvas->transform());
    view->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    view->AddComponent<RectMask2D>();
    GameObject* column = CreateUIObject("column", view->transform());
    column->GetComponent<RectTransform>()->sizeDelta = {60, 400};
    column->AddComponent<Image>()->color = Color::White();
    // A tile wholly below the view, and an inner mask that keeps only the view's left half.
    GameObject* below = CreateUIObject("below", view->transform());
    below->GetComponent<RectTransform>()->anchoredPosition = {0, -90};
    below->GetComponent<RectTransform>()->sizeDelta = {40, 20};
    below->AddComponent<Image>()->color = Color::White();
    GameObject* inner = CreateUIObject("inner", view->transform());
    auto* innerRect = inner->GetComponent<RectTransform>();
    innerRect->anchoredPosition = {-50, 0};
    innerRect->sizeDelta = {100, 300};
    inner->AddComponent<RectMask2D>();
    GameObject* bar = CreateUIObject("bar", inner->transform());
    bar->GetComponent<RectTransform>()->sizeDelta = {300, 10};
    bar->AddComponent<Image>()->color = Color(1, 0, 0, 1);

    std::vector<ShownGraphic> shown;
    SetFrameObserver([&](const std::vector<ShownGraphic>& frame) { shown = frame; });
    Window::Main()->Render();
    SetFrameObserver(nullptr);

    struct Case { int x, y; unsigned char r, g; const char* where; };
    const Case cases[] = {
        {100, 60, 255, 255, "the column inside the view"},      {100, 149, 255, 255, "the view's last row"},
        {100, 150, 0, 0, "the column just under the view"},     {100, 20, 0, 0, "the column above the view"},
        {60, 100, 255, 0, "the bar in both masks"},              {49, 100, 0, 0, "the bar left of the view"},
        {110, 100, 255, 255, "the bar right of the inner mask"}, {100, 185, 0, 0, "the tile under the view"},
    };
    for (const Case& c : cases) {
        unsigned char r, g, b;
        ASSERT_TRUE(Window::Main()->ReadPixel(c.x, c.y, r, g, b));
        EXPECT_EQ(r, c.r) << c.where;
        EXPECT_EQ(g, c.g) << c.where;
    }
    EXPECT_EQ(EventSystem::Current().Raycast({100, 60}), column);
    EXPECT_EQ(EventSystem::Current().Raycast({100, 20}), nullptr) << "no tap reaches the column outside the view";
    EXPECT_EQ(EventSystem::Current().Raycast({100, 185}), nullptr) << "nor the hidden tile";

    auto find = [&](const GameObject* go) -> const ShownGraphic* {
        for (const auto& s : shown)
            if (s.graphic->gameObject() == go) return &s;
        return nullptr;
    };
    ASSERT_NE(find(column), nullptr);
    EXPECT_EQ(find(column)->visible, (Rect{70, 50, 60, 100}));
    EXPECT_TRUE(find(column)->clipped());
    EXPECT_EQ(find(below), nullptr) << "a graphic its mask hides is not shown";
    ASSERT_NE(find(bar), nullptr);
    EXPECT_EQ(find(bar)->visible, (Rect{50, 95, 50, 10}));
}

TEST_F(MeshTest, SafeAreaDefaultsToTheScreen) {
    EXPECT_EQ(SafeArea(), (Rect{0, 0, 200, 200}));
    SetSafeArea({0, 10, 200, 180});
    EXPECT_EQ(SafeArea(), (Rect{0, 10, 200, 180}));
    SetSafeArea({});
    EXPECT_EQ(Orientation(), ScreenOrientation::Portrait);
}

namespace {
// A mesh given from outside: what a graphic of the game (an overlay, a polygon) fills.
struct GivenMesh : MaskableGraphic {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

protected:
    void OnPopulateMesh(VertexHelper& vh) override { vh.Fill(vertices, indices); }
};

// The overlay's grid (in the 200 × 200 canvas, origin at its centre, y up):
// columns and rows at -100, -20, 20, 100, every cell a quad but the middle one.
GivenMesh* OverlayWithAHole(Canvas* canvas, Color32 colour) {
    GameObject* go = CreateUIObject("overlay", canvas->transform());
    go->GetComponent<RectTransform>()->Stretch();
    auto* mesh = go->AddComponent<GivenMesh>();
    const float lines[4] = {-100, -20, 20, 100};
    for (float y : lines)
        for (float x : lines) mesh->vertices.push_back({{x, y, 0}, colour, {0, 0}});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;  // the hole
            const int a = row * 4 + col, b = a + 1, d = a + 4, e = d + 1;
            mesh->indices.insert(mesh->indices.end(), {a, d, e, e, b, a});
        }
    return mesh;
}
}  // namespace

TEST_F(MeshTest, AnOverlayMeshOfQuadsDarkensAllButItsHole) {
    // The window clears to black; a white panel below shows what the overlay halves.
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color::White();
    OverlayWithAHole(canvas, {0, 0, 0, 128});
    Window::Main()->Render();
    struct Case { int x, y, expected; const char* where; };
    // Screen rows grow downwards; the hole spans pixels 80 to 119 both ways.
    const Case cases[] = {
        {100, 100, 255, "the hole's middle"}, {80, 80, 255, "the hole's first pixel"},
        {119, 119, 255, "the hole's last pixel"}, {79, 100, 127, "left of the hole"},
        {120, 100, 127, "right of the hole"}, {100, 79, 127, "above the hole"},
        {100, 120, 127, "below the hole"}, {0, 0, 127, "a corner"}, {199, 199, 127, "the far corner"},
        {40, 100, 127, "where two quads meet (no seam blended twice)"}, {20, 20, 127, "inside a corner quad"},
    };
    for (const Case& c : cases) {
        unsigned char r, g, b;
        ASSERT_TRUE(Window::Main()->ReadPixel(c.x, c.y, r, g, b));
        EXPECT_NEAR(r, c.expected, 1) << c.where;
    }
}

TEST_F(MeshTest, AMeshThatIsNoRectangleIsStillDrawnAsItsTriangles) {
    // One triangle with a right angle at the bottom left, and a quad whose
    // corners have two colours (a gradient): neither is filled as a rectangle.
    auto* go = CreateUIObject("triangle", canvas->transform());
    go->GetComponent<RectTransform>()->Stretch();
    auto* mesh = go->AddComponent<GivenMesh>();
    const Color32 red{255, 0, 0, 255};
    mesh->vertices = {{{-100, -100, 0}, red, {0, 0}}, {{-100, 100, 0}, red, {0, 0}}, {{100, -100, 0}, red, {0, 0}}};
    mesh->indices = {0, 1, 2};
    auto* fade = CreateUIObject("gradient", canvas->transform());
    fade->GetComponent<RectTransform>()->Stretch();
    auto* quad = fade->AddComponent<GivenMesh>();
    const Color32 black{0, 0, 0, 255}, green{0, 255, 0, 255};
    quad->vertices = {{{50, 50, 0}, black, {0, 0}}, {{50, 100, 0}, green, {0, 0}}, {{100, 100, 0}, green, {0, 0}},
                      {{100, 50, 0}, black, {0, 0}}};
    quad->indices = {0, 1, 2, 2, 3, 0};
    Window::Main()->Render();
    unsigned char r, g, b;
    ASSERT_TRUE(Window::Main()->ReadPixel(20, 180, r, g, b));  // bottom left: the red triangle
    EXPECT_EQ(r, 255);
    ASSERT_TRUE(Window::Main()->ReadPixel(190, 150, r, g, b));  // bottom right: nothing
    EXPECT_EQ(r, 0);
    ASSERT_TRUE(Window::Main()->ReadPixel(175, 2, r, g, b));  // the gradient's top: green
    EXPECT_GT(g, 200);
    ASSERT_TRUE(Window::Main()->ReadPixel(175, 48, r, g, b));  // its bottom: nearly black
    EXPECT_LT(g, 60);
}

TEST_F(MeshTest, ALookedAtFrameTellsItsTextsAndDrawsNoPixel) {
    auto* window = Window::Main();
    window->SetHeadlessRaster(false);
    std::vector<std::string> heard;
    Text::SetDrawObserver([&](const Text&, const std::string& plain) { heard.push_back(plain); });
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color::White();
    GameObject* label = CreateUIObject("label", canvas->transform());
    label->GetComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->SetText("<b>Open</b>");
    World::Instance().RunFrames(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Open"}));  // once per change, tags removed, as a drawn frame tells it
    unsigned char r, g, b;
    ASSERT_TRUE(window->ReadPixel(5, 5, r, g, b));
    EXPECT_EQ(r, 0);  // nothing rasterised: the panel is not in the pixels
    EXPECT_EQ(window->rasterisedFrames(), 0);
    EXPECT_EQ(window->lookedFrames(), 3);

    // The frame of a screenshot is rasterised, and its text is not told again.
    const std::string shot = ::testing::TempDir() + "/looked-frame.png";
    window->CaptureNextFrame(shot);
    World::Instance().RunFrame();
    ASSERT_TRUE(window->ReadPixel(5, 5, r, g, b));
    EXPECT_EQ(r, 255);
    EXPECT_TRUE(window->LastScreenshotWritten());
    EXPECT_EQ(heard.size(), 1u);

    // A hidden text tells nothing; a new one is told on the next look.
    label->SetActive(false);
    text->SetText("Hidden");
    World::Instance().RunFrame();
    label->SetActive(true);
    text->SetText("Close");
    World::Instance().RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"Open", "Close"}));
    Text::SetDrawObserver(nullptr);
}

TEST_F(MeshTest, ADimBlendedInPlaceGivesSdlsOwnPixels) {
    // Panels of many colours under a dim image and a half-dark overlay with a hole.
    for (int i = 0; i < 100; ++i) {
        GameObject* cell = CreateUIObject("cell", canvas->transform());
        auto* rt = cell->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {static_cast<float>(i % 10 * 20), static_cast<float>(i / 10 * 20)};
        rt->sizeDelta = {20, 20};
        cell->AddComponent<Image>()->color = {(i * 37 % 256) / 255.f, (i * 91 % 256) / 255.f, (i * 53 % 256) / 255.f, 1};
    }
    GameObject* dim = CreateUIObject("dim", canvas->transform());
    dim->GetComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = {0.2f, 0.4f, 0.6f, 0.3f};
    OverlayWithAHole(canvas, {10, 20, 30, 128});
    auto* window = Window::Main();
    window->Render();  // in place, on the headless frame
    std::vector<unsigned char> inPlace;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            unsigned char r, g, b;
            ASSERT_TRUE(window->ReadPixel(x, y, r, g, b));
            inPlace.insert(inPlace.end(), {r, g, b});
        }
    // The same frame into a texture: SDL blends it.
    SDL_Renderer* sdl = window->Renderer();
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 200, 200);
    ASSERT_TRUE(target);
    ASSERT_EQ(SDL_SetRenderTarget(sdl, target), 0);
    window->Render();
    std::vector<uint32_t> bySdl(200 * 200);
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, bySdl.data(), 200 * 4), 0);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    int differing = 0;
    for (size_t i = 0; i < bySdl.size(); ++i) {
        const uint32_t p = bySdl[i];
        differing += inPlace[i * 3] != ((p >> 16) & 0xFF) || inPlace[i * 3 + 1] != ((p >> 8) & 0xFF) ||
                     inPlace[i * 3 + 2] != (p & 0xFF);
    }
    EXPECT_EQ(differing, 0);
}

namespace {
// A rounded button's kind of mesh: an offset shadow quad under a body fan
// whose rim vertices fade out (soft edges), over panels of many colours.
GivenMesh* SoftButton(Canvas* canvas, Color32 body) {
    for (int i = 0; i < 25; ++i) {
        GameObject* cell = CreateUIObject("cell", canvas->transform());
        auto* rt = cell->GetComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {static_cast<float>(i % 5 * 40), static_cast<float>(i / 5 * 40)};
        rt->sizeDelta = {40, 40};
        cell->AddComponent<Image>()->color = {(i * 37 % 256) / 255.f, (i * 91 % 256) / 255.f, (i * 53 % 256) / 255.f, 1};
    }
    GameObject* go = CreateUIObject("button", canvas->transform());
    go->GetComponent<RectTransform>()->sizeDelta = {90, 50};
    auto* mesh = go->AddComponent<GivenMesh>();
    const Color32 shadow{0, 0, 0, 90};
    mesh->vertices = {{{-41.3f, -29.6f, 0}, shadow, {}}, {{48.7f, -29.6f, 0}, shadow, {}},
                      {{48.7f, 20.4f, 0}, shadow, {}}, {{-41.3f, 20.4f, 0}, shadow, {}}};
    mesh->indices = {0, 1, 2, 2, 3, 0};
    const int centre = 4;
    mesh->vertices.push_back({{0.5f, 0.25f, 0}, body, {}});
    Color32 rim = body;
    rim.a = 0;
    constexpr int kRim = 12;
    for (int k = 0; k < kRim; ++k) {
        const float t = static_cast<float>(k) * 6.2831853f / kRim;
        mesh->vertices.push_back({{45.3f * std::cos(t), 25.7f * std::sin(t), 0}, k % 2 ? body : rim, {}});
        mesh->indices.insert(mesh->indices.end(), {centre, centre + 1 + k, centre + 1 + (k + 1) % kRim});
    }
    return mesh;
}

// The headless frame's pixels, and the same scene drawn into a texture, where
// every mesh is rasterised by SDL directly.
std::vector<uint32_t> FramePixels() {
    SDL_Surface* s = Window::Main()->headlessSurface();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}
std::vector<uint32_t> DrawnDirectly() {
    auto* window = Window::Main();
    SDL_Renderer* sdl = window->Renderer();
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 200, 200);
    std::vector<uint32_t> out(200 * 200);
    SDL_SetRenderTarget(sdl, target);
    window->Render();
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 200 * 4);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_DestroyTexture(target);
    return out;
}
// The largest difference of a colour channel, and how many pixels the two
// frames differ in at all (the mesh must be in the picture: it differs from
// the background alone).
int LargestChannelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}
}  // namespace

TEST_F(MeshTest, AStillMeshKeptAsAPictureDrawsTheSamePixelsAndFollowsEveryChange) {
    GivenMesh* button = SoftButton(canvas, {250, 180, 40, 235});
    auto* window = Window::Main();
    auto* rt = button->GetComponent<RectTransform>();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the first frame, drawn directly", [] {}},
        {"the second frame, its picture made", [] {}},
        {"a frame from the kept picture", [] {}},
        {"moved by whole pixels: the picture at its new place", [&] { rt->anchoredPosition = {17, -9}; }},
        {"moved by part of a pixel: drawn directly", [&] { rt->anchoredPosition = {17.4f, -9.3f}; }},
        {"recoloured", [&] { for (auto& v : button->vertices) v.color.g = 40; button->SetVerticesDirty(); }},
        {"faded by its colour's alpha", [&] { button->color.a = 0.5f; }},
        {"still again, from its picture", [] {}},
    };
    const std::vector<uint32_t> withoutButton = [&] {
        button->SetEnabled(false);
        std::vector<uint32_t> pixels = DrawnDirectly();
        button->SetEnabled(true);
        return pixels;
    }();
    for (const Step& step : steps) {
        step.change();
        window->Render();
        const std::vector<uint32_t> drawn = FramePixels(), direct = DrawnDirectly();
        EXPECT_LE(LargestChannelDifference(drawn, direct), 2) << step.what;
        EXPECT_GT(LargestChannelDifference(drawn, withoutButton), 100) << step.what;
    }
}

// Texts are blended onto the headless frame by the interface itself, not by
// SDL's blit: over a coloured panel, plain, outlined, faded by a group, half
// off the screen and in Chinese, the frame holds the very bytes SDL draws.
TEST_F(MeshTest, TextsBlendedOntoTheFrameHoldTheBytesSdlDrawsThem) {
    auto* panel = CreateUIObject("panel", canvas->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    panel->AddComponent<Image>()->color = Color(0.2f, 0.5f, 0.8f, 1);
    auto label = [&](const char* name, const char* words, Vector2 at, Color colour) {
        auto* go = CreateUIObject(name, panel->transform());
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {180, 40};
        auto* text = go->AddComponent<Text>();
        text->SetText(words);
        text->fontSize = 24;
        text->color = colour;
        return text;
    };
    label("plain", "Park report", {0, 70}, Color(1, 1, 1, 1));
    SetOutline(label("outlined", "Gold 1,250", {0, 25}, Color(1, 0.9f, 0.2f, 1)));
    auto* faded = label("faded", "Upgrade", {0, -20}, Color(0.1f, 0.1f, 0.1f, 1));
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.45f;
    label("off the edge", "Task board", {-110, -55}, Color(1, 1, 1, 0.8f));
    label("chinese", "乐园满员啦！", {10, -85}, Color(1, 1, 1, 1));
    const std::vector<uint32_t> withoutTexts = [&] {
        for (auto* child : panel->transform()->children()) child->gameObject()->SetActive(false);
        std::vector<uint32_t> pixels = DrawnDirectly();
        for (auto* child : panel->transform()->children()) child->gameObject()->SetActive(true);
        return pixels;
    }();
    for (int frame = 0; frame < 3; ++frame) {
        Window::Main()->Render();
        const std::vector<uint32_t> drawn = FramePixels(), direct = DrawnDirectly();
        EXPECT_EQ(LargestChannelDifference(drawn, direct), 0) << "frame " << frame;
        EXPECT_TRUE(drawn == direct) << "frame " << frame;
        EXPECT_GT(LargestChannelDifference(drawn, withoutTexts), 100) << "the texts are drawn, frame " << frame;
    }
}

namespace {
// A park under the interface: a camera that clears, a ground of tiles, a
// still sprite and a walker.
struct ParkUnderTheInterface {
    Camera* cam = nullptr;
    SpriteRenderer* house = nullptr;
    SpriteRenderer* walker = nullptr;
    SpriteRenderer* flag = nullptr;
    ParkUnderTheInterface() {
        auto* camObject = GameObject::Create("cam");
        cam = camObject->AddComponent<Camera>();  // 20 pixels per unit in the 200 × 200 window
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor({0, 0, 1, 1});
        auto* gridObject = GameObject::Create("Grid");
        gridObject->AddComponent<Grid>()->SetCellSize({0.5f, 0.5f, 0});
        auto* mapObject = GameObject::Create("Ground", gridObject->transform());
        auto* map = mapObject->AddComponent<Tilemap>();
        mapObject->AddComponent<TilemapRenderer>();
        for (int x = -12; x < 12; ++x)
            for (int y = -12; y < 12; ++y) map->SetTile({x, y}, Tile::Named((x + y) % 2 ? "Sand" : "Grass"));
        auto sprite = [](const char* name, const char* picture, Vector3 at, int order) {
            auto* object = GameObject::Create(name);
            object->transform()->SetPosition(at);
            object->transform()->SetLocalScale({3, 3, 1});
            auto* r = object->AddComponent<SpriteRenderer>();
            r->SetSprite(Sprite::Procedural(picture));
            r->SetSortingOrder(order);
            return r;
        };
        house = sprite("house", "Square", {2, 2, 0}, 1);
        walker = sprite("walker", "Circle", {-1.5f, 0, 0}, 2);  // next to the hole
        walker->SetColor({1, 1, 1, 0.7f});
        // Still and translucent, over the walker's path: drawn over the ground every frame while the walker walks.
        flag = sprite("flag", "Square", {-0.5f, -0.5f, 0}, 3);
        flag->SetColor({0.2f, 0.4f, 1, 0.5f});
    }
};
}  // namespace

// The kept ground picture of a still park comes into the frame as it is drawn
// over, and where the interface's dim covers it first it comes in dimmed: every
// frame must show what drawing it all directly shows (within two levels).
TEST_F(MeshTest, AParkUnderADimDrawsAsDirectDrawingWouldWhateverMovesOverOrUnderIt) {
    ParkUnderTheInterface park;
    GameObject* panel = CreateUIObject("panel", canvas->transform());
    auto* panelRect = panel->GetComponent<RectTransform>();
    panelRect->sizeDelta = {60, 30};
    panelRect->anchoredPosition = {-50, 60};
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = {1, 1, 1, 0.8f};
    GivenMesh* overlay = OverlayWithAHole(canvas, {0, 0, 0, 150});
    GameObject* badge = CreateUIObject("badge", canvas->transform());  // over the dim
    badge->GetComponent<RectTransform>()->sizeDelta = {20, 20};
    badge->AddComponent<Image>()->color = {1, 0, 0, 1};
    // A text in a corner, over the dim and, once it goes, over the ground alone:
    // its soft edges show it drawn once on what lies below.
    GameObject* label = CreateUIObject("label", canvas->transform());
    auto* labelRect = label->GetComponent<RectTransform>();
    labelRect->sizeDelta = {90, 30};
    labelRect->anchoredPosition = {50, -75};
    label->AddComponent<Text>()->SetText("Bustle");

    using Frame = TestSupport::WindowFrame;
    auto read = [] { return TestSupport::ReadWindow(200, 200); };
    // The same state with no kept picture to start from: a picture of another
    // background is made, then the first frame back draws directly.
    auto direct = [&] {
        park.cam->SetBackgroundColor({1, 0, 1, 1});
        for (int i = 0; i < 3; ++i) World::Instance().RunFrame();
        park.cam->SetBackgroundColor({0, 0, 1, 1});
        World::Instance().RunFrame();
        return read();
    };
    const Vector3 walkerFrom = park.walker->transform()->position();
    struct Step {
        const char* what;
        std::function<void(int)> change;  // the state of the step's frame n
    };
    const std::vector<Step> steps = {
        {"a still park under the dim", [](int) {}},
        {"the walker walks under the dim and through the hole",
         [&](int n) { park.walker->transform()->SetPosition(walkerFrom + Vector3{0.4f * static_cast<float>(n + 1), 0, 0}); }},
        {"the panel under the dim changes colour", [&](int) { panelImage->color = {0.2f, 1, 0.2f, 0.6f}; }},
        {"the dim darkens", [&](int) {
             for (auto& v : overlay->vertices) v.color = {0, 0, 0, 200};
             overlay->SetVerticesDirty();
         }},
        {"the house moves under the dim", [&](int) { park.house->transform()->SetPosition({-1, -2, 0}); }},
        {"the dim goes", [&](int) { overlay->SetEnabled(false); }},
        {"the walker walks with no dim",
         [&](int n) { park.walker->transform()->SetPosition(walkerFrom + Vector3{-0.4f * static_cast<float>(n + 1), 0, 0}); }},
        {"the dim comes back", [&](int) { overlay->SetEnabled(true); }},
    };
    constexpr int kFrames = 4;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<Frame> shown;
        for (int n = 0; n < kFrames; ++n) {
            step.change(n);
            World::Instance().RunFrame();
            shown.push_back(read());
        }
        for (int n = 0; n < kFrames; ++n) {
            SCOPED_TRACE(n);
            step.change(n);
            EXPECT_EQ(TestSupport::PixelsApart(shown[static_cast<size_t>(n)], direct(), 2), 0);
        }
    }
}

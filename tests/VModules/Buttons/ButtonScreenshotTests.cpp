// A test canvas with a rounded, outlined, gradient button drawn headless and
// compared with the committed reference image. Set BUSTLEFIELD_WRITE_REFERENCE=1
// to write the reference anew after a deliberate change of the look.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/UIGoodies/UIGradient.h"

using namespace Engine;
using namespace Engine::UI;
using namespace VModules::ProceduralPolygons;

namespace {
std::string Reference() {
    return (std::filesystem::path(__FILE__).parent_path() / "data" / "rounded_button.png").string();
}

struct Pixels {
    SDL_Surface* s = nullptr;
    ~Pixels() { if (s) SDL_FreeSurface(s); }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }
};

Pixels Load(const std::string& path) {
    Pixels p;
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
        p.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
    }
    return p;
}

int Channel(Uint32 c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
}  // namespace

TEST(ButtonScreenshot, RoundedOutlinedGradientButtonMatchesTheReference) {
    World::Instance().Reset();
    WindowOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 200;
    Window& w = Window::Open(o);
    w.SetClearColor(40, 44, 52);
    SetScreenSize({0, 0});
    Install();
    Canvas* canvas = CreateCanvas("Test", 0);
    canvas->scaleMode = ScaleMode::ConstantPixelSize;

    GameObject* go = CreateUIObject("Button", canvas->transform());
    go->GetComponent<RectTransform>()->sizeDelta = {240, 100};
    auto* poly = go->AddComponent<ProceduralPolygon>();
    poly->SetCorners(RoundedCorners(30));
    poly->SetBodySettings(BodySettings::Colored(Color::White()));
    poly->SetStrokeSettings(StrokeSettings::Colored(Color(0.1f, 0.25f, 0.1f, 1), 5, OutlinePosition::Inside));
    poly->SetShadowSettings(ShadowSettings::Custom(0, 6, -90, Color(0, 0, 0, 0.45f), LineWidth::Custom(4, OutlinePosition::Outside)));
    poly->raycastTarget = true;
    auto* gradient = go->AddComponent<VModules::UIGoodies::UIGradient>();
    gradient->blendMode(VModules::UIGoodies::UIGradient::BlendMode::Multiply);
    gradient->topLeftColor({140, 230, 110, 255});
    gradient->topRightColor({140, 230, 110, 255});
    gradient->bottomLeftColor({50, 150, 50, 255});
    gradient->bottomRightColor({50, 150, 50, 255});
    go->AddComponent<VModules::Buttons::VButtonUI>();

    w.Render();
    std::string out = (std::filesystem::temp_directory_path() / "bf_rounded_button.png").string();
    ASSERT_TRUE(w.SaveScreenshot(out));
    if (std::getenv("BUSTLEFIELD_WRITE_REFERENCE")) {
        std::filesystem::create_directories(std::filesystem::path(Reference()).parent_path());
        std::filesystem::copy_file(out, Reference(), std::filesystem::copy_options::overwrite_existing);
    }
    Pixels got = Load(out), want = Load(Reference());
    ASSERT_NE(got.s, nullptr);
    ASSERT_NE(want.s, nullptr) << "missing reference " << Reference();
    ASSERT_EQ(got.s->w, want.s->w);
    ASSERT_EQ(got.s->h, want.s->h);
    int differing = 0;
    for (int y = 0; y < got.s->h; ++y)
        for (int x = 0; x < got.s->w; ++x)
            for (int sh : {0, 8, 16})
                if (std::abs(Channel(got.At(x, y), sh) - Channel(want.At(x, y), sh)) > 8) {
                    ++differing;
                    break;
                }
    EXPECT_LE(differing, got.s->w * got.s->h / 200) << "pixels off the reference by more than 8 levels";

    // Smooth edges: along the row through the middle, the left edge passes
    // through values between the background and the stroke, not one step.
    int midY = 100 - 3;  // the button is centred; the shadow sits below
    int steps = 0;
    for (int x = 30; x < 50; ++x) {
        int r = Channel(got.At(x, midY), 16);
        if (r < 38 && r > 12) ++steps;  // strictly between background red (40) and stroke red (~25)
    }
    EXPECT_GE(steps, 1);
    // The gradient: lighter at the top of the body than at its bottom.
    EXPECT_GT(Channel(got.At(160, 62), 8), Channel(got.At(160, 130), 8));

    World::Instance().Reset();
    Window::CloseMain();
}

/*
 * Checks that Chinese text really turns into drawn pixels, and that glyphs absent from a font are
 * found through a shared fallback list. The first test renders a label, copies it onto a white
 * surface with a software renderer and counts the changed pixels. The second swaps the fallback
 * entries for a Latin font and then restores them, since the list outlives the test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Text/Fonts.h"

namespace {

// Counts the pixels of a rectangle that differ from the background colour.
int InkedPixels(SDL_Renderer* r, SDL_Rect area, Uint8 bg) {
    std::vector<Uint32> pixels(size_t(area.w * area.h));
    // The pitch of w * 4 matches the tightly packed buffer. A failed read gives -1, which fails
    // both the "more than 300" and the "exactly 0" check.
    if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) != 0) return -1;
    int inked = 0;
    for (Uint32 p : pixels) {
        // One channel is enough for grey text on white: 20 against 255 differs by 235, while faint
        // smoothed edges within 40 are not counted.
        Uint8 red = (p >> 16) & 0xFF;
        if (std::abs(int(red) - int(bg)) > 40) ++inked;
    }
    return inked;
}

}  // namespace

TEST(Text, ChineseTextRendersInAHeadlessScreenshot) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 320, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    // Draws into the surface in memory, so no window is needed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);

    const std::string text = "当前网络异常";
    for (char32_t cp : {U'当', U'网', U'异'}) EXPECT_TRUE(Engine::Text::HasGlyph(cp, 32)) << "no CJK glyph";
    SDL_Surface* label = Engine::Text::RenderUtf8(text, 32, SDL_Color{20, 20, 20, 255});
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->w, 6 * 20);  // six wide glyphs, not six boxes of nothing
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, label);
    SDL_Rect dst{10, 30, label->w, label->h};
    SDL_RenderCopy(renderer, tex, nullptr, &dst);

    EXPECT_GT(InkedPixels(renderer, dst, 255), 300) << "the text area is blank";
    // Rows 0 to 24 end above the label, which starts at row 30, so they must still be plain white.
    SDL_Rect empty{0, 0, 320, 25};
    EXPECT_EQ(InkedPixels(renderer, empty, 255), 0);

    auto shot = std::filesystem::temp_directory_path() / "bf-text-screenshot.png";
    EXPECT_EQ(IMG_SavePNG(screen, shot.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    std::filesystem::remove(shot);

    SDL_DestroyTexture(tex);
    SDL_FreeSurface(label);
    // Goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    SDL_Quit();
}

TEST(Text, MissingGlyphsComeFromTheFallbackList) {
    // A label font without CJK glyphs draws Chinese through the fallback entries.
    const char* latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(latinOnly)) GTEST_SKIP() << "no latin-only font on this machine";
    auto latin = std::make_shared<Engine::Text::FontAsset>(Engine::Text::FontAsset{"Latin", latinOnly, 0});
    auto& fallback = Engine::Text::FallbackFonts();
    ASSERT_EQ(fallback.size(), Engine::Text::kFallbackFontCount);
    EXPECT_TRUE(Engine::Text::HasGlyph(U'网', 24, latin));
    // The list is taken by reference, so this changes it for the whole process until the reset
    // below.
    for (auto& f : fallback) f = latin;
    // The same query was true a moment ago, so an answer remembered from before the list changed
    // would fail here.
    EXPECT_FALSE(Engine::Text::HasGlyph(U'网', 24, latin));
    Engine::Text::ResetFallbackFonts();
    EXPECT_TRUE(Engine::Text::HasGlyph(U'网', 24, latin));
    SDL_Surface* s = Engine::Text::RenderUtf8("Park 网络", 24, SDL_Color{0, 0, 0, 255}, latin);
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
}

TEST(Text, EmptyTextRendersNothing) {
    // Empty text gives a null surface, so callers have to check before using the result.
    EXPECT_EQ(Engine::Text::RenderUtf8("", 20, SDL_Color{0, 0, 0, 255}), nullptr);
}

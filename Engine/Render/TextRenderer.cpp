/*
 * Draws a text in the world as one texture kept between frames, and measures it for bounds(). Draw
 * works out the line height in pixels and compares it, with the renderer, text, colour and
 * rich-text flag, against what the texture was made for. On a difference it drops everything kept,
 * lays the text out again, stacks the lines on one surface and uploads that. Inline pictures are
 * not part of the texture: their boxes and tints are kept beside it and drawn over it at each
 * Draw. bounds() depends on this state too, so its answer gets more exact after a successful Draw.
 */
#include "Engine/Render/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Render/InlineSprites.h"
#include "Engine/Text/TextLayout.h"

namespace Engine {

namespace {
// Before the first draw the width is guessed: a glyph is about this share of the line's height.
constexpr float kGlyphWidthShare = 0.6f;
}  // namespace

TextRenderer::~TextRenderer() { Forget(); }

// Resets the texture together with what describes it. With the texture size back at zero, bounds()
// returns to its estimate until the next successful Draw.
void TextRenderer::Forget() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_renderer = nullptr;
    m_renderedText.clear();
    m_renderedPixels = 0;
    m_textureW = m_textureH = 0;
    m_lineCount = 1;
    m_pictures.clear();
    m_pictureTints.clear();
}

std::string TextRenderer::PlainText() const { return Text::ParseRichText(m_text, m_richText).plain; }

Rect TextRenderer::bounds() const {
    if (m_text.empty() || m_height <= 0) return {};
    const Vector3 scale = transform()->lossyScale();
    const float line = m_height * std::fabs(scale.y);
    float h = line, w = h * kGlyphWidthShare * static_cast<float>(m_text.size());
    // The texture is used for its proportions only, so the zoom it was made at does not matter.
    // Two lines of height 0.5 in a 120 x 40 texture give h = 1 and w = 1 * 120 / 40 = 3.
    if (m_textureH > 0 && m_renderedText == m_text) {
        h = line * static_cast<float>(m_lineCount);
        w = h * static_cast<float>(m_textureW) / static_cast<float>(m_textureH);
    }
    const Vector3 at = transform()->position();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void TextRenderer::Draw(SDL_Renderer* r, const Camera& cam) {
    if (m_text.empty() || m_height <= 0) return;
    Transform* t = transform();
    // A height of 0.5 under a scale of 2 at 40 pixels per unit gives 40 pixels. Rounding to whole
    // pixels lets small zoom changes reuse the texture.
    const int pixels = static_cast<int>(std::lround(m_height * std::fabs(t->lossyScale().y) * cam.PixelsPerUnit()));
    if (pixels < 1) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const SDL_Color base{byte(m_color.r), byte(m_color.g), byte(m_color.b), 255};
    // Alpha is left out of the key, so a fading label keeps its texture.
    const uint32_t baseKey = (uint32_t(base.r) << 16) | (uint32_t(base.g) << 8) | base.b;
    if (!m_texture || m_renderer != r || m_renderedText != m_text || m_renderedPixels != pixels ||
        m_renderedColor != baseKey || m_renderedRich != m_richText) {
        Forget();
        // Untagged text is drawn in the colour, tagged text in its own; the
        // material's tint and the alpha apply as a modulation at each draw.
        Text::LayoutSettings settings;
        settings.pixels = pixels;
        settings.wrap = false;
        settings.sprites = InlineSprites::Resolver();
        const Text::TextBlock block = Text::LayoutText(Text::ParseRichText(m_text, m_richText), settings);
        std::vector<Text::RenderedLine> lines = Text::RenderBlock(block, base);
        int width = 0, height = 0;
        for (const auto& l : lines) {
            width = std::max(width, l.width);
            height += l.height;
        }
        // The kept state is still empty here, so the next Draw lays the text out again.
        if (width <= 0 || height <= 0) return;
        SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!all) return;
        SDL_FillRect(all, nullptr, SDL_MapRGBA(all->format, 0, 0, 0, 0));
        int y = 0;
        for (auto& l : lines) {
            // Centres each line in the widest: a 60 pixel line in a 100 pixel block starts at x =
            // 20.
            const int x = (width - l.width) / 2;
            if (l.surface) {
                // Copies the glyphs' alpha as it is. Blending onto the transparent surface would
                // already weigh the colours by alpha, and the final draw would do so a second
                // time, darkening soft edges.
                SDL_SetSurfaceBlendMode(l.surface.get(), SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, l.surface->w, l.surface->h};
                SDL_BlitSurface(l.surface.get(), nullptr, all, &dst);
            }
            for (auto& p : l.pictures) {
                // Moves the box from its line's coordinates to the texture's. The tint pushed next
                // must stay at the same index, since the drawing loop reads both lists by one
                // index.
                m_pictures.push_back({p.address, SDL_Rect{x + p.box.x, y + p.box.y, p.box.w, p.box.h}});
                m_pictureTints.push_back(p.tinted ? p.tint : SDL_Color{255, 255, 255, 255});
            }
            y += l.height;
        }
        m_texture = SDL_CreateTextureFromSurface(r, all);
        m_textureW = all->w;
        m_textureH = all->h;
        SDL_FreeSurface(all);
        if (!m_texture) return;
        m_renderer = r;
        m_renderedText = m_text;
        m_renderedPixels = pixels;
        m_renderedColor = baseKey;
        m_renderedRich = m_richText;
        m_lineCount = std::max<int>(1, static_cast<int>(lines.size()));
    }
    const Vector3 sp = cam.WorldToScreenPoint(t->position());
    // Screen points count y upwards, SDL counts it downwards.
    const float sdlY = static_cast<float>(cam.pixelHeight()) - sp.y;
    const SDL_FRect dst{sp.x - m_textureW / 2.f, sdlY - m_textureH / 2.f, static_cast<float>(m_textureW),
                        static_cast<float>(m_textureH)};
    const Color mc = sharedMaterial()->color();
    SDL_SetTextureColorMod(m_texture, byte(mc.r), byte(mc.g), byte(mc.b));
    SDL_SetTextureAlphaMod(m_texture, byte(m_color.a * mc.a));
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, m_texture, nullptr, &dst);
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const SDL_Rect& p = m_pictures[i].second;
        // Rounds the texture's corner first and then adds the whole-pixel offset, so pictures keep
        // their spacing to each other while the label moves.
        const SDL_Rect box{static_cast<int>(std::lround(dst.x)) + p.x, static_cast<int>(std::lround(dst.y)) + p.y, p.w, p.h};
        InlineSprites::DrawPicture(r, m_pictures[i].first, box, m_pictureTints[i], byte(m_color.a * mc.a));
    }
}

}  // namespace Engine

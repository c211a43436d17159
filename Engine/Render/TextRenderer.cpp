#include "Engine/Render/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Text/Fonts.h"

namespace Engine {

namespace {
// Before the first draw the width is guessed: a glyph is about this share of the line's height.
constexpr float kGlyphWidthShare = 0.6f;
}  // namespace

TextRenderer::~TextRenderer() { Forget(); }

void TextRenderer::Forget() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_renderer = nullptr;
    m_renderedText.clear();
    m_renderedPixels = 0;
    m_textureW = m_textureH = 0;
}

Rect TextRenderer::bounds() const {
    if (m_text.empty() || m_height <= 0) return {};
    const Vector3 scale = transform()->lossyScale();
    const float h = m_height * std::fabs(scale.y);
    float w = h * kGlyphWidthShare * static_cast<float>(m_text.size());
    if (m_textureH > 0 && m_renderedText == m_text) w = h * static_cast<float>(m_textureW) / static_cast<float>(m_textureH);
    const Vector3 at = transform()->position();
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void TextRenderer::Draw(SDL_Renderer* r, const Camera& cam) {
    if (m_text.empty() || m_height <= 0) return;
    Transform* t = transform();
    const int pixels = static_cast<int>(std::lround(m_height * std::fabs(t->lossyScale().y) * cam.PixelsPerUnit()));
    if (pixels < 1) return;
    if (!m_texture || m_renderer != r || m_renderedText != m_text || m_renderedPixels != pixels) {
        Forget();
        // Rendered white: the colour and the material tint are applied as a modulation at each draw.
        SDL_Surface* line = Text::RenderUtf8(m_text, pixels, SDL_Color{255, 255, 255, 255});
        if (!line) return;
        m_texture = SDL_CreateTextureFromSurface(r, line);
        m_textureW = line->w;
        m_textureH = line->h;
        SDL_FreeSurface(line);
        if (!m_texture) return;
        m_renderer = r;
        m_renderedText = m_text;
        m_renderedPixels = pixels;
    }
    const Vector3 sp = cam.WorldToScreenPoint(t->position());
    const float sdlY = static_cast<float>(cam.pixelHeight()) - sp.y;
    const SDL_FRect dst{sp.x - m_textureW / 2.f, sdlY - m_textureH / 2.f, static_cast<float>(m_textureW),
                        static_cast<float>(m_textureH)};
    const Color mc = sharedMaterial()->color();
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    SDL_SetTextureColorMod(m_texture, byte(m_color.r * mc.r), byte(m_color.g * mc.g), byte(m_color.b * mc.b));
    SDL_SetTextureAlphaMod(m_texture, byte(m_color.a * mc.a));
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, m_texture, nullptr, &dst);
}

}  // namespace Engine

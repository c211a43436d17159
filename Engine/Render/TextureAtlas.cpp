/*
 * Uploads an atlas page's surface to a texture on first use and keeps it for as long as the
 * renderer and the window's token stay the same.
 */
#include "Engine/Render/TextureAtlas.h"

#include <SDL.h>

#include "Engine/Render/Sprite.h"

namespace Engine {

TextureAtlasPage::TextureAtlasPage(SDL_Surface* surface) : m_surface(surface) {}

TextureAtlasPage::~TextureAtlasPage() {
    // An expired token means the texture's window is gone, so only the surface is freed then.
    if (m_texture && !m_textureToken.expired()) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

SDL_Texture* TextureAtlasPage::TextureFor(SDL_Renderer* renderer) const {
    if (!renderer || !m_surface) return nullptr;
    // Same rule as a sprite's own texture: one made for an earlier window is never touched again.
    auto token = RenderDetail::CurrentToken().lock();
    if (m_texture && m_textureRenderer == renderer && !m_textureToken.expired() &&
        (!token || m_textureToken.lock() == token))
        return m_texture;
    if (m_texture && !m_textureToken.expired()) SDL_DestroyTexture(m_texture);
    m_texture = SDL_CreateTextureFromSurface(renderer, m_surface);
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        // Counts successful uploads only; after a failed one m_texture is null and the next call
        // tries again.
        ++m_uploads;
    }
    m_textureRenderer = renderer;
    m_textureToken = token;
    return m_texture;
}

}  // namespace Engine

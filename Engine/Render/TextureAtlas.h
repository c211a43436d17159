#pragma once
// An atlas page: one surface holding many small pictures, uploaded once per
// window as one texture. Sprites made with Sprite::FromAtlas draw a region of
// it, so a page's pictures are composed once and never re-rendered per frame.
#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace Engine {

class TextureAtlasPage {
public:
    // Takes ownership of the surface (ARGB8888 with alpha).
    explicit TextureAtlasPage(SDL_Surface* surface);
    ~TextureAtlasPage();
    TextureAtlasPage(const TextureAtlasPage&) = delete;
    TextureAtlasPage& operator=(const TextureAtlasPage&) = delete;

    SDL_Surface* surface() const { return m_surface; }
    // The page's texture on this renderer, made on first use (and again only for a new window).
    SDL_Texture* TextureFor(SDL_Renderer* renderer) const;
    // How many times the page became a texture.
    int uploads() const { return m_uploads; }

private:
    SDL_Surface* m_surface = nullptr;
    mutable SDL_Texture* m_texture = nullptr;
    mutable SDL_Renderer* m_textureRenderer = nullptr;
    mutable std::weak_ptr<int> m_textureToken;
    mutable int m_uploads = 0;
};

}  // namespace Engine

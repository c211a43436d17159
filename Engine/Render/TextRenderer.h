#pragma once
// One line of text in the world, drawn by the cameras like a sprite: centred
// on the object's position, `height` world units high (scaled by the object),
// in the default font with its fallbacks. The line is rendered once per text
// and pixel size and kept as a texture until either changes; an empty text
// draws nothing. For labels over the park (a payment's "+1.5K").
//
//   auto* label = go->AddComponent<Engine::TextRenderer>();
//   label->SetText("+1.5K");
//   label->SetHeight(0.5f);
#include <string>

#include "Engine/Render/Renderer.h"

struct SDL_Texture;

namespace Engine {

class TextRenderer : public Renderer {
public:
    ~TextRenderer() override;

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float height() const { return m_height; }
    void SetHeight(float worldUnits) { m_height = worldUnits > 0 ? worldUnits : 0.f; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    // The line's world rectangle: its measured width once drawn, an estimate before.
    Rect bounds() const override;
    void Draw(SDL_Renderer* r, const Camera& camera) override;

private:
    void Forget();

    std::string m_text;
    float m_height = 0.5f;
    Color m_color = Color::White();
    // The last rendered line and what it was rendered for.
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_renderedText;
    int m_renderedPixels = 0;
    int m_textureW = 0, m_textureH = 0;
};

}  // namespace Engine

#pragma once
// A text in the world, drawn by the cameras like a sprite: centred on the
// object's position, each line `height` world units high (scaled by the
// object), in the default font with its fallbacks. Rich-text tags are drawn
// as the interface's texts draw them (<b>7</b>时, <color=#…>, <size=…>); an
// unknown one is left out with one warning. The text is rendered once per
// text, colour and pixel size and kept as a texture until one changes; an
// empty text draws nothing. For labels over the park (a payment's "+1.5K", a
// show's countdown).
//
//   auto* label = go->AddComponent<Engine::TextRenderer>();
//   label->SetText("+1.5K");
//   label->SetHeight(0.5f);
#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Render/Renderer.h"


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
    bool richText() const { return m_richText; }
    void SetRichText(bool rich) { m_richText = rich; }
    // The text as drawn (tags removed).
    std::string PlainText() const;

    // The line's world rectangle: its measured width once drawn, an estimate before.
    Rect bounds() const override;
    void Draw(SDL_Renderer* r, const Camera& camera) override;

private:
    void Forget();

    std::string m_text;
    float m_height = 0.5f;
    Color m_color = Color::White();
    bool m_richText = true;
    // The last rendered line and what it was rendered for.
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_renderedText;
    int m_renderedPixels = 0;
    uint32_t m_renderedColor = 0;
    bool m_renderedRich = true;
    int m_textureW = 0, m_textureH = 0;
    int m_lineCount = 1;
    // Inline pictures over the texture, in its pixels.
    std::vector<std::pair<std::string, SDL_Rect>> m_pictures;
    std::vector<SDL_Color> m_pictureTints;
};

}  // namespace Engine

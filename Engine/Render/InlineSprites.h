#pragma once
// What the rich-text tag <sprite …> draws, read from Data/Text/InlineSprites.json
// on first use: a sprite named or indexed there is a glyph of the text's font
// or a picture by sprite address. A file that is missing or does not parse is
// logged once as an error, and every sprite tag then draws nothing.
//
//   settings.sprites = Engine::InlineSprites::Resolver();
//   ... for each RenderedLine picture: InlineSprites::DrawPicture(r, p.address, box, tint, alpha);
#include <SDL.h>

#include <string>

#include "Engine/Text/TextLayout.h"

namespace Engine::InlineSprites {

const Text::InlineSpriteResolver& Resolver();
// Draws the sprite of the address into the box (pixels, y down), tinted and faded.
void DrawPicture(SDL_Renderer* r, const std::string& address, const SDL_Rect& box, SDL_Color tint, Uint8 alpha);
// Reads the table again at the next use (tests).
void Reset();

}  // namespace Engine::InlineSprites

#pragma once
// Rich-text markup as the game's labels write it, read into styled spans.
//
// Tags understood: <b> </b>, <i> </i>, <color=#RRGGBB[AA]> (also "<color #…>"
// and the short form <#RRGGBB[AA]>) with </color>, <size=N%> / <size=N> (N
// pixels of a label whose size is given) with </size>, <br>, and <sprite
// name=X> / <sprite index=N> with an optional color=#… (drawn tinted). A
// closing tag may repeat its value ("</size=85%>"); a closing tag with nothing
// open is ignored. Any other tag is dropped and logged once per tag name as a
// warning; it is never drawn as text. A '<' that starts no tag (a lone "<",
// "<3", a '<' never closed) is text.
//
//   RichText r = ParseRichText("<b>7</b>时 <color=#FF0000>0</color>分");
//   r.plain == "7时 0分";  r.spans[0].style.bold == true
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    // An explicit colour from a tag; otherwise the label's own colour applies.
    bool colored = false;
    SDL_Color color{255, 255, 255, 255};
    // Size relative to the label's font size.
    float scale = 1;
    bool operator==(const TextStyle& o) const {
        return bold == o.bold && italic == o.italic && colored == o.colored && scale == o.scale &&
               (!colored || (color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a));
    }
};

// Either text in one style or one inline sprite (name or index).
struct RichSpan {
    std::u32string text;
    TextStyle style;
    bool sprite = false;
    std::string spriteName;
    int spriteIndex = -1;
    bool spriteTinted = false;
    SDL_Color spriteColor{255, 255, 255, 255};
};

struct RichText {
    std::vector<RichSpan> spans;
    std::string plain;  // the text as read (tags and sprites removed), UTF-8
};

// Reads the markup. With rich false the whole text is one plain span.
// baseFontSize turns an absolute <size=N> into a scale.
RichText ParseRichText(std::string_view markup, bool rich = true, int baseFontSize = 32);

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false for anything else.
bool ParseHexColor(std::string_view text, SDL_Color& out);

// Tag names warned about so far (tests forget them with ResetRichTextWarnings).
void ResetRichTextWarnings();

}  // namespace Engine::Text

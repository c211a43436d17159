#pragma once
// What the long session's gate reads in each frame the interface draws (or
// looks at, headless): the shown texts and tappable controls in drawing order.
// A frame is faulty where a player would see it:
//   - a text that runs out of its rectangle (laid out as it is drawn, its
//     overflow mode drawing past the box) or out of the screen (a label
//     standing over the park is not judged against the screen: it moves with
//     the camera, and the player pans to what lies off it);
//   - a row of a scroll list drawn outside the list's view (what the list's
//     mask cuts away is not drawn, and no fault);
//   - markup drawn as text (a tag the text does not read: "<b>", "<#6B5286>");
//   - a raw id: a row id of the configuration ("gems_8"), or, in a language
//     other than English, a currency's enum name ("Gold 750");
//   - in English, a text in Chinese (a text the English table lacks), but for
//     a name the player gave;
//   - a tappable control not topmost at its centre (another control, or a
//     picture drawn over it, takes the tap), unless a screen-wide blocker (a
//     popup's dim, the tutorial's mask) covers it, a seen panel covers all of
//     it, or a screen drawn later takes the tap (a popup over the park or
//     over another popup: a canvas's child stretched over it);
//   - two tappable controls of the park's HUD that overlap;
//   - a text whose colour has less than 3:1 contrast with what is drawn behind
//     its middle (plain fills composed front to back; behind a picture or the
//     world it is not judged), or, when the text has an outline wide enough
//     for its size, with whichever of the two reads better: the outline.
// Each finding names the object by its path, once per kind and object.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/UI/UI.h"

namespace Bustlefield::App {

class DrawnFrameCheck {
public:
    // `configIds`: the row ids of the configuration (those with an underscore
    // are never a player's word); `enumNames`: words the code names things by
    // that only the English table may show as they are.
    DrawnFrameCheck(std::set<std::string> configIds, std::set<std::string> enumNames);

    // Reads the row ids ("id" members) of the configuration file, those with an underscore.
    static std::set<std::string> ReadConfigIds(const std::string& path);

    // The findings of one frame, each new one once ("text out of its box: ..."); `english`: the
    // language on show is English; `hudCanvas`: the name of the park HUD's canvas.
    std::vector<std::string> Check(const std::vector<Engine::UI::ShownGraphic>& shown, Engine::Vector2 screen, bool english,
                                   const std::string& hudCanvas);

    // Whether a finding fails the run: every kind above does (markup, raw ids, an enum name, a Chinese
    // text in English, a control under another, overlapping HUD controls, a text hard to read, out of
    // its box, off the screen or outside its list); a finding of no kind named here is listed only.
    static bool Fails(const std::string& finding);
    // A tag left in a drawn text ("<b>", "</color>", "<#FF00AA>", "<sprite name=x>").
    static bool HasMarkup(std::string_view plain);
    // The first word of `plain` (split at spaces and the usual punctuation) that is one of `ids`; empty when none.
    static std::string RawWord(std::string_view plain, const std::set<std::string>& ids);
    // The narrowest outline (pixels) letters of that size are read against rather than what lies
    // behind them: a twentieth of their size, at least a pixel.
    static int OutlineNeeded(int fontPixels);
    // The contrast ratio of two colours (1 to 21), as readability guidelines measure it.
    static float Contrast(const Engine::Color& a, const Engine::Color& b);
    // The first of `names` standing as a code's name in `plain`: alone, beside a figure or inside
    // Chinese; a name one blank from another word of letters is part of a name ("Gold Gus").
    static std::string EnumWord(std::string_view plain, const std::set<std::string>& names);
    // `plain` with every occurrence of the words removed.
    static std::string WithoutPlayerWords(std::string plain, const std::vector<std::string>& words);
    // The names the player gave (a park's typed name): their own words, in whatever script, in any language.
    void SetPlayerWords(std::function<std::vector<std::string>()> words) { m_playerWords = std::move(words); }
    // A CJK character (ideograph, kana, CJK or full-width punctuation) in the text.
    static bool HasCjk(std::string_view plain);
    // The object's path from its root ("PopupsCanvas/Shop/BuyButton").
    static std::string PathOf(const Engine::GameObject* go);

    size_t framesChecked() const { return m_frames; }

private:
    void Once(std::vector<std::string>& out, const std::string& kind, const std::string& key, std::string what);
    std::set<std::string> m_configIds;
    std::set<std::string> m_enumNames;
    std::set<std::string> m_told;
    std::function<std::vector<std::string>()> m_playerWords;
    // The layout verdict of each text, kept while its text and box stay the same.
    struct Fit {
        std::string text;
        float width = -1, height = -1;
        bool fits = true;
        int pixels = 0;       // the letters' size as laid out (best fit's choice)
        Engine::Rect extent;  // the laid-out text's extent, relative to its box's top left
    };
    std::unordered_map<const Engine::UI::Text*, Fit> m_fits;
    size_t m_frames = 0;
};

}  // namespace Bustlefield::App

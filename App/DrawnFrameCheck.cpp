#include "App/DrawnFrameCheck.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/TextOutline.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::App {

using Engine::Rect;
using Engine::Vector2;
using Engine::UI::ShownGraphic;

DrawnFrameCheck::DrawnFrameCheck(std::set<std::string> configIds, std::set<std::string> enumNames)
    : m_configIds(std::move(configIds)), m_enumNames(std::move(enumNames)) {}

std::set<std::string> DrawnFrameCheck::ReadConfigIds(const std::string& path) {
    std::set<std::string> ids;
    std::ifstream in(path);
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Engine::Log::Error("[Gate] cannot read the configuration's row ids at " + path);
        return ids;
    }
    // Every sheet is a list of rows; a row's "id" names it.
    for (const auto& [sheet, rows] : doc.items()) {
        if (!rows.is_array()) continue;
        for (const auto& row : rows)
            if (row.is_object())
                if (auto id = row.find("id"); id != row.end() && id->is_string()) {
                    const std::string value = id->get<std::string>();
                    if (value.find('_') != std::string::npos) ids.insert(value);
                }
    }
    return ids;
}

bool DrawnFrameCheck::Fails(const std::string& finding) {
    for (const char* kind : {"markup drawn as text: ", "a raw id drawn: ", "a tappable control is not on top: ",
                             "two HUD controls overlap: ", "a text hard to read: ", "a text runs out of its box: ",
                             "a text runs off the screen: ", "a text drawn outside its list: ", "an enum name drawn: ",
                             "a text not in English: "})
        if (finding.rfind(kind, 0) == 0) return true;
    return false;
}

bool DrawnFrameCheck::HasMarkup(std::string_view plain) {
    for (size_t open = plain.find('<'); open != std::string_view::npos; open = plain.find('<', open + 1)) {
        const size_t close = plain.find('>', open + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view inside = plain.substr(open + 1, close - open - 1);
        if (inside.empty() || inside.size() > 48 || inside.find('<') != std::string_view::npos) continue;
        const char c = inside[0];
        // "<#6B5286>", "</b>", "<color=…>", "<sprite name=…>"; "a < b > c" is no tag.
        if (c == '#' || c == '/' || ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            if (inside.find(' ') != std::string_view::npos && inside.find('=') == std::string_view::npos) continue;
            return true;
        }
    }
    return false;
}

namespace {
bool InWord(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string DrawnFrameCheck::RawWord(std::string_view plain, const std::set<std::string>& ids) {
    // A word: letters, digits and underscores; anything else (spaces, punctuation, CJK) parts words.
    size_t i = 0;
    while (i < plain.size()) {
        while (i < plain.size() && !InWord(plain[i])) ++i;
        size_t end = i;
        while (end < plain.size() && InWord(plain[end])) ++end;
        if (end > i)
            if (std::string word(plain.substr(i, end - i)); ids.count(word)) return word;
        i = end;
    }
    return {};
}

std::string DrawnFrameCheck::EnumWord(std::string_view plain, const std::set<std::string>& names) {
    size_t i = 0;
    while (i < plain.size()) {
        while (i < plain.size() && !InWord(plain[i])) ++i;
        size_t end = i;
        while (end < plain.size() && InWord(plain[end])) ++end;
        if (end > i && names.count(std::string(plain.substr(i, end - i)))) {
            // One blank away from a word of letters, the name is part of a name of its own ("Gold Gus", a
            // competitor): a code's name stands alone, by a figure or inside Chinese ("花费5K Gold购买").
            // A word of letters only: "5K" is a figure.
            auto letters = [&](size_t from, size_t to) {
                if (from >= to) return false;
                for (size_t k = from; k < to; ++k)
                    if (!IsLetter(plain[k])) return false;
                return true;
            };
            size_t before = i >= 1 ? i - 1 : 0;  // the blank before the name, if any
            size_t beforeStart = before;
            while (beforeStart > 0 && InWord(plain[beforeStart - 1])) --beforeStart;
            const bool letterBefore = i >= 2 && plain[before] == ' ' && letters(beforeStart, before);
            size_t afterEnd = end + 1;
            while (afterEnd < plain.size() && InWord(plain[afterEnd])) ++afterEnd;
            const bool letterAfter = end + 1 < plain.size() && plain[end] == ' ' && letters(end + 1, afterEnd);
            if (!letterBefore && !letterAfter) return std::string(plain.substr(i, end - i));
        }
        i = end;
    }
    return {};
}

std::string DrawnFrameCheck::WithoutPlayerWords(std::string plain, const std::vector<std::string>& words) {
    for (const auto& word : words) {
        if (word.empty()) continue;
        for (size_t at = plain.find(word); at != std::string::npos; at = plain.find(word, at)) plain.erase(at, word.size());
    }
    return plain;
}

bool DrawnFrameCheck::HasCjk(std::string_view plain) {
    // UTF-8 lead bytes of U+3000..U+9FFF (CJK punctuation, kana, ideographs) and U+FF00..U+FFEF (full-width forms).
    for (size_t i = 0; i < plain.size(); ++i) {
        const auto b = static_cast<unsigned char>(plain[i]);
        if (b >= 0xE3 && b <= 0xE9) return true;
        if (b == 0xEF && i + 2 < plain.size()) {
            const auto c = static_cast<unsigned char>(plain[i + 1]), d = static_cast<unsigned char>(plain[i + 2]);
            // U+FFE0..U+FFE6, the full-width currency and other signs ("￥6"), are no Chinese words.
            if (c == 0xBF && d >= 0xA0 && d <= 0xA6) continue;
            if (c == 0xBC || c == 0xBD || c == 0xBE || c == 0xBF) return true;
        }
    }
    return false;
}

std::string DrawnFrameCheck::PathOf(const Engine::GameObject* go) {
    std::vector<std::string> names;
    for (const Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) names.push_back(t->gameObject()->name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

void DrawnFrameCheck::Once(std::vector<std::string>& out, const std::string& kind, const std::string& key, std::string what) {
    if (!m_told.insert(kind + "|" + key).second) return;
    out.push_back(kind + ": " + std::move(what));
}

namespace {
// The canvas a graphic draws on: its root's name.
std::string CanvasOf(const Engine::GameObject* go) {
    const Engine::Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject()->name();
}

// The screen an object is part of: the canvas it draws on, and the canvas's child holding it when
// that child is stretched over the whole canvas (a popup's root, the HUD's safe area).
struct ScreenOf {
    const Engine::UI::Canvas* canvas = nullptr;
    const Engine::GameObject* root = nullptr;  // the canvas's full-screen child holding it, or null
    size_t order = 0;                          // that child's place among its siblings
};
ScreenOf FindScreen(const Engine::GameObject* go) {
    ScreenOf s;
    const Engine::Transform* below = nullptr;
    for (const Engine::Transform* t = go->transform(); t; below = t, t = t->parent()) {
        auto* canvas = t->gameObject()->GetComponent<Engine::UI::Canvas>();
        if (!canvas) continue;
        s.canvas = canvas;
        if (!below) return s;
        // Stretched over the canvas by its anchors (its rectangle may be scaled while it pops up; a
        // popup's safe area may keep it off the notches).
        const auto* rect = below->gameObject()->GetComponent<Engine::UI::RectTransform>();
        if (rect && rect->anchorMax.x - rect->anchorMin.x >= 0.8f && rect->anchorMax.y - rect->anchorMin.y >= 0.8f) {
            s.root = below->gameObject();
            const auto& siblings = t->children();
            s.order = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), below) - siblings.begin());
        }
        return s;
    }
    return s;
}

// Whether `over` belongs to a screen drawn after the one of `go`: a full-screen part of another
// canvas (the ray meets the canvases drawn last first, so that canvas is drawn later), or a later
// popup of the same layer. What such a screen covers is hidden by it, as it should be; a picture
// of the same screen, or a plate of the world over the interface, is no screen of its own.
bool OnALaterScreen(const Engine::GameObject* over, const Engine::GameObject* go) {
    const ScreenOf a = FindScreen(go), b = FindScreen(over);
    if (!a.canvas || !b.canvas || !b.root) return false;
    if (a.canvas != b.canvas) return true;
    return b.root != a.root && (!a.root || b.order > a.order);
}

// The colour a graphic fills its rectangle with, when it is one plain colour: an image without a
// picture, or a polygon's body. False for a picture (its pixels are not known here) or anything else.
bool PlainFill(const Engine::UI::Graphic& g, Engine::Color& fill) {
    if (const auto* image = dynamic_cast<const Engine::UI::Image*>(&g)) {
        if (!image->sprite.empty() || image->HasImageBytes()) return false;
        fill = g.color;
        return true;
    }
    if (const auto* polygon = dynamic_cast<const VModules::ProceduralPolygons::ProceduralPolygon*>(&g)) {
        if (!polygon->GetSourceImage().empty()) return false;
        const auto& body = polygon->GetBodySettings();
        if (!body.hasBody()) {
            fill = Engine::Color(0, 0, 0, 0);
            return true;
        }
        const Engine::Color b = body.color();
        fill = Engine::Color(b.r * g.color.r, b.g * g.color.g, b.b * g.color.b, b.a * g.color.a);
        return true;
    }
    return false;
}

// The relative luminance of an sRGB colour.
float Luminance(const Engine::Color& c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
}  // namespace

int DrawnFrameCheck::OutlineNeeded(int fontPixels) {
    return std::max(1, static_cast<int>(std::lround(fontPixels / 20.f)));
}

float DrawnFrameCheck::Contrast(const Engine::Color& a, const Engine::Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

namespace {
bool IsAncestor(const Engine::GameObject* maybeParent, const Engine::GameObject* go) {
    for (const Engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == maybeParent) return true;
    return false;
}

// A control the player taps: an interactable button on the graphic's own object.
Engine::UI::Button* TappableOf(const Engine::UI::Graphic& g) {
    if (!g.raycastTarget) return nullptr;
    auto* button = g.GetComponent<Engine::UI::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return nullptr;
    return button;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// Whether the text stands over the park: a rectangle above it is placed over a point of the
// world each frame. It moves with the camera, and what of it lies off the screen the player
// pans over to: that is no fault.
bool OverTheWorld(const Engine::GameObject* go) { return Engine::UI::IsOverWorld(go); }

// The view of the scroll list whose content holds the object, in screen pixels; none when no list holds it.
std::optional<Rect> ListViewOf(const Engine::GameObject* go) {
    const Engine::Transform* below = nullptr;
    for (const Engine::Transform* t = go->transform(); t; below = t, t = t->parent()) {
        const auto* list = t->gameObject()->GetComponent<Engine::UI::ScrollRect>();
        if (!list || !list->isActiveAndEnabled() || !list->content) continue;
        // Only what the list's content holds scrolls; the list's own frame and header do not.
        if (!IsAncestor(list->content->gameObject(), go) || !below) continue;
        if (const auto* view = list->viewRect()) return view->ScreenRect();
    }
    return std::nullopt;
}
}  // namespace

std::vector<std::string> DrawnFrameCheck::Check(const std::vector<ShownGraphic>& shown, Vector2 screen, bool english,
                                                const std::string& hudCanvas) {
    ++m_frames;
    std::vector<std::string> out;
    const std::vector<std::string> playerWords = english && m_playerWords ? m_playerWords() : std::vector<std::string>{};
    const Rect screenRect{0, 0, screen.x, screen.y};
    constexpr float kSlack = 2;  // pixels: rounding of a laid-out line
    struct Tap {
        const Engine::GameObject* go;
        Rect rect;
    };
    std::vector<Tap> hud;
    for (size_t index = 0; index < shown.size(); ++index) {
        const ShownGraphic& s = shown[index];
        const Engine::UI::Graphic& g = *s.graphic;
        const Engine::GameObject* go = g.gameObject();
        if (const auto* text = dynamic_cast<const Engine::UI::Text*>(&g)) {
            const std::string plain = text->PlainText();
            if (plain.empty() || s.screen.width <= 0 || s.screen.height <= 0) continue;
            if (HasMarkup(plain)) Once(out, "markup drawn as text", PathOf(go), "\"" + plain + "\" (" + PathOf(go) + ")");
            if (std::string word = RawWord(plain, m_configIds); !word.empty())
                Once(out, "a raw id drawn", word, "\"" + plain + "\" (" + PathOf(go) + ")");
            else if (!english)
                if (std::string name = EnumWord(plain, m_enumNames); !name.empty())
                    Once(out, "an enum name drawn", name + "|" + PathOf(go), "\"" + plain + "\" (" + PathOf(go) + ")");
            // A name the player gave (a park typed in Chinese) is the player's own word in any language.
            if (english && HasCjk(plain) && HasCjk(WithoutPlayerWords(plain, playerWords)))
                Once(out, "a text not in English", PathOf(go), "\"" + plain + "\" (" + PathOf(go) + ")");
            Fit& fit = m_fits[text];
            if (fit.text != text->text() || fit.width != s.screen.width || fit.height != s.screen.height) {
                const Engine::UI::TextLayoutInfo info = text->LayoutIn({s.screen.width, s.screen.height});
                fit.text = text->text();
                fit.width = s.screen.width;
                fit.height = s.screen.height;
                fit.fits = info.fits || text->overflow != Engine::UI::TextOverflow::Overflow;
                fit.pixels = info.pixels;
                // Where the lines land in the box, as the text draws them.
                const int col = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
                const float w = std::min<float>(info.width, fit.fits ? s.screen.width : static_cast<float>(info.width));
                const float h = fit.fits ? std::min<float>(info.height, s.screen.height) : static_cast<float>(info.height);
                fit.extent = {col == 0 ? 0 : col == 1 ? (s.screen.width - w) / 2 : s.screen.width - w,
                              row == 0 ? 0 : row == 1 ? (s.screen.height - h) / 2 : s.screen.height - h, w, h};
            }
            // What is drawn behind the text's middle, composed front to back from the plain fills drawn
            // before it; a picture or the world behind leaves it unknown, and unjudged. A text fading in
            // or out (a toast, a popup on its way) is judged once it shows whole.
            if (s.alpha >= 0.9f) {
                const Vector2 at = Rect{s.screen.x + fit.extent.x, s.screen.y + fit.extent.y, fit.extent.width, fit.extent.height}.center();
                float r = 0, gr = 0, b = 0, left = 1;
                bool known = false;
                for (size_t i = index; i-- > 0 && left > 0.05f;) {
                    const ShownGraphic& under = shown[i];
                    if (!under.screen.Contains(at) || dynamic_cast<const Engine::UI::Text*>(under.graphic) ||
                        dynamic_cast<const Engine::UI::HitOnlyGraphic*>(under.graphic))
                        continue;
                    Engine::Color fill;
                    if (!PlainFill(*under.graphic, fill)) break;
                    const float a = std::clamp(fill.a * (under.graphic->color.a > 0 ? under.alpha / under.graphic->color.a : 0.f), 0.f, 1.f);
                    r += left * a * fill.r;
                    gr += left * a * fill.g;
                    b += left * a * fill.b;
                    left *= 1 - a;
                    known = left <= 0.05f;
                }
                if (known) {
                    const Engine::Color behind(r, gr, b, 1);
                    float ratio = Contrast(text->color, behind);
                    // A band wide enough around the letters is what they are read against, whatever lies behind it.
                    if (const int width = Engine::UI::OutlinePixels(*text); width > 0 && width >= OutlineNeeded(fit.pixels)) {
                        const Engine::Color band = Engine::UI::DrawnOutlineColor(*text);
                        const float a = std::clamp(band.a, 0.f, 1.f);
                        const Engine::Color outline(band.r * a + r * (1 - a), band.g * a + gr * (1 - a), band.b * a + b * (1 - a), 1);
                        ratio = std::max(ratio, Contrast(text->color, outline));
                    }
                    if (ratio < 3.f) {
                        // The two colours named, so that the one to change can be found.
                        auto hex = [](const Engine::Color& c) {
                            char h[8];
                            auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
                            std::snprintf(h, sizeof h, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
                            return std::string(h);
                        };
                        char figure[16];
                        std::snprintf(figure, sizeof figure, "%.1f:1", ratio);
                        Once(out, "a text hard to read", PathOf(go),
                             "\"" + plain + "\" (" + PathOf(go) + ", contrast " + figure + " with what is behind it: " +
                                 hex(text->color) + " on " + hex(behind) + ")");
                    }
                }
            }
            if (!fit.fits)
                Once(out, "a text runs out of its box", PathOf(go),
                     "\"" + plain + "\" (" + PathOf(go) + ", box " + std::to_string(static_cast<int>(s.screen.width)) + "x" +
                         std::to_string(static_cast<int>(s.screen.height)) + " px)");
            // What a scroll view's mask cuts away is not drawn: only the rest can run off the screen.
            Rect drawn{s.screen.x + fit.extent.x, s.screen.y + fit.extent.y, fit.extent.width, fit.extent.height};
            if (s.clipped()) drawn = Intersection(drawn, s.visible);
            auto outside = [&](const Rect& area) {
                return drawn.x < area.x - kSlack || drawn.y < area.y - kSlack || drawn.xMax() > area.xMax() + kSlack ||
                       drawn.yMax() > area.yMax() + kSlack;
            };
            const bool onScreen = drawn.width > 0 && drawn.height > 0 && s.alpha > 0.05f && Intersection(drawn, screenRect).width > 0;
            if (onScreen && !OverTheWorld(go)) {
                // A row of a list shows only inside the list's view: a mask keeps the rest from being drawn.
                if (const auto view = ListViewOf(go); view && outside(*view))
                    Once(out, "a text drawn outside its list", PathOf(go), "\"" + plain + "\" (" + PathOf(go) + ")");
                else if (outside(screenRect))
                    Once(out, "a text runs off the screen", PathOf(go), "\"" + plain + "\" (" + PathOf(go) + ")");
            }
            continue;
        }
        if (!TappableOf(g) || s.alpha <= 0.05f) continue;
        const Rect visible = Intersection(s.visible, screenRect);
        if (visible.width < 4 || visible.height < 4) continue;
        const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(visible.center());
        if (hit && !IsAncestor(go, hit)) {
            const auto* overRect = hit->GetComponent<Engine::UI::RectTransform>();
            const Rect over = overRect ? overRect->ScreenRect() : Rect{};
            // A popup's dim, the tutorial's mask or an input blocker covers what lies below on purpose.
            const bool screenWide = over.width * over.height >= 0.8f * screen.x * screen.y;
            // A panel drawn over the whole control hides it: nobody sees it to tap it. A
            // picture over part of it, or anything that is not seen, takes taps meant for it.
            const Rect covered = Intersection(over, visible);
            bool seen = false;
            for (auto* graphic : hit->GetComponents<Engine::UI::Graphic>())
                if (graphic->isActiveAndEnabled() && graphic->raycastTarget && graphic->EffectiveAlpha() > 0.5f &&
                    !dynamic_cast<const Engine::UI::HitOnlyGraphic*>(graphic))
                    seen = true;
            const bool hidden = seen && covered.width >= visible.width - 1 && covered.height >= visible.height - 1;
            // A popup (or any screen) opened over the control covers it: its panel takes the taps it shows over.
            const bool laterScreen = OnALaterScreen(hit, go);
            if (!screenWide && !hidden && !laterScreen)
                Once(out, "a tappable control is not on top", PathOf(go),
                     PathOf(go) + " lies under " + PathOf(hit) + ", which takes its taps");
            continue;
        }
        if (hit && CanvasOf(go) == hudCanvas) hud.push_back({go, visible});
    }
    for (size_t i = 0; i < hud.size(); ++i)
        for (size_t j = i + 1; j < hud.size(); ++j) {
            if (IsAncestor(hud[i].go, hud[j].go) || IsAncestor(hud[j].go, hud[i].go)) continue;
            const Rect both = Intersection(hud[i].rect, hud[j].rect);
            if (both.width < 4 || both.height < 4) continue;
            std::string a = PathOf(hud[i].go), b = PathOf(hud[j].go);
            if (b < a) std::swap(a, b);
            Once(out, "two HUD controls overlap", a + "|" + b, a + " and " + b);
        }
    return out;
}

}  // namespace Bustlefield::App

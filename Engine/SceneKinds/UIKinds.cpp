/*
 * Describes the canvas elements to the scene reader: layout, graphics, text and controls, each
 * with its fields and setters. Many setters write a public member directly, so a range check or
 * clamp has to sit in the lambda itself. Toggle also refers to other objects, and its reference
 * setters keep the graphic and the group in step with it.
 */
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/TextOutline.h"
#include "Engine/UI/UI.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;
using namespace Engine::UI;

namespace {

// The alignment setter casts the index to TextAnchor, so the order here must match that enum;
// index 4, the Text default, is MiddleCenter.
const std::vector<std::string> kAnchors{"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};

// Adds the fields common to Image and Text. The raycastTarget default is passed in because it
// differs: true for Image, false for Text.
template <class T>
KindBuilder<T> GraphicKind(const std::string& kind, bool raycastTarget) {
    auto k = ComponentKinds::Register<T>(kind);
    k.Colour("color", Color::White(), [](T& g, Color c) { g.color = c; })
        .Bool("raycastTarget", raycastTarget, [](T& g, bool r) { g.raycastTarget = r; });
    return k;
}

}  // namespace

void RegisterUIKinds() {
    // A default-constructed object supplies the defaults, so they follow RectTransform's own
    // initial values.
    const RectTransform rt;
    ComponentKinds::Register<RectTransform>("RectTransform")
        .Vec2("anchorMin", rt.anchorMin, [](RectTransform& r, Vector2 v) { r.anchorMin = v; })
        .Vec2("anchorMax", rt.anchorMax, [](RectTransform& r, Vector2 v) { r.anchorMax = v; })
        .Vec2("pivot", rt.pivot, [](RectTransform& r, Vector2 v) { r.pivot = v; })
        .Vec2("anchoredPosition", rt.anchoredPosition, [](RectTransform& r, Vector2 v) { r.anchoredPosition = v; })
        .Vec2("sizeDelta", rt.sizeDelta, [](RectTransform& r, Vector2 v) { r.sizeDelta = v; });

    ComponentKinds::Register<Canvas>("Canvas")
        .Int("sortingOrder", 0, [](Canvas& c, int o) { c.sortingOrder = o; })
        .Enum("scaleMode", {"ConstantPixelSize", "ScaleWithScreenSize"}, 1,
              [](Canvas& c, int m) { c.scaleMode = m == 0 ? ScaleMode::ConstantPixelSize : ScaleMode::ScaleWithScreenSize; })
        .Vec2("referenceResolution", {1080, 1920}, [](Canvas& c, Vector2 r) {
            // Both sides must be positive; 1080 by 0 is refused and the earlier value stays.
            if (r.x <= 0 || r.y <= 0) throw FieldError("the reference resolution is positive");
            c.referenceResolution = r;
        })
        .Float("matchWidthOrHeight", 0.5f, [](Canvas& c, float m) { c.matchWidthOrHeight = Mathf::Clamp01(m); });

    // An alpha outside 0 to 1 is clamped, not refused: 1.5 becomes 1 and -0.2 becomes 0.
    ComponentKinds::Register<CanvasGroup>("CanvasGroup")
        .Float("alpha", 1, [](CanvasGroup& g, float a) { g.alpha = Mathf::Clamp01(a); })
        .Bool("interactable", true, [](CanvasGroup& g, bool i) { g.interactable = i; })
        .Bool("blocksRaycasts", true, [](CanvasGroup& g, bool b) { g.blocksRaycasts = b; })
        .Bool("ignoreParentGroups", false, [](CanvasGroup& g, bool i) { g.ignoreParentGroups = i; });

    // The type and fillMethod indexes are cast to their enums, so each name list must keep its
    // enum's order: "Filled" arrives as 2.
    GraphicKind<Image>("Image", true)
        .Asset("sprite", "", [](Image& i, const std::string& s) { i.sprite = s; })
        .Enum("type", {"Simple", "Sliced", "Filled"}, 0, [](Image& i, int t) { i.type = static_cast<ImageType>(t); })
        .Enum("fillMethod", {"Horizontal", "Vertical", "Radial360"}, 0,
              [](Image& i, int m) { i.fillMethod = static_cast<FillMethod>(m); })
        .Float("fillAmount", 1, [](Image& i, float f) { i.fillAmount = Mathf::Clamp01(f); })
        .Bool("preserveAspect", false, [](Image& i, bool p) { i.preserveAspect = p; });

    GraphicKind<Text>("Text", false)
        .Text("text", "", [](Text& t, const std::string& s) { t.SetText(s); })
        .Int("fontSize", 32, [](Text& t, int s) {
            // Zero is refused as well as negatives.
            if (s <= 0) throw FieldError("the font size is positive");
            t.fontSize = s;
        })
        .Enum("alignment", kAnchors, 4, [](Text& t, int a) { t.alignment = static_cast<TextAnchor>(a); })
        .Bool("richText", true, [](Text& t, bool r) { t.richText = r; })
        .Text("font", "", [](Text& t, const std::string& f) { t.font = f; });

    ComponentKinds::Register<TextOutline>("TextOutline")
        .Colour("color", Color::Black(), [](TextOutline& o, Color c) { o.color = c; })
        .Float("width", 0, [](TextOutline& o, float w) {
            // Zero, the default, is accepted; only a negative width is refused.
            if (w < 0) throw FieldError("the outline's width is not negative");
            o.width = w;
        })
        .Bool("followsText", false, [](TextOutline& o, bool f) { o.followsText = f; })
        .Colour("shadowColor", Color::Clear(), [](TextOutline& o, Color c) { o.shadowColor = c; })
        .Vec2("shadowOffset", {0, 0}, [](TextOutline& o, Vector2 v) { o.shadowOffset = v; });

    // Only the three colours take their defaults from this object; interactable has its own
    // literal.
    const Button button;
    ComponentKinds::Register<Button>("Button")
        .Bool("interactable", true, [](Button& b, bool i) { b.interactable = i; })
        .Colour("normalColor", button.normalColor, [](Button& b, Color c) { b.normalColor = c; })
        .Colour("pressedColor", button.pressedColor, [](Button& b, Color c) { b.pressedColor = c; })
        .Colour("disabledColor", button.disabledColor, [](Button& b, Color c) { b.disabledColor = c; });

    ComponentKinds::Register<ToggleGroup>("ToggleGroup")
        .Bool("allowSwitchOff", false, [](ToggleGroup& g, bool a) { g.allowSwitchOff = a; });
    ComponentKinds::Register<Toggle>("Toggle")
        .Bool("interactable", true, [](Toggle& t, bool i) { t.interactable = i; })
        .Bool("isOn", false, [](Toggle& t, bool on) { t.SetIsOn(on, false); })
        .Ref("graphic",
             [](Toggle& t, GameObject* g) {
                 t.graphic = g;
                 // Shows or hides the graphic to match the toggle. References are set once the
                 // tree exists, so isOn already holds the file's value.
                 if (g) g->SetActive(t.isOn());
             })
        .Ref("group", [](Toggle& t, GameObject* g) {
            // Null is the default reference and means no group, so it has to be handled before a
            // component is looked up on the object.
            if (!g) {
                // The old group is told first, while the pointer still leads to it.
                if (t.group) t.group->Unregister(&t);
                t.group = nullptr;
                return;
            }
            auto* group = g->GetComponent<ToggleGroup>();
            // Thrown before Register, so a wrong reference leaves the toggle's group unchanged.
            if (!group) throw FieldError("the object \"" + g->name() + "\" has no ToggleGroup");
            group->Register(&t);
        });
}

}  // namespace Engine::SceneKinds

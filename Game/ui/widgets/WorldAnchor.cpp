/*
 * Keeps an interface element over a point in the world. Place adds the offset to the anchor's
 * position, projects the sum through the main camera and converts the result to canvas units. It
 * stores no result between calls, so it has to run again whenever the camera or the anchor moves.
 */
#include "Game/ui/widgets/WorldAnchor.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"

namespace Bustlefield::UIWidgets {

void WorldAnchoredElement::Place() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    auto* camera = Engine::Camera::main();
    auto* anchor = m_anchor.Get();
    // Without a rect, a main camera or a live anchor the element stays where it was.
    if (!rect || !camera || !anchor) return;
    const Engine::Vector3 world = anchor->transform()->position() + m_worldOffset;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    auto* canvas = rect->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    // Camera pixels to window pixels (the camera's view fills the window), then to canvas units.
    const Engine::Vector2 screenSize = Engine::UI::ScreenSize();
    const float sx = camera->pixelWidth() > 0 ? screenSize.x / static_cast<float>(camera->pixelWidth()) : 1.f;
    const float sy = camera->pixelHeight() > 0 ? screenSize.y / static_cast<float>(camera->pixelHeight()) : 1.f;
    // Both anchors sit at the parent's lower-left corner, so anchoredPosition counts from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    Engine::UI::MarkOverWorld(rect->gameObject());
    // With a camera 960 pixels wide, a window of 1920 and a scale of 1.5, x 480 becomes 480 * 2 /
    // 1.5 = 640.
    rect->anchoredPosition = {screen.x * sx / scale, screen.y * sy / scale};
}

void RegisterWorldAnchorKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<WorldAnchoredElement>("WorldAnchoredElement")
        .Ref("anchor", [](WorldAnchoredElement& e, Engine::GameObject* go) { e.m_anchor = go; })
        .Vec3("worldOffset", {}, [](WorldAnchoredElement& e, Engine::Vector3 v) { e.m_worldOffset = v; });
}

}  // namespace Bustlefield::UIWidgets

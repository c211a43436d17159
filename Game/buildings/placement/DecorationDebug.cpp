/*
 * Draws a text label over each placed decoration of the level and keeps it in step with the object
 * while the overlay is on. F3 raises an event instead of switching the overlay directly; the
 * handler stores the state in a static flag and calls Show, which makes the canvas on first use
 * and refreshes the labels. LateUpdate then repeats Refresh, which adds missing labels, drops dead
 * ones and moves the rest. Because the flag is static, it outlives a single overlay, and Awake
 * picks it up again.
 */
#include "Game/buildings/placement/DecorationDebug.h"

#include <fmt/format.h>

#include "Engine/Input/Input.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Over every other canvas of the park, under none of the popups' layers that matter to a developer.
constexpr int kOverlaySortingOrder = 900;
constexpr float kLabelWidth = 520.f;
constexpr float kLabelHeight = 60.f;
// The label floats this far above the object's origin, in world units.
constexpr float kLabelLift = 1.2f;
}  // namespace

// Refresh picks from this list by label number modulo 7: number 8 gives index 1, green, the same
// as number 1.
const std::array<Engine::Color, 7>& DecorationDebugOverlay::ColorList() {
    static const std::array<Engine::Color, 7> colors{
        Engine::Color(1, 1, 1, 1),       Engine::Color(0, 1, 0, 1), Engine::Color(0.5f, 0.5f, 0.5f, 1),
        Engine::Color(1, 0, 1, 1),       Engine::Color(0, 1, 1, 1), Engine::Color(1, 0, 0, 1),
        Engine::Color(1, 0.92156863f, 0.015686275f, 1)};
    return colors;
}

// The printed position is the object's position plus its collider offset, so it can differ from
// where the object itself stands: an object at (2.0, 3.0) with offset (0.0, 0.5) prints (2.0,
// 3.5).
std::string DecorationDebugOverlay::Describe(const DraggableDecoration& decoration, int index) {
    const Engine::Vector3 at = decoration.transform()->position();
    const Engine::Vector2 offset = decoration.ColliderOffset();
    return fmt::format("{} {} {} ({:.1f}, {:.1f})", index, decoration.gameObject()->name(),
                       decoration.IsPlacedCorrectly() ? "ok" : "BAD", at.x + offset.x, at.y + offset.y);
}

bool DecorationDebugOverlay::DeveloperBuild() { return Qn::GlobalDate::getCustomConfigXmlByKey("debug") == "1"; }

Engine::UI::Text* DecorationDebugOverlay::LabelOf(const DraggableDecoration* decoration) const {
    auto it = m_labels.find(decoration);
    return it == m_labels.end() ? nullptr : it->second.text.Get();
}

void DecorationDebugOverlay::Awake() {
    m_subscriptions.Listen<GameEvents::EnableDecorationDebugEvent>(this, &DecorationDebugOverlay::OnEnableDecorationDebug);
    // A level loaded while the overlay is on shows it at once.
    if (s_decorationDebugEnabled) Show(true);
}

void DecorationDebugOverlay::OnDestroy() {
    m_subscriptions.Clear();
    m_labels.clear();
}

void DecorationDebugOverlay::OnEnableDecorationDebug(const GameEvents::EnableDecorationDebugEvent& e) {
    s_decorationDebugEnabled = e.enableDecorationDebug;
    BFTLogger::Log(std::string("decoration overlay ") + (s_decorationDebugEnabled ? "on" : "off"), "Decorations");
    Show(s_decorationDebugEnabled);
}

// Switching off hides the canvas but keeps it and its labels, so switching on again reuses them.
void DecorationDebugOverlay::Show(bool on) {
    if (on && !m_debugCanvas) {
        m_debugCanvas = Engine::UI::CreateCanvas("DecorationDebugCanvas", kOverlaySortingOrder);
        m_debugCanvas->transform()->SetParent(transform(), false);
    }
    if (m_debugCanvas) m_debugCanvas->gameObject()->SetActive(on);
    if (on) Refresh();
}

void DecorationDebugOverlay::Update() {
    // The key is tested first, so the configuration is read only in a frame where F3 goes down.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F3) && DeveloperBuild())
        EventManager::Instance().Raise(
            GameEvents::EnableDecorationDebugEvent{.enableDecorationDebug = !s_decorationDebugEnabled});
}

void DecorationDebugOverlay::LateUpdate() {
    // Refresh uses m_debugCanvas without testing it, so this check has to stay in front of it.
    if (s_decorationDebugEnabled && m_debugCanvas) Refresh();
}

void DecorationDebugOverlay::Refresh() {
    // Every freely placed object of this level, wherever the level keeps it.
    Engine::Transform* level = transform()->root();
    for (auto* decoration : level->gameObject()->GetComponentsInChildren<DraggableDecoration>(false)) {
        // Indexing inserts an empty entry for a decoration met for the first time; the two tests
        // below fill it in.
        auto& label = m_labels[decoration];
        if (!label.decoration) {
            label.decoration = Engine::Ref<DraggableDecoration>(decoration);
            // The counter is shared by all overlays and is not reset here, so numbers go on rising
            // from level to level.
            label.index = s_decorationIndex++;
        }
        if (!label.text) {
            auto* go = Engine::UI::CreateUIObject("Debug " + decoration->gameObject()->name(), m_debugCanvas->transform());
            auto* text = go->AddComponent<Engine::UI::Text>();
            text->fontSize = 26;
            text->raycastTarget = false;
            text->color = ColorList()[static_cast<size_t>(label.index) % ColorList().size()];
            go->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {kLabelWidth, kLabelHeight};
            label.text = Engine::Ref<Engine::UI::Text>(text);
        }
    }
    auto* camera = Engine::Camera::main();
    for (auto it = m_labels.begin(); it != m_labels.end();) {
        DraggableDecoration* decoration = it->second.decoration.Get();
        Engine::UI::Text* text = it->second.text.Get();
        if (!decoration || !text) {
            // If only the text has gone, the entry is dropped too, and a later Refresh makes a new
            // one with a new number.
            if (text) Engine::GameObject::Destroy(text->gameObject());
            // erase returns the next entry, which is why the loop advances by itself only for
            // entries it keeps.
            it = m_labels.erase(it);
            continue;
        }
        text->SetText(Describe(*decoration, it->second.index));
        // A decoration that has become inactive keeps its entry and number; only its label is
        // hidden.
        text->gameObject()->SetActive(decoration->gameObject()->activeInHierarchy());
        if (camera) {
            // Window pixels to the canvas's units: the camera's view fills the window.
            auto* rect = text->gameObject()->GetComponent<Engine::UI::RectTransform>();
            const Engine::Vector3 screen = camera->WorldToScreenPoint(decoration->transform()->position() + Engine::Vector3(0, kLabelLift, 0));
            const float scale = m_debugCanvas->scaleFactor() > 0 ? m_debugCanvas->scaleFactor() : 1.f;
            const Engine::Vector2 screenSize = Engine::UI::ScreenSize();
            // With a window 1920 wide and a camera view of 960, sx is 2: a point at x 300 becomes
            // 600 window pixels, and a canvas scale of 1.5 turns that into 400 canvas units. Sizes
            // of zero fall back to a factor of 1.
            const float sx = camera->pixelWidth() > 0 ? screenSize.x / camera->pixelWidth() : 1.f;
            const float sy = camera->pixelHeight() > 0 ? screenSize.y / camera->pixelHeight() : 1.f;
            // Anchoring to the lower left corner makes anchoredPosition count from the same corner
            // as the screen point.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = {screen.x * sx / scale, screen.y * sy / scale};
        }
        ++it;
    }
}

}  // namespace Bustlefield::ParksSystem

#include "VModules/SafeArea/SafeArea.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace VModules::SafeArea {

using Engine::UI::Canvas;
using Engine::UI::RectTransform;

namespace {
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}
// The outermost canvas above (or on) an object.
Canvas* RootCanvasOf(Engine::GameObject* go) {
    Canvas* root = nullptr;
    for (Engine::Transform* t = go->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}
}  // namespace

bool SafeAreaOffsets::IsValid() const {
    return !std::isnan(left) && !std::isnan(right) && !std::isnan(bottom) && !std::isnan(top);
}
bool SafeAreaOffsets::operator==(const SafeAreaOffsets& o) const {
    return Approximately(left, o.left) && Approximately(right, o.right) && Approximately(bottom, o.bottom) &&
           Approximately(top, o.top);
}
std::string SafeAreaOffsets::ToString() const {
    std::ostringstream s;
    s << "(left: " << left << " right: " << right << " bottom: " << bottom << " top: " << top;
    return s.str();
}

// ---- detector -------------------------------------------------------------------
CanvasChangeDetector* CanvasChangeDetector::GetDetector(Canvas* canvas) {
    if (!canvas) return nullptr;
    if (auto* d = canvas->GetComponent<CanvasChangeDetector>()) return d;
    return canvas->gameObject()->AddComponent<CanvasChangeDetector>();
}

bool CanvasChangeDetector::CheckChanged() {
    if (!m_rectangle) m_rectangle = GetComponent<RectTransform>();
    Engine::Rect r = m_rectangle ? m_rectangle->CanvasRect() : Engine::Rect{};
    Engine::Vector2 size{r.width, r.height};
    Engine::Vector3 scale = transform()->localScale();
    Engine::Vector3 pos = transform()->localPosition();
    auto orientation = Engine::UI::Orientation();
    auto far = [](float a, float b) { return std::fabs(a - b) >= 1; };
    bool changed = !m_previousScreenOrientation || *m_previousScreenOrientation != orientation ||
                   far(size.x, m_previousCanvasSize.x) || far(size.y, m_previousCanvasSize.y) ||
                   far(scale.x, m_previousCanvasScale.x) || far(scale.y, m_previousCanvasScale.y) ||
                   far(scale.z, m_previousCanvasScale.z) || far(pos.x, m_previousCanvasPosition.x) ||
                   far(pos.y, m_previousCanvasPosition.y) || far(pos.z, m_previousCanvasPosition.z);
    if (!changed) return false;
    OnChanged.Invoke();
    m_previousCanvasSize = size;
    m_previousCanvasScale = scale;
    m_previousCanvasPosition = pos;
    m_previousScreenOrientation = orientation;
    return true;
}

void CanvasChangeDetector::Update() { CheckChanged(); }

// ---- utilities -------------------------------------------------------------------
namespace Utils {
SafeAreaOffsets GetSafeAreaOffsets() {
    Engine::Rect safe = Engine::UI::SafeArea();
    Engine::Vector2 screen = Engine::UI::ScreenSize();
    return {safe.x, std::max(screen.x - (safe.x + safe.width), 0.f), safe.y, std::max(screen.y - (safe.y + safe.height), 0.f)};
}

SafeAreaOffsets GetScaledSafeAreaOffsets(Canvas* rootCanvas, Engine::Transform* transform) {
    SafeAreaOffsets px = GetSafeAreaOffsets();
    if (!rootCanvas || !transform) return px;
    Engine::Vector3 own = transform->lossyScale();
    Engine::Vector3 canvas = rootCanvas->transform()->lossyScale();
    float factor = rootCanvas->scaleFactor();
    float kx = (own.x / canvas.x) / factor, ky = (own.y / canvas.y) / factor;
    return px * Engine::Vector2{kx, ky};
}

Engine::Rect GetScreenRect(RectTransform* rect) { return rect ? rect->CanvasRect() : Engine::Rect{}; }

Engine::Rect GetScreenRect(RectTransform* rect, const SafeAreaOffsets& o) {
    Engine::Rect r = GetScreenRect(rect);
    return {r.x + o.left, r.y + o.bottom, r.width - o.left - o.right, r.height - o.bottom - o.top};
}

std::string GenerateName(const std::string& prefix, bool left, bool right, bool bottom, bool top) {
    std::string sides;
    auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!sides.empty()) sides += ", ";
        sides += name;
    };
    add(left, "left");
    add(right, "right");
    add(bottom, "bottom");
    add(top, "top");
    return sides.empty() ? prefix : prefix + " (" + sides + ")";
}
}  // namespace Utils

// ---- element -------------------------------------------------------------------------
SafeAreaOffsets ASafeArea::CalculateOffsets(const SafeAreaOffsets& s) {
    SafeAreaOffsets r;
    if (m_hasLeftSafeArea) r.left = m_addLeftMargin + std::max(s.left, m_minLeftMargin);
    if (m_hasRightSafeArea) r.right = m_addRightMargin + std::max(s.right, m_minRightMargin);
    if (m_hasBottomSafeArea) r.bottom = m_addBottomMargin + std::max(s.bottom, m_minBottomMargin);
    if (m_hasTopSafeArea) r.top = m_addTopMargin + std::max(s.top, m_minTopMargin);
    if (r.IsValid()) m_offset = r;
    return m_offset;
}

void ASafeArea::UpdateLayout() {
    if (!isActiveAndEnabled()) return;
    CalculateOffsets(Utils::GetScaledSafeAreaOffsets(m_rootCanvas, transform()));
    UpdateAnchors();
}

void ASafeArea::FindRootCanvas() {
    m_rootCanvas = RootCanvasOf(gameObject());
    if (m_rootCanvas) {
        changeDetector = CanvasChangeDetector::GetDetector(m_rootCanvas);
        m_isDirty = true;
    }
}

void ASafeArea::Awake() {
    m_rectangle = GetComponent<RectTransform>();
    FindRootCanvas();
}

void ASafeArea::Subscribe() {
    if (changeDetector && !m_listener) m_listener = changeDetector->OnChanged.AddListener([this] { SetDirty(); });
    Prepare();
    UpdateLayoutTracker();
    UpdateLayout();
}

void ASafeArea::OnEnable() {
    if (!m_rootCanvas) return;
    Subscribe();
}

void ASafeArea::OnDisable() {
    if (!m_rootCanvas) return;
    if (changeDetector && m_listener) changeDetector->OnChanged.RemoveListener(m_listener);
    m_listener = 0;
    m_driving = false;
}

void ASafeArea::Update() {
    if (m_isDirty) {
        UpdateLayout();
        m_isDirty = false;
    }
    if (!m_rootCanvas) {
        FindRootCanvas();
        if (m_rootCanvas) Subscribe();
    }
}

void SafeAreaContainer::Prepare() {
    if (!m_rectangle) m_rectangle = GetComponent<RectTransform>();
    if (!m_rectangle) return;
    m_rectangle->anchorMin = {0, 0};
    m_rectangle->anchorMax = {1, 1};
}

void SafeAreaContainer::UpdateLayoutTracker() {
    // Size, anchors, rotation, position and pivot are this component's; a
    // desktop build has no editor to refuse hand edits, so the mark is a flag.
    m_driving = true;
}

void SafeAreaContainer::UpdateAnchors() {
    if (!m_rectangle) return;
    m_rectangle->SetOffsetMin({m_offset.left, m_offset.bottom});
    m_rectangle->SetOffsetMax({-m_offset.right, -m_offset.top});
}

}  // namespace VModules::SafeArea

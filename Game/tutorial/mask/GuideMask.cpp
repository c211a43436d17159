/*
 * Dims the screen during a guide and leaves rectangular holes over the things to look at or tap.
 * The manager collects targets, extra holes and contents, then creates or reuses one overlay and
 * hands them over. The overlay stretches itself over the target's top canvas; RefreshView turns
 * the holes into a grid, and OnPopulateMesh draws the cells outside them. HideGuide has to run
 * before the overlay goes, since it returns the borrowed contents to their parents.
 */
#include "Game/tutorial/mask/GuideMask.h"

#include <algorithm>
#include <exception>

#include "Game/core/faces/GuideManager.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Guider {

using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Notes the place in the hierarchy at the time of the request, before the overlay takes the object
// over; HideGuide puts it back from these values.
ContentInfo::ContentInfo(RectTransform* rect) : me(rect) {
    if (!rect) return;
    parent = Engine::Ref<Engine::Transform>(rect->transform()->parent());
    index = rect->transform()->GetSiblingIndex();
}

namespace {
void AppendLive(RectList& into, const RectList& from) {
    for (const auto& r : from)
        if (r) into.push_back(r);
}

// The top-most ancestor (or the object itself) that carries a canvas.
Engine::Transform* RootCanvasOf(RectTransform* rect) {
    Engine::Transform* root = nullptr;
    for (Engine::Transform* t = rect ? rect->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->GetComponent<Engine::UI::Canvas>()) root = t;
    return root;
}
}  // namespace

// ---- the overlay -------------------------------------------------------------------------------

void GuideMask::Awake() {
    color = GuideManager::maskColor();
    trans = rectTransform();
}

void GuideMask::ShowGuide(const RectList& newTargets, const std::vector<ContentInfo>& contents,
                          const RectList& newAppendTargets, bool autoRefresh) {
    // Adds to what the overlay already holds. A target given twice only repeats its grid lines,
    // which makes cells without area.
    AppendLive(targets, newTargets);
    for (const auto& c : contents)
        if (c.me) guideContents.push_back(c);
    AppendLive(appendTargets, newAppendTargets);
    isAutoRefresh = autoRefresh;
    // On failure the overlay has already hidden itself and cleared its lists, so nothing may be
    // drawn or moved after it.
    if (!CheckComponents()) return;
    canRefresh = true;
    RefreshView();
    // Above the overlay: the hand and the text are drawn after it.
    for (const auto& c : guideContents)
        if (auto* me = c.me.Get()) me->transform()->SetParent(transform(), false);
}

bool GuideMask::CheckComponents() {
    trans = rectTransform();
    RectTransform* reference = nullptr;
    // The first live target decides the canvas, or the first live content when there is no target;
    // appended holes are not consulted.
    for (const auto& t : targets)
        if ((reference = t.Get())) break;
    if (!reference)
        for (const auto& c : guideContents)
            if ((reference = c.me.Get())) break;
    Engine::Transform* root = RootCanvasOf(reference);
    if (!trans || !root) {
        BFTLogger::LogError("[GuideMask] the guide's target is on no canvas: the guide is hidden");
        HideGuide();
        return false;
    }
    transform()->SetParent(root, false);
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalRotation(0);
    // Anchors at opposite corners with a zero sizeDelta fill the parent, and the zero pivot puts
    // the local origin at the lower left corner.
    trans->anchorMin = {0, 0};
    trans->anchorMax = {1, 1};
    trans->pivot = {0, 0};
    trans->sizeDelta = {0, 0};
    trans->anchoredPosition = {0, 0};
    // Its own canvas puts it above every other layer of the interface; the graphic takes the pointer itself.
    _canvas = GetComponent<Engine::UI::Canvas>();
    if (!_canvas) _canvas = gameObject()->AddComponent<Engine::UI::Canvas>();
    _canvas->sortingOrder = GuideManager::sortOrder;
    return true;
}

Rect GuideMask::LocalRectOf(const RectTransform& target) const {
    // Through the screen, so a target on another canvas is framed where it is seen.
    const Rect own = trans->ScreenRect();
    const Rect screen = target.ScreenRect();
    Engine::UI::Canvas* canvas = trans->canvas();
    // Screen sizes are divided by the canvas scale to give local units; without a canvas they are
    // taken one to one.
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    const Rect local = trans->rect();
    const float x = (screen.x - own.x) / s + local.x;
    // Screen rows grow downwards, local ones upwards.
    const float y = ((own.y + own.height) - (screen.y + screen.height)) / s + local.y;
    return {x, y, screen.width / s, screen.height / s};
}

void GuideMask::RefreshView() {
    if (!trans) return;
    // Destroyed targets go first, because the loop below dereferences each remaining one without a
    // check.
    std::erase_if(targets, [](const auto& r) { return !r; });
    std::erase_if(appendTargets, [](const auto& r) { return !r; });
    const Rect r = trans->rect();
    const float w = r.width, h = r.height;
    // The grid starts from the overlay's own edges; every hole then adds two columns and two rows.
    std::vector<float> columns{-trans->pivot.x * w, (1 - trans->pivot.x) * w};
    std::vector<float> rows{-trans->pivot.y * h, (1 - trans->pivot.y) * h};
    bounds.clear();
    for (const RectList* list : {&targets, &appendTargets})
        for (const auto& t : *list) {
            const Rect b = LocalRectOf(*t.Get());
            bounds.push_back(b);
            columns.push_back(b.xMin());
            columns.push_back(b.xMax());
            rows.push_back(b.yMin());
            rows.push_back(b.yMax());
        }
    // Sorting makes neighbouring lines bound a cell. For a 960x540 overlay and a hole at (100,
    // 390) sized 200x100, the columns are 0, 100, 300, 960 and the rows 0, 390, 490, 540: 16
    // points and 9 cells, one of them the hole.
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end());
    posList.clear();
    for (float y : rows) {
        std::vector<Vector2> row;
        row.reserve(columns.size());
        for (float x : columns) row.push_back({x, y});
        posList.push_back(std::move(row));
    }
    SetVerticesDirty();
}

void GuideMask::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    // With no holes the base class draws the plain, unbroken graphic.
    if (targets.empty() && appendTargets.empty()) {
        MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    if (posList.empty()) return;
    const auto c = Engine::UI::Color32::From(color);
    const int cols = static_cast<int>(posList.front().size());
    for (const auto& row : posList)
        for (const Vector2& p : row) vh.AddVert({p.x, p.y, 0}, c, {0, 0});
    auto inHole = [this](Vector2 p) {
        return std::any_of(bounds.begin(), bounds.end(), [p](const Rect& b) {
            return p.x > b.xMin() && p.x < b.xMax() && p.y > b.yMin() && p.y < b.yMax();
        });
    };
    for (size_t j = 0; j + 1 < posList.size(); ++j)
        for (int i = 0; i + 1 < cols; ++i) {
            const Vector2 lo = posList[j][static_cast<size_t>(i)], hi = posList[j + 1][static_cast<size_t>(i + 1)];
            // Hole edges are grid lines, so a cell lies wholly inside or outside a hole and its
            // centre settles which. Overlapping holes need no special case.
            if (inHole({(lo.x + hi.x) / 2, (lo.y + hi.y) / 2})) continue;
            // Vertices were added row by row, so the one above is cols further on: with 4 columns,
            // j = 1 and i = 0 give a = 4, b = 5, d = 8, e = 9.
            const int a = static_cast<int>(j) * cols + i, b = a + 1, d = a + cols, e = d + 1;
            vh.AddTriangle(a, d, e);
            vh.AddTriangle(e, b, a);
        }
}

bool GuideMask::IsRaycastLocationValid(Vector2 screen) const {
    // Only the targets let the finger through; the appended holes are for the eye.
    for (const auto& t : targets)
        if (auto* rect = t.Get(); rect && rect->ScreenRect().Contains(screen)) return false;
    return true;
}

void GuideMask::Update() {
    // Holes follow targets that move.
    if (isAutoRefresh && canRefresh) RefreshView();
}

void GuideMask::HideGuide() {
    for (const auto& c : guideContents) {
        auto* me = c.me.Get();
        auto* parent = c.parent.Get();
        if (!me || !parent) continue;  // left under the overlay, destroyed with it
        try {
            me->transform()->SetParent(parent, false);
            // The parent comes first, since the index counts among that parent's children.
            me->transform()->SetSiblingIndex(c.index);
        } catch (const std::exception& e) {
            BFTLogger::LogError(std::string("[GuideMask] a guide content could not go back: ") + e.what());
        }
    }
    guideContents.clear();
    targets.clear();
    appendTargets.clear();
    // Lets the manager tell a hidden overlay from a showing one while the object still exists
    // until the end of the frame.
    isHideGuide = true;
    canRefresh = false;
    auto& face = Tutorial::GuideManager::inst();
    // Leaves the entry alone if another overlay has registered since.
    if (face.Overlay() == this) face.SetOverlay(nullptr);
    // Gone at once for the pointer and the eye; the object itself goes at the end of the frame.
    gameObject()->SetActive(false);
    Engine::GameObject::Destroy(gameObject());
}

// ---- the manager -------------------------------------------------------------------------------

GuideManager& GuideManager::inst() {
    static GuideManager manager;
    return manager;
}

bool GuideManager::isShowing() const {
    GuideMask* g = m_guide.Get();
    return g && !g->isHideGuide;
}

// Adds to the pending request and skips nulls. Requests build up over several calls until Forget
// clears them.
GuideManager& GuideManager::SetGuide(const std::vector<RectTransform*>& targets) {
    for (auto* t : targets)
        if (t) m_targets.emplace_back(t);
    return *this;
}

GuideManager& GuideManager::AppendGuide(const std::vector<RectTransform*>& targets) {
    for (auto* t : targets)
        if (t) m_appendTargets.emplace_back(t);
    return *this;
}

GuideManager& GuideManager::SetGuideContent(const std::vector<RectTransform*>& contents) {
    for (auto* c : contents)
        if (c) m_guideContents.emplace_back(c);
    return *this;
}

GuideManager& GuideManager::ShowGuide(bool autoRefresh) {
    // A showing overlay is reused; a hidden one is on its way to destruction, so a new one is
    // made.
    if (!isShowing()) {
        auto* go = Engine::UI::CreateUIObject("GuideMask", nullptr);
        m_guide = Engine::Ref<GuideMask>(go->AddComponent<GuideMask>());
    }
    GuideMask* g = m_guide.Get();
    // Registered before showing, because ShowGuide may hide the overlay at once and HideGuide then
    // takes the entry out again. In the reverse order, a dying overlay would stay registered.
    Tutorial::GuideManager::inst().SetOverlay(g);
    g->ShowGuide(m_targets, m_guideContents, m_appendTargets, autoRefresh);
    // An overlay that found no canvas hid itself: nothing of this request stays behind.
    if (g->isHideGuide) Forget();
    return *this;
}

void GuideManager::HideGuide() {
    if (GuideMask* g = m_guide.Get(); g && !g->isHideGuide) g->HideGuide();
    // Runs even with no overlay, so targets collected but not yet shown are dropped too.
    Forget();
}

void GuideManager::Forget() {
    m_guide.Reset();
    m_guideContents.clear();
    m_appendTargets.clear();
    m_targets.clear();
}

bool GuideManager::isAutoRefresh() const {
    GuideMask* g = m_guide.Get();
    return g ? g->isAutoRefresh : false;
}

void GuideManager::SetAutoRefresh(bool value) {
    // With no overlay the value is not kept for later; ShowGuide sets it from its own argument.
    if (GuideMask* g = m_guide.Get()) g->isAutoRefresh = value;
}

}  // namespace Bustlefield::Guider

#pragma once
// The guide: a half-transparent overlay over the whole interface with a
// rectangular hole over each target. A touch inside a target passes through
// the overlay to the interface or the park below; every other touch is taken
// by the overlay and goes nowhere. Contents (the pointing hand, the text) are
// moved under the overlay while it shows, so they are drawn above it, and go
// back to their own parents when it hides.
//
// `GuideManager` owns at most one overlay and chains its calls:
//   GuideManager::inst().SetGuide({target}).SetGuideContent({hand, text}).ShowGuide(true);
//   ...
//   GuideManager::inst().HideGuide();
// While an overlay shows, `Tutorial::GuideManager` (the face other features
// read) answers `isShowing()`. Main thread only.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"

namespace Bustlefield::Guider {

// A content rectangle with the place it came from, to be put back there.
struct ContentInfo {
    explicit ContentInfo(Engine::UI::RectTransform* rect);
    Engine::Ref<Engine::UI::RectTransform> me;
    Engine::Ref<Engine::Transform> parent;
    int index = 0;
};

using RectList = std::vector<Engine::Ref<Engine::UI::RectTransform>>;

class GuideMask : public Engine::UI::MaskableGraphic {
public:
    bool isAutoRefresh = false;
    bool isHideGuide = false;
    std::vector<ContentInfo> guideContents;
    Engine::UI::RectTransform* trans = nullptr;
    Engine::UI::Canvas* _canvas = nullptr;
    RectList targets;
    RectList appendTargets;  // holes that do not let touches through
    bool canRefresh = false;
    std::vector<Engine::Rect> bounds;  // the holes, in the overlay's local units (origin at its pivot, y up)
    std::vector<std::vector<Engine::Vector2>> posList;  // rows of grid points

    void Awake() override;
    void Update() override;
    void ShowGuide(const RectList& newTargets, const std::vector<ContentInfo>& contents, const RectList& newAppendTargets,
                   bool autoRefresh);
    void HideGuide();
    // Recomputes the holes from the targets' current rectangles.
    void RefreshView();
    bool IsRaycastLocationValid(Engine::Vector2 screen) const override;

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    bool CheckComponents();
    Engine::Rect LocalRectOf(const Engine::UI::RectTransform& target) const;
};

class GuideManager {
public:
    static constexpr int sortOrder = 10000;
    static Engine::Color maskColor() { return {0, 0, 0, 0.5f}; }
    static GuideManager& inst();

    bool isShowing() const;
    GuideMask* guide() const { return m_guide.Get(); }

    GuideManager& SetGuide(const std::vector<Engine::UI::RectTransform*>& targets);
    GuideManager& AppendGuide(const std::vector<Engine::UI::RectTransform*>& targets);
    GuideManager& SetGuideContent(const std::vector<Engine::UI::RectTransform*>& contents);
    GuideManager& ShowGuide(bool isAutoRefresh);
    void HideGuide();
    bool isAutoRefresh() const;
    void SetAutoRefresh(bool value);

    const RectList& targets() const { return m_targets; }
    const RectList& appendTargets() const { return m_appendTargets; }
    const std::vector<ContentInfo>& guideContents() const { return m_guideContents; }

private:
    void Forget();
    Engine::Ref<GuideMask> m_guide;
    RectList m_targets;
    RectList m_appendTargets;
    std::vector<ContentInfo> m_guideContents;
};

}  // namespace Bustlefield::Guider

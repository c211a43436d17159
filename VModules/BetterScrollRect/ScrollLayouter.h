/*
 * Splits scroll layout between an axis-neutral base and two subclasses that supply the column or
 * line arithmetic. The base holds the item list, the current focus, the options and the two
 * animations, and control reaches it through item calls, drag events, scroll value changes and the
 * per-frame LateUpdate. Items are passive: they keep their rectangle and canvas group and carry
 * callback lists for show, hide, focus and distance. The alpha and scale effectors take the same
 * float as the distance callbacks, so they can be bound there.
 */
#pragma once
// Scroll layouters: lay out a scroll view's items in columns (horizontal) or
// lines (vertical), one item per column or packed, size the content, hide
// items outside the viewport, tell each item how far it is from the
// viewport's centre, keep a focused item, stop slow inertial scrolling early,
// snap or focus the central item when scrolling stops, and scroll to an item
// or a fraction with an eased animation. Content and items are aligned
// top-left; item positions grow right and down (y negative).
//
//   auto* l = scrollObj->AddComponent<HorizontalScrollRectLayouter>();
//   l->AddItem(itemObj->AddComponent<ScrollLayoutItem>());
#include <functional>
#include <vector>

#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UI.h"
#include "VModules/BetterScrollRect/Ease.h"

namespace VModules::BetterScrollRect {

// The option and alignment enums start at 1, so a zeroed value names no option and a switch
// without a default would skip it.
enum class EFocusOption : int32_t { NEVER = 1, ON_STOP = 2, ALWAYS = 3 };
enum class ESnapOption : int32_t { NEVER = 1, ON_STOP = 2 };
enum class EHorizontalContentAlignment : int32_t { Top = 1, Middle = 2, Bottom = 3 };
enum class EVerticalContentAlignment : int32_t { Left = 1, Middle = 2, Right = 3 };

// Aggregate order is left, right, top, bottom, which differs from Box below; a braced list copied
// from one to the other would swap sides.
struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// A world box: left, top, right, bottom (y up).
struct Box {
    // With y up, top is the larger y, so the height is top - bottom: {0, 100, 50, 20} is 50 wide
    // and 80 high. Item positions use the opposite sense, growing more negative downwards.
    float left = 0, top = 0, right = 0, bottom = 0;
};

class LayouterHelper {
public:
    // Local size times the rectangle's own scale.
    static Engine::Vector2 GetSize(Engine::UI::RectTransform* rect);
    static Box GetBox(Engine::UI::RectTransform* rect);
    static bool AreIntersecting(const Box& a, const Box& b);
};

// One element of a layouter's list. Position access goes through m_rect and tolerates its absence:
// while it is null, GetPosition gives (0, 0) and SetPosition does nothing, so a position set that
// early is lost.
class ScrollLayoutItem : public Engine::Behaviour {
public:
    Engine::UI::UnityEvent OnShow, OnHide;
    // These are plain vectors of std::function, which cannot be compared with each other, so a
    // single callback cannot be looked up for removal later. Whatever a callback captures has to
    // stay valid as long as the item may call it.
    std::vector<std::function<void(bool)>> OnFocus;
    std::vector<std::function<void(float)>> OnUpdateDistanceToCenter;

    void Awake() override;
    Engine::Vector2 GetSize() const { return LayouterHelper::GetSize(m_rect); }
    Engine::Vector2 GetPosition() const { return m_rect ? m_rect->anchoredPosition : Engine::Vector2{}; }
    void SetPosition(Engine::Vector2 p) { if (m_rect) m_rect->anchoredPosition = p; }
    // Goes through transform() and not m_rect, so parenting works even before the rectangle is
    // known.
    void SetParent(Engine::Transform* parent, bool worldPositionStays) { transform()->SetParent(parent, worldPositionStays); }
    Engine::UI::RectTransform* rect() const { return m_rect; }
    bool IsVisible() const { return m_isVisible; }
    bool isFocus() const { return m_isFocus; }
    void Show();
    void Hide();
    void SetFocus(bool value);
    void UpdateDistanceToCenter(float value);

private:
    Engine::UI::RectTransform* m_rect = nullptr;
    Engine::UI::CanvasGroup* m_canvasGroup = nullptr;
    float m_defaultAlpha = 1;
    // Starts true because an item is on screen until culling hides it.
    bool m_isVisible = true;
    bool m_isFocus = false;
};

// Fades an item's group by its distance from the centre.
class AlphaEffector : public Engine::Behaviour {
public:
    Engine::UI::CanvasGroup* m_target = nullptr;
    // The limits of the fade; keep minAlpha at or below maxAlpha and both within 0 to 1.
    float maxAlpha = 1, minAlpha = 0.4f;
    void OnUpdateDistanceToCenter(float d);
};

// Scales an item by its distance from the centre.
class ScaleEffector : public Engine::Behaviour {
public:
    Engine::UI::RectTransform* m_target = nullptr;
    float maxScale = 1, minScale = 0.7f;
    void OnUpdateDistanceToCenter(float d);
};

// Base of both layouters. A subclass must implement the five pure virtual methods, the ones whose
// result depends on the scrolling axis; SetAlignment has a base version and may be overridden.
class AScrollRectLayouter : public Engine::Behaviour, public Engine::UI::IBeginDragHandler, public Engine::UI::IEndDragHandler {
public:
    Engine::UI::ScrollRect* scrollRect = nullptr;
    Padding m_padding;
    // x is the gap across and y the gap down. The default of 10 and 0 is shared by both
    // subclasses, so a vertical list that needs gaps between its lines has to set y itself.
    Engine::Vector2 m_spacing{10, 0};
    bool m_compactMode = false;
    EFocusOption m_focusMode = EFocusOption::ON_STOP;
    ESnapOption m_snapOnCentralItem = ESnapOption::NEVER;
    float m_onSnapAnimationDuration = 0;
    Animation::Ease m_onSnapAnimationEase = Animation::Ease::OutBounce;
    bool m_useCulling = true;
    bool m_useInertiaStopper = true;
    float m_stopScrollStensitivity = 1;

    // Returns the live list, not a copy. Adding or removing items while iterating over it
    // invalidates the iterators, so copy it first if the loop changes the list.
    const std::vector<ScrollLayoutItem*>& allItems() const { return m_allItems; }
    // Null both when no scroll rect is assigned and when the scroll rect has no content, so
    // callers have to test the result.
    Engine::UI::RectTransform* scrollRectContent() const { return scrollRect ? scrollRect->content : nullptr; }
    Engine::UI::RectTransform* scrollRectViewport() const { return scrollRect ? scrollRect->viewRect() : nullptr; }
    ScrollLayoutItem* currentFocus() const { return m_currentFocus; }
    bool driving() const { return m_driving; }

    // Items are passed and stored as raw pointers, which carry no ownership: the layouter's list
    // does not keep an item alive.
    void AddItem(ScrollLayoutItem* item);
    void AddItem(const std::vector<ScrollLayoutItem*>& items);
    void InsertItem(int index, ScrollLayoutItem* item);
    void InsertItem(int index, const std::vector<ScrollLayoutItem*>& items);
    bool RemoveItem(ScrollLayoutItem* item);
    bool RemoveItemAt(int index);
    void RemoveAll();
    // Runs the layout at once inside the caller, without waiting for LateUpdate, so new positions
    // and content size can be read right after it returns.
    void ForceRelayout() { DoLayout(); }
    void ForceStopAnimations();
    void ForceStopScrolling();
    void SetItemFocus(ScrollLayoutItem* item);
    void FocusOnCentralItem();
    void SnapToCentralItem();
    void ScrollToNextItem(float duration, Animation::Ease ease);
    void ScrollToPreviousItem(float duration, Animation::Ease ease);

    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    virtual void SetAlignment(Engine::UI::RectTransform* rect);
    virtual void DoLayout() = 0;
    virtual void ApplyCullingAndReportDistance() = 0;
    // The result is split in two: the bool says whether there is a central item, and index is
    // meaningful only when it is true. An empty list has no central item.
    virtual bool GetIndexOfCentralItem(int& index) = 0;
    virtual void ScrollToItemIndex(int index, float animationDuration, Animation::Ease animationEase) = 0;
    virtual void ScrollToPercent(float percentage, float animationDuration, Animation::Ease animationEase) = 0;

    void Awake() override;
    // m_driving mirrors the enabled state, so a subclass that overrides OnEnable or OnDisable must
    // call the base version or driving() goes stale.
    void OnEnable() override { m_driving = true; }
    void OnDisable() override { m_driving = false; }
    // Runs after the frame's Update calls, so changes made to items or scrolling there are already
    // visible here.
    void LateUpdate() override;
    void OnScrollValueChanged(Engine::Vector2 value);

protected:
    void Insert(int index, const std::vector<ScrollLayoutItem*>& items);
    // Culling of one item against the viewport box.
    void Cull(ScrollLayoutItem* item, const Box& viewport);
    float ViewWidth() const;
    float ViewHeight() const;
    Engine::Vector2 ContentPosition() const;
    void SetContentPosition(Engine::Vector2 p);
    Engine::Vector2 ContentSize() const;
    void SetContentSize(Engine::Vector2 size);
    void StartContentAnimation(Engine::Vector2 target, float duration, Animation::Ease ease);
    void StartScrollAnimation(Engine::Vector2 target, float duration, Animation::Ease ease);

    Engine::Vector2 m_lastScrollValue{0, 0};
    float m_scrollRectDecelerationRate = 0.135f;
    bool m_isScrolling = false;
    bool m_newItemsAdded = false;
    // The order here is the order of layout, and a position in this list is the index that the
    // insert, remove and scroll methods speak of. Inserting or removing shifts later indices, so
    // do not hold one across such a call.
    std::vector<ScrollLayoutItem*> m_allItems;
    // Null when nothing is focused. It is a second raw pointer to an item of m_allItems, so any
    // code that drops an item from the list has to consider this one too.
    ScrollLayoutItem* m_currentFocus = nullptr;
    Animation::AnimationDataVector2 m_scrollPositionAnimation;
    Animation::AnimationDataVector2 m_contentPositionAnimation;
    bool m_driving = false;
};

// Scrolls sideways through columns. The free space around a column is vertical, so
// m_contentAlignment picks top, middle or bottom; the free space beside an item narrower than its
// column is horizontal, so m_innerContentAlignment picks left, middle or right.
class HorizontalScrollRectLayouter : public AScrollRectLayouter {
public:
    EHorizontalContentAlignment m_contentAlignment = EHorizontalContentAlignment::Top;
    EVerticalContentAlignment m_innerContentAlignment = EVerticalContentAlignment::Middle;
    void DoLayout() override;
    void ApplyCullingAndReportDistance() override;
    bool GetIndexOfCentralItem(int& index) override;
    void ScrollToItemIndex(int index, float animationDuration, Animation::Ease animationEase) override;
    void ScrollToPercent(float percentage, float animationDuration, Animation::Ease animationEase) override;

private:
    // Being a member, the vector can keep its capacity from one layout to the next. Its pointers
    // do not own the items.
    std::vector<ScrollLayoutItem*> m_currentColumn;
};

// The same scheme turned by ninety degrees: lines follow each other downwards, so the two
// alignment enums trade places compared with the horizontal layouter.
class VerticalScrollRectLayouter : public AScrollRectLayouter {
public:
    EVerticalContentAlignment m_contentAlignment = EVerticalContentAlignment::Left;
    EHorizontalContentAlignment m_innerContentAlignment = EHorizontalContentAlignment::Middle;
    void DoLayout() override;
    void ApplyCullingAndReportDistance() override;
    bool GetIndexOfCentralItem(int& index) override;
    void ScrollToItemIndex(int index, float animationDuration, Animation::Ease animationEase) override;
    void ScrollToPercent(float percentage, float animationDuration, Animation::Ease animationEase) override;

private:
    std::vector<ScrollLayoutItem*> m_currentLine;
};

}  // namespace VModules::BetterScrollRect

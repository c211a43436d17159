#pragma once
// The HUD's edge slots: a column at a screen edge holds the buttons that are
// unlocked, in a fixed order, one under the other, so no button ever sits on
// another whatever unlocks. What does not fit the column's length folds into a
// tray: the column's last place shows the tray's button, and a tap on it
// unfolds the rest in columns beside the first, each as long as the first
// (a second tap folds them again). A folded button keeps running (its timers, its own visibility
// rules); a canvas group of the column's own hides it and takes no taps.
//
// An entry is one button or a holder whose shown children are buttons (a
// controller's own column of offers): those take places in their sibling order.
// The column lays its buttons out every late update from their shown state,
// moving each by its anchored position so its top edge lands on its place,
// and at once when a controller tells that a button came or went
// (UpdateHUDTopRightVerticalEvent): what reads a button's place in the same
// frame (a guide framing the button just shown) finds it where it is drawn.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "VEventManager/Subscriptions.h"

namespace Engine::UI { class CanvasGroup; class RectTransform; class Text; }
namespace GameEvents { struct UpdateHUDTopRightVerticalEvent; }

namespace Bustlefield::UIWidgets {

class HudColumn : public Engine::Behaviour {
public:
    enum class Edge { Left, Right };
    struct Entry {
        Engine::GameObject* object = nullptr;
        bool children = false;  // the holder's shown children are the buttons
    };
    Edge edge = Edge::Left;
    // The column's first place, in canvas units from the HUD's top corner of its edge (x inwards, y down).
    Engine::Vector2 origin{24, 200};
    // The canvas units the column may take down from its origin; never more than the screen
    // leaves under the origin, `bottomClear` above its bottom edge, so however many buttons
    // are shown at once none runs off the screen: the rest fold.
    float length = 900;
    float bottomClear = 120;
    float gap = 12;
    std::vector<Entry> entries;

    // The tray's button, made on the first layout that needs it; its label says "more".
    Engine::GameObject* trayButton() const { return m_tray; }
    bool trayOpen() const { return m_trayOpen; }
    void SetTrayOpen(bool open) { m_trayOpen = open; }
    // The buttons folded into the tray by the last layout.
    const std::vector<Engine::GameObject*>& folded() const { return m_folded; }

    // Lays the column out now (the late update does it every frame).
    void LayOut();
    void LateUpdate() override { LayOut(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Place(Engine::UI::RectTransform* rect, const Engine::Rect& column, const Engine::Rect& now, float x, float y);
    void Fold(Engine::GameObject* button, bool folded);
    Engine::GameObject* EnsureTray();
    void OnButtonsChanged(const GameEvents::UpdateHUDTopRightVerticalEvent&);
    VEventManager::Subscriptions m_subscriptions;
    Engine::GameObject* m_tray = nullptr;
    bool m_trayOpen = false;
    std::vector<Engine::GameObject*> m_folded;
    // Every button this column ever folded, with the group it added to hide it.
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, Engine::UI::CanvasGroup*>> m_groups;
};

}  // namespace Bustlefield::UIWidgets

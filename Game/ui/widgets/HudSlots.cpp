#include "Game/ui/widgets/HudSlots.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::UIWidgets {

using Engine::GameObject;
using Engine::UI::CanvasGroup;
using Engine::UI::RectTransform;

namespace {
constexpr Engine::Vector2 kTraySize{120, 90};

RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

// What a button covers with what it shows around it (a timer under it, a badge over its corner), in canvas units.
Engine::Rect Extent(RectTransform* rect) {
    Engine::Rect r = rect->CanvasRect();
    for (auto* child : rect->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        auto* c = RectOf(child->gameObject());
        if (!c) continue;
        const Engine::Rect o = c->CanvasRect();
        const float x0 = std::min(r.x, o.x), y0 = std::min(r.y, o.y);
        r = {x0, y0, std::max(r.xMax(), o.xMax()) - x0, std::max(r.yMax(), o.yMax()) - y0};
    }
    return r;
}
}  // namespace

void HudColumn::Place(RectTransform* rect, const Engine::Rect& column, const Engine::Rect& now, float x, float y) {
    // Where the button's top corner on the column's edge should land, in canvas units (origin bottom left);
    // `now` is what the button covers before it moves.
    const float wantTop = column.yMax() - y;
    const float wantX = edge == Edge::Left ? column.x + x : column.xMax() - x - now.width;
    rect->anchoredPosition.x += wantX - now.x;
    rect->anchoredPosition.y += wantTop - now.yMax();
}

void HudColumn::Fold(GameObject* button, bool folded) {
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g.first.Get() == button; });
    if (it == m_groups.end()) {
        if (!folded) return;
        m_groups.emplace_back(Engine::Ref<GameObject>(button), button->AddComponent<CanvasGroup>());
        it = std::prev(m_groups.end());
    }
    CanvasGroup* group = it->second;
    if (group->alpha == (folded ? 0.f : 1.f) && group->blocksRaycasts == !folded) return;
    group->SetAlpha(folded ? 0.f : 1.f);
    group->SetBlocksRaycasts(!folded);
    group->SetInteractable(!folded);
}

GameObject* HudColumn::EnsureTray() {
    if (m_tray) return m_tray;
    auto b = Popups::BuildButton("HudTray", transform(), VModules::Localization::Tr(TextKeys::HUD_TRAY_MORE), false);
    Popups::Localize(b.label, TextKeys::HUD_TRAY_MORE);
    m_tray = b.button->gameObject();
    auto* rect = RectOf(m_tray);
    rect->anchorMin = rect->anchorMax = rect->pivot = {edge == Edge::Left ? 0.f : 1.f, 1};
    rect->sizeDelta = kTraySize;
    b.button->OnTap().AddListener([ref = Engine::Ref<HudColumn>(this)] {
        if (auto* column = ref.Get()) column->m_trayOpen = !column->m_trayOpen;
    });
    return m_tray;
}

void HudColumn::LayOut() {
    auto* own = RectOf(gameObject());
    if (!own) return;
    // The buttons shown now, in the column's order, with what each covers before it moves: it runs every
    // frame, and each rectangle is read up its parents to the canvas, so each is read once. Moving one
    // button moves no other, nor the column.
    std::vector<RectTransform*> buttons;
    for (const Entry& entry : entries) {
        if (!entry.object || entry.object->IsDestroyed() || !entry.object->activeInHierarchy()) continue;
        if (!entry.children) {
            if (auto* rect = RectOf(entry.object)) buttons.push_back(rect);
            continue;
        }
        for (auto* child : entry.object->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* rect = RectOf(child->gameObject())) buttons.push_back(rect);
    }
    std::vector<Engine::Rect> extents;
    extents.reserve(buttons.size());
    for (auto* b : buttons) extents.push_back(Extent(b));
    const Engine::Rect column = own->CanvasRect();
    // The room the column has: its length, cut to what the screen leaves under its origin.
    const float room = std::min(length, column.height - origin.y - bottomClear);
    // How many fit above the tray's place when some must fold.
    float total = 0;
    for (const auto& e : extents) total += e.height + gap;
    size_t shown = buttons.size();
    if (total - gap > room) {
        float y = 0;
        shown = 0;
        while (shown < buttons.size() && y + extents[shown].height + gap + kTraySize.y <= room) {
            y += extents[shown].height + gap;
            ++shown;
        }
    }
    float y = origin.y;
    float widest = 0;
    for (size_t i = 0; i < shown; ++i) {
        Place(buttons[i], column, extents[i], origin.x, y);
        Fold(buttons[i]->gameObject(), false);
        y += extents[i].height + gap;
        widest = std::max(widest, extents[i].width);
    }
    m_folded.clear();
    if (shown == buttons.size()) {
        if (m_tray) m_tray->SetActive(false);
        m_trayOpen = false;
        return;
    }
    GameObject* tray = EnsureTray();
    tray->SetActive(true);
    Place(RectOf(tray), column, Extent(RectOf(tray)), origin.x, y);
    // The folded ones, beside the column from its first place down while the tray is open; what
    // does not fit the room there starts one more column further in.
    float besideY = origin.y;
    float besideX = origin.x + std::max(widest, kTraySize.x) + gap;
    float besideWidest = 0;
    for (size_t i = shown; i < buttons.size(); ++i) {
        const Engine::Rect& extent = extents[i];
        if (besideY > origin.y && besideY - origin.y + extent.height > room) {
            besideX += besideWidest + gap;
            besideY = origin.y;
            besideWidest = 0;
        }
        m_folded.push_back(buttons[i]->gameObject());
        Place(buttons[i], column, extent, besideX, besideY);
        besideY += extent.height + gap;
        besideWidest = std::max(besideWidest, extent.width);
        Fold(buttons[i]->gameObject(), !m_trayOpen);
    }
}

void HudColumn::OnEnable() {
    m_subscriptions.Listen<GameEvents::UpdateHUDTopRightVerticalEvent>(this, &HudColumn::OnButtonsChanged);
}

void HudColumn::OnDisable() { m_subscriptions.Clear(); }

void HudColumn::OnButtonsChanged(const GameEvents::UpdateHUDTopRightVerticalEvent&) { LayOut(); }

void HudColumn::OnDestroy() {
    m_subscriptions.Clear();
    m_groups.clear();
    m_folded.clear();
}

}  // namespace Bustlefield::UIWidgets

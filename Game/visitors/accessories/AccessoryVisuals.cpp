/*
 * Puts a visitor's food, hat, hand object and glasses on sprite slots and keeps them in step with
 * the visitor. The add-on registers itself with the visitor in Awake; from then on, food and hand
 * objects arrive through change hooks, while hat and glasses are compared with the last shown
 * values before the timers run. Changes are passed to the matching visual components on the object
 * and below it, inactive ones included, and those components choose the sprite and toggle the
 * slot.
 */
#include "Game/visitors/accessories/AccessoryVisuals.h"

#include <algorithm>

#include "Engine/Render/Renderer.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

namespace {

// Toggles only on a real change, so that telling a slot the same item again does not switch its
// object again.
void Show(Engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Picture and visibility are decided apart: an item without an element still shows the slot, with
// the sprite and place it had before. Only the none item hides it.
template <class Item>
void SetSlot(Engine::SpriteRenderer* slot, const std::vector<SlotElement<Item>>& elements, Item item, Item none) {
    if (!slot) return;
    auto it = std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.type == item; });
    if (it != elements.end()) {
        slot->SetSprite(it->sprite);
        slot->transform()->SetLocalPosition(it->position);
    }
    Show(slot->gameObject(), item != none);
}

}  // namespace

void FoodVisuals::SetFood(Food food) { SetSlot(m_visual, m_elements, food, Food::None); }

void HatVisuals::SetHat(HatType hat) { SetSlot(m_visual, m_elements, hat, HatType::None); }

void HandVisuals::SetHandObject(HandObjectType handObject) {
    // Hidden first, so that the slot stays off when no element claims it, for instance when the
    // matching element has an own object. The loop does not stop at a match, because own objects
    // of other types still have to be hidden; of several matching elements without an own object,
    // the last one wins.
    if (m_visual) Show(m_visual->gameObject(), false);
    for (const auto& e : m_elements) {
        if (auto* own = e.visual.Get()) {
            Show(own, e.type == handObject);
        } else if (e.type == handObject && m_visual) {
            m_visual->transform()->SetLocalPosition(e.position);
            m_visual->transform()->SetLocalScale(e.scale);
            m_visual->SetSprite(e.sprite);
            Show(m_visual->gameObject(), true);
        }
    }
}

void GlassesVisuals::SetGlasses(const std::string& glasses, Engine::Vector3 position, int order) {
    if (!m_visual) return;
    // With no sprite the old picture stays on the renderer, but the slot is hidden below.
    if (!glasses.empty()) m_visual->SetSprite(glasses);
    m_visual->transform()->SetLocalPosition(position);
    m_visual->SetSortingOrder(order + 1);
    Show(m_visual->gameObject(), !glasses.empty());
}

void HatVisualsUI::SetHat(HatType hat) {
    for (const auto& e : m_elements)
        if (auto* own = e.visual.Get()) Show(own, e.type == hat);
}

void HandVisualsUI::SetHandObject(HandObjectType handObject) {
    for (const auto& e : m_elements)
        if (auto* own = e.visual.Get()) Show(own, e.type == handObject);
}

// ---- the visitor's side ----

void VisitorAccessoryVisuals::Awake() {
    m_visitor = gameObject()->GetComponent<VisitorGeneric>();
    if (auto* v = m_visitor.Get()) v->AttachAddOn(this);
}

// Undoes the registration from Awake, so that the visitor does not keep a pointer to a destroyed
// add-on.
void VisitorAccessoryVisuals::OnDestroy() {
    if (auto* v = m_visitor.Get()) v->DetachAddOn(this);
}

void VisitorAccessoryVisuals::OnFoodChanged(Food food, ParkBuildings::IBuildingAura*) {
    for (auto* visuals : gameObject()->GetComponentsInChildren<FoodVisuals>(true)) visuals->SetFood(food);
}

void VisitorAccessoryVisuals::OnHandObjectChanged(HandObjectType handObject) {
    for (auto* visuals : gameObject()->GetComponentsInChildren<HandVisuals>(true)) visuals->SetHandObject(handObject);
}

void VisitorAccessoryVisuals::Refresh(bool force) {
    auto* v = m_visitor.Get();
    if (!v) return;
    if (force || v->Hat() != m_shownHat) {
        m_shownHat = v->Hat();
        for (auto* visuals : gameObject()->GetComponentsInChildren<HatVisuals>(true)) visuals->SetHat(m_shownHat);
    }
    // Food and hand object are read only on a forced refresh, which happens when the visitor is
    // initialized; later changes come through their hooks.
    if (force) {
        OnHandObjectChanged(v->HandObject());
        OnFoodChanged(v->CurrentFood(), nullptr);
    }
    // The VR helmet outranks the 3D glasses: a visitor with both counts as 2.
    const int glasses = v->GetVRHelmet() ? 2 : v->Get3DGlasses() ? 1 : 0;
    if (force || glasses != m_shownGlasses) {
        m_shownGlasses = glasses;
        // Forgetting the last drawing makes RefreshGlasses pass its comparison and write the slots
        // again even if sprite and place are the same.
        if (force) m_glassesDrawn = false;
        RefreshGlasses();
    }
}

const VisitorGlassesSettings& VisitorAccessoryVisuals::GlassesSettings() {
    // Looked up once and kept, so a change of the settings name after the first use has no effect.
    if (!m_glassesSettings) m_glassesSettings = &VisitorGlassesSettings::Shipped(m_glassesSettingsName);
    return *m_glassesSettings;
}

// Also called directly when the mood stage changes: the worn glasses are then the same, but the
// face, and with it their place, may differ. Equal sprite and place end the call before the child
// components are searched.
void VisitorAccessoryVisuals::RefreshGlasses() {
    auto* v = m_visitor.Get();
    if (!v) return;
    // The glasses sit where the face it shows now puts them.
    auto info = GlassesSettings().For(*v);
    if (m_glassesDrawn && info.m_glassesSprite == m_shownGlassesInfo.m_glassesSprite &&
        info.m_glassesPos == m_shownGlassesInfo.m_glassesPos)
        return;
    m_glassesDrawn = true;
    m_shownGlassesInfo = info;
    for (auto* visuals : gameObject()->GetComponentsInChildren<GlassesVisuals>(true))
        visuals->SetGlasses(info.m_glassesSprite, info.m_glassesPos, m_faceOrder);
}

}  // namespace Bustlefield::Visitors

#pragma once
// The pictures of what a visitor carries and wears: food, a hat, a hand
// object, glasses. Each component only shows the item it is told; the
// visitor's accessory add-on tells them (food, hat and hand when they change,
// glasses with the 3D glasses or the VR helmet). The two interface twins show
// the hat and hand of a mascot's collection card. Main thread.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/types/Food.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"
#include "Game/visitors/body/VisitorAddOn.h"
#include "Game/visitors/visuals/VisitorGlassesSettings.h"

namespace Engine { class SpriteRenderer; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

// A picture slot with one element per item: the first element of the item gives its sprite and place.
template <class Item>
struct SlotElement {
    Item type{};
    Engine::Vector3 position{};
    std::string sprite;
};

class FoodVisuals : public Engine::Behaviour {
public:
    Engine::SpriteRenderer* m_visual = nullptr;
    std::vector<SlotElement<Food>> m_elements;
    // Shown exactly when the food is not None; a food without element keeps the previous picture.
    void SetFood(Food food);
};

class HatVisuals : public Engine::Behaviour {
public:
    Engine::SpriteRenderer* m_visual = nullptr;
    std::vector<SlotElement<HatType>> m_elements;
    void SetHat(HatType hat);
};

class HandVisuals : public Engine::Behaviour {
public:
    struct HandElement {
        HandObjectType type{};
        Engine::Ref<Engine::GameObject> visual;  // an own object, optional
        Engine::Vector3 position{};
        Engine::Vector3 scale{1, 1, 1};
        std::string sprite;
    };
    Engine::SpriteRenderer* m_visual = nullptr;
    std::vector<HandElement> m_elements;
    // The shared slot hides; elements with an own object show it by type; the matching
    // element without one puts its place, scale and sprite on the shared slot.
    void SetHandObject(HandObjectType handObject);
};

class GlassesVisuals : public Engine::Behaviour {
public:
    Engine::SpriteRenderer* m_visual = nullptr;
    // Sprite and local place of the slot, drawn just above the face (order + 1); no sprite hides it.
    void SetGlasses(const std::string& glasses, Engine::Vector3 position, int order);
};

class HatVisualsUI : public Engine::Behaviour {
public:
    struct Element {
        HatType type{};
        Engine::Ref<Engine::GameObject> visual;
    };
    std::vector<Element> m_elements;
    void SetHat(HatType hat);
};

class HandVisualsUI : public Engine::Behaviour {
public:
    struct Element {
        HandObjectType type{};
        Engine::Ref<Engine::GameObject> visual;
    };
    std::vector<Element> m_elements;
    void SetHandObject(HandObjectType handObject);
};

// Beside the visitor's body: keeps the visual components on its object and below in step
// with the visitor's food, hat, hand object and glasses.
class VisitorAccessoryVisuals final : public Engine::Behaviour, public VisitorAddOn {
private:
    // Every logic run reads these: first in the object, on the add-on's own
    // line and the one LogicFields names (a run that changes nothing then
    // touches no other line of it).
    AddOnOwner m_visitor;
    HatType m_shownHat = HatType::None;
    int m_shownGlasses = -1;  // 0 none, 1 glasses, 2 helmet

public:
    // The kind's glasses (Data/Visitors/GlassesSettings.json): sprites by what
    // the visitor wears and places by the face it shows.
    std::string m_glassesSettingsName = "Regular";
    const VisitorGlassesSettings* m_glassesSettings = nullptr;  // none: the shipped settings of the name
    int m_faceOrder = 20;

    void Awake() override;
    void OnDestroy() override;

    void OnVisitorInitialized() override { Refresh(true); }
    void BeforeTimers(float) override { Refresh(false); }
    void OnFoodChanged(Food food, ParkBuildings::IBuildingAura*) override;
    void OnHandObjectChanged(HandObjectType handObject) override;
    void OnMoodStageChanged(int, EmotionCriticalState) override { RefreshGlasses(); }
    // The owner and what was shown last, beside each other after the add-on's own pointer.
    const void* LogicFields() const override { return &m_shownGlasses; }
    uint8_t HooksHeard() const override { return HooksOf<VisitorAccessoryVisuals>(); }

    // Shows what the visitor carries now; `force` redraws every slot.
    void Refresh(bool force);
    const VisitorGlassesSettings& GlassesSettings();

private:
    void RefreshGlasses();
    VisitorGlassesSettings::GlassesInfo m_shownGlassesInfo;
    bool m_glassesDrawn = false;
};

void RegisterAccessoryVisualKinds();

}  // namespace Bustlefield::Visitors

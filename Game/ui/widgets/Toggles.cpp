/*
 * Switches objects, restyles button parts and repeats calls in answer to game, pointer and
 * animation events. The popup togglers and the HUD column subscribe in OnEnable and unsubscribe in
 * OnDisable, so they miss events raised while they are disabled. CustomButton gathers its parts in
 * Start and passes them its interactable flag, which each part turns into a sprite or a colour.
 * HoldButtonLogic keeps a running count of owed calls between pointer down and pointer up.
 * RegisterToggleKinds lets scene files fill the same public fields that code can set.
 */
#include "Game/ui/widgets/Toggles.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::UIWidgets {

using VEventManager::EventManager;

namespace {
// Goes through the list in order and skips null entries, so an unfilled slot in a scene's list
// does no harm.
void SetAll(const std::vector<Engine::GameObject*>& list, bool active) {
    for (auto* go : list)
        if (go) go->SetActive(active);
}
}  // namespace

// ---- popup-driven lists -----------------------------------------------------------------------
void PopupToggler::OnEnable() {
    // Nothing is applied here: the lists stay as they are until the next status change of this
    // popup arrives.
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PopupToggler::OnPopupStatusChanged);
}

void PopupToggler::OnDisable() {
    m_subscriptions.Clear();
}

void PopupToggler::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (e.type != m_popup) return;
    if (e.active) {
        // Activation runs before deactivation, so an object named in both lists ends up inactive.
        SetAll(m_objectsToActivateOnShow, true);
        SetAll(m_objectsToDeactivateOnShow, false);
    } else {
        SetAll(m_objectsToActivateOnHide, true);
        SetAll(m_objectsToDeactivateOnHide, false);
    }
}

void PopupObjectsToggler::UpdateListState(const std::vector<Engine::GameObject*>& list, bool activate) { SetAll(list, activate); }

void PopupObjectsToggler::UpdateState(bool open) {
    if (open) {
        UpdateListState(m_objectsToActivateOnOpen, true);
        UpdateListState(m_objectsToDeactivateOnOpen, false);
    } else {
        // The closed lists are separate from the open ones and are not their automatic reverse: an
        // object activated on open stays active after closing unless m_objectsToDeactivateOnClosed
        // names it too.
        UpdateListState(m_objectsToActivateOnClosed, true);
        UpdateListState(m_objectsToDeactivateOnClosed, false);
    }
}

// Wraps the controller in a function, so code can also supply its own answer through
// m_isPopupActive. The raw pointer is captured, so the controller must live as long as this
// function may be called. A null controller clears the function, and Start then applies nothing.
void PopupObjectsToggler::Construct(const Popups::AbstractPopupController* controller) {
    if (!controller) {
        m_isPopupActive = nullptr;
        return;
    }
    m_isPopupActive = [controller](Popups::Popup popup) { return controller->IsPopupActive(popup); };
}

void PopupObjectsToggler::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Popups::PopupController>()); }

void PopupObjectsToggler::Start() {
    // Catches up with a popup that opened before this object began listening. This needs Construct
    // to have run first. When the popup is closed, the closed lists are not applied and the
    // objects keep the state the scene gave them.
    if (m_isPopupActive && m_isPopupActive(m_popup)) UpdateState(true);
}

void PopupObjectsToggler::OnEnable() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PopupObjectsToggler::OnPopupStatusChanged);
}

void PopupObjectsToggler::OnDisable() {
    m_subscriptions.Clear();
}

void PopupObjectsToggler::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (e.type == m_popup) UpdateState(e.active);
}

// ---- the HUD column ---------------------------------------------------------------------------
void TopRightVerticalContainer::Refresh() {
    // Changes only the image's enabled flag and leaves the object itself active, so its children
    // can still show. The test reads each child's own active flag, and one active child is enough
    // to end the search. Without children the background is hidden.
    if (!m_image) return;
    bool any = false;
    for (auto* child : transform()->children())
        if (child->gameObject()->activeSelf()) {
            any = true;
            break;
        }
    m_image->SetEnabled(any);
}

void TopRightVerticalContainer::UpdateHUDImage(const GameEvents::UpdateHUDTopRightVerticalEvent&) { Refresh(); }

void TopRightVerticalContainer::OnEnable() {
    m_subscriptions.Listen<GameEvents::UpdateHUDTopRightVerticalEvent>(this, &TopRightVerticalContainer::UpdateHUDImage);
}

void TopRightVerticalContainer::OnDisable() {
    m_subscriptions.Clear();
}

// ---- interactable parts -----------------------------------------------------------------------
// The image on its own object, whose sprite is the normal one unless one is given.
void ImageInteractable::Awake() {
    if (!m_image) m_image = GetComponent<Engine::UI::Image>();
    // Remembers the sprite before the first state change can replace it; otherwise the normal look
    // could not be restored.
    if (m_image && m_normalSprite.empty()) m_normalSprite = m_image->sprite;
}

void TextInteractable::Awake() {
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
}

void ImageInteractable::OnInteractableChanged(bool interactable) {
    if (m_image) m_image->sprite = interactable ? m_normalSprite : m_disabledSprite;
}

void TextInteractable::OnInteractableChanged(bool interactable) {
    if (m_text) m_text->color = interactable ? m_normalColor : m_disabledColor;
}

void ProceduralPolygonInteractable::Awake() {
    if (!m_polygon) m_polygon = GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
}

void ProceduralPolygonInteractable::OnInteractableChanged(bool interactable) {
    if (!m_polygon) return;
    // Works on a local copy of the settings, so the new colour reaches the polygon only through
    // SetShadowSettings below.
    auto shadow = m_polygon->GetShadowSettings();
    shadow.m_color = interactable ? m_normalShadowColor : m_disabledShadowColor;
    m_polygon->SetShadowSettings(shadow);
}

void CustomButton::Start() {
    // The true argument includes parts on inactive children, so they already have the right look
    // when shown. The list is gathered once: parts added later are not told of changes until it is
    // filled again, and a part destroyed earlier than the button would leave a dangling pointer
    // here.
    m_interactableElements = gameObject()->GetComponentsInChildren<IButtonInteractable>(true);
    ProcessInteractables();
}

void CustomButton::OnEnable() {
    // On the first enable the list is normally still empty, and Start does the work. On later
    // enables this brings the parts up to date if the interactable field was written directly in
    // the meantime.
    ProcessInteractables();
    Engine::UI::Button::OnEnable();
}

void CustomButton::SetInteractable(bool value) {
    // Writing the field alone does not notify the parts, so changes during play should come
    // through this setter.
    interactable = value;
    ProcessInteractables();
}

void CustomButton::ProcessInteractables() {
    for (auto* element : m_interactableElements) element->OnInteractableChanged(interactable);
}

void AnimUIEvent::OnAnimationEvent(const Engine::AnimationEvent& e) {
    // The names must match exactly; events with other names are ignored, so a clip can carry
    // events meant for other receivers.
    if (e.functionName == "InvokeStart") InvokeStart();
    else if (e.functionName == "InvokeStop") InvokeStop();
}

// ---- the repeater -----------------------------------------------------------------------------
void HoldButtonLogic::SetRepetitionGrowth(float initial, float growth, float max) {
    // The initial count is a plain number of calls, while growth and maximum are divided by the
    // target frame rate to become amounts per tick. At 30 frames a growth of 60 is stored as 2 and
    // a maximum of 15 as 0.5. Set m_targetFrameRate before calling this, as the stored values are
    // not recalculated.
    m_initialTimes = initial;
    m_growTimes = growth / m_targetFrameRate;
    m_maxTimes = max / m_targetFrameRate;
}

void HoldButtonLogic::PointerDown(float gameTime) {
    // The state is reset before any listener runs, so a count left over from the last hold cannot
    // leak into this one.
    m_pressed = true;
    m_pressTime = gameTime;
    m_callTimes = 0;
    m_onPress.Invoke();
    // Rounds up, so 1.5 gives two immediate calls, and zero or a negative value gives none. They
    // come after the onPress listeners.
    const int first = std::max(0, int(std::ceil(m_initialTimes)));
    for (int i = 0; i < first; ++i) m_callback.Invoke();
}

void HoldButtonLogic::Tick(float gameTime) {
    if (!m_pressed) return;
    // Pays out the calls owed from the last tick, one whole call at a time. The comparison is
    // strict, so exactly 1 is carried over and not called yet.
    while (m_callTimes > 1) {
        m_callback.Invoke();
        m_callTimes -= 1;
    }
    // Caps the carried rest, then adds an amount that grows with the time held. With growth 2 and
    // maximum 0.5, one second into the hold a count of 0 becomes 2. The next tick makes one call,
    // carries 1, cuts it to 0.5 and adds about 2, so the tick after makes two calls. With growth 0
    // nothing repeats after the press.
    m_callTimes = std::min(m_callTimes, m_maxTimes) + (gameTime - m_pressTime) * m_growTimes;
}

void HoldButtonLogic::PointerUp() {
    // Cleared before the listeners run, so they already see Pressed() as false.
    m_pressed = false;
    m_onRelease.Invoke();
}

// ---- scene kinds ------------------------------------------------------------------------------
namespace {
// Finds the popup by comparing the name with the text of each value from 0 up to Concert. A popup
// added after Concert is not found until this bound moves. An unknown name throws, so a misspelt
// popup in a scene file is reported and does not silently become another one.
Popups::Popup PopupNamed(const std::string& name) {
    for (int i = 0; i <= static_cast<int>(Popups::Popup::Concert); ++i)
        if (Popups::ToString(static_cast<Popups::Popup>(i)) == name) return static_cast<Popups::Popup>(i);
    throw Engine::SceneFiles::FieldError("'" + name + "' is no popup");
}
}  // namespace

namespace {
// A file's event list joins the listeners code may have added.
void AddCalls(Engine::UI::UnityEvent& list, const Engine::SceneFiles::CallList& calls) {
    // The list is captured by copy, so the listener does not depend on the reader's data staying
    // alive. An empty list adds no listener.
    if (!calls.empty()) list.AddListener([calls] { calls.Invoke(); });
}
}  // namespace

void RegisterToggleKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<TopRightVerticalContainer>("TopRightVerticalContainer").Ref("image", [](TopRightVerticalContainer& c, Engine::GameObject* go) {
        // A missing reference or an object without an Image gives null, and Refresh then does
        // nothing.
        c.m_image = go ? go->GetComponent<Engine::UI::Image>() : nullptr;
    });
    Register<ImageInteractable>("ImageInteractable")
        .Asset("normalSprite", "", [](ImageInteractable& i, const std::string& v) { i.m_normalSprite = v; })
        .Asset("disabledSprite", "", [](ImageInteractable& i, const std::string& v) { i.m_disabledSprite = v; });
    Register<TextInteractable>("TextInteractable")
        .Colour("normalColor", Engine::Color::White(), [](TextInteractable& t, Engine::Color c) { t.m_normalColor = c; })
        .Colour("disabledColor", Engine::Color(0.6f, 0.6f, 0.6f, 1), [](TextInteractable& t, Engine::Color c) { t.m_disabledColor = c; });
    Register<ProceduralPolygonInteractable>("ProceduralPolygonInteractable")
        .Colour("normalShadowColor", Engine::Color::Black(), [](ProceduralPolygonInteractable& p, Engine::Color c) { p.m_normalShadowColor = c; })
        .Colour("disabledShadowColor", Engine::Color(0.35f, 0.35f, 0.35f, 1),
                [](ProceduralPolygonInteractable& p, Engine::Color c) { p.m_disabledShadowColor = c; });
    // A default button supplies the colours used when a file gives none, so they follow the class
    // if its defaults change.
    const CustomButton button;
    Register<CustomButton>("CustomButton")
        .Bool("interactable", true, [](CustomButton& b, bool i) { b.interactable = i; })
        .Colour("normalColor", button.normalColor, [](CustomButton& b, Engine::Color c) { b.normalColor = c; })
        .Colour("pressedColor", button.pressedColor, [](CustomButton& b, Engine::Color c) { b.pressedColor = c; })
        .Colour("disabledColor", button.disabledColor, [](CustomButton& b, Engine::Color c) { b.disabledColor = c; });
    // The rounded plate screens draw their buttons with, so a file can give one its shadow.
    namespace PP = VModules::ProceduralPolygons;
    Register<PP::ProceduralPolygon>("ProceduralPolygon")
        .Colour("color", Engine::Color::White(), [](PP::ProceduralPolygon& p, Engine::Color c) { p.SetBodySettings(PP::BodySettings::Colored(c)); })
        .Bool("raycastTarget", true, [](PP::ProceduralPolygon& p, bool r) { p.raycastTarget = r; })
        .Float("cornerRadius", 0.f, [](PP::ProceduralPolygon& p, float r) {
            // A negative radius is refused with an error, while zero leaves the polygon's corners
            // untouched.
            if (r < 0) throw Engine::SceneFiles::FieldError("the corner radius is not negative");
            if (r > 0) p.SetCorners(PP::RoundedCorners(r));
        })
        .Colour("shadowColor", Engine::Color(0, 0, 0, 0), [](PP::ProceduralPolygon& p, Engine::Color c) {
            if (c.a <= 0) return;  // no shadow
            p.SetShadowSettings(PP::ShadowSettings::Custom(0, 10, -90, c, PP::LineWidth::Custom(8, PP::OutlinePosition::Outside)));
        });
    // These values go straight into the fields without the frame-rate division of
    // SetRepetitionGrowth, so a file writes growTimes and maxTimes as amounts per tick. The
    // defaults make one call on press and no repeats.
    Register<HoldButtonLogic>("HoldButtonLogic")
        .Float("initialTimes", 1.f, [](HoldButtonLogic& h, float v) { h.m_initialTimes = v; })
        .Float("growTimes", 0.f, [](HoldButtonLogic& h, float v) { h.m_growTimes = v; })
        .Float("maxTimes", 1.f, [](HoldButtonLogic& h, float v) { h.m_maxTimes = v; })
        .Calls("callback", [](HoldButtonLogic& h, const Engine::SceneFiles::CallList& calls) { AddCalls(h.m_callback, calls); })
        .Calls("onPress", [](HoldButtonLogic& h, const Engine::SceneFiles::CallList& calls) { AddCalls(h.m_onPress, calls); })
        .Calls("onRelease", [](HoldButtonLogic& h, const Engine::SceneFiles::CallList& calls) { AddCalls(h.m_onRelease, calls); });
    // The clip's "InvokeStart" and "InvokeStop" events call the two lists the file writes.
    Register<AnimUIEvent>("AnimUIEvent")
        .Calls("eventStart", [](AnimUIEvent& a, const Engine::SceneFiles::CallList& calls) { AddCalls(a.m_eventStart, calls); })
        .Calls("eventStop", [](AnimUIEvent& a, const Engine::SceneFiles::CallList& calls) { AddCalls(a.m_eventStop, calls); })
        .Method("InvokeStart", [](AnimUIEvent& a) { a.InvokeStart(); })
        .Method("InvokeStop", [](AnimUIEvent& a) { a.InvokeStop(); });
    // A popup named as the game names it ("GoToPersistentParkConfirmation"), with the four lists.
    Register<PopupToggler>("PopupToggler")
        .Text("popup", "", [](PopupToggler& t, const std::string& name) { t.m_popup = PopupNamed(name); })
        .RefList("objectsToActivateOnShow", [](PopupToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToActivateOnShow = v; })
        .RefList("objectsToDeactivateOnShow", [](PopupToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToDeactivateOnShow = v; })
        .RefList("objectsToActivateOnHide", [](PopupToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToActivateOnHide = v; })
        .RefList("objectsToDeactivateOnHide", [](PopupToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToDeactivateOnHide = v; });
    Register<PopupObjectsToggler>("PopupObjectsToggler")
        .Text("popup", "", [](PopupObjectsToggler& t, const std::string& name) { t.m_popup = PopupNamed(name); })
        .RefList("objectsToActivateOnOpen", [](PopupObjectsToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToActivateOnOpen = v; })
        .RefList("objectsToDeactivateOnOpen", [](PopupObjectsToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToDeactivateOnOpen = v; })
        .RefList("objectsToActivateOnClosed", [](PopupObjectsToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToActivateOnClosed = v; })
        .RefList("objectsToDeactivateOnClosed", [](PopupObjectsToggler& t, const std::vector<Engine::GameObject*>& v) { t.m_objectsToDeactivateOnClosed = v; });
}

}  // namespace Bustlefield::UIWidgets

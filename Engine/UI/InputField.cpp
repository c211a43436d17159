/*
 * Lets the player edit one string through the platform's text input. ActivateInputField ends
 * another field's edit, records this one in the shared weak reference and starts text input.
 * Update then gathers the frame's events into a working copy and hands a changed one to SetText,
 * which limits, stores, redraws and notifies. DeactivateInputField drops the focus first and
 * reports the final text last, so onEndEdit sees a field that is no longer focused.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Input/Input.h"

namespace Engine::UI {

namespace {
// The field being edited, held weakly: it may be destroyed while focused.
Ref<Component>& FocusedRef() {
    static Ref<Component> focused;
    return focused;
}
}  // namespace

InputField* InputField::Focused() { return dynamic_cast<InputField*>(FocusedRef().Get()); }

// Counts code points, not bytes, so a cut never splits a character's encoding: with a limit of 3,
// "añbc" (5 bytes) becomes "añb".
std::string InputField::Limited(std::string text) const {
    if (characterLimit <= 0) return text;
    std::u32string cps = Utf8::Decode(text);
    if (cps.size() <= static_cast<size_t>(characterLimit)) return text;
    cps.resize(static_cast<size_t>(characterLimit));
    return Utf8::Encode(cps);
}

void InputField::SetTextWithoutNotify(std::string text) {
    m_text = Limited(std::move(text));
    Refresh();
}

void InputField::SetText(std::string text) {
    const std::string before = m_text;
    SetTextWithoutNotify(std::move(text));
    // The comparison is with the text after the limit, so typing at the end of a full field
    // notifies nobody.
    if (m_text != before && onValueChanged) onValueChanged(m_text);
}

void InputField::Refresh() {
    const bool editing = m_focused || !m_composition.empty();
    if (textComponent) {
        // What the player typed is text, never markup.
        textComponent->richText = false;
        // The caret marks the field being typed into.
        textComponent->SetText(m_text + m_composition + (m_focused ? "|" : ""));
    }
    if (placeholder) placeholder->gameObject()->SetActive(m_text.empty() && !editing);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    // The old field's StopTextInput has to come before the StartTextInput below, or it would end
    // the new session.
    if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
    m_focused = true;
    m_focusedThisFrame = true;
    FocusedRef() = Ref<Component>(this);
    const RectTransform* rt = GetComponent<RectTransform>();
    Input::StartTextInput(rt ? rt->ScreenRect() : Rect{});
    Refresh();
    if (onSelect) onSelect();
}

void InputField::DeactivateInputField() {
    // Return, a tap away and OnDisable can all lead here; the guard gives one onEndEdit per edit.
    if (!m_focused) return;
    m_focused = false;
    m_composition.clear();
    if (Focused() == this) {
        FocusedRef() = Ref<Component>();
        Input::StopTextInput();
    }
    Refresh();
    if (onEndEdit) onEndEdit(m_text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    if (!m_focused) return;
    const bool justFocused = m_focusedThisFrame;
    m_focusedThisFrame = false;
    std::string text = m_text;
    bool composed = false;
    for (const TextInputEvent& e : Input::textInput()) {
        if (e.composing) {
            m_composition = e.text;
            composed = true;
        } else {
            m_composition.clear();
            text += e.text;
        }
    }
    // A Backspace that deletes the composition's last character can leave m_composition empty in
    // the same frame; composed keeps that key press from also removing a committed character.
    if (Input::GetKeyDown(KeyCode::Backspace) && m_composition.empty() && !composed) {
        std::u32string cps = Utf8::Decode(text);
        if (!cps.empty()) cps.pop_back();
        text = Utf8::Encode(cps);
    }
    if (text != m_text) SetText(std::move(text));
    else Refresh();
    // Checked after the text is stored, so characters committed in this same frame reach
    // onEndEdit.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    // A finger put down away from the field ends the edit (not the tap that focused it).
    if (justFocused) return;
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    const float height = ScreenSize().y;
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        const Vector2 at{t.position.x, height - t.position.y};
        if (at.x < r.x || at.x > r.x + r.width || at.y < r.y || at.y > r.y + r.height) {
            DeactivateInputField();
            return;
        }
    }
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnDestroy() {
    if (Focused() == this) {
        FocusedRef() = Ref<Component>();
        Input::StopTextInput();
    }
    m_focused = false;
}

}  // namespace Engine::UI

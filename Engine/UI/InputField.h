#pragma once
// A one-line text field typed into through the platform's text input.
//
// A tap on the field (its object or a child needs a raycast target) focuses
// it: the platform is asked for text input (Engine::Input::StartTextInput,
// the input method's window placed under the field) and, each frame, the
// committed text is added at the end (cut to characterLimit code points),
// an input method's composition is shown after it until it is committed or
// ends, Backspace takes the last character away (or leaves the composition
// to the input method), and Return ends the edit. A tap elsewhere, the field
// disabled or destroyed also ends it. onValueChanged hears each change of the
// text, onEndEdit the text when an edit ends.
//
//   auto* field = go->AddComponent<Engine::UI::InputField>();
//   field->textComponent = label;           // shows the text; drawn without tags
//   field->onEndEdit = [](const std::string& name) { ... };
#include <functional>
#include <string>

#include "Engine/UI/UI.h"

namespace Engine::UI {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;  // shown while the field is empty and not being edited
    int characterLimit = 0;       // code points; 0 has no limit
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    std::function<void()> onSelect;

    const std::string& text() const { return m_text; }
    // Sets the text (cut to the limit) and tells onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    const std::string& composition() const { return m_composition; }
    bool isFocused() const { return m_focused; }

    void ActivateInputField();
    void DeactivateInputField();
    // The field being edited, if any.
    static InputField* Focused();

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override { Refresh(); }

private:
    void Refresh();
    std::string Limited(std::string text) const;
    std::string m_text;
    std::string m_composition;
    bool m_focused = false;
    bool m_focusedThisFrame = false;
};

}  // namespace Engine::UI

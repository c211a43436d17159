#pragma once
// Binds a label to an identifier: the label shows the identifier's text and
// follows it through language changes while the component is enabled.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UI.h"
#include "VModules/Localization/TextListener.h"

namespace VModules::Localization {

class LocalizedText : public Engine::Behaviour {
public:
    // The label's text component: on the same object, else among its children.
    Engine::UI::Text* textLabel = nullptr;

    const std::string& identifier() const { return m_identifier; }
    // Stops following the old identifier and follows the new one at once
    // (also while disabled).
    void SetIdentifier(const std::string& identifier);
    std::string text() const { return textLabel ? textLabel->text() : std::string(); }
    void SetText(const std::string& value);

    void Awake() override;
    void OnEnable() override { StartListening(); }
    void OnDisable() override { StopListening(); }
    void OnDestroy() override { StopListening(); }

private:
    void StartListening();
    void StopListening();
    void OnTextChanged(const std::string& text) { SetText(text); }
    TextListener Listener();

    std::string m_identifier;
    bool m_isListening = false;
};

// A settings asset holding one variable's value; setting it while the game
// runs sets the variable of that name.
class LocalizationVariable {
public:
    explicit LocalizationVariable(std::string assetName) : m_name(std::move(assetName)) {}
    const std::string& name() const { return m_name; }
    std::string value() const { return m_value.empty() ? m_name : m_value; }
    void SetValue(const std::string& value);

private:
    std::string m_name;
    std::string m_value;
};

}  // namespace VModules::Localization

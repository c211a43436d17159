/*
 * Ties a label to an identifier by registering the component's text handler with Localization and
 * taking it back later. The flag m_isListening pairs the two calls, so repeated enabling or
 * disabling registers and removes the handler once.
 */
#include "VModules/Localization/LocalizedText.h"

#include "VModules/Localization/Localization.h"

namespace VModules::Localization {

TextListener LocalizedText::Listener() { return TextListener::Of(this, &LocalizedText::OnTextChanged); }

void LocalizedText::Awake() {
    if (!textLabel) textLabel = GetComponent<Engine::UI::Text>();
    if (!textLabel) textLabel = GetComponentInChildren<Engine::UI::Text>(true);
}

void LocalizedText::SetText(const std::string& value) {
    if (textLabel) textLabel->SetText(value);
}

void LocalizedText::SetIdentifier(const std::string& identifier) {
    // Must come before the assignment, because StopListening removes the handler under the
    // identifier still stored in m_identifier.
    StopListening();
    m_identifier = identifier;
    StartListening();
}

void LocalizedText::StartListening() {
    // With an empty identifier the flag stays false, so a later enable or SetIdentifier can still
    // register.
    if (m_isListening || m_identifier.empty()) return;
    m_isListening = true;
    Localization::StartListeningForChanges(m_identifier, Listener());
}

void LocalizedText::StopListening() {
    if (!m_isListening) return;
    m_isListening = false;
    Localization::StopListeningForChanges(m_identifier, Listener());
}

void LocalizationVariable::SetValue(const std::string& value) {
    Localization::SetVariable(m_name, value);
    m_value = value;
}

}  // namespace VModules::Localization

/*
 * Runs the button's press state machine and decides which sound a tap makes. Press moves ENABLED
 * to PRESSED, KeepPressing advances the hold time, and Release or Cancel leaves PRESSED for
 * ENABLED, or for EXPIRED once the press limit is used up. Each step ignores calls made in the
 * wrong state.
 */
#include "VModules/Buttons/VButton.h"

namespace VModules::Buttons {

void TapSounds::Click(std::function<void()> click) {
    if (s_depth == 0) {
        if (click) click();
        return;
    }
    // The first click of a tap is the one heard; a nested tap's click adds none.
    if (!s_click) s_click = std::move(click);
}

TapSounds::Handling::~Handling() {
    // Only the outermost handling plays: with two nested, the inner one lowers the depth to 1 and
    // returns.
    if (--s_depth > 0) return;
    // The shared state is moved out and cleared before the click runs, so a click that starts
    // another tap finds nothing left over.
    auto click = std::move(s_click);
    const bool asked = s_asked;
    s_click = nullptr;
    s_asked = false;
    if (click && !asked) click();
}

VButton::VButton(float multiPressDelay, float longPressTime)
    : m_multiPressDelay(multiPressDelay), m_longPressTime(longPressTime) {
    Enable();
}

int VButton::AddLongPressListener(std::function<void()> fn) {
    int id = m_onLongPress.AddListener(std::move(fn));
    m_longPressListeners.push_back(id);
    return id;
}

void VButton::RemoveLongPressListener(int id) {
    m_onLongPress.RemoveListener(id);
    m_longPressListeners.erase(std::remove(m_longPressListeners.begin(), m_longPressListeners.end(), id),
                               m_longPressListeners.end());
}

void VButton::Press(float time) {
    if (state != EVButtonState::ENABLED) return;
    // The window runs from the start of the previous press, not its release.
    if (time > m_eventData.lastPressStartTime + m_multiPressDelay) m_eventData.timesPressed = 1;
    else ++m_eventData.timesPressed;
    m_eventData.lastPressDuration = 0;
    m_eventData.lastPressStartTime = time;
    m_eventData.longPressHasBeenInvoked = false;
    state = EVButtonState::PRESSED;
    ++pressCount;
    ++m_pressCountSinceLastPressLimitWasSet;
    m_onPress.Invoke(m_eventData);
}

void VButton::KeepPressing(float duration) {
    if (state != EVButtonState::PRESSED) return;
    // Press listeners are called again on each step of a hold, with the duration before this step
    // is added; pressCount does not grow.
    m_onPress.Invoke(m_eventData);
    m_eventData.lastPressDuration += duration;
    // Every listener, configured or added at run time, is in the list once.
    if (!m_eventData.longPressHasBeenInvoked && m_eventData.lastPressDuration > m_longPressTime && m_onLongPress.Count() >= 2) {
        m_eventData.longPressHasBeenInvoked = true;
        m_onLongPress.Invoke();
    }
}

void VButton::Release() {
    if (state != EVButtonState::PRESSED) return;
    // The state settles before any listener runs, so listeners already see ENABLED or EXPIRED.
    SetExpiredOrEnabled();
    m_onRelease.Invoke(m_eventData);
    if (!m_eventData.longPressHasBeenInvoked) {
        // Its destructor plays the pending click at the end of this block, after the tap and
        // double tap listeners. A third quick tap has timesPressed 3 and raises only the plain
        // tap.
        TapSounds::Handling handling;
        m_onTap.Invoke();
        if (m_eventData.timesPressed == 2) m_onDoubleTap.Invoke();
    }
}

void VButton::Cancel() {
    if (state != EVButtonState::PRESSED) return;
    m_eventData.Reset();
    // No release or tap is raised, but the press still counts, so cancelling the last allowed one
    // expires the button.
    SetExpiredOrEnabled();
}

void VButton::Enable() {
    if (state != EVButtonState::DISABLED) return;
    m_eventData.Reset();
    SetExpiredOrEnabled();
}

void VButton::SetExpiredOrEnabled() {
    // A limit of 0 or less means no limit. With a limit of 3, the third press ends in EXPIRED, and
    // Press then refuses more, so the count does not run past the limit.
    state = m_pressLimit > 0 && m_pressCountSinceLastPressLimitWasSet == m_pressLimit ? EVButtonState::EXPIRED
                                                                                       : EVButtonState::ENABLED;
}

void VButton::SetPressLimit(int32_t pressLimit) {
    m_pressLimit = pressLimit;
    // Earlier presses are not charged to the new limit.
    m_pressCountSinceLastPressLimitWasSet = 0;
}

void VButton::RemovePressLimit() {
    m_pressLimit = 0;
    m_pressCountSinceLastPressLimitWasSet = 0;
    if (state == EVButtonState::EXPIRED) state = EVButtonState::ENABLED;
}

// Unlike RemovePressLimit, this keeps the limit, so the button gets its full allowance again.
void VButton::ResetPressCount() {
    pressCount = 0;
    m_pressCountSinceLastPressLimitWasSet = 0;
    if (state == EVButtonState::EXPIRED) state = EVButtonState::ENABLED;
}

}  // namespace VModules::Buttons

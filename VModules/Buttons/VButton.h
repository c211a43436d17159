#pragma once
// The button state machine: turns presses into press, release, tap,
// double-tap and long-press notifications, with an optional limit on the
// number of presses after which the button expires. Times are real seconds
// (unaffected by the game-speed scale). Input in the wrong state is ignored.
//
// A series: a press within multiPressDelay of the previous press's start
// counts as its next press; the second press of a series taps and double
// taps. A long press fires after longPressTime of holding, only when at least
// two long-press listeners exist (a VButtonUI's feedback forwarder is one),
// and then suppresses the tap.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/UI/UI.h"

namespace VModules::Buttons {

enum class EVButtonState : int32_t { ENABLED = 0, PRESSED = 1, EXPIRED = 2, DISABLED = 3 };

struct EventData {
    int32_t timesPressed = 0;
    float lastPressDuration = 0;
    float lastPressStartTime = 0;
    bool longPressHasBeenInvoked = false;
    void Reset() { *this = EventData{}; }
};

// Listeners taking the press record.
class VButtonEvent {
public:
    int AddListener(std::function<void(EventData)> fn) {
        int id = m_next++;
        m_listeners.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(int id) {
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](auto& l) { return l.first == id; }),
                          m_listeners.end());
    }
    void Invoke(EventData d) const {
        auto copy = m_listeners;
        for (auto& [id, fn] : copy) fn(d);
    }
    size_t Count() const { return m_listeners.size(); }

private:
    std::vector<std::pair<int, std::function<void(EventData)>>> m_listeners;
    int m_next = 1;
};

// One sound per tap. A tap's listeners run inside its handling; a button's own
// click asked for there waits until they have all run, and is dropped when one
// of them asked for a sound of its own (a popup's close, a menu's open, a
// switch's toggle), which then is the tap's one sound.
class TapSounds {
public:
    // Plays `click` at once outside a tap's handling, else after the tap's listeners, unless a sound was asked.
    static void Click(std::function<void()> click);
    // Any other sound asked for: inside a tap's handling it takes the click's place.
    static void SoundAsked() {
        if (s_depth > 0) s_asked = true;
    }
    static bool InTap() { return s_depth > 0; }

    // Holds a tap's handling open for its lifetime (taps inside a tap's listeners nest in it).
    class Handling {
    public:
        Handling() { ++s_depth; }
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
    };

private:
    inline static int s_depth = 0;
    inline static bool s_asked = false;
    inline static std::function<void()> s_click;
};

class VButton {
public:
    VButton() = default;
    VButton(float multiPressDelay, float longPressTime);

    float multiPressDelay() const { return m_multiPressDelay; }
    float longPressTime() const { return m_longPressTime; }
    int32_t pressLimit() const { return m_pressLimit; }
    const EventData& eventData() const { return m_eventData; }

    VButtonEvent& OnPress() { return m_onPress; }
    VButtonEvent& OnRelease() { return m_onRelease; }
    Engine::UI::UnityEvent& OnTap() { return m_onTap; }
    Engine::UI::UnityEvent& OnDoubleTap() { return m_onDoubleTap; }
    // Long-press listeners added at run time (counted towards the two needed).
    int AddLongPressListener(std::function<void()> fn);
    void RemoveLongPressListener(int id);
    // The configured long-press list (listeners set up with the button's data).
    Engine::UI::UnityEvent& longPressList() { return m_onLongPress; }

    void Press(float time);
    void Release();
    void KeepPressing(float duration);
    void Cancel();
    void Enable();
    void Disable() { state = EVButtonState::DISABLED; }
    void SetExpiredOrEnabled();
    void SetPressLimit(int32_t pressLimit);
    void RemovePressLimit();
    void ResetPressCount();

    EVButtonState state = EVButtonState::ENABLED;
    int32_t pressCount = 0;

private:
    float m_multiPressDelay = 0.3f;
    float m_longPressTime = 1;
    int32_t m_pressLimit = 0;
    VButtonEvent m_onPress, m_onRelease;
    Engine::UI::UnityEvent m_onTap, m_onDoubleTap, m_onLongPress;
    EventData m_eventData;
    int32_t m_pressCountSinceLastPressLimitWasSet = 0;
    std::vector<int> m_longPressListeners;
};

}  // namespace VModules::Buttons

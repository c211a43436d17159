#pragma once
// One listener on a button's click, let go when the handle is reset, moved
// over or destroyed. A button destroyed first is skipped, so no handle ever
// touches an event that is gone, and its owner writes no RemoveListener.
//
//   m_taps.emplace_back(button, [this] { OnTap(); });  // Start
//   m_taps.clear();                                    // OnDestroy
#include <functional>
#include <utility>

#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"

namespace Engine::UI {

class TapHandle {
public:
    TapHandle() = default;
    // A null button takes no tap; the handle is then empty.
    TapHandle(Button* button, std::function<void()> onTap) {
        if (!button) return;
        m_owner = Ref<Component>(button);
        m_event = &button->onClick;
        m_id = m_event->AddListener(std::move(onTap));
    }
    TapHandle(const TapHandle&) = delete;
    TapHandle& operator=(const TapHandle&) = delete;
    TapHandle(TapHandle&& o) noexcept { Take(o); }
    TapHandle& operator=(TapHandle&& o) noexcept {
        if (this != &o) {
            Reset();
            Take(o);
        }
        return *this;
    }
    ~TapHandle() { Reset(); }

    void Reset() {
        if (m_event && m_owner) m_event->RemoveListener(m_id);
        m_owner = nullptr;
        m_event = nullptr;
        m_id = 0;
    }
    // Whether a listener is held on a button that still exists.
    explicit operator bool() const { return m_event && m_owner; }

private:
    void Take(TapHandle& o) {
        m_owner = std::move(o.m_owner);
        m_event = std::exchange(o.m_event, nullptr);
        m_id = std::exchange(o.m_id, 0);
        o.m_owner = nullptr;
    }

    Ref<Component> m_owner;  // the button: its event lives as long as it does
    UnityEvent* m_event = nullptr;
    int m_id = 0;
};

}  // namespace Engine::UI

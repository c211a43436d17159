#pragma once
// The taps a screen listens to, kept in one member and let go together, the
// way `VEventManager::Subscriptions` keeps a listener's bus registrations:
// `Listen` in the show or set-up hook, `Clear()` in the matching hide hook.
// The handle also lets go when its owner is destroyed, and it skips a button
// destroyed first, so no tap calls into an object that is gone and no pair of
// AddListener and RemoveListener is written by hand.
//
//   m_taps.Listen(m_btnClose, [this] { HidePopup(); });  // OnShow
//   m_taps.Clear();                                      // OnHide
#include <functional>
#include <utility>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Popups {

class TapSubscriptions {
public:
    TapSubscriptions() = default;
    TapSubscriptions(const TapSubscriptions&) = delete;
    TapSubscriptions& operator=(const TapSubscriptions&) = delete;
    ~TapSubscriptions() { Clear(); }

    // A null button takes no tap.
    void Listen(VModules::Buttons::VButtonUI* button, std::function<void()> onTap) {
        if (button) Keep(button, button->OnTap(), std::move(onTap));
    }
    void Listen(Engine::UI::Button* button, std::function<void()> onTap) {
        if (button) Keep(button, button->onClick, std::move(onTap));
    }
    void Clear() {
        for (auto& tap : m_taps)
            if (tap.owner) tap.event->RemoveListener(tap.id);
        m_taps.clear();
    }
    bool Empty() const { return m_taps.empty(); }

private:
    struct Tap {
        Engine::Ref<Engine::Component> owner;  // the button's component: its event lives as long as it does
        Engine::UI::UnityEvent* event;
        int id;
    };
    void Keep(Engine::Component* owner, Engine::UI::UnityEvent& event, std::function<void()> onTap) {
        m_taps.push_back(Tap{Engine::Ref<Engine::Component>(owner), &event, event.AddListener(std::move(onTap))});
    }

    std::vector<Tap> m_taps;
};

}  // namespace Bustlefield::Popups

#pragma once
// The park scene's screen layer: the safe-area container hides while certain
// popups are open, an input blocker covers the HUD while a scripted sequence
// runs, and an info text shows the login id and the game version.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Game/types/Popup.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"

namespace Engine::UI { class Text; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }

namespace Bustlefield::ParksSystem {

// Switches the park canvas's input blocker (no counting: overlapping sequences share it).
struct SetParkCanvasInputBlockerStateEvent {
    bool m_isActive = false;

    bool IsActive() const { return m_isActive; }
};

class ParkCanvasController : public Engine::Behaviour {
public:
    Engine::GameObject* m_safeArea = nullptr;
    std::vector<Popups::Popup> m_popupsModifyingSafeArea;
    Engine::GameObject* m_inputBlocker = nullptr;
    Engine::UI::Text* infoText = nullptr;
    // The login id and the version the login singleton keeps.
    std::function<std::string()> loginId;
    std::function<std::string()> version;

    void Initialize();
    void Dispose();
    void OnDestroy() override { Dispose(); }
    // The developers' switch: with the debug options on, a fourth finger
    // touching down flips the canvas on or off. The options are off in every
    // build, so the switch never arms.
    void Awake() override;
    void Update() override;
    bool DebugToggleEnabled() const { return m_debugToggleEnabled; }

private:
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnBlocker(const SetParkCanvasInputBlockerStateEvent& e);
    VEventManager::Subscriptions m_subscriptions;
    bool m_debugToggleEnabled = false;
};

}  // namespace Bustlefield::ParksSystem

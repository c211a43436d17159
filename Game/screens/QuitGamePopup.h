#pragma once
// The quit prompt reached with the back key when no popup is up: a fixed
// popup of the park screen, shown and hidden again rather than made per
// request. Its owner shows it on DisplayQuitGameMenu and hides it when the
// back key comes back with the source "Quit".
#include <functional>

#include "Engine/Core/Ref.h"
#include "Engine/DI/Hooks.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Screens {

class QuitGamePopup : public Popups::BasePopup {
public:
    QuitGamePopup() { type = Popups::Popup::QuitGame; }
    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    // Ends the application (the platform's exit, by default).
    std::function<void()> applicationExit;

    void OnTapConfirmButton();
    void OnTapCloseButton();

    // The prompt under parent, inactive until shown.
    static QuitGamePopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Popups::TapSubscriptions m_taps;
};

class QuitGameController : public Engine::Behaviour,
                           public Engine::DI::IInitializable,
                           public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    Engine::Ref<QuitGamePopup> m_menu;

    void Initialize() override;
    void Dispose() override;
    void OnDestroy() override { Dispose(); }

private:
    void DisplayMenu(const Popups::DisplayQuitGameMenu& e);
    void OnBackButtonPressedEvent(const Popups::BackButtonPressedEvent& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Screens

#pragma once
// The reset-game tip: a start-up or server failure told with a text of the
// caller's choosing. Its optional button leaves the application (or, used
// directly by the first scene, retries).
#include <functional>
#include <string>

#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Online {

class ResetGameTipPopup : public Popups::BasePopup {
public:
    ResetGameTipPopup() { type = Popups::Popup::ResetGameTip; }
    VModules::Buttons::VButtonUI* m_quitButton = nullptr;
    Engine::UI::Text* m_desc = nullptr;
    std::function<void()> call;

    // Direct use without the popup layer.
    void SetTetx(const std::string& text, bool showCloseBtn, std::function<void()> callback);

    // Builds the popup's object (the application's built-in template).
    static ResetGameTipPopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    void OnQuitTapped();
    void OnDirectTapped();
    void Listen(std::function<void()> fn);
    void Unlisten();
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Online

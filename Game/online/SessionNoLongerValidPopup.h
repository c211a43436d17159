#pragma once
// The server holds a newer copy of the player's data than this session: the
// park stops, nothing more is saved here, and the one way on is to leave.
#include <string>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Lifecycle { class IParkLogicControl; }

namespace Bustlefield::Online {

class SessionNoLongerValidPopup : public Popups::BasePopup, public Engine::DI::Injectable<SessionNoLongerValidPopup> {
public:
    SessionNoLongerValidPopup() { type = Popups::Popup::SessionNoLongerValid; }
    VModules::Buttons::VButtonUI* m_quitButton = nullptr;
    Engine::UI::Text* m_desc = nullptr;

    void Construct(Lifecycle::IParkLogicControl* gameManager) { m_gameManager = gameManager; }

    // Builds the popup's object (the application's built-in template).
    static SessionNoLongerValidPopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void OnQuitTapped();
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Online

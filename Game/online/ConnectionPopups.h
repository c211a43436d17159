#pragma once
// The two popups of a connection the game cannot go on without: the lost
// connection and the servers' maintenance. Shown, they stop the park with its
// session ended and save what the player has (once, locally); their one
// button resets the game back to the login, which picks the save up again.
// Opened during start-up (no park current) they neither stop nor save.
#include <string>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Lifecycle { class IParkLogicControl; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }

namespace Bustlefield::Online {

class ConnectionIssuePopup : public Popups::BasePopup {
public:
    VModules::Buttons::VButtonUI* m_retryButton = nullptr;

    void Construct(Lifecycle::IParkLogicControl* gameManager, Progress::IPlayerService* playerService,
                   ParksSystem::ICurrentParkProvider* currentParkProvider) {
        m_gameManager = gameManager;
        m_playerService = playerService;
        m_currentParkProvider = currentParkProvider;
    }

protected:
    ConnectionIssuePopup(Popups::Popup popup, const char* saveReason) : m_saveReason(saveReason) { type = popup; }
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;
    // Before the popup hides on the retry tap.
    virtual void OnRetryPressed() {}

    // The dialog with the title, message and retry button of these identifiers.
    template <class P>
    static P* BuildWith(Engine::Transform* parent, const char* name, const char* title, const char* message);

private:
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    const char* m_saveReason;
    Popups::TapSubscriptions m_taps;
};

class LoseConnectionPopup : public ConnectionIssuePopup, public Engine::DI::Injectable<LoseConnectionPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/LoseConnectionPopup";
    LoseConnectionPopup() : ConnectionIssuePopup(Popups::Popup::LoseConnection, "网络断开") {}
    static LoseConnectionPopup* Build(Engine::Transform* parent);
};

class MaintenancePopup : public ConnectionIssuePopup, public Engine::DI::Injectable<MaintenancePopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/MaintenancePopup";
    MaintenancePopup() : ConnectionIssuePopup(Popups::Popup::Maintenance, "维护") {}
    static MaintenancePopup* Build(Engine::Transform* parent);

protected:
    void OnRetryPressed() override;
};

}  // namespace Bustlefield::Online

#pragma once
// Tells the analytics user data that local notifications are off once the
// base parks are torn down (a reset back to the login, or the end of the run):
// no park is left to send the reminders about. Bound in the base-parks context.
#include "Engine/DI/Hooks.h"

namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Analytics {

class AnalyticsLocalNotificationsSetter : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    explicit AnalyticsLocalNotificationsSetter(Progress::IPlayerService* playerService) : m_playerService(playerService) {}

    void Initialize() override {}
    void Dispose() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
};

}  // namespace Bustlefield::Analytics

#pragma once
// Follows the start-up's loading stages by name for a performance monitor
// that annotates loading time stage by stage. It only keeps the name of the
// stage in progress: this game reports nothing to such a monitor, and no
// context binds it (the loading annotations are the Android performance
// manager's).
#include <string>
#include <vector>

#include "VEventManager/Subscriptions.h"

namespace ApplicationEvents {
struct StartAppLoadingTime;
struct StageAppLoadingTime;
}  // namespace ApplicationEvents
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }

namespace Bustlefield::Performance {

class EmbraceManager {
public:
    EmbraceManager();
    void Initialize();
    void Dispose();

    const std::vector<std::string>& Stages() const { return m_stages; }
    const std::string& CurrentStage() const { return m_currentStage; }

private:
    void OnStartAppLoadingTime(const ApplicationEvents::StartAppLoadingTime& e);
    void OnStageAppLoadingTime(const ApplicationEvents::StageAppLoadingTime& e);
    void OnConfigLoaded(const Configs::ConfigLoadedEvent& e);

    std::vector<std::string> m_stages;
    std::string m_currentStage;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Performance

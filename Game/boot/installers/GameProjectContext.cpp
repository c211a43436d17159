#include "Game/boot/installers/GameProjectContext.h"

#include "Engine/DI/Context.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/economy/AdsManager.h"
#include "Game/core/utilities/AsyncProcessor.h"
#include "Game/persistence/service/Player.h"
#include "Game/services/performance/FPSManager.h"
#include "Game/services/performance/LowMemoryTrigger.h"

namespace Bustlefield::Installers {

void UseGameProjectContext(ProjectContextParts addParts) {
    Engine::DI::ProjectContext::SetBuilder([addParts = std::move(addParts)](Engine::GameObject* obj) {
        auto* installer = obj->AddComponent<ProjectInstaller>();
        installer->m_config = std::make_shared<Config>();
        installer->m_player = obj->AddComponent<Progress::Player>();
        installer->m_sessionManager = obj->AddComponent<Lifecycle::SessionManager>();
        // The runner lives on the project object, so routines of services stop with it.
        auto* runner = obj->AddComponent<Utilities::AsyncProcessor>();
        installer->m_asyncProcessor = std::static_pointer_cast<Utilities::AsyncProcessor>(runner->shared_from_this());
        installer->m_tipsGetter = std::make_shared<Loading::TipsGetter>();
        obj->AddComponent<Sound::SoundManager>();
        obj->AddComponent<Shops::AdsManager>();
        // For the whole run: the smoothed frame rate the analytics record reports,
        // and the release of unused pictures and sounds when the device runs low on memory.
        obj->AddComponent<Performance::FPSManager>();
        obj->AddComponent<Performance::LowMemoryTrigger>();
        if (addParts) addParts(*installer, obj);
    });
}

}  // namespace Bustlefield::Installers

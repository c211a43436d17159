#pragma once
// What outlives a world reset in this process and would leak from one
// whole-chain run of the game into the next; every chain fixture resets it.
#include "Engine/Assets/Catalogue.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/core/SessionState.h"
#include "Game/config/Config.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/platform_bridge/ADManager.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/PayManager.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"
#include "VModules/SceneLoader/SceneLoader.h"

namespace TestSupport {

// The tutorial director runs no steps in a chain run unless the run plays the
// tutorial: the other chain tests set the steps they need in the save
// themselves, and a step running on its own would change what they look at.
struct TutorialStepsHold {
    bool hold = true;
    void OnSetupLevelPark(const Bustlefield::ParksSystem::SetupLevelParkEvent&) {
        if (!hold) return;
        // Heard before the director (this listener is older), so that it builds no processor.
        if (auto* director = Bustlefield::Tutorial::TutorialController::Instance()) director->SetProcessorFactory(nullptr);
    }
};
inline TutorialStepsHold& TutorialStepsHolder() {
    static TutorialStepsHold holder;
    return holder;
}
inline void HoldTutorialSteps(bool hold) {
    auto& holder = TutorialStepsHolder();
    holder.hold = hold;
    VEventManager::EventManager::Instance().AddListener(VEventManager::EventDelegate<Bustlefield::ParksSystem::SetupLevelParkEvent>(
        &holder, &TutorialStepsHold::OnSetupLevelPark));
}

inline void ResetStartupChainProcessState() {
    Bustlefield::Startup::ForgetStartedGame();
    // Each chain run starts its own web services.
    Engine::Net::SetCurrentWebServiceAddresses({});
    HoldTutorialSteps(true);
}

}  // namespace TestSupport

/*
 * Turns a tap on the retry button into a reload request. The tap only hides the popup; OnHidden
 * then runs the opener's callback and raises one of two restart events, chosen by the metadata
 * that came with the request.
 */
#include "Game/screens/ReLoadAssetsPopup.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Game/events/services/AssetsEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupLayout.h"

namespace Bustlefield::Screens {

ReLoadAssetsPopup* ReLoadAssetsPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("ReLoadAssetsPopup", parent, VModules::Localization::Tr(TextKeys::RELOAD_ASSETS_TITLE), VModules::Localization::Tr(TextKeys::RETRY));
    layout.message->SetText(VModules::Localization::Tr(TextKeys::RELOAD_ASSETS_MESSAGE));
    auto* popup = layout.root->AddComponent<ReLoadAssetsPopup>();
    popup->btnRelation = layout.button;
    return popup;
}

void ReLoadAssetsPopup::OnShow() {
    if (const auto* cb = MetadataValue<std::function<void()>>("CallBack")) call = *cb;
    m_taps.Listen(btnRelation, [this] { OnRetryButtonClicked(); });
}

void ReLoadAssetsPopup::OnHide() {
    m_taps.Clear();
}

void ReLoadAssetsPopup::OnHidden() {
    // Runs before the restart event is raised, so the opener's own work comes ahead of the reload.
    if (call) call();
    // The pointer tells three cases apart: null is a missing entry, which is logged and then
    // treated like false, and true selects the scene reload.
    const bool* loadScene = MetadataValue<bool>("LoadScene");
    if (!loadScene) {
        // Every opener sets it; without it there is nothing sensible to retry but the content.
        BFTLogger::LogError("ReLoadAssetsPopup: request without \"LoadScene\"", "UI");
    }
    auto& bus = VEventManager::EventManager::Instance();
    if (loadScene && *loadScene) {
        // Openers must use this exact key; without it the event carries an empty parkId.
        const std::string* scene = MetadataValue<std::string>("SceceName");
        bus.Raise(AssetsEvents::RestarLoadAssetsSceneEvents{.parkId = scene ? *scene : std::string()});
    } else {
        bus.Raise(AssetsEvents::RestarLoadAssetsEvents{});
    }
}

}  // namespace Bustlefield::Screens

#pragma once
// The asset-reload prompt: shown when a scene load or a content download
// failed; once hidden it asks the loaders to try again.
#include <functional>

#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Screens {

class ReLoadAssetsPopup : public Popups::BasePopup {
public:
    ReLoadAssetsPopup() { type = Popups::Popup::ReloadAssets; }
    VModules::Buttons::VButtonUI* btnRelation = nullptr;
    std::function<void()> call;

    void OnRetryButtonClicked() { HidePopup(); }
    static ReLoadAssetsPopup* Build(Engine::Transform* parent);

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Screens

/*
 * Declares a popup whose widgets are public fields filled by Build and whose services arrive
 * separately through InjectFrom or Construct. Both services are plain pointers the popup does not
 * own, and either may be null.
 */
#pragma once
// Popup::SendResources: shows the gift of resources that arrived and tells
// the sent-resources service to grant it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; }
namespace Bustlefield { class ISentResourcesService; }

namespace Bustlefield::Currencies {

class SendResourcesPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_getRewardsButton = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::GameObject* m_localizedDescription = nullptr;  // the template's own text
    Engine::Transform* m_rewardsContainer = nullptr;
    // Ids of the gift on display, replaced on each show; the claim event does not carry them.
    std::vector<std::string> m_rewardIds;

    SendResourcesPopup() { type = Popups::Popup::SendResources; }
    static SendResourcesPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(ISentResourcesService* service, Rewards::IRewardsViewFactory* factory) {
        m_service = service;
        m_factory = factory;
    }
    void GetRewards();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    ISentResourcesService* m_service = nullptr;
    Rewards::IRewardsViewFactory* m_factory = nullptr;
    // Holds the confirm button's listener from OnShow until OnHide, because the listener captures
    // this popup.
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Currencies

#pragma once
// Popups that hand over rewards decided elsewhere.
//
// EvolvedPopup (opened by a ride whose evolution levels finished) lists what
// the levels give and pays their currency rewards once, when it hides
// whatever closed it, then raises EvolutionPopupHidden with the highest level.
// SendResourcesPopup shows the gift of resources that arrived and tells the
// sent-resources service to grant it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/progression/IParkActionTarget.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Engine::UI { class Text; }
namespace Bustlefield::ParkBuildings { class BuildingEvolutionInfo; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; }
namespace Bustlefield { class ISentResourcesService; }

namespace Bustlefield::Currencies {

class IPlayerCurrencyManager;

class EvolvedPopup : public Popups::BasePopup, public Engine::DI::IInjectable, public IParkActionTarget {
public:
    using Evolutions = std::vector<std::shared_ptr<ParkBuildings::BuildingEvolutionInfo>>;
    static constexpr const char* BUILDING_ID = "buildingId";
    static constexpr const char* EVOLUTIONS = "evolutions";
    static constexpr int kRewardElements = 3;

    std::vector<Engine::UI::Text*> m_rewards;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_shareButton = nullptr;
    int32_t m_topLevel = 0;
    bool clickShare = false;

    EvolvedPopup() { type = Popups::Popup::Evolved; }
    static EvolvedPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void SetLedger(IPlayerCurrencyManager* ledger) { m_ledger = ledger; }
    void ShowFeedback(int value) override;
    void ShareReward() { clickShare = true; }
    const std::string& BuildingId() const { return m_buildingId; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetRewards();
    IPlayerCurrencyManager* m_ledger = nullptr;
    std::string m_buildingId;
    Evolutions m_evolutions;
    int m_closeListener = 0, m_shareListener = 0;
};

class SendResourcesPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_getRewardsButton = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::GameObject* m_localizedDescription = nullptr;  // the template's own text
    Engine::Transform* m_rewardsContainer = nullptr;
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
    int m_listener = 0;
};

}  // namespace Bustlefield::Currencies

#pragma once
// Popup::Evolved, opened by a ride whose evolution levels finished: it lists
// what the levels give and pays their currency rewards once, when it hides
// whatever closed it, then raises EvolutionPopupHidden with the highest
// level; the park-action service may then ask it to show the tokens won.
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Engine::UI { class Text; }
namespace Bustlefield::ParkBuildings { class BuildingEvolutionInfo; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::ParkBuildings {

class EvolvedPopup : public Popups::BasePopup, public Engine::DI::IInjectable, public IParkActionTarget {
public:
    using Evolutions = std::vector<std::shared_ptr<BuildingEvolutionInfo>>;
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
    void SetLedger(Currencies::IPlayerCurrencyManager* ledger) { m_ledger = ledger; }
    void ShowFeedback(int value) override;
    void ShareReward() { clickShare = true; }
    const std::string& BuildingId() const { return m_buildingId; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void SetRewards();
    Currencies::IPlayerCurrencyManager* m_ledger = nullptr;
    std::string m_buildingId;
    Evolutions m_evolutions;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// Popup::SkipTimer: opened when the player starts a construction or an
// evolution while every builder is busy. It offers to finish the park's
// running construction at once for hard currency (the catalogue's skip price
// of the time left, never below its shortest charged time) or to buy another
// builders' hut. Its opener asks again, once it closes, whether builders are
// free.
//
// A paid skip runs the construction's skip action with gems: it raises
// `BuildingTimerSkipped` (the ride under construction finishes on it) and
// saves locally; a short balance shows the toast
// "钻石不足！" while the edition sells nothing, else the gem shortage popup
// with the price. The popup closes by itself once the price reaches 0 (the
// construction finished while it was open, or there was none).
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Progress { class IPlayerService; class BuildingsData; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;

class SkipTimerPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    // Metadata of the opener: the building whose construction it offers to finish (text; optional).
    static constexpr const char* kBuildingIdKey = "buildingId";

    Currencies::CurrencyItem* m_currencyItem = nullptr;
    VModules::Buttons::VButtonUI* m_skipButton = nullptr;
    VModules::Buttons::VButtonUI* m_buyBuilderButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::GameObject* m_buyBuilderBanner = nullptr;
    // The time left of the construction, its whole length and a bar of the part still to wait.
    UIWidgets::TimePlate* m_timePlate = nullptr;

    SkipTimerPopup() { type = Popups::Popup::SkipTimer; }
    static SkipTimerPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Clock::IServerTimerManager* timers, Currencies::IPlayerCurrencyManager* ledger,
                   IBuildingsManager* buildings, Progress::IPlayerService* player, Actions::IPlayerActions* actions);

    // The price of finishing the shown construction now; 0 without one.
    int64_t SkipPrice() const;
    const std::shared_ptr<Progress::BuildingsData>& BuildingData() const { return m_buildingData; }
    bool Purchased() const { return m_purchased; }

    void OnSkipButton();
    void OnBuyBuilder();
    void OnCloseButtonClicked();
    void UpdateState();
    void UpdateTimePlate();

    void Update() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Hide();

    std::shared_ptr<Progress::BuildingsData> m_buildingData;
    bool m_purchased = false;
    bool m_hiding = true;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkBuildings

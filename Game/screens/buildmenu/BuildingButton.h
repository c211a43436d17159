#pragma once
// One building's card in the build menu: whether it is placed, stored, free,
// purchasable, too expensive, locked behind expansions or behind shards; its
// price and owned count; a badge on newly available buildings until the card
// has been on screen; a tap starts placing it or says what is missing.
//
//   auto* button = container.Resolve<BuildingsButtonFactory>()->Create(info, "main", listContent);
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/screens/buildmenu/BuildingsHelper.h"
#include "Engine/Core/Math.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/types/TextColours.h"

class ShardsRaritySettings;
namespace Engine::UI { class Text; class Image; class RectTransform; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::ProceduralPolygons { class ProceduralPolygon; }
namespace VModules::BetterScrollRect { class ScrollLayoutItem; }
namespace GameEvents { struct CurrencyChanged; struct RefreshBuildChipPopEvent; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkBuildings { class BuildingInfo; class IBuildingsManager; }
namespace Bustlefield::Session { class ParkSession; }
namespace Bustlefield::UIWidgets { class ShardsProgressElement; class CurrencyUIChanger; }

namespace Bustlefield::Menu {

// The building icons: a building row's icon id names its picture in the icon list.
using ::BuildingIconsFactory;

class BuildingButton : public Engine::Behaviour, public UIWidgets::ICurrencyUIChanger {
public:
    std::shared_ptr<const ShardsRaritySettings> m_raritySettings;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::UI::Text* m_title = nullptr;
    VModules::ProceduralPolygons::ProceduralPolygon* m_typeIconBackground = nullptr;
    Engine::UI::Image* m_attractionIcon = nullptr;
    Engine::GameObject* m_lockedPlate = nullptr;
    Engine::UI::Text* m_lockedText = nullptr;
    Engine::GameObject* m_shardsLockedPlate = nullptr;
    // The card lock's shard bar: its text, fill and icon are the three below.
    UIWidgets::ShardsProgressElement* m_shardsProgress = nullptr;
    VModules::ProceduralPolygons::ProceduralPolygon* m_shardsBar = nullptr;
    Engine::UI::Text* m_shardsLockedText = nullptr;
    Engine::UI::Image* m_shardsIcon = nullptr;
    Engine::GameObject* m_placedPlate = nullptr;
    Engine::GameObject* m_storedPlate = nullptr;
    Engine::GameObject* m_freePlate = nullptr;
    Engine::GameObject* m_notificationIcon = nullptr;
    Engine::GameObject* m_purchasePlate = nullptr;
    Engine::GameObject* m_insufficientFundsPlate = nullptr;
    Engine::UI::Text* m_insufficientFundsText = nullptr;
    Engine::UI::Text* m_ownedText = nullptr;
    Engine::UI::Text* m_storedText = nullptr;
    Engine::UI::Text* m_currencyItem = nullptr;  // the price with its currency's name
    Engine::Color m_sufficientColor{1, 1, 1, 1};
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;

    void SetValues(const ParkBuildings::BuildingInfo* buildingInfo, const BuildingIconsFactory* buildingIconsFactory,
                   Progress::IPlayerService* playerService, Currencies::IPlayerCurrencyManager* playerCurrencyManager,
                   ParkBuildings::IBuildingsManager* buildingsManager, const std::string& currentParkId,
                   Session::ParkSession* session, Config* config);
    void UpdateState();
    void OnTap();

    int64_t GetCurrencyLimit() const override { return m_price; }
    bool OnCurrencyUIChange(bool sufficient) override;

    const ParkBuildings::BuildingInfo* BuildingInfo() const { return m_buildingInfo; }
    bool Placed() const { return m_placed; }
    bool Stored() const { return m_stored; }
    int64_t Price() const { return m_price; }
    bool LimitReached() const { return m_limitReached; }
    VModules::BetterScrollRect::ScrollLayoutItem* LayoutItem() const { return m_layoutItem; }
    UIWidgets::CurrencyUIChanger* CurrencyWatcher() const { return m_currencyWatcher; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

    // The card's layout under parent (inactive until bound).
    static BuildingButton* Build(Engine::Transform* parent);

private:
    void DecidePurchaseState(bool& unlocked, bool& purchaseEnabled);
    void UpdatePriceColor();
    void ShowLockReason();
    bool OnScreen() const;
    void AddTapListener();
    void RemoveTapListener();
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnRefreshBuildChipPop(const GameEvents::RefreshBuildChipPopEvent& e);

    const ParkBuildings::BuildingInfo* m_buildingInfo = nullptr;
    const BuildingIconsFactory* m_buildingIconsFactory = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Session::ParkSession* m_session = nullptr;
    std::string m_currentParkId;
    bool m_placed = false;
    bool m_stored = false;
    int64_t m_price = 0;
    bool m_limitReached = false;
    Engine::UI::RectTransform* m_rect = nullptr;
    int32_t shards = 0;

    VModules::BetterScrollRect::ScrollLayoutItem* m_layoutItem = nullptr;
    UIWidgets::CurrencyUIChanger* m_currencyWatcher = nullptr;
    // The build menu's rules over the services the card was given.
    const BuildingsHelper& Rules() const { return m_rules; }
    BuildingsHelper m_rules;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// Cards made in the context that binds the factory: the card's template made
// through the context (members injected), bound to the building and the
// context's services, then shown. Nothing when no method is set.
class BuildingsButtonFactory {
public:
    using Method = std::function<BuildingButton*(const ParkBuildings::BuildingInfo*, const std::string&, Engine::Transform*)>;
    explicit BuildingsButtonFactory(Method method = {}) : m_method(std::move(method)) {}
    BuildingButton* Create(const ParkBuildings::BuildingInfo* buildingInfo, const std::string& currentParkId,
                           Engine::Transform* parent) const {
        return m_method ? m_method(buildingInfo, currentParkId, parent) : nullptr;
    }

private:
    Method m_method;
};

}  // namespace Bustlefield::Menu

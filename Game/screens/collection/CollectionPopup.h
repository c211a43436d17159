#pragma once
// Popup::CollectionScreen: what the player has gathered in the current park,
// in three lists: the mascots and the attractions by rarity (one header per
// rarity the park holds, Common, Rare, Epic, Events), and the trophies (the
// trophies tab). The three-tab switch shows unless the attraction-chest
// tutorial step is running; the first list is the mascots' when it shows,
// else the attractions'. Placing a mascot or a trophy from a detail popup
// closes the screen. Closing it reports which of mascots or attractions was
// chosen last (CollectionScreenClosed).
//
// The two detail popups take their subject from the request's metadata:
//   - CollectionItemPopup (Popup::MascotsCollectionItem, "mascotId"): level,
//     description, shards, looks, and Place, which starts placing the mascot in
//     the park (PreviewMascot) or tells that it cannot be placed;
//   - CollectionBuildItemPopup (Popup::BuildCollectionItem, "buildingId"):
//     picture, name, description and the lock mark.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/types/Rarity.h"
#include "Game/ui/BasePopup.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/CollectionTabController.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/ui/TapSubscriptions.h"

class CollectionHeaderSettings;

class Config;
namespace Engine::UI { class Image; class RectTransform; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Mascot { class IMascotsManager; }
namespace Bustlefield::Visitors { class HatVisualsUI; class HandVisualsUI; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::ParkTrophies { class ITrophiesManager; class ParkTrophiesTab; }
namespace GameEvents { struct PreviewMascot; struct PreviewTrophyEvent; }

namespace Bustlefield::Collection {

class BaseCollectionItem;
class CollectionHeaderView;

// The collection's three toggles of one group: the toggle turned on runs its event.
class CollectionThreeTabController : public Engine::Behaviour {
public:
    enum class Tab { Mascots, Buildings, Trophies };
    VModules::Buttons::VButtonUI* m_btnMascots = nullptr;
    VModules::Buttons::VButtonUI* m_btnBuildings = nullptr;
    VModules::Buttons::VButtonUI* m_btnTrophies = nullptr;
    std::vector<std::function<void()>> onMascotsToggleClicked, onBuildingsToggleClicked, onTrophiesToggleClicked,
        showNotAbleToOpenMessage;
    bool m_isReportAndTrophiesCollectionTab = false;

    // Turns a toggle on (the others off); turning on the one already on does nothing.
    void Select(Tab tab);
    // Marks a toggle as on without running its event (the list was built already).
    void SetSelected(Tab tab);
    Tab Selected() const { return m_selected; }
    bool ChangeTabAvailable() const { return !m_isReportAndTrophiesCollectionTab || m_currentParkIsMain; }
    void SetIfIsMainPark(bool isMain) { m_currentParkIsMain = isMain; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSelection();
    Tab m_selected = Tab::Mascots;
    bool m_currentParkIsMain = true;
    Popups::TapSubscriptions m_taps;
};

class CollectionPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/CollectionPopup";
    // The background's move from one list to the other.
    static constexpr float kPivotSeconds = 0.33f;
    static const std::vector<Gacha::Rarity>& RarityOrder();

    CollectionThreeTabController* m_tabController = nullptr;
    Engine::GameObject* m_list = nullptr;
    VModules::Buttons::VButtonUI* m_getMoreMascotsButton = nullptr;
    VModules::Buttons::VButtonUI* m_getMoreBuildingsButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_previousPage = nullptr;
    VModules::Buttons::VButtonUI* m_nextPage = nullptr;
    Engine::UI::RectTransform* m_backgroundTransform = nullptr;
    ParkTrophies::ParkTrophiesTab* m_trophiesTab = nullptr;

    CollectionPopup() { type = Popups::Popup::CollectionScreen; }
    static CollectionPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    void OnMascotsSelected() { UpdateVisuals(true, true); }
    void OnBuildingsSelected() { UpdateVisuals(false, true); }
    void OnTrophiesSelectes();
    void OnTapGetMoreMascotsButton();
    void OnTapGetMoreBuildingsButton();

    // The headers and cards of the list on screen, in order.
    const std::vector<Engine::GameObject*>& Elements() const { return m_elements; }
    bool ShowingMascot() const { return m_showingMascot; }
    float BackgroundPivotX() const;
    Popups::PagedFlow& Flow() { return m_flow; }

    void OnDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void UpdateVisuals(bool mascots, bool animate);
    void ClearElements();
    void AddMascotCategory(Gacha::Rarity rarity);
    void AddBuildingCategory(Gacha::Rarity rarity);
    void AddHeader(Gacha::Rarity rarity);
    void Append(Engine::GameObject* object, bool header);
    void LayoutList();
    void MoveBackground(float pivotX, bool animate);
    Engine::Routine PivotTween(float from, float to);
    void OnPreviewMascot(const GameEvents::PreviewMascot& e);
    void OnPreviewTrophy(const GameEvents::PreviewTrophyEvent& e);
    bool CurrentParkIsMain() const;

    const MascotCollectionItem::Factory* m_mascotItems = nullptr;
    const BuildingCollectionItem::Factory* m_buildingItems = nullptr;
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::IParksManager* m_parks = nullptr;
    ParkTrophies::ITrophiesManager* m_trophies = nullptr;
    ::Config* m_config = nullptr;
    // The header look per rarity, read on the first header.
    std::shared_ptr<const CollectionHeaderSettings> m_headerSettings;
    std::vector<Engine::GameObject*> m_elements;
    std::vector<Popups::PagedFlow::Item> m_flowItems;
    Popups::PagedFlow m_flow;
    bool m_showingMascot = false;
    Engine::RoutineHandle m_pivotRoutine;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

class CollectionItemPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/CollectionItemPopup";
    static constexpr const char* kDecorationsList = "Configs/Lists/DecorationsList";

    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::UI::Text* m_levelText = nullptr;
    Engine::UI::Text* m_shardsText = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    Engine::UI::Image* m_background = nullptr;
    Engine::UI::Text* m_rarityPlate = nullptr;
    VModules::Buttons::VButtonUI* m_placeButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::GameObject* m_placedVisuals = nullptr;
    Engine::GameObject* m_lockedMessage = nullptr;
    Engine::GameObject* m_visitorContainer = nullptr;
    // The hat and the hand item the mascot hands out, shown in the looks area.
    Visitors::HatVisualsUI* m_hatVisuals = nullptr;
    Visitors::HandVisualsUI* m_handVisuals = nullptr;
    // Whether the park can place a decoration of that template (the decorations list by default).
    std::function<bool(const std::string& templateName)> canPlace;

    CollectionItemPopup() { type = Popups::Popup::MascotsCollectionItem; }
    static CollectionItemPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    void OnPlaceButton();
    const std::string& MascotId() const { return m_mascotId; }
    const std::string& Result() const { return m_popupResult; }
    bool PlaceShown() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    std::string m_mascotId;
    bool m_isMascotPlaced = false;
    std::string m_popupResult = "close";
    Popups::TapSubscriptions m_taps;
};

class CollectionBuildItemPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/CollectionBuildItemPopup";

    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    Engine::GameObject* m_lock = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;

    CollectionBuildItemPopup() { type = Popups::Popup::BuildCollectionItem; }
    static CollectionBuildItemPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    const std::string& BuildingId() const { return m_buildingId; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    std::string m_buildingId;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Collection

/*
 * Declares the layers that turn a park's building infos into menu pages. A content provider keeps
 * its building pointers in groups, a tab page owns one provider and the scroll items made for it,
 * and the controller at the end keeps the pages in a map keyed by menu element. The factory hands
 * providers their services as raw pointers, so those services must outlive the providers. A page
 * reports taps, opening and closing upwards through callbacks that carry its menu element, and the
 * controller has a handler of the same signature for each. Building infos are passed around as
 * const pointers, never as copies.
 */
#pragma once
// The build menu: up to four tabs (attractions, decorations, services, shops)
// over one shared tab bar, close button and horizontal list of pooled
// building cards. Which tabs exist and what each lists follows from the
// current park's buildings (their menuTabId); tabs are side-menu pages the
// menu controller opens and closes on OpenMenuRequest / CloseMenuRequest.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/session/ParkSession.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/BuildingsHelper.h"
#include "Game/ui/menus/MenuItem.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents {
struct BuildingPlaced; struct PreviewBuilding; struct CancelPreviewBuilding; struct PlacingStoredBuilding; struct ParkExpanded;
struct TutorialFinished; struct BuildingButtonNotified; struct BuildingRewardCompletedEvent;
}  // namespace GameEvents
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; }
namespace VModules::BetterScrollRect { class HorizontalScrollRectLayouter; class ScrollLayoutItem; }
namespace Bustlefield::ParksSystem { class IParksManager; class ICurrentParkProvider; }

namespace Bustlefield::Menu::Tabs {

using BuildingList = std::vector<const ParkBuildings::BuildingInfo*>;

// What a tab page needs from its list of buildings. The page talks only to this interface, so a
// new kind of tab needs a new provider and no change to the page.
class IMenuTabBuildingContent {
public:
    // Pages hold their provider as a unique_ptr to this interface, so deletion goes through the
    // base. Without the virtual destructor the derived lists and event subscriptions would not be
    // destroyed properly.
    virtual ~IMenuTabBuildingContent() = default;
    // The return type has to be written Menu::MenuElement, because inside the class the plain name
    // means this method and hides the type.
    virtual Menu::MenuElement MenuElement() const = 0;
    // Both providers below return a reference to their own string member, so it must not be kept
    // longer than the provider.
    virtual const std::string& TitleKeyMenuElement() const = 0;
    // The groups in display order.
    virtual std::vector<BuildingList> BuildingsContent() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool HasContent() const = 0;
    virtual void UpdateContent() = 0;
    virtual void Clear() = 0;
    // The tab's close button first ends a placement preview the tab started
    // (true when it did: the cancelled preview closes the tab).
    virtual bool CancelPreview() { return false; }
};

// Locked buildings: those of the current park first, and within one unlock
// park by the expansions they need.
int CompareLockedBuildings(const ParkBuildings::BuildingInfo* a, const ParkBuildings::BuildingInfo* b,
                           const std::string& currentParkId);
// Reorders the caller's list in place. The list holds pointers, so the building infos themselves
// do not move and pointers to them held elsewhere stay valid.
void SortLockedBuildings(BuildingList& list, const std::string& currentParkId);

// Splits rides by what the player has done with them (stored, placed, not owned) and by two kinds
// of lock. It follows placement events as well, because a preview started here has to be
// remembered until it ends.
class MenuTabAttractionContent : public IMenuTabBuildingContent {
public:
    // The title key and the building list are taken by value, so the provider has its own copies
    // and the caller may change or drop the originals. The remaining pointers are borrowed and
    // must stay valid while the provider lives.
    MenuTabAttractionContent(Menu::MenuElement element, std::string titleKey, BuildingList buildings,
                             Progress::IPlayerService* playerService, ParksSystem::ICurrentParkProvider* currentPark,
                             Engine::GameObject* closeButton, Session::ParkSession* session, const BuildingsHelper* rules);
    ~MenuTabAttractionContent() override;

    Menu::MenuElement MenuElement() const override { return m_menuElement; }
    const std::string& TitleKeyMenuElement() const override { return m_titleKeyMenuElement; }
    std::vector<BuildingList> BuildingsContent() const override;
    void Open() override;
    void Close() override;
    bool HasContent() const override;
    void UpdateContent() override;
    void Clear() override;
    bool CancelPreview() override;

    // Refers to the live member, not a snapshot: its contents change when the group is rebuilt.
    // Copy the list if it has to survive an update.
    const BuildingList& NotOwned() const { return m_notOwnedBuildings; }

    // Together with the preview and cancel handlers below, this follows the life of m_previewRow:
    // a preview begins it, a placement or a cancel ends it.
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnPreviewBuilding(const GameEvents::PreviewBuilding& e);
    void OnCancelPreviewBuilding(const GameEvents::CancelPreviewBuilding& e);
    void OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e);

private:
    void SetAvailableRides(int32_t count);
    Menu::MenuElement m_menuElement;
    std::string m_titleKeyMenuElement;
    // The tab's input as given at construction. The groups further down are separate lists, so
    // sorting or clearing one of them leaves this one as it was.
    BuildingList m_listBuildingInfo;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    Engine::GameObject* m_closeButton = nullptr;
    Session::ParkSession* m_session = nullptr;
    const BuildingsHelper* m_rules = nullptr;
    // Groups of pointers to building infos owned elsewhere. Clearing a group frees no info, but
    // the infos must outlive the group.
    BuildingList m_storedBuildings, m_placedBuildings, m_notOwnedBuildings, m_lockedBuildings, m_shardsLockedBuildings;
    // The ride previewed in the selected slot from this tab, until it is placed or cancelled.
    const VModules::GameConfiguration::ConfigLoader::Buildings* m_previewRow = nullptr;
    // Declared last, so it is destroyed first, while the lists and m_previewRow still exist. A
    // member added below it would be gone before the subscriptions are.
    VEventManager::Subscriptions m_subscriptions;
};

// A simpler split than the attractions: unlocked, locked and shards-locked, with no stored, placed
// or not-owned groups. CancelPreview is not overridden, so for this provider it returns false.
class MenuTabDecorationContent : public IMenuTabBuildingContent {
public:
    MenuTabDecorationContent(Menu::MenuElement element, std::string titleKey, BuildingList buildings,
                             Progress::IPlayerService* playerService, ParksSystem::ICurrentParkProvider* currentPark,
                             const BuildingsHelper* rules);
    ~MenuTabDecorationContent() override;

    Menu::MenuElement MenuElement() const override { return m_menuElement; }
    const std::string& TitleKeyMenuElement() const override { return m_titleKeyMenuElement; }
    std::vector<BuildingList> BuildingsContent() const override;
    void Open() override;
    void Close() override;
    bool HasContent() const override;
    void UpdateContent() override;
    void Clear() override;

    // Only the start of a preview and of a stored placement have handlers here. No previewed row
    // is kept, so there is nothing to reset when a building is placed or a preview cancelled.
    void OnPreviewBuilding(const GameEvents::PreviewBuilding& e);
    void OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e);

private:
    Menu::MenuElement m_menuElement;
    std::string m_titleKeyMenuElement;
    BuildingList m_listBuildingInfo;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    const BuildingsHelper* m_rules = nullptr;
    BuildingList m_unlockedBuildings, m_lockedBuildings, m_shardsLockedBuildings;
    // Kept as the last member so that it is destroyed before the lists above it.
    VEventManager::Subscriptions m_subscriptions;
};

// Holds the services providers need, so that whoever builds the tabs passes only an element, a
// title key and a building list.
class MenuTabBuildingFactory {
public:
    // Stores the five pointers without checking them or taking ownership.
    MenuTabBuildingFactory(Progress::IPlayerService* playerService, ParksSystem::ICurrentParkProvider* currentPark,
                           Engine::GameObject* closeButton, Session::ParkSession* session, const BuildingsHelper* rules)
        : m_playerService(playerService), m_currentParkProvider(currentPark), m_closeButton(closeButton), m_session(session),
          m_rules(rules) {}
    // Static, so a tab id can be resolved without a factory or its services. The result may be
    // empty, so check it before using it as a key.
    static std::optional<Menu::MenuElement> GetMenuElementByTabId(const std::string& menuTabId);
    // The caller becomes the sole owner of the provider. The list comes in by reference, but the
    // provider constructors take theirs by value, so later changes to the caller's list do not
    // reach the tab.
    std::unique_ptr<IMenuTabBuildingContent> GetMenuTabBuildingContentProvider(Menu::MenuElement element, const std::string& titleKey,
                                                                               const BuildingList& buildings) const;
    // The factory holds a null player service and close button afterwards, so create providers
    // before calling this. Providers already made have their own copies of the pointers and are
    // not affected.
    void Clear() {
        m_playerService = nullptr;
        m_closeButton = nullptr;
    }

private:
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    Engine::GameObject* m_closeButton = nullptr;
    Session::ParkSession* m_session = nullptr;
    const BuildingsHelper* m_rules = nullptr;
};

// Needed because the two classes refer to each other: a tab keeps a pointer to its controller, and
// the controller, defined further down, keeps pointers to its tabs.
class MenuTabsBuildingController;

// One tab: its two tab-button looks, badge and the provider of its buildings.
class MenuTabBuildingContentController : public Menu::AMenuItem {
public:
    // Each look has its own text object, so a changed title has to be written to both or it will
    // be stale after the looks are swapped.
    Engine::UI::Text* m_tabButtonEnabledText = nullptr;
    Engine::UI::Text* m_tabButtonDisabledText = nullptr;
    Engine::GameObject* m_tabButtonEnabled = nullptr;
    // Only the disabled look is a button, the enabled one being a plain object: a tap is handled
    // for a tab that is not the open one.
    VModules::Buttons::VButtonUI* m_tabButtonDisabled = nullptr;
    Engine::GameObject* m_notificationIcon = nullptr;

    // Each passes the tab's own element, so one handler can serve several tabs. They are empty
    // until assigned, and calling an empty std::function throws.
    std::function<void(Menu::MenuElement)> TabButtonClicked, TabOpened, TabClosed;

    // Takes over the provider, so the caller's unique_ptr is empty after it has been moved in. The
    // controller and layouter are only borrowed.
    void Setup(std::unique_ptr<IMenuTabBuildingContent> provider, MenuTabsBuildingController* controller,
               VModules::BetterScrollRect::HorizontalScrollRectLayouter* layouter, const std::string& menuTabId,
               const std::string& currentParkId);
    void Clear();

    void OnOpen() override;
    void Close(bool switching) override;
    Engine::Transform* GetItemLayout(int index) const override;

    void EnableTab(bool enable);
    void UpdateVisuals();
    void UpdateTexts();
    void UpdateNotification();
    void UpdateContent();
    bool HasContent() const;
    std::vector<Engine::GameObject*> TabButtons() const;
    // Null until Setup has supplied a provider. The tab keeps ownership, so do not delete the
    // result or hold it after the tab drops its provider.
    IMenuTabBuildingContent* Provider() const { return m_menuTabBuildingContentProvider.get(); }
    const std::vector<VModules::BetterScrollRect::ScrollLayoutItem*>& Items() const { return m_items; }
    const std::string& MenuTabId() const { return m_menuTabId; }

    // A page with its two tab-button looks (built under parent; the controller moves the looks).
    static MenuTabBuildingContentController* Build(Engine::Transform* parent);

    void OnDestroy() override;

private:
    void OnTapTabButtonDisabled();
    // Takes no event, so the outcome cannot depend on which one arrived or what it carried; it has
    // to come from the current state.
    void OnNotificationEvent();
    void AddListeners();
    void RemoveListeners();
    // The five handlers from here on differ only in event type and ignore the event's data.
    // Another event that may change the badge needs a handler of the same form.
    void OnBuildingPlaced(const GameEvents::BuildingPlaced&) { OnNotificationEvent(); }
    void OnParkExpanded(const GameEvents::ParkExpanded&) { OnNotificationEvent(); }
    void OnTutorialFinished(const GameEvents::TutorialFinished&) { OnNotificationEvent(); }
    void OnBuildingButtonNotified(const GameEvents::BuildingButtonNotified&) { OnNotificationEvent(); }
    void OnBuildingRewardCompleted(const GameEvents::BuildingRewardCompletedEvent&) { OnNotificationEvent(); }

    std::unique_ptr<IMenuTabBuildingContent> m_menuTabBuildingContentProvider;
    VModules::BetterScrollRect::HorizontalScrollRectLayouter* m_layouter = nullptr;
    std::string m_currentParkId;
    std::string m_menuTabId;
    MenuTabsBuildingController* m_menuTabBuildingController = nullptr;
    std::vector<VModules::BetterScrollRect::ScrollLayoutItem*> m_items;
    Popups::TapSubscriptions m_taps;
    // Last member on purpose of order: destroyed first, before the provider and items that event
    // handling may reach.
    VEventManager::Subscriptions m_subscriptions;
};

// Ties the tabs to the menu controller and owns what they share: the icon factory, the rules and
// the provider factory. Tabs reach the shared services through its getters.
class MenuTabsBuildingController : public Engine::Behaviour, public Engine::DI::Injectable<MenuTabsBuildingController> {
public:
    std::vector<Menu::MenuElement> m_orderBuildings;
    Engine::GameObject* m_root = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::Transform* m_tabContentControllerContainer = nullptr;
    Engine::Transform* m_tabsContainer = nullptr;
    VModules::BetterScrollRect::HorizontalScrollRectLayouter* m_layouter = nullptr;
    std::vector<BuildingButton*> _buildingButtons;
    // Told each tab the player opens (the main menu remembers the last one).
    std::function<void(Menu::MenuElement)> SaveTabOpened;

    // Must run before Initialize, which takes no arguments and finds the service pointers null
    // otherwise. The config may be left out, so m_config can be null even after this call.
    void Construct(Menu::IMenuController* menuController, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, ParksSystem::IParksManager* parksManager,
                   ParkBuildings::IBuildingsManager* buildingsManager, Session::ParkSession* session,
                   BuildingsButtonFactory* buttonFactory, Config* config = nullptr);
    void Initialize();
    void Dispose();

    void OnCurrentParkUpdated();
    void UpdateMenuTabs();
    void ClearMenuTabs(bool destroyElements);
    BuildingButton* CreatBuildButtons(const ParkBuildings::BuildingInfo* buildingInfo, size_t index);
    void ClearBuildingButton();

    void OnCloseButtonClicked();
    // This and the next two handlers match the signature of a tab's TabButtonClicked, TabOpened
    // and TabClosed; the element tells which tab is meant.
    void OnTabButtonClicked(Menu::MenuElement element);
    void OnTabOpened(Menu::MenuElement element);
    void OnTabClosed(Menu::MenuElement element);

    // Look tabs up with find, since a park need not have all of them and at() throws for a missing
    // key.
    const std::map<Menu::MenuElement, MenuTabBuildingContentController*>& Tabs() const { return m_tabBuildingContentControllers; }
    // Empty while no tab is active, so test it before reading the value.
    std::optional<Menu::MenuElement> ActiveMenuElement() const { return m_activeMenuElement; }
    // Opens the build menu at a tab without a chosen slot (the main menu's
    // build button); a tab the park does not have opens the attractions.
    void OpenBuildMenu(Menu::MenuElement element);
    const BuildingIconsFactory& IconsFactory() const { return m_iconsFactory; }
    // This getter and the two after it return null until Construct has run.
    Progress::IPlayerService* PlayerService() const { return m_playerService; }
    Currencies::IPlayerCurrencyManager* CurrencyManager() const { return m_playerCurrencyManager; }
    ParkBuildings::IBuildingsManager* BuildingsManager() const { return m_buildingsManager; }
    // The build menu's shared rules, answering from this context's services while it runs.
    const BuildingsHelper& Rules() const { return m_rules; }

    // The build menu's panel, tab bar and close button under the HUD, with its controller.
    static MenuTabsBuildingController* Build(Engine::Transform* hud);

    void OnDestroy() override;

private:
    Menu::IMenuController* m_menuController = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Session::SessionLink m_session;
    BuildingIconsFactory m_iconsFactory;
    // Held by value and declared before the provider factory, so it is destroyed after it.
    // Pointers to these rules must not outlive the controller.
    BuildingsHelper m_rules;
    BuildingsButtonFactory* m_buttonFactory = nullptr;  // the base parks' card factory
    Config* m_config = nullptr;
    std::unique_ptr<MenuTabBuildingFactory> m_menuTabBuildingFactory;
    // Iterates in key order, so display order cannot be read from this map; m_orderBuildings is a
    // separate sequence.
    std::map<Menu::MenuElement, MenuTabBuildingContentController*> m_tabBuildingContentControllers;
    std::optional<Menu::MenuElement> m_activeMenuElement;
    Popups::TapSubscriptions m_taps;
    int m_parkListener = -1;
    bool m_initialized = false;
};

}  // namespace Bustlefield::Menu::Tabs

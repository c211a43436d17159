#pragma once
// Opens and closes the park screen's side-menu pages on bus requests, one page
// at a time. A page whose id is in m_shouldCloseBeforeOther gives way to any
// other request; any other open page refuses every other page until closed.
#include <functional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/DI/Hooks.h"
#include "Game/ui/menus/MenuItem.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents {
struct OpenMenuRequest;
struct CloseMenuRequest;
struct CloseAllMenuRequest;
struct CloseUI;
struct DraggableDragStarted;
struct ParkUninitialised;
}  // namespace GameEvents

namespace Bustlefield::Menu {

class MenuController : public Engine::Behaviour, public IMenuController {
public:
    using Interfaces = Engine::DI::Interfaces<IMenuController>;
    using CloseAction = AMenuItem::CloseAction;

    std::vector<Engine::Ref<AMenuItem>> m_elements;
    std::vector<MenuElement> m_shouldCloseBeforeOther;
    Engine::GameObject* m_mainContainerRoot = nullptr;
    // The tutorial's rule for requests it holds back (the space-entrance
    // upgrade step); none lets every request through.
    std::function<bool(MenuElement)> m_shouldIgnore;

    void AddMenuElement(AMenuItem* item) override;
    void RemoveMenuElement(AMenuItem* item) override;

    void OpenMenu(MenuElement elementId, bool switchingMenu);
    void CloseMenu(MenuElement elementId, bool switchingMenu);
    bool ShouldIgnore(MenuElement elementId) const { return m_shouldIgnore && m_shouldIgnore(elementId); }

    bool MenuActive() const { return m_menuActive; }
    AMenuItem* ActiveElement() const { return m_activeElement.Get(); }
    bool WorldMapActive() const { return m_worldMapActive; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMenuOpened(AMenuItem* item);
    void OnMenuClosed(AMenuItem* item, bool switching);
    void UpdateMenuState(AMenuItem* item);
    bool Closable(const AMenuItem* item) const;
    CloseAction CloseCallback();

    void OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e);
    void OnCloseMenuRequest(const GameEvents::CloseMenuRequest& e);
    void OnCloseAllMenuRequest(const GameEvents::CloseAllMenuRequest& e);
    void OnCloseUI(const GameEvents::CloseUI& e);
    void OnDragStarted(const GameEvents::DraggableDragStarted& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

    bool m_menuActive = false;
    Engine::Ref<AMenuItem> m_activeElement;
    bool m_worldMapActive = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu

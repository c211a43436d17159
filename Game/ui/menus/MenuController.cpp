/*
 * Keeps at most one side-menu page open and tells the rest of the game when that changes. Bus
 * requests arrive in the On... handlers and lead to OpenMenu, CloseMenu or the page's own Close. A
 * page closes by calling the callback the controller gave it, so the shared state in
 * m_activeElement and m_menuActive is taken down in OnMenuClosed, whoever started the closing. A
 * page without that callback cannot report back, which is why both Start and AddMenuElement
 * install it.
 */
#include "Game/ui/menus/MenuController.h"

#include <algorithm>

#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/Modal.h"
#include "Game/ui/PopupSounds.h"

namespace Bustlefield::Menu {

using VEventManager::EventManager;

// The callback holds a bare pointer to this controller, so a page that may outlive it has to be
// taken out with RemoveMenuElement first.
AMenuItem::CloseAction MenuController::CloseCallback() {
    return [this](AMenuItem* item, bool switching) { OnMenuClosed(item, switching); };
}

// Covers pages placed in m_elements directly, without AddMenuElement. A page that came through
// both simply has its callback replaced by an equal one. Entries whose page is gone yield null and
// are skipped.
void MenuController::Start() {
    for (auto& ref : m_elements)
        if (AMenuItem* item = ref.Get()) item->SetOnCloseAction(CloseCallback());
}

void MenuController::AddMenuElement(AMenuItem* item) {
    if (!item) return;
    // A second entry for the same page is refused, so one RemoveMenuElement call is enough to
    // forget it.
    bool known = std::any_of(m_elements.begin(), m_elements.end(), [&](auto& r) { return r.Get() == item; });
    if (known) return;
    m_elements.emplace_back(item);
    item->SetOnCloseAction(CloseCallback());
}

void MenuController::RemoveMenuElement(AMenuItem* item) {
    auto it = std::find_if(m_elements.begin(), m_elements.end(), [&](auto& r) { return r.Get() == item; });
    if (it == m_elements.end()) return;
    item->SetOnCloseAction(nullptr);
    m_elements.erase(it);
}

bool MenuController::Closable(const AMenuItem* item) const {
    return item && std::find(m_shouldCloseBeforeOther.begin(), m_shouldCloseBeforeOther.end(), item->Id()) !=
                       m_shouldCloseBeforeOther.end();
}

void MenuController::OpenMenu(MenuElement elementId, bool switchingMenu) {
    // Close comes back through OnMenuClosed before it returns, so m_activeElement is already empty
    // when the new page is looked up. This happens ahead of the ShouldIgnore test: a request that
    // is held back, or whose id matches no page, still closes a page that gives way.
    if (AMenuItem* open = m_activeElement.Get(); open && Closable(open)) open->Close(switchingMenu);
    if (ShouldIgnore(elementId)) return;
    AMenuItem* page = nullptr;
    for (auto& ref : m_elements)
        if (AMenuItem* item = ref.Get(); item && item->Id() == elementId) {
            page = item;
            break;
        }
    if (!page) return;
    Popups::PlayPopupSound(switchingMenu ? "UIselect" : "UIopen");
    OnMenuOpened(page);
}

void MenuController::OnMenuOpened(AMenuItem* item) {
    AMenuItem* open = m_activeElement.Get();
    // An open page outside the give-way list keeps the screen.
    if (open && !Closable(open)) return;
    if (open == item) return;
    // Both fields are set before the events go out, so a listener that asks MenuActive() or
    // ActiveElement() sees the new page.
    m_activeElement = Engine::Ref<AMenuItem>(item);
    m_menuActive = true;
    EventManager::Instance().Raise(Popups::InterfacePageChanged{.active = true});
    EventManager::Instance().Raise(Popups::ModalManagerChangeMenuStatusEvent{.menuActive = true});
    item->gameObject()->SetActive(true);
    // OnOpen fills the page before UpdateMenuState asks it for an item's placement; in the other
    // order the build menu's second item might not be there yet.
    item->OnOpen();
    UpdateMenuState(item);
}

void MenuController::OnMenuClosed(AMenuItem* item, bool switching) {
    // While the next two events are raised MenuActive() is already false, but ActiveElement()
    // still returns the closing page; it is reset only after the page is hidden.
    m_menuActive = false;
    EventManager::Instance().Raise(Popups::InterfacePageChanged{.active = false});
    EventManager::Instance().Raise(Popups::ModalManagerChangeMenuStatusEvent{.menuActive = false});
    if (item) item->gameObject()->SetActive(false);
    m_activeElement.Reset();
    // A switch makes one sound: OpenMenu plays "UIselect" after this close stays silent. With
    // switching false, replacing a page plays "UIclose" and then "UIopen".
    if (!switching) Popups::PlayPopupSound("UIclose");
    UpdateMenuState(item);
}

// The event's active flag is read from m_menuActive, so callers must update that field first. The
// item index is zero-based: 1 is the second item.
void MenuController::UpdateMenuState(AMenuItem* item) {
    if (!item) return;
    // Tutorial pointers aim at the second item of the build menu.
    Engine::Transform* rect = item->Id() == MenuElement::Buildings ? item->GetItemLayout(1) : nullptr;
    EventManager::Instance().Raise(
        GameEvents::MenuStatusChanged{.type = item->Id(), .active = m_menuActive, .m_rect = rect});
}

// A request for a page other than the open one does nothing, so a late close for one menu cannot
// take down another.
void MenuController::CloseMenu(MenuElement elementId, bool switchingMenu) {
    AMenuItem* open = m_activeElement.Get();
    if (open && open->Id() == elementId) open->Close(switchingMenu);
}

void MenuController::OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e) {
    // While the world map is up no request opens a page; OnParkUninitialised sets and clears this
    // flag.
    if (m_worldMapActive) return;
    // A tutorial step shows what the menu holds before it opens.
    if (Tutorial::TutorialStepState::ShouldIgnoreMenu(e.id)) {
        BFTLogger::Log("[MenuController] the menu " + std::string(Menu::ToString(e.id)) + " waits for its tutorial");
        return;
    }
    OpenMenu(e.id, e.switchingMenu);
}

void MenuController::OnCloseMenuRequest(const GameEvents::CloseMenuRequest& e) { CloseMenu(e.id, e.switchingMenu); }

void MenuController::OnCloseAllMenuRequest(const GameEvents::CloseAllMenuRequest&) {
    if (AMenuItem* open = m_activeElement.Get()) CloseMenu(open->Id(), false);
}

void MenuController::OnCloseUI(const GameEvents::CloseUI&) {
    if (AMenuItem* open = m_activeElement.Get()) open->Close(false);
}

// A drag closes the open page even when its id is not in m_shouldCloseBeforeOther; that list only
// matters when another page wants to open.
void MenuController::OnDragStarted(const GameEvents::DraggableDragStarted&) {
    if (AMenuItem* open = m_activeElement.Get()) open->Close(false);
}

// The page is closed first, while its container is still active. Going to the world map then hides
// the container and blocks opening. The next event with goingToWorldMap false undoes both, and a
// move between parks without the map in between changes neither.
void MenuController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    if (AMenuItem* open = m_activeElement.Get()) CloseMenu(open->Id(), false);
    if (e.goingToWorldMap) {
        m_worldMapActive = true;
        if (m_mainContainerRoot) m_mainContainerRoot->SetActive(false);
    } else if (m_worldMapActive) {
        m_worldMapActive = false;
        if (m_mainContainerRoot) m_mainContainerRoot->SetActive(true);
    }
}

void MenuController::OnEnable() {
    m_subscriptions.Listen<GameEvents::OpenMenuRequest>(this, &MenuController::OnOpenMenuRequest);
    m_subscriptions.Listen<GameEvents::CloseMenuRequest>(this, &MenuController::OnCloseMenuRequest);
    m_subscriptions.Listen<GameEvents::CloseUI>(this, &MenuController::OnCloseUI);
    m_subscriptions.Listen<GameEvents::DraggableDragStarted>(this, &MenuController::OnDragStarted);
    m_subscriptions.Listen<GameEvents::CloseAllMenuRequest>(this, &MenuController::OnCloseAllMenuRequest);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &MenuController::OnParkUninitialised);
}

void MenuController::OnDisable() {
    // Must mirror OnEnable: registrations left in place would be doubled at the next enable, and
    // each request would be handled twice.
    m_subscriptions.Clear();
}

// Only the reference is dropped; the page is not closed and no event is raised.
void MenuController::OnDestroy() { m_activeElement.Reset(); }

}  // namespace Bustlefield::Menu

#pragma once
// A side-menu page of the park screen (build-menu tabs, upgrade panel,
// visitor panel, main menu) and the controller face pages register with.
#include <functional>

#include "Engine/Core/GameObject.h"
#include "Game/types/MenuElement.h"

namespace Bustlefield::Menu {

class AMenuItem : public Engine::Behaviour {
public:
    using CloseAction = std::function<void(AMenuItem* item, bool switching)>;

    MenuElement m_id = MenuElement::Buildings;
    MenuElement Id() const { return m_id; }

    // Fills and shows the page's content; called after the controller shows it.
    virtual void OnOpen() = 0;
    // Pages that override it do their own clean-up first and end by calling
    // the base, which hands the page back to the controller synchronously.
    virtual void Close(bool switching) {
        if (m_onClose) m_onClose(this, switching);
    }
    // The placement of the page's scrolled item at an index, for tutorial
    // pointers; none for pages without such a list.
    virtual Engine::Transform* GetItemLayout(int /*index*/) const { return nullptr; }

    void SetOnCloseAction(CloseAction action) { m_onClose = std::move(action); }
    bool HasOnCloseAction() const { return static_cast<bool>(m_onClose); }

protected:
    CloseAction m_onClose;
};

class IMenuController {
public:
    virtual ~IMenuController() = default;
    // Registers a page once and hands it the controller's close callback.
    virtual void AddMenuElement(AMenuItem* item) = 0;
    // Takes the callback back and forgets the page.
    virtual void RemoveMenuElement(AMenuItem* item) = 0;
};

}  // namespace Bustlefield::Menu

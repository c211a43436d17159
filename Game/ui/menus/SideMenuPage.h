#pragma once
// A side-menu page built in code: a panel along the screen's right edge with
// its title and a close button. The pages that have content of their own
// (upgrade panel, visitor panel, build-menu tabs) derive from AMenuItem
// directly; this one serves the park screen's plain pages.
#include <string>

#include "Engine/UI/UI.h"
#include "Game/ui/menus/MenuItem.h"

namespace Bustlefield::Menu {

class SideMenuPage : public AMenuItem {
public:
    std::string m_titleKey;  // localization identifier of the title
    Engine::UI::Text* m_title = nullptr;
    int OpenCount() const { return m_openCount; }

    void OnOpen() override;

    // The page under parent, inactive until the controller opens it.
    static SideMenuPage* Build(Engine::Transform* parent, MenuElement id, const std::string& titleKey);
    // Gives a page standing on a frame its title and close button: a derived
    // page adds itself to BuildFrame's object, then is dressed as a plain one.
    static void Dress(SideMenuPage* page, MenuElement id, const std::string& titleKey);
    // The bare panel every side page stands on (inactive, below the HUD's top
    // row, taking the taps on it): pages with content of their own build on it.
    static Engine::GameObject* BuildFrame(Engine::Transform* parent, const std::string& name);

private:
    int m_openCount = 0;
};

}  // namespace Bustlefield::Menu

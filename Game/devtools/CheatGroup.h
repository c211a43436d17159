#pragma once
// One page of the developers' cheat menu. Pages form a tree: a page remembers
// the page that opened it, its back button returns there, and showing a page
// swaps the previous one out, so exactly one panel of a branch is up. A page
// that closes the menu (Hide(true)) leaves its previous page active, so the
// next opening shows that page. Main thread only.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Engine::UI { class Text; }

namespace Bustlefield::Devtools {

class CheatGroup : public Engine::Behaviour {
public:
    Engine::GameObject* m_groupPanel = nullptr;
    VModules::Buttons::VButtonUI* m_backButton = nullptr;
    Engine::GameObject* m_parentCheatMenuObject = nullptr;
    Engine::GameObject* m_previousGroup = nullptr;

    virtual void Init(Engine::GameObject* menu, Engine::GameObject* previousGroup);
    virtual void Dispose();
    virtual void Show();
    virtual void Hide(bool closeCheatMenu);
    virtual void ManageListeners(bool add);
    void OnBackButtonClicked();

    void OnDestroy() override { Dispose(); }

    // The page's panel built in code: a dark sheet with a title and a back button,
    // buttons laid out by AddButton in three columns from the top.
    void BuildPanel(Engine::Transform* parent, const std::string& title);
    VModules::Buttons::VButtonUI* AddButton(const std::string& name, const std::string& label,
                                            Engine::UI::Text** labelOut = nullptr);
    Engine::UI::Text* AddLabel(const std::string& name, const std::string& text);
    // The next button goes to the top again.
    void ResetCells() { m_nextCell = 0; }

private:
    int m_nextCell = 0;
};

}  // namespace Bustlefield::Devtools

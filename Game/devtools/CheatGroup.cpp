/*
 * Swaps cheat pages by switching panels on and off, and lays out a page's controls on a grid.
 * BuildPanel has to run before AddButton and AddLabel, which use m_groupPanel unchecked. Both take
 * cells from one counter, so the order of the calls decides the places on screen.
 */
#include "Game/devtools/CheatGroup.h"

#include "Engine/UI/UI.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Devtools {

namespace {
constexpr Engine::Vector2 kPanelSize{1000, 1500};
constexpr Engine::Vector2 kCellSize{310, 72};
constexpr int kColumns = 3;
constexpr float kFirstRowY = 560;
constexpr float kRowStep = 84;
}  // namespace

void CheatGroup::Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) {
    m_parentCheatMenuObject = menu;
    m_previousGroup = previousGroup;
}

void CheatGroup::Show() {
    if (m_previousGroup) m_previousGroup->SetActive(false);
    if (m_groupPanel) m_groupPanel->SetActive(true);
}

void CheatGroup::Hide(bool closeCheatMenu) {
    if (m_previousGroup) m_previousGroup->SetActive(true);
    if (m_groupPanel) m_groupPanel->SetActive(false);
    if (closeCheatMenu && m_parentCheatMenuObject) m_parentCheatMenuObject->SetActive(false);
}

// Clears the button before adding, so repeated calls with true still leave a single handler, and
// false leaves none.
void CheatGroup::ManageListeners(bool add) {
    if (!m_backButton) return;
    m_backButton->OnTap().RemoveAllListeners();
    // Through the virtual slot, so a page's own Hide runs.
    if (add) m_backButton->OnTap().AddListener([this] { OnBackButtonClicked(); });
}

void CheatGroup::Dispose() { ManageListeners(false); }

void CheatGroup::OnBackButtonClicked() { Hide(false); }

void CheatGroup::BuildPanel(Engine::Transform* parent, const std::string& title) {
    auto* panel = Engine::UI::CreateUIObject(title + "Page", parent);
    Popups::Place(panel, kPanelSize, {0, 0});
    panel->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.08f, 0.08f, 0.12f, 0.92f);
    Popups::AddText("Title", panel->transform(), {900, 70}, {0, 680}, 40)->SetText(title);
    m_groupPanel = panel;
    m_backButton = Popups::AddButton("BackButton", panel->transform(), "Back", {220, 70}, {360, 680});
    panel->SetActive(false);
}

VModules::Buttons::VButtonUI* CheatGroup::AddButton(const std::string& name, const std::string& label,
                                                    Engine::UI::Text** labelOut) {
    // Cells fill from left to right, then downwards: m_nextCell 4 gives column 1 and row 1, so the
    // button sits at {0, 476}.
    const int column = m_nextCell % kColumns, row = m_nextCell / kColumns;
    ++m_nextCell;
    const Engine::Vector2 at{(column - 1) * (kCellSize.x + 15), kFirstRowY - row * kRowStep};
    return Popups::AddButton(name.c_str(), m_groupPanel->transform(), label, kCellSize, at, labelOut);
}

Engine::UI::Text* CheatGroup::AddLabel(const std::string& name, const std::string& text) {
    // Rounds up to an unused row, so a label never shares one with buttons. After 4 buttons it
    // takes row 2, at y 392, and the counter moves to 9, the start of row 3.
    const int row = (m_nextCell + kColumns - 1) / kColumns;
    m_nextCell = (row + 1) * kColumns;
    auto* label = Popups::AddText(name.c_str(), m_groupPanel->transform(), {940, 70}, {0, kFirstRowY - row * kRowStep}, 28);
    label->SetText(text);
    return label;
}

}  // namespace Bustlefield::Devtools

#include "Game/screens/QuitGamePopup.h"

#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/ToolManager.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
}  // namespace

// ---- the prompt -------------------------------------------------------------------------
QuitGamePopup* QuitGamePopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("QuitGamePopup", parent, Tr(TextKeys::QUITGAME_TITLE), Tr(TextKeys::QUITGAME_BUTTON));
    layout.root->SetActive(false);
    // The back key answers through the prompt's owner, not by tapping a
    // button: a tap on "quit" would end the game.
    layout.button->m_respondToBackButton = false;
    layout.message->SetText(Tr(TextKeys::QUITGAME_CONFIRM));
    // The prompt is the scene's own, made once and shown again: its words follow the settings' language button.
    Popups::Localize(layout.title, TextKeys::QUITGAME_TITLE);
    Popups::Localize(layout.message, TextKeys::QUITGAME_CONFIRM);
    Popups::Localize(layout.buttonLabel, TextKeys::QUITGAME_BUTTON);
    auto confirmRect = layout.button->GetComponent<Engine::UI::RectTransform>();
    confirmRect->anchoredPosition = {200, 100};
    auto close = Popups::BuildButton("CloseButton", layout.panel->transform(), Tr(TextKeys::QUITGAME_CANCEL), false);
    Popups::Localize(close.label, TextKeys::QUITGAME_CANCEL);
    auto* closeRect = close.button->GetComponent<Engine::UI::RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {-200, 100};
    auto* popup = layout.root->AddComponent<QuitGamePopup>();
    popup->m_confirmButton = layout.button;
    popup->m_closeButton = close.button;
    popup->applicationExit = [] {
        if (auto* tools = Qn::ToolManager::Instance()) tools->ApplicationExit();
    };
    return popup;
}

void QuitGamePopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { OnTapConfirmButton(); });
    m_taps.Listen(m_closeButton, [this] { OnTapCloseButton(); });
}

void QuitGamePopup::OnHide() {
    m_taps.Clear();
    EventManager::Instance().Raise(Popups::HideQuitGameMenu());
}

void QuitGamePopup::OnTapConfirmButton() {
    BFTLogger::Log("Quit prompt: the player quits", "UI");
    if (applicationExit) applicationExit();
}

void QuitGamePopup::OnTapCloseButton() { HidePopup(); }

// ---- its owner ---------------------------------------------------------------------------
void QuitGameController::Initialize() {
    m_subscriptions.Listen<Popups::DisplayQuitGameMenu>(this, &QuitGameController::DisplayMenu);
    m_subscriptions.Listen<Popups::BackButtonPressedEvent>(this, &QuitGameController::OnBackButtonPressedEvent);
}

void QuitGameController::Dispose() {
    m_subscriptions.Clear();
}

void QuitGameController::DisplayMenu(const Popups::DisplayQuitGameMenu& e) {
    QuitGamePopup* menu = m_menu.Get();
    if (!menu) return;
    // The prompt lives on the game popup layer, whose root sleeps while the
    // layer's controller holds no popup; the prompt is not one of its own.
    if (Engine::Transform* layer = menu->transform()->parent()) layer->gameObject()->SetActive(true);
    menu->ShowPopup(e.force, e.reason, e.metadata, e.isSystemModal);
}

void QuitGameController::OnBackButtonPressedEvent(const Popups::BackButtonPressedEvent& e) {
    if (e.sourceId != "Quit") return;
    EventManager::Instance().Raise(Popups::HideQuitGameMenu());
    // Only a prompt on screen is hidden; one already gone has nothing to undo.
    if (QuitGamePopup* menu = m_menu.Get(); menu && menu->gameObject()->activeSelf()) menu->HidePopup();
}

}  // namespace Bustlefield::Screens

/*
 * Shows one of two info buttons by the kind of the current park and turns a tap on it into a popup
 * request. Build creates both buttons hidden, and Construct supplies the parks manager. While
 * enabled, the component follows changes of the current park and picks the button again each time;
 * disabling removes that handler and the taps.
 */
#include "Game/park_features/seasonal/ParksInfoButtonHUD.h"

#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::ParkFeatures {

using namespace Engine::UI;
using VEventManager::EventManager;

ParksInfoButtonHUD* ParksInfoButtonHUD::Build(Engine::Transform* hud) {
    auto* holder = CreateUIObject("ParkInfoButtons", hud);
    auto* rect = holder->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    // Right of the special park's tokens and goals, which take the top's middle inside one.
    rect->anchoredPosition = {660, -140};
    rect->sizeDelta = {120, 70};
    // Held inactive until both button fields are set, so that OnEnable has the buttons at hand
    // when it binds their taps.
    holder->SetActive(false);
    auto* c = holder->AddComponent<ParksInfoButtonHUD>();
    auto button = [holder](const char* name) {
        auto b = Popups::BuildButton(name, holder->transform(), "?", false);
        auto* r = b.button->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {0, 0};
        r->sizeDelta = {120, 70};
        b.button->gameObject()->SetActive(false);
        return b.button;
    };
    c->m_mainParkInfoButton = button("MainParkInfoButton");
    c->m_specialParkInfoButton = button("SpecialParkInfoButton");
    holder->SetActive(true);
    return c;
}

// The old manager has to lose its handler before the pointer is replaced. The listening state is
// read first because OnDisable resets it.
void ParksInfoButtonHUD::Construct(ParksSystem::IParksManager* parksManager) {
    const bool enabled = m_listening;
    OnDisable();
    m_parksManager = parksManager;
    if (enabled || gameObject()->activeInHierarchy()) OnEnable();
}

// May run before Construct: the taps are bound then, and the park handler follows once Construct
// calls this again.
void ParksInfoButtonHUD::OnEnable() {
    if (m_listening) return;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { SetActiveCorrectButton(true); });
    m_taps.Clear();
    m_taps.Listen(m_mainParkInfoButton, [this] { OnMainParkInfo(); });
    m_taps.Listen(m_specialParkInfoButton, [this] { OnSpecialParkInfo(); });
    m_listening = true;
    // Bound after the park was made current: the right button shows at once.
    if (m_parksManager && m_parksManager->CurrentPark()) SetActiveCorrectButton(true);
}

void ParksInfoButtonHUD::OnDisable() {
    if (m_parksManager && m_listening) m_parksManager->CurrentParkUpdated().Remove(this);
    m_taps.Clear();
    m_listening = false;
}

void ParksInfoButtonHUD::OnDestroy() {
    OnDisable();
    m_parksManager = nullptr;
}

// Without a current park neither button shows, even when active is true.
void ParksInfoButtonHUD::SetActiveCorrectButton(bool active) {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    const bool special = park && park->parkType == ParksSystem::ParkType::Special;
    if (m_mainParkInfoButton) m_mainParkInfoButton->gameObject()->SetActive(active && park && !special);
    if (m_specialParkInfoButton) m_specialParkInfoButton->gameObject()->SetActive(active && special);
}

void ParksInfoButtonHUD::OnMainParkInfo() {
    EventManager::Instance().Raise(
        GameEvents::RequestTutorialPopup{.step = Tutorial::TutorialStep::Decorations, .emotionsTutorial = false});
}

void ParksInfoButtonHUD::OnSpecialParkInfo() {
    if (!m_parksManager) return;
    // The source is Unknown, so closing the goals does not lead back to the welcome popup, and
    // hiding them marks the park's welcome as shown.
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::SpecialParkGoals,
        .force = false,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata({{ParksSystem::ParkConstants::PARK_ID, m_parksManager->SpecialParkAvailable()},
                                          {ParksSystem::ParkConstants::SOURCE_POPUP, Popups::Popup::Unknown}}),
        .forcedSiblingIndex = -1});
}

}  // namespace Bustlefield::ParkFeatures

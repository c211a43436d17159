/*
 * Shows a HUD button while the main park's piggy bank is full, and opens its popup. Park changes,
 * the full event, popup changes and leaving a park all lead to SetActiveCorrectButton, which
 * recomputes visibility from saved gems, settings, park and purchase state; a purchase hides the
 * button directly. Event subscriptions last from Awake to OnDestroy, while the tap listener lasts
 * only from OnEnable to OnDisable.
 */
#include "Game/screens/hud/PiggyBankHUDController.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PiggyBankEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using VEventManager::EventManager;

namespace {
constexpr const char* kMainPark = "main";
}  // namespace

PiggyBankHUDController* PiggyBankHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("PiggyBankHUD", hud);
    // Inactive during assembly, since OnEnable listens on m_button, which is assigned further
    // down.
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 1};
    // Below the VIP club's button, left of the gift buttons.
    rect->anchoredPosition = {-260, -420};
    rect->sizeDelta = {200, 100};
    auto* controller = holder->AddComponent<PiggyBankHUDController>();
    auto b = Popups::BuildButton("PiggyBankButton", holder->transform(), VModules::Localization::Tr(TextKeys::PIGGY_BANK_HUD_BUTTON), false);
    Popups::Localize(b.label, "PIGGY_BANK_HUD_BUTTON");
    auto* br = b.button->GetComponent<Engine::UI::RectTransform>();
    br->anchorMin = br->anchorMax = br->pivot = {0.5f, 1};
    br->anchoredPosition = {0, 0};
    br->sizeDelta = {200, 100};
    controller->m_button = b.button;
    // Only the button's object is toggled, never the holder with this controller on it; hiding the
    // button therefore does not disable the controller.
    controller->m_piggyButtonHUD = b.button->gameObject();
    controller->m_piggyButtonHUD->SetActive(false);
    using Popups::Popup;
    // Popups that hide the button while they are open; OnPopupStatusChanged ignores the others.
    controller->m_hidePopUps = {Popup::PiggyPankPopUp,   Popup::OfferStarterPack, Popup::OfferTimeLimited, Popup::OfferOneTime,
                                Popup::OfferNoAds,       Popup::OfferBuildersHut, Popup::VIPPassesPopUp,   Popup::VIPStatusInfoPopUp};
    holder->SetActive(true);
    return controller;
}

void PiggyBankHUDController::InjectFrom(Engine::DI::Container& c) {
    // An unresolved service arrives as null. The methods below test for that, and the button then
    // stays hidden.
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<ParksSystem::IParksManager>(), c.TryResolve<Config>());
}

void PiggyBankHUDController::Construct(Progress::IPlayerService* playerService, ParksSystem::IParksManager* parksManager, Config* config) {
    // Taken off the old manager before the pointer is replaced, so a second Construct leaves no
    // listener behind.
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_playerService = playerService;
    m_parksManager = parksManager;
    m_config = config;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { SetActiveCorrectButton(true); });
}

// Reports the button's own flag, which can be true even while a parent object is hidden.
bool PiggyBankHUDController::ButtonShown() const { return m_piggyButtonHUD && m_piggyButtonHUD->activeSelf(); }

bool PiggyBankHUDController::InMainParkWithPurchases() const {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    return park && park->parkType == ParksSystem::ParkType::Main && Qn::GlobalDate::IosPurchaseState();
}

// Passing true only permits the button, and the conditions still decide; passing false hides it
// whatever they say.
void PiggyBankHUDController::SetActiveCorrectButton(bool active) {
    if (!m_piggyButtonHUD) return;
    bool show = false;
    if (active) {
        const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
        int32_t content = 0;
        if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
            const auto& parks = m_playerService->Progress().parksData;
            // Both the map entry and the park data it holds may be absent, in which case the
            // amount stays 0. The gems come from the main park's save by its id, not from the
            // current park.
            if (const auto* main = parks ? parks->TryGet(kMainPark) : nullptr; main && *main) content = (*main)->piggyAcumulatedGems;
        }
        // The limit itself counts as full: with a maximum of 500, 499 gems keep the button hidden
        // and 500 show it. Without settings there is no limit to compare with, so it stays hidden.
        show = settings && content >= settings->piggybankMaxAcummulate && InMainParkWithPurchases();
    }
    m_piggyButtonHUD->SetActive(show);
    // Raised after the button's state is set, so listeners see the new state.
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

void PiggyBankHUDController::OpenPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::PiggyPankPopUp, .force = false, .reason = Popups::PopupReason::PiggyBank, .metadata = nullptr, .forcedSiblingIndex = -1});
}

void PiggyBankHUDController::Awake() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::PiggyBankFullEvent>(this, &PiggyBankHUDController::OnFull);
    m_subscriptions.Listen<GameEvents::PiggyBankPopUpBuyEvent>(this, &PiggyBankHUDController::OnBought);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PiggyBankHUDController::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &PiggyBankHUDController::OnParkUninitialised);
}

void PiggyBankHUDController::OnEnable() {
    // Cleared first so that one tap cannot open the popup twice.
    m_taps.Clear();
    m_taps.Listen(m_button, [this] { OpenPopup(); });
}

void PiggyBankHUDController::OnDisable() {
    m_taps.Clear();
}

void PiggyBankHUDController::OnDestroy() {
    OnDisable();
    m_subscriptions.Clear();
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_parksManager = nullptr;
}

// The button is brought up to date before the popup is requested. The popup depends on park and
// purchase state, not on the saved gem count.
void PiggyBankHUDController::OnFull(const GameEvents::PiggyBankFullEvent&) {
    SetActiveCorrectButton(true);
    if (InMainParkWithPurchases()) OpenPopup();
}

void PiggyBankHUDController::OnBought(const GameEvents::PiggyBankPopUpBuyEvent&) {
    // Hides without reading the saved gems, so it holds even if they still show the full amount.
    // The next SetActiveCorrectButton(true) goes by the saved amount again.
    if (m_piggyButtonHUD) m_piggyButtonHUD->SetActive(false);
    EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

void PiggyBankHUDController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (std::find(m_hidePopUps.begin(), m_hidePopUps.end(), e.type) == m_hidePopUps.end()) return;
    // Opening a listed popup passes false and hides the button; closing it passes true, which
    // brings the button back only if the bank is still full.
    SetActiveCorrectButton(!e.active);
}

// Leaving for the world map hides the button; any other way of leaving a park recomputes it.
void PiggyBankHUDController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) { SetActiveCorrectButton(!e.goingToWorldMap); }

}  // namespace Bustlefield::Screens

/*
 * Builds the four world map dialogs and turns their buttons into events, travel or a purchase.
 * Each Build makes a hidden dialog with BuildLayout, then Finish adds the close button and the
 * popup component. The base class connects both taps in OnShow and drops them in OnHide, and the
 * subclasses supply what a tap does. Services come through InjectFrom with TryResolve and may be
 * null, so the handlers check them before use. Messages that depend on an island are written in
 * OnSetup, the fixed ones at build.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/parks/worldmap/WorldMapPopups.h"

#include "Game/core/faces/BlockedAction.h"
#include "Game/core/formatting/StringExtension.h"

#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/types/Currency.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/worldmap/WorldMapConstants.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/services/localization/Localization.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;
namespace WMC = WorldMapConstants;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

}  // namespace

// ---- the dialog ---------------------------------------------------------------------------
Popups::DialogLayout WorldMapDialogPopup::BuildLayout(const std::string& name, Engine::Transform* parent,
                                                      const std::string& title, const std::string& confirm) {
    auto layout = Popups::BuildDialog(name, parent, title, confirm);
    // Inactive from the start so that the dialog is not seen while it is being put together.
    // Neither this method nor Finish activates it again.
    layout.root->SetActive(false);
    auto* confirmRect = layout.button->GetComponent<Engine::UI::RectTransform>();
    // Makes room for the close button, which Finish puts at x -200 with the same y of 100.
    confirmRect->anchoredPosition = {200, 100};
    return layout;
}

// Defined here and not in the header, so a popup that uses it needs its Build in this source file.
// P must offer the three public fields set below, as subclasses of WorldMapDialogPopup do. The
// second parameter is unnamed because the close button hangs on the layout's panel.
template <class P>
P* WorldMapDialogPopup::Finish(const Popups::DialogLayout& layout, Engine::Transform*) {
    auto close = Popups::BuildButton("CloseButton", layout.panel->transform(), Tr(TextKeys::MENU_CLOSE), true);
    auto* closeRect = close.button->GetComponent<Engine::UI::RectTransform>();
    // Both anchors sit on the bottom centre of the panel, so the position below is an offset from
    // that point and the button does not stretch with the panel.
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 0};
    closeRect->anchoredPosition = {-200, 100};
    // The back key closes rather than confirms.
    layout.button->m_respondToBackButton = false;
    auto* popup = layout.root->AddComponent<P>();
    // OnShow listens to these two buttons, so they must be set before the popup is first shown.
    popup->m_confirmButton = layout.button;
    popup->m_closeButton = close.button;
    popup->m_message = layout.message;
    return popup;
}

void WorldMapDialogPopup::OnShow() {
    // Clearing first keeps a second show without a hide between from connecting the buttons twice,
    // which would run OnConfirm twice for one tap.
    m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { OnConfirm(); });
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
}

// A subclass that overrides this must call it too, or its buttons stay connected while it is
// hidden.
void WorldMapDialogPopup::OnHide() {
    m_taps.Clear();
}

// ---- the announcement ------------------------------------------------------------------------
WorldMapAnnouncementPopup* WorldMapAnnouncementPopup::Build(Engine::Transform* parent) {
    auto layout = BuildLayout("WorldMapPopup", parent, Tr(TextKeys::WORLD_MAP_HEADER), Tr(TextKeys::BUTTON_LETSGO));
    layout.message->SetText(Tr(TextKeys::WORLD_MAP_DESCRIPTION));
    return Finish<WorldMapAnnouncementPopup>(layout, parent);
}

void WorldMapAnnouncementPopup::OnShown() { EventManager::Instance().Raise(GameEvents::WorldMapPopUpEvent()); }

// The event carries no data: it only says that the announcement was answered. WorldMapHUDButton
// has a handler for it.
void WorldMapAnnouncementPopup::OnConfirm() {
    EventManager::Instance().Raise(GameEvents::ParkAvailableToBeBoughtEvent());
    HidePopup();
}

// Closing counts as an answer as well, so a player who dismisses the announcement still sets off
// the event that the guide continues from.
void WorldMapAnnouncementPopup::OnClose() { OnConfirm(); }

// ---- going to the world map -----------------------------------------------------------------
GoToWorldMapConfirmationPopup* GoToWorldMapConfirmationPopup::Build(Engine::Transform* parent) {
    auto layout = BuildLayout("GoToWorldMapConfirmationPopup", parent, Tr(TextKeys::WORLD_MAP_HEADER), Tr(TextKeys::BUTTON_LETSGO));
    layout.message->SetText(Tr(TextKeys::WORLD_MAP_DESCRIPTION));
    return Finish<GoToWorldMapConfirmationPopup>(layout, parent);
}

void GoToWorldMapConfirmationPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Progress::IPlayerService>(), c.TryResolve<IParksLoader>(), c.TryResolve<IParksManager>(),
              c.TryResolve<Currencies::IPlayerCurrencyManager>());
    // Not part of Construct, so a popup set up through Construct alone has no reports and skips
    // the winter statistic.
    m_reports = c.TryResolve<Qn::IStatisticsReports>();
}

// False while the player data is not loaded, so Progress() is not read too early and no guide
// appears then.
bool GoToWorldMapConfirmationPopup::FirstVisitPending() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() && !m_playerService->Progress().parkAvailableToBuySignShowed;
}

void GoToWorldMapConfirmationPopup::OnSetup() {
    // The pointer is null when the opener gave no such value, which counts as false. Assigning on
    // each setup keeps an earlier opening's value from lingering until OnClose.
    const bool* flag = MetadataValue<bool>(WMC::WORLDMAP_TUTORIAL);
    m_worldmapTutorial = flag && *flag;
}

// The first visit is led by the guide: its mask and text over the go button, once the popup stands still.
void GoToWorldMapConfirmationPopup::OnShown() {
    if (!FirstVisitPending() || !m_confirmButton) return;
    m_goHighlighted = true;
    EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = m_confirmButton->transform(),
                                                                        .m_worldObj = false,
                                                                        .m_showHand = true,
                                                                        .m_handtop = false,
                                                                        .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TAP_TO_GO)}});
}

// OnConfirm calls this on a first visit and OnHide calls it again. The flag lets only the first
// call raise the request, and a popup that showed no mask does not hide one that belongs to
// something else.
void GoToWorldMapConfirmationPopup::HideGoHighlight() {
    if (!m_goHighlighted) return;
    m_goHighlighted = false;
    EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest());
}

// However the popup goes (the back key, a park switch), its highlight goes with it.
void GoToWorldMapConfirmationPopup::OnHide() {
    HideGoHighlight();
    WorldMapDialogPopup::OnHide();
}

void GoToWorldMapConfirmationPopup::OnClose() {
    HidePopup();
    // Raised only for an opening marked as the world map tutorial; other openings close without an
    // event.
    if (m_worldmapTutorial) EventManager::Instance().Raise(GameEvents::WorldMapCloseEvent());
}

void GoToWorldMapConfirmationPopup::OnConfirm() {
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        // Confirming ends the first visit, not merely seeing the popup. After a close the flag is
        // still false, so the mask returns at the next opening.
        if (!progress.parkAvailableToBuySignShowed) {
            progress.parkAvailableToBuySignShowed = true;
            HideGoHighlight();
        }
        // Leaving any other park sends no statistic.
        if (progress.currentParkId && *progress.currentParkId == "winter") {
            int buildings = 0;
            // Each level of the saved data may be absent and then adds nothing. With 12 placed and
            // 3 stored buildings "winteritem" is "15"; with no winter entry it is "0".
            if (auto* entry = progress.parksData ? progress.parksData->TryGet("winter") : nullptr; entry && *entry) {
                if ((*entry)->placedBuildings) buildings += static_cast<int>((*entry)->placedBuildings->size());
                if ((*entry)->storedBuildings) buildings += static_cast<int>((*entry)->storedBuildings->size());
            }
            // Read before LoadWorldMap is called, while the winter park is still the current one.
            // Without a currency manager the amount is 0.
            const int64_t cash = m_currencyManager ? m_currencyManager->CurrentPark().winterCurrencuAmout() : 0;
            if (auto* tj = m_reports)
                tj->TJCustomEvent("self_outwinter",
                                  Qn::TextMap{{"wintergold", std::to_string(cash)}, {"winteritem", std::to_string(buildings)}});
        }
    }
    const std::string* source = MetadataValue<std::string>(WMC::SOURCE);
    EventManager::Instance().Raise(GameEvents::WorldMapPressedEvent{
        .source = source ? *source : "", .parkId = "", .result = WMC::ANALYTIC_RESULT_OPEN});
    if (m_parksLoader) m_parksLoader->LoadWorldMap();
    else BFTLogger::LogError("[GoToWorldMapConfirmationPopup] no parks loader: the world map does not open");
    HidePopup();
}

// ---- going into a park ----------------------------------------------------------------------
GoToPersistentParkConfirmationPopup* GoToPersistentParkConfirmationPopup::Build(Engine::Transform* parent) {
    auto layout = BuildLayout("GoToPersistentParkConfirmation", parent, Tr(TextKeys::CHANGE_PARK_HEADER), Tr(TextKeys::BUTTON_LETSGO));
    return Finish<GoToPersistentParkConfirmationPopup>(layout, parent);
}

void GoToPersistentParkConfirmationPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<IWorldMapIslandsManager>());
}

void GoToPersistentParkConfirmationPopup::OnSetup() {
    // Written at each setup because the name follows the island tapped last. Without the islands
    // service the name is empty.
    if (m_message) m_message->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::CHANGE_PARK_DESCRIPTION), {m_islands ? m_islands->GetCurrentParkName() : ""}));
}

void GoToPersistentParkConfirmationPopup::OnConfirm() {
    // No park id is passed: the service itself holds the chosen island, the same one whose name
    // the message shows.
    if (m_islands) m_islands->GoToCurrentPersistentPark();
    HidePopup();
}

// ---- buying a park ---------------------------------------------------------------------------
BuyPersistentParkConfirmationPopup* BuyPersistentParkConfirmationPopup::Build(Engine::Transform* parent) {
    auto layout = BuildLayout("BuyPersistentParkConfirmation", parent, Tr(TextKeys::BUY_NEW_PARK_PANEL_HEADER), Tr(TextKeys::BUTTON_BUY));
    return Finish<BuyPersistentParkConfirmationPopup>(layout, parent);
}

void BuyPersistentParkConfirmationPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<IWorldMapIslandsManager>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<Actions::IPlayerActions>());
}

// The price is the one shown: remembered here and paid on buy.
void BuyPersistentParkConfirmationPopup::OnSetup() {
    if (!m_islands) return;
    // The values are copied out, so a later change of the service's current island does not alter
    // which park OnConfirm asks to buy.
    const auto& info = m_islands->CurrentParkIslandCostInfo();
    m_parkId = info.parkId;
    m_price = info.cost;
    m_currency = info.currency;
    const std::string price = NumbersFormatter::ToKMB(m_price) + " " + ::Localization::CurrencyName(m_currency);
    if (m_message)
        m_message->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::BUY_NEW_PARK_PANEL_DESCRIPTION), {m_islands->GetCurrentParkName(), price}));
}

void BuyPersistentParkConfirmationPopup::OnConfirm() {
    if (!m_islands || !m_currencyManager || !m_actions) {
        BFTLogger::LogError("[BuyPersistentParkConfirmationPopup] no islands service, ledger or player intents: nothing is bought");
        HidePopup();
        return;
    }
    // A shortage opens the lack popup of the price's currency, holding the purchase.
    const auto result =
        Actions::Attempt(m_actions->BuyPersistentPark(m_parkId), m_currencyManager, "buy_persistent_park",
                         {.reason = Popups::PopupReason::ParksSystem});
    // Only a shortage is reported here; success and other refusals raise nothing at this point.
    // The event's parkId is the world map constant, not the island's park. The popup hides
    // whatever the result.
    if (result.refusal == Actions::ActionRefusal::NotEnoughCurrency)
        EventManager::Instance().Raise(GameEvents::WorldMapPressedEvent{
            .source = "", .parkId = WMC::WORLD_MAP, .result = WMC::ANALYTIC_RESULT_NOT_ENOUGH_CURRENCY});
    HidePopup();
}

}  // namespace Bustlefield::ParksSystem

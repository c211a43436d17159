/*
 * Builds the dialog that sells the end of a running construction for hard currency, and runs it
 * while it is open. Showing it picks one building record, and from then on the price and the time
 * bar are worked out from that record every frame, so both follow the clock. A price below 1
 * closes the dialog, and so does each of its three buttons. All of these go through `Hide`, whose
 * flag stops further updates until the next showing. Services must be handed over through
 * `Construct` before the dialog is shown.
 */
#include "Game/buildings/popups/SkipTimerPopup.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/attempt/Attempt.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventManager;
using namespace Engine::UI;
using Currencies::Currency;
using Currencies::CurrencyType;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
// Shared by the three button reports, which differ only in `result`. A dialog that closes by
// itself, or a skip that is not done, raises no such report here.
constexpr const char* kBuildersScreen = "builders_busy";

// The time left over a bar of what is left of the whole construction, the whole length beside it.
UIWidgets::TimePlate* BuildTimePlate(Engine::Transform* panel) {
    auto* root = CreateUIObject("TimePlate", panel);
    Popups::Place(root, {520, 90}, {0, 40});
    Popups::AddImage("Track", root->transform(), {520, 24}, {0, -30}, {0.25f, 0.2f, 0.15f, 0.6f});
    auto* fill = Popups::AddImage("Fill", root->transform()->Find("Track"), {0, 24}, {0, 0}, {0.98f, 0.78f, 0.24f, 1});
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Stretches the fill over its parent, the track: with anchors at opposite corners and no size
    // delta it takes the full 520 by 24, whatever size it was created with.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {0, 0};
    fillRect->anchoredPosition = {0, 0};
    auto* plate = root->AddComponent<UIWidgets::TimePlate>();
    plate->m_progress = fill->gameObject()->AddComponent<UIWidgets::ProgressElement>();
    plate->m_currentTime = Popups::AddText("CurrentTime", root->transform(), {260, 50}, {-130, 15}, 34);
    plate->m_maxTime = Popups::AddText("MaxTime", root->transform(), {260, 50}, {130, 15}, 28);
    return plate;
}
}  // namespace

// Lays out the dialog and wires its parts into the component. The root stays inactive, and the tap
// handlers are attached only in `OnShow`.
SkipTimerPopup* SkipTimerPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SkipTimerPopup", parent, Tr(TextKeys::POPUP_SKIP_TIMER_TITLE), Tr(TextKeys::SKIP_TIMER));
    layout.root->SetActive(false);
    // This button spends currency, so a back press must not count as pressing it.
    layout.button->m_respondToBackButton = false;
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {-200, 100};
    if (layout.message) layout.message->SetText(Tr(TextKeys::POPUP_SKIP_TIMER_DESCRIPTION));
    auto* panel = layout.panel->transform();
    // The price sits on the skip button, under its label.
    auto* price = Currencies::CurrencyItem::Build(layout.button->transform(), CurrencyType::Hard, true,
                                                  Currencies::CurrencyIconPosition::Left);
    price->GetComponent<RectTransform>()->anchoredPosition = {0, -40};
    // The hut offer, shown while another hut can still be bought.
    auto* banner = CreateUIObject("BuyBuilderBanner", panel);
    auto* bannerRect = banner->GetComponent<RectTransform>();
    // Pinned to the middle of the panel's bottom edge; the offset mirrors the skip button's -200,
    // so the two offers sit side by side.
    bannerRect->anchorMin = bannerRect->anchorMax = {0.5f, 0};
    bannerRect->anchoredPosition = {200, 100};
    auto buy = Popups::BuildButton("BuyBuilderButton", banner->transform(), Tr(TextKeys::BUILDERS_BANNER_HEADLINE), false);
    auto close = Popups::BuildButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), true);
    auto* closeRect = close.button->GetComponent<RectTransform>();
    closeRect->anchorMin = closeRect->anchorMax = {0.5f, 1};
    closeRect->anchoredPosition = {0, -240};
    auto* popup = layout.root->AddComponent<SkipTimerPopup>();
    popup->m_timePlate = BuildTimePlate(panel);
    popup->m_currencyItem = price;
    popup->m_skipButton = layout.button;
    popup->m_buyBuilderButton = buy.button;
    popup->m_buyBuilderBanner = banner;
    popup->m_closeButton = close.button;
    return popup;
}

void SkipTimerPopup::InjectFrom(Engine::DI::Container& c) {
    // Services are looked up with `TryResolve`, so one may be absent; the methods below test a
    // pointer before they call through it.
    Construct(c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<IBuildingsManager>(), c.TryResolve<Progress::IPlayerService>(), c.TryResolve<Actions::IPlayerActions>());
}

// Keeps plain pointers and owns none of them, so the services must outlive the popup.
void SkipTimerPopup::Construct(Clock::IServerTimerManager* timers, Currencies::IPlayerCurrencyManager* ledger,
                               IBuildingsManager* buildings, Progress::IPlayerService* player, Actions::IPlayerActions* actions) {
    m_serverTimerManager = timers;
    m_playerCurrencyManager = ledger;
    m_buildingsManager = buildings;
    m_playerService = player;
    m_actions = actions;
}

void SkipTimerPopup::OnShow() {
    // Drops earlier handlers first, so that a repeated showing cannot run a tap twice.
    m_taps.Clear();
    m_taps.Listen(m_skipButton, [this] { OnSkipButton(); });
    m_taps.Listen(m_buyBuilderButton, [this] { OnBuyBuilder(); });
    m_taps.Listen(m_closeButton, [this] { OnCloseButtonClicked(); });
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto park = progress ? progress->currentParkData : nullptr;
    // With 1 hut bought of 3 the banner shows, with 3 of 3 it hides. It also hides while no player
    // data or park is loaded.
    if (m_buyBuilderBanner)
        m_buyBuilderBanner->SetActive(progress && park && progress->buildersBuildingsBought < park->totalBuilderHuts);
    // Cleared so that a record from an earlier showing cannot survive when neither lookup below
    // finds one. A named building that is neither being built nor evolving is passed over, and the
    // park's construction is used instead.
    m_buildingData = nullptr;
    // A construction site's skip button names its own building; any other opener means the park's construction.
    if (const auto* named = MetadataValue<std::string>(kBuildingIdKey); named && park)
        if (auto record = park->GetBuildingData(*named); record && (record->building || record->evolving)) m_buildingData = record;
    if (!m_buildingData)
        if (auto id = m_buildingsManager ? m_buildingsManager->GetConstructingBuilding() : std::nullopt; id && park)
            m_buildingData = park->GetBuildingData(*id);
    // Must come before `UpdateState`, which does nothing while the flag is set. That call may
    // close the popup at once if there is nothing to skip.
    m_hiding = false;
    if (m_currencyItem && m_playerCurrencyManager) m_currencyItem->SetCurrency(m_playerCurrencyManager->CurrentPark().HardCurrency());
    UpdateState();
}

void SkipTimerPopup::OnHide() {
    m_taps.Clear();
    EventManager::Instance().Raise(GameEvents::HideSkipTimerPopupEvent{.purchased = m_purchased});
}

void SkipTimerPopup::Update() {
    if (IsShown()) UpdateState();
}

// Evolving is tested before building, in the same order as in `UpdateTimePlate`, so price and bar
// refer to the same end date. Once both flags are cleared the price is 0, which callers take as
// the sign to close.
int64_t SkipTimerPopup::SkipPrice() const {
    if (!m_buildingData || !m_buildingsManager) return 0;
    if (m_buildingData->evolving) return m_buildingsManager->GetSkipPrice(m_buildingData->evolveDate);
    if (m_buildingData->building) return m_buildingsManager->GetSkipPrice(m_buildingData->buildDate);
    return 0;
}

void SkipTimerPopup::UpdateState() {
    // Without this guard, a popup still shown while closing would call `Hide` again every frame.
    if (m_hiding) return;
    const int64_t price = SkipPrice();
    if (m_currencyItem) m_currencyItem->SetCurrencyValue(price);
    UpdateTimePlate();
    // The timer ran out (or there was nothing to skip): nothing left to sell.
    if (price < 1) Hide();
}

void SkipTimerPopup::UpdateTimePlate() {
    if (!m_timePlate) return;
    const bool running = m_buildingData && (m_buildingData->evolving || m_buildingData->building);
    m_timePlate->gameObject()->SetActive(running && m_serverTimerManager);
    if (!running || !m_serverTimerManager) return;
    const auto end = m_buildingData->evolving ? m_buildingData->evolveDate : m_buildingData->buildDate;
    const auto now = m_serverTimerManager->GetCurrentDateTimeUtc();
    // An end date already passed gives 0 rather than a negative time.
    const double left = std::max(0.0, (end - now).TotalSeconds());
    // A record from before the start was kept counts the time left as the whole length.
    const double whole = std::max(left, (end - m_buildingData->constructionStartedDate).TotalSeconds());
    // Started at 10:00, due at 10:30 and now 10:20: 600 seconds left of 1800, a third of the bar.
    // The whole is never less than the time left, so the share cannot exceed 1.
    m_timePlate->SetValues(static_cast<float>(left), static_cast<float>(whole), TextKeys::SKIP_TIMER_TOTAL_TIME.id);
}

void SkipTimerPopup::Hide() {
    // Set before `HidePopup`, so anything that call triggers already finds updates and the skip
    // button switched off.
    m_hiding = true;
    HidePopup();
}

// Checks the price again at the moment of the tap, since the construction may have ended after the
// last update.
void SkipTimerPopup::OnSkipButton() {
    if (m_hiding) return;
    const bool evolving = m_buildingData && m_buildingData->evolving;
    const std::string buildingId = m_buildingData ? m_buildingData->id.value_or("") : std::string();
    if (!m_buildingData || SkipPrice() < 1) {
        Hide();  // nothing to skip any more
        return;
    }
    if (!m_actions) {
        BFTLogger::LogError("[SkipTimerPopup] no player intents in this context: nothing is skipped");
        Hide();
        return;
    }
    // A gem shortage opens the lack popup holding the skip, which runs it once the gems are bought.
    auto skip = m_actions->SkipConstruction(buildingId, Actions::SkipKind::Gems);
    if (Actions::Attempt(skip, m_playerCurrencyManager, evolving ? "skip_timer_evolution" : "skip_timer_new_ride",
                         {.reason = Popups::PopupReason::Shop})
            .Done()) {
        // Set only when the attempt is done, and before `Hide`, because `OnHide` passes it on in
        // its event.
        m_purchased = true;
        auto& bus = EventManager::Instance();
        bus.Raise(GameEvents::BuilderScreenPressedEvent{.screenId = kBuildersScreen, .result = "spend_gems"});
        bus.Raise(GameEvents::PopUpForceOpen{.type = type});
    }
    // Reached whether or not the skip went through, so the popup never stays open behind a
    // shortage popup.
    Hide();
}

// Leaves the construction running: no skip action is created, the popup just closes and requests
// the hut popup.
void SkipTimerPopup::OnBuyBuilder() {
    Hide();
    auto& bus = EventManager::Instance();
    bus.Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::BuildersHutNew, .force = true, .reason = Popups::PopupReason::Screen});
    bus.Raise(GameEvents::BuilderScreenPressedEvent{.screenId = kBuildersScreen, .result = "get_builders_now"});
}

void SkipTimerPopup::OnCloseButtonClicked() {
    Hide();
    EventManager::Instance().Raise(
        GameEvents::BuilderScreenPressedEvent{.screenId = kBuildersScreen, .result = "close"});
}

}  // namespace Bustlefield::ParkBuildings

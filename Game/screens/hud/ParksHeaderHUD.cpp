/*
 * Shows the balances of whichever park is current on a row of four plates. Build creates the
 * plates and stores pointers to their parts, Construct then attaches the listeners, and
 * OnCurrentParkUpdated gives each plate its currency and amount. After that, CurrencyChanged
 * rewrites a single plate with the balance read from the park, not from the event. Taps become
 * requests for the currency-info popup, and a counter query is answered with the matching plate.
 * Construct must follow Build, because it listens on the buttons.
 */
#include "Game/screens/hud/ParksHeaderHUD.h"

#include <string>

#include "Engine/UI/UI.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Screens {

using Currencies::Currency;
using Currencies::CurrencyType;
using VEventManager::EventManager;
using namespace Engine::UI;

namespace {
constexpr const char* kMainPark = "main";

// One plate of the header: the whole plate is the button, its amount label inside.
struct Plate {
    // Shared by the builder and the header: the pointers refer to objects in the HUD hierarchy,
    // and the struct owns none of them.
    VModules::Buttons::VButtonUI* button = nullptr;
    Currencies::CurrencyItem* item = nullptr;
    Text* text = nullptr;
};

// One row of four plates between the world-map button (top left) and the menu
// button (top right), above the park's visitor count.
constexpr float kPlateWidth = 132, kPlateHeight = 56, kPlateStep = 138;
// With a plate 132 wide and a step of 138, neighbouring plates stand 6 apart.
constexpr float kIconSize = 36, kAmountWidth = 84, kFontSize = 26;

// The icon at the plate's left end, the amount beside it.
void LayOut(Currencies::CurrencyItem* item) {
    // For centred parts, -(132 - 36) / 2 = -48 would put the icon's left edge on the plate's edge;
    // adding 6 moves it in to -42. The amount sits at (132 - 84) / 2 - 8 = 16, which ends it 8
    // short of the right edge.
    item->GetComponent<RectTransform>()->sizeDelta = {kPlateWidth - 8, kPlateHeight};
    if (auto* icon = item->m_currencyIcon) {
        auto* r = icon->GetComponent<RectTransform>();
        r->sizeDelta = {kIconSize, kIconSize};
        r->anchoredPosition = {-(kPlateWidth - kIconSize) / 2 + 6, 0};
    }
    if (auto* text = item->m_currencyText) {
        auto* r = text->GetComponent<RectTransform>();
        r->sizeDelta = {kAmountWidth, kPlateHeight};
        r->anchoredPosition = {(kPlateWidth - kAmountWidth) / 2 - 8, 0};
        text->fontSize = kFontSize;
        text->alignment = TextAnchor::MiddleRight;
    }
}

Plate BuildPlate(Engine::Transform* bar, const char* name, Engine::Vector2 at, bool withItem) {
    Plate plate;
    auto b = Popups::BuildButton(name, bar, "", false);
    auto* rect = b.button->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->anchoredPosition = at;
    rect->sizeDelta = {kPlateWidth, kPlateHeight};
    // The button's own label is hidden, as the amount is written in a separate text.
    b.label->gameObject()->SetActive(false);
    plate.button = b.button;
    if (withItem) {
        // The currency is set at the first park change; until then the label stays empty.
        plate.item = Currencies::CurrencyItem::Build(b.button->transform(), CurrencyType::Unknown, true,
                                                     Currencies::CurrencyIconPosition::Left);
        LayOut(plate.item);
        // Not a second label but the item's own one, so text set through this pointer replaces
        // what the item shows.
        plate.text = plate.item->m_currencyText;
    } else {
        auto* amount = CreateUIObject("Amount", b.button->transform());
        amount->GetComponent<RectTransform>()->Stretch();
        plate.text = amount->AddComponent<Text>();
        plate.text->fontSize = kFontSize;
        plate.text->alignment = TextAnchor::MiddleCenter;
    }
    return plate;
}
}  // namespace

ParksHeaderHUD* ParksHeaderHUD::Build(Engine::Transform* hud) {
    auto* bar = CreateUIObject("CurrencyBar", hud);
    // Inactive until all plates are built and the header's pointers are set.
    bar->SetActive(false);
    auto* rect = bar->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {20, -24};
    // 3 * 138 + 132 = 546. The plates' centres lie at -207, -69, 69 and 207, so the first one
    // starts at -207 - 66 = -273, exactly the bar's left edge.
    rect->sizeDelta = {3 * kPlateStep + kPlateWidth, kPlateHeight};
    auto* header = bar->AddComponent<ParksHeaderHUD>();
    const Plate soft = BuildPlate(bar->transform(), "SoftCurrencyButton", {-1.5f * kPlateStep, 0}, true);
    // The hard currency's plate shows its balance only: it opens nothing.
    auto* hardPlate = CreateUIObject("HardCurrency", bar->transform());
    auto* hardRect = hardPlate->GetComponent<RectTransform>();
    hardRect->anchorMin = hardRect->anchorMax = hardRect->pivot = {0.5f, 1};
    hardRect->anchoredPosition = {-0.5f * kPlateStep, 0};
    hardRect->sizeDelta = {kPlateWidth, kPlateHeight};
    hardPlate->AddComponent<Image>()->color = Engine::Color(0, 0, 0, 0.45f);
    auto* hard = Currencies::CurrencyItem::Build(hardPlate->transform(), CurrencyType::Unknown, true,
                                                 Currencies::CurrencyIconPosition::Left);
    LayOut(hard);
    const Plate special = BuildPlate(bar->transform(), "SpecialCurrencyButton", {0.5f * kPlateStep, 0}, true);
    const Plate star = BuildPlate(bar->transform(), "StarButton", {1.5f * kPlateStep, 0}, true);
    header->m_softCurrencyItem = soft.item;
    header->m_hardCurrencyItem = hard;
    header->m_specialCurrencyItem = special.item;
    header->m_btnCoin = soft.button;
    header->m_btnCandy = special.button;
    header->m_btnstar = star.button;
    // The group is the star button's own object, so hiding it takes icon, amount and tap area away
    // together.
    header->m_StarItem = star.button->gameObject();
    header->starAmountText = star.text;
    header->m_starIcon = star.item;
    // Hidden until a park update finds the main park current.
    header->m_StarItem->SetActive(false);
    bar->SetActive(true);
    return header;
}

void ParksHeaderHUD::Construct(Currencies::IPlayerCurrencyManager* ledger, ParksSystem::IParksManager* parksManager,
                               Progress::IPlayerService* playerService) {
    // Has to run before the new manager is stored, because it removes the listener from the one
    // still held in m_parksManager. It also keeps a repeated Construct from handling each event
    // and tap twice.
    Unsubscribe();
    m_playerCurrencyManager = ledger;
    m_parksManager = parksManager;
    m_playerService = playerService;
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Add(this, [this] { OnCurrentParkUpdated(); });
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &ParksHeaderHUD::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::RefreshStarAmountEvent>(this, &ParksHeaderHUD::OnRefreshStarAmount);
    m_subscriptions.Listen<Rewards::CurrencyCounterQuery>(this, &ParksHeaderHUD::OnCounterQuery);
    m_taps.Listen(m_btnCoin, [this] { OnCoinButton(); });
    m_taps.Listen(m_btnCandy, [this] { OnCandyButton(); });
    m_taps.Listen(m_btnstar, [this] { OnStarButton(); });
}

// Leaves the three service pointers as they are, so Construct can use it between two sets of
// services.
void ParksHeaderHUD::Unsubscribe() {
    if (m_parksManager) m_parksManager->CurrentParkUpdated().Remove(this);
    m_subscriptions.Clear();
    m_taps.Clear();
}

void ParksHeaderHUD::OnDestroy() {
    Unsubscribe();
    // Forgotten after the listener is removed, so a later Unsubscribe no longer reaches for the
    // manager.
    m_parksManager = nullptr;
}

void ParksHeaderHUD::OnCurrentParkUpdated() {
    if (!m_playerCurrencyManager) return;
    const auto& park = m_playerCurrencyManager->CurrentPark();
    // Pairs each plate with the currency the new park uses in that role. The plates stay the same
    // across parks; only their currency and amount are replaced.
    const std::pair<Currencies::CurrencyItem*, Currency> rows[] = {
        {m_softCurrencyItem, park.SoftCurrency()}, {m_hardCurrencyItem, park.HardCurrency()}, {m_specialCurrencyItem, park.SpecialCurrency()}};
    for (const auto& [item, currency] : rows) {
        if (!item) continue;
        // The currency goes first, as the plate may still carry the one of the previous park when
        // the new amount arrives.
        item->SetCurrency(currency);
        item->SetCurrencyValue(park.GetCurrency(currency), true, true);
    }
    // Unloaded player data or a missing park id counts as not being in the main park, so the stars
    // stay hidden in doubt.
    const bool main = m_playerService && m_playerService->IsPlayerDataLoaded() &&
                      m_playerService->Progress().currentParkId.value_or("") == kMainPark;
    if (m_StarItem) m_StarItem->SetActive(main);
    // Icon and star text belong to the same item, so the digits are written last. They are written
    // even when the group is hidden.
    if (m_starIcon) m_starIcon->SetCurrency(Currency::Star);
    SetStarText();
}

// Called on a park change, on a change of the star currency and on a refresh event. It rereads the
// balance each time, so repeated calls do no harm.
void ParksHeaderHUD::SetStarText() {
    if (starAmountText && m_playerCurrencyManager)
        starAmountText->SetText(std::to_string(m_playerCurrencyManager->CurrentPark().StarAmount()));
}

void ParksHeaderHUD::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (!m_playerCurrencyManager) return;
    const auto& park = m_playerCurrencyManager->CurrentPark();
    Currencies::CurrencyItem* item = nullptr;
    // The comparison is with the current park's currencies, so a change in a currency this park
    // does not use falls through to the last return and touches no plate.
    if (e.currency == park.SoftCurrency()) item = m_softCurrencyItem;
    else if (e.currency == park.HardCurrency()) item = m_hardCurrencyItem;
    else if (e.currency == park.SpecialCurrency()) item = m_specialCurrencyItem;
    else if (e.currency == Currency::Star) return SetStarText();
    else return;
    if (item) item->SetCurrencyValue(park.GetCurrency(e.currency), true, true);
}

void ParksHeaderHUD::OnCounterQuery(Rewards::CurrencyCounterQuery& query) {
    // The query is passed by reference and carries the answer back to its sender. A counter that
    // is already set is kept, so the first listener to answer wins.
    if (query.counter || !m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    if (!gameObject()->activeInHierarchy()) return;  // hidden under a full-screen popup: nowhere to fly
    // A currency that matches none of the three leaves the counter empty. Stars have no branch of
    // their own here.
    const auto& park = m_playerCurrencyManager->CurrentPark();
    if (query.currency == park.SoftCurrency()) query.counter = m_softCurrencyItem;
    else if (query.currency == park.HardCurrency()) query.counter = m_hardCurrencyItem;
    else if (query.currency == park.SpecialCurrency()) query.counter = m_specialCurrencyItem;
}

// The currency travels in the metadata under kCurrencyKey, which is how one popup can serve all
// three buttons.
void ParksHeaderHUD::OpenCurrencyInfo(Currency currency) {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::CurrencyInfo,
                                 .force = false,
                                 .reason = Popups::PopupReason::CurrencyInfo,
                                 .metadata = Popups::MakeMetadata({{kCurrencyKey, currency}}),
                                 .forcedSiblingIndex = -1});
}

void ParksHeaderHUD::OnCoinButton() {
    // The soft currency depends on the current park, so this button needs the currency manager;
    // the other two pass fixed currencies and work without it.
    if (m_playerCurrencyManager) OpenCurrencyInfo(m_playerCurrencyManager->CurrentPark().SoftCurrency());
}

void ParksHeaderHUD::OnCandyButton() { OpenCurrencyInfo(Currency::Special); }

void ParksHeaderHUD::OnStarButton() { OpenCurrencyInfo(Currency::Star); }

}  // namespace Bustlefield::Screens

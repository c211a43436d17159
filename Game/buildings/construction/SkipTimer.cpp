/*
 * Builds and runs the panel that ends or shortens a building's timer for gems, for an
 * advertisement or for free. BuildOn lays out the parts, and SetBuilding binds them to a building
 * and sets m_ready, without which the refreshes and the taps do nothing. What is shown comes from
 * a SkipOffer fetched anew through Offer, so the panel keeps little state besides the last price
 * written. Update refreshes the price each frame, while the cut buttons and caption are
 * re-evaluated only on binding, after a cut or after a refusal. Taps go to GemsButton or, for both
 * kinds of cut, to Cut.
 */
#include "Game/buildings/construction/SkipTimer.h"

#include <cmath>

#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/AdsData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/economy/IAdsService.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/attempt/Attempt.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::ParkBuildings {

using Actions::SkipKind;
using VEventManager::EventManager;
using namespace Engine::UI;

namespace {
constexpr const char* kTag = "SkipTimer";

// Both the gems button and the cut buttons are 170 wide with centres 180 apart (-90 and 90), which
// leaves a gap of 10 between them. A wider button or label needs new positions as well.
VModules::Buttons::VButtonUI* PanelButton(Engine::Transform* panel, const char* name, VModules::Localization::TextKey label,
                                          Engine::Vector2 at) {
    auto b = Popups::BuildButton(name, panel, Tr(label), false);
    Popups::Localize(b.label, label);  // follows the settings' language button
    auto* r = b.button->GetComponent<RectTransform>();
    r->sizeDelta = {170, 64};
    r->anchoredPosition = at;
    if (b.label) b.label->fontSize = 26;
    return b.button;
}
}  // namespace

SkipTimer* SkipTimer::BuildOn(Engine::GameObject& go) {
    auto* panel = go.transform();
    auto* titleObj = CreateUIObject("Title", panel);
    auto* tr = titleObj->GetComponent<RectTransform>();
    tr->sizeDelta = {360, 36};
    tr->anchoredPosition = {0, 56};
    auto* title = titleObj->AddComponent<Text>();
    title->fontSize = 24;
    // The gems button carries the price under its label.
    auto* gems = PanelButton(panel, "GemsButton", TextKeys::SKIP_TIMER, {-90, 4});
    // The currency is a placeholder; UpdateState sets the real one together with the first price.
    auto* price = Currencies::CurrencyItem::Build(gems->transform(), Currencies::CurrencyType::Unknown, true,
                                                  Currencies::CurrencyIconPosition::Left);
    price->GetComponent<RectTransform>()->sizeDelta = {170, 30};
    price->GetComponent<RectTransform>()->anchoredPosition = {0, -44};
    if (price->m_currencyIcon) {
        price->m_currencyIcon->GetComponent<RectTransform>()->sizeDelta = {28, 28};
        price->m_currencyIcon->GetComponent<RectTransform>()->anchoredPosition = {-40, 0};
    }
    if (price->m_currencyText) {
        price->m_currencyText->GetComponent<RectTransform>()->sizeDelta = {100, 30};
        price->m_currencyText->GetComponent<RectTransform>()->anchoredPosition = {20, 0};
        price->m_currencyText->fontSize = 24;
    }
    auto* ads = PanelButton(panel, "AdsButton", TextKeys::WATCH_AD, {90, 4});
    // Shares its position with the ads button, which works because ActiveNeededButton shows at
    // most one of the two.
    auto* free = PanelButton(panel, "FreeButton", TextKeys::STR_FREE, {90, 4});
    auto* captionObj = CreateUIObject("AdsTitle", panel);
    auto* cr = captionObj->GetComponent<RectTransform>();
    cr->sizeDelta = {170, 30};
    cr->anchoredPosition = {90, -44};
    auto* caption = captionObj->AddComponent<Text>();
    caption->fontSize = 22;
    // The cut controls start hidden, so an unbound panel offers no cut; UpdateState(true) brings
    // them up when the offer allows.
    ads->gameObject()->SetActive(false);
    free->gameObject()->SetActive(false);
    captionObj->SetActive(false);
    auto* skip = go.AddComponent<SkipTimer>();
    skip->m_title = title;
    skip->m_currencyItem = price;
    skip->m_adsTitle = caption;
    skip->m_gemsButton = gems;
    skip->m_adsButton = ads;
    skip->m_freeButton = free;
    // A language change before a building is bound does nothing, since WriteWords returns while
    // m_ready is false.
    Popups::FollowLanguage(&go, [skip] { skip->WriteWords(); });
    return skip;
}

// Binds again the building already held, so an id given before the services existed gets its offer
// now. The resolved services replace those passed to an earlier SetBuilding.
void SkipTimer::InjectFrom(Engine::DI::Container& c) {
    SetBuilding(m_buildingId, c.TryResolve<Actions::IPlayerActions>(), c.TryResolve<Currencies::IPlayerCurrencyManager>());
    m_ads = c.TryResolve<Shops::IAdsService>();
}

// The isAdReady hook wins over the injected service when it is set. With neither, no advertisement
// counts as ready.
bool SkipTimer::AdReady() const {
    if (isAdReady) return isAdReady(Actions::kSkipAdPlacement);
    return m_ads && m_ads->IsAdReady(Actions::kSkipAdPlacement);
}

// Without an actions service this gives a default offer, so callers check known or priced before
// using the figures.
Actions::SkipOffer SkipTimer::Offer() const {
    return m_actions ? m_actions->SkipOfferOf(m_buildingId) : Actions::SkipOffer{};
}

void SkipTimer::SetBuilding(const std::string& buildingId, Actions::IPlayerActions* actions,
                            Currencies::IPlayerCurrencyManager* currencies) {
    m_actions = actions;
    m_currencies = currencies;
    SetBuilding(buildingId);
}

// The id is kept even when the offer is unknown, so a later binding can succeed with it. Until
// then the panel keeps its old texts, and m_ready blocks refreshes and taps.
void SkipTimer::SetBuilding(const std::string& buildingId) {
    m_buildingId = buildingId;
    const Actions::SkipOffer offer = Offer();
    if (!offer.known) {
        // Without services yet (or a building without a record): bound again once they come.
        m_ready = false;
        return;
    }
    m_finishDate = offer.finishDate;
    m_ready = true;
    WriteWords();
    m_lastPrice = -1;  // the price is written anew for the new building
    UpdateState(true);
}

void SkipTimer::WriteWords() {
    if (!m_ready) return;
    const Actions::SkipOffer offer = Offer();
    if (!offer.known) return;
    if (m_title) m_title->SetText(Localization::GetText(offer.titleKey));
    if (m_adsTitle)
        m_adsTitle->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::ADS_SKIP_TIME),
                                                                {TimeFormatter::ShortestFormat(offer.cutSeconds)}));
}

// Runs each frame with false, which touches only the finish date and the price. Passing true also
// decides the caption and the cut buttons, including the readiness of an advertisement.
void SkipTimer::UpdateState(bool updateAdsButton) {
    if (!m_ready) return;
    const Actions::SkipOffer offer = Offer();
    if (!offer.known) return;
    m_finishDate = offer.finishDate;
    // The widget is written only when the price changes: 12 followed by 12 does nothing, 12
    // followed by 11 writes 11. The -1 set by SetBuilding makes the first price of a new building
    // differ. An offer without a price leaves the last one standing.
    if (offer.priced && offer.gemPrice != m_lastPrice) {
        if (m_currencyItem) {
            m_currencyItem->SetCurrency(offer.hardCurrency);
            m_currencyItem->SetCurrencyValue(offer.gemPrice, true, true);
        }
        m_lastPrice = offer.gemPrice;
    }
    if (!updateAdsButton) return;
    // With a limit of 3, a timer cut twice may be cut again (2 < 3), but after the third cut both
    // buttons go (3 < 3 is false).
    const bool allowed = offer.skippedByAds < offer.cutLimit && offer.cutSeconds > 0;
    // The comparison below is strict: 1800 seconds left give exactly 30 minutes and no caption,
    // 1860 seconds give 31 and allow it.
    const double minutesLeft = (offer.finishDate - offer.now).TotalSeconds() / 60.0;
    if (m_adsTitle) m_adsTitle->gameObject()->SetActive(minutesLeft > kCaptionMinutes && allowed && AdReady());
    ActiveNeededButton(allowed);
}

// Hides one cut button before deciding on the other. Once advertisements are removed, the free
// button depends on active alone, not on a loaded advertisement.
void SkipTimer::ActiveNeededButton(bool active) {
    if (!Offer().adsRemoved) {
        if (m_freeButton) m_freeButton->gameObject()->SetActive(false);
        if (m_adsButton) m_adsButton->gameObject()->SetActive(active && AdReady());
    } else {
        if (m_adsButton) m_adsButton->gameObject()->SetActive(false);
        if (m_freeButton) m_freeButton->gameObject()->SetActive(active);
    }
}

void SkipTimer::GemsButton() {
    if (!m_ready || !m_actions) return;
    const Actions::SkipOffer offer = Offer();
    if (!offer.priced) return;
    auto skip = m_actions->SkipConstruction(m_buildingId, SkipKind::Gems);
    // Checked before Attempt, so a timer that has just finished ends the tap quietly.
    if (skip->Query().refusal == Actions::ActionRefusal::AlreadyDone) return;  // the timer ran out meanwhile
    // A gem shortage opens the lack popup holding the skip, which runs it once the gems are bought.
    Actions::Attempt(skip, m_currencies, offer.evolving ? "skip_timer_evolution" : "skip_timer_new_ride",
                     {.reason = Popups::PopupReason::Shop});
}

void SkipTimer::AdsButton() { Cut(static_cast<int>(SkipKind::Ad)); }

void SkipTimer::FreeButton() { Cut(static_cast<int>(SkipKind::Free)); }

// The common path of the ad and free cuts. The action is queried first, so a refusal can be shown
// as text before anything is executed.
void SkipTimer::Cut(int kind) {
    if (!m_ready || !m_actions) return;
    auto skip = m_actions->SkipConstruction(m_buildingId, static_cast<SkipKind>(kind), showRewardedAd);
    const Actions::ActionQuery q = skip->Query();
    if (!q.Allowed()) {
        EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = q.refusalTextId, .identifier = "skip_timer", .secondsToShow = 0, .customString = ""});
        // A refusal means the buttons may be out of date, so they are worked out again from a
        // fresh offer.
        UpdateState(true);
        return;
    }
    // The cut itself comes back as BuildingSkipTime (at once, or once the advertisement was watched).
    if (!skip->Execute().Done()) BFTLogger::LogError("[SkipTimer] " + skip->Describe() + " was refused after its query", kTag);
}

// Every panel hears the cuts of all buildings and reacts to its own. The full refresh is needed
// because a cut can use up the limit or bring the time left under the caption's threshold.
void SkipTimer::OnBuildingSkipTime(const GameEvents::BuildingSkipTime& e) {
    if (!m_ready || e.buildingId != m_buildingId) return;
    UpdateState(true);
}

void SkipTimer::Update() { UpdateState(false); }

void SkipTimer::OnEnable() {
    m_subscriptions.Listen<GameEvents::NoAdsPurchasedEvent>(this, &SkipTimer::OnNoAdsPurchased);
    m_subscriptions.Listen<GameEvents::BuildingSkipTime>(this, &SkipTimer::OnBuildingSkipTime);
    // Old tap handlers are dropped first, so enabling again does not run one tap twice.
    m_taps.Clear();
    m_taps.Listen(m_gemsButton, [this] { GemsButton(); });
    m_taps.Listen(m_adsButton, [this] { AdsButton(); });
    m_taps.Listen(m_freeButton, [this] { FreeButton(); });
}

void SkipTimer::OnDisable() {
    m_subscriptions.Clear();
    m_taps.Clear();
}

// Repeats the cleanup because the handlers capture this and must not outlive the panel.
void SkipTimer::OnDestroy() { OnDisable(); }

}  // namespace Bustlefield::ParkBuildings

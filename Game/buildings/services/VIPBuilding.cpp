/*
 * Answers taps on the VIP club's building and keeps its floating interface in step with the club.
 * The building caches the number of waiting gems: Start reads it from the club, each gems update
 * event replaces it, and the two Refresh methods draw the collect block and the countdown from
 * that cache. Awake has to build the interface before OnEnable can hook its button. A tap on that
 * button starts a collection, and the club's collected signal leads back to the reward effect and
 * a redraw. The club and currency services may be missing, so they are tested before use.
 */
#include "Game/buildings/services/VIPBuilding.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/RectTransformExtensions.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkBuildings {

using Shops::VIPStates;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "VIPBuilding";
// The reward id the collection's effect is presented with.
constexpr const char* kDailyGemsRewardId = "vip_daily_gems";
}  // namespace

// ---- the tap target ----------------------------------------------------------------------------
void VIPClubDraggable::InjectFrom(Engine::DI::Container& c) {
    // The base draggable takes its own services first. Either service resolved below may be null,
    // and OnTap copes with both cases.
    ParksSystem::Draggable::InjectFrom(c);
    Construct(c.TryResolve<Shops::IVIPClubManager>(), c.TryResolve<Shops::IOffersService>());
}

void VIPClubDraggable::OnTap() {
    // Nothing of the club can be bought in an edition without purchases.
    if (!IsTappable() || InterfaceActive() || !Qn::GlobalDate::IosPurchaseState()) return;
    // A player who already holds a pass gets the status popup and the method ends here, so the
    // offer is not looked up or opened for them. With no club manager the tap falls through to the
    // offer.
    if (m_vipClub && m_vipClub->VIPStatus() == VIPStates::Acquired) {
        EventManager::Instance().Raise(
            Popups::OpenPopupRequest{.popup = Popups::Popup::VIPStatusInfoPopUp, .force = true, .reason = Popups::PopupReason::VIPPass});
        return;
    }
    const auto* offer = m_offersService ? m_offersService->GetOfferConfigById(Shops::VIPClubConstants::VIP_OFFER_ID) : nullptr;
    // A missing offers service and an offer that is not live both end up as null here. The event
    // below carries the pointer itself, so it is not raised without an offer.
    if (!offer) {
        BFTLogger::LogError(std::string("no live offer ") + Shops::VIPClubConstants::VIP_OFFER_ID + ": the passes cannot open", kTag);
        return;
    }
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = offer, .autoTrigger = false});
}

// ---- the building ------------------------------------------------------------------------------
void VIPBuilding::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Shops::IVIPClubManager>(), c.TryResolve<Currencies::IPlayerCurrencyManager>(),
              c.TryResolve<Clock::IServerTimerManager>());
}

void VIPBuilding::Awake() { BuildInterface(); }

void VIPBuilding::BuildInterface() {
    // Building once is enough: a second call would leave a duplicate interface on the canvas.
    // Without a canvas nothing is built, which is why the other methods test the widgets they
    // touch.
    if (m_interface || !m_canvas) return;
    m_interface = Engine::UI::CreateUIObject("VIPBuildingInterface", m_canvas->transform());
    Popups::Place(m_interface, {260, 150}, {});
    m_dailyGemsCollectVisuals = Engine::UI::CreateUIObject("DailyGems", m_interface->transform());
    Popups::Place(m_dailyGemsCollectVisuals, {260, 150}, {});
    m_dailyGemsCurrencyItem = Currencies::CurrencyItem::Build(m_dailyGemsCollectVisuals->transform(), Currencies::CurrencyType::Hard, true,
                                                              Currencies::CurrencyIconPosition::Left);
    if (auto* rect = m_dailyGemsCurrencyItem->GetComponent<Engine::UI::RectTransform>()) rect->anchoredPosition = {0, 40};
    Engine::UI::Text* label = nullptr;
    m_collectDailyGemsButton = Popups::AddButton("CollectDailyGems", m_dailyGemsCollectVisuals->transform(),
                                                 VModules::Localization::Tr(TextKeys::VIP_DAILY_GEMS_COLLECT), {200, 70}, {0, -30}, &label);
    // The button gets its text translated once at creation; this also ties the label to its text
    // key.
    if (label) Popups::Localize(label, "VIP_DAILY_GEMS_COLLECT");
    // The collect block and the countdown both start hidden, since the gem count is not known
    // until Start reads it.
    m_dailyGemsCollectVisuals->SetActive(false);
    auto* timerText = Popups::AddText("NextDailyGems", m_interface->transform(), {260, 44}, {0, 0}, 24);
    m_dailyGemsTimer = timerText->gameObject()->AddComponent<UIWidgets::TimerElement>();
    m_dailyGemsTimer->m_text = timerText;
    timerText->gameObject()->SetActive(false);
}

void VIPBuilding::Start() {
    // Events carry later changes only, so the first count has to be asked for. Both refreshes need
    // it in place.
    m_availableGems = m_vipClub ? m_vipClub->AvailableDailyGems() : 0;
    RefreshGemsVisuals();
    RefreshTimer();
}

void VIPBuilding::OnEnable() {
    m_subscriptions.Listen<Shops::VIPAvailableDailyGemsUpdated>(this, &VIPBuilding::OnGemsUpdated);
    m_subscriptions.Listen<Shops::VIPStatusChanged>(this, &VIPBuilding::OnStatusChanged);
    m_subscriptions.Listen<GameEvents::SubscriptionExpired>(this, &VIPBuilding::OnSubscriptionExpired);
    // Clearing first keeps a repeated enable from hooking the button twice, which would run
    // CollectGems twice for one tap.
    m_taps.Clear();
    m_taps.Listen(m_collectDailyGemsButton, [this] { CollectGems(); });
    // The flag records whether this object is on the club's signal, so the handler is added once
    // per enable and OnDisable knows whether there is one to remove.
    if (m_vipClub && !m_collectedListener) {
        m_vipClub->DailyGemsCollected().Add(this, [this] { OnDailyGemsCollected(); });
        m_collectedListener = true;
    }
    if (m_interface) m_interface->SetActive(true);
    ApplyNotification();
}

void VIPBuilding::OnDisable() {
    m_subscriptions.Clear();
    m_taps.Clear();
    // The handler captures this building, so it must leave the club's signal before the building
    // goes. OnDestroy calls this method again; with the flag already false, that second pass skips
    // the removal.
    if (m_vipClub && m_collectedListener) m_vipClub->DailyGemsCollected().Remove(this);
    m_collectedListener = false;
    // The interface lives on the level's canvas: it goes with the building.
    if (m_interface) m_interface->SetActive(false);
}

void VIPBuilding::LateUpdate() {
    // The canvas does not move with the park, so the interface is placed over the anchor again on
    // each late update.
    if (!m_interface || !m_anchor) return;
    Utilities::RectTransformExtensions::PlaceOverWorldPoint(m_interface->GetComponent<Engine::UI::RectTransform>(),
                                                            m_anchor->transform()->position());
}

void VIPBuilding::ApplyNotification() {
    if (m_vipNotification) m_vipNotification->SetActive(m_vipClub && m_vipClub->VIPStatus() == VIPStates::Available);
}

void VIPBuilding::RefreshGemsVisuals() {
    if (!m_dailyGemsCollectVisuals) return;
    // CurrentPark is read below only after this check; with no park there is no currency to show.
    if (!m_currencies || !m_currencies->IsCurrentParkAvailable()) {
        m_dailyGemsCollectVisuals->SetActive(false);
        return;
    }
    m_dailyGemsCollectVisuals->SetActive(m_availableGems > 0);
    if (m_dailyGemsCurrencyItem) {
        // The currency is set before the amount, from the current park on each refresh, so a
        // change of park is picked up.
        m_dailyGemsCurrencyItem->SetCurrency(m_currencies->CurrentPark().HardCurrency());
        m_dailyGemsCurrencyItem->SetCurrencyValue(m_availableGems);
    }
}

void VIPBuilding::RefreshTimer() {
    if (!m_dailyGemsTimer) return;
    Engine::DateTime next;
    if (m_vipClub && m_vipClub->TryGetNextAvailableDailyGemsTime(next)) {
        m_dailyGemsTimer->SetTimer(m_clock, next, true, 1.f);
        // The countdown shows only at a count of zero and the collect block only above zero, so
        // the two never share the space. With 5 gems waiting the timer is set but stays hidden.
        m_dailyGemsTimer->gameObject()->SetActive(m_availableGems == 0);
    } else {
        m_dailyGemsTimer->gameObject()->SetActive(false);
    }
}

void VIPBuilding::CollectGems() {
    if (!m_vipClub || !m_currencies || !m_currencies->IsCurrentParkAvailable()) return;
    // The amount is noted before the club is asked to collect, because the collected handler needs
    // it for the effect. It returns to 0 straight afterwards, so a collected signal raised outside
    // this call plays no effect.
    m_collecting = m_vipClub->AvailableDailyGems();
    m_vipClub->CollectAvailableDailyGems();
    m_collecting = 0;
}

void VIPBuilding::OnDailyGemsCollected() {
    // A positive amount means CollectGems is running and has already checked that a park is
    // available, so CurrentPark can be read.
    if (m_collecting > 0 && m_currencies)
        EventManager::Instance().Raise(Rewards::PlayDynamicRewardVFXEvent{.listRewardId = {kDailyGemsRewardId}, .currency = m_currencies->CurrentPark().HardCurrency(), .value = m_collecting, .secondsDelay = 0.f});
    RefreshGemsVisuals();
    RefreshTimer();
}

void VIPBuilding::OnGemsUpdated(const Shops::VIPAvailableDailyGemsUpdated& e) {
    // The cache must change before the refreshes, which read it and not the event.
    m_availableGems = e.AvailableDailyGems();
    RefreshGemsVisuals();
    RefreshTimer();
}

void VIPBuilding::OnStatusChanged(const Shops::VIPStatusChanged&) {
    ApplyNotification();
    RefreshGemsVisuals();
    RefreshTimer();
}

void VIPBuilding::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    // The end of the current VIP day hides the countdown; other subscriptions leave it alone.
    if (e.subscription == GameEvents::Subscription::VIPCurrentDay && m_dailyGemsTimer) m_dailyGemsTimer->gameObject()->SetActive(false);
}

void RegisterVIPKinds() {
    namespace Kinds = Engine::SceneFiles::ComponentKinds;
    // The values given here are the defaults: a tap target that sets neither flag in its scene
    // file is not draggable and not selectable.
    Kinds::Register<VIPClubDraggable>("VIPClubDraggable")
        .Bool("draggable", false, [](VIPClubDraggable& d, bool v) { d.m_draggable = v; })
        .Bool("selectable", false, [](VIPClubDraggable& d, bool v) { d.m_selectable = v; })
        .Text("analyticsType", "", [](VIPClubDraggable& d, const std::string& v) { d.m_analyticsType = v; });
    Kinds::Register<VIPBuilding>("VIPBuilding")
        .Ref("canvas", [](VIPBuilding& b, Engine::GameObject* go) { b.m_canvas = go; })
        .Ref("anchor", [](VIPBuilding& b, Engine::GameObject* go) { b.m_anchor = go; })
        .Ref("notification", [](VIPBuilding& b, Engine::GameObject* go) { b.m_vipNotification = go; });
}

}  // namespace Bustlefield::ParkBuildings

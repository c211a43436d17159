/*
 * Keeps one HUD button per live offer, spread over two columns, in step with the offers service.
 * Construct subscribes to the service and the event bus; a batch signal then rebuilds all the
 * buttons, while single signals add or remove one. The map of buttons and m_order describe the
 * same set and must change together, because LayOut walks the order and looks up each button in
 * the map. Leaving the park clears both, and OnDestroy detaches the handlers before it drops the
 * service.
 */
#include "Game/screens/hud/OfferHUDController.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/OffersRows.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/offers/OfferViews.h"
#include "Game/economy/offers/OffersHelper.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Screens {

using VEventManager::EventManager;

namespace {
constexpr float kButtonHeight = 160.f;

// One vector serves as both anchors and pivot, so the position is an offset from that corner of
// the parent to the same corner of the column.
Engine::GameObject* Column(const char* name, Engine::Transform* hud, Engine::Vector2 anchor, Engine::Vector2 position) {
    auto* column = Engine::UI::CreateUIObject(name, hud);
    auto* rect = column->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = {200, 520};
    return column;
}
}  // namespace

const std::vector<Popups::Popup>& OfferHUDController::OfferPopupOfferTypes() {
    using Popups::Popup;
    // Built once and returned by reference. An offer popup has to be listed here for the offer
    // column to step aside for it.
    static const std::vector<Popup> types{Popup::OfferStarterPack, Popup::OfferTimeLimited, Popup::OfferOneTime,
                                          Popup::OfferNoAds, Popup::OfferBuildersHut};
    return types;
}

OfferHUDController* OfferHUDController::Build(Engine::Transform* hud) {
    auto* holder = Engine::UI::CreateUIObject("OfferHUD", hud);
    // Inactive until both columns are assigned, so the controller is not switched on half built.
    holder->SetActive(false);
    auto* rect = holder->GetComponent<Engine::UI::RectTransform>();
    // Stretched anchors with a zero size difference make the holder as large as the HUD, so the
    // columns can anchor to its corners.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* controller = holder->AddComponent<OfferHUDController>();
    // The offer column stands at the left edge under the balances; the top-right one beside the gift buttons.
    controller->m_offerButtonContainer = Column("OfferButtons", holder->transform(), {0, 1}, {24, -300});
    controller->m_topRightVerticalContainer = Column("OfferButtonsTopRight", holder->transform(), {1, 1}, {-260, -140});
    holder->SetActive(true);
    return controller;
}

void OfferHUDController::Construct(Config* config, Shops::IOffersService* offersService, Shops::IOffersViewFactory* viewFactory,
                                   Clock::IServerTimerManager* serverTimerManager) {
    // Has to run before the pointers are replaced, since it removes the handlers from the service
    // still stored. A repeated Construct would otherwise leave the old service calling this
    // object.
    Unsubscribe();
    m_config = config;
    m_offersService = offersService;
    m_viewFactory = viewFactory;
    m_serverTimerManager = serverTimerManager;
    if (m_offersService) {
        // The list passed along is ignored; the handler asks the service for its active offers
        // itself.
        m_offersService->OnAutoTriggerOffersAvailable().Add(this, [this](const std::vector<const OffersRow*>&) { OnAutoTriggerOffersAvailable(); });
        m_offersService->OnOfferBecomesAvailable().Add(this, [this](const OffersRow& offer) { AddOfferButton(offer); });
        m_offersService->OnOfferBecomesUnavailable().Add(this, [this](const OffersRow& offer, bool) { RemoveOfferButton(offer.id); });
    }
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &OfferHUDController::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &OfferHUDController::OnParkUninitialised);
}

void OfferHUDController::Unsubscribe() {
    if (m_offersService) {
        m_offersService->OnAutoTriggerOffersAvailable().Remove(this);
        m_offersService->OnOfferBecomesAvailable().Remove(this);
        m_offersService->OnOfferBecomesUnavailable().Remove(this);
    }
    m_subscriptions.Clear();
}

// Unsubscribe needs m_offersService, so it comes before the pointers are cleared. Only the records
// are dropped here; the button objects are children of the columns under this holder.
void OfferHUDController::OnDestroy() {
    Unsubscribe();
    m_instantiatedOfferButtonElements.clear();
    m_order.clear();
    m_offersService = nullptr;
    m_viewFactory = nullptr;
    m_config = nullptr;
    m_serverTimerManager = nullptr;
}

// Without loaded settings the limit is 0, which keeps buttons out of the offer column.
int OfferHUDController::MaxOffersHud() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->maxOffersHud : 0;
}

// Rebuilds from nothing, so buttons of offers no longer active disappear. Without a service the
// HUD is simply left empty.
void OfferHUDController::OnAutoTriggerOffersAvailable() {
    RemoveAllOfferButtons();
    if (!m_offersService) return;
    const int max = MaxOffersHud();
    const auto active = m_offersService->GetActiveOffers();
    for (const OffersRow* offer : active) {
        // Places are given in the order of the service's list; entries that get no button use none
        // up.
        if (static_cast<int>(m_instantiatedOfferButtonElements.size()) >= max) break;
        if (offer) AddOfferButton(*offer);
    }
}

void OfferHUDController::AddOfferButton(const OffersRow& offer) {
    if (offer.buttonTemplate.empty() || !Qn::GlobalDate::IosPurchaseState()) return;
    // The count covers both columns. With a limit of 3, two offer-column buttons and one top-right
    // button refuse a further offer-column one, but a further top-right one still passes.
    if (static_cast<int>(m_instantiatedOfferButtonElements.size()) >= MaxOffersHud() && !offer.buttonTopRightPosition) return;
    // A repeated signal for the same offer keeps the existing button, so an id appears only once
    // in m_order.
    if (m_instantiatedOfferButtonElements.count(offer.id)) return;
    Engine::GameObject* column = offer.buttonTopRightPosition ? m_topRightVerticalContainer : m_offerButtonContainer;
    // A missing factory or column gives null as well, and then nothing is recorded, so a later
    // signal can try again.
    Shops::OfferButtonElement* button =
        m_viewFactory && column ? m_viewFactory->CreateOfferButtonElement(offer.id, column->transform()) : nullptr;
    if (!button) {
        BFTLogger::LogError("[OfferHUDController] no HUD button for offer " + offer.id + " (template \"" + offer.buttonTemplate + "\")");
        return;
    }
    button->Setup(offer);
    const bool timed = Shops::OffersHelper::IsOfferTimed(offer);
    button->ShowTimer(timed);
    if (timed && m_offersService) button->SetTimer(m_serverTimerManager, m_offersService->GetOfferEndTime(offer), true);
    button->transform()->SetLocalScale({1, 1, 1});
    // Both records are filled before LayOut, which places only the buttons it finds there.
    m_instantiatedOfferButtonElements[offer.id] = button;
    m_order.push_back(offer.id);
    LayOut();
    if (offer.buttonTopRightPosition) EventManager::Instance().Raise(GameEvents::UpdateHUDTopRightVerticalEvent{});
}

// An id without a button is ignored, which covers offers that never got one. offerId is still read
// after the map entry is erased, so it must not refer to the map's own key or to an element of
// m_order.
void OfferHUDController::RemoveOfferButton(const std::string& offerId) {
    const auto it = m_instantiatedOfferButtonElements.find(offerId);
    if (it == m_instantiatedOfferButtonElements.end()) return;
    if (it->second) Engine::GameObject::Destroy(it->second->gameObject());
    m_instantiatedOfferButtonElements.erase(it);
    std::erase(m_order, offerId);
    LayOut();
}

// Needs no LayOut, since no button is left to place.
void OfferHUDController::RemoveAllOfferButtons() {
    for (auto& [id, button] : m_instantiatedOfferButtonElements)
        if (button) Engine::GameObject::Destroy(button->gameObject());
    m_instantiatedOfferButtonElements.clear();
    m_order.clear();
}

// The columns have no layout group of their own: each button takes the next place down its column.
void OfferHUDController::LayOut() {
    // Each column counts its own rows, so an offer-column button leaves no gap in the top-right
    // one.
    int offerRow = 0, topRightRow = 0;
    for (const auto& id : m_order) {
        // The [] lookup would insert an empty entry for an unknown id; it does not because ids
        // enter and leave m_order together with the map.
        auto* button = m_instantiatedOfferButtonElements[id];
        if (!button) continue;
        const bool topRight = button->m_offer && button->m_offer->buttonTopRightPosition;
        int& row = topRight ? topRightRow : offerRow;
        if (auto* rect = button->GetComponent<Engine::UI::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
            // Rows step down by the button height: 0, -160, -320. If the middle of three is
            // removed, the third moves from -320 to -160.
            rect->anchoredPosition = {0, -kButtonHeight * static_cast<float>(row)};
        }
        ++row;
    }
}

void OfferHUDController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    const auto& types = OfferPopupOfferTypes();
    // Popups outside the list are ignored, so closing one of them does not bring the column back.
    if (std::find(types.begin(), types.end(), e.type) == types.end() || !m_offerButtonContainer) return;
    // Hides only the offer column; its buttons stay recorded and can still be added or removed
    // meanwhile.
    m_offerButtonContainer->SetActive(!e.active);
}

}  // namespace Bustlefield::Screens

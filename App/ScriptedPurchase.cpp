/*
 * Steps a small state machine once per frame: the park event starts a clock, the clock running out
 * leads to Buy, and Buy either hands over to the purchase manager or leaves BeforeFrame looking
 * for the button in the offer's popup. Keys and taps leave as SDL events through m_queue, which is
 * emptied ahead of any stage work, so a press and its release fall in different frames. The clock
 * adds a fixed step per call and not real time, so BeforeFrame has to be called once a frame.
 */
#include "App/ScriptedPurchase.h"

#include <cmath>

#include "App/ScreenTouch.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/config/OffersRows.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::App {

namespace {

void Log(const std::string& text) { BFTLogger::Log("[Buy] " + text); }

// The right and bottom edges are outside: in a window 1280 wide, x = 1279 is in and x = 1280 is
// not. Without a main camera no point is in the window, so nothing is tapped.
bool InWindow(Engine::Vector2 at) {
    auto* camera = Engine::Camera::main();
    return camera && at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(camera->pixelWidth()) &&
           at.y < static_cast<float>(camera->pixelHeight());
}

}  // namespace

ScriptedPurchase::ScriptedPurchase(Shops::Purchase purchase, double afterSeconds, double frameStep)
    : m_purchase(purchase), m_after(afterSeconds), m_step(frameStep) {
    // Listening starts here, so the object has to exist before the park's event is raised;
    // otherwise the stage stays at WaitingForPark.
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ScriptedPurchase::OnParkInitialised);
}

void ScriptedPurchase::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // Only the first park event counts; a later one must not restart the clock or buy again.
    if (m_stage != Stage::WaitingForPark) return;
    m_stage = Stage::Waiting;
    m_seconds = 0;
}

void ScriptedPurchase::BeforeFrame() {
    // A frame that sends a queued event returns before the clock moves, so such frames count
    // neither towards the delay nor towards the button's time limit.
    if (!m_queue.empty()) {
        // SDL copies the event into its own queue, so the entry can be dropped right after.
        SDL_PushEvent(&m_queue.front());
        m_queue.pop_front();
        return;
    }
    m_seconds += m_step;
    switch (m_stage) {
        case Stage::WaitingForPark:
        case Stage::Done: return;
        case Stage::Waiting:
            // With a step of 0.5 and a delay of 3, the sixth counted frame after the park event
            // buys.
            if (m_seconds >= m_after) Buy();
            return;
        case Stage::LookingForButton:
            // Opened as its HUD button opens it, again each second until it shows.
            // A popup on top (the welcome) is closed with the back key, as the player would.
            if (m_open && !ButtonShown() && m_seconds >= m_nextOpen) {
                // Counted on from the last due time, so asks fall due at 0, 1, 2 seconds and so
                // on. A frame that asks looks at neither the tap nor the time limit, which wait
                // for the next frame.
                m_nextOpen += 1.0;
                // The first ask goes out whatever is on screen; only when the button still does
                // not show a second later is a popup taken to be in the way.
                if (m_asked && OtherPopupShown()) {
                    Log("closes the popup on top with the back key");
                    for (auto type : {SDL_KEYDOWN, SDL_KEYUP}) {
                        SDL_Event e{};
                        e.type = type;
                        e.key.keysym.sym = SDLK_ESCAPE;
                        m_queue.push_back(e);
                    }
                    // The press goes out in this frame and the release stays queued for the next
                    // one.
                    SDL_PushEvent(&m_queue.front());
                    m_queue.pop_front();
                } else {
                    m_asked = true;
                    m_open();
                }
            } else if (TapPurchaseButton()) {
                m_stage = Stage::Done;
            } else if (m_seconds >= kButtonWaitSeconds) {
                BFTLogger::LogError("[Buy] no purchase button of " + std::string(Shops::ToString(m_purchase)) +
                                    " showed in its offer's popup; nothing is bought");
                m_stage = Stage::Done;
            }
            return;
    }
}

void ScriptedPurchase::Buy() {
    const std::string name(Shops::ToString(m_purchase));
    auto* project = Engine::DI::ProjectContext::Existing();
    auto* offers = project ? project->container()->TryResolve<Shops::IOffersService>() : nullptr;
    // Without a project context or an offers service the list is empty, and the product goes
    // through the purchase manager below.
    const auto selling = offers ? offers->GetOfferConfigByPurchaseId(m_purchase) : std::vector<const Shops::OffersRow*>{};
    // Restarted so that the button gets its full five seconds; after a delay of 3 only two would
    // be left.
    m_seconds = 0;
    if (!selling.empty()) {
        // (A new player's opening tutorial holds every popup back: such a buy
        // needs a player past it.)
        Log("opens the offer " + selling.front()->id + " to buy " + name);
        // The closure keeps a plain pointer to the first matching row, so the row must outlive the
        // search for the button.
        m_open = [offer = selling.front()] {
            VEventManager::EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = offer, .autoTrigger = false});
        };
        m_nextOpen = 0;
        m_stage = Stage::LookingForButton;
        return;
    }
    auto* purchases = Shop::PurchaseManager::Instance();
    // Set before the manager is checked, so a missing one ends the script with one error and not
    // one every frame.
    m_stage = Stage::Done;
    if (!purchases) {
        BFTLogger::LogError("[Buy] no purchase manager: " + name + " is not bought");
        return;
    }
    Log("buys " + name + " as its buy button does");
    purchases->MakePurchase(m_purchase, false);
}

// Any active popup counts, the offer's own included; the caller asks only while the purchase
// button does not show.
bool ScriptedPurchase::OtherPopupShown() const {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy() && go->GetComponent<Popups::BasePopup>()) return true;
    return false;
}

// A button that is covered or off the window still counts as shown: that stops further asks and
// leaves the matter to TapPurchaseButton.
bool ScriptedPurchase::ButtonShown() const {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        auto* button = go->activeInHierarchy() ? go->GetComponent<UIWidgets::ButtonPurchase>() : nullptr;
        if (button && button->Purchase() == m_purchase) return true;
    }
    return false;
}

// Taps the first button of the product that a finger can reach. False changes no stage, so the
// caller tries again each frame until the time limit.
bool ScriptedPurchase::TapPurchaseButton() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* button = go->GetComponent<UIWidgets::ButtonPurchase>();
        if (!button || button->Purchase() != m_purchase) continue;
        auto* rect = go->GetComponent<Engine::UI::RectTransform>();
        if (!rect) continue;
        const Engine::Vector2 at = rect->ScreenRect().center();
        Engine::GameObject* hit = InWindow(at) ? TouchTargetAt(at) : nullptr;
        if (!hit) {
            // Logged once for the whole run, as this is reached again every frame while the button
            // cannot be tapped.
            if (!m_toldCovered) BFTLogger::Log("[Buy] the purchase button at " + Pixel(at) + " is off the window or answers no finger");
            m_toldCovered = true;
            continue;
        }
        // The finger lands on the button or on a part of it.
        bool onIt = false;
        // Climbs from the hit to the root: a handler on a child of the button leads up to the
        // button, while one on a panel around it never does and counts as a cover.
        for (const Engine::Transform* t = hit->transform(); t && !onIt; t = t->parent()) onIt = t->gameObject() == go;
        if (!onIt) {
            if (!m_toldCovered) BFTLogger::Log("[Buy] the purchase button at " + Pixel(at) + " is covered by " + hit->name());
            m_toldCovered = true;
            continue;
        }
        Log("taps the purchase button of " + std::string(Shops::ToString(m_purchase)) + " at " + Pixel(at));
        for (const SDL_Event& e : Engine::LeftClickEvents(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))))
            m_queue.push_back(e);
        // BeforeFrame comes here only with an empty queue, so the front is the click's first
        // event. The rest still goes out after the stage turns Done, because the queue is served
        // before the stage is looked at.
        SDL_PushEvent(&m_queue.front());
        m_queue.pop_front();
        return true;
    }
    return false;
}

}  // namespace Bustlefield::App

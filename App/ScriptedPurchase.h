#pragma once
// A scripted buyer for headless runs (`--buy PRODUCT[@S]`): S game seconds
// (3 when not given) after the park is set up, it buys one product as the
// player does. A product a live offer of the configuration sells is bought in
// that offer's popup: the popup is asked for as its HUD or shop button asks
// (OpenOfferEvent), a popup on top of it (the welcome) is closed with the back
// key, and once its purchase button shows, a finger taps it through the
// window's input (the opening tutorial holds every offer back: such a buy
// needs a player past it). Any other product is bought as a shop tile or a
// screen's buy button buys it, through the purchase manager. Each step is
// logged ("[Buy] …"); a product the catalogue does not know is refused when
// the options are read. Main thread only.
#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "Game/types/shop/Purchase.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkInitialised; }

namespace Bustlefield::App {

class ScriptedPurchase {
public:
    // How long the popup's purchase button is looked for before the buy is given up (game seconds).
    static constexpr double kButtonWaitSeconds = 5.0;

    ScriptedPurchase(Shops::Purchase purchase, double afterSeconds, double frameStep);
    void BeforeFrame();

private:
    enum class Stage { WaitingForPark, Waiting, LookingForButton, Done };
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void Buy();
    bool TapPurchaseButton();
    bool ButtonShown() const;
    bool OtherPopupShown() const;

    Shops::Purchase m_purchase;
    double m_after;
    double m_step;
    Stage m_stage = Stage::WaitingForPark;
    double m_seconds = 0;  // in the current stage
    std::function<void()> m_open;  // asks for the screen that sells it, as its button does
    bool m_toldCovered = false;
    bool m_asked = false;  // the offer's popup was asked for once
    double m_nextOpen = 0;  // when the popup is asked for again, while it does not show
    std::deque<SDL_Event> m_queue;  // the rest of a tap, one event a frame
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::App

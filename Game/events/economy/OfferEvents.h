#pragma once
// Offers: their popups, plates and purchases.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/LikeType.h"
#include "VEventManager/EventManager.h"
#include "Game/core/events/EventTypes.h"
#include "Engine/Time/DateTime.h"
#include "VModules/GameConfiguration/Duration.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// An automatically triggered offer popup was shown.
struct OfferShownEvent {};

// An offer popup was shown with a store pack.
struct OfferPopupShownEvent {
    std::string pack{};  // the store item id
};

// A live offer's buy button in the shop was pressed.
struct OfferPlatePressedEvent {
    std::string offerId{};  // the offer
    Purchase purchase{};  // its store item
    double durationInMinutes = 0.0;  // the offer's starter cooldown in seconds
    std::string result{};            // "purchase"
};

// A fixed offer was set up or its purchase started.
struct HardcodedOfferPressed {
    std::string id{};  // the offer id
};

// One of the double offer's buy buttons was pressed.
struct DoubleOfferPurchaseButtonPressedEvent {
    std::string offerId{};  // the offer
};

// The live offer an offer popup is about to show, with everything it shows
// (the offer presenter fills it from the offer's row; the raiser sets the
// fields by name before raising).
struct SetupOfferContentEvent {
    std::string offerId{};                  // the offer id
    std::string offerTitleKey{};            // text key of the title
    std::string offerDescriptionKey{};      // text key of the description
    std::string offerTitleRaw{};            // raw multi-language title, or empty
    std::string offerDescriptionRaw{};      // raw multi-language description, or empty
    std::vector<std::string> rewards{};     // reward ids, in order
    std::string visualRewardHighlighted{};  // the reward shown highlighted, or empty
    std::string rewardHighlightedTitleKey{};
    std::string rewardHighlightedDescriptionKey{};
    std::string rewardHighlightedTitleRaw{};
    std::string rewardHighlightedDescriptionRaw{};
    float priceDiscount = 1.f;  // full price / price
    Purchase purchase{};  // the product sold
    bool autoTriggered = false;  // true when the game opened it by itself
    std::optional<Engine::DateTime> endDateTime{};  // UTC end of a timed offer
    std::shared_ptr<Bustlefield::Gacha::GachaBoxContentInfo>
        gachaBoxContentInfo{};                 // the highlighted box's content, or none
    bool showConfirmationWhenClosing = false;  // closing asks before the offer is lost
    VModules::GameConfiguration::SpecialTypes::Duration starterCooldown{};
    bool doubleOffer = false;
    std::vector<std::string> doubleOfferIds{};
    double durationInMinutes = 0.0;
};

// A button of an offer popup was pressed ("close" or "purchase").
struct OfferPressedEvent {
    std::string offerId{};
    std::string result{};  // "close" or "purchase"
    bool doubleOffer = false;
};

// The player answered the confirmation before losing a one-time offer ("lose_offer" or "go_back").
struct OfferOneTimeConfirmPressedEvent {
    std::string result{};
};

// A visit's wave of automatic offer popups was worked off: the park shows its own pending popups now.
struct OffersAvailableInSessionProcessedEvent {};

// An offer popup closed.
struct OfferClosedEvent {
    std::string offerId{};     // the offer id, empty when none was set
    bool autoTrigger = false;  // it had opened by itself
    bool offerPurchased = false;  // its offer was bought
};

// Open a live offer's popup (from a shop tile's info button, a HUD button).
struct OpenOfferEvent {
    const VModules::GameConfiguration::ConfigLoader::Offers* offer = nullptr;  // the offer's row
    bool autoTrigger = false;  // the game opens it by itself
};

}  // namespace GameEvents

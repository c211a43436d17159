#pragma once
// Screen reports, heard by analytics only.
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
#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Gacha { class GachaBoxContentInfo; }

namespace GameEvents {

// The collection screen closed.
struct CollectionScreenClosed {
    bool mascot = false;  // true when the mascot page was shown
};

// The collection screen switched pages.
struct CollectionScreenChanged {
    bool collectionMascot = false;  // true for the mascot page
};

// The report screen switched between park report and trophies.
struct ProgressScreenChanged {
    bool progressReport = false;  // true for the park report
};

// An element of the report and trophies screens was pressed.
struct ProgressScreenPressed {
    bool progressReport = false;  // true on the report side
    std::string result{};         // what was pressed ("report_tab_trophy", "close", a tab or element name)
};

// The collection's get-more-mascots button was pressed.
struct GetMoreMascotsTapped {};

// The collection's get-more-buildings button was pressed.
struct GetMoreBuildingsTapped {};

struct RateMeActionEvent {
    std::string action{};  // the action
};

// A screen of the account-deletion flow was pressed.
struct AccountDeletionScreenPressedEvent {
    std::string screenId{};  // "settings", "legal_info", "warning", "confirmation" or "popup_failed"
    bool closed = false;  // true when it was closed
};

// The collection item popup closed.
struct CollectionItemPopupStatusEvent {
    std::string mascotId{};  // the mascot
    bool placed = false;  // true when it was placed
    std::string result{};  // the closing action
};

}  // namespace GameEvents

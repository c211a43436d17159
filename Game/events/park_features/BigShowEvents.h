#pragma once
// The big shows' notices that rooms beyond the shows hear: a show starts and
// ends, a building changes state, visitors sing and their notes come and go,
// the mini-game's taps, renovation and upgrades, and the developers' commands.
// Visitors travel as pointers valid during the raise only.
#include <cstdint>
#include <string>
#include <utility>

#include "Game/events/services/SubscriptionEvents.h"
#include "Game/types/BigShowTypes.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace GameEvents {

// A show was launched; source is "ads" or "free".
struct ShowStarted {
    Subscription showSubscriptionId{};
    std::string source{};
};

// The show of that show-timer kind ended.
struct ShowFinished {
    Subscription showSubscriptionId{};
};

struct BigShowStateModified {
    std::string bigShowId{};
    Bustlefield::ParkFeatures::ShowStates toState{};
};

// A visitor who entered a running show's area was chosen to sing.
struct MakeVisitorSing {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

struct MusicalNoteAppeared {
    Bustlefield::ParkFeatures::MusicalNoteObjectType type{};
};

// A note over a visitor stopped being tappable.
struct MusicalNoteDisappeared {};

// The note over that visitor was tapped.
struct VisitorMusicalNotePressed {
    Bustlefield::ParkFeatures::MusicalNote musicalNote{};
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// A correct tap: the sequence's number, its length now and the notes played.
struct BigShowMiniGameNotePressedEvent {
    int32_t sequenceNumber = 0;
    int32_t sequenceMaxNotes = 0;
    int32_t sequenceCurrentNotes = 0;
};

// For analytics: "launch" here, "renovate", "improve" and "close" from the upgrade panel.
struct BigShowScreenPressedEvent {
    std::string bigShowId{};
    std::string result{};
    int32_t valueRenovate = 0;
    int32_t valueImprove = 0;
};

// The renovation of that show completed.
struct BigShowRestored {
    std::string bigShowId{};
};

// A module of a show building was upgraded; isRenovated: the renovation was complete before.
struct BigShowBuildingUpgradedEvent {
    std::string buildingId{};
    bool isRenovated = false;
};

// Developers' commands heard by every show building.
struct ForceRenovation {};
struct ForceReduceCooldown {};
struct ForceShowEnd {};

}  // namespace GameEvents

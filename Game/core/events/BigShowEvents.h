#pragma once
// The big shows' notices that rooms beyond the shows hear: a show starts and
// ends, a building changes state, visitors sing and their notes come and go,
// the mini-game's taps, renovation and upgrades, and the developers' commands.
// Visitors travel as pointers valid during the raise only.
#include <cstdint>
#include <string>
#include <utility>

#include "Game/core/events/SubscriptionEvents.h"
#include "Game/types/BigShowTypes.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace GameEvents {

// A show was launched; source is "ads" or "free".
class ShowStarted : public VEventManager::GameEvent {
public:
    ShowStarted(Subscription showSubscriptionId_, std::string source_)
        : showSubscriptionId(showSubscriptionId_), source(std::move(source_)) {}
    Subscription showSubscriptionId{};
    std::string source;
};

// The show of that show-timer kind ended.
class ShowFinished : public VEventManager::GameEvent {
public:
    explicit ShowFinished(Subscription showSubscriptionId_)
        : showSubscriptionId(showSubscriptionId_) {}
    Subscription showSubscriptionId{};
};

class BigShowStateModified : public VEventManager::GameEvent {
public:
    BigShowStateModified(std::string bigShowId_, Bustlefield::ParkFeatures::ShowStates toState_)
        : bigShowId(std::move(bigShowId_)), toState(toState_) {}
    std::string bigShowId;
    Bustlefield::ParkFeatures::ShowStates toState{};
};

// A visitor who entered a running show's area was chosen to sing.
class MakeVisitorSing : public VEventManager::GameEvent {
public:
    explicit MakeVisitorSing(Bustlefield::Visitors::VisitorGeneric* visitor_) : visitor(visitor_) {}
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

class MusicalNoteAppeared : public VEventManager::GameEvent {
public:
    explicit MusicalNoteAppeared(Bustlefield::ParkFeatures::MusicalNoteObjectType type_) : type(type_) {}
    Bustlefield::ParkFeatures::MusicalNoteObjectType type{};
};

// A note over a visitor stopped being tappable.
class MusicalNoteDisappeared : public VEventManager::GameEvent {};

// The note over that visitor was tapped.
class VisitorMusicalNotePressed : public VEventManager::GameEvent {
public:
    VisitorMusicalNotePressed(Bustlefield::ParkFeatures::MusicalNote musicalNote_, Bustlefield::Visitors::VisitorGeneric* visitor_)
        : musicalNote(std::move(musicalNote_)), visitor(visitor_) {}
    Bustlefield::ParkFeatures::MusicalNote musicalNote;
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;
};

// A correct tap: the sequence's number, its length now and the notes played.
class BigShowMiniGameNotePressedEvent : public VEventManager::GameEvent {
public:
    BigShowMiniGameNotePressedEvent(int32_t sequenceNumber_, int32_t sequenceMaxNotes_, int32_t sequenceCurrentNotes_)
        : sequenceNumber(sequenceNumber_), sequenceMaxNotes(sequenceMaxNotes_), sequenceCurrentNotes(sequenceCurrentNotes_) {}
    int32_t sequenceNumber = 0;
    int32_t sequenceMaxNotes = 0;
    int32_t sequenceCurrentNotes = 0;
};

// For analytics: "launch" here, "renovate", "improve" and "close" from the upgrade panel.
class BigShowScreenPressedEvent : public VEventManager::GameEvent {
public:
    BigShowScreenPressedEvent(std::string bigShowId_, std::string result_, int32_t valueRenovate_, int32_t valueImprove_)
        : bigShowId(std::move(bigShowId_)), result(std::move(result_)), valueRenovate(valueRenovate_), valueImprove(valueImprove_) {}
    std::string bigShowId;
    std::string result;
    int32_t valueRenovate = 0;
    int32_t valueImprove = 0;
};

// The renovation of that show completed.
class BigShowRestored : public VEventManager::GameEvent {
public:
    explicit BigShowRestored(std::string bigShowId_) : bigShowId(std::move(bigShowId_)) {}
    std::string bigShowId;
};

// A module of a show building was upgraded; isRenovated: the renovation was complete before.
class BigShowBuildingUpgradedEvent : public VEventManager::GameEvent {
public:
    BigShowBuildingUpgradedEvent(std::string buildingId_, bool isRenovated_)
        : buildingId(std::move(buildingId_)), isRenovated(isRenovated_) {}
    std::string buildingId;
    bool isRenovated = false;
};

// Developers' commands heard by every show building.
class ForceRenovation : public VEventManager::GameEvent {};
class ForceReduceCooldown : public VEventManager::GameEvent {};
class ForceShowEnd : public VEventManager::GameEvent {};

}  // namespace GameEvents

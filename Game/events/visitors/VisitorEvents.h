#pragma once
// Visitors: their bodies, moods, rides, likes and special kinds.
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

// A visitor was instantiated and set up.
struct FlowableInstantiated {
    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A visitor is about to be recycled.
struct FlowableDeleted {
    Bustlefield::Visitors::IFlowable* flowable = nullptr;  // the visitor
};

// A pooled physics body is about to return to its pool.
struct BeforeBodyRecycle {
    Engine::Rigidbody2D* body = nullptr;  // the body
};

// The selected visitor's mood sprite changed.
struct MoodChanged {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor boarded a ride.
struct VisitorEnteredAttraction {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
    Bustlefield::ParkBuildings::Attraction* attraction = nullptr;  // the ride
};

// A visitor left a ride through its exit zone.
struct VisitorExitedAttraction {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor left the park.
struct VisitorExitedPark {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// A visitor's entered-park timer ran out.
struct VisitorEnteredPark {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

// Spawn a copy of a visitor (mascot clone effect, alien split).
struct CloneVisitor {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor copied
    Engine::Vector3 position{};                                // spawn position
    float originalMoveDelay = 0.f;  // move delay given to the copy (0.5)
    bool playVFX = false;  // true plays the split effect
};

// A visitor's mood became critical.
struct CriticalEmotionTriggeredEvent {
    Bustlefield::Visitors::VisitorMood* visitorMood = nullptr;  // the visitor's mood
    EmotionCriticalState emotionCriticalState{};  // the critical state
};

// A visitor left the park; its mood values are reported.
struct VisitorLeavesSaveMoodLevelEvent {
    std::vector<float> moodComponents{};        // mood values by component
    std::vector<MoodComponent> emotionsList{};  // the emotions shown
};

// A visitor showed a like icon.
struct LikeShowedEvent {};

// The player collected a visitor's like.
struct LikeCollectedEvent {
    Bustlefield::Visitors::LikeType likeType{};  // the like collected
};

// A ghost visitor vanished under a light post.
struct GhostVanished {
    IParkActionTarget* target = nullptr;  // the ghost
};

// An alien visitor split in two.
struct AliensDuplicated {
    IParkActionTarget* target = nullptr;  // the alien
};

// A visitor the followed-visitor records must forget: it is gone from the
// park without being a visitor leaving it (a ghost through the exit shop or
// vanished in a light).
struct VisitorForgotten {
    Bustlefield::Visitors::VisitorGeneric* visitor = nullptr;  // the visitor
};

}  // namespace GameEvents

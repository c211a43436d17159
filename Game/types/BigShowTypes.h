#pragma once
// Plain records of the big shows that several rooms read: the states of a
// show building, the kinds of musical notes and one note of a show's set.
#include <cstdint>
#include <string>

namespace Bustlefield::ParkFeatures {

enum class ShowStates : int32_t {
    WaitingForRenovation = 0,
    Ready = 1,
    OnCooldown = 2,
    OnShow = 3,
    WaitingForOtherShowToFinish = 4,
};

enum class MusicalNoteObjectType : int32_t { a = 0, b = 1, c = 2, d = 3, e = 4, f = 5, hide = 6 };

// One note of a show's set. The mini-game rewrites `weight` while it runs.
struct MusicalNote {
    MusicalNoteObjectType type = MusicalNoteObjectType::a;
    std::string sprite;         // picture address
    std::string outlineSprite;  // picture address of the slot's outline
    std::string tapSound;       // kept with the note; the tap plays the set's sound
    int32_t weight = 0;
};

}  // namespace Bustlefield::ParkFeatures

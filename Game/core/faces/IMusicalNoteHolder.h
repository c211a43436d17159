#pragma once
// The tappable note over a visitor as the visitor's body sees it: a component
// beside the body shows it (with its spawn clip) and hides it (with its closing
// clip unless told otherwise). The body remembers which note it shows.
#include "Game/types/BigShowTypes.h"

namespace Bustlefield::Visitors {

class IMusicalNoteHolder {
public:
    virtual ~IMusicalNoteHolder() = default;
    virtual void SetMusicalNoteObject(const ParkFeatures::MusicalNote& note) = 0;
    // Only while shown; `immediately` skips the closing clip.
    virtual void HideMusicalNoteObject(bool immediately) = 0;
    virtual bool NoteShown() const = 0;
};

}  // namespace Bustlefield::Visitors

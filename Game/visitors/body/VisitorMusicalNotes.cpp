// The visitor's side of a big show's notes: the holder beside the body shows
// and hides the panel; the body remembers the note and tells the show of a tap.
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/core/faces/IMusicalNoteHolder.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

namespace {
IMusicalNoteHolder* HolderOf(const VisitorGeneric& v) {
    auto* object = v.gameObject();
    return object ? object->GetComponent<IMusicalNoteHolder>() : nullptr;
}
}  // namespace

void VisitorGeneric::SetMusicalNoteObject(const ParkFeatures::MusicalNote& note) {
    m_musicalNote = note;
    if (auto* holder = HolderOf(*this)) holder->SetMusicalNoteObject(note);
}

void VisitorGeneric::OnCollectMusicalNote() {
    if (!m_musicalNote) return;
    const ParkFeatures::MusicalNote note = *m_musicalNote;
    VEventManager::EventManager::Instance().Raise(
        GameEvents::VisitorMusicalNotePressed{.musicalNote = note, .visitor = this});
    HideMusicalNote(false);
}

void VisitorGeneric::HideMusicalNote(bool immediately) {
    const bool had = m_musicalNote.has_value();
    m_musicalNote.reset();
    auto* holder = HolderOf(*this);
    if (holder && (had || holder->NoteShown())) holder->HideMusicalNoteObject(immediately);
}

}  // namespace Bustlefield::Visitors

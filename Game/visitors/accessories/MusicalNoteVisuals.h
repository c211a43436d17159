#pragma once
// A big show's note over a singing visitor: a panel made on first use above
// the visitor, showing the note's picture, that plays its spawn clip, idles
// and plays its closing clip when hidden. While it shows it is a tap target of
// the park's touch controls (the same list the like bubbles use); a tap
// collects the visitor's note. A panel that stops being tappable raises
// `MusicalNoteDisappeared` once, so the show's count of notes on screen holds.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/core/faces/IMusicalNoteHolder.h"
#include "Game/core/faces/TouchTargets.h"

namespace Engine { class SpriteRenderer; }

namespace Bustlefield::Visitors {

class VisitorGeneric;

class MusicalNoteButtonPanel : public Engine::Behaviour, public ILikeTapTarget {
public:
    Engine::SpriteRenderer* m_musicalNoteSprite = nullptr;
    float m_tapRadius = 0.7f;

    // Binds the panel to its visitor and shows the note's picture; the panel becomes tappable.
    void SetmusicalNoteButtonMethod(VisitorGeneric* visitor, const ParkFeatures::MusicalNote& musicalNote);
    // No longer tappable: raises `MusicalNoteDisappeared` the first time only.
    void DisableNote();
    bool Tappable() const { return m_tappable; }
    VisitorGeneric* Visitor() const { return m_visitor; }

    Engine::Vector3 TapPosition() const override { return transform()->position(); }
    float TapRadius() const override { return m_tapRadius; }
    void OnLikeTapped() override;

    void OnDisable() override { LikeTapTargets::Remove(this); }
    void OnDestroy() override {
        DisableNote();
        m_visitor = nullptr;
    }

private:
    VisitorGeneric* m_visitor = nullptr;
    bool m_tappable = false;
};

class MusicalNoteVisuals : public Engine::Behaviour, public IMusicalNoteHolder {
public:
    Engine::Vector3 m_anchorOffset{0, 1.4f, 0};
    int m_order = 42;  // over the visitor's pictures and its like bubble
    // Clip lengths (seconds) of the panel's spawn and closing; the closing delays the panel's end.
    float m_spawnTime = 0.2f;
    float m_closingTime = 0.25f;

    void SetMusicalNoteObject(const ParkFeatures::MusicalNote& musicalNote) override;
    void HideMusicalNoteObject(bool immediately) override;
    bool NoteShown() const override { return m_shown; }

    MusicalNoteButtonPanel* ButtonPanel() const { return m_musicalNoteButtonPanel.Get(); }
    Engine::GameObject* NoteObject() const { return m_musicalNoteObj.Get(); }

    void OnDisable() override;

private:
    Engine::Routine CloseRoutine();
    Engine::Routine SpawnRoutine();
    void DestroyPanel();

    bool m_shown = false;
    Engine::Ref<MusicalNoteButtonPanel> m_musicalNoteButtonPanel;
    Engine::Ref<Engine::GameObject> m_musicalNoteObj;
};

}  // namespace Bustlefield::Visitors

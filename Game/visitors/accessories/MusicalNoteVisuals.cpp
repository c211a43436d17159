/*
 * Shows a musical note over a visitor, animates its arrival and departure, and reports when it can
 * no longer be tapped. Each note gets a new panel, which joins the tap targets when bound to its
 * visitor, grows to full size and waits. Hiding ends the tapping first and then shrinks the panel
 * before destroying it, or destroys it at once. Only one animation may run at a time, since both
 * write the panel's scale, so each start is preceded by stopping the routines.
 */
#include "Game/visitors/accessories/MusicalNoteVisuals.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

void MusicalNoteButtonPanel::SetmusicalNoteButtonMethod(VisitorGeneric* visitor, const ParkFeatures::MusicalNote& musicalNote) {
    m_visitor = visitor;
    if (m_musicalNoteSprite) m_musicalNoteSprite->SetSprite(musicalNote.sprite);
    m_tappable = true;
    LikeTapTargets::Add(this);
}

void MusicalNoteButtonPanel::DisableNote() {
    LikeTapTargets::Remove(this);
    // Closing, destroying the panel and its OnDestroy can each come through here for the same
    // note. The flag lets only the first raise the event; a second one would make listeners count
    // the note out twice.
    if (!m_tappable) return;
    m_tappable = false;
    VEventManager::EventManager::Instance().Raise(GameEvents::MusicalNoteDisappeared());
}

void MusicalNoteButtonPanel::OnLikeTapped() {
    if (m_tappable && m_visitor) m_visitor->OnCollectMusicalNote();
}

void MusicalNoteVisuals::SetMusicalNoteObject(const ParkFeatures::MusicalNote& musicalNote) {
    StopAllCoroutines();
    // A panel still closing from the last note goes at once: one panel per visitor.
    if (m_musicalNoteObj) DestroyPanel();
    // Stays true through the closing animation until DestroyPanel, so NoteShown covers a shrinking
    // note too.
    m_shown = true;
    auto* panel = Engine::GameObject::Create("MusicalNote", transform());
    panel->transform()->SetLocalPosition(m_anchorOffset);
    auto* image = panel->AddComponent<Engine::SpriteRenderer>();
    image->SetSortingOrder(m_order);
    auto* button = panel->AddComponent<MusicalNoteButtonPanel>();
    button->m_musicalNoteSprite = image;
    button->SetmusicalNoteButtonMethod(GetComponent<VisitorGeneric>(), musicalNote);
    m_musicalNoteObj = Engine::Ref<Engine::GameObject>(panel);
    m_musicalNoteButtonPanel = Engine::Ref<MusicalNoteButtonPanel>(button);
    panel->SetActive(true);
    StartCoroutine(SpawnRoutine());
}

Engine::Routine MusicalNoteVisuals::SpawnRoutine() {
    // The spawn clip: the panel grows from nothing, then idles at full size.
    float elapsed = 0;
    while (elapsed < m_spawnTime) {
        if (auto* panel = m_musicalNoteObj.Get()) {
            // With the default 0.2 seconds, 0.05 seconds elapsed gives a scale of 0.25.
            const float s = m_spawnTime > 0 ? elapsed / m_spawnTime : 1.f;
            panel->transform()->SetLocalScale({s, s, 1});
        }
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
    }
    // The last frame usually steps past the spawn time without reaching exactly 1, so the full
    // size is set here. A spawn time of 0 skips the loop and comes straight to this line.
    if (auto* panel = m_musicalNoteObj.Get()) panel->transform()->SetLocalScale({1, 1, 1});
}

void MusicalNoteVisuals::HideMusicalNoteObject(bool immediately) {
    // Since m_shown holds until the panel is destroyed, an immediate hide can still cut short a
    // closing that is already running.
    if (!m_shown) return;
    StopAllCoroutines();
    if (gameObject()->activeInHierarchy() && !immediately && m_musicalNoteObj) {
        // Tapping ends before the shrinking starts, so a note on its way out can no longer be
        // collected.
        if (auto* button = m_musicalNoteButtonPanel.Get()) button->DisableNote();
        StartCoroutine(CloseRoutine());
        return;
    }
    DestroyPanel();
}

Engine::Routine MusicalNoteVisuals::CloseRoutine() {
    // The closing clip: the panel shrinks away, then goes.
    float elapsed = 0;
    while (elapsed < m_closingTime) {
        if (auto* panel = m_musicalNoteObj.Get()) {
            // Runs from 1 down towards 0: with the default 0.25 seconds, 0.1 seconds elapsed gives
            // 0.6.
            const float s = m_closingTime > 0 ? 1.f - elapsed / m_closingTime : 0.f;
            panel->transform()->SetLocalScale({s, s, 1});
        }
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
    }
    DestroyPanel();
}

void MusicalNoteVisuals::DestroyPanel() {
    // Disables the note before the references are dropped, so that the event is raised now, not
    // when the engine gets to destroying the panel. After a normal closing this raises nothing
    // more.
    if (auto* button = m_musicalNoteButtonPanel.Get()) button->DisableNote();
    if (auto* panel = m_musicalNoteObj.Get()) {
        panel->SetActive(false);
        Engine::GameObject::Destroy(panel);
    }
    m_musicalNoteObj.Reset();
    m_musicalNoteButtonPanel.Reset();
    m_shown = false;
}

void MusicalNoteVisuals::OnDisable() {
    StopAllCoroutines();
    // A routine stopped mid-close would leave its panel behind.
    if (m_shown) DestroyPanel();
}

}  // namespace Bustlefield::Visitors

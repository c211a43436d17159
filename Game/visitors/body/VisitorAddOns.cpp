// The body's side of its add-ons: attaching them, passing the mood's moments
// on, and the copy the cloner makes of a visitor.
#include <algorithm>

#include "Engine/Physics/Physics2D.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/visitors/body/VisitorGeneric.h"

namespace Bustlefield::Visitors {

void VisitorGeneric::AttachAddOn(VisitorAddOn* addOn) {
    if (addOn && !m_addOns.Contains(addOn)) m_addOns.Append(addOn, addOn->HooksHeard());
}

void VisitorGeneric::DetachAddOn(VisitorAddOn* addOn) { m_addOns.Remove(addOn); }

void VisitorGeneric::SetFood(Food food, IBuildingAura* stand) {
    m_food = food;
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnFoodChanged(food, stand); });
}

bool VisitorGeneric::IsSlowedDown() const {
    for (size_t i = 0; i < m_addOns.size(); ++i)
        if (m_addOns[i]->SlowsVisitor()) return true;
    return false;
}

bool VisitorGeneric::IsImmuneToCold() const {
    for (size_t i = 0; i < m_addOns.size(); ++i)
        if (m_addOns[i]->ProtectsFromCold()) return true;
    return false;
}

void VisitorGeneric::ResetPukeLogic() {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->ResetPukeLogic(); });
}

void VisitorGeneric::SetPukeTimers() {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->SetPukeTimers(); });
}

void VisitorGeneric::OnNewCriticalState(MoodComponent component) {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnNewCriticalState(component); });
}

void VisitorGeneric::OnRemovedCriticalState(MoodComponent component) {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnRemovedCriticalState(component); });
}

void VisitorGeneric::StartEmotionAnim(MoodComponent component) {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->StartEmotionAnim(component); });
}

void VisitorGeneric::StopEmotionAnim(bool force) {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->StopEmotionAnim(force); });
}

void VisitorGeneric::SetMoodStage(int stage, EmotionCriticalState critical) {
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnMoodStageChanged(stage, critical); });
}

void VisitorGeneric::ShowEmotionChangeEffect(MoodComponent component, bool increasing) {
    TellAddOnsHearing(VisitorAddOn::kShowEmotionChangeEffect,
                      [&](VisitorAddOn* addOn) { addOn->ShowEmotionChangeEffect(component, increasing); });
}

void VisitorGeneric::PlayCloneParticles() {
    if (auto* pool = VFX::VFXPool::Instance()) pool->PlayVFX(kCloneEffect, transform(), true, 0);
}

void VisitorGeneric::PlaySparkles() {
    if (auto* pool = VFX::VFXPool::Instance()) pool->PlayVFX(kSparklesEffect, transform(), true, 0);
}

void VisitorGeneric::Clone(VisitorGeneric& source, bool playVFX) {
    if (&source == this) return;
    // 1.
    if (playVFX) {
        PlayCloneParticles();
        source.PlayCloneParticles();
    }
    // 2. The copy feels what the source feels.
    if (source.m_visitorMood) {
        if (!m_visitorMood) m_visitorMood = std::make_unique<VisitorMood>();
        m_visitorMood->InitFromMood(*source.m_visitorMood, this);
    }
    // 3. What it did and carries. The waits are copied record by record: a
    // shared record would count down twice as fast, and whichever visitor
    // drops it first would take it from the other.
    m_moveDelay = source.m_moveDelay;
    // The copy's visit ends with its source's.
    m_ridesTaken = source.m_ridesTaken;
    m_arrivedAt = source.m_arrivedAt;
    m_visitedBuildingIDs = source.m_visitedBuildingIDs;
    if (source.m_handObject != HandObjectType::None) SetHandObject(source.m_handObject);
    if (source.m_hat != HatType::None) SetHat(source.m_hat);
    m_visitorName = source.m_visitorName;
    m_rejectedBuildingIDs = source.m_rejectedBuildingIDs;
    // The food with its remaining time and the cold protection live with the
    // conditions; taken before the waits, as taking food ends the waits for food.
    if (source.m_food != Food::None) m_food = source.m_food;
    TellAddOns([&](VisitorAddOn* addOn) { addOn->CopyFrom(source); });
    m_infiniteTimers = source.m_infiniteTimers;
    m_attractionTimers = source.m_attractionTimers;
    NoteFirstWaits();
    // 4. A fresh copy plays no emotion animation; its visuals follow its mood.
    StopEmotionAnim(true);
    if (m_visitorMood) m_visitorMood->NeedToChangeVisual();
}

}  // namespace Bustlefield::Visitors

/*
 * Dresses a park to match its state through three independent components. The entrance works out
 * its gate afresh from the progress record on enable, on a VIP change and on each season pass
 * notice, so it tracks no previous gate. The sprite changer overwrites the look of its targets
 * with one matching set and keeps nothing to restore. The positioner spaces its active children,
 * at once on enable and start but at the end of the frame after an upgrade or evolution.
 */
#include "Game/parks/visuals/ParkVisuals.h"

#include <algorithm>
#include <cctype>

#include "Game/events/economy/VIPEvents.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IPassNotices.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

// ---- the entrance --------------------------------------------------------------------------------
ParkGates ParkGateFromName(const std::string& name) {
    // The match is case-sensitive: "silver" is logged as unknown and shows the normal gate, while
    // an empty name gives the same gate without an error.
    if (name.empty() || name == "Normal") return ParkGates::Normal;
    if (name == "Silver") return ParkGates::Silver;
    if (name == "Golden") return ParkGates::Golden;
    if (name == "Panda") return ParkGates::Panda;
    BFTLogger::LogError("[MainEntranceVisuals] unknown gate \"" + name + "\": the normal gate shows", "Parks");
    return ParkGates::Normal;
}

ParkGates MainEntranceVisuals::ChosenGate(const Progress::ProgressData& progress) {
    // A running pass outranks the saved gate without touching it: with "Golden" saved, Panda shows
    // until passFinish is set, then Golden returns.
    if (progress.setupPass && !progress.passFinish) return ParkGates::Panda;
    return ParkGateFromName(progress.parkGateId.value_or(std::string()));
}

void MainEntranceVisuals::InjectFrom(Engine::DI::Container& container) {
    container.Inject(this);
    // Old registrations are dropped before m_passManager is replaced, since a filled remover list
    // would make JoinPassNotices return early. A component not yet enabled joins later, in
    // OnEnable.
    LeavePassNotices();
    m_passManager = container.TryResolve<Tasks::IPassNotices>();
    if (isActiveAndEnabled()) JoinPassNotices();
}

void MainEntranceVisuals::OnEnable() {
    if (m_subscriptions.Empty()) m_subscriptions.Listen<Shops::VIPStatusChanged>(this, &MainEntranceVisuals::OnVIPStatusChanged);
    JoinPassNotices();
    SetGateVisuals();
}

void MainEntranceVisuals::OnDisable() {
    m_subscriptions.Clear();
    LeavePassNotices();
}

void MainEntranceVisuals::JoinPassNotices() {
    // A filled remover list marks the notices as joined, so both OnEnable and InjectFrom may call
    // this without registering twice.
    if (!m_passManager || !m_leavePassNotices.empty()) return;
    // Removers, not the manager: one that is gone before the entrance has nothing left to take out.
    for (auto* notice : {&m_passManager->PassAvailable(), &m_passManager->PassCountdownFinished()}) {
        notice->Add(this, [this] { SetGateVisuals(); });
        m_leavePassNotices.push_back(notice->Remover(this));
    }
}

void MainEntranceVisuals::LeavePassNotices() {
    // Clearing the list makes a second call do nothing, as when OnDestroy repeats OnDisable.
    for (auto& leave : m_leavePassNotices) leave();
    m_leavePassNotices.clear();
}

void MainEntranceVisuals::SetGateVisuals() {
    const ParkGates gate = m_playerService && m_playerService->IsPlayerDataLoaded() ? ChosenGate(m_playerService->Progress())
                                                                                     : ParkGates::Normal;
    // Every gate is set on each pass, so the one shown before goes off. If no entry carries the
    // chosen id, all of them end up hidden.
    for (const auto& g : m_gatesVisuals) g.ToggleGate(g.gateId == gate);
    if (auto* bus = m_busReder.Get()) {
        const std::string& sprite = gate == ParkGates::Panda ? m_busPandaSprite : m_busSprite;
        if (!sprite.empty()) bus->SetSprite(sprite);
    }
}

// ---- per-park swap -------------------------------------------------------------------------------
namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // unsigned char parameters matter too: std::tolower is undefined for negative values other
    // than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

const ParkVisualChanges* VisualSpritesChanger::TryToDoChanges(IParksManager* parksManager) {
    m_parksManager = parksManager;
    const ParkInfo* park = parksManager ? parksManager->CurrentPark() : nullptr;
    if (!park || park->parkType == ParkType::Main) return nullptr;
    auto it = std::find_if(m_parksToChange.begin(), m_parksToChange.end(),
                           [&](const ParkVisualChanges& c) { return SameIgnoringCase(c.parkId, park->id); });
    if (it == m_parksToChange.end()) return nullptr;
    Apply(*it);
    // Points into m_parksToChange, so it holds only until that vector is changed.
    return &*it;
}

void VisualSpritesChanger::Apply(const ParkVisualChanges& changes) {
    for (const auto& c : changes.spriteRendererToChange) {
        auto* r = c.spriteRenderer.Get();
        if (!r) continue;
        if (!c.newSprite.empty()) r->SetSprite(c.newSprite);
        r->SetColor(c.newColor);
    }
    for (const auto& c : changes.imageComponentToChange) {
        auto* image = c.imageComponent.Get();
        if (!image) continue;
        if (!c.newSprite.empty()) image->sprite = c.newSprite;
        image->color = c.newColor;
    }
    for (const auto& c : changes.proceduralPolygonToChange) {
        auto* shape = c.proceduralPolygon.Get();
        if (!shape) continue;
        shape->SetBodySettings(c.newBodySettings);
        shape->SetStrokeSettings(c.newStrokeSettings);
        shape->SetShadowSettings(c.newShadowSettings);
    }
    for (const auto& c : changes.animationsToChange) {
        auto* animation = c.animation.Get();
        if (!animation || !c.newAnimationClip) continue;
        // The old clip goes before the new one is added: removal is by name, and done afterwards
        // it could take out a new clip of the same name.
        if (auto current = animation->clip()) animation->RemoveClip(current->name());
        animation->AddClip(c.newAnimationClip, c.newAnimationClip->name());
        animation->SetClip(c.newAnimationClip);
        animation->Play();
    }
}

// ---- row layout ----------------------------------------------------------------------------------
void AttractionElementsPositioner::OnEnable() {
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &AttractionElementsPositioner::OnBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::EvolutionFinished>(this, &AttractionElementsPositioner::OnEvolutionFinished);
    // Upgrades made while this was disabled were not heard, so the row is laid out again at once.
    UpdatePositions();
}

void AttractionElementsPositioner::Start() {
    if (m_buildingId.empty())
        if (auto* building = GetComponentInParent<ParkBuildings::IBuildingIdentity>()) m_buildingId = building->CatalogueBuildingId();
    UpdatePositions();
}

void AttractionElementsPositioner::OnDisable() {
    m_subscriptions.Clear();
    // The handle must be reset as well as stopped: while m_pending is set,
    // UpdatePositionsAtEndOfFrame refuses to schedule another layout.
    if (m_pending) StopCoroutine(*m_pending);
    m_pending.reset();
}

void AttractionElementsPositioner::UpdatePositionsAtEndOfFrame() {
    // Several events in one frame share a single pending layout.
    if (m_pending || !gameObject()->activeInHierarchy()) return;
    m_pending = StartCoroutine(EndOfFrameRoutine());
}

Engine::Routine AttractionElementsPositioner::EndOfFrameRoutine() {
    co_await Engine::Wait::EndOfFrame();
    m_pending.reset();
    UpdatePositions();
}

void AttractionElementsPositioner::UpdatePositions() {
    std::vector<Engine::Transform*> active;
    for (auto* child : transform()->children())
        if (child->gameObject()->activeSelf()) active.push_back(child);
    // One active child sits at the centre like any row of one.
    const float n = static_cast<float>(active.size());
    // The second term shifts the row back by half its length. With an offset of 2 along x, three
    // children sit at -2, 0 and 2, and two at -1 and 1. All three axes of the local position are
    // overwritten.
    for (size_t k = 0; k < active.size(); ++k)
        active[k]->SetLocalPosition(m_offset * static_cast<float>(k) - m_offset * ((n - 1) * 0.5f));
}

void AttractionElementsPositioner::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    // With no building id set or found, events are ignored and the row changes only on enable, on
    // start or by a direct call.
    if (!m_buildingId.empty() && e.buildingId == m_buildingId) UpdatePositionsAtEndOfFrame();
}

void AttractionElementsPositioner::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (!m_buildingId.empty() && e.buildingId == m_buildingId) UpdatePositionsAtEndOfFrame();
}

}  // namespace Bustlefield::ParksSystem

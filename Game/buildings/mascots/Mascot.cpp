/*
 * Runs a placed mascot, which either serves visitors in timed turns or boosts the buildings inside
 * its aura, depending on the influence type in its config row. Start settles the id and SetUp
 * loads the row, after which FixedUpdate drives the timer, the turns and the building scans.
 * Visitors are served by an area turn or on direct contact, and both paths share one timer and one
 * busy flag. With synchronization on, effects wait in a queue that the animation coroutine
 * empties. Boosted buildings live in two parallel lists that must change together. RemoveMascot
 * takes the boosts back and clears the saved placement.
 */
#include "Game/buildings/mascots/Mascot.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/buildings/placed/AuraBoosts.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/types/MascotIds.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Mascot {

using Gacha::InfluenceType;
using Gacha::MascotEffect;
using ParkBuildings::BoostType;
using ParkBuildings::IBoostable;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Mascot";
// The trigger of a mascot that attracts visitors reaches just past its own touch circle.
constexpr float AURA_RADIUS_OFFSET = 0.1f;
constexpr const char* kStashReason = "回收吉祥物";
}  // namespace

void Mascot::InjectFrom(Engine::DI::Container& container) {
    container.Inject(static_cast<Building*>(this));
    // The manager can stay null; Start then keeps the id that CurrentMascotId returned.
    m_mascotsManager = container.TryResolve<IMascotsManager>();
}

void Mascot::Awake() {
    // Set ahead of the base's Awake, so the base code already sees a mascot.
    m_isMascot = true;
    Building::Awake();
    // The draggable's extra test of a spot: the mascot is gone with its object, the test then passes.
    if (auto* draggable = GetComponent<ParksSystem::DraggableDecoration>())
        draggable->badlyPlacedChecker.push_back([self = Engine::Ref<Mascot>(this)] {
            const Mascot* mascot = self.Get();
            if (!mascot) return false;
            const Engine::Vector3 p = mascot->transform()->position();
            // The test is centred on the touch circle, not on the object's origin; without a
            // collider the two are taken as the same.
            const Engine::Vector2 offset = mascot->m_collider ? mascot->m_collider->offset() : Engine::Vector2{0, 0};
            return mascot->CoversAQueueMouth({p.x + offset.x, p.y + offset.y});
        });
}

// Gives the largest radius at which this mascot can hold visitors. With a touch radius of 1.5 and
// an attraction aura of 4 the result is 4, while a mascot that does not attract visitors gets 1.5.
// Before SetUp there is no m_info, so just the touch circle counts.
float Mascot::HoldingReach() const {
    float reach = m_collider ? m_collider->radius() : 0.f;
    if (AttractVisitorsByConfig()) {
        // Its own aura's trigger reaches just past its circle; the attraction as far as the influence area.
        reach = std::max(reach, (m_collider ? m_collider->radius() : 1.f) + AURA_RADIUS_OFFSET);
        if (m_visitorsAttractionAura) reach = std::max(reach, m_visitorsAttractionAura->radius());
        else if (m_info) reach = std::max(reach, static_cast<float>(m_info->InfluenceArea()));
    }
    return reach;
}

// Queues that do not belong to an attraction are no obstacle. A reach of zero covers nothing and
// skips the physics query.
bool Mascot::CoversAQueueMouth(Engine::Vector2 at) const {
    const float reach = HoldingReach();
    if (reach <= 0.f) return false;
    for (Engine::Collider2D* hit : Engine::Physics2D::OverlapCircleAll(at, reach)) {
        if (!hit) continue;
        auto* queue = hit->GetComponent<ParkBuildings::QueueController>();
        if (queue && queue->m_isAttractionQueue) return true;
    }
    return false;
}

void Mascot::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<UpdateMascotLevelEvent>(this, &Mascot::OnUpdateMascotLevel);
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &Mascot::OnMascotPlaced);
    m_subscriptions.Listen<GameEvents::MascotRemoved>(this, &Mascot::OnMascotRemoved);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &Mascot::OnParkUninitialised);
    // The callbacks capture this, so OnDisable has to set them back to null; otherwise the aura
    // could still call into a disabled or destroyed mascot.
    if (m_effectAura) {
        m_effectAura->EnterAuraTriggered = [this](Engine::Component* c) { OnEnterAura(c); };
        m_effectAura->ExitAuraTriggered = [this](Engine::Component* c) { OnExitAura(c); };
    }
}

void Mascot::OnDisable() {
    Building::OnDisable();
    m_subscriptions.Clear();
    if (m_effectAura) {
        m_effectAura->EnterAuraTriggered = nullptr;
        m_effectAura->ExitAuraTriggered = nullptr;
    }
}

// The order matters: the unique id is built from the final mascot id, and SetUp looks the config
// row up by it. m_mascotIdChecked keeps an id that was already translated from being translated
// again.
void Mascot::Start() {
    // The template's id once: an old id read as the catalogue's, then as the current park plays it.
    if (!m_mascotIdChecked) {
        m_mascotId = CurrentMascotId(m_mascotId);
        if (m_mascotsManager) m_mascotId = m_mascotsManager->GetMascotId(m_mascotId);
        m_mascotIdChecked = true;
    }
    // No catalogue row: the mascot's own set-up stands in for the building's binding.
    if (auto* session = RunSession()) SetUniqueId("mascot_" + m_mascotId + "_" + std::to_string(session->NewBuildingId()));
    SetUp();
}

void Mascot::SetUp() {
    // m_setUp becomes true only once a row is found. Without one it stays false, which keeps
    // FixedUpdate and ServeOnContact idle, and a later call may try again.
    if (m_setUp) return;
    const ::Config* config = m_gameConfig;
    const MascotInfo::Row* row = nullptr;
    // The loop does not stop at a match, so with duplicate ids the last row wins.
    if (config && config->HasData())
        for (const auto& r : config->Mascots())
            if (r.id == m_mascotId) row = &r;
    if (!row) {
        BFTLogger::LogError("[Mascot] " + m_mascotId + " has no mascots row: the placed mascot influences nothing", kTag);
        if (m_effectAura) m_effectAura->gameObject()->SetActive(false);
        return;
    }
    m_setUp = true;
    m_info = std::make_unique<MascotInfo>(row, GetLevel());
    // m_listMascotEffectsBoostable and m_boostedOwners are cleared together because entry i of one
    // belongs to entry i of the other.
    m_listMascotEffectsBoostable.clear();
    m_boostedOwners.clear();
    m_listMascotEffectsVisitors.clear();
    if (m_effectAura) m_effectAura->Setup(m_info->InfluenceType());
    if (!row->emotionEffect.empty()) {
        m_moodAffector = std::make_unique<Visitors::MoodAffector>(m_emotionManager);
        m_moodAffector->InitFromConfig(row->emotionEffect, {"mascots", row->id, "emotionEffect"});
    }
    m_emotionsToBlock.clear();
    // A name that does not parse is logged and skipped; the other names of the row still take
    // effect.
    for (const auto& name : row->blockEmotion) {
        if (auto component = Visitors::ParseMoodComponent(name)) m_emotionsToBlock.push_back(*component);
        else BFTLogger::LogErrorOnce("can't parse emotion " + name + DataPlace{"mascots", row->id, "blockEmotion"}.Text(), kTag);
    }
    UpdateValues();
    m_listSynchronizationAnimationRequest.clear();
    // Requested before the routine starts, so its first cycle already has a clip to play.
    RequestClip(m_idleAnimationClip);
    StartAnimationRoutine();
}

// Answers 0 while the player data is not loaded. The level is read again when an
// UpdateMascotLevelEvent for this id arrives.
int32_t Mascot::GetLevel() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().GetMascotLevel(m_mascotId) : 0;
}

// Needs m_info, so it is false before SetUp, and with it VisitorCanEnter.
bool Mascot::AttractVisitorsByConfig() const {
    return m_info && m_info->VisitorsWaitSeconds() > 0 && m_info->InfluenceType() == InfluenceType::Visitor;
}

bool Mascot::OnlyAffectsSingleVisitor() const {
    return m_info && m_info->InfluenceType() == InfluenceType::Visitor && m_info->ItemsServedPerTurn() == 1;
}

// Pushes the level's numbers into the auras and the mood effect, and restarts the influence timer.
// It runs at set-up and after each level change.
void Mascot::UpdateValues() {
    if (!m_info) return;
    float custom = 0.f;
    // For an attracting mascot the aura gets its own radius, slightly wider than the touch circle:
    // a collider radius of 1.5 gives 1.6. For the others custom stays 0.
    if (AttractVisitorsByConfig()) custom = m_collider ? m_collider->radius() + AURA_RADIUS_OFFSET : 1.f;
    const float area = static_cast<float>(m_info->InfluenceArea());
    if (m_effectAura) m_effectAura->SetRadius(area, area > 0, custom);
    if (m_visitorsAttractionAura) m_visitorsAttractionAura->SetRadius(area);
    // Mascot levels count from 1 and the mood affector's from 0, so level 1 is passed on as 0.
    if (m_moodAffector) m_moodAffector->SetLevel(m_info->Level() - 1);
    ResetTimer();
}

void Mascot::ResetTimer() { m_influenceRateTimer = m_info ? m_info->InfluenceRateSeconds() : 0.f; }

// References whose visitor is gone are left out, so the result can be shorter than the stored
// list. It holds plain pointers and is meant for use at once, not for keeping.
std::vector<Visitors::VisitorGeneric*> Mascot::WaitingVisitors() const {
    std::vector<Visitors::VisitorGeneric*> out;
    for (const auto& v : m_listMascotEffectsVisitors)
        if (auto* visitor = v.Get()) out.push_back(visitor);
    return out;
}

// ---- visitors ---------------------------------------------------------------------------------

bool Mascot::VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) {
    return visitor && visitor->CanEnterBuilding(this, alreadyInQueue) && !visitor->HasVisited(GetUniqueId()) &&
           AttractVisitorsByConfig();
}

float Mascot::GetWaitingTime() const { return m_info ? m_info->VisitorsWaitSeconds() : 0.f; }

void Mascot::FixedUpdate() {
    Building::FixedUpdate();
    if (!m_setUp || !m_parkInitialised || m_removed || !m_info) return;
    const float step = Engine::Time::fixedDeltaTime();
    // The countdown sits behind the type test, so it does not run for visitor mascots. The scan
    // sets it back to kAuraScanSeconds.
    if (m_info->InfluenceType() != InfluenceType::Visitor && (m_nextAuraScan -= step) <= 0.f) ScanBuildingsInAura();
    // While a delay is pending the method ends here, so the influence timer stands still and no
    // second turn can begin.
    if (m_turnDelay) {
        // An area turn waits for its delay.
        *m_turnDelay -= step;
        if (*m_turnDelay <= 0.f) ServeTurn();
        return;
    }
    // The mascot is ready once the timer is below zero; exactly zero still waits. With a rate of 1
    // s and steps of 0.25 s the fourth step reaches 0 and the fifth makes it ready. The timer then
    // rests below zero, so a visitor arriving later need not wait a full period.
    if (m_influenceRateTimer >= 0.f) m_influenceRateTimer -= step;
    if (m_influenceRateTimer >= 0.f || m_info->InfluenceType() != InfluenceType::Visitor || m_applyingMascotEffectOnVisitors) return;
    // Visitors that went back to the pool while waiting are forgotten.
    std::erase_if(m_listMascotEffectsVisitors, [&](const auto& v) { return !v.Get() || v.Get()->HasVisited(GetUniqueId()); });
    if (m_listMascotEffectsVisitors.empty()) return;
    // Stays set until ServeTurn, or the animation routine, clears it. Meanwhile neither a new area
    // turn nor a contact serving can start.
    m_applyingMascotEffectOnVisitors = true;
    if (!m_syncAnimationAndVisitorEffect) {
        StartAreaTurn(m_secondsDelayToApplyEffectAfterAction);
        return;
    }
    // Both parts are needed: the routine takes a request from the queue only in a cycle whose clip
    // is the action clip.
    RequestClip(m_actionAnimationClip);
    m_listSynchronizationAnimationRequest.push_back(
        {.delaySecondsToApplyEffect = m_secondsDelayToApplyEffectAfterAction, .specificVisitor = {}, .forVisitor = false});
}

// A delay of zero or less serves within this call; a longer one is counted down by FixedUpdate. A
// delay of 0.5 s with steps of 0.25 s serves on the second step.
void Mascot::StartAreaTurn(float delay) {
    m_applyingMascotEffectOnVisitors = true;
    m_turnDelay = delay;
    if (*m_turnDelay <= 0.f) ServeTurn();
}

void Mascot::ServeTurn() {
    // Emptied first, as FixedUpdate takes a set value for a turn still waiting.
    m_turnDelay.reset();
    // One that went back to the pool, or was served already (it walked out of the aura and in again),
    // takes no place in the turn.
    std::erase_if(m_listMascotEffectsVisitors, [&](const auto& v) { return !v.Get() || v.Get()->HasVisited(GetUniqueId()); });
    // The inner max matters because a negative count cast to size_t would turn into a huge number.
    // With 3 per turn and 2 waiting, n is 2; with 5 waiting, 3 are served and 2 stay for the next
    // turn.
    const size_t n = std::min(static_cast<size_t>(std::max(m_info->ItemsServedPerTurn(), 0)), m_listMascotEffectsVisitors.size());
    if (n > 0) {
        // One random choice for the whole group.
        if (m_moodAffector) m_moodAffector->ChooseRandomEffect();
        for (size_t i = 0; i < n; ++i) ApplyEffectToVisitor(m_listMascotEffectsVisitors[i].Get());
        // The first n leave the list even when ApplyEffectToVisitor refused them, so a visitor
        // that cannot be served does not block the head of the line.
        m_listMascotEffectsVisitors.erase(m_listMascotEffectsVisitors.begin(), m_listMascotEffectsVisitors.begin() + static_cast<long>(n));
        // A turn that served is shown, even when its visitors walked on before the clip came round.
        if (!m_syncAnimationAndVisitorEffect) RequestClip(m_actionAnimationClip);
    }
    // The timer restarts even when nobody was left to serve, and the busy flag is released on that
    // path too.
    ResetTimer();
    m_applyingMascotEffectOnVisitors = false;
}

void Mascot::OnTriggerEnter2D(Engine::Collider2D* other) { ServeOnContact(ParkBuildings::TouchingVisitor(other)); }

// Stay makes the same attempt as enter, because the timer may still be running at first touch; the
// visitor is then served on a later step of the same contact.
void Mascot::OnTriggerStay2D(Engine::Collider2D* other) { ServeOnContact(ParkBuildings::TouchingVisitor(other)); }

// Direct serving, for mascots that serve one visitor per turn. True means the visitor was served
// or, with synchronization, merely queued for the next action cycle.
bool Mascot::ServeOnContact(Visitors::VisitorGeneric* visitor) {
    if (!visitor || !m_setUp || !m_parkInitialised || m_removed || !m_info) return false;
    if (m_influenceRateTimer >= 0.f || m_applyingMascotEffectOnVisitors || !OnlyAffectsSingleVisitor()) return false;
    if (!visitor->CanEnterBuilding(this, true)) return false;
    if (m_syncAnimationAndVisitorEffect) {
        // The contact goes on every physics step until the action cycle comes: the visitor is queued once.
        for (const auto& r : m_listSynchronizationAnimationRequest)
            if (r.forVisitor && r.specificVisitor.Get() == visitor) return false;
        RequestClip(m_actionAnimationClip);
        m_listSynchronizationAnimationRequest.push_back(
            {.delaySecondsToApplyEffect = 0.f, .specificVisitor = Engine::Ref<Visitors::VisitorGeneric>(visitor), .forVisitor = true});
        return true;
    }
    m_applyingMascotEffectOnVisitors = true;
    if (m_moodAffector) m_moodAffector->ChooseRandomEffect();
    const bool served = ApplyEffectToVisitor(visitor);
    // A refused visitor costs nothing: the timer stays run down and the next contact can be served
    // at once.
    if (served) {
        ResetTimer();
        RequestClip(m_actionAnimationClip);
    }
    m_applyingMascotEffectOnVisitors = false;
    return served;
}

// False means nothing was changed on the visitor. The visited test is repeated here because a
// queued visitor may have been served between the request and the action cycle.
bool Mascot::ApplyEffectToVisitor(Visitors::VisitorGeneric* visitor) {
    if (!visitor || !m_info || !m_info->Config() || visitor->HasVisited(GetUniqueId())) return false;
    // A kind that wears a hat of its own (the alien, the ghost) keeps it and takes nothing else either.
    if (visitor->HasOwnHat()) return false;
    auto* conditions = visitor->gameObject()->GetComponent<Visitors::VisitorConditions>();
    // A visitor already wearing this hat gets no new one and raises no event. The call with false
    // comes before the switch below, so for a ColdResistance mascot the last call is the one with
    // true.
    if (m_info->Hat() != Visitors::HatType::None && m_info->Hat() != visitor->Hat()) {
        visitor->SetHat(m_info->Hat());
        if (conditions) conditions->AddColdResistance(false);
        EventManager::Instance().Raise(GameEvents::MascotGaveHat{.mascotId = m_mascotId});
    }
    if (m_info->HandObject() != Visitors::HandObjectType::None && m_info->HandObject() != visitor->HandObject())
        visitor->SetHandObject(m_info->HandObject());
    // The order counts: old blocks are lifted first when a hand object is given, then the mood
    // effect is applied, and the mascot's own blocks come last so that the clearing cannot undo
    // them.
    if (auto* mood = visitor->GetMood()) {
        if (m_info->HandObject() != Visitors::HandObjectType::None) mood->ClearBlockedEffects();
        if (m_moodAffector && !m_moodAffector->IsEmpty()) m_moodAffector->ApplyToVisitorMood(mood, false, 0, false, false, true, false);
        for (auto component : m_emotionsToBlock) mood->SetBlockedEmotion(component);
    }
    switch (m_info->Effect()) {
        case MascotEffect::ColdResistance:
            if (conditions) conditions->AddColdResistance(true);
            break;
        // The efficiency is a percentage added to 1: 25 becomes a factor of 1.25. The cast comes
        // before the division, which would otherwise cut off the fraction.
        case MascotEffect::FoodConsumption:
            if (conditions)
                conditions->AddFoodConsumptionBoost(static_cast<float>(m_info->InfluenceEfficiency()) / 100.f + 1.f,
                                                    Visitors::FoodConsumptionBoost::HandObject);
            break;
        case MascotEffect::Clone: {
            const Engine::Vector3 from = transform()->position();
            const Engine::Vector3 at = visitor->transform()->position();
            Engine::Vector3 d{at.x - from.x, at.y - from.y, at.z - from.z};
            // With the mascot at (0, 0, 0) and the visitor at (3, 4, 0) the length is 5 and the
            // clone appears at (3.6, 4.8, 0). If both stand on one point there is no direction,
            // and the visitor's own position is used instead of dividing by zero.
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // One unit beyond the visitor, away from the mascot.
            const Engine::Vector3 spot = length < 0.00001f ? at : Engine::Vector3{at.x + d.x / length, at.y + d.y / length, at.z + d.z / length};
            EventManager::Instance().Raise(GameEvents::CloneVisitor{
                .visitor = visitor, .position = spot, .originalMoveDelay = 0.5f, .playVFX = true});
            break;
        }
        default:
            break;
    }
    // Marked with the unique id, the same key the HasVisited tests in this class use, and not with
    // m_mascotId.
    visitor->SetUsedMascotId(GetUniqueId());
    return true;
}

// ---- the aura -------------------------------------------------------------------------------

IBoostable* Mascot::BoostableOf(Engine::Component* component) const {
    // Null means the component takes no boost: this mascot itself, other mascots and trophies,
    // buildings without a config, and categories other than food and attractions. The aura methods
    // rely on it both to filter and to find the list entry again.
    auto* building = dynamic_cast<Building*>(component);
    if (!building || building == this || building->IsMascotOrTrophy() || !building->Config()) return nullptr;
    if (building->GetBuildingType() == ParkBuildings::BuildingType::Food) return dynamic_cast<IBoostable*>(building);
    // A ride carries its boosts itself (it shows the marker); another attraction through its stat block.
    if (building->Config()->category == ParkBuildings::BuildingCategory::Attraction) {
        if (auto* ride = dynamic_cast<IBoostable*>(building)) return ride;
        return building->GetModulesInfo();
    }
    return nullptr;
}

void Mascot::OnEnterAura(Engine::Component* component) {
    if (!m_info || m_removed) return;
    if (auto* visitor = dynamic_cast<Visitors::VisitorGeneric*>(component)) {
        // A visitor is listed once at most, and not after being served. The list does not own it,
        // so a listed visitor may vanish and is weeded out before each turn.
        if (!visitor->CanEnterBuilding(this, Visitors::VisitorGeneric::QueueState::Any)) return;
        if (visitor->HasVisited(GetUniqueId())) return;  // served once, never again
        for (const auto& v : m_listMascotEffectsVisitors)
            if (v.Get() == visitor) return;
        m_listMascotEffectsVisitors.emplace_back(visitor);
        if (!m_syncAnimationAndVisitorEffect) RequestClip(m_actionAnimationClip);
        return;
    }
    if (IBoostable* boostable = BoostableOf(component)) {
        // Boostables are compared by pointer, so entering again while still listed adds no second
        // boost.
        if (std::find(m_listMascotEffectsBoostable.begin(), m_listMascotEffectsBoostable.end(), boostable) !=
            m_listMascotEffectsBoostable.end())
            return;
        m_pendingBoostableToApplyBoosts.push_back(boostable);
        // While the player still moves it, the boost waits for the confirmed spot (MascotPlaced).
        if (!m_placement || !m_placement->IsActive) ApplyBoosts();
        // Listed even when the boost itself is still pending, so repeated scans do not queue it
        // twice. The owner goes in at the same index; once it turns null, the building is gone and
        // the raw boostable pointer must not be used.
        m_listMascotEffectsBoostable.push_back(boostable);
        m_boostedOwners.emplace_back(dynamic_cast<Building*>(component));
        if (!m_syncAnimationAndVisitorEffect) RequestClip(m_actionAnimationClip);
        return;
    }
    BFTLogger::LogError("[Mascot] OnEnterAuraTriggered: triggering component not supported", kTag);
}

void Mascot::ScanBuildingsInAura() {
    m_nextAuraScan = kAuraScanSeconds;
    if (!m_effectAura || !m_info || m_removed || m_info->InfluenceType() == InfluenceType::Visitor) return;
    // While the player still moves it, the buildings wait for the confirmed spot.
    if (m_placement && m_placement->IsActive) return;
    // Buildings stand still and carry no body: their aura contacts are never reported, so the aura is looked over.
    std::vector<Engine::Component*> inside;
    // An inactive aura object counts as radius 0, which leaves no building inside.
    const float radius = m_effectAura->gameObject()->activeInHierarchy() ? m_effectAura->Radius() : 0.f;
    if (radius > 0.f) {
        const Engine::Vector3 at = m_effectAura->transform()->position();
        for (Engine::Collider2D* collider : Engine::Physics2D::OverlapCircleAll({at.x, at.y}, radius)) {
            Engine::Component* found = m_effectAura->FindComponent(collider);
            // Several colliders can lead to one component, so duplicates are dropped before the
            // lists are compared.
            if (found && BoostableOf(found) && std::find(inside.begin(), inside.end(), found) == inside.end()) inside.push_back(found);
        }
    }
    // The mascot's enter and leave take the component found: each boosted entry is named by its building.
    ParkBuildings::RescanAura(
        m_boostedOwners, m_listMascotEffectsBoostable, inside,
        [this](size_t i) { return static_cast<Engine::Component*>(m_boostedOwners[i].Get()); },
        [this](Engine::Component* c) { OnExitAura(c); }, [this](Engine::Component* c) { OnEnterAura(c); });
    // Back to idle when the scan leaves neither a building nor a visitor. With synchronization the
    // routine asks for idle itself.
    if (!m_syncAnimationAndVisitorEffect && m_listMascotEffectsBoostable.empty() && m_listMascotEffectsVisitors.empty())
        RequestClip(m_idleAnimationClip);
}

void Mascot::OnExitAura(Engine::Component* component) {
    if (auto* visitor = dynamic_cast<Visitors::VisitorGeneric*>(component)) {
        std::erase_if(m_listMascotEffectsVisitors, [&](const auto& v) { return v.Get() == visitor; });
        // The clip goes idle after the action cycle in hand (the animation's routine): a visitor served
        // on contact and gone at once is still shown served.
        return;
    }
    if (IBoostable* boostable = BoostableOf(component)) {
        auto it = std::find(m_listMascotEffectsBoostable.begin(), m_listMascotEffectsBoostable.end(), boostable);
        if (it == m_listMascotEffectsBoostable.end()) return;
        m_pendingBoostableToApplyBoosts.clear();
        // The boost is taken back under the same id and type with which ApplyBoosts added it.
        boostable->RemoveBoost(m_mascotId, GetBoostType());
        // The owner goes first because its index is computed from it, and erasing from the other
        // list would invalidate that iterator.
        m_boostedOwners.erase(m_boostedOwners.begin() + (it - m_listMascotEffectsBoostable.begin()));
        m_listMascotEffectsBoostable.erase(it);
        if (!m_syncAnimationAndVisitorEffect && m_listMascotEffectsBoostable.empty()) RequestClip(m_idleAnimationClip);
        return;
    }
    BFTLogger::LogError("[Mascot] OnEnterAuraTriggered: triggering component not supported", kTag);
}

// The mapping is shared with the trophies. Without m_info the effect None is mapped, and
// GetBoostValue answers 1.
BoostType Mascot::GetBoostType() const {
    return ParkBuildings::TrophyBuilding::BoostTypeOf(m_info ? m_info->Effect() : MascotEffect::None);
}

float Mascot::GetBoostValue() const {
    return m_info ? ParkBuildings::TrophyBuilding::BoostValueOf(m_info->Effect(), m_info->InfluenceEfficiency()) : 1.f;
}

// Emptied after use, so a second call adds nothing twice. Without m_info the pending entries stay
// where they are.
void Mascot::ApplyBoosts() {
    if (!m_info) return;
    for (IBoostable* b : m_pendingBoostableToApplyBoosts) b->AddBoost(m_mascotId, GetBoostType(), m_info->InfluenceType(), GetBoostValue());
    m_pendingBoostableToApplyBoosts.clear();
}

// ---- events ---------------------------------------------------------------------------------

void Mascot::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    // Compared by mascot id, not by object.
    if (!e.mascot || e.mascot->id != m_mascotId) return;
    ApplyBoosts();
    // The buildings around the confirmed spot at once, not at the next look.
    ScanBuildingsInAura();
}

// The new values go into m_info first, since the radius, the timer and the boost value are all
// read from it. Only the service and ticket boosts are then added again to the buildings already
// listed, with entries skipped whose building is gone.
void Mascot::OnUpdateMascotLevel(const UpdateMascotLevelEvent& e) {
    if (e.mascotId != m_mascotId || !m_info) return;
    m_info->UpdateValues(GetLevel());
    UpdateValues();
    const auto effect = m_info->Effect();
    if (effect != MascotEffect::BoostService && effect != MascotEffect::BoostTicket) return;
    for (size_t i = 0; i < m_listMascotEffectsBoostable.size(); ++i)
        if (m_boostedOwners[i]) m_listMascotEffectsBoostable[i]->AddBoost(m_mascotId, GetBoostType(), m_info->InfluenceType(), GetBoostValue());
    EventManager::Instance().Raise(
        GameEvents::MascotBoostUpdated{.boostApplierId = m_mascotId, .value = GetBoostValue()});
}

// From here on FixedUpdate and ServeOnContact return at once, so no turn, scan or contact serving
// starts while the park is taken down.
void Mascot::OnParkUninitialised(const GameEvents::ParkUninitialised&) { m_parkInitialised = false; }

void Mascot::OnSelected() {
    // The selection is stored before the menu is requested, so a listener that opens it can
    // already find this mascot.
    if (auto* session = RunSession()) session->SelectMascot(Engine::Ref<Mascot>(this));
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    m_selected = true;
    if (m_effectAura) m_effectAura->ShowInfluenceArea(true);
}

void Mascot::OnMascotRemoved(const GameEvents::MascotRemoved& e) {
    // Events with onConflict set are ignored because TryRemoveBuilding raises them itself and then
    // removes the mascot directly.
    if (e.mascot != this || e.onConflict) return;
    RemoveMascot();
}

bool Mascot::TryRemoveBuilding() {
    EventManager::Instance().Raise(GameEvents::MascotRemoved{.mascot = this, .onConflict = true});
    RemoveMascot();
    return true;
}

void Mascot::RemoveMascot() {
    // Removal runs once; the flag also stops the aura callbacks and FixedUpdate, as the object may
    // still receive calls after Destroy.
    if (m_removed) return;
    m_removed = true;
    for (size_t i = 0; i < m_listMascotEffectsBoostable.size(); ++i) {
        // A building that no longer exists has nothing to take back, and its boostable pointer
        // would dangle.
        if (!m_boostedOwners[i]) continue;
        try {
            m_listMascotEffectsBoostable[i]->RemoveBoost(m_mascotId, GetBoostType());
        } catch (const std::exception& error) {
            // One building's failure must not leave the others boosted.
            BFTLogger::LogError(std::string("[Mascot] a boost could not be taken back: ") + error.what(), kTag);
        }
    }
    m_listMascotEffectsBoostable.clear();
    m_boostedOwners.clear();
    m_pendingBoostableToApplyBoosts.clear();
    m_listMascotEffectsVisitors.clear();
    StopAnimationRoutine();
    m_listSynchronizationAnimationRequest.clear();
    m_turnDelay.reset();
    if (m_effectAura) m_effectAura->ShowInfluenceArea(false);
    m_applyingMascotEffectOnVisitors = false;
    m_currentAnimationClipRequested.reset();
    // The placed object's entries go from the save; the mascot's progress stays.
    Engine::GameObject* placed = m_placement ? m_placement->gameObject() : gameObject();
    // The saved entries are keyed by the object's name, so they are erased while that object can
    // still be read. The save comes at the end of the method and therefore already lacks them.
    if (auto* park = CurrentParkData()) {
        if (park->decorations) park->decorations->erase(placed->name());
        if (park->objectPositions) park->objectPositions->erase(placed->name());
    }
    if (m_placement) m_placement->HidePlacementConfirmation();
    Engine::GameObject::Destroy(placed);
    if (m_playerService) m_playerService->Save(kStashReason, false);
}

void Mascot::OnDestroy() {
    // Stopping the coroutines comes first, since the routine reads the members released below.
    // This method takes no boosts back; RemoveMascot and OnExitAura do that.
    StopAllCoroutines();
    m_animationRoutine.reset();
    m_listSynchronizationAnimationRequest.clear();
    if (m_info) m_info->Dispose();
    m_listMascotEffectsBoostable.clear();
    m_boostedOwners.clear();
    m_pendingBoostableToApplyBoosts.clear();
    m_listMascotEffectsVisitors.clear();
    m_moodAffector.reset();
    m_emotionsToBlock.clear();
    m_info.reset();
    Building::OnDestroy();
}

// ---- the animation -------------------------------------------------------------------------

void Mascot::RequestClip(const std::shared_ptr<Engine::AnimationClip>& clip) {
    // A missing clip leaves the earlier request standing. The request is just a wish for the next
    // cycle and does not interrupt the clip now playing.
    if (clip) m_currentAnimationClipRequested = clip;
}

void Mascot::StartAnimationRoutine() {
    // A second call changes nothing while a routine is held, so two loops never compete for the
    // queue.
    if (m_animationRoutine) return;
    m_animationRoutine = StartCoroutine(AnimationRoutine());
}

void Mascot::StopAnimationRoutine() {
    if (m_animationRoutine) StopCoroutine(*m_animationRoutine);
    m_animationRoutine.reset();
    if (m_animation) m_animation->Stop();
}

// One cycle per clip: the clip asked for last plays to its end; with
// synchronization the oldest queued effect lands as an action cycle begins.
Engine::Routine Mascot::AnimationRoutine() {
    for (;;) {
        // The cycle keeps its own copy. Changes to the request during the cycle affect the next
        // one, and the shared pointer keeps the clip alive until the wait is over.
        const std::shared_ptr<Engine::AnimationClip> clip = m_currentAnimationClipRequested;
        if (m_syncAnimationAndVisitorEffect && clip && clip == m_actionAnimationClip && !m_listSynchronizationAnimationRequest.empty()) {
            const SynchronizationAnimationRequest request = m_listSynchronizationAnimationRequest.front();
            m_listSynchronizationAnimationRequest.pop_front();
            if (request.forVisitor) {
                // A visitor that vanished while queued is dropped without restarting the timer;
                // the busy flag is released either way.
                if (auto* visitor = request.specificVisitor.Get()) {
                    if (m_moodAffector) m_moodAffector->ChooseRandomEffect();
                    if (ApplyEffectToVisitor(visitor)) ResetTimer();
                }
                m_applyingMascotEffectOnVisitors = false;
            } else {
                StartAreaTurn(request.delaySecondsToApplyEffect);
            }
            // Asks for idle in the following cycle; the local clip is still the action clip, so
            // this cycle plays the action that goes with the effect.
            RequestClip(m_idleAnimationClip);
        }
        if (clip && m_animation) {
            m_animation->Stop();
            // The clip is added under its own name the first time it is needed, as Play looks it
            // up by that name.
            if (!m_animation->State(clip->name())) m_animation->AddClip(clip, clip->name());
            m_animation->SetClip(clip);
            m_animation->Play(clip->name());
        }
        if (clip && clip == m_actionAnimationClip) {
            ++m_actionCyclesPlayed;
            // With nobody left waiting, the next cycle is idle again; a building in the aura keeps it at work.
            if (!m_syncAnimationAndVisitorEffect && m_listMascotEffectsVisitors.empty() && m_listMascotEffectsBoostable.empty())
                RequestClip(m_idleAnimationClip);
        }
        // A cycle lasts its clip; without clips the routine still paces the queue once a second.
        co_await Engine::Wait::Seconds(clip && clip->length() > 0.f ? clip->length() : 1.f);
    }
}

// ---- the template's component ---------------------------------------------------------------

void RegisterMascotKinds() {
    auto mascot = Engine::SceneFiles::ComponentKinds::Register<Mascot>("Mascot");
    // Adds the fields shared by buildings to the same registration, followed by the mascot's own.
    ParkBuildings::BuildingFields(mascot);
    mascot.Text("mascotId", "", [](Mascot& m, const std::string& v) { m.m_mascotId = v; });
    mascot.Float("secondsDelayToApplyEffectAfterAction", 0.f,
                 [](Mascot& m, float v) { m.m_secondsDelayToApplyEffectAfterAction = v; });
    // The animation may end up null, with no reference or no such component; the routine then
    // plays nothing but goes on pacing the queue.
    mascot.Ref("animation", [](Mascot& m, Engine::GameObject* go) { m.m_animation = go ? go->GetComponent<Engine::Animation>() : nullptr; });
    mascot.Text("idleClip", "", [](Mascot& m, const std::string& v) { m.m_idleAnimationClip = Engine::SceneKinds::ClipOfField(v); });
    mascot.Text("actionClip", "", [](Mascot& m, const std::string& v) { m.m_actionAnimationClip = Engine::SceneKinds::ClipOfField(v); });
    mascot.Bool("syncAnimationAndVisitorEffect", false, [](Mascot& m, bool v) { m.m_syncAnimationAndVisitorEffect = v; });
    // An optional collider: without it HoldingReach falls back on the influence area, and
    // UpdateValues skips its radius.
    mascot.Ref("visitorsAttractionAura", [](Mascot& m, Engine::GameObject* go) {
        m.m_visitorsAttractionAura = go ? go->GetComponent<Engine::CircleCollider2D>() : nullptr;
    });
}

}  // namespace Bustlefield::Mascot

/*
 * Drives a ride from building start to removal, with a cycle that goes Inactive, Charging,
 * Service, Exiting and back. Awake finds the hub and prepares the figures, Start fills in times,
 * seats and visuals, and Tick does nothing until Start has finished. While the ride runs, Tick
 * boards riders from the hub's queue, counts the state's time down and hands riders one by one to
 * an exit zone. The load, the list of seated visitors and the rider figures share one index, so
 * boarding fills them from the front and release empties them from the back. Module values and
 * boosts set the speed, and the speed sets how long Service lasts.
 */
#include "Game/buildings/attractions/Attraction.h"

#include <algorithm>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/RideBoosts.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/core/faces/IPhotoBooth.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/log/DataPlace.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/core/faces/RideMotion.h"
#include "Game/parks/ParkLayout.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/VisitorMoodSettings.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// The shortest gap between two releases: an Exiting time of 0.2 s or less,
// or a ride without figures, would otherwise give none (or a division by 0)
// and its riders would never get off.
constexpr float kMinUnloadCooldown = 0.05f;

// The first entry for the state wins and null means there is none. The pointer leads into the
// caller's list, so it must not be kept across a change of that list's size.
const Attraction::StateSettings* FindState(const std::vector<Attraction::StateSettings>& list, AttractionState state) {
    for (const auto& s : list)
        if (s.state == state) return &s;
    return nullptr;
}
}  // namespace

// ---- lifetime --------------------------------------------------------------------------------

void Attraction::Awake() {
    Building::Awake();
    // Only the ride's own circle and its aura draw visitors: the triggers of its carts, wagons and
    // track zones are marked for the visitors to pass through.
    for (Engine::Collider2D* c : gameObject()->GetComponentsInChildren<Engine::Collider2D>(true)) {
        if (c == m_collider || (m_effectAura && c->gameObject() == m_effectAura->gameObject())) continue;
        // A part that already carries a tag of its own keeps it.
        if (c->gameObject()->CompareTag("Untagged")) c->gameObject()->SetTag(Visitors::VisitorTriggerTags::kRideMachinery);
    }
    // Without a hub set beforehand, the nearest one is taken, starting at this object and walking
    // up the parents. It may still be null afterwards, so later uses of m_buildingModule have to
    // allow for that.
    if (!m_buildingModule) {
        for (Engine::Transform* t = transform(); t && !m_buildingModule; t = t->parent())
            m_buildingModule = t->gameObject()->GetComponent<BuildingModule>();
    }
    for (IRideMotion* motion : gameObject()->GetComponentsInChildren<IRideMotion>(true)) m_motions.push_back(motion);
    // Every figure gets its glasses overlay (a rider with a VR helmet or 3D glasses shows them on board).
    m_attractionVisitorGlassess.clear();
    // One overlay entry is pushed for each figure, a null one for a null figure, so that index i
    // means the same seat in both lists. SetFigureGlasses relies on this.
    for (Engine::SpriteRenderer* figure : m_attractionVisitors) {
        // Only direct children are searched. Each pass overwrites the pointer, so it ends null
        // when no child has a sprite renderer, and then an overlay is created.
        Engine::SpriteRenderer* overlay = nullptr;
        if (figure)
            for (Engine::Transform* child : figure->transform()->children())
                if ((overlay = child->gameObject()->GetComponent<Engine::SpriteRenderer>())) break;
        if (figure && !overlay) {
            auto* go = Engine::GameObject::Create("Glasses", figure->transform());
            go->transform()->SetLocalScale({0.8f, 0.8f, 1});
            overlay = go->AddComponent<Engine::SpriteRenderer>();
            // Hidden until a rider with a helmet or glasses boards on this seat.
            go->SetActive(false);
        }
        m_attractionVisitorGlassess.push_back(overlay);
    }
    // Auras that act on rides (a mascot's, a trophy's) find this ride through its hub's marker.
    if (m_buildingModule)
        if (auto* detector = m_buildingModule->GetEffectAuraDetector()) detector->SetupBehaviour(this);
    // A ride's hub keeps its main colliders off until the ride has set itself up.
    if (m_buildingModule) m_buildingModule->EnableMainColliders(false);
    // A removed ride sends its riders home before it is stashed.
    OnBuildingIsRemoved.push_back([this] { DropSeatedVisitors(); });
}

void Attraction::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::MagicalGirlWorkerEvent>(this, &Attraction::OnMagicalGirlWorkerEvent);
    m_subscriptions.Listen<GameEvents::EvolutionStarted>(this, &Attraction::OnEvolutionStartedEvent);
    m_subscriptions.Listen<GameEvents::BoostEffectUpdatedEvent>(this, &Attraction::OnBoostEffectUpdatedEvent);
    SubscribeConstruction(true);
}

// Undoes OnEnable: without the clearing, a ride enabled a second time would listen twice.
void Attraction::OnDisable() {
    Building::OnDisable();
    m_subscriptions.Clear();
    SubscribeConstruction(false);
}

// The order matters: times come before module values, the step buttons are known before a tap can
// ask for them, and m_isInitialized is set last so that Tick cannot run the cycle on a
// half-prepared ride.
void Attraction::Start() {
    Building::Start();
    WarnWithoutRiders();
    // The booth counts its visitors under the ride's analytics id.
    if (auto* booth = GetPhotoBooth(); booth && Config()) booth->SetAnalyticsBuildingId(Config()->analyticsId);
    // Writes the configured times first. ApplyModuleValues then replaces the Service time with one
    // worked out from laps and speed; the other way round, the configured time would overwrite it.
    SetAttractionOperationTime();
    ApplyModuleValues();
    SetLoad(0);
    m_hasStepButtons = RideStepButtons::Attach(this, m_buildingModule) != nullptr;
    StartConstructionState();
    SetState(AttractionState::Inactive, false);
    InitHubQueues();
    // The hub's bounce calls back at once: its main colliders come back on and,
    // at the end of this frame, overlaps with the ride may be checked.
    if (m_buildingModule) {
        m_buildingModule->EnableMainColliders(true);
        // The bounce is over at once: the vehicles find their place on their tracks (until then they do not move).
        for (IRideMotion* motion : m_motions)
            if (auto* vehicle = dynamic_cast<IRidePathVehicle*>(motion); vehicle && !vehicle->IsInitialized()) vehicle->Initialize();
        // The ride is passed as a parameter and not captured: a parameter is kept in the
        // coroutine's frame, while captures live in the lambda object, which is gone once this
        // statement ends and before the routine resumes.
        StartCoroutine([](Attraction* self) -> Engine::Routine {
            co_await Engine::Wait::EndOfFrame();
            EventManager::Instance().Raise(
                GameEvents::BuildingReadyToCheckCollider{.buildingId = self->GetBuildingId()});
        }(this));
    }
    EventManager::Instance().Raise(GameEvents::BuildingReadyEvent{.buildingId = GetBuildingId()});
    m_isInitialized = true;
}

// Riders are sent off first, while the base class has not yet been torn down. The evolution site
// is a separate object, so it is destroyed here if it still exists.
void Attraction::OnDestroy() {
    DropSeatedVisitors();
    SubscribeConstruction(false);
    ClearnBuildVisuals();
    if (auto* site = m_evolutionSite.Get()) Engine::GameObject::Destroy(site);
    m_evolutionSite.Reset();
    Building::OnDestroy();
}

// ---- queue face --------------------------------------------------------------------------

bool Attraction::IsWorking() const {
    // A ride serves nobody while it is locked, being built, evolving, waiting to reopen or being
    // removed. Waiting for its first opening stops only buildings of the Attraction category;
    // other categories pass that point.
    if (!Config() || IsBeingRemoved()) return false;
    if (m_locked || m_building || m_evolving || m_shouldReopen) return false;
    if (!ParksSystem::IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::BuildAttraction))) return false;
    if (Config()->category == BuildingCategory::Attraction) return !m_shouldOpen;
    return true;
}

// The price is 0 without module information. Otherwise the multiplier is applied as a whole
// number, so a price of 10 with a multiplier of 2 gives 20.
int64_t Attraction::TicketPrice() const {
    auto* info = const_cast<Attraction*>(this)->GetModulesInfo();
    return (info ? info->TicketPrice() : 0) * static_cast<int64_t>(magicalTicketPriceMultiplier);
}

void Attraction::OnTap() {
    // Placing, opening and reopening are the buttons over the ride (RideStepButtons), not a tap on it.
    // A ride without such buttons (a hub whose template marks no place for them) takes those steps by a tap,
    // or it could never open again.
    if (!m_hasStepButtons && !InterfaceActive() && !IsBeingRemoved()) {
        // At most one step is taken per tap, since each branch returns. With no step pending, the
        // tap falls through to the upgrades menu below.
        auto record = Record();
        if (m_locked && !m_building) {
            OnConfirmPlacement();
            return;
        }
        if (!m_locked && !m_building && record && !record->opened) {
            OnTapAttractionOpen();
            return;
        }
        if (!m_evolving && record && !record->reopened) {
            OnReopenButton();
            return;
        }
    }
    if (!IsWorking() || InterfaceActive()) return;
    // The building is selected before the request goes out, so that whoever opens the menu finds
    // this ride as the current selection.
    if (auto* session = RunSession()) session->SelectBuilding(this);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

// ---- values ------------------------------------------------------------------------------

void Attraction::WarnWithoutRiders() const {
    if (MaxLoad() > 0 || !BoardsRiders()) return;
    // Seats come from the rider figures: a ride without any would queue
    // visitors for ever and never board one.
    BFTLogger::LogWarningOnce("[Attraction] " + GetBuildingId() + " (" + gameObject()->name() +
                              "): its template lists no rider figures (Attraction.figures), so the ride never boards anyone");
}

void Attraction::SetAttractionOperationTime() {
    const auto* settings = m_gameConfig ? m_gameConfig->SettingsConfig() : nullptr;
    if (!settings) return;
    const auto& times = settings->attractionsOperationTime;
    // Times are matched by position, not by state, so the order of m_stateSettings has to follow
    // the configured list. Surplus entries on either side are left alone: four times against three
    // settings write three.
    for (size_t i = 0; i < times.size() && i < m_stateSettings.size(); ++i) m_stateSettings[i].time = times[i];
}

// Speed in laps per second, with boosts, game speed and the event's time factor multiplied in.
// Three laps in 60 s with a boost of 1.5 and the other factors at 1 give 0.075. It is 0 when the
// row, the modules or a positive lap time is missing, so test it before dividing by it.
float Attraction::GetAttractionSpeed() const {
    const auto* row = Config();
    auto* info = const_cast<Attraction*>(this)->GetModulesInfo();
    if (!row || !info) return 0;
    const float lapsTime = static_cast<float>(row->lapsTime.secondsValue);
    if (lapsTime <= 0) return 0;
    return static_cast<float>(row->laps) / lapsTime * info->BoostSpeed() * m_session.GameSpeed("Attraction") *
           static_cast<float>(magicalServerTime);
}

void Attraction::ApplyModuleValues() {
    auto* info = GetModulesInfo();
    const auto* row = Config();
    if (!info || !row) return;
    const float speed = GetAttractionSpeed();
    for (auto& s : m_stateSettings)
        if (s.state == AttractionState::Service) {
            // Three laps at 0.075 laps per second make a Service of 40 s. A speed of 0 leaves the
            // configured time in place and avoids the division.
            if (speed > 0) s.time = static_cast<float>(row->laps) / speed;
            break;
        }
    // Seats are shown from the front up to the number the modules give: with 4 seats, objects 0 to
    // 3 are active and the rest hidden.
    for (size_t i = 0; i < m_attractionSeats.size(); ++i)
        if (auto* seat = m_attractionSeats[i].Get()) seat->SetActive(static_cast<int>(i) < info->Seats());
    // The load does not change here; the call brings the figures' visibility back in line with it.
    SetLoad(m_load);
    UpdateModulesVisual();
}

void Attraction::UpdateModulesVisual() {
    auto* hub = m_buildingModule;
    auto* info = GetModulesInfo();
    if (!hub || !info) return;
    if (auto* tv = hub->tv.Get()) {
        const bool show = info->MadTimeCoefficient() > 1;
        tv->SetActive(show);
        // Two slots past the queue's end, where the longer wait begins.
        if (show && hub->queueController)
            tv->transform()->SetPosition(hub->queueController->GetSlotPosition(info->QueueLength() + 2));
    }
    if (auto* booth = hub->photoBooth.Get()) {
        const bool show = info->PhotoBoothPrice() > 0;
        booth->SetActive(show);
        if (show) {
            // While Start runs, m_isInitialized is still false and no overlap check is raised
            // below; Start asks for its own at the end of the frame.
            if (auto* photoBooth = GetPhotoBooth()) photoBooth->OnSetVisible();
            // The booth's looks take room of their own: the overlaps are checked again.
            if (m_isInitialized)
                EventManager::Instance().Raise(GameEvents::BuildingReadyToCheckCollider{.buildingId = GetBuildingId()});
        }
    }
    hub->SetTicketBooth3D(info->VRHelmetChance() > 0);
}

// Changes the speed in the middle of a Service without losing the place in the ride. Outside
// Service there is nothing to rescale, because the next Service reads the speed when it begins.
void Attraction::ApplyBoostSpeedValues() {
    const auto* row = Config();
    if (!row || m_activeState != AttractionState::Service) return;
    const float speed = GetAttractionSpeed();
    const StateSettings* service = FindState(m_stateSettings, AttractionState::Service);
    if (speed <= 0 || !service || service->time <= 0) return;
    // Keeps the share of the ride that is left. With a stored time of 40 s, 10 s remaining and 3
    // laps at a new speed of 0.15, it is 20 * (10 / 40) = 5 s. The stored time must still be the
    // one for the old speed; once ApplyModuleValues has overwritten it, the share comes out
    // differently.
    m_stateTime = static_cast<float>(row->laps) / speed * (m_stateTime / service->time);
    for (IRideMotion* motion : m_motions) motion->UpdateSpeed(row->laps, speed);
    SetAttractionAnimation(true, false);
}

namespace {
// The player's current clip back at its first frame.
void MoveToFirstFrame(Engine::Animation* player) {
    auto clip = player->clip();
    if (!clip) return;
    // Rewinding alone only sets the time. Sample then applies the pose at once, which matters
    // because the player may be disabled right afterwards.
    if (auto* state = player->State(clip->name())) state->SetTime(0);
    player->Sample();
}
}  // namespace

void Attraction::SetAttractionAnimation(bool enabled, bool evolutionStarted) {
    // Done before the checks on the player, so rides that move only by their motions, with no
    // animation player, are switched too. Motions that are not behaviours are left as they are.
    for (IRideMotion* motion : m_motions)
        if (auto* behaviour = dynamic_cast<Engine::Behaviour*>(motion)) behaviour->SetEnabled(enabled);
    Engine::Animation* player = m_animation;
    if (!player) return;
    const auto& with = m_attractionWithVisitorsAnimationClip;
    const auto& without = m_attractionWithoutVisitorsAnimationClip;
    // A player without either clip is switched off, and neither the start nor the end event is
    // raised.
    if (!with && !without) {
        BFTLogger::LogWarning("[Attraction] If you've filled the Animation value in attraction=" + GetBuildingId() +
                             ", you need to fill any of the animation clips with or without visitors!");
        player->SetEnabled(false);
        return;
    }
    bool playing = false;
    // A clip is added to the player only the first time, looked up by its name, so two different
    // clips must not share one.
    auto playClip = [&](const std::shared_ptr<Engine::AnimationClip>& clip) {
        if (!player->State(clip->name())) player->AddClip(clip, clip->name());
        player->SetClip(clip);
        player->Play(clip->name());
    };
    if (enabled) {
        if (with && with == without) {
            playing = true;  // one clip for both: it keeps playing
        } else if (with) {
            playClip(with);
            // The clip's speed is laps per second times its length: at 0.05 laps per second a 4 s
            // clip plays at 0.2 and takes 20 s, which is one lap.
            MoveToFirstFrame(player);
            // One clip cycle per lap.
            if (auto* state = player->State(with->name())) state->SetSpeed(GetAttractionSpeed() * with->length());
            playing = true;
        } else {
            // There is only a clip without visitors, so the ride stands at its first frame;
            // playing stays false, the player is disabled and the end event goes out.
            MoveToFirstFrame(player);
        }
    } else if (without) {
        if (evolutionStarted && player->clip()) MoveToFirstFrame(player);
        playClip(without);
        playing = true;
    } else {
        MoveToFirstFrame(player);
    }
    player->SetEnabled(playing);
    // Listeners get the configuration row's id, and the building id only when there is no row.
    const std::string rowId = Config() ? Config()->id : GetBuildingId();
    if (playing)
        EventManager::Instance().Raise(GameEvents::AttractionAnimationStart{.id = rowId});
    else
        EventManager::Instance().Raise(GameEvents::AttractionAnimationEnd{.id = rowId});
}

// ---- cycle -------------------------------------------------------------------------------

void Attraction::SetState(AttractionState state, bool evolutionStarted) {
    m_activeState = state;
    // The stored time is divided by the speed factors: 20 s at a game speed of 2 and a time factor
    // of 1 last 10 s. A state without an entry leaves m_stateTime as it was.
    if (const auto* entry = FindState(m_stateSettings, state))
        m_stateTime = entry->time / (m_session.GameSpeed("Attraction") * static_cast<float>(magicalServerTime));
    switch (state) {
        case AttractionState::Inactive:
            SetAttractionAnimation(false, evolutionStarted);
            break;
        case AttractionState::Charging:
            break;
        case AttractionState::Service: {
            const float speed = GetAttractionSpeed();
            const int laps = Config() ? Config()->laps : 0;
            // The motions get laps and speed before SetAttractionAnimation enables them, so they
            // do not start with the figures of an earlier cycle.
            for (IRideMotion* motion : m_motions) motion->UpdateLapsAndSpeed(laps, speed);
            TriggerStartingAnimation();
            SetAttractionAnimation(true, evolutionStarted);
            break;
        }
        case AttractionState::Exiting: {
            SetAttractionAnimation(false, evolutionStarted);
            // Spreads the releases over the state and keeps 0.2 s spare, so that the last one
            // falls before the state ends. With 4.2 s and 8 figures the gap is 0.5 s, and a full
            // ride is empty after 4 s.
            float cooldown = MaxLoad() > 0 ? (m_stateTime - 0.2f) / static_cast<float>(MaxLoad()) : 0.f;
            // Written as a negation so that a NaN is caught as well as zero and negative gaps.
            if (!(cooldown > 0)) {
                // Met again at every cycle: said once, with the cell that holds the time.
                const auto* settings = m_gameConfig ? m_gameConfig->SettingsConfig() : nullptr;
                const DataPlace place{"settings", settings ? settings->id : std::string(), "attractionsOperationTime"};
                const float configured = FindState(m_stateSettings, state) ? FindState(m_stateSettings, state)->time : 0.f;
                BFTLogger::LogWarningOnce("[Attraction] " + GetBuildingId() + ": Exiting time " + std::to_string(configured) +
                                          " s for " + std::to_string(MaxLoad()) +
                                          " riders leaves no gap between releases; using " +
                                          std::to_string(kMinUnloadCooldown) + " s" + place.Text());
                cooldown = kMinUnloadCooldown;
            }
            // The first rider also waits one full gap before getting off.
            m_unloadTime = m_unloadCooldown = cooldown;
            break;
        }
    }
}

void Attraction::NextState() {
    switch (m_activeState) {
        case AttractionState::Inactive: SetState(AttractionState::Charging, false); break;
        case AttractionState::Charging: SetState(AttractionState::Service, false); break;
        case AttractionState::Service: SetState(AttractionState::Exiting, false); break;
        case AttractionState::Exiting: SetState(AttractionState::Inactive, false); break;
    }
}

// Inactive has no time limit; it ends when Tick boards a rider. A negative configured time
// likewise keeps a state from timing out: Charging at -1 ends only through a full load, if that
// switch is on.
void Attraction::UpdateState(float deltaTime) {
    if (m_stateTime < 0 || m_activeState == AttractionState::Inactive) return;
    m_stateTime -= deltaTime;
    if (m_stateTime <= 0) NextState();
}

void Attraction::Update() { Tick(Engine::Time::deltaTime()); }

void Attraction::Tick(float deltaTime) {
    if (!m_buildingsManager || !m_isInitialized || GetBuildingType() == BuildingType::Entrance) return;
    // No cycle while it is built or evolved: only the finish date is watched.
    if (m_building) {
        CheckBuildingBuilt();
        return;
    }
    if (m_evolving) {
        CheckBuildingEvolved();
        return;
    }
    // Park-wide boosts come and go without telling each ride: the marker follows them here.
    CheckBoostAffected();
    // Angry visitors leave the queue before the switch below, so the boarding in this Tick cannot
    // pick one that is about to be kicked out.
    KickMadVisitorsOnQueue();
    switch (m_activeState) {
        case AttractionState::Exiting:
            if (m_unloadTime > 0 && m_load > 0) {
                m_unloadTime -= deltaTime;
                if (m_unloadTime <= 0) {
                    ReleaseVisitor();
                    // The gap is added to what is left, not set anew: a countdown at -0.02 with a
                    // gap of 0.5 continues from 0.48. At most one rider gets off per Tick.
                    m_unloadTime += m_unloadCooldown;
                }
            }
            break;
        case AttractionState::Charging: {
            TryAddVisitor(nullptr);
            auto* info = GetModulesInfo();
            // With the switch on, a full ride starts at once; otherwise it waits until the
            // Charging time has run out, full or not.
            if (m_switchStateOnLoad && info && info->Seats() == m_load) NextState();
            break;
        }
        case AttractionState::Inactive:
            // The first rider to board starts the Charging time; an empty ride stays here as long
            // as it takes.
            if (TryAddVisitor(nullptr)) NextState();
            break;
        case AttractionState::Service:
            break;
    }
    // Runs after the switch, so a state entered in this Tick already loses this frame's time.
    UpdateState(deltaTime);
}

// Negative loads become 0, but there is no upper limit here; TryAddVisitor keeps to that. A load
// of 3 shows figures 0, 1 and 2.
void Attraction::SetLoad(int load) {
    m_load = std::max(load, 0);
    for (size_t i = 0; i < m_attractionVisitors.size(); ++i)
        if (auto* figure = m_attractionVisitors[i]) figure->gameObject()->SetActive(static_cast<int>(i) < m_load);
}

// Two limits apply, the figures the ride has and the seats its modules give: 8 figures with 4
// seats take 4 riders. A forced visitor skips the queue but not these limits.
bool Attraction::TryAddVisitor(VisitorGeneric* forcedVisitor) {
    if (m_load >= MaxLoad()) return false;
    auto* info = GetModulesInfo();
    if (info && m_load < info->Seats() && IsWorking()) return AddVisitor(forcedVisitor);
    return false;
}

bool Attraction::AddVisitor(VisitorGeneric* forcedVisitor) {
    VisitorGeneric* visitor = forcedVisitor;
    if (!visitor) {
        QueueController* queue = m_buildingModule ? m_buildingModule->queueController : nullptr;
        visitor = queue ? queue->DequeueLastSlotVisitor() : nullptr;
    }
    if (!visitor) return false;
    if (!CanBeServed(visitor)) return false;  // already out of the queue: it walks on in the park
    if (auto* mood = GetMoodData())
        mood->ApplyEventToVisitor(Visitors::EmotionEvent::OnService, visitor->GetMood(), false, -1, false);
    // The helmet goes on before GlassesSpriteOf is asked below, or the figure would board without
    // it.
    if (m_putVRHelmet) visitor->SetVRHelmet(true);
    // Its figure on the seat wears the rider's face as it boards, and its glasses.
    SetVisitorMood(m_load, Visitors::VisitorMoodSettings::Default().FaceOf(visitor->GetMood()));
    SetFigureGlasses(m_load, GlassesSpriteOf(visitor));
    // Until this call m_load is the index of the next free figure, which is why face and glasses
    // are set first: the figure is already dressed when it appears.
    SetLoad(m_load + 1);
    m_visitorsOnAttraction.emplace_back(visitor);
    visitor->SetActive(false);
    // Raised last, so listeners find the load and the list of riders up to date.
    OnVisitorAdded(visitor);
    return true;
}

// Without mood data there is no filter to test against, and the visitor is refused.
bool Attraction::CanBeServed(VisitorGeneric* visitor) const {
    auto* mood = GetMoodData();
    if (!visitor || !mood) return false;
    return visitor->CanEnterBuilding(AuraType::Attraction, GetUniqueId(), &mood->GetMoodFilter(), VisitorGeneric::QueueState::IsInQueue, false);
}

void Attraction::OnVisitorAdded(VisitorGeneric* visitor) {
    GameEvents::VisitorEnteredAttraction e;
    e.visitor = visitor;
    e.attraction = this;
    EventManager::Instance().Raise(e);
}

// Takes the rider who boarded last: with a load of 3 that is index 2, the same figure that
// SetLoad(2) hides. The load drops by one even when the visitor is gone or recycled, so the ride
// still empties.
void Attraction::ReleaseVisitor() {
    if (m_load <= 0) return;
    const size_t index = static_cast<size_t>(m_load - 1);
    VisitorGeneric* visitor = index < m_visitorsOnAttraction.size() ? m_visitorsOnAttraction[index].Get() : nullptr;
    if (visitor && !visitor->IsRecycled()) {
        ApplyMoodToVisitor(visitor);
        AssignVisitorExitZone(visitor);
    } else if (index < m_visitorsOnAttraction.size()) {
        // AssignVisitorExitZone removes a living rider's entry by itself; a vanished one has to be
        // removed here, or the list would no longer match the load.
        m_visitorsOnAttraction.erase(m_visitorsOnAttraction.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (HavePhotoBooth()) m_buildingModule->photoBoothExitZone->ReleaseVisitors();
    if (ExitZone* zone = m_buildingModule ? m_buildingModule->exitZone : nullptr) zone->ReleaseVisitors();
    SetLoad(m_load - 1);
}

void Attraction::ApplyMoodToVisitor(VisitorGeneric* visitor) const {
    auto* mood = GetMoodData();
    const auto* affector = mood ? mood->GetMoodAffector(Visitors::EmotionEvent::OnStopService) : nullptr;
    if (affector && visitor) affector->ApplyToVisitorMood(visitor->GetMood(), false, 0, false, false, false, false);
}

void Attraction::AssignVisitorExitZone(VisitorGeneric* visitor) {
    if (!visitor) return;
    ExitZone* zone = m_buildingModule ? m_buildingModule->exitZone : nullptr;
    // A rider matching a photo frame leaves past the booth.
    if (ShouldGoToPhotoBooth(visitor)) zone = m_buildingModule->photoBoothExitZone;
    // The booth's zone is used only after HavePhotoBooth has found it, so that change cannot turn
    // a valid zone into null.
    if (zone) {
        zone->AddVisitor(visitor);
    } else {
        visitor->SetActive(true);  // no exit zone: back where it stands rather than lost
    }
    std::erase_if(m_visitorsOnAttraction, [&](const auto& r) { return r.Get() == visitor; });
}

void Attraction::KickMadVisitorsOnQueue() {
    // The list is a member reused by each call, so it is emptied before the queue fills it;
    // otherwise earlier visitors would be pushed again.
    m_listMadVisitorsKicked.clear();
    QueueController* queue = m_buildingModule ? m_buildingModule->queueController : nullptr;
    if (!queue) return;
    queue->KickMadVisitors(m_listMadVisitorsKicked);
    const Engine::Vector3 here = transform()->position();
    for (VisitorGeneric* v : m_listMadVisitorsKicked) {
        if (!v) continue;
        v->SetVRHelmet(false);
        v->ImpulseFrom(here);
    }
    // One event for the whole group, however many visitors were kicked.
    if (!m_listMadVisitorsKicked.empty()) EventManager::Instance().Raise(GameEvents::KickMadVisitorsOnQueueEvent());
    if (ExitZone* zone = m_buildingModule->exitZone)
        if (auto* exitQueue = zone->GetQueueController()) exitQueue->KickVanishedVisitors();
}

void Attraction::SetVisitorMood(int index, const std::string& sprite) {
    // An empty sprite name leaves the figure's present face alone.
    if (index < 0 || index >= MaxLoad() || sprite.empty()) return;
    if (auto* figure = m_attractionVisitors[static_cast<size_t>(index)]) figure->SetSprite(sprite);
}

void Attraction::TriggerStartingAnimation() {
    if (!m_onStartAnimation) return;
    // Stopping first makes the effect start from the beginning if the last one is still playing.
    m_onStartAnimation->Stop();
    m_onStartAnimation->Play();
}

std::string Attraction::GlassesSpriteOf(const VisitorGeneric* visitor) const {
    if (!visitor) return {};
    // A helmet takes precedence over 3D glasses when a visitor has both.
    if (visitor->HasVRHelmet()) return m_vrHelmetSprite;
    if (visitor->Get3DGlasses()) return m_glasses3DSprite;
    return {};
}

void Attraction::SetFigureGlasses(int index, const std::string& sprite) {
    if (index < 0 || static_cast<size_t>(index) >= m_attractionVisitorGlassess.size() || index >= MaxLoad()) return;
    auto* overlay = m_attractionVisitorGlassess[static_cast<size_t>(index)];
    auto* figure = m_attractionVisitors[static_cast<size_t>(index)];
    if (!overlay) return;
    // A seat is reused by many riders, so an empty name must hide the overlay that the previous
    // one left showing.
    if (sprite.empty()) {
        overlay->gameObject()->SetActive(false);
        return;
    }
    overlay->SetSprite(sprite);
    overlay->transform()->SetLocalPosition(m_glassesPosition);
    // Drawn in the same sorting order as its figure, to stay in that figure's layer.
    overlay->SetSortingOrder(figure ? figure->sortingOrder() : 0);
    overlay->gameObject()->SetActive(true);
}

void Attraction::ResetVisitors() {
    for (auto* figure : m_attractionVisitors)
        if (figure) figure->SetSprite(std::shared_ptr<Engine::Sprite>());
}

void Attraction::DropSeatedVisitors() {
    std::vector<VisitorGeneric*> seated;
    for (const auto& r : m_visitorsOnAttraction)
        if (VisitorGeneric* v = r.Get(); v && !v->IsRecycled()) seated.push_back(v);
    // The living riders are copied and the list is cleared before the first Pop, so nothing that
    // Pop sets off can change a list being walked or meet the same rider twice. A second call
    // finds nothing to drop, which lets both removal and OnDestroy call this.
    m_visitorsOnAttraction.clear();
    for (VisitorGeneric* v : seated) v->Pop();
    SetLoad(0);
}

// ---- events ------------------------------------------------------------------------------

void Attraction::OnMagicalGirlWorkerEvent(const GameEvents::MagicalGirlWorkerEvent& e) {
    // The values are only stored here. Price and speed use them when next read, and a state
    // already running keeps the time it has left.
    if (e.buildId != GetBuildingId()) return;
    magicalTicketPriceMultiplier = e.tickValue;
    magicalServerTime = e.serverTimeValue;
}


// ---- boosts ----

void Attraction::AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType,
                          float value) {
    // Boosts are kept by the module information; without it the boost is dropped, and only the
    // marker is checked again.
    if (auto* info = GetModulesInfo()) info->AddBoost(boostApplierId, boostType, influenceType, value);
    CheckBoostAffected();
}

void Attraction::RemoveBoost(const std::string& boostApplierId, BoostType boostType) {
    if (auto* info = GetModulesInfo()) info->RemoveBoost(boostApplierId, boostType);
    CheckBoostAffected();
}

const std::vector<BoostInfo>& Attraction::GetBoostsInfo() const {
    // A static empty list, because the method returns a reference that has to outlive the call.
    static const std::vector<BoostInfo> kNone;
    auto* info = const_cast<Attraction*>(this)->GetModulesInfo();
    return info ? info->GetBoostsInfo() : kNone;
}

void Attraction::CheckBoostAffected() {
    const bool open = !m_locked && !m_building && !m_evolving && !m_shouldReopen && !m_shouldOpen;
    bool parkWide = false;
    if (m_fireworks && m_fireworks->IsRunning() && m_fireworks->IncomeMultiplierBoost() > 1) parkWide = true;
    // A multiplier of exactly 1 changes nothing and does not count as a boost. Park-wide boosts
    // light the marker only on an open ride.
    if (m_revenueBoosters && m_revenueBoosters->CurrentRevenueBoosterMultiplier() > 1.0f) parkWide = true;
    const bool show = ParkBuildings::ShowsBoostMarker(GetBoostsInfo(), open) || (open && parkWide);
    m_boostMarkerShown = show;
    auto* marker = m_buildingModule ? m_buildingModule->GetBoostEffect() : nullptr;
    // This runs every Tick while the ride is in its cycle, so the object is touched only when its
    // state really differs.
    if (marker && marker->activeSelf() != show) marker->SetActive(show);
}

void Attraction::OnBoostEffectUpdatedEvent(const GameEvents::BoostEffectUpdatedEvent& e) {
    const auto* row = Config();
    if (!row || GetBuildingType() == BuildingType::Entrance) return;
    ApplyBoostEffect(*this, e, GetBuildingId(), GetBuildingType(), row->category);
}

// ---- photo booth ----

IPhotoBooth* Attraction::GetPhotoBooth() const {
    auto* hub = m_buildingModule ? m_buildingModule->gameObject() : nullptr;
    return hub ? hub->GetComponentInChildren<IPhotoBooth>(true) : nullptr;
}

bool Attraction::HavePhotoBooth() const {
    auto* info = const_cast<Attraction*>(this)->GetModulesInfo();
    // The order protects the last test: a booth can only be found through a hub, so
    // m_buildingModule is not null once GetPhotoBooth has answered.
    return info && info->PhotoBoothPrice() >= 1 && GetPhotoBooth() && m_buildingModule->photoBoothExitZone;
}

bool Attraction::ShouldGoToPhotoBooth(VisitorGeneric* visitor) const {
    if (!visitor || !HavePhotoBooth()) return false;
    auto* mood = visitor->GetMood();
    // Visitors without a mood or with a critically bad one take the ordinary exit, and the booth
    // is not asked about them.
    if (!mood || mood->IsCriticallyBad()) return false;
    return GetPhotoBooth()->ShouldVisitorGotoPhotoBooth(visitor);
}

}  // namespace Bustlefield::ParkBuildings

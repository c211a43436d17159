/*
 * Runs a ride whose carts each go through their own Inactive, Charging, Service and Exiting cycle.
 * Tick steps the active carts one by one: CartStep glides them up the station, loads, unloads and
 * times them, while Service ends when a trigger on the track calls NextState. Three shared records
 * tie the carts together: the one cart that loads, the station queue whose order picks each cart's
 * slot, and the carts whose riders still have to be let out. The ride's load and the carts' loads
 * must change together, so changes go through SetLoad or write both.
 */
#include "Game/buildings/multicart/MultiCart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/config/Buildings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/VisitorMoodSettings.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::MultiCart {

using Visitors::VisitorGeneric;

namespace {
constexpr const char* kTag = "[MultiCartAttraction]";
// The carts are where the track put them once the ride has landed; their
// distances then become the station's queue slots.
constexpr float kSlotsDelay = 1.5f;
// What the exiting riders leave of a cart's Exiting time before it goes idle.
constexpr float kExitMargin = 0.2f;

// Null for a null collider and for objects that are no cart, so the triggers below ignore whatever
// else touches them.
MultiCartTrain* CartOf(Engine::Collider2D* other) {
    auto* go = other ? other->gameObject() : nullptr;
    return go ? go->GetComponent<MultiCartTrain>() : nullptr;
}

// The result is a copy, so callers may change the reference list while walking it. Dead references
// are dropped, so a position here need not match the one in the source list.
template <class T>
std::vector<T*> Alive(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}
}  // namespace

// ---- the blocker and the triggers -----------------------------------------------------------

void MultiCartBlocker::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (CartOf(other)) m_isBlocked = true;
}

void MultiCartBlocker::OnTriggerExit2D(Engine::Collider2D* other) {
    if (CartOf(other)) m_isBlocked = false;
}

void MultiCartTrainTriggerState::DoTriggerAction(ParkBuildings::RollercoasterTrain& train) {
    auto* cart = dynamic_cast<MultiCartTrain*>(&train);
    auto* ride = m_multiCartAttraction.Get();
    // The state check makes one pass count once: a trigger set to Service moves the cart to
    // Exiting, and a second touch then finds another state and does nothing.
    if (cart && ride && cart->State() == m_attractionState) ride->NextState(cart);
}

void TriggerState::OnTriggerEnter2D(Engine::Collider2D* other) {
    auto* cart = CartOf(other);
    auto* ride = m_multiCartAttraction.Get();
    if (cart && ride && cart->State() == m_attractionState) ride->NextState(cart);
}

void MultiCartTriggerSpeed::DoTriggerAction(ParkBuildings::RollercoasterTrain& train) {
    train.SetSpeedCoefficient(m_speedCoefficient);
}

void TriggerSpeed::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (auto* cart = CartOf(other)) cart->SetSpeedCoefficient(m_speedCoefficient);
}

void TriggerAction::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (CartOf(other)) m_sceneEvent.Invoke();
}

// ---- the cart -------------------------------------------------------------------------------

void MultiCartTrain::Awake() {
    RollercoasterTrain::Awake();
    // A count set before Awake is kept; only a cart whose seats nobody has set yet starts with all
    // of them.
    if (!m_seatsSet) m_currentSeats = GetMaxSeats();
}

void MultiCartTrain::Update() {
    if (m_activeState == AttractionState::Service) Step(Engine::Time::deltaTime());
}

void MultiCartTrain::EnterState(AttractionState state) {
    m_activeState = state;
    // Any state but Service reports a finish, so over one cycle a behaviour hears it for Exiting,
    // Inactive and Charging and has to bear the repeats.
    for (auto* behaviour : Alive(m_additionalBehaviours)) {
        if (state == AttractionState::Service)
            behaviour->OnStartMoving();
        else
            behaviour->OnFinishMoving();
    }
}

void MultiCartTrain::SetSeats(int seats) {
    m_seatsSet = true;
    m_currentSeats = std::clamp(seats, 0, GetMaxSeats());
    if (m_realignSeats) RealignSeats();
}

void MultiCartTrain::RealignSeats() {
    for (size_t i = 0; i < m_seatVisuals.size(); ++i)
        if (auto* seat = m_seatVisuals[i].Get()) seat->SetActive(static_cast<int>(i) < m_currentSeats);
    auto place = [&](size_t i, Engine::Vector3 at) {
        if (i < m_seatVisuals.size())
            if (auto* seat = m_seatVisuals[i].Get()) seat->transform()->SetLocalPosition(at);
    };
    switch (m_currentSeats) {
        case 1: place(0, m_centre); break;
        case 2: place(0, m_leftCentre); place(1, m_rightCentre); break;
        case 3: place(0, m_bottomLeft); place(1, m_bottomRight); place(2, m_topCentre); break;
        case 4: place(0, m_bottomLeft); place(1, m_bottomRight); place(2, m_topLeft); place(3, m_topRight); break;
        default: break;  // other counts keep the positions the template gave
    }
}

void MultiCartTrain::QueueUpdate(float targetDistance, float deltaTime, bool force) {
    if (DistanceTravelled() == targetDistance) return;
    if (force) {
        SetDistanceTravelled(targetDistance);
    } else {
        const float step = (Speed() > 0 ? Speed() : m_defaultSpeed) * deltaTime * m_queueSpeedCoeff;
        if (step == 0) return;
        const float length = GetPathLength();
        float distance = DistanceTravelled();
        // A distance that has grown over several laps is cut to its place within the lap. On a
        // path of 100, 304 becomes 4, so the cart glides from where it stands and not back through
        // three laps.
        if (length > 0) distance = std::fmod(distance, length);
        // Closes a share of the gap each frame, at most all of it, so the cart cannot overshoot.
        // Speed 2, a deltaTime of 0.02 and a coefficient of 5 give 0.2: from 10 towards 20 the
        // cart goes to 12, then to 13.6.
        distance += std::min(std::max(step, 0.f), 1.f) * (targetDistance - distance);
        SetDistanceTravelled(distance);
    }
    // The glide is no run: no trigger on the way fires for it.
    ResyncPathTime();
    // As a run's step: a cart made after its ride came into view glides up the station on screen too.
    if (BuildingShown()) UpdateVisuals();
}

void MultiCartTrain::Reset() {
    // Only the cart's own count: the ride's load is not lowered here, so OnEvolutionStarted calls
    // DropAllRiders first. StateTime also stays as it was and is set by the caller.
    Load = 0;
    SetDistanceTravelled(TargetDistance());
    SetInitialDistance(TargetDistance());
    ResyncPathTime();
    for (auto* v : Alive(m_visitors))
        if (!v->IsRecycled()) v->Pop();
    m_visitors.clear();
    EnterState(AttractionState::Inactive);
}

// ---- the ride: lifetime ---------------------------------------------------------------------

void MultiCartAttraction::Awake() {
    Attraction::Awake();
    // Without slots of its own, the carts' faces wear the overlays the ride made for them.
    if (m_glassesSlots.empty()) m_glassesSlots = m_attractionVisitorGlassess;
    // A removed ride sends every cart's riders home before it is stashed.
    OnBuildingIsRemoved.push_back([this] { DropAllRiders(); });
}

void MultiCartAttraction::OnEnable() {
    Attraction::OnEnable();
    m_subscriptions.Listen(this, &MultiCartAttraction::OnMultiCartEvolutionStarted);
    m_subscriptions.Listen(this, &MultiCartAttraction::OnMultiCartEvolutionFinished);
}

void MultiCartAttraction::OnDisable() {
    Attraction::OnDisable();
    m_subscriptions.Clear();
}

void MultiCartAttraction::Start() {
    m_multiCartTrains.clear();
    for (size_t i = 0; i < m_attractionSeats.size(); ++i) {
        auto* seat = m_attractionSeats[i].Get();
        auto* cart = seat ? seat->GetComponent<MultiCartTrain>() : nullptr;
        if (!cart) {
            BFTLogger::LogError(fmt::format("{} {}: seat object {} carries no cart, it is left out", kTag, GetBuildingId(), i));
            continue;
        }
        // The carts find their place on the track before the ride counts their slots.
        if (!cart->IsInitialized()) cart->Initialize();
        m_multiCartTrains.emplace_back(cart);
    }
    // One cart loads at a time, and the first in the list begins; null when the ride has no carts,
    // which Tick and SetLoad allow for.
    m_addVisitorsTrain = m_multiCartTrains.empty() ? nullptr : m_multiCartTrains.front().Get();
    m_releaseVisitorsTrains.clear();
    m_queueTrains.clear();
    for (auto* cart : GetActiveTrains()) m_queueTrains.emplace_back(cart);
    ResetBlockers();
    Attraction::Start();
    // There are no slots until the timer in Tick has run out, and CartStep glides no cart while
    // this list is empty.
    m_initialDistances.clear();
    m_slotsTimer = kSlotsDelay;
    m_cartsInService = 0;
    SetAttractionAnimation(false, false);
}

void MultiCartAttraction::OnDestroy() {
    // Done before the lists are cleared, since it finds the riders through the cart list.
    DropAllRiders();
    Attraction::OnDestroy();
    m_releaseVisitorsTrains.clear();
    m_queueTrains.clear();
    m_multiCartTrains.clear();
    m_addVisitorsTrain = nullptr;
}

void MultiCartAttraction::DropAllRiders() {
    for (auto* cart : Trains()) {
        for (auto* v : Alive(cart->m_visitors))
            if (!v->IsRecycled()) v->Pop();
        cart->m_visitors.clear();
        // Written directly, with the ride's load set once at the end: this class's own SetLoad
        // would charge the change to a single cart and ignore a decrease while no cart awaits
        // release.
        cart->Load = 0;
        ShowCartFaces(cart);
    }
    Attraction::SetLoad(0);
}

// ---- lists ----------------------------------------------------------------------------------

std::vector<MultiCartTrain*> MultiCartAttraction::Trains() const { return Alive(m_multiCartTrains); }
std::vector<MultiCartTrain*> MultiCartAttraction::ReleaseTrains() const { return Alive(m_releaseVisitorsTrains); }
std::vector<MultiCartTrain*> MultiCartAttraction::QueueTrains() const { return Alive(m_queueTrains); }

std::vector<MultiCartTrain*> MultiCartAttraction::GetActiveTrains() const {
    std::vector<MultiCartTrain*> out;
    for (auto* cart : Trains())
        if (cart->gameObject()->activeInHierarchy()) out.push_back(cart);
    return out;
}

bool MultiCartAttraction::AwaitsRelease(const MultiCartTrain* cart) const {
    return std::any_of(m_releaseVisitorsTrains.begin(), m_releaseVisitorsTrains.end(),
                       [&](const auto& r) { return r.Get() == cart; });
}

int MultiCartAttraction::IndexOf(const MultiCartTrain* cart) const {
    // Counts over the full reference list, dead entries included, so a cart's face slots do not
    // shift when another cart is gone.
    for (size_t i = 0; i < m_multiCartTrains.size(); ++i)
        if (m_multiCartTrains[i].Get() == cart) return static_cast<int>(i);
    return -1;
}

int MultiCartAttraction::FirstSlotOf(const MultiCartTrain* cart) const {
    const int index = IndexOf(cart);
    // Faces lie in one flat list, cart after cart: the third cart, index 2, with 4 seats starts at
    // slot 8. That needs the same seat maximum on all carts.
    return index < 0 || !cart ? -1 : index * cart->GetMaxSeats();
}

void MultiCartAttraction::ResetQueue() {
    m_queueTrains.clear();
    for (auto* cart : GetActiveTrains()) m_queueTrains.emplace_back(cart);
    ResetBlockers();
}

void MultiCartAttraction::ResetBlockers() {
    for (auto* blocker : Alive(m_pathBlockers)) blocker->Reset();
}

bool MultiCartAttraction::IsPathBlocked() const {
    for (auto* blocker : Alive(m_pathBlockers))
        if (blocker->IsBlocked()) return true;
    return false;
}

bool MultiCartAttraction::IsUnderWork() const {
    auto* park = CurrentParkData();
    auto record = park ? park->GetBuildingData(GetBuildingId()) : nullptr;
    return record && (record->building || record->evolving);
}

float MultiCartAttraction::StateSetting(AttractionState state) const {
    float time = 0;
    for (const auto& s : m_stateSettings)
        if (s.state == state) time = s.time;  // the last entry that matches
    return time;
}

// ---- the frame ------------------------------------------------------------------------------

void MultiCartAttraction::Tick(float deltaTime) {
    // Runs ahead of the returns below, so the slots are also read while the ride is being built or
    // evolved. Switched off carts are recorded too, so one turned on later finds a slot as well.
    if (m_slotsTimer > 0) {
        m_slotsTimer -= deltaTime;
        if (m_slotsTimer <= 0) {
            m_slotsTimer = -1;
            for (auto* cart : Trains()) m_initialDistances.push_back(cart->DistanceTravelled());
        }
    }
    if (m_multiCartTrains.empty() || !m_buildingsManager || !IsInitialized()) return;
    if (IsUnderWork()) {
        // The carts stand still, but the construction's or the evolution's end is watched as any ride's:
        // without it a built or evolving multi-cart ride would wait for a skip for ever.
        if (IsBuilding()) CheckBuildingBuilt();
        else if (IsEvolving()) CheckBuildingEvolved();
        return;
    }
    KickMadVisitorsOnQueue();
    for (auto* cart : GetActiveTrains()) CartStep(cart, deltaTime);
}

void MultiCartAttraction::CartStep(MultiCartTrain* cart, float deltaTime) {
    const auto queue = QueueTrains();
    const auto at = std::find(queue.begin(), queue.end(), cart);
    const size_t position = static_cast<size_t>(at - queue.begin());
    // When the front cart departs it goes to the end of the queue, so the others move up one
    // position and glide to the next slot.
    if (at != queue.end() && position < m_initialDistances.size() && cart->State() != AttractionState::Service)
        cart->QueueUpdate(m_initialDistances[position], deltaTime);

    const bool loading = cart == m_addVisitorsTrain.Get();
    switch (cart->State()) {
        case AttractionState::Charging:
            if (loading) AddVisitor(cart);
            if (m_switchStateOnLoad && cart->IsFullyOccupied() && !IsPathBlocked()) NextState(cart);
            break;
        case AttractionState::Inactive:
            // An empty cart waits here without a time limit; the charge time starts with the first
            // rider. A cart that already carries someone moves on without taking another.
            if (loading && (cart->Load > 0 || AddVisitor(cart))) NextState(cart);
            break;
        case AttractionState::Exiting:
            if (AwaitsRelease(cart) && (cart->Load > 0 || !cart->m_visitors.empty())) {
                if (cart->UnloadTime > 0) cart->UnloadTime -= deltaTime;
                if (cart->UnloadTime <= 0) {
                    ReleaseRiders(cart);
                    // ReleaseRiders subtracts only riders that still exist. If 1 of 4 was recycled
                    // it takes off 3, and the 1 left over is taken off ride and cart here.
                    if (cart->Load > 0) {
                        Attraction::SetLoad(Load() - cart->Load);
                        cart->Load = 0;
                        ShowCartFaces(cart);
                    }
                    // After ReleaseRiders and not before: SetLoad ignores a decrease while this
                    // list is empty.
                    std::erase_if(m_releaseVisitorsTrains, [&](const auto& r) { return r.Get() == cart; });
                    cart->UnloadTime = cart->UnloadCooldown;
                    cart->m_visitors.clear();
                }
            }
            break;
        case AttractionState::Service:
            break;
    }

    // The state is read again, as the switch above may have changed it: a cart just moved to
    // Charging already spends this frame from its new time.
    switch (cart->State()) {
        case AttractionState::Charging:
            cart->StateTime -= deltaTime;
            // A blocked track holds the cart at the station however long it waited.
            if (!IsPathBlocked() && cart->StateTime <= 0) NextState(cart);
            break;
        case AttractionState::Exiting:
            cart->StateTime -= deltaTime;
            if (cart->StateTime <= 0) NextState(cart);
            break;
        default: break;
    }
}

// ---- states ---------------------------------------------------------------------------------

void MultiCartAttraction::SetState(AttractionState state, bool /*evolutionStarted*/) {
    for (auto* cart : Trains()) SetState(state, cart);
}

void MultiCartAttraction::NextState(MultiCartTrain* cart) {
    if (!cart) return;
    switch (cart->State()) {
        case AttractionState::Inactive: SetState(AttractionState::Charging, cart); break;
        case AttractionState::Charging: SetState(AttractionState::Service, cart); break;
        case AttractionState::Service: SetState(AttractionState::Exiting, cart); break;
        case AttractionState::Exiting: SetState(AttractionState::Inactive, cart); break;
    }
}

void MultiCartAttraction::SetState(AttractionState state, MultiCartTrain* cart) {
    if (!cart) return;
    cart->EnterState(state);
    // As configured: a cart's times do not follow the game speed.
    cart->StateTime = StateSetting(state);
    if (state == AttractionState::Service) {
        cart->UpdateLapsAndSpeed(Config() ? Config()->laps : 0, GetAttractionSpeed());
        cart->ResyncPathTime();
        // Only the loading cart changes roles: it joins the carts to release and goes to the back
        // of the queue. Of active carts A, B and C, after C the loading falls to A; a lone cart
        // follows itself.
        if (cart == m_addVisitorsTrain.Get()) {
            m_releaseVisitorsTrains.emplace_back(cart);
            std::erase_if(m_queueTrains, [&](const auto& r) { return r.Get() == cart; });
            m_queueTrains.emplace_back(cart);
            // The next active cart after it (the first after the last) loads now.
            const auto active = GetActiveTrains();
            const auto at = std::find(active.begin(), active.end(), cart);
            if (at != active.end()) m_addVisitorsTrain = (at + 1 != active.end()) ? *(at + 1) : active.front();
        }
        TriggerStartingAnimation();
        // Counted so that the ride animates from the first departure to the last arrival, not per
        // cart.
        if (m_cartsInService++ == 0) SetAttractionAnimation(true, false);
    } else if (state == AttractionState::Exiting) {
        const int maxLoad = MaxLoad();
        // An Exiting time of 2.2 s and a maximum load of 10 give (2.2 - 0.2) / 10 = 0.2 s until
        // the release. A maximum of 0 gives 0, which avoids the division and lets the riders out
        // on the first step.
        cart->UnloadCooldown = cart->UnloadTime = maxLoad > 0 ? (cart->StateTime - kExitMargin) / static_cast<float>(maxLoad) : 0.f;
        // The floor of 0 covers a cart set to Exiting without having been in Service; a count
        // below 0 would keep the next departure from starting the animation.
        if (--m_cartsInService <= 0) {
            m_cartsInService = 0;
            SetAttractionAnimation(false, false);
        }
    }
}

// ---- riders ---------------------------------------------------------------------------------

bool MultiCartAttraction::AddVisitor(MultiCartTrain* cart) {
    if (!cart) return false;
    const auto active = GetActiveTrains();
    auto activeLoad = [&] {
        int sum = 0;
        for (auto* c : active) sum += c->Load;
        return sum;
    };
    // A full ride with an empty loading cart may mean that the ride's figure has drifted from the
    // carts', so it is rebuilt from them. A stale figure would otherwise turn visitors away at the
    // check below.
    if (cart->Load == 0 && Load() >= MaxLoad()) {
        for (auto* c : active) c->Load = std::max(c->Load, 0);
        Attraction::SetLoad(activeLoad());
        BFTLogger::LogError(fmt::format("{} {}: the load reached the maximum with an empty loading cart; recounted {}", kTag,
                                       GetBuildingId(), Load()));
    }
    auto* info = GetModulesInfo();
    if (!info) return false;
    // All limits are checked before the queue is touched, because a visitor taken from it is not
    // put back. Modules may grant fewer seats than the ride's maximum, and the cart has its own
    // share of them.
    if (Load() >= MaxLoad() || Load() >= info->Seats() || !IsWorking() || cart->Load >= cart->CurrentSeats() ||
        activeLoad() >= info->Seats())
        return false;
    ParkBuildings::QueueController* queue = m_buildingModule ? m_buildingModule->queueController : nullptr;
    VisitorGeneric* visitor = queue ? queue->DequeueLastSlotVisitor() : nullptr;
    if (!visitor || !CanBeServed(visitor)) return false;  // already out of the queue: it walks on in the park
    // Applied before the face is chosen, so the seat shows the mood after this event.
    if (auto* mood = GetMoodData())
        mood->ApplyEventToVisitor(Visitors::EmotionEvent::OnService, visitor->GetMood(), false, -1, false);
    RiderLook look;
    look.faceSprite = Visitors::VisitorMoodSettings::Default().FaceOf(visitor->GetMood());
    if (m_putVRHelmet) visitor->SetVRHelmet(true);
    // The ride's own helmet picture when it names one, else what the rider wears.
    look.glassesSprite = visitor->HasVRHelmet() && !m_glassesSprite.empty() ? m_glassesSprite : GlassesSpriteOf(visitor);
    look.glassesPosition = m_glassesPosition;
    // Has to come before SetLoad: cart->Load is still the index of the free seat. With 2 aboard
    // the face goes to seat 2, and the raised load of 3 then shows it.
    SetVisitorMoodAndGlasses(cart->Load, look);
    SetLoad(Load() + 1, cart);
    visitor->SetActive(false);
    OnVisitorAdded(visitor);
    cart->m_visitors.emplace_back(visitor);
    return true;
}

void MultiCartAttraction::ReleaseRiders(MultiCartTrain* cart) {
    std::vector<VisitorGeneric*> riders;
    for (auto* v : Alive(cart->m_visitors))
        if (!v->IsRecycled()) riders.push_back(v);
    for (auto* v : riders) ApplyMoodToVisitor(v);
    // Riders matching a photo frame leave past the booth, the others by the ride's exit zone.
    std::vector<VisitorGeneric*> toBooth, toExit;
    for (auto* v : riders) (ShouldGoToPhotoBooth(v) ? toBooth : toExit).push_back(v);
    auto release = [](ParkBuildings::ExitZone* zone, const std::vector<VisitorGeneric*>& group) {
        if (group.empty()) return;
        if (zone) {
            zone->ReleaseVisitorsFromCart(group);
        } else {
            for (auto* v : group) v->SetActive(true);  // no exit zone: back where it stands rather than lost
        }
    };
    release(m_buildingModule ? m_buildingModule->photoBoothExitZone : nullptr, toBooth);
    release(m_buildingModule ? m_buildingModule->exitZone : nullptr, toExit);
    SetLoad(Load() - static_cast<int>(riders.size()), cart);
}

void MultiCartAttraction::SetLoad(int load) {
    // For callers that know only the ride's total: a decrease is charged to the first cart
    // awaiting release, an increase to the loading cart. With no such cart an increase still
    // reaches the ride, while a decrease is dropped.
    const int diff = load - Load();
    MultiCartTrain* cart = nullptr;
    if (diff < 0) {
        const auto release = ReleaseTrains();
        cart = release.empty() ? nullptr : release.front();
    } else {
        cart = m_addVisitorsTrain.Get();
    }
    if (!cart) {
        if (diff >= 0) Attraction::SetLoad(load);
        return;
    }
    SetLoad(load, cart);
}

void MultiCartAttraction::SetLoad(int load, MultiCartTrain* cart) {
    if (!cart) return;
    // Taken before the ride's load changes, as Load() would no longer give the old figure
    // afterwards. Ride 7, cart 3 and a new load of 8 make the cart 4.
    const int diff = load - Load();
    if (diff < 0 && m_releaseVisitorsTrains.empty()) return;
    Attraction::SetLoad(std::max(load, 0));
    cart->Load += diff;
    if (cart->Load < 0) {
        BFTLogger::LogError(fmt::format("{} Load < 0: {}", kTag, cart->name()));
        cart->Load = 0;
    }
    // The ride's own figure bookkeeping counts the whole ride: each cart shows its own.
    for (auto* c : Trains()) ShowCartFaces(c);
}

void MultiCartAttraction::ShowCartFaces(MultiCartTrain* cart) {
    const int first = FirstSlotOf(cart);
    if (first < 0) return;
    for (int i = 0; i < cart->GetMaxSeats(); ++i) {
        const size_t slot = static_cast<size_t>(first + i);
        if (slot >= m_attractionVisitors.size()) break;
        if (auto* face = m_attractionVisitors[slot]) face->gameObject()->SetActive(i < cart->Load);
    }
}

void MultiCartAttraction::SetVisitorMood(int index, const std::string& sprite) {
    RiderLook look;
    look.faceSprite = sprite;
    SetVisitorMoodAndGlasses(index, look);
}

void MultiCartAttraction::SetVisitorMoodAndGlasses(int /*index*/, const RiderLook& look) {
    auto* cart = m_addVisitorsTrain.Get();
    if (!cart) return;
    const auto active = GetActiveTrains();
    const auto at = std::find(active.begin(), active.end(), cart);
    if (at == active.end()) return;
    // Counts among the active carts, while ShowCartFaces counts among all. The two agree because
    // ApplyModuleValues hands out seats from the front, which leaves the switched off carts at the
    // end.
    const int slot = cart->Load + static_cast<int>(at - active.begin()) * cart->GetMaxSeats();
    if (slot < 0 || slot >= MaxLoad()) return;
    auto* face = m_attractionVisitors[static_cast<size_t>(slot)];
    if (!face) return;
    if (!look.faceSprite.empty()) face->SetSprite(look.faceSprite);
    if (static_cast<size_t>(slot) >= m_glassesSlots.size()) return;
    if (auto* glasses = m_glassesSlots[static_cast<size_t>(slot)]) {
        // A rider without glasses takes the seat bare, whoever sat there before.
        if (look.glassesSprite.empty()) {
            glasses->gameObject()->SetActive(false);
            return;
        }
        glasses->SetSprite(look.glassesSprite);
        glasses->transform()->SetLocalPosition(look.glassesPosition);
        glasses->SetSortingOrder(face->sortingOrder());
        glasses->gameObject()->SetActive(true);
    }
}

// ---- values ---------------------------------------------------------------------------------

void MultiCartAttraction::ApplyModuleValues() {
    auto* info = GetModulesInfo();
    const auto* row = Config();
    if (!info || !row) return;
    const float speed = GetAttractionSpeed();
    for (auto& s : m_stateSettings)
        if (s.state == AttractionState::Service) {
            // 3 laps at speed 0.1 take 30 s. With a speed of 0 the earlier time stays.
            if (speed > 0) s.time = static_cast<float>(row->laps) / speed;
            break;
        }
    int left = info->Seats();
    for (auto* cart : Trains()) {
        // Seats are dealt out from the front: 10 seats over four carts of 4 give 4, 4, 2 and 0,
        // and the last cart is switched off.
        const int seats = std::max(0, std::min(left, cart->GetMaxSeats()));
        cart->SetSeats(seats);
        cart->gameObject()->SetActive(seats >= 1);
        left -= seats;
    }
    // Only now, since the queue takes the active carts and the loop above has just decided which
    // those are.
    ResetQueue();
    auto list = QueueTrains();
    auto* loading = m_addVisitorsTrain.Get();
    const bool allAwait = std::all_of(list.begin(), list.end(), [&](auto* c) { return AwaitsRelease(c); });
    if (loading && list.size() > 1 && !allAwait && std::find(list.begin(), list.end(), loading) != list.end()) {
        // A cart still carrying riders cannot load: the next one in line does.
        while (AwaitsRelease(loading) && loading != list.back())
            loading = *(std::find(list.begin(), list.end(), loading) + 1);
        m_addVisitorsTrain = loading;
        // The loading cart has to stand first, at the first slot. With A, B, C, D and the loading
        // B still awaiting release, C takes over and the queue becomes C, D, A, B.
        std::rotate(list.begin(), std::find(list.begin(), list.end(), loading), list.end());
        m_queueTrains.clear();
        for (auto* c : list) m_queueTrains.emplace_back(c);
    }
    if (auto* queue = m_buildingModule ? m_buildingModule->queueController : nullptr) queue->SetQueueLength(info->QueueLength());
    for (auto* cart : Trains()) ShowCartFaces(cart);
    UpdateModulesVisual();
}

void MultiCartAttraction::ApplyBoostSpeedValues() {
    const float speed = GetAttractionSpeed();
    const int laps = Config() ? Config()->laps : 0;
    // This is the time ApplyModuleValues last wrote, so the scaling has to run before it is
    // rewritten for the new speed. A state time of 30 under a setting of 30 becomes 15 with 3 laps
    // at speed 0.2; rewritten first, the factor would be 1.
    const float service = StateSetting(AttractionState::Service);
    for (auto* cart : Trains()) {
        if (cart->State() == AttractionState::Service && service > 0 && speed > 0)
            cart->StateTime = cart->StateTime / service * (static_cast<float>(laps) / speed);
        cart->UpdateSpeed(laps, speed);
    }
}

// ---- evolution ------------------------------------------------------------------------------

void MultiCartAttraction::OnEvolutionStarted() {
    // Riders go first, which also sets the ride's load to 0. The release list is emptied before
    // ApplyModuleValues, which reads it to pick the loading cart.
    DropAllRiders();
    for (auto* cart : Trains()) cart->Reset();
    m_addVisitorsTrain = m_multiCartTrains.empty() ? nullptr : m_multiCartTrains.front().Get();
    m_releaseVisitorsTrains.clear();
    ApplyModuleValues();
    ResetVisitors();
    for (auto* cart : Trains()) cart->StateTime = StateSetting(AttractionState::Inactive);
    // Reset puts the carts to Inactive without SetState, so nothing has counted them out.
    m_cartsInService = 0;
    SetAttractionAnimation(false, true);
}

void MultiCartAttraction::OnEvolutionUpgraded() {
    ResetQueue();
    const auto list = QueueTrains();
    // The force flag puts each cart on its slot at once instead of gliding, one just switched on
    // included. While the slots have not been read nothing moves.
    for (size_t i = 0; i < list.size() && i < m_initialDistances.size(); ++i)
        list[i]->QueueUpdate(m_initialDistances[i], Engine::Time::deltaTime(), true);
}

void MultiCartAttraction::OnMultiCartEvolutionStarted(const GameEvents::EvolutionStarted& e) {
    if (e.buildingId == GetBuildingId() && !m_multiCartTrains.empty()) OnEvolutionStarted();
}

void MultiCartAttraction::OnMultiCartEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    if (e.buildingId == GetBuildingId() && !m_queueTrains.empty()) OnEvolutionUpgraded();
}

}  // namespace Bustlefield::MultiCart

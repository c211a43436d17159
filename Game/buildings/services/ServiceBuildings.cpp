/*
 * Runs the buildings that hold visitors for a while or serve them in passing. SeatBuilding owns
 * the seat slots, the countdown and the order of sitting down and leaving, while the bench and the
 * hot tub supply the hooks that place and show a sitter. The toilet runs a similar cycle over its
 * own stalls. The wishing well piles up tossed coins until a tap moves them to the park's ledger,
 * and the food stand is a state machine that sells one portion per service period until it has to
 * restock. Countdowns advance in FixedUpdate, so Start must have set the times and slots first.
 */
#include "Game/buildings/services/ServiceBuildings.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/Core/Time.h"
#include "Engine/DI/Container.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/visuals/BuildingVisuals.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/types/TutorialStep.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/ParkData.h"
#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Visitors::VisitorGeneric;

namespace {

constexpr float kLeaveDistance = 2.0f;

// Paired with StoppedService: one tells the building's mood controller that a visitor's service
// begins, the other that it ends. A building without a controller skips both.
void Served(Building& b, VisitorGeneric* v) {
    if (auto* c = b.GetMoodController()) c->OnVisitorServed(v->GetMood());
}

void StoppedService(Building& b, VisitorGeneric* v) {
    if (auto* c = b.GetMoodController()) c->OnVisitorStopService(v->GetMood());
}

// The plain time from the config row, 0 without a row; boosts are not in it,
// FoodStand::ServiceTime adds them.
float ConfiguredServiceTime(const Building& b) {
    return b.Config() ? b.Config()->serviceTime.secondsValue : 0.f;
}

// Transform and physics body are both sent to the spot, so the two do not disagree about where the
// visitor stands. The depth goes to the transform alone.
void MoveVisitor(VisitorGeneric* v, Engine::Vector3 to) {
    if (auto* object = v->gameObject()) object->transform()->SetPosition(to);
    if (auto* body = v->Body()) body->MovePosition({to.x, to.y});
}

// 2 units from the centre, away from it towards where the visitor stands.
Engine::Vector3 BesideCentre(Engine::Vector3 centre, Engine::Vector3 at) {
    // With the centre at (0, 0) and the visitor at (3, 4), d is 5, the direction is (0.6, 0.8) and
    // the result is (1.2, 1.6).
    float dx = at.x - centre.x;
    float dy = at.y - centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // A visitor standing on the centre has no direction to leave in; it is put on the centre
    // itself instead of dividing by zero.
    if (d < 0.00001f) {
        dx = dy = 0;
    } else {
        dx /= d;
        dy /= d;
    }
    return {centre.x + dx * kLeaveDistance, centre.y + dy * kLeaveDistance, at.z};
}

void Show(Engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Visitors are drawn to the stand only while its aura's trigger is on.
void SetAuraTrigger(ParksSystem::EffectAura* aura, bool enabled) {
    // An aura that is missing or has no circle collider is passed over.
    auto* trigger = aura ? aura->GetComponent<Engine::CircleCollider2D>() : nullptr;
    if (trigger) trigger->SetEnabled(enabled);
}

}  // namespace

// Null for anything that is not a visitor. The tag is compared first, which spares the component
// search for other colliders; the search goes up the parents, so the collider may sit on a child
// of the visitor.
VisitorGeneric* TouchingVisitor(Engine::Collider2D* other) {
    auto* object = other ? other->gameObject() : nullptr;
    if (!object || !object->CompareTag(Visitors::VisitorPhysics::kTag)) return nullptr;
    return object->GetComponentInParent<VisitorGeneric>();
}

// ---- seats ------------------------------------------------------------------------------------

bool SeatBuilding::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    // A visitor that has already visited this very building, by unique id, is turned away before
    // its own rules are asked.
    if (!visitor || visitor->HasVisited(GetUniqueId())) return false;
    return visitor->CanEnterBuilding(this, alreadyInQueue);
}

void SeatBuilding::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::DraggableSelected>(this, &SeatBuilding::OnSeatDraggableSelected);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &SeatBuilding::OnSeatBuildingUpgraded);
}

// The running upgrade effect is cancelled and the events are dropped, so nothing reaches the
// building while it is disabled.
void SeatBuilding::OnDisable() {
    Building::OnDisable();
    m_upgradeBurst.Cancel();
    m_subscriptions.Clear();
}

void SeatBuilding::OnSeatDraggableSelected(const GameEvents::DraggableSelected& e) {
    // Only its own draggable: a tap selects it, and deselecting lets visitors sit again.
    if (!e.draggable || e.draggable->gameObject() != GetDraggableSceneObject()) return;
    // m_selected blocks TakeSeat until the draggable is deselected; the hook then lets a subclass
    // react to either change.
    m_selected = e.selected;
    OnOwnDraggableSelected(e.selected);
}

// Matched by building id, not by unique id, so a building answers to an upgrade of its id
// whichever object it was made on.
void SeatBuilding::OnSeatBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != GetBuildingId()) return;
    m_upgradeBurst.Play(*this);
    OnSeatsChanged();
}

// A service time other than 0 makes the stay a fixed countdown; with 0 a visitor stays until the
// mood components listed for the building are used up. The slots are emptied here, so a subclass
// that sizes them does so after calling this.
void SeatBuilding::Start() {
    Building::Start();
    m_serviceTime = ConfiguredServiceTime(*this);
    m_isFixedTime = m_serviceTime != 0.f;
    m_load = 0;
    m_visitors.clear();
}

// Asked anew each time instead of being stored, because an upgrade can change it. Without module
// data there are no seats.
int32_t SeatBuilding::SeatCount() {
    auto* modules = GetModulesInfo();
    return modules ? modules->Seats() : 0;
}

// The selection and the load are tested first, so a full building does no visitor lookup on a
// contact.
void SeatBuilding::TryTakeSeat(Engine::Collider2D* other) {
    if (m_selected || m_load >= SeatCount()) return;
    if (auto* visitor = TouchingVisitor(other)) TakeSeat(visitor);
}

// Refuses a visitor that is already seated, so repeated contacts do not give it a second seat. The
// slot is filled before PlaceOnSeat and the load is raised after it; HotTub::PlaceOnSeat counts on
// the load not having risen yet.
bool SeatBuilding::TakeSeat(VisitorGeneric* visitor) {
    const int32_t seats = SeatCount();
    if (!visitor || m_selected || m_load >= seats || SeatOf(visitor) >= 0) return false;
    if (!VisitorCanEnter(visitor, true)) return false;
    UseSeat(visitor);
    Served(*this, visitor);
    // The lowest free seat: a seat freed in the middle is taken before the end.
    int32_t seat = -1;
    for (int32_t i = 0; i < seats; ++i) {
        // m_visitors may be shorter than the seat count, after Start, after KickVisitors or after
        // an upgrade; a slot past its end counts as free and the list grows to reach it.
        if (i >= static_cast<int32_t>(m_visitors.size()) || m_visitors[i].Empty()) {
            seat = i;
            break;
        }
    }
    if (seat < 0) return false;
    if (seat >= static_cast<int32_t>(m_visitors.size())) m_visitors.resize(seat + 1);
    // Without a fixed time the remaining time is 0, which FixedUpdate takes as no countdown rather
    // than as time run out.
    m_visitors[seat] = SeatedVisitor{Engine::Ref<VisitorGeneric>(visitor), m_isFixedTime ? m_serviceTime : 0.f};
    PlaceOnSeat(visitor, seat);
    ++m_load;
    BFTLogger::Log("[Seats] " + GetBuildingId() + " " + GetUniqueId() + " seats a visitor on seat " + std::to_string(seat));
    return true;
}

// The null test matters: an empty slot holds no visitor either, so a null argument would otherwise
// match it.
int32_t SeatBuilding::SeatOf(const VisitorGeneric* visitor) const {
    for (size_t i = 0; i < m_visitors.size(); ++i)
        if (visitor && m_visitors[i].visitor.Get() == visitor) return static_cast<int32_t>(i);
    return -1;
}

// True when every listed component is at 0 or below. A visitor without a mood counts as spent, and
// so does an empty list, since all_of holds on an empty range.
bool SeatBuilding::ComponentsSpent(VisitorGeneric* visitor) const {
    const auto* mood = visitor->GetMood();
    if (!mood) return true;
    return std::all_of(m_componentsToCheck.begin(), m_componentsToCheck.end(),
                       [mood](Visitors::MoodComponent c) { return mood->GetValue(c) <= 0.f; });
}

// Spent components end the stay only where there is no fixed time. A critically bad mood ends
// either kind of stay, but only in buildings that opt in through LeavesOnCriticalMood.
bool SeatBuilding::MustLeaveEarly(VisitorGeneric* visitor) const {
    if (!m_isFixedTime && ComponentsSpent(visitor)) return true;
    if (!LeavesOnCriticalMood()) return false;
    const auto* mood = visitor->GetMood();
    return mood && mood->IsCriticallyBad();
}

// The mood is updated before the leave check, so a component used up in this step ends the stay in
// the same step. Leavers are collected and released after the loop, because VisitorLeft clears the
// slots being walked.
void SeatBuilding::FixedUpdate() {
    Building::FixedUpdate();
    const float dt = Engine::Time::fixedDeltaTime();
    std::vector<VisitorGeneric*> leaving;
    for (auto& seat : m_visitors) {
        auto* visitor = seat.visitor.Get();
        if (!visitor) continue;
        if (auto* c = GetMoodController()) c->UpdateServiceVisitorMood(visitor->GetMood(), dt);
        // Tested before the countdown and joined by else, so a visitor is put on the leaving list
        // at most once.
        if (MustLeaveEarly(visitor)) {
            leaving.push_back(visitor);
        } else if (seat.remainingTime > 0) {
            seat.remainingTime -= dt;
            if (seat.remainingTime <= 0) leaving.push_back(visitor);
        }
    }
    for (auto* visitor : leaving) VisitorLeft(visitor);
}

// The point a leaving visitor is pushed away from. The default is the building's own position; the
// bench and the hot tub use the parent of their seat objects.
Engine::Vector3 SeatBuilding::SeatGroupCentre(int32_t) const { return transform()->position(); }

// The order matters. The visitor is released and moved first, then Unseat runs while the slot is
// still filled and the load still counts this visitor, which HotTub::Unseat relies on. Only then
// are the slot and the load given back. A visitor without a seat here is ignored, so a second call
// does nothing.
void SeatBuilding::VisitorLeft(VisitorGeneric* visitor) {
    const int32_t seat = SeatOf(visitor);
    if (seat < 0) return;
    LeaveSeatOf(visitor);
    MoveVisitor(visitor, BesideCentre(SeatGroupCentre(seat), visitor->Position()));
    Unseat(visitor, seat);
    m_visitors[seat] = SeatedVisitor{};
    --m_load;
    StoppedService(*this, visitor);
}

// The sitters are listed first because VisitorLeft changes the slots. Each one leaves the normal
// way, so its mood controller and its visuals are told as well.
void SeatBuilding::KickVisitors() {
    std::vector<VisitorGeneric*> seated;
    for (auto& s : m_visitors)
        if (auto* v = s.visitor.Get()) seated.push_back(v);
    for (auto* v : seated) VisitorLeft(v);
    m_visitors.clear();
}

// ---- bench ------------------------------------------------------------------------------------

void BenchVariableTime::Start() {
    SeatBuilding::Start();
    // Follows the base Start, and shows the seat layout for the current number of seats before
    // anyone sits down.
    if (m_seatsPerLevel) m_seatsPerLevel->UpdateVisuals(SeatCount());
}

void BenchVariableTime::OnEnable() {
    SeatBuilding::OnEnable();
    m_subscriptions.Listen<GameEvents::DraggableDragStarted>(this, &BenchVariableTime::OnBenchDragStarted);
    m_subscriptions.Listen<GameEvents::DraggableDragFinished>(this, &BenchVariableTime::OnBenchDragFinished);
}

void BenchVariableTime::OnDisable() {
    SeatBuilding::OnDisable();
    m_subscriptions.Clear();
}

// The events are passed on as untyped pointers; the argument has to be a Draggable, since it is
// cast back without a check.
bool BenchVariableTime::OwnDraggable(const void* draggable) const {
    auto* d = static_cast<const ParksSystem::Draggable*>(draggable);
    return d && d->gameObject() == GetDraggableSceneObject();
}

// The sitters are hidden but keep their seats, and FixedUpdate goes on counting their time during
// the drag.
void BenchVariableTime::OnBenchDragStarted(const GameEvents::DraggableDragStarted& e) {
    if (!OwnDraggable(e.draggable)) return;
    // The seats travel with the bench: the sitters would hang in the air behind it.
    for (auto& seat : m_visitors)
        if (auto* v = seat.visitor.Get()) v->SetActive(false);
}

void BenchVariableTime::OnBenchDragFinished(const GameEvents::DraggableDragFinished& e) {
    if (OwnDraggable(e.draggable)) ReseatVisitors();
}

// Shows each sitter again and puts it on the seat's present position; the slot index is the seat
// number, so nobody changes seats.
void BenchVariableTime::ReseatVisitors() {
    for (size_t i = 0; i < m_visitors.size(); ++i) {
        auto* v = m_visitors[i].visitor.Get();
        if (!v) continue;
        v->SetActive(true);
        PlaceOnSeat(v, static_cast<int32_t>(i));
    }
}

void BenchVariableTime::OnOwnDraggableSelected(bool) {
    // The selection lifts the bench's drawing order during this frame: the sitters follow at its end.
    if (gameObject()->activeInHierarchy()) StartCoroutine(ReseatAtEndOfFrame());
}

// Waiting for the end of the frame lets the selection finish its changes first. ReseatVisitors
// then also reads the sorting order anew.
Engine::Routine BenchVariableTime::ReseatAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    ReseatVisitors();
}

void BenchVariableTime::OnSeatsChanged() {
    // The layout is updated before anyone is placed, because PlaceOnSeat reads the seat objects'
    // positions. Unlike ReseatVisitors this does not show hidden sitters, so an upgrade during a
    // drag leaves them hidden.
    if (m_seatsPerLevel) m_seatsPerLevel->UpdateVisuals(SeatCount());
    // The seat objects may have moved: everyone sits down again on theirs.
    for (size_t i = 0; i < m_visitors.size(); ++i)
        if (auto* v = m_visitors[i].visitor.Get()) PlaceOnSeat(v, static_cast<int32_t>(i));
}

void BenchVariableTime::UseSeat(VisitorGeneric* visitor) { visitor->UseBench(this); }

void BenchVariableTime::LeaveSeatOf(VisitorGeneric* visitor) { visitor->LeaveSeat(); }

// Used for sitting down and for every later move. The seat's position and its drawing order both
// depend on the number of seats, so the two lookups are given the same count.
void BenchVariableTime::PlaceOnSeat(VisitorGeneric* visitor, int32_t seat) {
    const int32_t seats = SeatCount();
    auto* seatObject = m_seatsPerLevel ? m_seatsPerLevel->GetSeat(seat, seats) : nullptr;
    if (seatObject) {
        MoveVisitor(visitor, seatObject->transform()->position());
        visitor->SetSortingOrder(m_seatsPerLevel->GetSortingOrder(seat, seats));
    } else {
        // No seat layout: the visitors sit side by side on the building's spot.
        const auto here = transform()->position();
        // Spaced 0.4 apart and centred on the building: three seats stand at -0.4, 0 and 0.4, two
        // at -0.2 and 0.2.
        MoveVisitor(visitor, {here.x + 0.4f * (static_cast<float>(seat) - 0.5f * static_cast<float>(seats - 1)), here.y, here.z});
    }
}

void BenchVariableTime::Unseat(VisitorGeneric* visitor, int32_t) {
    // Undoes the drawing order that PlaceOnSeat may have given the visitor.
    visitor->RestoreSortingOrder();
    // Its time ran out while the bench was dragged: it walks on visible.
    if (auto* object = visitor->gameObject(); object && !object->activeSelf()) visitor->SetActive(true);
}

Engine::Vector3 BenchVariableTime::SeatGroupCentre(int32_t seat) const {
    // SeatCount is not const because it fetches the module data, hence the cast; nothing else is
    // done through this pointer.
    auto* self = const_cast<BenchVariableTime*>(this);
    auto* seatObject = m_seatsPerLevel ? m_seatsPerLevel->GetSeat(seat, self->SeatCount()) : nullptr;
    auto* parent = seatObject ? seatObject->transform()->parent() : nullptr;
    // The seat's parent stands for the middle of its group, so a sitter steps away from the group
    // it sat in; without a seat object or a parent the building's position is used.
    return parent ? parent->position() : transform()->position();
}

// ---- hot tub ----------------------------------------------------------------------------------

void HotTub::Start() {
    SeatBuilding::Start();
    auto* modules = GetModulesInfo();
    m_visitors.assign(static_cast<size_t>(std::max(modules ? modules->MaxSeats() : 0, SeatCount())), SeatedVisitor{});
    for (size_t i = 0; i < m_visitorsInSeats.size(); ++i) ShowSeatPicture(static_cast<int32_t>(i), false);
    UpdateAmbient();
    OnSeatsChanged();
}

// Shows the seats up to the current count and hides the rest; bathers keep their slots.
void HotTub::OnSeatsChanged() {
    const int32_t seats = SeatCount();
    for (size_t i = 0; i < m_seats.size(); ++i) Show(m_seats[i].Get(), static_cast<int32_t>(i) < seats);
}

// The visitor itself is hidden while it bathes; the picture shown by PlaceOnSeat stands in for it.
void HotTub::UseSeat(VisitorGeneric* visitor) {
    visitor->UseHotTub(this);
    visitor->SetActive(false);
}

void HotTub::LeaveSeatOf(VisitorGeneric* visitor) { visitor->LeaveHotTub(); }

void HotTub::PlaceOnSeat(VisitorGeneric*, int32_t seat) {
    // No visitor is moved: it is hidden, and only the picture of its seat appears.
    ShowSeatPicture(seat, true);
    // The load rises right after: the sound is on from the first bather.
    if (auto* sound = m_ambientSound.Get()) Show(sound, true);
}

// The visitor is shown again, having already been moved beside the tub by VisitorLeft.
void HotTub::Unseat(VisitorGeneric* visitor, int32_t seat) {
    visitor->SetActive(true);
    ShowSeatPicture(seat, false);
    // The load still counts this visitor, so 1 means the last bather is leaving and the sound
    // stops.
    if (m_load <= 1) {
        if (auto* sound = m_ambientSound.Get()) Show(sound, false);
    }
}

// Taken from the first seat whatever seat is asked for, so all bathers step away from the same
// centre.
Engine::Vector3 HotTub::SeatGroupCentre(int32_t) const {
    auto* first = m_seats.empty() ? nullptr : m_seats.front().Get();
    auto* parent = first ? first->transform()->parent() : nullptr;
    return parent ? parent->position() : transform()->position();
}

// A seat without a picture is passed over, so there may be more seats than pictures.
void HotTub::ShowSeatPicture(int32_t seat, bool shown) {
    if (seat >= 0 && seat < static_cast<int32_t>(m_visitorsInSeats.size())) Show(m_visitorsInSeats[seat].Get(), shown);
}

void HotTub::UpdateAmbient() {
    if (auto* sound = m_ambientSound.Get()) Show(sound, m_load > 0);
}

// ---- toilet -----------------------------------------------------------------------------------

bool Toilet::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    // Same rule as for seats: one visit per visitor and toilet, then the visitor's own check.
    if (!visitor || visitor->HasVisited(GetUniqueId())) return false;
    return visitor->CanEnterBuilding(this, alreadyInQueue);
}

void Toilet::Start() {
    Building::Start();
    m_stallTime = ConfiguredServiceTime(*this);
    // A stall time of 0 or less would never let anyone out, because FixedUpdate passes over timers
    // that are not above 0. The minimum keeps the countdown running.
    if (m_stallTime <= 0.f) {
        BFTLogger::LogWarning("toilet " + GetBuildingId() + " has no positive service time; its stalls use " +
                              std::to_string(kMinServiceTime) + " s");
        m_stallTime = kMinServiceTime;
    }
    // At least one stall exists whatever m_maxUsers says. m_hasStalls is set after the list is
    // sized, and TryEnter and FixedUpdate do nothing before that.
    m_users.assign(static_cast<size_t>(std::max(m_maxUsers, 1)), ToiletVisitor{});
    m_hasStalls = true;
    UpdateIndicators();
}

bool Toilet::IsOccupied(int32_t stall) const {
    // Asked of every stall at each step of every walker touching the toilet:
    // the handle is asked whether it is alive, never taken hold of (two atomic counts).
    return stall >= 0 && stall < static_cast<int32_t>(m_users.size()) && static_cast<bool>(m_users[stall].visitor);
}

bool Toilet::IsAnyOccupied() const {
    for (size_t i = 0; i < m_users.size(); ++i)
        if (IsOccupied(static_cast<int32_t>(i))) return true;
    return false;
}

// The lowest free stall, or -1 when all are taken.
int32_t Toilet::GetFreeInd() const {
    for (size_t i = 0; i < m_users.size(); ++i)
        if (!IsOccupied(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
    return -1;
}

// The free stall is looked for before the visitor is asked, so a full toilet costs no visitor
// check.
bool Toilet::TryEnter(VisitorGeneric* visitor) {
    if (!visitor || !m_hasStalls) return false;
    const int32_t stall = GetFreeInd();
    if (stall < 0 || !VisitorCanEnter(visitor, true)) return false;
    OccupyToilet(stall, visitor);
    return true;
}

void Toilet::OccupyToilet(int32_t stall, VisitorGeneric* visitor) {
    auto& user = m_users[stall];
    user.visitor = Engine::Ref<VisitorGeneric>(visitor);
    // Noted before the visitor is hidden and handed to the toilet, since ReleaseVisitor puts it
    // back on this spot.
    user.enteredAt = visitor->Position();
    visitor->SetActive(false);
    visitor->UseToilet(this);
    user.timer = m_stallTime;
    Served(*this, visitor);
    // Has to come after the visitor is stored: the light's colour is read from IsOccupied.
    UpdateIndicator(stall);
    BFTLogger::Log("[Toilet] " + GetUniqueId() + " takes a visitor into stall " + std::to_string(stall));
}

void Toilet::FixedUpdate() {
    Building::FixedUpdate();
    if (!m_hasStalls) return;
    const float dt = Engine::Time::fixedDeltaTime();
    for (size_t i = 0; i < m_users.size(); ++i) {
        auto& user = m_users[i];
        // Free stalls, and stalls whose visitor no longer exists, are skipped.
        if (!user.visitor.Get() || user.timer <= 0) continue;
        user.timer -= dt;
        if (user.timer <= 0) ReleaseVisitor(static_cast<int32_t>(i));
    }
}

// A free stall is ignored, which lets KickVisitors simply walk over all of them. The visitor
// pointer is taken before Dispose empties the stall, and the indicator is updated after it, so the
// light already shows the stall as free.
void Toilet::ReleaseVisitor(int32_t stall) {
    if (!IsOccupied(stall)) return;
    auto& user = m_users[stall];
    auto* visitor = user.visitor.Get();
    visitor->SetActive(true);
    MoveVisitor(visitor, user.enteredAt);
    StoppedService(*this, visitor);
    user.Dispose();
    user.timer = -1;
    UpdateIndicator(stall);
}

void Toilet::UpdateIndicators() {
    for (size_t i = 0; i < m_users.size(); ++i) UpdateIndicator(static_cast<int32_t>(i));
}

// A stall may have no light of its own. The used effect belongs to the whole toilet, so it stays
// on until the last stall is empty.
void Toilet::UpdateIndicator(int32_t stall) {
    if (stall >= 0 && stall < static_cast<int32_t>(m_occupationIndicators.size())) {
        if (auto* light = m_occupationIndicators[stall].Get()) light->SetColor(IsOccupied(stall) ? m_occupiedColor : m_emptyColor);
    }
    Show(m_usedVFX.Get(), IsAnyOccupied());
}

void Toilet::KickVisitors() {
    for (size_t i = 0; i < m_users.size(); ++i) ReleaseVisitor(static_cast<int32_t>(i));
}

// With m_hasStalls off, TryEnter and FixedUpdate do nothing from here on, even if they are still
// called during the teardown.
void Toilet::OnDestroy() {
    for (auto& user : m_users) user.Dispose();
    m_users.clear();
    m_hasStalls = false;
    Building::OnDestroy();
}

void MusicalToilet::UpdateIndicator(int32_t stall) {
    Toilet::UpdateIndicator(stall);
    Show(m_lightsAnimation.Get(), IsAnyOccupied());
}

// ---- wishing well -----------------------------------------------------------------------------

void WishingWellCollectButton::OnLikeTapped() {
    // OnEnable gives the button its well and OnDisable takes it back, so a tap while the well is
    // disabled does nothing.
    if (m_well) m_well->OnCollectButton();
}

void WishingWell::InjectFrom(Engine::DI::Container& container) {
    Building::InjectFrom(container);
    m_playerCurrencyManager = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_wellConfig = container.TryResolve<::Config>();
    m_parkRevenueBoosterService = container.TryResolve<ParkFeatures::IParkRevenueBoosterService>();
    m_currencyViewFactory = container.TryResolve<Currencies::ICurrencyViewFactory>();
}

// The button is tied to the well here and let go in OnDisable, so it does not keep a pointer to a
// disabled well.
void WishingWell::OnEnable() {
    Building::OnEnable();
    if (m_collectButton) m_collectButton->SetWell(this);
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &WishingWell::OnWellBuildingUpgraded);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &WishingWell::OnWellTutorialFinished);
}

void WishingWell::OnDisable() {
    Building::OnDisable();
    m_upgradeBurst.Cancel();
    if (m_collectButton) m_collectButton->SetWell(nullptr);
    m_subscriptions.Clear();
}

// CheckUpgradeState comes before UpdateVisuals, which decides about the upgrade hint from
// m_canUpgrade.
void WishingWell::OnWellBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != GetBuildingId()) return;
    CheckUpgradeState();
    m_upgradeBurst.Play(*this);
    UpdateVisuals();
}

void WishingWell::OnWellTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == Tutorial::TutorialStep::WishingWell) UpdateVisuals();
}

// The least amount of coins that makes an upgrade affordable, 0 without module data.
int64_t WishingWell::GetCurrencyLimit() const {
    auto* modules = const_cast<WishingWell*>(this)->GetModulesInfo();
    return modules ? modules->MinUpgradeCost() : 0;
}

// Switches the arrow object alone, by whether the coins suffice; its container is switched in
// UpdateVisuals by the pile, the upgrade and the tutorial.
bool WishingWell::OnCurrencyUIChange(bool sufficient) {
    m_upgradeAffordable = sufficient;
    Show(m_upgradeArrow.Get(), sufficient);
    return sufficient;
}

// Finds out whether at least one module can go up, and stops at the first. It starts from false,
// so missing config, park data or manager leaves no hint. A module not saved yet is passed on as
// null.
void WishingWell::CheckUpgradeState() {
    m_canUpgrade = false;
    const auto* row = Config();
    auto* park = CurrentParkData();
    if (!row || !park || !m_buildingsManager) return;
    auto record = park->GetBuildingData(GetBuildingId());
    for (const auto& moduleId : row->modules) {
        auto module = m_buildingsManager->GetModule(moduleId);
        auto saved = record ? record->GetModuleById(moduleId) : nullptr;
        if (module && m_buildingsManager->ModuleCanUpgrade(module.get(), saved.get())) {
            m_canUpgrade = true;
            return;
        }
    }
}

// The effect and the sound play only when Collect really paid; a refused tap stays silent.
void WishingWell::OnCollectButton() {
    if (!Collect()) return;
    if (auto* vfx = m_collectVFX.Get()) {
        vfx->SetActive(true);
        if (auto* particles = vfx->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
    }
    PlaySound("UIgoldGet");
}

// The coefficient is needed only by the call and dropped here; VisitorStayInAura asks for it again
// when the coin is tossed.
bool WishingWell::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    float coefficient = 0;
    return visitor && !m_tossers->Has(GetUniqueId(), visitor) && visitor->CanTossCoin(GetUniqueId(), coefficient) &&
           visitor->CanEnterBuilding(this, alreadyInQueue);
}

void WishingWell::Start() {
    Building::Start();
    const auto* settings = m_wellConfig ? m_wellConfig->SettingsConfig() : nullptr;
    if (settings && settings->wellTossAuraRadius > 0 && m_collider)
        m_collider->SetRadius(static_cast<float>(settings->wellTossAuraRadius));
    // The collect effect waits under its point, made once and played on each collection.
    if (auto* parent = m_currencyVFXParent.Get(); parent && !m_collectVFX && !m_collectEffect.empty()) {
        // A built-in template, read at once; the copy below needs no template afterwards.
        auto prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(m_collectEffect);
        if (auto* vfx = prefab ? prefab->Instantiate(parent->transform()) : nullptr) {
            vfx->transform()->SetLocalPosition({0, 0, 0});
            vfx->transform()->SetLocalScale({1, 1, 1});
            // Stopped right after it is made, so that it is first seen on a collection;
            // OnCollectButton starts it.
            if (auto* particles = vfx->GetComponentInChildren<Engine::ParticleSystem>()) particles->Stop();
            m_collectVFX = vfx;
        } else {
            BFTLogger::LogWarning("wishing well " + GetBuildingId() + ": no collect effect at " + m_collectEffect);
        }
    }
    CheckUpgradeState();
    UpdateVisuals();
    // The arrow's watcher follows the park's coins against the cheapest upgrade.
    if (auto* container = m_upgradeArrowContainer.Get(); container && m_playerCurrencyManager &&
                                                         m_playerCurrencyManager->IsCurrentParkAvailable()) {
        // A watcher already on the container is reused, and it is constructed only if it has no
        // currency manager yet.
        m_currencyChanger = container->GetComponent<UIWidgets::CurrencyUIChanger>();
        if (!m_currencyChanger) m_currencyChanger = container->AddComponent<UIWidgets::CurrencyUIChanger>();
        if (!m_currencyChanger->m_playerCurrencyManager) m_currencyChanger->Construct(m_playerCurrencyManager);
        m_currencyChanger->SetElement(this, m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft));
    }
}

// Multiplied as doubles and rounded down: 0.5 × 25 × 1.5 × 1 is 18.75 and gives 18 coins. The cast
// saturates, so a huge product ends at the limit of the type instead of wrapping.
int64_t WishingWell::CoinAmount(float coefficient, int64_t ticketPrice, float boosterMultiplier, float visitorMultiplier) {
    return SaturatingCast<int64_t>(std::floor(static_cast<double>(coefficient) * static_cast<double>(ticketPrice) *
                                              static_cast<double>(boosterMultiplier) * static_cast<double>(visitorMultiplier)));
}

// Remembers which visitor belongs to this collider, so that OnTriggerStay2D can find it again
// without a lookup.
VisitorGeneric* WishingWell::NoteVisitor(Engine::Collider2D* other) {
    VisitorGeneric* visitor = TouchingVisitor(other);
    m_standing.Note(other, visitor);
    return visitor;
}

void WishingWell::OnTriggerStay2D(Engine::Collider2D* other) {
    // One noted that tossed here is turned down whatever its object's tag
    // (a visitor not tagged as one is turned down too): nothing to look up.
    if (auto* noted = m_standing.Find(other); noted && m_tossers->Has(GetUniqueId(), noted)) return;
    VisitorStayInAura(NoteVisitor(other));
}

// Takes at most one coin from a visitor: the toss record is tested first and joined before the
// amount is worked out, so the next stay contact returns 0. The amount can be 0, and the toss is
// used up all the same.
int64_t WishingWell::VisitorStayInAura(VisitorGeneric* visitor) {
    float coefficient = 0;
    if (!visitor || m_tossers->Has(GetUniqueId(), visitor) || !visitor->CanTossCoin(GetUniqueId(), coefficient)) return 0;
    visitor->OnCoinToss(GetUniqueId(), ConfiguredServiceTime(*this));
    visitor->JoinTossRecord(m_tossers, GetUniqueId());
    auto* modules = GetModulesInfo();
    const int64_t ticket = modules ? modules->TicketPrice() : 0;
    // Without the booster service the ticket price is taken as it is.
    const float booster = m_parkRevenueBoosterService ? m_parkRevenueBoosterService->CurrentRevenueBoosterMultiplier() : 1.0f;
    const int64_t amount = CoinAmount(coefficient, ticket, booster, visitor->m_wishingWellMultiplier);
    if (auto* target = m_coinImpactPoint.Get())
        visitor->PlayTossAnimation(amount, target->transform()->position(), Currencies::CurrencyType::Soft, nullptr);
    // Booked at once, not when the coin lands: the animation gets no callback and is skipped
    // altogether when no impact point is set.
    m_accumulatedIncome += amount;
    BFTLogger::Log("[WishingWell] " + GetUniqueId() + " got " + std::to_string(amount) + " coins, holds " +
                   std::to_string(m_accumulatedIncome));
    UpdateVisuals();
    return amount;
}

// True only when the whole pile has reached the ledger. An empty well, or a park that is not
// available, changes nothing.
bool WishingWell::Collect() {
    if (m_accumulatedIncome <= 0 || !m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return false;
    const auto soft = m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    auto metadata = std::make_shared<std::map<std::string, std::any>>();
    (*metadata)["well_id"] = GetBuildingId();
    // The pile leaves the well only once the ledger has taken it: a stopped or
    // finished park keeps the coins in the well for a later tap.
    if (!m_playerCurrencyManager->TakesParkIncome(Currencies::CurrencyReason::WishingWell)) {
        BFTLogger::Log("[WishingWell] " + GetUniqueId() + ": the park takes no income now; the pile of " +
                       std::to_string(m_accumulatedIncome) + " stays in the well");
        return false;
    }
    // Set only by the callback, which writes to this local variable; so it has to run before
    // ChangeCurrencyValue returns to count as paid.
    bool paid = false;
    m_playerCurrencyManager->ChangeCurrencyValue(
        soft, m_accumulatedIncome, Currencies::CurrencyReason::WishingWell,
        [&paid] { paid = true; }, {}, metadata);
    if (!paid) {
        BFTLogger::LogWarning("[WishingWell] " + GetUniqueId() + ": the ledger refused the pile of " +
                              std::to_string(m_accumulatedIncome) + "; it stays in the well");
        return false;
    }
    // Emptied before UpdateVisuals, which then hides the collect picture and may show the upgrade
    // hint.
    m_accumulatedIncome = 0;
    UpdateVisuals();
    return true;
}

void WishingWell::SetTappable(bool tappable) {
    m_notTappable = !tappable;
    if (auto* draggable = GetComponent<ParksSystem::Draggable>()) draggable->SetTappable(tappable);
}

void WishingWell::UpdateVisuals() {
    // Without an available park nothing is touched, so the visuals keep their last state.
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    Show(m_collectVisuals.Get(), m_accumulatedIncome > 0);
    if (auto* picture = m_currencyItem.Get(); picture && m_currencyViewFactory) {
        const auto soft = m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft);
        if (const auto* item = m_currencyViewFactory->GetCurrencyItem(soft); item && !item->currencySprite.empty())
            picture->SetSprite(item->currencySprite);
    }
    // The upgrade hint waits until the pile is collected and the well's tutorial step is done.
    const bool tutorialDone = ParksSystem::IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::WishingWell));
    // For example, a pile of 1 coin hides the hint even when an upgrade is possible and the
    // tutorial step is done.
    Show(m_upgradeArrowContainer.Get(), m_accumulatedIncome < 1 && m_canUpgrade && tutorialDone);
}

// ---- food stand ------------------------------------------------------------------------------

void StockIndicator::SetProgress(float progress, bool enabled) {
    if (auto* bar = m_progressBar.Get()) {
        // Only the width follows the progress; height and depth come from m_progress.
        bar->transform()->SetLocalScale({progress, m_progress.y, m_progress.z});
        bar->SetColor(enabled ? m_enabledForeground : m_disabledForeground);
    }
    if (auto* back = m_backgroundBar.Get()) back->SetColor(enabled ? m_enabledBackground : m_disabledBackground);
}

bool FoodStand::VisitorCanEnter(VisitorGeneric* visitor, bool alreadyInQueue) {
    // A stand that ignores ghosts sells them nothing (a ghost takes food by stealing its price).
    if (visitor && m_ignoreGhosts && visitor->VisitorType() == Visitors::VisitorGenericType::Ghost) return false;
    return visitor && visitor->CanHaveFood(this) && visitor->CanEnterBuilding(this, alreadyInQueue);
}

void FoodStand::OnEnable() {
    Building::OnEnable();
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &FoodStand::OnUpgraded);
    m_subscriptions.Listen<GameEvents::MascotBoostUpdated>(this, &FoodStand::OnMascotBoostUpdated);
}

// Handles only boosts this stand already has, found by their applier.
void FoodStand::OnMascotBoostUpdated(const GameEvents::MascotBoostUpdated& e) {
    auto* modules = GetModulesInfo();
    if (!modules) return;
    const auto& boosts = modules->GetBoostsInfo();
    const auto it = std::find_if(boosts.begin(), boosts.end(), [&](const BoostInfo& b) { return b.boostApplierId == e.boostApplierId; });
    if (it == boosts.end()) return;
    // Copied out, like the old service time, before TryUpdateBoost changes the boost; the iterator
    // is not used afterwards.
    const bool serviceTime = it->boostType == BoostType::ServiceTime;
    const float before = ServiceTime();
    if (!modules->TryUpdateBoost(e.boostApplierId, e.value)) return;
    if (serviceTime) RescaleServiceTimer(before);
    Show(m_boostAffected.Get(), !modules->GetBoostsInfo().empty());
}

void FoodStand::OnDisable() {
    Building::OnDisable();
    m_upgradeBurst.Cancel();
    m_subscriptions.Clear();
}

void FoodStand::OnUpgraded(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != GetBuildingId()) return;
    UpdateVisuals();
    m_upgradeBurst.Play(*this);
}

// Restocked fills the stock and moves straight on to Service, so listeners to the event find a
// stand that is already running.
void FoodStand::Start() {
    Building::Start();
    SetState(State::Restocked);
    VEventManager::EventManager::Instance().Raise(
        GameEvents::BuildingInitialized{.building = this, .buildingId = GetBuildingId()});
}

// The configured time after the modules have applied their boosts; without modules it is the
// configured time itself.
float FoodStand::ServiceTime() {
    auto* modules = GetModulesInfo();
    return modules ? modules->ServiceTimeOr(ConfiguredServiceTime(*this)) : ConfiguredServiceTime(*this);
}

float FoodStand::RestockSpeed() {
    auto* modules = GetModulesInfo();
    return modules ? modules->RestockSpeed() : 0.f;
}

int32_t FoodStand::StockCapacity() {
    auto* modules = GetModulesInfo();
    return modules ? modules->StockCapacity() : 0;
}

// Restocked is only passed through: it fills the stock and enters Service, so m_state does not
// rest on it. The trigger is switched on for Service and off for Restock, and each entry loads
// that state's timer.
void FoodStand::SetState(State state) {
    switch (state) {
        case State::Restocked:
            m_stock = StockCapacity();
            SetState(State::Service);
            return;
        case State::Service:
            SetAuraTrigger(m_effectAura, true);
            m_serviceTimer = ServiceTime();
            break;
        case State::Restock:
            SetAuraTrigger(m_effectAura, false);
            m_restockTimer = RestockSpeed();
            break;
        case State::TakeAway: break;
    }
    m_state = state;
    UpdateVisuals();
}

// Service counts down to TakeAway, which then waits for a buyer with no timer of its own. Restock
// counts down to a full stock.
void FoodStand::FixedUpdate() {
    Building::FixedUpdate();
    const float dt = Engine::Time::fixedDeltaTime();
    if (m_state == State::Service) {
        if (m_serviceTimer > 0) m_serviceTimer -= dt;
        if (m_serviceTimer <= 0) {
            // Set directly, since TakeAway has no timer or trigger to prepare; the trigger stays
            // on from Service.
            m_state = State::TakeAway;
            UpdateVisuals();
        }
    } else if (m_state == State::Restock) {
        if (m_restockTimer > 0) {
            m_restockTimer -= dt;
            // Redrawn on every step, because the bar and the boxes fill up as the restock timer
            // runs down.
            UpdateVisuals();
        }
        if (m_restockTimer <= 0) SetState(State::Restocked);
    }
}

// Sells only in TakeAway, so a stand hands out one portion per service period. TakeFood comes
// before the stock is touched: a visitor that does not take the food leaves the stand as it was.
bool FoodStand::Sell(VisitorGeneric* visitor) {
    if (m_state != State::TakeAway || !visitor || !visitor->CanEnterBuilding(this, true)) return false;
    if (m_ignoreGhosts && visitor->VisitorType() == Visitors::VisitorGenericType::Ghost) return false;
    auto* modules = GetModulesInfo();
    if (!visitor->TakeFood(this, m_food, modules ? modules->TicketPrice() : 0)) return false;
    --m_stock;
    // With 2 portions, a sale leaves 1 and Service starts again; the next sale leaves 0 and the
    // stand closes to restock.
    SetState(m_stock >= 1 ? State::Service : State::Restock);
    Served(*this, visitor);
    // A sale takes no time, so the service ends in the same call in which it began.
    StoppedService(*this, visitor);
    BFTLogger::Log("[FoodStand] " + GetUniqueId() + " sold a portion, " + std::to_string(m_stock) + " left");
    VEventManager::EventManager::Instance().Raise(GameEvents::FoodStandGaveFoodEvent{.foodStandId = GetUniqueId()});
    return true;
}

// Keeps the share of the wait that is left: with 3 s remaining of 4 s and a new time of 2 s, 3 × 2
// / 4 leaves 1.5 s. The old time has to be above 0, as it is the divisor.
void FoodStand::RescaleServiceTimer(float before) {
    const float after = ServiceTime();
    if (m_state == State::Service && m_serviceTimer > 0 && before > 0) m_serviceTimer = m_serviceTimer * after / before;
}

void FoodStand::AddBoost(const std::string& boostApplierId, BoostType boostType, InfluenceType influenceType, float value) {
    auto* modules = GetModulesInfo();
    if (!modules) return;
    // Read before the boost goes in, since RescaleServiceTimer needs the old time to compare with
    // the new one.
    const float before = ServiceTime();
    modules->AddBoost(boostApplierId, boostType, influenceType, value);
    if (boostType == BoostType::ServiceTime) RescaleServiceTimer(before);
    Show(m_boostAffected.Get(), !modules->GetBoostsInfo().empty());
}

void FoodStand::RemoveBoost(const std::string& boostApplierId, BoostType boostType) {
    auto* modules = GetModulesInfo();
    if (!modules) return;
    const float before = ServiceTime();
    modules->RemoveBoost(boostApplierId, boostType);
    if (boostType == BoostType::ServiceTime) RescaleServiceTimer(before);
    Show(m_boostAffected.Get(), !modules->GetBoostsInfo().empty());
}

// Returns a reference, so the stand keeps an empty member list to hand out when there are no
// modules.
const std::vector<BoostInfo>& FoodStand::GetBoostsInfo() const {
    auto* modules = const_cast<FoodStand*>(this)->GetModulesInfo();
    return modules ? modules->GetBoostsInfo() : m_noBoosts;
}

int32_t FoodStand::BoxesShown(float progress, int32_t capacity, int32_t maxCapacity, int32_t boxObjects) {
    if (maxCapacity <= 0) return 0;
    // Multiplied before the integer division: a capacity of 10 out of 40 with 8 boxes gives 2,
    // while 10 / 40 on its own would be 0. Half progress then shows 1 box, as fractions are
    // dropped.
    const int32_t full = capacity * boxObjects / maxCapacity;
    return static_cast<int32_t>(progress * static_cast<float>(full));
}

// Derives the bar and the boxes from the state, the stock and the restock timer, so it can be
// called after any change to them.
void FoodStand::UpdateVisuals() {
    const bool open = m_state == State::Service || m_state == State::TakeAway;
    Show(m_closedState.Get(), !open);
    const int32_t capacity = StockCapacity();
    const float restock = RestockSpeed();
    float progress = 1.f;
    // An open stand shows stock over capacity, so 3 of 4 portions give 0.75. A closed one shows
    // the restock done so far: 4 s left of 10 s give 0.6.
    if (open) progress = capacity > 0 ? static_cast<float>(m_stock) / static_cast<float>(capacity) : 0.f;
    else if (restock > 0) progress = 1.f - m_restockTimer / restock;
    if (m_stockIndicator) m_stockIndicator->SetProgress(progress, open);
    auto* modules = GetModulesInfo();
    const int32_t shown = BoxesShown(progress, capacity, modules ? modules->MaxStockCapacity() : 0, static_cast<int32_t>(m_boxes.size()));
    // Boxes are filled from the front of the list: with 2 shown, indexes 0 and 1 are on and the
    // rest are off.
    for (size_t i = 0; i < m_boxes.size(); ++i) Show(m_boxes[i].Get(), shown > static_cast<int32_t>(i));
}

}  // namespace Bustlefield::ParkBuildings

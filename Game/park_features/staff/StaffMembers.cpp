/*
 * Drives the two staff components from global events: each subscribes while enabled and filters
 * what it hears by park id, staff id and the saved unlock list. The dog team only switches objects
 * on and swaps clips. The magical girl runs a once-a-second routine that alternates work and rest
 * turns, while per-frame updates move her figure along a local path. StartWork and StopWork are
 * the pair that announces a ride's boost and its removal, so ride changes, rest turns and
 * disabling go through them.
 */
#include "Game/park_features/staff/StaffMembers.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Staff {

using VEventManager::EventManager;

namespace {
// The loaded check comes before Progress() is read. With no saved park id the comparison uses an
// empty text, which is not "main", so the answer is false.
bool InStaffPark(Progress::IPlayerService* player) {
    return player && player->IsPlayerDataLoaded() && player->Progress().currentParkId.value_or("") == kStaffPark;
}

// The camera goes to a newly recruited member once: the first listener that matches clears the flag.
bool TakeCameraMove(Session::SessionLink& link, const char* owner) {
    // Taking the flag consumes it, so callers must compare the staff id first; otherwise the dogs
    // could use up a move meant for the magical girl. No session counts as nothing pending.
    auto* session = link.Get(owner);
    if (!session || !session->staffCameraMovePending) return false;
    session->staffCameraMovePending = false;
    return true;
}

void ShowStaffAt(Engine::Vector3 at) {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = false});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = kUnlockCameraSize});
}
}  // namespace

bool StaffUnlocked(Progress::IPlayerService* player, const std::string& staffId) {
    if (!player || !player->IsPlayerDataLoaded()) return false;
    // The list may be absent from the record, which counts as not unlocked.
    const auto& staff = player->Progress().unlockStaff;
    return staff && std::find(staff->begin(), staff->end(), staffId) != staff->end();
}

// ---- dog team ---------------------------------------------------------------------------------

void StaffDog::Construct(Progress::IPlayerService* playerService, Session::ParkSession* session) {
    m_playerService = playerService;
    m_session.Set(session);
}

void StaffDog::OnEnable() {
    m_subscriptions.Listen<GameEvents::RecruitmentNewStaffEvent>(this, &StaffDog::OnRecruitment);
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &StaffDog::OnAllParkBuildingsPlaced);
    m_subscriptions.Listen<GameEvents::BusLeaveEvent>(this, &StaffDog::OnBusLeave);
    m_subscriptions.Listen<GameEvents::BusArriveEvent>(this, &StaffDog::OnBusArrive);
    m_subscriptions.Listen<GameEvents::UnlockStaffCameraMoveEvent>(this, &StaffDog::OnUnlockStaffCameraMove);
}

void StaffDog::OnDisable() { m_subscriptions.Clear(); }

void StaffDog::ShowDogs() {
    for (auto* dog : m_dogAnims)
        if (dog) dog->gameObject()->SetActive(true);
}

bool StaffDog::Shown() const {
    for (auto* dog : m_dogAnims)
        if (dog && dog->gameObject()->activeInHierarchy()) return true;
    return false;
}

void StaffDog::Play(const std::shared_ptr<Engine::AnimationClip>& clip) {
    // The clip is registered under its own name only when the dog has no state of that name, so
    // repeated plays add it once. With no clip the dogs keep whatever they were playing.
    for (auto* dog : m_dogAnims) {
        if (!dog || !clip) continue;
        dog->Stop();
        if (!dog->State(clip->name())) dog->AddClip(clip, clip->name());
        dog->SetClip(clip);
        dog->Play(clip->name());
    }
}

void StaffDog::PlayDogDanceAnim() {
    // The flag records the requested pose and is set even when the clip or the dogs are missing.
    m_dancing = true;
    Play(m_danceClip);
}

void StaffDog::PlayDogIdleAnim() {
    m_dancing = false;
    Play(m_idleClip);
}

void StaffDog::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e) {
    // This event carries its park id, so it is tested directly; the recruitment handler has only a
    // staff id and asks the saved current park instead.
    if (e.parkId != kStaffPark || !StaffUnlocked(m_playerService, kDogTeamId)) return;
    ShowDogs();
    PlayDogDanceAnim();
}

void StaffDog::OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e) {
    if (e.staffId != kDogTeamId || !InStaffPark(m_playerService)) return;
    ShowDogs();
    PlayDogIdleAnim();
}

void StaffDog::OnBusArrive(const GameEvents::BusArriveEvent&) { PlayDogDanceAnim(); }
void StaffDog::OnBusLeave(const GameEvents::BusLeaveEvent&) { PlayDogIdleAnim(); }

void StaffDog::OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e) {
    if (e.m_staffId != kDogTeamId || !TakeCameraMove(m_session, "StaffDog")) return;
    ShowStaffAt(transform()->position());
}

// ---- magical girl -----------------------------------------------------------------------------

float StaffMagicalGirl::WorkTime() { return Qn::liveTuning.magicWorkTime; }
float StaffMagicalGirl::RestTime() { return Qn::liveTuning.magicRestTime; }
float StaffMagicalGirl::IntervalTime() { return Qn::liveTuning.magicIntervalTime; }

void StaffMagicalGirl::Construct(Progress::IPlayerService* playerService, Session::ParkSession* session) {
    m_playerService = playerService;
    m_session.Set(session);
}

bool StaffMagicalGirl::Unlocked() const { return StaffUnlocked(m_playerService, kMagicGirlId); }

void StaffMagicalGirl::Awake() {
    // Taken before any ride moves her; StopWork brings her back to this place.
    m_startPos = transform()->position();
    if (m_path) {
        // Her path is drawn around her own place: it goes with her to each ride.
        m_localPath = Engine::Spline::Path(m_path->LocalPoints(), m_path->Closed(), m_path->Smooth());
        // She starts at the path point nearest her own origin, so the figure does not have to
        // begin at the path's first point.
        m_distanceTravelled = m_localPath.IsEmpty() ? 0.f : m_localPath.GetClosestDistanceAlongPath({0, 0, 0});
    }
    m_initialSpeed = m_speed;
    // The figure is put on the path while still visible, then hidden until StartTurns shows it.
    UpdateVisuals();
    if (m_staff) m_staff->SetActive(false);
}

void StaffMagicalGirl::OnEnable() {
    m_subscriptions.Listen<GameEvents::BuildRemoveToMagicalEvent>(this, &StaffMagicalGirl::OnBuildRemove);
    m_subscriptions.Listen<GameEvents::RecruitmentNewStaffEvent>(this, &StaffMagicalGirl::OnRecruitment);
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &StaffMagicalGirl::OnAllParkBuildingsPlaced);
    m_subscriptions.Listen<GameEvents::UnlockStaffCameraMoveEvent>(this, &StaffMagicalGirl::OnUnlockStaffCameraMove);
    m_subscriptions.Listen<GameEvents::BuildPlaceToMagicalEvent>(this, &StaffMagicalGirl::OnBuildPlace);
}

void StaffMagicalGirl::OnDisable() {
    m_subscriptions.Clear();
    // The routine is stopped before StopWork, so no later tick can send her back to a ride.
    // Clearing m_started lets a later placement or recruitment event begin the turns again.
    if (m_routine) StopCoroutine(*m_routine);
    m_routine.reset();
    // A ride keeps no doubled price for a worker who is gone.
    StopWork();
    m_started = false;
}

void StaffMagicalGirl::StartTurns() {
    // Both the park placement and the recruitment event can lead here, and the guard keeps a
    // second routine from doubling the pace of her turns.
    if (m_started) return;
    m_started = true;
    if (m_staff) m_staff->SetActive(true);
    // The first ride is taken at once; the routine waits a full second before its first tick.
    BeginWorkTurn();
    m_routine = StartCoroutine(WorkRoutine());
}

void StaffMagicalGirl::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e) {
    if (e.parkId == kStaffPark && Unlocked()) StartTurns();
}

void StaffMagicalGirl::OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e) {
    if (e.staffId == kMagicGirlId && InStaffPark(m_playerService)) StartTurns();
}

void StaffMagicalGirl::OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e) {
    if (e.m_staffId != kMagicGirlId || !TakeCameraMove(m_session, "StaffMagicalGirl")) return;
    ShowStaffAt(transform()->position());
}

void StaffMagicalGirl::OnBuildPlace(const GameEvents::BuildPlaceToMagicalEvent&) {
    // A new or reopened ride puts an idle worker to work, even in her rest turn (which keeps counting).
    if (m_started && !working && Unlocked()) StartWork();
}

void StaffMagicalGirl::OnBuildRemove(const GameEvents::BuildRemoveToMagicalEvent& e) {
    // Only the ride she holds matters. StartWork first ends the boost under the old id, then looks
    // for another ride.
    if (working && e.buildId == m_currentBuild) StartWork();
}

void StaffMagicalGirl::StartWork() {
    // Letting go first returns the old ride to a factor of 1 before a new id overwrites
    // m_currentBuild. The same ride may be picked again, and then gets 1 followed by 2.
    if (working) StopWork();
    Engine::GameObject* placed = ParksSystem::SlotsManager::FindPlaceBuildings();
    auto* ride = placed ? placed->GetComponentInChildren<ParkBuildings::Attraction>() : nullptr;
    // changerTime is left as it is on this path, so once past the interval it stays past it and
    // WorkSecond retries on every tick.
    if (!ride) {
        StopWork();
        return;
    }
    // The count restarts only when a ride was found, giving that ride a full interval.
    changerTime = 0;
    m_currentBuild = ride->GetBuildingId();
    working = true;
    const Engine::Vector3 at = ride->m_buildingModule ? ride->m_buildingModule->transform()->position() : ride->transform()->position();
    transform()->SetPosition({at.x, at.y + m_hoverHeight, at.z});
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = m_currentBuild, .tickValue = 2, .serverTimeValue = 2});
    m_speed = m_initialSpeed = 10;
    m_isInitialized = true;
    BFTLogger::Log("[Staff] the magical girl works at " + m_currentBuild);
}

void StaffMagicalGirl::StopWork() {
    // Makes repeated calls harmless: the factor of 1 is announced once for each ride taken.
    if (!working) return;
    m_speed = m_initialSpeed = 0;
    m_isInitialized = false;
    transform()->SetPosition(m_startPos);
    // Raised while m_currentBuild still holds the ride's id; clearing it earlier would send an
    // empty id.
    EventManager::Instance().Raise(
        GameEvents::MagicalGirlWorkerEvent{.buildId = m_currentBuild, .tickValue = 1, .serverTimeValue = 1});
    working = false;
    m_currentBuild.clear();
}

void StaffMagicalGirl::BeginWorkTurn() {
    m_resting = false;
    // workerTime measures the whole turn across several rides, unlike changerTime, which StartWork
    // resets at each ride.
    workerTime = 0;
    StartWork();
}

void StaffMagicalGirl::BeginRestTurn() {
    m_resting = true;
    restTime = 0;
    StopWork();
}

// With an interval of 10, ticks 1 to 10 keep the ride and tick 11 changes it, because the test is
// strictly greater. The turn's end is tested last and with "at least", so a work time of 30 ends
// on tick 30, even if a new ride was taken on that very tick.
void StaffMagicalGirl::WorkSecond() {
    workerTime += 1;
    changerTime += 1;
    // Idle for want of a ride, she looks again each second once her time at a ride is past.
    if (changerTime > IntervalTime()) StartWork();
    if (workerTime >= WorkTime()) BeginRestTurn();
}

void StaffMagicalGirl::RestSecond() {
    // A ride placed during rest may already have her working. changerTime does not advance here,
    // so she keeps that ride until the rest ends and BeginWorkTurn picks afresh.
    restTime += 1;
    if (restTime >= RestTime()) BeginWorkTurn();
}

Engine::Routine StaffMagicalGirl::WorkRoutine() {
    while (true) {
        co_await Engine::Wait::Seconds(1);
        if (m_resting)
            RestSecond();
        else
            WorkSecond();
    }
}

void StaffMagicalGirl::Update() {
    // m_isInitialized is true only while she holds a ride, so the figure stands still on its path
    // when she is idle.
    if (m_localPath.IsEmpty() || !m_isInitialized) return;
    m_distanceTravelled += m_speed * Engine::Time::deltaTime();
    if (m_speed > 0) UpdateVisuals();
}

void StaffMagicalGirl::UpdateVisuals() {
    if (!m_staff || m_localPath.IsEmpty()) return;
    // The distance grows without being wrapped here; the end-of-path setting decides what happens
    // beyond the path's length.
    m_staff->transform()->SetLocalPosition(m_localPath.GetPointAtDistance(m_distanceTravelled, m_endOfPathInstruction));
    if (m_rotate)
        m_staff->transform()->SetLocalRotation(m_localPath.GetRotationAtDistance(m_distanceTravelled, m_endOfPathInstruction));
}

}  // namespace Bustlefield::Staff

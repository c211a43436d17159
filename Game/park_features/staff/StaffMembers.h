#pragma once
// The two staff members with a presence of their own in the main park, both
// scene components of its level; neither shows nor works in another park.
//
// The dog team ("DogTeam"): a group of dogs, shown once the player has the
// member (the progress record's `unlockStaff`), that dance while the visitor
// bus stands at the entrance and stand idle after it leaves. Its doubling of
// every entrance ticket is the visitors' payment's (it reads the same list).
//
// The magical girl ("MagicGirl"): a flying worker that, in turns of work and
// rest (the tuning record's `magicWorkTime`, `magicRestTime`, switching rides
// after `magicIntervalTime`), hovers over a random open ride, flying her path
// there; while she works at a ride its ticket price and its speed are doubled
// (`MagicalGirlWorkerEvent`). A ride removed or closed under her sends her to
// another at once; a ride placed while she idles starts her. With no open ride
// she waits at her start and tries again each second.
//
// Both move the camera to themselves once when the handbook's unlock page of
// their member closes (the session's pending flag; the first listener that
// matches clears it). Main thread; the routines resume once a second.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Spline/Spline.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/parks/TouchEvents.h"

namespace Engine { class Animation; class AnimationClip; }
namespace GameEvents {
struct RecruitmentNewStaffEvent; struct AllParkBuildingsPlaced; struct BusLeaveEvent; struct BusArriveEvent;
struct UnlockStaffCameraMoveEvent; struct BuildPlaceToMagicalEvent; struct BuildRemoveToMagicalEvent;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Staff {

inline constexpr const char* kDogTeamId = "DogTeam";
inline constexpr const char* kMagicGirlId = "MagicGirl";
inline constexpr const char* kStaffPark = "main";
// The camera's size when it shows a newly recruited member.
inline constexpr float kUnlockCameraSize = 20;

// The player has the member (false before the save is loaded).
bool StaffUnlocked(Progress::IPlayerService* player, const std::string& staffId);

class StaffDog : public Engine::Behaviour, public Engine::DI::Injectable<StaffDog> {
public:
    // ---- set on the object ----
    std::vector<Engine::Animation*> m_dogAnims;  // one per dog; a missing one is skipped
    std::shared_ptr<Engine::AnimationClip> m_idleClip;
    std::shared_ptr<Engine::AnimationClip> m_danceClip;

    void Construct(Progress::IPlayerService* playerService, Session::ParkSession* session);
    void OnEnable() override;
    void OnDisable() override;

    void PlayDogDanceAnim();
    void PlayDogIdleAnim();
    bool Shown() const;
    bool Dancing() const { return m_dancing; }

    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e);
    void OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e);
    void OnBusArrive(const GameEvents::BusArriveEvent& e);
    void OnBusLeave(const GameEvents::BusLeaveEvent& e);
    void OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e);

private:
    void ShowDogs();
    void Play(const std::shared_ptr<Engine::AnimationClip>& clip);
    Progress::IPlayerService* m_playerService = nullptr;
    Session::SessionLink m_session;
    bool m_dancing = false;
    VEventManager::Subscriptions m_subscriptions;
};

class StaffMagicalGirl : public Engine::Behaviour, public Engine::DI::Injectable<StaffMagicalGirl> {
public:
    // ---- set on the object ----
    Engine::GameObject* m_staff = nullptr;  // the flying figure, a child moved along the path
    Engine::Spline::SplinePath* m_path = nullptr;  // its points are taken as local to the object
    bool m_rotate = true;
    Engine::Spline::EndOfPathInstruction m_endOfPathInstruction = Engine::Spline::EndOfPathInstruction::Loop;
    float m_hoverHeight = 2.5f;  // how far above a ride she works

    void Construct(Progress::IPlayerService* playerService, Session::ParkSession* session);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves her to a random open ride (letting go of the one she holds first); idle when none.
    void StartWork();
    void StopWork();
    // The tuning of her turns, seconds.
    static float WorkTime();
    static float RestTime();
    static float IntervalTime();

    bool Working() const { return working; }
    bool Started() const { return m_started; }
    bool Resting() const { return m_resting; }
    const std::string& CurrentBuild() const { return m_currentBuild; }
    float ChangerTime() const { return changerTime; }
    float DistanceTravelled() const { return m_distanceTravelled; }
    // One second of her routines (the routines call it; tests drive it).
    void WorkSecond();
    void RestSecond();

    void OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced& e);
    void OnRecruitment(const GameEvents::RecruitmentNewStaffEvent& e);
    void OnUnlockStaffCameraMove(const GameEvents::UnlockStaffCameraMoveEvent& e);
    void OnBuildPlace(const GameEvents::BuildPlaceToMagicalEvent& e);
    void OnBuildRemove(const GameEvents::BuildRemoveToMagicalEvent& e);

private:
    void StartTurns();
    void BeginWorkTurn();
    void BeginRestTurn();
    // Once a second: a second of the work turn or of the rest turn.
    Engine::Routine WorkRoutine();
    void UpdateVisuals();
    bool Unlocked() const;

    Progress::IPlayerService* m_playerService = nullptr;
    Session::SessionLink m_session;
    Engine::Spline::Path m_localPath;
    std::string m_currentBuild;
    float m_speed = 0;
    float m_distanceTravelled = 0;
    float m_initialSpeed = 0;
    bool m_isInitialized = false;
    Engine::Vector3 m_startPos;
    bool working = false;
    bool m_started = false;
    bool m_resting = false;
    float workerTime = 0;
    float changerTime = 0;
    float restTime = 0;
    std::optional<Engine::RoutineHandle> m_routine;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Staff

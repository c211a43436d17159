/*
 * Sends crews of builders from their huts to construction sites and brings them home. The service
 * at the end pairs sites that need a crew with free huts and announces each pair as an event; the
 * hut named in it flies its builders out, or hides them when the work was already under way. Each
 * builder runs its flight as a chain of states stepped once per tick. When the building is built
 * or evolved, the hut calls its crew home and reports itself ready, which hands it back to the
 * service for the next site. Huts and service share the player's count of bought huts and
 * otherwise meet through events.
 */
#include "Game/buildings/builders/Builders.h"

#include <algorithm>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/Animation.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Builders {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Builders";

// Null until the config has its data; callers put 0 in place of the missing values.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}
}  // namespace

// ---- state machine ---------------------------------------------------------------------------

void StateMachine::ChangeState(IState* newState) {
    // The old state leaves while it is still current, and the new one is current before its Enter
    // runs, so an Enter that changes state again nests correctly. The same state passed twice
    // exits and enters again; null leaves the machine idle.
    if (currentState) currentState->Exit();
    currentState = newState;
    if (currentState) currentState->Enter();
}

void StateMachine::Update() {
    // One Execute per update: a state entered during this call gets its own first Execute on the
    // next tick.
    if (currentState) currentState->Execute();
}

// The order matters. Activating the builder can run its OnEnable at once, which takes the current
// position as home, so the builder must be moved back first; otherwise the last construction site
// would become its hut. That OnEnable also puts a fresh machine and waiting state in place while
// this Enter is still running.
void BuilderWaitingState::Enter() {
    m_builder.transform()->SetPosition(m_position);
    m_builder.SetObjectActive(true);
    m_builder.ChangeAnimation(m_builder.m_waitingAnimationClipName);
}

void BuilderReadyToFlyState::Enter() {
    m_builder.ChangeAnimation(m_builder.m_readyToFlyAnimationClipName);
    m_elapsed = 0;
}

void BuilderReadyToFlyState::Execute() {
    m_elapsed += m_builder.FrameTime();
    // The wait is at least m_timeToWait: the frame that crosses it takes off and the excess is
    // dropped. With a wait of 0 the first tick already takes off.
    if (m_elapsed >= m_timeToWait) m_builder.ChangeState(m_builder.TakeOffState.get());
}

void BuilderTakeOffState::Enter() {
    m_builder.ChangeAnimation(m_builder.m_takeOffAnimationClipName);
    m_builder.PlaySound("BuilderCrewTakeOff");
}

void BuilderTakeOffState::Execute() {
    // The clip's end is the only timer here. A builder without an animation counts as finished and
    // goes on at the next tick, while a clip that never stops would hold it in this state.
    if (!m_builder.AnimationPlaying()) m_builder.ChangeState(m_builder.FlyingState.get());
}

void BuilderFlyingState::Enter() { m_builder.ChangeAnimation(m_builder.m_flyingAnimationClipName); }

void BuilderFlyingState::Execute() {
    Engine::Transform* t = m_builder.transform();
    const Engine::Vector3 here = t->position();
    const Engine::Vector3 toTarget = m_target - here;
    const float distance = toTarget.Magnitude();
    // The step is this frame's reach: at speed 4 and a frame of 0.5 s it is 2. With the target 10
    // away, the direction is scaled by 2 / 10 and the builder moves 2 units; once 2 or less
    // remain, it is set exactly on the target. The test for a zero distance keeps the division
    // from dividing by it.
    const float step = m_speed * m_builder.FrameTime();
    // Never past the target.
    const Engine::Vector3 next = distance <= step || distance <= 0 ? m_target : here + toTarget * (step / distance);
    t->SetPosition(next);
    const Engine::Vector3 left = m_target - next;
    // Compares the squared distance, so 1e-10 means within 0.00001 of a unit. A step that ended on
    // the target leaves exactly zero and lands in the same tick.
    if (left.x * left.x + left.y * left.y + left.z * left.z < 1e-10f) m_builder.ChangeState(m_builder.LandingState.get());
}

void BuilderLandingState::Enter() {
    m_builder.ChangeAnimation(m_builder.m_landingAnimationClipName);
    m_builder.PlaySound("BuilderCrewLanding");
}

void BuilderLandingState::Execute() {
    if (m_builder.AnimationPlaying()) return;
    // Taken into locals before the event goes out: a listener that sends the builder home and out
    // again replaces the landing state, and the lines after the raise must not touch its members.
    const int builderNum = m_builderNum;
    ParkBuilder& builder = m_builder;
    EventManager::Instance().Raise(BuilderArrivedToConstructionEvent{.builderNum = builderNum});
    // Hidden at the site, with the machine still in the landing state; the builder shows again
    // when the hut sets it waiting.
    builder.SetObjectActive(false);
}

// ---- builder ---------------------------------------------------------------------------------

void ParkBuilder::OnEnable() {
    // Whatever position the builder has when enabled becomes its home, so it may only be enabled
    // while it stands at the hut.
    m_positionInBuildersHut = transform()->position();
    // Re-enabling happens inside the waiting state's own Enter: keep that state
    // and its machine alive until the next time rather than free them mid-call.
    m_retiredMachine = std::move(m_stateMachine);
    // Kept for one generation only: the next enabling overwrites, and so frees, what is retired
    // here.
    m_retiredWaiting = std::move(WaitingState);
    m_stateMachine = std::make_unique<StateMachine>();
    WaitingState = std::make_unique<BuilderWaitingState>(*this, m_positionInBuildersHut);
    m_stateMachine->ChangeState(WaitingState.get());
}

void ParkBuilder::Update() { Tick(Engine::Time::deltaTime()); }

void ParkBuilder::Tick(float deltaTime) {
    // Stored before the update because the states read the time through FrameTime(), not from the
    // engine's clock.
    m_frameTime = deltaTime;
    if (m_stateMachine) m_stateMachine->Update();
}

// Builds the whole chain before entering its first state, since each state finds the next through
// the builder's members. To be called while the builder waits: the assignments free the states of
// the previous flight, and ChangeState still calls Exit on the current one.
void ParkBuilder::SetupBuilderToFly(int builderNum, Engine::Vector3 targetPosition, float speed, float waitingTimeBetweenBuildersTakeOf) {
    // Staggers the crew: with 0.5 s between builders, numbers 0, 1 and 2 take off after 0.5, 1 and
    // 1.5 s.
    ReadyToFlyState = std::make_unique<BuilderReadyToFlyState>(*this, static_cast<float>(builderNum + 1) * waitingTimeBetweenBuildersTakeOf);
    TakeOffState = std::make_unique<BuilderTakeOffState>(*this);
    FlyingState = std::make_unique<BuilderFlyingState>(*this, targetPosition, speed, builderNum);
    LandingState = std::make_unique<BuilderLandingState>(*this, builderNum);
    ChangeState(ReadyToFlyState.get());
}

void ParkBuilder::SetBuilderWaiting() {
    if (!m_stateMachine) m_stateMachine = std::make_unique<StateMachine>();
    if (!WaitingState) WaitingState = std::make_unique<BuilderWaitingState>(*this, m_positionInBuildersHut);
    ChangeState(WaitingState.get());
}

void ParkBuilder::ChangeAnimation(const std::string& clipName) {
    // A clip the animation does not know changes nothing: what was playing plays on, and
    // AnimationPlaying() then answers for that clip.
    if (m_animation && m_animation->State(clipName)) m_animation->Play(clipName);
}

bool ParkBuilder::AnimationPlaying() const { return m_animation && m_animation->isPlaying(); }

void ParkBuilder::ChangeState(IState* newState) {
    if (!m_stateMachine) m_stateMachine = std::make_unique<StateMachine>();
    m_stateMachine->ChangeState(newState);
}

void ParkBuilder::SetObjectActive(bool active) { gameObject()->SetActive(active); }

void ParkBuilder::PlaySound(const char* id) const {
    if (m_sounds) m_sounds->PlaySound(id);
}

// ---- hut -------------------------------------------------------------------------------------

void BuildersHutDraggable::InjectFrom(Engine::DI::Container& container) {
    // The cast has the container fill in the Draggable part under its own type. The hut's own
    // services after it are optional, and their uses check for null.
    container.Inject(static_cast<ParksSystem::Draggable*>(this));
    Construct(container.TryResolve<Progress::IPlayerService>(), container.TryResolve<Config>(),
              container.TryResolve<Sound::ISoundPlayer>());
}

void BuildersHutDraggable::Construct(Progress::IPlayerService* playerService, Config* config, Sound::ISoundPlayer* sounds) {
    m_playerService = playerService;
    m_config = config;
    m_sounds = sounds;
}

void BuildersHutDraggable::Awake() {
    // A crew assigned beforehand is kept. Otherwise the children are searched, inactive ones
    // included, as a builder may be hidden at this point.
    if (m_builders.empty()) m_builders = gameObject()->GetComponentsInChildren<ParkBuilder>(true);
}

bool BuildersHutDraggable::BuildingBought() const {
    // Huts are bought in their unlock order: with 2 bought, orders 0, 1 and 2 are open and 3 still
    // waits. Before the player's data is loaded only order 0, which needs no purchase, counts as
    // bought.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return m_buildersHutUnlockOrder == 0;
    return m_playerService->Progress().buildersBuildingsBought >= m_buildersHutUnlockOrder;
}

void BuildersHutDraggable::Start() {
    UpdateTotalBuildersHut();
    CheckIfBuildingBought();
}

void BuildersHutDraggable::OnEnable() {
    m_subscriptions.Listen<GameEvents::BuildersHutBoughtEvent>(this, &BuildersHutDraggable::OnBuildersHutBought);
    m_subscriptions.Listen<BuildersHutTargetSetEvent>(this, &BuildersHutDraggable::OnTargetSet);
    m_subscriptions.Listen<ConstructionFirstStageFinishedEvent>(this, &BuildersHutDraggable::OnFirstStageFinished);
    m_subscriptions.Listen<GameEvents::BuildingBuilt>(this, &BuildersHutDraggable::OnBuildingBuilt);
    m_subscriptions.Listen<GameEvents::BuildingEvolvedEvent>(this, &BuildersHutDraggable::OnBuildingEvolved);
}

void BuildersHutDraggable::OnDisable() {
    m_subscriptions.Clear();
}

void BuildersHutDraggable::UpdateTotalBuildersHut() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto* park = m_playerService->Progress().currentParkData.get();
    // Only ever raises the number, so it ends at the highest unlock order among the huts whichever
    // starts first: orders 2, 0 and 3 take it from 0 to 2 and then 3.
    if (park && park->totalBuilderHuts < m_buildersHutUnlockOrder) park->totalBuilderHuts = m_buildersHutUnlockOrder;
}

// For a hut that is not at work: on a bought one it calls the crew home, forgets the target and
// announces the hut as ready. The purchase handler therefore skips huts that are already bought.
void BuildersHutDraggable::CheckIfBuildingBought() {
    const bool was = m_hutBought;
    m_hutBought = BuildingBought();
    if (m_hutBought != was || !m_hutBought)
        BFTLogger::Log(HutId() + " (order " + std::to_string(m_buildersHutUnlockOrder) + ") " +
                           (m_hutBought ? "is bought: its crew of " + std::to_string(m_builders.size()) + " is home" : "waits to be bought"),
                       kTag);
    SetBuildingActive(m_hutBought);
    if (m_hutBought) BuildersWaiting();
}

void BuildersHutDraggable::SetBuildingActive(bool active) {
    if (auto* go = m_activeVisuals.Get()) go->SetActive(active);
    if (auto* go = m_buySign.Get()) go->SetActive(!active);
}

void BuildersHutDraggable::SetOpenClosedVisuals(bool open) {
    if (auto* go = m_buildingOpen.Get()) go->SetActive(open);
    if (auto* go = m_buildingClosed.Get()) go->SetActive(!open);
}

void BuildersHutDraggable::BuildersWaiting() {
    for (auto* builder : m_builders)
        if (builder) builder->SetBuilderWaiting();
    SetOpenClosedVisuals(true);
    m_buildingTargetId.clear();
    // Must come last. The service may answer with a new target right away, and clearing the id or
    // opening the hut after that would undo what OnTargetSet has just done.
    EventManager::Instance().Raise(BuildersHutReadyEvent{.buildersHutId = HutId()});
}

void BuildersHutDraggable::BuildersMovement(const TargetBuildingsData& data) {
    const auto* settings = SettingsOf(m_config);
    const float speed = settings ? settings->buildersFlyingSpeed : 0.f;
    const float wait = settings ? settings->buildersTimeBetweenTakeOf : 0.f;
    // One landing point per builder: a crew larger than the list flies only the builders with a point.
    for (size_t i = 0; i < m_builders.size() && i < data.buildersPositions.size(); ++i)
        if (auto* builder = m_builders[i]) {
            // The index serves as the builder's number, its landing point and its turn to take
            // off. An empty place in the crew still uses up its index, so the builders after it
            // keep their points and delays.
            builder->SetSoundPlayer(m_sounds);
            builder->SetupBuilderToFly(static_cast<int>(i), data.buildersPositions[i], speed, wait);
        }
}

void BuildersHutDraggable::BuildersHide() {
    for (auto* builder : m_builders)
        if (builder) builder->SetObjectActive(false);
}

void BuildersHutDraggable::OnBuildersHutBought(const GameEvents::BuildersHutBoughtEvent&) {
    // Every hut hears every purchase; one already open ignores it, so its crew is not called back
    // from a site.
    if (m_hutBought) return;
    // The level's service counts the purchase on the same event: look once every listener has heard it.
    StartCoroutine([](BuildersHutDraggable* self) -> Engine::Routine {
        co_await Engine::Wait::NextFrame();
        // Asked again because two purchases in one frame start two of these routines, and the
        // first may have opened the hut already.
        if (!self->m_hutBought) self->CheckIfBuildingBought();
    }(this));
}

void BuildersHutDraggable::OnTargetSet(const BuildersHutTargetSetEvent& e) {
    // The event reaches all huts, and only the one named in it acts.
    if (e.buildersHutId != HutId()) return;
    m_buildingTargetId = e.targetBuildingsData.buildingId;
    if (e.targetBuildingsData.justStarted)
        BuildersMovement(e.targetBuildingsData);
    else
        BuildersHide();
    SetOpenClosedVisuals(false);
    BFTLogger::Log(HutId() + " sends its crew to " + m_buildingTargetId + (e.targetBuildingsData.justStarted ? " (flying)" : " (at the site)"), kTag);
}

void BuildersHutDraggable::OnFirstStageFinished(const ConstructionFirstStageFinishedEvent& e) {
    // An empty target means the crew is home, so an event with an empty id matches no idle hut.
    // The target is kept and the hut stays closed: the first stage only takes the builders out of
    // sight, and the finished building frees them.
    if (!m_buildingTargetId.empty() && e.buildingId == m_buildingTargetId) BuildersHide();
}

void BuildersHutDraggable::OnBuildingBuilt(const GameEvents::BuildingBuilt& e) {
    if (!m_buildingTargetId.empty() && e.buildingId == m_buildingTargetId) BuildersWaiting();
}

void BuildersHutDraggable::OnBuildingEvolved(const GameEvents::BuildingEvolvedEvent& e) {
    if (!m_buildingTargetId.empty() && e.buildingId == m_buildingTargetId) BuildersWaiting();
}

void BuildersHutDraggable::ShowBuyNewBuildersHutPopup() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::BuildersHutNew,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::Screen,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void BuildersHutDraggable::OnTap() {
    if (!IsTappable()) return;
    if (!m_hutBought) {
        ShowBuyNewBuildersHutPopup();
        return;
    }
    Draggable::OnTap();
}

// ---- kinds -----------------------------------------------------------------------------------

void RegisterBuilderKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<ParkBuilder>("ParkBuilder")
        .Ref("animation", [](ParkBuilder& b, GameObject* go) { b.m_animation = go ? go->GetComponent<Engine::Animation>() : nullptr; });
    // The default order 0 makes a hut the player owns from the start; a hut for sale needs an
    // order of 1 or more.
    Register<BuildersHutDraggable>("BuildersHutDraggable")
        .Int("unlockOrder", 0, [](BuildersHutDraggable& h, int v) { h.m_buildersHutUnlockOrder = v; })
        .Ref("activeVisuals", [](BuildersHutDraggable& h, GameObject* go) { h.m_activeVisuals = go; })
        .Ref("buySign", [](BuildersHutDraggable& h, GameObject* go) { h.m_buySign = go; })
        .Ref("open", [](BuildersHutDraggable& h, GameObject* go) { h.m_buildingOpen = go; })
        .Ref("closed", [](BuildersHutDraggable& h, GameObject* go) { h.m_buildingClosed = go; })
        .Bool("draggable", false, [](BuildersHutDraggable& h, bool v) { h.m_draggable = v; })
        .Bool("selectable", false, [](BuildersHutDraggable& h, bool v) { h.m_selectable = v; });
}

}  // namespace Bustlefield::Builders

// ---- service ---------------------------------------------------------------------------------

using Bustlefield::Builders::BuildersHutReadyEvent;
using Bustlefield::Builders::BuildersHutTargetSetEvent;
using Bustlefield::Builders::ConstructionFirstStageFinishedEvent;
using Bustlefield::Builders::ConstructionInProcessEvent;
using Bustlefield::Builders::ConstructionJustStartedEvent;
using VEventManager::EventManager;

void BuildersHutService::Construct(Bustlefield::Progress::IPlayerService* playerService, Config* config) {
    m_playerService = playerService;
    m_config = config;
}

void BuildersHutService::Initialize() {
    // Starts from nothing, also when initialized again: huts become known only as they report
    // ready, and sites as their construction is announced.
    m_buildersHutWithoutTarget.clear();
    m_buildingsWithoutBuilders.clear();
    m_buildingsInUse.clear();
    m_subscriptions.Listen<ConstructionJustStartedEvent>(this, &BuildersHutService::OnConstructionJustStarted);
    m_subscriptions.Listen<ConstructionInProcessEvent>(this, &BuildersHutService::OnConstructionInProcess);
    m_subscriptions.Listen<BuildersHutReadyEvent>(this, &BuildersHutService::OnBuildersHutReady);
    m_subscriptions.Listen<ConstructionFirstStageFinishedEvent>(this, &BuildersHutService::OnFirstStageFinished);
    m_subscriptions.Listen<GameEvents::BuildingBuilt>(this, &BuildersHutService::OnBuildingBuilt);
    m_subscriptions.Listen<GameEvents::BuildingEvolvedEvent>(this, &BuildersHutService::OnBuildingEvolved);
    m_subscriptions.Listen<GameEvents::BuildersHutBoughtEvent>(this, &BuildersHutService::OnBuildersHutBought);
}

void BuildersHutService::Dispose() {
    // Only stops listening; the lists keep their content until the next Initialize.
    m_subscriptions.Clear();
}

void BuildersHutService::Add(const std::string& buildingId, bool justStarted, std::vector<Engine::Vector3> positions) {
    // A site shown again for a building already waiting or served raises no second target.
    if (m_buildingsWithoutBuilders.contains(buildingId) ||
        std::find(m_buildingsInUse.begin(), m_buildingsInUse.end(), buildingId) != m_buildingsInUse.end())
        return;
    Bustlefield::Builders::TargetBuildingsData data;
    data.buildingId = buildingId;
    data.justStarted = justStarted;
    data.buildersPositions = std::move(positions);
    m_buildingsWithoutBuilders.insert_or_assign(buildingId, std::move(data));
    Pair();
}

// Matches while both sides have someone waiting. With two sites and one free hut, one pair is made
// and the other site stays until a hut reports ready. Huts are taken in the order they became
// free.
void BuildersHutService::Pair() {
    while (!m_buildingsWithoutBuilders.empty() && !m_buildersHutWithoutTarget.empty()) {
        // Copies, since both originals are erased before the event is raised. All lists are up to
        // date by then, so a listener that adds a site or reports a hut ready can enter Pair()
        // again, and the loop then tests what is left.
        const auto entry = *m_buildingsWithoutBuilders.begin();
        const std::string hut = m_buildersHutWithoutTarget.front();
        // Hut and building ids share this one list but leave it at different times, the building
        // in Release() and the hut when it reports ready, so the two kinds of id must never
        // coincide.
        m_buildingsInUse.push_back(hut);
        m_buildingsInUse.push_back(entry.first);
        m_buildingsWithoutBuilders.erase(entry.first);
        m_buildersHutWithoutTarget.erase(m_buildersHutWithoutTarget.begin());
        EventManager::Instance().Raise(
            BuildersHutTargetSetEvent{.buildersHutId = hut, .targetBuildingsData = entry.second});
    }
}

void BuildersHutService::OnConstructionJustStarted(const ConstructionJustStartedEvent& e) { Add(e.buildingId, true, e.buildersPositions); }

// No landing points are needed: a crew already at work is hidden by its hut instead of flown.
void BuildersHutService::OnConstructionInProcess(const ConstructionInProcessEvent& e) { Add(e.buildingId, false, {}); }

void BuildersHutService::OnBuildersHutReady(const BuildersHutReadyEvent& e) {
    std::erase(m_buildingsInUse, e.buildersHutId);
    // A hut that reports ready twice is listed once, or it could be given two sites at the same
    // time.
    if (std::find(m_buildersHutWithoutTarget.begin(), m_buildersHutWithoutTarget.end(), e.buildersHutId) == m_buildersHutWithoutTarget.end())
        m_buildersHutWithoutTarget.push_back(e.buildersHutId);
    Pair();
}

// The hut stays in use until its crew is home.
void BuildersHutService::Release(const std::string& buildingId) {
    // Also drops a site that is still waiting, so that a building finished while all huts were
    // busy gets no crew later. It does not matter whether the service or the hut hears of the
    // finished building first.
    std::erase(m_buildingsInUse, buildingId);
    m_buildingsWithoutBuilders.erase(buildingId);
}

void BuildersHutService::OnFirstStageFinished(const ConstructionFirstStageFinishedEvent& e) { Release(e.buildingId); }
void BuildersHutService::OnBuildingBuilt(const GameEvents::BuildingBuilt& e) { Release(e.buildingId); }
void BuildersHutService::OnBuildingEvolved(const GameEvents::BuildingEvolvedEvent& e) { Release(e.buildingId); }

void BuildersHutService::OnBuildersHutBought(const GameEvents::BuildersHutBoughtEvent&) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    // Without settings the cap is 0 and no purchase is counted.
    const int32_t cap = settings ? settings->maxBuildersHuts : 0;
    auto& bought = m_playerService->Progress().buildersBuildingsBought;
    if (bought >= cap) {
        Bustlefield::BFTLogger::LogWarning("a builders' hut beyond the cap of " + std::to_string(cap) + " is not counted", "Builders");
        return;
    }
    // With a cap of 3, a count of 2 becomes 3 and the next purchase stops at the warning above.
    // The huts read this number one frame after the event, and the one whose unlock order it has
    // reached opens.
    ++bought;
}

/*
 * Moves a building site through its scaffold stages and tells the rest of the game whether a crew
 * must fly in. UnderConstruction holds the building id and requests two dated expiries under ids
 * derived from it; when one comes back, it advances UnderConstructionVisuals and announces the
 * change. The visuals hold the scaffolds and crew figures, hide the figures when construction
 * starts and show each one as its builder arrives. SetBuilding has to run before
 * UnderConstructionStarted or EvolutionStarted, because their events carry the ids it sets.
 * RegisterConstructionKinds makes these components and the skip panel available to scene files.
 */
#include "Game/buildings/construction/UnderConstruction.h"

#include "Engine/UI/UI.h"
#include "Game/buildings/construction/SkipTimer.h"

#include "Engine/Render/Animation.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/services/SubscriptionEvents.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Stage 1 comes after 34 % of the build time, stage 2 after 67 %.
constexpr float kSecondStageLeft = 0.66f;
// Both constants are the share of build time still left, counted back from the finish, so the
// larger one belongs to the earlier stage.
constexpr float kThirdStageLeft = 0.33f;
// An evolution's crew: four builders landing on the site's centre.
constexpr int kEvolutionCrew = 4;
}  // namespace

// ---- visuals -----------------------------------------------------------------------------------

void UnderConstructionVisuals::Start() {
    // Subscribed from Start to OnDestroy and not per enable, so once started the visuals still
    // note arrivals while the site is disabled.
    m_subscriptions.Listen<Builders::BuilderArrivedToConstructionEvent>(this, &UnderConstructionVisuals::OnBuilderArrived);
}

void UnderConstructionVisuals::OnDestroy() {
    m_subscriptions.Clear();
}

// Stages may be skipped: from 0 straight to 2 hides scaffold 0 and shows scaffold 2, and a late
// call for 1 then returns at once. Stage 0 is the starting value, so asking for it does nothing
// and its scaffold must already be active in the template.
void UnderConstructionVisuals::SetEvolutionStage(int evolutionStage) {
    if (m_currentEvolution >= evolutionStage) return;
    auto scaffold = [this](int stage) -> Engine::GameObject* {
        // A stage outside the list gives null, so a site with fewer scaffolds still advances
        // without a swap.
        return stage >= 0 && static_cast<size_t>(stage) < m_evolutionsObj.size() ? m_evolutionsObj[static_cast<size_t>(stage)].Get()
                                                                                : nullptr;
    };
    if (auto* shown = scaffold(m_currentEvolution)) shown->SetActive(false);
    if (auto* next = scaffold(evolutionStage)) next->SetActive(true);
    m_currentEvolution = evolutionStage;
    // Only the upper bound needs a check: the stage is above m_currentEvolution's old value, which
    // starts at 0 and only grows.
    if (m_evolutionsAnimation && static_cast<size_t>(evolutionStage) < m_evolutionsAnimationClips.size())
        m_evolutionsAnimation->Play(m_evolutionsAnimationClips[static_cast<size_t>(evolutionStage)]);
}

// Figures that are hidden still give a position, while those that no longer exist are left out, so
// the result can be shorter than the crew list.
std::vector<Engine::Vector3> UnderConstructionVisuals::GetBuildersPositions() const {
    std::vector<Engine::Vector3> out;
    for (const auto& figure : m_buildersFirstStage)
        if (auto* go = figure.Get()) out.push_back(go->transform()->position());
    return out;
}

void UnderConstructionVisuals::HideBuilders() {
    for (const auto& figure : m_buildersFirstStage)
        if (auto* go = figure.Get()) go->SetActive(false);
}

// The number may come from a crew bound for another site, so it can exceed this one's figures:
// with three figures, 3 is ignored.
void UnderConstructionVisuals::ShowBuilder(int builderNum) {
    if (builderNum < 0 || static_cast<size_t>(builderNum) >= m_buildersFirstStage.size()) return;
    if (auto* go = m_buildersFirstStage[static_cast<size_t>(builderNum)].Get()) go->SetActive(true);
}

void UnderConstructionVisuals::ConstructionJustStarted(const std::string& buildingId) {
    EventManager::Instance().Raise(
        Builders::ConstructionJustStartedEvent{.buildingId = buildingId, .buildersPositions = GetBuildersPositions()});
    HideBuilders();
}

// The event names no building: every site in the scene shows that figure.
void UnderConstructionVisuals::OnBuilderArrived(const Builders::BuilderArrivedToConstructionEvent& e) { ShowBuilder(e.builderNum); }

// ---- the site ----------------------------------------------------------------------------------

void UnderConstruction::Awake() {
    // Searches inactive children too, since the visuals may be hidden at this point. A reference
    // set earlier is kept.
    if (!underConstructionVisuals) underConstructionVisuals = gameObject()->GetComponentInChildren<UnderConstructionVisuals>(true);
}

void UnderConstruction::OnEnable() {
    m_subscriptions.Listen<GameEvents::SubscriptionExpired>(this, &UnderConstruction::OnSubscriptionExpired);
}

void UnderConstruction::OnDisable() {
    m_subscriptions.Clear();
}

// The panel gets the services as well as the id because it reads its offer during this call. A
// site without a panel object, or with one lacking a SkipTimer, binds only itself.
void UnderConstruction::SetBuilding(const std::string& buildingId, Actions::IPlayerActions* actions,
                                    Currencies::IPlayerCurrencyManager* currencies) {
    // The ride binds its site whenever it refreshes its construction or evolution; the panel follows.
    if (auto* panel = skipTimer ? skipTimer->GetComponent<SkipTimer>() : nullptr) panel->SetBuilding(buildingId, actions, currencies);
    SetBuilding(buildingId);
}

// For a building "Wheel" the ids become "SecondWheel" and "ThirdWheel". They go out with the
// requests and are compared when an expiry returns, so changing the building in between makes the
// old expiries foreign to this site.
void UnderConstruction::SetBuilding(const std::string& buildingId) {
    m_buildingId = buildingId;
    m_secondStageId = "Second" + buildingId;
    m_thirdStageId = "Third" + buildingId;
}

// The limit is inclusive: a start at 12:00:00 still counts at 12:00:05 but not at 12:00:06. A
// start date in the future counts as well, which UnderConstructionStarted relies on.
bool UnderConstruction::CheckIfConstructionJustStarted(Engine::DateTime constructionStartDate, Engine::DateTime currentDate) {
    return constructionStartDate.AddSeconds(kJustStartedSeconds) >= currentDate;
}

// Both stage dates are counted back from the finish. For a 1000 second build, stage 1 falls 660
// seconds before the finish, 340 seconds in, and stage 2 falls 330 seconds before it, 670 seconds
// in. Both requests are sent on every call, even for dates already past.
void UnderConstruction::UnderConstructionStarted(Engine::DateTime buildDate, float buildTimeSeconds, Engine::DateTime currentDate) {
    auto& bus = EventManager::Instance();
    // The products in single precision, as the stage dates have always been formed.
    const float second = kSecondStageLeft * buildTimeSeconds;
    const float third = kThirdStageLeft * buildTimeSeconds;
    bus.Raise(GameEvents::SubscriptionRequest{.date = buildDate.AddSeconds(-second),
                                              .subscription = GameEvents::Subscription::Construction,
                                              .id = m_secondStageId});
    bus.Raise(GameEvents::SubscriptionRequest{.date = buildDate.AddSeconds(-third),
                                              .subscription = GameEvents::Subscription::Construction,
                                              .id = m_thirdStageId});
    // The ride passes its finish date: while it is being built the crew flies in each time the site is shown.
    IfBuildingJustStarted(CheckIfConstructionJustStarted(buildDate, currentDate));
}

void UnderConstruction::IfBuildingJustStarted(bool justStarted) {
    if (justStarted) {
        // Without visuals the start is still announced, with no landing points, so listeners learn
        // of the construction either way.
        if (underConstructionVisuals)
            underConstructionVisuals->ConstructionJustStarted(m_buildingId);
        else
            EventManager::Instance().Raise(
                Builders::ConstructionJustStartedEvent{.buildingId = m_buildingId, .buildersPositions = {}});
        return;
    }
    EventManager::Instance().Raise(Builders::ConstructionInProcessEvent{.buildingId = m_buildingId});
}

// Takes the real start date, unlike UnderConstructionStarted, so the crew is sent only within the
// first five seconds and a later call reports work in process.
void UnderConstruction::EvolutionStarted(Engine::DateTime startDate, Engine::DateTime currentDate) {
    IfEvolutionJustStarted(CheckIfConstructionJustStarted(startDate, currentDate));
}

void UnderConstruction::IfEvolutionJustStarted(bool justStarted) {
    if (justStarted) {
        // An evolution uses the site's own position for all four builders and leaves the crew
        // figures as they are.
        const Engine::Vector3 centre = transform()->position();
        EventManager::Instance().Raise(Builders::ConstructionJustStartedEvent{
            .buildingId = m_buildingId, .buildersPositions = std::vector<Engine::Vector3>(kEvolutionCrew, centre)});
        return;
    }
    EventManager::Instance().Raise(Builders::ConstructionInProcessEvent{.buildingId = m_buildingId});
}

void UnderConstruction::OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e) {
    // Before binding, the stage ids are empty strings and would match an expiry with an empty id,
    // hence the check on the building.
    if (e.subscription != GameEvents::Subscription::Construction || !underConstructionVisuals || m_buildingId.empty()) return;
    if (e.id == m_secondStageId)
        underConstructionVisuals->SetEvolutionStage(1);
    else if (e.id == m_thirdStageId)
        underConstructionVisuals->SetEvolutionStage(2);
    else
        return;
    // Raised for stage 2 as well as stage 1, despite the event's name. Expiries with other ids
    // have returned above, so other buildings' timers do not trigger it.
    EventManager::Instance().Raise(Builders::ConstructionFirstStageFinishedEvent{.buildingId = m_buildingId});
}

// ---- kinds -------------------------------------------------------------------------

namespace {
// Keeps the order and length of the list, because stages and builders are looked up by index.
std::vector<Engine::Ref<Engine::GameObject>> Refs(const std::vector<Engine::GameObject*>& list) {
    std::vector<Engine::Ref<Engine::GameObject>> out;
    for (auto* go : list) out.emplace_back(go);
    return out;
}
}  // namespace

// The quoted names are the keys scene data must use, so renaming one here breaks the scenes that
// name it. SkipTimer is registered raw because BuildOn must create its child objects along with
// the component.
void RegisterConstructionKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<UnderConstructionVisuals>("UnderConstructionVisuals")
        .RefList("stages", [](UnderConstructionVisuals& v, const std::vector<GameObject*>& list) { v.m_evolutionsObj = Refs(list); })
        .RefList("builders", [](UnderConstructionVisuals& v, const std::vector<GameObject*>& list) { v.m_buildersFirstStage = Refs(list); })
        .Ref("animation", [](UnderConstructionVisuals& v, GameObject* go) { v.m_evolutionsAnimation = go ? go->GetComponent<Engine::Animation>() : nullptr; })
        .TextList("stageClips", [](UnderConstructionVisuals& v, const std::vector<std::string>& list) { v.m_evolutionsAnimationClips = list; });
    // The skip panel comes with its own parts, built under the object that names it.
    Engine::SceneFiles::ComponentKinds::RegisterRaw(
        "SkipTimer", std::type_index(typeid(SkipTimer)), [](GameObject& go) -> Engine::Component* { return SkipTimer::BuildOn(go); },
        [](GameObject& go) -> Engine::Component* { return go.GetComponent<SkipTimer>(); });
    // The skip reference keeps the object and not its SkipTimer; SetBuilding looks the component
    // up on each call, so the panel may be built after this reference is set.
    Register<UnderConstruction>("UnderConstruction")
        .Ref("timer", [](UnderConstruction& u, GameObject* go) { u.buildingTimer = go ? go->GetComponent<UIWidgets::TimerElement>() : nullptr; })
        .Ref("skip", [](UnderConstruction& u, GameObject* go) { u.skipTimer = go; })
        .Ref("visuals", [](UnderConstruction& u, GameObject* go) {
            u.underConstructionVisuals = go ? go->GetComponent<UnderConstructionVisuals>() : nullptr;
        });
}

}  // namespace Bustlefield::ParkBuildings

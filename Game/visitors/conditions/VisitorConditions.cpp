/*
 * Runs a visitor's meal, sickness, cold and carried light as an add-on that Awake attaches to the
 * visitor on the same object. BeforeTimers advances sickness and cold, AfterWaitingTimers advances
 * the meal, and the other hooks react to new food, a new hand object or a new critical state.
 * Effects reach the mood through MoodAffector or ApplyEffect, and sickness can spread to visitors
 * nearby. Bodies are used again, so OnVisitorInitialized must bring each of these states back to
 * its start.
 */
#include "Game/visitors/conditions/VisitorConditions.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/services/vfx/VFXPool.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/core/faces/ILightAura.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

namespace {

// ShowFood hides the picture for None before it asks for a path, so the empty result is not used
// there.
const char* FoodPicture(Food food) {
    switch (food) {
        case Food::Popcorn: return "Food/Popcorn";
        case Food::Burger: return "Food/Burger";
        case Food::IceCream: return "Food/IceCream";
        case Food::Sushi: return "Food/Sushi";
        case Food::Coconut: return "Food/Coconut";
        case Food::GlowPotion: return "Glyphs/1F9EA";
        case Food::Cupcakes: return "Food/Cupcake";
        case Food::Pizza: return "Food/Pizza";
        case Food::HotCoco: return "Food/HotCocoa";
        case Food::PandaCake: return "Glyphs/1F370";
        case Food::None: break;
    }
    return "";
}

// The vomiting effect is taken from the effect pool while a visitor vomits and handed back after.
constexpr Engine::Vector3 kSickEffectOffset{0, 0.55f, 0};
// UsePicnicTable adds this and LeaveTable takes the same amount off, so the two must stay paired
// or the visitor's drawing order drifts.
constexpr int kPicnicSortingLift = 12;  // seated at a table the visitor draws above its bench

float Seconds(const VModules::GameConfiguration::SpecialTypes::Duration& d) { return d.secondsValue; }

// A small picture above or beside the visitor, made once and shown when needed.
Engine::GameObject* MakePicture(Engine::Transform* parent, const char* name, Engine::Vector3 at, float scale, int order) {
    auto* go = Engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSortingOrder(order);
    // Starts hidden; the caller sets the sprite first and then switches it on.
    go->SetActive(false);
    return go;
}

}  // namespace

// Applies the affector once to each visitor in the circle and returns how many moods it reached.
// Visitors in a queue are passed over unless applyToQueued is set, and a radius of 0 or less
// reaches nobody.
int SpreadEmotionInArea(const MoodAffector& affector, Engine::Vector3 center, float radius, bool applyToQueued) {
    if (radius <= 0) return 0;
    int reached = 0;
    std::set<VisitorGeneric*> seen;
    for (auto* collider : Engine::Physics2D::OverlapCircleAll({center.x, center.y}, radius, 1 << VisitorPhysics::kLayer)) {
        auto* object = collider ? collider->gameObject() : nullptr;
        auto* visitor = object ? object->GetComponent<VisitorGeneric>() : nullptr;
        // A visitor with several colliders turns up several times in the overlap; the set lets
        // only the first through, so the effect is not doubled.
        if (!visitor || !seen.insert(visitor).second) continue;
        auto* mood = visitor->GetMood();
        if (!mood || (visitor->IsQueued() && !applyToQueued)) continue;
        affector.ApplyToVisitorMood(mood, false, 0, false, false, false, false);
        ++reached;
    }
    return reached;
}

void VisitorConditions::Construct(Config* config, EmotionManager* emotionManager, Progress::IPlayerService* playerService,
                                  Sound::ISoundPlayer* sounds) {
    // The pointers are borrowed: they are stored as given and never deleted here.
    m_config = config;
    m_sounds = sounds;
    m_emotionManager = emotionManager;
    m_playerService = playerService;
}

void VisitorConditions::Awake() {
    m_visitor = gameObject()->GetComponent<VisitorGeneric>();
    if (auto* v = Owner()) v->AttachAddOn(this);
    else BFTLogger::LogError("VisitorConditions without a visitor on " + gameObject()->name(), "Visitors");
}

void VisitorConditions::OnDestroy() {
    if (auto* v = Owner()) v->DetachAddOn(this);
    m_currentFoodAffector.reset();
    m_picnicTable = nullptr;
}

Analytics::AnalyticsSession* VisitorConditions::Session() const {
    // Null until the player data is loaded; callers then leave the session's counts as they are.
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->AnalyticsUserData().session.get();
}

// ---- the visit ----

void VisitorConditions::OnVisitorInitialized() {
    ResetPukeLogic();
    m_foodConsumptionBoosts.clear();
    // Cleared before OnFoodChanged runs: its LeaveTable then finds no table and does not lower a
    // drawing order that belongs to an earlier visit.
    m_picnicTable = nullptr;
    // Also set before OnFoodChanged, which ends in UpdateLightAura. With both light sources at -1
    // the radius is 0 and a light left from an earlier visit is removed.
    m_handObjectLightAura = -1;
    // Initialize has already put the food down; the meal's state follows.
    OnFoodChanged(Food::None, nullptr);
}

void VisitorConditions::OnVisitorRecycled() {
    m_coldHatProtection = false;
    ResetPukeLogic();
}

void VisitorConditions::BeforeTimers(float t) {
    PukeLogic(t);
    ColdLogic(t);
}

void VisitorConditions::AfterWaitingTimers(float t) { UpdateFoodConsumptionTimer(t); }

// ---- food ----

void VisitorConditions::OnFoodChanged(Food food, ParkBuildings::IBuildingAura* stand) {
    // Starts a meal, or ends one when food is None. Both ways first drop the waiting timers of
    // type Food, and both finish by working out the light and the speed anew.
    auto* v = Owner();
    if (!v) return;
    ShowFood(food);
    v->ClearAllTimersOfType(AuraType::Food);
    if (food != Food::None) {
        // The earlier food's effect goes first, so that a stand without an effect does not pass on
        // the last one.
        m_currentFoodAffector.reset();
        m_foodAppliedRatio = 0;
        const auto* data = stand ? stand->GetMoodData() : nullptr;
        // A stand without mood data or with an empty item effect feeds without changing the mood.
        if (const auto* item = data ? data->GetMoodAffector(EmotionEvent::ItemEffect) : nullptr; item && !item->IsEmpty())
            m_currentFoodAffector = *item;
        const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
        m_maxFoodConsumptionTimer = settings ? Seconds(settings->foodConsumptionTime) : 0;
        // UpdateFoodConsumptionTimer divides by this time, so it must be above 0. With 0.01 s the
        // food is gone after the first normal step.
        if (m_maxFoodConsumptionTimer <= 0) {
            BFTLogger::LogWarning("foodConsumptionTime is not above 0: the food is eaten at once", "Configs");
            m_maxFoodConsumptionTimer = 0.01f;
        }
        m_foodConsumptionTimer = m_maxFoodConsumptionTimer;
        // A table nearby: the visitor walks to the first one to eat there.
        if (const auto& tables = v->PicnicTablesInTheArea(); !tables.empty()) v->SetWaitingTimer(tables.front());
        // Only the glow potion gives light; -1 stands for no light and loses against 0 in
        // LightRadius.
        m_foodLightAura = food == Food::GlowPotion && settings ? settings->glowPotionAuraSize : -1.0f;
    } else {
        m_currentFoodAffector.reset();
        m_foodConsumptionTimer = 0;
        v->ClearAllTimersOfType(AuraType::PicnicTable);
        // The end of the meal frees the visitor from its table, which also takes away the table's
        // eating boost.
        LeaveTable();
        m_foodLightAura = -1;
    }
    UpdateLightAura();
    // Holding food changes the answer of SlowsVisitor, so the speed is refreshed when food comes
    // or goes.
    v->UpdateSpeed();
}

void VisitorConditions::UpdateFoodConsumptionTimer(float t) {
    auto* v = Owner();
    if (!v || m_foodConsumptionTimer <= 0) return;
    // Boosts shorten the meal by making each step larger. With a 10 s meal, a factor of 1.5 and t
    // = 0.2, the step is 0.3 and the ratio 0.03. If only 0.1 is left, the ratio is 0.01, so the
    // last step does not give too much.
    const float step = FoodConsumptionFactor() * t;
    // The share eaten this step carries the same share of the item's effect:
    // over a whole meal the shares add up to 1.
    const float ratio = std::min(m_foodConsumptionTimer, step) / m_maxFoodConsumptionTimer;
    m_foodAppliedRatio += ratio;
    if (m_currentFoodAffector)
        if (auto* mood = v->GetMood()) m_currentFoodAffector->ApplyToVisitorMood(mood, true, ratio, false, true, true, false);
    m_foodConsumptionTimer -= step;
    if (auto* food = m_foodVisual.Get()) {
        // The picture shrinks from 0.45 at the first bite to 0.225 at the last.
        const float s = 0.45f * (1.0f - 0.5f * FoodScale());
        food->transform()->SetLocalScale({s, s, 1});
    }
    if (m_foodConsumptionTimer <= 0) {
        v->SetFood(Food::None);
        v->PlaySparkles();
    }
}

// The share already eaten, from 0 to 1: a 10 s meal with 4 s left gives 0.6. It is 0 before any
// meal has set a length.
float VisitorConditions::FoodScale() const {
    if (m_maxFoodConsumptionTimer <= 0) return 0;
    return std::clamp((m_maxFoodConsumptionTimer - m_foodConsumptionTimer) / m_maxFoodConsumptionTimer, 0.0f, 1.0f);
}

// One boost per type: adding the same type again replaces its value and does not stack.
void VisitorConditions::AddFoodConsumptionBoost(float boost, FoodConsumptionBoost type) { m_foodConsumptionBoosts[type] = boost; }

void VisitorConditions::RemoveFoodConsumptionBoost(FoodConsumptionBoost type) { m_foodConsumptionBoosts.erase(type); }

float VisitorConditions::FoodConsumptionFactor() const {
    float factor = 1;
    // Boosts add up by their part above 1 and are not multiplied: 1.5 and 2 give 1 + 0.5 + 1 =
    // 2.5. Without boosts the factor is 1.
    for (const auto& [type, b] : m_foodConsumptionBoosts) factor += b - 1;
    return factor;
}

void VisitorConditions::UsePicnicTable(ParkBuildings::IBuildingAura* table, float boostSpeed) {
    auto* v = Owner();
    if (!v || !table) return;
    m_picnicTable = table;
    AddFoodConsumptionBoost(boostSpeed, FoodConsumptionBoost::PicnicTable);
    v->StopMoving();
    // A kinematic body is not moved by forces or collisions, so others cannot push the seated
    // visitor from its place.
    if (auto* body = v->Body()) body->SetIsKinematic(true);
    v->ChangeSortingOrder(kPicnicSortingLift);
}

// Ends only the eating boost. LeaveTable is the one that also frees the body and restores the
// drawing order.
void VisitorConditions::LeavePicnicTable() { RemoveFoodConsumptionBoost(FoodConsumptionBoost::PicnicTable); }

void VisitorConditions::LeaveTable() {
    auto* v = Owner();
    // The table pointer marks that the visitor is seated. Without it nothing is undone, so calling
    // this twice lowers the drawing order once.
    if (!v || !m_picnicTable) return;
    if (auto* body = v->Body()) body->SetIsKinematic(false);
    m_picnicTable = nullptr;
    LeavePicnicTable();
    v->ChangeSortingOrder(-kPicnicSortingLift);
}

void VisitorConditions::ForceLeaveTable() {
    ClearFoodAffector();
    LeaveTable();
}

void VisitorConditions::ShowFood(Food food) {
    auto* go = m_foodVisual.Get();
    if (food == Food::None) {
        if (go) go->SetActive(false);
        return;
    }
    // Made for the first food and used again for later ones.
    if (!go) {
        go = MakePicture(transform(), "Food", {0.3f, -0.05f, 0}, 0.45f, 23);
        m_foodVisual = go;
    }
    // The last meal may have left the picture at half size, so each new food starts at full scale.
    go->transform()->SetLocalScale({0.45f, 0.45f, 1});
    if (auto* sprite = go->GetComponent<Engine::SpriteRenderer>()) sprite->SetSprite(std::string(FoodPicture(food)));
    go->SetActive(true);
}

// ---- sickness ----

void VisitorConditions::SetPukeTimers() {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!settings) return;
    const float spread = Seconds(settings->pukeDelaySpread);
    // The spread goes both ways, so a delay of 10 s with a spread of 3 s falls between 7 and 13 s.
    // Visitors who fall sick together then do not all vomit together.
    m_pukeTimer = Seconds(settings->pukeDelay) + Engine::Random::Range(-spread, spread);
    m_pukeInfectTimer = Seconds(settings->pukeInfectDelay);
    // Armed when Sick becomes the main critical state: a newly sick visitor.
    if (m_pukeTimes == 0 && !IsPuking())
        if (auto* session = Session()) ++session->sick_visitors;
}

// Stops a running effect and zeroes the timers and the count. The session's totals are not
// touched, so a caller that has to correct them must read m_pukeTimes first, as OnUsedToilet does.
void VisitorConditions::ResetPukeLogic() {
    ShowSick(false);
    m_sickAnimationLeft = 0;
    m_pukeTimer = 0;
    m_pukeInfectTimer = 0;
    m_pukeTimes = 0;
    m_afterPukeFaceNotRecovered = false;
}

// Moves through waiting, vomiting and recovering, one step per call. The timers run only while the
// visitor is sick and not in a queue; in a queue they hold their values and go on later.
void VisitorConditions::PukeLogic(float t) {
    auto* v = Owner();
    auto* mood = v ? v->GetMood() : nullptr;
    if (!mood || mood->GetCriticalState() != EmotionCriticalState::Sick || v->IsQueued()) return;
    if (IsPuking()) {
        v->StopMoving();
        // The timer passes 0 once per arming, so one bout infects the surroundings at most once.
        if (m_pukeInfectTimer > 0) {
            m_pukeInfectTimer -= t;
            if (m_pukeInfectTimer <= 0) InfectWithSickness();
        }
        m_sickAnimationLeft -= t;
        if (m_sickAnimationLeft <= 0) ShowSick(false);
        return;
    }
    // The first step after a bout asks the mood for its normal face again; the flag keeps this to
    // a single request per bout.
    if (m_afterPukeFaceNotRecovered) {
        m_afterPukeFaceNotRecovered = false;
        mood->NeedToChangeVisual();
    }
    if (m_pukeTimer > 0) {
        m_pukeTimer -= t;
        if (m_pukeTimer <= 0) {
            // Tested before the count goes up, so a visitor who vomits several times is counted
            // once among puking_visitors.
            if (m_pukeTimes == 0)
                if (auto* session = Session()) ++session->puking_visitors;
            ++m_pukeTimes;
            m_sickAnimationLeft = m_sickAnimationLength;
            ShowSick(true);
            if (m_sounds) m_sounds->PlaySound("VisitorPuking");
            m_afterPukeFaceNotRecovered = true;
            const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
            // Arms the next bout, and the infection of the current one as well. It comes after
            // m_pukeTimes has gone up, or SetPukeTimers would count the visitor as newly sick
            // again. With pukeOnce set nothing is armed again.
            if (!settings || !settings->pukeOnce) SetPukeTimers();
            BFTLogger::Log("[Visitors] " + v->GetName() + " vomits (" + std::to_string(m_pukeTimes) + ")", "Gameplay");
        }
    }
}

void VisitorConditions::InfectWithSickness() {
    auto* v = Owner();
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!v || !settings) return;
    MoodAffector nausea(m_emotionManager);
    nausea.InitFromEmotion(MoodComponent::Nausea, settings->nauseaTransferToOthers, settings->nauseaTransferToOthers);
    // Visitors waiting in a queue are not infected.
    SpreadEmotionInArea(nausea, v->Position(), settings->pukeInfectionRadius, false);
}

void VisitorConditions::OnUsedToilet() {
    auto* v = Owner();
    auto* mood = v ? v->GetMood() : nullptr;
    // Read before ResetPukeLogic sets the count to 0; otherwise puking_visitors would never be
    // lowered here.
    const bool hadVomited = m_pukeTimes > 0;
    ResetPukeLogic();
    // Takes back what SetPukeTimers and PukeLogic counted. The mood must still be in the Sick
    // state at this point, so call this before the toilet's cure changes it.
    if (mood && mood->GetCriticalState() == EmotionCriticalState::Sick)
        if (auto* session = Session()) {
            --session->sick_visitors;
            if (hadVomited) --session->puking_visitors;
        }
}

void VisitorConditions::ShowSick(bool on) {
    auto* pool = VFX::VFXPool::Instance();
    auto* go = m_sickVisual.Get();
    if (!on) {
        // The effect belongs to the pool and is handed back, not destroyed; the reference is
        // dropped so that the next bout takes a new one.
        if (go && pool) pool->RecycleEffect(kSickEffect, go);
        m_sickVisual = nullptr;
        return;
    }
    // An effect that is already showing is kept, so a second call does not take another from the
    // pool.
    if (go || !pool) return;
    go = pool->PlayEffect(kSickEffect, transform());
    if (!go) return;
    go->transform()->SetLocalPosition(kSickEffectOffset);
    if (auto* particles = go->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
    m_sickVisual = go;
}

// ---- cold ----

void VisitorConditions::ColdLogic(float t) {
    auto* v = Owner();
    auto* mood = v ? v->GetMood() : nullptr;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Cold stays as it is while its value is below 0, while the settings are missing, or while a
    // hat or hot cocoa protects the visitor.
    if (!mood || !settings || mood->GetValue(MoodComponent::Cold) < 0 || ProtectsFromCold()) return;
    mood->ApplyEffect(MoodComponent::Cold, settings->coldEmotionIncreaseRate, true, t, false, false);
}

bool VisitorConditions::ProtectsFromCold() const {
    auto* v = Owner();
    return m_coldHatProtection || (v && v->CurrentFood() == Food::HotCoco);
}

// ---- critical states ----

void VisitorConditions::OnNewCriticalState(MoodComponent component) {
    auto* v = Owner();
    // Without the emotion manager good and bad feelings cannot be told apart, so the food is kept.
    if (!v || !m_emotionManager) return;
    // A visitor who feels bad (sick, angry, frozen ...) throws its food away; a happy one keeps it.
    if (!m_emotionManager->IsPositiveEmotion(component) && v->HasFood()) v->SetFood(Food::None);
}

bool VisitorConditions::SlowsVisitor() const {
    auto* v = Owner();
    if (!v) return false;
    if (v->HasFood()) return true;
    // The cast is needed because GetMood is called here from a const method; the mood is only
    // read.
    auto* mood = const_cast<VisitorGeneric*>(v)->GetMood();
    return mood && mood->GetCriticalState() == EmotionCriticalState::Sick;
}

// ---- light ----

void VisitorConditions::OnHandObjectChanged(HandObjectType handObject) {
    // The faster eating a mascot's fork gave goes with the fork: any other object in the hand ends it.
    if (handObject != HandObjectType::Fork) RemoveFoodConsumptionBoost(FoodConsumptionBoost::HandObject);
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Any object other than the lantern sets the hand's light back to -1, so putting the lantern
    // away ends its light unless the food still glows.
    m_handObjectLightAura = handObject == HandObjectType::Lantern && settings ? settings->lanternAuraSize : -1.0f;
    UpdateLightAura();
}

// The larger light wins and the two are not added: a lantern of 3 with a potion of 2 gives 3. The
// 0 in the list turns two missing lights into no radius.
float VisitorConditions::LightRadius() const { return std::max({0.0f, m_handObjectLightAura, m_foodLightAura}); }

// Brings the light object in line with LightRadius: it is made when first needed, given the new
// radius on later calls and destroyed when no light is left.
void VisitorConditions::UpdateLightAura() {
    const float radius = LightRadius();
    auto* aura = m_lightpostAura.Get();
    if (radius <= 0) {
        if (aura) Engine::GameObject::Destroy(aura);
        m_lightpostAura = nullptr;
        return;
    }
    if (!aura) {
        // The light's template brings its glow and sparkles; without it the circle alone still lights.
        static const Engine::SceneFiles::DocumentPtr lightTemplate =
            Engine::SceneFiles::TemplateFileExists(kLightAuraTemplate) ? Engine::SceneFiles::ReadTemplateFile(kLightAuraTemplate)
                                                                       : nullptr;
        if (lightTemplate) aura = Engine::SceneFiles::Instantiate(*lightTemplate, transform());
        // Covers both a missing template file and a template that could not be built.
        if (!aura) {
            aura = Engine::GameObject::Create("LightAura", transform());
            auto* circle = aura->AddComponent<Engine::CircleCollider2D>();
            circle->SetIsTrigger(true);
        }
        aura->SetTag(kLightTag);
        m_lightpostAura = aura;
    }
    aura->SetActive(true);
    // The components are searched by interface, and the first that implements ILightAura takes the
    // radius. Without one the plain circle collider is sized instead.
    ILightAura* light = nullptr;
    for (const auto& c : aura->components())
        if ((light = dynamic_cast<ILightAura*>(c.get()))) break;
    if (light)
        light->Init(radius);
    else if (auto* circle = aura->GetComponent<Engine::CircleCollider2D>())
        circle->SetRadius(radius);
}

// ---- clones ----

void VisitorConditions::CopyFrom(VisitorGeneric& source) {
    auto* theirs = source.FindAddOn<VisitorConditions>();
    auto* v = Owner();
    if (!theirs || !v) return;
    // The hat's protection is copied whether or not the source holds food.
    m_coldHatProtection = theirs->m_coldHatProtection;
    if (source.CurrentFood() != Food::None) {
        // The same food with the time the source has left, without a stand's effect.
        v->SetFood(source.CurrentFood());
        // Written after SetFood, because starting a meal sets these values to those of a full one.
        // If the source has 4 s left of 10, the clone also has 4 s left and its picture shrinks
        // from there.
        m_maxFoodConsumptionTimer = theirs->m_maxFoodConsumptionTimer;
        m_foodConsumptionTimer = theirs->m_foodConsumptionTimer;
        m_foodAppliedRatio = theirs->m_foodAppliedRatio;
    }
}

}  // namespace Bustlefield::Visitors

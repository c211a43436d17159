/*
 * Gives aliens and ghosts their own behaviour on top of the shared visitor and builds the copies
 * that aliens ask for. Their clips are plain countdown fields that SpecificUpdate lowers until a
 * finishing method runs. An alien that becomes full splits: Duplicate starts the countdown, its
 * end raises CloneVisitor, and VisitorCloner, which listens for that event, makes the copy from
 * the source's template. A ghost appears, scares the visitors around it after random waits and
 * takes currency where a payment is asked of it, until Vanish or the exit shop ends its stay.
 * Initialising resets the state of an earlier life, so anything copied from another visitor has to
 * be set after it.
 */
#include "Game/visitors/kinds/VisitorKinds.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Game/core/formatting/SaturatingCast.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Visitors {

using VEventManager::EventManager;

namespace {
constexpr const char* kDuplicateTimer = "duplicate";
constexpr const char* kAppearTimer = "appear";
constexpr const char* kScareTimer = "scare";
// Travels inside the CloneVisitor event; the cloner applies it to the source, not to the copy.
constexpr float kCloneMoveDelay = 0.5f;
const Engine::Vector3 kLabelLift{0, 0.6f, 0};

// Null while no save is loaded or no park is current; the callers then skip their statistics.
Progress::ParkData* CurrentParkData(Progress::IPlayerService* player) {
    if (!player || !player->IsPlayerDataLoaded()) return nullptr;
    return player->Progress().currentParkData.get();
}

// A coin that rises over a special visitor and goes: red for what a ghost took, gold for tokens won.
class KindLabel : public Engine::Behaviour {
public:
    std::string text;
    float duration = 1.2f;
    void Update() override {
        // The rise is one unit per second, so with the default duration the coin climbs about 1.2
        // units before it destroys itself.
        const float dt = Engine::Time::deltaTime();
        m_elapsed += dt;
        auto p = transform()->position();
        p.y += dt;
        transform()->SetPosition(p);
        if (m_elapsed >= duration) Engine::GameObject::Destroy(gameObject());
    }

private:
    float m_elapsed = 0;
};

void ShowLabel(VisitorGeneric& v, const std::string& text, Engine::Color tint) {
    // A visitor that is not visible gets no object at all. The callers store their last values
    // before this call, so those are kept either way.
    if (!v.IsVisible()) return;
    auto* go = Engine::GameObject::Create("KindLabel");
    go->transform()->SetPosition(v.Position() + kLabelLift);
    go->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSprite(std::string("Glyphs/1FA99@64"));
    sprite->SetColor(tint);
    sprite->SetSortingOrder(200);
    go->AddComponent<KindLabel>()->text = text;
}
const Engine::Color kStealTint{1, 0.35f, 0.35f, 1};
const Engine::Color kTokenTint{1, 1, 1, 1};
}  // namespace

// ---- alien ----

void VisitorAlien::OnConfig(Config* config, EmotionManager* emotionManager) {
    // The affector is created even without settings and then just stays without configured
    // effects.
    m_onSplitMood.emplace(emotionManager);
    const auto* settings = config ? config->SettingsConfig() : nullptr;
    if (settings && !settings->onAlienCloneModifier.empty()) m_onSplitMood->InitFromConfig(settings->onAlienCloneModifier, {"settings", settings->id, "onAlienCloneModifier"});
}

void VisitorAlien::OnInitialized() {
    // Clears what an earlier life may have left behind. Clone has to come after this, or the
    // copied m_splitForThisFullness would be lost.
    m_splitting = false;
    m_splitForThisFullness = false;
    m_splitLeft = 0;
    Visitor::OnInitialized();
}

void VisitorAlien::OnNewCriticalState(MoodComponent component) {
    Visitor::OnNewCriticalState(component);
    // The mood refreshes its visuals often while critical; one split per time it becomes full.
    if (component != MoodComponent::Fullness || m_splitting || m_splitForThisFullness) return;
    // Set before the food and the mood are touched: if either change reports Fullness again, the
    // guard above stops a second split.
    m_splitForThisFullness = true;
    SetFood(Food::None);
    if (m_onSplitMood)
        if (auto* mood = GetMood()) m_onSplitMood->ApplyToVisitorMood(mood, false, 0, false, false, false, false);
    Duplicate();
}

void VisitorAlien::OnRemovedCriticalState(MoodComponent component) {
    Visitor::OnRemovedCriticalState(component);
    // Arms the next split. Full splits once, further reports while still full are ignored, and
    // only after fullness has gone can becoming full split it again.
    if (component == MoodComponent::Fullness) m_splitForThisFullness = false;
}

void VisitorAlien::Duplicate() {
    if (m_splitting) return;
    m_splitting = true;
    // SpecificUpdate lowers m_splitLeft and ends the split. The blocking timer gets the same
    // length, so the two must be changed together.
    m_splitLeft = m_splitClipLength;
    SetBlockingTimer(kDuplicateTimer, m_splitClipLength);
    StopMoving();
    if (m_sounds) m_sounds->PlaySound("AlienSplit");
}

void VisitorAlien::SpecificUpdate(float t) {
    if (!m_splitting) return;
    m_splitLeft -= t;
    // The end falls on the first run that reaches 0 or below: 1.2 s in steps of 0.5 goes 0.7, 0.2,
    // -0.3 and finishes on the third.
    if (m_splitLeft <= 0) OnDuplicateAnimationFinished();
}

void VisitorAlien::OnDuplicateAnimationFinished() {
    if (!m_splitting) return;
    m_splitting = false;
    m_splitLeft = 0;
    m_splitDistance = 1;
    // Read once before the event, because both halves are placed from it. At (10, 4) the copy goes
    // to (11, 4) and the original to (9, 4), so they end up 2 units apart around the old spot.
    const Engine::Vector3 at = Position();
    EventManager::Instance().Raise(GameEvents::CloneVisitor{.visitor = this,
                                                            .position = at + Engine::Vector3{m_splitDistance, 0, 0},
                                                            .originalMoveDelay = kCloneMoveDelay,
                                                            .playVFX = m_playSplitVFX});
    transform()->SetPosition(at - Engine::Vector3{m_splitDistance, 0, 0});
    // The split is counted only with park data, while the AliensDuplicated event is raised in
    // either case.
    if (auto* park = CurrentParkData(m_playerService)) ++park->aliensDuplicated;
    GameEvents::AliensDuplicated done;
    done.target = this;
    EventManager::Instance().Raise(done);
    if (auto* mood = GetMood()) mood->NeedToChangeVisual();
}

void VisitorAlien::Clone(VisitorGeneric& source, bool playVFX) {
    // Copied before the mood: the copy is as full as its source and must not split at once.
    if (auto* alien = dynamic_cast<VisitorAlien*>(&source)) m_splitForThisFullness = alien->m_splitForThisFullness;
    Visitor::Clone(source, playVFX);
}

void VisitorAlien::ShowFeedback(int tokens) {
    m_lastFeedback = tokens;
    ShowLabel(*this, "+" + NumbersFormatter::ToKMB(tokens), kTokenTint);
}

void VisitorAlien::OnDestroy() {
    m_onSplitMood.reset();
    Visitor::OnDestroy();
}

// ---- ghost ----

void VisitorGhost::Initialize(Engine::Vector3 position, float rotation, Engine::Vector3 velocity) {
    VisitorGeneric::Initialize(position, rotation, velocity);
    // Kept because the body's velocity is set to zero below; OnAppearAnimationFinished gives it
    // back.
    m_startVelocity = velocity;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    // Without settings each value falls to 0. A wait of 0 means no scare, since SpecificUpdate
    // scares only when a positive timer runs out.
    m_scareRadius = settings ? settings->ghostsScareRadius : 0;
    m_waitingMin = settings ? settings->ghostsScareMinTime.secondsValue : 0;
    m_waitingMax = settings ? settings->ghostsScareMaxTime.secondsValue : 0;
    // Puts a swapped pair from the settings in order before it is used as a range: 20 and 10
    // become 10 to 20.
    if (m_waitingMax < m_waitingMin) std::swap(m_waitingMin, m_waitingMax);
    m_durationTime = settings ? settings->ghostsScareDuration.secondsValue : 0;
    m_moodAffector.emplace(m_emotionManager);
    if (settings && !settings->ghostsScareEffect.empty()) m_moodAffector->InitFromConfig(settings->ghostsScareEffect, {"settings", settings->id, "ghostsScareEffect"});
    m_isVanished = false;
    m_vanishLeft = 0;
    m_lastStolen = 0;
    // Has to follow the lines above, since it draws from the range they have just set.
    m_scareTimer = GetScareTimer();
    // Appear: it stands still for the clip, then floats on at its spawn speed.
    m_appearLeft = m_appearClipLength;
    SetBlockingTimer(kAppearTimer, m_appearClipLength);
    if (auto* body = Body()) body->SetVelocity({0, 0});
}

float VisitorGhost::GetScareTimer() const { return Engine::Random::Range(m_waitingMin, m_waitingMax); }

void VisitorGhost::OnAppearAnimationFinished() {
    m_appearLeft = 0;
    if (auto* body = Body()) body->SetVelocity({m_startVelocity.x, m_startVelocity.y});
}

void VisitorGhost::SpecificUpdate(float t) {
    // Vanishing comes first and returns, so a fading ghost neither appears nor scares. The appear
    // countdown below does not return, so the scare timer runs along with it.
    if (m_vanishLeft > 0) {
        m_vanishLeft -= t;
        if (m_vanishLeft <= 0) OnVanishAnimationFinished();
        return;
    }
    if (m_appearLeft > 0) {
        m_appearLeft -= t;
        if (m_appearLeft <= 0) OnAppearAnimationFinished();
    }
    // A ghost eating neither haunts nor counts down.
    if (HasFood() || m_isVanished) return;
    // Eating pauses this timer and does not restart it. With 0.1 left and a step of 0.25 the ghost
    // scares now, and the next run finds a value below 0 and draws a new wait.
    if (m_scareTimer > 0) {
        m_scareTimer -= t;
        if (m_scareTimer <= 0) Scare();
    } else {
        m_scareTimer = GetScareTimer();
    }
}

void VisitorGhost::Scare() {
    SetBlockingTimer(kScareTimer, m_durationTime);
    StopMoving();
    int scared = 0;
    // The last argument includes visitors standing in queues. The result is a head count used only
    // for the log.
    if (m_moodAffector) scared = SpreadEmotionInArea(*m_moodAffector, Position(), m_scareRadius, true);
    if (m_sounds) m_sounds->PlaySound("GhostBoo");
    BFTLogger::Log("[Visitors] a ghost scares " + std::to_string(scared) + " visitors", "Gameplay");
}

void VisitorGhost::Vanish() {
    // Guards the counter and the events against a second call; only Initialize clears the flag
    // again.
    if (m_isVanished) return;
    m_isVanished = true;
    SetMoveDelay(m_vanishClipLength);
    // At least 0.01, because SpecificUpdate finishes the vanishing only when it finds a value
    // above 0. A clip length of 0 would otherwise never reach Pop.
    m_vanishLeft = std::max(m_vanishClipLength, 0.01f);
    StopMoving();
    SetFood(Food::None);
    if (auto* park = CurrentParkData(m_playerService)) ++park->ghostsVanished;
    // The events go out at the start of the clip, while the body still exists; Pop follows when
    // the countdown ends.
    GameEvents::GhostVanished gone;
    gone.target = this;
    EventManager::Instance().Raise(gone);
    LeaveTutorialTracks();
    EventManager::Instance().Raise(GameEvents::VisitorForgotten{.visitor = this});
    BFTLogger::Log("[Visitors] a ghost vanishes in the light", "Gameplay");
}

// No currency moves here: the ghost only leaves the tutorial tracks and is reported as forgotten.
void VisitorGhost::PayExitShop() {
    LeaveTutorialTracks();
    EventManager::Instance().Raise(GameEvents::VisitorForgotten{.visitor = this});
    BFTLogger::Log("[Visitors] a ghost leaves through the exit shop", "Gameplay");
}

void VisitorGhost::ExitBuilding(IBuildingAura* aura) {
    if (!aura) return;
    // A listed aura is alive; one already gone is only forgotten.
    if (IsInBuilding(aura))
        if (auto* controller = aura->GetMoodController()) controller->OnVisitorTriggerExit(GetMood());
    RemoveFromCurrentBuildings(aura);
}

void VisitorGhost::OnVanishAnimationFinished() {
    m_vanishLeft = 0;
    Pop();
}

// A positive list: an aura type not named here is closed to ghosts, including one added later.
bool VisitorGhost::CanEnterBuildingType(AuraType auraType) const {
    return auraType == AuraType::Attraction || auraType == AuraType::Food || auraType == AuraType::PicnicTable;
}

// The amount and the callback are left unnamed because a ghost uses neither, so callers cannot
// count on the callback being run.
void VisitorGhost::LeftQueue(bool playSparkles, int64_t, const std::function<void(VisitorGeneric*)>&) {
    if (playSparkles) PlaySparkles();
}

// Turns a payment round: the price is taken from the player's soft currency instead of being added
// to it.
void VisitorGhost::PayPrice(int64_t price, Currencies::CurrencyReason reason, Engine::Vector3, bool) {
    if (price <= 0) return;
    // The same guard as paying: during a park switch the park's currencies
    // are not there, and the balance never goes below 0.
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) {
        BFTLogger::LogWarning("A ghost's steal with no current park currencies is dropped", "Visitors");
        return;
    }
    // A park stopped for a blocking popup, or finished, loses nothing to its ghosts either.
    if (!m_playerCurrencyManager->TakesParkIncome(reason)) return;
    const auto soft = m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    // Takes no more than there is. A price of 50 against a balance of 30 takes 30, and a balance
    // of 0 or below gives 0, for which no currency change is made.
    const int64_t taken = std::min(price, std::max<int64_t>(0, m_playerCurrencyManager->GetCurrency(soft)));
    m_lastStolen = taken;
    m_lastStealLabel = "-" + NumbersFormatter::ToKMB(price);
    ShowLabel(*this, m_lastStealLabel, kStealTint);
    if (taken > 0) m_playerCurrencyManager->ChangeCurrencyValue(soft, -taken, reason);
}

void VisitorGhost::PayEntryTicket(const ParkBuildings::QueueProvider* queueProvider) {
    if (PaidTicket() || !queueProvider) return;
    // Rounded down and held within 32 bits: a ticket of 25 with a multiplier of 1.5 gives 37.
    const auto amount = SaturatingCast<int32_t>(std::floor(m_payPriceMultiplier * static_cast<float>(queueProvider->TicketPrice())));
    // Leaves before the ticket is marked, so a free ride does not use up the ghost's one ticket.
    if (amount == 0) return;
    // Marked before the steal, so the ticket counts as paid even when PayPrice drops the amount.
    MarkTicketPaid();
    PayPrice(amount, Currencies::CurrencyReason::AttractionIncome);
}

void VisitorGhost::ShowFeedback(int tokens) {
    m_lastFeedback = tokens;
    ShowLabel(*this, "+" + NumbersFormatter::ToKMB(tokens), kTokenTint);
}

void VisitorGhost::OnDestroy() {
    m_moodAffector.reset();
    VisitorGeneric::OnDestroy();
}

// ---- cloner ----

void VisitorCloner::Construct(Engine::DI::Container* container) { m_container = container; }

void VisitorCloner::OnEnable() {
    m_subscriptions.Listen<GameEvents::CloneVisitor>(this, &VisitorCloner::OnCloneVisitor);
}

void VisitorCloner::OnDisable() {
    m_subscriptions.Clear();
}

void VisitorCloner::OnCloneVisitor(const GameEvents::CloneVisitor& e) {
    CloneVisitor(e.visitor, e.position, e.playVFX, e.originalMoveDelay);
}

VisitorGeneric* VisitorCloner::CloneVisitor(VisitorGeneric* source, Engine::Vector3 position, bool playVFX,
                                            float originalMoveDelay) {
    if (!source || source->IsDestroyed()) return nullptr;
    // The source is stopped and delayed before the template is looked up, so this happens even if
    // no copy can be made.
    if (auto* body = source->Body()) body->SetVelocity({0, 0});
    source->SetMoveDelay(originalMoveDelay);
    // The copy comes from the source's own template, so it is pooled with its kind.
    const std::string* address = VModules::ObjectManager::ObjectPool::TemplateName(source->templateId);
    if (!address || address->empty()) {
        BFTLogger::LogError("A visitor without a template cannot be cloned", "Visitors");
        return nullptr;
    }
    // One entry per template address, kept for later clones; try_emplace leaves an existing entry
    // untouched.
    auto& entry = m_templates.try_emplace(*address, *address).first->second;
    const auto& prefab = entry.Get();
    if (!prefab) return nullptr;
    // The callback passes the object to the container for injection; without a container that step
    // is skipped.
    auto* copy = VModules::ObjectManager::ObjectPool::Get<VisitorGeneric>(
        prefab, transform(), false, [this](Engine::GameObject* made) {
            if (m_container) m_container->InjectGameObject(made);
        });
    if (!copy) return nullptr;
    Engine::Vector3 velocity{};
    if (auto* body = source->Body()) velocity = {body->velocity().x, body->velocity().y, 0};
    // Initialize comes first because it resets the body; Clone then lays the source's state over
    // it. The other way round an alien's copy would lose the mark that keeps it from splitting at
    // once.
    copy->Initialize(position, source->transform()->rotation(), velocity);
    copy->Clone(*source, playVFX);
    ++m_clonesMade;
    return copy;
}

}  // namespace Bustlefield::Visitors

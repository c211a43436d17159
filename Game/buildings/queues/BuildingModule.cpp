/*
 * Holds a ride's references to the things around it and answers the game's calls on them. Removal
 * and evolution events, listened to only while the object is enabled, lead to one emptying routine
 * that reaches the queue and both exit zones. Frame time enters through Update and runs down three
 * timers in Tick, which also takes the refusal sign away again. Most references may be null, and
 * the calls then skip the part concerned. The building id is looked up on demand and cached.
 */
#include "Game/buildings/queues/BuildingModule.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/services/sceneutils/IncomeAnimation.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/types/BuildingCategory.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::ParkBuildings {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kWrapTemplate = "AttractionWrappingM";  // the gift wrap of a finished ride
const Engine::Vector3 kIncomeLabelLift{0, 2, 0};
const Engine::Vector3 kDefaultArrowPosition{0, 3, 0};
}  // namespace

// ---- the upgrade notice ----

void BuildingUpgradeNotification::UpdateState(bool show, bool canEvolve) {
    // The three flags are stored apart from the signs, so ending a suppression brings back
    // whichever sign was last asked for, even if the request came while both were hidden.
    m_shouldShow = show;
    m_shouldEvolve = canEvolve;
    UpdateState();
}

void BuildingUpgradeNotification::UpdateEvolve(bool canEvolve) {
    m_shouldEvolve = canEvolve;
    UpdateState();
}

void BuildingUpgradeNotification::Suppress(bool on) {
    m_suppress = on;
    UpdateState();
}

void BuildingUpgradeNotification::UpdateState() {
    // At most one sign is on. With show and evolve true and no suppression, this line turns the
    // upgrade sign off and the next turns the evolve sign on; with show false both go off.
    if (auto* sign = m_upgradeNotification.Get()) sign->SetActive(m_shouldShow && !m_shouldEvolve && !m_suppress);
    if (auto* sign = m_evolveNotification.Get()) sign->SetActive(m_shouldShow && m_shouldEvolve && !m_suppress);
}

// ---- the hub ----

void BuildingModule::Construct(Config* config, IBuildingsManager* buildingsManager) {
    m_config = config;
    m_buildingsManager = buildingsManager;
}

// Works in two stages: an empty id is filled from the building below, then mapped once through the
// buildings manager. Before Construct has supplied the manager the unmapped id is returned, and a
// later call still does the mapping.
const std::string& BuildingModule::GetBuildingId() {
    if (m_buildingId.empty() && gameObject())
        if (auto* building = gameObject()->GetComponentInChildren<IBuildingIdentity>(true))
            m_buildingId = building->CatalogueBuildingId();
    // The flag is separate from the id being filled, because Start or the object's own setup may
    // have stored an unmapped id already. It also keeps a mapped id from being mapped a second
    // time.
    if (!buildingIdChecked && m_buildingsManager && !m_buildingId.empty()) {
        buildingIdChecked = true;
        m_buildingId = m_buildingsManager->GetBuildingId(m_buildingId);
    }
    return m_buildingId;
}

Engine::Vector3 BuildingModule::GetTutorialArrowPosition() const {
    if (auto* anchor = m_tutorialArrowPosition.Get()) return anchor->transform()->position();
    return kDefaultArrowPosition;
}

void BuildingModule::OnEnable() {
    m_subscriptions.Listen<GameEvents::BuildingRemoved>(this, &BuildingModule::OnBuildingRemoved);
    m_subscriptions.Listen<GameEvents::EvolutionStarted>(this, &BuildingModule::OnEvolutionStarted);
}

void BuildingModule::OnDisable() {
    m_subscriptions.Clear();
}

void BuildingModule::OnDestroy() {
    OnDisable();
    m_config = nullptr;
}

void BuildingModule::Start() {
    // The children get the id as it stands; mapping it is the building's own business.
    if (!gameObject()) return;
    // Filling the id here leaves buildingIdChecked alone, so GetBuildingId still maps it
    // afterwards. If GetBuildingId ran first, the receivers get the mapped id.
    if (m_buildingId.empty())
        if (auto* building = gameObject()->GetComponentInChildren<IBuildingIdentity>(true))
            m_buildingId = building->CatalogueBuildingId();
    for (auto* receiver : gameObject()->GetComponentsInChildren<IBuildingIdReceiver>(true)) receiver->SetBuildingId(m_buildingId);
}

void BuildingModule::Update() {
    // Until injection has happened no time passes here, so neither cooldowns nor the sign's time
    // run down.
    if (!WasInjected()) return;
    Tick(Engine::Time::deltaTime());
}

void BuildingModule::Tick(float deltaTime) {
    if (m_noFoodCooldown > 0) m_noFoodCooldown -= deltaTime;
    if (m_fullQueueCooldown > 0) m_fullQueueCooldown -= deltaTime;
    // The outer test makes the sign go off once, on the tick that crosses zero. With 1.5 seconds
    // and ticks of 0.5 the time goes 1.0, 0.5, 0, and the third tick hides it.
    if (m_signTime > 0) {
        m_signTime -= deltaTime;
        if (m_signTime <= 0)
            if (auto* sign = noEnterSign.Get()) sign->SetActive(false);
    }
}

// ---- emptying ----

void BuildingModule::OnBuildingRemoved(const GameEvents::BuildingRemoved& e) {
    if (!e.buildings || e.buildings->category != BuildingCategory::Attraction) return;
    const std::string& id = GetBuildingId();
    // With an id known, only this ride's own removal empties it; while the id is empty, the
    // removal of any attraction does.
    if (!id.empty() && e.buildings->id != id) return;
    EmptyRide();
}

void BuildingModule::OnEvolutionStarted(const GameEvents::EvolutionStarted& e) {
    if (e.buildingId == GetBuildingId()) EmptyRide();
}

void BuildingModule::EmptyRide() {
    // The queue and the exit zones hold different visitors, so each has to be emptied: those still
    // waiting, and those on their way out.
    if (queueController) queueController->KickAllVisitors();
    if (exitZone) exitZone->KickAllVisitors();
    if (photoBoothExitZone) photoBoothExitZone->KickAllVisitors();
}

// ---- refusal sign ----

void BuildingModule::ShowNoEnterSign(NoEnterSignType type) {
    // A sign already playing blocks every kind, so its picture and time are not changed halfway. A
    // request turned down here or by the checks below starts no cooldown.
    if (IsNoEnterSignPlaying()) return;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (type == NoEnterSignType::NoFood && m_noFoodCooldown > 0) return;
    // The full-queue sign needs settings that switch it on. The no-food sign does without
    // settings, and then has no cooldown either.
    if (type == NoEnterSignType::FullQueue && (!settings || !settings->fullQueueSignActive || m_fullQueueCooldown > 0))
        return;
    ChangeNoEnterSignSprite(type);
    // The cooldown starts together with the sign and both run in the same Tick. A cooldown of 10
    // seconds with a sign of 1.5 therefore leaves 8.5 seconds of quiet after the sign is gone.
    ResetNoEnterSignCooldown(type);
    m_signTime = noEnterSignDuration;
    if (auto* sign = noEnterSign.Get()) sign->SetActive(true);
}

void BuildingModule::ChangeNoEnterSignSprite(NoEnterSignType type) {
    auto it = std::find_if(noEnterSprites.begin(), noEnterSprites.end(), [&](const auto& s) { return s.m_type == type; });
    // A kind with no entry in the list leaves the previous picture in place.
    if (it != noEnterSprites.end() && noEnterSignImage) noEnterSignImage->SetSprite(it->m_sprite);
}

void BuildingModule::ResetNoEnterSignCooldown(NoEnterSignType type) {
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!settings) return;
    if (type == NoEnterSignType::FullQueue) m_fullQueueCooldown = settings->fullQueueSignCooldown.secondsValue;
    else if (type == NoEnterSignType::NoFood) m_noFoodCooldown = settings->noFoodSignCooldown.secondsValue;
}

// ---- notice, booths, colliders ----

void BuildingModule::SetTicketBooth3D(bool value) {
    // The flat and the 3D booths are switched in opposite directions, so the two sets are not
    // shown together.
    for (auto& booth : ticketBooths)
        if (auto* b = booth.Get()) b->SetActive(!value);
    for (auto& booth : ticketBooths3D)
        if (auto* b = booth.Get()) b->SetActive(value);
}

void BuildingModule::UpdateNotificationState(bool show, bool canEvolve) {
    if (m_notification) m_notification->UpdateState(show, canEvolve);
}

void BuildingModule::UpdateEvolveState(bool canEvolve) {
    if (m_notification) m_notification->UpdateEvolve(canEvolve);
}

void BuildingModule::SuppressNotification(bool suppress) {
    if (m_notification) m_notification->Suppress(suppress);
}

void BuildingModule::EnableMainColliders(bool enable) {
    for (auto* collider : m_mainColliders)
        if (collider) collider->SetEnabled(enable);
}

// ---- wrap and income ----

void BuildingModule::AttractionWrappingReady(bool show, Engine::Transform* parent, bool isEvolved) {
    // Built and evolved wraps have a reference each, so showing or removing one leaves the other
    // alone. Being a reference, the assignments below change the member itself.
    auto& stored = isEvolved ? evolvedReadyObj : openReadyObj;
    if (show) {
        auto prefab = AssetsHelper::GetAssetSync<Engine::Assets::Prefab>(kWrapTemplate);
        if (!prefab) {
            BFTLogger::LogError(std::string("[BuildingModule] can't load ") + kWrapTemplate);
        } else if (auto* wrap = prefab->Instantiate(parent)) {
            // The wrap takes the parent's exact place, angle and size, whatever pose the prefab
            // was saved with.
            wrap->transform()->SetLocalPosition({0, 0, 0});
            wrap->transform()->SetLocalRotation(0);
            wrap->transform()->SetLocalScale({1, 1, 1});
            // The old wrap goes only once the new one exists, so a failed load or instantiation
            // keeps it. Showing twice leaves one wrap, not two.
            if (auto* old = stored.Get(); old && old != wrap) Engine::GameObject::Destroy(old);
            stored = wrap;
        }
    } else if (auto* old = stored.Get()) {
        Engine::GameObject::Destroy(old);
        stored.Reset();
    }
    // The parent follows the request even when no wrap could be made.
    if (parent && parent->gameObject()) parent->gameObject()->SetActive(show);
}

IncomeAnimation* BuildingModule::PlayIncomeAnimation(Engine::Vector3 position, int price,
                                                     std::shared_ptr<const Engine::Assets::Prefab> incomeTemplate) {
    // The caller's template comes first, then the one set on the hub, then the shared default.
    auto prefab = incomeTemplate ? incomeTemplate : (m_starAnimation ? m_starAnimation : IncomeAnimation::Template());
    auto* label = VModules::ObjectManager::ObjectPool::Get<IncomeAnimation>(prefab);
    // The pool may have no label to give, so callers must be ready for null.
    if (!label) return nullptr;
    label->SetValues(position + kIncomeLabelLift, "+" + NumbersFormatter::ToKMB(price));
    return label;
}

}  // namespace Bustlefield::ParkBuildings

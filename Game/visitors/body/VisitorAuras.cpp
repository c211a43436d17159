// The visitor's side of the building auras: what its trigger does with the
// colliders it meets, the list of auras it stands in, the pull toward the
// buildings it waits for and the rejection of those it waited too long at,
// the entry rules every service building and queue asks, and the small
// operations service buildings call when they seat, serve or release it.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Physics2D.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/types/EnumNames.h"
#include "Game/visitors/body/PaymentMath.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"

namespace Bustlefield::Visitors {

namespace {

constexpr const char* kAuraTypeNames[] = {"Undefined", "Attraction", "Food",    "PicnicTable",       "Toilet",
                                          "Clown",     "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                          "Mascot",    "Trophy",     "PiggyBank", "BigShow"};
static_assert(EnumNamesCover(kAuraTypeNames, AuraType::BigShow));

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const MoodFilter* FilterOf(const IBuildingAura* aura) {
    const auto* data = aura ? aura->GetMoodData() : nullptr;
    return data ? &data->GetMoodFilter() : nullptr;
}

}  // namespace

// ---- trigger entry and exit ----

namespace {
// The list of auras a visitor stands in lies apart from what the trigger's
// delivery reads of it: asked for as a trigger event arrives, it comes in
// while the other collider's tags and aura are looked up.
template <class List>
void FetchList(const List& list) {
    __builtin_prefetch(&list);
    __builtin_prefetch(list.data());
}
}  // namespace

void VisitorGeneric::OnTriggerEnter2D(Engine::Collider2D* other) {
    FetchList(m_currentBuildings);
    auto* object = other ? other->gameObject() : nullptr;
    if (!object) return;
    if (object->CompareTag(VisitorTriggerTags::kMascotEffect) || object->CompareTag(VisitorTriggerTags::kRideMachinery)) return;
    if (object->CompareTag(VisitorTriggerTags::kEntrance)) {
        OnEntranceEntered(other);
        return;
    }
    if (object->CompareTag(VisitorTriggerTags::kExitShop)) {
        OnExitShopEntered();
        return;
    }
    if (object->CompareTag(VisitorTriggerTags::kLightPost)) {
        OnLightPostEntered();
        return;
    }
    auto* aura = object->GetComponentInParent<IBuildingAura>();
    if (!aura) return;
    // A second collider of an aura already entered (the building's own circle
    // inside its wider aura) is the same aura: entering it again would apply
    // the building's entry mood twice and restart the wait.
    if (auto it = FindAura(aura); it != m_currentBuildings.end() && it->Alive()) {
        ++it->contacts;
        return;
    }
    if (aura->VisitorCanEnter(this, false)) {
        if (auto* controller = aura->GetMoodController()) controller->OnVisitorEnterTrigger(m_visitorMood.get());
        if (!aura->IsPassive()) SetWaitingTimer(aura);
    }
    CheckPicnicTable(aura);
    AddToCurrentBuildings(aura);
    if (auto it = FindAura(aura); it != m_currentBuildings.end()) it->contacts = 1;
}

void VisitorGeneric::OnTriggerExit2D(Engine::Collider2D* other) {
    FetchList(m_currentBuildings);
    auto* object = other ? other->gameObject() : nullptr;
    if (!object || object->CompareTag(VisitorTriggerTags::kRideMachinery)) return;
    auto* aura = object->GetComponentInParent<IBuildingAura>();
    if (!aura) return;
    // Still inside another collider of the same aura: not out yet.
    if (auto it = FindAura(aura); it != m_currentBuildings.end() && it->Alive() && --it->contacts > 0) return;
    // A building being destroyed ends its contacts before it tells its
    // listeners: that exit is its going away, and no wait for it may outlive it.
    auto* sceneObject = aura->GetSceneObject();
    const bool going = !sceneObject || sceneObject->IsPendingDestroy() || sceneObject->IsDestroyed();
    // Its id is kept only for a building going away (most exits are walks out: no copy).
    const std::string id = going ? aura->GetUniqueId() : std::string();
    ExitBuilding(aura);
    if (going) ResetWaitingTime(id);
}

std::vector<VisitorGeneric::CurrentAura>::iterator VisitorGeneric::FindAura(const IBuildingAura* aura) {
    return std::find_if(m_currentBuildings.begin(), m_currentBuildings.end(), [aura](const CurrentAura& c) { return c.aura == aura; });
}

// ---- current buildings ----

bool VisitorGeneric::IsInBuilding(const IBuildingAura* aura) const {
    return std::any_of(m_currentBuildings.begin(), m_currentBuildings.end(),
                       [aura](const CurrentAura& c) { return c.aura == aura && c.Alive(); });
}

void VisitorGeneric::AddToCurrentBuildings(IBuildingAura* aura) {
    if (!aura) return;
    if (auto it = FindAura(aura); it != m_currentBuildings.end()) {
        if (it->Alive()) return;
        m_currentBuildings.erase(it);  // a dead building's address taken by a new one
    }
    aura->AddAuraDestroyedListener(this);
    CurrentAura entry;
    entry.aura = aura;
    if (auto* object = aura->GetSceneObject()) {
        entry.object = object;
        entry.hadObject = true;
    }
    m_currentBuildings.push_back(std::move(entry));
}

void VisitorGeneric::RemoveFromCurrentBuildings(IBuildingAura* aura) {
    auto it = FindAura(aura);
    if (it == m_currentBuildings.end()) return;
    const bool alive = it->Alive();
    m_currentBuildings.erase(it);
    if (alive) aura->RemoveAuraDestroyedListener(this);
}

void VisitorGeneric::OnBuildingAuraDestroyed(IBuildingAura* aura) {
    auto it = FindAura(aura);
    if (it == m_currentBuildings.end()) return;
    m_currentBuildings.erase(it);
    std::erase(m_picnicTablesInTheArea, aura);
    // A building gone from the park serves no one: an endless wait for it would keep the visitor standing for good.
    ResetWaitingTime(aura->GetUniqueId());
}

void VisitorGeneric::ExitBuilding(IBuildingAura* aura) {
    if (!aura) return;
    auto it = FindAura(aura);
    // An aura whose object is already gone is only forgotten: nothing may reach it.
    if (it != m_currentBuildings.end() && !it->Alive()) {
        m_currentBuildings.erase(it);
        std::erase(m_picnicTablesInTheArea, aura);
        return;
    }
    if (auto* controller = aura->GetMoodController()) controller->OnVisitorTriggerExit(m_visitorMood.get());
    switch (aura->GetAuraType()) {
        case AuraType::Food:
        case AuraType::Mascot:
            if (auto t = FindWait(m_attractionTimers, aura->GetUniqueId()); t != m_attractionTimers.end()) {
                m_attractionTimers.erase(t);
                NoteFirstWaits();
            }
            break;
        case AuraType::PicnicTable:
            if (auto p = std::find(m_picnicTablesInTheArea.begin(), m_picnicTablesInTheArea.end(), aura); p != m_picnicTablesInTheArea.end())
                m_picnicTablesInTheArea.erase(p);
            break;
        default: break;
    }
    RemoveFromCurrentBuildings(aura);
}

void VisitorGeneric::ClearAllBuildings() {
    std::vector<IBuildingAura*> snapshot;
    snapshot.reserve(m_currentBuildings.size());
    for (const auto& c : m_currentBuildings) snapshot.push_back(c.aura);
    for (auto* aura : snapshot) ExitBuilding(aura);
    m_currentBuildings.clear();
}

void VisitorGeneric::CheckPicnicTable(IBuildingAura* aura) {
    if (aura && aura->GetAuraType() == AuraType::PicnicTable) m_picnicTablesInTheArea.push_back(aura);
}

// ---- waiting timers ----

void VisitorGeneric::SetWaitingTimer(IBuildingAura* aura) {
    if (aura) SetWaitingTimer(aura->GetUniqueId(), aura->GetAuraType(), aura->GetWaitingTime());
}

std::string VisitorGeneric::GetCurrentWaitingTarget(const std::string& except) const {
    for (const auto& t : m_attractionTimers)
        if (t.timer.time > 0 && (except.empty() || t.id != except)) return t.id;
    return {};
}

std::string VisitorGeneric::GetTimer() const {
    for (const auto& t : m_attractionTimers)
        if (t.timer.time > 0)
            return t.id + ":" + std::to_string(t.timer.time) + "(" + std::string(EnumName(t.timer.auraType, kAuraTypeNames)) + ")";
    return {};
}

// ---- the aura update and the pull ----

void VisitorGeneric::UpdateBuildings() {
    const size_t count = m_currentBuildings.size();
    for (size_t i = 0; i < count && i < m_currentBuildings.size(); ++i) {
        // Only the pointer is kept past the check (a call below may change the list).
        if (!m_currentBuildings[i].Alive()) continue;
        auto* aura = m_currentBuildings[i].aura;
        if (aura->IsPassive() || !aura->VisitorCanEnter(this, true)) continue;
        const std::string& id = aura->GetUniqueId();
        if (IsWaitingForBuilding(id)) {
            if (auto* controller = aura->GetMoodController()) controller->OnVisitorTriggerStay(m_visitorMood.get());
            auto* object = aura->GetSceneObject();
            auto* own = m_collider.Get();
            if (object) AttractTo(object->transform()->position(), aura->GetColliderRadius() + (own ? own->radius() : 0.0f));
        } else if (!WasRejectedFromBuilding(id)) {
            OnRejectFromBuilding(id);
            if (auto* controller = aura->GetMoodController()) controller->OnVisitorRejected(m_visitorMood.get());
        }
    }
}

void VisitorGeneric::AttractTo(Engine::Vector3 position, float minAttractionDistance) {
    auto* body = m_body.Get();
    if (!body) return;
    const Engine::Vector3 here = Position();
    const float dx = position.x - here.x;
    const float dy = position.y - here.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < minAttractionDistance || d <= 0) return;
    const float magnitude = m_attractionForce / std::pow(d, m_attractionPower);
    body->AddForce({dx / d * magnitude, dy / d * magnitude});
}

void VisitorGeneric::ImpulseFrom(Engine::Vector3 point) {
    auto* body = m_body.Get();
    if (!body || m_impulseForce <= 0) return;
    const Engine::Vector3 here = Position();
    const float dx = here.x - point.x;
    const float dy = here.y - point.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0.01f) return;
    body->AddForce({dx / d * m_impulseForce, dy / d * m_impulseForce});
}

// ---- entry rules ----

bool VisitorGeneric::CanEnterBuilding(IBuildingAura* aura, bool alreadyInQueue) {
    return CanEnterBuilding(aura, alreadyInQueue ? QueueState::IsInQueue : QueueState::IsNotInQueue);
}

bool VisitorGeneric::CanEnterBuilding(IBuildingAura* aura, QueueState queueState) {
    if (!aura) return false;
    return CanEnterBuilding(aura->GetAuraType(), aura->GetUniqueId(), FilterOf(aura), queueState, aura->IsPassive());
}

bool VisitorGeneric::CanEnterBuilding(AuraType auraType, const std::string& id, const MoodFilter* filter,
                                      QueueState queueState, bool isPassive) {
    if (!CanEnterBuildingType(auraType)) return false;
    switch (queueState) {
        case QueueState::IsInQueue: return CanBeServed(auraType, id, filter, isPassive);
        case QueueState::IsNotInQueue: return CanEnterQueue(filter, isPassive);
        case QueueState::Any: return CanEnterQueue(filter, isPassive) || CanBeServed(auraType, id, filter, isPassive);
    }
    return false;
}

bool VisitorGeneric::CanBeServed(AuraType auraType, const std::string& id, const MoodFilter* filter, bool isPassive) {
    if (isPassive) return FitsQueueFilter(filter);
    if (IsWaitingForAnything(id)) return false;
    if (auraType != AuraType::Attraction && !IsWaitingForBuilding(id)) return false;
    return FitsQueueFilter(filter);
}

bool VisitorGeneric::CanEnterQueue(const MoodFilter* filter, bool isPassive) {
    if (isPassive) return FitsQueueFilter(filter);
    if (IsQueued() || IsWaitingForAnything("")) return false;
    return FitsQueueFilter(filter);
}

bool VisitorGeneric::CanJoinQueueOf(AuraType auraType, const std::string& id, const MoodFilter* filter) {
    // A queue asks every step for each visitor it turned away as it walked in:
    // the fields of the queue and the waits come first, as they say no most
    // often, and the kind's answer (read through the object's first line) last.
    if (IsQueued() || IsWaitingForAnything(id) || !CanEnterBuildingType(auraType)) return false;
    return FitsQueueFilter(filter);
}

bool VisitorGeneric::FitsQueueFilter(const MoodFilter* filter) {
    if (!filter) return true;
    // No mood yet (never initialised): nothing to judge, the visitor fits.
    return !m_visitorMood || filter->FitsVisitor(*m_visitorMood);
}

// ---- visits and rejections ----

void VisitorGeneric::AddVisit(const std::string& id) {
    if (!Contains(m_visitedBuildingIDs, id)) m_visitedBuildingIDs.push_back(id);
}

bool VisitorGeneric::HasVisited(const std::string& id) const { return Contains(m_visitedBuildingIDs, id); }

void VisitorGeneric::OnRejectFromBuilding(const std::string& id) {
    if (!Contains(m_rejectedBuildingIDs, id)) m_rejectedBuildingIDs.push_back(id);
}

bool VisitorGeneric::WasRejectedFromBuilding(const std::string& id) const { return Contains(m_rejectedBuildingIDs, id); }

// ---- service buildings ----

void VisitorGeneric::UseBench(IBuildingAura* bench) {
    if (bench) AddVisit(bench->GetUniqueId());
    SetBodyVelocity({0, 0});
    if (auto* body = m_body.Get()) body->SetIsKinematic(true);
}

void VisitorGeneric::UseHotTub(IBuildingAura* hotTub) { UseBench(hotTub); }

void VisitorGeneric::LeaveSeat() {
    if (auto* body = m_body.Get()) body->SetIsKinematic(false);
}

void VisitorGeneric::LeaveHotTub() { LeaveSeat(); }

void VisitorGeneric::UseToilet(IBuildingAura* toilet) {
    if (toilet) AddVisit(toilet->GetUniqueId());
    SetBodyVelocity({0, 0});
    TellAddOns([&](VisitorAddOn* addOn) { addOn->OnUsedToilet(); });
}

bool VisitorGeneric::CanHaveFood(IBuildingAura* stand) {
    if (!stand || HasFood() || HasVisited(stand->GetUniqueId())) return false;
    return FitsQueueFilter(FilterOf(stand));
}

bool VisitorGeneric::TakeFood(IBuildingAura* stand, Food food, int64_t price) {
    if (food == Food::None || !CanHaveFood(stand)) return false;
    AddVisit(stand->GetUniqueId());
    // The kind's shop multiplier, floored to a 32-bit whole number; through PayPrice, so that a
    // ghost steals the price instead.
    const int64_t paid = PaymentMath::FloorTimes(m_payShopPriceMultiplier, price);
    if (paid > 0) PayPrice(paid, Currencies::CurrencyReason::FoodStandIncome);
    SetFood(food, stand);
    return true;
}

void VisitorGeneric::SetUsedMascotId(const std::string& mascotId) {
    AddVisit(mascotId);
    ResetWaitingTime(mascotId);
}

bool VisitorGeneric::CanTossCoin(const std::string& wishingWellId, float& coefficient) {
    coefficient = 0;
    if (std::find(m_tossedCoin.begin(), m_tossedCoin.end(), wishingWellId) != m_tossedCoin.end()) return false;
    const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
    if (!m_visitorMood || !settings) return false;
    coefficient = m_visitorMood->GetMoodBasedCoefficient(&settings->wishingWellCoefficients);
    return coefficient > 0;
}

void VisitorGeneric::OnCoinToss(const std::string& wellWaitingId, float serviceTime) {
    SetWaitingTimer(wellWaitingId, AuraType::Well, serviceTime);
    SetBlockingTimer(wellWaitingId, serviceTime);
    m_tossedCoin.push_back(wellWaitingId);
    SetBodyVelocity({0, 0});
}

void VisitorGeneric::JoinTossRecord(const std::shared_ptr<CoinTossRecord>& record, const std::string& wellId) {
    if (!record || std::find(m_tossedCoin.begin(), m_tossedCoin.end(), wellId) == m_tossedCoin.end()) return;
    if (record->WellId() != wellId) record->Restart(wellId);
    record->Add(this);
    const auto same = [&](const std::weak_ptr<CoinTossRecord>& r) { return !r.owner_before(record) && !record.owner_before(r); };
    if (same(m_tossRecord) || std::any_of(m_moreTossRecords.begin(), m_moreTossRecords.end(), same)) return;
    // An expired first record (its well gone) holds nobody: its place is taken.
    if (m_tossRecord.expired()) m_tossRecord = record;
    else m_moreTossRecords.push_back(record);
}

void VisitorGeneric::LeaveTossRecords() {
    if (auto record = m_tossRecord.lock()) record->Remove(this);
    m_tossRecord.reset();
    for (const auto& weak : m_moreTossRecords)
        if (auto record = weak.lock()) record->Remove(this);
    m_moreTossRecords.clear();
}

bool VisitorGeneric::CanTossGem(const std::vector<EmotionCriticalState>& criticalEmotionsFilter) {
    if (m_tossedGem || !m_visitorMood) return false;
    const auto state = m_visitorMood->GetCriticalState();
    return std::find(criticalEmotionsFilter.begin(), criticalEmotionsFilter.end(), state) != criticalEmotionsFilter.end();
}

void VisitorGeneric::OnGemToss(const std::string& piggyWaitingId, float serviceTime) {
    SetWaitingTimer(piggyWaitingId, AuraType::PiggyBank, serviceTime);
    SetBlockingTimer(piggyWaitingId, serviceTime);
    m_tossedGem = true;
    SetBodyVelocity({0, 0});
}

void VisitorGeneric::LeftQueue(bool playSparkles, int64_t photoBoothPrice, const std::function<void(VisitorGeneric*)>& photoBooth) {
    if (playSparkles) PlaySparkles();
    if (photoBooth && photoBoothPrice > 0) photoBooth(this);
    m_VRHelmet = false;
}

void VisitorGeneric::UpdateFans(Engine::Component* fan, bool enter) {
    if (!fan) return;
    auto it = std::find_if(m_fansAffectingVisitor.begin(), m_fansAffectingVisitor.end(),
                           [fan](const Engine::Ref<Engine::Component>& f) { return f.Get() == fan; });
    if (enter) {
        if (it == m_fansAffectingVisitor.end()) m_fansAffectingVisitor.emplace_back(fan);
    } else if (it != m_fansAffectingVisitor.end()) {
        m_fansAffectingVisitor.erase(it);
    }
}

}  // namespace Bustlefield::Visitors

#pragma once
// The body of one park visitor: a pooled scene object with a physics body and
// a trigger circle, a figure, a balloon and its own mood. The flow field
// steers it (IFlowable); auras and queues hold and release it.
//
// Life of a body: the pool makes it from its template (the level's container
// injects it, which hands out its id and cadence slot), a spawner takes it
// and calls Initialize, it walks, it is recycled (unregistered from the flow
// field) and taken again. Everything a visit changes is reset by Initialize,
// not by recycling, so a pooled visitor is only valid after Initialize.
//
// Cadence: each visible visitor runs its logic on one rendered frame in five
// (frame count mod 5 == its slot) with the time accumulated since; an
// invisible one drops its time while skipExtraFrames is set; while the
// tutorial guide shows, visitors keep no time and stand still.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/HeldRef.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/core/faces/IFlowable.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/AuraType.h"
#include "Game/types/BigShowTypes.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/Food.h"
#include "Game/types/HatType.h"
#include "Game/visitors/body/VisitorAddOn.h"
#include "Game/visitors/body/CoinTossRecord.h"
#include "Game/visitors/body/VisitorAddOnList.h"
#include "Game/services/sceneutils/RenderersVisibility.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VModules/ObjectManager/PoolableBehaviour.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"

class Config;
namespace Engine {
class Rigidbody2D;
class Collider2D;
class CircleCollider2D;
class GlyphFigure;
class SpriteRenderer;
}  // namespace Engine
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class ICurrencyViewFactory; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace GameEvents { struct UpdateGameSpeed; }

namespace Bustlefield::ParkBuildings { class QueueProvider; }
namespace Bustlefield::ParkFeatures { class IParkRevenueBoosterService; class IFireworksFestivalIncome; class IBigShowTrophyBoost; }
namespace Engine::Assets { class Prefab; }

namespace Bustlefield::Visitors {

using ParkBuildings::AuraType;
using ParkBuildings::IBuildingAura;
using Bustlefield::VisitorGenericType;

// Physics facts of every visitor body: the tag its colliders carry and the layer (mask 1024).
namespace VisitorPhysics {
inline constexpr const char* kTag = "Player";
inline constexpr int kLayer = 10;
}  // namespace VisitorPhysics

// Tags of the colliders a visitor's trigger treats apart from auras.
namespace VisitorTriggerTags {
inline constexpr const char* kMascotEffect = "MascotEffect";  // a mascot's effect area: never an aura
inline constexpr const char* kEntrance = "Entrance";
inline constexpr const char* kExitShop = "ExitShop";
inline constexpr const char* kLightPost = "LightPost";
// A ride's moving parts and the zones along its track: never its aura (a visitor brushing a
// coaster's station would wait on the ride, drawn to it and away from its queue).
inline constexpr const char* kRideMachinery = "RideMachinery";
}  // namespace VisitorTriggerTags

class VisitorGeneric : public VModules::ObjectManager::PoolableBehaviour,
                       public IFlowable,
                       public IMoodVisitor,
                       public ITouchableVisitor,
                       public ParkBuildings::IBuildingAuraDestroyedListener,
                       public Engine::DI::Injectable<VisitorGeneric> {
public:
    struct Timer {
        float time = 0;
    };
    struct WaitingTimer : Timer {
        AuraType auraType = AuraType::Undefined;
    };
    enum class QueueState : int32_t { IsInQueue = 0, IsNotInQueue = 1, Any = 2 };

    // Invisible visitors run no logic and drop their time.
    static inline bool skipExtraFrames = true;

    ~VisitorGeneric() override;

    void Construct(Config* config, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, EmotionManager* emotionManager,
                   Currencies::ICurrencyViewFactory* currencyViewFactory, ParksSystem::IParksManager* parksManager,
                   Session::ParkSession* session, Sound::ISoundPlayer* sounds = nullptr);

    // Taken from the pool: place, reset everything a visit changed, name, mood and speed.
    virtual void Initialize(Engine::Vector3 position, float rotation, Engine::Vector3 velocity);

    // ---- pool hooks ----
    void OnCreated() override;
    void OnInstantiated() override;
    void OnBeforeRecycle() override;

    // ---- engine hooks ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One rendered frame of the cadence (Update passes the engine's frame count and delta).
    void Tick(int frame, float deltaTime);
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

    // ---- IFlowable ----
    int FlowableId() const override { return m_flowableId; }
    // Final: the body's own Tick and pull call them on every visitor without the vtable.
    bool IsVisible() const final;
    Engine::Vector3 Position() const final;
    bool ShouldFlow() const override;
    // Final: the flow field counts on StepCounter in its place.
    void PreFlow() final { ++preFlowFixedFrames; }
    int* StepCounter() final { return &preFlowFixedFrames; }
    HotParts SteeringParts() const override;
    void FlowDirection(Engine::Vector3 direction) override;
    // Done with the park: it has ridden m_ridesBeforeLeaving rides or spent m_stayTime seconds
    // since it arrived. The flow field then walks it out through the exit shop.
    bool IsLeaving() const override;
    int RidesTaken() const { return m_ridesTaken; }
    float ArrivedAt() const { return m_arrivedAt; }

    // The blend factor toward the desired velocity after `steps` physics steps at per-step factor k.
    static float TurnBlend(float k, int steps);

    // ---- ITouchableVisitor: the park's touch controls pick visitors by their trigger ----
    VisitorGeneric* TouchedVisitor() override { return this; }
    VisitorGenericType TouchVisitorType() const override { return m_visitorGenericType; }

    // ---- speed ----
    void UpdateSpeed() override;
    float MovementCoefficient() const;
    // Carrying food or sick (the conditions add-on says so).
    virtual bool IsSlowedDown() const;

    // ---- name, mood, selection ----
    virtual void SetName();
    const std::string& GetName() const { return m_visitorName; }
    virtual void InitMood();
    virtual VisitorMood* GetMood() { return m_visitorMood.get(); }
    virtual void Select(bool selected) { m_isSelected = selected; }
    bool IsSelected() const override { return m_isSelected; }
    bool IsPrePopulation() const override { return m_isPrePopulation; }
    void SetPrePopulation(bool value) { m_isPrePopulation = value; }
    VisitorGeneric* AsVisitorGeneric() override { return this; }

    // ---- showing and leaving ----
    virtual void SetActive(bool active);
    // Back to the pool at once (kick-all of exit zones and queues).
    void Pop();
    void SetMoveDelay(float time) { m_moveDelay = time; }
    float MoveDelay() const { return m_moveDelay; }

    // ---- sorting ----
    void ChangeSortingOrder(int delta);
    void SetSortingOrder(int target);
    void RestoreSortingOrder();

    // ---- accessories ----
    virtual void SetHat(HatType hat);
    virtual void SetHandObject(HandObjectType handObject);
    // Shows the like (LikeType::None hides it); a shown like counts toward the forced first likes.
    virtual void SetLikeObject(LikeType like);
    HatType Hat() const { return m_hat; }
    // The kind wears a hat of its own: mascots give it neither hat nor anything else.
    virtual bool HasOwnHat() const { return m_visitorSpecificAbility.hasHat; }
    HandObjectType HandObject() const { return m_handObject; }
    LikeType GetLikeType() const { return m_likeType; }

    // ---- queues ----
    void SetQueued(const std::string& queueId);
    bool IsQueued() const { return m_queued; }
    const std::string& GetCurrentQueueId() const { return m_currentQueueId; }
    bool IsInCurrentQueue(const std::string& queueId) const { return m_queued && queueId == m_currentQueueId; }
    const std::string& GetLastAttractedQueueId() const { return m_lastAttractedQueueId; }
    // Where a queue's ask whether the visitor may join it (CanJoinQueueOf)
    // starts reading, for the ask to be fetched ahead; and the fetch of those
    // lines from such an address (a hint: the visitor may be gone since).
    const void* QueueAskFields() const { return &m_attractionTimers; }
    static void FetchQueueAskFields(const void* at) {
        __builtin_prefetch(at);
        __builtin_prefetch(static_cast<const char*>(at) + kQueueAskBytes - 1);
    }
    void SetLastAttractedQueueId(std::string id) { m_lastAttractedQueueId = std::move(id); }

    // A ghost that faded away; the other kinds never vanish.
    virtual bool HasVanished() const { return false; }

    // ---- food ----
    bool HasFood() const { return m_food != Food::None; }
    Food CurrentFood() const { return m_food; }
    // The conditions add-on starts or ends the meal (a stand gives its item effect).
    void SetFood(Food food, IBuildingAura* stand = nullptr);

    // ---- tickets ----
    // At the entrance (first ticket of the visit) or at a queue's charging
    // slot: pays once per queue stay; a zero price charges nothing.
    virtual void PayEntryTicket(const ParkBuildings::QueueProvider* queueProvider);
    // Into the current park's soft currency; nothing while the park's currencies are not known.
    // The label shows the boosted price; the fireworks festival's share goes to the festival.
    virtual void PayPrice(int64_t price, Currencies::CurrencyReason reason, Engine::Vector3 offset = {},
                          bool hasPhotoBoothTwoItems = false);
    bool PaidTicket() const { return m_paidTicket; }
    // At the exit shop: a parting gift by mood on the paid entrance (a refund when unhappy), then the visit ends.
    virtual void PayExitShop();
    // A collected like pays out (the caller's price becomes what was paid); no festival share.
    void PlayLikeCoinAnimation(Currencies::Currency likeCurrency, int64_t& price);
    // A big-show note pays out, boosted by the show's trophies.
    void PlayMusicalNoteCoinAnimation(Currencies::Currency currency, int64_t& price, const std::string& bigShowId);
    // ---- a big show's note over the visitor (the note holder beside the body shows it) ----
    void SetMusicalNoteObject(const ParkFeatures::MusicalNote& note);
    // The note's panel was tapped: tells the show which note, then hides it with its clip.
    void OnCollectMusicalNote();
    // Hides and forgets the note; nothing without one.
    void HideMusicalNote(bool immediately) override;
    bool ShowsMusicalNote() const { return m_musicalNote.has_value(); }
    const std::optional<ParkFeatures::MusicalNote>& CurrentMusicalNote() const { return m_musicalNote; }
    // Coins (or gems, or special currency) fly from the visitor to the target, then the label and the callback;
    // an invisible visitor calls back at once.
    virtual void PlayTossAnimation(int64_t price, Engine::Vector3 targetPosition, Currencies::CurrencyType currencyType,
                                   std::function<void()> callback);
    // The looks of a floating income label.
    enum class IncomeLabel { Regular, Gem, Special, CoinExplosion, Refund, Steal, PhotoBoothTwoItems };
    void PlayIncomeAnimation(Engine::Vector3 position, int64_t price, IncomeLabel label = IncomeLabel::Regular);
    // ---- the multiplier steps of every payment ----
    int64_t GetPriceApplyingAllMultiplier(int64_t price) const;
    int64_t GetPriceApplyingFireworksMultiplier(int64_t price) const;
    // The festival's share of a price (handed to the festival when at least 1); 0 unless it runs.
    int64_t UpdateFirewoksAccumulatedIncome(int64_t price);
    int64_t GetPriceApplyingBigShowsTrophyMultiplier(int64_t price, const std::string& bigShowId) const;
    // The parting gift for a mood coefficient: nearest whole number, halves to even.
    static int64_t ExitGift(float coefficient, int64_t entryTicketPaid);
    // The park features that change incomes (the spawner hands them over; null: none).
    void SetIncomeBoosts(ParkFeatures::IParkRevenueBoosterService* revenueBooster,
                         ParkFeatures::IFireworksFestivalIncome* fireworks, ParkFeatures::IBigShowTrophyBoost* trophies) {
        m_revenueBooster = revenueBooster;
        m_fireworks = fireworks;
        m_trophies = trophies;
    }
    // Counted as inside the park without paying (visitors placed at the park's start).
    void FakeEntryTicketPaid(int64_t price) { m_entryTicketPaid = price; }
    // A label template per look; null falls back to the regular one.
    void SetIncomeLabelTemplate(IncomeLabel label, std::shared_ptr<const Engine::Assets::Prefab> prefab);

    // ---- waiting and blocking timers ----
    void SetWaitingTimer(const std::string& id, AuraType auraType, float seconds);
    float GetWaitingTimer(const std::string& id) const;
    bool IsWaitingForBuilding(const std::string& id) const;
    // True when a wait other than `except` runs (any wait when `except` is empty).
    bool IsWaitingForAnything(const std::string& except) const;
    void ResetWaitingTime(const std::string& id);
    void ClearAllTimersOfType(AuraType auraType);
    void SetWaitingTimer(IBuildingAura* aura);
    // The first running timed wait other than a non-empty `except`; empty when none.
    std::string GetCurrentWaitingTarget(const std::string& except) const;
    // Debug text of the first running timed wait: "id:time(AuraType)"; empty when none.
    std::string GetTimer() const;
    void SetBlockingTimer(const std::string& id, float seconds);
    bool HasBlockingTimers() const { return !m_blockingTimers.empty(); }

    // ---- auras the visitor stands in ----
    // Listed once each; the visitor listens for the aura's destruction while listed.
    void AddToCurrentBuildings(IBuildingAura* aura);
    void RemoveFromCurrentBuildings(IBuildingAura* aura);
    // Told by an aura going away (destroyed or removed from the park): dropped
    // without unregistering, and its waits end so the visitor walks on.
    void OnBuildingAuraDestroyed(IBuildingAura* aura) override;
    virtual void ExitBuilding(IBuildingAura* aura);
    bool IsInBuilding(const IBuildingAura* aura) const;
    size_t CurrentBuildingsCount() const { return m_currentBuildings.size(); }
    // The pull toward the auras the visitor waits for and the rejections of those it waited too long at.
    void UpdateBuildings();
    // Adds a pull toward `position` of m_attractionForce / d^m_attractionPower, none within minAttractionDistance.
    void AttractTo(Engine::Vector3 position, float minAttractionDistance);
    // Adds a push of m_impulseForce away from `point` (a ride sends kicked visitors off).
    void ImpulseFrom(Engine::Vector3 point);

    // ---- entry rules ----
    bool CanEnterBuilding(IBuildingAura* aura, bool alreadyInQueue);
    bool CanEnterBuilding(IBuildingAura* aura, QueueState queueState);
    bool CanEnterBuilding(AuraType auraType, const std::string& id, const MoodFilter* filter, QueueState queueState,
                          bool isPassive);
    bool CanBeServed(AuraType auraType, const std::string& id, const MoodFilter* filter, bool isPassive);
    bool CanEnterQueue(const MoodFilter* filter, bool isPassive);
    // A ride's queue catching the visitor: as CanEnterQueue, but a wait for that very ride (its aura
    // drew the visitor to it) is no reason to stay out of its queue.
    bool CanJoinQueueOf(AuraType auraType, const std::string& id, const MoodFilter* filter);
    virtual bool FitsQueueFilter(const MoodFilter* filter);
    virtual bool CanEnterBuildingType(AuraType /*auraType*/) const { return true; }

    // ---- visits and rejections ----
    void AddVisit(const std::string& id);
    bool HasVisited(const std::string& id) const;
    void OnRejectFromBuilding(const std::string& id);
    bool WasRejectedFromBuilding(const std::string& id) const;

    // ---- what the service buildings call ----
    virtual void UseBench(IBuildingAura* bench);
    virtual void UseHotTub(IBuildingAura* hotTub);
    void LeaveSeat();
    void LeaveHotTub();
    // Recorded as visited (one visit per toilet) and stopped while hidden in a stall.
    virtual void UseToilet(IBuildingAura* toilet);
    // Food from a stand: one portion carried at a time, one purchase per stand.
    // Holds no food, has not bought at this stand and fits its mood filter.
    virtual bool CanHaveFood(IBuildingAura* stand);
    // Checks again, records the stand, pays the price into the park's coins and takes the food.
    virtual bool TakeFood(IBuildingAura* stand, Food food, int64_t price);
    virtual void SetUsedMascotId(const std::string& mascotId);
    // No for a well whose id is in the tossed list, whatever the kind: the
    // wells' records of their tossers (CoinTossRecord) answer no for it
    // without asking again.
    virtual bool CanTossCoin(const std::string& wishingWellId, float& coefficient);
    virtual void OnCoinToss(const std::string& wellWaitingId, float serviceTime);
    // Right after a toss at the well: lists this visitor in the well's record
    // when the toss put the id in its tossed list (a kind may record none),
    // starting the record again when it was filled under another id.
    void JoinTossRecord(const std::shared_ptr<CoinTossRecord>& record, const std::string& wellId);
    virtual bool CanTossGem(const std::vector<EmotionCriticalState>& criticalEmotionsFilter);
    virtual void OnGemToss(const std::string& piggyWaitingId, float serviceTime);
    bool TossedGem() const { return m_tossedGem; }
    // A rider released by an exit zone: a photo booth with a price above 0 takes it, the VR helmet comes off;
    // an exit zone that plays sparkles plays them over it.
    virtual void LeftQueue(bool playSparkles, int64_t photoBoothPrice, const std::function<void(VisitorGeneric*)>& photoBooth);
    virtual bool ShouldUsePhotoBooth() const { return true; }
    void UpdateFans(Engine::Component* fan, bool enter);
    size_t FansAffecting() const { return m_fansAffectingVisitor.size(); }
    const std::vector<IBuildingAura*>& PicnicTablesInTheArea() const { return m_picnicTablesInTheArea; }
    bool HasVRHelmet() const { return m_VRHelmet; }
    // Putting the helmet on refreshes the face (the helmet is part of it); taking it off redraws the glasses.
    void SetVRHelmet(bool on);

    // ---- entrance ----
    // The entrance ticket was paid: VisitorEnteredPark follows after m_maxEnteredTimer.
    void StartEnteredTimer() { m_enteredTimer = m_maxEnteredTimer; }
    int64_t EntryTicketPaid() const { return m_entryTicketPaid; }
    void SetEntryTicketPaid(int64_t amount) { m_entryTicketPaid = amount; }

    // ---- accessors ----
    VisitorGenericType VisitorType() const { return m_visitorGenericType; }
    bool IsVip() const { return m_isVip; }
    float FlowVelocity() const { return m_flowVelocity; }
    void SetFlowVelocity(float v) { m_flowVelocity = v; }
    float FlowTurnCoefficient() const { return m_flowTurnCoefficient; }
    void SetFlowTurnCoefficient(float k) { m_flowTurnCoefficient = k; }
    int CadenceSlot() const { return m_oddOrEven; }
    bool IsRecycled() const { return m_isRecycled; }
    int PreFlowFixedFrames() const { return preFlowFixedFrames; }
    float AccumulatedTime() const { return m_cumulativeDeltaTime; }
    Engine::Rigidbody2D* Body() const { return m_body.Get(); }
    const std::vector<std::string>& TossedCoins() const { return m_tossedCoin; }
    void AddTossedCoin(std::string wellId) { m_tossedCoin.push_back(std::move(wellId)); }

    // ---- likes and the tutorial arrow (the like component beside the body decides and counts) ----
    // Offered by the mood for a happy critical state; nothing while the tutorial arrow shows.
    void TryShowLike(LikeType likeObject, bool forceShow) override;
    // Hides a showing like; collecting pays it, boosted by the like trophies.
    void HideLike(bool collectMoney) override;
    // The like button over the visitor was tapped.
    void OnCollectLike();
    // Counts a forced like until the counter passes likeForceFirstVisitors (it stops at that + 1).
    void AddLikeForcedToShowIfMaxNotReached();
    int GetCurrentLikesForcedToShow() const;
    // Showing the arrow hides the like without pay; hiding it offers the like of the current critical state again.
    void SetTutorialArrowActive(bool active);
    bool TutorialArrowActive() const { return emotionTutorialArrowActive; }
    virtual void Set3DGlassed(bool value);
    bool Get3DGlasses() const { return m_3dGlasses; }
    bool GetVRHelmet() const { return m_VRHelmet; }
    void Remove3dGlassesOrVRHelmet();
    // ---- add-ons (conditions, emotion visuals) and the mood's calls ----
    void AttachAddOn(VisitorAddOn* addOn);
    void DetachAddOn(VisitorAddOn* addOn);
    template <class T>
    T* FindAddOn() const {
        for (size_t i = 0; i < m_addOns.size(); ++i)
            if (auto* t = dynamic_cast<T*>(m_addOns[i])) return t;
        return nullptr;
    }
    void SetPukeTimers() override;
    void OnNewCriticalState(MoodComponent component) override;
    void OnRemovedCriticalState(MoodComponent component) override;
    void StartEmotionAnim(MoodComponent component) override;
    void StopEmotionAnim(bool force) override;
    void ShowEmotionChangeEffect(MoodComponent component, bool increasing) override;
    void SetMoodStage(int stage, EmotionCriticalState critical) override;
    // The tutorial's visitor tracker hears the mood's changes.
    void OnMoodValueChanged(MoodComponent component, float value) override;
    void OnCriticalStatesChanged() override;
    // A value change asks the session for the tracker.
    const void* ValueChangeFields() const override { return &m_session; }
    // The tracker's: only the components it tracks reach OnMoodValueChanged (all without a session).
    std::shared_ptr<const MoodChangeHearing> ValueChangeHearing() const override;
    // The visitor left the park for good: the tutorial's tracker lets it go.
    void LeaveTutorialTracks();
    bool IsImmuneToCold() const;
    // Stops the body (velocity zero); a seat, a toilet or a split keeps it there.
    void StopMoving() { SetBodyVelocity({0, 0}); }
    // A copy of `source` made by the cloner: mood, visits, waits (copied, never shared), gear, food, name.
    virtual void Clone(VisitorGeneric& source, bool playVFX);
    // The shared effects over the visitor: the puff of a visitor cloned (or its source), the sparkles
    // of a finished meal or a ride left in delight; each returns to its pool when its particles end.
    static constexpr const char* kCloneEffect = "Prefabs/Effects/VisitorClone";
    static constexpr const char* kSparklesEffect = "Prefabs/Effects/VisitorSparkles";
    virtual void PlayCloneParticles();
    virtual void PlaySparkles();

    // Template values (set from the template file; the kind, the rides before
    // leaving and the stay are kept with the flow field's fields below).
    float m_attractionForce = 100;
    float m_impulseForce = 1000;
    float m_attractionPower = 2;
    float m_flowBaseSpeed = 3;
    float m_flowSpeedSpread = 1;
    float m_turnCoefficient = 0.05f;
    float m_turnCoefficientSpread = 0.01f;
    bool m_isVip = false;
    float m_maxEnteredTimer = 3;
    // What this kind does differently (its price multipliers are the fields below).
    struct VisitorSpecificAbility {
        float m_speed = 1;                               // multiplies its walking speed
        MoodComponent moodState = MoodComponent::None;   // the mood component the kind never changes
        bool hasHat = false;                             // it wears a hat of its own: mascots give it none
    } m_visitorSpecificAbility;
    float m_payPriceMultiplier = 1;   // ride tickets
    float m_PayTicketMultiplier = 1;  // the entrance ticket
    float m_payShopPriceMultiplier = 1;  // food
    float m_likeMultiplier = 1;          // likes
    float m_wishingWellMultiplier = 1;   // coins tossed into a wishing well
    Engine::Ref<Engine::GameObject> m_balloon;  // tinted with a random colour each visit

private:
    // An id's length and its letters up to 24 (the first sixteen and the last
    // eight). The buildings ask about a wait by id on every step a visitor
    // stands in their triggers; the key beside each wait answers those asks
    // without the id's letters, which lie on the heap once an id is longer
    // than the string keeps in place. A building's id (its kind and number)
    // is seldom longer; a longer id is compared whole when the keys agree.
    struct IdKey {
        uint64_t head = 0, middle = 0, tail = 0;
        size_t size = 0;
        static IdKey Of(const std::string& id) {
            IdKey k;
            k.size = id.size();
            if (k.size < 8) {
                std::memcpy(&k.head, id.data(), k.size);
                return k;
            }
            std::memcpy(&k.head, id.data(), 8);
            if (k.size >= 16) std::memcpy(&k.middle, id.data() + 8, 8);
            std::memcpy(&k.tail, id.data() + k.size - 8, 8);
            return k;
        }
        bool operator==(const IdKey&) const = default;
        // Equal keys are equal ids unless the id is longer than the key holds.
        bool Covers() const { return size <= 24; }
        // A short digest of the key: different digests are different ids.
        uint32_t Digest() const {
            uint64_t h = head * 0x9E3779B97F4A7C15ull ^ middle * 0xC2B2AE3D27D4EB4Full ^ tail * 0x165667B19E3779F9ull ^ size;
            h ^= h >> 29;
            return static_cast<uint32_t>(h ^ (h >> 32));
        }
    };
    // Insertion-ordered, reused across visits (no allocation once warmed up).
    // The key and the time first: an ask about a wait reads them together.
    struct IdWaitingTimer {
        IdKey key;
        WaitingTimer timer;
        std::string id;
    };
    struct IdInfiniteWait {
        IdKey key;
        AuraType auraType = AuraType::Undefined;
        std::string id;
    };
    template <class Wait>
    static bool SameId(const Wait& wait, const IdKey& key, const std::string& id) {
        return wait.key == key && (key.Covers() || wait.id == id);
    }
    // A list's first wait may be some other id than `key` by its digest alone
    // (kept beside the lists), without a read of the list: true when the list
    // holds that one wait alone and its digest differs.
    template <class List, class Digest>
    static bool OnlyOtherWait(const List& list, Digest firstDigest, const IdKey& key) {
        return list.size() == 1 && firstDigest != static_cast<Digest>(key.Digest());
    }
    // The digests of the lists' first waits and whether there are any, after any change to either list.
    void NoteFirstWaits() {
        m_waits = !m_attractionTimers.empty() || !m_infiniteTimers.empty();
        m_firstTimedDigest = m_attractionTimers.empty() ? 0 : m_attractionTimers.front().key.Digest();
        m_firstEndlessDigest = m_infiniteTimers.empty() ? 0 : static_cast<uint16_t>(m_infiniteTimers.front().key.Digest());
    }
    template <class List>
    static auto FindWait(List& list, const std::string& id) {
        const IdKey key = IdKey::Of(id);
        return std::find_if(list.begin(), list.end(), [&](const auto& wait) { return SameId(wait, key, id); });
    }
    // A part of its own object found once, held with its plain pointer beside
    // the handle: the flow field's every step reads the body, and every logic
    // run the trigger, without the handle's lock.
    using OwnBody = Engine::HeldRef<Engine::Rigidbody2D>;

    // A queue pulling the visitors caught in its trigger asks each, every
    // frame, which queue drew it last and whether it waits for the ride: the
    // id sits right before the waits, most often on one line with their start
    // (in the place of the like boost, which moved out: the fields from the
    // waits on keep their places).
    std::string m_lastAttractedQueueId;

    // The waits, which a logic run and the queues read (the flow field asks
    // only whether there are any: m_waits, on the Tick's line).
    std::vector<IdWaitingTimer> m_attractionTimers;
    std::vector<IdInfiniteWait> m_infiniteTimers;
    // Whether m_currentQueueId names a queue, and the digests of the first
    // timed and first endless wait (NoteFirstWaits): on one line with the
    // lists' heads, which is all a queue reads of a visitor standing in its
    // trigger when it asks, each step, whether the visitor is queued or waits
    // for another building (and the visitor waits for one alone).
    bool m_queued = false;
    uint16_t m_firstEndlessDigest = 0;
    uint32_t m_firstTimedDigest = 0;
    // The lists' heads, the queue flag and the digests.
    static constexpr size_t kQueueAskBytes = 2 * sizeof(std::vector<IdWaitingTimer>) + 8;

    // ---- what the flow field reads of every walker at every step ----
    // Kept together (the 128 bytes from the step counter, two cache lines,
    // the second shared with the Tick), apart from the rest of the visitor,
    // which the pass would otherwise touch on a dozen lines per walker.
    int preFlowFixedFrames = 0;
    float m_moveDelay = 0;
    float m_flowVelocity = 0;
    float m_flowTurnCoefficient = 0;
    int m_flowableId = 0;

public:
    VisitorGenericType m_visitorGenericType = VisitorGenericType::Visitor;  // template value
    int m_ridesBeforeLeaving = 3;  // rides a visitor takes before it heads for the exit (0: no limit); template value
    float m_stayTime = 240;  // game seconds after its arrival a visitor heads for the exit at the latest (0: no limit); template value

private:
    int m_ridesTaken = 0;   // ride tickets paid this visit
    float m_arrivedAt = 0;  // game time the body was taken from the pool for this visit
    OwnBody m_body;
    // The object's transform, found with the parts: Position reads it without
    // the hop through the object (an object's transform never changes).
    Engine::Transform* m_ownTransform = nullptr;

    struct IdTimer {
        std::string id;
        Timer timer;
    };
    // An aura is held with a weak handle to its object: a building torn down
    // without telling (a level closing) reads as gone, never as a dangling pointer.
    struct CurrentAura {
        IBuildingAura* aura = nullptr;
        Engine::Ref<Engine::GameObject> object;
        bool hadObject = false;
        // The aura's colliders the trigger overlaps now (a building's own circle and its wider aura).
        int contacts = 0;
        bool Alive() const { return !hadObject || object; }
    };

    // ---- what every frame's Tick and every logic run read, together ----
    // Four lines right after the flow block: a Tick of a visitor not due
    // reads the first alone of the visitor's own, a logic run (and the
    // buildings asking about it) these and the flow block, instead of lines
    // spread over the whole object.
    int m_oddOrEven = 0;
    float m_cumulativeDeltaTime = 0;
    // The on-screen probe's answer, which the probe keeps here while it lives
    // (its sprites count into it): the Tick and the flow field ask it on this
    // line, and read no line of the probe.
    mutable ParkBuildings::VisibleAnswer m_onScreen;
    float m_enteredTimer = 0;
    Food m_food = Food::None;
    // Whether either list of waits holds any (NoteFirstWaits), beside the
    // recycled flag: all the flow field's ShouldFlow asks of them.
    bool m_isRecycled = false;
    bool m_waits = false;
    VisitorAddOnList m_addOns;
    std::unique_ptr<VisitorMood> m_visitorMood;
    std::vector<IdTimer> m_blockingTimers;
    std::vector<CurrentAura> m_currentBuildings;
    std::vector<std::string> m_rejectedBuildingIDs;
    std::vector<std::string> m_visitedBuildingIDs;
    // The object's own parts, found once; weak so nothing follows a dead part (the body is above).
    Engine::HeldRef<Engine::CircleCollider2D> m_collider;
    std::string m_currentQueueId;

public:

protected:
    // Kind hook when the services arrive (the alien builds its split affector here).
    virtual void OnConfig(Config* /*config*/, EmotionManager* /*emotionManager*/) {}
    // One logic run with the time accumulated since the last one.
    virtual void RunLogic(float t);
    virtual void UpdateTimers(float t);
    virtual void SpecificUpdate(float /*t*/) {}
    // Leaves every aura the visitor stands in (a snapshot: leaving changes the list).
    void ClearAllBuildings();
    virtual void CheckPicnicTable(IBuildingAura* aura);
    // The hooks of the tagged colliders (the ticket and the exit shop belong to the paying visitor).
    // The entrance's trigger charges the entrance ticket; the exit shop's pays the parting gift.
    virtual void OnEntranceEntered(Engine::Collider2D* entrance);
    virtual void OnExitShopEntered();
    // A whole number from min to max - 1 (the payments' draws).
    virtual int DrawPercent(int min, int max) const;
    virtual void OnLightPostEntered() {}
    virtual void ResetPukeLogic();
    // Kind hook after Initialize: the regular kinds count the visitor for analytics.
    virtual void OnInitialized() {}

    Config* m_config = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    EmotionManager* m_emotionManager = nullptr;
    Currencies::ICurrencyViewFactory* m_currencyViewFactory = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Session::SessionLink m_session;  // the park's speed, read every step

private:
    // Tells each add-on in turn, from a copy of the list as it stands (an
    // add-on may detach, or the visitor change, while it is told); the copy
    // sits on the stack for the few a visitor has, so a logic run allocates nothing.
    template <class Tell>
    void TellAddOns(Tell&& tell) {
        TellAddOnsHearing(VisitorAddOn::kEveryFrequentHook, /*everyAddOn=*/true, tell);
    }
    // The same for a frequent hook, told only to the add-ons whose kind overrides
    // it (the others' hook does nothing); the copy holds those alone.
    template <class Tell>
    void TellAddOnsHearing(VisitorAddOn::FrequentHook hook, Tell&& tell) {
        TellAddOnsHearing(hook, /*everyAddOn=*/false, tell);
    }
    template <class Tell>
    void TellAddOnsHearing(uint8_t hooks, bool everyAddOn, Tell& tell) {
        constexpr size_t kOnStack = 8;
        const size_t n = m_addOns.size();
        if (n > kOnStack) {
            std::vector<VisitorAddOn*> copy;
            for (size_t i = 0; i < n; ++i)
                if (everyAddOn || m_addOns.Hears(i, hooks)) copy.push_back(m_addOns[i]);
            for (auto* addOn : copy) tell(addOn);
            return;
        }
        VisitorAddOn* copy[kOnStack];
        size_t told = 0;
        for (size_t i = 0; i < n; ++i)
            if (everyAddOn || m_addOns.Hears(i, hooks)) copy[told++] = m_addOns[i];
        for (size_t i = 0; i < told; ++i) tell(copy[i]);
    }
    // The add-ons redraw the face and glasses the mood shows now.
    void RedrawFace();
    void FindOwnParts();
    // The probe keeps its answer in m_onScreen (true) or in itself again (false).
    void KeepProbeAnswer(bool keep);
    void WatchPictures();
    void OnUpdateGameSpeed(const GameEvents::UpdateGameSpeed&);
    void SetBodyVelocity(Engine::Vector2 v);
    void TintBalloon();

    // Where a logic run's lists and parts stood at the end of the last one:
    // only asked for ahead of the next (see NoteNextTick), never read through.
    // The first few are the object's own parts as found once (the trigger's
    // handle count sits just before it), set with the parts and never read
    // again for it: a run that leaves the body alone never touches their line.
    enum LogicPart : size_t { kBodyPart, kTransformPart, kTriggerPart, kTriggerEndPart, kFirstRunPart };
    std::array<const void*, 18> m_logicParts{};
    // Notes what this visitor's Tick of the next frame reads, for it to be
    // asked for a few visitors ahead.
    void NoteNextTick(int frame) const;
    void NoteLogicParts();
    bool m_isSelected = false;
    bool m_isPrePopulation = false;
    std::string m_visitorName;
    int m_cachedSortingOrder = 0;

    bool m_paidTicket = false;
    int64_t m_entryTicketPaid = 0;
    bool m_3dGlasses = false;
    bool m_VRHelmet = false;
    HatType m_hat = HatType::None;
    HandObjectType m_handObject = HandObjectType::None;
    LikeType m_likeType = LikeType::None;

public:
    // The trophy boost of a like type (1 without trophies). Read only when a
    // like is collected: kept here, out of the lines the crowd's passes read.
    std::function<float(LikeType)> m_likeBoost;

private:
    std::vector<std::string> m_tossedCoin;
    // The wells' records this visitor is listed in; it leaves them whenever
    // m_tossedCoin is emptied and when it is freed. The first is held apart:
    // most visitors toss at one well in a visit, and a toss then allocates nothing.
    std::weak_ptr<CoinTossRecord> m_tossRecord;
    std::vector<std::weak_ptr<CoinTossRecord>> m_moreTossRecords;
    void LeaveTossRecords();
    bool m_tossedGem = false;

    std::vector<CurrentAura>::iterator FindAura(const IBuildingAura* aura);
    std::vector<IBuildingAura*> m_picnicTablesInTheArea;
    std::vector<Engine::Ref<Engine::Component>> m_fansAffectingVisitor;

    std::optional<MoodAffector> m_pukeMoodAffector;
    std::optional<MoodAffector> m_coldMoodAffector;

    Engine::Ref<Engine::GlyphFigure> m_figure;
    // The on-screen probe, asked about the figure's pictures (rebuilt with every hat or hand change).
    Engine::Ref<ParkBuildings::RenderersVisibility> m_visibility;
    bool m_partsFound = false;
    bool m_onFlowField = false;  // announced with FlowableInstantiated and not yet withdrawn
    bool emotionTutorialArrowActive = false;

    ParkFeatures::IParkRevenueBoosterService* m_revenueBooster = nullptr;
    ParkFeatures::IFireworksFestivalIncome* m_fireworks = nullptr;
    ParkFeatures::IBigShowTrophyBoost* m_trophies = nullptr;
    std::optional<ParkFeatures::MusicalNote> m_musicalNote;
    std::vector<std::shared_ptr<const Engine::Assets::Prefab>> m_incomeLabels;

protected:
    void MarkTicketPaid() { m_paidTicket = true; }
    VEventManager::Subscriptions m_subscriptions;
};

// The regular visitor kind (and the VIP and kid templates): counted for analytics each visit.
class Visitor : public VisitorGeneric {
public:
    void OnBeforeRecycle() override;

protected:
    void OnInitialized() override;
};

}  // namespace Bustlefield::Visitors

#pragma once
// The main park's piggy bank: visitors walking past in one of its critical
// emotions toss gems into its jar, up to a maximum; a visitor in the jar's
// own emotion (which changes on a timer, also while the player is away)
// tosses more. The gems are not the player's until the jar is broken by
// buying the piggy-bank product: then its content plus a bonus that grows
// with each earlier purchase is paid out. The jar's content and stamps live
// in the main park's record. The jar shows its content, its tier's text and
// the face of its emotion, eats while gems fly in and plays an effect when it
// changes tier.
//
//   PiggyBank::Bonus(20, 5, 2) == 40;        // bonus per earlier purchase, capped
//   PiggyBank::TierOf(120, 100, 500) == PiggyState::Mid;
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Game/buildings/placed/Building.h"
#include "Game/core/faces/TutorialFeatures.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/types/EmotionCriticalState.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/PiggyBankEvents.h"

class Config;
namespace Engine { class Collider2D; class Animator; }
namespace Engine::UI { class Text; }
namespace GameEvents { struct PiggyBankPopUpBuyEvent; struct PiggyBankPopupResultEvent; struct LostTradeItemPurchaser; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class ParkData; }

namespace Bustlefield::Shops {

class PiggyBank : public ParkBuildings::Building, public ParksSystem::ITappableSetter, public Tutorial::ITutorialFeature {
public:
    enum class PiggyState { EmptyToMid = 0, Mid = 1, Full = 2 };
    static constexpr const char* PIGGY_BANK_ID = "piggy_bank";

    // ---- set on the object ----
    Engine::Ref<Engine::GameObject> m_gemImpactPoint;
    Engine::Ref<Engine::GameObject> collectVisual;      // shown while the jar holds gems
    Engine::Ref<Engine::GameObject> m_maxLimitVisual;   // shown while the jar is full
    std::vector<Engine::Ref<Engine::GameObject>> m_visualTiers;  // one object per tier
    Engine::Ref<Engine::GameObject> m_postVisual;       // the coin slot, hidden once the jar is full
    Engine::Ref<Engine::GameObject> m_emotionSprite;    // a sprite: the face of the jar's emotion
    Engine::Ref<Engine::GameObject> m_animatorObject;   // carries the jar's animator
    std::string m_particleEvolve;                       // the effect played when the jar changes tier
    // The screen canvas the jar's labels are built on, and the world point they stand over.
    Engine::Ref<Engine::GameObject> m_canvas;
    Engine::Ref<Engine::GameObject> m_labelPoint;
    // The clips of the animator's states, by state name (built into its controller when it has none).
    std::vector<std::pair<std::string, std::string>> m_stateClips;

    // Animator state names.
    static constexpr const char* m_idle_A = "PigAIdle";
    static constexpr const char* m_idle_B = "PigBIdle";
    static constexpr const char* m_idle_C = "PigCIdle";
    static constexpr const char* m_eat_A = "PigAEatStay";
    static constexpr const char* m_eat_B = "PigBEatStay";

    static int32_t Bonus(int32_t bonusBuy, int32_t bonusLimitTimes, int32_t openedTimes);
    static PiggyState TierOf(int32_t content, int32_t minimum, int32_t maximum);
    // The text key of a tier: "PIGGY_BANK_SAVED", "PIGGY_BANK_BREAK_IT", "PIGGY_BANK_FULL".
    static const char* TierTextKey(PiggyState state);

    void InjectFrom(Engine::DI::Container& container) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    bool VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) override;
    void OnSelected() override { OnBtnOpenShop(); }
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    bool CanTossGem(Visitors::VisitorGeneric* visitor);
    // The toss of a visitor that entered the trigger; the gems it adds (0 when it may not toss).
    int32_t TryToTossGem(Visitors::VisitorGeneric* visitor);
    void OnGemEaten();
    // A new emotion once the timer has run out (the countdown's step, also for tests).
    void ChangeEmotion();
    void OnBtnOpenShop();
    void OnBtnCloseShop() { m_shopIsOpen = false; }
    // Pays the jar and its bonus out, empties it and reports the order; the amount paid.
    int64_t Payout(const std::string& orderId, bool isLostOrder);
    // The shared gems-collect effect played when the jar pays out.
    static const std::string& GemsBurstAddress();

    int32_t Content() const;
    PiggyState State() const;
    Visitors::EmotionCriticalState ShownEmotion() const { return m_emotionState; }
    int GemsInFlight() const { return m_gemsThrowing; }
    bool ShopIsOpen() const { return m_shopIsOpen; }
    // What the jar shows: the content label, the tier's text, the animator's state (empty without one).
    Currencies::CurrencyItem* ContentLabel() const { return m_currencyItem; }
    Engine::UI::Text* TierText() const { return m_tierText; }
    std::string AnimatorState() const;
    // The tier effects played since the jar started (one per change of tier).
    int TierEffectsPlayed() const { return m_tierEffects; }

    // ---- ITappableSetter / ITutorialFeature ----
    void SetTappable(bool tappable) override;
    Engine::GameObject* FeatureObject() override { return gameObject(); }
    std::weak_ptr<const void> FeatureLifetime() const override { return Lifetime(); }

private:
    void PlayGemsBurst();
    void BuildLabels();
    void BuildAnimatorController();
    void UpdateVisuals();
    void UpdateTierText();
    void TierAnimation();
    Engine::Routine EmotionTimer();
    double SecondsToNextEmotion() const;
    const std::vector<Visitors::EmotionCriticalState>* Filter() const;
    void OnPopUpBuy(const GameEvents::PiggyBankPopUpBuyEvent& e);
    void OnPopupResult(const GameEvents::PiggyBankPopupResultEvent& e);
    void OnLostTrade(const GameEvents::LostTradeItemPurchaser& e);

    int32_t m_minLimit = 0;
    int32_t m_maxLimmit = 0;
    bool m_shopIsOpen = false;
    Visitors::EmotionCriticalState m_emotionState = Visitors::EmotionCriticalState::Thrilled;
    PiggyState m_lastState = PiggyState::EmptyToMid;
    int m_gemsThrowing = 0;
    int m_tierEffects = 0;
    Engine::GameObject* m_labels = nullptr;          // built under the canvas
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    Engine::UI::Text* m_tierText = nullptr;
    Engine::Animator* m_animator = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    ::Config* m_piggyConfig = nullptr;
    std::shared_ptr<Progress::ParkData> m_parkData;
    std::optional<Engine::RoutineHandle> m_timer;
    VEventManager::Subscriptions m_piggySubscriptions;
};

}  // namespace Bustlefield::Shops

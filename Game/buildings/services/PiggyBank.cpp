/*
 * Keeps a jar whose content lives in the main park's save record, while this object holds the
 * emotion, the limits and the count of gems in flight. A visitor touching the trigger passes
 * through CanTossGem and TryToTossGem, which books the gems at once and leaves the visuals to
 * catch up in the toss callback, OnGemEaten. A coroutine changes the emotion from a saved time
 * stamp, and the buy and lost-trade events both end in Payout, which empties the jar. Start has to
 * read the limits and the record first, because the tier and the toss check rest on them.
 */
#include "Game/buildings/services/PiggyBank.h"

#include "Game/buildings/services/ServiceBuildings.h"

#include <algorithm>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/Renderer.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/UI/UI.h"

#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/PiggyBankEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/utilities/RandomUtilities.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/RectTransformExtensions.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/VisitorMoodSettings.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Shops {

using Visitors::EmotionCriticalState;
using VEventManager::EventManager;

namespace {
constexpr const char* kMainPark = "main";
constexpr const char* kTag = "PiggyBank";

// A null object is ignored, so the visuals set on the jar are optional, and SetActive is called
// only on a real change.
void Show(Engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// Cross-fade of the tier's idle state once the last gem has landed.
constexpr float kIdleFadeSeconds = 0.1f;

}  // namespace

// The count is clamped to 0..bonusLimitTimes before multiplying: with 20 gems a time and a limit
// of 5, seven earlier purchases give 100, and the first purchase gives 0.
int32_t PiggyBank::Bonus(int32_t bonusBuy, int32_t bonusLimitTimes, int32_t openedTimes) {
    return bonusBuy * std::max(0, std::min(openedTimes, bonusLimitTimes));
}

// Both bounds are inclusive: with limits 100 and 500, 99 is EmptyToMid, 100 is Mid and 500 is
// Full. Full is tested first, so it wins when the two limits are equal.
PiggyBank::PiggyState PiggyBank::TierOf(int32_t content, int32_t minimum, int32_t maximum) {
    if (content >= maximum) return PiggyState::Full;
    if (content >= minimum) return PiggyState::Mid;
    return PiggyState::EmptyToMid;
}

const char* PiggyBank::TierTextKey(PiggyState state) {
    switch (state) {
        case PiggyState::Mid: return "PIGGY_BANK_BREAK_IT";
        case PiggyState::Full: return "PIGGY_BANK_FULL";
        default: return "PIGGY_BANK_SAVED";
    }
}

// The services are looked up with TryResolve, and the methods below test each pointer before using
// it; new code has to do the same.
void PiggyBank::InjectFrom(Engine::DI::Container& container) {
    Building::InjectFrom(container);
    m_playerCurrencyManager = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_serverTimerManager = container.TryResolve<Clock::IServerTimerManager>();
    m_piggyConfig = container.TryResolve<::Config>();
}

int32_t PiggyBank::Content() const { return m_parkData ? m_parkData->piggyAcumulatedGems : 0; }

PiggyBank::PiggyState PiggyBank::State() const { return TierOf(Content(), m_minLimit, m_maxLimmit); }

// Points into the building's config row and is null without one; then nobody can toss and the
// emotion stays as it is.
const std::vector<EmotionCriticalState>* PiggyBank::Filter() const {
    const auto* row = Config();
    return row ? &row->criticalEmotionsFilter : nullptr;
}

// The animator has to be found before its controller can be built, and Start needs both the
// controller and the labels for its first UpdateVisuals.
void PiggyBank::Awake() {
    Building::Awake();
    if (m_animatorObject) m_animator = m_animatorObject->GetComponent<Engine::Animator>();
    BuildAnimatorController();
    BuildLabels();
}

// A controller already on the animator is kept, and without listed clips none is built.
void PiggyBank::BuildAnimatorController() {
    if (!m_animator || m_animator->runtimeAnimatorController() || m_stateClips.empty()) return;
    auto controller = std::make_shared<Engine::AnimatorController>("PiggyBank");
    for (const auto& [state, address] : m_stateClips) {
        std::shared_ptr<Engine::AnimationClip> clip;
        if (!address.empty() && Engine::SceneKinds::EnsureClipEntry(address)) clip = Engine::Assets::LoadNow<Engine::AnimationClip>(address);
        if (!clip) BFTLogger::LogError("the piggy bank's state " + state + " has no clip at \"" + address + "\"; it only waits", kTag);
        // Added even when the clip failed to load, so the controller still has a state by that
        // name.
        controller->AddState(state, clip);
    }
    controller->SetDefaultState(m_idle_A);
    m_animator->SetController(controller);
}

// Built once: a second call, or a jar without a canvas, changes nothing, and the methods that use
// the labels test for null.
void PiggyBank::BuildLabels() {
    if (m_labels || !m_canvas) return;
    // Over the jar: its content in the park's gems, the tier's text under it.
    m_labels = Engine::UI::CreateUIObject("PiggyBankLabels", m_canvas->transform());
    Popups::Place(m_labels, {260, 110}, {});
    // A dark plate under the labels keeps them readable over the park.
    Popups::AddImage("Plate", m_labels->transform(), {260, 110}, {0, 0}, Engine::Color(0.1f, 0.08f, 0.15f, 0.7f));
    m_currencyItem = Currencies::CurrencyItem::Build(m_labels->transform(), Currencies::CurrencyType::Hard, true,
                                                     Currencies::CurrencyIconPosition::Left);
    if (auto* rect = m_currencyItem->GetComponent<Engine::UI::RectTransform>()) rect->anchoredPosition = {0, 25};
    // The gem before the amount, side by side.
    if (m_currencyItem->m_currencyIcon)
        if (auto* icon = m_currencyItem->m_currencyIcon->GetComponent<Engine::UI::RectTransform>()) icon->anchoredPosition = {-70, 0};
    if (m_currencyItem->m_currencyText)
        if (auto* text = m_currencyItem->m_currencyText->GetComponent<Engine::UI::RectTransform>()) {
            text->sizeDelta = {150, 64};
            text->anchoredPosition = {30, 0};
        }
    m_tierText = Popups::AddText("Tier", m_labels->transform(), {260, 40}, {0, -28}, 26);
    m_tierText->color = Engine::Color(1, 1, 1, 1);
    // The labels only tell: a tap on them goes through to what lies under (the jar, or a HUD
    // control the plate stands over when the park is moved under the build menu).
    for (auto* graphic : m_labels->GetComponentsInChildren<Engine::UI::Graphic>(true)) graphic->raycastTarget = false;
}

// The labels hang on the screen canvas and do not move with the jar, so their place is worked out
// again from the label point, or from the jar itself when no point is set.
void PiggyBank::LateUpdate() {
    if (!m_labels) return;
    Engine::GameObject* point = m_labelPoint ? m_labelPoint.Get() : gameObject();
    Utilities::RectTransformExtensions::PlaceOverWorldPoint(m_labels->GetComponent<Engine::UI::RectTransform>(),
                                                            point->transform()->position());
}

void PiggyBank::OnDestroy() {
    // The labels live on the canvas: they go with the jar.
    if (m_labels) Engine::GameObject::Destroy(m_labels);
    // The item and the text are children of the destroyed labels; they are cleared too, so that
    // later calls testing these pointers do not reach them.
    m_labels = nullptr;
    m_currencyItem = nullptr;
    m_tierText = nullptr;
    Building::OnDestroy();
}

// Empty while there is no controller; TryToTossGem reads that as not eating yet.
std::string PiggyBank::AnimatorState() const {
    if (!m_animator || !m_animator->runtimeAnimatorController()) return {};
    return m_animator->GetCurrentAnimatorStateInfo().name;
}

void PiggyBank::Start() {
    Building::Start();
    // Without config data both limits stay 0, so the jar counts as full and takes no gems.
    const auto* settings = m_piggyConfig && m_piggyConfig->HasData() ? m_piggyConfig->SettingsConfig() : nullptr;
    if (settings) {
        m_minLimit = settings->piggybankMinAcummulate;
        m_maxLimmit = settings->piggybankMaxAcummulate;
        if (settings->piggybankTossAuraRadius > 0 && m_collider) m_collider->SetRadius(static_cast<float>(settings->piggybankTossAuraRadius));
    }
    // The jar is the main park's, whatever park is current.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        // The record is shared, not copied: a change made through m_parkData is a change to the
        // player's progress.
        auto& parks = m_playerService->Progress().parksData;
        if (auto* entry = parks ? parks->TryGet(kMainPark) : nullptr) m_parkData = *entry;
    }
    if (!m_parkData) {
        BFTLogger::LogError("the piggy bank finds no record of the main park; it stays empty", kTag);
        return;
    }
    // With no emotion saved yet the jar begins as Thrilled.
    m_emotionState = m_parkData->piggyLastEmotion == EmotionCriticalState::None ? EmotionCriticalState::Thrilled : m_parkData->piggyLastEmotion;
    // First appearance only: the flag is stored beside the start gems, so a later load does not
    // hand them out again, and the stamp begins the first emotion period now.
    if (!m_parkData->piggyShown) {
        m_parkData->piggyShown = true;
        m_parkData->piggyAcumulatedGems = settings ? settings->piggybankStartCurrency : 0;
        m_parkData->piggyLastEmotionTime = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime{};
    }
    // Set before UpdateVisuals, so a jar loaded in a higher tier does not play the tier-change
    // effect. The limits must have been read by now.
    m_lastState = State();
    UpdateVisuals();
    m_timer = StartCoroutine(EmotionTimer());
}

// The jar hears these events only while it is enabled; OnDisable drops the three subscriptions
// together.
void PiggyBank::OnEnable() {
    Building::OnEnable();
    m_piggySubscriptions.Listen<GameEvents::PiggyBankPopUpBuyEvent>(this, &PiggyBank::OnPopUpBuy);
    m_piggySubscriptions.Listen<GameEvents::PiggyBankPopupResultEvent>(this, &PiggyBank::OnPopupResult);
    m_piggySubscriptions.Listen<GameEvents::LostTradeItemPurchaser>(this, &PiggyBank::OnLostTrade);
}

void PiggyBank::OnDisable() {
    Building::OnDisable();
    m_piggySubscriptions.Clear();
}

// The shared gate of VisitorCanEnter and TryToTossGem. A null visitor, a missing record, a full
// jar, an open shop or a missing filter refuses before the visitor's own check is asked.
bool PiggyBank::CanTossGem(Visitors::VisitorGeneric* visitor) {
    const auto* filter = Filter();
    return visitor && m_parkData && Content() < m_maxLimmit && !m_shopIsOpen && filter && visitor->CanTossGem(*filter);
}

bool PiggyBank::VisitorCanEnter(Visitors::VisitorGeneric* visitor, bool alreadyInQueue) {
    // CanTossGem is false for a null visitor, so the call after && is never made on one.
    return CanTossGem(visitor) && visitor->CanEnterBuilding(this, alreadyInQueue);
}

void PiggyBank::OnTriggerEnter2D(Engine::Collider2D* other) { TryToTossGem(ParkBuildings::TouchingVisitor(other)); }

// Books the gems into the record right away and leaves only the showing to the landing.
// m_gemsThrowing goes up here and down in OnGemEaten, so an accepted toss has to end in its
// callback, or the idle state is held back.
int32_t PiggyBank::TryToTossGem(Visitors::VisitorGeneric* visitor) {
    if (!CanTossGem(visitor)) return 0;
    const auto* settings = m_piggyConfig ? m_piggyConfig->SettingsConfig() : nullptr;
    if (!settings) return 0;
    ++m_gemsThrowing;
    const auto* mood = visitor->GetMood();
    const bool sameEmotion = mood && mood->GetCriticalState() == m_emotionState;
    // The Post amount goes to a visitor whose critical state equals the jar's emotion, the plain
    // amount to the others.
    int32_t amount = sameEmotion ? settings->piggybankCurrencyEmotionCriticalPost : settings->piggybankCurrencyEmotionCritical;
    const auto* row = Config();
    visitor->OnGemToss(GetUniqueId(), row ? row->serviceTime.secondsValue : 0.f);
    // Cut to the room left: with a maximum of 500, a content of 495 and a toss of 8, only 5 are
    // added and shown flying.
    amount = std::max(0, std::min(amount, m_maxLimmit - Content()));
    if (Content() < m_maxLimmit) m_parkData->piggyAcumulatedGems += amount;
    // The toss may outlast the jar; the callback goes through this handle and does nothing once
    // the jar is gone.
    Engine::Ref<PiggyBank> self(this);
    const Engine::Vector3 target = m_gemImpactPoint ? m_gemImpactPoint->transform()->position() : transform()->position();
    // The jar eats while gems fly in; the one eating already goes on. Started before the toss:
    // a toss that lands at once (a visitor that cannot play it) must leave the jar resting.
    if (Content() < m_maxLimmit && m_animator) {
        // The content already includes this toss, so one that fills the jar starts no eating clip,
        // and one that reaches the minimum already uses the second clip.
        const std::string now = AnimatorState();
        if (now != m_eat_A && now != m_eat_B) m_animator->Play(Content() < m_minLimit ? m_eat_A : m_eat_B);
    }
    visitor->PlayTossAnimation(amount, target, Currencies::CurrencyType::Hard, [self] {
        if (self) self->OnGemEaten();
    });
    return amount;
}

void PiggyBank::OnGemEaten() {
    if (Content() > m_maxLimmit) return;
    // The counter still includes this gem, so the TierAnimation inside UpdateVisuals swaps the
    // tier's objects but leaves the eating clip running. The call at the end starts the idle state
    // once the counter is 0.
    UpdateVisuals();
    if (Content() >= m_maxLimmit) {
        BFTLogger::Log("[PiggyBank] the jar is full with " + std::to_string(Content()) + " gems", kTag);
        EventManager::Instance().Raise(GameEvents::PiggyBankFullEvent{});
    }
    if (m_gemsThrowing > 0) --m_gemsThrowing;
    // The last gem in: back to the tier's idle state.
    if (m_gemsThrowing == 0) TierAnimation();
}

// Negative when the change is overdue. The period is cut to whole seconds: 90.7 counts as 90.
double PiggyBank::SecondsToNextEmotion() const {
    const auto* settings = m_piggyConfig ? m_piggyConfig->SettingsConfig() : nullptr;
    if (!settings || !m_parkData || !m_serverTimerManager) return 0;
    const double period = std::floor(static_cast<double>(settings->piggybankTimerChangeEmotions.secondsValue));
    return (m_parkData->piggyLastEmotionTime.AddSeconds(period) - m_serverTimerManager->GetCurrentDateTimeUtc()).TotalSeconds();
}

Engine::Routine PiggyBank::EmotionTimer() {
    for (;;) {
        // Counted from the saved stamp, so the time away from the park counts too.
        double remaining = SecondsToNextEmotion();
        // Counts down in one-second steps, so 2.5 s left takes three waits. An overdue stamp skips
        // the wait, and however many periods have passed, one change is made and the period starts
        // afresh.
        while (remaining > 0) {
            co_await Engine::Wait::Seconds(1.f);
            remaining -= 1;
        }
        ChangeEmotion();
        // Gives up the frame on every pass; with no time left and no change possible the loop
        // would otherwise never hand control back.
        co_await Engine::Wait::NextFrame();
    }
}

// Emotion and stamp are saved together, so a reload goes on with the same emotion and the rest of
// its period.
void PiggyBank::ChangeEmotion() {
    const auto* filter = Filter();
    if (!filter || filter->empty() || !m_parkData) return;
    EmotionCriticalState next = m_emotionState;
    // A single entry is taken as it is: drawing until the result differs could not end once that
    // entry is the current emotion.
    if (filter->size() == 1) {
        next = filter->front();
    } else {
        while (next == m_emotionState) next = (*filter)[static_cast<size_t>(Utilities::RandomUtilities::RandomRange(0, static_cast<int>(filter->size())))];
    }
    m_emotionState = next;
    m_parkData->piggyLastEmotion = next;
    m_parkData->piggyLastEmotionTime = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Engine::DateTime{};
    UpdateVisuals();
}

// Redraws everything from the current content and emotion, so it can follow any change; parts that
// were not set or built are skipped.
void PiggyBank::UpdateVisuals() {
    const int32_t content = Content();
    Show(collectVisual.Get(), content > 0);
    Show(m_maxLimitVisual.Get(), content >= m_maxLimmit);
    if (m_currencyItem) {
        // The currency shown is the current park's hard currency; without an available park only
        // the amount is refreshed.
        if (m_playerCurrencyManager && m_playerCurrencyManager->IsCurrentParkAvailable())
            m_currencyItem->SetCurrency(m_playerCurrencyManager->CurrentPark().HardCurrency());
        m_currencyItem->SetCurrencyValue(content);
    }
    if (auto* face = m_emotionSprite ? m_emotionSprite->GetComponent<Engine::SpriteRenderer>() : nullptr) {
        const std::string sprite = Visitors::VisitorMoodSettings::Default().GetSpriteForCritical(m_emotionState);
        // An emotion without a sprite leaves the last face in place.
        if (!sprite.empty()) face->SetSprite(sprite);
    }
    UpdateTierText();
    TierAnimation();
}

void PiggyBank::UpdateTierText() {
    // A label of the tier's key follows the language until the jar goes.
    if (m_tierText) Popups::Localize(m_tierText, TierTextKey(State()));
}

void PiggyBank::TierAnimation() {
    Show(m_postVisual.Get(), true);
    const PiggyState state = State();
    // Comparing with the last tier plays the effect once per change and in both directions, so
    // emptying a jar from a higher tier plays it too.
    if (state != m_lastState) {
        ++m_tierEffects;
        if (auto* pool = VFX::VFXPool::Instance(); pool && !m_particleEvolve.empty()) pool->PlayVFX(m_particleEvolve, transform(), true, 0);
        m_lastState = state;
    }
    const char* idle = m_idle_A;
    if (state == PiggyState::Full) {
        idle = m_idle_C;
        Show(m_postVisual.Get(), false);
    } else if (state == PiggyState::Mid) {
        idle = m_idle_B;
    }
    // The order of m_visualTiers has to match PiggyState: index 0 is EmptyToMid, 1 is Mid and 2 is
    // Full.
    for (size_t i = 0; i < m_visualTiers.size(); ++i) Show(m_visualTiers[i].Get(), static_cast<int>(i) == static_cast<int>(state));
    // Held back while gems are in flight, or the idle state would cut the eating clip short.
    if (m_gemsThrowing == 0 && m_animator && m_animator->runtimeAnimatorController()) m_animator->CrossFade(idle, kIdleFadeSeconds);
}

// While m_shopIsOpen is set no visitor can toss, so the content on offer does not grow until
// OnPopupResult or OnBtnCloseShop clears the flag. It is set after the purchase check, or it would
// stay set with no popup to close.
void PiggyBank::OnBtnOpenShop() {
    if (!Qn::GlobalDate::IosPurchaseState()) return;
    m_shopIsOpen = true;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::PiggyPankPopUp,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::PiggyBank,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void PiggyBank::OnPopupResult(const GameEvents::PiggyBankPopupResultEvent& e) {
    if (e.result == GameEvents::PiggyBankPopUpResult::Closed) m_shopIsOpen = false;
}

void PiggyBank::OnPopUpBuy(const GameEvents::PiggyBankPopUpBuyEvent& e) { Payout(e.orderId, e.isLostOrder); }

// The trade id serves as the order id here, so Payout can turn away a trade it has already
// delivered.
void PiggyBank::OnLostTrade(const GameEvents::LostTradeItemPurchaser& e) {
    if (e.purchaseId == Purchase::PiggyBank) Payout(e.tradeId, true);
}

// With 120 gems in the jar, 20 bonus gems a time, a limit of 5 and 2 earlier purchases it pays 120
// + 40 = 160. Returns 0 without settings or a record, and for an order already delivered.
int64_t PiggyBank::Payout(const std::string& orderId, bool isLostOrder) {
    const auto* settings = m_piggyConfig ? m_piggyConfig->SettingsConfig() : nullptr;
    if (!settings || !m_parkData) return 0;
    auto* purchases = Shop::PurchaseManager::Instance();
    if (!orderId.empty() && purchases && purchases->IsOrderDelivered(orderId)) return 0;  // heard twice: paid out once
    // Marked before the jar is paid out: any save holding the gems holds the mark.
    if (!orderId.empty() && purchases) purchases->ReportOrderDelivered(orderId);
    // Worked out before the count goes up, so a purchase does not raise its own bonus.
    const int32_t bonus = Bonus(settings->piggybankBonusBuy, settings->piggybankBonusLimitTimes, m_parkData->piggyOpenedTimes);
    ++m_parkData->piggyOpenedTimes;
    // Widened to 64 bits before the addition, so the sum of two 32-bit amounts cannot overflow.
    const int64_t total = static_cast<int64_t>(m_parkData->piggyAcumulatedGems) + bonus;
    if (m_playerCurrencyManager && total > 0)
        m_playerCurrencyManager->ChangeCurrencyValue(settings->piggybankCurrency, total, Currencies::CurrencyReason::PiggyBank);
    // Emptied even when the order id is missing: the jar was paid for.
    m_parkData->piggyAcumulatedGems = 0;
    if (!orderId.empty()) {
        if (isLostOrder) BFTLogger::Log("存钱罐 补单成功 消单：" + orderId, kTag);
        BFTLogger::Log("存钱罐 购买完成 订单：" + orderId, kTag);
    }
    // Has to follow the emptying, since it redraws the jar from the record.
    UpdateVisuals();
    if (total > 0) PlayGemsBurst();
    EventManager::Instance().Raise(Rewards::PlayDynamicRewardVFXEvent{
        .listRewardId = {PIGGY_BANK_ID}, .currency = settings->piggybankCurrency, .value = total, .secondsDelay = 0.f});
    return total;
}

// Worked out on the first call and kept for the life of the program, including the empty result of
// a failed load, for which PlayGemsBurst plays nothing.
const std::string& PiggyBank::GemsBurstAddress() {
    static const std::string address = [] {
        const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
        return templates && templates->gemsCollectParticles.RuntimeKeyIsValid() ? templates->gemsCollectParticles.address()
                                                                                 : std::string();
    }();
    return address;
}

void PiggyBank::PlayGemsBurst() {
    // The broken jar's gems burst where they were tossed in.
    auto* at = m_gemImpactPoint ? m_gemImpactPoint->transform() : transform();
    if (auto* pool = VFX::VFXPool::Instance(); pool && !GemsBurstAddress().empty()) pool->PlayVFX(GemsBurstAddress(), at, true, 0);
}

// The jar's own flag and its draggable, if it has one, are switched together so that they agree
// about taps.
void PiggyBank::SetTappable(bool tappable) {
    m_notTappable = !tappable;
    if (auto* draggable = GetComponent<ParksSystem::Draggable>()) draggable->SetTappable(tappable);
}

}  // namespace Bustlefield::Shops

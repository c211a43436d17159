/*
 * Turns a claim request into a timed show on a single routine. The request handlers make a tile
 * and pass it to StartPresentation, which keeps it hidden and starts Present; that routine calls
 * Show, waits out the clip, calls CleanUp and finally raises RewardVFXFinishedEvent. m_running is
 * the gate between them: while it is up, new requests are dropped, and CleanUp leaves a tile that
 * is still waiting alone. Stop requests, disabling and destruction all go through StopAndReport,
 * which resets everything before it tells the end. Construct has to supply the factory before the
 * first request, or the show runs its time without a tile.
 */
#include "Game/economy/RewardClaimVFX.h"

#include "Engine/UI/RecentPress.h"
#include "Game/economy/CurrencyFlight.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/economy/RewardInfo.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Rewards {

using namespace Engine::UI;
using VEventManager::EventManager;

namespace {
std::string FloatText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

RewardClaimVFX* RewardClaimVFX::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("RewardClaimVFX", parent);
    root->GetComponent<RectTransform>()->Stretch();
    auto* vfx = root->AddComponent<RewardClaimVFX>();

    auto* holder = CreateUIObject("Rewards", root->transform());
    holder->GetComponent<RectTransform>()->sizeDelta = {260, 300};
    vfx->m_rewardsContainer = holder->transform();

    // Plate and amount text share the position (0, -190). The plate is created first, so the text
    // lies over it.
    auto* plate = CreateUIObject("ValuePlate", root->transform());
    auto* plateRect = plate->GetComponent<RectTransform>();
    plateRect->anchoredPosition = {0, -190};
    plateRect->sizeDelta = {240, 76};
    auto* plateImage = plate->AddComponent<Image>();
    plateImage->color = Engine::Color(0.12f, 0.08f, 0.16f, 0.6f);
    plateImage->raycastTarget = false;
    plate->SetActive(false);
    vfx->m_valuePlate = plate;

    auto* value = CreateUIObject("Value", root->transform());
    auto* valueRect = value->GetComponent<RectTransform>();
    valueRect->anchoredPosition = {0, -190};
    valueRect->sizeDelta = {400, 80};
    vfx->m_value = value->AddComponent<Text>();
    vfx->m_value->fontSize = 56;

    auto* ribbon = CreateUIObject("Ribbon", root->transform());
    auto* ribbonRect = ribbon->GetComponent<RectTransform>();
    ribbonRect->anchoredPosition = {0, 200};
    ribbonRect->sizeDelta = {640, 90};
    ribbon->AddComponent<Image>()->color = Engine::Color(0.86f, 0.2f, 0.27f, 1);
    auto* title = CreateUIObject("Title", ribbon->transform());
    title->GetComponent<RectTransform>()->Stretch();
    vfx->m_title = title->AddComponent<Text>();
    vfx->m_title->fontSize = 44;
    ribbon->SetActive(false);
    vfx->m_ribbon = ribbon;
    // Over the tile and its ribbon.
    vfx->m_flight = CurrencyFlight::Build(root->transform());
    return vfx;
}

// Both may be null: without a factory no tile is made, and without a sound player Show stays
// silent unless playSound is set.
void RewardClaimVFX::Construct(IRewardsViewFactory* rewardsViewFactory, Sound::ISoundPlayer* sounds) {
    m_rewardsViewFactory = rewardsViewFactory;
    m_sounds = sounds;
}

// Paired with the Clear in OnDisable, so enabling the object again does not register a handler
// twice.
void RewardClaimVFX::OnEnable() {
    m_subscriptions.Listen<PlayRewardVFXEvent>(this, &RewardClaimVFX::OnPlay);
    m_subscriptions.Listen<PlayDynamicRewardVFXEvent>(this, &RewardClaimVFX::OnPlayDynamic);
    m_subscriptions.Listen<StopRewardVFXEvent>(this, &RewardClaimVFX::OnStop);
    m_subscriptions.Listen<StopDynamicRewardVFXEvent>(this, &RewardClaimVFX::OnStopDynamic);
}

// Its routine stops with its object: a presentation running now would never end.
// The listeners go first, so that the sequence's next request, raised from the
// report, finds no presenter here.
void RewardClaimVFX::OnDisable() {
    m_subscriptions.Clear();
    StopAndReport();
}

// If OnDisable has already run, m_running is down here and no second end is reported.
void RewardClaimVFX::OnDestroy() {
    StopAndReport();
    m_listRewardId.clear();
    m_rewardsViewFactory = nullptr;
}

// An empty result means there is no amount to show, and Show then hides the plate. Shards of 5 to
// 10 give "+[5-10]", while 5 to 5 gives "+5"; a building with amount 0 gives nothing, and a
// booster of 1.5 starts with "x1.5".
std::string RewardClaimVFX::AmountText(const RewardInfo& r) {
    switch (r.rewardType) {
        case RewardType::Currency:
            return "+" + NumbersFormatter::ToKMB(r.Currency ? r.GetCurrency(*r.Currency) : 0);
        case RewardType::MascotShards:
        case RewardType::BuildingShards:
            return r.shardMinAmount < r.shardMaxAmount
                       ? "+[" + std::to_string(r.shardMinAmount) + "-" + std::to_string(r.shardMaxAmount) + "]"
                       : "+" + std::to_string(r.shardMinAmount);
        case RewardType::Building:
        case RewardType::FriendReferral: return r.amount >= 1 ? "+" + std::to_string(r.amount) : "";
        case RewardType::TokenBooster: return r.booster ? "x" + FloatText(r.booster->multiplier) : "";
        case RewardType::RevenueBooster:
            return r.booster ? "x" + FloatText(r.booster->multiplier) + "\n<size=85%>" +
                                   TimeFormatter::ShortestFormat(r.booster->duration.secondsValue) + "</size=85%>"
                             : "";
        default: return "";
    }
}

// Only the reward's first currency counts; gold and gems have their own sound, and everything else
// shares the jingle.
std::string RewardClaimVFX::SoundOf(const RewardInfo& r) {
    if (r.rewardType == RewardType::Currency && r.Currency) {
        if (*r.Currency == Currencies::Currency::Gold) return "UIgoldGet";
        if (*r.Currency == Currencies::Currency::Gems) return "UIcrystalGet";
    }
    return "JingleRewardEarned";
}

void RewardClaimVFX::OnPlay(PlayRewardVFXEvent& e) {
    // Set even when the request is dropped below: the sender then waits for a finished event, and
    // the running presentation will raise one.
    e.presenterListening = true;
    if (m_running) return;
    m_listRewardId = e.listRewardId;
    m_titleStr = e.title;
    // Read now and not in Show, because after the delay the press could be older than
    // kPressSeconds.
    m_from = RecentPress(kPressSeconds);
    VisualRewardElement* tile = nullptr;
    // Only the first id gets a tile. With an empty list Present skips its loop and just reports
    // the end.
    if (m_rewardsViewFactory && !m_listRewardId.empty())
        tile = m_rewardsViewFactory->CreateVisualReward(m_listRewardId.front(), false, m_rewardsContainer);
    StartPresentation(e.secondsDelay, tile);
}

// The tile comes from the currency and value; the ids only give Present its turns. The list needs
// at least one id, since the tile is shown inside that loop.
void RewardClaimVFX::OnPlayDynamic(const PlayDynamicRewardVFXEvent& e) {
    if (m_running) return;
    m_listRewardId = e.listRewardId;
    // A title left from an earlier request would bring up the ribbon.
    m_titleStr.clear();
    m_from = RecentPress(kPressSeconds);
    // Already in the balance: its counter holds it back until the coins land.
    if (m_flight) m_flight->Hold(e.currency, e.value);
    VisualRewardElement* tile =
        m_rewardsViewFactory ? m_rewardsViewFactory->CreateDynamicCurrencyReward(e.currency, e.value, m_rewardsContainer)
                             : nullptr;
    StartPresentation(e.secondsDelay, tile);
}

void RewardClaimVFX::StartPresentation(float delay, VisualRewardElement* tile) {
    // Hidden until its turn: the delay runs first.
    if (tile) tile->gameObject()->SetActive(false);
    m_pendingTile = tile;
    // Raised before the routine starts, because Present lowers it at its end and a later raise
    // could overwrite that.
    m_running = true;
    m_presentation = StartCoroutine(Present(delay));
}

// Each id costs the delay plus kClipSeconds, though only the first has a tile: three ids with a
// delay of 0.5 take 3 * (0.5 + 1.5) = 6 seconds.
Engine::Routine RewardClaimVFX::Present(float delay) {
    while (!m_listRewardId.empty()) {
        co_await Engine::Wait::Seconds(delay);
        m_listRewardId.erase(m_listRewardId.begin());
        auto* shown = m_pendingTile.Get();
        m_pendingTile = nullptr;  // later ids only add waiting time
        // Show dereferences the reward info, so a tile without one is destroyed here instead; the
        // turn still takes its full time.
        if (shown && shown->GetRewardInfo())
            Show(shown);
        else if (shown)
            Engine::GameObject::Destroy(shown->gameObject());
        if (!m_titleStr.empty() && m_ribbon) {
            m_ribbon->SetActive(true);
            if (m_title) m_title->SetText(m_titleStr);
        }
        co_await Engine::Wait::Seconds(kClipSeconds);
        CleanUp();
    }
    // Lowered before the event: the reward sequence asks for its next reward from inside Raise,
    // and OnPlay would drop that request. By the time Raise returns, the members may belong to the
    // next presentation, so nothing after it may touch them.
    m_running = false;
    RewardVFXFinishedEvent finished;
    EventManager::Instance().Raise(finished);
}

// Needs a tile with reward info. The tile goes back to the container's origin at full scale before
// it becomes visible.
void RewardClaimVFX::Show(VisualRewardElement* tile) {
    auto* t = tile->transform();
    t->SetParent(m_rewardsContainer, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    tile->gameObject()->SetActive(true);
    m_currentVisualReward = tile;
    if (m_value) {
        m_value->SetText(AmountText(*tile->GetRewardInfo()));
        if (m_valuePlate) m_valuePlate->SetActive(!m_value->text().empty());
        const std::string sound = SoundOf(*tile->GetRewardInfo());
        // A playSound callback replaces the injected player; the two never sound together.
        if (playSound) {
            playSound(sound);
        } else if (m_sounds) {
            m_sounds->PlaySound(sound);
        }
    }
    const RewardInfo& reward = *tile->GetRewardInfo();
    if (m_flight && reward.rewardType == RewardType::Currency && reward.Currency) {
        // The coins start from the press if there was one, else from the centre of the tile
        // container, and from (0, 0) if the container has no rect.
        Engine::Vector2 from = m_from.value_or(Engine::Vector2{});
        if (!m_from)
            if (auto* rect = m_rewardsContainer ? m_rewardsContainer->GetComponent<RectTransform>() : nullptr)
                from = rect->ScreenRect().center();
        m_flight->Launch(*reward.Currency, reward.GetCurrency(*reward.Currency), from);
    }
    m_from.reset();  // a later tile of the list was not pressed for
}

// Runs after each turn of Present and also from Stop. m_running tells the two apart: in Stop it is
// already down, so a tile still waiting out its delay is destroyed too.
void RewardClaimVFX::CleanUp() {
    if (m_flight) m_flight->LandCoins();
    if (auto* tile = m_currentVisualReward.Get()) Engine::GameObject::Destroy(tile->gameObject());
    m_currentVisualReward = nullptr;
    // The amount goes with its tile (the clip's first frame shows none).
    if (m_value) m_value->SetText("");
    if (m_valuePlate) m_valuePlate->SetActive(false);
    if (auto* tile = m_pendingTile.Get(); tile && !m_running) Engine::GameObject::Destroy(tile->gameObject());
    if (!m_running) m_pendingTile = nullptr;
    // The title is kept, so the next turn of the same request can raise the ribbon again.
    if (!m_titleStr.empty() && m_ribbon) m_ribbon->SetActive(false);
}

// Ends a presentation without telling anyone. The routine is stopped first so it cannot resume on
// cleared state, and m_running goes down before CleanUp so that the waiting tile is destroyed as
// well. Calling it while idle is harmless.
void RewardClaimVFX::Stop() {
    if (m_presentation.IsRunning()) m_presentation.Stop();
    m_running = false;
    CleanUp();
    m_listRewardId.clear();
}

// A presentation cut short is over all the same: the reward sequence and a
// big show's restoration wait for its end, and every popup waits on them.
void RewardClaimVFX::StopAndReport() {
    // Read before Stop, which lowers the flag; an idle effect must not report an end.
    const bool wasRunning = m_running;
    Stop();
    // Torn down after the application's quit: the quit's save holds what still waits to be
    // handed out, and the next start offers it; an end told now would hand out the next reward
    // after that last save.
    if (!wasRunning || m_applicationQuit) return;
    RewardVFXFinishedEvent finished;
    EventManager::Instance().Raise(finished);
}

// Either stop event ends whatever is running, whichever kind of request started it.
void RewardClaimVFX::OnStop(const StopRewardVFXEvent&) { StopAndReport(); }
void RewardClaimVFX::OnStopDynamic(const StopDynamicRewardVFXEvent&) { StopAndReport(); }

}  // namespace Bustlefield::Rewards

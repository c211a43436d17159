/*
 * Asks the publisher bridge for gifts, offers them one at a time in a popup and pays each when it
 * is taken. A park's initialisation or the timer leads to CheckSendResourcesReceived, whose reply
 * passes through EntriesFromReply to CheckSendResources, and that puts the first payable gift in
 * m_current. The claim event pays it, notes its id in the player's progress and asks again.
 * m_resolvingGetSendResources allows one open request, and m_generation tells its answer from that
 * of a request already given up.
 */
#include "Game/online/SendResourcesManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/Core/Strings.h"
#include "Engine/Core/Time.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/online/SentResourcesEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IUserDataServer.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Online {

using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "SendResources";
}  // namespace

SendResourcesManager::SendResourcesManager(Config* config, Progress::IPlayerService* playerService,
                                           Rewards::IRewardsManager* rewardsManager, Qn::IUserDataServer* userData)
    : m_config(config), m_playerService(playerService), m_rewardsManager(rewardsManager) {
    m_request = [this, core = userData](std::function<void(bool, const std::string&)> answer) {
        if (!core) {
            BFTLogger::LogError("no publisher bridge: no gifts can be asked for", kTag);
            // The failure is answered, not swallowed, so that the caller clears its open-request
            // flag at once.
            answer(false, {});
            return;
        }
        std::string loginId;
        // The login id stays empty while the player's data is not loaded or holds none; the
        // request is made all the same.
        if (m_playerService && m_playerService->IsPlayerDataLoaded()) loginId = m_playerService->Progress().loginId.value_or("");
        core->GetMailConfig(loginId, [answer](bool ok, const std::string& reply) { answer(ok, reply); });
    };
}

SendResourcesManager::~SendResourcesManager() { Dispose(); }

const std::vector<std::string>& SendResourcesManager::SendResourcesKey() {
    if (m_sendResourcesKey.empty()) m_sendResourcesKey = {SEND_RESOURCES};
    return m_sendResourcesKey;
}

void SendResourcesManager::Initialize() {
    m_subscriptions.Listen<Lifecycle::RetryConnectionEvent>(this, &SendResourcesManager::OnRetryConnection);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &SendResourcesManager::OnParkStopped);
    m_subscriptions.Listen<GameEvents::SendResourcesClaimedEvent>(this, &SendResourcesManager::OnSendResourcesClaimed);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &SendResourcesManager::OnParkInitialised);
}

void SendResourcesManager::Dispose() {
    m_timer.reset();
    ++m_generation;
    m_subscriptions.Clear();
}

// With 0, Process makes no timer, and gifts are asked for only when a park initialises or a gift
// has been taken.
int32_t SendResourcesManager::IntervalSeconds() const {
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    return settings ? settings->checkSendResourcesIntervalSeconds : 0;
}

void SendResourcesManager::Tick() {
    if (!m_timer || !m_timer->running) return;
    // Real time: a paused or sped-up park does not change how often the operators are asked.
    m_timer->elapsed += Engine::Time::unscaledDeltaTime();
    if (m_timer->elapsed < m_timer->intervalSeconds) return;
    // Set to zero, not reduced by the interval: a long frame leads to one check and the overshoot
    // is dropped.
    m_timer->elapsed = 0;
    if (m_resolvingGetSendResources) {
        // A whole interval without an answer: that request is given up (its late answer is dropped).
        BFTLogger::LogWarning("the gift request went unanswered: asking again", kTag);
        m_resolvingGetSendResources = false;
        // An answer that carries generation 4 no longer matches once this makes it 5, so it cannot
        // clear the flag of the request sent next.
        ++m_generation;
    }
    CheckSendResourcesReceived();
}

void SendResourcesManager::OnParkInitialised(const GameEvents::ParkInitialised&) {
    // A gift shown before the park changed and not taken yet is offered again.
    if (m_current) OfferCurrent();
    Process();
}

void SendResourcesManager::Process() {
    // An existing timer keeps its interval, so a changed setting takes hold only after the timer
    // has been dropped.
    if (!m_timer && IntervalSeconds() > 0) {
        Timer timer;
        timer.intervalSeconds = static_cast<float>(IntervalSeconds());
        m_timer = timer;
    }
    CheckSendResourcesReceived();
}

void SendResourcesManager::CheckSendResourcesReceived() {
    BFTLogger::Log("CheckSendResourcesReceived...", kTag);
    // Comes before the early return, so the timer also runs while a gift waits to be taken.
    if (m_timer && !m_timer->running) m_timer->running = true;
    // One request at a time; a gift waiting to be taken is handed over first.
    if (m_resolvingGetSendResources || m_current || !m_request) return;
    // Set before the call because the answer can come from inside m_request, as it does without a
    // bridge. Set afterwards, the flag would stay on with no request open.
    m_resolvingGetSendResources = true;
    const int generation = m_generation;
    m_request([this, generation](bool ok, const std::string& reply) {
        if (generation != m_generation) return;
        m_resolvingGetSendResources = false;
        if (!ok) {
            BFTLogger::LogWarning("the gift request failed: " + reply, kTag);
            return;
        }
        CheckSendResources(EntriesFromReply(reply));
    });
}

// Parsing runs without exceptions: broken text comes back as discarded and gives an empty list. A
// reply of {"data": ["g1:r1", 5]} gives one entry, and the number is logged and skipped. A missing
// or null "data" means no gifts and is not logged.
std::vector<std::string> SendResourcesManager::EntriesFromReply(const std::string& replyJson) {
    std::vector<std::string> entries;
    if (replyJson.empty()) return entries;
    const auto json = nlohmann::json::parse(replyJson, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        BFTLogger::LogError("the gift reply is not a JSON object: " + replyJson, kTag);
        return entries;
    }
    const auto data = json.find("data");
    if (data == json.end() || data->is_null()) return entries;
    if (!data->is_array()) {
        BFTLogger::LogError("the gift reply's \"data\" is not a list: " + replyJson, kTag);
        return entries;
    }
    for (const auto& item : *data) {
        if (item.is_string()) entries.push_back(item.get<std::string>());
        else BFTLogger::LogError("a gift entry that is not a text is skipped: " + item.dump(), kTag);
    }
    return entries;
}

// The pointer leads into the player's progress, so adding through it changes the progress itself.
// The list is created on first use; null means that the progress is not loaded, which callers have
// to test.
std::vector<std::string>* SendResourcesManager::ReceivedIds() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    auto& ids = m_playerService->Progress().sendResourcesReceivedIds;
    if (!ids) ids.emplace();
    return &*ids;
}

bool SendResourcesManager::WasReceived(const std::string& id) {
    const auto* ids = ReceivedIds();
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// Offers the first entry that can be granted. An entry reads id, rewards, description:
// "g7:r1,r2:Hello" gives the id g7, the rewards r1 and r2 and the text Hello, and if the catalogue
// knows only r2 the gift carries r2 alone.
void SendResourcesManager::CheckSendResources(const std::vector<std::string>& entries) {
    auto* received = ReceivedIds();
    if (!received) {
        BFTLogger::LogError("gifts arrived before the player's progress: they wait for the next check", kTag);
        return;
    }
    for (const auto& entry : entries) {
        const auto parts = Engine::Strings::SplitStrings(entry, ':');
        const std::string& id = parts[0];
        if (id.empty()) {
            BFTLogger::LogError("a gift entry without an id is skipped: \"" + entry + "\"", kTag);
            continue;
        }
        if (WasReceived(id)) continue;
        SentResourcesGift gift;
        gift.id = id;
        if (parts.size() > 1)
            for (const auto& rewardId : Engine::Strings::SplitStrings(parts[1], ','))
                if (!rewardId.empty() && m_rewardsManager && m_rewardsManager->RewardExists(rewardId))
                    gift.rewardIds.push_back(rewardId);
        if (parts.size() > 2) gift.description = parts[2];
        if (!gift.rewardIds.empty()) {
            BFTLogger::Log("NewSendResourcesReceived: " + id, kTag);
            m_current = std::move(gift);
            OfferCurrent();
            // The entries after this one are not noted as received, so a later reply that lists
            // them brings them up again.
            return;
        }
        // Nothing of it can be granted (also an entry without rewards): never looked at again.
        BFTLogger::LogWarning("the gift " + id + " has no reward the catalogue knows: it is dropped", kTag);
        received->push_back(id);
    }
}

void SendResourcesManager::OfferCurrent() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::SendResources,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::Screen,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

void SendResourcesManager::OnSendResourcesClaimed(const GameEvents::SendResourcesClaimedEvent&) {
    if (!m_current) {
        BFTLogger::LogError("a gift was taken while none is waiting: nothing is paid", kTag);
        return;
    }
    // Taken once: a second tap before the popup hides finds no gift.
    const SentResourcesGift gift = std::move(*m_current);
    // A moved-from optional still holds a value, so the reset is what empties it. It must also
    // come before the check at the end, which sends nothing while a gift waits.
    m_current.reset();
    auto& bus = EventManager::Instance();
    bus.Raise(
        Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = Currencies::CurrencyReason::SendResources});
    for (const auto& rewardId : gift.rewardIds)
        if (m_rewardsManager)
            m_rewardsManager->ApplyReward(rewardId, Currencies::CurrencyReason::SendResources, Popups::PopupReason::Screen, {},
                                          {}, nullptr, Gacha::GachaOpenReason::None, nullptr);
    // Noted before the next request goes out, so a reply that still lists this gift passes over
    // it.
    if (auto* received = ReceivedIds()) received->push_back(gift.id);
    bus.Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    CheckSendResourcesReceived();
}

// Drops the timer and disowns an open request, so the next park can ask at once. A gift in
// m_current is kept and offered again then.
void SendResourcesManager::OnRetryConnection(const Lifecycle::RetryConnectionEvent&) {
    m_timer.reset();
    m_resolvingGetSendResources = false;
    ++m_generation;
}

// Only the timer goes: an open request keeps its generation, so its answer is still taken.
void SendResourcesManager::OnParkStopped(const GameEvents::ParkStoppedEvent& e) {
    if (e.exitPlayerSession) m_timer.reset();
}

}  // namespace Bustlefield::Online

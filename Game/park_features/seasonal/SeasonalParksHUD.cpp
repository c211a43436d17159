#include "Game/park_features/seasonal/SeasonalParksHUD.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/parks/events/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParkGoalsService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/park_features/seasonal/ParkGoalsService.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Popups::Popup;
using VEventManager::EventManager;
namespace PC = ParksSystem::ParkConstants;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

Engine::DateTime Now(Clock::IServerTimerManager* clock) {
    return clock ? clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

Progress::ParkData* RecordIn(Progress::IPlayerService* player, const std::string& parkId) {
    if (!player || !player->IsPlayerDataLoaded()) return nullptr;
    auto& parks = player->Progress().parksData;
    auto* entry = parks ? parks->TryGet(parkId) : nullptr;
    return entry && *entry ? entry->get() : nullptr;
}

// The shortest general form of a multiplier: 2 shows "2", 1.5 shows "1.5".
std::string ShortNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
}  // namespace

// ---- the park button ----------------------------------------------------------------------------
ParksHUDController* ParksHUDController::Build(Engine::Transform* hud) {
    auto* container = CreateUIObject("ParkButtons", hud);
    auto* rect = container->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {300, -24};
    rect->sizeDelta = {280, 180};
    auto* controller = container->AddComponent<ParksHUDController>();
    controller->m_parkButtonsContainer = container->transform();
    return controller;
}

void ParksHUDController::InjectFrom(Engine::DI::Container& c) {
    Unsubscribe();
    m_life = ServiceLifetimes::Of(c);
    Construct(c.TryResolve<ParksSystem::IParksManager>(), c.TryResolve<ParksSystem::IParksViewFactory>(),
              c.TryResolve<ParksSystem::IParksLoader>(), c.TryResolve<Progress::IPlayerService>(),
              c.TryResolve<Clock::IServerTimerManager>());
}

void ParksHUDController::Construct(ParksSystem::IParksManager* parks, ParksSystem::IParksViewFactory* views,
                                   ParksSystem::IParksLoader* loader, Progress::IPlayerService* player,
                                   Clock::IServerTimerManager* clock) {
    Unsubscribe();
    m_parksManager = parks;
    m_parksViewFactory = views;
    m_parksLoader = loader;
    m_playerService = player;
    m_serverTimerManager = clock;
    if (m_parksManager) {
        m_parksManager->CurrentParkUpdated().Add(this, [this] { UpdateParkButton(); });
        m_parksManager->ParkAvailable().Add(this, [this](const std::string&) { UpdateParkButton(); });
        m_parksManager->ParkAnnouncementCountdownFinished().Add(this, [this](const std::string&) { UpdateParkButton(); });
        m_parksManager->ParkCountdownFinished().Add(this, [this](const std::string&) { RemoveButton(); });
        m_parksManager->ParkCleared().Add(this, [this](const std::string&) { UpdateParkButton(); });
    }
    m_subscriptions.Listen<ParkPortalTappedEvent>(this, &ParksHUDController::OnPortalTapped);
    // Bound after the park was made current (a restart into a park): catch up at once.
    UpdateParkButton();
}

void ParksHUDController::Unsubscribe() {
    if (m_parksManager && m_life.ProjectAlive()) {
        m_parksManager->CurrentParkUpdated().Remove(this);
        m_parksManager->ParkAvailable().Remove(this);
        m_parksManager->ParkAnnouncementCountdownFinished().Remove(this);
        m_parksManager->ParkCountdownFinished().Remove(this);
        m_parksManager->ParkCleared().Remove(this);
    }
    m_subscriptions.Clear();
    ListenToHeaderText("");
}

void ParksHUDController::ListenToHeaderText(const std::string& id) {
    using VModules::Localization::Localization;
    using VModules::Localization::TextListener;
    if (!m_buttonTextId.empty()) Localization::StopListeningForChanges(m_buttonTextId, TextListener::Of(this, &ParksHUDController::OnHeaderText));
    m_buttonTextId = id;
    // The listener hears the current text at once, and again at every change of language.
    if (!m_buttonTextId.empty()) Localization::StartListeningForChanges(m_buttonTextId, TextListener::Of(this, &ParksHUDController::OnHeaderText));
}

void ParksHUDController::OnHeaderText(const std::string& text) {
    if (auto* button = CurrentButton(); button && button->m_headerText) button->m_headerText->SetText(text);
}

void ParksHUDController::OnDestroy() {
    Unsubscribe();
    m_parksManager = nullptr;
}

ParksSystem::ParksHUDButtonElement* ParksHUDController::CurrentButton() const {
    return m_currentButtonObject ? m_currentParksHUDButtonElement : nullptr;
}

void ParksHUDController::RemoveButton() {
    if (auto* go = m_currentButtonObject.Get()) {
        if (m_currentParksHUDButtonElement) m_currentParksHUDButtonElement->LoadParkButtonClicked = nullptr;
        Engine::GameObject::Destroy(go);
    }
    m_currentButtonObject = {};
    m_currentParksHUDButtonElement = nullptr;
    ListenToHeaderText("");
}

void ParksHUDController::UpdateParkButton() {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!park) return;
    RemoveButton();
    ParksSystem::ParksHUDButtonElement* button = nullptr;
    if (park->parkType == ParksSystem::ParkType::Special) {
        button = m_parksViewFactory ? m_parksViewFactory->CreateParkButtonElement(PC::MAIN_PARK_ID) : nullptr;
        if (button) {
            button->ShowTimer(false);
            button->ShowHeader(false);
        }
    } else if (park->parkType == ParksSystem::ParkType::Main && !m_parksManager->SpecialParkAvailable().empty()) {
        const std::string special = m_parksManager->SpecialParkAvailable();
        const auto* record = RecordIn(m_playerService, special);
        const auto now = Now(m_serverTimerManager);
        if (record && (now < record->parkStartDate || now < record->parkFinishDate)) {
            button = m_parksViewFactory ? m_parksViewFactory->CreateParkButtonElement(special) : nullptr;
            if (button) {
                const bool soon = now < record->parkStartDate;
                if (button->m_timerElement)
                    button->m_timerElement->SetTimer(m_serverTimerManager, soon ? record->parkStartDate : record->parkFinishDate,
                                                     true, 1.0f);
                if (button->m_headerText) button->m_headerText->SetText(TrData(soon ? kSoon : kOpen));
                button->ShowTimer(true);
                button->ShowHeader(true);
            }
        }
    }
    if (!button) return;
    // The button reads the name of the park it leads to.
    if (const auto* target = m_parksManager->Parks() ? m_parksManager->Parks()->TryGet(button->ParkId()) : nullptr)
        if (auto* label = button->m_button ? button->m_button->GetComponentInChildren<Text>() : nullptr)
            if (!target->ParkNameLocalizationKey.empty()) label->SetText(TrData(target->ParkNameLocalizationKey));
    m_currentParksHUDButtonElement = button;
    // The factory's clone is the template's root; the element may sit below it.
    Engine::Transform* root = button->transform();
    while (root->parent()) root = root->parent();
    m_currentButtonObject = Engine::Ref<Engine::GameObject>(root->gameObject());
    button->LoadParkButtonClicked = [this](const std::string& id) {
        EventManager::Instance().Raise(ParksSystem::AnalyticAddTempParamsEvent{.key = "event_source", .value = "icon"});
        LoadPark(id);
    };
    if (button->m_button) {
        auto* element = button;
        button->m_button->OnTap().AddListener([element] {
            if (element->LoadParkButtonClicked) element->LoadParkButtonClicked(element->ParkId());
        });
    }
    root->SetParent(m_parkButtonsContainer, false);
    root->SetLocalScale({1, 1, 1});
    if (park->parkType == ParksSystem::ParkType::Main) {
        const auto* record = RecordIn(m_playerService, button->ParkId());
        ListenToHeaderText(record && Now(m_serverTimerManager) < record->parkStartDate ? kSoon : kOpen);
    }
}

void ParksHUDController::OnPortalTapped(const ParkPortalTappedEvent& e) {
    EventManager::Instance().Raise(ParksSystem::AnalyticAddTempParamsEvent{.key = "event_source", .value = "portal"});
    LoadPark(e.parkId);
}

void ParksHUDController::LoadPark(const std::string& parkId) {
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    const auto* target = parks ? parks->TryGet(parkId) : nullptr;
    if (target && target->parkType == ParksSystem::ParkType::Special) {
        m_parkIdToEnter = parkId;
        auto open = [this] {
            EventManager::Instance().Raise(
                Popups::OpenPopupRequest{.popup = Popup::SpecialParkWelcome,
                                         .force = false,
                                         .reason = Popups::PopupReason::ParksSystem,
                                         .metadata = Popups::MakeMetadata({{PC::PARK_ID, m_parkIdToEnter}})});
            m_parkIdToEnter.clear();
        };
        if (m_parksLoader)
            m_parksLoader->LoadParkUI(parkId, open);
        else
            open();
        return;
    }
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popup::NavigateMainParkConfirmation,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::ParksSystem,
                                                            .metadata = Popups::MakeMetadata({{PC::PARK_ID, parkId}})});
}

// ---- the special park's HUD ---------------------------------------------------------------------
SpecialParksHUD* SpecialParksHUD::Build(Engine::Transform* hud) {
    auto* holder = CreateUIObject("SpecialParksHUD", hud);
    auto* rect = holder->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -140};
    rect->sizeDelta = {560, 220};
    auto* hudPart = holder->AddComponent<SpecialParksHUD>();
    auto* root = CreateUIObject("Root", holder->transform());
    root->GetComponent<RectTransform>()->Stretch();
    hudPart->m_root = root;
    auto text = [root](const char* name, Engine::Vector2 at, int size) {
        auto* go = CreateUIObject(name, root->transform());
        auto* r = go->GetComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = {540, 44};
        auto* t = go->AddComponent<Text>();
        t->fontSize = size;
        return t;
    };
    hudPart->m_tokensText = text("Tokens", {-120, 80}, 34);
    hudPart->m_tokenBoosterText = text("TokenBooster", {180, 80}, 30);
    hudPart->m_tokenBoosterBadge = hudPart->m_tokenBoosterText->gameObject();
    auto* remaining = text("RemainingTime", {0, 36}, 28);
    hudPart->m_remainingTime = remaining->gameObject()->AddComponent<UIWidgets::TimerElement>();
    hudPart->m_remainingTime->m_text = remaining;
    auto* bar = CreateUIObject("Bar", root->transform());
    auto* barRect = bar->GetComponent<RectTransform>();
    barRect->anchoredPosition = {0, -4};
    barRect->sizeDelta = {hudPart->m_barWidth, 20};
    bar->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.2f, 0.15f, 0.25f, 0.8f);
    auto* fill = CreateUIObject("Fill", bar->transform());
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->anchorMin = fillRect->anchorMax = fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 20};
    fill->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.95f, 0.55f, 0.1f, 1);
    hudPart->m_barContentImage = fillRect;
    auto goals = Popups::BuildButton("GoalsButton", root->transform(), Tr(TextKeys::SPECIAL_PARK_GOALS_BUTTON), false);
    Popups::Localize(goals.label, TextKeys::SPECIAL_PARK_GOALS_BUTTON);
    auto* goalsRect = goals.button->GetComponent<RectTransform>();
    goalsRect->anchoredPosition = {-140, -70};
    goalsRect->sizeDelta = {240, 80};
    hudPart->m_openGoalsPopupButton = goals.button;
    auto claim = Popups::BuildButton("ClaimRewardsButton", root->transform(), Tr(TextKeys::CLAIM_REWARDS), false);
    Popups::Localize(claim.label, TextKeys::CLAIM_REWARDS);
    auto* claimRect = claim.button->GetComponent<RectTransform>();
    claimRect->anchoredPosition = {140, -70};
    claimRect->sizeDelta = {240, 80};
    hudPart->m_claimRewardsButton = claim.button;
    claim.button->gameObject()->SetActive(false);
    hudPart->m_popupsThatHideThisObject = {Popup::SpecialParkWelcome, Popup::SpecialParkResults, Popup::Shop};
    root->SetActive(false);
    return hudPart;
}

void SpecialParksHUD::InjectFrom(Engine::DI::Container& c) {
    Unsubscribe();
    m_life = ServiceLifetimes::Of(c);
    Construct(c.TryResolve<IParkTokensService>(), c.TryResolve<IParkGoalsService>(), c.TryResolve<Progress::IPlayerService>(),
              c.TryResolve<ParksSystem::IParksManager>(), c.TryResolve<Clock::IServerTimerManager>(),
              c.TryResolve<Popups::PopupController>(), c.TryResolve<IAsyncProcessor>());
}

void SpecialParksHUD::Construct(IParkTokensService* tokens, IParkGoalsService* goals, Progress::IPlayerService* player,
                                ParksSystem::IParksManager* parks, Clock::IServerTimerManager* clock,
                                Popups::PopupController* popups, IAsyncProcessor* async) {
    Unsubscribe();
    m_tokens = tokens;
    m_goals = goals;
    m_playerService = player;
    m_parksManager = parks;
    m_serverTimerManager = clock;
    m_popupController = popups;
    m_asyncProcessor = async;
    if (m_tokens) {
        m_tokens->SetupParkTokens().Add(this, [this](bool available) { OnSetupParkTokens(available); });
        m_tokens->TokensUpdated().Add(this, [this](const std::string&, int32_t, int32_t total) {
            if (m_tokensText)
                m_tokensText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::SPECIAL_PARK_TOKENS_TOTAL), {std::to_string(total)}));
        });
        m_tokens->TokensBoosterUpdated().Add(this, [this](float multiplier) { ShowBooster(multiplier); });
    }
    if (m_goals) {
        m_goals->SetupParkGoals().Add(this, [this](bool available) { OnSetupParkGoals(available); });
        m_goals->UpdateGoals().Add(this, [this](int previous, int next, int total) { OnUpdateGoals(previous, next, total, false); });
    }
    auto listen = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        if (button) m_listeners.emplace_back(button, button->OnTap().AddListener(std::move(fn)));
    };
    listen(m_openGoalsPopupButton, [this] { OnGoalsTapped(); });
    listen(m_claimRewardsButton, [this] { OnClaimTapped(); });
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SpecialParksHUD::OnPopupStatusChanged);
}

void SpecialParksHUD::Unsubscribe() {
    if (!m_life.ContextAlive()) {
        // The services went with their context; the buttons go with this object.
        m_listeners.clear();
        m_subscriptions.Clear();
        return;
    }
    if (m_tokens) {
        m_tokens->SetupParkTokens().Remove(this);
        m_tokens->TokensUpdated().Remove(this);
        m_tokens->TokensBoosterUpdated().Remove(this);
    }
    if (m_goals) {
        m_goals->SetupParkGoals().Remove(this);
        m_goals->UpdateGoals().Remove(this);
    }
    for (auto& [button, id] : m_listeners) button->OnTap().RemoveListener(id);
    m_listeners.clear();
    m_subscriptions.Clear();
}

void SpecialParksHUD::OnDestroy() {
    *m_alive = false;
    if (m_asyncProcessor && m_life.ProjectAlive()) {
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_asyncProcessor->StopRoutine(m_claimRoutine);
    }
    Unsubscribe();
    m_tokens = nullptr;
    m_goals = nullptr;
}

Progress::ParkData* SpecialParksHUD::CurrentRecord() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

void SpecialParksHUD::ShowRoot() {
    if (m_root) m_root->SetActive(m_tokensAvailable && !m_hiddenByPopup);
}

void SpecialParksHUD::OnSetupParkTokens(bool available) {
    m_tokensAvailable = available;
    ShowRoot();
    if (!available) {
        if (m_tokenBoosterBadge) m_tokenBoosterBadge->SetActive(false);
        if (m_tokensText) m_tokensText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::SPECIAL_PARK_TOKENS_TOTAL), {"0"}));
        if (m_remainingTime) m_remainingTime->StopTimer();
        return;
    }
    if (m_tokens) m_tokens->AmendParkTokenValue();
    const int32_t total = m_tokens ? m_tokens->TokensCurrentPark() : 0;
    if (m_tokensText) m_tokensText->SetText(StringExtension::FormatPlaceholders(Tr(TextKeys::SPECIAL_PARK_TOKENS_TOTAL), {std::to_string(total)}));
    if (auto* record = CurrentRecord(); record && m_remainingTime) {
        m_remainingTime->m_descriptionStrId = "POPUP_SPECIAL_PARK_REMAINING_TIME";
        m_remainingTime->SetTimer(m_serverTimerManager, record->parkFinishDate, true, 1.0f);
    }
    ShowBooster(m_tokens ? m_tokens->TokensBoosterCurrentPark() : 1.0f);
}

void SpecialParksHUD::ShowBooster(float multiplier) {
    if (m_tokenBoosterBadge) m_tokenBoosterBadge->SetActive(multiplier != 1.0f);
    if (m_tokenBoosterText) m_tokenBoosterText->SetText("x" + ShortNumber(multiplier));
}

void SpecialParksHUD::OnSetupParkGoals(bool available) {
    m_goalsAvailable = available;
    if (m_asyncProcessor) {
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_asyncProcessor->StopRoutine(m_claimRoutine);
    }
    m_progressRoutine.reset();
    m_claimRoutine.reset();
    m_claimingRewards = false;
    m_goalThresholds.clear();
    if (!available || !m_goals) return;
    for (const auto& goal : m_goals->GoalsCurrentPark()) m_goalThresholds.push_back(goal.tokens);
    m_currentVisualRatio = m_targetVisualRatio = 1.f;
    const auto [previous, next] = ParkGoalsService::GoalIndices(m_goals->GoalsCurrentPark(), m_goals->PendingGoalsCurrentPark());
    OnUpdateGoals(previous, next, m_tokens ? m_tokens->TokensCurrentPark() : 0, true);
}

void SpecialParksHUD::OnUpdateGoals(int previous, int next, int total, bool instant) {
    if (m_claimingRewards || !m_goalsAvailable) return;
    if (m_asyncProcessor) {
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_progressRoutine = m_asyncProcessor->StartRoutine(ProgressRoutine(previous, next, total, instant, m_alive));
    }
}

Engine::Routine SpecialParksHUD::ProgressRoutine(int previous, int next, int total, bool instant, std::weak_ptr<bool> alive) {
    if (!instant) {
        co_await Engine::Wait::Seconds(kTokenBarDelay);
        auto a = alive.lock();
        if (!a || !*a) co_return;
    }
    auto* record = CurrentRecord();
    const bool waiting = record && record->listGoalsToClaim && !record->listGoalsToClaim->empty();
    if (m_claimRewardsButton) m_claimRewardsButton->gameObject()->SetActive(!m_claimingRewards && waiting);
    // The goals sit evenly along the bar: goal i at (i + 1) / n of its width.
    float ratio = 1.f;
    const int count = static_cast<int>(m_goalThresholds.size());
    if (previous < next && count > 0) {
        const float low = previous >= 0 && previous < count ? static_cast<float>(m_goalThresholds[static_cast<size_t>(previous)]) : 0.f;
        const float high = next >= 0 && next < count ? static_cast<float>(m_goalThresholds[static_cast<size_t>(next)]) : 0.f;
        if (low != 0.f || high != 0.f) {
            const float r = high > low ? (static_cast<float>(total) - low) / (high - low) : 1.f;
            ratio = (static_cast<float>(previous + 1) + std::clamp(r, 0.f, 1.f)) / static_cast<float>(count);
        }
    }
    SetFill(ratio, instant);
}

void SpecialParksHUD::SetFill(float ratio, bool instant) {
    m_targetVisualRatio = ratio;
    if (instant || ratio < m_currentVisualRatio) m_currentVisualRatio = ratio;
    if (m_barContentImage) m_barContentImage->sizeDelta = {m_barWidth * m_currentVisualRatio, m_barContentImage->sizeDelta.y};
}

void SpecialParksHUD::Update() {
    if (m_currentVisualRatio >= m_targetVisualRatio) return;
    m_currentVisualRatio = std::min(m_currentVisualRatio + kBarFillSpeed * Engine::Time::deltaTime(), m_targetVisualRatio);
    if (m_barContentImage) m_barContentImage->sizeDelta = {m_barWidth * m_currentVisualRatio, m_barContentImage->sizeDelta.y};
}

void SpecialParksHUD::OnClaimTapped() {
    if (m_claimingRewards || (m_popupController && m_popupController->IsAnyPopupActiveOrLoading())) return;
    m_claimingRewards = true;
    if (m_claimRewardsButton) m_claimRewardsButton->gameObject()->SetActive(false);
    if (m_asyncProcessor) {
        m_asyncProcessor->StopRoutine(m_claimRoutine);
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_claimRoutine = m_asyncProcessor->StartRoutine(ClaimRoutine(m_alive));
    }
}

Engine::Routine SpecialParksHUD::ClaimRoutine(std::weak_ptr<bool> alive) {
    EventManager::Instance().Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    co_await Engine::Wait::Seconds(kDelaySecondsManualClaimRewards);
    auto a = alive.lock();
    if (!a || !*a) co_return;
    auto current = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    if (m_goals && current) m_goals->ClaimParkGoals(*current);
    m_claimingRewards = false;
    EventManager::Instance().Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
}

void SpecialParksHUD::OnGoalsTapped() {
    if (m_claimingRewards) return;
    auto current = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    if (!current) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popup::SpecialParkGoals,
        .force = false,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata({{PC::PARK_ID, *current}, {PC::SOURCE_POPUP, Popup::Unknown}})});
}

void SpecialParksHUD::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (std::find(m_popupsThatHideThisObject.begin(), m_popupsThatHideThisObject.end(), e.type) == m_popupsThatHideThisObject.end())
        return;
    m_hiddenByPopup = e.active;
    ShowRoot();
}

}  // namespace Bustlefield::ParkFeatures

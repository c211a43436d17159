/*
 * Runs two pieces of the HUD: the button that leads between the main park and a special park, and
 * the panel of tokens, goals and rewards of a special park. The button is rebuilt or removed as
 * the parks manager's events arrive, and a tap on it or on the portal ends in a popup request, not
 * in a direct change of park. The panel follows the token and goal services: setup events build
 * its content, later updates move the bar through routines, and Update animates the fill. Both
 * pieces hold plain pointers to services, so lifetimes are checked before handlers are removed.
 */
#include "Game/park_features/seasonal/SeasonalParksHUD.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParkGoalsService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/park_features/seasonal/ParkGoalsService.h"
#include "Game/park_features/seasonal/ParkPortal.h"
#include "Game/park_features/seasonal/ParksTokenItem.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/types/shop/ShopCategory.h"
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

// Without a clock service the time comes from the timer manager's static PublishedDateTime, so the
// date checks below still have a value to compare with.
Engine::DateTime Now(Clock::IServerTimerManager* clock) {
    return clock ? clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

// Looks up the saved record of one park. Null covers each way of having none: no player service,
// data not loaded yet, no parks map, an unknown id or an empty entry. Callers have to check for
// it.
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
    // Anchors and pivot are the parent's top left corner, so the offset puts the container 300 to
    // the right of it and 24 down.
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

// Handlers are registered under this as their key, which is what lets Unsubscribe take them out
// again. The call to Unsubscribe at the top keeps a second Construct from leaving handlers on the
// earlier manager. Without a manager no button is made, but portal taps are still heard.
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
        // The end of the park's countdown only removes the button. A new one appears when one of
        // the other events finds a reason for it.
        m_parksManager->ParkCountdownFinished().Add(this, [this](const std::string&) { RemoveButton(); });
        m_parksManager->ParkCleared().Add(this, [this](const std::string&) { UpdateParkButton(); });
    }
    m_subscriptions.Listen<ParkPortalTappedEvent>(this, &ParksHUDController::OnPortalTapped);
    // Bound after the park was made current (a restart into a park): catch up at once.
    UpdateParkButton();
}

// m_parksManager is a plain pointer, so it is touched only while the project's services are alive.
// The event subscription and the text listener do not go through the manager and are dropped in
// either case.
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

// Keeps at most one text listener. The old one must be stopped before m_buttonTextId is
// overwritten, because stopping needs the id it was started with. An empty id only stops
// listening.
void ParksHUDController::ListenToHeaderText(const std::string& id) {
    using VModules::Localization::Localization;
    using VModules::Localization::TextListener;
    if (!m_buttonTextId.empty()) Localization::StopListeningForChanges(m_buttonTextId, TextListener::Of(this, &ParksHUDController::OnHeaderText));
    m_buttonTextId = id;
    // The listener hears the current text at once, and again at every change of language.
    if (!m_buttonTextId.empty()) Localization::StartListeningForChanges(m_buttonTextId, TextListener::Of(this, &ParksHUDController::OnHeaderText));
}

// The button is looked up at each call, so a text that arrives when there is no button is ignored.
void ParksHUDController::OnHeaderText(const std::string& text) {
    if (auto* button = CurrentButton(); button && button->m_headerText) button->m_headerText->SetText(text);
}

void ParksHUDController::OnDestroy() {
    Unsubscribe();
    m_parksManager = nullptr;
}

// The Ref to the button's root turns empty once the object is destroyed, while the element pointer
// beside it would keep its old value. The pointer is therefore handed out only as long as the Ref
// holds.
ParksSystem::ParksHUDButtonElement* ParksHUDController::CurrentButton() const {
    return m_currentButtonObject ? m_currentParksHUDButtonElement : nullptr;
}

// May be called when there is no button. The callback is cleared before the object is destroyed,
// so a tap that still reaches the old button finds nothing to call.
void ParksHUDController::RemoveButton() {
    if (auto* go = m_currentButtonObject.Get()) {
        if (m_currentParksHUDButtonElement) m_currentParksHUDButtonElement->LoadParkButtonClicked = nullptr;
        Engine::GameObject::Destroy(go);
    }
    m_currentButtonObject = {};
    m_currentParksHUDButtonElement = nullptr;
    ListenToHeaderText("");
}

// Replaces the button according to the current park: in a special park it leads to the main park,
// in the main park to the available special park. With no current park the method returns before
// RemoveButton, so a button that exists is kept.
void ParksHUDController::UpdateParkButton() {
    const auto* park = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!park) return;
    RemoveButton();
    ParksSystem::ParksHUDButtonElement* button = nullptr;
    if (park->parkType == ParksSystem::ParkType::Special) {
        button = m_parksViewFactory ? m_parksViewFactory->CreateParkButtonElement(PC::MAIN_PARK_ID) : nullptr;
        if (button) {
            // The way back to the main park has no date to count down to, so both extra lines are
            // switched off.
            button->ShowTimer(false);
            button->ShowHeader(false);
        }
    } else if (park->parkType == ParksSystem::ParkType::Main && !m_parksManager->SpecialParkAvailable().empty()) {
        const std::string special = m_parksManager->SpecialParkAvailable();
        const auto* record = RecordIn(m_playerService, special);
        // With a start at 10:00 and a finish at 20:00, a time of 9:00 gives the soon header and a
        // countdown to 10:00, and 15:00 gives the open header and a countdown to 20:00. At exactly
        // 20:00 neither comparison holds and no button is made.
        const auto now = Now(m_serverTimerManager);
        if (record && (now < record->parkStartDate || now < record->parkFinishDate)) {
            button = m_parksViewFactory ? m_parksViewFactory->CreateParkButtonElement(special) : nullptr;
            if (button) {
                const bool soon = now < record->parkStartDate;
                if (button->m_timerElement)
                    button->m_timerElement->SetTimer(m_serverTimerManager, soon ? record->parkStartDate : record->parkFinishDate,
                                                     true, 1.0f);
                // Follows the settings' language button, as the park's name below does.
                if (button->m_headerText) Popups::Localize(button->m_headerText, soon ? kSoon : kOpen);
                button->ShowTimer(true);
                button->ShowHeader(true);
            }
        }
    }
    // The previous button is already gone here, so returning leaves the HUD without one.
    if (!button) return;
    // The button reads the name of the park it leads to.
    if (const auto* target = m_parksManager->Parks() ? m_parksManager->Parks()->TryGet(button->ParkId()) : nullptr)
        if (auto* label = button->m_button ? button->m_button->GetComponentInChildren<Text>() : nullptr)
            if (!target->ParkNameLocalizationKey.empty()) Popups::Localize(label, target->ParkNameLocalizationKey);
    m_currentParksHUDButtonElement = button;
    // The factory's clone is the template's root; the element may sit below it.
    Engine::Transform* root = button->transform();
    while (root->parent()) root = root->parent();
    m_currentButtonObject = Engine::Ref<Engine::GameObject>(root->gameObject());
    button->LoadParkButtonClicked = [this](const std::string& id) { LoadPark(id, PC::ENTRY_ICON); };
    // The tap goes through the element's callback and not straight to LoadPark, so that
    // RemoveButton can silence it by clearing LoadParkButtonClicked.
    if (button->m_button) {
        auto* element = button;
        button->m_button->OnTap().AddListener([element] {
            if (element->LoadParkButtonClicked) element->LoadParkButtonClicked(element->ParkId());
        });
    }
    // The clone is attached only after its root has been found. With the container as parent, the
    // climb above would run past the clone to the top of the HUD, and RemoveButton would later
    // destroy that object.
    root->SetParent(m_parkButtonsContainer, false);
    root->SetLocalScale({1, 1, 1});
    // This has to follow the assignment of the current button: the listener is called at once with
    // the present text, and OnHeaderText writes only to CurrentButton. In a special park the
    // header is hidden, so no listener is needed.
    if (park->parkType == ParksSystem::ParkType::Main) {
        const auto* record = RecordIn(m_playerService, button->ParkId());
        ListenToHeaderText(record && Now(m_serverTimerManager) < record->parkStartDate ? kSoon : kOpen);
    }
}

void ParksHUDController::OnPortalTapped(const ParkPortalTappedEvent& e) {
    LoadPark(e.parkId, PC::ENTRY_PORTAL);
}

// Answers a tap with a popup. A special park's interface is loaded first, because the welcome
// popup comes with it, and the request is raised from the loader's callback; without a loader it
// is raised at once. entrySource is captured as a bare pointer, so the string must outlive the
// load. Both callers pass one of the ParkConstants values.
void ParksHUDController::LoadPark(const std::string& parkId, const char* entrySource) {
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    const auto* target = parks ? parks->TryGet(parkId) : nullptr;
    if (target && target->parkType == ParksSystem::ParkType::Special) {
        m_parkIdToEnter = parkId;
        auto open = [this, entrySource] {
            EventManager::Instance().Raise(Popups::OpenPopupRequest{
                .popup = Popup::SpecialParkWelcome,
                .force = false,
                .reason = Popups::PopupReason::ParksSystem,
                .metadata = Popups::MakeMetadata({{PC::PARK_ID, m_parkIdToEnter}, {PC::ENTRY_SOURCE, std::string(entrySource)}})});
            m_parkIdToEnter.clear();
        };
        if (m_parksLoader)
            m_parksLoader->LoadParkUI(parkId, open);
        else
            open();
        return;
    }
    // Reached for the main park, and also for an id that is not in the manager's list, since
    // target is null then.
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
    rect->sizeDelta = {560, 260};
    auto* hudPart = holder->AddComponent<SpecialParksHUD>();
    // The visible parts hang under this child. Hiding m_root therefore leaves the holder and its
    // component active, able to hear the events that bring the panel back.
    auto* root = CreateUIObject("Root", holder->transform());
    root->GetComponent<RectTransform>()->Stretch();
    hudPart->m_root = root;
    auto place = [](Engine::GameObject* go, Engine::Vector2 at, Engine::Vector2 size) {
        auto* r = go->GetComponent<RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return r;
    };
    auto text = [&](const char* name, Engine::Transform* parent, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
        auto* go = CreateUIObject(name, parent);
        place(go, at, size);
        auto* t = go->AddComponent<Text>();
        t->fontSize = fontSize;
        t->raycastTarget = false;
        return t;
    };
    hudPart->m_tokenItem = ParksTokenItem::Build("TokenItem", root->transform(), {-135, 104}, {150, 44}, 34);
    // The booster's badge and its message both lead to the shop's token boosters.
    auto badge = Popups::BuildButton("TokenBoosterBadge", root->transform(), "x1", false);
    place(badge.button->gameObject(), {50, 104}, {100, 44});
    hudPart->m_tokenBoosterBadgeButton = badge.button;
    hudPart->m_tokenBoosterText = badge.label;
    auto message = Popups::BuildButton("TokenBoosterMessage", root->transform(), Tr(TextKeys::SPECIAL_PARK_GET_TOKEN_BOOSTERS), false);
    Popups::Localize(message.label, TextKeys::SPECIAL_PARK_GET_TOKEN_BOOSTERS);
    place(message.button->gameObject(), {35, 50}, {190, 44});
    hudPart->m_tokenBoosterMessageButton = message.button;
    auto* remaining = text("RemainingTime", root->transform(), {-170, 50}, {220, 40}, 26);
    hudPart->m_remainingTime = remaining->gameObject()->AddComponent<UIWidgets::TimerElement>();
    hudPart->m_remainingTime->m_text = remaining;
    auto* bar = CreateUIObject("Bar", root->transform());
    place(bar, {0, -6}, {400, 22});
    bar->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.2f, 0.15f, 0.25f, 0.8f);
    // Both fills are pinned to the middle of the bar's left edge. As their two anchors coincide,
    // sizeDelta.x is the width itself, and a wider fill grows to the right only.
    auto fill = [&](const char* name, Engine::Color color) {
        auto* go = CreateUIObject(name, bar->transform());
        auto* r = go->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0.5f};
        r->sizeDelta = {0, 22};
        go->AddComponent<Engine::UI::Image>()->color = color;
        return r;
    };
    // The second fill, drawn first, shows where the first one is growing to.
    hudPart->m_barContentDiffImage = fill("FillTarget", Engine::Color(1.f, 0.85f, 0.45f, 0.9f));
    hudPart->m_barContentImage = fill("Fill", Engine::Color(0.95f, 0.55f, 0.1f, 1));
    hudPart->m_barContentDiffImage->gameObject()->SetActive(false);
    // The rewards row lies over the bar: one icon per goal, a separator between two.
    auto* rewards = CreateUIObject("Rewards", bar->transform());
    auto* rewardsRect = rewards->GetComponent<RectTransform>();
    rewardsRect->anchorMin = {0, 0};
    rewardsRect->anchorMax = {1, 1};
    rewardsRect->SetOffsetMin({0, 0});
    rewardsRect->SetOffsetMax({0, 0});
    hudPart->m_parentRewardsContainer = rewards->transform();
    // A hidden pattern that lies outside the rewards row. OnSetupParkGoals copies its size and
    // colour into the separators it creates.
    auto* separator = CreateUIObject("RewardSeparator", holder->transform());
    place(separator, {0, 0}, {4, 30});
    separator->AddComponent<Engine::UI::Image>()->color = Engine::Color(1, 1, 1, 0.9f);
    separator->SetActive(false);
    hudPart->m_rewardSeparator = separator;
    auto goals = Popups::BuildButton("GoalsButton", root->transform(), Tr(TextKeys::SPECIAL_PARK_GOALS_BUTTON), false);
    Popups::Localize(goals.label, TextKeys::SPECIAL_PARK_GOALS_BUTTON);
    place(goals.button->gameObject(), {-140, -90}, {240, 70});
    hudPart->m_openGoalsPopupButton = goals.button;
    auto claim = Popups::BuildButton("ClaimRewardsButton", root->transform(), Tr(TextKeys::CLAIM_REWARDS), false);
    Popups::Localize(claim.label, TextKeys::CLAIM_REWARDS);
    place(claim.button->gameObject(), {140, -90}, {240, 70});
    hudPart->m_claimRewardsButton = claim.button;
    // Stays hidden until ProgressRoutine finds a goal waiting to be claimed.
    claim.button->gameObject()->SetActive(false);
    // The goals popup and the confirmation of going back are not in this list, so the panel stays
    // visible when they open.
    hudPart->m_popupsThatHideThisObject = {Popup::SpecialParkWelcome, Popup::SpecialParkResults, Popup::Shop};
    // Hidden from the start; ShowRoot reveals it once the token service reports tokens for the
    // park.
    root->SetActive(false);
    return hudPart;
}

void SpecialParksHUD::InjectFrom(Engine::DI::Container& c) {
    Unsubscribe();
    m_life = ServiceLifetimes::Of(c);
    Construct(c.TryResolve<IParkTokensService>(), c.TryResolve<IParkGoalsService>(), c.TryResolve<Rewards::IRewardsViewFactory>(),
              c.TryResolve<Progress::IPlayerService>(), c.TryResolve<ParksSystem::IParksManager>(),
              c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<Popups::PopupController>(), c.TryResolve<IAsyncProcessor>());
}

// Connects the panel to its services and buttons but draws nothing itself. The content comes with
// the SetupParkTokens and SetupParkGoals events, so the panel has to be constructed before they
// are raised to show a park. A missing service leaves its part of the panel without updates.
void SpecialParksHUD::Construct(IParkTokensService* tokens, IParkGoalsService* goals, Rewards::IRewardsViewFactory* rewardViews,
                                Progress::IPlayerService* player, ParksSystem::IParksManager* parks,
                                Clock::IServerTimerManager* clock, Popups::PopupController* popups, IAsyncProcessor* async) {
    Unsubscribe();
    m_tokens = tokens;
    m_goals = goals;
    m_rewardsViewFactory = rewardViews;
    m_playerService = player;
    m_parksManager = parks;
    m_serverTimerManager = clock;
    m_popupController = popups;
    m_asyncProcessor = async;
    if (m_tokens) {
        m_tokens->SetupParkTokens().Add(this, [this](bool available) { OnSetupParkTokens(available); });
        m_tokens->TokensUpdated().Add(this, [this](const std::string&, int32_t, int32_t total) {
            if (m_tokenItem) m_tokenItem->SetTokens(total, true);
        });
        m_tokens->TokensBoosterUpdated().Add(this, [this](float multiplier) { ShowBooster(multiplier); });
    }
    if (m_goals) {
        m_goals->SetupParkGoals().Add(this, [this](bool available) { OnSetupParkGoals(available); });
        // Updates during play are passed on as not instant, so the bar waits for m_tokenBarDelay
        // and then grows. Only InitialFillRoutine asks for an instant change.
        m_goals->UpdateGoals().Add(this, [this](int previous, int next, int total) { OnUpdateGoals(previous, next, total, false); });
    }
    auto listen = [this](VModules::Buttons::VButtonUI* button, std::function<void()> fn) {
        m_taps.Listen(button, std::move(fn));
    };
    listen(m_openGoalsPopupButton, [this] { OnGoalsTapped(); });
    listen(m_claimRewardsButton, [this] { OnClaimTapped(); });
    listen(m_tokenBoosterMessageButton, [this] { OnBoosterTapped(); });
    listen(m_tokenBoosterBadgeButton, [this] { OnBoosterTapped(); });
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SpecialParksHUD::OnPopupStatusChanged);
}

// The handlers capture this, so one left behind in a living service would call into a destroyed
// panel. They are removed by the key they were added with. When the context has ended, m_tokens
// and m_goals must not be touched, and only the panel's own subscriptions are cleared.
void SpecialParksHUD::Unsubscribe() {
    if (!m_life.ContextAlive()) {
        // The services went with their context; the buttons go with this object.
        m_taps.Clear();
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
    m_taps.Clear();
    m_subscriptions.Clear();
}

// The processor is called only while the project is alive, as it is held by a plain pointer. The
// handles are reset in either case, so none is left from an earlier setup.
void SpecialParksHUD::StopRoutines() {
    if (m_asyncProcessor && m_life.ProjectAlive()) {
        m_asyncProcessor->StopRoutine(m_initialFillRoutine);
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_asyncProcessor->StopRoutine(m_claimRoutine);
    }
    m_initialFillRoutine.reset();
    m_progressRoutine.reset();
    m_claimRoutine.reset();
}

// The shared flag goes down first. Each routine holds a weak reference to it and tests it after a
// wait, so a routine that resumes when the processor could no longer be told to stop ends without
// touching this object.
void SpecialParksHUD::OnDestroy() {
    *m_alive = false;
    StopRoutines();
    Unsubscribe();
    ClearRewards();
    m_tokens = nullptr;
    m_goals = nullptr;
    m_rewardsViewFactory = nullptr;
}

// Gives the record of the current park, unlike RecordIn, which searches by id. Null until the
// player's data is loaded and while no current record is set.
Progress::ParkData* SpecialParksHUD::CurrentRecord() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

// The two conditions are kept as separate flags because their events come independently. A popup
// that closes while the tokens are unavailable thus does not reveal the panel.
void SpecialParksHUD::ShowRoot() {
    if (m_root) m_root->SetActive(m_tokensAvailable && !m_hiddenByPopup);
}

void SpecialParksHUD::OnSetupParkTokens(bool available) {
    m_tokensAvailable = available;
    ShowRoot();
    // Clears what the previous park left behind: the count goes back to 0, the countdown stops and
    // both booster buttons are hidden.
    if (!available) {
        if (m_tokenBoosterBadgeButton) m_tokenBoosterBadgeButton->gameObject()->SetActive(false);
        if (m_tokenBoosterMessageButton) m_tokenBoosterMessageButton->gameObject()->SetActive(false);
        if (m_tokenItem) m_tokenItem->SetTokens(0, false);
        if (m_remainingTime) m_remainingTime->StopTimer();
        return;
    }
    // Comes before the total is read below, so that the panel shows the value after the amendment.
    if (m_tokens) m_tokens->AmendParkTokenValue();
    if (m_tokenItem) m_tokenItem->SetTokens(m_tokens ? m_tokens->TokensCurrentPark() : 0, false);
    if (auto* record = CurrentRecord(); record && m_remainingTime) {
        m_remainingTime->m_descriptionStrId = "POPUP_SPECIAL_PARK_REMAINING_TIME";
        m_remainingTime->SetTimer(m_serverTimerManager, record->parkFinishDate, true, 1.0f);
    }
    ShowBooster(m_tokens ? m_tokens->TokensBoosterCurrentPark() : 1.0f);
}

// A multiplier of 1 counts as no booster: the badge is hidden, while the message that leads to the
// shop stays. With 1.5 the badge appears and reads x1.5.
void SpecialParksHUD::ShowBooster(float multiplier) {
    if (m_tokenBoosterBadgeButton) m_tokenBoosterBadgeButton->gameObject()->SetActive(multiplier != 1.0f);
    if (m_tokenBoosterMessageButton) m_tokenBoosterMessageButton->gameObject()->SetActive(true);
    if (m_tokenBoosterText) m_tokenBoosterText->SetText("x" + ShortNumber(multiplier));
}

// Shop is one of the popups that hide the panel, so the panel disappears when the shop reports
// itself active and returns when it reports the opposite.
void SpecialParksHUD::OnBoosterTapped() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popup::Shop,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::Shop,
                                                            .metadata = Popups::MakeMetadata({{"shopCategory", Shops::ShopCategory::TokenBoosters}})});
}

// Icons and separators are held through Ref, so those already destroyed are skipped. Both lists
// are emptied together because the bar's calculations read them by the same goal index.
void SpecialParksHUD::ClearRewards() {
    for (auto& [icon, threshold] : m_visualRewardsTokens)
        if (auto* tile = icon.Get()) Engine::GameObject::Destroy(tile->gameObject());
    for (auto& separator : m_listRewardSeparators)
        if (auto* go = separator.Get()) Engine::GameObject::Destroy(go);
    m_visualRewardsTokens.clear();
    m_listRewardSeparators.clear();
}

// Rebuilds the rewards row. The routines are stopped first because they work on the lists cleared
// here. A claim that is cut short this way does not reach its own reset of m_claimingRewards, so
// the flag is cleared by hand; otherwise OnUpdateGoals would go on ignoring updates.
void SpecialParksHUD::OnSetupParkGoals(bool available) {
    m_goalsAvailable = available;
    StopRoutines();
    m_claimingRewards = false;
    ClearRewards();
    if (!available || !m_goals) return;
    const auto& goals = m_goals->GoalsCurrentPark();
    const float count = static_cast<float>(goals.size());
    const float width = m_parentRewardsContainer ? m_parentRewardsContainer->gameObject()->GetComponent<RectTransform>()->rect().width : 0.f;
    for (size_t i = 0; i < goals.size(); ++i) {
        const auto& goal = goals[i];
        // The row splits the bar into one cell per goal: the icon in its middle, a separator at its end.
        const float cell = count > 0 ? width / count : 0.f;
        // Positions are measured from the middle of the bar. With a width of 400 and four goals a
        // cell is 100 wide: goal 0 starts at -200, its icon stands at -150 and its separator at
        // -100; goal 1 has its icon at -50 and its separator at 0.
        const float left = -width / 2 + cell * static_cast<float>(i);
        Rewards::VisualRewardElement* icon = nullptr;
        // Only a goal's first reward is drawn. A goal without rewards, or a scene without the view
        // factory, ends in the error branch below.
        if (m_rewardsViewFactory && goal.rewards && !goal.rewards->empty())
            icon = m_rewardsViewFactory->CreateVisualReward(goal.rewards->front(), false, m_parentRewardsContainer);
        if (icon) {
            auto* r = icon->GetComponent<RectTransform>();
            if (!r) r = icon->gameObject()->AddComponent<RectTransform>();
            r->anchorMin = r->anchorMax = r->pivot = {0.5f, 0.5f};
            r->anchoredPosition = {left + cell / 2, 0};
            r->sizeDelta = m_sizeRewards;
            icon->transform()->SetLocalScale({1, 1, 1});
            icon->ShowHighlighted(false);
            icon->ShowRewardPlate(false);
            icon->SetKeyArtOffset(m_offsetKeyArtReward.x, m_offsetKeyArtReward.y);
            icon->SetKeyArtClaimedOffset(m_offsetKeyArtReward.x, m_offsetKeyArtReward.y);
            icon->ChangeCheckmarkColor(m_checkmarkColor);
        } else {
            BFTLogger::LogError("[SpecialParksHUD] no reward icon for the goal of " + std::to_string(goal.tokens) + " tokens");
        }
        // Added even when there is no icon, so that position i in this list stays goal i. RatioFor
        // needs the threshold in any case, and the code that uses the icon checks it for null.
        m_visualRewardsTokens.emplace_back(Engine::Ref<Rewards::VisualRewardElement>(icon), goal.tokens);
        // Separator i closes cell i and the last cell has none, so three goals give two
        // separators.
        if (i + 1 < goals.size() && m_rewardSeparator) {
            auto* separator = CreateUIObject("RewardSeparator " + std::to_string(i), m_parentRewardsContainer);
            auto* r = separator->GetComponent<RectTransform>();
            const auto* shape = m_rewardSeparator->GetComponent<RectTransform>();
            r->sizeDelta = shape ? shape->sizeDelta : Engine::Vector2{4, 30};
            r->anchoredPosition = {left + cell, 0};
            separator->transform()->SetLocalScale({1, 1, 1});
            auto* image = separator->AddComponent<Engine::UI::Image>();
            if (const auto* look = m_rewardSeparator->GetComponent<Engine::UI::Image>()) image->color = look->color;
            image->raycastTarget = false;
            m_listRewardSeparators.emplace_back(separator);
        }
    }
    if (m_asyncProcessor) m_initialFillRoutine = m_asyncProcessor->StartRoutine(InitialFillRoutine(m_alive));
}

// Brings the bar to the saved state without animation. Waiting for the end of the frame gives the
// layout time to settle before widths are measured. The panel may be destroyed during the wait, so
// the flag is tested before a member is read; it is passed by value, which gives the routine its
// own copy.
Engine::Routine SpecialParksHUD::InitialFillRoutine(std::weak_ptr<bool> alive) {
    co_await Engine::Wait::EndOfFrame();
    auto a = alive.lock();
    if (!a || !*a || !m_goals) co_return;
    if (auto* parent = m_barContentImage ? m_barContentImage->parentRect() : nullptr) {
        // Two widths are kept because two units are in use: the bar's own width for sizeDelta, and
        // its width on the canvas for comparison with the separator positions from SeparatorX. The
        // two can differ when the canvas or the bar is scaled.
        m_widthProgressBar = parent->rect().width;
        m_globalWidthProgressBar = parent->CanvasRect().width;
    }
    // Equal ratios keep Update idle. The full bar is a starting state that the instant update at
    // the end of this routine replaces.
    m_currentVisualRatio = m_targetVisualRatio = 1.f;
    DrawFill();
    if (m_barContentDiffImage) m_barContentDiffImage->gameObject()->SetActive(false);
    const auto [previous, next] = ParkGoalsService::GoalIndices(m_goals->GoalsCurrentPark(), m_goals->PendingGoalsCurrentPark());
    OnUpdateGoals(previous, next, m_tokens ? m_tokens->TokensCurrentPark() : 0, true);
}

// Ignored during a claim, so the icons that ClaimRoutine has just marked are not redrawn halfway.
// A new update replaces one that is still waiting: three gains of tokens within the delay lead to
// a single redraw with the last total.
void SpecialParksHUD::OnUpdateGoals(int previous, int next, int total, bool instant) {
    if (m_claimingRewards || !m_goalsAvailable) return;
    if (m_asyncProcessor) {
        m_asyncProcessor->StopRoutine(m_progressRoutine);
        m_progressRoutine = m_asyncProcessor->StartRoutine(ProgressRoutine(previous, next, total, instant, m_alive));
    }
}

// A goal is recognised by its token threshold alone, so two goals with the same threshold would
// both count as waiting.
bool SpecialParksHUD::GoalWaiting(int32_t threshold) const {
    const auto* record = CurrentRecord();
    if (!record || !record->listGoalsToClaim) return false;
    for (const auto& goal : *record->listGoalsToClaim)
        if (goal && goal->tokens == threshold) return true;
    return false;
}

// Gives the canvas x of a separator's centre. Separators that ProgressRoutine has hidden stay in
// the list and are still measured, as the next cell starts where they stand. An index out of range
// or a destroyed separator gives 0.
float SpecialParksHUD::SeparatorX(int index) const {
    if (index < 0 || index >= static_cast<int>(m_listRewardSeparators.size())) return 0.f;
    const auto* go = m_listRewardSeparators[static_cast<size_t>(index)].Get();
    const auto* r = go ? go->GetComponent<RectTransform>() : nullptr;
    return r ? r->CanvasRect().center().x : 0.f;
}

// Turns a token total into the share of the bar to fill. The cells are equally wide although the
// thresholds need not be evenly spaced, so the total is placed first between two thresholds and
// then between the matching separators. A negative previous means that no goal has been reached
// and counts from 0 tokens. When previous is not below next there is no goal left to aim at and
// the bar is full.
float SpecialParksHUD::RatioFor(int previous, int next, int total) const {
    if (previous >= next) return 1.f;
    const int count = static_cast<int>(m_visualRewardsTokens.size());
    auto threshold = [&](int i) {
        return i >= 0 && i < count ? static_cast<float>(m_visualRewardsTokens[static_cast<size_t>(i)].second) : 0.f;
    };
    const float low = threshold(previous);
    const float high = threshold(next);
    // With an empty row, for instance, neither index leads to a threshold. There is nothing to
    // measure against, and the bar is shown full.
    if (low == 0.f && high == 0.f) return 1.f;
    const float r = high != low ? (static_cast<float>(total) - low) / (high - low) : 1.f;
    const float fillX = m_barContentImage ? m_barContentImage->CanvasRect().x : 0.f;
    const float width = m_globalWidthProgressBar;
    // The canvas width is measured in InitialFillRoutine. As long as it is 0, the plain share
    // between the thresholds has to do.
    if (width <= 0.f) return r;
    float start = 0.f;
    float end = 0.f;
    // Take thresholds 10, 30 and 60 on a bar from x 0 to 300, with separators at 100 and 200. A
    // total of 5 is half way to 10 and gives 50 / 300, about 0.17. A total of 20 is half way from
    // 10 to 30 and gives 150 / 300, which is 0.5.
    if (next < count - 1) {
        start = previous < 0 ? fillX : SeparatorX(previous);
        end = SeparatorX(next);
    } else if (!m_listRewardSeparators.empty()) {
        // The last goal has no separator at its end, so its cell runs from the last separator to
        // the bar's right edge. In the same example a total of 45 gives (200 + 0.5 * 100) / 300,
        // about 0.83.
        start = SeparatorX(static_cast<int>(m_listRewardSeparators.size()) - 1);
        end = fillX + width;
    } else {
        // A single goal has the whole bar as its cell, so the share of tokens is already the
        // answer: 20 of 50 gives 0.4.
        return r;
    }
    return (start + r * (end - start) - fillX) / width;
}

// Redraws the claim button, the icons and the fill. The record is read after the wait, so the
// icons show the goals as they stand then, while previous, next and total are those of the update
// that started the routine. An instant call skips the wait.
Engine::Routine SpecialParksHUD::ProgressRoutine(int previous, int next, int total, bool instant, std::weak_ptr<bool> alive) {
    if (!instant) {
        co_await Engine::Wait::Seconds(m_tokenBarDelay);
        auto a = alive.lock();
        if (!a || !*a) co_return;
    }
    auto* record = CurrentRecord();
    const bool waiting = record && record->listGoalsToClaim && !record->listGoalsToClaim->empty();
    if (m_claimRewardsButton) m_claimRewardsButton->gameObject()->SetActive(!m_claimingRewards && waiting);
    if (previous >= 0) {
        // Goals up to previous have been reached. One that is still in the record's list to claim
        // is highlighted; one that is not there shows as claimed. The separators behind the fill
        // are hidden, and the size check is needed because the last goal has none.
        for (size_t i = 0; i < m_visualRewardsTokens.size() && static_cast<int>(i) <= previous; ++i) {
            const bool goalWaiting = GoalWaiting(m_visualRewardsTokens[i].second);
            if (auto* icon = m_visualRewardsTokens[i].first.Get()) {
                icon->SetClaimed(!goalWaiting, !instant, true);
                icon->ShowHighlighted(goalWaiting);
            }
            if (i < m_listRewardSeparators.size())
                if (auto* separator = m_listRewardSeparators[i].Get()) separator->SetActive(false);
        }
    }
    SetFill(RatioFor(previous, next, total), instant);
}

// The ratio is a share of the bar's own width: 0.25 on a bar of 400 draws a fill of 100. The
// height is kept.
void SpecialParksHUD::DrawFill() {
    if (m_barContentImage) m_barContentImage->sizeDelta = {m_widthProgressBar * m_currentVisualRatio, m_barContentImage->sizeDelta.y};
}

// Without instant only the target moves here: the second fill jumps to it and Update lets the main
// fill catch up. With instant both ratios become equal, which also ends a growth that is under
// way.
void SpecialParksHUD::SetFill(float ratio, bool instant) {
    m_targetVisualRatio = ratio;
    if (instant) {
        m_currentVisualRatio = ratio;
        DrawFill();
        if (m_barContentDiffImage) m_barContentDiffImage->gameObject()->SetActive(false);
        return;
    }
    if (m_barContentDiffImage) {
        m_barContentDiffImage->gameObject()->SetActive(m_targetVisualRatio != m_currentVisualRatio);
        m_barContentDiffImage->sizeDelta = {m_widthProgressBar * m_targetVisualRatio, m_barContentDiffImage->sizeDelta.y};
    }
}

// Moves the fill by m_barFillSpeed, a share of the bar per second. std::min returns the target
// itself on the last step, so the test for exact equality ends the growth: from 0.48 with a step
// of 0.05 and a target of 0.5 the result is 0.5, not 0.53.
void SpecialParksHUD::Update() {
    if (m_currentVisualRatio == m_targetVisualRatio) return;
    // A lower target is taken at once; a higher one is grown to.
    m_currentVisualRatio = std::min(m_currentVisualRatio + m_barFillSpeed * Engine::Time::deltaTime(), m_targetVisualRatio);
    DrawFill();
    if (m_currentVisualRatio >= m_targetVisualRatio && m_barContentDiffImage) m_barContentDiffImage->gameObject()->SetActive(false);
}

// Refused while a claim is running or a popup is active or loading. The flag is raised before the
// routines are handled, and from then on further taps, goal updates and the goals button are
// ignored. A progress routine still in its delay is stopped, since it would redraw the icons from
// a record in which the goals are not claimed yet.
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

// Shows the claim first and carries it out afterwards: the waiting icons are marked, the delay
// passes, and then the goals service is called. The canvas input is blocked from the start until
// the claim has been handed over.
Engine::Routine SpecialParksHUD::ClaimRoutine(std::weak_ptr<bool> alive) {
    EventManager::Instance().Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    // The claimed icons stop calling for the claim at once: the goals service's update that
    // follows the claim comes while claiming and is not heard.
    for (auto& [icon, threshold] : m_visualRewardsTokens)
        if (auto* tile = icon.Get(); tile && GoalWaiting(threshold)) {
            tile->SetClaimed(true, true, true);
            tile->ShowHighlighted(false);
        }
    co_await Engine::Wait::Seconds(m_delaySecondsManualClaimRewards);
    auto a = alive.lock();
    if (!a || !*a) co_return;
    // The park is read after the delay, so the claim goes to the one that is current by then. With
    // none nothing is claimed, but the flag and the input blocker are released all the same.
    auto current = m_parksManager ? m_parksManager->CurrentParkId() : std::nullopt;
    if (m_goals && current) m_goals->ClaimParkGoals(*current);
    m_claimingRewards = false;
    EventManager::Instance().Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
}

// Does nothing without a current park, because the popup learns its park from the request's
// metadata. The source popup is Unknown, as the request comes from the HUD and not from another
// popup.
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

// A popup outside the list can neither hide nor reveal the panel. For a listed one the new state
// goes through ShowRoot, so that its closing does not override missing tokens.
void SpecialParksHUD::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (std::find(m_popupsThatHideThisObject.begin(), m_popupsThatHideThisObject.end(), e.type) == m_popupsThatHideThisObject.end())
        return;
    m_hiddenByPopup = e.active;
    ShowRoot();
}

}  // namespace Bustlefield::ParkFeatures

/*
 * Builds and runs the special park popups: welcome, goals, results and the confirmation for going
 * back. They share a bundle of services and find their park through the id in the popup's
 * metadata. Button handlers mostly note the choice and hide the popup; loading or unloading a park
 * waits for OnHidden. Welcome and goals open each other through popup requests that carry their
 * source. The results popup claims the goals, waits for the reward sequence, clears the park and
 * then leaves it.
 */
#include "Game/park_features/seasonal/SeasonalParkPopups.h"
#include "Game/park_features/seasonal/ParksTokenItem.h"

#include <algorithm>

#include "Engine/UI/UI.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/SeasonalParkEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IParkGoalsService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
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
constexpr const char* kOpenTime = "POPUP_SPECIAL_PARK_OPEN_TIME";
constexpr const char* kRemainingTime = "POPUP_SPECIAL_PARK_REMAINING_TIME";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Sets position and size and leaves anchors and pivot as they are, so the position is relative to
// whatever anchor the object already has.
RectTransform* Place(Engine::GameObject* go, Engine::Vector2 position, Engine::Vector2 size) {
    auto* rect = go->GetComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* AddText(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size, int fontSize,
              const std::string& text = {}) {
    auto* go = CreateUIObject(name, parent);
    Place(go, position, size);
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    t->SetText(text);
    return t;
}

// The root is the text's own object, so switching it off hides the text and its timer together.
CountdownLine AddCountdown(const std::string& name, Engine::Transform* parent, Engine::Vector2 position) {
    CountdownLine line;
    line.text = AddText(name, parent, position, {780, 56}, 34);
    line.root = line.text->gameObject();
    line.timer = line.root->AddComponent<UIWidgets::TimerElement>();
    line.timer->m_text = line.text;
    return line;
}

// Anchored to the middle of the parent's bottom edge: x runs left and right from the centre and y
// counts upwards from the bottom.
VModules::Buttons::VButtonUI* AddButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                                        Engine::Vector2 position, bool back = false) {
    auto b = Popups::BuildButton(name, parent, label, back);
    auto* rect = b.button->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = {300, 110};
    return b.button;
}

// The description id selects the wording around the time: one for the wait until opening, one for
// the time that remains.
void StartCountdown(const CountdownLine& line, Clock::IServerTimerManager* clock, Engine::DateTime date, const char* description) {
    if (!line.timer) return;
    line.timer->m_descriptionStrId = description;
    line.timer->SetTimer(clock, date, true, 1.0f);
}

// Without a timer manager the time published by ServerTimerManager is used, so the comparisons
// with the park's dates still have a clock.
Engine::DateTime Now(Clock::IServerTimerManager* clock) {
    return clock ? clock->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

}  // namespace

// ---- services -----------------------------------------------------------------------------
SpecialParkPopupServices SpecialParkPopupServices::From(Engine::DI::Container& c) {
    // Each service is optional here, which is why the popups test a pointer before they use it.
    SpecialParkPopupServices s;
    s.loader = c.TryResolve<ParksSystem::IParksLoader>();
    s.parks = c.TryResolve<ParksSystem::IParksManager>();
    s.player = c.TryResolve<Progress::IPlayerService>();
    s.clock = c.TryResolve<Clock::IServerTimerManager>();
    s.goals = c.TryResolve<IParkGoalsService>();
    s.tokens = c.TryResolve<IParkTokensService>();
    s.rewardViews = c.TryResolve<Rewards::IRewardsViewFactory>();
    return s;
}

// Searches the saved parks by id and not the current park, so a popup can show a park the player
// is not in. Null covers data not yet loaded, no saved parks, an unknown id and an empty entry.
Progress::ParkData* SpecialParkPopupServices::RecordOf(const std::string& parkId) const {
    if (!player || !player->IsPlayerDataLoaded()) return nullptr;
    auto& parksData = player->Progress().parksData;
    auto* entry = parksData ? parksData->TryGet(parkId) : nullptr;
    return entry && *entry ? entry->get() : nullptr;
}

const ParksSystem::ParkInfo* SpecialParkPopupServices::DefinitionOf(const std::string& parkId) const {
    const auto* all = parks ? parks->Parks() : nullptr;
    return all ? all->TryGet(parkId) : nullptr;
}

// The services can go before the popup does, so each is touched only while its owner is alive: the
// parks manager with the project, the goals service with the context. Welcome and goals come here
// from OnHide and once more from OnDestroy, so a second removal has to be harmless.
void SpecialParkPopup::StopListening() {
    if (m_services.parks && m_life.ProjectAlive()) {
        m_services.parks->ParkAnnouncementCountdownFinished().Remove(this);
        m_services.parks->ParkCountdownFinished().Remove(this);
    }
    if (m_services.goals && m_life.ContextAlive()) m_services.goals->UpdateGoals().Remove(this);
}

void SpecialParkPopup::OnDestroy() {
    StopListening();
    BasePopup::OnDestroy();
}

// Returns an empty string when the popup was opened without a park id.
std::string SpecialParkPopup::ParkId() const {
    const auto* id = MetadataValue<std::string>(PC::PARK_ID);
    return id ? *id : std::string();
}

std::string SpecialParkPopup::EntrySource() const {
    const auto* source = MetadataValue<std::string>(PC::ENTRY_SOURCE);
    return source ? *source : std::string();
}

// ---- welcome ------------------------------------------------------------------------------
SpecialParkWelcomePopup* SpecialParkWelcomePopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SpecialParkWelcomePopup", parent, Tr(TextKeys::POPUP_SPECIAL_PARK_WELCOME_TITLE),
                                      Tr(TextKeys::POPUP_SPECIAL_PARK_WELCOME_GO));
    // Switched off before the popup component is added, so the dialog stays hidden until it is
    // shown.
    layout.root->SetActive(false);
    layout.message->SetText(Tr(TextKeys::POPUP_SPECIAL_PARK_DESCRIPTION));
    auto* panel = layout.panel->transform();
    auto* popup = layout.root->AddComponent<SpecialParkWelcomePopup>();
    popup->m_okButton = layout.button;
    // The back key closes rather than enters.
    layout.button->m_respondToBackButton = false;
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {250, 100};
    popup->m_closeButton = AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {-250, 100}, true);
    popup->m_infoButton = AddButton("InfoButton", panel, Tr(TextKeys::SPECIAL_PARK_INFO_BUTTON), {0, 100});
    // Both lines sit at the same place, because RefreshState shows one and hides the other.
    popup->m_pendingToStart = AddCountdown("PendingToStart", panel, {0, -140});
    popup->m_pendingToFinish = AddCountdown("PendingToFinish", panel, {0, -140});
    return popup;
}

// Run on show and again when an announcement countdown ends, so an open popup can change from
// waiting to open. Without a record the park counts as closed and the button to enter stays
// hidden.
void SpecialParkWelcomePopup::RefreshState() {
    const auto* record = m_services.RecordOf(ParkId());
    const auto now = Now(m_services.clock);
    m_open = false;
    if (record) {
        if (now < record->parkStartDate)
            StartCountdown(m_pendingToStart, m_services.clock, record->parkStartDate, kOpenTime);
        else if (now < record->parkFinishDate)
            StartCountdown(m_pendingToFinish, m_services.clock, record->parkFinishDate, kRemainingTime);
        // The start belongs to the open period and the finish does not. For a park that runs from
        // 10:00 to 12:00, 10:00 sharp is open and 12:00 sharp is closed.
        m_open = record->parkStartDate <= now && now < record->parkFinishDate;
    }
    if (m_okButton) m_okButton->gameObject()->SetActive(m_open);
    if (m_pendingToFinish.root) m_pendingToFinish.root->SetActive(m_open);
    if (m_pendingToStart.root) m_pendingToStart.root->SetActive(!m_open);
}

void SpecialParkWelcomePopup::OnShow() {
    RefreshState();
    // OnHidden acts on these flags, so a choice left from an earlier showing would load or unload
    // a park again.
    m_unloadUIScene = m_loadMetadataParkId = false;
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
    m_taps.Listen(m_okButton, [this] { OnOk(); });
    m_taps.Listen(m_infoButton, [this] { OnInfo(); });
    if (m_services.parks) {
        m_services.parks->ParkAnnouncementCountdownFinished().Add(this, [this](const std::string&) { RefreshState(); });
        // Once the park has run out there is nothing left to enter. Neither flag is set on this
        // path, so OnHidden does nothing more.
        m_services.parks->ParkCountdownFinished().Add(this, [this](const std::string&) { HidePopup(); });
    }
}

void SpecialParkWelcomePopup::OnClose() {
    auto current = m_services.parks ? m_services.parks->CurrentParkId() : std::nullopt;
    // The park's interface is unloaded when the player is somewhere else. Inside that park it is
    // still in use and has to stay.
    m_unloadUIScene = current.value_or("") != ParkId();
    HidePopup();
}

// Notes the choice only; the park is loaded in OnHidden, once the popup is gone.
void SpecialParkWelcomePopup::OnOk() {
    m_loadMetadataParkId = true;
    HidePopup();
}

// Leaves both flags false, so the park is neither loaded nor unloaded while the goals are read.
// The source in the metadata lets the goals popup return here when it is closed.
void SpecialParkWelcomePopup::OnInfo() {
    const std::string available = m_services.parks ? m_services.parks->SpecialParkAvailable() : ParkId();
    HidePopup();
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popup::SpecialParkGoals,
        .force = false,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata({{PC::PARK_ID, available}, {PC::SOURCE_POPUP, Popup::SpecialParkWelcome}})});
}

void SpecialParkWelcomePopup::OnHide() {
    m_taps.Clear();
    StopListening();
}

void SpecialParkWelcomePopup::OnHidden() {
    if (!m_services.loader) return;
    // Closing and entering set one flag each. With neither set, as after the info button or the
    // end of the countdown, the park stays as it is.
    if (m_unloadUIScene)
        m_services.loader->UnloadParkUI(ParkId(), nullptr, true);
    else if (m_loadMetadataParkId)
        m_services.loader->LoadPark(ParkId(), EntrySource());
}

// ---- goals --------------------------------------------------------------------------------
SpecialParkGoalsPopup* SpecialParkGoalsPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SpecialParkGoalsPopup", parent, Tr(TextKeys::POPUP_SPECIAL_PARK_GOALS_DESCRIPTION), Tr(TextKeys::MENU_CLOSE));
    layout.root->SetActive(false);
    // The dialog's message is not needed, as rows, rewards and the bar fill the panel instead.
    layout.message->gameObject()->SetActive(false);
    auto* panel = layout.panel->transform();
    Place(layout.panel->gameObject(), {0, 0}, {1000, 900});
    auto* popup = layout.root->AddComponent<SpecialParkGoalsPopup>();
    popup->m_closeButton = layout.button;
    popup->m_countdown = AddCountdown("Countdown", panel, {0, 300});
    popup->m_totalTokens = ParksTokenItem::Build("TotalTokens", panel, {0, 240}, {240, 56}, 38);
    popup->m_tokenRows = CreateUIObject("TokenRows", panel);
    Place(popup->m_tokenRows, {0, 100}, {900, 200});
    popup->m_rewardsContainer = CreateUIObject("Rewards", panel);
    Place(popup->m_rewardsContainer, {0, -120}, {900, kRewardSize});
    popup->m_rewardsTokenContainer = CreateUIObject("RewardTokens", panel);
    Place(popup->m_rewardsTokenContainer, {0, -220}, {900, 50});
    auto* bar = CreateUIObject("ProgressBar", panel);
    Place(bar, {0, -280}, {900, 24});
    bar->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.85f, 0.8f, 0.7f, 1);
    auto* fill = CreateUIObject("Fill", bar->transform());
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Anchor and pivot both lie on the left edge, so a larger width makes the bar grow to the
    // right from a fixed start.
    fillRect->anchorMin = fillRect->anchorMax = fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 24};
    fill->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.95f, 0.55f, 0.1f, 1);
    popup->m_fillProgressBar = fillRect;
    return popup;
}

void SpecialParkGoalsPopup::OnSetup() {
    // Rows and tiles are appended, so a second setup would double them.
    if (m_built) return;
    m_built = true;
    const std::string parkId = ParkId();
    const auto* park = m_services.DefinitionOf(parkId);
    const auto* record = m_services.RecordOf(parkId);
    if (park) {
        // Rows run downwards at a pitch of 56: 80, 24, -32 and so on.
        float y = 80;
        for (const auto& rule : park->ParkTokens) {
            int32_t won = 0;
            // An action without an entry has not been tried yet and shows 0.
            if (record && record->tokensWonByParkAction)
                if (const auto* entry = record->tokensWonByParkAction->TryGet(rule.ParkActionId)) won = *entry;
            const std::string text = StringExtension::FormatPlaceholders(TrData(rule.TokenKeyId), {std::to_string(won)}) + "  +" +
                                     std::to_string(rule.Tokens);
            m_rowTexts.push_back(AddText("TokenRow " + rule.ParkActionId, m_tokenRows->transform(), {0, y}, {860, 50}, 32, text));
            y -= 56;
        }
    }
    // A park without goals keeps its token rows and gets no tiles. UpdateProgression then leaves
    // the bar alone.
    const auto* goals = m_services.goals ? m_services.goals->GoalsByPark().TryGet(parkId) : nullptr;
    if (!goals) return;
    const float step = kRewardSpacing + kRewardSize;
    // The container is 900 wide and centred, so -450 is its left edge. Half a tile is added
    // because x is the middle of a tile.
    float x = -450 + kRewardsLeftMargin + kRewardSize / 2;
    for (const auto& goal : *goals) {
        Rewards::VisualRewardElement* icon = nullptr;
        // A goal is shown by its first reward, even if it holds several.
        if (m_services.rewardViews && goal.rewards && !goal.rewards->empty())
            icon = m_services.rewardViews->CreateVisualReward(goal.rewards->front(), true, m_rewardsContainer->transform());
        if (icon) {
            auto* rect = icon->GetComponent<RectTransform>();
            if (!rect) rect = icon->gameObject()->AddComponent<RectTransform>();
            rect->anchoredPosition = {x, 0};
            rect->sizeDelta = {kRewardSize, kRewardSize};
            icon->transform()->SetLocalScale({1, 1, 1});
            icon->SetTappable(false);
        } else {
            BFTLogger::LogError("[SpecialParkGoalsPopup] no reward tile for a goal of park " + parkId);
        }
        // Added even when no tile could be made. The bar counts steps by index in this list, so
        // leaving a goal out would move all later goals one step to the left.
        m_icons.emplace_back(goal.tokens, Engine::Ref<Rewards::VisualRewardElement>(icon));
        AddText("Threshold " + std::to_string(goal.tokens), m_rewardsTokenContainer->transform(), {x, 0}, {step, 50}, 30,
                std::to_string(goal.tokens));
        x += step;
    }
}

// The reconciliation comes first because it may raise the total that is read just below. It works
// on the current park, while the popup reads the record of the park in its metadata.
void SpecialParkGoalsPopup::UpdateProgression() {
    if (m_services.tokens) m_services.tokens->AmendParkTokenValue();
    const std::string parkId = ParkId();
    const auto* record = m_services.RecordOf(parkId);
    const int32_t tokens = record ? record->tokens : 0;
    for (auto& [threshold, icon] : m_icons)
        if (auto* tile = icon.Get()) tile->SetClaimed(tokens >= threshold, false, false);
    if (m_totalTokens) m_totalTokens->SetTokens(tokens, false);
    if (!m_fillProgressBar || m_icons.empty()) return;
    const float pad = kRewardsLeftMargin;
    const float step = kRewardSpacing + kRewardSize;
    // Counts the goals reached from the front and stops at the first one missed, which needs the
    // thresholds in ascending order.
    size_t above = 0;
    while (above < m_icons.size() && tokens >= m_icons[above].first) ++above;
    float width = 0;
    if (above == m_icons.size()) {
        // Every goal reached: the bar runs to the end of the last icon.
        width = pad + step * static_cast<float>(m_icons.size());
    } else if (above == 0) {
        // Before the first goal the bar covers the margin plus a share of the first tile: 5 tokens
        // towards a goal of 10 fill half of it. The divisor is kept at 1 or more so that a
        // threshold of zero cannot divide by zero.
        const float first = static_cast<float>(std::max(1, m_icons[0].first));
        width = pad + (static_cast<float>(tokens) / first) * (kRewardSize - m_fillProgressBar->anchoredPosition.x);
    } else {
        // Between two goals the bar moves in proportion to the tokens between them. With
        // thresholds 10, 20 and 40 and 30 tokens, two goals are reached and half of the next span
        // is done, so the width is the margin plus 2.5 steps.
        const float previous = static_cast<float>(m_icons[above - 1].first);
        const float next = static_cast<float>(m_icons[above].first);
        // Two equal thresholds would give a span of zero; 1 takes its place in the division.
        const float span = next > previous ? next - previous : 1.f;
        width = pad + step * (static_cast<float>(above) + (static_cast<float>(tokens) - previous) / span);
    }
    m_fillProgressBar->sizeDelta = {width, m_fillProgressBar->sizeDelta.y};
}

// Counts to the start before the park opens and to the finish while it runs. Without a record, or
// after the finish, no countdown is started here.
void SpecialParkGoalsPopup::UpdateCountdown() {
    const auto* record = m_services.RecordOf(ParkId());
    if (!record) return;
    const auto now = Now(m_services.clock);
    if (now < record->parkStartDate)
        StartCountdown(m_countdown, m_services.clock, record->parkStartDate, kOpenTime);
    else if (now < record->parkFinishDate)
        StartCountdown(m_countdown, m_services.clock, record->parkFinishDate, kRemainingTime);
}

void SpecialParkGoalsPopup::OnShow() {
    UpdateProgression();
    UpdateCountdown();
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
    // The values sent with the event are ignored; the popup reads its totals from the record
    // again.
    if (m_services.goals) m_services.goals->UpdateGoals().Add(this, [this](int, int, int) { UpdateProgression(); });
    if (m_services.parks) {
        m_services.parks->ParkAnnouncementCountdownFinished().Add(this, [this](const std::string&) { UpdateCountdown(); });
        m_services.parks->ParkCountdownFinished().Add(this, [this](const std::string&) { HidePopup(); });
    }
}

// Returns to the welcome popup if that is where the player came from. The source is read after
// HidePopup, so hiding must leave the metadata in place.
void SpecialParkGoalsPopup::OnClose() {
    HidePopup();
    const auto* source = MetadataValue<Popup>(PC::SOURCE_POPUP);
    if (source && *source == Popup::SpecialParkWelcome) {
        const std::string available = m_services.parks ? m_services.parks->SpecialParkAvailable() : ParkId();
        EventManager::Instance().Raise(
            Popups::OpenPopupRequest{.popup = Popup::SpecialParkWelcome,
                                     .force = false,
                                     .reason = Popups::PopupReason::ParksSystem,
                                     .metadata = Popups::MakeMetadata({{PC::PARK_ID, available}})});
    }
}

void SpecialParkGoalsPopup::OnHide() {
    const auto* source = MetadataValue<Popup>(PC::SOURCE_POPUP);
    // Opened on its own, from the info button or without a source, this popup takes the place of
    // the welcome and marks it as shown. When it was opened from the welcome popup the flag is
    // left alone.
    if ((!source || *source == Popup::Unknown))
        if (auto* record = m_services.RecordOf(ParkId()); record && !record->welcomePopupShown) record->welcomePopupShown = true;
    m_taps.Clear();
    StopListening();
}

std::vector<std::string> SpecialParkGoalsPopup::TokenRowTexts() const {
    std::vector<std::string> out;
    for (auto* t : m_rowTexts) out.push_back(t ? t->text() : std::string());
    return out;
}

// A goal without a tile gives false and keeps its place, so the results line up with the goals.
std::vector<bool> SpecialParkGoalsPopup::ClaimedIcons() const {
    std::vector<bool> out;
    for (const auto& [threshold, icon] : m_icons) out.push_back(icon.Get() && icon.Get()->IsClaimed());
    return out;
}

float SpecialParkGoalsPopup::FillWidth() const { return m_fillProgressBar ? m_fillProgressBar->sizeDelta.x : 0.f; }

// ---- results ------------------------------------------------------------------------------
SpecialParkResultsPopup* SpecialParkResultsPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SpecialParkResultsPopup", parent, Tr(TextKeys::POPUP_SPECIAL_PARK_SPOOKY_RESULTS),
                                      Tr(TextKeys::POPUP_SPECIAL_PARK_RESULTS_BUTTON));
    layout.root->SetActive(false);
    Place(layout.panel->gameObject(), {0, 0}, {900, 760});
    auto* popup = layout.root->AddComponent<SpecialParkResultsPopup>();
    popup->m_okButton = layout.button;
    popup->m_okText = layout.buttonLabel;
    popup->m_description = layout.message;
    // The panel is kept so that OnOk can hide it while the rewards are shown, with the popup
    // itself still active.
    popup->m_parentContainer = layout.panel->gameObject();
    layout.message->GetComponent<RectTransform>()->anchoredPosition = {0, 150};
    popup->m_rewardsContainer = CreateUIObject("Rewards", layout.panel->transform());
    Place(popup->m_rewardsContainer, {0, -70}, {820, 160});
    return popup;
}

void SpecialParkResultsPopup::OnSetup() {
    // Copied once, so that claiming, clearing and leaving all work on the same park.
    m_parkId = ParkId();
    m_done = false;
    const auto* goals = m_services.goals ? m_services.goals->GoalsByPark().TryGet(m_parkId) : nullptr;
    const auto* pending = m_services.goals ? m_services.goals->PendingGoalsByPark().TryGet(m_parkId) : nullptr;
    // Fewer goals pending than defined means that at least one was reached. If either list is
    // missing, the popup shows its version without rewards.
    m_hasRewards = goals && pending && pending->size() < goals->size();
    if (m_hasRewards) {
        // The first goals of the list are taken as the reached ones, so the pending goals must be
        // its tail. With 5 goals and 3 pending, the first 2 are shown.
        const size_t reached = goals->size() - pending->size();
        // Centres the row at a pitch of 160: three tiles stand at -160, 0 and 160. A tile is 136
        // wide, which leaves a gap of 24.
        float x = -(static_cast<float>(reached) - 1) * 80.f;
        for (size_t i = 0; i < reached; ++i) {
            const auto& goal = (*goals)[i];
            // A goal without rewards takes up no place in the row, whereas a tile that could not
            // be made leaves its place empty.
            if (!m_services.rewardViews || !goal.rewards || goal.rewards->empty()) continue;
            if (auto* icon = m_services.rewardViews->CreateVisualReward(goal.rewards->front(), true, m_rewardsContainer->transform())) {
                auto* rect = icon->GetComponent<RectTransform>();
                if (rect) {
                    rect->anchoredPosition = {x, 0};
                    rect->sizeDelta = {136, 136};
                }
                icon->SetTappable(false);
                ++m_icons;
            }
            x += 160.f;
        }
        if (m_description) m_description->SetText(Tr(TextKeys::POPUP_SPECIAL_PARK_RESULTS_DESCRIPTION));
        if (m_okText) m_okText->SetText(Tr(TextKeys::POPUP_SPECIAL_PARK_RESULTS_BUTTON));
    } else {
        if (m_description) m_description->SetText(Tr(TextKeys::POPUP_SPECIAL_PARK_RESULTS_NO_REWARDS_DESCRIPTION));
        if (m_okText) m_okText->SetText(Tr(TextKeys::POPUP_SPECIAL_PARK_RESULTS_NO_REWARDS_BUTTON));
        if (m_rewardsContainer) m_rewardsContainer->SetActive(false);
    }
}

void SpecialParkResultsPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_okButton, [this] { OnOk(); });
}

void SpecialParkResultsPopup::OnOk() {
    // A second tap must not claim the goals or report the end of the park again.
    if (m_done) return;
    m_done = true;
    m_taps.Clear();
    const auto* record = m_services.RecordOf(m_parkId);
    // With nothing to claim no reward sequence is awaited, so the popup finishes at once.
    if (!record || !record->listGoalsToClaim || record->listGoalsToClaim->empty()) {
        // The report goes out before the clearing, because it counts the pending goals and reads
        // the record that the clearing is about to deal with.
        RaiseFinished(m_parkId);
        ClearParkAndHide();
        return;
    }
    if (m_parentContainer) m_parentContainer->SetActive(false);
    // Subscribed before the claim, so that an event raised during the claim itself is not missed.
    // The popup would otherwise stay open with its panel hidden.
    m_sequenceSubscription.Listen<Rewards::RewardOpenSequenceShownEvent>(this, &SpecialParkResultsPopup::OnRewardSequenceShown);
    if (m_services.goals) m_services.goals->ClaimParkGoals(m_parkId);
    RaiseFinished(m_parkId);
}

void SpecialParkResultsPopup::OnRewardSequenceShown(const Rewards::RewardOpenSequenceShownEvent&) {
    // One event is enough. Dropping the subscription first keeps a later sequence from clearing
    // the park a second time.
    m_sequenceSubscription.Clear();
    ClearParkAndHide();
}

// The number of rewards is the number of goals reached, not of single items: 5 goals with 3
// pending report 2. Missing goals or a missing booster list are reported as 0.
void SpecialParkResultsPopup::RaiseFinished(const std::string& parkId) {
    int32_t rewards = 0;
    if (m_services.goals) {
        const auto* goals = m_services.goals->GoalsByPark().TryGet(parkId);
        const auto* pending = m_services.goals->PendingGoalsByPark().TryGet(parkId);
        if (goals && pending) rewards = static_cast<int32_t>(goals->size() - pending->size());
    }
    const auto* record = m_services.RecordOf(parkId);
    const int32_t boosters = record && record->tokenBoostersBought ? static_cast<int32_t>(record->tokenBoostersBought->size()) : 0;
    BFTLogger::Log("Special park finished: parkId=" + parkId + ", rewards=" + std::to_string(rewards), "SpecialParks");
    EventManager::Instance().Raise(GameEvents::SpecialParkFinished{
        .numberRewardsGained = rewards, .numberBoostersActivated = boosters, .parkId = parkId});
}

// Both ways through OnOk end here. The park's id outlives the clearing in m_parkId, and OnHidden
// needs it to leave the park.
void SpecialParkResultsPopup::ClearParkAndHide() {
    if (m_services.goals) m_services.goals->ClearPendingGoals(m_parkId);
    if (m_services.parks) m_services.parks->ClearPark(m_parkId);
    HidePopup();
}

void SpecialParkResultsPopup::OnHide() {
    m_taps.Clear();
    // If the popup is hidden before the reward sequence is shown, the event must no longer reach
    // it.
    m_sequenceSubscription.Clear();
}

void SpecialParkResultsPopup::OnHidden() {
    if (!m_services.loader) return;
    auto current = m_services.parks ? m_services.parks->CurrentParkId() : std::nullopt;
    // A player still inside the finished park is taken to the main one. Anywhere else, unloading
    // the finished park's interface is enough.
    if (current && *current == m_parkId)
        m_services.loader->LoadPark(PC::MAIN_PARK_ID);
    else
        m_services.loader->UnloadParkUI(m_parkId, nullptr, true);
}

// ---- back to the main park ------------------------------------------------------------------
NavigateMainParkConfirmationPopup* NavigateMainParkConfirmationPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("NavigateMainParkConfirmationPopup", parent, Tr(TextKeys::SPECIAL_PARK_EXIT_TITLE), Tr(TextKeys::YES));
    layout.root->SetActive(false);
    layout.message->SetText(Tr(TextKeys::SPECIAL_PARK_EXIT_MESSAGE));
    // The back key must not confirm the exit; the close button built below takes it instead.
    layout.button->m_respondToBackButton = false;
    layout.button->GetComponent<RectTransform>()->anchoredPosition = {200, 100};
    auto* popup = layout.root->AddComponent<NavigateMainParkConfirmationPopup>();
    popup->m_okButton = layout.button;
    popup->m_closeButton = AddButton("CloseButton", layout.panel->transform(), Tr(TextKeys::MENU_CLOSE), {-200, 100}, true);
    return popup;
}

void NavigateMainParkConfirmationPopup::OnShow() {
    // Cleared on each showing, so an earlier yes cannot move the player when the popup is now
    // closed without one.
    m_loadMetadataParkId = false;
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] { OnClose(); });
    m_taps.Listen(m_okButton, [this] { OnOk(); });
}

void NavigateMainParkConfirmationPopup::OnOk() {
    m_loadMetadataParkId = true;
    HidePopup();
}

void NavigateMainParkConfirmationPopup::OnHide() {
    m_taps.Clear();
}

void NavigateMainParkConfirmationPopup::OnHidden() {
    // The park changes after the popup is gone, and only if the player agreed.
    if (!m_loadMetadataParkId || !m_services.loader) return;
    const std::string park = ParkId();
    // Without a park id in the metadata the way leads to the main park.
    m_services.loader->LoadPark(park.empty() ? std::string(PC::MAIN_PARK_ID) : park);
}

}  // namespace Bustlefield::ParkFeatures

#include "Game/devtools/CheatPages.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/core/DebugEditorKeys.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/events/BigShowEvents.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/events/TaskBoardEvents.h"
#include "Game/core/events/TournamentEvents.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/session/ParkSession.h"
#include "Game/devtools/DevtoolsEvents.h"
#include "Game/economy/gacha/GachaClientService.h"
#include "Game/online/FriendReferral.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/progression/tournaments/ITournamentsManager.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupParts.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/navigation/TileFlowController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Devtools {

using VEventManager::EventManager;
using Visitors::MoodComponent;

namespace {
constexpr const char* kTag = "Cheats";
const char* OnOff(bool on) { return on ? "Enabled" : "Disabled"; }

template <class Entries>
void Wire(Entries& entries, bool add) {
    for (auto& entry : entries) {
        entry.button->OnTap().RemoveAllListeners();
        if (add) entry.button->OnTap().AddListener(entry.action);
    }
}
}  // namespace

std::vector<Visitors::VisitorGeneric*> ActiveVisitors() {
    std::vector<Visitors::VisitorGeneric*> visitors;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* visitor = go->GetComponent<Visitors::VisitorGeneric>()) visitors.push_back(visitor);
    return visitors;
}

std::string ParkReportStatsText(const ParkReport::IParkReportManager* report) {
    const auto* processors = report ? report->FieldProcessorDictionary() : nullptr;
    if (!processors) return {};
    std::string text;
    if (auto it = processors->find("park_income"); it != processors->end())
        if (auto* income = dynamic_cast<const ParkReport::ParkReportFieldParkIncome*>(it->second.get()))
            text += "Park income: " + NumbersFormatter::ToKMB(static_cast<int64_t>(income->TotalParkIncomePerMinute)) +
                    "/MIN (raw value=" + fmt::format("{}", income->TotalParkIncomePerMinute) + ")\n";
    if (auto it = processors->find("visitors_satisfaction"); it != processors->end())
        if (auto* satisfaction = dynamic_cast<const ParkReport::ParkReportFieldVisitorsSatisfaction*>(it->second.get())) {
            const float percent = satisfaction->VisitorsSatisfaction * 100.f;
            text += "Visitors satisfaction: " + fmt::format("{}", static_cast<int64_t>(std::floor(percent))) +
                    "% (raw value=" + fmt::format("{}", percent) + ")";
        }
    return text;
}

// ---- park report -------------------------------------------------------------------------------

void CheatParkReportGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Park report");
    m_statsSwitch = AddButton("StatsSwitch", "Show stats: off", &m_statsSwitchText);
    m_frequencySwitch = AddButton("FrequencySwitch", "Update with frequency: off", &m_frequencySwitchText);
    m_minFrequencyText = AddLabel("MinFrequency", "");
    m_frequencyText = AddLabel("Frequency", "");
    m_slower = AddButton("FrequencyDown", "-1 s");
    m_faster = AddButton("FrequencyUp", "+1 s");
}

void CheatParkReportGroup::Setup(ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner,
                                 float updateFrequency) {
    m_parkReportManager = parkReportManager;
    m_routineRunner = routineRunner;
    m_updateParkReportFrequency = updateFrequency;
    m_minFrequencyText->SetText(fmt::format("{}s", updateFrequency));
    m_frequencyText->SetText(fmt::format("Frequency ({}s)", updateFrequency));
    m_statsShown = m_frequencyOn = false;
    ManageListeners(true);
}

void CheatParkReportGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto* b : {m_statsSwitch, m_frequencySwitch, m_slower, m_faster}) b->OnTap().RemoveAllListeners();
    if (!add) return;
    m_statsSwitch->OnTap().AddListener([this] { OnUpdateParkReportStats(!m_statsShown); });
    m_frequencySwitch->OnTap().AddListener([this] { OnUpdateParkReportWithFrequency(!m_frequencyOn); });
    m_slower->OnTap().AddListener([this] { OnSliderValueChanged(std::max(0.f, m_updateParkReportFrequency - 1)); });
    m_faster->OnTap().AddListener([this] { OnSliderValueChanged(m_updateParkReportFrequency + 1); });
}

void CheatParkReportGroup::Dispose() {
    CheatGroup::Dispose();
    StopRoutine();
    m_parkReportManager = nullptr;
    m_routineRunner = nullptr;
}

void CheatParkReportGroup::OnUpdateParkReportStats(bool show) {
    m_statsShown = show;
    m_statsSwitchText->SetText(std::string("Show stats: ") + (show ? "on" : "off"));
    EventManager::Instance().Raise(CheatParkReportShowStatsEvent(show));
}

void CheatParkReportGroup::OnUpdateParkReportWithFrequency(bool on) {
    m_frequencyOn = on;
    m_frequencySwitchText->SetText(std::string("Update with frequency: ") + (on ? "on" : "off"));
    if (!on) {
        StopRoutine();
        return;
    }
    if (m_parkReportManager) m_parkReportManager->Calculate(false, nullptr);
    TryStartRoutine();
}

void CheatParkReportGroup::OnSliderValueChanged(float seconds) {
    m_updateParkReportFrequency = seconds;
    m_frequencyText->SetText(fmt::format("Frequency ({}s)", seconds));
    TryStartRoutine();
}

void CheatParkReportGroup::TryStartRoutine() {
    if (m_updateParkReportFrequency <= 0 || !m_frequencyOn || m_routine || !m_routineRunner) return;
    m_routine = m_routineRunner->StartRoutine(Recalculate());
}

void CheatParkReportGroup::StopRoutine() {
    if (m_routine && m_routineRunner) m_routineRunner->StopRoutine(m_routine);
    m_routine.reset();
}

Engine::Routine CheatParkReportGroup::Recalculate() {
    while (true) {
        // The interval is read at each wait, so a moved slider holds from the next one.
        co_await Engine::Wait::Seconds(m_updateParkReportFrequency);
        if (m_parkReportManager) m_parkReportManager->Calculate(false, nullptr);
    }
}

// ---- debug information -------------------------------------------------------------------------

void CheatDebugInfoGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Debug info");
    m_entries = {
        {AddButton("DecorationDebug", "Decoration debug"), &CheatDebugInfoGroup::OnToggleDecorationDebugButtonClicked},
        {AddButton("Tokens", "150 tokens"), &CheatDebugInfoGroup::OnGetTokens},
        {AddButton("UnlockExpansions", "Unlock expansions"), &CheatDebugInfoGroup::OnUnlockExpansions},
        {AddButton("FriendReferral", "Friend referred"), &CheatDebugInfoGroup::FriendReferralClicked},
        {AddButton("AddProgressToAllTasks", "+1 all tasks"), &CheatDebugInfoGroup::AddProgressToAllTasksClicked},
        {AddButton("AddProgressToTaskBoardRoad", "+5 road points"), &CheatDebugInfoGroup::AddProgressToTaskBoardRoad},
        {AddButton("ParkFull", "Park full"), &CheatDebugInfoGroup::OnParkFull},
        {AddButton("Refresh", "Reset daily counts"), &CheatDebugInfoGroup::OnRefreshCount},
    };
    auto* reportButton = AddButton("ParkReport", "Park report");
    m_parkReportGroup = gameObject()->AddComponent<CheatParkReportGroup>();
    m_parkReportGroup->Build(parent);
    // Opening the sub-page is a button of this page like the others.
    m_entries.push_back({reportButton, nullptr});
}

void CheatDebugInfoGroup::Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) {
    CheatGroup::Init(menu, previousGroup);
    m_parkReportGroup->Init(menu, m_groupPanel);
}

void CheatDebugInfoGroup::Setup(ParksSystem::IParksManager* parksManager, ParkFeatures::IParkTokensService* tokenService,
                                Config* config, Online::IFriendReferralManager* friendReferralManager,
                                ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner,
                                Tasks::ITaskBoardManager* taskBoardManager, Progress::IPlayerService* playerService) {
    m_parksManager = parksManager;
    m_tokenService = tokenService;
    m_config = config;
    m_friendReferralManager = friendReferralManager;
    m_taskBoardManager = taskBoardManager;
    m_playerService = playerService;
    const auto* settings = config && config->HasData() ? config->SettingsConfig() : nullptr;
    m_parkReportGroup->Setup(parkReportManager, routineRunner,
                             settings ? static_cast<float>(settings->parkReportLimitSecondsUpdate) : 0.f);
}

void CheatDebugInfoGroup::Show() {
    CheatGroup::Show();
    ManageListeners(true);
}

void CheatDebugInfoGroup::Hide(bool closeCheatMenu) {
    ManageListeners(false);
    CheatGroup::Hide(closeCheatMenu);
}

void CheatDebugInfoGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& entry : m_entries) {
        entry.button->OnTap().RemoveAllListeners();
        if (!add) continue;
        if (entry.action)
            entry.button->OnTap().AddListener([this, action = entry.action] { (this->*action)(); });
        else
            entry.button->OnTap().AddListener([this] { m_parkReportGroup->Show(); });
    }
}

void CheatDebugInfoGroup::OnToggleDecorationDebugButtonClicked() {
    m_enableDecorationDebug = !m_enableDecorationDebug;
    EventManager::Instance().Raise(GameEvents::EnableDecorationDebugEvent(m_enableDecorationDebug));
    Hide(true);
}

void CheatDebugInfoGroup::OnGetTokens() {
    if (m_tokenService) m_tokenService->AddTokens("debug", 150, {});
}

void CheatDebugInfoGroup::OnUnlockExpansions() {
    EventManager::Instance().Raise(GameEvents::CompleteAllTutorials());
    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*> expansions;
    if (m_config && m_config->HasData())
        for (const auto& row : m_config->Expansions()) expansions.push_back(&row);
    EventManager::Instance().Raise(GameEvents::CompleteAllExpansions(std::move(expansions)));
    Hide(true);
}

void CheatDebugInfoGroup::FriendReferralClicked() {
    if (m_friendReferralManager) m_friendReferralManager->NewFriendsReferred(1);
}

void CheatDebugInfoGroup::AddProgressToAllTasksClicked() {
    const auto* slots = m_taskBoardManager ? m_taskBoardManager->CurrentTaskSlots() : nullptr;
    if (!slots) return;
    for (auto* slot : *slots)
        if (slot && slot->taskAssigned) slot->taskAssigned->progressData.currentTaskValue += 1;
}

void CheatDebugInfoGroup::AddProgressToTaskBoardRoad() {
    if (!m_playerService) return;
    auto& progress = m_playerService->Progress();
    progress.taskBoardRewardRoadPoints += 5;
    if (progress.setupPass) progress.passToken += 5;
    EventManager::Instance().Raise(GameEvents::PassUpdateTokenEvent());
}

void CheatDebugInfoGroup::OnParkFull() {
    EventManager::Instance().Raise(GameEvents::DebugParkFullEvent());
    Hide(true);
}

void CheatDebugInfoGroup::OnRefreshCount() {
    if (!m_playerService) return;
    auto& progress = m_playerService->Progress();
    progress.evolvedShareCount = progress.offlineShareCount = progress.gachaShareCount = 0;
    progress.watchAdOpenGachaCount = progress.watchAdShootFireworksCount = progress.watchAdBigShowCount = 0;
    if (progress.parksData)
        for (auto& [id, park] : *progress.parksData)
            if (park) park->investorCount = park->rocketCount = 0;
    EventManager::Instance().Raise(GameEvents::RefreshDailyCountEvent());
}

// ---- visitors ----------------------------------------------------------------------------------

void CheatVisitorsGroup::Build(Engine::Transform* parent) { BuildPanel(parent, "Visitors"); }

void CheatVisitorsGroup::Setup(Visitors::EmotionManager* emotionManager, const std::vector<int32_t>& visitorMoodVisualStages) {
    m_emotionManager = emotionManager;
    m_stageRatios = {0.f};
    for (int32_t bound : visitorMoodVisualStages) m_stageRatios.push_back(static_cast<float>(bound) * 0.01f);
    for (size_t i = 0; i < m_stageRatios.size(); ++i) {
        const float ratio = m_stageRatios[i];
        m_entries.push_back({AddButton(fmt::format("Stage{}", i), fmt::format("Mood {}", ratio)),
                             [this, ratio] { SetAllVisitorsRegularMood(ratio); }});
    }
    if (emotionManager)
        for (MoodComponent mood : emotionManager->GetFullEmotionsList())
            m_entries.push_back({AddButton(std::string(Visitors::ToString(mood)), std::string(Visitors::ToString(mood))),
                                 [this, mood] { SetAllVisitorsMood(mood); }});
    m_entries.push_back({AddButton("ResetUnlocks", "Reset emotion unlocks"), [this] { ResetEmotionsUnlock(); }});
    m_entries.push_back({AddButton("SpawnVisitors", "Spawn visitors: Disabled", &m_spawnText), [this] { ToggleVisitorSpawn(); }});
    static constexpr const char* kHats[] = {"None", "Cowboy", "Pirate", "Cosmonaut", "CatEars", "Crown", "Wizard", "WinterHat", "Panda"};
    for (int i = 0; i < 9; ++i)
        m_entries.push_back({AddButton(std::string("Hat") + kHats[i], std::string("Hat ") + kHats[i]),
                             [this, i] { SetAllVisitorsHat(static_cast<Visitors::HatType>(i)); }});
    static constexpr const char* kHands[] = {"None", "Balloon", "Shield", "Lollipop", "Scepter", "Microphone", "Lantern", "Fork"};
    for (int i = 0; i < 8; ++i)
        m_entries.push_back({AddButton(std::string("Hand") + kHands[i], std::string("Hand ") + kHands[i]),
                             [this, i] { SetAllVisitorsHandObject(static_cast<Visitors::HandObjectType>(i)); }});
    ManageListeners(true);
}

void CheatVisitorsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    Wire(m_entries, add);
}

void CheatVisitorsGroup::SetAllVisitorsRegularMood(float ratio) {
    for (auto* visitor : ActiveVisitors())
        if (auto* mood = visitor->GetMood()) {
            mood->Reset();
            mood->SetValueRatio(MoodComponent::Fun, ratio);
            mood->SetValueRatio(MoodComponent::Thrill, ratio);
            mood->SetValueRatio(MoodComponent::Cute, ratio);
        }
}

void CheatVisitorsGroup::SetAllVisitorsMood(MoodComponent component) {
    for (auto* visitor : ActiveVisitors())
        if (auto* mood = visitor->GetMood()) {
            mood->Reset();
            mood->SetValueRatio(component, 1.f);
        }
}

void CheatVisitorsGroup::SetAllVisitorsHat(Visitors::HatType hat) {
    for (auto* visitor : ActiveVisitors()) visitor->SetHat(hat);
}

void CheatVisitorsGroup::SetAllVisitorsHandObject(Visitors::HandObjectType handObject) {
    for (auto* visitor : ActiveVisitors()) visitor->SetHandObject(handObject);
}

void CheatVisitorsGroup::ResetEmotionsUnlock() {
    if (m_emotionManager) m_emotionManager->ResetUnlockedEmotions();
}

void CheatVisitorsGroup::ToggleVisitorSpawn() {
    DebugEditorKeys::DEBUG_VISITOR_SPAWN = !DebugEditorKeys::DEBUG_VISITOR_SPAWN;
    m_spawnText->SetText(std::string("Spawn visitors: ") + OnOff(DebugEditorKeys::DEBUG_VISITOR_SPAWN));
}

// ---- offers and popups -------------------------------------------------------------------------

void CheatOffersTopGroup::Build(Engine::Transform* parent) { BuildPanel(parent, "Offers & popups"); }

void CheatOffersTopGroup::Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Offers>* offers,
                                Shops::IOffersService* offersService, const Popups::PopupInfoSettings* gamePopups,
                                const Popups::PopupInfoSettings* systemPopups) {
    m_offersService = offersService;
    m_gamePopups = gamePopups;
    m_systemPopups = systemPopups;
    m_entries.push_back({AddButton("Status", "Offers status"), [this] { OnStatusTap(); }});
    // One button per offer of the sheet, then one per popup the two layers know.
    if (offers)
        for (const auto& row : *offers) {
            m_offerRows.push_back(&row);
            m_entries.push_back({AddButton("Offer " + row.id, row.id), [this, r = &row] { OnOfferItemClicked(*r); }});
        }
    std::vector<Popups::Popup> known;
    for (const auto* settings : {gamePopups, systemPopups}) {
        if (!settings) continue;
        for (const auto& info : settings->popups) known.push_back(info.popupType);
        for (const auto& info : settings->localPopups) known.push_back(info.popupType);
    }
    for (int value = 0; value <= static_cast<int>(Popups::Popup::Concert); ++value) {
        const auto popup = static_cast<Popups::Popup>(value);
        if (std::find(known.begin(), known.end(), popup) == known.end()) continue;
        m_entries.push_back({AddButton("Popup " + Popups::ToString(popup), Popups::ToString(popup)),
                             [this, popup] { OnPopupItemClicked(popup); }});
    }
    ManageListeners(true);
}

void CheatOffersTopGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    Wire(m_entries, add);
}

std::vector<std::string> CheatOffersTopGroup::OnStatusTap() {
    std::vector<std::string> lines;
    const auto none = std::vector<const Shops::OffersRow*>{};
    const auto& active = m_offersService ? m_offersService->GetActiveOffers() : none;
    const auto& pending = m_offersService ? m_offersService->GetPendingOffers() : none;
    lines.push_back("active: " + std::to_string(active.size()));
    for (const auto* offer : active) lines.push_back(offer ? offer->id : std::string());
    lines.push_back("pending: " + std::to_string(pending.size()));
    for (const auto* offer : pending) lines.push_back(offer ? offer->id : std::string());
    for (const auto& line : lines) BFTLogger::Log(line, "Offers");
    return lines;
}

void CheatOffersTopGroup::OnOfferItemClicked(const VModules::GameConfiguration::ConfigLoader::Offers& offer) {
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent(&offer, false));
    Hide(true);
}

void CheatOffersTopGroup::OnPopupItemClicked(Popups::Popup popup) {
    auto lists = [popup](const Popups::PopupInfoSettings* settings) {
        if (!settings) return false;
        for (const auto& info : settings->popups)
            if (info.popupType == popup) return true;
        for (const auto& info : settings->localPopups)
            if (info.popupType == popup) return true;
        return false;
    };
    if (lists(m_gamePopups))
        EventManager::Instance().Raise(Popups::OpenPopupRequest(popup, false, Popups::PopupReason::Screen, nullptr, -1));
    else if (lists(m_systemPopups))
        EventManager::Instance().Raise(
            Popups::OpenSystemPopupRequest(popup, false, Popups::PopupReason::Screen, nullptr, -1, false));
    Hide(true);
}

// ---- gacha -------------------------------------------------------------------------------------

void CheatGachaGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Gacha");
    m_unlock = AddButton("UnlockGachaBoxes", "Open locking boxes");
    m_countdown = AddButton("MinimizeCountdown", "Free boxes in 10 s");
}

void CheatGachaGroup::Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::GachaBoxes>* gachaBoxes,
                            Clock::IServerTimerManager* serverTimerManager, Gacha::IGachaService* gachaService,
                            Progress::IPlayerService* playerService) {
    m_vGachaBoxes = gachaBoxes;
    m_serverTimerManager = serverTimerManager;
    m_gachaService = gachaService;
    m_playerService = playerService;
    ManageListeners(true);
}

void CheatGachaGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    m_unlock->OnTap().RemoveAllListeners();
    m_countdown->OnTap().RemoveAllListeners();
    if (!add) return;
    m_unlock->OnTap().AddListener([this] { UnlockGachaBoxesButtonClicked(); });
    m_countdown->OnTap().AddListener([this] { MinimizeCountdownFreeGachaButtonClicked(); });
}

std::vector<std::string> CheatGachaGroup::BoxesToUnlock() const {
    std::vector<std::string> ids;
    if (!m_vGachaBoxes) return ids;
    const auto* opened = m_playerService ? &m_playerService->Progress().openedGachaBoxes : nullptr;
    auto wasOpened = [&](const std::string& id) {
        return opened && *opened && std::find((*opened)->begin(), (*opened)->end(), id) != (*opened)->end();
    };
    for (const auto& box : *m_vGachaBoxes)
        for (const auto& id : box.lockedByOtherBoxes)
            if (!wasOpened(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

void CheatGachaGroup::UnlockGachaBoxesButtonClicked() {
    for (const auto& id : BoxesToUnlock())
        if (m_gachaService) m_gachaService->OpenGacha(id, Gacha::GachaOpenReason::None);
    Hide(true);
}

void CheatGachaGroup::MinimizeCountdownFreeGachaButtonClicked() {
    if (m_playerService && m_serverTimerManager) {
        auto& dates = m_playerService->Progress().gachaNextFreeDate;
        if (dates) {
            const auto soon = m_serverTimerManager->GetCurrentDateTimeUtc().AddSeconds(10);
            for (auto& [id, date] : *dates) date = soon;
        }
    }
    Hide(true);
}

// ---- buildings ---------------------------------------------------------------------------------

void CheatBuildingsGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Buildings");
    m_entries = {
        {AddButton("UnlockBuildings", "Unlock buildings"), &CheatBuildingsGroup::UnlockButtonClicked},
        {AddButton("FinishConstructions", "Finish construction"), &CheatBuildingsGroup::FinishConstructionsClicked},
        {AddButton("RenovateBigShows", "Big show: renovate"), &CheatBuildingsGroup::OnRenovateBigShowsClicked},
        {AddButton("BigShowsCooldown", "Big show: cooldown"), &CheatBuildingsGroup::OnBigShowsCooldownClicked},
        {AddButton("BigShowEndShow", "Big show: end show"), &CheatBuildingsGroup::OnBigShowsEndShowClicked},
    };
}

void CheatBuildingsGroup::Setup(Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager) {
    m_playerService = playerService;
    m_buildingsManager = buildingsManager;
    ManageListeners(true);
}

void CheatBuildingsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& entry : m_entries) {
        entry.button->OnTap().RemoveAllListeners();
        if (add) entry.button->OnTap().AddListener([this, action = entry.action] { (this->*action)(); });
    }
}

void CheatBuildingsGroup::UnlockButtonClicked() {
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    if (park && park->buildingsData) {
        std::vector<std::string> ids;
        for (const auto& [id, record] : *park->buildingsData)
            if (record && record->category > ParkBuildings::BuildingCategory::Attraction) ids.push_back(id);
        for (const auto& id : ids) park->UnlockBuilding(id);
        if (const auto* infos = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr)
            for (const auto& info : *infos)
                if (info && info->State == ParkBuildings::BuildingState::Locked &&
                    std::find(ids.begin(), ids.end(), info->id()) != ids.end())
                    info->State = ParkBuildings::BuildingState::Unlocked;
        m_playerService->Save("Debug", false);
    }
    Hide(true);
}

void CheatBuildingsGroup::FinishConstructionsClicked() {
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    std::vector<std::string> running;
    if (park && park->buildingsData)
        for (const auto& [id, record] : *park->buildingsData)
            if (record && (record->building || record->evolving)) running.push_back(id);
    BFTLogger::Log(fmt::format("finishing {} construction(s)", running.size()), kTag);
    for (const auto& id : running) EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped(id));
    Hide(true);
}

void CheatBuildingsGroup::OnRenovateBigShowsClicked() { EventManager::Instance().Raise(GameEvents::ForceRenovation()); }
void CheatBuildingsGroup::OnBigShowsCooldownClicked() { EventManager::Instance().Raise(GameEvents::ForceReduceCooldown()); }
void CheatBuildingsGroup::OnBigShowsEndShowClicked() { EventManager::Instance().Raise(GameEvents::ForceShowEnd()); }

// ---- tournaments -------------------------------------------------------------------------------

void CheatTournamentsGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Tournaments");
    m_tournamentIdText = AddLabel("TournamentId", "No tournament");
    m_autoUpdateSwitch = AddButton("ScoreAutoUpdate", "Auto update: off", &m_autoUpdateText);
    m_leaderboard = AddButton("ShowLeaderboard", "Leaderboard");
    m_finish = AddButton("FinishTournament", "Finish tournament");
    m_clear = AddButton("ClearTournamentData", "Clear tournament");
    m_rankDown = AddButton("RankDown", "Rank -1");
    m_rankUp = AddButton("RankUp", "Rank +1");
    m_setRank = AddButton("SetLocalUserRank", "Set rank", &m_rankText);
    m_tournamentButtons = {m_setRank, m_rankDown, m_rankUp, m_leaderboard, m_finish, m_clear};
    m_rankInput = "1";
}

void CheatTournamentsGroup::Show() {
    CheatGroup::Show();
    ManageListeners(true);
    ToggleCheatGroupElements();
}

void CheatTournamentsGroup::Hide(bool closeCheatMenu) {
    CheatGroup::Hide(closeCheatMenu);
    ManageListeners(false);
}

void CheatTournamentsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto* b : m_tournamentButtons) b->OnTap().RemoveAllListeners();
    m_autoUpdateSwitch->OnTap().RemoveAllListeners();
    m_subscriptions.Clear();
    if (!add) return;
    m_setRank->OnTap().AddListener([this] { OnSetLocalUserRankButtonClicked(); });
    // The rank's input steps one at a time; the value is typed text as far as the page is concerned.
    m_rankDown->OnTap().AddListener([this] { OnInputFieldValueChanged(std::to_string(std::atoi(m_rankInput.c_str()) - 1)); });
    m_rankUp->OnTap().AddListener([this] { OnInputFieldValueChanged(std::to_string(std::atoi(m_rankInput.c_str()) + 1)); });
    m_leaderboard->OnTap().AddListener([this] { OnShowLeaderboardButtonClicked(); });
    m_finish->OnTap().AddListener([this] { OnFinishTournamentButtonClicked(); });
    m_clear->OnTap().AddListener([this] { OnClearTournamentDataClicked(); });
    m_autoUpdateSwitch->OnTap().AddListener([this] { OnToggleValueChanged(!m_autoUpdate); });
    m_subscriptions.Listen<GameEvents::ToggleScoreAutoUpdate>(this, &CheatTournamentsGroup::OnToggleScoreAutoUpdate);
    m_subscriptions.Listen<GameEvents::ClearTournamentData>(this, &CheatTournamentsGroup::OnClearTournamentData);
}

bool CheatTournamentsGroup::ControlsShown() const { return m_finish->gameObject()->activeSelf(); }

void CheatTournamentsGroup::ToggleCheatGroupElements() {
    const bool started = m_tournamentsManager && m_tournamentsManager->IsTournamentStarted();
    m_tournamentIdText->SetText(started ? m_tournamentsManager->CurrentTournamentId() : std::string("No tournament"));
    for (auto* b : m_tournamentButtons) b->gameObject()->SetActive(started);
    m_rankText->SetText("Set rank " + m_rankInput);
    SetSwitch(m_tournamentsManager && m_tournamentsManager->AutoUpdateScore());
}

void CheatTournamentsGroup::SetSwitch(bool on) {
    m_autoUpdate = on;
    m_autoUpdateText->SetText(std::string("Auto update: ") + (on ? "on" : "off"));
}

void CheatTournamentsGroup::OnShowLeaderboardButtonClicked() {
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest(Popups::Popup::Leaderboard, false, Popups::PopupReason::Tournament, nullptr, -1));
}

void CheatTournamentsGroup::OnFinishTournamentButtonClicked() {
    EventManager::Instance().Raise(GameEvents::ForceTournamentFinish());
    ToggleCheatGroupElements();
}

void CheatTournamentsGroup::OnClearTournamentDataClicked() {
    EventManager::Instance().Raise(GameEvents::ClearTournamentData());
    ToggleCheatGroupElements();
}

void CheatTournamentsGroup::OnClearTournamentData(const GameEvents::ClearTournamentData&) { ToggleCheatGroupElements(); }

void CheatTournamentsGroup::OnSetLocalUserRankButtonClicked() {
    int32_t rank = 0;
    const char* end = m_rankInput.data() + m_rankInput.size();
    auto [ptr, ec] = std::from_chars(m_rankInput.data(), end, rank);
    if (m_rankInput.empty() || ec != std::errc() || ptr != end) return;
    EventManager::Instance().Raise(GameEvents::ForceLocalUserRank(rank));
    OnShowLeaderboardButtonClicked();
}

void CheatTournamentsGroup::OnInputFieldValueChanged(const std::string& text) {
    int32_t rank = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, rank);
    if (text.empty() || ec != std::errc() || ptr != end) {
        m_rankInput = text;
    } else {
        m_rankInput = std::to_string(std::clamp(rank, 1, 20));
    }
    m_rankText->SetText("Set rank " + m_rankInput);
}

void CheatTournamentsGroup::OnToggleValueChanged(bool on) {
    SetSwitch(on);
    EventManager::Instance().Raise(GameEvents::ToggleScoreAutoUpdate(on));
}

void CheatTournamentsGroup::OnToggleScoreAutoUpdate(const GameEvents::ToggleScoreAutoUpdate& e) { SetSwitch(e.state); }

// ---- performance -------------------------------------------------------------------------------

void CheatPerformanceGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Performance");
    m_physicsTimeText = AddLabel("PhysicsTime", "");
    m_entries = {
        {AddButton("SpeedDown", "Speed -0.25"), [this] { OnPhysicsTimeChanged(std::max(0.f, m_slider - 0.25f)); }},
        {AddButton("SpeedUp", "Speed +0.25"), [this] { OnPhysicsTimeChanged(m_slider + 0.25f); }},
        {AddButton("SkipAdditionalFrames", "", &m_skipAdditionalFramesText), [this] { OnSkipAdditionalFramesButtonPressed(); }},
        {AddButton("OptimizeInvisibleFlowables", "", &m_optimizeInvisibleFlowableText),
         [this] { OnOptimizeInvisibleFlowablesButtonPressed(); }},
        {AddButton("OptimizeInvisibleVisitors", "", &m_optimizeInvisibleVisitorsText),
         [this] { OnOptimizeInvisibleVisitorsButtonPressed(); }},
    };
}

void CheatPerformanceGroup::Setup(Session::ParkSession* session) {
    m_session = session;
    m_slider = session ? session->GameSpeed() : 1.f;
    RefreshLabels();
    ManageListeners(true);
}

void CheatPerformanceGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    Wire(m_entries, add);
}

void CheatPerformanceGroup::RefreshLabels() {
    m_skipAdditionalFramesText->SetText(std::string("Skip Additional Frames: ") +
                                        OnOff(Visitors::TileFlowController::skipExtraFrames));
    m_optimizeInvisibleFlowableText->SetText(std::string("Optimize Invisible Flowables: ") +
                                             OnOff(Visitors::TileFlowController::optimizeInvisibleFlowables));
    m_optimizeInvisibleVisitorsText->SetText(std::string("Optimize Invisible Visitors: ") +
                                             OnOff(Visitors::VisitorGeneric::skipExtraFrames));
}

void CheatPerformanceGroup::OnPhysicsTimeChanged(float value) {
    m_slider = value;
    if (m_session) m_session->SetGameSpeed(value);
    m_physicsTimeText->SetText(fmt::format("{:.3f}", value));
    EventManager::Instance().Raise(GameEvents::UpdateGameSpeed());
}

void CheatPerformanceGroup::OnSkipAdditionalFramesButtonPressed() {
    Visitors::TileFlowController::skipExtraFrames = !Visitors::TileFlowController::skipExtraFrames;
    RefreshLabels();
}

void CheatPerformanceGroup::OnOptimizeInvisibleFlowablesButtonPressed() {
    Visitors::TileFlowController::optimizeInvisibleFlowables = !Visitors::TileFlowController::optimizeInvisibleFlowables;
    RefreshLabels();
}

void CheatPerformanceGroup::OnOptimizeInvisibleVisitorsButtonPressed() {
    Visitors::VisitorGeneric::skipExtraFrames = !Visitors::VisitorGeneric::skipExtraFrames;
    RefreshLabels();
}

}  // namespace Bustlefield::Devtools

/*
 * Builds the pages of the cheat menu and carries out what their buttons do. A page goes through
 * Build, which makes its panel and widgets, then Setup, which keeps the services and writes into
 * those widgets, so Build has to come first; pages with sub-pages also hand their own panel down
 * in Init as the place to go back to. ManageListeners ties taps to actions and clears old
 * listeners before adding, so it can run again without doubling a tap. An action then edits the
 * player's progress in place, calls a service or raises an event for the game's own listeners.
 * Several one-shot cheats end with Hide(true), which asks for the whole menu to close.
 */
#include "Game/devtools/CheatPages.h"
#include "Game/devtools/DebugOverlays.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/ui/widgets/Toggles.h"
#include "Engine/UI/UI.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/core/DebugEditorKeys.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/IParksLoader.h"
#include "Game/parks/touch/CameraMover.h"
#include "Game/progression/pass/IPassManager.h"
#include "VModules/Localization/Localization.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/buildings/placed/Building.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/config/Buildings.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/log/DebugUtils.h"
#include "Game/core/session/ParkSession.h"
#include "Game/devtools/DevtoolsEvents.h"
#include "Game/devtools/GachaTest.h"
#include "Engine/Scenes/SceneManager.h"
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
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "Game/services/localization/LocalizationManager.h"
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

// Shared by the pages whose entries carry a std::function: any entry type with a button and an
// action will do. Pages that keep pointers to member functions run their own loop instead, because
// such a pointer has to be bound to the page first.
template <class Entries>
void Wire(Entries& entries, bool add) {
    for (auto& entry : entries) {
        // Clearing comes first in both cases: with add it prevents a second listener on the same
        // button, without add it is the whole job.
        entry.button->OnTap().RemoveAllListeners();
        if (add) entry.button->OnTap().AddListener(entry.action);
    }
}
}  // namespace

// Searches the entire world at each call and keeps nothing, so the pointers are for use at once
// and not for storing across frames. A visitor that is switched off, or sits under a switched-off
// parent, is left out and so stays untouched by the mood, hat and hand cheats.
std::vector<Visitors::VisitorGeneric*> ActiveVisitors() {
    std::vector<Visitors::VisitorGeneric*> visitors;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (go->activeInHierarchy())
            if (auto* visitor = go->GetComponent<Visitors::VisitorGeneric>()) visitors.push_back(visitor);
    return visitors;
}

// Returns an empty string when the report or its processors are missing. Otherwise each figure is
// added on its own: a processor that is absent, or of another type than expected (the dynamic_cast
// then gives null), drops its line and leaves the other one in place.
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
            // The field holds a fraction and the label wants a percentage. A satisfaction of 0.756
            // becomes about 75.6, shown as 75% because floor cuts the decimals, with the uncut
            // number following as the raw value.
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
    // Both labels stay blank until Setup knows the interval.
    m_minFrequencyText = AddLabel("MinFrequency", "");
    m_frequencyText = AddLabel("Frequency", "");
    m_slower = AddButton("FrequencyDown", "-1 s");
    m_faster = AddButton("FrequencyUp", "+1 s");
}

// updateFrequency is in seconds and fills both labels, but later steps rewrite m_frequencyText
// alone, so the first label goes on showing the value the page started with. A value of 0 is
// accepted: the repeating update then cannot start until the interval is raised.
void CheatParkReportGroup::Setup(ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner,
                                 float updateFrequency) {
    m_parkReportManager = parkReportManager;
    m_routineRunner = routineRunner;
    m_updateParkReportFrequency = updateFrequency;
    m_minFrequencyText->SetText(fmt::format("{}s", updateFrequency));
    m_frequencyText->SetText(fmt::format("Frequency ({}s)", updateFrequency));
    // Both switches start off, in agreement with the texts Build gave their buttons.
    m_statsShown = m_frequencyOn = false;
    ManageListeners(true);
}

// The switches have no state of their own in the widget: a tap passes the opposite of the stored
// flag to the handler, which stores it and rewrites the label.
void CheatParkReportGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto* b : {m_statsSwitch, m_frequencySwitch, m_slower, m_faster}) b->OnTap().RemoveAllListeners();
    if (!add) return;
    m_statsSwitch->OnTap().AddListener([this] { OnUpdateParkReportStats(!m_statsShown); });
    m_frequencySwitch->OnTap().AddListener([this] { OnUpdateParkReportWithFrequency(!m_frequencyOn); });
    // The interval never goes below zero: from 0.5 s a step down gives max(0, -0.5) = 0. Zero is
    // also the value at which TryStartRoutine refuses to start.
    m_slower->OnTap().AddListener([this] { OnSliderValueChanged(std::max(0.f, m_updateParkReportFrequency - 1)); });
    m_faster->OnTap().AddListener([this] { OnSliderValueChanged(m_updateParkReportFrequency + 1); });
}

void CheatParkReportGroup::Dispose() {
    CheatGroup::Dispose();
    // The routine has to be stopped while m_routineRunner is still set, since StopRoutine needs
    // the runner to end it. With the two steps swapped the handle would be dropped and the loop
    // would keep running on this page's members.
    StopRoutine();
    m_parkReportManager = nullptr;
    m_routineRunner = nullptr;
}

// The page draws no figures itself. It keeps the flag and its label, and the event tells the view
// over the park to appear or vanish.
void CheatParkReportGroup::OnUpdateParkReportStats(bool show) {
    m_statsShown = show;
    m_statsSwitchText->SetText(std::string("Show stats: ") + (show ? "on" : "off"));
    EventManager::Instance().Raise(CheatParkReportShowStatsEvent{.show = show});
}

// Switching on calculates once straight away, because the routine waits a full interval before its
// own first calculation. With an interval of 0 that single calculation is all that happens until
// the interval is raised.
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

// The attempt to start matters when the switch was turned on at 0 s: stepping up to 1 s is then
// what sets the routine going. When one already runs, the attempt does nothing.
void CheatParkReportGroup::OnSliderValueChanged(float seconds) {
    m_updateParkReportFrequency = seconds;
    m_frequencyText->SetText(fmt::format("Frequency ({}s)", seconds));
    TryStartRoutine();
}

// Starts the routine only with a positive interval, the switch on, a runner present and no routine
// yet. The m_routine test keeps it to one loop at a time, so callers may try as often as they
// like.
void CheatParkReportGroup::TryStartRoutine() {
    if (m_updateParkReportFrequency <= 0 || !m_frequencyOn || m_routine || !m_routineRunner) return;
    m_routine = m_routineRunner->StartRoutine(Recalculate());
}

// The handle is dropped even when there is no runner, because a handle left behind would make
// TryStartRoutine believe a routine is still running.
void CheatParkReportGroup::StopRoutine() {
    if (m_routine && m_routineRunner) m_routineRunner->StopRoutine(m_routine);
    m_routine.reset();
}

// Has no way out of its own; StopRoutine ends it. It waits before it calculates, as the switch has
// already made the first calculation.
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
    // Each button is paired with a member function, and ManageListeners later binds the pair to
    // this page. A new cheat without state of its own needs just a row here and its method.
    m_entries = {
        {AddButton("DecorationDebug", "Decoration debug"), &CheatDebugInfoGroup::OnToggleDecorationDebugButtonClicked},
        {AddButton("ResultsPopup", "Special park results"), &CheatDebugInfoGroup::OnResultsPopup},
        {AddButton("PassResultsPopup", "Pass ends in 10 s"), &CheatDebugInfoGroup::OnPassResultsPopup},
        {AddButton("Tokens", "150 tokens"), &CheatDebugInfoGroup::OnGetTokens},
        {AddButton("ShowHideUI", "Show / hide HUD"), &CheatDebugInfoGroup::OnShowHideUI},
        {AddButton("UnlockExpansions", "Unlock expansions"), &CheatDebugInfoGroup::OnUnlockExpansions},
        {AddButton("FriendReferral", "Friend referred"), &CheatDebugInfoGroup::FriendReferralClicked},
        {AddButton("MakeParkSooner", "Special park in 4 s"), &CheatDebugInfoGroup::OnMakeParkSoonerClicked},
        {AddButton("AddProgressToAllTasks", "+1 all tasks"), &CheatDebugInfoGroup::AddProgressToAllTasksClicked},
        {AddButton("AddProgressToTaskBoardRoad", "+5 road points"), &CheatDebugInfoGroup::AddProgressToTaskBoardRoad},
        {AddButton("ParkFull", "Park full"), &CheatDebugInfoGroup::OnParkFull},
        {AddButton("Refresh", "Reset daily counts"), &CheatDebugInfoGroup::OnRefreshCount},
        {AddButton("RemoveVIPStatus", "Remove VIP status"), &CheatDebugInfoGroup::RemoveVIPStatus},
        {AddButton("ForceVIPDailyGems", "VIP daily gems"), &CheatDebugInfoGroup::ForceVIPDailyGems},
    };
    // The three sub-pages: each opening button is an entry without an action of this page.
    m_parkReportButton = AddButton("ParkReport", "Park report");
    m_localizationsButton = AddButton("Localizations", "Localization");
    m_cameraInertiaButton = AddButton("CameraInertia", "Camera inertia");
    // The sub-pages are components of this page's object, but they build under the same parent as
    // this page's panel rather than under the panel itself.
    m_parkReportGroup = gameObject()->AddComponent<CheatParkReportGroup>();
    m_parkReportGroup->Build(parent);
    m_cheatLocalisationMenuGroup = gameObject()->AddComponent<CheatLocalisationMenuGroup>();
    m_cheatLocalisationMenuGroup->Build(parent);
    m_cameraInertiaGroup = gameObject()->AddComponent<CameraInertiaGroup>();
    m_cameraInertiaGroup->Build(parent);
}

// The sub-pages get this page's panel as their previous group, so m_groupPanel must already exist:
// Init comes after Build.
void CheatDebugInfoGroup::Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) {
    CheatGroup::Init(menu, previousGroup);
    m_cameraInertiaGroup->Init(menu, m_groupPanel);
    m_cheatLocalisationMenuGroup->Init(menu, m_groupPanel);
    m_parkReportGroup->Init(menu, m_groupPanel);
}

// Wires the sub-pages, but not this page's own buttons: those are wired in Show and released in
// Hide. The report manager and the routine runner are not kept here, they go straight on to the
// park report sub-page.
void CheatDebugInfoGroup::Setup(ParksSystem::IParksManager* parksManager, Tasks::IPassManager* passManager,
                                ParksSystem::IParksLoader* parksLoader, ParkFeatures::IParkTokensService* tokenService,
                                Config* config, Online::IFriendReferralManager* friendReferralManager,
                                ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner,
                                Tasks::ITaskBoardManager* taskBoardManager, Progress::IPlayerService* playerService) {
    m_parksManager = parksManager;
    m_passManager = passManager;
    m_parksLoader = parksLoader;
    m_tokenService = tokenService;
    m_config = config;
    m_friendReferralManager = friendReferralManager;
    m_taskBoardManager = taskBoardManager;
    m_playerService = playerService;
    // A step of zero is made for its side effects: it looks for the park camera and fills in the
    // label.
    m_cameraInertiaGroup->UpdateCameraInertiaValue(0);
    m_cameraInertiaGroup->ManageListeners(true);
    m_cheatLocalisationMenuGroup->ManageListeners(true);
    // The park HUD: what a developer hides for a clean look at the park.
    uIList.clear();
    // The HUD is found by name, first the canvas and then its child, so renaming either object
    // leaves the list empty and the show / hide button without effect.
    if (auto* canvas = Engine::GameObject::Find("ParkCanvas"))
        if (auto* hud = canvas->transform()->Find("SafeArea")) uIList.emplace_back(hud->gameObject());
    // Without configuration data the report page gets an interval of 0, which keeps its repeating
    // update from starting until someone steps it up.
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

// The member pointer is copied into each listener, since entry is just the loop's reference and
// the tap comes long after the loop has ended.
void CheatDebugInfoGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& entry : m_entries) {
        entry.button->OnTap().RemoveAllListeners();
        if (add) entry.button->OnTap().AddListener([this, action = entry.action] { (this->*action)(); });
    }
    for (auto* b : {m_parkReportButton, m_localizationsButton, m_cameraInertiaButton}) b->OnTap().RemoveAllListeners();
    if (!add) return;
    m_parkReportButton->OnTap().AddListener([this] { m_parkReportGroup->Show(); });
    m_localizationsButton->OnTap().AddListener([this] { m_cheatLocalisationMenuGroup->Show(); });
    m_cameraInertiaButton->OnTap().AddListener([this] { m_cameraInertiaGroup->Show(); });
}

// Runs the same path as loading a park by id: the id of the available special park goes in, the
// park's UI is loaded and the results popup follows from the callback. With no manager or no
// special park the id is empty and nothing is loaded.
void CheatDebugInfoGroup::OnResultsPopup() {
    OnLoadParkButtonClicked(m_parksManager ? m_parksManager->SpecialParkAvailable() : std::string());
}

// The guard asks the manager whether a special park exists; it does not look at parkId. The popup
// request waits for the loader's callback, and that callback holds this page by pointer, so the
// page has to stay alive until the load is done.
void CheatDebugInfoGroup::OnLoadParkButtonClicked(const std::string& parkId) {
    if (!m_parksManager || m_parksManager->SpecialParkAvailable().empty() || !m_parksLoader) return;
    m_parksLoader->LoadParkUI(parkId, [this] { OnSetupUIPark(); });
}

// The park id is asked for again here, after the load, rather than carried over from the request.
// It is put in as a std::string in both branches, so the metadata entry has one type whether or
// not there is a manager.
void CheatDebugInfoGroup::OnSetupUIPark() {
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)["parkId"] = m_parksManager ? m_parksManager->SpecialParkAvailable() : std::string();
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::SpecialParkResults,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::ParksSystem,
                                                            .metadata = metadata,
                                                            .forcedSiblingIndex = -1});
}

// Moves the end of the pass to 10 seconds from now and closes the menu, so that the developer sees
// the results arrive in the park.
void CheatDebugInfoGroup::OnPassResultsPopup() {
    if (m_passManager) m_passManager->DebugReschedulePark(10);
    Hide(true);
}

void CheatDebugInfoGroup::OnMakeParkSoonerClicked() {
    if (m_parksManager) m_parksManager->DebugReschedulePark(4);
}

// Flips each object by its own active flag. The references may outlive their objects, for instance
// after the canvas has gone, and Get then gives null and the entry is passed over.
void CheatDebugInfoGroup::OnShowHideUI() {
    for (auto& object : uIList)
        if (auto* go = object.Get()) go->SetActive(!go->activeSelf());
}

// The page keeps the flag, flips it at each press and sends the new state with the event, so
// listeners need no state of their own to tell on from off.
void CheatDebugInfoGroup::OnToggleDecorationDebugButtonClicked() {
    m_enableDecorationDebug = !m_enableDecorationDebug;
    EventManager::Instance().Raise(
        GameEvents::EnableDecorationDebugEvent{.enableDecorationDebug = m_enableDecorationDebug});
    Hide(true);
}

void CheatDebugInfoGroup::OnGetTokens() {
    if (m_tokenService) m_tokenService->AddTokens("debug", 150, {});
}

// Completes the tutorials first and the expansions second. Without configuration data the second
// event still goes out, with an empty list.
void CheatDebugInfoGroup::OnUnlockExpansions() {
    EventManager::Instance().Raise(GameEvents::CompleteAllTutorials());
    // Holds pointers to the configuration's rows, not copies, so whoever handles the event relies
    // on those rows staying where they are.
    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*> expansions;
    if (m_config && m_config->HasData())
        for (const auto& row : m_config->Expansions()) expansions.push_back(&row);
    EventManager::Instance().Raise(GameEvents::CompleteAllExpansions{.expansions = std::move(expansions)});
    Hide(true);
}

void CheatDebugInfoGroup::FriendReferralClicked() {
    if (m_friendReferralManager) m_friendReferralManager->NewFriendsReferred(1);
}

// Adds 1 to the current value of each slot's task, written straight into the task's progress data.
// Slots that are null or have no task assigned are passed over, and no event is raised.
void CheatDebugInfoGroup::AddProgressToAllTasksClicked() {
    const auto* slots = m_taskBoardManager ? m_taskBoardManager->CurrentTaskSlots() : nullptr;
    if (!slots) return;
    for (auto* slot : *slots)
        if (slot && slot->taskAssigned) slot->taskAssigned->progressData.currentTaskValue += 1;
}

void CheatDebugInfoGroup::AddProgressToTaskBoardRoad() {
    if (!m_playerService) return;
    // Must stay a reference: the additions below are meant for the player's progress itself, and a
    // copy would lose them.
    auto& progress = m_playerService->Progress();
    progress.taskBoardRewardRoadPoints += 5;
    // Pass tokens go up by the same 5, but only once a pass has been set up. The event comes after
    // both changes, so a listener reading the progress finds the new totals.
    if (progress.setupPass) progress.passToken += 5;
    EventManager::Instance().Raise(GameEvents::PassUpdateTokenEvent());
}

void CheatDebugInfoGroup::OnParkFull() {
    EventManager::Instance().Raise(GameEvents::DebugParkFullEvent());
    Hide(true);
}

void CheatDebugInfoGroup::RemoveVIPStatus() { EventManager::Instance().Raise(Shops::ForceRemoveVIPStatus()); }

void CheatDebugInfoGroup::ForceVIPDailyGems() { EventManager::Instance().Raise(Shops::ForceVIPDailyGems()); }

// Clears two kinds of counts: the share and advert counts of the player, and the investor and
// rocket counts kept for each park, so a park other than the current one is reset too. The event
// is raised last, when listeners can already read the zeros.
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

// ---- camera inertia and localization ----------------------------------------------------------

void CameraInertiaGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Camera inertia");
    // The same text that UpdateCameraInertiaValue writes when no camera is found.
    m_inertiaValueText = AddLabel("InertiaValue", "Inertia: 0.00");
    m_decreaseInertiaButton = AddButton("DecreaseInertia", "-0.05");
    m_increaseInertiaButton = AddButton("IncreaseInertia", "+0.05");
    // Held, a step repeats, faster the longer it is held: the whole range is a few seconds away.
    for (auto** hold : {&m_decreaseInertiaHold, &m_increaseInertiaHold}) {
        // The loop goes over the addresses of the two hold fields, so that one body can both pick
        // the matching button and store the new repeater in the right field.
        auto* button = hold == &m_decreaseInertiaHold ? m_decreaseInertiaButton : m_increaseInertiaButton;
        *hold = button->gameObject()->AddComponent<UIWidgets::HoldButtonLogic>();
        (*hold)->SetRepetitionGrowth(1, 15, 30);
        // The button takes the pointer itself: its press (heard again each frame it is held) and its
        // release are the repeater's.
        button->OnPress().AddListener([h = *hold](auto) {
            // A held button reports its press again in each frame. Without the Pressed test
            // PointerDown would be given a new start time every frame, and the hold would never
            // grow older than one frame.
            if (!h->Pressed()) h->PointerDown(Engine::Time::time());
        });
        // The listener copies the component pointer. These press and release listeners are added
        // once, in Build, and ManageListeners does not touch them.
        button->OnRelease().AddListener([h = *hold](auto) { h->PointerUp(); });
    }
}

// Adds and removes the repeaters' callbacks, not tap listeners. After a call with false the
// buttons still pass press and release to the repeaters, but no step reaches the camera.
void CameraInertiaGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    // The press itself makes the first step (the repeater's), so a tap is one step.
    m_increaseInertiaHold->m_callback.RemoveAllListeners();
    m_decreaseInertiaHold->m_callback.RemoveAllListeners();
    if (!add) return;
    m_increaseInertiaHold->m_callback.AddListener([this] { UpdateCameraInertiaValue(0.05f); });
    m_decreaseInertiaHold->m_callback.AddListener([this] { UpdateCameraInertiaValue(-0.05f); });
}

// Adds delta to nothing here: the step goes to the camera and the label shows whatever factor the
// camera returns. With no camera found the label reads 0.00, and the next call searches again.
void CameraInertiaGroup::UpdateCameraInertiaValue(float delta) {
    // The park camera is found once it is there and kept.
    if (!m_cameraMover)
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* mover = go->GetComponent<Touch::CameraMover>()) {
                m_cameraMover = Engine::Ref<Touch::CameraMover>(mover);
                // The first camera mover found is the one kept.
                break;
            }
    auto* mover = m_cameraMover.Get();
    const float factor = mover ? mover->SetDeltaSpeedFactor(delta) : 0.f;
    m_inertiaValueText->SetText(fmt::format("Inertia: {:.2f}", factor));
}

void CheatLocalisationMenuGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Localization");
    using VModules::Localization::DebugMode;
    using VModules::Localization::Localization;
    // The label is made before the debug component, because that component is handed it as the
    // place to write to.
    auto* label = AddLabel("LanguageId", "");
    m_localizationDebug = m_groupPanel->AddComponent<LocalizationDebug>();
    m_localizationDebug->m_label = label;
    m_entries = {
        {AddButton("Identifiers", "Identifiers on/off"), [this] { m_localizationDebug->OnSetIdentifiers(); }},
        {AddButton("Longest", "Longest"), [] { Localization::StartDebugMode(DebugMode::LONGEST); }},
        {AddButton("Empty", "Empty"), [] { Localization::StartDebugMode(DebugMode::EMPTY); }},
        {AddButton("DisableDebug", "Normal texts"), [] { Localization::StopDebugMode(); }},
        {AddButton("NextLanguage", "Next language"), [this] { m_localizationDebug->OnLocalizationPress(); }},
    };
}

// Call it after Build. The manager is passed on to the debug component, which Build creates; an
// earlier call would keep the manager here without the component ever receiving it.
void CheatLocalisationMenuGroup::SetLocalizationManager(LocalizationMgr::ILocalizationManager* manager) {
    m_localizationManager = manager;
    if (m_localizationDebug) m_localizationDebug->Construct(manager);
}

// Setup of the debug information page calls this, so the language buttons stay wired while their
// page is closed.
void CheatLocalisationMenuGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& [button, action] : m_entries) {
        button->OnTap().RemoveAllListeners();
        if (add) button->OnTap().AddListener(action);
    }
}

// ---- visitors ----------------------------------------------------------------------------------

void CheatVisitorsGroup::Build(Engine::Transform* parent) { BuildPanel(parent, "Visitors"); }

// Makes the buttons here and not in Build, because the list depends on the configured mood stages
// and on the emotions the manager knows. Call it once for a page: it appends to m_entries and adds
// buttons at each call.
void CheatVisitorsGroup::Setup(Visitors::EmotionManager* emotionManager, const std::vector<int32_t>& visitorMoodVisualStages) {
    m_emotionManager = emotionManager;
    // The stages are given as percentage bounds, and the lowest stage starts at zero without a
    // bound of its own. Bounds of 30 and 70 therefore give three ratios, 0, about 0.3 and about
    // 0.7, and three buttons, Stage0 to Stage2.
    m_stageRatios = {0.f};
    for (int32_t bound : visitorMoodVisualStages) m_stageRatios.push_back(static_cast<float>(bound) * 0.01f);
    for (size_t i = 0; i < m_stageRatios.size(); ++i) {
        const float ratio = m_stageRatios[i];
        // The button's name comes from the index and its label from the ratio, so names stay
        // distinct even when two bounds are equal. The ratio is copied into the action.
        m_entries.push_back({AddButton(fmt::format("Stage{}", i), fmt::format("Mood {}", ratio)),
                             [this, ratio] { SetAllVisitorsRegularMood(ratio); }});
    }
    if (emotionManager)
        for (MoodComponent mood : emotionManager->GetFullEmotionsList())
            m_entries.push_back({AddButton(std::string(Visitors::ToString(mood)), std::string(Visitors::ToString(mood))),
                                 [this, mood] { SetAllVisitorsMood(mood); }});
    m_entries.push_back({AddButton("ResetUnlocks", "Reset emotion unlocks"), [this] { ResetEmotionsUnlock(); }});
    // The label's text object is kept, as ToggleVisitorSpawn rewrites it after each flip.
    m_entries.push_back({AddButton("SpawnVisitors", "Spawn visitors: Disabled", &m_spawnText), [this] { ToggleVisitorSpawn(); }});
    m_entries.push_back({AddButton("ToggleSpawner", "Park spawner on/off"), [this] { ToggleSpawner(); }});
    // The same switch as a toggle, which finds the park's spawner itself.
    auto* holder = AddLabel("SpawnerToggle", "Spawner toggle")->gameObject();
    holder->AddComponent<Engine::UI::Toggle>();
    holder->AddComponent<ObjectSpawnerToggle>();
    // The position of a name is cast to HatType, so the order must follow that enum and the loop's
    // bound must equal the number of names. With i = 2, for example, the button reads "Hat Pirate"
    // and sets the hat whose value is 2.
    static constexpr const char* kHats[] = {"None", "Cowboy", "Pirate", "Cosmonaut", "CatEars", "Crown", "Wizard", "WinterHat", "Panda"};
    for (int i = 0; i < 9; ++i)
        m_entries.push_back({AddButton(std::string("Hat") + kHats[i], std::string("Hat ") + kHats[i]),
                             [this, i] { SetAllVisitorsHat(static_cast<Visitors::HatType>(i)); }});
    // The same rule as for the hats, with HandObjectType and eight names: a new object needs its
    // name at its enum position and a higher bound.
    static constexpr const char* kHands[] = {"None", "Balloon", "Shield", "Lollipop", "Scepter", "Microphone", "Lantern", "Fork"};
    for (int i = 0; i < 8; ++i)
        m_entries.push_back({AddButton(std::string("Hand") + kHands[i], std::string("Hand ") + kHands[i]),
                             [this, i] { SetAllVisitorsHandObject(static_cast<Visitors::HandObjectType>(i)); }});
    // Comes last, because it wires just the entries that exist at this moment.
    ManageListeners(true);
}

void CheatVisitorsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    Wire(m_entries, add);
}

// Gives three components the same ratio after a reset, so what a visitor felt before does not mix
// in. It acts once, on the visitors active now; those who arrive later keep their normal mood.
void CheatVisitorsGroup::SetAllVisitorsRegularMood(float ratio) {
    for (auto* visitor : ActiveVisitors())
        if (auto* mood = visitor->GetMood()) {
            mood->Reset();
            mood->SetValueRatio(MoodComponent::Fun, ratio);
            mood->SetValueRatio(MoodComponent::Thrill, ratio);
            mood->SetValueRatio(MoodComponent::Cute, ratio);
        }
}

// After the reset one component is filled completely, which makes it stand alone against the
// others.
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

// Flips each spawner from its own state, so two spawners in different states swap rather than fall
// in line. Unlike ActiveVisitors, this search has no test for active objects.
void CheatVisitorsGroup::ToggleSpawner() {
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* spawner = go->GetComponent<Visitors::VisitorSpawner>()) {
            spawner->SetEnabled(!spawner->enabled());
            BFTLogger::Log(std::string("visitor spawner ") + (spawner->enabled() ? "on" : "off"), kTag);
        }
}

// The flag is shared by the program and does not belong to this page, so the label is rewritten
// from the flag and not from a copy held here.
void CheatVisitorsGroup::ToggleVisitorSpawn() {
    DebugEditorKeys::DEBUG_VISITOR_SPAWN = !DebugEditorKeys::DEBUG_VISITOR_SPAWN;
    m_spawnText->SetText(std::string("Spawn visitors: ") + OnOff(DebugEditorKeys::DEBUG_VISITOR_SPAWN));
}

// ---- offers and popups -------------------------------------------------------------------------

void CheatListGroup::Build(Engine::Transform* parent, const std::string& title) {
    // The two arrows are placed directly on the panel at fixed positions. They take no cell and
    // are not in m_items, so paging never treats them as list entries.
    BuildPanel(parent, title);
    m_previous = Popups::AddButton("PreviousPage", m_groupPanel->transform(), "<", {150, 70}, {-170, -300});
    m_next = Popups::AddButton("NextPage", m_groupPanel->transform(), ">", {150, 70}, {170, -300});
}

// Items of different pages lie in the same cells, one page over the other, and ShowPage keeps one
// page active at a time. Items must be added before ManageListeners(true), which wires the ones
// already in the list.
void CheatListGroup::AddItem(const std::string& name, const std::string& label, std::function<void()> action) {
    // Every screenful starts again from the top.
    if (!m_items.empty() && m_items.size() % kPerPage == 0) ResetCells();
    m_items.push_back({AddButton(name, label), std::move(action)});
}

void CheatListGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& item : m_items) {
        item.button->OnTap().RemoveAllListeners();
        if (add) item.button->OnTap().AddListener(item.action);
    }
    m_previous->OnTap().RemoveAllListeners();
    m_next->OnTap().RemoveAllListeners();
    if (!add) return;
    // The page asked for may lie outside the list; ShowPage brings it back into range, so the
    // arrows need no check of their own.
    m_previous->OnTap().AddListener([this] { ShowPage(m_page - 1); });
    m_next->OnTap().AddListener([this] { ShowPage(m_page + 1); });
}

// Rounds the division up and gives at least one page. If a page held 10, then 21 items would need
// (21 + 9) / 10 = 3 pages. The minimum of 1 covers an empty list, where ShowPage would otherwise
// clamp to an upper end of -1.
int CheatListGroup::PageCount() const { return std::max<int>(1, (static_cast<int>(m_items.size()) + kPerPage - 1) / kPerPage); }

// Opens at the page that was shown last. ShowPage also sets which buttons and arrows are active,
// which is needed the first time because AddItem leaves that open.
void CheatListGroup::Show() {
    CheatGroup::Show();
    ShowPage(m_page);
}

void CheatListGroup::ShowPage(int page) {
    m_page = std::clamp(page, 0, PageCount() - 1);
    // Integer division gives the page an item belongs to: with 10 on a page, items 0 to 9 are on
    // page 0 and item 10 opens page 1.
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].button->gameObject()->SetActive(static_cast<int>(i) / kPerPage == m_page);
    // An arrow with nowhere to go is hidden, so a list of one page shows neither.
    m_previous->gameObject()->SetActive(m_page > 0);
    m_next->gameObject()->SetActive(m_page + 1 < PageCount());
}

void CheatOffersInfoGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Offers status");
    m_linesText = AddLabel("Lines", "");
    // The ordinary label is enlarged to hold many lines, and its text starts at the upper left so
    // that a short list does not float in the middle.
    auto* rect = m_linesText->GetComponent<Engine::UI::RectTransform>();
    rect->sizeDelta = {940, 900};
    rect->anchoredPosition = {0, 100};
    m_linesText->alignment = Engine::UI::TextAnchor::UpperLeft;
}

void CheatOffersInfoGroup::Setup(Shops::IOffersService* offersService) {
    m_offersService = offersService;
    ManageListeners(true);
}

// A missing service counts as having no offers, which gives the two headings with 0. A null offer
// still adds an empty line, so the number of lines under a heading always equals its count. One
// active offer with id a and none pending gives "active: 1", "a", "pending: 0".
std::vector<std::string> CheatOffersInfoGroup::Lines() const {
    std::vector<std::string> lines;
    const auto none = std::vector<const Shops::OffersRow*>{};
    const auto& active = m_offersService ? m_offersService->GetActiveOffers() : none;
    const auto& pending = m_offersService ? m_offersService->GetPendingOffers() : none;
    lines.push_back("active: " + std::to_string(active.size()));
    for (const auto* offer : active) lines.push_back(offer ? offer->id : std::string());
    lines.push_back("pending: " + std::to_string(pending.size()));
    for (const auto* offer : pending) lines.push_back(offer ? offer->id : std::string());
    return lines;
}

// The list is taken when the page opens and does not follow later changes; opening the page again
// refreshes it. The same lines go to the log.
void CheatOffersInfoGroup::Show() {
    CheatGroup::Show();
    std::string text;
    for (const auto& line : Lines()) {
        BFTLogger::Log(line, "Offers");
        text += line + "\n";
    }
    m_linesText->SetText(text);
}

void CheatOffersTopGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Offers & popups");
    m_statusButton = AddButton("OffersStatus", "Status");
    m_controlButton = AddButton("OffersControl", "Offers");
    m_popupsButton = AddButton("Popups", "Popups");
    m_info = gameObject()->AddComponent<CheatOffersInfoGroup>();
    m_info->Build(parent);
    // Two components of the same type sit on this object, one for offers and one for popups. They
    // can be told apart through these two fields only; a lookup by type could not say which is
    // which.
    m_control = gameObject()->AddComponent<CheatListGroup>();
    m_control->Build(parent, "Offers");
    m_popups = gameObject()->AddComponent<CheatListGroup>();
    m_popups->Build(parent, "Popups");
}

void CheatOffersTopGroup::Init(Engine::GameObject* menu, Engine::GameObject* previousGroup) {
    CheatGroup::Init(menu, previousGroup);
    m_info->Init(menu, m_groupPanel);
    m_control->Init(menu, m_groupPanel);
    m_popups->Init(menu, m_groupPanel);
}

// Items must be in both lists before their ManageListeners calls. The offer buttons keep pointers
// to the rows of offers, and both popup settings are kept as pointers too, so all three have to
// outlive this page.
void CheatOffersTopGroup::Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Offers>* offers,
                                Shops::IOffersService* offersService, const Popups::PopupInfoSettings* gamePopups,
                                const Popups::PopupInfoSettings* systemPopups) {
    m_gamePopups = gamePopups;
    m_systemPopups = systemPopups;
    m_info->Setup(offersService);
    if (offers)
        for (const auto& row : *offers)
            m_control->AddItem("Offer " + row.id, row.id, [this, r = &row] { OnOfferItemClicked(*r); });
    m_control->ManageListeners(true);
    // One button per popup either layer knows, in the order of the popup ids.
    std::vector<Popups::Popup> known;
    // A popup may be listed more than once or by both layers. That does no harm, because the loop
    // below only asks whether an id occurs and makes one button for it.
    for (const auto* settings : {gamePopups, systemPopups}) {
        if (!settings) continue;
        for (const auto& info : settings->popups) known.push_back(info.popupType);
        for (const auto& info : settings->localPopups) known.push_back(info.popupType);
    }
    // The bound names the highest popup id that can get a button: an id above Concert is not
    // offered until the bound is moved. Ids in neither list are passed over.
    for (int value = 0; value <= static_cast<int>(Popups::Popup::Concert); ++value) {
        const auto popup = static_cast<Popups::Popup>(value);
        if (std::find(known.begin(), known.end(), popup) == known.end()) continue;
        m_popups->AddItem("Popup " + Popups::ToString(popup), Popups::ToString(popup), [this, popup] { OnPopupItemClicked(popup); });
    }
    m_popups->ManageListeners(true);
    ManageListeners(true);
}

// Covers the three buttons that open the sub-pages. The sub-pages' own buttons are wired by Setup.
void CheatOffersTopGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto* b : {m_statusButton, m_controlButton, m_popupsButton}) b->OnTap().RemoveAllListeners();
    if (!add) return;
    m_statusButton->OnTap().AddListener([this] { m_info->Show(); });
    m_controlButton->OnTap().AddListener([this] { m_control->Show(); });
    m_popupsButton->OnTap().AddListener([this] { m_popups->Show(); });
}

// Hides the list and not this page, since the list is what the developer has open; true asks for
// the menu to close with it. The event carries a pointer to the configuration row.
void CheatOffersTopGroup::OnOfferItemClicked(const VModules::GameConfiguration::ConfigLoader::Offers& offer) {
    EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = &offer, .autoTrigger = false});
    m_control->Hide(true);
}

void CheatOffersTopGroup::OnPopupItemClicked(Popups::Popup popup) {
    // Answers false for missing settings, so a layer that was not given simply knows no popup.
    // Both the ordinary and the local popups of a layer count.
    auto lists = [popup](const Popups::PopupInfoSettings* settings) {
        if (!settings) return false;
        for (const auto& info : settings->popups)
            if (info.popupType == popup) return true;
        for (const auto& info : settings->localPopups)
            if (info.popupType == popup) return true;
        return false;
    };
    // The game layer is asked first, so a popup known to both layers opens in the game's. One that
    // neither knows raises no request, though the menu still closes.
    if (lists(m_gamePopups))
        EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = popup,
                                                                .force = false,
                                                                .reason = Popups::PopupReason::Screen,
                                                                .metadata = nullptr,
                                                                .forcedSiblingIndex = -1});
    else if (lists(m_systemPopups))
        EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{.popup = popup,
                                                                      .force = false,
                                                                      .popupReason = Popups::PopupReason::Screen,
                                                                      .metadata = nullptr,
                                                                      .forcedSiblingIndex = -1,
                                                                      .localpopup = false});
    m_popups->Hide(true);
}

// ---- gacha -------------------------------------------------------------------------------------

void CheatGachaGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Gacha");
    m_unlock = AddButton("UnlockGachaBoxes", "Open locking boxes");
    m_countdown = AddButton("MinimizeCountdown", "Free boxes in 10 s");
    m_testScene = AddButton("GachaTestScene", "Gacha test scene");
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
    m_testScene->OnTap().RemoveAllListeners();
    if (!add) return;
    m_testScene->OnTap().AddListener([this] { OpenGachaTestScene(); });
    m_unlock->OnTap().AddListener([this] { UnlockGachaBoxesButtonClicked(); });
    m_countdown->OnTap().AddListener([this] { MinimizeCountdownFreeGachaButtonClicked(); });
}

// Collects the boxes that keep others locked, not the locked boxes themselves. If A is locked by
// C, and B by C and D, and D was opened before, the result is C alone: opened boxes are left out
// and each id is taken once, in the order of first mention.
std::vector<std::string> CheatGachaGroup::BoxesToUnlock() const {
    std::vector<std::string> ids;
    if (!m_vGachaBoxes) return ids;
    // The progress may hold no list of opened boxes at all, hence the two tests in wasOpened: one
    // for the service, one for the list. Without a list no box counts as opened.
    const auto* opened = m_playerService ? &m_playerService->Progress().openedGachaBoxes : nullptr;
    auto wasOpened = [&](const std::string& id) {
        return opened && *opened && std::find((*opened)->begin(), (*opened)->end(), id) != (*opened)->end();
    };
    for (const auto& box : *m_vGachaBoxes)
        for (const auto& id : box.lockedByOtherBoxes)
            if (!wasOpened(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

// Opens the locking boxes through the gacha service, so the game's own opening does the unlocking.
// The ids are gathered before the first box is opened, and openings that change the player's list
// do not disturb the loop.
void CheatGachaGroup::UnlockGachaBoxesButtonClicked() {
    const auto ids = BoxesToUnlock();
    BFTLogger::Log("opening the boxes that lock others: " + Utilities::DebugUtils::PrintCollection(ids, ", "), kTag);
    for (const auto& id : ids)
        if (m_gachaService) m_gachaService->OpenGacha(id, Gacha::GachaOpenReason::None);
    Hide(true);
}

void CheatGachaGroup::OpenGachaTestScene() {
    // The scene is added to the ones already loaded, so the park stays. Once it is loaded, a
    // further press does not add it again.
    if (!Engine::SceneManager::GetSceneByName(GachaTestController::kSceneName).isLoaded)
        Engine::SceneManager::LoadSceneAsync(GachaTestController::kSceneName, Engine::LoadSceneMode::Additive);
    Hide(true);
}

void CheatGachaGroup::MinimizeCountdownFreeGachaButtonClicked() {
    if (m_playerService && m_serverTimerManager) {
        auto& dates = m_playerService->Progress().gachaNextFreeDate;
        if (dates) {
            // Counts from the timer manager's clock, not the device's. All stored dates get the
            // same moment, which includes those of boxes whose free opening was already due; a box
            // without a stored date is not given one.
            const auto soon = m_serverTimerManager->GetCurrentDateTimeUtc().AddSeconds(10);
            for (auto& [id, date] : *dates) date = soon;
        }
    }
    Hide(true);
}

// ---- mascots and trophies ---------------------------------------------------------------------

void CheatMascotsGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Mascots");
    m_upgradeMascotsButton = AddButton("UpgradeMascots", "Mascots +1 level");
    m_downgradeMascotsButton = AddButton("DowngradeMascots", "Mascots reset");
    m_upgradeTrophiesButton = AddButton("UpgradeTrophies", "Trophies +1 tier");
}

void CheatMascotsGroup::Setup(Mascot::IMascotsManager* mascotsManager, Config* config, Progress::IPlayerService* playerService,
                              ParkTrophies::ITrophiesManager* trophiesManager) {
    m_mascotsManager = mascotsManager;
    m_config = config;
    m_playerService = playerService;
    m_trophiesManager = trophiesManager;
    ManageListeners(true);
}

void CheatMascotsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto* b : {m_upgradeMascotsButton, m_downgradeMascotsButton, m_upgradeTrophiesButton}) b->OnTap().RemoveAllListeners();
    if (!add) return;
    m_upgradeMascotsButton->OnTap().AddListener([this] { UpgradeMascots(); });
    m_downgradeMascotsButton->OnTap().AddListener([this] { DowngradeMascots(); });
    m_upgradeTrophiesButton->OnTap().AddListener([this] { UpgradeTrophies(); });
}

// Raises each configured mascot by one level, creating the table and the records that are missing,
// so a mascot the player never met is included. Level and shards are moved together to keep the
// two in agreement.
void CheatMascotsGroup::UpgradeMascots() {
    if (m_config && m_config->HasData() && m_playerService && m_mascotsManager) {
        auto& records = m_playerService->Progress().mascotProgression;
        if (!records) records.emplace();
        for (const auto& row : m_config->Mascots()) {
            auto* found = records->TryGet(row.id);
            // Two cases are caught: no entry for the id, and an entry that holds a null record.
            if (!found || !*found) {
                auto fresh = std::make_shared<Mascot::MascotProgressionData>();
                fresh->rarity = row.rarity;
                records->insert_or_assign(row.id, fresh);
                // Looked up again because found was null or was taken before the insertion.
                found = records->TryGet(row.id);
            }
            auto& record = **found;
            // Read before anything changes, since the step below needs the shards still missing at
            // the old total.
            const auto progress = m_mascotsManager->GetMascotProgressionInLevel(row.id, record.totalShards);
            const int32_t previous = record.level;
            // Adds exactly what is missing for the next level: with 5 of 20 shards in the current
            // level, the total grows by 15. At the top level nothing changes, yet the event below
            // is still raised, with equal previous and new levels.
            if (!progress.isMaxLevel) {
                record.level += 1;
                record.totalShards += progress.shardsNextLevel - progress.currentShardsInLevel;
            }
            EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
                .mascotId = row.id, .previousLevel = previous, .newLevel = record.level, .mascotRarity = row.rarity});
        }
    }
    Hide(true);
}

// Takes the record out of the progress entirely instead of setting it to zero. Mascots without an
// entry are passed over and raise no event.
void CheatMascotsGroup::DowngradeMascots() {
    if (m_config && m_config->HasData() && m_playerService) {
        auto& records = m_playerService->Progress().mascotProgression;
        for (const auto& row : m_config->Mascots()) {
            auto* found = records ? records->TryGet(row.id) : nullptr;
            if (!found) continue;
            // The level has to be read before the erase, since found points into the table and is
            // no longer valid afterwards. An entry holding a null record counts as level 0.
            const int32_t level = *found ? (*found)->level : 0;
            records->erase(row.id);
            EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
                .mascotId = row.id, .previousLevel = level, .newLevel = 0, .mascotRarity = row.rarity});
        }
    }
    Hide(true);
}

// Moves each trophy's value to the next bound and lets the manager work out the tier from it.
// Missing records are created first, so trophies without progress are raised as well.
void CheatMascotsGroup::UpgradeTrophies() {
    if (m_config && m_config->HasData() && m_playerService && m_trophiesManager) {
        auto& records = m_playerService->Progress().trophiesProgression;
        if (!records) records.emplace();
        for (const auto& row : m_config->Trophies()) {
            auto* found = records->TryGet(row.id);
            if (!found || !*found) {
                records->insert_or_assign(row.id, std::make_shared<Mascot::TrophyProgressionData>());
                found = records->TryGet(row.id);
            }
            auto& record = **found;
            const auto view = m_trophiesManager->GetTrophyProgressionData(row.id);
            // A value below the bound of its present tier is first brought up to it; otherwise it
            // goes to the next. With bounds of 100 and 250, a value of 40 becomes 100 and a value
            // of 100 becomes 250.
            record.progressionValue = record.progressionValue < view.valueToThisTier ? view.valueToThisTier : view.valueToNextTier;
            // The manager is asked a second time for the tier data, because view was taken before
            // the value changed.
            EventManager::Instance().Raise(
                GameEvents::TrophyTierUpdateEvent{.trophy = &row,
                                                  .tierData = m_trophiesManager->GetTrophyProgressionData(row.id),
                                                  .trophyUnlocked = true});
        }
    }
    Hide(true);
}

void CheatLoginGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Login");
    AddLabel("NoProviders", "No account providers");
}

void CheatLoginGroup::Setup() { ManageListeners(true); }

// ---- attractions -------------------------------------------------------------------------------

void CheatAttractionsGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Attractions");
    // The buttons for resetting and maximizing are kept in fields as they are hidden when no
    // attraction is selected. Maximizing shards covers the whole catalogue and needs no selection,
    // so that button stays.
    m_attractionIdText = AddLabel("AttractionId", "None");
    m_resetButton = AddButton("ResetAttraction", "Reset ride");
    m_maximizeModulesButton = AddButton("MaximizeModules", "Maximize modules");
    m_entries = {
        {m_resetButton, &CheatAttractionsGroup::ResetButtonClicked},
        {m_maximizeModulesButton, &CheatAttractionsGroup::MaximizeModulesButtonClicked},
        {AddButton("MaximizeShards", "Maximize shards"), &CheatAttractionsGroup::MaximizeShards},
    };
    // The template loader places the attraction blocks one press at a time.
    auto* loadBlock = AddButton("LoadAttractionBlock", "Load attraction block");
    // This button is not in m_entries, so ManageListeners leaves it alone; the component on it
    // receives it through btn.
    m_templateLoader = loadBlock->gameObject()->AddComponent<Test>();
    m_templateLoader->btn = loadBlock;
}

void CheatAttractionsGroup::Setup(const std::vector<VModules::GameConfiguration::ConfigLoader::Buildings>* buildings,
                                  Progress::IPlayerService* playerService, ParkBuildings::IBuildingsManager* buildingsManager,
                                  Session::ParkSession* session) {
    m_vBuildings = buildings;
    m_playerService = playerService;
    m_buildingsManager = buildingsManager;
    m_session = session;
    ManageListeners(true);
}

// The selection is read when the page opens and then kept, so the buttons act on the attraction
// that was selected at that moment.
void CheatAttractionsGroup::Show() {
    CheatGroup::Show();
    OnSelectedBuildingUpdated();
}

void CheatAttractionsGroup::ManageListeners(bool add) {
    CheatGroup::ManageListeners(add);
    for (auto& entry : m_entries) {
        entry.button->OnTap().RemoveAllListeners();
        if (add) entry.button->OnTap().AddListener([this, action = entry.action] { (this->*action)(); });
    }
}

// Gives the catalogue row of the selected building if it is an attraction. No session, no
// selection, an unknown id and a building of another category all end in the same warning and a
// null result.
const VModules::GameConfiguration::ConfigLoader::Buildings* CheatAttractionsGroup::GetDataAttractionSelected() {
    auto* selected = m_session ? m_session->SelectedBuilding() : nullptr;
    const auto* row = selected && m_buildingsManager ? m_buildingsManager->GetBuilding(selected->GetBuildingId()) : nullptr;
    if (row && row->category == ParkBuildings::BuildingCategory::Attraction) {
        BFTLogger::Log("[Debug] Applying modifiers to attraction selected: " + row->id, kTag);
        return row;
    }
    BFTLogger::LogWarning("[Debug] Select an attraction before executing this option", kTag);
    return nullptr;
}

void CheatAttractionsGroup::OnSelectedBuildingUpdated() {
    m_currentAttractionSelected = GetDataAttractionSelected();
    m_attractionIdText->SetText(m_currentAttractionSelected ? m_currentAttractionSelected->id : std::string("None"));
    m_resetButton->gameObject()->SetActive(m_currentAttractionSelected != nullptr);
    m_maximizeModulesButton->gameObject()->SetActive(m_currentAttractionSelected != nullptr);
}

// Takes the attraction out of the park through the same events the game uses and reports where it
// stood. Returns false, with slotIndex untouched, when there is no record or its slot is negative,
// which means it is not placed.
bool CheatAttractionsGroup::RemoveFromSlot(const VModules::GameConfiguration::ConfigLoader::Buildings& row, int32_t& slotIndex) {
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    auto record = park ? park->GetBuildingData(row.id) : nullptr;
    if (!record || record->slotIndex < 0) return false;
    // Copied out before the events are raised, because their listeners may change the record. The
    // event takes an index one lower than the saved one: a saved 3 is sent as 2.
    slotIndex = record->slotIndex;
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    EventManager::Instance().Raise(
        GameEvents::BuildingRemoved{.buildings = &row,
                                    .building = m_session ? m_session->SelectedBuilding() : nullptr,
                                    .slotIndex = slotIndex - 1,
                                    .onConflict = false});
    return true;
}

// Works in three steps: the building leaves its slot, its saved record is replaced by a new one,
// and a frame later it is placed in the same slot. The placement is started only if the record was
// replaced.
void CheatAttractionsGroup::ResetButtonClicked() {
    const auto* row = m_currentAttractionSelected;
    int32_t slotIndex = -1;
    // While an earlier placement is still waiting for its frame, a further press is ignored; it
    // would otherwise take the building out in the middle of the rebuild.
    if (!row || m_rebuildPending) return;
    {
        auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
        auto record = park ? park->GetBuildingData(row->id) : nullptr;
        if (!record || record->slotIndex < 0) return;
    }
    if (!RemoveFromSlot(*row, slotIndex)) return;
    if (ResetBuilding(*row)) StartCoroutine(DelayedAttractionPlacement(row, slotIndex));
}

// Builds a new record from the catalogue row, so progress such as module levels starts over, and
// carries over from the old record just what says when and where the building was built.
bool CheatAttractionsGroup::ResetBuilding(const VModules::GameConfiguration::ConfigLoader::Buildings& row) {
    if (!m_vBuildings) return false;
    auto same = std::find_if(m_vBuildings->begin(), m_vBuildings->end(), [&](const auto& b) { return b.id == row.id; });
    if (same == m_vBuildings->end()) return false;
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    if (!park || !park->buildingsData) return false;
    auto old = park->GetBuildingData(row.id);
    auto fresh = std::make_shared<Progress::BuildingsData>(*same);
    // The building was already in use in the park, so its new record must not come out locked.
    fresh->locked = false;
    for (const auto& moduleId : same->modules) {
        auto module = m_buildingsManager ? m_buildingsManager->GetModule(moduleId) : nullptr;
        // Passes over modules the buildings manager does not know and those the new record already
        // has, which keeps each module to one entry.
        if (!module || (fresh->modules && fresh->modules->contains(module->id()))) continue;
        Progress::CatalogueModule catalogue{module->id(), module->initialLevel(),
                                            static_cast<int32_t>(module->statValues().size()), module->statModified()};
        fresh->modules->insert_or_assign(module->id(), std::make_shared<Progress::ModulesData>(catalogue));
    }
    if (old) {
        // These values must be copied before Clear. The old record is shared, so others may still
        // hold it after the table has moved on to the new one.
        fresh->buildDate = old->buildDate;
        fresh->slotIndex = old->slotIndex;
        fresh->x = old->x;
        fresh->y = old->y;
        old->Clear();
    }
    park->buildingsData->insert_or_assign(row.id, fresh);
    // No test for m_playerService is needed here, since park was obtained through it and is not
    // null.
    m_playerService->Save("Debug", false);
    return true;
}

// When the modules are already at their maximum it stops before the building is taken out, so
// nothing is rebuilt without need. Otherwise the building is removed, its modules are raised and
// it is placed again; the save comes with the placement.
void CheatAttractionsGroup::MaximizeModulesButtonClicked() {
    const auto* row = m_currentAttractionSelected;
    int32_t slotIndex = -1;
    if (!row || m_rebuildPending || !m_buildingsManager || m_buildingsManager->AreAllModulesMaximized(row->id)) return;
    if (!RemoveFromSlot(*row, slotIndex)) return;
    for (const auto& moduleId : row->modules) m_buildingsManager->MaximizeModule(row->id, moduleId);
    StartCoroutine(DelayedAttractionPlacement(row, slotIndex));
}

// The arguments are a pointer and a plain number, since the coroutine goes on after its caller has
// returned and a reference to the caller's slotIndex would no longer be valid. The row belongs to
// the catalogue, which outlasts the wait.
Engine::Routine CheatAttractionsGroup::DelayedAttractionPlacement(const VModules::GameConfiguration::ConfigLoader::Buildings* row,
                                                                  int32_t slotIndex) {
    m_rebuildPending = true;
    // Removal and placement concern the same slot, and the wait puts them in separate frames.
    co_await Engine::Wait::NextFrame();
    // The steps follow the order of a placement by hand: select the slot, preview the building,
    // place it. The slot lookup takes the saved index while the event takes one less, so a saved 3
    // looks up 3 and sends 2.
    ParksSystem::SlotsManager::SelectSlot(m_session, ParksSystem::SlotsManager::GetSlotByIndex(slotIndex));
    EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = true});
    EventManager::Instance().Raise(GameEvents::BuildingPlaced{
        .building = row, .slotIndex = slotIndex - 1, .placedFromCheat = true, .actionTarget = nullptr});
    // Saved after the placement, so that the stored park has the building back in its slot.
    if (m_playerService) m_playerService->Save("建造设施完成", false);
    m_rebuildPending = false;
    Hide(true);
}

void CheatAttractionsGroup::MaximizeShards() {
    if (!m_vBuildings || !m_buildingsManager || !m_playerService) return;
    const auto* maxima = m_buildingsManager->MaxShardsPerBuilding();
    auto& shards = m_playerService->Progress().buildingShards;
    if (!shards) shards.emplace();
    for (const auto& row : *m_vBuildings) {
        // Read before the table is overwritten, because both the difference and the old level are
        // worked out from it. Going from 30 shards to a maximum of 100 is announced as a change of
        // 70 and a total of 100.
        const int32_t current = m_buildingsManager->GetShards(row.id);
        const auto* maximum = maxima ? maxima->TryGet(row.id) : nullptr;
        const int32_t most = maximum ? *maximum : 0;
        shards->insert_or_assign(row.id, most);
        EventManager::Instance().Raise(
            ParkBuildings::UpdateBuildingShardsProgressionEvent{.buildingId = row.id,
                                                                .deltaShards = most - current,
                                                                .totalShards = most,
                                                                .buildingRarity = row.rarity,
                                                                .currencyReason = Currencies::CurrencyReason::Cheat});
        // Both levels are computed from explicit amounts, since the table already holds the new
        // one. The level event follows only when the level really rises; the shard event goes out
        // for each building.
        const int32_t before = m_buildingsManager->GetShardsLevel(row.id, current);
        const int32_t after = m_buildingsManager->GetShardsLevel(row.id, most);
        if (after > before)
            EventManager::Instance().Raise(ParkBuildings::UpdateBuildingShardsLevelEvent{
                .buildingId = row.id, .previousLevel = before, .newLevel = after, .rarity = row.rarity, .parkId = {}});
    }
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

// Unlocks in two places that have to agree: the saved records, and the building list the running
// park works with. Without the second step the change would not show in the current park's states.
void CheatBuildingsGroup::UnlockButtonClicked() {
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    if (park && park->buildingsData) {
        // The ids are gathered first and unlocked afterwards, so that UnlockBuilding cannot change
        // the table while it is being walked. The choice compares category values: those after
        // Attraction in the enum are taken, so the enum's order matters here.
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

// Does not touch the records itself: it raises the event of a skipped timer for each building
// under construction or evolving, and the game finishes the work. The ids are collected beforehand
// because the handlers may change the records.
void CheatBuildingsGroup::FinishConstructionsClicked() {
    auto park = m_playerService ? m_playerService->Progress().currentParkData : nullptr;
    std::vector<std::string> running;
    if (park && park->buildingsData)
        for (const auto& [id, record] : *park->buildingsData)
            if (record && (record->building || record->evolving)) running.push_back(id);
    BFTLogger::Log(fmt::format("finishing {} construction(s)", running.size()), kTag);
    for (const auto& id : running) EventManager::Instance().Raise(GameEvents::BuildingTimerSkipped{.buildingId = id});
    Hide(true);
}

// This and the next two cheats only raise their event and leave the menu open, so they can be
// pressed one after another.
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
    // The buttons that make sense during a tournament. They are shown and hidden together; the
    // auto update switch is not among them, so it stays visible and is wired separately.
    m_tournamentButtons = {m_setRank, m_rankDown, m_rankUp, m_leaderboard, m_finish, m_clear};
    m_rankInput = "1";
}

// The listeners go on before the refresh, and Hide takes them off again, which includes the event
// subscriptions: a closed page does not react to tournament events, and the refresh here catches
// up with what it missed.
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
    // Dropped at each call, because listening again on top of the old subscriptions would run the
    // handlers twice.
    m_subscriptions.Clear();
    if (!add) return;
    m_setRank->OnTap().AddListener([this] { OnSetLocalUserRankButtonClicked(); });
    // The rank's input steps one at a time; the value is typed text as far as the page is concerned.
    m_rankDown->OnTap().AddListener([this] { OnInputFieldValueChanged(std::to_string(std::atoi(m_rankInput.c_str()) - 1)); });
    // atoi turns text that is not a number into 0, so a step up from it gives 1. Range is left to
    // OnInputFieldValueChanged: a step up from 20 asks for 21 and ends at 20.
    m_rankUp->OnTap().AddListener([this] { OnInputFieldValueChanged(std::to_string(std::atoi(m_rankInput.c_str()) + 1)); });
    m_leaderboard->OnTap().AddListener([this] { OnShowLeaderboardButtonClicked(); });
    m_finish->OnTap().AddListener([this] { OnFinishTournamentButtonClicked(); });
    m_clear->OnTap().AddListener([this] { OnClearTournamentDataClicked(); });
    m_autoUpdateSwitch->OnTap().AddListener([this] { OnToggleValueChanged(!m_autoUpdate); });
    // The page also hears the events it raises itself. That ends there, because the handlers only
    // refresh the display and raise nothing.
    m_subscriptions.Listen<GameEvents::ToggleScoreAutoUpdate>(this, &CheatTournamentsGroup::OnToggleScoreAutoUpdate);
    m_subscriptions.Listen<GameEvents::ClearTournamentData>(this, &CheatTournamentsGroup::OnClearTournamentData);
}

// One button speaks for the group, as ToggleCheatGroupElements sets them all to the same state.
bool CheatTournamentsGroup::ControlsShown() const { return m_finish->gameObject()->activeSelf(); }

// Brings the page in line with the manager: the id, the visible buttons, the rank label and the
// switch. Without a manager it shows no tournament and auto update off.
void CheatTournamentsGroup::ToggleCheatGroupElements() {
    const bool started = m_tournamentsManager && m_tournamentsManager->IsTournamentStarted();
    m_tournamentIdText->SetText(started ? m_tournamentsManager->CurrentTournamentId() : std::string("No tournament"));
    for (auto* b : m_tournamentButtons) b->gameObject()->SetActive(started);
    m_rankText->SetText("Set rank " + m_rankInput);
    SetSwitch(m_tournamentsManager && m_tournamentsManager->AutoUpdateScore());
}

// Sets the flag and the label and raises nothing, so it is the one to use when the state comes
// from an event; OnToggleValueChanged is the one that announces a change.
void CheatTournamentsGroup::SetSwitch(bool on) {
    m_autoUpdate = on;
    m_autoUpdateText->SetText(std::string("Auto update: ") + (on ? "on" : "off"));
}

void CheatTournamentsGroup::OnShowLeaderboardButtonClicked() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Leaderboard,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::Tournament,
                                                            .metadata = nullptr,
                                                            .forcedSiblingIndex = -1});
}

// Refreshes after the event, so that the page shows what the tournament looks like once the finish
// has been handled.
void CheatTournamentsGroup::OnFinishTournamentButtonClicked() {
    EventManager::Instance().Raise(GameEvents::ForceTournamentFinish());
    ToggleCheatGroupElements();
}

void CheatTournamentsGroup::OnClearTournamentDataClicked() {
    EventManager::Instance().Raise(GameEvents::ClearTournamentData());
    ToggleCheatGroupElements();
}

void CheatTournamentsGroup::OnClearTournamentData(const GameEvents::ClearTournamentData&) { ToggleCheatGroupElements(); }

// Accepts the text only if the whole of it is an integer that fits: "5" passes, while an empty
// text, "5a" and a number too large for 32 bits do nothing. The range needs no check here, since
// OnInputFieldValueChanged has already limited it. The leaderboard then opens to show the result.
void CheatTournamentsGroup::OnSetLocalUserRankButtonClicked() {
    int32_t rank = 0;
    const char* end = m_rankInput.data() + m_rankInput.size();
    auto [ptr, ec] = std::from_chars(m_rankInput.data(), end, rank);
    if (m_rankInput.empty() || ec != std::errc() || ptr != end) return;
    EventManager::Instance().Raise(GameEvents::ForceLocalUserRank{.desiredRank = rank});
    OnShowLeaderboardButtonClicked();
}

// Numbers are held between 1 and 20, so "0" becomes "1" and "35" becomes "20". Text that is not a
// whole number is kept as typed, and setting the rank then ignores it.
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

// The page hears its own event too and sets the same state a second time, which changes nothing.
void CheatTournamentsGroup::OnToggleValueChanged(bool on) {
    SetSwitch(on);
    EventManager::Instance().Raise(GameEvents::ToggleScoreAutoUpdate{.state = on});
}

void CheatTournamentsGroup::OnToggleScoreAutoUpdate(const GameEvents::ToggleScoreAutoUpdate& e) { SetSwitch(e.state); }

// ---- performance -------------------------------------------------------------------------------

void CheatPerformanceGroup::Build(Engine::Transform* parent) {
    BuildPanel(parent, "Performance");
    m_physicsTimeText = AddLabel("PhysicsTime", "");
    // The three switch buttons start without text; RefreshLabels fills them in during Setup. The
    // speed steps stop at 0 downwards and have no upper limit here. A quarter is exact in binary,
    // so repeated steps do not drift.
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

// Starts from the session's present speed, so the first step changes the speed from where it is;
// without a session it counts from 1.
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

// Reads the switches' own static flags at each call, so the labels show the real state even if it
// was set elsewhere before Setup.
void CheatPerformanceGroup::RefreshLabels() {
    m_skipAdditionalFramesText->SetText(std::string("Skip Additional Frames: ") +
                                        OnOff(Visitors::TileFlowController::skipExtraFrames));
    m_optimizeInvisibleFlowableText->SetText(std::string("Optimize Invisible Flowables: ") +
                                             OnOff(Visitors::TileFlowController::optimizeInvisibleFlowables));
    m_optimizeInvisibleVisitorsText->SetText(std::string("Optimize Invisible Visitors: ") +
                                             OnOff(Visitors::VisitorGeneric::skipExtraFrames));
}

// The session gets the new speed before the event is raised, because the event carries no value
// and listeners have to read it from the session. A speed of 1.25 is shown as 1.250.
void CheatPerformanceGroup::OnPhysicsTimeChanged(float value) {
    m_slider = value;
    if (m_session) m_session->SetGameSpeed(value);
    m_physicsTimeText->SetText(fmt::format("{:.3f}", value));
    EventManager::Instance().Raise(GameEvents::UpdateGameSpeed());
}

// The flag is static, so it holds for the whole program and remains set after the menu is closed.
void CheatPerformanceGroup::OnSkipAdditionalFramesButtonPressed() {
    Visitors::TileFlowController::skipExtraFrames = !Visitors::TileFlowController::skipExtraFrames;
    RefreshLabels();
}

void CheatPerformanceGroup::OnOptimizeInvisibleFlowablesButtonPressed() {
    Visitors::TileFlowController::optimizeInvisibleFlowables = !Visitors::TileFlowController::optimizeInvisibleFlowables;
    RefreshLabels();
}

// Uses the flag of VisitorGeneric. TileFlowController has one of the same name, which belongs to
// the button for additional frames; the two are independent.
void CheatPerformanceGroup::OnOptimizeInvisibleVisitorsButtonPressed() {
    Visitors::VisitorGeneric::skipExtraFrames = !Visitors::VisitorGeneric::skipExtraFrames;
    RefreshLabels();
}

}  // namespace Bustlefield::Devtools

/*
 * Runs tutorial steps that wait for something to happen in the park: a mascot previewed or placed,
 * a photo booth turning active, a listed building unlocked, or the entrance's upgrades menu
 * requested. Each step subscribes in Setup and drops its subscriptions in Terminate; in between,
 * event handlers record what was seen and CanStart reads those records. Where a step shows a
 * popup, Process raises the request once, guarded by m_tutorialPopupRequested, and the popup's
 * closing event completes the step. Targets in the park are held through Engine::Ref and fetched
 * again at each use, because they can be destroyed while a step waits.
 */
#include "Game/tutorial/steps/EventTutorials.h"
#include "Game/tutorial/steps/TutorialSettings.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Game/buildings/decorations/DecorationNotification.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/Settings.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/session/ParkSession.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/steps/VisitorTutorials.h"
#include "Game/types/BuildingType.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

namespace {
// A missing modal manager counts as not busy, so a step built without one is not held back.
bool ModalBusy(const Popups::ModalManager* modal) { return modal && modal->Busy(); }
// Matches the closing of the emotions popup without telling which step asked for it; the callers
// therefore test IsActive() first, or another step's popup would complete theirs.
bool IsEmotionsTutorialClosing(const Popups::PopupStatusChanged& e) {
    return e.type == Popups::Popup::EmotionsTutorial && !e.active;
}
}  // namespace

// ---- collection ---------------------------------------------------------------------------------
MascotCollectionTutorialProcessor::MascotCollectionTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                                     Progress::IPlayerService* playerService)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_playerService(playerService) {}

// Needs the mascot box step done, no modal open and player data loaded. The data check comes
// before Progress() is read.
bool MascotCollectionTutorialProcessor::CanStart() {
    if (!TutorialController::IsStepCompleted(TutorialStep::MascotBox) || ModalBusy(m_modalManager)) return false;
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& progress = m_playerService->Progress();
    const auto& park = progress.currentParkId;
    // A park id that is not set passes this test; only the winter park is turned away.
    if (park && *park == kWinterParkId) return false;
    // The step asks for a mascot placed from its card: until the player holds one
    // (the tutorial's box may still be unopened) it would ask what cannot be done.
    if (progress.mascotProgression)
        for (const auto& [id, mascot] : *progress.mascotProgression)
            if (progress.GetMascotLevel(id) >= 1) return true;
    // Reached when there is no progression data or when no listed mascot has level 1 or more. An
    // entry at level 0 does not count as held: levels 0 and 0 give false, 0 and 1 give true.
    return false;
}

void MascotCollectionTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::PreviewMascot>(this, &MascotCollectionTutorialProcessor::OnPreviewMascot);
}
void MascotCollectionTutorialProcessor::Terminate() { m_subscriptions.Clear(); }
// The preview itself ends the step, so this processor requests no popup here. A preview seen while
// the step is not active is ignored and not remembered.
void MascotCollectionTutorialProcessor::OnPreviewMascot(const GameEvents::PreviewMascot&) {
    if (IsActive()) Complete();
}

// ---- placement ----------------------------------------------------------------------------------
MascotPlacementTutorialProcessor::MascotPlacementTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                                   Config* config)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_config(config) {}

void MascotPlacementTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &MascotPlacementTutorialProcessor::OnMascotPlaced);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &MascotPlacementTutorialProcessor::OnPopupStatusChanged);
}
void MascotPlacementTutorialProcessor::Terminate() { m_subscriptions.Clear(); }

// Has no IsActive() test on purpose of order: CanStart depends on the mascot stored here, so the
// placement has to be recorded before the step runs. A later placement replaces the earlier one.
void MascotPlacementTutorialProcessor::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    m_placedMascot = Engine::Ref<Engine::GameObject>(e.placedObject);
    // The picture name is copied now, so Process does not need the event's mascot data later;
    // without that data the picture is left empty.
    m_placedPicture = e.mascot ? e.mascot->previewIcon : std::string();
}

// The last test turns false again if the placed mascot is destroyed before the step starts, and
// the step then waits for another placement.
bool MascotPlacementTutorialProcessor::CanStart() {
    return TutorialController::IsStepCompleted(TutorialStep::CollectionScreen) && !ModalBusy(m_modalManager) &&
           m_placedMascot.Get() != nullptr;
}

// Asks for the popup once, with the camera sent to the mascot. The mascot is fetched again because
// it may have gone since CanStart; in that case the flag stays false and a later call can still
// make the request.
void MascotPlacementTutorialProcessor::Process() {
    if (m_tutorialPopupRequested) return;
    auto* mascot = m_placedMascot.Get();
    if (!mascot) return;
    m_tutorialPopupRequested = true;
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{
        .pos = mascot->transform()->position(), .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true, .picture = m_placedPicture});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
}

void MascotPlacementTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    Complete();
    // Pairs with the tutorial zoom raised in Process.
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
}

// ---- photo booth --------------------------------------------------------------------------------
PhotoBoothTutorialProcessor::PhotoBoothTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_config(config) {}

void PhotoBoothTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PhotoBoothTutorialProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::PhotoBoothStateChanged>(this, &PhotoBoothTutorialProcessor::OnPhotoBoothStateChanged);
}
void PhotoBoothTutorialProcessor::Terminate() { m_subscriptions.Clear(); }

// Keeps the active booths in the order they were reported. With A then B active, A turning
// inactive leaves B at the front, and B becomes the booth to show.
void PhotoBoothTutorialProcessor::OnPhotoBoothStateChanged(const GameEvents::PhotoBoothStateChanged& e) {
    if (e.active) {
        m_activePhotoBooths.emplace_back(e.photoBooth);
        return;
    }
    // The list holds references, so the booth is found by comparing the live pointer behind each
    // one. A booth that is not listed changes nothing.
    auto it = std::find_if(m_activePhotoBooths.begin(), m_activePhotoBooths.end(),
                           [&](const auto& ref) { return ref.Get() == e.photoBooth; });
    if (it != m_activePhotoBooths.end()) m_activePhotoBooths.erase(it);
}

// Besides answering, this picks the booth: it stores the oldest listed one in m_photoBooth, which
// Process then uses. Dead references must be removed first, since the chosen one is dereferenced
// below.
bool PhotoBoothTutorialProcessor::HasPhotoBooth() {
    // A booth destroyed with its level leaves the list without a word.
    std::erase_if(m_activePhotoBooths, [](const auto& ref) { return !ref.Get(); });
    if (m_activePhotoBooths.empty()) {
        m_photoBooth.Reset();
        return false;
    }
    m_photoBooth = m_activePhotoBooths.front();
    auto* object = m_photoBooth->gameObject();
    // Only the front booth is tested. If its object is switched off, directly or through a parent,
    // the answer is false even when m_photoBooth has been set.
    return object->activeSelf() && object->activeInHierarchy();
}

bool PhotoBoothTutorialProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(step) && !ModalBusy(m_modalManager) && HasPhotoBooth();
}

// HasPhotoBooth() is called again here and not just in CanStart, so that m_photoBooth points at a
// live booth at the moment its position is read.
void PhotoBoothTutorialProcessor::Process() {
    if (m_tutorialPopupRequested || ModalBusy(m_modalManager) || GuideManager::inst().OnScreen() || !HasPhotoBooth()) return;
    auto& bus = EventManager::Instance();
    BFTLogger::Log("[PhotoBoothTutorial] the first photo booth is shown");
    // Marked before the request: a refusal, told while it is raised, lets the step ask again
    // and leaves the camera where the player had it.
    m_tutorialPopupRequested = true;
    // The position is taken before the request is raised, so the camera move below does not touch
    // the booth after other listeners have run.
    const auto framed = m_photoBooth->GetPhotoBoothPosition();
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    // Raise has already run the listeners by this point, so a cleared flag means the request was
    // refused and the camera events are skipped.
    if (!m_tutorialPopupRequested) return;
    bus.Raise(GameEvents::CameraMove{.pos = framed, .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
}

void PhotoBoothTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    Complete();
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
}

// ---- space decorations --------------------------------------------------------------------------
SpaceDecorationsProcessor::SpaceDecorationsProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager,
                                                     Progress::IPlayerService* playerService)
    : TutorialProcessor(step_), m_config(config), m_modalManager(modalManager), m_playerService(playerService) {}

// True when the id is in the configured list of target buildings. Without settings nothing
// matches, so the step cannot be armed.
bool SpaceDecorationsProcessor::CheckUnlockBuilding(const std::string& id) const {
    const auto* settings = SettingsOf(m_config);
    if (!settings) return false;
    const auto& ids = settings->spaceDecorationsTutorialBuildingId;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SpaceDecorationsProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SpaceDecorationsProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &SpaceDecorationsProcessor::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::BuildingUnlocked>(this, &SpaceDecorationsProcessor::OnBuildingUnlocked);
}
void SpaceDecorationsProcessor::Terminate() { m_subscriptions.Clear(); }

// Covers buildings unlocked before this step began listening, by scanning the saved list;
// OnBuildingUnlocked covers those unlocked afterwards. One match is enough, and further matches
// change nothing.
void SpaceDecorationsProcessor::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto& unlocked = m_playerService->Progress().unlockedBuildings;
    if (!unlocked) return;
    for (const auto& id : *unlocked)
        if (CheckUnlockBuilding(id)) m_targetUnlocked = true;
}

void SpaceDecorationsProcessor::OnBuildingUnlocked(const GameEvents::BuildingUnlocked& e) {
    if (e.building && CheckUnlockBuilding(e.building->id)) m_targetUnlocked = true;
}

// Does not look at open modals. The step can start while one is up, and Process holds the popup
// request until it has closed.
bool SpaceDecorationsProcessor::CanStart() { return !TutorialController::IsStepCompleted(step) && m_targetUnlocked; }

void SpaceDecorationsProcessor::Process() {
    if (m_tutorialPopupRequested || ModalBusy(m_modalManager) || GuideManager::inst().OnScreen() || !m_targetUnlocked) return;
    m_tutorialPopupRequested = true;  // before the request: a refusal lets the step ask again
    EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
}

void SpaceDecorationsProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (IsActive() && IsEmotionsTutorialClosing(e)) Complete();
}

// ---- space entrance -----------------------------------------------------------------------------
SpaceEntranceUpgradesProcessor::SpaceEntranceUpgradesProcessor(TutorialStep step_, Config* config,
                                                               Popups::ModalManager* modalManager,
                                                               Progress::IPlayerService* playerService,
                                                               ParkBuildings::Entrance* entrance,
                                                               Session::ParkSession* session)
    : TutorialProcessor(step_), m_config(config), m_modalManager(modalManager), m_playerService(playerService),
      m_session(session), m_entrance(entrance) {}

// Decides whether a menu request is the one this step is about: the Upgrades menu, with the
// configured building selected. Both the menu gate and OnOpenMenuRequest rely on it, so the
// request that is held back is also the one that arms the step.
bool SpaceEntranceUpgradesProcessor::ShouldOpenTutorial(Menu::MenuElement elementId, const Config* config,
                                                        Session::ParkSession* session) {
    if (elementId != Menu::MenuElement::Upgrades || !session) return false;
    const auto* settings = SettingsOf(config);
    const auto* building = session->SelectedBuilding();
    return settings && building && building->GetBuildingId() == settings->spaceEntranceTutorialBuildingId;
}

// Tells the menu gate to hold the panel back. Once the step is recorded as completed the answer is
// false for every menu, which is what lets the panel open afterwards.
bool SpaceEntranceUpgradesProcessor::ShouldIgnoreMenu(Menu::MenuElement elementId, const Config* config,
                                                      Session::ParkSession* session) {
    if (TutorialController::IsStepCompleted(TutorialStep::SpaceEntranceUpgrades)) return false;
    return ShouldOpenTutorial(elementId, config, session);
}

void SpaceEntranceUpgradesProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SpaceEntranceUpgradesProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::BuildingInitialized>(this, &SpaceEntranceUpgradesProcessor::OnBuildingInitialized);
    m_subscriptions.Listen<GameEvents::OnEmotionTutorialIndex>(this, &SpaceEntranceUpgradesProcessor::OnEmotionTutorialIndex);
    m_subscriptions.Listen<GameEvents::OpenMenuRequest>(this, &SpaceEntranceUpgradesProcessor::OnOpenMenuRequest);
    // The entrance's panel waits for this step while it is not recorded.
    Config* config = m_config;
    // The gate captures these two pointers by value and not the processor, so config and session
    // must stay valid for as long as the gate is set. Terminate removes it.
    Session::ParkSession* session = m_session;
    TutorialStepState::SetMenuGate(
        [config, session](Menu::MenuElement id) { return ShouldIgnoreMenu(id, config, session); });
}

void SpaceEntranceUpgradesProcessor::Terminate() {
    m_subscriptions.Clear();
    TutorialStepState::SetMenuGate(nullptr);
    m_arrow.Hide();
}

// Overwritten by each request, so only the latest counts: Upgrades on the configured building sets
// it, and a following request for another menu clears it.
void SpaceEntranceUpgradesProcessor::OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e) {
    m_targetMenuOpened = ShouldOpenTutorial(e.id, m_config, m_session);
}

// Keeps one food building as the second arrow's target. With a stored stand at y 5, a new one at y
// 3 or y 5 replaces it and one at y 7 does not. A destroyed stand reads as null, so the next food
// building takes its place.
void SpaceEntranceUpgradesProcessor::OnBuildingInitialized(const GameEvents::BuildingInitialized& e) {
    if (!e.building || e.building->GetBuildingType() != ParkBuildings::BuildingType::Food) return;
    auto* stored = m_foodStand.Get();
    // The lowest stand of the level wins; on equal heights the newer one.
    if (!stored || !(stored->transform()->position().y < e.building->transform()->position().y))
        m_foodStand = Engine::Ref<ParkBuildings::Building>(e.building);
}

// The entrance and a food stand must both be alive, because the popup's pages point at one and
// then the other. Process tests this again, as either can vanish after CanStart.
bool SpaceEntranceUpgradesProcessor::SpecialConditionSatisfied() const {
    return m_targetMenuOpened && m_entrance.Get() && m_foodStand.Get();
}

bool SpaceEntranceUpgradesProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(step) && !ModalBusy(m_modalManager) && SpecialConditionSatisfied();
}

void SpaceEntranceUpgradesProcessor::Process() {
    if (m_tutorialPopupRequested || !SpecialConditionSatisfied() || ModalBusy(m_modalManager) || GuideManager::inst().OnScreen()) return;
    m_tutorialPopupRequested = true;  // before the request: a refusal lets the step ask again
    EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
}

// Follows the popup's pages: index 0 points at the entrance, index 1 at the food stand. Other
// indexes leave the arrow as it is, and a target that has gone is passed over.
void SpaceEntranceUpgradesProcessor::OnEmotionTutorialIndex(const GameEvents::OnEmotionTutorialIndex& e) {
    if (e.step != TutorialStep::SpaceEntranceUpgrades) return;
    if (e.index == 0) {
        if (auto* entrance = m_entrance.Get()) ShowArrow(entrance->transform(), kEntranceArrowOffset);
    } else if (e.index == 1) {
        // Must come before the next ShowArrow, which overwrites m_lastBuildingNotification;
        // otherwise the entrance's notification would stay suppressed.
        HideArrow();
        if (auto* stand = m_foodStand.Get()) ShowArrow(stand->transform(), kFoodStandArrowOffset);
    }
}

// Points the arrow and camera at a target and mutes the target's own notification meanwhile. The
// notification is remembered so that HideArrow can turn it back on; a target without that
// component still gets the arrow and the camera.
void SpaceEntranceUpgradesProcessor::ShowArrow(Engine::Transform* target, Engine::Vector3 offset) {
    if (!target) return;
    auto* notification = target->gameObject()->GetComponent<ParkBuildings::DecorationNotification>();
    m_lastBuildingNotification = Engine::Ref<ParkBuildings::DecorationNotification>(notification);
    if (notification) notification->SuppressNotification(true);
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{.pos = target->position(), .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
    m_arrow.Show(target->position() + offset, target);
}

// Undoes ShowArrow. Resetting the reference means a second call does not lift the suppression
// twice, and with nothing remembered it still resets the zoom and hides the arrow.
void SpaceEntranceUpgradesProcessor::HideArrow() {
    if (auto* notification = m_lastBuildingNotification.Get()) notification->SuppressNotification(false);
    m_lastBuildingNotification.Reset();
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0});
    m_arrow.Hide();
}

// Order matters here: Complete() has to come before the menu request, because ShouldIgnoreMenu
// holds the entrance's panel back until the step is completed.
void SpaceEntranceUpgradesProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || !IsEmotionsTutorialClosing(e)) return;
    HideArrow();
    Complete();
    // Recorded now: the menu controller opens the entrance's panel.
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
}

}  // namespace Bustlefield::Tutorial

/*
 * Runs the tutorial steps that introduce a park feature after a short pause. In the shared shape,
 * Process makes the feature untappable and starts a routine that blocks touches, waits, requests
 * the popup and frames the feature; the closing of that popup completes the step. Subclasses
 * supply the start conditions, the tappable switch, the framing and what follows the closing. The
 * attraction chest has its own version of this flow, because it ends when the box starts to open
 * rather than when the popup closes. In both, m_tutorialPopupRequested prevents a second request
 * and m_touchesBlocked records a block that Terminate may have to lift.
 */
#include "Game/tutorial/steps/DelayedTutorials.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/core/faces/TutorialFeatures.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/steps/TutorialSettings.h"
#include "Game/types/BuildingType.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

namespace {
// The object of a feature that still lives, or null.
Engine::GameObject* LiveObject(ITutorialFeature* feature, const std::weak_ptr<const void>& life) {
    // The feature is a raw pointer that may outlive its object, so the lifetime token is tested
    // before the first call through it. A token made from no feature is empty and counts as
    // expired.
    if (!feature || life.expired()) return nullptr;
    return feature->FeatureObject();
}
}  // namespace

// ---- the shared shape --------------------------------------------------------------------------
DelayedFeatureTutorialProcessor::DelayedFeatureTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                                 Config* config, IAsyncProcessor* asyncProcessor, float delay)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_config(config), m_asyncProcessor(asyncProcessor),
      m_delay(delay) {}

// Without a modal manager nothing counts as busy, so the step is not held back.
bool DelayedFeatureTutorialProcessor::Busy() const { return m_modalManager && m_modalManager->Busy(); }

void DelayedFeatureTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &DelayedFeatureTutorialProcessor::OnPopupStatusChanged);
    // Subclasses add their listeners to the same m_subscriptions, so the single Clear() in
    // Terminate drops them too.
    SetupMore();
}

// Can be called repeatedly: it returns without effect until no modal is up and the guide is off
// screen, and again once the popup has been requested.
void DelayedFeatureTutorialProcessor::Process() {
    if (m_tutorialPopupRequested || Busy() || GuideManager::inst().OnScreen()) return;
    // Taps go off before the pause begins; otherwise the player could open the feature while the
    // step is still waiting to introduce it.
    SetFeatureTappable(false);
    m_tutorialPopupRequested = true;
    if (m_asyncProcessor) m_routine = m_asyncProcessor->StartRoutine(ExecuteRoutine());
    // Empty both when there is no async processor and when StartRoutine gave nothing back, so the
    // two cases share one fallback.
    if (!m_routine) {
        // No runner to wait with: the step shows at once rather than leave the feature without taps.
        BFTLogger::LogWarning("[Tutorial] no routine runner; the " + std::string(ToString(step)) +
                              " step shows without its pause");
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
        FrameFeature();
        SetFeatureTappable(true);
    }
}

// Everything before the co_await happens ahead of the pause, everything after it once m_delay
// seconds have passed. If Terminate stops the routine in between, the lines that restore taps and
// touches are not reached, which is why Terminate repeats them.
Engine::Routine DelayedFeatureTutorialProcessor::ExecuteRoutine() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
    m_touchesBlocked = true;
    co_await Engine::Wait::Seconds(m_delay);
    BFTLogger::Log("[Tutorial] the " + std::string(ToString(step)) + " step's popup is asked for");
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    // A refusal, told while the request is raised, lets the step ask again: the
    // camera stays where it is.
    if (m_tutorialPopupRequested) FrameFeature();
    // Runs whether or not the popup was refused, so the feature does not stay untappable when the
    // step has to ask again.
    SetFeatureTappable(true);
    Unblock();
}

// May be called from the routine and again from Terminate: the flag lets the unblocking event out
// once per block. It is cleared before the event is raised, so a call made during the raise finds
// nothing to do.
void DelayedFeatureTutorialProcessor::Unblock() {
    if (!m_touchesBlocked) return;
    m_touchesBlocked = false;
    EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
}

void DelayedFeatureTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // The event is matched by popup type, not by step, so IsActive() is what keeps the popup of
    // another step from completing this one. An active status is the popup opening and is ignored.
    if (!IsActive() || e.type != Popups::Popup::EmotionsTutorial || e.active) return;
    Complete();
    // Follows Complete(), so a popup opened by OnClosed is requested after this step has been
    // reported as done.
    OnClosed();
}

void DelayedFeatureTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    // Without a routine there is no pause to cut short, and neither taps nor touches need
    // restoring here.
    if (!m_routine) return;
    // Stopped before anything is restored, so the routine cannot wake up later and request the
    // popup of a step that has ended.
    if (m_asyncProcessor) m_asyncProcessor->StopRoutine(m_routine);
    SetFeatureTappable(true);
    // A routine stopped during its pause would leave the park's touches blocked for good.
    Unblock();
    // Forgetting the handle makes a second Terminate return early.
    m_routine.reset();
}

// ---- food stand --------------------------------------------------------------------------------
FoodStandTutorialProcessor::FoodStandTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                       Config* config, Progress::IPlayerService* playerService,
                                                       IAsyncProcessor* asyncProcessor, float delay)
    : DelayedFeatureTutorialProcessor(step_, modalManager, config, asyncProcessor, delay), m_playerService(playerService) {}

// The search for food stands waits for ParkInitialised and leaves its answer in m_haveFoodStands,
// so CanStart does not have to walk the building lists each time it is asked.
void FoodStandTutorialProcessor::SetupMore() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &FoodStandTutorialProcessor::OnParkInitialised);
}

void FoodStandTutorialProcessor::OnParkInitialised(const GameEvents::ParkInitialised&) {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const auto& park = m_playerService->Progress().currentParkData;
    if (!park) return;
    if (park->decorationBuildings)
        for (const auto& row : *park->decorationBuildings)
            if (row && row->type == ParkBuildings::BuildingType::Food) m_haveFoodStands = true;
    // The sheet files food stands among the services, whose rows the decoration list does not
    // copy: the park's building records, one per building of the park, name them too.
    if (park->buildingsData)
        for (const auto& [id, record] : *park->buildingsData)
            if (record && record->type == ParkBuildings::BuildingType::Food) m_haveFoodStands = true;
}

// Needs a food stand and enough unlocked areas. With foodTutorialUnlockArea at 3, two unlocked
// areas give 2 >= 3 and the step waits; the third lets it start. Without settings the threshold is
// 0, and a missing area list counts as no areas.
bool FoodStandTutorialProcessor::CanStart() {
    if (!m_haveFoodStands || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& park = m_playerService->Progress().currentParkData;
    const auto* settings = SettingsOf(m_config);
    const size_t areas = park && park->unlockedAreas ? park->unlockedAreas->size() : 0;
    return static_cast<int64_t>(areas) >= (settings ? settings->foodTutorialUnlockArea : 0);
}

// ---- mascot box --------------------------------------------------------------------------------
MascotBoxTutorialProcessor::MascotBoxTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                       Progress::IPlayerService* playerService, Config* config,
                                                       IAsyncProcessor* asyncProcessor, float delay)
    : DelayedFeatureTutorialProcessor(step_, modalManager, config, asyncProcessor, delay), m_playerService(playerService) {}

// Chained to the attraction chest: this step cannot start until that one is completed.
bool MascotBoxTutorialProcessor::CanStart() {
    return TutorialController::IsStepCompleted(TutorialStep::AttractionChest) && !Busy();
}

void MascotBoxTutorialProcessor::Process() {
    // Tested here as well as in the base method, so that the shortcut below cannot complete the
    // step while its popup is already requested or another modal is up.
    if (m_tutorialPopupRequested || Busy()) return;
    const auto* settings = SettingsOf(m_config);
    if (settings && m_playerService && m_playerService->IsPlayerDataLoaded() &&
        Progress::ListContains(m_playerService->Progress().openedGachaBoxes, settings->gachaMascotTutorialBox)) {
        // The tutorial's box is open already: nothing left to introduce.
        Complete();
        return;
    }
    // The base method repeats these checks and adds the one for the guide, then carries out the
    // usual pause and request.
    DelayedFeatureTutorialProcessor::Process();
}

// ---- piggy bank --------------------------------------------------------------------------------
PiggyBankTutorialProcessor::PiggyBankTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                       ITutorialFeature* piggyBank, Config* config,
                                                       IAsyncProcessor* asyncProcessor, float delay)
    : DelayedFeatureTutorialProcessor(step_, modalManager, config, asyncProcessor, delay), m_piggyBank(piggyBank),
      m_piggyBankLife(piggyBank ? piggyBank->FeatureLifetime() : std::weak_ptr<const void>()) {}

// Asks for activeInHierarchy, so a bank whose own flag is on but whose parent is switched off does
// not start the step.
bool PiggyBankTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step) || Busy()) return false;
    auto* object = LiveObject(m_piggyBank, m_piggyBankLife);
    return object && object->activeInHierarchy();
}

void PiggyBankTutorialProcessor::SetFeatureTappable(bool tappable) {
    // The check goes first on every call because the bank can disappear during the pause;
    // m_piggyBank is dereferenced only while its token is alive.
    if (LiveObject(m_piggyBank, m_piggyBankLife)) m_piggyBank->SetTappable(tappable);
}

void PiggyBankTutorialProcessor::FrameFeature() {
    auto* object = LiveObject(m_piggyBank, m_piggyBankLife);
    if (!object) return;
    // The bank may stand past the camera's usual bounds.
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = object->transform()->position(), .immediately = false, .tempUnlockBounds = true});
    // Sent after the move, and undone in OnClosed by the CameraZoom raised there.
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = TutorialZoomOf(m_config)});
}

void PiggyBankTutorialProcessor::OnClosed() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraZoom{.cameraSize = 0});
    // The bank's own popup follows the tutorial's, which leads the player straight into the
    // feature just introduced. It is requested without force.
    bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::PiggyPankPopUp,
                                       .force = false,
                                       .reason = Popups::PopupReason::PiggyBank,
                                       .metadata = nullptr,
                                       .forcedSiblingIndex = -1});
}

// ---- big show ----------------------------------------------------------------------------------
BigShowsTutorialProcessor::BigShowsTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                     ParkFeatures::BigShow* bigShow, Config* config,
                                                     IAsyncProcessor* asyncProcessor, float delay)
    : DelayedFeatureTutorialProcessor(step_, modalManager, config, asyncProcessor, delay), m_bigShow(bigShow) {}

bool BigShowsTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step) || Busy()) return false;
    auto* show = m_bigShow.Get();
    // Its own flag: the show stands in an area that may still be closed.
    return show && show->gameObject()->activeSelf();
}

void BigShowsTutorialProcessor::SetFeatureTappable(bool tappable) {
    // m_bigShow is a reference that reads as null once the show is gone, so each use fetches it
    // again instead of keeping a pointer across the pause.
    if (auto* show = m_bigShow.Get()) show->SetTappable(tappable);
}

void BigShowsTutorialProcessor::FrameFeature() {
    auto* show = m_bigShow.Get();
    if (!show) return;
    // Aims kCameraBelow units under the show's position, leaving x and z as they are, so the show
    // sits above the centre of the view. Unlike the piggy bank's framing, the move keeps the
    // camera's bounds.
    const Engine::Vector3 at = show->transform()->position() - Engine::Vector3{0, kCameraBelow, 0};
    EventManager::Instance().Raise(GameEvents::CameraMove{.pos = at, .immediately = false, .tempUnlockBounds = false});
    EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = kZoom});
}

void BigShowsTutorialProcessor::OnClosed() { EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0}); }

// ---- attraction chest --------------------------------------------------------------------------
AttractionChestTutorialProcessor::AttractionChestTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                                                   IPedestalGachaBox* box,
                                                                   Progress::IPlayerService* playerService, Config* config,
                                                                   IAsyncProcessor* asyncProcessor, float delay)
    : TutorialProcessor(step_), m_modalManager(modalManager), m_pedestalBuildingGachaBox(box),
      m_boxLife(box ? box->FeatureLifetime() : std::weak_ptr<const void>()), m_playerService(playerService),
      m_config(config), m_asyncProcessor(asyncProcessor), m_delay(delay) {}

// The one way to reach the box: it gives null once the box's lifetime token has expired. Callers
// ask again after a wait or in a new event instead of holding on to an earlier result.
IPedestalGachaBox* AttractionChestTutorialProcessor::Box() const {
    return m_pedestalBuildingGachaBox && !m_boxLife.expired() ? m_pedestalBuildingGachaBox : nullptr;
}

bool AttractionChestTutorialProcessor::Busy() const { return m_modalManager && m_modalManager->Busy(); }

std::string AttractionChestTutorialProcessor::TutorialBoxId() const {
    const auto* settings = SettingsOf(m_config);
    return settings ? settings->gachaAttractionTutorialBox : std::string();
}

// The two events play different parts: the popup closing triggers the tap on the box, and the
// opening sequence that starts afterwards completes the step.
void AttractionChestTutorialProcessor::Setup() {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &AttractionChestTutorialProcessor::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceStartedEvent>(this, &AttractionChestTutorialProcessor::OnGachaOpenSequenceStarted);
}

bool AttractionChestTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step) || Busy()) return false;
    auto* box = Box();
    auto* object = box ? box->FeatureObject() : nullptr;
    return object && object->activeInHierarchy();
}

void AttractionChestTutorialProcessor::Process() {
    auto* box = Box();
    // The same gates as in the shared shape, plus a living box. A null box leaves the step waiting
    // and does not complete it.
    if (!box || m_tutorialPopupRequested || Busy() || GuideManager::inst().OnScreen()) return;
    const std::string id = TutorialBoxId();
    const bool known = m_playerService && m_playerService->IsPlayerDataLoaded() &&
                       (Progress::ListContains(m_playerService->Progress().collectedBuildingBoxes, id) ||
                        Progress::ListContains(m_playerService->Progress().openedGachaBoxes, id));
    // A box already collected or opened has nothing left to point at, so the step ends before taps
    // are switched off or a popup is requested.
    if (known) {
        Complete();
        return;
    }
    // The box is locked for the pause; the step itself taps it later, when the popup closes.
    box->SetTappable(false);
    m_tutorialPopupRequested = true;
    if (m_asyncProcessor) m_executeBuildingBoxRoutine = m_asyncProcessor->StartRoutine(ExecutBuildingBoxRoutine());
    if (!m_executeBuildingBoxRoutine) {
        BFTLogger::LogWarning("[AttractionChestTutorial] no routine runner; the chest's tutorial shows without its pause");
        EventManager::Instance().Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
        // Refused, the step asks again; the arrow waits for a popup that shows.
        if (m_tutorialPopupRequested) box->ShowArrow(true);
        else box->SetTappable(true);
    }
}

Engine::Routine AttractionChestTutorialProcessor::ExecutBuildingBoxRoutine() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::BlockUITouches{.block = true, .closeUI = false});
    m_touchesBlocked = true;
    co_await Engine::Wait::Seconds(m_delay);
    // Fetched after the wait, because the box may have been destroyed meanwhile. In that case the
    // popup is still requested, but the arrow and the camera move are skipped.
    auto* box = Box();
    bus.Raise(GameEvents::RequestTutorialPopup{.step = step, .emotionsTutorial = true});
    if (!m_tutorialPopupRequested) {
        // Refused while it was raised: the step asks again; meanwhile the
        // camera stays, no arrow points, and the park's touches and the box's
        // taps come back.
        if (box) box->SetTappable(true);
        Unblock();
        co_return;
    }
    if (box) box->ShowArrow(true);
    // FeatureObject() can be null even while the box lives, so the move has its own check; the
    // zoom below is sent either way.
    if (box && box->FeatureObject())
        bus.Raise(GameEvents::CameraMove{
            .pos = box->FeatureObject()->transform()->position(), .immediately = false, .tempUnlockBounds = false});
    const auto* settings = SettingsOf(m_config);
    bus.Raise(GameEvents::CameraZoom{.cameraSize = settings ? settings->tutorialZoom : 0.0f});
    // Touches stay blocked and the box untappable until its opening starts.
}

// Closing the popup does not complete the step here. It taps the box on the player's behalf, and
// OnGachaOpenSequenceStarted completes the step once the opening begins.
void AttractionChestTutorialProcessor::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!IsActive() || e.type != Popups::Popup::EmotionsTutorial || e.active) return;
    if (auto* box = Box()) box->TapPedestalBuildingBox();
}

void AttractionChestTutorialProcessor::OnGachaOpenSequenceStarted(const GameEvents::GachaOpenSequenceStartedEvent& e) {
    // Only the tutorial's own box counts; another box that starts to open leaves the arrow, the
    // blocked touches and the step as they are.
    if (!IsActive() || e.gachaBoxId != TutorialBoxId()) return;
    auto& bus = EventManager::Instance();
    auto* box = Box();
    if (box) box->ShowArrow(false);
    bus.Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
    // Records that the block has been lifted, so the Unblock() in Terminate does not raise the
    // event again.
    m_touchesBlocked = false;
    bus.Raise(GameEvents::CameraZoom{.cameraSize = 0});
    if (box)
        bus.Raise(GameEvents::CameraMove{.pos = box->CameraFocus(), .immediately = true, .tempUnlockBounds = false});
    // Comes last, once the arrow, the touches and the camera have all been dealt with.
    Complete();
}

// Covers a step stopped in the pause, or with its popup still open, when the opening event that
// normally lifts the block has not come. The routine is stopped first, then taps, arrow and
// touches are restored; after a normal finish Unblock() finds its flag already cleared.
void AttractionChestTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    if (!m_executeBuildingBoxRoutine) return;
    if (m_asyncProcessor) m_asyncProcessor->StopRoutine(m_executeBuildingBoxRoutine);
    // A box that is already gone is skipped, but the touches are still unblocked, since they
    // belong to the whole interface and not to the box.
    if (auto* box = Box()) {
        box->SetTappable(true);
        box->ShowArrow(false);
    }
    Unblock();
    m_executeBuildingBoxRoutine.reset();
}

void AttractionChestTutorialProcessor::Unblock() {
    if (!m_touchesBlocked) return;
    m_touchesBlocked = false;
    EventManager::Instance().Raise(GameEvents::BlockUITouches{.block = false, .closeUI = false});
}

}  // namespace Bustlefield::Tutorial

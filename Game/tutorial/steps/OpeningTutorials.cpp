/*
 * Leads a new player through the opening steps: place a ride, open it, upgrade it, expand the
 * park, read the tooltip and look at the task board. Most steps ask once for a text popup or a
 * guide mask and then wait for the game event that shows the player has acted. Steps are linked by
 * the completion records that CanStart reads and, in one place, by AllParkBuildingsPlaced, which
 * the opening step raises and the upgrade step waits for. The expansion and tooltip steps ask
 * through TextTutorialAsker, which repeats a refused request once the screen is free.
 */
#include "Game/tutorial/steps/OpeningTutorials.h"

#include <any>
#include <map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/config/Buildings.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/types/BuildingCategory.h"
#include "Game/types/MenuElement.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/economy/IAdsService.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

namespace {
constexpr const char* kMainParkId = "main";

// A placement event may carry no configuration row; that counts as not a ride, so callers need no
// null check.
bool IsAttractionRow(const VModules::GameConfiguration::ConfigLoader::Buildings* row) {
    return row && row->category == ParkBuildings::BuildingCategory::Attraction;
}

// The guide mask may not be on this screen: a request nobody hears is only noted.
template <class E>
void RaiseMaskRequest(E request, const char* what) {
    // The listener count serves the log only. The request is raised either way, so a missing mask
    // does not stop the step that asked.
    auto& bus = EventManager::Instance();
    if (bus.ListenerCountOf<E>() == 0) BFTLogger::Log(std::string("[Tutorial] no guide mask hears the ") + what);
    bus.Raise(std::move(request));
}

void ShowMask(GameEvents::ShowTutorialMaskRequest request) { RaiseMaskRequest(std::move(request), "mask request"); }

// The mask request's own values, handed on unchanged.
void ForwardMask(const GameEvents::TutorialMaskValues& values) {
    ShowMask(GameEvents::ShowTutorialMaskRequest{values});
}

void HideMask() { RaiseMaskRequest(GameEvents::HideTutorialMaskRequest(), "hide request"); }
}  // namespace

// Optional values are written only when the request has them, so an absent key differs from a
// value of false: handTop = false with hasHandTop set is stored, while without hasHandTop the key
// is left out. A null mask leaves its key out as well. The popup is not forced, so the request can
// be refused.
void RequestTextTutorial(const TextTutorialRequest& request) {
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)["currentTutorialStep"] = request.step;
    if (request.mask) (*metadata)["currentTutorialMask"] = request.mask;
    if (request.hasSize) (*metadata)["currentTutorialSize"] = request.size;
    if (request.hasHandTop) (*metadata)["currentTutorialHandTop"] = request.handTop;
    if (request.hasHandText) (*metadata)["currentTutorialHandText"] = request.handText;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::TextTutorial,
                                                            .force = false,
                                                            .reason = Popups::PopupReason::ForcedPopup,
                                                            .metadata = metadata,
                                                            .forcedSiblingIndex = 0});
}

// Subscribes only when nothing is held yet, so a repeated call does not make OnRefused run twice
// for one refusal.
void TextTutorialAsker::Listen() {
    if (m_subscriptions.Empty()) m_subscriptions.Listen<Popups::PopupRequestRefused>(this, &TextTutorialAsker::OnRefused);
}

void TextTutorialAsker::Stop() { m_subscriptions.Clear(); }

// The request is kept first so that RetryWhenFree can repeat it, and the earlier refusal is
// cleared before raising, because OnRefused may set it again before RequestTextTutorial returns.
void TextTutorialAsker::Ask(const TextTutorialRequest& request) {
    m_request = request;
    m_refused = false;
    // The layer answers at once: only a refusal heard during this request is this request's.
    m_asking = true;
    RequestTextTutorial(request);
    m_asking = false;
}

// Each asker hears the refusals of all text tutorials. Outside its own request m_asking is false,
// so a refusal meant for another step does not trigger a repeat here.
void TextTutorialAsker::OnRefused(const Popups::PopupRequestRefused& e) {
    if (m_asking && e.type == Popups::Popup::TextTutorial) m_refused = true;
}

// A world map waiting to pop up counts as occupied although nothing is on screen yet. Without a
// parks manager the guide alone decides.
bool TextTutorialAsker::LayerFree() const {
    const auto& guide = GuideManager::inst();
    if (guide.OnScreen()) return false;
    return !(m_parksManager && m_parksManager->IsWorldMapPendingToPopUp());
}

// Meant to be called again and again: it does nothing until a refusal is on record and the layer
// is free. If the repeated request is refused too, Ask records that, and the next call tries once
// more.
void TextTutorialAsker::RetryWhenFree() {
    if (!m_refused || !m_request || !LayerFree()) return;
    BFTLogger::Log("[Tutorial] the " + std::string(ToString(m_request->step)) + " text was refused; it is asked again");
    Ask(*m_request);
}

// Returns null when the level has no slots or when the first one no longer exists, so callers must
// test the result before reading a position.
Engine::Transform* FirstSlot() {
    const auto* slots = ParksSystem::SlotsManager::Slots();
    if (!slots || slots->empty()) return nullptr;
    auto* slot = (*slots)[0].Get();
    return slot ? slot->transform() : nullptr;
}

// ---- BuildAttraction -------------------------------------------------------------------------
bool BuildAttractionTutorialProcessor::CanStart() { return !TutorialController::IsStepCompleted(TutorialStep::BuildAttraction); }

void BuildAttractionTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &BuildAttractionTutorialProcessor::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::MenuStatusChanged>(this, &BuildAttractionTutorialProcessor::OnMenuStatusChanged);
    m_subscriptions.Listen<GameEvents::BuildAttractionTutoralMaskRequest>(this, &BuildAttractionTutorialProcessor::OnBuildAttractionTutoralMaskRequest);
}

void BuildAttractionTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}

// The arrow is placed at the slot's position plus m_offset and is given the slot as its second
// argument. Without a slot neither the camera nor the arrow moves, but the calling step carries
// on.
void BuildAttractionTutorialProcessor::ShowArrow() {
    Engine::Transform* slot = FirstSlot();
    if (!slot) {
        BFTLogger::LogError("[BuildAttractionTutorial] the level has no first slot to point at");
        return;
    }
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = slot->position(), .immediately = false, .tempUnlockBounds = false});
    m_arrow.Show(slot->position() + m_offset, slot);
}

// Runs its body once. With no first slot the mask stays null, and the text popup is still asked
// for, without a frame.
void BuildAttractionTutorialProcessor::Process() {
    if (m_tutorialPopupRequested) return;
    m_tutorialPopupRequested = true;
    ShowArrow();
    TextTutorialRequest request;
    request.step = TutorialStep::BuildAttraction;
    request.mask = FirstSlot();
    RequestTextTutorial(request);
    TutorialController::TutorailTJCustomeEvent("1", "1");
}

// Swaps the pointer as the buildings menu opens and closes: open hides the arrow and frames the
// rectangle sent with the event, closed brings arrow and camera back to the slot. CanStart is
// asked again so that a step already recorded as completed stops reacting.
void BuildAttractionTutorialProcessor::OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e) {
    if (!IsActive() || !CanStart() || e.type != Menu::MenuElement::Buildings) return;
    if (!e.active) {
        ShowArrow();
        return;
    }
    m_arrow.Hide();
    if (e.m_rect)
        ShowMask(GameEvents::ShowTutorialMaskRequest{{.m_rect = e.m_rect,
                                                      .m_worldObj = false,
                                                      .m_showHand = true,
                                                      .m_handtop = true,
                                                      .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_CHOOSE_RIDE)}});
}

// The buildings menu is closed before the mask goes up, so that the mask does not frame its target
// with the menu still open.
void BuildAttractionTutorialProcessor::OnBuildAttractionTutoralMaskRequest(const GameEvents::BuildAttractionTutoralMaskRequest& e) {
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Buildings, .switchingMenu = false});
    ForwardMask(e);
}

// Placing a shop or a decoration leaves the step waiting, as only a row of the Attraction category
// counts. The mask is hidden only if the guide is showing, which avoids a needless hide request.
void BuildAttractionTutorialProcessor::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!IsActive() || !IsAttractionRow(e.building)) return;
    m_arrow.Hide();
    Complete();
    TutorialController::TutorailTJCustomeEvent("1", "2");
    if (GuideManager::inst().isShowing()) HideMask();
}

// ---- OpenAttraction --------------------------------------------------------------------------
bool OpenAttractionTutorialProcessor::CanStart() { return !TutorialController::IsStepCompleted(TutorialStep::OpenAttraction); }

void OpenAttractionTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::BuildingOpened>(this, &OpenAttractionTutorialProcessor::OnBuildingOpened);
    m_subscriptions.Listen<GameEvents::PlacingStoredBuilding>(this, &OpenAttractionTutorialProcessor::OnPlacingStoredBuilding);
    m_subscriptions.Listen<GameEvents::OpenAttractionTutoralMaskRequest>(this, &OpenAttractionTutorialProcessor::OnOpenAttractionTutoralMaskRequest);
}

void OpenAttractionTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}

void OpenAttractionTutorialProcessor::OnOpenAttractionTutoralMaskRequest(const GameEvents::OpenAttractionTutoralMaskRequest& e) {
    TutorialController::TutorailTJCustomeEvent("2", "1");
    ForwardMask(e);
}

// Unlike the stored building below, an opened building is not checked for its category: whichever
// one opens completes the step.
void OpenAttractionTutorialProcessor::OnBuildingOpened(const GameEvents::BuildingOpened&) { Complete(); }

// A ride put back from storage also counts as done, so the player is not left waiting for an
// opening.
void OpenAttractionTutorialProcessor::OnPlacingStoredBuilding(const GameEvents::PlacingStoredBuilding& e) {
    if (IsAttractionRow(e.building)) Complete();
}

// The event comes first because the upgrade step's Process holds back until it has heard it. That
// step must already be subscribed here; otherwise it goes on waiting for another event of this
// kind.
void OpenAttractionTutorialProcessor::Complete() {
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = kMainParkId});
    TutorialController::TutorailTJCustomeEvent("2", "2");
    HideMask();
    TutorialProcessor::Complete();
}

// ---- UpgradeAttraction -----------------------------------------------------------------------
bool UpgradeAttractionTutorialProcessor::CanStart() {
    return !TutorialController::IsStepCompleted(TutorialStep::UpgradeAttraction);
}

void UpgradeAttractionTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::OpenMenuRequest>(this, &UpgradeAttractionTutorialProcessor::OnOpenMenuRequest);
    m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &UpgradeAttractionTutorialProcessor::OnAllParkBuildingsPlaced);
}

void UpgradeAttractionTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}

void UpgradeAttractionTutorialProcessor::OnAllParkBuildingsPlaced(const GameEvents::AllParkBuildingsPlaced&) {
    m_allBuildingsPlaced = true;
}

// Waits for the flag set by OnAllParkBuildingsPlaced, then marks the request before doing anything
// else, so the arrow, camera move and popup happen once.
void UpgradeAttractionTutorialProcessor::Process() {
    if (!m_allBuildingsPlaced || m_tutorialRequested) return;
    m_tutorialRequested = true;
    Engine::Transform* slot = FirstSlot();
    // The building is looked for in two ways: as the object recorded for the first slot, and as a
    // BuildingModule below the slot's parent. Either may be missing, and the steps below cope with
    // each being null.
    Engine::Transform* holder = slot ? slot->parent() : nullptr;
    // The arrow stands over the building placed on the first slot, when there is one.
    Engine::Transform* firstBuilding = nullptr;
    if (const auto* placed = ParksSystem::SlotsManager::BuildingsSlots(); placed && slot) {
        for (const auto& [slotRef, object] : *placed) {
            // Passes over entries whose slot is gone, whose slot is a different one, or whose
            // building no longer exists; the first match ends the search.
            if (!slotRef || slotRef->transform() != slot || !object) continue;
            firstBuilding = object->transform();
            m_arrow.Show(firstBuilding->position() + m_offset, holder);
            break;
        }
    }
    ParkBuildings::BuildingModule* module = nullptr;
    if (holder) module = holder->gameObject()->GetComponentInChildren<ParkBuildings::BuildingModule>(true);
    TutorialController::TutorailTJCustomeEvent("3", "1");
    // Jumps to the slot at once, where the building step lets the camera travel: the popup is
    // asked for in this same call.
    if (slot)
        EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = slot->position(), .immediately = true, .tempUnlockBounds = false});
    TextTutorialRequest request;
    request.step = TutorialStep::UpgradeAttraction;
    // The mask is chosen in order: the module's openAttraction, then the building on the first
    // slot, then nothing. In the last case RequestTextTutorial leaves the mask key out and only
    // the text, size and hand values are passed.
    if (module && module->openAttraction) request.mask = module->openAttraction->transform();
    // A ride without the hub's place of its wrap (the carousel) is framed itself, where the arrow points.
    else request.mask = firstBuilding;
    request.hasSize = true;
    request.size = {400, 400};
    request.hasHandTop = true;
    request.handTop = false;
    request.hasHandText = true;
    request.handText = VModules::Localization::Tr(TextKeys::HAND_TEXT_TAP_RIDE);
    RequestTextTutorial(request);
}

// Asking for the upgrades menu is the sign that the player tapped the ride; requests for other
// menus leave the arrow and the mask in place.
void UpgradeAttractionTutorialProcessor::OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e) {
    if (e.id != Menu::MenuElement::Upgrades) return;
    m_arrow.Hide();
    Complete();
}

void UpgradeAttractionTutorialProcessor::Complete() {
    HideMask();
    TutorialProcessor::Complete();
}

// ---- UpgradeModule ---------------------------------------------------------------------------
bool UpgradeModuleTutorialProcessor::CanStart() { return TutorialController::IsStepCompleted(TutorialStep::UpgradeAttraction); }

void UpgradeModuleTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::ModuleSelected>(this, &UpgradeModuleTutorialProcessor::OnModuleSelected);
}
void UpgradeModuleTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}
// Whichever module is selected ends the step, and that record in turn lets the upgrade button's
// step start.
void UpgradeModuleTutorialProcessor::OnModuleSelected(const GameEvents::ModuleSelected&) { Complete(); }
void UpgradeModuleTutorialProcessor::Complete() {
    HideMask();
    TutorialProcessor::Complete();
}

// ---- Upgrade (the upgrade button) ------------------------------------------------------------
bool UpgradeButtonTutorialProcessor::CanStart() { return TutorialController::IsStepCompleted(TutorialStep::UpgradeModule); }

void UpgradeButtonTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::BuildingUpgraded>(this, &UpgradeButtonTutorialProcessor::OnBuildingUpgraded);
}
void UpgradeButtonTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}
void UpgradeButtonTutorialProcessor::OnBuildingUpgraded(const GameEvents::BuildingUpgraded&) { Complete(); }
// Sends the pair "3", "2" that answers the "3", "1" sent by UpgradeAttraction, so the three
// upgrade steps share one first argument.
void UpgradeButtonTutorialProcessor::Complete() {
    TutorialController::TutorailTJCustomeEvent("3", "2");
    HideMask();
    TutorialProcessor::Complete();
}

// ---- TreeMovement (the park's first expansion) -----------------------------------------------
bool TreeMovementProcessor::CanStart() { return !TutorialController::IsStepCompleted(TutorialStep::TreeMovement); }

// The asker listens from the start, because a refusal arrives while the request is being raised
// and would be lost if it subscribed afterwards.
void TreeMovementProcessor::Setup() {
    m_text.Listen();
    m_subscriptions.Listen<GameEvents::TreeMoveShowMaskRequest>(this, &TreeMovementProcessor::OnTreeMoveShowMaskRequest);
    m_subscriptions.Listen<GameEvents::DraggableDragStarted>(this, &TreeMovementProcessor::OnDraggableDragStarted);
    m_subscriptions.Listen<GameEvents::CompleTreeMoveEvent>(this, &TreeMovementProcessor::OnCompleTreeMove);
}
// The notice is taken down as well, since a step ended while waiting never reaches the check that
// would remove it.
void TreeMovementProcessor::Terminate() {
    m_subscriptions.Clear();
    m_text.Stop();
    HideSaveUpNotice();
}

// Returns true while the step should stay silent. The balance is looked at once per
// kBalanceCheckSeconds, and calls in between repeat the last answer. A Gold offer of 5000 against
// a balance of 3000 gives true; once the offer is affordable, the next check gives false. No
// offer, or a price in another currency, also gives false, so the step cannot get stuck on
// something it does not wait for.
bool TreeMovementProcessor::WaitForTheBalance() {
    m_checkIn -= Engine::Time::deltaTime();
    m_noticeIn -= Engine::Time::deltaTime();
    if (m_checkIn > 0) return m_waiting;
    m_checkIn = kBalanceCheckSeconds;
    // Only a Gold price is waited for: the step runs in the main park, whose areas cost Gold.
    const auto offer = ParksSystem::CheapestShownAreaOffer();
    if (!offer || offer->affordable || offer->currency != Currencies::Currency::Gold) {
        if (m_waiting) BFTLogger::Log("[Tutorial] the balance covers an area on offer: the expansion step speaks");
        // Must come before m_waiting is cleared, because HideSaveUpNotice does nothing when the
        // step is not waiting.
        HideSaveUpNotice();
        m_waiting = false;
        return false;
    }
    if (!m_waiting) {
        BFTLogger::Log("[Tutorial] the expansion step waits: " + offer->areaId + " costs " + std::to_string(offer->price) +
                       " Gold, more than the balance");
        // Makes the notice appear on the first check that finds the balance short, whatever is
        // left on the timer.
        m_noticeIn = 0;
    }
    m_waiting = true;
    // The timer runs down on each call but is tested only at a balance check, so the notice
    // returns at the first check after kSaveUpNoticeSeconds have passed, not at the exact moment.
    if (m_noticeIn <= 0) {
        m_noticeIn = kSaveUpNoticeSeconds;
        EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "",
            .identifier = kSaveUpNoticeId,
            .secondsToShow = 0.f,
            .customString = StringExtension::FormatPlaceholders(VModules::Localization::Tr(TextKeys::TUTORIAL_EXPAND_PARK_SAVE_UP),
                                                                {NumbersFormatter::ToKMB(offer->price)})});
    }
    return true;
}

void TreeMovementProcessor::HideSaveUpNotice() {
    if (!m_waiting) return;
    EventManager::Instance().Raise(GameEvents::HideFloatingMessage{.identifier = kSaveUpNoticeId});
}

// Goes through three phases on repeated calls: silent while the balance is short, then one request
// for the text, then retries for as long as that request stands refused.
void TreeMovementProcessor::Process() {
    if (m_tutorialPopupRequested) {
        m_text.RetryWhenFree();
        return;
    }
    if (WaitForTheBalance()) return;
    m_tutorialPopupRequested = true;
    TutorialController::TutorailTJCustomeEvent("4", "1");
    // The text popup keeps its park-expansion page under the Upgrade step.
    TextTutorialRequest request;
    request.step = TutorialStep::Upgrade;
    m_text.Ask(request);
}

void TreeMovementProcessor::OnTreeMoveShowMaskRequest(const GameEvents::TreeMoveShowMaskRequest& e) { ForwardMask(e); }
// Dragging is something the player can do at other times too, so it completes the step only while
// active.
void TreeMovementProcessor::OnDraggableDragStarted(const GameEvents::DraggableDragStarted&) {
    if (IsActive()) Complete();
}
void TreeMovementProcessor::OnCompleTreeMove(const GameEvents::CompleTreeMoveEvent&) { Complete(); }
void TreeMovementProcessor::Complete() {
    TutorialController::TutorailTJCustomeEvent("4", "2");
    TutorialProcessor::Complete();
}

// ---- Tooltip ---------------------------------------------------------------------------------
bool TooltipTutorialProcessor::CanStart() { return !TutorialController::IsStepCompleted(TutorialStep::Tooltip); }

void TooltipTutorialProcessor::Setup() {
    m_text.Listen();
    m_subscriptions.Listen<GameEvents::CompleToolTipEvent>(this, &TooltipTutorialProcessor::OnCompleToolTip);
}
void TooltipTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    m_text.Stop();
}
// Marks the step as requested even if the popup layer refuses the text; from then on the branch
// below does the repeating, and the "5", "1" call is not sent again.
void TooltipTutorialProcessor::Process() {
    // Blocking and active, this step holds every later one: a refused text must be asked again.
    if (m_tutorialPopupRequested) {
        m_text.RetryWhenFree();
        return;
    }
    m_tutorialPopupRequested = true;
    TutorialController::TutorailTJCustomeEvent("5", "1");
    TextTutorialRequest request;
    request.step = TutorialStep::Tooltip;
    m_text.Ask(request);
}
// The end is reported by an event, not by the popup's closing, and is ignored unless this step is
// active.
void TooltipTutorialProcessor::OnCompleToolTip(const GameEvents::CompleToolTipEvent&) {
    if (IsActive()) Complete();
}
void TooltipTutorialProcessor::Complete() {
    TutorialController::TutorailTJCustomeEvent("5", "2");
    TutorialProcessor::Complete();
}

// ---- Task (the task board) -------------------------------------------------------------------
std::function<bool(const std::string&)> TaskTutorialProcessor::s_adReady;

// Not a pure question: with WishingWell recorded and Task not, the call records Task itself and
// answers false. That path does not go through Complete, so no opening gift is offered to such a
// player.
bool TaskTutorialProcessor::CanStart() {
    // A player past the wishing-well step no longer needs the task board's step: it is recorded, never shown.
    if (TutorialController::IsStepCompleted(TutorialStep::WishingWell)) {
        if (!TutorialController::IsStepCompleted(TutorialStep::Task)) TutorialController::StepCompleted(TutorialStep::Task);
        return false;
    }
    return !TutorialController::IsStepCompleted(TutorialStep::Task);
}

void TaskTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::CompleLookTaskEvent>(this, &TaskTutorialProcessor::OnCompleLookTask);
}
void TaskTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
}
// Asks for no text popup: it raises LookTaskEvent once and leaves the display to whoever listens,
// then waits for CompleLookTaskEvent.
void TaskTutorialProcessor::Process() {
    if (m_tutorialPopupRequested) return;
    m_tutorialPopupRequested = true;
    TutorialController::TutorailTJCustomeEvent("6", "1");
    EventManager::Instance().Raise(GameEvents::LookTaskEvent());
}
void TaskTutorialProcessor::OnCompleLookTask(const GameEvents::CompleLookTaskEvent&) {
    if (IsActive()) Complete();
}

// The static s_adReady, when set, answers for every instance and the ads service is not asked.
// With neither of them present the result is false, so no gift is offered.
bool TaskTutorialProcessor::AdReady(const std::string& placement) const {
    if (s_adReady) return s_adReady(placement);
    return m_ads && m_ads->IsAdReady(placement);
}

void TaskTutorialProcessor::Complete() {
    // The setting is read first, so readiness is not asked for when the gift is switched off. Both
    // must hold; otherwise the step completes without the gift.
    if (Qn::GlobalDate::checkNetData.openingGiftAD && AdReady(kOpeningGiftAd)) {
        BFTLogger::Log("弹出开业礼包");
        auto& bus = EventManager::Instance();
        // The start event is raised ahead of the popup request, so its listeners have run before
        // the gift popup is asked for. A refusal of that unforced popup does not keep the step
        // from completing below.
        bus.Raise(GameEvents::OpenGiftStartEvent());
        bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::OpenGift,
                                           .force = false,
                                           .reason = Popups::PopupReason::Screen,
                                           .metadata = nullptr,
                                           .forcedSiblingIndex = -1});
    }
    TutorialController::TutorailTJCustomeEvent("6", "2");
    TutorialProcessor::Complete();
}

}  // namespace Bustlefield::Tutorial

/*
 * Turns the number of objects under the crowd into a stored count and shows that count against the
 * cap. CountVisitors writes visitors_counter each physics step and VisitorsCapVisuals reads it
 * back each frame, so the two meet only in the player's record and hold no pointer to each other.
 * Both need loaded player data: without it the writer skips its step and the reader works with 0.
 * The display acts on the switch between full and not full, and a switch to full can start a
 * coroutine that blocks the park's taps and has to release them, even when it is cut short.
 */
#include "Game/visitors/counting/CountVisitors.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/devtools/DevToolsEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Visitors {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- counting ------------------------------------------------------------------------------
void CountVisitors::Initialize() {
    // The handlers only flip m_shouldCount. After a stop this class leaves the last count in the
    // record instead of setting it to 0.
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &CountVisitors::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &CountVisitors::OnParkUninitialised);
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &CountVisitors::OnParkStopped);
}

// Can run twice on one object, since OnDestroy calls it besides the IDisposable interface.
void CountVisitors::Dispose() {
    m_subscriptions.Clear();
}

// Each child counts, whatever components it has, so an object parented here that is no visitor
// raises the number too.
int CountVisitors::Count() const { return transform()->childCount(); }

void CountVisitors::FixedUpdate() {
    // The null check has to stand before IsPlayerDataLoaded, and both before the write, because
    // the record is reached through the service.
    if (!m_shouldCount || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    m_playerService->AnalyticsUserData().visitors_counter = Count();
}

// ---- the park-full display ---------------------------------------------------------------
void VisitorsCapVisuals::OnEnable() {
    m_subscriptions.Listen<GameEvents::DebugParkFullEvent>(this, &VisitorsCapVisuals::OnDebugParkFull);
    // The park-full tip reads its words from the tables and follows the settings' language button.
    if (auto* tip = m_parkFullTip.Get())
        if (auto* label = tip->GetComponentInChildren<Engine::UI::Text>(true); label && !label->GetComponent<Popups::LocalizedLabel>())
            Popups::Localize(label, TextKeys::PARK_POPULATION_FULL);
    // The look of the state last shown, so the level's own starting look never disagrees with it.
    ApplyLook(m_isFull);
}

void VisitorsCapVisuals::OnDisable() {
    // A sequence cut short with the level never leaves the park's taps blocked.
    if (m_blocking) {
        // The flag tells whether a sequence is between its block and its release, so a plain
        // disable raises no unblock event for a block that some other code asked for.
        m_blocking = false;
        EventManager::Instance().Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
    }
    m_subscriptions.Clear();
}

// With no data the answer is 0, which reads as not full. A full display therefore falls back to
// its normal look if the data goes away, and its return counts as a new switch to full.
int VisitorsCapVisuals::CurrentCount() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    return m_playerService->AnalyticsUserData().visitors_counter;
}

bool VisitorsCapVisuals::ParkFirstFull() const {
    // Without a save nothing can be recorded either: the sequence would run on every switch.
    return !m_playerService || !m_playerService->IsPlayerDataLoaded() || m_playerService->Progress().parkFirstFull;
}

void VisitorsCapVisuals::Update() {
    const int count = CurrentCount();
    // Only the label of the current state is written; the other keeps its old text. At 1999 m_text
    // gets "1999/2000", at 2000 m_textFull gets "2000/2000".
    UpdateText(count < kVisitorsCap ? m_text.Get() : m_textFull.Get(), count);
    // 1500 visitors give 0.75. The share is not clamped here, so a count above the cap passes a
    // value above 1.
    if (auto* fill = m_fill.Get()) fill->SetProgress(static_cast<float>(count) / static_cast<float>(kVisitorsCap));
    const bool full = count >= kVisitorsCap;
    // Only a change gets through: 1999 to 2000 updates the visuals, 2000 to 2001 does not.
    // m_isFull starts false, so a park that is already full at the first frame counts as a switch.
    if (full != m_isFull) {
        UpdateVisuals(full);
        m_isFull = full;
    }
}

void VisitorsCapVisuals::UpdateText(Engine::UI::Text* label, int count) const {
    if (label) label->SetText(std::to_string(count) + "/" + std::to_string(kVisitorsCap));
}

void VisitorsCapVisuals::UpdateVisuals(bool full) {
    if (full && !ParkFirstFull()) {
        BFTLogger::Log("第一次满", "Visitors");
        ++m_sequencesStarted;
        StartCoroutine(FirstFullSequence());
    }
    // The look changes at once and does not wait for the sequence, which is still in its delay.
    ApplyLook(full);
}

// Also called from OnEnable, so it must stay repeatable: it only sets active states and starts
// nothing. Empty references are skipped.
void VisitorsCapVisuals::ApplyLook(bool full) {
    if (auto* tip = m_parkFullTip.Get()) tip->SetActive(full);
    if (auto* limit = m_limitObject.Get()) limit->SetActive(full);
    for (auto& o : m_normal)
        if (auto* go = o.Get()) go->SetActive(!full);
    for (auto& o : m_full)
        if (auto* go = o.Get()) go->SetActive(full);
}

namespace {
void RaiseRocketTutorial() {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::TextTutorial,
        .force = false,
        .reason = Popups::PopupReason::ForcedPopup,
        .metadata = Popups::MakeMetadata({{"currentTutorialStep", Tutorial::TutorialStep::AttractionChest}}),
        .forcedSiblingIndex = 0});
}
}  // namespace

Engine::Routine VisitorsCapVisuals::FirstFullSequence() {
    auto& bus = EventManager::Instance();
    // Set before the block is raised, so that OnDisable knows from then on that there is something
    // to release.
    m_blocking = true;
    bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    bus.Raise(GameEvents::CameraMove{.pos = transform()->position(), .immediately = false, .tempUnlockBounds = false});
    co_await Engine::Wait::Seconds(kFirstFullDelay);
    // Marked before the popup is requested, so the session already knows about the free rocket
    // when the tutorial text opens.
    if (auto* session = m_session.Get("VisitorsCapVisuals")) session->rocketTutorialPending = true;
    RaiseRocketTutorial();
    m_blocking = false;
    bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
}

// The developers' run skips the checks on the count and on parkFirstFull and does not raise
// m_sequencesStarted. It zooms first, and it releases the taps before it asks for the popup, where
// the real sequence does so afterwards.
Engine::Routine VisitorsCapVisuals::DebugSequence() {
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraZoom{.cameraSize = kDebugCameraSize});
    m_blocking = true;
    bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = true});
    bus.Raise(GameEvents::CameraMove{.pos = transform()->position(), .immediately = false, .tempUnlockBounds = false});
    co_await Engine::Wait::Seconds(kFirstFullDelay);
    if (auto* session = m_session.Get("VisitorsCapVisuals")) session->rocketTutorialPending = true;
    m_blocking = false;
    bus.Raise(ParksSystem::SetParkCanvasInputBlockerStateEvent{.m_isActive = false});
    RaiseRocketTutorial();
}

void VisitorsCapVisuals::OnDebugParkFull(const GameEvents::DebugParkFullEvent&) { StartCoroutine(DebugSequence()); }

// ---- scene kinds ---------------------------------------------------------------------------
void RegisterCountingKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    // Turns the reader's raw pointers into references. A null entry stays in the list, and
    // ApplyLook steps over it.
    auto refs = [](const std::vector<GameObject*>& list) {
        std::vector<Engine::Ref<GameObject>> out;
        for (auto* go : list) out.emplace_back(go);
        return out;
    };
    Register<CountVisitors>("CountVisitors");
    Register<VisitorHLDD>("VisitorHLDD");
    // The strings are the keys used in scene files, so renaming one breaks the files that use it.
    // A null object leaves its reference empty, which the display tolerates.
    Register<VisitorsCapVisuals>("VisitorsCapVisuals")
        .Ref("text", [](VisitorsCapVisuals& v, GameObject* go) { v.m_text = go ? go->GetComponent<Engine::UI::Text>() : nullptr; })
        .Ref("textFull",
             [](VisitorsCapVisuals& v, GameObject* go) { v.m_textFull = go ? go->GetComponent<Engine::UI::Text>() : nullptr; })
        .Ref("limitObject", [](VisitorsCapVisuals& v, GameObject* go) { v.m_limitObject = go; })
        .RefList("normal", [refs](VisitorsCapVisuals& v, const std::vector<GameObject*>& l) { v.m_normal = refs(l); })
        .RefList("full", [refs](VisitorsCapVisuals& v, const std::vector<GameObject*>& l) { v.m_full = refs(l); })
        .Ref("parkFullTip", [](VisitorsCapVisuals& v, GameObject* go) { v.m_parkFullTip = go; })
        .Ref("fill", [](VisitorsCapVisuals& v, GameObject* go) { v.m_fill = go ? go->GetComponent<UIWidgets::ProgressElement>() : nullptr; });
}

}  // namespace Bustlefield::Visitors

/*
 * Runs the purchase dialogue of an area from preview to confirm or cancel. One preview event
 * reaches two listeners: the panel sets up the plate and then activates it, and the driver has the
 * park layout show the area. Confirm executes the expansion action, and the ParkBeforeExpanded
 * event, not the tap itself, closes the plate; Cancel raises an event that the driver passes to
 * the layout. Both ways end in CloseParkExpansion, on which the panel deactivates the plate and
 * OnDisable drops the target. The preview flag decides whether a closing plate still has to
 * cancel, so it is cleared before closing.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/parks/expansions/ExpansionPlate.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/widgets/Toggles.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using Currencies::Currency;
using Currencies::CurrencyReason;
using Currencies::CurrencyType;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// ---- ParkExpansionUIPlate ---------------------------------------------------------------------
void ParkExpansionUIPlate::Setup(Actions::IPlayerActions* actions, Currencies::IPlayerCurrencyManager* ledger,
                                 ParkExpansionInfo* from, ParkExpansionInfo* to, Engine::Transform* exitButton,
                                 Sound::ISoundPlayer* sounds) {
    // The old target has to be released before the pointers change, or its later price changes
    // would still call this plate. It also keeps a second Setup for the same area from registering
    // twice.
    StopWatchingTarget();
    m_actions = actions;
    m_sounds = sounds;
    m_playerCurrencyManager = ledger;
    m_fromParkExpansionInfo = from;
    m_toParkExpansionInfo = to;
    pos = exitButton;
    // From here on, hiding the plate counts as a cancel until Cancel or OnParkBeforeExpanded
    // clears the flag.
    m_showingParkExpansionPreview = true;
    if (to) m_watched = to->weak_from_this();
    if (to) to->MultiplierApplied.Add(this, [this] { RefreshPrice(); });
    RefreshPrice();
}

// The weak pointer tells whether the area still exists; if it is gone, its callback list went with
// it and there is nothing to remove. A second call finds the pointer empty and does nothing.
void ParkExpansionUIPlate::StopWatchingTarget() {
    if (auto watched = m_watched.lock()) watched->MultiplierApplied.Remove(this);
    m_watched.reset();
}

// Runs at Setup and again whenever the target's multiplier is applied, so a plate already open
// follows a price change. When the target, the ledger or the current park is not available, the
// former text and cost stay.
void ParkExpansionUIPlate::RefreshPrice() {
    if (!m_toParkExpansionInfo || !m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    m_currencyType = m_toParkExpansionInfo->CurrencyType;
    m_expansionCost = m_toParkExpansionInfo->Price();
    if (m_priceText) m_priceText->SetText(NumbersFormatter::ToKMBBold(m_expansionCost));
    if (m_currencyIcon)
        m_currencyIcon->sprite = "UI/Currencies/" + std::string(Currencies::ToString(m_toParkExpansionInfo->Currency));
    RefreshConfirm();
}

void ParkExpansionUIPlate::RefreshConfirm() {
    // A confirm that can lead nowhere (the area open already, out of the park's reach) is shown
    // greyed and takes no taps; one refused only for the price stays: the lack popup finishes it.
    auto* confirm = dynamic_cast<UIWidgets::CustomButton*>(m_confirmButton);
    // A confirm button that is not a CustomButton comes out of the cast as null and is left as it
    // is.
    if (!confirm || !m_actions || !m_toParkExpansionInfo) return;
    // Query only asks; nothing is paid here. This runs only with a price refresh, and a balance
    // that changes in between does not matter to the greying, since a shortage leaves the button
    // active.
    const Actions::ActionQuery q = m_actions->ExpandArea(m_toParkExpansionInfo->Id)->Query();
    confirm->SetInteractable(q.Allowed() || q.refusal == Actions::ActionRefusal::NotEnoughCurrency);
}

void ParkExpansionUIPlate::OnEnable() {
    // Live subscriptions mean the plate is already wired, and wiring it again would make one tap
    // or event count twice. OnDisable reads the same sign the other way round.
    if (!m_subscriptions.Empty()) return;
    if (m_titleText) m_titleText->SetText(VModules::Localization::Tr(TextKeys::PARK_EXPANSION_PLATE_DESCRIPTION));
    if (m_confirmLabel) m_confirmLabel->SetText(VModules::Localization::Tr(TextKeys::EXPAND));
    if (m_cancelLabel) m_cancelLabel->SetText(VModules::Localization::Tr(TextKeys::QUITGAME_CANCEL));
    m_taps.Listen(m_confirmButton, [this] { Confirm(); });
    m_taps.Listen(m_cancelButton, [this] { Cancel(); });
    m_subscriptions.Listen<GameEvents::ParkBeforeExpanded>(this, &ParkExpansionUIPlate::OnParkBeforeExpanded);
    StartCoroutine(ConfirmMaskHint());
}

Engine::Routine ParkExpansionUIPlate::ConfirmMaskHint() {
    // Once the plate is laid out in this frame, the expansion step may frame its confirm button.
    co_await Engine::Wait::EndOfFrame();
    // The plate may have been closed while the routine waited for the end of the frame, and the
    // mask would then frame a hidden button.
    if (!m_confirmButton || !gameObject()->activeInHierarchy()) co_return;
    EventManager::Instance().Raise(GameEvents::TreeMoveShowMaskRequest{{.m_rect = m_confirmButton->transform(),
                                                                        .m_worldObj = false,
                                                                        .m_showHand = true,
                                                                        .m_handtop = true,
                                                                        .m_tutorailText = VModules::Localization::Tr(TextKeys::HAND_TEXT_CONFIRM_BUILD)}});
}

// Cancel has to run before the target is forgotten, because its event carries both areas. It also
// invokes CloseParkExpansion, which deactivates the plate again, but the flag is down by then, so
// the cancel is not repeated.
void ParkExpansionUIPlate::OnDisable() {
    // Closing the menu while a preview shows cancels it.
    if (m_showingParkExpansionPreview) Cancel();
    if (m_subscriptions.Empty()) return;
    m_taps.Clear();
    m_subscriptions.Clear();
    StopWatchingTarget();
    // With no target, Confirm and the refreshes return at once until the next Setup.
    m_toParkExpansionInfo = nullptr;
}

void ParkExpansionUIPlate::Confirm() {
    if (!m_toParkExpansionInfo || !m_playerCurrencyManager || !m_actions) return;
    // The purchase closes the plate (which forgets its target): keep what the label needs.
    Engine::Transform* from = pos;
    // The label starts two units above the exit button, or above the plate itself when no button
    // was given.
    const Engine::Vector3 at = (from ? from->position() : transform()->position()) + Engine::Vector3(0, 2, 0);
    const std::string areaId = m_toParkExpansionInfo->Id;
    auto expand = m_actions->ExpandArea(areaId);
    const Actions::ActionQuery q = expand->Query();
    // A refused action is not executed; its query is turned into a result, so the one Done test
    // below serves both cases.
    const Actions::ActionResult result = q.Allowed() ? expand->Execute() : Actions::ActionResult::From(q);
    auto& bus = EventManager::Instance();
    // The tutorial mask goes away whatever the outcome, since the tap it pointed at has been made.
    bus.Raise(GameEvents::HideTutorialMaskRequest());
    if (result.Done()) {
        if (result.starsGiven > 0) ShowStarLabel(at, "+" + NumbersFormatter::ToKMB(result.starsGiven));
        if (Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::TreeMovement)) bus.Raise(GameEvents::CompleTreeMoveEvent());
        return;
    }
    // A shortage is the one refusal that leaves the confirm button active, so any other reason
    // arriving here is logged instead of shown to the player.
    if (q.refusal != Actions::ActionRefusal::NotEnoughCurrency) {
        BFTLogger::LogError("[ParkExpansionUIPlate] " + expand->Describe() + " was refused (" + q.refusalTextId + ")");
        return;
    }
    // The lack popup can finish the purchase: it holds the expansion.
    Actions::AskForMissing(expand, q, m_playerCurrencyManager, "missing_coins_expand_park");
}

void ParkExpansionUIPlate::OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded&) {
    // Has to precede the closing: the panel deactivates the plate in that call, and OnDisable
    // would otherwise cancel the preview of an area that is being opened.
    m_showingParkExpansionPreview = false;
    CloseParkExpansion.Invoke();
    if (m_sounds) m_sounds->PlaySound("UIconfirm");
}

// Does nothing unless a preview is showing, so a tap followed by the plate's own OnDisable raises
// one cancel event and plays one sound.
void ParkExpansionUIPlate::Cancel() {
    if (!m_showingParkExpansionPreview) return;
    m_showingParkExpansionPreview = false;
    // Raised before closing, because closing runs OnDisable, which sets the target to null.
    EventManager::Instance().Raise(GameEvents::ParkCancelPreviewExpansionEvent{
        .fromParkExpansionInfo = m_fromParkExpansionInfo, .toParkExpansionInfo = m_toParkExpansionInfo});
    CloseParkExpansion.Invoke();
    if (m_sounds) m_sounds->PlaySound("UIcancel");
}

void ParkExpansionUIPlate::ShowStarLabel(Engine::Vector3 world, const std::string& text) {
    // The fallback is the plate's parent and not the plate, which is already hidden when the
    // purchase has gone through.
    Engine::Transform* parent = m_starAnimationParent ? m_starAnimationParent : transform()->parent();
    auto* camera = Engine::Camera::main();
    if (!parent || !camera) return;
    auto* label = Engine::UI::CreateUIObject("StarLabel", parent);
    auto* rect = label->GetComponent<Engine::UI::RectTransform>();
    auto* canvas = rect->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.f;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::Vector2 size = Engine::UI::ScreenSize();
    // Camera pixels are first brought to UI screen pixels and then divided by the canvas scale.
    // With a camera 960 wide, a screen 1920 wide and a scale of 2, a point at x 480 becomes 480 *
    // 2 / 2 = 480 canvas units. A zero width or scale counts as 1 to avoid dividing by it.
    const float sx = camera->pixelWidth() > 0 ? size.x / camera->pixelWidth() : 1.f;
    const float sy = camera->pixelHeight() > 0 ? size.y / camera->pixelHeight() : 1.f;
    // Anchored to the parent's lower left corner, so that the position below is counted from
    // there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x * sx / scale, screen.y * sy / scale};
    rect->sizeDelta = {300, 90};
    auto* t = label->AddComponent<Engine::UI::Text>();
    t->fontSize = 56;
    t->color = Engine::Color(1, 0.85f, 0.2f, 1);
    t->SetText(text);
    // The routine is started on the panel, since the plate is hidden by the purchase. Under a
    // parent without a panel the label stays still and is removed after the same 1.5 seconds.
    if (auto* host = parent->gameObject()->GetComponent<ExpansionMenuPanel>()) host->StartCoroutine(RiseRoutine(label));
    else Engine::GameObject::Destroy(label, 1.5f);
}

Engine::Routine ParkExpansionUIPlate::RiseRoutine(Engine::GameObject* label) {
    // The label drifts up and fades over a second and a half, then goes.
    float elapsed = 0;
    auto* rect = label->GetComponent<Engine::UI::RectTransform>();
    auto* text = label->GetComponent<Engine::UI::Text>();
    while (elapsed < 1.5f) {
        co_await Engine::Wait::NextFrame();
        const float dt = Engine::Time::deltaTime();
        elapsed += dt;
        // Speeds are per second, so the frame rate does not matter: after 0.75 seconds the label
        // has risen about 45 units and its alpha is 0.5.
        rect->anchoredPosition.y += 60.f * dt;
        text->color.a = 1.f - elapsed / 1.5f;
    }
    Engine::GameObject::Destroy(label);
}

// ---- ExpansionMenuPanel -----------------------------------------------------------------------
void ExpansionMenuPanel::InjectFrom(Engine::DI::Container& container) {
    // Each service may be absent. The plate tests all three pointers before use, and only missing
    // actions are logged, because without them Confirm does nothing.
    m_actions = container.TryResolve<Actions::IPlayerActions>();
    m_ledger = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_sounds = container.TryResolve<Sound::ISoundPlayer>();
    if (!m_actions) BFTLogger::LogError("[ExpansionMenuPanel] no player intents in this context: the plate buys nothing");
}

void ExpansionMenuPanel::Awake() {
    if (m_plate) {
        m_plate->gameObject()->SetActive(false);
        // The plate only announces that it is closing; hiding it is left to the panel.
        m_plate->CloseParkExpansion.Add(this, [this] {
            if (m_plate) m_plate->gameObject()->SetActive(false);
        });
    }
    m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &ExpansionMenuPanel::OnPreview);
}

void ExpansionMenuPanel::OnDestroy() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

void ExpansionMenuPanel::OnPreview(const GameEvents::ParkPreviewExpansionEvent& e) {
    if (!m_plate || !e.toParkExpansionInfo) return;
    // Setup comes before activation, so the price is in place when the plate appears. If the plate
    // is already open, this alone moves it to the new area.
    m_plate->Setup(m_actions, m_ledger, e.fromParkExpansionInfo, e.toParkExpansionInfo, e.exitButton, m_sounds);
    m_plate->gameObject()->SetActive(true);
}

// ---- ExpansionPreviewDriver -------------------------------------------------------------------
void ExpansionPreviewDriver::OnEnable() {
    if (!m_subscriptions.Empty()) return;
    m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &ExpansionPreviewDriver::OnPreview);
    m_subscriptions.Listen<GameEvents::ParkCancelPreviewExpansionEvent>(this, &ExpansionPreviewDriver::OnCancel);
}

void ExpansionPreviewDriver::OnDisable() {
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
}

void ExpansionPreviewDriver::OnPreview(const GameEvents::ParkPreviewExpansionEvent& e) {
    auto* layout = GetComponent<ParkLayout>();
    if (!layout || !e.toParkExpansionInfo) return;
    // A preview without a starting area passes an empty id as the first argument; a missing target
    // has already ended the call.
    layout->PreviewExpansion(e.fromParkExpansionInfo ? e.fromParkExpansionInfo->Id : std::string(), e.toParkExpansionInfo->Id);
}

void ExpansionPreviewDriver::OnCancel(const GameEvents::ParkCancelPreviewExpansionEvent& e) {
    auto* layout = GetComponent<ParkLayout>();
    if (!layout || !e.toParkExpansionInfo) return;
    // Gives the layout the same pair of ids in the same order as the preview did.
    layout->CancelPreviewExpansion(e.fromParkExpansionInfo ? e.fromParkExpansionInfo->Id : std::string(),
                                   e.toParkExpansionInfo->Id);
}

}  // namespace Bustlefield::ParksSystem

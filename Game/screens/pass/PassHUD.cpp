/*
 * Shows the running pass in two places: a HUD button with progress, timer and marks, and a
 * building in the park with a plate and a timer. Both take their services through Construct,
 * listen to the pass manager's notices while enabled, and redraw everything from current progress
 * in UpdatePassVisuals. Token changes and language changes redraw only the HUD's count, bar and
 * dot. Listeners are keyed by the component's address, so they have to be removed from the same
 * manager they were added to, before it is replaced.
 */
#include "Game/screens/pass/PassHUD.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TaskBoardEvents.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/progression/pass/IPassManager.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/RectTransformExtensions.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tasks {

using namespace Engine::UI;

namespace {
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// A whole value without decimals, else as it is.
std::string Number(float value) {
    // Whole values take this exit, so 150 gives "150". Others lose their trailing zeros: 12.5
    // becomes "12.500000" and then "12.5".
    if (std::floor(value) == value) return std::to_string(static_cast<int64_t>(value));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

// A true result also promises that both pointers are set and the player data is loaded; the
// callers rely on this when they read Progress() without checks of their own.
bool PassRuns(const IPassManager* pass, Progress::IPlayerService* players) {
    return pass && players && players->IsPlayerDataLoaded() && !pass->HasPassFinish();
}
}  // namespace

// ---- HUD button -----------------------------------------------------------------------------

PassProgessButtonHUDController* PassProgessButtonHUDController::Build(Engine::Transform* hud) {
    auto* holder = CreateUIObject("PassHUD", hud);
    // The holder stays inactive until the last step, when the fields that the listeners and
    // drawing code use are filled in.
    holder->SetActive(false);
    auto* rect = Rect(holder);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    // Below the task board's button and its ranking twin.
    rect->anchoredPosition = {24, -850};
    rect->sizeDelta = {240, 200};
    auto* c = holder->AddComponent<PassProgessButtonHUDController>();
    // The controller sits on the holder and the visuals on this child. UpdatePassVisuals switches
    // only the child, so the controller stays enabled and keeps hearing notices while the button
    // is hidden.
    auto* element = CreateUIObject("PassProgress", holder->transform());
    Rect(element)->Stretch();
    c->m_passProgressHUD = element;
    auto b = Popups::BuildButton("PassButton", element->transform(), VModules::Localization::Tr(TextKeys::PASS_HUD), false);
    Popups::Localize(b.label, TextKeys::PASS_HUD);
    auto* r = Rect(b.button->gameObject());
    r->anchorMin = r->anchorMax = r->pivot = {0, 1};
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {240, 100};
    c->m_passProgressButton = b.button;
    auto* track = CreateUIObject("BarTrack", element->transform());
    Rect(track)->anchorMin = Rect(track)->anchorMax = Rect(track)->pivot = {0, 1};
    Rect(track)->anchoredPosition = {12, -108};
    Rect(track)->sizeDelta = {static_cast<float>(c->m_barWidth), 26};
    track->AddComponent<Image>()->color = Engine::Color(0.2f, 0.2f, 0.25f, 0.8f);
    auto* bar = CreateUIObject("Bar", track->transform());
    auto* barRect = Rect(bar);
    // The pivot is on the left edge, so a growing width fills the bar from left to right.
    // SetPassProgess changes only the width.
    barRect->anchorMin = barRect->anchorMax = barRect->pivot = {0, 0.5f};
    barRect->anchoredPosition = {0, 0};
    barRect->sizeDelta = {0, 26};
    // Deep enough a blue that the white count stays readable on a full bar.
    bar->AddComponent<Image>()->color = Engine::Color(0.1f, 0.45f, 0.75f, 1);
    c->m_passBar = barRect;
    auto* progress = CreateUIObject("ProgressText", track->transform());
    Rect(progress)->Stretch();
    c->m_passProgessText = progress->AddComponent<Text>();
    Engine::UI::SetOutline(c->m_passProgessText);
    c->m_passProgessText->fontSize = 20;
    auto* timer = CreateUIObject("TimeLeft", element->transform());
    Rect(timer)->anchorMin = Rect(timer)->anchorMax = Rect(timer)->pivot = {0, 1};
    Rect(timer)->anchoredPosition = {0, -140};
    Rect(timer)->sizeDelta = {240, 40};
    auto* timerText = timer->AddComponent<Text>();
    Engine::UI::SetOutline(timerText);
    timerText->fontSize = 20;
    timerText->color = Engine::Color(1, 1, 1, 1);
    c->m_timerElement = timer->AddComponent<UIWidgets::TimerElement>();
    c->m_timerElement->m_text = timerText;
    auto* dot = CreateUIObject("Notification", b.button->transform());
    Rect(dot)->anchorMin = Rect(dot)->anchorMax = {1, 1};
    Rect(dot)->sizeDelta = {36, 36};
    Rect(dot)->anchoredPosition = {-14, -14};
    dot->AddComponent<Image>()->color = Engine::Color(0.9f, 0.1f, 0.1f, 1);
    dot->SetActive(false);
    c->m_notificationIcon = dot;
    auto* tip = CreateUIObject("NewTip", b.button->transform());
    Rect(tip)->anchorMin = Rect(tip)->anchorMax = {0, 1};
    Rect(tip)->sizeDelta = {30, 30};
    Rect(tip)->anchoredPosition = {14, -14};
    tip->AddComponent<Image>()->color = Engine::Color(1, 0.85f, 0.2f, 1);
    tip->SetActive(false);
    c->m_newTip = tip;
    // Hidden until UpdatePassVisuals finds that the pass runs and the player is in the main park.
    element->SetActive(false);
    holder->SetActive(true);
    return c;
}

namespace {
// Shared: the HUD lets go of the service's notices when it is disabled, which may come after the project context is gone.
std::shared_ptr<IPassManager> KeepPass(Engine::DI::Container& c) {
    // Looks for the binding first, so a context without a pass gives null and the components
    // simply stay hidden.
    return c.HasBinding<IPassManager>() ? c.ResolveShared<IPassManager>() : nullptr;
}
}  // namespace

void PassProgessButtonHUDController::InjectFrom(Engine::DI::Container& c) {
    m_passOwner = KeepPass(c);
    Construct(m_passOwner.get(), c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<Progress::IPlayerService>());
}

void PassProgessButtonHUDController::Construct(IPassManager* passManager, Clock::IServerTimerManager* clock,
                                               Progress::IPlayerService* playerService) {
    // OnDisable clears m_listening, so the state is saved first. The old manager's listeners go
    // before the pointer changes, and a component that was listening carries on with the new
    // services.
    const bool relisten = m_listening;
    OnDisable();
    m_passManager = passManager;
    m_serverTimerManager = clock;
    m_playerService = playerService;
    if (relisten) Listen();
}

bool PassProgessButtonHUDController::Shown() const { return m_passProgressHUD && m_passProgressHUD->activeSelf(); }

// Run on Start and on each of the pass manager's notices. The texts and timer are set before the
// element is switched on, so it does not appear with old values.
void PassProgessButtonHUDController::UpdatePassVisuals() {
    const bool runs = PassRuns(m_passManager, m_playerService) && Qn::GlobalDate::IosPurchaseState();
    if (runs) {
        SetPassProgess();
        if (m_timerElement) m_timerElement->SetTimer(m_serverTimerManager, m_playerService->Progress().passFinishTime, true, 1.f);
    }
    // Progress is read only when `runs` is true, since the services may be null otherwise. A pass
    // that does not run, or a player with no current park, hides the button just as another park
    // does.
    const auto& park = runs ? m_playerService->Progress().currentParkId : std::nullopt;
    if (m_passProgressHUD) m_passProgressHUD->SetActive(runs && park && *park == Progress::kMainParkId);
}

void PassProgessButtonHUDController::SetPassProgess() {
    if (!m_passManager || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    const float token = static_cast<float>(m_playerService->Progress().passToken);
    const float next = m_passManager->GetCurrentLevelToken();
    const bool claimable = m_passManager->HasReardCanClaim(false) || m_passManager->HasReardCanClaim(true);
    // A claimable reward replaces the count with a word. Otherwise the count stops at the goal: 30
    // tokens of 50 read "30/50", and 70 of 50 read "50/50".
    if (m_passProgessText) m_passProgessText->SetText(claimable ? VModules::Localization::Tr(kClaimable) : Number(std::min(token, next)) + "/" + Number(next));
    SetNotificationActive(claimable);
    // The bar shows the same share: 30 of 50 fills 0.6 of m_barWidth, and more than 50 fills it
    // whole. A goal of zero or less also gives a full bar and avoids the division.
    if (m_passBar) m_passBar->sizeDelta = {(next > 0 ? std::min(1.f, token / next) : 1.f) * static_cast<float>(m_barWidth), m_passBar->sizeDelta.y};
}

void PassProgessButtonHUDController::SetNotificationActive(bool active) {
    if (m_notificationIcon) m_notificationIcon->SetActive(active);
}

void PassProgessButtonHUDController::OnTokenUpdated(const GameEvents::PassUpdateTokenEvent&) { SetPassProgess(); }

// Start calls this directly with the saved state; later calls come through the event, such as the
// one the start notice raises when it is closed.
void PassProgessButtonHUDController::RefuseNowToPassPage(const GameEvents::RefuseNowToPassPageEvent& e) {
    if (m_newTip) m_newTip->SetActive(e.is_show);
}

void PassProgessButtonHUDController::OnClickButton() {
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Pass, .force = true, .reason = Popups::PopupReason::ParksSystem});
}

void PassProgessButtonHUDController::Start() {
    // Missing or unloaded player data counts as not entered, so the tip shows in that case too.
    const bool entered = m_playerService && m_playerService->IsPlayerDataLoaded() && m_playerService->Progress().firstEnterPass;
    RefuseNowToPassPage(GameEvents::RefuseNowToPassPageEvent{.is_show = !entered});
    UpdatePassVisuals();
}

void PassProgessButtonHUDController::Listen() {
    // OnEnable and Construct can both get here; the guard keeps each listener from being added
    // twice. The flag also tells Construct whether to listen again.
    if (m_listening) return;
    m_listening = true;
    // Without a manager the taps, events and language listener are still bound; Construct adds the
    // notices once a manager is given.
    if (m_passManager) {
        m_passManager->PassAvailable().Add(this, [this] { UpdatePassVisuals(); });
        m_passManager->OnCurrentPassUpdated().Add(this, [this] { UpdatePassVisuals(); });
        m_passManager->PassCountdownFinished().Add(this, [this] { UpdatePassVisuals(); });
    }
    m_taps.Listen(m_passProgressButton, [this] { OnClickButton(); });
    m_subscriptions.Listen<GameEvents::PassUpdateTokenEvent>(this, &PassProgessButtonHUDController::OnTokenUpdated);
    m_subscriptions.Listen<GameEvents::RefuseNowToPassPageEvent>(this, &PassProgessButtonHUDController::RefuseNowToPassPage);
    // "Claimable" is a word: written again in the language the settings' button chose.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { SetPassProgess(); });
}

void PassProgessButtonHUDController::OnEnable() {
    Listen();
    SetPassProgess();  // hidden a while: a language change may have passed meanwhile
}

// Undoes Listen step by step, so anything added there needs its removal here. Construct calls it
// too, and a second call does nothing.
void PassProgessButtonHUDController::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    if (m_passManager) {
        m_passManager->PassAvailable().Remove(this);
        m_passManager->OnCurrentPassUpdated().Remove(this);
        m_passManager->PassCountdownFinished().Remove(this);
    }
    m_taps.Clear();
    m_subscriptions.Clear();
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
}

// ---- pass building --------------------------------------------------------------------------

void PassBuilding::Awake() {
    // A collider or timer that is already set is kept; the object's own collider and m_timerText
    // only fill the gaps.
    if (!m_coloder) m_coloder = gameObject()->GetComponent<Engine::Collider2D>();
    if (!m_timerElement) SetTimerText(m_timerText);
}

void PassBuilding::InjectFrom(Engine::DI::Container& c) {
    m_passOwner = KeepPass(c);
    Construct(m_passOwner.get(), c.TryResolve<Clock::IServerTimerManager>(), c.TryResolve<Progress::IPlayerService>());
}

void PassBuilding::Construct(IPassManager* passManager, Clock::IServerTimerManager* clock, Progress::IPlayerService* playerService) {
    const bool relisten = m_listening;
    OnDisable();
    m_passManager = passManager;
    m_serverTimerManager = clock;
    m_playerService = playerService;
    if (relisten) Listen();
}

// Without an object or a Text on it, the present timer is left as it was. A TimerElement already
// on the object is reused, so two timers never write to one label through this method.
void PassBuilding::SetTimerText(Engine::GameObject* text) {
    auto* label = text ? text->GetComponent<Text>() : nullptr;
    if (!label) return;
    m_timerElement = text->GetComponent<UIWidgets::TimerElement>();
    if (!m_timerElement) m_timerElement = text->AddComponent<UIWidgets::TimerElement>();
    m_timerElement->m_text = label;
}

bool PassBuilding::PlateShown() const { return m_plate && m_plate->activeSelf(); }

void PassBuilding::UpdatePassVisuals() {
    const bool runs = PassRuns(m_passManager, m_playerService);
    // The collider and the tappable state follow the pass alone, while the plate and timer also
    // need IosPurchaseState. A change to one condition does not carry over to the other.
    if (m_coloder) m_coloder->SetEnabled(runs);
    // The plate's draggable answers taps only while the pass runs.
    if (auto* plate = gameObject()->GetComponent<ParksSystem::Draggable>()) plate->SetTappable(runs);
    const bool shown = runs && Qn::GlobalDate::IosPurchaseState();
    if (m_plate) m_plate->SetActive(shown);
    if (m_timerElement) {
        m_timerElement->gameObject()->SetActive(shown);
        // `shown` implies that the pass runs, which is what makes reading m_playerService valid
        // here.
        if (shown) m_timerElement->SetTimer(m_serverTimerManager, m_playerService->Progress().passFinishTime, true, 1.f);
    }
}

void PassBuilding::LateUpdate() {
    // The label is a UI rectangle and the anchor an object in the park, so the label has to be
    // placed again as the view moves. A hidden timer is skipped.
    if (!m_timerElement || !m_timerAnchor || !m_timerElement->gameObject()->activeSelf()) return;
    Utilities::RectTransformExtensions::PlaceOverWorldPoint(m_timerElement->gameObject()->GetComponent<RectTransform>(),
                                                            m_timerAnchor->transform()->position());
}

void PassBuilding::Start() { UpdatePassVisuals(); }

void PassBuilding::Listen() {
    if (m_listening || !m_passManager) return;
    m_listening = true;
    m_passManager->PassAvailable().Add(this, [this] { UpdatePassVisuals(); });
    m_passManager->OnCurrentPassUpdated().Add(this, [this] { UpdatePassVisuals(); });
    m_passManager->PassCountdownFinished().Add(this, [this] { UpdatePassVisuals(); });
}

void PassBuilding::OnEnable() { Listen(); }

void PassBuilding::OnDisable() {
    // Construct also calls this on a component that may not be listening, in which case there is
    // nothing to remove.
    if (!m_listening) return;
    m_listening = false;
    if (m_passManager) {
        m_passManager->PassAvailable().Remove(this);
        m_passManager->OnCurrentPassUpdated().Remove(this);
        m_passManager->PassCountdownFinished().Remove(this);
    }
}

// Ties reference names to the fields they fill; scene data has to use the same strings.
// "timerText" stores only the object, and Awake makes the timer element from it, so the reference
// has to be set by then.
void RegisterPassKinds() {
    Engine::SceneFiles::ComponentKinds::Register<PassBuilding>("PassBuilding")
        .Ref("plate", [](PassBuilding& b, Engine::GameObject* go) { b.m_plate = go; })
        .Ref("timerText", [](PassBuilding& b, Engine::GameObject* go) { b.m_timerText = go; })
        .Ref("timerAnchor", [](PassBuilding& b, Engine::GameObject* go) { b.m_timerAnchor = go; });
}

}  // namespace Bustlefield::Tasks

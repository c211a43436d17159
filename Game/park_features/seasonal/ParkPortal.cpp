/*
 * Shows a portal between the main park and the special park, with a header and a countdown that
 * follow it on screen. Changes of park state lead to Refresh, which clears the display through
 * Hide and lets Show build it again from the special park's saved dates and the clock; the end of
 * the park's countdown only hides it. The preview look is kept in a reference of its own, apart
 * from the normal visuals. State callbacks are held while the object is enabled, whereas the
 * preview callback stays from injection until the park is left or the object destroyed.
 */
#include "Game/park_features/seasonal/ParkPortal.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkFeatures {

using namespace Engine::UI;
using VEventManager::EventManager;
namespace PC = ParksSystem::ParkConstants;

namespace {
// One of these goes into m_buttonTextId and is what HeaderKey returns: the first two are also the
// header's text in the main park, the third is the countdown's description inside a special park.
constexpr const char* kSoon = "SPECIAL_PARKS_SOON";
constexpr const char* kOpen = "SPECIAL_PARKS_OPEN";
constexpr const char* kRemaining = "POPUP_SPECIAL_PARK_REMAINING_TIME";

using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Climbs from the element to the top of its hierarchy, so that the whole visual is moved or
// destroyed and not just the part holding the element. Call it before the visual is parented to
// the portal; afterwards the climb would go past the portal to the top of whatever holds it.
Engine::GameObject* RootOf(ParksSystem::ParkPortalVisualElement* element) {
    if (!element) return nullptr;
    Engine::Transform* root = element->transform();
    while (root->parent()) root = root->parent();
    return root->gameObject();
}
}  // namespace

void ParkPortalDraggable::InjectFrom(Engine::DI::Container& c) {
    Draggable::InjectFrom(c);
    m_life = ServiceLifetimes::Of(c);
    m_parksManager = c.TryResolve<ParksSystem::IParksManager>();
    m_serverTimerManager = c.TryResolve<Clock::IServerTimerManager>();
    m_parksViewFactory = c.TryResolve<ParksSystem::IParksViewFactory>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
    // The preview callback is registered here and not in Subscribe, so disabling the portal does
    // not remove it. The check for an empty set keeps a second injection from registering it
    // again.
    if (m_parksManager && m_lifeSubscriptions.Empty()) {
        m_parksManager->ParkPortalPreview().Add(this, [this] { BuildPreview(); });
        m_lifeSubscriptions.Listen<GameEvents::ParkUninitialised>(this, &ParkPortalDraggable::OnParkUninitialised);
    }
    // Enabled before its services came: subscribe now.
    if (gameObject()->activeInHierarchy()) Subscribe();
}

// The header and the countdown are a small canvas that follows the portal on screen.
void ParkPortalDraggable::Awake() {
    auto* canvas = CreateCanvas("PortalCanvas", 4);  // under the park's HUD (10), as every label that follows the park is
    canvas->transform()->SetParent(transform(), false);
    m_canvas = Engine::Ref<Canvas>(canvas);
    auto* anchor = CreateUIObject("Anchor", canvas->transform());
    auto* rect = anchor->GetComponent<RectTransform>();
    rect->sizeDelta = {320, 120};
    m_anchor = Engine::Ref<RectTransform>(rect);
    auto line = [anchor](const char* name, float y, int size) {
        auto* go = CreateUIObject(name, anchor->transform());
        auto* r = go->GetComponent<RectTransform>();
        r->anchoredPosition = {0, y};
        r->sizeDelta = {320, 50};
        auto* t = go->AddComponent<Text>();
        t->fontSize = size;
        t->color = Engine::Color(1, 1, 1, 1);
        return t;
    };
    m_headerText = line("Header", 30, 34);
    m_timerText = line("Countdown", -20, 28);
    m_timerElement = m_timerText->gameObject()->AddComponent<UIWidgets::TimerElement>();
    m_timerElement->m_text = m_timerText;
    canvas->gameObject()->SetActive(false);
    if (m_visualsContainer) m_visualsContainer->SetActive(false);
}

// The callbacks report only later changes, so the state that already holds is drawn once here.
void ParkPortalDraggable::Start() {
    m_started = true;
    Refresh();
}

void ParkPortalDraggable::OnEnable() { Subscribe(); }
void ParkPortalDraggable::OnDisable() { Unsubscribe(); }

// Reached from both OnEnable and InjectFrom, in either order. Before injection there is no manager
// and the call does nothing; once subscribed, the flag stops a second registration.
void ParkPortalDraggable::Subscribe() {
    if (m_subscribed || !m_parksManager) return;
    m_subscribed = true;
    m_parksManager->CurrentParkUpdated().Add(this, [this] { Refresh(); });
    m_parksManager->ParkAvailable().Add(this, [this](const std::string&) {
        DropPreview();
        Refresh();
    });
    m_parksManager->ParkAnnouncementCountdownFinished().Add(this, [this](const std::string&) { Refresh(); });
    m_parksManager->ParkCountdownFinished().Add(this, [this](const std::string&) { Hide(); });
    m_parksManager->ParkCleared().Add(this, [this](const std::string&) { Refresh(); });
    m_subscriptions.Listen<GameEvents::OnPreviewExpansionClosed>(this, &ParkPortalDraggable::OnPreviewClosed);
}

void ParkPortalDraggable::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    // The manager is a raw pointer this object does not own, so it is touched only while
    // ProjectAlive holds. The flag and the bus subscriptions are cleared in either case.
    if (m_parksManager && m_life.ProjectAlive()) {
        m_parksManager->CurrentParkUpdated().Remove(this);
        m_parksManager->ParkAvailable().Remove(this);
        m_parksManager->ParkAnnouncementCountdownFinished().Remove(this);
        m_parksManager->ParkCountdownFinished().Remove(this);
        m_parksManager->ParkCleared().Remove(this);
    }
    m_subscriptions.Clear();
}

// Ends all listening when the park is left, without waiting for the object's destruction.
// OnDestroy goes through the same steps again, and Unsubscribe then returns at its flag.
void ParkPortalDraggable::OnParkUninitialised(const GameEvents::ParkUninitialised&) {
    Unsubscribe();
    m_lifeSubscriptions.Clear();
    if (m_parksManager && m_life.ProjectAlive()) m_parksManager->ParkPortalPreview().Remove(this);
}

void ParkPortalDraggable::OnDestroy() {
    Unsubscribe();
    m_lifeSubscriptions.Clear();
    if (m_parksManager && m_life.ProjectAlive()) m_parksManager->ParkPortalPreview().Remove(this);
    m_parksManager = nullptr;
    Draggable::OnDestroy();
}

void ParkPortalDraggable::Update() {
    auto* camera = Engine::Camera::main();
    if (!camera || !m_anchor) return;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
    // The viewport position serves directly as the anchor, a fraction of the parent's size: a
    // portal at (0.5, 0.25) puts the label at half the width and a quarter of the height, and the
    // offset below lifts it by 140 units. Equal minimum and maximum keep the label at its fixed
    // size instead of stretching it.
    m_anchor->anchorMin = m_anchor->anchorMax = {viewport.x, viewport.y};
    Engine::UI::MarkOverWorld(m_anchor->gameObject());
    m_anchor->anchoredPosition = {0, 140};
}

// Brings the display back to nothing shown, which Show takes as its starting point. The preview is
// left alone, and m_buttonTextId keeps its last key.
void ParkPortalDraggable::Hide() {
    if (m_visualsContainer) m_visualsContainer->SetActive(false);
    if (m_canvas) m_canvas->gameObject()->SetActive(false);
    if (m_timerElement) m_timerElement->StopTimer();
    if (auto* visuals = m_parkPortalVisuals.Get()) Engine::GameObject::Destroy(visuals);
    m_parkPortalVisuals = {};
    m_openVisuals = false;
}

// Without a current park it returns before Hide, so what is on screen stays. Otherwise the display
// is always rebuilt from nothing, which makes repeated calls harmless to the result.
void ParkPortalDraggable::Refresh() {
    const auto* current = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!current) return;
    Hide();
    if (!m_parksManager->SpecialParkAvailable().empty()) Show(current->parkType == ParksSystem::ParkType::Main);
    // Parenting waits until Show has stored the root, since RootOf must climb a hierarchy that is
    // still detached. Position and scale are then reset so the visual sits exactly on its
    // container, or on the portal itself if the level sets none.
    if (auto* visuals = m_parkPortalVisuals.Get()) {
        Engine::Transform* parent = m_visualsContainer ? m_visualsContainer->transform() : transform();
        visuals->transform()->SetParent(parent, false);
        visuals->transform()->SetLocalPosition({0, 0, 0});
        visuals->transform()->SetLocalScale({1, 1, 1});
    }
}

// Called from Refresh only, which has checked the manager and run Hide. The early returns
// therefore leave the portal hidden: no saved record for the special park, or a park that is
// already over.
void ParkPortalDraggable::Show(bool inMain) {
    const std::string special = m_parksManager->SpecialParkAvailable();
    const auto* parks = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress().parksData : nullptr;
    const auto* entry = parks && *parks ? (*parks)->TryGet(special) : nullptr;
    if (!entry || !*entry) return;
    const auto& record = **entry;
    const auto now = m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
    // The start belongs to the open span and the finish does not. For a park from 10:00 to 18:00,
    // 9:59 gives "soon" and counts to 10:00, 10:00 gives "open" and counts to 18:00, and at 18:00
    // nothing is shown.
    const bool notStarted = now < record.parkStartDate;
    if (!notStarted && now >= record.parkFinishDate) return;
    if (m_visualsContainer) m_visualsContainer->SetActive(true);
    if (m_canvas) m_canvas->gameObject()->SetActive(true);
    // The visual is that of the park the portal leads to: the special park's when standing in the
    // main park, the main park's otherwise.
    auto* element =
        m_parksViewFactory ? m_parksViewFactory->CreateParkPortalVisualsElement(inMain ? special : std::string(PC::MAIN_PARK_ID)) : nullptr;
    m_parkPortalVisuals = Engine::Ref<Engine::GameObject>(RootOf(element));
    m_buttonTextId = inMain ? (notStarted ? kSoon : kOpen) : kRemaining;
    if (m_headerText) m_headerText->SetText(inMain ? TrData(m_buttonTextId) : Tr(TextKeys::MAIN_PARK));
    if (m_timerElement) {
        // Inside a special park the countdown says what it counts to; in the main park the header does.
        m_timerElement->m_descriptionStrId = inMain ? std::string() : std::string(kRemaining);
        m_timerElement->m_useString = !inMain;
    }
    if (m_timerElement) m_timerElement->SetTimer(m_serverTimerManager, notStarted ? record.parkStartDate : record.parkFinishDate, true, 1.0f);
    // Follows the dates alone, so it is set even when no visual element could be created.
    m_openVisuals = !notStarted;
    if (element) element->ShowOpenVisuals(!notStarted);
}

// The container's own flag is the measure, so a portal whose level sets no container never counts
// as visible and ignores taps.
bool ParkPortalDraggable::Visible() const { return m_visualsContainer && m_visualsContainer->activeSelf(); }

std::string ParkPortalDraggable::HeaderText() const { return m_headerText ? m_headerText->text() : std::string(); }
std::string ParkPortalDraggable::CountdownText() const { return m_timerText ? m_timerText->text() : std::string(); }

// Asks the element that was built, not the manager, so the answer matches what is on display even
// if the available park has changed since the last Refresh.
std::string ParkPortalDraggable::VisualsPark() const {
    auto* visuals = m_parkPortalVisuals.Get();
    auto* element = visuals ? visuals->GetComponentInChildren<ParksSystem::ParkPortalVisualElement>(true) : nullptr;
    return element ? element->ParkId() : std::string();
}

void ParkPortalDraggable::OnTap() {
    if (!IsTappable() || !Visible() || !TapAllowed()) return;
    const auto* current = m_parksManager ? m_parksManager->CurrentPark() : nullptr;
    if (!current) return;
    const std::string target =
        current->parkType == ParksSystem::ParkType::Special ? std::string(PC::MAIN_PARK_ID) : m_parksManager->SpecialParkAvailable();
    EventManager::Instance().Raise(ParkPortalTappedEvent{.parkId = target});
}

void ParkPortalDraggable::BuildPreview() {
    SetTappable(false);
    if (!m_parksManager || !m_parksViewFactory) return;
    auto current = m_parksManager->CurrentParkId();
    // Previews the far side of the portal: the first special park from the main park, and the main
    // park from anywhere else, also when there is no current park.
    const std::string park = current && *current == PC::MAIN_PARK_ID ? m_parksManager->GetFirstSpecialParkId() : std::string(PC::MAIN_PARK_ID);
    // A preview still standing is destroyed first, so repeated requests leave one visual and not a
    // stack of them.
    if (auto* preview = m_previewPortalVisual.Get()) Engine::GameObject::Destroy(preview);
    auto* root = RootOf(m_parksViewFactory->CreateParkPortalVisualsElement(park));
    m_previewPortalVisual = Engine::Ref<Engine::GameObject>(root);
    if (root) {
        root->transform()->SetParent(transform(), false);
        root->transform()->SetLocalPosition({0, 0, 0});
        root->transform()->SetLocalScale({1, 1, 1});
    }
}

// Runs when a special park becomes available and when the expansion preview closes, with or
// without a preview standing. Taps are switched back on only if there was one to remove.
void ParkPortalDraggable::DropPreview() {
    if (auto* preview = m_previewPortalVisual.Get()) {
        SetTappable(true);
        Engine::GameObject::Destroy(preview);
    }
    m_previewPortalVisual = {};
}

void ParkPortalDraggable::OnPreviewClosed(const GameEvents::OnPreviewExpansionClosed&) { DropPreview(); }

void RegisterParkPortalKinds() {
    // These strings are the names used in scene files, so changing one means changing the levels
    // that use it. A level that does not mention "draggable" gets a portal that cannot be dragged.
    Engine::SceneFiles::ComponentKinds::Register<ParkPortalDraggable>("ParkPortalDraggable")
        .Bool("draggable", false, [](ParkPortalDraggable& d, bool v) { d.m_draggable = v; })
        .Ref("visualsContainer", [](ParkPortalDraggable& d, Engine::GameObject* go) { d.m_visualsContainer = go; });
}

}  // namespace Bustlefield::ParkFeatures

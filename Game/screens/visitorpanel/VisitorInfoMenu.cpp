/*
 * Runs the visitor panel: it turns the session's selected visitor into a name, a face and two
 * lines of emotion dials, and steers the camera while the panel is open. OnOpen takes the visitor,
 * puts the selection frame on it and calls Init, which binds dials to emotions before any value is
 * written; Update then refreshes the values each frame. Bus events drive the rest: mood changes
 * redraw the face, entering or leaving an attraction switches the camera between ride and visitor,
 * and a popup or the visitor's exit closes the panel. m_visitor ties these together, since
 * handlers act only when it matches the event's visitor. Close undoes what OnOpen set up, and
 * Build assembles the widgets.
 */
#include "Game/screens/visitorpanel/VisitorInfoMenu.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/services/sceneutils/SceneObjectBehaviours.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/EmotionVisuals.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;
using Visitors::EmotionCriticalState;
using VEventManager::EventManager;
namespace PP = VModules::ProceduralPolygons;

// ---- a line of dials ----------------------------------------------------------------------------
Visitors::EmotionVisual* VisitorInfoLine::GetNextElement(const std::function<Visitors::EmotionVisual*(Engine::Transform*)>& prefab) {
    // m_nextEmotionIdx counts the dials handed out since Reset, so it is also the slot of the next
    // one. Below the size of m_createdVisuals a dial is reused; at the size a new one is appended,
    // which makes the lookup by index below valid in both cases.
    const auto index = static_cast<size_t>(m_nextEmotionIdx);
    if (index < m_createdVisuals.size()) {
        m_createdVisuals[index]->gameObject()->SetActive(true);
    } else {
        Engine::Transform* parent = m_container ? m_container->transform() : transform();
        // Without a template the dial builds itself, so a panel made purely in code works with
        // m_emotionPrefab left empty.
        auto* made = prefab ? prefab(parent) : Visitors::EmotionVisual::Build(parent);
        m_createdVisuals.push_back(made);
    }
    // Dials stand side by side from the line's left edge.
    if (auto* r = m_createdVisuals[index]->GetComponent<RectTransform>()) {
        r->anchorMin = r->anchorMax = {0, 0.5f};
        r->pivot = {0, 0.5f};
        // The offset uses the dial's own width plus the gap: with dials 112 wide and kSpacing 12,
        // index 2 lands at x = 2 * 124 = 248. This assumes that all dials on a line are equally
        // wide.
        r->anchoredPosition = {static_cast<float>(index) * (r->sizeDelta.x + kSpacing), 0};
    }
    ++m_nextEmotionIdx;
    return m_createdVisuals[index];
}

void VisitorInfoLine::HideUnused() {
    // Must run after the line's last GetNextElement, because the index then marks the first
    // leftover dial. If an earlier opening made four dials and this one took three, only slot 3 is
    // switched off; it stays in the vector for later reuse.
    for (size_t i = static_cast<size_t>(std::max(0, m_nextEmotionIdx)); i < m_createdVisuals.size(); ++i)
        m_createdVisuals[i]->gameObject()->SetActive(false);
}

// ---- the panel ----------------------------------------------------------------------------------
void VisitorInfoMenu::Construct(ParkBuildings::IBuildingsManager* buildingsManager, Visitors::EmotionManager* emotionManager,
                                Progress::IPlayerService* playerService, Session::ParkSession* session,
                                Sound::ISoundPlayer* sounds) {
    // The services are kept as plain pointers that the panel does not own, so they have to outlive
    // it. The methods below test them for null before use, and sounds may be left out altogether.
    m_session.Set(session);
    m_sounds = sounds;
    m_buildingsManager = buildingsManager;
    m_emotionManager = emotionManager;
    m_playerService = playerService;
}

void VisitorInfoMenu::OnEnable() {
    // Each subscription made here is dropped by the Clear in OnDisable, so the panel hears these
    // events only while it is enabled.
    m_subscriptions.Listen<GameEvents::MoodChanged>(this, &VisitorInfoMenu::OnMoodChanged);
    m_subscriptions.Listen<Popups::OpenPopupRequest>(this, &VisitorInfoMenu::OnOpenPopupRequest);
    m_subscriptions.Listen<GameEvents::OpenMenuRequest>(this, &VisitorInfoMenu::OnOpenMenuRequest);
    m_subscriptions.Listen<GameEvents::VisitorEnteredAttraction>(this, &VisitorInfoMenu::OnVisitorEnteredAttraction);
    m_subscriptions.Listen<GameEvents::VisitorExitedAttraction>(this, &VisitorInfoMenu::OnVisitorExitedAttraction);
    m_subscriptions.Listen<GameEvents::VisitorExitedPark>(this, &VisitorInfoMenu::OnVisitorExitedPark);
}

void VisitorInfoMenu::OnDisable() {
    // OnDestroy comes through here as well, so this has to tolerate running a second time with
    // nothing subscribed.
    m_subscriptions.Clear();
}

void VisitorInfoMenu::OnOpen() {
    auto* session = m_session.Get("VisitorInfoMenu");
    auto* visitor = session ? session->SelectedVisitor() : nullptr;
    // Stored even when null, so a visitor left over from an earlier opening cannot stay bound to
    // the panel.
    m_visitor = visitor;
    if (!visitor) {
        // Nothing to show (the visitor went between the tap and the opening).
        AMenuItem::Close(false);
        return;
    }
    ShowSelect(visitor, true);
    visitor->Select(true);
    // Reloaded on each opening because the settings depend on the current park, whereas InitValues
    // loads them only when there are none. It has to come before Init, which passes them to the
    // dials.
    ReloadVisualSettings();
    Init();
    if (ShouldFollow()) FollowVisitor();
    PlayCriticalStateSound();
}

void VisitorInfoMenu::Init() {
    auto* visitor = m_visitor.Get();
    if (m_visitorName && visitor) m_visitorName->SetText(visitor->GetName());
    // The dials must be assigned before UpdateValues walks m_moodVisuals. The first update is
    // instant, so a reused dial jumps to this visitor's value instead of sliding over from the one
    // shown before.
    InitValues();
    UpdateVisitorIcon();
    UpdateValues(true);
    UpdateFollowButton();
}

// Keeps the order of the manager's list, and that order decides the left-to-right place of each
// dial. A missing manager or list gives an empty result, hence a panel without dials.
std::vector<MoodComponent> VisitorInfoMenu::GetEmotionsToShow() const {
    std::vector<MoodComponent> shown;
    const auto* list = m_emotionManager ? m_emotionManager->GetEmotionsList() : nullptr;
    if (!list) return shown;
    for (MoodComponent emotion : *list)
        if (m_emotionManager->NeedToDisplayInVisitor(emotion)) shown.push_back(emotion);
    return shown;
}

void VisitorInfoMenu::ReloadVisualSettings() {
    m_visualSettings = &Visitors::ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager);
}

void VisitorInfoMenu::InitValues() {
    if (!m_visualSettings) ReloadVisualSettings();
    // Rewinding the lines and clearing the map only breaks the link between emotions and dials.
    // The dial objects stay in each line's m_createdVisuals and are handed out again below.
    for (auto* line : m_infoLines) line->Reset();
    m_moodVisuals.clear();
    for (MoodComponent emotion : GetEmotionsToShow()) {
        // m_emotionManager needs no null test here, since GetEmotionsToShow returns nothing
        // without it and the loop body is then never entered.
        const size_t lineIndex = m_emotionManager->IsPositiveEmotion(emotion) ? 0 : 1;
        // An emotion whose line does not exist gets no dial, so Dial() returns null for it.
        if (lineIndex >= m_infoLines.size()) continue;
        auto* dial = m_infoLines[lineIndex]->GetNextElement(m_emotionPrefab);
        m_moodVisuals[emotion] = dial;
        AddDebugButtons(dial);
        dial->Init(m_emotionManager, emotion, m_visualSettings);
    }
    for (auto* line : m_infoLines) line->HideUnused();
}

void VisitorInfoMenu::UpdateValues(bool instant) {
    auto* visitor = m_visitor.Get();
    auto* mood = visitor ? visitor->GetMood() : nullptr;
    // With no visitor or no mood the dials keep their last values rather than dropping to zero.
    if (!mood) return;
    for (auto& [emotion, dial] : m_moodVisuals) {
        // The map holds the emotions shown for visitors in general, so this visitor may lack some
        // of them; GetValue answers those with a negative number. Zero is a real value and is
        // passed on.
        const float value = mood->GetValue(emotion);
        // A negative value marks an emotion this visitor does not have: the dial stays.
        if (value >= 0) dial->SetValue(value, instant);
    }
}

void VisitorInfoMenu::Update() {
    // Non-instant updates let the dials move towards the mood, which is read afresh every frame;
    // no mood event is needed for them. The face, by contrast, is redrawn only by Init and
    // OnMoodChanged.
    if (m_visitor) UpdateValues(false);
}

Visitors::EmotionVisual* VisitorInfoMenu::Dial(MoodComponent component) const {
    auto it = m_moodVisuals.find(component);
    return it == m_moodVisuals.end() ? nullptr : it->second;
}

// A critical state takes precedence over the general mood. Otherwise the mood's summary is mapped
// to a range id that picks the picture, with range 0 used when there is no manager. Being static,
// it can serve callers that have no open panel.
std::string VisitorInfoMenu::GetVisitorIcon(Visitors::VisitorMood* mood, bool critical, const Visitors::EmotionManager* emotionManager,
                                            const VisitorMoodSettings* settings) {
    if (!mood || !settings) return {};
    if (critical) return settings->GetSpriteForCritical(mood->GetCriticalState());
    return settings->GetSpriteForMood(emotionManager ? emotionManager->GetRangeIdFromMood(mood->GetSummary()) : 0);
}

void VisitorInfoMenu::UpdateVisitorIcon() {
    auto* visitor = m_visitor.Get();
    auto* mood = visitor ? visitor->GetMood() : nullptr;
    if (!m_visitorIcon || !mood) return;
    m_visitorIcon->sprite = GetVisitorIcon(mood, mood->IsCritical(), m_emotionManager, m_moodSettings);
}

const char* VisitorInfoMenu::CriticalStateSound(EmotionCriticalState state) {
    switch (state) {
        case EmotionCriticalState::Laughing: return "VisitorClickFun";
        case EmotionCriticalState::Sick: return "VisitorClickNausea";
        case EmotionCriticalState::Thrilled: return "VisitorClickThrill";
        case EmotionCriticalState::Starving: return "VisitorClickHunger";
        case EmotionCriticalState::Angry: return "VisitorClickAnger";
        case EmotionCriticalState::Charmed: return "VisitorClickCute";
        case EmotionCriticalState::Frozen: return "VisitorClickShivering";
        // None and any state without a sound of its own fall back to the normal click, so the
        // result is never null.
        default: return kNormalClickSound;
    }
}

void VisitorInfoMenu::PlayCriticalStateSound() {
    auto* visitor = m_visitor.Get();
    auto* mood = visitor ? visitor->GetMood() : nullptr;
    auto* sound = m_sounds;
    if (!visitor || !sound) return;
    // Played at the visitor's transform, so the sound comes from its place in the park. A visitor
    // without a mood is treated as being in no critical state.
    sound->Play3DSound(CriticalStateSound(mood ? mood->GetCriticalState() : EmotionCriticalState::None), visitor->transform());
}

bool VisitorInfoMenu::ShouldFollow() const {
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    auto park = progress ? progress->currentParkData : nullptr;
    // The saved flag is negative, so the result is its inverse. Until player data and a current
    // park exist the answer is true: following is the default.
    return !park || !park->shouldCameraNotFollowVisitors;
}

void VisitorInfoMenu::FollowVisitor() {
    auto* visitor = m_visitor.Get();
    // A null transform is also the signal that ends following, so calling this without a visitor
    // releases the camera.
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = visitor ? visitor->transform() : nullptr});
}

void VisitorInfoMenu::ShowSelect(Visitors::VisitorGeneric* visitor, bool show) {
    // Hiding ignores the visitor argument and works from m_select alone, so Close can remove the
    // frame even when its visitor is already gone.
    if (!show) {
        if (auto* frame = m_select.Get()) Engine::GameObject::Destroy(frame);
        m_select.Reset();
        return;
    }
    if (!visitor) return;
    // Showing replaces any earlier frame, so at most one selection frame belongs to the panel at a
    // time.
    if (auto* old = m_select.Get()) Engine::GameObject::Destroy(old);
    Engine::GameObject* frame = nullptr;
    if (m_visitorFrame) {
        // The frame is parented to the visitor's transform and so moves along with it, without any
        // work in Update.
        frame = m_visitorFrame(visitor->transform());
    } else {
        // A ring at the visitor's feet.
        frame = Engine::GameObject::Create("VisitorSelection", visitor->transform());
        frame->transform()->SetLocalPosition({0, -0.1f, 0});
        frame->transform()->SetLocalScale({0.9f, 0.45f, 1});
        auto* ring = frame->AddComponent<Engine::SpriteRenderer>();
        ring->SetSprite("Glyphs/2B55");
        // A sorting order below zero draws the ring behind sprites of order 0 and up in the same
        // layer, so it does not cover the visitor.
        ring->SetSortingOrder(-1);
    }
    m_select = frame;
}

void VisitorInfoMenu::FocusOnAttraction() {
    auto* attraction = m_currentAttraction.Get();
    if (!attraction) return;
    const Engine::Vector2 focus = attraction->CameraFocusPosition();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::CameraMove{.pos = {focus.x, focus.y, 0}, .immediately = false, .tempUnlockBounds = false});
    const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(attraction->GetBuildingId()) : nullptr;
    // Without a catalogue row the size sent is 0, the same value ResetCameraZoom uses, so the
    // camera gets its normal zoom instead of one made for a building.
    bus.Raise(GameEvents::CameraZoom{.cameraSize = row ? row->zoom : 0.f});
}

void VisitorInfoMenu::ResetCameraZoom() { EventManager::Instance().Raise(GameEvents::CameraZoom{.cameraSize = 0}); }

void VisitorInfoMenu::UpdateFollowButton() {
    auto* graphic = m_cameraFollowIcon ? m_cameraFollowIcon->GetComponent<Graphic>() : nullptr;
    if (graphic) graphic->color = ShouldFollow() ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 1, 1);
}

void VisitorInfoMenu::ToggleCameraFollow() {
    const bool wasFollowing = ShouldFollow();
    auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    // The old following state is exactly the new value of the negative flag: if the camera was
    // following, true is stored and following is now off. wasFollowing is read beforehand because
    // ShouldFollow changes its answer after this line.
    if (auto park = progress ? progress->currentParkData : nullptr) park->shouldCameraNotFollowVisitors = wasFollowing;
    // Has to come after the flag is stored, since the button takes its colour from ShouldFollow.
    UpdateFollowButton();
    auto& bus = EventManager::Instance();
    if (wasFollowing) {
        // The zoom was changed only if the camera had been focused on a building, so only then is
        // it put back. Ending the follow is needed in both cases.
        if (m_isInsideBuilding) ResetCameraZoom();
        bus.Raise(GameEvents::CameraFollow{.transform = nullptr});
    } else if (m_isInsideBuilding) {
        // While the visitor is inside, the camera goes to the attraction rather than to the
        // visitor; OnVisitorExitedAttraction picks the visitor up again when the ride is over.
        FocusOnAttraction();
    } else {
        FollowVisitor();
    }
}

void VisitorInfoMenu::OnDebugChange(MoodComponent component, int direction) {
    auto* visitor = m_visitor.Get();
    // Each tap moves the emotion by 5 points: direction 1 adds 5 and -1 takes 5 away.
    if (auto* mood = visitor ? visitor->GetMood() : nullptr) mood->AddValue(component, 5.f * static_cast<float>(direction));
}

void VisitorInfoMenu::AddDebugButtons(Visitors::EmotionVisual* dial) {
    // Dials are reused between openings, so a set m_debugAdd means the buttons are already there
    // and a second pair must not be stacked on top.
    if (!dial || dial->m_debugAdd) return;
    auto* holder = CreateUIObject("DebugButtons", dial->transform());
    auto* hr = holder->GetComponent<RectTransform>();
    hr->anchorMin = hr->anchorMax = {0.5f, 1};
    hr->pivot = {0.5f, 1};
    hr->sizeDelta = {dial->GetComponent<RectTransform>() ? dial->GetComponent<RectTransform>()->sizeDelta.x : 112, 34};
    auto* gate = holder->AddComponent<Utilities::ObjectDeactivator>();
    gate->m_configurations = Configuration::Development;
    // The dial is reused for whatever emotion it shows next: the tap asks it.
    auto nudge = [this, holder, dial = Engine::Ref<Visitors::EmotionVisual>(dial)](const char* name, const char* label,
                                                                                  float x, int direction) {
        auto made = Popups::BuildButton(name, holder->transform(), label, false);
        auto* r = made.button->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {x, 0.5f};
        r->sizeDelta = {34, 34};
        if (made.label) made.label->fontSize = 26;
        // The listener holds Refs and tests both at the tap, because the button's callback is
        // stored and may run long after this method has returned.
        made.button->OnTap().AddListener([page = Engine::Ref<VisitorInfoMenu>(this), dial, direction] {
            if (page && dial) page->OnDebugChange(dial->Component(), direction);
        });
        return made.button->gameObject();
    };
    dial->m_debugAdd = nudge("DebugAdd", "+", 1, 1);
    dial->m_debugRm = nudge("DebugRm", "-", 0, -1);
}

void VisitorInfoMenu::Close(bool switching) {
    auto* visitor = m_visitor.Get();
    ShowSelect(visitor, false);
    if (visitor) visitor->Select(false);
    // Cleared before the events and the base close below, so a handler reached from them no longer
    // finds a visitor to act on; OnOpenPopupRequest, for one, then does nothing.
    m_visitor.Reset();
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = nullptr});
    // Read before the base close, while the panel's state is certainly intact. The zoom is reset
    // only if the visitor was inside, the one case in which this panel may have changed it.
    const bool wasInside = m_isInsideBuilding;
    AMenuItem::Close(switching);
    if (wasInside) {
        m_isInsideBuilding = false;
        ResetCameraZoom();
    }
}

void VisitorInfoMenu::OnMoodChanged(const GameEvents::MoodChanged& e) {
    if (e.visitor && m_visitor == e.visitor) UpdateVisitorIcon();
}

void VisitorInfoMenu::OnOpenPopupRequest(const Popups::OpenPopupRequest&) {
    // The test keeps a popup request from closing a panel that shows nobody.
    if (m_visitor) Close(false);
}

void VisitorInfoMenu::OnOpenMenuRequest(const GameEvents::OpenMenuRequest&) {}

void VisitorInfoMenu::OnVisitorEnteredAttraction(const GameEvents::VisitorEnteredAttraction& e) {
    if (!e.visitor || !(m_visitor == e.visitor)) return;
    // Inside state and attraction are recorded even when the camera is not following, so switching
    // follow on later can still focus on the right building.
    m_isInsideBuilding = true;
    m_currentAttraction = e.attraction;
    if (!ShouldFollow()) return;
    // The follow is released first, as a camera still tied to the visitor would compete with the
    // move to the attraction.
    EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = nullptr});
    FocusOnAttraction();
}

void VisitorInfoMenu::OnVisitorExitedAttraction(const GameEvents::VisitorExitedAttraction& e) {
    if (!e.visitor || !(m_visitor == e.visitor)) return;
    m_isInsideBuilding = false;
    if (!ShouldFollow()) return;
    // The reverse of entering: the building's zoom is dropped, then the camera is attached to the
    // visitor again.
    ResetCameraZoom();
    FollowVisitor();
}

void VisitorInfoMenu::OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e) {
    if (e.visitor && m_visitor == e.visitor) Close(false);
}

// ---- layout -------------------------------------------------------------------------------------
VisitorInfoMenu* VisitorInfoMenu::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("MenuVisitor", parent);
    // Kept inactive while it is assembled, so the page is not enabled before its widgets are in
    // place.
    root->SetActive(false);
    auto* rect = root->GetComponent<RectTransform>();
    // At the bottom of the screen, clear of the visitor the camera centres.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0};
    rect->sizeDelta = {760, 430};
    rect->anchoredPosition = {0, 24};
    auto* panel = root->AddComponent<PP::ProceduralPolygon>();
    panel->raycastTarget = true;  // taps on the page stay off the park
    panel->SetCorners(PP::RoundedCorners(28));
    panel->SetBodySettings(PP::BodySettings::Colored({0.97f, 0.93f, 0.82f, 1}));
    panel->SetStrokeSettings(PP::StrokeSettings::Colored({0.55f, 0.36f, 0.18f, 1}, 5, PP::OutlinePosition::Inside));

    auto* page = root->AddComponent<VisitorInfoMenu>();
    page->m_id = MenuElement::Visitor;

    auto* face = CreateUIObject("VisitorIcon", root->transform());
    auto* fr = face->GetComponent<RectTransform>();
    fr->anchorMin = fr->anchorMax = {0, 1};
    fr->anchoredPosition = {70, -60};
    fr->sizeDelta = {80, 80};
    page->m_visitorIcon = face->AddComponent<Image>();

    auto* nameObj = CreateUIObject("VisitorName", root->transform());
    auto* nr = nameObj->GetComponent<RectTransform>();
    nr->anchorMin = nr->anchorMax = {0.5f, 1};
    nr->anchoredPosition = {0, -60};
    nr->sizeDelta = {460, 70};
    page->m_visitorName = nameObj->AddComponent<Text>();
    page->m_visitorName->fontSize = 40;
    page->m_visitorName->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);

    // The follow button carries a camera picture, tinted blue while the camera stays put.
    auto follow = Popups::BuildButton("CameraFollow", root->transform(), "", false);
    auto* fbr = follow.button->GetComponent<RectTransform>();
    fbr->anchorMin = fbr->anchorMax = {1, 1};
    fbr->anchoredPosition = {-80, -60};
    fbr->sizeDelta = {110, 80};
    auto* camera = CreateUIObject("Camera", follow.button->transform());
    camera->GetComponent<RectTransform>()->sizeDelta = {56, 56};
    camera->AddComponent<Image>()->sprite = "Glyphs/1F3A5";
    page->m_cameraFollowIcon = follow.button;
    // A Ref is captured instead of the raw pointer so that a tap can check that the page still
    // exists.
    follow.button->OnTap().AddListener([page = Engine::Ref<VisitorInfoMenu>(page)] {
        if (page) page->ToggleCameraFollow();
    });

    for (int i = 0; i < 2; ++i) {
        auto* lineObj = CreateUIObject(i == 0 ? "PositiveEmotions" : "NegativeEmotions", root->transform());
        auto* lr = lineObj->GetComponent<RectTransform>();
        lr->anchorMin = {0, 1};
        lr->anchorMax = {1, 1};
        lr->pivot = {0.5f, 1};
        // The line stretches with the panel, so -40 means 40 narrower than its parent: 760 - 40 =
        // 720. The lines are 140 high and start 150 apart, at -110 and -260, which leaves a gap of
        // 10.
        lr->sizeDelta = {-40, 140};
        lr->anchoredPosition = {0, -110.f - 150.f * static_cast<float>(i)};
        auto* line = lineObj->AddComponent<VisitorInfoLine>();
        line->m_container = lr;
        // The order of pushing matters: InitValues sends positive emotions to index 0 and the
        // others to index 1.
        page->m_infoLines.push_back(line);
    }

    auto close = Popups::BuildButton("Close", root->transform(), VModules::Localization::Tr(TextKeys::MENU_CLOSE), false);
    auto* cr = close.button->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {1, 0};
    cr->anchoredPosition = {-110, 50};
    cr->sizeDelta = {180, 70};
    Popups::Localize(close.label, TextKeys::MENU_CLOSE);  // follows the settings' language button
    // The button is inactive while the closer is added and configured, so that when it is
    // activated again m_element and m_autoAddListener already have their values.
    close.button->gameObject()->SetActive(false);
    auto* closer = close.button->gameObject()->AddComponent<VButtonMenuCloser>();
    closer->m_element = MenuElement::Visitor;
    closer->m_autoAddListener = true;
    close.button->gameObject()->SetActive(true);
    return page;
}

}  // namespace Bustlefield::Menu

/*
 * Puts the world map on screen and takes the player's taps on it. Islands read their state and
 * name from the islands manager, draw them on a button that follows the island, and pass taps back
 * to the manager with the state last drawn. In a park, the HUD button checks each frame whether
 * the map is open to the player, announces its appearance with an event, and may be highlighted by
 * the tutorial mask on a first visit. Taps on the HUD button and the entrance building open the
 * same confirmation popup, told apart by the source in its metadata.
 */
#include "Game/parks/worldmap/WorldMapObjects.h"

#include "Engine/UI/TextOutline.h"

#include <algorithm>
#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/config/ParksRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/events/parks/WorldMapEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/parks/worldmap/WorldMapConstants.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;
using namespace Engine::UI;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;

std::string FormatFirst(const std::string& text, const std::string& arg) { return StringExtension::FormatPlaceholders(text, {arg}); }
}  // namespace

// ---- an island ----------------------------------------------------------------------------
void WorldMapIsland::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<IWorldMapIslandsManager>()); }

// Builds the canvas and button once; enabling the island again reuses them. The canvas is a child
// of the island and so belongs to it in the scene.
void WorldMapIsland::BuildView() {
    if (m_canvas) return;
    auto* canvas = CreateCanvas("IslandCanvas " + m_parkId, 20);
    canvas->transform()->SetParent(transform(), false);
    m_canvas = Engine::Ref<Canvas>(canvas);
    auto button = Popups::BuildButton("EnterIslandButton", canvas->transform(), m_parkId, false);
    auto* rect = button.button->GetComponent<RectTransform>();
    rect->sizeDelta = {340, 110};
    m_anchor = Engine::Ref<RectTransform>(rect);
    m_enterButton = Engine::Ref<VModules::Buttons::VButtonUI>(button.button);
    m_label = button.label;
}

void WorldMapIsland::OnEnable() {
    BuildView();
    // The old tap listener is cleared before a new one is added, so one tap is not handled twice.
    m_taps.Clear();
    m_taps.Listen(m_enterButton.Get(), [this] { OnIslandTapped(); });
    SetUp();
}

// The island is set up once its service is known (the scene may wake it before injecting it).
void WorldMapIsland::SetUp() {
    // Update repeats this call every frame, so the island is set up on the first frame after the
    // service arrives. The flag makes later calls return at once, until OnDisable lowers it.
    if (m_setUp || !m_islands) return;
    m_setUp = true;
    // A bought park redraws every island on screen (the bought one plays its effect).
    m_islands->AddParkBoughtListener(this, [this](const std::string& parkId) { OnParkBought(parkId); });
    // Comes before Refresh because the state drawn there is read from the park's record, which may
    // be created only here.
    m_islands->CreateParkDataIfNew(m_parkId);
    // The names and prices are words: written again in the language the settings' button chose.
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { Refresh(); });
    Refresh();
}

// Both registrations capture this island, so they must be removed before it can go away. Lowering
// the flag lets the next enable register again and redraw what changed in the meantime.
void WorldMapIsland::OnDisable() {
    m_taps.Clear();
    if (m_islands) m_islands->RemoveParkBoughtListener(this);
    VModules::Localization::Localization::RemoveLanguageChangedListener(this);
    m_setUp = false;
}

// The island's buttons follow it on screen as the camera moves.
void WorldMapIsland::Update() {
    SetUp();
    auto* camera = Engine::Camera::main();
    if (!camera || !m_anchor) return;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(transform()->position());
    // Both anchors get the viewport position, which is a fraction of the screen and therefore fits
    // any resolution: an island at (0.25, 0.5) has its button a quarter of the way across and
    // halfway up. The zero offset below keeps the button on that point.
    m_anchor->anchorMin = m_anchor->anchorMax = {viewport.x, viewport.y};
    m_anchor->anchoredPosition = {0, 0};
    Engine::UI::MarkOverWorld(m_anchor->gameObject());
}

// Reads everything anew from the manager, so it may be called at any time. The state is kept in
// m_state, and OnIslandTapped sends that same value on, so a tap acts on what the player was
// shown.
void WorldMapIsland::Refresh() {
    if (!m_islands) return;
    m_state = m_islands->GetIslandState(m_parkId);
    m_nameText = m_islands->GetParkEntranceName(m_parkId);
    const bool current = m_islands->IsThisLastPlayedPark(m_parkId);
    m_balloonShown = current;
    // The current park is tested first, so its sign offers the way back. Otherwise a park for sale
    // shows its price with the currency, and other islands show only their name.
    if (current) {
        m_signText = FormatFirst(Tr(TextKeys::STR_GO_BACK_TO_PARK), m_islands->GetLastPersistentParkName());
    } else if (m_state == WorldMapIslandState::ForSale) {
        const auto info = m_islands->GetParkIslandInfo(m_parkId);
        m_signText = NumbersFormatter::ToKMB(info.cost) + " " + ::Localization::CurrencyName(info.currency);
    } else {
        m_signText.clear();
    }
    if (m_label) m_label->SetText(m_signText.empty() ? m_nameText : m_nameText + "\n" + m_signText);
    if (m_enterButton) {
        // Locked and unknown islands lose the whole button, including the label with their name.
        const bool tappable = m_state == WorldMapIslandState::Available || m_state == WorldMapIslandState::ForSale;
        m_enterButton->gameObject()->SetActive(tappable);
    }
}

void WorldMapIsland::OnIslandTapped() {
    // With a popup already open the tap is ignored, so that it cannot replace the choice that the
    // popup is asking about.
    if (!m_islands || Popups::BasePopup::AnyVisible()) return;
    m_islands->ParkIslandTapped(m_parkId, m_state, transform()->position());
}

void WorldMapIsland::OnParkBought(const std::string& parkId) {
    // The manager tells every listening island, and those with another id stop here unchanged. The
    // bought one redraws from its price to its new state, which the manager sets before telling.
    if (parkId != m_parkId) return;
    if (m_purchaseEffectAnchor) {
        // Loaded at the first purchase that needs it and then shared by all islands. The result is
        // kept even if the load failed, in which case no effect is played.
        static const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
        if (templates && templates->attractionConstructionFinished.RuntimeKeyIsValid()) {
            VFX::VFXPool::Instance()->PlayVFX(templates->attractionConstructionFinished.address(),
                                              m_purchaseEffectAnchor->transform(), true, 0.f);
            m_effectPlayed = true;
        }
    }
    Refresh();
}

// ---- the HUD button -------------------------------------------------------------------------
WorldMapHUDButton* WorldMapHUDButton::Build(Engine::Transform* hud) {
    auto button = Popups::BuildButton("WorldMapButton", hud, Tr(TextKeys::WORLD_MAP_HEADER), false);
    Popups::Localize(button.label, TextKeys::WORLD_MAP_HEADER);
    Engine::GameObject* obj = button.button->gameObject();
    // Starts hidden; Update activates it once ShouldShow turns true.
    obj->SetActive(false);
    auto* rect = obj->GetComponent<RectTransform>();
    // Anchors and pivot at (0, 1) tie the button to the top left corner, so the offset below
    // places it 24 units to the right and 24 down.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {24, -24};
    rect->sizeDelta = {260, 100};
    // The button object hides itself; its owner keeps polling beside it.
    Engine::GameObject* holder = Engine::GameObject::Create("WorldMapHUDButton", hud);
    auto* hudButton = holder->AddComponent<WorldMapHUDButton>();
    hudButton->m_button = button.button;
    return hudButton;
}

void WorldMapHUDButton::InjectFrom(Engine::DI::Container& c) {
    m_parksManager = c.TryResolve<IParksManager>();
    m_playerService = c.TryResolve<Progress::IPlayerService>();
}

// Needs loaded player data and a current park that is neither the world map nor a special park.
// The park may also name an area that must be unlocked first.
bool WorldMapHUDButton::ShouldShow() const {
    if (!m_parksManager || !m_playerService || !m_playerService->IsPlayerDataLoaded() || m_parksManager->InWorldMap())
        return false;
    const ParkInfo* park = m_parksManager->CurrentPark();
    if (!park || park->parkType == ParkType::Special) return false;
    std::string area;
    if (const auto* content = m_parksManager->ParksContent())
        if (const auto* row = content->TryGet(park->id)) area = row->worldMapUnlockAreaId;
    // A park with no content row or no area named has no such condition and shows the button at
    // once. If area "a7" is named, the button waits until the record's unlocked areas contain
    // "a7"; a missing record counts as not unlocked.
    if (area.empty()) return true;
    const auto& parks = m_playerService->Progress().parksData;
    const auto* record = parks ? parks->TryGet(park->id) : nullptr;
    if (!record || !*record || !(*record)->unlockedAreas) return false;
    for (const auto& id : *(*record)->unlockedAreas)
        if (id == area) return true;
    return false;
}

void WorldMapHUDButton::Update() {
    const bool show = ShouldShow();
    // Acts only when the answer changes, so the event below is raised once for each appearance and
    // not every frame.
    if (show == m_shown || !m_button) return;
    m_shown = show;
    m_button->gameObject()->SetActive(show);
    if (show) {
        // The button can be hidden and shown many times; clearing first keeps a single tap
        // listener.
        m_taps.Clear();
        m_taps.Listen(m_button, [this] { OnTap(); });
        // WorldMapIslandsManager listens for this and may answer with the popup about a park that
        // can be bought.
        EventManager::Instance().Raise(GameEvents::WorldMapHudButtonActiveEvent());
    }
}

// False while the player data is not loaded, so no first-visit guidance starts on unknown data.
bool WorldMapHUDButton::FirstVisitPending() const {
    return m_playerService && m_playerService->IsPlayerDataLoaded() && !m_playerService->Progress().parkAvailableToBuySignShowed;
}

void WorldMapHUDButton::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkAvailableToBeBoughtEvent>(this, &WorldMapHUDButton::OnParkAvailableToBeBought);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &WorldMapHUDButton::OnParkUninitialised);
}

void WorldMapHUDButton::OnDisable() {
    // Without this the mask would stay on screen with nobody listening for the event that removes
    // it.
    HideHighlight();
    m_subscriptions.Clear();
}

// The announcement was answered: the guide points the way to the world map.
void WorldMapHUDButton::OnParkAvailableToBeBought(const GameEvents::ParkAvailableToBeBoughtEvent&) {
    // The mask points at the button, so it is raised only while the button is on screen and the
    // first visit is still ahead.
    if (!m_button || !m_shown || !FirstVisitPending()) return;
    m_highlighted = true;
    EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{
        {.m_rect = m_button->transform(), .m_worldObj = false, .m_showHand = true, .m_handtop = true}});
}

// A mask left over a park being unloaded would hold every touch of the next scene.
void WorldMapHUDButton::OnParkUninitialised(const GameEvents::ParkUninitialised&) { HideHighlight(); }

void WorldMapHUDButton::HideHighlight() {
    // The flag records that this button raised the mask. Without the check, unloading a park would
    // also send a hide request for a mask shown by some other tutorial step.
    if (!m_highlighted) return;
    m_highlighted = false;
    EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest());
}

void WorldMapHUDButton::OnTap() {
    if (Popups::BasePopup::AnyVisible()) return;
    // Passed on in the popup's metadata, so the confirmation can tell a guided first visit from an
    // ordinary tap.
    bool tutorial = false;
    if (FirstVisitPending()) {
        // The guide lets go of the button so that the confirmation can open (and highlight its own).
        Tutorial::GuideManager::inst().isTextShowing = false;
        m_highlighted = false;
        EventManager::Instance().Raise(GameEvents::HideTutorialMaskRequest());
        tutorial = true;
    }
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::GoToWorldMapConfirmationPopup,
        .force = true,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata({{WorldMapConstants::SOURCE, std::string(WorldMapConstants::SOURCE_ICON)},
                                          {WorldMapConstants::WORLDMAP_TUTORIAL, tutorial}})});
}

// ---- the park's objects ----------------------------------------------------------------------
void WorldMapEntranceDraggable::OnTap() {
    // The entrance building opens the same popup as the HUD button, but with its own source and
    // never as part of the tutorial.
    if (!IsTappable()) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::GoToWorldMapConfirmationPopup,
        .force = true,
        .reason = Popups::PopupReason::ParksSystem,
        .metadata = Popups::MakeMetadata({{WorldMapConstants::SOURCE, std::string(WorldMapConstants::SOURCE_BUILDING)},
                                          {WorldMapConstants::WORLDMAP_TUTORIAL, false}})});
}

void PassPlateDraggable::OnTap() {
    if (!IsTappable()) return;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Pass, .force = true, .reason = Popups::PopupReason::ParksSystem});
}

namespace {
// Writes the shared field setters once for both draggable kinds. D must have all the members
// assigned here, and a field added here reaches both kinds.
template <class D>
void RegisterDraggableFields(const char* kind) {
    Engine::SceneFiles::ComponentKinds::Register<D>(kind)
        .Bool("draggable", true, [](D& d, bool v) { d.m_draggable = v; })
        .Bool("simplifiedMovement", false, [](D& d, bool v) { d.m_simplifiedMovement = v; })
        .Bool("selectable", false, [](D& d, bool v) { d.m_selectable = v; })
        .Bool("snapToGrid", true, [](D& d, bool v) { d.m_snapToGrid = v; })
        .Bool("hideHudOnTap", false, [](D& d, bool v) { d.m_hideHudOnTap = v; })
        .Text("analyticsType", "", [](D& d, const std::string& v) { d.m_analyticsType = v; });
}
}  // namespace

void RegisterWorldMapKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    // The island's id comes from the scene's data and links it to its park: the state, the name
    // and the purchase all go by it. The effect anchor may be left out, since OnParkBought checks
    // for it.
    Register<WorldMapIsland>("WorldMapIsland")
        .Text("parkId", "", [](WorldMapIsland& i, const std::string& v) { i.m_parkId = v; })
        .Ref("purchaseEffectAnchor", [](WorldMapIsland& i, Engine::GameObject* go) { i.m_purchaseEffectAnchor = go; });
    RegisterDraggableFields<WorldMapEntranceDraggable>("WorldMapEntranceDraggable");
    RegisterDraggableFields<PassPlateDraggable>("PassPlateDraggable");
}

}  // namespace Bustlefield::ParksSystem

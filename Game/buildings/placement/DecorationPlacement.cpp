/*
 * Runs the step between dropping a piece in the park and keeping it: a panel with confirm and
 * cancel buttons, and the component that acts on them for buildings, mascots and trophies.
 * Confirming does not close the panel itself. A building goes through a player action, a mascot or
 * trophy raises its placed event, and the matching On...Placed handler then stores the position,
 * hides the panel and plays the sound. Cancelling hides the panel, tells listeners and destroys
 * the object. Services have to be injected before Start, which decides once whether the piece can
 * be confirmed.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/buildings/placement/DecorationPlacement.h"

#include <algorithm>

#include <fmt/format.h>

#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/Settings.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IBuildingAura.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/ui/PopupSounds.h"
#include "Game/parks/ParkConstants.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using Currencies::Currency;
using Currencies::CurrencyReason;
using ParkBuildings::BuildingCategory;
using ParkBuildings::BuildingType;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kConfirmSound = "UIconfirm";
constexpr const char* kCancelSound = "UIcancel";
constexpr float kStarLabelSeconds = 1.2f;

// A null row gives false, so OnBuildingPlaced can read e.building freely once this test has
// passed.
bool IsFreeStanding(const VModules::GameConfiguration::ConfigLoader::Buildings* row) {
    return row && (row->category == BuildingCategory::Services || row->category == BuildingCategory::Decoration);
}
}  // namespace

// ---- PlacementConfirmation ----------------------------------------------------------------

PlacementConfirmation* PlacementConfirmation::Build(Engine::Transform* parent) {
    using namespace Engine::UI;
    // Under the park's HUD (10) like every label that follows the park, and under an area's
    // expansion menu (8), which the player opens over a piece still being placed.
    auto* canvas = CreateCanvas("PlacementCanvas", 7);
    canvas->transform()->SetParent(parent, false);
    auto* confirmation = canvas->gameObject()->AddComponent<PlacementConfirmation>();
    auto* panel = CreateUIObject("Confirmation", canvas->transform());
    auto* panelRect = panel->GetComponent<RectTransform>();
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0.5f, 0.5f};
    // The two buttons are 200 wide with centres at 130 and -130, so with centred pivots they cover
    // 30 to 230 and -230 to -30, which leaves a gap of 60 between them.
    panelRect->sizeDelta = {640, 140};
    using VModules::Localization::Localization;
    auto confirm = Popups::BuildButton("ConfirmButton", panel->transform(), VModules::Localization::Tr(TextKeys::CONFIRM), false);
    auto* confirmRect = confirm.button->GetComponent<RectTransform>();
    confirmRect->sizeDelta = {200, 110};
    confirmRect->anchoredPosition = {130, 0};
    Popups::Localize(confirm.label, TextKeys::CONFIRM);  // follows the settings' language button
    // The back key cancels the placement, as the cancel button does.
    auto cancel = Popups::BuildButton("CancelButton", panel->transform(), VModules::Localization::Tr(TextKeys::PLACEMENT_CANCEL), true);
    auto* cancelRect = cancel.button->GetComponent<RectTransform>();
    cancelRect->sizeDelta = {200, 110};
    cancelRect->anchoredPosition = {-130, 0};
    Popups::Localize(cancel.label, TextKeys::PLACEMENT_CANCEL);
    auto* plate = CreateUIObject("EmotionPlate", panel->transform());
    auto* plateRect = plate->GetComponent<RectTransform>();
    plateRect->anchoredPosition = {0, 150};
    plateRect->sizeDelta = {520, 160};
    plate->AddComponent<Image>()->color = Engine::Color(0, 0, 0, 0.5f);
    auto* lines = CreateUIObject("Lines", plate->transform());
    lines->GetComponent<RectTransform>()->Stretch();
    confirmation->emotionText = lines->AddComponent<Text>();
    confirmation->emotionText->fontSize = 26;
    // The plate and the panel both start hidden and are switched separately: Init decides about
    // the plate, Show about the panel. The canvas above them stays active, so a star label placed
    // on it can be seen after the panel has closed.
    plate->SetActive(false);
    confirmation->confirmButton = confirm.button;
    confirmation->cancelButton = cancel.button;
    confirmation->emotionPlate = plate;
    confirmation->panel = panel;
    panel->SetActive(false);
    return confirmation;
}

void PlacementConfirmation::Init(const Visitors::EmotionManager* emotionManager, const Visitors::EmotionSummaryData* summary,
                                 bool moveToBottom) {
    // The plate needs the manager, a summary and at least one entry in it; if one of these is
    // missing the plate is hidden.
    const bool withSummary = emotionManager && summary && !summary->IsEmpty();
    if (withSummary && emotionText) {
        Visitors::EmotionPlate rows;
        rows.Init(emotionManager, summary);
        std::string text;
        // Both limits are needed: ActiveCount says how many rows are in use, and the size keeps
        // the index inside the list.
        for (size_t i = 0; i < rows.ActiveCount() && i < rows.Items().size(); ++i) {
            const auto& item = rows.Items()[i];
            if (!text.empty()) text += "\n";
            // A row named "Joy" with the text "+2" reads "Joy +2"; a row without a name shows "+2"
            // alone, with no leading space.
            text += item.m_name.empty() ? item.m_text : item.m_name + " " + item.m_text;
        }
        emotionText->SetText(text);
    }
    // Done outside the block above, so a later Init without a summary also hides a plate shown
    // earlier.
    if (emotionPlate) emotionPlate->SetActive(withSummary);
    // The cancel answers with its sound; set up again (every placement does), it still plays once a tap.
    if (cancelButton && !m_cancelSoundListener)
        m_cancelSoundListener = cancelButton->OnTap().AddListener([] { Popups::PlayPopupSound(kCancelSound); });
    // With the pivot on the lower edge, 160 is the distance from the bottom of the canvas to the
    // bottom of the panel. A panel 140 high then covers 160 to 300. The pivot has to change
    // together with the anchors, or the panel would sit half its height lower.
    if (moveToBottom && panel) {
        auto* rect = panel->GetComponent<Engine::UI::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.f};
        rect->pivot = {0.5f, 0.f};
        rect->anchoredPosition = {0, 160};
    }
}

void PlacementConfirmation::Show(bool show) {
    if (panel) panel->SetActive(show);
}

// Reads the plate's own switch, so it can be true while the panel around it is hidden. IsShown, in
// contrast, also depends on the panel's parents.
bool PlacementConfirmation::IsEmotionPlateShown() const { return emotionPlate && emotionPlate->activeSelf(); }

bool PlacementConfirmation::IsShown() const { return panel && panel->activeInHierarchy(); }

void PlacementConfirmation::SetConfirmEnabled(bool enabled) {
    if (!confirmButton) return;
    if (enabled) confirmButton->button().Enable();
    else confirmButton->button().Disable();
}

bool PlacementConfirmation::IsConfirmEnabled() const {
    return confirmButton && confirmButton->state() != VModules::Buttons::EVButtonState::DISABLED;
}

// ---- DecorationPlacement ------------------------------------------------------------------

void DecorationPlacement::Construct(ParkBuildings::IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                                    Currencies::IPlayerCurrencyManager* playerCurrencyManager, Actions::IPlayerActions* actions) {
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    m_actions = actions;
}

// A service the container does not have leaves its pointer null, and the methods below test for
// that before they use it. Start already searches the catalogues, so this has to run first.
void DecorationPlacement::InjectFrom(Engine::DI::Container& container) {
    Construct(container.TryResolve<ParkBuildings::IBuildingsManager>(), container.TryResolve<Progress::IPlayerService>(),
              container.TryResolve<Currencies::IPlayerCurrencyManager>(), container.TryResolve<Actions::IPlayerActions>());
    m_config = container.TryResolve<Config>();
    m_emotionManager = container.TryResolve<Visitors::EmotionManager>();
    m_sounds = container.TryResolve<Sound::ISoundPlayer>();
}

const Config* DecorationPlacement::Configuration() const { return m_config; }

// Rarities not listed give 0 stars. GrantFirstPlacementStars still records such a mascot as placed
// but pays nothing.
int32_t DecorationPlacement::MascotStars(Gacha::Rarity rarity) {
    switch (rarity) {
        case Gacha::Rarity::Common: return 200;
        case Gacha::Rarity::Rare: return 300;
        case Gacha::Rarity::Epic: return 600;
        case Gacha::Rarity::Events: return 1500;
        default: return 0;
    }
}

// Works in two steps. An id left empty is taken from the identity component on this object or its
// children, inactive ones included. Then the buildings manager translates it, once, and
// buildingIdChecked prevents the translated id from being translated again. Without a manager the
// id is returned as it is and the second step is tried again on the next call.
const std::string& DecorationPlacement::GetBuildingId() {
    if (m_id.empty())
        if (auto* identity = GetComponentInChildren<ParkBuildings::IBuildingIdentity>(true)) m_id = identity->CatalogueBuildingId();
    if (!buildingIdChecked && m_buildingsManager) {
        // A mascot's id needs the mascots catalogue, which maps nothing in this game: it stays as set.
        if (!m_isMascot && !m_isTrophy) m_id = m_buildingsManager->GetBuildingId(m_id);
        buildingIdChecked = true;
        if (m_draggable) m_draggable->SetAnalyticsType(m_id);
    }
    return m_id;
}

// The progress data owns the park; callers get a plain pointer, or null while the player's data is
// not loaded or no park is current.
Progress::ParkData* DecorationPlacement::CurrentParkData() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData.get();
}

bool DecorationPlacement::InMainPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& id = m_playerService->Progress().currentParkId;
    return id && *id == ParkConstants::MAIN_PARK_ID;
}

// Not const, because the first call may still have to settle m_id. The search covers only the
// current park's buildings, so an id known elsewhere gives null here.
const ParkBuildings::BuildingInfo* DecorationPlacement::FindBuilding() {
    if (!m_buildingsManager) return nullptr;
    const auto* buildings = m_buildingsManager->BuildingsCurrentPark();
    if (!buildings) return nullptr;
    const std::string& id = GetBuildingId();
    for (const auto& info : *buildings)
        if (info && info->id() == id) return info.get();
    return nullptr;
}

// Compares m_id as it stands, without the lookup in GetBuildingId, so a mascot's id has to be set
// on the component. The same holds for FindTrophy.
const DecorationPlacement::Mascots* DecorationPlacement::FindMascot() const {
    const Config* config = Configuration();
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Mascots())
        if (row.id == m_id) return &row;
    return nullptr;
}

const DecorationPlacement::Trophies* DecorationPlacement::FindTrophy() const {
    const Config* config = Configuration();
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Trophies())
        if (row.id == m_id) return &row;
    return nullptr;
}

void DecorationPlacement::Start() {
    // Only what the catalogues know can be confirmed; the panel itself waits for the first showing.
    m_confirmable = m_isMascot ? FindMascot() != nullptr : m_isTrophy ? FindTrophy() != nullptr : FindBuilding() != nullptr;
    // Only a panel supplied by the level or template is prepared now; otherwise
    // ShowPlacementConfirmation builds one when it is first needed.
    if (m_confirmable && m_confirmation) PrepareConfirmation();
    m_draggable = GetComponent<DraggableDecoration>();
    // The search above may have settled the id while m_draggable was still null, in which case
    // GetBuildingId could not pass it on. It is handed over here instead.
    if (m_draggable && buildingIdChecked) m_draggable->SetAnalyticsType(m_id);
}

void DecorationPlacement::PrepareConfirmation() {
    if (!m_confirmation) m_confirmation = PlacementConfirmation::Build(transform());
    AttachButtons();
    // A building's plate names the moods it changes; a mascot's and a trophy's shows none.
    Visitors::EmotionSummaryData summary;
    // Stays null for mascots, trophies and buildings without an aura, and Init then hides the
    // plate.
    const Visitors::BuildingMoodData* moodData = nullptr;
    if (!m_isMascot && !m_isTrophy)
        if (auto* aura = GetComponentInChildren<ParkBuildings::IBuildingAura>(true)) moodData = aura->GetMoodData();
    if (moodData) summary.InitFromBuilding(*moodData, Visitors::EmotionManager::GetIntendedAttractionEvents(), false, false);
    // The summary is a local object. Init turns it into text before it returns and keeps no
    // pointer to it.
    m_confirmation->Init(m_emotionManager, moodData ? &summary : nullptr, true);
}

void DecorationPlacement::AttachButtons() {
    // Without this guard a second call would add the listeners again and one tap would confirm
    // twice. ShowPlacementConfirmation also reads the flag as the sign that the panel has been
    // prepared.
    if (m_listenersAdded || !m_confirmation) return;
    m_taps.Listen(m_confirmation->confirmButton, [this] { OnConfirm(); });
    m_taps.Listen(m_confirmation->cancelButton, [this] { OnCancel(); });
    m_listenersAdded = true;
}

void DecorationPlacement::DetachButtons() {
    if (!m_listenersAdded || !m_confirmation) return;
    m_taps.Clear();
    m_listenersAdded = false;
}

// A disabled object hears no placed events, so its confirmation would not be closed by them.
void DecorationPlacement::OnEnable() {
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &DecorationPlacement::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &DecorationPlacement::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &DecorationPlacement::OnMascotPlaced);
    m_subscriptions.Listen<GameEvents::TrophyPlacedEvent>(this, &DecorationPlacement::OnTrophyPlaced);
}

void DecorationPlacement::OnDisable() {
    m_subscriptions.Clear();
}

void DecorationPlacement::OnDestroy() {
    OnDisable();
    // The button listeners hold a bare pointer to this object, so they have to go before it does.
    DetachButtons();
    m_buildingsManager = nullptr;
    m_playerService = nullptr;
    m_playerCurrencyManager = nullptr;
}

void DecorationPlacement::ShowPlacementConfirmation() {
    // A piece the catalogues do not know skips this, so it gets no panel of its own and a supplied
    // one has no listeners for its taps.
    if (m_confirmable && !m_listenersAdded) PrepareConfirmation();
    IsActive = true;
    if (!m_draggable) m_draggable = GetComponent<DraggableDecoration>();
    // Both settings are reversed in HidePlacementConfirmation, so the two methods have to change
    // together. While the panel is open, a tap on empty ground must not deselect the piece.
    if (m_draggable) {
        m_draggable->SetSelected(true);
        m_draggable->DisableDeselectionByEmpty(true);
    }
    if (m_confirmation) m_confirmation->Show(true);
    // Sets the button from the piece's present position, so the panel does not open with the state
    // of an earlier showing.
    UpdateConfirmButtonState();
    EventManager::Instance().Raise(GameEvents::ShowPlacementConfirmation{.placement = this});
}

void DecorationPlacement::HidePlacementConfirmation() {
    // Cleared first: the deselection below must not cancel the placement.
    IsActive = false;
    if (m_draggable) {
        m_draggable->SetSelected(false);
        m_draggable->DisableDeselectionByEmpty(false);
    }
    if (m_confirmation) m_confirmation->Show(false);
}

// Looks only at whether the position is allowed, not at the price. Without a draggable the button
// keeps its state.
void DecorationPlacement::UpdateConfirmButtonState() {
    if (m_confirmation && m_draggable) m_confirmation->SetConfirmEnabled(m_draggable->IsPlacedCorrectly());
}

void DecorationPlacement::PlayIncomeAnimation(Engine::Vector3 position, int64_t amount) {
    auto* camera = Engine::Camera::main();
    Engine::Transform* canvas = m_confirmation ? m_confirmation->transform() : nullptr;
    // Only the label is lost here; the stars have been given by the time this is called.
    if (!camera || !canvas) return;
    auto* label = Engine::UI::CreateUIObject("StarLabel", canvas);
    auto* rect = label->GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(position + Engine::Vector3(0, 2, 0));
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x, screen.y};
    rect->sizeDelta = {240, 80};
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->SetText("+" + NumbersFormatter::ToKMB(amount));
    text->fontSize = 40;
    Engine::GameObject::Destroy(label, kStarLabelSeconds);
}

// Pays for an id once, and only in the main park. The list of paid ids is made on first use, and
// an id already in it ends the call.
void DecorationPlacement::GrantFirstPlacementStars(const std::string& id, int64_t stars) {
    auto* park = CurrentParkData();
    if (!park || !InMainPark()) return;
    auto& granted = park->addStarBuilds;
    if (!granted) granted.emplace();
    if (std::find(granted->begin(), granted->end(), id) != granted->end()) return;
    // Recorded before the amount is tested, so a first placement worth 0 stars also counts as the
    // first. Nothing is saved here; for mascots and trophies the save follows in the handler of
    // the placed event.
    granted->push_back(id);
    if (stars == 0 || !m_playerCurrencyManager) return;
    m_playerCurrencyManager->ChangeCurrencyValue(Currency::Star, stars, CurrencyReason::DecorationPlaced);
    PlayIncomeAnimation(m_starPos ? m_starPos->position() : transform()->position(), stars);
}

void DecorationPlacement::OnConfirm() {
    if (m_isMascot) {
        if (const Mascots* mascot = FindMascot()) OnMascotSuccess(*mascot);
        return;
    }
    if (m_isTrophy) {
        if (const Trophies* trophy = FindTrophy()) OnTrophySuccess(*trophy);
        return;
    }
    OnBuildingConfirmed();
}

void DecorationPlacement::OnMascotSuccess(const Mascots& mascot) {
    // The grant comes before the event because OnMascotPlaced saves the game, and the save should
    // already hold the new id and stars.
    GrantFirstPlacementStars(mascot.id, MascotStars(mascot.rarity));
    EventManager::Instance().Raise(GameEvents::MascotPlaced{.mascot = &mascot, .placedObject = gameObject()});
}

void DecorationPlacement::OnTrophySuccess(const Trophies& trophy) {
    // The trophy's tier is that of its saved progression (locked: no tier, no stars).
    const Mascot::TrophyProgressionData* tier = nullptr;
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        const auto& progression = m_playerService->Progress().trophiesProgression;
        // TryGet gives a pointer to a smart pointer, and either can be null, so both are tested
        // before the tier is taken.
        if (progression)
            if (const auto* data = progression->TryGet(trophy.id); data && *data) tier = data->get();
    }
    const int32_t level = tier ? tier->GetLevel() : 0;
    // A trophy without a tier counts as level 0 and gets 0 stars; from level 1 on, TrophyStars
    // sets the amount.
    GrantFirstPlacementStars(trophy.id, level > 0 ? TrophyStars(level) : 0);
    EventManager::Instance().Raise(
        GameEvents::TrophyPlacedEvent{.trophy = &trophy, .placedObject = gameObject(), .tierData = tier});
}

void DecorationPlacement::OnBuildingConfirmed() {
    const ParkBuildings::BuildingInfo* info = FindBuilding();
    if (!info || !CurrentParkData() || !m_playerService) {
        BFTLogger::LogError("[DecorationPlacement] no building " + m_id + " in the current park");
        return;
    }
    if (!m_actions) {
        BFTLogger::LogError("[DecorationPlacement] no player intents in this context: " + m_id + " is not placed");
        return;
    }
    auto* saver = GetComponent<PositionSaver>();
    // The saver's cell is preferred; a piece without a saver is placed at its exact position.
    const Engine::Vector3 cell = saver ? saver->CellPosition() : transform()->position();
    auto action = m_actions->PlaceDecoration(info->id(), gameObject()->name(), cell);
    // Asked before executing so that a lack of money can be told apart from other refusals: the
    // first opens a popup, the rest are only logged.
    const Actions::ActionQuery q = action->Query();
    if (q.refusal == Actions::ActionRefusal::NotEnoughCurrency) {
        // The placement stays open; the lack popup keeps the action and places the copy once the balance covers it.
        Actions::AskForMissing(action, q, m_playerCurrencyManager, gameObject()->name(), {.reason = Popups::PopupReason::Shop});
        return;
    }
    if (!q.Allowed()) {
        BFTLogger::LogError("[DecorationPlacement] " + action->Describe() + " refused (" + q.refusalTextId + ")");
        return;
    }
    // The panel is not hidden here. OnBuildingPlaced does that when the event for this object
    // arrives, so a failed action leaves the panel open for another try.
    const Actions::ActionResult placed = action->Execute();
    if (!placed.Done()) return;
    if (placed.starsGiven > 0) PlayIncomeAnimation(m_starPos ? m_starPos->position() : transform()->position(), placed.starsGiven);
}

void DecorationPlacement::SavePosition() {
    if (auto* saver = GetComponent<PositionSaver>()) saver->SavePosition();
}

void DecorationPlacement::AddDecorationEntry(const std::string& templateName) {
    auto* park = CurrentParkData();
    if (!park) return;
    auto& decorations = park->decorations;
    if (!decorations) decorations.emplace();
    // An entry already stored under this object's name is kept as it is; placing the piece again
    // does not overwrite its template.
    if (!decorations->contains(gameObject()->name())) (*decorations)[gameObject()->name()] = templateName;
}

void DecorationPlacement::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (m_isMascot || m_isTrophy || !IsFreeStanding(e.building)) return;
    // Copies of one building share an id, so the object's name is needed to tell which copy was
    // placed. A copy with another name ignores the event.
    if (e.objectName != gameObject()->name() || e.building->id != GetBuildingId()) return;
    // The placing action wrote the record; the object snaps to its cell and its parts record theirs before the save.
    SavePosition();
    HidePlacementConfirmation();
    if (m_sounds) m_sounds->PlaySound(kConfirmSound);
}

void DecorationPlacement::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    // Both the row's decoration name and its id have to match this object. The checks run in this
    // order so that a null mascot is never read.
    if (!m_isMascot || !e.mascot || e.mascot->decoration != gameObject()->name() || e.mascot->id != m_id) return;
    if (!m_playerService || !CurrentParkData()) return;
    // Position and entry are written before Save, or the saved game would lack them.
    // OnTrophyPlaced keeps the same order.
    SavePosition();
    AddDecorationEntry(e.mascot->decoration);
    m_playerService->Save(Progress::SaveReason::PLACE_MASCOT);
    HidePlacementConfirmation();
    if (m_sounds) m_sounds->PlaySound(kConfirmSound);
}

void DecorationPlacement::OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e) {
    if (!m_isTrophy || !e.trophy || e.trophy->decorationTemplate != gameObject()->name() || e.trophy->id != m_id) return;
    if (!m_playerService || !CurrentParkData()) return;
    SavePosition();
    AddDecorationEntry(e.trophy->decorationTemplate);
    m_playerService->Save(Progress::SaveReason::PLACE_TROPHY);
    HidePlacementConfirmation();
    if (m_sounds) m_sounds->PlaySound(kConfirmSound);
}

void DecorationPlacement::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    // The confirm button only matters while the confirmation shows.
    if (!IsActive || m_isMascot || m_isTrophy || !m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    const ParkBuildings::BuildingInfo* info = FindBuilding();
    // Only the currency this building is priced in matters. The refresh tests the position again;
    // whether the balance is enough is decided on confirming, by the action's query.
    if (info && e.currency == m_playerCurrencyManager->CurrentPark().GetCurrency(info->currencyType())) UpdateConfirmButtonState();
}

// A trophy reports its id, a building its catalogue row if there is one, and a mascot raises no
// event.
void DecorationPlacement::OnCancel() {
    HidePlacementConfirmation();
    if (m_isTrophy) {
        EventManager::Instance().Raise(GameEvents::CancelPreviewTrophyEvent{.trophyId = m_id});
    } else if (!m_isMascot && m_buildingsManager) {
        const std::string& id = GetBuildingId();
        if (const Buildings* row = m_buildingsManager->GetBuilding(id))
            EventManager::Instance().Raise(GameEvents::CancelPreviewBuilding{.building = row});
    }
    transform()->SetPosition({-1000.f, -1000.f, 0.f});
    // Has to stay last, since the id, the event and the move above all still use this object.
    Engine::GameObject::Destroy(gameObject());
}

}  // namespace Bustlefield::ParksSystem

/*
 * Runs the areas of a park level: which are open, what they show, and what happens when one opens
 * or is previewed. The open areas are kept in the save's current park data, and the chunks and the
 * layout both look them up there when asked. ParkLayout changes that data first and then raises
 * ParkExpanded, to which it and its chunks listen to redraw ground, junctions and gates. A preview
 * leaves the save alone: the layout remembers one previewed id that counts as shown. Awake and
 * Construct have to run before Start, which needs the chunk index and the player service.
 */
#include "Game/parks/ParkLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Renderer.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Game/config/Buildings.h"
#include "Game/config/ParksRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/faces/IShopOffers.h"
#include "Game/parks/ParkConstants.h"
#include "Game/parks/ParkInfo.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventManager;

namespace {
// Means "expand the park"; it is the reason given for the saves that follow an area opening.
constexpr const char* kExpandReason = "扩大公园";

// The pointer is borrowed from the save and is null while the player data is not loaded or has no
// current park. Callers fetch it again for each use and check it.
Progress::ParkData* ParkDataOf(Progress::IPlayerService* players) {
    if (!players || !players->IsPlayerDataLoaded()) return nullptr;
    return players->Progress().currentParkData.get();
}

// Missing park data reads as closed, so a level without a loaded save shows its areas locked.
bool AreaOpen(Progress::IPlayerService* players, const std::string& id) {
    auto* park = ParkDataOf(players);
    return park && park->IsAreaUnlocked(id);
}

// Clamping keeps each channel to two digits, so the text is six characters plus the terminator.
// Halves round up: (1, 0.5, 0) gives 255, 128, 0 and so "FF8000". Alpha is dropped.
std::string HexOf(Engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Switches the drawing alone; the objects stay active and so do their scripts. The search includes
// inactive children, so these are in the right state when they are activated later.
void SetRenderersEnabled(Engine::GameObject* go, bool on) {
    if (!go) return;
    for (auto* r : go->GetComponentsInChildren<Engine::Renderer>(true)) r->SetEnabled(on);
}

// A search limited to position 0 is a prefix test. The trailing space counts: "Slot 3" passes,
// "Slots" does not.
bool IsSlotName(const std::string& name) { return name.rfind("Slot ", 0) == 0; }

// Walks depth first. An inactive slot is left out but its children are still searched, and since
// activeSelf ignores the parents, an active slot below an inactive object is collected.
void CollectSlots(Engine::Transform* t, std::vector<Engine::GameObject*>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = t->GetChild(i);
        if (IsSlotName(child->gameObject()->name()) && child->gameObject()->activeSelf()) out.push_back(child->gameObject());
        CollectSlots(child, out);
    }
}
}  // namespace

// A requirement of None holds even before the player data is loaded; another step counts as not
// completed until then.
bool IsTutorialStepCompleted(Progress::IPlayerService* playerService, int step) {
    if (step == static_cast<int>(Tutorial::TutorialStep::None)) return true;
    if (!playerService || !playerService->IsPlayerDataLoaded()) return false;
    auto& done = playerService->Progress().completedTutorials;
    if (!done) return false;
    return std::any_of(done->begin(), done->end(), [step](Tutorial::TutorialStep s) { return static_cast<int>(s) == step; });
}

// ---- LevelChunk ------------------------------------------------------------------------------
void LevelChunk::Awake() {
    // The bounds are shrunk to the painted tiles before they are read, because CenterCamera aims
    // at their centre and erased tiles at the edge would shift it.
    if (auto* tiles = m_tilemap ? m_tilemap->GetComponent<Engine::Tilemap>() : nullptr) {
        tiles->CompressBounds();
        m_bounds = tiles->localBounds();
    }
    m_countChunkJunctions = static_cast<int>(m_listChunkJunctions.size());
    // What the level author placed in the area: the rides the slots receive later are not among them.
    m_preinstalledBuildings.clear();
    for (auto* building : gameObject()->GetComponentsInChildren<ParkBuildings::IBuildingIdentity>(true))
        if (auto* component = dynamic_cast<Engine::Component*>(building)) m_preinstalledBuildings.emplace_back(component);
    // The buildings and chests the preview shows with the ground.
    m_previewParts.clear();
    for (auto* part : gameObject()->GetComponentsInChildren<Navigation::IAreaPreviewPart>(true))
        if (auto* component = dynamic_cast<Engine::Component*>(part)) m_previewParts.emplace_back(component);
}

void LevelChunk::Start() {
    // The chests and buildings the level author placed here show while the area is open.
    BindPreviewParts();
    // On a first visit this may run before the layout has opened the area; OnParkExpanded then
    // makes up for it.
    const bool open = IsOpen();
    for (auto* go : m_hideInSneakPeek)
        if (go) go->SetActive(open);
}

void LevelChunk::BindPreviewParts() {
    for (const auto& ref : m_previewParts)
        if (auto* part = dynamic_cast<Navigation::IAreaPreviewPart*>(ref.Get())) part->BindToArea(this);
}

void LevelChunk::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &LevelChunk::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &LevelChunk::OnParkExpanded);
}

// The blink handle is dropped together with the routine, so a later ShowPreview does not take it
// for a running blink.
void LevelChunk::OnDisable() {
    StopBlink();
    m_subscriptions.Clear();
}

void LevelChunk::OnDestroy() { Dispose(); }

bool LevelChunk::IsOpen() const { return AreaOpen(m_playerService, m_id); }

// Buildings that no longer resolve or have no catalogue id are skipped. Duplicates stay: two
// copies of one building give its id twice.
std::vector<std::string> LevelChunk::GetPreinstalledBuildingIds() const {
    std::vector<std::string> ids;
    for (const auto& ref : m_preinstalledBuildings) {
        auto* building = dynamic_cast<ParkBuildings::IBuildingIdentity*>(ref.Get());
        if (!building) continue;
        std::string id = building->CatalogueBuildingId();
        if (!id.empty()) ids.push_back(std::move(id));
    }
    return ids;
}

// Buildings in closed areas are left out, so the result grows as areas open.
std::vector<std::string> ParkLayout::GetPreinstalledBuildings() const {
    std::vector<std::string> ids;
    for (auto* chunk : m_levelChunks) {
        if (!chunk || !chunk->IsOpen()) continue;
        auto area = chunk->GetPreinstalledBuildingIds();
        ids.insert(ids.end(), area.begin(), area.end());
    }
    return ids;
}

std::vector<Engine::GameObject*> LevelChunk::Slots() const {
    std::vector<Engine::GameObject*> out;
    CollectSlots(transform(), out);
    return out;
}

// Hides the ground's renderer and leaves the chunk object active, so a closed area keeps its
// subscriptions and can react when it is opened.
void LevelChunk::ShowVisuals(bool show) {
    if (auto* r = m_tilemap ? m_tilemap->GetComponent<Engine::TilemapRenderer>() : nullptr) r->SetEnabled(show);
}

bool LevelChunk::VisualsShown() const {
    auto* r = m_tilemap ? m_tilemap->GetComponent<Engine::TilemapRenderer>() : nullptr;
    return r && r->enabled();
}

void LevelChunk::ShowExitVisuals(bool show) { SetRenderersEnabled(m_exitGate, show); }

namespace {
// The gate's expand buttons are the objects named "ExpandButton…" below it (on its button canvas).
void HideExpandButtonsBelow(Engine::Transform* t) {
    // The walk stops at a matching button, since deactivating it hides what is below it too.
    for (int i = 0; i < t->childCount(); ++i) {
        auto* child = t->GetChild(i)->gameObject();
        if (child->name().rfind("ExpandButton", 0) == 0)
            child->SetActive(false);
        else
            HideExpandButtonsBelow(child->transform());
    }
}
}  // namespace

void LevelChunk::HideExpandButtons() {
    if (m_exitGate) HideExpandButtonsBelow(m_exitGate->transform());
}

// The gate loses its renderers, the buttons are deactivated. ShowExitVisuals(true) therefore
// brings back the gate's drawing but not the buttons.
void LevelChunk::HideExitAndExpand() {
    ShowExitVisuals(false);
    HideExpandButtons();
}

void LevelChunk::CenterCamera() {
    // The bounds are local to the tilemap, so their centre has to be turned into a world position
    // for the camera.
    const Engine::Vector3 centre = transform()->TransformPoint(m_bounds.center);
    EventManager::Instance().Raise(
        GameEvents::CameraMove{.pos = centre, .immediately = false, .tempUnlockBounds = false});
}

void LevelChunk::UpdateState() {
    auto* layout = GetComponentInParent<ParkLayout>();
    for (auto* junction : m_listChunkJunctions) {
        if (!junction) continue;
        // Inside a layout the shared rule decides, which also counts a previewed area; a chunk
        // without one falls back to both ends being open.
        const bool on = layout ? layout->JunctionShown(*this, junction->expansionId)
                               : IsOpen() && AreaOpen(m_playerService, junction->expansionId);
        junction->gameObject()->SetActive(on);
    }
    if (m_exitGate) {
        // A missing neighbour counts as not open, so a chunk with a single neighbour keeps its
        // gate even after that neighbour opens.
        const bool bothOpen = m_leftNextChunk && m_rightNextChunk && m_leftNextChunk->IsOpen() && m_rightNextChunk->IsOpen();
        m_exitGate->SetActive(!bothOpen);
    }
}

void LevelChunk::OnParkInitialised(const GameEvents::ParkInitialised&) { UpdateState(); }

void LevelChunk::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    // Runs for another area's opening too, because a neighbour changes this chunk's junctions and
    // gate. The default opening is skipped: Start raises ParkInitialised after it, which does the
    // same update.
    if (!e.isDefaultExpansion) UpdateState();
    if (e.id == m_id && !e.isDefaultExpansion) {
        StartCoroutine(ExpansionEffectRoutine());
        ShowPreviewExtras(true);
        ShowExitVisuals(true);
    }
    // The level is the number of open areas including the new one, so 1 means this is the first.
    // Unlike the block above, this one also serves the default opening.
    if (e.id == m_id && e.level == 1) {
        // The park's first area opened after it started: what the level author placed in it appears now.
        BindPreviewParts();
        for (auto* go : m_hideInSneakPeek)
            if (go) go->SetActive(true);
    }
}

// Ends or starts the preview of this area. With show false, isExpanded tells the two endings
// apart: (false, true) keeps the extras because the area is being opened, (false, false) hides
// them again.
void LevelChunk::ShowPreview(bool show, bool isExpanded) {
    IsPreview = show;
    // ParkLayout answers this by clearing its previewed id and redrawing the roads.
    if (!show) EventManager::Instance().Raise(GameEvents::OnPreviewExpansionClosed());
    if (auto* gate = m_exitGate ? m_exitGate->GetComponent<Navigation::IAreaGate>() : nullptr) gate->ShowPreview(show);
    // A running blink is stopped before another may start, or the first routine would lose its
    // handle and go on colouring the tiles. The colour is reset because the blink can stop halfway
    // between its two colours.
    if (m_blinkRoutine) {
        StopBlink();
        SetTileColor(m_defaultColor);
    }
    ShowPreviewExtras(show || isExpanded);
    if (show) m_blinkRoutine = StartCoroutine(BlinkRoutine());
}

void LevelChunk::ShowPreviewExtras(bool show) {
    for (const auto& ref : m_previewParts)
        if (auto* part = dynamic_cast<Navigation::IAreaPreviewPart*>(ref.Get())) part->ShowFromPreview(show);
    for (auto* go : m_hideInSneakPeek)
        if (go) go->SetActive(show);
}

void LevelChunk::SetTileColor(Engine::Color c) {
    if (auto* tiles = m_tilemap ? m_tilemap->GetComponent<Engine::Tilemap>() : nullptr) tiles->SetColor(c);
}

// Loops until it is stopped from outside; StopBlink does that through the stored handle.
Engine::Routine LevelChunk::BlinkRoutine() {
    for (;;) {
        co_await Engine::Wait::EndOfFrame();
        const float time = Engine::Time::time();
        // Time modulo 2 feeds a triangle wave: the default colour at 0, the blinking colour at 1,
        // and back at 2. At time 5.5 the remainder is 1.5, so t is 0.5 and the tiles are halfway
        // between.
        const float r = time - 2.f * std::floor(time / 2.f);
        const float t = std::clamp(1.f - std::fabs(r - 1.f), 0.f, 1.f);
        SetTileColor(Engine::Color::Lerp(m_defaultColor, m_blinkingColor, t));
    }
}

// The emptied handle doubles as the "not blinking" state and makes a second call do nothing.
void LevelChunk::StopBlink() {
    if (m_blinkRoutine) StopCoroutine(*m_blinkRoutine);
    m_blinkRoutine.reset();
}

void LevelChunk::ShowFeedback(int value) {
    // A coroutine cannot start on an inactive object, so the feedback is dropped in that case.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(FeedbackRoutine(value));
}

Engine::Routine LevelChunk::FeedbackRoutine(int value) {
    // Waits three times as long as the expansion effect, so the token feedback comes after it has
    // started: a delay of 1 gives the effect after 1 second and this after 3.
    if (m_delayExpansionVFX > 0) co_await Engine::Wait::Seconds(3.f * m_delayExpansionVFX);
    GameEvents::ShowTokenFeedback e;
    e.expansion = true;
    e.value = value;
    EventManager::Instance().Raise(e);
}

// Leaves without an effect when the address is empty, the prefab does not load or the pool returns
// nothing; the area's opening does not depend on it.
Engine::Routine LevelChunk::ExpansionEffectRoutine() {
    if (m_delayExpansionVFX > 0) co_await Engine::Wait::Seconds(m_delayExpansionVFX);
    auto templates = Qn::GlobalDate::GameTemplates();
    const std::string address = templates ? templates->parkExpansionParticles.address() : std::string();
    if (address.empty()) co_return;
    std::shared_ptr<const Engine::Assets::Prefab> prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(address);
    if (!prefab) {
        BFTLogger::LogError("[LevelChunk] no expansion effect at \"" + address + "\"");
        co_return;
    }
    // Under the middle of the screen, where the player looks when the area opens.
    Engine::Vector3 where = transform()->position();
    // Without a main camera the effect stays at the chunk's own position. The converted point
    // takes its depth from the camera, so z is set back to 0 to put it in the level's plane.
    if (auto* camera = Engine::Camera::main()) {
        where = camera->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth() / 2),
                                            static_cast<float>(camera->pixelHeight() / 2), 0});
        where.z = 0;
    }
    // A pooled effect: it goes back to its pool once its particles are gone, ready for the next area.
    auto* effect = VModules::ObjectManager::ObjectPool::Get<Utilities::PoolableParticlesAnimation>(prefab, transform());
    if (!effect) co_return;
    effect->SetValues(where);
    BFTLogger::Log("[LevelChunk] " + m_id + " opened: the expansion effect plays");
}

// Reached from the chunk's own OnDestroy and from the layout's, so it has to bear being called
// twice.
void LevelChunk::Dispose() { StopBlink(); }

bool LevelChunk::ExistNextChunkUnlocked() const {
    // A neighbour counts by its object being active and its component enabled; the save is not
    // asked here.
    auto live = [](LevelChunk* c) { return c && c->gameObject()->activeInHierarchy() && c->enabled(); };
    if (live(m_leftNextChunk)) return true;
    return live(m_rightNextChunk);
}

// ---- ExitUnlockables -------------------------------------------------------------------------
void ExitUnlockables::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ExitUnlockables::OnParkExpanded);
}

void ExitUnlockables::OnDisable() {
    m_subscriptions.Clear();
}

// Sets the children by height and then the listed unlockables by the number of open areas. The
// second pass comes last, so it decides for an object that is in both.
void ExitUnlockables::Refresh() {
    const float exitY = m_exit ? m_exit->transform()->position().y : 0.f;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* child = transform()->GetChild(i);
        // Children strictly below the exit are shown; with no exit set, the line is at y = 0.
        child->gameObject()->SetActive(child->position().y < exitY);
    }
    auto* park = ParkDataOf(m_playerService);
    const int open = park && park->unlockedAreas ? static_cast<int>(park->unlockedAreas->size()) : 0;
    // The comparison is strict: an unlockArea of 2 stays hidden with two open areas and appears
    // with the third. Without park data the count is 0.
    for (auto* info : m_unlockables)
        if (info) info->gameObject()->SetActive(info->unlockArea < open);
}

// ---- ParkLayout ------------------------------------------------------------------------------
void ParkLayout::Awake() {
    m_levelChunksCount = static_cast<int>(m_levelChunks.size());
    // Chunks are indexed by id for FindChunk, so ids have to be unique in a level: a repeated id
    // would keep the later chunk.
    for (auto* chunk : m_levelChunks)
        if (chunk) m_levelChunkDictionary[chunk->m_id] = chunk;
}

// The park has to be current by now, or its colour is not written. The services are borrowed, and
// OnDestroy drops them.
void ParkLayout::Construct(IParksManager* parksManager, Progress::IPlayerService* playerService) {
    m_parksManager = parksManager;
    m_playerService = playerService;
    // The one run-time change of a park definition: its colour, from the level's first area.
    if (m_parksManager && !m_levelChunks.empty() && m_levelChunks.front())
        if (const ParkInfo* park = m_parksManager->CurrentPark())
            const_cast<ParkInfo*>(park)->ParkColorHex = HexOf(m_levelChunks.front()->m_defaultColor);
}

// Shop offers and reports are optional: when they do not resolve, the helipad announcement and the
// extension report are left out.
void ParkLayout::InjectFrom(Engine::DI::Container& container) {
    container.Inject(this);
    m_shopOffers = container.TryResolve<Shops::IShopOffers>();
    m_reports = container.TryResolve<Qn::IStatisticsReports>();
}

Progress::ParkData* ParkLayout::CurrentParkData() const { return ParkDataOf(m_playerService); }

// Serves as the level number of ParkExpanded, so it has to be read after the new area is unlocked.
int ParkLayout::OpenCount() const {
    auto* park = CurrentParkData();
    return park && park->unlockedAreas ? static_cast<int>(park->unlockedAreas->size()) : 0;
}

bool ParkLayout::IsAreaOpen(const std::string& id) const { return AreaOpen(m_playerService, id); }

LevelChunk* ParkLayout::FindChunk(const std::string& id) const {
    auto it = m_levelChunkDictionary.find(id);
    return it == m_levelChunkDictionary.end() ? nullptr : it->second;
}

namespace {
// An unknown current park is treated as the main one, so the steps reserved for the main park run
// in that case too.
std::string CurrentParkIdOf(IParksManager* parks) {
    auto id = parks ? parks->CurrentParkId() : std::nullopt;
    return id ? *id : std::string(ParkConstants::MAIN_PARK_ID);
}
}  // namespace

// Brings the level to its saved state in a fixed order: open the first area if this is a first
// visit, draw the ground, then gather the open areas and announce them.
void ParkLayout::Start() {
    auto* park = CurrentParkData();
    if (!m_levelChunks.empty() && m_levelChunks.front() && park) {
        LevelChunk* first = m_levelChunks.front();
        if (!park->IsAreaUnlocked(first->m_id)) {
            BFTLogger::Log("[ParkLayout] first visit of park " + CurrentParkIdOf(m_parksManager) + ": ParkExpanded " + first->m_id);
            // Unlocked before the event is raised, because its level and the listeners' own checks
            // come from the save.
            park->UnlockArea(first->m_id);
            EventManager::Instance().Raise(GameEvents::ParkExpanded{
                .level = OpenCount(), .id = first->m_id, .isDefaultExpansion = true, .actionTarget = nullptr});
            // Comes after the event, so that one reports level 1 for a fresh park, and before the
            // save, so the areas opened here are stored with the first one.
            AmendmentAreaUnlock();
            BFTLogger::Log(std::string("[ParkLayout] save ") + kExpandReason);
            if (m_playerService) m_playerService->Save(kExpandReason, true);
        }
        // A return visit raises no ParkExpanded, so this call is what draws the ground and
        // junctions of the saved areas then.
        PreviewRoads("");
    }
    UpdateState();
    // Gathered after the unlocking above, so areas opened for placed buildings are in the list.
    std::vector<std::string> open;
    for (auto* chunk : m_levelChunks) {
        if (!chunk) continue;
        if (chunk->IsOpen())
            open.push_back(chunk->m_id);
        else
            chunk->HideExitAndExpand();
    }
    auto& bus = EventManager::Instance();
    BFTLogger::Log("[ParkLayout] park " + CurrentParkIdOf(m_parksManager) + " initialised with " +
                   std::to_string(open.size()) + " open area(s)");
    // The chunks wait for this to set their junctions and gates for the first time.
    bus.Raise(GameEvents::ParkInitialised{
        .parkId = CurrentParkIdOf(m_parksManager), .listUnlockedExpansions = open, .parkLayout = this});
    bus.Raise(GameEvents::MusicRequest{.playlist = m_musicPlaylist});
}

// Opens areas that already hold a placed building. If the save has a ride in "Slot 12" and that
// slot lies in a closed chunk, the chunk's area is unlocked. It changes the save data without an
// event; its caller saves, and ParkInitialised lists the result.
void ParkLayout::AmendmentAreaUnlock() {
    auto* park = CurrentParkData();
    if (!park || !park->placedBuildings) return;
    std::unordered_map<std::string, LevelChunk*> slotArea;
    // Placed buildings are matched by slot name alone, so names have to be unique across the
    // level: for a repeated name the later chunk wins.
    for (auto* chunk : m_levelChunks)
        if (chunk)
            for (auto* slot : chunk->Slots()) slotArea[slot->name()] = chunk;
    for (const auto& [buildingId, slotName] : *park->placedBuildings) {
        auto it = slotArea.find(slotName);
        if (it != slotArea.end() && !park->IsAreaUnlocked(it->second->m_id)) {
            BFTLogger::Log("[ParkLayout] " + buildingId + " stands in " + slotName + ": opening " + it->second->m_id);
            park->UnlockArea(it->second->m_id);
        }
    }
}

// With A open and B previewed, the pieces from A to B and from B to A both show, while one from B
// to a closed C stays hidden. An empty previewed id means no preview, and the checks for it keep a
// chunk with an empty id from matching.
bool ParkLayout::JunctionShown(const LevelChunk& owner, const std::string& target) const {
    // One rule for both setters: the piece shows with its own area, toward an open or previewed area.
    const bool ownShown = owner.IsOpen() || (!m_previewedChunkId.empty() && m_previewedChunkId == owner.m_id);
    const bool targetShown = IsAreaOpen(target) || (!m_previewedChunkId.empty() && m_previewedChunkId == target);
    return ownShown && targetShown;
}

void ParkLayout::PreviewRoads(const std::string& newChunkId) {
    // Stored before the loop, because JunctionShown reads it for each piece.
    m_previewedChunkId = newChunkId;
    for (auto* chunk : m_levelChunks) {
        if (!chunk) continue;
        // Ground shows for open areas and the previewed one, so an empty id returns the map to the
        // saved state.
        const bool show = chunk->IsOpen() || (!newChunkId.empty() && newChunkId == chunk->m_id);
        chunk->ShowVisuals(show);
        for (auto* junction : chunk->m_listChunkJunctions)
            if (junction) junction->gameObject()->SetActive(show && JunctionShown(*chunk, junction->expansionId));
    }
}

void ParkLayout::UpdateState() {
    // The spawner waits until the BuildAttraction step is completed, which is why the end of that
    // step and a placed attraction both lead here.
    if (m_spawner)
        m_spawner->SetActive(IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::BuildAttraction)));
    RefreshHelipadOffer();
}

void ParkLayout::RefreshHelipadOffer() {
    if (!m_helipad) return;
    // The pad itself shows in each park; the conditions below concern just the announcement of its
    // offer.
    m_helipad->SetActive(true);
    if (CurrentParkIdOf(m_parksManager) != ParkConstants::MAIN_PARK_ID || !m_shopOffers || !m_playerService ||
        !m_playerService->IsPlayerDataLoaded())
        return;
    if (!m_shopOffers->IsAvailable(Shops::Purchase::HelipadOffer) ||
        m_playerService->Purchases().IsPurchased(Shops::Purchase::HelipadOffer))
        return;
    // Each refresh would announce it again (every placed ride refreshes): the analytics hear it once a level.
    if (m_helipadOfferAnnounced) return;
    m_helipadOfferAnnounced = true;
    BFTLogger::Log("[ParkLayout] the helipad offer is on sale in this park");
    EventManager::Instance().Raise(GameEvents::PurchaseFeatureAppeared{.purchase = Shops::Purchase::HelipadOffer});
}

void ParkLayout::ToggleGrid(bool show) {
    if (m_gridVisuals) m_gridVisuals->SetActive(show);
}

std::vector<IWishingWellInstance*> ParkLayout::WishingWells() const {
    return gameObject()->GetComponentsInChildren<IWishingWellInstance>(true);
}

// Takes the first flagged well of the search, inactive ones included, or null when none is
// flagged.
ParkBuildings::WishingWell* ParkLayout::TutorialWishingWell() {
    for (auto* well : WishingWells())
        if (well->TriggerTutorial()) return well->AsWishingWell();
    return nullptr;
}

Engine::Vector3 ParkLayout::GetCellPosFromWorld(Engine::Vector3 world) const {
    const Navigation::Grid* grid = m_grid ? m_grid : GetComponentInChildren<Navigation::Grid>(true);
    if (grid) return grid->GetCellPosFromWorld(world);
    // A layout without a navigation grid snaps to the cell corners of its own grid.
    auto* cells = GetComponent<Engine::Grid>();
    // With neither kind of grid the position comes back unsnapped.
    return cells ? cells->CellToWorld(cells->WorldToCell(world)) : world;
}

// Turns a request into an open area: end the preview, unlock, announce, save, report. An id
// without a chunk is logged, yet it is still unlocked and announced, with a null actionTarget.
void ParkLayout::ExpandArea(const std::string& id) {
    IsParkExpansionPreview = false;
    LevelChunk* target = FindChunk(id);
    if (target)
        target->ShowPreview(false, true);
    else
        BFTLogger::LogError("[ParkLayout] OnParkBeforeExpanded: parkExpansionId=" + id + " not set in LevelChunks");
    // Has to precede the event below: with two areas open before, OpenCount() now gives level 3.
    if (auto* park = CurrentParkData()) park->UnlockArea(id);
    UpdateState();
    EventManager::Instance().Raise(
        GameEvents::ParkExpanded{.level = OpenCount(), .id = id, .isDefaultExpansion = false, .actionTarget = target});
    if (IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::Task)) &&
        CurrentParkIdOf(m_parksManager) == ParkConstants::MAIN_PARK_ID)
        EventManager::Instance().Raise(GameEvents::ExtendGiftStartEvent());
    if (m_playerService) m_playerService->Save(kExpandReason, true);
    // The publisher's report of an extension: the area and how many areas were open before it.
    if (auto* tj = m_reports)
        tj->TJCustomEvent("self_extension", Qn::TextMap{{"landID", id}, {"extension_time", std::to_string(std::max(OpenCount() - 1, 0))}});
}

void ParkLayout::OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded& e) { ExpandArea(e.id); }

// Shows a closed area as if it were open and moves the camera there, without touching the save.
// The two lookups are independent: when one id is unknown, that is logged and the other chunk is
// still handled.
void ParkLayout::PreviewExpansion(const std::string& fromId, const std::string& toId) {
    IsParkExpansionPreview = true;
    if (LevelChunk* target = FindChunk(toId)) {
        target->CenterCamera();
        target->ShowPreview(true, false);
        // The gate is drawn but its buttons are hidden, so no further expansion can be started
        // from an area that is only previewed.
        target->ShowExitVisuals(true);
        target->HideExpandButtons();
        // The layout hears its own event and stores the id, which makes the ground and junctions
        // appear.
        EventManager::Instance().Raise(GameEvents::OnPreviewExpansion{.newChunkId = toId});
    } else {
        BFTLogger::LogError("[ParkLayout] OnParkPreviewExpansionEvent: parkExpansionId=" + toId + " not set in LevelChunks");
    }
    if (LevelChunk* source = FindChunk(fromId))
        source->ShowExitVisuals(false);
    else
        BFTLogger::LogError("[ParkLayout] OnParkPreviewExpansionEvent: parkExpansionId=" + fromId + " not set in LevelChunks");
}

// Undoes PreviewExpansion: the extras and roads of the target go, the source gets its gate back
// and the camera returns to it.
void ParkLayout::CancelPreviewExpansion(const std::string& fromId, const std::string& toId) {
    IsParkExpansionPreview = false;
    if (LevelChunk* target = FindChunk(toId)) {
        target->ShowPreview(false, false);
        // An empty id stands for no preview. ShowPreview(false) has raised its closing event too,
        // and both end in the same redraw.
        EventManager::Instance().Raise(GameEvents::OnPreviewExpansion{.newChunkId = ""});
    } else {
        BFTLogger::LogError("[ParkLayout] OnParkCancelPreviewExpansionEvent: parkExpansionId=" + toId + " not set in LevelChunks");
    }
    if (LevelChunk* source = FindChunk(fromId)) {
        source->ShowExitVisuals(true);
        source->CenterCamera();
    } else {
        BFTLogger::LogError("[ParkLayout] OnParkCancelPreviewExpansionEvent: parkExpansionId=" + fromId + " not set in LevelChunks");
    }
}

void ParkLayout::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    // The id is in the save by now; passing it also replaces one left from an earlier preview.
    PreviewRoads(e.id);
    UpdateState();
    // The camera stays put for the default opening, which happens while the level starts.
    if (auto* chunk = FindChunk(e.id); chunk && !e.isDefaultExpansion) chunk->CenterCamera();
}

void ParkLayout::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (e.building && e.building->category == ParkBuildings::BuildingCategory::Attraction) UpdateState();
}

void ParkLayout::OnToggleGrid(const GameEvents::ToggleGrid& e) { ToggleGrid(e.show); }

void ParkLayout::OnShowFinished(const GameEvents::ShowFinished&) {
    // Asks for the park's own playlist again, as Start did.
    EventManager::Instance().Raise(GameEvents::MusicRequest{.playlist = m_musicPlaylist});
}

void ParkLayout::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (e.step == Tutorial::TutorialStep::BuildAttraction) UpdateState();
}

// Opens the main park's rows one after another with an event for each, so the level rises step by
// step: from one open area, three new ones give 2, 3 and 4. The save is written once, after the
// loop.
void ParkLayout::OnCompleteAllExpansions(const GameEvents::CompleteAllExpansions& e) {
    auto* park = CurrentParkData();
    for (const auto* row : e.expansions) {
        if (!row || row->parkId != ParkConstants::MAIN_PARK_ID) continue;
        if (park) park->UnlockArea(row->id);
        EventManager::Instance().Raise(GameEvents::ParkExpanded{
            .level = OpenCount(), .id = row->id, .isDefaultExpansion = false, .actionTarget = FindChunk(row->id)});
    }
    UpdateState();
    if (m_playerService) m_playerService->Save(kExpandReason, true);
}

void ParkLayout::OnPreviewExpansion(const GameEvents::OnPreviewExpansion& e) { PreviewRoads(e.newChunkId); }
void ParkLayout::OnPreviewExpansionClosed(const GameEvents::OnPreviewExpansionClosed&) { PreviewRoads(""); }

// The layout listens to events it raises itself, so ExpandArea and Start reach OnParkExpanded
// through the bus. This has to be in place before Start raises the first one.
void ParkLayout::OnEnable() {
    m_subscriptions.Listen<GameEvents::ParkBeforeExpanded>(this, &ParkLayout::OnParkBeforeExpanded);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParkLayout::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &ParkLayout::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::ToggleGrid>(this, &ParkLayout::OnToggleGrid);
    m_subscriptions.Listen<GameEvents::CompleteAllExpansions>(this, &ParkLayout::OnCompleteAllExpansions);
    m_subscriptions.Listen<GameEvents::OnPreviewExpansion>(this, &ParkLayout::OnPreviewExpansion);
    m_subscriptions.Listen<GameEvents::OnPreviewExpansionClosed>(this, &ParkLayout::OnPreviewExpansionClosed);
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &ParkLayout::OnTutorialFinished);
    m_subscriptions.Listen<GameEvents::ShowFinished>(this, &ParkLayout::OnShowFinished);
}

void ParkLayout::OnDisable() {
    m_subscriptions.Clear();
}

// Stops the chunks' blinking and lets go of the borrowed services. With the player service null,
// later questions about open areas are answered with closed.
void ParkLayout::OnDestroy() {
    for (auto* chunk : m_levelChunks)
        if (chunk) chunk->Dispose();
    m_levelChunkDictionary.clear();
    m_parksManager = nullptr;
    m_playerService = nullptr;
}

}  // namespace Bustlefield::ParksSystem

// A ride's construction, opening and evolution: the purchase behind the
// placement step, the build date, the end of the build, the opening with its
// stars, the evolution's closing and reopening, the visual states that follow
// the saved flags and the upgrade notice. The saved record (BuildingsData) is
// the truth; the flags on the ride mirror it. Main thread only.
#include <algorithm>
#include <limits>

#include "Engine/Render/Animation.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/ui/attempt/Attempt.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/BuildingShardEvents.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/construction/UnderConstruction.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/park_features/GiftEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SaveReason.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkBuildings {

using Currencies::Currency;
using Currencies::CurrencyReason;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Attraction";
// Compared with the saved currentParkId in InMainPark, so it must match the stored id exactly.
constexpr const char* kMainPark = "main";
// Every evolving ride uses this one site template, while the template of a first build comes from
// the ride's own config row.
constexpr const char* kEvolvingTemplate = "Evolving";

// Entry (level - 1) of a per-level list; none, with the reason logged, for a
// level below 1 or a list too short (a row may list fewer tiers than levels).
std::optional<int32_t> TierFor(const std::vector<int32_t>& tiers, int32_t level, const std::string& id) {
    // The level is tested against 1 before the cast, because a negative level turned into size_t
    // would become huge. With a list of three tiers, level 3 reads index 2, and level 4 or level 0
    // gives none.
    if (level < 1 || static_cast<size_t>(level) > tiers.size()) {
        BFTLogger::LogError(id + ": no shard tier for evolution level " + std::to_string(level) + " (the row lists " +
                                std::to_string(tiers.size()) + "); no shards reported",
                            kTag);
        return std::nullopt;
    }
    return tiers[static_cast<size_t>(level - 1)];
}

// Every construction save names the ride and its reason in the log (remote saves say so).
void SaveWith(Progress::IPlayerService* players, const std::string& id, const char* reason, bool remotely) {
    // Without a player service nothing is saved and nothing is logged, so a log line means that
    // Save was really called.
    if (!players) return;
    BFTLogger::Log(id + ": save " + reason + (remotely ? " (remote)" : ""), kTag);
    players->Save(reason, remotely);
}

// The list is loaded on the first call and kept for the life of the process. A load that gave null
// is kept too, so callers test the pointer every time and simply play no effect.
const GameTemplates* Templates() {
    static const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
    return templates.get();
}
}  // namespace

// The ride's services are looked up one by one and may be absent. Now, CreateSite, TryToBuild and
// PayOpeningStars test theirs before use, so a ride in a context without them still runs with less
// behaviour.
void Attraction::InjectFrom(Engine::DI::Container& container) {
    // The cast hands the ride over as a plain Building, so the dependencies of the base part are
    // filled before the ride's own.
    container.Inject(static_cast<Building*>(this));
    m_currencyManager = container.TryResolve<Currencies::IPlayerCurrencyManager>();
    m_serverTimerManager = container.TryResolve<Clock::IServerTimerManager>();
    m_actions = container.TryResolve<Actions::IPlayerActions>();
    m_revenueBoosters = container.TryResolve<ParkFeatures::IParkRevenueBoosterService>();
    m_fireworks = container.TryResolve<ParkFeatures::IFireworksFestivalIncome>();
    m_underConstructionFactory = container.TryResolve<UnderConstructionFactory>();
}

// Gives null when there is no factory or when the factory makes nothing. The callers test for that
// and carry on: a build or an evolution keeps its dates and flags even if no site can be
// displayed.
Engine::GameObject* Attraction::CreateSite(const std::string& templateName, Engine::Transform* parent) {
    if (!m_underConstructionFactory) {
        BFTLogger::LogError("no construction-site factory for " + GetBuildingId() + ": site " + templateName + " not made", "Attraction");
        return nullptr;
    }
    auto* site = m_underConstructionFactory->Create(templateName, parent);
    return site ? site->gameObject() : nullptr;
}

// The record is fetched again on each use rather than cached on the ride. It is null for a ride
// that keeps no building record, or while there is no park data. Methods such as OnBuildingOpened
// write through this pointer and then save, so it has to lead to the park's own record and not to
// a copy.
std::shared_ptr<Progress::BuildingsData> Attraction::Record() const {
    if (!UsesBuildingRecord()) return nullptr;
    auto* park = CurrentParkData();
    return park ? park->GetBuildingData(GetBuildingId()) : nullptr;
}

// All build and evolution deadlines are weighed against this clock. OnEvolutionStartedEvent also
// writes its deadline from it, so the two sides of a comparison share one source; the published
// time stands in when no timer manager was resolved.
Engine::DateTime Attraction::Now() const {
    return m_serverTimerManager ? m_serverTimerManager->GetCurrentDateTimeUtc() : Clock::ServerTimerManager::PublishedDateTime();
}

bool Attraction::InMainPark() const {
    // The loaded test must come before Progress() is read. A player with no current park id counts
    // as being outside the main park.
    return m_playerService && m_playerService->IsPlayerDataLoaded() &&
           m_playerService->Progress().currentParkId.value_or("") == kMainPark;
}

// Answers from the saved record and not from the mirrored flags, so it is right even before a
// visual refresh. A ride that has finished evolving but still waits for its reopen button is not
// open, and neither is a ride without a record.
bool Attraction::Isopen() const {
    auto record = Record();
    return record && record->opened && !record->evolving && record->reopened;
}

void Attraction::PlayEffect(const char* effect) {
    const auto* templates = Templates();
    auto* pool = VFX::VFXPool::Instance();
    if (!templates || !pool) return;
    const Engine::Assets::AssetReference* reference = nullptr;
    // Wrapping the name in std::string compares the text; comparing two char pointers would only
    // compare addresses. A name that matches none of the branches leaves the reference null and
    // nothing plays.
    if (std::string(effect) == "finished") reference = &templates->attractionConstructionFinished;
    else if (std::string(effect) == "reveal") reference = &templates->attractionEvolveReveal;
    else if (std::string(effect) == "upgrade") reference = &templates->attractionUpgrade;
    else if (std::string(effect) == "tokens") reference = &templates->tokensCollectParticles;
    if (reference && reference->RuntimeKeyIsValid()) pool->PlayVFX(reference->address(), transform(), true, 0.f);
}

// ---- first frame and subscriptions -------------------------------------------------------------

void Attraction::StartConstructionState() {
    // Copies the saved flags onto the ride; with no record the ride keeps the flags it already
    // has. Raising m_locked for a preview touches the mirror alone, and OnBuildingPlaced lowers it
    // again before BuildingBuilt writes m_locked back to the record.
    if (auto record = Record()) {
        m_locked = record->locked;
        // The preview of a ride the park never had (not placed, built or opened) waits behind its
        // placement panel even when it costs nothing: a free ride's record is made unlocked, and
        // without the panel its preview could not be confirmed.
        if (auto* park = CurrentParkData(); !m_locked && park && !record->building && !record->opened &&
                                            !park->IsAttractionPlaced(GetBuildingId()) && IsSlotPreview())
            m_locked = true;
        m_building = record->building;
        m_evolving = record->evolving;
        // These two mirrors are the inverse of the saved fields. After an evolution ends the
        // record has evolving false and reopened false, which gives m_shouldReopen true: the ride
        // stands ready but waits for the player.
        m_shouldReopen = !record->reopened;
        m_shouldOpen = !record->opened;
        m_buildDate = record->buildDate;
        m_evolveDate = record->evolveDate;
    }
    const auto* row = Config();
    // A ride loaded in the middle of its build gets its site here, while OnBuildingPlaced makes it
    // for a build that has just begun. Testing m_constructionSite in both places keeps it to one
    // site per ride.
    if (!IsWorking() && row && m_building && !m_constructionSite) {
        // The site stands beside the ride (not under it: the ride's own children hide while it is built).
        Engine::Transform* parent = m_buildingModule ? m_buildingModule->transform() : transform()->parent();
        if (auto* site = CreateSite(row->underConstructionTemplate, parent)) {
            // The site hangs under the hub or the ride's parent, so it has to be moved to where
            // the ride itself stands.
            site->transform()->SetPosition(transform()->position());
            m_constructionSite = site;
        }
    }
    // UpdateOpenAttractionVisuals must come after the first two calls. Both reach
    // UpdateVisualsState, which hides m_visualsObjects for a ride that was never opened, and the
    // later call shows them again when that ride is a locked preview.
    UpdateBuildingState();
    UpdateEvolveState();
    UpdateEntranceArrows();
    UpdateOpenAttractionVisuals();
    CheckUpgradeNotification();
    InitMoodData();
    // The placement panel names the moods the ride changes, and shows exactly while it is locked and not being built.
    if (m_locked && !m_building)
        if (auto* buttons = RideStepButtons::Attach(this, m_buildingModule); buttons && buttons->placement) {
            Visitors::EmotionSummaryData summary;
            // Without mood data the summary stays as constructed and the panel is still
            // initialised with it, so a missing mood does not stop the placement.
            if (const auto* mood = GetMoodData())
                summary.InitFromBuilding(*mood, Visitors::EmotionManager::GetIntendedAttractionEvents(), false, false);
            buttons->placement->Init(m_emotionManager, &summary, false);
        }
    if (m_buildingModule && m_buildingModule->placementPanel) m_buildingModule->placementPanel->SetActive(m_locked && !m_building);
    ShowOwnStepButtons();
}

// For a ride that stands without a hub, picks which of its step buttons are visible. The three
// arguments of Show are, in order, placement, opening and reopening. Called at the end of each
// visual refresh, so the buttons follow the flags.
void Attraction::ShowOwnStepButtons() {
    if (m_buildingModule || !m_hasStepButtons) return;  // a hub shows its ride's buttons itself
    auto* buttons = GetComponentInChildren<RideStepButtons>(true);
    // Buttons that do not belong to the ride are left alone, since something else decides when
    // they show.
    if (!buttons || !buttons->OwnedByRide()) return;
    auto record = Record();
    // Built but never opened: unlocked, no build running and a record with opened false.
    // UpdateOpenAttractionVisuals uses the same condition, and the two must stay alike or the
    // wrapping and the button would disagree.
    const bool waiting = !m_locked && !m_building && record && !record->opened;
    buttons->Show(m_locked && !m_building, waiting, record && !record->reopened);
}

// Passes the ride's mood data to the hub's queue. When there is none, the error is logged and the
// queue keeps whatever it had.
void Attraction::InitMoodData() {
    const auto* mood = GetMoodData();
    if (!mood) {
        BFTLogger::LogError("can't find building of " + gameObject()->name(), kTag);
        return;
    }
    if (m_buildingModule && m_buildingModule->queueController) m_buildingModule->queueController->SetMoodData(mood);
}

// Gives the hub's queue and its exit paths ids built from the ride's unique id. For an id of "r1"
// the queue gets "r1", the exit path "r1_exit" and the photo booth path "r1_photobooth", so the
// three never share an id.
void Attraction::InitHubQueues() {
    if (!m_buildingModule) return;
    const std::string& id = GetUniqueId();
    const auto* mood = GetMoodData();
    if (auto* queue = m_buildingModule->queueController) queue->SetQueueId(id);
    auto exit = [&](ExitZone* zone, const char* suffix) {
        // A hub may lack either exit, and an exit may lack a path. The mood data is handed to the
        // zone in both cases, even when it is null.
        if (!zone) return;
        if (auto* path = zone->GetQueueController()) path->SetQueueId(id + suffix);
        zone->InitMoodData(mood);
    };
    exit(m_buildingModule->exitZone, "_exit");
    exit(m_buildingModule->photoBoothExitZone, "_photobooth");
}

// Switching off drops all the subscriptions together. Most of these events are raised for any
// building, so the handlers compare the id first; a currency change and a popup change name no
// ride and are handled by every ride that listens.
void Attraction::SubscribeConstruction(bool on) {
    if (!on) {
        m_constructionSubscriptions.Clear();
        return;
    }
    m_constructionSubscriptions.Listen<GameEvents::BuildingTimerSkipped>(this, &Attraction::OnBuildingTimerSkipped);
    m_constructionSubscriptions.Listen<GameEvents::BuildingSkipTime>(this, &Attraction::OnBuildingSkipTime);
    m_constructionSubscriptions.Listen<Popups::PopupStatusChanged>(this, &Attraction::OnPopupStatusChanged);
    m_constructionSubscriptions.Listen<GameEvents::BuildingUpgraded>(this, &Attraction::OnBuildingUpgradedEvent);
    m_constructionSubscriptions.Listen<GameEvents::BuildingPlaced>(this, &Attraction::OnBuildingPlaced);
    m_constructionSubscriptions.Listen<GameEvents::BuildingOpened>(this, &Attraction::OnBuildingOpened);
    m_constructionSubscriptions.Listen<GameEvents::EvolutionFinished>(this, &Attraction::OnEvolutionFinished);
    m_constructionSubscriptions.Listen<GameEvents::ShowTokenFeedback>(this, &Attraction::OnShowTokenFeedback);
    m_constructionSubscriptions.Listen<UpdateBuildingShardsLevelEvent>(this, &Attraction::OnUpdateBuildingShardsLevel);
    m_constructionSubscriptions.Listen<GameEvents::CurrencyChanged>(this, &Attraction::OnCurrencyChanged);
    m_constructionSubscriptions.Listen<GameEvents::UpgradeMenuClosed>(this, &Attraction::OnUpgradeMenuClosed);
}

// ---- placement and purchase --------------------------------------------------------------------

void Attraction::OnConfirmPlacement() {
    // While the builders are busy the confirmed build is put aside and the skip-timer popup is
    // requested; OnPopupStatusChanged picks the build up when that popup closes. Without a
    // buildings manager the builders count as not busy and the build goes ahead.
    if (m_buildingsManager && m_buildingsManager->AreBuildersBusy()) {
        ParksSystem::Slot* slot = ConfirmedSlot();
        // The slot is settled now, because the selection may be gone by the time the popup closes.
        if (!slot) {
            BFTLogger::LogError("Trying to build an attraction without a selected slot", kTag);
            return;
        }
        // Set before the popup is requested, so that a close reported during Raise already finds
        // the pending build. The slot is kept as an index and not as a pointer, which leaves
        // nothing dangling if the slots change during the wait.
        m_buildOnSkip = true;
        m_buildOnSkipSlot = slot->Index();
        EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::SkipTimer,
                                                                .force = true,
                                                                .reason = Popups::PopupReason::ForcedPopup,
                                                                .metadata = nullptr,
                                                                .forcedSiblingIndex = -1});
        return;
    }
    TryToBuild();
}

void Attraction::OnCancelPlacement() {
    // Only asks for the cancellation. The ride does not remove its own preview or change its flags
    // here.
    if (Config()) EventManager::Instance().Raise(GameEvents::CancelPreviewBuilding{.building = Config()});
}

void Attraction::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Only the closing of the skip-timer popup matters; its opening and all other popups are
    // ignored.
    if (e.type != Popups::Popup::SkipTimer || e.active) return;
    // The pending build is copied and cleared before TryToBuild runs, because that call can open
    // another popup and bring control back here; the build would otherwise start twice. It is
    // cleared even if the builders are still busy, so the player then has to confirm again.
    const bool pending = m_buildOnSkip;
    const int slotIndex = m_buildOnSkipSlot;
    m_buildOnSkip = false;
    m_buildOnSkipSlot = -1;
    if (pending && m_buildingsManager && !m_buildingsManager->AreBuildersBusy()) TryToBuild(slotIndex, true);
}

void Attraction::TryToBuild() {
    // The confirmation is the last moment the tapped slot is read: from here on the action names it.
    ParksSystem::Slot* slot = ConfirmedSlot();
    if (!slot) {
        BFTLogger::LogError("Trying to build an attraction without a selected slot", kTag);
        return;
    }
    // The false marks a build that did not wait, for which a refusal is logged as an error.
    TryToBuild(slot->Index(), false);
}

// Finds the slot for a confirmation: the session's selected slot first, then the slot of the
// preview, but only if this ride is part of that preview. Null means there is nowhere to build,
// and the callers stop with an error.
ParksSystem::Slot* Attraction::ConfirmedSlot() const {
    auto* session = RunSession();
    if (auto* selected = session ? session->SelectedSlot() : nullptr) return selected;
    // A tap on a ride or a visitor lets the selection go but leaves the preview
    // and its confirmation standing: the confirmation builds where the preview stands.
    auto* slots = ParksSystem::SlotsManager::Instance();
    auto* preview = slots ? slots->PreviewObject() : nullptr;
    // The preview object may be the ride itself or something above it, such as its hub, so the
    // search climbs from the ride through its parents.
    for (auto* t = transform(); preview && t; t = t->parent())
        if (t->gameObject() == preview) return slots->PreviewSlot();
    return nullptr;
}

// Asks the action whether it may run before executing it, and ends in one of three ways: missing
// currency leads to AskForMissing, another refusal is only logged, and an allowed action is
// executed. The ride's own flags do not change here; that happens in OnBuildingPlaced.
void Attraction::TryToBuild(int slotIndex, bool waitedForBuilders) {
    if (!m_actions) {
        BFTLogger::LogError("No player intents in this context: " + GetBuildingId() + " is not built", kTag);
        return;
    }
    auto& bus = EventManager::Instance();
    auto action = m_actions->PlaceAttraction(GetBuildingId(), slotIndex, this);
    const Actions::ActionQuery q = action->Query();
    // Handled before the general refusal test, since it too counts as a refusal and would
    // otherwise end as a mere log line.
    if (q.refusal == Actions::ActionRefusal::NotEnoughCurrency) {
        Actions::AskForMissing(action, q, m_currencyManager, gameObject()->name(), {.reason = Popups::PopupReason::Shop});
        return;
    }
    if (!q.Allowed()) {
        // A build that waited for the builders may find its slot taken meanwhile: the player chose again.
        if (waitedForBuilders)
            BFTLogger::Log(action->Describe() + " no longer fits after the builders' wait (" + q.refusalTextId + ")", kTag);
        else
            BFTLogger::LogError(action->Describe() + " refused (" + q.refusalTextId + "); nothing is paid", kTag);
        return;
    }
    // Has to be read before Execute. Once the ride is placed, the question would concern the copy
    // after this one and could have a different answer.
    const bool free = m_actions->NextCopySource(GetBuildingId()) == Actions::CopySource::FirstFree;
    if (!action->Execute().Done()) return;
    if (free) return;  // the free first build: no gift and no notice
    // The gift needs both the completed tutorial step and the main park. The build notice below is
    // raised for any paid build, whether or not the gift was.
    if (ParksSystem::IsTutorialStepCompleted(m_playerService, static_cast<int>(Tutorial::TutorialStep::Task)) && InMainPark())
        bus.Raise(GameEvents::UnlockBuildGiftStartEvent());
    bus.Raise(GameEvents::UpdateCanBuildNotificationEvent());
}

// ---- start and end of construction -------------------------------------------------------------

void Attraction::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    const auto* row = Config();
    // Filters out other buildings. The m_building test also makes a repeated event harmless, so
    // the shards are reported and the site is made once per build.
    if (!row || !e.building || e.building->id != row->id || row->category != BuildingCategory::Attraction || m_building) return;
    auto record = Record();
    // Only a construction that has started: a ride granted with a new park is placed already built.
    if (!record || !record->building) return;
    // The flags change before the site and the visuals are touched, because UpdateBuildingState
    // and the step buttons read them.
    m_locked = false;
    m_building = true;
    m_buildDate = record->buildDate;
    if (m_buildingModule && m_buildingModule->placementPanel) m_buildingModule->placementPanel->SetActive(false);
    // The tier follows the level in the record, so level 1 reports the first entry of the row. A
    // level without an entry drops the report and does not stop the build.
    if (auto tier = TierFor(row->shardTiers, record->evolutionLevel, row->id))
        EventManager::Instance().Raise(
            GameEvents::RideShardsSpentEvent{.buildingId = row->id, .value = *tier, .reason = "unlock_ride"});
    if (!m_constructionSite && m_building) {
        Engine::Transform* parent = m_buildingModule ? m_buildingModule->transform() : transform()->parent();
        if (auto* site = CreateSite(row->underConstructionTemplate, parent)) {
            site->transform()->SetPosition(transform()->position());
            m_constructionSite = site;
        }
    }
    // A build whose date has already been reached, such as one that takes no time, ends right
    // here. UpdateBuildingState then runs with m_building false and shows the finished ride, not
    // the site.
    CheckBuildingBuilt();
    UpdateBuildingState();
}

void Attraction::CheckBuildingBuilt() {
    // The deadline itself counts as done: with a build date of 12:00:00 the ride is built when the
    // clock reads 12:00:00.
    if (m_building && m_buildDate <= Now()) BuildingBuilt(false);
}

// The common end of a build, reached by the clock or by a skip. The check on m_building lets only
// the first of them through, so the event and the sound come once.
void Attraction::BuildingBuilt(bool skipped) {
    if (!m_building) return;
    m_building = false;
    auto record = Record();
    // Stays 0 in the event when there is no record to read the slot from.
    int32_t slotIndex = 0;
    if (record) {
        record->building = false;
        record->skipped_by_ads = 0;
        record->locked = m_locked;
        slotIndex = record->slotIndex;
    }
    // The flags and visuals are settled before the event goes out, so a listener that looks at the
    // ride sees it as built. The site is only hidden at this point; OnBuildingOpened removes it.
    UpdateBuildingState();
    EventManager::Instance().Raise(GameEvents::BuildingBuilt{
        .buildingId = GetBuildingId(), .buildingConfig = Config(), .slotIndex = slotIndex, .skipped = skipped});
    PlaySound("AmbientBuildReady");
    UpdateOpenAttractionVisuals();
}

// Ends the current work at once without looking at the date, unlike OnBuildingSkipTime, which
// first compares the new date with the clock. A build is tested before an evolution, so one event
// never ends both.
void Attraction::OnBuildingTimerSkipped(const GameEvents::BuildingTimerSkipped& e) {
    if (e.buildingId != GetBuildingId()) return;
    if (m_building)
        BuildingBuilt(true);
    else if (m_evolving)
        BuildingEvolved(false);
}

void Attraction::OnBuildingSkipTime(const GameEvents::BuildingSkipTime& e) {
    if (e.buildingId != GetBuildingId()) return;
    auto record = Record();
    if (!record) return;
    if (m_building) {
        // The event carries no date that is used here; the record must already hold the shortened
        // one when it arrives. For example, a build due at 12:00 and cut by 30 minutes is read as
        // 11:30, and ends now if the clock has reached that.
        m_buildDate = record->buildDate;
        // A skip that ends the build goes straight to its end: showing the site
        // again first would call a crew back to a finished construction.
        if (m_buildDate <= Now()) {
            BuildingBuilt(false);
            return;
        }
        // Restarts the site's timer with the new date, which it would otherwise not learn. The
        // check after it catches a deadline that passes in the meantime.
        UpdateBuildingState();
        CheckBuildingBuilt();
    } else if (m_evolving) {
        m_evolveDate = record->evolveDate;
        // UpdateEvolveState refreshes the timer from the record, and the check after it ends the
        // evolution if the new date has been reached.
        UpdateEvolveState();
        CheckBuildingEvolved();
    }
}

// ---- opening -----------------------------------------------------------------------------------

int32_t Attraction::OpenArrtactionGetStar(const Progress::BuildingsData& record) {
    // The same amounts are paid for the first opening and for each reopening, so an Epic ride
    // earns 500 when it opens and 500 more after an evolution. A rarity not listed gives 0, which
    // PayOpeningStars treats as nothing to pay.
    switch (record.rarity) {
        case Gacha::Rarity::Common: return 100;
        case Gacha::Rarity::Rare: return 250;
        case Gacha::Rarity::Epic: return 500;
        case Gacha::Rarity::Events: return 1000;
        default: return 0;
    }
}

// The tap only raises the event, and the real opening happens in OnBuildingOpened. Any other
// sender of BuildingOpened with this ride's config therefore opens it in the same way.
void Attraction::OnTapAttractionOpen() {
    if (Config())
        EventManager::Instance().Raise(GameEvents::BuildingOpened{.building = Config(), .actionTarget = this});
}

void Attraction::PayOpeningStars(bool evolution) {
    auto record = Record();
    // Openings outside the main park earn no stars, and without a record there is no rarity to
    // price them by.
    if (!InMainPark() || !record || !m_currencyManager) return;
    const int32_t stars = OpenArrtactionGetStar(*record);
    if (stars <= 0) return;
    m_currencyManager->ChangeCurrencyValue(Currency::Star, stars,
                                           evolution ? CurrencyReason::AttractionUpgrade : CurrencyReason::AttractionUnlock);
    // The stars are already credited at this point. A ride without a hub gets them too, just
    // without the rising label.
    if (!m_buildingModule) return;
    // The label rises where the player pressed: over the open (or reopen) button.
    Engine::Vector3 at = transform()->position();
    if (auto* buttons = m_buildingModule->GetComponentInChildren<RideStepButtons>(true))
        at = buttons->WorldPositionOf(evolution ? buttons->reopenButton : buttons->openButton, at);
    m_buildingModule->PlayIncomeAnimation(at, stars);
}

void Attraction::OnBuildingOpened(const GameEvents::BuildingOpened& e) {
    const auto* row = Config();
    if (!row || !e.building || e.building->id != row->id || row->category != BuildingCategory::Attraction) return;
    auto record = Record();
    if (!record) return;
    PlaySound("JingleAttractionOpening");
    // The record and its mirror must both change before the visual updates.
    // UpdateOpenAttractionVisuals reads opened from the record, while UpdateVisualsState reads
    // m_shouldOpen.
    record->opened = true;
    m_shouldOpen = false;
    SaveWith(m_playerService, GetBuildingId(), Progress::SaveReason::COMPLETE_BUILD_ATTRACTION, true);
    UpdateEntranceArrows();
    UpdateOpenAttractionVisuals();
    PayOpeningStars(false);
    ClearnBuildVisuals();
    PlayEffect("finished");
    BFTLogger::Log(GetBuildingId() + " opened", kTag);
}

// Removes the site left hidden since the end of the build. Clearing the reference afterwards lets
// the tests on m_constructionSite see that no site exists.
void Attraction::ClearnBuildVisuals() {
    if (auto* site = m_constructionSite.Get()) Engine::GameObject::Destroy(site);
    m_constructionSite.Reset();
}

// ---- visual states -----------------------------------------------------------------------------

namespace {
// Compares object identity. A reference whose object is gone yields null and so matches no living
// child.
bool IsOneOf(const std::vector<Engine::Ref<Engine::GameObject>>& list, const Engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}
}  // namespace

// Brings the site, the hub and the ride's children in line with m_building, and can be called
// again at any time. During a build the site is fed and shown while the queue and the ride are
// hidden; afterwards it is the other way round. A missing site or hub just skips its part.
void Attraction::UpdateBuildingState() {
    if (auto* siteObject = m_constructionSite.Get()) {
        auto* site = siteObject->GetComponent<UnderConstruction>();
        if (site && site->skipTimer) site->skipTimer->SetActive(m_building);
        if (m_building && site) {
            const auto* row = Config();
            // The player's speed value multiplies the configured seconds, so a smaller value means
            // a shorter build: 600 seconds at 0.5 become 300. Until player data is loaded the
            // factor is 1.
            const float speed = m_playerService && m_playerService->IsPlayerDataLoaded() ? m_playerService->Progress().buildingSpeed : 1.f;
            site->SetBuilding(GetBuildingId(), m_actions, m_currencyManager);
            auto record = Record();
            // The date in the record wins over the mirrored one, which serves only when there is
            // no record.
            site->UnderConstructionStarted(record ? record->buildDate : m_buildDate,
                                           static_cast<float>(row ? row->buildTime.secondsValue : 0) * speed, Now());
        }
        siteObject->SetActive(m_building);
        if (site && site->buildingTimer) {
            site->buildingTimer->gameObject()->SetActive(m_building);
            // The timer gets its date on each call, which is how a shortened build date reaches
            // the display.
            if (m_building) site->buildingTimer->SetTimer(m_serverTimerManager, m_buildDate, true, 1.f);
        }
    }
    if (m_buildingModule && m_buildingModule->queueController)
        m_buildingModule->queueController->gameObject()->SetActive(!m_building);
    if (auto* built = m_buildingModule ? m_buildingModule->builtVisuals.Get() : nullptr) built->SetActive(!m_building);
    // Objects in m_visualsObjects are left out because they need more than a finished build to
    // show; UpdateVisualsState decides about them just below.
    for (Engine::Transform* child : transform()->children())
        if (!IsOneOf(m_visualsObjects, child->gameObject())) child->gameObject()->SetActive(!m_building);
    UpdateVisualsState();
}

// Handles two groups of objects. Ordinary children show once the ride is neither being built nor
// evolving, while m_visualsObjects and the idle animation also wait until nothing is left to open
// or reopen. A ride just built but not opened thus shows its body and stays still.
void Attraction::UpdateVisualsState() {
    const bool open = !m_evolving && !m_building && !m_shouldReopen && !m_shouldOpen;
    // Goes over the same children as UpdateBuildingState but also hides them during an evolution.
    // It runs last, so its result is the one that holds.
    for (Engine::Transform* child : transform()->children())
        if (!IsOneOf(m_visualsObjects, child->gameObject())) child->gameObject()->SetActive(!m_evolving && !m_building);
    for (const auto& ref : m_visualsObjects)
        if (auto* go = ref.Get()) go->SetActive(open);
    UpdateIdleAnimation(open);
    ShowOwnStepButtons();
}

void Attraction::UpdateIdleAnimation(bool open) {
    auto* player = m_idleAnimation;
    if (!player) return;
    // The clip is remembered the first time, so it can be given back to the player if the player
    // later has none.
    if (!m_attractionIdleAnimationClip) m_attractionIdleAnimationClip = player->clip();
    const auto& clip = m_attractionIdleAnimationClip;
    if (!clip) return;
    if (!open) {
        player->Stop();
        return;
    }
    if (!player->clip()) player->SetClip(clip);
    // Play goes by name, so the clip has to be registered under its name first.
    if (!player->State(clip->name())) player->AddClip(clip, clip->name());
    // A clip already running is left alone. One refresh can come through here several times, and
    // each would otherwise start the animation over.
    if (!player->IsPlaying(clip->name())) player->Play(clip->name());
}

bool Attraction::IdleAnimationPlaying() const {
    // Stays false until UpdateIdleAnimation has remembered a clip, even if the player is already
    // running one.
    return m_idleAnimation && m_attractionIdleAnimationClip && m_idleAnimation->IsPlaying(m_attractionIdleAnimationClip->name());
}

void Attraction::UpdateEntranceArrows() {
    if (!m_buildingModule) return;
    const bool working = IsWorking();
    for (const auto& arrow : m_buildingModule->entranceArrows)
        if (auto* go = arrow.Get()) go->SetActive(working);
}

// Shows the wrapping and the open button for a built ride that waits to be opened, then sets the
// ride's visuals once more by its own rule.
void Attraction::UpdateOpenAttractionVisuals() {
    auto record = Record();
    const bool waiting = !m_locked && !m_building && record && !record->opened;
    if (m_buildingModule) {
        // The last argument tells the two wrappings apart: false for a first opening, true where
        // UpdateEvolveState wraps an evolved ride.
        if (auto* place = m_buildingModule->openAttraction.Get()) m_buildingModule->AttractionWrappingReady(waiting, place->transform(), false);
        if (auto* button = m_buildingModule->openButton.Get()) button->SetActive(waiting);
    }
    // Differs from the rule in UpdateVisualsState for a locked preview. There m_locked is true, so
    // waiting is false and the visuals show, although m_shouldOpen is true and the other method
    // hides them. The player thus sees the whole ride before confirming it, as long as this method
    // runs last.
    const bool shown = !waiting && !m_evolving && !m_shouldReopen && !m_building;
    for (const auto& ref : m_visualsObjects)
        if (auto* go = ref.Get()) go->SetActive(shown);
    UpdateIdleAnimation(shown);
    ShowOwnStepButtons();
}

// ---- evolution ---------------------------------------------------------------------------------

void Attraction::OnEvolutionStartedEvent(const GameEvents::EvolutionStarted& e) {
    if (e.buildingId != GetBuildingId()) return;
    auto record = Record();
    // Both the record and the evolution are needed. The log says which is missing, and nothing has
    // been changed yet.
    if (!record || !e.evolution) {
        BFTLogger::LogError(GetBuildingId() + ": an evolution started without " + (record ? "its evolution" : "a saved record"), kTag);
        return;
    }
    const Engine::DateTime now = Now();
    // The level rises at the start, not at the end. During the evolution the record already names
    // the level being reached, so the next one on offer is this value plus 1, and OnReopenButton
    // applies evolutions up to it.
    record->evolutionLevel = e.evolution->evolutionStep();
    record->evolving = true;
    // Both dates come from the same now, so their difference is exactly the evolution's length: a
    // start at 10:00:00 with 3600 seconds ends at 11:00:00. The player's building speed plays no
    // part here.
    record->evolveDate = now.AddSeconds(e.evolution->evolutionTime().secondsValue);
    record->constructionStartedDate = now;
    SaveWith(m_playerService, GetBuildingId(), Progress::SaveReason::START_EVOLVE_ATTRACTION, false);
    // Riders on board go back to the pool rather than stay hidden for the whole evolution.
    DropSeatedVisitors();
    // Reads the record, so it has to follow the changes above; it makes the site and hides the
    // ride.
    UpdateEvolveState();
    SetState(AttractionState::Inactive, true);
    EventManager::Instance().Raise(GameEvents::BuildRemoveToMagicalEvent{.buildId = GetBuildingId()});
}

// Pulls the evolution flags and date from the record and rebuilds everything that depends on them.
// Callers must write the record first, because a change made only to the mirrors is overwritten
// here. With no record it does nothing.
void Attraction::UpdateEvolveState() {
    auto record = Record();
    if (!record) return;
    m_evolving = record->evolving;
    m_shouldReopen = !record->reopened;
    // The site goes under the hub's evolving parent if there is one, else under the hub, else
    // beside the ride. It is not placed under the ride, whose children are hidden during the
    // evolution.
    Engine::Transform* parent = m_buildingModule && m_buildingModule->evolvingParent ? m_buildingModule->evolvingParent->transform()
                                : m_buildingModule                                 ? m_buildingModule->transform()
                                                                                   : transform()->parent();
    if (m_evolving && !m_evolutionSite && parent) {
        if (auto* site = CreateSite(kEvolvingTemplate, parent)) {
            site->transform()->SetPosition(transform()->position());
            m_evolutionSite = site;
        }
    }
    if (m_buildingModule && m_buildingModule->evolvingParent) m_buildingModule->evolvingParent->SetActive(m_evolving);
    if (m_buildingModule)
        if (auto* place = m_buildingModule->evolved.Get()) m_buildingModule->AttractionWrappingReady(m_shouldReopen, place->transform(), true);
    m_evolveDate = record->evolveDate;
    auto* siteObject = m_evolutionSite.Get();
    auto* site = siteObject ? siteObject->GetComponent<UnderConstruction>() : nullptr;
    if (site) {
        if (site->buildingTimer) {
            site->buildingTimer->gameObject()->SetActive(m_evolving);
            if (m_evolving) site->buildingTimer->SetTimer(m_serverTimerManager, m_evolveDate, true, 1.f);
        }
        if (site->skipTimer) site->skipTimer->SetActive(m_evolving);
    }
    if (m_evolving) {
        // Weighs the balance against the level after the one being reached: a ride evolving to
        // level 2 is measured by the cost of level 3. It stays false when a manager or that
        // further level is missing.
        bool sufficient = false;
        if (m_buildingsManager && m_currencyManager)
            if (auto next = m_buildingsManager->GetEvolutionByLevel(GetBuildingId(), record->evolutionLevel + 1))
                sufficient = m_currencyManager->GetCurrency(m_currencyManager->GetCurrencyWithType(next->currencyType())) >= next->evolutionCost();
        OnCurrencyUIChange(sufficient);
        if (site) {
            site->SetBuilding(GetBuildingId(), m_actions, m_currencyManager);
            site->EvolutionStarted(record->constructionStartedDate, Now());
        }
    } else if (siteObject) {
        // Unlike the construction site, which stays hidden until the opening, the evolution site
        // is destroyed as soon as the evolution is over. The reference is cleared so that the next
        // evolution makes a new one.
        Engine::GameObject::Destroy(siteObject);
        m_evolutionSite.Reset();
    }
    if (m_buildingModule)
        if (auto* button = m_buildingModule->reopenButton.Get()) button->SetActive(!record->reopened);
    // Comes after the mirrors are set above, since UpdateVisualsState reads m_evolving and
    // m_shouldReopen and not the record.
    UpdateVisualsState();
    UpdateEntranceArrows();
}

void Attraction::CheckBuildingEvolved() {
    if (m_evolving && m_evolveDate <= Now()) BuildingEvolved(false);
}

// Ends the evolution and leaves the ride closed until the reopen button is pressed. There is no
// test of m_evolving in here, so callers must make it first; a second run would close a reopened
// ride again.
void Attraction::BuildingEvolved(bool) {
    auto record = Record();
    if (!record) return;
    record->evolving = false;
    record->reopened = false;
    record->skipped_by_ads = 0;
    // Run before the event, so that listeners find the site gone and the reopen button showing.
    UpdateEvolveState();
    UpdateEntranceArrows();
    PlaySound("AmbientBuildReady");
    EventManager::Instance().Raise(GameEvents::BuildingEvolvedEvent{.buildingId = GetBuildingId()});
}

// Completes an evolution when the player presses reopen: applies the evolutions, refreshes the
// ride, shows the popup, pays the stars and announces the end. The save comes from
// OnEvolutionFinished, which answers the event raised here, so changes to the record and the stars
// have to come before that event.
void Attraction::OnReopenButton() {
    auto record = Record();
    const auto* row = Config();
    if (!record || !row) return;
    record->evolving = false;
    record->shouldEvolve = false;
    record->reopened = true;
    std::vector<const BuildingEvolutionInfo*> collected;
    // The evolved popup reads them as the catalogue's own records: a list of another type reaches it empty.
    std::vector<std::shared_ptr<BuildingEvolutionInfo>> shown;
    if (m_buildingsManager)
        for (const auto& id : row->evolutions) {
            auto evolution = m_buildingsManager->GetEvolution(id);
            if (!evolution) continue;
            // The loop stops at the first higher step, so the row must list its evolutions in
            // rising order. With steps 1, 2, 3 and level 2, steps 1 and 2 are applied and 3 ends
            // the loop; only step 2 goes to the popup and the event.
            if (evolution->evolutionStep() > record->evolutionLevel) break;
            m_buildingsManager->ApplyEvolution(GetBuildingId(), *evolution);
            if (evolution->evolutionStep() == record->evolutionLevel) {
                // These are raw pointers for the event. The shared pointers in shown keep the
                // objects alive at least until this method returns.
                collected.push_back(evolution.get());
                shown.push_back(evolution);
            }
        }
    // The module values are refreshed after the evolutions are applied and before the ride takes
    // them over; the other way round the ride could run on values from before the evolution.
    if (auto* modules = GetModulesInfo()) modules->UpdateValues();
    ApplyModuleValues();
    UpdateEvolveState();
    OnEvolve();
    PlayEffect("reveal");
    auto& bus = EventManager::Instance();
    auto metadata = std::make_shared<Popups::PopupMetadata>();
    (*metadata)["buildingId"] = GetBuildingId();
    (*metadata)["evolutions"] = shown;
    bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Evolved,
                                       .force = false,
                                       .reason = Popups::PopupReason::Screen,
                                       .metadata = metadata,
                                       .forcedSiblingIndex = -1});
    std::string reason;
    // The emptiness test guards front(). The reason stays an empty string when the evolution
    // unlocks no module or the module is not found.
    if (!collected.empty() && !collected.front()->moduleUnlock().empty() && m_buildingsManager)
        if (auto module = m_buildingsManager->GetModule(collected.front()->moduleUnlock())) reason = module->analyticsReason();
    PayOpeningStars(true);
    bus.Raise(GameEvents::BuildPlaceToMagicalEvent());
    bus.Raise(GameEvents::EvolutionFinished{.buildingId = GetBuildingId(),
                                            .buildingConfig = row,
                                            .evolutions = collected,
                                            .moduleUnlockAnalyticReason = reason});
    const Engine::Vector2 focus = CameraFocusPosition();
    bus.Raise(GameEvents::CameraMove{.pos = {focus.x, focus.y, 0}, .immediately = false, .tempUnlockBounds = false});
    if (auto tier = TierFor(row->shardTiers, record->evolutionLevel, GetBuildingId()))
        bus.Raise(
            GameEvents::RideShardsSpentEvent{.buildingId = GetBuildingId(), .value = *tier, .reason = "evolution"});
}

void Attraction::OnEvolutionFinished(const GameEvents::EvolutionFinished& e) {
    // Normally reached through the event that OnReopenButton raises for this same ride, and it is
    // what saves the evolution.
    if (e.buildingId != GetBuildingId()) return;
    CheckUpgradeNotification();
    SaveWith(m_playerService, GetBuildingId(), Progress::SaveReason::COMPLETE_EVOLVE_ATTRACTION, true);
}

// ---- upgrade notice ----------------------------------------------------------------------------

int64_t Attraction::EvolutionCost() const {
    // Cost of the level after the current one. A 0 can mean no record, no manager or no further
    // level, so callers must not take it as a free evolution.
    auto record = Record();
    if (!record || !m_buildingsManager) return 0;
    auto next = m_buildingsManager->GetEvolutionByLevel(GetBuildingId(), record->evolutionLevel + 1);
    return next ? next->evolutionCost() : 0;
}

bool Attraction::HasEnoughCurrencyForEvolution() const {
    auto record = Record();
    if (!record || !m_buildingsManager || !m_currencyManager) return false;
    auto next = m_buildingsManager->GetEvolutionByLevel(GetBuildingId(), record->evolutionLevel + 1);
    // A cost below 1 counts as not affordable, because any balance would meet it and the evolve
    // sign would never go out.
    if (!next || next->evolutionCost() < 1) return false;
    return m_currencyManager->GetCurrency(m_currencyManager->GetCurrencyWithType(next->currencyType())) >= next->evolutionCost();
}

// The balance at which the upgrade sign lights up. While some module can still be upgraded it is
// the cheapest upgrade; after that it is the evolution's cost, provided the shards allow it. With
// a cheapest upgrade of 1200, a balance of 1200 is enough.
int64_t Attraction::GetCurrencyLimit() const {
    if (m_buildingsManager && !m_buildingsManager->AreAllModulesMaximized(GetBuildingId()))
        if (auto* modules = const_cast<Attraction*>(this)->GetModulesInfo()) return modules->MinUpgradeCost();
    if (m_buildingsManager && m_buildingsManager->CanEvolveWithShards(GetBuildingId()) && EvolutionCost() > 0) return EvolutionCost();
    // Nothing left to buy: the largest value keeps the comparison in CheckUpgradeNotification
    // false for any ordinary balance.
    return std::numeric_limits<int64_t>::max();
}

// Sends the hub two separate answers. The upgrade sign needs a working ride and the caller's
// verdict, while the evolve sign is worked out here from shards and currency and does not depend
// on the ride working. The return value covers only the first, and is given even without a hub.
bool Attraction::OnCurrencyUIChange(bool sufficient) {
    const bool show = sufficient && IsWorking();
    const bool canEvolve = m_buildingsManager && m_buildingsManager->CanEvolveWithShards(GetBuildingId()) && HasEnoughCurrencyForEvolution();
    if (m_buildingModule) m_buildingModule->UpdateNotificationState(show, canEvolve);
    return show;
}

void Attraction::CheckUpgradeNotification() {
    auto record = Record();
    if (!record || !m_buildingsManager || !m_currencyManager) return;
    const int32_t level = record->evolutionLevel;
    // At the top level there is no next evolution, so the last one supplies the currency type.
    // With a maximum of 5, level 3 looks at 4 and level 5 looks at 5.
    const int32_t wanted = level >= m_buildingsManager->GetMaxEvolutionLevel(GetBuildingId()) ? level : level + 1;
    auto evolution = m_buildingsManager->GetEvolutionByLevel(GetBuildingId(), wanted);
    // A ride without such an evolution weighs its soft currency.
    const Currency currency = evolution ? m_currencyManager->GetCurrencyWithType(evolution->currencyType())
                                        : m_currencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    OnCurrencyUIChange(m_currencyManager->GetCurrency(currency) >= GetCurrencyLimit());
}

// Reacts to a change of any currency, since the event's content is not read, and weighs both signs
// again. A ride without a hub has no signs to show and stops here.
void Attraction::OnCurrencyChanged(const GameEvents::CurrencyChanged&) {
    if (!m_buildingModule || !m_buildingsManager) return;
    m_buildingModule->UpdateEvolveState(m_buildingsManager->CanEvolveWithShards(GetBuildingId()) && HasEnoughCurrencyForEvolution());
    // The ride's own currency watcher: the upgrade sign follows the balance.
    CheckUpgradeNotification();
}

void Attraction::OnUpdateBuildingShardsLevel(const UpdateBuildingShardsLevelEvent& e) {
    if (e.buildingId == GetBuildingId()) CheckUpgradeNotification();
}

void Attraction::OnUpgradeMenuClosed(const GameEvents::UpgradeMenuClosed&) {}

void Attraction::OnBuildingUpgradedEvent(const GameEvents::BuildingUpgraded& e) {
    if (e.buildingId != GetBuildingId()) return;
    // A faster ride speeds up the run under way (and its vehicles) before the new values apply.
    if (e.moduleInfo && e.moduleInfo->statModified() == ModuleStat::BoostSpeed) ApplyBoostSpeedValues();
    ApplyModuleValues();
    OnBuildingUpgradedEffect();
}

void Attraction::OnBuildingUpgradedEffect() {
    // One upgrade effect at a time: the next upgrade plays none until the effect's particles have run.
    if (!m_upEffectFinish) return;
    const auto* templates = Templates();
    auto* pool = VFX::VFXPool::Instance();
    if (!templates || !pool || !templates->attractionUpgrade.RuntimeKeyIsValid()) return;
    const std::string name = templates->attractionUpgrade.address();
    auto* effect = pool->PlayEffect(name, transform());
    if (!effect) return;
    if (m_buildingModule) effect->transform()->SetLocalScale(m_buildingModule->upgradeParticlesScale);
    m_upEffectFinish = false;
    auto* particles = effect->GetComponent<Engine::ParticleSystem>();
    // The particles may sit on the effect's root or on one of its children, so both are tried.
    if (!particles) particles = effect->GetComponentInChildren<Engine::ParticleSystem>(true);
    // Remains 0 when the effect has no particles; the coroutine then waits 0 seconds before
    // returning the effect to the pool.
    float seconds = 0;
    if (particles) {
        particles->Play();
        seconds = particles->main.duration;
    }
    // Everything the coroutine needs is passed as a parameter, because parameters are copied into
    // its frame. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends. The effect travels as a reference that can be tested, since it may be destroyed during
    // the wait.
    StartCoroutine([](Attraction* self, std::string address, Engine::Ref<Engine::GameObject> played, float wait) -> Engine::Routine {
        co_await Engine::Wait::Seconds(wait);
        if (auto* go = played.Get(); go && !go->IsPendingDestroy())
            if (auto* vfx = VFX::VFXPool::Instance()) vfx->RecycleEffect(address, go);
        // Raised even if the effect has vanished meanwhile, so the next upgrade can play its own.
        self->m_upEffectFinish = true;
    }(this, name, Engine::Ref<Engine::GameObject>(effect), seconds));
}

void Attraction::ShowFeedback(int /*value*/) { PlayEffect("tokens"); }

// True when the ride or one of its parents is the preview object. Otherwise the answer is the
// manager's PlacingPreview(), which speaks for the manager as a whole and not for this ride in
// particular.
bool Attraction::IsSlotPreview() const {
    auto* slots = ParksSystem::SlotsManager::Instance();
    if (!slots) return false;
    if (auto* preview = slots->PreviewObject())
        for (auto* t = transform(); t; t = t->parent())
            if (t->gameObject() == preview) return true;
    return slots->PlacingPreview();
}

// Finds the confirm button the player can press right now, or null. The ride must be locked and
// initialised, the placement panel shown, and the button active together with its parents; a
// caller therefore has to ask again rather than keep the result.
Engine::Transform* Attraction::PlacementConfirmControl() {
    if (!m_locked || !m_isInitialized) return nullptr;
    // The buttons of a ride with a hub are searched from the hub, and those of a ride without one
    // from the ride itself.
    auto* owner = m_buildingModule ? m_buildingModule->gameObject() : gameObject();
    auto* buttons = owner ? owner->GetComponentInChildren<RideStepButtons>(true) : nullptr;
    auto* placement = buttons ? buttons->placement : nullptr;
    auto* confirm = placement && placement->IsShown() ? placement->confirmButton : nullptr;
    return confirm && confirm->gameObject()->activeInHierarchy() ? confirm->transform() : nullptr;
}

void Attraction::OnShowTokenFeedback(const GameEvents::ShowTokenFeedback& e) {
    // An event marked as an expansion is ignored even when its attraction id matches this ride.
    if (!e.expansion && e.attractionId == GetBuildingId()) PlayEffect("tokens");
}

}  // namespace Bustlefield::ParkBuildings

/*
 * Builds the catalogue of emotions from the configuration, tracks which of them the player has
 * unlocked, and sums the mood effects of buildings and mascots into rows for unlocking and for
 * display. Initialize subscribes to the game events and runs Process, which fills the catalogue
 * once configuration data is there. A placed building or mascot becomes an EmotionSummaryData, and
 * the components found in it go through UnlockEmotion. That method changes the stored list and the
 * m_unlockedEmotions flags together, then re-sorts the emotion lists. EmotionItem and EmotionPlate
 * turn summary rows into text.
 */
#include "Game/persistence/PlayerDataLoaded.h"
#include "Game/visitors/mood/EmotionManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

namespace {
size_t Idx(MoodComponent c) { return static_cast<size_t>(c); }
// Checked before a component read from a stored list or passed in by a caller indexes the arrays
// of MOOD_COMPONENT_LENGTH.
bool Valid(MoodComponent c) { return Idx(c) < MOOD_COMPONENT_LENGTH; }
}  // namespace

// Null while no configuration is loaded; CheckBuildingEmotions(id) treats that like an unknown
// building and unlocks nothing.
const VModules::GameConfiguration::ConfigLoader::Buildings* ConfigBuildingMoodRows::GetBuilding(const std::string& id) const {
    if (m_config == nullptr || !m_config->HasData()) return nullptr;
    return m_config->Data().GetBuildings(id);
}

// ---- EmotionSummaryData ----

namespace {

// Finds the component's row or appends one. The reference points into the vector, so it must be
// used before the next row is added.
EmotionData& RowOf(std::vector<EmotionData>& rows, MoodComponent c) {
    for (auto& r : rows)
        if (r.component == c) return r;
    rows.push_back(EmotionData{c});
    return rows.back();
}

// A fixed effect adds its one value to both ends: 5 together with a range of 2 to 4 gives 7 to 9.
// The next values are totals for the following level, not differences from the current one.
void AddEffect(EmotionData& row, const MoodEffect& e) {
    row.minValue += e.GetMinValue();
    row.maxValue += e.IsRange() ? e.GetMaxValue() : e.GetMinValue();
    // At the highest level there is no following one, so the lookup stays on that level instead of
    // running past it.
    const int next = std::min(e.GetLevel() + 1, e.GetMaxLevel());
    row.nextMinValue += e.GetMinValue(next);
    row.nextMaxValue += e.IsRange(next) ? e.GetMaxValue(next) : e.GetMinValue(next);
}

// Flattens nested groups depth first into one list. The pointers refer to effects inside the
// affector, which must stay alive and unchanged while the list is in use.
void CollectGroupEffects(const MoodAffector& a, std::vector<const MoodEffect*>& out) {
    if (a.GetMoodEffects())
        for (const auto& e : *a.GetMoodEffects()) out.push_back(&e);
    if (a.GetRandomEffects())
        for (const auto& g : *a.GetRandomEffects()) CollectGroupEffects(g, out);
}

// The mean over every alternative of the affector's groups; none without groups.
std::optional<EmotionData> EvaluateRandomEffects(const MoodAffector& a) {
    if (!a.GetRandomEffects() || a.GetRandomEffects()->empty()) return std::nullopt;
    // The divisor is the number of effects, not of groups: one group with effects 6 and 3 and
    // another with a single 9 give 18 / 3 = 6.
    std::vector<const MoodEffect*> effects;
    for (const auto& g : *a.GetRandomEffects()) CollectGroupEffects(g, effects);
    if (effects.empty()) return std::nullopt;
    EmotionData row{MoodComponent::Random};
    for (const auto* e : effects) AddEffect(row, *e);
    const float n = static_cast<float>(effects.size());
    row.minValue /= n;
    row.maxValue /= n;
    row.nextMinValue /= n;
    row.nextMaxValue /= n;
    return row;
}

}  // namespace

// includeAll drops the filter on displayed components by passing a null list. onlyForUnlocks is
// handed through and changes how random groups and negative effects are treated.
void EmotionSummaryData::InitFromBuilding(const BuildingMoodData& moodData, const std::vector<EmotionEvent>& eventsToCount,
                                          bool includeAll, bool onlyForUnlocks) {
    std::vector<EmotionEvent> events = eventsToCount;
    // A passive building affects visitors through WhileQueueing, so that event is counted even if
    // the caller's list leaves it out, as GetIntendedAttractionEvents does. The check keeps it
    // from being counted twice.
    if (moodData.IsPassive() &&
        std::find(events.begin(), events.end(), EmotionEvent::WhileQueueing) == events.end())
        events.push_back(EmotionEvent::WhileQueueing);
    std::vector<const MoodAffector*> affectors;
    for (auto ev : events)
        if (const auto* a = moodData.GetMoodAffector(ev)) affectors.push_back(a);
    InitFromAffectors(affectors, includeAll ? nullptr : &moodData.GetMoodComponentsToDisplay(), onlyForUnlocks);
}

void EmotionSummaryData::InitFromAffector(const MoodAffector& affector, const std::vector<MoodComponent>* componentsToList,
                                          bool onlyForUnlocks) {
    InitFromAffectors({&affector}, componentsToList, onlyForUnlocks);
}

// Works in two steps: effects are first summed per component over the given affectors, then the
// rows are filtered and ordered into m_emotionData, replacing what was there. Effects of 5 and 3
// on one component become a single row of 8. Null affectors are skipped.
void EmotionSummaryData::InitFromAffectors(const std::vector<const MoodAffector*>& affectors,
                                           const std::vector<MoodComponent>* componentsToList, bool onlyForUnlocks) {
    std::vector<EmotionData> rows;
    std::vector<EmotionSummaryData> separate;
    std::optional<EmotionData> random;
    for (const auto* a : affectors) {
        if (a == nullptr) continue;
        // For unlocks the real components inside the alternatives matter, so each group gets its
        // own summary, recursively. For display the groups are averaged into a Random row, which
        // names no component and could unlock nothing.
        if (onlyForUnlocks) {
            if (a->GetRandomEffects())
                for (const auto& g : *a->GetRandomEffects()) {
                    EmotionSummaryData sub;
                    sub.InitFromAffector(g, componentsToList, true);
                    separate.push_back(std::move(sub));
                }
        } else if (auto r = EvaluateRandomEffects(*a); r && !r->IsEmpty()) {
            // One Random row per summary: alternatives of several affectors add up, as
            // each of them applies one of its alternatives.
            if (!random) random = EmotionData{MoodComponent::Random};
            // If one affector averages 4 and another 6, the shared Random row shows 10.
            random->minValue += r->minValue;
            random->maxValue += r->maxValue;
            random->nextMinValue += r->nextMinValue;
            random->nextMaxValue += r->nextMaxValue;
        }
        if (a->GetMoodEffects())
            for (const auto& e : *a->GetMoodEffects()) {
                if (e.IsEmpty()) continue;
                // A drawback unlocks nothing. The test looks at the lower end, so a range of -2 to
                // 5 is left out as well.
                if (onlyForUnlocks && e.GetMinValue() < 0.0f) continue;
                AddEffect(RowOf(rows, e.moodComponent), e);
            }
    }
    // Added after the loop, so the Random row comes behind the component rows when no list is
    // given.
    if (random) rows.push_back(*random);
    m_emotionData.clear();
    if (componentsToList) {
        // The outer loop runs over the list, so the rows take the order of componentsToList and
        // not the order in which the effects were met.
        for (auto c : *componentsToList)
            for (const auto& r : rows)
                if (r.component == c && !r.IsEmpty()) m_emotionData.push_back(r);
        // The alternatives row is no component of the list but belongs on every plate.
        for (const auto& r : rows)
            if (r.component == MoodComponent::Random && !r.IsEmpty()) m_emotionData.push_back(r);
    } else {
        for (const auto& r : rows)
            if (!r.IsEmpty()) m_emotionData.push_back(r);
    }
    // Must come after m_emotionData has been cleared and filled, or the groups' rows would be
    // lost. They were already filtered by the same list in the recursive call.
    for (const auto& s : separate) MergeWithData(s);
}

// A blocked component without a row gets one here, so it shows up in the summary even though no
// effect touches it.
void EmotionSummaryData::UpdateWithBlocked(const std::vector<MoodComponent>& components) {
    for (auto c : components) RowOf(m_emotionData, c).isBlocked = true;
}

// Rows for the same component are added up and the others are appended in their order. A row
// blocked on either side stays blocked.
void EmotionSummaryData::MergeWithData(const EmotionSummaryData& other) {
    for (const auto& o : other.m_emotionData) {
        auto it = std::find_if(m_emotionData.begin(), m_emotionData.end(),
                               [&](const EmotionData& r) { return r.component == o.component; });
        if (it == m_emotionData.end()) {
            m_emotionData.push_back(o);
            continue;
        }
        it->minValue += o.minValue;
        it->maxValue += o.maxValue;
        it->nextMinValue += o.nextMinValue;
        it->nextMaxValue += o.nextMaxValue;
        it->isBlocked = it->isBlocked || o.isBlocked;
    }
}

// ---- EmotionManager ----

std::vector<MoodComponent>& PlayerUnlockedEmotions::UnlockedEmotions() {
    // Before the save is read there is no record to write into; such unlocks last the session.
    if (!m_player || !m_player->IsPlayerDataLoaded()) return m_fallback;
    // The list in the progress record is optional and may not exist yet. It is created here, so
    // that the returned reference writes straight into the record.
    auto& list = m_player->Progress().unlockedEmotions;
    if (!list) list.emplace();
    return *list;
}

// The constructor takes plain pointers, so both helpers are made first and handed to the manager's
// owning members afterwards. Moving a unique_ptr does not move its object, so the pointers the
// manager already holds stay valid.
std::shared_ptr<EmotionManager> EmotionManager::Create(const Config* config,
                                                       const ParksSystem::ICurrentParkProvider* parks,
                                                       Progress::IPlayerService* player) {
    auto unlocks = std::make_unique<PlayerUnlockedEmotions>(player);
    auto buildings = std::make_unique<ConfigBuildingMoodRows>(config);
    auto manager = std::make_shared<EmotionManager>(config, parks, unlocks.get(), buildings.get());
    manager->m_ownedUnlocks = std::move(unlocks);
    manager->m_ownedBuildings = std::move(buildings);
    manager->m_playerService = player;
    return manager;
}

// Can be called again: the subscriptions are made only while there are none, and Process returns
// at once when the catalogue is built. If configuration data was missing the first time, a later
// call can still build it.
void EmotionManager::Initialize() {
    if (m_subscriptions.Empty()) {
        m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &EmotionManager::OnBuildingPlaced);
        m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &EmotionManager::OnParkInitialisedEvent);
        m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &EmotionManager::OnMascotPlaced);
        m_subscriptions.Listen<GameEvents::BoostEffectUpdatedEvent>(this, &EmotionManager::OnBoostEffectUpdated);
        m_subscriptions.Listen<GameEvents::PremiumBuildingInstalled>(this, &EmotionManager::OnPremiumBuildingInstalled);
        // The callback captures this. The hook object is passed along with it and is released in
        // Dispose, together with the subscriptions.
        m_parkDataHook = std::make_shared<int>(0);
        if (m_playerService)
            Progress::ChainPlayerCurrentParkDataLoaded(*m_playerService, m_parkDataHook,
                                                       [this](const std::string& parkId) { OnPlayerCurrentParkDataLoaded(parkId); });
    }
    Process();
}

// The catalogue is cleared even if nothing was subscribed. Afterwards Initialize can start over,
// since both of its guards are reset.
void EmotionManager::Dispose() {
    Clear();
    if (m_subscriptions.Empty()) return;
    m_subscriptions.Clear();
    m_parkDataHook.reset();
}

// The order matters: the catalogue has to exist before unlocks are checked, and the flags must
// mirror the loaded list before UnlockEmotion compares against them. Chains are loaded last, from
// the finished catalogue.
void EmotionManager::OnPlayerCurrentParkDataLoaded(const std::string&) {
    m_playerCurrentParkDataLoaded = true;
    Process();
    // The save may have been read after this service was made: its list is the truth now (the
    // starting and building checks below unlock again what was only kept for the session).
    m_unlockedEmotions.fill(false);
    if (m_unlocks)
        for (auto c : m_unlocks->UnlockedEmotions())
            if (Valid(c)) m_unlockedEmotions[Idx(c)] = true;
    // The flags were replaced as a whole, without UnlockEmotion and its sorting, so the lists have
    // to be put in order here.
    SortAll();
    std::vector<std::string> attractions, decorations;
    // Without loaded player data or a current park both lists stay empty, and only the starting
    // emotions are checked.
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (const auto& park = m_playerService->Progress().currentParkData) {
            attractions = park->GetPlacedAttractionIDs();
            if (const auto* d = park->GetPlacedDecorationIDs()) decorations.assign(d->begin(), d->end());
        }
    OnCurrentParkDataLoaded(attractions, decorations);
    UnlockStartingEmotions();
    LoadEmotionAffectors();
    LogCatalogue();
}

// Uses the row carried by the event, so no lookup by id is needed. The mood data is temporary and
// built without module stats, as only the building's own effects count for unlocking.
void EmotionManager::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (!e.building) return;
    BuildingMoodData moodData(this);
    moodData.Init(*e.building, nullptr);
    CheckBuildingEmotions(moodData);
}

// The buildings the level author placed in the open areas count as placed from the start;
// then the park's starting unlocks and chains follow the park.
void EmotionManager::OnParkInitialisedEvent(const GameEvents::ParkInitialised& e) {
    // A new park starts without the last park's placed trophies; its own announce theirs as they start.
    m_emotionBoost = 1.0f;
    // An event without a layout counts as a park with no preinstalled buildings; its starting
    // emotions and chains are still handled.
    OnParkInitialised(e.parkLayout ? e.parkLayout->GetPreinstalledBuildings() : std::vector<std::string>{});
    LogCatalogue();
}

void EmotionManager::OnBoostEffectUpdated(const GameEvents::BoostEffectUpdatedEvent& e) {
    if (e.effect == Gacha::MascotEffect::BoostDecoEffect && e.value > 0.f) m_emotionBoost = e.value;
}

void EmotionManager::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    if (e.mascot) CheckMascotEmotions(*e.mascot);
}

void EmotionManager::OnPremiumBuildingInstalled(const GameEvents::PremiumBuildingInstalled& e) {
    CheckBuildingEmotions(e.buildingId);
}

void EmotionManager::LogCatalogue() const {
    auto id = m_parks ? m_parks->CurrentParkId() : std::nullopt;
    const auto* list = GetEmotionsListForCurrentPark();
    std::vector<std::string> names;
    // A null list means no current park or one the catalogue does not know, and is logged as "no
    // emotions". A known park with an empty list logs nothing after the colon.
    if (list)
        for (auto c : *list)
            names.push_back(fmt::format("{} \"{}\"{}", ToString(c), GetEmotionName(c), IsEmotionUnlocked(c) ? "" : " (locked)"));
    BFTLogger::Log(fmt::format("EmotionManager: emotion catalogue of {} rows; park {}: {}", m_emotionList.size(),
                               id.value_or("(none)"), list ? fmt::format("{}", fmt::join(names, ", ")) : "no emotions"));
}

EmotionManager::EmotionManager(const Config* config, const ParksSystem::ICurrentParkProvider* parks,
                               IUnlockedEmotionsStore* unlocks, const IBuildingMoodRows* buildings)
    : m_config(config), m_parks(parks), m_unlocks(unlocks), m_buildings(buildings) {
    // The flags are a quick copy of the stored list. Entries outside the component range are
    // ignored here but remain in the store.
    if (m_unlocks)
        for (auto c : m_unlocks->UnlockedEmotions())
            if (Valid(c)) m_unlockedEmotions[Idx(c)] = true;
}

// The unlocked flags are not touched, so unlocks survive a rebuild of the catalogue. With
// m_positiveEmotions reset, IsPositiveEmotion answers true until the next ProcessConfig.
void EmotionManager::Clear() {
    m_emotionsListByPark.clear();
    m_emotionsData.clear();
    m_criticals.clear();
    m_positiveEmotions.reset();
    m_emotionList.clear();
    m_moodStages.clear();
    m_processed = false;
}

void EmotionManager::Process() {
    // m_processed is set only at the end of a successful ProcessConfig, so a call made before the
    // configuration has data leaves the way open for another try.
    if (m_processed) return;
    ProcessConfig();
    if (m_processed) {
        // The saved park is already current when the context starts: its starting unlocks and
        // chains are ready before the first visitor arrives.
        if (GetEmotionsListForCurrentPark()) {
            UnlockStartingEmotions();
            LoadEmotionAffectors();
        }
        LogCatalogue();
    }
}

void EmotionManager::ProcessConfig() {
    if (m_config == nullptr || !m_config->HasData()) {
        BFTLogger::LogError("EmotionManager: no configuration to build the emotion catalogue from");
        return;
    }
    const auto& data = m_config->Data();
    // The bare index creates an empty list for each park, so a park without emotions can be told
    // from an unknown one, for which GetEmotionsListForPark returns null.
    for (const auto& park : data.parksContent) m_emotionsListByPark[park.id];
    m_positiveEmotions.emplace();
    // Components without an Emotions row keep false, so once the catalogue exists they count as
    // not positive.
    m_positiveEmotions->fill(false);
    for (const auto& row : data.emotions) {
        auto c = ParseMoodComponent(row.id);
        if (!c || *c == MoodComponent::None || *c == MoodComponent::Random) {
            // A wrong row must not take a slot of a real component: it is left out.
            BFTLogger::LogError("Emotions row \"" + row.id + "\" is no mood component; the row is skipped");
            continue;
        }
        if (m_emotionsData.count(*c)) {
            BFTLogger::LogError("Emotions row \"" + row.id + "\" appears twice; the first row is kept");
            continue;
        }
        // Only a pointer into the configuration is kept, so that data must outlive the catalogue
        // and its rows must not move.
        m_emotionsData[*c] = &row;
        // If two rows share a critical state, the later row becomes the answer of
        // GetComponentFromCriticalState.
        m_criticals[row.criticalState] = *c;
        (*m_positiveEmotions)[Idx(*c)] = row.isPositive;
        m_emotionList.push_back(*c);
        for (const auto& park : data.parksContent)
            if (std::find(park.emotionIds.begin(), park.emotionIds.end(), row.id) != park.emotionIds.end())
                m_emotionsListByPark[park.id].push_back(*c);
    }
    // The loop above starts from the Emotions rows and never meets a park id that has none, so
    // this second pass looks from the park's side. It only logs; the lists are not changed.
    for (const auto& park : data.parksContent)
        for (const auto& id : park.emotionIds) {
            auto c = ParseMoodComponent(id);
            if (!c || !m_emotionsData.count(*c))
                BFTLogger::LogError("ParksContent " + park.id + ": emotion id \"" + id +
                                    "\" has no Emotions row; the park goes without it");
        }
    // The leading 0 opens the first stage. Configured stages of 30 and 60 give {0, 30, 60}, three
    // ranges for GetRangeIdFromMood; without settings there is just one.
    m_moodStages = {0};
    if (const auto* s = m_config->SettingsConfig()) {
        m_moodStages.insert(m_moodStages.end(), s->visitorMoodVisualStages.begin(), s->visitorMoodVisualStages.end());
        m_coldMovementCoefficients = Configs::ConfigParser::ParseColdMovementSettings(s->coldMovementCoefficients);
        m_frozenMovementCoefficient = s->frozenMovementCoefficient;
    }
    m_processed = true;
    // Sorting comes last because it reads the display order from the rows collected above.
    SortAll();
}

// Unlocked emotions come first, whatever their display order: an unlocked one with order 5 stands
// before a locked one with order 1. The sort is stable, so equal entries keep their relative
// order.
void EmotionManager::SortEmotionList(std::vector<MoodComponent>& list) const {
    std::stable_sort(list.begin(), list.end(), [this](MoodComponent a, MoodComponent b) {
        const bool ua = IsEmotionUnlocked(a), ub = IsEmotionUnlocked(b);
        if (ua != ub) return ua;
        const auto* ra = GetRow(a);
        const auto* rb = GetRow(b);
        return (ra ? ra->displayOrder : 0) < (rb ? rb->displayOrder : 0);
    });
}

void EmotionManager::SortAll() {
    SortEmotionList(m_emotionList);
    for (auto& [id, list] : m_emotionsListByPark) SortEmotionList(list);
}

// The same building may be placed several times in a park, but one check per id is enough, so
// repeated ids are skipped.
void EmotionManager::OnParkInitialised(const std::vector<std::string>& preinstalledBuildingIds) {
    std::vector<std::string> seen;
    for (const auto& id : preinstalledBuildingIds) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        CheckBuildingEmotions(id);
    }
    UnlockStartingEmotions();
    LoadEmotionAffectors();
}

void EmotionManager::OnCurrentParkDataLoaded(const std::vector<std::string>& placedAttractionIds,
                                             const std::vector<std::string>& placedDecorationIds) {
    // The checks need the catalogue for sorting and names, so it is built first if that has not
    // happened yet.
    Process();
    for (const auto& id : placedAttractionIds) CheckBuildingEmotions(id);
    for (const auto& id : placedDecorationIds) {
        // The decoration list can hold mascot ids as well. The mascot table is asked first, and
        // only ids not found there are looked up as buildings.
        const auto* mascot = (m_config && m_config->HasData()) ? m_config->Data().GetMascots(id) : nullptr;
        if (mascot)
            CheckMascotEmotions(*mascot);
        else
            CheckBuildingEmotions(id);
    }
}

// The result points into m_emotionsListByPark: Clear invalidates it and an unlock reorders its
// contents, so a caller that unlocks while iterating needs a copy.
const std::vector<MoodComponent>* EmotionManager::GetEmotionsListForPark(const std::string& parkId) const {
    auto it = m_emotionsListByPark.find(parkId);
    return it == m_emotionsListByPark.end() ? nullptr : &it->second;
}

const std::vector<MoodComponent>* EmotionManager::GetEmotionsListForCurrentPark() const {
    if (m_parks == nullptr) return nullptr;
    auto id = m_parks->CurrentParkId();
    return id ? GetEmotionsListForPark(*id) : nullptr;
}

bool EmotionManager::EmotionPresentInTheCurrentPark(MoodComponent component) const {
    // Random stands for a mix of components and belongs to no park's list, so it is accepted
    // everywhere.
    if (component == MoodComponent::Random) return true;
    const auto* list = GetEmotionsListForCurrentPark();
    return list && std::find(list->begin(), list->end(), component) != list->end();
}

bool EmotionManager::IsPositiveEmotion(MoodComponent component) const {
    // Before the catalogue is built nothing is known to be negative, so the answer is true.
    if (component == MoodComponent::Random || !m_positiveEmotions) return true;
    return Valid(component) && (*m_positiveEmotions)[Idx(component)];
}

std::vector<MoodComponent> EmotionManager::GetPositiveEmotionsList() const {
    std::vector<MoodComponent> out;
    for (auto c : m_emotionList)
        if (IsPositiveEmotion(c)) out.push_back(c);
    return out;
}

const EmotionManager::Emotions* EmotionManager::GetRow(MoodComponent component) const {
    auto it = m_emotionsData.find(component);
    return it == m_emotionsData.end() ? nullptr : it->second;
}

// Falls back to the component's own name when it has no row, and to the untranslated visual name
// while no translator is set.
std::string EmotionManager::GetEmotionName(MoodComponent component) const {
    const auto* row = GetRow(component);
    if (!row) return std::string(ToString(component));
    return m_translate ? m_translate(row->visualName) : row->visualName;
}

int EmotionManager::GetPriority(MoodComponent component) const {
    const auto* row = GetRow(component);
    return row ? row->priority : 0;
}

// Gives None for a state that no row uses; GetCriticalStateFromComponent does the reverse lookup
// through the row.
MoodComponent EmotionManager::GetComponentFromCriticalState(EmotionCriticalState state) const {
    auto it = m_criticals.find(state);
    return it == m_criticals.end() ? MoodComponent::None : it->second;
}

EmotionCriticalState EmotionManager::GetCriticalStateFromComponent(MoodComponent component) const {
    const auto* row = GetRow(component);
    return row ? row->criticalState : EmotionCriticalState::None;
}

bool EmotionManager::NeedToDisplayInVisitor(MoodComponent component) const {
    const auto* row = GetRow(component);
    return row && row->showInVisitor;
}

// Unknown names and components missing from the current park are dropped without a message, so the
// result can be shorter than the input. Repeated names stay repeated.
std::vector<MoodComponent> EmotionManager::GetEmotionComponents(const std::vector<std::string>& names) const {
    std::vector<MoodComponent> out;
    for (const auto& n : names)
        if (auto c = ParseMoodComponent(n); c && EmotionPresentInTheCurrentPark(*c)) out.push_back(*c);
    return out;
}

const std::vector<EmotionEvent>& EmotionManager::GetAttractionEvents() {
    static const std::vector<EmotionEvent> events{EmotionEvent::OnEnter,        EmotionEvent::WhileQueueing,
                                                  EmotionEvent::OnService,      EmotionEvent::WhileServicing,
                                                  EmotionEvent::OnStopService, EmotionEvent::OnRejected,
                                                  EmotionEvent::ItemEffect};
    return events;
}

// Differs from GetAttractionEvents by leaving out WhileQueueing and OnRejected. A passive building
// still gets WhileQueueing back in InitFromBuilding.
const std::vector<EmotionEvent>& EmotionManager::GetIntendedAttractionEvents() {
    static const std::vector<EmotionEvent> events{EmotionEvent::OnEnter, EmotionEvent::OnService,
                                                  EmotionEvent::WhileServicing, EmotionEvent::OnStopService,
                                                  EmotionEvent::ItemEffect};
    return events;
}

std::string EmotionManager::GetCurrentParkSettingsId() const {
    if (!m_parks || !m_config || !m_config->HasData()) return {};
    auto id = m_parks->CurrentParkId();
    if (!id) return {};
    const auto* park = m_config->Data().GetParks(*id);
    return park ? park->emotionVisualSettings : std::string();
}

bool EmotionManager::IsEmotionUnlocked(MoodComponent component) const {
    return Valid(component) && m_unlockedEmotions[Idx(component)];
}

// Random, out of range and already unlocked components are turned away first, so this method never
// adds a component twice to the store. The flag must be set before SortAll, which places unlocked
// emotions first.
void EmotionManager::UnlockEmotion(MoodComponent component) {
    if (component == MoodComponent::Random || !Valid(component) || IsEmotionUnlocked(component)) return;
    if (m_unlocks) m_unlocks->UnlockedEmotions().push_back(component);
    m_unlockedEmotions[Idx(component)] = true;
    BFTLogger::Log("EmotionManager: emotion unlocked: " + std::string(ToString(component)));
    SortAll();
}

void EmotionManager::UnlockStartingEmotions() {
    const auto* list = GetEmotionsListForCurrentPark();
    if (!list) return;
    const auto copy = *list;  // unlocking re-sorts the list
    for (auto c : copy)
        if (const auto* row = GetRow(c); row && row->startsUnlocked && !IsEmotionUnlocked(c)) UnlockEmotion(c);
}

void EmotionManager::CheckBuildingEmotions(const std::string& buildingId) {
    const auto* row = m_buildings ? m_buildings->GetBuilding(buildingId) : nullptr;
    if (!row) return;
    BuildingMoodData moodData(this);
    moodData.Init(*row, nullptr);
    CheckBuildingEmotions(moodData);
}

// Looks at the full set of attraction events and ignores the display filter, so an emotion can be
// unlocked by an effect that is not shown for the building. An effect of 5 on one component and -3
// on another unlocks only the first.
void EmotionManager::CheckBuildingEmotions(const BuildingMoodData& moodData) {
    EmotionSummaryData summary;
    summary.InitFromBuilding(moodData, GetAttractionEvents(), true, true);
    CheckUnlockEmotions(summary);
}

void EmotionManager::CheckMascotEmotions(const VModules::GameConfiguration::ConfigLoader::Mascots& mascot) {
    // A mascot without an effect text has nothing to unlock, so no affector is parsed for it.
    if (mascot.emotionEffect.empty()) return;
    MoodAffector affector(this);
    affector.InitFromConfig(mascot.emotionEffect, {"mascots", mascot.id, "emotionEffect"});
    EmotionSummaryData summary;
    summary.InitFromAffector(affector, nullptr, true);
    CheckUnlockEmotions(summary);
}

void EmotionManager::CheckUnlockEmotions(const EmotionSummaryData& summary) {
    if (summary.IsEmpty()) return;
    for (const auto& row : summary.GetData())
        if (!IsEmotionUnlocked(row.component)) UnlockEmotion(row.component);
}

int EmotionManager::GetUnlockedVisibleEmotionsCount() const {
    int n = 0;
    if (const auto* list = GetEmotionsListForCurrentPark())
        for (auto c : *list)
            if (NeedToDisplayInVisitor(c) && IsEmotionUnlocked(c)) ++n;
    return n;
}

// Only the current park's starting emotions come back. Those earned through placed buildings stay
// locked until a later check meets the buildings again.
void EmotionManager::ResetUnlockedEmotions() {
    if (m_unlocks) m_unlocks->UnlockedEmotions().clear();
    m_unlockedEmotions.fill(false);
    UnlockStartingEmotions();
    // Needed even after UnlockStartingEmotions, which sorts only if it unlocks something; with
    // nothing to unlock the lists would keep the order from before the reset.
    SortAll();
}

void EmotionManager::LoadEmotionAffector(const std::string& text, EmotionEvent event,
                                         std::array<std::optional<MoodAffector>, EMOTION_EVENT_LENGTH>& slots,
                                         const DataPlace& place) const {
    // No text leaves the slot empty, which GetMoodAffector reports as null.
    if (text.empty()) return;
    auto& slot = slots[static_cast<size_t>(event)];
    slot.emplace(this);
    slot->InitFromConfig(text, place);
}

// Rebuilds the chains for the whole catalogue, not just the current park. Pointers obtained
// earlier from GetMoodAffector must not be used after this call.
void EmotionManager::LoadEmotionAffectors() {
    // Emptied first because LoadEmotionAffector does not touch a slot whose text is empty, so an
    // older affector would stay in place.
    for (auto& slots : m_emotionAffectors)
        for (auto& s : slots) s.reset();
    for (auto c : m_emotionList) {
        const auto* row = GetRow(c);
        if (!row) continue;
        auto& slots = m_emotionAffectors[Idx(c)];
        LoadEmotionAffector(row->onPositiveValue, EmotionEvent::OnEmotionIncreased, slots, {"emotions", row->id, "onPositiveValue"});
        LoadEmotionAffector(row->whilePositiveValue, EmotionEvent::WhileEmotionPresent, slots,
                            {"emotions", row->id, "whilePositiveValue"});
        LoadEmotionAffector(row->onCriticalValue, EmotionEvent::OnEmotionCritical, slots, {"emotions", row->id, "onCriticalValue"});
        LoadEmotionAffector(row->whileCriticalValue, EmotionEvent::WhileEmotionCritical, slots,
                            {"emotions", row->id, "whileCriticalValue"});
    }
}

// The component is checked but the event is not: it must be below EMOTION_EVENT_LENGTH.
const MoodAffector* EmotionManager::GetMoodAffector(MoodComponent component, EmotionEvent event) const {
    if (!Valid(component)) return nullptr;
    const auto& slot = m_emotionAffectors[Idx(component)][static_cast<size_t>(event)];
    return slot ? &*slot : nullptr;
}

void EmotionManager::ApplyMoodAffectors(MoodComponent component, EmotionEvent event, VisitorMood* mood, bool isPerSecond,
                                        float timeDelta) const {
    const auto* a = GetMoodAffector(component, event);
    if (a == nullptr || a->IsEmpty()) return;
    // Chains never propagate further and only touch unlocked emotions: one step per change.
    a->ApplyToVisitorMood(mood, isPerSecond, timeDelta, true, true, false, false);
}

// Made for display: the building's own component filter applies and random groups appear as one
// averaged row. A null building and one without effects to show both give no value.
std::optional<std::vector<EmotionData>> EmotionManager::GetEmotionData(const BuildingMoodData* moodData) const {
    if (!moodData) return std::nullopt;
    EmotionSummaryData summary;
    summary.InitFromBuilding(*moodData, GetIntendedAttractionEvents(), false, false);
    if (summary.IsEmpty()) return std::nullopt;
    return summary.GetData();
}

// Stages must be in rising order, as the first bound above the value decides. With {0, 30, 60}, 45
// gives 1, exactly 60 gives 2, and a negative mood gives 0.
int EmotionManager::GetRangeIdFromMood(float value) const {
    if (m_moodStages.empty()) return 0;
    const int n = static_cast<int>(m_moodStages.size()) - 1;
    for (int i = 0; i < n; ++i)
        if (value < static_cast<float>(m_moodStages[static_cast<size_t>(i) + 1])) return i;
    return n;
}

// 1 means unchanged speed, used without cold and when no settings were parsed. From 100 on the
// separate frozen value applies, so the parsed coefficients are asked only strictly between 0 and
// 100.
float EmotionManager::GetColdMovementCoefficient(float cold) const {
    if (cold <= 0.0f) return 1.0f;
    if (cold >= 100.0f) return m_frozenMovementCoefficient;
    return m_coldMovementCoefficients ? m_coldMovementCoefficients->GetMovementCoefficient(cold) : 1.0f;
}

// ---- EmotionItem / EmotionPlate ----

std::string EmotionItem::GetArrowString(bool increase, bool isPositive) const {
    // The colour is padded to eight hex digits, so one that begins with zeros keeps its full width
    // in the tag.
    return fmt::format("<sprite index={} color=#{:08X}>", increase ? 9 : 10, GetColor(increase, isPositive));
}

void EmotionItem::Init(const EmotionManager* em, MoodComponent c, float minValue, float maxValue, bool hideArrows,
                       float minIncrease, float maxIncrease, bool isBlocked, const std::string& postfix) {
    component = c;
    blocked = isBlocked;
    active = true;
    // Only the values are limited to -100 to 100; the increases are shown as given.
    minValue = std::clamp(minValue, -100.0f, 100.0f);
    maxValue = std::clamp(maxValue, -100.0f, 100.0f);
    const bool positive = c == MoodComponent::Random || em == nullptr || em->IsPositiveEmotion(c);
    m_name = (m_displayName && em) ? em->GetEmotionName(c) : std::string();
    // With nothing to show the text is emptied so that a reused item does not keep its old one.
    // The item stays active and keeps its name.
    if (minValue == 0.0f && maxValue == 0.0f && minIncrease == 0.0f && maxIncrease == 0.0f) {
        m_text.clear();
        return;
    }
    if (minIncrease != 0.0f || maxIncrease != 0.0f) {
        // A drawback that grows is shown as a larger amount: with arrows on, value -5 and increase
        // -2 appear as 5 with +2 behind it.
        if (minValue < 0.0f && minIncrease < 0.0f) {
            minIncrease = std::fabs(minIncrease);
            maxIncrease = std::fabs(maxIncrease);
        }
        float shown = hideArrows ? minValue : std::fabs(minValue);
        // With an increase given, only the lower value is shown and no arrow is added. The last
        // argument picks the down colour when a component that is not positive goes up.
        Init(fmt::format("{}", shown), minIncrease, maxIncrease, false, postfix, !positive && minIncrease > 0.0f);
        return;
    }
    const float a = hideArrows ? minValue : std::fabs(minValue);
    const float b = hideArrows ? maxValue : std::fabs(maxValue);
    // Dropping the sign can swap the ends, so they are ordered again: -10 to -5 becomes 10 and 5
    // and is written 5-10. Equal ends are written once.
    m_text = minValue < maxValue ? fmt::format("{}-{}", std::min(a, b), std::max(a, b)) : fmt::format("{}", a);
    if (!hideArrows) m_text += GetArrowString(minValue > 0.0f, positive);
}

// The suffix follows both the value and the increase: value 10 with an increase of 5 in percent
// reads 10% and then +5%.
void EmotionItem::Init(const std::string& value, float minIncrease, float maxIncrease, bool isPercent,
                       const std::string& postfix, bool isNegative) {
    active = true;
    const std::string suffix = (isPercent ? "%" : "") + postfix;
    m_text = value + suffix;
    if (minIncrease != 0.0f || maxIncrease != 0.0f) {
        m_text += fmt::format(" <color=#{:08X}>", isNegative ? m_downColor : m_upColor);
        // A negative number already brings its own minus sign, so only a positive one needs a sign
        // written.
        if (minIncrease > 0.0f) m_text += "+";
        m_text += minIncrease != maxIncrease ? fmt::format("{}-{}", minIncrease, maxIncrease) : fmt::format("{}", minIncrease);
        m_text += suffix;
    }
}

void EmotionPlate::AddEmotion(const EmotionManager* em, MoodComponent c, float minValue, float maxValue) {
    // Items are reused from one Init to the next, and a new one is made only when a summary has
    // more rows than any before it on this plate.
    if (m_nextIdx >= m_precreatedItems.size()) m_precreatedItems.emplace_back();
    m_precreatedItems[m_nextIdx++].Init(em, c, minValue, maxValue, false, 0.0f, 0.0f, false, "");
}

void EmotionPlate::Init(const EmotionManager* em, const EmotionSummaryData* summary) {
    m_nextIdx = 0;
    if (summary && !summary->IsEmpty())
        for (const auto& row : summary->GetData()) AddEmotion(em, row.component, row.minValue, row.maxValue);
    // Items left over from a longer summary are hidden, not removed. With a null or empty summary
    // this hides the whole plate.
    for (size_t i = m_nextIdx; i < m_precreatedItems.size(); ++i) m_precreatedItems[i].active = false;
}

}  // namespace Bustlefield::Visitors

/*
 * Switches a park's ready-placed buildings, and the labels that announce them, on or off as areas
 * open, are previewed or have their preview cancelled. Initialize indexes the level's objects by
 * name and then subscribes; the event handlers reduce their event to show and preview flags and
 * pass them to UnlockByExpansionId, which does the switching. Several areas may list the same
 * building, so the two paths that can hide one first collect the names an open area still needs.
 * Labels remember their last title and level, which lets them redraw themselves when the language
 * changes.
 */
#include "Game/parks/expansions/UnlockableBuildings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Engine/UI/UI.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IPreviewableBuilding.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::Localization::Localization;

namespace {
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// ---- PreviewBuildingUI ------------------------------------------------------------------------
void PreviewBuildingUI::DisplayText(const std::string& titleId, int unlockLevel) {
    // Stored before drawing because ShowText also runs without arguments, from OnEnable and on a
    // language change.
    m_title = titleId;
    m_unlockLevel = unlockLevel;
    ShowText();
}

void PreviewBuildingUI::ShowText() {
    // An empty title or a level of 0 counts as not set: the matching text keeps what it had. This
    // covers OnEnable running before the first DisplayText.
    if (!m_title.empty() && buildingTitle) buildingTitle->SetText(Localization::GetTranslation(m_title));
    if (m_unlockLevel != 0 && unlockTitle) {
        unlockTitle->SetText(StringExtension::FormatPlaceholders(VModules::Localization::Tr(TextKeys::EXPAND_N_TIMES_TO_UNLOCK),
                                                                 {std::to_string(m_unlockLevel)}));
    }
}

void PreviewBuildingUI::OnEnable() {
    // The flag keeps a single registration when OnEnable runs twice in a row. The callback
    // captures this, so OnDisable has to remove it before the label goes away.
    if (m_listening) return;
    m_listening = true;
    Localization::AddLanguageChangedListener(this, [this] { ShowText(); });
    // The language may have changed while the label was not listening, so the text is translated
    // afresh.
    ShowText();
}

void PreviewBuildingUI::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    Localization::RemoveLanguageChangedListener(this);
}

// ---- ParkExpansionUnlockableHandler -----------------------------------------------------------
void ParkExpansionUnlockableHandler::Construct(IParkExpansionsManager* expansions, Progress::IPlayerService* playerService,
                                               IUnlockableBuildingsCatalogue* catalogue) {
    m_parkExpansionsManager = expansions;
    m_playerService = playerService;
    m_catalogue = catalogue;
}

void ParkExpansionUnlockableHandler::Initialize() {
    m_subscriptions.Clear();  // once, even when asked twice
    for (auto* go : m_listUnlockable)
        if (go) {
            // If two objects share a name, the map keeps the later one; the earlier is still
            // hidden here and can no longer be reached by name.
            m_unlockableDictionary[go->name()] = go;
            go->SetActive(false);
        }
    for (auto* label : m_listPreview)
        if (label) m_unlockablePreviewDictionary[label->gameObject()->name()] = label;
    // Subscribing comes last, so that no handler can meet half-filled maps.
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &ParkExpansionUnlockableHandler::OnParkInitialised);
    m_subscriptions.Listen<GameEvents::ParkExpanded>(this, &ParkExpansionUnlockableHandler::OnParkExpanded);
    m_subscriptions.Listen<GameEvents::ParkPreviewExpansionEvent>(this, &ParkExpansionUnlockableHandler::OnPreview);
    m_subscriptions.Listen<GameEvents::ParkCancelPreviewExpansionEvent>(this, &ParkExpansionUnlockableHandler::OnCancelPreview);
}

void ParkExpansionUnlockableHandler::Dispose() {
    // Listening stops before the maps are emptied. Running twice, from the dispose hook and from
    // OnDestroy, does no harm: the second call finds nothing left.
    m_subscriptions.Clear();
    m_unlockableDictionary.clear();
    m_unlockablePreviewDictionary.clear();
}

// While player data is not loaded, or there is no current park, an area counts as closed.
bool ParkExpansionUnlockableHandler::AreaOpen(const std::string& id) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    auto& park = m_playerService->Progress().currentParkData;
    return park && park->IsAreaUnlocked(id);
}

// False makes UnlockByExpansionId pass over the name: its object is neither shown nor hidden and
// stays as it was, which right after Initialize means hidden. Names not mentioned here are
// allowed.
bool ParkExpansionUnlockableHandler::FeatureAllowed(const std::string& name) {
    if (name == "StarConcertMR") return Qn::liveTuning.starConcert;
    if (name == "CinemaMR" || name == "CinemaML") return ExpandFeatureIcons::IsAdReady("gift_mfzs");
    if (name == "FireworksFestival") return ExpandFeatureIcons::IsAdReady("coin_mfzs");
    if (name == "BigShowCastle" || name == "BigShowPyramid") return ExpandFeatureIcons::IsAdReady("home_mfzs");
    if (name == "SharkAttack") return false;
    return true;
}

bool ParkExpansionUnlockableHandler::LabelShown(const PreviewBuildingUI& label, bool show,
                                                const std::vector<std::string>& shownDuplicateIds) {
    const std::string& name = label.gameObject()->name();
    if (name == "SharkAttackPreview") return false;
    if (name == "BigShowCastlePreview" || name == "BigShowPyramidPreview") return ExpandFeatureIcons::IsAdReady("home_mfzs");
    // The ordinary case: the area is closed and no other open area already has the building
    // standing. The ids compared are catalogue ids, not scene object names.
    return !Contains(shownDuplicateIds, label.buildingId) && !show;
}

void ParkExpansionUnlockableHandler::OnParkInitialised(const GameEvents::ParkInitialised& e) {
    if (e.parkId != parkId || !m_parkExpansionsManager) return;
    std::vector<std::string> shown;
    for (const auto& [id, expansion] : m_parkExpansionsManager->ParkExpansions()) {
        if (!expansion || expansion->ParkId != e.parkId) continue;
        const bool show = AreaOpen(id);
        std::vector<std::string> duplicates;
        for (const auto& name : expansion->listUnlockableIds) {
            // Say areas A (open) and B (closed) both list Fountain. If A is visited first,
            // Fountain is in shown and B leaves it standing as a duplicate; if B comes first it
            // hides Fountain, and A shows it again.
            if (show && !Contains(shown, name)) shown.push_back(name);
            if (!show && Contains(shown, name)) duplicates.push_back(name);
        }
        UnlockByExpansionId(id, show, false, &duplicates);
    }
    // Raised after the loop, so listeners find the buildings already switched. The early return
    // above raises nothing.
    EventManager::Instance().Raise(GameEvents::ParkUnlockableBuildingsSetupCompleted());
}

void ParkExpansionUnlockableHandler::OnParkExpanded(const GameEvents::ParkExpanded& e) {
    // No duplicates are needed, as show true hides no building. With preview false, the previewed
    // state from an earlier preview is cleared and emotions are unlocked.
    UnlockByExpansionId(e.id, true, false, nullptr);
}

void ParkExpansionUnlockableHandler::OnPreview(const GameEvents::ParkPreviewExpansionEvent& e) {
    if (e.toParkExpansionInfo) UnlockByExpansionId(e.toParkExpansionInfo->Id, true, true, nullptr);
}

void ParkExpansionUnlockableHandler::OnCancelPreview(const GameEvents::ParkCancelPreviewExpansionEvent& e) {
    if (!e.toParkExpansionInfo) return;
    // Looks at open areas, so the cancelled area does not protect its own buildings while it is
    // still closed.
    const auto duplicates = CheckForDuplicates(e.toParkExpansionInfo->listUnlockableIds);
    UnlockByExpansionId(e.toParkExpansionInfo->Id, false, true, &duplicates);
}

std::vector<std::string> ParkExpansionUnlockableHandler::CheckForDuplicates(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    if (!m_parkExpansionsManager || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return out;
    // With no current park id, the park filter is dropped and open areas of any park count.
    const auto& current = m_playerService->Progress().currentParkId;
    for (const auto& name : names) {
        if (Contains(out, name)) continue;
        for (const auto& [id, expansion] : m_parkExpansionsManager->ParkExpansions())
            if (expansion && (!current || expansion->ParkId == *current) && AreaOpen(id) &&
                Contains(expansion->listUnlockableIds, name)) {
                out.push_back(name);
                break;
            }
    }
    return out;
}

// Applies one area's state in two passes, buildings then labels, because the label pass needs the
// duplicate ids gathered in the first. Closing an area that lists A and B with A in duplicates
// keeps A active, hides B, hides A's label and, in the ordinary case, shows B's.
void ParkExpansionUnlockableHandler::UnlockByExpansionId(const std::string& expansionId, bool show, bool preview,
                                                         const std::vector<std::string>* duplicates) {
    ParkExpansionInfo* expansion = m_parkExpansionsManager ? m_parkExpansionsManager->Find(expansionId) : nullptr;
    if (!expansion) return;
    std::vector<std::string> shownDuplicateIds;
    for (const auto& name : expansion->listUnlockableIds) {
        if (!FeatureAllowed(name)) continue;
        auto it = m_unlockableDictionary.find(name);
        if (it == m_unlockableDictionary.end()) {
            BFTLogger::LogError("[ParkExpansionUnlockableHandler] OnParkExpanded: " + name + " is not defined in UnlockableBuildings");
            // Logs the names the level does have, so a misspelt id can be compared with them. The
            // remaining names are still processed.
            nlohmann::json known = nlohmann::json::array();
            for (const auto& [known_name, go] : m_unlockableDictionary) known.push_back(known_name);
            BFTLogger::LogError(known.dump(4));
            continue;
        }
        const bool dup = duplicates && Contains(*duplicates, name);
        Engine::GameObject* go = it->second;
        go->SetActive(dup || show);
        // A building left hidden needs no preview state and must not unlock emotions.
        if (!go->activeSelf()) continue;
        auto* building = go->GetComponentInChildren<ParkBuildings::IPreviewableBuilding>(true);
        auto* identity = go->GetComponentInChildren<ParkBuildings::IBuildingIdentity>(true);
        if (building) building->SetPreviewed(preview);
        if (!preview && identity && m_catalogue) m_catalogue->CheckBuildingEmotions(identity->CatalogueBuildingId());
        // Duplicates arrive as object names, but labels know their building by catalogue id, so
        // the id is collected here for LabelShown.
        if (dup && identity) shownDuplicateIds.push_back(identity->CatalogueBuildingId());
    }
    for (const auto& name : expansion->listUnlockablePreviewIds) {
        auto it = m_unlockablePreviewDictionary.find(name);
        if (it == m_unlockablePreviewDictionary.end() || !it->second) {
            BFTLogger::LogError("[ParkExpansionUnlockableHandler] no preview label " + name + " in the level");
            continue;
        }
        PreviewBuildingUI* label = it->second;
        label->gameObject()->SetActive(LabelShown(*label, show, shownDuplicateIds));
        // Without a catalogue the title is empty, and the label keeps its former title while the
        // level text is still updated.
        label->DisplayText(m_catalogue ? m_catalogue->BuildingTitle(label->buildingId) : std::string(), expansion->level);
    }
}

}  // namespace Bustlefield::ParksSystem

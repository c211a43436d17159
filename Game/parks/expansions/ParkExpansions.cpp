/*
 * Builds the catalogue of areas from the configuration and keeps their prices in step with how
 * often park actions were counted. Initialize hooks up to the action counter, builds the ladders
 * and expansions once, and replays the counts already known; later counts reprice only the
 * expansions on the ladders of that action. The same expansion records are shared by the id map,
 * the lists per park and the ladders, so a new price shows in all of them. Each record points into
 * its configuration row, which has to stay in place until the record is disposed.
 */
#include "Game/parks/expansions/ParkExpansions.h"

#include <algorithm>

#include <fmt/format.h>

#include "Game/config/Config.h"
#include "Game/config/ParksRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/RoundNumberUtils.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/parks/ParkInfo.h"

namespace Bustlefield::ParksSystem {

using Currencies::Currency;
using Currencies::CurrencyType;

int ParkExpansionInfo::s_roundInitValue = 0;
int ParkExpansionInfo::s_roundPow10Digits = 0;

// These values are static and serve all expansions, so they have to be set before the first
// multiplier is applied; ProcessConfig does so ahead of creating any record.
void ParkExpansionInfo::SetupRoundValues(int initValue, int pow10Digits) {
    s_roundInitValue = initValue;
    s_roundPow10Digits = pow10Digits;
}

ParkExpansionInfo::ParkExpansionInfo(const Row& row, const ParkInfo* park) : m_row(&row) {
    // The row names only a kind of currency, and the park says which currency that is. Without a
    // park, or for another kind, the price is in Gold.
    switch (row.currencyType) {
        case CurrencyType::Special: Currency = park ? park->specialCurrency : Currency::Gold; break;
        case CurrencyType::Hard: Currency = park ? park->hardCurrency : Currency::Gold; break;
        case CurrencyType::Soft: Currency = park ? park->softCurrency : Currency::Gold; break;
        default: Currency = Currency::Gold; break;
    }
    CurrencyType = row.currencyType;
    // Currency has to be settled before this line, as it is the key under which Price looks up the
    // cost.
    unlockCost[Currency] = row.unlockCost;
    Id = row.id;
    ParkId = row.parkId;
    level = row.level;
    multiplierId = row.multiplierId;
    listUnlockableIds = row.templatesUnlockFeature;
    listUnlockablePreviewIds = row.templatesUnlockPreview;
    expandButtonImage = row.buttonImage;
}

int64_t ParkExpansionInfo::Price() const {
    auto it = unlockCost.find(Currency);
    return it == unlockCost.end() ? 0 : it->second;
}

void ParkExpansionInfo::ApplyMultiplier(float factor) {
    if (!m_row) return;  // disposed
    // Single precision on purpose: prices scale as floats, like the rewards.
    const float raw = static_cast<float>(m_row->unlockCost) * factor;
    // Scaled from the row's cost and not from the current price, so factors do not pile up: a cost
    // of 1000 with 1.5 and later 2 gives 2000 before rounding, not 3000.
    unlockCost.insert_or_assign(Currency, RoundNumberUtils::RoundValue(raw, s_roundInitValue, s_roundPow10Digits));
    // Invoked after the new price is stored, because listeners such as the plate read Price at
    // once.
    MultiplierApplied.Invoke();
}

// Others may still hold the record, so it is emptied in place; with the row pointer null, a late
// ApplyMultiplier does nothing.
void ParkExpansionInfo::Dispose() {
    unlockCost.clear();
    listUnlockableIds.clear();
    listUnlockablePreviewIds.clear();
    m_row = nullptr;
}

ParkExpansionsManager::ParkExpansionsManager(Config* config, Progression::IParkActionsService* parkActions,
                                             IParksManager* parksManager)
    : m_config(config), m_parkActions(parkActions), m_parksManager(parksManager) {}

ParkExpansionsManager::~ParkExpansionsManager() { Dispose(); }

std::optional<AreaOffer> ParkExpansionsManager::FindAreaOffer(const std::string& areaId) const {
    const auto* area = Find(areaId);
    if (!area) return std::nullopt;
    // The offer is a copy of the price at this moment and does not follow later repricing.
    return AreaOffer{area->ParkId, area->Price(), area->CurrencyType};
}

void ParkExpansionsManager::Initialize() {
    if (m_listening) return;
    m_listening = true;
    if (m_parkActions) {
        m_parkActions->OnParkActionsProcessed().Add(this, [this] {
            m_parkActionsPlayerProcessed = true;
            ProcessParkActionsPlayer();
        });
        m_parkActions->OnParkActionTriggered().Add(
            this, [this](const Progression::IParkActionsService::ParkActionsRow& row, IParkActionTarget*) {
                UpdateParkExpansionOnParkActionTriggered(row.id);
            });
    }
    // The catalogue has to exist before the counts are replayed, as they act only on ladders that
    // are already filled.
    if (!m_built) ProcessConfig();
    // The counter rebuilt its counts from the save during start-up, before this
    // context existed; rescale from them now instead of waiting for the next
    // matching action (a count of 0 changes nothing).
    ProcessParkActionsPlayer();
}

void ParkExpansionsManager::Dispose() {
    // The flag also covers the destructor, whose call does nothing after an explicit Dispose.
    // Since m_built is reset below, a later Initialize builds the catalogue anew.
    if (!m_listening) return;
    m_listening = false;
    for (auto& [id, expansion] : m_expansions)
        if (expansion) expansion->Dispose();
    for (auto& [park, list] : m_byPark) list.clear();
    m_expansions = {};
    for (auto& [action, ladders] : m_ladders)
        for (auto& ladder : ladders) ladder->Dispose();
    m_ladders.clear();
    m_byPark.clear();
    m_parkActionsPlayerProcessed = false;
    m_built = false;
    if (m_parkActions) {
        m_parkActions->OnParkActionsProcessed().Remove(this);
        m_parkActions->OnParkActionTriggered().Remove(this);
    }
}

void ParkExpansionsManager::ProcessConfig() {
    if (!m_config || !m_config->HasData()) {
        BFTLogger::LogError("[ParkExpansionsManager] no configuration: the parks have no expansions");
        return;
    }
    m_built = true;
    if (const auto* settings = m_config->SettingsConfig())
        ParkExpansionInfo::SetupRoundValues(settings->roundRewardMultiplierInitValue, settings->roundRewardMultiplierPow10Digits);
    const auto* parks = m_parksManager ? m_parksManager->Parks() : nullptr;
    // Gives every known park an entry, so one without expansions is found with an empty list.
    if (parks)
        for (const auto& [parkId, park] : *parks) m_byPark[parkId];
    if (m_parkActions)
        for (const auto& [actionId, ladders] : m_parkActions->ParkActionMultipliers()) {
            auto& list = m_ladders[actionId];
            for (const auto& ladder : ladders) {
                if (!ladder) continue;
                // The record is this manager's own, because it gathers expansions, while the
                // factors stay shared with the counter. The ladders are made before the rows are
                // read, since each row attaches itself to one.
                auto record = std::make_shared<ParkActionParkExpansionMultiplier>();
                record->multiplierId = ladder->multiplierId;
                record->listMultipliers = ladder->listMultipliers;
                list.push_back(std::move(record));
            }
        }
    for (const auto& row : m_config->Expansions()) {
        if (m_expansions.contains(row.id)) {
            BFTLogger::LogError("[ParkExpansionsManager] the expansions sheet repeats the id " + row.id + "; its first row is kept");
            continue;
        }
        const ParkInfo* park = nullptr;
        if (parks)
            if (auto it = parks->find(row.parkId); it != parks->end()) park = &it->second;
        if (!park) BFTLogger::LogError("[ParkExpansionsManager] expansion " + row.id + " names the unknown park " + row.parkId);
        // An expansion of an unknown park is still catalogued, with its price in Gold.
        auto expansion = std::make_shared<ParkExpansionInfo>(row, park);
        m_expansions.insert_or_assign(row.id, expansion);
        if (!row.multiplierId.empty() && m_parkActions) {
            const auto& multipliers = m_parkActions->Multipliers();
            auto multiplier = multipliers.find(row.multiplierId);
            if (multiplier == multipliers.end() || !multiplier->second) {
                // An unknown ladder keeps the configured price rather than stop the catalogue.
                BFTLogger::LogError("[ParkExpansionsManager] expansion " + row.id + " names the unknown multiplier " + row.multiplierId);
            } else {
                bool attached = false;
                // The multiplier id leads to its park action, and among the ladders of that action
                // the one with the same id takes the expansion. If none matches, the price stays
                // as configured.
                if (auto ladders = m_ladders.find(multiplier->second->parkActionId); ladders != m_ladders.end())
                    for (auto& ladder : ladders->second)
                        if (ladder->multiplierId == row.multiplierId) {
                            ladder->listExpansions.push_back(expansion);
                            attached = true;
                            break;
                        }
                if (!attached)
                    BFTLogger::LogError("[ParkExpansionsManager] expansion " + row.id + ": park action " +
                                        multiplier->second->parkActionId + " has no multiplier " + row.multiplierId);
            }
        }
        // Keeps the order of the sheet within each park; repeated ids have been skipped above.
        m_byPark[row.parkId].push_back(expansion);
    }
    BFTLogger::Log(fmt::format("[ParkExpansionsManager] {} expansions in the catalogue", m_expansions.size()));
}

// Only the action ids are passed on, and the update looks up each count itself.
void ParkExpansionsManager::ProcessParkActionsPlayer() {
    if (!m_parkActions) return;
    for (const auto& [actionId, count] : m_parkActions->ParkActionsTimesTriggered())
        UpdateParkExpansionOnParkActionTriggered(actionId);
}

void ParkExpansionsManager::UpdateParkExpansionOnParkActionTriggered(const std::string& actionId) {
    if (!m_parkActions) return;
    auto entry = m_ladders.find(actionId);
    if (entry == m_ladders.end()) return;
    const auto& counts = m_parkActions->ParkActionsTimesTriggered();
    auto count = counts.find(actionId);
    if (count == counts.end() || count->second < 1) return;
    // The count is at least 1 here, so the index below cannot fall under zero. With the factors
    // 1.5, 2 and 3, a count of 1 picks index 0, which is 1.5, and a count of 5 picks min(5, 3) - 1
    // = 2, which is 3.
    const size_t n = static_cast<size_t>(count->second);
    for (auto& ladder : entry->second) {
        // A ladder without factors is skipped alone; the others of the same action are still
        // applied.
        if (!ladder->listMultipliers || ladder->listMultipliers->empty()) {
            BFTLogger::LogError("[ParkExpansionsManager] multiplier " + ladder->multiplierId + " lists no factor");
            continue;
        }
        // Past the end of the ladder its last factor holds.
        const float factor = (*ladder->listMultipliers)[std::min(n, ladder->listMultipliers->size()) - 1];
        for (auto& expansion : ladder->listExpansions) expansion->ApplyMultiplier(factor);
    }
}

}  // namespace Bustlefield::ParksSystem

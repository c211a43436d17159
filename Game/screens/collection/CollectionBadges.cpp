/*
 * Switches two icons, a badge for something new and a mark for something placed, by comparing the
 * player's progress with the lists of ids already shown. SetMascot, SetTrophy and Start lead to
 * UpdateNotification, which decides both icons from the stored id. The trophy, level and popup
 * handlers lead to UpdateMainCollectionButton, which touches only the badge. Handlers also write
 * the shown lists that the updates read, so a placed trophy is added before the refresh that
 * counts it. Until player data is loaded, no list is read and no icon changes.
 */
#include "Game/screens/collection/CollectionBadges.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"

namespace Bustlefield::Menu {

namespace {
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Creates the list on the first id. Keeping duplicates out matters because UpdateNotification and
// UpdateMainCollectionButton compare list sizes, and a repeated id would inflate them.
void AddOnce(std::optional<std::vector<std::string>>& list, const std::string& id) {
    if (id.empty() || Contains(list, id)) return;
    if (!list) list.emplace();
    list->push_back(id);
}

size_t Count(const std::optional<std::vector<std::string>>& list) { return list ? list->size() : 0; }
}  // namespace

// Covers both a service not yet passed to Construct and data not yet loaded; callers check it
// before touching Progress().
bool MascotNotificationIconController::Ready() const { return m_playerService && m_playerService->IsPlayerDataLoaded(); }

void MascotNotificationIconController::SetMascot(const VModules::GameConfiguration::ConfigLoader::Mascots* mascot) {
    m_mascot = mascot;
    m_mascotId = mascot ? mascot->id : std::string();
    UpdateNotification();
}

// Leaves the mascot id alone. UpdateNotification tests that id first, so a badge that showed a
// mascot needs SetMascot(nullptr) before a trophy can take effect.
void MascotNotificationIconController::SetTrophy(const VModules::GameConfiguration::ConfigLoader::Trophies* trophy) {
    m_trophy = trophy;
    m_trophyId = trophy ? trophy->id : std::string();
    UpdateNotification();
}

int MascotNotificationIconController::GetNumberOfMascotsLevelled() const {
    if (!Ready()) return 0;
    const auto& progress = m_playerService->Progress();
    int levelled = 0;
    if (progress.mascotProgression)
        for (const auto& [id, record] : *progress.mascotProgression)
            if (progress.GetMascotLevel(id) > 0) ++levelled;
    return levelled;
}

// Skips null records. The tiers are compared as numbers, so the enum must keep its unlocked tiers
// at or above Bronze.
int MascotNotificationIconController::GetNumberOfTrophiesUnlocked() const {
    if (!Ready()) return 0;
    const auto& progress = m_playerService->Progress();
    int unlocked = 0;
    // Locked (and anything below Bronze) never counts.
    if (progress.trophiesProgression)
        for (const auto& [id, record] : *progress.trophiesProgression)
            if (record && static_cast<int32_t>(record->tier) >= static_cast<int32_t>(Progression::TrophyTier::Bronze)) ++unlocked;
    return unlocked;
}

void MascotNotificationIconController::UpdateNotification() {
    if (!Ready()) return;
    auto& progress = m_playerService->Progress();
    const auto& park = progress.currentParkData;
    bool show = false;
    bool placed = false;
    if (!m_mascotId.empty()) {
        // Without a current park nothing counts as placed, so a levelled mascot that was never
        // shown still gets its badge.
        placed = park && m_mascot && park->IsMascotPlaced(*m_mascot);
        show = progress.GetMascotLevel(m_mascotId) >= 1 && !placed && !Contains(progress.notifiedMascots, m_mascotId);
    } else if (!m_trophyId.empty()) {
        placed = park && m_trophy && park->IsTrophyPlaced(*m_trophy);
        const bool hasRecord = progress.trophiesProgression && progress.trophiesProgression->TryGet(m_trophyId);
        // Only the first threshold matters: with tiers at 10 and 50, a value of 9 fails and 10
        // passes. An empty tier list never passes.
        const bool reached = m_trophy && !m_trophy->tierLevelUp.empty() &&
                             progress.GetTrophyProgressionValue(m_trophyId) >= m_trophy->tierLevelUp.front();
        show = hasRecord && reached && !placed && !Contains(progress.notifiedTrophies, m_trophyId);
    } else {
        // Sizes are compared, not ids: 3 levelled mascots against 2 shown ones light the badge.
        show = Count(progress.notifiedMascots) < static_cast<size_t>(GetNumberOfMascotsLevelled()) ||
               Count(progress.notifiedTrophies) < static_cast<size_t>(GetNumberOfTrophiesUnlocked());
    }
    if (m_notificationIcon) m_notificationIcon->SetActive(show);
    if (m_placedNotification) m_placedNotification->SetActive(placed);
}

// Does nothing on card instances. The mascot half is the waiting flag alone, while
// UpdateNotification compares mascot counts.
void MascotNotificationIconController::UpdateMainCollectionButton() {
    if (!m_isMainCollectionUIButton || !Ready() || !m_notificationIcon) return;
    const auto& progress = m_playerService->Progress();
    m_notificationIcon->SetActive(Count(progress.notifiedTrophies) < static_cast<size_t>(GetNumberOfTrophiesUnlocked()) ||
                                  m_waitingShowMascotProgression);
}

void MascotNotificationIconController::OnEnable() {
    m_subscriptions.Listen<GameEvents::MascotPlaced>(this, &MascotNotificationIconController::OnMascotPlaced);
    m_subscriptions.Listen<GameEvents::TrophyPlacedEvent>(this, &MascotNotificationIconController::OnTrophyPlaced);
    // The flag is read here once per enable, so it must be set before the object is enabled for
    // the main button to hear these events.
    if (!m_isMainCollectionUIButton) return;
    m_subscriptions.Listen<GameEvents::TrophyTierUpdateEvent>(this, &MascotNotificationIconController::OnTrophyTierUpdate);
    m_subscriptions.Listen<Mascot::UpdateMascotLevelEvent>(this, &MascotNotificationIconController::OnMascotLevel);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &MascotNotificationIconController::OnPopupStatusChanged);
}

void MascotNotificationIconController::OnMascotPlaced(const GameEvents::MascotPlaced& e) {
    // Seen, but the main badge waits for its next refresh.
    if (e.mascot && Ready()) AddOnce(m_playerService->Progress().notifiedMascots, e.mascot->id);
}

void MascotNotificationIconController::OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e) {
    if (!e.trophy || !Ready()) return;
    // Must come before the refresh, which counts this list.
    AddOnce(m_playerService->Progress().notifiedTrophies, e.trophy->id);
    UpdateMainCollectionButton();
}

void MascotNotificationIconController::OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e) {
    if (e.trophyUnlocked) UpdateMainCollectionButton();
}

void MascotNotificationIconController::OnMascotLevel(const Mascot::UpdateMascotLevelEvent&) {
    // Set before the refresh and kept even if the data is not ready, so a later refresh still sees
    // it.
    m_waitingShowMascotProgression = true;
    UpdateMainCollectionButton();
}

void MascotNotificationIconController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    if (!e.active || e.type != Popups::Popup::CollectionScreen || !m_waitingShowMascotProgression) return;
    // Cleared first so that the refresh drops the mascot half. Trophies can still keep the badge
    // lit, for example with 4 unlocked and 3 shown.
    m_waitingShowMascotProgression = false;
    UpdateMainCollectionButton();
    if (!Ready()) return;
    auto& progress = m_playerService->Progress();
    if (progress.mascotProgression)
        for (const auto& [id, record] : *progress.mascotProgression)
            if (progress.GetMascotLevel(id) >= 1) AddOnce(progress.notifiedMascots, id);
}

}  // namespace Bustlefield::Menu

/*
 * Turns one sheet row into a park definition in the constructor, parsing goals and tokens on the
 * way, and empties its lists and optional values again in Dispose.
 */
#include "Game/parks/ParkInfo.h"

#include "Game/config/ParksRows.h"
#include "Game/parks/ParksParser.h"

namespace Bustlefield::ParksSystem {

namespace {
// Zero or negative seconds become an absent value, so users test for presence and not for a
// number: 0 gives nullopt, 3600 is kept.
std::optional<ParkInfo::Duration> Present(const ParkInfo::Duration& d) {
    if (d.secondsValue > 0.f) return d;
    return std::nullopt;
}
}  // namespace

// Members are initialised in the order the class declares them, whatever the order of this list.
// The triggering area comes from the caller, not from the row.
ParkInfo::ParkInfo(const VModules::GameConfiguration::ConfigLoader::Parks& row, std::string triggerExpansionId)
    : id(row.id),
      levelScene(row.levelScene),
      parkType(row.parkType),
      softCurrency(row.softCurrency),
      hardCurrency(row.hardCurrency),
      specialCurrency(row.specialCurrency),
      triggerParkExpansionId(std::move(triggerExpansionId)),
      triggeringFrequence(Present(row.triggeringFrequence)),
      parkAnnouncementDuration(Present(row.parkAnnouncementDuration)),
      parkDuration(Present(row.parkDuration)),
      hudButtonTemplate(row.hudButtonTemplate),
      parkPortalTemplate(row.parkPortalTemplate),
      ParkNameLocalizationKey(row.parkName),
      initialCurrencies(row.initialCurrencies.values()),
      initialBuildingShards(row.initialBuildingShards),
      ParkGoals(ParksParser::ParseGoals(row.goalRewards)),
      ParkTokens(ParksParser::ParseTokens(row.tokens)),
      EmotionSettingsId(row.emotionVisualSettings),
      ParkMultiplier(row.parkMultiplier),
      loadingSceneTemplate(row.loadingSceneTemplate),
      visitorStartEmotions(row.visitorStartEmotions),
      tournamentId(row.tournamentId),
      unlockCost(row.unlockCost),
      unlockCurrency(row.unlockCurrency) {
    // Set here because Value() is read only after HasValue() confirms a date; otherwise the
    // optional stays empty.
    if (row.initialAnnouncementDate.HasValue()) initialAnnouncementDate = row.initialAnnouncementDate.Value();
}

// Goals are disposed before their list is cleared. The id and the other plain fields stay readable
// afterwards.
void ParkInfo::Dispose() {
    initialCurrencies.clear();
    for (auto& goal : ParkGoals) goal.Dispose();
    ParkGoals.clear();
    ParkTokens.clear();
    parkDuration.reset();
    initialAnnouncementDate.reset();
    triggeringFrequence.reset();
    parkAnnouncementDuration.reset();
}

}  // namespace Bustlefield::ParksSystem

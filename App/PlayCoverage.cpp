/*
 * Collects names into one set per catalogue while a run plays, then turns each set into a line of
 * the report. Names arrive two ways: from the game events the constructor subscribes to, and from
 * the header's inline calls. The sets absorb repeats, so handlers insert freely and the reached
 * names print in string order, not in order of play. Lines() asks for the building and park
 * catalogues when it is called, so the configuration must be loaded then.
 */
#include "App/PlayCoverage.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/Popup.h"
#include "Game/ui/PopupControllers.h"

namespace Bustlefield::App {

namespace {
// Every popup id the game names, Unknown left out.
std::vector<std::string> PopupCatalogue() {
    // Walks the enum by number, both ends included, so a popup numbered outside Welcome to Concert
    // would be missing from the total.
    std::vector<std::string> names;
    for (int id = static_cast<int>(Popups::Popup::Welcome); id <= static_cast<int>(Popups::Popup::Concert); ++id)
        names.push_back(Popups::ToString(static_cast<Popups::Popup>(id)));
    return names;
}

// Empty while no configuration is loaded; the report then says "0 of 0" and still lists the
// buildings seen.
std::vector<std::string> BuildingCatalogue() {
    std::vector<std::string> ids;
    if (const Config* config = Config::Instance(); config && config->HasData())
        for (const auto& row : config->Buildings()) ids.push_back(row.id);
    return ids;
}

std::vector<std::string> ParkCatalogue() {
    std::vector<std::string> ids;
    if (const Config* config = Config::Instance(); config && config->HasData())
        for (const auto& row : config->Parks()) ids.push_back(row.id);
    return ids;
}
}  // namespace

PlayCoverage::PlayCoverage(std::vector<std::string> screens) : m_screenCatalogue(std::move(screens)) {
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &PlayCoverage::OnPopupStatus);
    m_subscriptions.Listen<GameEvents::BuildingPlaced>(this, &PlayCoverage::OnBuildingPlaced);
    m_subscriptions.Listen<GameEvents::BuildingBuilt>(this, &PlayCoverage::OnBuildingBuilt);
    m_subscriptions.Listen<Rewards::RewardOpenSequenceStartProcessEvent>(this, &PlayCoverage::OnRewardSequence);
}

void PlayCoverage::OnRewardSequence(const Rewards::RewardOpenSequenceStartProcessEvent& e) {
    if (e.currencyReason == Currencies::CurrencyReason::ParkGoals) m_features.insert(kSpecialParkGoalClaims);
}

void PlayCoverage::OnPopupStatus(const Popups::PopupStatusChanged& e) {
    // The event also tells of popups that turn inactive; those are ignored.
    if (e.active) m_popups.insert(Popups::ToString(e.type));
}

// Shares a set with OnBuildingBuilt, so a building both placed and built under one id counts once.
void PlayCoverage::OnBuildingPlaced(const GameEvents::BuildingPlaced& e) {
    if (e.building) m_buildings.insert(e.building->id);
}

void PlayCoverage::OnBuildingBuilt(const GameEvents::BuildingBuilt& e) {
    if (!e.buildingId.empty()) m_buildings.insert(e.buildingId);
}

// With the catalogue Shop, Task* and the reached names Extra, TaskBoard, the line says "reached 1
// of 2", lists Extra and TaskBoard as reached and Shop as never.
std::string PlayCoverage::Line(const std::string& what, const std::vector<std::string>& catalogue, const std::set<std::string>& reached) {
    std::string got, never;
    size_t hits = 0;
    // A catalogue name with a trailing "*" is reached by any name that begins so.
    auto isReached = [&](const std::string& name) {
        // The empty test comes first because back() needs at least one character.
        if (name.empty() || name.back() != '*') return reached.count(name) > 0;
        const std::string prefix = name.substr(0, name.size() - 1);
        return std::any_of(reached.begin(), reached.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    };
    for (const auto& name : catalogue) {
        if (isReached(name)) ++hits;
        else never += (never.empty() ? "" : ", ") + name;
    }
    for (const auto& name : reached) got += (got.empty() ? "" : ", ") + name;
    return "reached " + std::to_string(hits) + " of " + std::to_string(catalogue.size()) + " " + what + ": " +
           (got.empty() ? std::string("none") : got) + "; never: " + (never.empty() ? std::string("none") : never);
}

std::vector<std::string> PlayCoverage::Lines() const {
    // The catalogue names each once, in its own order.
    std::vector<std::string> screens;
    // A screen named twice in the catalogue would otherwise count twice in both numbers of the
    // line.
    for (const auto& s : m_screenCatalogue)
        if (std::find(screens.begin(), screens.end(), s) == screens.end()) screens.push_back(s);
    return {Line("screens", screens, m_screens), Line("popups", PopupCatalogue(), m_popups),
            Line("building rows", BuildingCatalogue(), m_buildings), Line("parks", ParkCatalogue(), m_parks),
            Line("features", {kMascotAnimations, kFireworksSkipPanel, kSpecialParkGoalClaims, kOfferButtons}, m_features)};
}

}  // namespace Bustlefield::App

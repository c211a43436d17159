#pragma once
// The one road of a player's tap on a priced button: run the intent when its
// query allows it; on a currency shortage open that currency's lack popup,
// which holds the intent and runs it once the missing amount is bought (or,
// for gems where the edition sells none, the toast "钻石不足！"); on any other
// refusal log it once with its text id and change nothing.
//
//   auto result = Actions::Attempt(actions.UpgradeModule(id, module), currencies, "upgrade_module");
//   if (result.Done()) ...
#include <string>

#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::Actions {

// The toast shown for a gem shortage where the edition sells no gems.

struct AttemptOptions {
    // Why the lack popup opens, for its report.
    Popups::PopupReason reason = Popups::PopupReason::Screen;
};

// What the attempt did: the action's result when it ran, else the query's
// refusal (a shortage included, with the popup or the toast already asked for).
ActionResult Attempt(const PlayerActionPtr& action, Currencies::IPlayerCurrencyManager* currencies,
                     const std::string& lackName, AttemptOptions options = {});

// Only the shortage road, for a caller that has already queried (and shows
// the price on its button): the lack popup holding the action, or the toast.
void AskForMissing(const PlayerActionPtr& action, const ActionQuery& q, Currencies::IPlayerCurrencyManager* currencies,
                   const std::string& lackName, AttemptOptions options = {});

}  // namespace Bustlefield::Actions

#pragma once
// The metadata of a lack-of-currency popup opened for a refused action: the
// popup's analytics name, the price it shows ("elementPrice") and the action
// itself under `kBlockedActionKey`, which the popup executes once it has
// bought what is missing.
//
//   const auto q = action->Query();
//   if (q.refusal == ActionRefusal::NotEnoughCurrency)
//       bus.Raise(OpenPopupRequest{.popup = popup, .force = true, .reason = PopupReason::Screen,
//                                  .metadata = BlockedActionMetadata(action, q, "upgrade_module")});
#include <string>

#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

inline Popups::PopupMetadataPtr BlockedActionMetadata(const PlayerActionPtr& action, const ActionQuery& q, const std::string& name) {
    return Popups::MakeMetadata({{"name", name}, {"elementPrice", q.price}, {kBlockedActionKey, action}});
}

}  // namespace Bustlefield::Actions

/*
 * Runs a player's priced action, or turns its refusal into a popup request, a toast or a log line.
 * Attempt queries first and executes only when the query allows it; a currency shortage, found by
 * the query or by the run itself, goes to AskForMissing. That function maps the currency to its
 * type in the current park and picks the answer from it. The caller gets the refusal back in
 * either case.
 */
#include "Game/ui/attempt/Attempt.h"

#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/events/ui/MenuEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Actions {

void AskForMissing(const PlayerActionPtr& action, const ActionQuery& q, Currencies::IPlayerCurrencyManager* currencies,
                   const std::string& lackName, AttemptOptions options) {
    auto& bus = VEventManager::EventManager::Instance();
    // With no currency service the type falls back to Soft, which skips the gem toast and lets the
    // null check further down report the problem.
    const Currencies::CurrencyType type =
        currencies ? currencies->GetCurrentParkCurrencyType(q.currency) : Currencies::CurrencyType::Soft;
    // The action may be null here, so the log line then names lackName instead.
    BFTLogger::Log("[Attempt] " + (action ? action->Describe() : lackName) + " costs " + std::to_string(q.price) +
                   ": not enough " + std::string(Currencies::ToString(q.currency)));
    // This test stands before the popup lookup because such a gem shortage ends in the toast and
    // must not open a popup as well.
    if (type == Currencies::CurrencyType::Hard && !Qn::GlobalDate::IosPurchaseState()) {
        bus.Raise(GameEvents::ShowFloatingMessage{.customString = VModules::Localization::Tr(TextKeys::FLOATING_NOT_ENOUGH_GEMS)});
        return;
    }
    if (!currencies) {
        BFTLogger::LogErrorOnce("[Attempt] no currency service to open the lack popup of " + lackName);
        return;
    }
    const Popups::Popup popup = currencies->GetCurrencyPopupWithType(type);
    if (popup == Popups::Popup::Unknown) {
        BFTLogger::LogErrorOnce("[Attempt] no lack popup for the currency of " + lackName + " (" +
                                std::string(Currencies::ToString(q.currency)) + ")");
        return;
    }
    // The metadata carries the action with its query, which is how the popup can run it after the
    // purchase.
    bus.Raise(Popups::OpenPopupRequest{.popup = popup,
                                       .force = true,
                                       .reason = options.reason,
                                       .metadata = BlockedActionMetadata(action, q, lackName)});
}

ActionResult Attempt(const PlayerActionPtr& action, Currencies::IPlayerCurrencyManager* currencies,
                     const std::string& lackName, AttemptOptions options) {
    if (!action) return ActionResult{ActionRefusal::Unavailable, RefusalTextId(ActionRefusal::Unavailable)};
    const ActionQuery q = action->Query();
    if (q.Allowed()) {
        // An allowed query is no promise: Execute can still refuse. On a shortage the action is
        // queried again, because q was taken while the action was allowed and its price or
        // currency may no longer hold.
        ActionResult result = action->Execute();
        // The world moved between the query and the run: the same roads as a refused query.
        if (!result.Done() && result.refusal == ActionRefusal::NotEnoughCurrency) AskForMissing(action, action->Query(), currencies, lackName, options);
        else if (!result.Done())
            BFTLogger::LogErrorOnce("[Attempt] " + action->Describe() + " was refused (" + result.refusalTextId + ")");
        return result;
    }
    if (q.refusal == ActionRefusal::NotEnoughCurrency) AskForMissing(action, q, currencies, lackName, options);
    else BFTLogger::LogErrorOnce("[Attempt] " + action->Describe() + " was refused (" + q.refusalTextId + ")");
    // The shortage popup has only been requested at this point, so the result still carries the
    // refusal and Done() must not be read as "will be bought".
    return ActionResult::From(q);
}

}  // namespace Bustlefield::Actions

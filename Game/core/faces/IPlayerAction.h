#pragma once
// One intent of the player (or of the tutorial, the self-playing players and
// the tests): build here, upgrade that module, buy this area. Every caller goes
// through the same action object, so a rule lives in one place:
//
//   auto upgrade = actions.UpgradeModule(buildingId, moduleId);
//   ActionQuery q = upgrade->Query();      // the price, or why not; changes nothing
//   if (q.allowed) upgrade->Execute();     // pays, writes the save record, raises one done event
//
// Query() never changes anything. Execute() checks again (the world may have
// moved since the query), and on a refusal pays nothing and saves nothing.
// The lack-of-currency popup keeps the refused action and executes it once the
// missing currency has been bought.
#include <cstdint>
#include <memory>
#include <string>

#include "Game/types/Currency.h"

namespace Bustlefield::Actions {

// Why an action cannot run now.
enum class ActionRefusal : int32_t {
    None = 0,
    NotEnoughCurrency = 1,  // the price is known: buy what is missing, then execute again
    AlreadyDone = 2,        // nothing left to do (bought, claimed, at the last level)
    Unavailable = 3,        // not offered here and now (locked, not in this park, busy, no such row)
};

// Text identifiers of the refusals, in both language tables.
inline constexpr const char* kRefusalNotEnoughCurrency = "ACTION_REFUSED_NOT_ENOUGH_CURRENCY";
inline constexpr const char* kRefusalAlreadyDone = "ACTION_REFUSED_ALREADY_DONE";
inline constexpr const char* kRefusalUnavailable = "ACTION_REFUSED_UNAVAILABLE";

inline const char* RefusalTextId(ActionRefusal refusal) {
    switch (refusal) {
        case ActionRefusal::NotEnoughCurrency: return kRefusalNotEnoughCurrency;
        case ActionRefusal::AlreadyDone: return kRefusalAlreadyDone;
        case ActionRefusal::Unavailable: return kRefusalUnavailable;
        case ActionRefusal::None: break;
    }
    return "";
}

// What an action would cost now, or why it cannot run.
struct ActionQuery {
    ActionRefusal refusal = ActionRefusal::None;
    // Text id of the refusal (a more precise one than RefusalTextId when the action has one); empty when allowed.
    std::string refusalTextId;
    int64_t price = 0;  // 0: free
    Currencies::Currency currency = Currencies::Currency::Gold;

    bool Allowed() const { return refusal == ActionRefusal::None; }

    static ActionQuery Allow(int64_t price, Currencies::Currency currency) {
        return ActionQuery{ActionRefusal::None, "", price, currency};
    }
    static ActionQuery Refuse(ActionRefusal refusal, int64_t price = 0, Currencies::Currency currency = Currencies::Currency::Gold,
                              std::string textId = {}) {
        return ActionQuery{refusal, textId.empty() ? std::string(RefusalTextId(refusal)) : std::move(textId), price, currency};
    }
};

// What Execute() did: done, or the refusal that stopped it before anything was paid.
struct ActionResult {
    ActionRefusal refusal = ActionRefusal::None;
    std::string refusalTextId;
    // The stars the action gave beside its effect (a first placement's, a main-park expansion's), for the
    // caller's label; 0 when it gave none.
    int64_t starsGiven = 0;

    bool Done() const { return refusal == ActionRefusal::None; }
    static ActionResult Ok() { return {}; }
    static ActionResult From(const ActionQuery& q) { return ActionResult{q.refusal, q.refusalTextId}; }
};

class IPlayerAction {
public:
    virtual ~IPlayerAction() = default;
    // A short description for logs ("upgrade ride_teacups/module_speed").
    virtual std::string Describe() const = 0;
    virtual ActionQuery Query() const = 0;
    virtual ActionResult Execute() = 0;
};

using PlayerActionPtr = std::shared_ptr<IPlayerAction>;

// The metadata key under which a refused action travels to the lack-of-currency popup.
inline constexpr const char* kBlockedActionKey = "blockedAction";

}  // namespace Bustlefield::Actions

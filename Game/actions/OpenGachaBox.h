#pragma once
// Asking for a priced gacha box's opening: what the box's lack popup holds
// when its price is not covered, so that buying the missing currency opens
// the box the player asked for. Query() prices it in the current park's
// currency of the box's role (NotEnoughCurrency while the balance is short,
// Unavailable without the ledger or a current park). Execute() takes nothing:
// it asks the gacha for the opening with `OpenGachaRequestEvent`, and the
// opening pays once the box is open, as every paid opening does.
//
//   auto open = actions->OpenGachaBox("gacha_small_box", CurrencyType::Hard, 300, reason, PopupReason::Shop);
//   Actions::AskForMissing(open, open->Query(), ledger, "gacha_small_box_chest");
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/PopupReason.h"

namespace Bustlefield::Actions {

class OpenGachaBox : public IPlayerAction {
public:
    OpenGachaBox(ActionContext ctx, std::string boxId, Currencies::CurrencyType type, int64_t cost, Gacha::GachaOpenReason reason,
                 Popups::PopupReason source)
        : m_ctx(std::move(ctx)), m_boxId(std::move(boxId)), m_type(type), m_cost(cost), m_reason(reason), m_source(source) {}

    std::string Describe() const override { return "open the gacha box " + m_boxId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    ActionContext m_ctx;
    std::string m_boxId;
    Currencies::CurrencyType m_type;
    int64_t m_cost;
    Gacha::GachaOpenReason m_reason;
    Popups::PopupReason m_source;
};

}  // namespace Bustlefield::Actions

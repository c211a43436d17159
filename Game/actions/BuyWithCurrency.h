#pragma once
// Buying a shop item whose price is an in-game currency: the shop tile, the
// soft-pack confirmation and the lack popup once the missing currency is
// bought. Query() gives the item's price from its price reward (Unavailable
// for an unknown item, a price that is no currency or an item that gives
// nothing). Execute() pays, grants the item's reward inside the reward open
// sequence and raises `ShopItemBought` once. A pack of the park's soft
// currency is paid with the soft-purchase reason; anything else with the
// reason the shop has always reported for it.
//
//   Actions::BuyWithCurrency buy(ctx, row.id);
//   if (buy.Query().Allowed()) buy.Execute();
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class BuyWithCurrency : public IPlayerAction {
public:
    BuyWithCurrency(ActionContext ctx, std::string shopItemId) : m_ctx(std::move(ctx)), m_shopItemId(std::move(shopItemId)) {}

    std::string Describe() const override { return "buy " + m_shopItemId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& ShopItemId() const { return m_shopItemId; }
    // Whether the item is a pack of the current park's soft currency (bought after a confirmation).
    bool SoftPack() const;

private:
    ActionContext m_ctx;
    std::string m_shopItemId;
};

}  // namespace Bustlefield::Actions

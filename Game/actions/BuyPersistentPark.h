#pragma once
// Buying the persistent park whose island the player tapped on the world map:
// the purchase confirmation and the lack popup once the missing currency is
// bought. Query() gives the island's price (Unavailable for another park than
// the tapped one or a locked island, AlreadyDone once it is available).
// Execute() pays with the persistent-park reason, then the islands service
// marks the park available, gives its first shards, saves, raises
// `NewParkBoughtEvent` and travels there.
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class BuyPersistentPark : public IPlayerAction {
public:
    BuyPersistentPark(ActionContext ctx, std::string parkId) : m_ctx(std::move(ctx)), m_parkId(std::move(parkId)) {}

    std::string Describe() const override { return "buy park " + m_parkId; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& ParkId() const { return m_parkId; }

private:
    ActionContext m_ctx;
    std::string m_parkId;
};

}  // namespace Bustlefield::Actions

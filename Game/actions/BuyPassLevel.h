#pragma once
// Buying the season pass's next level with gems: the pass popup's buy-a-level
// button and the lack-of-gems popup that holds it. A level costs 20 of the
// current park's hard currency, whatever the level and however many points
// are missing, and sets the pass points to that level's threshold (not the
// points plus one level). Query() refuses Unavailable while the pass does not
// run, for points that are no level's threshold, or for a level beyond the
// next one (only the next level is sold); AlreadyDone for a level already
// reached; NotEnoughCurrency with the price when the gems fall short.
// Execute() spends with reason `PassLevelUnlock`, sets the points and raises
// `PassUpdateTokenEvent` once.
//
//   auto buy = actions->BuyPassLevel(button->point);
//   const auto q = buy->Query();
//   if (q.Allowed()) buy->Execute();
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace Bustlefield::Actions {

class BuyPassLevel : public IPlayerAction {
public:
    static constexpr int64_t kLevelPrice = 20;

    // `points`: the threshold of the level bought, as its button holds it.
    BuyPassLevel(ActionContext ctx, int32_t points) : m_ctx(std::move(ctx)), m_points(points) {}

    std::string Describe() const override { return "buy the pass level of " + std::to_string(m_points) + " points"; }
    ActionQuery Query() const override;
    ActionResult Execute() override;

private:
    ActionContext m_ctx;
    int32_t m_points = 0;
};

}  // namespace Bustlefield::Actions

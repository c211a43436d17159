#pragma once
// Shortening a ride's running construction or evolution (or the fireworks
// festival's reload, which runs in its build date): finishing it at once
// for gems (the builders-busy skip popup), or cutting the configured time of
// one rewarded advertisement (Ad), or the same cut for free once the player
// bought the removal of advertisements (Free).
//
// Query(): AlreadyDone once nothing runs (or the gem price fell to 0); for Gems
// the price of the time left in the park's hard currency; for Ad and Free
// Unavailable past the cut limit or without a cut (or ads, for Ad; or the
// removal, for Free). Execute(): Gems pays with the skip-timer reason and
// raises `BuildingTimerSkipped` (the ride finishes on it); Ad shows the
// advertisement and cuts only on its success; Free cuts at once. A cut moves
// the saved end date earlier, counts the cut and raises `BuildingSkipTime`
// (the ride re-reads its date; a cut longer than the time left ends the timer
// at once). Gems pay with `EvolutionSkipTimer` for an evolution. Each skip
// reports `SkipTimerEvent` (with the building's id) and saves locally once,
// with the reason "跳过建造时间". A cut past the limit is refused with
// kCutsUsedUpText.
#include <cstdint>
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerActions.h"

namespace Bustlefield::Actions {

class SkipConstruction : public IPlayerAction {
public:
    static constexpr const char* kSaveReason = "跳过建造时间";
    static constexpr const char* kAdPlacement = kSkipAdPlacement;
    // The refusal of a cut once the running timer had all it may take.
    static constexpr const char* kCutsUsedUpText = "SKIP_TIME_CUTS_USED_UP";

    // What one advertisement cuts from a building's running timer (the
    // evolution's values while it evolves, else the building's) and how many
    // cuts the timer may take; zeros without a row.
    struct Cut {
        float seconds = 0;
        int32_t limit = 0;
    };
    static Cut CutOf(const ActionContext& ctx, const std::string& buildingId);
    // Whole seconds (floored) of a span, limited to the 32-bit range; a NaN span counts 0.
    static int32_t WholeSeconds(double seconds);

    SkipConstruction(ActionContext ctx, std::string buildingId, SkipKind kind)
        : m_ctx(std::move(ctx)), m_buildingId(std::move(buildingId)), m_kind(kind) {}

    std::string Describe() const override;
    ActionQuery Query() const override;
    ActionResult Execute() override;

    const std::string& BuildingId() const { return m_buildingId; }
    SkipKind Kind() const { return m_kind; }

private:
    ActionContext m_ctx;
    std::string m_buildingId;
    SkipKind m_kind;
};

}  // namespace Bustlefield::Actions

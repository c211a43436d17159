/*
 * Turns a config row and a level into the numbers a mascot works with. The constructor and later
 * level changes go through the same `UpdateValues`, which copies the per-level entries into
 * members, while the fields that do not depend on level are read from the row at each call. After
 * `Dispose` the row-backed getters fall back to neutral values and `UpdateValues` does nothing,
 * yet the copied numbers keep their last state.
 */
#pragma once
// The values of a placed mascot at its saved level, from its mascots row: the
// per-level lists are read at max(level − 1, 0), clamped to their last entry
// (an empty list reads 0); the other fields are the row's. Recomputed at
// set-up and after every level change.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Game/config/FeatureRows.h"

namespace Bustlefield::Mascot {

class MascotInfo {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Mascots;

    MascotInfo(const Row* row, int32_t level) : m_row(row) { UpdateValues(level); }

    void UpdateValues(int32_t level) {
        if (!m_row) return;
        // The clamp to 0 must come before the cast: a level of 0 would otherwise turn -1 into a
        // huge index and read the last entry. Level 3 gives index 2, which a two-entry list cuts
        // to 1.
        const size_t at = static_cast<size_t>(std::max(level - 1, 0));
        m_level = level;
        m_influenceArea = Item(m_row->influenceArea, at);
        m_influenceEfficiency = Item(m_row->influenceEfficiency, at);
        m_itemsServedPerTurn = Item(m_row->itemsServedPerTurn, at);
        m_income = Item(m_row->income, at);
        m_shardsToLevelUp = Item(m_row->shardsLevelUp, at);
        m_influenceRateSeconds = m_row->influenceRate.empty()
                                     ? 0.f
                                     : m_row->influenceRate[std::min(at, m_row->influenceRate.size() - 1)].secondsValue;
    }

    const Row* Config() const { return m_row; }
    int32_t Level() const { return m_level; }
    Gacha::InfluenceType InfluenceType() const { return m_row ? m_row->influenceType : Gacha::InfluenceType::Unknown; }
    Gacha::MascotEffect Effect() const { return m_row ? m_row->effect : Gacha::MascotEffect::None; }
    Visitors::HatType Hat() const { return m_row ? m_row->hat : Visitors::HatType::None; }
    Visitors::HandObjectType HandObject() const { return m_row ? m_row->hand : Visitors::HandObjectType::None; }
    float VisitorsWaitSeconds() const { return m_row ? m_row->visitorsWait.secondsValue : 0.f; }
    int32_t InfluenceArea() const { return m_influenceArea; }
    int32_t InfluenceEfficiency() const { return m_influenceEfficiency; }
    float InfluenceRateSeconds() const { return m_influenceRateSeconds; }
    int32_t ItemsServedPerTurn() const { return m_itemsServedPerTurn; }
    int32_t Income() const { return m_income; }
    int32_t ShardsToLevelUp() const { return m_shardsToLevelUp; }
    void Dispose() { m_row = nullptr; }

private:
    // The empty test comes first because `size() - 1` wraps around on an empty list.
    static int32_t Item(const std::vector<int32_t>& list, size_t at) { return list.empty() ? 0 : list[std::min(at, list.size() - 1)]; }

    // Borrowed, never deleted here: the row must stay alive until `Dispose` or the end of this
    // object.
    const Row* m_row;
    int32_t m_level = 0;
    int32_t m_influenceArea = 0;
    int32_t m_influenceEfficiency = 0;
    float m_influenceRateSeconds = 0.f;
    int32_t m_itemsServedPerTurn = 0;
    int32_t m_income = 0;
    int32_t m_shardsToLevelUp = 0;
};

}  // namespace Bustlefield::Mascot

#pragma once
// The values of a placed trophy's current tier, read from its row's per-tier
// lists at the tier's order number (an order past the end of a list takes its
// last entry; an empty list reads 0).
#include <cstdint>
#include <string>
#include <vector>

#include "Game/types/InfluenceType.h"
#include "Game/types/MascotEffect.h"

namespace VModules::GameConfiguration::ConfigLoader { class Trophies; }

namespace Bustlefield::ParkBuildings {

class TrophyInfo {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Trophies;

    TrophyInfo(const Row* row, int32_t tierOrder) : m_row(row) { UpdateValues(tierOrder); }

    Gacha::InfluenceType InfluenceType() const { return m_influenceType; }
    int32_t ShardsToLevelUp() const { return m_shardsToLevelUp; }
    int32_t InfluenceArea() const { return m_influenceArea; }
    int32_t InfluenceEfficiency() const { return m_influenceEfficiency; }  // percent
    Gacha::MascotEffect Effect() const { return m_effect; }
    const std::string& KeyartName() const { return m_keyartName; }

    void UpdateValues(int32_t tierOrder);
    void Dispose() { m_row = nullptr; }

    template <class T>
    static T GetItem(const std::vector<T>& list, int32_t index) {
        if (list.empty()) return T{};
        if (index < 0) index = 0;
        if (index >= static_cast<int32_t>(list.size())) index = static_cast<int32_t>(list.size()) - 1;
        return list[static_cast<size_t>(index)];
    }

private:
    const Row* m_row = nullptr;
    Gacha::InfluenceType m_influenceType = Gacha::InfluenceType::Unknown;
    int32_t m_shardsToLevelUp = 0;
    int32_t m_influenceArea = 0;
    int32_t m_influenceEfficiency = 0;
    Gacha::MascotEffect m_effect = Gacha::MascotEffect::None;
    std::string m_keyartName;
};

}  // namespace Bustlefield::ParkBuildings

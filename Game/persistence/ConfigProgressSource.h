#pragma once
// The configuration holder as the park records see it.
#include "Game/config/Config.h"
#include "Game/persistence/ParkCatalogue.h"

namespace Bustlefield::Progress {

class ConfigProgressSource : public IProgressConfig {
public:
    explicit ConfigProgressSource(const ::Config& config) : m_config(config) {}
    const std::vector<BuildingsRow>& BuildingsRows() const override { return m_config.Buildings(); }

private:
    const ::Config& m_config;
};

}  // namespace Bustlefield::Progress

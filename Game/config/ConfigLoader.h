#pragma once
// The gacha test scene's loader: asks the server loader for a document and
// loads the configuration at once and again when the server loader reports back.
#include <memory>

#include "Game/config/IServerConfigLoader.h"

namespace Bustlefield::Configs {

class ConfigLoader {
public:
    explicit ConfigLoader(std::shared_ptr<IServerConfigLoader> serverConfigLoader)
        : m_serverConfigLoader(std::move(serverConfigLoader)) {}
    ~ConfigLoader();

    // Called when the test scene's context is built.
    void Initialize();
    void OnConfigLoaded();

private:
    std::shared_ptr<IServerConfigLoader> m_serverConfigLoader;
};

}  // namespace Bustlefield::Configs

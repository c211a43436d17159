#pragma once
// The customer-support plug-in's settings the project context holds. Nothing
// reads them in this edition; the key and token are left empty, since a
// shipped build must not carry third-party credentials.
#include <string>
#include <vector>

namespace Bustlefield::Lifecycle {

struct ChilliConnectWebUrlData {
    std::string serverName;
    std::string gameToken;
    std::string getPlayerUrl;
};

struct HelpshiftSettings {
    std::string apiKey;
    std::string domainName;
    std::string appIdAndroid;
    std::string appIdIOS;
    float secondsInSplashStageToShowHelpButton = 5;
    std::vector<ChilliConnectWebUrlData> urlOptions;
    ChilliConnectWebUrlData defaultUrlOptions;
};

}  // namespace Bustlefield::Lifecycle

#pragma once
// The build's own settings, fixed when the program is built and only read:
// the build configuration (a feature can ask whether it is among a set of
// configurations), the build number shown by the developers' menu, the store
// id and the two legal links.
#include <cstdint>
#include <string>

enum class Configuration : int32_t {
    None = 0,
    Development = 1,
    Enterprise = 2,
    Production = 4,
    QA = 8,
};

constexpr Configuration operator|(Configuration a, Configuration b) {
    return static_cast<Configuration>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr Configuration operator&(Configuration a, Configuration b) {
    return static_cast<Configuration>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when `value` is one of the configurations in `set`.
constexpr bool HasConfiguration(Configuration set, Configuration value) {
    return (set & value) != Configuration::None;
}

class ApplicationSettings {
public:
    static inline const Configuration configuration = Configuration::Development;
    static inline const std::string buildNumber = "local";
    static inline const std::string appleAppId = "1000000000";
    static inline const std::string privacyPolicyURL = "https://bustlefield.example/privacy";
    static inline const std::string termsOfServiceURL = "https://bustlefield.example/terms";
};

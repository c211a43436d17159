#pragma once
// The game's side of localization: starts the module, settles the first
// language, installs the fallback fonts Chinese texts need, announces that
// texts are ready, and cycles the language from the settings popup.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/services/localization/LocalizationSettings.h"

namespace Bustlefield::LocalizationMgr {

class ILocalizationManager {
public:
    virtual ~ILocalizationManager() = default;
    virtual void CycleLanguage() = 0;
};

// What the manager reads from the configuration holder and writes into the
// device settings record, kept as two narrow accessors so that the services
// behind them stay the container's business.
struct LocalizationManagerServices {
    // The settings sheet's `languageOrder`.
    std::function<std::vector<std::string>()> languageOrder;
    // Writes `currentLanguageId` of the device settings record.
    std::function<void(const std::string&)> setCurrentLanguageId;
};

// The accessors over the player service (`Settings().currentLanguageId`) and
// the configuration holder (`SettingsConfig()->languageOrder`); a template, so
// that the core library needs neither.
template <class PlayerServiceT, class ConfigT>
LocalizationManagerServices MakeLocalizationServices(PlayerServiceT& playerService, ConfigT& config) {
    LocalizationManagerServices s;
    s.languageOrder = [&config] {
        const auto* settings = config.SettingsConfig();
        return settings ? std::vector<std::string>(settings->languageOrder) : std::vector<std::string>{};
    };
    s.setCurrentLanguageId = [&playerService](const std::string& id) { playerService.Settings().currentLanguageId = id; };
    return s;
}

class LocalizationManager : public ILocalizationManager {
public:
    static const std::set<std::string> asianLanguages;

    explicit LocalizationManager(LocalizationManagerServices services);
    // As the project context builds it: the player service, then the configuration holder.
    template <class PlayerServiceT, class ConfigT>
    LocalizationManager(PlayerServiceT& playerService, ConfigT& config)
        : LocalizationManager(MakeLocalizationServices(playerService, config)) {}

    void Initialize();
    void Dispose() {}
    void CycleLanguage() override;

    const std::shared_ptr<LocalizationSettings>& settings() const { return m_settings; }

private:
    void SetFontFallback(const std::string& languageId);

    LocalizationManagerServices m_services;
    std::shared_ptr<LocalizationSettings> m_settings;
};

}  // namespace Bustlefield::LocalizationMgr

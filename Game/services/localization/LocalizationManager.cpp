/*
 * Starts the localization module and installs the fallback fonts that Chinese texts draw with.
 * Initialize has to run before CycleLanguage, since it starts the module and loads the font
 * settings that SetFontFallback reads. Both go through SetFontFallback, which leaves the installed
 * fonts as they are for a language outside asianLanguages.
 */
#include "Game/services/localization/LocalizationManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "Engine/Text/Fonts.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/localization/LocalizationInitialized.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::LocalizationMgr {

using Module = VModules::Localization::Localization;

const std::set<std::string> LocalizationManager::asianLanguages = {"zh-CN", "zh-TW"};

LocalizationManager::LocalizationManager(LocalizationManagerServices services) : m_services(std::move(services)) {}

void LocalizationManager::Initialize() {
    Module::Initialize();
    m_settings = LocalizationSettings::Load();
    // The test reads the id but SetLanguage takes a name. The switch comes first so that the fonts
    // and the event below see English, not Arabic.
    if (Module::language()->id == "ar") Module::SetLanguage("English");
    SetFontFallback(Module::language()->id);
    VEventManager::EventManager::Instance().Raise(GameEvents::LocalizationInitialized{.language = Module::language()});
}

void LocalizationManager::SetFontFallback(const std::string& languageId) {
    if (!asianLanguages.count(languageId)) return;
    if (!m_settings) {
        BFTLogger::LogError("can't find settings!");
        return;
    }
    auto assets = m_settings->GetAssetsForLanguage(languageId);
    auto& fallback = Engine::Text::FallbackFonts();
    // Slots are overwritten in place, never added: three language entries give six fonts, so the
    // fallback list must already hold six.
    if (fallback.size() != assets.size()) {
        BFTLogger::LogError(fmt::format("font assets wrong size {0} and {1}", fallback.size(), assets.size() + 1));
        return;
    }
    for (size_t i = 0; i < assets.size(); ++i) fallback[i] = assets[i];
}

void LocalizationManager::CycleLanguage() {
    std::vector<std::string> order = m_services.languageOrder ? m_services.languageOrder() : std::vector<std::string>{};
    auto languages = Module::languages();
    auto current = Module::language();
    auto pos = std::find(order.begin(), order.end(), current->id);
    if (pos == order.end()) {
        BFTLogger::LogError("can't find language " + current->id + " in the language cycle");
        return;
    }
    // An empty order has already returned above, so the modulo never divides by zero. With three
    // ids, index 2 wraps to (2 + 1) % 3 = 0.
    const std::string& nextId = order[size_t((pos - order.begin()) + 1) % order.size()];
    auto next = std::find_if(languages.begin(), languages.end(), [&](const auto& l) { return l->id == nextId; });
    if (next == languages.end()) {
        BFTLogger::LogError(fmt::format("can't find language {0} in resources", nextId));
        return;
    }
    SetFontFallback((*next)->id);
    Module::SetLanguage((*next)->name);
    if (m_services.setCurrentLanguageId) m_services.setCurrentLanguageId((*next)->id);
}

}  // namespace Bustlefield::LocalizationMgr

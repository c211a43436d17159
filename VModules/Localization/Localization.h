#pragma once
// The module's static facade: the languages of the tables, the current
// language, lookups, listeners that follow a text, variables and the
// pseudo-languages for checking layouts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "VModules/Localization/FileController.h"
#include "VModules/Localization/Language.h"
#include "VModules/Localization/LocalizationSettings.h"
#include "VModules/Localization/TextListener.h"
#include "VModules/Localization/Translator.h"

namespace VModules::Localization {

class Localization {
public:
    static constexpr const char* DEBUG_ENABLED = "DebugEnabled";
    static constexpr const char* DEBUG_MODE = "DebugMode";

    // Makes sure the one-time set-up has run.
    static void Initialize();

    static const std::vector<LanguagePtr>& languages();
    static LanguagePtr language();

    // Called once after every language load.
    static void AddLanguageChangedListener(const void* owner, std::function<void()> fn);
    static void RemoveLanguageChangedListener(const void* owner);

    static std::string GetTranslation(const std::string& identifier);
    static std::string GetSource(const std::string& identifier);
    static void SetLanguage(const std::string& name);
    static void StartListeningForChanges(const std::string& identifier, const TextListener& listener);
    static void StopListeningForChanges(const std::string& identifier, const TextListener& listener);
    static void SetVariable(const std::string& variable, const std::string& value);
    static void StartDebugMode(DebugMode mode);
    static void StopDebugMode();
    static void ClearCacheFolder();
    // Downloading tables is not part of the game: completes at once.
    static Engine::Task<void> UpdateTranslations();

    // First language whose name contains the text (ordinal, any case), also
    // with the blanks of the name removed.
    static LanguagePtr FindLanguageByName(const std::string& name);
    // The device's language as the engine names it, or "English".
    static std::string DefaultLanguageName();

    // The engine's name of the device's system language ("English",
    // "ChineseSimplified", "Arabic", ...). Replaceable for tests.
    static void SetSystemLanguageProvider(std::function<std::string()> provider);
    static std::string SystemLanguage();

    static FileController* fileController();
    static Translator* translator();

    // Drops everything so that the next use sets the facade up again from
    // the current resources (tests, and a restart of the module).
    static void Reset();

private:
    static void EnsureSetUp();
    static void LoadAndSetLanguage(LanguagePtr language);
    static void RestoreSavedLanguage();
};

}  // namespace VModules::Localization

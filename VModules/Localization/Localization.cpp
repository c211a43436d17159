#include "VModules/Localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Engine/Core/Log.h"
#include "VModules/Localization/Preferences.h"

namespace VModules::Localization {

namespace {

struct State {
    bool setUp = false;
    std::unique_ptr<Translator> translator;
    std::vector<LanguagePtr> languages;
    std::vector<std::pair<const void*, std::function<void()>>> onLanguageChanged;
    std::shared_ptr<LocalizationSettings> settings;
    std::unique_ptr<FileController> fileController;
    std::function<std::string()> systemLanguage;
};

State& S() {
    static State state;
    return state;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string WithoutBlanks(std::string s) {
    std::erase_if(s, [](unsigned char c) { return std::isspace(c); });
    return s;
}

// The desktop stand-in for the phone's system language: the locale's
// language part, named the way the engine names languages.
std::string SystemLanguageFromEnvironment() {
    if (const char* forced = std::getenv("BUSTLEFIELD_SYSTEM_LANGUAGE"); forced && *forced) return forced;
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* v : vars) {
        const char* value = std::getenv(v);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    std::string lower = Lower(locale);
    if (lower.empty() || lower == "c" || lower.rfind("c.", 0) == 0 || lower == "posix")
        return "ChineseSimplified";  // the edition's devices are Chinese-market phones
    struct Entry { const char* prefix; const char* name; };
    static const Entry table[] = {
        {"zh_tw", "ChineseTraditional"}, {"zh_hk", "ChineseTraditional"}, {"zh", "ChineseSimplified"},
        {"en", "English"}, {"ar", "Arabic"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"fr", "French"},
        {"de", "German"}, {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"tr", "Turkish"}, {"nl", "Dutch"}, {"pl", "Polish"}, {"th", "Thai"}, {"vi", "Vietnamese"},
        {"id", "Indonesian"},
    };
    for (const auto& e : table)
        if (lower.rfind(e.prefix, 0) == 0) return e.name;
    return "Unknown";
}

}  // namespace

void Localization::EnsureSetUp() {
    State& s = S();
    if (s.setUp) return;
    s.setUp = true;
    s.settings = LocalizationSettings::Load();
    s.fileController = std::make_unique<FileController>();
    s.languages.clear();
    if (!s.settings) {
        // The asset is part of every build; without it the module answers identifiers.
        Engine::Log::Error(std::string("[Localization] missing settings asset ") +
                           LocalizationSettings::SETTINGS_RESOURCE_PATH);
        s.translator = std::make_unique<Translator>();
        return;
    }
    std::vector<std::string> values;
    if (!s.fileController->TryLoad(FileController::LANGUAGES_FILE_NAME, s.settings->remoteLocalizationKey, values)) {
        Engine::Log::Error("[Localization] the language list \"Languages\" could not be read");
        s.translator = std::make_unique<Translator>();
        return;
    }
    for (const auto& v : values) {
        if (auto lang = Language::FromJson(v))
            s.languages.push_back(std::make_shared<Language>(*lang));
        else
            Engine::Log::Error("[Localization] unreadable language entry: " + v);
    }
    s.translator = std::make_unique<Translator>();
    std::vector<std::string> identifiers;
    if (s.fileController->TryLoad(FileController::IDENTIFIERS_FILE_NAME, s.settings->remoteLocalizationKey,
                                  identifiers)) {
        for (const auto& id : identifiers) s.translator->Learn(id, id, id);
    }
    RestoreSavedLanguage();
}

void Localization::RestoreSavedLanguage() {
    if (Preferences::HasKey(FileController::PLAYER_PREFS_LANGUAGE_KEY)) {
        std::string saved = Preferences::GetString(FileController::PLAYER_PREFS_LANGUAGE_KEY);
        if (FindLanguageByName(saved)) {
            SetLanguage(saved);
            return;
        }
        // A stored name the tables no longer list would leave no language at all.
        Engine::Log::Warning("[Localization] saved language \"" + saved + "\" is not in the tables; using the default");
    }
    SetLanguage(DefaultLanguageName());
}

void Localization::Initialize() { EnsureSetUp(); }

const std::vector<LanguagePtr>& Localization::languages() {
    EnsureSetUp();
    return S().languages;
}

LanguagePtr Localization::language() {
    EnsureSetUp();
    return S().translator->language;
}

void Localization::AddLanguageChangedListener(const void* owner, std::function<void()> fn) {
    auto& list = S().onLanguageChanged;
    for (auto& e : list)
        if (e.first == owner) return;
    list.emplace_back(owner, std::move(fn));
}

void Localization::RemoveLanguageChangedListener(const void* owner) {
    std::erase_if(S().onLanguageChanged, [owner](const auto& e) { return e.first == owner; });
}

std::string Localization::GetTranslation(const std::string& identifier) {
    EnsureSetUp();
    return S().translator->Translate(identifier);
}

std::string Localization::GetSource(const std::string& identifier) {
    EnsureSetUp();
    return S().translator->GetSource(identifier);
}

LanguagePtr Localization::FindLanguageByName(const std::string& name) {
    const std::string needle = Lower(name);
    for (const auto& lang : S().languages) {
        std::string n = Lower(lang->name);
        if (n.find(needle) != std::string::npos || WithoutBlanks(n).find(needle) != std::string::npos) return lang;
    }
    return nullptr;
}

std::string Localization::DefaultLanguageName() {
    auto found = FindLanguageByName(SystemLanguage());
    return found ? found->name : "English";
}

void Localization::SetLanguage(const std::string& name) {
    EnsureSetUp();
    auto lang = FindLanguageByName(name);
    if (!lang) return;
    LoadAndSetLanguage(lang);
    Preferences::SetString(FileController::PLAYER_PREFS_LANGUAGE_KEY, lang->name);
}

void Localization::LoadAndSetLanguage(LanguagePtr lang) {
    State& s = S();
    if (lang == s.translator->language) return;
    s.translator->language = lang;
    const std::string key = s.settings ? s.settings->remoteLocalizationKey : std::string();
    std::vector<std::string> identifiers, texts;
    bool idsLoaded = s.fileController->TryLoad(FileController::IDENTIFIERS_FILE_NAME, key, identifiers);
    bool textsLoaded = idsLoaded && s.fileController->TryLoad(lang->name, key, texts);
    if (idsLoaded && textsLoaded) {
        if (texts.size() < identifiers.size())
            Engine::Log::Warning("[Localization] table \"" + lang->name + "\" has " + std::to_string(texts.size()) +
                                 " texts for " + std::to_string(identifiers.size()) +
                                 " identifiers; the rest keep their texts");
        size_t n = std::min(identifiers.size(), texts.size());
        for (size_t i = 0; i < n; ++i) s.translator->Learn(identifiers[i], texts[i], texts[i]);
    } else {
        Engine::Log::Error("[Localization] tables of \"" + lang->name + "\" could not be read");
    }
    // A listener may hide or drop others while the texts are written again: only those still listening are called.
    auto snapshot = s.onLanguageChanged;
    for (auto& [owner, fn] : snapshot)
        if (std::any_of(s.onLanguageChanged.begin(), s.onLanguageChanged.end(), [o = owner](const auto& e) { return e.first == o; }))
            fn();
}

void Localization::StartListeningForChanges(const std::string& identifier, const TextListener& listener) {
    EnsureSetUp();
    S().translator->StartListeningForChanges(identifier, listener);
}

void Localization::StopListeningForChanges(const std::string& identifier, const TextListener& listener) {
    EnsureSetUp();
    S().translator->StopListeningForChanges(identifier, listener);
}

void Localization::SetVariable(const std::string& variable, const std::string& value) {
    EnsureSetUp();
    S().translator->SetVariable(variable, value);
}

void Localization::StartDebugMode(DebugMode mode) {
    EnsureSetUp();
    if (S().fileController->anyFileLoadedFromCache) return;
    LoadAndSetLanguage(std::make_shared<Language>(DebugModeName(mode), DebugModeName(mode)));
}

void Localization::StopDebugMode() {
    EnsureSetUp();
    RestoreSavedLanguage();
}

void Localization::ClearCacheFolder() {
    EnsureSetUp();
    S().fileController->ClearCacheFolder();
}

Engine::Task<void> Localization::UpdateTranslations() { return Engine::Task<void>::FromResult(); }

void Localization::SetSystemLanguageProvider(std::function<std::string()> provider) {
    S().systemLanguage = std::move(provider);
}

std::string Localization::SystemLanguage() {
    return S().systemLanguage ? S().systemLanguage() : SystemLanguageFromEnvironment();
}

FileController* Localization::fileController() {
    EnsureSetUp();
    return S().fileController.get();
}

Translator* Localization::translator() {
    EnsureSetUp();
    return S().translator.get();
}

void Localization::Reset() {
    State& s = S();
    s.setUp = false;
    s.translator.reset();
    s.languages.clear();
    s.settings.reset();
    s.fileController.reset();
}

}  // namespace VModules::Localization

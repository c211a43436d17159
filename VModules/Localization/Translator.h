#pragma once
// Identifier -> text of the current language, with named variables ("%name%")
// shared by every text of one translator and listeners that follow a text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "VModules/Localization/Language.h"
#include "VModules/Localization/TextListener.h"

namespace VModules::Localization {

class Translation;

class Variable {
public:
    explicit Variable(const std::string& bareName) : m_name("%" + bareName + "%"), m_value(bareName) {}
    // The reference text, "%" + bare name + "%".
    const std::string& name() const { return m_name; }
    const std::string& value() const { return m_value; }
    void SetValue(const std::string& value);

    void AddListener(const void* owner, std::function<void()> fn);
    void RemoveListener(const void* owner);

private:
    std::string m_name;
    std::string m_value;
    std::vector<std::pair<const void*, std::function<void()>>> m_onChange;
};

class VariablesManager {
public:
    std::shared_ptr<Variable> GetOrCreate(const std::string& bareName);
    std::shared_ptr<Variable> Find(const std::string& bareName) const;

private:
    std::unordered_map<std::string, std::shared_ptr<Variable>> m_variables;
};

class Translation {
public:
    Translation(std::string identifier, std::string source, VariablesManager* variables);
    ~Translation();
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    const std::string identifier;
    const std::string source;

    // The finished text, variables substituted; cached until the next change.
    const std::string& meaning();
    const std::string& rawMeaning() const { return m_pseudoMeaning; }
    void ChangeMeaning(const std::string& newMeaning);

    // Adding calls the listener at once with the current text.
    void AddListener(const TextListener& listener);
    void RemoveListener(const TextListener& listener);
    size_t ListenerCount() const { return m_onChange.size(); }

private:
    void Unsubscribe();
    void ScanVariables();
    void OnVariableChanged();
    void Notify();

    std::string m_pseudoMeaning;
    std::optional<std::string> m_cachedMeaning;
    std::vector<std::pair<std::string, std::shared_ptr<Variable>>> m_variables;
    VariablesManager* m_variablesManager;
    std::vector<TextListener> m_onChange;
};

class Translator {
public:
    Translator();
    explicit Translator(LanguagePtr language);
    Translator(const std::string& languageName, const std::string& languageCode);

    LanguagePtr language;

    void Learn(const std::string& identifier, const std::string& source, const std::string& meaning);
    void Learn(const std::string& identifier, const std::string& meaning) { Learn(identifier, meaning, meaning); }
    bool KnowsIdentifier(const std::string& identifier) const;
    bool KnowsIdentifier(const std::string& identifier, Translation** translation);
    // An unknown identifier answers itself and creates no entry.
    std::string Translate(const std::string& identifier);
    std::string GetSource(const std::string& identifier) const;
    void SetVariable(const std::string& name, const std::string& value);
    void StartListeningForChanges(const std::string& identifier, const TextListener& listener);
    void StopListeningForChanges(const std::string& identifier, const TextListener& listener);
    void Forget(const std::string& identifier);
    void ForgetEverything();
    const std::vector<std::string>& knownIdentifiers();
    std::vector<std::string> GetAllTranslations();

private:
    // Declared first so that it outlives the translations that use it.
    std::unique_ptr<VariablesManager> m_variablesManager;
    // Kept in the order identifiers were learned: the translator's map order.
    std::unordered_map<std::string, std::unique_ptr<Translation>> m_knowledge;
    std::vector<std::string> m_order;
    std::optional<std::vector<std::string>> m_cachedKnownIdentifiers;
};

}  // namespace VModules::Localization

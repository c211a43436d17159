/*
 * Keeps the texts of one language by identifier and pushes every change to their listeners. Learn
 * stores a raw text in a Translation, which scans it for %name% references and subscribes to those
 * variables in the shared VariablesManager. Setting a variable then drops the cached text of the
 * translations that use it and notifies their listeners with a freshly built one. Translations
 * hold a plain pointer to the manager and subscribe by their own address, so they must unsubscribe
 * before they go.
 */
#include "VModules/Localization/Translator.h"

#include <algorithm>

namespace VModules::Localization {

// --- Variable ---------------------------------------------------------------

void Variable::SetValue(const std::string& value) {
    // A new variable's value is its bare name, so %coins% shows as "coins" until set. Setting an
    // equal value calls nobody.
    if (value == m_value) return;
    m_value = value;
    // The copy lets a callback add or remove listeners without disturbing the loop.
    auto snapshot = m_onChange;
    for (auto& [owner, fn] : snapshot) fn();
}

void Variable::AddListener(const void* owner, std::function<void()> fn) {
    // One callback per owner: a second one from the same owner is dropped and the first stays.
    for (auto& entry : m_onChange)
        if (entry.first == owner) return;
    m_onChange.emplace_back(owner, std::move(fn));
}

void Variable::RemoveListener(const void* owner) {
    std::erase_if(m_onChange, [owner](const auto& e) { return e.first == owner; });
}

// --- VariablesManager -------------------------------------------------------

std::shared_ptr<Variable> VariablesManager::GetOrCreate(const std::string& bareName) {
    auto& slot = m_variables[bareName];
    if (!slot) slot = std::make_shared<Variable>(bareName);
    return slot;
}

std::shared_ptr<Variable> VariablesManager::Find(const std::string& bareName) const {
    auto it = m_variables.find(bareName);
    return it == m_variables.end() ? nullptr : it->second;
}

// --- Translation ------------------------------------------------------------

Translation::Translation(std::string id, std::string src, VariablesManager* variables)
    : identifier(std::move(id)), source(std::move(src)), m_variablesManager(variables) {
    m_variables.reserve(5);
}

Translation::~Translation() { Unsubscribe(); }

// The manager keeps variables alive after a translation is gone, so a subscription left behind
// would call into a destroyed object. The destructor relies on this too.
void Translation::Unsubscribe() {
    for (auto& [name, variable] : m_variables) variable->RemoveListener(this);
    m_variables.clear();
}

// Old subscriptions go first, since the new text may use other variables. The cache must be empty
// before Notify, which reads it through meaning() and would otherwise send the old text. Listeners
// are kept and are called even if the text is unchanged.
void Translation::ChangeMeaning(const std::string& newMeaning) {
    Unsubscribe();
    m_pseudoMeaning = newMeaning;
    ScanVariables();
    m_cachedMeaning.reset();
    if (!m_onChange.empty()) Notify();
}

// Walks the raw text once, with `open` telling whether a reference has begun. In "Hi %name%,
// %name%" the first % opens, the second closes and subscribes to "name", and the second pair finds
// the variable already in m_variables. A % right after a backslash neither opens nor closes a
// reference.
void Translation::ScanVariables() {
    bool open = false;
    std::string name;
    char previous = ' ';
    for (char c : m_pseudoMeaning) {
        if (c == '%' && previous != '\\') {
            if (!open) {
                open = true;
                name.clear();
            } else {
                open = false;
                auto variable = m_variablesManager->GetOrCreate(name);
                bool used = std::any_of(m_variables.begin(), m_variables.end(),
                                        [&](const auto& e) { return e.second == variable; });
                if (!used) {
                    variable->AddListener(this, [this] { OnVariableChanged(); });
                    m_variables.emplace_back(name, std::move(variable));
                }
            }
        } else if (open && c != '%') {
            name.push_back(c);
        }
        previous = c;
    }
    // A name still open at the end is no reference.
}

void Translation::OnVariableChanged() {
    m_cachedMeaning.reset();
    if (!m_onChange.empty()) Notify();
}

const std::string& Translation::meaning() {
    // Rebuilds from the raw text, never from the last result, because the references are gone once
    // they are replaced. Variables are substituted one after another, in the order they first
    // appear.
    if (!m_cachedMeaning) {
        std::string text = m_pseudoMeaning;
        for (auto& [bare, variable] : m_variables) {
            const std::string& ref = variable->name();
            const std::string& value = variable->value();
            size_t pos = 0;
            while ((pos = text.find(ref, pos)) != std::string::npos) {
                text.replace(pos, ref.size(), value);
                // Skips past the inserted value, so a value that contains its own reference, such
                // as "%a%" for a, is not replaced again without end.
                pos += value.size();
            }
        }
        m_cachedMeaning = std::move(text);
    }
    return *m_cachedMeaning;
}

void Translation::Notify() {
    // A copy rather than a reference into the cache, because a listener that sets a variable
    // resets the cache during the loop. The listener list is copied for a similar reason.
    std::string text = meaning();
    auto snapshot = m_onChange;
    for (auto& l : snapshot) l.fn(text);
}

void Translation::AddListener(const TextListener& listener) {
    if (!listener) return;
    m_onChange.push_back(listener);
    std::string text = meaning();
    listener.fn(text);
}

// Takes out the first match alone, so a listener added twice needs two removals.
void Translation::RemoveListener(const TextListener& listener) {
    auto it = std::find_if(m_onChange.begin(), m_onChange.end(),
                           [&](const TextListener& l) { return l.SameAs(listener); });
    if (it != m_onChange.end()) m_onChange.erase(it);
}

// --- Translator -------------------------------------------------------------

Translator::Translator() : Translator(std::make_shared<Language>()) {}

// A null language is replaced by a default one.
Translator::Translator(LanguagePtr lang)
    : language(lang ? std::move(lang) : std::make_shared<Language>()),
      m_variablesManager(std::make_unique<VariablesManager>()) {}

Translator::Translator(const std::string& languageName, const std::string& languageCode)
    : Translator(std::make_shared<Language>(languageName, languageCode)) {}

void Translator::Learn(const std::string& identifier, const std::string& source, const std::string& meaning) {
    // A known identifier keeps its Translation, and with it the listeners and the source it was
    // first given; only the meaning changes. A new one must also go into m_order and reset the
    // cached list, so that the three stay in step.
    auto it = m_knowledge.find(identifier);
    if (it == m_knowledge.end()) {
        auto t = std::make_unique<Translation>(identifier, source, m_variablesManager.get());
        it = m_knowledge.emplace(identifier, std::move(t)).first;
        m_order.push_back(identifier);
        m_cachedKnownIdentifiers.reset();
    }
    it->second->ChangeMeaning(meaning);
}

bool Translator::KnowsIdentifier(const std::string& identifier) const { return m_knowledge.count(identifier) > 0; }

// The pointer is set to null for an unknown identifier. Otherwise it stays valid until the
// identifier is forgotten, since the map owns each Translation through a unique_ptr and rehashing
// does not move it.
bool Translator::KnowsIdentifier(const std::string& identifier, Translation** translation) {
    auto it = m_knowledge.find(identifier);
    if (translation) *translation = it == m_knowledge.end() ? nullptr : it->second.get();
    return it != m_knowledge.end();
}

std::string Translator::Translate(const std::string& identifier) {
    auto it = m_knowledge.find(identifier);
    if (it == m_knowledge.end()) return identifier;
    return it->second->meaning();
}

std::string Translator::GetSource(const std::string& identifier) const {
    auto it = m_knowledge.find(identifier);
    return it == m_knowledge.end() ? identifier : it->second->source;
}

void Translator::SetVariable(const std::string& name, const std::string& value) {
    // Creates the variable if no text uses it yet, so a value set early is there for texts learned
    // later.
    m_variablesManager->GetOrCreate(name)->SetValue(value);
}

void Translator::StartListeningForChanges(const std::string& identifier, const TextListener& listener) {
    Translation* t = nullptr;
    // An unknown identifier is learned with itself as its text, which gives the listener something
    // to attach to. A later Learn of the real text reaches it through ChangeMeaning.
    if (!KnowsIdentifier(identifier, &t)) {
        Learn(identifier, identifier);
        KnowsIdentifier(identifier, &t);
    }
    t->AddListener(listener);
}

void Translator::StopListeningForChanges(const std::string& identifier, const TextListener& listener) {
    Translation* t = nullptr;
    if (KnowsIdentifier(identifier, &t)) t->RemoveListener(listener);
}

void Translator::Forget(const std::string& identifier) {
    // Destroying the Translation drops its listeners as well, without a last call to them.
    if (m_knowledge.erase(identifier) == 0) return;
    std::erase(m_order, identifier);
    m_cachedKnownIdentifiers.reset();
}

// Variables are not touched and keep their values for texts learned afterwards.
void Translator::ForgetEverything() {
    m_knowledge.clear();
    m_order.clear();
    m_cachedKnownIdentifiers.reset();
}

// The returned reference holds until an identifier is added or forgotten, as both discard the
// cached list.
const std::vector<std::string>& Translator::knownIdentifiers() {
    if (!m_cachedKnownIdentifiers) m_cachedKnownIdentifiers = m_order;
    return *m_cachedKnownIdentifiers;
}

std::vector<std::string> Translator::GetAllTranslations() {
    std::vector<std::string> texts;
    texts.reserve(m_order.size());
    // `at` relies on m_order and m_knowledge holding the same identifiers. Texts come out in the
    // order learned.
    for (const auto& id : m_order) texts.push_back(m_knowledge.at(id)->meaning());
    return texts;
}

}  // namespace VModules::Localization

#pragma once
// Lookups of a configuration value by table name, row id and field name, and
// the base of the JSON-read document that registers itself as the current one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "VModules/GameConfiguration/ConfigValue.h"

namespace VModules::GameConfiguration::ConfigLoader {

// What a document found for a table name and a row id.
enum class RowLookup { UnknownTable, NoRow, Found };

// The shared tail of every lookup by table, row and field: an unknown table is
// false without a log; a missing row or any failed read of the field is logged
// as an exception and gives false with the default value.
template <class T>
bool ReadLookedUpField(RowLookup lookup, const std::optional<FieldDictionary>* fields, std::string_view tab,
                       std::string_view id, std::string_view field, T& value) {
    value = T{};
    if (lookup == RowLookup::UnknownTable) return false;
    try {
        if (lookup == RowLookup::NoRow || !fields) {
            throw ConfigValueError("no row with id '" + std::string(id) + "' in table '" + std::string(tab) + "'");
        }
        return TryGetFieldValue(*fields, field, value);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Exception: ") + e.what());
        value = T{};
        return false;
    }
}

class AConfigData {
public:
    std::string variant;

    virtual ~AConfigData() = default;

    virtual void OnBeforeSerialize() {}
    // After the reader filled a document: its rows' dictionaries are filled by
    // the reader; registering as the current document is done by Register.
    virtual void OnAfterDeserialize() {}

    // Makes the document the current one (the last one read wins; nothing unregisters).
    static void Register(std::shared_ptr<const AConfigData> document);
    static std::shared_ptr<const AConfigData> Current() { return m_instance; }
    static bool HasInstance() { return m_hasInstance; }

    // The row of a table (exact, case-sensitive name) and its dictionary.
    virtual RowLookup FindRowFields(std::string_view tab, std::string_view id,
                                    const std::optional<FieldDictionary>*& fields) const = 0;

    template <class T>
    bool InternalTryGetValue(std::string_view tab, std::string_view id, std::string_view field, T& value) const {
        const std::optional<FieldDictionary>* fields = nullptr;
        RowLookup lookup = FindRowFields(tab, id, fields);
        return ReadLookedUpField(lookup, fields, tab, id, field, value);
    }

    // "Table.rowId.field"; parts are split at every "." without trimming and a
    // fourth part is ignored, so ids and fields with a "." cannot be addressed.
    template <class T>
    static bool TryGetValue(std::string_view fullPath, T& value) {
        std::vector<std::string_view> parts;
        size_t start = 0;
        for (;;) {
            size_t dot = fullPath.find('.', start);
            parts.push_back(fullPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
            if (dot == std::string_view::npos) break;
            start = dot + 1;
        }
        if (parts.size() < 3) {
            value = T{};
            return false;
        }
        return TryGetValue(parts[0], parts[1], parts[2], value);
    }

    template <class T>
    static bool TryGetValue(std::string_view tab, std::string_view itemId, std::string_view field, T& value) {
        if (!m_hasInstance || !m_instance) {
            value = T{};
            return false;
        }
        return m_instance->InternalTryGetValue(tab, itemId, field, value);
    }

    // Forgets the current document (tests only).
    static void ResetCurrentForTests();

private:
    static inline std::shared_ptr<const AConfigData> m_instance;
    static inline bool m_hasInstance = false;
};

}  // namespace VModules::GameConfiguration::ConfigLoader

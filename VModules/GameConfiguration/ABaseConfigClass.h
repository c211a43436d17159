#pragma once
// Base of every configuration row: the row's `id` and its field dictionary,
// filled after the row is loaded. (The buildings row has the same contract
// without deriving from this, because the save keeps copies of it.)
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "VModules/GameConfiguration/ConfigValue.h"

namespace VModules::GameConfiguration::ConfigLoader {

class ABaseConfigClass {
public:
    std::string id;
    // Absent on rows built by code; present once the loader ran OnAfterDeserialize.
    std::optional<FieldDictionary> dict;

    virtual ~ABaseConfigClass() = default;

    // Engine serialisation hooks: before-serialise does nothing, after-deserialise
    // fills the dictionary.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserializeCallback() { OnAfterDeserialize(); }
    virtual void OnAfterDeserialize() = 0;

    // Value of a field by name (see TryGetFieldValue): true when present.
    template <class T>
    bool TryGetValue(std::string_view fieldName, T& value) const {
        return TryGetFieldValue(dict, fieldName, value);
    }
};

// A row class lists its fields once, in declaration order, in a static
// `VisitFields(row, visit)`; the dictionary, the loader and any writer walk it.
template <class Row>
class ConfigRow : public ABaseConfigClass {
public:
    void OnAfterDeserialize() override {
        FieldDictionary fields;
        Row::VisitFields(static_cast<const Row&>(*this),
                         [&fields](const char* name, const auto& field) { fields.Add(name, field); });
        dict = std::move(fields);
    }
};

}  // namespace VModules::GameConfiguration::ConfigLoader

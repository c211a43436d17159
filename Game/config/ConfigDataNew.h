#pragma once
// The live configuration document: 36 sheets of rows keyed by id, read-only
// after loading. Each sheet has a row lookup by id whose map is built on the
// first call; values can also be looked up by table name, row id and field.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Game/config/ConfigSheets.h"
#include "VModules/GameConfiguration/AConfigData.h"

namespace VModules::GameConfiguration::ConfigLoader {

// A document text that is not a document (bad JSON, a sheet that is not a list).
class ConfigReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigDataNew {
public:
    std::string variant;

#define BF_SHEET_FIELD(field, Row, Lookup, DataLookup, Table) std::vector<Row> field;
    BF_CONFIG_SHEETS(BF_SHEET_FIELD)
#undef BF_SHEET_FIELD

    ConfigDataNew() = default;
    // The id maps refer into the sheets: a document is moved, never copied.
    ConfigDataNew(const ConfigDataNew&) = delete;
    ConfigDataNew& operator=(const ConfigDataNew&) = delete;
    ConfigDataNew(ConfigDataNew&&) = default;
    ConfigDataNew& operator=(ConfigDataNew&&) = default;

#define BF_SHEET_LOOKUP(field, Row, Lookup, DataLookup, Table) \
    const Row* Lookup(std::string_view id) const { return FindRowById(field, field##Map, id); }
    BF_CONFIG_SHEETS(BF_SHEET_LOOKUP)
#undef BF_SHEET_LOOKUP

    // Fills every row's field dictionary, sheet by sheet in document order.
    void OnAfterDeserialize();

    RowLookup FindRowFields(std::string_view tab, std::string_view id,
                            const std::optional<FieldDictionary>*& fields) const;
    // All 36 table names ("Version" ... "Staff"); see ReadLookedUpField.
    template <class T>
    bool InternalTryGetValue(std::string_view tab, std::string_view id, std::string_view field, T& value) const {
        const std::optional<FieldDictionary>* fields = nullptr;
        RowLookup lookup = FindRowFields(tab, id, fields);
        return ReadLookedUpField(lookup, fields, tab, id, field, value);
    }

    // Reads the stored form: a JSON object with "variant" and one array per
    // sheet under the sheet's field name, each row an object of its fields.
    // Absent sheets are empty; a malformed value costs its field (logged with
    // the tag "Configs"). Bad JSON or a sheet that is not an array throws
    // ConfigReadError. Dictionaries are filled.
    static std::shared_ptr<ConfigDataNew> FromJson(std::string_view text);

private:
#define BF_SHEET_MAP(field, Row, Lookup, DataLookup, Table) mutable std::optional<IdMap> field##Map;
    BF_CONFIG_SHEETS(BF_SHEET_MAP)
#undef BF_SHEET_MAP
};

// The JSON twin of the document, read only by the remote loaders: the same
// sheets, a lookup for all but the staff sheet, and 35 table names.
class ConfigData : public AConfigData {
public:
#define BF_SHEET_FIELD(field, Row, Lookup, DataLookup, Table) std::vector<Row> field;
    BF_CONFIG_SHEETS(BF_SHEET_FIELD)
#undef BF_SHEET_FIELD

    ConfigData() = default;
    ConfigData(const ConfigData&) = delete;
    ConfigData& operator=(const ConfigData&) = delete;

#define BF_SHEET_LOOKUP(field, Row, Lookup, DataLookup, Table) \
    const Row* DataLookup(std::string_view id) const { return FindRowById(field, field##Map, id); }
    BF_CONFIG_SHEETS_BUT_STAFF(BF_SHEET_LOOKUP)
#undef BF_SHEET_LOOKUP

    RowLookup FindRowFields(std::string_view tab, std::string_view id,
                            const std::optional<FieldDictionary>*& fields) const override;

    // Reads the same stored form as ConfigDataNew::FromJson, fills the
    // dictionaries and registers the result as the current document.
    static std::shared_ptr<ConfigData> FromJson(std::string_view text);

private:
#define BF_SHEET_MAP(field, Row, Lookup, DataLookup, Table) mutable std::optional<IdMap> field##Map;
    BF_CONFIG_SHEETS_BUT_STAFF(BF_SHEET_MAP)
#undef BF_SHEET_MAP
};

}  // namespace VModules::GameConfiguration::ConfigLoader

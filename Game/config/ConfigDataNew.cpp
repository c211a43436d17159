/*
 * Turns configuration text into the two document types and answers row lookups by table name. Both
 * FromJson functions take the same path: ParseDocument accepts or refuses the text as a whole,
 * ReadDocument fills the sheets, and FillDictionaries then prepares the rows for lookup by field
 * name. A fault inside an accepted document is logged and costs at most the sheet it is in, while
 * text that is not a JSON object throws ConfigReadError.
 */
#include "Game/config/ConfigDataNew.h"

#include <set>

#include "Game/config/ConfigJson.h"
#include "Game/config/SheetRules.h"
#include "Game/core/log/BFTLogger.h"

namespace VModules::GameConfiguration::ConfigLoader {

namespace {

using nlohmann::json;
using Bustlefield::BFTLogger;

constexpr const char* kTag = "Configs";

// Appends the accepted rows in source order. With a rule for the sheet, a row is dropped when its
// id is refused or a required field fails; without one no field is required, and an unreadable id
// is only logged.
template <class Row>
void ReadSheet(const json& document, const char* sheetName, std::vector<Row>& rows, const SheetIds& ids) {
    auto it = document.find(sheetName);
    if (it == document.end()) return;
    if (!it->is_array()) {
        // One sheet that is not a list costs that sheet, not the start.
        BFTLogger::LogError(std::string("sheet '") + sheetName + "' is " + (it->is_null() ? "null" : "not a list of rows") +
                                "; it is read as empty",
                            kTag);
        return;
    }
    const SheetRule* rule = FindSheetRule(sheetName);
    rows.reserve(it->size());
    for (size_t index = 0; index < it->size(); ++index) {
        const json& source = (*it)[index];
        // The index counts source entries from zero, skipped ones included: the third entry of
        // `shop` is reported as "shop[2]" even when the first was dropped.
        std::string where = std::string(sheetName) + "[" + std::to_string(index) + "]";
        if (!source.is_object()) {
            BFTLogger::LogError(where + " is not a row object; skipped", kTag);
            continue;
        }
        Row row;
        bool skip = false;
        if (auto id = source.find("id"); rule) {
            if (auto why = CheckRowId(id == source.end() ? json() : *id)) {
                BFTLogger::LogError(where + " id: " + *why + "; the row is skipped", kTag);
                continue;
            }
            row.id = id->get<std::string>();
        } else if (id != source.end()) {
            std::string error;
            if (!Json::Read(*id, row.id, error)) BFTLogger::LogError(where + " id: " + error, kTag);
        }
        where += " '" + row.id + "'";
        std::set<std::string, std::less<>> known{"id"};
        // Returning from the lambda ends only the current field, so one pass logs the faults of
        // the remaining fields too, even once `skip` is set.
        Row::VisitFields(row, [&](const char* name, auto& field) {
            known.insert(name);
            const FieldRule* declared = rule ? rule->Field(name) : nullptr;
            const bool required = declared && declared->required;
            const char* fallback = required ? "; the row is skipped" : "; the default is used";
            auto value = source.find(name);
            // Absent, null, "" and [] count as missing; 0 and false do not. The end test comes
            // first because the iterator is dereferenced after it.
            auto missing = [&] {
                if (value == source.end() || value->is_null()) return true;
                return (value->is_string() && value->template get_ref<const std::string&>().empty()) ||
                       (value->is_array() && value->empty());
            };
            if (required && missing()) {
                BFTLogger::LogError(where + " field '" + name + "': missing (" + declared->holds + ")" + fallback, kTag);
                skip = true;
                return;
            }
            if (value == source.end()) return;
            // Json::Read writes into the field before the rule is checked, so this copy is what
            // puts the default back when the value is refused.
            const auto initial = field;
            std::string error;
            if (!Json::Read(*value, field, error)) {
                BFTLogger::LogError(where + " field '" + name + "': " + error + fallback, kTag);
                skip = skip || required;
                return;
            }
            if (!declared) return;
            if (auto why = CheckValue(*declared, *value, ids)) {
                const bool keep = declared->keepOnFault;
                BFTLogger::LogError(where + " field '" + name + "': " + *why + (keep ? "; the value is kept" : fallback), kTag);
                // A required field with keepOnFault keeps both its value and its row; without it
                // the row is dropped.
                skip = skip || (required && !keep);
                if (!keep) field = initial;
            }
        });
        for (const auto& item : source.items()) {
            if (!known.count(item.key())) BFTLogger::LogWarning(where + ": unknown field '" + item.key() + "'", kTag);
        }
        if (!skip) rows.push_back(std::move(row));
    }
}

// Empty text fails in the parser and "[]" parses but is no object; both reach the caller as
// ConfigReadError.
json ParseDocument(std::string_view text) {
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw ConfigReadError(std::string("the configuration is not valid JSON: ") + e.what());
    }
    if (!document.is_object()) throw ConfigReadError("the configuration is not a JSON object");
    return document;
}

template <class Document>
void ReadDocument(const json& source, Document& document) {
    if (auto variant = source.find("variant"); variant != source.end()) {
        std::string error;
        if (!Json::Read(*variant, document.variant, error)) BFTLogger::LogError("variant: " + error, kTag);
    }
    std::set<std::string, std::less<>> known{"variant"};
    // Built from the whole source before the first sheet is read, so a check does not depend on
    // the order of the sheets.
    const SheetIds ids(source);
// #field makes the member's name the JSON key, so renaming a member changes the key that is read.
#define BF_READ_SHEET(field, Row, Lookup, DataLookup, Table) \
    known.insert(#field);                                    \
    ReadSheet(source, #field, document.field, ids);
    BF_CONFIG_SHEETS(BF_READ_SHEET)
#undef BF_READ_SHEET
    for (const auto& item : source.items()) {
        if (!known.count(item.key())) BFTLogger::LogWarning("unknown sheet '" + item.key() + "'", kTag);
    }
}

template <class Document>
void FillDictionaries(Document& document) {
#define BF_FILL_SHEET(field, Row, Lookup, DataLookup, Table) \
    for (auto& row : document.field) row.OnAfterDeserialize();
    BF_CONFIG_SHEETS(BF_FILL_SHEET)
#undef BF_FILL_SHEET
}

}  // namespace

void ConfigDataNew::OnAfterDeserialize() { FillDictionaries(*this); }

// `fields` is set only along with Found and points into a row of this document, so it must not be
// used after the document is gone.
RowLookup ConfigDataNew::FindRowFields(std::string_view tab, std::string_view id,
                                       const std::optional<FieldDictionary>*& fields) const {
#define BF_FIND_ROW(field, Row, Lookup, DataLookup, Table) \
    if (tab == Table) {                                    \
        const Row* row = Lookup(id);                       \
        if (!row) return RowLookup::NoRow;                 \
        fields = &row->dict;                               \
        return RowLookup::Found;                           \
    }
    BF_CONFIG_SHEETS(BF_FIND_ROW)
    return RowLookup::UnknownTable;
}

std::shared_ptr<ConfigDataNew> ConfigDataNew::FromJson(std::string_view text) {
    json source = ParseDocument(text);
    auto document = std::make_shared<ConfigDataNew>();
    ReadDocument(source, *document);
    document->OnAfterDeserialize();
    return document;
}

RowLookup ConfigData::FindRowFields(std::string_view tab, std::string_view id,
                                    const std::optional<FieldDictionary>*& fields) const {
// Puts DataLookup in the place of Lookup; BF_FIND_ROW therefore has to stay defined until after
// this function.
#define BF_FIND_DATA_ROW(field, Row, Lookup, DataLookup, Table) BF_FIND_ROW(field, Row, DataLookup, DataLookup, Table)
    // "Staff" is no table of the JSON twin.
    BF_CONFIG_SHEETS_BUT_STAFF(BF_FIND_DATA_ROW)
#undef BF_FIND_DATA_ROW
    return RowLookup::UnknownTable;
}
#undef BF_FIND_ROW

// Registration comes last, so text that ParseDocument refuses never replaces the registered
// document.
std::shared_ptr<ConfigData> ConfigData::FromJson(std::string_view text) {
    json source = ParseDocument(text);
    auto document = std::make_shared<ConfigData>();
    ReadDocument(source, *document);
    FillDictionaries(*document);
    document->OnAfterDeserialize();
    AConfigData::Register(document);
    return document;
}

}  // namespace VModules::GameConfiguration::ConfigLoader

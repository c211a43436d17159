#include "Game/config/ConfigDataNew.h"

#include <set>

#include "Game/config/ConfigJson.h"
#include "Game/core/log/BFTLogger.h"

namespace VModules::GameConfiguration::ConfigLoader {

namespace {

using nlohmann::json;
using Bustlefield::BFTLogger;

constexpr const char* kTag = "Configs";

template <class Row>
void ReadSheet(const json& document, const char* sheetName, std::vector<Row>& rows) {
    auto it = document.find(sheetName);
    if (it == document.end() || it->is_null()) return;
    if (!it->is_array()) throw ConfigReadError(std::string("sheet '") + sheetName + "' is not a list of rows");
    rows.reserve(it->size());
    for (size_t index = 0; index < it->size(); ++index) {
        const json& source = (*it)[index];
        std::string where = std::string(sheetName) + "[" + std::to_string(index) + "]";
        if (!source.is_object()) {
            BFTLogger::LogError(where + " is not a row object; skipped", kTag);
            continue;
        }
        Row row;
        if (auto id = source.find("id"); id != source.end()) {
            std::string error;
            if (!Json::Read(*id, row.id, error)) BFTLogger::LogError(where + " id: " + error, kTag);
        }
        where += " '" + row.id + "'";
        std::set<std::string, std::less<>> known{"id"};
        Row::VisitFields(row, [&](const char* name, auto& field) {
            known.insert(name);
            auto value = source.find(name);
            if (value == source.end()) return;
            std::string error;
            if (!Json::Read(*value, field, error)) {
                BFTLogger::LogError(where + " field '" + name + "': " + error + "; the default is used", kTag);
            }
        });
        for (const auto& item : source.items()) {
            if (!known.count(item.key())) BFTLogger::LogWarning(where + ": unknown field '" + item.key() + "'", kTag);
        }
        rows.push_back(std::move(row));
    }
}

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
#define BF_READ_SHEET(field, Row, Lookup, DataLookup, Table) \
    known.insert(#field);                                    \
    ReadSheet(source, #field, document.field);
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
#define BF_FIND_DATA_ROW(field, Row, Lookup, DataLookup, Table) BF_FIND_ROW(field, Row, DataLookup, DataLookup, Table)
    // "Staff" is no table of the JSON twin.
    BF_CONFIG_SHEETS_BUT_STAFF(BF_FIND_DATA_ROW)
#undef BF_FIND_DATA_ROW
    return RowLookup::UnknownTable;
}
#undef BF_FIND_ROW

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

#pragma once
// What the rows of a configuration sheet must hold, beyond the type of each
// field (the row class's own field types are checked by the reader anyway):
// whether a field is required, its range, its text form, and the other
// sheets whose ids it names. The document reader checks every row of a
// declared sheet against its declaration and logs one error per wrong value,
// naming the sheet, the row's index and id, and the field:
//   - a row without a well-formed id, or whose required field is missing or
//     wrong, is skipped (its sheet holds the rest);
//   - any other wrong field takes its default (the row class's initial value);
//   - a reference nothing answers to is kept, required or not (see keepOnFault).
// Sheets without a declaration are read as before.
//
//   const SheetRule* rule = FindSheetRule("tasks");
//   const FieldRule* value = rule ? rule->Field("value") : nullptr;  // required, 1 or more
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VModules::GameConfiguration::ConfigLoader {

// The ids each sheet of the document holds, as its rows write them: what a
// reference is checked against.
class SheetIds {
public:
    explicit SheetIds(const nlohmann::json& document);
    bool Holds(std::string_view sheet, const std::string& id) const;
    // The document holds the sheet as a list: its ids can be checked. A
    // reference to a sheet the document leaves out is not judged (a partial
    // document, as the tests' are, names rows it does not carry).
    bool Knows(std::string_view sheet) const { return m_ids.find(sheet) != m_ids.end(); }

private:
    std::map<std::string, std::set<std::string>, std::less<>> m_ids;
};

struct FieldRule {
    enum class Form { Any, Id, MoodText, Ranks };
    std::string name;
    // Absent, null, an empty text or an empty list is missing: the row is skipped.
    bool required = false;
    // A number, or each number of a list, lies within these.
    std::optional<int64_t> min, max;
    // A text, or each text of a list, is empty or names a row of one of these
    // sheets (for Ranks: the reward ids of each entry); sheets the document
    // leaves out are not judged.
    std::vector<std::string> refs;
    // Id: a row id's form; MoodText: the visitors' mood-affector text;
    // Ranks: "position[-last]:rewardId[:rewardId...]" entries.
    Form form = Form::Any;
    // A reference nothing answers to is logged and kept rather than replaced
    // by its default or costing its row: an offer's condition or park action
    // left empty would put it on sale to everyone, a task's area left empty
    // would give it at once, while the features read a name nothing answers
    // to as failing (a task waiting on a park action that does not exist is
    // never offered, a condition that does not exist evaluates false).
    bool keepOnFault = false;
    // What the declaration says, for a person reading an error ("a count of 1 or more").
    std::string holds;
};

// Why a value whose JSON type the reader accepted breaks its declaration, or nothing.
std::optional<std::string> CheckValue(const FieldRule& rule, const nlohmann::json& value, const SheetIds& ids);

struct SheetRule {
    std::string sheet;
    std::vector<FieldRule> fields;
    const FieldRule* Field(std::string_view name) const;
};

// The declaration of a sheet, or null for a sheet read without one.
const SheetRule* FindSheetRule(std::string_view sheet);
// Every declared sheet, in document order (the fuzz test walks them all).
const std::vector<SheetRule>& SheetRules();

// A row id is a text of letters, digits, "_", "-" and "." (what the sheets' ids
// and the save's keys are made of); the reason when it is not one.
std::optional<std::string> CheckRowId(const nlohmann::json& id);

}  // namespace VModules::GameConfiguration::ConfigLoader

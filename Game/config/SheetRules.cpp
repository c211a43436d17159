/*
 * Builds a table of rules for configuration sheets and checks single JSON values against it,
 * answering with the first fault as text, or with nothing. Callers look a rule up through
 * FindSheetRule and Field, then hand it to CheckValue with a SheetIds built beforehand from the
 * whole document, since a reference can point at a sheet anywhere in it. CheckValue sends rank
 * lists to RanksFault and other values, entry by entry, to OneFault, which tries range, references
 * and text form in that order. A value whose JSON type does not suit one of these checks passes
 * it.
 */
#include "Game/config/SheetRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <limits>

#include "Engine/Core/Strings.h"
#include "Game/types/MoodComponent.h"

// The declarations are a table in code rather than JSON schemas: Debian's
// schema validator for nlohmann-json (libvalijson-dev) checks types and
// ranges, which the row classes' reader does already, while what remains
// (mood texts, rank lists, ids of other sheets) would be custom checks
// calling back into this code anyway. A dependency for a dozen lines a sheet.

namespace VModules::GameConfiguration::ConfigLoader {

using nlohmann::json;

namespace {

std::string Shown(const json& v) {
    // The replace handler matters: by default dump throws on invalid UTF-8, and a bad text in a
    // sheet would then break the very message reporting it.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    // A longer value keeps 57 bytes plus the three dots, so at most 60 reach the log.
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// The cast to unsigned char is needed because isalnum is undefined for negative values, which
// bytes outside ASCII can be where char is signed.
bool IsIdText(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Accepts a decimal number with blanks around it, and nothing else: " 5 " and "1e3" pass, an empty
// text does not.
std::optional<double> Number(std::string_view text) {
    const auto t = Engine::Strings::Trim(text);
    if (t.empty()) return std::nullopt;
    // stod alone would also take "inf", "nan" and hexadecimal such as "0x10"; limiting the
    // characters first keeps those out.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    try {
        size_t used = 0;
        const double d = std::stod(std::string(t), &used);
        // stod stops at the first character it cannot use, so "3-4" reads as 3 with one character
        // used out of three and is refused here.
        if (used != t.size()) return std::nullopt;
        return d;
    } catch (...) {
        // stod throws when there is no number at all, as in "-", and when the value overflows a
        // double, as in "1e999"; both count as not a number.
        return std::nullopt;
    }
}

// Upper and lower case are treated alike, and blanks around the name are ignored.
bool IsComponent(std::string_view text) {
    const auto t = Engine::Strings::Trim(text);
    for (auto name : Bustlefield::Visitors::kMoodComponentNames)
        if (name.size() == t.size() && std::equal(name.begin(), name.end(), t.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return true;
    return false;
}

// The visitors' mood-affector text, as their parser reads it: items split at
// ",", a group of alternatives in "(...)", an item a component name, a number,
// "min:max", or "component:min[:max]". The first fault found.
std::optional<std::string> MoodFault(std::string_view text, int depth = 0) {
    // The whole text is depth 0 and each group adds one, so eight nested groups pass and a ninth
    // is refused. This bounds the recursion on text that comes from a sheet.
    if (depth > 8) return "mood groups nest deeper than 8";
    // This splits at the commas inside groups too, so the loop below has to join a group's pieces
    // again. The pieces must be views into `text`, because the offsets of a group are computed
    // from their data pointers.
    std::vector<std::string_view> items = Engine::Strings::Split(text, ',');
    for (size_t i = 0; i < items.size(); ++i) {
        std::string_view item = items[i];
        if (!item.empty() && item.front() == '(') {
            int open = 0;
            size_t end = i;
            // Walks on until the brackets balance. For "(1,2:4),5" the items are "(1", "2:4)" and
            // "5"; the count is 1 after the first and 0 after the second, so the group ends at the
            // second.
            for (; end < items.size(); ++end) {
                for (char c : items[end]) open += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (open <= 0) break;
            }
            if (end == items.size()) return "a group \"(\" is not closed";
            const size_t from = static_cast<size_t>(item.data() - text.data());
            const size_t to = static_cast<size_t>(items[end].data() - text.data()) + items[end].size();
            // Takes the text between the outer brackets: in that example from is 0 and to is 7,
            // which leaves the five characters "1,2:4" for the recursive call.
            const std::string_view inner = text.substr(from + 1, to - from - 2);
            if (Engine::Strings::Trim(inner).empty()) return "an empty group \"()\"";
            if (auto why = MoodFault(inner, depth + 1)) return why;
            // Jumps to the group's last piece, so that the loop goes on with the item after the
            // group instead of judging its pieces again.
            i = end;
            continue;
        }
        if (Engine::Strings::Trim(item).empty()) return "an empty item";
        const auto parts = Engine::Strings::Split(item, ':');
        if (parts.size() == 1) {
            if (!Number(parts[0]) && !IsComponent(parts[0])) return "\"" + std::string(parts[0]) + "\" is no mood component";
            continue;
        }
        if (parts.size() > 3) return "\"" + std::string(item) + "\" has more than component:min:max";
        // Must come before the component test: in "2:5" the first part is a bound, not a
        // component, and would be refused below.
        if (parts.size() == 2 && Number(parts[0])) {
            if (!Number(parts[1])) return "\"" + std::string(parts[1]) + "\" is not a number";
            continue;
        }
        if (!IsComponent(parts[0])) {
            const auto n = Number(parts[0]);
            // With three parts the component may also be given by its index in
            // kMoodComponentNames, so "0:1:5" is the first component from 1 to 5. A fraction, a
            // negative number or an index past the end is refused.
            const bool index = parts.size() == 3 && n && *n == static_cast<int>(*n) && *n >= 0 &&
                               *n < static_cast<double>(std::size(Bustlefield::Visitors::kMoodComponentNames));
            if (!index) return "\"" + std::string(parts[0]) + "\" is no mood component";
        }
        for (size_t k = 1; k < parts.size(); ++k)
            if (!Number(parts[k])) return "\"" + std::string(parts[k]) + "\" is not a number";
    }
    return std::nullopt;
}

// Rewards by leaderboard position: each entry "position[-last]:rewardId[:rewardId...]".
std::optional<std::string> RanksFault(const json& v, const std::vector<std::string>& rewardSheets, const SheetIds& ids) {
    // Entries are judged one at a time; positions covered twice or left out between entries are
    // not looked for.
    if (!v.is_array()) return std::nullopt;
    for (const auto& e : v) {
        if (!e.is_string()) continue;
        const std::string& text = e.get_ref<const std::string&>();
        const auto parts = Engine::Strings::Split(text, ':');
        const auto bounds = Engine::Strings::Split(parts.front(), '-');
        // A position is a whole number from 1 to 1000000; position 0 is refused.
        auto whole = [](std::string_view s) {
            const auto n = Number(s);
            return n && *n == static_cast<double>(static_cast<int64_t>(*n)) && *n >= 1 && *n <= 1e6
                       ? std::optional<int64_t>(static_cast<int64_t>(*n))
                       : std::nullopt;
        };
        const auto first = whole(bounds.front());
        // A single position is its own end: "3:gold" gives 3 and 3, "4-10:gold" gives 4 and 10,
        // while "10-4:gold" fails the order test below.
        const auto last = bounds.size() == 2 ? whole(bounds.back()) : first;
        if (bounds.size() > 2 || !first || !last || *last < *first || parts.size() < 2)
            return "expected \"position[-last]:rewardId\" entries, got " + Shown(e);
        for (size_t k = 1; k < parts.size(); ++k) {
            const std::string id(parts[k]);
            // With none of the reward sheets in the document there is nothing to compare with, so
            // only the entry's form has been judged.
            if (std::none_of(rewardSheets.begin(), rewardSheets.end(), [&](const std::string& s) { return ids.Knows(s); })) break;
            if (std::none_of(rewardSheets.begin(), rewardSheets.end(), [&](const std::string& s) { return ids.Holds(s, id); }))
                return "entry " + Shown(e) + " names no row of " + rewardSheets.front() + ": \"" + id + "\"";
        }
    }
    return std::nullopt;
}

// Both bounds are inclusive, and a bound that is not set leaves that side open.
std::optional<std::string> RangeFault(const FieldRule& rule, const json& n) {
    if (!n.is_number()) return std::nullopt;  // the reader judges the type
    const double d = n.get<double>();
    if ((!rule.min || d >= static_cast<double>(*rule.min)) && (!rule.max || d <= static_cast<double>(*rule.max)))
        return std::nullopt;
    std::string range;
    if (rule.min) range += " from " + std::to_string(*rule.min);
    if (rule.max) range += " to " + std::to_string(*rule.max);
    return "expected a number" + range + ", got " + Shown(n);
}

// One match in any listed sheet is enough. `names` gathers just the sheets that were really
// searched, so the message does not blame one the document leaves out; if it stays empty, the
// reference goes unjudged.
std::optional<std::string> RefFault(const FieldRule& rule, const json& t, const SheetIds& ids) {
    if (!t.is_string()) return std::nullopt;
    const std::string& id = t.get_ref<const std::string&>();
    if (id.empty()) return std::nullopt;
    std::string names;
    for (const auto& s : rule.refs) {
        if (!ids.Knows(s)) continue;
        if (ids.Holds(s, id)) return std::nullopt;
        names += (names.empty() ? "" : " or ") + s;
    }
    if (names.empty()) return std::nullopt;
    return "names no row of " + names + ": " + Shown(t);
}

std::optional<std::string> OneFault(const FieldRule& rule, const json& v, const SheetIds& ids) {
    if (auto why = RangeFault(rule, v)) return why;
    if (rule.form != FieldRule::Form::Ranks && !rule.refs.empty())
        if (auto why = RefFault(rule, v, ids)) return why;
    if (v.is_string()) {
        const std::string& text = v.get_ref<const std::string&>();
        if (rule.form == FieldRule::Form::Id && !text.empty() && !IsIdText(text))
            return "expected an id of letters, digits, \"_\", \"-\" and \".\", got " + Shown(v);
        // An empty text means no mood effect is declared and is accepted here, although MoodFault
        // would be asked to judge it as an item.
        if (rule.form == FieldRule::Form::MoodText && !text.empty())
            if (auto why = MoodFault(text)) return "expected a mood text (" + *why + ")";
    }
    return std::nullopt;
}

using Form = FieldRule::Form;

FieldRule Field(std::string name, bool required, std::string holds) {
    FieldRule f;
    f.name = std::move(name);
    f.required = required;
    f.holds = std::move(holds);
    return f;
}
FieldRule Ranged(std::string name, bool required, std::string holds, int64_t min, std::optional<int64_t> max = std::nullopt) {
    FieldRule f = Field(std::move(name), required, std::move(holds));
    f.min = min;
    f.max = max;
    return f;
}
FieldRule Ref(std::string name, bool required, std::string holds, std::vector<std::string> sheets, Form form = Form::Any) {
    FieldRule f = Field(std::move(name), required, std::move(holds));
    f.refs = std::move(sheets);
    f.form = form;
    // A rank list can be malformed as well as name an unknown reward, so it is not kept on a
    // fault; other references are.
    f.keepOnFault = form != Form::Ranks;
    return f;
}
FieldRule Formed(std::string name, bool required, std::string holds, Form form) {
    FieldRule f = Field(std::move(name), required, std::move(holds));
    f.form = form;
    return f;
}

// Conditions may be named from three sheets, so an id found in any of them satisfies the offers
// and the combined conditions alike.
const std::vector<std::string> kConditionNames{"offerConditions", "offerCombinedConditions", "parkActions"};

std::vector<SheetRule> Declarations() {
    std::vector<SheetRule> rules;
    // The bounds apply to each number when the field holds a list.
    SheetRule buildings{"buildings", {Ranged("criticalEmotionsFilter", false, "critical emotion numbers 0 to 11", 0, 11)}};
    for (const char* mood : {"onEnter", "whileQueueing", "onService", "whileService", "onStopService", "onRejected", "itemAffector"})
        buildings.fields.push_back(Formed(mood, false, "a mood text", Form::MoodText));
    rules.push_back(std::move(buildings));
    rules.push_back({"offers",
                     {Ref("parkActionUnlock", false, "an id of parkActions", {"parkActions"}),
                      Ref("conditions", false, "a condition name", kConditionNames),
                      Ranged("price", false, "a price of 0 or more", 0),
                      Ranged("priceOriginal", false, "a price of 0 or more", 0),
                      Ref("rewardHighlighted", false, "an id of rewards", {"rewards"}),
                      Ref("rewards", false, "ids of rewards", {"rewards"}),
                      Ranged("adsQuantityCooldown", false, "a count of 0 or more", 0),
                      Ref("doubleOfferIds", false, "ids of doubleOffers", {"doubleOffers"})}});
    rules.push_back({"parks", {Formed("visitorStartEmotions", false, "a mood text", Form::MoodText)}});
    // Fields are checked one by one: nothing here ties `left` to the chosen operator, so a row
    // without it is accepted for all three.
    rules.push_back({"offerCombinedConditions",
                     {Ref("left", false, "a condition name", kConditionNames),
                      Ranged("logicalOperator", true, "0 AND, 1 OR or 2 NOT", 0, 2),
                      Ref("right", true, "a condition name", kConditionNames)}});
    rules.push_back({"offerConditions",
                     {Ranged("type", true, "a condition type 0 to 12", 0, 12),
                      Ranged("conditionalOperator", true, "a comparison 0 to 8", 0, 8)}});
    rules.push_back({"tasks",
                     {Ref("parkActionId", true, "an id of parkActions", {"parkActions"}),
                      Ranged("type", true, "1 Journey or 2 Routine", 1, 2),
                      Ranged("set", false, "a set of 0 or more", 0),
                      Ref("unlockAreaId", false, "an id of expansions", {"expansions"}),
                      Ranged("value", true, "a count of 1 or more", 1),
                      Ref("reward", false, "an id of rewards", {"rewards"}),
                      Ranged("roadPoints", false, "points of 0 or more", 0)}});
    // A slot of the Unknown kind is the board's to report when it fills it.
    rules.push_back({"taskBoardSlots",
                     {Ranged("type", true, "0 Unknown, 1 Journey or 2 Routine", 0, 2),
                      Ranged("expansionsNeeded", false, "a count of 0 or more", 0),
                      Ranged("set", false, "a set of 0 or more", 0)}});
    // Only the form of the id is checked, as no sheet is listed for it to be found in.
    rules.push_back({"doubleOffers", {Formed("slotId", true, "the slot the double offer fills", Form::Id)}});
    rules.push_back({"tournaments",
                     {Formed("tournamentId", true, "the id parks name", Form::Id),
                      Ref("positionRewards", true, "\"position[-last]:rewardId\" entries", {"rewards"}, Form::Ranks),
                      Ranged("scoreType", false, "0 ParkRevenue or 1 ParkTokens", 0, 1),
                      Ranged("botScoreUpdateRate", false, "minutes of 0 or more", 0),
                      Ranged("leaderboardDisplayType", false, "0 to 2", 0, 2)}});
    for (const char* pass : {"pass", "passNew"})
        rules.push_back({pass,
                         {Ranged("level", true, "a level of 1 or more", 1),
                          Ranged("points", true, "points of 0 or more", 0),
                          Ref("normalRewards", false, "an id of rewards", {"rewards"}),
                          Ref("superRewards", false, "an id of rewards", {"rewards"})}});
    return rules;
}

}  // namespace

// A document that is not an object leaves the map empty; Knows is then false for every sheet and
// no reference is judged.
SheetIds::SheetIds(const json& document) {
    if (!document.is_object()) return;
    for (const auto& [sheet, rows] : document.items()) {
        if (!rows.is_array()) continue;
        // The entry is made before the rows are read, so an empty list still counts as known and
        // any non-empty reference to it alone is a fault.
        auto& ids = m_ids[sheet];
        for (const auto& row : rows)
            if (row.is_object())
                if (auto id = row.find("id"); id != row.end() && id->is_string()) ids.insert(id->get<std::string>());
    }
}

// False means either an unknown sheet or an unknown id, so callers ask Knows first to tell the two
// apart.
bool SheetIds::Holds(std::string_view sheet, const std::string& id) const {
    auto it = m_ids.find(sheet);
    return it != m_ids.end() && it->second.count(id) > 0;
}

const FieldRule* SheetRule::Field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const std::vector<SheetRule>& SheetRules() {
    // Built on the first call and kept until the program ends, so the pointers that FindSheetRule
    // and Field give out from this table stay valid.
    static const std::vector<SheetRule> rules = Declarations();
    return rules;
}

const SheetRule* FindSheetRule(std::string_view sheet) {
    for (const auto& r : SheetRules())
        if (r.sheet == sheet) return &r;
    return nullptr;
}

std::optional<std::string> CheckValue(const FieldRule& rule, const json& value, const SheetIds& ids) {
    // Must come before the list handling below, since RanksFault takes the whole list and splits
    // its entries itself.
    if (rule.form == FieldRule::Form::Ranks) return RanksFault(value, rule.refs, ids);
    if (!value.is_array()) return OneFault(rule, value, ids);
    // An empty list passes, even for a required field; whether a value is missing is not decided
    // here.
    for (const auto& entry : value)
        if (auto why = OneFault(rule, entry, ids)) return why;
    return std::nullopt;
}

std::optional<std::string> CheckRowId(const json& id) {
    // Null and an empty text give the same answer, while a number such as 7 is refused as
    // "expected a text, got 7".
    if (id.is_null()) return "missing";
    if (!id.is_string()) return "expected a text, got " + Shown(id);
    const std::string& text = id.get_ref<const std::string&>();
    if (text.empty()) return "missing";
    if (!IsIdText(text)) return "expected an id of letters, digits, \"_\", \"-\" and \".\", got " + Shown(id);
    return std::nullopt;
}

}  // namespace VModules::GameConfiguration::ConfigLoader

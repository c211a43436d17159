/*
 * Turns a report field's format text and raw metadata into the ordered id and label pairs that its
 * chart or breakdown shows. ParseChartBreakdownMetadata picks the source: text written in the
 * field's own metadata comes first, then, for three breakdown ids, a list built from the config.
 * The functions keep no state between calls, so the same input and config give the same entries.
 */
#include "Game/progression/report/ParkReportInfo.h"

#include <algorithm>

#include "Engine/Core/Strings.h"
#include "Game/config/Config.h"
#include "Game/progression/report/ParkReportConstants.h"

namespace Bustlefield::ParkReport {

namespace {

using Engine::Strings::SplitStrings;
using Engine::Strings::Trim;

// The search resumes at the cut, so a match that starts before it, formed by the joined ends,
// stays. `what` must not be empty, or the loop would never end.
std::string EraseAll(std::string text, const std::string& what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

namespace ParkReportParser {

ChartBreakdownEntries ParseFormatMetadataForChartOrBreakdown(const std::string& formatMetadata) {
    ChartBreakdownEntries entries;
    if (formatMetadata.empty()) return entries;
    std::string error;
    for (const auto& piece : SplitStrings(Trim(formatMetadata), '}')) {
        if (piece.empty()) continue;
        // Splitting "{a,b},\n{c,d}" at '}' leaves ",\n{c,d" as the second piece; dropping the
        // ",\n" keeps the comma between entries from being counted as the one between id and
        // label.
        const auto parts = SplitStrings(EraseAll(piece, ",\n"), ',');
        if (parts.size() != 2) {
            error = "syntax error defining metadata for chart or breakdown: {id,localization_id}";
            break;
        }
        entries.emplace_back(EraseAll(parts[0], "{"), EraseAll(parts[1], "}"));
    }
    // One bad piece rejects the whole text: entries already collected are dropped with the throw.
    if (!error.empty())
        throw ParkReportParseError("[ParkReportParser] ParseFormatMetadata: error {" + error +
                                   "} parsing format_metadata=" + formatMetadata);
    return entries;
}

ChartBreakdownEntries ParseAttractions(const Config& config) {
    ChartBreakdownEntries entries;
    for (const auto& row : config.Buildings())
        if (row.category == ParkBuildings::BuildingCategory::Attraction) entries.emplace_back(row.id, row.title);
    return entries;
}

ChartBreakdownEntries ParseShops(const Config& config) {
    ChartBreakdownEntries entries;
    for (const auto& row : config.Buildings())
        if (ParkReportConstants::IsFoodStand(row.category, row.type)) entries.emplace_back(row.id, row.title);
    return entries;
}

ChartBreakdownEntries ParseEmotions(const Config& config, const std::vector<std::string>& listAvailableEmotions) {
    std::vector<const VModules::GameConfiguration::ConfigLoader::Emotions*> rows;
    for (const auto& row : config.Emotions())
        if (std::find(listAvailableEmotions.begin(), listAvailableEmotions.end(), row.id) != listAvailableEmotions.end())
            rows.push_back(&row);
    // Rows with equal displayOrder keep their config order.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->displayOrder < b->displayOrder; });
    ChartBreakdownEntries entries;
    // The key is the critical state's name, not the emotion's id, so two emotions sharing a state
    // give two entries with the same key.
    for (const auto* row : rows) entries.emplace_back(std::string(Visitors::ToString(row->criticalState)), row->visualName);
    return entries;
}

}  // namespace ParkReportParser

// The match is exact and case-sensitive; any other text, even "chart", becomes PlainText without
// an error.
ParkReportFieldFormat ParseParkReportFieldFormatFromString(const std::string& text) {
    if (text == "IncomeText") return ParkReportFieldFormat::IncomeText;
    if (text == "Chart") return ParkReportFieldFormat::Chart;
    if (text == "Breakdown") return ParkReportFieldFormat::Breakdown;
    return ParkReportFieldFormat::PlainText;
}

std::optional<ChartBreakdownEntries> ParseChartBreakdownMetadata(ParkReportFieldFormat format, const std::string& fieldId,
                                                                 const std::string& rawFormatMetadata, const Config& config,
                                                                 const std::vector<std::string>& mainParkEmotionIds) {
    // Text formats leave before the metadata is parsed, so malformed metadata cannot throw for
    // them.
    if (format == ParkReportFieldFormat::PlainText || format == ParkReportFieldFormat::IncomeText) return std::nullopt;
    if (!rawFormatMetadata.empty()) return ParkReportParser::ParseFormatMetadataForChartOrBreakdown(rawFormatMetadata);
    if (fieldId == ParkReportConstants::ATTRACTIONS_FIELD_BREAKDOWN) return ParkReportParser::ParseAttractions(config);
    if (fieldId == ParkReportConstants::SHOPS_FIELD_BREAKDOWN) return ParkReportParser::ParseShops(config);
    if (fieldId == ParkReportConstants::VISITORS_FIELD_BREAKDOWN)
        return ParkReportParser::ParseEmotions(config, mainParkEmotionIds);
    return std::nullopt;
}

}  // namespace Bustlefield::ParkReport

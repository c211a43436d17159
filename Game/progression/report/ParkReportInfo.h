#pragma once
// The park report's definition, laid out by the "ParkReport" configuration
// sheet: its tabs (in tab-index order), the fields of each tab (in sheet
// order), each field's display format and the entries of a chart or
// breakdown. The report service owns it; the report screen and the field
// processors read it.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class Config;

namespace Bustlefield::ParkReport {

enum class ParkReportFieldFormat : int32_t { PlainText = 0, IncomeText = 1, Chart = 2, Breakdown = 3 };

// One bar or row of a chart or breakdown: the key of its value and its label.
struct FieldFormatMetadataChartBreakdown {
    FieldFormatMetadataChartBreakdown(std::string id, std::string localizationId)
        : Id(std::move(id)), LocalizationId(std::move(localizationId)) {}
    std::string Id;
    std::string LocalizationId;
    bool operator==(const FieldFormatMetadataChartBreakdown&) const = default;
};
using ChartBreakdownEntries = std::vector<FieldFormatMetadataChartBreakdown>;

class ParkReportField {
public:
    ParkReportField(std::string fieldId, int32_t tabIndex, std::string localizationId, std::string trophyId,
                    std::string fieldTemplate, std::string fieldTitle, ParkReportFieldFormat fieldFormat,
                    std::string rawFormatMetadata, std::optional<ChartBreakdownEntries> chartBreakdownMetadata,
                    bool showInReport)
        : FieldId(std::move(fieldId)), TabIndex(tabIndex), LocalizationId(std::move(localizationId)),
          TrophyId(std::move(trophyId)), FieldTemplate(std::move(fieldTemplate)), FieldTitle(std::move(fieldTitle)),
          FieldFormat(fieldFormat), RawFormatMetadata(std::move(rawFormatMetadata)),
          ChartBreakdownMetadata(std::move(chartBreakdownMetadata)), ShowInReport(showInReport) {}

    const std::string FieldId;
    const int32_t TabIndex;
    const std::string LocalizationId;
    const std::string TrophyId;
    const std::string FieldTemplate;
    const std::string FieldTitle;
    const ParkReportFieldFormat FieldFormat;
    const std::string RawFormatMetadata;
    std::optional<ChartBreakdownEntries> ChartBreakdownMetadata;
    const bool ShowInReport;

    void Dispose() { ChartBreakdownMetadata.reset(); }
};

class ParkReportTab {
public:
    ParkReportTab(std::string tabId, std::string tabTitle, std::string localizationId, int32_t tabIndex,
                  std::string tabTemplate)
        : TabId(std::move(tabId)), TabTitle(std::move(tabTitle)), LocalizationId(std::move(localizationId)),
          TabIndex(tabIndex), TabTemplate(std::move(tabTemplate)) {}

    const std::string TabId;
    const std::string TabTitle;
    const std::string LocalizationId;
    const int32_t TabIndex;
    const std::string TabTemplate;
    std::vector<std::shared_ptr<ParkReportField>> ListParkReportFields;

    void Dispose() {
        for (auto& field : ListParkReportFields)
            if (field) field->Dispose();
        ListParkReportFields.clear();
    }
};

class ParkReportInfo {
public:
    std::vector<std::shared_ptr<ParkReportTab>> ListParkReportTabs;

    void Dispose() {
        for (auto& tab : ListParkReportTabs)
            if (tab) tab->Dispose();
        ListParkReportTabs.clear();
    }
};

// A format-metadata text that cannot be read.
class ParkReportParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ParkReportParser {
// The entries written as "{id,label}" pieces, separated by ",\n" or nothing.
// Throws ParkReportParseError on any other shape (the list is not returned).
ChartBreakdownEntries ParseFormatMetadataForChartOrBreakdown(const std::string& formatMetadata);
// Every attraction of the buildings sheet, in sheet order (id, title).
ChartBreakdownEntries ParseAttractions(const Config& config);
// Every food stand of the buildings sheet, in sheet order (id, title).
ChartBreakdownEntries ParseShops(const Config& config);
// The emotions of the list by display order: critical-state name, emotion name key.
ChartBreakdownEntries ParseEmotions(const Config& config, const std::vector<std::string>& listAvailableEmotions);
}  // namespace ParkReportParser

// The member of that exact name; PlainText for any other text.
ParkReportFieldFormat ParseParkReportFieldFormatFromString(const std::string& text);

// A field's entries: none for plain and income texts; a chart or breakdown's
// written entries, or else the defaults its id has (attractions, shops, the
// main park's emotions); none otherwise.
std::optional<ChartBreakdownEntries> ParseChartBreakdownMetadata(ParkReportFieldFormat format, const std::string& fieldId,
                                                                 const std::string& rawFormatMetadata, const Config& config,
                                                                 const std::vector<std::string>& mainParkEmotionIds);

}  // namespace Bustlefield::ParkReport

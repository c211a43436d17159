/*
 * Turns the park report's definition and its processors' numbers into tabs of text, chart and
 * breakdown rows. The page builds tabs in index order on its first successful show; a tab makes
 * its rows through a factory, and a row draws itself in Setup from its field and processor. Later
 * shows keep these objects and push fresh values through UpdateFieldsValues and Refresh. After
 * each such pass rows are sorted by value and stacked by hand, and the page stacks its tabs the
 * same way. The ReportRules functions hold the arithmetic and ordering apart from the views.
 */
#include "Game/screens/report/ReportViews.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportInfo.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::ParkReport {

using Engine::UI::CreateUIObject;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Values = std::vector<std::pair<std::string, float>>;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
RectTransform* Rect(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }
void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Rect(go)->anchoredPosition = at;
    Rect(go)->sizeDelta = size;
    auto* text = go->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    return text;
}
// A bar growing rightwards from its left edge.
RectTransform* AddBar(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, float height, Engine::Color color) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = Rect(go);
    // With the pivot on the left edge, anchoredPosition.x is where the bar starts, and changing
    // its width moves just the right end. The width starts at 0 until a value arrives.
    rect->pivot = {0, 0.5f};
    rect->anchoredPosition = at;
    rect->sizeDelta = {0, height};
    go->AddComponent<Engine::UI::Image>()->color = color;
    return rect;
}
// An empty format shows the bare value. "{0} today" with "25" gives "25 today"; a format without
// "{0}" is shown as it is, without the value.
std::string FillFormat(const std::string& format, const std::string& value) {
    if (format.empty()) return value;
    std::string text = format;
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}
// Flattens a processor's map to id and float pairs, so that the views handle one type whatever the
// map holds. A null map leaves an empty list.
template <class Map>
void CopyValues(const Map* map, Values& out) {
    out.clear();
    if (map)
        for (const auto& [id, v] : *map) out.emplace_back(id, static_cast<float>(v));
}
// The result points into `values` and is valid only while that vector lives unchanged. nullptr
// means the id is absent, which differs from a stored 0.
const float* Find(const Values& values, const std::string& id) {
    for (const auto& [key, v] : values)
        if (key == id) return &v;
    return nullptr;
}
}  // namespace

// ---- rules ---------------------------------------------------------------------------------------

namespace ReportRules {

// nearbyint follows the current rounding mode; under the default one ties go to the even number,
// so 2.5 gives 2 and 3.5 gives 4.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// "Income (total)" becomes "Income " and "(total)": the bracket stays with the subtitle and the
// space before it with the title. Without a bracket the subtitle is empty, and the caller then
// hides its object.
std::pair<std::string, std::string> SplitTitle(const std::string& title) {
    const auto at = title.find('(');
    if (at == std::string::npos) return {title, std::string()};
    return {title.substr(0, at), title.substr(at)};
}

// Swaps each "[key]" for its translation and copies the rest. "{0} per [MIN]" keeps "{0}" for
// FillFormat to fill later and passes "MIN" to translate. A "]" outside a key is copied like other
// text.
std::string ParseFormatMetadata(const std::string& metadata, const std::function<std::string(const std::string&)>& translate) {
    std::string out;
    for (size_t i = 0; i < metadata.size(); ++i) {
        if (metadata[i] != '[') {
            out += metadata[i];
            continue;
        }
        const auto close = metadata.find(']', i);
        // The caller has to catch this; ReportTextField does, and falls back to an empty format.
        if (close == std::string::npos) throw std::runtime_error("an identifier's '[' at " + std::to_string(i) + " is never closed");
        out += translate(metadata.substr(i + 1, close - i - 1));
        // Continues after the closing bracket, so translated text is not scanned for further keys.
        i = close;
    }
    return out;
}

// Both the id and the processor's actual type have to match. An unknown id, a null processor or a
// mismatched type gives 0, so a new text field needs its own branch here or it shows 0.
int64_t TextFieldValue(const std::string& id, const ParkReportFieldProcessor* p) {
    if (!p) return 0;
    // The null pointer argument exists only to let the compiler deduce T; it is not dereferenced.
    // The cast gives nullptr when the processor is of another type.
    auto as = [p]<class T>(T*) { return dynamic_cast<const T*>(p); };
    // The incomes are cut to whole numbers, so 12.9 shows as 12, unlike satisfaction, which is
    // rounded.
    if (id == "park_income")
        if (auto* q = as((ParkReportFieldParkIncome*)nullptr)) return static_cast<int64_t>(q->TotalParkIncomePerMinute);
    if (id == "park_days_opened")
        if (auto* q = as((ParkReportFieldParkDaysOpened*)nullptr)) return q->DaysOpened;
    if (id == "park_visitors")
        if (auto* q = as((ParkReportFieldParkVisitors*)nullptr)) return q->TotalVisitors;
    if (id == "visitors_amount")
        if (auto* q = as((ParkReportFieldVisitorsAmount*)nullptr)) return q->VisitorsAtParkNow;
    // Turns a fraction into a whole percentage: 0.875 becomes 87.5 and, as a tie, goes to the even
    // 88.
    if (id == "visitors_satisfaction")
        if (auto* q = as((ParkReportFieldVisitorsSatisfaction*)nullptr)) return RoundHalfEven(q->VisitorsSatisfaction * 100.0);
    if (id == "attractions_built")
        if (auto* q = as((ParkReportFieldAttractionsBuilt*)nullptr)) return q->TotalAttractionsBuilt;
    if (id == "attractions_evolutions")
        if (auto* q = as((ParkReportFieldAttractionsEvolutions*)nullptr)) return q->TotalAttractionsEvolutions;
    if (id == "attractions_income")
        if (auto* q = as((ParkReportFieldAttractionsIncome*)nullptr)) return static_cast<int64_t>(q->TotalAttractionsIncome);
    if (id == "shops_built")
        if (auto* q = as((ParkReportFieldShopsBuilt*)nullptr)) return q->ShopsBuilt;
    if (id == "shops_income")
        if (auto* q = as((ParkReportFieldShopsIncome*)nullptr)) return static_cast<int64_t>(q->TotalShopsIncomePerMinute);
    if (id == "decorations_trees")
        if (auto* q = as((ParkReportFieldDecorationsTrees*)nullptr)) return q->Trees;
    return 0;
}

// Fills storage and returns its address, so the result lives no longer than the caller's storage.
// nullptr means the id or processor type is not handled here, while an empty list means the
// processor has no values. "visitors_breakdown" is not among the ids, because its rows read their
// values straight from the processor.
const Values* BreakdownValues(const std::string& id, const ParkReportFieldProcessor* p, Values& storage) {
    if (id == "park_breakdown")
        if (auto* q = dynamic_cast<const ParkReportFieldParkBreakdown*>(p)) return CopyValues(q->ParkIncomePercentBreakdown.get(), storage), &storage;
    if (id == "shops_breakdown")
        if (auto* q = dynamic_cast<const ParkReportFieldShopsBreakdown*>(p)) return CopyValues(q->ShopsIncome.get(), storage), &storage;
    if (id == "attractions_breakdown")
        if (auto* q = dynamic_cast<const ParkReportFieldAttractionsBreakdown*>(p))
            return CopyValues(q->AttractionsIncomePerMinute.get(), storage), &storage;
    return nullptr;
}

// Works like BreakdownValues: the comma expression fills storage first and then yields its
// address, and nullptr marks an unhandled id or processor type.
const Values* ChartValues(const std::string& id, const ParkReportFieldProcessor* p, Values& storage) {
    if (id == "park_chart")
        if (auto* q = dynamic_cast<const ParkReportFieldParkChart*>(p)) return CopyValues(q->ParkIncomePercentChart.get(), storage), &storage;
    if (id == "visitors_chart")
        if (auto* q = dynamic_cast<const ParkReportFieldVisitorsChart*>(p)) return CopyValues(q->VisitorsChart.get(), storage), &storage;
    return nullptr;
}

// Gives the value that a full-length income bar stands for. Incomes of 120.7 and 80 give 120. No
// values, or a field that BreakdownValues does not handle, gives 0.
int64_t TabScale(const std::string& id, const ParkReportFieldProcessor* p) {
    Values storage;
    const Values* values = BreakdownValues(id, p, storage);
    if (!values || values->empty()) return 0;
    float largest = values->front().second;
    for (const auto& [key, v] : *values) largest = std::max(largest, v);
    return static_cast<int64_t>(largest);
}

// For a width of 400, a share of 0.25 gives 100, and an income of 60 on a scale of 120 gives 200.
// The cap at 1 matters because the scale is truncated: 120.7 on 120 would otherwise run past the
// end.
float BarLength(float value, bool share, int64_t scale, float width) {
    if (value <= 0) return 0.0f;
    if (share) return width * std::min(value, 1.0f);
    // A scale of 0 occurs when the largest income is below 1; returning here avoids the division
    // by zero.
    if (scale <= 0) return 0.0f;
    return width * std::min(value / static_cast<float>(scale), 1.0f);
}

// Returns indexes into views, not the views themselves. Fields that are not breakdown rows come
// first in their given order, then rows worth 1 or more from high to low, then the remaining rows
// in given order. A text field followed by rows of 5, 0 and 9 gives 0, 3, 1, 2.
std::vector<size_t> ViewOrder(const std::vector<OrderKey>& views) {
    std::vector<size_t> top, worth, rest;
    for (size_t i = 0; i < views.size(); ++i) {
        if (!views[i].breakdown) top.push_back(i);
        else if (views[i].value >= 1) worth.push_back(i);
        else rest.push_back(i);
    }
    // The stable sort keeps rows of equal value in their given order, so they don't swap places on
    // a refresh without reason.
    std::stable_sort(worth.begin(), worth.end(), [&](size_t a, size_t b) { return views[a].value > views[b].value; });
    top.insert(top.end(), worth.begin(), worth.end());
    top.insert(top.end(), rest.begin(), rest.end());
    return top;
}

}  // namespace ReportRules

// ---- field views ---------------------------------------------------------------------------------

void ReportField::Setup(std::shared_ptr<ParkReportField> field, std::shared_ptr<ParkReportFieldProcessor> processor,
                        int breakdownNumber, int64_t tabTotalIncomeValue) {
    // The order matters: m_fieldId and m_breakdownNumber must be set before SetFieldInfo and
    // SetValues, which use them to find their entry, and SetFieldInfo must come before SetValues,
    // because a text field's value is put into the format parsed there.
    m_parkReportField = std::move(field);
    m_parkReportFieldProcessor = std::move(processor);
    m_fieldId = m_parkReportField ? m_parkReportField->FieldId : std::string();
    m_isBreakdown = GetIfIsBreakdown();
    m_breakdownNumber = breakdownNumber;
    SetColorsWithTabIndex(m_parkReportField ? m_parkReportField->TabIndex : 0);
    SetFieldInfo();
    SetValues(tabTotalIncomeValue);
}

Engine::Color ReportField::VariantColor(int tabIndex, Progression::ReportColorVariant variant) {
    // The colour table is loaded on the first request and kept for later ones.
    if (!m_reportTabsColorSettings) m_reportTabsColorSettings = LoadLookupList<ReportTabsColorSettings>(ReportTabsColorSettings::DefaultPath);
    return m_reportTabsColorSettings->GetColor(tabIndex, variant);
}

namespace {
void Tint(Engine::UI::Text* text, Engine::Color colour) {
    if (text) text->color = colour;
}
void Tint(Engine::UI::RectTransform* shape, Engine::Color colour) {
    // A missing shape and a shape without an Image are both skipped.
    if (auto* image = shape ? shape->GetComponent<Engine::UI::Image>() : nullptr) image->color = colour;
}
}  // namespace

void ReportTextField::SetColorsWithTabIndex(int tabIndex) {
    Tint(m_titleText, VariantColor(tabIndex, m_titleTextColorVariant));
    Tint(m_subtitleText, VariantColor(tabIndex, m_subtitleTextColorVariant));
    Tint(m_valueText, VariantColor(tabIndex, m_valueTextColorVariant));
}

void ReportChartField::SetColorsWithTabIndex(int tabIndex) {
    for (int k = 0; k < 3; ++k) {
        Tint(m_names[k], VariantColor(tabIndex, m_nameTextColorVariants[k]));
        Tint(m_bars[k], VariantColor(tabIndex, m_barColorVariants[k]));
        // The legend key takes the bar's variant, not one of its own, so that the two keep the
        // same colour.
        Tint(m_swatches[k], VariantColor(tabIndex, m_barColorVariants[k]));
    }
}

void ReportBreakdownField::SetColorsWithTabIndex(int tabIndex) {
    Tint(m_nameText, VariantColor(tabIndex, m_nameTextColorVariant));
    Tint(m_bar, VariantColor(tabIndex, m_barColorVariant));
    Tint(m_barBackground, VariantColor(tabIndex, m_barBGColorVariant));
    Tint(m_valueText, VariantColor(tabIndex, m_valueTextColorVariant));
}

// Replaces the data and redraws just the values. Titles, colours, the parsed format and the row
// number stay as Setup left them, so this suits new numbers for the same field, not a different
// field.
void ReportField::Refresh(std::shared_ptr<ParkReportField> field, std::shared_ptr<ParkReportFieldProcessor> processor,
                          int64_t tabTotal) {
    m_parkReportField = std::move(field);
    m_parkReportFieldProcessor = std::move(processor);
    // A null field keeps the previous id, so the view can still be matched by it later.
    m_fieldId = m_parkReportField ? m_parkReportField->FieldId : m_fieldId;
    SetValues(tabTotal);
}

void ReportTextField::SetFieldInfo() {
    if (!m_parkReportField) return;
    const auto [title, subtitle] = ReportRules::SplitTitle(TrData(m_parkReportField->FieldTitle));
    SetText(m_titleText, title);
    SetText(m_subtitleText, subtitle);
    SetActive(m_subtitleParent, !subtitle.empty());
    // The button shows only when this view allows it and the field names a trophy; otherwise the
    // id is left empty or the button hidden.
    m_trophyId = m_trophyButtonActive ? m_parkReportField->TrophyId : std::string();
    if (m_trophyButton) m_trophyButton->gameObject()->SetActive(m_trophyButtonActive && !m_trophyId.empty());
    try {
        m_format = ReportRules::ParseFormatMetadata(m_parkReportField->RawFormatMetadata, [](const std::string& key) { return TrData(key); });
    } catch (const std::exception& error) {
        BFTLogger::LogError("[ReportTextField] ParseFormatMetadata: error {" + std::string(error.what()) +
                            "} parsing format_metadata=" + m_parkReportField->RawFormatMetadata);
        // An empty format makes FillFormat show the plain value, so a badly written definition
        // costs the row its wording but not its number.
        m_format.clear();
    }
}

// The tab's scale is ignored because a text field has no bar. The value is also kept in
// m_fieldValue. For an income of 25 with the format "{0} now", the text reads "$ 25 now".
void ReportTextField::SetValues(int64_t) {
    m_fieldValue = ReportRules::TextFieldValue(m_fieldId, m_parkReportFieldProcessor.get());
    const std::string digits = std::to_string(m_fieldValue);
    // An income shows as gold per minute.
    SetText(m_valueText, FillFormat(m_format, m_useCurrencyItem ? "$ " + digits : digits));
}

void ReportTextField::OnTrophyTapped() {
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::TrophiesCollectionItemPopup,
                                       .force = true,
                                       .reason = Popups::PopupReason::Screen,
                                       .metadata = Popups::MakeMetadata({{"trophyId", std::any(m_trophyId)}})});
    bus.Raise(GameEvents::ProgressScreenPressed{.progressReport = true, .result = "report_tab_trophy"});
}

// Listening needs m_trophyButton, which Build sets after the component is added. Rows are built
// under a tab's fields viewport, which stays inactive until the tab opens, so by the time this
// matters the button is there. Clearing first avoids a second handler when the row is enabled
// again.
void ReportTextField::OnEnable() {
    m_taps.Clear();
    m_taps.Listen(m_trophyButton, [this] { OnTrophyTapped(); });
}

void ReportTextField::OnDisable() {
    m_taps.Clear();
}

// Income and plain fields share this view; the income flag changes the object's name and puts "$ "
// before the value.
ReportTextField* ReportTextField::Build(Engine::Transform* parent, bool income) {
    auto* go = CreateUIObject(income ? "IncomeField" : "TextField", parent);
    Rect(go)->sizeDelta = {860, kTextFieldHeight};
    auto* view = go->AddComponent<ReportTextField>();
    view->m_useCurrencyItem = income;
    view->m_titleText = AddText(go->transform(), "Title", {-220, 13}, {400, 40}, 28);
    auto* subtitle = CreateUIObject("Subtitle", go->transform());
    Rect(subtitle)->anchoredPosition = {-220, -22};
    Rect(subtitle)->sizeDelta = {400, 30};
    view->m_subtitleParent = subtitle;
    view->m_subtitleText = AddText(subtitle->transform(), "Text", {0, 0}, {400, 30}, 20);
    view->m_valueText = AddText(go->transform(), "Value", {220, 0}, {300, 50}, 32);
    // Off the list's left edge, never under a value; the trophy's own detail.
    auto trophy = Popups::BuildButton("TrophyButton", go->transform(), "🏆", false);
    Rect(trophy.button->gameObject())->sizeDelta = {80, 70};
    Rect(trophy.button->gameObject())->anchoredPosition = {390, 0};
    view->m_trophyButton = trophy.button;
    trophy.button->gameObject()->SetActive(false);
    return view;
}

void ReportChartField::SetFieldInfo() {
    if (!m_parkReportField || !m_parkReportField->ChartBreakdownMetadata) return;
    const auto& entries = *m_parkReportField->ChartBreakdownMetadata;
    // The chart has three slots. Further entries in the metadata are not drawn, and with fewer
    // entries the remaining names keep their text.
    for (size_t k = 0; k < 3 && k < entries.size(); ++k) SetText(m_names[k], TrData(entries[k].LocalizationId));
}

// Works in two passes: widths first, then positions, since a bar's start depends on the widths
// before it.
void ReportChartField::SetValues(int64_t) {
    if (!m_parkReportField || !m_parkReportField->ChartBreakdownMetadata) return;
    Values storage;
    const Values* values = ReportRules::ChartValues(m_fieldId, m_parkReportFieldProcessor.get(), storage);
    const auto& entries = *m_parkReportField->ChartBreakdownMetadata;
    for (size_t k = 0; k < 3 && k < entries.size(); ++k) {
        // Values are matched to entries by id, so the processor's map order does not matter. A
        // share missing from the map keeps the width it had.
        const float* v = values ? Find(*values, entries[k].Id) : nullptr;
        if (!m_bars[k] || !v) continue;
        m_bars[k]->sizeDelta = {*v == 0 ? 0.0f : kChartWidth * *v, m_bars[k]->sizeDelta.y};
    }
    // One bar cut into its shares, each starting where the one before ends.
    float x = -kChartWidth / 2;
    // For shares of 0.5, 0.3 and 0.2 of a width W, the bars start at -W/2, 0 and 0.3W, and the
    // last one ends at W/2.
    for (auto* bar : m_bars) {
        if (!bar) continue;
        bar->anchoredPosition = {x, bar->anchoredPosition.y};
        x += bar->sizeDelta.x;
    }
}

ReportChartField* ReportChartField::Build(Engine::Transform* parent) {
    auto* go = CreateUIObject("ChartField", parent);
    Rect(go)->sizeDelta = {860, kChartHeight};
    auto* view = go->AddComponent<ReportChartField>();
    const Engine::Color colors[3] = {Engine::Color(0.3f, 0.7f, 0.3f, 1), Engine::Color(0.95f, 0.7f, 0.2f, 1),
                                     Engine::Color(0.85f, 0.3f, 0.3f, 1)};
    // The bar on top, its legend in a row of its own under it: a key and a name per share.
    for (int k = 0; k < 3; ++k) {
        view->m_bars[k] = AddBar(go->transform(), "Bar" + std::to_string(k + 1), {-kChartWidth / 2, 28}, 36, colors[k]);
        // The legend is split into three equal columns, centred at minus a third of the chart
        // width, 0 and plus a third.
        const float centre = -kChartWidth / 3 + kChartWidth / 3 * static_cast<float>(k);
        auto* swatch = AddBar(go->transform(), "Key" + std::to_string(k + 1), {centre - 110, -32}, 24, colors[k]);
        // AddBar makes zero-width shapes, so the key needs its size set here; SetValues does not
        // resize it.
        swatch->sizeDelta = {24, 24};
        view->m_swatches[k] = swatch;
        view->m_names[k] = AddText(go->transform(), "Name" + std::to_string(k + 1), {centre + 20, -32}, {200, 36}, 22);
        view->m_names[k]->alignment = Engine::UI::TextAnchor::MiddleLeft;
    }
    return view;
}

void ReportBreakdownField::SetFieldInfo() {
    if (!m_parkReportField || !m_parkReportField->ChartBreakdownMetadata) return;
    const auto& entries = *m_parkReportField->ChartBreakdownMetadata;
    // One view shows one metadata entry, picked by the row number given in Setup. A number past
    // the end leaves the name unset.
    if (m_breakdownNumber < static_cast<int>(entries.size())) SetText(m_nameText, TrData(entries[m_breakdownNumber].LocalizationId));
}

// The number stored here is what ViewOrder sorts by. Gold is truncated, so 12.9 shows as 12;
// shares are rounded, so 0.256 shows as 26%. A row that comes out as 0 drops below the sorted
// ones.
void ReportBreakdownField::ShowValue(float v) {
    if (m_useCurrencyItem) {
        m_fieldValue = static_cast<int64_t>(v);
        SetText(m_valueText, "$ " + std::to_string(m_fieldValue) + "/" + Tr(TextKeys::STR_MINUTE));
    } else {
        m_fieldValue = ReportRules::RoundHalfEven(static_cast<double>(v) * 100.0);
        SetText(m_valueText, std::to_string(m_fieldValue) + "%");
    }
}

// Mood rows take their own path, because their map is keyed by state and not by text id. The other
// breakdowns go through ReportRules::BreakdownValues.
void ReportBreakdownField::SetValues(int64_t tabTotal) {
    if (!m_parkReportField || !m_parkReportField->ChartBreakdownMetadata) return;
    const auto& entries = *m_parkReportField->ChartBreakdownMetadata;
    if (m_breakdownNumber >= static_cast<int>(entries.size())) return;
    const std::string& rowId = entries[m_breakdownNumber].Id;
    const auto* processor = m_parkReportFieldProcessor.get();
    if (m_fieldId == "visitors_breakdown") {
        // A state the map lacks keeps the row as it was.
        const auto* q = dynamic_cast<const ParkReportFieldVisitorsBreakdown*>(processor);
        if (!q || !q->VisitorEmotions) return;
        for (const auto& [state, v] : *q->VisitorEmotions) {
            // The metadata names a state by its text form, so the enum is converted for the
            // comparison.
            if (std::string(Visitors::ToString(state)) != rowId) continue;
            // A mood's share is drawn directly as a part of the full bar; tabTotal plays no role
            // on this path.
            if (m_bar) m_bar->sizeDelta = {v == 0 ? 0.0f : v * kBarWidth, m_bar->sizeDelta.y};
            ShowValue(v);
            m_shownEmotion = state;
            SetText(m_emotionIcon, rowId);
            return;
        }
        return;
    }
    Values storage;
    const Values* values = ReportRules::BreakdownValues(m_fieldId, processor, storage);
    // Here an id missing from the values counts as 0 and clears the row, whereas a mood row
    // without a value stays unchanged.
    const float* v = values ? Find(*values, rowId) : nullptr;
    const float value = v ? *v : 0.0f;
    // The park's shares are fractions of its income (their scale, the largest truncated, is 0): each
    // is drawn at its own length, so that the rows read as the income bar's cuts.
    if (m_bar) m_bar->sizeDelta = {ReportRules::BarLength(value, !m_useCurrencyItem, tabTotal, kBarWidth), m_bar->sizeDelta.y};
    ShowValue(value);
    if (m_fieldId == "attractions_breakdown") {
        int32_t level = 0;
        // The level stays 0 when the processor has no evolutions map or no entry for this id; the
        // star is then hidden, while the text under it is still set.
        if (const auto* q = dynamic_cast<const ParkReportFieldAttractionsBreakdown*>(processor); q && q->AttractionsEvolutions)
            if (const int32_t* l = q->AttractionsEvolutions->TryGet(rowId)) level = *l;
        SetText(m_levelText, std::to_string(level));
        SetActive(m_starLevel, level > 0);
    }
}

ReportBreakdownField* ReportBreakdownField::Build(Engine::Transform* parent, bool income) {
    auto* go = CreateUIObject("BreakdownRow", parent);
    Rect(go)->sizeDelta = {860, kRowHeight};
    auto* view = go->AddComponent<ReportBreakdownField>();
    view->m_useCurrencyItem = income;
    view->m_nameText = AddText(go->transform(), "Name", {-300, 0}, {240, 40}, 24);
    // The grey background has the full bar width and is made before the coloured bar at the same
    // spot, so the coloured bar is drawn over it.
    auto* background = AddBar(go->transform(), "BarBackground", {-160, 0}, 30, Engine::Color(0.85f, 0.85f, 0.85f, 1));
    background->sizeDelta = {kBarWidth, 30};
    view->m_barBackground = background;
    view->m_bar = AddBar(go->transform(), "Bar", {-160, 0}, 30, Engine::Color(0.2f, 0.6f, 0.9f, 1));
    view->m_valueText = AddText(go->transform(), "Value", {330, 0}, {200, 40}, 24);
    auto* star = CreateUIObject("StarLevel", go->transform());
    Rect(star)->anchoredPosition = {-420, 0};
    Rect(star)->sizeDelta = {40, 40};
    view->m_starLevel = star;
    view->m_levelText = AddText(star->transform(), "Level", {0, 0}, {40, 40}, 20);
    star->SetActive(false);
    // Shares its place with the star. They don't collide, because only mood rows write this text
    // and only attraction rows show the star.
    view->m_emotionIcon = AddText(go->transform(), "Emotion", {-420, 0}, {60, 40}, 18);
    return view;
}

// ---- tab -----------------------------------------------------------------------------------------

ReportField* ReportField::BuildFor(const ParkReportField& field, Engine::Transform* parent) {
    // The field's format selects the view class; nullptr is left for a value outside the listed
    // formats. A new format needs a case here.
    switch (field.FieldFormat) {
        case ParkReportFieldFormat::Chart: return ReportChartField::Build(parent);
        case ParkReportFieldFormat::Breakdown:
            // The income breakdowns show gold per minute; the park's shares and the visitors' moods show percents.
            return ReportBreakdownField::Build(parent, field.FieldId == "shops_breakdown" || field.FieldId == "attractions_breakdown");
        case ParkReportFieldFormat::IncomeText: return ReportTextField::Build(parent, true);
        case ParkReportFieldFormat::PlainText: return ReportTextField::Build(parent, false);
    }
    return nullptr;
}

// Adds the new view to m_fieldsList, which later refreshes and ordering work from. A field without
// a processor gets no row.
ReportField* ReportTab::MakeView(const std::shared_ptr<ParkReportField>& field, int breakdownNumber, int64_t tabTotal) {
    const auto* processors = m_manager ? m_manager->FieldProcessorDictionary() : nullptr;
    // With no dictionary, `it` is just a placeholder value. The test below checks `processors`
    // first, so the placeholder is not compared.
    auto it = processors ? processors->find(field->FieldId) : decltype(processors->end()){};
    if (!processors || it == processors->end() || !it->second || !m_fields) return nullptr;
    ReportField* view = m_fields->Create(field, it->second, breakdownNumber, tabTotal, m_fieldsParent);
    if (view) m_fieldsList.push_back(view);
    return view;
}

void ReportTab::Setup(const ParkReportTab& tab, ParkReportTabPopup* popup, IParkReportManager* manager,
                      const ReportField::Factory* fields) {
    m_popup = popup;
    m_manager = manager;
    m_fields = fields;
    m_tabId = tab.TabId;
    // A tab made under a shown page was enabled before its button was set.
    if (isActiveAndEnabled()) OnEnable();
    SetText(m_title, TrData(tab.TabTitle));
    // Removes rows from an earlier Setup, so a tab can be set up again without doubling its list.
    for (auto* view : m_fieldsList) Engine::GameObject::Destroy(view->gameObject());
    m_fieldsList.clear();
    const auto* processors = m_manager ? m_manager->FieldProcessorDictionary() : nullptr;
    for (const auto& field : tab.ListParkReportFields) {
        if (!field || !field->ShowInReport) continue;
        if (field->FieldFormat == ParkReportFieldFormat::Breakdown) {
            const auto it = processors ? processors->find(field->FieldId) : decltype(processors->end()){};
            // The scale is worked out once per field and shared by its rows, which makes their bar
            // lengths comparable: the largest income fills its bar and the rest are drawn relative
            // to it.
            const int64_t scale = processors && it != processors->end() ? ReportRules::TabScale(field->FieldId, it->second.get()) : 0;
            const size_t rows = field->ChartBreakdownMetadata ? field->ChartBreakdownMetadata->size() : 0;
            // A breakdown field becomes one view per metadata entry. Without metadata it adds
            // nothing.
            for (size_t i = 0; i < rows; ++i) MakeView(field, static_cast<int>(i), scale);
        } else {
            MakeView(field, 0, 0);
        }
    }
    OrderViews();
    // A tab needs at least two rows to be openable. This must be known before TutorialArrows and
    // OpenTab run, since both check it.
    m_availableToOpen = m_fieldsParent && m_fieldsParent->childCount() > 1;
    if (!m_availableToOpen) {
        SetActive(m_arrowOpened, false);
        SetActive(m_arrowClosed, false);
    }
    TutorialArrows();
}

// This call can only switch the closed arrow on. Hiding it again is left to OpenTab.
void ReportTab::TutorialArrows() {
    // Until the player has opened a tab once, the closed arrows point at the tabs.
    if (m_manager && !m_manager->TutorialArrowsCompleted() && m_availableToOpen && m_arrowClosed && !m_open) m_arrowClosed->SetActive(true);
}

void ReportTab::OrderViews() {
    if (!m_fieldsParent) return;
    std::vector<ReportRules::OrderKey> keys;
    for (auto* view : m_fieldsList) keys.push_back({view->IsBreakdown(), view->GetFieldValue()});
    // Moving the views to the end one after another leaves the children in exactly that order.
    // m_fieldsList itself keeps its creation order, which the indexes refer to.
    for (size_t index : ReportRules::ViewOrder(keys)) m_fieldsList[index]->transform()->SetAsLastSibling();
    // A column under the tab's header, in the children's order, each view as tall as it is.
    float y = 0;
    for (int i = 0; i < m_fieldsParent->childCount(); ++i)
        if (auto* rect = Rect(m_fieldsParent->GetChild(i)->gameObject())) {
            rect->anchorMin = rect->anchorMax = {0.5f, 1};
            rect->pivot = {0.5f, 1};
            // Two views 70 and 50 tall are placed at 0 and -70, and the content becomes 120 tall.
            rect->anchoredPosition = {0, -y};
            y += rect->sizeDelta.y;
        }
    // The scroll view uses this height to know how far the list can move, so it has to be updated
    // whenever rows are laid out.
    if (auto* content = Rect(m_fieldsParent->gameObject())) content->sizeDelta = {content->sizeDelta.x, y};
}

// Reads the children and not m_fieldsList, so the result is the order on screen. Children without
// a ReportField are left out.
std::vector<ReportField*> ReportTab::OrderedFields() const {
    std::vector<ReportField*> ordered;
    if (!m_fieldsParent) return ordered;
    for (int i = 0; i < m_fieldsParent->childCount(); ++i)
        if (auto* view = m_fieldsParent->GetChild(i)->gameObject()->GetComponent<ReportField>()) ordered.push_back(view);
    return ordered;
}

// A tab that can't open ignores the call entirely: its arrows stay hidden and its size stays as
// Build set it.
void ReportTab::OpenTab(bool open, float width, float height) {
    if (!m_availableToOpen) return;
    m_open = open;
    SetActive(m_arrowOpened, open);
    SetActive(m_arrowClosed, !open);
    // The button disappears while the tab is open, so an open tab is not closed by tapping it
    // again; it closes when the page changes to another tab.
    if (m_openTabButton) m_openTabButton->gameObject()->SetActive(!open);
    SetActive(m_fieldsViewport, open);
    ChangeTabSize(width, height);
}

void ReportTab::ChangeTabSize(float width, float height) {
    if (auto* rect = Rect(gameObject())) rect->sizeDelta = {width, height};
}

// Refreshes existing rows by field id and neither adds nor removes any. A row whose field or
// processor can't be found keeps its old values.
void ReportTab::UpdateFieldsValues(const ParkReportTab& tab) {
    const auto* processors = m_manager ? m_manager->FieldProcessorDictionary() : nullptr;
    if (!processors) return;
    bool scaled = false;
    int64_t scale = 0;
    for (auto* view : m_fieldsList)
        for (const auto& field : tab.ListParkReportFields) {
            if (!field || field->FieldId != view->GetFieldId()) continue;
            auto it = processors->find(field->FieldId);
            if (it == processors->end() || !it->second) continue;
            if (view->IsBreakdown() && !scaled) {
                scale = ReportRules::TabScale(field->FieldId, it->second.get());
                scaled = true;
            }
            view->Refresh(field, it->second, scale);
        }
    TutorialArrows();
    // New values can change the ranking of the breakdown rows, so the order and positions are
    // worked out again.
    OrderViews();
}

// The tutorial is marked as done on the first tap on an openable tab, before the page switches.
// ChangeTab then closes the tab that was open and lays out the page again. The raised event
// carries this tab's object name.
void ReportTab::OnOpenTapped() {
    if (!m_availableToOpen) return;
    if (m_manager && !m_manager->TutorialArrowsCompleted()) m_manager->SetTutorialArrowsCompleted(true);
    if (m_popup) m_popup->ChangeTab(this);
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ProgressScreenPressed{.progressReport = true, .result = gameObject()->name()});
}

// Setup may also call this directly when the tab is already active, so clearing first is what
// keeps a tap from being handled twice.
void ReportTab::OnEnable() {
    m_taps.Clear();
    m_taps.Listen(m_openTabButton, [this] { OnOpenTapped(); });
}

void ReportTab::OnDisable() {
    m_taps.Clear();
}

// Builds a closed tab without rows; Setup fills it and OpenTab makes its list visible.
ReportTab* ReportTab::Build(Engine::Transform* parent) {
    auto* go = CreateUIObject("ReportTab", parent);
    Rect(go)->sizeDelta = {ParkReportTabPopup::kTabWidth, ParkReportTabPopup::kTabHeightClosed};
    auto* tab = go->AddComponent<ReportTab>();
    go->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.95f, 0.92f, 0.85f, 1);
    // The header row: the title left, the arrow right, both at the tab's top (a closed tab is only its header).
    tab->m_title = AddText(go->transform(), "Title", {-200, -kHeaderHeight / 2}, {420, 50}, 30);
    // Header parts are anchored to the top edge, so they stay in place when the tab's height
    // switches between closed and open.
    Rect(tab->m_title->gameObject())->anchorMin = Rect(tab->m_title->gameObject())->anchorMax = {0.5f, 1};
    // The whole header opens the tab.
    auto open = Popups::BuildButton("OpenTabButton", go->transform(), "▼", false);
    Rect(open.button->gameObject())->anchorMin = Rect(open.button->gameObject())->anchorMax = {1, 1};
    Rect(open.button->gameObject())->anchoredPosition = {-90, -45};
    Rect(open.button->gameObject())->sizeDelta = {140, 70};
    tab->m_openTabButton = open.button;
    tab->m_arrowOpened = AddText(go->transform(), "ArrowOpened", {380, -kHeaderHeight / 2}, {40, 40}, 26)->gameObject();
    Rect(tab->m_arrowOpened)->anchorMin = Rect(tab->m_arrowOpened)->anchorMax = {0.5f, 1};
    tab->m_arrowOpened->GetComponent<Text>()->SetText("▲");
    tab->m_arrowOpened->SetActive(false);
    tab->m_arrowClosed = AddText(go->transform(), "ArrowClosed", {200, -kHeaderHeight / 2}, {40, 40}, 26)->gameObject();
    Rect(tab->m_arrowClosed)->anchorMin = Rect(tab->m_arrowClosed)->anchorMax = {0.5f, 1};
    tab->m_arrowClosed->GetComponent<Text>()->SetText("▼");
    tab->m_arrowClosed->SetActive(false);
    // The fields below the header, cut at the open tab's bottom; a longer list scrolls.
    auto* viewport = CreateUIObject("FieldsViewport", go->transform());
    Rect(viewport)->anchorMin = Rect(viewport)->anchorMax = {0.5f, 1};
    Rect(viewport)->pivot = {0.5f, 1};
    Rect(viewport)->anchoredPosition = {0, -kHeaderHeight};
    // The visible area is the open height minus the header, with 10 units left free at the bottom.
    Rect(viewport)->sizeDelta = {860, ParkReportTabPopup::kTabHeightOpen - kHeaderHeight - 10};
    viewport->AddComponent<Engine::UI::RectMask2D>();
    auto* fields = CreateUIObject("Fields", viewport->transform());
    Rect(fields)->anchorMin = Rect(fields)->anchorMax = {0.5f, 1};
    Rect(fields)->pivot = {0.5f, 1};
    Rect(fields)->anchoredPosition = {0, 0};
    // The height starts at 0 and is set by OrderViews from the rows.
    Rect(fields)->sizeDelta = {860, 0};
    auto* scroll = viewport->AddComponent<Engine::UI::ScrollRect>();
    scroll->content = Rect(fields);
    scroll->horizontal = false;
    tab->m_fieldsParent = fields->transform();
    tab->m_fieldsViewport = viewport;
    // Hidden until OpenTab(true), so a closed tab shows no rows below its header.
    viewport->SetActive(false);
    return tab;
}

// ---- page ----------------------------------------------------------------------------------------

void ParkReportTabPopup::BuildTabs() {
    const auto* info = m_parkReportManager ? m_parkReportManager->GetParkReportInfo() : nullptr;
    // m_reportTabCreated stays false on this path, so the next Show tries to build the tabs again.
    if (!info) {
        BFTLogger::LogError("[ParkReportTabPopup] the park report has no definition yet: no tabs to show");
        return;
    }
    const auto& tabs = info->ListParkReportTabs;
    // The outer loop fixes the display order: tabs listed with indexes 2, 0, 1 are created as 0,
    // 1, 2. With three tabs, one whose index is 3 is not created.
    for (size_t i = 0; i < tabs.size(); ++i)
        for (const auto& tab : tabs) {
            if (!tab || tab->TabIndex != static_cast<int32_t>(i)) continue;
            auto* view = m_tabs ? m_tabs->Create(*tab, this, m_tabsContainer) : nullptr;
            if (!view) continue;
            if (i == 0) {
                // OpenTab checks whether the tab has enough rows, so the tab must have been
                // through Setup by the time the factory returns it.
                view->OpenTab(true, kTabWidth, kTabHeightOpen);
                m_currentTabOpen = m_firstTab = view;
            } else {
                view->OpenTab(false, kTabWidth, kTabHeightClosed);
            }
            m_reportTabsList.push_back(view);
        }
    // Without a single created tab the page still counts as not built, and the next Show starts
    // over.
    m_reportTabCreated = !m_reportTabsList.empty();
}

void ParkReportTabPopup::Show(bool show) {
    if (!show) return;
    if (!m_reportTabCreated) {
        BuildTabs();
    } else {
        // A page shown again goes back to its first tab, whichever one was open last.
        if (m_firstTab) ChangeTab(m_firstTab);
        const auto* info = m_parkReportManager ? m_parkReportManager->GetParkReportInfo() : nullptr;
        if (info)
            for (auto* view : m_reportTabsList)
                for (const auto& tab : info->ListParkReportTabs)
                    if (tab && tab->TabId == view->GetTabId()) view->UpdateFieldsValues(*tab);
    }
    // Needed after BuildTabs in particular, because OpenTab sets a tab's size but not its
    // position.
    Layout();
}

// Closing comes before opening, so passing the tab that is already open leaves it open. A null
// newTab just closes the current one.
void ParkReportTabPopup::ChangeTab(ReportTab* newTab) {
    if (m_currentTabOpen) m_currentTabOpen->OpenTab(false, kTabWidth, kTabHeightClosed);
    if (newTab) newTab->OpenTab(true, kTabWidth, kTabHeightOpen);
    m_currentTabOpen = newTab;
    Layout();
}

void ParkReportTabPopup::Layout() {
    // Tabs stacked from the top, each as tall as it is now.
    float y = 0;
    for (auto* tab : m_reportTabsList) {
        auto* rect = Rect(tab->gameObject());
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -y};
        // Leaves 10 units between tabs: heights of 90 and 600 put the second tab at -100 and a
        // third at -710. This relies on the heights set by OpenTab, so it has to run after them.
        y += rect->sizeDelta.y + 10;
    }
}

// Creates the empty page and its container only; the tabs need the report's definition and are
// made in Show.
ParkReportTabPopup* ParkReportTabPopup::Build(Engine::Transform* parent) {
    auto* go = CreateUIObject("ParkReportTab", parent);
    Rect(go)->Stretch();
    auto* page = go->AddComponent<ParkReportTabPopup>();
    auto* tabs = CreateUIObject("Tabs", go->transform());
    Rect(tabs)->Stretch();
    page->m_tabsContainer = tabs->transform();
    return page;
}

}  // namespace Bustlefield::ParkReport

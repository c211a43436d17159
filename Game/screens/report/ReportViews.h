#pragma once
// The park report page of the progress screen: a column of tabs, one per tab of
// the report definition, exactly one open (tall) at a time; each tab holds a
// list of field views filled from the report's field processors:
// - a text field (a value or an income, a title split at its first "(" into
//   title and subtitle, an optional trophy button);
// - a chart field (three bars sized by their shares);
// - one breakdown row per entry of a breakdown, ordered by value (rows of 1 or
//   more first, largest first; the rest after them in creation order).
// Views are built once per page and refreshed in place at every later showing,
// which opens the first tab again. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Core/Math.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/ReportColorVariant.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; class RectTransform; class Image; }
class ReportTabsColorSettings;
namespace VModules::Buttons { class VButtonUI; }

namespace Bustlefield::ParkReport {

class IParkReportManager;
class ParkReportField;
class ParkReportFieldProcessor;
class ParkReportTab;
class ParkReportTabPopup;

// ---- the rules the views apply, apart from any view ---------------------------------------------

namespace ReportRules {
// Round to the nearest whole number, halves to the even neighbour (0.125 * 100 -> 12, 0.375 * 100 -> 38).
int64_t RoundHalfEven(double value);
// The part of a title before its first "(" and the part from it on (empty when there is none).
std::pair<std::string, std::string> SplitTitle(const std::string& title);
// Text outside square brackets kept, each [identifier] replaced by its translation. Throws std::runtime_error on an unclosed bracket.
std::string ParseFormatMetadata(const std::string& metadata, const std::function<std::string(const std::string&)>& translate);
// The number a text field shows for its field id (0 for an unknown id or no processor).
int64_t TextFieldValue(const std::string& fieldId, const ParkReportFieldProcessor* processor);
// The values of a breakdown by row id (park shares, shops' or rides' income per minute); null for other fields.
const std::vector<std::pair<std::string, float>>* BreakdownValues(const std::string& fieldId, const ParkReportFieldProcessor* processor,
                                                                  std::vector<std::pair<std::string, float>>& storage);
// The bars of a chart by section id; null for other fields.
const std::vector<std::pair<std::string, float>>* ChartValues(const std::string& fieldId, const ParkReportFieldProcessor* processor,
                                                              std::vector<std::pair<std::string, float>>& storage);
// The scale of a breakdown's bars: its largest value, truncated; 0 without values.
int64_t TabScale(const std::string& fieldId, const ParkReportFieldProcessor* processor);
// The length of a breakdown row's bar on a background `width` long. A share of the whole (`share`:
// the park's shares of its income, summing to 1) is drawn at its own length; an amount is drawn
// against the tab's scale (the largest amount: its bar is full); nothing for 0 or no scale.
float BarLength(float value, bool share, int64_t scale, float width);
// The display order of a tab's views: the non-breakdown views first in their places, then the
// breakdown rows worth 1 or more by falling value, then the rest in creation order.
struct OrderKey {
    bool breakdown = false;
    int64_t value = 0;
};
std::vector<size_t> ViewOrder(const std::vector<OrderKey>& views);
}  // namespace ReportRules

// ---- field views ---------------------------------------------------------------------------------

class ReportField : public Engine::Behaviour {
public:
    // Field views made in the context that binds it (members injected), then set up;
    // nothing for a field whose format has no template.
    class Factory {
    public:
        using Method = std::function<ReportField*(std::shared_ptr<ParkReportField>, std::shared_ptr<ParkReportFieldProcessor>, int,
                                                  int64_t, Engine::Transform*)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        ReportField* Create(std::shared_ptr<ParkReportField> field, std::shared_ptr<ParkReportFieldProcessor> processor,
                            int breakdownNumber, int64_t tabTotalIncome, Engine::Transform* parent) const {
            return m_method ? m_method(std::move(field), std::move(processor), breakdownNumber, tabTotalIncome, parent) : nullptr;
        }

    private:
        Method m_method;
    };
    // The view of a field's format, built under parent (the template the factory makes).
    static ReportField* BuildFor(const ParkReportField& field, Engine::Transform* parent);

    // Stores the field and its processor, colours and names itself, then shows its values.
    void Setup(std::shared_ptr<ParkReportField> field, std::shared_ptr<ParkReportFieldProcessor> processor, int breakdownNumber,
               int64_t tabTotalIncomeValue);
    // A refresh of a tab: the definition and processor renewed, the values shown again.
    void Refresh(std::shared_ptr<ParkReportField> field, std::shared_ptr<ParkReportFieldProcessor> processor, int64_t tabTotal);
    // Each part takes the colour of its variant in the field's tab.
    virtual void SetColorsWithTabIndex(int tabIndex) = 0;
    virtual void SetFieldInfo() = 0;
    virtual void SetValues(int64_t tabTotalIncomeValue) = 0;
    virtual bool GetIfIsBreakdown() const { return false; }
    const std::string& GetFieldId() const { return m_fieldId; }
    int64_t GetFieldValue() const { return m_fieldValue; }
    bool IsBreakdown() const { return m_isBreakdown; }
    int BreakdownNumber() const { return m_breakdownNumber; }

protected:
    // The colour of a variant in a tab (white when the list has none).
    Engine::Color VariantColor(int tabIndex, Progression::ReportColorVariant variant);

    std::shared_ptr<const ReportTabsColorSettings> m_reportTabsColorSettings;
    std::shared_ptr<ParkReportField> m_parkReportField;
    std::shared_ptr<ParkReportFieldProcessor> m_parkReportFieldProcessor;
    std::string m_fieldId;
    int64_t m_fieldValue = 0;
    bool m_isBreakdown = false;
    int m_breakdownNumber = 0;
};

class ReportTextField : public ReportField {
public:
    static constexpr float kTextFieldHeight = 78;
    Progression::ReportColorVariant m_titleTextColorVariant = Progression::ReportColorVariant::Dark;
    Progression::ReportColorVariant m_subtitleTextColorVariant = Progression::ReportColorVariant::Mid;
    Progression::ReportColorVariant m_valueTextColorVariant = Progression::ReportColorVariant::Dark;
    Engine::UI::Text* m_titleText = nullptr;
    Engine::UI::Text* m_subtitleText = nullptr;
    Engine::GameObject* m_subtitleParent = nullptr;
    Engine::UI::Text* m_valueText = nullptr;
    VModules::Buttons::VButtonUI* m_trophyButton = nullptr;
    bool m_useCurrencyItem = false;  // an income: the value shows as gold
    // Off in this game's fields: the trophy's detail popup is not in the catalogue yet.
    bool m_trophyButtonActive = false;

    void SetColorsWithTabIndex(int tabIndex) override;
    void SetFieldInfo() override;
    void SetValues(int64_t tabTotalIncomeValue) override;
    void OnTrophyTapped();
    void OnEnable() override;
    void OnDisable() override;
    const std::string& Format() const { return m_format; }

    static ReportTextField* Build(Engine::Transform* parent, bool income);

private:
    std::string m_format;
    std::string m_trophyId;
    Popups::TapSubscriptions m_taps;
};

class ReportChartField : public ReportField {
public:
    static constexpr float kChartWidth = 700, kChartHeight = 120;
    Progression::ReportColorVariant m_nameTextColorVariants[3]{Progression::ReportColorVariant::Dark, Progression::ReportColorVariant::Dark,
                                                               Progression::ReportColorVariant::Dark};
    Progression::ReportColorVariant m_barColorVariants[3]{Progression::ReportColorVariant::ChartLight, Progression::ReportColorVariant::ChartMid,
                                                          Progression::ReportColorVariant::ChartDark};
    Engine::UI::Text* m_names[3]{};
    Engine::UI::RectTransform* m_bars[3]{};
    // The legend's colour keys, one per share, under the bar.
    Engine::UI::RectTransform* m_swatches[3]{};

    void SetColorsWithTabIndex(int tabIndex) override;
    void SetFieldInfo() override;
    void SetValues(int64_t tabTotalIncomeValue) override;

    static ReportChartField* Build(Engine::Transform* parent);
};

class ReportBreakdownField : public ReportField {
public:
    static constexpr float kBarWidth = 400, kRowHeight = 60;
    Progression::ReportColorVariant m_nameTextColorVariant = Progression::ReportColorVariant::Dark;
    Progression::ReportColorVariant m_barColorVariant = Progression::ReportColorVariant::Mid;
    Progression::ReportColorVariant m_barBGColorVariant = Progression::ReportColorVariant::BarEmpty;
    Progression::ReportColorVariant m_valueTextColorVariant = Progression::ReportColorVariant::Dark;
    Engine::UI::Text* m_nameText = nullptr;
    Engine::UI::RectTransform* m_bar = nullptr;
    Engine::UI::RectTransform* m_barBackground = nullptr;
    Engine::UI::Text* m_valueText = nullptr;
    Engine::UI::Text* m_levelText = nullptr;
    Engine::GameObject* m_starLevel = nullptr;
    // Which emotion a visitors row shows (the icons of the other states are hidden).
    Engine::UI::Text* m_emotionIcon = nullptr;
    bool m_useCurrencyItem = false;

    bool GetIfIsBreakdown() const override { return true; }
    void SetColorsWithTabIndex(int tabIndex) override;
    void SetFieldInfo() override;
    void SetValues(int64_t tabTotalIncomeValue) override;
    std::optional<Visitors::EmotionCriticalState> ShownEmotion() const { return m_shownEmotion; }

    static ReportBreakdownField* Build(Engine::Transform* parent, bool income);

private:
    void ShowValue(float v);
    std::optional<Visitors::EmotionCriticalState> m_shownEmotion;
};

// ---- a tab ---------------------------------------------------------------------------------------

class ReportTab : public Engine::Behaviour {
public:
    class Factory {
    public:
        using Method = std::function<ReportTab*(const ParkReportTab&, ParkReportTabPopup*, Engine::Transform*)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        ReportTab* Create(const ParkReportTab& tab, ParkReportTabPopup* popup, Engine::Transform* parent) const {
            return m_method ? m_method(tab, popup, parent) : nullptr;
        }

    private:
        Method m_method;
    };

    static constexpr float kHeaderHeight = 90;
    Engine::UI::Text* m_title = nullptr;
    Engine::GameObject* m_arrowOpened = nullptr;
    Engine::GameObject* m_arrowClosed = nullptr;
    VModules::Buttons::VButtonUI* m_openTabButton = nullptr;
    Engine::Transform* m_fieldsParent = nullptr;
    // The clipped window under the header that the fields scroll in.
    Engine::GameObject* m_fieldsViewport = nullptr;

    void Setup(const ParkReportTab& tab, ParkReportTabPopup* popup, IParkReportManager* manager,
               const ReportField::Factory* fields = nullptr);
    void OpenTab(bool open, float width, float height);
    void ChangeTabSize(float width, float height);
    void UpdateFieldsValues(const ParkReportTab& tab);
    const std::string& GetTabId() const { return m_tabId; }
    bool AvailableToOpen() const { return m_availableToOpen; }
    bool IsOpen() const { return m_open; }
    const std::vector<ReportField*>& Fields() const { return m_fieldsList; }
    // The views in display order (the order of their objects under the fields' parent).
    std::vector<ReportField*> OrderedFields() const;
    void OnOpenTapped();
    void OnEnable() override;
    void OnDisable() override;

    static ReportTab* Build(Engine::Transform* parent);

private:
    void OrderViews();
    void TutorialArrows();
    ReportField* MakeView(const std::shared_ptr<ParkReportField>& field, int breakdownNumber, int64_t tabTotal);

    ParkReportTabPopup* m_popup = nullptr;
    IParkReportManager* m_manager = nullptr;
    const ReportField::Factory* m_fields = nullptr;
    std::string m_tabId;
    std::vector<ReportField*> m_fieldsList;
    bool m_availableToOpen = false;
    bool m_open = false;
    Popups::TapSubscriptions m_taps;
};

// ---- the page ------------------------------------------------------------------------------------

class ParkReportTabPopup : public Engine::Behaviour, public Engine::DI::Injectable<ParkReportTabPopup> {
public:
    static constexpr float kTabWidth = 900, kTabHeightOpen = 760, kTabHeightClosed = 90;
    Engine::Transform* m_tabsContainer = nullptr;

    void Construct(IParkReportManager* manager, const ReportTab::Factory* tabs, const ReportField::Factory* fields) {
        m_parkReportManager = manager;
        m_tabs = tabs;
        m_fields = fields;
    }
    IParkReportManager* Manager() const { return m_parkReportManager; }
    const ReportField::Factory* FieldFactory() const { return m_fields; }
    void Show(bool show);
    void ChangeTab(ReportTab* newTab);
    const std::vector<ReportTab*>& Tabs() const { return m_reportTabsList; }
    ReportTab* CurrentTab() const { return m_currentTabOpen; }

    static ParkReportTabPopup* Build(Engine::Transform* parent);

private:
    void BuildTabs();
    void Layout();

    IParkReportManager* m_parkReportManager = nullptr;
    const ReportTab::Factory* m_tabs = nullptr;
    const ReportField::Factory* m_fields = nullptr;
    bool m_reportTabCreated = false;
    std::vector<ReportTab*> m_reportTabsList;
    ReportTab* m_currentTabOpen = nullptr;
    ReportTab* m_firstTab = nullptr;
};

}  // namespace Bustlefield::ParkReport

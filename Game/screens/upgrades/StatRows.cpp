/*
 * Fills a building panel's statistics rows from a pool that grows on demand and is refilled from
 * the top. AddStat and AddEmotion both take their row from NextRow, which advances m_freeIndex;
 * the row then shows a plain value, a waiting-time bar or an emotion range, and each mode hides
 * the parts of the others. A refresh runs Reset, the Add calls, then HideUnused, since the shared
 * m_freeIndex decides which rows are overwritten and which are switched off.
 */
#include "Game/screens/upgrades/StatRows.h"

#include <cmath>

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/localization/Localization.h"

namespace Bustlefield::Menu {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

// ---- a row ------------------------------------------------------------------------------------
void IconTextElement::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

// The key is resolved once, at the call; the row keeps the resulting text and not the key.
void IconTextElement::SetTextID(const std::string& key) {
    if (m_text) m_text->SetText(Localization::GetText(key));
}

void IconTextElement::SetIcon(const std::string& sprite) {
    if (m_icon) m_icon->sprite = sprite;
}

void IconTextElement::SetIconColor(Engine::Color color) {
    if (m_icon) m_icon->color = color;
}

// Puts the row in plain value mode. A reused row may still show the face or the bar from
// SetMaxWaitingTime, or the white icon tint from SetEmotion, so these are put back even when there
// is no value text. The emotion flag has no effect here.
void StatContainer::SetValue(const std::string& value, bool isSufficient, bool /*isEmotion*/) {
    if (m_value) {
        m_value->gameObject()->SetActive(true);
        m_value->SetText(value);
        m_value->color = isSufficient ? m_sufficientColor : m_notSufficientColor;
        Engine::UI::SetOutline(m_value);  // the band keeps either colour readable on the plate
    }
    if (m_iconFace) m_iconFace->SetActive(false);
    if (m_sliderMaxWaitingTime) m_sliderMaxWaitingTime->SetActive(false);
    SetIconColor(m_mainIconColor);
}

// Swaps the value text for the bar and the face. The number goes unscaled into fillAmount, so it
// is a fraction: 0.25 fills a quarter. m_sliderValue keeps it even on a row that has no bar.
void StatContainer::SetMaxWaitingTime(float value) {
    if (m_value) m_value->gameObject()->SetActive(false);
    m_sliderValue = value;
    if (m_sliderMaxWaitingTime) {
        m_sliderMaxWaitingTime->SetActive(true);
        if (auto* fill = m_sliderMaxWaitingTime->GetComponent<Image>()) fill->fillAmount = value;
    }
    if (m_iconFace) m_iconFace->SetActive(true);
}

void StatContainer::SetEmotion(const Visitors::EmotionManager* emotionManager, Visitors::MoodComponent component,
                               int minValue, int maxValue, const Visitors::EmotionVisualSettings* emotionVisualSettings) {
    // The range alone: no trend arrow, no name, no increase. The row may be one a stat used
    // before (rows are reused from the top): its title goes, or it would name another stat.
    SetText(std::string());
    // Set ahead of Init, as the text Init prepares is read just below.
    m_emotionItem.m_displayName = false;
    m_emotionItem.Init(emotionManager, component, float(minValue), float(maxValue), true, 0.f, 0.f, false, "");
    if (m_value) {
        m_value->gameObject()->SetActive(true);
        m_value->SetText(m_emotionItem.m_text);
        m_value->color = m_sufficientColor;
    }
    if (m_iconFace) m_iconFace->SetActive(false);
    if (m_sliderMaxWaitingTime) m_sliderMaxWaitingTime->SetActive(false);
    // The tint returns to white so that the emotion's sprite keeps its own colours; SetValue
    // restores m_mainIconColor when the row goes back to a plain stat.
    SetIconColor(Engine::Color::White());
    if (emotionVisualSettings) SetIcon(emotionVisualSettings->GetEmotionIconSprite(component));
}

// Example: 3 to 10 with boost 1.5 gives 4.5 and 15, shown as 5 to 15. Rounding up moves a negative
// end towards zero: -4.5 becomes -4.
EmotionRange BoostedEmotionRange(float minValue, float maxValue, float boost) {
    return {int(std::ceil(minValue * boost)), int(std::ceil(maxValue * boost))};
}

// ---- the pool of rows -------------------------------------------------------------------------
StatContainer* StatsInfoContainer::BuildDefaultRow(Engine::Transform* parent) {
    // Lays out three columns in 520 units: icon 0 to 48, title 60 to 340, value in the last 180,
    // so a wider title would run into the value. The face and the waiting-time bar stay null,
    // which the setters' null checks allow for.
    auto* row = Engine::UI::CreateUIObject("StatRow", parent);
    row->GetComponent<RectTransform>()->sizeDelta = {520, 56};
    auto* stat = row->AddComponent<StatContainer>();
    auto* icon = Engine::UI::CreateUIObject("Icon", row->transform());
    auto* iconRect = icon->GetComponent<RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = {0, 0.5f};
    iconRect->sizeDelta = {48, 48};
    stat->m_icon = icon->AddComponent<Image>();
    auto* title = Engine::UI::CreateUIObject("Title", row->transform());
    auto* titleRect = title->GetComponent<RectTransform>();
    titleRect->anchorMin = titleRect->anchorMax = titleRect->pivot = {0, 0.5f};
    titleRect->anchoredPosition = {60, 0};
    titleRect->sizeDelta = {280, 48};
    stat->m_text = title->AddComponent<Text>();
    Engine::UI::SetOutline(stat->m_text);
    stat->m_text->alignment = Engine::UI::TextAnchor::MiddleLeft;
    stat->m_text->color = Engine::Color(0.35f, 0.25f, 0.15f, 1);  // the panels' ink: readable on their cream
    auto* value = Engine::UI::CreateUIObject("Value", row->transform());
    auto* valueRect = value->GetComponent<RectTransform>();
    valueRect->anchorMin = valueRect->anchorMax = valueRect->pivot = {1, 0.5f};
    valueRect->sizeDelta = {180, 48};
    stat->m_value = value->AddComponent<Text>();
    Engine::UI::SetOutline(stat->m_value);
    stat->m_value->alignment = Engine::UI::TextAnchor::MiddleRight;
    return stat;
}

// Hands out the row at m_freeIndex, or makes one and appends it, so the new row's index equals
// m_freeIndex before the increment. A reused row comes back with its old content and perhaps
// inactive; the caller has to fill and activate it.
StatContainer* StatsInfoContainer::NextRow() {
    StatContainer* row = nullptr;
    if (m_freeIndex < int(m_stats.size())) {
        row = m_stats[size_t(m_freeIndex)];
    } else {
        Engine::Transform* parent = m_container ? m_container : transform();
        row = m_statVisual ? m_statVisual(parent) : BuildDefaultRow(parent);
        // Scaled at creation alone: a later change of m_elementScale does not reach rows already
        // in the pool.
        row->transform()->SetLocalScale({m_elementScale, m_elementScale, 0});
        m_stats.push_back(row);
    }
    ++m_freeIndex;
    return row;
}

void StatsInfoContainer::AddStat(const std::string& title, ParkBuildings::ModuleStat stat, const std::string& value,
                                 bool isSufficient) {
    StatContainer* row = NextRow();
    row->SetText(title);
    // Loaded at the first call and shared by every container from then on. The first entry that
    // matches the stat wins.
    static const auto icons = LoadLookupList<ModuleStatIconsList>(ModuleStatIconsList::DefaultPath);
    if (icons)
        for (const auto& element : icons->elements)
            if (element.stat == stat) {
                row->SetIcon(element.sprite.address());
                break;
            }
    row->SetValue(value, isSufficient, false);
    row->gameObject()->SetActive(true);
}

void StatsInfoContainer::SetEmotionStats(const Visitors::BuildingMoodData* moodData, float boostEmotion) {
    if (!m_emotionManager) return;
    const auto rows = m_emotionManager->GetEmotionData(moodData);
    if (!rows) return;
    for (const auto& row : *rows) AddEmotion(row, boostEmotion);
}

void StatsInfoContainer::AddEmotion(const Visitors::EmotionData& emotionData, float boostEmotion) {
    StatContainer* row = NextRow();
    const EmotionRange range = BoostedEmotionRange(emotionData.minValue, emotionData.maxValue, boostEmotion);
    // Reset normally picks the icon set; this covers a container that gets an emotion before its
    // first Reset.
    if (!m_emotionVisualSettings) m_emotionVisualSettings = &Visitors::ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager);
    row->SetEmotion(m_emotionManager, emotionData.component, range.minValue, range.maxValue, m_emotionVisualSettings);
    row->gameObject()->SetActive(true);
}

// Runs last in a refresh. With five rows in the pool and three used, m_freeIndex is 3 and rows 3
// and 4 go inactive, ready for a later refresh.
void StatsInfoContainer::HideUnused() {
    for (size_t i = size_t(m_freeIndex); i < m_stats.size(); ++i) m_stats[i]->gameObject()->SetActive(false);
}

}  // namespace Bustlefield::Menu

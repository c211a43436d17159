/*
 * Shows a building's or a mascot's effects as a horizontal strip of icon-and-text items.
 * InitFromBuildingData and InitMascot each restart m_itemIdx at 0, add emotion items and, for a
 * mascot, plain figures, then hide the leftover items and place the visible ones side by side.
 * Items are pooled in m_items: GetNextItem supplies the one at m_itemIdx, and the adding method
 * moves the index on after Show. Layout has to follow hiding, because it skips inactive items.
 */
#include "Game/screens/upgrades/StatsBar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/visitors/mood/MoodAffector.h"

namespace Bustlefield::Menu {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using ParkBuildings::ModuleStat;
using Visitors::MoodComponent;

namespace {
// An index into a per-level list, held to its last entry.
template <class T>
T At(const std::vector<T>& list, int32_t index) {
    // Example with {10, 15, 20}: index 1 gives 15, index 3 gives 20 and index -1 gives 10. The
    // empty list is caught first because clamping needs an upper bound of at least 0.
    if (list.empty()) return T{};
    return list[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()) - 1))];
}
}  // namespace

// ---- an item ----------------------------------------------------------------------------------
void StatsBarItem::Show(const std::string& iconAddress) {
    // Displays the text already prepared in m_item, so m_item.Init has to come before this call.
    // The address is kept even when the item has no icon image.
    m_iconAddress = iconAddress;
    if (m_icon) {
        m_icon->sprite = iconAddress;
        m_icon->color = Engine::Color::White();
    }
    if (m_text) {
        m_text->SetText(m_item.m_text);
        m_text->color = Engine::Color::White();
    }
    gameObject()->SetActive(true);
}

StatsBarItem* StatsBarItem::Build(Engine::Transform* parent) {
    auto* root = Engine::UI::CreateUIObject("StatItem", parent);
    auto* rect = root->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
    rect->sizeDelta = {150, 60};
    root->AddComponent<Image>()->color = Engine::Color(0.25f, 0.16f, 0.08f, 0.85f);
    auto* item = root->AddComponent<StatsBarItem>();
    auto* icon = Engine::UI::CreateUIObject("Icon", root->transform());
    auto* iconRect = icon->GetComponent<RectTransform>();
    iconRect->anchorMin = iconRect->anchorMax = iconRect->pivot = {0, 0.5f};
    iconRect->anchoredPosition = {4, 0};
    iconRect->sizeDelta = {48, 48};
    item->m_icon = icon->AddComponent<Image>();
    auto* text = Engine::UI::CreateUIObject("Value", root->transform());
    auto* textRect = text->GetComponent<RectTransform>();
    textRect->anchorMin = {0, 0};
    textRect->anchorMax = {1, 1};
    // The icon ends at 52 (4 + 48), so the text starts at 54 and stretches to 2 short of the right
    // edge.
    textRect->SetOffsetMin({54, 0});
    textRect->SetOffsetMax({-2, 0});
    item->m_text = text->AddComponent<Engine::UI::Text>();
    Engine::UI::SetOutline(item->m_text);
    item->m_text->fontSize = 22;
    item->m_text->alignment = Engine::UI::TextAnchor::MiddleLeft;
    return item;
}

// ---- the bar ----------------------------------------------------------------------------------
StatsBar* StatsBar::Build(Engine::Transform* parent, const std::string& name) {
    auto* root = Engine::UI::CreateUIObject(name, parent);
    root->GetComponent<RectTransform>()->sizeDelta = {460, 64};
    auto* bar = root->AddComponent<StatsBar>();
    bar->m_fullItemsWidth = 460;
    bar->m_singleItemWidth = 160;
    return bar;
}

// Does not advance m_itemIdx: two calls without an increment between them return the same item, so
// each adding method increments once its item is shown.
StatsBarItem* StatsBar::GetNextItem() {
    StatsBarItem* item = nullptr;
    if (m_itemIdx < static_cast<int>(m_items.size())) {
        item = m_items[static_cast<size_t>(m_itemIdx)];
    } else {
        item = StatsBarItem::Build(m_container ? m_container : transform());
        m_items.push_back(item);
    }
    item->gameObject()->SetActive(true);
    // A pooled item still holds its previous stat; starting from a fresh EmotionItem keeps old
    // settings out of the next Init.
    item->m_item = Visitors::EmotionItem{};
    return item;
}

// The list is loaded on the first call and shared by all bars. The first matching entry wins, and
// a stat without one yields an empty address.
std::string StatsBar::IconOf(ModuleStat stat) {
    static const auto icons = LoadLookupList<ModuleStatIconsList>(ModuleStatIconsList::DefaultPath);
    if (icons)
        for (const auto& element : icons->elements)
            if (element.stat == stat) return element.sprite.address();
    return {};
}

// Maps a stat to the emotion it is shown as; None marks a plain figure. ComfortSeats and Nausea
// share one emotion, so both end up with the same icon.
MoodComponent StatsBar::GetEmotionFromStat(ModuleStat stat) {
    switch (stat) {
        case ModuleStat::ComfortSeats:
        case ModuleStat::Nausea: return MoodComponent::Nausea;
        case ModuleStat::Fear: return MoodComponent::Fear;
        default: return MoodComponent::None;
    }
}

void StatsBar::AddStatEmotion(MoodComponent component, float minValue, float maxValue, float minChange, float maxChange,
                              bool isBlocked) {
    auto* item = GetNextItem();
    item->m_item.Init(m_emotionManager, component, minValue, maxValue, false, minChange, maxChange, isBlocked, "");
    // The bar's own visual settings win over those of the current park.
    const auto& looks = m_visualSettings ? *m_visualSettings : Visitors::ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager);
    item->Show(looks.GetSpriteForEmotion(component, isBlocked));
    ++m_itemIdx;
}

void StatsBar::AddNonEmotionStat(const std::string& iconAddress, int64_t value, int64_t increase, bool isPercent,
                                 const std::string& postfix, bool isStatValueBoosted) {
    auto* item = GetNextItem();
    // The colour constant goes in front of the number, inside the same string, so a boosted figure
    // differs by its prefix and not by the text component's colour, which Show sets to white.
    const std::string text = std::string(isStatValueBoosted ? COLOR_STAT_BOOSTED : COLOR_STAT_DEFAULT) + std::to_string(value);
    // A falling negative figure (more waiting, say) shows how much it fell, not a double minus.
    const int64_t change = value < 0 && increase < 0 ? -increase : increase;
    // A plain figure has a single change, so it fills both the lower and the upper end.
    item->m_item.Init(text, static_cast<float>(change), static_cast<float>(change), isPercent, postfix, false);
    item->Show(iconAddress);
    ++m_itemIdx;
}

void StatsBar::AddNonEmotionStat(ModuleStat stat, int64_t value, int64_t increase, bool isPercent, const std::string& postfix,
                                 bool isStatValueBoosted) {
    AddNonEmotionStat(IconOf(stat), value, increase, isPercent, postfix, isStatValueBoosted);
}

// Sends a stat down one of two routes. A stat that maps to an emotion becomes an emotion item,
// with the same number at both ends of its range.
void StatsBar::AddGeneralStat(ModuleStat stat, const std::string& statPostfix, int64_t additionalValue, int64_t statValue,
                              bool isStatValueBoosted) {
    const MoodComponent emotion = GetEmotionFromStat(stat);
    if (emotion != MoodComponent::None) {
        if (m_emotionManager && m_emotionManager->EmotionPresentInTheCurrentPark(emotion))
            AddStatEmotion(emotion, static_cast<float>(statValue), static_cast<float>(statValue), static_cast<float>(additionalValue),
                           static_cast<float>(additionalValue), false);
        // Returns even when nothing was added: an emotion the current park lacks takes up no item
        // and does not fall back to a plain figure.
        return;
    }
    AddNonEmotionStat(stat, statValue, additionalValue, false, statPostfix, isStatValueBoosted);
}

// The boost applies to both the current and the next range, and the change is the difference of
// the two. With boost 1.5, a minimum of 10 and a next minimum of 12, the item gets 15 and a change
// of 3. Unlike the rows of StatsInfoContainer, nothing is rounded here before it is passed on.
void StatsBar::SetupFromEmotionSummaryData(const std::vector<Visitors::EmotionData>* rows, float boost) {
    if (!rows) return;
    for (const auto& row : *rows)
        AddStatEmotion(row.component, row.minValue * boost, row.maxValue * boost, row.nextMinValue * boost - row.minValue * boost,
                       row.nextMaxValue * boost - row.maxValue * boost, row.isBlocked);
}

// Without an emotion manager the index stays at 0, so HideUnused clears the whole bar instead of
// leaving the previous building's items up.
void StatsBar::InitFromBuildingData(const Visitors::BuildingMoodData* moodData, float emotionBoost) {
    m_itemIdx = 0;
    if (m_emotionManager) {
        const auto rows = m_emotionManager->GetEmotionData(moodData);
        SetupFromEmotionSummaryData(rows ? &*rows : nullptr, emotionBoost);
    }
    HideUnused();
    ForceRebuild();
}

// Uses the affector of a placed mascot when one is given, together with its blocked list; a null
// list then means nothing is blocked. Without an affector, both are derived from the config row
// and the level, and placedBlocked is ignored.
void StatsBar::InitMascot(const MascotsRow& row, int32_t mascotLevel, const Visitors::MoodAffector* placedAffector,
                          const std::vector<MoodComponent>* placedBlocked) {
    m_itemIdx = 0;
    if (m_emotionManager) {
        // Declared outside the branch below because affector may point into it until the summary
        // is built.
        std::optional<Visitors::MoodAffector> own;
        const Visitors::MoodAffector* affector = placedAffector;
        std::vector<MoodComponent> blocked = placedBlocked ? *placedBlocked : std::vector<MoodComponent>{};
        if (!affector) {
            own.emplace(m_emotionManager);
            own->InitFromConfig(row.emotionEffect, {"mascots", row.id, "emotionEffect"});
            // Mascot levels count from 1 and affector levels from 0; level 0 is treated like level
            // 1.
            own->SetLevel(std::max(mascotLevel - 1, 0));
            affector = &*own;
            blocked = m_emotionManager->GetEmotionComponents(row.blockEmotion);
        }
        Visitors::EmotionSummaryData summary;
        const auto shown = m_emotionManager->GetEmotionComponents(row.displayEmotions);
        summary.InitFromAffector(*affector, &shown, false);
        // The blocked list is applied once the summary is filled and before its rows become items,
        // as each item takes its blocked flag from its row.
        summary.UpdateWithBlocked(blocked);
        SetupFromEmotionSummaryData(&summary.GetData(), 1.f);
    }
    // Outside the emotion manager check, so a mascot's plain figures appear even without one. They
    // follow the emotion items, since m_itemIdx carries on.
    AddNonEmotionStats(row, mascotLevel);
    HideUnused();
    ForceRebuild();
    // m_itemIdx now equals the number of items shown; none or one gives the narrow width, two or
    // more the full one.
    if (m_adaptSize)
        if (auto* rect = GetComponent<RectTransform>())
            rect->sizeDelta.x = m_itemIdx <= 1 ? m_singleItemWidth : m_fullItemsWidth;
}

// Adds up to two figures: the strength of the effect, in percent, and the items served per turn.
// Each comes with its gain at the next level.
void StatsBar::AddNonEmotionStats(const MascotsRow& row, int32_t mascotLevel) {
    const int32_t index = std::max(mascotLevel - 1, 0);
    int64_t value = 0, increase = 0;
    if (!row.influenceEfficiency.empty()) {
        value = At(row.influenceEfficiency, index);
        // With {10, 15, 20}, level 2 reads index 1 and gives 15 with an increase of 5. At level 3
        // the next index is held to the last entry, so the increase is 0.
        increase = At(row.influenceEfficiency, index + 1) - value;
    }
    bool clone = false;
    switch (row.effect) {
        case Gacha::MascotEffect::BoostService: AddNonEmotionStat(ModuleStat::BoostSpeed, value, increase, true, "", false); break;
        case Gacha::MascotEffect::BoostTicket: AddNonEmotionStat(ModuleStat::EntryTicketBoost, value, increase, true, "", false); break;
        case Gacha::MascotEffect::FoodConsumption: AddNonEmotionStat(ModuleStat::ServiceTime, value, increase, true, "", false); break;
        // Clone has no percentage item; the flag just selects the icon for the served count below.
        case Gacha::MascotEffect::Clone: clone = true; break;
        default: break;
    }
    // Independent of the effect: a BoostService row that also lists served items gets two figures.
    if (row.itemsServedPerTurn.empty()) return;
    const int64_t served = At(row.itemsServedPerTurn, index);
    const int64_t gain = At(row.itemsServedPerTurn, index + 1) - served;
    if (clone) AddNonEmotionStat(m_cloneSprite, served, gain, false, "", false);
    else AddNonEmotionStat(ModuleStat::QueueLength, served, gain, false, "", false);
}

void StatsBar::HideUnused() {
    // Holding the index at 0 or above matters because a negative one would turn into a huge size_t
    // and the loop would hide nothing.
    for (size_t i = static_cast<size_t>(std::max(m_itemIdx, 0)); i < m_items.size(); ++i)
        if (m_items[i]) m_items[i]->gameObject()->SetActive(false);
}

// Places the visible items from the left edge in pool order, at 0, m_itemWidth, twice m_itemWidth
// and so on. Inactive items take no space, and the step is m_itemWidth whatever an item's own
// width is.
void StatsBar::ForceRebuild() {
    float x = 0;
    for (auto* item : m_items) {
        if (!item || !item->gameObject()->activeSelf()) continue;
        auto* rect = item->GetComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0.5f};
        rect->anchoredPosition = {x, 0};
        x += m_itemWidth;
    }
}

}  // namespace Bustlefield::Menu

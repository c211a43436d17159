/*
 * Runs the boost wheel from weighted draw to announced result. RunSpinner stores its inputs, has
 * the factory build the strip, and picks the index of the winning item before anything moves.
 * Update then steps through placing, resting, sliding and a final rest, so the motion only acts
 * out a result already fixed. The draw itself lives in free functions shared by the wheel and the
 * static DrawBoost, which lets a launch decide the boost beforehand and pass it in.
 */
#include "Game/park_features/fireworks/FireworksSpinner.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParkFeatures {

// ---- item ----

void FireworksFestivalSpinnerItem::SetBoost(int32_t boost) {
    // The boost is stored even without a label, so Boost() can be relied on either way.
    m_boost = boost;
    if (m_boostLabel) m_boostLabel->SetText("x" + std::to_string(boost));
}

std::shared_ptr<const Engine::Assets::Prefab> FireworksFestivalSpinnerItem::Template(int tier, Engine::Color color) {
    // One template per tier is kept for the life of the program. The colour counts only on the
    // first call for a tier: a later call with another colour gets the template already made. The
    // map has no lock, so calls belong on one thread.
    static std::map<int, std::shared_ptr<const Engine::Assets::Prefab>> made;
    auto& slot = made[tier];
    if (!slot) {
        const std::string address = "UI/Fireworks/SpinnerItem" + std::to_string(tier);
        // The colour is captured by value because the builder runs later, at each Instantiate,
        // when the caller's argument is gone.
        slot = std::make_shared<const Engine::Assets::Prefab>(address, [color](Engine::Transform* parent) {
            auto* root = Engine::UI::CreateUIObject("SpinnerItem", parent);
            // A tile of 130 in a place of 140 leaves a gap of 10 between neighbours.
            root->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {kWidth - 10, 120};
            // A dark tile under a label in the tier's colour: the label carries the tier wherever it goes.
            root->AddComponent<Engine::UI::Image>()->color = Engine::Color(color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1);
            auto* label = Engine::UI::CreateUIObject("BoostLabel", root->transform());
            label->GetComponent<Engine::UI::RectTransform>()->Stretch();
            auto* text = label->AddComponent<Engine::UI::Text>();
            text->fontSize = 44;
            text->color = color;
            auto* item = root->AddComponent<FireworksFestivalSpinnerItem>();
            item->m_boostLabel = text;
            return root;
        });
    }
    return slot;
}

// ---- factory ----

FireworksBoostFactory::FireworksBoostFactory(Config* config) {
    // The rows are copied, so a later change in the configuration does not reach this factory.
    if (config) m_fireworksBoosts = config->FireworksBoosts();
}

int FireworksBoostFactory::GetColorTierForBoost(int32_t boost) const {
    // Colours in the rows count from 1 and templates from 0: a row with colour 3 gives index 2.
    // The first row with the multiplier wins. The result is not checked against the templates
    // here; CreateFestivalSpinnerItem does that.
    for (const auto& row : m_fireworksBoosts)
        if (row.multiplier == boost) return row.color - 1;
    if (m_spinnerItemPrefabs.empty()) return -1;
    return Engine::Random::Range(0, static_cast<int32_t>(m_spinnerItemPrefabs.size()));
}

FireworksFestivalSpinnerItem* FireworksBoostFactory::CreateFestivalSpinnerItem(int32_t boost, Engine::Transform* parent) const {
    // Also protects the clamping below, which would produce index -1 from an empty list.
    if (m_spinnerItemPrefabs.empty()) return nullptr;
    int tier = GetColorTierForBoost(boost);
    // A row naming a tier without a template: the nearest one keeps the wheel whole.
    if (tier < 0 || tier >= static_cast<int>(m_spinnerItemPrefabs.size())) {
        BFTLogger::LogError("[Fireworks] boost " + std::to_string(boost) + " names colour tier " + std::to_string(tier + 1) +
                           " without a template; the nearest one is used");
        // With three templates, colour 5 gives tier 4 and falls back to 2, while colour 0 gives
        // tier -1 and falls back to 0.
        tier = tier < 0 ? 0 : static_cast<int>(m_spinnerItemPrefabs.size()) - 1;
    }
    const auto& prefab = m_spinnerItemPrefabs[static_cast<size_t>(tier)];
    auto* go = prefab ? prefab->Instantiate(parent) : nullptr;
    auto* item = go ? go->GetComponent<FireworksFestivalSpinnerItem>() : nullptr;
    // Set on the new instance, not in the template, since boosts of the same tier share one
    // template.
    if (item) item->SetBoost(boost);
    return item;
}

// ---- wheel ----

namespace {
// The first row with the multiplier counts. A boost without a row weighs 0 and adds nothing to the
// sums below.
int32_t WeightOf(const BoostRows& rows, int32_t boost) {
    for (const auto& row : rows)
        if (row.multiplier == boost) return row.weight;
    return 0;
}
// Weights are summed over the lap, not over the rows, so a boost standing twice on the lap counts
// twice. With weights 5 for boost 2 and 1 for boost 3, the lap 2, 3, 2 sums to 11.
int32_t SumOf(const BoostRows& rows, const std::vector<int32_t>& lap) {
    int32_t total = 0;
    for (int32_t boost : lap) total += WeightOf(rows, boost);
    return total;
}
// Walks the lap until the running sum reaches the draw. Weights 5, 3, 2 give running sums 5, 8,
// 10, so a draw of 6 passes index 0 and stops at 1. For an empty lap the returned 0 is not a
// usable index: DrawBoost tests for that case first, and RunSpinner checks the index against the
// items.
int IndexOfWeight(const BoostRows& rows, const std::vector<int32_t>& lap, int32_t weight) {
    int32_t running = 0;
    for (size_t i = 0; i < lap.size(); ++i) {
        running += WeightOf(rows, lap[i]);
        if (running >= weight) return static_cast<int>(i);
    }
    return 0;
}
int32_t Draw(const BoostRows& rows, const std::vector<int32_t>& lap, const std::function<int32_t(int32_t)>& draw) {
    const int32_t total = SumOf(rows, lap);
    // Without any positive weight there is no range to draw from. The 0 returned then makes
    // IndexOfWeight settle on the first item of a lap whose weights are all 0.
    if (total <= 0) return 0;
    return draw ? draw(total) : Engine::Random::Range(0, total);
}
}  // namespace

// This and the next two apply the shared functions to the wheel's own rows and lap, so the wheel
// and DrawBoost cannot drift apart.
int32_t FireworksFestivalSpinner::GetWeightForBoost(int32_t boost) const { return WeightOf(m_fireworksBoosts, boost); }

int32_t FireworksFestivalSpinner::GetSumWeightSpinner() const { return SumOf(m_fireworksBoosts, m_fireworksBoostIncomeSpinnerList); }

int FireworksFestivalSpinner::GetIndexOfWeight(int32_t weight) const {
    return IndexOfWeight(m_fireworksBoosts, m_fireworksBoostIncomeSpinnerList, weight);
}

int FireworksFestivalSpinner::GetRandomIndex() const {
    const auto& lap = m_fireworksBoostIncomeSpinnerList;
    // Skips all laps but the last two. With 8 boosts and 7 laps the offset is 40, so the result
    // lies in 40 to 47 and a full lap, 48 to 55, still follows it on the strip. The index counts
    // boosts, so it fits the strip only if every boost produced an item.
    const int offset = static_cast<int>(lap.size()) * (m_limitCount - 2);
    if (m_result > 0) {
        // When the boost stands on the lap more than once, its first place is used.
        const auto at = std::find(lap.begin(), lap.end(), m_result);
        if (at != lap.end()) return static_cast<int>(at - lap.begin()) + offset;
        BFTLogger::LogError("[Fireworks] the launch's boost " + std::to_string(m_result) +
                            " is not on the wheel; the wheel draws its own");
    }
    return GetIndexOfWeight(Draw(m_fireworksBoosts, lap, drawWeight)) + offset;
}

// The boost returned here can be passed to RunSpinner as its result, which then finds it on the
// same lap. The 0 for an empty lap agrees with the wheel's reading of 0 as no result given.
int32_t FireworksFestivalSpinner::DrawBoost(const BoostRows& rows, const std::vector<int32_t>& lap,
                                            const std::function<int32_t(int32_t)>& draw) {
    if (lap.empty()) return 0;
    return lap[static_cast<size_t>(IndexOfWeight(rows, lap, Draw(rows, lap, draw)))];
}

// Destroys the strip's items except the one recorded as chosen, which is handed on to whoever
// received the event. Entries that no longer hold an item are skipped.
void FireworksFestivalSpinner::ClearItems() {
    auto* chosen = m_fireworksFestivalSpinnerItem.Get();
    for (auto& item : m_items)
        if (auto* it = item.Get(); it && it != chosen) Engine::GameObject::Destroy(it->gameObject());
    m_items.clear();
}

void FireworksFestivalSpinner::GenerateItems() {
    ClearItems();
    // Leaving here keeps the item list empty, and RunSpinner then refuses to spin.
    if (m_limitCount < 1 || !m_fireworksBoostFactory || !m_spinnerRoot) return;
    int index = 0;
    for (int lap = 0; lap < m_limitCount; ++lap)
        for (int32_t boost : m_fireworksBoostIncomeSpinnerList) {
            auto* item = m_fireworksBoostFactory->CreateFestivalSpinnerItem(boost, m_spinnerRoot->transform());
            // The position index does not advance for a skipped item, so the strip has no hole.
            if (!item) continue;
            // The strip's own layout: items side by side from its origin.
            if (auto* rect = item->GetComponent<Engine::UI::RectTransform>())
                rect->anchoredPosition = {static_cast<float>(index) * FireworksFestivalSpinnerItem::kWidth, 0};
            m_items.emplace_back(item);
            ++index;
        }
}

void FireworksFestivalSpinner::RunSpinner(const FireworksBoostFactory* factory, BoostRows boosts, std::vector<int32_t> lap,
                                          float duration, float impulse, int32_t result) {
    // The order matters: the old spin stops first, the new lap and factory are stored before
    // GenerateItems uses them, and the index is chosen last so it can be checked against the items
    // really built. The factory is only pointed to, not owned.
    m_phase = Phase::Idle;
    m_result = result;
    m_fireworksBoostFactory = factory;
    m_fireworksBoosts = std::move(boosts);
    m_fireworksBoostIncomeSpinnerList = std::move(lap);
    m_fireworksSpinnerDuration = duration;
    m_fireworksSpinnerImpulse = impulse;
    // Forgotten before GenerateItems clears the old strip, so a previous result still listed there
    // is destroyed with the rest.
    m_fireworksFestivalSpinnerItem = nullptr;
    GenerateItems();
    if (m_sounds) m_sounds->PlaySound("RouletteSpins");
    m_chosenIndex = GetRandomIndex();
    if (m_chosenIndex < 0 || m_chosenIndex >= static_cast<int>(m_items.size())) {
        BFTLogger::LogError("[Fireworks] the wheel has no item " + std::to_string(m_chosenIndex) + " of " +
                           std::to_string(m_items.size()) + "; nothing is spun");
        return;
    }
    // The layout places the items at the end of the frame; the strip moves from the next one.
    m_phase = Phase::Placing;
    m_elapsed = 0;
}

// Works out both ends of the slide as strip positions. Subtracting the item's own x turns a wanted
// distance from the pointer into a strip position. For item 40 at x 5600, a strip width of 760 and
// an impulse of 0.5, the start is 152 + 304 - 5600 = -5144.
void FireworksFestivalSpinner::Place() {
    auto* chosen = m_items[static_cast<size_t>(m_chosenIndex)].Get();
    auto* chosenRect = chosen ? chosen->GetComponent<Engine::UI::RectTransform>() : nullptr;
    const float itemX = chosenRect ? chosenRect->anchoredPosition.x : 0;
    const float w = std::fabs(m_spinnerRoot->rect().width);
    // With an impulse in [0, 1] the chosen item starts between 20 % and 100 % of the strip width to the right.
    m_fromX = w * 0.2f + m_fireworksSpinnerImpulse * (w * 0.8f) - itemX;
    m_spinnerRoot->anchoredPosition.x = m_fromX;
    const float sign = Engine::Random::Value() < 0.5f ? 1.0f : -1.0f;
    const float b = Engine::Random::Value();
    const float c = Engine::Random::Value();
    // Half of the time the fraction is drawn from 0 to 1, otherwise from 0.5 to 1, so about three
    // stops in four fall in the outer half of the reach.
    const float fraction = b < 0.5f ? c : 0.5f + 0.5f * c;
    // The item stops under the pointer at the strip's origin, off centre by less than half its width.
    const float itemWidth = chosenRect ? chosenRect->rect().width : FireworksFestivalSpinnerItem::kWidth;
    // For a 130 wide tile the offset is at most 63.7, short of the edge at 65. With a positive
    // sign and a fraction of 0.5, the item at 5600 gives 31.85 - 5600 = -5568.15.
    m_toX = itemWidth * 0.49f * sign * fraction - itemX;
}

void FireworksFestivalSpinner::Update() {
    if (m_phase == Phase::Idle) return;
    // Root and items are public and could change between frames, so they are checked again before
    // use. A negative index cannot get here, since RunSpinner starts no spin with one.
    if (!m_spinnerRoot || m_chosenIndex >= static_cast<int>(m_items.size())) {
        m_phase = Phase::Idle;
        return;
    }
    const float dt = Engine::Time::deltaTime();
    switch (m_phase) {
        case Phase::Placing:
            Place();
            m_phase = Phase::Resting;
            m_elapsed = 0;
            break;
        case Phase::Resting:
            m_elapsed += dt;
            // Each phase counts from zero and drops the overshoot. A duration of 4 seconds thus
            // takes about 5 from placing to announcement, plus frame rounding.
            if (m_elapsed >= kPlacementRest) {
                m_phase = Phase::Moving;
                m_elapsed = 0;
            }
            break;
        case Phase::Moving: {
            m_elapsed += dt;
            // Capped at 1 so a long frame cannot carry the strip past its end. A duration of 0 or
            // less jumps there at once instead of dividing by it.
            const float t = m_fireworksSpinnerDuration > 0 ? std::min(1.0f, m_elapsed / m_fireworksSpinnerDuration) : 1.0f;
            // Slows down towards the end, as a wheel does.
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            // At half the time eased is already 0.75, so three quarters of the way is done.
            m_spinnerRoot->anchoredPosition.x = m_fromX + (m_toX - m_fromX) * eased;
            if (t >= 1.0f) {
                m_phase = Phase::Ending;
                m_elapsed = 0;
            }
            break;
        }
        case Phase::Ending:
            m_elapsed += dt;
            if (m_elapsed >= kEndRest) {
                // Idle and the chosen item are set before the event, because a handler may call
                // Clear or start a new spin from inside it. Clear then spares the item, and
                // nothing after the event touches the wheel's state.
                m_phase = Phase::Idle;
                m_fireworksFestivalSpinnerItem = m_items[static_cast<size_t>(m_chosenIndex)];
                VEventManager::EventManager::Instance().Raise(
                    GameEvents::FireworksSpinner{.spinnerItem = m_fireworksFestivalSpinnerItem.Get()});
            }
            break;
        case Phase::Idle: break;
    }
}

// The items go while the chosen one is still recorded, since ClearItems needs that record to spare
// it; only then is the reference dropped. The strip's root and the sound player stay, so the wheel
// can be run again.
void FireworksFestivalSpinner::Clear() {
    m_phase = Phase::Idle;
    m_result = 0;
    ClearItems();
    m_fireworksBoostFactory = nullptr;
    m_fireworksBoosts.clear();
    m_fireworksBoostIncomeSpinnerList.clear();
    m_fireworksFestivalSpinnerItem = nullptr;
}

}  // namespace Bustlefield::ParkFeatures

/*
 * Builds the results dialog in code and fills it when it is set up. Build creates one line per
 * result and tags it with a reward type; OnSetup later uses that tag to choose which metadata
 * number the line shows, and ShowVisuals uses it to choose the number's format. The park's running
 * totals are cleared only once the lines have been filled.
 */
#include "Game/economy/BigShowRewardsPopUp.h"

#include "Engine/UI/TextOutline.h"

#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"

namespace Bustlefield::Rewards {

using namespace Engine::UI;

// The format follows the line's type: a combo count of 12 is written as "x12", while currency goes
// through ToKMB.
void BigShowRewardElement::ShowVisuals(int64_t value) {
    if (!m_valueText) return;
    m_valueText->SetText(m_rewardType == RewardType::Currency ? NumbersFormatter::ToKMB(value) : "x" + std::to_string(value));
}

BigShowRewardsPopUp* BigShowRewardsPopUp::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("BigShowRewardsPopUp", parent, "", "OK");
    layout.message->SetText("");
    auto* popup = layout.root->AddComponent<BigShowRewardsPopUp>();
    popup->type = Popups::Popup::BigShowRewardsPopUp;
    // The combo line carries Unknown simply as "not currency": OnSetup and ShowVisuals test only
    // for Currency, so a third kind of line would also show the combo count unless both are
    // extended.
    const struct {
        const char* label;
        RewardType type;
        float y;
    } rows[] = {{"BIG_SHOW_POPUP_REWARDS_EARNED_COINS", RewardType::Currency, 40},
                {"BIG_SHOW_POPUP_REWARDS_MAX_COMBO", RewardType::Unknown, -40}};
    for (const auto& row : rows) {
        auto* line = CreateUIObject(row.label, layout.panel->transform());
        auto* rect = line->GetComponent<RectTransform>();
        rect->anchoredPosition = {0, row.y};
        rect->sizeDelta = {520, 64};
        auto* label = CreateUIObject("Label", line->transform());
        label->GetComponent<RectTransform>()->anchoredPosition = {-120, 0};
        label->GetComponent<RectTransform>()->sizeDelta = {280, 64};
        // The row's label serves both as the object's name and as the localization key.
        label->AddComponent<Text>()->SetText(::Localization::GetText(row.label));
        Engine::UI::SetOutline(label->GetComponent<Text>());
        auto* value = CreateUIObject("Value", line->transform());
        value->GetComponent<RectTransform>()->anchoredPosition = {150, 0};
        value->GetComponent<RectTransform>()->sizeDelta = {200, 64};
        auto* element = line->AddComponent<BigShowRewardElement>();
        element->m_valueText = value->AddComponent<Text>();
        Engine::UI::SetOutline(element->m_valueText);
        element->m_rewardType = row.type;
        popup->rewardElements.push_back(element);
    }
    layout.button->OnTap().AddListener([popup] { popup->HidePopup(); });
    return popup;
}

void BigShowRewardsPopUp::OnSetup() {
    const auto* rewards = MetadataValue<BigShowRewards>(REWARDS);
    if (!rewards) {
        // Returning here also leaves the park's totals as they were, so results that were never
        // shown are not wiped.
        BFTLogger::LogError("BigShowRewardsPopUp: opened without its \"rewards\" metadata");
        return;
    }
    for (auto* element : rewardElements)
        element->ShowVisuals(element->GetRewardType() == RewardType::Currency ? rewards->currency : rewards->combos);
    if (m_playerService && m_playerService->IsPlayerDataLoaded())
        if (auto park = m_playerService->Progress().currentParkData) {
            // The lines were filled from the metadata, not from the park, so zeroing the totals
            // does not disturb what is on screen.
            park->bigShowTotalCurrency = 0;
            park->bigShowTotalCombos = 0;
        }
}

}  // namespace Bustlefield::Rewards

/*
 * Builds two claim dialogs that grant migration rewards through the rewards manager and show the
 * gems on the claim button. Both are made by BuildMigration, take their services on injection, and
 * write the button text when shown, before the player can claim. The first grants one fixed
 * reward; the second first works out which rewards apply from the purchases the player has made,
 * then totals and grants that same list.
 */
#include "Game/screens/system/MigrationPopups.h"

#include "Engine/UI/UI.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

namespace {
constexpr const char* kTag = "MigrationPopups";
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// Puts the amount into the translated text's placeholder; with 50 gems the inserted text is "50".
std::string ButtonText(int64_t gems) {
    return StringExtension::FormatPlaceholders(Tr(TextKeys::MIGRATION_BUTTON), {std::to_string(gems)});
}

void Apply(Rewards::IRewardsManager* rewards, const std::string& id) {
    if (!rewards) {
        BFTLogger::LogError("[Migration] no rewards service: " + id + " is not granted", kTag);
        return;
    }
    rewards->ApplyReward(id, Currencies::CurrencyReason::Migration);
}

// P must have m_buttonText and m_claimButton, which are filled from the dialog's parts. The button
// starts at 0 gems because the rewards service is not known until injection; OnShow writes the
// real amount.
template <class P>
P* BuildMigration(const char* name, Engine::Transform* parent, const char* title, const char* message) {
    auto layout = Popups::BuildDialog(name, parent, TrData(title), ButtonText(0));
    layout.root->SetActive(false);
    layout.message->SetText(TrData(message));
    auto* popup = layout.root->AddComponent<P>();
    popup->m_buttonText = layout.buttonLabel;
    popup->m_claimButton = layout.button;
    return popup;
}
}  // namespace

// ---- version 2.4 -----------------------------------------------------------------------------
MigrationV20400Popup* MigrationV20400Popup::Build(Engine::Transform* parent) {
    return BuildMigration<MigrationV20400Popup>("Migration_v20400_Popup", parent, "MIGRATION_HEADLINE", "MIGRATION_MESSAGE");
}

void MigrationV20400Popup::InjectFrom(Engine::DI::Container& c) { Construct(c.TryResolve<Rewards::IRewardsManager>()); }

void MigrationV20400Popup::PrepareButtonText() {
    const auto reward = m_rewardsManager ? m_rewardsManager->GetReward(m_migrationRewardId) : nullptr;
    if (!reward) return;  // the button keeps its text
    if (m_buttonText) m_buttonText->SetText(ButtonText(reward->GetCurrency(Currencies::Currency::Gems)));
}

void MigrationV20400Popup::OnShow() {
    // Dropping earlier taps first keeps a repeated OnShow from leaving two handlers on the button,
    // which would apply the reward twice on one tap.
    m_taps.Clear();
    m_taps.Listen(m_claimButton, [this] { OnClaimButton(); });
    PrepareButtonText();
}

void MigrationV20400Popup::OnHide() {
    m_taps.Clear();
}

void MigrationV20400Popup::OnClaimButton() {
    Apply(m_rewardsManager, m_migrationRewardId);
    HidePopup();
}

// ---- offline income ---------------------------------------------------------------------------
MigrationV21400Popup* MigrationV21400Popup::Build(Engine::Transform* parent) {
    return BuildMigration<MigrationV21400Popup>("Migration_v21400_Popup", parent, "MIGRATION_OFFLINEINCOME_HEADLINE",
                                                "MIGRATION_OFFLINEINCOME_MESSAGE");
}

void MigrationV21400Popup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Rewards::IRewardsManager>());
    // A check that is already set is kept, so one supplied before injection wins over the purchase
    // manager. The stored function holds a plain pointer, so the manager has to outlive this
    // popup's use of it.
    if (!isItemPurchased)
        if (auto* purchases = c.TryResolve<Shop::PurchaseManagerService>())
            isItemPurchased = [purchases](Shops::Purchase p) { return purchases->IsItemPurchased(p); };
}

void MigrationV21400Popup::CheckRewards() {
    m_checked = true;
    m_migrationRewardsGiven.clear();
    // The purchases and reward ids are parallel lists: the purchase at index i earns the id at
    // index i, so both must keep the same order and length.
    for (size_t i = 0; i < m_offlineIncomePurchases.size(); ++i) {
        // With no way to check purchases nothing counts as bought, and the button shows 0.
        if (!isItemPurchased || !isItemPurchased(m_offlineIncomePurchases[i])) continue;
        auto reward = m_rewardsManager ? m_rewardsManager->GetReward(m_migrationRewardIds[i]) : nullptr;
        // One missing reward is logged and skipped; the others are still given.
        if (reward) m_migrationRewardsGiven.push_back(std::move(reward));
        else BFTLogger::LogError(std::string("[Migration] no reward ") + m_migrationRewardIds[i] + " in the rewards sheet", kTag);
    }
}

int64_t MigrationV21400Popup::GetTotalGemsBasedOnRewards() const {
    int64_t total = 0;
    // Only gems are counted for the button. With two earned rewards of 100 and 300 gems it shows
    // 400, while claiming applies each reward by its id.
    for (const auto& reward : m_migrationRewardsGiven) total += reward->GetCurrency(Currencies::Currency::Gems);
    return total;
}

void MigrationV21400Popup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_claimButton, [this] { OnClaimButton(); });
    // The purchases are looked through once while m_checked stays set, so a later showing uses the
    // list already found.
    if (!m_checked) CheckRewards();
    if (m_buttonText) m_buttonText->SetText(ButtonText(GetTotalGemsBasedOnRewards()));
}

void MigrationV21400Popup::OnHide() {
    m_taps.Clear();
}

void MigrationV21400Popup::OnClaimButton() {
    for (const auto& reward : m_migrationRewardsGiven) Apply(m_rewardsManager, reward->Id);
    HidePopup();
}

}  // namespace Bustlefield::Screens

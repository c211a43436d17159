// Resources the operators send, in the running game: the publisher's mail
// configuration carries a gift, the park start opens its popup, the get-rewards
// button pays it into the ledger, and after a restart the gift is not offered again.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>

#include "Engine/Publisher/Publisher.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/HandOverPopups.h"
#include "Game/online/SendResourcesManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupControllers.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using Currencies::Currency;

namespace {

// Each entry reads as an id, a comma-separated list of reward ids and, if given, a message, parted
// by colons. The first entry names a reward that is not configured, so it must be skipped; the
// second must still be reached behind it and carries two rewards and a text.
constexpr const char* kMail = R"({"code":200,"data":["gone:no_such_reward","welcome_back:reward_gold_big,reward_gems_small:欢迎回来！"]})";

class SentResourcesChain : public TestSupport::InProcessGame {
protected:
    SentResourcesChain() : InProcessGame("sentresources") {}
    void Start() {
        Launch();
        // Set between Launch and the first RunUntil, so the reply is in place before the park
        // start is waited for.
        Engine::Publisher::EmulatedPublisher::Current()->settings().configReplies["mail"] = kMail;
        // The scene can be loaded before its level exists, hence the null check ahead of
        // IsStarted.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        player = Project<Progress::IPlayerService>();
        // A failed ASSERT leaves only this helper, so callers wrap Start in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(ledger && player);
    }
    static Engine::DI::Container* BaseParks() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return context ? context->container() : nullptr;
    }
    // Null stands for no scene container, no popup controller, no popup built and a popup that is
    // hidden. The child search includes inactive objects, so IsShown makes the final decision.
    static Currencies::SendResourcesPopup* ShownPopup() {
        auto* c = BaseParks();
        auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
        auto* found = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Currencies::SendResourcesPopup>(true) : nullptr;
        return found && found->IsShown() ? found : nullptr;
    }
    // A save that never recorded a gift has no list at all and reads as an empty one.
    std::vector<std::string> Received() const { return player->Progress().sendResourcesReceivedIds.value_or(std::vector<std::string>{}); }

    // Both pointers belong to one run; Start resolves them again after the restart.
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Progress::IPlayerService* player = nullptr;
};

}  // namespace

TEST_F(SentResourcesChain, AGiftFromThePublisherOpensItsPopupPaysOnceAndIsNotOfferedAgain) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Currencies::SendResourcesPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = ShownPopup()) != nullptr; }, 3000)) << "the park start offers the gift";
    auto* service = BaseParks()->TryResolve<Online::SendResourcesManager>();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(service->CurrentGift(), nullptr);
    EXPECT_EQ(service->CurrentGift()->id, "welcome_back");
    EXPECT_EQ(Received(), std::vector<std::string>{"gone"}) << "a gift with nothing grantable is dropped for good";
    ASSERT_TRUE(popup->m_description->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_description->text(), "欢迎回来！");
    EXPECT_EQ(popup->m_rewardsContainer->childCount(), 2);

    // Balances are taken with the popup open and before the tap, so the differences below are the
    // gift's alone.
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    popup->m_getRewardsButton->OnTap().Invoke();
    popup->m_getRewardsButton->OnTap().Invoke();  // the popup is hiding: no second pay-out
    // The condition never holds, so this simply lets the game run on for the whole limit.
    RunUntil([] { return false; }, 30);
    // Two payments would show as 10000 here.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 5000);
    EXPECT_GT(ledger->GetCurrency(Currency::Gems), gems);
    const int64_t gemsAfter = ledger->GetCurrency(Currency::Gems);
    EXPECT_EQ(Received(), (std::vector<std::string>{"gone", "welcome_back"}));
    EXPECT_EQ(service->CurrentGift(), nullptr);
    EXPECT_EQ(ShownPopup(), nullptr);
    Stop();

    // The same save again, the same mail: nothing is offered, nothing paid.
    ASSERT_NO_FATAL_FAILURE(Start());
    // Read before any further waiting: the ids must come back from the save, not from a second
    // handling of the mail.
    EXPECT_EQ(Received(), (std::vector<std::string>{"gone", "welcome_back"}));
    RunUntil([] { return false; }, 600);
    EXPECT_EQ(ShownPopup(), nullptr);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 5000);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gemsAfter);
}

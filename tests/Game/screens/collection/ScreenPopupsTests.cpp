// The small popups of the screens rooms, each on a popup layer of its own
// with its services handed in by the test: the currency explanation's table,
// the exchange-code messages, the migration claims, the rate-me answers, the
// paged list the collection lays out, and the two-tab switch's rule.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/platform_bridge/CoreManager.h"
#include "Game/screens/collection/CollectionPopup.h"
#include "Game/screens/settings/SettingsPopup.h"
#include "Game/screens/system/MigrationPopups.h"
#include "Game/screens/system/SystemPopups.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/FakePlayerService.h"

using namespace Bustlefield;
using namespace Bustlefield::Popups;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

// Rewards by id; every application is kept with its reason.
struct FakeRewards : Rewards::IRewardsManager {
    std::map<std::string, std::shared_ptr<Rewards::RewardInfo>> rewards;
    // Kept as a list in call order, so a test can check the order of the claims and that none is
    // paid twice.
    std::vector<std::pair<std::string, Currencies::CurrencyReason>> applied;
    // Builds a gems-only reward and files it under the id; adding the same id again replaces the
    // earlier reward.
    void AddGems(const std::string& id, int64_t gems) {
        auto reward = Rewards::RewardInfo::GetDynamicCurrencyReward(Currency::Gems, gems);
        reward->Id = id;
        rewards[id] = reward;
    }
    // An id that was not added gives null, in step with RewardExists giving false.
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string& id) const override {
        auto it = rewards.find(id);
        return it == rewards.end() ? nullptr : it->second;
    }
    // Pays nothing out and does not look the id up: an unknown id is recorded like any other,
    // which lets a test see exactly what a popup handed over.
    void ApplyReward(const std::string& id, Currencies::CurrencyReason reason, PopupReason, const std::string&, const std::string&,
                     const Rewards::RewardConversionRate*, Gacha::GachaOpenReason, Currencies::CurrencyMetadata) override {
        applied.emplace_back(id, reason);
    }
    bool RewardExists(const std::string& id) const override { return rewards.count(id) > 0; }
};

// A layer whose built-in popups the test makes and prepares.
class PopupLayer : public ::testing::Test {
protected:
    // The order matters here. The world is emptied first, then the layer is switched off while the
    // controller is added and given its factory, and switched on only when the factory is in
    // place.
    void SetUp() override {
        Engine::World::Instance().Reset();
        auto* layer = Engine::GameObject::Create("Layer");
        queue = layer->AddComponent<SystemModalManager>();
        queue->Initialize();
        layer->SetActive(false);
        controller = layer->AddComponent<SystemPopupsController>();
        // The hook reads prepare when a popup is made, not now, so a test can set or change it
        // after SetUp; while it is empty the popup is left as built.
        controller->popupFactory = std::make_shared<PopupFactory>(nullptr, [this](Engine::GameObject* go) {
            if (prepare) prepare(go);
        });
        layer->SetActive(true);
    }
    void TearDown() override {
        // The queue is a component of an object in the world, so it is disposed while that object
        // is still there, before the reset.
        queue->Dispose();
        Engine::World::Instance().Reset();
    }
    template <class P>
    P* Open(Popup type, std::function<BasePopup*(Engine::Transform*)> build, PopupMetadataPtr metadata = nullptr) {
        // The given popup becomes the controller's only local one. The layer was already switched
        // on in SetUp, so Awake is run by hand after the settings change. The request then goes
        // through the event manager as in the game, and twenty frames pass before the popup is
        // looked up. The result is null when no P sits under the layer, so callers check it first.
        controller->m_popupInfoSettings.localPopups = {{type, std::move(build)}};
        controller->Awake();
        EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = type,
                                                              .force = false,
                                                              .popupReason = PopupReason::Screen,
                                                              .metadata = metadata,
                                                              .forcedSiblingIndex = -1,
                                                              .localpopup = true});
        Engine::World::Instance().RunFrames(20);
        return controller->GetComponentInChildren<P>(true);
    }
    // True in two cases: the popup was destroyed and the reference is empty, or it still exists
    // but is no longer shown. A plain pointer could not be asked after a destroy, so tests take
    // the Ref before they tap.
    static bool Gone(const Engine::Ref<BasePopup>& popup) { return !popup || !popup->IsShown(); }

    SystemModalManager* queue = nullptr;
    SystemPopupsController* controller = nullptr;
    // Gives a popup its services as the factory makes it. The tests store lambdas that capture
    // their own locals by reference, so it must not run once the test body has returned.
    std::function<void(Engine::GameObject*)> prepare;
};

using CurrencyInfo = PopupLayer;

// All the currencies go through one layer, each round opening a popup and closing it before the
// next. The currency travels in the metadata under the popup's own key.
TEST_F(CurrencyInfo, EachCurrencyShowsItsRowsAndPicture) {
    struct Case {
        Currency currency;
        std::string title, get, use, icon;
    };
    // Texts are compared whole, so line breaks and the space before one in the Special row count.
    // Star has no use text, which makes it the case where the second row must hide.
    const std::vector<Case> cases{
        {Currency::Gold, "金币", "游客游玩产出", "建造升级游乐设备", "UI/Currencies/Gold"},
        {Currency::Cash, "钞票", "游客游玩产出", "建造升级游乐设备", "UI/Currencies/Cash"},
        {Currency::Special, "糖果", "1.太空游乐场\n2.恐怖游乐场", "1.修缮大型表演设备 \n2.扩建游乐场", "UI/Currencies/Special"},
        {Currency::WinterCash, "雪花币", "冬日主题游乐场,游客游玩产出", "建造升级游乐设备", "UI/Currencies/WinterCash"},
        {Currency::Star, "星星", "建造和进化游乐设备，吉祥物等等", "", "UI/Currencies/Star"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Currencies::ToString(c.currency)));
        auto* popup = Open<Screens::CurrencyInfoPopup>(Popup::CurrencyInfo, &Screens::CurrencyInfoPopup::Build,
                                                       MakeMetadata({{Screens::CurrencyInfoPopup::kCurrencyKey, c.currency}}));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->txtTitle->text(), c.title);
        EXPECT_EQ(popup->txtGet->text(), c.get);
        EXPECT_EQ(popup->txtUse->text(), c.use);
        EXPECT_TRUE(popup->getObj->activeSelf());
        EXPECT_EQ(popup->useObj->activeSelf(), !c.use.empty()) << "a row without text is hidden";
        EXPECT_EQ(popup->imageIcon->sprite, c.icon);
        // Taken before the tap, since the popup may be gone once the frames below have run.
        Engine::Ref<BasePopup> alive(popup);
        popup->btnClose->OnTap().Invoke();
        Engine::World::Instance().RunFrames(20);
        EXPECT_TRUE(Gone(alive)) << "the close hides it";
    }
}

TEST_F(CurrencyInfo, TheGemsHaveNoRowAndAreLoggedWithNothingShown) {
    // The capture has to exist before the popup opens, because the error is logged while it opens.
    Engine::Log::Capture log;
    auto* popup = Open<Screens::CurrencyInfoPopup>(Popup::CurrencyInfo, &Screens::CurrencyInfoPopup::Build,
                                                   MakeMetadata({{Screens::CurrencyInfoPopup::kCurrencyKey, Currency::Gems}}));
    ASSERT_NE(popup, nullptr);
    // The popup itself is still made; only its shown entry stays empty, so code reading Shown must
    // allow for no value.
    EXPECT_FALSE(popup->Shown().has_value());
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "no explanation of the currency Gems"));
}

TEST(ExchangeCodeMessages, EveryAnswerHasItsTextAndAnUnknownOneNone) {
    using S = Qn::CDKeyState;
    // The wording does not always follow the state's name: UnUse tells the player the code has
    // expired, and Used that the goods were already redeemed.
    const std::vector<std::pair<S, std::string>> cases{
        {S::Success, "兑换成功！"},   {S::ParamError, "兑换码不正确！"}, {S::UnOperate, "无效操作！"},
        {S::Invalid, "兑换码无效！"}, {S::NetError, "网络错误！"},       {S::Used, "商品已兑换！"},
        {S::UnUse, "兑换码已过期！"}, {S::Repeat, "不能重复使用兑换码！"}, {S::UnExist, "兑换码不存在！"},
        {S::Busy, "系统繁忙！"},
    };
    for (const auto& [state, text] : cases) EXPECT_EQ(Screens::SettingsPopup::CDKeyMessage(state), text) << static_cast<int>(state);
    // A number outside the table above gives an empty text rather than one of the ten messages.
    EXPECT_EQ(Screens::SettingsPopup::CDKeyMessage(static_cast<S>(999)), "");
}

using Migration = PopupLayer;

// Products one and three count as bought, so the gems are 30 + 150 = 180 and the 70 of the second
// are left out of both the total and the claim.
TEST_F(Migration, TheOfflineIncomeClaimPaysTheRewardsOfTheBoughtProductsInOrder) {
    FakeRewards rewards;
    rewards.AddGems("migration_offlineincome1_reward", 30);
    rewards.AddGems("migration_offlineincome2_reward", 70);
    rewards.AddGems("migration_offlineincome3_reward", 150);
    // The rewards and the purchase check are set while the factory makes the popup, so the total
    // and the button text can be checked as soon as Open returns.
    prepare = [&](Engine::GameObject* go) {
        auto* popup = go->GetComponent<Screens::MigrationV21400Popup>();
        popup->Construct(&rewards);
        popup->isItemPurchased = [](Shops::Purchase p) {
            return p == Shops::Purchase::OfflineIncome1 || p == Shops::Purchase::OfflineIncome3;
        };
    };
    auto* popup = Open<Screens::MigrationV21400Popup>(Popup::MigrationOfflineIncome, &Screens::MigrationV21400Popup::Build);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTotalGemsBasedOnRewards(), 180);
    // Only the number is looked for, so the words around it may change without breaking the test.
    EXPECT_NE(popup->m_buttonText->text().find("180"), std::string::npos) << popup->m_buttonText->text();
    Engine::Ref<BasePopup> alive(popup);
    popup->m_claimButton->OnTap().Invoke();
    Engine::World::Instance().RunFrames(20);
    using R = Currencies::CurrencyReason;
    // Comparing the whole list checks three things at once: the order of the products, the reason,
    // and that each reward is applied once.
    EXPECT_EQ(rewards.applied, (std::vector<std::pair<std::string, R>>{{"migration_offlineincome1_reward", R::Migration},
                                                                       {"migration_offlineincome3_reward", R::Migration}}));
    EXPECT_TRUE(Gone(alive));
}

// With no product bought the total is 0 even though the first reward exists. The claim must then
// apply nothing and still close, or the player would be stuck on the popup.
TEST_F(Migration, NothingBoughtShowsNoGemsAndTheClaimStillCloses) {
    FakeRewards rewards;
    rewards.AddGems("migration_offlineincome1_reward", 30);
    prepare = [&](Engine::GameObject* go) {
        auto* popup = go->GetComponent<Screens::MigrationV21400Popup>();
        popup->Construct(&rewards);
        popup->isItemPurchased = [](Shops::Purchase) { return false; };
    };
    auto* popup = Open<Screens::MigrationV21400Popup>(Popup::MigrationOfflineIncome, &Screens::MigrationV21400Popup::Build);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetTotalGemsBasedOnRewards(), 0);
    Engine::Ref<BasePopup> alive(popup);
    popup->m_claimButton->OnTap().Invoke();
    Engine::World::Instance().RunFrames(20);
    EXPECT_TRUE(rewards.applied.empty());
    EXPECT_TRUE(Gone(alive));
}

TEST_F(Migration, TheVersionPopupShowsItsRewardsGemsAndAnUnknownRewardKeepsTheText) {
    FakeRewards rewards;
    // Stored under the popup's default id, so the popup finds it without being told which reward
    // to show.
    rewards.AddGems(Screens::MigrationV20400Popup::kDefaultRewardId, 250);
    prepare = [&](Engine::GameObject* go) { go->GetComponent<Screens::MigrationV20400Popup>()->Construct(&rewards); };
    auto* popup = Open<Screens::MigrationV20400Popup>(Popup::Migration2_4, &Screens::MigrationV20400Popup::Build);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->m_buttonText->text().find("250"), std::string::npos) << popup->m_buttonText->text();
    // Copied before the id changes: the second PrepareButtonText must leave the text with 250
    // standing instead of clearing it or showing 0.
    const std::string before = popup->m_buttonText->text();
    popup->m_migrationRewardId = "no_such_reward";
    popup->PrepareButtonText();
    EXPECT_EQ(popup->m_buttonText->text(), before);
    // Called directly rather than through the button. The claim passes on the id the popup holds
    // now, not the one its text was made from.
    popup->OnClaimButton();
    ASSERT_EQ(rewards.applied.size(), 1u);
    EXPECT_EQ(rewards.applied.front().first, "no_such_reward") << "the claim still hands the id over";
    EXPECT_EQ(rewards.applied.front().second, Currencies::CurrencyReason::Migration);
}

using RateMe = PopupLayer;

TEST_F(RateMe, LaterTwiceCountsTwoAndOnlyRateOrNoDisableThePrompt) {
    TestSupport::FakePlayerService player;
    prepare = [&](Engine::GameObject* go) {
        // The container lives only for this call, while the player it hands out is the test's own
        // and serves all three popups made below.
        Engine::DI::Container c;
        c.Bind<Progress::IPlayerService>().FromInstance(&player);
        go->GetComponent<Screens::RateMePopup>()->InjectFrom(c);
    };
    // Listening starts before the first popup opens, so all three answers are heard, in order.
    TestSupport::EventRecorder<GameEvents::RateMeActionEvent> actions;
    for (int i = 0; i < 2; ++i) {
        auto* popup = Open<Screens::RateMePopup>(Popup::Rateme, &Screens::RateMePopup::Build);
        ASSERT_NE(popup, nullptr);
        Engine::Ref<BasePopup> alive(popup);
        popup->m_laterButton->OnTap().Invoke();
        Engine::World::Instance().RunFrames(20);
        EXPECT_TRUE(Gone(alive));
    }
    // Two separate popups each added one, so the count lives in the player's progress and not in
    // the popup. Later alone leaves the prompt enabled.
    EXPECT_EQ(player.progress.laterRateMeCounter, 2);
    EXPECT_FALSE(player.progress.rateMeDisabled);
    auto* popup = Open<Screens::RateMePopup>(Popup::Rateme, &Screens::RateMePopup::Build);
    ASSERT_NE(popup, nullptr);
    // The close button counts as the answer "no". No frames run after this tap, so the flag and
    // the event must both be set during the tap itself.
    popup->m_closeButton->OnTap().Invoke();
    EXPECT_TRUE(player.progress.rateMeDisabled);
    std::vector<std::string> said;
    for (const auto& e : actions.events) said.push_back(e.action);
    EXPECT_EQ(said, (std::vector<std::string>{"later", "later", "no"}));
}

// ---- the paged list ----------------------------------------------------------------------------
TEST(PagedFlow, HeadersTakeARowCardsFillColumnsAndARowThatDoesNotFitStartsAPage) {
    Engine::World::Instance().Reset();
    auto* root = Engine::UI::CreateUIObject("List", nullptr);
    std::vector<PagedFlow::Item> items;
    // Header, 4 cards (two rows of 3), header, 2 cards, header, 1 card.
    const std::vector<bool> headers{true, false, false, false, false, true, false, false, true, false};
    // No height is given, so each card takes the cell's 200.
    for (size_t i = 0; i < headers.size(); ++i)
        items.push_back({Engine::UI::CreateUIObject(("Item" + std::to_string(i)).c_str(), root->transform()), headers[i]});
    // 600 high: header 50 + two rows of 200 = 450; the next header fits (500), its cards' row does not.
    PagedFlow flow({600, 600}, 3, {200, 200}, 50);
    flow.Layout(items);
    // One page number per item. The header at index 5 ends at 500 and stays on page 0, but its
    // cards would reach 700 of 600 and move on: a header is not kept with its cards.
    EXPECT_EQ(flow.Pages(), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(flow.PageCount(), 2);
    auto at = [&](size_t i) { return items[i].object->GetComponent<Engine::UI::RectTransform>()->anchoredPosition; };
    // Positions are item centres measured from the middle of the page, with y upwards. The top is
    // at 300, so a header 50 high sits at 300 - 25 = 275, and the first row's cards, hanging from
    // 250, at 250 - 100 = 150.
    EXPECT_EQ(at(0), Engine::Vector2(0, 275));
    EXPECT_EQ(at(1), Engine::Vector2(-200, 150));
    EXPECT_EQ(at(3), Engine::Vector2(200, 150));
    EXPECT_EQ(at(4), Engine::Vector2(-200, -50)) << "the fourth card starts the second row";
    EXPECT_EQ(at(6), Engine::Vector2(-200, 200)) << "a new page starts at the top";
    // Layout also leaves the first page showing and the items of the others switched off.
    EXPECT_TRUE(items[0].object->activeSelf());
    EXPECT_FALSE(items[6].object->activeSelf());
    flow.ShowPage(1);
    EXPECT_FALSE(items[0].object->activeSelf());
    EXPECT_TRUE(items[9].object->activeSelf());
    flow.ShowPage(5);
    EXPECT_EQ(flow.Page(), 1) << "pages past the last stay on the last";
    // An item its owner destroyed is skipped on the next page turn.
    Engine::GameObject::DestroyImmediate(items[9].object);
    // The flow still lists the destroyed item, and a page turn goes over all its items to switch
    // them on or off, so it has to check that each one still exists.
    flow.ShowPage(0);
    EXPECT_TRUE(items[0].object->activeSelf());
    Engine::World::Instance().Reset();
}

// A card taller than the cell grows its row: the next header starts under the card, not under the cell,
// and a tall card that would pass the bottom starts the next page.
TEST(PagedFlow, ATallCardGrowsItsRowAndTheNextHeaderStartsUnderIt) {
    Engine::World::Instance().Reset();
    auto* root = Engine::UI::CreateUIObject("List", nullptr);
    // A height of 0 means the usual size: the cell's 250 for a card. Headers take the flow's 50.
    auto item = [&](const char* name, bool header, float height) {
        return PagedFlow::Item{Engine::UI::CreateUIObject(name, root->transform()), header, height};
    };
    // Header 50, a 360 card in a 250 cell, header 50, a 250 card, then a 360 card that no longer fits (710 + 360 > 1000).
    std::vector<PagedFlow::Item> items{item("Offers", true, 0), item("Plate", false, 360), item("Gems", true, 0),
                                       item("Gem", false, 0), item("Plate2", false, 360)};
    PagedFlow flow({700, 1000}, 1, {700, 250}, 50);
    flow.Layout(items);
    auto at = [&](size_t i) { return items[i].object->GetComponent<Engine::UI::RectTransform>()->anchoredPosition; };
    EXPECT_EQ(at(1), Engine::Vector2(0, 450 - 180)) << "the tall card hangs from its row's top";
    // The tall card spans 450 down to 90, so the header's centre is 90 - 25 = 65. Stepping by the
    // cell's 250 instead would put the header on top of the card.
    EXPECT_EQ(at(2), Engine::Vector2(0, 450 - 360 - 25)) << "the next header starts under the whole card";
    EXPECT_EQ(at(3), Engine::Vector2(0, 40 - 125));
    // The first four items use 50 + 360 + 50 + 250 = 710. With the cell's height the last card
    // would still fit at 960, so its page shows that its real height decides.
    EXPECT_EQ(flow.Pages(), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(at(4), Engine::Vector2(0, 500 - 180)) << "a new page starts at the top";
    Engine::World::Instance().Reset();
}

// ---- the two-tab switch ------------------------------------------------------------------------
TEST(CollectionTabs, TheReportSwitchOutsideTheMainParkShowsItsMessageAndKeepsTheSide) {
    Engine::World::Instance().Reset();
    struct Case {
        bool reportSwitch, mainPark;
        bool switched;
    };
    // The click is held back only when both conditions meet: the report switch, outside the main
    // park. Either an ordinary switch or the main park lets it through.
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        auto* go = Engine::GameObject::Create("Tabs");
        auto* tabs = go->AddComponent<Collection::CollectionTabController>();
        tabs->m_isReportAndTrophiesCollectionTab = c.reportSwitch;
        tabs->SetIfIsMainPark(c.mainPark);
        // One list takes all three callbacks, so a second or a wrong one shows up as well as a
        // missing one. It is new for each case.
        std::vector<std::string> heard;
        tabs->onRightButtonClicked.push_back([&] { heard.push_back("right"); });
        tabs->onLeftButtonClicked.push_back([&] { heard.push_back("left"); });
        tabs->showNotAbleToOpenMessage.push_back([&] { heard.push_back("not able"); });
        tabs->ProcessTabClick(true);  // the side already selected: nothing
        // False asks for the right side. A blocked click must raise only the message: the left
        // side stays selected and the right side's clip is not played.
        tabs->ProcessTabClick(false);
        EXPECT_EQ(heard, c.switched ? std::vector<std::string>{"right"} : std::vector<std::string>{"not able"});
        EXPECT_EQ(tabs->IsLeftSelected(), !c.switched);
        EXPECT_EQ(tabs->PlayedClip(), c.switched ? "RightSelected" : "");
        Engine::GameObject::Destroy(go);
    }
    Engine::World::Instance().Reset();
}

}  // namespace

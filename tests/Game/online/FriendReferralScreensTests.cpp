// The friend-referral screens: the plate a stage shows, its slots' friends,
// states and pictures, what its buttons raise, and the notifications of the
// park's button and the HUD entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/FriendReferral.h"
#include "Game/online/FriendReferralButtons.h"
#include "Game/online/FriendReferralPopup.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"
#include "tests/support/EventRecorder.h"

namespace Bustlefield::OnlineTests {
namespace {

using Online::FriendReferralPopup;
using Online::FriendReferralStageReward;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using Strings = std::vector<std::string>;

// A manager whose counts the test sets: loop, claimed in the stage (k), claimable now (m).
struct FakeManager : Online::IFriendReferralManager {
    // These are plain fields that tests change between events, so the next read by a screen sees
    // the new count at once. Nothing keeps them consistent with each other: claimed, toClaim and
    // total must be set to values that fit together.
    int32_t loop = 0, claimed = 0, toClaim = 0, initialFriends = 0, total = 0, length = 5;
    std::string ownCode;
    const std::vector<std::shared_ptr<Online::FriendReferralStageInfo>>* Stages() const override { return nullptr; }
    std::shared_ptr<Online::FriendReferralStageInfo> CurrentStage() const override { return nullptr; }
    int32_t GetCurrentStageLoopNumber() const override { return loop; }
    // The argument is ignored, so every query about a loop number gets the same answer as the
    // current stage.
    int32_t GetStageLoopNumber(float) const override { return loop; }
    int32_t GetCurrentStageRewardsClaimed() const override { return claimed; }
    int32_t GetCurrentStageInitialFriends() const override { return initialFriends; }
    int32_t GetCurrentStageRewardsToClaim() const override { return toClaim; }
    void NewFriendsReferred(int32_t) override {}
    std::string GetFriendReferralLink() const override { return {}; }
    // Derived from toClaim, so the yes/no answer and the count cannot disagree.
    bool RewardsAvailableToClaim() const override { return toClaim > 0; }
    int32_t GetStageLenght() const override { return length; }
    std::shared_ptr<Online::FriendReferralStageInfo> GetStageWithReferralsNumber(int32_t) const override { return nullptr; }
    std::string GetFriendReferralSpecialAttractionId() const override { return "shark_attack"; }
    const std::string& OwnCode() const override { return ownCode; }
    int32_t TotalFriendsReferred() const override { return total; }
    void CheckFriendReferralsReceived() override {}
};

// Both lists return the same entries, and a claim only raises the counter. It leaves the manager's
// counts alone, so a test that wants the state after a claim has to set claimed and toClaim
// itself.
struct FakeStage : Online::IStageRewardsService {
    std::vector<FriendReferralStageReward> entries;
    int claims = 0;
    const std::vector<FriendReferralStageReward>& RewardsCurrentStage() const override { return entries; }
    const std::vector<FriendReferralStageReward>& PendingRewardsCurrentStage() const override { return entries; }
    void ClaimStageRewards() override { ++claims; }
};

// "gold_N" pays N Gold, "gems_N" N Gems.
struct FakeRewards : Rewards::IRewardsProvider {
    // Splits the id at its first underscore: "gems_2500" gives the prefix "gems" and the amount
    // 2500. An id without an underscore gives null. Any prefix other than "gold" pays Gems, and a
    // tail that does not start with a number makes stoll throw.
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string& id) const override {
        const auto cut = id.find('_');
        if (cut == std::string::npos) return nullptr;
        const auto amount = std::stoll(id.substr(cut + 1));
        return Rewards::RewardInfo::GetDynamicCurrencyReward(
            id.substr(0, cut) == "gold" ? Currencies::Currency::Gold : Currencies::Currency::Gems, amount);
    }
};

// The listener is a free function, so its results are collected at namespace scope. They outlive a
// single test and must be cleared before each one.
std::vector<GameEvents::FriendReferralPopupResult> g_results;
void OnResult(const GameEvents::FriendReferralPopupResultEvent& e) { g_results.push_back(e.result); }

class FriendReferralScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The current language is remembered before it is switched, for TearDown to restore. With
        // no language set the name stays empty, and TearDown then restores nothing.
        m_language = VModules::Localization::Localization::language() ? VModules::Localization::Localization::language()->name
                                                                        : std::string();
        // The tests compare visible texts such as "Friends invited: 3", so the language has to be
        // fixed before any screen is built.
        VModules::Localization::Localization::SetLanguage("English");
        GameLayer();
        g_results.clear();
        EventManager::Instance().AddListener(EventDelegate<GameEvents::FriendReferralPopupResultEvent>(&OnResult));
    }
    void TearDown() override {
        // The delegate is built anew from the same function, which is how the listener added in
        // SetUp is identified for removal.
        EventManager::Instance().RemoveListener(EventDelegate<GameEvents::FriendReferralPopupResultEvent>(&OnResult));
        Engine::World::Instance().Reset();
        if (!m_language.empty()) VModules::Localization::Localization::SetLanguage(m_language);
    }
    // The game popup layer, ready with its overlay.
    static void GameLayer() {
        // The manager is created before the event is raised, so that it exists when the overlay is
        // announced. Call this again after every world reset and before opening a popup.
        Engine::GameObject::Create("Modal")->AddComponent<Popups::ModalManager>();
        auto* overlay = Engine::GameObject::Create("Overlay")->AddComponent<Engine::UI::CanvasGroup>();
        EventManager::Instance().Raise(Popups::ModalManagerSetupOverlayEvent{.overlay = overlay});
    }
    // A stage of `length` entries, listed from the most friends down as the sheet lists them.
    void Stage(int length, const std::string& reward = "gold_100") {
        // Cleared first because a test may call Stage several times, as the button cases do;
        // otherwise the entries would pile up.
        stage.entries.clear();
        // Stage(3) yields entries for 3, 2 and 1 friends, all with the same single reward. Slots
        // are numbered the other way round, slot 0 being one friend, so the tests also cover that
        // reversal.
        for (int f = length; f >= 1; --f) stage.entries.push_back({f, {reward}});
        // The manager's length is kept equal to the number of entries, since the screens get the
        // two from different services.
        manager.length = length;
    }
    // Set the manager's counts and call Stage before this, because the popup is shown from them
    // here. The order inside matters too: animation is turned off and the services are handed over
    // before ShowPopup, then two frames run so the tests look at a settled popup.
    FriendReferralPopup* Open() {
        popup = FriendReferralPopup::Build(nullptr);
        popup->m_animate = false;
        popup->Construct(nullptr, &manager, &stage, &rewards, nullptr, nullptr);
        popup->ShowPopup(false, Popups::PopupReason::FriendReferral, nullptr, false);
        Engine::World::Instance().RunFrames(2);
        return popup;
    }
    static std::string Text(const Engine::UI::Text* t) { return t ? t->text() : std::string("<none>"); }
    // Null counts as off, so a true result also proves that the object exists, while false covers
    // both a missing and an inactive one.
    static bool On(const Engine::GameObject* go) { return go && go->activeSelf(); }

    FakeManager manager;
    FakeStage stage;
    FakeRewards rewards;
    // Not owned by the fixture. Open replaces it each time, so it refers to the popup opened last.
    FriendReferralPopup* popup = nullptr;
    std::string m_language;
};

// Loop 0 selects the first-stage plate. The shared members m_claimButton, m_inviteFriendButton and
// m_closeButton must then point at that plate's own buttons, since the popup uses them whichever
// plate is on.
TEST_F(FriendReferralScreens, TheFirstStageShowsItsPlateAndItsSlotsFollowClaimedAndClaimable) {
    // L = 5, C = 2, R = 3 in loop 0: two claimed, one claimable.
    Stage(5);
    manager.loop = 0;
    manager.claimed = 2;
    manager.toClaim = 1;
    manager.total = 3;
    Open();
    EXPECT_TRUE(popup->m_isFirstStage);
    EXPECT_TRUE(On(popup->m_plateFirstStage));
    EXPECT_FALSE(On(popup->m_plateOtherStages));
    EXPECT_EQ(popup->m_claimButton, popup->m_claimButtonFirstStage);
    EXPECT_EQ(popup->m_inviteFriendButton, popup->m_inviteFriendButtonFirstStage);
    EXPECT_EQ(popup->m_closeButton, popup->m_closeButtonFirstStage);
    // With one reward claimable the live claim button shows and its idle twin is hidden; the two
    // swap once nothing is left to claim.
    EXPECT_TRUE(On(popup->m_claimButton->gameObject()));
    EXPECT_FALSE(On(popup->m_claimButtonIdleFirstStage));
    EXPECT_EQ(Text(popup->m_friendsCountTextFirstStage), "Friends invited: 3");

    // Badges (claimed, friends, available) per slot, slot 0 holding the entry for one friend.
    const std::vector<std::vector<bool>> badges = {
        {true, false, false}, {true, false, false}, {false, false, true}, {false, true, false}, {false, true, false}};
    // Slot i stands for i + 1 friends. With 2 claimed and 1 claimable, slots 0 and 1 are claimed,
    // slot 2 is available, and slots 3 and 4 still show the friends badge. The size is asserted
    // first because the loop indexes the slots by the table.
    ASSERT_EQ(popup->rewardsAttractionSlots.size(), badges.size());
    for (size_t i = 0; i < badges.size(); ++i) {
        // The popup holds its slots through a base type; the badges belong to the attraction slot,
        // hence the checked cast.
        auto* slot = dynamic_cast<Online::FriendReferralAttractionRewardSlotUI*>(popup->rewardsAttractionSlots[i]);
        ASSERT_NE(slot, nullptr);
        // Comparing the three badges as one vector also proves that exactly one of them is on in
        // each slot.
        EXPECT_EQ((std::vector<bool>{On(slot->m_claimedBadge), On(slot->m_friendsBadge), On(slot->m_availableToClaimBadge)}), badges[i])
            << "slot " << i;
    }
    // One friend and several friends take different wording, so both forms are checked.
    EXPECT_EQ(Text(popup->rewardsAttractionSlots[0]->m_rewardFriendsText), "1 friend");
    EXPECT_EQ(Text(popup->rewardsAttractionSlots[1]->m_rewardFriendsText), "2 friends");

    // A visuals event after the claim: the claim button goes idle, the claimable slot is claimed.
    manager.claimed = 3;
    // The counts change before the event is raised. The event carries no claimed count, so the
    // popup has to read it from the manager while handling the event.
    manager.toClaim = 0;
    EventManager::Instance().Raise(GameEvents::UpdateFriendReferralVisualsEvent{.rewardAvailable = false});
    EXPECT_FALSE(On(popup->m_claimButton->gameObject()));
    EXPECT_TRUE(On(popup->m_claimButtonIdleFirstStage));
    // Slot 2 was claimable before; with claimed now 3 it falls inside the claimed range.
    auto* third = dynamic_cast<Online::FriendReferralAttractionRewardSlotUI*>(popup->rewardsAttractionSlots[2]);
    EXPECT_TRUE(On(third->m_claimedBadge));
}

// Any loop number above 0 uses the other plate, whose slots show total friends, reward amounts and
// pictures instead of the three badges.
TEST_F(FriendReferralScreens, LaterStagesShowTheirPlateWithFriendCountsAmountsAndPictures) {
    Stage(5, "gems_2500");
    manager.loop = 2;
    // Friends from earlier stages are added to each slot's own number: slot 0 shows 10 + 1 = 11
    // and slot 4 shows 10 + 5 = 15.
    manager.initialFriends = 10;
    manager.claimed = 1;
    manager.toClaim = 0;
    Open();
    EXPECT_FALSE(popup->m_isFirstStage);
    EXPECT_FALSE(On(popup->m_plateFirstStage));
    EXPECT_TRUE(On(popup->m_plateOtherStages));
    EXPECT_EQ(popup->m_claimButton, popup->m_claimButtonOtherStages);
    EXPECT_FALSE(On(popup->m_claimButton->gameObject()));
    const Strings friends = {"11 friends", "12 friends", "13 friends", "14 friends", "15 friends"};
    ASSERT_EQ(popup->rewardsOtherSlots.size(), friends.size());
    for (size_t i = 0; i < friends.size(); ++i) {
        auto* slot = dynamic_cast<Online::FriendReferralOtherRewardSlotUI*>(popup->rewardsOtherSlots[i]);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(Text(slot->m_rewardFriendsText), friends[i]);
        // The same key serves all five counts from 11 to 15.
        EXPECT_EQ(slot->LocalizationIdentifier(), "POPUP_FRIEND_REFERRAL_FRIENDS_5");
        // An amount of 2500 is shortened to "2.5K" on the slot.
        EXPECT_EQ(Text(slot->m_rewardAmountText), "2.5K");
    }
    // Slot 3 takes its currency's fourth picture.
    popup->m_rewardSprites = {{Currencies::Currency::Gold, {"g0", "g1", "g2", "g3", "g4"}},
                              {Currencies::Currency::Gems, {"e0", "e1", "e2", "e3", "e4"}}};
    // The pictures were assigned after the first showing, so the popup is hidden and shown again
    // to make the slots pick them up.
    popup->HidePopup();
    Engine::World::Instance().RunFrames(2);
    popup->ShowPopup(false, Popups::PopupReason::FriendReferral, nullptr, false);
    Engine::World::Instance().RunFrames(2);
    auto* fourth = dynamic_cast<Online::FriendReferralOtherRewardSlotUI*>(popup->rewardsOtherSlots[3]);
    // The reward is in Gems and the slot index is 3, which gives "e3". The claimed and unclaimed
    // images get the same picture, so a claim does not change what the slot depicts.
    EXPECT_EQ(fourth->m_rewardImageNotClaimed->sprite, "e3");
    EXPECT_EQ(fourth->m_rewardImageClaimed->sprite, "e3");
    // The claimed slot (one friend) fades its amount; the others keep it whole.
    auto* claimed = dynamic_cast<Online::FriendReferralOtherRewardSlotUI*>(popup->rewardsOtherSlots[0]);
    EXPECT_TRUE(On(claimed->m_claimedSlot));
    EXPECT_FALSE(On(claimed->m_notClaimedSlot));
    // Background and text fade together to half alpha. The unclaimed fourth slot is checked at
    // full alpha to show that the fade stays with the claimed one.
    EXPECT_FLOAT_EQ(claimed->m_rewardAmountBackground->GetBodySettings().color().a, 0.5f);
    EXPECT_FLOAT_EQ(claimed->m_rewardAmountText->color.a, 0.5f);
    EXPECT_FLOAT_EQ(fourth->m_rewardAmountBackground->GetBodySettings().color().a, 1.f);
}

// Each button is tapped in a freshly built popup. Claim must call the service once and close the
// popup, close must not claim, and invite must leave the popup open without a result.
TEST_F(FriendReferralScreens, ClaimAndCloseReportTheirResultAndInviteReportsNone) {
    struct Case {
        const char* button;
        int claims;
        // A list rather than a single value, so that the invite case can demand no result and a
        // doubled result would fail.
        std::vector<GameEvents::FriendReferralPopupResult> results;
        bool hidden;
    };
    const Case cases[] = {{"claim", 1, {GameEvents::FriendReferralPopupResult::ClaimRewards}, true},
                          {"close", 0, {GameEvents::FriendReferralPopupResult::Closed}, true},
                          {"invite", 0, {}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The world and the popup layer are rebuilt for each case, so a popup left open by one
        // button cannot affect the next. The result listener is not added again, as it was
        // registered with the EventManager in SetUp.
        Engine::World::Instance().Reset();
        GameLayer();
        g_results.clear();
        stage.claims = 0;
        Stage(3);
        // Loop 1 puts these cases on the plate for later stages, and a claimable reward keeps the
        // live claim button active.
        manager.loop = 1;
        manager.toClaim = 1;
        Open();
        const std::string b = c.button;
        // The shared button members are assigned while the popup opens, so the choice has to be
        // made after Open.
        auto* button = b == "claim" ? popup->m_claimButton : b == "close" ? popup->m_closeButton : popup->m_inviteFriendButton;
        ASSERT_NE(button, nullptr);
        button->OnTap().Invoke();
        Engine::World::Instance().RunFrames(2);
        EXPECT_EQ(stage.claims, c.claims);
        EXPECT_EQ(g_results, c.results);
        // A popup that is null and one that is merely not shown both count as hidden.
        EXPECT_EQ(!popup || !popup->IsShown(), c.hidden);
    }
}

// Both entries take their first state from the manager and later states from the event.
TEST_F(FriendReferralScreens, TheParkButtonsMarkAndTheHudsNotificationFollowTheVisualsEvent) {
    manager.toClaim = 1;
    auto* button = Online::FriendReferralAttractionButton::Build(nullptr);
    button->Construct(&manager);
    // Switching the object off and on after Construct enables it with the manager already set. The
    // mark must then appear from toClaim = 1 alone, as no visuals event has been raised yet.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_TRUE(button->NotificationActive());

    auto* hud = Online::FriendReferralHUDController::Build(nullptr);
    hud->Construct(nullptr, nullptr, &manager);
    hud->gameObject()->SetActive(false);
    // The HUD entry goes through the same off and on after Construct, and its notification is read
    // from the animator's flag rather than from an object's active state.
    hud->gameObject()->SetActive(true);
    EXPECT_TRUE(hud->m_animator->GetBool(Online::FriendReferralHUDController::kShowNotification));

    // The manager still has toClaim = 1 here, so both marks can only go out by following the
    // event's own flag.
    EventManager::Instance().Raise(GameEvents::UpdateFriendReferralVisualsEvent{.rewardAvailable = false});
    EXPECT_FALSE(button->NotificationActive());
    EXPECT_FALSE(hud->m_animator->GetBool(Online::FriendReferralHUDController::kShowNotification));
    // The HUD's button stays hidden after every visibility check.
    hud->CheckIfFriendReferralIsActive(false);
    EXPECT_FALSE(hud->m_friendReferralButton->activeSelf());

    // The park button asks for the popup as not opened from the HUD, the HUD entry as opened from it.
    TestSupport::EventRecorder<Popups::OpenPopupRequest> requests;
    // The recorder has to exist before the taps, and the order of the taps fixes the order of the
    // recorded requests.
    button->m_openFriendReferralPopupButton->OnTap().Invoke();
    hud->m_button->OnTap().Invoke();
    ASSERT_EQ(requests.size(), 2u);
    std::vector<bool> fromHud;
    for (const auto& r : requests.events) {
        EXPECT_EQ(r.popup, Popups::Popup::FriendReferralMenu);
        EXPECT_EQ(r.reason, Popups::PopupReason::FriendReferral);
        // Checked before the lookup because the metadata is dereferenced next. A missing key or a
        // value that is not a bool would throw there and fail the test.
        ASSERT_TRUE(r.metadata);
        fromHud.push_back(std::any_cast<bool>(r.metadata->at(FriendReferralPopup::OPENED_FROM_HUD)));
    }
    // The park button was tapped first, so its false comes before the HUD entry's true.
    EXPECT_EQ(fromHud, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Bustlefield::OnlineTests

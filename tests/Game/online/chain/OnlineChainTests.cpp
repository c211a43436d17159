// The online services in the running game, started in-process as the
// executable starts it: the friends who joined with the player's code are
// shown and claimed in the referral popup, and an account deleted through
// its two confirmations starts the next run as a new player.
#include <gtest/gtest.h>
#include "Engine/UI/UI.h"

#include <algorithm>
#include <cmath>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "VModules/Localization/Localization.h"
#include "Engine/Publisher/Publisher.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/SessionState.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/online/AccountPopups.h"
#include "Game/online/FriendReferral.h"
#include "Game/online/FriendReferralPopup.h"
#include "Game/online/FriendReferralButtons.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/persistence/ParkData.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

// The contrast of two colours as readability guidelines measure it (1 to 21).
float ContrastRatio(const Engine::Color& a, const Engine::Color& b) {
    auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](const Engine::Color& c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class OnlineChain : public TestSupport::InProcessGame {
protected:
    OnlineChain() : InProcessGame("online") {}

    void EnterPark() {
        // With a window only when pictures are asked for.
        Launch(std::getenv("BF_ONLINE_SHOTS") != nullptr);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
        RunUntil([] { return false; }, 30);
    }
    int64_t Gems() { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currency::Gems); }
    int64_t Gold() { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currency::Gold); }
    static void Tap(VModules::Buttons::VButtonUI* button) {
        ASSERT_NE(button, nullptr);
        button->OnTap().Invoke();
    }
    // The popup of that class on the system layer once it is on screen; null when it does not come.
    template <class P>
    P* ShownSystem() {
        P* found = nullptr;
        RunUntil([&] {
            auto* popups = Project<Popups::SystemPopupsController>();
            found = popups && popups->m_root ? popups->m_root->GetComponentInChildren<P>(true) : nullptr;
            return found && found->gameObject()->activeSelf();
        });
        return found && found->gameObject()->activeSelf() ? found : nullptr;
    }
    // Whether any object under `t` carries the name.
    static bool HasDescendant(const Engine::Transform* t, const std::string& name) {
        for (const auto* child : t->children())
            if (child->name() == name || HasDescendant(child, name)) return true;
        return false;
    }
    // BF_ONLINE_SHOTS=<folder> keeps a picture of each popup the tests open, in the
    // language BF_SHOT_LANGUAGE names ("English" or "Chinese Simplified"; the default one otherwise).
    static void UseShotLanguage() {
        if (const char* language = std::getenv("BF_SHOT_LANGUAGE")) VModules::Localization::Localization::SetLanguage(language);
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("BF_ONLINE_SHOTS");
        if (!folder) return;
        // A second of frames: the popup's fade-in has ended.
        Engine::World::Instance().RunFrames(60);
        const char* language = std::getenv("BF_SHOT_LANGUAGE");
        Engine::Window::Main()->SaveScreenshot(std::string(folder) + "/" + name + "-" + (language ? language : "default") + ".png");
    }
    Online::FriendReferralPopup* OpenReferral() {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::FriendReferralMenu, .force = false, .reason = Popups::PopupReason::FriendReferral});
        return Shown<Online::FriendReferralPopup>();
    }
};

TEST_F(OnlineChain, TheFriendsWhoJoinedAreShownAndClaimedAndThePopupTakesNoFriendsCode) {
    m_publisherSettings = R"({"referral": {"friends": 2, "codes": {"BF424242": "reward_gems_medium"}}})";
    EnterPark();
    auto* manager = Project<Online::IFriendReferralManager>();
    ASSERT_NE(manager, nullptr);
    // The park's start asked the platform: two friends joined with the player's code.
    ASSERT_TRUE(RunUntil([&] { return manager->TotalFriendsReferred() == 2; }));
    EXPECT_EQ(manager->OwnCode(), "BF10000001");

    UseShotLanguage();
    auto* popup = OpenReferral();
    ASSERT_NE(popup, nullptr);
    Shot("referral");
    EXPECT_TRUE(popup->m_claimButton->gameObject()->activeSelf());
    ASSERT_NE(popup->m_ownCodeText, nullptr);
    RunUntil([] { return false; }, 10);
    EXPECT_NE(popup->m_ownCodeText->text().find("BF10000001"), std::string::npos) << popup->m_ownCodeText->text();
    // The popup offers no field for a friend's code: the platform is never asked to take one.
    for (const char* name : {"CodeRow", "CodeField", "UseCodeButton", "EraseButton", "Digit0"})
        EXPECT_FALSE(HasDescendant(popup->transform(), name)) << name;

    // The first stage's plate shows; inviting asks the platform for its share configuration.
    EXPECT_TRUE(popup->m_isFirstStage);
    EXPECT_TRUE(popup->m_plateFirstStage->activeSelf());
    {
        Engine::Log::Capture log;
        const auto asked = Engine::Android::CallsTo("gameSystemInviteShare").size();
        Tap(popup->m_inviteFriendButton);
        ASSERT_TRUE(RunUntil([&] { return popup->LastSharePos().has_value(); }));
        EXPECT_EQ(*popup->LastSharePos(), "1");
        EXPECT_EQ(Engine::Android::CallsTo("gameSystemInviteShare").size(), asked + 1);
        EXPECT_TRUE(log.Contains("result:{"));
        EXPECT_TRUE(log.Contains("sharePos:1"));
    }

    // The two friends' entries are claimed from the popup.
    Tap(popup->m_claimButton);
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(Project<Progress::IPlayerService>()->Progress().totalRewardsClaimed, 2);
    EXPECT_FALSE(manager->RewardsAvailableToClaim());
    EXPECT_TRUE(Engine::Android::CallsTo("gameSystemUseInviteCode").empty());

    // The first friend's entry brought the shark attack's shards; once its area is open the
    // referral's slot builds it, with the referral's button standing over it.
    EXPECT_EQ(Project<ParkBuildings::IBuildingsManager>()->GetShards("shark_attack"), 10);
    Engine::Log::Capture log;
    std::vector<const VModules::GameConfiguration::ConfigLoader::Expansions*> areas;
    for (const auto& row : Project<Config>()->Expansions()) areas.push_back(&row);
    EventManager::Instance().Raise(GameEvents::CompleteAllExpansions{.expansions = std::move(areas)});
    ASSERT_TRUE(RunUntil([&] { return log.Contains("placed shark_attack in Slot 24"); }));
    const auto& park = Project<Progress::IPlayerService>()->Progress().currentParkData;
    ASSERT_TRUE(park);
    EXPECT_TRUE(park->IsAttractionPlaced("shark_attack"));
    auto* buttons = Engine::GameObject::Find("FriendReferralAttractionButton");
    ASSERT_NE(buttons, nullptr);
    auto* button = buttons->GetComponent<Online::FriendReferralAttractionButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isActiveAndEnabled());
    EXPECT_FALSE(button->NotificationActive());
    std::vector<bool> fromHud;
    auto listener = [&](const Popups::OpenPopupRequest& r) {
        if (r.popup == Popups::Popup::FriendReferralMenu && r.metadata)
            fromHud.push_back(std::any_cast<bool>(r.metadata->at(Online::FriendReferralPopup::OPENED_FROM_HUD)));
    };
    struct Heard {
        std::function<void(const Popups::OpenPopupRequest&)> fn;
        void On(const Popups::OpenPopupRequest& r) { fn(r); }
    } heard{listener};
    EventManager::Instance().AddListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&heard, &Heard::On));
    Tap(button->m_openFriendReferralPopupButton);
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&heard, &Heard::On));
    EXPECT_EQ(fromHud, std::vector<bool>{false});
}

TEST_F(OnlineChain, TheAccountIsDeletedAfterTwoConfirmationsAndTheNextStartIsANewPlayer) {
    EnterPark();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t newPlayerGold = Gold();
    ledger->ChangeCurrencyValue(Currency::Gold, 6000, Currencies::CurrencyReason::Purchase);
    Project<Progress::IPlayerService>()->Save("test");
    RunUntil([] { return false; }, 30);

    EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{
        .popup = Popups::Popup::DeleteAccountLegal, .force = true, .popupReason = Popups::PopupReason::Screen});
    auto* legal = ShownSystem<Online::DeleteAccountLegalPopup>();
    ASSERT_NE(legal, nullptr);
    EXPECT_FALSE(legal->m_deleteAccountButton->gameObject()->activeSelf());  // not before the box is ticked
    Tap(legal->m_tickButton);
    Tap(legal->m_tickButton);
    EXPECT_FALSE(legal->TickEnabled());
    EXPECT_FALSE(legal->m_deleteAccountButton->gameObject()->activeSelf());
    Tap(legal->m_tickButton);
    ASSERT_TRUE(legal->m_deleteAccountButton->gameObject()->activeSelf());
    Tap(legal->m_deleteAccountButton);

    // Asked a second time; nothing is deleted yet.
    auto* confirm = ShownSystem<Online::DeleteAccountConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(SessionState::deletlUserData);
    Tap(confirm->m_tickButton);
    Tap(confirm->m_deleteAccountButton);
    // The emptied record reaches the server, and the publisher's exit follows.
    ASSERT_TRUE(RunUntil([] { return Engine::Application::IsQuitRequested(); }));
    EXPECT_EQ(Engine::Android::CallsTo("applicationExit").size(), 1u);
    Stop();
    Engine::Application::ClearQuitRequest();

    EnterPark();
    EXPECT_EQ(Gold(), newPlayerGold);
    EXPECT_TRUE(Project<Progress::IPlayerService>()->IsFirstSession() ||
                !Project<Progress::IPlayerService>()->Progress().completedTutorials ||
                Project<Progress::IPlayerService>()->Progress().completedTutorials->empty());
}

TEST_F(OnlineChain, TheServersNewerCopyIsPlayedWithoutAskingWhenTheDevicesIsOlder) {
    EnterPark();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* data = Project<Progress::IPlayerDataProvider>();
    ASSERT_NE(data, nullptr);
    ledger->ChangeCurrencyValue(Currency::Gold, 1000, Currencies::CurrencyReason::Purchase);
    Project<Progress::IPlayerService>()->Save("device copy");
    RunUntil([] { return false; }, 30);
    const int64_t deviceGold = Gold();
    const auto progressFile = m_dir / "progress.dat";
    const auto kept = m_dir / "device-copy.dat";
    std::filesystem::copy_file(progressFile, kept);
    // Played on: the server holds a newer copy with more gold.
    ledger->ChangeCurrencyValue(Currency::Gold, 5000, Currencies::CurrencyReason::Purchase);
    Project<Progress::IPlayerService>()->Save("server copy");
    RunUntil([] { return false; }, 60);
    const int64_t serverCounter = data->PlayerData()->jorv_version;
    Stop();
    // The device's file goes back to the older copy (restored from a backup).
    std::filesystem::copy_file(kept, progressFile, std::filesystem::copy_options::overwrite_existing);

    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    EXPECT_EQ(Gold(), deviceGold + 5000) << "the server's copy, the newer one, is played";
    EXPECT_GE(Project<Progress::IPlayerDataProvider>()->PlayerData()->jorv_version, serverCounter);
    auto* popups = Project<Popups::SystemPopupsController>();
    ASSERT_TRUE(popups && popups->m_root);
    auto* conflict = popups->m_root->GetComponentInChildren<Online::ProgressConflictPopup>(true);
    EXPECT_TRUE(!conflict || !conflict->gameObject()->activeSelf()) << "nobody is asked to choose";
}

}  // namespace

// The swap and external-account popups, opened on the system layer as the
// developers' menu opens them (the menu lists every popup of the catalogue),
// here with the metadata a linking flow would give them.
TEST_F(OnlineChain, TheSwapAndExternalAccountPopupsAnswerTheirButtons) {
    EnterPark();
    UseShotLanguage();
    using Popups::Popup;
    auto* system = Project<Popups::SystemPopupsController>();
    ASSERT_NE(system, nullptr);
    for (Popup type : {Popup::SwapAccount, Popup::ThirdPartyAccountLinked, Popup::ThirdPartyAccountLinkError,
                       Popup::ThirdPartyUnlinkAccountConfirm, Popup::ThirdPartyAccountUnlinked,
                       Popup::ThirdPartyAccountUnlinkError}) {
        bool listed = false;
        for (const auto& info : system->m_popupInfoSettings.popups) listed = listed || info.popupType == type;
        EXPECT_TRUE(listed) << Popups::ToString(type) << " is not in the system catalogue";
    }
    auto open = [](Popup type, Popups::PopupMetadataPtr metadata) {
        EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{
            .popup = type, .force = true, .popupReason = Popups::PopupReason::Screen, .metadata = std::move(metadata)});
    };
    auto gone = [&](Popups::BasePopup* popup) {
        Engine::Ref<Popups::BasePopup> alive(popup);
        return RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); });
    };

    // Swap: the remote park is shown; cancelling keeps the account and closes.
    std::vector<std::string> calls;
    VModules::Savegames::SwapAccountPopupData data;
    data.keepAccount = [&] { calls.push_back("keep"); };
    data.swapAccount = [&] { calls.push_back("swap"); };
    data.remoteSummary.parkName = "Far Park";
    data.remoteSummary.expansions = 7;
    open(Popup::SwapAccount, Popups::MakeMetadata({{Online::kSwapAccountMetadata, data}}));
    auto* swap = ShownSystem<Online::SwapAccountPopup>();
    ASSERT_NE(swap, nullptr);
    Shot("swap-account");
    EXPECT_EQ(swap->m_remote.parkName->text(), "Far Park");
    {
        // The copy's heading and lines read on the cream card inside its button (green on green did not).
        Engine::GameObject* card = nullptr;
        for (auto* child : swap->m_remote.button->transform()->children())
            if (child->gameObject()->name() == "Card") card = child->gameObject();
        ASSERT_NE(card, nullptr);
        const auto fill = card->GetComponent<Engine::UI::Image>()->color;
        for (auto* line : {swap->m_remote.header, swap->m_remote.parkName, swap->m_remote.expansions, swap->m_remote.lastPlayed})
            EXPECT_GE(ContrastRatio(line->color, fill), 4.5f) << line->gameObject()->name();
        // The card lies under the texts: drawn before the heading.
        const auto& children = swap->m_remote.button->transform()->children();
        const auto at = [&](Engine::GameObject* go) {
            return std::find_if(children.begin(), children.end(), [&](auto* t) { return t->gameObject() == go; }) - children.begin();
        };
        EXPECT_LT(at(card), at(swap->m_remote.header->gameObject()));
    }
    Tap(swap->m_cancelButton);
    EXPECT_EQ(calls, std::vector<std::string>{"keep"});
    EXPECT_TRUE(gone(swap));

    // Confirming swaps and waits for the link to finish before closing.
    open(Popup::SwapAccount, Popups::MakeMetadata({{Online::kSwapAccountMetadata, data}}));
    swap = ShownSystem<Online::SwapAccountPopup>();
    ASSERT_NE(swap, nullptr);
    Tap(swap->m_confirmButton);
    Tap(swap->m_confirmButton);  // no longer listened to
    EXPECT_EQ(calls, (std::vector<std::string>{"keep", "swap"}));
    RunUntil([] { return false; }, 10);
    EXPECT_TRUE(swap->gameObject()->activeSelf()) << "the swap closes only once its link has finished";
    EXPECT_TRUE(swap->AwaitingLink());
    swap->OnLinkThirdPartyFinished();
    EXPECT_TRUE(gone(swap));

    // The results close on their button.
    open(Popup::ThirdPartyAccountLinked, nullptr);
    auto* linked = ShownSystem<Online::ThirdPartyAccountLinkedPopup>();
    ASSERT_NE(linked, nullptr);
    Shot("account-linked");
    Tap(linked->m_okButton);
    EXPECT_TRUE(gone(linked));
    open(Popup::ThirdPartyAccountUnlinked, nullptr);
    auto* unlinked = ShownSystem<Online::ThirdPartyAccountUnlinkedPopup>();
    ASSERT_NE(unlinked, nullptr);
    Shot("account-unlinked");
    Tap(unlinked->m_okButton);
    EXPECT_TRUE(gone(unlinked));
    open(Popup::ThirdPartyAccountUnlinkError, nullptr);
    auto* unlinkError = ShownSystem<Online::ThirdPartyAccountUnlinkErrorPopup>();
    ASSERT_NE(unlinkError, nullptr);
    Shot("unlink-error");
    Tap(unlinkError->m_okButton);
    EXPECT_TRUE(gone(unlinkError));

    // The unlink question hands its answer to the caller.
    std::vector<bool> answers;
    Online::UnlinkAccountPopupData unlink{.unlinkAccountResponse = [&](bool yes) { answers.push_back(yes); }};
    open(Popup::ThirdPartyUnlinkAccountConfirm, Popups::MakeMetadata({{Online::kUnlinkAccountMetadata, unlink}}));
    auto* ask = ShownSystem<Online::ThirdPartyUnlinkAccountConfirmPopup>();
    ASSERT_NE(ask, nullptr);
    Shot("unlink-confirm");
    Tap(ask->m_cancelButton);
    EXPECT_TRUE(gone(ask));
    open(Popup::ThirdPartyUnlinkAccountConfirm, Popups::MakeMetadata({{Online::kUnlinkAccountMetadata, unlink}}));
    ask = ShownSystem<Online::ThirdPartyUnlinkAccountConfirmPopup>();
    ASSERT_NE(ask, nullptr);
    Tap(ask->m_confirmButton);
    EXPECT_TRUE(gone(ask));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // A link error without its reset flag only closes; with it the game restarts from the login.
    struct Resets {
        int count = 0;
        void On(const Lifecycle::RetryConnectionEvent&) { ++count; }
    } resets;
    EventManager::Instance().AddListener(
        VEventManager::EventDelegate<Lifecycle::RetryConnectionEvent>(&resets, &Resets::On));
    open(Popup::ThirdPartyAccountLinkError,
         Popups::MakeMetadata({{Online::ThirdPartyLinkAccountErrorPopup::NEED_GAME_RESET_METADATA, false}}));
    auto* error = ShownSystem<Online::ThirdPartyLinkAccountErrorPopup>();
    ASSERT_NE(error, nullptr);
    Shot("link-error");
    Tap(error->m_okButton);
    EXPECT_TRUE(gone(error));
    EXPECT_EQ(resets.count, 0);
    open(Popup::ThirdPartyAccountLinkError,
         Popups::MakeMetadata({{Online::ThirdPartyLinkAccountErrorPopup::NEED_GAME_RESET_METADATA, true}}));
    error = ShownSystem<Online::ThirdPartyLinkAccountErrorPopup>();
    ASSERT_NE(error, nullptr);
    Tap(error->m_okButton);
    EXPECT_EQ(resets.count, 1);
    EventManager::Instance().RemoveListener(
        VEventManager::EventDelegate<Lifecycle::RetryConnectionEvent>(&resets, &Resets::On));
}

// The season pass on the real start-up: it starts in the main park that holds
// its area and announces itself; its popup shows both tracks, claims a track
// at a time once, buys a level for 20 gems and the super track through the
// emulated platform (delivered once, across a restart); with the server time
// moved past the end the deferral is offered, bought, and at the second end
// the result popup acknowledges it.
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/support/SaveCapture.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Window/Window.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/parks/visuals/ParkVisuals.h"
#include "Game/parks/worldmap/WorldMapObjects.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/screens/collection/CollectionPopup.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ClaimReward.h"
#include "Game/events/progression/PassEvents.h"
#include "Game/economy/AdsManager.h"
#include "Game/progression/taskboard/TaskBoardManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/progression/pass/PassManager.h"
#include "Game/screens/pass/PassEndPopups.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/screens/pass/PassHUD.h"
#include "Game/screens/pass/PassPopup.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/tutorial/director/TutorialController.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;

constexpr long long kDayMs = 24LL * 3600 * 1000;

class PassChain : public TestSupport::InProcessGame {
protected:
    PassChain() : InProcessGame("pass") {}

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    Tasks::PassManager* Pass() { return Project<Tasks::PassManager>(); }
    static Tasks::PassProgessButtonHUDController* Hud() {
        auto* holder = Engine::GameObject::Find("PassHUD");
        return holder ? holder->GetComponent<Tasks::PassProgessButtonHUDController>() : nullptr;
    }
    int64_t Balance(Currencies::Currency c) { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(c); }

    // A first run leaves a save with every tutorial step done, the pass's area bought and `edit` applied.
    void PrepareSave(const std::function<void(Progress::ProgressData&)>& edit = nullptr) {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto& p = Save();
        auto& done = p.completedTutorials;
        if (!done) done.emplace();
        for (auto step : TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        auto& areas = p.currentParkData->unlockedAreas;
        if (!Progress::ListContains(areas, std::string("main_area_2"))) areas->push_back("main_area_2");
        // The world map's notice of that area was seen (while it waits, other popups are not opened).
        p.parkAvailableToBuySignShowed = true;
        // A returning player was welcomed in an earlier run (the welcome would stand before the pass's popups).
        p.currentParkData->welcomePopupShown = true;
        // The live offers popped up in earlier runs (they would stand before the pass's popups).
        MarkOffersShown();
        if (edit) edit(p);
        Project<Progress::IPlayerService>()->Save("test", false);
        Stop();
    }
    // Starts with the pass set up the day before, and its popups of the start behind.
    void LaunchRunningPass(const std::function<void(Progress::ProgressData&)>& edit = nullptr) {
        PrepareSave([&](Progress::ProgressData& p) {
            const auto start = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs - kDayMs);
            p.setupPass = true;
            p.passStartTime = start;
            p.passFinishTime = start.AddDays(10);
            p.passGiftPopTime = p.passGiftPopTimeFormPass = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).Date();
            p.firstEnterPass = true;
            p.useNewPassReward = false;  // the first run chose the new rows for a pass not yet started
            if (edit) edit(p);
        });
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    }
    Tasks::PassPopup* OpenPass() {
        auto* hud = Hud();
        if (!hud || !RunUntil([&] { return hud->Shown(); }, 600)) return nullptr;
        ClickUI(hud->m_passProgressButton->gameObject());
        return Shown<Tasks::PassPopup>();
    }
    static Tasks::PassBuilding* Plate() {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* b = go->GetComponent<Tasks::PassBuilding>()) return b;
        return nullptr;
    }
    // A finger on a park object: the camera is brought over it, then the window is clicked where it shows.
    void TapInPark(Engine::GameObject* object) {
        const Engine::Vector3 at = object->transform()->position();
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = {at.x, at.y, 0}, .immediately = true, .tempUnlockBounds = false});
        Engine::World::Instance().RunFrames(2);
        const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(at);
        Click(static_cast<int>(screen.x), Engine::Window::Main()->height() - static_cast<int>(screen.y));
    }
    void Close(Popups::BasePopup* popup, VModules::Buttons::VButtonUI* button) {
        Engine::Ref<Popups::BasePopup> alive(popup);
        ClickUI(button->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 600));
    }
};

TEST_F(PassChain, TheMainParkWithThePassAreaStartsThePassAndItsHudShowsItsPoints) {
    PrepareSave();
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* start = Shown<Tasks::PassStartPopup>();
    ASSERT_NE(start, nullptr) << "the start popup announces the pass";
    auto& p = Save();
    EXPECT_TRUE(p.setupPass);
    EXPECT_EQ(p.passFinishTime, p.passStartTime.AddDays(10)) << "the edition's default duration";
    EXPECT_TRUE(Progress::ListContains(p.unlockedBuildings, std::string("tree_panda")));
    EXPECT_TRUE(p.useNewPassReward) << "a pass started now runs on the new rows";
    Close(start, start->m_closeButton);
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->Shown(); }, 600));
    EXPECT_EQ(hud->m_passProgessText->text(), "0/120");
    EXPECT_TRUE(hud->m_newTip->activeSelf()) << "closing the start popup leaves the tip on";
}

TEST_F(PassChain, ClaimAllPaysEachReachedLevelOnceAndALevelCostsTwentyGems) {
    LaunchRunningPass([](Progress::ProgressData& p) {
        p.useNewPassReward = true;
        p.passToken = 250;  // levels 1 (120) and 2 (240) of the new rows
    });
    auto* popup = OpenPass();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->m_normalRewardItems.size(), 5u);
    ASSERT_EQ(popup->m_superRewardItems.size(), 5u);
    EXPECT_TRUE(popup->m_normalRewardItems[1]->Available());
    EXPECT_FALSE(popup->m_normalRewardItems[2]->Available()) << "level 3 needs 360";
    EXPECT_TRUE(popup->m_superRewardItems[0]->m_lock->activeSelf()) << "the super track is closed";
    ASSERT_TRUE(popup->m_normalRewardClaim->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_superlUnderway->activeSelf()) << "no super mark while the track is closed";
    if (const char* shot = std::getenv("BF_PASS_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }

    const int64_t gold = Balance(Currencies::Currency::Gold);
    ClickUI(popup->m_normalRewardClaim->gameObject());
    Engine::World::Instance().RunFrames(5);
    auto& p = Save();
    ASSERT_TRUE(p.currentPassNormalRewardsClaimed);
    EXPECT_EQ(*p.currentPassNormalRewardsClaimed, (std::vector<std::string>{"reward_pass_new_normal_1", "panda_10"}));
    // The pass's second level hands over its theme's mascot, which no box gives while the pass runs.
    EXPECT_GE(p.GetMascotLevel("mascot_panda"), 1) << "the panda's ten shards make it the player's";
    EXPECT_EQ(p.passLevel, 2);
    EXPECT_FALSE(popup->m_normalRewardClaim->gameObject()->activeSelf()) << "nothing left to claim on the track";
    EXPECT_TRUE(popup->m_normalUnderway->activeSelf());
    VEventManager::EventManager::Instance().Raise(GameEvents::PassClaimAllRewardEvent{.isSuper = false});
    EXPECT_EQ(p.currentPassNormalRewardsClaimed->size(), 2u) << "a second claim-all pays nothing again";
    ASSERT_TRUE(RunUntil([&] { return Balance(Currencies::Currency::Gold) > gold; }, 3000)) << "the rewards are paid";

    // The buy-a-level button of level 3: 20 gems, and the points become that level's threshold.
    const int64_t gems = Balance(Currencies::Currency::Gems);
    ASSERT_GE(gems, 20);
    ASSERT_TRUE(popup->m_unlockLevelBtns[2]->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_unlockLevelBtns[3]->gameObject()->activeSelf()) << "only the next level's button shows";
    // The claim's presentation, over the middle of the screen, ends before the player taps what lies under it.
    auto* buy = popup->m_unlockLevelBtns[2]->m_button->gameObject();
    ASSERT_TRUE(RunUntil([&] {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* vfx = go->GetComponent<Rewards::RewardClaimVFX>(); vfx && vfx->IsPresenting()) return false;
        return true;
    }, 1200));
    ClickUI(buy);
    EXPECT_EQ(p.passToken, 360);
    EXPECT_EQ(Balance(Currencies::Currency::Gems), gems - 20);
    EXPECT_TRUE(popup->m_unlockLevelBtns[3]->gameObject()->activeSelf());
    EXPECT_TRUE(popup->m_normalRewardItems[2]->Available());
    EXPECT_EQ(Hud()->m_passProgessText->text(), "可领取");
}

// A level bought short of gems: the lack-of-gems popup comes with the level's
// price and name, and nothing is spent or moved; a tile's second claim pays nothing.
TEST_F(PassChain, ALevelShortOfGemsOpensTheLackPopupAndATilesClaimPaysOnce) {
    LaunchRunningPass([](Progress::ProgressData& p) {
        p.useNewPassReward = true;
        p.passToken = 130;  // level 1 of the new rows reached
    });
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gems, 5 - Balance(Currencies::Currency::Gems), Currencies::CurrencyReason::Cheat);
    auto* popup = OpenPass();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_unlockLevelBtns[1]->gameObject()->activeSelf());
    ClickUI(popup->m_unlockLevelBtns[1]->m_button->gameObject());
    auto* lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr) << "purchases are offered in this edition: the lack popup, not the floating message";
    const auto* name = lack->MetadataValue<std::string>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "buy_pass_level");
    const auto* price = lack->MetadataValue<int64_t>("elementPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(*price, 20);
    EXPECT_EQ(Save().passToken, 130);
    EXPECT_EQ(Balance(Currencies::Currency::Gems), 5);
    Close(lack, lack->m_closeButton);

    // The first level's tile: claimed once, its button gone; a stale second tap event grants nothing.
    // What the pass pays on its free track (the visitors' tickets keep coming meanwhile).
    struct PassPayments {
        int64_t gold = 0;
        VEventManager::Subscriptions subscriptions;
        PassPayments() {
            subscriptions.Listen<GameEvents::CurrencyChanged>(this, "pass", [this](GameEvents::CurrencyChanged& e) {
                if (e.reason == Currencies::CurrencyReason::PassRewardNormal && e.currency == Currencies::Currency::Gold) gold += e.delta;
            });
        }
    } payments;
    auto* tile = popup->m_normalRewardItems[0];
    ASSERT_TRUE(tile->Available());
    ClickUI(tile->m_button->gameObject());
    EXPECT_EQ(*Save().currentPassNormalRewardsClaimed, (std::vector<std::string>{"reward_pass_new_normal_1"}));
    ASSERT_TRUE(RunUntil([&] { return payments.gold >= 400; }, 3000)) << "reward_pass_new_normal_1 pays 400 Gold";
    VEventManager::EventManager::Instance().Raise(
        GameEvents::PassRewardButtonTappedEvent{.rewardId = "reward_pass_new_normal_1", .level = 1, .isSuper = false});
    Engine::World::Instance().RunFrames(60);
    EXPECT_EQ(payments.gold, 400) << "a claimed reward pays once";
    EXPECT_EQ(Save().currentPassNormalRewardsClaimed->size(), 1u);
}

TEST_F(PassChain, TheSuperTrackIsBoughtThroughThePlatformAndDeliveredOnce) {
    LaunchRunningPass([](Progress::ProgressData& p) {
        p.useNewPassReward = true;
        p.passToken = 130;
    });
    auto* popup = OpenPass();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_superRewardPay->gameObject()->activeSelf());
    ClickUI(popup->m_superRewardPay->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Save().pass_super_purchased; }, 3000)) << "the platform's payment opens the track";
    EXPECT_TRUE(Project<Progress::IPlayerService>()->Purchases().IsPurchased(Shops::Purchase::Pass_Super_Reward));
    EXPECT_FALSE(popup->m_superRewardPay->gameObject()->activeSelf());
    EXPECT_TRUE(popup->m_superRewardItems[0]->Available()) << "a level reached before the purchase opens at once";
    EXPECT_TRUE(popup->m_superRewardClaim->gameObject()->activeSelf());
    ClickUI(popup->m_superRewardItems[0]->m_button->gameObject());
    EXPECT_EQ(*Save().currentPassSuperRewardsClaimed, (std::vector<std::string>{"reward_pass_new_super_1"}));
    Stop();

    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    Engine::World::Instance().RunFrames(60);
    EXPECT_TRUE(Save().pass_super_purchased);
    EXPECT_FALSE(Pass()->HasReardCanClaim(true)) << "the claimed super reward stays claimed";
    EXPECT_EQ(Save().currentPassSuperRewardsClaimed->size(), 1u);
    EXPECT_FALSE(Project<Shop::PurchaseManagerService>()->BuyProduct(Shops::Purchase::Pass_Super_Reward))
        << "a one-time product is not sold again";
}

TEST_F(PassChain, TheEndOffersTheDeferralOnceAndTheSecondEndIsAcknowledgedByTheResult) {
    LaunchRunningPass([](Progress::ProgressData& p) { p.passToken = 130; });
    const auto* pass = Pass();
    ASSERT_TRUE(pass->CountdownRunning());
    // The entrance wears the pass's gate while it runs.
    ParksSystem::MainEntranceVisuals* entrance = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* e = go->GetComponent<ParksSystem::MainEntranceVisuals>()) entrance = e;
    ASSERT_NE(entrance, nullptr);
    auto gateShown = [&](ParksSystem::ParkGates id) {
        for (const auto& gate : entrance->m_gatesVisuals)
            if (gate.gateId == id) return gate.m_gateRef && gate.m_gateRef->activeSelf();
        return false;
    };
    EXPECT_TRUE(gateShown(ParksSystem::ParkGates::Panda));
    const long long end = kServerTimeMs + 9 * kDayMs;
    MoveGameClockTo(end + 60'000);
    auto* offer = Shown<Tasks::OfferPassDeferPopup>();
    ASSERT_NE(offer, nullptr) << "the points stay below the top: the deferral is offered";

    // Declined: the tip, then back to the offer.
    Close(offer, offer->closeButton);
    auto* tip = Shown<Tasks::PassFinishTipPopup>();
    ASSERT_NE(tip, nullptr);
    Close(tip, tip->m_regretButton);
    offer = Shown<Tasks::OfferPassDeferPopup>();
    ASSERT_NE(offer, nullptr) << "regret shows the offer again";
    Engine::Ref<Popups::BasePopup> alive(offer);
    ClickUI(offer->purchaseButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 3000)) << "the bought deferral closes the offer";
    auto& p = Save();
    EXPECT_TRUE(p.firstBuyPassDefer);
    // Five days from the purchase (the game clock runs on a little after the move), not from the old end.
    const auto deferred = Engine::DateTime::FromUnixMilliseconds(end + 60'000).AddDays(5);
    EXPECT_GE(p.passFinishTime, deferred);
    EXPECT_LT(p.passFinishTime, deferred.AddSeconds(60));
    EXPECT_FALSE(p.passFinish);

    MoveGameClockTo(end + 60'000 + 5 * kDayMs + 60'000);
    auto* result = Shown<Tasks::PassResultPopup>();
    ASSERT_NE(result, nullptr) << "after a deferral the end goes straight to the result";
    EXPECT_TRUE(p.passFinish) << "the result acknowledges the end";
    EXPECT_FALSE(gateShown(ParksSystem::ParkGates::Panda)) << "the acknowledged end takes the pass's gate off at once";
    EXPECT_TRUE(gateShown(ParksSystem::ParkGates::Normal));
    EXPECT_EQ(result->Tiles().size(), 1u) << "level 1 of the old rows, reached and unclaimed";
    EXPECT_FALSE(Hud()->Shown());
    ClickUI(result->m_okButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Progress::ListContains(p.currentPassNormalRewardsClaimed, std::string("reward_pass_normal_1")); },
                         600));
}

TEST_F(PassChain, ThePassPlateInTheMainParkCountsDownToTheEndAndItsTapOpensThePass) {
    LaunchRunningPass();
    auto* plate = Plate();
    ASSERT_NE(plate, nullptr) << "the main park's second area holds the pass building";
    ASSERT_TRUE(RunUntil([&] { return plate->PlateShown(); }, 600));
    auto* draggable = plate->gameObject()->GetComponent<ParksSystem::Draggable>();
    ASSERT_NE(draggable, nullptr);
    EXPECT_TRUE(draggable->IsTappable());
    ASSERT_NE(plate->m_timerElement, nullptr);
    EXPECT_TRUE(plate->m_timerElement->gameObject()->activeSelf());
    // Nine days left of the ten (the pass was set up the day before).
    EXPECT_NEAR(plate->m_timerElement->RemainingSeconds(), 9 * 24 * 3600.0, 120);
    EXPECT_FALSE(plate->m_timerElement->m_text->text().empty());
    TapInPark(plate->m_plate);
    EXPECT_NE(Shown<Tasks::PassPopup>(), nullptr) << "the plate's tap opens the pass";
}

TEST_F(PassChain, AnAcknowledgedPassLeavesThePlateHiddenAndUntappable) {
    LaunchRunningPass([](Progress::ProgressData& p) {
        p.passFinishTime = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs - kDayMs / 2);
        p.passFinish = true;
    });
    auto* plate = Plate();
    ASSERT_NE(plate, nullptr);
    Engine::World::Instance().RunFrames(30);
    EXPECT_FALSE(plate->PlateShown());
    EXPECT_FALSE(plate->m_timerElement->gameObject()->activeSelf());
    EXPECT_FALSE(plate->gameObject()->GetComponent<ParksSystem::Draggable>()->IsTappable());
    EXPECT_FALSE(plate->m_coloder->enabled());
    plate->gameObject()->GetComponent<ParksSystem::Draggable>()->OnTap();
    Engine::World::Instance().RunFrames(30);
    auto* c = BaseParks();
    auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->m_root->GetComponentInChildren<Tasks::PassPopup>(true), nullptr) << "an untappable plate opens nothing";
}

TEST_F(PassChain, TheThemeButtonsShowThePassItemsInTheCollection) {
    LaunchRunningPass();
    struct Theme {
        VModules::Buttons::VButtonUI* Tasks::PassPopup::*button;
        const char* mascot;    // the mascot detail's id, or none
        const char* building;  // the building detail's id, or none
    };
    const Theme themes[] = {
        {&Tasks::PassPopup::m_themeMascot, "mascot_panda", nullptr},
        {&Tasks::PassPopup::m_themeAttract, nullptr, "panda_slide"},
        {&Tasks::PassPopup::m_themeDecorat, nullptr, "panda_cake"},
    };
    for (const auto& theme : themes) {
        SCOPED_TRACE(theme.mascot ? theme.mascot : theme.building);
        auto* pass = OpenPass();
        ASSERT_NE(pass, nullptr);
        ClickUI((pass->*theme.button)->gameObject());
        Popups::BasePopup* detail = nullptr;
        if (theme.mascot) {
            auto* mascot = Shown<Collection::CollectionItemPopup>();
            ASSERT_NE(mascot, nullptr);
            EXPECT_EQ(mascot->MascotId(), theme.mascot);
            EXPECT_FALSE(mascot->m_title->text().empty());
            detail = mascot;
            Close(mascot, mascot->m_closeButton);
        } else {
            auto* building = Shown<Collection::CollectionBuildItemPopup>();
            ASSERT_NE(building, nullptr);
            EXPECT_EQ(building->BuildingId(), theme.building);
            detail = building;
            Engine::Ref<Popups::BasePopup> alive(building);
            building->HidePopup();
            ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 600));
        }
        ASSERT_NE(detail, nullptr);
        Close(pass, pass->m_closeButton);
    }
}

// The pass's area is also the world map's: the start popup waits for the
// world-map notice and the guided first visit, and comes once the player is
// back in the park.
TEST_F(PassChain, TheStartPopupWaitsForTheGuidedWorldMapVisitAndComesBackInThePark) {
    PrepareSave([](Progress::ProgressData& p) { p.parkAvailableToBuySignShowed = false; });
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    auto* notice = Shown<ParksSystem::WorldMapAnnouncementPopup>();
    ASSERT_NE(notice, nullptr) << "the world map is announced first";
    EXPECT_TRUE(Save().setupPass) << "the pass is set up at once";
    Close(notice, notice->m_confirmButton);

    // The guide points at the HUD's world-map button, then at the confirmation's go button.
    ParksSystem::WorldMapHUDButton* hud = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* b = go->GetComponent<ParksSystem::WorldMapHUDButton>()) hud = b;
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->Highlighted());
    EXPECT_TRUE(Tutorial::GuideManager::inst().isShowing());
    ClickUI(hud->m_button->gameObject());
    auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
    ASSERT_NE(go, nullptr);
    // Once the popup stands still.
    EXPECT_TRUE(RunUntil([&] { return go->GoHighlighted(); }, 600));
    EXPECT_TRUE(Tutorial::GuideManager::inst().isShowing());
    ClickUI(go->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP); }, 3000));
    EXPECT_FALSE(Tutorial::GuideManager::inst().isShowing()) << "the visit ends the guide's mask";
    EXPECT_TRUE(Save().parkAvailableToBuySignShowed);
    Engine::World::Instance().RunFrames(120);
    auto* c = BaseParks();
    auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->m_root->GetComponentInChildren<Tasks::PassStartPopup>(true), nullptr) << "not on the world map";

    // Back through the main park's island.
    auto* islands = c->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    islands->ParkIslandTapped("main", islands->GetIslandState("main"), Engine::Vector3(0, -4, 0));
    auto* back = Shown<ParksSystem::GoToPersistentParkConfirmationPopup>();
    ASSERT_NE(back, nullptr);
    ClickUI(back->m_confirmButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !SceneLoaded(k::Scenes::WORLD_MAP) && LevelStarted(); }, 6000));
    EXPECT_NE(Shown<Tasks::PassStartPopup>(), nullptr) << "the start popup comes once the player is back";
}

// After the pass, its three items are sold for money; each product is paid
// through the emulated platform and grants its own reward once.
TEST_F(PassChain, EachPassItemIsBoughtThroughThePlatformAndGrantsItsRewardOnce) {
    LaunchRunningPass();
    auto& p = Save();
    auto* purchases = Project<Shop::PurchaseManagerService>();
    ASSERT_NE(purchases, nullptr);
    const int32_t pandaShards = p.GetTotalMascotShards("mascot_panda");
    auto slideShards = [&] {
        const auto* n = p.buildingShards ? p.buildingShards->TryGet("panda_slide") : nullptr;
        return n ? *n : 0;
    };
    const int32_t slide = slideShards();

    ASSERT_TRUE(purchases->BuyProduct(Shops::Purchase::Offer_Panda_GIGI));
    ASSERT_TRUE(RunUntil([&] { return p.GetTotalMascotShards("mascot_panda") == pandaShards + 10; }, 3000)) << "panda_10";
    ASSERT_TRUE(purchases->BuyProduct(Shops::Purchase::Offer_Panda_Slide));
    ASSERT_TRUE(RunUntil([&] { return slideShards() == slide + 10; }, 3000)) << "panda_slide_10";
    ASSERT_TRUE(purchases->BuyProduct(Shops::Purchase::Offer_Panda_Cake));
    ASSERT_TRUE(RunUntil([&] { return Progress::ListContains(p.rewardedBuildings, std::string("panda_cake")); }, 3000))
        << "panda_cake_reward: the decoration is the player's";
    Engine::World::Instance().RunFrames(120);
    EXPECT_EQ(p.GetTotalMascotShards("mascot_panda"), pandaShards + 10) << "delivered once";
    EXPECT_EQ(slideShards(), slide + 10);
    for (auto product : {Shops::Purchase::Offer_Panda_GIGI, Shops::Purchase::Offer_Panda_Cake, Shops::Purchase::Offer_Panda_Slide})
        EXPECT_TRUE(Project<Progress::IPlayerService>()->Purchases().IsPurchased(product));
}

// The task board's claimed task adds its road points to the pass's points
// once the pass is set up; before the pass's area is bought they go to the
// board's road alone.
TEST_F(PassChain, AClaimedTaskAddsItsRoadPointsToThePassOnlyOnceThePassIsSetUp) {
    struct Case {
        const char* what;
        bool passArea;
        int32_t passPoints;  // after the claim
        const char* hud;     // the HUD's progress, or none when it is hidden
    };
    const Case cases[] = {
        {"the pass is running", true, 5, "5/100"},
        {"no pass yet", false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto board = [](Progress::ProgressData& p) {
            // The ads task (three ads, five road points) in the first routine slot, the board's period running.
            p.currentTasksInSlots.emplace();
            p.currentTasksInSlots->insert_or_assign("slot_routine_1", "task_watch_ads");
            p.currentTasksClaimed.reset();
            p.currentTasksProgress.reset();
            p.currentTasksFinishDate = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs).AddSeconds(24 * 3600);
        };
        if (c.passArea) {
            LaunchRunningPass(board);
        } else {
            PrepareSave([&](Progress::ProgressData& p) {
                board(p);
                p.setupPass = false;
                auto& areas = *p.currentParkData->unlockedAreas;
                areas.erase(std::remove(areas.begin(), areas.end(), std::string("main_area_2")), areas.end());
            });
            Launch(true);
            ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        }
        auto& p = Save();
        EXPECT_EQ(p.setupPass, c.passArea);
        const int32_t points = p.passToken;
        const int32_t road = p.taskBoardRewardRoadPoints;
        for (int ad = 0; ad < 3; ++ad) {
            bool answered = false;
            BaseParks()->Resolve<Shops::IAdsService>()->OpenAD("box_mfzs", [&] { answered = true; }, [&] { answered = true; });
            ASSERT_TRUE(RunUntil([&] { return answered; }, 600));
        }
        auto claim = Actions::ClaimReward::Task(Actions::ActionContext::From(*BaseParks()), "slot_routine_1");
        ASSERT_TRUE(RunUntil([&] { return claim.Query().Allowed(); }, 600)) << "three ads complete the task";
        ASSERT_TRUE(claim.Execute().Done());
        EXPECT_EQ(p.taskBoardRewardRoadPoints, road + 5);
        EXPECT_EQ(p.passToken, points + c.passPoints);
        if (c.hud) {
            ASSERT_TRUE(RunUntil([&] { return Hud() && Hud()->Shown(); }, 600));
            EXPECT_EQ(Hud()->m_passProgessText->text(), c.hud);
        }
        Stop();
    }
}

}  // namespace

namespace {

// Every save written while the super track's claim-all pays two reached
// levels (12 and 24 gems) holds both levels claimed with their gems, or
// neither; a fresh start from each of them ends with both paid once.
TEST_F(PassChain, AKillAtAnySaveOfAClaimAllPaysEachLevelExactlyOnce) {
    m_publisherSettings = R"({"userData": {"persist": false}})";  // each start reads the save on the disk
    LaunchRunningPass([](Progress::ProgressData& p) {
        p.useNewPassReward = true;
        p.pass_super_purchased = true;
        p.passToken = 250;  // levels 1 and 2 reached
    });
    auto* popup = OpenPass();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->m_superRewardClaim->gameObject()->activeSelf());
    auto gemsOf = [](const Progress::ProgressData& p) {
        const auto* v = p.obscuredCurrencies ? p.obscuredCurrencies->TryGet(Currencies::Currency::Gems) : nullptr;
        return v ? *v : 0;
    };
    auto claimedOf = [](const Progress::ProgressData& p) {
        return p.currentPassSuperRewardsClaimed ? p.currentPassSuperRewardsClaimed->size() : 0;
    };
    const int64_t gems = Balance(Currencies::Currency::Gems);

    TestSupport::SaveCapture saves;
    ClickUI(popup->m_superRewardClaim->gameObject());
    RunUntil([] { return false; }, 60);
    saves.Stop();
    Kill();
    ASSERT_FALSE(saves.Saves().empty());
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const int64_t paid = gemsOf(*record->progress) - gems;
        const size_t claimed = claimedOf(*record->progress);
        EXPECT_TRUE((claimed == 2 && paid == 36) || (claimed == 0 && paid == 0))
            << "save " << i << ": " << claimed << " levels claimed, " << paid << " gems paid";
    }
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        SCOPED_TRACE("restart from save " + std::to_string(i));
        saves.PutOnDisk(i);
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* again = OpenPass();
        ASSERT_NE(again, nullptr);
        if (again->m_superRewardClaim->gameObject()->activeSelf()) ClickUI(again->m_superRewardClaim->gameObject());
        RunUntil([] { return false; }, 120);
        EXPECT_FALSE(again->m_superRewardClaim->gameObject()->activeSelf()) << "nothing left to claim";
        EXPECT_EQ(Balance(Currencies::Currency::Gems), gems + 36);
        EXPECT_EQ(claimedOf(Save()), 2u);
        Kill();
    }
}

}  // namespace

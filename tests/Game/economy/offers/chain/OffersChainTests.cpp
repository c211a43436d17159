// The live offers in the running game, from a save whose opening tutorial is
// done: the starter pack pops up by itself at the park's start, shows its HUD
// button with its countdown, is bought through the publisher's payment and
// delivered once, and its button goes; the premium slot of the main park
// offers its roller coaster once the park holds two rides, which is bought
// from the slot and placed in it; the piggy bank is broken through its popup
// and pays its content and bonus once per purchase, a full jar opens its
// popup by itself and shows its HUD button until it is broken; a configuration whose
// combined conditions form a cycle loads, says so once and plays; the VIP
// club's button, building and shop tile open its passes, and the building
// pays the VIP days' gems.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <set>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "App/DrawnFrameCheck.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/ui/widgets/HudSlots.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Game/screens/system/SystemPopups.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Time.h"
#include "VModules/Localization/Localization.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/services/vfx/VFXPool.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/buildings/PiggyBankEvents.h"
#include "Game/economy/offers/VIPClub.h"
#include "Game/economy/popups/DoubleOfferPopup.h"
#include "Game/economy/popups/PiggyBankPopUp.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/economy/popups/VIPStatusInfoPopup.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/offers/OfferViews.h"
#include "Game/economy/popups/OfferAutoTriggeredPopup.h"
#include "Game/economy/popups/OfferPopup.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/persistence/SaveTypes.h"
#include "Game/screens/hud/OfferHUDController.h"
#include "Game/screens/hud/VIPHUDController.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/parks/visuals/ParkVisuals.h"
#include "Game/screens/hud/PiggyBankHUDController.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/buildings/services/VIPBuilding.h"
#include "Game/ui/BasePopup.h"
#include "Game/screens/pass/PassEndPopups.h"
#include "Game/ui/PopupControllers.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Window/Window.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Engine/Render/Sprite.h"
#include "Game/visitors/visuals/VisitorMoodSettings.h"
#include "VModules/Localization/Localization.h"

namespace {

using namespace Bustlefield;

class OffersChain : public TestSupport::InProcessGame {
protected:
    OffersChain() : InProcessGame("offers") {}

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    int64_t Gems() { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems); }
    Screens::VIPHUDController* VipHud() {
        auto* holder = Engine::GameObject::Find("VIPHUD");
        return holder ? holder->GetComponent<Screens::VIPHUDController>() : nullptr;
    }
    ParkBuildings::VIPBuilding* VipBuilding() {
        auto* object = Engine::GameObject::Find("VIPBuilding");
        auto* building = object ? object->GetComponent<ParkBuildings::VIPBuilding>() : nullptr;
        return building && building->isActiveAndEnabled() ? building : nullptr;
    }
    Screens::OfferHUDController* Hud() {
        auto* holder = Engine::GameObject::Find("OfferHUD");
        return holder ? holder->GetComponent<Screens::OfferHUDController>() : nullptr;
    }

    // A first run leaves a returning player's save: the tutorial done, welcomed, `edit` applied.
    void PrepareSave(const std::function<void(Progress::ProgressData&)>& edit = nullptr, bool offersSeen = false) {
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto& p = Save();
        auto& done = p.completedTutorials;
        if (!done) done.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        p.parkAvailableToBuySignShowed = true;
        p.currentParkData->welcomePopupShown = true;
        if (edit) edit(p);
        // The live offers popped up in earlier runs as often as they may.
        if (offersSeen) MarkOffersShown();
        Project<Progress::IPlayerService>()->Save("test", false);
        Stop();
    }
    // The season pass starts with the second area and announces itself first: closed, as a player does.
    void CloseThePassStart() {
        auto* popups = BaseParks() ? BaseParks()->TryResolve<Popups::PopupController>() : nullptr;
        Tasks::PassStartPopup* start = nullptr;
        RunUntil([&] {
            start = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Tasks::PassStartPopup>(true) : nullptr;
            return start && start->gameObject()->activeSelf();
        }, 240);
        if (!start || !start->gameObject()->activeSelf()) return;
        Engine::Ref<Engine::GameObject> object(start->gameObject());
        start->m_closeButton->OnTap().Invoke();
        RunUntil([&] { return !object || !object->activeSelf(); }, 600);
    }
    // Every popup on the game layer closed, one after the other as they come.
    void CloseShownPopups() {
        auto* popups = BaseParks() ? BaseParks()->TryResolve<Popups::PopupController>() : nullptr;
        ASSERT_TRUE(popups && popups->m_root);
        for (int round = 0; round < 10; ++round) {
            Popups::BasePopup* shown = nullptr;
            for (auto* popup : popups->m_root->GetComponentsInChildren<Popups::BasePopup>(false))
                if (popup->IsShown()) shown = popup;
            if (!shown) return;
            Engine::Ref<Engine::GameObject> object(shown->gameObject());
            shown->HidePopup();
            RunUntil([&] { return !object || !object->activeInHierarchy(); }, 600);
            Engine::World::Instance().RunFrames(30);
        }
    }
    // The camera brought over a park point at once.
    static void EventManagerRaiseCamera(const Engine::Vector3& at) {
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CameraMove{.pos = {at.x, at.y, 0}, .immediately = true, .tempUnlockBounds = false});
        Engine::World::Instance().RunFrames(2);
    }
    void Relaunch(long long serverTimeMs = kServerTimeMs) {
        Launch(true, serverTimeMs);
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    }
};

TEST_F(OffersChain, TheStarterPackPopsUpWithItsButtonIsBoughtOnceAndItsButtonGoes) {
    PrepareSave();
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    Relaunch();
    auto* popup = Shown<Shops::OfferAutoTriggeredPopup>();
    ASSERT_NE(popup, nullptr) << "the starter pack opens by itself at the park's start";
    ASSERT_TRUE(RunUntil([&] { return popup->OfferId() == "offer_starter_pack"; }, 600));
    EXPECT_TRUE(popup->m_timerContainer->activeSelf()) << "a timed offer shows its countdown";
    EXPECT_FALSE(popup->m_offerDiscountedPriceText->text().empty());

    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->Buttons().count("offer_starter_pack"), 1u);
    auto* button = hud->Buttons().at("offer_starter_pack");
    EXPECT_TRUE(button->m_timerObject->activeSelf());
    EXPECT_FALSE(hud->m_offerButtonContainer->activeSelf()) << "the offer column steps aside under the offer's popup";

    const int64_t gems = Gems();
    ClickUI(popup->m_purchaseVButtonUI->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Gems() > gems; }, 3000)) << "the payment's answer delivers the offer";
    EXPECT_EQ(Gems(), gems + 50) << "its gems, once";
    EXPECT_EQ(Project<Progress::IPlayerService>()->Offers().offersPurchased->at("offer_starter_pack"), 1);
    ASSERT_TRUE(RunUntil([&] { return hud->Buttons().empty(); }, 600)) << "a bought offer leaves the HUD";
    ASSERT_TRUE(RunUntil([&] { return waveEnds.size() == 1; }, 600)) << "the wave's end is announced once the popup is gone";
    Engine::World::Instance().RunFrames(120);
    EXPECT_EQ(Gems(), gems + 50);
    Stop();

    Relaunch();
    Engine::World::Instance().RunFrames(240);
    EXPECT_EQ(Hud()->Buttons().count("offer_starter_pack"), 0u);
    EXPECT_EQ(Project<Progress::IPlayerService>()->Offers().offersPurchased->at("offer_starter_pack"), 1);
}

// The no-ads offer's rewards hand out its own no-ads item: bought, it is delivered once (the item
// its delivery grants is no second purchase of the offer) and the park plays on.
TEST_F(OffersChain, TheNoAdsOfferIsDeliveredOnceThoughItsRewardsGrantItsOwnItem) {
    PrepareSave(nullptr, true);
    Relaunch();
    auto* offers = Project<Shops::IOffersService>();
    ASSERT_NE(offers, nullptr);
    const auto* row = offers->GetOfferConfigById("offer_no_ads");
    ASSERT_NE(row, nullptr) << "the shipped data sells the no-ads offer";
    TestSupport::EventRecorder<GameEvents::ItemPurchased> bought;
    VEventManager::EventManager::Instance().Raise(GameEvents::OpenOfferEvent{.offer = row, .autoTrigger = false});
    Shops::OfferAutoTriggeredPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        popup = Shown<Shops::OfferAutoTriggeredPopup>();
        return popup && popup->OfferId() == "offer_no_ads";
    }, 600)) << "the explicit open shows the offer";
    ClickUI(popup->m_purchaseVButtonUI->gameObject());
    ASSERT_TRUE(RunUntil([&] {
        const auto& bought = Project<Progress::IPlayerService>()->Offers().offersPurchased;
        return bought && bought->contains("offer_no_ads");
    }, 3000)) << "the payment's answer delivers the offer";
    Engine::World::Instance().RunFrames(120);
    EXPECT_EQ(Project<Progress::IPlayerService>()->Offers().offersPurchased->at("offer_no_ads"), 1);
    size_t noAds = 0;
    for (const auto& e : bought.events)
        if (e.purchaseId == Shops::Purchase::OfferNoAds) ++noAds;
    EXPECT_GE(noAds, 1u);
    EXPECT_LE(noAds, 2u) << "the paid item and at most the one its rewards grant";
    EXPECT_TRUE(LevelStarted()) << "the park plays on";
}

TEST_F(OffersChain, TheStarterPackOpensOncePerVisitAndItsButtonGoesWhenItsTwoDaysEnd) {
    PrepareSave();
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    TestSupport::EventRecorder<GameEvents::SetupOfferContentEvent> setups;
    Relaunch();
    auto* popup = Shown<Shops::OfferAutoTriggeredPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(RunUntil([&] { return popup->OfferId() == "offer_starter_pack"; }, 600));
    Engine::Ref<Engine::GameObject> object(popup->gameObject());
    ClickUI(popup->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !object || !object->activeSelf(); }, 600)) << "the close button closes it";
    ASSERT_TRUE(RunUntil([&] { return waveEnds.size() == 1; }, 600));
    // The rest of the visit: the wave is over and the offer does not open again by itself.
    Engine::World::Instance().RunFrames(900);
    EXPECT_TRUE(!object || !object->activeSelf()) << "once per wave";
    EXPECT_EQ(setups.size(), 1u);
    EXPECT_EQ(waveEnds.size(), 1u);
    EXPECT_EQ(Project<Progress::IPlayerService>()->Offers().autoTriggeredOfferShown->at("offer_starter_pack"), 1);
    auto* hud = Hud();
    ASSERT_EQ(hud->Buttons().count("offer_starter_pack"), 1u) << "the closed offer keeps its HUD button";
    EXPECT_TRUE(hud->m_offerButtonContainer->activeSelf()) << "the offer column is back once the popup is gone";

    // Its relative timer of two days runs out while the park plays: the button goes.
    MoveGameClockTo(kServerTimeMs + 2 * 86400 * 1000LL + 60 * 1000LL);
    EXPECT_TRUE(RunUntil([&] { return hud->Buttons().count("offer_starter_pack") == 0; }, 600)) << "an ended offer leaves the HUD";
    EXPECT_FALSE(Project<Progress::IPlayerService>()->Offers().offersPurchased->at("offer_starter_pack"));
}

// The offer column as a player meets it, with the second area bought: the starter pack pops
// up first and, closed, keeps its button at the top of the column, with the no-ads offer's
// button under it. A tap on either opens its offer (the column steps aside under the popup and
// comes back when it closes). The pack's two days run out on the game clock: its button goes
// and the no-ads one takes its place.
TEST_F(OffersChain, TheOfferColumnsButtonsOpenTheirOffersOnATapAndGoWhenTheirOffersEnd) {
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        if (!Progress::ListContains(areas, std::string("main_area_2"))) areas->push_back("main_area_2");
    });
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    Relaunch();
    CloseThePassStart();
    auto closeShownOffer = [&](const char* offerId, Popups::Popup type) {
        Shops::OfferAutoTriggeredPopup* shown = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            shown = Shown<Shops::OfferAutoTriggeredPopup>();
            return shown && shown->OfferId() == offerId;
        }, 600)) << offerId << " opens";
        EXPECT_EQ(shown->Type(), type) << offerId;
        EXPECT_FALSE(Hud()->m_offerButtonContainer->activeSelf()) << "the column steps aside under " << offerId;
        Engine::Ref<Engine::GameObject> object(shown->gameObject());
        ClickUI(shown->m_closeButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !object || !object->activeSelf(); }, 600)) << offerId << " closes";
        ASSERT_TRUE(RunUntil([&] { return Hud()->m_offerButtonContainer->activeSelf(); }, 60)) << "the column is back after " << offerId;
    };
    closeShownOffer("offer_starter_pack", Popups::Popup::OfferStarterPack);
    ASSERT_TRUE(RunUntil([&] { return waveEnds.size() == 1; }, 600));
    CloseShownPopups();

    auto* hud = Hud();
    ASSERT_EQ(hud->Buttons().size(), 2u) << "the two offers on sale that name a button";
    auto* pack = hud->Buttons().at("offer_starter_pack");
    auto* noAds = hud->Buttons().at("offer_no_ads");
    EXPECT_TRUE(pack->m_timerObject->activeSelf()) << "the pack is timed: its button counts down";
    EXPECT_FALSE(noAds->m_timerObject->activeSelf()) << "an offer without an end shows no countdown";
    const Engine::Rect top = pack->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect below = noAds->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(below.center().x, top.center().x);
    EXPECT_GT(below.center().y, top.center().y + top.height / 2) << "the lower-priority offer stands under the other";

    ClickUI(pack->m_offerButton->gameObject());
    closeShownOffer("offer_starter_pack", Popups::Popup::OfferStarterPack);
    ClickUI(noAds->m_offerButton->gameObject());
    closeShownOffer("offer_no_ads", Popups::Popup::OfferNoAds);

    // The pack's two days end while the park plays: its button goes, the no-ads one moves up.
    MoveGameClockTo(kServerTimeMs + 2 * 86400 * 1000LL + 60 * 1000LL);
    ASSERT_TRUE(RunUntil([&] { return hud->Buttons().count("offer_starter_pack") == 0; }, 600)) << "an ended offer leaves the column";
    ASSERT_EQ(hud->Buttons().count("offer_no_ads"), 1u);
    Engine::World::Instance().RunFrames(2);
    const Engine::Rect moved = noAds->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(moved.center().y, top.center().y) << "the column closes up";
    ClickUI(noAds->m_offerButton->gameObject());
    closeShownOffer("offer_no_ads", Popups::Popup::OfferNoAds);
}

// The park's welcome and the starter pack come up together; the welcome closed
// first asks for a new wave while the pack is still up: closing the pack then
// must not bring it back, neither in this visit nor when the game is killed
// right after and started again.
TEST_F(OffersChain, TheStarterPackClosedStaysClosedThroughASecondWaveAndAKilledRun) {
    PrepareSave([](Progress::ProgressData& p) { p.currentParkData->welcomePopupShown = false; });
    TestSupport::EventRecorder<GameEvents::SetupOfferContentEvent> setups;
    Relaunch();
    auto shownPack = [&]() -> Shops::OfferAutoTriggeredPopup* {
        auto* root = BaseParks() ? BaseParks()->TryResolve<Popups::PopupController>()->m_root : nullptr;
        auto* shown = root ? root->GetComponentInChildren<Shops::OfferAutoTriggeredPopup>(false) : nullptr;
        return shown && shown->IsShown() && shown->OfferId() == "offer_starter_pack" ? shown : nullptr;
    };
    // The park's welcome comes first; the pack waits behind it. The player closes the welcome with its button.
    auto* welcome = Shown<Screens::WelcomePopup>();
    ASSERT_NE(welcome, nullptr) << "the park's welcome came";
    EXPECT_EQ(shownPack(), nullptr);
    ClickUI(welcome->m_button->gameObject());
    Shops::OfferAutoTriggeredPopup* pack = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (pack = shownPack()) != nullptr; }, 1200)) << "the starter pack opens by itself";
    Engine::World::Instance().RunFrames(120);  // the new wave is asked and answered
    Engine::Ref<Engine::GameObject> object(pack->gameObject());
    ASSERT_TRUE(object && object->activeSelf());
    ClickUI(pack->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !object || !object->activeSelf(); }, 600));
    Engine::World::Instance().RunFrames(60);
    EXPECT_TRUE(!object || !object->activeSelf()) << "the closed pack came back at once";
    EXPECT_EQ(setups.size(), 1u);

    // Killed right after, with no save of its own at the end: the close is on the disk already.
    Kill();
    Relaunch();
    EXPECT_FALSE(RunUntil([&] { return shownPack() != nullptr; }, 900)) << "the pack pops up again at the next start";
    EXPECT_EQ(Project<Progress::IPlayerService>()->Offers().autoTriggeredOfferShown->at("offer_starter_pack"), 1);
}

TEST_F(OffersChain, VisitorsInAListedMoodTossGemsIntoThePiggyBankUpToItsMaximum) {
    // The jar shows "Laughing"; settings: 1 gem per toss, 3 in the jar's own mood, at most 500.
    PrepareSave([](Progress::ProgressData& p) {
        p.currentParkData->piggyShown = true;
        p.currentParkData->piggyAcumulatedGems = 20;
        p.currentParkData->piggyLastEmotion = Visitors::EmotionCriticalState::Laughing;
        p.currentParkData->piggyLastEmotionTime = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs);
    }, true);
    Relaunch();
    MarkOffersShown();
    Shops::PiggyBank* piggy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* object = Engine::GameObject::Find("PiggyBank");
        piggy = object ? object->GetComponent<Shops::PiggyBank>() : nullptr;
        return piggy && piggy->isActiveAndEnabled();
    }, 600));
    TestSupport::EventRecorder<GameEvents::PiggyBankFullEvent> full;
    auto content = [&] { return Save().currentParkData->piggyAcumulatedGems; };
    // A visitor of the park laughs and walks into the jar's reach.
    std::set<Visitors::VisitorGeneric*> tried;
    auto laughingVisitor = [&]() -> Visitors::VisitorGeneric* {
        Visitors::VisitorGeneric* found = nullptr;
        RunUntil([&] {
            for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
                auto* v = go->activeInHierarchy() ? go->GetComponent<Visitors::VisitorGeneric>() : nullptr;
                if (!v || !v->GetMood() || tried.count(v)) continue;
                if (v->GetMood()->GetCriticalState() == Visitors::EmotionCriticalState::None) v->GetMood()->SetValue(Visitors::MoodComponent::Fun, 100.f);
                if (!v->CanTossGem({Visitors::EmotionCriticalState::Laughing})) continue;
                found = v;
                return true;
            }
            return false;
        }, 1200);
        return found;
    };
    auto walkIn = [&](Visitors::VisitorGeneric* v) { v->transform()->SetPosition(piggy->transform()->position()); };

    // Held in the jar's reach until it tosses; a visitor taken by a ride or a queue meanwhile is
    // left for another one.
    Visitors::VisitorGeneric* first = nullptr;
    for (int attempt = 0; attempt < 4 && content() == 20; ++attempt) {
        first = laughingVisitor();
        ASSERT_NE(first, nullptr);
        tried.insert(first);
        RunUntil([&] { walkIn(first); return content() > 20; }, 120);
    }
    ASSERT_GT(content(), 20) << "the jar's trigger hands the visitor to the bank";
    EXPECT_EQ(content(), 23) << "a visitor in the jar's own mood tosses 3 gems";
    Engine::World::Instance().RunFrames(120);
    walkIn(first);
    Engine::World::Instance().RunFrames(120);
    EXPECT_EQ(content(), 23) << "a visitor tosses once";

    // Near the top a toss is cut to the room left, and the full jar takes no more.
    Save().currentParkData->piggyAcumulatedGems = 498;
    auto* second = laughingVisitor();
    ASSERT_NE(second, nullptr);
    // The trigger's road is proven above; this toss is handed to the jar as its trigger hands it.
    walkIn(second);
    EXPECT_EQ(piggy->TryToTossGem(second), 2) << "the toss is cut to the room left";
    EXPECT_EQ(content(), 500);
    ASSERT_TRUE(RunUntil([&] { return full.size() == 1; }, 600)) << "the landed gem fills the jar";
    auto* third = laughingVisitor();
    ASSERT_NE(third, nullptr);
    walkIn(third);
    Engine::World::Instance().RunFrames(240);
    EXPECT_EQ(content(), 500);
    EXPECT_TRUE(third->GetMood() && !piggy->CanTossGem(third)) << "no visitor tosses into a full jar";

    // The full jar opens its popup by itself in the main park; the HUD's button stays for it once the popup is gone.
    auto* holder = Engine::GameObject::Find("PiggyBankHUD");
    auto* piggyHud = holder ? holder->GetComponent<Screens::PiggyBankHUDController>() : nullptr;
    ASSERT_NE(piggyHud, nullptr);
    auto* popup = Shown<Shops::PiggyBankPopUp>();
    ASSERT_NE(popup, nullptr) << "a full jar asks to be broken";
    EXPECT_FALSE(piggyHud->ButtonShown()) << "the button steps aside under the jar's popup";
    Engine::Ref<Engine::GameObject> popupObject(popup->gameObject());
    popup->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return !popupObject || !popupObject->activeSelf(); }, 600));
    ASSERT_TRUE(RunUntil([&] { return piggyHud->ButtonShown(); }, 60)) << "the full jar's button shows";
    ClickUI(piggyHud->m_piggyButtonHUD);
    popup = Shown<Shops::PiggyBankPopUp>();
    ASSERT_NE(popup, nullptr) << "the button opens the jar's popup";
    const int64_t gems = Gems();
    ClickUI(popup->m_buyButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Gems() > gems; }, 3000)) << "the payment's answer breaks the jar";
    EXPECT_EQ(content(), 0);
    Engine::World::Instance().RunFrames(120);
    EXPECT_FALSE(piggyHud->ButtonShown()) << "a broken jar takes its button";
}

TEST_F(OffersChain, TheRollerCoastersPremiumSlotIsOfferedBoughtAndBuilt) {
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        for (const char* area : {"main_area_2", "main_area_3"})
            if (!Progress::ListContains(areas, std::string(area))) areas->push_back(area);
    }, true);
    Relaunch();
    // Two rides stand in the park: the roller coaster is on sale in its slot.
    auto* slot = ParksSystem::SlotsManager::GetSlotByIndex(12);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(RunUntil([&] { return slot->gameObject()->activeInHierarchy(); }, 600)) << "the premium slot shows its offer";
    ASSERT_TRUE(slot->IsPremium());

    slot->OnTap();
    auto* offer = Shown<Shops::OfferPopup>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Sold(), Shops::Purchase::RollercoasterOffer);
    ClickUI(offer->m_purchaseButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Save().currentParkData->IsAttractionPlaced("ride_rollercoaster"); }, 3000));
    EXPECT_EQ(Save().currentParkData->placedBuildings->at("ride_rollercoaster"), "Slot 12");
    EXPECT_TRUE(Project<Progress::IPlayerService>()->Purchases().IsPurchased(Shops::Purchase::RollercoasterOffer));
}

// The tower's and the volcano's premium slots sell them through their own offer popups.
TEST_F(OffersChain, TheTowersAndTheVolcanosPremiumSlotsAreOfferedBoughtAndBuilt) {
    struct Row {
        int slot;
        const char* slotName;
        const char* building;
        Popups::Popup popup;
        Shops::Purchase purchase;
        std::map<std::string, std::string> titles;  // by language
    };
    const std::vector<Row> rows{
        {16, "Slot 16", "tower", Popups::Popup::TowerOffer, Shops::Purchase::TowerOffer,
         {{"English", "Drop Tower"}, {"Chinese Simplified", "跳楼机"}}},
        {20, "Slot 20", "volcano", Popups::Popup::VolcanoOffer, Shops::Purchase::VolcanoOffer,
         {{"English", "Volcano"}, {"Chinese Simplified", "火山"}}}};
    const auto language = VModules::Localization::Localization::language();
    ASSERT_TRUE(language);
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        for (const char* area : {"main_area_2", "main_area_3", "main_area_4", "main_area_5"})
            if (!Progress::ListContains(areas, std::string(area))) areas->push_back(area);
    }, true);
    Relaunch();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.building);
        auto* slot = ParksSystem::SlotsManager::GetSlotByIndex(row.slot);
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(RunUntil([&] { return slot->gameObject()->activeInHierarchy(); }, 600)) << "the premium slot shows its offer";
        ASSERT_TRUE(slot->IsPremium());
        CloseShownPopups();  // what the first ride's building left up
        slot->OnTap();
        auto* offer = Shown<Shops::OfferPopup>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->type, row.popup);
        EXPECT_EQ(offer->Sold(), row.purchase);
        auto* title = offer->transform()->Find("Panel/Title");
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(row.titles.count(language->name)) << "a language this test does not know";
        EXPECT_EQ(title->gameObject()->GetComponent<Engine::UI::Text>()->text(), row.titles.at(language->name));
        ClickUI(offer->m_purchaseButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Save().currentParkData->IsAttractionPlaced(row.building); }, 3000));
        EXPECT_EQ(Save().currentParkData->placedBuildings->at(row.building), row.slotName);
        EXPECT_TRUE(Project<Progress::IPlayerService>()->Purchases().IsPurchased(row.purchase));
        Engine::World::Instance().RunFrames(60);
    }
}

// The jar over the park: its content and its tier's text (in the language of
// the moment), the face of its emotion, its animator eating while gems fly in
// and resting in its tier's state afterwards, the effect of a new tier; a
// finger on the jar opens its popup, where a jar above the minimum but not full
// can be broken.
TEST_F(OffersChain, ThePiggyBankShowsItsContentTierAndEmotionAndATapOnItBreaksAJarAboveTheMinimum) {
    PrepareSave([](Progress::ProgressData& p) {
        p.currentParkData->piggyShown = true;
        p.currentParkData->piggyAcumulatedGems = 120;  // above the minimum of 100, below the maximum of 500
        p.currentParkData->piggyLastEmotion = Visitors::EmotionCriticalState::Laughing;
        p.currentParkData->piggyLastEmotionTime = Engine::DateTime::FromUnixMilliseconds(kServerTimeMs);
    }, true);
    Relaunch();
    MarkOffersShown();
    Shops::PiggyBank* piggy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* object = Engine::GameObject::Find("PiggyBank");
        piggy = object ? object->GetComponent<Shops::PiggyBank>() : nullptr;
        return piggy && piggy->isActiveAndEnabled();
    }, 600));
    auto tr = [](const char* key) { return VModules::Localization::Localization::GetTranslation(key); };
    ASSERT_NE(piggy->ContentLabel(), nullptr);
    ASSERT_NE(piggy->TierText(), nullptr);
    EXPECT_EQ(piggy->ContentLabel()->m_currencyText->text().find("120") != std::string::npos, true)
        << piggy->ContentLabel()->m_currencyText->text();
    EXPECT_EQ(piggy->TierText()->text(), tr("PIGGY_BANK_BREAK_IT"));
    auto* face = piggy->m_emotionSprite->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->sprite(), nullptr);
    EXPECT_EQ(face->sprite()->name(),
              Visitors::VisitorMoodSettings::Default().GetSpriteForCritical(Visitors::EmotionCriticalState::Laughing));
    ASSERT_TRUE(RunUntil([&] { return piggy->AnimatorState() == Shops::PiggyBank::m_idle_B; }, 60)) << piggy->AnimatorState();
    EXPECT_TRUE(piggy->m_postVisual->activeSelf());
    EXPECT_EQ(piggy->TierEffectsPlayed(), 0) << "the start shows its tier without the effect";

    // A laughing visitor tosses: the jar eats until the gems land, then rests in its tier again.
    auto content = [&] { return Save().currentParkData->piggyAcumulatedGems; };
    Visitors::VisitorGeneric* tosser = nullptr;
    for (int attempt = 0; attempt < 6 && content() == 120; ++attempt) {
        RunUntil([&] {
            for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
                auto* v = go->activeInHierarchy() ? go->GetComponent<Visitors::VisitorGeneric>() : nullptr;
                if (!v || !v->GetMood() || v == tosser) continue;
                if (v->GetMood()->GetCriticalState() == Visitors::EmotionCriticalState::None) v->GetMood()->SetValue(Visitors::MoodComponent::Fun, 100.f);
                if (!v->CanTossGem({Visitors::EmotionCriticalState::Laughing})) continue;
                tosser = v;
                return true;
            }
            return false;
        }, 1200);
        ASSERT_NE(tosser, nullptr);
        RunUntil([&] {
            tosser->transform()->SetPosition(piggy->transform()->position());
            return content() > 120;
        }, 120);
    }
    ASSERT_GT(content(), 120);
    if (piggy->GemsInFlight() > 0) {
        EXPECT_EQ(piggy->AnimatorState(), Shops::PiggyBank::m_eat_B) << "eating while the gems fly";
    }
    // It rests a tenth of a second after the last gem lands; other laughing visitors may toss
    // meanwhile, so it is given time until nothing flies and it rests.
    EXPECT_TRUE(RunUntil([&] { return piggy->GemsInFlight() == 0 && piggy->AnimatorState() == Shops::PiggyBank::m_idle_B; }, 600))
        << "resting once the last gem landed, still " << piggy->AnimatorState() << " with " << piggy->GemsInFlight() << " in flight";
    EXPECT_NE(piggy->ContentLabel()->m_currencyText->text().find(std::to_string(content())), std::string::npos);

    // The tier's text follows the language.
    VModules::Localization::Localization::SetLanguage("English");
    EXPECT_EQ(piggy->TierText()->text(), tr("PIGGY_BANK_BREAK_IT"));
    EXPECT_NE(piggy->TierText()->text(), std::string());
    auto* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 at = piggy->transform()->position();
    EventManagerRaiseCamera(at);
    if (const char* shot = std::getenv("BF_PIGGY_SHOT")) {
        Engine::World::Instance().RunFrames(10);
        Engine::Window::Main()->SaveScreenshot(std::string(shot) + "-en.png");
    }
    VModules::Localization::Localization::SetLanguage("Chinese Simplified");
    EXPECT_EQ(piggy->TierText()->text(), tr("PIGGY_BANK_BREAK_IT"));
    if (const char* shot = std::getenv("BF_PIGGY_SHOT")) {
        Engine::World::Instance().RunFrames(10);
        Engine::Window::Main()->SaveScreenshot(std::string(shot) + "-zh.png");
    }

    // A finger on the jar opens its popup; a jar above the minimum but not full is broken there.
    Engine::World::Instance().RunFrames(2);
    const Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(at);
    Click(static_cast<int>(screen.x), Engine::Window::Main()->height() - static_cast<int>(screen.y));
    auto* popup = Shown<Shops::PiggyBankPopUp>();
    ASSERT_NE(popup, nullptr) << "a tap on the jar opens its popup";
    ASSERT_TRUE(popup->m_buyButton->gameObject()->activeSelf());
    const int64_t gems = Gems();
    const int32_t jar = content();
    ClickUI(popup->m_buyButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Gems() > gems; }, 3000)) << "the payment's answer breaks the jar";
    EXPECT_EQ(Gems(), gems + jar);
    EXPECT_EQ(content(), 0);
    EXPECT_EQ(piggy->TierText()->text(), tr("PIGGY_BANK_SAVED"));
    EXPECT_EQ(piggy->TierEffectsPlayed(), 1) << "the broken jar drops a tier: its effect plays once";
    EXPECT_TRUE(RunUntil([&] { return piggy->AnimatorState() == Shops::PiggyBank::m_idle_A; }, 60));

    // At its maximum the jar is full: its text, its state, the coin slot hidden.
    Save().currentParkData->piggyAcumulatedGems = 500;
    piggy->OnGemEaten();
    EXPECT_EQ(piggy->TierText()->text(), tr("PIGGY_BANK_FULL"));
    EXPECT_EQ(piggy->AnimatorState(), Shops::PiggyBank::m_idle_C);
    EXPECT_FALSE(piggy->m_postVisual->activeSelf());
    EXPECT_EQ(piggy->TierEffectsPlayed(), 2);
}

TEST_F(OffersChain, ThePiggyBankIsBrokenThroughItsPopupAndPaysItsContentAndBonusOncePerPurchase) {
    PrepareSave([](Progress::ProgressData& p) {
        p.currentParkData->piggyShown = true;
        p.currentParkData->piggyAcumulatedGems = 120;
    }, true);
    Relaunch();
    MarkOffersShown();
    Shops::PiggyBank* piggy = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* object = Engine::GameObject::Find("PiggyBank");
        piggy = object ? object->GetComponent<Shops::PiggyBank>() : nullptr;
        return piggy && piggy->isActiveAndEnabled();
    }, 600));
    auto* draggable = piggy->GetComponent<ParksSystem::Draggable>();
    ASSERT_NE(draggable, nullptr);

    // Settings: bonus 20 per earlier purchase, paid in gems.
    const std::vector<std::pair<int32_t, int64_t>> purchases{{120, 120}, {130, 150}};
    for (const auto& [content, paid] : purchases) {
        Save().currentParkData->piggyAcumulatedGems = content;
        draggable->OnTap();
        auto* popup = Shown<Shops::PiggyBankPopUp>();
        ASSERT_NE(popup, nullptr) << "a tap on the jar opens its popup";
        ASSERT_TRUE(popup->m_buyButton->gameObject()->activeSelf()) << "above the minimum the jar can be broken";
        const int64_t gems = Gems();
        // Held before the purchase: the popup may be gone by the time the payment answers.
        Engine::Ref<Engine::GameObject> object(popup->gameObject());
        ClickUI(popup->m_buyButton->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Gems() > gems; }, 3000)) << "the payment's answer breaks the jar";
        // The jar's gems burst where they were tossed in: the shared gems-collect effect, pooled.
        const std::string& burst = Shops::PiggyBank::GemsBurstAddress();
        ASSERT_FALSE(burst.empty());
        Engine::GameObject* played = nullptr;
        for (auto* child : piggy->transform()->children())
            if (child->gameObject()->name() == "GemsCollectParticles") played = child->gameObject();
        ASSERT_NE(played, nullptr) << "content " << content;
        auto* particles = played->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        EXPECT_TRUE(particles->isPlaying());
        Engine::World::Instance().RunFrames(120);
        auto free = VFX::VFXPool::Instance()->FreeInstances(burst);
        EXPECT_NE(std::find(free.begin(), free.end(), played), free.end()) << "the burst went back to the pool";
        EXPECT_EQ(Gems(), gems + paid) << "content " << content << " and its bonus, once";
        EXPECT_EQ(Save().currentParkData->piggyAcumulatedGems, 0) << "the jar is empty";
        ASSERT_TRUE(RunUntil([&] { return !object || !object->activeSelf(); }));
    }
    EXPECT_EQ(Save().currentParkData->piggyOpenedTimes, 2);
}

TEST_F(OffersChain, AVIPPassBoughtFromTheClubsButtonBringsItsDailyGemsOnItsTimer) {
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        if (!Progress::ListContains(areas, std::string("main_area_2"))) areas->push_back("main_area_2");
    }, true);
    TestSupport::EventRecorder<Shops::ToggleVIPButtonHUD> toggles;
    Launch(true, kServerTimeMs);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    MarkOffersShown();
    CloseThePassStart();
    auto* hud = VipHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hud->ButtonShown(); }, 600)) << "the VIP area is reached: the club shows its button";
    ASSERT_FALSE(toggles.events.empty());
    EXPECT_TRUE(toggles.events.back().state);
    auto* vip = Project<Shops::IVIPClubManager>();
    ASSERT_EQ(vip->VIPStatus(), Shops::VIPStates::Available);
    auto* building = VipBuilding();
    ASSERT_NE(building, nullptr) << "the club's building stands in the second area";
    EXPECT_TRUE(building->m_vipNotification->activeSelf()) << "the open club's notice";
    EXPECT_FALSE(building->m_dailyGemsCollectVisuals->activeSelf());

    ClickUI(hud->m_vipButtonObject);
    auto* passes = Shown<Shops::DoubleOfferPopup>();
    ASSERT_NE(passes, nullptr) << "the club's button opens the passes";
    EXPECT_EQ(passes->Type(), Popups::Popup::VIPPassesPopUp);
    ASSERT_EQ(passes->m_offersIds, (std::vector<std::string>{"VIP_Pass_1", "VIP_Pass_2"}));
    auto* golden = passes->m_passesOnPopup.at(1);
    EXPECT_EQ(golden->m_offerTitle->text(), "黄金通行证");
    EXPECT_EQ(golden->m_offerSubtitle->text(), "30天");
    EXPECT_EQ(golden->m_rewardItems.at(0)->m_rewardText->text(), "50 钻石");
    EXPECT_EQ(golden->m_rewardItems.at(1)->m_rewardText->text(), "每天25钻石");
    EXPECT_EQ(golden->m_rewardItems.at(2)->m_rewardText->text(), "黄金大门") << "the gate by its name in the player's language";
    EXPECT_EQ(golden->m_rewardItems.at(3)->m_rewardText->text(), "建造时间缩短至75%");
    EXPECT_EQ(passes->m_passesOnPopup.at(0)->m_offerTitle->text(), "白银通行证");
    int64_t gems = Gems();
    ClickUI(golden->m_purchaseButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return vip->VIPStatus() == Shops::VIPStates::Acquired; }, 3000)) << "the payment's answer starts the pass";
    Engine::World::Instance().RunFrames(60);
    EXPECT_EQ(Gems(), gems + 50) << "the pass's own reward, once";
    EXPECT_EQ(Save().dailyGemsValue, 25);
    EXPECT_EQ(Save().parkGateId.value_or(""), "Golden");
    EXPECT_FLOAT_EQ(Save().buildingSpeed, 0.75f);
    EXPECT_EQ(vip->AvailableDailyGems(), 0) << "no full VIP day has passed";
    EXPECT_FALSE(hud->ButtonShown()) << "a running pass takes the club's button";
    EXPECT_FALSE(toggles.events.back().state);
    EXPECT_FALSE(building->m_vipNotification->activeSelf());
    EXPECT_TRUE(building->m_dailyGemsTimer->gameObject()->activeSelf()) << "the building counts down to the first day's gems";

    // A VIP day later the day's gems wait at the club's building.
    MoveGameClockTo(kServerTimeMs + 86400 * 1000LL + 60 * 1000LL);
    ASSERT_TRUE(RunUntil([&] { return vip->AvailableDailyGems() == 25; }, 1200)) << "the VIP day's timer brings its gems";
    EXPECT_EQ(building->CachedGems(), 25);
    EXPECT_TRUE(building->m_dailyGemsCollectVisuals->activeSelf());
    EXPECT_FALSE(building->m_dailyGemsTimer->gameObject()->activeSelf());

    // The next visit: the button stays hidden while the pass runs; the building shows its status and pays the day.
    Stop();
    Launch(true, kServerTimeMs + 86400 * 1000LL + 2 * 60 * 1000LL);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    CloseThePassStart();
    vip = Project<Shops::IVIPClubManager>();
    ASSERT_TRUE(RunUntil([&] { return vip->VIPStatus() == Shops::VIPStates::Acquired; }, 600));
    hud = VipHud();
    EXPECT_FALSE(hud->ButtonShown());
    EXPECT_EQ(vip->AvailableDailyGems(), 25) << "the day's gems wait across the restart";
    building = VipBuilding();
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(RunUntil([&] { return building->m_dailyGemsCollectVisuals->activeSelf(); }, 120));
    // What greets a return a day later (the offline income) is closed, as a player does, before the park is tapped.
    CloseShownPopups();
    building->GetComponent<ParkBuildings::VIPClubDraggable>()->OnTap();
    auto* status = Shown<Shops::VIPStatusInfoPopup>();
    ASSERT_NE(status, nullptr) << "while a pass runs the club's building shows its status";
    EXPECT_TRUE(status->m_goldPass.m_timer->gameObject()->activeSelf());
    EXPECT_FALSE(status->m_goldPass.m_purchaseButton->activeSelf());
    EXPECT_TRUE(status->m_silverPass.m_purchaseButton->activeSelf()) << "the other pass is still on sale";
    Engine::Ref<Engine::GameObject> statusObject(status->gameObject());
    status->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return !statusObject || !statusObject->activeSelf(); }, 600));
    gems = Gems();
    ClickUI(building->m_collectDailyGemsButton->gameObject());
    EXPECT_EQ(Gems(), gems + 25) << "the building pays the day's gems";
    EXPECT_EQ(vip->AvailableDailyGems(), 0);
    EXPECT_FALSE(building->m_dailyGemsCollectVisuals->activeSelf());
    EXPECT_TRUE(building->m_dailyGemsTimer->gameObject()->activeSelf()) << "the countdown to the next day's gems";
    building->CollectGems();
    EXPECT_EQ(Gems(), gems + 25) << "a day's gems are paid once";
    Stop();

    // Past the pass's end: the club is open again, its button back, the gate and speed back to normal.
    Launch(true, kServerTimeMs + 31 * 86400 * 1000LL);
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    RunUntil([&] { return Project<Shops::IVIPClubManager>()->VIPStatus() == Shops::VIPStates::Available && Save().parkGateId.value_or("") == "Normal"; }, 600);
    EXPECT_EQ(Project<Shops::IVIPClubManager>()->VIPStatus(), Shops::VIPStates::Available);
    EXPECT_EQ(Save().parkGateId.value_or(""), "Normal");
    EXPECT_FLOAT_EQ(Save().buildingSpeed, 1.0f);
    EXPECT_EQ(Project<Shops::IVIPClubManager>()->AvailableDailyGems(), 29 * 25) << "the days not collected are still due, never more than the pass";
    EXPECT_TRUE(RunUntil([&] { return VipHud() && VipHud()->ButtonShown(); }, 600)) << "the ended pass brings the club's button back";
}

// The club opens with its area: the area bought in the park shows the club's button and building.
TEST_F(OffersChain, TheVIPClubOpensWithItsAreaWhoseBuildingAndButtonThenShow) {
    PrepareSave(nullptr, true);
    TestSupport::EventRecorder<Shops::ToggleVIPButtonHUD> toggles;
    Relaunch();
    MarkOffersShown();
    ASSERT_FALSE(Save().currentParkData->IsAreaUnlocked("main_area_2"));
    auto* hud = VipHud();
    ASSERT_NE(hud, nullptr);
    Engine::World::Instance().RunFrames(60);
    EXPECT_FALSE(hud->ButtonShown()) << "before its area the club is closed";
    ASSERT_FALSE(toggles.events.empty());
    EXPECT_FALSE(toggles.events.back().state);
    EXPECT_EQ(VipBuilding(), nullptr) << "the building stands in the area not yet bought";
    Project<Currencies::IPlayerCurrencyManager>()->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    ASSERT_TRUE(Actions::ExpandArea(Actions::ActionContext::From(*BaseParks()), "main_area_2").Execute().Done());
    EXPECT_TRUE(RunUntil([&] { return hud->ButtonShown(); }, 600)) << "the bought area opens the club";
    EXPECT_TRUE(toggles.events.back().state);
    ParkBuildings::VIPBuilding* building = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (building = VipBuilding()) != nullptr; }, 600)) << "the club's building shows with its area";
    EXPECT_TRUE(building->m_vipNotification->activeSelf());
}

// The shop's token-booster tile reads its booster's multiplier and shows its duration in its banner.
TEST_F(OffersChain, TheShopsBoosterTileShowsItsMultiplierAndItsDuration) {
    PrepareSave(nullptr, true);
    Relaunch();
    MarkOffersShown();
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Shop, .force = false, .reason = Popups::PopupReason::Shop});
    auto* shop = Shown<Screens::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    Shops::ShopItemElement* booster = nullptr;
    for (auto* element : shop->Elements())
        if (auto* tile = element ? element->GetComponent<Shops::ShopItemElement>() : nullptr)
            if (tile->Item() && tile->Item()->id == "shop_token_booster_1") booster = tile;
    ASSERT_NE(booster, nullptr) << "the main park's shop sells the token booster";
    EXPECT_EQ(booster->m_descriptionText->text(), "x2");  // reward_token_booster_1: Token{2;1 h}
    ASSERT_NE(booster->m_bannerText, nullptr);
    // (The list shows a page at a time: the tile itself may wait on another page.)
    EXPECT_TRUE(booster->m_bannerText->gameObject()->activeSelf());
    EXPECT_TRUE(booster->m_bannerText->transform()->parent()->gameObject()->activeSelf()) << "the banner's plate";
    EXPECT_FALSE(booster->m_bannerText->text().empty());
    if (const char* shot = std::getenv("BF_SHOP_SHOT")) {
        // The tile brought into view: the list scrolled until it stands in the window.
        for (const char* language : {"Chinese Simplified", "English"}) {
            VModules::Localization::Localization::SetLanguage(language);
            Engine::World::Instance().RunFrames(60);  // the shop faded in, its words written again
            Engine::Window::Main()->SaveScreenshot(std::string(shot) + "-" + (language[0] == 'C' ? "zh" : "en") + ".png");
        }
        VModules::Localization::Localization::SetLanguage("Chinese Simplified");
    }
}

// The club's tile in the shop: listed while the club is open to join, it opens the passes over the
// shop, and a pass bought there takes it out of the list; a shop opened while the pass runs lists none.
TEST_F(OffersChain, TheVIPClubsShopTileOpensThePassesAndGoesOnceAPassRuns) {
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        if (!Progress::ListContains(areas, std::string("main_area_2"))) areas->push_back("main_area_2");
    }, true);
    Relaunch();
    MarkOffersShown();
    CloseThePassStart();
    ASSERT_TRUE(RunUntil([&] { return VipHud() && VipHud()->ButtonShown(); }, 600));
    auto* hud = VipHud();
    auto vipTile = [](Screens::ShopPopup* shop) -> Shops::VIPShopItemElement* {
        for (auto* element : shop->Elements())
            if (auto* tile = element ? element->GetComponent<Shops::VIPShopItemElement>() : nullptr) return tile;
        return nullptr;
    };
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Shop, .force = false, .reason = Popups::PopupReason::Shop});
    auto* shop = Shown<Screens::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    auto* tile = vipTile(shop);
    ASSERT_NE(tile, nullptr) << "the club's row is on sale in the shop";
    EXPECT_EQ(tile->m_headerText->text(), "VIP俱乐部");
    EXPECT_EQ(tile->m_currencyItemText->text(), "查看通行证");
    Engine::Ref<Engine::GameObject> tileObject(tile->gameObject());
    tile->m_priceButton->OnTap().Invoke();
    auto* passes = Shown<Shops::DoubleOfferPopup>();
    ASSERT_NE(passes, nullptr) << "the tile opens the passes";
    EXPECT_EQ(passes->Type(), Popups::Popup::VIPPassesPopUp);
    // The season pass is over: the entrance wears the gate the VIP pass names.
    Save().passFinish = true;
    ParksSystem::MainEntranceVisuals* entrance = nullptr;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* e = go->GetComponent<ParksSystem::MainEntranceVisuals>()) entrance = e;
    ASSERT_NE(entrance, nullptr);
    auto gateShown = [&](ParksSystem::ParkGates id) {
        for (const auto& gate : entrance->m_gatesVisuals)
            if (gate.gateId == id) return gate.m_gateRef && gate.m_gateRef->activeSelf();
        return false;
    };
    ClickUI(passes->m_passesOnPopup.at(0)->m_purchaseButton->gameObject());
    auto* vip = Project<Shops::IVIPClubManager>();
    ASSERT_TRUE(RunUntil([&] { return vip->VIPStatus() == Shops::VIPStates::Acquired; }, 3000));
    EXPECT_EQ(Save().vipPassPurchasedId.value_or(""), "VIP_Pass_1");
    EXPECT_TRUE(gateShown(ParksSystem::ParkGates::Silver)) << "the silver pass's gate shows at once";
    EXPECT_FALSE(gateShown(ParksSystem::ParkGates::Normal));
    EXPECT_TRUE(RunUntil([&] { return !tileObject; }, 120)) << "a running pass takes the tile out of the shop";
    if (auto* open = Shown<Screens::ShopPopup>()) {
        Engine::Ref<Engine::GameObject> shopObject(open->gameObject());
        open->HidePopup();
        ASSERT_TRUE(RunUntil([&] { return !shopObject || !shopObject->activeSelf(); }, 600));
    }
    EXPECT_FALSE(hud->ButtonShown()) << "the pass bought while the shop covered the HUD takes the club's button too";
    VEventManager::EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Shop, .force = false, .reason = Popups::PopupReason::Shop});
    shop = Shown<Screens::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(vipTile(shop), nullptr) << "while the pass runs the shop does not list the club";

    // The developer tools: a day of the pass moved back brings a day's gems; the status removed opens the club again.
    VEventManager::EventManager::Instance().Raise(Shops::ForceVIPDailyGems());
    EXPECT_EQ(vip->AvailableDailyGems(), 10) << "the silver pass's day";
    VEventManager::EventManager::Instance().Raise(Shops::ForceRemoveVIPStatus());
    EXPECT_EQ(vip->VIPStatus(), Shops::VIPStates::Available);
    EXPECT_EQ(Save().vipPassPurchasedId, std::nullopt);
    EXPECT_TRUE(hud->ButtonShown()) << "the club's button is back";
    EXPECT_TRUE(gateShown(ParksSystem::ParkGates::Normal)) << "the entrance's own gate is back";
}

// The built-in data with the configuration edited, in a folder of the test's own.
class EditedConfigOffersChain : public OffersChain {
protected:
    void UseConfig(const std::function<void(nlohmann::json&)>& edit) {
        namespace fs = std::filesystem;
        m_previousData = Engine::Paths::DataDir();
        m_data = m_dir.parent_path() / (m_dir.filename().string() + "-data");
        fs::remove_all(m_data);
        fs::create_directories(m_data / "Configs");
        for (const auto& entry : fs::directory_iterator(m_previousData))
            if (entry.path().filename() != "Configs") fs::create_directory_symlink(entry.path(), m_data / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(fs::path(m_previousData) / "Configs"))
            if (entry.path().filename() != "ConfigDataNew.json") {
                if (entry.is_directory())
                    fs::create_directory_symlink(entry.path(), m_data / "Configs" / entry.path().filename());
                else
                    fs::create_symlink(entry.path(), m_data / "Configs" / entry.path().filename());
            }
        std::ifstream in(fs::path(m_previousData) / "Configs/ConfigDataNew.json");
        nlohmann::json document = nlohmann::json::parse(in);
        edit(document);
        std::ofstream(m_data / "Configs/ConfigDataNew.json") << document.dump();
        Engine::Paths::SetDataDir(m_data.string());
    }
    void TearDown() override {
        OffersChain::TearDown();
        if (!m_previousData.empty()) Engine::Paths::SetDataDir(m_previousData);
        if (!m_data.empty()) std::filesystem::remove_all(m_data);
    }
    std::string m_previousData;
    std::filesystem::path m_data;
};

TEST_F(EditedConfigOffersChain, ACycleOfCombinedConditionsIsLoggedOnceAndTheParkPlays) {
    // The starter pack's condition leans on two rows that name each other.
    UseConfig([](nlohmann::json& config) {
        auto& combined = config["offerCombinedConditions"];
        combined.push_back({{"id", "cond_loop_a"}, {"left", "cond_new_player"}, {"logicalOperator", 0}, {"right", "cond_loop_b"}});
        combined.push_back({{"id", "cond_loop_b"}, {"left", ""}, {"logicalOperator", 2}, {"right", "cond_loop_a"}});
        for (auto& offer : config["offers"])
            if (offer["id"] == "offer_starter_pack") offer["conditions"] = "cond_loop_a";
    });
    PrepareSave();
    Engine::Log::Capture log;
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    Relaunch();
    ASSERT_TRUE(RunUntil([&] { return waveEnds.size() == 1; }, 1200)) << "the visit's wave ends: nothing waits on the refused rows";
    EXPECT_EQ(Shown<Shops::OfferAutoTriggeredPopup>(), nullptr) << "an offer behind the cycle is not sold";
    const double before = Engine::Time::timeAsDouble();
    Engine::World::Instance().RunFrames(600);
    EXPECT_GT(Engine::Time::timeAsDouble(), before) << "the park plays on";
    EXPECT_TRUE(LevelStarted());
    EXPECT_EQ(log.Count("form a cycle"), 1u) << "one error for the run, naming the rows";
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "(cond_loop_a -> cond_loop_b -> cond_loop_a)"));
}

// The offer column holds as many offers as the data puts on sale at once. Four and then three
// offers stand in it (the column's most raised to four, two dated offers on sale this week beside
// the starter pack and the no-ads offer), and the drawn frame is read as the long session's gate
// reads it: every offer's button is on the screen and takes a tap at its centre (straight away, or
// once the column's tray is unfolded), and no two tappable HUD controls overlap, in Chinese and in
// English.
TEST_F(EditedConfigOffersChain, TheOfferColumnHoldsFourAndThreeOffersWithNoTwoHudControlsOverlapping) {
    UseConfig([](nlohmann::json& config) {
        config["settings"][0]["maxOffersHud"] = 4;
        nlohmann::json dated;
        for (const auto& offer : config["offers"])
            if (offer["id"] == "offer_halloween") dated = offer;
        // On sale from a week before the test's clock to three weeks after it, for every player of the main park.
        dated["startDate"] = "03/03/2026 00:00:00";
        dated["endDate"] = "03/31/2026 00:00:00";
        dated["conditions"] = "";
        dated["parkActionUnlock"] = "";
        dated["priceIngame"] = 63;  // products the store sells
        dated["priority"] = 3;
        auto week = dated;
        week["id"] = "offer_week_one_time";
        week["offerTemplate"] = "popup_offer_one_time";
        week["buttonTemplate"] = "button_offer_one_time";
        week["priority"] = 2;
        week["priceIngame"] = 64;
        config["offers"].push_back(dated);
        config["offers"].back()["id"] = "offer_week_dated";
        config["offers"].push_back(week);
        for (auto& content : config["parksContent"])
            if (content["id"] == "main") {
                content["offerIds"].push_back("offer_week_dated");
                content["offerIds"].push_back("offer_week_one_time");
            }
    });
    PrepareSave([](Progress::ProgressData& p) {
        auto& areas = p.currentParkData->unlockedAreas;
        if (!Progress::ListContains(areas, std::string("main_area_2"))) areas->push_back("main_area_2");
    });
    TestSupport::EventRecorder<GameEvents::OffersAvailableInSessionProcessedEvent> waveEnds;
    Relaunch();
    CloseThePassStart();
    // The offers that pop up by themselves at the start are closed as they come, until the wave ends.
    for (int round = 0; round < 20 && waveEnds.size() == 0; ++round) {
        CloseShownPopups();
        Engine::World::Instance().RunFrames(60);
    }
    ASSERT_EQ(waveEnds.size(), 1u);
    CloseShownPopups();
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);

    // What the gate fails a run for in the HUD, over the frames drawn while the park shows.
    App::DrawnFrameCheck check({}, {});
    bool english = false;
    std::vector<std::string> findings;
    Engine::UI::SetFrameObserver([&](const std::vector<Engine::UI::ShownGraphic>& shown) {
        for (auto& f : check.Check(shown, Engine::UI::ScreenSize(), english, "ParkCanvas"))
            if (f.rfind("two HUD controls overlap", 0) == 0 || f.rfind("a tappable control is not on top", 0) == 0)
                findings.push_back(std::move(f));
    });
    auto* localization = Project<LocalizationMgr::ILocalizationManager>();
    ASSERT_NE(localization, nullptr);
    auto switchTo = [&](const std::string& language) {
        auto current = [] {
            auto l = VModules::Localization::Localization::language();
            return l ? l->name : std::string();
        };
        for (int step = 0; step < 4 && current() != language; ++step) localization->CycleLanguage();
        ASSERT_EQ(current(), language);
        english = language == "English";
        Engine::World::Instance().RunFrames(60);
    };
    // Each offer's button, tapped where the player taps it, answers at its centre; a folded one after the tray.
    auto reachable = [&](const std::vector<std::string>& offers) {
        for (const auto& id : offers) {
            SCOPED_TRACE(id);
            ASSERT_EQ(hud->Buttons().count(id), 1u) << "no button";
            Engine::GameObject* element = hud->Buttons().at(id)->gameObject();
            Engine::GameObject* button = hud->Buttons().at(id)->m_offerButton->gameObject();
            ASSERT_TRUE(button->activeInHierarchy());
            auto* columns = Engine::GameObject::Find("HudLeftColumn");
            auto* left = columns ? columns->GetComponent<UIWidgets::HudColumn>() : nullptr;
            ASSERT_NE(left, nullptr);
            const bool folded = std::find(left->folded().begin(), left->folded().end(), element) != left->folded().end();
            if (folded && !left->trayOpen()) ClickUI(left->trayButton());
            const Engine::Rect r = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const Engine::Vector2 screen = Engine::UI::ScreenSize();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.x && r.yMax() <= screen.y) << "off the screen";
            const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(r.center());
            bool onIt = false;
            for (auto* t = hit ? hit->transform() : nullptr; t && !onIt; t = t->parent()) onIt = t->gameObject() == button;
            EXPECT_TRUE(onIt) << "its centre is taken by " << (hit ? App::DrawnFrameCheck::PathOf(hit) : std::string("nothing"));
            if (folded) ClickUI(left->trayButton());
        }
    };

    const std::vector<std::string> four{"offer_starter_pack", "offer_no_ads", "offer_week_dated", "offer_week_one_time"};
    ASSERT_EQ(hud->Buttons().size(), 4u) << "the four offers on sale that name a button";
    for (const char* language : {"Chinese Simplified", "English"}) {
        SCOPED_TRACE(language);
        switchTo(language);
        reachable(four);
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings with four offers, the first: " << findings.front();
    findings.clear();

    // The pack's two days end: three offers stand in the column.
    MoveGameClockTo(kServerTimeMs + 2 * 86400 * 1000LL + 60 * 1000LL);
    ASSERT_TRUE(RunUntil([&] { return hud->Buttons().count("offer_starter_pack") == 0; }, 600));
    ASSERT_EQ(hud->Buttons().size(), 3u);
    for (const char* language : {"English", "Chinese Simplified"}) {
        SCOPED_TRACE(language);
        switchTo(language);
        reachable({"offer_no_ads", "offer_week_dated", "offer_week_one_time"});
    }
    Engine::UI::SetFrameObserver(nullptr);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings with three offers, the first: " << findings.front();
    EXPECT_GT(check.framesChecked(), 0u);
}

}  // namespace

// The live offers in the running game, from a save whose opening tutorial is
// done: the starter pack pops up by itself at the park's start, shows its HUD
// button with its countdown, is bought through the publisher's payment and
// delivered once, and its button goes; the premium slot of the main park
// offers its roller coaster once the park holds two rides, which is bought
// from the slot and placed in it.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/GameObject.h"
#include "Game/core/events/EconomyEvents.h"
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
#include "Game/tutorial/director/TutorialController.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"

namespace {

using namespace Bustlefield;

class OffersChain : public TestSupport::InProcessGame {
protected:
    OffersChain() : InProcessGame("offers") {}

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }
    Progress::ProgressData& Save() { return Project<Progress::IPlayerService>()->Progress(); }
    int64_t Gems() { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gems); }
    Screens::OfferHUDController* Hud() {
        auto* holder = Engine::GameObject::Find("OfferHUD");
        return holder ? holder->GetComponent<Screens::OfferHUDController>() : nullptr;
    }

    // A first run leaves a returning player's save: the tutorial done, welcomed, `edit` applied.
    void PrepareSave(const std::function<void(Progress::ProgressData&)>& edit = nullptr, bool starterPackSeen = false) {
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
        if (starterPackSeen) {
            // It popped up as often as it may in earlier runs.
            auto& shown = Project<Progress::IPlayerService>()->Offers().autoTriggeredOfferShown;
            if (!shown) shown.emplace();
            shown->insert_or_assign("offer_starter_pack", 3);
        }
        Project<Progress::IPlayerService>()->Save("test", false);
        Stop();
    }
    void Relaunch() {
        Launch(true);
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

}  // namespace

// The photo booth, the picnic table and the helipad in the running game: the
// start-up chain run in-process into the main park's level file. The teacups
// carry a photo booth past their second exit, the first area a picnic table
// beside the road, and the park a helipad the player may buy.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <any>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/GlyphFigure.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/services/EventParkBuildings.h"
#include "Game/buildings/services/Helipad.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/buildings/services/PicnicTable.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IVisitorLike.h"
#include "Game/parks/ParkLayout.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/ParksServices.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/DI/Context.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/economy/popups/OfferPopup.h"
#include "Game/economy/popups/PurchaseWidgets.h"
#include "Engine/UI/UI.h"
#include "Engine/Core/World.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class WaveServicesChain : public TestSupport::InProcessGame {
protected:
    WaveServicesChain() : InProcessGame("services-wave") {}
    void SetUp() override {
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &WaveServicesChain::OnCurrency));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &WaveServicesChain::OnPopup));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &WaveServicesChain::OnCurrency));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &WaveServicesChain::OnPopup));
        InProcessGame::TearDown();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::PhotoBooth) photoIncome += e.delta;
        if (e.reason == Currencies::CurrencyReason::Like) likeIncome += e.delta;
        if (e.reason == Currencies::CurrencyReason::EntranceIncome) entranceIncome += e.delta;
    }
    void OnPopup(const Popups::OpenPopupRequest& e) { popups.push_back(e.popup); }

    std::vector<Visitors::VisitorGeneric*> Crowd(ParksSystem::ParkLayout* layout) const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* child : layout->transform()->Find("Visitors")->children())
            if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>()) out.push_back(v);
        return out;
    }
    ParksSystem::ParkLayout* Start() {
        Launch();
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); })) return nullptr;
        return Level()->Resolve<ParksSystem::ParkLayout>();
    }

    int64_t photoIncome = 0;
    int64_t likeIncome = 0;
    int64_t entranceIncome = 0;  // the tickets of arrivals, by the entrance or the helipad
    std::vector<Popups::Popup> popups;
};

}  // namespace

TEST_F(WaveServicesChain, CowboyRidersPayForPhotosAndDinersEatAtThePicnicTable) {
    Engine::Log::Capture log;
    auto* layout = Start();
    ASSERT_NE(layout, nullptr);
    // The starting teacups are placed on their slot once the level runs.
    ParkBuildings::PhotoBooth* booth = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (booth = layout->gameObject()->GetComponentInChildren<ParkBuildings::PhotoBooth>(true)); }))
        << "the teacups carry no photo booth";
    auto* table = layout->transform()->Find("Areas/Area 1/Services")->gameObject()->GetComponentInChildren<ParkBuildings::PicnicTable>();
    ASSERT_NE(table, nullptr);
    // The booth's two frames come from the teacups' row: the cowboy hat and a happy mood.
    ASSERT_TRUE(RunUntil([&] { return booth->ActiveFrames().size() == 2 && booth->PhotoBoothPrice() > 0; }))
        << booth->ActiveFrames().size() << " frames, price " << booth->PhotoBoothPrice() << ", ride " << booth->m_buildingId;
    EXPECT_EQ(booth->ActiveFrames()[0].hat, Visitors::HatType::Cowboy);
    EXPECT_EQ(booth->ActiveFrames()[1].moodLevel, 3);
    // The hat frame shows the hat's picture of the game's hat list.
    ASSERT_FALSE(booth->m_frames.empty());
    EXPECT_EQ(booth->m_frames[0]->sprite(), Engine::Sprite::Load("Visitors/Hats/Cowboy"));
    ASSERT_TRUE(RunUntil([&] { return table->Config() != nullptr; }));
    EXPECT_GT(table->BoostSpeed(), 1.f);

    ASSERT_TRUE(OpenTheEntrance(layout));
    bool hatShown = false, seated = false, ateUp = false;
    Visitors::VisitorGeneric* diner = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd(layout)) {
            // Every visitor of this park wears the cowboy hat a mascot would hand out.
            if (v->Hat() != Visitors::HatType::Cowboy && v->gameObject()->activeInHierarchy()) v->SetHat(Visitors::HatType::Cowboy);
            if (auto* figure = v->gameObject()->GetComponentInChildren<Engine::GlyphFigure>(); figure && v->Hat() == Visitors::HatType::Cowboy)
                hatShown |= figure->hat() == "Visitors/Hats/Cowboy" && figure->parts().size() >= 2;
        }
        if (!diner && table->Load() > 0) {
            for (auto& r : table->Occupants())
                if (r.Get()) diner = r.Get();
            seated = diner != nullptr;
        }
        if (diner && table->SeatOf(diner) < 0) ateUp = !diner->HasFood() || diner->IsRecycled();
        return booth->PhotosTaken() > 0 && photoIncome > 0 && seated && ateUp;
    }, 60 * 900)) << "photos " << booth->PhotosTaken() << ", income " << photoIncome << ", seated " << seated << ", ate up " << ateUp;
    EXPECT_TRUE(hatShown);
    // Every walker carries its like side, with the level's services.
    for (auto* v : Crowd(layout)) {
        auto* like = v->gameObject()->GetComponent<Visitors::IVisitorLike>();
        ASSERT_NE(like, nullptr);
        EXPECT_TRUE(like->LikeEnabled());
    }
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("DI: nothing is bound"), std::string::npos) << line.text;
    // A like forced over a walker counts in the level, and tapping it pays the park's like reward.
    auto* level = Level()->Resolve<ParksSystem::ParkLevelManager>();
    ASSERT_NE(level, nullptr);
    Visitors::VisitorGeneric* liker = nullptr;
    for (auto* v : Crowd(layout))
        if (v->gameObject()->activeInHierarchy() && v->GetLikeType() == Visitors::LikeType::None) liker = v;
    ASSERT_NE(liker, nullptr);
    const int32_t showing = level->TotalVisitorsWithActiveLikes;
    liker->TryShowLike(Visitors::LikeType::Funny, true);
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, showing + 1);
    liker->OnCollectLike();
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, showing);
    EXPECT_GT(likeIncome, 0);
    // A walker given the VR helmet wears it over its face.
    liker->SetVRHelmet(true);
    auto* glasses = liker->transform()->Find("Glasses");
    ASSERT_NE(glasses, nullptr);
    EXPECT_TRUE(RunUntil([&] { return glasses->gameObject()->activeSelf() || !liker->gameObject()->activeInHierarchy(); }, 600));
    EXPECT_GE(booth->VisitorsOffered(), booth->PhotosTaken());
    // The session's analytics record counts the teacups' booth by ride: offered, and matched by one or both frames.
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->AnalyticsUserData().session, nullptr);
    const auto& byRide = player->AnalyticsUserData().session->photoBoothVisitorsGroup.listPhotoBoothVisitors;
    ASSERT_EQ(byRide.size(), 1u);
    EXPECT_EQ(byRide[0].rideId, "ride_teacups");
    EXPECT_EQ(byRide[0].totalVisitorsAvailable, booth->VisitorsOffered());
    EXPECT_EQ(byRide[0].totalVisitorsMatchOneCondition + byRide[0].totalVisitorsMatchBothConditions, booth->PhotosTaken());
    EXPECT_TRUE(log.Contains("[PhotoBooth]"));
    EXPECT_TRUE(log.Contains("[PicnicTable]"));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

TEST_F(WaveServicesChain, TheHelipadOffersItselfThenFliesVisitorsInOnceBought) {
    Engine::Log::Capture log;
    auto* layout = Start();
    ASSERT_NE(layout, nullptr);
    auto* helipad = layout->gameObject()->GetComponentInChildren<ParkBuildings::Helipad>(true);
    ASSERT_NE(helipad, nullptr);
    ASSERT_TRUE(RunUntil([&] { return helipad->gameObject()->activeInHierarchy(); }));
    EXPECT_FALSE(helipad->Purchased());
    EXPECT_FALSE(helipad->m_helicopter.Get()->activeSelf());
    EXPECT_TRUE(helipad->m_notification.Get()->activeSelf());
    EXPECT_GT(helipad->TicketPrice(), 0) << "the helipad charges the entrance's ticket";

    // Before the purchase a tap on the pad opens the offer.
    EventManager::Instance().Raise(GameEvents::DraggableTapped{.draggable = helipad->m_draggable});
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], Popups::Popup::HelipadOffer);

    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    player->Purchases().AddNonConsumablePurchase(Shops::Purchase::HelipadOffer);
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::HelipadOffer,
                                                             .orderId = "order",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    EXPECT_TRUE(helipad->Purchased());
    EXPECT_TRUE(helipad->m_helicopter.Get()->activeSelf());
    EventManager::Instance().Raise(GameEvents::DraggableTapped{.draggable = helipad->m_draggable});
    EXPECT_EQ(popups.size(), 1u) << "a bought helipad opens no offer";

    // The helicopter lands, sets its group down, and each arrival pays once and walks into the park.
    const int64_t before = entranceIncome;
    ASSERT_TRUE(RunUntil([&] { return helipad->State() == ParkBuildings::Helipad::HelicopterState::Timeout; }, 60 * 120))
        << "state " << static_cast<int>(helipad->State());
    EXPECT_GT(helipad->VisitorsSpawned(), 0);
    EXPECT_EQ(helipad->VisitorsToSpawn(), 0);
    ASSERT_TRUE(RunUntil([&] { return helipad->VisitorsAdmitted() == helipad->VisitorsSpawned(); }, 60 * 30));
    // Their tickets alone: on their way in they may buy popcorn too.
    EXPECT_EQ(entranceIncome - before, helipad->VisitorsAdmitted() * helipad->TicketPrice());
    // Released onto the road: nobody of the group stays hidden in the pad's zone.
    EXPECT_TRUE(RunUntil([&] {
        return helipad->m_exitZone->Visitors().empty() && helipad->m_exitZone->ReleaseLineLength() == 0;
    }, 60 * 60));
    EXPECT_TRUE(log.Contains("[Helipad] a visitor steps off"));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

TEST_F(WaveServicesChain, TheSpookyParksGhostSpawnerDrawsItsGraveAndReleasesGhosts) {
    Engine::Log::Capture log;
    ASSERT_NE(Start(), nullptr);
    auto* base = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
    ASSERT_NE(base, nullptr);
    auto* loader = base->container()->Resolve<ParksSystem::ParksLoader>();
    ASSERT_NE(loader, nullptr);
    auto* session = base->container()->Resolve<Session::ParkSession>();
    ASSERT_NE(session, nullptr);
    loader->LoadPark("spooky");
    ParkBuildings::GhostSpawner* spawner = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (!SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL) || loader->SwitchRunning()) return false;
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::SPOOKY_PARK_LEVEL).handle);
        auto* layout = context && context->container() ? context->container()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        spawner = layout ? layout->gameObject()->GetComponentInChildren<ParkBuildings::GhostSpawner>(true) : nullptr;
        return spawner != nullptr;
    }, 60 * 60));
    auto* visuals = spawner->gameObject()->GetComponent<ParkBuildings::GhostsSpawnerVisuals>();
    ASSERT_NE(visuals, nullptr);
    ASSERT_TRUE(RunUntil([&] { return visuals->Grave() != nullptr; }));
    EXPECT_EQ(visuals->Grave()->name(), "Headstone");
    // The level's buildings placed, the first ghost rises within the settings' delay and spread.
    VEventManager::EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "spooky"});
    ASSERT_TRUE(RunUntil([&] { return session->GhostVisitor() != nullptr; }, 60 * 120));
    EXPECT_EQ(session->GhostVisitor()->VisitorType(), VisitorGenericType::Ghost);
    // The run's log tells of the grave and of each ghost rising from it.
    EXPECT_TRUE(log.Contains("[GhostSpawner] grave 0 (Headstone) stands at the spawner"));
    EXPECT_TRUE(log.Contains("[GhostSpawner] a ghost rises from the grave"));
    for (auto& line : log.Lines()) EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
}

// The helipad's offer popup in the running game: a tap on the unbought pad
// opens it with the product's price; its buy button orders the product from
// the emulated publisher, whose delivery buys the helipad and closes the offer.
TEST_F(WaveServicesChain, TheHelipadOfferPopupSellsTheHelipad) {
    auto* layout = Start();
    ASSERT_NE(layout, nullptr);
    auto* helipad = layout->gameObject()->GetComponentInChildren<ParkBuildings::Helipad>(true);
    ASSERT_NE(helipad, nullptr);
    ASSERT_TRUE(RunUntil([&] { return helipad->gameObject()->activeInHierarchy(); }));
    ASSERT_FALSE(helipad->Purchased());
    struct Closed {
        int count = 0;
        bool purchased = false;
        void On(const GameEvents::OfferClosedEvent& e) { ++count, purchased = e.offerPurchased; }
    } closed;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::OfferClosedEvent>(&closed, &Closed::On));

    EventManager::Instance().Raise(GameEvents::DraggableTapped{.draggable = helipad->m_draggable});
    Shops::OfferPopup* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* p = go->GetComponent<Shops::OfferPopup>(); p && p->Type() == Popups::Popup::HelipadOffer && p->IsShown()) offer = p;
        return offer != nullptr;
    }, 600));
    EXPECT_EQ(offer->Sold(), Shops::Purchase::HelipadOffer);
    EXPECT_FALSE(offer->m_pack.empty()) << "the product is in the shop's inventory";
    EXPECT_NE(offer->m_buttonPurchase->m_text->text().find("18"), std::string::npos) << offer->m_buttonPurchase->m_text->text();

    offer->m_buttonPurchase->Buy();
    ASSERT_TRUE(RunUntil([&] { return helipad->Purchased(); }, 600));
    EXPECT_TRUE(RunUntil([&] { return closed.count == 1; }, 300));
    EXPECT_TRUE(closed.purchased);
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::OfferClosedEvent>(&closed, &Closed::On));
}

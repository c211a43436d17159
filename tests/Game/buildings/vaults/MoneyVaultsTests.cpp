// The money vaults: the states the counts give the vaults of a level, the
// bounds of the counts, restored golden products, and golden-vault pay-outs
// (also while no vault object exists).
#include <gtest/gtest.h>

#include <set>

#include "Engine/Core/World.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/buildings/vaults/MoneyVaultsManager.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/buildings/VaultEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/persistence/ParkData.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::VaultTests {
namespace {

using MoneyVaults::MoneyVault;
using MoneyVaults::MoneyVaultsManager;
using MoneyVaults::VaultStates;
using Shops::Purchase;
using VEventManager::EventManager;

// Grants by id; a golden-vault reward makes the next vault golden, as the catalogue's does.
struct FakeRewards : Rewards::IRewardsManager {
    // The ids RewardExists accepts; a test erases one to make a product impossible to grant.
    std::set<std::string> known{"reward_golden_vault_1", "reward_golden_vault_2", "reward_golden_vault_3", "gems"};
    std::vector<std::string> applied;
    std::shared_ptr<Rewards::RewardInfo> GetReward(const std::string&) const override { return nullptr; }
    bool RewardExists(const std::string& id) const override { return known.count(id) > 0; }
    void ApplyReward(const std::string& id, Currencies::CurrencyReason, Popups::PopupReason, const std::string&,
                     const std::string&, const Rewards::RewardConversionRate*, Gacha::GachaOpenReason,
                     Currencies::CurrencyMetadata) override {
        applied.push_back(id);
        // rfind with position 0 is a "starts with" test. The event raised here is what moves the
        // golden count for a paid product: one golden id takes it from 0 to 1, so the manager must
        // not add a second one of its own.
        if (id.rfind("reward_golden_vault_", 0) == 0) EventManager::Instance().Raise(Rewards::GoldenVaultBought());
    }
};

// Each test runs the real manager against fakes. SetUp announces the main park with no vault in
// it; a test then sets the counts through main, adds vaults, raises events and reads back counts,
// vault states, applied rewards and reported orders.
class Vaults : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        // The raw string starts with a comma because it continues the parks sheet as a further
        // member of the same JSON. The three prices, 69 to 71, are the Purchase values the tests
        // later send to name a golden product.
        config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + R"(, "settings": [{"id": "s", "maxMoneyVaults": 3,
            "goldenVault1Rewards": ["reward_golden_vault_1"], "goldenVault2Rewards": ["reward_golden_vault_2", "gems"],
            "goldenVault3Rewards": ["reward_golden_vault_3", "gems"],
            "goldenVault1PriceIngame": 69, "goldenVault2PriceIngame": 70, "goldenVault3PriceIngame": 71}])");
        main = std::make_shared<Progress::ParkData>();  // a new record: one vault bought
        // parksData is optional and has to be emplaced before it is indexed. It shares the record
        // with main, so a count written through main is the one the manager works on.
        player.progress.parksData.emplace();
        (*player.progress.parksData)["main"] = main;
        // The manager gets plain pointers, so the config, player, rewards and parks have to
        // outlive it.
        manager = std::make_unique<MoneyVaultsManager>(config.get(), &player, &rewards, &parks);
        // Collects the ids of the orders the manager hands over as paid out, so a test can tell a
        // granted order from a held one.
        manager->payOnAccount = [this](const std::string& id) { reported.push_back(id); };
        manager->Initialize();
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    void TearDown() override {
        // Dispose comes first, while the world and the fakes the manager points to still exist;
        // the event manager is shared between tests.
        manager->Dispose();
        Engine::World::Instance().Reset();
    }
    // A level with vaults of unlock orders 1 to n, in that order.
    void AddVaults(int n) {
        for (int i = 1; i <= n; ++i) {
            auto* go = Engine::GameObject::Create("Money Vault " + std::to_string(i));
            // The object stays inactive while it is put together, so the vault wakes with its
            // unlock order and visual tiers already set. Added to an active object, it would wake
            // with neither.
            go->SetActive(false);
            auto* vault = go->AddComponent<MoneyVault>();
            vault->m_moneyVaultUnlockOrder = i;
            // The tier objects are indexed by look: 0 shows for a vault not bought, 1 for a normal
            // one.
            for (int t = 0; t < 3; ++t) vault->m_visualTiers.push_back(Engine::GameObject::Create("Tier", go->transform()));
            go->SetActive(true);
            // Plain pointers to objects the world owns; they dangle after a world Reset, so a test
            // that resets midway must clear this list too.
            vaults.push_back(vault);
        }
    }
    std::vector<VaultStates> States() const {
        std::vector<VaultStates> out;
        for (auto* v : vaults) out.push_back(v->vaultState);
        return out;
    }
    void Purchased(Purchase p, bool restored, std::string order = "T1") {
        // Handlers run inside Raise, which is why the tests can check counts and rewards on the
        // very next line.
        EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = p,
                                                                 .orderId = std::move(order),
                                                                 .isLostOrder = false,
                                                                 .restoredPurchase = restored,
                                                                 .isFinish = true});
    }

    EconomyTests::FakePlayer player;
    EconomyTests::FakeParks parks;
    FakeRewards rewards;
    std::shared_ptr<Config> config;
    std::shared_ptr<Progress::ParkData> main;
    // Declared after config, player, parks and rewards: members are destroyed in reverse order, so
    // the manager goes before what it points to.
    std::unique_ptr<MoneyVaultsManager> manager;
    std::vector<MoneyVault*> vaults;
    std::vector<std::string> reported;
};

TEST_F(Vaults, ANewPlayerHasTheFirstVaultBoughtAndTheLookFollowsTheState) {
    AddVaults(3);
    // The new record counts one vault bought, so unlock order 1 is Normal and orders 2 and 3 stay
    // None.
    EXPECT_EQ(States(), (std::vector<VaultStates>{VaultStates::Normal, VaultStates::None, VaultStates::None}));
    EXPECT_FALSE(vaults[0]->m_visualTiers[0]->activeSelf());
    EXPECT_TRUE(vaults[0]->m_visualTiers[1]->activeSelf());
    EXPECT_TRUE(vaults[1]->m_visualTiers[0]->activeSelf());
}

TEST_F(Vaults, VaultsEnabledBeforeTheParkIsAnnouncedStayListed) {
    // Takes back the announcement made in SetUp, so the vaults below wake while the manager has no
    // list.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_FALSE(manager->HasVaultList());
    AddVaults(3);  // a level's objects wake before its layout raises ParkInitialised
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(manager->HasVaultList());
    EXPECT_EQ(manager->VaultCount(), 3u);
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    // The vault objects are still in the world; leaving the park is what empties the list.
    EXPECT_EQ(manager->VaultCount(), 0u);
}

TEST_F(Vaults, TappingAVaultNotBoughtOffersItAndNothingElse) {
    AddVaults(2);
    auto* handler = vaults[1]->gameObject()->AddComponent<MoneyVaults::MoneyVaultDraggable>();
    // Linked by hand, as no scene does it here. Index 1 is unlock order 2, which a new player has
    // not bought.
    handler->m_moneyVault = vaults[1];
    std::vector<Popups::Popup> opened;
    auto record = [&](const Popups::OpenPopupRequest& e) { opened.push_back(e.popup); };
    // An EventDelegate is made from an object and a member function, so the lambda needs this
    // small wrapper.
    struct Listener {
        std::function<void(const Popups::OpenPopupRequest&)> fn;
        void On(const Popups::OpenPopupRequest& e) { fn(e); }
    } listener{record};
    EventManager::Instance().AddListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&listener, &Listener::On));
    handler->SetTappable(false);
    handler->OnTap();
    EXPECT_TRUE(opened.empty());
    handler->SetTappable(true);
    handler->OnTap();
    EXPECT_EQ(opened, (std::vector<Popups::Popup>{Popups::Popup::MoneyVaultNew}));
    EXPECT_FALSE(handler->IsSelected());
    // The listener is a local and the event manager outlives the test, so it must be removed
    // before the scope ends. A delegate built anew from the same object and method names the same
    // listener.
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&listener, &Listener::On));
}

TEST_F(Vaults, GoldenCountMakesTheFirstVaultsInAppearanceOrderGolden) {
    // The counts are set before the vaults are added, because a vault takes its state from them as
    // it appears.
    main->moneyVaultsBuildingBought = 3;
    main->goldenVaultsBuildingBought = 2;
    AddVaults(3);
    EXPECT_EQ(States(), (std::vector<VaultStates>{VaultStates::Golden, VaultStates::Golden, VaultStates::Normal}));
}

TEST_F(Vaults, BuyingStepsTheNextVaultUpAndCountsStayWithinTheirBounds) {
    AddVaults(3);
    EventManager::Instance().Raise(Rewards::MoneyVaultBought());
    // From 1 to 2, which turns the vault of unlock order 2 from None to Normal.
    EXPECT_EQ(main->moneyVaultsBuildingBought, 2);
    EXPECT_EQ(vaults[1]->vaultState, VaultStates::Normal);
    // At the most vaults a further purchase or grant changes no count.
    main->moneyVaultsBuildingBought = 3;
    main->goldenVaultsBuildingBought = 3;
    EventManager::Instance().Raise(Rewards::MoneyVaultBought());
    EventManager::Instance().Raise(Rewards::GoldenVaultBought());
    EXPECT_EQ(main->moneyVaultsBuildingBought, 3);
    EXPECT_EQ(main->goldenVaultsBuildingBought, 3);
    // A count below the normal floor comes back to 1.
    main->moneyVaultsBuildingBought = -4;
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EventManager::Instance().Raise(Rewards::MoneyVaultBought());
    // The bound is applied after the step: -4 + 1 = -3, raised to 1. Bounding first would have
    // given 2.
    EXPECT_EQ(main->moneyVaultsBuildingBought, 1);
}

TEST_F(Vaults, RestoringAGoldenProductCountsItOnce) {
    main->goldenVaultsBuildingBought = 0;
    // Here the second product lists an id without the prefix FakeRewards looks for, so no
    // GoldenVaultBought comes from the fake and the restored vault has to be counted by the
    // manager itself.
    config = EconomyTests::ConfigOf(std::string(EconomyTests::kParksSheet) + R"(, "settings": [{"id": "s", "maxMoneyVaults": 3,
        "goldenVault1Rewards": [], "goldenVault2Rewards": ["golden_vault_2", "gems"], "goldenVault3Rewards": [],
        "goldenVault1PriceIngame": 69, "goldenVault2PriceIngame": 70, "goldenVault3PriceIngame": 71}])");
    manager->Dispose();
    manager = std::make_unique<MoneyVaultsManager>(config.get(), &player, &rewards, &parks);
    manager->Initialize();
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    AddVaults(3);
    Purchased(Purchase(70), true);
    // Restoring one golden product moves both counts by one: bought from 1 to 2, golden from 0 to
    // 1. The golden one lands on the first vault, which leaves the second Normal.
    EXPECT_EQ(main->moneyVaultsBuildingBought, 2);
    EXPECT_EQ(main->goldenVaultsBuildingBought, 1);
    // The product's vault entry is not applied as a reward; gems is.
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"gems"}));
    EXPECT_EQ(States(), (std::vector<VaultStates>{VaultStates::Golden, VaultStates::Normal, VaultStates::None}));
    // The same product restored again must leave both counts and the applied list as they were.
    Purchased(Purchase(70), true);
    EXPECT_EQ(main->moneyVaultsBuildingBought, 2);
    EXPECT_EQ(main->goldenVaultsBuildingBought, 1);
    EXPECT_EQ(rewards.applied.size(), 1u);
    EXPECT_TRUE(reported.empty());
}

TEST_F(Vaults, APurchasePaysTheRewardsOfTheProductBought) {
    // Two golden vaults already: the third product's list, not the one the golden count points at.
    main->moneyVaultsBuildingBought = 3;
    main->goldenVaultsBuildingBought = 2;
    AddVaults(3);
    // Value 71 selects the third list. Its golden id raises the event that takes the golden count
    // from 2 to 3.
    Purchased(Purchase(71), false, "T71");
    EXPECT_EQ(rewards.applied, (std::vector<std::string>{"reward_golden_vault_3", "gems"}));
    EXPECT_EQ(main->goldenVaultsBuildingBought, 3);
    EXPECT_EQ(vaults[2]->vaultState, VaultStates::Golden);
    EXPECT_EQ(reported, (std::vector<std::string>{"T71"}));
    // Guards the dereference below, as the list of bought ids is optional and may not have been
    // created.
    ASSERT_TRUE(main->goldenVaultsPurchasesIdsAlreadyBought);
    EXPECT_EQ(main->goldenVaultsPurchasesIdsAlreadyBought->size(), 1u);
    // With every vault golden, a further delivery reads no list out of range.
    Purchased(Purchase(71), false, "T72");
    EXPECT_EQ(main->goldenVaultsBuildingBought, 3);
}

TEST_F(Vaults, APurchaseOutsideTheMainParkStillCounts) {
    // The player is now elsewhere, yet the count must go to the main park's record, not to the
    // current park's.
    parks.park = std::string("spooky");  // no vault object in this level
    Purchased(Purchase(69), false, "T69");
    EXPECT_EQ(main->goldenVaultsBuildingBought, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"T69"}));
    // The main park's vaults show it when they appear.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    AddVaults(1);
    // One bought and one golden: the vault takes its state from the saved counts, though it did
    // not exist at the purchase.
    EXPECT_EQ(vaults[0]->vaultState, VaultStates::Golden);
}

TEST_F(Vaults, AnOrderWhoseRewardsCannotBeGrantedIsNotReported) {
    // The product's other reward is still known, so this checks that the whole list is tested
    // before the first reward is applied. Granting as it went would leave the golden vault paid
    // and the order open.
    rewards.known.erase("gems");
    Purchased(Purchase(70), false, "T70");
    EXPECT_TRUE(rewards.applied.empty());
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(main->goldenVaultsBuildingBought, 0);
    // The product's id must stay out of the list as well, or the failed order would look like one
    // already bought.
    EXPECT_FALSE(Progress::ListContains(main->goldenVaultsPurchasesIdsAlreadyBought, std::string("GoldenVault2")));
}

// The golden-vault plate stands on the next vault to turn golden, and only while a product is left to sell.
TEST_F(Vaults, TheGoldenVaultPlateShowsOnTheNextVaultToTurnGolden) {
    struct Case {
        int bought, golden;
        int plateAt;  // -1: on none
    };
    // The plate's index equals the golden count, provided that vault is bought and a product is
    // left. With 2 bought and 1 golden it stands on index 1; with 1 and 1, index 1 is not bought;
    // with 3 and 3 there is no next vault.
    const Case cases[] = {{1, 0, 0}, {2, 0, 0}, {2, 1, 1}, {1, 1, -1}, {3, 2, 2}, {3, 3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bought << " bought, " << c.golden << " golden");
        // The reset destroys the previous case's vaults, so the pointers to them are dropped right
        // after it.
        Engine::World::Instance().Reset();
        vaults.clear();
        // Leaving and entering the park around the new counts gives each case a fresh vault list.
        EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
        main->moneyVaultsBuildingBought = c.bought;
        main->goldenVaultsBuildingBought = c.golden;
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
        AddVaults(3);
        for (auto* v : vaults) {
            v->m_goldenVaultPlate = Engine::GameObject::Create("GoldenVaultPlate", v->transform());
            v->m_goldenVaultPlate->SetActive(false);
        }
        // Called by hand because the plates were attached after the vaults had already woken.
        manager->UpdatePlates();
        // With plateAt at -1 no index matches, so each of the three vaults must have its plate
        // hidden.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(vaults[i]->GoldenVaultPlateShown(), i == c.plateAt) << "vault " << i;
    }
}

TEST_F(Vaults, TheGoldenProductsAndTheirRewardsFollowTheGoldenCount) {
    // The argument is the number of golden vaults owned, so 0 offers the first product and 2 the
    // third. At 3 all are sold: the product is None and the reward list is empty.
    EXPECT_EQ(manager->GoldenVaultPurchase(0), Purchase::OfferGoldenVault1);
    EXPECT_EQ(manager->GoldenVaultPurchase(2), Purchase::OfferGoldenVault3);
    EXPECT_EQ(manager->GoldenVaultPurchase(3), Purchase::None);
    EXPECT_EQ(manager->GoldenVaultRewards(1), (std::vector<std::string>{"reward_golden_vault_2", "gems"}));
    EXPECT_TRUE(manager->GoldenVaultRewards(3).empty());
    // Between levels the settings answer.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_EQ(manager->GoldenVaultPurchase(1), Purchase::OfferGoldenVault2);
}

TEST_F(Vaults, TappingTheGoldenVaultPlateOpensTheOffer) {
    AddVaults(1);
    auto* plate = Engine::GameObject::Create("GoldenVaultPlate", vaults[0]->transform())->AddComponent<MoneyVaults::PlateOfferMoneyVault>();
    std::vector<Popups::OpenPopupRequest> opened;
    struct Listener {
        std::vector<Popups::OpenPopupRequest>* out;
        void On(const Popups::OpenPopupRequest& e) { out->push_back(e); }
    } listener{&opened};
    EventManager::Instance().AddListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&listener, &Listener::On));
    // The first tap counts and the second falls on a plate switched off, so exactly one request is
    // expected.
    plate->OnTap();
    plate->SetTappable(false);
    plate->OnTap();
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&listener, &Listener::On));
    // Fatal on a mismatch, since the checks below read opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].popup, Popups::Popup::OfferGoldenVault);
    EXPECT_TRUE(opened[0].force);
    EXPECT_EQ(opened[0].reason, Popups::PopupReason::GoldenVault);
    EXPECT_FALSE(plate->IsDraggable());
}

}  // namespace
}  // namespace Bustlefield::VaultTests

// The handbook's records and unlocks against a small configuration, a save in
// memory and the real purchase manager: which entries are in use at the first
// build, what a delivered offer puts to use, what is saved and announced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/economy/PurchaseManagerService.h"
#include "tests/support/FakePlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/platform_bridge/IStatisticsReports.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Visitors::VisitorAndStaffManager;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Each row stands for one case. An unlockType of 0 is free, 1 is bought with currency and 2 comes
// with a purchased product. An empty unlockBuilds ties the entry to no building. The last row
// repeats Kid with another name and type, so the tests can tell which of the two rows was taken.
const char* kSheets = R"json({
  "visitor": [
    {"id": "Normal", "name": "N", "unlockBuilds": "", "unlockType": 0},
    {"id": "Kid", "name": "K", "unlockBuilds": "ride_teacups", "unlockType": 0},
    {"id": "VipVisitor", "name": "V", "unlockBuilds": "", "unlockType": 2, "priceIngame": 3},
    {"id": "Alien", "name": "A", "unlockBuilds": "space_rocket_ride", "unlockCost": 200, "currencyType": 1, "unlockType": 1},
    {"id": "Leopard", "name": "L", "unlockBuilds": "", "unlockType": 2, "priceIngame": 250},
    {"id": "Kid", "name": "second row of an id", "unlockBuilds": "", "unlockType": 1}
  ],
  "staff": [
    {"id": "Engineer", "name": "E", "unlockBuilds": "mascot_robot", "unlockCost": 50, "currencyType": 2, "unlockType": 1},
    {"id": "DogTeam", "name": "D", "unlockBuilds": "", "unlockType": 2, "priceIngame": 251}
  ]
})json";

// The save the handbook reads and writes; each Save() is kept by its reason.
using RecordingPlayer = TestSupport::FakePlayerService;

// Writes custom events and paid orders into one shared trace, so a test can check their order
// against each other as well as their content.
class StatisticsRecorder : public Qn::TjBase {
public:
    explicit StatisticsRecorder(std::vector<std::string>* trace) : m_trace(trace) {}
    void TJCustomEvent(const std::string& eventId, const std::optional<Qn::TextMap>& attributes) override {
        // Builds the event id followed by " key=value" for each attribute in the map's own order,
        // such as "self_role type=staff name=DogTeam extension=0". An event without attributes
        // leaves the bare id.
        std::string line = eventId;
        if (attributes)
            for (const auto& [k, v] : *attributes) line += " " + k + "=" + v;
        m_trace->push_back(line);
    }
    void ChargeResult(const std::string& tradeId) override { m_trace->push_back("paid " + tradeId); }

private:
    // Points at the fixture's vector, so a test that clears the vector starts a fresh trace
    // without replacing the recorder.
    std::vector<std::string>* m_trace;
};

// Every event of one type raised while it lives.
template <class E>
struct Heard {
    // Filled only for event types with one of the members On looks for; for other types, count is
    // the one to check.
    std::vector<std::string> ids;
    int count = 0;
    // The listener is bound to this object's address, so a Heard has to stay where it was built.
    // The destructor names the same object and method to take it off again.
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) {
        ++count;
        // The member is picked at compile time, so one template serves events of different shapes.
        // A null info is recorded as "?" and still counted.
        if constexpr (requires { e.staffId; }) ids.push_back(e.staffId);
        else if constexpr (requires { e.visitorId; }) ids.push_back(e.visitorId);
        else if constexpr (requires { e.info; }) ids.push_back(e.info ? e.info->m_id : "?");
    }
};

// The manager and the purchase service get plain pointers to the members above them. Members are
// destroyed in reverse order, so keep those two declared after what they use.
class HandbookManager : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        config.UpdateConfig(Config::ConfigDataNew::FromJson(kSheets));
        if (auto* tj = Qn::TjManager::Instance()) tj->mInterface = std::make_unique<StatisticsRecorder>(&statistics);
        // The purchase manager shares the fake player with the handbook, so the saves of both land
        // in player.saves in the order they happen.
        purchases = std::make_unique<Shop::PurchaseManagerService>(&config, nullptr, &player);
        manager = std::make_unique<VisitorAndStaffManager>(&config, &player, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                           purchases.get());
        // Initialize comes last, once the configuration is filled and the reports are set. No
        // event has been raised by then, so each test starts with no records and decides itself
        // when they are built.
        manager->SetStatistics(&reports);
        manager->Initialize();
    }
    Qn::TjStatisticsReports reports;  // the run's sender, over the bridge's recorder
    void TearDown() override {
        // The manager goes first, while the world and the services it points to still exist.
        manager.reset();
        Engine::World::Instance().Reset();
    }
    // The order matters: a main park start heard before the configuration is loaded builds
    // nothing.
    void StartMainPark() {
        auto& bus = EventManager::Instance();
        bus.Raise(Configs::ConfigLoadedEvent());
        bus.Raise(GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }
    // A list that was never set counts as holding nothing.
    static bool Holds(const Progress::List<std::string>& list, const std::string& id) {
        return list && std::find(list->begin(), list->end(), id) != list->end();
    }
    // Dereferences the lookup unchecked, so ask only for ids in the sheets and only after the
    // records are built. It returns the record itself and not a copy, so flags read later are
    // current and addresses can be compared.
    const Visitors::HandBookVisitorInfo& Visitor(const std::string& id) { return **manager->GetVisitorInfos().TryGet(id); }
    const Visitors::HandBookVisitorInfo& Staff(const std::string& id) { return **manager->GetStaffInfos().TryGet(id); }

    Config config;
    RecordingPlayer player;
    std::vector<std::string> statistics;
    std::unique_ptr<Shop::PurchaseManagerService> purchases;
    std::unique_ptr<VisitorAndStaffManager> manager;
};

}  // namespace

TEST_F(HandbookManager, TheFirstMainParkBuildsOneRecordPerIdAndPutsTheFreeEntriesToUse) {
    // Not before the configuration is loaded, and not for another park.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_TRUE(manager->GetVisitorInfos().empty());
    EventManager::Instance().Raise(Configs::ConfigLoadedEvent());
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "spooky", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    // The main park start heard too early is not made up for once the configuration arrives; the
    // build waits for the next one.
    EXPECT_TRUE(manager->GetVisitorInfos().empty());
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});

    // Six visitor rows give five records, because the two Kid rows share one.
    ASSERT_EQ(manager->GetVisitorInfos().size(), 5u);
    ASSERT_EQ(manager->GetStaffInfos().size(), 2u);
    std::vector<std::string> order;
    for (const auto& [id, info] : manager->GetVisitorInfos()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"Normal", "Kid", "VipVisitor", "Alien", "Leopard"}));
    EXPECT_EQ(Visitor("Kid").m_name, "K") << "the first row of an id holds";

    // Free entries are in use at once, tied to a building or not, and join the save list.
    EXPECT_TRUE(Visitor("Normal").m_isUnlock);
    EXPECT_TRUE(Visitor("Normal").m_isUse);
    EXPECT_FALSE(Visitor("Kid").m_isUnlock) << "no shards of its ride";
    // Being in use does not depend on being unlocked. The repeated row has type 1, so this also
    // shows that the first row's type holds.
    EXPECT_TRUE(Visitor("Kid").m_isUse);
    EXPECT_EQ(*player.progress.unlockVisitor, (std::vector<std::string>{"Normal", "Kid"}));
    // Paid and currency entries wait; without a mascots service staff tied to a mascot stay locked.
    EXPECT_TRUE(Visitor("Leopard").m_isUnlock);
    // With no building to wait for, Leopard is unlocked from the start, but it still has to be
    // bought.
    EXPECT_FALSE(Visitor("Leopard").m_isUse);
    EXPECT_FALSE(Visitor("Alien").m_isUnlock);
    EXPECT_FALSE(Staff("Engineer").m_isUnlock);
    EXPECT_TRUE(Staff("DogTeam").isStaff);
    EXPECT_FALSE(Staff("DogTeam").m_isUse);
    EXPECT_TRUE(player.saves.empty()) << "the additions reach the save with its next write";

    // A second park start keeps the records as they are.
    const auto* before = &Visitor("Normal");
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_EQ(&Visitor("Normal"), before);
}

TEST_F(HandbookManager, TheVipIsInUseWhenItsProductWasBoughtBeforeAndEntriesInTheSaveStayInUse) {
    // Purchases and save lists are filled before the park starts, because the first build reads
    // them.
    player.purchases.AddNonConsumablePurchase(Shops::Purchase::HelipadOffer);
    player.progress.unlockStaff = std::vector<std::string>{"DogTeam"};
    StartMainPark();
    EXPECT_TRUE(Visitor("VipVisitor").m_isUse);
    // An entry found through its earlier purchase is also added to the save list.
    EXPECT_TRUE(Holds(player.progress.unlockVisitor, "VipVisitor"));
    EXPECT_TRUE(Staff("DogTeam").m_isUse);
}

TEST_F(HandbookManager, TheDogOfferPutsTheDogTeamToUseOnceSavesAndReportsTheOrder) {
    StartMainPark();
    // The listeners are created after the park start, so whatever the first build raises is not
    // counted.
    Heard<GameEvents::RecruitmentNewStaffEvent> recruits;
    Heard<GameEvents::RecruitmentNewVisitorEvent> visitors;
    Heard<GameEvents::UnlockNewHandBookEvent> unlocks;
    Heard<GameEvents::UpdatehandbookUIEvent> refreshes;
    auto& bus = EventManager::Instance();

    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::DogOffer,
                                        .orderId = "order-7",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // The order goes to the publisher once the purchase's save is written, as the payout does next.
    EXPECT_EQ(statistics, (std::vector<std::string>{"self_role type=staff name=DogTeam extension=0"}));
    purchases->SaveAndReport();
    EXPECT_TRUE(Holds(player.progress.unlockStaff, "DogTeam"));
    EXPECT_TRUE(Staff("DogTeam").m_isUse);
    EXPECT_EQ(recruits.ids, (std::vector<std::string>{"DogTeam"}));
    EXPECT_EQ(unlocks.ids, (std::vector<std::string>{"DogTeam"}));
    EXPECT_EQ(refreshes.count, 1);
    // The handbook saves first, with its reason for new staff, while the offer is being delivered;
    // the second save, for a completed purchase, comes from SaveAndReport.
    EXPECT_EQ(player.saves, (std::vector<std::string>{"解锁新员工", "购买完成"}));
    EXPECT_EQ(statistics, (std::vector<std::string>{"self_role type=staff name=DogTeam extension=0", "paid order-7"}));

    // Heard again with the same order: it was delivered once, so nothing more
    // is put to use, saved, raised or reported.
    statistics.clear();
    // Only isLostOrder differs from the first delivery.
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::DogOffer,
                                        .orderId = "order-7",
                                        .isLostOrder = true,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    purchases->SaveAndReport();
    EXPECT_EQ(recruits.count, 1);
    EXPECT_EQ(unlocks.count, 1);
    // SaveAndReport writes its save again even with nothing new to report, hence the third entry.
    EXPECT_EQ(player.saves, (std::vector<std::string>{"解锁新员工", "购买完成", "购买完成"}));
    EXPECT_TRUE(statistics.empty());

    // The leopard's offer recruits a visitor and saves with the visitors' reason; other products do nothing.
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::LeopardOffer,
                                        .orderId = "",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    bus.Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::Gems1,
                                        .orderId = "order-8",
                                        .isLostOrder = false,
                                        .restoredPurchase = false,
                                        .isFinish = true});
    // This listener has been on since before the dog offer, so the single id also shows that staff
    // raise no visitor event.
    EXPECT_EQ(visitors.ids, (std::vector<std::string>{"Leopard"}));
    EXPECT_TRUE(Visitor("Leopard").m_isUse);
    EXPECT_EQ(player.saves.back(), "解锁新游客");
    // Three saves from before plus the leopard's make four; the gems add none.
    EXPECT_EQ(player.saves.size(), 4u);
    EXPECT_EQ(statistics.back(), "self_role type=visitor name=Leopard extension=0") << "no order id: nothing reported as paid";
}

TEST_F(HandbookManager, ACurrencyPurchaseOfTheHandbookPutsItsEntryToUse) {
    StartMainPark();
    // The event alone is enough: Alien has no shards of its ride here and is still locked when it
    // is put to use.
    EventManager::Instance().Raise(GameEvents::PriceBuyhandbookEvent{.m_id = "Alien", .m_isStaff = false});
    EXPECT_TRUE(Visitor("Alien").m_isUse);
    EXPECT_TRUE(Holds(player.progress.unlockVisitor, "Alien"));
    EXPECT_EQ(player.saves, (std::vector<std::string>{"解锁新游客"}));
    // An entry already in use is left alone.
    EventManager::Instance().Raise(GameEvents::PriceBuyhandbookEvent{.m_id = "Normal", .m_isStaff = false});
    // The one save is still Alien's.
    EXPECT_EQ(player.saves.size(), 1u);
}

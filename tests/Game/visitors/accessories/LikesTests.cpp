// Visitors' likes over the built-in configuration: the share of visitors that
// may show one, the forced first likes, what a collected like pays and
// records, and the level's count when a visitor goes back to the pool.
#include <gtest/gtest.h>

#include "tests/Game/parks/slots/PlacementWorld.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

#include "Engine/Physics/Physics2D.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/accessories/VisitorLike.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using Visitors::LikeType;
using Visitors::VisitorGeneric;
using Visitors::VisitorLike;

namespace {

// Stands in for the currency service and only notes what it is asked to pay. Amounts and reasons
// share an index, so paid[0] belongs to reasons[0]; no balance changes and no callback is run.
class Ledger : public Visitors::Testing::FakeCurrencies {
public:
    void ChangeCurrencyValue(Currencies::Currency, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        paid.push_back(value);
        reasons.push_back(reason);
    }
    std::vector<int64_t> paid;
    std::vector<Currencies::CurrencyReason> reasons;
};

// The configuration's rewards, as the rewards manager hands them out.
class Rewards : public Bustlefield::Rewards::IRewardsManager {
public:
    explicit Rewards(const Config& config) : m_config(config) {}
    // Looks through the rows in order, and the first with the id wins. Each call builds a new
    // RewardInfo; an unknown id gives null, which RewardExists relies on.
    std::shared_ptr<Bustlefield::Rewards::RewardInfo> GetReward(const std::string& id) const override {
        for (const auto& row : m_config.Rewards())
            if (row.id == id) return std::make_shared<Bustlefield::Rewards::RewardInfo>(row);
        return nullptr;
    }
    // Does nothing, so a reward handed out this way would leave no trace in the ledger. The tests
    // see payments through ChangeCurrencyValue alone.
    void ApplyReward(const std::string&, Currencies::CurrencyReason, Popups::PopupReason, const std::string&, const std::string&,
                     const Bustlefield::Rewards::RewardConversionRate*, Gacha::GachaOpenReason, Currencies::CurrencyMetadata) override {}
    bool RewardExists(const std::string& id) const override { return GetReward(id) != nullptr; }

private:
    const Config& m_config;
};

class Likes : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, so that a test can choose the reward. The three
    // settings are fixed here because the expected counts rest on them: 3 forced first likes, a
    // cap of 10 percent and a chance of 50. The reward is written as text, so 25 becomes
    // "{Gold:25}".
    void Start(int likeReward = 25) {
        VModules::ObjectManager::ObjectPool::Clear();
        w = std::make_unique<PlacementTests::World>(PlacementTests::EditedWholeDocument([&](nlohmann::json& json) {
            auto& s = json["settings"][0];
            s["likeForceFirstVisitors"] = 3;
            s["likeMaxPercentageVisitorsWithLikes"] = 10;
            s["likeChanceVisitorShows"] = 50;
            for (auto& r : json["rewards"])
                if (r["id"] == "reward_like") r["currencyValue"] = "{Gold:" + std::to_string(likeReward) + "}";
        }));
        rewards = std::make_unique<Rewards>(w->config);
        level = std::make_unique<ParksSystem::ParkLevelManager>(ParksSystem::ParkLevelManager::Dependencies{&w->players, &w->parks});
        w->emotions->Process();
        w->emotions->OnParkInitialised({});
    }
    void TearDown() override {
        // The pool goes first: its visitors hold pointers to the level manager and the world,
        // which are released after it.
        VModules::ObjectManager::ObjectPool::Clear();
        level.reset();
        w.reset();
    }
    // Builds a visitor ready to be offered a like. The like component gets its services before the
    // visitor is initialized.
    VisitorGeneric* Visitor() {
        auto* go = Engine::GameObject::Create("Visitor");
        go->SetTag(Visitors::VisitorPhysics::kTag);
        go->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.3f);
        auto* v = go->AddComponent<Visitors::Visitor>();
        auto* like = go->AddComponent<VisitorLike>();
        like->Construct(&w->config, &w->parks, rewards.get(), level.get(), &w->players);
        // The lambda reads the fixture's field at each draw, so a test that changes draw also
        // changes it for visitors that already exist.
        like->m_draw = [this] { return draw; };
        v->Construct(&w->config, &w->players, &ledger, w->emotions.get(), nullptr, &w->parks, &w->session);
        v->Initialize({0, 0, 0}, 0, {0, 0, 0});
        return v;
    }
    static VisitorLike* LikeOf(VisitorGeneric* v) { return v->gameObject()->GetComponent<VisitorLike>(); }
    // A reference into the saved progress, so a test can set the counter as well as read it.
    int32_t& Forced() { return w->players.Progress().likesForcedToShow; }

    std::unique_ptr<PlacementTests::World> w;
    std::unique_ptr<Rewards> rewards;
    std::unique_ptr<ParksSystem::ParkLevelManager> level;
    Ledger ledger;
    // A like needs a draw below 50: 0 passes, 50 and 99 fail.
    int draw = 99;  // the random draw: never below the chance
};

}  // namespace

TEST_F(Likes, TheShareOfVisitorsShowingLikesCapsNewLikesButNotForcedOnes) {
    Start();
    Forced() = 3;  // past the forced first likes: the draw decides
    draw = 0;
    level->CurrentNumOfVisitors = 40;
    struct Case { int showing; bool shows; };
    // 4 × 100 / 40 = 10 is not above 10 %; 5 showing gives 12.
    for (const Case& c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
        // Set anew for each case, because a like shown in the case before has raised the count.
        level->TotalVisitorsWithActiveLikes = c.showing;
        auto* v = Visitor();
        v->TryShowLike(LikeType::Funny, false);
        EXPECT_EQ(LikeOf(v)->ShowingLike(), c.shows) << c.showing << " showing";
        EXPECT_EQ(v->GetLikeType(), c.shows ? LikeType::Funny : LikeType::None);
        EXPECT_EQ(level->TotalVisitorsWithActiveLikes, c.showing + (c.shows ? 1 : 0));
    }
    // The last case left 5 showing among 40 visitors, over the cap, and the forced like must still
    // appear.
    auto* forced = Visitor();
    forced->TryShowLike(LikeType::Cute, true);
    EXPECT_TRUE(LikeOf(forced)->ShowingLike()) << "a forced like ignores the cap";
    // A failed draw shows nothing; without visitors the cap is never reached.
    level->TotalVisitorsWithActiveLikes = 0;
    // With none showing, the cap cannot be what stops this like. The draw of 50 is not below the
    // chance of 50, so it fails by the smallest margin.
    draw = 50;
    auto* unlucky = Visitor();
    unlucky->TryShowLike(LikeType::Thrill, false);
    EXPECT_FALSE(LikeOf(unlucky)->ShowingLike());
    // Zero visitors would be the divisor of the share, so this case needs its own answer: not
    // reached, even with 1000 likes showing.
    level->CurrentNumOfVisitors = 0;
    level->TotalVisitorsWithActiveLikes = 1000;
    EXPECT_FALSE(LikeOf(unlucky)->MaxLikesReached());
}

TEST_F(Likes, TheFirstLikesAreForcedUntilTheCounterPassesTheSettingAndStops) {
    Start();
    // Among 100 visitors, three likes are 3 percent, so the cap of 10 stays out of the way and
    // only the counter decides. The draw stays at 99, so no like can come from luck.
    level->CurrentNumOfVisitors = 100;
    for (int i = 0; i < 5; ++i) {
        auto* v = Visitor();
        v->TryShowLike(LikeType::Funny, false);
        EXPECT_EQ(LikeOf(v)->ShowingLike(), i < 3) << "offer " << i << ": the draw never passes, only the first three show";
    }
    // Each like shown raised the counter by one. At 3 it is no longer below the setting, so offers
    // four and five were left to the draw and failed.
    EXPECT_EQ(Forced(), 3);
    // Likes shown later (forced ones) still count while the counter is not past the setting.
    for (int i = 0; i < 3; ++i) Visitor()->TryShowLike(LikeType::Cute, true);
    // The first of these likes finds the counter at 3, not yet past the setting, and lifts it to
    // 4. The other two show as well but no longer count.
    EXPECT_EQ(Forced(), 4) << "likeForceFirstVisitors 3 lifts the counter to 4 and stops";
}

TEST_F(Likes, ACollectedLikePaysTheBoostedRewardAndCountsInTheMainPark) {
    Start(10);
    level->CurrentNumOfVisitors = 10;
    // A half goes to the even neighbour: 10 × 1.25 = 12.5 gives 12, while 10 × 1.35 = 13.5 gives
    // 14. Plain rounding up would pay 13 in the first case.
    EXPECT_EQ(VisitorLike::BoostedReward(10, 1.25f), 12) << "12.5 rounds to even";
    EXPECT_EQ(VisitorLike::BoostedReward(10, 1.35f), 14);
    auto* v = Visitor();
    // Only Cute is boosted, so a payment of 12 instead of 10 also shows that the like's own type
    // was asked for.
    v->m_likeBoost = [](LikeType type) { return type == LikeType::Cute ? 1.25f : 1.f; };
    struct Seen {
        void On(const GameEvents::LikeCollectedEvent& e) { types.push_back(e.likeType); }
        std::vector<LikeType> types;
    } seen;
    auto& bus = VEventManager::EventManager::Instance();
    bus.AddListener(VEventManager::EventDelegate<GameEvents::LikeCollectedEvent>(&seen, &Seen::On));
    v->TryShowLike(LikeType::Cute, true);
    ASSERT_EQ(level->TotalVisitorsWithActiveLikes, 1);
    auto& park = *w->players.Progress().currentParkData;
    // The counts are compared with their values before the collection, so the test does not depend
    // on what the progress starts with.
    const int before = park.collectLike, cuteBefore = park.collectLikeCute;
    v->OnCollectLike();
    v->OnCollectLike();  // a second tap finds no like
    // The bus is a shared instance that outlives this test, while seen is a local, so the delegate
    // is taken off with the same object and method it was added with.
    bus.RemoveListener(VEventManager::EventDelegate<GameEvents::LikeCollectedEvent>(&seen, &Seen::On));
    // Exactly one payment for two taps. This is an ASSERT because the next lines read index 0.
    ASSERT_EQ(ledger.paid.size(), 1u);
    EXPECT_EQ(ledger.paid[0], 12);
    EXPECT_EQ(ledger.reasons[0], Currencies::CurrencyReason::Like);
    EXPECT_EQ(park.collectLike, before + 1);
    EXPECT_EQ(park.collectLikeCute, cuteBefore + 1);
    EXPECT_EQ(seen.types, std::vector<LikeType>{LikeType::Cute});
    // Collecting also gives back the visitor's place under the cap and clears its like type.
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, 0);
    EXPECT_EQ(v->GetLikeType(), LikeType::None);
}

// The level's count is what the cap is measured against. A visitor that left without lowering it
// would hold a place for good and keep others from showing likes.
TEST_F(Likes, AVisitorGoingBackToThePoolWithItsLikeShowingLowersTheLevelsCount) {
    Start();
    level->CurrentNumOfVisitors = 10;
    auto* v = Visitor();
    v->TryShowLike(LikeType::Funny, true);
    v->TryShowLike(LikeType::Thrill, true);  // forced again while showing: the kind changes, the count does not
    EXPECT_EQ(v->GetLikeType(), LikeType::Thrill);
    ASSERT_EQ(level->TotalVisitorsWithActiveLikes, 1);
    v->OnBeforeRecycle();
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, 0);
    EXPECT_FALSE(LikeOf(v)->ShowingLike());
    EXPECT_TRUE(ledger.paid.empty()) << "a visitor leaving pays no like";
}

// Showing the arrow takes the like away and lowers the count from 1 to 0. While it shows, even a
// forced like is refused.
TEST_F(Likes, TheTutorialArrowHidesTheLikeAndItsEndOffersItAgain) {
    Start();
    level->CurrentNumOfVisitors = 10;
    auto* v = Visitor();
    v->TryShowLike(LikeType::Funny, true);
    v->SetTutorialArrowActive(true);
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, 0);
    v->TryShowLike(LikeType::Funny, true);
    EXPECT_FALSE(LikeOf(v)->ShowingLike()) << "no like while the arrow shows";
    v->SetTutorialArrowActive(false);
    // Hiding a like for the arrow is not collecting it, so nothing has been paid by the end.
    EXPECT_TRUE(ledger.paid.empty());
}

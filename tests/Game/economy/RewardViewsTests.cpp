/*
 * Checks how rewards look: the tiles the factory builds, the claim effect that presents them, the
 * coins that fly to a currency counter, and the labels and popup that print amounts. The main
 * fixture loads a small reward catalogue and runs the world on a manual clock, so animations move
 * only when Run steps it. The effect is controlled by play and stop events, and its ends are
 * counted through RewardVFXFinishedEvent. The flight tests add a counter that answers
 * CurrencyCounterQuery, which lets a claimed amount be held back from its label until the coins
 * land.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Game/services/assets/AssetsHelper.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/economy/CurrencyFlight.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardClaimVFX.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/economy/RewardVisuals.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/persistence/ParkData.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/economy/EconomyFixtures.h"

namespace Bustlefield::EconomyTests {
namespace {

using Currencies::Currency;
using namespace Rewards;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// Continues the object opened by kParksSheet. Two rows are there for edge cases: "carousel" has
// amount 0 and so no amount to show, and "untiled" is a valid reward whose template does not
// exist.
const std::string kSheets = std::string(kParksSheet) + R"(,
  "settings": [{"id": "settings", "roundRewardMultiplierInitValue": 1000, "roundRewardMultiplierPow10Digits": 2}],
  "buildings": [{"id": "ride_carousel", "icon": "icon_ride_carousel"}],
  "rewards": [
    {"id": "gems", "rewardType": 1, "template": "reward_currency", "currencyValue": "{Gems:5}"},
    {"id": "carousel", "rewardType": 4, "template": "reward_building", "buildingId": "ride_carousel", "amount": 0},
    {"id": "shards", "rewardType": 2, "template": "reward_mascotshards", "mascotId": "panda", "shardMinMax": [2, 4]},
    {"id": "revenue", "rewardType": 8, "template": "reward_revenuebooster", "boosterValue": "Revenue{2;30 m}"},
    {"id": "tokens", "rewardType": 6, "template": "reward_tokenbooster", "boosterValue": "Token{4;1 h}"},
    {"id": "box", "rewardType": 5, "template": "reward_gacha", "gachaId": "gacha_small"},
    {"id": "untiled", "rewardType": 1, "template": "no_such_template", "currencyValue": "{Gold:1}"}])";

// Holds a catalogue, a ledger and a tile factory over one config, and records the sounds played
// and the ends reported.
class Views : public ::testing::Test {
protected:
    void SetUp() override {
        auto& world = Engine::World::Instance();
        world.Reset();
        // Set before a test builds anything, so that whatever it animates runs on the manual time.
        world.SetClock(clock);
        Engine::Assets::Catalogue::Reset();
        rewards.Initialize();
        EventManager::Instance().AddListener(EventDelegate<RewardVFXFinishedEvent>(this, &Views::OnFinished));
    }
    // Presenters hold a pointer to the factory and a callback into this fixture, so the world is
    // reset here, while both still exist, and not left to a later test.
    void TearDown() override {
        EventManager::Instance().RemoveListener(EventDelegate<RewardVFXFinishedEvent>(this, &Views::OnFinished));
        rewards.Dispose();
        Engine::World::Instance().Reset();
        Engine::Assets::Catalogue::Reset();
    }
    void OnFinished(const RewardVFXFinishedEvent&) { ++finished; }
    // Steps in tenths of a second with a frame after each, so that an animation passes through its
    // middle states instead of leaping to the end. Run(0.3f) is three frames. Callers waiting for
    // an end add 0.3f to its length, which covers the frame in which the end is noticed.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            clock->Advance(0.1);
            Engine::World::Instance().RunFrame();
        }
    }
    // Builds a claim effect under a canvas of its own, which stands for the level in the tests
    // that take the level away. Sounds go into a list instead of being played. The objects belong
    // to the engine's world; the caller does not delete the returned pointer.
    RewardClaimVFX* Presenter() {
        auto* canvas = Engine::UI::CreateCanvas("Canvas", 0);
        auto* vfx = RewardClaimVFX::Build(canvas->transform());
        vfx->Construct(&factory);
        vfx->playSound = [this](const std::string& id) { sounds.push_back(id); };
        return vfx;
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    FakePlayer player;
    FakeParks parks;
    std::shared_ptr<Config> config = ConfigOf(kSheets);
    Currencies::PlayerCurrencyManager ledger{&player, &parks, config.get()};
    RewardsManager rewards{config.get(), nullptr, &ledger, &player};
    RewardsViewFactory factory{&rewards, config.get()};
    std::vector<std::string> sounds;
    // A running total within a test, so a test that goes through several rounds sets it back to 0
    // first.
    int finished = 0;
};

TEST_F(Views, EveryCurrencyButStarHasItsTemplateInTheCatalogue) {
    for (const char* name : {"RewardGold", "RewardGems", "RewardEmeralds", "RewardCash", "RewardSpecial", "RewardWinterCash"})
        EXPECT_TRUE(Engine::Assets::Catalogue::Contains(std::string(kRewardTemplatePrefix) + name)) << name;
    // Walks the enum by number. Each value up to WinterCash must give a tile, so Star, which has
    // none, lies outside this range.
    for (int c = 0; c <= int(Currency::WinterCash); ++c) {
        auto* tile = factory.CreateDynamicCurrencyReward(Currency(c), 10);
        ASSERT_NE(tile, nullptr) << c;
        EXPECT_EQ(tile->gameObject()->name(), RewardsViewFactory::GetTemplateNameByCurrency(Currency(c)));
    }
    EXPECT_EQ(RewardsViewFactory::GetTemplateNameByCurrency(Currency::Star), "");
    // Null is the answer for a currency without a template, a reward whose template is missing and
    // an unknown id alike, so callers have to check the result.
    EXPECT_EQ(factory.CreateDynamicCurrencyReward(Currency::Star, 10), nullptr);
    EXPECT_EQ(factory.CreateVisualReward("untiled", true), nullptr);
    EXPECT_EQ(factory.CreateVisualReward("not_a_reward", true), nullptr);
}

TEST_F(Views, TheClaimEffectShowsAmountSoundAndThenReports) {
    auto* vfx = Presenter();
    // The id "gift" is not in the catalogue: a dynamic reward brings its currency and value in the
    // event, and 1500 is printed as "+1.5K".
    EventManager::Instance().Raise(PlayDynamicRewardVFXEvent{
        .listRewardId = {"gift"}, .currency = Currency::Gold, .value = 1500, .secondsDelay = 0.f});
    Run(0.3f);
    ASSERT_NE(vfx->CurrentVisualReward(), nullptr);
    EXPECT_EQ(vfx->m_value->text(), "+1.5K");
    EXPECT_EQ(sounds, (std::vector<std::string>{"UIgoldGet"}));
    // The ribbon carries the title, and this event has none.
    EXPECT_FALSE(vfx->m_ribbon->activeSelf());
    // A request while one runs is dropped.
    EventManager::Instance().Raise(PlayRewardVFXEvent{.listRewardId = {"gems"}, .title = "title", .secondsDelay = 0.f});
    Run(RewardClaimVFX::kClipSeconds + 0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(vfx->CurrentVisualReward(), nullptr);
    EXPECT_EQ(vfx->m_value->text(), "") << "the amount goes with its tile";
    // Still one sound: the gems request was dropped for good, not kept until the first one ended.
    EXPECT_EQ(sounds.size(), 1u);

    EventManager::Instance().Raise(
        PlayRewardVFXEvent{.listRewardId = {"gems"}, .title = "Park goal reached!", .secondsDelay = 0.f});
    Run(0.3f);
    EXPECT_EQ(vfx->m_value->text(), "+5");
    EXPECT_TRUE(vfx->m_ribbon->activeSelf());
    EXPECT_EQ(vfx->m_title->text(), "Park goal reached!");
    EXPECT_EQ(sounds.back(), "UIcrystalGet");
    // Stopped midway: cleaned up, and whoever waits for its end hears it once.
    EventManager::Instance().Raise(StopRewardVFXEvent());
    // The stop reports within Raise, before another frame has run. The run past the clip's length
    // then shows that the normal end does not add a second report.
    EXPECT_EQ(finished, 2);
    Run(RewardClaimVFX::kClipSeconds + 0.3f);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(vfx->IsPresenting());
    // A stop with nothing on screen reports nothing.
    EventManager::Instance().Raise(StopRewardVFXEvent());
    EXPECT_EQ(finished, 2);

    // A reward without a tile still waits and reports.
    EventManager::Instance().Raise(PlayRewardVFXEvent{.listRewardId = {"untiled"}, .title = "", .secondsDelay = 0.f});
    Run(RewardClaimVFX::kClipSeconds + 0.3f);
    // One normal end, one stop and one reward without a tile make three.
    EXPECT_EQ(finished, 3);
}

// A counter that answers for Gold, as the HUD's plate does.
struct GoldCounter {
    // Not owned: the item lives on the HUD canvas in the engine's world.
    Currencies::CurrencyItem* item = nullptr;
    void On(CurrencyCounterQuery& q) {
        // Answers only if nobody has before, so with several listeners on the query the first one
        // wins.
        if (q.currency == Currency::Gold && !q.counter) q.counter = item;
    }
};

// Adds a HUD counter with a balance of 2000 that answers for Gold. It stands on a canvas of its
// own and so outlives the effect when that is destroyed.
class Flight : public Views {
protected:
    void SetUp() override {
        // Has to come first: it resets the world, and the HUD has to be built in the fresh one.
        Views::SetUp();
        auto* hud = Engine::UI::CreateCanvas("Hud", 10);
        counter.item = Currencies::CurrencyItem::Build(hud->transform(), Currencies::CurrencyType::Unknown, true,
                                                       Currencies::CurrencyIconPosition::Left);
        counter.item->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {-300, 800};
        counter.item->SetCurrencyValue(2000);
        EventManager::Instance().AddListener(EventDelegate<CurrencyCounterQuery>(&counter, &GoldCounter::On));
    }
    void TearDown() override {
        // Comes off the bus before the base class resets the world that holds the item.
        EventManager::Instance().RemoveListener(EventDelegate<CurrencyCounterQuery>(&counter, &GoldCounter::On));
        Views::TearDown();
    }
    std::string Text() const { return counter.item->m_currencyText->text(); }
    GoldCounter counter;
};

TEST_F(Flight, TheCounterHoldsTheClaimBackAndCountsUpAsTheCoinsLand) {
    auto* vfx = Presenter();
    ASSERT_NE(vfx->m_flight, nullptr);
    // The gift's 1500 are already in the balance when the effect is asked for.
    counter.item->SetCurrencyValue(3500);
    EventManager::Instance().Raise(PlayDynamicRewardVFXEvent{
        .listRewardId = {"gift"}, .currency = Currency::Gold, .value = 1500, .secondsDelay = 0.f});
    EXPECT_EQ(Text(), "2K") << "nothing landed yet";
    Run(0.1f);
    EXPECT_EQ(vfx->m_flight->CoinsInFlight(), CurrencyFlight::kMaxCoins);
    // The balance moves meanwhile (a visitor pays): the label follows it, still without the claim.
    counter.item->SetCurrencyValue(3600);
    EXPECT_EQ(Text(), "2.1K");
    // Takes the held amount now and after each of twenty frames, two seconds in all, to see the
    // way down and not just its end.
    std::vector<int64_t> held{counter.item->HeldBack()};
    for (int i = 0; i < 20; ++i) {
        Run(0.1f);
        held.push_back(counter.item->HeldBack());
    }
    // Read from back to front the values rise, so from front to back the held amount never grows
    // and the label never falls.
    EXPECT_TRUE(std::is_sorted(held.rbegin(), held.rend())) << "it only counts up";
    // Eight coins give at most nine different values, from 1500 down to 0. Asking for five leaves
    // room for coins that land in the same frame.
    EXPECT_GE(std::set<int64_t>(held.begin(), held.end()).size(), 5u) << "a coin at a time, not at once";
    EXPECT_EQ(held.back(), 0);
    EXPECT_EQ(Text(), "3.6K");
    EXPECT_EQ(vfx->m_flight->CoinsInFlight(), 0);
    EXPECT_LE(CurrencyFlight::kFlightSeconds, RewardClaimVFX::kClipSeconds) << "every coin lands while its tile shows";
}

TEST_F(Flight, WhatIsHeldLandsAtOnceWhenTheEffectIsCutShortTheSequenceEndsOrTheCounterChangesCurrency) {
    auto* vfx = Presenter();
    // Stopped mid-flight: every coin lands.
    EventManager::Instance().Raise(PlayDynamicRewardVFXEvent{
        .listRewardId = {"gift"}, .currency = Currency::Gold, .value = 40, .secondsDelay = 0.f});
    Run(0.3f);
    // Makes sure something is still in the air; otherwise the zero after the stop would prove
    // nothing.
    ASSERT_GT(counter.item->HeldBack(), 0);
    EventManager::Instance().Raise(StopRewardVFXEvent());
    // Read without running a frame: the stop lands the coins at once.
    EXPECT_EQ(counter.item->HeldBack(), 0);
    EXPECT_EQ(vfx->m_flight->CoinsInFlight(), 0);

    // Queued by a sequence and never shown: the sequence's end gives it back.
    EventManager::Instance().Raise(ClaimedCurrencyQueuedEvent{.currency = Currency::Gold, .amount = 700});
    EXPECT_EQ(counter.item->HeldBack(), 700);
    EXPECT_EQ(Text(), "1.3K");
    EventManager::Instance().Raise(RewardOpenSequenceShownEvent());
    EXPECT_EQ(counter.item->HeldBack(), 0);
    EXPECT_EQ(Text(), "2K");

    // The plate takes another park's currency: it shows that balance whole.
    EventManager::Instance().Raise(ClaimedCurrencyQueuedEvent{.currency = Currency::Gold, .amount = 700});
    // The held 700 were Gold and must not be taken off a Cash balance, so the change of currency
    // drops the hold and the full 2000 shows.
    counter.item->SetCurrency(Currency::Cash);
    EXPECT_EQ(counter.item->HeldBack(), 0);
    EXPECT_EQ(Text(), "2K");

    // A currency no counter answers for: nothing is held.
    EventManager::Instance().Raise(ClaimedCurrencyQueuedEvent{.currency = Currency::Gems, .amount = 5});
    // The query for Gems comes back without a counter, and with no label to hold the amount back
    // the flight keeps no record of it.
    EXPECT_EQ(vfx->m_flight->Held(Currency::Gems), 0);
    // Gone with its level: nothing stays held.
    counter.item->SetCurrency(Currency::Gold);
    EventManager::Instance().Raise(ClaimedCurrencyQueuedEvent{.currency = Currency::Gold, .amount = 300});
    EXPECT_EQ(counter.item->HeldBack(), 300);
    // Destroyed immediately, so the result can be read without a frame in between. A hold that
    // outlived the effect would leave the label short, with no one left to release it.
    Engine::GameObject::DestroyImmediate(vfx->gameObject());
    EXPECT_EQ(counter.item->HeldBack(), 0);
}

TEST(CurrencyFlightShares, TheCoinsOfAClaimShareItsAmountExactly) {
    // One coin per unit up to eight. 1501 does not divide evenly: 8 times 187 is 1496, and the
    // other 5 must go somewhere. The last amount guards against overflow: multiplied by a coin
    // index of 2 or more, it no longer fits in 64 bits.
    const struct { int64_t amount; int coins; } cases[] = {{1, 1}, {5, 5}, {8, 8}, {100, 8}, {1501, 8}, {int64_t{1} << 62, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ASSERT_EQ(CurrencyFlight::CoinsFor(c.amount), c.coins);
        int64_t sum = 0;
        for (int i = 0; i < c.coins; ++i) {
            // A coin worth nothing would land without moving the counter.
            EXPECT_GT(CurrencyFlight::Share(c.amount, c.coins, i), 0);
            sum += CurrencyFlight::Share(c.amount, c.coins, i);
        }
        // Nothing may be lost or added by rounding, or the counter would keep a remainder held
        // back or release too much.
        EXPECT_EQ(sum, c.amount);
    }
}

// The effect lives in the park's level: leaving the park takes it down
// mid-presentation, and the sequence behind it must hear that it is over.
TEST_F(Views, APresentationCutShortByItsLevelGoingReportsItsEndOnce) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        finished = 0;
        auto* vfx = Presenter();
        // The canvas that Presenter made: the effect is not touched itself but goes down with its
        // parent.
        Engine::GameObject* level = vfx->transform()->parent()->gameObject();
        // A named variable rather than a temporary, because the listener's answer is read from it
        // after Raise.
        PlayRewardVFXEvent play{.listRewardId = {"gems"}, .title = "", .secondsDelay = 0.f};
        EventManager::Instance().Raise(play);
        EXPECT_TRUE(play.presenterListening);
        Run(0.3f);
        ASSERT_TRUE(vfx->IsPresenting());
        if (destroy) Engine::GameObject::Destroy(level);
        else level->SetActive(false);
        // Gives the world two frames to carry out the change before the report is counted.
        Run(0.2f);
        EXPECT_EQ(finished, 1);
        // Gone or asleep, it hears no more requests, and nothing waits for one.
        PlayRewardVFXEvent next{.listRewardId = {"gems"}, .title = "", .secondsDelay = 0.f};
        EventManager::Instance().Raise(next);
        // The flag stays false because no one is there to set it. A sequence reads that and moves
        // on, where it would otherwise wait for a report that cannot come.
        EXPECT_FALSE(next.presenterListening);
        Run(RewardClaimVFX::kClipSeconds + 0.3f);
        EXPECT_EQ(finished, 1);
        // The level that was only asleep is destroyed now. This second way of going down must not
        // report again, as the presentation was already over.
        if (!destroy) Engine::GameObject::Destroy(level);
        Run(0.2f);
        EXPECT_EQ(finished, 1);
    }
}

// The application's quit saves what still waits to be handed out; the teardown after it takes
// the presentation down, and an end told then would hand out the next reward after that save.
TEST_F(Views, APresentationTornDownAfterTheQuitTellsNoEnd) {
    finished = 0;
    auto* vfx = Presenter();
    Engine::GameObject* level = vfx->transform()->parent()->gameObject();
    PlayRewardVFXEvent play{.listRewardId = {"gems"}, .title = "", .secondsDelay = 0.f};
    EventManager::Instance().Raise(play);
    Run(0.3f);
    ASSERT_TRUE(vfx->IsPresenting());
    // The one difference from the test before: the quit is announced first, and the same
    // destruction of the level then has to stay silent.
    Engine::World::Instance().BroadcastQuit();
    Engine::GameObject::Destroy(level);
    Run(0.2f);
    EXPECT_EQ(finished, 0);
}

TEST_F(Views, AmountsAndSoundsByRewardType) {
    struct Case {
        const char* id;
        const char* amount;
        const char* sound;
    };
    // The expected texts follow from the rows above: a shard range of 2 to 4 is written "+[2-4]",
    // a token booster of 4 is "x4", and a building with amount 0 has no text at all.
    const Case cases[] = {{"shards", "+[2-4]", "JingleRewardEarned"},
                          {"carousel", "", "JingleRewardEarned"},
                          {"tokens", "x4", "JingleRewardEarned"},
                          {"revenue", "x2\n<size=85%>30m</size=85%>", "JingleRewardEarned"}};
    for (const auto& c : cases) {
        auto reward = rewards.GetReward(c.id);
        ASSERT_NE(reward, nullptr) << c.id;
        EXPECT_EQ(RewardClaimVFX::SoundOf(*reward), c.sound) << c.id;
        // The revenue text also contains a formatted duration and is checked on its own after the
        // loop.
        if (std::string(c.id) != "revenue") {
            EXPECT_EQ(RewardClaimVFX::AmountText(*reward), c.amount) << c.id;
        }
    }
    // Emeralds take the general jingle, unlike Gold and Gems, which have sounds of their own. The
    // dynamic reward needs no catalogue row.
    EXPECT_EQ(RewardClaimVFX::SoundOf(*RewardInfo::GetDynamicCurrencyReward(Currency::Emeralds, 3)), "JingleRewardEarned");
    // rfind with position 0 looks only at the start of the string, so this is a test for the
    // prefix: the multiplier, then the smaller line for the duration.
    EXPECT_EQ(RewardClaimVFX::AmountText(*rewards.GetReward("revenue")).rfind("x2\n<size=85%>", 0), 0u);
}

TEST_F(Views, TilesShowTheirRewardsAmountBox) {
    auto* building = factory.CreateVisualReward("carousel", true);
    ASSERT_NE(building, nullptr);
    EXPECT_FALSE(building->m_infoContainer->activeSelf());  // amount 0: no box even when asked
    EXPECT_EQ(building->m_keyArt->sprite, "icon_ride_carousel") << "the building icon list's picture of the row's icon";

    auto* shards = factory.CreateVisualReward("shards", true);
    EXPECT_TRUE(shards->m_infoContainer->activeSelf());
    // The tile writes the bare range, where the claim effect writes "+[2-4]" for the same reward.
    EXPECT_EQ(shards->m_textInfo->text(), "2-4");

    auto* revenue = factory.CreateVisualReward("revenue", true);
    // The tile splits a booster between two labels, multiplier and duration, where the claim
    // effect puts both into one text.
    EXPECT_EQ(revenue->m_textInfo->text(), "x2");
    ASSERT_NE(revenue->m_durationInfo, nullptr);
    EXPECT_FALSE(revenue->m_durationInfo->text().empty());

    auto* tokens = factory.CreateVisualReward("tokens", true);
    ASSERT_EQ(tokens->m_listAdditionalKeyArtAssets.size(), 3u);
    // A multiplier of 4 lights the first two of the three extra pictures, so the number lit is not
    // the multiplier itself.
    EXPECT_TRUE(tokens->m_listAdditionalKeyArtAssets[0]->activeSelf());
    EXPECT_TRUE(tokens->m_listAdditionalKeyArtAssets[1]->activeSelf());
    EXPECT_FALSE(tokens->m_listAdditionalKeyArtAssets[2]->activeSelf());

    EXPECT_TRUE(factory.CreateVisualReward("box", false)->m_rewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(shards->m_rewardButton->gameObject()->activeSelf());

    // A rescaled reward refreshes the tiles that show it.
    auto* gems = factory.CreateVisualReward("gems", true);
    // The tile exists already when the reward is rescaled, so its text can only change if the
    // reward tells it: 5 times 3 is 15. This works because GetReward hands out the same reward the
    // tile shows, not a copy.
    rewards.GetReward("gems")->ApplyMultiplier(3.f);
    EXPECT_EQ(gems->m_textInfo->text(), "15");
}

// The amount stands on its band under the picture, never over it, and fits
// the band whole: at the template's own size and at the sizes screens give
// their tiles (the task board's road 110 by 110, a shop line's 150 by 180).
// The duration of a revenue booster has its own line between the two; a tile
// without an amount gives the picture the whole tile.
TEST_F(Views, TheAmountStandsUnderThePictureAndFitsItsBandAtEverySizeATileIsShownAt) {
    auto* canvas = Engine::UI::CreateCanvas("Canvas", 0);
    // The empty entry leaves the tile at the size its template gives it.
    const std::optional<Engine::Vector2> sizes[] = {std::nullopt, Engine::Vector2{110, 110}, Engine::Vector2{150, 180}};
    for (const char* id : {"gems", "shards", "revenue", "tokens"})
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(id) + (size ? " at " + std::to_string(size->x) + "x" + std::to_string(size->y) : " as made"));
            auto* tile = factory.CreateVisualReward(id, true, canvas->transform());
            ASSERT_NE(tile, nullptr);
            // Set after the tile was built, as a screen would do, so texts fitted at creation have
            // to be fitted again.
            if (size) tile->GetComponent<Engine::UI::RectTransform>()->sizeDelta = *size;
            Engine::World::Instance().RunFrame();  // the tile fits its texts to the size it was given
            ASSERT_TRUE(tile->m_infoContainer->activeSelf());
            const Engine::Rect whole = tile->GetComponent<Engine::UI::RectTransform>()->CanvasRect();
            const Engine::Rect art = tile->m_keyArt->rectTransform()->CanvasRect();
            const Engine::Rect band = tile->m_infoContainer->GetComponent<Engine::UI::RectTransform>()->CanvasRect();
            const Engine::Rect text = tile->m_textInfo->rectTransform()->CanvasRect();
            // Canvas rectangles run up from their bottom edge.
            EXPECT_LE(band.y + band.height, art.y + 0.01f) << "the amount's band reaches into the picture";
            EXPECT_GE(band.y, whole.y) << "the band leaves the tile";
            // At a height of 110 the picture must keep at least 48.4, however many lines of text
            // stand below it.
            EXPECT_GE(art.height, whole.height * 0.44f) << "the picture gives the bands too much of the tile";
            // Lays the text out again in the box it was given, which tells the pixel size chosen,
            // the height used and whether all of it fitted.
            const auto fit = tile->m_textInfo->LayoutIn({text.width, text.height});
            EXPECT_TRUE(fit.fits && !fit.truncated) << tile->m_textInfo->text() << " at " << fit.pixels << " px";
            // One line is laid out however high its box: its own height must stay inside the band.
            EXPECT_LE(fit.height, text.height + 0.5f) << tile->m_textInfo->text() << " stands higher than its band";
            EXPECT_GE(fit.pixels, 16) << "an amount too small to read";
            // Only tiles with a duration have this label. From the bottom up the order is then
            // amount, duration, picture, and no two of them may overlap.
            if (tile->m_durationInfo) {
                const Engine::Rect line = tile->m_durationInfo->rectTransform()->CanvasRect();
                const auto lineFit = tile->m_durationInfo->LayoutIn({line.width, line.height});
                EXPECT_LE(lineFit.height, line.height + 0.5f) << "the duration stands higher than its line";
                EXPECT_GE(line.y, band.y + band.height - 0.01f) << "the duration lies over the amount";
                EXPECT_LE(line.y + line.height, art.y + 0.01f) << "the duration lies over the picture";
            }
            // Removed at once, so that no tile of an earlier round is left on the shared canvas.
            Engine::GameObject::DestroyImmediate(tile->gameObject());
        }
    auto* box = factory.CreateVisualReward("box", true, canvas->transform());
    ASSERT_NE(box, nullptr);
    // The box is asked to show an amount but has none, so its band is off and the picture gets
    // that room.
    EXPECT_FALSE(box->m_infoContainer->activeSelf());
    const Engine::Rect whole = box->GetComponent<Engine::UI::RectTransform>()->CanvasRect();
    const Engine::Rect art = box->m_keyArt->rectTransform()->CanvasRect();
    EXPECT_FLOAT_EQ(art.y, whole.y) << "without an amount the picture takes the whole tile";
    EXPECT_FLOAT_EQ(art.height, whole.height);
}

TEST_F(Views, ClaimingBouncesOnceAndUnclaimingIsImmediate) {
    auto* tile = factory.CreateVisualReward("gems", true);
    // Starts the bounce. The tile counts as claiming until the bounce is over, and calls during
    // that time are not stored for later either: the tile still ends up claimed.
    tile->SetClaimed(true, true, true);
    EXPECT_TRUE(tile->IsClaiming());
    tile->SetClaimed(false, false, false);  // ignored while the bounce runs
    EXPECT_TRUE(tile->IsClaiming());
    Run(VisualRewardElement::kBounceSeconds + 0.3f);
    EXPECT_FALSE(tile->IsClaiming());
    EXPECT_TRUE(tile->IsClaimed());
    EXPECT_TRUE(tile->m_claimedRewardContainer->activeSelf());
    EXPECT_TRUE(tile->m_vfxContainer->activeSelf());
    // With no bounce running the call is obeyed, and the checks follow without a frame in between.
    tile->SetClaimed(false, true, false);
    EXPECT_FALSE(tile->IsClaimed());
    EXPECT_TRUE(tile->m_rewardContainer->activeSelf());
}

TEST_F(Views, CurrencyLabelsAndVisualRecords) {
    Currencies::CurrencyViewFactory visuals;
    ASSERT_NE(visuals.GetCurrencyItem(Currency::Gold), nullptr);
    EXPECT_EQ(visuals.GetCurrencyItem(Currency::Gold)->rewardTemplate, "RewardGold");
    // Star does have a visual record, only without a reward template, so a record that exists does
    // not promise a tile.
    EXPECT_EQ(visuals.GetCurrencyItem(Currency::Star)->rewardTemplate, "");

    auto* canvas = Engine::UI::CreateCanvas("Canvas", 0);
    auto* label = Currencies::CurrencyItem::Build(canvas->transform(), Currencies::CurrencyType::Unknown, false,
                                                  Currencies::CurrencyIconPosition::Right);
    label->Construct(&visuals, &ledger);
    label->SetCurrency(Currency::Gold);
    label->SetCurrencyValue(1500);
    // With the icon on the right the sprite tag follows the number; on the left it comes first, as
    // in the check further down.
    EXPECT_EQ(label->m_currencyText->text(), "1.5K <sprite name=gold>");
    label->SetCurrencyIconPosition(Currencies::CurrencyIconPosition::Left);
    // Here the number comes out in bold, and 42 is small enough to be printed in full where 1500
    // became "1.5K".
    label->SetCurrencyValue(42, false, true);
    EXPECT_EQ(label->m_currencyText->text(), "<sprite name=gold> <b>42</b>");

    // A label filled in before its services come (a construction's skip
    // price set in the frame it is built) takes its currency when they do,
    // and says nothing is wrong.
    Engine::Log::Capture log;
    auto* early = Currencies::CurrencyItem::Build(canvas->transform(), Currencies::CurrencyType::Unknown, false,
                                                  Currencies::CurrencyIconPosition::Right);
    early->SetCurrency(Currency::Gems);
    // The currency was set while there was nowhere to look up its sprite. Construct has to make up
    // for that, or the text would lack the gems icon.
    early->Construct(&visuals, &ledger);
    early->SetCurrencyValue(4);
    EXPECT_EQ(early->m_currencyText->text(), "4 <sprite name=gems>");
    // Other log lines are allowed; only a complaint about a missing visual record counts as a
    // failure.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("no visual record"), std::string::npos) << line.text;
}

TEST_F(Views, EveryCurrencyButStarThrowsItsOwnPooledCollectBurst) {
    Engine::SceneKinds::RegisterEngineKinds();
    Utilities::RegisterParkPropKinds();
    Currencies::CurrencyViewFactory visuals;
    // The names are written out because they do not all follow from the enum: the burst for
    // Special is called "CandyCollect".
    const std::vector<std::pair<Currency, std::string>> expected = {
        {Currency::Gold, "GoldCollect"}, {Currency::Gems, "GemsCollect"}, {Currency::Emeralds, "EmeraldsCollect"},
        {Currency::Cash, "CashCollect"}, {Currency::Special, "CandyCollect"}, {Currency::WinterCash, "WinterCashCollect"}};
    for (const auto& [currency, name] : expected) {
        const auto* item = visuals.GetCurrencyItem(currency);
        // Checks the record as well as its burst, as both are followed on the next line; a failed
        // ASSERT leaves the test before that.
        ASSERT_TRUE(item && item->collectCurrencyUI) << name;
        auto* burst = item->collectCurrencyUI->Instantiate(nullptr);
        ASSERT_NE(burst, nullptr) << name;
        EXPECT_EQ(burst->name(), name);
        // The controller takes it from the object pool; it returns itself once its particles are gone.
        EXPECT_NE(burst->GetComponent<Utilities::PoolableParticlesAnimation>(), nullptr) << name;
        auto* particles = burst->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr) << name;
        // A looping system would never run out of particles, and the burst would never go back to
        // its pool.
        EXPECT_FALSE(particles->main.loop) << name;
    }
    // Star has no burst, so whoever throws one has to check for null first.
    EXPECT_EQ(visuals.GetCurrencyItem(Currency::Star)->collectCurrencyUI, nullptr);
}

TEST(RewardVisualsTable, TheGameTableIsCompleteAndBadTextIsReported) {
    const auto& table = RewardVisualsTable::Game();
    // The six currencies with a tile, and Star.
    EXPECT_EQ(table.currencies.size(), 7u);
    std::string error;
    // A bad entry is left out and reported without stopping the parse: the unknown currency and
    // the empty template are both dropped, and the message names the offending word so it can be
    // found in the table.
    auto broken = RewardVisualsTable::Parse(R"({"currencies": [{"currency": "Doubloons"}], "templates": [{}]})", &error);
    EXPECT_TRUE(broken.currencies.empty());
    EXPECT_TRUE(broken.templates.empty());
    EXPECT_NE(error.find("Doubloons"), std::string::npos);
    // Cleared because the string is used again; the earlier message would otherwise pass the last
    // check on its own.
    error.clear();
    RewardVisualsTable::Parse("not json", &error);
    EXPECT_FALSE(error.empty());
}

TEST(BigShowRewardElement, CoinsInShortFormCombosAsACount) {
    // There is no fixture here, so the test clears the world itself before and after.
    Engine::World::Instance().Reset();
    auto* go = Engine::UI::CreateUIObject("Element", nullptr);
    auto* element = go->AddComponent<BigShowRewardElement>();
    element->m_valueText = go->AddComponent<Engine::UI::Text>();
    // The reward type is still the element's default, which prints a coin amount in short form.
    // Set to Unknown, the same call prints a count.
    element->ShowVisuals(25000);
    EXPECT_EQ(element->m_valueText->text(), "25K");
    element->m_rewardType = RewardType::Unknown;
    element->ShowVisuals(4);
    EXPECT_EQ(element->m_valueText->text(), "x4");
    Engine::World::Instance().Reset();
}

}  // namespace
}  // namespace Bustlefield::EconomyTests

namespace Bustlefield::EconomyTests {
namespace {

// Opens the set-up step to the test.
struct OpenBigShowPopup : Rewards::BigShowRewardsPopUp {
    using BigShowRewardsPopUp::OnSetup;
};

TEST(BigShowRewardsPopUp, ShowsTheTotalsAndResetsThem) {
    Engine::World::Instance().Reset();
    FakePlayer player;
    // The popup sets the totals in this park data back to zero, so it must exist before OnSetup
    // runs.
    player.progress.currentParkData = std::make_shared<Progress::ParkData>();
    player.progress.currentParkData->bigShowTotalCurrency = 42000;
    // Differs from the 7 handed over with the popup on purpose: "x7" on screen proves that the
    // shown figures come from the metadata and not from the saved totals.
    player.progress.currentParkData->bigShowTotalCombos = 6;
    auto* go = Engine::UI::CreateUIObject("Popup", nullptr);
    auto* popup = go->AddComponent<OpenBigShowPopup>();
    popup->Construct(&player);
    // The order matters below: element 0 prints the currency, and element 1, of type Unknown,
    // prints the combos.
    for (auto type : {Rewards::RewardType::Currency, Rewards::RewardType::Unknown}) {
        auto* line = Engine::UI::CreateUIObject("Line", go->transform());
        auto* element = line->AddComponent<Rewards::BigShowRewardElement>();
        element->m_valueText = line->AddComponent<Engine::UI::Text>();
        element->m_rewardType = type;
        popup->rewardElements.push_back(element);
    }
    // Filled in before OnSetup, which takes the figures to show from it.
    popup->Metadata = std::make_shared<Popups::PopupMetadata>();
    (*popup->Metadata)[Rewards::BigShowRewardsPopUp::REWARDS] = Rewards::BigShowRewards{42000, 7};
    popup->OnSetup();
    EXPECT_EQ(popup->rewardElements[0]->m_valueText->text(), "42K");
    EXPECT_EQ(popup->rewardElements[1]->m_valueText->text(), "x7");
    // Showing the totals uses them up; if they stayed, the next big show would add to sums already
    // shown.
    EXPECT_EQ(player.progress.currentParkData->bigShowTotalCurrency, 0);
    EXPECT_EQ(player.progress.currentParkData->bigShowTotalCombos, 0);
    Engine::World::Instance().Reset();
}

}  // namespace
}  // namespace Bustlefield::EconomyTests

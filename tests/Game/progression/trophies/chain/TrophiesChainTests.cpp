// The park trophies in the running game: the service bound with the parks'
// base scene counts from the report's passes and the game's events, a tier
// reached is kept in the save across a restart, and the level's payments
// find the big show's trophy boost in their container.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/DI/Context.h"
#include "Engine/Scenes/SceneManager.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/report/ParkReportFieldProcessors.h"
#include "Game/progression/report/ParkReportManager.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/accessories/VisitorLike.h"
#include "Game/parks/ParkLayout.h"
#include "Game/screens/trophies/TrophiesUpdatePopup.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/persistence/ParkData.h"
#include "Engine/UI/UI.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/support/SaveCapture.h"

#include <csignal>
#include <cstdlib>

#include "Engine/Core/KillPoints.h"

using namespace Bustlefield;
using Bustlefield::ParkTrophies::TrophiesManager;
using Progression::TrophyTier;
using VEventManager::EventManager;

namespace {

std::string Tr(const std::string& key) { return VModules::Localization::Localization::GetTranslation(key); }

class TrophiesChain : public TestSupport::InProcessGame {
protected:
    TrophiesChain() : InProcessGame("trophies") {}

    static TrophiesManager* Trophies() {
        auto* c = BaseParks();
        return c ? c->TryResolve<TrophiesManager>() : nullptr;
    }
    static ParkReport::ParkReportManager* Report() {
        auto* c = BaseParks();
        return c ? c->TryResolve<ParkReport::ParkReportManager>() : nullptr;
    }
    Progress::IPlayerService* Player() const { return Project<Progress::IPlayerService>(); }
    const Mascot::TrophyProgressionData* Record(const std::string& id) const {
        auto* player = Player();
        if (!player || !player->IsPlayerDataLoaded() || !player->Progress().trophiesProgression) return nullptr;
        const auto* entry = player->Progress().trophiesProgression->TryGet(id);
        return entry && *entry ? entry->get() : nullptr;
    }
    // The popups on the game layer, for a failure's message.
    static std::string OnScreen() {
        std::string names;
        auto* c = BaseParks();
        auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
        if (popups && popups->m_root)
            for (auto* child : popups->m_root->transform()->children())
                if (child->gameObject()->activeSelf()) names += child->gameObject()->name() + " ";
        return "on screen: " + names;
    }
    // The photos trophy at Bronze (reached without its popup) and placed once in the main park:
    // its next tier-up pays 200 stars. The disk holds that.
    void PlacedPhotosTrophyAtBronze() {
        const auto* row = Trophies()->GetTrophyWithId("onride_photos");
        ASSERT_NE(row, nullptr);
        Trophies()->UpdateTrophyProgressionValue("onride_photos", 0, row->tierLevelUp[0], /*silent=*/true);
        ASSERT_EQ(Record("onride_photos")->tier, TrophyTier::Bronze);
        auto* park = Player()->Progress().currentParkData.get();
        if (!park->addStarBuilds) park->addStarBuilds.emplace();
        park->addStarBuilds->push_back("onride_photos");
        m_starsBefore = Stars();
        Player()->Save("test");
    }
    // The photos that take it to Silver; a save then holds the tier-up (waiting, or paid once its popup shows).
    void PhotosToSilver() {
        const auto* row = Trophies()->GetTrophyWithId("onride_photos");
        for (int64_t i = row->tierLevelUp[0]; i < row->tierLevelUp[1]; ++i)
            EventManager::Instance().Raise(GameEvents::PhotoBoothPhotoDoneEvent());
        Player()->Save("test");
    }
    int64_t Stars() { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Star); }
    size_t Waiting() {
        const auto& list = Player()->Progress().trophyTierUpsToClaim;
        return list ? list->size() : 0;
    }
    // A start on what the disk holds: a tier-up still waiting shows its popup, which pays; in
    // the end the Silver tier-up is paid once and waits no longer.
    void StartAgainAndSettle() {
        Launch();
        ASSERT_TRUE(InTheMainPark());
        EXPECT_EQ(Record("onride_photos")->tier, TrophyTier::Silver);
        if (Waiting() > 0) {
            auto* popup = Shown<ParkTrophies::TrophiesUpdatePopup>();
            ASSERT_NE(popup, nullptr) << "the tier-up waiting from before shows no popup; " << OnScreen();
            EXPECT_EQ(popup->CurrentTrophyProgressionInTierData()->tier, TrophyTier::Silver);
            EXPECT_TRUE(popup->m_star->activeSelf());
        }
        RunUntil([] { return false; }, 60);
        EXPECT_EQ(Waiting(), 0u);
        EXPECT_EQ(Stars(), m_starsBefore + ParkTrophies::TrophiesUpdatePopup::kTierUpStars);
    }
    int64_t m_starsBefore = 0;

    bool InTheMainPark() {
        return RunUntil([&] { return Trophies() && Level() && Trophies()->MainParkActive(); }, 20000);
    }
};

TEST_F(TrophiesChain, ProgressClimbsTiersKeepsThemInTheSaveAndBoostsTheBigShowsNotes) {
    {
        Engine::Log::Capture log;
        Launch();
        ASSERT_TRUE(InTheMainPark());
        auto* trophies = Trophies();
        // Every trophy of the sheet is in the main park's list and has a record.
        ASSERT_NE(trophies->TrophiesOfPark("main"), nullptr);
        EXPECT_EQ(trophies->TrophiesOfPark("main")->size(), trophies->TrophiesConfig().size());
        EXPECT_EQ(trophies->GetTrophiesCurrentPark(Progression::TrophyCategory::None).size(), trophies->TrophiesConfig().size());
        ASSERT_NE(Record("onride_photos"), nullptr);
        EXPECT_EQ(Record("onride_photos")->tier, TrophyTier::Locked);

        // The report's first pass feeds the report trophies: the days the park was open.
        ASSERT_TRUE(RunUntil([] { return Report()->PublishedPasses() > 0; }, 20000));
        auto* days = dynamic_cast<ParkReport::ParkReportFieldParkDaysOpened*>(
            Report()->FieldProcessorDictionary()->at("park_days_opened").get());
        ASSERT_NE(days, nullptr);
        ASSERT_TRUE(RunUntil([&] { return Record("days_open")->progressionValue == days->DaysOpened; }, 600));

        // A photo at a booth and a renovated show's upgrade, as the park raises them.
        int tierEvents = 0;
        auto listener = VEventManager::EventDelegate<GameEvents::TrophyTierUpdateEvent>::Bind(
            this, "tier", [&](GameEvents::TrophyTierUpdateEvent& e) {
                if (e.trophy && e.trophy->id == "onride_photos") ++tierEvents;
            });
        EventManager::Instance().AddListener(listener);
        const int photos = trophies->GetTrophyWithId("onride_photos")->tierLevelUp[0];
        for (int i = 0; i < photos; ++i) EventManager::Instance().Raise(GameEvents::PhotoBoothPhotoDoneEvent());
        EventManager::Instance().Raise(
            GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_pyramid", .isRenovated = true});
        EventManager::Instance().RemoveListener(listener);
        EXPECT_EQ(tierEvents, 1) << "one event, at the first threshold";
        EXPECT_EQ(Record("onride_photos")->progressionValue, photos);
        EXPECT_EQ(Record("onride_photos")->tier, TrophyTier::Bronze);
        EXPECT_EQ(Record("pyramid_restored")->tier, TrophyTier::Bronze);
        bool logged = false, reported = false;
        for (const auto& line : log.Lines()) {
            logged |= line.text.find("[Trophies]: onride_photos reached tier Bronze") != std::string::npos;
            reported |= line.text.find("[Trophies]: report progress: rides_built ") != std::string::npos;
        }
        EXPECT_TRUE(logged);
        EXPECT_TRUE(reported) << "the report's first pass moved the rides trophy from 0";

        // The payments' face in the level's container is the service: 1 until a pyramid trophy is placed.
        auto* boost = Level()->TryResolve<ParkFeatures::IBigShowTrophyBoost>();
        ASSERT_EQ(boost, static_cast<ParkFeatures::IBigShowTrophyBoost*>(trophies));
        EXPECT_FLOAT_EQ(boost->GetBigShowBoost("big_show_pyramid"), 1.f);
        const auto* row = trophies->GetTrophyWithId("pyramid_restored");
        ASSERT_NE(row, nullptr);
        trophies->ModifyBoost(row->id, row->effect, row->influenceType, true);
        EXPECT_FLOAT_EQ(boost->GetBigShowBoost("big_show_pyramid"), 1.f + row->influenceEffectEfficiency[0] / 100.f);
        EXPECT_FLOAT_EQ(boost->GetBigShowBoost("big_show_castle"), 1.f);

        // A decoration trophy's park boost becomes the decorations' emotion boost.
        auto* emotions = BaseParks()->TryResolve<Visitors::EmotionManager>();
        ASSERT_NE(emotions, nullptr);
        const auto* deco = trophies->GetTrophyWithId("decorations_built");
        trophies->UpdateTrophyProgressionValue(deco->id, 0, deco->tierLevelUp[0], true);
        trophies->ModifyBoost(deco->id, deco->effect, deco->influenceType, true);
        EXPECT_FLOAT_EQ(emotions->GetEmotionBoost(true), 1.f + deco->influenceEffectEfficiency[0] / 100.f);
        EXPECT_FLOAT_EQ(emotions->GetEmotionBoost(true), trophies->GetDecorationsEmotionBoost());
        EXPECT_FLOAT_EQ(emotions->GetEmotionBoost(false), 1.f);

        Player()->Save("trophies chain");
        Stop();
    }
    // A restart reads the tiers back: no tier is announced again for the same value.
    Launch();
    ASSERT_TRUE(InTheMainPark());
    ASSERT_NE(Record("onride_photos"), nullptr);
    EXPECT_EQ(Record("onride_photos")->progressionValue, Trophies()->GetTrophyWithId("onride_photos")->tierLevelUp[0]);
    EXPECT_EQ(Record("onride_photos")->tier, TrophyTier::Bronze);
    EXPECT_EQ(Record("pyramid_restored")->tier, TrophyTier::Bronze);
    EXPECT_EQ(Trophies()->GetTrophyProgressionData("onride_photos").tier, TrophyTier::Bronze);
    EXPECT_TRUE(Trophies()->GetTrophyProgressionData("onride_photos").unlocked);
    // The park-wide boosts belong to placed trophies; none is placed after the restart.
    EXPECT_FLOAT_EQ(Level()->TryResolve<ParkFeatures::IBigShowTrophyBoost>()->GetBigShowBoost("big_show_pyramid"), 1.f);
}

// A new tier opens the tier-up popup: the first tier shows the new trophy; Place starts its
// placement; once placed in the main park, each later tier-up pays 200 stars.
TEST_F(TrophiesChain, TheTierUpPopupShowsTheTrophyAndItsPlaceButtonStartsThePlacement) {
    Launch();
    ASSERT_TRUE(InTheMainPark());
    const auto* row = Trophies()->GetTrophyWithId("onride_photos");
    for (int i = 0; i < row->tierLevelUp[0]; ++i) EventManager::Instance().Raise(GameEvents::PhotoBoothPhotoDoneEvent());
    auto* popup = Shown<ParkTrophies::TrophiesUpdatePopup>();
    ASSERT_NE(popup, nullptr) << "the first tier of the photos trophy opens the popup";
    ASSERT_NE(popup->CurrentTrophy(), nullptr);
    EXPECT_EQ(popup->CurrentTrophy()->id, "onride_photos");
    EXPECT_EQ(popup->PlayedClip(), ParkTrophies::TrophiesUpdatePopup::kUnlockedStart);
    EXPECT_EQ(popup->m_newTrophyUnlockedUpdatedText->text(), Tr("STR_TROPHY_UNLOCKED"));
    EXPECT_EQ(popup->m_trophyNameText->text(), Tr("STR_ONRIDE_PHOTOS_TROPHY"));
    EXPECT_NE(Tr("STR_ONRIDE_PHOTOS_TROPHY"), "STR_ONRIDE_PHOTOS_TROPHY") << "the name has its text";
    EXPECT_EQ(popup->m_newKeyArt->sprite, "Sprites/Trophies/onride_photos_Bronze");
    EXPECT_FALSE(popup->m_oldKeyArt->gameObject()->activeSelf()) << "a new trophy has no old key art";
    EXPECT_FALSE(popup->m_star->activeSelf()) << "never placed: no stars";

    // Place: the popup goes and the trophy's placement copy comes.
    // A hidden popup may be destroyed: watch it through a handle that empties.
    Engine::Ref<ParkTrophies::TrophiesUpdatePopup> first(popup);
    ASSERT_TRUE(RunUntil([&] { return popup->PlayingClip() == ParkTrophies::TrophiesUpdatePopup::kUnlockedLoop; }, 120))
        << "the new trophy's start leads into its loop";
    popup->m_placeButton->OnTap().Invoke();
    EXPECT_EQ(popup->PlayingClip(), ParkTrophies::TrophiesUpdatePopup::kUnlockedEnd) << "Place folds the popup away first";
    ASSERT_TRUE(RunUntil([&] { return Engine::GameObject::Find(row->decorationTemplate) != nullptr; }, 600));
    EXPECT_TRUE(RunUntil([&] { return !first || !first->gameObject()->activeSelf(); }, 600));

    // Once it stands in the main park (its first placement records it), the next tier pays 200 stars.
    auto* park = Player()->Progress().currentParkData.get();
    ASSERT_NE(park, nullptr);
    if (!park->addStarBuilds) park->addStarBuilds.emplace();
    park->addStarBuilds->push_back("onride_photos");
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const int64_t stars = ledger->GetCurrency(Currencies::Currency::Star);
    for (int i = row->tierLevelUp[0]; i < row->tierLevelUp[1]; ++i)
        EventManager::Instance().Raise(GameEvents::PhotoBoothPhotoDoneEvent());
    ASSERT_EQ(Record("onride_photos")->tier, TrophyTier::Silver);
    ParkTrophies::TrophiesUpdatePopup* improved = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        improved = Shown<ParkTrophies::TrophiesUpdatePopup>();
        return improved && improved->CurrentTrophyProgressionInTierData() &&
               improved->CurrentTrophyProgressionInTierData()->tier == TrophyTier::Silver;
    }, 3000)) << OnScreen();
    EXPECT_EQ(improved->PlayedClip(), ParkTrophies::TrophiesUpdatePopup::kImprovedStart);
    EXPECT_EQ(improved->m_oldKeyArt->sprite, "Sprites/Trophies/onride_photos_Bronze");
    EXPECT_TRUE(improved->m_star->activeSelf());
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Star), stars + 200);
    Engine::Ref<ParkTrophies::TrophiesUpdatePopup> second(improved);
    // The start clip runs without the continue button; its loop brings it.
    EXPECT_FALSE(improved->m_continueObject->activeSelf());
    improved->m_continueButton->OnTap().Invoke();
    EXPECT_TRUE(second && second->gameObject()->activeSelf()) << "a tap before the button shows changes nothing";
    ASSERT_TRUE(RunUntil([&] { return improved->m_continueObject->activeSelf(); }, 120));
    EXPECT_EQ(improved->PlayingClip(), ParkTrophies::TrophiesUpdatePopup::kImprovedLoop);
    improved->m_continueButton->OnTap().Invoke();
    EXPECT_EQ(improved->PlayingClip(), ParkTrophies::TrophiesUpdatePopup::kImprovedEnd);
    EXPECT_TRUE(RunUntil([&] { return !second || !second->gameObject()->activeSelf(); }, 600));
}

// A collected like pays its trophy's park boost: the visitors the level spawns ask the trophies.
TEST_F(TrophiesChain, ACollectedLikePaysTheLikeTrophysBoost) {
    Launch();
    ASSERT_TRUE(InTheMainPark());
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_TRUE(OpenTheEntrance(layout));
    Visitors::VisitorGeneric* visitor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : layout->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>())
            if (v->gameObject()->activeInHierarchy() && v->GetLikeType() == Visitors::LikeType::None) visitor = v;
        return visitor != nullptr;
    }, 60 * 120));
    ASSERT_TRUE(visitor->m_likeBoost) << "the spawner hands the trophies' like boost over";
    EXPECT_FLOAT_EQ(visitor->m_likeBoost(Visitors::LikeType::Thrill), 1.f);

    struct Income {
        int64_t like = 0;
        void On(const GameEvents::CurrencyChanged& e) {
            if (e.reason == Currencies::CurrencyReason::Like) like += e.delta;
        }
    };
    auto collect = [&]() {
        Income income;
        VEventManager::EventDelegate<GameEvents::CurrencyChanged> listener(&income, &Income::On);
        EventManager::Instance().AddListener(listener);
        visitor->TryShowLike(Visitors::LikeType::Thrill, true);
        visitor->HideLike(true);
        EventManager::Instance().RemoveListener(listener);
        return income.like;
    };
    const int64_t plain = collect();
    ASSERT_GT(plain, 0);

    // The thrill trophy at its last tier, placed: its percent on every thrill like.
    auto* trophies = Trophies();
    const auto* thrill = trophies->GetTrophyWithId("visitors_super_thrill");
    trophies->UpdateTrophyProgressionValue(thrill->id, 0, thrill->tierLevelUp.back(), true);
    trophies->ModifyBoost(thrill->id, thrill->effect, thrill->influenceType, true);
    const float factor = 1.f + thrill->influenceEffectEfficiency.back() / 100.f;
    EXPECT_FLOAT_EQ(visitor->m_likeBoost(Visitors::LikeType::Thrill), factor);
    EXPECT_FLOAT_EQ(visitor->m_likeBoost(Visitors::LikeType::Cute), 1.f);
    EXPECT_EQ(collect(), Visitors::VisitorLike::BoostedReward(plain, factor));
    EXPECT_GT(Visitors::VisitorLike::BoostedReward(plain, factor), plain);
}

// Every save a tier-up writes holds it waiting with its stars unpaid, or paid with nothing
// waiting; a start from each pays the 200 stars exactly once, the popup coming again where
// they were not paid.
TEST_F(TrophiesChain, AKillAtAnySaveOfATierUpPaysItsStarsExactlyOnce) {
    m_publisherSettings = R"({"userData": {"persist": false}})";
    Launch();
    ASSERT_TRUE(InTheMainPark());
    ASSERT_NO_FATAL_FAILURE(PlacedPhotosTrophyAtBronze());

    TestSupport::SaveCapture saves;
    PhotosToSilver();
    auto* popup = Shown<ParkTrophies::TrophiesUpdatePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Stars(), m_starsBefore + 200);
    EXPECT_EQ(Waiting(), 0u);
    // Paid: a popup shown again for it has nothing left to claim.
    bool paidAgain = false;
    EXPECT_FALSE(Trophies()->ClaimTierUp("onride_photos", [&] { paidAgain = true; }));
    EXPECT_FALSE(paidAgain);
    RunUntil([] { return false; }, 30);
    saves.Stop();
    Kill();

    bool waitingSeen = false, paidSeen = false;
    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        const auto& record = saves.Saves()[i].record;
        ASSERT_TRUE(record && record->progress) << "save " << i << " does not decode";
        const auto* stars = record->progress->obscuredCurrencies->TryGet(Currencies::Currency::Star);
        const int64_t paid = (stars ? *stars : 0) - m_starsBefore;
        const auto& list = record->progress->trophyTierUpsToClaim;
        const size_t waiting = list ? list->size() : 0;
        waitingSeen |= paid == 0 && waiting == 1;
        paidSeen |= paid == 200 && waiting == 0;
        EXPECT_TRUE((paid == 0 && waiting == 1) || (paid == 200 && waiting == 0))
            << "save " << i << " holds " << paid << " stars paid with " << waiting << " tier-ups waiting";
    }
    EXPECT_TRUE(waitingSeen && paidSeen) << "the tier-up's save and the claim's";

    for (size_t i = 0; i < saves.Saves().size(); ++i) {
        SCOPED_TRACE(testing::Message() << "restart from save " << i);
        saves.PutOnDisk(i);
        ASSERT_NO_FATAL_FAILURE(StartAgainAndSettle());
        Kill();
    }
}

// The same tier-up, its process killed just before the claim's save lands and just after (a
// forked child is killed with SIGKILL there; the parent starts the game on the disk it left).
TEST_F(TrophiesChain, AKillAtEachStepOfATierUpsClaimPaysItsStarsExactlyOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");  // forked: the child writes in this test's folder
    m_publisherSettings = R"({"userData": {"persist": false}})";
    for (const char* step : {TrophiesManager::kKillStarsUnsaved, TrophiesManager::kKillStarsSaved}) {
        SCOPED_TRACE(step);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Launch();
        ASSERT_TRUE(InTheMainPark());
        ASSERT_NO_FATAL_FAILURE(PlacedPhotosTrophyAtBronze());
        EXPECT_EXIT(
            {
                Engine::Log::SetEcho(true);
                Engine::KillPoints::Arm(step);
                PhotosToSilver();
                Shown<ParkTrophies::TrophiesUpdatePopup>();
                std::exit(0);
            },
            ::testing::KilledBySignal(SIGKILL), std::string("\\[KillPoint\\] ") + step);
        Kill();
        ASSERT_NO_FATAL_FAILURE(StartAgainAndSettle());
        Kill();
    }
}

}  // namespace

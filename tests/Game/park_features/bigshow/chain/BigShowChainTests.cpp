// The castle show in the running game: the start-up chain with a window, the
// castle renovated and launched, visitors walking into its area until one
// sings the expected note, and mouse clicks on the notes over their heads:
// each correct note pays through its singer with the reason BigShowNotes, and
// the completed sequence pays gold with the reason BigShowSequence.
#include <gtest/gtest.h>

#include "Engine/Render/Animation.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/services/sound/SoundManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/economy/popups/InvestorRocketPopups.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/park_features/bigshow/BigShowRoadViews.h"
#include "Game/park_features/bigshow/BigShowSphereCaster.h"
#include "Game/park_features/bigshow/MusicSequenceMinigame.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParksServices.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/visitors/accessories/MusicalNoteVisuals.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class BigShowChain : public TestSupport::InProcessGame {
protected:
    BigShowChain() : InProcessGame("bigshow") {}

    // The upgrade panel while it is on screen, or null.
    static Menu::UpgradeMenu* OpenPanel() {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        auto* menu = go ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu && go->activeInHierarchy() ? menu : nullptr;
    }
    // The camera brought over the show and the show tapped, as a player opens its panel.
    void TapShow(ParkFeatures::BigShow* show) {
        auto* cam = Engine::Camera::main();
        EventManager::Instance().Raise(GameEvents::CameraMove{.pos = show->transform()->position(), .immediately = true, .tempUnlockBounds = true});
        Engine::World::Instance().RunFrames(3);
        const auto s = cam->WorldToScreenPoint(show->transform()->position());
        Click(static_cast<int>(s.x), cam->pixelHeight() - static_cast<int>(s.y));
    }
};

struct Income {
    int64_t notes = 0;
    int64_t sequences = 0;
    int correctTaps = 0;
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::BigShowNotes) notes += e.delta;
        if (e.reason == Currencies::CurrencyReason::BigShowSequence) sequences += e.delta;
    }
    void OnPressed(const GameEvents::BigShowMiniGameNotePressedEvent&) { ++correctTaps; }
};

}  // namespace

TEST_F(BigShowChain, TappingTheExpectedNotesOfSingersPaysNotesThenTheSequence) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    auto* shows = Engine::GameObject::Find("BigShows");
    ASSERT_NE(shows, nullptr) << "the main park's level holds its show buildings";
    auto* castle = shows->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    auto* gameCanvas = Engine::GameObject::Find("BigShowCanvas");
    ASSERT_NE(gameCanvas, nullptr);
    auto* minigame = gameCanvas->GetComponent<ParkFeatures::MusicSequenceMinigame>();
    ASSERT_NE(castle, nullptr);
    ASSERT_NE(minigame, nullptr);
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::WaitingForRenovation);
    EXPECT_FALSE(castle->isRenovated);

    // Renovated by the developers' command; the first renovation points at the launch button.
    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    ASSERT_TRUE(castle->isRenovated);
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::Ready);
    ASSERT_TRUE(castle->m_launchButton->activeSelf());
    EXPECT_FALSE(castle->m_adButton->activeSelf());

    // The camera over the castle, and a click on its launch button starts the show.
    auto* cam = Engine::Camera::main();
    const Engine::Vector3 at = castle->transform()->position();
    EventManager::Instance().Raise(GameEvents::CameraMove{.pos = at, .immediately = true, .tempUnlockBounds = true});
    Engine::World::Instance().RunFrames(3);
    auto clickWorld = [&](Engine::Vector3 world) {
        const auto s = cam->WorldToScreenPoint(world);
        Click(static_cast<int>(s.x), cam->pixelHeight() - static_cast<int>(s.y));
    };
    clickWorld(castle->m_launchButton->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnShow; }, 600))
        << "state " << static_cast<int>(castle->State());
    // The building opens its show, then plays the running show.
    EXPECT_EQ(castle->AnimatorState(), ParkFeatures::BigShow::kOpeningAnim);
    EXPECT_TRUE(RunUntil([&] { return castle->AnimatorState() == ParkFeatures::BigShow::kShowAnim; }, 60 * 3));
    ASSERT_TRUE(minigame->Running());
    ASSERT_TRUE(minigame->Listening());
    ASSERT_TRUE(castle->m_bigShowSphereCaster->CheckingEnabled());
    const int32_t notesToPlay = minigame->NotesShownOnSequence();
    ASSERT_GT(notesToPlay, 0);

    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(crowd, nullptr);
    auto* currencies = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(currencies, nullptr);
    const int64_t goldBefore = currencies->GetCurrency(Currencies::Currency::Gold);

    Income income;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(&income, &Income::OnCurrency));
    EventManager::Instance().AddListener(EventDelegate<GameEvents::BigShowMiniGameNotePressedEvent>(&income, &Income::OnPressed));

    // Visitors brought into the show's area stand still there, a step apart in a row below the castle
    // (clear of its own tap circle, which the park's touch controls ask before the notes).
    std::vector<Visitors::VisitorGeneric*> brought;
    std::vector<Engine::Vector3> places;
    int place = 0;
    auto holdStill = [&] {
        for (size_t i = 0; i < brought.size(); ++i) {
            auto* v = brought[i];
            if (!v->gameObject()->activeInHierarchy() || !v->Body()) continue;
            v->Body()->SetVelocity({0, 0});
            v->transform()->SetPosition(places[i]);
        }
    };
    auto bringOne = [&]() -> bool {
        for (auto* v : crowd->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>()) {
            if (!v->gameObject()->activeInHierarchy() || std::find(brought.begin(), brought.end(), v) != brought.end()) continue;
            // Left and right of the launch buttons, which stand right below the castle; a newcomer
            // takes the spot of the one who came four visitors before, who walks out of the area.
            static constexpr float kOffsets[] = {-2.8f, -1.6f, 1.6f, 2.8f};
            const int spot = place % 4;
            if (place >= 4) places[static_cast<size_t>(place - 4)] = {at.x, at.y - 12.f, 0};
            ++place;
            places.push_back({at.x + kOffsets[spot], at.y - 3.9f, 0});
            v->transform()->SetPosition(places.back());
            brought.push_back(v);
            return true;
        }
        return false;
    };
    auto expectedSinger = [&]() -> Visitors::VisitorGeneric* {
        const auto& sequence = minigame->Sequence();
        const auto index = static_cast<size_t>(minigame->NoteIndexChecked());
        if (index >= sequence.size()) return nullptr;
        for (auto* v : brought)
            if (v->gameObject()->activeInHierarchy() && v->ShowsMusicalNote() && v->CurrentMusicalNote()->type == sequence[index].type)
                return v;
        return nullptr;
    };

    int taps = 0;
    while (income.sequences == 0 && taps < 3 * notesToPlay) {
        Visitors::VisitorGeneric* singer = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            holdStill();
            if (!minigame->Listening()) return false;
            singer = expectedSinger();
            if (singer) return true;
            if (Engine::Time::frameCount() % 20 != 0) return false;
            // Another visitor walks in while fewer notes show than the show allows; when the show
            // allows no more, the singers of other notes walk out of the area (their notes go).
            if (minigame->NotesAmongVisitors() < 5) {
                bringOne();
            } else {
                for (size_t i = 0; i < brought.size(); ++i)
                    if (brought[i]->ShowsMusicalNote()) places[i] = {at.x, at.y - 12.f, 0};
            }
            return false;
        }, 60 * 240)) << "no visitor sang the expected note";
        auto* visuals = singer->gameObject()->GetComponent<Visitors::MusicalNoteVisuals>();
        ASSERT_NE(visuals, nullptr) << "the visitor template carries the note holder";
        ASSERT_NE(visuals->ButtonPanel(), nullptr);
        const int before = income.correctTaps;
        Engine::Log::Capture tapLog;
        clickWorld(visuals->ButtonPanel()->TapPosition());
        ASSERT_TRUE(RunUntil([&] {
            holdStill();
            return income.correctTaps > before;
        }, 120)) << "the click on the note was not taken as the expected note";
        Engine::World::Instance().RunFrames(5);
        EXPECT_FALSE(tapLog.Contains("SoundManager: no clip")) << "the castle's note tap plays a sound of the sound table";
        EXPECT_FALSE(singer->ShowsMusicalNote()) << "a tapped note goes";
        ++taps;
    }
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(&income, &Income::OnCurrency));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::BigShowMiniGameNotePressedEvent>(&income, &Income::OnPressed));

    EXPECT_EQ(taps, notesToPlay) << "only correct notes were tapped, so the sequence ends with its last note";
    EXPECT_GT(income.notes, 0) << "each correct note pays through its singer";
    EXPECT_GT(income.sequences, 0) << "the completed sequence pays gold";
    EXPECT_EQ(currencies->GetCurrency(Currencies::Currency::Gold) - goldBefore >= income.notes + income.sequences, true);
    EXPECT_EQ(minigame->ComboLevel(), 1);
    auto* park = castle->ParkData();
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(park->bigShowTotalCurrency, income.sequences);
    // The next sequence is one note longer and listening starts again after the win.
    EXPECT_EQ(minigame->NotesShownOnSequence(), std::min(notesToPlay + 1, minigame->MaxNotesOnSequence()));
    EXPECT_TRUE(RunUntil([&] { return minigame->Listening(); }, 600));

    // The developers end the show in five seconds: its timer expires, the castle rests and the
    // rewards popup shows what the sequences paid and the best combo (level + 1).
    Engine::Log::Capture log;
    EventManager::Instance().Raise(GameEvents::ForceShowEnd());
    ASSERT_TRUE(RunUntil([&] {
        holdStill();
        return castle->State() == ParkFeatures::ShowStates::OnCooldown;
    }, 60 * 60)) << "the show did not end";
    EXPECT_FALSE(minigame->Running());
    EXPECT_FALSE(castle->m_bigShowSphereCaster->CheckingEnabled());
    for (auto* v : brought) EXPECT_FALSE(v->ShowsMusicalNote()) << "the singers' notes go with the show";
    auto* popup = Shown<Rewards::BigShowRewardsPopUp>();
    if (!popup)
        for (auto& line : log.Lines())
            if (line.text.find("opup") != std::string::npos || line.text.find("BigShow") != std::string::npos) ADD_FAILURE() << line.text;
    ASSERT_NE(popup, nullptr) << "no rewards popup after the show";
    ASSERT_EQ(popup->rewardElements.size(), 2u);
    EXPECT_EQ(popup->rewardElements[0]->m_valueText->text(), NumbersFormatter::ToKMB(income.sequences));
    EXPECT_EQ(popup->rewardElements[1]->m_valueText->text(), "x2");
    EXPECT_EQ(park->bigShowTotalCurrency, 0) << "the popup clears the totals";
    EXPECT_FALSE(park->enabledShow && !park->enabledShow->empty());
}

// The castle renovated through its upgrade panel: a click on the castle opens
// the panel on its renovation module; each upgrade pays the road's section
// reward, whose effect restores one section; the last one renovates the
// castle, which closes the panel and makes the launch button ready.
TEST_F(BigShowChain, UpgradingTheRenovationModuleRestoresTheSectionsAndRenovatesTheCastle) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* castle = Engine::GameObject::Find("BigShows")->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    ASSERT_EQ(castle->m_sections.size(), 4u);
    EXPECT_EQ(castle->CurrentModuleId(), "big_show_castle_renovation");
    EXPECT_EQ(castle->ProgressText().rfind("0% ", 0), 0u) << castle->ProgressText();
    for (const auto& section : castle->m_sections) {
        EXPECT_TRUE(section.m_damaged->activeSelf());
        EXPECT_FALSE(section.m_renovated->activeSelf());
    }
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 20000, Currencies::CurrencyReason::Cheat);
    if (auto* session = RunSession()) session->SetInterfaceActive(false);

    struct Restored {
        std::vector<std::string> ids;
        void On(const GameEvents::BigShowRestored& e) { ids.push_back(e.bigShowId); }
    } restored;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::BigShowRestored>(&restored, &Restored::On));

    auto openPanel = [] { return OpenPanel(); };
    TapShow(castle);
    ASSERT_TRUE(RunUntil([&] { return openPanel() != nullptr; }, 600)) << "the click opened no upgrade panel";
    auto* menu = openPanel();
    EXPECT_EQ(menu->OpenModuleId(), "big_show_castle_renovation");
    // Above the upgrade button, the renovation road: one item per milestone, lowest level first.
    auto* road = menu->gameObject()->GetComponentInChildren<ParkFeatures::BigShowRoadRenovate>(true);
    auto* improveRoad = menu->gameObject()->GetComponentInChildren<ParkFeatures::BigShowRoadImprove>(true);
    ASSERT_NE(road, nullptr);
    ASSERT_NE(improveRoad, nullptr);
    EXPECT_TRUE(road->gameObject()->activeInHierarchy());
    EXPECT_FALSE(improveRoad->gameObject()->activeSelf());
    ASSERT_EQ(road->m_roadItems.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(road->m_roadItems[i]->GetRoadLevel(), static_cast<int32_t>(i + 1));
        EXPECT_NE(road->m_roadItems[i]->m_visualRewardElement, nullptr) << "each milestone shows its reward's tile";
    }
    ASSERT_TRUE(RunUntil([&] { return road->m_currentRoadLevelText->text() == "0%"; }, 60));
    float fill = road->m_fillProgressBar->sizeDelta.x;

    auto* park = castle->ParkData();
    for (int32_t section = 1; section <= 4; ++section) {
        ASSERT_NE(openPanel(), nullptr) << "the panel stays open until the last section";
        ClickUI(menu->m_upgradeButton);
        if (section == 1) {
            // The upgrade plays the shared upgrade effect on the building, one at a time.
            ASSERT_TRUE(RunUntil([&] { return !castle->UpEffectFinish(); }, 60)) << "no upgrade effect";
        }
        ASSERT_TRUE(RunUntil([&] { return castle->GetSectionsRestored() == section && !castle->m_waitingForVFXToFinish; }, 60 * 60))
            << "section " << section;
        EXPECT_TRUE(castle->m_sections[static_cast<size_t>(section - 1)].m_renovated->activeSelf());
        // The section restored in play runs its action: its restored look plays its clip.
        auto* restoredLook = castle->m_sections[static_cast<size_t>(section - 1)].m_renovated->GetComponent<Engine::Animation>();
        ASSERT_NE(restoredLook, nullptr);
        EXPECT_TRUE(restoredLook->IsPlaying("BigShowSectionRestored")) << "section " << section;
        // The clip's start and end events reach the section's confetti through the relay the level file wires.
        auto* confetti = castle->m_sections[static_cast<size_t>(section - 1)].m_renovated->transform()->Find("Confetti");
        ASSERT_NE(confetti, nullptr);
        EXPECT_FALSE(confetti->gameObject()->activeSelf()) << "the clip has not run a frame yet";
        EXPECT_TRUE(RunUntil([&] { return confetti->gameObject()->activeSelf(); }, 3)) << "section " << section;
        EXPECT_TRUE(restoredLook->IsPlaying("BigShowSectionRestored"));
        EXPECT_TRUE(RunUntil([&] { return !restoredLook->IsPlaying("BigShowSectionRestored"); }, 120));
        EXPECT_FALSE(confetti->gameObject()->activeSelf()) << "section " << section;
        EXPECT_EQ(*park->bigShowProgress->TryGet("big_show_castle"), section);
        if (section < 4) {
            // The bar grows over the reached item; the items up to the level show reached.
            EXPECT_GT(road->m_fillProgressBar->sizeDelta.x, fill) << "section " << section;
            fill = road->m_fillProgressBar->sizeDelta.x;
            EXPECT_EQ(road->m_currentRoadLevelText->text(), std::to_string(25 * section) + "%");
            for (size_t i = 0; i < 4; ++i) EXPECT_EQ(road->m_roadItems[i]->Reached(), static_cast<int32_t>(i) < section) << i;
        }
    }
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::BigShowRestored>(&restored, &Restored::On));
    EXPECT_TRUE(castle->isRenovated);
    EXPECT_EQ(restored.ids, std::vector<std::string>{"big_show_castle"});
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::Ready);
    EXPECT_EQ(castle->CurrentModuleId(), "big_show_castle_improvement");
    EXPECT_EQ(park->firstBigShowRenovated.value_or(""), "big_show_castle");
    EXPECT_TRUE(castle->m_tutorialArrow->activeSelf()) << "the first renovated show points at its launch";
    EXPECT_TRUE(castle->m_launchButton->activeSelf());
    EXPECT_FALSE(castle->m_progressObject->activeSelf());
    EXPECT_TRUE(RunUntil([&] { return openPanel() == nullptr; }, 600)) << "the panel closes once the castle is restored";
}

// A section's claim effect cut short (the cinema's board stops any effect
// when it refreshes) still ends the reward sequence: the section counts, and
// the popups the sequence held back open again.
TEST_F(BigShowChain, AClaimEffectCutShortStillEndsItsSequenceAndPopupsOpenAfterIt) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* castle = Engine::GameObject::Find("BigShows")->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    Project<Currencies::IPlayerCurrencyManager>()->ChangeCurrencyValue(Currencies::Currency::Gold, 20000, Currencies::CurrencyReason::Cheat);
    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    auto openPanel = [] { return OpenPanel(); };
    TapShow(castle);
    ASSERT_TRUE(RunUntil([&] { return openPanel() != nullptr; }, 600));
    ClickUI(openPanel()->m_upgradeButton);
    ASSERT_TRUE(RunUntil([&] { return castle->m_waitingForVFXToFinish; }, 60)) << "the section's effect never began";
    EventManager::Instance().Raise(Rewards::StopRewardVFXEvent());
    EXPECT_FALSE(castle->m_waitingForVFXToFinish) << "the show still waits for an effect that was stopped";
    EXPECT_EQ(castle->GetSectionsRestored(), 1);
    ClickUI(openPanel()->m_closeButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return openPanel() == nullptr; }, 600));
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::Investor, .force = false, .reason = Popups::PopupReason::Investor});
    EXPECT_NE(Shown<Currencies::InvestorPopup>(), nullptr) << "a popup asked after the stopped effect never opened";
}

// A show across restarts: a restart during the show resumes it with its
// mini-game; a restart after its end opens the rewards popup at the first
// frame and leaves the castle resting until start + duration + cooldown.
TEST_F(BigShowChain, ARestartResumesARunningShowAndEndsAnElapsedOneWithItsPopup) {
    auto castleOf = [] {
        auto* shows = Engine::GameObject::Find("BigShows");
        return shows ? shows->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>() : nullptr;
    };
    auto minigameOf = [] {
        auto* canvas = Engine::GameObject::Find("BigShowCanvas");
        return canvas ? canvas->GetComponent<ParkFeatures::MusicSequenceMinigame>() : nullptr;
    };
    auto started = [&](long long serverTimeMs) {
        Launch(true, serverTimeMs);
        return RunUntil([&] {
            auto* c = castleOf();
            return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted() && c && c->Config();
        }, 20000);
    };
    ASSERT_TRUE(started(kServerTimeMs));
    auto* castle = castleOf();
    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    castle->Run();
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    const float duration = castle->Config()->showDuration.secondsValue;
    const float cooldown = castle->Config()->showCooldown.secondsValue;
    ASSERT_GT(duration, 40.f);
    const auto start = *castle->ParkData()->bigShowDate->TryGet("BigShowCastleShow");
    Engine::World::Instance().RunFrames(5);
    Stop();

    // Thirty seconds later the show still runs.
    ASSERT_TRUE(started(kServerTimeMs + 30'000));
    castle = castleOf();
    EXPECT_TRUE(castle->isRenovated);
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(castle->AnimatorState(), ParkFeatures::BigShow::kShowAnim) << "a resumed show plays on at once";
    ASSERT_NE(minigameOf(), nullptr);
    EXPECT_TRUE(minigameOf()->Running()) << "the mini-game starts again";
    EXPECT_TRUE(castle->m_bigShowSphereCaster->CheckingEnabled());
    Stop();

    // Past its end: the popup at the first frame (asked once, though the park's
    // start meets the end both in the show's date and in its expired subscription),
    // then the rest until start + duration + cooldown.
    struct Asks {
        int rewards = 0;
        void On(const Popups::OpenPopupRequest& e) { rewards += e.popup == Popups::Popup::BigShowRewardsPopUp; }
    } asks;
    EventManager::Instance().AddListener(EventDelegate<Popups::OpenPopupRequest>(&asks, &Asks::On));
    ASSERT_TRUE(started(kServerTimeMs + static_cast<long long>(duration + 20) * 1000));
    castle = castleOf();
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::OnCooldown);
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(castle->AnimatorState(), "Idle") << "the end's trigger brings the building back to rest";
    EXPECT_FALSE(minigameOf()->Running());
    EXPECT_FALSE(castle->ParkData()->bigShowDate->contains("BigShowCastleShow"));
    EXPECT_TRUE(castle->ParkData()->bigShowDate->contains("BigShowCastleCooldown"));
    EXPECT_EQ(castle->CooldownFinishDate(), start.AddSeconds(duration + cooldown));
    EXPECT_FALSE(castle->ParkData()->isFirstShow) << "the first show is over";
    EXPECT_NE(Shown<Rewards::BigShowRewardsPopUp>(), nullptr) << "no rewards popup for the show that ended meanwhile";
    Engine::World::Instance().RunFrames(120);
    EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&asks, &Asks::On));
    EXPECT_EQ(asks.rewards, 1);
}

// A show that ends while the player is on the world map: back in the park,
// its rewards popup is asked once (the park's start meets the end in the
// show's date and again in its subscription's expiry).
TEST_F(BigShowChain, AShowEndedWhileOnTheWorldMapAsksItsRewardsPopupOnceOnTheWayBack) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto castleOf = [] {
        auto* shows = Engine::GameObject::Find("BigShows");
        return shows ? shows->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>() : nullptr;
    };
    auto* castle = castleOf();
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    castle->Run();
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    const float duration = castle->Config()->showDuration.secondsValue;
    Engine::World::Instance().RunFrames(5);

    auto* loader = BaseParks()->Resolve<ParksSystem::ParksLoader>();
    ASSERT_NE(loader, nullptr);
    loader->LoadWorldMap();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP) && !SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    struct Asks {
        int rewards = 0;
        void On(const Popups::OpenPopupRequest& e) { rewards += e.popup == Popups::Popup::BigShowRewardsPopUp; }
    } asks;
    EventManager::Instance().AddListener(EventDelegate<Popups::OpenPopupRequest>(&asks, &Asks::On));
    MoveGameClockTo(kServerTimeMs + static_cast<long long>(duration + 20) * 1000);
    Engine::World::Instance().RunFrames(120);
    loader->LoadPark("main");
    ASSERT_TRUE(RunUntil([&] {
        auto* c = castleOf();
        return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted() && c && c->Config();
    }, 20000));
    EXPECT_NE(Shown<Rewards::BigShowRewardsPopUp>(), nullptr) << "no rewards popup for the show that ended meanwhile";
    Engine::World::Instance().RunFrames(120);
    EventManager::Instance().RemoveListener(EventDelegate<Popups::OpenPopupRequest>(&asks, &Asks::On));
    EXPECT_EQ(asks.rewards, 1);
}

// Launch rules: the first launch of the castle is free and counts no
// advertisement; after its cooldown (shortened by the developers' commands)
// the advertisement button takes the launch button's place, and a watched
// advertisement starts the show from "ads", counting toward the day's limit.
TEST_F(BigShowChain, TheFirstLaunchIsFreeAndTheNextOneFollowsAWatchedAdvertisement) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* castle = Engine::GameObject::Find("BigShows")->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    struct Starts {
        std::vector<std::string> sources;
        void On(const GameEvents::ShowStarted& e) { sources.push_back(e.source); }
    } starts;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowStarted>(&starts, &Starts::On));

    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    ASSERT_TRUE(castle->m_launchButton->activeSelf());
    castle->m_launchButton->GetComponent<ParkFeatures::BigShowButton>()->OnTap();
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(player->Progress().watchAdBigShowCount, 0) << "the free first launch counts no advertisement";
    EXPECT_FALSE(castle->m_launchButton->activeSelf());
    EXPECT_TRUE(castle->m_adButton->activeSelf()) << "from now on a launch follows an advertisement";
    EXPECT_FALSE(castle->ButtonsEnabled()) << "no launch while a show runs";

    EventManager::Instance().Raise(GameEvents::ForceShowEnd());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnCooldown; }, 60 * 60));
    EventManager::Instance().Raise(GameEvents::ForceReduceCooldown());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::Ready; }, 60 * 60)) << "the cooldown did not end";
    ASSERT_TRUE(castle->m_adButton->activeSelf());
    ASSERT_TRUE(castle->ButtonsEnabled());
    castle->m_adButton->GetComponent<ParkFeatures::BigShowButton>()->OnTap();
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnShow; }, 60 * 30))
        << "the watched advertisement started no show";
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowStarted>(&starts, &Starts::On));
    EXPECT_EQ(starts.sources, (std::vector<std::string>{"free", "ads"}));
    EXPECT_EQ(player->Progress().watchAdBigShowCount, 1);
    EXPECT_EQ(castle->CooldownFinishDate(),
              castle->ParkData()->bigShowDate->TryGet("BigShowCastleShow")->AddSeconds(castle->Config()->showDuration.secondsValue + 10))
        << "under the day's limit the castle can run again ten seconds after the show";

    // With advertisements removed every launch is free and counts: the tenth of the day rests until the next day.
    EventManager::Instance().Raise(GameEvents::ForceShowEnd());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnCooldown; }, 60 * 60));
    EventManager::Instance().Raise(GameEvents::ForceReduceCooldown());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::Ready; }, 60 * 60));
    player->Ads().remove_ads_purchased = true;
    player->Progress().watchAdBigShowCount = 9;
    EventManager::Instance().Raise(GameEvents::ItemPurchased{.purchaseId = Shops::Purchase::OfferNoAds,
                                                             .orderId = "order",
                                                             .isLostOrder = false,
                                                             .restoredPurchase = false,
                                                             .isFinish = true});
    ASSERT_TRUE(castle->m_launchButton->activeSelf());
    EXPECT_FALSE(castle->m_adButton->activeSelf());
    struct AdFree {
        int count = 0;
        void On(const GameEvents::AdFreeWatchEvent&) { ++count; }
    } adFree;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::AdFreeWatchEvent>(&adFree, &AdFree::On));
    castle->m_launchButton->GetComponent<ParkFeatures::BigShowButton>()->OnTap();
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::AdFreeWatchEvent>(&adFree, &AdFree::On));
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(player->Progress().watchAdBigShowCount, 10);
    EXPECT_EQ(adFree.count, 1);
    const auto third = *castle->ParkData()->bigShowDate->TryGet("BigShowCastleShow");
    EXPECT_EQ(castle->CooldownFinishDate(), third.AddDays(1).Date());
}

// The castle and the pyramid take turns: while one show runs the other waits
// with its buttons off, and it is ready again once the running one rests.
TEST_F(BigShowChain, OnlyOneShowRunsAtATime) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* shows = Engine::GameObject::Find("BigShows");
    auto* castle = shows->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    auto* pyramid = shows->transform()->Find("Pyramid")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    ASSERT_NE(pyramid, nullptr);
    ASSERT_TRUE(RunUntil([&] { return castle->Config() && pyramid->Config(); }));
    EXPECT_EQ(pyramid->Id(), "big_show_pyramid");
    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    ASSERT_TRUE(castle->isRenovated && pyramid->isRenovated);
    EXPECT_TRUE(pyramid->m_tutorialArrow->activeSelf() != castle->m_tutorialArrow->activeSelf())
        << "only the first renovated show points at its launch";

    castle->Run();
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(pyramid->State(), ParkFeatures::ShowStates::WaitingForOtherShowToFinish);
    EXPECT_FALSE(pyramid->ButtonsEnabled());
    pyramid->Run();
    EXPECT_EQ(pyramid->State(), ParkFeatures::ShowStates::WaitingForOtherShowToFinish) << "no second show while one runs";

    EventManager::Instance().Raise(GameEvents::ForceShowEnd());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnCooldown; }, 60 * 60));
    EXPECT_EQ(pyramid->State(), ParkFeatures::ShowStates::Ready);
    EXPECT_TRUE(pyramid->ButtonsEnabled());
    pyramid->Run();
    EXPECT_EQ(pyramid->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(castle->State(), ParkFeatures::ShowStates::OnCooldown) << "a resting show keeps resting";
    auto* minigame = Engine::GameObject::Find("BigShowCanvas")->GetComponent<ParkFeatures::MusicSequenceMinigame>();
    EXPECT_EQ(minigame->RunningShowId(), "big_show_pyramid");
}

// A show plays its own playlist; when it ends the park's playlist plays again.
TEST_F(BigShowChain, TheParkMusicComesBackWhenAShowEnds) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* castle = Engine::GameObject::Find("BigShows")->transform()->Find("Castle")->gameObject()->GetComponent<ParkFeatures::BigShow>();
    ASSERT_TRUE(RunUntil([&] { return castle->Config() != nullptr; }));
    auto* sound = Sound::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->CurrentMusic(), "Main Park Music");
    struct Requests {
        std::vector<std::string> playlists;
        void On(const GameEvents::MusicRequest& e) { playlists.push_back(e.playlist); }
    } requests;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::MusicRequest>(&requests, &Requests::On));

    EventManager::Instance().Raise(GameEvents::ForceRenovation());
    castle->Run();
    ASSERT_EQ(castle->State(), ParkFeatures::ShowStates::OnShow);
    EXPECT_EQ(sound->CurrentMusic(), "Big Show Castle Music");
    EventManager::Instance().Raise(GameEvents::ForceShowEnd());
    ASSERT_TRUE(RunUntil([&] { return castle->State() == ParkFeatures::ShowStates::OnCooldown; }, 60 * 60));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::MusicRequest>(&requests, &Requests::On));
    // A repeated request of the playing list changes nothing a player hears.
    requests.playlists.erase(std::unique(requests.playlists.begin(), requests.playlists.end()), requests.playlists.end());
    EXPECT_EQ(requests.playlists, (std::vector<std::string>{"Big Show Castle Music", "Main Park Music"}));
    EXPECT_EQ(sound->CurrentMusic(), "Main Park Music");
}

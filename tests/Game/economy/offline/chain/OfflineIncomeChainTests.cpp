// Offline income in the running game, on the real start-up: a player past the
// opening steps meets the wishing well's step (the well framed, its popup,
// the step recorded); time away before that step pays nothing and leaves
// nothing pending; after it, quit, the game clock two hours on, start again:
// the popup opens with the income the rules give, collecting it raises the
// balance by that amount and throws the Gold's collect particles over the HUD (back in
// their pool once played), and the next start pays nothing again.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/config/Config.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/offline/OfflineIncomeManager.h"
#include "Game/economy/offline/OfflineIncomePopup.h"
#include "Game/persistence/ParkData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Bustlefield;
using Tutorial::TutorialController;
using Tutorial::TutorialStep;
using VEventManager::EventDelegate;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;

namespace {

constexpr long long kTwoHoursMs = 2LL * 3600 * 1000;

template <class E>
struct Heard {
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
    std::vector<E> events;
};

class OfflineIncomeChain : public TestSupport::InProcessGame {
protected:
    OfflineIncomeChain() : InProcessGame("offline") {}

    // Started and the main park's vaults in the level (the offline period is reckoned when the first shows).
    void Start(long long timeMs) {
        Launch(false, timeMs);
        ASSERT_TRUE(RunUntil([&] { return Current() && Engine::GameObject::Find("Money Vault 1"); }, 6000));
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    }
    Progress::ParkData* Current() const {
        auto* project = Engine::DI::ProjectContext::Existing();
        auto* player = project ? project->container()->TryResolve<Progress::IPlayerService>() : nullptr;
        return player && player->IsPlayerDataLoaded() ? player->Progress().currentParkData.get() : nullptr;
    }
    int64_t Gold() const { return Project<Currencies::IPlayerCurrencyManager>()->GetCurrency(Currencies::Currency::Gold); }
    template <class P>
    static P* Shown(const char* name) {
        auto* go = Engine::GameObject::Find(name);
        auto* popup = go ? go->GetComponent<P>() : nullptr;
        return popup && popup->IsShown() ? popup : nullptr;
    }
    bool PendingIncome() {
        auto* base = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        auto* manager = base ? base->container()->TryResolve<OfflineIncome::IOfflineIncomeManager>() : nullptr;
        return manager && manager->IsOfflineIncomePendingToCollect();
    }
    ParkBuildings::WishingWell* TutorialWell() {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        return layout ? layout->TutorialWishingWell() : nullptr;
    }
};

std::string Relevant(const Engine::Log::Capture& log) {
    std::string out;
    for (auto& line : log.Lines())
        if (line.text.find("OfflineIncome") != std::string::npos || line.text.find("Tutorial") != std::string::npos || line.text.find("opup") != std::string::npos ||
            line.level >= Engine::Log::Level::Error)
            out += line.text + "\n";
    return out;
}

TEST_F(OfflineIncomeChain, TheWellStepComesFirstThenTwoHoursAwayArePaidOnce) {
    Engine::Log::Capture log;
    const long long t0 = kServerTimeMs;

    // First run: a player who has done the opening steps, the park earning
    // 100 a minute as its report would have written it by now.
    ASSERT_NO_FATAL_FAILURE(Start(t0));
    auto* player = Project<Progress::IPlayerService>();
    auto& done = player->Progress().completedTutorials;
    done.emplace();
    for (TutorialStep step : TutorialController::TutorialSteps()) {
        if (step == TutorialStep::WishingWell) break;
        done->push_back(step);
    }
    // The park's welcome was seen then: the next start greets nobody.
    player->Progress().currentParkData->welcomePopupShown = true;
    MarkOffersShown();
    Stop();

    // Two hours later, the well's step not yet done: no popup, and nothing stays pending.
    m_playTutorial = true;
    {
        Heard<GameEvents::CameraMove> moves;
        Heard<GameEvents::CameraZoom> zooms;
        Heard<GameEvents::BlockUITouches> blocks;
        ASSERT_NO_FATAL_FAILURE(Start(t0 + kTwoHoursMs));
        ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(TutorialStep::WishingWell); }, 6000)) << Relevant(log);
        auto* well = TutorialWell();
        ASSERT_NE(well, nullptr) << "the main park's well carries the tutorial flag";
        EXPECT_EQ(Shown<OfflineIncome::OfflineIncomePopup>("OfflineIncomePopup"), nullptr);
        EXPECT_FALSE(PendingIncome());

        // Framed after its pause: taps held meanwhile, then the popup, the camera on the well, taps back.
        ASSERT_TRUE(RunUntil([] { return !TutorialController::IsStepActive(TutorialStep::WishingWell) ||
                                          Shown<Tutorial::EmotionTutorialPopup>("EmotionTutorialPopup"); }, 6000)) << Relevant(log);
        auto* popup = Shown<Tutorial::EmotionTutorialPopup>("EmotionTutorialPopup");
        ASSERT_NE(popup, nullptr) << Relevant(log);
        EXPECT_EQ(popup->CurrentStep(), TutorialStep::WishingWell);
        EXPECT_TRUE(well->IsTappable());
        ASSERT_GE(blocks.events.size(), 2u);
        EXPECT_TRUE(blocks.events.front().block);
        EXPECT_FALSE(blocks.events.back().block);
        ASSERT_FALSE(moves.events.empty());
        EXPECT_FLOAT_EQ(moves.events.back().pos.x, well->transform()->position().x);
        ASSERT_FALSE(zooms.events.empty());
        EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, Config::Instance()->SettingsConfig()->tutorialZoom);

        // Its pages in the shipped texts; the last one closes it and records the step.
        EXPECT_NE(popup->ShownText().find("许愿池"), std::string::npos);
        for (int page = 0; page < 3 && popup->IsShown(); ++page) {
            popup->m_nextButton->OnTap().Invoke();
            Engine::World::Instance().RunFrames(2);
        }
        ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(TutorialStep::WishingWell); }, 600));
        EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, 0.0f);
        EXPECT_FALSE(TutorialController::IsStepActive(TutorialStep::WishingWell));
        EXPECT_FALSE(PendingIncome());
    }
    const float rate = Current()->parkIncomePerMinute;
    ASSERT_GT(rate, 0.0f);
    Stop();

    // Two hours after that run began: one vault of two hours; the game clock ran while that run
    // played, so the time away is two hours less its play, counted in started minutes at the
    // saved rate × the offline modifier.
    Heard<Popups::PopupStatusChanged> statuses;
    Heard<GameEvents::SetPurchasePlacementEvent> placements;
    ASSERT_NO_FATAL_FAILURE(Start(t0 + 2 * kTwoHoursMs));
    const auto* settings = Config::Instance()->SettingsConfig();
    ASSERT_TRUE(RunUntil([&] {
        auto* p = Shown<OfflineIncome::OfflineIncomePopup>("OfflineIncomePopup");
        return p && p->m_info;
    }, 6000)) << Relevant(log);
    auto* offline = Shown<OfflineIncome::OfflineIncomePopup>("OfflineIncomePopup");
    const float away = offline->m_info->clampedSecondsPassed;
    EXPECT_GT(away, 7200 - 600);
    EXPECT_LE(away, 7200);
    // The amounts carry the main park's Gold icon, the gem price the gems' icon, from the currency visuals.
    {
        auto* income = offline->m_incomeCurrencyItem;
        auto* price = offline->m_multiplierCurrencyItem;
        ASSERT_TRUE(income && income->m_currencyIcon && price && price->m_currencyIcon);
        EXPECT_FALSE(income->m_currencyIcon->sprite.empty());
        EXPECT_FALSE(price->m_currencyIcon->sprite.empty());
        EXPECT_NE(income->m_currencyIcon->sprite, price->m_currencyIcon->sprite);
        EXPECT_EQ(price->m_currencyText->text(), NumbersFormatter::ToKMBBold(settings->offlineGemsMultiplierPrice));
    }
    // Each multiplier button names the factor it gives, from the shipped settings.
    ASSERT_TRUE(offline->m_adFactorText && offline->m_gemsFactorText);
    EXPECT_EQ(offline->m_adFactorText->m_text->text(), "×2");  // the edition starts in Chinese
    EXPECT_EQ(offline->m_gemsFactorText->m_text->text(), "×3");
    // Within the clamp of the vaults the player owns.
    EXPECT_LE(away, offline->m_info->maxSecondsForCurrentPlayer);
    EXPECT_LE(offline->m_info->maxSecondsForCurrentPlayer, offline->m_info->maxSeconds);
    const int64_t expected =
        static_cast<int64_t>(std::trunc(rate * settings->offlineModifier * std::ceil(away / 60.0f)));
    EXPECT_EQ(offline->m_info->regularIncome, expected);
    EXPECT_TRUE(PendingIncome());
    // A purchase made over it (the gem multiplier's lack popup, the golden-vault offer) is reported as made from it.
    ASSERT_FALSE(placements.events.empty());
    EXPECT_EQ(placements.events.back().placement, GameEvents::PurchasePlacement::offline_income_popup);
    // The start-up wires the VIP club's status in: a player without a pass has no VIP hours.
    {
        auto* base = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        auto* manager = base ? base->container()->TryResolve<OfflineIncome::OfflineIncomeManager>() : nullptr;
        ASSERT_TRUE(manager && manager->isVipAcquired);
        EXPECT_FALSE(manager->isVipAcquired());
        EXPECT_FLOAT_EQ(offline->m_info->maxSeconds, settings->offlineIncomeMaxTime.secondsValue * settings->maxMoneyVaults);
    }
    ASSERT_TRUE(RunUntil([&] { return offline->m_closeButton->gameObject()->activeSelf(); }, 600));
    // Nothing opened over the income while it waited to be collected (offers hold back meanwhile).
    for (const auto& st : statuses.events) {
        if (st.active) {
            EXPECT_EQ(st.type, Popups::Popup::OfflineIncome) << "popup " << static_cast<int>(st.type) << " interrupts";
        }
    }
    // The player asks for the advertisement; its answer will come only after the popup is gone.
    std::function<void()> lateAnswer;
    offline->showRewardedAd = [&](const std::string&, std::function<void()> ok) { lateAnswer = std::move(ok); };
    offline->OnAdButton();
    ASSERT_TRUE(lateAnswer);
    // The close button collects at once (visitors keep paying around it, so the balance is read beside the tap).
    Heard<GameEvents::OfflineIncomeCollected> collected;
    Heard<GameEvents::CurrencyChanged> changes;
    const int64_t before = Gold();
    offline->m_closeButton->OnTap().Invoke();
    EXPECT_EQ(Gold(), before + expected);
    // The Gold flies over the HUD: the park canvas's collect effects take the Gold's collect
    // particles from their pool (the template the currency visuals name), playing.
    auto* views = Project<Currencies::ICurrencyViewFactory>();
    const auto* goldView = views ? views->GetCurrencyItem(Currencies::Currency::Gold) : nullptr;
    ASSERT_TRUE(goldView && goldView->collectCurrencyUI) << "UI/GoldCollect is an object template";
    const int32_t goldCollect = ObjectPool::TemplateId(goldView->collectCurrencyUI);
    EXPECT_EQ(ObjectPool::InUseCount(goldCollect), 1u);
    auto* effects = Engine::GameObject::Find("VfxController");
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->transform()->childCount(), 1);
    auto* thrown = effects->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(thrown->name(), "GoldCollect");
    EXPECT_TRUE(thrown->activeInHierarchy());
    auto* particles = thrown->GetComponent<Engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isPlaying());
    // Particles draw in the park's world: the burst stands under the HUD's middle, in the camera's view.
    auto* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::Vector3 seen = camera->WorldToScreenPoint(thrown->transform()->position());
    EXPECT_NEAR(seen.x, camera->pixelWidth() / 2.0f, camera->pixelWidth() * 0.05f);
    EXPECT_NEAR(seen.y, camera->pixelHeight() / 2.0f, camera->pixelHeight() * 0.05f);
    ASSERT_EQ(collected.events.size(), 1u);
    EXPECT_EQ(collected.events[0].totalGoldCollected, expected);
    EXPECT_EQ(collected.events[0].result, "close");
    EXPECT_FALSE(PendingIncome());
    EXPECT_TRUE(RunUntil([] { return Shown<OfflineIncome::OfflineIncomePopup>("OfflineIncomePopup") == nullptr; }, 600));
    EXPECT_EQ(placements.events.back().placement, GameEvents::PurchasePlacement::screen_feature);
    // Its particles gone, the burst is back in its pool, ready for the next collect.
    EXPECT_TRUE(RunUntil([&] { return ObjectPool::InUseCount(goldCollect) == 0; }, 600));
    EXPECT_EQ(ObjectPool::FreeCount(goldCollect), 1u);
    // The advertisement answers late: nothing more is paid, nothing breaks.
    lateAnswer();
    RunUntil([] { return false; }, 30);
    const auto multiplied = std::count_if(changes.events.begin(), changes.events.end(), [](const auto& c) {
        return c.reason == Currencies::CurrencyReason::OfflineIncomeGemsMultiplied;
    });
    EXPECT_EQ(multiplied, 0);
    EXPECT_EQ(collected.events.size(), 1u);
    Stop();

    // Started again at once: nothing is paid twice.
    ASSERT_NO_FATAL_FAILURE(Start(t0 + 2 * kTwoHoursMs));
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(Shown<OfflineIncome::OfflineIncomePopup>("OfflineIncomePopup"), nullptr);
    const auto offlinePaid = std::count_if(changes.events.begin(), changes.events.end(), [](const auto& c) {
        return c.reason == Currencies::CurrencyReason::OfflineIncome;
    });
    EXPECT_EQ(offlinePaid, 1);
    EXPECT_EQ(collected.events.size(), 1u);
}

}  // namespace

// A like bubble in the running game: the start-up chain with a window, a
// like shown over a walking visitor, and a mouse click on the bubble that
// collects it: the park's like reward arrives, the bubble goes, the level's
// count of likes showing drops and the visitor is not picked.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/visitors/accessories/LikeVisuals.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

class LikeBubbleChain : public TestSupport::InProcessGame {
protected:
    LikeBubbleChain() : InProcessGame("likebubble") {}
};

struct Collected {
    std::vector<Visitors::LikeType> likes;
    int64_t likeIncome = 0;
    void OnLike(const GameEvents::LikeCollectedEvent& e) { likes.push_back(e.likeType); }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        if (e.reason == Currencies::CurrencyReason::Like) likeIncome += e.delta;
    }
};

}  // namespace

TEST_F(LikeBubbleChain, AClickOnALikeBubbleCollectsIt) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* level = Level()->Resolve<ParksSystem::ParkLevelManager>();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(crowd, nullptr);

    // A walker on screen, without a like yet.
    auto* cam = Engine::Camera::main();
    Visitors::VisitorGeneric* liker = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : crowd->gameObject()->GetComponentsInChildren<Visitors::VisitorGeneric>()) {
            if (!v->gameObject()->activeInHierarchy() || v->GetLikeType() != Visitors::LikeType::None) continue;
            const auto s = cam->WorldToScreenPoint(v->Position() + Engine::Vector3{0, 1.1f, 0});
            if (s.x > 40 && s.y > 200 && s.x < cam->pixelWidth() - 40 && s.y < cam->pixelHeight() - 200) {
                liker = v;
                return true;
            }
        }
        return false;
    }, 60 * 120));
    auto* visuals = liker->gameObject()->GetComponent<Visitors::LikeVisuals>();
    ASSERT_NE(visuals, nullptr) << "the visitor template carries the bubble";

    Collected collected;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::LikeCollectedEvent>(&collected, &Collected::OnLike));
    EventManager::Instance().AddListener(EventDelegate<GameEvents::CurrencyChanged>(&collected, &Collected::OnCurrency));
    const int32_t showing = level->TotalVisitorsWithActiveLikes;
    liker->TryShowLike(Visitors::LikeType::Thrill, true);
    ASSERT_EQ(level->TotalVisitorsWithActiveLikes, showing + 1);
    ASSERT_NE(visuals->LikeObject(), nullptr);
    EXPECT_TRUE(visuals->LikeObject()->activeInHierarchy());

    // Held still for the click; the click lands on the bubble above its head.
    liker->Body()->SetVelocity({0, 0});
    Engine::World::Instance().RunFrame();
    liker->Body()->SetVelocity({0, 0});
    const auto screen = cam->WorldToScreenPoint(visuals->ButtonPanel()->TapPosition());
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    Engine::World::Instance().RunFrames(2);
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::LikeCollectedEvent>(&collected, &Collected::OnLike));
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(&collected, &Collected::OnCurrency));

    ASSERT_EQ(collected.likes.size(), 1u);
    EXPECT_EQ(collected.likes[0], Visitors::LikeType::Thrill);
    EXPECT_GT(collected.likeIncome, 0);
    EXPECT_EQ(level->TotalVisitorsWithActiveLikes, showing);
    EXPECT_FALSE(visuals->LikeObject()->activeSelf());
    EXPECT_EQ(liker->GetLikeType(), Visitors::LikeType::None);
    // The press went to the bubble, not to the visitor under it.
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_NE(RunSession()->SelectedVisitor(), liker);
}

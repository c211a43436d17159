/*
 * Checks line drawing by reading pixels back from a headless window, and video playback by logging
 * the player's callbacks while the world steps a tenth of a second per frame. The fixture resets
 * the shared World around each test and closes the window, if one was opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Video.h"

using namespace Engine;

namespace {

class LinesAndVideo : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        World::Instance().SetManualFrameStep(0.1);
    }
    void TearDown() override {
        Window::CloseMain();
        World::Instance().Reset();
    }
};

TEST_F(LinesAndVideo, LinesDrawTheirWidthAndColourAlongThePoints) {
    WindowOptions o;
    o.headless = true;
    o.width = 100;
    o.height = 100;
    Window::Open(o);
    GameObject::Create("cam")->AddComponent<Camera>();  // 10 pixels per unit
    auto* go = GameObject::Create("path");
    go->transform()->SetPosition({0, 1});
    auto* line = go->AddComponent<LineRenderer>();
    // Points now count from the object, so its position lifts the line to world y = 1.
    line->SetUseWorldSpace(false);
    line->SetPositions({{-4, 0}, {4, 0}});
    line->SetWidth(1, 1);
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
    // Half the width is added on each side: x starts at -4 - 0.5 and spans 8 + 1, y starts at 1 -
    // 0.5 and spans 1.
    EXPECT_EQ(line->bounds(), (Rect{-4.5f, 0.5f, 9, 1}));
    World::Instance().RunFrame();

    auto pixel = [](int x, int y) {
        unsigned char r, g, b;
        EXPECT_TRUE(Window::Main()->ReadPixel(x, y, r, g, b));
        return std::vector<int>{r, g, b};
    };
    // Column 12 is x = (12 - 50) / 10 = -3.8 and row 40 is y = (50 - 40) / 10 = 1, so each sample
    // is almost the pure end colour.
    auto left = pixel(12, 40), right = pixel(88, 40);  // world y = 1, near both ends
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 60);
    // Row 30 is y = 2, past the band's top at 1.5, so the camera's background shows.
    EXPECT_EQ(pixel(50, 30), (std::vector<int>{32, 40, 48}));  // above the 1-unit band
    EXPECT_TRUE(line->isVisible());

    Log::Capture capture;
    // The line has two points, so index 5 must log an error.
    line->SetPosition(5, {0, 0});
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "out of"));
    line->SetLoop(true);
    line->SetPositions({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(line->WorldPoints().size(), 4u);  // closed back to the first point
}

TEST_F(LinesAndVideo, VideoPlayersPrepareThenRunTheirClipInRealTime) {
    auto* player = GameObject::Create("tutorial video")->AddComponent<VideoPlayer>();
    std::vector<std::string> log;
    player->prepareCompleted = [&](VideoPlayer&) { log.push_back("prepared"); };
    player->started = [&](VideoPlayer&) { log.push_back("started"); };
    player->loopPointReached = [&](VideoPlayer&) { log.push_back("end"); };
    player->SetClip(std::make_shared<VideoClip>("Tutorial/Build", 0.55f));
    player->Play();  // not prepared yet: it prepares first
    EXPECT_FALSE(player->isPlaying());
    World::Instance().RunFrame();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    Time::SetTimeScale(0);  // the game's time scale does not hold a video
    // The first frame prepared and started the clip with its time still 0. Five frames make 0.5 s,
    // and the sixth passes the 0.55 s length and ends it.
    World::Instance().RunFrames(5);
    EXPECT_NEAR(player->time(), 0.5, 1e-6);
    World::Instance().RunFrame();
    Time::SetTimeScale(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"prepared", "started", "end"}));
    ASSERT_TRUE(player->frame());
    EXPECT_EQ(player->frame()->name(), "Tutorial/Build");

    player->SetLooping(true);
    player->Play();
    // Eight frames are at most 0.8 s: past 0.55 once but short of a second end at 1.1, so one more
    // "end" joins the first.
    World::Instance().RunFrames(8);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(std::count(log.begin(), log.end(), "end"), 2);
    player->Stop();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(player->time(), 0);
}

}  // namespace

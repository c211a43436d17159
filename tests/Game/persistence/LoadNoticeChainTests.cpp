// The save's load notices have one slot each: every listener chains itself after
// the ones before it, and one that leaves is skipped, whatever order they leave in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/persistence/PlayerDataLoaded.h"
#include "tests/support/FakePlayerService.h"

namespace {

using Bustlefield::Progress::ChainPlayerCurrentParkDataLoaded;
using Bustlefield::Progress::ChainPlayerDataLoaded;

TEST(LoadNoticeChain, ListenersHearTheParkInChainOrderAndALeaverCutsNobodyOff) {
    TestSupport::FakePlayerService players;
    std::vector<std::string> heard;
    players.currentParkLoaded = [&](const std::string& park) { heard.push_back("before:" + park); };
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    ChainPlayerCurrentParkDataLoaded(players, first, [&](const std::string& park) { heard.push_back("first:" + park); });
    ChainPlayerCurrentParkDataLoaded(players, second, [&](const std::string& park) { heard.push_back("second:" + park); });

    players.PlayerCurrentParkDataLoaded()("main");
    EXPECT_EQ(heard, (std::vector<std::string>{"before:main", "first:main", "second:main"}));

    heard.clear();
    first.reset();  // the first listener leaves before the one chained after it
    players.PlayerCurrentParkDataLoaded()("spooky");
    EXPECT_EQ(heard, (std::vector<std::string>{"before:spooky", "second:spooky"}));

    heard.clear();
    second.reset();
    players.PlayerCurrentParkDataLoaded()("main");
    EXPECT_EQ(heard, (std::vector<std::string>{"before:main"}));
}

TEST(LoadNoticeChain, ASetUpAgainListenerHearsTheSaveOnce) {
    TestSupport::FakePlayerService players;
    int heard = 0;
    auto token = std::make_shared<int>(0);
    ChainPlayerDataLoaded(players, token, [&] { ++heard; });
    token = std::make_shared<int>(0);  // disposed and set up again: a fresh place in the chain
    ChainPlayerDataLoaded(players, token, [&] { ++heard; });
    players.PlayerDataLoaded()();
    EXPECT_EQ(heard, 1);
}

}  // namespace

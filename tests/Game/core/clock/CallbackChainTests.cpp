// The owner-keyed callback list: an owner's remover takes out its own entry only, and an owner
// that outlives the chain's holder calls its remover safely.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/core/clock/CallbackChain.h"

using Bustlefield::Clock::CallbackChain;

TEST(CallbackChain, ARemoverTakesOutItsOwnersEntryAndDoesNothingOnceTheChainIsGone) {
    std::vector<std::string> heard;
    int a = 0, b = 0;
    auto chain = std::make_unique<CallbackChain<int>>();
    chain->Add(&a, [&](int n) { heard.push_back("a" + std::to_string(n)); });
    chain->Add(&b, [&](int n) { heard.push_back("b" + std::to_string(n)); });
    auto removeA = chain->Remover(&a);
    auto removeB = chain->Remover(&b);

    removeA();
    chain->Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1"}));
    removeA();  // twice: nothing more to take out
    EXPECT_EQ(chain->size(), 1u);

    chain.reset();
    removeB();  // the chain's holder went first
    EXPECT_EQ(heard, (std::vector<std::string>{"b1"}));
}

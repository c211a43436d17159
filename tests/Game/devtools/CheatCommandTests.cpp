// How the cheat menu reads a typed command: split at every single blank, the
// first word lower-cased, the second the argument, the rest ignored.
#include <gtest/gtest.h>

#include "Game/devtools/CheatMenu.h"

using Bustlefield::Devtools::SplitCheatCommand;

TEST(CheatCommand, SplitsAtEverySingleBlankAndLowerCasesOnlyTheWord) {
    struct Case {
        const char* text;
        const char* word;
        const char* argument;
        bool hasArgument;
    };
    const Case cases[] = {
        {"GeMs 100", "gems", "100", true},
        {"reward Gacha_Box", "reward", "Gacha_Box", true},  // the argument as typed
        {"gems  100", "gems", "", true},                     // two blanks: the empty word
        {"gold 5 more words", "gold", "5", true},
        {"gems", "gems", "", false},
        {"gems ", "gems", "", true},
        {" gems 5", "", "gems", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto command = SplitCheatCommand(c.text);
        EXPECT_EQ(command.word, c.word);
        EXPECT_EQ(command.argument, c.argument);
        EXPECT_EQ(command.hasArgument, c.hasArgument);
    }
}

/*
 * Tests Translator alone, with texts taught through Learn instead of tables. Learned texts have
 * their variables filled in, and listeners hear the result first on registering and then whenever
 * it changes.
 */
#include <gtest/gtest.h>

#include "VModules/Localization/Translator.h"

using namespace VModules::Localization;

TEST(Translator, UnknownIdentifierAnswersItselfWithoutLearningIt) {
    Translator t;
    EXPECT_EQ(t.Translate("MISSING_ID"), "MISSING_ID");
    EXPECT_FALSE(t.KnowsIdentifier("MISSING_ID"));
    EXPECT_EQ(t.GetSource("MISSING_ID"), "MISSING_ID");
    EXPECT_EQ(t.language->name, "None");
}

TEST(Translator, PercentSignsAndVariables) {
    struct Case {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"100%% sure", "100 sure"},          // an empty-named variable vanishes
        {"50% off", "50% off"},              // a lone percent sign stays
        {"a %count% b", "a count b"},        // an unset variable reads its bare name
        {"\\%count% x", "\\%count% x"},      // escaped: opens nothing, backslash stays
        {"%a%%b%", "ab"},
        {"%unclosed", "%unclosed"},
    };
    // A new translator per case keeps texts from carrying over. In "%a%%b%" the second sign closes
    // a and the third opens b, so two unset names are joined to "ab".
    for (const auto& c : cases) {
        Translator t;
        t.Learn("ID", c.raw);
        EXPECT_EQ(t.Translate("ID"), c.shown) << c.raw;
    }
}

TEST(Translator, SettingAVariableUpdatesEveryTextThatUsesIt) {
    Translator t;
    t.Learn("A", "Hi %name%!");
    t.Learn("B", "%name% and %name%");
    std::vector<std::string> seen;
    t.StartListeningForChanges("A", TextListener::Bind(nullptr, "a", [&](const std::string& s) { seen.push_back(s); }));
    t.SetVariable("name", "Mia");
    EXPECT_EQ(t.Translate("A"), "Hi Mia!");
    EXPECT_EQ(t.Translate("B"), "Mia and Mia");
    t.SetVariable("name", "Mia");  // same value: no new notice
    // "Hi name!" comes from registering, when the variable was still unset. Setting Mia adds the
    // second entry, and setting it again adds none.
    EXPECT_EQ(seen, (std::vector<std::string>{"Hi name!", "Hi Mia!"}));
}

TEST(Translator, ListenersFollowChangesUntilRemoved) {
    Translator t;
    std::vector<std::string> seen;
    auto listener = TextListener::Bind(&seen, "l", [&](const std::string& s) { seen.push_back(s); });
    t.StartListeningForChanges("NEW_ID", listener);
    EXPECT_TRUE(t.KnowsIdentifier("NEW_ID"));
    EXPECT_EQ(t.Translate("NEW_ID"), "NEW_ID");
    // Listening has already made the identifier known with itself as source, so this call changes
    // only the translation.
    t.Learn("NEW_ID", "source", "changed");
    EXPECT_EQ(t.GetSource("NEW_ID"), "NEW_ID");  // the first source stays
    // A listener is recognised by its owner and name. The function plays no part, so a null one is
    // enough to remove it.
    t.StopListeningForChanges("NEW_ID", TextListener::Bind(&seen, "l", nullptr));
    t.Learn("NEW_ID", "again");
    EXPECT_EQ(seen, (std::vector<std::string>{"NEW_ID", "changed"}));
}

TEST(Translator, ForgetAndOrderOfTranslations) {
    Translator t;
    t.Learn("B", "two");
    t.Learn("A", "one");
    t.Learn("C", "three");
    // The order is that of learning, not of the alphabet, and forgetting one entry leaves the
    // others in place.
    EXPECT_EQ(t.knownIdentifiers(), (std::vector<std::string>{"B", "A", "C"}));
    t.Forget("A");
    EXPECT_EQ(t.GetAllTranslations(), (std::vector<std::string>{"two", "three"}));
    t.ForgetEverything();
    EXPECT_TRUE(t.knownIdentifiers().empty());
}

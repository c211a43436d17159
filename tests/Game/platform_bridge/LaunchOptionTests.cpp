#include "BridgeFixture.h"

namespace {

class LaunchOption : public BridgeTest {};

TEST_F(LaunchOption, ShortAnswersGiveAnEmptyMapAndAFlatObjectIsSplit) {
    struct Case {
        const char* answerJson;  // the settings' value for the answer text
        Qn::TextMap expected;
    };
    const std::vector<Case> cases = {
        {R"("")", {}},
        {R"("{}")", {}},
        {R"("{ab}")", {}},  // exactly four characters
        {R"("\"\"\"\"\"")", {}},  // five quotes: nothing left once they are removed
        {R"("\"\"\"\"\"x")", {}},
        {R"("{\"a\":\"1\",\"b\":\"2\"}")", {{"a", "1"}, {"b", "2"}}},
    };
    for (const Case& c : cases) {
        Publisher(std::string(R"({"device":{"launchOption":)") + c.answerJson + "}}");
        EXPECT_EQ(Qn::CoreManager::Instance()->GetLaunchOption(), c.expected) << c.answerJson;
    }
}

}  // namespace

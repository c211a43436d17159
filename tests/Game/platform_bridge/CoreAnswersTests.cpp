/*
 * Feeds scripted platform answers to the core manager and checks how each text is taken apart and
 * which waiting callback receives it. An answer goes out as a message to the CoreManager object
 * and arrives when Deliver runs a frame, the same road that the emulated publisher's own answers
 * take. Single slots are emptied by the answer they receive, while order requests wait in a queue,
 * so the order of requests and answers decides each result.
 */
#include "BridgeFixture.h"

#include "Game/platform_bridge/Extend/Sound.h"

namespace A = Engine::Android;
using Qn::CoreManager;

namespace {

class CoreAnswers : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The launch option is deliberately not valid JSON. The value 2:3 is cut at its colon and
        // the key c has no value, so parsing gives a=1 and b=2.
        Publisher(R"({"device":{"channel":"xiaomi_a","launchOption":"{\"a\":\"1\",\"b\":\"2:3\",\"c\"}"},
                      "files":{"GameConfig.xml":"<root><huawei><ad>h</ad></huawei><xiaomi_a><ad>x1</ad><ad>x2</ad></xiaomi_a></root>"}})");
        core = CoreManager::Instance();
    }
    void Answer(const std::string& method, const std::string& text) {
        A::SendMessage("CoreManager", method, text);
        Deliver();
    }
    CoreManager* core = nullptr;
};

TEST_F(CoreAnswers, ConfigurationAnswerIsTrueOnlyForZeroAndClearsItsSlot) {
    std::vector<bool> got;
    core->InitGameConfig(3, [&](bool ok) { got.push_back(ok); });
    Deliver();  // the platform answers "0"
    // The platform's 0 has already emptied the slot of InitGameConfig. The callback set here takes
    // the 1 as false and is dropped, so the 0 after it reaches nobody.
    core->SetOnNewConfigFectched([&](bool ok) { got.push_back(ok); });
    Answer("GetGameConfigCallBack", "1");
    Answer("GetGameConfigCallBack", "0");
    EXPECT_EQ(got, (std::vector<bool>{true, false}));
}

TEST_F(CoreAnswers, PointsAnswersReachTheirSlotsAndQueues) {
    std::vector<std::string> orders;
    // Both kinds of order request wait in one line for answers with code 4: the first text goes to
    // o1, the second to o2, and the third finds the line empty.
    core->getOrderData("o1", [&](const std::string& info) { orders.push_back("a:" + info); });
    core->getOrderDataV3("o2", [&](const std::string& info) { orders.push_back("b:" + info); });
    Answer("GetIntegralDataCallBack", "4#x");
    // Only the first '#' separates the code from the rest, so the callback gets y#z.
    Answer("GetIntegralDataCallBack", "4#y#z");
    Answer("GetIntegralDataCallBack", "4#dropped");
    Answer("GetIntegralDataCallBack", "four#x");
    EXPECT_EQ(orders, (std::vector<std::string>{"a:x", "b:y#z"}));

    std::vector<std::string> listed;
    core->GetIntegralData([&](const std::vector<Qn::OrdertListItem>& list) {
        for (auto& i : list) listed.push_back(i.orderId);
    });
    // Code 1 carries the list, which the manager also remembers: the report below sends a and b
    // back, each with status 2.
    Answer("GetIntegralDataCallBack", R"(1#{"ordertList":[{"orderId":"a"},{"orderId":"b"}]})");
    EXPECT_EQ(listed, (std::vector<std::string>{"a", "b"}));

    int reportCode = 0;
    size_t reportOrders = 0;
    core->ReportIntegralAll([&](int32_t code, const std::string&, const auto& list) {
        reportCode = code;
        reportOrders = list ? list->size() : 0;
    });
    EXPECT_EQ(A::AsString(A::CallsTo("reportIntegral").back().args[0]),
              R"([{"orderId":"a","status":"2"},{"orderId":"b","status":"2"}])");
    // Code 2 answers the report. The ret value is text and reaches the callback as the number 7,
    // together with the two remembered orders.
    Answer("GetIntegralDataCallBack", R"(2#{"ret":"7","msg":"ok"})");
    EXPECT_EQ(reportCode, 7);
    EXPECT_EQ(reportOrders, 2u);
}

TEST_F(CoreAnswers, ReportIntegralAllSendsNothingBeforeAnyPointsAnswer) {
    // No list has arrived in this test, so there are no orders to report and Java is not called.
    core->ReportIntegralAll(nullptr);
    EXPECT_TRUE(A::CallsTo("reportIntegral").empty());
}

TEST_F(CoreAnswers, QuestionnaireSuccessDependsOnTheAction) {
    struct Case {
        const char* answer;
        bool success;
    };
    // What counts as success differs by action: close needs a 1, while queryPopList fails with the
    // single character x and succeeds with xy.
    const Case cases[] = {{"close#0", false}, {"close#1", true}, {"queryPopList#x", false},
                          {"queryPopList#xy", true}, {"downComplete#", false}};
    for (const auto& c : cases) {
        std::optional<bool> got;
        // Takes the part before the '#', so close#1 registers under close, the key by which the
        // answer finds its callback.
        const std::string action = std::string(c.answer).substr(0, std::string(c.answer).find('#'));
        core->SetQuestionCallBack(action, [&](bool ok, const std::string&) { got = ok; });
        Answer("GetQuestionDataCallBack", c.answer);
        ASSERT_TRUE(got.has_value()) << c.answer;
        EXPECT_EQ(*got, c.success) << c.answer;
    }
}

TEST_F(CoreAnswers, SmallSlotsAnswerOnceAndClear) {
    std::vector<std::string> got;
    core->GetAccountLevel([&](bool ok, const std::string& lev) { got.push_back((ok ? "+" : "-") + lev); });
    Deliver();  // the platform answers level "1"
    // From here on the platform stays silent and the answers are scripted.
    auto cls = Engine::Publisher::EmulatedPublisher::Current()->bridgeClass();
    // Replacing the two methods with silent ones keeps the platform from answering first and
    // emptying the slot before the scripted text arrives.
    for (const char* m : {"getAccountLevel", "requestPermissions"})
        cls->Define(m, [](const A::JavaArgs&) -> A::JavaValue { return A::JavaNull{}; });
    core->GetAccountLevel([&](bool ok, const std::string& lev) { got.push_back((ok ? "+" : "-") + lev); });
    Answer("AccountLevelCallBack", "");
    Answer("AccountLevelCallBack", "5");
    // The second entry is the minus of a failure followed by the level -1. The later 5 does not
    // appear, because the slot was already empty.
    EXPECT_EQ(got, (std::vector<std::string>{"+1", "--1"}));

    bool granted = false;
    core->RequestPermission({"CAMERA", "STORAGE"}, [&](bool ok, const Qn::Permission& p) {
        granted = ok && p.list && p.list->size() == 2;
    });
    Answer("RequestPermissionsCallBack", "   ");  // blank: keeps waiting
    EXPECT_FALSE(granted);
    Answer("RequestPermissionsCallBack",
           R"({"status":0,"list":[{"permission":"CAMERA","grantResult":0},{"permission":"STORAGE"}]})");
    EXPECT_TRUE(granted);

    std::tuple<int, std::string, int> auth;
    core->AuthCertify("n", "c", [&](int32_t a, const std::string& info, int32_t b) { auth = {a, info, b}; });
    // The first and third fields arrive as numbers, 1 and 18, while the text argument gets the
    // whole answer and not just its middle field.
    Answer("AuthCertifyCallBack", "1#ok#18");
    EXPECT_EQ(auth, std::make_tuple(1, std::string("1#ok#18"), 18));
}

TEST_F(CoreAnswers, LaunchOptionsAndPackagedConfigurationAreParsedLocally) {
    auto options = core->GetLaunchOption();
    EXPECT_EQ(options, (Qn::TextMap{{"a", "1"}, {"b", "2"}}));
    // The lookup stays inside the element named after the channel, xiaomi_a, and takes the first
    // of its two ad entries, so neither h nor x2 is returned.
    EXPECT_EQ(core->getGameConfigXmlByKey("ad"), "x1");
    EXPECT_EQ(core->getGameConfigXmlByKey("none"), "");
    core->GetSceneNameCallBack();
    EXPECT_EQ(A::CallsTo("setSceneName").size(), 1u);
}

TEST(Sound, MuteSavesTheStateAndOpenRestoresIt) {
    bool paused = false;
    Qn::Extend::Sound::SetPauseAccess({[&] { return paused; }, [&](bool p) { paused = p; }});
    Qn::Extend::Sound::SoundMute();
    EXPECT_TRUE(paused);
    // The saved state is the one from before the mute, false, although the sound is paused now;
    // SoundOpen puts that state back.
    EXPECT_FALSE(Qn::Extend::Sound::audioListennerPause());
    Qn::Extend::Sound::SoundOpen();
    EXPECT_FALSE(paused);
    paused = true;
    Qn::Extend::Sound::SoundStatus();
    EXPECT_TRUE(Qn::Extend::Sound::audioListennerPause());
    // The functions set above refer to the local variable, so they are replaced before it goes out
    // of scope.
    Qn::Extend::Sound::SetPauseAccess({[] { return false; }, [](bool) {}});
}

}  // namespace

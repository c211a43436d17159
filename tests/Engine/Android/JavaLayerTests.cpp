#include <gtest/gtest.h>

#include "Engine/Android/Answers.h"
#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

namespace A = Engine::Android;

namespace {

class JavaLayer : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        A::Reset();
        // Replaces a dispatcher set by an earlier test, whose lambda may capture that test's
        // locals by reference.
        A::SetDispatcher({});
        cls = std::make_shared<A::JavaMethodTable>("com.example.Bridge");
        cls->Define("echo", [](const A::JavaArgs& a) -> A::JavaValue { return A::AsString(A::ArgAt(a, 0)); });
        // Returns null to its caller at once; the text travels only through the answer queue,
        // addressed to an object named Receiver.
        cls->Define("answerLater", [](const A::JavaArgs& a) -> A::JavaValue {
            A::SendMessage("Receiver", "OnAnswer", A::AsString(A::ArgAt(a, 0)));
            return A::JavaNull{};
        });
        A::RegisterClass("com.example.Bridge", cls);
    }
    void TearDown() override {
        A::Reset();
        Engine::World::Instance().Reset();
    }
    std::shared_ptr<A::JavaMethodTable> cls;
};

class Receiver : public Engine::Behaviour, public A::AnswerReceiver {
public:
    std::vector<std::string> got;
    // The result tells whether the message was taken: a method other than OnAnswer gets false and
    // leaves got unchanged.
    bool OnJavaAnswer(const std::string& method, const std::string& text) override {
        if (method != "OnAnswer") return false;
        got.push_back(text);
        return true;
    }
};

TEST_F(JavaLayer, RecordsEveryCallWithItsBoxedArgumentsInOrder) {
    A::JavaMap map;
    map.Put("a", "1");
    map.Put("b", "x");
    // The integer widths matter: the 32-bit 3 is described as 3, the 64-bit 4 as 4L.
    A::CallStatic(A::FindClass("com.example.Bridge"), "echo",
                  {std::string("t"), int32_t(3), int64_t(4), true, map, A::JavaNull{}});
    auto calls = A::CallsTo("echo");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com.example.Bridge");
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(A::Describe(calls[0].args), "(\"t\", 3, 4L, true, {a=1, b=x}, null)");
}

TEST_F(JavaLayer, MissingClassIsEmptyAndMissingMethodFailsInsideTheLayer) {
    EXPECT_EQ(A::FindClass("no.such.Class"), nullptr);
    Engine::Log::Capture capture;
    // A missing method doesn't throw: the caller gets null, which reads as 0, and the call is
    // still recorded with found set to false.
    auto result = A::CallStatic(cls, "nope", {int32_t(1)});
    EXPECT_TRUE(A::IsNull(result));
    EXPECT_EQ(A::AsInt(result), 0);
    EXPECT_TRUE(capture.Contains(Engine::Log::Level::Error, "no method nope"));
    ASSERT_EQ(A::CallsTo("nope").size(), 1u);
    EXPECT_FALSE(A::CallsTo("nope")[0].found);
}

TEST_F(JavaLayer, DeviceFieldsAndActivityAreReadFromTheirClasses) {
    A::SetDeviceInfo({"Maker", "Model X", "Brand", "12"});
    EXPECT_EQ(A::AsString(A::GetStaticField("android.os.Build", "MODEL")), "Model X");
    EXPECT_EQ(A::AsString(A::GetStaticField("android.os.Build$VERSION", "RELEASE")), "12");
    // A removed field reads as null, not as an empty string.
    A::RemoveDeviceField("BRAND");
    EXPECT_TRUE(A::IsNull(A::GetStaticField("android.os.Build", "BRAND")));
    EXPECT_NE(A::GetStaticObjectField(A::kPlayerClass, A::kActivityField), nullptr);
    A::SetCurrentActivity(nullptr);
    EXPECT_EQ(A::GetStaticObjectField(A::kPlayerClass, A::kActivityField), nullptr);
}

TEST_F(JavaLayer, NewObjectsComeFromTheClassConstructor) {
    auto tools = std::make_shared<A::JavaMethodTable>("com.example.Tools");
    // The JVM's name for a constructor; what this lambda returns is what NewObject hands back.
    tools->Define("<init>", [](const A::JavaArgs&) -> A::JavaValue {
        auto object = std::make_shared<A::JavaMethodTable>("com.example.Tools");
        // Answers with the argument at index 1, so the activity passed first is skipped and "id"
        // comes back.
        object->Define("copy", [](const A::JavaArgs& a) -> A::JavaValue { return A::AsString(A::ArgAt(a, 1)); });
        return A::JavaObject(object);
    });
    A::RegisterClass("com.example.Tools", tools);
    A::JavaObject object = A::NewObject("com.example.Tools");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(A::AsString(A::CallMethod(object, "copy", {A::CurrentActivity(), std::string("id")})), "id");
    EXPECT_EQ(A::NewObject("com.example.Missing"), nullptr);
    EXPECT_EQ(A::Calls().back().kind, A::JavaCall::Kind::NewObject);
}

TEST_F(JavaLayer, AnswersArriveBetweenFramesNeverInsideTheCall) {
    // The name must match the one answerLater addresses, or the answer finds no object.
    auto* go = Engine::GameObject::Create("Receiver");
    auto* receiver = go->AddComponent<Receiver>();
    A::CallStatic(cls, "answerLater", {std::string("first")});
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(A::PendingAnswers(), 1u);
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0], "first");
    EXPECT_EQ(A::PendingAnswers(), 0u);
}

TEST_F(JavaLayer, AnAnswerPostedDuringDeliveryWaitsForTheNextRound) {
    std::vector<std::string> order;
    // Takes answers directly, so no object named X has to exist. Handling "one" queues "two" while
    // the round is running; that round still counts 1, and the second round delivers "two".
    A::SetDispatcher([&](const A::Answer& a) {
        order.push_back(a.text);
        if (a.text == "one") A::SendMessage("X", "M", "two");
        return true;
    });
    A::SendMessage("X", "M", "one");
    EXPECT_EQ(A::DeliverAnswers(), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"one"});
    EXPECT_EQ(A::DeliverAnswers(), 1u);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
}

TEST_F(JavaLayer, AnswerForAMissingOrInactiveObjectIsLoggedAndDropped) {
    auto* go = Engine::GameObject::Create("Receiver");
    auto* receiver = go->AddComponent<Receiver>();
    // The object still exists under its name, but being inactive is enough to lose the answer.
    // With the one sent to Nobody, that makes two dropped lines.
    go->SetActive(false);
    Engine::Log::Capture capture;
    A::SendMessage("Receiver", "OnAnswer", "lost");
    A::SendMessage("Nobody", "OnAnswer", "lost");
    A::DeliverAnswers();
    EXPECT_TRUE(receiver->got.empty());
    EXPECT_EQ(capture.Count("dropped"), 2u);
}

}  // namespace

#pragma once
// The Java layer answers by asking the engine to call a named method, with one
// text, on the scene object of a given name. Answers are queued when posted and
// delivered on the main thread between frames, never inside the call that
// caused them: each post schedules one delivery on the main-thread queue, and
// an answer posted while answers are being delivered waits for the next round.
#include <functional>
#include <string>
#include <vector>

namespace Engine::Android {

struct Answer {
    std::string objectName;
    std::string method;
    std::string text;
};

// A component that takes answers: the delivery offers each answer addressed to
// its object; it returns true when it has a method of that name.
class AnswerReceiver {
public:
    virtual ~AnswerReceiver() = default;
    virtual bool OnJavaAnswer(const std::string& method, const std::string& text) = 0;
};

// Thread-safe. Queues the answer and schedules its delivery.
void SendMessage(const std::string& objectName, const std::string& method, const std::string& text);

// Delivers every answer queued before the call (main thread); answers queued
// meanwhile stay for the next round. Returns the number delivered.
size_t DeliverAnswers();
size_t PendingAnswers();

// Every answer ever posted (oldest first), delivered or not, for tests.
std::vector<Answer> PostedAnswers();
void ClearPostedAnswers();

// Finds the receiver of an answer. The default looks for an active scene
// object of that name and offers the answer to its AnswerReceiver components;
// an answer nobody takes is logged and dropped. Replaceable for tests of the
// queue itself; an empty function restores the default.
using Dispatcher = std::function<bool(const Answer&)>;
void SetDispatcher(Dispatcher dispatcher);

// Drops queued answers (part of Reset()).
void ClearPendingAnswers();

}  // namespace Engine::Android

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "Engine/Core/MainThread.h"
#include "Engine/Net/Http.h"
#include "Engine/Net/LoopbackServer.h"
#include "tests/Engine/Net/Inbox.h"

using namespace Engine::Net;
using Engine::Testing::Inbox;
using namespace std::chrono_literals;

namespace {

// A port that nothing listens on: one a server just gave back.
int ClosedPort() {
    LoopbackServer s;
    EXPECT_TRUE(s.Start());
    int port = s.Port();
    s.Stop();
    return port;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Route("GET", "/hello", [](const ServerRequest& rq) {
            ServerAnswer a;
            a.body = "hello " + rq.Param("name");
            return a;
        });
        server.Route("POST", "/echo", [](const ServerRequest& rq) {
            ServerAnswer a;
            a.status = 201;
            a.body = rq.Header("Content-Type") + "|" + rq.Header("X-Token") + "|" + rq.body;
            return a;
        });
        server.Route("GET", "/teapot", [](const ServerRequest&) {
            return ServerAnswer::Text(418, "short and stout");
        });
        server.Route("GET", "/drop", [](const ServerRequest&) {
            return ServerAnswer::Failing();
        });
        server.Route("GET", "/silent", [](const ServerRequest&) {
            return ServerAnswer::Silence();
        });
        server.Route("GET", "/late", [](const ServerRequest&) {
            ServerAnswer a;
            a.body = "late but in time";
            a.delayMs = 100;
            return a;
        });
        ASSERT_TRUE(server.Start());
    }

    // Sends through the client and waits on this thread for the one result.
    HttpResponse Run(HttpRequest rq) {
        std::optional<HttpResponse> got;
        int calls = 0;
        client.Send(std::move(rq), [&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        EXPECT_TRUE(inbox.RunUntil([&] { return got.has_value(); }));
        EXPECT_EQ(calls, 1);
        return got.value_or(HttpResponse{});
    }
    HttpResponse Get(const std::string& path, std::chrono::milliseconds timeout = 3000ms) {
        HttpRequest rq;
        rq.url = server.BaseUrl() + path;
        rq.timeout = timeout;
        return Run(rq);
    }

    LoopbackServer server;
    Inbox inbox;
    HttpClient client{inbox.Poster()};
};

TEST_F(HttpTest, GetDeliversTheAnswerOnTheThreadThatDrains) {
    std::optional<HttpResponse> got;
    std::thread::id ranOn;
    client.Get(server.BaseUrl() + "/hello?name=%E5%85%AC%E5%9B%AD", [&](const HttpResponse& r) {
        ranOn = std::this_thread::get_id();
        got = r;
    });
    // Finished on the worker, but nothing runs until this thread drains.
    while (client.InFlight() > 0) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(inbox.RunUntil([&] { return got.has_value(); }));

    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(got->Succeeded());
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello 公园");
    EXPECT_EQ(got->error, "");
    EXPECT_NE(got->Header("content-type").find("text/plain"), std::string::npos);
}

// A headless frame waits until no request is on its way and then runs the
// main thread's queue: an answer must already wait there once the client stops
// counting it, however slowly the hand-over goes.
TEST_F(HttpTest, AnAnswerWaitsOnTheQueueOnceItIsNoLongerInFlight) {
    auto post = inbox.Poster();
    HttpClient slow([post](std::function<void()> action) {
        std::this_thread::sleep_for(30ms);  // a hand-over the worker is slow to finish
        post(std::move(action));
    });
    bool got = false;
    slow.Get(server.BaseUrl() + "/hello?name=x", [&](const HttpResponse&) { got = true; });
    while (slow.InFlight() > 0) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(inbox.Waiting(), 1u);
    ASSERT_TRUE(inbox.RunUntil([&] { return got; }));
}

// A headless frame waits only for the answers the run depends on: a background
// request on its way (an analytics delivery to a silent collector) holds no frame.
TEST_F(HttpTest, ABackgroundRequestIsCountedInFlightOnlyWhenAskedFor) {
    HttpRequest delivery;
    delivery.method = "GET";
    delivery.url = server.BaseUrl() + "/silent";
    delivery.timeout = 2000ms;  // cut sooner by the client's end
    delivery.background = true;
    client.Send(delivery, [](const HttpResponse&) {});
    EXPECT_EQ(client.InFlight(), 1u);
    EXPECT_EQ(client.InFlight(/*countBackground=*/false), 0u);
    EXPECT_TRUE(client.WaitUntilNoneInFlight(0ms, /*countBackground=*/false));
    EXPECT_FALSE(client.WaitUntilNoneInFlight(0ms));

    HttpRequest awaited = delivery;
    awaited.background = false;
    client.Send(awaited, [](const HttpResponse&) {});
    EXPECT_EQ(client.InFlight(), 2u);
    EXPECT_EQ(client.InFlight(false), 1u);
    EXPECT_FALSE(client.WaitUntilNoneInFlight(0ms, false));
}

TEST_F(HttpTest, PostSendsBodyTypeAndHeaders) {
    HttpRequest rq;
    rq.method = "POST";
    rq.url = server.BaseUrl() + "/echo";
    rq.body = R"({"loginId":"42"})";
    rq.contentType = "application/json";
    rq.headers = {{"X-Token", "abc"}};
    auto r = Run(rq);
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, R"(application/json|abc|{"loginId":"42"})");
}

TEST_F(HttpTest, OutcomesKeepTransportAndHttpErrorsApart) {
    const int closed = ClosedPort();
    struct Case {
        const char* name;
        std::string url;
        std::chrono::milliseconds timeout;
        HttpResult result;
        int status;
        std::string body;
        bool timedOut;
    };
    const std::string base = server.BaseUrl();
    const Case cases[] = {
        {"answer after a delay", base + "/late", 3000ms, HttpResult::Success, 200, "late but in time", false},
        {"status 418 keeps its body", base + "/teapot", 3000ms, HttpResult::HttpError, 418, "short and stout", false},
        {"unknown path", base + "/nothing-here", 3000ms, HttpResult::HttpError, 404, "not found", false},
        {"connection dropped mid-answer", base + "/drop", 3000ms, HttpResult::TransportError, 0, "", false},
        {"refused port", "http://127.0.0.1:" + std::to_string(closed) + "/hello", 3000ms,
         HttpResult::TransportError, 0, "", false},
        {"silent server", base + "/silent", 300ms, HttpResult::TransportError, 0, "", true},
        {"answer later than the time-out", base + "/late", 30ms, HttpResult::TransportError, 0, "", true},
        {"not an address", "127.0.0.1/hello", 3000ms, HttpResult::TransportError, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest rq;
        rq.url = c.url;
        rq.timeout = c.timeout;
        auto r = Run(rq);
        EXPECT_EQ(r.result, c.result) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.timedOut, c.timedOut);
        EXPECT_EQ(r.error.empty(), c.result == HttpResult::Success);
    }
}

TEST_F(HttpTest, SilentServerEndsWithinTheTimeOutNotLater) {
    // The bound is there to catch a hang (a missing time-out falls back to
    // minutes), not to measure speed.
    for (bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocking" : "client");
        HttpRequest rq;
        rq.url = server.BaseUrl() + "/silent";
        rq.timeout = 250ms;
        auto start = std::chrono::steady_clock::now();
        HttpResponse r = blocking ? Perform(rq) : Run(rq);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(r.IsTransportError());
        EXPECT_TRUE(r.timedOut);
        EXPECT_NE(r.error.find("timed out"), std::string::npos);
        EXPECT_GE(took, 240ms);
        EXPECT_LT(took, 2500ms);
    }
}

TEST_F(HttpTest, ManySilentRequestsDoNotHoldBackOthers) {
    // More silent requests than workers: their time-outs count from sending,
    // so each still ends in time, and a later healthy request still succeeds.
    std::vector<HttpResponse> results;
    for (int i = 0; i < 6; ++i) {
        client.Get(server.BaseUrl() + "/silent", [&](const HttpResponse& r) { results.push_back(r); }, 200ms);
    }
    ASSERT_TRUE(inbox.RunUntil([&] { return results.size() == 6; }));
    for (const auto& r : results) EXPECT_TRUE(r.timedOut);
    auto ok = Get("/hello?name=x");
    EXPECT_TRUE(ok.Succeeded()) << ok.error;
}

TEST_F(HttpTest, SilenceEndsAtTheServersLimitAndFreesItsThreads) {
    // Far more silent requests than the server has threads: each is dropped
    // at the limit, so the server keeps answering others.
    server.SetSilenceLimit(20ms);
    std::vector<HttpResponse> results;
    for (int i = 0; i < 24; ++i)
        client.Get(server.BaseUrl() + "/silent", [&](const HttpResponse& r) { results.push_back(r); }, 5000ms);
    ASSERT_TRUE(inbox.RunUntil([&] { return results.size() == 24; }));
    for (const auto& r : results) {
        EXPECT_TRUE(r.IsTransportError());
        EXPECT_FALSE(r.timedOut);  // dropped by the server, well before the client gave up
    }
    EXPECT_TRUE(Get("/hello?name=x", 2000ms).Succeeded());
}

TEST(HttpClientLifetime, DestroyingTheClientCutsRequestsAndDropsTheirResults) {
    LoopbackServer server;
    server.Route("GET", "/silent", [](const ServerRequest&) { return ServerAnswer::Silence(); });
    ASSERT_TRUE(server.Start());
    Inbox inbox;
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    {
        HttpClient client(inbox.Poster(), 2);
        client.Get(server.BaseUrl() + "/silent", [&](const HttpResponse&) { called = true; }, 60000ms);
        while (server.Running() && client.InFlight() == 0) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);  // let the request reach the server
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_EQ(inbox.Waiting(), 0u);
    EXPECT_FALSE(called);
}

TEST(HttpMainThread, DefaultClientDeliversThroughTheEngineQueue) {
    LoopbackServer server;
    server.Route("GET", "/t", [](const ServerRequest&) { return ServerAnswer::Text(200, "1"); });
    ASSERT_TRUE(server.Start());
    Engine::MainThread::BindToCurrentThread();
    HttpClient client;  // no poster: the engine's main-thread queue
    auto task = client.GetAsync(server.BaseUrl() + "/t");
    auto end = std::chrono::steady_clock::now() + 20s;
    while (!task.IsDone() && std::chrono::steady_clock::now() < end) {
        Engine::MainThread::Drain();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result().body, "1");
}

TEST(HttpUrl, ParsesWhatTheGameSendsAndRefusesTheRest) {
    struct Case {
        const char* url;
        bool ok;
        const char* origin;
        const char* target;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/getTime", true, "http://127.0.0.1:8080", "/getTime"},
        {"HTTPS://tuning.example/Bustlefield/APP/0.1.0.2/CheckNet_Android.json", true, "https://tuning.example:443",
         "/Bustlefield/APP/0.1.0.2/CheckNet_Android.json"},
        {"http://host", true, "http://host:80", "/"},
        {"http://host?x=1#frag", true, "http://host:80", "/?x=1"},
        {"http://[::1]:9000/a", true, "http://::1:9000", "/a"},
        {"ftp://host/file", false, "", ""},
        {"host/path", false, "", ""},
        {"http://:80/", false, "", ""},
        {"http://host:99999/", false, "", ""},
        {"http://host:12ab/", false, "", ""},
        {"http://user:secret@host/", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ParsedUrl u;
        std::string why;
        ASSERT_EQ(ParseUrl(c.url, u, &why), c.ok) << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(u.Origin(), c.origin);
        EXPECT_EQ(u.target, c.target);
    }
}

}  // namespace

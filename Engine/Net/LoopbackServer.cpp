#include "Engine/Net/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace Engine::Net {
namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and a plain char above
               // 127 may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string ServerRequest::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return {};
}

std::string ServerRequest::Param(const std::string& name) const {
    for (const auto& [k, v] : query)
        if (k == name) return v;
    return {};
}

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    std::atomic<std::chrono::milliseconds> silenceLimit{std::chrono::minutes(2)};
    std::map<std::pair<std::string, std::string>, Handler> routes;

    // Waits up to ms; false when the server stops first.
    bool Wait(int ms) {
        // wait_for gives up the mutex while it sleeps, so other requests can still look up their
        // routes. If the stop flag is already set, it returns at once.
        std::unique_lock lock(mutex);
        return !released.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }

    void Dispatch(const httplib::Request& req, httplib::Response& res) {
        // Copied out under the lock and called without it, so a slow handler does not hold up the
        // others and a handler may itself call Route. An empty handler counts as no route.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            auto it = routes.find({req.method, req.path});
            if (it != routes.end()) handler = it->second;
        }
        if (!handler) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        ServerRequest in;
        in.method = req.method;
        in.path = req.path;
        in.body = req.body;
        for (const auto& [k, v] : req.params) in.query.emplace_back(k, v);
        for (const auto& [k, v] : req.headers) in.headers.emplace_back(k, v);

        ServerAnswer out;
        try {
            out = handler(in);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("loopback server: handler of {} {} threw: {}", req.method, req.path, e.what()));
            out = ServerAnswer::Text(500, "internal error");
        }

        if (out.mode == ServerAnswer::Mode::Silent) {
            // Holds the request until Stop or the limit, then goes on as a failing answer; a delay
            // set on a silent answer is ignored.
            Wait(static_cast<int>(silenceLimit.load().count()));
            out.mode = ServerAnswer::Mode::Fail;  // whether stopping or past the limit: no answer
            out.delayMs = 0;
        }
        if (out.delayMs > 0 && !Wait(out.delayMs)) {
            res.status = 503;
            return;
        }
        res.status = out.status;
        if (out.mode == ServerAnswer::Mode::Fail) {
            // Announce a body and then give up on it: the connection closes
            // short of the promised length, which no client can take as an answer.
            const size_t promised = std::max<size_t>(out.body.size(), 1) + 16;
            // An empty body promises 17 bytes and a body of 5 bytes promises 21; the provider
            // gives up at its first call, so none of them is sent.
            res.set_content_provider(promised, out.contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(out.body, out.contentType.c_str());
    }
};

LoopbackServer::LoopbackServer() : m_impl(std::make_unique<Impl>()) {
    auto dispatch = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Dispatch(req, res);
    };
    // The catch-all patterns leave the lookup to Dispatch, so Route need not touch httplib's own
    // tables. A method without a line here never reaches Dispatch.
    m_impl->server.Get(".*", dispatch);
    m_impl->server.Post(".*", dispatch);
    m_impl->server.Put(".*", dispatch);
    m_impl->server.Delete(".*", dispatch);
    m_impl->server.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[{method, path}] = std::move(handler);
}

bool LoopbackServer::Start(int port) {
    if (m_impl->thread.joinable()) return true;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = false;
    }
    // Both ways of binding are folded into one value, the port or -1. Binding on the calling
    // thread lets Start report a failure and know the port before the thread exists.
    int bound = port > 0 ? (m_impl->server.bind_to_port("127.0.0.1", port) ? port : -1)
                         : m_impl->server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        Log::Error(fmt::format("loopback server could not bind 127.0.0.1:{}", port));
        return false;
    }
    m_impl->port = bound;
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
    // The socket already listens; wait until the accept loop runs too.
    for (int i = 0; i < 400 && !m_impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above gives up after 400 waits of 5 ms, about two seconds.
    if (!m_impl->server.is_running()) {
        Log::Error("loopback server did not start");
        Stop();
        return false;
    }
    Log::Info(fmt::format("loopback server listening on {}", BaseUrl()));
    return true;
}

void LoopbackServer::Stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        // Set under the mutex so that a waiter between its check and its sleep cannot miss the
        // signal. Waiters must be released before the join below, which would otherwise last until
        // their delay or silence limit ran out.
        m_impl->stopping = true;
    }
    m_impl->released.notify_all();
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
    m_impl->port = 0;
}

// An answer that is already silent keeps the limit it read when it began to wait.
void LoopbackServer::SetSilenceLimit(std::chrono::milliseconds limit) { m_impl->silenceLimit = limit; }

bool LoopbackServer::Running() const { return m_impl->thread.joinable() && m_impl->server.is_running(); }
int LoopbackServer::Port() const { return m_impl->port; }
std::string LoopbackServer::BaseUrl() const { return fmt::format("http://127.0.0.1:{}", m_impl->port); }

}  // namespace Engine::Net

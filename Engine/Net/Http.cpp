/*
 * Performs HTTP requests with a hard deadline, either blocking through Perform or on worker
 * threads through HttpClient. Both run Execute, which makes the httplib call, while a process-wide
 * Watchdog thread cuts the connection when the deadline passes. In the client, Send registers the
 * deadline and queues a job; the worker and the watchdog then race to Hand over a result, and the
 * first one wins. The callback goes through the poster, by default to the main thread. Locks are
 * taken in one order, the client's mutex before the watchdog's, and the watchdog runs its actions
 * with its own mutex released.
 */
#include "Engine/Net/Http.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/format.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace Engine::Net {
namespace {

using Clock = std::chrono::steady_clock;
// Used by Normalised when a request asks for zero or a negative timeout.
constexpr std::chrono::milliseconds kDefaultTimeout{5000};

// Runs an action when a deadline passes unless it is called off first. One
// thread serves every request of the process.
class Watchdog {
public:
    static Watchdog& Instance() {
        static Watchdog w;
        return w;
    }

    uint64_t Watch(Clock::time_point deadline, std::function<void()> onExpire) {
        std::lock_guard lock(m_mutex);
        // Ids start at 1, which leaves 0 free to mean that no action is running.
        uint64_t id = ++m_nextId;
        m_entries.emplace(deadline, Entry{id, std::move(onExpire)});
        // The new deadline may be earlier than the one the thread sleeps towards. All are notified
        // because Unwatch waits on the same condition variable, and waking just one could wake the
        // wrong thread.
        m_cv.notify_all();
        return id;
    }

    // Once this returns, the action is neither running nor will it run.
    void Unwatch(uint64_t id) {
        std::unique_lock lock(m_mutex);
        // The map is ordered by deadline, so finding an id is a linear scan. Finding nothing is
        // normal: the action has run or is running.
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->second.id == id) {
                m_entries.erase(it);
                break;
            }
        }
        // Waits out an action that has already started. An action must therefore not call off its
        // own id, and the caller must not hold a lock that the action needs; either would wait for
        // ever.
        m_cv.wait(lock, [&] { return m_running != id; });
    }

    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            // Run checks this after each wait and each action, so entries still pending are
            // dropped without being run.
            m_stop = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    struct Entry {
        uint64_t id;
        std::function<void()> action;
    };

    Watchdog() : m_thread([this] { Run(); }) {}

    // Sleeps until the earliest deadline and then looks again from the top, since any wake-up may
    // mean a new first entry, a stop, or nothing at all. An entry called off does not wake it
    // early; it just finds that entry gone.
    void Run() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            if (m_entries.empty()) {
                m_cv.wait(lock);
                continue;
            }
            auto first = m_entries.begin();
            // A copy: the entry may be called off while this thread waits.
            const Clock::time_point due = first->first;
            if (Clock::now() < due) {
                m_cv.wait_until(lock, due);
                continue;
            }
            // The entry leaves the map and m_running takes its id under one lock, so Unwatch sees
            // the action either as pending or as running, with no gap between.
            Entry e = std::move(first->second);
            m_entries.erase(first);
            m_running = e.id;
            // Released because the action takes other locks: Send holds the client's mutex while
            // it calls Watch, and the action wants that same mutex in Hand. Keeping this one
            // locked could deadlock the two.
            lock.unlock();
            e.action();
            lock.lock();
            m_running = 0;
            m_cv.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cv;
    // A multimap, since two requests may share a deadline to the tick.
    std::multimap<Clock::time_point, Entry> m_entries;
    uint64_t m_nextId = 0;
    uint64_t m_running = 0;
    bool m_stop = false;
    // Declared last so that it starts last: members are initialised in this order, and Run uses
    // all of those above at once.
    std::thread m_thread;
};

// Lets another thread cut a request that runs too long.
struct CutSwitch {
    std::mutex mutex;
    // Set only while Execute is inside the httplib call; null before and after.
    httplib::Client* client = nullptr;
    bool cut = false;

    void Cut() {
        // Held across stop(), so Execute cannot clear the pointer and destroy the client in the
        // middle of it. The cut flag stays set, which also catches a cut that comes before the
        // client is registered.
        std::lock_guard lock(mutex);
        cut = true;
        if (client) client->stop();
    }
    bool IsCut() {
        std::lock_guard lock(mutex);
        return cut;
    }
};

HttpResponse TransportFailure(std::string error, bool timedOut = false) {
    HttpResponse r;
    r.result = HttpResult::TransportError;
    r.error = std::move(error);
    r.timedOut = timedOut;
    return r;
}

HttpResponse TimedOut(const HttpRequest& rq) {
    return TransportFailure(fmt::format("{} {} timed out after {} ms", rq.method, rq.url, rq.timeout.count()), true);
}

std::string DescribeError(httplib::Error e) {
    switch (e) {
        case httplib::Error::Connection: return "could not connect";
        case httplib::Error::ConnectionTimeout: return "connection timed out";
        case httplib::Error::Read: return "the answer could not be read";
        case httplib::Error::Write: return "the request could not be sent";
        case httplib::Error::Canceled: return "cancelled";
        case httplib::Error::ExceedRedirectCount: return "too many redirects";
        case httplib::Error::SSLConnection: return "secure connection failed";
        case httplib::Error::SSLServerVerification: return "server certificate not trusted";
        default: return httplib::to_string(e);
    }
}

// Makes the request on the calling thread and reports every outcome it recognises as a response
// with a result code. The caller must have the deadline watched already, as nothing in here cuts
// the call on time by itself.
HttpResponse Execute(const HttpRequest& rq, Clock::time_point deadline, CutSwitch& cut) {
    ParsedUrl url;
    std::string why;
    if (!ParseUrl(rq.url, url, &why)) return TransportFailure(fmt::format("bad address \"{}\": {}", rq.url, why));
    if (rq.method != "GET" && rq.method != "POST")
        return TransportFailure(fmt::format("unsupported method {}", rq.method));

    // Time spent in the queue has already been used up: with 2000 ms left, the socket time-outs
    // below become 2200 ms. A job that waited past its deadline never opens a connection.
    auto remaining = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (remaining.count() <= 0) return TimedOut(rq);

    httplib::Client cli(url.Origin());
    // The watchdog cuts the request at the deadline and so decides what timed
    // out; the socket time-outs only back it up, a little later.
    const auto backstop = remaining + std::chrono::milliseconds(200);
    cli.set_connection_timeout(backstop);
    cli.set_read_timeout(backstop);
    cli.set_write_timeout(backstop);
    cli.set_follow_location(true);
    cli.set_keep_alive(false);
    {
        std::lock_guard lock(cut.mutex);
        // The cut may have come while the client was being set up; stop() had nothing to act on
        // then, so the flag is checked under the same lock that publishes the pointer.
        if (cut.cut) return TimedOut(rq);
        cut.client = &cli;
    }
    httplib::Headers headers;
    for (const auto& [k, v] : rq.headers) headers.emplace(k, v);
    httplib::Result res = rq.method == "GET" ? cli.Get(url.target, headers)
                                             : cli.Post(url.target, headers, rq.body, rq.contentType);
    {
        std::lock_guard lock(cut.mutex);
        // Must happen before cli goes out of scope, or a late Cut would call stop() on a destroyed
        // client.
        cut.client = nullptr;
    }

    // Only consulted when there is no response. A cut shows up in httplib as some read, write or
    // connection error, and this turns it into a time-out; an answer that did arrive is kept even
    // if it is slightly late.
    const bool late = cut.IsCut() || Clock::now() >= deadline;
    if (!res) {
        if (late || res.error() == httplib::Error::ConnectionTimeout) return TimedOut(rq);
        return TransportFailure(fmt::format("{} {}: {}", rq.method, rq.url, DescribeError(res.error())));
    }
    HttpResponse r;
    r.status = res->status;
    r.body = res->body;
    for (const auto& [k, v] : res->headers) r.headers.emplace_back(k, v);
    // Any status below 400 counts as success: 204 and 304 do, 404 and 503 do not. An HTTP error
    // still carries its body and headers.
    if (r.status >= 400) {
        r.result = HttpResult::HttpError;
        r.error = fmt::format("{} {}: HTTP {}", rq.method, rq.url, r.status);
    } else {
        r.result = HttpResult::Success;
    }
    return r;
}

HttpRequest Normalised(HttpRequest rq) {
    if (rq.timeout.count() <= 0) rq.timeout = kDefaultTimeout;
    return rq;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "success";
        case HttpResult::HttpError: return "HTTP error";
        case HttpResult::TransportError: return "transport error";
    }
    return "?";
}

std::string HttpResponse::Header(const std::string& name) const {
    // The first match wins when a header is repeated. An absent header and an empty one both give
    // an empty string.
    for (const auto& [k, v] : headers)
        if (EqualsIgnoreCase(k, name)) return v;
    return {};
}

std::string ParsedUrl::Origin() const { return fmt::format("{}://{}:{}", scheme, host, port); }

// Fills out only on success, so a failed parse leaves it as it was; error is optional and is
// written only on failure. The scheme is lowercased, while host and target keep their case.
bool ParseUrl(const std::string& url, ParsedUrl& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    auto sep = url.find("://");
    if (sep == std::string::npos) return fail("no scheme");
    std::string scheme = url.substr(0, sep);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return fail("only http and https are supported");
    size_t hostStart = sep + 3;
    // The authority ends at the first of these marks, so a query may follow the host directly,
    // without a slash.
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (authority.find('@') != std::string::npos) return fail("credentials in the address are not accepted");
    std::string host = authority;
    int port = scheme == "https" ? 443 : 80;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string::npos) return fail("unclosed IPv6 host");
        // For [::1]:8080 the host becomes ::1, without brackets, and the rest is :8080. The colons
        // inside the brackets are why this case cannot share the search for the last colon below.
        host = authority.substr(1, close - 1);
        std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return fail("bad port");
            authority = rest;  // parsed below
        } else {
            authority.clear();
        }
        if (!authority.empty()) {
            std::string digits = authority.substr(1);
            // At most five digits keeps stoi from overflowing. 99999 passes here and is refused by
            // the range check further down, as is 0.
            if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
                return fail("bad port");
            port = std::stoi(digits);
        }
    } else if (auto colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        std::string digits = authority.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
            return fail("bad port");
        port = std::stoi(digits);
    }
    if (host.empty()) return fail("no host");
    if (port <= 0 || port > 65535) return fail("bad port");
    std::string target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    // The fragment is never sent: /a?b=1#top becomes /a?b=1.
    if (auto hash = target.find('#'); hash != std::string::npos) target.erase(hash);
    // A bare query such as ?x=1 becomes /?x=1, and a lone fragment, empty by now, becomes /.
    if (target.empty() || target.front() != '/') target.insert(target.begin(), '/');
    out.scheme = std::move(scheme);
    out.host = std::move(host);
    out.port = port;
    out.target = std::move(target);
    return true;
}

HttpResponse Perform(const HttpRequest& request) {
    HttpRequest rq = Normalised(request);
    auto deadline = Clock::now() + rq.timeout;
    // Lives on this stack and is captured by reference, so Unwatch has to come before the return:
    // after it, the watchdog can no longer touch cut.
    CutSwitch cut;
    uint64_t watch = Watchdog::Instance().Watch(deadline, [&cut] { cut.Cut(); });
    HttpResponse r = Execute(rq, deadline, cut);
    Watchdog::Instance().Unwatch(watch);
    return r;
}

struct HttpClient::Impl {
    struct Job {
        HttpRequest request;
        Callback callback;
        Clock::time_point deadline;
        CutSwitch cut;
        // Decides the race between the worker and the watchdog; whoever sets it first delivers.
        std::atomic<bool> handed{false};
        uint64_t watch = 0;
    };

    Poster poster;
    // Guards queue, live and stopping, and the hand-over of a job's callback.
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::shared_ptr<Job>> queue;
    std::set<std::shared_ptr<Job>> live;  // submitted and not yet handed over
    bool stopping = false;
    std::vector<std::thread> workers;

    // The first result of a job wins; a late one (after a time-out) is dropped.
    void Hand(const std::shared_ptr<Job>& job, HttpResponse response) {
        if (job->handed.exchange(true)) return;
        Callback cb;
        {
            std::lock_guard lock(mutex);
            // During shutdown the result is dropped and the callback is not called.
            if (stopping) return;
            cb = std::move(job->callback);
        }
        if (!response.Succeeded()) Log::Warning(fmt::format("HTTP {}", response.error));
        // Called without the mutex, so a poster that runs the action at once may let the callback
        // call Send again. The action owns its callback and response and does not refer to this
        // object.
        poster([cb = std::move(cb), response = std::move(response)] {
            if (cb) cb(response);
        });
        // Counted in flight until its answer waits on the main thread's queue: whoever waits for
        // no request on its way (a headless frame) then finds the answer in the frame it runs.
        std::lock_guard lock(mutex);
        live.erase(job);
    }

    void Work() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex);
                cv.wait(lock, [&] { return stopping || !queue.empty(); });
                // Stopping comes before the queue, so jobs still waiting are abandoned.
                if (stopping) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            if (job->handed) continue;  // timed out while queued
            HttpResponse r = Execute(job->request, job->deadline, job->cut);
            // The deadline entry goes first; if its action is running at this moment, this waits
            // for it, and Hand below then finds the job already handed and does nothing.
            Watchdog::Instance().Unwatch(job->watch);
            Hand(job, std::move(r));
        }
    }
};

HttpClient::HttpClient(Poster poster, int workers) : m_impl(std::make_unique<Impl>()) {
    // The watchdog must outlive every client, the shared one included.
    Watchdog::Instance();
    m_impl->poster = poster ? std::move(poster) : Poster([](std::function<void()> a) { MainThread::Post(std::move(a)); });
    // At least one worker, even for zero or less, or the queue would never move. The raw pointer
    // holds because the destructor joins the workers before m_impl is freed.
    for (int i = 0; i < std::max(1, workers); ++i) m_impl->workers.emplace_back([impl = m_impl.get()] { impl->Work(); });
}

HttpClient::~HttpClient() {
    std::set<std::shared_ptr<Impl::Job>> live;
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
        // Copied so that the loop below runs without the mutex: Unwatch may wait for an action
        // that is itself waiting for this mutex in Hand.
        live = m_impl->live;
    }
    m_impl->cv.notify_all();
    for (auto& job : live) {
        Watchdog::Instance().Unwatch(job->watch);
        // Breaks off a blocked transfer, so that the joins need not wait for its deadline.
        job->cut.Cut();
    }
    for (auto& t : m_impl->workers) t.join();
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    auto job = std::make_shared<Impl::Job>();
    job->request = Normalised(std::move(request));
    job->callback = std::move(callback);
    // Fixed at submission, so waiting for a free worker counts: of 5000 ms, a job queued for 3000
    // ms has 2000 ms left for the transfer.
    job->deadline = Clock::now() + job->request.timeout;
    Impl* impl = m_impl.get();
    // The watchdog entry does not keep the job alive; live and the queue do that.
    std::weak_ptr<Impl::Job> weak = job;
    {
        std::lock_guard lock(impl->mutex);
        // Nothing is queued and the callback will not be called.
        if (impl->stopping) return;
        // Past the deadline the caller gets its time-out at once, even if the
        // worker is still stuck (a name lookup, a trickling server).
        job->watch = Watchdog::Instance().Watch(job->deadline, [impl, weak] {
            if (auto j = weak.lock()) {
                j->cut.Cut();
                impl->Hand(j, TimedOut(j->request));
            }
        });
        // Entered under the same lock that set job->watch, so neither a worker nor the destructor
        // can see a job without its watch id.
        impl->live.insert(job);
        impl->queue.push_back(job);
    }
    m_impl->cv.notify_one();
}

void HttpClient::Get(const std::string& url, Callback callback, std::chrono::milliseconds timeout) {
    HttpRequest rq;
    rq.method = "GET";
    rq.url = url;
    rq.timeout = timeout;
    Send(std::move(rq), std::move(callback));
}

void HttpClient::Post(const std::string& url, std::string body, std::string contentType, Callback callback,
                      std::chrono::milliseconds timeout) {
    HttpRequest rq;
    rq.method = "POST";
    rq.url = url;
    rq.body = std::move(body);
    rq.contentType = std::move(contentType);
    rq.timeout = timeout;
    Send(std::move(rq), std::move(callback));
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    Task<HttpResponse> task;
    // HTTP and transport errors complete the task too, so the caller must check the result in the
    // response.
    Send(std::move(request), [task](const HttpResponse& r) mutable { task.Complete(r); });
    return task;
}

Task<HttpResponse> HttpClient::GetAsync(const std::string& url, std::chrono::milliseconds timeout) {
    HttpRequest rq;
    rq.url = url;
    rq.timeout = timeout;
    return SendAsync(std::move(rq));
}

size_t HttpClient::InFlight(bool countBackground) const {
    std::lock_guard lock(m_impl->mutex);
    if (countBackground) return m_impl->live.size();
    return static_cast<size_t>(
        std::count_if(m_impl->live.begin(), m_impl->live.end(), [](const auto& job) { return !job->request.background; }));
}

// Polls every millisecond and blocks the calling thread. True means that the answers have been
// given to the poster, not that their callbacks have run. The count is checked before the clock,
// so a zero timeout still returns true when nothing is in flight.
bool HttpClient::WaitUntilNoneInFlight(std::chrono::milliseconds timeout, bool countBackground) const {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (InFlight(countBackground) > 0) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HttpClient& HttpClient::Shared() {
    // The constructor creates the watchdog before this object is complete, and statics are
    // destroyed in reverse order, so the watchdog is still there when this client shuts down.
    static HttpClient client;
    return client;
}

}  // namespace Engine::Net

#pragma once
// HTTP GET and POST with time-outs. A request runs on a worker thread; its
// result is handed to the main thread (the engine's main-thread queue unless
// another poster is given) and never blocks the frame. Every request ends,
// within its time-out, in exactly one result: success, an HTTP error status,
// or a transport error (no usable answer: refused, dropped, timed out).
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Task.h"

namespace Engine::Net {

using Headers = std::vector<std::pair<std::string, std::string>>;

enum class HttpResult {
    Success,         // an answer with a status below 400
    HttpError,       // an answer with a status of 400 or more (its body is kept)
    TransportError,  // no complete answer arrived
};
const char* ToString(HttpResult result);

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // http:// or https://, with path and query
    std::string body;            // POST only
    std::string contentType = "application/json";
    Headers headers;
    std::chrono::milliseconds timeout{5000};  // the whole request, queueing included
    // Nothing a frame computes waits on its answer (a delivery that is retried
    // when it fails): a headless run that holds its frames for the answers in
    // flight does not hold them for this one.
    bool background = false;
};

struct HttpResponse {
    HttpResult result = HttpResult::TransportError;
    int status = 0;     // the answer's status; 0 when none arrived
    std::string body;   // the answer's body, also for HTTP errors
    std::string error;  // empty on success; the reason otherwise
    bool timedOut = false;
    Headers headers;

    bool Succeeded() const { return result == HttpResult::Success; }
    bool IsHttpError() const { return result == HttpResult::HttpError; }
    bool IsTransportError() const { return result == HttpResult::TransportError; }
    // The first header of that name (case-insensitive), or empty.
    std::string Header(const std::string& name) const;
};

struct ParsedUrl {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;
    std::string target;  // path and query, at least "/"
    std::string Origin() const;  // scheme://host:port
};
// False (with the reason) for anything that is not an absolute http(s) URL.
bool ParseUrl(const std::string& url, ParsedUrl& out, std::string* error = nullptr);

// Blocking form, for worker threads: runs one request on the calling thread.
// It ends within the request's time-out as well.
HttpResponse Perform(const HttpRequest& request);

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Hands an action to the thread that must run it (the main thread).
    using Poster = std::function<void(std::function<void()>)>;

    // An empty poster means the engine's main-thread queue.
    explicit HttpClient(Poster poster = {}, int workers = 4);
    // Cuts the requests in flight and joins the workers; results not yet
    // handed over are dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The callback runs through the poster, exactly once.
    void Send(HttpRequest request, Callback callback);
    void Get(const std::string& url, Callback callback,
             std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    void Post(const std::string& url, std::string body, std::string contentType, Callback callback,
              std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    // The same as a task completed on the main thread; it always completes
    // (never faults): the outcome is in the response.
    Task<HttpResponse> SendAsync(HttpRequest request);
    Task<HttpResponse> GetAsync(const std::string& url,
                                std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    // Requests not yet handed over (`background` ones only when asked for).
    size_t InFlight(bool countBackground = true) const;
    // Waits until none is in flight, polling each millisecond, for at most the
    // timeout; whether none is. (A headless run lets every answer it depends
    // on land before its next frame, so that it repeats: it leaves out the
    // background requests.)
    bool WaitUntilNoneInFlight(std::chrono::milliseconds timeout, bool countBackground = true) const;

    // The client the game uses, delivering on the main-thread queue.
    static HttpClient& Shared();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine::Net

#pragma once
// A small HTTP server on 127.0.0.1 for the desktop build and the tests: real
// sockets, an ephemeral port, routes that may be changed while it runs, and
// answers that can be made to fail, stay silent or come late.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

struct ServerRequest {
    std::string method;
    std::string path;  // without the query
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // First value of a header (case-insensitive) or of a query parameter; empty when absent.
    std::string Header(const std::string& name) const;
    std::string Param(const std::string& name) const;
};

struct ServerAnswer {
    enum class Mode {
        Answer,  // send status and body
        Fail,    // start the answer and drop the connection: the client sees a transport error
        Silent,  // no answer; the client runs into its time-out (the server
                 // drops the connection after its silence limit)
    };
    Mode mode = Mode::Answer;
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    int delayMs = 0;  // wait this long before answering (or failing)

    static ServerAnswer Text(int status, std::string body) {
        ServerAnswer a;
        a.status = status;
        a.body = std::move(body);
        return a;
    }
    static ServerAnswer Failing() {
        ServerAnswer a;
        a.mode = Mode::Fail;
        return a;
    }
    static ServerAnswer Silence() {
        ServerAnswer a;
        a.mode = Mode::Silent;
        return a;
    }
};

class LoopbackServer {
public:
    using Handler = std::function<ServerAnswer(const ServerRequest&)>;

    LoopbackServer();
    ~LoopbackServer();  // stops it
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Adds or replaces the handler of an exact method and path; any time.
    void Route(const std::string& method, const std::string& path, Handler handler);
    // Listens on 127.0.0.1 (port 0: any free port). False, logged, on failure.
    bool Start(int port = 0);
    // Releases silent and delayed answers and stops listening; idempotent.
    void Stop();
    bool Running() const;
    // How long a silent answer holds its connection before dropping it, so
    // that a client retrying against silence cannot use up the server's
    // threads in a long run. Two minutes unless set.
    void SetSilenceLimit(std::chrono::milliseconds limit);
    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine::Net

/*
 * Sends one event at a time to a collector on this machine and reports the outcome through the
 * callback. Deliver checks the address, turns the event into one JSON text, posts it, and appends
 * that same text to the sent-events file once the collector has accepted it. Two flags keep a
 * lasting refusal or outage from logging an error at every retry.
 */
#include "VModules/Analytics/CollectorDelivery.h"

#include <chrono>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Net/Http.h"

namespace VModules::Analytics {

namespace {
nlohmann::ordered_json MapJson(const EventData& map) {
    auto o = nlohmann::ordered_json::object();
    for (const auto& [k, v] : map) {
        auto text = ValueText(v);
        // A null value is written as JSON null, so it stays distinct from an empty text.
        o[k] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    }
    return o;
}
}  // namespace

CollectorDelivery::CollectorDelivery(std::function<std::string()> url, std::string sentFilePath)
    : m_url(std::move(url)), m_sentFile(sentFilePath.empty() ? Engine::Paths::Persistent(kSentFileName) : std::move(sentFilePath)) {}

std::string CollectorDelivery::ToJsonLine(const DeliveredEvent& event) {
    nlohmann::ordered_json j;
    j["name"] = event.name;
    j["endpoint"] = EndpointName(event.endpoint);
    j["event"] = MapJson(event.eventData);
    j["user"] = MapJson(event.userProperties);
    return j.dump();
}

bool CollectorDelivery::IsLoopback(const std::string& url) {
    Engine::Net::ParsedUrl parsed;
    if (!Engine::Net::ParseUrl(url, parsed)) return false;
    return parsed.scheme == "http" && (parsed.host == "127.0.0.1" || parsed.host == "localhost" || parsed.host == "::1" || parsed.host == "[::1]");
}

void CollectorDelivery::Deliver(const DeliveredEvent& event, std::function<void(bool delivered)> done) {
    const std::string url = m_url ? m_url() : std::string();
    if (!IsLoopback(url)) {
        if (!m_refusedReported)
            Engine::Log::Error(fmt::format("[Analytics] the collector address \"{}\" is not on this machine; events stay queued", url));
        m_refusedReported = true;
        // Here the callback runs before Deliver returns; after a send it runs from the response
        // handler instead.
        return done(false);
    }
    // An accepted address rearms the message, so a later change to a refused one is logged again.
    m_refusedReported = false;
    auto line = std::make_shared<std::string>(ToJsonLine(event));
    Engine::Net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = *line;
    request.timeout = std::chrono::milliseconds(5000);
    // An event not taken stays queued and is sent again: nothing of the game waits for the answer.
    request.background = true;
    Engine::Net::HttpClient::Shared().Send(
        std::move(request),
        [weak = weak_from_this(), line, done = std::move(done)](const Engine::Net::HttpResponse& response) {
            // The request does not keep this object alive. The weak pointer only locks if a
            // shared_ptr owns the object; once it is gone the event is reported as not delivered.
            auto self = weak.lock();
            if (!self) return done(false);
            auto& m_downReported = self->m_downReported;
            if (!response.Succeeded()) {
                if (!m_downReported)
                    Engine::Log::Warning(fmt::format("[Analytics] the collector did not take an event ({}{}); the events stay queued and are sent later",
                                                     Engine::Net::ToString(response.result),
                                                     response.status ? fmt::format(" {}", response.status) : std::string()));
                m_downReported = true;
                return done(false);
            }
            if (m_downReported) Engine::Log::Info("[Analytics] the collector takes events again");
            m_downReported = false;
            std::ofstream out(self->m_sentFile, std::ios::app | std::ios::binary);
            out << *line << '\n';
            // A failed write is only logged: the collector already has the event, and done(false)
            // would have it sent a second time.
            if (!out) Engine::Log::Error("[Analytics] the sent-events file \"" + self->m_sentFile + "\" could not be written");
            ++self->m_delivered;
            done(true);
        });
}

}  // namespace VModules::Analytics

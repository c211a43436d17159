#pragma once
// The module's delivery step in this game: each drained event goes as one
// JSON object by HTTP POST to the local collector of the emulated publisher's
// web services, and once the collector has taken it, the same object is
// appended as one line to the sent-events file in the persistent folder
// ("analytics_sent.jsonl"), for tests and for a person to read.
//
// Only a loopback address is ever contacted (127.0.0.1, ::1 or localhost):
// any other address is refused, logged once, and the events stay queued, so
// nothing leaves the machine. A collector that is down or answers with an
// error keeps the event queued for a later try.
//
// A line: {"name":"PARK_RIDE_PLACED","endpoint":"AMPLITUDE",
//          "event":{"ride_id":"carousel",...},"user":{"app":"Bustlefield",...}}
// with every value a text (or null), in the order the event carried them.
#include <functional>
#include <memory>
#include <string>

#include "VModules/Analytics/AnalyticsModule.h"

namespace VModules::Analytics {

class CollectorDelivery : public IDeliveryStep, public std::enable_shared_from_this<CollectorDelivery> {
public:
    static constexpr const char* kSentFileName = "analytics_sent.jsonl";
    // `url` is asked at every delivery (the address may be set after start-up); an empty
    // sent-file path means the persistent folder's file.
    explicit CollectorDelivery(std::function<std::string()> url, std::string sentFilePath = {});
    void Deliver(const DeliveredEvent& event, std::function<void(bool delivered)> done) override;

    static std::string ToJsonLine(const DeliveredEvent& event);
    // True for an http address on the loopback interface.
    static bool IsLoopback(const std::string& url);
    const std::string& SentFilePath() const { return m_sentFile; }
    int Delivered() const { return m_delivered; }

private:
    std::function<std::string()> m_url;
    std::string m_sentFile;
    int m_delivered = 0;
    bool m_downReported = false;
    bool m_refusedReported = false;
};

}  // namespace VModules::Analytics

#pragma once
// What the game's features send to the publisher's statistics: custom events,
// the activity progress, tracking events and delivered orders. The project
// context binds the one sender; a class takes it in its constructor or
// Construct method (or from its creator), so a test can hand in a recorder.
#include <string>

#include "Game/platform_bridge/Records.h"

namespace Qn {

class IStatisticsReports {
public:
    virtual ~IStatisticsReports() = default;
    virtual void TJCustomEvent(const std::string& eventId) = 0;
    virtual void TJCustomEvent(const std::string& eventId, const TextMap& attributes) = 0;
    virtual void SetTjActivityProgress(const std::string& json) = 0;
    virtual void TjSendTrackingEvent(const std::string& eventId, const std::string& value) = 0;
    // A delivered paid order, reported as a charge result.
    virtual void TjPayOnAccount(const std::string& orderId) = 0;
};

// The sender over the statistics bridge: each report goes to the bridge's
// manager, which is made on the first report as before; once the application
// is quitting (the manager gone) a report is dropped, as the bridge does.
class TjStatisticsReports final : public IStatisticsReports {
public:
    void TJCustomEvent(const std::string& eventId) override;
    void TJCustomEvent(const std::string& eventId, const TextMap& attributes) override;
    void SetTjActivityProgress(const std::string& json) override;
    void TjSendTrackingEvent(const std::string& eventId, const std::string& value) override;
    void TjPayOnAccount(const std::string& orderId) override;
};

}  // namespace Qn

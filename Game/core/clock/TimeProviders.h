#pragma once
// Where the game clock gets its values: the edition's server time and the
// device's time zone.
#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/Time/DateTime.h"
#include "Engine/Time/TimeZone.h"
#include "Game/core/clock/CallbackChain.h"

namespace Bustlefield::Clock {

using TimeZonePtr = std::shared_ptr<const Engine::TimeZone>;

class ITimeProviderService {
public:
    virtual ~ITimeProviderService() = default;
    virtual CallbackChain<Engine::DateTime>& TimeUTCFetched() = 0;
    virtual void SetTimeUTCFetched(CallbackChain<Engine::DateTime> chain) = 0;
    virtual const std::function<void(int64_t)>& ErrorFetchingUTCTime() const = 0;
    virtual void SetErrorFetchingUTCTime(std::function<void(int64_t)> fn) = 0;
    virtual void FetchUTCTime() = 0;
};

class ITimeZoneProviderService {
public:
    virtual ~ITimeZoneProviderService() = default;
    virtual CallbackChain<TimeZonePtr>& TimeZoneFetched() = 0;
    virtual void SetTimeZoneFetched(CallbackChain<TimeZonePtr> chain) = 0;
    virtual const std::function<void()>& ErrorFetchingTimeZone() const = 0;
    virtual void SetErrorFetchingTimeZone(std::function<void()> fn) = 0;
    virtual void FetchTimeZone() = 0;
};

// The edition's server-time fetch of the guest-login service: answers later,
// on the main thread, with the server time as the device's local date-time,
// or with the failure's HTTP status (0 when no answer arrived or the body is
// no time).
class IServerTimeSource {
public:
    virtual ~IServerTimeSource() = default;
    virtual void GetServerTime(std::function<void(Engine::DateTime)> onSuccess, std::function<void(int64_t)> onFailure) = 0;
};

// The source over a static fetch `Login::GetServerTime(onSuccess, onFailure)`
// (the guest-login service), so that the core library needs no link to it.
template <class Login>
class StaticServerTimeSource : public IServerTimeSource {
public:
    void GetServerTime(std::function<void(Engine::DateTime)> onSuccess, std::function<void(int64_t)> onFailure) override {
        Login::GetServerTime(std::move(onSuccess), std::move(onFailure));
    }
};

class VeltoTimeProviderService : public ITimeProviderService {
public:
    explicit VeltoTimeProviderService(std::shared_ptr<IServerTimeSource> source) : m_source(std::move(source)) {}

    CallbackChain<Engine::DateTime>& TimeUTCFetched() override { return m_timeUTCFetched; }
    void SetTimeUTCFetched(CallbackChain<Engine::DateTime> chain) override { m_timeUTCFetched = std::move(chain); }
    const std::function<void(int64_t)>& ErrorFetchingUTCTime() const override { return m_errorFetchingUTCTime; }
    void SetErrorFetchingUTCTime(std::function<void(int64_t)> fn) override { m_errorFetchingUTCTime = std::move(fn); }
    // A failed fetch is reported with its status, so that the online guard
    // can tell a lost connection (0, 4xx) from maintenance (5xx).
    void FetchUTCTime() override;

private:
    std::shared_ptr<IServerTimeSource> m_source;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // answers after the provider ends reach nothing
    CallbackChain<Engine::DateTime> m_timeUTCFetched;
    std::function<void(int64_t)> m_errorFetchingUTCTime;
};

class VeltoTimeZoneProviderService : public ITimeZoneProviderService {
public:
    CallbackChain<TimeZonePtr>& TimeZoneFetched() override { return m_timeZoneFetched; }
    void SetTimeZoneFetched(CallbackChain<TimeZonePtr> chain) override { m_timeZoneFetched = std::move(chain); }
    const std::function<void()>& ErrorFetchingTimeZone() const override { return m_errorFetchingTimeZone; }
    void SetErrorFetchingTimeZone(std::function<void()> fn) override { m_errorFetchingTimeZone = std::move(fn); }
    // Answers at once with the device's zone.
    void FetchTimeZone() override;

private:
    CallbackChain<TimeZonePtr> m_timeZoneFetched;
    std::function<void()> m_errorFetchingTimeZone;
};

// The zone in which configuration dates are written: Madrid's when the
// device has a zone list, else an approximation by the month (UTC+2 from
// April to October, UTC+1 otherwise). Found once per provider and kept, so a
// run's dates never change zone midway.
//
//   TimeZoneDateReferenceProvider device([] { return size_t(0); });  // no zone list
//   auto zone = device.Get();                                        // the approximation
class TimeZoneDateReferenceProvider {
public:
    static constexpr const char* LOCAL_TIME_ZONE_ID = "Europe/Madrid";

    // `zoneCount` counts the device's zones (empty: the system's list); a
    // count that throws is logged and gives the approximation.
    explicit TimeZoneDateReferenceProvider(std::function<size_t()> zoneCount = {});

    TimeZonePtr Get();

    // The process's provider, over the system's list: what configuration dates are read in.
    static TimeZonePtr GetReferenceTimeZone();

private:
    std::function<size_t()> m_zoneCount;
    TimeZonePtr m_cached;
};

}  // namespace Bustlefield::Clock

/*
 * Turns the channel text into an enum value, reads the packaged configuration, fetches the tuning
 * record and converts time stamps. The configuration steers the fetch: when isCom holds, CheckNet
 * resets the record to its defaults without a request.
 */
#include "Game/platform_bridge/GlobalDate.h"

#include <algorithm>

#include "Engine/Net/Http.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Time/TimeZone.h"
#include "Engine/Xml/Xml.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/CoreManager.h"

namespace Qn {

using Bustlefield::BFTLogger;

// Finds the name anywhere in the text, so "my-oppo-1" is OPPO; an empty or unknown text falls back
// to CSJ.
GlobalDate::Channel GlobalDate::ChannelFromText(const std::string& channel) {
    // Case-sensitive and in this order: a text naming both vivo and oppo is vivo.
    if (channel.find("vivo") != std::string::npos) return Channel::VIVO;
    if (channel.find("oppo") != std::string::npos) return Channel::OPPO;
    if (channel.find("xiaomi") != std::string::npos) return Channel::XiaoMi;
    if (channel.find("huawei") != std::string::npos) return Channel::HuaWei;
    return Channel::CSJ;
}

void GlobalDate::SetGameChannel(const std::string& channel) {
    gameChannel = ChannelFromText(channel);
    switch (gameChannel) {
        case Channel::VIVO: BFTLogger::Log("渠道标识 包含vivo"); break;
        case Channel::OPPO: BFTLogger::Log("渠道标识 包含oppo"); break;
        case Channel::XiaoMi: BFTLogger::Log("渠道标识 包含xiaomi"); break;
        case Channel::HuaWei: BFTLogger::Log("渠道标识 包含huawei"); break;
        default: BFTLogger::Log("渠道标识 为vavovo"); break;
    }
}

std::string GlobalDate::getCustomConfigXmlByKey(const std::string& key) {
    // A key is one element name; anything else could walk further into the file.
    if (key.empty() || key.find('/') != std::string::npos) return {};
    CoreManager* core = CoreManager::Instance();
    if (!core) return {};
    const std::string text = core->getAssetsFileData("CustomConfig.xml");
    if (text.empty()) return {};
    return Engine::Xml::FindText(text, "root/" + key, "CustomConfig.xml").value_or(std::string());
}

// Needs exactly "1". A missing file or element reads as empty and so counts as false, which lets
// CheckNet send its request.
bool GlobalDate::isCom() { return getCustomConfigXmlByKey("common") == "1"; }

// The address is worked out anew per call, so a change of host or override applies to the next
// fetch.
std::string GlobalDate::TuningUrl() {
    if (!wx_CheckNet_URL.empty()) return wx_CheckNet_URL;
    return Engine::Net::CurrentWebServiceAddresses().TuningUrl();
}

// The record is reached through a reference to the live tuning data, so assigning to it changes
// what other readers of that data see.
Engine::Routine GlobalDate::CheckNet() {
    if (isCom()) {
        checkNetData = CheckNetData{};
        co_return;
    }
    Engine::Net::HttpResponse response =
        co_await Engine::Net::HttpClient::Shared().GetAsync(TuningUrl(), webRequestTimeout);
    if (!response.Succeeded()) {
        // A failed request discards earlier values in favour of the defaults, whereas a reply that
        // cannot be parsed leaves the record as it was.
        checkNetData = CheckNetData{};
        BFTLogger::LogError("Internet is not Available");
        co_return;
    }
    if (auto record = CheckNetData::FromJson(response.body)) {
        checkNetData = *record;
    } else {
        BFTLogger::LogError("CheckNet: the tuning record is not a JSON object; the defaults stay: " + response.body);
    }
}

Engine::DateTime GlobalDate::ConvertLongToDateTime(int64_t timeStamp, bool isSeconds) {
    // Clamp so that the tick count cannot overflow; DateTime saturates beyond its range anyway.
    constexpr int64_t kMaxSeconds = INT64_MAX / Engine::TimeSpan::TicksPerSecond;
    constexpr int64_t kMaxMilliseconds = INT64_MAX / Engine::TimeSpan::TicksPerMillisecond;
    const int64_t limit = isSeconds ? kMaxSeconds : kMaxMilliseconds;
    // The limit is applied on both sides, so a hugely negative stamp cannot overflow in the
    // multiplication either. Ordinary values pass unchanged: 2000 milliseconds and 2 seconds give
    // the same ticks.
    const int64_t value = std::clamp(timeStamp, -limit, limit);
    const int64_t ticks = value * (isSeconds ? Engine::TimeSpan::TicksPerSecond : Engine::TimeSpan::TicksPerMillisecond);
    const Engine::DateTime utc = Engine::DateTime(Engine::DateTime::UnixEpochTicks).Add(Engine::TimeSpan(ticks));
    // The zone's offset at that instant, so that a summer date is not an hour off.
    return Engine::DeviceTimeZone::Get()->ConvertFromUtc(utc);
}

std::shared_ptr<const ::GameTemplates> GlobalDate::GameTemplates() {
    static std::shared_ptr<const ::GameTemplates> cache;
    // A load that returns null is not remembered, so the next call tries again; once loaded,
    // callers share the same list.
    if (!cache) cache = LoadLookupList<::GameTemplates>(::GameTemplates::DefaultPath);
    return cache;
}

}  // namespace Qn

/*
 * Turns an attribution answer about an install into event parameters, in two shapes. Populate
 * writes the answer's texts under names built by Key, while
 * PopulateSimulatedAppsFlyerConversionData writes fixed names and passes the network through
 * Simplify first. Both only read the answer and write into the caller's map.
 */
#include "VModules/Analytics/Attribution.h"

#include <utility>

namespace VModules::Analytics {

std::string NetworkNameSimplifier::Simplify(const std::string& network) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"Google Ads ACI", "googleadwords_int"},
        {"Google Ads ACE", "googleadwords_int"},
        {"Google Ads Pre-registration", "googleadwords_int"},
        {"Google Ads Shopping", "googleadwords_int"},
        {"Google Ads Search", "googleadwords_int"},
        {"Google Ads Display", "googleadwords_int"},
        {"Google Ads Video", "googleadwords_int"},
        {"Facebook Installs", "Facebook Ads"},
        {"Off-Facebook Installs", "Facebook Ads"},
        {"Instagram Installs", "Facebook Ads"},
        {"Facebook Messenger Installs", "Facebook Ads"},
        {"Snapchat Audience Network", "snapchat_int"},
        {"Snapchat Installs", "snapchat_int"},
        {"Twitter Installs", "Twitter"},
        {"Twitter Audience Platform", "Twitter"},
    };
    // The comparison is exact, case included: "Instagram Installs" becomes "Facebook Ads", while
    // "instagram installs" comes back unchanged.
    for (const auto& [from, to] : kNames)
        if (network == from) return to;
    return network;
}

std::string InstallParameters::FromAdjust::Key(const char* parameter) const {
    return std::string("adjust_") + parameter + "_" + m_suffix;
}

void InstallParameters::FromAdjust::Populate(EventData& map) const {
    map.Set(Key("adid"), adid);
    map.Set(Key("network"), network);
    map.Set(Key("adgroup"), adgroup);
    map.Set(Key("campaign"), campaign);
    map.Set(Key("creative"), creative);
    map.Set(Key("clickLabel"), clickLabel);
    map.Set(Key("trackerName"), trackerName);
    map.Set(Key("trackerToken"), trackerToken);
    // Without a cost the three keys stay absent, so the default costAmount of 0 is not reported as
    // a real amount.
    if (!m_haveCost) return;
    map.Set(Key("costType"), costType);
    map.Set(Key("costAmount"), costAmount);
    map.Set(Key("costCurrency"), costCurrency);
}

// These names carry no suffix, so a second answer written into the same map replaces the values of
// the first.
void InstallParameters::FromAdjust::PopulateSimulatedAppsFlyerConversionData(EventData& map) const {
    map.Set("media_source", NetworkNameSimplifier::Simplify(network));
    map.Set("campaign", campaign);
    map.Set("af_siteid", adgroup);
    map.Set("adset", adgroup);
    map.Set("af_ad", creative);
}

}  // namespace VModules::Analytics

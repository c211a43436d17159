#pragma once
// What an attribution service answers about an install, as the module would
// report it: the answer's texts under suffixed "adjust_" names, and the same
// answer in the shape of the other service's conversion data. This game has
// no attribution service, so nothing makes one; the record keeps the naming
// fixed for the day one is wired in.
#include <string>

#include "VModules/Analytics/AnalyticsTypes.h"

namespace VModules::Analytics {

// The network names the attribution answer uses, mapped to the conversion
// data's names; an unlisted network is kept as it is.
struct NetworkNameSimplifier {
    static std::string Simplify(const std::string& network);
};

struct InstallParameters {
    class FromAdjust {
    public:
        explicit FromAdjust(std::string suffix, bool haveCost = false)
            : m_suffix(std::move(suffix)), m_haveCost(haveCost) {}

        std::string adid, network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
        double costAmount = 0;
        std::string costCurrency;

        const std::string& suffix() const { return m_suffix; }
        bool haveCost() const { return m_haveCost; }

        // "adjust_<parameter>_<suffix>" for the eight texts, then the three cost
        // values when the answer carries a cost.
        void Populate(EventData& map) const;
        // media_source, campaign, af_siteid, adset, af_ad.
        void PopulateSimulatedAppsFlyerConversionData(EventData& map) const;

    private:
        std::string Key(const char* parameter) const;
        std::string m_suffix;
        bool m_haveCost = false;
    };
};

}  // namespace VModules::Analytics

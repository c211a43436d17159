#pragma once
// A ride's photo booth as the ride and its exit zones see it: the ride asks
// whether a leaving rider should go past the booth, the zone above the booth
// hands it the riders it releases, and the ride tells it when it is shown.
#include <string>

namespace Bustlefield::Visitors { class VisitorGeneric; }

namespace Bustlefield::ParkBuildings {

class IPhotoBooth {
public:
    virtual ~IPhotoBooth() = default;
    // The rider leaving the ride matches at least one active frame and is not critically bad.
    virtual bool ShouldVisitorGotoPhotoBooth(Visitors::VisitorGeneric* visitor) = 0;
    // A rider released onto the booth's exit path: it pays when it walks into the booth.
    virtual void PhotoBoothAddVisitor(Visitors::VisitorGeneric* visitor) = 0;
    // The ride's analytics id (the booth counts its visitors per ride).
    virtual void SetAnalyticsBuildingId(const std::string& id) = 0;
    // The booth's looks came into the park (its photo got a price).
    virtual void OnSetVisible() = 0;
};

}  // namespace Bustlefield::ParkBuildings

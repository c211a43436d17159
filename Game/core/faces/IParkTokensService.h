#pragma once
// The special-park token service, as the park's freeze asks it.
namespace Bustlefield::ParkFeatures {

class IParkTokensService {
public:
    virtual ~IParkTokensService() = default;
    // While off, park actions win no tokens.
    virtual void EnableTokenUpdates(bool enable) = 0;
};

}  // namespace Bustlefield::ParkFeatures

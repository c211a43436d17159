#pragma once
// What the parks registry asks of the park-action counter.
#include <string>

namespace Bustlefield::Progression {

class IParkActionsService {
public:
    virtual ~IParkActionsService() = default;
    // Park-restricted park actions count only in this park from now on.
    virtual void SetCurrentPark(const std::string& parkId) = 0;
};

}  // namespace Bustlefield::Progression

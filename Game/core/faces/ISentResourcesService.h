#pragma once
// The gift of resources that arrived for the player, as the popup that hands
// it over reads it; the service applies its rewards on SendResourcesClaimedEvent.
#include <string>
#include <vector>

namespace Bustlefield {

struct SentResourcesGift {
    std::string id;
    std::string description;  // empty: the popup keeps its own text
    std::vector<std::string> rewardIds;
};

class ISentResourcesService {
public:
    virtual ~ISentResourcesService() = default;
    // The gift being handed over; null when there is none.
    virtual const SentResourcesGift* CurrentGift() const = 0;
};

}  // namespace Bustlefield

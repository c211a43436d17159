#pragma once
// What the park's entrance tells about its ticket, as the park's helpers that
// are not the entrance read it off the entrance object (the pre-population
// spawner hands the price to the visitors it places inside as already paid).
#include <cstdint>

namespace Bustlefield {

class IEntranceTicketPrice {
public:
    virtual ~IEntranceTicketPrice() = default;
    virtual int64_t EntranceTicketPrice() const = 0;
};

}  // namespace Bustlefield

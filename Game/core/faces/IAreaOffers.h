#pragma once
// The park areas on sale as the expansion action asks for them: the park an
// area belongs to, its price now (with the park-action multiplier applied)
// and the role of the currency it is paid in. The expansion catalogue answers;
// an unknown area reads as none.
#include <cstdint>
#include <optional>
#include <string>

#include "Game/types/CurrencyType.h"

namespace Bustlefield::ParksSystem {

struct AreaOffer {
    std::string parkId;
    int64_t price = 0;
    Currencies::CurrencyType currencyType = Currencies::CurrencyType::Unknown;
};

class IAreaOffers {
public:
    virtual ~IAreaOffers() = default;
    virtual std::optional<AreaOffer> FindAreaOffer(const std::string& areaId) const = 0;
};

}  // namespace Bustlefield::ParksSystem

#pragma once
// An estimate of the current park's income per minute from its buildings'
// stats and its visitors' moods, for readers whose park record has no stored
// figure yet (the park report stores one for the main park only).
namespace Bustlefield {

class IParkIncomeEstimate {
public:
    virtual ~IParkIncomeEstimate() = default;
    virtual float EstimateIncomePerMinute() = 0;
};

}  // namespace Bustlefield

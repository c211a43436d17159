#pragma once
// The reward-road text of the sheets: steps "N:[a,b]" one after another,
// e.g. "10:[a],20:[b,c]" or "25:[r1],50:[r2,r3]". N is a whole 32-bit number
// (blanks around it, thousands commas and "/n" markers are dropped); the ids
// between the brackets are split at commas and kept as written (not trimmed,
// empty ids kept); the brackets may be missing. Every reward road of the game
// (the task board's, the show buildings') is read here.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Bustlefield::Config {

struct RoadTextStep {
    int32_t number = 0;
    std::vector<std::string> rewards;
};

// The fault alone ("syntax error defining points:[rewards]", "Input string was
// not in a correct format."); callers wrap it with their row's name and text.
class RoadTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads N once it is cleaned; throws RoadTextError with the fault.
using RoadNumberReader = std::function<int32_t(std::string_view)>;

// The sheets' usual N: a decimal with an optional sign and blanks around it.
int32_t ReadRoadNumber(std::string_view text);

// The steps in text order; none for an empty or blank text. `numberName`
// names N in the syntax fault ("points", "level"); a column whose numbers have
// their own rule and messages passes its reader. Throws RoadTextError at the
// first step without exactly one ":" or whose N the reader refuses.
std::vector<RoadTextStep> ReadRoadText(std::string_view text, std::string_view numberName,
                                       const RoadNumberReader& readNumber = ReadRoadNumber);

// The same steps as the caller's records: N lands in `number`, the ids in the
// record's `rewards`.
template <class Step>
std::vector<Step> ReadRoadSteps(std::string_view text, std::string_view numberName, int32_t Step::*number) {
    std::vector<Step> steps;
    for (auto& step : ReadRoadText(text, numberName)) {
        Step& record = steps.emplace_back();
        record.*number = step.number;
        record.rewards = std::move(step.rewards);
    }
    return steps;
}

}  // namespace Bustlefield::Config

/*
 * Cuts reward-road text at each closing bracket, splits each piece at its colon, and passes the
 * cleaned left part to the number reader; the first bad step throws, so the caller never gets a
 * partial list.
 */
#include "Game/config/RoadText.h"

#include <climits>

#include "Engine/Core/Strings.h"

namespace Bustlefield::Config {

// The messages are the ones the sheets' tools wrote.
int32_t ReadRoadNumber(std::string_view raw) {
    const std::string_view text = Engine::Strings::Trim(raw);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses blank text and a lone sign, which would otherwise read as 0.
    if (i == text.size()) throw RoadTextError("Input string was not in a correct format.");
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') throw RoadTextError("Input string was not in a correct format.");
        value = value * 10 + (text[i] - '0');
        // Checked at each digit so that long input cannot overflow value; the extra 1 lets
        // 2147483648 through for -2147483648, and the check after the sign refuses it when
        // positive.
        if (value > static_cast<long long>(INT_MAX) + 1)
            throw RoadTextError("Value was either too large or too small for an Int32.");
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw RoadTextError("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

std::vector<RoadTextStep> ReadRoadText(std::string_view text, std::string_view numberName,
                                       const RoadNumberReader& readNumber) {
    using Engine::Strings::RemoveAll;
    std::vector<RoadTextStep> steps;
    for (std::string_view piece : Engine::Strings::Split(Engine::Strings::Trim(text), ']')) {
        if (piece.empty()) continue;
        const auto parts = Engine::Strings::Split(piece, ':');
        if (parts.size() != 2)
            throw RoadTextError("syntax error defining " + std::string(numberName) + ":[rewards]");
        RoadTextStep step;
        // In "10:[a],20:[b,c]" the second piece is ",20:[b,c", so dropping commas here also
        // removes the separator between steps.
        step.number = readNumber(RemoveAll(RemoveAll(std::string(parts[0]), ","), "/n"));
        step.rewards = Engine::Strings::SplitStrings(RemoveAll(std::string(parts[1]), "["), ',');
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace Bustlefield::Config

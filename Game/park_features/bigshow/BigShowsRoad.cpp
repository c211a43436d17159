#include "Game/park_features/bigshow/BigShowsRoad.h"

#include <cctype>
#include <charconv>

namespace Bustlefield::ParkFeatures {

namespace {
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t next = text.find(at, start);
        parts.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) return parts;
        start = next + 1;
    }
}

std::string RemoveAll(std::string text, const std::string& what) {
    for (size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
}

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

int32_t ParseLevel(const std::string& text) {
    const std::string digits = Trim(text);
    int32_t value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (digits.empty() || error != std::errc() || end != last)
        throw std::runtime_error("Input string '" + digits + "' was not in a correct format.");
    return value;
}
}  // namespace

std::vector<int32_t> BigShowRoadInfo::GetRewardsLevel() const {
    std::vector<int32_t> levels;
    for (const auto& m : Milestones) levels.push_back(m.level);
    return levels;
}

std::vector<std::string> BigShowRoadInfo::GetRewardsIds() const {
    std::vector<std::string> ids;
    for (const auto& m : Milestones) ids.push_back(m.rewards.empty() ? std::string() : m.rewards.front());
    return ids;
}

std::vector<BigShowRoadStageReward> BigShowsRoadParser::ParseStages(const std::string& stages) {
    std::vector<BigShowRoadStageReward> out;
    const std::string text = Trim(stages);
    if (text.empty()) return out;
    try {
        for (const auto& chunk : Split(text, ']')) {
            if (chunk.empty()) continue;
            const auto parts = Split(chunk, ':');
            if (parts.size() != 2) throw std::runtime_error("syntax error defining level:[rewards]");
            BigShowRoadStageReward milestone;
            milestone.level = ParseLevel(RemoveAll(RemoveAll(parts[0], ","), "/n"));
            milestone.rewards = Split(RemoveAll(parts[1], "["), ',');
            out.push_back(std::move(milestone));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("[ParksParser] ParseBigShowsRoad: error {" + std::string(e.what()) +
                                 "} parsing stage_rewards=" + stages);
    }
    return out;
}

}  // namespace Bustlefield::ParkFeatures

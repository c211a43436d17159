/*
 * Turns rows of the game configuration into the task board's records. The constructors mostly copy
 * fields; only the reward road takes real work, because its thresholds arrive as one text that the
 * parser cuts into points and reward ids with the string helpers here. That parsing runs while the
 * road record is being constructed, so a malformed text throws and no record comes into being.
 */
#include "Game/screens/taskboard/TaskBoardRecords.h"

#include <cctype>
#include <climits>

#include "Game/config/ProgressionRows.h"

namespace Bustlefield::Tasks {

TasksInfo::TasksInfo(const VModules::GameConfiguration::ConfigLoader::Tasks& row)
    : id(row.id), parkActionId(row.parkActionId), type(row.type), set(row.set), unlockAreaId(row.unlockAreaId),
      reward(row.reward), roadPoints(row.roadPoints), description(row.description) {
    progressData.completeTaskValue = row.value;
}

TaskBoardSlotsInfo::TaskBoardSlotsInfo(const VModules::GameConfiguration::ConfigLoader::TaskBoardSlots& row)
    : id(row.id), type(row.type), expansionsNeeded(row.expansionsNeeded), set(row.set) {}

TaskRewardRoadInfo::TaskRewardRoadInfo(const VModules::GameConfiguration::ConfigLoader::TaskRewardRoad& row)
    : id(row.id), expansionsNeeded(row.expansionsNeeded), loopRoad(row.loopRoad),
      roadRewards(TaskRewardRoadParser::ParseRoads(row.roadRewards)) {}

namespace {

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part is stored too: n separators
    // give n + 1 parts, empty ones included.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == at) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string RemoveAll(std::string text, const std::string& what) {
    // The search resumes where the piece was erased; an empty what would never end the loop.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A 32-bit decimal with white space around it and an optional sign; throws with the reader's message.
int32_t ReadInt32(const std::string& raw) {
    const std::string text = Trim(raw);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) throw std::invalid_argument("Input string was not in a correct format.");
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) throw std::invalid_argument("Input string was not in a correct format.");
        value = value * 10 + (text[i] - '0');
        // Checked per digit so that a long number cannot overflow value. 2147483648 still passes
        // here, since it is valid after a minus sign; without one, the check after the loop
        // rejects it.
        if (value > static_cast<long long>(INT_MAX) + 1) throw std::out_of_range("Value was either too large or too small for an Int32.");
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) throw std::out_of_range("Value was either too large or too small for an Int32.");
    return static_cast<int32_t>(value);
}

}  // namespace

std::vector<TaskRoadReward> TaskRewardRoadParser::ParseRoads(const std::string& text) {
    std::vector<TaskRoadReward> entries;
    std::string error;
    // The text 10:[a,b],20:[c] splits into "10:[a,b", ",20:[c" and an empty last piece, which is
    // skipped.
    for (const std::string& piece : Split(Trim(text), ']')) {
        if (piece.empty()) continue;
        const auto parts = Split(piece, ':');
        if (parts.size() != 2) {
            error = "syntax error defining points:[rewards]";
            break;
        }
        TaskRoadReward entry;
        try {
            // The comma is left over from the entry before: ",20" becomes 20. The "/n" is a slash
            // and a letter; real line breaks around the number fall to ReadInt32's trimming.
            entry.points = ReadInt32(RemoveAll(RemoveAll(parts[0], ","), "/n"));
        } catch (const std::exception& e) {
            error = e.what();
            break;
        }
        entry.rewards = Split(RemoveAll(parts[1], "["), ',');
        entries.push_back(std::move(entry));
    }
    // All or nothing: one bad entry discards those already read.
    if (!error.empty()) {
        entries.clear();
        throw TaskRewardRoadError("[ParksParser] TaskRewardRoadParser: error {" + error + "} parsing road_rewards=" + text);
    }
    return entries;
}

}  // namespace Bustlefield::Tasks

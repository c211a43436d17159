#pragma once
// A stopwatch by stage name (the park report times "ParkReport" and
// "ParkReportField" with it).
#include <cstdint>
#include <map>
#include <string>

#include "Engine/Time/DateTime.h"

namespace Bustlefield::Utilities {

class MeasureTimeUtil {
public:
    // Notes the current UTC time for the stage, unless it is already running.
    static void StartTimeStage(const std::string& stage);
    // Ticks of 100 ns since the stage started, forgetting the stage; 0 when
    // the stage was not running.
    static int64_t StopTimeStage(const std::string& stage);

private:
    static inline std::map<std::string, Engine::DateTime> initTimeStage;
};

}  // namespace Bustlefield::Utilities

#pragma once
// The device performance stages and the settings that classify a device into
// one of them from a frame-rate value.
#include <memory>
#include <string>
#include <vector>

namespace Bustlefield::Performance {

enum class PerformanceStageId { Good = 0, Normal = 1, Bad = 2 };

std::string PerformanceStageName(PerformanceStageId id);

struct PerformanceStage {
    PerformanceStageId stageId = PerformanceStageId::Good;
    float lowLimitFPS = 0;  // the stage applies to frame rates above this
};

class PerformanceSettings {
public:
    static constexpr const char* DefaultPath = "Configs/PerformanceSettings";

    float secondsCheckPerformanceStage = 10;
    std::vector<PerformanceStage> listPerformanceStages{
        {PerformanceStageId::Good, 40}, {PerformanceStageId::Normal, 25}, {PerformanceStageId::Bad, 0}};

    // The settings from a JSON text:
    //   {"secondsCheckPerformanceStage": 10,
    //    "listPerformanceStages": [{"stageId": "Good", "lowLimitFPS": 40}, ...]}
    // A missing field keeps its default; a malformed stage row is logged and
    // skipped; a text that is no JSON object gives the defaults with an error.
    static std::shared_ptr<PerformanceSettings> FromJson(const std::string& text);
    // From the built-in resources; the defaults when there is no such file.
    static std::shared_ptr<PerformanceSettings> Load(const std::string& resourcePath = DefaultPath);
};

}  // namespace Bustlefield::Performance

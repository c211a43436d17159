/*
 * Reads the stage limits and the check interval from JSON, starting from an object that already
 * holds the defaults. Load fetches the text and hands it to FromJson, which overwrites only the
 * fields it can use and logs the rest, so callers get a usable object and not null.
 */
#include "Game/services/performance/PerformanceSettings.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Performance {

namespace {
constexpr const char* Tag = "Performance";

// Accepts a whole number from 0 to 2 or an exact, case-sensitive stage name; 1.0 and "good" are
// both refused. The output is written only on success.
bool StageFromJson(const nlohmann::json& v, PerformanceStageId& out) {
    if (v.is_number_integer()) {
        int n = v.get<int>();
        if (n < 0 || n > 2) return false;
        out = static_cast<PerformanceStageId>(n);
        return true;
    }
    if (!v.is_string()) return false;
    const auto s = v.get<std::string>();
    for (auto id : {PerformanceStageId::Good, PerformanceStageId::Normal, PerformanceStageId::Bad})
        if (PerformanceStageName(id) == s) {
            out = id;
            return true;
        }
    return false;
}
}  // namespace

std::string PerformanceStageName(PerformanceStageId id) {
    switch (id) {
        case PerformanceStageId::Good: return "Good";
        case PerformanceStageId::Normal: return "Normal";
        case PerformanceStageId::Bad: return "Bad";
    }
    // Reached only for a value outside the enum, such as one made by a cast: 7 gives "7".
    return std::to_string(static_cast<int>(id));
}

std::shared_ptr<PerformanceSettings> PerformanceSettings::FromJson(const std::string& text) {
    auto settings = std::make_shared<PerformanceSettings>();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        BFTLogger::LogError("Performance settings are not a JSON object; the default stages are used", Tag);
        return settings;
    }
    if (auto it = doc.find("secondsCheckPerformanceStage"); it != doc.end()) {
        if (it->is_number() && it->get<double>() > 0)
            settings->secondsCheckPerformanceStage = it->get<float>();
        else
            BFTLogger::LogError("Performance settings: secondsCheckPerformanceStage must be a positive number", Tag);
    }
    if (auto it = doc.find("listPerformanceStages"); it != doc.end()) {
        if (!it->is_array()) {
            BFTLogger::LogError("Performance settings: listPerformanceStages must be a list", Tag);
            // An interval read above is kept, together with the default stages.
            return settings;
        }
        std::vector<PerformanceStage> stages;
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& row = (*it)[i];
            PerformanceStage stage;
            // The order of the tests matters: a const JSON object must not be indexed with a key
            // it lacks, so contains comes before each access.
            bool ok = row.is_object() && row.contains("stageId") && StageFromJson(row["stageId"], stage.stageId) &&
                      row.contains("lowLimitFPS") && row["lowLimitFPS"].is_number();
            if (!ok) {
                BFTLogger::LogError("Performance settings: stage row " + std::to_string(i) + " is malformed and skipped", Tag);
                continue;
            }
            stage.lowLimitFPS = row["lowLimitFPS"].get<float>();
            stages.push_back(stage);
        }
        // The list replaces the default stages as a whole and is not merged with them. An empty
        // array, or one with only malformed rows, leaves no stages at all.
        settings->listPerformanceStages = std::move(stages);
    }
    return settings;
}

std::shared_ptr<PerformanceSettings> PerformanceSettings::Load(const std::string& resourcePath) {
    auto text = Engine::Resources::LoadText(resourcePath);
    if (!text) return std::make_shared<PerformanceSettings>();
    return FromJson(*text);
}

}  // namespace Bustlefield::Performance

#pragma once
// Crash-report metadata and loading annotations. Both are kept in memory and
// written to the log, so a run can be read afterwards.
#include <map>
#include <string>
#include <vector>

namespace Engine::Telemetry {

// Crash-report metadata: the last value set under each key.
void SetMetadata(const std::string& key, const std::string& value);
std::string GetMetadata(const std::string& key);
std::map<std::string, std::string> Metadata();

// A named loading annotation of the performance telemetry.
struct Annotation {
    std::string name;
    double realtime;  // seconds since start-up when it was made
};
void Annotate(const std::string& name);
std::vector<Annotation> Annotations();

void ResetForTests();

}  // namespace Engine::Telemetry

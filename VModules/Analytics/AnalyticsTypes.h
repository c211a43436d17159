#pragma once
// What every part of the analytics module speaks: the destinations, the value
// an event parameter or user property holds, and the insertion-ordered map of
// them that an event carries.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace VModules::Analytics {

// The analytics service an event is meant for (there is no value 1).
enum class ETrackingEndpoint : int32_t { AMPLITUDE = 0, FIREBASE = 2, ADJUST = 3 };
const char* EndpointName(ETrackingEndpoint endpoint);

// Progression marks reported to the attribution service; the event takes the value's name.
enum class EProgressionEvent : int32_t { D3PROGRESSION_TOP_5 = 3005, D3PROGRESSION_TOP_20 = 3020, D3PROGRESSION_TOP_50 = 3050 };
// "D3PROGRESSION_TOP_5" for that value; empty for a value outside the list.
const char* ProgressionEventName(EProgressionEvent value);

namespace AnalyticsEvents {
inline constexpr const char* LAUNCH_FIRST_TIME = "LAUNCH_FIRST_TIME";
inline constexpr const char* LAUNCH_SESSION_STARTED = "LAUNCH_SESSION_STARTED";
inline constexpr const char* LAUNCH_SESSION_COMPLETED = "LAUNCH_SESSION_COMPLETED";
inline constexpr const char* INSTALL_PARAMETERS_RECEIVED = "INSTALL_PARAMETERS_RECEIVED";
}  // namespace AnalyticsEvents

// The text that stands for a null value in stored lists.
inline constexpr const char* STRING_NULL_VALUE = "__ANALYTICS_MODULE_NULL_VALUE";

// One value; monostate is null. Every value leaves the module as text.
using Value = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, double>;
// The value's text form: numbers in their shortest exact form, bools "True"/"False", null as nothing.
std::optional<std::string> ValueText(const Value& value);

// A map from key to value that keeps the order in which keys were first set.
class EventData {
public:
    using Entry = std::pair<std::string, Value>;
    EventData() = default;
    EventData(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }
    // Adds the key at the end, or replaces its value in place.
    void Set(const std::string& key, Value value);
    // Adds only when the key is absent; false when it was there.
    bool TryAdd(const std::string& key, Value value);
    const Value* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    bool Erase(const std::string& key);
    void Clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

}  // namespace VModules::Analytics

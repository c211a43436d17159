#include "Game/visitors/body/BalloonColors.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Visitors {

namespace {
std::optional<Engine::Color> ParseHex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (text.size() == 7) value = (value << 8) | 0xFF;
    auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
    return Engine::Color(channel(24), channel(16), channel(8), channel(0));
}
}  // namespace

std::vector<Engine::Color> BalloonColors::Parse(const std::string& text, std::string& error) {
    std::vector<Engine::Color> out;
    try {
        auto root = nlohmann::json::parse(text);
        if (!root.is_object() || !root.contains("colors") || !root["colors"].is_array()) {
            error = "expected {\"colors\": [\"#RRGGBB\", ...]}";
            return {};
        }
        for (const auto& entry : root["colors"]) {
            auto colour = entry.is_string() ? ParseHex(entry.get<std::string>()) : std::nullopt;
            if (!colour) {
                error = "not a colour: " + entry.dump();
                return {};
            }
            out.push_back(*colour);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    return out;
}

const std::vector<Engine::Color>& BalloonColors::Get() {
    static const std::vector<Engine::Color> colours = [] {
        auto text = Engine::Resources::LoadText(ResourcePath);
        if (!text) {
            BFTLogger::LogError(std::string("No balloon colours at ") + ResourcePath, "Configs");
            return std::vector<Engine::Color>{};
        }
        std::string error;
        auto list = Parse(*text, error);
        if (list.empty()) BFTLogger::LogError(std::string("The balloon colours cannot be read: ") + error, "Configs");
        return list;
    }();
    return colours;
}

}  // namespace Bustlefield::Visitors

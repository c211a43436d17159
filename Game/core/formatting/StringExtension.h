#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Bustlefield {

class StringExtension {
public:
    // Position of the occurence-th match, searching from position 1 (a match
    // at the very start is not counted); -1 when there are fewer matches.
    static int IndexOfOccurence(const std::string& s, const std::string& match, int occurence) {
        if (occurence < 1) return -1;
        size_t from = 1;
        size_t pos = std::string::npos;
        for (int i = 0; i < occurence; ++i) {
            if (from > s.size()) return -1;
            pos = s.find(match, from);
            if (pos == std::string::npos) return -1;
            from = pos + 1;
        }
        return int(pos);
    }

    // "{0}", "{1}" ... of a translated text replaced by the arguments; other text kept.
    static std::string FormatPlaceholders(std::string text, const std::vector<std::string>& args) {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string mark = "{" + std::to_string(i) + "}";
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
                text.replace(at, mark.size(), args[i]);
        }
        return text;
    }
};

class UintExtension {
public:
    struct Color {
        float r = 0, g = 0, b = 0, a = 0;
    };

    // Reads 0xRRGGBBAA.
    static Color ToColor(uint32_t hex) {
        return Color{float((hex >> 24) & 0xFF) / 255.f, float((hex >> 16) & 0xFF) / 255.f,
                     float((hex >> 8) & 0xFF) / 255.f, float(hex & 0xFF) / 255.f};
    }
    static Color ToColor(int32_t hex) { return ToColor(uint32_t(hex)); }
};

}  // namespace Bustlefield

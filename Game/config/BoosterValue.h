#pragma once
// A booster written as "Revenue{2;1 h}": its type, multiplier and duration.
// Never fails: a bad text is logged and reads as no booster.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "VModules/GameConfiguration/Duration.h"

enum class BoosterType : int32_t { Unknown = 0, Token = 1, Revenue = 2 };

struct Booster {
    BoosterType boosterType = BoosterType::Unknown;
    float multiplier = 0.0f;
    VModules::GameConfiguration::SpecialTypes::Duration duration;

    Booster() = default;
    Booster(BoosterType type, float multiplierValue, VModules::GameConfiguration::SpecialTypes::Duration length)
        : boosterType(type), multiplier(multiplierValue), duration(length) {}
};

class BoosterValue {
public:
    std::string valueString;

    BoosterValue() = default;
    explicit BoosterValue(std::string text) : valueString(std::move(text)) {}

    // Parsed from the text on every read; nothing when empty or malformed.
    std::optional<Booster> booster() const;
    bool IsEmpty() const;
    // The JSON text of a held booster; empty, since boosters are only ever parsed.
    std::string ToString() const;

    static std::optional<Booster> Parse(std::string_view text);
    static std::string_view TypeName(BoosterType type);

private:
    std::optional<Booster> m_booster;
};

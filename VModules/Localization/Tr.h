#pragma once
// The one lookup of a player-facing text. A key written in the code is a
// generated constant (`Tr(TextKeys::WATCH_AD)`, from VModules/Localization/TextKeys.h),
// so a key the tables lack does not compile; a key that comes from data
// (a configuration row's name column) goes through `TrData`.
#include <string>
#include <string_view>

namespace VModules::Localization {

struct TextKey {
    const char* id;
    constexpr explicit TextKey(const char* identifier) : id(identifier) {}
};

// The current language's text of a key of the tables.
std::string Tr(TextKey key);

// The current language's text of a key read from data; an empty key is no text.
std::string TrData(std::string_view key);

}  // namespace VModules::Localization

#pragma once
// The one text lookup of all game code.
#include <string>

class Localization {
public:
    // The identifier's text in the current language, or the identifier itself
    // when the tables do not hold it.
    static std::string GetText(const std::string& identifier);
};

/*
 * Passes both kinds of key to the same Localization lookup; an empty data key returns before
 * reaching it.
 */
#include "VModules/Localization/Tr.h"

#include "VModules/Localization/Localization.h"

namespace VModules::Localization {

std::string Tr(TextKey key) { return Localization::GetTranslation(key.id); }

std::string TrData(std::string_view key) {
    if (key.empty()) return {};
    return Localization::GetTranslation(std::string(key));
}

}  // namespace VModules::Localization

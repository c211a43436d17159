/*
 * Forwards the game's text lookup to the localization module's translation call.
 */
#include "Game/services/localization/Localization.h"

#include "VModules/Localization/Localization.h"

std::string Localization::GetText(const std::string& identifier) {
    return VModules::Localization::Localization::GetTranslation(identifier);
}

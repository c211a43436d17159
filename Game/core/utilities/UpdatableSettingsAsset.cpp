/*
 * Logs that a settings asset holds empty elements, with the asset's name in the text and as tag.
 */
#include "Game/core/utilities/UpdatableSettingsAsset.h"

#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Utilities {

void AUpdatableSettingsAsset::LogEmptyElements(const std::string& assetName) {
    BFTLogger::LogError("The settings asset " + assetName + " holds empty elements", assetName);
}

}  // namespace Bustlefield::Utilities

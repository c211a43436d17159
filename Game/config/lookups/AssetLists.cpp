/*
 * Checks a list's asset references and finds one by its element id.
 */
#include "Game/config/lookups/AssetLists.h"

// True means an invalid key was found; the first one ends the search.
bool UpdatableAssetReference::Check() {
    for (const auto& element : elements) {
        if (!element.asset.RuntimeKeyIsValid()) {
            LogEmptyElements(name);
            return true;
        }
    }
    return false;
}

const Engine::Assets::AssetReference* UpdatableAssetReference::GetElement(std::string_view elementName) const {
    for (const auto& element : elements)
        if (element.id == elementName) return &element.asset;
    return nullptr;
}

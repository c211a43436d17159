/*
 * Loads the colour list on the first call and gives every later caller a reference to the same
 * vector.
 */
#include "Game/visitors/body/BalloonColors.h"

#include <memory>

#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Visitors {

const std::vector<Engine::Color>& BalloonColors::Get() {
    // The static keeps the list alive, so the returned reference stays valid between calls.
    static const std::shared_ptr<const ColorList> list = [] {
        auto loaded = LoadLookupList<ColorList>(ColorList::DefaultPath);
        if (loaded->Colors().empty()) BFTLogger::LogError("The balloon colour list holds no colour: balloons keep their own", "Configs");
        return loaded;
    }();
    return list->Colors();
}

}  // namespace Bustlefield::Visitors

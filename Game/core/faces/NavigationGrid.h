#pragma once
// The park level's navigation grid as the layout and the draggables see it:
// snapping a world point to the centre of its cell. Both the painted tile field
// of the visitors and the computed flow field are such grids.
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Core/GameObject.h"

namespace Bustlefield::Navigation {

class Grid : public Engine::Behaviour {
public:
    virtual Engine::Vector3 GetCellPosFromWorld(Engine::Vector3 worldPos) const = 0;
};

// The name a tile's picture goes by for the grids: the last segment of its
// address ("Park/Tiles/RoadTileset_2" is "RoadTileset_2", "Park/Tiles/Navigation/NE" is "NE"),
// so tiles keep their folders and the grids read only the names that carry meaning.
inline std::string_view SpriteNameOf(const std::string& address) {
    const auto slash = address.rfind('/');
    return slash == std::string::npos ? std::string_view(address) : std::string_view(address).substr(slash + 1);
}

}  // namespace Bustlefield::Navigation

#pragma once
// The park level's navigation grid as the layout and the draggables see it:
// snapping a world point to the centre of its cell. Both the painted tile field
// of the visitors and the computed flow field are such grids.
#include "Engine/Core/Math.h"
#include "Engine/Core/GameObject.h"

namespace Bustlefield::Navigation {

class Grid : public Engine::Behaviour {
public:
    virtual Engine::Vector3 GetCellPosFromWorld(Engine::Vector3 worldPos) const = 0;
};

}  // namespace Bustlefield::Navigation

#pragma once
// The parks registry as the interface layers ask it.
namespace Bustlefield::ParksSystem {

class IParksManager {
public:
    virtual ~IParksManager() = default;
    // The world map is about to open by itself; other popups wait for it.
    virtual bool IsWorldMapPendingToPopUp() const = 0;
};

}  // namespace Bustlefield::ParksSystem

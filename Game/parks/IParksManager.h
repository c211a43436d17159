#pragma once
// The parks registry as the start-up and interface layers ask it.
#include <optional>
#include <string>

namespace Bustlefield::ParksSystem {

// Which park is current (none before the first park is made current).
class ICurrentParkProvider {
public:
    virtual ~ICurrentParkProvider() = default;
    virtual std::optional<std::string> CurrentParkId() const = 0;
};

class IParksManager : public ICurrentParkProvider {
public:
    // The world map is about to open by itself; other popups wait for it.
    virtual bool IsWorldMapPendingToPopUp() const = 0;
    // The world map is the loaded scene.
    virtual bool InWorldMap() const = 0;
};

}  // namespace Bustlefield::ParksSystem

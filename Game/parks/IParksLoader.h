#pragma once
// Switching between park levels and the world map, as other features ask for it.
#include <functional>
#include <string>

namespace Bustlefield::ParksSystem {

class IParksLoader {
public:
    virtual ~IParksLoader() = default;
    // The player asked for another park or the world map since the loader started.
    virtual bool SwitchedParkInUserSession() const = 0;
    // `entrySource` is the way the player came to the park (a welcome's metadata), empty for a plain load.
    virtual void LoadPark(const std::string& parkId, const std::string& entrySource) = 0;
    void LoadPark(const std::string& parkId) { LoadPark(parkId, {}); }
    virtual void LoadWorldMap() = 0;
    // Registers the park's own popups, then calls the callback (may be empty).
    virtual void LoadParkUI(const std::string& parkId, std::function<void()> callback) = 0;
    // Removes them now, or once the next popup has hidden.
    virtual void UnloadParkUI(const std::string& parkId, std::function<void()> callback, bool waitToPopupStatusHidden) = 0;
};

}  // namespace Bustlefield::ParksSystem

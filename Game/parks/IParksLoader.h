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
    virtual void LoadPark(const std::string& parkId) = 0;
    virtual void LoadWorldMap() = 0;
    // Registers the park's own popups, then calls the callback (may be empty).
    virtual void LoadParkUI(const std::string& parkId, std::function<void()> callback) = 0;
    // Removes them now, or once the next popup has hidden.
    virtual void UnloadParkUI(const std::string& parkId, std::function<void()> callback, bool waitToPopupStatusHidden) = 0;
};

}  // namespace Bustlefield::ParksSystem

#pragma once
// The interface sounds of popups and menus ("UIopen", "UIclose"). The sound
// service installs the player; until one is installed nothing plays.
#include <functional>
#include <string>

namespace Bustlefield::Popups {

void PlayPopupSound(const std::string& soundId);
void SetPopupSoundPlayer(std::function<void(const std::string&)> player);

}  // namespace Bustlefield::Popups

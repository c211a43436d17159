/*
 * Hands popup sound ids to one shared, replaceable callback, and drops them while none is set.
 */
#include "Game/ui/PopupSounds.h"

namespace Bustlefield::Popups {
namespace {
std::function<void(const std::string&)>& Player() {
    // Built on first use, so static initialisers may already set it.
    static std::function<void(const std::string&)> player;
    return player;
}
}  // namespace

void PlayPopupSound(const std::string& soundId) {
    if (auto& p = Player()) p(soundId);
}
void SetPopupSoundPlayer(std::function<void(const std::string&)> player) { Player() = std::move(player); }

}  // namespace Bustlefield::Popups

#pragma once
// The player service announces a loaded save through one callback: each listener chains itself
// after the ones before it, and is skipped once its owner's alive token is gone.
#include <functional>
#include <memory>
#include <utility>

#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Progress {

template <class Token>
void ChainPlayerDataLoaded(IPlayerService& player, const std::shared_ptr<Token>& aliveToken, std::function<void()> handler) {
    auto& loaded = player.PlayerDataLoaded();
    auto previous = loaded;
    std::weak_ptr<Token> alive = aliveToken;
    loaded = [previous, alive, handler = std::move(handler)] {
        if (previous) previous();
        if (!alive.expired()) handler();
    };
}

}  // namespace Bustlefield::Progress

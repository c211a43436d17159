#pragma once
// The player service announces a loaded save, and a loaded park, through one callback each: each
// listener chains itself after the ones before it, and is skipped once its owner's alive token is
// gone. Nobody puts an old callback back on leaving, so a listener that leaves before a later one
// does not cut the later one off.
#include <functional>
#include <memory>
#include <utility>

#include "Game/persistence/IPlayerService.h"

namespace Bustlefield::Progress {

template <class Token, class... Args>
void ChainAfter(std::function<void(Args...)>& slot, const std::shared_ptr<Token>& aliveToken,
                std::function<void(Args...)> handler) {
    auto previous = slot;
    std::weak_ptr<Token> alive = aliveToken;
    slot = [previous, alive, handler = std::move(handler)](Args... args) {
        if (previous) previous(args...);
        if (!alive.expired()) handler(args...);
    };
}

template <class Token>
void ChainPlayerDataLoaded(IPlayerService& player, const std::shared_ptr<Token>& aliveToken, std::function<void()> handler) {
    ChainAfter(player.PlayerDataLoaded(), aliveToken, std::move(handler));
}

// The park's records were loaded (the id of the park they belong to).
template <class Token>
void ChainPlayerCurrentParkDataLoaded(IPlayerService& player, const std::shared_ptr<Token>& aliveToken,
                                      std::function<void(const std::string&)> handler) {
    ChainAfter(player.PlayerCurrentParkDataLoaded(), aliveToken, std::move(handler));
}

}  // namespace Bustlefield::Progress

#pragma once
// One look over a building's aura for the buildings it boosts, shared by the
// placed mascots and trophies, whose auras carry no body and so hear no
// contacts. The caller keeps two parallel lists: what it boosts and, beside
// each entry, the building that carries it (empty once that building is gone).
//
//   RescanAura(m_boostedOwners, m_boosted, inside,
//              [&](size_t i) { return m_boosted[i]; },                 // the entry as `inside` names it
//              [&](IBoostable* b) { OnExitAura(b); }, [&](IBoostable* b) { OnEnterAura(b); });
//
// In order: entries whose building is gone are forgotten (nothing is taken
// back from them), every entry no longer inside is left, then everything
// inside is entered (entering twice is the caller's to refuse). Leave and
// enter may change both lists.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Engine/Core/Ref.h"

namespace Bustlefield::ParkBuildings {

class Building;

template <class Boosted, class Item, class KeyOf, class Leave, class Enter>
void RescanAura(std::vector<Engine::Ref<Building>>& owners, std::vector<Boosted>& boosted, const std::vector<Item>& inside,
                KeyOf keyOf, Leave leave, Enter enter) {
    for (size_t i = owners.size(); i-- > 0;)
        if (!owners[i]) {
            owners.erase(owners.begin() + static_cast<long>(i));
            boosted.erase(boosted.begin() + static_cast<long>(i));
        }
    std::vector<Item> left;
    for (size_t i = 0; i < boosted.size(); ++i) {
        Item key = keyOf(i);
        if (std::find(inside.begin(), inside.end(), key) == inside.end()) left.push_back(key);
    }
    for (Item item : left) leave(item);
    for (Item item : inside) enter(item);
}

}  // namespace Bustlefield::ParkBuildings

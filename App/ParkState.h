#pragma once
// What a self-playing run reads of the park's state: the balances of the
// current park, the crowd's motion, and one hash of both with the game clock
// (two runs from one seed have the same hash at the same frame). Main thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Bustlefield::App {

// Every balance of the current park by currency name; empty while none is loaded.
std::vector<std::pair<std::string, int64_t>> CurrentBalances();
// The names the player gave the parks (a default name, saved as its text key, is none).
std::vector<std::string> PlayerGivenNames();
// How many visitors walk the park and the sum of where they stand.
std::pair<int, double> CrowdMotion();
// The game clock, the balances and every visitor's position, hashed.
uint64_t ParkStateHash();

}  // namespace Bustlefield::App

#pragma once
// Where the placed rides stand on screen: one log line per open ride with
// moving parts, read with the screenshot of the same frame (a test of the
// whole chain compares those pixels between two frames). Main thread.
#include <string>
#include <vector>

namespace Bustlefield::App {

struct RideView {
    std::string id;      // the building id
    std::string state;   // Inactive, Charging, Service or Exiting
    int x = 0, y = 0;    // centre in screenshot pixels, from the top-left corner
    int radius = 0;      // half the ride's size in pixels
    // Its vehicles on a track (a coaster's wagons, a multi-cart ride's carts) that are shown, in its order.
    struct Vehicle {
        std::string state;  // a cart's own cycle state; the ride's for a coaster's wagons
        int x = 0, y = 0;   // where it is drawn, in screenshot pixels
    };
    std::vector<Vehicle> vehicles;
    // The pieces its spinning and swinging parts carry round (a carousel's horses, a wheel's
    // gondolas, a swing's hull), where each is drawn; a piece at a spinning part's pivot turns on
    // the spot and is left out.
    std::vector<Vehicle> parts;
};

// Every active ride with parts it moves while it serves, as the main camera shows it now.
std::vector<RideView> RidesWithMovingParts();
// Logs "[Screenshot] ride <id> <state> at <x>,<y> radius <r> px" for each of them, with " under a popup"
// while a popup covers the park, and after each a line "[Screenshot] vehicle <id> <n> <state> at <x>,<y> px"
// per vehicle and a line "[Screenshot] part <id> <n> <state> at <x>,<y> px" per piece a moving part
// carries, so a test can tell the vehicles and pieces moved and not only something over the ride.
void LogRideViews();

}  // namespace Bustlefield::App

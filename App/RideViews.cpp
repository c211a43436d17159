/*
 * Works out where the rides with moving parts, their vehicles and their turning or swinging pieces
 * stand on the screen, and logs it in "[Screenshot]" lines. World positions go through the main
 * camera and are rounded to whole pixels, with y counted from the top edge. Nothing is kept
 * between calls, so the numbers hold only for the moment of the call.
 */
#include "App/RideViews.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/RideMotion.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/ui/BasePopup.h"

namespace Bustlefield::App {

namespace {

// Half a ride's picture in world units (the ride templates draw rides 3 units wide).
constexpr float kRideHalfSize = 1.5f;
// A piece this close to a spinning part's pivot (its hub, its canopy) turns on the spot.
constexpr float kPivotReach = 0.5f;

// Where the pieces a moving part carries are drawn: every shown picture under a spinning
// part away from its pivot, or a swinging part itself (it travels whole).
void AddParts(Engine::GameObject* ride, const std::string& state, Engine::Camera* camera, int height,
              std::vector<RideView::Vehicle>& out) {
    // The camera's y grows upwards and the result's downwards, hence the subtraction: with a
    // height of 1080, a drawn y of 1000 becomes 80.
    auto place = [&](Engine::Vector3 world) {
        const Engine::Vector3 drawn = camera->WorldToScreenPoint(world);
        out.push_back({state, static_cast<int>(std::lround(drawn.x)), static_cast<int>(std::lround(height - drawn.y))});
    };
    // A swinging part is placed by its own position, without the pivot test that the spinning
    // parts' pictures go through below.
    for (auto* mover : ride->GetComponentsInChildren<ParkBuildings::PhysicsMover>())
        if (mover->gameObject()->activeInHierarchy()) place(mover->transform()->position());
    std::vector<Engine::Transform*> pivots;
    for (auto* r : ride->GetComponentsInChildren<ParkBuildings::Rotator>())
        if (r->gameObject()->activeInHierarchy()) pivots.push_back(r->transform());
    for (auto* r : ride->GetComponentsInChildren<ParkBuildings::PhysicsRotator>())
        if (r->gameObject()->activeInHierarchy()) pivots.push_back(r->transform());
    // Both kinds of spinning part are treated alike from here: only the pivot's position and the
    // pictures below it matter.
    for (Engine::Transform* pivot : pivots) {
        const Engine::Vector3 centre = pivot->position();
        for (auto* sprite : pivot->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (!sprite->gameObject()->activeInHierarchy() || !sprite->enabled()) continue;
            const Engine::Vector3 at = sprite->transform()->position();
            // Measured in world units over x and y only, depth left out: a picture 0.3 right and
            // 0.3 up of the pivot is about 0.42 away and skipped, one 1.2 right and 0.5 up is 1.3
            // away and kept.
            if (std::hypot(at.x - centre.x, at.y - centre.y) < kPivotReach) continue;
            place(at);
        }
    }
}

const char* StateName(ParkBuildings::AttractionState state) {
    switch (state) {
        case ParkBuildings::AttractionState::Inactive: return "Inactive";
        case ParkBuildings::AttractionState::Charging: return "Charging";
        case ParkBuildings::AttractionState::Service: return "Service";
        case ParkBuildings::AttractionState::Exiting: return "Exiting";
    }
    // Reached only by a value outside the four states. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a newly added one.
    return "Unknown";
}

}  // namespace

// Gives one view per active ride that has a motion component, the entrance excepted. Without a
// main camera nothing can be projected and the list is empty.
std::vector<RideView> RidesWithMovingParts() {
    std::vector<RideView> views;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return views;
    const int height = camera->pixelHeight();
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* ride = go->GetComponent<ParkBuildings::Attraction>();
        if (!ride || ride->GetBuildingType() == ParkBuildings::BuildingType::Entrance) continue;
        // Passing this test does not promise any vehicle or part: those lists take active pieces
        // only, so a view can come out with both empty.
        if (go->GetComponentsInChildren<ParkBuildings::IRideMotion>(true).empty()) continue;
        const Engine::Vector3 at = go->transform()->position();
        const Engine::Vector3 centre = camera->WorldToScreenPoint(at);
        // A second point half a ride to the right is projected too, so the radius follows the
        // camera's zoom: a centre at x 640 and an edge at x 700 give 60 pixels.
        const Engine::Vector3 edge = camera->WorldToScreenPoint({at.x + kRideHalfSize, at.y, at.z});
        RideView view;
        view.id = ride->GetBuildingId();
        // A multi-cart ride's carts each run the cycle: the ride serves while one of them does.
        auto* carts = dynamic_cast<MultiCart::MultiCartAttraction*>(ride);
        view.state = carts ? (carts->CartsInService() > 0 ? "Service" : "Inactive") : StateName(ride->State());
        view.x = static_cast<int>(std::lround(centre.x));
        view.y = static_cast<int>(std::lround(height - centre.y));
        view.radius = static_cast<int>(std::lround(std::abs(edge.x - centre.x)));
        for (auto* train : go->GetComponentsInChildren<ParkBuildings::RollercoasterTrain>()) {
            if (!train->gameObject()->activeInHierarchy()) continue;
            const Engine::Vector3 drawn = camera->WorldToScreenPoint(train->transform()->position());
            auto* cart = dynamic_cast<MultiCart::MultiCartTrain*>(train);
            // A multi-cart train reports its own state, since its carts can be at different points
            // of the cycle; any other train takes the ride's.
            view.vehicles.push_back({cart ? StateName(cart->State()) : StateName(ride->State()),
                                     static_cast<int>(std::lround(drawn.x)), static_cast<int>(std::lround(height - drawn.y))});
        }
        // Must come after view.state is set: every part is stamped with the ride's state, not one
        // of its own.
        AddParts(go, view.state, camera, height, view.parts);
        views.push_back(view);
    }
    return views;
}

// Rides are logged even when something covers them; the ride's line then ends in " under a popup",
// while its vehicle and part lines carry no such mark.
void LogRideViews() {
    // A popup or the box-opening show on screen lies over the park: its rides are not what the picture shows.
    bool over = Popups::BasePopup::AnyVisible();
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
        if (auto* show = go->activeInHierarchy() ? go->GetComponent<Gacha::GachaOpenSequenceView>() : nullptr)
            over = over || (show->m_root && show->m_root->activeInHierarchy());
    const std::string covered = over ? " under a popup" : "";
    for (const auto& v : RidesWithMovingParts()) {
        BFTLogger::Log("[Screenshot] ride " + v.id + " " + v.state + " at " + std::to_string(v.x) + "," +
                       std::to_string(v.y) + " radius " + std::to_string(v.radius) + " px" + covered);
        // The index is the place in this call's list and starts at 0 again for each ride, vehicles
        // and parts counted apart.
        for (size_t i = 0; i < v.vehicles.size(); ++i)
            BFTLogger::Log("[Screenshot] vehicle " + v.id + " " + std::to_string(i) + " " + v.vehicles[i].state + " at " +
                           std::to_string(v.vehicles[i].x) + "," + std::to_string(v.vehicles[i].y) + " px");
        for (size_t i = 0; i < v.parts.size(); ++i)
            BFTLogger::Log("[Screenshot] part " + v.id + " " + std::to_string(i) + " " + v.parts[i].state + " at " +
                           std::to_string(v.parts[i].x) + "," + std::to_string(v.parts[i].y) + " px");
    }
}

}  // namespace Bustlefield::App

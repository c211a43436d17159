#include "App/RideViews.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/RideMotion.h"
#include "Game/screens/gachashow/GachaOpenSequenceView.h"
#include "Game/ui/BasePopup.h"

namespace Bustlefield::App {

namespace {

// Half a ride's picture in world units (the ride templates draw rides 3 units wide).
constexpr float kRideHalfSize = 1.5f;

const char* StateName(ParkBuildings::AttractionState state) {
    switch (state) {
        case ParkBuildings::AttractionState::Inactive: return "Inactive";
        case ParkBuildings::AttractionState::Charging: return "Charging";
        case ParkBuildings::AttractionState::Service: return "Service";
        case ParkBuildings::AttractionState::Exiting: return "Exiting";
    }
    return "Unknown";
}

}  // namespace

std::vector<RideView> RidesWithMovingParts() {
    std::vector<RideView> views;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return views;
    const int height = camera->pixelHeight();
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        auto* ride = go->GetComponent<ParkBuildings::Attraction>();
        if (!ride || ride->GetBuildingType() == ParkBuildings::BuildingType::Entrance) continue;
        if (go->GetComponentsInChildren<ParkBuildings::IRideMotion>(true).empty()) continue;
        const Engine::Vector3 at = go->transform()->position();
        const Engine::Vector3 centre = camera->WorldToScreenPoint(at);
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
            view.vehicles.push_back({cart ? StateName(cart->State()) : StateName(ride->State()),
                                     static_cast<int>(std::lround(drawn.x)), static_cast<int>(std::lround(height - drawn.y))});
        }
        views.push_back(view);
    }
    return views;
}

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
        for (size_t i = 0; i < v.vehicles.size(); ++i)
            BFTLogger::Log("[Screenshot] vehicle " + v.id + " " + std::to_string(i) + " " + v.vehicles[i].state + " at " +
                           std::to_string(v.vehicles[i].x) + "," + std::to_string(v.vehicles[i].y) + " px");
    }
}

}  // namespace Bustlefield::App

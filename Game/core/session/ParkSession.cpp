#include "Game/core/session/ParkSession.h"

namespace Bustlefield::Session {

void ParkSession::UnselectAll() {
    m_building.Reset();
    m_mascot.Reset();
    m_trophy.Reset();
    m_visitor.Reset();
}

void ParkSession::SelectBuilding(Engine::Ref<ParkBuildings::Building> building) {
    UnselectAll();
    m_building = std::move(building);
}

void ParkSession::SelectMascot(Engine::Ref<Mascot::Mascot> mascot) {
    UnselectAll();
    m_mascot = std::move(mascot);
}

void ParkSession::SelectTrophy(Engine::Ref<ParkBuildings::Building> trophy) {
    UnselectAll();
    m_trophy = std::move(trophy);
}

void ParkSession::SelectVisitor(Engine::Ref<Visitors::VisitorGeneric> visitor) {
    UnselectAll();
    m_visitor = std::move(visitor);
}

void ParkSession::SetSelectedBuildingId(const std::string& id) {
    if (m_selectedBuildingId == id) return;
    m_selectedBuildingId = id;
    if (m_selectedBuildingIdChanged) m_selectedBuildingIdChanged();
}

}  // namespace Bustlefield::Session

/*
 * Holds the park's current selection and follows interface page events from construction on. Each
 * select method clears the building, mascot, trophy and visitor before storing its own, which
 * keeps at most one of them set.
 */
#include "Game/core/session/ParkSession.h"

#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Session {

ParkSession::ParkSession() {
    m_subscriptions.Listen<Popups::InterfacePageChanged>(this, &ParkSession::OnInterfacePageChanged);
}

void ParkSession::OnInterfacePageChanged(const Popups::InterfacePageChanged& e) { SetInterfaceActive(e.active); }

// The slot, the draggable and the chosen building id are independent of this selection and stay as
// they are.
void ParkSession::UnselectAll() {
    m_building.Reset();
    m_mascot.Reset();
    m_trophy.Reset();
    m_visitor = nullptr;
    m_visitorLife.reset();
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
    SelectVisitor(visitor.Get(), visitor.Weak());
}

void ParkSession::SelectVisitor(Visitors::VisitorGeneric* visitor, std::weak_ptr<const void> lifetime) {
    UnselectAll();
    // A null visitor therefore acts as a plain unselect.
    if (!visitor) return;
    m_visitor = visitor;
    m_visitorLife = std::move(lifetime);
}

void ParkSession::SetSelectedBuildingId(const std::string& id) {
    // Setting the same id again doesn't call the listener. The new id is stored before the call,
    // so a listener that reads it back sees the new value.
    if (m_selectedBuildingId == id) return;
    m_selectedBuildingId = id;
    if (m_selectedBuildingIdChanged) m_selectedBuildingIdChanged();
}

void SessionLink::Report(const char* owner) const {
    // Set here so that later reads through this link stay quiet; the flag is mutable because
    // reading is const.
    m_reported = true;
    BFTLogger::LogError(std::string(owner ? owner : "?") + " has no park session: it sees no selection and the normal speed",
                        "ParkSession");
}

}  // namespace Bustlefield::Session

/*
 * Gives each stat an explicit number, so reordering the lines changes no value.
 */
#pragma once
// The stat that a building module changes.
#include <cstdint>

namespace Bustlefield::ParkBuildings {

enum class ModuleStat : int32_t {
    // Zero is kept for no known stat, so a value-initialised ModuleStat does not pass for a real
    // one such as EntryTicket.
    Unknown = 0,
    EntryTicket = 1,
    QueueLength = 2,
    SeatsAmount = 3,
    ServiceTime = 4,
    MadTime = 5,
    GateSize = 6,
    GateSpeed = 7,
    ComfortSeats = 8,
    StockCapacity = 9,
    RestockSpeed = 10,
    BoostSpeed = 11,
    IncomeBoost = 12,
    ReloadTime = 13,
    Glasses3D = 14,
    PhotoBooth = 15,
    EntryTicketBoost = 16,
    Nausea = 17,
    BusCapacity = 18,
    BusFrequency = 19,
    WaitingTime = 20,
    AttractionImproved = 21,
    Fear = 22,
    IncomePerMinute = 23,
    Renovation = 24,
    Improvement = 25,
};

}  // namespace Bustlefield::ParkBuildings

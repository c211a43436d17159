#pragma once
// The shared catalogue of game events: include this to raise or hear any of
// them. Each event is a record of public fields created anew for one raise;
// the bus delivers it to the listeners of exactly its class.
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/AssetsEvents.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/events/SubscriptionEvents.h"

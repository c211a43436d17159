#pragma once
// The types that the shared events carry. Closed sets (enumerations) are
// included by value; everything else is a scene object, a component, a
// configuration row or a catalogue record owned elsewhere, and an event only
// points at it for the length of its dispatch (events are created for one
// raise and dropped once every listener has returned). A listener that keeps
// such an object beyond the raise holds an Engine::Ref to it, not the pointer.
//
// The forward declarations below name each class in the namespace of the
// subsystem that defines it; a subsystem that defines one of them defines it
// there.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Game/types/BoostType.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/TutorialStep.h"
#include "Game/types/MenuElement.h"
#include "Game/types/Popup.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/MoodComponent.h"

namespace Engine {
class GameObject;
class Transform;
class Collider2D;
class Rigidbody2D;
}  // namespace Engine

// The object on which a park action happened (an area, an attraction, a
// ghost or alien visitor, a popup); it shows the tokens the action won.
class IParkActionTarget;

namespace VModules::GameConfiguration::SpecialTypes {
class Duration;
}

// Configuration rows, owned by the configuration document.
namespace VModules::GameConfiguration::ConfigLoader {
class Buildings;
class Expansions;
class Mascots;
class Trophies;
}  // namespace VModules::GameConfiguration::ConfigLoader

namespace VModules::BetterScrollRect {
class ScrollLayoutItem;
}

namespace Bustlefield {
class GridLayout;

namespace ParksSystem {
class ParkLayout;
class ParkExpansionInfo;
class Draggable;
class DecorationPlacement;
}  // namespace ParksSystem

namespace ParkBuildings {
class Building;
class Attraction;
class PhotoBooth;
class BuildingModuleInfo;
class BuildingEvolutionInfo;
class TrophyBuilding;
}  // namespace ParkBuildings

namespace Visitors {
class IFlowable;
class VisitorGeneric;
class VisitorMood;
class HandBookVisitorInfo;
}  // namespace Visitors

namespace Menu {
class BuildingButton;
}

namespace Mascot {
class Mascot;
class TrophyProgressionData;
}

namespace OfflineIncome {
class OfflineInfo;
}

namespace Rewards {
class VisualRewardElement;
}

namespace Shops {
class ShopItemElement;
}

namespace ParkFeatures {
class FireworksFestivalSpinnerItem;
}
}  // namespace Bustlefield

namespace GameEvents {

// Axis-aligned box of the level: centre and half sizes.
struct Bounds {
    Engine::Vector3 center;
    Engine::Vector3 extents;
    bool operator==(const Bounds&) const = default;
};

// Extra report data of a currency change; null when the raiser has none.
// The same shape as the metadata of popup requests, so that it passes along.
using Metadata = std::shared_ptr<std::map<std::string, std::any>>;

using Bustlefield::Currencies::Currency;
using Bustlefield::Currencies::CurrencyReason;
using Bustlefield::Menu::MenuElement;
using Bustlefield::ParkBuildings::BoostType;
using Bustlefield::Popups::Popup;
using Bustlefield::Shops::Purchase;
using Bustlefield::Tutorial::TutorialStep;
using Bustlefield::Visitors::EmotionCriticalState;
using Bustlefield::Visitors::MoodComponent;

}  // namespace GameEvents

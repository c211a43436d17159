#pragma once
// Popup::RemoveAttraction: asks before a placed building, mascot or trophy
// goes back into storage. The opener hands the object in the metadata
// ("M_BUild", "M_MASCOT", "M_TROPHY"); a value of another type counts as absent.
#include <cstdint>

#include "Game/economy/popups/CurrencyPopups.h"

namespace Bustlefield::ParkBuildings { class Building; class TrophyBuilding; }
namespace Bustlefield::Mascot { class Mascot; }

namespace Bustlefield::Currencies {

class RemoveAttractionPopup : public CurrencyDialogPopup {
public:
    static constexpr const char* BUILDING_KEY = "M_BUild";
    static constexpr const char* MASCOT_KEY = "M_MASCOT";
    static constexpr const char* TROPHY_KEY = "M_TROPHY";
    static constexpr const char* STASH_SOUND = "UIitemsStash";

    RemoveAttractionPopup() { type = Popups::Popup::RemoveAttraction; }
    static RemoveAttractionPopup* Build(Engine::Transform* parent);
    // First match wins: the building, else the mascot, else the trophy.
    void OnAction() override;

    // The 0-based slot a placed building was saved in ("Slot 3" gives 2); -1 without one.
    static int32_t SlotIndexOf(const std::string& slotName);

protected:
    void OnSetup() override;

private:
    ParkBuildings::Building* m_building = nullptr;
    Mascot::Mascot* m_mascot = nullptr;
    ParkBuildings::TrophyBuilding* m_trophy = nullptr;
};

}  // namespace Bustlefield::Currencies

#pragma once
// Popup::RemoveAttraction: asks before a placed building, mascot or trophy
// goes back into storage. The opener hands the object in the metadata
// ("M_BUild", "M_MASCOT", "M_TROPHY"); a value of another type counts as absent.
#include <cstdint>
#include <string>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParkBuildings { class Building; class TrophyBuilding; }
namespace Bustlefield::Mascot { class Mascot; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::Sound { class ISoundPlayer; }

namespace Bustlefield::ParkBuildings {

class RemoveAttractionPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* BUILDING_KEY = "M_BUild";
    static constexpr const char* MASCOT_KEY = "M_MASCOT";
    static constexpr const char* TROPHY_KEY = "M_TROPHY";
    static constexpr const char* STASH_SOUND = "UIitemsStash";

    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_message = nullptr;
    Engine::UI::Text* m_confirmLabel = nullptr;

    RemoveAttractionPopup() { type = Popups::Popup::RemoveAttraction; }
    static RemoveAttractionPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    // First match wins: the building, else the mascot, else the trophy; then the popup goes.
    void OnConfirm();

    // The 0-based slot a placed building was saved in ("Slot 3" gives 2); -1 without one.
    static int32_t SlotIndexOf(const std::string& slotName);

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    Engine::DI::Container* m_container = nullptr;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;  // a freely placed building is stored through its action
    Sound::ISoundPlayer* m_sounds = nullptr;
    Building* m_building = nullptr;
    Mascot::Mascot* m_mascot = nullptr;
    TrophyBuilding* m_trophy = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkBuildings

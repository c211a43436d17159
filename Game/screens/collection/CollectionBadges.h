#pragma once
// The badge that tells the player something new waits in the collection. It
// works in one of three modes: a mascot card (SetMascot: the mascot has a
// level, is not placed in this park and was never shown), a trophy card
// (SetTrophy, the same with the trophy's first tier threshold) and the main
// collection button (no id: fewer mascots or trophies shown than unlocked, or
// a mascot levelled up since the collection was last opened).
//
// Placing a mascot or a trophy marks it as shown (every instance hears it);
// only a trophy placed refreshes the main button. Opening the collection
// screen after a level-up clears the main badge and marks every levelled
// mascot as shown. The shown lists change in memory; the next save keeps them.
#include <string>

#include "Engine/Core/GameObject.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/events/economy/MascotEvents.h"

namespace VModules::GameConfiguration::ConfigLoader { class Mascots; class Trophies; }
namespace GameEvents { struct MascotPlaced; struct TrophyPlacedEvent; struct TrophyTierUpdateEvent; }
namespace Bustlefield::Mascot { struct UpdateMascotLevelEvent; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Menu {

class MascotNotificationIconController : public Engine::Behaviour {
public:
    Engine::GameObject* m_notificationIcon = nullptr;
    Engine::GameObject* m_placedNotification = nullptr;  // optional
    bool m_isMainCollectionUIButton = false;

    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    void SetMascot(const VModules::GameConfiguration::ConfigLoader::Mascots* mascot);
    void SetTrophy(const VModules::GameConfiguration::ConfigLoader::Trophies* trophy);

    void UpdateNotification();
    void UpdateMainCollectionButton();
    int GetNumberOfTrophiesUnlocked() const;
    int GetNumberOfMascotsLevelled() const;
    bool Showing() const { return m_notificationIcon && m_notificationIcon->activeSelf(); }
    bool WaitingShowMascotProgression() const { return m_waitingShowMascotProgression; }

    void Start() override { UpdateNotification(); }
    void OnEnable() override;
    void OnDisable() override { m_subscriptions.Clear(); }

private:
    bool Ready() const;
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    void OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e);
    void OnTrophyTierUpdate(const GameEvents::TrophyTierUpdateEvent& e);
    void OnMascotLevel(const Mascot::UpdateMascotLevelEvent& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);

    Progress::IPlayerService* m_playerService = nullptr;
    std::string m_mascotId;
    const VModules::GameConfiguration::ConfigLoader::Mascots* m_mascot = nullptr;
    std::string m_trophyId;
    const VModules::GameConfiguration::ConfigLoader::Trophies* m_trophy = nullptr;
    bool m_waitingShowMascotProgression = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu

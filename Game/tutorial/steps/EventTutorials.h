#pragma once
// Feature steps that start or end on a game event: a mascot previewed from the
// collection, the first placed mascot, the first visible photo booth, the first
// space decoration unlocked and the first look at the space entrance's
// upgrades. The collection and placement steps run beside the other steps.
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "Game/tutorial/steps/TutorialArrow.h"
#include "Game/types/MenuElement.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Engine { class GameObject; class Transform; }
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Session { class ParkSession; }
namespace Bustlefield::ParkBuildings { class Building; class PhotoBooth; class DecorationNotification; }
namespace GameEvents {
struct PreviewMascot;
struct MascotPlaced;
struct PhotoBoothStateChanged;
struct ParkInitialised;
struct BuildingUnlocked;
struct BuildingInitialized;
struct OnEmotionTutorialIndex;
struct OpenMenuRequest;
}  // namespace GameEvents

namespace Bustlefield::Tutorial {

// Waits for the player to place a mascot from the collection's preview.
class MascotCollectionTutorialProcessor : public TutorialProcessor {
public:
    static constexpr const char* kWinterParkId = "winter";
    MascotCollectionTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                      Progress::IPlayerService* playerService);
    bool CanStart() override;
    bool IsBlocking() override { return false; }
    void Setup() override;
    void Terminate() override;
    void OnPreviewMascot(const GameEvents::PreviewMascot& e);

private:
    Popups::ModalManager* m_modalManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// Frames the first mascot placed in the park.
class MascotPlacementTutorialProcessor : public TutorialProcessor {
public:
    MascotPlacementTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config);
    bool CanStart() override;
    bool IsBlocking() override { return false; }
    void Process() override;
    void Setup() override;
    void Terminate() override;
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }

private:
    Engine::Ref<Engine::GameObject> m_placedMascot;
    std::string m_placedPicture;  // the placed mascot's preview icon: the guide pictures the mascot placed
    Popups::ModalManager* m_modalManager = nullptr;
    Config* m_config = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// Frames the first photo booth a ride shows.
class PhotoBoothTutorialProcessor : public TutorialProcessor {
public:
    PhotoBoothTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config);
    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    void OnPhotoBoothStateChanged(const GameEvents::PhotoBoothStateChanged& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool HasPhotoBooth();
    bool PopupRequested() const { return m_tutorialPopupRequested; }

private:
    Popups::ModalManager* m_modalManager = nullptr;
    Config* m_config = nullptr;
    Engine::Ref<ParkBuildings::PhotoBooth> m_photoBooth;
    std::vector<Engine::Ref<ParkBuildings::PhotoBooth>> m_activePhotoBooths;
    VEventManager::Subscriptions m_subscriptions;
};

// The first space decoration the player unlocks.
class SpaceDecorationsProcessor : public TutorialProcessor {
public:
    SpaceDecorationsProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager,
                              Progress::IPlayerService* playerService);
    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    bool CheckUnlockBuilding(const std::string& id) const;
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnBuildingUnlocked(const GameEvents::BuildingUnlocked& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool TargetUnlocked() const { return m_targetUnlocked; }

private:
    Config* m_config = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_targetUnlocked = false;
    VEventManager::Subscriptions m_subscriptions;
};

// The space entrance's upgrades: the player's first tap on the entrance opens this step instead of its panel;
// the popup's first page points at the entrance, the second at the lowest food stand, and closing it opens the
// panel.
class SpaceEntranceUpgradesProcessor : public TutorialProcessor {
public:
    static constexpr Engine::Vector3 kEntranceArrowOffset{0, 4, 0};
    static constexpr Engine::Vector3 kFoodStandArrowOffset{0, 3, 0};

    SpaceEntranceUpgradesProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager,
                                   Progress::IPlayerService* playerService, ParkBuildings::Entrance* entrance,
                                   Session::ParkSession* session);
    // The request is for the upgrade panel of the configured entrance building.
    static bool ShouldOpenTutorial(Menu::MenuElement elementId, const Config* config, Session::ParkSession* session);
    // The menu controller opens nothing while this answers true.
    static bool ShouldIgnoreMenu(Menu::MenuElement elementId, const Config* config, Session::ParkSession* session);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    bool SpecialConditionSatisfied() const;
    void ShowArrow(Engine::Transform* target, Engine::Vector3 offset);
    void HideArrow();

    void OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e);
    void OnBuildingInitialized(const GameEvents::BuildingInitialized& e);
    void OnEmotionTutorialIndex(const GameEvents::OnEmotionTutorialIndex& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    ParkBuildings::Building* FoodStand() const { return m_foodStand.Get(); }
    Engine::GameObject* Arrow() const { return m_arrow.Current(); }

private:
    Config* m_config = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Session::ParkSession* m_session = nullptr;
    bool m_targetMenuOpened = false;
    TutorialArrow m_arrow;
    Engine::Ref<ParkBuildings::Entrance> m_entrance;
    Engine::Ref<ParkBuildings::Building> m_foodStand;
    Engine::Ref<ParkBuildings::DecorationNotification> m_lastBuildingNotification;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

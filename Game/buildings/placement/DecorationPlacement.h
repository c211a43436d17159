#pragma once
// The placement step of a freely placed object: the confirm and cancel
// panel of a new copy taken from the build menu or from storage, what
// confirming costs and grants, and the record of the placed object in the
// park's save.
//
// Confirming a building runs the placing action (Game/actions/PlaceDecoration):
// free for a first free building or a stored copy, otherwise the building's
// current price in the park's currency of its type, with a first placement's
// stars in the main park. A shortage opens the lack-of-currency popup with the
// action, and the placement stays open. When BuildingPlaced names the object
// (from here or from the popup) it snaps to its cell and the panel hides.
// Cancelling throws the copy away. Mascots confirm for free with stars by rarity and save "摆放吉祥物";
// trophies with tier × 200 − 200 stars (the tier of the trophy's saved
// progression) and save "放置奖杯".
//
// Lifetime: created hidden → ShowPlacementConfirmation (one frame after the
// copy is made) → confirmed (stays) or cancelled (destroyed). Main thread only.
#include <cstdint>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/types/BuildingType.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/Rarity.h"
#include "Game/ui/TapSubscriptions.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"

class Config;
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::GameConfiguration::ConfigLoader { class Buildings; class Mascots; class Trophies; }
namespace Bustlefield::Progress { class IPlayerService; class ParkData; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; class BuildingInfo; }
namespace Bustlefield::Visitors { class EmotionManager; class EmotionSummaryData; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Engine::UI { class Text; }
namespace GameEvents { struct CurrencyChanged; struct BuildingPlaced; struct MascotPlaced; struct TrophyPlacedEvent; }

namespace Bustlefield::ParksSystem {

class DraggableDecoration;

// The confirm and cancel buttons shown under a copy being placed, and the
// plate that names the moods the building affects.
class PlacementConfirmation : public Engine::Behaviour {
public:
    VModules::Buttons::VButtonUI* confirmButton = nullptr;
    VModules::Buttons::VButtonUI* cancelButton = nullptr;
    Engine::GameObject* emotionPlate = nullptr;
    Engine::UI::Text* emotionText = nullptr;  // one line per mood the building changes
    Engine::GameObject* panel = nullptr;  // shown while the placement waits

    // The plate shows only with a summary that is not empty; the panel can sit at its bottom position.
    void Init(const Visitors::EmotionManager* emotionManager, const Visitors::EmotionSummaryData* summary, bool moveToBottom);
    bool IsEmotionPlateShown() const;
    void Show(bool show);
    bool IsShown() const;
    void SetConfirmEnabled(bool enabled);
    bool IsConfirmEnabled() const;

    // A panel built in code under `parent`: a canvas with the two buttons, hidden.
    static PlacementConfirmation* Build(Engine::Transform* parent);
    // How many listeners play the cancel's sound (one, however often the panel is set up).
    int CancelSoundListeners() const { return m_cancelSoundListener ? 1 : 0; }

private:
    int m_cancelSoundListener = 0;
};

class DecorationPlacement : public Engine::Behaviour, public Engine::DI::Injectable<DecorationPlacement> {
public:
    using Buildings = VModules::GameConfiguration::ConfigLoader::Buildings;
    using Mascots = VModules::GameConfiguration::ConfigLoader::Mascots;
    using Trophies = VModules::GameConfiguration::ConfigLoader::Trophies;

    // ---- set on the object ----
    PlacementConfirmation* m_confirmation = nullptr;  // built in code at the first showing when none is set
    bool m_isMascot = false;
    bool m_isTrophy = false;
    // The building's (or mascot's) id; the object's building id when empty.
    std::string m_id;
    Engine::Transform* m_starPos = nullptr;  // where the star label rises; the object itself when empty

    bool IsActive = false;

    void Construct(ParkBuildings::IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Currencies::IPlayerCurrencyManager* playerCurrencyManager, Actions::IPlayerActions* actions);
    // Each service on its own: a copy without the ledger still records and cancels.
    void InjectFrom(Engine::DI::Container& container) override;

    // The id the current park uses for this object's building (mapped once).
    const std::string& GetBuildingId();
    const std::string& BuildingId() { return GetBuildingId(); }
    DraggableDecoration* Draggable() const { return m_draggable; }

    void ShowPlacementConfirmation();
    void HidePlacementConfirmation();
    void OnConfirm();
    void OnCancel();
    void UpdateConfirmButtonState();
    // "+amount" rising from position + (0, 2, 0).
    void PlayIncomeAnimation(Engine::Vector3 position, int64_t amount);

    // Stars of a first placement in the main park.
    static int32_t MascotStars(Gacha::Rarity rarity);
    static int32_t TrophyStars(int32_t tier) { return tier * 200 - 200; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    void OnTrophyPlaced(const GameEvents::TrophyPlacedEvent& e);

private:
    const ParkBuildings::BuildingInfo* FindBuilding();
    const Mascots* FindMascot() const;
    const Trophies* FindTrophy() const;
    void OnTrophySuccess(const Trophies& trophy);
    Progress::ParkData* CurrentParkData() const;
    bool InMainPark() const;
    // Adds the id to the park's addStarBuilds and grants the stars, once per id, in the main park only.
    void GrantFirstPlacementStars(const std::string& id, int64_t stars);
    void OnBuildingConfirmed();
    void OnMascotSuccess(const Mascots& mascot);
    void SavePosition();
    void AddDecorationEntry(const std::string& templateName);
    void PrepareConfirmation();
    void AttachButtons();
    void DetachButtons();

    const Config* Configuration() const;

    DraggableDecoration* m_draggable = nullptr;
    const Config* m_config = nullptr;  // the configuration holder of the context
    Sound::ISoundPlayer* m_sounds = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;  // a building's confirmation places through the placing action
    bool buildingIdChecked = false;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    bool m_listenersAdded = false;
    bool m_confirmable = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

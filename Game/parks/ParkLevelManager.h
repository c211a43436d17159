#pragma once
// The level scene's last service: announces the level's key objects, marks
// the end of the loading stages, and decides which special-park popup shows
// when a level starts or a special park's countdown ends. It lets the park
// session forget a selected or followed visitor that leaves the park (the
// pooled visitor object lives on, so its weak handle would not).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/OfferEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/visitors/VisitorEvents.h"

namespace Qn { class IStatisticsReports; }

namespace Bustlefield {
class IAsyncProcessor;
namespace Progress { class IPlayerService; }
namespace Clock { class IServerTimerManager; }
namespace Popups { class ModalManager; }
namespace Lifecycle { class IParkLogicControl; }
namespace ParkBuildings { class Building; class Entrance; class WishingWell; }
namespace Mascot { class Mascot; }
namespace Visitors { class VisitorGeneric; class CountVisitors; }
namespace Shops { class PiggyBank; }
namespace ParkFeatures { class BigShow; class FireworksFestival; }
namespace Gacha { class PedestalBuildingGachaBox; }
namespace Session { class ParkSession; }
}  // namespace Bustlefield
namespace GameEvents { struct OffersAvailableInSessionProcessedEvent; struct ParkExpanded; struct ParkStoppedEvent; struct VisitorExitedPark; struct VisitorForgotten; }
namespace Bustlefield::Popups { struct PopupNotShown; struct PopupStatusHidden; struct PopupRequestRefused; }

namespace Bustlefield::ParksSystem {

class IParksManager;
class IParksLoader;

// The level's wishing wells, as the level manager asks for them.
class IWishingWellsInstanceProvider {
public:
    virtual ~IWishingWellsInstanceProvider() = default;
    // The first well whose tutorial-trigger flag is set, or null.
    virtual ParkBuildings::WishingWell* TutorialWishingWell() = 0;
};

// The level's key objects, announced once its services are up. Absent objects are null.
struct SetupLevelParkEvent {
    ParkBuildings::Entrance* entrance{};
    ParkBuildings::WishingWell* wishingWell{};
    Shops::PiggyBank* piggyBank{};
    ParkFeatures::BigShow* bigShow{};
    ParkFeatures::FireworksFestival* fireworksFestival{};
    Gacha::PedestalBuildingGachaBox* pedestalBuildingGachaBox{};
    Visitors::CountVisitors* countVisitors{};
};

class ParkLevelManager {
public:
    struct Dependencies {
        Progress::IPlayerService* playerService = nullptr;
        IParksManager* parksManager = nullptr;
        Clock::IServerTimerManager* serverTimerManager = nullptr;
        IParksLoader* parksLoader = nullptr;
        Lifecycle::IParkLogicControl* gameManager = nullptr;
        IWishingWellsInstanceProvider* wishingWells = nullptr;
        IAsyncProcessor* asyncProcessor = nullptr;
        Popups::ModalManager* modalManager = nullptr;
        Visitors::CountVisitors* countVisitors = nullptr;
        ParkFeatures::FireworksFestival* fireworksFestival = nullptr;
        // The level's entrance and its first big show (either may be absent), for the level's tutorial steps.
        ParkBuildings::Entrance* entrance = nullptr;
        ParkFeatures::BigShow* bigShow = nullptr;
        Gacha::PedestalBuildingGachaBox* pedestalBuildingGachaBox = nullptr;
        // The main park's piggy bank (absent in other parks).
        Shops::PiggyBank* piggyBank = nullptr;
        Session::ParkSession* session = nullptr;
        Qn::IStatisticsReports* reports = nullptr;  // the publisher's statistics
    };
    explicit ParkLevelManager(Dependencies deps) : m_deps(deps) {}
    ~ParkLevelManager();
    void Initialize();
    void Dispose();

    int32_t TotalVisitorsWithActiveLikes = 0;
    int32_t CurrentNumOfVisitors = 0;

private:
    void CheckParkPopupToShow();
    // The tutorial's first step (building the first ride) is in the save.
    bool BuiltFirstRide() const;
    void ShowSpecialParkResults();
    bool IsParkOpenedAndNotVisited(const std::string& parkId) const;
    Engine::Routine DelayedLoadSpecialParkUIWelcome(std::string parkId, std::weak_ptr<bool> alive);
    void StartDelayedWelcome(const std::string& parkId);
    void OnParkExpanded(const GameEvents::ParkExpanded&) {}
    void OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e);
    // A ghost gone through the exit shop or vanished: the followed-visitor records let it go.
    void OnVisitorForgotten(const GameEvents::VisitorForgotten& e);
    void OnOffersProcessed(const GameEvents::OffersAvailableInSessionProcessedEvent&) { CheckParkPopupToShow(); }
    void OnParkStopped(const GameEvents::ParkStoppedEvent&) { m_parkStopped = true; }
    // The results could not be shown: the park must not stay stopped waiting for them.
    void OnPopupNotShown(const Popups::PopupNotShown& e);
    // The results popup hid or was refused: a later check may ask for it again.
    void OnPopupHidden(const Popups::PopupStatusHidden& e);
    void OnPopupRefused(const Popups::PopupRequestRefused& e);
    void OnAnnouncementCountdownFinished(const std::string& parkId);
    void OnCountdownFinished(const std::string& parkId);
    std::string SavedCurrentParkId() const;

    Dependencies m_deps;
    bool m_parkStopped = false;
    bool m_specialParkWelcomePopupShowed = false;
    // This special park's level has asked for its first visit's goals popup: the level's set-up and
    // the session's offers both check, and a second request would be refused while the first shows.
    bool m_specialParkGoalsAsked = false;
    // The results popup was asked for and has not hidden yet. The claim's end of
    // the park raises a new wave of offers before the park is cleared; its check
    // would find the close condition still holding and ask a second time.
    bool m_resultsAsked = false;
    std::optional<Engine::RoutineHandle> m_welcomeRoutine;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

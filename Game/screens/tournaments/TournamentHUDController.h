#pragma once
// The HUD's leaderboard button: shown in a special park while its tournament
// runs and the tournament's tutorial step is done; hidden everywhere else
// (the main park included) and after the finish. A tap reports the player's
// rank as last computed and opens the leaderboard.
#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/progression/TournamentEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace GameEvents { struct TournamentStarted; struct TournamentFinished; struct ParkInitialised; struct TutorialFinished; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class IParksManager; }

namespace Bustlefield::Tournaments {

class ITournamentsManager;

class TournamentHUDController : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    Engine::GameObject* m_tournamentButton = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;

    static TournamentHUDController* Build(Engine::Transform* hud);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(ITournamentsManager* tournaments, ParksSystem::IParksManager* parksManager, Progress::IPlayerService* playerService);

    void ToggleHUDButton(bool state);
    bool Shown() const;
    void OnButtonTap();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void OnTournamentStarted(const GameEvents::TournamentStarted& e);
    void OnTournamentFinished(const GameEvents::TournamentFinished& e);
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);

    ITournamentsManager* m_tournaments = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_listening = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tournaments

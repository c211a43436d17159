#pragma once
// Popup::TournamentRewards: the finished tournament's result. The final rank
// with a glow coloured by rank, one tile per reward of the rank as configured
// (those already handed out marked claimed: the first ones of the list), the
// podium's trophy, and the park's header and plate. Its request carries
// "userRank", "pendingRewards" and, for ranks 1 to 3, "trophyReward".
// Closing it raises ProvideTournamentRewards: the hand-out begins.
#include <memory>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/screens/tournaments/TournamentPalettes.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

class TrophiesKeyArtSpriteLists;
namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsViewFactory; class VisualRewardElement; }
namespace Bustlefield::ParksSystem { class IParksManager; }
namespace Bustlefield::ParkTrophies { class ITrophiesManager; }

namespace Bustlefield::Tournaments {

class ITournamentsManager;

class TournamentRewardsPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/TournamentRewardsPopup";

    Engine::GameObject* m_spaceHeader = nullptr;
    Engine::GameObject* m_spookyHeader = nullptr;
    Engine::GameObject* m_spacePlate = nullptr;
    Engine::GameObject* m_spookyPlate = nullptr;
    Engine::Transform* m_rewardsContainer = nullptr;
    Engine::Vector2 m_rewardsSize{130, 130};
    Engine::UI::Text* m_rankText = nullptr;
    Engine::UI::Image* m_rankGlow = nullptr;
    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    Engine::GameObject* m_trophyContainer = nullptr;
    Engine::UI::Image* m_trophyImage = nullptr;
    TournamentPalettes m_palettes = TournamentPalettes::Defaults();

    TournamentRewardsPopup() { type = Popups::Popup::TournamentRewards; }
    static TournamentRewardsPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    const std::vector<Rewards::VisualRewardElement*>& Tiles() const { return m_tiles; }
    bool ConfirmBound() const { return !m_taps.Empty(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SetGlow(int32_t rank);

    ITournamentsManager* m_tournaments = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Rewards::IRewardsViewFactory* m_rewardViews = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    ParkTrophies::ITrophiesManager* m_trophies = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_trophyArt;
    std::vector<Rewards::VisualRewardElement*> m_tiles;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Tournaments

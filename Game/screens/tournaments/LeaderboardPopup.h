#pragma once
// Popup::Leaderboard: the running tournament's ranked list. A headline for
// the tournament's park, the player's park currencies, one row per competitor
// (rank, name, score; the podium's rewards and trophy), reward tiles by rank
// and plates that describe the rewards of rank groups. Two layouts: the
// header-static one and the full-scrollable one; the tournament's display
// type picks one (Mixed: full-scrollable while the player is on the podium).
// Each showing recomputes the scores and ranks (once for the rows, once for
// their colours). The info button shows the tournament's tutorial again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/types/TournamentInfo.h"
#include "Game/screens/tournaments/TournamentPalettes.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

class TrophiesKeyArtSpriteLists;
namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class TournamentCompetitor; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Rewards { class IRewardsManager; class IRewardsViewFactory; }
namespace Bustlefield::ParkTrophies { class ITrophiesManager; }

namespace Bustlefield::Tournaments {

class ITournamentsManager;

// The services the rows, plates and tiles read.
struct LeaderboardServices {
    ITournamentsManager* tournaments = nullptr;
    Rewards::IRewardsManager* rewards = nullptr;
    Rewards::IRewardsViewFactory* rewardViews = nullptr;
    ParkTrophies::ITrophiesManager* trophies = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> trophyArt;
};

// One row of the list.
class TournamentCompetitorUI : public Engine::Behaviour {
public:
    Engine::GameObject* m_userBackground = nullptr;  // shown for the player
    Engine::UI::Image* m_botBackground = nullptr;    // shown for an opponent; takes the plate colour
    Engine::GameObject* m_rankIconContainer = nullptr;  // the podium star, ranks 1 to 3
    Engine::UI::Image* m_starIconFront = nullptr;
    Engine::UI::Image* m_starIconBackground = nullptr;
    Engine::UI::Text* m_rankText = nullptr;
    Engine::UI::Text* m_nameText = nullptr;
    Engine::UI::Text* m_experienceText = nullptr;
    Engine::UI::Image* m_trophyImage = nullptr;
    Engine::Transform* m_dynamicRewardsContainer = nullptr;
    Engine::Vector2 m_rewardsSize{70, 70};

    static TournamentCompetitorUI* Build(Engine::Transform* parent, int index);
    void SetCompetitorElements(const Progress::TournamentCompetitor& competitor, const Progression::TournamentRankInfo* rankInfo,
                               const LeaderboardServices& services);
    void SetCompetitorRewards(const Progression::TournamentRankInfo* rankInfo, const LeaderboardServices& services);
    void SetCompetitorTrophy(int32_t rank, const LeaderboardServices& services);
    void SetColors(Engine::Color plateColor, Engine::Color textColor, Engine::Color starFrontColor, Engine::Color starBackgroundColor);
};

// A plate that names the rewards of one rank.
class TournamentRewardDescription : public Engine::Behaviour {
public:
    int32_t m_rankToGetRewardsFrom = 1;
    Engine::UI::Text* m_rewardDescriptionText = nullptr;
    Engine::UI::Image* m_plate = nullptr;
    Engine::UI::Image* m_shadow = nullptr;

    // "{0} Gold + 50 Gems": each reward's text, a currency reward's format filled with its short amount.
    void Setup(const LeaderboardServices& services);
    void SetPlateColor(Engine::Color plateColor, Engine::Color shadowColor);
};

// The reward tiles of one rank.
struct RankRewards {
    int32_t m_rank = 1;
    Engine::Transform* m_rewardsContainer = nullptr;
    Engine::Vector2 m_rewardsSize{115, 115};

    void SetRewards(const LeaderboardServices& services, const std::vector<std::string>& rewardIds) const;
};

// One layout of the list.
struct Classification {
    Engine::GameObject* m_classificationContainer = nullptr;
    std::vector<TournamentRewardDescription*> m_rewardDescriptions;
    std::vector<RankRewards> m_rankRewards;
    std::vector<TournamentCompetitorUI*> m_competitors;

    void ToggleContainer(bool active, const LeaderboardServices& services) const;
    void SetRewardsDescriptionPlateColors(const LeaderboardColorPalette& palette) const;
};

class LeaderboardPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/LeaderboardPopup";
    static constexpr int kRows = 20;

    Classification m_headerStaticClassification;
    Classification m_fullScrollableClasification;
    std::vector<Engine::UI::Image*> m_shadows;
    std::vector<Engine::UI::Text*> m_headerTexts;
    Engine::UI::Text* m_headline = nullptr;
    Engine::UI::Text* m_softCurrency = nullptr;
    Engine::UI::Text* m_hardCurrency = nullptr;
    Engine::UI::Text* m_specialCurrency = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_infoButton = nullptr;
    TournamentPalettes m_palettes = TournamentPalettes::Defaults();

    LeaderboardPopup() { type = Popups::Popup::Leaderboard; }
    static LeaderboardPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(const LeaderboardServices& services, Currencies::IPlayerCurrencyManager* currencies);

    // The layout in use after the last show; null when no tournament ran.
    const Classification* InUse() const { return m_classification; }
    void OnClose();
    void OnInfo();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void BuildCompetitors(const Progression::TournamentInfo& info);
    void ColourRows();
    const TournamentParkPalettes* ParkPalettes() const;

    LeaderboardServices m_services;
    Currencies::IPlayerCurrencyManager* m_currencies = nullptr;
    const Classification* m_classification = nullptr;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Tournaments

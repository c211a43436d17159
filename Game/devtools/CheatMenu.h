#pragma once
// The developers' cheat menu: the version line, the money and bankrupt
// cheats, the lost-connection and maintenance popups, typed cheat commands
// and the pages of further cheats (CheatPages.h). It exists only in a
// developer build (the packaged CustomConfig.xml says <debug>1</debug>): the
// parks' scene builds it then and never otherwise, and F2 opens and closes it
// (CheatMenuKey). Every cheat acts through the public services and the event
// bus; currency changes carry the reason Cheat. Main thread only.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/devtools/CheatPages.h"

namespace Bustlefield {
namespace Currencies { class IPlayerCurrencyManager; }
namespace Rewards { class IRewardsManager; }
namespace Popups { class PopupController; }
namespace Performance { class FPSManager; }
namespace UIWidgets { class CurrencyUIChanger; }
}  // namespace Bustlefield

namespace Bustlefield::Devtools {

// A typed command split as the menu reads it: at every single blank (two
// blanks make an empty word), the first word lower-cased, the second the argument.
struct CheatCommand {
    std::string word;
    std::string argument;
    bool hasArgument = false;
};
CheatCommand SplitCheatCommand(const std::string& text);

// Whether the packaged custom configuration marks a developer build.
bool DeveloperBuild();

class CheatMenu : public Engine::Behaviour, public Engine::DI::Injectable<CheatMenu> {
public:
    Engine::UI::Text* m_version = nullptr;
    Engine::GameObject* m_mainGroup = nullptr;
    CheatDebugInfoGroup* m_cheatDebugInfoGroup = nullptr;
    CheatGachaGroup* m_cheatGachaGroup = nullptr;
    CheatVisitorsGroup* m_cheatVisitorsGroup = nullptr;
    CheatOffersTopGroup* m_cheatOffersAndPopupsGroup = nullptr;
    CheatMascotsGroup* m_cheatMascotsGroup = nullptr;
    CheatLoginGroup* m_cheatLoginThirdPartyGroup = nullptr;
    CheatAttractionsGroup* m_cheatAttractionsGroup = nullptr;
    CheatBuildingsGroup* m_cheatBuildingsGroup = nullptr;
    CheatTournamentsGroup* m_cheatTournamentsGroup = nullptr;
    CheatPerformanceGroup* m_rnCheatPerformanceGroup = nullptr;

    // The menu (closed) and its key under a canvas of its own over every popup layer.
    static CheatMenu* Build();

    void Construct(Config* config, Clock::IServerTimerManager* serverTimerManager, Gacha::IGachaService* gachaService,
                   Progress::IPlayerService* playerService, Currencies::IPlayerCurrencyManager* currencyManager,
                   ParkBuildings::IBuildingsManager* buildingsManager, Visitors::EmotionManager* emotionManager,
                   ParksSystem::IParksManager* parksManager, ParksSystem::IParksLoader* parksLoader,
                   ParkFeatures::IParkTokensService* parkTokensService, Online::IFriendReferralManager* friendReferralManager,
                   Shops::IOffersService* offersService, ParkReport::IParkReportManager* parkReportManager,
                   IAsyncProcessor* routineRunner, Tasks::ITaskBoardManager* taskBoardManager,
                   Tournaments::ITournamentsManager* tournamentsManager, Rewards::IRewardsManager* rewardsManager,
                   Session::ParkSession* session, Popups::PopupController* gamePopups,
                   Mascot::IMascotsManager* mascotsManager, ParkTrophies::ITrophiesManager* trophiesManager,
                   Tasks::IPassManager* passManager, LocalizationMgr::ILocalizationManager* localizationManager);

    void Start() override;
    void OnDestroy() override;

    // Opens the menu when closed, closes it when open.
    void Toggle();
    bool IsOpen() const;

    void MoneyCheat();
    void Bankrupt();
    void BankruptSoftCurrency();
    void BankruptHardCurrency();
    void SpendGemsCheat();
    void OnLoseConnectionButtonClicked();
    void OnMaintenanceButtonClicked();
    void OnCustomCheat(const std::string& text);

    // The commands the menu offers as buttons (they run through OnCustomCheat).
    const std::vector<std::string>& PresetCommands() const { return m_presetCommands; }

private:
    struct Entry {
        VModules::Buttons::VButtonUI* button;
        std::function<void()> action;
    };
    void BuildMainPage(Engine::Transform* parent);
    VModules::Buttons::VButtonUI* MainButton(const std::string& name, const std::string& label, std::function<void()> action);

    std::vector<Entry> m_entries;
    std::vector<std::string> m_presetCommands;
    int m_nextCell = 0;
    Config* m_config = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Gacha::IGachaService* m_gachaService = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencyManager = nullptr;
    UIWidgets::CurrencyUIChanger* m_spendGemsWatcher = nullptr;  // the spend button's balance watcher
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    ParksSystem::IParksLoader* m_parksLoader = nullptr;
    ParkFeatures::IParkTokensService* m_parkTokensService = nullptr;
    Online::IFriendReferralManager* m_friendReferralManager = nullptr;
    Shops::IOffersService* m_offersService = nullptr;
    ParkReport::IParkReportManager* m_parkReportManager = nullptr;
    IAsyncProcessor* m_routineRunner = nullptr;
    Tasks::ITaskBoardManager* m_taskBoardManager = nullptr;
    Tournaments::ITournamentsManager* m_tournamentsManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Session::ParkSession* m_session = nullptr;
    Popups::PopupController* m_gamePopups = nullptr;
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    ParkTrophies::ITrophiesManager* m_trophiesManager = nullptr;
    Tasks::IPassManager* m_passManager = nullptr;
    LocalizationMgr::ILocalizationManager* m_localizationManager = nullptr;
};

// F2 opens and closes the menu, in a developer build only (the flag is read at each press).
class CheatMenuKey : public Engine::Behaviour {
public:
    CheatMenu* m_menu = nullptr;
    void Update() override;
};

// "Visitors: <count>": the visitors the save has counted, each physics step.
class VisitorsCounter : public Engine::Behaviour, public Engine::DI::Injectable<VisitorsCounter> {
public:
    Engine::UI::Text* m_text = nullptr;
    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }
    void FixedUpdate() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
};

// "FPS: <now> (avg: <average>)", written on every tenth frame.
class FPSMeter : public Engine::Behaviour {
public:
    Performance::FPSManager* m_fpsManager = nullptr;
    Engine::UI::Text* m_text = nullptr;
    void Update() override;
};

// The park report's headline figures over the park; shown and hidden by
// CheatParkReportShowStatsEvent. The report's own update hook belongs to the
// trophies, so the label reads the report twice a second of frames while shown.
class DebugParkReportStatsView : public Engine::Behaviour, public Engine::DI::Injectable<DebugParkReportStatsView> {
public:
    Engine::UI::Text* m_parkReportStatsText = nullptr;
    void Construct(ParkReport::IParkReportManager* parkReportManager) { m_parkReportManager = parkReportManager; }
    void Awake() override;
    void OnDestroy() override { m_subscriptions.Clear(); }
    void Update() override;
    void OnParkReportUpdated();

private:
    ParkReport::IParkReportManager* m_parkReportManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Devtools

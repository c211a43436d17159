/*
 * Builds the cheat menu and its overlays in code, and turns taps and short text commands into
 * calls on the game's managers. Build creates the objects, Construct stores the services, and
 * Start brings the two together: it hands the services to the pages, adds the preset command
 * buttons and connects the taps. Main page buttons and presets share one grid and one list,
 * m_entries, which holds each action until Start connects it.
 */
#include "Game/devtools/CheatMenu.h"
#include "Game/devtools/DebugOverlays.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/ApplicationSettings.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/services/performance/FPSManager.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/devtools/DevtoolsEvents.h"
#include "Game/economy/RewardsManager.h"
#include "Game/parks/IParksLoader.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/progression/report/IParkReportManager.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/PopupParts.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Devtools {

using Currencies::Currency;
using Currencies::CurrencyReason;
using VEventManager::EventManager;

namespace {
constexpr const char* kTag = "Cheats";
// Over every popup layer of the game and the system.
constexpr int kCanvasSortingOrder = 960;
// MoneyCheat and Bankrupt both walk this list, so a currency left out of it is touched by neither.
constexpr Currency kAllCurrencies[] = {Currency::Gold,    Currency::Gems,       Currency::Emeralds, Currency::Cash,
                                       Currency::Special, Currency::WinterCash, Currency::Star};
constexpr int64_t kMoneyCheatAmount = 1000000000;
// Feeds the button's label, the price that decides when it is offered, and the spend itself, so
// the three always agree.
constexpr int64_t kSpendGemsCheatAmount = 100;

// G needs a Build that takes the root's transform. As the holder and the panel are separate
// objects, hiding the panel doesn't switch off the page's component.
template <class G>
G* AddPage(const char* name, Engine::GameObject* root) {
    auto* holder = Engine::UI::CreateUIObject(name, root->transform());
    auto* page = holder->AddComponent<G>();
    page->Build(root->transform());
    return page;
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A whole decimal number with an optional sign that fills the text.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    // The next test then refuses a text that is nothing but "+".
    if (*first == '+') ++first;
    if (first == text.data() + text.size()) return false;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
    // Both conditions are needed: "12a" converts to 12 but stops before the end of the text, and a
    // number too large for T reports an error although its digits were read to the end.
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Cuts at the first two spaces and drops what follows the second: "Gold 500 now" gives the word
// "gold" and the argument "500". Only the word is lowered; the argument keeps its case. A trailing
// space counts as an argument, so "gold " yields an empty one with hasArgument set.
CheatCommand SplitCheatCommand(const std::string& text) {
    CheatCommand command;
    const size_t first = text.find(' ');
    command.word = Lower(text.substr(0, first));
    if (first == std::string::npos) return command;
    const size_t second = text.find(' ', first + 1);
    // The length leaves out the space itself: with spaces at 4 and 8, as in "gold 500 now", it is
    // 8 - 4 - 1 = 3 characters from position 5.
    command.argument = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    command.hasArgument = true;
    return command;
}

// Looks the key up on every call, and only the exact text "1" counts; a different value means
// false.
bool DeveloperBuild() { return Qn::GlobalDate::getCustomConfigXmlByKey("debug") == "1"; }

// ---- building ----------------------------------------------------------------------------------

CheatMenu* CheatMenu::Build() {
    auto* canvas = Engine::UI::CreateCanvas("CheatMenuCanvas", kCanvasSortingOrder);
    // The overlays stay up while the menu is closed.
    auto* fps = Popups::AddText("FPSMeter", canvas->transform(), {420, 44}, {0, 0}, 24);
    auto* fpsRect = fps->GetComponent<Engine::UI::RectTransform>();
    // Anchors and pivot share the bottom right corner, so the position below is an inset from that
    // corner: 12 to the left and 12 up.
    fpsRect->anchorMin = fpsRect->anchorMax = fpsRect->pivot = {1, 0};
    fpsRect->anchoredPosition = {-12, 12};
    fps->alignment = Engine::UI::TextAnchor::MiddleRight;
    auto* meter = fps->gameObject()->AddComponent<FPSMeter>();
    meter->m_text = fps;
    meter->m_fpsManager = fps->gameObject()->AddComponent<Performance::FPSManager>();

    auto* visitors = Popups::AddText("VisitorsCounter", canvas->transform(), {420, 44}, {0, 0}, 24);
    auto* visitorsRect = visitors->GetComponent<Engine::UI::RectTransform>();
    visitorsRect->anchorMin = visitorsRect->anchorMax = visitorsRect->pivot = {1, 0};
    // The FPS label starts at 12 and is 44 high, so 56 places this one directly on top of it.
    // Changing that label's height or position means changing this number too.
    visitorsRect->anchoredPosition = {-12, 56};
    visitors->alignment = Engine::UI::TextAnchor::MiddleRight;
    visitors->gameObject()->AddComponent<VisitorsCounter>()->m_text = visitors;

    auto* stats = Popups::AddText("ParkReportStats", canvas->transform(), {900, 100}, {0, 0}, 24);
    auto* statsRect = stats->GetComponent<Engine::UI::RectTransform>();
    statsRect->anchorMin = statsRect->anchorMax = statsRect->pivot = {0, 0};
    statsRect->anchoredPosition = {12, 110};
    stats->alignment = Engine::UI::TextAnchor::LowerLeft;
    // The holder listens while the label itself is switched on and off.
    auto* statsHolder = Engine::UI::CreateUIObject("ParkReportStatsView", canvas->transform());
    auto* view = statsHolder->AddComponent<DebugParkReportStatsView>();
    view->m_parkReportStatsText = stats;
    // Hidden from the start; a CheatParkReportShowStatsEvent with show set brings it up.
    stats->gameObject()->SetActive(false);

    auto* root = Engine::UI::CreateUIObject("CheatMenu", canvas->transform());
    root->GetComponent<Engine::UI::RectTransform>()->Stretch();
    // Switched off here so that the menu starts closed. This is the object that Toggle flips and
    // IsOpen reads.
    root->SetActive(false);
    auto* menu = root->AddComponent<CheatMenu>();
    menu->BuildMainPage(root->transform());
    // Each page's component sits on its own holder; its panel goes under the menu's root.
    menu->m_cheatDebugInfoGroup = AddPage<CheatDebugInfoGroup>("CheatDebugInfoGroup", root);
    menu->m_cheatGachaGroup = AddPage<CheatGachaGroup>("CheatGachaGroup", root);
    menu->m_cheatVisitorsGroup = AddPage<CheatVisitorsGroup>("CheatVisitorsGroup", root);
    menu->m_cheatOffersAndPopupsGroup = AddPage<CheatOffersTopGroup>("CheatOffersTopGroup", root);
    menu->m_cheatMascotsGroup = AddPage<CheatMascotsGroup>("CheatMascotsGroup", root);
    menu->m_cheatLoginThirdPartyGroup = AddPage<CheatLoginGroup>("CheatLoginGroup", root);
    menu->m_cheatAttractionsGroup = AddPage<CheatAttractionsGroup>("CheatAttractionsGroup", root);
    menu->m_cheatBuildingsGroup = AddPage<CheatBuildingsGroup>("CheatBuildingsGroup", root);
    menu->m_cheatTournamentsGroup = AddPage<CheatTournamentsGroup>("CheatTournamentsGroup", root);
    menu->m_rnCheatPerformanceGroup = AddPage<CheatPerformanceGroup>("CheatPerformanceGroup", root);

    // The key handler hangs on the canvas and not under the menu's root. Beneath the root it would
    // be switched off together with the menu, and F2 could no longer open it.
    auto* key = Engine::UI::CreateUIObject("CheatMenuKey", canvas->transform());
    key->AddComponent<CheatMenuKey>()->m_menu = menu;
    // The menu's canvas stays only where the packaged configuration enables
    // debugging, and the menu's openings and closings go to the log.
    canvas->gameObject()->AddComponent<DebugObjectDeactivator>()->debugButton = key;
    root->AddComponent<SceneObjectFlowLogger>()->m_printSceneHierarchy = true;
    return menu;
}

// Puts the button in the next grid cell and stores its action in m_entries without connecting it.
// Start connects the stored actions in one loop, so a button added after that loop gets no action
// from it.
VModules::Buttons::VButtonUI* CheatMenu::MainButton(const std::string& name, const std::string& label,
                                                    std::function<void()> action) {
    constexpr int kColumns = 3;
    const int column = m_nextCell % kColumns, row = m_nextCell / kColumns;
    ++m_nextCell;
    // Subtracting 1 centres the three columns around x 0: cell 4 is column 1, row 1, and lands at
    // {0, 396}, while cell 3 lands at {-325, 396}.
    auto* button = Popups::AddButton(name.c_str(), m_mainGroup->transform(), label, {310, 72},
                                     {(column - 1) * 325.f, 480 - row * 84.f});
    m_entries.push_back({button, std::move(action)});
    return button;
}

void CheatMenu::BuildMainPage(Engine::Transform* parent) {
    m_mainGroup = Engine::UI::CreateUIObject("MainPage", parent);
    Popups::Place(m_mainGroup, {1000, 1500}, {0, 0});
    m_mainGroup->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.08f, 0.08f, 0.12f, 0.92f);
    Popups::AddText("Title", m_mainGroup->transform(), {600, 70}, {-150, 680}, 40)->SetText("Cheats");
    // Connected on the spot instead of through m_entries, and placed by hand, so it takes up no
    // grid cell.
    Popups::AddButton("CloseButton", m_mainGroup->transform(), "Close", {220, 70}, {360, 680})
        ->OnTap()
        .AddListener([this] { Toggle(); });
    // Stays without text until Start, which knows the configuration.
    m_version = Popups::AddText("Version", m_mainGroup->transform(), {940, 90}, {0, 580}, 26);

    MainButton("MoneyButton", "Money", [this] { MoneyCheat(); });
    MainButton("BankruptButton", "Bankrupt", [this] { Bankrupt(); });
    MainButton("BankruptGoldButton", "Bankrupt soft", [this] { BankruptSoftCurrency(); });
    MainButton("BankruptGemsButton", "Bankrupt hard", [this] { BankruptHardCurrency(); });
    // Spends gems as a purchase does (its reason, its report); offered only while the balance covers it.
    auto* spend = MainButton("SpendGemsButton", "Spend " + std::to_string(kSpendGemsCheatAmount) + " gems", [this] { SpendGemsCheat(); });
    spend->gameObject()->AddComponent<UIWidgets::VButtonCurrencyChanger>()->m_price = kSpendGemsCheatAmount;
    // Kept in a member because the currency manager isn't known while building; Start passes it
    // on.
    m_spendGemsWatcher = spend->gameObject()->AddComponent<UIWidgets::CurrencyUIChanger>();
    m_spendGemsWatcher->m_currency = Currency::Gems;
    // The page pointers are read at the tap, not now, which is why the main page can be built
    // before Build has filled them. The base Show then hides m_mainGroup, which Start gives each
    // page as its previous group.
    MainButton("DebugInfoButton", "Debug info", [this] { m_cheatDebugInfoGroup->Show(); });
    MainButton("GachaButton", "Gacha", [this] { m_cheatGachaGroup->Show(); });
    MainButton("VisitorsButton", "Visitors", [this] { m_cheatVisitorsGroup->Show(); });
    MainButton("MascotsButton", "Mascots", [this] { m_cheatMascotsGroup->Show(); });
    MainButton("LoginPartiesButton", "Login", [this] { m_cheatLoginThirdPartyGroup->Show(); });
    MainButton("OffersAndPopupsButton", "Offers & popups", [this] { m_cheatOffersAndPopupsGroup->Show(); });
    MainButton("AttractionsButton", "Attractions", [this] { m_cheatAttractionsGroup->Show(); });
    MainButton("BuildingsButton", "Buildings", [this] { m_cheatBuildingsGroup->Show(); });
    MainButton("TournamentsButton", "Tournaments", [this] { m_cheatTournamentsGroup->Show(); });
    MainButton("PhysicsButton", "Performance", [this] { m_rnCheatPerformanceGroup->Show(); });
    MainButton("LoseConnectionButton", "Lose connection", [this] { OnLoseConnectionButtonClicked(); });
    MainButton("MaintenanceButton", "Maintenance", [this] { OnMaintenanceButtonClicked(); });
    // Typed commands, offered as buttons: each runs through the command line as typed.
    m_nextCell = (m_nextCell + 2) / 3 * 3;
    Popups::AddText("CommandsTitle", m_mainGroup->transform(), {940, 60}, {0, 480 - (m_nextCell / 3) * 84.f}, 28)
        ->SetText("Commands");
    // Steps over the heading's row; the first preset from Start then gets cell 21, the left end of
    // row 7.
    m_nextCell += 3;
}

// Only stores the pointers, and has to come before Start, which passes them to the pages once. The
// cheats of the main page test a service for null before using it, so a missing one leaves that
// cheat without effect.
void CheatMenu::Construct(Config* config, Clock::IServerTimerManager* serverTimerManager, Gacha::IGachaService* gachaService,
                          Progress::IPlayerService* playerService, Currencies::IPlayerCurrencyManager* currencyManager,
                          ParkBuildings::IBuildingsManager* buildingsManager, Visitors::EmotionManager* emotionManager,
                          ParksSystem::IParksManager* parksManager, ParksSystem::IParksLoader* parksLoader,
                          ParkFeatures::IParkTokensService* parkTokensService,
                          Online::IFriendReferralManager* friendReferralManager, Shops::IOffersService* offersService,
                          ParkReport::IParkReportManager* parkReportManager, IAsyncProcessor* routineRunner,
                          Tasks::ITaskBoardManager* taskBoardManager, Tournaments::ITournamentsManager* tournamentsManager,
                          Rewards::IRewardsManager* rewardsManager, Session::ParkSession* session,
                          Popups::PopupController* gamePopups, Mascot::IMascotsManager* mascotsManager,
                          ParkTrophies::ITrophiesManager* trophiesManager, Tasks::IPassManager* passManager,
                          LocalizationMgr::ILocalizationManager* localizationManager) {
    m_passManager = passManager;
    m_localizationManager = localizationManager;
    m_mascotsManager = mascotsManager;
    m_trophiesManager = trophiesManager;
    m_config = config;
    m_serverTimerManager = serverTimerManager;
    m_gachaService = gachaService;
    m_playerService = playerService;
    m_currencyManager = currencyManager;
    m_buildingsManager = buildingsManager;
    m_emotionManager = emotionManager;
    m_parksManager = parksManager;
    m_parksLoader = parksLoader;
    m_parkTokensService = parkTokensService;
    m_friendReferralManager = friendReferralManager;
    m_offersService = offersService;
    m_parkReportManager = parkReportManager;
    m_routineRunner = routineRunner;
    m_taskBoardManager = taskBoardManager;
    m_tournamentsManager = tournamentsManager;
    m_rewardsManager = rewardsManager;
    m_session = session;
    m_gamePopups = gamePopups;
}

void CheatMenu::Start() {
    // Stays null without loaded configuration data; the label then shows an empty name and patch
    // 0.
    const auto* version = m_config && m_config->HasData() ? m_config->Version() : nullptr;
    m_version->SetText("Version:  (" + ApplicationSettings::buildNumber + ") \nConfig: " +
                       (version ? version->name : std::string()) + " (" + std::to_string(version ? version->patch : 0) + ")");

    if (m_spendGemsWatcher) m_spendGemsWatcher->Construct(m_currencyManager);
    Engine::GameObject* self = gameObject();
    // The element type is spelled out because the pages are of different classes, and a plain
    // braced list couldn't settle on one. Each gets the main page to return to and this menu's
    // object to close, so a new page has to be added here as well as in Build.
    for (CheatGroup* group : std::initializer_list<CheatGroup*>{
             m_cheatDebugInfoGroup, m_cheatGachaGroup, m_cheatVisitorsGroup, m_cheatMascotsGroup,
             m_cheatOffersAndPopupsGroup, m_cheatAttractionsGroup, m_cheatBuildingsGroup, m_cheatLoginThirdPartyGroup, m_cheatTournamentsGroup, m_rnCheatPerformanceGroup})
        group->Init(self, m_mainGroup);

    // Guards the calls that reach into the configuration's tables. Without data, the pages that
    // take a table get null, and the visitors page gets an empty list of mood stages.
    const bool configured = m_config && m_config->HasData();
    const auto* settings = configured ? m_config->SettingsConfig() : nullptr;
    m_cheatDebugInfoGroup->Setup(m_parksManager, m_passManager, m_parksLoader, m_parkTokensService, m_config, m_friendReferralManager, m_parkReportManager,
                                 m_routineRunner, m_taskBoardManager, m_playerService);
    // Used without a check, so the debug info page must have created this submenu by the time
    // Start runs.
    m_cheatDebugInfoGroup->m_cheatLocalisationMenuGroup->SetLocalizationManager(m_localizationManager);
    m_cheatGachaGroup->Setup(configured ? &m_config->GachaBoxes() : nullptr, m_serverTimerManager, m_gachaService,
                             m_playerService);
    m_cheatVisitorsGroup->Setup(m_emotionManager, settings ? settings->visitorMoodVisualStages : std::vector<int32_t>{});
    // The system popups are looked up by object name in the scene. If the object or its controller
    // is absent, this stays null and is passed on as null. Otherwise it points into the
    // controller, so it is good only for as long as that controller lives.
    const Popups::PopupInfoSettings* systemPopups = nullptr;
    if (auto* system = Engine::GameObject::Find("SystemPopups"))
        if (auto* controller = system->GetComponent<Popups::SystemPopupsController>())
            systemPopups = &controller->m_popupInfoSettings;
    m_cheatOffersAndPopupsGroup->Setup(configured ? &m_config->Offers() : nullptr, m_offersService,
                                       m_gamePopups ? &m_gamePopups->m_popupInfoSettings : nullptr, systemPopups);
    m_cheatMascotsGroup->Setup(m_mascotsManager, m_config, m_playerService, m_trophiesManager);
    m_cheatLoginThirdPartyGroup->Setup();
    m_cheatAttractionsGroup->Setup(configured ? &m_config->Buildings() : nullptr, m_playerService, m_buildingsManager, m_session);
    m_cheatBuildingsGroup->Setup(m_playerService, m_buildingsManager);
    m_cheatTournamentsGroup->Setup(m_tournamentsManager);
    m_rnCheatPerformanceGroup->Setup(m_session);

    // The commands a developer reaches for most, with the first box of the sheet to open.
    m_presetCommands = {"gold 100000", "gems 1000", "cash 100000", "star 100", "tokens 150"};
    // front() is undefined on an empty list, hence the second test. A first box with the id
    // "starter" would add the command "reward starter".
    if (configured && !m_config->GachaBoxes().empty()) m_presetCommands.push_back("reward " + m_config->GachaBoxes().front().id);
    // The lambda captures the command by value, so the button doesn't depend on m_presetCommands
    // afterwards. These presets run through the same parser as other command text.
    for (const auto& command : m_presetCommands)
        MainButton("Command " + command, command, [this, command] { OnCustomCheat(command); });

    // Has to come last: the loop connects the main page's buttons and the presets just added in a
    // single pass.
    for (auto& entry : m_entries) entry.button->OnTap().AddListener(entry.action);
}

// The stored actions capture this menu, so they are taken off the buttons before it goes. Clearing
// m_entries also drops the copies held here.
void CheatMenu::OnDestroy() {
    for (auto& entry : m_entries)
        if (entry.button) entry.button->OnTap().RemoveAllListeners();
    m_entries.clear();
}

// Flips only the menu's root and leaves the panels' own switches alone, so it doesn't choose which
// page is up.
void CheatMenu::Toggle() { gameObject()->SetActive(!gameObject()->activeSelf()); }

bool CheatMenu::IsOpen() const { return gameObject()->activeSelf(); }

// ---- main page cheats --------------------------------------------------------------------------

void CheatMenu::MoneyCheat() {
    // The amount is added to the balance and doesn't replace it: 50 gold becomes 1000000050. Star
    // is passed over.
    if (m_currencyManager)
        for (Currency currency : kAllCurrencies)
            if (currency != Currency::Star)
                m_currencyManager->ChangeCurrencyValue(currency, kMoneyCheatAmount, CurrencyReason::Cheat);
    Toggle();
}

void CheatMenu::Bankrupt() {
    // Each balance is cancelled by its own negative: 250 is changed by -250 and ends at 0. Unlike
    // MoneyCheat, this includes Star.
    if (m_currencyManager)
        for (Currency currency : kAllCurrencies)
            m_currencyManager->ChangeCurrencyValue(currency, -m_currencyManager->GetCurrency(currency), CurrencyReason::Cheat);
    Toggle();
}

void CheatMenu::SpendGemsCheat() {
    // Spends through TrySpendCurrency, which can refuse, instead of changing the balance directly.
    // The menu stays open afterwards, unlike after the other money cheats, so the button can be
    // tapped again.
    if (m_currencyManager && !m_currencyManager->TrySpendCurrency(Currency::Gems, kSpendGemsCheatAmount, CurrencyReason::Cheat))
        BFTLogger::LogError("[CheatMenu] the spend of " + std::to_string(kSpendGemsCheatAmount) + " gems was refused", kTag);
}

void CheatMenu::BankruptSoftCurrency() {
    if (m_currencyManager) {
        // The current park decides which currency is the soft one, so no currency is named here.
        // Only that one is emptied, where Bankrupt goes through the whole list.
        const auto& park = m_currencyManager->CurrentPark();
        m_currencyManager->ChangeCurrencyValue(park.SoftCurrency(), -park.SoftCurrencyAmount(), CurrencyReason::Cheat);
    }
    Toggle();
}

void CheatMenu::BankruptHardCurrency() {
    if (m_currencyManager) {
        const auto& park = m_currencyManager->CurrentPark();
        m_currencyManager->ChangeCurrencyValue(park.HardCurrency(), -park.HardCurrencyAmount(), CurrencyReason::Cheat);
    }
    Toggle();
}

void CheatMenu::OnLoseConnectionButtonClicked() {
    // Only asks for the popup; nothing in this handler touches the connection itself.
    EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{.popup = Popups::Popup::LoseConnection,
                                                                  .force = true,
                                                                  .popupReason = Popups::PopupReason::Connection,
                                                                  .metadata = nullptr,
                                                                  .forcedSiblingIndex = -1,
                                                                  .localpopup = false});
    Toggle();
}

void CheatMenu::OnMaintenanceButtonClicked() {
    // The same request as in OnLoseConnectionButtonClicked apart from the popup; Connection is
    // given as the reason here too.
    EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{.popup = Popups::Popup::Maintenance,
                                                                  .force = true,
                                                                  .popupReason = Popups::PopupReason::Connection,
                                                                  .metadata = nullptr,
                                                                  .forcedSiblingIndex = -1,
                                                                  .localpopup = false});
    Toggle();
}

// Runs one command line. Once there is an argument, the menu closes whatever came of it: "gold
// abc" logs a warning, changes no balance and still closes. An unknown word closes the menu as
// well, with or without an argument.
void CheatMenu::OnCustomCheat(const std::string& text) {
    if (text.empty()) return;
    const CheatCommand command = SplitCheatCommand(text);
    // A command word without its argument changes nothing and leaves the menu open.
    if (!command.hasArgument) {
        // Must list the same words as the branches further down. A word handled there but absent
        // here would be taken for an unknown one when it comes alone, and would close the menu.
        static const char* const kWords[] = {"park", "reward", "coins", "gold", "gems", "cash", "special", "star", "tokens"};
        for (const char* word : kWords)
            if (command.word == word) return;
        Toggle();
        return;
    }
    BFTLogger::Log("cheat command: " + text, kTag);
    // Shared by the currency words. The amount is signed, so "gems -50" asks for a change of -50.
    // Capturing by reference is fine because the lambda is only called within this function.
    auto change = [&](Currency currency) {
        int64_t amount = 0;
        if (!ParseWhole(command.argument, amount)) {
            BFTLogger::LogWarning("not a whole amount: \"" + command.argument + "\"", kTag);
            return;
        }
        if (m_currencyManager) m_currencyManager->ChangeCurrencyValue(currency, amount, CurrencyReason::Cheat);
    };
    if (command.word == "park") {
        // Park ids are lowered, so "park Farm" asks for "farm"; the reward branch passes its id
        // exactly as written.
        const std::string id = Lower(command.argument);
        if (m_parksLoader) {
            m_parksLoader->LoadParkUI(id, nullptr);
            m_parksLoader->LoadPark(id);
        }
    } else if (command.word == "reward") {
        // The start and finish events enclose ApplyReward and are raised even without a rewards
        // manager, so a listener that reacts to the start also gets its finish.
        EventManager::Instance().Raise(
            Rewards::RewardOpenSequenceStartProcessEvent{.currencyReason = CurrencyReason::Cheat});
        if (m_rewardsManager)
            m_rewardsManager->ApplyReward(command.argument, CurrencyReason::Cheat, Popups::PopupReason::Screen, {}, {}, nullptr,
                                          Gacha::GachaOpenReason::Free, nullptr);
        EventManager::Instance().Raise(Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true});
    } else if (command.word == "coins" || command.word == "gold") {
        change(Currency::Gold);
    } else if (command.word == "gems") {
        change(Currency::Gems);
    } else if (command.word == "cash") {
        change(Currency::Cash);
    } else if (command.word == "special") {
        change(Currency::Special);
    } else if (command.word == "star") {
        change(Currency::Star);
    } else if (command.word == "tokens") {
        // Narrower than the currency amounts: "tokens 3000000000" doesn't fit 32 bits and is
        // refused with a warning, while "gold 3000000000" is accepted.
        int32_t count = 0;
        if (ParseWhole(command.argument, count)) {
            if (m_parkTokensService) m_parkTokensService->AddTokens("debug", count, {});
        } else {
            BFTLogger::LogWarning("not a whole count: \"" + command.argument + "\"", kTag);
        }
    }
    Toggle();
}

// ---- key and overlays --------------------------------------------------------------------------

void CheatMenuKey::Update() {
    // The configuration is asked last, so it is looked up only in a frame where F2 goes down and
    // not in every frame.
    if (m_menu && Engine::Input::GetKeyDown(Engine::KeyCode::F2) && DeveloperBuild()) m_menu->Toggle();
}

void VisitorsCounter::FixedUpdate() {
    // Build sets only m_text, so the label keeps its text until m_playerService is filled in too.
    // After that it is rewritten on each fixed step, whether or not the count has changed.
    if (m_text && m_playerService) m_text->SetText("Visitors: " + std::to_string(m_playerService->AnalyticsUserData().visitors_counter));
}

void FPSMeter::Update() {
    // Refreshes on every tenth frame, about six times a second at 60 frames, which keeps the
    // digits readable.
    if (!m_text || !m_fpsManager || Engine::Time::frameCount() % 10 != 0) return;
    // Both figures are rounded to whole numbers, so 59.7 shows as 60.
    m_text->SetText(fmt::format("FPS: {:.0f} (avg: {:.0f})", m_fpsManager->GetFPS(), m_fpsManager->GetAverageFPS()));
}

void DebugParkReportStatsView::Awake() {
    m_subscriptions.Listen<CheatParkReportShowStatsEvent>(this, "stats", [this](CheatParkReportShowStatsEvent& e) {
        if (m_parkReportStatsText) m_parkReportStatsText->gameObject()->SetActive(e.show);
        // Fills the label at once; otherwise it would show its old text until Update next meets a
        // frame count divisible by 15.
        if (e.show) OnParkReportUpdated();
    });
}

void DebugParkReportStatsView::Update() {
    // About twice a second at the phone's frame rate; nothing while the label is hidden.
    if (m_parkReportStatsText && m_parkReportStatsText->gameObject()->activeSelf() && Engine::Time::frameCount() % 15 == 0)
        OnParkReportUpdated();
}

void DebugParkReportStatsView::OnParkReportUpdated() {
    // Doesn't ask whether the label is visible, as both callers have settled that before the call.
    if (m_parkReportStatsText) m_parkReportStatsText->SetText(ParkReportStatsText(m_parkReportManager));
}

}  // namespace Bustlefield::Devtools

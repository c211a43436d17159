/*
 * Runs the side page that shows whatever the player has selected in the park: a building, a
 * mascot, a ghost, a trophy or an expansion preview. Opening reads the selection from the session,
 * picks one kind and switches parts of a single prebuilt widget tree on and off, so each kind must
 * also hide what another may have left visible. For buildings, one refresh rereads the saved park
 * and the catalogue and rewrites the header, summary, module buttons and open detail; taps,
 * upgrades, purchases and evolutions lead back to it. The open module's id is the shared state
 * that decides between detail and summary, and it supplies the action behind the price, its colour
 * and the upgrade tap. The page must be built first, then given its services, then enabled and
 * opened.
 */
#include "Game/ui/attempt/Attempt.h"
#include "Game/screens/upgrades/UpgradeMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Core/Strings.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/config/Config.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IBigShowStage.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IMoneyVaults.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/formatting/TextWrap.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/menus/SideMenuPage.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "VModules/Buttons/Feedbacks.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Menu {

namespace {

// The tier titles are numbered from the first tier: Bronze is 1, God 8.
VModules::Localization::TextKey TierTitleKey(Progression::TrophyTier tier) {
    // Entries stand in tier order because the tier's distance from Bronze is used directly as the
    // index. A new tier needs a title here and a wider clamp below.
    static constexpr VModules::Localization::TextKey kTitles[] = {
        TextKeys::STR_TROPHY_TIER_1, TextKeys::STR_TROPHY_TIER_2, TextKeys::STR_TROPHY_TIER_3, TextKeys::STR_TROPHY_TIER_4,
        TextKeys::STR_TROPHY_TIER_5, TextKeys::STR_TROPHY_TIER_6, TextKeys::STR_TROPHY_TIER_7, TextKeys::STR_TROPHY_TIER_8};
    // Bronze gives index 0 and God index 7. The clamp keeps a value outside the enum inside the
    // table, so it shows the nearest title instead of reading past the end.
    const auto i = static_cast<int32_t>(tier) - static_cast<int32_t>(Progression::TrophyTier::Bronze);
    return kTitles[std::clamp(i, 0, 7)];
}

}  // namespace

using namespace Engine::UI;
using Engine::GameObject;
using VEventManager::EventManager;
using ParkBuildings::BuildingType;
using ParkBuildings::ModuleStat;
using Currencies::CurrencyReason;
using Currencies::CurrencyType;

namespace {

constexpr const char* kTag = "UpgradeMenu";
// The park-name field keeps at most this many characters: the name shown is
// cut far shorter, and no save holds an unbounded typed text.
constexpr int kParkNameInputLimit = 64;
// The main park's money vault, the one that offers the golden vault.
constexpr const char* kMoneyVaultId = "money_vault";
// Buildings filed under this menu tab have their emotion figures multiplied by the trophies'
// decoration boost. Both OpenBuilding and UpdateBuildingValues compare against it, so the bar and
// the summary use the same factor.
constexpr const char* kDecorationsTab = "MENU_DECORATIONS";

// Puts the value in place of the first "{0}" and leaves later ones alone. A text without the
// placeholder gets the value appended after a space, so it is not lost: "Lv.{0}" with 7 gives
// "Lv.7", while "Range" with 3 gives "Range 3". The format is taken by value because the copy is
// edited.
std::string FormatFirst(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at == std::string::npos) return format + " " + value;
    return format.replace(at, 3, value);
}

// A null object is accepted and skipped. The methods below rely on this and pass optional widgets
// without testing them first.
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Switches the component's whole object, not the component alone, so its children and any other
// components on that object go with it.
void SetActive(Engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// Rows of the summary stand one under the other from the container's top.
void StackRows(Menu::StatsInfoContainer* stats) {
    // Hidden rows are skipped without taking up room, so the visible ones close up. Three visible
    // rows land at 0, -46 and -92 even if a hidden one lies between them. Call it after the unused
    // rows are hidden, or they leave gaps.
    float y = 0;
    for (auto* row : stats->m_stats) {
        if (!row->gameObject()->activeSelf()) continue;
        auto* r = row->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {0, y};
        y -= 46;
    }
}

// Creates outlined text whose position is measured from the top centre of its parent, so a
// negative y moves it down. The layout numbers in Build depend on this anchor.
Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize,
              Engine::Color color) {
    auto* obj = CreateUIObject(name, parent);
    auto* r = obj->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->anchoredPosition = at;
    r->sizeDelta = size;
    auto* text = obj->AddComponent<Text>();
    Engine::UI::SetOutline(text);
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

// Makes an empty container with the same top-centre anchoring as AddText. It draws nothing until
// the caller adds an image.
GameObject* AddBox(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size) {
    auto* obj = CreateUIObject(name, parent);
    auto* r = obj->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return obj;
}

// Gives null when there is no config or its data has not arrived. Callers then use their own
// fallback: no length limit for the park name, a factor of 1 for the waiting time, or a weight of
// 0 for ride income.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(const Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}

// UTF-8 to code points and back, for the park name's character filter.
std::u32string Decode(const std::string& text) { return TextWrap::DecodeUtf8(text); }
std::string Encode(const std::u32string& text) { return TextWrap::EncodeUtf8(text); }

// "0.##": up to two decimals, trailing zeros dropped.
std::string TwoDecimals(float value) {
    // Formats with two decimals, then strips zeros from the right. 1.50 becomes "1.5". 10.00
    // becomes "10." and then "10": the point stops the stripping, so the zero of the whole part
    // survives.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The description texts' width in ems: the info container's width at their font size.
constexpr float kDescriptionEms = 440.f / 24.f;
// 440 / 22 gives 20 ems, against about 18.3 for the long text at size 24. The divisors must match
// the font sizes Build gives the two description texts, otherwise lines break too early or run
// past the container.
constexpr float kShortDescriptionEms = 440.f / 22.f;

}  // namespace

// ---- arithmetic ---------------------------------------------------------------------------------
namespace UpgradeMath {

// Tells how much the next level adds to a stat. With values {10, 12, 15}, level 1 gives 15 - 12 =
// 3 and level 2, the last, gives 0. A negative level or an empty table also gives 0. One operand
// is widened to 64 bits before the subtraction, so the difference cannot overflow.
int64_t AdditionalValue(const std::vector<int32_t>& values, int32_t level) {
    if (level < 0 || values.empty() || level >= static_cast<int32_t>(values.size()) - 1) return 0;
    return static_cast<int64_t>(values[static_cast<size_t>(level) + 1]) - values[static_cast<size_t>(level)];
}

// Estimates how long the last visitor in the queue waits: the time of one run at the boosted
// speed, multiplied by the number of runs the queue needs. A run of 30 s at speed 1.5 with 12
// waiting and 4 seats gives 20 * 3 = 60 s.
float LastVisitorWaitingTime(float lapsSeconds, float boostSpeed, int32_t queueLength, int32_t seats) {
    // Seats of 0 would divide by zero: no ride waits forever on an empty block.
    if (boostSpeed <= 0.f || seats <= 0) return 0.f;
    // The casts keep the fraction: 10 visitors on 4 seats count as 2.5 runs, where integer
    // division would give 2. The result is not rounded up to whole runs.
    return (lapsSeconds / boostSpeed) * (static_cast<float>(queueLength) / static_cast<float>(seats));
}

// Breaks a text into lines by a width in ems, so the caller must pass the constant that belongs to
// the font size of the target text.
std::string Wrapped(const std::string& text, float widthInEms) { return TextWrap::WrapToEms(text, widthInEms); }


}  // namespace UpgradeMath

namespace ParkNaming {

// The characters a park name may show, decoded once on first use and kept. They are held as code
// points so that an accented or Cyrillic letter, which takes several bytes in UTF-8, is compared
// and counted as one character. The set also holds the space, hyphen, underscore and dot at its
// end.
const std::u32string& SupportedCharacters() {
    static const std::u32string set = Decode(
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzàÀâÂèÈéÉêÊëËîÎïÏôÔùÙûÛüÜçÇœŒäöÄßÖìòáÁãÕõÚíóÓÃşıİğŞĞ"
        "ЁАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюяё -_.");
    return set;
}

// Filters first and cuts afterwards, so dropped characters do not use up the length: "Ab#c!d" with
// a limit of 3 gives "Abc". A limit of 0 or less means no cut, which is also what applies while
// the settings are not loaded.
std::string ShownName(const std::string& typed, int32_t maxLength) {
    std::u32string kept;
    for (char32_t c : Decode(typed))
        if (SupportedCharacters().find(c) != std::u32string::npos) kept.push_back(c);
    // The length is counted in code points. Cutting the UTF-8 bytes instead could split a letter
    // in the middle.
    if (maxLength > 0 && kept.size() > static_cast<size_t>(maxLength)) kept.resize(static_cast<size_t>(maxLength));
    return Encode(kept);
}

std::string Trimmed(const std::string& typed) { return std::string(Engine::Strings::Trim(typed)); }

// Draws one entry from each list and joins them with nothing in between, so any space has to be
// part of the entries. If either list is empty the result is empty; without that test, size() - 1
// would wrap to a huge upper bound.
std::string RandomName(const std::vector<std::string>& first, const std::vector<std::string>& second, std::mt19937& random) {
    if (first.empty() || second.empty()) return {};
    std::uniform_int_distribution<size_t> a(0, first.size() - 1), b(0, second.size() - 1);
    // The first word is drawn in a statement of its own. Inside one expression the order of the
    // two draws would be unspecified, and the same generator state could give different names on
    // different platforms.
    const std::string head = first[a(random)];
    return head + second[b(random)];
}

}  // namespace ParkNaming

// Fills the placeholder of a mascot's translated description with the figure its row names, taken
// at the mascot's level. A row that names no figure returns the text unchanged.
std::string MascotDescription(const VModules::GameConfiguration::ConfigLoader::Mascots& row, int32_t level,
                              const std::string& translatedDescription) {
    // Levels count from 1 and list entries from 0, so level 3 reads entry 2. Level 0, for a mascot
    // without a level yet, reads the first entry.
    const int32_t index = std::max(level - 1, 0);
    // Reads the level's entry and stays on the last one when the list is shorter than the level:
    // with {5, 7} and level 3, index 2 is cut to 1 and gives 7. An empty list gives a
    // value-initialised entry, which is 0 for numbers.
    auto at = [index](const auto& list) {
        using T = std::decay_t<decltype(list[0])>;
        if (list.empty()) return T{};
        return list[static_cast<size_t>(std::min<int32_t>(index, static_cast<int32_t>(list.size()) - 1))];
    };
    switch (row.descriptionParam) {
        case Gacha::MascotUpgradeParam::InfluenceEfficiency:
            return FormatFirst(translatedDescription, std::to_string(at(row.influenceEfficiency)));
        case Gacha::MascotUpgradeParam::InfluenceRate:
            // The rate is kept as a duration and appears as seconds with at most two decimals,
            // while the other two figures print their list entry as it is.
            return FormatFirst(translatedDescription, TwoDecimals(row.influenceRate.empty() ? 0.f : at(row.influenceRate).secondsValue));
        case Gacha::MascotUpgradeParam::InfluenceArea:
            return FormatFirst(translatedDescription, std::to_string(at(row.influenceArea)));
        case Gacha::MascotUpgradeParam::None:
        default:
            return translatedDescription;
    }
}

// ---- the panel ----------------------------------------------------------------------------------
void UpgradeMenu::InjectFrom(Engine::DI::Container& container) {
    // The services resolved below are optional to this page. Their uses test for null, so a
    // missing one costs its feature (no sound, no golden vault offer, no upgrade action) and not
    // the page.
    container.Inject(this);
    m_intents = container.TryResolve<Actions::IPlayerActions>();
    m_mascots = container.TryResolve<Mascot::IMascotsManager>();
    m_trophies = container.TryResolve<ParkTrophies::ITrophiesManager>();
    m_vaults = container.TryResolve<MoneyVaults::IMoneyVaults>();
    m_sounds = container.TryResolve<Sound::ISoundPlayer>();
}

// Keeps the passed pointers without owning them, so these services have to outlive the page. It
// also hands them on to the summary and the module buttons, which means Build must have created
// those widgets before this runs.
void UpgradeMenu::Construct(ParkBuildings::IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                            Currencies::IPlayerCurrencyManager* playerCurrencyManager, Visitors::EmotionManager* emotionManager,
                            Config* config, Session::ParkSession* session) {
    m_session.Set(session);
    m_buildingsManager = buildingsManager;
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
    m_emotionManager = emotionManager;
    m_config = config;
    if (m_statsContainer) m_statsContainer->Construct(emotionManager);
    for (auto* button : m_moduleButtons)
        if (button && button->m_currencyUiChanger) button->m_currencyUiChanger->Construct(playerCurrencyManager);
}

// Answers false while the player data is not loaded or no list of finished steps exists. Features
// that wait for a tutorial step therefore stay shut until the save is there.
bool UpgradeMenu::StepCompleted(Tutorial::TutorialStep step) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& done = m_playerService->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), step) != done->end();
}

// Null until the player data is loaded, so each caller has to test it. The returned shared pointer
// keeps the park record alive for as long as the caller holds it.
std::shared_ptr<Progress::ParkData> UpgradeMenu::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData;
}

// Hooks up the game events and the button taps for as long as the page is enabled. OnDisable
// releases both, so a hidden page does not react to upgrades, purchases or currency changes.
void UpgradeMenu::OnEnable() {
    m_subscriptions.Listen(this, &UpgradeMenu::OnModuleSelected);
    m_subscriptions.Listen(this, &UpgradeMenu::OnBuildingBeforeUpgraded);
    m_subscriptions.Listen(this, &UpgradeMenu::OnBuildingUpgraded);
    m_subscriptions.Listen(this, &UpgradeMenu::OnCurrencyChanged);
    m_subscriptions.Listen(this, &UpgradeMenu::OnEvolutionFinished);
    m_subscriptions.Listen(this, &UpgradeMenu::OnItemPurchased);
    m_subscriptions.Listen(this, &UpgradeMenu::OnBigShowRestored);
    m_subscriptions.Listen(this, &UpgradeMenu::OnTutorialStarted);
    m_subscriptions.Listen(this, &UpgradeMenu::OnParkPreviewExpansion);
    m_subscriptions.Listen(this, &UpgradeMenu::OnParkCancelPreviewExpansion);
    m_subscriptions.Listen(this, &UpgradeMenu::OnParkBeforeExpanded);
    // One listener per enabling: many openings still give one request per tap.
    if (m_taps.Empty()) {
        // The handlers capture the page itself and run its methods. OnDisable empties the list,
        // which is what lets the Empty test above add them again at the next enabling.
        auto add = [this](VModules::Buttons::VButtonUI* button, std::function<void()> handler) {
            m_taps.Listen(button, std::move(handler));
        };
        add(m_closeButton, [this] { OnCloseButtonClicked(); });
        add(m_upgradeTap, [this] { OnUpgrade(); });
        add(m_removeButton, [this] { OnRemove(); });
        add(m_switchButton, [this] { OnTapFanSwitchDirectionButton(); });
        add(m_fakeEvolutionButton, [this] { OnFakeEvolutionTap(); });
        add(m_randomParkNameButton, [this] { OnRandomParkName(); });
        if (m_parkNameInput) {
            // Whether the name may be typed is asked again at this point, so a changed answer
            // takes effect the next time the page is enabled.
            m_parkNameInput->interactable = AllowNameInput();
            m_parkNameInput->onSelect = [this] { OnStartEditParkName(); };
            m_parkNameInput->onEndEdit = [this](const std::string& text) { OnEditParkName(text); };
        }
        // The plate offers the golden vault as the vault's own plate does.
        add(m_goldenVaultOfferButton, [] {
            EventManager::Instance().Raise(Popups::OpenPopupRequest{
                .popup = Popups::Popup::OfferGoldenVault, .force = true, .reason = Popups::PopupReason::GoldenVault});
        });
    }
    // The evolve button waits for the task-board step of the tutorial.
    if (m_evolution && m_evolution->m_plate && m_evolution->m_plate->m_evolveButton)
        m_evolution->m_plate->m_evolveButton->gameObject()->SetActive(StepCompleted(Tutorial::TutorialStep::Task));
}

// Emptying the taps matters as much as dropping the subscriptions: OnEnable adds handlers only to
// an empty list. The park name is reported last, once the player has left the page.
void UpgradeMenu::OnDisable() {
    m_subscriptions.Clear();
    m_taps.Clear();
    CheckParkNameChanged();
}

// Switches off the parts that do not belong to the given kind. It runs before the kind's own
// widgets are filled, since the filling turns its parts on again and the reverse order would hide
// them. Ghosts have no case here because OpenGhost does its own hiding.
void UpgradeMenu::HideForKind(Showing kind) {
    switch (kind) {
        case Showing::Building:
            // Just the widgets that belong to mascots and trophies are hidden here. Title,
            // summary, icon and buttons are set afterwards by OpenBuilding and
            // UpdateBuildingValues.
            SetActive(m_mascotLevelContainer, false);
            SetActive(m_rarityContainer, false);
            SetActive(m_shards, false);
            SetActive(m_tierContainer, false);
            SetActive(m_tierProgressElement, false);
            break;
        case Showing::Mascot:
            SetActive(m_title, false);
            SetActive(m_moduleStats, false);
            SetActive(m_removeButton, false);
            SetActive(m_parkNameInputField, false);
            SetActive(m_upgradeButton, false);
            ShowSummary(false);
            SetActive(m_evolution ? m_evolution->m_evolutionProgress : nullptr, false);
            SetActive(m_evolutionStar, false);
            SetActive(m_iconLevel, false);
            SetActive(m_tierContainer, false);
            SetActive(m_tierProgressElement, false);
            // The long description and the mascot's stats bar are children of this container in
            // Build, so they would stay invisible if it were off.
            SetActive(m_infoContainer, true);
            break;
        case Showing::Trophy:
            SetActive(m_mascotStats, false);
            SetActive(m_title, false);
            SetActive(m_moduleStats, false);
            SetActive(m_removeButton, false);
            SetActive(m_parkNameInputField, false);
            ShowSummary(false);
            SetActive(m_evolution ? m_evolution->m_evolutionProgress : nullptr, false);
            SetActive(m_evolutionStar, false);
            SetActive(m_iconLevel, false);
            SetActive(m_upgradeButton, false);
            SetActive(m_evolveToUpgrade, false);
            SetActive(m_mascotLevelContainer, false);
            SetActive(m_modules, false);
            SetActive(m_descriptionShort, false);
            SetActive(m_rarityContainer, false);
            SetActive(m_shards, false);
            // The trophy's text is the long description inside this container, so the container
            // has to be on even though there is no module to detail.
            SetActive(m_infoContainer, true);
            break;
        default:
            // Nothing selected (an expansion button): no contents of an earlier opening stay behind.
            SetActive(m_upgradePlate, false);
            SetActive(m_modules, false);
            SetActive(m_removeButton, false);
            break;
    }
}

// Reads the current selection and shows the first kind that applies: building, then mascot, then
// ghost, then trophy, and otherwise an empty page. Everything remembered from the last opening is
// dropped before the choice is made, and the optional plates and buttons are hidden.
void UpgradeMenu::OnOpen() {
    auto* session = m_session.Get("UpgradeMenu");
    m_building = Engine::Ref<ParkBuildings::Building>(session ? session->SelectedBuilding() : nullptr);
    m_trophy = Engine::Ref<ParkBuildings::Building>(session ? session->SelectedTrophy() : nullptr);
    m_visitor = Engine::Ref<Visitors::VisitorGeneric>(session ? session->SelectedVisitor() : nullptr);
    m_mascot = Engine::Ref<ParkBuildings::Building>();
    m_mascotId.clear();
    // An id left from the last opening would make OpenModule take the same module for a second tap
    // and close the detail instead of opening it.
    m_moduleId.clear();
    m_moduleInfo.reset();
    SetActive(m_upgradePlate, true);
    SetActive(m_switchButton, false);
    SetActive(m_goldenVaultOfferPlate, false);
    SetActive(m_fakeEvolutionButton, false);
    if (m_evolution) m_evolution->Refresh(std::string());

    if (auto* building = m_building.Get()) {
        m_showing = Showing::Building;
        HideForKind(Showing::Building);
        OpenBuilding(*building);
        return;
    }
    auto* visitor = m_visitor.Get();
    if (auto* mascot = session ? session->SelectedMascot() : nullptr) {
        m_mascot = Engine::Ref<ParkBuildings::Building>(mascot);
        OpenMascot(mascot->MascotId(), mascot);
        return;
    }
    // Of the visitors only ghosts have a page. Another kind of visitor falls through to the trophy
    // test and, without a trophy, to the empty page.
    if (visitor && visitor->VisitorType() == VisitorGenericType::Ghost) {
        m_showing = Showing::Ghost;
        OpenGhost(*visitor);
        return;
    }
    if (auto* trophy = m_trophy.Get()) {
        m_showing = Showing::Trophy;
        HideForKind(Showing::Trophy);
        OpenTrophy(*trophy);
        return;
    }
    // An expansion button: the page stays empty until its preview arrives.
    m_showing = Showing::Nothing;
    HideForKind(Showing::Nothing);
}

// Fills the page for a building in a fixed order: camera, header, general values, then the layout
// for its kind, and last a module if one should be open from the start. Without a catalogue row
// there is nothing to fill from, so it logs the id and returns.
void UpgradeMenu::OpenBuilding(ParkBuildings::Building& building) {
    SetActive(m_mascotStats, false);
    const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(building.GetBuildingId()) : nullptr;
    if (!row) {
        BFTLogger::LogError("[UpgradeMenu] no catalogue row of the selected building " + building.GetBuildingId(), kTag);
        return;
    }
    SetActive(m_descriptionLong, false);
    SetActive(m_title, true);
    SetActive(m_iconLevel, true);
    if (auto* session = m_session.Get("UpgradeMenu")) session->SetSelectedBuildingId(building.GetBuildingId());
    auto& bus = EventManager::Instance();
    const Engine::Vector2 focus = building.CameraFocusPosition();
    bus.Raise(GameEvents::CameraMove{
        .pos = Engine::Vector3(focus.x, focus.y, 0), .immediately = false, .tempUnlockBounds = false});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = row->zoom});
    SetActive(m_removeButton, row->removable);
    if (m_icon) m_icon->sprite = row->icon;
    if (m_upgradeLabel) m_upgradeLabel->SetText(Tr(TextKeys::BUTTON_UPGRADE));
    m_modulesCount = static_cast<int32_t>(row->modules.size());
    SetActive(m_infoContainer, false);
    // A show building displays the road of its current stage in place of the summary rows.
    ShowSummary(row->type != BuildingType::BigShow);
    // This has to come before the layouts below. It turns the title on and tints the icon, and the
    // layouts then hide the title or set the icon back to white; the other way round it would undo
    // them.
    UpdateBuildingValues(false);

    // For a building that is not a show this turns every road off, so one left from an earlier
    // opening does not stay. For a show it already picks the road of the stage; the milestones are
    // laid out later.
    RefreshBigShowRoads(false, false);
    // The layout by what the building is, first match wins.
    bool plain = false;
    // The settings list is loaded on the first call and kept for later openings. If the type has
    // no entry, the plate behind the icon keeps the colour it had.
    auto typeIcon = [&] {
        static const auto settings = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
        const auto* typeSettings = settings ? settings->GetSettings(row->type) : nullptr;
        if (typeSettings && m_iconTypeBackground) m_iconTypeBackground->color = typeSettings->color;
    };
    // White leaves the sprite's own colours untouched, replacing the tint that
    // UpdateBuildingValues has just applied.
    auto icon = [&](const std::string& sprite) {
        if (!m_icon) return;
        m_icon->sprite = sprite;
        m_icon->color = m_iconColorWhite;
    };
    if (dynamic_cast<ParkBuildings::Fan*>(&building)) {
        ApplyDescriptionLayout("FAN_DESCRIPTION_TITLE", "FAN_DESCRIPTION", "");
        SetActive(m_switchButton, true);
        icon(row->icon);
        typeIcon();
    } else if (building.GetComponent<Builders::BuildersHutDraggable>()) {
        ApplyDescriptionLayout("STR_BUILDERS_CREW_TITLE", "", "STR_BUILDERS_CREW_DESCRIPTION");
        icon(row->icon);
        typeIcon();
    } else if (auto* vault = dynamic_cast<MoneyVaults::MoneyVault*>(&building)) {
        ApplyDescriptionLayout("STR_MONEY_VAULT_TITLE", "", "STR_MONEY_VAULT_DESCRIPTION");
        // A vault in its golden state uses a fixed sprite name; in its other states the icon comes
        // from the catalogue row.
        icon(vault->vaultState == MoneyVaults::VaultStates::Golden ? std::string("GoldenVault") : row->icon);
        typeIcon();
    } else if (auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(&building)) {
        // A show building upgrades the module of its current stage only, under the road of that stage.
        icon(row->icon);
        if (m_upgradeLabel) m_upgradeLabel->SetText(Tr(show->Renovated() ? TextKeys::BIG_SHOW_IMPROVE : TextKeys::BIG_SHOW_RENOVATE));
        // OnOpen and OnLanguageChanged clear the module id before this runs, so the call opens the
        // stage's module and does not toggle it shut. The roads are laid out after it, and the
        // early return keeps the general module and decoration rules away from shows.
        OpenModule(show->CurrentStageModuleId(), false);
        RefreshBigShowRoads(true, false);
        return;
    } else {
        plain = true;
        SetActive(m_moduleStats, true);
    }

    // A building of one module without emotions to show opens on that module.
    const bool hasEmotions = m_emotionManager && m_emotionManager->HaveEmotionsToShow(building.GetMoodData());
    // In this case CanShowModules gives no button row, so opening the module directly is how the
    // player gets to it. With emotions to show, the same building keeps its summary and a single
    // module button.
    if ((m_modulesCount == 1 && !hasEmotions) && !row->modules.empty()) {
        auto park = CurrentPark();
        auto record = park ? park->GetBuildingData(building.GetBuildingId()) : nullptr;
        auto module = m_buildingsManager->GetModule(row->modules.front());
        // A module is locked while the building's evolution level is below the one that unlocks
        // it: level 2 against an unlock at 3 is locked, level 3 is not. Without a save record or a
        // module it counts as unlocked here.
        const bool locked = record && module && record->evolutionLevel < module->unlockEvolution();
        OpenModule(row->modules.front(), locked);
    } else if (plain && m_modulesCount == 0) {
        // A decoration: its description, and the emotions it causes in the mascot stats bar.
        ApplyDescriptionLayout("", "", row->description);
        SetActive(m_title, false);
        SetActive(m_switchButton, false);
        SetActive(m_moduleStats, false);
        icon(row->icon);
        // The bar sits in the info container, which ApplyDescriptionLayout has just switched on,
        // so it can be filled and shown next to the description.
        if (hasEmotions && m_mascotStats) {
            m_mascotStats->Init(m_emotionManager);
            // A factor of 1 leaves the emotion figures as they are. That applies to buildings from
            // other tabs and when there is no trophies service.
            const float boost = row->menuTabId == kDecorationsTab && m_trophies ? m_trophies->GetDecorationsEmotionBoost() : 1.f;
            m_mascotStats->InitFromBuildingData(building.GetMoodData(), boost);
            SetActive(m_mascotStats, true);
        }
        return;
    }
    // Reopened while the module step still waits: its hint shows again.
    if (Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::UpgradeModule))
        ShowTutorialMask(Tutorial::TutorialStep::UpgradeModule);
}

// Shows a ghost: it hides the widgets of the other kinds, turns on name, title, icon and long
// description, and lets the camera follow the visitor. It can run again on the same ghost after a
// language change.
void UpgradeMenu::OpenGhost(Visitors::VisitorGeneric& visitor) {
    for (GameObject* go : {m_mascotLevelContainer, m_rarityContainer, m_parkNameInputField, m_evolutionStar, m_upgradeButton,
                           m_evolveToUpgrade, m_modules, m_tierContainer})
        SetActive(go, false);
    SetActive(m_mascotStats, false);
    SetActive(m_shards, false);
    SetActive(m_removeButton, false);
    SetActive(m_moduleStats, false);
    SetActive(m_iconLevel, false);
    SetActive(m_descriptionShort, false);
    SetActive(m_tierProgressElement, false);
    ShowSummary(false);
    SetActive(m_evolution ? m_evolution->m_evolutionProgress : nullptr, false);
    SetActive(m_evolution ? m_evolution->m_plate : nullptr, false);
    SetActive(m_infoContainer, true);
    SetActive(m_title, true);
    SetActive(m_descriptionLong, true);
    SetActive(m_attractionName, true);
    SetActive(m_icon, true);
    auto park = CurrentPark();
    // Following is on by default and also applies when there is no park record; the park's flag
    // can turn it off. Close raises the same event with no target to let go of the visitor.
    if (!park || !park->shouldCameraNotFollowVisitors)
        EventManager::Instance().Raise(GameEvents::CameraFollow{.transform = visitor.transform()});
    // The callback is optional. Close calls it again with false, so a frame set here is taken off
    // when the page closes.
    if (m_showVisitorFrame) m_showVisitorFrame(&visitor, true);
    if (m_attractionName) m_attractionName->SetText(Tr(TextKeys::GHOST_TITLE));
    if (m_title) m_title->SetText(Tr(TextKeys::GHOST_DESCRIPTION_TITLE));
    if (m_descriptionLong) m_descriptionLong->SetText(UpgradeMath::Wrapped(Tr(TextKeys::GHOST_DESCRIPTION), kDescriptionEms));
    if (m_icon) {
        auto* sprite = visitor.GetComponentInChildren<Engine::SpriteRenderer>();
        // The portrait is the sprite the visitor is drawing at this moment, passed on by name. A
        // visitor without a renderer or sprite leaves the icon's sprite name empty.
        m_icon->sprite = sprite && sprite->sprite() ? sprite->sprite()->name() : std::string();
        m_icon->color = m_iconColorWhite;
    }
}

// Shows a mascot by its id, with the placed one as an optional extra. It sets the kind, the plate
// and the close button itself and hides the other kinds' parts, so it does not depend on what the
// page showed before.
void UpgradeMenu::OpenMascot(const std::string& mascotId, const Mascot::Mascot* placed) {
    m_moduleId.clear();
    m_mascotId = mascotId;
    m_showing = Showing::Mascot;
    SetActive(m_upgradePlate, true);
    SetActive(m_closeButton, true);
    HideForKind(Showing::Mascot);
    SetActive(m_modules, false);
    SetActive(m_evolution ? m_evolution->m_plate : nullptr, false);
    const auto* row = m_mascots ? m_mascots->GetMascot(mascotId) : nullptr;
    const auto* progress = m_playerService && m_playerService->IsPlayerDataLoaded() ? &m_playerService->Progress() : nullptr;
    // The level, shards and figures below need both the catalogue row and the loaded player data.
    // A row also proves that the mascots service exists, which is why it is used further down
    // without another test.
    if (!row || !progress) {
        BFTLogger::LogError("[UpgradeMenu] no mascot " + mascotId + " in the catalogue", kTag);
        return;
    }
    SetActive(m_evolveToUpgrade, false);
    SetActive(m_removeButton, true);
    const int32_t level = progress->GetMascotLevel(mascotId);
    const int32_t shards = progress->GetTotalMascotShards(mascotId);
    static const auto settings = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
    // Mascots have no building type of their own to take a colour from, so their name borrows the
    // one of the Funny type. OpenTrophy does the same.
    if (const auto* funny = settings ? settings->GetSettings(BuildingType::Funny) : nullptr; funny && m_attractionName)
        m_attractionName->color = funny->color;
    if (m_icon) {
        m_icon->sprite = row->previewIcon;
        m_icon->color = m_iconColorWhite;
    }
    SetActive(m_attractionName, true);
    if (m_attractionName) m_attractionName->SetText(Localization::GetText(row->name));
    SetActive(m_mascotLevelContainer, true);
    if (m_levelText) m_levelText->SetText(FormatFirst("Lv.{0}", std::to_string(level)));
    ShowRarity(static_cast<int32_t>(row->rarity));
    if (m_shards) {
        m_shards->gameObject()->SetActive(true);
        m_shards->m_isMascot = true;
        m_shards->SetRarity(row->rarity);
        // The saved count is the mascot's total, while the bar shows progress inside the current
        // level, so the total first goes through the service.
        m_shards->SetProgress(m_mascots->GetMascotProgressionInLevel(mascotId, shards));
    }
    SetActive(m_descriptionShort, false);
    SetActive(m_descriptionLong, true);
    if (m_descriptionLong)
        m_descriptionLong->SetText(UpgradeMath::Wrapped(MascotDescription(*row, level, Localization::GetText(row->description)), kDescriptionEms));
    UpdateIAPVisuals(false);
    if (m_mascotStats) {
        m_mascotStats->Init(m_emotionManager);
        // A mascot standing in the park passes its own affector and blocked emotions, so the bar
        // describes that very mascot. Without one, both arguments are null and the row supplies
        // the figures.
        m_mascotStats->InitMascot(*row, level, placed ? placed->GetMoodAffector() : nullptr,
                                  placed ? &placed->EmotionsToBlock() : nullptr);
        SetActive(m_mascotStats, true);
    }
}

// Shows a trophy with its tier badge, its progress towards the next tier and its current effect.
// The other kinds' parts are already hidden by the caller or by the earlier opening that a
// language change repeats.
void UpgradeMenu::OpenTrophy(ParkBuildings::Building& building) {
    m_moduleId.clear();
    SetActive(m_evolution ? m_evolution->m_plate : nullptr, false);
    auto* trophy = dynamic_cast<ParkBuildings::TrophyBuilding*>(&building);
    const auto* row = trophy && m_trophies ? m_trophies->GetTrophyWithId(trophy->TrophyId()) : nullptr;
    if (!row) {
        BFTLogger::LogError("[UpgradeMenu] no trophy " + (trophy ? trophy->TrophyId() : building.GetBuildingId()) + " in the catalogue",
                            kTag);
        return;
    }
    SetActive(m_removeButton, true);
    SetActive(m_attractionName, true);
    SetActive(m_tierContainer, true);
    SetActive(m_tierProgressElement, true);
    SetActive(m_descriptionLong, true);
    const auto progress = m_trophies->GetTrophyProgressionData(trophy->TrophyId());
    static const auto settings = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
    if (const auto* funny = settings ? settings->GetSettings(BuildingType::Funny) : nullptr; funny && m_attractionName)
        m_attractionName->color = funny->color;
    static const auto icons = LoadLookupList<TrophiesKeyArtSpriteLists>(TrophiesKeyArtSpriteLists::DefaultPath);
    if (auto sprite = icons ? icons->GetElement(trophy->TrophyId(), Progression::TrophyTierName(progress.tier)) : nullptr;
        sprite && m_icon) {
        m_icon->sprite = sprite->name();
        m_icon->color = m_iconColorWhite;
    }
    if (m_attractionName) m_attractionName->SetText(Localization::GetText(row->name));
    // Build places the badges on top of each other, so the comparison has to leave a single one
    // visible: the badge of the current tier.
    for (auto& [tier, badge] : m_tierElements) SetActive(badge, tier == progress.tier);
    if (m_tierProgressElement) {
        // The bar measures progress inside the tier while its text gives the totals. With a tier
        // running from 100 to 250 and a value of 160, the bar stands at 60 of 150 and the text
        // reads "160/250".
        const float current = static_cast<float>(progress.currentValue - progress.valueToThisTier);
        const float needed = static_cast<float>(progress.valueToNextTier - progress.valueToThisTier);
        const std::string shown = row->isMoneyValue ? NumbersFormatter::ToKMB(progress.currentValue) + "/" +
                                                          NumbersFormatter::ToKMB(progress.valueToNextTier)
                                                    : std::to_string(progress.currentValue) + "/" +
                                                          std::to_string(progress.valueToNextTier);
        // At the highest tier the bar is passed 1 of 1 and so is full. A tier span of zero or less
        // is replaced by 1, so the bar does not get a zero or negative maximum.
        m_tierProgressElement->SetProgress(progress.isMaxTier ? 1.f : current, progress.isMaxTier || needed <= 0 ? 1.f : needed,
                                           shown);
    }
    if (m_descriptionLong)
        m_descriptionLong->SetText(UpgradeMath::Wrapped(
            FormatFirst(Localization::GetText(row->detailedDescriptionPerk), std::to_string(progress.influenceEffectValue)),
            kDescriptionEms));
    UpdateIAPVisuals(false);
}

// Turns on the container and the one tag whose number equals the rarity. The tags were stored with
// the enum's integer values, so the caller casts the same enum; an unknown number shows no tag.
void UpgradeMenu::ShowRarity(int32_t rarity) {
    SetActive(m_rarityContainer, true);
    for (auto& [value, tag] : m_rarities) SetActive(tag, value == rarity);
}

// Switches between the normal page and the bare view of the expansion preview. Showing records the
// new kind; hiding leaves the kind as it is, because the callers close the page or are already
// closing it.
void UpgradeMenu::ShowParkPreviewExpansion(bool show) {
    SetActive(m_upgradePlate, !show);
    if (show) {
        // The evolution part is attached to the page's root and not to the upgrade plate, so
        // hiding the plate does not cover it. The other parts listed here do lie on the plate;
        // switching them off keeps them hidden when the plate returns.
        SetActive(m_evolution ? m_evolution->m_plate : nullptr, false);
        SetActive(m_modules, false);
        SetActive(m_goldenVaultOfferPlate, false);
        SetActive(m_removeButton, false);
        m_showing = Showing::Expansion;
    }
    // The page's own close gives way to the plate's confirm and cancel, and its empty frame to the park.
    SetActive(m_closeButton, !show);
    if (auto* frame = GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>()) frame->SetEnabled(!show);
}

void UpgradeMenu::OnParkPreviewExpansion(const GameEvents::ParkPreviewExpansionEvent& e) {
    // A preview event without expansion data is ignored, and so is one that arrives while a
    // building or trophy is open, since it would blank that page.
    if (!e.toParkExpansionInfo || m_building.Get() || m_trophy.Get()) return;
    ShowParkPreviewExpansion(true);
}

void UpgradeMenu::OnParkCancelPreviewExpansion(const GameEvents::ParkCancelPreviewExpansionEvent&) {
    // A cancelled preview must not close a page that shows something else.
    if (m_showing != Showing::Expansion) return;
    ShowParkPreviewExpansion(false);
    Close(false);
}

void UpgradeMenu::OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded&) {
    if (m_showing == Showing::Expansion) Close(false);
}

// Undoes what the openings did outside the page: camera zoom and follow, the visitor frame, the
// show's roads and the golden vault offer. The events go out while the building reference is still
// readable, and the base class closes the page last.
void UpgradeMenu::Close(bool switching) {
    SetActive(m_modules, false);
    m_moduleId.clear();
    // This test has to come before the kind is reset two lines below. Otherwise the plate and the
    // frame hidden for a preview would stay hidden at the next opening.
    if (m_showing == Showing::Expansion) ShowParkPreviewExpansion(false);
    SetActive(m_closeButton, true);
    m_showing = Showing::Nothing;
    auto& bus = EventManager::Instance();
    auto* building = m_building.Get();
    // The event goes out for each kind of page. Listeners get an empty id when what closes was not
    // a building.
    bus.Raise(GameEvents::UpgradeMenuClosed{.buildingId = building ? building->GetBuildingId() : std::string()});
    bus.Raise(GameEvents::CameraZoom{.cameraSize = 0});
    UpdateIAPVisuals(true);
    if (m_showVisitorFrame) m_showVisitorFrame(m_visitor.Get(), false);
    if (m_building.Get()) RaiseBigShowScreenPressed(true);
    // A show's roads go with it: the next opening shows its own.
    for (auto* road : gameObject()->GetComponentsInChildren<ParkFeatures::IBigShowRoadView>(true)) road->ShowRoad(false);
    bus.Raise(GameEvents::CameraFollow{.transform = nullptr});
    AMenuItem::Close(switching);
}

// Decides whether the row of module buttons appears. Two or more modules get it; a single module
// gets it only if the building also has emotions, since the summary then has something of its own
// to show. Shows do not get it because they work on the module of their current stage.
bool UpgradeMenu::CanShowModules() const {
    auto* building = m_building.Get();
    if (!building || building->GetBuildingType() == BuildingType::BigShow) return false;
    if (m_modulesCount > 1) return true;
    return m_modulesCount == 1 && m_emotionManager && m_emotionManager->HaveEmotionsToShow(building->GetMoodData());
}

// Passes the question to the evolution panel with the current park, and answers no when the
// catalogue or the park is not there yet. ShouldShowEvolution works the same way, so the widgets
// stay hidden before the data is loaded.
bool UpgradeMenu::CanEvolve(const std::string& buildingId) const {
    auto park = CurrentPark();
    return m_buildingsManager && park && ParkBuildings::UpgradePanelEvolution::CanEvolve(*m_buildingsManager, *park, buildingId);
}

bool UpgradeMenu::ShouldShowEvolution(const std::string& buildingId) const {
    auto park = CurrentPark();
    return m_buildingsManager && park &&
           ParkBuildings::UpgradePanelEvolution::ShouldShowEvolution(*m_buildingsManager, *park, buildingId);
}

// Acts as a toggle. A new id opens that module's detail in place of the summary; the id already
// open closes it and brings the summary back. Code that only wants to refresh the open module must
// call UpdateBuildingValues, because a second call here would close it.
void UpgradeMenu::OpenModule(const std::string& moduleId, bool isLocked) {
    if (moduleId != m_moduleId) {
        auto module = m_buildingsManager ? m_buildingsManager->GetModule(moduleId) : nullptr;
        // The level is written just for a locked module; an unlocked one hides the text that holds
        // it.
        if (isLocked && m_unlockLevel && module) m_unlockLevel->SetText(std::to_string(module->unlockEvolution()));
        m_moduleId = moduleId;
        SetActive(m_infoContainer, true);
        ShowSummary(false);
        if (m_currencyItem && module && m_playerCurrencyManager)
            m_currencyItem->SetCurrency(m_playerCurrencyManager->GetCurrencyWithType(module->currencyType()));
    } else {
        // The tutorial's upgrade step keeps the detail open until it is done.
        if (!StepCompleted(Tutorial::TutorialStep::Upgrade)) return;
        // Until the tutorial's upgrade step is done, the return above ends the call completely, so
        // a repeated tap gives no sound and no refresh either.
        SetActive(m_infoContainer, false);
        ShowSummary(true);
        m_moduleId.clear();
    }
    if (m_sounds) m_sounds->PlaySound("UIselect");
    // The refresh runs after the id has changed, because it reads the id to mark the selected
    // button and fill the detail. With a cleared id it leaves the detail alone.
    UpdateBuildingValues(isLocked);
}

// Puts the info container into plain text mode: no summary, no upgrade, no module stats. Each part
// whose key is empty is hidden, so one method serves several shapes: the fan passes a title and a
// short text, the vault a title and a long text, a decoration a long text alone.
void UpgradeMenu::ApplyDescriptionLayout(const std::string& titleKey, const std::string& shortKey, const std::string& longKey) {
    ShowSummary(false);
    SetActive(m_infoContainer, true);
    SetActive(m_upgradeButton, false);
    SetActive(m_evolveToUpgrade, false);
    SetActive(m_unlockVisuals, false);
    SetActive(m_moduleStats, false);
    if (m_title) {
        m_title->gameObject()->SetActive(!titleKey.empty());
        m_title->SetText(titleKey.empty() ? std::string() : Localization::GetText(titleKey));
    }
    if (m_descriptionShort) {
        m_descriptionShort->gameObject()->SetActive(!shortKey.empty());
        if (!shortKey.empty()) m_descriptionShort->SetText(UpgradeMath::Wrapped(Localization::GetText(shortKey), kShortDescriptionEms));
    }
    if (m_descriptionLong) {
        m_descriptionLong->gameObject()->SetActive(!longKey.empty());
        if (!longKey.empty()) m_descriptionLong->SetText(UpgradeMath::Wrapped(Localization::GetText(longKey), kDescriptionEms));
    }
}

// Asks for confirmation in a popup and closes the page; the object itself is not removed here. The
// first kind found wins in the order building, mascot, trophy, and with none of them the popup
// opens with empty metadata.
void UpgradeMenu::OnRemove() {
    using ParkBuildings::RemoveAttractionPopup;
    // Each kind under its own entry: the popup stores a building, a mascot and a trophy each its own way.
    auto* building = m_building.Get();
    // Mascots and trophies are remembered as plain buildings, so they are cast back to their own
    // types before they go under their keys. A null reference gives a null result and passes the
    // choice to the next kind.
    auto* mascot = dynamic_cast<Mascot::Mascot*>(m_mascot.Get());
    auto* trophy = dynamic_cast<ParkBuildings::TrophyBuilding*>(m_trophy.Get());
    Popups::PopupMetadataPtr metadata =
        building ? Popups::MakeMetadata({{RemoveAttractionPopup::BUILDING_KEY, building}})
        : mascot ? Popups::MakeMetadata({{RemoveAttractionPopup::MASCOT_KEY, mascot}})
        : trophy ? Popups::MakeMetadata({{RemoveAttractionPopup::TROPHY_KEY, trophy}})
                 : Popups::MakeMetadata({});
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::RemoveAttraction,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::Screen,
                                                            .metadata = metadata,
                                                            .forcedSiblingIndex = -1});
    Close(false);
}

void UpgradeMenu::OnTapFanSwitchDirectionButton() {
    EventManager::Instance().Raise(GameEvents::FanSwitchDirectionEvent{.building = m_building.Get()});
}

// Picks one of two answers. If the shards already cover the next evolution but some module is
// below its maximum, a floating message says so; in the other cases the popup for missing build
// chips opens.
void UpgradeMenu::OnFakeEvolutionTap() {
    // The button shows while the next evolution cannot start; when the shards pay for it already,
    // what the player lacks is the modules' levels, not cards.
    auto* building = m_building.Get();
    auto park = CurrentPark();
    if (building && park && m_buildingsManager) {
        const std::string id = building->GetBuildingId();
        if (ParkBuildings::UpgradePanelEvolution::HoldsShardsForNextEvolution(*m_buildingsManager, *park, id) &&
            !m_buildingsManager->AreAllModulesMaximized(id)) {
            EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
                .key = kModulesFirstMessageKey, .identifier = "", .secondsToShow = 0.f, .customString = ""});
            return;
        }
    }
    EventManager::Instance().Raise(Popups::OpenPopupRequest{.popup = Popups::Popup::LackBuildChip,
                                                            .force = true,
                                                            .reason = Popups::PopupReason::Shop,
                                                            .metadata = Popups::MakeMetadata({}),
                                                            .forcedSiblingIndex = -1});
}

// The text is used in two forms. The field shows the filtered and shortened name, while the save
// keeps the typed text with just its ends trimmed. With a limit of 12, "Sunny Valley Park" shows
// as "Sunny Valley" and is saved whole.
void UpgradeMenu::OnEditParkName(const std::string& text) {
    auto park = CurrentPark();
    const auto* settings = SettingsOf(m_config);
    ShowParkName(ParkNaming::ShownName(text, settings ? settings->maxParkNameLength : 0));
    const std::string trimmed = ParkNaming::Trimmed(text);
    // The default name left as it shows stays the default (its key), in every language.
    const std::string saved = park ? park->parkName.value_or("") : std::string();
    // Nothing is saved and no event goes out for an empty name, an unchanged one, or the default
    // title exactly as displayed. Saving that last one would freeze the title in today's language
    // instead of keeping its key.
    if (!park || trimmed.empty() || trimmed == saved || trimmed == ShownParkName(saved, m_defaultParkNameKey)) return;
    park->parkName = trimmed;
    m_parkNameEdited = true;
    // A typed name replaces a drawn one, so the report at closing must no longer call it random.
    m_parkNameRandomGenerated = false;
    EventManager::Instance().Raise(GameEvents::ParkNameEdited{.parkName = trimmed});
}

void UpgradeMenu::ShowParkName(const std::string& name) {
    // The field holds what it shows, so that typing goes on from the name shown.
    if (m_parkNameInput) m_parkNameInput->SetTextWithoutNotify(name);
    else if (m_parkNameField) m_parkNameField->SetText(name);
}

// Draws a name from the two word lists of the settings, saves it and shows it at once. Each tap
// draws again and replaces the name before.
void UpgradeMenu::OnRandomParkName() {
    auto park = CurrentPark();
    const auto* settings = SettingsOf(m_config);
    if (!park || !settings) return;
    const std::string name = ParkNaming::RandomName(settings->parkNamesList1, settings->parkNamesList2, m_random);
    // The result is empty when either list is empty. The current name is kept in that case.
    if (name.empty()) {
        BFTLogger::LogError("[UpgradeMenu] the settings hold no park names to draw from", kTag);
        return;
    }
    park->parkName = name;
    ShowParkName(name);
    m_parkNameEdited = true;
    m_parkNameRandomGenerated = true;
    EventManager::Instance().Raise(GameEvents::ParkNameEdited{.parkName = name});
}

// Sends one final report per visit, however many times the name was edited meanwhile. The random
// flag describes the last change: drawing a name and then typing another reports false. Both flags
// are reset, so closing again without an edit reports nothing.
void UpgradeMenu::CheckParkNameChanged() {
    if (!m_parkNameEdited) return;
    auto park = CurrentPark();
    EventManager::Instance().Raise(GameEvents::ParkNameChanged{
        .parkName = park ? park->parkName.value_or("") : std::string(), .randomGeneration = m_parkNameRandomGenerated});
    m_parkNameEdited = false;
    m_parkNameRandomGenerated = false;
}

// Repeats the opening of the current kind so that its texts are built again in the new language.
// For a building this also repeats the camera move and zoom, since those are part of OpenBuilding.
void UpgradeMenu::OnLanguageChanged() {
    // The words of what is open, written again: the same building, module, mascot, ghost or trophy.
    const std::string module = m_moduleId;
    switch (m_showing) {
        case Showing::Building:
            if (auto* building = m_building.Get()) {
                // Without this, OpenBuilding could meet the id that is still open and close that
                // module. The copy taken above remembers which one to restore.
                m_moduleId.clear();
                HideForKind(Showing::Building);
                OpenBuilding(*building);
                // OpenBuilding may already have opened the module itself, as it does for a
                // building with a single module and no emotions. Calling OpenModule for it once
                // more would toggle it shut, so the ids are compared first.
                if (!module.empty() && m_moduleId != module && m_buildingsManager) {
                    auto park = CurrentPark();
                    auto record = park ? park->GetBuildingData(building->GetBuildingId()) : nullptr;
                    auto info = m_buildingsManager->GetModule(module);
                    OpenModule(module, record && info && record->evolutionLevel < info->unlockEvolution());
                }
            }
            break;
        case Showing::Mascot:
            if (!m_mascotId.empty()) OpenMascot(m_mascotId, dynamic_cast<const Mascot::Mascot*>(m_mascot.Get()));
            break;
        case Showing::Ghost:
            if (auto* visitor = m_visitor.Get()) OpenGhost(*visitor);
            break;
        case Showing::Trophy:
            if (auto* trophy = m_trophy.Get()) OpenTrophy(*trophy);
            break;
        default:
            break;
    }
}

// Turns a saved name into the one to display. A name equal to the default key is looked up in the
// current language; a name chosen by the player comes back unchanged.
std::string ShownParkName(const std::string& saved, const std::string& defaultKey) {
    return !defaultKey.empty() && saved == defaultKey ? Localization::GetText(defaultKey) : saved;
}

// Shows the golden vault offer with the main vault while the player has bought more vaults than
// golden ones: 3 against 1 shows it, 2 against 2 does not. Any other selection hides it. Close
// passes true to hide it regardless of the counts.
void UpgradeMenu::UpdateIAPVisuals(bool forceClose) {
    auto* building = m_building.Get();
    const bool offer = building && building->GetBuildingId() == kMoneyVaultId && m_vaults &&
                       m_vaults->MoneyVaultsBought() > m_vaults->GoldenVaultsBought();
    SetActive(m_goldenVaultOfferPlate, offer && !forceClose && Qn::GlobalDate::IosPurchaseState());
}

void UpgradeMenu::ShowSummary(bool show) {
    if (m_statsContainer) m_statsContainer->gameObject()->SetActive(show);
}

// Builds the upgrade action for the open module, or returns null if no module, building or action
// service is there. The price, its colour and the tap all go through this method, so what is
// displayed and what is attempted follow the same rules.
std::shared_ptr<Actions::IPlayerAction> UpgradeMenu::UpgradeAction() const {
    auto* building = m_building.Get();
    if (m_moduleId.empty() || !building || !m_intents) return nullptr;
    return m_intents->UpgradeModule(building->GetBuildingId(), m_moduleId);
}

int64_t UpgradeMenu::GetPrice() const {
    auto upgrade = UpgradeAction();
    return upgrade ? upgrade->Query().price : 0;
}

void UpgradeMenu::OnModuleSelected(const GameEvents::ModuleSelected& e) { OpenModule(e.moduleId, e.isLocked); }

// A show that has just been restored has moved past the state the page displays, so the page
// closes. Events for another show are ignored.
void UpgradeMenu::OnBigShowRestored(const GameEvents::BigShowRestored& e) {
    auto* building = m_building.Get();
    if (building && building->GetBuildingId() == e.bigShowId && gameObject()->activeInHierarchy()) Close(false);
}

void UpgradeMenu::OnUpgrade() {
    auto upgrade = UpgradeAction();
    if (!upgrade) return;
    // A shortage opens the lack popup, which can finish this very upgrade: it holds the action.
    Actions::Attempt(upgrade, m_playerCurrencyManager, "upgrade_module");
}

void UpgradeMenu::OnBuildingBeforeUpgraded(const GameEvents::BuildingBeforeUpgraded& e) {
    auto* building = m_building.Get();
    if (!building || e.buildingId != building->GetBuildingId() || !gameObject()->activeInHierarchy()) return;
    // The upgrade itself is the action's (it also runs with the panel closed);
    // the panel notes which of its modules was paid for.
    BFTLogger::Log("[UpgradeMenu] upgrade of " + e.buildingId + " " + m_moduleId + " confirmed", kTag);
}

// Redraws the page after an upgrade of the building on display. The values come first, then the
// road moves with its upgrade flag set, and last the show's new percentage is reported. For a
// building that is not a show the last two steps have no visible effect.
void UpgradeMenu::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    auto* building = m_building.Get();
    if (!building || e.buildingId != building->GetBuildingId() || !gameObject()->activeInHierarchy()) return;
    UpdateBuildingValues(false);
    RefreshBigShowRoads(false, true);
    RaiseBigShowScreenPressed(false);
}

// Gives the stat value of the show's current stage at its saved level, which the road displays as
// a percentage. It is 0 when the selection is no show or its data is missing.
int32_t UpgradeMenu::BigShowStageValue() const {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    auto park = CurrentPark();
    if (!show || !park || !m_buildingsManager) return 0;
    const std::string moduleId = show->CurrentStageModuleId();
    auto module = m_buildingsManager->GetModule(moduleId);
    if (!module || module->statValues().empty()) return 0;
    const int32_t level = park->GetModuleLevel(m_building->GetBuildingId(), moduleId);
    const auto& values = module->statValues();
    // A level past the table reads its last entry: with values {0, 20, 50}, level 5 gives 50. The
    // test for an empty table above is needed because the clamp's upper bound would otherwise be
    // -1.
    return values[static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(values.size()) - 1))];
}

// Reports the state of the show screen when it closes and after an upgrade. Any other building
// ends it at once, so callers need not check the kind.
void UpgradeMenu::RaiseBigShowScreenPressed(bool closing) const {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    if (!show) return;
    const int32_t value = BigShowStageValue();
    const bool renovated = show->Renovated();
    const std::string result = closing ? "close" : renovated ? "improve" : "renovate";
    // Renovation counts as 100 once it is finished, and from then on the stage value belongs to
    // the improvement. A renovation at 40 is reported as 40 and 0, an improvement at 30 as 100 and
    // 30.
    EventManager::Instance().Raise(GameEvents::BigShowScreenPressedEvent{.bigShowId = m_building->GetBuildingId(),
                                                                         .result = result,
                                                                         .valueRenovate = renovated ? 100 : value,
                                                                         .valueImprove = renovated ? value : 0});
}

// Shows the road of the current stage and hides the other. The layout flag rebuilds the milestones
// and is meant for opening; after an upgrade only the progress moves, and the second flag tells
// the road that an upgrade caused it.
void UpgradeMenu::RefreshBigShowRoads(bool layout, bool fromUpgrade) {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    auto park = CurrentPark();
    const int32_t value = BigShowStageValue();
    for (auto* road : gameObject()->GetComponentsInChildren<ParkFeatures::IBigShowRoadView>(true)) {
        // The two answers have to differ: the renovation road belongs to a show that is not
        // renovated yet, the other road to one that is. If there is no show, the result is false
        // for each road.
        const bool stage = show && road->ForRenovation() != show->Renovated();
        road->ShowRoad(stage);
        if (!stage || !park) continue;
        if (layout) road->CreateMilestones(*show);
        const int32_t level = park->GetModuleLevel(m_building->GetBuildingId(), show->CurrentStageModuleId());
        road->SetRoadProgress(level, std::to_string(value) + "%", show->Renovated(), fromUpgrade);
    }
}

// A changed balance affects whether the open upgrade can be paid for, so the price is recoloured
// without the cost of a full refresh.
void UpgradeMenu::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdatePriceColor(); }
void UpgradeMenu::OnEvolutionFinished(const GameEvents::EvolutionFinished&) { UpdateBuildingValues(false); }
void UpgradeMenu::OnItemPurchased(const GameEvents::ItemPurchased&) { UpdateBuildingValues(false); }

void UpgradeMenu::OnTutorialStarted(const GameEvents::TutorialStarted& e) { ShowTutorialMask(e.step); }

// Highlights the button the given tutorial step waits for. It runs when the step starts and again
// when a building is reopened during the module step, because the highlight has to be shown on the
// page that is open now.
void UpgradeMenu::ShowTutorialMask(Tutorial::TutorialStep step) {
    // Each button frames itself once the step before is done.
    if (step == Tutorial::TutorialStep::UpgradeModule) {
        // The first module the player can pick.
        for (auto* button : m_moduleButtons)
            if (button && !button->ModuleId().empty() && !button->Locked() && button->gameObject()->activeInHierarchy()) {
                // Empty, locked and invisible buttons have been passed over by the test above. The
                // return stops after the first match, so a single button is highlighted.
                button->ShowTutorialMask();
                return;
            }
    } else if (step == Tutorial::TutorialStep::Upgrade) {
        if (m_upgradeLabelFeedback && m_upgradeTap && m_upgradeTap->gameObject()->activeInHierarchy())
            m_upgradeLabelFeedback->ShowTutorialMask();
    }
}

// The warning colour stands for a lack of currency alone. An upgrade refused for another reason,
// or no upgrade at all, keeps the normal colour.
void UpgradeMenu::UpdatePriceColor() {
    if (!m_currencyItem || !m_playerCurrencyManager) return;
    auto upgrade = UpgradeAction();
    const bool short_ = upgrade && upgrade->Query().refusal == Actions::ActionRefusal::NotEnoughCurrency;
    m_currencyItem->SetCurrencyTextColor(short_ ? m_notSufficientColor : m_sufficientColor);
}

// Works out the income for the three kinds that have a formula: rides, food shops and entrances
// filed under the services. Another kind logs an error and gives 0. UpdateBuildingValues asks
// under the same three conditions, so a new formula here needs its condition there as well.
float UpgradeMenu::GetIncomePerMinute() const {
    auto* building = m_building.Get();
    const auto* current = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!building || !current) return 0;
    std::shared_ptr<ParkBuildings::BuildingInfo> info;
    for (const auto& candidate : *current)
        if (candidate && candidate->id() == building->GetBuildingId()) info = candidate;
    if (!info) return 0;
    using Formulas = ParkReport::ParkReportFormulaProviderUtil;
    const auto* settings = SettingsOf(m_config);
    if (info->category() == ParkBuildings::BuildingCategory::Attraction)
        return Formulas::GetAttractionIncomePerMinute(*info, settings ? settings->parkReportAttractionsOnRideWeight : 0.f);
    if (info->type() == BuildingType::Food) {
        auto* stats = building->GetModulesInfo();
        if (!stats) return 0;
        // The shop's formula gets the figures of the building as it runs now, not those of the
        // module tables. The catalogue's service time is handed over as the fallback.
        Formulas::CopyStats copy;
        copy.ticketPrice = stats->TicketPrice();
        copy.seats = stats->Seats();
        copy.serviceTime = stats->ServiceTimeOr(info->serviceTime().secondsValue);
        return Formulas::GetUniqueShopIncomePerMinute(copy);
    }
    if (info->type() == BuildingType::Entrance && info->category() == ParkBuildings::BuildingCategory::Services) {
        int64_t ticket = 0;
        int32_t bus = 0;
        return Formulas::GetEntranceIncomePerMinute(*info, ticket, bus);
    }
    BFTLogger::LogError(
        "[UpgradeMenu] GetIncomePerMinute: IncomePerMinute calculation not supported for building: " + building->GetBuildingId(),
        kTag);
    return 0;
}

// Reads the stat a module changes, either its first or its second. Bus capacity, service time and
// ticket price come from the building's running figures and ignore the level; other stats come
// from the module's table. With {5, 8, 12}, level 1 gives 8, and level 3 or -1 gives 0.
int64_t UpgradeMenu::GetStatValue(const ParkBuildings::BuildingModuleInfo& module, int32_t level, bool second, bool& boosted) const {
    auto* building = m_building.Get();
    auto* stats = building ? building->GetModulesInfo() : nullptr;
    const ModuleStat stat = second ? module.statModified2() : module.statModified();
    const auto& values = second ? module.statValues2() : module.statValues();
    // Set before any return, so a value read from the table is reported as not boosted and the
    // caller's old flag does not leak through.
    boosted = false;
    if (stats) {
        switch (stat) {
            case ModuleStat::BusCapacity:
                boosted = stats->HasBoost(ParkBuildings::BoostType::BoostBusVisitors);
                return stats->Seats();
            case ModuleStat::ServiceTime:
                boosted = stats->HasBoost(ParkBuildings::BoostType::ServiceTime);
                // Rounded down to whole seconds, so 4.9 shows as 4.
                return static_cast<int64_t>(std::floor(stats->ServiceTime()));
            case ModuleStat::EntryTicket:
                boosted = stats->HasBoost(ParkBuildings::BoostType::TicketPrice);
                return stats->TicketPrice();
            default: break;
        }
    }
    if (level < 0 || level >= static_cast<int32_t>(values.size())) return 0;
    return values[static_cast<size_t>(level)];
}

// Rewrites the building page from the saved park and the catalogue. It keeps no results between
// calls, so running it again after any change is enough to bring the page up to date. The flag
// concerns the open module alone and is passed on to its detail.
void UpgradeMenu::UpdateBuildingValues(bool isLocked) {
    auto* building = m_building.Get();
    auto park = CurrentPark();
    if (!building || !park || !m_buildingsManager) return;
    const std::string id = building->GetBuildingId();
    const auto* row = m_buildingsManager->GetBuilding(id);
    auto record = park->GetBuildingData(id);
    if (!row || !record) return;

    SetActive(m_title, true);
    SetActive(m_iconLevel, true);
    if (m_icon) m_icon->color = m_iconColor;
    if (m_iconLevel) m_iconLevel->SetText(FormatFirst("Lv.{0}", std::to_string(park->GetBuildingLevel(id))));
    if (m_evoLevel) m_evoLevel->SetText(std::to_string(record->evolutionLevel));
    // Rarity: only rides carry one.
    if (row->category == ParkBuildings::BuildingCategory::Attraction) ShowRarity(static_cast<int32_t>(row->rarity));
    else SetActive(m_rarityContainer, false);
    if (row->type != BuildingType::BigShow) {
        static const auto settings = LoadLookupList<BuildingSettingsList>(BuildingSettingsList::DefaultPath);
        if (const auto* typeSettings = settings ? settings->GetSettings(building->GetBuildingType()) : nullptr;
            typeSettings && m_attractionName)
            m_attractionName->color = typeSettings->color;
    }

    // The name: the entrance's is the park's own, which the player may edit.
    // Known by its type: the park entrances of the sheet carry no category of their own.
    const bool entrance = row->type == BuildingType::Entrance;
    if (entrance) {
        // No name yet: the park keeps the default, its entrance's title, by its key (shown in the language on show).
        if (park->parkName.value_or("").empty()) park->parkName = row->title;
        // Remembered so that OnEditParkName can recognise the default title, which the player sees
        // translated, when it is left in the field unchanged.
        m_defaultParkNameKey = row->title;
        ShowParkName(ShownParkName(park->parkName.value_or(""), row->title));
        SetActive(m_parkNameInputField, true);
        SetActive(m_attractionName, false);
    } else {
        SetActive(m_parkNameInputField, false);
        SetActive(m_attractionName, true);
        if (m_attractionName) m_attractionName->SetText(Localization::GetText(row->title));
    }

    // The summary: income, the module stats shown in it, the waiting time, the emotions.
    auto* stats = building->GetModulesInfo();
    if (m_statsContainer) {
        // Rows are reused from the first one on, and each stat added below takes the next. The
        // order of the calls is therefore the order on screen.
        m_statsContainer->Reset();
        const bool isAttraction = row->category == ParkBuildings::BuildingCategory::Attraction;
        // The entrance's income row is asked for only where the sheet files it under the services,
        // which has its formula; the shipped entrances carry no category and show no income row.
        const bool entranceWithIncome = entrance && row->category == ParkBuildings::BuildingCategory::Services;
        if (row->type == BuildingType::Food || isAttraction || entranceWithIncome) {
            // Rounded down and shortened before display, so an income of 1234.6 is treated as
            // 1234.
            const float income = GetIncomePerMinute();
            const std::string perMinute = "/" + Tr(TextKeys::STR_MINUTE);
            m_statsContainer->AddStat(Tr(TextKeys::STR_INCOME) + perMinute, ModuleStat::IncomePerMinute,
                                      NumbersFormatter::ToKMB(static_cast<int32_t>(std::floor(income))) + perMinute, true);
        }
        for (const auto& moduleId : row->modules) {
            auto module = m_buildingsManager->GetModule(moduleId);
            // Skips modules missing from the catalogue and those not marked for the summary. For
            // rides a module must also pass its evolution check.
            if (!module || (isAttraction && !module->evoCheck()) || !module->showInSummary()) continue;
            const int32_t level = park->GetModuleLevel(id, moduleId);
            // A level beyond the table uses the last entry: with five values, level 7 reads index
            // 4. An empty table gives -1, which GetStatValue answers with 0 unless the stat comes
            // from the running figures.
            const int32_t at = std::min(level, static_cast<int32_t>(module->statValues().size()) - 1);
            bool boosted = false;
            m_statsContainer->AddStat(Localization::GetText(module->title()), module->statModified(),
                                      std::to_string(GetStatValue(*module, at, false, boosted)) + module->statPostfix(), true);
        }
        // The waiting time needs the queue, the seats and the visitors' patience, so it is limited
        // to rides that have both mood data and running stats.
        if (isAttraction && building->GetMoodData() && stats) {
            const float wait = UpgradeMath::LastVisitorWaitingTime(row->lapsTime.secondsValue, stats->BoostSpeed(),
                                                                   stats->QueueLength(), stats->Seats());
            const float pureAngry = building->GetMoodData()->TimeToGetAngry();
            const auto* settings = SettingsOf(m_config);
            // The time a visitor takes to get angry, stretched by the factor from the settings.
            // Without settings the plain time counts.
            const float angryTime = pureAngry * (settings ? settings->maxWaitingTimeIncrease : 1.f);
            auto number = [](float v) {
                std::string text = std::to_string(v);
                text.erase(text.find_last_not_of('0') + 1);
                if (!text.empty() && text.back() == '.') text.pop_back();
                return text;
            };
            BFTLogger::Log("laps " + number(row->lapsTime.secondsValue) + "s * queue " + std::to_string(stats->QueueLength()) +
                               " / boost " + number(stats->BoostSpeed()) + " * seats " + std::to_string(stats->Seats()) + " = " +
                               number(wait),
                           "VisitorUI");
            // The display drops the fraction, so 59.9 reads "59s", while the comparison in the
            // last argument uses the exact value.
            m_statsContainer->AddStat(Tr(TextKeys::WAITING_TIME_TITLE), ModuleStat::WaitingTime,
                                      std::to_string(static_cast<int32_t>(wait)) + "s", wait < angryTime);
            BFTLogger::Log("angry time " + number(pureAngry) + "s * modifier " +
                               number(settings ? settings->maxWaitingTimeIncrease : 1.f) + " = " + number(angryTime),
                           "VisitorUI");
            // The row just added is the one before the next free index. It receives the share of
            // the visitors' patience that is used up: 45 s of 60 s gives 0.75. A limit of zero
            // counts as fully used, which avoids dividing by it.
            if (!m_statsContainer->m_stats.empty() && m_statsContainer->m_freeIndex > 0)
                m_statsContainer->m_stats[size_t(m_statsContainer->m_freeIndex - 1)]->SetMaxWaitingTime(
                    angryTime > 0 ? wait / angryTime : 1.f);
        }
        const float boost = row->menuTabId == kDecorationsTab && m_trophies ? m_trophies->GetDecorationsEmotionBoost() : 1.f;
        m_statsContainer->SetEmotionStats(building->GetMoodData(), boost);
        // The order matters: rows left from a fuller summary are hidden first, because StackRows
        // goes by which rows are active when it assigns positions.
        m_statsContainer->HideUnused();
        StackRows(m_statsContainer);
    }

    // The module buttons.
    const bool showModules = CanShowModules();
    SetActive(m_modules, showModules);
    auto evolution = m_buildingsManager->GetEvolutionByLevel(id, record->evolutionLevel);
    // Buttons and modules are matched by index. A button past the building's last module is hidden
    // and unselected, so no mark remains from a building with more modules.
    for (size_t i = 0; i < m_moduleButtons.size(); ++i) {
        auto* button = m_moduleButtons[i];
        const bool used = showModules && i < row->modules.size();
        button->gameObject()->SetActive(used);
        if (!used) {
            button->SetSelected(false);
            continue;
        }
        const std::string& moduleId = row->modules[i];
        auto module = m_buildingsManager->GetModule(moduleId);
        auto saved = record->GetModuleById(moduleId);
        // The module must exist in both the catalogue and the save before the rule is asked, so a
        // module without a record is passed on as not upgradable.
        const bool canUpgrade = module && saved && m_buildingsManager->ModuleCanUpgrade(module.get(), saved.get());
        const auto currency = module && m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrencyWithType(module->currencyType())
                                                                : Currencies::Currency::Gold;
        const int64_t balance = m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrency(currency) : 0;
        button->Set(id, moduleId, module, *record, saved.get(), evolution.get(), currency, balance, canUpgrade);
        // The mark needs the same module and the same building, which holds even if two buildings
        // were to use one module id.
        button->SetSelected(!m_moduleId.empty() && moduleId == m_moduleId && button->AttractionId() == id);
    }

    UpdateEvolutionWidgets(id);
    // Both calls come before the evolution plate is refreshed, because a plate that is ready hides
    // the detail and summary they may have filled. While no module is open, this one returns
    // without touching the detail.
    UpdateModuleValues(isLocked);
    // The evolution plate stands in place of the detail and the summary once the shards pay for the next evolution.
    const bool ready = m_evolution && m_evolution->Refresh(id);
    if (ready) {
        SetActive(m_infoContainer, false);
        ShowSummary(false);
    }
    UpdateIAPVisuals(false);
}

void UpgradeMenu::UpdateEvolutionWidgets(const std::string& buildingId) {
    auto park = CurrentPark();
    const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(buildingId) : nullptr;
    auto record = park ? park->GetBuildingData(buildingId) : nullptr;
    const bool hasEvolutions = row && !row->evolutions.empty();
    const bool ready = ShouldShowEvolution(buildingId);
    SetActive(m_evolution ? m_evolution->m_evolutionProgress : nullptr, hasEvolutions && !ready);
    SetActive(m_evolutionStar, hasEvolutions);
    SetActive(m_fakeEvolutionButton, hasEvolutions && !ready && CanEvolve(buildingId));
    // Looks one level ahead: at evolution 2 it asks for 3. At the last evolution nothing is found
    // and the next level's star is hidden. The catalogue is used without a test because having
    // evolutions already implies a row from it.
    auto next = hasEvolutions && record ? m_buildingsManager->GetEvolutionByLevel(buildingId, record->evolutionLevel + 1) : nullptr;
    SetActive(m_evolutionMaxLevelStarHolder, hasEvolutions && next != nullptr);
    if (next && m_evolutionMaxLevelStar) m_evolutionMaxLevelStar->SetText(std::to_string(next->evolutionStep()));
}

// Fills the detail of the open module: its texts, its stats and one of its states, which are
// locked, upgradable, waiting for an evolution or finished. It does nothing without an open
// module.
void UpgradeMenu::UpdateModuleValues(bool isLocked) {
    auto* building = m_building.Get();
    auto park = CurrentPark();
    if (m_moduleId.empty() || !building || !park || !m_buildingsManager) return;
    // Held in a member, so the reference taken from it below stays valid through the whole method
    // and the page keeps the module it displays.
    m_moduleInfo = m_buildingsManager->GetModule(m_moduleId);
    if (!m_moduleInfo) return;
    m_moduleLocked = isLocked;
    const auto& module = *m_moduleInfo;
    if (m_title) {
        m_title->gameObject()->SetActive(true);
        m_title->SetText(Localization::GetText(module.title()));
    }
    if (m_descriptionShort) {
        m_descriptionShort->gameObject()->SetActive(true);
        m_descriptionShort->SetText(UpgradeMath::Wrapped(Localization::GetText(module.description()), kShortDescriptionEms));
    }
    SetActive(m_descriptionLong, false);
    const int32_t level = park->GetModuleLevel(building->GetBuildingId(), m_moduleId);
    // The saved level is cut to the table's last index, as in the summary, so a level past the end
    // still shows the highest value.
    const int32_t mainAt = std::min(level, static_cast<int32_t>(module.statValues().size()) - 1);
    bool boosted = false, boosted2 = false;
    const int64_t value = GetStatValue(module, mainAt, false, boosted);
    // A module without a second stat has an empty table, which gives index 0 here. The size check
    // that follows then yields 0 instead of asking GetStatValue, which might otherwise return a
    // running figure.
    const int32_t secondAt = std::min(level, std::max(0, static_cast<int32_t>(module.statValues2().size()) - 1));
    const int64_t value2 =
        secondAt < static_cast<int32_t>(module.statValues2().size()) ? GetStatValue(module, secondAt, true, boosted2) : 0;
    // The gains stay 0 unless the module can be upgraded right now, so the bar does not promise an
    // increase the player cannot buy.
    int64_t gain = 0, gain2 = 0;
    auto record = park->GetBuildingData(building->GetBuildingId());
    auto saved = record ? record->GetModuleById(m_moduleId) : nullptr;
    const bool canUpgrade = saved && m_buildingsManager->ModuleCanUpgrade(m_moduleInfo.get(), saved.get());
    // The hint about evolving is for an unlocked module that has levels left but needs a higher
    // evolution first. A finished module shows neither button nor hint, and a locked one shows its
    // unlock level.
    if (!canUpgrade || isLocked) {
        SetActive(m_evolveToUpgrade, !isLocked && m_buildingsManager->ModuleHasUpgrades(m_moduleInfo.get(), level) &&
                                         CanEvolve(building->GetBuildingId()));
        SetActive(m_upgradeButton, false);
    } else {
        // With values {10, 12, 15} at level 1, the bar gets 12 as the value and 3 as the gain. The
        // gain comes from the table even when the value itself is a running figure.
        gain = UpgradeMath::AdditionalValue(module.statValues(), mainAt);
        gain2 = UpgradeMath::AdditionalValue(module.statValues2(), secondAt);
        SetActive(m_upgradeButton, true);
        if (m_currencyItem) m_currencyItem->SetCurrencyValue(GetPrice(), true, true);
        UpdatePriceColor();
        SetActive(m_evolveToUpgrade, false);
    }
    SetActive(m_unlockVisuals, isLocked);
    SetActive(m_moduleStats, !isLocked);
    // A locked module shows the unlock text in place of its stats, so the bar is hidden and need
    // not be filled.
    if (isLocked || !m_moduleStats) return;
    m_moduleStats->Init(m_emotionManager);
    m_moduleStats->Reset();
    m_moduleStats->AddGeneralStat(module.statModified(), module.statPostfix(), gain, value, boosted);
    // The second stat is left out when both value and gain are 0, the case of a module with one
    // stat. A value of 0 that the next level raises to 5 still appears.
    if (value2 != 0 || gain2 != 0) m_moduleStats->AddGeneralStat(module.statModified2(), module.statPostfix2(), gain2, value2, boosted2);
    // Items left from a module with two stats are hidden before the rebuild, because it lays out
    // the items that are shown.
    m_moduleStats->HideUnused();
    m_moduleStats->ForceRebuild();
}

// Creates the whole widget tree once. Parts that belong to particular kinds mostly start hidden
// and wait for the opening code; positions are fixed numbers measured from the top centre of the
// parent unless an anchor says otherwise.
UpgradeMenu* UpgradeMenu::Build(Engine::Transform* parent) {
    auto* root = SideMenuPage::BuildFrame(parent, "MenuUpgrades");

    auto* page = root->AddComponent<UpgradeMenu>();
    page->m_id = MenuElement::Upgrades;
    const Engine::Color brown(0.45f, 0.25f, 0.1f, 1);
    const Engine::Color ink(0.35f, 0.25f, 0.15f, 1);

    // Everything but the close button and the evolution part lies on one plate the expansion preview hides.
    auto* plate = CreateUIObject("UpgradePlate", root->transform());
    plate->GetComponent<RectTransform>()->Stretch();
    page->m_upgradePlate = plate;
    auto* at = plate->transform();

    // The header: icon on its type plate, the name (or the park's name field), level and rarity.
    auto* typePlate = AddBox(at, "TypePlate", {-190, -60}, {76, 76});
    page->m_iconTypeBackground = typePlate->AddComponent<Image>();
    auto* icon = CreateUIObject("Icon", typePlate->transform());
    icon->GetComponent<RectTransform>()->sizeDelta = {64, 64};
    page->m_icon = icon->AddComponent<Image>();
    page->m_attractionName = AddText(at, "AttractionName", {10, -50}, {320, 60}, 38, brown);
    // The field takes the same place as the name text above it. UpdateBuildingValues shows the
    // field for an entrance and the plain name for the rest, so they do not overlap.
    auto* nameField = AddBox(at, "ParkNameInputField", {10, -50}, {360, 60});
    nameField->AddComponent<Image>()->color = Engine::Color(1, 1, 1, 0.6f);
    page->m_parkNameField = AddText(nameField->transform(), "Text", {0, -30}, {350, 56}, 34, brown);
    auto random = Popups::BuildButton("RandomParkName", nameField->transform(), Tr(TextKeys::STR_PARK_NAME_RANDOM), false);
    Popups::Localize(random.label, TextKeys::STR_PARK_NAME_RANDOM);
    auto* rr = random.button->GetComponent<RectTransform>();
    rr->anchorMin = rr->anchorMax = {1, 0.5f};
    rr->sizeDelta = {110, 64};
    // Inside the field's right end: past it, the button ran off the screen's edge. The name keeps the rest.
    rr->anchoredPosition = {-58, 0};
    if (auto* nameRect = page->m_parkNameField->rectTransform()) {
        // The field is 360 wide. With centred pivots, measured from its middle, the name covers
        // -176 to 60 and the button 67 to 177, which leaves 7 between them. Changing one width
        // means working out the other again.
        nameRect->sizeDelta.x = 236;
        nameRect->anchoredPosition.x = -58;
    }
    page->m_randomParkNameButton = random.button;
    page->m_parkNameInput = nameField->AddComponent<InputField>();
    // The input writes into the same text object the page knows as its name field, so ShowParkName
    // has to go through the input whenever there is one.
    page->m_parkNameInput->textComponent = page->m_parkNameField;
    page->m_parkNameInput->characterLimit = kParkNameInputLimit;
    nameField->SetActive(false);
    page->m_parkNameInputField = nameField;
    page->m_iconLevel = AddText(at, "IconLevel", {-190, -120}, {110, 32}, 24, brown);
    auto* rarities = AddBox(at, "Rarity", {-80, -120}, {110, 32});
    // The four tags lie on one spot and start hidden. ShowRarity turns on the one whose number
    // matches, which is why each is stored with its enum value as an integer.
    for (const auto& [value, key] : std::vector<std::pair<Gacha::Rarity, const char*>>{
             {Gacha::Rarity::Common, "RARITY_COMMON"}, {Gacha::Rarity::Rare, "RARITY_RARE"},
             {Gacha::Rarity::Epic, "RARITY_EPIC"}, {Gacha::Rarity::Events, "RARITY_EVENTS"}}) {
        auto* tag = AddText(rarities->transform(), std::string("Rarity") + key, {0, -16}, {110, 32}, 22, ink);
        Popups::Localize(tag, key);
        tag->gameObject()->SetActive(false);
        page->m_rarities.emplace_back(static_cast<int32_t>(value), tag->gameObject());
    }
    rarities->SetActive(false);
    page->m_rarityContainer = rarities;
    // The evolution star with the ride's evolution level, and the next level's star.
    auto* star = AddBox(at, "EvolutionStar", {200, -50}, {60, 60});
    star->AddComponent<Image>()->sprite = "Glyphs/2B50";
    page->m_evoLevel = AddText(star->transform(), "EvoLevel", {0, -30}, {60, 60}, 26, brown);
    star->SetActive(false);
    page->m_evolutionStar = star;
    auto* maxStar = AddBox(at, "EvolutionMaxLevelStar", {200, -112}, {60, 40});
    page->m_evolutionMaxLevelStar = AddText(maxStar->transform(), "Text", {0, -20}, {60, 40}, 20, ink);
    maxStar->SetActive(false);
    page->m_evolutionMaxLevelStarHolder = maxStar;

    // Mascot: level and shards; trophy: tier badge and progress.
    auto* mascotLevel = AddBox(at, "MascotLevel", {-170, -110}, {140, 36});
    page->m_levelText = AddText(mascotLevel->transform(), "Level", {0, -18}, {140, 36}, 26, brown);
    mascotLevel->SetActive(false);
    page->m_mascotLevelContainer = mascotLevel;
    auto* shards = AddBox(at, "MascotShards", {20, -150}, {380, 36});
    shards->AddComponent<Image>()->color = Engine::Color(0.3f, 0.25f, 0.2f, 0.6f);
    auto* shardsFill = CreateUIObject("Fill", shards->transform());
    auto* sf = shardsFill->GetComponent<RectTransform>();
    // Anchored to the full height at the left end with no width, so the bar looks empty until the
    // progress element receives a value.
    sf->anchorMin = {0, 0};
    sf->anchorMax = {0, 1};
    sf->sizeDelta = {0, 0};
    shardsFill->AddComponent<Image>()->color = Engine::Color(0.4f, 0.75f, 1, 1);
    auto* shardsText = CreateUIObject("Shards", shards->transform());
    shardsText->GetComponent<RectTransform>()->Stretch();
    page->m_shards = shards->AddComponent<UIWidgets::ShardsProgressElement>();
    page->m_shards->m_shards = shardsText->AddComponent<Text>();
    Engine::UI::SetOutline(page->m_shards->m_shards);
    page->m_shards->m_shards->fontSize = 22;
    page->m_shards->m_progressBar = shardsFill;
    shards->SetActive(false);
    auto* tiers = AddBox(at, "Tier", {0, -110}, {300, 40});
    // One badge per tier, all in the same place and hidden until OpenTrophy picks one. The loop
    // counts through the enum's numbers, so the tiers have to be consecutive from Bronze to God.
    for (int t = static_cast<int>(Progression::TrophyTier::Bronze); t <= static_cast<int>(Progression::TrophyTier::God); ++t) {
        const auto tier = static_cast<Progression::TrophyTier>(t);
        auto* badge = AddText(tiers->transform(), std::string("Tier") + Progression::TrophyTierName(tier), {0, -20}, {300, 40}, 28, brown);
        Popups::Localize(badge, TierTitleKey(tier));
        badge->gameObject()->SetActive(false);
        page->m_tierElements.emplace_back(tier, badge->gameObject());
    }
    tiers->SetActive(false);
    page->m_tierContainer = tiers;
    auto* tierProgress = AddBox(at, "TierProgress", {0, -160}, {380, 36});
    tierProgress->AddComponent<Image>()->color = Engine::Color(0.3f, 0.25f, 0.2f, 0.6f);
    auto* tierFill = CreateUIObject("Fill", tierProgress->transform());
    auto* tf = tierFill->GetComponent<RectTransform>();
    // With the pivot on the left edge, the fill grows to the right as its width increases. A
    // centred pivot would make it spread both ways.
    tf->anchorMin = tf->anchorMax = tf->pivot = {0, 0.5f};
    tf->sizeDelta = {0, 36};
    tierFill->AddComponent<Image>()->color = Engine::Color(1, 0.8f, 0.25f, 1);
    auto* tierText = CreateUIObject("Progress", tierProgress->transform());
    tierText->GetComponent<RectTransform>()->Stretch();
    page->m_tierProgressElement = tierProgress->AddComponent<UIWidgets::RectProgressElement>();
    // Must equal the width of the box the fill lies in, so that full progress ends exactly at its
    // right edge.
    page->m_tierProgressElement->m_maxWidth = 380;
    page->m_tierProgressElement->fillBar = tf;
    page->m_tierProgressElement->progressText = tierText->AddComponent<Text>();
    Engine::UI::SetOutline(page->m_tierProgressElement->progressText);
    page->m_tierProgressElement->progressText->fontSize = 22;
    tierProgress->SetActive(false);

    // The module row under the header.
    auto* modules = CreateUIObject("Modules", at);
    auto* mr = modules->GetComponent<RectTransform>();
    mr->anchorMin = mr->anchorMax = {0.5f, 1};
    // The row's left end is its pivot: starting at -236, half of its 472, it lies centred on the
    // page while its buttons are placed from the left.
    mr->pivot = {0, 0.5f};
    mr->anchoredPosition = {-236, -228};
    mr->sizeDelta = {472, 96};
    page->m_modules = modules;
    // UpdateBuildingValues gives button i the building's module i, so the order in which they are
    // added is the order on screen.
    for (int i = 0; i < 5; ++i) page->m_moduleButtons.push_back(ModuleButton::Build(modules->transform(), i));

    // The summary.
    auto* summary = AddBox(at, "Summary", {0, -280}, {472, 400});
    summary->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    page->m_statsContainer = summary->AddComponent<Menu::StatsInfoContainer>();
    page->m_statsContainer->m_elementScale = 0.85f;

    // The module detail: title, description, the stats bar, the upgrade button with its price.
    auto* info = AddBox(at, "ModuleInfo", {0, -280}, {472, 420});
    info->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    info->SetActive(false);
    page->m_infoContainer = info;
    page->m_title = AddText(info->transform(), "Title", {0, -30}, {460, 50}, 34, brown);
    page->m_descriptionShort = AddText(info->transform(), "Description", {0, -90}, {460, 60}, 22, ink);
    page->m_moduleStats = Menu::StatsBar::Build(info->transform(), "ModuleStats");
    {
        auto* r = page->m_moduleStats->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->anchoredPosition = {0, -160};
    }
    page->m_mascotStats = Menu::StatsBar::Build(info->transform(), "MascotStats");
    {
        auto* r = page->m_mascotStats->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        // Placed lower than the module stats because it appears together with the long
        // description, which reaches further down than the short one.
        r->anchoredPosition = {0, -330};
        page->m_mascotStats->m_adaptSize = true;
        page->m_mascotStats->gameObject()->SetActive(false);
    }
    auto upgrade = Popups::BuildButton("UpgradeButton", info->transform(), Tr(TextKeys::BUTTON_UPGRADE), false);
    auto* ur = upgrade.button->GetComponent<RectTransform>();
    ur->anchorMin = ur->anchorMax = {0.5f, 1};
    // The hint about evolving is placed at the same height. UpdateModuleValues turns one of the
    // two off whenever it turns the other on.
    ur->anchoredPosition = {0, -270};
    // The label reads at the button's top and its price under it: the button sizes its label to the whole
    // face (and sinks it while pressed), so the label keeps to the top by its alignment, not its rectangle.
    if (upgrade.label) {
        upgrade.label->alignment = Engine::UI::TextAnchor::UpperCenter;
        upgrade.label->fontSize = 40;
    }
    page->m_upgradeButton = upgrade.button->gameObject();
    page->m_upgradeTap = upgrade.button;
    page->m_upgradeLabel = upgrade.label;
    page->m_upgradeLabelFeedback = upgrade.button->gameObject()->AddComponent<VModules::Buttons::VButtonTextColorFeedback>();
    page->m_upgradeLabelFeedback->m_text = upgrade.label;
    // Copied from the finished label, so the feedback treats the button's real colour as the
    // normal one.
    if (upgrade.label) page->m_upgradeLabelFeedback->m_normalColor = upgrade.label->color;
    page->m_currencyItem = Currencies::CurrencyItem::Build(upgrade.button->transform(), CurrencyType::Soft, true,
                                                           Currencies::CurrencyIconPosition::Left);
    if (auto* cr = page->m_currencyItem->GetComponent<RectTransform>()) {
        // Anchored at 28 percent of the button's height, which keeps the price in the lower part
        // under the label whatever size the button takes.
        cr->anchorMin = cr->anchorMax = {0.5f, 0.28f};
        cr->anchoredPosition = {0, 0};
    }
    // The coin left of the figure, both under the label.
    page->m_currencyItem->m_currencyIcon->GetComponent<RectTransform>()->anchoredPosition = {-50, 0};
    page->m_currencyItem->m_currencyIcon->GetComponent<RectTransform>()->sizeDelta = {40, 40};
    page->m_currencyItem->m_currencyText->GetComponent<RectTransform>()->anchoredPosition = {20, 0};
    page->m_currencyItem->m_currencyText->GetComponent<RectTransform>()->sizeDelta = {120, 50};
    page->m_currencyItem->m_currencyText->fontSize = 30;
    page->m_evolveToUpgrade = AddText(info->transform(), "EvolveToUpgrade", {0, -270}, {460, 80}, 26, brown)->gameObject();
    Popups::Localize(page->m_evolveToUpgrade->GetComponent<Text>(), TextKeys::UPGRADE_MENU_EVOLVE_TO_UPGRADE);
    page->m_evolveToUpgrade->SetActive(false);
    auto* unlock = AddBox(info->transform(), "UnlockVisuals", {0, -200}, {460, 80});
    Popups::Localize(AddText(unlock->transform(), "Locked", {0, -20}, {460, 40}, 26, brown), TextKeys::LOCKED_STATUS);
    // OpenModule writes the evolution level that unlocks the module into this text.
    page->m_unlockLevel = AddText(unlock->transform(), "UnlockLevel", {0, -60}, {460, 40}, 30, brown);
    unlock->SetActive(false);
    page->m_unlockVisuals = unlock;

    // Its font size of 24 is the divisor of kDescriptionEms, so a change here needs the same
    // change there.
    page->m_descriptionLong = AddText(info->transform(), "DescriptionLong", {0, -120}, {460, 160}, 24, ink);
    page->m_descriptionLong->gameObject()->SetActive(false);
    auto fan = Popups::BuildButton("FanSwitch", info->transform(), Tr(TextKeys::UPGRADE_MENU_FAN_SWITCH), false);
    fan.button->GetComponent<RectTransform>()->anchorMin = fan.button->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    fan.button->GetComponent<RectTransform>()->anchoredPosition = {0, -270};
    Popups::Localize(fan.label, TextKeys::UPGRADE_MENU_FAN_SWITCH);
    fan.button->gameObject()->SetActive(false);
    page->m_switchButton = fan.button;
    // The evolution button shown while the ride's shards are short: it offers the cards.
    auto fake = Popups::BuildButton("FakeEvolutionButton", at, Tr(TextKeys::EVOLVE_TITLE), false);
    // The button lies on the plate and not in the module detail, so it stays visible when the
    // summary takes the detail's place.
    auto* fr = fake.button->GetComponent<RectTransform>();
    fr->anchorMin = fr->anchorMax = {0.5f, 1};
    fr->anchoredPosition = {175, -160};
    fr->sizeDelta = {110, 44};
    Popups::Localize(fake.label, TextKeys::EVOLVE_TITLE);
    fake.button->gameObject()->SetActive(false);
    page->m_fakeEvolutionButton = fake.button;
    auto remove = Popups::BuildButton("Remove", at, Tr(TextKeys::STORE_ATTRACTION_HEADLINE), false);
    auto* rmr = remove.button->GetComponent<RectTransform>();
    rmr->anchorMin = rmr->anchorMax = {0.5f, 0};
    rmr->anchoredPosition = {0, 220};
    Popups::Localize(remove.label, TextKeys::STORE_ATTRACTION_HEADLINE);
    remove.button->gameObject()->SetActive(false);
    page->m_removeButton = remove.button;
    // The golden-vault offer under the main vault's description.
    auto* golden = AddBox(at, "GoldenVaultOfferPlate", {0, -560}, {460, 90});
    golden->AddComponent<Image>()->color = Engine::Color(1, 0.85f, 0.3f, 0.9f);
    auto goldenButton = Popups::BuildButton("GoldenVaultOffer", golden->transform(), Tr(TextKeys::OFFER_GOLDEN_VAULT_HEADLINE), false);
    goldenButton.button->GetComponent<RectTransform>()->sizeDelta = {300, 70};
    Popups::Localize(goldenButton.label, TextKeys::OFFER_GOLDEN_VAULT_HEADLINE);
    page->m_goldenVaultOfferButton = goldenButton.button;
    golden->SetActive(false);
    page->m_goldenVaultOfferPlate = golden;

    auto close = Popups::BuildButton("Close", root->transform(), Tr(TextKeys::MENU_CLOSE), false);
    // The close button belongs to the root and not to the plate, so hiding the plate does not
    // remove it. ShowParkPreviewExpansion has to switch it by itself.
    auto* cr = close.button->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {0.5f, 0};
    cr->anchoredPosition = {0, 90};
    Popups::Localize(close.label, TextKeys::MENU_CLOSE);
    page->m_closeButton = close.button;
    // What the page shows is written again in the language the settings' language button chose.
    Popups::FollowLanguage(root, [page] { page->OnLanguageChanged(); });

    // The evolution offer of the ride (its plate and shard bar) lives on the same page; the shard bar
    // leaves room on its right for the evolution button shown while the shards are short.
    page->m_evolution = ParkBuildings::UpgradePanelEvolution::Attach(root);
    if (auto* bar = page->m_evolution->m_evolutionProgress) {
        auto* br = bar->GetComponent<RectTransform>();
        // If the bar is centred like the button, its 260 around -20 end at 110, and the evolve
        // button, 110 wide around 175, begins at 120. They stay 10 apart on the same line.
        br->anchoredPosition = {-20, -160};
        br->sizeDelta = {260, 36};
    }
    // The page is returned without its services and with nothing selected. InjectFrom has to
    // supply them before an opening can fill it.
    return page;
}

}  // namespace Bustlefield::Menu

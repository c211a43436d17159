#include "Game/screens/upgrades/UpgradeMenu.h"

#include "Game/core/events/BigShowEvents.h"
#include "Game/core/faces/BlockedAction.h"
#include "Game/core/faces/IBigShowStage.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "Engine/UI/UI.h"
#include "Game/analytics/ReportedTJManager.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/config/Config.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/ParkEventsExtra.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/events/TutorialEvents.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/sound/SoundManager.h"
#include "Game/types/TutorialStep.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ModulesData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/menus/SideMenuPage.h"
#include "Game/ui/PopupLayout.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Menu {

using namespace Engine::UI;
using Engine::GameObject;
using VEventManager::EventManager;
using ParkBuildings::BuildingType;
using ParkBuildings::ModuleStat;
using Currencies::CurrencyReason;
using Currencies::CurrencyType;
namespace PP = VModules::ProceduralPolygons;

namespace {

constexpr const char* kTag = "UpgradeMenu";

std::string FormatFirst(std::string format, const std::string& value) {
    const auto at = format.find("{0}");
    if (at == std::string::npos) return format + " " + value;
    return format.replace(at, 3, value);
}

// Rows of the summary stand one under the other from the container's top.
void StackRows(StatsInfoContainer* stats) {
    float y = 0;
    for (auto* row : stats->m_stats) {
        if (!row->gameObject()->activeSelf()) continue;
        auto* r = row->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 1};
        r->anchoredPosition = {0, y};
        y -= 46;
    }
}

Text* AddText(Engine::Transform* parent, const std::string& name, Engine::Vector2 at, Engine::Vector2 size, int fontSize,
              Engine::Color color) {
    auto* obj = CreateUIObject(name, parent);
    auto* r = obj->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->anchoredPosition = at;
    r->sizeDelta = size;
    auto* text = obj->AddComponent<Text>();
    text->fontSize = fontSize;
    text->color = color;
    return text;
}

}  // namespace

// ---- arithmetic ---------------------------------------------------------------------------------
namespace UpgradeMath {

int64_t AdditionalValue(const std::vector<int32_t>& values, int32_t level) {
    if (level < 0 || values.empty() || level >= static_cast<int32_t>(values.size()) - 1) return 0;
    return static_cast<int64_t>(values[static_cast<size_t>(level) + 1]) - values[static_cast<size_t>(level)];
}

float LastVisitorWaitingTime(float lapsSeconds, float boostSpeed, int32_t queueLength, int32_t seats) {
    // Seats of 0 would divide by zero: no ride waits forever on an empty block.
    if (boostSpeed <= 0.f || seats <= 0) return 0.f;
    return (lapsSeconds / boostSpeed) * (static_cast<float>(queueLength) / static_cast<float>(seats));
}

}  // namespace UpgradeMath

// ---- module buttons -----------------------------------------------------------------------------
void ModuleButton::Set(const std::string& attractionId, const std::string& moduleId, const std::string& label, bool isLocked,
                       bool canUpgrade) {
    m_attractionId = attractionId;
    m_moduleId = moduleId;
    m_isLocked = isLocked;
    m_canUpgrade = canUpgrade;
    if (m_label) m_label->SetText(label);
    SetSelected(m_selected);
}

void ModuleButton::SetSelected(bool selected) {
    m_selected = selected;
    if (!m_background) return;
    // Selected: gold; locked: grey; upgradable now: green; otherwise a pale tile.
    if (selected) m_background->color = Engine::Color(0.98f, 0.78f, 0.25f, 1);
    else if (m_isLocked) m_background->color = Engine::Color(0.6f, 0.6f, 0.6f, 1);
    else if (m_canUpgrade) m_background->color = Engine::Color(0.55f, 0.82f, 0.4f, 1);
    else m_background->color = Engine::Color(0.85f, 0.78f, 0.62f, 1);
}

void ModuleButton::OnTap() {
    if (m_moduleId.empty()) return;
    EventManager::Instance().Raise(GameEvents::ModuleSelected(m_attractionId, m_moduleId, m_isLocked));
}

ModuleButton* ModuleButton::Build(Engine::Transform* parent, int index) {
    auto* obj = CreateUIObject("ModuleButton" + std::to_string(index), parent);
    auto* r = obj->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0.5f};
    r->sizeDelta = {88, 88};
    r->anchoredPosition = {static_cast<float>(index) * 96.f, 0};
    auto* background = obj->AddComponent<Image>();
    auto* button = obj->AddComponent<VModules::Buttons::VButtonUI>();
    auto* label = CreateUIObject("Label", obj->transform());
    label->GetComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    text->color = Engine::Color(0.3f, 0.18f, 0.08f, 1);
    auto* self = obj->AddComponent<ModuleButton>();
    self->m_button = button;
    self->m_label = text;
    self->m_background = background;
    button->OnTap().AddListener([self] { self->OnTap(); });
    return self;
}

// ---- the panel ----------------------------------------------------------------------------------
void UpgradeMenu::InjectFrom(Engine::DI::Container& container) {
    container.Inject(this);
    m_actions = container.TryResolve<Actions::IPlayerActions>();
}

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
}

bool UpgradeMenu::StepCompleted(Tutorial::TutorialStep step) const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& done = m_playerService->Progress().completedTutorials;
    return done && std::find(done->begin(), done->end(), step) != done->end();
}

std::shared_ptr<Progress::ParkData> UpgradeMenu::CurrentPark() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return nullptr;
    return m_playerService->Progress().currentParkData;
}

void UpgradeMenu::OnEnable() {
    m_subscriptions.Listen(this, &UpgradeMenu::OnModuleSelected);
    m_subscriptions.Listen(this, &UpgradeMenu::OnBuildingUpgraded);
    m_subscriptions.Listen(this, &UpgradeMenu::OnCurrencyChanged);
    m_subscriptions.Listen(this, &UpgradeMenu::OnEvolutionFinished);
    m_subscriptions.Listen(this, &UpgradeMenu::OnItemPurchased);
    m_subscriptions.Listen(this, &UpgradeMenu::OnBigShowRestored);
    m_subscriptions.Listen(this, &UpgradeMenu::OnTutorialStarted);
    // One listener per enabling: many openings still give one request per tap.
    if (m_closeButton && !m_closeListener) m_closeListener = m_closeButton->OnTap().AddListener([this] { OnCloseButtonClicked(); });
    if (m_upgradeTap && !m_upgradeListener) m_upgradeListener = m_upgradeTap->OnTap().AddListener([this] { OnUpgrade(); });
    if (m_removeButton && !m_removeListener) m_removeListener = m_removeButton->OnTap().AddListener([this] { OnRemove(); });
    if (m_switchButton && !m_switchListener)
        m_switchListener = m_switchButton->OnTap().AddListener([this] { OnTapFanSwitchDirectionButton(); });
}

void UpgradeMenu::OnDisable() {
    m_subscriptions.Clear();
    if (m_closeButton && m_closeListener) m_closeButton->OnTap().RemoveListener(m_closeListener);
    if (m_upgradeTap && m_upgradeListener) m_upgradeTap->OnTap().RemoveListener(m_upgradeListener);
    if (m_removeButton && m_removeListener) m_removeButton->OnTap().RemoveListener(m_removeListener);
    if (m_switchButton && m_switchListener) m_switchButton->OnTap().RemoveListener(m_switchListener);
    m_closeListener = m_upgradeListener = m_removeListener = m_switchListener = 0;
}

void UpgradeMenu::OnOpen() {
    auto* session = m_session.Get("UpgradeMenu");
    m_building = Engine::Ref<ParkBuildings::Building>(session ? session->SelectedBuilding() : nullptr);
    m_moduleId.clear();
    m_moduleInfo.reset();
    auto* building = m_building.Get();
    if (m_removeButton) m_removeButton->gameObject()->SetActive(false);
    if (m_switchButton) m_switchButton->gameObject()->SetActive(false);
    if (!building) {
        if (m_modules) m_modules->SetActive(false);
        if (m_infoContainer) m_infoContainer->SetActive(false);
        ShowSummary(false);
        if (m_evolution) m_evolution->Refresh(std::string());
        m_visitor = Engine::Ref<Visitors::VisitorGeneric>(session ? session->SelectedVisitor() : nullptr);
        // A ghost is the one visitor this panel describes; the camera follows it.
        if (auto* visitor = m_visitor.Get(); visitor && visitor->VisitorType() == VisitorGenericType::Ghost) {
            if (m_attractionName) m_attractionName->SetText(Localization::GetText("GHOST_TITLE"));
            if (m_iconLevel) m_iconLevel->SetText("");
            ApplyDescriptionLayout("GHOST_DESCRIPTION_TITLE", "", "GHOST_DESCRIPTION");
            auto park = CurrentPark();
            if (!park || !park->shouldCameraNotFollowVisitors)
                EventManager::Instance().Raise(GameEvents::CameraFollow(visitor->transform()));
        }
        return;
    }
    m_visitor = Engine::Ref<Visitors::VisitorGeneric>();
    const auto* row = m_buildingsManager ? m_buildingsManager->GetBuilding(building->GetBuildingId()) : nullptr;
    if (!row) {
        BFTLogger::LogError("[UpgradeMenu] no catalogue row of the selected building " + building->GetBuildingId(), kTag);
        return;
    }
    if (m_switchButton) m_switchButton->gameObject()->SetActive(false);
    if (m_descriptionLong) m_descriptionLong->gameObject()->SetActive(false);
    if (m_title) m_title->gameObject()->SetActive(true);
    session->SetSelectedBuildingId(building->GetBuildingId());
    auto& bus = EventManager::Instance();
    const Engine::Vector2 focus = building->CameraFocusPosition();
    bus.Raise(GameEvents::CameraMove(Engine::Vector3(focus.x, focus.y, 0), false, false));
    bus.Raise(GameEvents::CameraZoom(row->zoom));
    if (m_removeButton) m_removeButton->gameObject()->SetActive(row->removable);
    m_modulesCount = static_cast<int32_t>(row->modules.size());
    if (m_infoContainer) m_infoContainer->SetActive(false);
    ShowSummary(row->type != BuildingType::BigShow);
    UpdateBuildingValues(false);

    RefreshBigShowRoads(false, false);
    // The layout by what the building is, first match wins.
    bool plain = false;
    if (dynamic_cast<ParkBuildings::Fan*>(building)) {
        ApplyDescriptionLayout("FAN_DESCRIPTION_TITLE", "FAN_DESCRIPTION", "");
        if (m_switchButton) m_switchButton->gameObject()->SetActive(true);
    } else if (building->GetComponent<Builders::BuildersHutDraggable>()) {
        ApplyDescriptionLayout("STR_BUILDERS_CREW_TITLE", "", "STR_BUILDERS_CREW_DESCRIPTION");
    } else if (dynamic_cast<MoneyVaults::MoneyVault*>(building)) {
        ApplyDescriptionLayout("STR_MONEY_VAULT_TITLE", "", "STR_MONEY_VAULT_DESCRIPTION");
    } else if (auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(building)) {
        // A show building upgrades the module of its current stage only, under the road of that stage.
        OpenModule(show->CurrentStageModuleId(), false);
        RefreshBigShowRoads(true, false);
        return;
    } else {
        plain = true;
    }

    // A building of one module without emotions to show opens on that module.
    const bool hasEmotions = m_emotionManager && m_emotionManager->HaveEmotionsToShow(building->GetMoodData());
    if (plain && m_modulesCount == 0) {
        // A decoration: its description, and the emotions it causes in the summary.
        ApplyDescriptionLayout("", "", row->description);
        if (m_title) m_title->gameObject()->SetActive(false);
        ShowSummary(hasEmotions);
        return;
    }
    if ((m_modulesCount == 1 && !hasEmotions) && !row->modules.empty()) {
        auto park = CurrentPark();
        auto record = park ? park->GetBuildingData(building->GetBuildingId()) : nullptr;
        auto module = m_buildingsManager->GetModule(row->modules.front());
        const bool locked = record && module && record->evolutionLevel < module->unlockEvolution();
        OpenModule(row->modules.front(), locked);
    }
    // Reopened while the module step still waits: its hint shows again.
    if (Tutorial::TutorialStepState::IsStepActive(Tutorial::TutorialStep::UpgradeModule))
        ShowTutorialMask(Tutorial::TutorialStep::UpgradeModule);
}

void UpgradeMenu::Close(bool switching) {
    if (m_modules) m_modules->SetActive(false);
    m_moduleId.clear();
    auto& bus = EventManager::Instance();
    auto* building = m_building.Get();
    RaiseBigShowScreenPressed("close");
    bus.Raise(GameEvents::UpgradeMenuClosed(building ? building->GetBuildingId() : std::string()));
    bus.Raise(GameEvents::CameraZoom(0));
    bus.Raise(GameEvents::CameraFollow(nullptr));
    AMenuItem::Close(switching);
}

bool UpgradeMenu::CanShowModules() const {
    auto* building = m_building.Get();
    if (!building || building->GetBuildingType() == BuildingType::BigShow) return false;
    if (m_modulesCount > 1) return true;
    return m_modulesCount == 1 && m_emotionManager && m_emotionManager->HaveEmotionsToShow(building->GetMoodData());
}

bool UpgradeMenu::CanEvolve(const std::string& buildingId) const {
    if (!m_buildingsManager) return false;
    const auto* row = m_buildingsManager->GetBuilding(buildingId);
    auto park = CurrentPark();
    auto record = park ? park->GetBuildingData(buildingId) : nullptr;
    if (!row || row->evolutions.empty() || !record) return false;
    auto last = m_buildingsManager->GetEvolution(row->evolutions.back());
    return last && record->evolutionLevel < last->evolutionStep();
}

void UpgradeMenu::OpenModule(const std::string& moduleId, bool isLocked) {
    if (moduleId != m_moduleId) {
        auto module = m_buildingsManager ? m_buildingsManager->GetModule(moduleId) : nullptr;
        if (isLocked && m_unlockLevel && module) m_unlockLevel->SetText(std::to_string(module->unlockEvolution()));
        m_moduleId = moduleId;
        if (m_infoContainer) m_infoContainer->SetActive(true);
        ShowSummary(false);
        if (m_currencyItem && module && m_playerCurrencyManager)
            m_currencyItem->SetCurrency(m_playerCurrencyManager->GetCurrencyWithType(module->currencyType()));
    } else {
        // The tutorial's upgrade step keeps the detail open until it is done.
        if (!StepCompleted(Tutorial::TutorialStep::Upgrade)) return;
        if (m_infoContainer) m_infoContainer->SetActive(false);
        ShowSummary(true);
        m_moduleId.clear();
    }
    if (auto* sound = Sound::SoundManager::Instance()) sound->PlaySound("UIselect");
    UpdateBuildingValues(isLocked);
}

void UpgradeMenu::ApplyDescriptionLayout(const std::string& titleKey, const std::string& shortKey, const std::string& longKey) {
    ShowSummary(false);
    if (m_infoContainer) m_infoContainer->SetActive(true);
    if (m_upgradeButton) m_upgradeButton->SetActive(false);
    if (m_evolveToUpgrade) m_evolveToUpgrade->SetActive(false);
    if (m_unlockVisuals) m_unlockVisuals->SetActive(false);
    if (m_moduleValue) m_moduleValue->gameObject()->SetActive(false);
    if (m_title) {
        m_title->gameObject()->SetActive(!titleKey.empty());
        m_title->SetText(titleKey.empty() ? std::string() : Localization::GetText(titleKey));
    }
    if (m_descriptionShort) {
        m_descriptionShort->gameObject()->SetActive(!shortKey.empty());
        if (!shortKey.empty()) m_descriptionShort->SetText(Localization::GetText(shortKey));
    }
    if (m_descriptionLong) {
        m_descriptionLong->gameObject()->SetActive(!longKey.empty());
        if (!longKey.empty()) m_descriptionLong->SetText(Localization::GetText(longKey));
    }
}

void UpgradeMenu::OnRemove() {
    auto* building = m_building.Get();
    Popups::PopupMetadataPtr metadata = building ? Popups::MakeMetadata({{ParkBuildings::RemoveAttractionPopup::BUILDING_KEY, building}})
                                                 : Popups::MakeMetadata({});
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest(Popups::Popup::RemoveAttraction, true, Popups::PopupReason::Screen, metadata, -1));
    Close(false);
}

void UpgradeMenu::OnTapFanSwitchDirectionButton() {
    EventManager::Instance().Raise(GameEvents::FanSwitchDirectionEvent(m_building.Get()));
}

void UpgradeMenu::ShowSummary(bool show) {
    if (m_statsContainer) m_statsContainer->gameObject()->SetActive(show);
}

std::shared_ptr<Actions::IPlayerAction> UpgradeMenu::UpgradeAction() const {
    auto* building = m_building.Get();
    if (m_moduleId.empty() || !building || !m_actions) return nullptr;
    return m_actions->UpgradeModule(building->GetBuildingId(), m_moduleId);
}

int64_t UpgradeMenu::GetPrice() const {
    auto upgrade = UpgradeAction();
    return upgrade ? upgrade->Query().price : 0;
}

void UpgradeMenu::OnModuleSelected(const GameEvents::ModuleSelected& e) { OpenModule(e.moduleId, e.isLocked); }

void UpgradeMenu::OnBigShowRestored(const GameEvents::BigShowRestored& e) {
    auto* building = m_building.Get();
    if (building && building->GetBuildingId() == e.bigShowId && gameObject()->activeInHierarchy()) Close(false);
}

void UpgradeMenu::OnUpgrade() {
    auto upgrade = UpgradeAction();
    if (!upgrade) return;
    const Actions::ActionQuery q = upgrade->Query();
    if (q.refusal != Actions::ActionRefusal::NotEnoughCurrency) {
        // Refused otherwise (the last level, a locked module): the button is hidden then, nothing to do.
        if (q.Allowed()) upgrade->Execute();
        return;
    }
    BFTLogger::Log("[UpgradeMenu] " + upgrade->Describe() + " costs " + std::to_string(q.price) + ": not enough " +
                   std::string(Currencies::ToString(q.currency)));
    if (!m_playerCurrencyManager) return;
    auto& bus = EventManager::Instance();
    const CurrencyType type = m_playerCurrencyManager->GetCurrentParkCurrencyType(q.currency);
    if (type == CurrencyType::Hard && !Qn::GlobalDate::IosPurchaseState()) {
        bus.Raise(GameEvents::ShowFloatingMessage("", "", 0, "钻石不足！"));
        return;
    }
    // The lack popup can finish this very upgrade: it holds the action.
    bus.Raise(Popups::OpenPopupRequest(m_playerCurrencyManager->GetCurrencyPopupWithType(type), true, Popups::PopupReason::Screen,
                                       Actions::BlockedActionMetadata(upgrade, q, "upgrade_module"), -1));
}

void UpgradeMenu::OnBuildingUpgraded(const GameEvents::BuildingUpgraded& e) {
    auto* building = m_building.Get();
    if (!building || e.buildingId != building->GetBuildingId() || !gameObject()->activeInHierarchy()) return;
    UpdateBuildingValues(false);
    RefreshBigShowRoads(false, true);
}

int32_t UpgradeMenu::BigShowStageValue() const {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    auto park = CurrentPark();
    if (!show || !park) return 0;
    const std::string moduleId = show->CurrentStageModuleId();
    const int32_t level = park->GetModuleLevel(m_building->GetBuildingId(), moduleId);
    auto module = m_buildingsManager ? m_buildingsManager->GetModule(moduleId) : nullptr;
    if (!module || module->statValues().empty()) return 0;
    return module->statValues()[static_cast<size_t>(std::clamp<int32_t>(level, 0, static_cast<int32_t>(module->statValues().size()) - 1))];
}

void UpgradeMenu::RaiseBigShowScreenPressed(const char* pressed) const {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    if (!show) return;
    // "close" reports the stage it was closed on: "improve" once renovated, "renovate" before.
    const std::string result = pressed ? pressed : (show->Renovated() ? "improve" : "renovate");
    const int32_t value = BigShowStageValue();
    EventManager::Instance().Raise(GameEvents::BigShowScreenPressedEvent(m_building->GetBuildingId(), result,
                                                                         show->Renovated() ? 100 : value,
                                                                         show->Renovated() ? value : 0));
}

void UpgradeMenu::RefreshBigShowRoads(bool layout, bool fromUpgrade) {
    auto* show = dynamic_cast<ParkFeatures::IBigShowStage*>(m_building.Get());
    auto park = CurrentPark();
    const int32_t value = BigShowStageValue();
    for (auto* road : gameObject()->GetComponentsInChildren<ParkFeatures::IBigShowRoadView>(true)) {
        const bool stage = show && road->ForRenovation() != show->Renovated();
        road->ShowRoad(stage);
        if (!stage || !park) continue;
        if (layout) road->CreateMilestones(*show);
        const int32_t level = park->GetModuleLevel(m_building->GetBuildingId(), show->CurrentStageModuleId());
        road->SetRoadProgress(level, std::to_string(value) + "%", show->Renovated(), fromUpgrade);
    }
    if (fromUpgrade) RaiseBigShowScreenPressed(nullptr);
}

void UpgradeMenu::OnCurrencyChanged(const GameEvents::CurrencyChanged&) { UpdatePriceColor(); }
void UpgradeMenu::OnEvolutionFinished(const GameEvents::EvolutionFinished&) { UpdateBuildingValues(false); }
void UpgradeMenu::OnItemPurchased(const GameEvents::ItemPurchased&) { UpdateBuildingValues(false); }

void UpgradeMenu::OnTutorialStarted(const GameEvents::TutorialStarted& e) { ShowTutorialMask(e.step); }

void UpgradeMenu::ShowTutorialMask(Tutorial::TutorialStep step) {
    Engine::Transform* target = nullptr;
    bool handTop = false;
    if (step == Tutorial::TutorialStep::UpgradeModule && StepCompleted(Tutorial::TutorialStep::UpgradeAttraction)) {
        // The first module the player can pick.
        for (auto* button : m_moduleButtons)
            if (button && !button->m_moduleId.empty() && !button->m_isLocked && button->gameObject()->activeInHierarchy()) {
                target = button->transform();
                break;
            }
        handTop = true;
    } else if (step == Tutorial::TutorialStep::Upgrade && StepCompleted(Tutorial::TutorialStep::UpgradeModule)) {
        if (m_upgradeTap && m_upgradeTap->gameObject()->activeInHierarchy()) target = m_upgradeTap->transform();
    }
    if (!target) return;
    EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest(target, false, {0, 0}, true, handTop, ""));
}

void UpgradeMenu::UpdatePriceColor() {
    if (!m_currencyItem || !m_playerCurrencyManager) return;
    auto upgrade = UpgradeAction();
    const bool short_ = upgrade && upgrade->Query().refusal == Actions::ActionRefusal::NotEnoughCurrency;
    m_currencyItem->SetCurrencyTextColor(short_ ? m_notSufficientColor : m_sufficientColor);
}

float UpgradeMenu::GetIncomePerMinute() const {
    auto* building = m_building.Get();
    const auto* current = m_buildingsManager ? m_buildingsManager->BuildingsCurrentPark() : nullptr;
    if (!building || !current) return 0;
    std::shared_ptr<ParkBuildings::BuildingInfo> info;
    for (const auto& candidate : *current)
        if (candidate && candidate->id() == building->GetBuildingId()) info = candidate;
    if (!info) return 0;
    using Formulas = ParkReport::ParkReportFormulaProviderUtil;
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (info->category() == ParkBuildings::BuildingCategory::Attraction)
        return Formulas::GetAttractionIncomePerMinute(*info, settings ? settings->parkReportAttractionsOnRideWeight : 0.f);
    if (info->type() == BuildingType::Food) {
        auto* stats = building->GetModulesInfo();
        if (!stats) return 0;
        Formulas::CopyStats copy;
        copy.ticketPrice = stats->TicketPrice();
        copy.seats = stats->Seats();
        copy.serviceTime = stats->ServiceTime();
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

int64_t UpgradeMenu::GetStatValue(const ParkBuildings::BuildingModuleInfo& module, int32_t level, bool second) const {
    auto* building = m_building.Get();
    auto* stats = building ? building->GetModulesInfo() : nullptr;
    const ModuleStat stat = second ? module.statModified2() : module.statModified();
    const auto& values = second ? module.statValues2() : module.statValues();
    if (stats) {
        switch (stat) {
            case ModuleStat::BusCapacity: return stats->Seats();
            case ModuleStat::ServiceTime: return static_cast<int64_t>(std::floor(stats->ServiceTime()));
            case ModuleStat::EntryTicket: return stats->TicketPrice();
            default: break;
        }
    }
    if (level < 0 || level >= static_cast<int32_t>(values.size())) return 0;
    return values[static_cast<size_t>(level)];
}

void UpgradeMenu::UpdateBuildingValues(bool isLocked) {
    auto* building = m_building.Get();
    auto park = CurrentPark();
    if (!building || !park || !m_buildingsManager) return;
    const std::string id = building->GetBuildingId();
    const auto* row = m_buildingsManager->GetBuilding(id);
    auto record = park->GetBuildingData(id);
    if (!row || !record) return;

    if (m_attractionName) m_attractionName->SetText(Localization::GetText(row->title));
    if (m_iconLevel) m_iconLevel->SetText(FormatFirst("Lv.{0}", std::to_string(park->GetBuildingLevel(id))));

    // The summary: income, the module stats shown in it, the waiting time, the emotions.
    auto* stats = building->GetModulesInfo();
    if (m_statsContainer) {
        m_statsContainer->Reset();
        const bool isAttraction = row->category == ParkBuildings::BuildingCategory::Attraction;
        const bool isEntrance = row->type == BuildingType::Entrance && row->category == ParkBuildings::BuildingCategory::Services;
        if (row->type == BuildingType::Food || isAttraction || isEntrance) {
            const float income = GetIncomePerMinute();
            const std::string perMinute = "/" + Localization::GetText("STR_MINUTE");
            m_statsContainer->AddStat(Localization::GetText("STR_INCOME") + perMinute, ModuleStat::IncomePerMinute,
                                      NumbersFormatter::ToKMB(static_cast<int32_t>(std::floor(income))) + perMinute, true);
        }
        for (const auto& moduleId : row->modules) {
            auto module = m_buildingsManager->GetModule(moduleId);
            if (!module || (isAttraction && !module->evoCheck()) || !module->showInSummary()) continue;
            const int32_t level = park->GetModuleLevel(id, moduleId);
            const int32_t at = std::min(level, static_cast<int32_t>(module->statValues().size()) - 1);
            m_statsContainer->AddStat(Localization::GetText(module->title()), module->statModified(),
                                      std::to_string(GetStatValue(*module, at, false)) + module->statPostfix(), true);
        }
        if (isAttraction && building->GetMoodData() && stats) {
            const float wait = UpgradeMath::LastVisitorWaitingTime(row->lapsTime.secondsValue, stats->BoostSpeed(),
                                                                   stats->QueueLength(), stats->Seats());
            const float pureAngry = building->GetMoodData()->TimeToGetAngry();
            const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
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
            m_statsContainer->AddStat(Localization::GetText("WAITING_TIME_TITLE"), ModuleStat::WaitingTime,
                                      std::to_string(static_cast<int32_t>(wait)) + "s", wait < angryTime);
            BFTLogger::Log("angry time " + number(pureAngry) + "s * modifier " +
                               number(settings ? settings->maxWaitingTimeIncrease : 1.f) + " = " + number(angryTime),
                           "VisitorUI");
            if (!m_statsContainer->m_stats.empty() && m_statsContainer->m_freeIndex > 0)
                m_statsContainer->m_stats[size_t(m_statsContainer->m_freeIndex - 1)]->SetMaxWaitingTime(
                    angryTime > 0 ? wait / angryTime : 1.f);
        }
        m_statsContainer->SetEmotionStats(building->GetMoodData(), 1.f);
        m_statsContainer->HideUnused();
        StackRows(m_statsContainer);
    }

    // The module buttons.
    const bool showModules = CanShowModules();
    if (m_modules) m_modules->SetActive(showModules);
    auto evolution = m_buildingsManager->GetEvolutionByLevel(id, record->evolutionLevel);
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
        const bool locked = module && record->evolutionLevel < module->unlockEvolution();
        const bool canUpgrade = module && saved && m_buildingsManager->ModuleCanUpgrade(module.get(), saved.get());
        const std::string label =
            (module ? Localization::GetText(module->title()) : moduleId) + "\n" +
            FormatFirst("Lv.{0}", std::to_string((saved ? saved->level : 0) + 1));
        button->Set(id, moduleId, label, locked, canUpgrade);
        button->SetSelected(!m_moduleId.empty() && moduleId == m_moduleId);
    }

    UpdateModuleValues(isLocked);
    // The evolution plate stands in place of the detail and the summary once the ride can evolve.
    const bool evolutionShown = m_evolution && m_evolution->Refresh(id);
    if (evolutionShown) {
        if (m_infoContainer) m_infoContainer->SetActive(false);
        ShowSummary(false);
    }
}

void UpgradeMenu::UpdateModuleValues(bool isLocked) {
    auto* building = m_building.Get();
    auto park = CurrentPark();
    if (m_moduleId.empty() || !building || !park || !m_buildingsManager) return;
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
        m_descriptionShort->SetText(Localization::GetText(module.description()));
    }
    if (m_descriptionLong) m_descriptionLong->gameObject()->SetActive(false);
    const int32_t level = park->GetModuleLevel(building->GetBuildingId(), m_moduleId);
    const int32_t mainAt = std::min(level, static_cast<int32_t>(module.statValues().size()) - 1);
    const int64_t value = GetStatValue(module, mainAt, false);
    const int32_t secondAt = std::min(level, std::max(0, static_cast<int32_t>(module.statValues2().size()) - 1));
    const int64_t value2 = secondAt < static_cast<int32_t>(module.statValues2().size()) ? GetStatValue(module, secondAt, true) : 0;
    int64_t gain = 0, gain2 = 0;
    auto record = park->GetBuildingData(building->GetBuildingId());
    auto saved = record ? record->GetModuleById(m_moduleId) : nullptr;
    const bool canUpgrade = saved && m_buildingsManager->ModuleCanUpgrade(m_moduleInfo.get(), saved.get());
    if (!canUpgrade || isLocked) {
        if (m_evolveToUpgrade)
            m_evolveToUpgrade->SetActive(!isLocked && m_buildingsManager->ModuleHasUpgrades(m_moduleInfo.get(), level) &&
                                         CanEvolve(building->GetBuildingId()));
        if (m_upgradeButton) m_upgradeButton->SetActive(false);
    } else {
        gain = UpgradeMath::AdditionalValue(module.statValues(), mainAt);
        gain2 = UpgradeMath::AdditionalValue(module.statValues2(), secondAt);
        if (m_upgradeButton) m_upgradeButton->SetActive(true);
        if (m_currencyItem) m_currencyItem->SetCurrencyValue(GetPrice(), true, true);
        UpdatePriceColor();
        if (m_evolveToUpgrade) m_evolveToUpgrade->SetActive(false);
    }
    if (m_unlockVisuals) m_unlockVisuals->SetActive(isLocked);
    if (m_moduleValue) {
        m_moduleValue->gameObject()->SetActive(!isLocked);
        auto line = [](int64_t now, int64_t next, const std::string& postfix) {
            std::string text = std::to_string(now) + postfix;
            if (next != 0) text += "  (" + std::string(next > 0 ? "+" : "") + std::to_string(next) + postfix + ")";
            return text;
        };
        std::string text = line(value, gain, module.statPostfix());
        if (value2 != 0 || gain2 != 0) text += "\n" + line(value2, gain2, module.statPostfix2());
        m_moduleValue->SetText(text);
    }
}

UpgradeMenu* UpgradeMenu::Build(Engine::Transform* parent) {
    auto* root = SideMenuPage::BuildFrame(parent, "MenuUpgrades");

    auto* page = root->AddComponent<UpgradeMenu>();
    page->m_id = MenuElement::Upgrades;
    const Engine::Color brown(0.45f, 0.25f, 0.1f, 1);
    page->m_attractionName = AddText(root->transform(), "AttractionName", {0, -50}, {460, 60}, 40, brown);
    page->m_iconLevel = AddText(root->transform(), "IconLevel", {-170, -95}, {140, 36}, 26, brown);

    // The module row under the shard bar.
    auto* modules = CreateUIObject("Modules", root->transform());
    auto* mr = modules->GetComponent<RectTransform>();
    mr->anchorMin = mr->anchorMax = {0.5f, 1};
    mr->pivot = {0, 0.5f};
    mr->anchoredPosition = {-236, -210};
    mr->sizeDelta = {472, 96};
    page->m_modules = modules;
    for (int i = 0; i < 5; ++i) page->m_moduleButtons.push_back(ModuleButton::Build(modules->transform(), i));

    // The summary.
    auto* summary = CreateUIObject("Summary", root->transform());
    auto* sr = summary->GetComponent<RectTransform>();
    sr->anchorMin = sr->anchorMax = sr->pivot = {0.5f, 1};
    sr->anchoredPosition = {0, -280};
    sr->sizeDelta = {472, 400};
    page->m_statsContainer = summary->AddComponent<StatsInfoContainer>();
    page->m_statsContainer->m_elementScale = 0.85f;

    // The module detail: title, description, value and gain, the upgrade button with its price.
    auto* info = CreateUIObject("ModuleInfo", root->transform());
    auto* ir = info->GetComponent<RectTransform>();
    ir->anchorMin = ir->anchorMax = ir->pivot = {0.5f, 1};
    ir->anchoredPosition = {0, -280};
    ir->sizeDelta = {472, 420};
    info->SetActive(false);
    page->m_infoContainer = info;
    page->m_title = AddText(info->transform(), "Title", {0, -30}, {460, 50}, 34, brown);
    page->m_descriptionShort = AddText(info->transform(), "Description", {0, -90}, {460, 60}, 22, Engine::Color(0.35f, 0.25f, 0.15f, 1));
    page->m_moduleValue = AddText(info->transform(), "Value", {0, -160}, {460, 70}, 32, Engine::Color(0.15f, 0.45f, 0.15f, 1));
    auto upgrade = Popups::BuildButton("UpgradeButton", info->transform(), Localization::GetText("BUTTON_UPGRADE"), false);
    auto* ur = upgrade.button->GetComponent<RectTransform>();
    ur->anchorMin = ur->anchorMax = {0.5f, 1};
    ur->anchoredPosition = {0, -270};
    if (upgrade.label) {
        auto* lr = upgrade.label->GetComponent<RectTransform>();
        lr->anchorMin = {0, 0.5f};
        lr->anchorMax = {1, 1};
        lr->sizeDelta = {0, 0};
    }
    page->m_upgradeButton = upgrade.button->gameObject();
    page->m_upgradeTap = upgrade.button;
    page->m_currencyItem = Currencies::CurrencyItem::Build(upgrade.button->transform(), CurrencyType::Soft, true,
                                                           Currencies::CurrencyIconPosition::Left);
    if (auto* cr = page->m_currencyItem->GetComponent<RectTransform>()) {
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
    page->m_evolveToUpgrade->GetComponent<Text>()->SetText(Localization::GetText("UPGRADE_MENU_EVOLVE_TO_UPGRADE"));
    page->m_evolveToUpgrade->SetActive(false);
    auto* unlock = CreateUIObject("UnlockVisuals", info->transform());
    auto* ulr = unlock->GetComponent<RectTransform>();
    ulr->anchorMin = ulr->anchorMax = {0.5f, 1};
    ulr->anchoredPosition = {0, -200};
    ulr->sizeDelta = {460, 80};
    AddText(unlock->transform(), "Locked", {0, -20}, {460, 40}, 26, brown)->SetText(Localization::GetText("LOCKED_STATUS"));
    page->m_unlockLevel = AddText(unlock->transform(), "UnlockLevel", {0, -60}, {460, 40}, 30, brown);
    unlock->SetActive(false);
    page->m_unlockVisuals = unlock;

    page->m_descriptionLong = AddText(info->transform(), "DescriptionLong", {0, -120}, {460, 160}, 24, Engine::Color(0.35f, 0.25f, 0.15f, 1));
    page->m_descriptionLong->gameObject()->SetActive(false);
    auto fan = Popups::BuildButton("FanSwitch", info->transform(), Localization::GetText("UPGRADE_MENU_FAN_SWITCH"), false);
    fan.button->GetComponent<RectTransform>()->anchorMin = fan.button->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    fan.button->GetComponent<RectTransform>()->anchoredPosition = {0, -270};
    fan.button->gameObject()->SetActive(false);
    page->m_switchButton = fan.button;
    auto remove = Popups::BuildButton("Remove", root->transform(), Localization::GetText("STORE_ATTRACTION_HEADLINE"), false);
    auto* rr = remove.button->GetComponent<RectTransform>();
    rr->anchorMin = rr->anchorMax = {0.5f, 0};
    rr->anchoredPosition = {0, 220};
    remove.button->gameObject()->SetActive(false);
    page->m_removeButton = remove.button;

    auto close = Popups::BuildButton("Close", root->transform(), Localization::GetText("MENU_CLOSE"), false);
    auto* cr = close.button->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {0.5f, 0};
    cr->anchoredPosition = {0, 90};
    page->m_closeButton = close.button;

    // The evolution offer of the ride (its plate and shard bar) lives on the same page.
    page->m_evolution = ParkBuildings::UpgradePanelEvolution::Attach(root);
    return page;
}

}  // namespace Bustlefield::Menu

/*
 * Runs one square button in a row of attraction modules: which state object shows, what level text
 * and price it carries, and how its plate, icon and foreground are coloured. Build makes the
 * object tree and wires the tap; Set then binds the button to a module and hands over to
 * UpdateState, which can be called again alone whenever progress or money changes. UpdateState
 * derives the locked and maxed flags, and the later steps, selection and the delayed restore in
 * OnEnable read them. A tap changes nothing here: it raises ModuleSelected, and the selected look
 * comes through SetSelected.
 */
#include "Game/screens/upgrades/ModuleButton.h"

#include "Engine/Core/Routine.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/services/localization/Localization.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ModulesData.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Menu {

using namespace Engine::UI;
using Currencies::CurrencyType;
namespace PP = VModules::ProceduralPolygons;

namespace {
// The plate's colours: enabled, enabled and selected (the toggle on), disabled.
const Engine::Color kPlateEnabled{0.85f, 0.78f, 0.62f, 1};
const Engine::Color kPlateSelected{0.98f, 0.78f, 0.25f, 1};
const Engine::Color kPlateDisabled{0.6f, 0.6f, 0.6f, 1};
// Wraps one colour in the nested styles the button feedbacks expect: body style, polygon style,
// colour style. Each call allocates a fresh chain, so buttons do not share style objects.
std::shared_ptr<const VModules::Buttons::ColorStyle> PlateLook(Engine::Color body) {
    auto bodyStyle = std::make_shared<PP::BodyStyle>();
    bodyStyle->body = PP::BodySettings::Colored(body);
    auto polygon = std::make_shared<PP::ProceduralPolygonStyle>();
    polygon->bodyStyle = bodyStyle;
    auto look = std::make_shared<VModules::Buttons::ColorStyle>();
    look->backgroundStyle = polygon;
    return look;
}
// The look is restored a moment after the row shows again, once the layout has settled.
constexpr float kRestoreLookDelay = 0.01f;

// Both parameters are taken by value so that the coroutine owns them after the caller has
// returned; references would dangle across the wait. The button is looked up again afterwards, so
// one destroyed in the meantime is skipped.
Engine::Routine RestoreLookLater(Engine::Ref<ModuleButton> button, std::function<void(ModuleButton&)> restore) {
    co_await Engine::Wait::Seconds(kRestoreLookDelay);
    if (auto* b = button.Get()) restore(*b);
}
}  // namespace

// The module info is kept as a shared owner. The building data, progress and evolution are read
// during the call only and are not stored, so later changes to them need another UpdateState.
void ModuleButton::Set(const std::string& attractionId, const std::string& moduleId,
                       std::shared_ptr<ParkBuildings::BuildingModuleInfo> moduleInfo, const Progress::BuildingsData& buildingData,
                       const Progress::ModulesData* moduleProgress, const ParkBuildings::BuildingEvolutionInfo* evolution,
                       Currencies::Currency moduleCurrency, int64_t playerCurrencyAmount, bool moduleCanUpgrade) {
    m_attractionId = attractionId;
    m_moduleId = moduleId;
    m_moduleInfo = std::move(moduleInfo);
    UpdateState(buildingData, moduleProgress, evolution, moduleCurrency, playerCurrencyAmount, moduleCanUpgrade);
}

void ModuleButton::UpdateState(const Progress::BuildingsData& buildingData, const Progress::ModulesData* moduleProgress,
                               const ParkBuildings::BuildingEvolutionInfo* evolution, Currencies::Currency moduleCurrency,
                               int64_t playerCurrencyAmount, bool moduleCanUpgrade) {
    // The watcher looks at once with the cost the button still reports (the previous one).
    if (m_currencyUiChanger) m_currencyUiChanger->SetElement(this, moduleCurrency);
    // Without module info the flags, texts and price stay as they were.
    if (!m_moduleInfo) return;
    const auto& module = *m_moduleInfo;
    if (m_icon) m_icon->sprite = Menu::StatsBar::IconOf(module.statModified());
    // The unlock level itself is enough: with unlockEvolution 3, a building at evolution 2 is
    // locked and one at 3 is not.
    m_locked = buildingData.evolutionLevel < module.unlockEvolution();
    m_maxedOut = !moduleCanUpgrade;
    // A module without a progress record counts as level 0 with no previous limit.
    const int32_t level = moduleProgress ? moduleProgress->level : 0;
    m_shownLevel = level;
    m_shownPreviousLimit = moduleProgress ? moduleProgress->previousLimit : 0;
    if (m_locked) {
        if (m_unlockLevel) m_unlockLevel->SetText(std::to_string(module.unlockEvolution()));
    } else {
        // LevelText reads m_locked, m_shownLevel and m_shownPreviousLimit, so all three must be
        // set before this point.
        const std::string shown = LevelText();
        if (m_upgradeCurrentLevel) m_upgradeCurrentLevel->SetText(shown);
        if (m_currentLevel) m_currentLevel->SetText(shown);
    }
    // The price the upgrade action charges for the next level.
    m_upgradeCost = moduleCanUpgrade ? ParkBuildings::ModuleLevelPrice(module.levelupCost(), level,
                                                                         module.currencyType() == CurrencyType::Soft,
                                                                         module.shouldReset(), evolution)
                                     : 0;
    auto show = [](Engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    // Maxed out wins over locked: a module that is both shows only the max state.
    show(m_levelMaxState, m_maxedOut);
    show(m_lockedState, m_locked && !m_maxedOut);
    show(m_noFundsState, false);
    show(m_availableState, false);
    // Only the disabled look is applied here; the enabled one comes from SetSelected or OnEnable.
    if (m_locked) SetLook(Look::Disabled);
    // Comes last because it reads the two flags set above. A price of 0, as for a module that
    // cannot upgrade, never counts as affordable. With a price of 500, a player holding 500 gets
    // the upgrade-ready state and one holding 499 the plain level state.
    OnCurrencyUIChange(!m_maxedOut && m_upgradeCost > 0 && playerCurrencyAmount >= m_upgradeCost);
}

std::string ModuleButton::LevelText() const {
    if (!m_moduleInfo) return {};
    // A locked module reports the evolution that unlocks it instead of a level.
    if (m_locked) return std::to_string(m_moduleInfo->unlockEvolution());
    // A module that restarts after each evolution counts from its last limit.
    const int32_t shown = m_moduleInfo->shouldReset() ? m_shownLevel + 1 - m_shownPreviousLimit : m_shownLevel + 1;
    return std::to_string(shown);
}

// For an unlocked module below its maximum exactly one of the two states shows, chosen by the
// money; locked or maxed hides both. The argument is returned unchanged.
bool ModuleButton::OnCurrencyUIChange(bool sufficient) {
    if (m_upgradeReadyState) m_upgradeReadyState->SetActive(sufficient && !m_locked && !m_maxedOut);
    if (m_levelState) m_levelState->SetActive(!m_locked && !sufficient && !m_maxedOut);
    return sufficient;
}

// A locked button that gets selected still takes the enabled look, so the selection is visible on
// the plate, while its icon keeps the disabled colour.
void ModuleButton::SetSelected(bool selected) {
    m_selected = selected;
    if (!m_locked || selected) {
        SetLook(Look::Enabled);
        if (m_toggleFeedback) m_toggleFeedback->isOn(selected);
    } else {
        SetLook(Look::Disabled);
    }
    UpdateGemsModule(m_locked, selected);
    if (m_icon) m_icon->color = m_locked ? m_iconDisabledColor : selected ? m_iconOnColor : m_iconOffColor;
}

// The look is recorded even when there is no feedback component to show it.
void ModuleButton::SetLook(Look look) {
    m_look = look;
    if (!m_colorStyleFeedback) return;
    if (look == Look::Disabled) m_colorStyleFeedback->OnButtonDisabled();
    else m_colorStyleFeedback->OnButtonEnabled();
}

// Raises nothing until the UpgradeAttraction step counts as completed; from then on the mask is
// requested around this button's own transform, with the hand shown.
void ModuleButton::ShowTutorialMask() {
    if (!Tutorial::TutorialStepState::IsStepCompleted(Tutorial::TutorialStep::UpgradeAttraction)) return;
    VEventManager::EventManager::Instance().Raise(GameEvents::ShowTutorialMaskRequest{
        {.m_rect = transform(), .m_worldObj = false, .m_rectSize_x = 0, .m_rectSize_y = 0, .m_showHand = true,
         .m_handtop = true, .m_tutorailText = ""}});
}

Engine::Color ModuleButton::RestingPlateColor() { return kPlateEnabled; }
Engine::Color ModuleButton::SelectedPlateColor() { return kPlateSelected; }
Engine::Color ModuleButton::DisabledPlateColor() { return kPlateDisabled; }

// Only modules paid in hard currency are tinted; for others the foreground keeps its present body,
// fully transparent after Build. Selected is tested before locked, the reverse of the icon colour
// in SetSelected.
void ModuleButton::UpdateGemsModule(bool isLocked, bool isSelected) {
    if (!m_foreground || !m_moduleInfo || m_moduleInfo->currencyType() != CurrencyType::Hard) return;
    const Engine::Color body = isSelected ? m_gemsSelectedColor : isLocked ? m_gemsLockedColor : m_gemsNotSelectedColor;
    m_foreground->SetBodySettings(PP::BodySettings::Colored(body));
}

// Locked modules raise the event too, with the flag set so that listeners can tell. A button not
// yet bound to a module stays silent.
void ModuleButton::OnPress() {
    if (m_moduleId.empty()) return;
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ModuleSelected{.attractionId = m_attractionId, .moduleId = m_moduleId, .isLocked = m_locked});
}

void ModuleButton::OnEnable() {
    StartCoroutine(RestoreLookLater(Engine::Ref<ModuleButton>(this), [](ModuleButton& b) {
        b.SetLook(b.m_locked ? Look::Disabled : Look::Enabled);
        b.UpdateGemsModule(b.m_locked, false);
    }));
}

ModuleButton* ModuleButton::Build(Engine::Transform* parent, int index) {
    namespace Buttons = VModules::Buttons;
    auto* obj = CreateUIObject("ModuleButton" + std::to_string(index), parent);
    // Built inactive so that the looks are in place when the button and its feedbacks wake.
    obj->SetActive(false);
    auto* r = obj->GetComponent<RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0.5f};
    r->sizeDelta = {88, 88};
    // Buttons are 88 wide at a pitch of 96, leaving a gap of 8: index 2 sits at x = 192.
    r->anchoredPosition = {static_cast<float>(index) * 96.f, 0};
    auto* plate = obj->AddComponent<PP::ProceduralPolygon>();
    plate->raycastTarget = true;
    plate->SetCorners(PP::RoundedCorners(14));
    auto* looks = obj->AddComponent<Buttons::ColorStylizer>();
    looks->m_background = plate;
    looks->SetStyle(PlateLook(kPlateEnabled));
    auto* toggle = obj->AddComponent<Buttons::ToggleFeedback>();
    toggle->m_onStyle = PlateLook(kPlateSelected);
    toggle->m_isOnByDefault = false;  // no module is open when the row fills
    auto* enabledLook = obj->AddComponent<Buttons::ColorStyleFeedback>();
    enabledLook->m_onDisable = PlateLook(kPlateDisabled);
    auto* button = obj->AddComponent<Buttons::VButtonUI>();
    auto* self = obj->AddComponent<ModuleButton>();
    self->m_button = button;
    self->m_toggleFeedback = toggle;
    self->m_colorStyleFeedback = enabledLook;
    auto* face = CreateUIObject("Foreground", obj->transform());
    face->GetComponent<RectTransform>()->Stretch();
    self->m_foreground = face->AddComponent<PP::ProceduralPolygon>();
    // Alpha 0 keeps the foreground invisible until UpdateGemsModule tints it.
    self->m_foreground->SetBodySettings(PP::BodySettings::Colored(Engine::Color(1, 1, 1, 0)));
    auto* icon = CreateUIObject("Icon", obj->transform());
    auto* ir = icon->GetComponent<RectTransform>();
    ir->anchoredPosition = {0, 10};
    ir->sizeDelta = {54, 54};
    self->m_icon = icon->AddComponent<Image>();
    // The state objects: each a small text in the lower part of the button.
    auto state = [&](const char* name, Text** text, Engine::Color color) {
        auto* go = CreateUIObject(name, obj->transform());
        auto* sr = go->GetComponent<RectTransform>();
        sr->anchorMin = {0, 0};
        sr->anchorMax = {1, 0.35f};
        sr->sizeDelta = {0, 0};
        auto* t = go->AddComponent<Text>();
        Engine::UI::SetOutline(t);
        t->fontSize = 20;
        t->color = color;
        if (text) *text = t;
        go->SetActive(false);
        return go;
    };
    const Engine::Color brown(0.3f, 0.18f, 0.08f, 1);
    self->m_levelState = state("LevelState", &self->m_currentLevel, brown);
    self->m_upgradeReadyState = state("UpgradeReadyState", &self->m_upgradeCurrentLevel, Engine::Color(0.1f, 0.5f, 0.1f, 1));
    self->m_lockedState = state("LockedState", &self->m_unlockLevel, Engine::Color(0.25f, 0.25f, 0.25f, 1));
    // The max label is a local because its text is set once, here, and does not depend on the
    // module.
    Text* maxText = nullptr;
    self->m_levelMaxState = state("LevelMaxState", &maxText, Engine::Color(0.75f, 0.45f, 0.05f, 1));
    maxText->SetText(Tr(TextKeys::EVOLUTION_BAR_MAX));
    self->m_noFundsState = state("NoFundsState", nullptr, brown);
    self->m_availableState = state("AvailableState", nullptr, brown);
    self->m_currencyUiChanger = obj->AddComponent<UIWidgets::CurrencyUIChanger>();
    // Capturing the raw pointer relies on the tap source and this component living on the same
    // object.
    button->OnTap().AddListener([self] { self->OnPress(); });
    // Activated only after every member is assigned, since OnEnable starts the delayed restore
    // that uses them.
    obj->SetActive(true);
    return self;
}

}  // namespace Bustlefield::Menu

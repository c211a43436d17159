/*
 * Runs the attraction chest's step with an arrow as its only pointer. Setup subscribes to the
 * opening event, CanStart holds the step back until the chest is on show and no modal is up, and
 * Process shows the arrow once. The step completes either from Process, when the saved progress
 * already has the tutorial box, or from the event that its opening has begun. Terminate
 * unsubscribes and takes the arrow away.
 */
#include "Game/tutorial/steps/ChestTutorials.h"

#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/events/RewardEffectEvents.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/Modal.h"

namespace Bustlefield::Tutorial {

namespace {
bool Holds(const Progress::List<std::string>& list, const std::string& id) {
    return list && std::find(list->begin(), list->end(), id) != list->end();
}

// Null stands for both a missing config and one whose data has not arrived yet, so callers need
// one check.
const VModules::GameConfiguration::ConfigLoader::Settings* SettingsOf(Config* config) {
    return config && config->HasData() ? config->SettingsConfig() : nullptr;
}
}  // namespace

// ---- the attraction chest ----------------------------------------------------------------------
AttractionChestTutorialProcessor::AttractionChestTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                   Gacha::PedestalBuildingGachaBox* pedestal,
                                                                   Progress::IPlayerService* playerService, Config* config)
    : TutorialProcessor(step), m_modalManager(modalManager), m_pedestalBuildingGachaBox(pedestal), m_playerService(playerService), m_config(config) {}

void AttractionChestTutorialProcessor::Setup() {
    m_subscriptions.Listen<GameEvents::GachaOpenSequenceStartedEvent>(this, &AttractionChestTutorialProcessor::OnGachaOpenSequenceStarted);
}

bool AttractionChestTutorialProcessor::CanStart() {
    if (TutorialController::IsStepCompleted(step)) return false;
    if (m_modalManager && m_modalManager->Busy()) return false;
    // The chest stands on an area of its own: the step waits until that area shows it.
    return m_pedestalBuildingGachaBox && m_pedestalBuildingGachaBox->gameObject()->activeInHierarchy();
}

// Answers false while settings or player data are not loaded, so the step is not completed on
// incomplete knowledge. Either list is enough: the box may be collected but not yet opened.
bool AttractionChestTutorialProcessor::TutorialBoxTaken() const {
    const auto* settings = SettingsOf(m_config);
    if (!settings || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
    const auto& progress = m_playerService->Progress();
    return Holds(progress.collectedBuildingBoxes, settings->gachaAttractionTutorialBox) ||
           Holds(progress.openedGachaBoxes, settings->gachaAttractionTutorialBox);
}

void AttractionChestTutorialProcessor::Process() {
    if (!m_pedestalBuildingGachaBox || m_arrowShown) return;
    // Checked before Busy(), so a step with nothing left to show completes even while a modal is
    // up.
    if (TutorialBoxTaken()) {
        Complete();
        return;
    }
    if (m_modalManager && m_modalManager->Busy()) return;
    m_arrowShown = true;
    m_pedestalBuildingGachaBox->ShowArrow(true);
}

void AttractionChestTutorialProcessor::OnGachaOpenSequenceStarted(const GameEvents::GachaOpenSequenceStartedEvent& e) {
    const auto* settings = SettingsOf(m_config);
    // Other chests raise the same event, so the box id has to match; IsActive() is needed because
    // the subscription exists from Setup on, whether or not the step is running.
    if (!IsActive() || !settings || e.gachaBoxId != settings->gachaAttractionTutorialBox) return;
    if (m_pedestalBuildingGachaBox) m_pedestalBuildingGachaBox->ShowArrow(false);
    Complete();
}

void AttractionChestTutorialProcessor::Terminate() {
    m_subscriptions.Clear();
    // Hides the arrow only if this step showed it, then clears the flag so a later Process could
    // show it again.
    if (m_arrowShown && m_pedestalBuildingGachaBox) m_pedestalBuildingGachaBox->ShowArrow(false);
    m_arrowShown = false;
}

}  // namespace Bustlefield::Tutorial

#include "Game/tutorial/steps/TutorialProcessors.h"

#include "Game/tutorial/steps/FeatureTutorials.h"
#include "Game/tutorial/steps/ChestTutorials.h"
#include "Game/tutorial/steps/FireworksTutorials.h"
#include "Game/tutorial/steps/OpeningTutorials.h"

namespace Bustlefield::Tutorial {

std::shared_ptr<TutorialProcessor> CreateTutorialProcessor(TutorialStep step, const TutorialProcessorContext& context) {
    switch (step) {
        case TutorialStep::Upgrade: return std::make_shared<UpgradeButtonTutorialProcessor>(step);
        case TutorialStep::BuildAttraction: return std::make_shared<BuildAttractionTutorialProcessor>(step);
        case TutorialStep::Tooltip: return std::make_shared<TooltipTutorialProcessor>(step);
        case TutorialStep::TreeMovement: return std::make_shared<TreeMovementProcessor>(step);
        case TutorialStep::Task: return std::make_shared<TaskTutorialProcessor>(step);
        case TutorialStep::UpgradeAttraction: return std::make_shared<UpgradeAttractionTutorialProcessor>(step);
        case TutorialStep::UpgradeModule: return std::make_shared<UpgradeModuleTutorialProcessor>(step);
        case TutorialStep::OpenAttraction: return std::make_shared<OpenAttractionTutorialProcessor>(step);
        case TutorialStep::WishingWell:
            return std::make_shared<WellTutorialProcessor>(step, context.modalManager, context.level.wishingWell, context.config,
                                                           context.asyncProcessor, context.delaySeconds);
        case TutorialStep::Fireworks:
            return std::make_shared<FireworksTutorialProcessor>(step, context.modalManager, context.level.fireworksFestival,
                                                                context.config, context.asyncProcessor, context.delaySeconds);
        case TutorialStep::LaunchFireworks:
            return std::make_shared<LaunchFireworksTutorialProcessor>(step, context.level.fireworksFestival);
        case TutorialStep::AttractionChest:
            return std::make_shared<AttractionChestTutorialProcessor>(step, context.modalManager, context.level.pedestalBuildingGachaBox,
                                                                      context.playerService, context.config);
        case TutorialStep::Tournament:
            return std::make_shared<TournamentTutorialProcessor>(step, context.modalManager, context.playerService, context.parksManager);
        default: return nullptr;
    }
}

}  // namespace Bustlefield::Tutorial

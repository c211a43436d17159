/*
 * Turns a tutorial step into a newly made processor object, picking the class by step and handing
 * it the services it needs from the context. Nothing is started or subscribed here beyond what the
 * constructors do. Most steps map straight to one class, the emotion steps share one class and
 * differ by a looked-up description, and a few go through Make functions defined with their steps.
 * A null result means the step gets no processor.
 */
#include "Game/tutorial/steps/TutorialProcessors.h"

#include "Game/core/log/BFTLogger.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/tutorial/steps/DelayedTutorials.h"
#include "Game/tutorial/steps/EventTutorials.h"
#include "Game/tutorial/steps/FeatureTutorials.h"
#include "Game/tutorial/steps/FireworksTutorials.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "Game/tutorial/steps/VisitorTutorials.h"

namespace Bustlefield::Tutorial {

namespace {
// Returns the context's emotion settings when it has them, otherwise a default set built once, on
// the first call, and kept for the rest of the run. Both outlive this function, so the returned
// reference does not dangle, but the first is valid only as long as the context's own object is.
const EmotionTutorialSettings& Settings(const TutorialProcessorContext& context) {
    static const EmotionTutorialSettings defaults = EmotionTutorialSettings::Default();
    return context.emotionSettings ? *context.emotionSettings : defaults;
}
}  // namespace

// Each call makes a new object, so two calls with the same step give two independent processors.
// Callers must check for null, which comes back for a step without a case and for an emotion step
// without a description.
std::shared_ptr<TutorialProcessor> CreateTutorialProcessor(TutorialStep step, const TutorialProcessorContext& context) {
    using S = TutorialStep;
    switch (step) {
        case S::Upgrade: return std::make_shared<UpgradeButtonTutorialProcessor>(step);
        case S::BuildAttraction: return std::make_shared<BuildAttractionTutorialProcessor>(step);
        // The parks manager goes on to the step's text asker, which both this step and
        // TreeMovement hold.
        case S::Tooltip: return std::make_shared<TooltipTutorialProcessor>(step, context.parksManager);
        case S::TreeMovement: return std::make_shared<TreeMovementProcessor>(step, context.parksManager);
        case S::Task: return std::make_shared<TaskTutorialProcessor>(step, context.ads);
        case S::UpgradeAttraction: return std::make_shared<UpgradeAttractionTutorialProcessor>(step);
        case S::UpgradeModule: return std::make_shared<UpgradeModuleTutorialProcessor>(step);
        case S::OpenAttraction: return std::make_shared<OpenAttractionTutorialProcessor>(step);
        // These six cases fall through to one body. For example, SickEmotion and MadEmotion both
        // create an EmotionTutorialProcessor, and only the step and the description found for it
        // differ.
        case S::SickEmotion:
        case S::MadEmotion:
        case S::SuperExcitedEmotion:
        case S::ThrillEmotion:
        case S::StarvingEmotion:
        case S::SpookedEmotion: {
            const auto* description = Settings(context).GetByStep(step);
            // The description is dereferenced just below, so this check has to come first. A
            // missing entry is logged with the step's name and costs only that one tutorial,
            // because the caller gets null and the other steps are unaffected.
            if (!description) {
                BFTLogger::LogError("missing config for " + std::string(ToString(step)) + " tutorial");
                return nullptr;
            }
            return std::make_shared<EmotionTutorialProcessor>(step, context.config, context.modalManager, *description,
                                                              context.session);
        }
        // The async processor and delay are passed as a pair, here and in the other cases that
        // take them. The order of the arguments before them varies from class to class, so check
        // the constructor when copying a case.
        case S::FoodStand:
            return std::make_shared<FoodStandTutorialProcessor>(step, context.modalManager, context.config, context.playerService,
                                                                context.asyncProcessor, context.delaySeconds);
        // The Make function decides which concrete type is built, so a change to this step's
        // behaviour belongs there. NoFood, Ghost and Graveyard all work this way and take the same
        // arguments.
        case S::NoFood: return MakeNoFoodTutorialProcessor(step, context.modalManager, context.config, context.session);
        // Steps tied to a level feature receive just that member of context.level, not the whole
        // level.
        case S::WishingWell:
            return std::make_shared<WellTutorialProcessor>(step, context.modalManager, context.level.wishingWell, context.config,
                                                           context.asyncProcessor, context.delaySeconds);
        case S::Fireworks:
            return std::make_shared<FireworksTutorialProcessor>(step, context.modalManager, context.level.fireworksFestival,
                                                                context.config, context.asyncProcessor, context.delaySeconds);
        // Takes the same fireworksFestival as the Fireworks case, so both steps work from one
        // feature, but needs no popup, config or delay.
        case S::LaunchFireworks:
            return std::make_shared<LaunchFireworksTutorialProcessor>(step, context.level.fireworksFestival);
        case S::MascotBox:
            return std::make_shared<MascotBoxTutorialProcessor>(step, context.modalManager, context.playerService, context.config,
                                                                context.asyncProcessor, context.delaySeconds);
        case S::CollectionScreen:
            return std::make_shared<MascotCollectionTutorialProcessor>(step, context.modalManager, context.playerService);
        case S::MascotPlacement: return std::make_shared<MascotPlacementTutorialProcessor>(step, context.modalManager, context.config);
        case S::PhotoBooth: return std::make_shared<PhotoBoothTutorialProcessor>(step, context.modalManager, context.config);
        case S::Ghost: return MakeFirstGhostTutorialProcessor(step, context.modalManager, context.config, context.session);
        case S::Graveyard: return MakeGraveyardTutorialProcessor(step, context.modalManager, context.config, context.session);
        case S::AttractionChest:
            return std::make_shared<AttractionChestTutorialProcessor>(step, context.modalManager, context.level.pedestalBox,
                                                                      context.playerService, context.config,
                                                                      context.asyncProcessor, context.delaySeconds);
        // Here the config comes before the modal manager, the reverse of most cases above. The two
        // space steps that follow use this order too.
        case S::SpaceVisitorEnter: return std::make_shared<SpaceVisitorEnterProcessor>(step, context.config, context.modalManager);
        case S::SpaceEntranceUpgrades:
            return std::make_shared<SpaceEntranceUpgradesProcessor>(step, context.config, context.modalManager,
                                                                    context.playerService, context.level.entrance,
                                                                    context.session);
        case S::SpaceDecorations:
            return std::make_shared<SpaceDecorationsProcessor>(step, context.config, context.modalManager, context.playerService);
        case S::PiggyBank:
            return std::make_shared<PiggyBankTutorialProcessor>(step, context.modalManager, context.level.piggyBankFeature,
                                                                context.config, context.asyncProcessor, context.delaySeconds);
        case S::BigShow:
            return std::make_shared<BigShowsTutorialProcessor>(step, context.modalManager, context.level.bigShow, context.config,
                                                               context.asyncProcessor, context.delaySeconds);
        case S::Tournament:
            return std::make_shared<TournamentTutorialProcessor>(step, context.modalManager, context.playerService, context.parksManager,
                                                                 context.asyncProcessor, context.delaySeconds);
        case S::WinterParkColdEmotion:
            return std::make_shared<WinterParkColdEmotionProcessor>(step, context.modalManager, context.parksManager);
        // Unlike a missing emotion description, this null is not logged. Because a default exists,
        // compilers usually do not warn about an unhandled enum value, so a newly added step ends
        // up here silently until it gets a case of its own.
        default: return nullptr;  // Decorations, HappyVisitors, AngryVisitors, BuildFoodStand, Placeholder, BuildPicnicTable
    }
}

}  // namespace Bustlefield::Tutorial

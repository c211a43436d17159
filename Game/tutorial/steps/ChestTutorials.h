#pragma once
// The attraction chest's step, at its least: it points at the pedestal chest
// and is done once the show of its tutorial box starts (or at once when that
// box was already collected or opened). The chest hands its box out while the
// step runs. The step waits until the chest's area shows it.
#include <memory>

#include "Game/tutorial/director/TutorialProcessor.h"
#include "VEventManager/Subscriptions.h"

namespace GameEvents { class GachaOpenSequenceStartedEvent; }

namespace Bustlefield::Tutorial {

class AttractionChestTutorialProcessor : public TutorialProcessor {
public:
    AttractionChestTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager, Gacha::PedestalBuildingGachaBox* pedestal,
                                     Progress::IPlayerService* playerService, Config* config);
    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

private:
    void OnGachaOpenSequenceStarted(const GameEvents::GachaOpenSequenceStartedEvent& e);
    bool TutorialBoxTaken() const;
    Popups::ModalManager* m_modalManager;
    Gacha::PedestalBuildingGachaBox* m_pedestalBuildingGachaBox;
    Progress::IPlayerService* m_playerService;
    Config* m_config;
    bool m_arrowShown = false;
    VEventManager::Subscriptions m_subscriptions;
};


}  // namespace Bustlefield::Tutorial

#pragma once
// Plays one recorded box-opening show as a state machine inside the scene
// "GachaOpeningSequence": the box lands and opens, then for each step its
// card pops out and the step's effect shows, then the summary; the view
// presents each state and reports when it has ended (ViewStateFinished), and
// only then does the controller move on. The scene's context builds it, which
// starts the show; the show ends with GachaOpenSequenceFinishedEvent, after its
// summary or when the park is left under it.
#include <functional>

#include "Engine/DI/Hooks.h"
#include "Game/types/GachaOpenSequenceRecords.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkUninitialised; }

namespace Bustlefield::Gacha {

class GachaOpenSequenceModel;
class GachaOpenSequence;

// The view as the controller sees it.
class IGachaOpenSequenceView {
public:
    virtual ~IGachaOpenSequenceView() = default;
    std::function<void()> ViewStateFinished;
    // Dresses the view for the box's look and shows it.
    virtual void Setup(GachaVisualType gachaVisualType) = 0;
    virtual void ShowViewState(GachaOpenSequenceStates state, const GachaOpenSequenceStateData& data) = 0;
    // Stops and drops the current presentation and the card on show.
    virtual void Clear() = 0;
};

class GachaOpenSequenceController : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    GachaOpenSequenceController(GachaOpenSequenceModel* model, IGachaOpenSequenceView* view);

    void Initialize() override;
    void Dispose() override;

    // The show being played; null when the model holds none.
    GachaOpenSequence* Show() const;
    void TransitionToNextState();

private:
    void Close();
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);

    GachaOpenSequenceModel* m_model;
    IGachaOpenSequenceView* m_view;
    bool m_closed = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Gacha

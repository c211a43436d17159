#pragma once
// The queue of recorded box-opening shows. One show per opened box, oldest
// first: the first is the one that plays next or is playing. At most one show
// is being recorded at a time (while the box service applies its rewards).
// The recorder (GachaOpenSequenceSetupController) fills it; the show scene's
// controller reads the current show. Lives with the base-parks context.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/types/GachaOpenSequenceRecords.h"

namespace Bustlefield::Gacha {

class GachaOpenSequence {
public:
    GachaOpenSequenceStates currentState = GachaOpenSequenceStates::Unknown;
    GachaOpenSequenceStateData currentStateData;
    std::string gachaBoxId;
    GachaVisualType gachaVisualType = GachaVisualType::None;
    int32_t gachaOpenSequenceStepIndexToSetup = 0;
    int32_t gachaOpenSequenceStepIndexToExecute = -1;  // no step shown yet
    std::shared_ptr<std::vector<GachaOpenSequenceStepPtr>> listGachaOpenSequenceStepData =
        std::make_shared<std::vector<GachaOpenSequenceStepPtr>>();

    int32_t StepCount() const { return listGachaOpenSequenceStepData ? static_cast<int32_t>(listGachaOpenSequenceStepData->size()) : 0; }
    // The step at an index, or null outside the list.
    GachaOpenSequenceStepData* Step(int32_t index) const;
    void Clear();
};

using GachaOpenSequencePtr = std::shared_ptr<GachaOpenSequence>;

class GachaOpenSequenceModel : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    std::deque<GachaOpenSequencePtr> listGachaOpenSequenceRequests;
    GachaOpenSequencePtr currentGachaOpenSequence;
    GachaOpenSequencePtr gachaOpenSequenceRecordingData;

    void Initialize() override { listGachaOpenSequenceRequests.clear(); }
    void Dispose() override;
};

}  // namespace Bustlefield::Gacha

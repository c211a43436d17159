/*
 * Gives bounds-checked access to a show's steps and empties shows and the queue.
 */
#include "Game/screens/gachashow/GachaOpenSequenceModel.h"

namespace Bustlefield::Gacha {

GachaOpenSequenceStepData* GachaOpenSequence::Step(int32_t index) const {
    if (!listGachaOpenSequenceStepData || index < 0 || index >= StepCount()) return nullptr;
    return (*listGachaOpenSequenceStepData)[static_cast<size_t>(index)].get();
}

void GachaOpenSequence::Clear() {
    // Emptied in place before the pointer is dropped, so other holders of the same list, such as
    // the summary's state data, lose the steps too.
    if (listGachaOpenSequenceStepData) listGachaOpenSequenceStepData->clear();
    listGachaOpenSequenceStepData.reset();
    gachaBoxId.clear();
}

void GachaOpenSequenceModel::Dispose() {
    listGachaOpenSequenceRequests.clear();
    if (currentGachaOpenSequence) currentGachaOpenSequence->Clear();
    if (gachaOpenSequenceRecordingData) gachaOpenSequenceRecordingData->Clear();
    currentGachaOpenSequence.reset();
    gachaOpenSequenceRecordingData.reset();
}

}  // namespace Bustlefield::Gacha

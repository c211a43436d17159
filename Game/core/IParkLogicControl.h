#pragma once
// Stopping the park's logic while a blocking popup is shown: the lifecycle
// does it, the popups that need it hold only this face.
#include "Game/types/Popup.h"

namespace Bustlefield::Lifecycle {

class IParkLogicControl {
public:
    virtual ~IParkLogicControl() = default;
    virtual void StopParkLogic(Popups::Popup popupToWaitClosing, bool exitPlayerSession) = 0;
};

}  // namespace Bustlefield::Lifecycle

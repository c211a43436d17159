#pragma once
// What the blocking popups ask of the game's lifecycle: stopping the park's
// logic while they show, resetting back to the login scene, and the account
// deletion's steps. The lifecycle does it; the popups hold only this face.
#include "Game/types/Popup.h"

namespace Bustlefield::Lifecycle {

class IParkLogicControl {
public:
    virtual ~IParkLogicControl() = default;
    virtual void StopParkLogic(Popups::Popup popupToWaitClosing, bool exitPlayerSession) = 0;
    // The current park is uninitialised; with retryConnection the login runs again.
    virtual void ResetGame(bool retryConnection) = 0;
    // Deletes the account: local data, preferences and the server's copy.
    virtual void DeleteUserAccount() = 0;
    // Deletes the local save files, the local configuration and every
    // preference; with avoidSaving no save is written afterwards.
    virtual void DeleteLocalData(bool avoidSaving) = 0;
};

}  // namespace Bustlefield::Lifecycle

#pragma once
// Tells the long session's gate what the popup layers do: each popup as it is
// handed to its layer's queue, shown, closed and gone (hidden, dropped, or
// destroyed with its scene while it waited), and after each frame whether a
// screen stands on show (a popup, a box's show). The gate judges from it
// whether a queue is wedged and which cause a popup layer's warning has.
// Listens to the game's popup events only; main thread.
#include <map>
#include <string>

#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"

namespace Bustlefield::Popups {
class BasePopup;
struct QueueModalRequest;
struct DequeueModalRequest;
struct PopupStatusChanged;
struct PopupStatusHidden;
}  // namespace Bustlefield::Popups

namespace Bustlefield::App {

class PlayGate;

class PopupsToGate {
public:
    explicit PopupsToGate(PlayGate* gate);
    PopupsToGate(const PopupsToGate&) = delete;
    PopupsToGate& operator=(const PopupsToGate&) = delete;

    // After each frame, before the gate's own AfterFrame.
    void AfterFrame();

private:
    void OnQueued(const Popups::QueueModalRequest& e);
    void OnDequeued(const Popups::DequeueModalRequest& e);
    void OnStatus(const Popups::PopupStatusChanged& e);
    void OnHidden(const Popups::PopupStatusHidden& e);
    void Gone(const std::string& name);

    PlayGate* m_gate;
    std::map<std::string, Engine::Ref<Popups::BasePopup>> m_queued;
    long m_frames = 0;
    bool m_showOn = false;
    VEventManager::Subscriptions m_subscriptions;  // last: it lets go before the rest does
};

}  // namespace Bustlefield::App

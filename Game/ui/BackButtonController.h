/*
 * Keeps the back key's state by mapping each game event to one small handler. The handlers fall
 * into three groups: those that add or remove a named reason, those that force the key on or off,
 * and those that change the id of the one who answers. The first two groups meet in the enabled
 * flag, while the id is independent of it, so it can change while the key is off. Tick combines
 * the flag and the id when a press comes.
 */
#pragma once
// The phone's back key (Escape on the desktop). The controller does not act
// on the key itself: each press becomes a BackButtonPressedEvent with the id
// of whoever is expected to answer ("Popups", "Ads" or "Quit"), and the key
// stays off while something on screen must not be interrupted (a reward
// sequence, a tutorial, a side menu, the offline-income count). When the
// publisher's platform has an exit dialog of its own, the key opens that
// dialog instead.
#include <functional>
#include <string>
#include <vector>

#include "Engine/DI/Hooks.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"

namespace GameEvents {
struct MenuStatusChanged;
struct CancelPreviewBuilding;
struct PreviewBuilding;
struct PlacingStoredBuilding;
struct BuildingPlaced;
struct OfflineIncomeShown;
struct OfflineIncomeCalculated;
struct OnTutorialShown;
struct OnTutorialHidden;
struct PersonalizedAdsPopupEnabled;
struct PersonalizedAdsPopupDisabled;
}  // namespace GameEvents
namespace Bustlefield::Rewards {
struct RewardOpenSequenceStartProcessEvent;
struct RewardOpenSequenceFinishProcessEvent;
struct PlayRewardVFXEvent;
struct RewardVFXFinishedEvent;
}  // namespace Bustlefield::Rewards
namespace Bustlefield::Lifecycle { struct RetryConnectionEvent; }

namespace Bustlefield::Popups {

// What the controller asks of the publisher's platform.
struct PlatformExit {
    // May be left empty; the controller then treats the platform as having no dialog and raises
    // its own event.
    std::function<bool()> isSupportExit;  // the platform has its own exit dialog
    std::function<void()> openExitGame;   // open it
};

class BackButtonController : public Engine::DI::IInitializable, public Engine::DI::ITickable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::ITickable, Engine::DI::IDisposable>;

    // Receivers of BackButtonPressedEvent compare against these ids, so the texts have to match on
    // both sides.
    static constexpr const char* BACKBUTTON_SOURCEID_POPUP = "Popups";
    static constexpr const char* BACKBUTTON_SOURCEID_ADS = "Ads";
    static constexpr const char* BACKBUTTON_SOURCEID_QUITGAME = "Quit";
    // Reasons are compared by text, so the event that adds one and the event that removes it must
    // use the same constant.
    static constexpr const char* DISABLED_REASON_REWARD_SEQUENCE = "rewardSequence";
    static constexpr const char* DISABLED_REASON_TUTORIAL = "tutorial";
    static constexpr const char* DISABLED_REASON_MENU = "menu";
    static constexpr const char* DISABLED_REASON_OFFLINEINCOME = "offline income";

    // Without an argument both platform functions are empty, and presses go out as events.
    explicit BackButtonController(PlatformExit platform = {}) : m_platform(std::move(platform)) {}
    ~BackButtonController() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Pairs with itself: whoever adds a reason has to remove it later with the same text, or the
    // key stays off until a forced state clears the list.
    void ManageDisabledReason(const std::string& reason, bool add);
    // Overrides the reasons instead of joining them: the list is emptied whichever state is
    // forced.
    void ForceBackButtonState(bool enabled);

    bool Enabled() const { return m_backButtonEnabled; }
    const std::string& SourceId() const { return sourceId; }
    // Empty does not prove that the key works, since a forced off state lists no reason.
    const std::vector<std::string>& DisabledReasons() const { return m_backButtonDisabledReasons; }

private:
    void OnRewardSequenceStart(const Rewards::RewardOpenSequenceStartProcessEvent&) { ManageDisabledReason(DISABLED_REASON_REWARD_SEQUENCE, true); }
    void OnRewardSequenceFinish(const Rewards::RewardOpenSequenceFinishProcessEvent&) { ManageDisabledReason(DISABLED_REASON_REWARD_SEQUENCE, false); }
    // Shares its reason with the reward sequence. The list holds a reason once, so a sequence and
    // an effect together make one entry, and the first finishing event of either kind removes it.
    void OnRewardVfx(const Rewards::PlayRewardVFXEvent&) { ManageDisabledReason(DISABLED_REASON_REWARD_SEQUENCE, true); }
    void OnRewardVfxFinished(const Rewards::RewardVFXFinishedEvent&) { ManageDisabledReason(DISABLED_REASON_REWARD_SEQUENCE, false); }
    void OnTutorialShown(const GameEvents::OnTutorialShown&) { ManageDisabledReason(DISABLED_REASON_TUTORIAL, true); }
    void OnTutorialHidden(const GameEvents::OnTutorialHidden&) { ManageDisabledReason(DISABLED_REASON_TUTORIAL, false); }
    void OnMenuStatusChanged(const GameEvents::MenuStatusChanged& e);
    void OnOfflineIncomeShown(const GameEvents::OfflineIncomeShown&) { ManageDisabledReason(DISABLED_REASON_OFFLINEINCOME, true); }
    void OnOfflineIncomeCalculated(const GameEvents::OfflineIncomeCalculated&) { ManageDisabledReason(DISABLED_REASON_OFFLINEINCOME, false); }
    // A popup must be closable with the key, so a request to open one drops whatever reasons were
    // holding it off.
    void OnOpenPopupRequest(const OpenPopupRequest&) { ForceBackButtonState(true); }
    void OnRetryConnection(const Lifecycle::RetryConnectionEvent&) { ForceBackButtonState(true); }
    void OnCancelPreview(const GameEvents::CancelPreviewBuilding&) { ForceBackButtonState(true); }
    void OnBuildingPlaced(const GameEvents::BuildingPlaced&) { ForceBackButtonState(true); }
    // Previewing or placing a building turns the key off without a reason; cancelling the preview
    // or placing the building turns it back on.
    void OnPreviewBuilding(const GameEvents::PreviewBuilding&) { ForceBackButtonState(false); }
    void OnPlacingStored(const GameEvents::PlacingStoredBuilding&) { ForceBackButtonState(false); }
    void OnAdsEnabled(const GameEvents::PersonalizedAdsPopupEnabled&) { sourceId = BACKBUTTON_SOURCEID_ADS; }
    // Goes back to the popups id whatever was set before; earlier ids are not remembered.
    void OnAdsDisabled(const GameEvents::PersonalizedAdsPopupDisabled&) { sourceId = BACKBUTTON_SOURCEID_POPUP; }
    void OnDisplayQuit(const DisplayQuitGameMenu&) { sourceId = BACKBUTTON_SOURCEID_QUITGAME; }
    void OnHideQuit(const HideQuitGameMenu&) { sourceId = BACKBUTTON_SOURCEID_POPUP; }

    PlatformExit m_platform;
    std::string sourceId = BACKBUTTON_SOURCEID_POPUP;
    // Holds each reason at most once, because ManageDisabledReason skips one that is already
    // listed.
    std::vector<std::string> m_backButtonDisabledReasons;
    // Kept apart from the list because a forced state can disagree with it: off with no reason
    // listed.
    bool m_backButtonEnabled = true;
    // Also tells Initialize whether the controller is already listening.
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Popups

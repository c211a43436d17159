#pragma once
// The account popups: which of two copies of the progress to keep, whether
// to swap to another account, the outcome of linking or unlinking an account
// of another service, the deletion of the account (the legal notice, a second
// confirmation, done and failed) and the account marked for deletion. System
// popups built in code; each listens to its buttons while shown.
//
// The deletion asks twice: the legal notice's delete (once its box is
// ticked) opens the second confirmation, whose delete stops the park and
// deletes the account through the lifecycle. The upload of the emptied
// record is retried until the server takes it (the player service's part);
// the application then exits, and the next start is a new player.
#include <functional>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/persistence/service/SaveSummaries.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkStoppedEvent; }
namespace Bustlefield::Lifecycle { class IParkLogicControl; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }

namespace Bustlefield::Online {

// The metadata keys the progress-conflict popup reads.
inline constexpr const char* kProgressConflictMetadata = "progressConflictPopupMetadata";
inline constexpr const char* kProgressConflictRemoteHashMetadata = "progressConflictPopupRemoteHashMetadata";

// One side of the progress conflict: its button with the copy's summary.
struct ProgressCopyView {
    VModules::Buttons::VButtonUI* button = nullptr;
    Engine::UI::Text* header = nullptr;
    Engine::UI::Text* parkName = nullptr;
    Engine::UI::Text* expansions = nullptr;
    Engine::UI::Text* gold = nullptr;
    Engine::UI::Text* gems = nullptr;
    Engine::GameObject* tokensGroup = nullptr;
    Engine::UI::Text* tokens = nullptr;
    Engine::UI::Text* lastPlayed = nullptr;
    Engine::GameObject* checkIcon = nullptr;
    void Fill(const VModules::Savegames::PlayerSummary& summary) const;
    void Select(bool selected) const;
};

class ProgressConflictPopup : public Popups::BasePopup, public Engine::DI::Injectable<ProgressConflictPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/ProgressConflictPopup";
    ProgressConflictPopup() { type = Popups::Popup::ProgressConflict; }
    static ProgressConflictPopup* Build(Engine::Transform* parent);

    void Construct(Lifecycle::IParkLogicControl* gameManager, Progress::IPlayerService* playerService,
                   ParksSystem::ICurrentParkProvider* currentParkProvider) {
        m_gameManager = gameManager;
        m_playerService = playerService;
        m_currentParkProvider = currentParkProvider;
    }

    // Which copy the summaries choose before the player does: a copy restored
    // by customer support, else more expansions, gold, gems, else the later one
    // (the cloud copy on a tie).
    static bool PreselectLocal(const VModules::Savegames::PlayerSummary& local,
                               const VModules::Savegames::PlayerSummary& remote, const std::vector<std::string>& remoteHashes);

    VModules::Buttons::VButtonUI* m_confimButton = nullptr;
    ProgressCopyView m_local;
    ProgressCopyView m_remote;
    bool LocalSelected() const { return m_localSelected; }
    bool RemoteSelected() const { return m_remoteSelected; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void Choose(bool local);
    void Confirm();
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;
    VModules::Savegames::DualButtonPopupData m_data;
    bool m_isTriggeredOnPark = false;
    bool m_localSelected = false;
    bool m_remoteSelected = false;
    Popups::TapSubscriptions m_taps;
};

// The legal notice and the second confirmation share their form: a close
// button, a box to tick, and a delete button that shows only while ticked.
class DeleteAccountPopupBase : public Popups::BasePopup {
public:
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_tickButton = nullptr;
    Engine::GameObject* m_tick = nullptr;
    VModules::Buttons::VButtonUI* m_deleteAccountButton = nullptr;
    Engine::GameObject* m_deleteAccountDisabledButton = nullptr;
    bool TickEnabled() const { return m_tickEnabled; }

protected:
    DeleteAccountPopupBase(Popups::Popup popup, const char* screenId) : m_screenId(screenId) { type = popup; }
    void OnShow() override;
    void OnShown() override;
    void OnHide() override;
    void OnHidden() override { m_currentParkProvider = nullptr; }
    virtual void OnDelete() = 0;
    template <class P>
    static P* BuildWith(Engine::Transform* parent, const char* name, const char* title, const char* text);

    ParksSystem::ICurrentParkProvider* m_currentParkProvider = nullptr;

private:
    void OnTick();
    void ApplyTick();
    void OnParkStopped(const GameEvents::ParkStoppedEvent&);
    const char* m_screenId;
    bool m_tickEnabled = false;
    bool m_popupHidden = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

class DeleteAccountLegalPopup : public DeleteAccountPopupBase, public Engine::DI::Injectable<DeleteAccountLegalPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/DeleteAccountLegalPopup";
    DeleteAccountLegalPopup() : DeleteAccountPopupBase(Popups::Popup::DeleteAccountLegal, "legal_info") {}
    static DeleteAccountLegalPopup* Build(Engine::Transform* parent);
    void Construct(ParksSystem::ICurrentParkProvider* currentParkProvider) { m_currentParkProvider = currentParkProvider; }

protected:
    // Asks a second time.
    void OnDelete() override;
};

class DeleteAccountConfirmPopup : public DeleteAccountPopupBase, public Engine::DI::Injectable<DeleteAccountConfirmPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/DeleteAccountConfirmPopup";
    DeleteAccountConfirmPopup() : DeleteAccountPopupBase(Popups::Popup::DeleteAccountConfirm, "warning") {}
    static DeleteAccountConfirmPopup* Build(Engine::Transform* parent);
    void Construct(ParksSystem::ICurrentParkProvider* currentParkProvider, Lifecycle::IParkLogicControl* gameManager) {
        m_currentParkProvider = currentParkProvider;
        m_gameManager = gameManager;
    }

protected:
    void OnDelete() override;

private:
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
};

// Deletion done: its button quits.
class DeleteAccountDonePopup : public Popups::BasePopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/DeleteAccountDonePopup";
    DeleteAccountDonePopup() { type = Popups::Popup::DeleteAccountDone; }
    static DeleteAccountDonePopup* Build(Engine::Transform* parent);
    VModules::Buttons::VButtonUI* m_okButton = nullptr;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    Popups::TapSubscriptions m_taps;
};

// Deletion failed: its button resets the game with a retry.
class DeleteAccountFailedPopup : public Popups::BasePopup, public Engine::DI::Injectable<DeleteAccountFailedPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/DeleteAccountFailedPopup";
    DeleteAccountFailedPopup() { type = Popups::Popup::DeleteAccountFailed; }
    static DeleteAccountFailedPopup* Build(Engine::Transform* parent);
    void Construct(Lifecycle::IParkLogicControl* gameManager) { m_gameManager = gameManager; }
    VModules::Buttons::VButtonUI* m_okButton = nullptr;

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

// The account is marked for deletion: the park stops and the one way on is to quit.
class AccountMarkedForDeletionPopup : public Popups::BasePopup, public Engine::DI::Injectable<AccountMarkedForDeletionPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/AccountMarkedForDeletionPopup";
    AccountMarkedForDeletionPopup() { type = Popups::Popup::AccountMarkedForDeletion; }
    static AccountMarkedForDeletionPopup* Build(Engine::Transform* parent);
    void Construct(Lifecycle::IParkLogicControl* gameManager) { m_gameManager = gameManager; }
    VModules::Buttons::VButtonUI* m_exitButton = nullptr;
    // Answers of the account-deletion request.
    void OnDestroyAccountEntryPointSuccess();
    void OnDestroyAccountEntryPointError();

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

// ---- Account swap and the external-account results ------------------------------

inline constexpr const char* kSwapAccountMetadata = "swapAccountPopupMetadata";
inline constexpr const char* kUnlinkAccountMetadata = "unlinkAccountPopupMetadata";

// The answer the unlink confirmation gives its caller: true unlinks, false keeps the link.
struct UnlinkAccountPopupData {
    std::function<void(bool)> unlinkAccountResponse;
};

// Keep the current account or swap to the remote one, whose summary it shows.
// A swap keeps the popup open until the link it starts has finished.
class SwapAccountPopup : public Popups::BasePopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/SwapAccountPopup";
    SwapAccountPopup() { type = Popups::Popup::SwapAccount; }
    static SwapAccountPopup* Build(Engine::Transform* parent);

    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    VModules::Buttons::VButtonUI* m_cancelButton = nullptr;
    ProgressCopyView m_remote;
    // The link started by a swap has finished: the popup closes.
    void OnLinkThirdPartyFinished();
    void ManageThirdPartyListener(bool add) { m_thirdPartyListenerAdded = add; }
    bool AwaitingLink() const { return m_thirdPartyListenerAdded; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void ManageListeners(bool add);
    void Confirm();
    void Cancel();
    VModules::Savegames::SwapAccountPopupData m_data;
    bool m_thirdPartyListenerAdded = false;
    Popups::TapSubscriptions m_taps;
};

// The three result notices of linking and unlinking: their one button closes them.
class ThirdPartyResultPopup : public Popups::BasePopup {
public:
    VModules::Buttons::VButtonUI* m_okButton = nullptr;

protected:
    explicit ThirdPartyResultPopup(Popups::Popup popup) { type = popup; }
    void OnShow() override;
    void OnHide() override;

private:
    Popups::TapSubscriptions m_taps;
};

class ThirdPartyAccountLinkedPopup : public ThirdPartyResultPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/ThirdPartyAccountLinkedPopup";
    ThirdPartyAccountLinkedPopup() : ThirdPartyResultPopup(Popups::Popup::ThirdPartyAccountLinked) {}
    static ThirdPartyAccountLinkedPopup* Build(Engine::Transform* parent);
};

class ThirdPartyAccountUnlinkedPopup : public ThirdPartyResultPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/ThirdPartyAccountUnlinkedPopup";
    ThirdPartyAccountUnlinkedPopup() : ThirdPartyResultPopup(Popups::Popup::ThirdPartyAccountUnlinked) {}
    static ThirdPartyAccountUnlinkedPopup* Build(Engine::Transform* parent);
};

class ThirdPartyAccountUnlinkErrorPopup : public ThirdPartyResultPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/ThirdPartyAccountUnlinkErrorPopup";
    ThirdPartyAccountUnlinkErrorPopup() : ThirdPartyResultPopup(Popups::Popup::ThirdPartyAccountUnlinkError) {}
    static ThirdPartyAccountUnlinkErrorPopup* Build(Engine::Transform* parent);
};

// Linking failed; with its reset flag the game restarts from the login once it closes.
class ThirdPartyLinkAccountErrorPopup : public Popups::BasePopup, public Engine::DI::Injectable<ThirdPartyLinkAccountErrorPopup> {
public:
    static constexpr const char* kTemplateAddress = "Popups/ThirdPartyLinkAccountErrorPopup";
    static constexpr const char* NEED_GAME_RESET_METADATA = "needGameResetMetadata";
    ThirdPartyLinkAccountErrorPopup() { type = Popups::Popup::ThirdPartyAccountLinkError; }
    static ThirdPartyLinkAccountErrorPopup* Build(Engine::Transform* parent);
    void Construct(Lifecycle::IParkLogicControl* gameManager) { m_gameManager = gameManager; }
    VModules::Buttons::VButtonUI* m_okButton = nullptr;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Ok();
    Lifecycle::IParkLogicControl* m_gameManager = nullptr;
    Popups::TapSubscriptions m_taps;
};

// Asks before unlinking; the answer goes to the caller's callback.
class ThirdPartyUnlinkAccountConfirmPopup : public Popups::BasePopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/ThirdPartyUnlinkAccountConfirmPopup";
    ThirdPartyUnlinkAccountConfirmPopup() { type = Popups::Popup::ThirdPartyUnlinkAccountConfirm; }
    static ThirdPartyUnlinkAccountConfirmPopup* Build(Engine::Transform* parent);
    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    VModules::Buttons::VButtonUI* m_cancelButton = nullptr;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Answer(bool unlink);
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Online

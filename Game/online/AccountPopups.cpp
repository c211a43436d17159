/*
 * Builds the dialogs for choosing between a device save and a cloud save, deleting the account,
 * swapping accounts and reporting link results, and turns their buttons into bus events and
 * game-manager calls. A static Build makes the layout and attaches the popup component to its
 * root; OnSetup, where a popup has one, prepares it for this opening; OnShow attaches the tap
 * listeners and OnHide drops them. The save choice, the swap and the unlink answer run callbacks
 * handed in through the popup's metadata. A popup is destroyed once hidden, so code that still has
 * work to do after HidePopup copies what it needs into locals first.
 */
#include "Game/online/AccountPopups.h"

#include "Engine/Core/Application.h"
#include "Engine/UI/UI.h"
#include "Game/core/IParkLogicControl.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/online/OnlineEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Online {

using VModules::Savegames::PlayerSummary;

namespace {
constexpr const char* kTag = "Account";
// A copy's heading on its cream card: a dark green while chosen, a warm grey otherwise (both above 4.5:1).
const Engine::Color kSelected(0.12f, 0.45f, 0.16f, 1);
const Engine::Color kUnselected(0.40f, 0.34f, 0.28f, 1);
const Engine::Color kCard(0.97f, 0.93f, 0.82f, 1);
// The deletion popup's own looks: the unticked delete button's grey and the tick's green.
const Engine::Color kDisabledGrey(0.55f, 0.50f, 0.45f, 1);
const Engine::Color kTickGreen(0.30f, 0.70f, 0.35f, 1);

auto& Bus() { return VEventManager::EventManager::Instance(); }

// Replaces each occurrence of `what`, which must not be empty. The search resumes behind the
// inserted text, so a `with` that itself contains `what` is not expanded again. Example: "{0}
// expansions" with "12" matches at 0, becomes "12 expansions", and the next search starts at 2.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
    return text;
}

// One summary row, centred horizontally in its parent, with `y` as its vertical offset. The dark
// grey set here is only a start value for the heading, since Select recolours that one.
Engine::UI::Text* Line(const char* name, Engine::Transform* parent, float y, int size = 30) {
    auto* text = Popups::AddText(name, parent, {380, 44}, {0, y}, size);
    text->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    return text;
}

// One side's button with its summary lines.
ProgressCopyView BuildCopy(const char* name, Engine::Transform* panel, float x, const char* header) {
    ProgressCopyView v;
    // The whole copy is one button with an empty label of its own; the rows are laid over it as
    // children. In the conflict popup the two copies sit at x -210 and 210, so with a width of 390
    // they cover -405 to -15 and 15 to 405, leaving a gap of 30 inside the 900 wide panel.
    v.button = Popups::AddButton(name, panel, "", {390, 400}, {x, 10});
    auto* t = v.button->transform();
    // The summary reads on a cream card inside the button's green rim, not on the green itself.
    Popups::AddImage("Card", t, {362, 372}, {0, 0}, kCard)->raycastTarget = false;
    v.header = Line("Header", t, 160, 34);
    v.header->SetText(Localization::GetText(header));
    v.parkName = Line("ParkName", t, 110);
    v.expansions = Line("Expansions", t, 65);
    v.gold = Line("Gold", t, 20);
    v.gems = Line("Gems", t, -25);
    // The token row has a parent of its own so that Fill can switch the whole group off when the
    // save holds no tokens.
    v.tokensGroup = Engine::UI::CreateUIObject("Tokens", t);
    v.tokens = Line("Amount", v.tokensGroup->transform(), -70);
    v.lastPlayed = Line("LastPlayed", t, -120, 26);
    // The check mark starts hidden; Select alone turns it on, so a freshly built copy does not
    // look chosen.
    v.checkIcon = Popups::AddImage("Check", t, {50, 50}, {160, 160}, kSelected)->gameObject();
    v.checkIcon->SetActive(false);
    return v;
}

// A missing provider counts as "no park", so callers need no null check of their own.
bool ParkCurrent(ParksSystem::ICurrentParkProvider* provider) {
    return provider && provider->CurrentParkId().has_value();
}
}  // namespace

// ---- Progress conflict -----------------------------------------------------------

void ProgressCopyView::Fill(const PlayerSummary& s) const {
    // A default name is saved as its text key; a name the player gave reads as typed.
    if (parkName) parkName->SetText(s.parkName.empty() ? Tr(TextKeys::MY_PARK) : Localization::GetText(s.parkName));
    // The translated text carries the placeholder {0}, which is filled here. Each row is tested
    // for null on its own, so a view built without some of the rows can still be filled.
    if (expansions) expansions->SetText(Replace(Tr(TextKeys::X_EXPANSIONS), "{0}", std::to_string(s.expansions)));
    if (gold) gold->SetText(Tr(TextKeys::SHOP_HEADER_GOLD) + " " + NumbersFormatter::ToKMBBold(s.gold));
    if (gems) gems->SetText(Tr(TextKeys::SHOP_HEADER_GEMS) + " " + NumbersFormatter::ToKMBBold(s.gems));
    if (tokens) tokens->SetText(std::to_string(s.specialParkTokens));
    if (tokensGroup) tokensGroup->SetActive(s.specialParkTokens > 0);
    if (lastPlayed) lastPlayed->SetText(s.GetDateFormatted());
}

// Changes only the look. Which copy will be kept is held in the popup's two flags, and Choose sets
// both together.
void ProgressCopyView::Select(bool selected) const {
    if (header) header->color = selected ? kSelected : kUnselected;
    if (checkIcon) checkIcon->SetActive(selected);
}

// Decides which copy is marked when the popup opens; true means the device's. The first difference
// wins, in the order expansions, gold, gems, date, and later values are not looked at. Example: 5
// expansions on both sides, 100 gold here and 250 in the cloud gives false, however many gems the
// device has.
bool ProgressConflictPopup::PreselectLocal(const PlayerSummary& local, const PlayerSummary& remote,
                                           const std::vector<std::string>& remoteHashes) {
    // Only the last remote hash counts. This marker puts the cloud copy first before any progress
    // is compared, even if the device is further ahead.
    if (!remoteHashes.empty() && remoteHashes.back() == "fromsupport") return false;
    if (local.expansions != remote.expansions) return local.expansions > remote.expansions;
    if (local.gold != remote.gold) return local.gold > remote.gold;
    if (local.gems != remote.gems) return local.gems > remote.gems;
    // The comparison is strict: the device wins only with a later date, and two equal dates fall
    // to the cloud copy.
    return PlayerSummary::UnpackDate(remote.timestamp).Ticks() < PlayerSummary::UnpackDate(local.timestamp).Ticks();
}

ProgressConflictPopup* ProgressConflictPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("ProgressConflictPopup", parent, Tr(TextKeys::PROGRESS_CONFLICT_POPUP_TITLE),
                                      Tr(TextKeys::CONFIRM));
    Popups::Place(layout.panel->gameObject(), {900, 900}, {0, 0});
    layout.message->SetText(Tr(TextKeys::PROGRESS_CONFLICT_POPUP_DESCRIPTION));
    Popups::Place(layout.message->gameObject(), {800, 90}, {0, 300});
    layout.message->fontSize = 30;
    layout.button->gameObject()->SetName("ConfirmButton");
    // The component lives on the dialog's root object, and the returned pointer refers to that
    // component. The summaries are still blank at this point; OnSetup fills them.
    auto* popup = layout.root->AddComponent<ProgressConflictPopup>();
    popup->m_confimButton = layout.button;
    auto* panel = layout.panel->transform();
    popup->m_local = BuildCopy("LocalButton", panel, -210, "PROGRESS_CONFLICT_POPUP_DEVICE");
    popup->m_remote = BuildCopy("RemoteButton", panel, 210, "PROGRESS_CONFLICT_POPUP_CLOUD");
    return popup;
}

void ProgressConflictPopup::OnSetup() {
    // Clears any earlier choice first, because the branch without data returns early and must
    // leave neither copy chosen.
    m_localSelected = m_remoteSelected = false;
    m_local.Select(false);
    m_remote.Select(false);
    // Recorded once, before OnShow calls StopParkLogic. Confirm uses this stored answer both for
    // the splash screen and as the argument of ResetGame, so the two agree.
    m_isTriggeredOnPark = ParkCurrent(m_currentParkProvider);
    if (const auto* data = MetadataValue<VModules::Savegames::DualButtonPopupData>(kProgressConflictMetadata)) {
        m_data = *data;
    } else {
        BFTLogger::LogError("[ProgressConflictPopup] opened without the two copies; nothing can be chosen", kTag);
        // Emptying the data also empties both callbacks. A tap on a copy can still mark it, but
        // Confirm then stops at the callback check and the popup stays open.
        m_data = {};
        return;
    }
    // The hash list is optional. Without it the list stays empty, and PreselectLocal goes straight
    // to comparing progress.
    std::vector<std::string> hashes;
    if (const auto* h = MetadataValue<std::vector<std::string>>(kProgressConflictRemoteHashMetadata)) hashes = *h;
    m_local.Fill(m_data.localSummary);
    m_remote.Fill(m_data.remoteSummary);
    Choose(PreselectLocal(m_data.localSummary, m_data.remoteSummary, hashes));
}

// Sets the flags and the looks as a pair, so after the first call exactly one copy is chosen.
// OnSetup uses it for the preselection and the taps on the copies use it afterwards.
void ProgressConflictPopup::Choose(bool local) {
    m_localSelected = local;
    m_remoteSelected = !local;
    m_local.Select(local);
    m_remote.Select(!local);
}

void ProgressConflictPopup::OnShow() {
    if (m_gameManager) m_gameManager->StopParkLogic(Popups::Popup::ProgressConflict, true);
    m_taps.Listen(m_confimButton, [this] { Confirm(); });
    m_taps.Listen(m_local.button, [this] { Choose(true); });
    m_taps.Listen(m_remote.button, [this] { Choose(false); });
}

// The listeners capture `this`, so they must be gone before the popup is destroyed.
void ProgressConflictPopup::OnHide() { m_taps.Clear(); }

void ProgressConflictPopup::Confirm() {
    if (!m_localSelected && !m_remoteSelected) return;
    // Both callbacks are required although only one will run. The check comes before the event is
    // raised and the popup hidden, so incomplete data leaves everything as it was.
    if (!m_data.keepLocal || !m_data.keepRemote) return;
    const bool local = m_localSelected;
    Bus().Raise(
        GameEvents::ProgressConflictPopupPressedEvent{.localSelected = local,
                                                      .numberExpansionsLocal = m_data.localSummary.expansions,
                                                      .numberExpansionsCloud = m_data.remoteSummary.expansions});
    // The splash screen is requested before the popup hides, and only when the popup was set up
    // with a current park.
    if (m_isTriggeredOnPark)
        Bus().Raise(Loading::ShowSplashScreenEvent{.show = true, .showParkId = "", .initialLogo = true});
    // The choice outlives the popup, which is destroyed once hidden.
    auto data = m_data;
    // From HidePopup on, only these locals are used; reading a member there could touch a
    // destroyed popup.
    auto* gameManager = m_gameManager;
    const bool retry = m_isTriggeredOnPark;
    HidePopup();
    BFTLogger::Log(std::string("[ProgressConflictPopup] the player keeps the ") + (local ? "device's" : "cloud's") + " copy", kTag);
    // The chosen callback has to return normally before the game is reset below. A std::exception
    // is logged and ends the method.
    try {
        if (local) {
            data.keepLocal();
        } else {
            data.keepRemote();
        }
    } catch (const std::exception& e) {
        // A failed choice ends here: the game is not reset onto a copy half taken.
        BFTLogger::LogError(std::string("[ProgressConflictPopup] keeping the copy failed: ") + e.what(), kTag);
        return;
    }
    if (gameManager) gameManager->ResetGame(retry);
}

// ---- Deletion: legal notice and second confirmation ------------------------------

template <class P>
P* DeleteAccountPopupBase::BuildWith(Engine::Transform* parent, const char* name, const char* title, const char* text) {
    // Title and message come in as text keys and are translated here, while the delete label is
    // the same for both deletion popups. P must derive from this base, whose members are filled in
    // below.
    auto layout = Popups::BuildDialog(name, parent, Localization::GetText(title),
                                      Tr(TextKeys::STR_ACCOUNT_DELETION_PERMANENTLY_DELETE_BUTTON));
    Popups::Place(layout.panel->gameObject(), {860, 760}, {0, 0});
    layout.message->SetText(Localization::GetText(text));
    layout.message->fontSize = 30;
    Popups::Place(layout.message->gameObject(), {780, 300}, {0, 120});
    auto* popup = layout.root->AddComponent<P>();
    auto* panel = layout.panel->transform();
    popup->m_deleteAccountButton = layout.button;
    layout.button->gameObject()->SetName("DeleteButton");
    // The look of the delete button while the box is not ticked: grey, not tappable.
    auto* disabled = Popups::AddImage("DeleteButtonDisabled", panel, {360, 120}, {0, -280}, kDisabledGrey);
    Popups::AddText("Label", disabled->transform(), {360, 120}, {}, 40)->SetText(
        Tr(TextKeys::STR_ACCOUNT_DELETION_PERMANENTLY_DELETE_BUTTON));
    // This grey picture and the real delete button are alternatives: ApplyTick shows one and hides
    // the other. Being a plain image, it has no tap listener.
    popup->m_deleteAccountDisabledButton = disabled->gameObject();
    popup->m_tickButton = Popups::AddButton("TickButton", panel, "", {80, 80}, {-330, -110});
    popup->m_tick = Popups::AddImage("Tick", popup->m_tickButton->transform(), {50, 50}, {}, kTickGreen)->gameObject();
    auto* tickLabel = Popups::AddText("TickLabel", panel, {600, 80}, {60, -110}, 30);
    tickLabel->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    tickLabel->SetText(Tr(TextKeys::STR_ACCOUNT_DELETION_CONDITIONS));
    popup->m_closeButton = Popups::AddButton("CloseButton", panel, Tr(TextKeys::MENU_CLOSE), {200, 80}, {300, 320});
    // Must follow the assignments above, because ApplyTick skips a pointer that is still null and
    // would leave that part in its built state.
    popup->ApplyTick();
    return popup;
}

// Derives all three visibilities from m_tickEnabled, so it has to run after each change of that
// flag. Ticked: tick and delete button visible, grey picture hidden. Unticked: the reverse.
void DeleteAccountPopupBase::ApplyTick() {
    if (m_tick) m_tick->SetActive(m_tickEnabled);
    if (m_deleteAccountDisabledButton) m_deleteAccountDisabledButton->SetActive(!m_tickEnabled);
    if (m_deleteAccountButton) m_deleteAccountButton->gameObject()->SetActive(m_tickEnabled);
}

void DeleteAccountPopupBase::OnShow() {
    // Consent is not carried over: each time the popup is shown, the box starts unticked and the
    // delete button hidden.
    m_tickEnabled = false;
    m_popupHidden = false;
    ApplyTick();
    // Clearing first keeps a repeated OnShow from attaching the same listeners twice, which would
    // make one tap toggle the box back again.
    m_taps.Clear();
    m_taps.Listen(m_closeButton, [this] {
        HidePopup();
        Bus().Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = m_screenId, .closed = true});
    });
    m_taps.Listen(m_tickButton, [this] { OnTick(); });
    m_taps.Listen(m_deleteAccountButton, [this] { OnDelete(); });
    // If the park stops while the popup is open, the popup closes itself. The confirmation popup
    // relies on this, as its OnDelete never calls HidePopup.
    m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &DeleteAccountPopupBase::OnParkStopped);
}

// The popup may already have been hidden by the time this runs, so m_popupHidden is tested to
// avoid hiding it a second time.
void DeleteAccountPopupBase::OnShown() {
    // Only a player in a park can delete the account from here.
    if (!ParkCurrent(m_currentParkProvider) && !m_popupHidden) HidePopup();
}

void DeleteAccountPopupBase::OnTick() {
    m_tickEnabled = !m_tickEnabled;
    ApplyTick();
}

void DeleteAccountPopupBase::OnParkStopped(const GameEvents::ParkStoppedEvent&) {
    if (!m_popupHidden) HidePopup();
}

void DeleteAccountPopupBase::OnHide() {
    // Set before the listeners are dropped; OnShown and OnParkStopped read it to tell that hiding
    // has already begun.
    m_popupHidden = true;
    m_taps.Clear();
    m_subscriptions.Clear();
}

DeleteAccountLegalPopup* DeleteAccountLegalPopup::Build(Engine::Transform* parent) {
    return BuildWith<DeleteAccountLegalPopup>(parent, "DeleteAccountLegalPopup", "STR_ACCOUNT_DELETION_TITLE",
                                              "STR_ACCOUNT_DELETION_TEXT");
}

// Deletes nothing yet: it reports the press, closes this notice and asks for the second
// confirmation. What follows HidePopup uses no member of this popup.
void DeleteAccountLegalPopup::OnDelete() {
    Bus().Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = "legal_info", .closed = false});
    HidePopup();
    Bus().Raise(Popups::OpenSystemPopupRequest{
        .popup = Popups::Popup::DeleteAccountConfirm, .force = true, .popupReason = Popups::PopupReason::Screen});
}

DeleteAccountConfirmPopup* DeleteAccountConfirmPopup::Build(Engine::Transform* parent) {
    return BuildWith<DeleteAccountConfirmPopup>(parent, "DeleteAccountConfirmPopup", "STR_ACCOUNT_DELETION_CONFIRMATION_FIRST",
                                                "STR_ACCOUNT_DELETION_PERMANENT_WARNING");
}

void DeleteAccountConfirmPopup::OnDelete() {
    Bus().Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = "warning", .closed = false});
    // StopParkLogic can lead to this popup being hidden before DeleteUserAccount is called, so the
    // manager is reached through a local copy instead of the member.
    auto* gameManager = m_gameManager;
    // Stopping the park hides this popup through its own park-stopped listener.
    if (gameManager) {
        gameManager->StopParkLogic(Popups::Popup::DeleteAccountFailed, true);
        gameManager->DeleteUserAccount();
    } else {
        // Without a manager the park is not stopped either, so nothing here closes the popup and
        // the player can still use its close button.
        BFTLogger::LogError("[DeleteAccountConfirmPopup] no game manager: the account is not deleted", kTag);
    }
}

// ---- Deletion done and failed ---------------------------------------------------

namespace {
// Shared builder for popups with one button. P needs an m_okButton that can be reached from here;
// title, text and button are text keys, not finished texts. What the button does is decided by P's
// OnShow.
template <class P>
P* BuildOk(Engine::Transform* parent, const char* name, const char* title, const char* text, const char* button) {
    auto layout = Popups::BuildDialog(name, parent, Localization::GetText(title), Localization::GetText(button));
    layout.message->SetText(Localization::GetText(text));
    layout.button->gameObject()->SetName("OkButton");
    auto* popup = layout.root->AddComponent<P>();
    popup->m_okButton = layout.button;
    return popup;
}
}  // namespace

DeleteAccountDonePopup* DeleteAccountDonePopup::Build(Engine::Transform* parent) {
    return BuildOk<DeleteAccountDonePopup>(parent, "DeleteAccountDonePopup", "STR_ACCOUNT_DELETION_SUCCESSFUL_HEADER",
                                           "STR_ACCOUNT_DELETION_APPLICATION_RESTART", "STR_ACCOUNT_DELETION_BUTTON");
}

void DeleteAccountDonePopup::OnShow() {
    m_taps.Listen(m_okButton, [this] {
        // The loading animation is asked for before the popup goes away, so the request is already
        // out while the popup hides and the application moves towards quitting.
        Bus().Raise(GameEvents::LoadingAnimationRequest{.show = true, .message = ""});
        Bus().Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = "confirmation", .closed = false});
        HidePopup();
    });
}

void DeleteAccountDonePopup::OnHide() {
    m_taps.Clear();
}

// Quitting hangs on the end of hiding and not on the OK tap, so the application also quits if this
// popup is hidden in another way.
void DeleteAccountDonePopup::OnHidden() {
    BFTLogger::Log("Quitting app.");
    Engine::Application::Quit();
}

DeleteAccountFailedPopup* DeleteAccountFailedPopup::Build(Engine::Transform* parent) {
    return BuildOk<DeleteAccountFailedPopup>(parent, "DeleteAccountFailedPopup", "STR_ACCOUNT_DELETION_FAILED_HEADER",
                                             "STR_ACCOUNT_DELETION_FAILED", "STR_ACCOUNT_DELETION_BACK_BUTTON");
}

void DeleteAccountFailedPopup::OnShow() {
    m_taps.Listen(m_okButton, [this] {
        HidePopup();
        Bus().Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = "popup_failed", .closed = false});
    });
}

void DeleteAccountFailedPopup::OnHide() {
    m_taps.Clear();
}

// The reset waits until the popup is fully hidden and follows any way of closing it, not just OK.
// Without a game manager the popup simply closes.
void DeleteAccountFailedPopup::OnHidden() {
    if (m_gameManager) m_gameManager->ResetGame(true);
}

// ---- Account marked for deletion ----------------------------------------------------

AccountMarkedForDeletionPopup* AccountMarkedForDeletionPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("AccountMarkedForDeletionPopup", parent, Tr(TextKeys::STR_ACCOUNT_DELETION_TITLE),
                                      Tr(TextKeys::STR_ACCOUNT_DELETION_BUTTON));
    layout.message->SetText(Tr(TextKeys::STR_ACCOUNT_DELETION_MARKED));
    layout.button->gameObject()->SetName("ExitButton");
    auto* popup = layout.root->AddComponent<AccountMarkedForDeletionPopup>();
    popup->m_exitButton = layout.button;
    return popup;
}

void AccountMarkedForDeletionPopup::OnSetup() {
    if (m_exitButton) m_exitButton->gameObject()->SetActive(true);
}

void AccountMarkedForDeletionPopup::OnShow() {
    // Park logic is stopped as soon as the popup shows, not on the tap. The exit button then quits
    // directly, without hiding the popup first.
    if (m_gameManager) m_gameManager->StopParkLogic(Popups::Popup::AccountMarkedForDeletion, true);
    m_taps.Listen(m_exitButton, [] {
        BFTLogger::Log("Quitting app.");
        Engine::Application::Quit();
    });
}

void AccountMarkedForDeletionPopup::OnHide() {
    m_taps.Clear();
}

// Local data is erased only on success; the error handler leaves it alone. Both make the exit
// button visible, so the player can leave whatever the outcome.
void AccountMarkedForDeletionPopup::OnDestroyAccountEntryPointSuccess() {
    if (m_gameManager) m_gameManager->DeleteLocalData(true);
    if (m_exitButton) m_exitButton->gameObject()->SetActive(true);
}

void AccountMarkedForDeletionPopup::OnDestroyAccountEntryPointError() {
    if (m_exitButton) m_exitButton->gameObject()->SetActive(true);
}

// ---- Account swap --------------------------------------------------------------------

SwapAccountPopup* SwapAccountPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("SwapAccountPopup", parent, Tr(TextKeys::SWAP_ACCOUNT_TITLE),
                                      Tr(TextKeys::CONFIRM));
    // The panel leaves room for one copy between the message and the two answers. The answers are
    // 300 wide at x -170 and 170, covering -320 to -20 and 20 to 320, a gap of 40.
    Popups::Place(layout.panel->gameObject(), {860, 900}, {0, 0});
    layout.message->SetText(Tr(TextKeys::SWAP_ACCOUNT_DESCRIPTION));
    Popups::Place(layout.message->gameObject(), {780, 140}, {0, 300});
    layout.message->fontSize = 30;
    layout.button->gameObject()->SetName("ConfirmButton");
    // Placed from the panel's centre like the other button (the dialog anchors its own at the bottom).
    Popups::Place(layout.button->gameObject(), {300, 110}, {170, -330})->anchorMin = {0.5f, 0.5f};
    layout.button->GetComponent<Engine::UI::RectTransform>()->anchorMax = {0.5f, 0.5f};
    auto* popup = layout.root->AddComponent<SwapAccountPopup>();
    popup->m_confirmButton = layout.button;
    auto* panel = layout.panel->transform();
    Engine::UI::Text* cancelLabel = nullptr;
    popup->m_cancelButton =
        Popups::AddButton("CancelButton", panel, Tr(TextKeys::NO), {300, 110}, {-170, -330}, &cancelLabel);
    // Both answers in the same type.
    if (cancelLabel && layout.buttonLabel) cancelLabel->fontSize = layout.buttonLabel->fontSize;
    // Only the cloud copy is shown, centred at x 0. Its button gets no tap listener in this popup,
    // so it serves as a display and not as a choice.
    popup->m_remote = BuildCopy("RemoteCopy", panel, 0, "PROGRESS_CONFLICT_POPUP_CLOUD");
    return popup;
}

void SwapAccountPopup::OnSetup() {
    if (const auto* data = MetadataValue<VModules::Savegames::SwapAccountPopupData>(kSwapAccountMetadata)) {
        m_data = *data;
        m_remote.Fill(m_data.remoteSummary);
    } else {
        // Opened without the remote account (the developers' menu): both buttons only close it.
        BFTLogger::LogWarning("[SwapAccountPopup] opened without the remote account; its buttons only close it", kTag);
        // Drops the callbacks of any earlier opening. Confirm and Cancel both accept an empty
        // callback and then just hide the popup.
        m_data = {};
    }
    // Gives the single copy the chosen look, green heading and check mark; no selection is stored.
    m_remote.Select(true);
}

void SwapAccountPopup::ManageListeners(bool add) {
    // Does nothing when the wanted state already holds: adding while listeners exist, or removing
    // when there are none. Repeated calls from OnShow, the answers and OnHide are therefore
    // harmless.
    if (add == !m_taps.Empty()) return;
    if (!add) return m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { Confirm(); });
    m_taps.Listen(m_cancelButton, [this] { Cancel(); });
}

void SwapAccountPopup::OnShow() { ManageListeners(true); }

void SwapAccountPopup::Confirm() {
    // Taps are dropped first, so a second tap cannot start another swap, or a cancel, while the
    // first is still running.
    ManageListeners(false);
    if (!m_data.swapAccount) {
        HidePopup();
        return;
    }
    // Must come before the swap is started, so that a link that ends during the call itself is
    // still noticed.
    ManageThirdPartyListener(true);
    // The swap runs the link; its end (OnLinkThirdPartyFinished) closes the popup.
    auto swap = m_data.swapAccount;
    // The end of the link may hide the popup from within this call. The function therefore runs
    // from a local copy, and no member is used after it.
    swap();
}

void SwapAccountPopup::Cancel() {
    ManageListeners(false);
    auto keep = m_data.keepAccount;
    // Unlike the swap, keeping the account has no end to wait for here: the callback runs first
    // and the popup hides straight after it.
    if (keep) keep();
    HidePopup();
}

void SwapAccountPopup::OnLinkThirdPartyFinished() {
    // Link results are ignored unless this popup is waiting for one, so a link finished elsewhere
    // does not close it.
    if (!m_thirdPartyListenerAdded) return;
    ManageThirdPartyListener(false);
    HidePopup();
}

void SwapAccountPopup::OnHide() {
    // Also covers a popup that is hidden before the link has ended: the pending wait is withdrawn
    // together with the taps.
    ManageThirdPartyListener(false);
    ManageListeners(false);
}

// ---- External-account results ------------------------------------------------------

void ThirdPartyResultPopup::OnShow() {
    // The Empty test keeps a repeated OnShow from attaching a second listener to the same button.
    if (m_taps.Empty()) m_taps.Listen(m_okButton, [this] { HidePopup(); });
}

void ThirdPartyResultPopup::OnHide() {
    m_taps.Clear();
}

ThirdPartyAccountLinkedPopup* ThirdPartyAccountLinkedPopup::Build(Engine::Transform* parent) {
    return BuildOk<ThirdPartyAccountLinkedPopup>(parent, "ThirdPartyAccountLinkedPopup", "THIRD_PARTY_ACCOUNT_LINKED_TITLE",
                                                 "THIRD_PARTY_ACCOUNT_LINKED_DESCRIPTION", "THIRD_PARTY_ACCOUNT_LINKED_BUTTON");
}

ThirdPartyAccountUnlinkedPopup* ThirdPartyAccountUnlinkedPopup::Build(Engine::Transform* parent) {
    return BuildOk<ThirdPartyAccountUnlinkedPopup>(parent, "ThirdPartyAccountUnlinkedPopup",
                                                   "THIRD_PARTY_ACCOUNT_UNLINKED_TITLE",
                                                   "THIRD_PARTY_ACCOUNT_UNLINKED_DESCRIPTION", "CONFIRM");
}

ThirdPartyAccountUnlinkErrorPopup* ThirdPartyAccountUnlinkErrorPopup::Build(Engine::Transform* parent) {
    return BuildOk<ThirdPartyAccountUnlinkErrorPopup>(parent, "ThirdPartyAccountUnlinkErrorPopup",
                                                      "THIRD_PARTY_ACCOUNT_UNLINK_ERROR_TITLE",
                                                      "THIRD_PARTY_ACCOUNT_UNLINK_ERROR_DESCRIPTION", "CONFIRM");
}

ThirdPartyLinkAccountErrorPopup* ThirdPartyLinkAccountErrorPopup::Build(Engine::Transform* parent) {
    return BuildOk<ThirdPartyLinkAccountErrorPopup>(parent, "ThirdPartyLinkAccountErrorPopup",
                                                    "THIRD_PARTY_ACCOUNT_LINK_ERROR_TITLE",
                                                    "THIRD_PARTY_ACCOUNT_LINK_ERROR_DESCRIPTION",
                                                    "THIRD_PARTY_ACCOUNT_LINK_ERROR_BUTTON");
}

void ThirdPartyLinkAccountErrorPopup::OnShow() {
    if (m_taps.Empty()) m_taps.Listen(m_okButton, [this] { Ok(); });
}

void ThirdPartyLinkAccountErrorPopup::OnHide() {
    m_taps.Clear();
}

void ThirdPartyLinkAccountErrorPopup::Ok() {
    // Called directly to drop the taps before anything else, so a second OK cannot stop and reset
    // the game twice. Running again when the popup hides is harmless, since it only clears the
    // list.
    OnHide();
    // The flag is optional: a missing value means the same as false, and OK then only closes the
    // popup.
    const bool* reset = MetadataValue<bool>(NEED_GAME_RESET_METADATA);
    if (reset && *reset) {
        if (m_gameManager) {
            // The order matters: park logic is stopped under this popup's id before the reset is
            // asked for.
            m_gameManager->StopParkLogic(Popups::Popup::ThirdPartyAccountLinkError, true);
            m_gameManager->ResetGame(true);
        } else {
            BFTLogger::LogError("[ThirdPartyLinkAccountErrorPopup] no game manager: the game is not reset", kTag);
        }
    }
    HidePopup();
}

ThirdPartyUnlinkAccountConfirmPopup* ThirdPartyUnlinkAccountConfirmPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("ThirdPartyUnlinkAccountConfirmPopup", parent,
                                      Tr(TextKeys::THIRD_PARTY_ACCOUNT_UNLINK_TITLE), Tr(TextKeys::YES));
    layout.message->SetText(Tr(TextKeys::THIRD_PARTY_ACCOUNT_UNLINK_DESCRIPTION));
    layout.button->gameObject()->SetName("ConfirmButton");
    auto* popup = layout.root->AddComponent<ThirdPartyUnlinkAccountConfirmPopup>();
    popup->m_confirmButton = layout.button;
    // Placed from the panel's centre like the other button (the dialog anchors its own at the bottom).
    Popups::Place(layout.button->gameObject(), {300, 110}, {170, -200})->anchorMin = {0.5f, 0.5f};
    layout.button->GetComponent<Engine::UI::RectTransform>()->anchorMax = {0.5f, 0.5f};
    Engine::UI::Text* cancelLabel = nullptr;
    popup->m_cancelButton = Popups::AddButton("CancelButton", layout.panel->transform(), Tr(TextKeys::NO),
                                              {300, 110}, {-170, -200}, &cancelLabel);
    if (cancelLabel && layout.buttonLabel) cancelLabel->fontSize = layout.buttonLabel->fontSize;
    return popup;
}

void ThirdPartyUnlinkAccountConfirmPopup::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_confirmButton, [this] { Answer(true); });
    m_taps.Listen(m_cancelButton, [this] { Answer(false); });
}

void ThirdPartyUnlinkAccountConfirmPopup::OnHide() { m_taps.Clear(); }

void ThirdPartyUnlinkAccountConfirmPopup::Answer(bool unlink) {
    // The answer outlives the popup, which is destroyed once hidden.
    std::function<void(bool)> respond;
    // The function is copied out of the metadata while the popup still exists. Without metadata it
    // stays empty, and either answer merely closes the popup.
    if (const auto* data = MetadataValue<UnlinkAccountPopupData>(kUnlinkAccountMetadata)) respond = data->unlinkAccountResponse;
    HidePopup();
    if (respond) respond(unlink);
}

}  // namespace Bustlefield::Online

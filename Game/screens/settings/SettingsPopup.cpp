/*
 * Builds the settings popup in code and runs what its buttons do. Build lays out the object tree
 * and hands back an inactive popup; InjectFrom then fills the service pointers, OnSetup sets the
 * switches and the player id listener, and OnShow hooks the taps and picks the rows for the
 * current channel and config. OnHide undoes the hooks, so showing and hiding are meant to come in
 * pairs. Taps write player settings, call the publisher, purchase or language services, or raise
 * events on the EventManager. An exchange code goes out through the publisher, and its answer is
 * handled without the popup.
 */
#include "Game/screens/settings/SettingsPopup.h"

#include <algorithm>
#include <cctype>

#include "Engine/Android/JavaLayer.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/events/services/SoundEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/core/formatting/TextWrap.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/SettingsData.h"
#include "Game/platform_bridge/IPublisherServices.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/PopupSounds.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/Feedbacks.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Screens {

using namespace Engine::UI;
using Qn::CDKeyState;
using VModules::Buttons::VButtonUI;
using VModules::Localization::Localization;
using VModules::Localization::TextListener;

namespace {
constexpr const char* kTag = "Settings";
// Dotted Java name, looked up at run time, so renaming the Java class breaks copying with no
// compile error here.
constexpr const char* kClipboardClass = "com.androidclicp.ClipboardTools";
// An exchange code is a short key; the field keeps no more than this many characters.
constexpr int kCodeInputLimit = 32;
using VModules::Localization::Tr;
using VModules::Localization::TrData;

// A button whose label follows the language.
VButtonUI* LabelledButton(const char* name, Engine::Transform* parent, const char* key, Engine::Vector2 size,
                          Engine::Vector2 position, bool back = false) {
    // AddButton fills this through the pointer it is given. Localize then ties the same key to it,
    // so the first text and later language changes agree.
    Text* label = nullptr;
    auto* button = Popups::AddButton(name, parent, TrData(key), size, position, &label, back);
    Popups::Localize(label, key);
    return button;
}

Text* LabelText(const char* name, Engine::Transform* parent, const char* key, Engine::Vector2 size, Engine::Vector2 position) {
    auto* text = Popups::AddText(name, parent, size, position, 32);
    text->color = Engine::Color(0.35f, 0.2f, 0.1f, 1);
    text->SetText(TrData(key));
    Popups::Localize(text, key);
    return text;
}
}  // namespace

// The InputField holds what the player typed. m_text is only the last value passed to SetText, and
// is used when there is no field.
const std::string& CodeInputField::text() const { return m_field ? m_field->text() : m_text; }

// Keeps a copy, then writes to one place only: the field if there is one, as it drives the label
// through textComponent, otherwise the label itself.
void CodeInputField::SetText(std::string text) {
    m_text = std::move(text);
    if (m_field) m_field->SetText(m_text);
    else if (m_label) m_label->SetText(m_text);
}

// Turns an answer state into the player's text. There is no default case, so a compiler can warn
// when a new state is added; a value outside the list gives an empty string, which AnswerCDKey
// takes as nothing to show.
std::string SettingsPopup::CDKeyMessage(CDKeyState state) {
    switch (state) {
        case CDKeyState::Success: return Tr(TextKeys::CDKEY_SUCCESS);
        case CDKeyState::ParamError: return Tr(TextKeys::CDKEY_PARAM_ERROR);
        case CDKeyState::UnOperate: return Tr(TextKeys::CDKEY_UN_OPERATE);
        case CDKeyState::Invalid: return Tr(TextKeys::CDKEY_INVALID);
        case CDKeyState::NetError: return Tr(TextKeys::CDKEY_NET_ERROR);
        case CDKeyState::Used: return Tr(TextKeys::CDKEY_USED);
        case CDKeyState::UnUse: return Tr(TextKeys::CDKEY_UN_USE);
        case CDKeyState::Repeat: return Tr(TextKeys::CDKEY_REPEAT);
        case CDKeyState::UnExist: return Tr(TextKeys::CDKEY_UN_EXIST);
        case CDKeyState::Busy: return Tr(TextKeys::CDKEY_BUSY);
    }
    return {};
}

SettingsPopup* SettingsPopup::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("SettingsPopup", parent);
    // Build leaves the popup inactive, so whoever shows it has to switch it on.
    root->SetActive(false);
    root->GetComponent<RectTransform>()->Stretch();
    auto* popup = root->AddComponent<SettingsPopup>();
    auto* panel = Popups::AddImage("Panel", root->transform(), {900, 1320}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1))->transform();
    panel->gameObject()->GetComponent<Image>()->raycastTarget = true;
    auto* title = Popups::AddText("Title", panel, {600, 80}, {0, 600}, 52);
    title->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);
    title->SetText(Tr(TextKeys::SETTINGS_TITLE));
    Popups::Localize(title, "SETTINGS_TITLE");
    popup->m_closeButton = LabelledButton("CloseButton", panel, "MENU_CLOSE", {200, 80}, {330, 600}, true);

    // Music and sound: the button shown is the one that switches to the other state.
    LabelText("MusicLabel", panel, "MUSIC_SETTINGS", {300, 70}, {-200, 460});
    // Both music buttons share one spot, and UpdateState leaves just one of them active. The label
    // key names the present state while the member names what a tap does: with music on,
    // m_musicOffButton is shown with the SETTINGS_SWITCH_ON label. The sound pair works the same
    // way.
    popup->m_musicOffButton = LabelledButton("MusicOffButton", panel, "SETTINGS_SWITCH_ON", {260, 90}, {200, 460});
    popup->m_musicOnButton = LabelledButton("MusicOnButton", panel, "SETTINGS_SWITCH_OFF", {260, 90}, {200, 460});
    LabelText("SoundLabel", panel, "SOUND_SETTINGS", {300, 70}, {-200, 340});
    popup->m_soundsOffButton = LabelledButton("SoundsOffButton", panel, "SETTINGS_SWITCH_ON", {260, 90}, {200, 340});
    popup->m_soundsOnButton = LabelledButton("SoundsOnButton", panel, "SETTINGS_SWITCH_OFF", {260, 90}, {200, 340});

    LabelText("LanguageLabel", panel, "SETTINGS_LANGUAGE", {300, 70}, {-200, 220});
    popup->m_languageButton = LabelledButton("LanguageButton", panel, "STR_LANGUAGE_NAME", {260, 90}, {200, 220});

    // The exchange code: the field, the keyboard button (hidden) and the use button.
    popup->m_cdkObj = CreateUIObject("CodeRow", panel);
    // The field, keyboard button and use button hang under this one object, so OnShow can hide the
    // whole row with a single call.
    Popups::Place(popup->m_cdkObj, {820, 100}, {0, 100});
    auto* fieldImage = Popups::AddImage("CodeField", popup->m_cdkObj->transform(), {480, 84}, {-150, 0}, Engine::Color::White());
    popup->inputField = fieldImage->gameObject()->AddComponent<CodeInputField>();
    popup->inputField->m_label = Popups::AddText("Text", fieldImage->transform(), {460, 80}, {}, 30);
    popup->inputField->m_label->color = Engine::Color(0.2f, 0.2f, 0.2f, 1);
    // The wrapper and the real InputField sit on the same object. The label must exist before this
    // point because the field is given it as its textComponent.
    popup->inputField->m_field = fieldImage->gameObject()->AddComponent<InputField>();
    popup->inputField->m_field->textComponent = popup->inputField->m_label;
    popup->inputField->m_field->characterLimit = kCodeInputLimit;
    // Same size and position as the code field, so only one of the two may be active at a time;
    // OnShow keeps the field.
    popup->btnKeyCode = LabelledButton("KeyboardButton", popup->m_cdkObj->transform(), "SETTINGS_CODE_KEYBOARD", {480, 84}, {-150, 0});
    popup->btnUseKey = LabelledButton("UseCodeButton", popup->m_cdkObj->transform(), "SETTINGS_CODE_USE", {260, 84}, {250, 0});

    popup->m_restoreButton = LabelledButton("RestoreButton", panel, "RESTORE_PURCHASES", {380, 90}, {-200, -30});
    popup->m_communityButton = LabelledButton("CommunityButton", panel, "DISCORD_BUTTON", {380, 90}, {200, -30});
    popup->m_termsOfServiceButton = LabelledButton("TermsButton", panel, "TERMS_OF_SERVICE", {380, 90}, {-200, -150});
    popup->m_privacyPolicyButton = LabelledButton("PrivacyButton", panel, "PRIVACY_POLICY", {380, 90}, {200, -150});
    // The container, not the button, is what OnShow switches by channel.
    popup->m_deleteButtonContainer = CreateUIObject("DeleteAccount", panel);
    Popups::Place(popup->m_deleteButtonContainer, {400, 100}, {0, -270});
    popup->m_deleteAccountButton =
        LabelledButton("DeleteAccountButton", popup->m_deleteButtonContainer->transform(), "SETTINGS_DELETE_ACCOUNT", {380, 90}, {});

    popup->m_email = CreateUIObject("Email", panel);
    Popups::Place(popup->m_email, {820, 60}, {0, -380});
    popup->m_emailText = Popups::AddText("Text", popup->m_email->transform(), {820, 60}, {}, 28);
    popup->m_emailText->color = Engine::Color(0.35f, 0.2f, 0.1f, 1);

    popup->m_playerIdText = Popups::AddText("PlayerId", panel, {600, 60}, {-80, -480}, 28);
    popup->m_playerIdText->color = Engine::Color(0.35f, 0.2f, 0.1f, 1);
    {
        Text* copyLabel = nullptr;
        popup->m_copyPlayerIdButton = Popups::AddButton("CopyButton", panel, TrData("COPY_SETTINGS"), {180, 70}, {330, -480}, &copyLabel);
        Popups::Localize(copyLabel, "COPY_SETTINGS");
        // The copy button is off in this build (no player id to copy): its label greys with it.
        auto* look = popup->m_copyPlayerIdButton->gameObject()->AddComponent<VModules::Buttons::VButtonTextColorFeedback>();
        look->m_text = copyLabel;
        // Takes the colour AddButton gave the label, so the enabled look stays as it was.
        if (copyLabel) look->m_normalColor = copyLabel->color;
        // A light grey still reads greyed out, and reads against the label's dark band.
        look->m_disabledColor = Engine::Color(0.82f, 0.82f, 0.82f, 1);
    }
    popup->m_copyGame = Popups::AddImage("CopyMark", popup->m_copyPlayerIdButton->transform(), {40, 40}, {70, 0},
                                         Engine::Color(0.2f, 0.6f, 0.2f, 1))->gameObject();
    auto* copied = Popups::AddImage("Copied", panel, {300, 70}, {0, -560}, Engine::Color(0, 0, 0, 0.6f));
    LabelText("Text", copied->transform(), "COPIED_SETTINGS", {300, 70}, {})->color = Engine::Color::White();
    // The group's alpha fades the dark box and its text together, which lets CopiedNotice animate
    // a single value.
    popup->m_copiedContainer = copied->gameObject()->AddComponent<CanvasGroup>();
    copied->gameObject()->SetActive(false);
    // The terms' own page over the whole panel; its close button stands where the popup's does.
    auto* terms = Popups::AddImage("TermsWindow", panel, {900, 1320}, {}, Engine::Color(0.97f, 0.93f, 0.82f, 1));
    terms->raycastTarget = true;
    popup->privacyWindow = terms->gameObject();
    auto* termsTitle = Popups::AddText("Title", terms->transform(), {600, 80}, {0, 600}, 52);
    termsTitle->color = Engine::Color(0.45f, 0.25f, 0.1f, 1);
    termsTitle->SetText(TrData("TERMS_OF_SERVICE"));
    Popups::Localize(termsTitle, "TERMS_OF_SERVICE");
    popup->privacyText = Popups::AddText("Text", terms->transform(), {800, 1000}, {0, -40}, 34);
    popup->privacyText->color = Engine::Color(0.35f, 0.2f, 0.1f, 1);
    popup->privacyText->alignment = TextAnchor::UpperLeft;
    popup->m_privacyWindowCloseButton = LabelledButton("CloseButton", terms->transform(), "MENU_CLOSE", {200, 80}, {330, 600});
    popup->privacyWindow->SetActive(false);
    // Sits beside the panel under the root and is larger than it, 2000 by 3000 against 900 by
    // 1320, so it reaches past the panel's edges.
    popup->m_blockUI = Popups::AddImage("BlockUI", root->transform(), {2000, 3000}, {}, Engine::Color(0, 0, 0, 0.3f))->gameObject();
    popup->m_blockUI->SetActive(false);
    return popup;
}

void SettingsPopup::InjectFrom(Engine::DI::Container& c) {
    // Services are asked for with TryResolve and may be null. The methods below test each pointer
    // before use, and new code here has to do the same.
    Construct(c.TryResolve<::Config>(), c.TryResolve<Progress::IPlayerService>(),
              c.TryResolve<LocalizationMgr::ILocalizationManager>());
    m_purchases = c.TryResolve<Shop::PurchaseManagerService>();
    m_login = c.TryResolve<Qn::IPlayerLogin>();
    m_publisher = c.TryResolve<Qn::IPublisherServices>();
}

void SettingsPopup::Construct(::Config* config, Progress::IPlayerService* playerService,
                              LocalizationMgr::ILocalizationManager* localizationManager) {
    m_config = config;
    m_playerService = playerService;
    m_localizationManager = localizationManager;
}

void SettingsPopup::OnSetup() {
    m_timesVersionClicked = 0;
    UpdateState();
    // The flag keeps a second OnSetup from registering the same listener twice, and tells
    // OnDestroy whether there is one to remove.
    if (!m_listeningVersion) {
        m_listeningVersion = true;
        Localization::StartListeningForChanges("STR_GAME_VERSION", TextListener::Of(this, &SettingsPopup::SetStrings));
    }
}

void SettingsPopup::OnDestroy() {
    if (m_listeningVersion) {
        m_listeningVersion = false;
        // The listener points at this popup, so it must go before the object does, or a later
        // language change would call into a destroyed popup. It is built from the same object and
        // method as in OnSetup so that the two match.
        Localization::StopListeningForChanges("STR_GAME_VERSION", TextListener::Of(this, &SettingsPopup::SetStrings));
    }
    BasePopup::OnDestroy();
}

// The text passed in is ignored: the STR_GAME_VERSION change serves only as a signal to rebuild
// the id line. The login id is read at each call, and without a login service only the caption is
// shown.
void SettingsPopup::SetStrings(const std::string&) {
    if (m_playerIdText) m_playerIdText->SetText(Tr(TextKeys::PLAYER_ID_SETTINGS) + " " + (m_login ? m_login->LoginId() : std::string()));
}

void SettingsPopup::UpdateState() {
    // With no player service, music and sound both count as on. MusicOn(false) then stores
    // nothing, and the switch goes on showing the on state.
    const bool music = !m_playerService || m_playerService->Settings().musicEnabled;
    const bool sounds = !m_playerService || m_playerService->Settings().soundsEnabled;
    if (m_musicOffButton) m_musicOffButton->gameObject()->SetActive(music);
    if (m_musicOnButton) m_musicOnButton->gameObject()->SetActive(!music);
    if (m_soundsOffButton) m_soundsOffButton->gameObject()->SetActive(sounds);
    if (m_soundsOnButton) m_soundsOnButton->gameObject()->SetActive(!sounds);
    // Raised on each call, including from OnSetup and after a change to sounds only, so a listener
    // should read the current setting and not assume that music was toggled.
    VEventManager::EventManager::Instance().Raise(GameEvents::MusicStateChanged());
}

void SettingsPopup::MusicOn(bool on) {
    // The setting is written before UpdateState, which reads it back to choose the button and
    // raises the event; the other order would show the old state. No save is requested here.
    if (m_playerService) m_playerService->Settings().musicEnabled = on;
    UpdateState();
    if (on) Popups::PlayPopupSound("UIselect");
}

void SettingsPopup::SoundsOn(bool on) {
    if (m_playerService) m_playerService->Settings().soundsEnabled = on;
    UpdateState();
    // Plays only when switching on, after the setting is stored and the event has gone out.
    if (on) Popups::PlayPopupSound("UIselect");
}

// Collects the hooks in m_taps, so that OnHide can drop them together.
void SettingsPopup::Hook(VButtonUI* button, std::function<void()> fn) {
    m_taps.Listen(button, std::move(fn));
}

void SettingsPopup::OnShow() {
    // Hooks are added only while the list is empty. A second OnShow without an OnHide between them
    // therefore does not make one tap run its handler twice.
    if (m_taps.Empty()) {
        Hook(m_closeButton, [this] { HidePopup(); });
        Hook(m_musicOnButton, [this] { MusicOn(true); });
        Hook(m_musicOffButton, [this] { MusicOn(false); });
        Hook(m_soundsOnButton, [this] { SoundsOn(true); });
        Hook(m_soundsOffButton, [this] { SoundsOn(false); });
        Hook(m_deleteAccountButton, [this] { DeleteAccount(); });
        Hook(m_copyPlayerIdButton, [this] { CopyPlayerId(); });
        Hook(m_termsOfServiceButton, [this] { OnTapTermsOfService(); });
        Hook(m_privacyWindowCloseButton, [this] { ShowTermsText(false); });
        Hook(m_privacyPolicyButton, [this] {
            if (m_publisher) m_publisher->OpenPrivacyPolicy();
        });
        // The buttons the scene binds in the original layout, bound here.
        Hook(m_languageButton, [this] { OnTapLocalizationButton(); });
        Hook(m_restoreButton, [this] { OnTapRestorePurchases(); });
        Hook(m_communityButton, [this] { OnTapDiscordButton(); });
        Hook(btnKeyCode, [] {});  // the field itself takes the code
        Hook(btnUseKey, [this] { OnUseCDkey(); });
    }
    // The flag and the channel are read again at each showing, so a change in the net data takes
    // effect the next time the popup opens.
    if (m_cdkObj) m_cdkObj->SetActive(Qn::GlobalDate::checkNetData.useCDK);
    const auto channel = Qn::GlobalDate::gameChannel;
    if (m_emailText)
        m_emailText->SetText(Tr(TextKeys::SETTINGS_FEEDBACK_EMAIL) +
                             (m_publisher ? m_publisher->getConfigTamberlyValue("Email") : std::string()));
    if (m_email) m_email->SetActive(channel == Qn::GlobalDate::Channel::VIVO || channel == Qn::GlobalDate::Channel::OPPO);
    if (m_copyPlayerIdButton) m_copyPlayerIdButton->SetEnabled(false);
    if (m_copyGame) m_copyGame->SetActive(false);
    if (m_deleteButtonContainer) m_deleteButtonContainer->SetActive(channel == Qn::GlobalDate::Channel::HuaWei);
    if (inputField) inputField->gameObject()->SetActive(true);
    if (btnKeyCode) btnKeyCode->gameObject()->SetActive(false);
    // Without a community address there is no page to open.
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    // settings is null when there is no config or its data has not loaded. The && stops there, so
    // the link is not read and the button is hidden.
    if (m_communityButton) m_communityButton->gameObject()->SetActive(settings && !settings->discordLink.empty());
    // Starts each showing as not pressed; OnHide reads this to decide whether to report a plain
    // close.
    m_discordPressed = false;
}

// Puts line breaks before numbered points in a one-line text. For example, "Be fair. 2. Pay"
// becomes "Be fair.", a line break, then "2. Pay".
std::string SettingsPopup::TermsLines(std::string text) {
    // The table holds one line per text: each numbered point ("2. ") starts a line of its own.
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // isdigit is undefined for negative values, and bytes of non-ASCII text are negative where
        // char is signed, hence the cast.
        const auto c = static_cast<unsigned char>(text[i]);
        // A point is a digit followed by a dot, with no digit before it, so "10." is not broken
        // between the 1 and the 0. The i > 0 test guards the look back and keeps a blank line from
        // appearing at the very start.
        const bool point = std::isdigit(c) && i + 1 < text.size() && text[i + 1] == '.' && i > 0 &&
                           !std::isdigit(static_cast<unsigned char>(text[i - 1]));
        if (point) {
            // The space before the number turns into the break, so no trailing space stays on the
            // line above. Without a space, as after a full-width stop, the break is added as an
            // extra character.
            if (!out.empty() && out.back() == ' ') out.back() = '\n';
            else out.push_back('\n');
        }
        out.push_back(text[i]);
        // "1. 游戏…": a space after the number would be the line's only place to break.
        if (point && i + 3 < text.size() && text[i + 1] == '.' && text[i + 2] == ' ' &&
            static_cast<unsigned char>(text[i + 3]) >= 0x80) {
            // The digit is already out, so this writes the dot and drops the space. With the digit
            // at i, the dot is at i + 1 and the space at i + 2; adding 2 here and 1 in the loop
            // lands on i + 3, the first byte of the text. That byte being 0x80 or more means
            // non-ASCII in UTF-8; a plain Latin word keeps its space.
            out.push_back('.');
            i += 2;
        }
    }
    return out;
}

// The publisher is asked to open the agreement on the web, and the popup's own terms page opens as
// well, so there is a text to read even with no publisher.
void SettingsPopup::OnTapTermsOfService() {
    Popups::PlayPopupSound("UIselect");
    if (m_publisher) m_publisher->OpenUserAgreementByWeb();
    ShowTermsText(true);
}

// Also serves as the close action. Hiding leaves the text alone, and showing sets it before the
// window becomes active.
void SettingsPopup::ShowTermsText(bool show) {
    if (!privacyWindow) return;
    // Wrapped at each opening: the language may have changed since.
    if (show && privacyText) privacyText->SetText(TextWrap::WrapToEms(TermsLines(Tr(TextKeys::TERMS_OF_SERVICE_TEXT)), kTermsWidthInEms));
    privacyWindow->SetActive(show);
}

void SettingsPopup::OnHide() {
    // The terms page is closed too, so the next showing starts on the settings themselves.
    ShowTermsText(false);
    // Stopping the routine can leave the notice half faded but still active, so it is switched off
    // by hand next. CopiedNotice puts alpha back to 1 when it runs again.
    m_copyRoutine.Stop();
    if (m_copiedContainer) m_copiedContainer->gameObject()->SetActive(false);
    // Empties the list that OnShow tests; without this the next showing would keep the old hooks.
    m_taps.Clear();
    // A community tap has already raised its own event with true, so a showing with such a tap
    // does not also report false on closing.
    if (!m_discordPressed)
        VEventManager::EventManager::Instance().Raise(GameEvents::SettingsPopupPressedEvent{.discordPressed = false});
}

void SettingsPopup::OnTapLocalizationButton() {
    Popups::PlayPopupSound("UIselect");
    if (m_localizationManager) m_localizationManager->CycleLanguage();
    else BFTLogger::LogError("[SettingsPopup] no localization manager: the language stays", kTag);
}

void SettingsPopup::OnTapRestorePurchases() {
    // The popup is hidden before the restore begins, whether or not there is a purchase manager.
    HidePopup();
    if (m_purchases) m_purchases->RestorePurchases();
    else BFTLogger::LogError("[SettingsPopup] no purchase manager: nothing is restored", kTag);
}

void SettingsPopup::OnTapDiscordButton() {
    // The flag and the event come before the link is checked, so they record the tap itself and
    // not whether a page opened.
    m_discordPressed = true;
    VEventManager::EventManager::Instance().Raise(GameEvents::SettingsPopupPressedEvent{.discordPressed = true});
    // Looked up afresh and not kept from OnShow, so no pointer into the config is held between
    // showing and tapping.
    const auto* settings = m_config && m_config->HasData() ? m_config->SettingsConfig() : nullptr;
    if (!settings || settings->discordLink.empty()) return;
    if (m_publisher) m_publisher->OpenUrl(settings->discordLink);
}

void SettingsPopup::OnDebugLocalizationsButton() {
#ifndef NDEBUG
    // Switches between identifiers and normal texts, with the flag remembering which is on. When
    // NDEBUG is defined the body is empty and the call does nothing.
    if (!m_localizationDebugModeOn) Localization::StartDebugMode(VModules::Localization::DebugMode::IDENTIFIERS);
    else Localization::StopDebugMode();
    m_localizationDebugModeOn = !m_localizationDebugModeOn;
#endif
}

void SettingsPopup::OnLinkThirdPartyModificationFinished() {
    if (m_blockUI) m_blockUI->SetActive(false);
}

// Sends text that is already translated: it goes in customString, and the key and identifier stay
// empty.
void SettingsPopup::Floating(const std::string& text) const {
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = text});
}

void SettingsPopup::OnUseCDkey() {
    const std::string code = inputField ? inputField->text() : std::string();
    // Support is checked before the code, so where codes are not supported the player is told so
    // even with an empty field.
    if (!m_publisher || !m_publisher->CDKeyIsSupport()) {
        Floating(Tr(TextKeys::CDKEY_NOT_OPEN));
        return;
    }
    if (code.empty()) {
        Floating(Tr(TextKeys::CDKEY_ENTER_CODE));
        return;
    }
    // The code goes on exactly as typed; spaces are not trimmed and the field is not cleared.
    UseCDKey(code);
}

void SettingsPopup::UseCDKey(const std::string& code) {
    if (!m_publisher) return;
    // The answer may come after the popup is gone; the grant and the message
    // need only the purchase manager, which outlives it.
    m_publisher->UseCDKey(code, [purchases = m_purchases](CDKeyState state, const std::string& payId, const std::string& message) {
        AnswerCDKey(purchases, state, payId, message);
    });
}

// Takes an answer directly and handles it the same way, but with the manager this popup holds at
// the time of the call.
void SettingsPopup::CDkeyCallFun(CDKeyState state, const std::string& payId, const std::string& message) {
    AnswerCDKey(m_purchases, state, payId, message);
}

void SettingsPopup::AnswerCDKey(Shop::PurchaseManagerService* purchases, CDKeyState state, const std::string& payId,
                                const std::string& message) {
    // The code itself is neither logged nor kept.
    BFTLogger::Log("[SettingsPopup] exchange code answer: state " + std::to_string(static_cast<int32_t>(state)) + ", pay id " +
                       payId + ", message " + message,
                   kTag);
    // Only Success leads to a grant, and it comes before the message. For other states the pay id
    // is logged but not used.
    if (state == CDKeyState::Success) {
        if (purchases) purchases->KeyCode(payId);
        else BFTLogger::LogError("[SettingsPopup] no purchase manager: the code's pay id " + payId + " is not granted", kTag);
    }
    const std::string text = CDKeyMessage(state);
    // Raised directly because Floating is a member function and there may be no popup to call it
    // on.
    if (!text.empty())
        VEventManager::EventManager::Instance().Raise(
            GameEvents::ShowFloatingMessage{.key = "", .identifier = "", .secondsToShow = 0.f, .customString = text});
}

// Deletes nothing itself: it closes the settings, asks for the legal popup, then reports the press
// with the screen it came from.
void SettingsPopup::DeleteAccount() {
    HidePopup();
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(Popups::OpenSystemPopupRequest{
        .popup = Popups::Popup::DeleteAccountLegal, .force = true, .popupReason = Popups::PopupReason::Screen});
    bus.Raise(GameEvents::AccountDeletionScreenPressedEvent{.screenId = "settings", .closed = false});
}

void SettingsPopup::CopyPlayerId() {
    namespace Android = Engine::Android;
    // Checked first, so a build without the Java helper logs an error and stops before trying to
    // create it.
    if (!Android::FindClass(kClipboardClass)) {
        BFTLogger::LogError(std::string("[SettingsPopup] the phone has no ") + kClipboardClass + ": the id is not copied", kTag);
        return;
    }
    auto tools = Android::NewObject(kClipboardClass);
    auto activity = Android::CurrentActivity();
    // The helper is handed the activity, so without one the method ends quietly and no copied
    // notice appears.
    if (!activity) return;
    Android::CallMethod(tools, "copyTextToClipboard", {activity, m_login ? m_login->LoginId() : std::string()});
    // The handle is kept so that OnHide can stop the notice partway.
    m_copyRoutine = StartCoroutine(CopiedNotice());
}

// Shows the notice at full strength for a set time, then fades it frame by frame and switches it
// off.
Engine::Routine SettingsPopup::CopiedNotice() {
    auto* group = m_copiedContainer;
    if (!group) co_return;
    group->gameObject()->SetActive(true);
    group->alpha = 1;
    co_await Engine::Wait::Seconds(m_secondsCopiedConfirmation);
    float elapsed = 0;
    // With a fade time of zero or less the loop is skipped, which also avoids dividing by zero,
    // and the notice disappears at once.
    while (elapsed < m_secondsCopiedConfirmationDisappear) {
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
        // The fade is linear: with a fade time of 0.5, 0.2 seconds in gives 1 - 0.4 = 0.6. The
        // last frame usually overshoots, as 0.52 would give -0.04, and max holds that at 0.
        group->alpha = std::max(0.f, 1 - elapsed / m_secondsCopiedConfirmationDisappear);
    }
    group->gameObject()->SetActive(false);
}

}  // namespace Bustlefield::Screens

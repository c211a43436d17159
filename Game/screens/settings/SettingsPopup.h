#pragma once
// Popup::Settings: the music and sound switches (written into the device
// settings record, heard by the sound player through MusicStateChanged), the
// language cycle (the localization manager stores `currentLanguageId`), the
// exchange code (validated by the publisher, granted by the purchase
// manager, each of the ten answers told by its floating message), the
// player id, the user agreement and privacy pages, the restore of purchases,
// the community page, and the rows only some publisher channels show (the
// feedback address on VIVO and OPPO, the account deletion on HuaWei).
// Made per showing; only the settings record, the language and the
// process-wide localization debug flag outlive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

class Config;
namespace Engine::UI { class CanvasGroup; class Text; class InputField; }
namespace VModules::Buttons { class VButtonUI; }
namespace Qn {
enum class CDKeyState : int32_t;
class IPlayerLogin;
class IPublisherServices;
}  // namespace Qn
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::LocalizationMgr { class ILocalizationManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }

namespace Bustlefield::Screens {

// The exchange-code field: the text the player entered, typed through the
// keyboard's field (m_field, on the same object) or set with SetText; the
// popup reads it when the use button is tapped.
class CodeInputField : public Engine::Behaviour {
public:
    Engine::UI::Text* m_label = nullptr;
    Engine::UI::InputField* m_field = nullptr;
    const std::string& text() const;
    void SetText(std::string text);

private:
    std::string m_text;
};

class SettingsPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/SettingsPopup";
    // The floating message of each exchange-code answer; any other answer shows nothing.
    static std::string CDKeyMessage(Qn::CDKeyState state);

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_musicOnButton = nullptr;
    VModules::Buttons::VButtonUI* m_musicOffButton = nullptr;
    VModules::Buttons::VButtonUI* m_soundsOnButton = nullptr;
    VModules::Buttons::VButtonUI* m_soundsOffButton = nullptr;
    VModules::Buttons::VButtonUI* m_languageButton = nullptr;
    VModules::Buttons::VButtonUI* m_restoreButton = nullptr;
    VModules::Buttons::VButtonUI* m_communityButton = nullptr;
    Engine::GameObject* m_deleteButtonContainer = nullptr;
    VModules::Buttons::VButtonUI* m_deleteAccountButton = nullptr;
    VModules::Buttons::VButtonUI* m_copyPlayerIdButton = nullptr;
    Engine::GameObject* m_copyGame = nullptr;
    VModules::Buttons::VButtonUI* m_termsOfServiceButton = nullptr;
    VModules::Buttons::VButtonUI* m_privacyPolicyButton = nullptr;
    Engine::UI::Text* m_playerIdText = nullptr;
    Engine::UI::CanvasGroup* m_copiedContainer = nullptr;
    float m_secondsCopiedConfirmation = 2;
    float m_secondsCopiedConfirmationDisappear = 0.5f;
    Engine::GameObject* m_blockUI = nullptr;
    VModules::Buttons::VButtonUI* btnKeyCode = nullptr;
    VModules::Buttons::VButtonUI* btnUseKey = nullptr;
    CodeInputField* inputField = nullptr;
    Engine::GameObject* m_cdkObj = nullptr;
    Engine::GameObject* m_email = nullptr;
    Engine::UI::Text* m_emailText = nullptr;
    // The terms of service as an in-game text over the popup, beside the publisher's page: the
    // player reads them whether or not the phone has a page to show.
    Engine::GameObject* privacyWindow = nullptr;
    Engine::UI::Text* privacyText = nullptr;
    VModules::Buttons::VButtonUI* m_privacyWindowCloseButton = nullptr;
    static constexpr float kTermsWidthInEms = 24.f;

    SettingsPopup() { type = Popups::Popup::Settings; }
    static SettingsPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(::Config* config, Progress::IPlayerService* playerService,
                   LocalizationMgr::ILocalizationManager* localizationManager);

    void UpdateState();
    void SetStrings(const std::string& versionText);
    void OnTapLocalizationButton();
    void OnTapRestorePurchases();
    void OnTapDiscordButton();
    void OnTapPersonalizeAdsButton() {}
    void OnDebugLocalizationsButton();
    void OnLinkThirdPartyModificationFinished();
    void OnUseCDkey();
    void UseCDKey(const std::string& code);
    void CDkeyCallFun(Qn::CDKeyState state, const std::string& payId, const std::string& message);
    void CopyPlayerId();
    void OnTapTermsOfService();
    void ShowTermsText(bool show);
    // The terms' text with each numbered point on a line of its own.
    static std::string TermsLines(std::string text);

    bool DiscordPressed() const { return m_discordPressed; }
    static bool LocalizationDebugModeOn() { return m_localizationDebugModeOn; }

    void OnDestroy() override;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void MusicOn(bool on);
    void SoundsOn(bool on);
    void DeleteAccount();
    void Hook(VModules::Buttons::VButtonUI* button, std::function<void()> fn);
    Engine::Routine CopiedNotice();
    void Floating(const std::string& text) const;
    static void AnswerCDKey(Shop::PurchaseManagerService* purchases, Qn::CDKeyState state, const std::string& payId,
                            const std::string& message);

    ::Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    LocalizationMgr::ILocalizationManager* m_localizationManager = nullptr;
    Shop::PurchaseManagerService* m_purchases = nullptr;
    // The player id shown and copied.
    Qn::IPlayerLogin* m_login = nullptr;
    // The publisher's pages, the feedback address and the exchange codes.
    Qn::IPublisherServices* m_publisher = nullptr;
    Engine::RoutineHandle m_copyRoutine;
    bool m_discordPressed = false;
    bool m_listeningVersion = false;
    int m_timesVersionClicked = 0;
    Popups::TapSubscriptions m_taps;
    static inline bool m_localizationDebugModeOn = false;
};

}  // namespace Bustlefield::Screens

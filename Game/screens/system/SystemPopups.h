#pragma once
// The small popups around the session, built in code on the game layer:
//   - WelcomePopup (Popup::Welcome): greets a returning player in the main
//     park; showing it marks the current park's welcome as shown, which the
//     pre-population spawner waits for before it gives the park its first crowd.
//   - RateMePopup (Popup::Rateme): rate, later or no; nothing in this edition
//     opens it, but each answer is kept in the progress record.
//   - CurrencyInfoPopup (Popup::CurrencyInfo): how a currency is earned and
//     spent, for the "Currency" metadata (a Currencies::Currency); five
//     currencies have a row, the gems and emeralds none.
// Each popup is made per request and destroyed once hidden.
#include <map>
#include <optional>
#include <string>

#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Screens {

class WelcomePopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/WelcomePopup";
    VModules::Buttons::VButtonUI* m_button = nullptr;

    WelcomePopup() { type = Popups::Popup::Welcome; }
    static WelcomePopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Progress::IPlayerService* m_playerService = nullptr;
    Popups::TapSubscriptions m_taps;
};

class RateMePopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/RateMePopup";
    VModules::Buttons::VButtonUI* m_rateButton = nullptr;
    VModules::Buttons::VButtonUI* m_laterButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;

    RateMePopup() { type = Popups::Popup::Rateme; }
    static RateMePopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    // Each changes the progress record in place, tells the analytics and hides the popup.
    void OnRateButton();
    void OnLaterButton();
    void OnCloseButton();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void SendClickedAnalytics(const std::string& action);
    Progress::IPlayerService* m_playerService = nullptr;
    Popups::TapSubscriptions m_taps;
};

// One row of the currency explanation.
// The text keys of a currency's explanation.
struct CurrencyInfoDate {
    std::string title;
    std::string getText;
    std::string useTetx;  // how to use it; empty: the row is hidden
    std::string icon;     // the picture of the currency
};

class CurrencyInfoPopup : public Popups::BasePopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/CurrencyInfoPopup";
    static constexpr const char* kCurrencyKey = "Currency";

    Engine::GameObject* getObj = nullptr;
    Engine::GameObject* useObj = nullptr;
    Engine::UI::Text* txtTitle = nullptr;
    Engine::UI::Text* txtGet = nullptr;
    Engine::UI::Text* txtUse = nullptr;
    Engine::UI::Image* imageIcon = nullptr;
    VModules::Buttons::VButtonUI* btnClose = nullptr;

    CurrencyInfoPopup();
    static CurrencyInfoPopup* Build(Engine::Transform* parent);

    // The table every popup is made with.
    static const std::map<Currencies::Currency, CurrencyInfoDate>& Table();
    // Fills the texts and the icon; a currency without a row is logged and shows nothing new.
    void ShowInfo(Currencies::Currency currency);
    void OnClickClose() { HidePopup(); }
    std::optional<Currencies::Currency> Shown() const { return _currency; }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    std::optional<Currencies::Currency> _currency;
    std::map<Currencies::Currency, CurrencyInfoDate> _currencyInfoDate;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Screens

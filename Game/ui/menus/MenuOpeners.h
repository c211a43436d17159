#pragma once
// The small button components that turn a tap into a side-menu or popup
// request on the bus. The plain-button ones hook the button's click while
// enabled; the VButtonUI menu opener and closer hook its tap while enabled
// when m_autoAddListener is set (otherwise their OpenElement/CloseElement is
// wired by the scene); the VButtonUI popup openers hook the tap once, when
// created.
#include <string>

#include "Engine/UI/UI.h"
#include "Game/types/MenuElement.h"
#include "Game/types/Popup.h"
#include "Game/types/PopupReason.h"
#include "Game/types/shop/ShopCategory.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Menu {

using Popups::Popup;
using Popups::PopupReason;

// Base of the openers on a plain button: the click is hooked while enabled.
class PlainButtonHook : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnClick() = 0;

private:
    Popups::TapSubscriptions m_taps;
    Engine::Ref<Engine::UI::Button> m_button;
};

class ButtonMenuOpener : public PlainButtonHook {
public:
    MenuElement m_element = MenuElement::Buildings;

protected:
    void OnClick() override;
};

class ButtonPopupOpener : public PlainButtonHook {
public:
    Popup m_popup = Popup::Unknown;
    bool m_force = false;

protected:
    void OnClick() override;
};

// Base of the openers on a VButtonUI hooked while enabled (when m_autoAddListener).
class VButtonMenuHook : public Engine::Behaviour {
public:
    bool m_autoAddListener = true;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnTapped() = 0;

private:
    Popups::TapSubscriptions m_taps;
    Engine::Ref<VModules::Buttons::VButtonUI> m_button;
};

class VButtonMenuOpener : public VButtonMenuHook {
public:
    MenuElement m_element = MenuElement::Buildings;
    void OpenElement();

protected:
    void OnTapped() override { OpenElement(); }
};

class VButtonMenuCloser : public VButtonMenuHook {
public:
    VButtonMenuCloser() { m_autoAddListener = false; }
    MenuElement m_element = MenuElement::Buildings;
    void CloseElement();

protected:
    void OnTapped() override { CloseElement(); }
};

// On a VButtonUI: the tap is hooked once, when the component is created.
class VButtonPopupOpener : public Engine::Behaviour {
public:
    Popup m_popup = Popup::Unknown;
    PopupReason m_reason = PopupReason::Screen;
    void Awake() override;
    virtual void OpenPopup();
};

class VButtonAnalyticsPopupOpener : public VButtonPopupOpener {
public:
    std::string temporaryAnalyticKey;
    std::string temporaryAnalyticContent;
    void OpenPopup() override;
};

// Opens the shop on a category (Unknown: where it opens by default); a
// non-empty reason rides in the request as "openShopReason" for the shop's report.
class VButtonShopOpener : public Engine::Behaviour {
public:
    Shops::ShopCategory m_category = Shops::ShopCategory::Unknown;
    std::string m_reason;
    void Awake() override;
    void Open();
};

// The same for a plain button: it listens only while active.
class ButtonShopOpener : public Engine::Behaviour {
public:
    Shops::ShopCategory m_category = Shops::ShopCategory::Unknown;
    void OnEnable() override;
    void OnDisable() override;
    void Open();

private:
    Popups::TapSubscriptions m_taps;
};

class VButtonAnalyticsShopOpener : public Engine::Behaviour {
public:
    Shops::ShopCategory m_shopCategory = Shops::ShopCategory::Unknown;
    std::string temporaryAnalyticKey;
    std::string temporaryAnalyticContent;
    void Awake() override;
    void OpenShop();
};

}  // namespace Bustlefield::Menu

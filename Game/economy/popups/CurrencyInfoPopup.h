#pragma once
// Popup::CurrencyInfo: what one currency is, opened from the HUD's currency
// header. The request's metadata "Currency" (a `Currency`) names it; the
// popup shows that currency's name as its title and its explanation as its
// message, and closes on its one button. A request without a currency (or
// with one of another type) logs an error and explains the current park's
// soft currency instead.
#include "Engine/DI/Container.h"
#include "Game/types/Currency.h"
#include "Game/ui/BasePopup.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }

namespace Bustlefield::Currencies {

class IPlayerCurrencyManager;

class CurrencyInfoPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kCurrencyKey = "Currency";

    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_message = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;

    CurrencyInfoPopup() { type = Popups::Popup::CurrencyInfo; }
    static CurrencyInfoPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    // The currency shown since the last set-up.
    Currency Shown() const { return m_currency; }
    // The text keys of a currency's name and explanation.
    static const char* NameKey(Currency currency);
    static const char* DescriptionKey(Currency currency);

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    IPlayerCurrencyManager* m_ledger = nullptr;
    Currency m_currency = Currency::Gold;
    int m_closeListener = 0;
};

}  // namespace Bustlefield::Currencies

#pragma once
// Popup::LackBuildChip: the player lacks attraction cards. Lists, as shop
// tiles, the current park's building-card boxes that the shop offers and that
// have a state; a tile opens its box or its content popup. Closes on its
// close button and when a box was opened from the content popup
// (CloseLackBuildChipPopEvent).
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct CloseLackBuildChipPopEvent; }
namespace Bustlefield::Gacha { class IGachaManager; class IGachaViewFactory; class GachaShopItemElement; }

namespace Bustlefield::Currencies {

class LackBuildChipPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/LackBuildChipPopup";

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::Transform* m_layout = nullptr;  // where the box tiles go

    LackBuildChipPopup() { type = Popups::Popup::LackBuildChip; }
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Gacha::IGachaManager* gachaManager, Gacha::IGachaViewFactory* gachaViewFactory);
    static LackBuildChipPopup* Build(Engine::Transform* parent);

    void OnCloseLackBuildChip(const GameEvents::CloseLackBuildChipPopEvent& e);
    const std::vector<Gacha::GachaShopItemElement*>& Tiles() const { return m_tiles; }

protected:
    void OnSetup() override;
    void OnHide() override;

private:
    Gacha::IGachaManager* m_gachaManager = nullptr;
    Gacha::IGachaViewFactory* m_gachaViewFactory = nullptr;
    std::vector<Gacha::GachaShopItemElement*> m_tiles;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Currencies

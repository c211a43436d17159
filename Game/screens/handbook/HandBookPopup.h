#pragma once
// The handbook screen: a visitor page and a staff page of entries, a detail
// page for one entry and the page that announces an entry just put to use.
// Entries are made on each show from the manager's records: in use first,
// then unlocked, then locked. Built in code on the game popup layer.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/core/session/ParkSession.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/screens/handbook/HandBookVisitorInfo.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/types/TextColours.h"

class Config;
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Shop { class PurchaseManagerService; }
namespace Bustlefield::UIWidgets { class ButtonPurchase; }
namespace GameEvents { struct UpdatehandbookUIEvent; struct UnlockNewHandBookEvent; struct CurrencyChanged; }

namespace Bustlefield::Visitors {

class IVisitorAndStaffManager;
class HandBookPopup;

// The picture of one entry.
struct HandBookSprite {
    std::string m_id;
    std::string m_sprite;
};

// One entry of a page.
class HandBookItem : public Engine::Behaviour {
public:
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Image* m_shadowIcon = nullptr;
    Engine::GameObject* m_lockIcon = nullptr;
    Engine::GameObject* m_notification = nullptr;
    Engine::UI::Text* m_text = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    VModules::Buttons::VButtonUI* m_payButton = nullptr;
    Engine::UI::Text* m_payText = nullptr;
    UIWidgets::ButtonPurchase* m_payPurchase = nullptr;  // on the pay button: its price and its order
    VModules::Buttons::VButtonUI* m_currencyButton = nullptr;
    Engine::UI::Text* m_riceCurrencyItem = nullptr;  // the currency's name
    Engine::UI::Text* m_currencyItemText = nullptr;  // the cost
    Engine::Color m_sufficientColor = Engine::Color::White();
    Engine::Color m_notSufficientColor = TextColours::kUnaffordable;
    std::shared_ptr<HandBookVisitorInfo> info;
    HandBookPopup* m_popup = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;

    static HandBookItem* Build(Engine::Transform* parent);

    void InitItem(std::shared_ptr<HandBookVisitorInfo> record, HandBookPopup* popup,
                  Currencies::IPlayerCurrencyManager* playerCurrencyManager);
    void SetItem();
    bool UpdateSufficient();
    // A tap: details of a locked or used entry, else the purchase.
    void OpenMessagePageInfo();
    void PriceBuy();
    void PayBuy();

    void OnDestroy() override;

private:
    Popups::TapSubscriptions m_taps;
};

// Makes an entry from an item template under a page: the parks' context binds one
// (its installer's CreateHandbookItem); a template without an entry on it gives nothing.
class HandbookItemsFactory {
public:
    using Method = std::function<HandBookItem*(const Engine::DI::ObjectBuilder& itemTemplate, Engine::Transform* parent)>;
    HandbookItemsFactory() = default;
    explicit HandbookItemsFactory(Method method) : m_method(std::move(method)) {}
    HandBookItem* Create(const Engine::DI::ObjectBuilder& itemTemplate, Engine::Transform* parent) const {
        return m_method ? m_method(itemTemplate, parent) : nullptr;
    }

private:
    Method m_method;
};

class HandBookPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:

    HandBookPopup() { type = Popups::Popup::HandBook; }
    static HandBookPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    // Page toggles, pages and the close button.
    VModules::Buttons::VButtonUI* m_visitorToggle = nullptr;
    VModules::Buttons::VButtonUI* m_staffToggle = nullptr;
    Engine::GameObject* m_visitorPage = nullptr;
    Engine::GameObject* m_staffPage = nullptr;
    Engine::GameObject* m_visitorNotification = nullptr;
    Engine::GameObject* m_staffNotification = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    std::vector<HandBookSprite> m_handBookVisitorSprites;

    // Detail page.
    Engine::GameObject* m_message = nullptr;
    Engine::GameObject* m_messagePlate = nullptr;
    Engine::UI::Image* m_messageLockPicture = nullptr;
    Engine::UI::Image* m_messageUnlockPicture = nullptr;
    Engine::UI::Text* m_messageName = nullptr;
    Engine::UI::Text* m_messageText = nullptr;
    Engine::UI::Text* m_messageSkill = nullptr;
    VModules::Buttons::VButtonUI* m_messageClose = nullptr;
    Engine::UI::Image* m_unlockObjectIcon = nullptr;
    VModules::Buttons::VButtonUI* m_unlockObjectButton = nullptr;
    Engine::UI::Text* m_unlockObjectName = nullptr;

    // Unlock page.
    Engine::GameObject* m_unlock = nullptr;
    Engine::GameObject* m_unlockPlate = nullptr;
    Engine::UI::Image* m_unlockPicture = nullptr;
    Engine::UI::Text* m_unlockTitle = nullptr;
    Engine::UI::Text* m_unlockName = nullptr;
    Engine::UI::Text* m_unlockSkill = nullptr;
    VModules::Buttons::VButtonUI* m_unlockClose = nullptr;
    std::shared_ptr<HandBookVisitorInfo> m_currentUnlockStaff;

    std::vector<HandBookItem*> m_visitorItem;
    std::vector<HandBookItem*> m_staffItem;
    std::vector<std::shared_ptr<HandBookVisitorInfo>> m_visitorInfos;
    std::vector<std::shared_ptr<HandBookVisitorInfo>> m_staffInfos;

    // Whether real-money purchases are offered and whether the hidden special
    // visitor is switched on in this edition (read on every show).
    std::function<bool()> m_purchasesOffered;
    std::function<bool()> m_pimrofanEnabled;

    void ShowVisitorPage();
    void ShowStaffPage();
    void OpenMessagePageInfo(const HandBookVisitorInfo& info);
    void OpenUnlockPageInfo(std::shared_ptr<HandBookVisitorInfo> info);
    void CloseUnlockPage();
    void CloseMessagePage();
    void OnUnlockObjectButton();
    // Whether a record gets an entry on its page.
    bool Listed(const HandBookVisitorInfo& info) const;
    void UpdateNotifications();

    Shop::PurchaseManagerService* Purchases() const { return m_purchaseManager; }
    // The intents the items' unlock buttons take (null outside a context that binds them).
    Actions::IPlayerActions* Intents() const { return m_intents; }
    const std::string* MessageUnlockBuilds() const { return m_messageInfo.empty() ? nullptr : &m_messageInfo; }

    void OnDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void LoadLists();
    void MakeItems();
    void RefreshItems();
    void SyncPage(std::vector<HandBookItem*>& items, const std::vector<std::shared_ptr<HandBookVisitorInfo>>& records,
                  Engine::GameObject* page);
    void ClearItems();
    std::string SpriteOf(const std::string& id) const;
    void OnUpdateUI(const GameEvents::UpdatehandbookUIEvent& e);
    void OnUnlockNew(const GameEvents::UnlockNewHandBookEvent& e);
    void OnCurrencyChanged(const GameEvents::CurrencyChanged& e);
    static void Pop(Engine::GameObject* plate);

    IVisitorAndStaffManager* m_manager = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Shop::PurchaseManagerService* m_purchaseManager = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    Session::SessionLink m_session;  // told that the camera shows the next recruit
    HandbookItemsFactory m_factory;
    // The entries' template, copied once per listed visitor or staff member.
    Engine::DI::ObjectBuilder m_itemTemplate = [](Engine::Transform* parent) { return HandBookItem::Build(parent)->gameObject(); };
    std::string m_messageInfo;  // unlockBuilds of the entry the detail page shows
    Popups::TapSubscriptions m_taps;
    bool m_offered = true;  // read once per load of the lists (the edition file is parsed on each read)
    bool m_pimrofan = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Visitors

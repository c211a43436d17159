#pragma once
// The world map's popups: the one-time announcement that a park can be
// bought, the confirmation of going to the world map, of going into a park
// and of buying a park. Built in code on the game popup layer; each receives
// its services when its context injects it.
#include <cstdint>
#include <string>

#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/types/Currency.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/PopupLayout.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

namespace Qn { class IStatisticsReports; }

namespace Bustlefield {
namespace Progress { class IPlayerService; }
namespace Currencies { class IPlayerCurrencyManager; }
}  // namespace Bustlefield

namespace Bustlefield::ParksSystem {

class IParksLoader;
class IParksManager;
class IWorldMapIslandsManager;

// A dialog with a confirm and a close button; the two taps go to the subclass.
class WorldMapDialogPopup : public Popups::BasePopup {
public:
    VModules::Buttons::VButtonUI* m_confirmButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_message = nullptr;

    virtual void OnConfirm() = 0;
    virtual void OnClose() { HidePopup(); }

protected:
    void OnShow() override;
    void OnHide() override;
    // Title, message and confirm text; the popup component is added by the caller.
    static Popups::DialogLayout BuildLayout(const std::string& name, Engine::Transform* parent, const std::string& title,
                                            const std::string& confirm);
    template <class P>
    static P* Finish(const Popups::DialogLayout& layout, Engine::Transform* parent);

private:
    Popups::TapSubscriptions m_taps;
};

// Popup::WorldMap: the world map can now be visited and a park bought there.
class WorldMapAnnouncementPopup : public WorldMapDialogPopup {
public:
    WorldMapAnnouncementPopup() { type = Popups::Popup::WorldMap; }
    void OnConfirm() override;
    void OnClose() override;
    static WorldMapAnnouncementPopup* Build(Engine::Transform* parent);

protected:
    void OnShown() override;
};

// Popup::GoToWorldMapConfirmationPopup: leaves the park for the world map.
class GoToWorldMapConfirmationPopup : public WorldMapDialogPopup, public Engine::DI::IInjectable {
public:
    GoToWorldMapConfirmationPopup() { type = Popups::Popup::GoToWorldMapConfirmationPopup; }
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Progress::IPlayerService* player, IParksLoader* loader, IParksManager* parks,
                   Currencies::IPlayerCurrencyManager* currencies) {
        m_playerService = player;
        m_parksLoader = loader;
        m_parksManager = parks;
        m_currencyManager = currencies;
    }
    void OnConfirm() override;
    void OnClose() override;
    static GoToWorldMapConfirmationPopup* Build(Engine::Transform* parent);

    bool GoHighlighted() const { return m_goHighlighted; }

protected:
    void OnSetup() override;
    void OnShown() override;
    void OnHide() override;

private:
    Qn::IStatisticsReports* m_reports = nullptr;  // the publisher's statistics
    bool FirstVisitPending() const;
    void HideGoHighlight();
    Progress::IPlayerService* m_playerService = nullptr;
    IParksLoader* m_parksLoader = nullptr;
    IParksManager* m_parksManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencyManager = nullptr;
    bool m_worldmapTutorial = false;
    bool m_goHighlighted = false;
};

// Popup::GoToPersistentParkConfirmation: travels into the tapped island's park.
class GoToPersistentParkConfirmationPopup : public WorldMapDialogPopup, public Engine::DI::IInjectable {
public:
    GoToPersistentParkConfirmationPopup() { type = Popups::Popup::GoToPersistentParkConfirmation; }
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IWorldMapIslandsManager* islands) { m_islands = islands; }
    void OnConfirm() override;
    static GoToPersistentParkConfirmationPopup* Build(Engine::Transform* parent);

protected:
    void OnSetup() override;

private:
    IWorldMapIslandsManager* m_islands = nullptr;
};

// Popup::BuyPersistentParkConfirmation: pays the tapped island's price and buys its park.
class BuyPersistentParkConfirmationPopup : public WorldMapDialogPopup, public Engine::DI::IInjectable {
public:
    BuyPersistentParkConfirmationPopup() { type = Popups::Popup::BuyPersistentParkConfirmation; }
    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IWorldMapIslandsManager* islands, Currencies::IPlayerCurrencyManager* currencies,
                   Actions::IPlayerActions* actions) {
        m_islands = islands;
        m_currencyManager = currencies;
        m_actions = actions;
    }
    void OnConfirm() override;
    static BuyPersistentParkConfirmationPopup* Build(Engine::Transform* parent);

protected:
    void OnSetup() override;

private:
    IWorldMapIslandsManager* m_islands = nullptr;
    Currencies::IPlayerCurrencyManager* m_currencyManager = nullptr;
    Actions::IPlayerActions* m_actions = nullptr;
    std::string m_parkId;
    int64_t m_price = 0;
    Currencies::Currency m_currency = Currencies::Currency::Gold;
};

}  // namespace Bustlefield::ParksSystem

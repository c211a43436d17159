// The park HUD's currency header in the running game: the start-up chain run
// in-process as the executable runs it; the main park's header, the way into
// the space park bought on the world map through its action, the space park's
// own currencies in the header and the currency-info popup its buttons open.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/UI.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/BuyPersistentPark.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/screens/system/SystemPopups.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/screens/hud/ParksHeaderHUD.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

class HeaderChain : public TestSupport::InProcessGame {
protected:
    HeaderChain() : InProcessGame("hud-header") {}

    static Screens::ParksHeaderHUD* Header() {
        auto* bar = Engine::GameObject::Find("CurrencyBar");
        return bar ? bar->GetComponent<Screens::ParksHeaderHUD>() : nullptr;
    }
    static std::string Text(Currencies::CurrencyItem* item) {
        return item && item->m_currencyText ? item->m_currencyText->PlainText() : "<no item>";
    }
    static std::string Icon(Currencies::CurrencyItem* item) {
        return item && item->m_currencyIcon ? item->m_currencyIcon->sprite : "<no icon>";
    }
    // The icon address of a currency, from its visual record.
    std::string IconOf(Currency currency) {
        auto* views = Project<Currencies::ICurrencyViewFactory>();
        const auto* visual = views ? views->GetCurrencyItem(currency) : nullptr;
        return visual ? visual->currencySprite : "<no record>";
    }
    // Taps a header button and answers the currency the popup then explains (closing it again).
    std::optional<Currency> InfoFrom(VModules::Buttons::VButtonUI* button) {
        if (!button) return std::nullopt;
        button->OnTap().Invoke();
        auto* popup = Shown<Screens::CurrencyInfoPopup>();
        if (!popup) return std::nullopt;
        const std::optional<Currency> shown = popup->Shown();
        // A hidden popup may be destroyed: it is watched through a handle that reads empty then.
        Engine::Ref<Screens::CurrencyInfoPopup> held(popup);
        popup->HidePopup();
        RunUntil([&] { return !held || !held->gameObject()->activeSelf(); });
        return shown;
    }
    void GoToWorldMap() {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = Popups::Popup::GoToWorldMapConfirmationPopup,
            .force = true,
            .reason = Popups::PopupReason::ParksSystem,
            .metadata = Popups::MakeMetadata({{"source", std::string("icon")}, {"worldmapTutorial", true}})});
        auto* go = Shown<ParksSystem::GoToWorldMapConfirmationPopup>();
        ASSERT_NE(go, nullptr);
        go->OnConfirm();
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::WORLD_MAP); }));
        RunUntil([] { return false; }, 30);
    }
};

}  // namespace

TEST_F(HeaderChain, EachParkShowsItsOwnThreeCurrenciesAndTheStarOnlyInTheMainPark) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL); }));
    RunUntil([] { return false; }, 10);
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* header = Header();
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(header, nullptr);

    // The main park: Gold, Gems and its special currency, the star group shown.
    ledger->ChangeCurrencyValue(Currency::Gold, 1500 - ledger->GetCurrency(Currency::Gold), Currencies::CurrencyReason::Purchase);
    ledger->ChangeCurrencyValue(Currency::Gems, 42 - ledger->GetCurrency(Currency::Gems), Currencies::CurrencyReason::Purchase);
    ledger->ChangeCurrencyValue(Currency::Star, 1234567 - ledger->GetCurrency(Currency::Star), Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(Text(header->m_softCurrencyItem), "1.5K");
    EXPECT_EQ(Text(header->m_hardCurrencyItem), "42");
    EXPECT_EQ(Icon(header->m_softCurrencyItem), IconOf(Currency::Gold));
    EXPECT_EQ(Icon(header->m_hardCurrencyItem), IconOf(Currency::Gems));
    EXPECT_EQ(Icon(header->m_specialCurrencyItem), IconOf(Currency::Emeralds));
    ASSERT_NE(header->m_StarItem, nullptr);
    EXPECT_TRUE(header->m_StarItem->activeSelf());
    // The star in full digits, the park currencies in the short form.
    ASSERT_NE(header->starAmountText, nullptr);
    EXPECT_EQ(header->starAmountText->PlainText(), "1234567");
    EXPECT_EQ(InfoFrom(header->m_btnCoin), Currency::Gold);
    EXPECT_EQ(InfoFrom(header->m_btnstar), Currency::Star);

    // The space park, bought on the world map with the persistent-park action.
    ledger->ChangeCurrencyValue(Currency::Gold, 6000, Currencies::CurrencyReason::Purchase);
    GoToWorldMap();
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    islands->ParkIslandTapped("space", islands->GetIslandState("space"), Engine::Vector3(4, 4, 0));
    auto* confirmation = Shown<ParksSystem::BuyPersistentParkConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    Actions::BuyPersistentPark buy(Actions::ActionContext::From(*BaseParks()), "space");
    ASSERT_TRUE(buy.Query().Allowed());
    ASSERT_TRUE(buy.Execute().Done());
    confirmation->HidePopup();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::SPACE_PARK_LEVEL); }, 6000));
    RunUntil([] { return false; }, 10);

    // Its Cash where Gold was, its own special currency, no star.
    EXPECT_EQ(Icon(header->m_softCurrencyItem), IconOf(Currency::Cash));
    EXPECT_EQ(Text(header->m_softCurrencyItem), "400");
    EXPECT_EQ(Icon(header->m_hardCurrencyItem), IconOf(Currency::Gems));
    EXPECT_EQ(Icon(header->m_specialCurrencyItem), IconOf(Currency::Emeralds));
    EXPECT_FALSE(header->m_StarItem->activeSelf());
    // Cash spent in the park follows at once; a Gold change no longer touches the header.
    ledger->ChangeCurrencyValue(Currency::Cash, -150, Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(Text(header->m_softCurrencyItem), "250");
    ledger->ChangeCurrencyValue(Currency::Gold, 99, Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(Text(header->m_softCurrencyItem), "250");
    // A star change still writes the hidden star text.
    ledger->ChangeCurrencyValue(Currency::Star, 3, Currencies::CurrencyReason::Purchase);
    EXPECT_EQ(header->starAmountText->PlainText(), "1234570");

    EXPECT_EQ(InfoFrom(header->m_btnCoin), Currency::Cash);
    // The candy button asks for Special whatever the park's own special currency is.
    EXPECT_EQ(InfoFrom(header->m_btnCandy), Currency::Special);
}

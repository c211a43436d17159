// The widgets against a small ledger and clock: what each one shows after
// balance changes, progress values and frames.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FixedServerClock.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/services/localization/Localization.h"
#include "Game/types/Rarity.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Toggles.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/Translator.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

using namespace Bustlefield;
using namespace Bustlefield::UIWidgets;
using Currencies::Currency;
using Engine::GameObject;

namespace {

// Balances in a map; a change is stored and announced as the real ledger does.
class Ledger : public Currencies::IPlayerCurrencyManager {
public:
    bool IsCurrentParkAvailable() const override { return true; }
    const Currencies::PlayerParkCurrencies& CurrentPark() const override { return m_park; }
    int64_t GetCurrency(Currency c) const override {
        // A currency without an entry counts as 0; find, unlike the index operator, adds nothing
        // to the map.
        auto it = balances.find(c);
        return it == balances.end() ? 0 : it->second;
    }
    Currencies::CurrencyType GetCurrentParkCurrencyType(Currency) const override { return Currencies::CurrencyType::Unknown; }
    Currency GetCurrencyWithType(Currencies::CurrencyType) const override { return Currency::Gold; }
    Popups::Popup GetCurrencyPopupWithType(Currencies::CurrencyType) const override { return Popups::Popup{}; }
    void ChangeCurrencyValue(Currency c, int64_t value, Currencies::CurrencyReason reason, Currencies::Callback,
                             Currencies::Callback, Currencies::CurrencyMetadata) override {
        // The balance is stored before the event is raised, so a listener that asks for it while
        // handling the event gets the new amount. There is no floor: taking 1000 from a missing
        // currency leaves -1000. The callbacks are ignored.
        balances[c] += value;
        VEventManager::EventManager::Instance().Raise(GameEvents::CurrencyChanged{
            .parkId = "main", .currency = c, .delta = value, .reason = reason, .metadata = nullptr});
    }
    // Spending is refused without touching a balance or calling back; the tests change balances
    // through Add alone.
    bool TrySpendCurrency(Currency, int64_t, Currencies::CurrencyReason, Currencies::Callback, Currencies::Callback) override {
        return false;
    }
    bool TrySpendCurrencyWithBuilding(Currency, int64_t, Currencies::CurrencyReason, Currencies::CurrencyMetadata,
                                      Currencies::Callback) override {
        return false;
    }
    void FilterCurrencyUpdates(std::shared_ptr<std::vector<Currencies::CurrencyReason>>) override {}
    bool TakesParkIncome(Currencies::CurrencyReason) const override { return IsCurrentParkAvailable(); }

    // A shortcut for the tests: a negative value takes away, and the change is announced like any
    // other.
    void Add(Currency c, int64_t value) { ChangeCurrencyValue(c, value, Currencies::CurrencyReason::Purchase, {}, {}, nullptr); }
    // Open to the tests, which set a starting balance here without raising an event. A widget
    // already listening hears nothing of such a write and has to be refreshed by hand.
    std::map<Currency, int64_t> balances;

private:
    Currencies::PlayerParkCurrencies m_park{nullptr, nullptr, nullptr};
};

// Remembers every affordability it was told.
class RecordingElement : public ICurrencyUIChanger {
public:
    explicit RecordingElement(int64_t price) : price(price) {}
    int64_t GetCurrencyLimit() const override { return price; }
    // One entry per call, so the size of told counts the calls and its last entry is the latest
    // answer. The same answer is handed back to the caller.
    bool OnCurrencyUIChange(bool sufficient) override {
        told.push_back(sufficient);
        return sufficient;
    }
    int64_t price;
    std::vector<bool> told;
};

using FixedClock = TestSupport::FixedServerClock;

// GoogleTest builds a new fixture for each test, so the ledger starts out empty. As a member it is
// still alive when TearDown resets the world and the widgets holding its pointer go.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }
    GameObject* Object(const char* name) { return Engine::UI::CreateUIObject(name, nullptr); }
    Ledger ledger;
};

}  // namespace

// ---- affordability -------------------------------------------------------------------------------

TEST_F(Widgets, TheWatcherTellsAffordabilityAndNeverCallsAPriceOfZeroAffordable) {
    struct Case {
        int64_t price, balance;
        bool sufficient;
    };
    // The limits of the rule: 99 against 100 is too little, exactly 100 is enough, and a price of
    // 0 stays unaffordable even with a million in hand.
    for (const Case& c : {Case{0, 1000000, false}, Case{100, 99, false}, Case{100, 100, true}, Case{1, 5, true}}) {
        // Drops the watcher of the case before, whose element went out of scope at the end of that
        // pass.
        Engine::World::Instance().Reset();
        ledger.balances = {{Currency::Gems, c.balance}};
        RecordingElement element(c.price);
        auto* watcher = Object("Watcher")->AddComponent<CurrencyUIChanger>();
        watcher->Construct(&ledger);
        watcher->SetElement(&element, Currency::Gems);
        // SetElement itself tells the element, exactly once, with no frame run and no change of
        // balance.
        ASSERT_EQ(element.told.size(), 1u) << "price " << c.price;
        EXPECT_EQ(element.told.back(), c.sufficient) << "price " << c.price << " balance " << c.balance;
        EXPECT_EQ(watcher->m_sufficient, c.sufficient);
    }
}

TEST_F(Widgets, TheWatcherCallsItsElementOnlyWhenItsOwnCurrencyChangesTheAnswer) {
    ledger.balances = {{Currency::Gold, 500}};
    RecordingElement element(400);
    auto* watcher = Object("Watcher")->AddComponent<CurrencyUIChanger>();
    watcher->Construct(&ledger);
    watcher->SetElement(&element, Currency::Gold);
    ASSERT_EQ(element.told, (std::vector<bool>{true}));
    // Still affordable twice over, and a change of gems: no call.
    ledger.Add(Currency::Gold, 10);
    // The gold goes 500, 510, 460 and stays at or above the price of 400, so the answer is the
    // same and no call is made.
    ledger.Add(Currency::Gold, -50);
    ledger.Add(Currency::Gems, 7);
    EXPECT_EQ(element.told.size(), 1u);
    // Dropping under the price is told once; a watcher switched off hears nothing more.
    ledger.Add(Currency::Gold, -100);
    EXPECT_EQ(element.told, (std::vector<bool>{true, false}));
    watcher->gameObject()->SetActive(false);
    // 1360 would be enough again, so a watcher still listening would add a third entry.
    ledger.Add(Currency::Gold, 1000);
    EXPECT_EQ(element.told.size(), 2u);
}

// An element that is a component of the watcher's own object (a building button, a screen).
class ElementComponent : public Engine::Behaviour, public RecordingElement {
public:
    // AddComponent is called without arguments here, so the price of 300 is fixed in the
    // constructor.
    ElementComponent() : RecordingElement(300) {}
};

TEST_F(Widgets, AWatcherWithoutAnElementTakesAnyElementOnItsOwnObject) {
    ledger.balances = {{Currency::Gold, 250}};
    GameObject* go = Object("Building");
    // Kept inactive while it is put together, so that the watcher wakes with the element beside it
    // and the ledger already given.
    go->SetActive(false);
    auto* element = go->AddComponent<ElementComponent>();
    auto* watcher = go->AddComponent<CurrencyUIChanger>();
    watcher->Construct(&ledger);
    go->SetActive(true);
    // Nobody called SetElement: the watcher found the element on its own object when that became
    // active.
    EXPECT_EQ(watcher->m_element, element);
    watcher->UpdateValue(true);
    // 250 is under 300. One entry in all means that waking and the update together told the
    // element just once.
    EXPECT_EQ(element->told, (std::vector<bool>{false}));
    // Brings the gold to exactly 300, which counts as enough.
    ledger.Add(Currency::Gold, 50);
    EXPECT_EQ(element->told, (std::vector<bool>{false, true}));
}

TEST_F(Widgets, AnAffordableButtonEnablesItselfWithTheBalance) {
    GameObject* go = Object("BuyButton");
    auto* button = go->AddComponent<VModules::Buttons::VButtonUI>();
    auto* price = go->AddComponent<VButtonCurrencyChanger>();
    price->m_price = 300;
    auto* watcher = go->AddComponent<CurrencyUIChanger>();
    watcher->Construct(&ledger);
    watcher->SetCurrency(Currency::Gems);  // the element is the changer on its own object
    // The ledger holds no gems, 0 against 300, so choosing the currency is enough to disable the
    // button before any balance changes.
    EXPECT_EQ(button->state(), VModules::Buttons::EVButtonState::DISABLED);
    ledger.Add(Currency::Gems, 300);
    // Only the way out of DISABLED is checked; which of the other states the button lands in is
    // left open.
    EXPECT_NE(button->state(), VModules::Buttons::EVButtonState::DISABLED);
}

TEST_F(Widgets, APriceTextTurnsRedBelowItsPrice) {
    GameObject* go = Object("Price");
    auto* text = go->AddComponent<Engine::UI::Text>();
    auto* colour = go->AddComponent<CurrencyTextColorChanger>();
    colour->Construct(nullptr, &ledger);
    colour->m_currency = Currency::Gems;
    colour->SetPrice(50);
    // Written straight into the map, so no event is raised and UpdateVisuals has to be called by
    // hand. The later changes go through Add and reach the text by their events.
    ledger.balances = {{Currency::Gems, 49}};
    colour->UpdateVisuals();
    EXPECT_EQ(text->color, colour->m_insufficientColor);
    // 49 and 1 make 50, exactly the price, and the colour changes without another UpdateVisuals.
    ledger.Add(Currency::Gems, 1);
    EXPECT_EQ(text->color, colour->m_sufficientColor);
    ledger.Add(Currency::Gold, -1000);  // another currency leaves it alone
    EXPECT_EQ(text->color, colour->m_sufficientColor);
}

TEST_F(Widgets, ALiveBalanceShowsTheShortBoldAmountOfItsCurrencyOnly) {
    GameObject* go = Object("Balance");
    auto* text = go->AddComponent<Engine::UI::Text>();
    auto* updater = go->AddComponent<CurrencyUpdater>();
    updater->currency = Currency::Gold;
    updater->Construct(&ledger);
    // Construct already fills the text, before any event or frame; a currency the ledger has no
    // entry for shows as 0.
    EXPECT_EQ(text->PlainText(), "0");
    ledger.Add(Currency::Gold, 1500);
    // text() holds the formatter's whole result, PlainText() the characters the player reads, so
    // the two checks cover the styling and the amount apart.
    EXPECT_EQ(text->text(), NumbersFormatter::ToKMBBold(1500));
    EXPECT_EQ(text->PlainText(), "1.5K");
    ledger.Add(Currency::Gems, 9);
    EXPECT_EQ(text->PlainText(), "1.5K");
}

// ---- bars and timers -----------------------------------------------------------------------------

TEST_F(Widgets, AProgressBarClampsToItsLimitsAndMovesItsUpperAnchor) {
    auto* bar = Object("Bar")->AddComponent<ProgressElement>();
    bar->m_minProgress = 0.1f;
    bar->m_maxProgress = 0.9f;
    // Above the upper limit the value stops at 0.9, and the anchor follows the clamped value, not
    // the 1.5 passed in. Below, -3 stops at 0.1.
    bar->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.9f);
    EXPECT_FLOAT_EQ(bar->GetComponent<Engine::UI::RectTransform>()->anchorMax.x, 0.9f);
    bar->SetProgress(-3.f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.1f);
}

TEST_F(Widgets, ARectBarSizesItsFillAndShowsThePercentOrTheCustomText) {
    struct Case {
        float current, max;
        std::string custom, text;
        float width;
    };
    GameObject* go = Object("RectBar");
    auto* bar = go->AddComponent<RectProgressElement>();
    bar->m_minWidth = 10;
    bar->m_maxWidth = 200;
    bar->fillBar = Object("Fill")->GetComponent<Engine::UI::RectTransform>();
    bar->progressText = Object("Label")->AddComponent<Engine::UI::Text>();
    // The width is the share of m_maxWidth, held between m_minWidth and m_maxWidth: 1 of 4 gives
    // 200 / 4 = 50, 0 of 4 gives the minimum of 10, and 9 of 4 stops at 200. The percent in the
    // text is not held back and reads 225%. A custom text replaces the percent but leaves the
    // width alone.
    for (const Case& c : {Case{1, 4, "", "25%", 50}, Case{1, 3, "", "33.33333%", 200.f / 3}, Case{1, 4, "1/4", "1/4", 50},
                          Case{0, 4, "", "0%", 10}, Case{9, 4, "", "225%", 200},
                          // Nothing to count towards: no division by zero, an empty bar.
                          Case{3, 0, "", "0%", 10}}) {
        // The cases share one bar, so a call has to overwrite the text and the width left by the
        // one before.
        bar->SetProgress(c.current, c.max, c.custom);
        EXPECT_EQ(bar->progressText->text(), c.text) << c.current << "/" << c.max;
        EXPECT_FLOAT_EQ(bar->fillBar->sizeDelta.x, c.width) << c.current << "/" << c.max;
    }
}

TEST_F(Widgets, ATimerRefreshesOnTheNextFrameThenOncePerPeriodAndStopsAtZero) {
    FixedClock clock;
    auto* timer = Object("Timer")->AddComponent<TimerElement>();
    auto* text = timer->GetComponent<Engine::UI::Text>();
    ASSERT_EQ(text, nullptr);  // the text is given, as its panel does
    timer->m_text = timer->gameObject()->AddComponent<Engine::UI::Text>();
    // The date lies 125 seconds ahead and the refresh period is one second.
    timer->SetTimer(&clock, clock.now.AddSeconds(125), true, 1.f);
    // Far less than a period, yet the text is filled: the first tick after SetTimer refreshes at
    // once.
    timer->Tick(0.016f);
    EXPECT_EQ(timer->m_text->text(), TimeFormatter::ShortFormat(125));
    // The clock moves 5 seconds while the ticks below add up to one. The ticks only decide when to
    // refresh; the time left comes from the clock, hence 120 and not 124.
    clock.now = clock.now.AddSeconds(5);
    timer->Tick(0.5f);
    EXPECT_EQ(timer->m_text->text(), TimeFormatter::ShortFormat(125)) << "half a period: no refresh yet";
    timer->Tick(0.5f);
    EXPECT_EQ(timer->m_text->text(), TimeFormatter::ShortFormat(120));
    // Past its date it shows the zero duration, and keeps counting until stopped.
    clock.now = clock.now.AddSeconds(3600);
    // The date is now 3480 seconds in the past; the time left is shown as 0, not as a negative
    // number.
    timer->Tick(1.f);
    EXPECT_EQ(timer->m_text->text(), TimeFormatter::ShortFormat(0));
    EXPECT_TRUE(timer->IsTimerActive());
    timer->StopTimer();
    // A text no timer would write. It survives a tick of five periods, so a stopped timer leaves
    // the text alone.
    timer->m_text->SetText("kept");
    timer->Tick(5.f);
    EXPECT_EQ(timer->m_text->text(), "kept");
}

// ---- toggles and repeaters -----------------------------------------------------------------------

TEST_F(Widgets, APopupAlreadyOpenAtStartAppliesTheOpenListsOnlyForTheObjectsToggler) {
    GameObject* togglerShown = Object("ShownByToggler");
    GameObject* objectsShown = Object("ShownByObjectsToggler");
    togglerShown->SetActive(false);
    objectsShown->SetActive(false);
    auto* toggler = Object("Toggler")->AddComponent<PopupToggler>();
    toggler->m_popup = Popups::Popup::Shop;
    toggler->m_objectsToActivateOnShow = {togglerShown};
    auto* objects = Object("ObjectsToggler")->AddComponent<PopupObjectsToggler>();
    objects->m_popup = Popups::Popup::Shop;
    objects->m_objectsToActivateOnOpen = {nullptr, objectsShown};  // an empty entry is skipped
    // The same object stands in the closed list here and in the toggler's open list. That it stays
    // hidden after the first frame shows both that the toggler did not act at start and that the
    // closed list was not applied for an open popup.
    objects->m_objectsToActivateOnClosed = {togglerShown};
    // Answers for the popup's state at start: only the shop is open. The plain toggler is given no
    // such question to ask.
    objects->m_isPopupActive = [](Popups::Popup p) { return p == Popups::Popup::Shop; };
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(objectsShown->activeSelf());
    EXPECT_FALSE(togglerShown->activeSelf());
    // The next status change of its own popup is what the plain toggler waits for.
    auto& bus = VEventManager::EventManager::Instance();
    // Another popup opens; the toggler must compare the type with its own and stay as it is.
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::WorldMap, .active = true, .reason = Popups::PopupReason{}, .metadata = nullptr});
    EXPECT_FALSE(togglerShown->activeSelf());
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = true, .reason = Popups::PopupReason{}, .metadata = nullptr});
    EXPECT_TRUE(togglerShown->activeSelf());
}

TEST_F(Widgets, HidingTheLastVisibleHudButtonHidesTheColumnBackground) {
    GameObject* column = Object("Column");
    auto* container = column->AddComponent<TopRightVerticalContainer>();
    container->m_image = column->AddComponent<Engine::UI::Image>();
    GameObject* a = Engine::UI::CreateUIObject("A", column->transform());
    GameObject* b = Engine::UI::CreateUIObject("B", column->transform());
    // The container takes its first look at its children during this frame, with both of them
    // showing.
    Engine::World::Instance().RunFrame();
    EXPECT_TRUE(container->m_image->enabled());
    auto& bus = VEventManager::EventManager::Instance();
    a->SetActive(false);
    // Hiding a button is followed by this event, after which the container is expected to have
    // looked again. B still shows, so the background stays; once B is hidden too, it goes.
    bus.Raise(GameEvents::UpdateHUDTopRightVerticalEvent());
    EXPECT_TRUE(container->m_image->enabled());
    b->SetActive(false);
    bus.Raise(GameEvents::UpdateHUDTopRightVerticalEvent());
    EXPECT_FALSE(container->m_image->enabled());
}

TEST_F(Widgets, ANonInteractableCustomButtonRestylesAllItsPartsAtOnce) {
    GameObject* go = Object("Custom");
    auto* button = go->AddComponent<CustomButton>();
    GameObject* iconObject = Engine::UI::CreateUIObject("Icon", go->transform());
    // The normal sprite is set on the image alone. The part is given only the disabled one, so it
    // has to remember this one to bring it back later.
    iconObject->AddComponent<Engine::UI::Image>()->sprite = "Sprites/Buy";
    auto* icon = iconObject->AddComponent<ImageInteractable>();
    icon->m_disabledSprite = "Sprites/BuyGrey";
    GameObject* labelObject = Engine::UI::CreateUIObject("Label", go->transform());
    auto* text = labelObject->AddComponent<Engine::UI::Text>();
    auto* label = labelObject->AddComponent<TextInteractable>();
    // The button gathers the parts among its children during this frame; before it,
    // SetInteractable could not be expected to reach them. Two are found, the icon and the label.
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(button->m_interactableElements.size(), 2u);
    // One call on the button restyles the icon and the label; neither part is touched directly.
    button->SetInteractable(false);
    EXPECT_EQ(icon->m_image->sprite, "Sprites/BuyGrey");
    EXPECT_EQ(text->color, label->m_disabledColor);
    button->SetInteractable(true);
    EXPECT_EQ(icon->m_image->sprite, "Sprites/Buy");
    EXPECT_EQ(text->color, label->m_normalColor);
}

TEST_F(Widgets, AHeldRepeaterCallsOnceAtPressThenMoreAndMorePerFrame) {
    auto* hold = Object("Hold")->AddComponent<HoldButtonLogic>();
    hold->m_targetFrameRate = 30;
    hold->SetRepetitionGrowth(1, 30, 60);
    int calls = 0, presses = 0, releases = 0;
    hold->m_callback.AddListener([&] { ++calls; });
    hold->m_onPress.AddListener([&] { ++presses; });
    hold->m_onRelease.AddListener([&] { ++releases; });
    // Times are absolute seconds, not frame lengths: the press is at 10, and the ticks below pass
    // 10 + frame / 30. The press itself makes the first call, before any tick.
    hold->PointerDown(10.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(presses, 1);
    std::vector<int> perFrame;
    // 90 frames at 30 per second, three seconds of holding up to time 13. What is kept is the
    // number of calls added by one frame, not the running total.
    for (int frame = 1; frame <= 90; ++frame) {
        const int before = calls;
        hold->Tick(10.f + frame / 30.f);
        perFrame.push_back(calls - before);
    }
    // Nothing in the first frames, then a rate that keeps rising.
    EXPECT_EQ(perFrame[0], 0);
    // The last frame must make strictly more calls than the middle one. The middle one may tie
    // with an early one, since calls are whole numbers and a slow rate can give equal counts.
    EXPECT_GT(perFrame[89], perFrame[45]);
    EXPECT_GE(perFrame[45], perFrame[10]);
    hold->PointerUp();
    const int held = calls;
    // Seven seconds after the last held frame: a repeater still counting would make up for them
    // here, a released one makes no call.
    hold->Tick(20.f);
    EXPECT_EQ(calls, held);
    EXPECT_EQ(releases, 1);
}

TEST_F(Widgets, AShardBarShowsItsShareOrTheMaxTextAndKeepsItsFillWithNothingToCountTowards) {
    struct Case {
        int32_t current, max;
        bool isMax;
        std::string text;
        float fill;
    };
    GameObject* go = Object("Shards");
    auto* shards = go->AddComponent<ShardsProgressElement>();
    shards->m_shards = go->AddComponent<Engine::UI::Text>();
    shards->m_progressBar = Engine::UI::CreateUIObject("Fill", go->transform());
    const std::string maxText = Localization::GetText("EVOLUTION_BAR_MAX");
    // A lookup that only gave the key back would let the comparison below pass with no translation
    // at all.
    ASSERT_NE(maxText, "EVOLUTION_BAR_MAX");
    // The fill is current / max, capped at 1: 5 of 20 gives 0.25, 30 of 20 would be 1.5 and gives
    // 1. The order matters for the last case: with a max of 0 the fill keeps the 0.25 left by 10
    // of 40 just before it.
    for (const Case& c : {Case{5, 20, false, "5/20", 0.25f}, Case{0, 10, false, "0/10", 0.f},
                          // More than the step reads as a full bar, not past it.
                          Case{30, 20, false, "30/20", 1.f},
                          // At the top level the text says so; the fill still follows the numbers.
                          Case{30, 30, true, "MAX", 1.f}, Case{10, 40, true, "MAX", 0.25f},
                          // No step: the fill stays where it was.
                          Case{3, 0, false, "3/0", 0.25f}}) {
        shards->SetProgress(c.current, c.max, c.isMax);
        // At the top level the translated text is expected, so the MAX written in the table is not
        // compared.
        EXPECT_EQ(shards->m_shards->text(), c.isMax ? maxText : c.text) << c.current << "/" << c.max;
        EXPECT_FLOAT_EQ(shards->FillShare(), c.fill) << c.current << "/" << c.max;
    }
}

TEST_F(Widgets, AShardBarTakesItsRarityIconAndColoursForRidesOrMascots) {
    auto settings = std::make_shared<ShardsRaritySettings>();
    // The first colour goes to the bar's polygon, the second to the text. The two sprites are the
    // icons for a mascot and for a ride, in that order.
    settings->m_list.push_back({Gacha::Rarity::Rare, Engine::Color(0.2f, 0.5f, 1, 1), Engine::Color(1, 1, 0, 1),
                                SpriteRef("Sprites/Shards/MascotRare"), SpriteRef("Sprites/Shards/AttractionRare")});
    GameObject* go = Object("Shards");
    auto* shards = go->AddComponent<ShardsProgressElement>();
    shards->m_settings = settings;
    shards->m_shards = go->AddComponent<Engine::UI::Text>();
    shards->m_progressBar = Engine::UI::CreateUIObject("Fill", go->transform());
    auto* polygon = shards->m_progressBar->AddComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    shards->m_progressIcon = Engine::UI::CreateUIObject("Icon", go->transform())->AddComponent<Engine::UI::Image>();

    shards->SetRarity(Gacha::Rarity::Rare);
    // m_isMascot has not been set yet, so the ride's icon is taken.
    EXPECT_EQ(shards->m_progressIcon->sprite, "Sprites/Shards/AttractionRare");
    EXPECT_EQ(shards->m_shards->color, Engine::Color(1, 1, 0, 1));
    EXPECT_EQ(polygon->GetBodySettings().m_color, Engine::Color(0.2f, 0.5f, 1, 1));
    shards->m_isMascot = true;
    // The rarity is the same as before; it is set again so that the icon is chosen anew with the
    // mascot flag on.
    shards->SetRarity(Gacha::Rarity::Rare);
    EXPECT_EQ(shards->m_progressIcon->sprite, "Sprites/Shards/MascotRare");
    // A rarity without settings changes nothing.
    shards->SetRarity(Gacha::Rarity::Epic);
    EXPECT_EQ(shards->m_progressIcon->sprite, "Sprites/Shards/MascotRare");
}

TEST_F(Widgets, APolygonPartKeepsItsShadowAndSwapsOnlyItsColour) {
    GameObject* go = Object("Custom");
    auto* button = go->AddComponent<CustomButton>();
    GameObject* shape = Engine::UI::CreateUIObject("Shape", go->transform());
    auto* polygon = shape->AddComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    // The 6 and the 270 are the offset and angle read back below. Changing the colour must carry
    // them over, not replace the shadow with a default one.
    polygon->SetShadowSettings(VModules::ProceduralPolygons::ShadowSettings::Custom(4, 6, 270, Engine::Color::Black(), {1, {}}));
    auto* part = shape->AddComponent<ProceduralPolygonInteractable>();
    // Lets the button gather the polygon part before it is switched.
    Engine::World::Instance().RunFrame();
    button->SetInteractable(false);
    EXPECT_EQ(polygon->GetShadowSettings().m_color, part->m_disabledShadowColor);
    EXPECT_TRUE(polygon->GetShadowSettings().hasShadow());
    EXPECT_FLOAT_EQ(polygon->GetShadowSettings().m_offset, 6);
    EXPECT_FLOAT_EQ(polygon->GetShadowSettings().m_angle, 270);
    button->SetInteractable(true);
    EXPECT_EQ(polygon->GetShadowSettings().m_color, part->m_normalShadowColor);
}

// A settings text injected on an object that never woke (an inactive template's) and then
// destroyed with its scene lets go of its language listener: a later change of the
// language must not reach the freed text.
TEST_F(Widgets, AConfigTextThatNeverWokeLetsGoOfItsLanguageListenerWhenItsSceneGoes) {
    using VModules::Localization::Translation;
    ::Localization::GetText("MENU_CLOSE");  // the tables are set up
    auto* translator = VModules::Localization::Localization::translator();
    ASSERT_NE(translator, nullptr);
    Translation* closeText = nullptr;
    // Hands out the translation entry itself, whose listeners can then be counted.
    ASSERT_TRUE(translator->KnowsIdentifier("MENU_CLOSE", &closeText));
    // Other texts may listen to the same entry, so the checks compare with this count and not with
    // zero.
    const size_t listening = closeText->ListenerCount();

    GameObject* go = Object("ConfigTextHolder");
    // Switched off before the components are added, so that they never wake. A text that let go
    // only in a step paired with waking would stay on the list.
    go->SetActive(false);
    go->AddComponent<Engine::UI::Text>();
    auto* text = go->AddComponent<UIWidgets::ConfigText>();
    text->m_textKey = "MENU_CLOSE";
    text->Construct(nullptr);  // injected while inactive: it listens, it has not woken
    EXPECT_EQ(closeText->ListenerCount(), listening + 1);
    // Destroys the object together with its text. The translation entry belongs to the
    // translator's tables, not to the world, so it can still be read afterwards.
    Engine::World::Instance().Reset();
    EXPECT_EQ(closeText->ListenerCount(), listening) << "the destroyed text still listens";
}

// A settings text with a key shows the settings value inside the key's translation, and
// a change of language renders it again in the new language with the same value.
TEST_F(Widgets, ASettingsTextFollowsTheLanguageWithTheSameFactor) {
    using VModules::Localization::Localization;
    ::Config config;
    config.LoadDefaultConfig();
    ASSERT_TRUE(config.HasData());
    ::Localization::GetText("MENU_CLOSE");  // the tables are set up
    // The language is shared by the whole process; it is remembered here and put back at the end,
    // so that later tests do not run in Chinese.
    const std::string before = Localization::language()->name;
    // Set explicitly, because the expected x2 holds for the English translation whatever language
    // was in use.
    Localization::SetLanguage("English");

    GameObject* go = Object("FactorText");
    auto* text = go->AddComponent<Engine::UI::Text>();
    auto* factor = go->AddComponent<UIWidgets::ConfigText>();
    factor->m_textKey = "POPUP_OFFLINE_INCOME_FACTOR";
    factor->m_configValue = UIWidgets::ConfigValue::OfflineIncomeAdsFactor;
    factor->Construct(&config);
    // The 2 comes from the default settings, the x from the translation.
    EXPECT_EQ(text->text(), "x2");
    Localization::SetLanguage("Chinese Simplified");
    // Rendered again by the change of language alone: the sign around the value is now the Chinese
    // translation's, the 2 is the same.
    EXPECT_EQ(text->text(), "×2");
    Localization::SetLanguage(before);
}

// A clip's start and stop events reach the relay's two lists; its other events do not.
TEST_F(Widgets, AClipsStartAndStopEventsCallTheRelaysLists) {
    auto* go = Engine::GameObject::Create("Pulse");
    auto* relay = go->AddComponent<AnimUIEvent>();
    std::vector<std::string> calls;
    relay->m_eventStart.AddListener([&] { calls.push_back("start"); });
    relay->m_eventStop.AddListener([&] { calls.push_back("stop"); });
    auto clip = std::make_shared<Engine::AnimationClip>("pulse");
    // An event picks its target by function name. The one named Other lies between the two the
    // relay answers to, so it would show up in calls if names were not told apart. The first
    // stands at time 0, which must not be skipped as playback begins.
    for (auto [time, name] : {std::pair{0.f, "InvokeStart"}, std::pair{0.2f, "Other"}, std::pair{0.4f, "InvokeStop"}}) {
        Engine::AnimationEvent e;
        e.time = time;
        e.functionName = name;
        clip->AddEvent(e);
    }
    auto* animation = go->AddComponent<Engine::Animation>();
    // No explicit call to play follows: the clip starts by itself once frames run.
    animation->SetClip(clip);
    Engine::World::Instance().RunFrames(60);  // past the clip's end, played once
    // One entry for each of the two names, in the order of their times; a clip that looped would
    // add more.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
}

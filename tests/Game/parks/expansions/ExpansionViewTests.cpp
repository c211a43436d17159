// The level's expansion objects: the gates' expand buttons, the price plate
// and the unlockable buildings with their labels.
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "Engine/Core/Log.h"
#include "Engine/UI/UI.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ParkRegistryEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/actions/ExpandArea.h"
#include "Game/actions/PlayerActions.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/core/faces/IPreviewableBuilding.h"
#include "Game/core/faces/IShopOffers.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/parks/ParkLayout.h"
#include "Game/core/session/ParkSession.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/UnlockableBuildings.h"
#include "Game/types/TutorialStep.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/parks/expansions/ExpansionFixtures.h"

namespace Bustlefield::ExpansionTests {
namespace {

using Currencies::Currency;
using Currencies::CurrencyReason;
using Engine::GameObject;
using ParksSystem::AreaExpandButton;
using ParksSystem::ExitGate;
using ParksSystem::LevelChunk;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

// A listener for the length of a scope.
template <class E>
class Heard {
public:
    explicit Heard(std::function<void(const E&)> fn) : m_fn(std::move(fn)) {
        // The delegate is bound to this object's address, which is why copying is deleted: a copy
        // would remove a listener that it had not added.
        EventManager::Instance().AddListener(Delegate());
    }
    ~Heard() { EventManager::Instance().RemoveListener(Delegate()); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

private:
    // Built once to add and once more to remove. The receiver and the name must be the same both
    // times for the removal to find the listener.
    EventDelegate<E> Delegate() {
        return EventDelegate<E>::Bind(this, "heard", [this](E& e) { m_fn(e); });
    }
    std::function<void(const E&)> m_fn;
};

// A price not yet affordable: a light red, readable with its dark band on the green plate.
const Engine::Color kRed(1.f, 0.45f, 0.4f, 1);
const Engine::Color kWhite(1, 1, 1, 1);

// Events of several types go into one trace, so comparing the whole list checks their order
// relative to each other as well as their content.
class ExpansionViews : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::CurrencyChanged>(this, &ExpansionViews::OnCurrency));
        bus.AddListener(EventDelegate<GameEvents::ParkBeforeExpanded>(this, &ExpansionViews::OnBefore));
        bus.AddListener(EventDelegate<GameEvents::ParkCancelPreviewExpansionEvent>(this, &ExpansionViews::OnCancel));
        bus.AddListener(EventDelegate<GameEvents::ParkPreviewExpansionEvent>(this, &ExpansionViews::OnPreview));
        bus.AddListener(EventDelegate<Popups::OpenPopupRequest>(this, &ExpansionViews::OnPopup));
        // With one open area pa_expand is 1, the ladder's first step of 1.0, so main_area_2 costs
        // exactly 1,000 in the tests below.
        s.player.Park("main", {"main_area_1"});
        s.StartProject();
        s.LoadSave();
        // The registry's current park is set separately from the player's own current park id,
        // which Park has already made "main".
        s.parks.UpdateCurrentPark("main");
        s.StartBaseParks();
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::CurrencyChanged>(this, &ExpansionViews::OnCurrency));
        bus.RemoveListener(EventDelegate<GameEvents::ParkBeforeExpanded>(this, &ExpansionViews::OnBefore));
        bus.RemoveListener(EventDelegate<GameEvents::ParkCancelPreviewExpansionEvent>(this, &ExpansionViews::OnCancel));
        bus.RemoveListener(EventDelegate<GameEvents::ParkPreviewExpansionEvent>(this, &ExpansionViews::OnPreview));
        bus.RemoveListener(EventDelegate<Popups::OpenPopupRequest>(this, &ExpansionViews::OnPopup));
        // The world is emptied while Services is still alive, because gates and plates hold
        // pointers to its player, catalogue and ledger. The listeners are gone by then, so nothing
        // raised during the reset is recorded.
        Engine::World::Instance().Reset();
    }
    void OnCurrency(const GameEvents::CurrencyChanged& e) {
        std::string line = "currency:" + std::string(Currencies::ToString(e.currency)) + ":" + std::to_string(e.delta) + ":" +
                           std::string(Currencies::ToString(e.reason));
        // The area id is appended only when the payment carries one: a gold payment ends at
        // ":AreaExpansion", one in emeralds reads "currency:Emeralds:-50:AreaExpansion:main_gems".
        if (e.metadata && e.metadata->contains(Currencies::kPaidForArea))
            line += ":" + std::any_cast<std::string>(e.metadata->at(Currencies::kPaidForArea));
        trace.push_back(line);
    }
    void OnBefore(const GameEvents::ParkBeforeExpanded& e) { trace.push_back("before:" + e.id); }
    void OnCancel(const GameEvents::ParkCancelPreviewExpansionEvent& e) {
        // A missing target is written as an empty id, leaving "cancel:" alone on the line.
        trace.push_back("cancel:" + (e.toParkExpansionInfo ? e.toParkExpansionInfo->Id : std::string()));
    }
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent& e) {
        trace.push_back("preview:" + (e.toParkExpansionInfo ? e.toParkExpansionInfo->Id : std::string()));
    }
    // Requests are kept whole instead of as text, because a test digs into their metadata.
    void OnPopup(const Popups::OpenPopupRequest& e) { popups.push_back(e); }

    // Areas side by side, each with its gate and three buttons; `open` are open.
    LevelChunk* Area(const std::string& id) {
        auto* root = GameObject::Create(id);
        // Kept inactive while it is wired, so that hooks run on activation find the gate, the
        // buttons and the neighbours in place. The test links the neighbours and then activates
        // the area.
        root->SetActive(false);
        auto* chunk = root->AddComponent<LevelChunk>();
        chunk->m_id = id;
        chunk->Construct(&s.player);
        auto* gateObject = GameObject::Create("ExitGate", root->transform());
        auto* gate = gateObject->AddComponent<ExitGate>();
        gate->m_levelChunk = chunk;
        gate->m_exitGroup = GameObject::Create("Exit", gateObject->transform());
        gate->m_canvasGo = GameObject::Create("Canvas", gateObject->transform());
        auto button = [&](const char* name) {
            // The buttons hang below the canvas, so switching the canvas off hides all three
            // whatever their own state.
            auto* go = GameObject::Create(name, gate->m_canvasGo->transform());
            auto* b = go->AddComponent<AreaExpandButton>();
            b->m_priceText = go->AddComponent<Engine::UI::Text>();
            b->m_featureBadge = GameObject::Create("Feature", go->transform());
            b->m_featureImage = b->m_featureBadge->AddComponent<Engine::UI::Image>();
            return b;
        };
        gate->m_expandButtonTop = button("ExpandButtonTop");
        gate->m_expandButtonLeft = button("ExpandButtonLeft");
        gate->m_expandButtonRight = button("ExpandButtonRight");
        // Called after the three buttons are assigned, so the gate is complete when it receives
        // its services.
        gate->Construct(&s.player, s.catalogue.get(), &s.ledger, &session);
        chunk->m_exitGate = gateObject;
        return chunk;
    }
    // The chunk stores the gate's object, not its component, hence the lookup.
    static ExitGate* Gate(LevelChunk* c) { return c->m_exitGate->GetComponent<ExitGate>(); }
    // Asks for the state in the hierarchy: a button that is itself on but sits under a hidden
    // canvas counts as not shown.
    static bool Shown(AreaExpandButton* b) { return b->gameObject()->activeInHierarchy(); }
    void FinishOpenAttraction() {
        // The save is updated before the event, so a gate that reads it while handling the event
        // finds the step done. Tests that write the step before activating an area need no event.
        s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
        EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = Tutorial::TutorialStep::OpenAttraction});
    }

    Services s;
    Session::ParkSession session;
    std::vector<std::string> trace;
    std::vector<Popups::OpenPopupRequest> popups;
};

TEST_F(ExpansionViews, GatesOfferTheirClosedNeighboursOnlyOnceTheFirstAttractionIsOpened) {
    auto* first = Area("main_area_1");
    auto* second = Area("main_area_2");
    auto* third = Area("main_area_3");
    // The links decide which button is used later: the first area has only a right neighbour, the
    // second has both, the third only a left one.
    first->m_rightNextChunk = second;
    second->m_leftNextChunk = first;
    second->m_rightNextChunk = third;
    third->m_leftNextChunk = second;
    for (auto* c : {first, second, third}) c->gameObject()->SetActive(true);
    auto* gate = Gate(first);
    // The neighbour is closed and could be offered, but the tutorial step is still missing from
    // the save. The exit is drawn all the same.
    EXPECT_FALSE(Shown(gate->m_expandButtonRight));
    EXPECT_FALSE(gate->m_canvasGo->activeSelf());
    EXPECT_TRUE(gate->m_exitGroup->activeSelf());
    // A closed area's gate shows nothing.
    EXPECT_FALSE(Gate(second)->m_exitGroup->activeSelf());

    FinishOpenAttraction();
    ASSERT_TRUE(Shown(gate->m_expandButtonRight));
    EXPECT_EQ(gate->m_expandButtonRight->Target()->Id, "main_area_2");
    // The price of 1,000 is shown in its short form.
    EXPECT_EQ(gate->m_expandButtonRight->m_priceText->PlainText(), "1K");
    EXPECT_FALSE(Shown(gate->m_expandButtonTop));
    EXPECT_FALSE(Shown(gate->m_expandButtonLeft));
    EXPECT_TRUE(gate->m_exitGroup->activeSelf());

    // The third area opens before the second: the second's gate still offers the second area, on the top button
    // of an area with both neighbours? No: with both neighbours the left button serves the left one.
    s.player.progress.currentParkData->UnlockArea("main_area_3");
    // The event names a different area from the one just opened in the save, so the gates have to
    // read the save again on any expansion instead of trusting the id.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_4", .isDefaultExpansion = false, .actionTarget = nullptr});
    auto* thirdGate = Gate(third);
    EXPECT_TRUE(Shown(thirdGate->m_expandButtonTop));  // only a left neighbour: the top button serves it
    EXPECT_EQ(thirdGate->m_expandButtonTop->Target()->Id, "main_area_2");
    EXPECT_FALSE(Shown(thirdGate->m_expandButtonLeft));
    // The third area's own exit appears now that the area is open.
    EXPECT_TRUE(thirdGate->m_exitGroup->activeSelf());

    s.player.progress.currentParkData->UnlockArea("main_area_2");
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 3, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    // With its right neighbour open the first gate has nothing left to offer, so button, exit and
    // canvas all go.
    EXPECT_FALSE(Shown(gate->m_expandButtonRight));
    EXPECT_FALSE(gate->m_exitGroup->activeSelf());  // the way to the second area is open
    EXPECT_FALSE(gate->m_canvasGo->activeSelf());
    EXPECT_FALSE(Shown(thirdGate->m_expandButtonTop));
}

TEST_F(ExpansionViews, AnAreaWithItsRightNeighbourOpenOffersOnlyItsLeftOne) {
    auto* left = Area("main_area_2");
    auto* middle = Area("main_area_3");
    auto* right = Area("main_area_4");
    // Only the middle area needs links, since its gate is the one examined.
    middle->m_leftNextChunk = left;
    middle->m_rightNextChunk = right;
    // Both areas are opened in the save before activation, so the gate has to reach its state from
    // the save alone, without an event.
    s.player.progress.currentParkData->UnlockArea("main_area_3");
    s.player.progress.currentParkData->UnlockArea("main_area_4");
    s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    for (auto* c : {left, middle, right}) c->gameObject()->SetActive(true);
    auto* gate = Gate(middle);
    // With two neighbours the left button serves the left one. In the test above, an area with
    // only a left neighbour used its top button for the same job.
    EXPECT_TRUE(Shown(gate->m_expandButtonLeft));
    EXPECT_EQ(gate->m_expandButtonLeft->Target()->Id, "main_area_2");
    EXPECT_FALSE(Shown(gate->m_expandButtonTop));
    EXPECT_FALSE(Shown(gate->m_expandButtonRight));
    // Exit and canvas are independent: the open way to the right removes the exit, while the
    // canvas stays to carry the left button.
    EXPECT_FALSE(gate->m_exitGroup->activeSelf());
    EXPECT_TRUE(gate->m_canvasGo->activeSelf());
}

TEST_F(ExpansionViews, APriceTurnsRedBelowTheBalanceAndWhiteOnceItIsReached) {
    auto* first = Area("main_area_1");
    auto* second = Area("main_area_2");
    first->m_rightNextChunk = second;
    s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    first->gameObject()->SetActive(true);
    // No frame is run between a balance change and the check of the colour, so the button has to
    // repaint while the change is being announced.
    auto* price = Gate(first)->m_expandButtonRight->m_priceText;
    EXPECT_EQ(price->color, kRed);
    // One short of the price of 1,000.
    s.ledger.ChangeCurrencyValue(Currency::Gold, 999, CurrencyReason::Cheat);
    EXPECT_EQ(price->color, kRed);
    s.ledger.ChangeCurrencyValue(Currency::Gems, 5000, CurrencyReason::Cheat);  // another currency changes nothing
    EXPECT_EQ(price->color, kRed);
    s.ledger.ChangeCurrencyValue(Currency::Gold, 1, CurrencyReason::Cheat);  // equal is affordable
    EXPECT_EQ(price->color, kWhite);
    // Back to 999: the colour has to follow a falling balance too.
    s.ledger.TrySpendCurrency(Currency::Gold, 1, CurrencyReason::Cheat);
    EXPECT_EQ(price->color, kRed);
}

TEST_F(ExpansionViews, ASecondButtonForTheSameAreaStepsAsideAndFeatureIconsFollowTheirRules) {
    auto* first = Area("main_area_1");
    auto* other = Area("main_area_3");
    auto* second = Area("main_area_2");
    first->m_rightNextChunk = second;
    // Both gates now want main_area_2: the first through its right button, the other through its
    // top button, as it has only a left neighbour.
    other->m_leftNextChunk = second;
    s.player.progress.currentParkData->UnlockArea("main_area_3");
    s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    // Set on one button only, and before activation, because the choice is made when the gate
    // comes alive.
    Gate(other)->m_expandButtonTop->m_skipDuplicates = true;
    // The order matters: the gate activated first claims the area, and the later button, told to
    // skip duplicates, gives way.
    first->gameObject()->SetActive(true);
    other->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown(Gate(first)->m_expandButtonRight));
    EXPECT_FALSE(Shown(Gate(other)->m_expandButtonTop));

    auto* button = Gate(first)->m_expandButtonRight;
    struct Icon { const char* image; bool shown; };
    // No advertisement is ready here: the advertisement icons stay hidden.
    for (const auto& c : {Icon{"", false}, Icon{"FireworksIcon", false}, Icon{"CinemaIcon", false}, Icon{"CarouselIcon", true}}) {
        button->ShowExpandFeature(c.image);
        EXPECT_EQ(button->m_featureBadge->activeSelf(), c.shown) << c.image;
    }
    // The sprite path is the icon's name below a fixed folder. It still shows the last icon of the
    // loop.
    EXPECT_EQ(button->m_featureImage->sprite, "UI/Expansions/CarouselIcon");

    // Once the button that took the area is gone, the other gate's button takes it.
    GameObject::DestroyImmediate(button->gameObject());
    // Switching the area off and on makes its gate choose its buttons anew; no event has told it
    // that the other button is gone.
    other->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown(Gate(other)->m_expandButtonTop));
}

TEST_F(ExpansionViews, ATapPreviewsTheAreaFromTheGatesOwnArea) {
    auto* first = Area("main_area_1");
    auto* second = Area("main_area_2");
    first->m_rightNextChunk = second;
    s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    first->gameObject()->SetActive(true);
    // A selection is planted first, so that the empty id checked below proves it was cleared and
    // not merely unset.
    session.SetSelectedBuildingId("ride_carousel");
    Gate(first)->m_expandButtonRight->OnExpandButton();
    // The trace was not cleared beforehand, so this also shows that start-up and activation raised
    // none of the recorded events.
    EXPECT_EQ(trace, (std::vector<std::string>{"preview:main_area_2"}));
    EXPECT_EQ(session.SelectedBuildingId(), "") << "the preview leaves nothing selected";
    EXPECT_FALSE(Shown(Gate(first)->m_expandButtonRight));  // every gate hides its buttons while a preview runs
}

TEST_F(ExpansionViews, TheExpansionStepsTextBringsTheCameraToTheShownButtonAndFramesIt) {
    auto* first = Area("main_area_1");
    auto* second = Area("main_area_2");
    first->m_rightNextChunk = second;
    s.player.progress.completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    first->gameObject()->SetActive(true);
    auto* button = Gate(first)->m_expandButtonRight;
    button->m_worldAnchor = GameObject::Create("Anchor", first->transform());
    // A distinct position, so the camera target can be traced to this anchor and not to the button
    // or the area.
    button->m_worldAnchor->transform()->SetPosition({12, 3, 0});
    ASSERT_TRUE(Shown(button));
    std::vector<std::string> order;
    std::vector<GameEvents::ShowTutorialMaskRequest> masks;
    Engine::Vector3 cameraAt;
    bool jump = false;
    auto onCamera = [&](const GameEvents::CameraMove& e) {
        order.push_back("camera");
        cameraAt = e.pos;
        jump = e.immediately;
    };
    auto onMask = [&](const GameEvents::ShowTutorialMaskRequest& e) {
        order.push_back("mask");
        masks.push_back(e);
    };
    auto& bus = EventManager::Instance();
    // Both listeners write into one list, which is how the test sees that the camera is moved
    // before the mask is requested.
    Heard<GameEvents::CameraMove> camera(onCamera);
    Heard<GameEvents::ShowTutorialMaskRequest> mask(onMask);
    bus.Raise(GameEvents::AreaExpandShowMaskRequest());
    // Only the shown button answers: the hidden top and left ones are disabled.
    ASSERT_EQ(order, (std::vector<std::string>{"camera", "mask"}));
    // The camera is told to jump, not glide, as the mask request follows within the same event.
    EXPECT_TRUE(jump);
    EXPECT_EQ(cameraAt, Engine::Vector3(12, 3, 0));
    // The mask follows the anchor's transform in the world, not the button's own rectangle on the
    // canvas.
    EXPECT_EQ(masks[0].m_rect, button->m_worldAnchor->transform());
    EXPECT_TRUE(masks[0].m_worldObj);
    EXPECT_EQ(masks[0].m_rectSize(), Engine::Vector2(500, 200));
    EXPECT_TRUE(masks[0].m_showHand);
    EXPECT_FALSE(masks[0].m_handtop);
    EXPECT_EQ(masks[0].m_tutorailText, "点击扩建");

    // Hiding the buttons must also stop them from answering: the same request now moves no camera
    // and raises no mask.
    Gate(first)->HideExpandButtons();
    order.clear();
    bus.Raise(GameEvents::AreaExpandShowMaskRequest());
    EXPECT_TRUE(order.empty());
}

// ---- the price plate ---------------------------------------------------------------------------
class ExpansionPlate : public ExpansionViews {
protected:
    // The context carries plain pointers to the fixture's services and owns none of them.
    Bustlefield::Actions::ActionContext Actions() {
        Bustlefield::Actions::ActionContext ctx;
        ctx.ledger = &s.ledger;
        ctx.playerService = &s.player;
        ctx.expansions = s.catalogue.get();
        return ctx;
    }
    // The object stays inactive until Setup has run, so the plate already knows its areas when it
    // is first enabled. The preview's starting area is main_area_1 in all cases; only the target
    // varies.
    ParksSystem::ParkExpansionUIPlate* Plate(const std::string& target, bool withConfirm = false) {
        auto* go = GameObject::Create("Plate");
        go->SetActive(false);
        auto* plate = go->AddComponent<ParksSystem::ParkExpansionUIPlate>();
        // Most tests leave the button out, so the plate has to work without one. Where it is
        // wanted, it is assigned before activation.
        if (withConfirm) plate->m_confirmButton = GameObject::Create("Confirm", go->transform())->AddComponent<Engine::UI::Button>();
        // Closing switches the object off, as the menu would. That disables the plate while it is
        // still closing, so the counter also catches a close announced twice.
        plate->CloseParkExpansion.Add(this, [this, go] {
            ++closed;
            go->SetActive(false);
        });
        // Created on first use and then shared by the plates of one test.
        if (!actions) actions = std::make_unique<Bustlefield::Actions::PlayerActions>(Actions());
        plate->Setup(actions.get(), &s.ledger, s.catalogue->Find("main_area_1"), s.catalogue->Find(target), nullptr, nullptr);
        go->SetActive(true);
        return plate;
    }
    // Members of a derived class are destroyed before those of its base, so the actions go before
    // the ledger, player and catalogue they point to.
    std::unique_ptr<Bustlefield::Actions::PlayerActions> actions;
    int closed = 0;
};

TEST_F(ExpansionPlate, ConfirmPaysThenOpensTheAreaAndAddsStarsInTheMainPark) {
    s.ledger.ChangeCurrencyValue(Currency::Gold, 1500, CurrencyReason::Cheat);
    auto* plate = Plate("main_area_2");
    // Drops the entry left by filling the balance, so the trace starts at the confirmation.
    trace.clear();
    plate->Confirm();
    // The ledger runs the purchase before it announces its own change.
    EXPECT_EQ(trace, (std::vector<std::string>{"before:main_area_2", "currency:Star:500:DecorationPlaced",
                                               "currency:Gold:-1000:AreaExpansion"}));
    // 1,500 less the price of 1,000. The 500 stars are a separate currency.
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gold), 500);
    EXPECT_TRUE(s.player.Progress().currentParkData->IsAreaUnlocked("main_area_2")) << "the save holds the area open";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(plate->ShowingPreview());
    EXPECT_TRUE(popups.empty());
}

TEST_F(ExpansionPlate, OutsideTheMainParkNoStarsAreAdded) {
    // This park joins after the save was loaded, so its open area was not counted and
    // main_area_2's counterpart here keeps its configured 500. Counted once, the ladder's 2.0
    // would make it 1,000. The call also makes the park current for the player, which decides
    // whether stars are added.
    s.player.Park("spooky", {"spooky_area_1"});
    s.ledger.ChangeCurrencyValue(Currency::Special, 600, CurrencyReason::Cheat);
    auto* plate = Plate("spooky_area_2");
    trace.clear();
    plate->Confirm();
    EXPECT_EQ(trace, (std::vector<std::string>{"before:spooky_area_2", "currency:Special:-500:AreaExpansion"}));
}

TEST_F(ExpansionPlate, ASpecialPricedAreaNamesItsIdInItsPayment) {
    // The area is priced in the park's special currency, which the main park's sheet maps to
    // Emeralds. It has no ladder, so 50 is charged as configured.
    s.ledger.ChangeCurrencyValue(Currency::Emeralds, 80, CurrencyReason::Cheat);
    auto* plate = Plate("main_gems");
    trace.clear();
    plate->Confirm();
    EXPECT_EQ(trace, (std::vector<std::string>{"before:main_gems", "currency:Star:500:DecorationPlaced",
                                               "currency:Emeralds:-50:AreaExpansion:main_gems"}));
}

TEST_F(ExpansionPlate, AShortagePaysNothingAndAsksForTheLackPopup) {
    // One coin short, the closest balance that must still be refused.
    s.ledger.ChangeCurrencyValue(Currency::Gold, 999, CurrencyReason::Cheat);
    auto* plate = Plate("main_area_2");
    trace.clear();
    plate->Confirm();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(s.ledger.GetCurrency(Currency::Gold), 999);
    // The preview stays up after a refusal, so the player can still go ahead once the balance
    // suffices.
    EXPECT_TRUE(plate->ShowingPreview());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].popup, Popups::Popup::LackSoftCurrency);
    EXPECT_TRUE(popups[0].force);
    EXPECT_EQ(popups[0].reason, Popups::PopupReason::Screen);
    EXPECT_EQ(popups[0].forcedSiblingIndex, -1);
    ASSERT_NE(popups[0].metadata, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(popups[0].metadata->at("name")), "missing_coins_expand_park");
    // std::any_cast needs the exact stored type: a price stored as a plain int would throw here
    // instead of comparing equal.
    EXPECT_EQ(std::any_cast<int64_t>(popups[0].metadata->at("elementPrice")), 1000);
    // The popup can finish this very purchase: it holds the plate's action for that area.
    const auto& blocked = std::any_cast<const Bustlefield::Actions::PlayerActionPtr&>(popups[0].metadata->at("blockedAction"));
    // The metadata holds the action through its base type. The cast gives null for any other kind
    // of action, which the next check catches.
    auto* expand = dynamic_cast<Bustlefield::Actions::ExpandArea*>(blocked.get());
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(expand->AreaId(), "main_area_2");
    // Query reports price, currency and refusal without paying: the area is still closed in the
    // save afterwards.
    const auto q = expand->Query();
    EXPECT_EQ(q.refusal, Bustlefield::Actions::ActionRefusal::NotEnoughCurrency);
    EXPECT_EQ(q.price, 1000);
    EXPECT_EQ(q.currency, Currency::Gold);
    EXPECT_FALSE(s.player.Progress().currentParkData->IsAreaUnlocked("main_area_2"));
}

TEST_F(ExpansionPlate, ClosingTheMenuDuringAPreviewCancelsItOnce) {
    auto* plate = Plate("main_area_2");
    trace.clear();
    // The first switch-off cancels the preview and closes the plate, whose close handler switches
    // the same object off again. Showing and hiding it once more must add no second cancel.
    plate->gameObject()->SetActive(false);
    plate->gameObject()->SetActive(true);
    plate->gameObject()->SetActive(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"cancel:main_area_2"}));
    EXPECT_EQ(closed, 1);
}

// The expansion step answers the plate: its confirm button is framed once the plate shows, and a paid
// expansion tells the step it is done only while the step runs.
class ExpansionPlateTutorial : public ExpansionPlate {
protected:
    void SetUp() override {
        ExpansionPlate::SetUp();
        // The flag is static and survives from test to test, so it is cleared before the query
        // that reads it is installed.
        s_treeMovementActive = false;
        Tutorial::TutorialStepState::SetActiveQuery(
            [](Tutorial::TutorialStep step) { return step == Tutorial::TutorialStep::TreeMovement && s_treeMovementActive; });
    }
    void TearDown() override {
        // The query is global, so it is removed here; otherwise later tests would still be
        // answered by this fixture.
        Tutorial::TutorialStepState::SetActiveQuery(nullptr);
        ExpansionPlate::TearDown();
    }
    ParksSystem::ParkExpansionUIPlate* PlateWithConfirm(const std::string& target) { return Plate(target, true); }
    // Static because the query's lambda captures nothing and so cannot reach a member of the
    // fixture.
    static inline bool s_treeMovementActive = false;
};

TEST_F(ExpansionPlateTutorial, TheConfirmButtonIsFramedAtTheEndOfTheFrameThePlateShowsIn) {
    std::vector<GameEvents::TreeMoveShowMaskRequest> asked;
    // Listening starts before the plate is created, so a request raised too early, during
    // activation, would be caught.
    Heard<GameEvents::TreeMoveShowMaskRequest> listener(
        [&](const GameEvents::TreeMoveShowMaskRequest& e) { asked.push_back(e); });
    auto* plate = PlateWithConfirm("main_area_2");
    EXPECT_TRUE(asked.empty());  // not before the plate is laid out
    Engine::World::Instance().RunFrame();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_rect, plate->m_confirmButton->transform());
    // The button lives on the interface, so its rectangle is not treated as a world object, unlike
    // the gate button's anchor.
    EXPECT_FALSE(asked[0].m_worldObj);
    EXPECT_EQ(asked[0].m_rectSize_x, 0);
    EXPECT_EQ(asked[0].m_rectSize_y, 0);
    EXPECT_TRUE(asked[0].m_showHand);
    EXPECT_TRUE(asked[0].m_handtop);
    EXPECT_EQ(asked[0].m_tutorailText, "确认建造");
    // Further frames add nothing: the request belongs to the showing of the plate, not to each
    // frame it stays open.
    Engine::World::Instance().RunFrames(3);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ExpansionPlateTutorial, ConfirmHidesTheGuideAndAPaidExpansionFinishesTheRunningStepOnly) {
    struct Case {
        const char* name;
        int64_t gold;
        bool stepRuns;
        int finished;
    };
    for (const Case& c : {Case{"paid while the step runs", 1000, true, 1}, Case{"paid with no step running", 1000, false, 0},
                          Case{"short while the step runs", 999, true, 0}}) {
        SCOPED_TRACE(c.name);
        // Adds the difference, so the balance is exactly the case's amount whatever the previous
        // case left. After a paid case it is 0, so the short case adds 999.
        s.ledger.ChangeCurrencyValue(Currency::Gold, c.gold - s.ledger.GetCurrency(Currency::Gold), CurrencyReason::Cheat);
        // Each case buys the area anew: the one before opened it in the save.
        s.player.Progress().currentParkData->unlockedAreas = std::vector<std::string>{"main_area_1"};
        s_treeMovementActive = c.stepRuns;
        auto* plate = PlateWithConfirm("main_area_2");
        // The three listeners share this list and go at the end of each pass, so a case records
        // only its own confirmation.
        std::vector<std::string> order;
        Heard<GameEvents::HideTutorialMaskRequest> hide(
            [&](const GameEvents::HideTutorialMaskRequest&) { order.push_back("hide"); });
        Heard<GameEvents::CompleTreeMoveEvent> done(
            [&](const GameEvents::CompleTreeMoveEvent&) { order.push_back("done"); });
        Heard<GameEvents::ParkBeforeExpanded> bought(
            [&](const GameEvents::ParkBeforeExpanded&) { order.push_back("bought"); });
        plate->Confirm();
        std::vector<std::string> expected;
        // The area costs 1,000 in all cases. The purchase comes first, then the guide is hidden,
        // which happens even when the payment is refused; the step is finished last.
        if (c.gold >= 1000) expected.push_back("bought");
        expected.push_back("hide");
        if (c.finished) expected.push_back("done");
        EXPECT_EQ(order, expected);
        // The plate is removed at once so that it cannot react to the next case's balance change
        // or events.
        GameObject::DestroyImmediate(plate->gameObject());
    }
}

// What the level author placed in a closed area shows only with its preview.
struct PlacedPart : Engine::Behaviour, Navigation::IAreaPreviewPart {
    void ShowFromPreview(bool show) override { gameObject()->SetActive(show); }
    void BindToArea(ParksSystem::LevelChunk* area) override {
        boundTo = area;
        // A part bound to no area, or to a closed one, hides itself.
        gameObject()->SetActive(area && area->IsOpen());
    }
    ParksSystem::LevelChunk* boundTo = nullptr;
};

TEST_F(ExpansionViews, APreviewShowsTheAreasGateWithoutButtonsAndItsPlacedPartsUntilItIsCancelled) {
    auto* second = Area("main_area_2");
    // Placed below the area's own object, where the area finds its parts.
    auto* part = GameObject::Create("Bench", second->transform())->AddComponent<PlacedPart>();
    part->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    // Binding happens when the area starts, so a frame has to pass before the part is checked.
    Engine::World::Instance().RunFrame();
    auto* gate = second->m_exitGate;
    // The area binds what was placed in it when it starts: closed, it stays hidden.
    EXPECT_EQ(part->boundTo, second);
    EXPECT_FALSE(part->gameObject()->activeSelf());

    // The first argument turns the preview on or off; the second tells how it ends: (false, false)
    // is a cancel and hides the parts, (false, true) is a purchase and leaves them shown.
    second->ShowPreview(true, false);
    EXPECT_TRUE(second->IsPreview);
    EXPECT_TRUE(gate->activeSelf()) << "the gate stands at the previewed area's edge";
    EXPECT_FALSE(Shown(Gate(second)->m_expandButtonLeft));
    EXPECT_FALSE(Shown(Gate(second)->m_expandButtonRight));
    EXPECT_TRUE(part->gameObject()->activeSelf());

    second->ShowPreview(false, false);
    EXPECT_FALSE(gate->activeSelf()) << "the closed area's gate goes with the preview";
    EXPECT_FALSE(part->gameObject()->activeSelf());

    // Bought: the preview ends with the parts shown.
    second->ShowPreview(true, false);
    // The save still has the area closed here, so the part stays visible because of the purchase
    // argument, not because the area counts as open.
    second->ShowPreview(false, true);
    EXPECT_TRUE(part->gameObject()->activeSelf());
}

// The shop's offer rules as the layout asks them for the helipad.
struct HelipadOffers : Shops::IShopOffers {
    bool onSale = true;
    bool IsAvailable(Shops::Purchase purchase, const Progress::ParkData*) const override {
        // The rule ignores the park data and knows nothing of purchases, so in the "bought" case
        // the layout has to find the purchase in the player's record itself.
        return onSale && purchase == Shops::Purchase::HelipadOffer;
    }
    bool IsAvailable(const std::string&) const override { return true; }
};

TEST_F(ExpansionViews, TheHelipadOfferIsAnnouncedOnceALevelInTheMainParkWhileItIsOnSaleAndNotBought) {
    std::vector<Shops::Purchase> appeared;
    // A local struct cannot capture the variables around it, so it is given a pointer to the list.
    struct Listener {
        std::vector<Shops::Purchase>* seen;
        void On(const GameEvents::PurchaseFeatureAppeared& e) { seen->push_back(e.purchase); }
    } listener{&appeared};
    EventManager::Instance().AddListener(EventDelegate<GameEvents::PurchaseFeatureAppeared>(&listener, &Listener::On));
    HelipadOffers offers;
    Engine::DI::Container container;
    // The casts bind each object under its interface type, and the pointer is adjusted to that
    // interface where a class has several bases.
    container.Bind<ParksSystem::IParksManager>().FromInstance(static_cast<ParksSystem::IParksManager*>(&s.parks));
    container.Bind<Progress::IPlayerService>().FromInstance(static_cast<Progress::IPlayerService*>(&s.player));
    container.Bind<Shops::IShopOffers>().FromInstance(static_cast<Shops::IShopOffers*>(&offers));
    auto level = [&] {
        auto* go = GameObject::Create("ParkLayout");
        auto* layout = go->AddComponent<ParksSystem::ParkLayout>();
        layout->m_helipad = GameObject::Create("Helipad", go->transform());
        // Starts hidden, so that finding it active later proves that UpdateState showed it.
        layout->m_helipad->SetActive(false);
        layout->InjectFrom(container);
        return layout;
    };
    struct Case {
        const char* name;
        bool onSale, bought;
        const char* park;
        size_t announced;
    };
    for (const Case& c : {Case{"on sale in the main park", true, false, "main", 1}, Case{"not on sale", false, false, "main", 0},
                          Case{"bought", true, true, "main", 0}}) {
        SCOPED_TRACE(c.name);
        appeared.clear();
        offers.onSale = c.onSale;
        // Replaces the purchase record with an empty one, so a purchase from an earlier case does
        // not carry over.
        s.player.purchases.purchases.emplace();
        if (c.bought) s.player.purchases.AddNonConsumablePurchase(Shops::Purchase::HelipadOffer);
        auto* layout = level();
        layout->UpdateState();
        layout->UpdateState();  // each placed ride refreshes the layout: the offer is told once
        // The helipad is shown in all three cases, even when not on sale or already bought: sale
        // and purchase govern the announcement alone.
        EXPECT_TRUE(layout->m_helipad->activeSelf());
        EXPECT_EQ(appeared.size(), c.announced);
        if (!appeared.empty()) {
            EXPECT_EQ(appeared.front(), Shops::Purchase::HelipadOffer);
        }
        // The next case gets a layout that has announced nothing yet.
        GameObject::DestroyImmediate(layout->gameObject());
    }
    // The listener lives on this function's stack and must be taken off the bus before it goes out
    // of scope.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::PurchaseFeatureAppeared>(&listener, &Listener::On));
}

// ---- unlockable buildings and labels ----------------------------------------------------------
struct FakeBuilding : Engine::Behaviour, ParkBuildings::IBuildingIdentity, ParkBuildings::IPreviewableBuilding {
    std::string id;
    // A previewed building and a bought one are both active; this flag is what tells them apart in
    // the checks.
    bool previewed = false;
    std::string CatalogueBuildingId() const override { return id; }
    void SetPreviewed(bool p) override { previewed = p; }
    bool Previewed() const override { return previewed; }
};

struct FakeCatalogue : ParksSystem::IUnlockableBuildingsCatalogue {
    std::vector<std::string> emotions;
    // Only the bandstand has a title; any other id gives an empty one.
    std::string BuildingTitle(const std::string& id) const override { return id == "deco_bandstand" ? "BANDSTAND_TITLE" : ""; }
    // Repeated calls are kept, so tests compare how often an id is reported as well as which one.
    void CheckBuildingEmotions(const std::string& id) override { emotions.push_back(id); }
};

class Unlockables : public ExpansionViews {
protected:
    void Build() {
        auto* root = GameObject::Create("Unlockables");
        // Inactive until the handler has its lists, its park and its services.
        root->SetActive(false);
        bandstand = GameObject::Create("Bandstand", root->transform());
        // The identity sits on a child of the listed object, so the handler has to look below the
        // object it switches.
        building = GameObject::Create("Building", bandstand->transform())->AddComponent<FakeBuilding>();
        building->id = "deco_bandstand";
        shark = GameObject::Create("SharkAttack", root->transform());
        auto label = [&](const char* name, const char* buildingId) {
            auto* go = GameObject::Create(name, root->transform());
            auto* l = go->AddComponent<ParksSystem::PreviewBuildingUI>();
            l->buildingId = buildingId;
            l->buildingTitle = GameObject::Create("Title", go->transform())->AddComponent<Engine::UI::Text>();
            l->unlockTitle = GameObject::Create("Unlock", go->transform())->AddComponent<Engine::UI::Text>();
            return l;
        };
        bandstandLabel = label("BandstandPreview", "deco_bandstand");
        sharkLabel = label("SharkAttackPreview", "");
        handler = root->AddComponent<ParksSystem::ParkExpansionUnlockableHandler>();
        // The objects carry the names the sheets use in templatesUnlockFeature and
        // templatesUnlockPreview, because the handler looks buildings up by name.
        handler->m_listUnlockable = {bandstand, shark};
        handler->m_listPreview = {bandstandLabel, sharkLabel};
        handler->parkId = "main";
        handler->Construct(s.catalogue.get(), &s.player, &catalogue);
        root->SetActive(true);
        // Called after activation, and before any test raises the park's start event.
        handler->Initialize();  // the level context's initialise hook
    }
    void Initialised() {
        EventManager::Instance().Raise(
            GameEvents::ParkInitialised{.parkId = "main", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    }

    FakeCatalogue catalogue;
    GameObject* bandstand = nullptr;
    GameObject* shark = nullptr;
    FakeBuilding* building = nullptr;
    ParksSystem::PreviewBuildingUI* bandstandLabel = nullptr;
    ParksSystem::PreviewBuildingUI* sharkLabel = nullptr;
    ParksSystem::ParkExpansionUnlockableHandler* handler = nullptr;
};

TEST_F(Unlockables, ABuildingListedByAnOpenAreaStaysAndItsLabelOnTheClosedOneHides) {
    // Areas 3 and 4 both list the bandstand; only area 3 is open.
    s.player.progress.currentParkData->UnlockArea("main_area_3");
    Build();
    EXPECT_FALSE(bandstand->activeSelf());  // hidden from the start
    Initialised();
    EXPECT_TRUE(bandstand->activeSelf());
    EXPECT_FALSE(building->previewed);
    // Area 4 is closed and would announce the bandstand, but open area 3 already gives it, so the
    // label must go.
    EXPECT_FALSE(bandstandLabel->gameObject()->activeSelf());
    EXPECT_FALSE(shark->activeSelf());
    EXPECT_FALSE(sharkLabel->gameObject()->activeSelf());
    // The same id is reported twice in one start. The comparison fixes that number, so filtering
    // out repeats in the handler would fail here.
    EXPECT_EQ(catalogue.emotions, (std::vector<std::string>{"deco_bandstand", "deco_bandstand"}));
}

TEST_F(Unlockables, APreviewShowsTheBuildingAsPreviewedAndACancelHidesItAgain) {
    Build();
    Initialised();
    EXPECT_FALSE(bandstand->activeSelf());
    EXPECT_TRUE(bandstandLabel->gameObject()->activeSelf());  // a closed area announces it
    // This is main_area_4, which lists the bandstand alone, so the shark has to stay hidden
    // through preview, cancel and purchase.
    auto* third = s.catalogue->Find("main_area_4");
    EventManager::Instance().Raise(
        GameEvents::ParkPreviewExpansionEvent{.fromParkExpansionInfo = s.catalogue->Find("main_area_1"),
                                              .toParkExpansionInfo = third,
                                              .exitButton = nullptr});
    EXPECT_TRUE(bandstand->activeSelf());
    EXPECT_TRUE(building->previewed);
    EXPECT_FALSE(bandstandLabel->gameObject()->activeSelf());
    EXPECT_FALSE(shark->activeSelf());
    // A preview must not unlock emotions; they come with the purchase further down.
    EXPECT_TRUE(catalogue.emotions.empty());
    EventManager::Instance().Raise(GameEvents::ParkCancelPreviewExpansionEvent{
        .fromParkExpansionInfo = s.catalogue->Find("main_area_1"), .toParkExpansionInfo = third});
    EXPECT_FALSE(bandstand->activeSelf());
    EXPECT_TRUE(bandstandLabel->gameObject()->activeSelf());
    // Bought: shown for good, no longer a preview, its emotions unlocked.
    EventManager::Instance().Raise(GameEvents::ParkExpanded{
        .level = 2, .id = "main_area_4", .isDefaultExpansion = false, .actionTarget = nullptr});
    EXPECT_TRUE(bandstand->activeSelf());
    EXPECT_FALSE(building->previewed);
    EXPECT_EQ(catalogue.emotions, (std::vector<std::string>{"deco_bandstand"}));
    EXPECT_FALSE(shark->activeSelf());
    EXPECT_FALSE(sharkLabel->gameObject()->activeSelf());
}

TEST_F(Unlockables, ALabelNamesItsBuildingAndTheExpansionsItTakes) {
    Build();
    Initialised();
    bandstandLabel->DisplayText("BANDSTAND_TITLE", 3);
    using VModules::Localization::Localization;
    std::string expected = Localization::GetTranslation("EXPAND_N_TIMES_TO_UNLOCK");
    // The number replaces the three characters of "{0}" in whatever text the current language
    // gives. A text without that mark is left as it is, and the search for '3' below would then
    // fail.
    if (auto at = expected.find("{0}"); at != std::string::npos) expected.replace(at, 3, "3");
    EXPECT_EQ(bandstandLabel->unlockTitle->text(), expected);
    EXPECT_NE(bandstandLabel->unlockTitle->text().find('3'), std::string::npos) << bandstandLabel->unlockTitle->text();
    EXPECT_EQ(bandstandLabel->buildingTitle->text(), Localization::GetTranslation("BANDSTAND_TITLE"));
}

TEST_F(Unlockables, AnotherParksStartIsIgnoredAndAMissingBuildingIsReported) {
    Build();
    bool completed = false;
    struct Listener {
        bool* flag;
        void On(const GameEvents::ParkUnlockableBuildingsSetupCompleted&) { *flag = true; }
    } listener{&completed};
    EventManager::Instance().AddListener(
        EventDelegate<GameEvents::ParkUnlockableBuildingsSetupCompleted>(&listener, &Listener::On));
    // The handler serves "main", so another park's start must not make it report a finished setup.
    EventManager::Instance().Raise(
        GameEvents::ParkInitialised{.parkId = "spooky", .listUnlockedExpansions = {}, .parkLayout = nullptr});
    EXPECT_FALSE(completed);
    Initialised();
    EXPECT_TRUE(completed);
    // Removed before the stack-held listener ends, and before a second handler is set up below.
    EventManager::Instance().RemoveListener(
        EventDelegate<GameEvents::ParkUnlockableBuildingsSetupCompleted>(&listener, &Listener::On));

    handler->m_listUnlockable.clear();
    // Captures the log from here on, covering the second handler's whole life in this test.
    Engine::Log::Capture log;
    auto* root = GameObject::Create("Other");
    root->SetActive(false);
    // This handler gets no buildings or labels at all.
    auto* lonely = root->AddComponent<ParksSystem::ParkExpansionUnlockableHandler>();
    lonely->Construct(s.catalogue.get(), &s.player, &catalogue);
    root->SetActive(true);
    lonely->Initialize();
    // main_area_4 lists "Bandstand", which the empty list cannot supply: the handler has to report
    // it and go on rather than dereference nothing.
    lonely->UnlockByExpansionId("main_area_4", true, false, nullptr);
    bool reported = false;
    // Other lines may be logged as well, so the message is searched for among all of them.
    for (auto& line : log.Lines())
        if (line.text.find("[ParkExpansionUnlockableHandler] OnParkExpanded: Bandstand is not defined in UnlockableBuildings") !=
            std::string::npos)
            reported = true;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace Bustlefield::ExpansionTests

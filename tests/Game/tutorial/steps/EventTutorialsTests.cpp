// The feature steps that hang on one game event: the space entrance's panel
// held back until its step is shown, the photo booths in the order they
// appear, the collection's preview and the first placed mascot.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/config/Config.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/TutorialStepState.h"
#include "Game/core/session/ParkSession.h"
#include "Game/tutorial/steps/EventTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "Game/types/MascotProgressionData.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"
#include "VEventManager/Subscriptions.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using Bustlefield::Menu::MenuElement;
using Bustlefield::Popups::Popup;
using Bustlefield::Popups::PopupReason;
using Bustlefield::Popups::PopupStatusChanged;
using VEventManager::EventManager;

// Runs one step at a time without a routine runner in its context, so these steps ask for their
// popup straight from Process and no frames have to be run. The session is passed in because the
// entrance step depends on which building is selected.
class EventTutorialsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        // The building id has to equal the id given to the entrance in the tests, since that is
        // how the entrance is told from other buildings.
        config.UpdateConfig(Config::ConfigDataNew::FromJson(
            R"({"settings": [{"id": "s", "tutorialZoom": 7, "spaceEntranceTutorialBuildingId": "entrance_space"}]})"));
    }
    void TearDown() override {
        // Taken down in the reverse order of the making: the step first ends its work, then is
        // released, and the director goes last.
        if (processor) processor->Terminate();
        processor.reset();
        director.reset();
    }
    void Make(TutorialStep step, T::TutorialLevelObjects level = {}) {
        T::TutorialProcessorContext context;
        context.config = &config;
        context.playerService = &players;
        context.session = &session;
        context.level = level;
        processor = T::CreateTutorialProcessor(step, context);
        ASSERT_NE(processor, nullptr);
        processor->Setup();
    }
    // Puts a building of type B on a new object and sets its m_id by hand, as no placement code
    // runs here. The object's name and the building's id are the same string.
    template <class B>
    B* Place(const std::string& id) {
        auto* b = Engine::GameObject::Create(id)->AddComponent<B>();
        b->m_id = id;
        return b;
    }
    static void Closed(Popup type) {
        EventManager::Instance().Raise(
            PopupStatusChanged{.type = type, .active = false, .reason = PopupReason::ForcedPopup, .metadata = nullptr});
    }

    Players players;
    std::unique_ptr<Director> director;
    Config config;
    Bustlefield::Session::ParkSession session;
    std::shared_ptr<T::TutorialProcessor> processor;
};

// Asks the static rule directly first, before any processor exists, and then through
// TutorialStepState, where the answer depends on a waiting step.
TEST_F(EventTutorialsTest, TheEntrancesPanelWaitsForItsStepOnlyForThatBuilding) {
    using P = T::SpaceEntranceUpgradesProcessor;
    auto* entrance = Place<Bustlefield::ParkBuildings::Entrance>("entrance_space");
    auto* other = Place<Bustlefield::ParkBuildings::Building>("space_rocket_ride");
    struct Case {
        Bustlefield::ParkBuildings::Building* selected;
        MenuElement menu;
        bool ignored;
    };
    // The first row meets both conditions: the entrance is selected and the menu is Upgrades. The
    // next two rows break one condition each, and the last has no building selected, which must
    // not be taken for the entrance.
    const Case cases[] = {
        {entrance, MenuElement::Upgrades, true},
        {entrance, MenuElement::Visitor, false},
        {other, MenuElement::Upgrades, false},
        {nullptr, MenuElement::Upgrades, false},
    };
    for (const auto& c : cases) {
        // The null row has to clear the selection explicitly, or the building of the row before it
        // would still be selected.
        if (c.selected) session.SelectBuilding(c.selected);
        else session.UnselectAll();
        EXPECT_EQ(P::ShouldIgnoreMenu(c.menu, &config, &session), c.ignored)
            << (c.selected ? c.selected->m_id : "nothing") << " " << Bustlefield::Menu::ToString(c.menu);
    }
    // The menu controller hears the same answer while the step waits, and none once it is recorded.
    session.SelectBuilding(entrance);
    Make(TutorialStep::SpaceEntranceUpgrades);
    EXPECT_TRUE(T::TutorialStepState::ShouldIgnoreMenu(MenuElement::Upgrades));
    players.Complete({TutorialStep::SpaceEntranceUpgrades});
    // The same building is selected and the same menu asked for as in the table's first row, which
    // gave true. The recorded step is what turns the answer.
    EXPECT_FALSE(P::ShouldIgnoreMenu(MenuElement::Upgrades, &config, &session));
    EXPECT_FALSE(T::TutorialStepState::ShouldIgnoreMenu(MenuElement::Upgrades));
    processor->Terminate();
    processor.reset();
    EXPECT_FALSE(T::TutorialStepState::ShouldIgnoreMenu(MenuElement::Upgrades)) << "no gate left behind";
}

// Sends the same menu request twice, first with the entrance selected and then with another
// building. Neither may make the step ready, as the food stand has not restocked.
TEST_F(EventTutorialsTest, AnotherMenuRequestBeforeTheStepStartsClearsTheEntrancesTurn) {
    auto* entrance = Place<Bustlefield::ParkBuildings::Entrance>("entrance_space");
    T::TutorialLevelObjects level;
    level.entrance = entrance;
    Make(TutorialStep::SpaceEntranceUpgrades, level);
    auto* step = dynamic_cast<T::SpaceEntranceUpgradesProcessor*>(processor.get());
    session.SelectBuilding(entrance);
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Upgrades, .switchingMenu = false});
    EXPECT_FALSE(step->SpecialConditionSatisfied()) << "no food stand has restocked yet";
    // The selection is changed before the second request goes out, because the event carries just
    // the menu id and the step has to learn the building from the session.
    session.SelectBuilding(Place<Bustlefield::ParkBuildings::Building>("space_rocket_ride"));
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Upgrades, .switchingMenu = false});
    EXPECT_FALSE(step->SpecialConditionSatisfied());
    EXPECT_FALSE(processor->CanStart());
}

// Shows that the booths queue in the order their events arrive: the step looks at the first one
// and does not skip ahead to a later booth that is ready.
TEST_F(EventTutorialsTest, ThePhotoBoothStepWaitsOnTheFirstBoothShownAndFramesIt) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraZoom> zooms;
    Recorder<GameEvents::TutorialFinished> finished;
    Make(TutorialStep::PhotoBooth);
    auto* step = dynamic_cast<T::PhotoBoothTutorialProcessor*>(processor.get());
    auto* first = Engine::GameObject::Create("Booth1")->AddComponent<Bustlefield::ParkBuildings::PhotoBooth>();
    auto* second = Engine::GameObject::Create("Booth2")->AddComponent<Bustlefield::ParkBuildings::PhotoBooth>();
    auto& bus = EventManager::Instance();
    EXPECT_FALSE(step->HasPhotoBooth());
    // The booth's object is inactive while the event below still reports it as active. The step
    // must therefore check the object itself and not rely on the event's flag.
    first->gameObject()->SetActive(false);
    bus.Raise(GameEvents::PhotoBoothStateChanged{.photoBooth = first, .active = true});
    bus.Raise(GameEvents::PhotoBoothStateChanged{.photoBooth = second, .active = true});
    EXPECT_FALSE(processor->CanStart()) << "an inactive first booth keeps the step waiting";
    // Taking the first booth away moves the second to the front. Its object was active all along,
    // so the step can start at once.
    bus.Raise(GameEvents::PhotoBoothStateChanged{.photoBooth = first, .active = false});
    ASSERT_TRUE(processor->CanStart());
    processor->Start();
    processor->Process();
    // A second frame while the popup is up must not send another request, so the count below stays
    // at one.
    processor->Process();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups.events[0].step, TutorialStep::PhotoBooth);
    Closed(Popup::EmotionsTutorial);
    ASSERT_EQ(finished.size(), 1u);
    // The last zoom is the one to check, since framing the booth sent an earlier one. A size of 0
    // hands the camera back after the step has finished.
    EXPECT_FLOAT_EQ(zooms.events.back().cameraSize, 0.0f);
}

// A popup refused while the step asks (another one is up) leaves the camera
// where the player had it; the step asks again, and frames the booth then.
TEST_F(EventTutorialsTest, ARefusedPhotoBoothStepLeavesTheCameraAndAsksAgain) {
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    Make(TutorialStep::PhotoBooth);
    auto* booth = Engine::GameObject::Create("Booth")->AddComponent<Bustlefield::ParkBuildings::PhotoBooth>();
    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::PhotoBoothStateChanged{.photoBooth = booth, .active = true});
    ASSERT_TRUE(processor->CanStart());
    processor->Start();
    bool refusing = true;
    VEventManager::Subscriptions layer;
    // The refusal reaches the step while its request is still being raised. Camera events sent
    // before the request could not be taken back, so the framing has to wait until the request has
    // returned unrefused.
    layer.Listen<GameEvents::RequestTutorialPopup>(this, "refusing layer", [&](GameEvents::RequestTutorialPopup&) {
        if (refusing) processor->OnPopupNotShown();
    });
    processor->Process();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(moves.size(), 0u) << "a refused step leaves the camera where it is";
    EXPECT_EQ(zooms.size(), 0u);
    refusing = false;
    // The first call asks again and frames the booth, and the second must add nothing. Two
    // requests in all, but one camera move, because the refused request made none.
    processor->Process();
    processor->Process();
    ASSERT_EQ(popups.size(), 2u) << "asked again, once";
    EXPECT_EQ(moves.size(), 1u);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms.events[0].cameraSize, 7.0f);
}

// Adds the start conditions one by one until CanStart turns true, then changes the park alone, and
// last checks that a preview counts only once the step is running.
TEST_F(EventTutorialsTest, TheCollectionStepEndsOnAPreviewAndNeverRunsInTheWinterPark) {
    Recorder<GameEvents::TutorialFinished> finished;
    Make(TutorialStep::CollectionScreen);
    EXPECT_FALSE(processor->IsBlocking());
    // The park id is written directly, as this fixture sets up no park data to go with it.
    players.progress.currentParkId = "main";
    EXPECT_FALSE(processor->CanStart()) << "the mascot box's step comes first";
    players.Complete({TutorialStep::MascotBox});
    // The step asks for a mascot placed from its card: none held (the box unopened, or shards below level 1), it waits.
    auto& mascots = players.progress.mascotProgression;
    mascots.emplace();
    // Three shards are recorded but the level is left unset, so merely having an entry in the map
    // must not count as holding the mascot.
    auto shardsOnly = std::make_shared<Bustlefield::Mascot::MascotProgressionData>();
    shardsOnly->totalShards = 3;
    mascots->insert_or_assign("mascot_panda", shardsOnly);
    EXPECT_FALSE(processor->CanStart()) << "no mascot to place yet";
    // The panda entry stays as it was. One mascot at level 1 among the entries is enough.
    auto held = std::make_shared<Bustlefield::Mascot::MascotProgressionData>();
    held->level = 1;
    mascots->insert_or_assign("mascot_ghost", held);
    EXPECT_TRUE(processor->CanStart());
    players.progress.currentParkId = "winter";
    EXPECT_FALSE(processor->CanStart());
    players.progress.currentParkId = "main";
    // The mascot is null in both previews, so it is the arrival of the event that ends the step
    // and not which mascot is shown.
    EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = nullptr});
    EXPECT_EQ(finished.size(), 0u) << "a preview while waiting changes nothing";
    processor->Start();
    EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = nullptr});
    EXPECT_EQ(finished.size(), 1u);
}

// The placement happens while the step may not start yet, and the event is not repeated. The step
// has to remember the placed object until the collection step is done.
TEST_F(EventTutorialsTest, AMascotPlacedBeforeTheCollectionStepStillStartsThePlacementStep) {
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::RequestTutorialPopup> popups;
    Make(TutorialStep::MascotPlacement);
    auto* mascot = Engine::GameObject::Create("Mascot");
    mascot->transform()->SetPosition({2, 6, 0});
    // The mascot data is null and just the object is given, so the camera target can come from
    // nowhere but the object's position.
    EventManager::Instance().Raise(GameEvents::MascotPlaced{.mascot = nullptr, .placedObject = mascot});
    EXPECT_FALSE(processor->CanStart());
    players.Complete({TutorialStep::CollectionScreen});
    ASSERT_TRUE(processor->CanStart());
    processor->Start();
    processor->Process();
    processor->Process();
    ASSERT_EQ(popups.size(), 1u);
    ASSERT_EQ(moves.size(), 1u);
    // The camera goes to the mascot's own height of 6, with no offset added.
    EXPECT_FLOAT_EQ(moves.events[0].pos.y, 6.0f);
}

}  // namespace
}  // namespace TutorialTests

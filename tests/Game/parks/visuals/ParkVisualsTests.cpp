// The entrance's gate and bus, the per-park swap of a shared level's art and
// the row layout of a building's visible parts.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Engine/DI/Container.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPassNotices.h"
#include "Game/parks/visuals/ParkVisuals.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using namespace Bustlefield::ParksSystem;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// The world is one shared instance, so it is reset on both sides of each test. gtest builds a new
// fixture for each test, so changes to the player's progress do not carry over.
class Visuals : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }
    Visitors::Testing::FakePlayer player;
};

TEST_F(Visuals, TheEntranceWearsThePandaGateWhileThePassRunsElseTheSavedOne) {
    auto* entrance = GameObject::Create("Entrance");
    // The entrance stays inactive until its lists and sprites are filled in and Construct has
    // handed it the player, so activation finds them all set.
    entrance->SetActive(false);
    auto* visuals = entrance->AddComponent<MainEntranceVisuals>();
    std::map<ParkGates, GameObject*> gates;
    for (auto gate : {ParkGates::Normal, ParkGates::Silver, ParkGates::Golden, ParkGates::Panda}) {
        gates[gate] = GameObject::Create("Gate", entrance->transform());
        visuals->m_gatesVisuals.push_back({gate, gates[gate]});
    }
    auto* bus = GameObject::Create("Bus")->AddComponent<Engine::SpriteRenderer>();
    visuals->m_busReder = bus;
    visuals->m_busSprite = "Park/Bus";
    visuals->m_busPandaSprite = "Park/BusPanda";
    visuals->Construct(&player);
    entrance->SetActive(true);
    struct Case {
        bool setupPass, passFinish;
        const char* saved;
        ParkGates shown;
        const char* busSprite;
    };
    // One entrance goes through all the rows in turn, so each row also has to undo the one before.
    // A pass set up and not finished beats the saved Golden gate and repaints the bus. Once it is
    // finished, the saved Silver gate and the plain bus return. An empty or unknown saved id falls
    // back to Normal.
    for (const Case& c : {Case{false, false, "", ParkGates::Normal, "Park/Bus"}, Case{false, false, "Golden", ParkGates::Golden, "Park/Bus"},
                          Case{true, false, "Golden", ParkGates::Panda, "Park/BusPanda"},
                          Case{true, true, "Silver", ParkGates::Silver, "Park/Bus"}, Case{false, false, "Rainbow", ParkGates::Normal, "Park/Bus"}}) {
        SCOPED_TRACE(c.saved);
        player.progress.setupPass = c.setupPass;
        player.progress.passFinish = c.passFinish;
        player.progress.parkGateId = std::string(c.saved);
        visuals->SetGateVisuals();
        // Compares every gate, not just the expected one, so a gate left on from the previous row
        // fails too.
        for (auto& [gate, go] : gates) EXPECT_EQ(go->activeSelf(), gate == c.shown) << static_cast<int>(gate);
        ASSERT_TRUE(bus->sprite());
        EXPECT_EQ(bus->sprite()->name(), c.busSprite);
    }
}

// The season pass's notices as the pass manager raises them.
struct PassNotices : Tasks::IPassNotices {
    // Handed out by reference, so the test invokes the very notices the entrance subscribed to.
    Notice available, finished;
    Notice& PassAvailable() override { return available; }
    Notice& PassCountdownFinished() override { return finished; }
};

TEST_F(Visuals, TheEntranceChangesItsGateWhenThePassStartsAndWhenItsEndIsAcknowledged) {
    auto* entrance = GameObject::Create("Entrance");
    auto* visuals = entrance->AddComponent<MainEntranceVisuals>();
    auto* normal = GameObject::Create("Gate", entrance->transform());
    auto* panda = GameObject::Create("PandaGate", entrance->transform());
    visuals->m_gatesVisuals = {{ParkGates::Normal, normal}, {ParkGates::Panda, panda}};
    // The notices are local to the test and go before TearDown resets the world, so the entrance
    // that listens to them is destroyed by hand further down, while they still exist.
    PassNotices notices;
    Engine::DI::Container container;
    container.Bind<Progress::IPlayerService>().FromInstance(static_cast<Progress::IPlayerService*>(&player));
    container.Bind<Tasks::IPassNotices>().FromInstance(static_cast<Tasks::IPassNotices*>(&notices));
    visuals->InjectFrom(container);
    visuals->SetGateVisuals();
    EXPECT_TRUE(normal->activeSelf());

    // The pass set up while the park shows: the panda gate at once.
    player.progress.setupPass = true;
    // The notice carries no data: the gate is chosen from the player's progress, so the flag has
    // to be set before the notice is invoked.
    notices.available.Invoke();
    EXPECT_TRUE(panda->activeSelf());
    EXPECT_FALSE(normal->activeSelf());
    // Its end acknowledged: the saved gate comes back.
    player.progress.passFinish = true;
    // setupPass is still true here, so passFinish alone ends the panda gate. No gate id was saved
    // in this test, which is why the normal one returns.
    notices.finished.Invoke();
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(panda->activeSelf());

    // A disabled entrance no longer follows the pass.
    visuals->SetEnabled(false);
    // With setupPass true and passFinish false again, a handler that still ran would put the panda
    // gate back. The normal gate staying on shows that none did.
    player.progress.passFinish = false;
    notices.available.Invoke();
    EXPECT_TRUE(normal->activeSelf());
    // Destroyed before the manager: nothing of it is called afterwards.
    GameObject::DestroyImmediate(entrance);
    // There is nothing left to compare: the step passes if both calls return without reaching the
    // destroyed entrance.
    notices.available.Invoke();
    notices.finished.Invoke();
}

TEST_F(Visuals, AnotherParkTakesTheChangesOfItsIdIgnoringCaseAndTheMainParkNone) {
    Visitors::Testing::FakeParks parks;
    auto* tree = GameObject::Create("Tree")->AddComponent<Engine::SpriteRenderer>();
    tree->SetSprite("Park/Tree");
    auto* sign = Engine::UI::CreateUIObject("Sign", nullptr)->AddComponent<Engine::UI::Image>();
    auto* changer = GameObject::Create("Changer")->AddComponent<VisualSpritesChanger>();
    ParkVisualChanges spooky;
    spooky.parkId = "Spooky";
    spooky.spriteRendererToChange.push_back({tree, "Park/DeadTree", Engine::Color(0.5f, 0.5f, 0.5f, 1)});
    spooky.imageComponentToChange.push_back({sign, "", Engine::Color(1, 0, 0, 1)});
    spooky.spriteRendererToChange.push_back({nullptr, "Park/Missing", {}});  // a missing target is skipped
    changer->m_parksToChange = {spooky};

    parks.SetPark("main", {"A"}, {"B"});
    EXPECT_EQ(changer->TryToDoChanges(&parks), nullptr) << "a park of unknown type is not another park";
    parks.parks.TryGet("main")->parkType = ParkType::Main;
    EXPECT_EQ(changer->TryToDoChanges(&parks), nullptr);
    EXPECT_EQ(tree->sprite()->name(), "Park/Tree");

    // The changes are written into the renderers themselves, so the untouched tree had to be
    // checked before this park. The result is null when nothing applies and non-null once a set
    // has been applied.
    parks.SetPark("spooky", {"A"}, {"B"});
    parks.parks.TryGet("spooky")->parkType = ParkType::Special;
    ASSERT_NE(changer->TryToDoChanges(&parks), nullptr);
    EXPECT_EQ(tree->sprite()->name(), "Park/DeadTree");
    EXPECT_EQ(tree->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(sign->color, Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(sign->sprite.empty()) << "no new sprite keeps the old one";

    parks.SetPark("space", {"A"}, {"B"});
    parks.parks.TryGet("space")->parkType = ParkType::Persistent;
    EXPECT_EQ(changer->TryToDoChanges(&parks), nullptr) << "no set for the park: no change";
}

TEST_F(Visuals, ABuildingsVisiblePartsStandInACentredRow) {
    auto* holder = GameObject::Create("Elements");
    holder->SetActive(false);
    auto* row = holder->AddComponent<AttractionElementsPositioner>();
    row->m_offset = {2, 0, 0};
    row->m_buildingId = "ride_carousel";
    std::vector<GameObject*> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(GameObject::Create("Element", holder->transform()));
    // A hidden part takes no place in the row. The three left stand 2 apart around the centre, at
    // -2, 0 and 2, so the third part gets the middle place.
    parts[1]->SetActive(false);
    holder->SetActive(true);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(parts[0]->transform()->localPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(parts[2]->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(parts[3]->transform()->localPosition(), Vector3(2, 0, 0));

    // An upgrade of its building shows another part: the row is laid out again; another building's changes nothing.
    parts[1]->SetActive(true);
    // The second part is already visible, so a new layout would move the first one to -3. It
    // staying at -2 after a whole frame shows the other building's event was ignored.
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
        .buildingId = "ride_teacups", .buildingConfig = nullptr, .moduleId = "", .moduleInfo = nullptr});
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(parts[0]->transform()->localPosition(), Vector3(-2, 0, 0));
    VEventManager::EventManager::Instance().Raise(GameEvents::BuildingUpgraded{
        .buildingId = "ride_carousel", .buildingConfig = nullptr, .moduleId = "", .moduleInfo = nullptr});
    // Laid out at the end of the frame, once the building's own visuals have switched their parts.
    EXPECT_EQ(parts[0]->transform()->localPosition(), Vector3(-2, 0, 0));
    Engine::World::Instance().RunFrame();
    // Four parts 2 apart span 6, so the row runs from -3 to 3, with the inner two at -1 and 1.
    EXPECT_EQ(parts[0]->transform()->localPosition(), Vector3(-3, 0, 0));
    EXPECT_EQ(parts[3]->transform()->localPosition(), Vector3(3, 0, 0));

    // A single active part stands at the centre, whichever it is.
    for (int i : {0, 1, 3}) parts[i]->SetActive(false);
    // Called directly, this lays the row out at once, with no frame to wait for. The remaining
    // part stood at 1 in the row of four and has to move to 0.
    row->UpdatePositions();
    EXPECT_EQ(parts[2]->transform()->localPosition(), Vector3(0, 0, 0));
}

}  // namespace

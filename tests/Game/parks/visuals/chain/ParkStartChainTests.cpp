// A park's start in the running game: the name sign of a first visit, and
// the first crowd a returning player finds already inside.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/ui/widgets/WorldAnchor.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;

namespace {

class ParkStartChain : public TestSupport::InProcessGame {
protected:
    ParkStartChain() : InProcessGame("park-start") {}
    bool LevelUp() {
        return RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000);
    }
    static Engine::Transform* Crowd() {
        auto* layout = Engine::GameObject::Find("ParkLayout");
        return layout ? layout->transform()->Find("Visitors") : nullptr;
    }
    static bool PrePopulationSpawnerGone() {
        auto* layout = Engine::GameObject::Find("ParkLayout");
        return layout && !layout->transform()->Find("PrePopulationSpawner");
    }
};

}  // namespace

TEST_F(ParkStartChain, AFirstVisitIsNamedAfterTheEntranceAndAReturningPlayerFindsAFirstCrowd) {
    {
        Engine::Log::Capture log;
        Launch();
        ASSERT_TRUE(LevelUp());
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto* sign = Engine::GameObject::Find("ParkNameCanvas");
        ASSERT_NE(sign, nullptr);
        auto* name = sign->transform()->Find("Sign/Name")->gameObject()->GetComponent<Engine::UI::Text>();
        ASSERT_TRUE(RunUntil([&] { return !name->text().empty(); }, 600));
        EXPECT_EQ(name->text(), VModules::Localization::Localization::GetTranslation("MAIN_ENTRANCE_TITLE"));
        EXPECT_NE(name->text(), "MAIN_ENTRANCE_TITLE");
        ASSERT_TRUE(player->Progress().currentParkData);
        // Kept as the default, by the title's key: the sign reads it in the language on show.
        EXPECT_EQ(player->Progress().currentParkData->parkName, "MAIN_ENTRANCE_TITLE");

        // The entrance wears the saved (normal) gate only.
        auto* entrance = Engine::GameObject::Find("ParkLayout")->transform()->Find("Entrance");
        ASSERT_NE(entrance, nullptr);
        EXPECT_TRUE(entrance->Find("Gate")->gameObject()->activeSelf());
        for (const char* other : {"SilverGate", "GoldenGate", "PandaGate"})
            EXPECT_FALSE(entrance->Find(other)->gameObject()->activeSelf()) << other;

        // A new player opens the park empty: the spawner announces the end and goes.
        ASSERT_TRUE(RunUntil([] { return PrePopulationSpawnerGone(); }, 600));
        EXPECT_EQ(Crowd()->childCount(), 0);
        EXPECT_FALSE(log.Contains("a first crowd of"));

        // As a player who built the first ride and saw the welcome.
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        done->push_back(Tutorial::TutorialStep::BuildAttraction);
        player->Progress().currentParkData->welcomePopupShown = true;
        player->Save("test");
        RunUntil([] { return false; }, 30);
        Stop();
    }
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(LevelUp());
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(player && player->Progress().currentParkData);
    const int placed = player->Progress().currentParkData->GetPlacedBuildingsCount();
    const int group = 3 * (placed + 1);  // the built-in prePopulationFactor
    ASSERT_TRUE(RunUntil([&] { return Crowd() && Crowd()->childCount() >= group; }, 6000))
        << (Crowd() ? Crowd()->childCount() : -1) << " of " << group;
    EXPECT_TRUE(log.Contains("a first crowd of " + std::to_string(group) + " visitors"));
    ASSERT_TRUE(RunUntil([] { return PrePopulationSpawnerGone(); }, 600));
}

// The bus's looping sound rides with the bus: the sound's object is on only
// while the bus shows, and then sits where the bus is, as it drives up and off.
TEST_F(ParkStartChain, TheBusSoundRidesWithTheBus) {
    Launch();
    ASSERT_TRUE(LevelUp());
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    auto* entrance = Engine::GameObject::Find("ParkLayout")->transform()->Find("Entrance");
    ASSERT_NE(entrance, nullptr);
    auto* sound = entrance->Find("BusSound");
    auto* bus = entrance->Find("EntranceBuilding/Bus");
    ASSERT_TRUE(sound && bus);
    ASSERT_TRUE(RunUntil([&] { return sound->gameObject()->activeSelf(); }, 6000)) << "the bus never came";
    // The bus's drive runs after the frame's updates: the sound is where the bus stood a frame before at most.
    std::vector<float> seen;
    Engine::Vector3 before = bus->position();
    for (int i = 0; i < 600 && sound->gameObject()->activeSelf(); ++i) {
        Engine::World::Instance().RunFrame();
        if (!sound->gameObject()->activeSelf()) break;
        const auto at = sound->position(), busAt = bus->position();
        const bool now = std::abs(at.x - busAt.x) < 1e-3f && std::abs(at.y - busAt.y) < 1e-3f;
        const bool lastFrame = std::abs(at.x - before.x) < 1e-3f && std::abs(at.y - before.y) < 1e-3f;
        ASSERT_TRUE(now || lastFrame) << "frame " << i << ": sound at " << at.x << ", " << at.y << ", bus at " << busAt.x
                                      << ", " << busAt.y;
        if (seen.empty() || std::abs(seen.back() - busAt.x) > 1e-3f) seen.push_back(busAt.x);
        before = busAt;
    }
    EXPECT_GT(seen.size(), 2u) << "the bus stood still the whole time: nothing shows the sound following it";
}

// A closed area announces what it brings: the second area's label over the
// hidden cinema names it and how many expansions it takes, and goes once the
// area is bought and the cinema stands there.
TEST_F(ParkStartChain, TheSecondAreasLabelAnnouncesItsCinemaUntilTheAreaIsBought) {
    Launch();
    ASSERT_TRUE(LevelUp());
    Engine::World::Instance().RunFrames(10);
    auto* area = Engine::GameObject::Find("ParkLayout")->transform()->Find("Areas/Area 2");
    ASSERT_NE(area, nullptr);
    auto* label = area->Find("PreviewLabels/CinemaPreview");
    auto* cinema = area->Find("CinemaMR");
    ASSERT_TRUE(label && cinema);
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->Progress().currentParkData->IsAreaUnlocked("main_area_2"));
    ASSERT_TRUE(label->gameObject()->activeInHierarchy()) << "the closed area shows its label";
    EXPECT_FALSE(cinema->gameObject()->activeSelf());

    struct Texts {
        const char* title;
        const char* unlock;
    };
    const std::map<std::string, Texts> texts{{"English", {"Cinema", "Expand 2 times to unlock"}},
                                             {"Chinese Simplified", {"电影院", "扩建2次后解锁"}}};
    const auto language = VModules::Localization::Localization::language();
    ASSERT_TRUE(language && texts.count(language->name)) << "a language this test does not know";
    auto text = [&](const char* child) { return label->Find(child)->gameObject()->GetComponent<Engine::UI::Text>()->text(); };
    EXPECT_EQ(text("Title"), texts.at(language->name).title);
    EXPECT_EQ(text("Unlock"), texts.at(language->name).unlock);
    // It stands over the cinema's place.
    auto* anchor = label->gameObject()->GetComponent<UIWidgets::WorldAnchoredElement>();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->m_anchor.Get(), cinema->gameObject());

    player->Progress().currentParkData->UnlockArea("main_area_2");
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ParkExpanded{.level = 2, .id = "main_area_2", .isDefaultExpansion = false, .actionTarget = nullptr});
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "the bought area's label goes";
    EXPECT_TRUE(cinema->gameObject()->activeSelf()) << "and the cinema stands there";
}

// The carousel dresses by its evolution, and its flags stand in a row centred
// over it: one flag at the first evolution, three after the second.
TEST_F(ParkStartChain, TheCarouselsFlagsStandInACentredRowThatGrowsWithItsEvolution) {
    Launch();
    ASSERT_TRUE(LevelUp());
    Engine::World::Instance().RunFrames(10);
    ParkBuildings::Attraction* carousel = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* ride = go->GetComponent<ParkBuildings::Attraction>(); ride && ride->GetBuildingId() == "ride_carousel") carousel = ride;
    ASSERT_NE(carousel, nullptr);
    auto* evolution = carousel->transform()->Find("Evolution");
    ASSERT_NE(evolution, nullptr);
    auto active = [&](const char* path) { return evolution->Find(path)->gameObject()->activeSelf(); };
    auto x = [&](const char* path) { return evolution->Find(path)->localPosition().x; };
    EXPECT_TRUE(active("Canopy")) << "the first evolution's canopy";
    EXPECT_TRUE(active("Flags/Flag 1"));
    EXPECT_FALSE(active("Flags/Flag 2"));
    EXPECT_FLOAT_EQ(x("Flags/Flag 1"), 0) << "a single flag stands in the middle";

    auto* players = Project<Progress::IPlayerService>();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_TRUE(players && catalogue);
    auto second = catalogue->GetEvolutionByLevel("ride_carousel", 2);
    ASSERT_NE(second, nullptr);
    players->Progress().currentParkData->GetBuildingData("ride_carousel")->evolutionLevel = 2;
    VEventManager::EventManager::Instance().Raise(
        GameEvents::EvolutionFinished{.buildingId = "ride_carousel", .evolutions = {second.get()}});
    Engine::World::Instance().RunFrames(2);  // the row is laid out once the frame's switches are done
    EXPECT_TRUE(active("Grand Canopy"));
    EXPECT_FALSE(active("Canopy"));
    for (const char* flag : {"Flags/Flag 1", "Flags/Flag 2", "Flags/Flag 3"}) EXPECT_TRUE(active(flag)) << flag;
    EXPECT_FLOAT_EQ(x("Flags/Flag 1"), -0.6f);
    EXPECT_FLOAT_EQ(x("Flags/Flag 2"), 0);
    EXPECT_FLOAT_EQ(x("Flags/Flag 3"), 0.6f);
}

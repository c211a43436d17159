// Visitor conditions and kinds in the running game: the start-up chain run
// in-process into the main park. Visitors buy popcorn and eat it up, a
// visitor made sick vomits and shows its emotion arrows, and an alien the
// entrance spawner sends in splits in two through the level's cloner.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/ParkData.h"
#include "Game/visitors/conditions/VisitorConditions.h"
#include "Game/visitors/kinds/VisitorKinds.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "Game/visitors/visuals/EmotionVisuals.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

class ConditionsChain : public TestSupport::InProcessGame {
protected:
    ConditionsChain() : InProcessGame("conditions") {}

    std::vector<Visitors::VisitorGeneric*> Crowd() const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* root : {m_crowd, m_cloner})
            if (root)
                for (auto* child : root->children())
                    if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>();
                        v && child->gameObject()->activeSelf())
                        out.push_back(v);
        return out;
    }
    Visitors::VisitorSpawner* Start() {
        Launch();
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }))
            return nullptr;
        m_layout = Level()->Resolve<ParksSystem::ParkLayout>();
        if (!m_layout) return nullptr;
        m_crowd = m_layout->transform()->Find("Visitors");
        if (auto* cloner = Engine::GameObject::Find("VisitorCloner")) m_cloner = cloner->transform();
        if (!InProcessGame::OpenTheEntrance(m_layout)) return nullptr;
        auto* spawner = m_layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }

    ParksSystem::ParkLayout* m_layout = nullptr;
    Engine::Transform* m_crowd = nullptr;
    Engine::Transform* m_cloner = nullptr;
};

}  // namespace

TEST_F(ConditionsChain, VisitorsEatThePopcornTheyBuyAndASickVisitorVomitsWithItsArrowsShowing) {
    Engine::Log::Capture log;
    auto* spawner = Start();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(m_cloner, nullptr) << "the level places its visitor cloner";
    auto* stand = m_layout->transform()->Find("Areas/Area 1/Services")->gameObject()->GetComponentInChildren<ParkBuildings::FoodStand>();
    ASSERT_NE(stand, nullptr);

    // Someone buys popcorn, walks on eating it, and finishes it.
    Visitors::VisitorGeneric* eater = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            if (v->CurrentFood() == Visitors::Food::Popcorn) eater = v;
        return eater != nullptr;
    }, 60 * 240));
    auto* conditions = eater->FindAddOn<Visitors::VisitorConditions>();
    ASSERT_NE(conditions, nullptr) << "the visitor template carries its conditions";
    EXPECT_TRUE(eater->IsSlowedDown());
    Engine::Ref<Visitors::VisitorGeneric> eaterRef(eater);
    ASSERT_TRUE(RunUntil([&] { return !eaterRef || !eaterRef->HasFood() || conditions->FoodTimer() <= 0; }, 60 * 60));
    if (eaterRef) {
        EXPECT_FALSE(eaterRef->HasFood());
    }

    // A visitor made sick vomits after the configured delay and shows the change of its mood.
    Visitors::VisitorGeneric* sick = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            if (!v->IsQueued() && v->GetMood() && v->FindAddOn<Visitors::VisitorEmotionVisuals>()) sick = v;
        return sick != nullptr;
    }, 60 * 60));
    sick->GetMood()->AddValue(Visitors::MoodComponent::Fun, 0);
    sick->GetMood()->SetValue(Visitors::MoodComponent::Nausea, 100, false, true);
    EXPECT_EQ(sick->GetMood()->GetCriticalState(), Visitors::EmotionCriticalState::Sick);
    EXPECT_GE(sick->FindAddOn<Visitors::VisitorEmotionVisuals>()->ArrowsShown(), 1);
    Engine::Ref<Visitors::VisitorGeneric> sickRef(sick);
    auto* sickConditions = sick->FindAddOn<Visitors::VisitorConditions>();
    // A visitor off the screen drops its time, so the sickness would never
    // come to a head if the chosen one walked out of view: keep every
    // visitor's clock running while this one is watched.
    struct KeepOffScreenTime {
        bool was = Visitors::VisitorGeneric::skipExtraFrames;
        KeepOffScreenTime() { Visitors::VisitorGeneric::skipExtraFrames = false; }
        ~KeepOffScreenTime() { Visitors::VisitorGeneric::skipExtraFrames = was; }
    } keepTime;
    EXPECT_TRUE(RunUntil([&] { return !sickRef || sickConditions->PukeTimes() > 0; }, 60 * 60));
    if (sickRef) {
        EXPECT_EQ(sickConditions->PukeTimes(), 1);
    }
    bool logged = false;
    for (auto& line : log.Lines()) logged |= line.text.find("vomits") != std::string::npos;
    EXPECT_TRUE(logged || !sickRef);
}

TEST_F(ConditionsChain, AnAlienFromTheEntranceSpawnerSplitsThroughTheLevelsCloner) {
    auto* spawner = Start();
    ASSERT_NE(spawner, nullptr);
    // The alien kind as the space park's spawner lists it, recruited now.
    spawner->m_specialVisitors.push_back({"Alien", Visitors::SpawnTemplate("Visitors/Alien")});
    EventManager::Instance().Raise(GameEvents::RecruitmentNewVisitorEvent{.visitorId = "Alien"});
    Visitors::VisitorAlien* alien = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            if (auto* a = dynamic_cast<Visitors::VisitorAlien*>(v); a && !a->IsQueued() && a->GetMood()) alien = a;
        return alien != nullptr;
    }, 60 * 120));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto* park = player->Progress().currentParkData.get();
    ASSERT_NE(park, nullptr);
    const int before = park->aliensDuplicated;
    auto* cloner = m_cloner->gameObject()->GetComponent<Visitors::VisitorCloner>();
    ASSERT_NE(cloner, nullptr);

    alien->GetMood()->AddValue(Visitors::MoodComponent::Fun, 0);
    alien->GetMood()->SetValue(Visitors::MoodComponent::Fullness, 100);
    if (alien->GetMood()->GetValue(Visitors::MoodComponent::Fullness) < 0)
        alien->Duplicate();  // a park without the Fullness emotion: the developer button
    EXPECT_TRUE(alien->IsSplitting());
    Engine::Ref<Visitors::VisitorGeneric> alienRef(alien);
    ASSERT_TRUE(RunUntil([&] { return cloner->ClonesMade() > 0 || !alienRef; }, 60 * 60));
    EXPECT_EQ(cloner->ClonesMade(), 1);
    EXPECT_EQ(park->aliensDuplicated, before + 1);
    int aliens = 0;
    for (auto* v : Crowd()) aliens += dynamic_cast<Visitors::VisitorAlien*>(v) != nullptr;
    EXPECT_GE(aliens, 2);
}

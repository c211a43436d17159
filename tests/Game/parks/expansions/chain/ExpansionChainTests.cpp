// Buying an area of the main park in the running game: the start-up chain run
// in-process as the executable runs it, into the main park's level file, with
// the expand button and the price plate pressed through SDL's mouse events.
// The purchase survives a restart, and the next area's price is the one
// scaled by the areas already bought.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Game/actions/ExpandArea.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/widgets/Toggles.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using VEventManager::EventManager;

namespace {

class ExpansionChain : public TestSupport::InProcessGame {
protected:
    ExpansionChain() : InProcessGame("expansion") {}
    void Launch() { InProcessGame::Launch(/*window=*/true); }
    template <class T>
    static T* FindInScenes() {
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* c = go->GetComponent<T>()) return c;
        return nullptr;
    }
    static ParksSystem::ParkLayout* Layout() { return FindInScenes<ParksSystem::ParkLayout>(); }
    static ParksSystem::ExitGate* GateOf(const std::string& areaId) {
        auto* layout = Layout();
        auto* chunk = layout ? layout->FindChunk(areaId) : nullptr;
        return chunk && chunk->m_exitGate ? chunk->m_exitGate->GetComponent<ParksSystem::ExitGate>() : nullptr;
    }
    static ParksSystem::ParkExpansionUIPlate* Plate() { return FindInScenes<ParksSystem::ParkExpansionUIPlate>(); }
    bool LevelUp() {
        return RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Layout() && GateOf("main_area_1"); });
    }
    static std::string Shown(const Engine::UI::Text* text) { return text ? text->PlainText() : std::string(); }
};

}  // namespace

TEST_F(ExpansionChain, AGoldRichPlayerBuysTheSecondAreaFromTheGateAndKeepsItAfterARestart) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(LevelUp());
    Engine::World::Instance().RunFrames(5);
    auto* players = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(players && ledger);
    auto* gate = GateOf("main_area_1");
    ASSERT_NE(gate, nullptr);
    auto* button = gate->m_expandButtonRight;
    ASSERT_NE(button, nullptr);

    // A new player has not opened an attraction yet: no expand button anywhere.
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gate->m_canvasGo->activeSelf());
    players->Progress().completedTutorials->push_back(Tutorial::TutorialStep::OpenAttraction);
    EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = Tutorial::TutorialStep::OpenAttraction});
    ASSERT_TRUE(button->gameObject()->activeInHierarchy());
    // Area 1 has only a right neighbour: its right button offers area 2, the exit stays.
    EXPECT_FALSE(gate->m_expandButtonTop->gameObject()->activeSelf());
    EXPECT_FALSE(gate->m_expandButtonLeft->gameObject()->activeSelf());
    EXPECT_TRUE(gate->m_exitGroup->activeSelf());
    ASSERT_NE(button->Target(), nullptr);
    EXPECT_EQ(button->Target()->Id, "main_area_2");
    const int64_t price = button->Target()->Price();
    EXPECT_EQ(price, 1000);
    EXPECT_EQ(Shown(button->m_priceText), NumbersFormatter::ToKMB(price));

    // Red while the player cannot afford it, white once the balance reaches it.
    const int64_t start = ledger->GetCurrency(Currency::Gold);
    ASSERT_LT(start, price);
    EXPECT_EQ(button->m_priceText->color, Engine::Color(1.f, 0.45f, 0.4f, 1));
    ledger->ChangeCurrencyValue(Currency::Gold, price - start, Currencies::CurrencyReason::Cheat);
    EXPECT_EQ(button->m_priceText->color, Engine::Color(1, 1, 1, 1));
    ledger->ChangeCurrencyValue(Currency::Gold, 2500, Currencies::CurrencyReason::Cheat);
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    const int64_t stars = ledger->GetCurrency(Currency::Star);

    // The tap opens the plate over the previewed area.
    Engine::World::Instance().RunFrames(2);  // the button stands over its anchor
    ClickUI(button->gameObject());
    auto* plate = Plate();
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->gameObject()->activeInHierarchy());
    EXPECT_TRUE(plate->ShowingPreview());
    EXPECT_TRUE(Layout()->IsParkExpansionPreview);
    EXPECT_EQ(Shown(plate->m_priceText), NumbersFormatter::ToKMB(price));
    EXPECT_EQ(plate->ExpansionCost(), price);
    // The confirm can lead somewhere: its parts show it ready.
    auto* confirm = dynamic_cast<UIWidgets::CustomButton*>(plate->m_confirmButton);
    ASSERT_NE(confirm, nullptr) << "the level's confirm restyles its parts";
    Engine::World::Instance().RunFrames(1);
    auto* glyph = confirm->transform()->Find("Glyph")->GetComponent<Engine::UI::Image>();
    auto* polygon = confirm->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    ASSERT_TRUE(glyph && polygon);
    EXPECT_TRUE(confirm->Interactable());
    EXPECT_EQ(confirm->m_interactableElements.size(), 4u);  // the shadow, the glyph, the label and the price
    EXPECT_EQ(glyph->sprite, "Glyphs/1F3D7");
    EXPECT_EQ(plate->m_confirmLabel->color, Engine::Color(1, 1, 1, 1));
    const Engine::Color readyShadow = polygon->GetShadowSettings().m_color;
    EXPECT_TRUE(polygon->GetShadowSettings().hasShadow());
    auto* area2 = button->Target();
    ASSERT_NE(area2, nullptr);

    // Confirm pays, opens the area and closes the plate.
    ClickUI(plate->m_confirmButton->gameObject());
    EXPECT_FALSE(plate->gameObject()->activeSelf());
    EXPECT_TRUE(players->Progress().currentParkData->IsAreaUnlocked("main_area_2"));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold - price);
    EXPECT_EQ(ledger->GetCurrency(Currency::Star), stars + Actions::ExpandArea::kStarsPerMainExpansion);
    EXPECT_FALSE(Layout()->IsParkExpansionPreview);
    // The area's bandstand comes with it; area 1's button gives way, area 2's offers area 3 at the scaled price.
    auto* bandstand = Layout()->FindChunk("main_area_2")->transform()->Find("Bandstand");
    ASSERT_NE(bandstand, nullptr);
    EXPECT_TRUE(bandstand->gameObject()->activeSelf());
    EXPECT_FALSE(button->gameObject()->activeSelf());
    auto* next = GateOf("main_area_2")->m_expandButtonRight;
    ASSERT_TRUE(next->gameObject()->activeInHierarchy());
    EXPECT_EQ(next->Target()->Id, "main_area_3");
    EXPECT_EQ(next->Target()->Price(), 5000);  // 4,000 on the ladder's second step, 1.25
    EXPECT_EQ(Shown(next->m_priceText), NumbersFormatter::ToKMB(5000));

    // A plate brought up again for the area now open can lead nowhere: the confirm is greyed in
    // all its parts at once and a tap on it pays nothing.
    EventManager::Instance().Raise(GameEvents::ParkPreviewExpansionEvent{.fromParkExpansionInfo = nullptr, .toParkExpansionInfo = area2, .exitButton = nullptr});
    ASSERT_TRUE(plate->gameObject()->activeInHierarchy());
    EXPECT_FALSE(confirm->Interactable());
    EXPECT_EQ(glyph->sprite, "Glyphs/1F512");
    EXPECT_EQ(plate->m_confirmLabel->color, Engine::Color(0.6f, 0.6f, 0.6f, 1));
    EXPECT_EQ(plate->m_priceText->color, Engine::Color(0.6f, 0.6f, 0.6f, 1));
    EXPECT_NE(polygon->GetShadowSettings().m_color, readyShadow);
    EXPECT_TRUE(polygon->GetShadowSettings().hasShadow());  // only its colour changes
    ClickUI(confirm->gameObject());
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold - price);
    plate->Cancel();
    EXPECT_FALSE(plate->gameObject()->activeSelf());

    // After a restart the area is still open and area 3 keeps its scaled price.
    Stop();
    Launch();
    ASSERT_TRUE(LevelUp());
    Engine::World::Instance().RunFrames(5);
    players = Project<Progress::IPlayerService>();
    ledger = Project<Currencies::IPlayerCurrencyManager>();
    EXPECT_TRUE(players->Progress().currentParkData->IsAreaUnlocked("main_area_2"));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold - price);
    EXPECT_TRUE(Layout()->FindChunk("main_area_2")->transform()->Find("Bandstand")->gameObject()->activeSelf());
    next = GateOf("main_area_2")->m_expandButtonRight;
    ASSERT_TRUE(next->gameObject()->activeInHierarchy());
    ASSERT_NE(next->Target(), nullptr);
    EXPECT_EQ(next->Target()->Price(), 5000);
    EXPECT_EQ(Shown(next->m_priceText), NumbersFormatter::ToKMB(5000));
    EXPECT_FALSE(GateOf("main_area_1")->m_expandButtonRight->gameObject()->activeSelf());
}

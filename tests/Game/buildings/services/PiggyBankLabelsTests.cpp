// The piggy bank's labels (its gems and tier over a dark plate) stand on a
// screen canvas over the jar: they only tell, so a tap on them reaches what
// lies under, such as the build menu's close when the park is moved under it.
#include <gtest/gtest.h>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/services/PiggyBank.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class PiggyBankLabels : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        WindowOptions o;
        o.headless = true;
        o.width = 540;
        o.height = 960;
        Window::Open(o);
        SetScreenSize({0, 0});
        EventSystem::Current().Reset();
    }
    void TearDown() override {
        World::Instance().Reset();
        Window::CloseMain();
    }
};

TEST_F(PiggyBankLabels, ATapOnTheLabelsReachesTheControlUnderThem) {
    Canvas* hud = CreateCanvas("HUD", 0);
    Canvas* labels = CreateCanvas("ParkLabels", 10);
    GameObject* jar = GameObject::Create("piggy_bank");
    jar->SetActive(false);
    auto* piggy = jar->AddComponent<Bustlefield::Shops::PiggyBank>();
    piggy->m_canvas = labels->gameObject();
    jar->SetActive(true);  // its labels are built on the canvas

    GameObject* built = nullptr;
    for (GameObject* go : World::Instance().AllObjects())
        if (go->name() == "PiggyBankLabels") built = go;
    ASSERT_NE(built, nullptr);
    const Vector2 centre = built->GetComponent<RectTransform>()->ScreenRect().center();

    // A HUD control right under the labels' middle.
    GameObject* close = CreateUIObject("Close", hud->transform());
    auto* rect = close->GetComponent<RectTransform>();
    rect->sizeDelta = {300, 200};
    close->AddComponent<Image>();
    ASSERT_TRUE(rect->ScreenRect().Contains(centre));
    EXPECT_EQ(EventSystem::Current().Raycast(centre), close);
}

}  // namespace

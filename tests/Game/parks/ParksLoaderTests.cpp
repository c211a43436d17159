// The parks loader's park popups and the view factory's popup lists, on a
// popup controller of their own (the switches run in the chain tests).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/World.h"
#include "Game/parks/ParksServices.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/ui/PopupControllers.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Popups::Popup;

namespace {

// Both entries carry the id "spooky", so a lookup that merged them would find three popups and one
// that took the last would find only Popups/Other.
std::shared_ptr<ParksSystem::ParksPopupProviderSettings> Popups2() {
    auto settings = std::make_shared<ParksSystem::ParksPopupProviderSettings>();
    settings->popupsData.push_back({"spooky", {{Popup::SpecialParkWelcome, "Popups/SpookyWelcome"},
                                               {Popup::SpecialParkResults, "Popups/SpookyResults"}}});
    settings->popupsData.push_back({"spooky", {{Popup::SpecialParkGoals, "Popups/Other"}}});  // a second entry is never used
    return settings;
}

// The four null arguments of the factory and the three of the loader leave only the popup settings
// and the controller to work with, so tests here must stay on paths that need nothing else.
class ParksLoaderPopups : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        auto* go = Engine::GameObject::Create("GamePopups");
        controller = go->AddComponent<Popups::PopupController>();
        factory = std::make_unique<ParksSystem::ParksViewFactory>(nullptr, nullptr, nullptr, nullptr, Popups2());
        // The loader gets plain pointers to the factory and the controller, while the fixture
        // keeps the factory in its own unique_ptr. Build the factory first and keep it alive as
        // long as the loader.
        loader = std::make_unique<ParksSystem::ParksLoader>(nullptr, nullptr, nullptr, factory.get(), controller);
    }
    void TearDown() override {
        // The loader goes before the world is reset, because it was given a pointer to a
        // controller that lives on a game object of that world.
        loader.reset();
        Engine::World::Instance().Reset();
    }
    Popups::PopupController* controller = nullptr;
    std::unique_ptr<ParksSystem::ParksViewFactory> factory;
    std::unique_ptr<ParksSystem::ParksLoader> loader;
};

}  // namespace

TEST_F(ParksLoaderPopups, TheFirstListOfAParkIsUsedAndAParkWithoutOneHasNone) {
    const auto* data = factory->GetParkPopupsData("spooky");
    // An ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->popups.size(), 2u);
    EXPECT_EQ(factory->GetParkPopupsData("main"), nullptr);
    // Without a configured park there is no template to clone.
    EXPECT_EQ(factory->CreateParkButtonElement("spooky"), nullptr);
    EXPECT_EQ(factory->CreateParkLoadingElement("spooky"), nullptr);
}

TEST_F(ParksLoaderPopups, ParkPopupsComeAndGoAndAWaitingUnloadWaitsForTheNextHiddenPopup) {
    bool loaded = false;
    loader->LoadParkUI("spooky", [&] { loaded = true; });
    // Checked straight after the call with no frame run, so the callback has to come within
    // LoadParkUI itself.
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(controller->ContainsPopupInfo({Popup::SpecialParkWelcome, "Popups/SpookyWelcome"}));
    EXPECT_TRUE(controller->ContainsPopupInfo({Popup::SpecialParkResults, "Popups/SpookyResults"}));
    EXPECT_FALSE(controller->ContainsPopupInfo({Popup::SpecialParkGoals, "Popups/Other"}));
    loader->LoadParkUI("main", nullptr);  // no list: nothing, and no callback needed

    int first = 0, second = 0;
    loader->UnloadParkUI("spooky", [&] { ++first; }, true);
    loader->UnloadParkUI("spooky", [&] { ++second; }, true);  // replaces the remembered callback
    EXPECT_TRUE(controller->ContainsPopupInfo({Popup::SpecialParkWelcome, "Popups/SpookyWelcome"}));
    // Shop is not one of the park's popups: the waiting unload goes by a popup being hidden, not
    // by which one.
    VEventManager::EventManager::Instance().Raise(Popups::PopupStatusHidden{.type = Popup::Shop});
    EXPECT_FALSE(controller->ContainsPopupInfo({Popup::SpecialParkWelcome, "Popups/SpookyWelcome"}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Heard once: a later hidden popup changes nothing.
    VEventManager::EventManager::Instance().Raise(Popups::PopupStatusHidden{.type = Popup::Shop});
    EXPECT_EQ(second, 1);

    // Without waiting it completes at once.
    loader->LoadParkUI("spooky", nullptr);
    loader->UnloadParkUI("spooky", [&] { ++first; }, false);
    // The count goes from 0 to 1 here, so the callback replaced earlier was not run late either.
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(controller->ContainsPopupInfo({Popup::SpecialParkResults, "Popups/SpookyResults"}));
}

TEST(VisualColorChanger, ReadsHtmlColoursAndRefusesOthers) {
    Engine::Color c;
    ASSERT_TRUE(ParksSystem::VisualColorChanger::ParseHtmlColor("#B9A8D8", c));
    // B9 is 11 * 16 + 9 = 185. Six digits give no alpha, which then reads as 1.
    EXPECT_NEAR(c.r, 185 / 255.f, 1e-6);
    EXPECT_NEAR(c.a, 1.f, 1e-6);
    ASSERT_TRUE(ParksSystem::VisualColorChanger::ParseHtmlColor("#ff000080", c));
    // The last pair is alpha: hex 80 is 128, about 0.502.
    EXPECT_NEAR(c.a, 128 / 255.f, 1e-6);
    // Among these are a missing hash, five and seven digits, and G, which is no hex digit.
    for (const char* bad : {"", "#", "B9A8D8", "#B9A8D", "#GG0000", "#B9A8D8F"}) EXPECT_FALSE(ParksSystem::VisualColorChanger::ParseHtmlColor(bad, c)) << bad;
}

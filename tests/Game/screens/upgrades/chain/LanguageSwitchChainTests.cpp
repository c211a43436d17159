// The settings' language button in the running game, tapped where the player
// taps it, both ways: the park's screens read the language just chosen, those
// open across the switch (the park's sign, the HUD, the build menu's cards under
// the settings), those opened after it (the upgrade panel and the build menu's
// tabs, built once and shown again) and a popup made while the settings loaded.
//
// BF_LANGUAGE_SWITCH_SHOT=<prefix> keeps a picture of the panel after each switch (<prefix>-en.png, <prefix>-zh-CN.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Engine/Window/Window.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/SettingsData.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/economy/shop/ShopTiles.h"
#include "Game/economy/VisualRewardElement.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;

namespace {

class LanguageSwitchChain : public TestSupport::InProcessGame {
protected:
    LanguageSwitchChain() : InProcessGame("language-switch") {}
    ~LanguageSwitchChain() override { Engine::Assets::Catalogue::SetFramesPerLoad(1); }

    // The opened main park on a device slow to load its screens (30 frames each, until the test
    // ends), and the main menu's settings button tapped: true while the settings are still loading.
    bool TapTheSettingsWhileTheyLoad() {
        Launch(true);
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        if (!OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>())) return false;
        Engine::World::Instance().RunFrames(30);
        Engine::Assets::Catalogue::SetFramesPerLoad(30);
        Engine::GameObject* go = nullptr;
        ClickUI(Engine::GameObject::Find("MenuButton"));
        if (!RunUntil([&] { return (go = Shown("SettingsButton")) != nullptr; }, 500)) return false;
        ClickUI(go);
        return Shown("SettingsPopup") == nullptr;
    }

    ParkBuildings::Attraction* Carousel() {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == "ride_carousel" && ride->IsInitialized()) return ride;
        return nullptr;
    }
    // A player past every tutorial step whose welcome and offers were seen in earlier runs, in the
    // window: nothing opens by itself over the screens the test reads.
    bool LaunchAReturningPlayer() {
        auto started = [&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); };
        Launch();
        if (!RunUntil(started, 6000)) return false;
        auto* player = Project<Progress::IPlayerService>();
        auto& done = player->Progress().completedTutorials;
        if (!done) done.emplace();
        for (auto step : Tutorial::TutorialController::TutorialSteps())
            if (!Progress::ListContains(done, step)) done->push_back(step);
        player->Progress().parkAvailableToBuySignShowed = true;
        player->Progress().currentParkData->welcomePopupShown = true;
        MarkOffersShown();
        player->Save("test", false);
        Stop();
        Launch(true);
        return RunUntil(started, 6000);
    }
    static Menu::UpgradeMenu* OpenPanel() {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        auto* menu = go ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu && go->activeInHierarchy() ? menu : nullptr;
    }
    static Engine::GameObject* Shown(const char* name) {
        auto* go = Engine::GameObject::Find(name);
        return go && go->activeInHierarchy() ? go : nullptr;
    }
    // The player's taps: the menu, its settings, the language button, the settings' close, the menu's close.
    std::string TapTheLanguageButton() {
        Engine::GameObject* go = nullptr;
        ClickUI(Engine::GameObject::Find("MenuButton"));
        if (!RunUntil([&] { return (go = Shown("SettingsButton")) != nullptr; }, 500)) return "no settings button";
        ClickUI(go);
        if (!RunUntil([&] { return (go = Shown("LanguageButton")) != nullptr; }, 500)) return "no language button";
        Engine::World::Instance().RunFrames(30);
        ClickUI(go);
        Engine::World::Instance().RunFrames(2);
        auto* settings = Shown("SettingsPopup");
        auto* close = settings ? settings->transform()->Find("Panel/CloseButton") : nullptr;
        if (!close) return "no close on the settings";
        ClickUI(close->gameObject());
        if (!RunUntil([&] { return !Shown("SettingsPopup"); }, 600)) return "the settings stayed";
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
        Engine::World::Instance().RunFrames(90);  // the countdowns tick once a second
        return "";
    }
    // Every shown text under the object that holds words, in drawing order.
    static std::vector<std::string> Words(Engine::GameObject* root) {
        std::vector<std::string> words;
        for (auto* text : root->GetComponentsInChildren<Engine::UI::Text>()) {
            const std::string plain = text->PlainText();
            if (text->gameObject()->activeInHierarchy() &&
                std::any_of(plain.begin(), plain.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); }))
                words.push_back(plain);
        }
        return words;
    }
    static bool HasChinese(const std::string& plain) {
        return std::any_of(plain.begin(), plain.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xE4 && b <= 0xE9;  // UTF-8 lead bytes of U+4E00 to U+9FFF
        });
    }
};

}  // namespace

TEST_F(LanguageSwitchChain, TheParkScreensReadTheLanguageTheSettingsButtonChoseBothWays) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    ParkBuildings::Attraction* carousel = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (carousel = Carousel()) != nullptr; }, 3000));
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return carousel->IsWorking(); }, 3000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto openCarousel = [&]() -> Menu::UpgradeMenu* {
        if (auto* session = RunSession()) session->SetInterfaceActive(false);
        auto* cam = Engine::Camera::main();
        const auto screen = cam->WorldToScreenPoint(carousel->transform()->position());
        Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
        if (!RunUntil([&] { return OpenPanel() != nullptr; }, 600)) return nullptr;
        Engine::World::Instance().RunFrames(10);
        return OpenPanel();
    };
    auto closePanel = [&](Menu::UpgradeMenu* menu) {
        ClickUI(menu->transform()->Find("Close")->gameObject());
        RunUntil([&] { return OpenPanel() == nullptr; }, 600);
        Engine::World::Instance().RunFrames(30);
    };
    struct Case {
        const char* languageId;
        std::vector<std::string> panel;  // the carousel's upgrade panel, in drawing order
        const char* sign;                 // the park's name on its sign: the default, in the language on show
        std::vector<std::string> tabs;    // the build menu's tab captions, sorted
    };
    const std::vector<Case> cases = {
        {"en",
         {"Grand Carousel", "Lv.5", "Common", "Income/m", "60/m", "Ticket", "Seats", "Ride speed", "Entertainer",
          "Waiting time", "Evolve", "Close"},
         "Sunny Park", {"Attractions", "Decorations", "Services"}},
        {"zh-CN", {"豪华旋转木马", "Lv.5", "普通", "收入/分", "60/分", "门票", "座位", "乘坐速度", "表演者", "等待时间", "升级", "关闭"},
         "阳光乐园", {"服务", "游乐设施", "装饰"}},
    };
    // The build menu opened from the main menu, as the player opens it: its tabs' captions.
    auto tabCaptions = [&] {
        std::vector<std::string> captions;
        ClickUI(Engine::GameObject::Find("MenuButton"));
        Engine::GameObject* build = nullptr;
        if (!RunUntil([&] { return (build = Shown("BuildButton")) != nullptr; }, 500)) return captions;
        ClickUI(build);
        auto* go = Engine::GameObject::Find("MenuTabsBuildingController");
        auto* controller = go ? go->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        if (!controller || !RunUntil([&] { return controller->ActiveMenuElement().has_value(); }, 200)) return captions;
        Engine::World::Instance().RunFrames(10);
        for (auto* o : Engine::World::Instance().AllObjects()) {
            auto* text = o->GetComponent<Engine::UI::Text>();
            const auto* parent = o->transform()->parent();
            if (text && o->activeInHierarchy() && parent && parent->gameObject()->name().rfind("TabButton", 0) == 0)
                captions.push_back(text->PlainText());
        }
        std::sort(captions.begin(), captions.end());
        ClickUI(controller->m_closeButton->gameObject());
        Engine::World::Instance().RunFrames(30);
        return captions;
    };
    // Opened once in the first language: the panel's parts built then must not keep its words.
    auto* menu = openCarousel();
    ASSERT_NE(menu, nullptr) << "the click opened no upgrade panel";
    closePanel(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageId);
        ASSERT_EQ(TapTheLanguageButton(), "");
        ASSERT_EQ(player->Settings().currentLanguageId, c.languageId);
        auto* sign = Engine::GameObject::Find("ParkNameCanvas");
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(Words(sign), std::vector<std::string>{c.sign});
        menu = openCarousel();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Words(menu->gameObject()), c.panel);
        if (const char* shot = std::getenv("BF_LANGUAGE_SWITCH_SHOT"))
            Engine::Window::Main()->SaveScreenshot(std::string(shot) + "-" + c.languageId + ".png");
        closePanel(menu);
        EXPECT_EQ(tabCaptions(), c.tabs);
        if (std::string(c.languageId) == "en") {
            // Nothing on screen is left in Chinese: the park's default name reads in English too.
            std::string chinese;
            for (auto* go : Engine::World::Instance().AllObjects()) {
                auto* text = go->GetComponent<Engine::UI::Text>();
                if (text && go->activeInHierarchy() && HasChinese(text->PlainText())) chinese += " " + go->name() + " \"" + text->PlainText() + "\"";
            }
            EXPECT_EQ(chinese, "");
        }
    }
}

// The shop as a player meets it over a language switch: opened from the main menu and closed in
// Chinese, the language switched by the settings' button, opened again: every word is English, and
// the starter pack's plate shows its three rewards with their amounts.
TEST_F(LanguageSwitchChain, TheShopOpenedAgainAfterASwitchReadsTheNewLanguageAndShowsTheStarterPacksRewards) {
    ASSERT_TRUE(LaunchAReturningPlayer());
    Engine::World::Instance().RunFrames(120);
    auto openShop = [&]() -> Screens::ShopPopup* {
        ClickUI(Engine::GameObject::Find("MenuButton"));
        Engine::GameObject* button = nullptr;
        if (!RunUntil([&] { return (button = Shown("ShopButton")) != nullptr; }, 500)) return nullptr;
        ClickUI(button);
        auto* shop = InProcessGame::Shown<Screens::ShopPopup>();
        Engine::World::Instance().RunFrames(60);  // faded in
        return shop;
    };
    auto closeShop = [&](Screens::ShopPopup* shop) {
        Engine::Ref<Engine::GameObject> object(shop->gameObject());
        ClickUI(shop->m_closeButton->gameObject());
        RunUntil([&] { return !object || !object->activeSelf(); }, 600);
        VEventManager::EventManager::Instance().Raise(
            GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
        Engine::World::Instance().RunFrames(30);
    };
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr) << "the main menu's shop button opened no shop";
    EXPECT_EQ(Words(shop->gameObject()).front(), "商店");
    closeShop(shop);
    ASSERT_EQ(TapTheLanguageButton(), "");
    ASSERT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    shop = openShop();
    ASSERT_NE(shop, nullptr);
    Shops::ShopLiveOfferElement* plate = nullptr;
    for (auto* element : shop->Elements())
        if (auto* live = element ? element->GetComponent<Shops::ShopLiveOfferElement>() : nullptr) plate = live;
    ASSERT_NE(plate, nullptr) << "the starter pack is on sale in the shop";
    const auto words = Words(shop->gameObject());
    for (const char* word : {"Shop", "Close", "Offers", "Starter pack", "Buy for ￥6", "Gems", "80 Gems"})
        EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
    for (const auto& w : words) EXPECT_FALSE(HasChinese(w)) << w;
    // reward_gems_medium, reward_gold_big, reward_builder: each a picture with its amount under it.
    std::vector<std::string> amounts;
    for (auto* reward : plate->m_midRewardLine->gameObject()->GetComponentsInChildren<Rewards::VisualRewardElement>()) {
        EXPECT_TRUE(reward->gameObject()->activeInHierarchy());
        amounts.push_back(reward->m_textInfo ? reward->m_textInfo->PlainText() : "");
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"50", "5K", ""})) << "the plate's rewards row shows its offer's three rewards";
    // A switch while the shop is up (the pictures' switch: the player's settings sit under the shop)
    // writes its words again, its plates' included.
    VModules::Localization::Localization::SetLanguage("Chinese Simplified");
    Engine::World::Instance().RunFrames(10);
    const auto again = Words(shop->gameObject());
    for (const char* word : {"商店", "关闭", "特惠", "新手礼包", "80 钻石"})
        EXPECT_NE(std::find(again.begin(), again.end(), word), again.end()) << word;
    for (const auto& w : again) EXPECT_TRUE(w.find("Gems") == std::string::npos && w.find("Buy") == std::string::npos) << w;
    VModules::Localization::Localization::SetLanguage("English");
    Engine::World::Instance().RunFrames(10);
    closeShop(shop);
    ASSERT_EQ(TapTheLanguageButton(), "");  // back to Chinese for the tests after
}

// What a scene makes once and shows again later (its own popups, HUD buttons waiting for their
// feature, the loading screen, the park-full tip) is written in the language on show when it next
// shows: after the settings' button switched to English, no text anywhere is left in Chinese unless
// a localized label or a language follower writes it again. The quit prompt, the scene's own
// popup, is then opened by the back key as a player opens it: in English.
TEST_F(LanguageSwitchChain, NothingKeptForLaterIsLeftInTheLanguageBeforeTheSwitch) {
    m_publisherSettings = R"({"pay": {"supportExit": false}})";  // the back key asks the game's own prompt
    ASSERT_TRUE(LaunchAReturningPlayer());
    Engine::World::Instance().RunFrames(300);
    ASSERT_EQ(TapTheLanguageButton(), "");
    std::string left;
    for (auto* go : Engine::World::Instance().AllObjects()) {
        auto* text = go->GetComponent<Engine::UI::Text>();
        if (!text || !HasChinese(text->PlainText()) || go->GetComponent<Popups::LocalizedLabel>()) continue;
        bool follows = false;
        for (auto* t = go->transform(); t && !follows; t = t->parent()) follows = t->gameObject()->GetComponent<Popups::LanguageFollower>();
        if (follows) continue;
        std::string path = go->name();
        for (auto* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
        left += "\n" + path + " \"" + text->PlainText() + "\"";
    }
    EXPECT_EQ(left, "");
    Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
    Engine::GameObject* prompt = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prompt = Shown("QuitGamePopup")) != nullptr; }, 120)) << "the back key opened no quit prompt";
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(Words(prompt), (std::vector<std::string>{"Quit game", "Do you really want to quit?", "Quit", "Cancel"}));
}

// The summary's rows are a pool reused from the top: an emotion row landing on a row that held a
// stat's title keeps none of it. The carousel's summary (six stats, then its emotions) written in
// Chinese, the language switched to English, then the popcorn stall's summary (three stats, then
// its emotions) shows its own titles only, not the carousel's fourth row left in Chinese.
TEST_F(LanguageSwitchChain, ASummarysEmotionRowKeepsNoTitleOfTheRowItReuses) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    ParkBuildings::Attraction* carousel = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (carousel = Carousel()) != nullptr; }, 3000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_TRUE(OpenTheEntrance(layout));
    ASSERT_TRUE(RunUntil([&] { return carousel->IsWorking(); }, 3000));
    ParkBuildings::Building* stall = nullptr;
    for (auto* building : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Building>())
        if (building->GetBuildingId() == "food_popcorn") stall = building;
    ASSERT_NE(stall, nullptr);
    auto summary = [](Menu::UpgradeMenu* menu) {
        auto* box = menu->transform()->Find("UpgradePlate/Summary");
        return box ? Words(box->gameObject()) : std::vector<std::string>{"no summary"};
    };
    auto close = [&](Menu::UpgradeMenu* menu) {
        ClickUI(menu->transform()->Find("Close")->gameObject());
        RunUntil([&] { return OpenPanel() == nullptr; }, 600);
        Engine::World::Instance().RunFrames(30);
    };
    // The carousel by a tap on it.
    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    auto* cam = Engine::Camera::main();
    const auto screen = cam->WorldToScreenPoint(carousel->transform()->position());
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600)) << "the click on the carousel opened no panel";
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(summary(OpenPanel()), (std::vector<std::string>{"收入/分", "60/分", "门票", "座位", "乘坐速度", "表演者", "等待时间"}));
    close(OpenPanel());
    ASSERT_EQ(TapTheLanguageButton(), "");
    ASSERT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    // The stall as its tap opens it (the level holds it without the touch target a built stall gets).
    RunSession()->SelectBuilding(stall);
    VEventManager::EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
    Engine::World::Instance().RunFrames(10);
    ASSERT_EQ(OpenPanel()->SelectedBuilding(), stall);
    EXPECT_EQ(summary(OpenPanel()), (std::vector<std::string>{"Income/m", "22/m", "Price", "Stock"}));
}

// A popup asked for while another one loads waits behind it, made already: the language switched
// on the one in front, the waiting one shows in the new language. On a device slow to load its
// screens, the HUD's Gold balance tapped just after the settings button: its info, made while the
// settings loaded, shows in English once the settings' language button chose English and closed.
TEST_F(LanguageSwitchChain, APopupWaitingBehindTheSettingsShowsInTheLanguageChosenThere) {
    ASSERT_TRUE(TapTheSettingsWhileTheyLoad()) << "the settings must still be loading";
    Engine::GameObject* go = nullptr;
    ClickUI(Engine::GameObject::Find("MenuMain")->transform()->Find("Close")->gameObject());
    ASSERT_TRUE(RunUntil([&] { return (go = Shown("SoftCurrencyButton")) != nullptr; }, 100));
    ClickUI(go);
    ASSERT_TRUE(RunUntil([&] { return (go = Shown("LanguageButton")) != nullptr; }, 200));
    ASSERT_EQ(Shown("CurrencyInfoPopup"), nullptr) << "the info waits behind the settings";
    Engine::World::Instance().RunFrames(60);  // the info is made meanwhile, in Chinese
    ClickUI(go);
    Engine::World::Instance().RunFrames(2);
    ASSERT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    ClickUI(Shown("SettingsPopup")->transform()->Find("Panel/CloseButton")->gameObject());
    Engine::GameObject* info = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (info = Shown("CurrencyInfoPopup")) != nullptr; }, 300));
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(Words(info), (std::vector<std::string>{"Gold", "Close", "Earned from visitors who play", "Build and upgrade rides"}));
}

// The build menu's cards stand while the settings open over them: on a device slow to load its
// screens, the main menu's build button tapped while the settings load opens the build menu under
// them, and the language chosen there shows on the cards at once (a locked fan's name and what
// unlocks it), with no reopening of the menu.
TEST_F(LanguageSwitchChain, TheBuildMenusCardsUnderTheSettingsReadTheLanguageChosenThere) {
    // Each card's words: its title, then its lock's reason when it shows one.
    auto cards = [] {
        std::vector<std::string> words;
        for (auto* card : Engine::World::Instance().AllObjects()) {
            auto* button = card->GetComponent<Menu::BuildingButton>();
            if (!button || !card->activeInHierarchy()) continue;
            std::string line;
            for (auto* t : {button->m_title, button->m_lockedText})
                if (t && t->gameObject()->activeInHierarchy()) line += (line.empty() ? "" : " | ") + t->PlainText();
            words.push_back(line);
        }
        return words;
    };
    ASSERT_TRUE(TapTheSettingsWhileTheyLoad()) << "the settings must still be loading";
    Engine::GameObject* go = nullptr;
    ClickUI(Shown("BuildButton"));
    ASSERT_TRUE(RunUntil([&] { return (go = Shown("LanguageButton")) != nullptr; }, 200));
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(cards(), (std::vector<std::string>{"栗子树", "花坛", "公园长椅", "栅栏", "灌木", "风扇 | 扩建2次后解锁", "路灯 | 扩建2次后解锁"}));
    ClickUI(go);
    Engine::World::Instance().RunFrames(2);
    ASSERT_EQ(Project<Progress::IPlayerService>()->Settings().currentLanguageId, "en");
    EXPECT_EQ(cards(), (std::vector<std::string>{"Chestnut Tree", "Flower Bed", "Park Bench", "Fence", "Bush",
                                                 "Fan | Expand 2 times to unlock", "Light Pole | Expand 2 times to unlock"}));
}

// What the player reads at every step of the director's list, in both
// language tables: the guide's typed lines of the text tutorial popup and the
// English pages of the emotion tutorial popup (the Chinese pages are pinned
// beside the pictures in the emotion texts' test).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/tutorial/popups/TextTutorialPopup.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using S = TutorialStep;
using Lines = std::vector<std::string>;

// Every step of the director's list.
const std::vector<S> kSteps{
    S::BuildAttraction, S::OpenAttraction, S::UpgradeAttraction, S::UpgradeModule, S::Upgrade, S::TreeMovement,
    S::Tooltip, S::Task, S::WishingWell, S::MadEmotion, S::SuperExcitedEmotion, S::SickEmotion, S::FoodStand,
    S::NoFood, S::AttractionChest, S::MascotBox, S::CollectionScreen, S::MascotPlacement, S::Fireworks,
    S::LaunchFireworks, S::PhotoBooth, S::ThrillEmotion, S::StarvingEmotion, S::Ghost, S::SpookedEmotion,
    S::Graveyard, S::SpaceVisitorEnter, S::SpaceDecorations, S::SpaceEntranceUpgrades, S::PiggyBank, S::BigShow,
    S::Tournament, S::WinterParkColdEmotion,
};

class TextPopup : public T::TextTutorialPopup {
public:
    using TextTutorialPopup::OnSetup;
    using TextTutorialPopup::OnShow;
};

// OnShow is not made reachable, because the pages can be read right after OnSetup.
class EmotionPages : public T::EmotionTutorialPopup {
public:
    using EmotionTutorialPopup::OnSetup;
};

// No frames are run in these tests: the texts are reached with the button or by index, so the
// manual clock never has to advance.
class TutorialStepTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::World::Instance().SetClock(std::make_shared<Engine::ManualClock>());
    }
    // The language and the guide's flag are process-wide and outlive the world reset. The tests
    // end in English, so the Chinese table is put back for whatever runs next.
    void TearDown() override {
        Engine::World::Instance().Reset();
        T::GuideManager::inst().isTextShowing = false;
        VModules::Localization::Localization::SetLanguage("Chinese Simplified");
    }

    // The lines the guide's bubble shows for a step, read as a player reads them: each one typed
    // out in full (the button finishes it), then the button turns to the next.
    static Lines GuideLines(S step) {
        // A fresh popup for every call, so the index and the typing state of the step before
        // cannot leak into this one. The language must already be set when this runs.
        auto* popup = Engine::GameObject::Create("TextTutorialPopup")->AddComponent<TextPopup>();
        popup->Metadata = Bustlefield::Popups::MakeMetadata({{T::TextTutorialPopup::CURRENT_TUTORIAL_STEP, step}});
        popup->OnSetup();
        popup->OnShow();
        Lines shown;
        // Twenty rounds are more than any step needs; the limit stops the loop if the index were
        // to keep changing.
        for (int guard = 0; guard < 20; ++guard) {
            if (popup->IsTyping()) popup->OnNextButton();  // the line in full
            // The count has to equal the index, so a line is stored once and in its place. The
            // check for empty text keeps a step without lines from adding an empty string, and its
            // result stays an empty list.
            if (shown.size() == static_cast<size_t>(popup->Index()) && !popup->ShownText().empty())
                shown.push_back(popup->ShownText());
            // Taken before the press, because an unchanged index is the sign used here for the
            // last line.
            const int before = popup->Index();
            popup->OnNextButton();
            if (popup->Index() == before) break;  // no next line: the bubble closes
        }
        // The test reads 33 steps in two languages, so without this 66 popups would pile up in the
        // world, each still open to events.
        Engine::GameObject::Destroy(popup->gameObject());
        return shown;
    }
};

// In each pair the Chinese lines come first and the English ones second. String literals with no
// comma between them join into one line, so the long English farewell of Tooltip is a single entry
// and that step has two lines in both languages. A new talking step needs an entry here, or the
// test expects silence from it.
TEST_F(TutorialStepTexts, TheGuidesLinesOfEveryStepInBothLanguages) {
    // Only six steps talk through the guide; the rest show no bubble.
    const std::map<S, std::pair<Lines, Lines>> talking{
        {S::BuildAttraction,
         {{"嗨!你终于来了 我们的游乐场项目今天就可以启动了!", "第一笔资金就用来建造游乐设备吧!"},
          {"Hi! You're finally here! Our park can open its gates today!", "Let's spend our first money on a ride!"}}},
        {S::UpgradeAttraction,
         {{"太棒了，我们的第一个游乐设备大功告成!", "快看！已经有游客过来了！", "游客已经越来越多了,我们需要升级下设备"},
          {"Great, our first ride is ready!", "Look! The first visitors are coming!",
           "More and more visitors come: let's upgrade the ride."}}},
        {S::Upgrade,
         {{"我们现在的设备实在是太少了,\n这次我出钱，扩建下我们的游乐场。"},
          {"We have far too few rides, so this time I'll pay to make our park bigger."}}},
        {S::Tooltip,
         {{"好了，接下来整个游乐场都交给你了，我要去旅行一段时间，希望你回来的时候，这会是全市最受欢迎的游乐园!",
           "对了，有任务奖励可领取了哦，快去看看吧!"},
          {"Alright, the whole park is yours now. I'm off travelling for a while; when I'm back, I hope it's the most "
           "popular park in town!",
           "Oh, and there are task rewards waiting for you: go and have a look!"}}},
        {S::Task, {{"有任务奖励可领取了，快来看看吧!"}, {"There are task rewards waiting: come and have a look!"}}},
        {S::AttractionChest,
         {{"游乐场可容纳人数满了，我们可以尝试使用火箭加速或者在道路建造更多的风扇加速游客离开园区！"},
          {"The park is full! Try a rocket boost, or build more fans along the roads to speed visitors out of the park!"}}},
    };
    // The language is switched before any popup of the round is made, so every line is looked up
    // in the table under test.
    for (const char* language : {"Chinese Simplified", "English"}) {
        VModules::Localization::Localization::SetLanguage(language);
        const bool chinese = std::string(language) == "Chinese Simplified";
        for (S step : kSteps) {
            // All steps share one comparison, so the trace is what tells which language and step a
            // failure belongs to.
            SCOPED_TRACE(std::string(language) + " " + std::string(T::ToString(step)));
            const auto it = talking.find(step);
            // A step missing from the map is expected to give an empty list, so a line added to a
            // silent step fails here too. Task in English, for example, takes the second half of
            // its pair, with one line.
            const Lines expected = it == talking.end() ? Lines{} : (chinese ? it->second.first : it->second.second);
            // Whole lists are compared, so a missing, extra or swapped line fails as well as a
            // changed word.
            EXPECT_EQ(GuideLines(step), expected);
        }
    }
}

// Of the 33 steps, 23 have pages here and 10 have none. AttractionChest is the one step that has
// both guide lines and emotion pages, with different texts, so a change to one list does not carry
// over to the other.
TEST_F(TutorialStepTexts, TheEmotionPopupsEnglishPagesOfEveryStepThatHasOne) {
    const std::map<S, Lines> pages{
        {S::WishingWell,
         {"A wishing well! Visitors passing by toss coins into it.",
          "Tap the coins over the well to collect them into your money.",
          "From now on your vaults keep earning for you while you are away!"}},
        {S::MadEmotion,
         {"This visitor is angry! Long waits and crowded queues make visitors mad.",
          "Angry visitors pay less and may leave the park early.", "Tap a visitor to see how they feel and what they need."}},
        {S::SuperExcitedEmotion,
         {"This visitor is super excited! Fun rides make visitors laugh.",
          "Excited visitors pay more and leave likes you can collect.", "Keep your visitors happy to earn more coins!"}},
        {S::SickEmotion,
         {"Oh no, this visitor feels sick! Wild rides can upset a visitor's stomach.",
          "A sick visitor walks slowly and may make the visitors around feel sick too.",
          "Build toilets to help sick visitors feel better."}},
        {S::FoodStand,
         {"Your visitors are getting hungry!", "Food stands feed hungry visitors and earn coins with every meal.",
          "A visitor carrying food will not queue for another stand until it has eaten.",
          "Build more food stands from the build menu!"}},
        {S::NoFood,
         {"This visitor was turned away: it is still carrying food.",
          "Visitors eat what they carry before they buy more. Picnic tables help them finish."}},
        {S::AttractionChest, {"A ride chest has appeared in your park!", "Open it to get the shards of a new ride."}},
        {S::MascotBox,
         {"You have a mascot chest!", "Chests hold mascot shards and building shards.",
          "Collect enough shards to unlock and level up your mascots.", "Some chests open for free once their timer runs out."}},
        {S::MascotPlacement,
         {"Your mascot is in the park!", "Mascots cheer up the visitors who come near them.",
          "They also boost the rides and food stands around them.", "Drag a mascot to move it where it helps most."}},
        {S::Fireworks,
         {"The fireworks festival is here! Launch it and every payment in the park grows.",
          "Spin the wheel to pick the boost, then collect the extra coins at the festival."}},
        {S::PhotoBooth,
         {"This ride now has a photo booth!", "Visitors who match its photo frames stop for a picture and pay extra."}},
        {S::ThrillEmotion,
         {"This visitor is thrilled!", "Scary rides fill visitors with thrill.", "Thrilled visitors pay more at every ride."}},
        {S::StarvingEmotion,
         {"This visitor is starving!", "Starving visitors leave the park unless they find food soon. Build more food stands!"}},
        {S::Ghost,
         {"A ghost has appeared in the park!", "Ghosts scare visitors and steal their food.",
          "Light chases them away: build light posts along the roads."}},
        {S::SpookedEmotion,
         {"This visitor is spooked!", "Spooky rides and ghosts frighten visitors.", "In this park, spooked visitors pay the most!"}},
        {S::Graveyard, {"A visitor has walked into the graveyard!", "The graveyard spooks every visitor inside it."}},
        {S::SpaceVisitorEnter, {"An alien has come to visit! When it is full, it splits in two."}},
        {S::SpaceDecorations,
         {"You unlocked a space decoration!",
          "Place decorations near rides to lift the mood of the visitors around them."}},
        {S::SpaceEntranceUpgrades,
         {"Upgrade the entrance to bring in more visitors at once.",
          "More visitors need more food: keep your food stands ready!"}},
        {S::PiggyBank,
         {"Meet the piggy bank!", "It saves gems for you while you play.", "The more you play, the fuller it gets.",
          "Break it open to take all the gems inside."}},
        {S::BigShow,
         {"This is a big show!", "Restore its sections to open the show.",
          "Launch the show to draw visitors and multiply your income.", "Tap the notes in time during the show for extra rewards!"}},
        {S::Tournament,
         {"A tournament has begun! See which park earns the most.", "Your rivals' scores grow over time: keep up!",
          "When the special park ends, rewards go by rank, and the top three win a trophy."}},
        {S::WinterParkColdEmotion,
         {"Brr! It is cold in the winter park.", "Cold visitors walk slowly and may freeze.", "Hot cocoa warms them up again."}},
    };
    // Comes before the settings and the pages are read, so that they give the English texts.
    VModules::Localization::Localization::SetLanguage("English");
    // One popup serves all the steps, unlike the guide's bubbles above. OnSetup therefore has to
    // return to the first page each time, or the next step would begin at the last index of the
    // one before.
    auto* popup = Engine::GameObject::Create("EmotionTutorialPopup")->AddComponent<EmotionPages>();
    // The settings are filled in by hand before the loop, which reads them directly even for steps
    // that are never opened.
    popup->m_settings = T::EmotionTutorialSettings::Default();
    for (S step : kSteps) {
        SCOPED_TRACE(std::string(T::ToString(step)));
        // Checks both ways: pages in the settings without an entry in the map fail, and so does an
        // entry in the map without pages in the settings.
        const auto it = pages.find(step);
        // A step with no pages has none to show: the opening's and the ones that wait for an event without a popup.
        EXPECT_EQ(popup->m_settings.GetByStep(step) != nullptr, it != pages.end());
        // The popup is not set up for a step without pages; the check above is the whole test for
        // it.
        if (it == pages.end()) continue;
        // The metadata is replaced before OnSetup, which takes the new step from it.
        popup->Metadata = Bustlefield::Popups::MakeMetadata({{T::EmotionTutorialPopup::CURRENT_TUTORIAL_STEP, step}});
        popup->OnSetup();
        // The first page is on show after OnSetup and the loop below adds the rest until SetIndex
        // refuses. Ghost has three pages, so indices 1 and 2 are accepted and 3 ends the loop;
        // SpaceVisitorEnter has one, so index 1 already ends it.
        Lines shown{popup->ShownText()};
        while (popup->SetIndex(popup->Index() + 1)) shown.push_back(popup->ShownText());
        EXPECT_EQ(shown, it->second);
    }
}

}  // namespace
}  // namespace TutorialTests

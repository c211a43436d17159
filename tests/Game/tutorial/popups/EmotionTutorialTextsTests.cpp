// The game's own pages of the emotion tutorial popup, step by step: the
// picture and the words the player reads on each page, in order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using S = TutorialStep;

// The unnamed namespace keeps this type apart from the class of the same name in the popup's own
// tests. It opens OnSetup to the loop below, which sets the popup up anew for each step.
class Pages : public T::EmotionTutorialPopup {
public:
    using EmotionTutorialPopup::OnSetup;
};

// One row of the expected table. A page is a plain pair, so a list of pages read from the popup
// can be compared with a row directly.
struct StepPages {
    S step;
    std::vector<std::pair<std::string, std::string>> pages;  // picture, words
};

// Opens one popup at each listed step in turn, reads its pages until there are no more, and
// compares the whole list with the table. A change to a shipped picture, to the Chinese words or
// to the number of pages has to be made in the table too.
TEST(EmotionTutorialTexts, EveryStepShowsItsOwnPagesInOrder) {
    // The words below are Simplified Chinese, so the language is set before the first page is
    // read.
    VModules::Localization::Localization::SetLanguage("Chinese Simplified");
    // Rows are looked up by step, so their order does not matter, but the order of pages within a
    // row does. The picture is repeated on each page because a step may change it midway, as
    // WishingWell does on its third page.
    const std::vector<StepPages> expected = {
        {S::WishingWell,
         {
             {"icon_wishing_well", "许愿池来了！游客路过时会往池里投下金币。"},
             {"icon_wishing_well", "点击许愿池上的金币，把它们收进你的资金。"},
             {"icon_money_vault", "完成这一步后，你离开游乐场时金库也会继续为你赚钱！"},
         }},
        {S::Fireworks,
         {
             {"icon_fireworks_launcher", "烟花节来啦！发射烟花，乐园里的每笔收入都会增加。"},
             {"icon_fireworks_launcher", "转动转盘选择加成，然后在烟花节领取额外的金币。"},
         }},
        {S::Tournament,
         {
             {"deco_trophy_tournament", "锦标赛开始了！和其他乐园比一比谁赚得最多。"},
             {"deco_trophy_tournament", "对手的分数会随时间增长，别落后！"},
             {"deco_trophy_tournament", "特别乐园结束时按名次领取奖励，前三名还能获得奖杯。"},
         }},
        {S::MadEmotion,
         {
             {"VisitorFaces/Angry", "这位游客生气了！排队太久、人太多都会让游客发火。"},
             {"VisitorFaces/Angry", "生气的游客付的钱更少，还可能提前离开乐园。"},
             {"VisitorFaces/Angry", "点击游客，看看他们的心情和需要。"},
         }},
        {S::SuperExcitedEmotion,
         {
             {"VisitorFaces/Laughing", "这位游客超级兴奋！好玩的设备会让游客开怀大笑。"},
             {"VisitorFaces/Laughing", "兴奋的游客会付更多钱，还会留下可以领取的点赞。"},
             {"VisitorFaces/Laughing", "让游客保持开心，赚取更多金币！"},
         }},
        {S::SickEmotion,
         {
             {"VisitorFaces/Sick", "糟糕，这位游客不舒服了！刺激的设备会让游客反胃。"},
             {"VisitorFaces/Sick", "生病的游客走得很慢，还可能让周围的游客也不舒服。"},
             {"VisitorFaces/Sick", "建造厕所，帮助生病的游客恢复。"},
         }},
        {S::FoodStand,
         {
             {"icon_food_popcorn", "你的游客开始饿了！"},
             {"icon_food_popcorn", "小吃摊能让饥饿的游客吃饱，每份餐点都能赚到金币。"},
             {"icon_food_popcorn", "手里拿着食物的游客吃完之前不会去排别的小吃摊。"},
             {"icon_food_popcorn", "在建造菜单里建造更多小吃摊吧！"},
         }},
        {S::NoFood,
         {
             {"Food/Burger", "这位游客被拒绝了：他手里还拿着食物。"},
             {"Food/Burger", "游客会先吃完手里的食物再买新的。野餐桌能帮他们吃完。"},
         }},
        {S::AttractionChest,
         {
             {"UI/Rewards/Gacha", "你的乐园里出现了一个设施宝箱！"},
             {"UI/Rewards/Gacha", "打开它，获得新设备的碎片。"},
         }},
        {S::MascotBox,
         {
             {"UI/Rewards/Gacha", "你获得了一个吉祥物宝箱！"},
             {"UI/Rewards/Gacha", "宝箱里有吉祥物碎片和建筑碎片。"},
             {"UI/Rewards/Gacha", "收集足够的碎片来解锁并升级你的吉祥物。"},
             {"UI/Rewards/Gacha", "有些宝箱在倒计时结束后可以免费打开。"},
         }},
        {S::MascotPlacement,
         {
             {"preview_mascot_panda", "你的吉祥物来到乐园了！"},
             {"preview_mascot_panda", "吉祥物会让靠近它的游客开心起来。"},
             {"preview_mascot_panda", "它们还能提升周围设备和小吃摊的收益。"},
             {"preview_mascot_panda", "拖动吉祥物，把它放到最能发挥作用的地方。"},
         }},
        {S::PhotoBooth,
         {
             {"icon_service_photobooth", "这个设备现在有拍照亭了！"},
             {"icon_service_photobooth", "符合相框要求的游客会停下来拍照并额外付费。"},
         }},
        {S::ThrillEmotion,
         {
             {"VisitorFaces/Thrilled", "这位游客感到非常刺激！"},
             {"VisitorFaces/Thrilled", "惊险的设备让游客充满刺激感。"},
             {"VisitorFaces/Thrilled", "感到刺激的游客在每个设备上都会付更多钱。"},
         }},
        {S::StarvingEmotion,
         {
             {"VisitorFaces/Starving", "这位游客饿坏了！"},
             {"VisitorFaces/Starving", "饿坏的游客如果找不到食物就会离开乐园。多建几个小吃摊吧！"},
         }},
        {S::Ghost,
         {
             {"Visitors/Bodies/Ghost", "乐园里出现了一个幽灵！"},
             {"Visitors/Bodies/Ghost", "幽灵会吓唬游客，还会偷他们的食物。"},
             {"Visitors/Bodies/Ghost", "光能把它们赶走：在道路旁建造路灯吧。"},
         }},
        {S::SpookedEmotion,
         {
             {"VisitorFaces/Spooked", "这位游客被吓坏了！"},
             {"VisitorFaces/Spooked", "恐怖的设备和幽灵都会吓到游客。"},
             {"VisitorFaces/Spooked", "在这个乐园里，被吓坏的游客付的钱最多！"},
         }},
        {S::Graveyard,
         {
             {"icon_spooky_deco_grave", "有游客走进了墓地！"},
             {"icon_spooky_deco_grave", "墓地会吓到里面的每一位游客。"},
         }},
        {S::SpaceVisitorEnter,
         {
             {"Visitors/Bodies/Alien", "外星人来参观了！它吃饱以后会一分为二。"},
         }},
        {S::SpaceDecorations,
         {
             {"icon_space_deco_crystal", "你解锁了一个太空装饰！"},
             {"icon_space_deco_crystal", "把装饰放在设备附近，提升周围游客的心情。"},
         }},
        {S::SpaceEntranceUpgrades,
         {
             {"icon_entrance_space", "升级入口，一次迎来更多游客。"},
             {"icon_space_food_stand", "游客越多，需要的食物越多：准备好你的小吃摊！"},
         }},
        {S::PiggyBank,
         {
             {"icon_piggy_bank", "认识一下存钱罐！"},
             {"icon_piggy_bank", "你玩游戏的时候，它会帮你存钻石。"},
             {"icon_piggy_bank", "玩得越多，存得越满。"},
             {"icon_piggy_bank", "打破它，拿走里面所有的钻石。"},
         }},
        {S::BigShow,
         {
             {"icon_big_show_castle", "这是一场大型演出！"},
             {"icon_big_show_castle", "修复它的各个部分来开启演出。"},
             {"icon_big_show_castle", "开启演出来吸引游客，让你的收入成倍增长。"},
             {"icon_big_show_castle", "演出时按节奏点击音符，获得额外奖励！"},
         }},
        {S::WinterParkColdEmotion,
         {
             {"VisitorFaces/Frozen", "好冷！冬季乐园里寒风刺骨。"},
             {"VisitorFaces/Frozen", "寒冷的游客走得很慢，还可能被冻住。"},
             {"VisitorFaces/Frozen", "热可可能让他们重新暖和起来。"},
         }},
    };
    Engine::World::Instance().Reset();
    auto* popup = Engine::GameObject::Create("EmotionTutorialPopup")->AddComponent<Pages>();
    // Replaces the popup's settings with the shipped ones before the first setup, since the pages
    // are chosen from them.
    popup->m_settings = T::EmotionTutorialSettings::Default();
    // The loop visits only the steps in the table, so a shipped description without a row would go
    // unnoticed there; comparing the counts, 23 rows here, catches it. As an EXPECT it lets the
    // loop go on and name the step that differs.
    EXPECT_EQ(popup->m_settings.GetElements().size(), expected.size()) << "one description per step, no more";
    for (const auto& step : expected) {
        SCOPED_TRACE(std::string(T::ToString(step.step)));
        // The same popup serves all the steps, so its metadata is replaced before each setup.
        popup->Metadata = Bustlefield::Popups::MakeMetadata({{T::EmotionTutorialPopup::CURRENT_TUTORIAL_STEP, step.step}});
        // Setup must also return to the first page. The walk through WishingWell moved the index
        // up to 2, and Fireworks, with two pages, has to start again at 0.
        popup->OnSetup();
        // Setup already shows the first page, so it is taken before the loop moves on. SetIndex
        // returns false past the last page, which ends the walk: for WishingWell indexes 1 and 2
        // are accepted and 3 is refused, leaving three pages in the list.
        std::vector<std::pair<std::string, std::string>> shown{{popup->ShownSprite(), popup->ShownText()}};
        while (popup->SetIndex(popup->Index() + 1)) shown.emplace_back(popup->ShownSprite(), popup->ShownText());
        // Comparing whole lists makes a missing, extra or swapped page fail, as well as a right
        // text under a wrong picture.
        EXPECT_EQ(shown, step.pages);
    }
    // Clears the popup out of the shared world for the tests that follow; the pointer must not be
    // used after this.
    Engine::World::Instance().Reset();
}

}  // namespace
}  // namespace TutorialTests

/*
 * Shows tutorials page by page in a popup and keeps their requests in line, so that the controller
 * has one open at a time. The settings tie each step to its pages. A request reaches
 * `TutorialPopupController`, which either opens it or queues it, and sends the step and an
 * optional picture as popup metadata. `EmotionTutorialPopup` reads these in `OnSetup`, looks up
 * the step and moves on a page with each tap until none is left. The popup system's events then
 * tell the controller that the popup is gone, which frees the place for the next request in the
 * queue.
 */
#include "Game/tutorial/popups/EmotionTutorialPopup.h"

#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/MenuElement.h"
#include "Game/types/MoodComponent.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

namespace {
// The steps that follow a visitor or frame a feature, with the visitor each emotion step picks: the
// first to reach the tracker's trigger in a mood (anger, fun, thrill), or the first in a critical state
// (sick, starving, spooked).
void AddFeatureAndVisitorSteps(EmotionTutorialSettings& settings) {
    using Visitors::EmotionCriticalState;
    using Visitors::MoodComponent;
    // Appends one step to the settings. The two enums are stored as plain 32-bit numbers, so
    // whoever reads them has to cast them back to the same types.
    auto add = [&](TutorialStep step, const char* analyticsId, EmotionCriticalState critical, MoodComponent emotion,
                   bool openVisitorPanel, std::vector<EmotionTutorialContent> contents) {
        EmotionTutorialDescription d;
        d.step = step;
        d.analyticsId = analyticsId;
        d.criticalState = static_cast<int32_t>(critical);
        d.emotion = static_cast<int32_t>(emotion);
        d.openVisitorPanel = openVisitorPanel;
        d.contents = std::move(contents);
        settings.elements.push_back(std::move(d));
    };
    // Each page is a sprite, a localization key and the words used when the table lacks that key.
    // The `true` makes the last tap open the visitor's panel; in this function it is set just for
    // the steps that name a mood.
    add(TutorialStep::MadEmotion, "mad_emotion", EmotionCriticalState::None, MoodComponent::Anger, true,
        {
            {"VisitorFaces/Angry", "ANGRY_TUTORIAL_1", "这位游客生气了！排队太久、人太多都会让游客发火。"},
            {"VisitorFaces/Angry", "ANGRY_TUTORIAL_2", "生气的游客付的钱更少，还可能提前离开乐园。"},
            {"VisitorFaces/Angry", "ANGRY_TUTORIAL_3", "点击游客，看看他们的心情和需要。"},
        });
    add(TutorialStep::SuperExcitedEmotion, "super_excited_emotion", EmotionCriticalState::None, MoodComponent::Fun, true,
        {
            {"VisitorFaces/Laughing", "HAPPY_TUTORIAL_1", "这位游客超级兴奋！好玩的设备会让游客开怀大笑。"},
            {"VisitorFaces/Laughing", "HAPPY_TUTORIAL_2", "兴奋的游客会付更多钱，还会留下可以领取的点赞。"},
            {"VisitorFaces/Laughing", "HAPPY_TUTORIAL_3", "让游客保持开心，赚取更多金币！"},
        });
    // A step tied to a critical state names a mood as well, here `Nausea`; the anger, fun and
    // thrill steps leave the critical state at `None`.
    add(TutorialStep::SickEmotion, "sick_emotion", EmotionCriticalState::Sick, MoodComponent::Nausea, true,
        {
            {"VisitorFaces/Sick", "EMOTION_TUTORIAL_NAUSEA1", "糟糕，这位游客不舒服了！刺激的设备会让游客反胃。"},
            {"VisitorFaces/Sick", "EMOTION_TUTORIAL_NAUSEA2", "生病的游客走得很慢，还可能让周围的游客也不舒服。"},
            {"VisitorFaces/Sick", "EMOTION_TUTORIAL_NAUSEA3", "建造厕所，帮助生病的游客恢复。"},
        });
    // Steps with `None` twice and `false` follow no visitor: the last tap simply closes the popup.
    add(TutorialStep::FoodStand, "food_stand", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_food_popcorn", "FOOD_STAND_TUTORIAL_1", "你的游客开始饿了！"},
            {"icon_food_popcorn", "FOOD_STAND_TUTORIAL_2", "小吃摊能让饥饿的游客吃饱，每份餐点都能赚到金币。"},
            {"icon_food_popcorn", "FOOD_STAND_TUTORIAL_3", "手里拿着食物的游客吃完之前不会去排别的小吃摊。"},
            {"icon_food_popcorn", "FOOD_STAND_TUTORIAL_4", "在建造菜单里建造更多小吃摊吧！"},
        });
    add(TutorialStep::NoFood, "no_food", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"Food/Burger", "NO_FOOD_TUTORIAL_1", "这位游客被拒绝了：他手里还拿着食物。"},
            {"Food/Burger", "NO_FOOD_TUTORIAL_2", "游客会先吃完手里的食物再买新的。野餐桌能帮他们吃完。"},
        });
    add(TutorialStep::AttractionChest, "attraction_chest", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"UI/Rewards/Gacha", "ATTRACTION_CHEST_TUTORIAL_1", "你的乐园里出现了一个设施宝箱！"},
            {"UI/Rewards/Gacha", "ATTRACTION_CHEST_TUTORIAL_2", "打开它，获得新设备的碎片。"},
        });
    add(TutorialStep::MascotBox, "mascot_box", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"UI/Rewards/Gacha", "GACHA_TUTORIAL_1", "你获得了一个吉祥物宝箱！"},
            {"UI/Rewards/Gacha", "GACHA_TUTORIAL_2", "宝箱里有吉祥物碎片和建筑碎片。"},
            {"UI/Rewards/Gacha", "GACHA_TUTORIAL_3", "收集足够的碎片来解锁并升级你的吉祥物。"},
            {"UI/Rewards/Gacha", "GACHA_TUTORIAL_4", "有些宝箱在倒计时结束后可以免费打开。"},
        });
    add(TutorialStep::MascotPlacement, "mascot_placement", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"preview_mascot_panda", "MASCOT_TUTORIAL_1", "你的吉祥物来到乐园了！"},
            {"preview_mascot_panda", "MASCOT_TUTORIAL_2", "吉祥物会让靠近它的游客开心起来。"},
            {"preview_mascot_panda", "MASCOT_TUTORIAL_3", "它们还能提升周围设备和小吃摊的收益。"},
            {"preview_mascot_panda", "MASCOT_TUTORIAL_4", "拖动吉祥物，把它放到最能发挥作用的地方。"},
        });
    add(TutorialStep::PhotoBooth, "photo_booth", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_service_photobooth", "PHOTO_BOOTH_TUTORIAL_STEP_1", "这个设备现在有拍照亭了！"},
            {"icon_service_photobooth", "PHOTO_BOOTH_TUTORIAL_STEP_2", "符合相框要求的游客会停下来拍照并额外付费。"},
        });
    add(TutorialStep::ThrillEmotion, "thrill_emotion", EmotionCriticalState::None, MoodComponent::Thrill, true,
        {
            {"VisitorFaces/Thrilled", "THRILL_TUTORIAL_1", "这位游客感到非常刺激！"},
            {"VisitorFaces/Thrilled", "THRILL_TUTORIAL_2", "惊险的设备让游客充满刺激感。"},
            {"VisitorFaces/Thrilled", "THRILL_TUTORIAL_3", "感到刺激的游客在每个设备上都会付更多钱。"},
        });
    add(TutorialStep::StarvingEmotion, "starving_emotion", EmotionCriticalState::Starving, MoodComponent::Hunger, true,
        {
            {"VisitorFaces/Starving", "STARVING_TUTORIAL_1", "这位游客饿坏了！"},
            {"VisitorFaces/Starving", "STARVING_TUTORIAL_2", "饿坏的游客如果找不到食物就会离开乐园。多建几个小吃摊吧！"},
        });
    add(TutorialStep::Ghost, "ghost", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"Visitors/Bodies/Ghost", "GHOST_TUTORIAL_1", "乐园里出现了一个幽灵！"},
            {"Visitors/Bodies/Ghost", "GHOST_TUTORIAL_2", "幽灵会吓唬游客，还会偷他们的食物。"},
            {"Visitors/Bodies/Ghost", "GHOST_TUTORIAL_3", "光能把它们赶走：在道路旁建造路灯吧。"},
        });
    add(TutorialStep::SpookedEmotion, "spooked_emotion", EmotionCriticalState::Spooked, MoodComponent::Fear, true,
        {
            {"VisitorFaces/Spooked", "SPOOKED_TUTORIAL_1", "这位游客被吓坏了！"},
            {"VisitorFaces/Spooked", "SPOOKED_TUTORIAL_2", "恐怖的设备和幽灵都会吓到游客。"},
            {"VisitorFaces/Spooked", "SPOOKED_TUTORIAL_3", "在这个乐园里，被吓坏的游客付的钱最多！"},
        });
    add(TutorialStep::Graveyard, "graveyard", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_spooky_deco_grave", "GRAVEYARD_TUTORIAL_1", "有游客走进了墓地！"},
            {"icon_spooky_deco_grave", "GRAVEYARD_TUTORIAL_2", "墓地会吓到里面的每一位游客。"},
        });
    // With a single page, the first tap already closes the popup, because index 1 is out of range.
    add(TutorialStep::SpaceVisitorEnter, "space_visitor_enter", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"Visitors/Bodies/Alien", "ALIEN_VISITOR_TUTORIAL_1", "外星人来参观了！它吃饱以后会一分为二。"},
        });
    add(TutorialStep::SpaceDecorations, "space_decorations", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_space_deco_crystal", "SPACE_DECORATIONS_TUTORIAL_1", "你解锁了一个太空装饰！"},
            {"icon_space_deco_crystal", "SPACE_DECORATIONS_TUTORIAL_2", "把装饰放在设备附近，提升周围游客的心情。"},
        });
    // The picture belongs to the page, not the step, so it may change from one page to the next. A
    // picture sent with the request replaces both.
    add(TutorialStep::SpaceEntranceUpgrades, "space_entrance_upgrades", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_entrance_space", "SPACE_ENTRANCE_TUTORIAL_1", "升级入口，一次迎来更多游客。"},
            {"icon_space_food_stand", "SPACE_ENTRANCE_TUTORIAL_2", "游客越多，需要的食物越多：准备好你的小吃摊！"},
        });
    add(TutorialStep::PiggyBank, "piggy_bank", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_piggy_bank", "PIGGY_TUTORIAL_1", "认识一下存钱罐！"},
            {"icon_piggy_bank", "PIGGY_TUTORIAL_2", "你玩游戏的时候，它会帮你存钻石。"},
            {"icon_piggy_bank", "PIGGY_TUTORIAL_3", "玩得越多，存得越满。"},
            {"icon_piggy_bank", "PIGGY_TUTORIAL_4", "打破它，拿走里面所有的钻石。"},
        });
    add(TutorialStep::BigShow, "big_show", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"icon_big_show_castle", "BIG_SHOW_TUTORIAL_1", "这是一场大型演出！"},
            {"icon_big_show_castle", "BIG_SHOW_TUTORIAL_2", "修复它的各个部分来开启演出。"},
            {"icon_big_show_castle", "BIG_SHOW_TUTORIAL_3", "开启演出来吸引游客，让你的收入成倍增长。"},
            {"icon_big_show_castle", "BIG_SHOW_TUTORIAL_4", "演出时按节奏点击音符，获得额外奖励！"},
        });
    // Named an emotion, yet it picks no visitor and opens no panel; it behaves like the feature
    // steps.
    add(TutorialStep::WinterParkColdEmotion, "winter_park_cold", EmotionCriticalState::None, MoodComponent::None, false,
        {
            {"VisitorFaces/Frozen", "WINTER_PARK_TUTORIAL_1", "好冷！冬季乐园里寒风刺骨。"},
            {"VisitorFaces/Frozen", "WINTER_PARK_TUTORIAL_2", "寒冷的游客走得很慢，还可能被冻住。"},
            {"VisitorFaces/Frozen", "WINTER_PARK_TUTORIAL_3", "热可可能让他们重新暖和起来。"},
        });
}
}  // namespace

// Returns the first match, so a second entry for the same step would never be found. The pointer
// leads into `elements`: adding entries or destroying the settings makes it invalid. An unknown
// step gives null, which the popup treats as nothing to show.
const EmotionTutorialDescription* EmotionTutorialSettings::GetByStep(TutorialStep step) const {
    for (const auto& element : elements)
        if (element.step == step) return &element;
    return nullptr;
}

// Builds the whole table in code. The three steps written out here set neither a mood, a critical
// state nor the visitor panel, leaving those fields at their defaults. The order of the entries
// has no effect, since lookup goes by step and no step appears twice.
EmotionTutorialSettings EmotionTutorialSettings::Default() {
    EmotionTutorialSettings settings;
    EmotionTutorialDescription well;
    well.step = TutorialStep::WishingWell;
    well.analyticsId = "wishing_well";
    well.contents = {
        {"icon_wishing_well", "WELL_TUTORIAL_1", "许愿池来了！游客路过时会往池里投下金币。"},
        {"icon_wishing_well", "WELL_TUTORIAL_2", "点击许愿池上的金币，把它们收进你的资金。"},
        {"icon_money_vault", "WELL_TUTORIAL_3", "完成这一步后，你离开游乐场时金库也会继续为你赚钱！"},
    };
    settings.elements.push_back(std::move(well));
    EmotionTutorialDescription fireworks;
    fireworks.step = TutorialStep::Fireworks;
    fireworks.analyticsId = "fireworks";
    fireworks.contents = {
        {"icon_fireworks_launcher", "FIREWORKS_TUTORIAL_1", "烟花节来啦！发射烟花，乐园里的每笔收入都会增加。"},
        {"icon_fireworks_launcher", "FIREWORKS_TUTORIAL_2", "转动转盘选择加成，然后在烟花节领取额外的金币。"},
    };
    settings.elements.push_back(std::move(fireworks));
    EmotionTutorialDescription tournament;
    tournament.step = TutorialStep::Tournament;
    tournament.analyticsId = "tournament";
    tournament.contents = {
        {"deco_trophy_tournament", "TOURNAMENT_TUTORIAL_1", "锦标赛开始了！和其他乐园比一比谁赚得最多。"},
        {"deco_trophy_tournament", "TOURNAMENT_TUTORIAL_2", "对手的分数会随时间增长，别落后！"},
        {"deco_trophy_tournament", "TOURNAMENT_TUTORIAL_3", "特别乐园结束时按名次领取奖励，前三名还能获得奖杯。"},
    };
    settings.elements.push_back(std::move(tournament));
    AddFeatureAndVisitorSteps(settings);
    return settings;
}

// The same value under which the controller asks for emotion tutorials and by which it recognises
// the popup's events.
EmotionTutorialPopup::EmotionTutorialPopup() { type = Popups::Popup::EmotionsTutorial; }

EmotionTutorialPopup* EmotionTutorialPopup::Build(Engine::Transform* parent, EmotionTutorialSettings settings) {
    auto layout = Popups::BuildDialog("EmotionTutorialPopup", parent, "",
                                      VModules::Localization::Tr(TextKeys::BUTTON_NEXT));
    // Inactive while the component is added and filled in, and still inactive when returned;
    // nothing here shows it.
    layout.root->SetActive(false);
    layout.button->m_respondToBackButton = true;
    auto* icon = Engine::UI::CreateUIObject("Icon", layout.panel->transform());
    auto* rect = icon->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {0, -110};
    rect->sizeDelta = {120, 120};
    auto* popup = layout.root->AddComponent<EmotionTutorialPopup>();
    // The popup keeps its own settings because `m_info` points into them for as long as a step is
    // shown. Replacing them later would leave that pointer dangling until the next `SetTutorial`.
    popup->m_settings = std::move(settings);
    popup->m_icon = icon->AddComponent<Engine::UI::Image>();
    popup->m_text = layout.message;
    popup->m_nextButton = layout.button;
    return popup;
}

// Runs for each new request on the same object, so whatever the last tutorial left behind has to
// be reset here. `SetTutorial` comes last: it shows the first page at once and needs both the step
// and the picture.
void EmotionTutorialPopup::OnSetup() {
    m_closing = false;
    // The metadata must hold a `TutorialStep`, the type `ShowTutorial` puts in. Without one the
    // previous step stays and is shown again.
    if (const auto* step = MetadataValue<TutorialStep>(CURRENT_TUTORIAL_STEP)) m_currentTutorialStep = *step;
    const auto* picture = MetadataValue<std::string>(TUTORIAL_PICTURE);
    // Unlike the step, a missing picture clears the old one, so an earlier request's picture
    // cannot appear in this tutorial. Empty means that each page uses its own sprite.
    m_picture = picture ? *picture : std::string();
    SetTutorial(m_currentTutorialStep);
}

void EmotionTutorialPopup::OnShow() {
    // Cleared first so that a second show without a hide between leaves one handler; with two, a
    // single tap would skip a page.
    m_taps.Clear();
    m_taps.Listen(m_nextButton, [this] { OnNextButton(); });
}

void EmotionTutorialPopup::OnHide() {
    // The handler captures `this`, and taps should turn pages only while the popup is up.
    m_taps.Clear();
}

// A step with no entry and a step with no pages end the same way: `SetIndex(0)` refuses and the
// popup closes during its own setup. `m_closing` is set before `HidePopup` so that a tap arriving
// meanwhile is ignored.
void EmotionTutorialPopup::SetTutorial(TutorialStep step) {
    m_info = m_settings.GetByStep(step);
    if (!SetIndex(0)) {
        BFTLogger::LogWarning("[EmotionTutorialPopup] nothing to show for step " + std::string(ToString(step)));
        m_closing = true;
        HidePopup();
    }
}

// Shows one page and reports whether it exists; callers use false as the sign that the pages are
// over. A refusal changes nothing, so `m_index` stays on the last page shown. With three pages, 0
// to 2 are accepted and 3 is refused. The range check also covers a null `m_info`, tested before
// its contents are read.
bool EmotionTutorialPopup::SetIndex(int index) {
    if (index < 0 || !m_info || index >= static_cast<int>(m_info->contents.size())) return false;
    m_index = index;
    const auto& content = m_info->contents[static_cast<size_t>(index)];
    std::string text = VModules::Localization::Localization::GetTranslation(content.localization);
    // A table without the text falls back to the page's own words.
    if ((text.empty() || text == content.localization || text.find("Wrong Localization") != std::string::npos) &&
        !content.text.empty())
        text = content.text;
    // What is shown is remembered apart from the widgets, so it is right even when the text or the
    // icon is absent.
    m_shown = text;
    m_shownSprite = m_picture.empty() ? content.sprite : m_picture;
    if (m_text) m_text->SetText(text);
    if (m_icon) m_icon->sprite = m_shownSprite;
    // Raised after the page is in place, so listeners find it already showing. Page 0 is announced
    // too, from within the setup.
    EventManager::Instance().Raise(GameEvents::OnEmotionTutorialIndex{.step = m_currentTutorialStep, .index = index});
    return true;
}

// Moves to the next page or, after the last, ends the tutorial. In a three-page step the first two
// taps show pages 1 and 2, and the third finds no page 3 and closes.
void EmotionTutorialPopup::OnNextButton() {
    if (m_closing) return;
    if (SetIndex(m_index + 1)) return;
    // Set before the calls below, so another tap during closing cannot ask for the visitor panel
    // twice. The next `OnSetup` lifts it.
    m_closing = true;
    TryOpenVisitorPanel();
    HidePopup();
}

// Leaves quietly when the step wants no panel, when there is no session or when the session has no
// visitor to give. The popup closes in each case, so the tutorial never depends on the panel.
void EmotionTutorialPopup::TryOpenVisitorPanel() {
    if (!m_info || !m_info->openVisitorPanel || !m_session) return;
    Visitors::VisitorGeneric* visitor = m_session->LastEmotionTutorialVisitor();
    if (!visitor) return;
    // Selected before the menu is requested, so the choice is already made when the panel opens.
    m_session->SelectVisitor(Engine::Ref<Visitors::VisitorGeneric>(visitor));
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Visitor, .switchingMenu = false});
}

// ---- the controller ----------------------------------------------------------------------------
void TutorialPopupController::Initialize() {
    // Of these five, one brings requests in, one notes that the popup appeared and three report
    // its end. All three endings are needed: if one were not heard, `m_open` would stay set and
    // later requests would wait in the queue for good.
    m_subscriptions.Listen<GameEvents::RequestTutorialPopup>(this, &TutorialPopupController::OnRequestTutorialPopup);
    m_subscriptions.Listen<Popups::PopupStatusHidden>(this, &TutorialPopupController::OnPopupHidden);
    m_subscriptions.Listen<Popups::PopupRequestRefused>(this, &TutorialPopupController::OnPopupRefused);
    m_subscriptions.Listen<Popups::PopupNotShown>(this, &TutorialPopupController::OnPopupNotShown);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &TutorialPopupController::OnPopupStatusChanged);
}

void TutorialPopupController::Dispose() {
    // Listening stops before the state is cleared, so no event can refill it. Waiting requests are
    // dropped without a `TutorialPopupNotShown`. The step and the shown flag need no reset,
    // because `Open` writes both.
    m_subscriptions.Clear();
    m_open.reset();
    m_waiting.clear();
}

// Only raises the request and leaves `m_open` alone; a popup asked for directly here, not through
// `Open`, is not tracked and does not hold back the queue.
void TutorialPopupController::ShowTutorial(TutorialStep step, bool emotions, const std::string& picture) {
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = emotions ? Popups::Popup::EmotionsTutorial : Popups::Popup::Tutorial,
        .force = false,
        .reason = Popups::PopupReason::ForcedPopup,
        .metadata = Popups::MakeMetadata({{EmotionTutorialPopup::CURRENT_TUTORIAL_STEP, step},
                                          {EmotionTutorialPopup::TUTORIAL_PICTURE, picture}}),
        .forcedSiblingIndex = 0});
}

void TutorialPopupController::HideTutorial() {
    // Names just the plain tutorial popup; one opened with `emotions` set is not on the list. The
    // controller's own state changes later, when the hidden event arrives.
    EventManager::Instance().Raise(Popups::ClosePopupsRequest{.listPopups = {Popups::Popup::Tutorial}});
}

void TutorialPopupController::OnRequestTutorialPopup(const GameEvents::RequestTutorialPopup& e) {
    // `m_open` is set from the moment a popup is asked for, not from when it appears, so two
    // requests in quick succession cannot both go out. Waiting ones keep their order and equal
    // ones are not merged: a step asked for twice is shown twice.
    if (m_open) {
        m_waiting.push_back({e.step, e.emotionsTutorial, e.picture});
        return;
    }
    Open(e.step, e.emotionsTutorial, e.picture);
}

void TutorialPopupController::Open(TutorialStep step, bool emotions, const std::string& picture) {
    // The state is written before the request is raised. Should a refusal come back during that
    // call, `OnPopupGone` must find `m_open` set; otherwise it would ignore the refusal, and the
    // queue would then wait for a popup that never comes.
    m_open = emotions ? Popups::Popup::EmotionsTutorial : Popups::Popup::Tutorial;
    m_openStep = step;
    m_openShown = false;
    ShowTutorial(step, emotions, picture);
}

void TutorialPopupController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // Notes that the awaited popup really appeared, which `OnPopupGone` uses to tell a closed
    // tutorial from one that never came up. Other popups and changes to inactive are ignored.
    if (m_open && e.type == *m_open && e.active) m_openShown = true;
}

void TutorialPopupController::OnPopupHidden(const Popups::PopupStatusHidden& e) { OnPopupGone(e.type); }
void TutorialPopupController::OnPopupRefused(const Popups::PopupRequestRefused& e) { OnPopupGone(e.type); }
void TutorialPopupController::OnPopupNotShown(const Popups::PopupNotShown& e) { OnPopupGone(e.type); }

// The common end of a popup, whether it was closed, refused or not shown. Events about other popup
// types, or arriving while nothing is open, are ignored. With A open and B and C waiting, the end
// of A opens B and leaves C in the queue.
void TutorialPopupController::OnPopupGone(Popups::Popup type) {
    if (!m_open || type != *m_open) return;
    m_open.reset();
    // Copied out and cleared before the event below, because a listener may ask for a popup from
    // inside it. That request then finds no popup open and goes through `Open`, which writes these
    // same fields.
    const TutorialStep gone = m_openStep;
    const bool shown = m_openShown;
    m_openStep = TutorialStep::None;
    m_openShown = false;
    // Told before the next one is asked for: the step may ask again at once and wait its turn.
    if (!shown) {
        BFTLogger::Log("[TutorialPopup] the popup of the " + std::string(ToString(gone)) + " step did not show");
        EventManager::Instance().Raise(GameEvents::TutorialPopupNotShown{.step = gone});
    }
    // `m_open` is set again here if a listener asked for a popup during the event. The waiting
    // requests then stay where they are until that popup is gone too.
    if (m_open || m_waiting.empty()) return;
    // A copy, since `pop_front` destroys the element and `Open` takes the picture by reference. It
    // is removed before opening, so that an immediate refusal, which comes back to this method,
    // goes on to the following request and not to the same one.
    const Asked next = m_waiting.front();
    m_waiting.pop_front();
    Open(next.step, next.emotions, next.picture);
}

}  // namespace Bustlefield::Tutorial

/*
 * Types a tutorial step's lines into a speech bubble and hands over to the guide mask when the
 * player has read them all. Setup copies the step and the mask data out of the popup's metadata
 * and fetches the lines; after that the frame update reveals the current line and the button
 * finishes it or moves on. The flag isActive means a line is being typed, and it decides which of
 * the two a press does. Once m_closing is set, further presses and TutorialFinished events are
 * ignored until the next setup.
 */
#include "Game/tutorial/popups/TextTutorialPopup.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Utf8.h"
#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

namespace {
struct Line {
    const char* key;      // its identifier in the localization tables
    const char* builtIn;  // the guide's own words, shown where the tables have no text
};

const std::map<TutorialStep, std::vector<Line>>& TextDic() {
    static const std::map<TutorialStep, std::vector<Line>> lines{
        {TutorialStep::BuildAttraction,
         {{"TUTORIAL_TEXT_BUILD_ATTRACTION_1", "嗨!你终于来了\n我们的游乐场项目今天就可以启动了!"},
          {"TUTORIAL_TEXT_BUILD_ATTRACTION_2", "第一笔资金就用来建造游乐设备吧!"}}},
        {TutorialStep::UpgradeAttraction,
         {{"TUTORIAL_TEXT_UPGRADE_ATTRACTION_1", "太棒了，我们的第一个游乐设备大功告成!"},
          {"TUTORIAL_TEXT_UPGRADE_ATTRACTION_2", "快看！已经有游客过来了！"},
          {"TUTORIAL_TEXT_UPGRADE_ATTRACTION_3", "游客已经越来越多了,我们需要升级下设备"}}},
        {TutorialStep::Upgrade,
         {{"TUTORIAL_TEXT_EXPAND_PARK_1", "我们现在的设备实在是太少了,\n这次我出钱，扩建下我们的游乐场。"}}},
        {TutorialStep::Tooltip,
         {{"TUTORIAL_TEXT_TOOLTIP_1",
           "好了，接下来整个游乐场都交给你了，我要去旅行一段时间，希望你回来的时候，这会是全市最受欢迎的游乐园!"},
          {"TUTORIAL_TEXT_TOOLTIP_2", "对了，有任务奖励可领取了哦，快去看看吧!"}}},
        {TutorialStep::Task, {{"TUTORIAL_TEXT_TASK_1", "有任务奖励可领取了，快来看看吧!"}}},
        {TutorialStep::AttractionChest,
         {{"TUTORIAL_TEXT_PARK_FULL_1",
           "游乐场可容纳人数满了，我们可以尝试使用火箭加速或者在道路建造更多的风扇加速游客离开园区！"}}},
    };
    return lines;
}

// A failed lookup shows up in three ways: an empty text, the key echoed back, or a text containing
// "Wrong Localization". If TUTORIAL_TEXT_TASK_1 comes back as that same string, the built-in line
// is used.
std::string Translate(const Line& line) {
    std::string text = VModules::Localization::Localization::GetTranslation(line.key);
    if (text.empty() || text == line.key || text.find("Wrong Localization") != std::string::npos) return line.builtIn;
    return text;
}
}  // namespace

TextTutorialPopup::TextTutorialPopup() {
    type = Popups::Popup::TextTutorial;
    m_animate = false;  // the bubble pops in on its own
}

TextTutorialPopup* TextTutorialPopup::Build(Engine::Transform* parent) {
    auto layout = Popups::BuildDialog("TextTutorialPopup", parent, "",
                                      VModules::Localization::Tr(TextKeys::BUTTON_NEXT));
    layout.root->SetActive(false);
    layout.button->m_respondToBackButton = true;
    auto* popup = layout.root->AddComponent<TextTutorialPopup>();
    popup->m_text = layout.message;
    popup->m_nextButton = layout.button;
    return popup;
}

// A step without an entry gives an empty list, which SetTutorial takes as the signal to close. The
// texts are looked up anew on each call, so only the built-in lines are held in the static table.
std::vector<std::string> TextTutorialPopup::LinesOf(TutorialStep step) {
    std::vector<std::string> out;
    auto it = TextDic().find(step);
    if (it == TextDic().end()) return out;
    for (const auto& line : it->second) out.push_back(Translate(line));
    return out;
}

void TextTutorialPopup::OnEnable() {
    BasePopup::OnEnable();
    // This flag is shared through GuideManager and follows the component being enabled or
    // disabled, not OnShow and OnHide.
    GuideManager::inst().isTextShowing = true;
}

void TextTutorialPopup::OnDisable() {
    BasePopup::OnDisable();
    GuideManager::inst().isTextShowing = false;
}

void TextTutorialPopup::OnSetup() {
    // Must come before SetTutorial below, which sets the flag again when the step has no lines.
    m_closing = false;
    if (const auto* step = MetadataValue<TutorialStep>(CURRENT_TUTORIAL_STEP)) m_currentTutorialStep = *step;
    // A missing or null target leaves m_mask as it was; the other entries likewise change their
    // field only when present, so the size is 400 by 400 until one is given.
    if (const auto* mask = MetadataValue<Engine::Transform*>(CURRENT_TUTORIAL_MASK); mask && *mask) m_mask = Engine::Ref<Engine::Transform>(*mask);
    if (const auto* size = MetadataValue<Engine::Vector2>(CURRENT_TUTORIAL_SIZE)) sizeDate = *size;
    if (const auto* top = MetadataValue<bool>(CURRENT_TUTORIAL_HANDTOP)) handtop = *top;
    if (const auto* text = MetadataValue<std::string>(CURRENT_TUTORIAL_HANDTEXT)) handText = *text;
    BFTLogger::Log("TutorialStep:" + std::string(ToString(m_currentTutorialStep)));
    SetTutorial(m_currentTutorialStep);
}

void TextTutorialPopup::OnShow() {
    // Cleared first so that a repeated show does not leave two listeners on the button, which
    // would make one press count twice.
    m_taps.Clear();
    m_taps.Listen(m_nextButton, [this] { OnNextButton(); });
    m_subscriptions.Listen<GameEvents::TutorialFinished>(this, &TextTutorialPopup::OnTutorialFinished);
}

void TextTutorialPopup::OnHide() {
    m_taps.Clear();
    m_subscriptions.Clear();
}

void TextTutorialPopup::SetTutorial(TutorialStep step) {
    m_info = LinesOf(step);
    if (!SetIndex(0)) {
        m_closing = true;
        HidePopup();
    }
}

bool TextTutorialPopup::SetIndex(int index) {
    if (index < 0 || m_info.empty() || index >= static_cast<int>(m_info.size())) return false;
    m_index = index;
    words = m_info[static_cast<size_t>(index)];
    isActive = true;
    // Empties the bubble at once, so the previous line is not seen while the first character is
    // due.
    ShowText(std::string());
    return true;
}

void TextTutorialPopup::Update() {
    if (!isActive) return;
    timer += Engine::Time::deltaTime();
    // The timer restarts from zero, dropping any excess, so a frame adds one character at most.
    // With 0.015 s per character, frames of 0.033 s type one each, while frames of 0.008 s need
    // two.
    if (timer < charsPerSecond) return;
    timer = 0;
    // Cutting is done on code points because the built-in Chinese characters take several bytes in
    // UTF-8, and a cut inside one would give broken text.
    const std::u32string all = Engine::Utf8::Decode(words);
    ++currentPos;
    ShowText(Engine::Utf8::Encode(all.substr(0, std::min(currentPos, all.size()))));
    // A line of three characters ends on its third tick; an empty line ends on its first.
    if (currentPos >= all.size()) OnFinish();
}

// Reached both from the last typed character and from a press during typing. Resetting currentPos
// here is what makes the next line start at its first character, since SetIndex does not touch it.
void TextTutorialPopup::OnFinish() {
    isActive = false;
    timer = 0;
    currentPos = 0;
    ShowText(words);
}

void TextTutorialPopup::ShowText(const std::string& text) {
    m_shown = text;
    if (m_text) m_text->SetText(text);
}

// For a step with two lines, a press during the first completes it, the next press starts the
// second, another completes that, and the fourth finds no index 2 and closes.
void TextTutorialPopup::OnNextButton() {
    if (m_closing) return;
    if (isActive) {
        OnFinish();
        return;
    }
    if (SetIndex(m_index + 1)) return;
    // Set before the events go out, so a TutorialFinished arriving in response does not hide the
    // popup a second time.
    m_closing = true;
    TryToShowGuidMask();
    HidePopup();
}

void TextTutorialPopup::TryToShowGuidMask() {
    auto& bus = EventManager::Instance();
    if (auto* mask = m_mask.Get())
        bus.Raise(GameEvents::ShowTutorialMaskRequest{{.m_rect = mask,
                                                       .m_worldObj = true,
                                                       .m_rectSize_x = sizeDate.x,
                                                       .m_rectSize_y = sizeDate.y,
                                                       .m_showHand = true,
                                                       .m_handtop = handtop,
                                                       .m_tutorailText = handText}});
    // These follow-up events do not depend on the mask: they are raised even when there was no
    // target to point at.
    switch (m_currentTutorialStep) {
        case TutorialStep::AttractionChest: bus.Raise(GameEvents::ParkFirstFullToRocketEvent()); break;
        case TutorialStep::Tooltip: bus.Raise(GameEvents::CompleToolTipEvent()); break;
        case TutorialStep::Upgrade: bus.Raise(GameEvents::AreaExpandShowMaskRequest()); break;
        default: break;
    }
}

// A step that finishes while its words still show (the park did what the guide asks) takes its bubble along.
void TextTutorialPopup::OnTutorialFinished(const GameEvents::TutorialFinished& e) {
    if (m_closing || e.step != m_currentTutorialStep) return;
    m_closing = true;
    isActive = false;
    // Closes without TryToShowGuidMask, so a step that is already done raises neither a mask
    // request nor a follow-up event.
    HidePopup();
}

}  // namespace Bustlefield::Tutorial

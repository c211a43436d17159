#include "Game/tutorial/popups/EmotionTutorialPopup.h"

#include "Engine/UI/UI.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Tutorial {

using VEventManager::EventManager;

const EmotionTutorialDescription* EmotionTutorialSettings::GetByStep(TutorialStep step) const {
    for (const auto& element : elements)
        if (element.step == step) return &element;
    return nullptr;
}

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
    return settings;
}

EmotionTutorialPopup::EmotionTutorialPopup() { type = Popups::Popup::EmotionsTutorial; }

EmotionTutorialPopup* EmotionTutorialPopup::Build(Engine::Transform* parent, EmotionTutorialSettings settings) {
    auto layout = Popups::BuildDialog("EmotionTutorialPopup", parent, "",
                                      VModules::Localization::Localization::GetTranslation("BUTTON_NEXT"));
    layout.root->SetActive(false);
    layout.button->m_respondToBackButton = true;
    auto* icon = Engine::UI::CreateUIObject("Icon", layout.panel->transform());
    auto* rect = icon->GetComponent<Engine::UI::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = {0, -110};
    rect->sizeDelta = {120, 120};
    auto* popup = layout.root->AddComponent<EmotionTutorialPopup>();
    popup->m_settings = std::move(settings);
    popup->m_icon = icon->AddComponent<Engine::UI::Image>();
    popup->m_text = layout.message;
    popup->m_nextButton = layout.button;
    return popup;
}

void EmotionTutorialPopup::OnSetup() {
    m_closing = false;
    if (const auto* step = MetadataValue<TutorialStep>(CURRENT_TUTORIAL_STEP)) m_currentTutorialStep = *step;
    SetTutorial(m_currentTutorialStep);
}

void EmotionTutorialPopup::OnShow() {
    if (m_nextButton && !m_nextListener) m_nextListener = m_nextButton->OnTap().AddListener([this] { OnNextButton(); });
}

void EmotionTutorialPopup::OnHide() {
    if (m_nextButton && m_nextListener) m_nextButton->OnTap().RemoveListener(m_nextListener);
    m_nextListener = 0;
}

void EmotionTutorialPopup::SetTutorial(TutorialStep step) {
    m_info = m_settings.GetByStep(step);
    if (!SetIndex(0)) {
        BFTLogger::LogWarning("[EmotionTutorialPopup] nothing to show for step " + std::string(ToString(step)));
        m_closing = true;
        HidePopup();
    }
}

bool EmotionTutorialPopup::SetIndex(int index) {
    if (index < 0 || !m_info || index >= static_cast<int>(m_info->contents.size())) return false;
    m_index = index;
    const auto& content = m_info->contents[static_cast<size_t>(index)];
    std::string text = VModules::Localization::Localization::GetTranslation(content.localization);
    // A table without the text falls back to the page's own words.
    if ((text.empty() || text == content.localization || text.find("Wrong Localization") != std::string::npos) &&
        !content.text.empty())
        text = content.text;
    m_shown = text;
    m_shownSprite = content.sprite;
    if (m_text) m_text->SetText(text);
    if (m_icon) m_icon->sprite = content.sprite;
    EventManager::Instance().Raise(GameEvents::OnEmotionTutorialIndex(m_currentTutorialStep, index));
    return true;
}

void EmotionTutorialPopup::OnNextButton() {
    if (m_closing) return;
    if (SetIndex(m_index + 1)) return;
    // The visitor panel opens only for an emotion step that tracked a visitor; this game's
    // pages (the wishing well) follow no visitor, so the popup just closes.
    m_closing = true;
    HidePopup();
}

// ---- the controller ----------------------------------------------------------------------------
void TutorialPopupController::Initialize() {
    m_subscriptions.Listen<GameEvents::RequestTutorialPopup>(this, &TutorialPopupController::OnRequestTutorialPopup);
}

void TutorialPopupController::Dispose() {
    m_subscriptions.Clear();
}

void TutorialPopupController::ShowTutorial(TutorialStep step, bool emotions) {
    EventManager::Instance().Raise(Popups::OpenPopupRequest(emotions ? Popups::Popup::EmotionsTutorial : Popups::Popup::Tutorial,
                                                            false, Popups::PopupReason::ForcedPopup,
                                                            Popups::MakeMetadata({{EmotionTutorialPopup::CURRENT_TUTORIAL_STEP, step}}),
                                                            0));
}

void TutorialPopupController::HideTutorial() {
    EventManager::Instance().Raise(Popups::ClosePopupsRequest({Popups::Popup::Tutorial}));
}

void TutorialPopupController::OnRequestTutorialPopup(const GameEvents::RequestTutorialPopup& e) {
    ShowTutorial(e.step, e.emotionsTutorial);
}

}  // namespace Bustlefield::Tutorial

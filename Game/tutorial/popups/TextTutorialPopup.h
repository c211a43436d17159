#pragma once
// Popup::TextTutorial: the guide's speech bubble. The step's lines are typed
// out one character at a time; the button finishes a line being typed, else
// shows the next one, and after the last line the popup puts the guide mask on
// the target it was given and closes.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine { class Transform; }
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct TutorialFinished; }

namespace Bustlefield::Tutorial {

class TextTutorialPopup : public Popups::BasePopup {
public:
    static constexpr const char* CURRENT_TUTORIAL_STEP = "currentTutorialStep";
    static constexpr const char* CURRENT_TUTORIAL_MASK = "currentTutorialMask";
    static constexpr const char* CURRENT_TUTORIAL_SIZE = "currentTutorialSize";
    static constexpr const char* CURRENT_TUTORIAL_HANDTEXT = "currentTutorialHandText";
    static constexpr const char* CURRENT_TUTORIAL_HANDTOP = "currentTutorialHandTop";
    // Its built-in template's address in the asset catalogue.
    static constexpr const char* kTemplateAddress = "Popups/TextTutorialPopup";

    Engine::UI::Text* m_text = nullptr;
    VModules::Buttons::VButtonUI* m_nextButton = nullptr;
    // Seconds per typed character (at most one character a frame).
    float charsPerSecond = 0.015f;

    TextTutorialPopup();
    static TextTutorialPopup* Build(Engine::Transform* parent);

    // The step's lines: the localized text of each line, the built-in line where the tables have none.
    static std::vector<std::string> LinesOf(TutorialStep step);

    void SetTutorial(TutorialStep step);
    bool SetIndex(int index);
    void OnNextButton();
    void TryToShowGuidMask();

    TutorialStep CurrentStep() const { return m_currentTutorialStep; }
    int Index() const { return m_index; }
    bool IsTyping() const { return isActive; }
    const std::string& ShownText() const { return m_shown; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnFinish();
    void ShowText(const std::string& text);
    void OnTutorialFinished(const GameEvents::TutorialFinished& e);

    TutorialStep m_currentTutorialStep = TutorialStep::None;
    Engine::Ref<Engine::Transform> m_mask;
    int m_index = 0;
    bool handtop = false;
    Engine::Vector2 sizeDate{400, 400};
    std::vector<std::string> m_info;
    std::string handText;
    size_t currentPos = 0;  // characters (code points) shown
    bool isActive = false;
    float timer = 0;
    std::string words;
    std::string m_shown;
    bool m_closing = false;
    VEventManager::Subscriptions m_subscriptions;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Tutorial

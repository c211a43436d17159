#pragma once
#include <deque>
#include <optional>
// Popup::EmotionsTutorial: pages of an icon and a text that explain a park
// feature or a visitor emotion, one description per step. The button shows the
// next page; after the last one the popup closes (the step waiting for it
// finishes then). TutorialPopupController opens it on RequestTutorialPopup.
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine { class Transform; }
namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents { struct RequestTutorialPopup; }
namespace Bustlefield::Session { class ParkSession; }

namespace Bustlefield::Tutorial {

// One page: an icon and a text, by localization identifier with the page's own text as fallback.
struct EmotionTutorialContent {
    std::string sprite;
    std::string localization;
    std::string text;
};

struct EmotionTutorialDescription {
    TutorialStep step = TutorialStep::None;
    int32_t criticalState = 0;  // the emotion steps' visitor pick (EmotionCriticalState)
    int32_t emotion = 0;        // the emotion steps' visitor pick (MoodComponent)
    std::string analyticsId;
    bool openVisitorPanel = false;
    std::vector<EmotionTutorialContent> contents;
};

// The per-step contents of the emotion tutorial popup.
class EmotionTutorialSettings {
public:
    std::vector<EmotionTutorialDescription> elements;
    float m_triggerValue = 50;

    const std::vector<EmotionTutorialDescription>& GetElements() const { return elements; }
    // The first description of the step, or null.
    const EmotionTutorialDescription* GetByStep(TutorialStep step) const;
    float GetTrigger() const { return m_triggerValue; }

    // The game's own contents: the steps this game runs with this popup.
    static EmotionTutorialSettings Default();
};

class EmotionTutorialPopup : public Popups::BasePopup, public Engine::DI::Injectable<EmotionTutorialPopup> {
public:
    static constexpr const char* CURRENT_TUTORIAL_STEP = "currentTutorialStep";
    // The picture every page shows in place of its own (a std::string; absent or empty keeps the pages').
    static constexpr const char* TUTORIAL_PICTURE = "tutorialPicture";
    static constexpr const char* kTemplateAddress = "Popups/EmotionTutorialPopup";

    EmotionTutorialSettings m_settings;
    Engine::UI::Image* m_icon = nullptr;
    Engine::UI::Text* m_text = nullptr;
    VModules::Buttons::VButtonUI* m_nextButton = nullptr;

    EmotionTutorialPopup();
    // The session holds the visitor the latest emotion step followed.
    void Construct(Session::ParkSession* session) { m_session = session; }
    static EmotionTutorialPopup* Build(Engine::Transform* parent, EmotionTutorialSettings settings);

    void SetTutorial(TutorialStep step);
    bool SetIndex(int index);
    void OnNextButton();

    TutorialStep CurrentStep() const { return m_currentTutorialStep; }
    int Index() const { return m_index; }
    const std::string& ShownText() const { return m_shown; }
    const std::string& ShownSprite() const { return m_shownSprite; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    TutorialStep m_currentTutorialStep = TutorialStep::None;
    int m_index = 0;
    const EmotionTutorialDescription* m_info = nullptr;
    std::string m_shown;
    std::string m_shownSprite;
    std::string m_picture;
    bool m_closing = false;
    Popups::TapSubscriptions m_taps;
    Session::ParkSession* m_session = nullptr;

    // The visitor panel on the visitor the step showed, when its description asks for it.
    void TryOpenVisitorPanel();
};

// Turns RequestTutorialPopup into the request of the video or the emotion tutorial popup.
// A popup that goes without having shown (refused, not made, dropped from the
// queue) is told to its step with TutorialPopupNotShown.
class TutorialPopupController {
public:
    using Interfaces = Engine::DI::Interfaces<>;  // bound to itself, with its initialise and dispose hooks
    ~TutorialPopupController() { Dispose(); }
    void Initialize();
    void Dispose();
    static void ShowTutorial(TutorialStep step, bool emotions, const std::string& picture = {});
    static void HideTutorial();

private:
    void OnRequestTutorialPopup(const GameEvents::RequestTutorialPopup& e);
    // Two steps may ask at once (the mascot box and the festival): one tutorial popup at a
    // time, the next once the one asked for has gone (hidden, dropped or refused).
    void OnPopupGone(Popups::Popup type);
    void OnPopupHidden(const Popups::PopupStatusHidden& e);
    void OnPopupRefused(const Popups::PopupRequestRefused& e);
    void OnPopupNotShown(const Popups::PopupNotShown& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void Open(TutorialStep step, bool emotions, const std::string& picture);
    struct Asked {
        TutorialStep step;
        bool emotions;
        std::string picture;
    };
    std::optional<Popups::Popup> m_open;
    TutorialStep m_openStep = TutorialStep::None;
    bool m_openShown = false;  // the popup asked for went on screen
    std::deque<Asked> m_waiting;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

#pragma once
// Popup::Tutorial: the video tutorial panel. It shows one step's clip with a
// title and a description, and a button that pages on to the next step
// (consecutive steps, as long as each page asks for a next button) or, on
// the last page, closes. Opened without a step it starts on `Decorations`.
// The per-step contents are the game's own (TutorialSettings::Default); each
// clip is an asset of the catalogue, loaded when its page opens and released
// when the panel hides. Hiding also lets the drag hint show
// (`canShowDragTutorial`) and says which step was shown last.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/DI/Container.h"
#include "Game/types/TutorialStep.h"
#include "Game/ui/BasePopup.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine { class VideoPlayer; }
namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Tutorial {

struct TutorialDescription {
    TutorialStep step = TutorialStep::None;
    Engine::Assets::AssetReference assetReferenceVideoClip;
    std::string title;        // localization identifier
    std::string description;  // localization identifier
    std::string analyticsId;
    bool nextButton = false;  // true: "BUTTON_NEXT" pages on; false: "BUTTON_GOT_IT" closes
};

class TutorialSettings {
public:
    std::vector<TutorialDescription> elements;

    const std::vector<TutorialDescription>& Elements() const { return elements; }
    const TutorialDescription* GetByStep(TutorialStep step) const;
    const TutorialDescription* GetByIndex(int index) const;

    // The game's pages: decorations, then happy and angry visitors.
    static const TutorialSettings& Default();
    // Puts the default pages' clips in the asset catalogue (once per catalogue generation).
    static void RegisterClips();
};

class TutorialElement : public Popups::BasePopup, public Engine::DI::Injectable<TutorialElement> {
public:
    static constexpr const char* kTemplateAddress = "Popups/TutorialElement";
    static constexpr int kLastStep = 39;  // steps run from 0 to 39

    Engine::VideoPlayer* m_videoPlayer = nullptr;
    Engine::UI::Image* m_videoImage = nullptr;  // where the clip's picture shows
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::UI::Text* m_buttonText = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    TutorialSettings m_tutorialSettings = TutorialSettings::Default();

    TutorialElement() { type = Popups::Popup::Tutorial; }
    static TutorialElement* Build(Engine::Transform* parent);
    // The same with the component that add puts on the panel's object (a kind derived from this one).
    static TutorialElement* Build(Engine::Transform* parent, const std::function<TutorialElement*(Engine::GameObject*)>& add);
    void Construct(Progress::IPlayerService* playerService) { m_playerService = playerService; }

    void SetTutorial(int step);
    void OnTap();
    void OnNext() { SetTutorial(m_tutorialIndex + 1); }
    void OnPrevious() {}

    TutorialStep CurrentStep() const { return m_currentTutorialStep; }
    bool ShouldGoNext() const { return m_shouldGoNext; }
    bool Loading() const { return m_loadingTutorialStep; }

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    void OnClipLoaded(const Engine::Assets::AsyncOperationHandle& handle, const TutorialDescription& description);
    void Shown(const TutorialDescription* description);

    Progress::IPlayerService* m_playerService = nullptr;
    int m_tutorialIndex = 0;
    bool m_shouldGoNext = false;
    TutorialStep m_currentTutorialStep = TutorialStep::None;
    bool m_loadingTutorialStep = false;
    std::vector<Engine::Assets::AsyncOperationHandle> m_clipHandles;
    uint64_t m_generation = 0;
    Popups::TapSubscriptions m_taps;
    // A clip's load may end after the panel is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Bustlefield::Tutorial

/*
 * Shows tutorial pages made of a looping clip, a title and a description, one step at a time.
 * SetTutorial puts up the texts at once and starts loading the clip; OnClipLoaded then starts the
 * video, sets what the button does and announces the page. While a load runs,
 * m_loadingTutorialStep makes SetTutorial refuse other steps. The load handles collect in
 * m_clipHandles across the pages, and OnHidden gives them back, stops the player and reports the
 * last step.
 */
#include "Game/tutorial/popups/TutorialElement.h"

#include <memory>

#include "Engine/Render/Video.h"
#include "Engine/UI/UI.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Tutorial {


namespace {
// Metadata key under which the opener passes the step; the text and emotion popups read theirs
// under the same string.
constexpr const char* kStepKey = "currentTutorialStep";
// Each clip is a short loop; its picture is the atlas picture of the clip's name.
constexpr float kClipSeconds = 4;

// Title and description are stored as identifiers and only go through Popups::Localize when
// SetTutorial shows the page.
TutorialDescription Page(TutorialStep step, const char* clip, const char* title, const char* description, const char* analyticsId,
                         bool next) {
    TutorialDescription d;
    d.step = step;
    d.assetReferenceVideoClip = Engine::Assets::AssetReference(clip);
    d.title = title;
    d.description = description;
    d.analyticsId = analyticsId;
    d.nextButton = next;
    return d;
}
}  // namespace

// The first match wins if a step is listed twice. The pointer leads into elements, so it holds
// only while that vector is unchanged.
const TutorialDescription* TutorialSettings::GetByStep(TutorialStep step) const {
    for (const auto& e : elements)
        if (e.step == step) return &e;
    return nullptr;
}

const TutorialDescription* TutorialSettings::GetByIndex(int index) const {
    // With the three default pages, 0 to 2 are valid, and -1 or 3 gives null.
    if (index < 0 || index >= static_cast<int>(elements.size())) return nullptr;
    return &elements[static_cast<size_t>(index)];
}

const TutorialSettings& TutorialSettings::Default() {
    static const TutorialSettings settings = [] {
        TutorialSettings s;
        s.elements = {
            Page(TutorialStep::Decorations, "Tutorial/Videos/Decorations", "TUTORIAL_DECORATIONS_TITLE",
                 "TUTORIAL_DECORATIONS_DESCRIPTION", "video_decorations", true),
            Page(TutorialStep::HappyVisitors, "Tutorial/Videos/HappyVisitors", "TUTORIAL_HAPPY_TITLE", "TUTORIAL_HAPPY_DESCRIPTION",
                 "video_happy_visitors", true),
            Page(TutorialStep::AngryVisitors, "Tutorial/Videos/AngryVisitors", "TUTORIAL_MAD_TITTLE", "TUTORIAL_MAD_DESCRIPTION",
                 "video_angry_visitors", false),
        };
        return s;
    }();
    return settings;
}

void TutorialSettings::RegisterClips() {
    for (const auto& e : Default().elements) {
        const std::string address = e.assetReferenceVideoClip.address();
        // OnSetup calls this at every opening, so addresses already in the catalogue are skipped.
        if (Engine::Assets::Catalogue::Contains(address)) continue;
        // The address is captured by value because the loader can run long after this loop's local
        // string is gone.
        Engine::Assets::Catalogue::Register<Engine::VideoClip>(
            address, [address] { return std::make_shared<Engine::VideoClip>(address, kClipSeconds); });
    }
}

TutorialElement* TutorialElement::Build(Engine::Transform* parent) {
    return Build(parent, [](Engine::GameObject* root) { return root->AddComponent<TutorialElement>(); });
}

// The add callback must return a component that sits on the given root, since its fields are
// filled in right away without a null check.
TutorialElement* TutorialElement::Build(Engine::Transform* parent, const std::function<TutorialElement*(Engine::GameObject*)>& add) {
    auto layout = Popups::BuildDialog("TutorialElement", parent, "", VModules::Localization::Tr(TextKeys::BUTTON_NEXT));
    layout.root->SetActive(false);
    auto* popup = add(layout.root);
    // The title's parent is the dialog's panel; the video and the close button go under it so that
    // they belong to the same dialog.
    auto* panel = layout.title->transform()->parent();
    popup->m_title = layout.title;
    popup->m_description = layout.message;
    popup->m_button = layout.button;
    popup->m_buttonText = layout.buttonLabel;
    // The clip plays above the description.
    popup->m_videoImage = Popups::AddImage("Video", panel, {360, 240}, {0, 150}, Engine::Color::White());
    popup->m_videoPlayer = popup->m_videoImage->gameObject()->AddComponent<Engine::VideoPlayer>();
    popup->m_videoPlayer->SetLooping(true);
    popup->m_closeButton = Popups::AddButton("CloseButton", panel, VModules::Localization::Tr(TextKeys::MENU_CLOSE), {200, 80}, {230, 330},
                                             nullptr, true);
    return popup;
}

void TutorialElement::OnSetup() {
    // The clips have to be in the catalogue before SetTutorial asks it to load one.
    TutorialSettings::RegisterClips();
    const auto* step = MetadataValue<TutorialStep>(kStepKey);
    // A new opening shows its step even when the panel showed it last time.
    m_currentTutorialStep = TutorialStep::None;
    gameObject()->SetActive(true);
    SetTutorial(static_cast<int>(step ? *step : TutorialStep::Decorations));
}

void TutorialElement::OnShow() {
    m_taps.Clear();
    m_taps.Listen(m_button, [this] { OnTap(); });
    m_taps.Listen(m_closeButton, [this] { HidePopup(); });
}

void TutorialElement::OnHide() {
    m_taps.Clear();
}

void TutorialElement::SetTutorial(int step) {
    // Ignores steps outside 0 to 39, the step already current, and any request during a load.
    // Paging on from step 39 would ask for 40 and so does nothing.
    if (step < 0 || step > kLastStep || step == static_cast<int>(m_currentTutorialStep) || m_loadingTutorialStep) return;
    m_loadingTutorialStep = true;
    m_tutorialIndex = step;
    m_currentTutorialStep = static_cast<TutorialStep>(step);
    const TutorialDescription* description = m_tutorialSettings.GetByStep(m_currentTutorialStep);
    if (!description) {
        // Nothing to show for this step: the last page stays, and the button now closes.
        BFTLogger::LogWarning("Tutorial panel: no page for the step " + std::string(ToString(m_currentTutorialStep)));
        m_shouldGoNext = false;
        if (m_buttonText) m_buttonText->SetText(VModules::Localization::Tr(TextKeys::BUTTON_GOT_IT));
        // No load was started on this path, so no callback would clear the flag, and the panel
        // would refuse every later step until hidden.
        m_loadingTutorialStep = false;
        return;
    }
    if (m_title) Popups::Localize(m_title, description->title);
    if (m_description) Popups::Localize(m_description, description->description);
    auto handle = Engine::Assets::Catalogue::LoadAssetAsync(description->assetReferenceVideoClip);
    // Kept from the start of the load, not its end, so that hiding the panel midway still releases
    // the handle.
    m_clipHandles.push_back(handle);
    m_generation = Engine::Assets::Catalogue::Generation();
    // The callback gets its own copy, so it does not depend on the settings entry staying in place
    // until the load ends.
    const TutorialDescription copy = *description;
    // The weak pointer expires when the panel is destroyed and its m_alive goes with it. The
    // callback checks it before using the captured this, which would dangle by then.
    std::weak_ptr<bool> alive = m_alive;
    handle.OnCompleted([this, alive, copy](const Engine::Assets::AsyncOperationHandle& h) {
        if (alive.expired()) return;
        OnClipLoaded(h, copy);
    });
}

void TutorialElement::OnClipLoaded(const Engine::Assets::AsyncOperationHandle& handle, const TutorialDescription& description) {
    const auto clip = Engine::Assets::ResultOf<Engine::VideoClip>(
        handle, [](const std::string& fault) { BFTLogger::LogError("Tutorial panel: " + fault); });
    if (clip) {
        // A clip that does not load leaves the picture, the button and its paging as they were.
        if (m_videoPlayer) {
            m_videoPlayer->SetClip(clip);
            m_videoPlayer->Prepare();
            m_videoPlayer->Play();
        }
        if (m_videoImage) m_videoImage->sprite = clip->name();
        m_shouldGoNext = description.nextButton;
        if (m_buttonText) m_buttonText->SetText(VModules::Localization::Tr(m_shouldGoNext ? TextKeys::BUTTON_NEXT : TextKeys::BUTTON_GOT_IT));
    } else {
        BFTLogger::LogWarning("Tutorial panel: the clip " + description.assetReferenceVideoClip.ToString() + " did not load");
    }
    // Raised whether or not the clip loaded, because the page's title and description are already
    // on screen.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::OnTutorialShown{.step = description.step, .analyticsId = description.analyticsId});
    // Cleared last, so a SetTutorial call made while the event above is being handled is still
    // refused.
    m_loadingTutorialStep = false;
}

// The next page is the next step number, not the next entry in the settings. AngryVisitors has
// nextButton false, so once its clip is loaded a tap closes the panel.
void TutorialElement::OnTap() {
    if (m_shouldGoNext) SetTutorial(m_tutorialIndex + 1);
    else HidePopup();
}

void TutorialElement::OnHidden() {
    // Handles of an earlier catalogue generation are void: only this one's are released.
    if (m_generation == Engine::Assets::Catalogue::Generation())
        for (const auto& h : m_clipHandles) Engine::Assets::Catalogue::Release(h);
    // Dropped in either case, so handles from an old generation are not carried into the next
    // opening.
    m_clipHandles.clear();
    if (m_videoPlayer) m_videoPlayer->Stop();
    // Hiding during a load would otherwise leave the flag set, and the next OnSetup could not show
    // its step.
    m_loadingTutorialStep = false;
    // Progress is touched only once the player data is loaded; without the service or the data the
    // hint flag stays as it is.
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) m_playerService->Progress().canShowDragTutorial = true;
    VEventManager::EventManager::Instance().Raise(GameEvents::OnTutorialHidden{.step = m_currentTutorialStep});
}

}  // namespace Bustlefield::Tutorial

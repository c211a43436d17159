#pragma once
// The visitor panel: the side-menu page a tap on a visitor opens (menu
// `Visitor`). It shows the visitor's name, a face for its mood or critical
// state and one dial per emotion shown for visitors (positive ones on the
// first line, negative ones on the second), moving towards the visitor's
// values every frame. While open it frames the visitor, lets the camera
// follow it (and focus on the ride it boards), and it closes when the visitor
// leaves the park or any popup is asked for.
//
//   session->SelectVisitor(visitor);   // the injected Session::ParkSession
//   bus.Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Visitor, .switchingMenu = false});
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/session/ParkSession.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/types/MoodComponent.h"
#include "Game/ui/menus/MenuItem.h"
#include "Game/visitors/visuals/EmotionVisualSettings.h"
#include "Game/visitors/visuals/VisitorMoodSettings.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Engine::UI { class Text; class Image; class RectTransform; }
namespace VModules::Buttons { class VButtonUI; }
namespace GameEvents {
struct MoodChanged;
struct OpenMenuRequest;
struct VisitorEnteredAttraction;
struct VisitorExitedAttraction;
struct VisitorExitedPark;
}  // namespace GameEvents
namespace Bustlefield::Popups { struct OpenPopupRequest; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; class Attraction; }
namespace Bustlefield::Visitors { class EmotionManager; class EmotionVisual; class VisitorGeneric; class VisitorMood; }

namespace Bustlefield::Menu {

using Visitors::MoodComponent;

// One line of dials; dials made once are reused on the next opening.
class VisitorInfoLine : public Engine::Behaviour {
public:
    static constexpr float kSpacing = 12;
    std::vector<Visitors::EmotionVisual*> m_createdVisuals;
    Engine::UI::RectTransform* m_container = nullptr;
    int32_t m_nextEmotionIdx = 0;

    void Reset() { m_nextEmotionIdx = 0; }
    // The next dial, shown; made from the template when the line has none left.
    Visitors::EmotionVisual* GetNextElement(const std::function<Visitors::EmotionVisual*(Engine::Transform*)>& prefab);
    void HideUnused();
};

// The face of a visitor: a picture per mood stage and per critical state.
using VisitorMoodSettings = Visitors::VisitorMoodSettings;

class VisitorInfoMenu : public AMenuItem, public Engine::DI::Injectable<VisitorInfoMenu> {
public:
    static constexpr const char* kNormalClickSound = "VisitorClickNormal";

    Engine::UI::Text* m_visitorName = nullptr;
    std::function<Visitors::EmotionVisual*(Engine::Transform*)> m_emotionPrefab = nullptr;
    std::vector<VisitorInfoLine*> m_infoLines;  // 0: positive emotions, 1: negative ones
    VModules::Buttons::VButtonUI* m_cameraFollowIcon = nullptr;
    Engine::UI::Image* m_visitorIcon = nullptr;
    std::function<Engine::GameObject*(Engine::Transform*)> m_visitorFrame;  // the selection frame's template
    std::string m_openAnimation = "EmotionPlateAppear";

    void Construct(ParkBuildings::IBuildingsManager* buildingsManager, Visitors::EmotionManager* emotionManager,
                   Progress::IPlayerService* playerService, Session::ParkSession* session,
                   Sound::ISoundPlayer* sounds = nullptr);

    void OnOpen() override;
    void Close(bool switching) override;

    void ToggleCameraFollow();
    void OnDebugChange(MoodComponent component, int direction);
    void ShowSelect(Visitors::VisitorGeneric* visitor, bool show);
    bool ShouldFollow() const;

    void Init();
    // The current park's icon set for the dials.
    void ReloadVisualSettings();
    void InitValues();
    void UpdateValues(bool instant);
    std::vector<MoodComponent> GetEmotionsToShow() const;
    void UpdateVisitorIcon();
    static std::string GetVisitorIcon(Visitors::VisitorMood* mood, bool critical, const Visitors::EmotionManager* emotionManager,
                                      const VisitorMoodSettings* settings);
    void FocusOnAttraction();
    void ResetCameraZoom();
    void UpdateFollowButton();
    void PlayCriticalStateSound();
    static const char* CriticalStateSound(Visitors::EmotionCriticalState state);

    Visitors::VisitorGeneric* Visitor() const { return m_visitor.Get(); }
    Engine::GameObject* SelectionFrame() const { return m_select.Get(); }
    bool InsideBuilding() const { return m_isInsideBuilding; }
    Visitors::EmotionVisual* Dial(MoodComponent component) const;
    const std::map<MoodComponent, Visitors::EmotionVisual*>& Dials() const { return m_moodVisuals; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

    // The page under parent, inactive until the menu controller opens it.
    static VisitorInfoMenu* Build(Engine::Transform* parent);

private:
    void OnMoodChanged(const GameEvents::MoodChanged& e);
    void OnOpenPopupRequest(const Popups::OpenPopupRequest& e);
    void OnOpenMenuRequest(const GameEvents::OpenMenuRequest& e);
    void OnVisitorEnteredAttraction(const GameEvents::VisitorEnteredAttraction& e);
    void OnVisitorExitedAttraction(const GameEvents::VisitorExitedAttraction& e);
    void OnVisitorExitedPark(const GameEvents::VisitorExitedPark& e);
    void FollowVisitor();
    // The developers' +/- nudges under a dial, once: their holder carries an
    // ObjectDeactivator, so only a development build shows them.
    void AddDebugButtons(Visitors::EmotionVisual* dial);

    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Session::SessionLink m_session;

    Engine::Ref<Visitors::VisitorGeneric> m_visitor;
    Engine::Ref<Engine::GameObject> m_select;
    bool m_isInsideBuilding = false;
    Engine::Ref<ParkBuildings::Attraction> m_currentAttraction;
    std::map<MoodComponent, Visitors::EmotionVisual*> m_moodVisuals;
    const VisitorMoodSettings* m_moodSettings = &VisitorMoodSettings::Default();
    const Visitors::EmotionVisualSettings* m_visualSettings = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Menu

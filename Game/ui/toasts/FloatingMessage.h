#pragma once
// Short toast texts ("钻石不足！" and the like) requested from anywhere with
// ShowFloatingMessage, and the HUD component that hides chosen objects while
// chosen popups are up.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/PopupEvents.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/ObjectManager/ObjectPool.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/BuildingEvents.h"

namespace GameEvents {
struct ShowFloatingMessage;
struct HideFloatingMessage;
struct UpgradeMenuClosed;
struct PopUpForceOpen;
}  // namespace GameEvents

namespace Bustlefield::Popups {

// One pooled toast. Its animation outlives each use, so a toast reused with a
// hold time of 0 holds as long as it was last built for.
class FloatingMessage : public VModules::ObjectManager::PoolableBehaviour {
public:
    Engine::Ref<Engine::UI::CanvasGroup> m_fadeGroup;
    Engine::Ref<Engine::UI::Text> m_text;
    float m_fadeDuration = 0.3f;
    float m_showDuration = 2.f;
    // Run with the toast when its animation ends, before it goes back to the pool.
    std::function<void(FloatingMessage*)> Finished;
    std::string Identifier;

    void GenerateAnimation(float secondsToShow);
    void SetValues(const std::string& key, float secondsToShow, const std::string& identifier, const std::string& customString);
    // Fades out early and goes back to the pool; the next use builds a fresh animation.
    void Hide();
    void ClearAnimation();

    float CurrentSecondsToShow() const { return m_currentSecondsToShow; }
    bool HasAnimation() const { return static_cast<bool>(m_animation); }
    std::string ShownText() const { return m_text ? m_text->text() : std::string(); }

    void Awake() override;
    void OnInstantiated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The toast template: a dark rounded plate with a white text.
    static std::shared_ptr<const Engine::Assets::Prefab> Template();

private:
    void Done();
    // The text key on show (empty for a text written by its caller): a language switch while the toast is up writes it again.
    std::string m_key;
    Engine::Tweening::SequencePtr m_animation;
    Engine::Tweening::TweenPtr m_hideFade;
    float m_currentSecondsToShow = 0;
};

class FloatingMessageController : public Engine::Behaviour {
public:
    VModules::ObjectManager::ObjectPool::Template m_floatingPrefab;

    void OnEnable() override;
    void OnDisable() override;
    void OnFloatingMessageFinished(FloatingMessage* message);
    size_t IdentifiedCount() const { return m_identifiedMessages ? m_identifiedMessages->size() : 0; }

    // The controller on its own canvas above every popup layer.
    static FloatingMessageController* Build(Engine::Transform* parent);

private:
    void OnShow(const GameEvents::ShowFloatingMessage& e);
    void OnHide(const GameEvents::HideFloatingMessage& e);
    std::unique_ptr<std::map<std::string, Engine::Ref<FloatingMessage>>> m_identifiedMessages;
    VEventManager::Subscriptions m_subscriptions;
};

struct PopupThatHideObject {
    Popup popupType = Popup::Unknown;
    bool showAgainWhenPopupIsClosedAlways = false;
    bool showAgainOnlyIfThisWasActiveWhenPopupOpened = false;
};

// Hides the listed objects while the listed popups are up and brings them
// back by each popup's rule.
class HideWhenPopupIsOpened : public Engine::Behaviour {
public:
    bool m_isThisObjectInBottomMenuMainContainer = false;
    std::vector<Engine::GameObject*> m_objectsToHide;
    std::vector<PopupThatHideObject> m_popupsThatHideThisObject;
    std::vector<Popup> m_forceOpenWhenPopUpHide;
    int m_upgradeMenuIndex = -1;

    void Start() override;
    void OnDestroy() override;
    void CheckIfShowObjects(Popup type, bool active);
    const PopupThatHideObject* FindPopupInPopupsToHideList(Popup type) const;

private:
    void OnPopupStatusChanged(const PopupStatusChanged& e);
    void OnUpgradeMenuClosed(const GameEvents::UpgradeMenuClosed& e);
    void OnPopUpForceOpen(const GameEvents::PopUpForceOpen& e);
    std::vector<Engine::Ref<Engine::GameObject>> m_objects;
    std::vector<bool> thisWasActiveWhenPopupOpened;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Popups

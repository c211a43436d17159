#pragma once
#include <memory>
// The price plate shown while an expansion is previewed: confirm runs the
// area's expansion action (pays, opens the area, gives the main park's
// stars), cancel ends the preview; a shortage opens the lack popup of the
// paying currency holding that action. ExpansionMenuPanel is the level's panel that
// holds the plate: it sets the plate up for every preview and hides it when
// the plate closes. ExpansionPreviewDriver, on the level's layout, starts and
// ends the previews the expand buttons and the plate ask for.
#include <cstdint>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/types/CurrencyType.h"
#include "Game/core/faces/IParkActionsService.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Engine::UI { class Button; class Text; class Image; }
namespace GameEvents { struct ParkBeforeExpanded; struct ParkPreviewExpansionEvent; struct ParkCancelPreviewExpansionEvent; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Sound { class ISoundPlayer; }

namespace Bustlefield::ParksSystem {

class ParkExpansionInfo;
class ParkLayout;

class ParkExpansionUIPlate : public Engine::Behaviour {
public:
    Engine::UI::Button* m_confirmButton = nullptr;
    Engine::UI::Button* m_cancelButton = nullptr;
    Engine::UI::Text* m_priceText = nullptr;
    Engine::UI::Image* m_currencyIcon = nullptr;
    Engine::UI::Text* m_titleText = nullptr;
    Engine::UI::Text* m_confirmLabel = nullptr;
    Engine::UI::Text* m_cancelLabel = nullptr;
    Engine::Transform* m_starAnimationParent = nullptr;  // where the rising "+500" label is shown
    Engine::Transform* pos = nullptr;
    Progression::CallbackList<> CloseParkExpansion;

    void Setup(Actions::IPlayerActions* actions, Currencies::IPlayerCurrencyManager* ledger, ParkExpansionInfo* from,
               ParkExpansionInfo* to, Engine::Transform* exitButton, Sound::ISoundPlayer* sounds);
    void Confirm();
    void Cancel();
    bool ShowingPreview() const { return m_showingParkExpansionPreview; }
    int64_t ExpansionCost() const { return m_expansionCost; }
    ParkExpansionInfo* Target() const { return m_toParkExpansionInfo; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshPrice();
    void RefreshConfirm();
    void OnParkBeforeExpanded(const GameEvents::ParkBeforeExpanded&);
    void ShowStarLabel(Engine::Vector3 world, const std::string& text);
    Engine::Routine RiseRoutine(Engine::GameObject* label);
    Engine::Routine ConfirmMaskHint();
    void StopWatchingTarget();

    Actions::IPlayerActions* m_actions = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    ParkExpansionInfo* m_fromParkExpansionInfo = nullptr;
    ParkExpansionInfo* m_toParkExpansionInfo = nullptr;
    std::weak_ptr<ParkExpansionInfo> m_watched;  // whose price changes are heard; it may be gone first
    int64_t m_expansionCost = 0;
    Currencies::CurrencyType m_currencyType = Currencies::CurrencyType::Unknown;
    bool m_showingParkExpansionPreview = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

class ExpansionMenuPanel : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    ParkExpansionUIPlate* m_plate = nullptr;
    // The plate's intents, ledger and sound player come from this container.
    void InjectFrom(Engine::DI::Container& container) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent& e);
    Actions::IPlayerActions* m_actions = nullptr;
    Currencies::IPlayerCurrencyManager* m_ledger = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

class ExpansionPreviewDriver : public Engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent& e);
    void OnCancel(const GameEvents::ParkCancelPreviewExpansionEvent& e);
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

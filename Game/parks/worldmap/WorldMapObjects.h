#pragma once
// The world map's scene objects and the park's way there: an island per park
// (its name, state, price sign and the buttons that buy, enter or go back),
// and the HUD button that asks to go to the world map.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/types/WorldMapIslandState.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace Bustlefield::Progress { class IPlayerService; }
namespace GameEvents { struct ParkAvailableToBeBoughtEvent; struct ParkUninitialised; }

namespace Bustlefield::ParksSystem {

class IParksManager;
class IWorldMapIslandsManager;

class WorldMapIsland : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    std::string m_parkId;  // set in the scene
    Engine::GameObject* m_purchaseEffectAnchor = nullptr;  // where the bought park's effect plays; none: no effect

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(IWorldMapIslandsManager* islands) { m_islands = islands; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The island's buttons (enter, buy, go back) all end here.
    void OnIslandTapped();
    WorldMapIslandState State() const { return m_state; }
    VModules::Buttons::VButtonUI* EnterButton() const { return m_enterButton.Get(); }
    const std::string& NameText() const { return m_nameText; }
    const std::string& SignText() const { return m_signText; }
    bool EffectPlayed() const { return m_effectPlayed; }
    bool BalloonShown() const { return m_balloonShown; }

private:
    void BuildView();
    void SetUp();
    void Refresh();
    void OnParkBought(const std::string& parkId);

    IWorldMapIslandsManager* m_islands = nullptr;
    WorldMapIslandState m_state = WorldMapIslandState::Unknown;
    Engine::Ref<Engine::UI::Canvas> m_canvas;
    Engine::Ref<Engine::UI::RectTransform> m_anchor;
    Engine::Ref<VModules::Buttons::VButtonUI> m_enterButton;
    Engine::UI::Text* m_label = nullptr;
    std::string m_nameText;
    std::string m_signText;
    bool m_balloonShown = false;
    bool m_setUp = false;
    bool m_effectPlayed = false;
    Popups::TapSubscriptions m_taps;
};

// Shown while the current park is not a special park and has unlocked its
// world-map area; the first time it shows, the announcement is asked for, and
// once it is answered the guide's mask points at this button until the player
// has gone to the world map once.
class WorldMapHUDButton : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    VModules::Buttons::VButtonUI* m_button = nullptr;

    void InjectFrom(Engine::DI::Container& c) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTap();
    bool ButtonShown() const { return m_shown; }
    bool Highlighted() const { return m_highlighted; }

    // The button under the HUD, hidden until its park allows it.
    static WorldMapHUDButton* Build(Engine::Transform* hud);

private:
    bool ShouldShow() const;
    bool FirstVisitPending() const;
    void OnParkAvailableToBeBought(const GameEvents::ParkAvailableToBeBoughtEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void HideHighlight();
    IParksManager* m_parksManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    bool m_shown = false;
    bool m_highlighted = false;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
};

// The park's entrance to the world map: a tap asks to go there.
class WorldMapEntranceDraggable : public Draggable {
public:
    void OnTap() override;
};

// The season pass's plate in the park: a tap opens the pass.
class PassPlateDraggable : public Draggable {
public:
    void OnTap() override;
};

// Registers "WorldMapIsland", "WorldMapEntranceDraggable" and "PassPlateDraggable" with the scene-file reader (Data/Scenes).
void RegisterWorldMapKinds();

}  // namespace Bustlefield::ParksSystem

#pragma once
// The park's name sign: shows the current park record's player-chosen name,
// and the first time (no name saved yet) names the park after the catalogue
// title of its entrance building and keeps that title's key in the record: the
// default name reads in the language on show. While enabled it follows
// ParkNameEdited (the editor has stored the name) and the language.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ParkEvents.h"

namespace GameEvents { struct ParkNameEdited; }
namespace Engine::UI { class Text; }
namespace Bustlefield::Progress { class IPlayerService; }
class Config;

namespace Bustlefield::ParksSystem {

class ParkName : public Engine::Behaviour, public Engine::DI::Injectable<ParkName> {
public:
    Engine::Ref<Engine::UI::Text> m_parkNameTitle;  // none: the object's own text
    std::string m_parkBuildingId = "entrance";

    void Construct(Progress::IPlayerService* playerService, Config* config) {
        m_playerService = playerService;
        m_config = config;
    }
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The catalogue title's key of m_parkBuildingId (the park's default name, as saved); empty without such a row.
    std::string DefaultKey() const;
    // That title in the language on show.
    std::string DefaultName() const;
    // A saved name as shown: the default in the language on show, a name the player gave as it stands.
    std::string Shown(const std::string& saved) const;

private:
    void Show(const std::string& name);
    void OnParkNameEdited(const GameEvents::ParkNameEdited& e);

    std::string m_saved;  // the name the park's record holds
    Progress::IPlayerService* m_playerService = nullptr;
    Config* m_config = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// Registers the kinds with the scene-file reader (Data/Scenes).
void RegisterParkVisualKinds();

}  // namespace Bustlefield::ParksSystem

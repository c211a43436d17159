#include "Game/parks/visuals/ParkName.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/core/events/ParkEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::ParksSystem {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

void ParkName::Awake() {
    if (!m_parkNameTitle) m_parkNameTitle = GetComponent<Engine::UI::Text>();
}

std::string ParkName::DefaultName() const {
    const Config* config = m_config ? m_config : Config::Instance();
    if (!config || !config->HasData()) return {};
    for (const auto& row : config->Buildings())
        if (row.id == m_parkBuildingId) return VModules::Localization::Localization::GetTranslation(row.title);
    BFTLogger::LogError("[ParkName] no building \"" + m_parkBuildingId + "\" in the catalogue to name the park after", "Parks");
    return {};
}

void ParkName::Start() {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    auto& park = m_playerService->Progress().currentParkData;
    if (!park) return;
    if (!park->parkName || park->parkName->empty()) park->parkName = DefaultName();
    Show(*park->parkName);
}

void ParkName::Show(const std::string& name) {
    if (auto* text = m_parkNameTitle.Get()) text->SetText(name);
}

void ParkName::OnEnable() {
    if (m_listening) return;
    m_listening = true;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ParkNameEdited>(this, &ParkName::OnParkNameEdited));
}

void ParkName::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ParkNameEdited>(this, &ParkName::OnParkNameEdited));
}

void ParkName::OnParkNameEdited(const GameEvents::ParkNameEdited& e) { Show(e.parkName); }

void RegisterParkVisualKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<ParkName>("ParkName")
        .Ref("parkNameTitle", [](ParkName& n, GameObject* go) { n.m_parkNameTitle = go ? go->GetComponent<Engine::UI::Text>() : nullptr; })
        .Text("parkBuildingId", "entrance", [](ParkName& n, const std::string& id) { n.m_parkBuildingId = id; });
}

}  // namespace Bustlefield::ParksSystem

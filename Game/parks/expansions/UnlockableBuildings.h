#pragma once
// Buildings that come with an area rather than being built: the level holds
// them hidden, and each expansion lists which it reveals. The handler shows
// them when their area opens, as a preview while the area is previewed, and
// hides them again when the preview is cancelled (unless another open area
// lists them). Preview labels over closed areas name a building the area
// will unlock and how many expansions it takes.
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Hooks.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine::UI { class Text; }
namespace GameEvents {
struct ParkInitialised;
struct ParkExpanded;
struct ParkPreviewExpansionEvent;
struct ParkCancelPreviewExpansionEvent;
}  // namespace GameEvents
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::ParksSystem {

class IParkExpansionsManager;

// What the handler asks of the buildings catalogue and the visitors' emotions.
class IUnlockableBuildingsCatalogue {
public:
    virtual ~IUnlockableBuildingsCatalogue() = default;
    // The localization id of a building's title ("" for an unknown building).
    virtual std::string BuildingTitle(const std::string& buildingId) const = 0;
    // Unlocks the emotions the building's mood data can cause.
    virtual void CheckBuildingEmotions(const std::string& buildingId) = 0;
};

class PreviewBuildingUI : public Engine::Behaviour {
public:
    std::string buildingId;
    Engine::UI::Text* buildingTitle = nullptr;
    Engine::UI::Text* unlockTitle = nullptr;

    const std::string& Id() const { return buildingId; }
    void DisplayText(const std::string& titleId, int unlockLevel);
    void ShowText();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_title;
    int m_unlockLevel = 0;
    bool m_listening = false;
};

// A level scene object bound in the level context: its initialise hook builds the name maps,
// hides the unlockables and listens; its dispose hook stops listening and clears the maps.
class ParkExpansionUnlockableHandler : public Engine::Behaviour,
                                       public Engine::DI::Injectable<ParkExpansionUnlockableHandler>,
                                       public Engine::DI::IInitializable,
                                       public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    std::vector<Engine::GameObject*> m_listUnlockable;
    std::vector<PreviewBuildingUI*> m_listPreview;
    std::string parkId;

    void Construct(IParkExpansionsManager* expansions, Progress::IPlayerService* playerService,
                   IUnlockableBuildingsCatalogue* catalogue);

    void UnlockByExpansionId(const std::string& expansionId, bool show, bool preview,
                             const std::vector<std::string>* duplicates);
    std::vector<std::string> CheckForDuplicates(const std::vector<std::string>& names) const;
    // Whether a listed name is taken into account now (edition switches, advertisements).
    static bool FeatureAllowed(const std::string& name);
    // Whether a label shows, for a closed expansion (`show` false) or an open or previewed one.
    static bool LabelShown(const PreviewBuildingUI& label, bool show, const std::vector<std::string>& shownDuplicateIds);

    void Initialize() override;
    void Dispose() override;
    void OnDestroy() override { Dispose(); }

private:
    void OnParkInitialised(const GameEvents::ParkInitialised& e);
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
    void OnPreview(const GameEvents::ParkPreviewExpansionEvent& e);
    void OnCancelPreview(const GameEvents::ParkCancelPreviewExpansionEvent& e);
    bool AreaOpen(const std::string& id) const;

    IParkExpansionsManager* m_parkExpansionsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    IUnlockableBuildingsCatalogue* m_catalogue = nullptr;
    std::map<std::string, Engine::GameObject*> m_unlockableDictionary;
    std::map<std::string, PreviewBuildingUI*> m_unlockablePreviewDictionary;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem

#pragma once
// Each park's look outside its level (HUD button, loading screen, portal on
// the main park) and its list of park-only popups. The templates are named
// per park in the parks sheet and listed in three visual settings lists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/ui/PopupControllers.h"
#include "VEventManager/EventManager.h"

namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::UIWidgets { class TimerElement; }

namespace Bustlefield::ParksSystem {

class IParksManager;

// Root components of the three per-park templates; they carry the park id.
class ParkViewElement : public Engine::Behaviour {
public:
    void SetParkId(const std::string& parkId) { m_parkId = parkId; }
    const std::string& ParkId() const { return m_parkId; }

private:
    std::string m_parkId;
};
// A park button of the HUD: the button, the header line above it and the
// countdown below; the HUD's park-button controller fills and wires them.
class ParksHUDButtonElement : public ParkViewElement {
public:
    VModules::Buttons::VButtonUI* m_button = nullptr;
    Engine::GameObject* m_headerObject = nullptr;
    Engine::UI::Text* m_headerText = nullptr;
    Engine::GameObject* m_timerObject = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    // Called with the button's park on a tap; empty: a tap does nothing.
    std::function<void(const std::string&)> LoadParkButtonClicked;

    void Setup(const std::string& parkId) { SetParkId(parkId); }
    void ShowTimer(bool show) {
        if (m_timerObject) m_timerObject->SetActive(show);
    }
    void ShowHeader(bool show) {
        if (m_headerObject) m_headerObject->SetActive(show);
    }
};
// A splash loading bar lies in its children.
class ParksLoadingScreenElement : public ParkViewElement {};

// The root of a portal template: an already-open and a soon-open group.
class ParkPortalVisualElement : public ParkViewElement {
public:
    Engine::GameObject* m_alreadyOpenVisuals = nullptr;
    Engine::GameObject* m_soonOpenVisuals = nullptr;
    void Setup(const std::string& parkId) { SetParkId(parkId); }
    void ShowOpenVisuals(bool alreadyOpen) {
        if (m_alreadyOpenVisuals) m_alreadyOpenVisuals->SetActive(alreadyOpen);
        if (m_soonOpenVisuals) m_soonOpenVisuals->SetActive(!alreadyOpen);
    }
};

// Tints its sprites with the current park's colour outside the main park.
class VisualColorChanger : public Engine::Behaviour, public Engine::DI::Injectable<VisualColorChanger> {
public:
    std::vector<Engine::GameObject*> m_spritesToChange;  // objects whose sprite renderers take the colour
    Engine::Color m_specialParkColor = Engine::Color::White();
    void Construct(IParksManager* parksManager) { m_parksManager = parksManager; }
    void Start() override;
    // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool ParseHtmlColor(const std::string& text, Engine::Color& out);

private:
    IParksManager* m_parksManager = nullptr;
};

// A list of templates by asset name: each entry names a template address of the catalogue.
struct ParkVisualTemplate {
    std::string name;     // the name the parks sheet uses ("loading_main")
    std::string address;  // the template's catalogue address
};
struct ParkVisualSettings {
    std::vector<ParkVisualTemplate> templates;
    // The first entry of that name, else null.
    const ParkVisualTemplate* GetElement(const std::string& name) const {
        for (const auto& t : templates)
            if (t.name == name) return &t;
        return nullptr;
    }
};
using ParksHUDButtonsVisualSettings = ParkVisualSettings;
using ParksLoadingScreenVisualSettings = ParkVisualSettings;
using ParksPortalVisualSettings = ParkVisualSettings;

struct ParkPopupsData {
    std::string parkId;
    std::vector<Popups::PopupInfo> popups;
};
struct ParksPopupProviderSettings {
    std::vector<ParkPopupsData> popupsData;
};

class IParksViewFactory {
public:
    virtual ~IParksViewFactory() = default;
    // New instances of the park's templates (the caller places and owns them), or null when it has none.
    virtual ParksHUDButtonElement* CreateParkButtonElement(const std::string& parkId) = 0;
    virtual ParksLoadingScreenElement* CreateParkLoadingElement(const std::string& parkId) = 0;
    virtual ParkPortalVisualElement* CreateParkPortalVisualsElement(const std::string& parkId) = 0;
    // The park's own popups; null when it has no list.
    virtual const ParkPopupsData* GetParkPopupsData(const std::string& parkId) const = 0;
};

class ParksViewFactory : public IParksViewFactory {
public:
    ParksViewFactory(IParksManager* parksManager, std::shared_ptr<ParksHUDButtonsVisualSettings> hudButtons,
                     std::shared_ptr<ParksLoadingScreenVisualSettings> loadingScreens,
                     std::shared_ptr<ParksPortalVisualSettings> portals,
                     std::shared_ptr<ParksPopupProviderSettings> popups)
        : m_parksManager(parksManager), m_hudButtons(std::move(hudButtons)), m_loadingScreens(std::move(loadingScreens)),
          m_portals(std::move(portals)), m_popups(std::move(popups)) {}

    ParksHUDButtonElement* CreateParkButtonElement(const std::string& parkId) override;
    ParksLoadingScreenElement* CreateParkLoadingElement(const std::string& parkId) override;
    ParkPortalVisualElement* CreateParkPortalVisualsElement(const std::string& parkId) override;
    const ParkPopupsData* GetParkPopupsData(const std::string& parkId) const override;

private:
    template <class T>
    T* Create(const ParkVisualSettings* list, const std::string& parkId, std::string ParkInfoTemplate);

    IParksManager* m_parksManager;
    std::shared_ptr<ParksHUDButtonsVisualSettings> m_hudButtons;
    std::shared_ptr<ParksLoadingScreenVisualSettings> m_loadingScreens;
    std::shared_ptr<ParksPortalVisualSettings> m_portals;
    std::shared_ptr<ParksPopupProviderSettings> m_popups;
};

// Raised when the base-parks context starts.
struct SetupParkViewsFactoryEvent {
    IParksViewFactory* parkViewsFactory{};
};

}  // namespace Bustlefield::ParksSystem

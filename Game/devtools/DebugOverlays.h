#pragma once
// Small developer aids of a developer build, placed with the cheat menu: a
// switch of the visitor spawner, an object that hides itself unless the
// packaged configuration enables debugging, a logger of an object's
// lifecycle, and a language switcher for translators. None of them is on a
// normal player's path.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield {
namespace LocalizationMgr { class ILocalizationManager; }
namespace Visitors { class VisitorSpawner; }
}  // namespace Bustlefield

namespace Bustlefield::Devtools {

// Each change of its toggle flips the scene's visitor spawner on or off. The
// spawner goes with its park, so it is looked up again once it is gone.
class ObjectSpawnerToggle : public Engine::Behaviour {
public:
    Engine::Ref<Visitors::VisitorSpawner> m_spawner;
    Engine::UI::Toggle* m_toggle = nullptr;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindSpawner();
};

// Hides its object unless the custom configuration's "debug" is "1"; its
// debug button shows exactly when it is.
class DebugObjectDeactivator : public Engine::Behaviour {
public:
    Engine::GameObject* debugButton = nullptr;
    Engine::GameObject* vboxButton = nullptr;  // not used
    void Start() override;
};

// Writes an information line at each of its object's five lifecycle moments.
class SceneObjectFlowLogger : public Engine::Behaviour {
public:
    bool m_printSceneHierarchy = false;
    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    // "sceneHierarchy=root>...>object," with the flag, else empty.
    std::string HierarchyText() const;

private:
    void Write(const char* callback) const;
};

// The current language's id in its label, a button to the next language and
// one switching the identifier display.
class LocalizationDebug : public Engine::Behaviour, public Engine::DI::Injectable<LocalizationDebug> {
public:
    Engine::UI::Text* m_label = nullptr;
    void Construct(LocalizationMgr::ILocalizationManager* localizationManager) { m_localizationManager = localizationManager; }
    void OnEnable() override;
    void OnDisable() override;
    void OnLocalizationPress();
    void OnSetIdentifiers();
    bool IdentifiersShown() const { return m_ids; }

private:
    void OnLanguageName(const std::string& text);
    LocalizationMgr::ILocalizationManager* m_localizationManager = nullptr;
    bool m_ids = false;
};

// The developers' attraction template loader: each press of its button loads
// the next of the thirteen attraction block templates through the asset
// catalogue and places one copy at a fifth of its size.
class Test : public Engine::Behaviour {
public:
    // Where the thirteen blocks stand in the catalogue, in loading order.
    static const std::vector<std::string>& BlockAddresses();

    VModules::Buttons::VButtonUI* btn = nullptr;
    std::vector<std::string> urls;
    int32_t flag = 0;

    void Start() override;
    void OnDestroy() override;
    void OnPress();
    // The copies placed so far, in loading order.
    const std::vector<Engine::Ref<Engine::GameObject>>& Placed() const { return m_placed; }

private:
    Engine::Routine Load(std::string address);
    std::vector<Engine::Ref<Engine::GameObject>> m_placed;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::Devtools

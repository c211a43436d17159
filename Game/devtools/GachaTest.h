#pragma once
// The developers' gacha test scene ("GachaTest", loaded over the park from the
// cheat menu's gacha page in a developer build): a box chosen from the sheet is
// opened through the gacha service or asked for its possible contents; the
// scene lists what each pull produced, the box's guaranteed and optional
// rewards, the gold and gems balances and each mascot's level and shards. It
// runs on the project's real services; it wires itself once the configuration
// is in place (at once when the start-up chain already read it).
//
// The gacha service keeps one handler per answer; the controller puts its own
// beside the one it found (that one runs first) and puts the found one back
// when it is disposed. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/DI/Context.h"
#include "Game/types/BoxStates.h"
#include "Game/types/Rarity.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/MascotEvents.h"

class Config;
namespace Engine::UI { class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Mascot { class IMascotsManager; struct UpdateMascotLevelEvent; struct UpdateMascotShardsProgressionEvent; }
namespace Bustlefield::Configs { struct ConfigLoadedEvent; }
namespace GameEvents { struct CurrencyChanged; }
namespace Bustlefield::Gacha { class IGachaService; class GachaResult; class GachaBoxContentInfo; }

namespace Bustlefield::Devtools {

class GachaTestPullResolution : public Engine::Behaviour {
public:
    Engine::UI::Text* m_poolIdText = nullptr;
    Engine::UI::Text* m_rewardIdText = nullptr;
    Engine::UI::Text* m_mascotIdText = nullptr;
    Engine::UI::Text* m_rewardContentText = nullptr;
    static GachaTestPullResolution* Build(Engine::Transform* parent);
    void Setup(const std::string& poolId, const std::string& rewardId, const std::string& mascotId,
               const std::string& rewardContent);
};

class GachaTestBoxContentInfo : public Engine::Behaviour {
public:
    Engine::UI::Text* m_gachaBoxIdText = nullptr;
    Engine::UI::Text* m_rewardsGuaranteedText = nullptr;
    Engine::UI::Text* m_rewardsWithOptionsText = nullptr;
    static GachaTestBoxContentInfo* Build(Engine::Transform* parent);
    void Setup(const std::string& gachaBoxId, const Gacha::GachaBoxContentInfo& info);
};

class GachaTestMascotProgress : public Engine::Behaviour {
public:
    Engine::UI::Text* m_mascotIdText = nullptr;
    Engine::UI::Text* m_levelText = nullptr;
    Engine::UI::Text* m_shardsText = nullptr;
    static GachaTestMascotProgress* Build(Engine::Transform* parent);
    void Setup(const std::string& mascotId, Gacha::Rarity rarity, int32_t level, int32_t shards);
    void SetLevel(int32_t level);
    void SetShards(int32_t shards);
};

class GachaTestController : public Engine::Behaviour, public Engine::DI::Injectable<GachaTestController> {
public:
    static constexpr const char* kSceneName = "GachaTest";

    // The box id the buttons act on (the scene's choice of box; any text may be set).
    std::string m_inputBoxId;
    Engine::UI::Text* m_inputBoxIdText = nullptr;
    VModules::Buttons::VButtonUI* m_openGachaBoxButton = nullptr;
    VModules::Buttons::VButtonUI* m_getContentInfoButton = nullptr;
    VModules::Buttons::VButtonUI* m_previousBoxButton = nullptr;
    VModules::Buttons::VButtonUI* m_nextBoxButton = nullptr;
    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    Engine::UI::Text* m_goldText = nullptr;
    Engine::UI::Text* m_gemsText = nullptr;
    Engine::GameObject* m_gachaBoxResolutionContainer = nullptr;
    Engine::GameObject* m_gachaMascotProgressContainer = nullptr;

    // The scene's content: a canvas over the park with the controller.
    static GachaTestController* Build();

    // The gacha service is held shared: the scene may outlive its context's teardown order at a quit.
    void Construct(Config* config, Mascot::IMascotsManager* mascotsManager, std::shared_ptr<Gacha::IGachaService> gachaService,
                   Progress::IPlayerService* playerService, Currencies::IPlayerCurrencyManager* playerCurrencyManager);
    void Start() override;
    void OnDestroy() override { Dispose(); }
    void Dispose();

    void OnClickOpenGachaBox();
    void OnClickGetContentInfoButton();
    void SelectBox(int step);
    void RefreshUI();

    bool Wired() const { return m_wired; }
    const std::vector<Engine::GameObject*>& ResultRows() const { return m_listGachaBoxResolutionObjects; }
    GachaTestMascotProgress* MascotRow(const std::string& id) const;
    // The service's handlers found at wiring, run before ours and put back at the end.
    struct Previous;

    void OnGachaOpened(const std::string& boxId, const Gacha::GachaResult& result);
    void OnGachaContentInfoGot(const std::string& boxId, const Gacha::GachaBoxContentInfo& info);
    void ClearResults();

private:
    void OnConfigLoaded(const Configs::ConfigLoadedEvent&) { Wire(); }
    void Wire();
    void RefreshCurrencies();
    Engine::Routine RefreshRoutine();

    Config* m_config = nullptr;
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    std::shared_ptr<Gacha::IGachaService> m_gachaService;
    Progress::IPlayerService* m_playerService = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    std::vector<std::pair<std::string, GachaTestMascotProgress*>> m_dictionaryGachaTestMascot;
    std::vector<Engine::GameObject*> m_listGachaBoxResolutionObjects;
    std::vector<std::string> m_boxIds;
    int m_boxIndex = 0;
    bool m_wired = false;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<Previous> m_previous;
};

// The scene's installer: the controller from the scene, by its class.
class GachaTestInstaller : public Engine::DI::MonoInstaller {
public:
    void InstallBindings(Engine::DI::Container& c) override;
};

}  // namespace Bustlefield::Devtools

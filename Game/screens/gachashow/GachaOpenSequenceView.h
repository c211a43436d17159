#pragma once
// The box-opening show on screen: the component of the scene
// "GachaOpeningSequence" that presents each state the controller asks for.
// For a state it makes a view state (GachaOpenSequenceViewStates.h), runs it
// and, once that reports Finished, clears it and tells the controller
// (ViewStateFinished) within the same call. A tap anywhere asks the running
// view state to skip. It is the runner of its view states' routines, so they
// end with the scene.
//
// Build() makes the whole show in code under a canvas of its own, above the
// park and the game's popups.
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/screens/gachashow/GachaOpenSequenceController.h"
#include "Game/screens/gachashow/GachaOpenSequenceViewStates.h"

namespace VModules::UIGoodies { class UIGradient; }

namespace Engine { class Animation; class AnimationClip; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::Gacha {

enum class GachaChestType : int32_t;

class GachaOpenSequenceView : public Engine::Behaviour,
                              public IGachaOpenSequenceView,
                              public IAsyncProcessor,
                              public Engine::DI::IInjectable,
                              public Engine::DI::IInitializable,
                              public Engine::DI::IDisposable,
                              public Engine::DI::ITickable {
public:
    using Interfaces = Engine::DI::Interfaces<IGachaOpenSequenceView, Engine::DI::IInitializable, Engine::DI::IDisposable, Engine::DI::ITickable>;
    static constexpr const char* kCanvasName = "GachaOpenSequenceCanvas";
    static constexpr int kSortingOrder = 80;  // over the park's HUD and the game's popups, under the system layer

    static GachaOpenSequenceView* Build(Engine::Transform* parent);

    Engine::GameObject* m_root = nullptr;
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_gachaAppearsAnimationClip, m_gachaOpensAnimationClip, m_gachaCardPopupsOutAnimationClip,
        m_gachaConversionToGoldAnimationClip, m_gachaSumUpAnimationClip, m_gachaLevelUpMascotAnimationClip, m_gachaUnlockMascotAnimationClip,
        m_gachaAttractionEvoReadyAnimationClip;
    VModules::UIGoodies::UIGradient* m_gachaPlateBackground = nullptr;
    Engine::UI::Image *m_gachaChestBottomImage = nullptr, *m_gachaChestTopImage = nullptr, *m_gachaChestTopFrontImage = nullptr,
                      *m_gachaChestShadow = nullptr, *m_gachaChestRaysMask = nullptr, *m_gachaChestGlowInt = nullptr;
    float m_secondsToUpdateShards = 1.f;
    float m_secondsToWaitUntilNextReward = 2.f;
    float m_secondsToWaitUntilNextRewardAfterUnlocked = 5.f;
    Engine::Transform* m_currencyCardContainer = nullptr;
    Engine::Transform* m_mascotCardContainer = nullptr;
    Engine::UI::Text* m_remainingRewardsText = nullptr;
    Engine::UI::Image* m_deltaShardImage = nullptr;
    Engine::GameObject* m_rarityShardObject = nullptr;
    Engine::UI::Image* m_rarityPlateImage = nullptr;
    Engine::UI::Text* m_rarityText = nullptr;
    Engine::UI::Text* m_deltaQuantityText = nullptr;
    Engine::UI::Text *m_mascotDescriptionText = nullptr, *m_mascotLevelPlateText = nullptr, *m_shardsLevelUpText = nullptr;
    Engine::GameObject *m_unlockMascotObject = nullptr, *m_levelUpMascotObject = nullptr;
    Engine::Transform* m_sumUpCardsContainer = nullptr;
    float m_secondsSumUpShowingSingleCard = 0.5f;
    VModules::Buttons::VButtonUI* m_sumUpExitButton = nullptr;
    VModules::Buttons::VButtonUI* m_shareButton = nullptr;

    void InjectFrom(Engine::DI::Container& container) override;
    // The collection cards the show deals, made by the parks' factories.
    const Collection::MascotCollectionItem::Factory* m_mascotItems = nullptr;
    const Collection::BuildingCollectionItem::Factory* m_buildingItems = nullptr;
    void Construct(IGachaViewFactory* viewFactory, Mascot::IMascotsManager* mascots, ParkBuildings::IBuildingsManager* buildings,
                   Progress::IPlayerService* playerService, Currencies::IPlayerCurrencyManager* ledger, Clock::IServerTimerManager* clock);

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    void Setup(GachaVisualType gachaVisualType) override;
    void ShowViewState(GachaOpenSequenceStates state, const GachaOpenSequenceStateData& data) override;
    void Clear() override;

    std::optional<Engine::RoutineHandle> StartRoutine(Engine::Routine routine) override;
    void StopRoutine(const std::optional<Engine::RoutineHandle>& handle) override;

    // The player's tap: the running view state skips.
    void SkipCurrentState();
    IGachaOpenSequenceViewState* CurrentViewState() const { return m_currentViewState.get(); }
    GachaOpenSequenceCardProvider* CardHolder() const { return m_openSequenceCardProvider.get(); }
    GachaChestType ChestType() const;
    // Sounds asked for by the show (the injected sound player's by default).
    std::function<void(const std::string&)> PlaySound;

private:
    GachaOpenSequenceParts Parts();
    std::shared_ptr<IGachaOpenSequenceViewState> CreateViewState(GachaOpenSequenceStates state);
    void OnViewStateFinished(IGachaOpenSequenceViewState* state);

    IGachaViewFactory* m_gachaViewFactory = nullptr;
    Mascot::IMascotsManager* m_mascotsManager = nullptr;
    ParkBuildings::IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    int32_t m_gachaChestType = 0;
    std::shared_ptr<IGachaOpenSequenceViewState> m_currentViewState;
    std::unique_ptr<GachaOpenSequenceCardProvider> m_openSequenceCardProvider;
    bool m_pointerWasDown = true;  // the finger that opened the box may still be down
};

}  // namespace Bustlefield::Gacha

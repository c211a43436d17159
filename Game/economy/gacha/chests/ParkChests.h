#pragma once
// Gacha boxes standing in the park as chests, and the free-box updater that
// tells them (and the shop button) whether a free box waits in the shop.
//
// An attraction chest (BuildingGachaBox) opens its own box once, for free, on
// its first tap and records itself as collected; a chest that is removed on
// claim is then gone for good. The two tutorial chests hand out the tutorial
// boxes while their step runs: the pedestal chest the attraction box during
// "AttractionChest", the mascot chest the mascot box during "MascotBox".
// Afterwards a chest is a shortcut to the shop's gacha tab. A box is handed
// out inside the reward-open sequence, so its show plays once its rewards are
// credited and saved; the chest is recorded as collected before the box
// opens, so that a game killed during the show never hands it out again.
#include <optional>
#include <string>
#include <vector>

#include "Game/core/faces/LevelArea.h"
#include "Game/core/faces/TutorialFeatures.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/GachaOpenReason.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/economy/GachaChestEvents.h"

class Config;
namespace Engine { class Animation; class AnimationClip; class Collider2D; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::ParksSystem { class LevelChunk; struct SetupLevelParkEvent; }
namespace Bustlefield::Shops { struct UpdateFreeMascotGachaBoxInShopEvent; struct UpdateFreeAttractionGachaBoxInShopEvent; }
namespace GameEvents { struct FreeGachaBoxAvailableEvent; struct GachaOpenSequenceFinishedEvent; struct ParkExpanded; }

namespace Bustlefield::Gacha {

class IGachaManager;

// Tells whether a free box waits in the current park's shop (Algorithm of the
// shop flags: boxes offered in the shop, free or free through an
// advertisement, of the current park; both flags stay off until the
// attraction-chest tutorial is done).
class FreeGachaUpdater : public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    explicit FreeGachaUpdater(IGachaManager* gachaManager) : m_gachaManager(gachaManager) {}
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }
    void UpdateHasFreeGachaBoxInShop();

private:
    IGachaManager* m_gachaManager;
    VEventManager::Subscriptions m_subscriptions;
};

// What the chests share: their look (ready or idle), the notification mark, the countdown.
class ChestLooks {
public:
    static std::shared_ptr<Engine::AnimationClip> ReadyClip();
    static std::shared_ptr<Engine::AnimationClip> IdleClip();
};

class BuildingGachaBox : public ParksSystem::Draggable, public Navigation::IAreaPreviewPart {
public:
    Engine::Transform* cameraFocus = nullptr;
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_decoGachaIdle, m_decoGachaReady;
    Engine::GameObject* m_notification = nullptr;
    std::string m_gachaBoxId;
    bool m_removeOnClaim = false;
    UIWidgets::TimerElement* m_freeTimer = nullptr;
    std::vector<Engine::Collider2D*> m_allColliders;
    // The area it stands on, when the level names one; otherwise the area among its parents.
    ParksSystem::LevelChunk* m_area = nullptr;

    const std::string& Id() const { return m_gachaBoxId; }
    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(IGachaManager* gachaManager, Progress::IPlayerService* playerService, Rewards::IRewardsManager* rewardsManager,
                   Config* config, Clock::IServerTimerManager* serverTimerManager);

    // The area the chest stands on; with "building_gacha" among the settings'
    // sneak-peek exclusions the chest shows only once that area is unlocked.
    void SetChunk(ParksSystem::LevelChunk* levelChunk);
    void ShowFromPreview(bool show) override;
    // A chest set to another area (`area`) stays bound to that one.
    void BindToArea(ParksSystem::LevelChunk* area) override { SetChunk(m_area ? m_area : area); }
    void UpdateVisuals(bool hasFreeGachaBoxInShop);
    void UpdateNotification(bool show);
    void UpdateFreeTimer(bool hasFreeGachaBoxInShop);
    void PlayGachaBoxAnimation(bool ready);
    bool WasOpenedGachaBox() const;
    bool Collected() const { return WasOpenedGachaBox(); }

    void Start() override;
    void OnTap() override;
    void OnDestroy() override;

protected:
    virtual void HandleTapOnBuildingBox();
    // Hands a box out inside the reward-open sequence (the show follows it).
    void HandOut(const std::string& boxId, GachaOpenReason reason);
    // The shop at a gacha tab; `referenceBox` says whether the chest's box is free.
    void OpenShop(Shops::ShopCategory tab, const std::string& referenceBox);
    void MarkCollected(const std::string& boxId);
    bool AreaUnlocked() const;
    // The box can be opened now (known and unlocked); a chest whose box cannot keeps it.
    bool BoxOpenable(const std::string& boxId) const;

    IGachaManager* m_gachaManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Config* m_config = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Engine::Ref<ParksSystem::LevelChunk> m_levelChunk;
    VEventManager::Subscriptions m_areaSubscriptions;

private:
    void OnParkExpanded(const GameEvents::ParkExpanded& e);
};

// The attraction chest of the attraction-chest tutorial, on its pedestal.
class PedestalBuildingGachaBox : public BuildingGachaBox,
                                 public Tutorial::IPedestalGachaBox,
                                 public Engine::DI::IInitializable,
                                 public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    Engine::GameObject* m_arrowObject = nullptr;

    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }
    void ShowArrow(bool show) override;
    // The tap the tutorial makes for the player once its popup closes.
    void TapPedestalBuildingBox() override;

    // What the attraction chest's step frames.
    Engine::GameObject* FeatureObject() override { return gameObject(); }
    void SetTappable(bool tappable) override { BuildingGachaBox::SetTappable(tappable); }
    std::weak_ptr<const void> FeatureLifetime() const override { return Lifetime(); }
    Engine::Vector3 CameraFocus() override { return cameraFocus ? cameraFocus->position() : transform()->position(); }

protected:
    void HandleTapOnBuildingBox() override { TapPedestalBuildingBox(); }

private:
    VEventManager::Subscriptions m_subscriptions;
};

// The mascot chest: the mascot tutorial's box, then the shop's mascot tab.
class MascotGachaBox : public ParksSystem::Draggable, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    using Interfaces = Engine::DI::Interfaces<Engine::DI::IInitializable, Engine::DI::IDisposable>;
    Engine::Transform* cameraFocus = nullptr;
    Engine::Animation* m_animation = nullptr;
    std::shared_ptr<Engine::AnimationClip> m_decoGachaIdle, m_decoGachaReady;
    Engine::GameObject* m_notification = nullptr;
    UIWidgets::TimerElement* m_freeTimer = nullptr;
    Engine::GameObject* m_arrowObject = nullptr;

    void InjectFrom(Engine::DI::Container& container) override;
    void Construct(IGachaManager* gachaManager, Rewards::IRewardsManager* rewardsManager, Config* config,
                   Progress::IPlayerService* playerService, Clock::IServerTimerManager* serverTimerManager);
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

    static bool IsGachaTutorialCompleted();
    bool WasOpenedGachaBox() const;
    void ShowArrow(bool show);
    void UpdateVisuals(bool hasFreeGachaBoxInShop);
    void TapMascotGachaBox();

    void Start() override;
    void OnTap() override;
    void OnDestroy() override;

private:
    void UpdateFreeTimer();
    void PlayGachaBoxAnimation(bool ready);

    IGachaManager* m_gachaManager = nullptr;
    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Config* m_config = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    VEventManager::Subscriptions m_subscriptions;
};

// The stored next-free date of a box, or none.
std::optional<Engine::DateTime> GetNextFree(Progress::IPlayerService* playerService, const std::string& boxId);

// Registers the chests' kinds with the scene-file reader (Data/Scenes).
void RegisterParkChestKinds();

}  // namespace Bustlefield::Gacha

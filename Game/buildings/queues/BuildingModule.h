#pragma once
// The hub above a ride (or the entrance): the references the ride needs to
// the things around it (its queue, its two exit zones, the upgrade notice,
// the refusal sign, the wraps, the ticket booths, the main colliders) and a
// few behaviours of its own: it empties the queue and the exit zones when its
// ride is removed or starts evolving, shows the refusal sign with a cooldown
// per kind, keeps the upgrade notice's flags, wraps a finished ride, plays
// the floating income label and hands the building id to the components
// below it on its first frame. Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/types/NoEnterSignType.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"

class Config;
namespace Engine { class SpriteRenderer; class Collider2D; }
namespace GameEvents { struct BuildingRemoved; struct EvolutionStarted; }

namespace Bustlefield::ParksSystem { class EffectAuraDetector; }

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;
class QueueController;
class ExitZone;
class IncomeAnimation;

// The upgrade and evolve signs over a ride.
class BuildingUpgradeNotification : public Engine::Behaviour {
public:
    Engine::Ref<Engine::GameObject> m_upgradeNotification;
    Engine::Ref<Engine::GameObject> m_evolveNotification;
    bool m_shouldShow = false;
    bool m_shouldEvolve = false;
    bool m_suppress = false;

    void UpdateState(bool show, bool canEvolve);
    void UpdateEvolve(bool canEvolve);
    void Suppress(bool on);
    // The upgrade sign shows when asked and not for an evolution, the evolve sign for one; neither while suppressed.
    void UpdateState();
};

class BuildingModule : public Engine::Behaviour, public Engine::DI::Injectable<BuildingModule> {
public:
    struct NoEnterSignSprite {
        NoEnterSignType m_type = NoEnterSignType::None;
        std::string m_sprite;  // picture address
    };

    // ---- set on the object ----
    QueueController* queueController = nullptr;
    ExitZone* exitZone = nullptr;
    ExitZone* photoBoothExitZone = nullptr;
    BuildingUpgradeNotification* m_notification = nullptr;
    Engine::Ref<Engine::GameObject> noEnterSign;       // the sign shown over the ride
    Engine::SpriteRenderer* noEnterSignImage = nullptr;
    std::vector<NoEnterSignSprite> noEnterSprites;
    float noEnterSignDuration = 1.5f;                  // seconds the sign plays
    Engine::Ref<Engine::GameObject> evolved;           // place of the wrap of an evolved ride
    Engine::Ref<Engine::GameObject> openAttraction;    // place of the wrap of a built ride
    std::vector<Engine::Ref<Engine::GameObject>> entranceArrows;
    std::vector<Engine::Ref<Engine::GameObject>> ticketBooths;
    std::vector<Engine::Ref<Engine::GameObject>> ticketBooths3D;
    // The TV put up beside a long queue while the ride's mad-time coefficient is above 1, the
    // photo booth's looks (shown while a photo has a price) and what stands only once the ride
    // is built (all optional).
    Engine::Ref<Engine::GameObject> tv;
    Engine::Ref<Engine::GameObject> photoBooth;
    Engine::Ref<Engine::GameObject> builtVisuals;
    std::vector<Engine::Collider2D*> m_mainColliders;
    Engine::Ref<Engine::GameObject> m_tutorialArrowPosition;
    std::shared_ptr<const Engine::Assets::Prefab> m_starAnimation;  // the income label (the coin label when none)
    std::string m_buildingId;  // taken from the Building below when empty
    // The upgrade effect's local scale: a large ride shows a larger burst.
    Engine::Vector3 upgradeParticlesScale{1, 1, 1};
    // The ride's construction steps: the placement panel of a locked ride, the
    // open button of a built one, the reopen button of an evolved one and the
    // parent of the evolution site (all optional).
    Engine::Ref<Engine::GameObject> placementPanel;
    Engine::Ref<Engine::GameObject> openButton;
    Engine::Ref<Engine::GameObject> reopenButton;
    Engine::Ref<Engine::GameObject> evolvingParent;
    // The boost marker over the ride, on while a boost multiplies its tickets (optional).
    Engine::Ref<Engine::GameObject> m_boostEffect;
    Engine::GameObject* GetBoostEffect() const { return m_boostEffect.Get(); }
    // The marker on the ride's own collider through which other auras (a mascot's,
    // a trophy's) find the ride: the ride points it back at itself when created.
    ParksSystem::EffectAuraDetector* m_effectAuraDetector = nullptr;
    ParksSystem::EffectAuraDetector* GetEffectAuraDetector() const { return m_effectAuraDetector; }

    void Construct(Config* config, IBuildingsManager* buildingsManager);

    // The building id, mapped once by the catalogue.
    const std::string& GetBuildingId();
    const std::string& BuildingId() { return GetBuildingId(); }
    Engine::Vector3 GetTutorialArrowPosition() const;

    // ---- refusal sign ----
    void ShowNoEnterSign(NoEnterSignType type);
    void ChangeNoEnterSignSprite(NoEnterSignType type);
    void ResetNoEnterSignCooldown(NoEnterSignType type);
    bool IsNoEnterSignPlaying() const { return m_signTime > 0; }
    float NoFoodCooldown() const { return m_noFoodCooldown; }
    float FullQueueCooldown() const { return m_fullQueueCooldown; }
    // Cooldowns and the sign's time run by this much (Update passes the frame time).
    void Tick(float deltaTime);

    // ---- notice, booths, colliders ----
    void SetTicketBooth3D(bool value);
    void UpdateNotificationState(bool show, bool canEvolve);
    void UpdateEvolveState(bool canEvolve);
    void SuppressNotification(bool suppress);
    void EnableMainColliders(bool enable);
    void PlayBounceAnimation(const std::function<void()>& callback) { if (callback) callback(); }

    // ---- wrap and income ----
    void AttractionWrappingReady(bool show, Engine::Transform* parent, bool isEvolved);
    Engine::GameObject* WrapOf(bool isEvolved) const { return (isEvolved ? evolvedReadyObj : openReadyObj).Get(); }
    // "+<short amount>" 2 units above the position; the hub's label when no template is given.
    IncomeAnimation* PlayIncomeAnimation(Engine::Vector3 position, int price,
                                         std::shared_ptr<const Engine::Assets::Prefab> incomeTemplate = nullptr);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnBuildingRemoved(const GameEvents::BuildingRemoved& e);
    void OnEvolutionStarted(const GameEvents::EvolutionStarted& e);

private:
    void EmptyRide();

    Config* m_config = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    bool buildingIdChecked = false;
    float m_noFoodCooldown = 0;
    float m_fullQueueCooldown = 0;
    float m_signTime = 0;
    Engine::Ref<Engine::GameObject> evolvedReadyObj;
    Engine::Ref<Engine::GameObject> openReadyObj;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParkBuildings

#pragma once
// The construction site that stands in a ride's place while it is built or
// evolved: a scaffold in three stages, a countdown, the skip control and the
// builder figures at work. The ride owns the construction itself (dates,
// finish, saving); the site only advances its scaffold on two expiry timers
// (at 34 % and 67 % of the build time) and tells the builders' huts whether a
// crew must fly in or is at the site already. Main thread only.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Time/DateTime.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/services/SubscriptionEvents.h"

namespace Engine { class Animation; }
namespace GameEvents { struct SubscriptionExpired; }
namespace Bustlefield::Builders { struct BuilderArrivedToConstructionEvent; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace Bustlefield::Actions { class IPlayerActions; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }

namespace Bustlefield::ParkBuildings {

// The site's three scaffolds and the figures of the crew at work.
class UnderConstructionVisuals : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_evolutionsObj;       // scaffold per stage 0, 1, 2
    Engine::Animation* m_evolutionsAnimation = nullptr;                 // optional
    std::vector<std::string> m_evolutionsAnimationClips;                // clip name per stage
    std::vector<Engine::Ref<Engine::GameObject>> m_buildersFirstStage;  // the crew's figures, in builder order

    int CurrentStage() const { return m_currentEvolution; }
    // Never goes back: a stage at or below the one shown changes nothing.
    void SetEvolutionStage(int evolutionStage);
    // Sends the crew's landing points out, then hides the figures until the crew lands.
    void ConstructionJustStarted(const std::string& buildingId);
    std::vector<Engine::Vector3> GetBuildersPositions() const;
    void HideBuilders();
    void ShowBuilder(int builderNum);

    void Start() override;
    void OnDestroy() override;
    void OnBuilderArrived(const Builders::BuilderArrivedToConstructionEvent& e);

private:
    int m_currentEvolution = 0;
    VEventManager::Subscriptions m_subscriptions;
};

class UnderConstruction : public Engine::Behaviour {
public:
    static constexpr float kJustStartedSeconds = 5.f;

    UIWidgets::TimerElement* buildingTimer = nullptr;   // the countdown; the ride sets its end date
    Engine::Ref<Engine::GameObject> skipTimer;          // the skip panel's object (`SkipTimer`), shown by the ride while it runs
    UnderConstructionVisuals* underConstructionVisuals = nullptr;

    // Binds the site and its skip panel to the ride; the panel's skips run
    // with the ride's services (the site itself is not injected).
    void SetBuilding(const std::string& buildingId, Actions::IPlayerActions* actions, Currencies::IPlayerCurrencyManager* currencies);
    void SetBuilding(const std::string& buildingId);
    const std::string& BuildingId() const { return m_buildingId; }
    const std::string& SecondStageId() const { return m_secondStageId; }
    const std::string& ThirdStageId() const { return m_thirdStageId; }

    // buildDate: the construction's finish; buildTimeSeconds: build time × building speed.
    void UnderConstructionStarted(Engine::DateTime buildDate, float buildTimeSeconds, Engine::DateTime currentDate);
    void EvolutionStarted(Engine::DateTime startDate, Engine::DateTime currentDate);
    static bool CheckIfConstructionJustStarted(Engine::DateTime constructionStartDate, Engine::DateTime currentDate);
    void IfBuildingJustStarted(bool justStarted);
    void IfEvolutionJustStarted(bool justStarted);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSubscriptionExpired(const GameEvents::SubscriptionExpired& e);

private:
    std::string m_buildingId;
    std::string m_secondStageId;
    std::string m_thirdStageId;
    VEventManager::Subscriptions m_subscriptions;
};

// Construction sites made in the context that binds the factory: a site's
// template is found by name in the context's list of construction-site
// templates and made under the building module's transform (members injected).
// Nothing when no method is set, the name is not listed or the template has
// no site on it.
class UnderConstructionFactory {
public:
    using Method = std::function<UnderConstruction*(const std::string& templateName, Engine::Transform* moduleTransform)>;
    explicit UnderConstructionFactory(Method method = {}) : m_method(std::move(method)) {}
    UnderConstruction* Create(const std::string& templateName, Engine::Transform* moduleTransform) const {
        return m_method ? m_method(templateName, moduleTransform) : nullptr;
    }

private:
    Method m_method;
};

void RegisterConstructionKinds();

}  // namespace Bustlefield::ParkBuildings

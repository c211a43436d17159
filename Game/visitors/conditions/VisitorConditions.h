#pragma once
// What a visitor's body goes through besides its mood: the food it bought and
// eats over time (faster at a picnic table or with a mascot's boost, the
// stand's item effect applied share by share), sickness (it vomits after a
// delay and infects the visitors around, until a toilet cures it), cold
// (rising each second in parks with the cold emotion unless it drinks hot
// cocoa or is protected) and the light of a glow potion or a lantern, in which
// ghosts vanish. A component beside the visitor on its template; the visitor
// tells it of its moments (VisitorAddOn). Main thread only.
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IPicnicDiner.h"
#include "Game/visitors/body/VisitorAddOn.h"
#include "Game/visitors/mood/MoodAffector.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Sound { class ISoundPlayer; }
namespace Bustlefield::Analytics { class AnalyticsSession; }

namespace Bustlefield::Visitors {

class EmotionManager;

// Where a faster eating comes from; the factors of all sources add up (1 + Σ (b − 1)).
enum class FoodConsumptionBoost : int32_t { HandObject = 0, PicnicTable = 1 };

// Every visitor with a mood on the visitor layer within `radius` of `center`
// (queued ones only with applyToQueued) gets the affector once, not per second.
// Returns how many visitors got it.
int SpreadEmotionInArea(const MoodAffector& affector, Engine::Vector3 center, float radius, bool applyToQueued);

class VisitorConditions final : public Engine::Behaviour,
                          public VisitorAddOn,
                          public ParkBuildings::IPicnicDiner,
                          public Engine::DI::Injectable<VisitorConditions> {
public:
    // The light a ghost fades in carries this tag (lamp posts carry it too).
    static constexpr const char* kLightTag = "LightPost";
    // The light circle's template (Data/Templates): trigger, glow and sparkles sized together.
    static constexpr const char* kLightAuraTemplate = "Visitors/LightAura";

    void Construct(Config* config, EmotionManager* emotionManager, Progress::IPlayerService* playerService,
                   Sound::ISoundPlayer* sounds = nullptr);

    void Awake() override;
    void OnDestroy() override;

    // ---- VisitorAddOn ----
    void OnVisitorInitialized() override;
    void OnVisitorRecycled() override;
    void BeforeTimers(float t) override;
    void AfterWaitingTimers(float t) override;
    void OnFoodChanged(Food food, ParkBuildings::IBuildingAura* stand) override;
    void OnHandObjectChanged(HandObjectType handObject) override;
    void OnUsedToilet() override;
    void SetPukeTimers() override;
    void ResetPukeLogic() override;
    void OnNewCriticalState(MoodComponent component) override;
    bool SlowsVisitor() const override;
    bool ProtectsFromCold() const override;
    void CopyFrom(VisitorGeneric& source) override;
    const void* LogicFields() const override { return &m_visitor; }
    uint8_t HooksHeard() const override { return HooksOf<VisitorConditions>(); }

    // ---- food ----
    void AddFoodConsumptionBoost(float boost, FoodConsumptionBoost type);
    void RemoveFoodConsumptionBoost(FoodConsumptionBoost type);
    // 1 + Σ (b − 1) over the sources' factors.
    float FoodConsumptionFactor() const;
    // Seated at a picnic table: it eats faster by the table's boost and stands still on its bench.
    void UsePicnicTable(ParkBuildings::IBuildingAura* table, float boostSpeed) override;
    void LeavePicnicTable() override;
    void ForceLeaveTable() override;
    void ClearFoodAffector() { m_currentFoodAffector.reset(); }
    float FoodTimer() const { return m_foodConsumptionTimer; }
    float MaxFoodTimer() const { return m_maxFoodConsumptionTimer; }
    float FoodAppliedRatio() const { return m_foodAppliedRatio; }
    bool HasFoodAffector() const { return m_currentFoodAffector.has_value(); }
    // The food visual's scale share (0 at the first bite, 1 when eaten up).
    float FoodScale() const;

    // ---- sickness ----
    void InfectWithSickness();
    float PukeTimer() const { return m_pukeTimer; }
    float PukeInfectTimer() const { return m_pukeInfectTimer; }
    int PukeTimes() const { return m_pukeTimes; }
    bool IsPuking() const { return m_sickAnimationLeft > 0; }
    // The pooled vomiting effect over the visitor while it vomits; none otherwise.
    Engine::GameObject* SickEffect() const { return m_sickVisual.Get(); }
    static constexpr const char* kSickEffect = "Prefabs/Effects/VisitorVomit";

    // ---- cold ----
    void AddColdResistance(bool add) { m_coldHatProtection = add; }
    bool HasColdProtection() const { return m_coldHatProtection; }

    // ---- light ----
    // The larger of the lantern's and the glow potion's radius; 0 without light.
    float LightRadius() const;
    Engine::GameObject* LightAura() const { return m_lightpostAura.Get(); }

    // Template values.
    float m_sickAnimationLength = 6;  // one vomit: the body stands still and infects after pukeInfectDelay
    std::string m_foodSpriteAddress = "Food/";

private:
    VisitorGeneric* Owner() const { return m_visitor.Get(); }
    Analytics::AnalyticsSession* Session() const;
    void PukeLogic(float t);
    void ColdLogic(float t);
    void UpdateFoodConsumptionTimer(float t);
    void LeaveTable();
    void UpdateLightAura();
    void ShowFood(Food food);
    void ShowSick(bool on);

    // What every logic run reads (the owner, the meal's timers, the cold's
    // settings and protection), together on as few lines as they fit.
    AddOnOwner m_visitor;
    float m_foodConsumptionTimer = 0;
    float m_maxFoodConsumptionTimer = 0;
    bool m_coldHatProtection = false;
    Config* m_config = nullptr;
    Sound::ISoundPlayer* m_sounds = nullptr;

    EmotionManager* m_emotionManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    std::map<FoodConsumptionBoost, float> m_foodConsumptionBoosts;
    std::optional<MoodAffector> m_currentFoodAffector;
    float m_foodAppliedRatio = 0;
    ParkBuildings::IBuildingAura* m_picnicTable = nullptr;

    float m_pukeTimer = 0;
    float m_pukeInfectTimer = 0;
    int m_pukeTimes = 0;
    bool m_afterPukeFaceNotRecovered = false;
    float m_sickAnimationLeft = 0;

    float m_handObjectLightAura = -1;
    float m_foodLightAura = -1;
    Engine::Ref<Engine::GameObject> m_lightpostAura;
    Engine::Ref<Engine::GameObject> m_foodVisual;
    Engine::Ref<Engine::GameObject> m_sickVisual;
};

void RegisterConditionsKinds();

}  // namespace Bustlefield::Visitors

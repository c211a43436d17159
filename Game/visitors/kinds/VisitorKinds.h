#pragma once
// The special visitor kinds. An alien splits in two when it becomes full; a
// ghost has no mood: it scares the visitors around it, steals where others
// pay, and vanishes in light. The cloner of the level makes the copies asked
// for by aliens and by mascots' clone effect. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/DI/Container.h"
#include "Game/core/faces/IParkActionTarget.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/spawning/AObjectSpawner.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/visitors/VisitorEvents.h"

namespace GameEvents { struct CloneVisitor; }

namespace Bustlefield::Visitors {

// An alien: a regular visitor that splits into two when its Fullness becomes critical.
class VisitorAlien : public Visitor, public IParkActionTarget {
public:
    bool m_playSplitVFX = true;
    float m_splitClipLength = 1.2f;  // seconds the alien stands still while splitting

    void OnNewCriticalState(MoodComponent component) override;
    void OnRemovedCriticalState(MoodComponent component) override;
    void Clone(VisitorGeneric& source, bool playVFX) override;
    // Starts the split (also the visitor panel's developer button).
    void Duplicate();
    // The end of the split: the copy appears 1 to the right, the alien steps 1 to the left.
    void OnDuplicateAnimationFinished();
    void ShowFeedback(int tokens) override;

    bool IsSplitting() const { return m_splitting; }
    float SplitDistance() const { return m_splitDistance; }
    int LastFeedback() const { return m_lastFeedback; }

protected:
    void OnConfig(Config* config, EmotionManager* emotionManager) override;
    void OnInitialized() override;
    void SpecificUpdate(float t) override;
    void OnDestroy() override;

private:
    std::optional<MoodAffector> m_onSplitMood;
    bool m_splitting = false;
    // Split for the Fullness now critical: it splits again only once full anew.
    bool m_splitForThisFullness = false;
    float m_splitLeft = 0;
    float m_splitDistance = 0;
    int m_lastFeedback = 0;
};

// A ghost: no mood, no name, no gear. It appears, haunts (a scare every
// min..max seconds, blocked while it lasts), steals instead of paying and
// vanishes the first time a light touches it.
class VisitorGhost : public VisitorGeneric, public IParkActionTarget {
public:
    float m_appearClipLength = 1.0f;
    float m_scareClipLength = 1.0f;
    float m_vanishClipLength = 1.0f;

    void Initialize(Engine::Vector3 position, float rotation, Engine::Vector3 velocity) override;
    void InitMood() override {}
    VisitorMood* GetMood() override { return nullptr; }
    void SetName() override {}
    bool IsSlowedDown() const override { return HasFood(); }
    void SetHat(HatType) override {}
    bool HasOwnHat() const override { return true; }
    void SetHandObject(HandObjectType) override {}
    void SetLikeObject(LikeType) override {}
    void UseToilet(IBuildingAura*) override {}
    void UseBench(IBuildingAura*) override {}
    void OnCoinToss(const std::string&, float) override {}
    void Clone(VisitorGeneric&, bool) override {}
    void LeftQueue(bool playSparkles, int64_t, const std::function<void(VisitorGeneric*)>&) override;
    // A ghost takes where the others give: the price leaves the park's coins, never below 0.
    void PayPrice(int64_t price, Currencies::CurrencyReason reason, Engine::Vector3 offset = {},
                  bool hasPhotoBoothTwoItems = false) override;
    // A ghost leaves with no gift and is no visitor leaving the park: only the
    // records of followed visitors forget it.
    void PayExitShop() override;
    // No mood and no waits of its own to end: the building's mood controller
    // is told and the building leaves its current list, nothing more.
    void ExitBuilding(IBuildingAura* aura) override;
    void PayEntryTicket(const ParkBuildings::QueueProvider* queueProvider) override;
    bool CanHaveFood(IBuildingAura* stand) override { return stand && !HasFood(); }
    bool CanTossCoin(const std::string&, float& coefficient) override {
        coefficient = 0;
        return false;
    }
    bool CanTossGem(const std::vector<EmotionCriticalState>&) override { return false; }
    bool FitsQueueFilter(const MoodFilter*) override { return true; }
    bool CanEnterBuildingType(AuraType auraType) const override;
    bool ShouldUsePhotoBooth() const override { return false; }
    bool HasVanished() const override { return m_isVanished; }
    void ShowFeedback(int tokens) override;

    void Scare();
    void Vanish();
    float GetScareTimer() const;
    float ScareTimer() const { return m_scareTimer; }
    float ScareRadius() const { return m_scareRadius; }
    bool IsAppearing() const { return m_appearLeft > 0; }
    int64_t LastStolen() const { return m_lastStolen; }
    const std::string& LastStealLabel() const { return m_lastStealLabel; }
    int LastFeedback() const { return m_lastFeedback; }

protected:
    void SpecificUpdate(float t) override;
    void OnLightPostEntered() override { Vanish(); }
    void OnDestroy() override;

private:
    void OnAppearAnimationFinished();
    void OnVanishAnimationFinished();

    std::optional<MoodAffector> m_moodAffector;
    Engine::Vector3 m_startVelocity{};
    float m_scareRadius = 0;
    float m_scareTimer = 0;
    float m_waitingMin = 0;
    float m_waitingMax = 0;
    float m_durationTime = 0;
    float m_appearLeft = 0;
    float m_vanishLeft = 0;
    bool m_isVanished = false;
    int64_t m_lastStolen = 0;
    std::string m_lastStealLabel;
    int m_lastFeedback = 0;
};

// The level's maker of visitor copies: on CloneVisitor it takes a new body
// made from the source's template, under its own object, places it and copies the source into it.
class VisitorCloner : public Engine::Behaviour, public Engine::DI::Injectable<VisitorCloner> {
public:
    void Construct(Engine::DI::Container* container);
    void OnEnable() override;
    void OnDisable() override;
    void OnCloneVisitor(const GameEvents::CloneVisitor& e);
    VisitorGeneric* CloneVisitor(VisitorGeneric* source, Engine::Vector3 position, bool playVFX, float originalMoveDelay);
    int ClonesMade() const { return m_clonesMade; }

private:
    Engine::DI::Container* m_container = nullptr;
    std::map<std::string, SpawnTemplate> m_templates;
    VEventManager::Subscriptions m_subscriptions;
    int m_clonesMade = 0;
};

void RegisterVisitorKinds();

}  // namespace Bustlefield::Visitors

#pragma once
// The presentation steps of a box-opening show. Each is a small object with
// a Finished notification, Execute(data), Skip() and Clear(); its timed
// routines run on the view (the runner it is given). A skip is the player's
// tap: each state decides what it means (jump an animation to its end,
// complete a filling bar, end a pause). The popped-out card passes from one
// state to the next through the card holder.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/types/GachaOpenSequenceRecords.h"
#include "Game/types/Rarity.h"

namespace Engine { class Animation; class AnimationClip; }
namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield { class IAsyncProcessor; }
namespace Bustlefield::Collection { class BaseCollectionItem; }
namespace Bustlefield::Mascot { class IMascotsManager; }
namespace Bustlefield::ParkBuildings { class IBuildingsManager; }
namespace Bustlefield::Progress { class IPlayerService; }

namespace Bustlefield::Gacha {

class IGachaViewFactory;

// The card on show, from its pop-out to the next reward.
class GachaOpenSequenceCardProvider {
public:
    Engine::GameObject* CardObject() const { return m_object.Get(); }
    Collection::BaseCollectionItem* CardCollectionItem() const { return m_item.Get(); }
    void SetupCard(Engine::GameObject* object, Collection::BaseCollectionItem* item);
    void DestroyCard();

private:
    Engine::Ref<Engine::GameObject> m_object;
    Engine::Ref<Collection::BaseCollectionItem> m_item;
};

// What the view hands its states: its objects and services. Any part may be null.
struct GachaOpenSequenceParts {
    IAsyncProcessor* runner = nullptr;
    Engine::Animation* animation = nullptr;
    Engine::UI::Text* remainingRewardsText = nullptr;
    Engine::Transform* currencyCardContainer = nullptr;
    Engine::Transform* mascotCardContainer = nullptr;
    Engine::UI::Image* deltaShardImage = nullptr;
    Engine::GameObject* rarityShardObject = nullptr;
    Engine::UI::Image* rarityPlateImage = nullptr;
    Engine::UI::Text* rarityText = nullptr;
    Engine::UI::Text* deltaQuantityText = nullptr;
    Engine::UI::Text* mascotDescriptionText = nullptr;
    Engine::UI::Text* mascotLevelPlateText = nullptr;
    Engine::Transform* sumUpCardsContainer = nullptr;
    VModules::Buttons::VButtonUI* sumUpExitButton = nullptr;
    VModules::Buttons::VButtonUI* shareButton = nullptr;
    GachaOpenSequenceCardProvider* cardHolder = nullptr;
    IGachaViewFactory* viewFactory = nullptr;
    Mascot::IMascotsManager* mascots = nullptr;
    ParkBuildings::IBuildingsManager* buildings = nullptr;
    Progress::IPlayerService* playerService = nullptr;
    const Collection::MascotCollectionItem::Factory* mascotItems = nullptr;
    const Collection::BuildingCollectionItem::Factory* buildingItems = nullptr;
    std::vector<Currencies::Currency> allCurrencies;
    // Plays a sound by id (the sound service's, unless a test sets it).
    std::function<void(const std::string&)> playSound;
};

class IGachaOpenSequenceViewState {
public:
    virtual ~IGachaOpenSequenceViewState() = default;
    std::function<void()> Finished;
    virtual void Execute(const GachaOpenSequenceStateData& data) = 0;
    virtual void Clear() = 0;
    virtual void Skip() = 0;
};

class GachaOpenSequenceViewState : public IGachaOpenSequenceViewState {
public:
    explicit GachaOpenSequenceViewState(IAsyncProcessor* runner) : m_asyncProcessor(runner) {}
    void Clear() override { m_asyncProcessor = nullptr; }

protected:
    void InvokeFinished();
    void StartRoutine(std::optional<Engine::RoutineHandle>& handle, Engine::Routine routine);
    void StopRoutine(std::optional<Engine::RoutineHandle>& handle);
    IAsyncProcessor* m_asyncProcessor;
    // Outlives the state's clearing only as an expired token: routines check it after each wait.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// Plays one clip; finishes after it when asked to.
class GachaOpenSequenceAnimationViewState : public GachaOpenSequenceViewState {
public:
    GachaOpenSequenceAnimationViewState(IAsyncProcessor* runner, Engine::UI::Text* remainingRewardsText, Engine::Animation* animation,
                                        std::shared_ptr<Engine::AnimationClip> clip, bool finishAfterAnimation);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;

protected:
    float ClipLength() const;
    Engine::UI::Text* m_remainingRewardsText;
    Engine::Animation* m_animation;
    std::shared_ptr<Engine::AnimationClip> m_clip;
    bool m_finishAfterAnimation;
    bool m_skipped = false;
    std::optional<Engine::RoutineHandle> m_routine;

private:
    Engine::Routine PlayRoutine(std::weak_ptr<int> alive);
};

// A currency reward: a pause while its card stays on show.
class GachaOpenSequenceUpdateCurrencyViewState : public GachaOpenSequenceViewState {
public:
    GachaOpenSequenceUpdateCurrencyViewState(IAsyncProcessor* runner, float secondsToWait);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;

private:
    Engine::Routine WaitRoutine(std::weak_ptr<int> alive);
    float m_secondsToWait;
    std::optional<Engine::RoutineHandle> m_routine;
};

// The next reward's card pops out of the box, with its rarity, amount and description.
class GachaOpenSequenceRewardPopsOutViewState : public GachaOpenSequenceAnimationViewState {
public:
    GachaOpenSequenceRewardPopsOutViewState(const GachaOpenSequenceParts& parts, std::shared_ptr<Engine::AnimationClip> clip);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;

private:
    void ShowMascot(const GachaOpenSequenceStepData& step);
    void ShowBuilding(const GachaOpenSequenceStepData& step);
    void ShowCurrency(const GachaOpenSequenceStepData& step);
    void ShowRarity(Rarity rarity, bool mascot);
    void ShowCounterLater();
    Engine::Routine CounterRoutine(std::weak_ptr<int> alive, float wait, int32_t shown);
    GachaOpenSequenceParts m_parts;
    int32_t m_remaining = 0;
    std::optional<Engine::RoutineHandle> m_counterRoutine;
};

// The card's shards fill up from the step's total before to its total after.
class GachaOpenSequenceIncreaseShardsViewState : public GachaOpenSequenceViewState {
public:
    GachaOpenSequenceIncreaseShardsViewState(const GachaOpenSequenceParts& parts, float secondsToFill, float secondsToWait);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;
    bool FillRunning() const { return m_fillRunning; }

protected:
    virtual void LevelUpdated();
    // The card shown with this many shards.
    void SetCardShards(int32_t shards);
    GachaOpenSequenceParts m_parts;
    float m_secondsToFill;
    float m_secondsToWait;
    bool m_fillRunning = false;
    bool m_skipAsked = false;
    int32_t m_lastLevel = -1;
    bool m_readyToEvolveAnnounced = false;
    std::optional<Engine::RoutineHandle> m_routine;

private:
    Engine::Routine FillRoutine(std::weak_ptr<int> alive, GachaOpenSequenceStepPtr step);
};

// The fill, then the unlock or level-up clip with its decoration and a longer pause.
class GachaOpenSequenceUnlockOrLevelUpShardsViewState : public GachaOpenSequenceIncreaseShardsViewState {
public:
    GachaOpenSequenceUnlockOrLevelUpShardsViewState(const GachaOpenSequenceParts& parts, std::shared_ptr<Engine::AnimationClip> clip,
                                                    Engine::GameObject* unlockOrLevelUpObject, float secondsToFill, float secondsToWait);
    void Skip() override;
    void Clear() override;
    float SecondsToWait() const { return m_secondsToWait; }

protected:
    void LevelUpdated() override;

private:
    Engine::Routine ClipRoutine(std::weak_ptr<int> alive);
    std::shared_ptr<Engine::AnimationClip> m_clip;
    Engine::GameObject* m_object;
    std::optional<Engine::RoutineHandle> m_ownRoutine;
    bool m_ownRoutineStarted = false;
    bool m_awaitingLastFrame = false;
};

// Shards paid out as currency: the currency's card and the amount.
class GachaOpenSequenceConversionToCurrencyViewState : public GachaOpenSequenceAnimationViewState {
public:
    GachaOpenSequenceConversionToCurrencyViewState(const GachaOpenSequenceParts& parts, std::shared_ptr<Engine::AnimationClip> clip,
                                                   float secondsToWait);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;

private:
    Engine::Routine WaitRoutine(std::weak_ptr<int> alive);
    GachaOpenSequenceParts m_parts;
    float m_secondsToWait;
    Engine::Ref<Engine::GameObject> m_currencyCard;
    bool m_clipPlaying = false;
    std::optional<Engine::RoutineHandle> m_waitRoutine;
};

// The summary of the whole opening; ends only through its exit button.
class GachaOpenSequenceSumUpViewState : public GachaOpenSequenceAnimationViewState {
public:
    GachaOpenSequenceSumUpViewState(const GachaOpenSequenceParts& parts, std::shared_ptr<Engine::AnimationClip> clip,
                                    float secondsPerCard);
    void Execute(const GachaOpenSequenceStateData& data) override;
    void Skip() override;
    void Clear() override;
    // The summary cards in the order they grow in: shard cards in step order, then currency cards.
    const std::vector<Engine::Ref<Engine::GameObject>>& Cards() const { return m_cards; }
    bool ExitEnabled() const { return m_exitEnabled; }

private:
    Engine::Routine SumUpRoutine(std::weak_ptr<int> alive);
    void EnableExitButton();
    void ClearButtons();
    GachaOpenSequenceParts m_parts;
    float m_secondsPerCard;
    std::vector<Engine::Ref<Engine::GameObject>> m_cards;
    std::optional<Engine::RoutineHandle> m_sumUpRoutine;
    Engine::Tweening::SequencePtr m_sequence;
    bool m_exitEnabled = false;
    int m_exitListener = 0;
};

// Names and builds the cards the summary lays out (one per shard step, one per currency).
Engine::GameObject* BuildShardsSumUpCard(Engine::Transform* parent, Engine::GameObject* collectionCard, const std::string& icon,
                                         int32_t delta, bool unlocked, bool levelledUp);
Engine::GameObject* BuildCurrencySumUpCard(Engine::Transform* parent, const std::string& sprite, int64_t total,
                                           Currencies::Currency currency);

}  // namespace Bustlefield::Gacha

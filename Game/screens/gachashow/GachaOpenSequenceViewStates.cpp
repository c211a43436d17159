/*
 * Plays the single states of the box-opening show: box clips, the reward popping out, shards
 * filling up, unlocks and level-ups, conversion to currency and the final summary. Execute fills
 * the scene from the step data and starts routines on the runner; these wait, then report through
 * InvokeFinished, whose listener clears the state. Skip shortens the current phase, and in states
 * with several phases only a later tap ends them. The states share the reward's card through the
 * card holder. Routines and callbacks carry a weak reference to m_alive, which Clear renews, so
 * whatever is still pending finds it expired and leaves the state alone.
 */
#include "Game/screens/gachashow/GachaOpenSequenceViewStates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Render/Animation.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Buildings.h"
#include "Game/config/FeatureRows.h"
#include "Game/core/IAsyncProcessor.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/services/sceneutils/AnimationHelper.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Gacha {

using namespace Engine::UI;
using StepType = GachaOpenSequenceStepType;

namespace {
constexpr const char* kTag = "Gacha";
// The counter drops to the rewards still to come a little into the pop-out clip.
constexpr float kCounterDropShare = 0.3f;

using VModules::Localization::Tr;
using VModules::Localization::TrData;

void SetCounter(Text* text, int32_t value) {
    // Clamped at zero, because callers pass the remaining count minus one: with 0 remaining, -1 is
    // shown as "0".
    if (text) text->SetText(std::to_string(std::max(value, 0)));
}

// Null when the list is missing or empty, or when its first entry is null. The pointer is borrowed
// from the data and must not be kept beyond the call that received it; a routine needs the shared
// pointer instead.
const GachaOpenSequenceStepData* FirstStep(const GachaOpenSequenceStateData& data) {
    if (!data.listStepData || data.listStepData->empty()) return nullptr;
    return data.listStepData->front().get();
}

// The first currency of the list present in both maps of the step.
std::optional<Currencies::Currency> StepCurrency(const GachaOpenSequenceStepData& step, const std::vector<Currencies::Currency>& order) {
    if (!step.currencyBeforeStep || !step.currencyAfterStep) return std::nullopt;
    // The order comes from the given list, not from the maps. A currency found in only one map is
    // passed over, since no difference can be formed for it.
    for (auto c : order)
        if (step.currencyAfterStep->contains(c) && step.currencyBeforeStep->contains(c)) return c;
    return std::nullopt;
}

// Both maps must exist and hold the currency, as neither lookup is checked. StepCurrency returns
// only currencies for which that is true, so call it first. With 1200 before and 1500 after, the
// result is 300.
int64_t Delta(const GachaOpenSequenceStepData& step, Currencies::Currency c) {
    return *step.currencyAfterStep->TryGet(c) - *step.currencyBeforeStep->TryGet(c);
}

// Null for a rarity without a sound, which the caller takes as playing nothing.
const char* RaritySound(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "RewardAppearsCommon";
        case Rarity::Rare: return "RewardAppearsRare";
        case Rarity::Epic: return "RewardAppearsEpic";
        case Rarity::Events: return "RewardAppearsEvent";
        case Rarity::None: break;
    }
    return nullptr;
}

// The result is the ending of a text key: Epic gives "RARITY_EPIC". A missing rarity still yields
// a key, "RARITY_NONE".
const char* RarityName(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common: return "COMMON";
        case Rarity::Rare: return "RARE";
        case Rarity::Epic: return "EPIC";
        case Rarity::Events: return "EVENTS";
        case Rarity::None: break;
    }
    return "NONE";
}

std::optional<Gacha::ShardsProgressionInLevelData> BuildingProgression(const GachaOpenSequenceParts& parts, const std::string& id,
                                                                        int32_t shards) {
    if (!parts.buildings) return std::nullopt;
    // Takes the total number of shards, not those within the current level; the manager splits the
    // total into a level and the progress inside it.
    return parts.buildings->GetShardsProgressionInLevel(id, shards, std::nullopt);
}

const VModules::GameConfiguration::ConfigLoader::Buildings* BuildingRow(const GachaOpenSequenceParts& parts, const std::string& id) {
    if (!parts.buildings || !parts.buildings->BuildingsConfig()) return nullptr;
    // The table stores pointers, so the lookup yields a pointer to a pointer. The outer one is
    // null for an unknown id.
    const auto* const* row = parts.buildings->BuildingsConfig()->TryGet(id);
    return row ? *row : nullptr;
}

int32_t SavedBuildingShards(const GachaOpenSequenceParts& parts, const std::string& id) {
    // Without loaded player data the count is 0, as it is when the save has no shard table or no
    // entry for this building. A result of 0 therefore does not prove that the player has none.
    if (!parts.playerService || !parts.playerService->IsPlayerDataLoaded()) return 0;
    const auto& shards = parts.playerService->Progress().buildingShards;
    const int32_t* found = shards ? shards->TryGet(id) : nullptr;
    return found ? *found : 0;
}

int32_t SavedMascotShards(const GachaOpenSequenceParts& parts, const std::string& id) {
    if (!parts.playerService || !parts.playerService->IsPlayerDataLoaded()) return 0;
    return parts.playerService->Progress().GetTotalMascotShards(id);
}

// A collection card under a parent, taps disabled; null without a configuration row.
Collection::BaseCollectionItem* MascotCard(const GachaOpenSequenceParts& parts, const std::string& id, Engine::Transform* parent,
                                           const std::optional<Gacha::ShardsProgressionInLevelData>& progression) {
    // The row is looked up first because the card is made from it. Taps are off through the false
    // argument, so a touch on the card serves the show.
    const auto* row = parts.mascots ? parts.mascots->GetMascot(id) : nullptr;
    if (!row) return nullptr;
    return parts.mascotItems ? parts.mascotItems->Create(row, progression, false, parent, std::nullopt) : nullptr;
}

Collection::BaseCollectionItem* BuildingCard(const GachaOpenSequenceParts& parts, const std::string& id, Engine::Transform* parent,
                                             const std::optional<Gacha::ShardsProgressionInLevelData>& progression) {
    const auto* row = BuildingRow(parts, id);
    if (!row) return nullptr;
    return parts.buildingItems ? parts.buildingItems->Create(row, progression, false, parent) : nullptr;
}

// The currency's own card: its picture and name on a plate.
Engine::GameObject* CurrencyCard(const GachaCurrencyItem* item, Currencies::Currency currency, Engine::Transform* parent) {
    if (item && item->gachaCurrencyCardTemplate) {
        // A template may return null; the plain card below is then built in its place. The result
        // is therefore not null when the template is missing or fails, and callers use it without
        // a check.
        if (auto* go = item->gachaCurrencyCardTemplate(parent)) return go;
    }
    auto* root = CreateUIObject("CurrencyCard", parent);
    Popups::Place(root, {220, 220}, {});
    root->AddComponent<Image>()->color = Engine::Color(1, 0.95f, 0.8f, 1);
    auto* icon = Popups::AddImage("Icon", root->transform(), {140, 140}, {0, 20}, Engine::Color::White());
    if (item) icon->sprite = item->sprite;
    root->SetName("CurrencyCard " + std::to_string(static_cast<int>(currency)));
    return root;
}

void ScaleTo(Engine::GameObject* go, float scale) {
    if (go) go->transform()->SetLocalScale({scale, scale, 1});
}
}  // namespace

// ---- card holder -------------------------------------------------------------------------------
void GachaOpenSequenceCardProvider::SetupCard(Engine::GameObject* object, Collection::BaseCollectionItem* item) {
    // Only references are replaced here; an earlier card is not destroyed, so DestroyCard has to
    // come first. The item is null for a currency card, and the shard states then leave the card
    // as it is.
    m_object = Engine::Ref<Engine::GameObject>(object);
    m_item = Engine::Ref<Collection::BaseCollectionItem>(item);
}

void GachaOpenSequenceCardProvider::DestroyCard() {
    // Works through a reference that may have lost its object, for instance when the card went
    // with its scene, and can be called again without effect.
    if (auto* go = m_object.Get()) Engine::GameObject::Destroy(go);
    m_object = {};
    m_item = {};
}

// ---- base --------------------------------------------------------------------------------------
void GachaOpenSequenceViewState::InvokeFinished() {
    // The view's listener sets Finished to null while it runs. Calling through a copy keeps the
    // function object alive until it returns. After this call the state may be cleared or gone, so
    // callers should use no member afterwards.
    auto finished = Finished;  // the listener may drop this state
    if (finished) finished();
}

void GachaOpenSequenceViewState::StartRoutine(std::optional<Engine::RoutineHandle>& handle, Engine::Routine routine) {
    // The handle stays empty when there is no runner or when it refuses the routine.
    handle = m_asyncProcessor ? m_asyncProcessor->StartRoutine(std::move(routine)) : std::nullopt;
}

void GachaOpenSequenceViewState::StopRoutine(std::optional<Engine::RoutineHandle>& handle) {
    if (handle && m_asyncProcessor) m_asyncProcessor->StopRoutine(handle);
    // The handle is emptied in every case, so a repeated stop does nothing.
    handle.reset();
}

// ---- animation ---------------------------------------------------------------------------------
GachaOpenSequenceAnimationViewState::GachaOpenSequenceAnimationViewState(IAsyncProcessor* runner, Text* remainingRewardsText,
                                                                         Engine::Animation* animation,
                                                                         std::shared_ptr<Engine::AnimationClip> clip, bool finishAfterAnimation)
    : GachaOpenSequenceViewState(runner),
      m_remainingRewardsText(remainingRewardsText),
      m_animation(animation),
      m_clip(std::move(clip)),
      m_finishAfterAnimation(finishAfterAnimation) {}

// A missing clip counts as 0 seconds, so the waits built on this value are short and the state
// still comes to its end.
float GachaOpenSequenceAnimationViewState::ClipLength() const { return m_clip ? m_clip->length() : 0.f; }

// Shows the count as it stood before this reward. The pop-out state lowers it later, with a
// routine of its own.
void GachaOpenSequenceAnimationViewState::Execute(const GachaOpenSequenceStateData& data) {
    SetCounter(m_remainingRewardsText, data.remainingRewards);
    StartRoutine(m_routine, PlayRoutine(m_alive));
}

Engine::Routine GachaOpenSequenceAnimationViewState::PlayRoutine(std::weak_ptr<int> alive) {
    if (m_animation && m_clip) {
        // The running clip is stopped and the new one made current before it is started by name.
        // Skip relies on this too, since the jump to the last frame is made for the animation's
        // current clip.
        m_animation->Stop();
        m_animation->SetClip(m_clip);
        m_animation->Play(m_clip->name());
    }
    co_await Engine::Wait::Seconds(ClipLength());
    // The wait may outlast the state. The token is checked before any member is used, and the same
    // check follows the waits of the other routines that go on to use members.
    if (alive.expired()) co_return;
    // Emptied before reporting: the listener clears the state inside InvokeFinished, and Clear
    // would otherwise stop the very routine that is calling it.
    m_routine.reset();
    if (m_finishAfterAnimation) InvokeFinished();
}

void GachaOpenSequenceAnimationViewState::Skip() {
    // The jump to the last frame reports later, so a second tap can arrive in between. It is
    // ignored, or the jump would be started twice.
    if (m_skipped) return;
    m_skipped = true;
    // Stops the timed wait, so that the end is reported by the jump alone and not once more when
    // the clip's time is up.
    StopRoutine(m_routine);
    auto done = [this, alive = std::weak_ptr<int>(m_alive)] {
        // States that were made not to finish after the clip only have their picture moved to the
        // end here, and their own routine or button ends them.
        if (!alive.expired() && m_finishAfterAnimation) InvokeFinished();
    };
    if (m_animation && m_animation->clip()) Utilities::AnimationHelper::StopInLastFrameAsync(m_animation, m_asyncProcessor, done);
    else done();  // no clip to jump: the state ends as the jump would have ended it
}

void GachaOpenSequenceAnimationViewState::Clear() {
    StopRoutine(m_routine);
    m_skipped = false;
    // A new token replaces the old one, and as the routines and callbacks hold it only weakly,
    // each one still pending sees it expire. This also covers the jump to the last frame, which
    // has no handle here to stop.
    m_alive = std::make_shared<int>(0);
    m_animation = nullptr;
    m_clip.reset();
    GachaOpenSequenceViewState::Clear();
}

// ---- update currency ---------------------------------------------------------------------------
GachaOpenSequenceUpdateCurrencyViewState::GachaOpenSequenceUpdateCurrencyViewState(IAsyncProcessor* runner, float secondsToWait)
    : GachaOpenSequenceViewState(runner), m_secondsToWait(secondsToWait) {}

// Shows nothing of its own; it only gives the previous picture time to be read.
void GachaOpenSequenceUpdateCurrencyViewState::Execute(const GachaOpenSequenceStateData&) { StartRoutine(m_routine, WaitRoutine(m_alive)); }

Engine::Routine GachaOpenSequenceUpdateCurrencyViewState::WaitRoutine(std::weak_ptr<int> alive) {
    co_await Engine::Wait::Seconds(m_secondsToWait);
    if (alive.expired()) co_return;
    m_routine.reset();
    InvokeFinished();
}

// Finishing at once is enough, as the listener's Clear stops the routine that is still waiting.
void GachaOpenSequenceUpdateCurrencyViewState::Skip() { InvokeFinished(); }

void GachaOpenSequenceUpdateCurrencyViewState::Clear() {
    StopRoutine(m_routine);
    m_alive = std::make_shared<int>(0);
    GachaOpenSequenceViewState::Clear();
}

// ---- pops out ----------------------------------------------------------------------------------
GachaOpenSequenceRewardPopsOutViewState::GachaOpenSequenceRewardPopsOutViewState(const GachaOpenSequenceParts& parts,
                                                                                 std::shared_ptr<Engine::AnimationClip> clip)
    : GachaOpenSequenceAnimationViewState(parts.runner, parts.remainingRewardsText, parts.animation, std::move(clip), true), m_parts(parts) {}

void GachaOpenSequenceRewardPopsOutViewState::Execute(const GachaOpenSequenceStateData& data) {
    m_remaining = data.remainingRewards;
    // The ids decide what is shown, mascot before building before currency. A reward that will be
    // converted carries a mascot or building id along with its currency, so it first appears as
    // that card and the conversion state follows. Without a step only the clip and the counter
    // run.
    if (const auto* step = FirstStep(data)) {
        if (!step->mascotId.empty()) ShowMascot(*step);
        else if (!step->buildingId.empty()) ShowBuilding(*step);
        else ShowCurrency(*step);
    }
    // The base Execute below writes the full count, and the delayed routine then lowers it. With 3
    // rewards remaining the text shows 3, then 2.
    ShowCounterLater();
    GachaOpenSequenceAnimationViewState::Execute(data);
}

void GachaOpenSequenceRewardPopsOutViewState::ShowRarity(Rarity rarity, bool mascot) {
    // Switched on each time, because a currency reward before this one hides the whole plate.
    if (m_parts.rarityShardObject) m_parts.rarityShardObject->SetActive(true);
    const auto* item = m_parts.viewFactory ? m_parts.viewFactory->GetGachaShard(rarity) : nullptr;
    // The sound depends on the rarity alone and is played even when no colours or icons are found
    // for it.
    if (const char* sound = RaritySound(rarity); sound && m_parts.playSound) m_parts.playSound(sound);
    if (item && m_parts.rarityPlateImage) m_parts.rarityPlateImage->color = item->plateRarityColor;
    if (m_parts.rarityText) {
        if (item) m_parts.rarityText->color = item->rarityColor;
        m_parts.rarityText->SetText(TrData(std::string("RARITY_") + RarityName(rarity)));
    }
    if (item && m_parts.deltaShardImage) m_parts.deltaShardImage->sprite = mascot ? item->mascotShardIcon : item->attractionShardIcon;
}

void GachaOpenSequenceRewardPopsOutViewState::ShowMascot(const GachaOpenSequenceStepData& step) {
    const auto* row = m_parts.mascots ? m_parts.mascots->GetMascot(step.mascotId) : nullptr;
    // The card is made without progression, which is set below once the shard count is known.
    auto* card = MascotCard(m_parts, step.mascotId, m_parts.mascotCardContainer, std::nullopt);
    if (m_parts.cardHolder && card) m_parts.cardHolder->SetupCard(card->gameObject(), card);
    ShowRarity(row ? row->rarity : Rarity::None, true);
    int32_t shardsShown = 0, level = 0;
    std::string delta = "+0";
    if (step.progressionBeforeStep && step.progressionAfterStep) {
        // The card starts from the totals before the step, so that the next state can fill it up
        // in view. With 10 shards before and 15 after, it shows 10 and the text reads "+5".
        shardsShown = step.progressionBeforeStep->totalShards;
        level = step.progressionBeforeStep->level;
        delta = "+" + std::to_string(step.progressionAfterStep->totalShards - step.progressionBeforeStep->totalShards);
    } else {
        // A converted reward: the mascot as the save holds it.
        shardsShown = SavedMascotShards(m_parts, step.mascotId);
        level = m_parts.playerService && m_parts.playerService->IsPlayerDataLoaded()
                    ? m_parts.playerService->Progress().GetMascotLevel(step.mascotId)
                    : 0;
    }
    // Turns the total into a position within the level, in the same way as the filling state does,
    // so the card does not jump when the filling begins.
    if (card && m_parts.mascots) card->SetProgressionInLevel(m_parts.mascots->GetMascotProgressionInLevel(step.mascotId, shardsShown));
    if (m_parts.mascotDescriptionText && m_parts.mascots)
        m_parts.mascotDescriptionText->SetText(m_parts.mascots->GetMascotDescription(step.mascotId, level));
    if (m_parts.mascotLevelPlateText) m_parts.mascotLevelPlateText->SetText(std::to_string(level));
    if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText(delta);
}

void GachaOpenSequenceRewardPopsOutViewState::ShowBuilding(const GachaOpenSequenceStepData& step) {
    const auto* row = BuildingRow(m_parts, step.buildingId);
    // Building cards go into the mascot container, where the pop-out clip scales them as well.
    auto* card = BuildingCard(m_parts, step.buildingId, m_parts.mascotCardContainer, std::nullopt);
    if (m_parts.cardHolder && card) m_parts.cardHolder->SetupCard(card->gameObject(), card);
    ShowRarity(row ? row->rarity : Rarity::None, false);
    int32_t shards = 0;
    std::string delta = "+0";
    if (step.progressionBeforeStep && step.progressionAfterStep) {
        // Only the shard total is taken from the step. The level is worked out from it below and
        // is 0 when no progression can be found.
        shards = step.progressionBeforeStep->totalShards;
        delta = "+" + std::to_string(step.progressionAfterStep->totalShards - step.progressionBeforeStep->totalShards);
    } else {
        // A converted building gains no shards, so the card shows the saved count and the text
        // keeps "+0".
        shards = SavedBuildingShards(m_parts, step.buildingId);
    }
    const auto progression = BuildingProgression(m_parts, step.buildingId, shards);
    const int32_t level = progression ? progression->level : 0;
    if (card) card->SetProgressionInLevel(progression);
    if (m_parts.mascotDescriptionText && m_parts.buildings)
        m_parts.mascotDescriptionText->SetText(m_parts.buildings->GetBuildingDescription(step.buildingId, level));
    if (m_parts.mascotLevelPlateText) m_parts.mascotLevelPlateText->SetText(std::to_string(level));
    if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText(delta);
}

void GachaOpenSequenceRewardPopsOutViewState::ShowCurrency(const GachaOpenSequenceStepData& step) {
    // The rarity plate, description and level may still hold the previous reward's values and do
    // not apply to a currency.
    if (m_parts.rarityShardObject) m_parts.rarityShardObject->SetActive(false);
    if (m_parts.mascotDescriptionText) m_parts.mascotDescriptionText->SetText("");
    if (m_parts.mascotLevelPlateText) m_parts.mascotLevelPlateText->SetText("");
    const auto currency = StepCurrency(step, m_parts.allCurrencies);
    if (!currency) {
        if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText("");
        BFTLogger::LogError("[GachaOpenSequenceRewardPopsOutViewState] Execute: wrong values trying to obtain gold currency when it doesn't exist "
                            "in currencyAfterStep [rewardId=" + step.rewardId + ", buildingId=" + step.buildingId +
                                ", mascotId=" + step.mascotId + "]",
                            kTag);
        // No card is made and the quantity is left blank, but the caller goes on: the clip still
        // plays and the state ends in the usual way.
        return;
    }
    const auto* item = m_parts.viewFactory ? m_parts.viewFactory->GetCurrencyItem(*currency) : nullptr;
    auto* card = CurrencyCard(item, *currency, m_parts.currencyCardContainer);
    card->transform()->SetLocalPosition({0, 0, 0});
    ScaleTo(card, 1);
    // The null item marks a card without shards. The holder still owns the object, so it is
    // removed with DestroyCard like the others.
    if (m_parts.cardHolder) m_parts.cardHolder->SetupCard(card, nullptr);
    if (item && m_parts.deltaShardImage) m_parts.deltaShardImage->sprite = item->sprite;
    if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText("+" + NumbersFormatter::ToKMB(Delta(step, *currency)));
}

void GachaOpenSequenceRewardPopsOutViewState::ShowCounterLater() {
    // The wait is 0.3 of the clip's length: for the view's 0.5 second clip the count drops after
    // 0.15 seconds, while the card is still growing.
    StartRoutine(m_counterRoutine, CounterRoutine(m_alive, kCounterDropShare * ClipLength(), m_remaining - 1));
}

Engine::Routine GachaOpenSequenceRewardPopsOutViewState::CounterRoutine(std::weak_ptr<int> alive, float wait, int32_t shown) {
    co_await Engine::Wait::Seconds(wait);
    // The wait and the number came in as values, so nothing of the state was needed until here.
    if (alive.expired()) co_return;
    m_counterRoutine.reset();
    SetCounter(m_remainingRewardsText, shown);
}

void GachaOpenSequenceRewardPopsOutViewState::Skip() {
    auto* counter = m_remainingRewardsText;
    const int32_t shown = m_remaining - 1;
    // The counter is brought to its final value before the base Skip, which may report the end and
    // have this state cleared within the same call.
    StopRoutine(m_counterRoutine);
    SetCounter(counter, shown);
    GachaOpenSequenceAnimationViewState::Skip();
}

void GachaOpenSequenceRewardPopsOutViewState::Clear() {
    StopRoutine(m_counterRoutine);
    // Drops the copied pointers and the sound callback together, so the cleared state no longer
    // refers to the view through them.
    m_parts = {};
    GachaOpenSequenceAnimationViewState::Clear();
}

// ---- increase shards ---------------------------------------------------------------------------
GachaOpenSequenceIncreaseShardsViewState::GachaOpenSequenceIncreaseShardsViewState(const GachaOpenSequenceParts& parts, float secondsToFill,
                                                                                   float secondsToWait)
    : GachaOpenSequenceViewState(parts.runner), m_parts(parts), m_secondsToFill(secondsToFill), m_secondsToWait(secondsToWait) {}

void GachaOpenSequenceIncreaseShardsViewState::Execute(const GachaOpenSequenceStateData& data) {
    // The shared pointer is copied, because the routine runs for many frames while the data behind
    // the reference belongs to the caller.
    GachaOpenSequenceStepPtr step = data.listStepData && !data.listStepData->empty() ? data.listStepData->front() : nullptr;
    StartRoutine(m_routine, FillRoutine(m_alive, std::move(step)));
}

// Shows a total count of shards on the card in the holder. It does nothing without a collection
// item, which is the case for a currency card.
void GachaOpenSequenceIncreaseShardsViewState::SetCardShards(int32_t shards) {
    auto* card = m_parts.cardHolder ? m_parts.cardHolder->CardCollectionItem() : nullptr;
    if (!card) return;
    if (card->IsMascot()) {
        if (m_parts.mascots) card->SetProgressionInLevel(m_parts.mascots->GetMascotProgressionInLevel(card->ElementId(), shards));
        return;
    }
    const auto progression = BuildingProgression(m_parts, card->ElementId(), shards);
    card->SetProgressionInLevel(progression);
    // Full shards in its level: the attraction is ready to evolve, told once.
    if (progression && !m_readyToEvolveAnnounced && !progression->isMaxLevel && progression->shardsNextLevel > 0 &&
        progression->currentShardsInLevel >= progression->shardsNextLevel) {
        m_readyToEvolveAnnounced = true;
        LevelUpdated();
    }
}

Engine::Routine GachaOpenSequenceIncreaseShardsViewState::FillRoutine(std::weak_ptr<int> alive, GachaOpenSequenceStepPtr step) {
    m_fillRunning = true;
    // Missing progression leads to harmless values: without a state before, the filling starts at
    // 0, and without one after, the target equals the start and the card does not move.
    const int32_t from = step && step->progressionBeforeStep ? step->progressionBeforeStep->totalShards : 0;
    const int32_t to = step && step->progressionAfterStep ? step->progressionAfterStep->totalShards : from;
    const int32_t difference = to - from;
    m_lastLevel = step && step->progressionBeforeStep ? step->progressionBeforeStep->level : 0;
    float elapsed = 0;
    auto levelCheck = [this] {
        auto* card = m_parts.cardHolder ? m_parts.cardHolder->CardCollectionItem() : nullptr;
        // LevelUpdated stores the new level, so each rise is reported once and not again in every
        // following frame.
        if (card && card->Level() > m_lastLevel) LevelUpdated();
    };
    bool first = true;
    // Counts up frame by frame until the time is over or a tap asks for the end. With no time to
    // fill, the loop is left out and the target is set directly below.
    while (elapsed < m_secondsToFill && !m_skipAsked) {
        co_await Engine::Wait::EndOfFrame();
        if (alive.expired()) co_return;
        if (first) {  // the first frame only waits
            first = false;
            continue;
        }
        // Time is added only from the second frame on, so the length of the frame in which the
        // filling was set up does not make the count leap.
        elapsed += Engine::Time::deltaTime();
        const float share = m_secondsToFill > 0 ? std::min(elapsed / m_secondsToFill, 1.f) : 1.f;
        // Rounded down, so that the target is not shown early. From 10 to 15 shards over 1 second,
        // halfway gives floor(2.5) = 2 and the card shows 12.
        SetCardShards(from + static_cast<int32_t>(std::floor(share * static_cast<float>(difference))));
        levelCheck();
    }
    // Sets the exact target whichever way the loop ended: time over, a tap, or no filling time at
    // all. The level is checked once more, since a tap may have jumped past a level-up.
    SetCardShards(to);
    levelCheck();
    // From here on a tap no longer shortens the filling but ends the state.
    m_fillRunning = false;
    // The pause is read only now, after the level checks, because LevelUpdated of the unlock and
    // level-up state may have made it longer.
    co_await Engine::Wait::Seconds(m_secondsToWait);
    if (alive.expired()) co_return;
    m_routine.reset();
    InvokeFinished();
}

void GachaOpenSequenceIncreaseShardsViewState::LevelUpdated() {
    auto* card = m_parts.cardHolder ? m_parts.cardHolder->CardCollectionItem() : nullptr;
    if (card) m_lastLevel = card->Level();
}

void GachaOpenSequenceIncreaseShardsViewState::Skip() {
    // A tap while the shards fill only sets a flag, which the routine sees after its current
    // frame; it then shows the target and begins the pause. The next tap finishes the state.
    if (m_fillRunning) m_skipAsked = true;
    else InvokeFinished();
}

void GachaOpenSequenceIncreaseShardsViewState::Clear() {
    StopRoutine(m_routine);
    m_alive = std::make_shared<int>(0);
    m_skipAsked = m_fillRunning = false;
    // Below every real level, and the next run of the routine sets it anew from its step.
    m_lastLevel = -1;
    m_parts.cardHolder = nullptr;
    m_parts.mascots = nullptr;
    GachaOpenSequenceViewState::Clear();
}

// ---- unlock or level up ------------------------------------------------------------------------
GachaOpenSequenceUnlockOrLevelUpShardsViewState::GachaOpenSequenceUnlockOrLevelUpShardsViewState(const GachaOpenSequenceParts& parts,
                                                                                                 std::shared_ptr<Engine::AnimationClip> clip,
                                                                                                 Engine::GameObject* object,
                                                                                                 float secondsToFill, float secondsToWait)
    : GachaOpenSequenceIncreaseShardsViewState(parts, secondsToFill, secondsToWait), m_clip(std::move(clip)), m_object(object) {}

void GachaOpenSequenceUnlockOrLevelUpShardsViewState::LevelUpdated() {
    // The base stores the new level first, so the check does not report it again in the next
    // frame. The texts below then follow the level that the card now shows.
    GachaOpenSequenceIncreaseShardsViewState::LevelUpdated();
    auto* card = m_parts.cardHolder ? m_parts.cardHolder->CardCollectionItem() : nullptr;
    if (card && m_parts.mascotDescriptionText) {
        if (card->IsMascot() && m_parts.mascots)
            m_parts.mascotDescriptionText->SetText(m_parts.mascots->GetMascotDescription(card->ElementId(), card->Level()));
        else if (!card->IsMascot() && m_parts.buildings)
            m_parts.mascotDescriptionText->SetText(m_parts.buildings->GetBuildingDescription(card->ElementId(), card->Level()));
    }
    if (card && m_parts.mascotLevelPlateText) m_parts.mascotLevelPlateText->SetText(std::to_string(card->Level()));
    // The texts follow each new level, but the clip and its pause are started only once in the
    // life of the state, even when the shards cross several levels.
    if (m_ownRoutineStarted) return;
    m_ownRoutineStarted = true;
    const float clipLength = m_clip ? m_clip->length() : 0.f;
    // The pause lasts at least as long as the clip, with a tenth of the configured pause after it.
    if (m_secondsToWait < clipLength) m_secondsToWait = clipLength + 0.1f * m_secondsToWait;
    StartRoutine(m_ownRoutine, ClipRoutine(m_alive));
}

Engine::Routine GachaOpenSequenceUnlockOrLevelUpShardsViewState::ClipRoutine(std::weak_ptr<int> alive) {
    if (m_parts.animation && m_clip) {
        m_parts.animation->Stop();
        m_parts.animation->SetClip(m_clip);
        m_parts.animation->Play(m_clip->name());
    }
    // No member is used after the wait, so the token needs no check here. The handle stays set
    // when the routine ends, which Skip reads as a clip that has not been jumped to its end yet.
    co_await Engine::Wait::Seconds(m_secondsToWait);
    (void)alive;
}

void GachaOpenSequenceUnlockOrLevelUpShardsViewState::Skip() {
    // Taps work in up to three steps: the first completes the shards, the next moves the clip to
    // its last frame, and one more ends the state. Without any tap the filling routine ends it
    // after its pause.
    if (m_fillRunning) {
        m_skipAsked = true;
        return;
    }
    if (m_ownRoutine) {
        // Stopping also empties the handle, so the next tap passes this branch.
        StopRoutine(m_ownRoutine);
        m_awaitingLastFrame = true;
        auto done = [this, alive = std::weak_ptr<int>(m_alive)] {
            // Reaching the last frame does not end the state; it only lets the next tap do so.
            if (!alive.expired()) m_awaitingLastFrame = false;
        };
        if (m_parts.animation && m_parts.animation->clip())
            Utilities::AnimationHelper::StopInLastFrameAsync(m_parts.animation, m_asyncProcessor, done);
        else done();
        return;
    }
    // A tap that comes while the jump is still under way is ignored.
    if (m_awaitingLastFrame) return;
    InvokeFinished();
}

void GachaOpenSequenceUnlockOrLevelUpShardsViewState::Clear() {
    // The clip switched the caption on and does not switch it off, so it has to be hidden here or
    // it would stay over the next reward.
    if (m_object) m_object->SetActive(false);
    StopRoutine(m_ownRoutine);
    m_awaitingLastFrame = false;
    m_object = nullptr;
    m_clip.reset();
    // These pointers are used only by this class, so they are dropped here. The base Clear drops
    // the ones it uses itself and renews the token.
    m_parts.animation = nullptr;
    m_parts.mascotDescriptionText = nullptr;
    m_parts.mascotLevelPlateText = nullptr;
    GachaOpenSequenceIncreaseShardsViewState::Clear();
}

// ---- conversion --------------------------------------------------------------------------------
GachaOpenSequenceConversionToCurrencyViewState::GachaOpenSequenceConversionToCurrencyViewState(const GachaOpenSequenceParts& parts,
                                                                                               std::shared_ptr<Engine::AnimationClip> clip,
                                                                                               float secondsToWait)
    : GachaOpenSequenceAnimationViewState(parts.runner, parts.remainingRewardsText, parts.animation, std::move(clip), false),
      m_parts(parts),
      m_secondsToWait(secondsToWait) {}

void GachaOpenSequenceConversionToCurrencyViewState::Execute(const GachaOpenSequenceStateData& data) {
    const auto* step = FirstStep(data);
    const auto currency = step ? StepCurrency(*step, m_parts.allCurrencies) : std::nullopt;
    if (currency) {
        const auto* item = m_parts.viewFactory ? m_parts.viewFactory->GetCurrencyItem(*currency) : nullptr;
        // The card is kept in m_currencyCard and not given to the card holder, which still holds
        // the mascot or building card being converted. Each is destroyed by its own owner.
        auto* card = CurrencyCard(item, *currency, m_parts.currencyCardContainer);
        card->transform()->SetLocalPosition({0, 0, 0});
        ScaleTo(card, 1);
        m_currencyCard = Engine::Ref<Engine::GameObject>(card);
        if (item && m_parts.deltaShardImage) m_parts.deltaShardImage->sprite = item->sprite;
        if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText("+" + std::to_string(Delta(*step, *currency)));
    } else {
        if (m_parts.deltaQuantityText) m_parts.deltaQuantityText->SetText("");
        BFTLogger::LogError(
            "[GachaOpenSequenceConversionToCurrencyViewState] Execute: wrong values trying to obtain gold currency when it doesn't exist in "
            "currencyAfterStep",
            kTag);
    }
    // The base plays the clip but was told not to finish after it. The end comes from WaitRoutine,
    // which counts the same clip length and then adds the pause: with the view's values 0.6 + 2 =
    // 2.6 seconds. This also runs after the error above, so the show goes on.
    GachaOpenSequenceAnimationViewState::Execute(data);
    StartRoutine(m_waitRoutine, WaitRoutine(m_alive));
}

Engine::Routine GachaOpenSequenceConversionToCurrencyViewState::WaitRoutine(std::weak_ptr<int> alive) {
    // The flag splits the state into two phases for Skip: the clip, and the pause after it.
    m_clipPlaying = true;
    co_await Engine::Wait::Seconds(ClipLength());
    if (alive.expired()) co_return;
    m_clipPlaying = false;
    co_await Engine::Wait::Seconds(m_secondsToWait);
    if (alive.expired()) co_return;
    m_waitRoutine.reset();
    InvokeFinished();
}

void GachaOpenSequenceConversionToCurrencyViewState::Skip() {
    if (m_clipPlaying) {
        // The first tap moves the clip to its end and leaves the waiting routine running, so the
        // result stays readable for the rest of its time. A second tap finishes at once.
        GachaOpenSequenceAnimationViewState::Skip();
        m_clipPlaying = false;
        return;
    }
    InvokeFinished();
}

void GachaOpenSequenceConversionToCurrencyViewState::Clear() {
    StopRoutine(m_waitRoutine);
    // The reference is empty when no card was made or when it has already gone.
    if (auto* card = m_currencyCard.Get()) Engine::GameObject::Destroy(card);
    m_currencyCard = {};
    m_parts = {};
    GachaOpenSequenceAnimationViewState::Clear();
}

// ---- summary -----------------------------------------------------------------------------------
Engine::GameObject* BuildShardsSumUpCard(Engine::Transform* parent, Engine::GameObject* collectionCard, const std::string& icon,
                                         int32_t delta, bool unlocked, bool levelledUp) {
    auto* root = CreateUIObject("ShardsSumUpCard", parent);
    Popups::Place(root, {250, 320}, {});
    auto* cardParent = CreateUIObject("CardParent", root->transform());
    Popups::Place(cardParent, {244, 234}, {0, 36});
    if (collectionCard) {
        // The collection card arrives without a parent and is moved under this one, which then
        // destroys it along with itself. Stretching fits it to the space of 244 by 234. With null
        // the frame stays empty but keeps its amount and captions.
        collectionCard->transform()->SetParent(cardParent->transform(), false);
        if (auto* rect = collectionCard->GetComponent<RectTransform>()) rect->Stretch();
        collectionCard->transform()->SetLocalPosition({0, 0, 0});
    }
    auto* deltaImage = Popups::AddImage("DeltaImage", root->transform(), {44, 44}, {-50, -120}, Engine::Color::White());
    deltaImage->sprite = icon;
    auto* deltaText = Popups::AddText("DeltaShards", root->transform(), {120, 44}, {30, -120}, 30);
    deltaText->SetText("+" + std::to_string(delta));
    auto* unlock = Popups::AddText("Unlock", root->transform(), {230, 36}, {0, 140}, 24);
    unlock->SetText(Tr(TextKeys::GACHA_SUMUP_UNLOCKED));
    unlock->gameObject()->SetActive(unlocked);
    auto* levelUp = Popups::AddText("LevelUp", root->transform(), {230, 36}, {0, 140}, 24);
    levelUp->SetText(Tr(TextKeys::GACHA_SUMUP_LEVEL_UP));
    // Both captions stand in the same place, so only one may show, and the unlock takes
    // precedence.
    levelUp->gameObject()->SetActive(levelledUp && !unlocked);
    return root;
}

Engine::GameObject* BuildCurrencySumUpCard(Engine::Transform* parent, const std::string& sprite, int64_t total, Currencies::Currency currency) {
    auto* root = CreateUIObject("CurrencySumUpCard", parent);
    Popups::Place(root, {250, 320}, {});
    auto* deltaImage = Popups::AddImage("DeltaImage", root->transform(), {44, 44}, {-50, -120}, Engine::Color::White());
    deltaImage->sprite = sprite;
    auto* deltaText = Popups::AddText("DeltaCurrency", root->transform(), {140, 44}, {30, -120}, 30);
    deltaText->SetText("+" + NumbersFormatter::ToKMB(total));
    auto* cardParent = CreateUIObject("CardParent", root->transform());
    Popups::Place(cardParent, {244, 234}, {0, 36});
    // The item carries no template, so the plain card with picture and name is built here, inside
    // a frame of the same size as the shard cards.
    GachaCurrencyItem item{currency, sprite, nullptr};
    CurrencyCard(&item, currency, cardParent->transform());
    return root;
}

GachaOpenSequenceSumUpViewState::GachaOpenSequenceSumUpViewState(const GachaOpenSequenceParts& parts, std::shared_ptr<Engine::AnimationClip> clip,
                                                                 float secondsPerCard)
    : GachaOpenSequenceAnimationViewState(parts.runner, parts.remainingRewardsText, parts.animation, std::move(clip), false),
      m_parts(parts),
      m_secondsPerCard(secondsPerCard) {}

void GachaOpenSequenceSumUpViewState::Execute(const GachaOpenSequenceStateData& data) {
    Progress::OrderedMap<Currencies::Currency, int64_t> totals;
    auto* container = m_parts.sumUpCardsContainer;
    if (data.listStepData)
        for (const auto& stepPtr : *data.listStepData) {
            if (!stepPtr) continue;
            const auto& step = *stepPtr;
            // Currency steps make no card of their own but are added up per currency, so several
            // of them end as one card. Steps from 100 to 150 and from 150 to 180 give 50 + 30 =
            // 80.
            if (step.stepType == StepType::ConversionToCurrency || step.stepType == StepType::UpdateCurrency) {
                if (step.currencyBeforeStep && step.currencyAfterStep)
                    for (const auto& [currency, before] : *step.currencyBeforeStep) {
                        const int64_t* after = step.currencyAfterStep->TryGet(currency);
                        // A currency present only before the step has no difference and is left
                        // out.
                        if (!after) continue;
                        int64_t* total = totals.TryGet(currency);
                        if (total) *total += *after - before;
                        else totals.insert_or_assign(currency, *after - before);
                    }
                continue;
            }
            const int32_t delta = step.progressionAfterStep && step.progressionBeforeStep
                                      ? step.progressionAfterStep->totalShards - step.progressionBeforeStep->totalShards
                                      : 0;
            // Decided by the kind of step and not by its ids. Any step that is neither a currency
            // step nor one of these three is handled as a mascot.
            const bool building = step.stepType == StepType::JustIncreaseShardsOnBuilding || step.stepType == StepType::UnlockBuilding ||
                                  step.stepType == StepType::LevelUpBuilding;
            Collection::BaseCollectionItem* card = nullptr;
            Rarity rarity = Rarity::None;
            if (building) {
                if (const auto* row = BuildingRow(m_parts, step.buildingId)) rarity = row->rarity;
                // Made without a parent, since its frame does not exist yet. The progression comes
                // from the save and not from the step, so two steps for the same building show the
                // same count and differ in their "+" amounts.
                card = BuildingCard(m_parts, step.buildingId, nullptr,
                                    BuildingProgression(m_parts, step.buildingId, SavedBuildingShards(m_parts, step.buildingId)));
            } else {
                if (const auto* row = m_parts.mascots ? m_parts.mascots->GetMascot(step.mascotId) : nullptr) rarity = row->rarity;
                std::optional<ShardsProgressionInLevelData> progression;
                if (m_parts.mascots) progression = m_parts.mascots->GetMascotProgressionInLevel(step.mascotId, SavedMascotShards(m_parts, step.mascotId));
                card = MascotCard(m_parts, step.mascotId, nullptr, progression);
            }
            const auto* shard = m_parts.viewFactory ? m_parts.viewFactory->GetGachaShard(rarity) : nullptr;
            const std::string icon = shard ? (building ? shard->attractionShardIcon : shard->mascotShardIcon) : std::string();
            const bool unlocked = step.stepType == (building ? StepType::UnlockBuilding : StepType::UnlockMascot);
            const bool levelledUp = step.stepType == (building ? StepType::LevelUpBuilding : StepType::LevelUpMascot);
            m_cards.emplace_back(BuildShardsSumUpCard(container, card ? card->gameObject() : nullptr, icon, delta, unlocked, levelledUp));
        }
    for (const auto& [currency, total] : totals) {
        // A currency whose sum came out at zero or below gets no card.
        if (total < 1) continue;
        const auto* item = m_parts.viewFactory ? m_parts.viewFactory->GetCurrencyItem(currency) : nullptr;
        m_cards.emplace_back(BuildCurrencySumUpCard(container, item ? item->sprite : std::string(), total, currency));
    }
    // The cards stand side by side in rows of four, centred.
    constexpr int kColumns = 4;
    const int count = static_cast<int>(m_cards.size());
    for (int k = 0; k < count; ++k) {
        // The last row is centred by its own number of cards. With five cards the first row stands
        // at x = -390, -130, 130 and 390, and the fifth at x = 0, y = -340. The steps of 260 and
        // 340 leave gaps of 10 and 20 between cards of 250 by 320.
        const int row = k / kColumns, inRow = std::min(kColumns, count - row * kColumns), col = k % kColumns;
        if (auto* go = m_cards[static_cast<size_t>(k)].Get())
            if (auto* rect = go->GetComponent<RectTransform>())
                rect->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.f) * 260.f, -static_cast<float>(row) * 340.f};
    }
    StartRoutine(m_sumUpRoutine, SumUpRoutine(m_alive));
    // The base was told not to finish after the clip, so the summary stays open until the exit
    // button is tapped.
    GachaOpenSequenceAnimationViewState::Execute(data);
}

Engine::Routine GachaOpenSequenceSumUpViewState::SumUpRoutine(std::weak_ptr<int> alive) {
    auto* exit = m_parts.sumUpExitButton ? m_parts.sumUpExitButton->gameObject() : nullptr;
    auto* share = m_parts.shareButton ? m_parts.shareButton->gameObject() : nullptr;
    if (exit) {
        exit->SetActive(true);
        // Active but scaled to nothing, so it can grow in like the cards. The same is done for the
        // cards and the share button.
        ScaleTo(exit, 0);
    }
    for (auto& card : m_cards) ScaleTo(card.Get(), 0);
    m_sequence = Engine::Tweening::NewSequence();
    auto grow = [this](Engine::GameObject* go) {
        // The tween may still run when its object has been destroyed. The reference turns such
        // steps into nothing, and the getter answers 1, the final scale.
        Engine::Ref<Engine::GameObject> ref(go);
        auto tween = Engine::Tweening::To(
            [ref] { return ref ? ref->transform()->localScale().x : 1.f; },
            [ref](float s) {
                if (ref) ref->transform()->SetLocalScale({s, s, 1});
            },
            1.f, m_secondsPerCard);
        tween->SetEase(Engine::Tweening::Ease::OutBack);
        // Appended, so the objects grow one after another. At 0.5 seconds each, five cards and the
        // exit button take 3 seconds, and an offered share button adds another half.
        m_sequence->Append(tween);
    };
    for (auto& card : m_cards) {
        if (m_parts.playSound) m_parts.playSound("ShardsShow");
        grow(card.Get());
    }
    if (exit) grow(exit);
    // Offered only once player data is loaded and while the saved share count is 0 or 1.
    const bool offerShare = m_parts.playerService && m_parts.playerService->IsPlayerDataLoaded() &&
                            m_parts.playerService->Progress().gachaShareCount <= 1;
    if (share && offerShare) {
        share->SetActive(true);
        ScaleTo(share, 0);
        grow(share);
    }
    // The exit button gets its listener after everything has grown, unless a tap brings that
    // forward through Skip.
    m_sequence->AppendCallback([this, alive] {
        if (!alive.expired()) EnableExitButton();
    });
    // Held back until the container's own clip has played, so that the two do not scale the
    // picture at the same time.
    m_sequence->Pause();
    co_await Engine::Wait::Seconds(ClipLength());
    if (alive.expired()) co_return;
    m_sumUpRoutine.reset();
    // A tap during the wait has already ended and dropped the sequence, and then there is nothing
    // left to play.
    if (m_sequence) m_sequence->Play();
}

void GachaOpenSequenceSumUpViewState::EnableExitButton() {
    // Reached both from the end of the sequence and from each tap through Skip, so the work is
    // done only the first time.
    if (m_exitEnabled) return;
    m_exitEnabled = true;
    if (auto* share = m_parts.shareButton) {
        share->OnTap().RemoveAllListeners();
        share->gameObject()->SetActive(false);
    }
    if (auto* exit = m_parts.sumUpExitButton) {
        // The button belongs to the view and serves every show, so a listener left from before
        // must go, or one tap would be answered twice.
        exit->OnTap().RemoveAllListeners();
        m_exitListener = exit->OnTap().AddListener([this, alive = std::weak_ptr<int>(m_alive)] {
            if (alive.expired()) return;
            // Finishing clears this state, and with it m_parts and the cards, so the event raised
            // afterwards uses no member.
            InvokeFinished();  // the controller closes the show
            VEventManager::EventManager::Instance().Raise(GameEvents::RefreshBuildChipPopEvent{});
        });
    }
}

void GachaOpenSequenceSumUpViewState::Skip() {
    // Brings the summary to its final picture but does not end it, unlike Skip in the other
    // states; further taps change nothing more.
    for (auto& card : m_cards) ScaleTo(card.Get(), 1);
    if (m_parts.sumUpExitButton) {
        m_parts.sumUpExitButton->gameObject()->SetActive(true);
        ScaleTo(m_parts.sumUpExitButton->gameObject(), 1);
    }
    if (m_parts.shareButton) ScaleTo(m_parts.shareButton->gameObject(), 1);
    // The sequence is ended so that its remaining tweens do not set the scales back to smaller
    // values in the next frames. Its final callback is lost with it, which is why the exit button
    // is enabled here directly.
    if (m_sequence) m_sequence->Kill();
    m_sequence.reset();
    EnableExitButton();
}

void GachaOpenSequenceSumUpViewState::ClearButtons() {
    // The buttons outlive this state, so they are returned to how Build left them: hidden and
    // without listeners.
    for (auto* button : {m_parts.sumUpExitButton, m_parts.shareButton}) {
        if (!button) continue;
        button->OnTap().RemoveAllListeners();
        button->gameObject()->SetActive(false);
    }
}

void GachaOpenSequenceSumUpViewState::Clear() {
    StopRoutine(m_sumUpRoutine);
    for (auto& card : m_cards)
        if (auto* go = card.Get()) Engine::GameObject::Destroy(go);
    m_cards.clear();
    if (m_sequence) m_sequence->Kill();
    m_sequence.reset();
    // Has to come before m_parts is emptied, because the buttons are reached through it.
    ClearButtons();
    m_exitEnabled = false;
    m_parts = {};
    GachaOpenSequenceAnimationViewState::Clear();
}

}  // namespace Bustlefield::Gacha

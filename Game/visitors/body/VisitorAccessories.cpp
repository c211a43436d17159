// The visitor's side of its accessories and likes: the like component beside
// the body decides and counts, the body forwards, records and pays.
#include <algorithm>

#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IVisitorLike.h"
#include "Game/services/sound/ISoundPlayer.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::Visitors {

namespace {
constexpr const char* kMainParkId = "main";

// Null when there is no object, no like component or one that is not enabled, so callers need a
// single check.
IVisitorLike* LikeOf(const VisitorGeneric& v) {
    auto* object = v.gameObject();
    auto* like = object ? object->GetComponent<IVisitorLike>() : nullptr;
    return like && like->LikeEnabled() ? like : nullptr;
}
}  // namespace

void VisitorGeneric::SetLikeObject(LikeType like) {
    m_likeType = like;
    if (auto* bubble = gameObject() ? gameObject()->GetComponent<ILikeBubble>() : nullptr) bubble->SetLikeObject(like);
    // Setting None clears the type without adding to the count of forced likes.
    if (like != LikeType::None) AddLikeForcedToShowIfMaxNotReached();
}

void VisitorGeneric::TryShowLike(LikeType likeObject, bool forceShow) {
    // The tutorial arrow holds back even a forced like.
    if (emotionTutorialArrowActive) return;
    if (auto* like = LikeOf(*this)) like->CheckIfShowLikePossible(likeObject, forceShow);
}

void VisitorGeneric::HideLike(bool collectMoney) {
    auto* like = LikeOf(*this);
    if (!like) return;
    // The boost is looked up only for a paid collect with a boost function set; otherwise the
    // factor is 1 and changes nothing.
    const float boost = collectMoney && m_likeBoost ? m_likeBoost(m_likeType) : 1.f;
    like->HideLike(collectMoney, boost);
}

void VisitorGeneric::AddLikeForcedToShowIfMaxNotReached() {
    if (!m_config || !m_config->SettingsConfig() || !m_playerService || !m_playerService->IsPlayerDataLoaded()) return;
    // A reference into the player's progress, so the increment lands in that record; before the
    // data is loaded nothing is counted.
    auto& forced = m_playerService->Progress().likesForcedToShow;
    if (m_config->SettingsConfig()->likeForceFirstVisitors >= forced) ++forced;
}

int VisitorGeneric::GetCurrentLikesForcedToShow() const {
    if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return 0;
    return m_playerService->Progress().likesForcedToShow;
}

void VisitorGeneric::OnCollectLike() {
    // Copied before HideLike, so the counters and the event below use the type as it stood at the
    // collect, whatever hiding does to m_likeType.
    const LikeType collected = m_likeType;
    auto* like = LikeOf(*this);
    // With no like showing, a repeated collect neither pays, plays the sound, counts nor raises
    // the event.
    if (!like || !like->ShowingLike()) return;
    HideLike(true);
    if (m_sounds) m_sounds->PlaySound("LikesCollect");
    if (m_playerService && m_playerService->IsPlayerDataLoaded()) {
        auto& progress = m_playerService->Progress();
        // Every like counts in the main park's record, whichever park is current.
        if (progress.parksData) {
            // Looked up with find, so a missing main park record stays missing instead of being
            // created empty.
            auto it = progress.parksData->find(kMainParkId);
            if (it != progress.parksData->end() && it->second) ++it->second->collectLike;
        }
        // The counts by type go to the current park: a Funny like collected in another park raises
        // collectLike on the main record and collectLikeFunny on that park's.
        if (auto& park = progress.currentParkData) {
            switch (collected) {
                case LikeType::Funny: ++park->collectLikeFunny; break;
                case LikeType::Thrill: ++park->collectLikeThrill; break;
                case LikeType::Cute: ++park->collectLikeCute; break;
                case LikeType::None: break;
            }
        }
    }
    // Raised after the hiding and counting, so listeners find both done; it goes out even when no
    // player data is loaded.
    VEventManager::EventManager::Instance().Raise(GameEvents::LikeCollectedEvent{.likeType = collected});
}

void VisitorGeneric::SetTutorialArrowActive(bool active) {
    // Written before anything else: with the flag still set, the TryShowLike calls below would
    // return at once.
    emotionTutorialArrowActive = active;
    if (active) {
        // Taken down without a collect, so no counter moves and no event is raised.
        HideLike(false);
        return;
    }
    // The arrow has gone: the like of the main critical state is offered again, forced.
    if (auto* mood = GetMood()) {
        // Critical states other than these three have no like to offer, so nothing is shown for
        // them.
        switch (mood->GetCriticalState()) {
            case EmotionCriticalState::Laughing: TryShowLike(LikeType::Funny, true); break;
            case EmotionCriticalState::Thrilled: TryShowLike(LikeType::Thrill, true); break;
            case EmotionCriticalState::Charmed: TryShowLike(LikeType::Cute, true); break;
            default: break;
        }
    }
}

// Asks the mood for a new visual on every call, even when the value stays the same, unlike
// SetVRHelmet.
void VisitorGeneric::Set3DGlassed(bool value) {
    m_3dGlasses = value;
    // The glasses are part of the face.
    if (auto* mood = GetMood()) mood->NeedToChangeVisual();
}

void VisitorGeneric::SetVRHelmet(bool on) {
    const bool changed = on != m_VRHelmet;
    m_VRHelmet = on;
    if (!changed) return;
    if (on) {
        if (auto* mood = GetMood()) mood->NeedToChangeVisual();
    } else {
        RedrawFace();
    }
}

void VisitorGeneric::Remove3dGlassesOrVRHelmet() {
    // Read before both flags are cleared, and the redraw comes after, so the face is set with
    // neither worn. A visitor that wore nothing is not redrawn.
    const bool wore = m_3dGlasses || m_VRHelmet;
    m_3dGlasses = false;
    m_VRHelmet = false;
    if (wore) RedrawFace();
}

void VisitorGeneric::RedrawFace() {
    // Only what is drawn: the mood's moments (likes, critical events) are not replayed.
    auto* mood = GetMood();
    // Hands the mood's present stage and critical state back to SetMoodStage, so the mood itself
    // keeps its values.
    if (mood) SetMoodStage(mood->GetMoodStage(), mood->GetCriticalState());
}

}  // namespace Bustlefield::Visitors

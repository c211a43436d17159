#pragma once
// Steps that show the player a visitor the first time something happens to
// one: an emotion or critical state, a visitor turned away because it still
// carries food, the first ghost, the first visitor in the graveyard, the first
// alien in the space park, the first visitor of the winter park. Each waits
// until the happening gives it a visitor, asks for its emotion tutorial popup
// on the first free frame, follows the visitor with the camera, a zoom and an
// arrow (the winter step only shows its popup), and finishes when the player
// closes that popup.
#include <functional>

#include "Engine/Core/Ref.h"
#include "Game/tutorial/director/TutorialProcessor.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/tutorial/steps/TutorialArrow.h"
#include "VEventManager/Subscriptions.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/visitors/VisitorEvents.h"

namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace Bustlefield::Session { class ParkSession; }
namespace Bustlefield::Visitors { class VisitorGeneric; class VisitorTracker; }
namespace GameEvents { struct VisitorEnteredPark; }

namespace Bustlefield::Tutorial {

// The camera on a visitor with the tutorial's zoom and an arrow over it, and back.
class VisitorFollowing {
public:
    void Follow(Visitors::VisitorGeneric* visitor, float zoom);
    void Unfollow();
    bool Following() const { return m_following; }
    Visitors::VisitorGeneric* Visitor() const { return m_visitor.Get(); }
    Engine::GameObject* Arrow() const { return m_arrow.Current(); }

private:
    bool m_following = false;
    Engine::Ref<Visitors::VisitorGeneric> m_visitor;
    TutorialArrow m_arrow;
};

// The six emotion steps: the visitor comes from the session's tracker.
class EmotionTutorialProcessor : public TutorialProcessor {
public:
    EmotionTutorialProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager,
                             EmotionTutorialDescription settings, Session::ParkSession* session);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    void OnPopupNotShown() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }
    bool Following() const { return m_following.Following(); }
    int32_t SkipCounter() const { return s_counter; }
    Engine::GameObject* Arrow() const { return m_following.Arrow(); }

private:
    Visitors::VisitorTracker* Tracker() const;
    Visitors::VisitorGeneric* GetTargetVisitor() const;
    bool HaveTargetVisitor() const { return GetTargetVisitor() != nullptr; }
    bool IsTargetVisitorActive() const;
    void ClearTargetVisitor();
    void Follow();
    void Unfollow();
    bool Busy() const;

    EmotionTutorialDescription m_settings;
    Config* m_config = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    Session::ParkSession* m_session = nullptr;
    VisitorFollowing m_following;
    int32_t s_counter = 0;  // asks while the interface was busy with a candidate at hand
    VEventManager::Subscriptions m_subscriptions;
};

// No food, the first ghost, the first visitor in the graveyard: the visitor is the one a park feature last put in
// the session's slot (cleared when the step is set up, so only a visitor from then on counts).
class SlotVisitorTutorialProcessor : public TutorialProcessor {
public:
    using SlotReader = std::function<Visitors::VisitorGeneric*(Session::ParkSession&)>;
    using SlotClearer = std::function<void(Session::ParkSession&)>;

    SlotVisitorTutorialProcessor(TutorialStep step_, Popups::ModalManager* modalManager, Config* config,
                                 Session::ParkSession* session, SlotReader read, SlotClearer clear);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    void OnPopupNotShown() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }
    bool Following() const { return m_following.Following(); }

private:
    Visitors::VisitorGeneric* SlotVisitor() const;
    void ClearSlot();
    void Unfollow();
    bool Busy() const;

    Popups::ModalManager* m_modalManager = nullptr;
    Config* m_config = nullptr;
    Session::ParkSession* m_session = nullptr;
    SlotReader m_read;
    SlotClearer m_clear;
    VisitorFollowing m_following;
    VEventManager::Subscriptions m_subscriptions;
};

std::shared_ptr<TutorialProcessor> MakeNoFoodTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                Config* config, Session::ParkSession* session);
std::shared_ptr<TutorialProcessor> MakeFirstGhostTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                    Config* config, Session::ParkSession* session);
std::shared_ptr<TutorialProcessor> MakeGraveyardTutorialProcessor(TutorialStep step, Popups::ModalManager* modalManager,
                                                                   Config* config, Session::ParkSession* session);

// The first alien to walk into the park.
class SpaceVisitorEnterProcessor : public TutorialProcessor {
public:
    SpaceVisitorEnterProcessor(TutorialStep step_, Config* config, Popups::ModalManager* modalManager);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;
    void OnPopupNotShown() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnVisitorEnteredPark(const GameEvents::VisitorEnteredPark& e);
    bool PopupRequested() const { return m_tutorialPopupRequested; }
    bool Following() const { return m_following.Following(); }
    Visitors::VisitorGeneric* LastVisitorToEnter() const { return m_lastVisitorToEnter.Get(); }

private:
    bool TargetActive() const;
    void Unfollow();
    bool Busy() const;

    Config* m_config = nullptr;
    Popups::ModalManager* m_modalManager = nullptr;
    Engine::Ref<Visitors::VisitorGeneric> m_lastVisitorToEnter;
    VisitorFollowing m_following;
    VEventManager::Subscriptions m_subscriptions;
};

// The winter park's cold: its popup once a visitor has entered that park; no visitor is followed.
class WinterParkColdEmotionProcessor : public TutorialProcessor {
public:
    static constexpr const char* kWinterParkId = "winter";
    WinterParkColdEmotionProcessor(TutorialStep step_, Popups::ModalManager* modalManager,
                                   ParksSystem::IParksManager* parksManager);

    bool CanStart() override;
    void Process() override;
    void Setup() override;
    void Terminate() override;

    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnVisitorEnteredPark(const GameEvents::VisitorEnteredPark& e);
    bool VisitorEnteredThePark() const { return m_visitorEnteredThePark; }

private:
    bool InWinterPark() const;
    bool Busy() const;

    Popups::ModalManager* m_modalManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    bool m_visitorEnteredThePark = false;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Tutorial

#pragma once
// The four popups that carry the player into, through and out of a special
// park: the welcome (opening countdown or time left, the way in, the goals),
// the goals (tokens won per rule, the goals' rewards along a bar, time left),
// the results at the park's end (claims what is waiting, then clears the
// park and goes back to the main park) and the confirmation of going back
// to the main park from inside the special park. Built in code at their
// catalogue addresses; each receives its services when its context injects it.
// Every request carries the park in the metadata key "parkId".
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/park_features/seasonal/ServiceLifetimes.h"
#include "Game/ui/BasePopup.h"
#include "VEventManager/Subscriptions.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield {
namespace Progress { class IPlayerService; class ParkData; }
namespace Clock { class IServerTimerManager; }
namespace ParksSystem { class IParksLoader; class IParksManager; class ParkInfo; }
namespace Rewards { class IRewardsViewFactory; class VisualRewardElement; struct RewardOpenSequenceShownEvent; }
namespace UIWidgets { class TimerElement; }
namespace ParkFeatures { class IParkGoalsService; class IParkTokensService; class ParksTokenItem; }
}  // namespace Bustlefield

namespace Bustlefield::ParkFeatures {

// The services the four popups read; any may be null in a bare test scene.
struct SpecialParkPopupServices {
    ParksSystem::IParksLoader* loader = nullptr;
    ParksSystem::IParksManager* parks = nullptr;
    Progress::IPlayerService* player = nullptr;
    Clock::IServerTimerManager* clock = nullptr;
    IParkGoalsService* goals = nullptr;
    IParkTokensService* tokens = nullptr;
    Rewards::IRewardsViewFactory* rewardViews = nullptr;
    static SpecialParkPopupServices From(Engine::DI::Container& c);
    Progress::ParkData* RecordOf(const std::string& parkId) const;
    const ParksSystem::ParkInfo* DefinitionOf(const std::string& parkId) const;
};

// A countdown line: a text that a timer element rewrites each second.
struct CountdownLine {
    Engine::GameObject* root = nullptr;
    UIWidgets::TimerElement* timer = nullptr;
    Engine::UI::Text* text = nullptr;
};

class SpecialParkPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    void InjectFrom(Engine::DI::Container& c) override {
        m_services = SpecialParkPopupServices::From(c);
        m_life = ServiceLifetimes::Of(c);
    }
    // The park of the request ("parkId"); empty when the request named none.
    std::string ParkId() const;
    // The way the player came to the park (empty when the request names none).
    std::string EntrySource() const;
    // A popup torn down while shown lets go of the services it listens to.
    void OnDestroy() override;

protected:
    // Takes this popup out of the registry's and the goals' notices.
    void StopListening();
    SpecialParkPopupServices m_services;
    ServiceLifetimes m_life;
};

// Popup::SpecialParkWelcome.
class SpecialParkWelcomePopup : public SpecialParkPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/SpecialParkWelcomePopup";
    SpecialParkWelcomePopup() { type = Popups::Popup::SpecialParkWelcome; }
    static SpecialParkWelcomePopup* Build(Engine::Transform* parent);

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_okButton = nullptr;
    VModules::Buttons::VButtonUI* m_infoButton = nullptr;
    CountdownLine m_pendingToStart;
    CountdownLine m_pendingToFinish;

    void OnClose();
    void OnOk();
    void OnInfo();
    // The park is between its start and finish dates.
    bool ShowsOpen() const { return m_open; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    void RefreshState();
    bool m_unloadUIScene = false;
    bool m_loadMetadataParkId = false;
    bool m_open = false;
    Popups::TapSubscriptions m_taps;
};

// Popup::SpecialParkGoals.
class SpecialParkGoalsPopup : public SpecialParkPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/SpecialParkGoalsPopup";
    static constexpr float kRewardSize = 136.f;
    static constexpr float kRewardSpacing = 24.f;
    static constexpr float kRewardsLeftMargin = 20.f;
    SpecialParkGoalsPopup() { type = Popups::Popup::SpecialParkGoals; }
    static SpecialParkGoalsPopup* Build(Engine::Transform* parent);

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    CountdownLine m_countdown;
    Engine::GameObject* m_tokenRows = nullptr;
    Engine::GameObject* m_rewardsContainer = nullptr;
    Engine::GameObject* m_rewardsTokenContainer = nullptr;
    Engine::UI::RectTransform* m_fillProgressBar = nullptr;
    ParksTokenItem* m_totalTokens = nullptr;

    void OnClose();
    // The rule rows' texts, in rule order (tests read them).
    std::vector<std::string> TokenRowTexts() const;
    // Which goal icons show as claimed, in goal order.
    std::vector<bool> ClaimedIcons() const;
    float FillWidth() const;

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;

private:
    void UpdateProgression();
    void UpdateCountdown();
    bool m_built = false;
    Popups::TapSubscriptions m_taps;
    std::vector<Engine::UI::Text*> m_rowTexts;
    std::vector<std::pair<int32_t, Engine::Ref<Rewards::VisualRewardElement>>> m_icons;
};

// Popup::SpecialParkResults.
class SpecialParkResultsPopup : public SpecialParkPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/SpecialParkResultsPopup";
    SpecialParkResultsPopup() { type = Popups::Popup::SpecialParkResults; }
    static SpecialParkResultsPopup* Build(Engine::Transform* parent);

    VModules::Buttons::VButtonUI* m_okButton = nullptr;
    Engine::GameObject* m_parentContainer = nullptr;
    Engine::GameObject* m_rewardsContainer = nullptr;
    Engine::UI::Text* m_description = nullptr;
    Engine::UI::Text* m_okText = nullptr;
    bool HasRewards() const { return m_hasRewards; }
    size_t RewardIcons() const { return m_icons; }

    void OnOk();

protected:
    void OnSetup() override;
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    void RaiseFinished(const std::string& parkId);
    void ClearParkAndHide();
    void OnRewardSequenceShown(const Rewards::RewardOpenSequenceShownEvent& e);
    bool m_hasRewards = false;
    size_t m_icons = 0;
    Popups::TapSubscriptions m_taps;
    bool m_done = false;
    std::string m_parkId;
    VEventManager::Subscriptions m_sequenceSubscription;
};

// Popup::NavigateMainParkConfirmation.
class NavigateMainParkConfirmationPopup : public SpecialParkPopup {
public:
    static constexpr const char* kTemplateAddress = "Popups/NavigateMainParkConfirmationPopup";
    NavigateMainParkConfirmationPopup() { type = Popups::Popup::NavigateMainParkConfirmation; }
    static NavigateMainParkConfirmationPopup* Build(Engine::Transform* parent);

    VModules::Buttons::VButtonUI* m_closeButton = nullptr;
    VModules::Buttons::VButtonUI* m_okButton = nullptr;
    void OnClose() { HidePopup(); }
    void OnOk();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnHidden() override;

private:
    bool m_loadMetadataParkId = false;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkFeatures

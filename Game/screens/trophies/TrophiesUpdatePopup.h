#pragma once
// Popup::TrophiesUpdatePopup: a trophy reached a new tier. The trophies
// service opens it with the trophy's row ("trophiesKey") and its tier data
// ("trophiesProgressionInTier"). A first tier shows the new trophy; a later
// one shows the previous tier's key art beside the new one. It names the
// trophy, its milestone and perk; when the trophy was once placed in the main
// park (its id is in the park's addStarBuilds) and the main park is on screen,
// it pays 200 stars, once: through the trophies service, which takes the
// tier-up off the save's waiting list in the same step. Its background plays a start clip into a loop that brings
// the continue button; Continue plays the end that closes it, Place the end
// that closes it and starts placing the trophy in the park.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/DI/Container.h"
#include "Engine/Render/Animation.h"
#include "Game/types/TrophyProgressionInTierData.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/ui/TapSubscriptions.h"

class TrophiesKeyArtSpriteLists;
namespace Engine::UI { class Image; class Text; }
namespace VModules::GameConfiguration::ConfigLoader { class Trophies; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }
namespace Bustlefield::ParkTrophies { class ITrophiesManager; }

namespace Bustlefield::ParkTrophies {

class TrophiesUpdatePopup : public Popups::BasePopup, public Engine::DI::IInjectable, public Engine::IAnimationEventReceiver {
public:
    using Row = VModules::GameConfiguration::ConfigLoader::Trophies;
    static constexpr const char* kTemplateAddress = "Popups/TrophiesUpdatePopup";
    static constexpr int64_t kTierUpStars = 200;
    // The clips of the popup's background, as the two roads name them.
    static constexpr const char* kUnlockedStart = "TrophyUnlockedStart";
    static constexpr const char* kImprovedStart = "TrophyImprovedStart";
    static constexpr const char* kUnlockedLoop = "TrophyUnlockedLoop";
    static constexpr const char* kImprovedLoop = "TrophyImprovedLoop";
    static constexpr const char* kUnlockedEnd = "TrophyUnlockedEnd";  // after Place: ends with PlaceTrophy
    static constexpr const char* kImprovedEnd = "TrophyImprovedEnd";  // after Continue: ends with ClosePopup

    Engine::UI::Text* m_newTrophyUnlockedUpdatedText = nullptr;
    Engine::UI::Text* m_trophyNameText = nullptr;
    Engine::UI::Text* m_trophyDescriptionText = nullptr;
    Engine::UI::Text* m_trophyMilestoneText = nullptr;  // optional
    Engine::UI::Text* m_tierTitleText = nullptr;
    Engine::UI::Image* m_newKeyArt = nullptr;
    Engine::UI::Image* m_oldKeyArt = nullptr;
    Engine::GameObject* m_continueObject = nullptr;
    VModules::Buttons::VButtonUI* m_continueButton = nullptr;
    VModules::Buttons::VButtonUI* m_placeButton = nullptr;
    Engine::GameObject* m_star = nullptr;
    // The background's six clips: a start leads into its loop (which brings the continue
    // button), an end finishes the popup with the clip's event.
    Engine::Animation* m_backgroudsAnimation = nullptr;

    TrophiesUpdatePopup() { type = Popups::Popup::TrophiesUpdatePopup; }
    static TrophiesUpdatePopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;

    const Row* CurrentTrophy();
    const Progression::TrophyProgressionInTierData* CurrentTrophyProgressionInTierData();
    // The clip the background played when shown.
    const std::string& PlayedClip() const { return m_playedClip; }

    void OnContinueButton();
    void OnPlaceButton();
    // Called by the clips' events.
    void SetUnlockedLoopAnimation();
    void SetImprovedLoopAnimation();
    void OnAnimationEvent(const Engine::AnimationEvent& e) override;
    // The clip the background plays now (empty without clips).
    std::string PlayingClip() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void FillVisuals();
    void ApplyStarRule();
    void ClosePopup();
    void PlaceTrophy();
    void Play(const char* clip);
    bool m_ending = false;

    ITrophiesManager* m_trophiesManager = nullptr;
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    ParksSystem::ICurrentParkProvider* m_parks = nullptr;
    std::shared_ptr<const TrophiesKeyArtSpriteLists> m_trophiesIcons;
    const Row* m_trophy = nullptr;
    std::optional<Progression::TrophyProgressionInTierData> m_trophyProgressionData;
    bool m_metadataRead = false;
    std::string m_playedClip;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkTrophies

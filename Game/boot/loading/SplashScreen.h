#pragma once
// The loading screen: a progress bar driven by the named loading stages,
// rotating tips on the initial screen, and the login id and version line.
// Also the small loading overlay shown while any request asks for it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/LoadingEvents.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/events/ApplicationEvents.h"

namespace ApplicationEvents { struct StageAppLoadingTime; }
namespace GameEvents {
struct ParkUninitialised;
struct LoadingAnimationRequest;
struct AssetsPreloadEvent;
struct LocalizationInitialized;
}  // namespace GameEvents
namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace VModules::GameConfiguration::ConfigLoader { class Parks; }
namespace Bustlefield::ParksSystem {
struct ParkVisualSettings;
using ParksLoadingScreenVisualSettings = ParkVisualSettings;
class IParksManager;
class IParksViewFactory;
class ParksLoadingScreenElement;
struct SetupParkViewsFactoryEvent;
}  // namespace Bustlefield::ParksSystem

namespace Bustlefield::Loading {

struct SplashStage {
    std::string appLoadingStage;
    float avarageSeconds = 1;
};

struct SplashStageSettings {
    std::vector<SplashStage> listSplashStages;
};

// For stages with durations d0..dn: stage i ends at (d0+..+di)/(d0+..+dn).
std::map<std::string, float> BuildStageTable(const SplashStageSettings& settings);

class TipsGetter {
public:
    std::string identifierPrefix = "GAME_TIP_";
    bool applyFadeEffect = true;
    float tipDuration = 5;
    float fadeDuration = 0.25f;
    std::string t;  // the identifiers file, one per line
    std::vector<std::string> tipsIdentifiers;

    std::string LoadTip();
    void BuildTipsIdentifiers();
    int lastChosenIndex() const { return m_lastChosenIndex; }

private:
    int m_lastChosenIndex = -1;
};

class SplashLoadingBar : public Engine::Behaviour {
public:
    Engine::UI::RectTransform* m_barFillMaskRectTransform = nullptr;
    Engine::UI::Text* m_percentText = nullptr;
    Engine::UI::Text* m_tipsText = nullptr;
    Engine::UI::Text* m_updatingContentText = nullptr;
    Engine::UI::Text* m_versionsText = nullptr;
    Engine::UI::CanvasGroup* m_tipsCanvasGroup = nullptr;
    float m_barFillMaskWidth = 0;
    Engine::UI::Button* btnClear = nullptr;

    void EnableTips(bool enable);
    void EnableUpdateContentText(bool enable);
    void SetTipsAlphaCanvas(float alpha);
    void SetTipsText(const std::string& text);
    void SetVersionText(const std::string& loginId, const std::string& version);
    void SetPercent(float value);
    Engine::Routine FadeTip(float fadeDuration, float desiredAlphaValue);
    // Deletes local data and caches, then tells the player to re-enter.
    void ClearFileCache();
    std::function<void()> clearLocalSaves;  // the save layer's file removal

    void Awake() override;
    void OnDisable() override { StopAllCoroutines(); }
};

class SplashScreenController : public Engine::Behaviour {
public:
    Engine::GameObject* m_root = nullptr;
    Engine::GameObject* m_initialLoadingScreen = nullptr;
    SplashLoadingBar* m_initialSplashLoadingBar = nullptr;
    SplashStageSettings m_initialSplashStages;
    SplashStageSettings m_parkSplashStages;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    std::shared_ptr<TipsGetter> m_tipsGetter;
    ParksSystem::IParksViewFactory* m_parksViewFactory = nullptr;

    // Where the version line's login id comes from, and the lost-order
    // handler registered when the screen hides.
    std::function<std::string()> loginId;
    std::function<void()> registerLostOrders;

    void Construct(ParksSystem::IParksManager* parksManager, std::shared_ptr<TipsGetter> tips) {
        m_parksManager = parksManager;
        m_tipsGetter = std::move(tips);
    }
    void Initialize();
    void Tick();
    void Dispose();

    float currentProgress() const { return m_currentProgress; }
    bool showingProgressBar() const { return m_showingProgressBar; }
    SplashLoadingBar* currentBar() const { return m_currentSplashLoadingBar; }
    bool showingTips() const { return m_showingTips; }
    bool showingProgressConflict() const { return m_showingProgressConflict; }

    // Builds the screen's objects (root, initial screen with logo and bar).
    static SplashScreenController* Build(Engine::Transform* parent);
    // Each park's own loading screen, one per loading-screen name of the parks sheet, at
    // kParkLoadingScreenPrefix + that name: the park's colour, its picture and name over a
    // loading bar. The list the parks' view factory reads them from.
    static std::shared_ptr<ParksSystem::ParksLoadingScreenVisualSettings> RegisterParkLoadingScreens(
        const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows);
    static constexpr const char* kParkLoadingScreenPrefix = "Parks/LoadingScreen/";

private:
    void OnSetupParkViewsFactory(const ParksSystem::SetupParkViewsFactoryEvent& e);
    void OnShowSplashScreen(const ShowSplashScreenEvent& e);
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnStage(const ApplicationEvents::StageAppLoadingTime& e);
    void OnPopupStatusChanged(const Popups::PopupStatusChanged& e);
    void OnLocalizationInitialized(const GameEvents::LocalizationInitialized& e);
    void OnAssetsPreload(const GameEvents::AssetsPreloadEvent& e);
    void OnDownloadProgress(const DownloadProgressChanged& e);
    void ShowInitial();
    void ShowPark(const std::string& parkId);
    void SetupStages(SplashStageSettings* settings, std::map<std::string, float>* table);
    void SetProgress(float value);
    void ClearCurrentBar();
    void ShowTips(bool show);
    Engine::Routine TipRoutine();
    void StartTipsRoutineIfShown();

    std::map<std::string, float> m_initialSplashStagesProcessed, m_parkSplashStagesProcessed;
    ParksSystem::ParksLoadingScreenElement* m_mainParkLoadingScreen = nullptr;
    ParksSystem::ParksLoadingScreenElement* m_specialParkLoadingScreen = nullptr;
    bool m_showingProgressBar = false;
    SplashLoadingBar* m_currentSplashLoadingBar = nullptr;
    float m_currentProgress = 0.1f;
    std::map<std::string, float>* m_currentSplashStagesProcessed = nullptr;
    std::optional<SplashStage> m_currentSplashStage;
    SplashStageSettings* m_currentSplashStageSettings = nullptr;
    float m_currentSplashStageProgress = 0.1f;
    float m_downloadPercent = 1.f;  // the last download share reported
    float m_progressPreviousStage = 0.1f;
    bool m_pauseCurrentProgress = false;
    bool m_showingProgressConflict = false;
    bool m_showingTips = false;
    bool m_showingUpdateContentText = false;
    Engine::RoutineHandle m_tipsRoutine;
    bool m_localizationInitialized = false;
    bool m_showInitialSplash = false;
    VEventManager::Subscriptions m_subscriptions;
    // Dispose leaves this one in place: the last download share stays known
    // when the splash is set up again.
    VEventManager::Subscriptions m_downloadProgressSubscription;
};

class LoadingManager : public Engine::Behaviour {
public:
    Engine::GameObject* m_loading = nullptr;
    Engine::UI::Text* m_text = nullptr;
    std::string loadingTextKey = "LOADING_OVERLAY_TEXT";  // shown when a request brings no text of its own
    int counter() const { return m_counter; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRequest(const GameEvents::LoadingAnimationRequest& e);
    int m_counter = 0;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Loading

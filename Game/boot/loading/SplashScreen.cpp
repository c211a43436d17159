/*
 * Shows start-up and park loading as a bar that moves through timed stages. Build assembles the
 * widgets, Initialize turns the stage settings into tables of end points, and
 * ShowSplashScreenEvent picks a screen and its bar. From then on OnStage jumps the bar to a
 * stage's end point when that stage is reported, and Tick creeps towards the next end point in
 * between, both through SetProgress. Tips run as a routine on the initial screen's bar and wait
 * for localisation. LoadingManager is a separate overlay that counts its show and hide requests.
 */
#include "Game/boot/loading/SplashScreen.h"

#include "Engine/UI/TextOutline.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/events/ApplicationEvents.h"
#include "Game/core/events/LoadingEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/PopupParts.h"
#include "Game/services/localization/LocalizationInitialized.h"
#include "Game/core/utilities/Extensions.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/config/ParksRows.h"
#include "Game/parks/ParksViewFactory.h"
#include "Game/core/events/PopupEvents.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Loading {

using VEventManager::EventManager;
using namespace Engine::UI;

// Gives each stage the fraction of the total time at which it ends, as a running sum in list
// order. Stages of 2, 3 and 5 seconds give 0.2, 0.5 and 1.0.
std::map<std::string, float> BuildStageTable(const SplashStageSettings& settings) {
    std::map<std::string, float> table;
    float total = 0;
    for (auto& s : settings.listSplashStages) total += s.avarageSeconds;
    float sum = 0;
    for (auto& s : settings.listSplashStages) {
        sum += s.avarageSeconds;
        // With a total of 0 there is nothing to divide by, so the stage ends at a full bar. A
        // stage named twice keeps the later sum.
        table[s.appLoadingStage] = total > 0 ? sum / total : 1.f;
    }
    return table;
}

// ---- tips ----------------------------------------------------------------------------
std::string TipsGetter::LoadTip() {
    if (tipsIdentifiers.empty()) return {};
    // An index of -1 means no tip has been drawn yet: the list is shuffled once, and the increment
    // below lands on index 0.
    if (m_lastChosenIndex == -1) Utilities::Extensions::Shuffle(tipsIdentifiers);
    // After the last tip the list is shuffled again and starts over, so each entry shows once per
    // round. The last tip of one round can still come first in the next, and a single tip simply
    // repeats.
    if (m_lastChosenIndex == static_cast<int>(tipsIdentifiers.size()) - 1) {
        Utilities::Extensions::Shuffle(tipsIdentifiers);
        m_lastChosenIndex = 0;
    } else {
        ++m_lastChosenIndex;
    }
    return Localization::GetText(tipsIdentifiers[static_cast<size_t>(m_lastChosenIndex)]);
}

// Rebuilds the list by splitting the text at line breaks, stripping the quotes from both ends of
// each piece and keeping the pieces that hold the prefix followed by a digit.
void TipsGetter::BuildTipsIdentifiers() {
    tipsIdentifiers.clear();
    // The prefix is data, not a pattern: match it literally.
    std::string escaped;
    for (char c : identifierPrefix) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    std::regex pattern("(" + escaped + "[0-9]+)");
    size_t start = 0;
    // A text that ends in a line break makes one last pass with start equal to the size; that
    // piece is empty, does not match, and the loop ends.
    while (start <= t.size()) {
        // Either character ends a piece, so a Windows line ending yields an extra empty piece,
        // which the pattern drops.
        size_t end = t.find_first_of("\r\n", start);
        std::string piece = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!piece.empty() && piece.front() == '"') piece.erase(piece.begin());
        while (!piece.empty() && piece.back() == '"') piece.pop_back();
        // The match may lie anywhere in the piece, and the whole piece is stored, not only the
        // matched part: with the prefix TIP_ the line TIP_12_NEW is kept as it is.
        if (std::regex_search(piece, pattern)) tipsIdentifiers.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// ---- bar ------------------------------------------------------------------------------
void SplashLoadingBar::Awake() {
    // The full width is measured only when none was given. SetPercent overwrites sizeDelta.x, so
    // measuring after that would take a partly filled bar for the full width.
    if (m_barFillMaskWidth == 0 && m_barFillMaskRectTransform) m_barFillMaskWidth = m_barFillMaskRectTransform->sizeDelta.x;
    if (btnClear) btnClear->onClick.AddListener([this] { ClearFileCache(); });
}

void SplashLoadingBar::EnableTips(bool enable) {
    if (m_tipsText) m_tipsText->gameObject()->SetActive(enable);
}
void SplashLoadingBar::EnableUpdateContentText(bool enable) {
    if (m_updatingContentText) m_updatingContentText->gameObject()->SetActive(enable);
}
void SplashLoadingBar::SetTipsAlphaCanvas(float alpha) {
    if (m_tipsCanvasGroup) m_tipsCanvasGroup->alpha = alpha;
}
void SplashLoadingBar::SetTipsText(const std::string& text) {
    if (m_tipsText) m_tipsText->SetText(text);
}
void SplashLoadingBar::SetVersionText(const std::string& loginId, const std::string& version) {
    if (m_versionsText) m_versionsText->SetText("ID:" + loginId + "\nversion:" + version);
}
// Expects a fraction from 0 to 1 and does not clamp it. The label drops the decimals while the
// fill keeps them: at a full width of 800, 0.356 gives a fill of about 285 and the text 35%.
void SplashLoadingBar::SetPercent(float value) {
    if (m_barFillMaskRectTransform) m_barFillMaskRectTransform->sizeDelta.x = m_barFillMaskWidth * value;
    if (m_percentText) m_percentText->SetText(std::to_string(static_cast<int>(value * 100.f)) + "%");
}

// Each frame moves the alpha by at most elapsed / fadeDuration, and these steps add up. In a
// one-second fade from 0 to 1 at 0.1 seconds a frame the steps are 0, 0.1, 0.2, 0.3 and 0.4, so
// the target is reached after about 0.4 seconds and the rest only passes the time.
Engine::Routine SplashLoadingBar::FadeTip(float fadeDuration, float desiredAlphaValue) {
    float elapsed = 0;
    while (elapsed < fadeDuration) {
        if (m_tipsCanvasGroup) {
            float step = fadeDuration > 0 ? elapsed / fadeDuration : 1.f;
            m_tipsCanvasGroup->alpha = Engine::Mathf::MoveTowards(m_tipsCanvasGroup->alpha, desiredAlphaValue, step);
        }
        co_await Engine::Wait::NextFrame();
        elapsed += Engine::Time::deltaTime();
    }
}

// Local saves are cleared through the callback and stay as they are when none is set; the
// preferences are wiped either way. The popup comes last, so it reports a clearing already done.
void SplashLoadingBar::ClearFileCache() {
    if (clearLocalSaves) clearLocalSaves();
    Engine::PlayerPrefs::DeleteAll();
    EventManager::Instance().Raise(Popups::OpenSystemPopupRequest{
        .popup = Popups::Popup::ResetGameTip,
        .force = true,
        .popupReason = Popups::PopupReason::ResetGameTip,
        .metadata = Popups::MakeMetadata(
            {{"TipsText", VModules::Localization::Tr(TextKeys::TIP_CACHE_CLEARED_REENTER)}, {"ShouCloseBtn", true}}),
        .forcedSiblingIndex = -1,
        .localpopup = true});
}

// ---- controller -----------------------------------------------------------------------
void SplashScreenController::Initialize() {
    // Both tables are built before the subscriptions, since a show event hands them to SetupStages
    // straight away.
    m_initialSplashStagesProcessed = BuildStageTable(m_initialSplashStages);
    m_parkSplashStagesProcessed = BuildStageTable(m_parkSplashStages);
    m_subscriptions.Listen<ParksSystem::SetupParkViewsFactoryEvent>(this, &SplashScreenController::OnSetupParkViewsFactory);
    m_subscriptions.Listen<ShowSplashScreenEvent>(this, &SplashScreenController::OnShowSplashScreen);
    m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &SplashScreenController::OnParkUninitialised);
    m_subscriptions.Listen<ApplicationEvents::StageAppLoadingTime>(this, &SplashScreenController::OnStage);
    m_subscriptions.Listen<Popups::PopupStatusChanged>(this, &SplashScreenController::OnPopupStatusChanged);
    m_subscriptions.Listen<GameEvents::LocalizationInitialized>(this, &SplashScreenController::OnLocalizationInitialized);
    m_subscriptions.Listen<GameEvents::AssetsPreloadEvent>(this, &SplashScreenController::OnAssetsPreload);
    m_downloadProgressSubscription.Listen<DownloadProgressChanged>(this, &SplashScreenController::OnDownloadProgress);
}

// Kept for Tick, which uses it as a ceiling on the same 0 to 1 scale as the stage's progress.
void SplashScreenController::OnDownloadProgress(const DownloadProgressChanged& e) { m_downloadPercent = e.percent; }

void SplashScreenController::Dispose() {
    m_initialSplashStagesProcessed.clear();
    m_parkSplashStagesProcessed.clear();
    m_subscriptions.Clear();
    // The routine reads this controller's members at each round, so it must not run on after the
    // controller.
    m_tipsRoutine.Stop();
}

// Until a factory arrives, ShowPark cannot create a park's screen and has to show the initial one.
void SplashScreenController::OnSetupParkViewsFactory(const ParksSystem::SetupParkViewsFactoryEvent& e) {
    m_parksViewFactory = e.parkViewsFactory;
}

void SplashScreenController::OnShowSplashScreen(const ShowSplashScreenEvent& e) {
    // All the screens go dark first, so a change from one to another does not leave two showing.
    for (auto* screen : {m_mainParkLoadingScreen, m_specialParkLoadingScreen})
        if (screen) screen->gameObject()->SetActive(false);
    if (m_initialLoadingScreen) m_initialLoadingScreen->SetActive(false);
    if (!e.show) {
        // Cleared so that localisation finishing after the splash has gone does not switch the
        // tips on.
        m_showInitialSplash = false;
        ShowTips(false);
    } else if (e.initialLogo || e.showParkId.empty()) {
        ShowInitial();
    } else {
        ShowPark(e.showParkId);
    }
    // The login id is asked for at each request, so an id that becomes known later appears the
    // next time.
    if (m_initialSplashLoadingBar)
        m_initialSplashLoadingBar->SetVersionText(loginId ? loginId() : std::string(), Engine::Application::version());
    m_showingProgressBar = e.show;
    if (m_root) m_root->SetActive(e.show);
    // The tips were switched on while the root was still inactive: their
    // routine can only start now that the bar is in the active hierarchy.
    if (e.show) StartTipsRoutineIfShown();
    // The callback runs at each hide request, after the bar has been let go, so it has to bear
    // repeated calls.
    if (!e.show) {
        ClearCurrentBar();
        if (registerLostOrders) registerLostOrders();
    }
}

void SplashScreenController::ShowInitial() {
    m_showInitialSplash = true;
    if (m_initialLoadingScreen) m_initialLoadingScreen->SetActive(true);
    m_currentSplashLoadingBar = m_initialSplashLoadingBar;
    SetupStages(&m_initialSplashStages, &m_initialSplashStagesProcessed);
    // Tips need their translations. If localisation is not ready yet, OnLocalizationInitialized
    // switches them on later.
    if (m_localizationInitialized) ShowTips(true);
}

void SplashScreenController::ShowPark(const std::string& parkId) {
    // Without a current park, or when no screen can be created, the initial screen stands in, so
    // loading still shows a bar.
    if (!m_parksManager || !m_parksManager->CurrentParkId()) {
        ShowInitial();
        return;
    }
    // This refers to the member itself, so a screen created below is stored in its slot and reused
    // at the next showing. All parks other than "main" share one slot.
    auto*& screen = parkId == "main" ? m_mainParkLoadingScreen : m_specialParkLoadingScreen;
    if (!screen && m_parksViewFactory) {
        screen = m_parksViewFactory->CreateParkLoadingElement(parkId);
        if (screen) {
            // Placed under the splash root, so that hiding the root hides this screen too.
            screen->transform()->SetParent(m_root ? m_root->transform() : transform(), false);
            screen->transform()->SetLocalPosition({0, 0, 0});
            screen->transform()->SetLocalScale({1, 1, 1});
        }
    }
    if (!screen) {
        ShowInitial();
        return;
    }
    screen->gameObject()->SetActive(true);
    // Looked up again at each showing. If the screen holds no bar, SetProgress skips the drawing
    // and only keeps the number.
    m_currentSplashLoadingBar = screen->GetComponentInChildren<SplashLoadingBar>(true);
    SetupStages(&m_parkSplashStages, &m_parkSplashStagesProcessed);
}

// Settings and table must describe the same stages, because Tick looks up the current stage's end
// point by name. The first stage starts here without an event; an empty list leaves no current
// stage, and Tick then does nothing.
void SplashScreenController::SetupStages(SplashStageSettings* settings, std::map<std::string, float>* table) {
    m_currentSplashStageSettings = settings;
    m_currentSplashStagesProcessed = table;
    m_currentSplashStage = settings->listSplashStages.empty() ? std::nullopt : std::optional(settings->listSplashStages.front());
    if (m_currentSplashStage) BFTLogger::Log("stage " + m_currentSplashStage->appLoadingStage + " starts", "Loading");
    m_currentSplashStageProgress = 0;
    m_progressPreviousStage = 0;
    // SetProgress raises this to its floor, so a fresh bar shows 10%.
    SetProgress(0);
}

void SplashScreenController::SetProgress(float value) {
    // Because of this floor the bar stands still at first: with a first end point of 0.2, it
    // starts to move once half of that stage has passed.
    value = std::max(value, 0.1f);
    m_currentProgress = value;
    if (m_currentSplashLoadingBar) m_currentSplashLoadingBar->SetPercent(value);
}

void SplashScreenController::ClearCurrentBar() {
    m_currentSplashLoadingBar = nullptr;
    m_currentSplashStage.reset();
    m_currentSplashStageSettings = nullptr;
    m_currentSplashStagesProcessed = nullptr;
    m_currentProgress = m_currentSplashStageProgress = m_progressPreviousStage = 0.1f;
}

// The event names a stage that has ended, so the bar goes to its end point however far Tick had
// come, and the next stage in the list starts. With end points 0.2, 0.5 and 1.0, the second
// stage's event sets 0.5 and starts the third. A stage reported late moves the bar back.
void SplashScreenController::OnStage(const ApplicationEvents::StageAppLoadingTime& e) {
    // The log shows the start-up in order: each stage as it ends and the next as it starts.
    auto tableEntry = m_currentSplashStagesProcessed ? m_currentSplashStagesProcessed->find(e.stageId)
                                                     : std::map<std::string, float>::iterator();
    // The table is tested for null first, because without one the iterator is blank and must not
    // be compared. A stage that is not in the table is only logged and leaves the bar alone.
    if (!m_currentSplashStagesProcessed || !m_currentSplashStageSettings || tableEntry == m_currentSplashStagesProcessed->end()) {
        BFTLogger::Log("stage " + e.stageId + " reached", "Loading");
        return;
    }
    auto it = tableEntry;
    auto& list = m_currentSplashStageSettings->listSplashStages;
    auto pos = std::find_if(list.begin(), list.end(), [&](auto& s) { return s.appLoadingStage == e.stageId; });
    // After the last stage there is no current one, and Tick stops moving the bar.
    m_currentSplashStage = (pos != list.end() && pos + 1 != list.end()) ? std::optional(*(pos + 1)) : std::nullopt;
    BFTLogger::Log("stage " + e.stageId + " reached" +
                       (m_currentSplashStage ? "; stage " + m_currentSplashStage->appLoadingStage + " starts" : std::string()),
                   "Loading");
    m_currentSplashStageProgress = 0;
    m_progressPreviousStage = it->second;
    SetProgress(it->second);
}

void SplashScreenController::Tick() {
    // Once a stage has used up its estimated time, the bar waits at that stage's end point until
    // the next event.
    if (!m_showingProgressBar || m_pauseCurrentProgress || m_currentSplashStageProgress >= 1 || !m_currentSplashStage ||
        !m_currentSplashStagesProcessed)
        return;
    const auto& stage = *m_currentSplashStage;
    // A stage without a duration counts as complete in its first tick, though the download ceiling
    // below still applies to it.
    if (stage.avarageSeconds > 0) m_currentSplashStageProgress += Engine::Time::deltaTime() / stage.avarageSeconds;
    else m_currentSplashStageProgress = 1;
    // Time beyond the download ceiling is discarded, so the stage resumes from the ceiling as the
    // download advances. In a stage running from 0.2 to 0.5, half the time gone puts the bar at
    // 0.35, while a download at 0.25 holds it at 0.275.
    m_currentSplashStageProgress = std::min({m_currentSplashStageProgress, m_downloadPercent, 1.f});
    float end = (*m_currentSplashStagesProcessed)[stage.appLoadingStage];
    SetProgress(m_progressPreviousStage + m_currentSplashStageProgress * (end - m_progressPreviousStage));
}

void SplashScreenController::OnPopupStatusChanged(const Popups::PopupStatusChanged& e) {
    // The bar freezes while the lost-connection popup is open. That time is not added to the
    // stage, so the bar continues from where it stopped.
    if (e.type == Popups::Popup::LoseConnection) m_pauseCurrentProgress = e.active;
    if (e.type == Popups::Popup::ProgressConflict && m_showInitialSplash) m_showingProgressConflict = e.active;
}

void SplashScreenController::OnLocalizationInitialized(const GameEvents::LocalizationInitialized&) {
    // Remembered, because this event may come before the initial screen is shown; ShowInitial then
    // starts the tips itself.
    m_localizationInitialized = true;
    if (m_showInitialSplash) ShowTips(true);
}

void SplashScreenController::OnAssetsPreload(const GameEvents::AssetsPreloadEvent& e) {
    m_showingUpdateContentText = e.loading;
    // Sent to the bar on show. The parks' bars carry no such label and ignore it.
    if (m_currentSplashLoadingBar) m_currentSplashLoadingBar->EnableUpdateContentText(e.loading);
}

void SplashScreenController::OnParkUninitialised(const GameEvents::ParkUninitialised& e) {
    // The main park's screen is kept for reuse. The other parks share a slot, so their screen is
    // destroyed and the slot emptied for ShowPark to create the next park's own. In the world map
    // it is left in place.
    if (e.parkId == "main" || !m_specialParkLoadingScreen) return;
    if (m_parksManager && m_parksManager->InWorldMap()) return;
    Engine::GameObject::Destroy(m_specialParkLoadingScreen->gameObject());
    m_specialParkLoadingScreen = nullptr;
}

void SplashScreenController::ShowTips(bool show) {
    // Repeating the current state does nothing, so a second show request does not restart the tip
    // on display.
    if (show == m_showingTips || !m_initialSplashLoadingBar) return;
    m_showingTips = show;
    auto* bar = m_initialSplashLoadingBar;
    if (show) {
        bar->EnableTips(true);
        // Without the fade nothing else raises the alpha from 0, so it is set to full here; with
        // it, TipRoutine fades each tip in.
        if (!m_tipsGetter || !m_tipsGetter->applyFadeEffect) bar->SetTipsAlphaCanvas(1);
        StartTipsRoutineIfShown();
    } else {
        bar->EnableTips(false);
        bar->SetTipsAlphaCanvas(0);
        bar->SetTipsText("");  // the next showing writes its tip in the language on show then
        m_tipsRoutine.Stop();
    }
}

// Called when the tips are switched on and again once the root is active. Whichever call finds the
// bar active starts the routine, and the running check prevents a second one.
void SplashScreenController::StartTipsRoutineIfShown() {
    auto* bar = m_initialSplashLoadingBar;
    if (!m_showingTips || !bar || m_tipsRoutine.IsRunning()) return;
    if (bar->gameObject()->activeInHierarchy()) m_tipsRoutine = bar->StartCoroutine(TipRoutine());
}

Engine::Routine SplashScreenController::TipRoutine() {
    for (;;) {
        if (!m_tipsGetter || !m_initialSplashLoadingBar) co_return;
        auto* bar = m_initialSplashLoadingBar;
        bar->SetTipsText(m_tipsGetter->LoadTip());
        // The fade-in runs beside this routine and so falls within tipDuration, whereas the
        // fade-out is waited for. With a duration of 5 seconds and a fade of 1, a new tip comes
        // about every 6 seconds.
        if (m_tipsGetter->applyFadeEffect) bar->StartCoroutine(bar->FadeTip(m_tipsGetter->fadeDuration, 1));
        co_await Engine::Wait::Seconds(m_tipsGetter->tipDuration);
        if (m_tipsGetter->applyFadeEffect) co_await bar->FadeTip(m_tipsGetter->fadeDuration, 0);
    }
}

// ---- layout ----------------------------------------------------------------------------
namespace {
// The splash's loading bar (the initial one and each park's): its track, the fill it widens and
// the percentage over it, low in the middle of the screen.
SplashLoadingBar* AddLoadingBar(Engine::Transform* parent, Engine::Color track) {
    auto rect = [](Engine::GameObject* go) { return go->GetComponent<RectTransform>(); };
    auto* barObj = CreateUIObject("LoadingBar", parent);
    rect(barObj)->anchorMin = rect(barObj)->anchorMax = {0.5f, 0.22f};
    rect(barObj)->sizeDelta = {800, 56};
    barObj->AddComponent<Image>()->color = track;
    auto* bar = barObj->AddComponent<SplashLoadingBar>();
    auto* fill = CreateUIObject("Fill", barObj->transform());
    auto* fr = rect(fill);
    // Both anchors lie on the track's left edge, so sizeDelta.x is the fill's actual width, and
    // the left pivot makes it grow to the right. The height follows the track.
    fr->anchorMin = {0, 0};
    fr->anchorMax = {0, 1};
    fr->pivot = {0, 0.5f};
    fr->sizeDelta = {800, 0};
    fill->AddComponent<Image>()->color = Engine::Color(0.4f, 0.85f, 0.35f, 1);
    bar->m_barFillMaskRectTransform = fr;
    // Must equal the track's and the fill's width of 800. As it is set here, Awake does not
    // measure it.
    bar->m_barFillMaskWidth = 800;
    auto* percent = CreateUIObject("Percent", barObj->transform());
    rect(percent)->Stretch();
    bar->m_percentText = percent->AddComponent<Text>();
    bar->m_percentText->fontSize = 36;
    return bar;
}
}  // namespace

// Builds only the holder, the canvas and the initial screen; ShowPark adds the parks' screens
// under the same canvas when they are needed.
SplashScreenController* SplashScreenController::Build(Engine::Transform* parent) {
    auto rect = [](Engine::GameObject* go) { return go->GetComponent<RectTransform>(); };
    auto* holder = Engine::GameObject::Create("SplashScreen", parent);
    auto* controller = holder->AddComponent<SplashScreenController>();
    Canvas* canvas = CreateCanvas("SplashCanvas", 90);
    canvas->transform()->SetParent(holder->transform(), false);
    controller->m_root = canvas->gameObject();

    auto* initial = CreateUIObject("InitialLoadingScreen", canvas->transform());
    rect(initial)->Stretch();
    initial->AddComponent<Image>()->color = Engine::Color(0.29f, 0.62f, 0.86f, 1);
    controller->m_initialLoadingScreen = initial;

    auto* logo = CreateUIObject("Logo", initial->transform());
    rect(logo)->anchorMin = rect(logo)->anchorMax = {0.5f, 0.65f};
    rect(logo)->sizeDelta = {1000, 200};
    auto* logoText = logo->AddComponent<Text>();
    logoText->SetText("Bustlefield");
    logoText->fontSize = 120;
    logoText->color = Engine::Color(1, 0.87f, 0.35f, 1);

    auto* bar = AddLoadingBar(initial->transform(), Engine::Color(0.12f, 0.2f, 0.3f, 1));

    auto* tips = CreateUIObject("Tips", initial->transform());
    rect(tips)->anchorMin = rect(tips)->anchorMax = {0.5f, 0.3f};
    rect(tips)->sizeDelta = {960, 120};
    bar->m_tipsCanvasGroup = tips->AddComponent<CanvasGroup>();
    // The tips start out transparent with their label inactive. ShowTips has to change both before
    // a tip can be seen.
    bar->m_tipsCanvasGroup->alpha = 0;
    auto* tipsLabel = CreateUIObject("TipsText", tips->transform());
    rect(tipsLabel)->Stretch();
    bar->m_tipsText = tipsLabel->AddComponent<Text>();
    bar->m_tipsText->fontSize = 36;
    tipsLabel->SetActive(false);

    auto* updating = CreateUIObject("UpdatingContent", initial->transform());
    rect(updating)->anchorMin = rect(updating)->anchorMax = {0.5f, 0.17f};
    rect(updating)->sizeDelta = {900, 60};
    bar->m_updatingContentText = updating->AddComponent<Text>();
    bar->m_updatingContentText->SetText(Tr(TextKeys::UPDATING_CONTENT));
    Popups::Localize(bar->m_updatingContentText, TextKeys::UPDATING_CONTENT);  // the loading screen shows again at a restart
    bar->m_updatingContentText->fontSize = 30;
    updating->SetActive(false);

    auto* version = CreateUIObject("Version", initial->transform());
    rect(version)->anchorMin = rect(version)->anchorMax = {0, 0};
    rect(version)->pivot = {0, 0};
    rect(version)->anchoredPosition = {24, 24};
    rect(version)->sizeDelta = {600, 90};
    bar->m_versionsText = version->AddComponent<Text>();
    bar->m_versionsText->fontSize = 28;
    bar->m_versionsText->alignment = TextAnchor::LowerLeft;

    auto* clear = CreateUIObject("ClearCache", initial->transform());
    rect(clear)->anchorMin = rect(clear)->anchorMax = {1, 0};
    rect(clear)->pivot = {1, 0};
    rect(clear)->anchoredPosition = {-24, 24};
    rect(clear)->sizeDelta = {220, 80};
    clear->AddComponent<Image>()->color = Engine::Color(0.85f, 0.45f, 0.3f, 1);
    bar->btnClear = clear->AddComponent<Button>();
    auto* clearLabel = CreateUIObject("Label", clear->transform());
    rect(clearLabel)->Stretch();
    auto* cl = clearLabel->AddComponent<Text>();
    cl->SetText(VModules::Localization::Tr(TextKeys::SPLASH_CLEAR_CACHE));
    Popups::Localize(cl, TextKeys::SPLASH_CLEAR_CACHE);
    cl->fontSize = 30;

    controller->m_initialSplashLoadingBar = bar;
    // If Awake has already added its listener, it is removed here, so that one press does not
    // clear twice.
    bar->btnClear->onClick.RemoveAllListeners();
    bar->btnClear->onClick.AddListener([bar] { bar->ClearFileCache(); });
    // Only the canvas is switched off. The controller sits on the holder above it, so a show event
    // can turn the canvas on again.
    controller->m_root->SetActive(false);
    return controller;
}

// ---- each park's loading screen -------------------------------------------------------------

namespace {
// The screen's colour by park: the main park's sky, the spooky night, deep space, the snow's blue.
Engine::Color ParkLoadingColor(const std::string& parkId) {
    // Other ids, "main" included, get the same blue as the initial screen.
    if (parkId == "spooky") return Engine::Color(0.24f, 0.16f, 0.34f, 1);
    if (parkId == "space") return Engine::Color(0.08f, 0.1f, 0.26f, 1);
    if (parkId == "winter") return Engine::Color(0.62f, 0.8f, 0.92f, 1);
    return Engine::Color(0.29f, 0.62f, 0.86f, 1);
}

// Serves as the body of a registered prefab and runs whenever one is created. The bar made here
// has no tips, version text or clear button, and its setters skip the parts that are absent.
Engine::GameObject* BuildParkLoadingScreen(Engine::Transform* parent, const std::string& parkId, const std::string& nameKey) {
    auto rect = [](Engine::GameObject* go) { return go->GetComponent<RectTransform>(); };
    auto* root = CreateUIObject("ParkLoadingScreen " + parkId, parent);
    rect(root)->Stretch();
    root->AddComponent<Image>()->color = ParkLoadingColor(parkId);
    root->AddComponent<ParksSystem::ParksLoadingScreenElement>();

    // The park's gate, as the world map shows it.
    auto* picture = CreateUIObject("Picture", root->transform());
    rect(picture)->anchorMin = rect(picture)->anchorMax = {0.5f, 0.62f};
    rect(picture)->sizeDelta = {360, 360};
    // The park's id completes the sprite name: "space" asks for "prefab_entrance_space".
    picture->AddComponent<Image>()->sprite = "prefab_entrance_" + parkId;

    auto* name = CreateUIObject("ParkName", root->transform());
    rect(name)->anchorMin = rect(name)->anchorMax = {0.5f, 0.36f};
    rect(name)->sizeDelta = {1000, 120};
    auto* nameText = name->AddComponent<Text>();
    Popups::Localize(nameText, nameKey);  // follows the settings' language button
    nameText->fontSize = 84;
    nameText->color = Engine::Color(1, 0.92f, 0.55f, 1);
    Engine::UI::SetOutline(nameText, 5);  // the pale gold over the sky blue of the entrance's picture

    // ShowPark searches the screen's children for this bar, so it has to stay beneath the root.
    AddLoadingBar(root->transform(), Engine::Color(0.12f, 0.12f, 0.18f, 1));
    return root;
}
}  // namespace

// Registers a builder under an address for each loading template and returns the settings that
// lead from template name to address.
std::shared_ptr<ParksSystem::ParksLoadingScreenVisualSettings> SplashScreenController::RegisterParkLoadingScreens(
    const std::vector<VModules::GameConfiguration::ConfigLoader::Parks>& rows) {
    auto settings = std::make_shared<ParksSystem::ParksLoadingScreenVisualSettings>();
    for (const auto& row : rows) {
        // The first row with a given template decides its id and name; later rows with the same
        // template are skipped, as are rows without one.
        if (row.loadingSceneTemplate.empty() || settings->GetElement(row.loadingSceneTemplate)) continue;
        const std::string address = std::string(kParkLoadingScreenPrefix) + row.loadingSceneTemplate;
        // The id and name key are copied into the builder, because it runs later, when the rows
        // may be gone.
        Engine::Assets::Catalogue::RegisterPrefab(address, [parkId = row.id, nameKey = row.parkName](Engine::Transform* parent) {
            return BuildParkLoadingScreen(parent, parkId, nameKey);
        });
        settings->templates.push_back({row.loadingSceneTemplate, address});
    }
    return settings;
}

// ---- loading overlay ---------------------------------------------------------------------
void LoadingManager::OnEnable() {
    m_subscriptions.Listen<GameEvents::LoadingAnimationRequest>(this, &LoadingManager::OnRequest);
}
void LoadingManager::OnDisable() {
    // Requests raised while the overlay is disabled are not counted, and the counter keeps its
    // last value.
    m_subscriptions.Clear();
}
void LoadingManager::OnRequest(const GameEvents::LoadingAnimationRequest& e) {
    // Requests nest: after two shows, the overlay goes away only at the second hide.
    m_counter += e.show ? 1 : -1;
    // A hide request sets the text too, so an empty message in one brings back the default text
    // while other requests still keep the overlay up.
    if (m_text) m_text->SetText(e.message.empty() ? Localization::GetText(loadingTextKey) : e.message);
    // Without this floor a surplus hide would leave -1, and the next show would only bring the
    // count back to 0 and display nothing.
    if (m_counter < 0) m_counter = 0;
    if (m_loading) m_loading->SetActive(m_counter > 0);
}

}  // namespace Bustlefield::Loading

/*
 * Fills timer texts, progress bars and level labels, registers some of these widgets with the
 * scene reader and builds a two-line plate. A countdown is armed by SetTimer, then Update feeds
 * frame time to Tick, which calls Refresh once per interval; Refresh reads the remaining time from
 * the server clock and Write formats it. Time left is worked out afresh at each refresh, so frame
 * times decide when the text changes, not what it says. Bars turn a value into an anchor or a
 * width, with limits applied and a zero maximum handled before any division.
 */
#include "Game/ui/widgets/ProgressWidgets.h"

#include <algorithm>
#include <cstdio>

#include "Engine/Core/Time.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/formatting/StringExtension.h"
#include "Game/services/localization/TimeFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/types/Rarity.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::UIWidgets {

// Seven significant digits are about what a float holds, and %g drops trailing zeros: 25.0 gives
// "25", while a float third times 100 gives "33.33333".
std::string GeneralNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

// ---- the countdown ----------------------------------------------------------------------------
void TimerElement::Awake() {
    // A text assigned beforehand is kept; otherwise the one on the same object is used.
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
}

// Starts or restarts the countdown. The date has to be in the same clock that isUtcTime selects,
// since RemainingSeconds subtracts that clock's now from it. The interval given here replaces the
// one read from a scene.
void TimerElement::SetTimer(Clock::IServerTimerManager* serverTimerManager, Engine::DateTime date, bool isUtcTime,
                            float secondsUpdate) {
    m_serverTimerManager = serverTimerManager;
    m_date = date;
    m_isUtcTime = isUtcTime;
    m_secondsUpdate = secondsUpdate;
    m_set = true;
    // Due at once: the text is right from the very next frame.
    m_acumSecondsSinceLastUpdate = secondsUpdate;
    // The description id must be set before this call: m_useString is turned on here, and without
    // it Write shows the bare time.
    if (!m_descriptionStrId.empty()) {
        m_descriptionStr = Localization::GetText(m_descriptionStrId);
        m_useString = true;
    }
}

void TimerElement::Update() { Tick(Engine::Time::deltaTime()); }

void TimerElement::OnEnable() {
    // Shown again after a while hidden (a language change may have passed meanwhile), and at every
    // language change while shown: the time in the words of the language on show. A stopped countdown
    // keeps the time it last showed.
    auto rewrite = [this] {
        // While the countdown is set, the clock is read again, because time went on while the
        // element was hidden. Otherwise the last written seconds are formatted again; a negative
        // m_shownSeconds means there is nothing to rewrite.
        if (m_set) Refresh();
        else if (m_shownSeconds >= 0) Write(m_shownSeconds);
    };
    rewrite();
    // The listener holds this element's pointer, so it must be removed before the element goes;
    // OnDisable and OnDestroy both do so, using the same key.
    VModules::Localization::Localization::AddLanguageChangedListener(this, rewrite);
}

void TimerElement::OnDisable() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

void TimerElement::OnDestroy() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

void TimerElement::Tick(float deltaSeconds) {
    if (!m_set) return;
    m_acumSecondsSinceLastUpdate += deltaSeconds;
    if (m_acumSecondsSinceLastUpdate < m_secondsUpdate) return;
    // Subtracting the interval instead of zeroing keeps the remainder, so the rhythm does not
    // slip. With an interval of 1, a sum of 1.016 refreshes and leaves 0.016. After a 3.5 second
    // frame 2.5 is left, and the next frames refresh one after another until the sum is below 1.
    m_acumSecondsSinceLastUpdate -= m_secondsUpdate;
    Refresh();
}

double TimerElement::RemainingSeconds() const {
    if (!m_serverTimerManager) return 0;
    const Engine::DateTime now =
        m_isUtcTime ? m_serverTimerManager->GetCurrentDateTimeUtc() : m_serverTimerManager->GetCurrentDateTime();
    // A date already past gives 0, never a negative time: 90 seconds ahead gives 90, 5 seconds
    // behind gives 0.
    return std::max(0.0, (m_date - now).TotalSeconds());
}

void TimerElement::Refresh() { Write(RemainingSeconds()); }

void TimerElement::Write(double seconds) {
    if (!m_text) return;
    // Remembered so that OnEnable and a language change can write the same time again once the
    // countdown no longer runs.
    m_shownSeconds = seconds;
    const std::string time = TimeFormatter::ShortFormat(seconds);
    // Looked up at each tick, so that the words around the time follow the settings' language button too.
    if (m_useString && !m_descriptionStrId.empty()) m_descriptionStr = Localization::GetText(m_descriptionStrId);
    m_text->SetText(m_useString ? TimeFormatter::ApplyTemplate(m_descriptionStr, time) : time);
}

// ---- bars -------------------------------------------------------------------------------------
void ProgressElement::SetProgress(float value) {
    // std::clamp needs its lower bound not above its upper one. If the minimum is set above the
    // maximum, the minimum wins: limits 0.5 and 0.2 give 0.5 for any ordinary value.
    m_progress = std::clamp(value, m_minProgress, std::max(m_minProgress, m_maxProgress));
    // The right anchor is a fraction of the parent's width, so the bar follows its parent when
    // that is resized.
    if (auto* rect = GetComponent<Engine::UI::RectTransform>()) rect->anchorMax.x = m_progress;
}

void RectProgressElement::SetProgress(float currentProgress, float maxProgress, const std::string& customProgress) {
    // Nothing to count towards reads as no progress (not as a division by zero).
    const float share = maxProgress > 0 ? currentProgress / maxProgress : 0.f;
    // The width is limited but the percentage below is not. With a maximum width of 100, 30 of 120
    // gives a width of 25 and "25%"; 150 of 100 stops at 100 wide and still reads "150%".
    if (fillBar)
        fillBar->sizeDelta.x = std::clamp(share * m_maxWidth, m_minWidth, std::max(m_minWidth, m_maxWidth));
    if (progressText)
        progressText->SetText(customProgress.empty() ? GeneralNumber(double(share) * 100.0) + "%" : customProgress);
}

void ShardsProgressElement::SetRarity(Gacha::Rarity rarity) {
    // The list is loaded on first use and kept for later calls. A rarity without settings leaves
    // the present look untouched.
    if (!m_settings) m_settings = LoadLookupList<ShardsRaritySettings>(ShardsRaritySettings::DefaultPath);
    const ShardsSettings* settings = m_settings ? m_settings->GetSettings(rarity) : nullptr;
    if (!settings) return;
    if (m_progressIcon)
        m_progressIcon->sprite = (m_isMascot ? settings->mascotProgressIcon : settings->attractionProgressIcon).address();
    if (m_shards) m_shards->color = settings->textColor;
    if (auto* polygon = m_progressBar ? m_progressBar->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>() : nullptr)
        polygon->SetBodySettings(VModules::ProceduralPolygons::BodySettings::Colored(settings->barColor));
}

// The text is written even when max is 0, but the bar then keeps its former fill. At the maximum
// level only the text changes meaning; the bar still follows current and max.
void ShardsProgressElement::SetProgress(int32_t current, int32_t max, bool isMaxLevel) {
    if (m_shards)
        m_shards->SetText(isMaxLevel ? Tr(TextKeys::EVOLUTION_BAR_MAX)
                                     : StringExtension::FormatPlaceholders(Tr(TextKeys::COLLECTION_SHARDS_INFO),
                                                                           {std::to_string(current), std::to_string(max)}));
    if (max <= 0 || !m_progressBar) return;
    if (auto* rect = m_progressBar->GetComponent<Engine::UI::RectTransform>())
        rect->anchorMax.x = std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.f, 1.f);
}

// Reads the fill back from the bar's anchor, so it reports what is drawn, already limited to 0 to
// 1 when SetProgress wrote it.
float ShardsProgressElement::FillShare() const {
    auto* rect = m_progressBar ? m_progressBar->GetComponent<Engine::UI::RectTransform>() : nullptr;
    return rect ? rect->anchorMax.x : 0.f;
}

void TimePlate::SetValues(float seconds, float maxSeconds, const std::string& locKey) {
    // A maximum of zero or less shows an empty bar instead of dividing by it; 30 of 120 seconds
    // passes 0.25.
    if (m_progress) m_progress->SetProgress(maxSeconds > 0 ? seconds / maxSeconds : 0.f);
    if (m_currentTime) m_currentTime->SetText(TimeFormatter::ShortFormat(seconds));
    if (m_maxTime)
        m_maxTime->SetText(TimeFormatter::ApplyTemplate(Localization::GetText(locKey), TimeFormatter::ShortestFormat(maxSeconds)));
}

void RarityLevel::SetLevel(int level) {
    if (m_level) m_level->SetText("Lv " + std::to_string(level));
}

// ---- scene kinds ------------------------------------------------------------------------------
void RegisterProgressWidgetKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<TimerElement>("TimerElement")
        .Text("descriptionStrId", "", [](TimerElement& t, const std::string& v) { t.m_descriptionStrId = v; })
        .Float("secondsUpdate", 1.f, [](TimerElement& t, float v) { t.m_secondsUpdate = v; });
    // The progress value goes through SetProgress, so it is clamped by whatever limits the element
    // holds at that moment.
    Register<ProgressElement>("ProgressElement")
        .Float("minProgress", 0.f, [](ProgressElement& p, float v) { p.m_minProgress = v; })
        .Float("maxProgress", 1.f, [](ProgressElement& p, float v) { p.m_maxProgress = v; })
        .Float("progress", 0.f, [](ProgressElement& p, float v) { p.SetProgress(v); });
    Register<RectProgressElement>("RectProgressElement")
        .Float("minWidth", 0.f, [](RectProgressElement& p, float v) { p.m_minWidth = v; })
        .Float("maxWidth", 100.f, [](RectProgressElement& p, float v) { p.m_maxWidth = v; })
        .Ref("fillBar", [](RectProgressElement& p, Engine::GameObject* go) {
            p.fillBar = go ? go->GetComponent<Engine::UI::RectTransform>() : nullptr;
        })
        .Ref("progressText", [](RectProgressElement& p, Engine::GameObject* go) {
            p.progressText = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        });
    // The number is cast straight to Rarity, so the order of these names has to match the enum's
    // values.
    Register<RarityLevel>("RarityLevel")
        .Enum("rarity", {"None", "Common", "Rare", "Epic", "Events"}, 0, [](RarityLevel& r, int v) { r.m_rarity = Rarity(v); })
        .Ref("level", [](RarityLevel& r, Engine::GameObject* go) { r.m_level = go ? go->GetComponent<Engine::UI::Text>() : nullptr; });
}

// Both lines hang from the plate's top centre, shifted 20 to the right. The value starts 4 below
// the top and is 40 high, ending at 44, so the countdown at 46 clears it by 2. The countdown shows
// no running time until the caller uses SetTimer on it.
ValueOverCountdown BuildValueOverCountdown(Engine::Transform* plate) {
    auto line = [&](const char* name, float y, int size) {
        auto* go = Engine::UI::CreateUIObject(name, plate);
        auto* r = go->GetComponent<Engine::UI::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
        r->anchoredPosition = {20, y};
        r->sizeDelta = {150, 40};
        auto* text = go->AddComponent<Engine::UI::Text>();
        text->fontSize = size;
        return text;
    };
    ValueOverCountdown lines;
    lines.value = line("Value", -4, 30);
    auto* countdown = line("Countdown", -46, 22);
    lines.countdown = countdown->gameObject()->AddComponent<TimerElement>();
    lines.countdown->m_text = countdown;
    return lines;
}

}  // namespace Bustlefield::UIWidgets

/*
 * Switches the recording controls and turns elapsed seconds into a clock text. Start shows the
 * panel, hides the end and share controls and ties the taps to the click methods; ending and
 * sharing both bring the begin button back.
 */
#include "Game/platform_bridge/recording/TTRecord.h"

#include <fmt/format.h>

#include "Game/events/ui/MenuEvents.h"

namespace Qn {

namespace {
void SetActive(Engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
Engine::GameObject* ObjectOf(Engine::UI::Button* b) { return b ? b->gameObject() : nullptr; }
}  // namespace

void TTRecord::Start() {
    SetActive(m_recoreObj, false);
    SetActive(ObjectOf(shareRecordBtn), false);
    SetActive(endBtnGroup, false);
    SetActive(m_recoreObj, true);
    // Dropping old handles first keeps a repeated Start from registering the taps twice.
    m_taps.clear();
    m_taps.emplace_back(beginRecordBtn, [this] { OnClickStartRecoed(); });
    m_taps.emplace_back(endRecordBtn, [this] { OnClickEndRecoed(); });
    m_taps.emplace_back(shareRecordBtn, [this] { OnClickShareRecoed(); });
}

// The tap callbacks capture this, so they must not outlive the object.
void TTRecord::OnDestroy() { m_taps.clear(); }

void TTRecord::OnClickEndRecoed() {
    flag = false;
    SetActive(ObjectOf(shareRecordBtn), false);
    SetActive(ObjectOf(beginRecordBtn), true);
    SetActive(endBtnGroup, false);
    m_countRoutine.Stop();
    if (time <= 3) {
        VEventManager::EventManager::Instance().Raise(GameEvents::ShowFloatingMessage{
            .key = "RECORDING_TOO_SHORT", .identifier = "", .secondsToShow = 0.f, .customString = ""});
        recordPath.clear();
    }
}

void TTRecord::OnClickShareRecoed() {
    SetActive(ObjectOf(shareRecordBtn), false);
    SetActive(ObjectOf(beginRecordBtn), true);
    SetActive(endBtnGroup, false);
    recordPath.clear();
}

Engine::Routine TTRecord::CountTime() {
    while (flag) {
        co_await Engine::Wait::Seconds(1);
        // The flag may drop during the wait; checking again keeps an unfinished second from being
        // counted.
        if (!flag) break;
        ++time;
        if (txt) txt->SetText(NumToTime(time));
    }
}

// Minutes are not rolled into hours: 75 gives 01:15 and 3600 gives 60:00.
std::string TTRecord::NumToTime(int32_t seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace Qn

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
    if (beginRecordBtn) m_begin = beginRecordBtn->onClick.AddListener([this] { OnClickStartRecoed(); });
    if (endRecordBtn) m_end = endRecordBtn->onClick.AddListener([this] { OnClickEndRecoed(); });
    if (shareRecordBtn) m_share = shareRecordBtn->onClick.AddListener([this] { OnClickShareRecoed(); });
}

void TTRecord::OnDestroy() {
    if (beginRecordBtn && m_begin) beginRecordBtn->onClick.RemoveListener(m_begin);
    if (endRecordBtn && m_end) endRecordBtn->onClick.RemoveListener(m_end);
    if (shareRecordBtn && m_share) shareRecordBtn->onClick.RemoveListener(m_share);
    m_begin = m_end = m_share = 0;
}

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
        if (!flag) break;
        ++time;
        if (txt) txt->SetText(NumToTime(time));
    }
}

std::string TTRecord::NumToTime(int32_t seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

}  // namespace Qn

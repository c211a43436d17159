/*
 * Checks the recorder component on a small UI tree built by hand: the time text, the end tap that
 * comes at once, and the release of its button listeners. The two UI tests reset the shared world
 * before and after, wire the component's fields themselves, and run one frame so that its setup
 * has happened before a button is invoked. Messages stands in for the screen by collecting the
 * floating messages raised on the event bus.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/platform_bridge/recording/TTRecord.h"

using namespace Engine::UI;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
struct Messages {
    std::vector<std::string> texts;
    // A message carries either custom text or a localization key; the custom text wins, so the key
    // is stored when there is none.
    void On(const GameEvents::ShowFloatingMessage& e) { texts.push_back(e.customString.empty() ? e.key : e.customString); }
};
Button* MakeButton(const char* name, Engine::Transform* parent) {
    auto* go = CreateUIObject(name, parent);
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
}
}  // namespace

TEST(TTRecord, TimeText) {
    struct Case { int seconds; const char* text; };
    // Minutes do not roll over into hours: 6000 seconds is 100 minutes and reads "100:00".
    for (auto c : std::vector<Case>{{0, "00:00"}, {75, "01:15"}, {6000, "100:00"}, {59, "00:59"}})
        EXPECT_EQ(Qn::TTRecord::NumToTime(c.seconds), c.text) << c.seconds;
}

TEST(TTRecord, EndingAtOnceIsTooShort) {
    Engine::World::Instance().Reset();
    Messages m;
    EventManager::Instance().AddListener(EventDelegate<GameEvents::ShowFloatingMessage>(&m, &Messages::On));
    Canvas* canvas = CreateCanvas("UI", 0);
    auto* holder = CreateUIObject("Record", canvas->transform());
    auto* rec = holder->AddComponent<Qn::TTRecord>();
    rec->m_recoreObj = holder;
    rec->beginRecordBtn = MakeButton("begin", holder->transform());
    rec->endRecordBtn = MakeButton("end", holder->transform());
    rec->shareRecordBtn = MakeButton("share", holder->transform());
    rec->endBtnGroup = CreateUIObject("endGroup", holder->transform());
    // Filled in beforehand, so that an empty path after the end tap shows the tap cleared it.
    rec->recordPath = "clip.mp4";
    Engine::World::Instance().RunFrame();  // first frame: the layout is set up
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(rec->shareRecordBtn->gameObject()->activeSelf());
    EXPECT_FALSE(rec->endBtnGroup->activeSelf());
    rec->endRecordBtn->onClick.Invoke();
    EXPECT_EQ(m.texts, std::vector<std::string>{"RECORDING_TOO_SHORT"});
    EXPECT_TRUE(rec->recordPath.empty());
    EXPECT_TRUE(rec->beginRecordBtn->gameObject()->activeSelf());
    // The listener points at the local m, so it has to leave the bus before the test returns.
    EventManager::Instance().RemoveListener(EventDelegate<GameEvents::ShowFloatingMessage>(&m, &Messages::On));
    Engine::World::Instance().Reset();
}

TEST(TTRecord, ADestroyedRecorderLetsGoOfItsButtonsTaps) {
    Engine::World::Instance().Reset();
    Canvas* canvas = CreateCanvas("UI", 0);
    // The buttons outlive the recorder, as buttons of a panel it does not own would.
    auto* panel = CreateUIObject("Panel", canvas->transform());
    auto* holder = CreateUIObject("Record", canvas->transform());
    auto* rec = holder->AddComponent<Qn::TTRecord>();
    rec->m_recoreObj = holder;
    rec->beginRecordBtn = MakeButton("begin", panel->transform());
    rec->endRecordBtn = MakeButton("end", panel->transform());
    rec->shareRecordBtn = MakeButton("share", panel->transform());
    // Copied out now, because rec goes with its holder and its fields cannot be read afterwards.
    Button* begin = rec->beginRecordBtn;
    Button* end = rec->endRecordBtn;
    Button* share = rec->shareRecordBtn;
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(begin->onClick.Count() + end->onClick.Count() + share->onClick.Count(), 3u);
    Engine::GameObject::DestroyImmediate(holder);
    EXPECT_EQ(begin->onClick.Count() + end->onClick.Count() + share->onClick.Count(), 0u);
    end->onClick.Invoke();  // reaches nothing that is gone
    Engine::World::Instance().Reset();
}

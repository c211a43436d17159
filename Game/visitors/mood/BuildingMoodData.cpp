#include "Game/visitors/mood/BuildingMoodData.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "Game/config/Buildings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors {

void BuildingMoodData::Init(const Buildings& row, const MoodModuleStats* modulesInfo) {
    m_moodFilter.Init(m_emotionManager, row.criticalEmotionsFilter, row.allowNoncritical, row.minEmotionToEnter, false,
                      {"buildings", row.id, "minEmotionToEnter"});
    const std::tuple<const std::string*, EmotionEvent, const char*> columns[] = {
        {&row.onEnter, EmotionEvent::OnEnter, "onEnter"},
        {&row.whileQueueing, EmotionEvent::WhileQueueing, "whileQueueing"},
        {&row.onService, EmotionEvent::OnService, "onService"},
        {&row.whileService, EmotionEvent::WhileServicing, "whileService"},
        {&row.onStopService, EmotionEvent::OnStopService, "onStopService"},
        {&row.onRejected, EmotionEvent::OnRejected, "onRejected"},
        {&row.itemAffector, EmotionEvent::ItemEffect, "itemAffector"},
    };
    for (auto& slot : m_moodAffectors) slot.reset();
    for (const auto& [text, event, field] : columns) {
        const DataPlace place{"buildings", row.id, field};
        if (m_emotionManager)
            m_emotionManager->LoadEmotionAffector(*text, event, m_moodAffectors, place);
        else if (!text->empty()) {
            auto& slot = m_moodAffectors[static_cast<size_t>(event)];
            slot.emplace(nullptr);
            slot->InitFromConfig(*text, place);
        }
    }
    m_moodComponentsToDisplay.clear();
    for (const auto& name : row.displayEmotions) {
        auto c = ParseMoodComponent(name);
        if (!c || *c == MoodComponent::None) {
            // The row is wrong, not the game: the name is skipped and the plate shows the rest.
            BFTLogger::LogError("building " + row.id + ": displayEmotions name \"" + name +
                                "\" is no mood component; skipped");
            continue;
        }
        if (m_emotionManager == nullptr || m_emotionManager->EmotionPresentInTheCurrentPark(*c))
            m_moodComponentsToDisplay.push_back(*c);
    }
    if (modulesInfo) UpdateAffectors(*modulesInfo);
    m_showEmotionChangeEffect = row.showEmotionChangeEffect;
    m_isPassive = row.isPassiveAura;
}

void BuildingMoodData::InitMascot(const std::vector<EmotionCriticalState>& mascotCriticalFilter) {
    m_moodFilter.Init(m_emotionManager, mascotCriticalFilter, true, "", true);
}

void BuildingMoodData::InitTrophy() { m_moodFilter.Init(m_emotionManager, {}, true, "", true); }

const MoodAffector* BuildingMoodData::GetMoodAffector(EmotionEvent event) const {
    auto idx = static_cast<size_t>(event);
    if (idx >= m_moodAffectors.size() || !m_moodAffectors[idx]) return nullptr;
    return &*m_moodAffectors[idx];
}

void BuildingMoodData::ApplyEventToVisitor(EmotionEvent event, VisitorMood* visitor, bool perSecond, float deltaTime,
                                           bool isEffectFromDecoration, bool onlyUnlocked) const {
    const MoodAffector* affector = GetMoodAffector(event);
    if (affector == nullptr || visitor == nullptr || !affector->GetMoodEffects()) return;
    affector->ApplyToVisitorMood(visitor, perSecond, deltaTime, false, onlyUnlocked, m_showEmotionChangeEffect,
                                 isEffectFromDecoration);
}

void BuildingMoodData::UpdateAffectors(const MoodModuleStats& modulesInfo) {
    for (size_t i = 0; i < m_moodAffectors.size(); ++i)
        if (m_moodAffectors[i])
            m_moodAffectors[i]->UpdateModifiers(modulesInfo, i == static_cast<size_t>(EmotionEvent::WhileQueueing));
}

void BuildingMoodData::UpdateEmotionChangeEffect(const Buildings& row) { m_showEmotionChangeEffect = row.showEmotionChangeEffect; }

float BuildingMoodData::TimeToGetAngry() const {
    const MoodAffector* a = GetMoodAffector(EmotionEvent::WhileQueueing);
    if (a == nullptr || a->IsEmpty() || !a->GetMoodEffects()) return -1.0f;
    float sum = 0.0f;
    for (const auto& e : *a->GetMoodEffects())
        if (e.moodComponent == MoodComponent::Anger) sum += e.GetMinValue();
    return sum > 0.0f ? 100.0f / sum : -1.0f;
}

void BuildingMoodData::Dispose() {
    for (auto& slot : m_moodAffectors)
        if (slot) {
            slot->Dispose();
            slot.reset();
        }
    m_moodFilter.Dispose();
    m_moodComponentsToDisplay.clear();
    m_emotionManager = nullptr;
}

// ---- MoodController ----

void MoodController::Apply(EmotionEvent event, VisitorMood* visitor, bool perSecond, float delta, bool decoration) const {
    if (m_moodData) m_moodData->ApplyEventToVisitor(event, visitor, perSecond, delta, decoration);
}

namespace {
// A place a mood left keeps the mood's address with this bit set (moods lie
// on lines of their own: the low bits of their addresses are free). The
// address is never read through once it left.
constexpr uintptr_t kLeftBit = 1;
// With kLeftBit: the mood left during a pass that has yet to reach its place,
// and the pass still gives it the step, as to everyone listed when it began.
constexpr uintptr_t kDueBit = 2;
constexpr uintptr_t kMarkBits = kLeftBit | kDueBit;
static_assert(alignof(VisitorMood) > kMarkBits);
constexpr uint32_t kLater = 0x80000000u;

uintptr_t Entry(const VisitorMood* visitor) { return reinterpret_cast<uintptr_t>(visitor); }
VisitorMood* MoodOf(uintptr_t entry) { return reinterpret_cast<VisitorMood*>(entry & ~kMarkBits); }
bool Waiting(uintptr_t entry) { return !(entry & kLeftBit); }

static_assert(VisitorMood::AdditionOnFirstLine(MoodComponent::Anger, false), "a queue's wait adds anger");
// Whether each of the affector's additions reads only a mood's first line. A
// hint for the pass's fetches: a mood whose emotions differ from the
// building's only makes a fetch miss.
bool AdditionsOnFirstLine(const MoodAffector& affector, const EmotionManager* emotions) {
    if (const auto& groups = affector.GetRandomEffects(); groups && !groups->empty()) return false;
    if (!affector.GetMoodEffects()) return true;
    for (const MoodEffect& e : *affector.GetMoodEffects()) {
        const bool positive = !emotions || emotions->IsPositiveEmotion(e.moodComponent);
        if (!VisitorMood::AdditionOnFirstLine(e.moodComponent, positive)) return false;
    }
    return true;
}
}  // namespace

bool MoodController::Unlisted(const VisitorMood* visitor) const {
    // A null mood is not counted: the list is searched for it.
    return visitor && m_listed.Find(visitor) == Utilities::AddressTable::kNone;
}

size_t MoodController::NextPlace(const VisitorMood* visitor, size_t from) const {
    const size_t n = m_waitingVisitors.size();
    const uintptr_t wanted = Entry(visitor);
    for (size_t i = from; i < n; ++i)
        if (m_waitingVisitors[i] == wanted) return i;
    return n;
}

void MoodController::Leave(size_t place) {
    uintptr_t& entry = m_waitingVisitors[place];
    const bool due = m_inPass && place > m_passAt && place < m_passEnd;
    entry |= due ? kMarkBits : kLeftBit;
    ++m_left;
}

bool MoodController::TakeFirst(VisitorMood* visitor) {
    if (!visitor) {
        const size_t place = NextPlace(nullptr, 0);
        if (place == m_waitingVisitors.size()) return false;
        Leave(place);
        return true;
    }
    const uint32_t listed = m_listed.Find(visitor);
    if (listed == Utilities::AddressTable::kNone) return false;
    const size_t place = listed & ~kLater;
    Leave(place);
    if (!(listed & kLater)) {
        m_listed.Erase(visitor);
        return true;
    }
    // A mood that came twice (rare): its next place becomes its first.
    const size_t next = NextPlace(visitor, place + 1);
    const bool later = NextPlace(visitor, next + 1) < m_waitingVisitors.size();
    m_listed.Set(visitor, static_cast<uint32_t>(next) | (later ? kLater : 0));
    return true;
}

void MoodController::CloseUpIfSparse() {
    // Not while a pass walks the list in place: it closes up once done.
    if (m_inPass || m_left < 16 || m_left * 2 < m_waitingVisitors.size()) return;
    std::erase_if(m_waitingVisitors, [](uintptr_t e) { return !Waiting(e); });
    m_left = 0;
    m_listed.Clear();
    for (size_t i = 0; i < m_waitingVisitors.size(); ++i) {
        VisitorMood* v = MoodOf(m_waitingVisitors[i]);
        const uint32_t listed = m_listed.Find(v);
        if (listed == Utilities::AddressTable::kNone) m_listed.Set(v, static_cast<uint32_t>(i));
        else m_listed.Set(v, listed | kLater);
    }
}

void MoodController::Remove(VisitorMood* visitor) {
    if (Unlisted(visitor)) return;
    while (TakeFirst(visitor)) {}
    CloseUpIfSparse();
}

void MoodController::OnVisitorEnterTrigger(VisitorMood* visitor) {
    Apply(EmotionEvent::OnEnter, visitor, false, 0.0f, m_isDecorationBuildingMoodController);
    const auto place = static_cast<uint32_t>(m_waitingVisitors.size());
    m_waitingVisitors.push_back(Entry(visitor));
    if (visitor) {
        const uint32_t listed = m_listed.Find(visitor);
        m_listed.Set(visitor, listed == Utilities::AddressTable::kNone ? place : listed | kLater);
    }
}

std::vector<VisitorMood*> MoodController::WaitingVisitors() const {
    std::vector<VisitorMood*> out;
    out.reserve(GetWaitingAmount());
    for (uintptr_t e : m_waitingVisitors)
        if (Waiting(e)) out.push_back(MoodOf(e));
    return out;
}

void MoodController::UpdateQueuedVisitorsMood(float deltaTime) {
    // A building with nothing to give while one waits (every decoration's passive
    // aura) would apply nothing to each: the pass would only fetch the moods of
    // everyone standing in the aura, each step. Nothing applied, nothing to change
    // the affector meanwhile, so skipping it leaves every visitor as it was.
    const MoodAffector* affector = m_moodData ? m_moodData->GetMoodAffector(EmotionEvent::WhileQueueing) : nullptr;
    if (!affector || !affector->GetMoodEffects()) return;
    if (m_inPass) {
        // A pass reached from inside a pass: a copy of those waiting now.
        for (VisitorMood* v : WaitingVisitors()) Apply(EmotionEvent::WhileQueueing, v, true, deltaTime, false);
        return;
    }
    // In place: an effect may send visitors out of the list and others in.
    // Those who come are placed past the pass's end; a place left ahead of the
    // pass is marked due and still given the step; no place moves meanwhile.
    // A long queue is bound by the misses on each mood and its visitor: both
    // are asked for early, the mood twenty-four places ahead (its first line
    // alone when that is all the wait's additions read) and, once it is at
    // hand, its visitor six places ahead (the line of its face, the fields
    // its side of a value change reads and the lines its looks read for the
    // change arrow). The visitor is read from the mood: eighteen places
    // between them give the mood's line the time to come (ten did not once
    // a waiter cost one line, four not even at two). Hints only; a mood that
    // left before the pass is not read.
    // The looks' lines are read only by a building that shows the change
    // arrow; most queues do not, and fetching them there only crowds out
    // the lines that are read.
    constexpr size_t kMoodAhead = 24, kVisitorAhead = 6;
    const bool looks = m_moodData->ShowEmotionChangeEffect();
    const bool firstLine = AdditionsOnFirstLine(*affector, m_moodData->GetEmotionManager());
    const unsigned long disposals = m_disposals;
    const size_t n = m_waitingVisitors.size();
    m_inPass = true;
    m_passEnd = n;
    for (size_t i = 0; i < n && m_disposals == disposals; ++i) {
        m_passAt = i;
        if (i + kMoodAhead < n) {
            const VisitorMood* ahead = MoodOf(m_waitingVisitors[i + kMoodAhead]);
            const char* mood = reinterpret_cast<const char*>(ahead);
            __builtin_prefetch(mood);
            if (!firstLine) __builtin_prefetch(mood + VisitorMood::kHotBytes - 1);
            if (looks && ahead) {
                // The noted lines' list may cross into a second line.
                const char* noted = static_cast<const char*>(ahead->LookLinesAddress());
                __builtin_prefetch(noted);
                __builtin_prefetch(noted + sizeof(VisitorMood::LookLines) - 1);
            }
        }
        if (i + kVisitorAhead < n) {
            const uintptr_t e = m_waitingVisitors[i + kVisitorAhead];
            // A visitor hearing none of its mood's changes is not read by a plain addition.
            const VisitorMood* mood = Waiting(e) || (e & kDueBit) ? MoodOf(e) : nullptr;
            if (mood && (looks || mood->VisitorHearsChanges())) {
                __builtin_prefetch(mood->GetVisitor());
                if (const void* fields = mood->VisitorChangeFields()) __builtin_prefetch(fields);
                if (looks)
                    for (const void* line : mood->NotedLookLines())
                        if (line) __builtin_prefetch(line);
            }
        }
        uintptr_t& entry = m_waitingVisitors[i];
        if (!Waiting(entry)) {
            if (!(entry & kDueBit)) continue;
            entry &= ~kDueBit;
        }
        Apply(EmotionEvent::WhileQueueing, MoodOf(entry), true, deltaTime, false);
    }
    m_inPass = false;
    m_passEnd = 0;
    CloseUpIfSparse();
}

void MoodController::UpdateServiceVisitorMood(VisitorMood* visitor, float deltaTime) {
    Apply(EmotionEvent::WhileServicing, visitor, true, deltaTime, false);
}

void MoodController::OnVisitorServed(VisitorMood* visitor) {
    Remove(visitor);
    Apply(EmotionEvent::OnService, visitor, false, 0.0f, false);
}

// An empty OnStopService slot (most rides have none) applies nothing: it is not a fault.
void MoodController::OnVisitorStopService(VisitorMood* visitor) { Apply(EmotionEvent::OnStopService, visitor, false, 0.0f, false); }

void MoodController::OnVisitorRejected(VisitorMood* visitor) {
    Apply(EmotionEvent::OnRejected, visitor, false, 0.0f, false);
    Remove(visitor);
}

void MoodController::OnVisitorTriggerExit(VisitorMood* visitor) {
    if (Unlisted(visitor) || !TakeFirst(visitor)) return;
    CloseUpIfSparse();
    if (m_passiveAura) Apply(EmotionEvent::OnStopService, visitor, false, 0.0f, false);
}

void MoodController::Dispose() {
    m_waitingVisitors.clear();
    m_left = 0;
    m_passEnd = 0;  // nothing listed from now on is due to a pass under way
    ++m_disposals;
    m_listed.Clear();
    m_moodData = nullptr;
}

}  // namespace Bustlefield::Visitors

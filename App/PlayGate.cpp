/*
 * Judges a self-playing run: it gathers faults while the run plays, and Report() logs them and
 * returns whether there were none. Log lines, drawn texts, drawn frames and save writes come in
 * through hooks the gate installs, while popup changes, balance changes, restarts and the
 * per-frame call come from its owner. AfterFrame() advances the frame number and play time by
 * which faults are stamped and grace periods measured, so it has to be called throughout the run.
 * m_mutex guards the fault list, the popup watches and the service outages. Fault() takes that
 * mutex itself, so callers let go of it first.
 */
#include "App/PlayGate.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Storage/WriteQueue.h"
#include "Engine/Net/WebServices.h"
#include "Engine/UI/UI.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::App {

// Log lines that would be faults but are expected. OnLogLine tries the rows in order and needs
// both the fragment and the cause to match, which is why one fragment can stand in two rows with
// different causes. A row's index is also its index in m_allowedSeen.
const std::vector<PlayGate::Allowed>& PlayGate::AllowTable() {
    static const std::vector<Allowed> table = {
        {"No font found", "a machine without the game's fonts draws with the fallback; the run is still whole"},
        // Only while that popup closes: the same line for a popup waiting in the queue is a wedged layer.
        {"already instantiated", "a second tap on a button while its popup is still closing is refused, as the popup layer should",
         Cause::PopupClosing},
        {"already instantiated",
         "a popup asked for again while it waits its turn behind the screen on show (a trophy's next tier) is refused: the one "
         "waiting shows once that screen closes",
         Cause::PopupWaitingTurn},
        {"a builders' hut beyond the cap of",
         "an offer that bundles a builder, bought once every hut is bought, leaves the huts' count at its cap, as the huts' service should"},
        {"already have an entry in gachaNextFreeDate",
         "a box opened through an advertisement while its free countdown runs keeps that countdown's date, as the boxes' free timer should"},
        // Only while the run's settings take the service down (an outage, a failing answer): the
        // same lines from a service that should answer are faults.
        {"[Analytics] the collector did not take an event",
         "a collector that is down keeps the events queued and sends them once it answers again, none lost", Cause::CollectorDown},
        {"HTTP ", "a request to a web service that the run takes down fails, and its caller is told", Cause::ServiceDown},
        {"Internet is not Available",
         "the start or the login cannot reach the time service that the run takes down: the tip asks the player to try again",
         Cause::TimeServiceDown},
    };
    return table;
}

// Tells an untranslated key from real text by its shape: capitals, digits and inner underscores,
// with at least one letter and one underscore. SHOP_TITLE_2 passes; SHOP has no underscore, 12_30
// has no letter, and Shop_Title has small letters.
bool PlayGate::LooksLikeIdentifier(std::string_view text) {
    if (text.size() < 3 || text.front() == '_' || text.back() == '_') return false;
    bool underscore = false, letter = false;
    for (char c : text) {
        if (c == '_') underscore = true;
        else if (c >= 'A' && c <= 'Z') letter = true;
        else if (!(c >= '0' && c <= '9')) return false;
    }
    return underscore && letter;
}

std::set<std::string> PlayGate::ReadIdentifiers(const std::string& path) {
    std::set<std::string> ids;
    std::ifstream in(path);
    if (!in) {
        // The empty set leaves OnDrawn with the shape test alone.
        BFTLogger::LogError("[Gate] cannot read the localization identifiers at " + path);
        return ids;
    }
    // One quoted value a line; a doubled quote stands for one.
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        // A line without quotes, or with a single one, where both searches find the same place,
        // holds no identifier.
        if (open == std::string::npos || close <= open) continue;
        std::string id;
        for (size_t i = open + 1; i < close; ++i) {
            // Steps over the first quote of a pair so that the second is the one added: "A""B" is
            // read as A"B. The closing quote is outside the loop's range and never takes part in a
            // pair.
            if (line[i] == '"' && i + 1 < close && line[i + 1] == '"') ++i;
            id += line[i];
        }
        // A stray blank around an identifier is still that identifier on screen.
        const size_t first = id.find_first_not_of(' '), last = id.find_last_not_of(' ');
        if (first != std::string::npos) ids.insert(id.substr(first, last - first + 1));
    }
    return ids;
}

// The hooks capture this, so the gate has to stay at one address while they are installed.
// m_allowedSeen gets its size before the sink is added, since OnLogLine may index it from the
// first line on.
PlayGate::PlayGate(std::set<std::string> identifiers, std::function<std::vector<std::pair<std::string, int64_t>>()> balances)
    : m_identifiers(std::move(identifiers)), m_balances(std::move(balances)), m_allowedSeen(AllowTable().size(), 0) {
    m_sink = Engine::Log::AddSink([this](const Engine::Log::Line& line) { OnLogLine(static_cast<int>(line.level), line.text); });
    Engine::UI::Text::SetDrawObserver([this](const Engine::UI::Text&, const std::string& plain) { OnDrawn(plain); });
    Engine::Storage::WriteQueue::SetObserver([this](const std::string& path, const std::string&) { OnWrite(path); });
}

// The hooks come off before the members they use are destroyed. The frame observer is cleared only
// if UseDrawnFrameCheck() set one.
PlayGate::~PlayGate() {
    Engine::Log::RemoveSink(m_sink);
    if (m_frameCheck) Engine::UI::SetFrameObserver(nullptr);
    Engine::UI::Text::SetDrawObserver(nullptr);
    Engine::Storage::WriteQueue::SetObserver(nullptr);
}

// The "frame N: " prefix has a fixed shape because Report() cuts at the first ": " to compare
// faults without their frame.
void PlayGate::Fault(std::string what) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back("frame " + std::to_string(m_frame) + ": " + std::move(what));
}

size_t PlayGate::Faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults.size();
}

namespace {
// The web services by the path of their address.
constexpr std::pair<const char*, const char*> kServicePaths[] = {
    {"time", Engine::Net::WebServicePaths::kTime},
    {"tuning", Engine::Net::WebServicePaths::kTuning},
    {"geolocation", Engine::Net::WebServicePaths::kGeolocation},
    {"collector", Engine::Net::WebServicePaths::kCollector},
};

// The popup a popup layer's line names: "… the popup [TaskBoard] …".
std::string PopupNamed(const std::string& text) {
    const std::string open = "the popup [";
    const size_t from = text.find(open);
    if (from == std::string::npos) return {};
    const size_t start = from + open.size(), end = text.find(']', start);
    return end == std::string::npos ? std::string() : text.substr(start, end - start);
}
}  // namespace

// Reads the popup watches, the outages and the play time, so the caller must hold m_mutex, as
// OnLogLine does.
bool PlayGate::CauseHolds(Cause cause, const std::string& text) {
    switch (cause) {
        case Cause::Text:
            return true;
        // The name in the line has to be that of a popup closing right now, and for no longer than
        // kClosingSeconds. A line that names another popup is not excused.
        case Cause::PopupClosing: {
            const auto it = m_popups.find(PopupNamed(text));
            return it != m_popups.end() && it->second.state == PopupWatch::State::Closing &&
                   m_playSeconds - it->second.since <= kClosingSeconds;
        }
        case Cause::PopupWaitingTurn: {
            const auto it = m_popups.find(PopupNamed(text));
            return it != m_popups.end() && it->second.state == PopupWatch::State::Queued && it->second.waited <= kQueuedPopupSeconds;
        }
        // The path must be followed by a colon or a blank, so an address that merely continues
        // past it does not match. The first service whose path is found decides the answer.
        case Cause::ServiceDown: {
            // "HTTP GET http://127.0.0.1:40955/getTime: the answer could not be read"
            for (const auto& [service, path] : kServicePaths)
                if (text.find(std::string(path) + ":") != std::string::npos || text.find(std::string(path) + " ") != std::string::npos)
                    return Down(service);
            return false;
        }
        // An outage of the tuning service excuses these lines as well as one of the time service.
        case Cause::TimeServiceDown:
            return Down("time") || Down("tuning");
        case Cause::CollectorDown:
            return Down("collector");
    }
    return false;
}

// True for kOutageGraceSeconds of play after the last report of the outage, so a request that
// fails late is still put down to it.
bool PlayGate::Down(const std::string& service) const {
    const auto it = m_serviceDownAt.find(service);
    return it != m_serviceDownAt.end() && m_playSeconds - it->second <= kOutageGraceSeconds;
}

// Each call stamps the services anew with the current play time, so an outage that goes on has to
// be reported again before its grace runs out.
void PlayGate::ServicesDown(const std::vector<std::string>& services) {
    std::lock_guard lock(m_mutex);
    for (const auto& service : services) m_serviceDownAt[service] = m_playSeconds;
}

void PlayGate::OnLogLine(int level, const std::string& text) {
    {
        std::lock_guard lock(m_mutex);
        // The gate's own lines carry [Gate]; without this test its output could come back as new
        // faults.
        if (m_reporting || text.find("[Gate]") != std::string::npos) return;
    }
    // Tested before the level and the table, so such a line is a fault even at Info level and no
    // row can excuse it.
    if (text.find("not handled") != std::string::npos) {
        Fault("a request nobody answers: " + text);
        return;
    }
    if (level == static_cast<int>(Engine::Log::Level::Info)) return;
    const auto& table = AllowTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (text.find(table[i].fragment) != std::string::npos) {
            std::lock_guard lock(m_mutex);
            // Goes on to the later rows, since another with the same fragment may have the cause
            // that holds. If none has, the line ends as a fault below.
            if (!CauseHolds(table[i].cause, text)) continue;  // the row's text, another cause
            ++m_allowedSeen[i];
            return;
        }
    // The logger's wall-clock stamp "[hh:mm:ss] " differs between repeats of one fault.
    std::string line = text;
    // The stamp takes 11 characters, as in "[12:34:56] ": colons at 3 and 6, the bracket at 9 and
    // a blank at 10. If it stayed, Report() would take each repeat for a new kind of fault.
    if (line.size() > 11 && line[0] == '[' && line[3] == ':' && line[6] == ':' && line[9] == ']') line.erase(0, 11);
    Fault(std::string(level == static_cast<int>(Engine::Log::Level::Error) ? "an error" : "a warning") + ": " + line);
}

// Compares the whole drawn text, so an identifier inside a longer sentence is not matched. A text
// is a fault only the first time it is drawn, since the same label may be drawn again in frame
// after frame.
void PlayGate::OnDrawn(const std::string& plain) {
    const bool known = m_identifiers.count(plain) > 0;
    if (!known && !LooksLikeIdentifier(plain)) return;
    if (!m_rawTexts.insert(plain).second) return;
    Fault("a localization identifier drawn as text: \"" + plain + "\"" +
          (known ? " (its table entry holds no text)" : " (missing from the tables)"));
}

// The check is built before the observer is set because OnFrame() uses m_frameCheck without
// testing it. The language is asked through a function at each frame, so a change during the run
// is followed.
void PlayGate::UseDrawnFrameCheck(std::set<std::string> configIds, std::set<std::string> enumNames, std::function<bool()> english,
                                  std::function<std::vector<std::string>()> playerWords) {
    m_frameCheck.emplace(std::move(configIds), std::move(enumNames));
    m_frameCheck->SetPlayerWords(std::move(playerWords));
    m_english = std::move(english);
    Engine::UI::SetFrameObserver([this](const std::vector<Engine::UI::ShownGraphic>& shown) { OnFrame(shown); });
}

void PlayGate::OnFrame(const std::vector<Engine::UI::ShownGraphic>& shown) {
    {
        std::lock_guard lock(m_mutex);
        if (m_reporting) return;
        // The screens on show: the popups standing, else the park.
        bool any = false;
        // Popups that are queued or closing do not count as read. With none standing, the frame is
        // put down to the park.
        for (const auto& [popup, watch] : m_popups)
            if (watch.state == PopupWatch::State::Shown) {
                m_screensRead.insert(popup);
                any = true;
            }
        if (!any) m_screensRead.insert("park");
    }
    for (auto& finding : m_frameCheck->Check(shown, Engine::UI::ScreenSize(), m_english && m_english(), "ParkCanvas")) {
        // Every kind the check names fails the run (DrawnFrameCheck::Fails); any other is listed in the report.
        if (DrawnFrameCheck::Fails(finding)) Fault(std::move(finding));
        else m_frameFindings.push_back("frame " + std::to_string(m_frame) + ": " + std::move(finding));
    }
}

// Looks only at files whose path contains "progress", and reads the balances at the moment the
// write is observed. With no park loaded there are no balances to test, yet the save is counted. A
// balance of zero passes.
void PlayGate::OnWrite(const std::string& path) {
    if (path.find("progress") == std::string::npos || !m_balances) return;
    ++m_savesChecked;
    for (const auto& [currency, balance] : m_balances())
        if (balance < 0) Fault("a save written with a negative balance: " + currency + " = " + std::to_string(balance));
}

void PlayGate::Restarted(std::vector<std::pair<std::string, int64_t>> saved, long frame) {
    m_frame = frame;
    // A restart can come while the last one is still watched. If that park never loaded, this is a
    // fault; otherwise its watch is closed with its summary before the new one replaces it.
    if (m_restart && !m_restart->loaded) Fault("restart " + std::to_string(m_restart->number) + ": the park never loaded again");
    else if (m_restart) EndRestartWatch("the game quits again");
    m_restart.emplace();
    m_restart->number = ++m_restarts;
    m_restart->frame = frame;
    m_restart->saved = std::move(saved);
    // The next sample starts the clock and crowd checks again.
    m_lastVisitorCount = -1;
    // The popups went with the game that quit.
    std::lock_guard lock(m_mutex);
    m_popups.clear();
}

void PlayGate::PopupQueued(const std::string& popup) {
    std::lock_guard lock(m_mutex);
    auto [it, added] = m_popups.try_emplace(popup);
    // Asking again for a waiting popup must not reset its wait, or repeated requests would hide a
    // wedged queue. A popup in another state starts a new wait from zero.
    if (!added && it->second.state == PopupWatch::State::Queued) return;  // waiting since its first queueing
    it->second = {PopupWatch::State::Queued, m_playSeconds, 0, false};
}

void PlayGate::PopupShown(const std::string& popup) {
    std::lock_guard lock(m_mutex);
    m_popups[popup] = {PopupWatch::State::Shown, m_playSeconds, 0, false};
}

void PlayGate::PopupClosing(const std::string& popup) {
    std::lock_guard lock(m_mutex);
    m_popups[popup] = {PopupWatch::State::Closing, m_playSeconds, 0, false};
}

void PlayGate::PopupGone(const std::string& popup) {
    std::lock_guard lock(m_mutex);
    m_popups.erase(popup);
}

void PlayGate::ScreenShown(bool shown) {
    std::lock_guard lock(m_mutex);
    m_screenShown = shown;
}

// Adds up the time each queued popup waits with no screen on show. If one is queued just after the
// check at 10 s, and a screen is up at the 11 s check but gone at the 12 s one, it has waited 1 s,
// not 2. Each queueing is reported once at most.
void PlayGate::CheckQueuedPopups() {
    std::vector<std::string> wedged;
    {
        std::lock_guard lock(m_mutex);
        // A play time that went backwards adds nothing to the wait.
        const double elapsed = std::max(0.0, m_playSeconds - m_popupsCheckedAt);
        m_popupsCheckedAt = m_playSeconds;
        for (auto& [popup, watch] : m_popups) {
            if (watch.state != PopupWatch::State::Queued) continue;
            if (!m_screenShown) watch.waited += elapsed;
            if (!watch.reported && watch.waited > kQueuedPopupSeconds) {
                watch.reported = true;
                char since[32];
                std::snprintf(since, sizeof since, "%.0f", watch.since);
                wedged.push_back(popup + " (queued at " + since + " s of play)");
            }
        }
    }
    // Raised only after the block above has released m_mutex, which Fault() takes for itself.
    for (const auto& what : wedged)
        Fault("a popup waited in its layer's queue more than " + std::to_string(static_cast<int>(kQueuedPopupSeconds)) +
              " s with nothing on screen before it: " + what);
}

void PlayGate::BalanceChanged(const std::string& currency, int64_t delta, bool offline) {
    // Changes before the park loads are dropped because WatchRestart() takes the loaded balances
    // as its starting point and they would count twice. Offline income enters both maps: expected
    // for the check, offline for the summary.
    if (!m_restart || !m_restart->loaded) return;
    m_restart->expected[currency] += delta;
    if (offline) m_restart->offline[currency] += delta;
}

// Needs an active m_restart. EndRestartWatch() resets it and leaves the reference watch dangling,
// so nothing here may use watch after that call.
void PlayGate::WatchRestart(double playSeconds, bool runEnds) {
    auto& watch = *m_restart;
    const auto now = m_balances ? m_balances() : std::vector<std::pair<std::string, int64_t>>{};
    if (now.empty()) {  // the park is not loaded (yet, or any more)
        if (runEnds && watch.loaded) EndRestartWatch("the run ends");
        return;
    }
    const std::string which = "restart " + std::to_string(watch.number);
    // First sight of the loaded park: each balance is held against the save. The loaded value
    // becomes the expected one even when the two differ, so later checks measure only what went
    // astray since.
    if (!watch.loaded) {
        watch.loaded = true;
        watch.loadedAt = playSeconds;
        for (const auto& [currency, balance] : now) {
            watch.expected[currency] = balance;
            for (const auto& [savedCurrency, saved] : watch.saved)
                if (savedCurrency == currency && saved != balance && !watch.reported) {
                    watch.reported = true;
                    Fault(which + ": " + currency + " was saved as " + std::to_string(saved) + " and loads as " +
                          std::to_string(balance));
                }
        }
        watch.last = now;
        if (runEnds) EndRestartWatch("the run ends");
        return;
    }
    // After the load, a balance may differ from the loaded one only by what BalanceChanged() was
    // told. One fault a restart is enough, as a wrong balance would otherwise be reported at every
    // frame.
    for (const auto& [currency, balance] : now)
        if (balance != watch.expected[currency] && !watch.reported) {
            watch.reported = true;
            Fault(which + ": " + currency + " holds " + std::to_string(balance) + " where the saved balance and the changes since make " +
                  std::to_string(watch.expected[currency]));
        }
    watch.last = now;
    if (runEnds) EndRestartWatch("the run ends");
    else if (playSeconds - watch.loadedAt >= kRestartWatchSeconds) EndRestartWatch("its watch is over");
}

// Ends the watch before another park's balances could be held against this one's. A watch still
// waiting for its park to load stays open.
void PlayGate::ParkLeft() {
    if (m_restart && m_restart->loaded) EndRestartWatch("the park is left");
}

// Sums up Gold since the restart. Saved 500, offline income 120 and 50 spent leave 570, so "earned
// and spent since" is 570 - 500 - 120 = -50. A currency missing from the list counts as zero.
void PlayGate::EndRestartWatch(const std::string& why) {
    const auto& watch = *m_restart;
    auto gold = [](const std::vector<std::pair<std::string, int64_t>>& balances) {
        for (const auto& [currency, balance] : balances)
            if (currency == "Gold") return balance;
        return int64_t{0};
    };
    const int64_t saved = gold(watch.saved), now = gold(watch.last);
    const auto offline = watch.offline.find("Gold");
    const int64_t income = offline == watch.offline.end() ? 0 : offline->second;
    BFTLogger::Log("[Gate] restart " + std::to_string(watch.number) + " at frame " + std::to_string(watch.frame) + " (" + why +
                   "): Gold saved " + std::to_string(saved) + ", offline income " + std::to_string(income) +
                   ", earned and spent since " + std::to_string(now - saved - income) + ", now " + std::to_string(now) +
                   (watch.reported ? " (a balance went astray)" : " (every balance accounted for)"));
    // Comes last, since watch refers into m_restart and the summary above still reads it.
    m_restart.reset();
}

void PlayGate::AfterFrame(long frame, double playSeconds, double gameClock, const std::function<std::pair<int, double>()>& visitors) {
    m_frame = frame;
    {
        std::lock_guard lock(m_mutex);
        // Set before the checks below, which measure by it, and under the lock because the log
        // hook reads it too.
        m_playSeconds = playSeconds;
    }
    CheckQueuedPopups();
    if (m_restart) WatchRestart(playSeconds, false);
    // Sampled once a second of play: a park re-entered starts with an empty
    // crowd, which is no freeze as long as visitors come within the minute.
    const long second = static_cast<long>(playSeconds);
    // Later frames of the same second stop here, so the visitors are counted once a second at
    // most.
    if (second == m_second) return;
    m_second = second;
    const auto [count, sum] = visitors ? visitors() : std::pair<int, double>{0, 0};
    // A negative count marks the first sample, or the first after a restart. There is nothing to
    // compare yet, so both clocks start now.
    if (m_lastVisitorCount < 0) {
        m_clockMovedAt = m_crowdMovedAt = second;
    } else {
        if (gameClock > m_lastClock) m_clockMovedAt = second;
        // An empty crowd never counts as movement, so a park that stays without visitors for a
        // minute is reported as well.
        if (count > 0 && (count != m_lastVisitorCount || sum != m_lastVisitorSum)) m_crowdMovedAt = second;
    }
    m_minutesChecked = second / 60;
    // If the last movement was at 100 s, the sample at 159 s passes and the one at 160 s is a
    // fault. The flag then holds back repeats until something moves again, so each freeze gives
    // one fault.
    auto still = [&](long since, bool& reported, const std::string& what) {
        if (second - since < 60) {
            reported = false;
        } else if (!reported) {
            reported = true;
            Fault("the park frozen: " + what + " for a minute from " + std::to_string(since) + " s of play");
        }
    };
    still(m_clockMovedAt, m_clockFrozen, "the game clock stood still");
    still(m_crowdMovedAt, m_crowdFrozen, "no visitor moved");
    m_lastClock = gameClock;
    m_lastVisitorCount = count;
    m_lastVisitorSum = sum;
}

void PlayGate::ScreenStuck(const std::string& screen, long frame) {
    // Set first because Fault() stamps the fault with m_frame.
    m_frame = frame;
    Fault("a screen the player cannot close: " + screen);
}

void PlayGate::DeadEnd(const std::string& what, long frame) {
    m_frame = frame;
    Fault("a dead end: " + what);
}

bool PlayGate::Report() {
    // Closes an open restart watch while its findings can still join the fault list copied below.
    // If the park never loaded, the watch is still there afterwards and becomes a fault itself.
    if (m_restart) WatchRestart(m_playSeconds, true);
    if (m_restart && !m_restart->loaded) Fault("restart " + std::to_string(m_restart->number) + ": the park never loaded again");
    std::vector<std::string> faults;
    std::vector<size_t> allowed;
    {
        std::lock_guard lock(m_mutex);
        // From here the log and frame hooks ignore what comes in, so the report cannot add to
        // itself. The lists are copied so that the lock is free while logging, since OnLogLine
        // takes the same mutex.
        m_reporting = true;
        faults = m_faults;
        allowed = m_allowedSeen;
    }
    BFTLogger::Log("[Gate] " + std::to_string(m_minutesChecked) + " minutes of play checked, " +
                   std::to_string(m_savesChecked) + " saves checked, " + std::to_string(m_identifiers.size()) +
                   " identifiers known");
    if (m_frameCheck) {
        std::string screens;
        for (const auto& s : m_screensRead) screens += (screens.empty() ? "" : ", ") + s;
        BFTLogger::Log("[Gate] " + std::to_string(m_frameCheck->framesChecked()) + " drawn frames read, on " +
                       std::to_string(m_screensRead.size()) + " screens: " + screens);
        for (const auto& f : m_frameFindings) BFTLogger::Log("[Gate] drawn-frame finding (listed, not failing) at " + f);
    }
    const auto& table = AllowTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (allowed[i])
            BFTLogger::Log("[Gate] allowed " + std::to_string(allowed[i]) + " x \"" + std::string(table[i].fragment) +
                           "\": " + std::string(table[i].reason));
    // Each kind of fault once, at its first frame, with how often it came.
    std::vector<std::pair<std::string, size_t>> kinds;
    // Groups faults by their text after the frame: "frame 12: an error: X" and "frame 90: an
    // error: X" become one line at frame 12 with "(2 times)".
    for (const auto& f : faults) {
        const std::string what = f.substr(f.find(": ") + 2);
        auto same = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first.substr(k.first.find(": ") + 2) == what; });
        if (same == kinds.end()) kinds.push_back({f, 1});
        else ++same->second;
    }
    for (const auto& [f, n] : kinds)
        BFTLogger::Log("[Gate] fault at " + f + (n > 1 ? " (" + std::to_string(n) + " times)" : std::string()));
    // Counts every fault, not the kinds: the pair above makes 2.
    BFTLogger::Log(faults.empty() ? std::string("[Gate] clean")
                                  : "[Gate] dirty: " + std::to_string(faults.size()) + " faults");
    {
        std::lock_guard lock(m_mutex);
        // The hooks count again from here on. The faults are kept, so a later report would list
        // them once more.
        m_reporting = false;
    }
    // Allowed lines and findings that are only listed do not change the verdict.
    return faults.empty();
}

}  // namespace Bustlefield::App

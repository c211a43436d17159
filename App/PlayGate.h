#pragma once
// The checks a self-playing run passes or fails, watched while it plays and
// printed at its end ("[Gate] ..." lines, the last one "[Gate] clean" or
// "[Gate] dirty: N faults"):
//   - no log line "not handled" (a request nobody answers);
//   - no warning or error line but those of the allow table (each with its
//     reason): a row stands for one cause only, so a row whose text can come
//     from more than one also names the condition of its cause (the popup is
//     closing or waits its turn; the web service it names is one the run's
//     settings take down at that moment), and a line outside it is a fault;
//   - no popup waiting in its layer's queue more than 10 s of play with
//     nothing on screen before it (the layer is wedged: every request after it
//     waits too); the time a popup or a box's show stands on screen does not
//     count, the queue is working then;
//   - no text drawn that is a localization identifier: one of the tables'
//     identifiers, or a text of an identifier's shape (CAPITALS_AND_UNDERSCORES)
//     that the tables lack;
//   - no screen the player could not close;
//   - the park never frozen: the game clock and the visitors move within every minute of play;
//   - no save written while a balance is negative;
//   - across a restart, no balance lost or gained: once the park is loaded
//     again each balance equals the one its last save held, and then moves
//     only by the changes told (the offline income for the time away among
//     them) for the restart's watch.
//   - with the drawn-frame check on (UseDrawnFrameCheck), what each frame the
//     interface draws or looks at shows (App/DrawnFrameCheck.h): no text out of
//     its box or off the screen, no markup, no raw id, no tappable control
//     under another, no two HUD controls on each other, no text hard to read
//     or left in Chinese in English; the end report lists the screens it read.
//     Each of these kinds is a fault (DrawnFrameCheck::Fails).
// It only watches: the engine's log sink, the text renderer's draw observer
// and the write queue's observer, nothing the game reads. Main thread (the
// log sink may be called from the writer thread and takes a lock).
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "App/DrawnFrameCheck.h"

namespace Bustlefield::App {

class PlayGate {
public:
    // What must hold, besides its text, for a line to be the cause a row names.
    enum class Cause {
        Text,             // the text alone names it
        PopupClosing,     // the popup the line names ("[Type]") began to close within kClosingSeconds
        PopupWaitingTurn, // the popup the line names waits in its queue, not (yet) for longer than kQueuedPopupSeconds
        ServiceDown,      // the web service the line names (by its address) is one the run's settings take down now
        TimeServiceDown,  // the time or tuning service is one the run's settings take down now
        CollectorDown,    // the analytics collector is one the run's settings take down now
    };
    // A warning or error a run may log, with why it is no fault of the game.
    struct Allowed {
        std::string_view fragment;
        std::string_view reason;
        Cause cause = Cause::Text;
    };
    static const std::vector<Allowed>& AllowTable();
    // A text of an identifier's shape: capitals, digits and at least one underscore.
    static bool LooksLikeIdentifier(std::string_view text);

    // `identifiers`: every identifier of the language tables. `balances` reads
    // every balance of the current park (empty while none is loaded).
    PlayGate(std::set<std::string> identifiers, std::function<std::vector<std::pair<std::string, int64_t>>()> balances);
    ~PlayGate();
    PlayGate(const PlayGate&) = delete;
    PlayGate& operator=(const PlayGate&) = delete;

    // Reads the identifiers of Data/Localization/IDENTIFIERS.txt (empty, with an error logged, when unreadable).
    static std::set<std::string> ReadIdentifiers(const std::string& path);

    // After each frame, with the frame's number, the run's unscaled seconds and
    // the game clock: sampled once a second, the game clock and the crowd (some
    // visitor in the park changing place) must each move within every minute;
    // a stretch that does not is one fault. `visitors` counts the crowd and sums its positions.
    void AfterFrame(long frame, double playSeconds, double gameClock, const std::function<std::pair<int, double>()>& visitors);
    // Play seconds after a restart's load during which the balances are followed.
    static constexpr double kRestartWatchSeconds = 120;
    // Play seconds a popup may wait in its layer's queue before the layer counts as wedged.
    static constexpr double kQueuedPopupSeconds = 10;
    // Play seconds a popup's close may take: a request for it meanwhile is a second tap, refused.
    static constexpr double kClosingSeconds = 2;

    // The popups of the run's layers, by their type's name, as the run tells them:
    // handed to its layer's queue, on screen, closing, gone (hidden, dropped or destroyed).
    void PopupQueued(const std::string& popup);
    void PopupShown(const std::string& popup);
    void PopupClosing(const std::string& popup);
    void PopupGone(const std::string& popup);
    // Before each frame's check: whether a popup or a box's show stands on screen now.
    void ScreenShown(bool shown);
    // Before each frame: the web services ("time", "tuning", "geolocation", "collector") the
    // run's settings make fail now (an outage, or the service's own failing answer).
    void ServicesDown(const std::vector<std::string>& services);
    // Seconds after a service is up again in which its failures are still told: a request sent
    // before is answered by its time-out.
    static constexpr double kOutageGraceSeconds = 6;

    // The game quit and is starting again: `saved` are the balances its last
    // save holds. The clock and crowd checks start afresh (a new game's clock
    // starts at zero, its crowd empty).
    void Restarted(std::vector<std::pair<std::string, int64_t>> saved, long frame);
    // A balance of the current park changed by `delta`; `offline`: income the time away earned.
    void BalanceChanged(const std::string& currency, int64_t delta, bool offline);
    // The park the game was in is left (for another park or the world map): a restart's watch ends there.
    void ParkLeft();
    // The player could not close a screen.
    void ScreenStuck(const std::string& screen, long frame);
    // The player met something that asks and cannot be answered.
    void DeadEnd(const std::string& what, long frame);
    // Reads every frame the interface draws or looks at from now on (App/DrawnFrameCheck.h);
    // `english` tells whether the language on show is English; `playerWords` gives the names the
    // player gave (drawn as they were typed, in any language).
    void UseDrawnFrameCheck(std::set<std::string> configIds, std::set<std::string> enumNames, std::function<bool()> english,
                            std::function<std::vector<std::string>()> playerWords = {});
    // Prints the gate; true when clean.
    bool Report();

    size_t Faults() const;

private:
    void Fault(std::string what);
    void OnLogLine(int level, const std::string& text);
    void OnDrawn(const std::string& plain);
    void OnFrame(const std::vector<Engine::UI::ShownGraphic>& shown);
    void OnWrite(const std::string& path);
    // Whether a line the row's text matched is the row's one cause; under the lock.
    bool CauseHolds(Cause cause, const std::string& text);
    // Whether the run's settings took that service down within the grace; under the lock.
    bool Down(const std::string& service) const;
    // Each popup waiting too long told once.
    void CheckQueuedPopups();
    // Follows the balances of the restart watched; `runEnds`: the watch ends with the run.
    void WatchRestart(double playSeconds, bool runEnds);
    // Logs the restart's balances as last checked, and ends its watch.
    void EndRestartWatch(const std::string& why);

    // A restart followed from its load to the end of its watch.
    struct RestartWatch {
        int number = 0;
        long frame = 0;
        std::vector<std::pair<std::string, int64_t>> saved;
        bool loaded = false;
        double loadedAt = 0;
        bool reported = false;  // one mismatch told per restart
        std::map<std::string, int64_t> expected;
        std::map<std::string, int64_t> offline;
        std::vector<std::pair<std::string, int64_t>> last;  // the balances at the last check
    };

    std::set<std::string> m_identifiers;
    std::function<std::vector<std::pair<std::string, int64_t>>()> m_balances;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_faults;
    std::vector<size_t> m_allowedSeen;  // per allow-table row
    std::set<std::string> m_rawTexts;   // each raw identifier reported once
    int m_sink = 0;
    long m_frame = 0;
    long m_second = -1;
    long m_clockMovedAt = 0;
    long m_crowdMovedAt = 0;
    bool m_clockFrozen = false;
    bool m_crowdFrozen = false;
    double m_lastClock = -1;
    double m_lastVisitorSum = 0;
    int m_lastVisitorCount = -1;
    long m_minutesChecked = 0;
    long m_savesChecked = 0;
    bool m_reporting = false;
    std::optional<RestartWatch> m_restart;
    // A popup followed from its queueing until it is gone.
    struct PopupWatch {
        enum class State { Queued, Shown, Closing } state = State::Queued;
        double since = 0;   // play seconds at the last change
        double waited = 0;  // seconds queued with nothing on screen before it
        bool reported = false;
    };
    bool m_screenShown = false;
    double m_popupsCheckedAt = 0;  // play seconds of the last queue check
    std::map<std::string, PopupWatch> m_popups;  // under the lock (a line may come from the writer thread)
    std::map<std::string, double> m_serviceDownAt;  // play seconds each service was last down
    int m_restarts = 0;
    double m_playSeconds = 0;
    std::optional<DrawnFrameCheck> m_frameCheck;
    std::function<bool()> m_english;
    std::set<std::string> m_screensRead;  // the screens on show in the frames the check read
    std::vector<std::string> m_frameFindings;  // the drawn-frame findings of a kind that does not fail the run
};

}  // namespace Bustlefield::App

#pragma once
// The checks a self-playing run passes or fails, watched while it plays and
// printed at its end ("[Gate] ..." lines, the last one "[Gate] clean" or
// "[Gate] dirty: N faults"):
//   - no log line "not handled" (a request nobody answers);
//   - no warning or error line but those of the allow table (each with its reason);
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

namespace Bustlefield::App {

class PlayGate {
public:
    // A warning or error a run may log, with why it is no fault of the game.
    struct Allowed {
        std::string_view fragment;
        std::string_view reason;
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
    // Prints the gate; true when clean.
    bool Report();

    size_t Faults() const;

private:
    void Fault(std::string what);
    void OnLogLine(int level, const std::string& text);
    void OnDrawn(const std::string& plain);
    void OnWrite(const std::string& path);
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
    int m_restarts = 0;
    double m_playSeconds = 0;
};

}  // namespace Bustlefield::App

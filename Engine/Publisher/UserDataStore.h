#pragma once
// The emulated user-data server's records: guest accounts by device (or open
// id), each account's level fields and its item list (the remote copy of the
// save), the user-data texts, and the exchange codes already used. Kept in a
// JSON file in the persistent folder, written through a temporary file by the
// storage write queue: off the main thread when the queue runs in the
// background (as the game's own save), in order, so the file always ends as
// the last save left it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Engine::Publisher {

struct PlayerRecord {
    std::string loginId;
    std::string openId;
    int lv = 1;
    int level = 1;
    int gold = 0;
    std::string itemList = "{}";  // JSON object text
    std::string userData;         // the text of reportUserData
    int64_t createdMs = 0;
};

class UserDataStore {
public:
    // relativeFile is inside the persistent folder; persist false keeps it in memory only.
    UserDataStore(std::string relativeFile, bool persist, int64_t firstLoginId);

    // Reads the file. A missing file is an empty store; a corrupt one is moved
    // aside to "<file>.corrupt" (nothing is lost) and the store starts empty.
    void Load();
    // Writes the store as it is now. `done` (may be empty) hears on the main
    // thread whether the file was written, once it was (at once for a store
    // kept in memory or a queue not in the background); a failure is logged.
    void Save(std::function<void(bool written)> done = nullptr);

    // The account of a guest identity (open id, or the device id when the open id is empty).
    PlayerRecord* GuestOf(const std::string& identity);
    PlayerRecord& CreateGuest(const std::string& identity, const std::string& openId, int64_t nowMs);
    PlayerRecord* Find(const std::string& loginId);
    void Remove(const std::string& loginId);
    size_t PlayerCount() const { return m_players.size(); }

    int CodeUses(const std::string& code) const;
    void AddCodeUse(const std::string& code);

    std::string FilePath() const;

private:
    std::string m_relativeFile;
    bool m_persist;
    int64_t m_nextLoginId;
    std::map<std::string, std::string> m_guests;  // identity -> login id
    std::map<std::string, PlayerRecord> m_players;
    std::map<std::string, int> m_codeUses;
};

}  // namespace Engine::Publisher

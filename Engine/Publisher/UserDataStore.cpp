/*
 * Keeps guest accounts, player records and exchange-code counts in maps, and turns them into one
 * JSON document and back. An identity leads to a login id, and the id leads to the record, so
 * finding a guest takes two lookups. Load replaces the maps as a whole or leaves them as they
 * were. The methods that change accounts or counts do not write the file, so a change reaches it
 * with the next Save.
 */
#include "Engine/Publisher/UserDataStore.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/WriteQueue.h"

namespace Engine::Publisher {

using nlohmann::ordered_json;

UserDataStore::UserDataStore(std::string relativeFile, bool persist, int64_t firstLoginId)
    : m_relativeFile(std::move(relativeFile)), m_persist(persist), m_nextLoginId(firstLoginId) {}

std::string UserDataStore::FilePath() const { return Paths::Persistent(m_relativeFile); }

void UserDataStore::Load() {
    if (!m_persist) return;
    const std::string path = FilePath();
    auto read = Storage::ReadFile(path);
    if (read.Missing()) return;
    if (!read.Ok()) {
        Log::Error("Publisher store: cannot read " + path + ": " + read.error + "; starting empty");
        return;
    }
    // With exceptions off, bad text gives a discarded value, for which is_object() is false, so
    // broken text and a non-object such as [] take the same path below.
    ordered_json j = ordered_json::parse(read.contents, nullptr, false);
    bool ok = j.is_object();
    // Everything is read into locals first, so a member of the wrong type halfway through leaves
    // the store's own maps untouched.
    std::map<std::string, std::string> guests;
    std::map<std::string, PlayerRecord> players;
    std::map<std::string, int> codes;
    int64_t next = m_nextLoginId;
    if (ok) {
        try {
            // The larger counter wins: a configured first id of 10000001 with a stored 10000008
            // gives 10000008, so ids already handed out are not reached again.
            next = std::max(next, j.value("nextLoginId", next));
            // value() returns a copy, and these named locals keep the copies alive while items()
            // walks them.
            const ordered_json guestList = j.value("guests", ordered_json::object());
            const ordered_json playerList = j.value("players", ordered_json::object());
            const ordered_json codeList = j.value("codeUses", ordered_json::object());
            for (auto& [identity, id] : guestList.items()) guests[identity] = id.get<std::string>();
            for (auto& [id, p] : playerList.items()) {
                PlayerRecord r;
                r.loginId = id;
                r.openId = p.value("openId", "");
                r.lv = p.value("lv", 1);
                r.level = p.value("level", 1);
                r.gold = p.value("gold", 0);
                // The item list is nested JSON in the file but text in the record, so it is dumped
                // here and parsed again in Save.
                r.itemList = p.contains("itemList") ? p["itemList"].dump() : "{}";
                r.userData = p.value("userData", "");
                r.createdMs = p.value("createdMs", int64_t{0});
                players[id] = r;
            }
            for (auto& [code, n] : codeList.items()) codes[code] = n.get<int>();
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        const std::string aside = path + ".corrupt";
        Log::Error("Publisher store: " + path + " is not a readable store; kept as " + aside + ", starting empty");
        // With the file moved away, the next Save does not write over its content.
        Storage::MoveFile(path, aside);
        return;
    }
    m_nextLoginId = next;
    m_guests = std::move(guests);
    m_players = std::move(players);
    m_codeUses = std::move(codes);
}

void UserDataStore::Save(std::function<void(bool written)> done) {
    if (!m_persist) {
        if (done) done(true);
        return;
    }
    ordered_json j;
    j["nextLoginId"] = m_nextLoginId;
    ordered_json guests = ordered_json::object();
    for (auto& [identity, id] : m_guests) guests[identity] = id;
    j["guests"] = guests;
    ordered_json players = ordered_json::object();
    for (auto& [id, r] : m_players) {
        ordered_json p;
        p["openId"] = r.openId;
        p["lv"] = r.lv;
        p["level"] = r.level;
        p["gold"] = r.gold;
        // Item text that does not parse is stored as an empty object, which keeps a discarded
        // value out of the document.
        ordered_json items = ordered_json::parse(r.itemList, nullptr, false);
        p["itemList"] = items.is_discarded() ? ordered_json::object() : items;
        p["userData"] = r.userData;
        p["createdMs"] = r.createdMs;
        players[id] = p;
    }
    j["players"] = players;
    ordered_json codes = ordered_json::object();
    for (auto& [code, n] : m_codeUses) codes[code] = n;
    j["codeUses"] = codes;

    const std::string path = FilePath();
    std::error_code ec;
    // The error_code overload keeps a failure to create the folder from throwing here.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The text is built during this call, so later changes to the maps are not part of this write.
    // The callback owns its copies of path and done and does not touch the store.
    Storage::WriteQueue::Write(path, j.dump(2), [path, done = std::move(done)](const Storage::WriteResult& result) {
        if (!result) Log::Error("Publisher store: cannot write " + path + ": " + result.error);
        if (done) done(result.ok);
    });
}

// Null when the identity is unknown, and also when its login id has no record.
PlayerRecord* UserDataStore::GuestOf(const std::string& identity) {
    auto it = m_guests.find(identity);
    return it == m_guests.end() ? nullptr : Find(it->second);
}

// Counts past ids already taken: with 10000001 in the map, the new guest gets 10000002. An
// identity that already had an account now points to the new one, while the old record stays. The
// returned reference stays valid as other records are added, until this one is erased.
PlayerRecord& UserDataStore::CreateGuest(const std::string& identity, const std::string& openId, int64_t nowMs) {
    std::string id = std::to_string(m_nextLoginId++);
    while (m_players.count(id)) id = std::to_string(m_nextLoginId++);
    PlayerRecord& r = m_players[id];
    r.loginId = id;
    r.openId = openId;
    r.createdMs = nowMs;
    m_guests[identity] = id;
    return r;
}

PlayerRecord* UserDataStore::Find(const std::string& loginId) {
    auto it = m_players.find(loginId);
    return it == m_players.end() ? nullptr : &it->second;
}

// Drops the record and each identity that led to it, so GuestOf finds nothing for them. The id
// counter is not wound back.
void UserDataStore::Remove(const std::string& loginId) {
    m_players.erase(loginId);
    for (auto it = m_guests.begin(); it != m_guests.end();)
        it = it->second == loginId ? m_guests.erase(it) : std::next(it);
}

int UserDataStore::CodeUses(const std::string& code) const {
    auto it = m_codeUses.find(code);
    return it == m_codeUses.end() ? 0 : it->second;
}

void UserDataStore::AddCodeUse(const std::string& code) { ++m_codeUses[code]; }

}  // namespace Engine::Publisher

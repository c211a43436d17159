#include "Engine/Publisher/Settings.h"

#include "Engine/Core/Application.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Engine/Core/Log.h"
#include "Engine/Publisher/Commerce.h"

namespace Engine::Publisher {

using nlohmann::json;

Reply ReplyScript::Next() {
    if (scripted.empty()) return fallback;
    Reply r = scripted.front();
    scripted.pop_front();
    return r;
}

bool Ban::Covers(const std::string& loginId) const {
    if (!active) return false;
    return loginIds.empty() || std::find(loginIds.begin(), loginIds.end(), loginId) != loginIds.end();
}

std::string Settings::Text(const std::string& key) const {
    auto it = texts.find(key);
    return it == texts.end() ? std::string() : it->second;
}

Settings Settings::Defaults() {
    Settings s;
    s.texts = {
        {"channel", "bustlefield_csj"},
        {"appName", "Bustlefield"},
        {"prjid", "1001"},
        {"appid", "bustlefield"},
        {"lsn", "0001"},
        {"clsn", "0001"},
        {"uuid", "00000000-0000-4000-8000-000000000001"},
        {"imsi", ""},
        {"imei", ""},
        {"oaid", ""},
        {"androidId", "emulated-android-id"},
        {"appKey", "emulated-app-key"},
        {"packageName", "com.sorvant.game"},
        {"versionName", Application::version()},
        {"buyChannel", ""},
        {"buyUserId", ""},
        {"openGLVersion", "OpenGL ES 3.2"},
        {"jvid", ""},
        {"tasksActivities", ""},
        {"city", ""},
        {"ip", "127.0.0.1"},
        {"launchOption", "{}"},
        {"updateInfo", ""},
    };
    s.configValues = {{"Email", "service@bustlefield.example"}};
    s.files = {{"CustomConfig.xml", kDefaultCustomConfig}};
    s.configReplies = {
        {"mail", R"({"code":200,"data":[]})"},
        {"black", R"({"code":200,"data":[]})"},
        {"loginNotice", R"({"code":200,"data":[]})"},
        {"gameNotice", R"({"code":200,"data":[]})"},
    };
    return s;
}

namespace {

// Reads on past a wrong member, so that one run of the game reports every
// mistake in the file rather than only the first.
struct Reader {
    std::vector<std::string> errors;

    bool Fail(const std::string& where, const std::string& what) {
        errors.push_back(where + ": " + what);
        return false;
    }

    bool Text(const json& j, const std::string& where, std::string& out) {
        if (j.is_string()) {
            out = j.get<std::string>();
            return true;
        }
        if (j.is_number_integer()) {  // numbers are accepted where texts travel
            out = std::to_string(j.get<int64_t>());
            return true;
        }
        return Fail(where, "expected a text");
    }
    bool Int(const json& j, const std::string& where, int& out) {
        if (!j.is_number_integer()) return Fail(where, "expected an integer");
        if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                                   : j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)
            return Fail(where, "expected an integer from -2147483648 to 2147483647");
        out = j.get<int>();
        return true;
    }
    bool Int64(const json& j, const std::string& where, int64_t& out) {
        if (!j.is_number_integer()) return Fail(where, "expected an integer");
        out = j.get<int64_t>();
        return true;
    }
    bool Bool(const json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Fail(where, "expected true or false");
        out = j.get<bool>();
        return true;
    }
    bool TextMap(const json& j, const std::string& where, std::map<std::string, std::string>& out) {
        if (!j.is_object()) return Fail(where, "expected an object of texts");
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string v;
            if (Text(it.value(), where + "." + it.key(), v)) out[it.key()] = v;
        }
        return true;
    }
    bool TextList(const json& j, const std::string& where, std::vector<std::string>& out) {
        if (!j.is_array()) return Fail(where, "expected a list of texts");
        out.clear();
        for (auto& e : j) {
            std::string v;
            if (Text(e, where + "[]", v)) out.push_back(v);
        }
        return true;
    }

    bool ReadReply(const json& j, const std::string& where, Reply& r) {
        if (j.is_string()) {  // shorthand: "normal", "silent", "malformed"
            return Mode(j.get<std::string>(), where, r);
        }
        if (j.is_number_integer()) {  // shorthand: a failure code
            if (!Int(j, where, r.code)) return false;
            r.mode = Reply::Mode::Fail;
            return true;
        }
        if (!j.is_object()) return Fail(where, "expected a reply object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = where + "." + k;
            if (k == "mode") {
                if (!it.value().is_string()) Fail(w, "expected a text");
                else Mode(it.value().get<std::string>(), w, r);
            } else if (k == "code") {
                if (Int(it.value(), w, r.code) && !j.contains("mode")) r.mode = Reply::Mode::Fail;
            } else if (k == "message") {
                Text(it.value(), w, r.message);
            } else if (k == "flag") {
                Text(it.value(), w, r.flag);
            } else if (k == "text") {
                Text(it.value(), w, r.text);
            } else {
                Log::Warning("Publisher settings: unknown member " + w + " ignored");
            }
        }
        return true;
    }

    bool Mode(const std::string& m, const std::string& where, Reply& r) {
        if (m == "normal") r.mode = Reply::Mode::Normal;
        else if (m == "fail") r.mode = Reply::Mode::Fail;
        else if (m == "malformed") {
            r.mode = Reply::Mode::Malformed;
            if (r.text.empty()) r.text = "not json";
        } else if (m == "silent") r.mode = Reply::Mode::Silent;
        else if (m == "raw") r.mode = Reply::Mode::Raw;
        else return Fail(where, "unknown mode \"" + m + "\" (normal, fail, malformed, silent, raw)");
        return true;
    }

    bool ReadScript(const json& j, const std::string& where, ReplyScript& s) {
        // A list is a script whose last entry also answers every later request.
        if (j.is_array()) {
            if (j.empty()) return Fail(where, "an empty list of replies");
            s.scripted.clear();
            for (size_t i = 0; i < j.size(); ++i) {
                Reply r;
                ReadReply(j[i], where + "[" + std::to_string(i) + "]", r);
                s.scripted.push_back(r);
            }
            s.fallback = s.scripted.back();
            return true;
        }
        if (j.is_object() && (j.contains("replies") || j.contains("then"))) {
            s.scripted.clear();
            if (j.contains("replies")) {
                if (!j["replies"].is_array()) return Fail(where + ".replies", "expected a list");
                for (size_t i = 0; i < j["replies"].size(); ++i) {
                    Reply r;
                    ReadReply(j["replies"][i], where + ".replies[" + std::to_string(i) + "]", r);
                    s.scripted.push_back(r);
                }
            }
            if (j.contains("then")) return ReadReply(j["then"], where + ".then", s.fallback);
            return true;
        }
        Reply r;
        if (!ReadReply(j, where, r)) return false;
        s.scripted.clear();
        s.fallback = r;
        return true;
    }

    // Device getters: settings key -> kind of value.
    bool Device(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("device", "expected an object");
        static const std::set<std::string> textKeys = {
            "channel", "appName", "prjid", "appid", "lsn", "clsn", "uuid", "imsi", "imei", "oaid", "androidId",
            "appKey", "packageName", "versionName", "buyChannel", "buyUserId", "openGLVersion", "jvid",
            "tasksActivities", "city", "ip", "launchOption", "updateInfo"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = "device." + k;
            if (textKeys.count(k)) {
                if (k == "launchOption" || k == "updateInfo") {
                    // These two answer JSON texts; an object is written out.
                    if (it.value().is_object()) {
                        s.texts[k] = it.value().dump();
                        continue;
                    }
                }
                Text(it.value(), w, s.texts[k]);
            } else if (k == "netState") Int(it.value(), w, s.netState);
            else if (k == "auditSwitch") Bool(it.value(), w, s.auditSwitch);
            else if (k == "harmonyOs") Bool(it.value(), w, s.harmonyOs);
            else if (k == "customSwitches") TextMap(it.value(), w, s.customSwitches);
            else if (k == "configValues") TextMap(it.value(), w, s.configValues);
            else if (k == "missingModules") TextList(it.value(), w, s.missingModules);
            else if (k == "deviceId") Text(it.value(), w, s.deviceId);
            else if (k == "manufacturer") Text(it.value(), w, s.manufacturer);
            else if (k == "model") Text(it.value(), w, s.model);
            else if (k == "brand") Text(it.value(), w, s.brand);
            else if (k == "release") Text(it.value(), w, s.release);
            else Log::Warning("Publisher settings: unknown member " + w + " ignored");
        }
        return true;
    }

    bool Files(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("files", "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string w = "files." + it.key();
            if (it.key() == "dir") {
                Text(it.value(), w, s.filesDir);
            } else if (it.value().is_null()) {
                s.files.erase(it.key());  // null removes a default file
            } else {
                Text(it.value(), w, s.files[it.key()]);
            }
        }
        return true;
    }

    bool UserData(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("userData", "expected an object");
        static const std::set<std::string> replyKeys = {"login",       "query",      "report",   "bind",
                                                     "update",      "getinfo",    "rankConfig", "rankList",
                                                     "rankUpScore", "inviteShare", "inviteCode"};
        static const std::set<std::string> configKeys = {"mail", "black", "loginNotice", "gameNotice"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = "userData." + k;
            if (replyKeys.count(k)) ReadScript(it.value(), w, s.replies[k]);
            else if (configKeys.count(k)) {
                if (it.value().is_object() || it.value().is_array()) s.configReplies[k] = it.value().dump();
                else Text(it.value(), w, s.configReplies[k]);
            } else if (k == "ban") ReadBan(it.value(), w, s.ban);
            else if (k == "storeFile") Text(it.value(), w, s.storeFile);
            else if (k == "persist") Bool(it.value(), w, s.persistStore);
            else if (k == "firstLoginId") Int64(it.value(), w, s.firstLoginId);
            else Log::Warning("Publisher settings: unknown member " + w + " ignored");
        }
        return true;
    }

    bool ReadBan(const json& j, const std::string& where, Ban& b) {
        if (j.is_boolean()) {
            b.active = j.get<bool>();
            return true;
        }
        if (!j.is_object()) return Fail(where, "expected true, false or an object");
        b.active = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = where + "." + k;
            if (k == "leftTime") Text(it.value(), w, b.leftTime);
            else if (k == "reason") Text(it.value(), w, b.reason);
            else if (k == "forbiddenTime") Text(it.value(), w, b.forbiddenTime);
            else if (k == "loginIds") TextList(it.value(), w, b.loginIds);
            else if (k == "active") Bool(it.value(), w, b.active);
            else Log::Warning("Publisher settings: unknown member " + w + " ignored");
        }
        return true;
    }

    bool CdKeys(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("cdKey", "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = "cdKey." + k;
            if (k == "supported") Bool(it.value(), w, s.cdKeySupported);
            else if (k == "redeemEnabled") Bool(it.value(), w, s.redeemEnabled);
            else if (k == "unknownResult") Int(it.value(), w, s.unknownCodeResult);
            else if (k == "usedResult") Int(it.value(), w, s.usedCodeResult);
            else if (k == "reply") {
                // The exchange codes answer from their own table: only a reply
                // that replaces the answer (none, or a raw text) means anything here.
                Reply r;
                if (!ReadReply(it.value(), w, r)) continue;
                if (r.mode == Reply::Mode::Fail)
                    Fail(w, "expected \"normal\", \"silent\", \"malformed\" or a raw reply ({\"mode\": \"raw\", \"text\": ...}), "
                            "not a failure: an exchange code's result is set in codes");
                else s.cdKeyReply = r;
            } else if (k == "codes") {
                if (!it.value().is_object()) {
                    Fail(w, "expected an object of codes");
                    continue;
                }
                for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                    CdKey key;
                    std::string cw = w + "." + c.key();
                    if (!c.value().is_object()) {
                        Fail(cw, "expected an object");
                        continue;
                    }
                    for (auto m = c.value().begin(); m != c.value().end(); ++m) {
                        std::string mw = cw + "." + m.key();
                        if (m.key() == "payId") Text(m.value(), mw, key.payId);
                        else if (m.key() == "result") Int(m.value(), mw, key.result);
                        else if (m.key() == "message") Text(m.value(), mw, key.message);
                        else if (m.key() == "uses") Int(m.value(), mw, key.uses);
                        else Log::Warning("Publisher settings: unknown member " + mw + " ignored");
                    }
                    s.cdKeys[c.key()] = key;
                }
            } else Log::Warning("Publisher settings: unknown member " + w + " ignored");
        }
        return true;
    }

    bool Referral(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("referral", "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            std::string w = "referral." + k;
            if (k == "friends") Int(it.value(), w, s.referralFriends);
            else if (k == "ownCode") Text(it.value(), w, s.referralOwnCode);
            else if (k == "codes") {
                if (!it.value().is_object()) {
                    Fail(w, "expected an object of codes and their reward ids");
                    continue;
                }
                for (auto c = it.value().begin(); c != it.value().end(); ++c) Text(c.value(), w + "." + c.key(), s.referralCodes[c.key()]);
            } else Log::Warning("Publisher settings: unknown member " + w + " ignored");
        }
        return true;
    }

    bool Tools(const json& j, Settings& s) {
        if (!j.is_object()) return Fail("tools", "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string w = "tools." + it.key();
            if (it.key() == "exitEndsRun") {
                Bool(it.value(), w, s.exitEndsRun);
            } else {
                Log::Warning("Publisher settings: unknown member " + w + " ignored");
            }
        }
        return true;
    }
};

}  // namespace

bool Settings::FromJsonText(const std::string& text, Settings& out, std::string& error) {
    out = Defaults();
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's text names the line and column of the mistake.
        error = std::string("the settings are not valid JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    // Sections read by the platform's other services and by the executable.
    static const std::set<std::string> extraSections = {"pay", "ads", "social", "webServices", "rankings"};
    Settings s = Defaults();
    Reader r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "device") r.Device(it.value(), s);
        else if (k == "files") r.Files(it.value(), s);
        else if (k == "userData") r.UserData(it.value(), s);
        else if (k == "cdKey") r.CdKeys(it.value(), s);
        else if (k == "tools") r.Tools(it.value(), s);
        else if (k == "referral") r.Referral(it.value(), s);
        else if (extraSections.count(k)) s.extraSections[k] = it.value().dump();
        else Log::Warning("Publisher settings: unknown section " + k + " ignored");
    }
    if (!r.errors.empty()) {
        // The file is refused as a whole; the mistakes of the sections the
        // platform's services read are named with the rest, or the user would
        // meet them one run at a time.
        std::vector<std::string> sectionProblems;
        CommerceSettings::FromSections(s.extraSections, &sectionProblems);
        error.clear();
        for (const auto& e : r.errors) error += (error.empty() ? "" : "; ") + e;
        for (const auto& p : sectionProblems) error += "; " + p;
        return false;
    }
    out = std::move(s);
    return true;
}

bool Settings::FromFile(const std::string& path, Settings& out, std::string& error) {
    out = Defaults();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        // Opening a folder succeeds and reads as nothing: the JSON reader would
        // blame line 1 of a file that is not there.
        error = path + " is a folder, not a settings file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (!FromJsonText(ss.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Engine::Publisher

#pragma once
// What the emulated publisher platform answers, read from a JSON settings file
// (see the README, "The emulated publisher platform"). Every section is
// optional; the defaults are a healthy platform that admits a new guest.
#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Publisher {

// How one request of the user-data server (or an exchange code) is answered.
struct Reply {
    enum class Mode {
        Normal,     // the server does its work and answers what it found
        Fail,       // flag "false" and a failure object {"code": code, ...}
        Malformed,  // flag "true" (or `flag`) and a third part that is not JSON (`text`)
        Silent,     // no answer at all
        Raw,        // the whole answer text is `text`, sent as it is
    };
    Mode mode = Mode::Normal;
    int code = 0;          // Fail: the reply code (0, 201, 405, 502, 100001, ...)
    std::string message;   // Fail: the "msg" member
    std::string flag;      // overrides the flag part when not empty
    std::string text;      // Malformed: the third part; Raw: the whole answer
};

// Scripted replies are used one per request, in order; then `fallback` answers.
struct ReplyScript {
    std::deque<Reply> scripted;
    Reply fallback;
    Reply Next();
};

// A ban the user-data server holds for accounts.
struct Ban {
    bool active = false;
    std::string leftTime = "86400";
    std::string reason = "违规操作";
    std::string forbiddenTime;
    std::vector<std::string> loginIds;  // empty: every account
    bool Covers(const std::string& loginId) const;
};

struct CdKey {
    std::string payId;
    int result = 1;  // the Java result code: 1 success, -1 unused, 0 unknown, 2 repeat, 3 bad input, 4 network, or 402/403/405/505
    std::string message = "兑换成功";
    int uses = 1;    // successful uses before it answers `usedResult`; 0 = unlimited
};

struct Settings {
    // device: values of the device and app getters, by settings key (see the README).
    std::map<std::string, std::string> texts;
    int netState = 1;
    bool auditSwitch = false;
    bool harmonyOs = false;
    std::map<std::string, std::string> customSwitches;
    std::map<std::string, std::string> configValues;
    std::vector<std::string> missingModules;
    std::string deviceId = "emulated-device";
    std::string manufacturer = "Bustlefield";
    std::string model = "Emulated Phone";
    std::string brand = "bustlefield";
    std::string release = "13";

    // files: packaged files answered by getAssetsFileData.
    std::map<std::string, std::string> files;
    std::string filesDir;  // further packaged files are read from here when set

    // userData: the user-data server.
    std::map<std::string, ReplyScript> replies;  // by request key: "login", "query", "report", ...
    Ban ban;
    std::string storeFile = "publisher/userdata.json";  // relative to the persistent folder
    bool persistStore = true;
    int64_t firstLoginId = 10000001;
    std::map<std::string, std::string> configReplies;  // "mail", "black", "loginNotice", "gameNotice": JSON text

    // cdKey: exchange codes.
    bool cdKeySupported = true;
    bool redeemEnabled = true;
    std::map<std::string, CdKey> cdKeys;
    int unknownCodeResult = 0;
    int usedCodeResult = 2;
    std::optional<Reply> cdKeyReply;  // Silent or Raw override of every exchange-code answer

    // referral: the friend-referral service of the user-data server.
    int referralFriends = 0;                         // friends who joined with the player's code
    std::map<std::string, std::string> referralCodes;  // friends' codes the player may enter, with the reward id each pays
    std::string referralOwnCode;                     // the player's own code (empty: "BF" + the login id)

    // tools
    bool exitEndsRun = true;  // applicationExit asks the application to quit

    // Sections this platform does not know yet, kept as their JSON text for
    // the parts that read them (payment, ads, time service, tuning, ...).
    std::map<std::string, std::string> extraSections;

    // The text of a device getter by settings key ("channel", "appName", ...).
    std::string Text(const std::string& key) const;

    static Settings Defaults();
    // Parses settings; false with `error` set when the text is not a JSON object
    // or a member has the wrong type (the result is then the defaults).
    static bool FromJsonText(const std::string& text, Settings& out, std::string& error);
    static bool FromFile(const std::string& path, Settings& out, std::string& error);
};

// The default packaged "CustomConfig.xml": neither the common edition nor debug.
inline constexpr const char* kDefaultCustomConfig = "<root><common>0</common><debug>0</debug></root>";

}  // namespace Engine::Publisher

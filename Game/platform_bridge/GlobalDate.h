#pragma once
// The edition's process-wide facts shared by unrelated features: the
// publisher channel, the custom configuration file, the remote tuning record
// and the web timeout. Every member is static and lives for the whole
// process; the run's state (speed, tutorial flags) is the park session's and
// the player session's flags are SessionState's.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Engine/Time/DateTime.h"
#include "Game/config/server/CheckNetData.h"
#include "Game/platform_bridge/EditionConstants.h"
#include "Game/platform_bridge/RankRecords.h"

class GameTemplates;

namespace Qn {

class GlobalDate {
public:
    enum class Channel : int32_t { VIVO = 0, OPPO = 1, OPPOSD = 2, XiaoMi = 3, HuaWei = 4, Google_HuaWei = 5, MeiZu = 6,
                                   Ad4399 = 7, CSJ = 8, XINGTU = 9 };

    // Address of the tuning record; empty means the tuning host currently
    // configured for the web services (see TuningUrl).
    static inline std::string wx_CheckNet_URL;
    // The live tuning record (kept beside the configuration); CheckNet replaces it whole.
    static inline CheckNetData& checkNetData = liveTuning;
    static inline std::optional<RankConfigInfo> rankConfigInfo;
    static inline Channel gameChannel = Channel::CSJ;
    // How long the edition's web requests (tuning record, server time) may take.
    static inline std::chrono::milliseconds webRequestTimeout{10000};

    // Sets gameChannel from the channel text the core bridge reports.
    static void SetGameChannel(const std::string& channel);
    static Channel ChannelFromText(const std::string& channel);

    // One value of the packaged "CustomConfig.xml" (read and parsed on every
    // call): the inner text of root's first child element named `key`, or
    // empty when there is no file, no such element or the file is not XML.
    static std::string getCustomConfigXmlByKey(const std::string& key);
    static bool isCom();
    // True when real-money purchase offers are shown.
    static bool IosPurchaseState() { return !isCom(); }

    // The routine that fetches the tuning record once.
    static Engine::Routine CheckNet();
    static std::string TuningUrl();

    // Milliseconds (or seconds) since 1970-01-01 00:00 UTC as the device's
    // local date-time.
    static Engine::DateTime ConvertLongToDateTime(int64_t timeStamp, bool isSeconds);

    // The shared effect-templates list, loaded on first use.
    static std::shared_ptr<const ::GameTemplates> GameTemplates();
};

}  // namespace Qn

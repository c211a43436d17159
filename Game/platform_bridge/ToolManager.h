#pragma once
// The tools bridge on the persistent object "ToolManager": quitting through
// the platform, vibration, toasts, the back-key switch, and local utilities for
// the publisher's web services (HTTP POST, MD5, request signing, flat JSON,
// Base64, random nonces, a JSON test, a map text form).
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Routine.h"
#include "Game/platform_bridge/Records.h"
#include "Game/platform_bridge/SceneSingleton.h"

namespace Qn {

using HttpCallback = std::function<void(const std::string&)>;

class ToolBase {
public:
    virtual ~ToolBase() = default;
    virtual void init() {}
    virtual void ShockPhone() {}
    virtual void ShockPhoneTime(int64_t /*millseconds*/) {}
    virtual void ApplicationExit() {}
    virtual void SetKeyEnable() {}
    virtual void ShowToast(const std::string& /*text*/) {}
    // No routine by default (an invalid Routine).
    virtual Engine::Routine Request(std::string /*url*/, std::string /*requestParams*/, HttpCallback /*onSuccess*/,
                                    HttpCallback /*onError*/) {
        return {};
    }
    virtual std::string Md5(const std::string& /*text*/) { return {}; }
    virtual std::string HexUnicodeToStr(const std::string& /*text*/) { return {}; }
    virtual std::string GenSign(const std::string& /*appKey*/, const TextMap& /*map*/) { return {}; }
    virtual std::string DictionaryToJson(const TextMap& /*map*/) { return {}; }
    virtual Engine::Routine StreamRequest(std::string /*url*/, std::string /*value*/, std::string /*tag*/,
                                          HttpCallback /*onSuccess*/, HttpCallback /*onError*/) {
        return {};
    }
};

class ToolAndroid : public ToolBase {
public:
    void ShockPhone() override;
    void ShockPhoneTime(int64_t millseconds) override;
    void ApplicationExit() override;
    void SetKeyEnable() override;
    void ShowToast(const std::string& text) override;
    Engine::Routine Request(std::string url, std::string requestParams, HttpCallback onSuccess,
                            HttpCallback onError) override;
};

class ToolManager : public SceneSingleton<ToolManager, ToolBase> {
public:
    static constexpr const char* kClassName = "ToolManager";
    // Sets up the platform interface once, after creation (SceneSingleton::Instance calls it).
    void init();

    void ShockPhone() { mInterface->ShockPhone(); }
    void ShockPhoneTime(int64_t millseconds) { mInterface->ShockPhoneTime(millseconds); }
    void ApplicationExit() { mInterface->ApplicationExit(); }
    void SetKeyEnable() { mInterface->SetKeyEnable(); }
    void ShowToast(const std::string& text) { mInterface->ShowToast(text); }
    // The routine, not started.
    Engine::Routine Request(const std::string& url, const std::string& requestParams, HttpCallback onSuccess,
                            HttpCallback onError) {
        return mInterface->Request(url, requestParams, std::move(onSuccess), std::move(onError));
    }
    Engine::Routine StreamRequest(const std::string& url, const std::string& value, const std::string& tag,
                                  HttpCallback onSuccess, HttpCallback onError) {
        return mInterface->StreamRequest(url, value, tag, std::move(onSuccess), std::move(onError));
    }
    std::string HexUnicodeToStr(const std::string& text) { return mInterface->HexUnicodeToStr(text); }
    // Starts the request routine on this persistent object.
    void HttpRequest(const std::string& url, const std::string& requestParams, HttpCallback onSuccess,
                     HttpCallback onError);
    void HttpStreamRequest(const std::string& url, const std::string& value, const std::string& tag,
                           HttpCallback onSuccess, HttpCallback onError);

    // ---- Local utilities ---------------------------------------------------
    // The 32 upper-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string Md5(const std::string& text);
    // Entries ordered by key, empty values skipped, "k=v&" each, then "key=" + appKey; its MD5.
    static std::string GenSign(const std::string& appKey, const TextMap& map);
    // A flat JSON object of texts in the map's order, keys and values escaped.
    static std::string DictionaryToJson(const TextMap& map);
    static std::string Base64Encode(const std::string& text);
    static std::string GetRandomString(int32_t length);
    // Whether the text is a JSON object.
    static bool IsJson(const std::string& text);
    // key|value\ per entry, and back (pieces that are not exactly key|value are skipped).
    static std::string DicToString(const TextMap& map);
    static TextMap StringToDic(const std::string& text);

    // Shared by the bridge: a JSON object text of text members, in order.
    static std::string JsonObject(const TextMap& members);
};

}  // namespace Qn

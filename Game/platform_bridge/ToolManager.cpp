/*
 * Passes device actions such as vibration, toasts and quitting to Java calls by name, and gives
 * game code HTTP posts and small text helpers. ToolManager forwards device and request calls to
 * the interface object that init creates, so init has to run before them; the static helpers need
 * no instance. A post is a coroutine: ToolAndroid::Request builds it, HttpRequest starts it on the
 * manager, and the outcome arrives through one of two callbacks.
 */
#include "Game/platform_bridge/ToolManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include "Engine/Net/Http.h"
#include "Engine/Serialization/Base64.h"
#include "Engine/Serialization/Md5.h"
#include "Game/platform_bridge/AndroidBridge.h"
#include "Game/platform_bridge/Split.h"

namespace Qn {

namespace {
constexpr const char* kHttpTag = "HttpRequest";
// The platform's own request set no limit; ours keeps one so a dead host ends in onError.
constexpr std::chrono::milliseconds kRequestTimeout{30000};
}  // namespace

void ToolAndroid::ShockPhone() { AndroidBridge::Instance().CallFun("shockPhone"); }
void ToolAndroid::ShockPhoneTime(int64_t millseconds) {
    AndroidBridge::Instance().CallFun("shockPhoneTime", JavaArgs{millseconds});
}
void ToolAndroid::ApplicationExit() { AndroidBridge::Instance().CallFun("applicationExit"); }
void ToolAndroid::SetKeyEnable() { AndroidBridge::Instance().CallFun("setKeyEnable"); }
void ToolAndroid::ShowToast(const std::string& text) { AndroidBridge::Instance().CallFun("showToast", JavaArgs{text}); }

// The strings and callbacks are taken by value so that the coroutine frame owns them; references
// could dangle once the caller has returned while the request is still in flight.
Engine::Routine ToolAndroid::Request(std::string url, std::string requestParams, HttpCallback onSuccess,
                                     HttpCallback onError) {
    Extend::Log::Debug(kHttpTag, "HttpRequest url = " + url + "     requestParams = " + requestParams);
    Engine::Net::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = requestParams;
    // The address alone picks the content type; requestParams goes into the body unchanged in both
    // cases.
    request.contentType = url.find("postLittleGameData") != std::string::npos ? "application/octet-stream"
                                                                               : "application/x-www-form-urlencoded";
    request.timeout = kRequestTimeout;
    Engine::Task<Engine::Net::HttpResponse> task = Engine::Net::HttpClient::Shared().SendAsync(request);
    const Engine::Net::HttpResponse response = co_await task;
    if (!response.Succeeded()) {
        // Without an error text the status stands in for it, so a bare status of 500 reaches
        // onError as "HTTP 500".
        const std::string error =
            response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        Extend::Log::Debug(kHttpTag, "HttpRequest NetworkError response: " + error +
                                         ", isHttpError: " + (response.IsHttpError() ? "True" : "False"));
        if (onError) onError(error);
        co_return;
    }
    Extend::Log::Debug(kHttpTag, "HttpRequest responseCode:" + std::to_string(response.status) +
                                     "   response: " + response.body);
    // Succeeded() is not enough here: an empty 200 or another success status such as 204 goes to
    // onError, which may therefore receive an empty text.
    if (response.status == 200 && !response.body.empty()) {
        if (onSuccess) onSuccess(response.body);
    } else if (onError) {
        onError(response.body);
    }
}

void ToolManager::init() {
    if (!mInterface) {
        mInterface = std::make_unique<ToolAndroid>();
        mInterface->init();
    }
}

void ToolManager::HttpRequest(const std::string& url, const std::string& requestParams, HttpCallback onSuccess,
                              HttpCallback onError) {
    Engine::Routine routine = Request(url, requestParams, std::move(onSuccess), std::move(onError));
    // ToolBase's default Request returns an invalid routine, which must not be started; neither
    // callback runs then.
    if (routine.valid()) StartCoroutine(std::move(routine));
}

void ToolManager::HttpStreamRequest(const std::string& url, const std::string& value, const std::string& tag,
                                    HttpCallback onSuccess, HttpCallback onError) {
    Engine::Routine routine = StreamRequest(url, value, tag, std::move(onSuccess), std::move(onError));
    if (routine.valid()) StartCoroutine(std::move(routine));
}

std::string ToolManager::Md5(const std::string& text) {
    std::string hex = Engine::Serialization::Md5::HexDigest(text);
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
    return hex;
}

std::string ToolManager::GenSign(const std::string& appKey, const TextMap& map) {
    // Sorting works on a copy, so the caller's order stays. Entries b=2, a=1 and an empty c with
    // appKey K give "a=1&b=2&key=K", which is then hashed. Keys compare by byte, so upper-case
    // letters come before lower-case ones.
    TextMap sorted = map;
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string text;
    for (auto& [k, v] : sorted)
        if (!v.empty()) text += k + "=" + v + "&";
    text += "key=" + appKey;
    return Md5(text);
}

std::string ToolManager::JsonObject(const TextMap& members) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the later value.
    for (auto& [k, v] : members) j[k] = v;
    // Broken UTF-8 in a value is replaced rather than failing the whole text.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ToolManager::DictionaryToJson(const TextMap& map) { return JsonObject(map); }

std::string ToolManager::Base64Encode(const std::string& text) { return Engine::Serialization::Base64::Encode(text); }

std::string ToolManager::GetRandomString(int32_t length) {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // This must precede the cast to size_t below, which would turn a negative length into a huge
    // one.
    if (length <= 0) return {};
    std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive: 0 to 61 covers the 62 characters and leaves out the terminating
    // null. Change the range together with the alphabet.
    std::uniform_int_distribution<int> pick(0, 61);
    std::string out(static_cast<size_t>(length), ' ');
    for (auto& c : out) c = alphabet[pick(generator)];
    return out;
}

bool ToolManager::IsJson(const std::string& text) {
    // With exceptions turned off, bad text yields a discarded value instead of a throw; valid JSON
    // such as [1] or 5 is still refused below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

std::string ToolManager::DicToString(const TextMap& map) {
    std::string out;
    for (auto& [k, v] : map) out += k + "|" + v + "\\";
    return out;
}

TextMap ToolManager::StringToDic(const std::string& text) {
    TextMap out;
    for (auto& piece : SplitAll(text, '\\')) {
        auto kv = SplitAll(piece, '|');
        if (kv.size() != 2) continue;
        // A repeated key keeps its latest value.
        auto it = std::find_if(out.begin(), out.end(), [&](auto& e) { return e.first == kv[0]; });
        if (it != out.end())
            it->second = kv[1];
        else
            out.emplace_back(kv[0], kv[1]);
    }
    return out;
}

}  // namespace Qn

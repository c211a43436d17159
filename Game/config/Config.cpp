#include "Game/config/Config.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>

#include "Engine/Core/Paths.h"
#include "Game/config/ConfigEvents.h"
#include "Game/core/log/BFTLogger.h"

using Bustlefield::BFTLogger;
using namespace VModules::GameConfiguration::ConfigLoader;

namespace {

constexpr const char* kTag = "Configs";

std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built-in document read and parsed: `found` false when there is no file.
struct Parsed {
    bool found = false;
    std::shared_ptr<const ConfigDataNew> document;
};

Parsed ReadAndParse(const std::string& path) {
    auto text = ReadFile(path);
    if (!text) return {};
    return {true, ConfigDataNew::FromJson(*text)};
}

// One parse begun ahead of its use (the start's), of one file.
struct Prefetch {
    std::mutex mutex;
    std::string path;
    std::future<Parsed> result;
    static Prefetch& Get() {
        static auto* prefetch = new Prefetch();  // never destroyed: a start may end during static destruction
        return *prefetch;
    }
};

// Used while no document is held, so that a reader that comes too early sees
// empty sheets rather than undefined memory.
const ConfigDataNew& EmptyDocument() {
    static const ConfigDataNew empty;
    return empty;
}

}  // namespace

void Config::SetInstance(Config* holder) { s_instance = holder; }

bool Config::Load() {
    if (!s_instance) {
        BFTLogger::LogError("Config.Load called before the project context registered the holder", kTag);
        return false;
    }
    return s_instance->LoadConfig();
}

bool Config::LoadConfig() {
    LoadDefaultConfig();
    if (!HasData()) {
        BFTLogger::LogError("No configuration is held: it is not announced", kTag);
        return false;
    }
    ConfigLoaded = true;
    VEventManager::EventManager::Instance().Raise(Bustlefield::Configs::ConfigLoadedEvent{});
    return true;
}

void Config::LoadDefaultConfig() {
    std::shared_ptr<const ConfigDataNew> candidate =
        m_assetLoader ? m_assetLoader(ResourcePath) : LoadBuiltInDocument(ResourcePath);
    UpdateConfig(std::move(candidate));
}

bool Config::UpdateConfig(std::shared_ptr<const ConfigDataNew> candidate) {
    if (!candidate) return false;
    try {
        if (m_configData) {
            if (const auto* held = FirstRow(m_configData->version)) {
                const auto* offered = FirstRow(candidate->version);
                if (!offered) throw ConfigReadError("the new configuration has no version row");
                if (offered->patch <= held->patch) return false;
            }
        }
        m_configData = std::move(candidate);
        VEventManager::EventManager::Instance().Raise(Bustlefield::Configs::ConfigChangedEvent{});
        return true;
    } catch (const std::exception& e) {
        BFTLogger::LogError(std::string("Update config exception ") + e.what(), kTag);
        return false;
    }
}

std::shared_ptr<const ConfigDataNew> Config::LoadBuiltInDocument(const std::string& resourcePath) {
    const std::string path = Engine::Paths::Data(resourcePath + ".json");
    std::future<Parsed> prefetched;
    {
        Prefetch& p = Prefetch::Get();
        std::lock_guard lock(p.mutex);
        if (p.result.valid() && p.path == path) prefetched = std::move(p.result);
    }
    try {
        // A parse that failed on the prefetch thread throws here, as it would have thrown reading it now.
        Parsed parsed = prefetched.valid() ? prefetched.get() : ReadAndParse(path);
        if (!parsed.found) {
            BFTLogger::LogError("No built-in configuration at " + resourcePath, kTag);
            return nullptr;
        }
        return parsed.document;
    } catch (const std::exception& e) {
        BFTLogger::LogError("The built-in configuration " + resourcePath + " cannot be read: " + e.what(), kTag);
        return nullptr;
    }
}

void Config::PrefetchBuiltInDocument(const std::string& resourcePath) {
    const std::string path = Engine::Paths::Data(resourcePath + ".json");
    Prefetch& p = Prefetch::Get();
    std::lock_guard lock(p.mutex);
    if (p.result.valid()) p.result.wait();  // one at a time: an untaken one is dropped
    p.path = path;
    p.result = std::async(std::launch::async, [path] { return ReadAndParse(path); });
}

void Config::ForgetPrefetch() {
    Prefetch& p = Prefetch::Get();
    std::lock_guard lock(p.mutex);
    if (p.result.valid()) p.result.wait();
    p.result = {};
    p.path.clear();
}

const ConfigDataNew& Config::Data() const { return m_configData ? *m_configData : EmptyDocument(); }

const Version* Config::Version() const { return FirstRow(Data().version); }

const Settings* Config::SettingsConfig() const { return FirstRow(Data().settings); }

std::shared_ptr<const ConfigData> Config::ReadConfig(std::string_view json, bool suppressExceptions) {
    if (json.empty()) {
        BFTLogger::LogError("Config is empty", kTag);
        return nullptr;
    }
    if (!suppressExceptions) return ConfigData::FromJson(json);
    try {
        return ConfigData::FromJson(json);
    } catch (const std::exception& e) {
        BFTLogger::LogError(std::string("Update config exception ") + e.what(), kTag);
        return nullptr;
    }
}

std::shared_ptr<const ConfigData> Config::ReadZipConfig(std::string_view json, bool suppressExceptions) {
    return ReadConfig(json, suppressExceptions);
}

std::optional<std::string> Config::LoadResourceFile(const std::string& path) {
    for (const char* extension : {"", ".json", ".txt"}) {
        if (auto text = ReadFile(Engine::Paths::Data(path + extension))) return text;
    }
    return std::nullopt;
}

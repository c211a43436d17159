#include "Game/config/Config.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>

#include "Engine/Core/Log.h"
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

}  // namespace

// The built-in document read and parsed, and what reading it said: `found`
// false when there is no file, `error` the reason a text was refused.
struct Config::ParsedDocument {
    bool found = false;
    std::shared_ptr<const ConfigDataNew> document;
    std::string error;
    std::vector<Engine::Log::Line> lines;
};

namespace {

// Any thread: its lines are kept in the result, to be logged by the thread that takes it.
Config::ParsedDocument ReadAndParse(const std::string& path) {
    Config::ParsedDocument parsed;
    Engine::Log::Held held;
    try {
        if (auto text = ReadFile(path)) {
            parsed.found = true;
            parsed.document = Config::ConfigDataNew::FromJson(*text);
        }
    } catch (const std::exception& e) {
        parsed.document = nullptr;
        parsed.error = e.what();
    }
    parsed.lines = held.Take();
    return parsed;
}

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
    return Announce(resourcePath, ReadAndParse(Engine::Paths::Data(resourcePath + ".json")));
}

std::shared_ptr<const ConfigDataNew> Config::Announce(const std::string& resourcePath, ParsedDocument parsed) {
    Engine::Log::WriteAll(parsed.lines);
    if (!parsed.found) {
        BFTLogger::LogError("No built-in configuration at " + resourcePath, kTag);
        return nullptr;
    }
    if (!parsed.error.empty()) {
        BFTLogger::LogError("The built-in configuration " + resourcePath + " cannot be read: " + parsed.error, kTag);
        return nullptr;
    }
    return parsed.document;
}

// What the loader and the prefetch's thread share: the thread only fills the
// future, the loader only takes it, under the mutex.
struct ConfigPrefetch::State {
    std::mutex mutex;
    std::string resourcePath;
    std::string path;
    std::future<Config::ParsedDocument> result;
};

ConfigPrefetch::ConfigPrefetch(const std::string& resourcePath) : m_state(std::make_shared<State>()) {
    m_state->resourcePath = resourcePath;
    // The data folder is read here, on the caller's thread.
    m_state->path = Engine::Paths::Data(resourcePath + ".json");
    m_state->result = std::async(std::launch::async, [path = m_state->path] { return ReadAndParse(path); });
}

ConfigPrefetch::~ConfigPrefetch() {
    // A parse nobody took is waited for and dropped with its lines: the run that wanted it is over.
    std::lock_guard lock(m_state->mutex);
    if (m_state->result.valid()) m_state->result.wait();
    m_state->result = {};
}

Config::AssetLoader ConfigPrefetch::Loader() const {
    return [state = m_state](const std::string& resourcePath) {
        std::future<Config::ParsedDocument> prefetched;
        {
            std::lock_guard lock(state->mutex);
            // Only a load of the very file parsed: the data folder may have moved since.
            if (state->result.valid() && resourcePath == state->resourcePath &&
                Engine::Paths::Data(resourcePath + ".json") == state->path)
                prefetched = std::move(state->result);
        }
        if (!prefetched.valid()) return Config::LoadBuiltInDocument(resourcePath);
        return Config::Announce(resourcePath, prefetched.get());
    };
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

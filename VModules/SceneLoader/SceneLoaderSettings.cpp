#include "VModules/SceneLoader/SceneLoaderSettings.h"

#include <nlohmann/json.hpp>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"

namespace VModules::SceneLoader {

void SceneLoaderSettings::AddSceneInfo(SceneLoadInfo info) {
    m_scenesLoadInfo.push_back(std::move(info));
    UpdateSceneInfoDictionaries();
}

const SceneLoadInfo* SceneLoaderSettings::GetSceneLoadInfo(const std::string& name) const {
    auto it = m_scenesLoadInfoDict.find(name);
    return it == m_scenesLoadInfoDict.end() ? nullptr : &m_scenesLoadInfo[it->second];
}

void SceneLoaderSettings::UpdateSceneInfoDictionaries() {
    m_scenesLoadInfoDict.clear();
    for (size_t i = 0; i < m_scenesLoadInfo.size(); ++i) {
        auto [it, added] = m_scenesLoadInfoDict.emplace(m_scenesLoadInfo[i].sceneName, i);
        if (!added) Engine::Log::Error("[SceneLoader] scene \"" + m_scenesLoadInfo[i].sceneName + "\" is listed twice");
    }
}

namespace {
std::vector<std::string> Names(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

std::shared_ptr<SceneLoaderSettings> SceneLoaderSettings::FromJson(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("m_scenesLoadInfo") ||
        !doc["m_scenesLoadInfo"].is_array()) {
        Engine::Log::Error("[SceneLoader] unreadable settings");
        return nullptr;
    }
    auto settings = std::make_shared<SceneLoaderSettings>();
    for (const auto& e : doc["m_scenesLoadInfo"]) {
        if (!e.is_object() || !e.contains("sceneName") || !e["sceneName"].is_string() ||
            e["sceneName"].get<std::string>().empty()) {
            Engine::Log::Error("[SceneLoader] skipped a settings entry without a scene name");
            continue;
        }
        SceneLoadInfo info;
        info.sceneName = e["sceneName"].get<std::string>();
        info.groupId = e.value("groupId", std::string());
        info.setActiveAfterLoading = e.value("setActiveAfterLoading", true);
        info.isPersistent = e.value("isPersistent", false);
        info.loadBeforeCurrent = Names(e, "loadBeforeCurrent");
        info.loadAfterCurrent = Names(e, "loadAfterCurrent");
        settings->m_scenesLoadInfo.push_back(std::move(info));
    }
    settings->UpdateSceneInfoDictionaries();
    return settings;
}

std::shared_ptr<SceneLoaderSettings> SceneLoaderSettings::Load(const std::string& path) {
    auto text = Engine::Resources::LoadText(path);
    if (!text) return nullptr;
    return FromJson(*text);
}

}  // namespace VModules::SceneLoader

#pragma once
// The scenes the loader knows: their groups, dependencies and whether they
// survive an unload-all. Authored in "SceneLoader/Settings" (built-in resources).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VModules::SceneLoader {

struct SceneLoadInfo {
    std::string sceneName;
    std::string groupId;
    bool setActiveAfterLoading = true;
    bool isPersistent = false;
    std::vector<std::string> loadBeforeCurrent;
    std::vector<std::string> loadAfterCurrent;
};

class SceneLoaderSettings {
public:
    static constexpr const char* FOLDER = "SceneLoader";
    static constexpr const char* RESOURCE_PATH = "SceneLoader/Settings";

    const std::vector<SceneLoadInfo>& scenesLoadInfo() const { return m_scenesLoadInfo; }
    void AddSceneInfo(SceneLoadInfo info);
    const SceneLoadInfo* GetSceneLoadInfo(const std::string& name) const;
    void UpdateSceneInfoDictionaries();

    // Nothing when the asset is missing; a malformed entry is logged and skipped.
    static std::shared_ptr<SceneLoaderSettings> Load(const std::string& path = RESOURCE_PATH);
    static std::shared_ptr<SceneLoaderSettings> FromJson(const std::string& text);

private:
    std::vector<SceneLoadInfo> m_scenesLoadInfo;
    std::map<std::string, size_t> m_scenesLoadInfoDict;
};

}  // namespace VModules::SceneLoader

#include "VModules/Localization/FileController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "VModules/Localization/Csv.h"
#include "VModules/Localization/Preferences.h"

namespace fs = std::filesystem;

namespace VModules::Localization {

std::string FileController::GetFilePath(const std::string& fileName) const {
    return (fs::path(Engine::Paths::PersistentDir()) / FOLDER / fileName).string();
}

std::string FileController::GetResourcesFilePath() const {
    return Engine::Paths::DataDir() + "/" + RESOURCES_PATH_IN_ASSETS;
}

bool FileController::TryLoad(const std::string& fileName, const std::string& localizationId,
                             std::vector<std::string>& values) {
    values.clear();
    if (!localizationId.empty() && localizationId == Preferences::GetString(LOCALIZATION_ID_KEY, "")) {
        std::string path = GetFilePath(fileName + FILES_EXTENSION);
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream os;
            os << in.rdbuf();
            std::string text = os.str();
            auto cached = CsvReader(text).ReadAll();
            if (!cached.empty()) {
                values = std::move(cached);
                anyFileLoadedFromCache = true;
                return true;
            }
        }
    }
    return TryLoadBuiltIn(fileName, values);
}

bool FileController::TryLoad(const std::string& fileName, std::vector<std::string>& values) {
    values.clear();
    return TryLoadBuiltIn(fileName, values);
}

bool FileController::TryLoadBuiltIn(const std::string& fileName, std::vector<std::string>& values) {
    auto text = Engine::Resources::LoadText(std::string(FOLDER) + "/" + fileName);
    if (!text) {
        values.clear();
        return false;
    }
    values = CsvReader(*text).ReadAll();
    return true;
}

void FileController::SaveFiles(const std::string& localizationId, const std::map<std::string, std::string>& files) {
    fs::path folder = fs::path(Engine::Paths::PersistentDir()) / FOLDER;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) {
        Engine::Log::Error("[Localization] cannot create the cache folder " + folder.string() + ": " + ec.message());
        return;
    }
    Preferences::SetString(LOCALIZATION_ID_KEY, localizationId);
    for (const auto& [name, text] : files) {
        // A downloaded set names plain files; anything that could leave the folder is refused.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name == "." || name == "..") {
            Engine::Log::Error("[Localization] refused cache file name \"" + name + "\"");
            continue;
        }
        // Written beside and renamed so that a cut-off write never leaves half a table.
        fs::path target = folder / name;
        fs::path temp = target;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) {
                Engine::Log::Error("[Localization] cannot write " + temp.string());
                continue;
            }
        }
        fs::rename(temp, target, ec);
        if (ec) Engine::Log::Error("[Localization] cannot write " + target.string() + ": " + ec.message());
    }
}

void FileController::ClearCacheFolder() {
    std::error_code ec;
    fs::remove_all(fs::path(Engine::Paths::PersistentDir()) / FOLDER, ec);
}

}  // namespace VModules::Localization

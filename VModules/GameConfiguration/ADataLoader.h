#pragma once
// Loaders of a configuration document, and the reader that hands a document
// read from JSON text to its receiver after telling the tracker its variant.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Assets/Resources.h"
#include "VModules/EditorGoodies/Components.h"
#include "VModules/GameConfiguration/GameConfigurationTracker.h"
#include "VModules/GameConfiguration/GeneratedFileSettings.h"
#include "VModules/GameConfiguration/OfflineVariantSelector.h"

namespace VModules::GameConfiguration::ConfigLoader {

// A document type T offers `static std::shared_ptr<T> FromJson(std::string_view)`
// (throwing on a text that is no document) and a `variant` member.
template <class T>
std::shared_ptr<T> ReadDocument(std::string_view text, std::string* error = nullptr) {
    try {
        return T::FromJson(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

class ADataLoader : public EditorGoodies::IValidatable {
public:
    std::shared_ptr<GameConfigurationTracker> m_tracker;

    GameConfigurationTracker* tracker() const { return m_tracker.get(); }
    void SetCurrentConfig(const std::string& config) {
        if (m_tracker) m_tracker->SetCurrentConfig(config);
    }
};

class IGenericServerDataParser {
public:
    virtual ~IGenericServerDataParser() = default;
    // False (logged) when the text is no document; nothing is reported then.
    virtual bool ParseAndReport(const std::string& configJson) = 0;
};

template <class T>
class JsonDataParser : public IGenericServerDataParser {
public:
    JsonDataParser(std::function<void(std::shared_ptr<T>)> onLoaded, std::shared_ptr<GameConfigurationTracker> tracker)
        : m_onLoaded(std::move(onLoaded)), m_tracker(std::move(tracker)) {}

    bool ParseAndReport(const std::string& configJson) override {
        std::string error;
        auto document = ReadDocument<T>(configJson, &error);
        if (!document) {
            Engine::Log::Error("Config parsing failed: " + error);
            return false;
        }
        if (m_tracker) m_tracker->SetCurrentConfig(document->variant);
        if (m_onLoaded) m_onLoaded(document);
        return true;
    }

private:
    std::function<void(std::shared_ptr<T>)> m_onLoaded;
    std::shared_ptr<GameConfigurationTracker> m_tracker;
};

// Loads the document of the variant chosen for this installation from the
// built-in files "Configs/<config name>_<variant>".
class OfflineConfigDataLoader : public ADataLoader {
public:
    std::shared_ptr<GeneratedFileSettings> fileSettings;
    // The variant draw (tests fix it); empty means the game's random generator.
    OfflineVariantSelector::Draw draw;

    template <class T>
    std::shared_ptr<T> Load() {
        OfflineVariantSelector selector(fileSettings, draw);
        const std::string name = selector.Select();
        if (IsBlank(name)) return nullptr;
        auto document = LoadVariant<T>(name);
        if (!document) return nullptr;
        SetCurrentConfig(document->variant);
        return document;
    }

    template <class T>
    std::shared_ptr<T> LoadVariant(const std::string& variantName) {
        GeneratedFileSettings defaults;
        const GeneratedFileSettings& settings = fileSettings ? *fileSettings : defaults;
        const std::string path = GeneratedFileSettings::GetResourcePath(settings.GetNameForVariant(variantName));
        auto text = Engine::Resources::LoadText(path);
        if (!text) {
            Engine::Log::Error("Config variant file " + path + " is missing");
            return nullptr;
        }
        std::string error;
        auto document = ReadDocument<T>(*text, &error);
        if (!document) Engine::Log::Error("Config variant file " + path + " is not a document: " + error);
        return document;
    }

    bool IsValid(std::vector<std::string>& errors) const override {
        errors.clear();
        std::vector<std::string> inner;
        if (!fileSettings || !fileSettings->IsValid(inner)) errors.emplace_back("Invalid File settings");
        return errors.empty();
    }
};

}  // namespace VModules::GameConfiguration::ConfigLoader

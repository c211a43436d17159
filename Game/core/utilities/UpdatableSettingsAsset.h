#pragma once
// Base of the settings assets that list engine assets from one folder
// (object templates, sprites, reward visuals, ...). The editor fills the list
// from the folder; at run time the list is only read.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "VModules/EditorGoodies/FolderReference.h"

namespace Bustlefield::Utilities {

class AUpdatableSettingsAsset {
public:
    virtual ~AUpdatableSettingsAsset() = default;
    virtual void UpdateList() = 0;
    virtual bool Check() = 0;

    std::string name;  // the asset's own name

protected:
    static void LogEmptyElements(const std::string& assetName);
};

// T is an asset with a name: a `name` member or a `name()` accessor.
template <class T>
class UpdatableSettingsAsset : public AUpdatableSettingsAsset {
public:
    VModules::EditorGoodies::FolderReference folder;
    bool m_includeSubdirectories = false;
    std::vector<std::shared_ptr<T>> elements;

    // Filled in the editor from the folder; nothing to do at run time.
    void UpdateList() override {}

    // Logs an error (tag: the asset's name) when an element is missing, and
    // answers whether one is.
    bool Check() override {
        for (const auto& e : elements) {
            if (!e) {
                LogEmptyElements(name);
                return true;
            }
        }
        return false;
    }

    // The first element with that asset name, or null.
    virtual std::shared_ptr<T> GetElement(const std::string& elementName) const {
        for (const auto& e : elements)
            if (e && NameOf(*e) == elementName) return e;
        return nullptr;
    }

private:
    static std::string NameOf(const T& e) {
        if constexpr (requires { e.name(); })
            return std::string(e.name());
        else
            return std::string(e.name);
    }
};

}  // namespace Bustlefield::Utilities

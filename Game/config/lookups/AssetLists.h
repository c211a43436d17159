#pragma once
// Named lists of assets filled from an editor folder: object templates and
// sprites by name, on the generic folder list.
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Sprite.h"
#include "Game/core/utilities/UpdatableSettingsAsset.h"
#include "VModules/EditorGoodies/FolderReference.h"

// An object template of a list: found by its name; its catalogue reference is
// loaded when a copy is made (and released with the copy).
struct ObjectTemplate {
    std::string name;
    Engine::Assets::AssetReference asset;
};

// Object templates found by name: the decorations list of the parks.
// Loaded from `elements`, a list of {"asset": template address, "id": name}.
class TemplateList : public Bustlefield::Utilities::UpdatableSettingsAsset<ObjectTemplate> {};

// Sprites of a folder, found by their name (a sprite's name is its address).
// Loaded from a list of sprite addresses (`elements`).
class SpriteList : public Bustlefield::Utilities::UpdatableSettingsAsset<Engine::Sprite> {};

// A sprite list named by its resource path, loaded on first use; its sprites by element id.
class SpriteListFactory {
public:
    explicit SpriteListFactory(std::string spriteListPath) : m_spriteListPath(std::move(spriteListPath)) {}
    virtual ~SpriteListFactory() = default;
    // Null (logged once per id) when the list has no such sprite.
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& elementId) const;
    // The address an image shows for that element; empty when the list has none.
    std::string GetSpriteAddress(const std::string& elementId) const;
    const std::string& SpriteListPath() const { return m_spriteListPath; }

protected:
    std::string m_spriteListPath;
    mutable std::shared_ptr<const SpriteList> spriteList;
};

// The building icons of the build menu, the collection cards and the reward tiles.
class BuildingIconsFactory : public SpriteListFactory {
public:
    static constexpr const char* DefaultPath = "Configs/Lists/BuildingIcons";
    BuildingIconsFactory() : SpriteListFactory(DefaultPath) {}
};

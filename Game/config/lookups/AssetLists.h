#pragma once
// Named lists of assets filled from an editor folder: catalogue references by
// id, and the sprite list of the generic folder list.
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Sprite.h"
#include "Game/core/utilities/UpdatableSettingsAsset.h"
#include "VModules/EditorGoodies/FolderReference.h"

struct AssetReferenceInfo {
    Engine::Assets::AssetReference asset;
    std::string id;
};

class UpdatableAssetReference : public Bustlefield::Utilities::AUpdatableSettingsAsset {
public:
    VModules::EditorGoodies::FolderReference folder;
    bool m_includeSubdirectories = false;
    std::vector<AssetReferenceInfo> elements;

    // The list is filled in the editor; nothing to do at run time.
    void UpdateList() override {}
    // Logs an error (tagged with the asset's name) at the first element without
    // an asset, and answers whether there was one.
    bool Check() override;
    // The asset of the first element whose id is exactly `name`, or null.
    virtual const Engine::Assets::AssetReference* GetElement(std::string_view name) const;
};

class TemplateList_AssetReference : public UpdatableAssetReference {};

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

#pragma once
// Named lists of assets filled from an editor folder: catalogue references by
// id, and the sprite list of the generic folder list.
#include <string>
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

// Sprites of a folder, found by their name.
class SpriteList : public Bustlefield::Utilities::UpdatableSettingsAsset<Engine::Sprite> {};

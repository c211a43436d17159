#pragma once
// Small lists that designers fill (one JSON file each under
// Data/Configs/Lists/) and that screens and services ask by key: sprites,
// colours, texts and templates by building type, rarity, hat, module stat,
// shop category, trophy tier or id. A lookup walks its list from the start and
// answers the first match; later duplicates are never found. Read-only once loaded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Sprite.h"
#include "Game/types/BuildingType.h"
#include "Game/types/ModuleStat.h"
#include "Game/types/Rarity.h"
#include "Game/types/ReportColorVariant.h"
#include "Game/types/TrophyCategory.h"
#include "Game/types/TrophyTier.h"
#include "Game/types/shop/Purchase.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/types/Popup.h"
#include "Game/core/utilities/UpdatableSettingsAsset.h"
#include "Game/types/PopupReason.h"
#include "Game/types/HandObjectType.h"
#include "Game/types/HatType.h"

// A sprite named by its address, loaded on first use (every address resolves).
class SpriteRef {
public:
    SpriteRef() = default;
    explicit SpriteRef(std::string address) : m_address(std::move(address)) {}
    const std::string& address() const { return m_address; }
    bool empty() const { return m_address.empty(); }
    // Null for an empty reference.
    std::shared_ptr<Engine::Sprite> Get() const;

private:
    std::string m_address;
    mutable std::shared_ptr<Engine::Sprite> m_sprite;
};

// Loads a list from the built-in resources ("Configs/Lists/HatList" is
// Data/Configs/Lists/HatList.json). A missing or malformed file is logged and
// gives an empty list.
template <class List>
std::shared_ptr<const List> LoadLookupList(const std::string& resourcePath);

struct BuildingTypeSettings {
    Bustlefield::ParkBuildings::BuildingType type{};
    SpriteRef sprite;
    Engine::Color color;
};
class BuildingSettingsList {
public:
    std::vector<BuildingTypeSettings> m_list;
    const BuildingTypeSettings* GetSettings(Bustlefield::ParkBuildings::BuildingType type) const;
    static constexpr const char* DefaultPath = "Configs/Lists/BuildingSettingsList";
};

class BuildingsList {
public:
    struct BuildingInfo {
        Engine::Assets::AssetReference asset;
        std::string id;
        Engine::Vector3 offset;
    };
    std::vector<BuildingInfo> m_leftSide;
    std::vector<BuildingInfo> m_rightSide;
    // Looks only in the chosen side.
    const BuildingInfo* GetBuildingInfo(std::string_view id, bool left) const;
    static constexpr const char* DefaultPath = "Configs/Lists/BuildingsList";
};

struct CollectionHeaderElement {
    Bustlefield::Gacha::Rarity rarity{};
    SpriteRef background;
    std::string localization;
};
class CollectionHeaderSettings {
public:
    std::vector<CollectionHeaderElement> elements;
    const CollectionHeaderElement* GetSettings(Bustlefield::Gacha::Rarity rarity) const;
    static constexpr const char* DefaultPath = "Configs/Lists/CollectionHeaderSettings";
};

class ColorList {
public:
    std::vector<Engine::Color> m_colors;
    const std::vector<Engine::Color>& Colors() const { return m_colors; }
    static constexpr const char* DefaultPath = "Configs/Lists/ColorList";
};

struct HandObjectElement {
    Bustlefield::Visitors::HandObjectType handObject{};
    SpriteRef sprite;
};
class HandObjectList {
public:
    std::vector<HandObjectElement> elements;
    // Logs "can't find hand object <name>" and answers null when none matches.
    std::shared_ptr<Engine::Sprite> GetElement(Bustlefield::Visitors::HandObjectType handObject) const;
    static constexpr const char* DefaultPath = "Configs/Lists/HandObjectList";
};

struct HatElement {
    Bustlefield::Visitors::HatType hat{};
    SpriteRef sprite;
};
class HatList {
public:
    std::vector<HatElement> elements;
    // Logs "can't find hat <name>" and answers null when none matches.
    std::shared_ptr<Engine::Sprite> GetElement(Bustlefield::Visitors::HatType hat) const;
    static constexpr const char* DefaultPath = "Configs/Lists/HatList";
};

struct MouduleStatIcon {
    Bustlefield::ParkBuildings::ModuleStat stat{};
    SpriteRef sprite;
};
class ModuleStatIconsList {
public:
    std::vector<MouduleStatIcon> elements;
    // Null, without a log, when none matches.
    std::shared_ptr<Engine::Sprite> GetElement(Bustlefield::ParkBuildings::ModuleStat stat) const;
    static constexpr const char* DefaultPath = "Configs/Lists/ModuleStatIconsList";
};

struct SpriteListElement {
    std::string id;
    std::vector<SpriteRef> elements;
};
class MultipleSpriteList {
public:
    virtual ~MultipleSpriteList() = default;
    std::vector<SpriteListElement> m_spriteListElementList;
    // Over the elements with that id, in order, the first sprite whose address
    // contains tierName (exact case).
    std::shared_ptr<Engine::Sprite> GetElement(std::string_view id, std::string_view tierName) const;
};
class TrophiesKeyArtSpriteLists : public MultipleSpriteList {
public:
    static constexpr const char* DefaultPath = "Configs/Lists/TrophiesKeyArtSpriteLists";
};

struct PremiumSlotInfo {
    std::string buildingId;
    std::string expansionId;
    std::string shopId;
    std::vector<Bustlefield::Shops::Purchase> purchases;
    bool isSpecialAttraction = false;
    Bustlefield::Popups::Popup popup{};
    Bustlefield::Popups::PopupReason popupReason{};
    std::vector<Bustlefield::Shops::Purchase> bundlePurchase;
    Engine::Vector3 premiumOffset;
    SpriteRef gridDefaultSprite;
    SpriteRef gridPremiumSprite;
};
class PremiumSlotsSettings {
public:
    std::vector<PremiumSlotInfo> elements;
    // The expansion of the first slot whose `purchases` hold the product
    // (bundle purchases do not count).
    std::optional<std::string> GetExpansionId(Bustlefield::Shops::Purchase purchase) const;
    const PremiumSlotInfo* GetPremiumRideInfo(std::string_view expansionId) const;
    static constexpr const char* DefaultPath = "Configs/Lists/PremiumSlotsSettings";
};

struct ReportColorElement {
    Bustlefield::Progression::ReportColorVariant variant{};
    Engine::Color color;
    int32_t tabIndex = 0;
};
class ReportTabsColorSettings {
public:
    std::vector<ReportColorElement> elements;
    // White when no element has both the tab and the variant.
    Engine::Color GetColor(int32_t tabIndex, Bustlefield::Progression::ReportColorVariant variant) const;
    static constexpr const char* DefaultPath = "Configs/Lists/ReportTabsColorSettings";
};

struct ShardsSettings {
    Bustlefield::Gacha::Rarity rarity{};
    Engine::Color barColor;
    Engine::Color textColor;
    SpriteRef mascotProgressIcon;
    SpriteRef attractionProgressIcon;
};
class ShardsRaritySettings {
public:
    std::vector<ShardsSettings> m_list;
    const ShardsSettings* GetSettings(Bustlefield::Gacha::Rarity rarity) const;
    static constexpr const char* DefaultPath = "Configs/Lists/ShardsRaritySettings";
};

struct ShopHeaderElement {
    Bustlefield::Shops::ShopCategory category{};
    SpriteRef background;
    std::string localization;
};
class ShopHeaderSettings {
public:
    std::vector<ShopHeaderElement> elements;
    const ShopHeaderElement* GetSettings(Bustlefield::Shops::ShopCategory category) const;
    static constexpr const char* DefaultPath = "Configs/Lists/ShopHeaderSettings";
};

struct TrophyCollectionHeaderElement {
    Bustlefield::Progression::TrophyCategory category{};
    SpriteRef background;
    std::string localization;
};
class TrophyCollectionHeaderSettings {
public:
    std::vector<TrophyCollectionHeaderElement> elements;
    const TrophyCollectionHeaderElement* GetSettings(Bustlefield::Progression::TrophyCategory category) const;
    static constexpr const char* DefaultPath = "Configs/Lists/TrophyCollectionHeaderSettings";
};

struct TierSettings {
    Bustlefield::Progression::TrophyTier tier{};
    int32_t order = 0;
    Engine::Color barColor;
    Engine::Color textColor;
};
class TrophyTierSettings {
public:
    std::vector<TierSettings> m_list;
    const TierSettings* GetSettings(Bustlefield::Progression::TrophyTier tier) const;
    // Unknown when no tier has that order.
    Bustlefield::Progression::TrophyTier GetTierWithOrderNumber(int32_t order) const;
    // 0 when the tier is not listed.
    int32_t GetOrderWithTier(Bustlefield::Progression::TrophyTier tier) const;
    static constexpr const char* DefaultPath = "Configs/Lists/TrophyTierSettings";
};

// Shared effect templates (loaded on first use by the edition globals).
class GameTemplates {
public:
    Engine::Assets::AssetReference goldCollectParticles;
    Engine::Assets::AssetReference gemsCollectParticles;
    Engine::Assets::AssetReference visitorArrow;
    Engine::Assets::AssetReference tokensCollectParticles;
    Engine::Assets::AssetReference tokensCollectParticlesUI;
    Engine::Assets::AssetReference parkExpansionParticles;
    Engine::Assets::AssetReference attractionUpgrade;
    Engine::Assets::AssetReference attractionConstructionFinished;
    Engine::Assets::AssetReference attractionEvolveReveal;
    Engine::Assets::AssetReference coldVisitor;
    Engine::Assets::AssetReference emotionAnim;
    Engine::Assets::AssetReference emotionChangeEffect;
    static constexpr const char* DefaultPath = "Configs/Lists/GameTemplates";
};

// The offers' popup templates by name (an offer row's `offerTemplate`): each
// carries the popup id it opens. Loaded from Configs/Lists/OfferTemplatesVisualSettings:
// `elements`, a list of {"name": template name, "type": popup id}.
struct OfferPopupTemplate {
    std::string name;
    Bustlefield::Popups::Popup type = Bustlefield::Popups::Popup::Unknown;
};
class OfferTemplatesVisualSettings : public Bustlefield::Utilities::UpdatableSettingsAsset<OfferPopupTemplate> {
public:
    static constexpr const char* DefaultPath = "Configs/Lists/OfferTemplatesVisualSettings";
};

// The offers' HUD button templates by name (an offer row's `buttonTemplate`).
// Loaded from Configs/Lists/OfferButtonsVisualSettings: `elements`, a list of
// {"name": template name, "size": [width, height]}.
struct OfferButtonTemplate {
    std::string name;
    Engine::Vector2 size{200, 150};
};
class OfferButtonsVisualSettings : public Bustlefield::Utilities::UpdatableSettingsAsset<OfferButtonTemplate> {
public:
    static constexpr const char* DefaultPath = "Configs/Lists/OfferButtonsVisualSettings";
};

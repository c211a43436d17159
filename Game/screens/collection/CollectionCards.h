#pragma once
// The cards of the collection screen: one mascot or one attraction with its
// name, rarity background, level and shard progress, locked while the level
// is 0; the header above a rarity group. A card follows the progress events
// of its element; a tap on a card whose taps are enabled opens the detail
// popup of its element (metadata "mascotId" or "buildingId").
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/types/MascotUnlockCondition.h"
#include "Game/types/Rarity.h"
#include "Game/types/ShardsProgressionInLevelData.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/ui/TapSubscriptions.h"

struct CollectionHeaderElement;

namespace Engine::UI { class Image; class Text; }
namespace VModules::Buttons { class VButtonUI; }
namespace VModules::GameConfiguration::ConfigLoader { class Mascots; class Buildings; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace GameEvents { struct MascotPlaced; }
namespace Bustlefield::Mascot { struct UpdateMascotProgressInLevelEvent; }
namespace Bustlefield::ParkBuildings { struct UpdateBuildingProgressInTierData; }
namespace Bustlefield::UIWidgets { class RarityLevel; }

namespace Bustlefield::Collection {

using MascotRow = VModules::GameConfiguration::ConfigLoader::Mascots;
using BuildingRow = VModules::GameConfiguration::ConfigLoader::Buildings;

// The rarity's background colour and name key (None: grey, no name).
Engine::Color RarityColor(Gacha::Rarity rarity);
std::string RarityKey(Gacha::Rarity rarity);

class CollectionHeaderView : public Engine::Behaviour {
public:
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Image* m_background = nullptr;
    static CollectionHeaderView* Build(Engine::Transform* parent, float width);
    // The group's own look: the rarity's colour and name.
    void SetRarity(Gacha::Rarity rarity);
    // The designers' look of the group: the title becomes the translation of the
    // element's key and the background its picture at the picture's own size.
    // Without an element nothing changes.
    void SetSettings(const CollectionHeaderElement* element);
    Gacha::Rarity Rarity() const { return m_rarity; }

private:
    Gacha::Rarity m_rarity = Gacha::Rarity::None;
};

// What both cards share.
class BaseCollectionItem : public Engine::Behaviour {
public:
    Engine::GameObject* m_locked = nullptr;
    Engine::GameObject* m_unlocked = nullptr;
    Engine::UI::Text* m_name = nullptr;
    Engine::UI::Text* m_levelText = nullptr;
    // The rarity tag on the level text ("Lv 2"), told the card's rarity and level.
    UIWidgets::RarityLevel* m_rarityLevel = nullptr;
    Engine::UI::Text* m_shardsText = nullptr;
    Engine::UI::Image* m_shardsFill = nullptr;
    Engine::UI::Image* m_background = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    VModules::Buttons::VButtonUI* m_button = nullptr;

    const std::string& ElementId() const { return m_elementId; }
    int32_t Level() const { return m_level; }
    bool IsMascot() const { return m_isMascot; }
    bool Locked() const { return m_locked && m_locked->activeSelf(); }

    virtual void SetProgressionInLevel(const std::optional<Gacha::ShardsProgressionInLevelData>& data);
    virtual void SetViewLocked(bool locked);
    virtual void OnClick() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    static void BuildFace(BaseCollectionItem* card, Engine::GameObject* root);
    void SetRarity(Gacha::Rarity rarity);
    std::string m_elementId;
    int32_t m_level = 0;
    bool m_isMascot = false;
    bool m_enableButtonClick = false;
    VEventManager::Subscriptions m_subscriptions;

private:
    Popups::TapSubscriptions m_taps;
};

class MascotCollectionItem : public BaseCollectionItem {
public:
    // Cards made in the context that binds it: its template made through the
    // context (members injected), then set up. Nothing when no template is set.
    class Factory {
    public:
        using Method = std::function<MascotCollectionItem*(const MascotRow*, const std::optional<Gacha::ShardsProgressionInLevelData>&,
                                                           bool, Engine::Transform*, std::optional<Mascot::MascotUnlockCondition>)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        MascotCollectionItem* Create(const MascotRow* mascot, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                                     bool enableButton, Engine::Transform* parent,
                                     std::optional<Mascot::MascotUnlockCondition> unlockCondition) const {
            return m_method ? m_method(mascot, progression, enableButton, parent, std::move(unlockCondition)) : nullptr;
        }

    private:
        Method m_method;
    };

    Engine::GameObject* m_unlockConditionObject = nullptr;
    Engine::UI::Text* m_unlockConditionText = nullptr;
    Engine::GameObject* m_notification = nullptr;

    static MascotCollectionItem* Build(Engine::Transform* parent, Progress::IPlayerService* playerService);
    void Setup(const MascotRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
               std::optional<Mascot::MascotUnlockCondition> unlockCondition, bool enableButtonClick);
    void SetViewLocked(bool locked) override;
    void OnClick() override;
    void OnEnable() override;
    bool BadgeShowing() const { return m_notification && m_notification->activeSelf(); }

private:
    void SetMascotConfiguration(const MascotRow* row);
    void RefreshBadge();
    void OnProgress(const Mascot::UpdateMascotProgressInLevelEvent& e);
    void OnMascotPlaced(const GameEvents::MascotPlaced& e);
    Progress::IPlayerService* m_playerService = nullptr;
    const MascotRow* m_row = nullptr;
    std::optional<Mascot::MascotUnlockCondition> m_mascotUnlockCondition;
};

class BuildingCollectionItem : public BaseCollectionItem {
public:
    class Factory {
    public:
        using Method = std::function<BuildingCollectionItem*(const BuildingRow*, const std::optional<Gacha::ShardsProgressionInLevelData>&,
                                                             bool, Engine::Transform*)>;
        explicit Factory(Method method = {}) : m_method(std::move(method)) {}
        BuildingCollectionItem* Create(const BuildingRow* building, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
                                       bool enableButton, Engine::Transform* parent) const {
            return m_method ? m_method(building, progression, enableButton, parent) : nullptr;
        }

    private:
        Method m_method;
    };

    static BuildingCollectionItem* Build(Engine::Transform* parent);
    void Setup(const BuildingRow* row, const std::optional<Gacha::ShardsProgressionInLevelData>& progression,
               bool enableButtonClick);
    void OnClick() override;
    void OnEnable() override;

    // The building icons the card's key art comes from.
    BuildingIconsFactory m_buildingIcons;

private:
    void OnProgress(const ParkBuildings::UpdateBuildingProgressInTierData& e);
};

}  // namespace Bustlefield::Collection

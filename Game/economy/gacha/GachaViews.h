#pragma once
// How gacha boxes look outside the opening show: the looks of each box kind,
// shard rarity and currency (GachaVisualSettings), the view factory that
// finds them and builds a box's shop tile, and the tile itself, which opens
// its box for free, after an advertisement, shortens the free countdown after
// an advertisement, or opens the box's content popup where the player pays.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"
#include "Engine/Time/DateTime.h"
#include "Game/types/Currency.h"
#include "Game/types/GachaVisualType.h"
#include "Game/types/Rarity.h"
#include "Game/economy/gacha/GachaClientService.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::UIGoodies { class UIGradient; }

namespace Engine { class GameObject; class Transform; }
namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Clock { class IServerTimerManager; }
namespace Bustlefield::Shops { class IAdsService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; class CurrencyItem; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Rewards { class IRewardsManager; }
namespace Bustlefield::UIWidgets { class TimerElement; }
namespace GameEvents {
struct FreeGachaBoxAvailableEvent;
struct FreeGachaBoxTimerStartedEvent;
struct GachaBoxOpenedThroughAdsProcessedEvent;
}  // namespace GameEvents

namespace Bustlefield::Gacha {

enum class GachaChestType : int32_t { LootBox = 0, Hat = 1 };

// The corners of a gradient plate.
struct PlateColors {
    Engine::Color topLeft, topRight, bottomLeft, bottomRight;
};

// A plate behind a box: a white quad on `go` tinted by a four-corner gradient
// that the box's look recolours at run time.
VModules::UIGoodies::UIGradient* AddGradientPlate(Engine::GameObject* go);
// The look's plate colours on the gradient, corner for corner (8-bit channels).
void SetPlateColors(VModules::UIGoodies::UIGradient* gradient, const PlateColors& plate);

struct GachaChestItem {
    GachaVisualType gachaVisualType = GachaVisualType::None;
    GachaChestType gachaChestType = GachaChestType::LootBox;
    std::string gachaChestSprite;  // sprite names, drawn from their names when no image exists
    std::string gachaShopPicture;  // the box on its shop tile
    std::string gachaChestBottomPartSprite, gachaChestTopPartSprite, gachaChestTopFrontPartSprite, gachaChestShadowSprite,
        gachaChestRaysMask, gachaChestGlowInt;
    PlateColors plate;
    Engine::DI::ObjectBuilder gachaShopTemplate;  // none: the look has no shop tile
    Engine::Color gachaContentInfoTitleColor = Engine::Color::White();
    Engine::DI::ObjectBuilder gachaContentInfoTemplate;
    std::string levelUpTextKey;
};

struct GachaShardItem {
    Rarity rarity = Rarity::None;
    Engine::Color rarityColor = Engine::Color::White();
    std::string mascotShardIcon, attractionShardIcon;
    Engine::Color plateRarityColor = Engine::Color::White();
};

struct GachaCurrencyItem {
    Currencies::Currency currency = Currencies::Currency::Gold;
    std::string sprite;
    Engine::DI::ObjectBuilder gachaCurrencyCardTemplate;
};

struct GachaVisualSettings {
    static constexpr const char* kAddress = "GachaVisualSettings";
    std::vector<GachaChestItem> listGachaChestItem;
    std::vector<GachaShardItem> listGachaShardRarityColors;
    std::vector<GachaCurrencyItem> listGachaCurrencyItem;
    // The game's own looks: one per box kind with the shared tile and picture templates.
    static std::shared_ptr<const GachaVisualSettings> Default();
};

class IGachaViewFactory {
public:
    virtual ~IGachaViewFactory() = default;
    // The tile object of a box, none when its look has no tile template. The caller places and scales it.
    virtual Engine::GameObject* CreateShopItem(GachaVisualType gachaVisualType, const GachaBoxesRow& gachaBoxConfig,
                                               std::shared_ptr<GachaBoxState> gachaBoxState, Engine::Transform* parent) = 0;
    virtual const GachaShardItem* GetGachaShard(Rarity rarity) const = 0;
    virtual const GachaChestItem* GetGachaChest(GachaVisualType gachaVisualType) const = 0;
    virtual const GachaCurrencyItem* GetCurrencyItem(Currencies::Currency currency) const = 0;
};

class GachaViewFactory : public IGachaViewFactory {
public:
    using Interfaces = Engine::DI::Interfaces<IGachaViewFactory>;
    // settings may be null: the game's own looks are used.
    GachaViewFactory(Engine::DI::Container* container, Currencies::IPlayerCurrencyManager* ledger, Progress::IPlayerService* player,
                     std::shared_ptr<const GachaVisualSettings> settings = nullptr);

    Engine::GameObject* CreateShopItem(GachaVisualType gachaVisualType, const GachaBoxesRow& gachaBoxConfig,
                                       std::shared_ptr<GachaBoxState> gachaBoxState, Engine::Transform* parent) override;
    const GachaShardItem* GetGachaShard(Rarity rarity) const override;
    const GachaChestItem* GetGachaChest(GachaVisualType gachaVisualType) const override;
    const GachaCurrencyItem* GetCurrencyItem(Currencies::Currency currency) const override;

private:
    Engine::DI::Container* m_container;
    Currencies::IPlayerCurrencyManager* m_ledger;
    Progress::IPlayerService* m_player;
    std::shared_ptr<const GachaVisualSettings> m_settings;
};

// Places a price label's icon left of its amount inside a button.
void LayOutPriceLabel(Currencies::CurrencyItem* item);

// The rewarded advertisements of the gacha views (placement "box_mfzs"):
// shown through the view's injected ads service unless a test sets Show.
struct GachaAds {
    static constexpr const char* kPlacement = "box_mfzs";
    static bool IsRemoveAdsPurchased(Progress::IPlayerService* player);
    static void ShowRewarded(Shops::IAdsService* ads, const std::string& placement, std::function<void()> onSuccess,
                             std::function<void()> onFailure);
    static inline std::function<void(const std::string&, std::function<void()>, std::function<void()>)> Show;
};

class GachaShopItemElement : public Engine::Behaviour, public Engine::DI::IInjectable {
public:
    static constexpr const char* kAttractionSmallBox = "gacha_attraction_small";
    static constexpr const char* kAttractionSmallWinterBox = "gacha_attraction_small_winter";

    Engine::UI::Text* m_headerText = nullptr;
    Currencies::CurrencyItem* m_currencyItem = nullptr;
    VModules::UIGoodies::UIGradient* m_plateBackgrounGradient = nullptr;
    Engine::GameObject* m_freeTimerContainer = nullptr;
    Engine::UI::Text* m_freeTimerInText = nullptr;
    UIWidgets::TimerElement* m_freeTimerElement = nullptr;
    Engine::GameObject* m_adsButton = nullptr;
    Engine::GameObject* m_gemsButton = nullptr;
    Engine::GameObject* m_freeButton = nullptr;
    Engine::UI::Text* m_freeButtonText = nullptr;
    VModules::Buttons::VButtonUI* m_watchAdButton = nullptr;
    std::vector<VModules::Buttons::VButtonUI*> m_buyButtons;
    Engine::GameObject* m_badge = nullptr;  // optional

    void InjectFrom(Engine::DI::Container& c) override;
    void Construct(Rewards::IRewardsManager* rewards, Clock::IServerTimerManager* timer, Progress::IPlayerService* player);

    void Setup(const std::string& gachaBoxId, const std::string& nameKey, std::shared_ptr<GachaBoxState> boxState, int64_t price,
               Shops::ShopCategory category, Currencies::Currency currency, const PlateColors& plate,
               std::optional<Engine::DateTime> nextFreeDate);

    void OnMainButton();
    void OnWatchAdButton();
    void SetAsFreeElement(BoxStates state);

    const std::string& GachaBoxId() const { return m_gachaBoxId; }
    bool Resolving() const { return m_resolvingGacha; }
    // Builds the shared tile template under parent.
    static Engine::GameObject* BuildTemplate(Engine::Transform* parent);

    void OnDestroy() override;

private:
    void ApplyGachaReward(bool isFree);
    void GachaFreeTime();
    void ShowNextFreeDate(std::optional<Engine::DateTime> date);
    Engine::DateTime Today() const;
    void OnFreeGachaBoxAvailable(const GameEvents::FreeGachaBoxAvailableEvent& e);
    void OnFreeGachaBoxTimerStarted(const GameEvents::FreeGachaBoxTimerStartedEvent& e);
    void OnGachaBoxOpenedThroughAds(const GameEvents::GachaBoxOpenedThroughAdsProcessedEvent& e);
    void RemoveListeners();

    Rewards::IRewardsManager* m_rewardsManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Shops::IAdsService* m_ads = nullptr;
    std::string m_gachaBoxId;
    Shops::ShopCategory m_gachaCategory{};
    bool m_resolvingGacha = false;
    std::shared_ptr<GachaBoxState> m_boxState;
    Popups::TapSubscriptions m_taps;
    VEventManager::Subscriptions m_subscriptions;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Bustlefield::Gacha
